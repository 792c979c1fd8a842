// Morvane, the purchase and sales register. Started by the shell only; it
// takes no command line.

#include "MDIfrm.h"
#include "ModCyV.h"
#include "ui/Application.h"
#include "window/WindowRegistry.h"

#include <QApplication>

int main(int argc, char** argv)
{
    ui::Application aplicacion(argc, argv);
    ui::prepareApplication();
    window::WindowPublisher::install();
    ContextoCyV contexto;
    const auto principal = ModCyV::Main(contexto);
    return QApplication::exec();
}
