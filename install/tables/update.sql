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

-- The older tables of a purchase's payment means (a grid of cells: the row
-- "00" to "09" and a letter "A" to "E") and of a note's referenced
-- vouchers (soles only). The data-update program converts their rows into
-- FORMA_PAGO and CDP_REFERENC and leaves them empty. Check code over the
-- first 5 and 7 columns.
CREATE TABLE MEDIOS_PAGO (
    Tip_doc_d  BYTE     NOT NULL,
    Doc_id_d   TEXT(15) COLLATE NOCASE NOT NULL,
    Periodo    TEXT(6)  COLLATE NOCASE NOT NULL,
    num_correl LONG     NOT NULL,
    Casilla    TEXT(3)  COLLATE NOCASE NOT NULL,
    i_valor    TEXT(30) COLLATE NOCASE,
    cNumero    TEXT(6)  COLLATE NOCASE,
    PRIMARY KEY (Tip_doc_d, Doc_id_d, Periodo, num_correl, Casilla)
);

CREATE TABLE DOC_REFERENCIA (
    Tip_doc_d      BYTE     NOT NULL,
    Doc_id_d       TEXT(15) COLLATE NOCASE NOT NULL,
    Periodo        TEXT(6)  COLLATE NOCASE NOT NULL,
    Num_Correl     LONG     NOT NULL,
    tip_doc_origen TEXT(2)  COLLATE NOCASE NOT NULL,
    num_serie_cdp  TEXT(20) COLLATE NOCASE NOT NULL,
    num_doc_origen TEXT(20) COLLATE NOCASE NOT NULL,
    fec_emision    DATETIME,
    mto_cdp        TEXT(15) COLLATE NOCASE,
    mto_igv        TEXT(15) COLLATE NOCASE,
    cNumero        TEXT(6)  COLLATE NOCASE,
    PRIMARY KEY (Tip_doc_d, Doc_id_d, Periodo, Num_Correl, tip_doc_origen, num_serie_cdp, num_doc_origen)
);
