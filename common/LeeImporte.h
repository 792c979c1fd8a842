#pragma once
// Money cells read strictly, for every writer of stored rows into files
// (the submission files, the backup lines). The database layer reads a
// CURRENCY cell as an amount when it can; what it cannot (a text such as
// "1,250.50", a number past the Currency range) comes back as the stored
// text or number, and a writer that took that as 0 would send or keep a
// wrong figure. Such a cell stops the writer instead, named by table and
// column.

#include "db/DbError.h"
#include "db/Field.h"
#include "values/Currency.h"

#include <QString>

namespace ModFuncionesGenerales {

// The error numbers of a money cell that cannot be read: a value that is no
// amount (13, type mismatch) and one past the Currency range (6, overflow).
inline constexpr int ImporteNoNumerico = 13;
inline constexpr int ImporteDesbordado = 6;

// The amount of a money cell that is not Null. Throws db::DbError with one
// of the numbers above and a description naming the value, the column and
// `tabla`.
Currency Lee_Importe(const db::Field& campo, const QString& tabla);

} // namespace ModFuncionesGenerales
