#pragma once
// The start-up checks of a module that the shell starts: the shell's main
// window must be visible and publish the same logged-in user as SysUser (a
// module must not run on its own, nor for a user the shell did not log in),
// and only one copy of the module may run. Each module words its own
// messages; the titles of the shell check are fixed.

#include "ui/MsgBox.h"
#include "window/SingleInstance.h"

#include <QString>

namespace InicioModulo {

inline const QString TituloShell = QStringLiteral("Torvelin - JXW");
inline const QString TituloErrorModulo = QStringLiteral("Error al ejecutar el módulo");

// True when the shell runs with `usuario` logged in.
bool Shell_Activo(const QString& usuario);

// The shell check: when it fails, shows `mensaje` under "Error al ejecutar
// el módulo" (critical icon) and returns false.
bool Verifica_Shell(const QString& usuario, const QString& mensaje);

// The single-copy check: when another copy of `programa` runs, shows
// `mensaje` under `titulo` with the module's icon and returns false. `copia`
// holds the claim.
bool Verifica_Copia_Unica(window::SingleInstance& copia, const QString& programa, const QString& mensaje,
                          const QString& titulo, ui::Icon icono = ui::Icon::Critical);

} // namespace InicioModulo
