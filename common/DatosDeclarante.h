#pragma once
// A declarant's data: the tables that catalogue 996 marks with scope "R"
// hold rows of a declarant by Tip_doc_d and Doc_id_d. Deleting a declarant
// (the declarant register) and deleting a user with his declarants (the
// shell) both empty those tables of the declarant's rows through here.
//
// Nothing here opens a transaction: the caller holds one around all of its
// deletions, so a failure throws db::DbError and the caller's rollback
// leaves every table as it was.

#include "ProgramContext.h"

#include <QString>
#include <QStringList>

namespace ModFuncionesGenerales {

// The tables that catalogue 996 marks with scope "R", names trimmed, in the
// catalogue's order.
QStringList Tablas_Del_Declarante(ProgramContext& context);

// Deletes the declarant's rows from every table of `tablas` that the
// database holds (a name the schema lacks is skipped), then its row of CONT,
// which goes last whether the list names it or not.
void Borra_Declarante(ProgramContext& context, const QStringList& tablas, int tipo, const QString& numero);

} // namespace ModFuncionesGenerales
