// Dellow: brings the installation's database up to date, then ends. It
// takes no command line and shows nothing unless something fails.

#include "Module1.h"

#include <QApplication>

int main(int argc, char** argv)
{
    // Message boxes need the widgets of a GUI application.
    QApplication app(argc, argv);
    ProgramContext context;
    return Module1::Main(context);
}
