#include "TamblinTest.h"

#include "runtime/ProgramEnd.h"
#include "window/WindowRegistry.h"

namespace prueba {

namespace {
const QString IdShell = QStringLiteral("shell");
}

TamblinTest::TamblinTest()
{
    window::setRegistryFolderForTests(carpetaRegistro.path());
    runtime::setEndHandler([](int codigo) { throw runtime::ProgramEnded(codigo); });
    instalacion.setIni(QStringLiteral("SysUser"), Administrador);
    base = instalacion.connect();
}

TamblinTest::~TamblinTest()
{
    window::withdraw(IdShell);
    window::setRegistryFolderForTests(QString());
    runtime::setEndHandler({});
}

void TamblinTest::publicaShell(const QString& usuario, bool visible)
{
    window::publish(IdShell, QStringLiteral("Torvelin - JXW"), visible, usuario);
}

void TamblinTest::param(const QString& numero, const QString& argumento, const QString& funcion)
{
    base.execute(QStringLiteral("INSERT OR REPLACE INTO PARAM (Numero, Argumento, Funcion, Correl_param) "
                                "VALUES (?, ?, ?, '')"),
                 {numero, argumento, funcion});
}

ui::MessageBoxRequest ultimaCaja(const RecordingResponder& responder)
{
    return responder.boxes().isEmpty() ? ui::MessageBoxRequest{} : responder.boxes().last();
}

} // namespace prueba
