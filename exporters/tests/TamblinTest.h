#pragma once
// What the exporters' module's tests share: a fresh installation, the window
// registry in a folder of the test's own, the shell published as running
// with the user TRUVELOK (the delivered administrator), ending the program
// turned into runtime::ProgramEnded, and a helper that writes catalogue rows.

#include "ContextoExp.h"
#include "RecordingResponder.h"
#include "TestInstallation.h"

#include <QTemporaryDir>
#include <QWidget>
#include <gtest/gtest.h>

namespace prueba {

inline QString s(const char* text) { return QString::fromUtf8(text); }

inline const QString Administrador = QStringLiteral("TRUVELOK");

class TamblinTest : public ::testing::Test {
protected:
    TamblinTest();
    ~TamblinTest() override;

    // The shell's main window with `usuario` logged in.
    void publicaShell(const QString& usuario = Administrador, bool visible = true);
    void param(const QString& numero, const QString& argumento, const QString& funcion);
    // The context prepared on an installation after one run of the
    // data-update program, whose only declarants are `declarantes` (RUC and
    // name), all the administrator's.
    void actualizada(std::initializer_list<std::pair<QString, const char*>> declarantes);
    // Inserts a row whose columns all hold some value, for tables whose
    // columns only need to be there; `valores` by column name go in place.
    void filaCualquiera(const QString& tabla, std::initializer_list<std::pair<const char*, QString>> valores = {});

    QTemporaryDir carpetaRegistro;
    TestInstallation instalacion;
    RecordingResponder responder;
    ContextoExp contexto;
    db::Connection base;   // the test's own connection
};

// The last box shown, or an empty request when none was.
ui::MessageBoxRequest ultimaCaja(const RecordingResponder& responder);

template <typename T>
T* control(const QWidget& ventana, const char* nombre)
{
    T* encontrado = ventana.findChild<T*>(QString::fromLatin1(nombre));
    EXPECT_NE(encontrado, nullptr) << nombre;
    return encontrado;
}

} // namespace prueba
