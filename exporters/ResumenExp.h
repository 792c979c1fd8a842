#pragma once
// The benefit summary of the open declaration: one row of TMP_RESUMEN1 for
// the declared period, computed from the loaded purchase and export
// vouchers, their register amounts, their notes' reference rows and the
// declarant's exchange rates, plus the exported amount of tourist packages.
//
// Amounts are Currency. A product of an amount and a rate is exact and is
// rounded to four decimals, halves to even, before it is added; the
// tourist-package sums keep their products exact and are rounded once, the
// same way, when the row is written. Counts are whole numbers.

#include "ContextoExp.h"
#include "values/Currency.h"

#include <QDate>
#include <QString>

namespace ResumenExp {

enum class Resultado {
    Calculado,   // the row was replaced
    SinDatos,    // no loaded voucher left to compute: nothing was touched
    Fallido      // reported; the previous row stays
};

// Computes the row, reading everything in one read transaction, and
// replaces TMP_RESUMEN1 with it; the delete and the insert are one
// transaction. Every failure is reported under "Error"
// ("Error : " number " Descripción : " description) before anything is
// written, or rolls the write back.
Resultado Procesa_CDP(ContextoExp& context);

// True when a summary row still lacks its approval. A failure is reported
// under "Error" and answers false.
bool Cuenta_Visto_Bueno(ContextoExp& context);

// The declarant's selling rate of the day, as stored; empty without a row
// or for a rate of 0.
QString Get_Tipo_Cambio(ContextoExp& context, const QDate& sFechaE);

// Sums of a note's reference rows (period and correlative of the note): the
// base and IGV in soles and, for the dollar variant, the IGV in dollars. A
// sum that is null or negative stays 0.
void GET_Monto_Referencia(ContextoExp& context, const QString& sPeriodo1, qint32 lNum_Correl, Currency& cBaseR,
                          Currency& cIGVr);
void GET_Monto_Referencia_DOL(ContextoExp& context, const QString& sPeriodo1, qint32 lNum_Correl, Currency& cBaseR,
                              Currency& cIGVr, Currency& cIGVD);

// The earliest issue date among a note's reference rows. A note without
// one throws db::DbError 3021.
QDate GET_Tipo_Cambio_NC(ContextoExp& context, const QString& sPeriodo1, qint32 lNum_Correl);

} // namespace ResumenExp
