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

-- The tables that a submission sends, per form, reloaded by the data-update
-- program from its list file. Column order binding.
CREATE TABLE ENVIO_T (
    Formulario   TEXT(4)  COLLATE NOCASE NOT NULL,
    Tabla_O      TEXT(30) COLLATE NOCASE NOT NULL,
    Tabla_D      TEXT(30) COLLATE NOCASE,
    Tabla_Ext    TEXT(3)  COLLATE NOCASE,
    Indice       BYTE,
    Obliga       BYTE,
    C_Tip_Doc_d  BYTE,
    C_Doc_Id_d   SHORT,
    C_Formulario SHORT,
    C_Periodo    SHORT,
    C_Estado     SHORT,
    C_Envio      SHORT,
    C_Semana     SHORT,
    PRIMARY KEY (Formulario, Tabla_O)
);
