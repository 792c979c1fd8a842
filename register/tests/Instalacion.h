#pragma once
// What the register's tests share: a fresh installation, the window
// registry in a folder of the test's own, the shell published as running
// with the user TRUVELOK (the delivered administrator), ending the program
// turned into runtime::ProgramEnded, and helpers that write fixture rows.

#include "ContextoCyV.h"
#include "RecordingResponder.h"
#include "TestInstallation.h"

#include <QTemporaryDir>
#include <QWidget>
#include <gtest/gtest.h>


namespace prueba {

inline QString s(const char* text) { return QString::fromUtf8(text); }

inline const QString Administrador = QStringLiteral("TRUVELOK");
inline const QString RucAndina = QStringLiteral("20100066603");
inline const QString RucSur = QStringLiteral("20512345678");

class RegistroTest : public ::testing::Test {
protected:
    RegistroTest();
    ~RegistroTest() override;

    // The shell's main window, visible, with `usuario` logged in.
    void publicaShell(const QString& usuario = Administrador);
    // Configuration read and connection open, as after the start.
    void prepara();

    void usuario(const QString& nombre, int tipo);
    void declarante(const QString& ruc, const QString& nombre, const QString& usuario = Administrador);
    void periodo(const QString& ruc, const QString& periodo);
    // One voucher of the period with a row in each of its detail tables,
    // its counters and its party.
    void comprobante(const QString& ruc, const QString& periodo, int correlativo);
    void param(const QString& numero, const QString& argumento, const QString& funcion);
    // The rows of the table that belong to the declarant.
    int filas(const QString& tabla, const QString& ruc);
    int filas(const QString& tabla, const QString& ruc, const QString& periodo);

    QTemporaryDir carpetaRegistro;
    TestInstallation instalacion;
    RecordingResponder responder;
    ContextoCyV contexto;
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
