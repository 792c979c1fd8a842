-- Tables of the submission preparer. The staging tables hold a copy of the
-- register's rows used by the declaration being prepared, whole rows in the
-- column order of their source tables; they are emptied after each run.
-- COMP_VTA1 is the data-update program's: it re-creates it on every run.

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
