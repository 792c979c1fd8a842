#pragma once
// The table CONT as the declarant register writes it: the list of the
// declarants a user may see, a new declarant, a changed name, and the
// deletion of a declarant with every row of it in the tables that
// catalogue 996 marks as declarant data. Each write runs in one
// transaction; a failure rolls it back whole and throws db::DbError.

#include "ProgramContext.h"
#include "SentenciaSQL.h"

#include <QString>
#include <QStringList>

namespace ModContrib {

// The name columns of a row of CONT.
struct NombreDeclarante {
    int Tipo_ingreso = 1;   // 1 business name (in Nombre), 2 a person (the three name columns)
    QString Nombre;
    QString Apellido_p;
    QString Apellido_m;
    QString Nombre_1;
};

// A business name: Nombre the name trimmed, the name columns empty.
NombreDeclarante Razon_Social(const QString& razon);
// A person: the three texts as typed, and Nombre composed of them trimmed,
// "paternal maternal, given", cut to 40 characters.
NombreDeclarante Persona(const QString& apellidoPaterno, const QString& apellidoMaterno, const QString& nombres);

// The list window's statement, in the grid's column order: the type's short
// name (TipoDoc), type, number, name, Tipo_ingreso, the name columns and an
// empty Nombre_2, of the declarants whose type catalogue 044 holds; only the
// user's own unless he is an administrator; by type and number.
SentenciaSQL SQL_Lista(ProgramContext& context);

// Adds the RUC holder for the logged-in user, checking inside the
// transaction that nobody registered it meanwhile: false, with nothing
// written, when somebody did.
bool Graba_Nuevo(ProgramContext& context, const QString& ruc, const NombreDeclarante& nombre);

// Writes the name of a registered declarant. A business name leaves the
// stored name columns as they were. A row that has gone throws 3021.
void Graba_Cambio(ProgramContext& context, int tipo, const QString& numero, const NombreDeclarante& nombre);

// Deletes the declarant's rows from every table of catalogue 996 of scope
// "R" that the database holds, then its row of CONT, all in one transaction.
void Elimina_Declarante(ProgramContext& context, int tipo, const QString& numero);

} // namespace ModContrib
