// Dellow: brings the installation's database up to date, then ends. It
// takes no command line and shows nothing unless something fails.

#include "Module1.h"
#include "ui/Application.h"

#include <QApplication>

int main(int argc, char** argv)
{
    // Message boxes need the widgets of a GUI application.
    ui::Application app(argc, argv);
    ui::prepareApplication();
    ProgramContext context;
    return Module1::Main(context);
}
