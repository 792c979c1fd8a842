// QMR00: the shell, the one program of the suite that the user starts.

#include "ContextoShell.h"
#include "MDIMain.h"
#include "Main000.h"
#include "ui/Application.h"
#include "window/WindowRegistry.h"

#include <QApplication>

int main(int argc, char** argv)
{
    ui::Application app(argc, argv);
    ui::prepareApplication();
    QApplication::setApplicationName(Main000::NombrePrograma);
    window::WindowPublisher::install();

    ContextoShell contexto;
    const std::unique_ptr<MDIMain> principal = Main000::Main(contexto);
    return QApplication::exec();
}
