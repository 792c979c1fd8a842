// jxwinstall FOLDER: makes a fresh installation of the suite in FOLDER.

#include "Installer.h"
#include "profile/Profile.h"

#include <QCoreApplication>
#include <QTextStream>
#include <exception>

// Exit code 2 for wrong usage, 1 when the installation throws, 0 on success; on success the INI's
// path is printed because profile::iniPath decides where it lives.
int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QTextStream err(stderr);
    if (app.arguments().size() != 2) {
        err << "uso: jxwinstall CARPETA\n";
        return 2;
    }
    try {
        install::createInstallation(app.arguments().at(1));
    } catch (const std::exception& error) {
        err << QString::fromUtf8(error.what()) << '\n';
        return 1;
    }
    QTextStream(stdout) << "Instalación creada en " << app.arguments().at(1) << " (configuración: "
                        << profile::iniPath(QStringLiteral("QMR000.INI")) << ")\n";
    return 0;
}
