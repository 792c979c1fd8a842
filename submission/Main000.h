#pragma once
// The submission preparer's start and end: the shell must run with the user
// of SysUser, one copy only, the configuration, the help file and the
// connection; then the declarant window, modally, until it closes.

#include "ContextoPakrun.h"

#include <QString>

namespace Main000 {

inline const QString NombrePrograma = QStringLiteral("Pakrun");

// The program's exit code: 0 when the declarant window has closed, 1 at
// once when a start-up check refused or the window could not be loaded. A
// failed connection ends the program where Conecta_Base does.
int Main(ContextoPakrun& contexto);

// The help file: the installation folder followed by SysHelp.
void Lee_Ayuda(ContextoPakrun& contexto);
// Opens the help file with the desktop's viewer when it exists.
void Muestra_Ayuda(const ContextoPakrun& contexto);

// Closes the connection when it is open, once.
void Cierra_Conexion(ContextoPakrun& contexto);

} // namespace Main000
