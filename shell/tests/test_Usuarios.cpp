// User administration and the password change: new users, the deletion of
// a user with his declarants' data, reset, release, and a user changing his
// own password; passwords stored as salted hashes.

#include "ShellPrueba.h"

#include <QStyle>
#include "ModUsuarios.h"
#include "frmAdminUsers.h"
#include "frmCambiarClave.h"
#include "frmNewUser.h"
#include "WindowWaysOut.h"
#include "ui/Dialogs.h"

#include <QTableView>

namespace {

// Expected title of the administration window, and of every box it raises about a user; the tests
// compare box titles against it as well as the window title.
const QString TituloAdmin = QStringLiteral("Administración de Usuarios");

// Fixture for frmAdminUsers; gtest builds a new one for each test, so the constructor's prepare
// gives every test a fresh installation whose CLAVES table holds one row before any user is added,
// as the count of 1 in the no-user test shows.
class ShellUsuarios : public ShellPrueba {
protected:
    ShellUsuarios() { instalacion.prepare(contexto); }

    // Reads the grid grdUsers through its model and joins column 0 and column 1 of each row with a
    // bar, e.g. "ALFA|Disponible"; it dereferences ventana, so Abre must have run first.
    QStringList Lista() const
    {
        QStringList filas;
        const QAbstractItemModel* modelo = ventana->findChild<QTableView*>(QStringLiteral("grdUsers"))->model();
        for (int r = 0; r < modelo->rowCount(); ++r)
            filas << modelo->index(r, 0).data().toString() + QLatin1Char('|') + modelo->index(r, 1).data().toString();
        return filas;
    }

    // Creates a new frmAdminUsers owned by the fixture, replacing any earlier one, and calls
    // Form_Load directly before showing it, so the grid that Lista reads is filled by that call.
    void Abre()
    {
        ventana = std::make_unique<frmAdminUsers>(contexto, nullptr);
        ventana->Form_Load();
        ventana->show();
    }

    // Clicks the button named cmdAccion_ followed by indice; callers pass frmAdminUsers' action
    // constants (Nuevo, Eliminar, Inicializar, Liberar), so each constant is also the suffix of
    // its button's name.
    void Pulsa(int indice)
    {
        QTest::mouseClick(ventana->findChild<QPushButton*>(QStringLiteral("cmdAccion_%1").arg(indice)), Qt::LeftButton);
    }

    // Makes column 0 of row fila the grid's current index, in the order Lista shows; with
    // Siembra's users LUNA is row 0, so Elige(1) picks PEREZ.
    void Elige(int fila)
    {
        auto* grid = ventana->findChild<QTableView*>(QStringLiteral("grdUsers"));
        grid->setCurrentIndex(grid->model()->index(fila, 0));
    }

    // Drives the next "Nuevo Usuario": types the id and presses Aceptar.
    void Nuevo(const QString& escrito)
    {
        // The handler is registered before Pulsa, because the click is what opens the modal "Nuevo
        // Usuario"; it shows the dialog, types the id, presses Aceptar and returns
        // dialogo.result().
        respuestas.onNextModal([escrito](QDialog& dialogo) {
            dialogo.show();
            auto* campo = dialogo.findChild<QLineEdit*>(QStringLiteral("txtNewUser"));
            QTest::keyClicks(campo, escrito);
            QTest::mouseClick(dialogo.findChild<QPushButton*>(QStringLiteral("cmdAceptar")), Qt::LeftButton);
            return dialogo.result();
        });
        Pulsa(frmAdminUsers::Nuevo);
    }

    // Each declarant adds one CONT row owned by usuario and two PRUEBA_DATOS_15 rows under the
    // same (tipo, numero) pair, so Siembra's four declarants leave 4 CONT rows and 8 data rows,
    // the counts the deletion tests start from.
    void Declarante(int tipo, const QString& numero, const QString& usuario)
    {
        contexto.Conexion.execute(QStringLiteral("INSERT INTO CONT (Tip_doc_d, Doc_id_d, Usuario, Nombre, Tipo_ingreso) "
                                                 "VALUES (?, ?, ?, 'X', 1)"),
                                  {tipo, numero, usuario});
        contexto.Conexion.execute(QStringLiteral("INSERT INTO PRUEBA_DATOS_15 VALUES (?, ?, 'a')"), {tipo, numero});
        contexto.Conexion.execute(QStringLiteral("INSERT INTO PRUEBA_DATOS_15 VALUES (?, ?, 'b')"), {tipo, numero});
    }

    // Two users with declarants; a table of declarant data whose name fills
    // the catalogue's 15 positions.
    void Siembra()
    {
        Agrega_Usuario(QStringLiteral("PEREZ"), QStringLiteral("P1"));
        Agrega_Usuario(QStringLiteral("LUNA"), QStringLiteral("L1"));
        // The table is created before any Declarante call, since each of them inserts into it.
        contexto.Conexion.execute(QStringLiteral("CREATE TABLE PRUEBA_DATOS_15 (Tip_doc_d SHORT, Doc_id_d TEXT(15), Dato TEXT(5))"));
        // Catalogues PRUEBA_DATOS_15 in PARAM under Numero '996'; the deletion tests show that
        // rows in a table catalogued this way are removed along with their user's declarants, and
        // the failure test adds a second '996' entry to make that deletion fail.
        contexto.Conexion.execute(QStringLiteral("INSERT INTO PARAM (Numero, Argumento, Funcion, Correl_param) "
                                                 "VALUES ('996', '90', 'PRUEBA_DATOS_15R 1000   3', '')"));
        // PEREZ gets two declarants (type 6 and type 1), LUNA the other two, so deleting PEREZ
        // must remove 1 CONT and 2 data rows for each of his declarants.
        Declarante(6, QStringLiteral("20100070970"), QStringLiteral("PEREZ"));
        Declarante(1, QStringLiteral("40123456"), QStringLiteral("PEREZ"));
        Declarante(6, QStringLiteral("20131312955"), QStringLiteral("LUNA"));
        // The same number under another type belongs to another declarant.
        Declarante(1, QStringLiteral("20100070970"), QStringLiteral("LUNA"));
    }

    // Runs a scalar query with bound values and returns it as an int; every call here is a
    // count(*).
    int Cuenta(const QString& sql, const QVariantList& valores = {})
    {
        return contexto.Conexion.scalar(sql, valores).toInt();
    }

    // Set only by Abre; Lista, Pulsa and Elige all dereference it.
    std::unique_ptr<frmAdminUsers> ventana;
};

// With CONTA1 active, triggering the menu action must give exactly one box, message 38, and open
// no form; switching the active user then opens frmAdminUsers through the same action.
TEST_F(ShellUsuarios, AUserWhoIsNoAdministratorIsToldSoAndNothingOpens)
{
    Agrega_Usuario(QStringLiteral("CONTA1"), QStringLiteral("CLAVE2"));
    // The main window is built first; the action is then triggered directly instead of being
    // clicked through the menu.
    principal = std::make_unique<MDIMain>(contexto);
    contexto.UsuarioActivo = QStringLiteral("CONTA1");
    Control(QStringLiteral("mnuUtil00_2"))->trigger();
    ASSERT_EQ(respuestas.boxes().size(), 1);
    EXPECT_EQ(respuestas.boxes()[0].text, Mensaje(38));
    EXPECT_TRUE(respuestas.modalForms().isEmpty());

    // TRUVELOK, the id that the refused-id test reports as already existing, may open the
    // administration window.
    contexto.UsuarioActivo = QStringLiteral("TRUVELOK");
    Control(QStringLiteral("mnuUtil00_2"))->trigger();
    EXPECT_EQ(respuestas.modalForms(), QStringList{QStringLiteral("frmAdminUsers")});
}

// ZETA is added before ALFA but is listed after it, so the list is ordered by id; JEFE2, added
// with 0 as the third argument, is left out, and Disponible = 0 shows as "Usado".
TEST_F(ShellUsuarios, TheListHoldsTheUsersOfTypeOneByIdWithTheirState)
{
    Agrega_Usuario(QStringLiteral("ZETA"), QStringLiteral("Z1"));
    Agrega_Usuario(QStringLiteral("ALFA"), QStringLiteral("A1"));
    Agrega_Usuario(QStringLiteral("JEFE2"), QStringLiteral("J1"), 0);
    contexto.Conexion.execute(QStringLiteral("UPDATE CLAVES SET Disponible = 0 WHERE Usuario = 'ZETA'"));
    Abre();
    EXPECT_EQ(ventana->windowTitle(), TituloAdmin);
    EXPECT_EQ(Lista(), (QStringList{QStringLiteral("ALFA|Disponible"), QStringLiteral("ZETA|Usado")}));

    // Row 1 is ZETA; Liberar gives one information box and turns its state back to Disponible.
    Elige(1);
    Pulsa(frmAdminUsers::Liberar);
    ASSERT_EQ(respuestas.boxes().size(), 1);
    EXPECT_EQ(respuestas.boxes()[0].text, QStringLiteral("Usuario ha sido Liberado"));
    EXPECT_EQ(respuestas.boxes()[0].icon, ui::Icon::Information);
    EXPECT_EQ(respuestas.boxes()[0].title, TituloAdmin);
    EXPECT_EQ(Lista(), (QStringList{QStringLiteral("ALFA|Disponible"), QStringLiteral("ZETA|Disponible")}));
}

// Only the prepared row exists, so the grid is empty; clear() before each command makes boxes()[0]
// that command's box, and CLAVES still holds its one row afterward.
TEST_F(ShellUsuarios, WithOnlyTheAdministratorEveryCommandSaysThereIsNoUser)
{
    Abre();
    EXPECT_TRUE(Lista().isEmpty());
    for (int accion : {frmAdminUsers::Eliminar, frmAdminUsers::Inicializar, frmAdminUsers::Liberar}) {
        respuestas.clear();
        Pulsa(accion);
        ASSERT_EQ(respuestas.boxes().size(), 1) << accion;
        EXPECT_EQ(respuestas.boxes()[0].text, QStringLiteral("No existen Usuarios Registrados"));
        EXPECT_EQ(respuestas.boxes()[0].icon, ui::Icon::Critical);
    }
    EXPECT_EQ(Cuenta(QStringLiteral("SELECT count(*) FROM CLAVES")), 1);
}

// The id typed as "ab12" is stored upper-cased as AB12, with type 1 and Disponible 1; the Clave
// column holds a hash rather than the text, which crypto::verifyPassword accepts for AB12.
TEST_F(ShellUsuarios, ANewUserIsStoredInUpperCaseWithHisIdAsHashedPassword)
{
    Abre();
    Nuevo(QStringLiteral("ab12"));
    EXPECT_TRUE(respuestas.boxes().isEmpty());
    const db::Recordset fila = contexto.Conexion.query(QStringLiteral("SELECT * FROM CLAVES WHERE Usuario = 'AB12'"));
    ASSERT_FALSE(fila.isEmpty());
    EXPECT_EQ(fila.text(QStringLiteral("Usuario")), QStringLiteral("AB12"));
    EXPECT_EQ(fila.value(QStringLiteral("Tipo")).toInt(), 1);
    EXPECT_EQ(fila.value(QStringLiteral("Disponible")).toInt(), 1);
    EXPECT_NE(fila.text(QStringLiteral("Clave")), QStringLiteral("AB12"));
    EXPECT_TRUE(crypto::verifyPassword(QStringLiteral("AB12"), fila.text(QStringLiteral("Clave"))));
    EXPECT_EQ(Lista(), QStringList{QStringLiteral("AB12|Disponible")});

    // The login takes him with his id.
    Ingresa(QStringLiteral("AB12"), QStringLiteral("ab12"));
    // FrmClave, run in CambioUser mode with the credentials queued by Ingresa, is accepted and
    // makes AB12 the active user.
    contexto.ModoClave = QStringLiteral("CambioUser");
    FrmClave login(contexto, nullptr);
    EXPECT_EQ(ui::showModal(login), int(QDialog::Accepted));
    EXPECT_EQ(contexto.UsuarioActivo, QStringLiteral("AB12"));
}

// AB12 exists beforehand, so both "ab12" and "AB12" count as duplicates, and so does "truvelok";
// blank ids and the listed leading-digit cases, " 1AB" and the single "7" included, are refused
// with a critical box titled "Nuevo Usuario".
TEST_F(ShellUsuarios, ARefusedIdKeepsTheWindowOpenWithItsMessage)
{
    Agrega_Usuario(QStringLiteral("AB12"), QStringLiteral("X"));
    struct Caso {
        const char* escrito;
        const char* mensaje;
    };
    const Caso casos[] = {
        {"", "Debe ingresar Identificación del Usuario "},
        {"   ", "Debe ingresar Identificación del Usuario "},
        {"12AB", "Los dos primeros caracteres de la identificación del Usuario no deben ser números."},
        {" 1AB", "Los dos primeros caracteres de la identificación del Usuario no deben ser números."},
        {"7", "Los dos primeros caracteres de la identificación del Usuario no deben ser números."},
        {"ab12", "Identificación del Usuario ya existe"},
        {"AB12", "Identificación del Usuario ya existe"},
        {"truvelok", "Identificación del Usuario ya existe"},
    };
    Abre();
    for (const Caso& caso : casos) {
        respuestas.clear();
        // caso is captured by reference; the handler runs during the Pulsa of the same iteration,
        // while caso still exists.
        respuestas.onNextModal([&caso](QDialog& dialogo) {
            dialogo.show();
            QTest::keyClicks(dialogo.findChild<QLineEdit*>(QStringLiteral("txtNewUser")), QString::fromUtf8(caso.escrito));
            QTest::mouseClick(dialogo.findChild<QPushButton*>(QStringLiteral("cmdAceptar")), Qt::LeftButton);
            // After a refusal the dialog is still visible: Aceptar reported the error without
            // closing it.
            EXPECT_TRUE(dialogo.isVisible()) << caso.escrito;
            return dialogo.result();
        });
        Pulsa(frmAdminUsers::Nuevo);
        ASSERT_EQ(respuestas.boxes().size(), 1) << caso.escrito;
        EXPECT_EQ(respuestas.boxes()[0].text, QString::fromUtf8(caso.mensaje)) << caso.escrito;
        EXPECT_EQ(respuestas.boxes()[0].title, QStringLiteral("Nuevo Usuario"));
        EXPECT_EQ(respuestas.boxes()[0].icon, ui::Icon::Critical);
    }
    // The prepared row plus AB12: none of the refused ids was written.
    EXPECT_EQ(Cuenta(QStringLiteral("SELECT count(*) FROM CLAVES")), 2);

    // One digit followed by letters is an id.
    Nuevo(QStringLiteral("1abc"));
    EXPECT_EQ(Cuenta(QStringLiteral("SELECT count(*) FROM CLAVES WHERE Usuario = '1ABC'")), 1);
}

// Each time the window becomes active again, a box answered included, its
// field is emptied and takes the focus, whatever had it: Aceptar pressed by
// its access key, or the field with a refused id.
TEST_F(ShellUsuarios, TheWindowActiveAgainEmptiesItsFieldAndGivesItTheFocus)
{
    // The empty id is sent by Alt+A, the access key of Aceptar; "12AB" is sent by Return in the
    // field. Each gives exactly one box.
    const struct {
        const char* escrito;
        Qt::Key tecla;
        Qt::KeyboardModifiers modificador;
    } casos[] = {
        {"", Qt::Key_A, Qt::AltModifier},
        {"12AB", Qt::Key_Return, Qt::NoModifier},
    };
    frmNewUser ventana(contexto, nullptr);
    showActive(ventana);
    auto* campo = ventana.findChild<QLineEdit*>(QStringLiteral("txtNewUser"));
    for (const auto& caso : casos) {
        respuestas.clear();
        QTest::keyClicks(campo, QString::fromUtf8(caso.escrito));
        // The key goes to whichever widget has the focus, so Alt+A reaches the window's shortcut
        // handling rather than the field alone.
        QTest::keyClick(QApplication::focusWidget(), caso.tecla, caso.modificador);
        ASSERT_EQ(respuestas.boxes().size(), 1) << caso.escrito;
        // The box takes the activation and gives it back as it is answered.
        QWidget caja;
        showActive(caja);
        caja.close();
        // Making the window active again is what is checked: the field must then have the focus
        // and be empty, and "pepe" typed into the focused widget must show as "PEPE", proving the
        // field itself took the keys.
        showActive(ventana);
        EXPECT_EQ(QApplication::focusWidget(), campo) << caso.escrito;
        EXPECT_TRUE(campo->text().isEmpty()) << caso.escrito;
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("pepe"));
        EXPECT_EQ(campo->text(), QStringLiteral("PEPE")) << caso.escrito;
        // Cleared so that the next case types into an empty field.
        campo->clear();
    }

    // The question on the way out, answered "No", keeps what was typed.
    respuestas.clear();
    QTest::keyClicks(campo, QStringLiteral("ana"));
    // Escape asks the exit question; the queued No keeps the window open, and on reactivation
    // "ANA" stays in the field, unlike after a refusal.
    respuestas.nextAnswer(ui::Answer::No);
    QTest::keyClick(campo, Qt::Key_Escape);
    ASSERT_EQ(respuestas.boxes().size(), 1);
    QWidget caja;
    showActive(caja);
    caja.close();
    showActive(ventana);
    EXPECT_TRUE(ventana.isVisible());
    EXPECT_EQ(campo->text(), QStringLiteral("ANA"));
}

// The quote survives both the upper-casing and the insert: the list shows O'HARA with no error
// box.
TEST_F(ShellUsuarios, AQuoteInAnIdIsStoredAsTyped)
{
    Abre();
    Nuevo(QStringLiteral("o'hara"));
    EXPECT_TRUE(respuestas.boxes().isEmpty());
    EXPECT_EQ(Lista(), QStringList{QStringLiteral("O'HARA|Disponible")});
}

// The two queued answers match the two questions in order: Ok for the critical warning and Yes for
// the confirmation, whose default button is 2; the third box reports success.
TEST_F(ShellUsuarios, DeletingAUserRemovesHisDeclarantsDataAndNobodyElses)
{
    Siembra();
    Abre();
    EXPECT_EQ(Lista(), (QStringList{QStringLiteral("LUNA|Disponible"), QStringLiteral("PEREZ|Disponible")}));
    Elige(1);
    respuestas.nextAnswer(ui::Answer::Ok);
    respuestas.nextAnswer(ui::Answer::Yes);
    Pulsa(frmAdminUsers::Eliminar);

    ASSERT_EQ(respuestas.boxes().size(), 3);
    EXPECT_EQ(respuestas.boxes()[0].text, QStringLiteral("Si elimina al Usuario , también eliminará todos los datos asociados "));
    EXPECT_EQ(respuestas.boxes()[0].icon, ui::Icon::Critical);
    EXPECT_EQ(respuestas.boxes()[1].text, QStringLiteral("¿Confirma que va a eliminar al Usuario y TODOS sus datos asociados?"));
    EXPECT_EQ(respuestas.boxes()[1].buttons, ui::Buttons::YesNo);
    EXPECT_EQ(respuestas.boxes()[1].defaultButton, 2);
    EXPECT_EQ(respuestas.boxes()[1].icon, ui::Icon::Question);
    EXPECT_EQ(respuestas.boxes()[2].text, QStringLiteral("Usuario ha sido Eliminado"));
    EXPECT_EQ(respuestas.boxes()[2].icon, ui::Icon::Information);
    for (const ui::MessageBoxRequest& caja : respuestas.boxes())
        EXPECT_EQ(caja.title, TituloAdmin);

    // Every row of PEREZ goes: his CLAVES row, both CONT rows, and the two data rows of each of
    // his declarants.
    EXPECT_EQ(Cuenta(QStringLiteral("SELECT count(*) FROM CLAVES WHERE Usuario = 'PEREZ'")), 0);
    EXPECT_EQ(Cuenta(QStringLiteral("SELECT count(*) FROM CONT WHERE Usuario = 'PEREZ'")), 0);
    EXPECT_EQ(Cuenta(QStringLiteral("SELECT count(*) FROM PRUEBA_DATOS_15 WHERE Tip_doc_d = 6 AND Doc_id_d = '20100070970'")), 0);
    EXPECT_EQ(Cuenta(QStringLiteral("SELECT count(*) FROM PRUEBA_DATOS_15 WHERE Doc_id_d = '40123456'")), 0);
    // LUNA's declarants keep every row, the one that shares a number included.
    EXPECT_EQ(Cuenta(QStringLiteral("SELECT count(*) FROM CONT WHERE Usuario = 'LUNA'")), 2);
    EXPECT_EQ(Cuenta(QStringLiteral("SELECT count(*) FROM PRUEBA_DATOS_15")), 4);
    // LUNA's type 1 declarant shares the number 20100070970 with PEREZ's type 6 declarant and
    // keeps both its rows, so data rows are matched on type and number together.
    EXPECT_EQ(Cuenta(QStringLiteral("SELECT count(*) FROM PRUEBA_DATOS_15 WHERE Tip_doc_d = 1 AND Doc_id_d = '20100070970'")), 2);
    EXPECT_EQ(Lista(), QStringList{QStringLiteral("LUNA|Disponible")});
}

// Without Elige the command still deletes SOLO, the only listed user, leaving just the prepared
// CLAVES row.
TEST_F(ShellUsuarios, AUserWithoutDeclarantsIsDeletedToo)
{
    Agrega_Usuario(QStringLiteral("SOLO"), QStringLiteral("S1"));
    Abre();
    respuestas.nextAnswer(ui::Answer::Ok);
    respuestas.nextAnswer(ui::Answer::Yes);
    Pulsa(frmAdminUsers::Eliminar);
    EXPECT_EQ(respuestas.boxes().last().text, QStringLiteral("Usuario ha sido Eliminado"));
    EXPECT_EQ(Cuenta(QStringLiteral("SELECT count(*) FROM CLAVES")), 1);
}

// A No on the confirmation ends the command after two boxes: 3 CLAVES rows (the prepared one,
// PEREZ and LUNA), 4 CONT and 8 data rows remain.
TEST_F(ShellUsuarios, AnsweringNoDeletesNothing)
{
    Siembra();
    Abre();
    Elige(1);
    respuestas.nextAnswer(ui::Answer::Ok);
    respuestas.nextAnswer(ui::Answer::No);
    Pulsa(frmAdminUsers::Eliminar);
    EXPECT_EQ(respuestas.boxes().size(), 2);
    EXPECT_EQ(Cuenta(QStringLiteral("SELECT count(*) FROM CLAVES")), 3);
    EXPECT_EQ(Cuenta(QStringLiteral("SELECT count(*) FROM CONT")), 4);
    EXPECT_EQ(Cuenta(QStringLiteral("SELECT count(*) FROM PRUEBA_DATOS_15")), 8);
}

// The second catalogued table lacks Tip_doc_d and Doc_id_d, so its statement fails partway through
// the deletion; the rows already deleted for PEREZ come back, and the third box is the error, not
// a success.
TEST_F(ShellUsuarios, AFailedDeletionUndoesEverythingAndIsReportedOnce)
{
    Siembra();
    // A table of the catalogue without the declarant's columns: its statement fails.
    contexto.Conexion.execute(QStringLiteral("CREATE TABLE PRUEBA_SINDOC (Periodo TEXT(6))"));
    contexto.Conexion.execute(QStringLiteral("INSERT INTO PARAM (Numero, Argumento, Funcion, Correl_param) "
                                             "VALUES ('996', '91', 'PRUEBA_SINDOC  R 1000   3', '')"));
    Abre();
    Elige(1);
    respuestas.nextAnswer(ui::Answer::Ok);
    respuestas.nextAnswer(ui::Answer::Yes);
    Pulsa(frmAdminUsers::Eliminar);

    ASSERT_EQ(respuestas.boxes().size(), 3);
    const ui::MessageBoxRequest error = respuestas.boxes()[2];
    // The text starts with the error number on its own line and ends with the retry request; the
    // title names preparing a submission.
    EXPECT_TRUE(error.text.startsWith(QStringLiteral("Error tecnico:  3061\n"))) << error.text.toStdString();
    EXPECT_TRUE(error.text.endsWith(QStringLiteral("\nIntente nuevamente por favor.")));
    EXPECT_EQ(error.title, QStringLiteral("Error al Preparar Envío"));
    // The same counts as before the command: nothing of PEREZ's data was deleted.
    EXPECT_EQ(Cuenta(QStringLiteral("SELECT count(*) FROM CLAVES")), 3);
    EXPECT_EQ(Cuenta(QStringLiteral("SELECT count(*) FROM CONT")), 4);
    EXPECT_EQ(Cuenta(QStringLiteral("SELECT count(*) FROM PRUEBA_DATOS_15")), 8);
}

// With PEREZ the only listed user, Inicializar needs no Elige; afterward the password is the id
// PEREZ and SECRETO no longer matches.
TEST_F(ShellUsuarios, AResetPasswordIsTheIdAgain)
{
    Agrega_Usuario(QStringLiteral("PEREZ"), QStringLiteral("SECRETO"));
    Abre();
    Pulsa(frmAdminUsers::Inicializar);
    ASSERT_EQ(respuestas.boxes().size(), 1);
    EXPECT_EQ(respuestas.boxes()[0].text, QStringLiteral("La Clave del Usuario ha sido Inicializada"));
    EXPECT_EQ(respuestas.boxes()[0].icon, ui::Icon::Information);
    EXPECT_TRUE(ModUsuarios::Clave_Correcta(contexto, QStringLiteral("PEREZ"), QStringLiteral("PEREZ")));
    EXPECT_FALSE(ModUsuarios::Clave_Correcta(contexto, QStringLiteral("PEREZ"), QStringLiteral("SECRETO")));
}

// ---- Password change ----------------------------------------------------------

class ShellCambioClave : public ShellPrueba {
protected:
    // Prepares the installation with PEREZ as the active user, adds him with VIEJA1, and waits
    // until the window is active so key clicks and focus checks act on it; a window that never
    // becomes active fails the test from here.
    ShellCambioClave()
    {
        instalacion.prepare(contexto, QStringLiteral("PEREZ"));
        Agrega_Usuario(QStringLiteral("PEREZ"), QStringLiteral("VIEJA1"));
        ventana = std::make_unique<frmCambiarClave>(contexto, nullptr);
        ventana->show();
        ventana->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(ventana.get()));
    }

    // Field 0 is the old password, 1 the new one, 2 the confirmation.
    QLineEdit* Campo(int i) const { return ventana->findChild<QLineEdit*>(QStringLiteral("Txtclave_%1").arg(i)); }
    QPushButton* Aceptar() const { return ventana->findChild<QPushButton*>(QStringLiteral("cmdAceptar")); }

    // All three are cleared first, then typed in order; the order matters because field 1 is
    // enabled only once field 0 has text, and field 2 only once field 1 has been edited.
    void Escribe(const QString& antigua, const QString& nueva, const QString& confirmacion)
    {
        for (int i = 0; i < 3; ++i)
            Campo(i)->clear();
        QTest::keyClicks(Campo(0), antigua);
        QTest::keyClicks(Campo(1), nueva);
        QTest::keyClicks(Campo(2), confirmacion);
    }

    // Owned by the fixture and created in its constructor, so every test starts with the window
    // shown.
    std::unique_ptr<frmCambiarClave> ventana;
};

// Each refusal gives the focus to the field at fault: a wrong old password to 0, an empty new one
// to 1, a mismatch to 2; "vieja1" passes as the old password because the field upper-cases it.
TEST_F(ShellCambioClave, RefusalsKeepTheWindowAndThePassword)
{
    struct Caso {
        const char* antigua;
        const char* nueva;
        const char* confirmacion;
        const char* mensaje;
        int foco;
    };
    const Caso casos[] = {
        {"OTRA", "NUEVA1", "NUEVA1", "El ingreso de la contraseña antigua esta errada..!!", 0},
        {"vieja1", "", "", "Ingrese la contraseña nueva..!!", 1},
        {"VIEJA1", "NUEVA1", "NUEVA2", "La contraseña nueva no coincide con la confirmación..!!", 2},
    };
    for (const Caso& caso : casos) {
        respuestas.clear();
        Escribe(QString::fromUtf8(caso.antigua), QString::fromUtf8(caso.nueva), QString::fromUtf8(caso.confirmacion));
        QTest::mouseClick(Aceptar(), Qt::LeftButton);
        ASSERT_EQ(respuestas.boxes().size(), 1) << caso.mensaje;
        EXPECT_EQ(respuestas.boxes()[0].text, QString::fromUtf8(caso.mensaje));
        EXPECT_EQ(respuestas.boxes()[0].title, QStringLiteral("Cambiar Contraseña"));
        EXPECT_EQ(respuestas.boxes()[0].icon, ui::Icon::Critical);
        EXPECT_TRUE(ventana->isVisible());
        EXPECT_EQ(ventana->focusWidget(), Campo(caso.foco)) << caso.mensaje;
    }
    EXPECT_TRUE(ModUsuarios::Clave_Correcta(contexto, QStringLiteral("PEREZ"), QStringLiteral("VIEJA1")));
}

// Fields 1 and 2 start disabled and Aceptar is not the default button; field 0 upper-cases what is
// typed and masks it with '*'.
TEST_F(ShellCambioClave, EnterMovesOnUntilTheConfirmationIsTypedThenAccepts)
{
    EXPECT_FALSE(Campo(1)->isEnabled());
    EXPECT_FALSE(Campo(2)->isEnabled());
    EXPECT_FALSE(Aceptar()->isDefault());
    Campo(0)->setFocus();
    QTest::keyClicks(Campo(0), QStringLiteral("vieja1"));
    EXPECT_EQ(Campo(0)->text(), QStringLiteral("VIEJA1"));
    EXPECT_EQ(Campo(0)->echoMode(), QLineEdit::Password);
    EXPECT_EQ(Campo(0)->style()->styleHint(QStyle::SH_LineEdit_PasswordCharacter, nullptr, Campo(0)), int('*'));
    EXPECT_TRUE(Campo(1)->isEnabled());
    EXPECT_FALSE(Campo(2)->isEnabled());
    QTest::keyClick(Campo(0), Qt::Key_Return);
    // Lets a queued focus change land before the focus is checked.
    QCoreApplication::processEvents();
    EXPECT_EQ(ventana->focusWidget(), Campo(1)) << (ventana->focusWidget() ? ventana->focusWidget()->objectName().toStdString() : "none");
    EXPECT_TRUE(respuestas.boxes().isEmpty());
    // Only letters and digits are kept, upper-cased, up to eight: "n-1 2*345678" keeps n12345678
    // and ends as N1234567.
    QTest::keyClicks(Campo(1), QStringLiteral("n-1 2*345678"));
    EXPECT_EQ(Campo(1)->text(), QStringLiteral("N1234567"));
    EXPECT_TRUE(Campo(2)->isEnabled());
    QTest::keyClicks(Campo(2), QStringLiteral("n1234567"));
    // Aceptar becomes the default only once the confirmation has been typed.
    EXPECT_TRUE(Aceptar()->isDefault());

    // Typing in the old password takes the default away; clearing it locks
    // the two others and keeps their texts.
    QTest::keyClick(Campo(0), Qt::Key_Backspace);
    EXPECT_FALSE(Aceptar()->isDefault());
    Campo(0)->clear();
    EXPECT_FALSE(Campo(1)->isEnabled());
    EXPECT_FALSE(Campo(2)->isEnabled());
    EXPECT_EQ(Campo(2)->text(), QStringLiteral("N1234567"));
    QTest::keyClicks(Campo(0), QStringLiteral("VIEJA1"));
    EXPECT_TRUE(Campo(1)->isEnabled());
    EXPECT_FALSE(Campo(2)->isEnabled());

    // A change of the new password unlocks the confirmation again.
    QTest::keyClick(Campo(1), Qt::Key_Backspace);
    QTest::keyClicks(Campo(1), QStringLiteral("7"));
    EXPECT_TRUE(Campo(2)->isEnabled());
    EXPECT_FALSE(Aceptar()->isDefault());
    QTest::keyClick(Campo(2), Qt::Key_Backspace);
    QTest::keyClicks(Campo(2), QStringLiteral("7"));
    EXPECT_TRUE(Aceptar()->isDefault());
    // Return in the confirmation, with Aceptar the default, accepts; the success box uses the
    // Exclamation icon.
    QTest::keyClick(Campo(2), Qt::Key_Return);
    ASSERT_EQ(respuestas.boxes().size(), 1);
    EXPECT_EQ(respuestas.boxes()[0].text, QStringLiteral("La contraseña se cambio satisfactoriamente."));
    EXPECT_EQ(respuestas.boxes()[0].icon, ui::Icon::Exclamation);
    EXPECT_EQ(ventana->result(), int(QDialog::Accepted));
    EXPECT_TRUE(ModUsuarios::Clave_Correcta(contexto, QStringLiteral("PEREZ"), QStringLiteral("N1234567")));
    EXPECT_FALSE(ModUsuarios::Clave_Correcta(contexto, QStringLiteral("PEREZ"), QStringLiteral("VIEJA1")));
    // The stored value starts with the pbkdf2-sha256 tag, not the password itself.
    const QString guardada = contexto.Conexion.scalar(QStringLiteral("SELECT Clave FROM CLAVES WHERE Usuario = 'PEREZ'")).toString();
    EXPECT_TRUE(guardada.startsWith(QStringLiteral("pbkdf2-sha256$")));
}

// The trigger aborts every UPDATE on CLAVES, so the only box is the SQL error; the window stays
// open and VIEJA1 still matches.
TEST_F(ShellCambioClave, AnUpdateThatIsRefusedShowsNoSuccess)
{
    contexto.Conexion.execute(QStringLiteral("CREATE TRIGGER CLAVES_FIJA BEFORE UPDATE ON CLAVES "
                                             "BEGIN SELECT RAISE(ABORT, 'fija'); END"));
    Escribe(QStringLiteral("VIEJA1"), QStringLiteral("NUEVA"), QStringLiteral("NUEVA"));
    QTest::mouseClick(Aceptar(), Qt::LeftButton);
    ASSERT_EQ(respuestas.boxes().size(), 1);
    EXPECT_EQ(respuestas.boxes()[0].title, QStringLiteral("Error al Ejecutar Sentencia SQL"));
    EXPECT_TRUE(ventana->isVisible());
    EXPECT_TRUE(ModUsuarios::Clave_Correcta(contexto, QStringLiteral("PEREZ"), QStringLiteral("VIEJA1")));
}

// Choosing the old password again is accepted with the usual success box.
TEST_F(ShellCambioClave, TheSameNewPasswordIsAcceptedAndCancelWritesNothing)
{
    Escribe(QStringLiteral("VIEJA1"), QStringLiteral("VIEJA1"), QStringLiteral("VIEJA1"));
    QTest::mouseClick(Aceptar(), Qt::LeftButton);
    ASSERT_EQ(respuestas.boxes().size(), 1);
    EXPECT_EQ(respuestas.boxes()[0].text, QStringLiteral("La contraseña se cambio satisfactoriamente."));

    // A second window with the old password typed and then cancelled ends Rejected and leaves
    // VIEJA1 in place.
    frmCambiarClave otra(contexto, nullptr);
    otra.show();
    QTest::keyClicks(otra.findChild<QLineEdit*>(QStringLiteral("Txtclave_0")), QStringLiteral("VIEJA1"));
    QTest::mouseClick(otra.findChild<QPushButton*>(QStringLiteral("cmdCancelar")), Qt::LeftButton);
    EXPECT_EQ(otra.result(), int(QDialog::Rejected));
    EXPECT_TRUE(ModUsuarios::Clave_Correcta(contexto, QStringLiteral("PEREZ"), QStringLiteral("VIEJA1")));
}

} // namespace
