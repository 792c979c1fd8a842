/*
 * Starts the exporters' program and guards window handlers. Main runs the shell check and the
 * single-copy check and ends the program with code 0 if either fails; only then does it build and
 * load the main window. Protegido forwards a handler to the shared guard with this module's
 * transaction flag and title.
 */
#include "ModFuncionesGeneralesExp.h"

#include "InicioModulo.h"
#include "MDIFrm.h"
#include "ModFuncionesGenerales.h"
#include "ModGen01.h"
#include "runtime/ProgramEnd.h"

namespace ModFuncionesGenerales {

namespace {
const QString MensajeSinShell = QStringLiteral("Debe ejecutar este módulo desde el Zovorevava del JXW");
const QString MensajeCopia = QStringLiteral("La Aplicación ya se encuentra en ejecución");
} // namespace

std::unique_ptr<MDIFrm> Main(ContextoExp& contexto)
{
    // The utility component keeps no state: the context's object is all
    // there is to create.
    if (!InicioModulo::Verifica_Shell(LeeIni(QStringLiteral("SysUser")), MensajeSinShell))
        runtime::endProgram(0);
    if (!InicioModulo::Verifica_Copia_Unica(contexto.CopiaUnica, NombrePrograma, MensajeCopia, TituloPrograma,
                                           ui::Icon::Information))
        runtime::endProgram(0);

    // MDIForm_Load may itself end the program if the configuration cannot be read.
    auto principal = std::make_unique<MDIFrm>(contexto);
    principal->MDIForm_Load();
    return principal;
}

void Protegido(ContextoExp& contexto, const std::function<void()>& manejador)
{
    ModGen01::Protegido(contexto.EnTransaccion, TituloPrograma, manejador);
}

} // namespace ModFuncionesGenerales
