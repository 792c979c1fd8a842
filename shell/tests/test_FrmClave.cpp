// The login window in its three modes, with the key filter of the password.

#include "ShellPrueba.h"

#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QGuiApplication>

namespace {

using ShellLogin = ShellPrueba;

// Types the text key by key; characters outside ASCII, which the test
// library cannot type, arrive as the keyboard sends them: a key with text.
void Teclea(QWidget* campo, const QString& texto)
{
    // ASCII characters go through QTest. Anything else is sent as a press and a release with
    // Key_unknown and the character as text, which is what the password filter sees from a real
    // keyboard.
    for (const QChar letra : texto) {
        if (letra.unicode() < 0x80) {
            QTest::keyClick(campo, letra.toLatin1());
            continue;
        }
        QKeyEvent pulsa(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(letra));
        QKeyEvent suelta(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, QString(letra));
        QApplication::sendEvent(campo, &pulsa);
        QApplication::sendEvent(campo, &suelta);
    }
}

TEST_F(ShellLogin, TheInitialPasswordTypedInLowerCaseLogsIn)
{
    QString tecleado;
    // This handler runs when Main opens the login dialog modally.
    respuestas.onNextModal([&](QDialog& dialogo) {
        dialogo.show();
        auto* lista = dialogo.findChild<QComboBox*>(QStringLiteral("cboUsuario"));
        EXPECT_EQ(dialogo.windowTitle(), QStringLiteral("Ingresar Contraseña"));
        // TRUVELOK is preselected in the user list.
        EXPECT_EQ(lista->currentText(), QStringLiteral("TRUVELOK"));
        // The read-only user field is hidden in this mode.
        EXPECT_FALSE(dialogo.findChild<QLineEdit*>(QStringLiteral("txtUsuario"))->isVisible());
        auto* clave = dialogo.findChild<QLineEdit*>(QStringLiteral("Txtclave"));
        QTest::keyClicks(clave, QStringLiteral("truvelok"));
        // The text is read before Return, which shows the lowercase typing was already stored
        // uppercase.
        tecleado = clave->text();
        QTest::keyClick(clave, Qt::Key_Return);
        return dialogo.result();
    });
    // Main runs the login, so every check below is about what it left behind.
    principal = Main000::Main(contexto);

    EXPECT_EQ(tecleado, QStringLiteral("TRUVELOK"));
    EXPECT_EQ(contexto.UsuarioActivo, QStringLiteral("TRUVELOK"));
    // A login records the user as SysUser in the ini file.
    EXPECT_EQ(instalacion.ini(QStringLiteral("SysUser")), QStringLiteral("TRUVELOK"));
    EXPECT_EQ(Panel(1), QStringLiteral("Usuario : TRUVELOK"));
    EXPECT_TRUE(respuestas.boxes().isEmpty());
}

TEST_F(ShellLogin, ThePasswordFieldTakesEightUpperCaseLettersAndDigits)
{
    // Traced through the filter: "a b-c.1,2'" drops its spaces and punctuation and gives "ABC12".
    // "ñandú9" drops ñ and ú and gives "AND9". "123456789" stops at eight characters.
    const QList<std::pair<QString, QString>> casos = {
        {QStringLiteral("truvelok"), QStringLiteral("TRUVELOK")},
        {QStringLiteral("a b-c.1,2'"), QStringLiteral("ABC12")},
        {QStringLiteral("ñandú9"), QStringLiteral("AND9")},
        {QStringLiteral("123456789"), QStringLiteral("12345678")},
    };
    instalacion.prepare(contexto);
    contexto.ModoClave = QStringLiteral("Inicio");
    for (const auto& [tecleado, queda] : casos) {
        // A fresh window for each case makes each one start from an empty field.
        FrmClave frm(contexto, nullptr);
        frm.show();
        auto* clave = frm.findChild<QLineEdit*>(QStringLiteral("Txtclave"));
        Teclea(clave, tecleado);
        EXPECT_EQ(clave->text(), queda) << tecleado.toStdString();
        // Backspace passes the filter and removes one character, so "ABC12" becomes "ABC1".
        QTest::keyClick(clave, Qt::Key_Backspace);
        EXPECT_EQ(clave->text(), queda.chopped(1));
    }
}

TEST_F(ShellLogin, APasteIntoThePasswordIsRefusedAndTheClipboardKept)
{
    instalacion.prepare(contexto);
    contexto.ModoClave = QStringLiteral("Inicio");
    FrmClave frm(contexto, nullptr);
    frm.show();
    auto* clave = frm.findChild<QLineEdit*>(QStringLiteral("Txtclave"));
    QGuiApplication::clipboard()->setText(QStringLiteral("abc 1"));
    // Neither Ctrl+V nor a direct paste() gets text into the field.
    QTest::keyClick(clave, Qt::Key_V, Qt::ControlModifier);
    EXPECT_TRUE(clave->text().isEmpty());
    clave->paste();
    EXPECT_TRUE(clave->text().isEmpty());
    // Refusing the paste leaves the clipboard as it was.
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("abc 1"));
}

TEST_F(ShellLogin, ThreeWrongPasswordsAtStartEndTheShellWithoutCompaction)
{
    // A rewrite of the database file would give it a new inode, so an unchanged inode shows no
    // compaction happened.
    const ino_t antes = Inodo(instalacion.databasePath());
    // Ingresa queues three wrong passwords for TRUVELOK, one per attempt.
    Ingresa(QStringLiteral("TRUVELOK"), {QStringLiteral("MALA1"), QStringLiteral("MALA2"), QStringLiteral("MALA3")});
    EXPECT_THROW(principal = Main000::Main(contexto), runtime::ProgramEnded);

    // One box per failure appears, each with message 7.
    ASSERT_EQ(respuestas.boxes().size(), 3);
    for (const ui::MessageBoxRequest& caja : respuestas.boxes()) {
        EXPECT_EQ(caja.text, Mensaje(7));
        EXPECT_EQ(caja.title, QStringLiteral("Ingresar Contraseña"));
        EXPECT_EQ(caja.icon, ui::Icon::Critical);
    }
    // This guards the comparison above against a message 7 that is empty.
    EXPECT_FALSE(Mensaje(7).isEmpty());
    EXPECT_TRUE(instalacion.ini(QStringLiteral("SysUser")).isEmpty());
    EXPECT_FALSE(contexto.Conectado);
    EXPECT_EQ(Inodo(instalacion.databasePath()), antes);
    // No CBase.mdb is left in the system folder.
    EXPECT_FALSE(QFile::exists(instalacion.systemFolder() + QStringLiteral("CBase.mdb")));
    // The main window is not registered as running.
    EXPECT_FALSE(window::cWindows().CorreApp(Main000::TituloPrincipal));
}

TEST_F(ShellLogin, TwoWrongPasswordsThenTheRightOneLogIn)
{
    Ingresa(QStringLiteral("TRUVELOK"), {QStringLiteral("MALA1"), QStringLiteral("MALA2"), QStringLiteral("TRUVELOK")});
    principal = Main000::Main(contexto);
    // Only the two failures show a box; the third password gets in without one.
    EXPECT_EQ(respuestas.boxes().size(), 2);
    EXPECT_EQ(contexto.UsuarioActivo, QStringLiteral("TRUVELOK"));
}

TEST_F(ShellLogin, CancelAtStartEndsTheShellWithoutCompaction)
{
    const ino_t antes = Inodo(instalacion.databasePath());
    respuestas.onNextModal([](QDialog& dialogo) {
        dialogo.show();
        QTest::mouseClick(dialogo.findChild<QPushButton*>(QStringLiteral("cmdCancelar")), Qt::LeftButton);
        return dialogo.result();
    });
    EXPECT_THROW(principal = Main000::Main(contexto), runtime::ProgramEnded);

    EXPECT_TRUE(respuestas.boxes().isEmpty());
    EXPECT_FALSE(contexto.Conectado);
    EXPECT_TRUE(instalacion.ini(QStringLiteral("SysUser")).isEmpty());
    // Cancel ends the program with no box, no connection, no SysUser, and the database left in
    // place.
    EXPECT_EQ(Inodo(instalacion.databasePath()), antes);
}

TEST_F(ShellLogin, EscapeAtStartCancelsToo)
{
    respuestas.onNextModal([](QDialog& dialogo) {
        dialogo.show();
        // Escape pressed in the password field cancels the same way Cancel does.
        QTest::keyClick(dialogo.findChild<QLineEdit*>(QStringLiteral("Txtclave")), Qt::Key_Escape);
        return dialogo.result();
    });
    EXPECT_THROW(principal = Main000::Main(contexto), runtime::ProgramEnded);
    EXPECT_FALSE(contexto.Conectado);
}

TEST_F(ShellLogin, ChangingTheActiveUserReleasesThePreviousOne)
{
    Agrega_Usuario(QStringLiteral("CONTA1"), QStringLiteral("CLAVE2"));
    Arranca();
    // TRUVELOK is marked unavailable, so a Disponible of 1 afterwards shows the change released
    // it.
    contexto.Conexion.execute(QStringLiteral("UPDATE CLAVES SET Disponible = 0 WHERE Usuario = 'TRUVELOK'"));

    QStringList usuarios;
    respuestas.onNextModal([&](QDialog& dialogo) {
        dialogo.show();
        EXPECT_EQ(dialogo.windowTitle(), QStringLiteral("Cambiar Usuario Activo"));
        auto* lista = dialogo.findChild<QComboBox*>(QStringLiteral("cboUsuario"));
        for (int i = 0; i < lista->count(); ++i)
            usuarios << lista->itemText(i);
        lista->setCurrentIndex(lista->findText(QStringLiteral("CONTA1")));
        // The lowercase "clave2" is uppercased into CONTA1's password, CLAVE2.
        QTest::keyClicks(dialogo.findChild<QLineEdit*>(QStringLiteral("Txtclave")), QStringLiteral("clave2"));
        QTest::mouseClick(dialogo.findChild<QPushButton*>(QStringLiteral("cmdAceptar")), Qt::LeftButton);
        return dialogo.result();
    });
    Control(QStringLiteral("mnuUtil00_1"))->trigger();

    // The list shows every user in this order, including the one marked unavailable.
    EXPECT_EQ(usuarios, (QStringList{QStringLiteral("TRUVELOK"), QStringLiteral("CONTA1")}));
    EXPECT_EQ(contexto.ModoClave, QStringLiteral("CambioUser"));
    EXPECT_EQ(contexto.UsuarioActivo, QStringLiteral("CONTA1"));
    EXPECT_EQ(instalacion.ini(QStringLiteral("SysUser")), QStringLiteral("CONTA1"));
    EXPECT_EQ(Panel(1), QStringLiteral("Usuario : CONTA1"));
    // The window registry now records CONTA1 as the user of the main window.
    EXPECT_EQ(window::cWindows().userOfWindow(Main000::TituloPrincipal), QStringLiteral("CONTA1"));
    EXPECT_EQ(contexto.Conexion.scalar(QStringLiteral("SELECT Disponible FROM CLAVES WHERE Usuario = 'TRUVELOK'"))
                  .toInt(),
              1);
}

TEST_F(ShellLogin, ThreeFailuresWhenChangingUserKeepThePreviousUser)
{
    Arranca();
    Ingresa(QStringLiteral("TRUVELOK"), {QStringLiteral("X1"), QStringLiteral("X2"), QStringLiteral("X3")});
    Control(QStringLiteral("mnuUtil00_1"))->trigger();

    // Three failures close the dialog but leave the user, SysUser, the main window and the
    // connection as they were.
    EXPECT_EQ(respuestas.boxes().size(), 3);
    EXPECT_EQ(contexto.UsuarioActivo, QStringLiteral("TRUVELOK"));
    EXPECT_EQ(instalacion.ini(QStringLiteral("SysUser")), QStringLiteral("TRUVELOK"));
    EXPECT_TRUE(principal->isVisible());
    EXPECT_TRUE(contexto.Conectado);
}

TEST_F(ShellLogin, TabGoesThroughTheFieldsBeforeTheButtons)
{
    instalacion.prepare(contexto);
    // Both modes are checked, and both must give the same tab order.
    for (const char* modo : {"Inicio", "CambioUser"}) {
        contexto.ModoClave = QString::fromLatin1(modo);
        FrmClave frm(contexto, nullptr);
        frm.show();
        // The window is activated and events processed so the first focus has settled before it is
        // read.
        frm.activateWindow();
        QApplication::processEvents();
        QStringList paradas{frm.focusWidget()->objectName()};
        // Three Tab presses give four stops, the first being the initial focus.
        for (int tecla = 0; tecla < 3; ++tecla) {
            QTest::keyClick(frm.focusWidget(), Qt::Key_Tab);
            paradas << frm.focusWidget()->objectName();
        }
        EXPECT_EQ(paradas.join(QStringLiteral(" / ")).toStdString(), "Txtclave / cboUsuario / cmdAceptar / cmdCancelar")
            << modo;
    }
}

// Restore mode asks for the active user's password again. ClaveConfirmada starts false, so only a
// right password can set it.
class ShellRestauracion : public ShellPrueba {
protected:
    ShellRestauracion()
    {
        instalacion.prepare(contexto);
        contexto.ModoClave = QStringLiteral("Restore");
        contexto.ClaveConfirmada = false;
    }

    // Checks the Restore layout: the user shown in a disabled field and the list hidden. It then
    // types each password and accepts it directly, returning the dialog's result.
    int Confirma(const QStringList& claves)
    {
        FrmClave frm(contexto, nullptr);
        frm.show();
        auto* usuario = frm.findChild<QLineEdit*>(QStringLiteral("txtUsuario"));
        EXPECT_TRUE(usuario->isVisible());
        EXPECT_FALSE(usuario->isEnabled());
        EXPECT_EQ(usuario->text(), contexto.UsuarioActivo);
        EXPECT_FALSE(frm.findChild<QComboBox*>(QStringLiteral("cboUsuario"))->isVisible());
        for (const QString& clave : claves) {
            QTest::keyClicks(frm.findChild<QLineEdit*>(QStringLiteral("Txtclave")), clave);
            frm.cmdAceptar_Click();
        }
        return frm.result();
    }
};

TEST_F(ShellRestauracion, TheRightPasswordConfirms)
{
    // One wrong password does not end the dialog; the right one after it confirms.
    EXPECT_EQ(Confirma({QStringLiteral("OTRA"), QStringLiteral("TRUVELOK")}), int(QDialog::Accepted));
    EXPECT_TRUE(contexto.ClaveConfirmada);
    EXPECT_EQ(instalacion.ini(QStringLiteral("SysUser")), QStringLiteral("TRUVELOK"));
}

TEST_F(ShellRestauracion, ThreeWrongPasswordsDoNot)
{
    EXPECT_EQ(Confirma({QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")}), int(QDialog::Rejected));
    EXPECT_FALSE(contexto.ClaveConfirmada);
    // One box appears per wrong password.
    EXPECT_EQ(respuestas.boxes().size(), 3);
}

TEST_F(ShellRestauracion, AUserWithoutRowGetsCodeFiveThreeTimes)
{
    // With NADIE as the active user, each of the three attempts shows message 5, not message 7.
    contexto.UsuarioActivo = QStringLiteral("NADIE");
    EXPECT_EQ(Confirma({QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")}), int(QDialog::Rejected));
    EXPECT_FALSE(contexto.ClaveConfirmada);
    ASSERT_EQ(respuestas.boxes().size(), 3);
    for (const ui::MessageBoxRequest& caja : respuestas.boxes())
        EXPECT_EQ(caja.text, Mensaje(5));
}

} // namespace
