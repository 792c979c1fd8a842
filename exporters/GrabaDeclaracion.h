#pragma once
// Writing the open declaration: its numbered boxes (DET) and the copy of
// the declaration window's work tables into the stored form tables. The
// declaration window's save (frm463::GrabarForm) runs them, with the header
// (CAB), inside one transaction.
//
// The declaration is the context's sRuc and sPeriodo ("YYYYMM"), form
// "0463", week nSemana. Every copy replaces the declaration's rows of its
// form table by the work rows, each with its record check code, as one
// savepoint: alone it is its own transaction, inside the caller's it is part
// of it. A failure leaves the form table as it was and throws db::DbError to
// the caller. Table names are the program's own and are checked against the
// schema.

#include "ContextoExp.h"

#include <QString>

namespace GrabaDeclaracion {

// Form tables keyed Doc_id_d, Periodo, Formulario: each new row gets
// Tip_doc_d 6, the RUC, the period and "0463" in front, then work columns
// `iCampoInicial` to `iCampoFinal` (from 0); the check code `cNumero` covers
// the first `iIndice` columns.
void Graba_Definitivas(ContextoExp& context, const QString& sTabla, const QString& sTemporal, int iIndice,
                       int iCampoInicial, int iCampoFinal);
// The same, leaving out the work columns 4 and 5 (from 0).
void Graba_DefTemporal(ContextoExp& context, const QString& sTabla, const QString& sTemporal, int iIndice,
                       int iCampoInicial, int iCampoFinal);
// Form tables keyed num_doc_id_d, per_declaracion, cod_formulario: the work
// columns go to the same positions; the check code is `num_control`.
void Graba_DefTemporal13(ContextoExp& context, const QString& sTabla, const QString& sTemporal, int iIndice,
                         int iCampoInicial, int iCampoFinal);

// The purchases (F0463COMPRAS) and exports (F0463EXPORTA) of the
// declaration: every work row, marked and hidden ones of the lists included.
void Graba_Compras(ContextoExp& context);
void Graba_Exporta(ContextoExp& context);

// Every form table of the declaration, in the order of a save.
void Graba_Tablas(ContextoExp& context);

// Writes one box of the declaration `ps_numruc`, `ps_periodo` (replacing
// it, as one write); false, writing nothing, for an empty value or an empty
// date mask.
// Boxes kept as text keep the value as given, the others become a whole
// number without leading zeros.
bool GrabarCasilla(ContextoExp& context, const QString& pcasilla, const QString& ps_valor, const QString& ps_numruc,
                   const QString& ps_periodo);

// The box named by catalogue 856 for the form (positions 20-22 of Funcion)
// with the version's date (positions 5-14); nothing without the row or the
// box.
void Graba_CasillaParam(ContextoExp& context, const QString& formulario, const QString& ruc, const QString& periodo);

} // namespace GrabaDeclaracion
