-- The names under which the report list shows the declaration printouts.

INSERT INTO REPORTES (CodRep, DescRep, NumCopias) VALUES ('CDP013', 'Formulario 0463 - Declaración', 1);
INSERT INTO REPORTES (CodRep, DescRep, NumCopias) VALUES ('CDP014', 'Formulario 0463 - Anexos', 1);
