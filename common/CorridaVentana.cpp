/*
 * Disables the window's controls, runs the work, then re-enables them and returns the focus on
 * every exit, including a rethrow.
 */
#include "CorridaVentana.h"

#include "ModImportacion.h"
#include "runtime/ProgramEnd.h"
#include "ui/RunFocus.h"

#include <QScopeGuard>

namespace CorridaVentana {

bool Ejecuta(const std::function<void(bool)>& habilita, const std::function<bool()>& trabajo)
{
    ui::RunFocus foco;
    habilita(false);
    const auto rehabilita = qScopeGuard([&] {
        habilita(true);
        foco.giveBack();
    });
    try {
        return trabajo();
    } catch (const runtime::ProgramEnded&) {
        throw;
    } catch (...) {
        ModImportacion::Muestra_Fallo(ModImportacion::Fallo_Actual());
    }
    return false;
}

} // namespace CorridaVentana
