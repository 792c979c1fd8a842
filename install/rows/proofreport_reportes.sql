-- The name under which the report list shows the proof of submission.

INSERT INTO REPORTES (CodRep, DescRep, NumCopias) VALUES ('CDP012', 'Constancia de presentación - Formulario 0463', 1);
