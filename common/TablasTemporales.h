#pragma once
// Copies a stored declaration's rows of one form table into its work table,
// column by column by position, so that the declaration window edits the
// work tables and the save writes them back.
//
// The declaration is named by the caller (declarant's RUC and period
// "YYYYMM"; the form is always "0463"). Rows come in the stored table's key
// order. Each call runs inside a savepoint: alone it is its own transaction,
// inside the caller's transaction it is part of it. A failure (a missing
// table, a value a work column refuses) leaves the work table as it was and
// throws db::DbError to the caller. The caller empties the work table first.

#include "ProgramContext.h"

#include <QString>

namespace ModGen01 {

// The older form tables, keyed Doc_id_d, Periodo, Formulario: stored
// positions `primera` to `ultima` (from 0) go to consecutive work positions,
// from 1 for TMP_F0463EXPORTA and TMP_F0463COMPRA (whose Doc_id_d gets the
// RUC), from 0 otherwise. TMP_F0463DUA also gets `Aduana`, the name of the
// DUA's customs office (catalogue 508, 40 characters, empty when unknown);
// TMP_RESUMEN1 gets `Mto_Cons_Exp` by name.
void Carga_Tablas_Temporales(ProgramContext& context, const QString& ruc, const QString& periodo,
                             const QString& tablaDefinitiva, const QString& tablaTemporal, int primera, int ultima);

// The newer form tables, keyed num_doc_id_d, per_declaracion,
// cod_formulario: stored positions `primera` to `ultima` go to the same
// work positions.
void Carga_Tablas_Temporales13(ProgramContext& context, const QString& ruc, const QString& periodo,
                               const QString& tablaDefinitiva, const QString& tablaTemporal, int primera, int ultima);

} // namespace ModGen01
