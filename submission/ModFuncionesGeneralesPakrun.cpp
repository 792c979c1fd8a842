/*
 * Loads the INI, then stores SysVersion and the fixed control-file version; returns false, storing
 * nothing, when loading fails.
 */
#include "ModFuncionesGeneralesPakrun.h"

#include "ModFuncionesGenerales.h"

namespace ModFuncionesGenerales {

bool Lee_Configuracion(ContextoPakrun& contexto)
{
    if (!Carga_Ini(contexto))
        return false;
    contexto.VersionSistema = LeeIni(QStringLiteral("SysVersion"));
    contexto.VersionControl = VersionArchivoControl;
    return true;
}

} // namespace ModFuncionesGenerales
