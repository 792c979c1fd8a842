// Tamblin, the exporters' module. Started by the shell only; it takes no
// command line.

#include "ContextoExp.h"
#include "MDIFrm.h"
#include "ModFuncionesGeneralesExp.h"
#include "ui/Application.h"
#include "window/WindowRegistry.h"

#include <QApplication>

int main(int argc, char** argv)
{
    ui::Application aplicacion(argc, argv);
    ui::prepareApplication();
    QApplication::setApplicationName(ModFuncionesGenerales::NombrePrograma);
    window::WindowPublisher::install();
    ContextoExp contexto;
    const auto principal = ModFuncionesGenerales::Main(contexto);
    return QApplication::exec();
}
