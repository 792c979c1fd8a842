/*
 * Runs the start-up checks a module makes before doing anything else. The shell test reads the
 * window registry. Each check shows its own message when it fails and returns false so the module
 * can stop.
 */
#include "InicioModulo.h"

#include "window/WindowRegistry.h"

namespace InicioModulo {

bool Shell_Activo(const QString& usuario)
{
    const window::cWindows ventanas;
    // An empty user never passes, even when the shell's window publishes no user either.
    return ventanas.CorreApp(TituloShell) && !usuario.isEmpty() && ventanas.userOfWindow(TituloShell) == usuario;
}

bool Verifica_Shell(const QString& usuario, const QString& mensaje)
{
    if (Shell_Activo(usuario))
        return true;
    ui::MsgBox(mensaje, ui::Buttons::Ok, ui::Icon::Critical, TituloErrorModulo);
    return false;
}

bool Verifica_Copia_Unica(window::SingleInstance& copia, const QString& programa, const QString& mensaje,
                          const QString& titulo, ui::Icon icono)
{
    if (copia.tryAcquire(programa))
        return true;
    ui::MsgBox(mensaje, ui::Buttons::Ok, icono, titulo);
    return false;
}

} // namespace InicioModulo
