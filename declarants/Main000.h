#pragma once
// The declarant register's module: the program's start, its help file, the
// owner of a declarant and the document-type list. The query routines catch
// nothing: a refused statement throws db::DbError to the caller.

#include "ContextoRostiv.h"

#include <QString>

class QComboBox;

namespace Main000 {

inline const QString NombrePrograma = QStringLiteral("Rostiv");

// The start: the shell must run with the user of SysUser, one copy only,
// configuration, help file, connection; then the list window, modally. The
// program's exit code comes back when the list has closed (0), or at once
// when a start-up check refused (1). A failed connection ends the program
// where Conecta_Base does.
int Main(ContextoRostiv& contexto);

// The help file: SysPath followed by SysHelp.
void Carga_Ayuda(ContextoRostiv& contexto);
// Opens the help file with the desktop's viewer when it exists.
void Muestra_Ayuda(const ContextoRostiv& contexto);

// Who registered the document (the type read as a number, the number as
// passed); empty text when CONT lacks it.
QString Get_UsuarioDeclarante(ProgramContext& contexto, const QString& tipo, const QString& numero);

// Empties the combo and lists the types of catalogue 044 that carry "1" at
// `posicionFlag`, the RUC never among them, in the catalogue's list order
// (positions 56-57). Each entry: the code in two digits, "  -  ", the name
// at 60 characters (so from character 8), then the length, the data type
// and the length type, separated by one blank (the length at 68-69). With
// `itemBlanco` an entry of 75 blanks comes first. No entry is selected and
// no listener is told of the filling.
void Carga_TiposDocumento(ProgramContext& contexto, QComboBox& combo, int posicionFlag, bool itemBlanco);

} // namespace Main000
