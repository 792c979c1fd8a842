#pragma once
// What the parts of Module1 share among themselves and nobody else uses.

#include "ProgramContext.h"
#include "db/DbError.h"

#include <QString>

namespace Module1 {

// Decides what a refused statement does to the run, as Ejecuta_SQL does.
void Aplica_Politica(const db::DbError& error);

// Shows a refused statement's number and description.
void Reporta_Error(const db::DbError& error);

// Quotes a name of the program's own constants for statement text.
QString Nombre(const QString& identificador);

} // namespace Module1
