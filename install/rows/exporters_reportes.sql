-- The names under which the report list shows the declaration printouts and
-- the exporters' import-error reports.

INSERT INTO REPORTES (CodRep, DescRep, NumCopias) VALUES ('CDP013', 'Formulario 0463 - Declaración', 1);
INSERT INTO REPORTES (CodRep, DescRep, NumCopias) VALUES ('CDP014', 'Formulario 0463 - Anexos', 1);
INSERT INTO REPORTES (CodRep, DescRep, NumCopias) VALUES ('CDP016', 'Errores de importación - DUAS', 1);
INSERT INTO REPORTES (CodRep, DescRep, NumCopias) VALUES ('CDP017', 'Errores de importación - Exp. 08', 1);
