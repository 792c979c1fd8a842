-- Tables of the purchase and sales register. The column order is binding:
-- the record check code (cNumero, last column) covers the first columns of
-- each row in this order, and the backups write rows in column order.

-- The registered declarant-periods. Check code over the first 3 columns.
CREATE TABLE DATA_CONTRIB (
    Tip_doc_d SHORT    NOT NULL,
    Doc_id_d  TEXT(15) COLLATE NOCASE NOT NULL,
    Periodo   TEXT(6)  COLLATE NOCASE NOT NULL,
    cNumero   TEXT(6)  COLLATE NOCASE,
    PRIMARY KEY (Tip_doc_d, Doc_id_d, Periodo)
);

-- The last voucher correlative of each declarant-period; purchases, sales
-- and cancelled ranges share it. No check code.
CREATE TABLE CORREL_ID (
    Tip_doc_d  SHORT    NOT NULL,
    Doc_id_d   TEXT(15) COLLATE NOCASE NOT NULL,
    Periodo    TEXT(6)  COLLATE NOCASE NOT NULL,
    num_correl LONG,
    PRIMARY KEY (Tip_doc_d, Doc_id_d, Periodo)
);

-- The declarant's daily exchange rates, "##0.000" texts. Check code over
-- the first 3 columns. The date carries no time of day.
CREATE TABLE TIPOCAMBIO (
    Tip_doc_d  SHORT    NOT NULL,
    Doc_id_d   TEXT(15) COLLATE NOCASE NOT NULL,
    fec_cambio DATETIME NOT NULL,
    mto_compra TEXT(7)  COLLATE NOCASE,
    mto_venta  TEXT(7)  COLLATE NOCASE,
    cNumero    TEXT(6)  COLLATE NOCASE,
    PRIMARY KEY (Tip_doc_d, Doc_id_d, fec_cambio)
);

-- The voucher headers. Check code over the first 9 columns.
CREATE TABLE COMP_VTA (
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
    ind_detracc    TEXT(1)  COLLATE NOCASE,
    tip_tasa       TEXT(5)  COLLATE NOCASE,
    num_const_det  TEXT(15) COLLATE NOCASE,
    ind_retencion  TEXT(2)  COLLATE NOCASE,
    cNumero        TEXT(6)  COLLATE NOCASE,
    PRIMARY KEY (Doc_id_d, Periodo, ind_accion, tip_pago, num_serie_cdp, num_cdp, tip_persona, tip_docsel, num_docsel)
);
CREATE INDEX COMP_VTA_ForeignKey ON COMP_VTA (Doc_id_d, Periodo, num_correl, ind_accion);

-- The declarant's parties, suppliers and customers, shared by all periods.
-- Check code over the first 5 columns.
CREATE TABLE PROVEEDOR (
    Tip_doc_d     BYTE     NOT NULL,
    Doc_id_d      TEXT(11) COLLATE NOCASE NOT NULL,
    tip_persona   TEXT(2)  COLLATE NOCASE NOT NULL,
    tip_documento TEXT(2)  COLLATE NOCASE NOT NULL,
    num_docsel    TEXT(15) COLLATE NOCASE NOT NULL,
    ap_paterno    TEXT(20) COLLATE NOCASE,
    ap_materno    TEXT(20) COLLATE NOCASE,
    nombre1       TEXT(20) COLLATE NOCASE,
    nombre2       TEXT(20) COLLATE NOCASE,
    Des_nomsel    TEXT(50) COLLATE NOCASE,
    ind_incons    TEXT(1)  COLLATE NOCASE,
    cNumero       TEXT(6)  COLLATE NOCASE,
    PRIMARY KEY (Tip_doc_d, Doc_id_d, tip_persona, tip_documento, num_docsel)
);

-- The amount lines of a voucher, "#########0.00" texts. Check code over
-- the first 6 columns.
CREATE TABLE VAL_OPE_IMP (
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

-- The vouchers that a stored note refers to. Check code over the first 7
-- columns.
CREATE TABLE CDP_REFERENC (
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

-- The payment operations of a purchase. Check code over the first 5
-- columns.
CREATE TABLE FORMA_PAGO (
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

-- The last number generated for a party without an identity document, per
-- declarant-period: eight digits with leading zeros. No check code.
CREATE TABLE CORRELATIVO (
    Tip_doc_d  SHORT    NOT NULL,
    Doc_id_d   TEXT(15) COLLATE NOCASE NOT NULL,
    Periodo    TEXT(6)  COLLATE NOCASE NOT NULL,
    num_correl TEXT(8)  COLLATE NOCASE,
    PRIMARY KEY (Tip_doc_d, Doc_id_d, Periodo)
);

-- Work tables of the voucher being edited, filled by its detail windows
-- and copied into the stored tables when it is saved.

-- Its amount lines.
CREATE TABLE TMP_IMPORTES (
    cod_destino TEXT(2)  COLLATE NOCASE NOT NULL,
    num_destino TEXT(2)  COLLATE NOCASE NOT NULL,
    tip_moneda  TEXT(1)  COLLATE NOCASE,
    mto_venta   TEXT(15) COLLATE NOCASE,
    mto_isc     TEXT(15) COLLATE NOCASE,
    mto_igv     TEXT(15) COLLATE NOCASE,
    mto_otros   TEXT(15) COLLATE NOCASE,
    PRIMARY KEY (cod_destino, num_destino)
);

-- Its referenced vouchers; Num_correl is always 1 here.
CREATE TABLE TMP_REFERENCIA (
    Num_correl       LONG     NOT NULL,
    tip_doc_origen   TEXT(2)  COLLATE NOCASE NOT NULL,
    num_serie_cdp    TEXT(20) COLLATE NOCASE NOT NULL,
    num_doc_origen   TEXT(20) COLLATE NOCASE NOT NULL,
    fec_emision      DATETIME,
    mto_base_dolares TEXT(15) COLLATE NOCASE,
    mto_igv_dolares  TEXT(15) COLLATE NOCASE,
    mto_tip_cambio   TEXT(7)  COLLATE NOCASE,
    mto_base_soles   TEXT(15) COLLATE NOCASE,
    mto_igv_soles    TEXT(15) COLLATE NOCASE,
    PRIMARY KEY (Num_correl, tip_doc_origen, num_serie_cdp, num_doc_origen)
);

-- Its payment operations.
CREATE TABLE TMP_FORMA_PAGO (
    Num_corr_pago LONG     NOT NULL PRIMARY KEY,
    Cod_pago      TEXT(3)  COLLATE NOCASE,
    Cod_banco     TEXT(2)  COLLATE NOCASE,
    Num_operac    TEXT(30) COLLATE NOCASE,
    Fec_operac    DATETIME,
    Mto_operac    TEXT(15) COLLATE NOCASE
);

-- Work table of the voucher import: the amount lines of the imported
-- vouchers by destination, under the import's own correlatives (the
-- headers are TMPCAR, which the data-update program creates).
CREATE TABLE TMPCARDET (
    num_correl  LONG     NOT NULL,
    cod_destino TEXT(2)  COLLATE NOCASE NOT NULL,
    num_destino TEXT(2)  COLLATE NOCASE NOT NULL,
    tip_moneda  TEXT(1)  COLLATE NOCASE,
    mto_venta   TEXT(15) COLLATE NOCASE,
    mto_isc     TEXT(15) COLLATE NOCASE,
    mto_igv     TEXT(15) COLLATE NOCASE,
    mto_otros   TEXT(15) COLLATE NOCASE,
    PRIMARY KEY (num_correl, cod_destino, num_destino)
);

-- Work table of the operations-by-party query: the registered vouchers of
-- a period range summed by period and party; emptied by every load.
-- mto_operacion is the signed sum in soles as plain decimal text.
CREATE TABLE TMP_PROV (
    Periodo       TEXT(6)  COLLATE NOCASE NOT NULL,
    tip_docsel    TEXT(2)  COLLATE NOCASE NOT NULL,
    num_docsel    TEXT(15) COLLATE NOCASE NOT NULL,
    Des_documento TEXT(30) COLLATE NOCASE,
    Des_nomsel    TEXT(50) COLLATE NOCASE,
    mto_operacion TEXT(20) COLLATE NOCASE,
    PRIMARY KEY (Periodo, tip_docsel, num_docsel)
);
