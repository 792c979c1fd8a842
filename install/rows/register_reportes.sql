-- The names under which the report list shows the register's reports.

INSERT INTO REPORTES (CodRep, DescRep, NumCopias) VALUES ('QMR009', 'Errores de importación del tipo de cambio', 1);
INSERT INTO REPORTES (CodRep, DescRep, NumCopias) VALUES ('CDP010', 'Errores de importación de comprobantes de compras', 1);
INSERT INTO REPORTES (CodRep, DescRep, NumCopias) VALUES ('CDP011', 'Errores de importación de comprobantes de ventas', 1);
INSERT INTO REPORTES (CodRep, DescRep, NumCopias) VALUES ('QMR001', 'Ventas de mayor monto', 1);
INSERT INTO REPORTES (CodRep, DescRep, NumCopias) VALUES ('QMR002', 'Compras de mayor monto', 1);
INSERT INTO REPORTES (CodRep, DescRep, NumCopias) VALUES ('QMR003', 'Ventas a un determinado cliente', 1);
INSERT INTO REPORTES (CodRep, DescRep, NumCopias) VALUES ('QMR004', 'Compras a un determinado proveedor', 1);
INSERT INTO REPORTES (CodRep, DescRep, NumCopias) VALUES ('QMR005', 'CDP de ventas emitidos en un determinado rango de fechas', 1);
INSERT INTO REPORTES (CodRep, DescRep, NumCopias) VALUES ('QMR006', 'CDP de compras adquiridos en un determinado rango de fechas', 1);
INSERT INTO REPORTES (CodRep, DescRep, NumCopias) VALUES ('QMR007', 'Tipo de operaciones - Clientes', 1);
INSERT INTO REPORTES (CodRep, DescRep, NumCopias) VALUES ('QMR008', 'Tipo de operaciones - Proveedores', 1);
INSERT INTO REPORTES (CodRep, DescRep, NumCopias) VALUES ('CYV001', 'Comprobantes de compras', 1);
INSERT INTO REPORTES (CodRep, DescRep, NumCopias) VALUES ('CYV002', 'Comprobantes de ventas', 1);
