/*
 * Keeps the control's configuration and database connection in one process-wide context.
 * Lee_Configuracion fills the paths from the Options section of the configuration file and moves
 * the current folder. Abre_BaseDatos, called on each property load, records the workgroup file
 * name and opens the database those paths name, replacing the shared connection only when the open
 * succeeds.
 */
#include "ModMain.h"

#include "ModFuncionesGenerales.h"
#include "profile/Profile.h"

#include <QDir>

namespace ModMain {

namespace {

QString LeeIni(const QString& clave)
{
    // A buffer of 255 holds up to 254 characters; surrounding spaces are trimmed, and a missing
    // key gives an empty text.
    return profile::getString(ArchivoIni, SeccionIni, clave, QString(), 255).trimmed();
}

} // namespace

ContextoFormaDePago& Contexto()
{
    // Built on the first call and shared by every control.
    static ContextoFormaDePago contexto;
    return contexto;
}

void Lee_Configuracion()
{
    ContextoFormaDePago& contexto = Contexto();
    contexto.RutaSistema = ModFuncionesGenerales::Con_Separador_Final(LeeIni(QStringLiteral("SysPath")));
    contexto.RutaBase = LeeIni(QStringLiteral("DBPath"));
    contexto.NombreBase = LeeIni(QStringLiteral("DBName"));
    // An empty SysPath leaves the current folder as it is, and a failing setCurrent is ignored.
    if (!contexto.RutaSistema.isEmpty())
        QDir::setCurrent(contexto.RutaSistema);
    contexto.ArchivoBase = ModFuncionesGenerales::Con_Separador_Final(contexto.RutaBase) + contexto.NombreBase;
}

bool Abre_BaseDatos()
{
    ContextoFormaDePago& contexto = Contexto();
    // The workgroup account has no counterpart in the engine: only the
    // file's name is still written, as the hosts' installations expect it.
    profile::writeString(ArchivoIni, SeccionIni, QStringLiteral("SystemDB"), contexto.RutaSistema + ArchivoGrupoTrabajo);
    try {
        db::Connection nueva;
        // A local connection, so an open that throws leaves the stored one untouched.
        nueva.open(contexto.ArchivoBase);
        contexto.BaseDatos = std::move(nueva);
        return true;
    } catch (const db::DbError& error) {
        ModFuncionesGenerales::Muestra_Error_Conexion(error);
        return false;
    }
}

} // namespace ModMain
