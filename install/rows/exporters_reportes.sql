-- The names under which the report list shows the exporters' import-error reports.

INSERT INTO REPORTES (CodRep, DescRep, NumCopias) VALUES ('CDP016', 'Errores de importación - DUAS', 1);
INSERT INTO REPORTES (CodRep, DescRep, NumCopias) VALUES ('CDP017', 'Errores de importación - Exp. 08', 1);
