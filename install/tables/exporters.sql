-- Tables of the exporters' module. The column order is binding: the record
-- check code (cNumero, last column) covers the first columns of each row in
-- this order, and the form tables are copied from their work tables by
-- position.

-- The header of a declaration, one per declarant, period, form and week.
-- Estado: 0 consistent, 9 inconsistent, 1 prepared for submission (with
-- Fec_Env). Check code over the first 5 columns.
CREATE TABLE CAB (
    Tip_doc_d  SHORT    NOT NULL,
    Doc_id_d   TEXT(11) COLLATE NOCASE NOT NULL,
    Periodo    TEXT(6)  COLLATE NOCASE NOT NULL,
    Formulario TEXT(4)  COLLATE NOCASE NOT NULL,
    Semana     SHORT    NOT NULL,
    fec_pro    DATETIME,
    rectifica  TEXT(1)  COLLATE NOCASE,
    Estado     SHORT,
    Fec_Env    DATETIME,
    cNumero    TEXT(6)  COLLATE NOCASE,
    PRIMARY KEY (Tip_doc_d, Doc_id_d, Periodo, Formulario, Semana)
);

-- The numbered boxes of a declaration, one row per box. Box 721 holds the
-- program version that saved the declaration. Check code over the first 6
-- columns.
CREATE TABLE DET (
    Tip_doc_d  SHORT     NOT NULL,
    Doc_id_d   TEXT(11)  COLLATE NOCASE NOT NULL,
    Periodo    TEXT(6)   COLLATE NOCASE NOT NULL,
    Formulario TEXT(4)   COLLATE NOCASE NOT NULL,
    Semana     SHORT     NOT NULL,
    Casilla    TEXT(3)   COLLATE NOCASE NOT NULL,
    I_VALOR    TEXT(100) COLLATE NOCASE,
    idcasilla  TEXT(2)   COLLATE NOCASE,
    Estado     SHORT,
    cNumero    TEXT(6)   COLLATE NOCASE,
    PRIMARY KEY (Tip_doc_d, Doc_id_d, Periodo, Formulario, Semana, Casilla)
);

-- The older stored form of the benefit summary, written with the current
-- one (F0463RESUMEN1) without its FOB and tourist-package amounts. Check
-- code over the first 4 columns.
CREATE TABLE F0463RESUMEN (
    Tip_doc_d       BYTE     NOT NULL,
    Doc_id_d        TEXT(11) COLLATE NOCASE NOT NULL,
    Periodo         TEXT(6)  COLLATE NOCASE NOT NULL,
    Formulario      TEXT(4)  COLLATE NOCASE NOT NULL,
    PeriodoCDP      TEXT(6)  COLLATE NOCASE NOT NULL,
    Ctd_compras     LONG,
    Mto_compras_igv CURRENCY,
    Ctd_exporta     LONG,
    Mto_BASE_IMP    CURRENCY,
    Ind_VistoBueno  TEXT(1)  COLLATE NOCASE,
    cNumero         TEXT(6)  COLLATE NOCASE,
    PRIMARY KEY (Tip_doc_d, Doc_id_d, Periodo, Formulario, PeriodoCDP)
);

-- The lodged tourists of the declaration's export type 08 vouchers: the
-- declaration's columns, then the lodging window's fifteen columns in its
-- order. ind_agencia "1" when a travel agency took part. Check code over
-- the first 7 columns.
CREATE TABLE F0463HOSPED (
    Tip_doc_d       SHORT    NOT NULL,
    Doc_id_d        TEXT(11) COLLATE NOCASE NOT NULL,
    Periodo         TEXT(6)  COLLATE NOCASE NOT NULL,
    Formulario      TEXT(4)  COLLATE NOCASE NOT NULL,
    PeriodoCDP      TEXT(6)  COLLATE NOCASE NOT NULL,
    num_correl      LONG     NOT NULL,
    Num_Pasaporte   TEXT(15) COLLATE NOCASE NOT NULL,
    ind_agencia     TEXT(1)  COLLATE NOCASE,
    Num_ruc_agencia TEXT(11) COLLATE NOCASE,
    Des_agencia     TEXT(40) COLLATE NOCASE,
    Des_Ape_Pat     TEXT(20) COLLATE NOCASE,
    Des_Ape_Mat     TEXT(20) COLLATE NOCASE,
    Des_Pri_Nom     TEXT(20) COLLATE NOCASE,
    Des_Seg_Nom     TEXT(20) COLLATE NOCASE,
    Cod_Pais_Emi    TEXT(2)  COLLATE NOCASE,
    Cod_Pais_Res    TEXT(2)  COLLATE NOCASE,
    Fec_IngPais     DATETIME,
    Fec_Ingreso     DATETIME NOT NULL,
    Fec_Salida      DATETIME,
    cNumero         TEXT(6)  COLLATE NOCASE,
    PRIMARY KEY (Doc_id_d, Periodo, Formulario, PeriodoCDP, num_correl, Num_Pasaporte, Fec_Ingreso)
);

-- The purchase vouchers of a stored declaration, each named by its period
-- and correlative in the register. Filled by position from the work table.
-- Check code over the first 5 columns.
CREATE TABLE F0463COMPRAS (
    Tip_doc_d  BYTE     NOT NULL,
    Doc_id_d   TEXT(11) COLLATE NOCASE NOT NULL,
    Periodo    TEXT(6)  COLLATE NOCASE NOT NULL,
    Formulario TEXT(4)  COLLATE NOCASE NOT NULL,
    PeriodoCDP TEXT(6)  COLLATE NOCASE NOT NULL,
    Num_correl LONG     NOT NULL,
    cNumero    TEXT(6)  COLLATE NOCASE,
    PRIMARY KEY (Tip_doc_d, Doc_id_d, Periodo, Formulario, PeriodoCDP, Num_correl)
);

-- The export vouchers of a stored declaration with their export type and
-- its detail; columns 5 to 28 are those of the work table TMP_F0463EXPORTA
-- after its first, in its order. Amounts are "#########0.00" texts, dates
-- "dd/mm/yyyy" texts. Check code over the first 6 columns.
CREATE TABLE F0463EXPORTA (
    Tip_doc_d         BYTE     NOT NULL,
    Doc_id_d          TEXT(11) COLLATE NOCASE NOT NULL,
    Periodo           TEXT(6)  COLLATE NOCASE NOT NULL,
    Formulario        TEXT(4)  COLLATE NOCASE NOT NULL,
    PeriodoCDP        TEXT(6)  COLLATE NOCASE NOT NULL,
    Num_correl        LONG     NOT NULL,
    Tip_Exportacion   TEXT(2)  COLLATE NOCASE,
    Num_Dua           TEXT(13) COLLATE NOCASE,
    Mto_Fob_Fact      TEXT(15) COLLATE NOCASE,
    Mto_Fob_Parte     TEXT(15) COLLATE NOCASE,
    Por_Particip      TEXT(6)  COLLATE NOCASE,
    Num_Ruc_Oper      TEXT(11) COLLATE NOCASE,
    Est_Ruc_Oper      BYTE,
    Num_const_Swap    TEXT(8)  COLLATE NOCASE,
    Cod_Banco_Swap    TEXT(2)  COLLATE NOCASE,
    Fec_Ejec_Swap     TEXT(10) COLLATE NOCASE,
    Ctd_Metal_Swap    TEXT(15) COLLATE NOCASE,
    Cod_Unid_Swap     TEXT(2)  COLLATE NOCASE,
    Num_Ruc_Swap      TEXT(11) COLLATE NOCASE,
    Est_Ruc_Swap      BYTE,
    Num_dua_def       TEXT(13) COLLATE NOCASE,
    Mto_Fob_fact_def  TEXT(15) COLLATE NOCASE,
    fec_embarque_def  TEXT(10) COLLATE NOCASE,
    fec_regulariz_def TEXT(10) COLLATE NOCASE,
    Num_dua_tem       TEXT(13) COLLATE NOCASE,
    Mto_Fob_fact_tem  TEXT(15) COLLATE NOCASE,
    fec_regulariz_tem TEXT(10) COLLATE NOCASE,
    Tip_Cambio        TEXT(7)  COLLATE NOCASE,
    cNumero           TEXT(6)  COLLATE NOCASE,
    PRIMARY KEY (Tip_doc_d, Doc_id_d, Periodo, Formulario, PeriodoCDP, Num_correl)
);

-- The customs declarations (DUA) of the open declaration. num_dua is the
-- office code (3), the year (4) and the correlative (6); Mto_FOB the dollar
-- amount as "#########0.00"; Aduana the office's name. The first four
-- columns are copied by position into F0463DUA.
CREATE TABLE TMP_F0463DUA (
    num_dua      TEXT(13) COLLATE NOCASE NOT NULL PRIMARY KEY,
    fec_dua      DATETIME,
    fec_embarque DATETIME,
    Mto_FOB      TEXT(15) COLLATE NOCASE,
    Aduana       TEXT(40) COLLATE NOCASE
);

-- The export vouchers of the open declaration with their export type and
-- its detail; columns 2 to 25 are those of F0463EXPORTA from its fifth.
CREATE TABLE TMP_F0463EXPORTA (
    Doc_id_d          TEXT(11) COLLATE NOCASE NOT NULL,
    PeriodoCDP        TEXT(6)  COLLATE NOCASE NOT NULL,
    Num_correl        LONG     NOT NULL,
    Tip_Exportacion   TEXT(2)  COLLATE NOCASE,
    Num_Dua           TEXT(13) COLLATE NOCASE,
    Mto_Fob_Fact      TEXT(15) COLLATE NOCASE,
    Mto_Fob_Parte     TEXT(15) COLLATE NOCASE,
    Por_Particip      TEXT(6)  COLLATE NOCASE,
    Num_Ruc_Oper      TEXT(11) COLLATE NOCASE,
    Est_Ruc_Oper      BYTE,
    Num_const_Swap    TEXT(8)  COLLATE NOCASE,
    Cod_Banco_Swap    TEXT(2)  COLLATE NOCASE,
    Fec_Ejec_Swap     TEXT(10) COLLATE NOCASE,
    Ctd_Metal_Swap    TEXT(15) COLLATE NOCASE,
    Cod_Unid_Swap     TEXT(2)  COLLATE NOCASE,
    Num_Ruc_Swap      TEXT(11) COLLATE NOCASE,
    Est_Ruc_Swap      BYTE,
    Num_dua_def       TEXT(13) COLLATE NOCASE,
    Mto_Fob_fact_def  TEXT(15) COLLATE NOCASE,
    fec_embarque_def  TEXT(10) COLLATE NOCASE,
    fec_regulariz_def TEXT(10) COLLATE NOCASE,
    Num_dua_tem       TEXT(13) COLLATE NOCASE,
    Mto_Fob_fact_tem  TEXT(15) COLLATE NOCASE,
    fec_regulariz_tem TEXT(10) COLLATE NOCASE,
    Tip_Cambio        TEXT(7)  COLLATE NOCASE,
    PRIMARY KEY (Doc_id_d, PeriodoCDP, Num_correl)
);

