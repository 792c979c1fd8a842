-- The names under which the report list shows the register's reports.

INSERT INTO REPORTES (CodRep, DescRep, NumCopias) VALUES ('QMR009', 'Errores de importación del tipo de cambio', 1);
INSERT INTO REPORTES (CodRep, DescRep, NumCopias) VALUES ('CDP010', 'Errores de importación de comprobantes de compras', 1);
INSERT INTO REPORTES (CodRep, DescRep, NumCopias) VALUES ('CDP011', 'Errores de importación de comprobantes de ventas', 1);
