#pragma once
// The routines of ModFuncionesGenerales that only the declarant register
// carries: whether a declarant exists, choosing a list entry by its code,
// and the check of a document number against the rules of its type in
// catalogue 044. None catches errors: a refused statement throws
// db::DbError to the caller.

#include "ProgramContext.h"

#include <QString>

class QComboBox;

// Catalogue 044 (identity-document types): positions of Funcion, from 1.
namespace Catalogo044 {
inline const QString Numero = QStringLiteral("044");
constexpr int Nombre = 1, AnchoNombre = 30;
constexpr int NombreCorto = 32, AnchoNombreCorto = 12;
constexpr int Longitud = 46, AnchoLongitud = 2;
constexpr int ParaDeclarante = 49;      // "1": the type may be chosen for a declarant
constexpr int Orden = 56, AnchoOrden = 2;
constexpr int TipoDato = 128;           // 0 digits only, else the name characters
constexpr int TipoLongitud = 130;       // 0 the length is a maximum, else exact
constexpr int TipoRuc = 6;
} // namespace Catalogo044

namespace ModFuncionesGenerales {

// True when CONT holds the document (the number compared without blanks
// around it), whoever registered it.
bool Existe_Declarante(ProgramContext& context, int tipo, const QString& numero);

// Selects the first entry whose first `longitud` characters, trimmed, are
// the trimmed code; when none is, the last entry stays selected. Each
// selection notifies the combo's listeners, as a click would.
void Selecciona_Combo(QComboBox& combo, const QString& codigo, int longitud);

// True when the number fits its type's length and character rules. The
// length counts the trimmed number; the characters are those of the number
// as passed: digits only for data type 0, otherwise the name characters of
// Utilidades::Es_Alfanumerico (letters, digits, blank and . , - & ').
// False for an empty type or number, or a type the catalogue lacks.
bool Valida_Documento(ProgramContext& context, const QString& tipo, const QString& numero);

} // namespace ModFuncionesGenerales
