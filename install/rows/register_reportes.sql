-- The names under which the report list shows the register's reports.

INSERT INTO REPORTES (CodRep, DescRep, NumCopias) VALUES ('QMR009', 'Errores de importación del tipo de cambio', 1);
