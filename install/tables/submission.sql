-- Tables of the submission preparer. The staging tables hold a copy of the
-- register's rows used by the declaration being prepared, whole rows in the
-- column order of their source tables; they are emptied after each run.

-- The staged voucher headers: the columns of COMP_VTA, ind_detracc two
-- characters wide. Check code over the first 9 columns.
CREATE TABLE COMP_VTA1 (
    Tip_doc_d      BYTE     NOT NULL,
    Doc_id_d       TEXT(15) COLLATE NOCASE NOT NULL,
    Periodo        TEXT(6)  COLLATE NOCASE NOT NULL,
    ind_accion     TEXT(1)  COLLATE NOCASE NOT NULL,
    tip_registro   TEXT(2)  COLLATE NOCASE,
    tip_pago       TEXT(2)  COLLATE NOCASE NOT NULL,
    num_serie_cdp  TEXT(20) COLLATE NOCASE NOT NULL,
    num_cdp        TEXT(20) COLLATE NOCASE NOT NULL,
    fec_emision    DATETIME,
    tip_persona    TEXT(2)  COLLATE NOCASE NOT NULL,
    tip_docsel     TEXT(2)  COLLATE NOCASE NOT NULL,
    num_docsel     TEXT(15) COLLATE NOCASE NOT NULL,
    num_correl     LONG,
    ind_estado     TEXT(1)  COLLATE NOCASE,
    ind_FueraPlazo TEXT(1)  COLLATE NOCASE,
    ind_detracc    TEXT(2)  COLLATE NOCASE,
    tip_tasa       TEXT(5)  COLLATE NOCASE,
    num_const_det  TEXT(15) COLLATE NOCASE,
    ind_retencion  TEXT(2)  COLLATE NOCASE,
    cNumero        TEXT(6)  COLLATE NOCASE,
    PRIMARY KEY (Doc_id_d, Periodo, ind_accion, tip_pago, num_serie_cdp, num_cdp, tip_persona, tip_docsel, num_docsel)
);
CREATE INDEX COMP_VTA1_ForeignKey ON COMP_VTA1 (Doc_id_d, Periodo, num_correl, ind_accion);

-- The staged amount lines: the columns of VAL_OPE_IMP, "#########0.00"
-- texts. Check code over the first 6 columns.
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
    cNumero     TEXT(6)  COLLATE NOCASE
);
CREATE INDEX VAL_OPE_IMP1_Comprobante ON VAL_OPE_IMP1 (Doc_id_d, Periodo, num_correl);
