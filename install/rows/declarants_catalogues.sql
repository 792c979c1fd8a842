-- Catalogue rows that the declarant register relies on.
--
-- 996 Tables that hold a declarant's rows (scope 'R', by Tip_doc_d and
--     Doc_id_d): deleting a declarant empties each of them of its rows, and
--     the shell's backup carries them. These complete the rows of the other
--     delivered files; codes 16 and 20-26 are seeded by the data-update program.
INSERT INTO PARAM (Numero, Argumento, Funcion, Correl_param) VALUES ('996', '30', 'CORREL_ID      R 1000   3', '');
INSERT INTO PARAM (Numero, Argumento, Funcion, Correl_param) VALUES ('996', '31', 'CONTROL        R 1000   5', '');
