// The stored benefit summary with its tourist-package amount, its work
// table, and the tourist-package and tourist tables.

#include "Module1.h"
#include "Module1Interno.h"

namespace Module1 {

namespace {

const QString Resumen = QStringLiteral("F0463RESUMEN1");
const QString ResumenTemporal = QStringLiteral("F0463RESUMEN1_TEMPORAL");
const QString ResumenTrabajo = QStringLiteral("TMP_RESUMEN1");
// The column older summaries lack. Whether it is present decides if the summary is rebuilt.
const QString MontoPaquetes = QStringLiteral("Mto_Cons_Exp");

// The stored summary as it is created here: without a key, which the
// tourist-package step gives it when it creates its tables.
DefinicionTabla resumen(const char* nombre)
{
    // The same layout serves the summary and its temporary copy, so the copy can hold every
    // column.
    return {nombre,
            {{"Tip_doc_d", "BYTE"}, {"Doc_id_d", "TEXT(11)"}, {"Periodo", "TEXT(6)"}, {"Formulario", "TEXT(4)"},
             {"PeriodoCDP", "TEXT(6)"}, {"Ctd_compras", "LONG"}, {"Mto_compras_igv", "CURRENCY"},
             {"Ctd_exporta", "LONG"}, {"Mto_FOB_FACT", "CURRENCY"}, {"Mto_FOB_PARTE", "CURRENCY"},
             {"Mto_BASE_IMP", "CURRENCY"}, {"Ind_VistoBueno", "TEXT(1)"}, {"Mto_Cons_Exp", "CURRENCY"},
             {"cnumero", "TEXT(6)"}},
            nullptr,
            {},
            {}};
}

// The work table gets its key on Periodo only when the summary is created in the same run.
DefinicionTabla resumenTrabajo(bool conClave)
{
    return {"TMP_RESUMEN1",
            {{"Periodo", "TEXT(6)"}, {"Ctd_compras", "LONG"}, {"Mto_compras_igv", "CURRENCY"},
             {"Ctd_exporta", "LONG"}, {"Mto_FOB_FACT", "CURRENCY"}, {"Mto_FOB_PARTE", "CURRENCY"},
             {"Mto_BASE_IMP", "CURRENCY"}, {"Ind_VistoBueno", "TEXT(1)"}, {"Mto_Cons_Exp", "CURRENCY"}},
            conClave ? "PK_TMP_RESUMEN1" : nullptr,
            conClave ? std::vector<const char*>{"Periodo"} : std::vector<const char*>{},
            {}};
}

// One row per declaration line, keyed on the document type, document, period, form, CDP period and
// correlative.
DefinicionTabla paquetes(const char* nombre)
{
    return {nombre,
            {{"num_doc_id_d", "TEXT(11)"},   {"per_declaracion", "TEXT(6)"}, {"cod_formulario", "TEXT(4)"},
             {"per_cdp", "TEXT(6)"},         {"num_correl", "LONG"},         {"cod_tip_doc_d", "SHORT"},
             {"cod_tip_doc_ref", "TEXT(2)"}, {"num_serie_ref", "TEXT(20)"},  {"num_doc_ref", "TEXT(20)"},
             {"mto_pagado_cdp", "CURRENCY"}, {"cod_forma_pag", "TEXT(3)"},   {"num_operacion", "TEXT(20)"},
             {"val_factura_paq", "TEXT(2)"}, {"cnt_paq_vendido", "LONG"},    {"mto_cons_exp", "CURRENCY"},
             {"cnt_noexporta", "LONG"},      {"cod_usuario", "TEXT(8)"},     {"fec_act", "DATETIME"},
             {"num_control", "TEXT(6)"}},
            "PrimaryKey",
            {"cod_tip_doc_d", "num_doc_id_d", "per_declaracion", "cod_formulario", "per_cdp", "num_correl"},
            {}};
}

// The work table keeps, in place of the check code, the imported line that
// gave the tourist.
DefinicionTabla turistas(const char* nombre, Columna ultima)
{
    return {nombre,
            {{"num_doc_id_d", "TEXT(11)"},  {"per_declaracion", "TEXT(6)"}, {"cod_formulario", "TEXT(4)"},
             {"per_cdp", "TEXT(6)"},        {"num_correl", "LONG"},         {"num_id_turista", "TEXT(15)"},
             {"cod_tip_doc_d", "SHORT"},    {"cod_tip_doc_ref", "TEXT(2)"}, {"num_serie_ref", "TEXT(20)"},
             {"num_doc_ref", "TEXT(20)"},   {"des_ape_pat", "TEXT(20)"},    {"des_ape_mat", "TEXT(20)"},
             {"des_pri_nom", "TEXT(20)"},   {"des_seg_nom", "TEXT(20)"},    {"cod_pais_res", "TEXT(2)"},
             {"fec_ing_pais", "DATETIME"},  {"fec_ini_paq", "DATETIME"},    {"fec_fin_paq", "DATETIME"},
             {"mto_unit", "CURRENCY"},      {"val_dp", "LONG"},             {"val_tp", "LONG"},
             {"val_exportado", "TEXT(2)"},  {"cod_usuario", "TEXT(8)"},     {"fec_act", "DATETIME"},
             ultima},
            "PrimaryKey",
            {"cod_tip_doc_d", "num_doc_id_d", "per_declaracion", "cod_formulario", "per_cdp", "num_correl",
             "num_id_turista"},
            {}};
}

void crea(ProgramContext& context, const DefinicionTabla& tabla)
{
    Ejecuta_SQL(context, Sentencia_Tabla(tabla));
}

// The summary's rows move through the temporary copy, keeping every value
// and check code; the new column starts without value.
void agregaMontoPaquetes(ProgramContext& context)
{
    // The column list leaves out Mto_Cons_Exp, which the old table does not have, so both copies
    // move only the columns common to old and new.
    QStringList columnas = Columnas_De(resumen("F0463RESUMEN1"));
    columnas.removeAll(MontoPaquetes);
    Reconstruccion r;
    r.tabla = Resumen;
    r.copia = ResumenTemporal;
    r.creaCopia = {Sentencia_Tabla(resumen("F0463RESUMEN1_TEMPORAL"))};
    r.columnasCopia = columnas;
    r.creaTabla = {Sentencia_Tabla(resumen("F0463RESUMEN1"))};
    // The context is captured by reference and the column list by value, so the step can run after
    // this function's locals are gone. It copies the listed columns between the two tables named.
    r.devuelveFilas = [&context, columnas] {
        context.Conexion.execute(Sentencia_Copia(Resumen, ResumenTemporal, columnas));
    };
    Reconstruye(context, r);
}

void rehaceResumenTrabajo(ProgramContext& context, bool conClave)
{
    // Dropping first makes the work table always have the current layout, whatever an earlier run
    // left.
    if (Existe_Tabla(context, ResumenTrabajo))
        Ejecuta_SQL(context, QStringLiteral("DROP TABLE ") + Nombre(ResumenTrabajo));
    crea(context, resumenTrabajo(conClave));
}

bool tieneMontoPaquetes(ProgramContext& context)
{
    // Names are compared exactly, with case. Existe_Tabla upper-cases table names instead.
    for (const db::Field& columna : context.Conexion.columns(Resumen)) {
        if (columna.name == MontoPaquetes)
            return true;
    }
    return false;
}

} // namespace

void Actualiza_Resumen_Turistas(ProgramContext& context)
{
    // An existing summary is widened if needed. A missing one is created in the current layout,
    // already with Mto_Cons_Exp.
    if (Existe_Tabla(context, Resumen)) {
        if (!tieneMontoPaquetes(context))
            agregaMontoPaquetes(context);
        rehaceResumenTrabajo(context, false);
    } else {
        crea(context, resumen("F0463RESUMEN1"));
        rehaceResumenTrabajo(context, true);
    }
    if (!Existe_Tabla(context, QStringLiteral("F0463PAQTURISTI"))) {
        crea(context, paquetes("F0463PAQTURISTI"));
        // The summary gets its five-column key only in the run that first creates F0463PAQTURISTI.
        // A database that already has that table keeps the summary as it is.
        Rehace_Clave_Primaria(context, Resumen,
                              {QStringLiteral("Tip_doc_d"), QStringLiteral("Doc_id_d"), QStringLiteral("Periodo"),
                               QStringLiteral("Formulario"), QStringLiteral("PeriodoCDP")},
                              QStringLiteral("PK_F0463RESUMEN1"));
        crea(context, paquetes("TMP_F0463PAQTURIST"));
    }
    if (!Existe_Tabla(context, QStringLiteral("F0463TURISTA"))) {
        // Both tables share one key. The stored table ends with the six-character check code, and
        // the work table with the imported line of up to 250 characters.
        crea(context, turistas("F0463TURISTA", {"num_control", "TEXT(6)"}));
        crea(context, turistas("TMP_F0463TURISTA", {"exp_control", "TEXT(250)"}));
    }
}

} // namespace Module1
