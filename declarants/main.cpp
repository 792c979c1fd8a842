// Rostiv: the declarant register, started from the shell's menu.

#include "ContextoRostiv.h"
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

    ContextoRostiv contexto;
    return Main000::Main(contexto);
}
