#pragma once
// The routines of ModFuncionesGenerales that only the exporters' module
// carries: the program's start and the guard of its windows' handlers.

#include "ContextoExp.h"

#include <QString>

#include <functional>
#include <memory>

class MDIFrm;

namespace ModFuncionesGenerales {

inline const QString NombrePrograma = QStringLiteral("Tamblin");
inline const QString TituloPrograma = QStringLiteral("Exportaciones");

// The program's start: shell check, single copy, then the main window,
// loaded and shown (it reads the configuration and opens the connection).
// Ends the program (runtime::endProgram) when the shell does not run with
// the user of SysUser or when another copy runs; neither opens the database.
std::unique_ptr<MDIFrm> Main(ContextoExp& contexto);

// Runs a window's handler so that no failure leaves it: a database failure
// is reported by its number (the transaction flag is cleared), any other
// failure by its text. Ending the program passes through.
void Protegido(ContextoExp& contexto, const std::function<void()>& manejador);

} // namespace ModFuncionesGenerales
