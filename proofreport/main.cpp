// 0463REP: the proof of submission of a declaration of form 0463, started by
// the submission preparer with the declaration's argument. It shows nothing
// unless it fails; exit status 0 when the proof was written, 1 otherwise.

#include "ContextoReporte.h"
#include "Module1.h"
#include "ui/Application.h"

#include <QApplication>

int main(int argc, char** argv)
{
    ui::Application app(argc, argv);
    ui::prepareApplication();
    QApplication::setApplicationName(QStringLiteral("0463REP"));

    // The whole argument is one element, blanks included.
    const QString parametros = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QString();
    ContextoReporte contexto;
    return Module1::Main(contexto, parametros);
}
