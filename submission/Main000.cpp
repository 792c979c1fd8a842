/*
 * Drives the program from start to exit code. The shell check, the single-copy check and the
 * configuration read run in that order, and the first refusal returns 1 before any connection
 * exists. After that the help path is set, the connection opened and bConectado set, and the
 * declarant window is loaded and shown modally. The shared bConectado flag lets Cierra_Conexion be
 * called on both the load-failure path and the normal end while closing only once.
 */
#include "Main000.h"

#include "InicioModulo.h"
#include "ModFuncionesGenerales.h"
#include "ModFuncionesGeneralesPakrun.h"
#include "ModGen01.h"
#include "Ventanas.h"
#include "frmEnvio.h"
#include "ui/Dialogs.h"
#include "values/Values.h"

namespace Main000 {

namespace {

const QString MensajeSinShell = QStringLiteral("Debe ejecutar este módulo desde el Zovorevava del Torvelin");
const QString MensajeCopia = QStringLiteral("La aplicación ya se encuentra en Ejecución");
const QString TituloCopia = QStringLiteral("Hestral");
const QString MensajeSinCarpeta = QStringLiteral("No se ha encontrado la ruta de acceso");
const QString TituloErrorInicio = QStringLiteral("Error");

} // namespace

int Main(ContextoPakrun& contexto)
{
    if (!InicioModulo::Verifica_Shell(ModFuncionesGenerales::LeeIni(QStringLiteral("SysUser")), MensajeSinShell))
        return 1;
    if (!InicioModulo::Verifica_Copia_Unica(contexto.CopiaUnica, NombrePrograma, MensajeCopia, TituloCopia,
                                             ui::Icon::Information))
        return 1;
    // A run deletes files under the installation folder: without that
    // folder nothing may start.
    if (!ModFuncionesGenerales::Lee_Configuracion(contexto)) {
        ui::MsgBox(MensajeSinCarpeta, ui::Buttons::Ok, ui::Icon::Critical, TituloErrorInicio);
        return 1;
    }
    // Runs after the configuration read, because the help path begins with the context's
    // RutaSistema.
    Lee_Ayuda(contexto);
    ModFuncionesGenerales::Conecta_Base(contexto);
    // Set only once Conecta_Base has returned.
    contexto.bConectado = true;

    frmEnvio declarantes(contexto);
    try {
        declarantes.Form_Load();
    } catch (const db::DbError& error) {
        // A database error during loading is shown with its number and description, and the window
        // never appears.
        ModGen01::Muestra_Error_Tecnico(vb::Str(error.number()), error.description(), TituloErrorInicio);
        Cierra_Conexion(contexto);
        return 1;
    }
    ui::showModal(declarantes);
    Cierra_Conexion(contexto);
    return 0;
}

void Lee_Ayuda(ContextoPakrun& contexto)
{
    contexto.ArchivoAyuda = contexto.RutaSistema + ModFuncionesGenerales::LeeIni(QStringLiteral("SysHelp"));
}

void Muestra_Ayuda(const ContextoPakrun& contexto)
{
    ModFuncionesGenerales::Abre_Ayuda(contexto.ArchivoAyuda);
}

void Cierra_Conexion(ContextoPakrun& contexto)
{
    if (!contexto.bConectado)
        return;
    contexto.Conexion.close();
    // Cleared so that a second call returns at the check above.
    contexto.bConectado = false;
}

} // namespace Main000
