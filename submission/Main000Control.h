#pragma once
// The control values of a declaration: the control sum of each submitted
// table with the declaration's control total, and the CONTROL row of each
// file of the submission.

#include "ContextoPakrun.h"
#include "ModPreparaEnvio.h"

#include <QHash>
#include <QString>

namespace Main000 {

// Rebuilds the context's control-total list (entry 0 empty, then per
// ENVIO_T row of the form with Obliga 1, in insertion order: the table name
// in 15 characters and the last 7 digits of its control sum) and returns the
// sum of the check codes over all those tables, exact. A table name that the
// database lacks, or a refused selection, throws db::DbError and leaves the
// entries made so far.
// A table named in `leidas` takes the sum given there (read along its walk
// before any of its rows changed) instead of summing it again.
using SumasLeidas = QHash<QString, qint64>;
qint64 Calcula_TotalesControl(ContextoPakrun& contexto, const ModPreparaEnvio::Declaracion& d,
                              const SumasLeidas& leidas = {});

// The expression that gives, in a selection from the submitted table
// `tablaO`, the number its row's check code counts with in the control sum.
QString Cifras_Del_Codigo(db::Connection& conexion, const QString& tablaO);

// Adds, or updates, the CONTROL row of the declarant's file `archivo`
// (found without regard to case). A new row takes the period without its
// blanks, the form and the week; a file name ending in "CON" is the control
// file, whose row carries the run's submission code and the control-file
// version. `indice` is the key-column count as text ("06").
void Graba_Control(ContextoPakrun& contexto, const QString& archivo, const QString& tablaD, qint64 tamano,
                   const QString& cNumArch, const ModPreparaEnvio::Declaracion& d, const QString& indice);

} // namespace Main000
