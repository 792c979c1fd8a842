-- Tables of the declarant register.

-- Declarants, each registered once for all users. Tip_doc_d and Doc_id_d
-- stay the first two columns: backups write rows in column order.
CREATE TABLE CONT (
    Tip_doc_d    SHORT    NOT NULL,
    Doc_id_d     TEXT(15) COLLATE NOCASE NOT NULL,
    Usuario      TEXT(8)  COLLATE NOCASE,
    Nombre       TEXT(40) COLLATE NOCASE,
    Apellido_p   TEXT(20) COLLATE NOCASE,
    Apellido_m   TEXT(20) COLLATE NOCASE,
    Nombre_1     TEXT(20) COLLATE NOCASE,
    Tipo_ingreso SHORT,
    PRIMARY KEY (Tip_doc_d, Doc_id_d)
);
