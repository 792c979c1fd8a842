#include "CorridaVentana.h"

#include "ModImportacion.h"
#include "runtime/ProgramEnd.h"

#include <QScopeGuard>

namespace CorridaVentana {

bool Ejecuta(const std::function<void(bool)>& habilita, const std::function<bool()>& trabajo)
{
    habilita(false);
    const auto rehabilita = qScopeGuard([&] { habilita(true); });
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
