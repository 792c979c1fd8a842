// The entry window on a new declarant: the RUC and name checks, what is
// stored for a business and for a person, the keys, the paste refusal and
// Cancelar. (Changes of a stored declarant are driven from the list.)

#include "FrmContribPrueba.h"
#include "WindowFocusMoves.h"

#include <QApplication>
#include <QClipboard>
#include <QGuiApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace {

// A new declarant window opens with the focus in the RUC, the business-name option chosen, the
// person option still enabled, and only the business-name field shown. The surname and document
// fields stay hidden.
TEST_F(RostivFrmContrib, OpensForANewRucWithABusinessName)
{
    abreNuevo();
    EXPECT_EQ(forma->windowTitle(), s("Nuevo Declarante"));
    EXPECT_TRUE(campo("txtNumRuc")->hasFocus());
    EXPECT_TRUE(control<QRadioButton>(*forma, "optDesc_0")->isChecked());
    EXPECT_TRUE(control<QRadioButton>(*forma, "optDesc_1")->isEnabled());
    EXPECT_TRUE(campo("TxtRazon")->isVisible());
    EXPECT_FALSE(campo("TxtApePat")->isVisible());
    EXPECT_FALSE(campo("TxtNumDoc")->isVisible());
    // Opening counts as no change. Because the flag stays false, Cancelar on an untouched window
    // closes without its question.
    EXPECT_FALSE(contexto.bModificado);
}

TEST_F(RostivFrmContrib, ARefusedRucShowsWhyAndWritesNothing)
{
    // One declarant of type 6 is seeded, registered by PEREZ. Typing its RUC is refused as a
    // duplicate, and the message names the user who registered it, PEREZ.
    empresa(6, "20131312955", "PEREZ", "BETA S.A.C.");
    struct Case { const char* ruc; QString mensaje; };
    const Case cases[] = {
        {"", mensaje(1)},
        {"2010007097", mensaje(1)},              // ten digits: the catalogue wants eleven
        {"20100070971", s("El RUC ingresado NO es correcto. Favor ingresar nuevamente")},
        {"20131312955", s("El Declarante que desea registrar, ya fue registrado por el usuario: PEREZ")},
    };
    // Each case gets the same refusal treatment: one critical box titled "Nuevo Declarante", the
    // focus back in the RUC, the window left open, and CONT still holding only its one seeded row.
    // The eleven-digit "20100070971" is refused, while "20100070970" is saved in later tests, so
    // the check goes beyond length.
    for (const Case& c : cases) {
        // The recorded boxes are cleared on each pass, so the count of one belongs to this case
        // alone.
        responder.clear();
        abreNuevo();
        escribe("txtNumRuc", c.ruc);
        escribe("TxtRazon", "ALFA S.A.");
        graba();

        ASSERT_EQ(responder.boxes().size(), 1) << c.ruc;
        EXPECT_EQ(responder.boxes().constFirst().text, c.mensaje) << c.ruc;
        EXPECT_EQ(responder.boxes().constFirst().title, s("Nuevo Declarante"));
        EXPECT_EQ(responder.boxes().constFirst().icon, ui::Icon::Critical);
        EXPECT_TRUE(campo("txtNumRuc")->hasFocus()) << c.ruc;
        EXPECT_TRUE(forma->isVisible());
        EXPECT_EQ(cuenta(s("CONT")), 1);
    }
    // This guards the first two cases: if mensaje(1) were empty, comparing the box text with it
    // would prove nothing.
    ASSERT_FALSE(mensaje(1).isEmpty());
}

// For a person, Nombre is built as "PATERNO MATERNO, NOMBRES" in capitals and cut to 40
// characters. "VALDIVIESO" (10) + blank + "SANCHEZ DE LA PUENTE" (20) + ", " + "MARIA D" makes
// exactly 40. With an empty maternal surname, the blank before the comma stays ("QUISPE , JUAN
// CARLOS"). Nombre loses the leading blanks, but Apellido_p keeps them as "  QUISPE".
TEST_F(RostivFrmContrib, APersonIsStoredWithTheComposedName)
{
    struct Case { const char* ruc; const char* paterno; const char* materno; const char* nombres;
                  const char* nombre; const char* paternoGuardado; };
    const Case cases[] = {
        {"10406790288", "  quispe", "", "juan carlos", "QUISPE , JUAN CARLOS", "  QUISPE"},
        {"20500330156", "valdivieso", "sanchez de la puente", "maria del rosario",
         "VALDIVIESO SANCHEZ DE LA PUENTE, MARIA D", "VALDIVIESO"},
    };
    for (const Case& c : cases) {
        abreNuevo();
        escribe("txtNumRuc", c.ruc);
        elige("optDesc_1");
        escribe("TxtApePat", c.paterno);
        escribe("txtApeMat", c.materno);
        escribe("txtNombre1", c.nombres);
        graba();

        EXPECT_TRUE(cerradaCon(QDialog::Accepted)) << c.ruc;
        const db::Recordset fila = declarante(c.ruc);
        ASSERT_EQ(fila.recordCount(), 1) << c.ruc;
        // Type 6 is the RUC document, Usuario is the fixture's user, and Tipo_ingreso 2 marks a
        // person; a business gets 1.
        EXPECT_EQ(fila.value(s("Tip_doc_d")).toInt(), 6);
        EXPECT_EQ(fila.text(s("Usuario")), s("TRUVELOK"));
        EXPECT_EQ(fila.value(s("Tipo_ingreso")).toInt(), 2);
        EXPECT_EQ(fila.text(s("Nombre")), s(c.nombre));
        EXPECT_EQ(fila.text(s("Apellido_p")), s(c.paternoGuardado));
        EXPECT_EQ(fila.text(s("Apellido_m")), s(c.materno).toUpper());
        EXPECT_EQ(fila.text(s("Nombre_1")), s(c.nombres).toUpper());
    }
    // Neither save raised a box, and once the window closes after saving, the modified flag reads
    // false.
    EXPECT_TRUE(responder.boxes().isEmpty());
    EXPECT_FALSE(contexto.bModificado);
}

// The business name is stored with its leading blanks trimmed and in capitals. The apostrophe and
// ampersand pass the key filter and reach the table. The three person-name columns stay empty.
TEST_F(RostivFrmContrib, ABusinessNameIsStoredAsTypedWithEmptyNameColumns)
{
    abreNuevo();
    escribe("txtNumRuc", "20100070970");
    escribe("TxtRazon", "  o'higgins & asociados s.a.");
    graba();

    EXPECT_TRUE(cerradaCon(QDialog::Accepted));
    const db::Recordset fila = declarante("20100070970");
    ASSERT_EQ(fila.recordCount(), 1);
    EXPECT_EQ(fila.value(s("Tipo_ingreso")).toInt(), 1);
    EXPECT_EQ(fila.text(s("Nombre")), s("O'HIGGINS & ASOCIADOS S.A."));
    for (const char* columna : {"Apellido_p", "Apellido_m", "Nombre_1"})
        EXPECT_EQ(fila.text(s(columna)), QString()) << columna;
}

// A blank business name is refused with "Ingrese Razón Social" and the focus goes to TxtRazon. For
// a person, a missing paternal surname or missing given names both give mensaje(8). Either way the
// focus goes to TxtApePat, even when only the given names are blank. Nothing is written.
TEST_F(RostivFrmContrib, AMissingNameIsRefused)
{
    struct Case { const char* opcion; const char* razon; const char* paterno; const char* nombres;
                  QString mensaje; const char* foco; };
    const Case cases[] = {
        {"optDesc_0", "   ", "", "", s("Ingrese Razón Social"), "TxtRazon"},
        {"optDesc_1", "", "QUISPE", "  ", mensaje(8), "TxtApePat"},
        {"optDesc_1", "", "", "JUAN", mensaje(8), "TxtApePat"},
    };
    for (const Case& c : cases) {
        responder.clear();
        abreNuevo();
        escribe("txtNumRuc", "20100070970");
        elige(c.opcion);
        escribe("TxtRazon", c.razon);
        escribe("TxtApePat", c.paterno);
        escribe("txtNombre1", c.nombres);
        graba();

        ASSERT_EQ(responder.boxes().size(), 1) << c.foco;
        EXPECT_EQ(responder.boxes().constFirst().text, c.mensaje);
        EXPECT_TRUE(campo(c.foco)->hasFocus()) << c.foco;
        EXPECT_EQ(cuenta(s("CONT")), 0);
    }
}

// The RUC field drops letters, hyphens and blanks, so "20a10-0 07b0970" becomes "20100070970", and
// that typing marks the window modified.
TEST_F(RostivFrmContrib, KeysAreFilteredAndEnterMovesOnUntilABusinessNameIsTyped)
{
    abreNuevo();
    escribe("txtNumRuc", "20a10-0 07b0970");
    EXPECT_EQ(campo("txtNumRuc")->text(), s("20100070970"));
    EXPECT_TRUE(contexto.bModificado);

    // Enter in the RUC only moves the focus on; nothing is saved yet.
    QTest::keyClick(campo("txtNumRuc"), Qt::Key_Return);
    // Lets any queued focus move take effect before focus is checked.
    QCoreApplication::processEvents();
    EXPECT_FALSE(campo("txtNumRuc")->hasFocus());
    EXPECT_EQ(cuenta(s("CONT")), 0);

    escribe("TxtRazon", "peña sáenz / cía");
    // The business-name field capitalizes and drops "/". The blanks on both sides of the slash
    // remain, which leaves two blanks between "SÁENZ" and "CÍA".
    EXPECT_EQ(campo("TxtRazon")->text(), s("PEÑA SÁENZ  CÍA"));
    // Once a business name is typed, Grabar is the default button, so Enter in that field saves
    // and closes.
    EXPECT_TRUE(control<QPushButton>(*forma, "cmdGrabar")->isDefault());

    QTest::keyClick(campo("TxtRazon"), Qt::Key_Return);
    EXPECT_TRUE(cerradaCon(QDialog::Accepted));
    EXPECT_EQ(declarante("20100070970").text(s("Nombre")), s("PEÑA SÁENZ  CÍA"));
}

// The clipboard holds a valid RUC. Ctrl+V, Shift+Insert and a middle click each leave every field
// empty, the context menu is off, and the clipboard text is left as it was.
TEST_F(RostivFrmContrib, PastingIsRefusedAndTheClipboardKept)
{
    QGuiApplication::clipboard()->setText(s("20100070970"));
    abreNuevo();
    for (const char* nombre : {"txtNumRuc", "TxtRazon", "TxtApePat"}) {
        QLineEdit* entrada = campo(nombre);
        entrada->setFocus();
        QTest::keyClick(entrada, Qt::Key_V, Qt::ControlModifier);
        QTest::keyClick(entrada, Qt::Key_Insert, Qt::ShiftModifier);
        QTest::mouseClick(entrada, Qt::MiddleButton);
        EXPECT_EQ(entrada->text(), QString()) << nombre;
        EXPECT_EQ(entrada->contextMenuPolicy(), Qt::NoContextMenu) << nombre;
    }
    EXPECT_EQ(QGuiApplication::clipboard()->text(), s("20100070970"));
}

// On an untouched window, Cancelar closes Rejected with no box. After typing, it asks a Yes/No
// question; answering No closes Rejected and stores nothing.
TEST_F(RostivFrmContrib, CancelarAsksOnlyAfterAChange)
{
    abreNuevo();
    cancela();
    EXPECT_TRUE(cerradaCon(QDialog::Rejected));
    EXPECT_TRUE(responder.boxes().isEmpty());

    abreNuevo();
    escribe("txtNumRuc", "20100070970");
    escribe("TxtRazon", "ALFA S.A.");
    responder.nextAnswer(ui::Answer::No);
    cancela();
    ASSERT_EQ(responder.boxes().size(), 1);
    const ui::MessageBoxRequest pregunta = responder.boxes().constFirst();
    EXPECT_EQ(pregunta.text, s("¿Los Datos del Declarante han sido modificados, desea guardar los cambios?"));
    EXPECT_EQ(pregunta.title, s("Nuevo Declarante"));
    EXPECT_EQ(pregunta.icon, ui::Icon::Question);
    EXPECT_EQ(pregunta.buttons, ui::Buttons::YesNo);
    EXPECT_EQ(pregunta.defaultButton, 1);
    EXPECT_TRUE(cerradaCon(QDialog::Rejected));
    EXPECT_EQ(cuenta(s("CONT")), 0);
}

// Moving through the fields or leaving is no change: Nuevo then Escape, or
// Tab and Enter first, closes without the question.
TEST_F(RostivFrmContrib, TabEnterAndEscapeAreNoChanges)
{
    // The three key runs are none, Tab alone, and Return then Enter. The case is reported by its
    // key count, 0, 1 or 2.
    for (const QList<Qt::Key>& teclas : {QList<Qt::Key>{}, QList<Qt::Key>{Qt::Key_Tab},
                                         QList<Qt::Key>{Qt::Key_Return, Qt::Key_Enter}}) {
        abreNuevo();
        for (Qt::Key tecla : teclas)
            QTest::keyClick(campo("txtNumRuc"), tecla);
        // Tab and Enter move the focus out of the RUC, so it is put back before Escape is sent
        // there.
        if (!teclas.isEmpty())
            campo("txtNumRuc")->setFocus();
        QTest::keyClick(campo("txtNumRuc"), Qt::Key_Escape);
        EXPECT_TRUE(cerradaCon(QDialog::Rejected)) << teclas.size();
        EXPECT_TRUE(responder.boxes().isEmpty()) << teclas.size();
        responder.clear();
    }

    // A digit is a change: Escape then asks.
    abreNuevo();
    // One digit is enough to mark a change, so Escape asks the question; the answer No then closes
    // Rejected.
    QTest::keyClick(campo("txtNumRuc"), Qt::Key_2);
    responder.nextAnswer(ui::Answer::No);
    QTest::keyClick(campo("txtNumRuc"), Qt::Key_Escape);
    EXPECT_EQ(responder.boxes().size(), 1);
    EXPECT_TRUE(cerradaCon(QDialog::Rejected));
}

// A person registered with the keyboard alone: an arrow chooses the name
// kind and, as a click does, goes on to its first field; Alt+G saves.
TEST_F(RostivFrmContrib, TheKeyboardAloneRegistersAPerson)
{
    abreNuevo();
    teclea(campo("txtNumRuc"), s("10406790288"));
    QTest::keyClick(campo("txtNumRuc"), Qt::Key_Tab);
    auto* razon = control<QRadioButton>(*forma, "optDesc_0");
    auto* persona = control<QRadioButton>(*forma, "optDesc_1");
    // Tab from the RUC lands on the business-name option.
    ASSERT_EQ(QApplication::focusWidget(), razon);
    // Back and forth: each arrow chooses, and the kind's first field takes the focus.
    const struct {
        Qt::Key tecla;
        QRadioButton* elegida;
        const char* foco;
    } pasos[] = {
        {Qt::Key_Right, persona, "TxtApePat"},
        {Qt::Key_Up, razon, "TxtRazon"},
        {Qt::Key_Down, persona, "TxtApePat"},
    };
    for (const auto& paso : pasos) {
        // The previous step left the focus in a text field. Focusing whichever option is checked
        // lets the arrow act on the radio group again.
        QWidget* opcion = persona->isChecked() ? persona : razon;
        opcion->setFocus(Qt::TabFocusReason);
        QTest::keyClick(opcion, paso.tecla);
        EXPECT_TRUE(paso.elegida->isChecked()) << paso.foco;
        EXPECT_EQ(QApplication::focusWidget(), campo(paso.foco)) << paso.foco;
    }
    teclea(campo("TxtApePat"), s("quispe"));
    // Enter in the paternal surname moves to the next field, which takes "rojas" through the focus
    // widget. A second Enter reaches the given names.
    QTest::keyClick(campo("TxtApePat"), Qt::Key_Return);
    QCoreApplication::processEvents();
    teclea(QApplication::focusWidget(), s("rojas"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QCoreApplication::processEvents();
    ASSERT_EQ(QApplication::focusWidget(), campo("txtNombre1"));
    teclea(campo("txtNombre1"), s("juan"));
    // Alt+G saves with no box. The stored name is composed from "quispe", "rojas" and "juan" as
    // "QUISPE ROJAS, JUAN".
    QTest::keyClick(campo("txtNombre1"), Qt::Key_G, Qt::AltModifier);

    EXPECT_TRUE(responder.boxes().isEmpty());
    EXPECT_TRUE(cerradaCon(QDialog::Accepted));
    const db::Recordset fila = declarante("10406790288");
    ASSERT_EQ(fila.recordCount(), 1);
    EXPECT_EQ(fila.value(s("Tipo_ingreso")).toInt(), 2);
    EXPECT_EQ(fila.text(s("Nombre")), s("QUISPE ROJAS, JUAN"));
}

// Alt+C is Cancelar, with its question after a change.
TEST_F(RostivFrmContrib, AltCIsCancelar)
{
    abreNuevo();
    teclea(campo("txtNumRuc"), s("2"));
    responder.nextAnswer(ui::Answer::No);
    // Alt+C after one digit asks the same save question once; the answer No closes Rejected.
    QTest::keyClick(campo("txtNumRuc"), Qt::Key_C, Qt::AltModifier);
    EXPECT_EQ(textos(), QStringList{s("¿Los Datos del Declarante han sido modificados, desea guardar los cambios?")});
    EXPECT_TRUE(cerradaCon(QDialog::Rejected));
}

// Saved by its access key, a refused RUC gets the focus back after its box
// ready to type over, whichever comes first after the box: the window's
// activation or the program putting the focus in the RUC.
TEST_F(RostivFrmContrib, TheRefusedRucTakesTheRightOneTypedAtOnce)
{
    // Both orders of window activation against the program's own focus move are tried. The text
    // must end as exactly the new RUC, not the refused one with digits added.
    for (const GiveBack orden : {GiveBack::AfterTheProgramGoesOn, GiveBack::BeforeTheProgramGoesOn}) {
        const char* what = orden == GiveBack::AfterTheProgramGoesOn ? "activation after" : "activation before";
        // A responder local to each pass records this pass's box and delivers the activation in
        // the chosen order.
        ActivatingResponder respuestas(RecordingResponder::BoxCheck::Checked, orden);
        abreNuevo();
        escribe("txtNumRuc", "20100070971");
        escribe("TxtRazon", "EMPRESA UNO");
        QTest::keyClick(campo("TxtRazon"), Qt::Key_G, Qt::AltModifier);
        QCoreApplication::processEvents();
        ASSERT_EQ(respuestas.boxes().size(), 1) << what;
        EXPECT_EQ(respuestas.boxes().constFirst().text, s("El RUC ingresado NO es correcto. Favor ingresar nuevamente"));
        ASSERT_TRUE(campo("txtNumRuc")->hasFocus()) << what;
        escribe("txtNumRuc", "20100070970");
        EXPECT_EQ(campo("txtNumRuc")->text(), s("20100070970")) << what;
    }
}

// If Cancelar is answered Yes while the RUC is empty, the save is refused with mensaje(1) and the
// window stays. Once a RUC is typed, Yes saves the earlier business name and closes Accepted.
TEST_F(RostivFrmContrib, CancelarYesSavesOrKeepsTheWindowOnARefusal)
{
    abreNuevo();
    escribe("TxtRazon", "ALFA S.A.");
    responder.nextAnswer(ui::Answer::Yes);
    cancela();
    EXPECT_EQ(textos(), (QStringList{s("¿Los Datos del Declarante han sido modificados, desea guardar los cambios?"),
                                     mensaje(1)}));
    EXPECT_TRUE(forma->isVisible());

    escribe("txtNumRuc", "20100070970");
    responder.nextAnswer(ui::Answer::Yes);
    cancela();
    EXPECT_TRUE(cerradaCon(QDialog::Accepted));
    EXPECT_EQ(declarante("20100070970").text(s("Nombre")), s("ALFA S.A."));
}

} // namespace
