-- Tables kept by the data-update program.

-- Catalogues: one row per catalogue entry. The column order is binding.
CREATE TABLE PARAM (
    Numero       TEXT(3)   COLLATE NOCASE NOT NULL,
    Argumento    TEXT(20)  COLLATE NOCASE NOT NULL,
    Funcion      TEXT(255) COLLATE NOCASE,
    Correl_param TEXT(3)   COLLATE NOCASE,
    PRIMARY KEY (Numero, Argumento)
);

-- Report names, joined with SPOOL by the report list. Column order binding.
CREATE TABLE REPORTES (
    CodRep    TEXT(6)   COLLATE NOCASE NOT NULL PRIMARY KEY,
    DescRep   TEXT(100) COLLATE NOCASE,
    NumCopias SHORT
);
