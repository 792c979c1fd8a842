-- Tables of the common library.

-- The list of print files of every program.
CREATE TABLE SPOOL (
    CodRep     TEXT(6)  COLLATE NOCASE NOT NULL,
    Secuencia  TEXT(6)  COLLATE NOCASE NOT NULL,
    Archivo    TEXT(40) COLLATE NOCASE,
    Fecha      DATETIME,
    Usuario    TEXT(8)  COLLATE NOCASE,
    Tip_doc_d  SHORT,
    Doc_id_d   TEXT(15) COLLATE NOCASE,
    PRIMARY KEY (CodRep, Secuencia)
);
