-- Tables of the submission preparer. The column order is binding: the
-- record check code (cNumero, last column) covers the first columns of each
-- row in this order, and the control file and the staging copies write and
-- fill rows in column order.

-- One row per file of the declaration prepared last for each declarant:
-- the table files with their size and control sum, and the control file's
-- own row (TABLA_D the submission code only while the control file is
-- written, cNum_Arch the control-file version). Periodo without trailing
-- blanks. Check code over the first 5 columns.
CREATE TABLE CONTROL (
    tip_doc_d  SHORT    NOT NULL,
    Doc_id_d   TEXT(15) COLLATE NOCASE NOT NULL,
    Periodo    TEXT(6)  COLLATE NOCASE,
    Formulario TEXT(4)  COLLATE NOCASE,
    Semana     SHORT,
    Archivo    TEXT(30) COLLATE NOCASE NOT NULL,
    TABLA_D    TEXT(30) COLLATE NOCASE,
    Tamano     TEXT(10) COLLATE NOCASE,
    cNum_Arch  TEXT(7)  COLLATE NOCASE,
    indice     SHORT,
    cNumero    TEXT(6)  COLLATE NOCASE,
    PRIMARY KEY (tip_doc_d, Doc_id_d, Archivo)
);

-- The period "YYYYMM" of the last submission, in a single row; no row
-- before the first.
CREATE TABLE ULTENVIO (
    Periodo TEXT(6) COLLATE NOCASE
);

-- The staging copies of the register's rows that a form-0463 declaration
-- uses, filled at the start of its preparation and emptied at the end of
-- the run; each has the columns of its source table in the same order.
-- The voucher copy COMP_VTA1 and the party copy PROVEEDOR1 are made by the
-- data-update program.

CREATE TABLE VAL_OPE_IMP1 (
    Tip_doc_d   SHORT    NOT NULL,
    Doc_id_d    TEXT(15) COLLATE NOCASE NOT NULL,
    Periodo     TEXT(6)  COLLATE NOCASE NOT NULL,
    num_correl  LONG     NOT NULL,
    cod_destino TEXT(2)  COLLATE NOCASE NOT NULL,
    num_destino TEXT(2)  COLLATE NOCASE NOT NULL,
    tip_moneda  TEXT(1)  COLLATE NOCASE,
    mto_venta   TEXT(15) COLLATE NOCASE,
    mto_isc     TEXT(15) COLLATE NOCASE,
    mto_igv     TEXT(15) COLLATE NOCASE,
    mto_otros   TEXT(15) COLLATE NOCASE,
    cNumero     TEXT(6)  COLLATE NOCASE,
    PRIMARY KEY (Tip_doc_d, Doc_id_d, Periodo, num_correl, cod_destino, num_destino)
);

CREATE TABLE CDP_REFERENC1 (
    Tip_doc_d        BYTE     NOT NULL,
    Doc_id_d         TEXT(15) COLLATE NOCASE NOT NULL,
    Periodo          TEXT(6)  COLLATE NOCASE NOT NULL,
    Num_Correl       LONG     NOT NULL,
    tip_doc_origen   TEXT(2)  COLLATE NOCASE NOT NULL,
    num_serie_cdp    TEXT(20) COLLATE NOCASE NOT NULL,
    num_doc_origen   TEXT(20) COLLATE NOCASE NOT NULL,
    fec_emision      DATETIME,
    mto_base_dolares TEXT(15) COLLATE NOCASE,
    mto_igv_dolares  TEXT(15) COLLATE NOCASE,
    mto_tip_cambio   TEXT(7)  COLLATE NOCASE,
    mto_base_soles   TEXT(15) COLLATE NOCASE,
    mto_igv_soles    TEXT(15) COLLATE NOCASE,
    cNumero          TEXT(6)  COLLATE NOCASE,
    PRIMARY KEY (Tip_doc_d, Doc_id_d, Periodo, Num_Correl, tip_doc_origen, num_serie_cdp, num_doc_origen)
);

CREATE TABLE FORMA_PAGO1 (
    Tip_doc_d     BYTE     NOT NULL,
    Doc_id_d      TEXT(15) COLLATE NOCASE NOT NULL,
    Periodo       TEXT(6)  COLLATE NOCASE NOT NULL,
    Num_correl    LONG     NOT NULL,
    Num_corr_pago LONG     NOT NULL,
    Cod_pago      TEXT(3)  COLLATE NOCASE,
    Cod_banco     TEXT(2)  COLLATE NOCASE,
    Num_operac    TEXT(30) COLLATE NOCASE,
    Fec_operac    DATETIME,
    Mto_operac    TEXT(15) COLLATE NOCASE,
    cNumero       TEXT(6)  COLLATE NOCASE,
    PRIMARY KEY (Tip_doc_d, Doc_id_d, Periodo, Num_correl, Num_corr_pago)
);
