// The submission-code dialog: the key filter of its boxes, a short code,
// and leaving without a code when the code is and is not obligatory.

#include "PakrunTest.h"
#include "Ventanas.h"
#include "WindowCheck.h"
#include "frmpin.h"

#include <QLineEdit>
#include <QPushButton>
#include <gmock/gmock.h>

using ::testing::IsEmpty;

namespace {

// Each test gets a new dialog built over the fixture's context, shown, activated, and with the
// focus in the first box.
class PakrunPin : public PakrunTest {
protected:
    PakrunPin()
    {
        // Message boxes the dialog shows go to the fixture's responder; the destructor uninstalls
        // it by setting null.
        ui::setResponder(&responder);
        dialogo.show();
        dialogo.activateWindow();
        // The focus starts in the first box, so teclea types there.
        dialogo.txtclave[0]->setFocus();
    }
    ~PakrunPin() override { ui::setResponder(nullptr); }

    void teclea(const QString& texto)
    {
        // Each key goes to whatever control has the focus at that moment. A box that moves the
        // focus on partway through a string therefore sends the rest of the string into the next
        // box.
        for (QChar c : texto)
            QTest::keyClick(dialogo.focusWidget(), c.toLatin1());
    }

    // The dialog writes its result into contexto, which the tests then read.
    frmpin dialogo{contexto};
};

TEST_F(PakrunPin, BoxesTakeUpperHexAndMoveOnAtTheFourthCharacter)
{
    EXPECT_THAT(checkWindow(dialogo), IsEmpty());
    // The caption shows whole in the title bar.
    EXPECT_GE(dialogo.width(), ModFuncionesGenerales::Ancho_Titulo(dialogo));
    // In "ag-1", "g" and "-" are dropped and "a" is raised to "A", leaving "A1"; the box shows it
    // masked as "**".
    teclea(s("ag-1"));
    EXPECT_EQ(dialogo.txtclave[0]->text(), s("A1"));
    EXPECT_EQ(dialogo.txtclave[0]->displayText(), s("**"));
    // With "b2" the first box holds four characters, "A1B2", and the focus moves on to the second
    // box.
    teclea(s("b2"));
    EXPECT_EQ(dialogo.txtclave[0]->text(), s("A1B2"));
    EXPECT_EQ(dialogo.focusWidget(), dialogo.txtclave[1]);
    // Eight characters fill the second and third boxes with four each.
    teclea(s("cdef0123"));
    EXPECT_EQ(dialogo.txtclave[1]->text(), s("CDEF"));
    EXPECT_EQ(dialogo.txtclave[2]->text(), s("0123"));

    // The first button accepts and joins the three boxes into one 12-character code, with no box
    // shown.
    QTest::mouseClick(dialogo.cmdBoton[0], Qt::LeftButton);
    EXPECT_TRUE(dialogo.bIngresoClave());
    EXPECT_EQ(contexto.sCodigoEnvio, s("A1B2CDEF0123"));
    EXPECT_THAT(responder.boxes(), IsEmpty());
}

TEST_F(PakrunPin, ElevenCharactersAreRefusedAndTheDialogStays)
{
    // A previous code is set so the test can see that a refused code empties it rather than
    // keeping it.
    contexto.sCodigoEnvio = s("OLD");
    // Eleven characters fill the boxes as 4, 4 and 3, one short of the 12 that were accepted
    // above.
    teclea(s("12345678901"));
    QTest::mouseClick(dialogo.cmdBoton[0], Qt::LeftButton);
    ASSERT_EQ(responder.boxes().size(), 1);
    EXPECT_EQ(responder.boxes()[0].text, s("El código de envio QYV no es valido"));
    EXPECT_EQ(responder.boxes()[0].title, s("Hestral"));
    EXPECT_EQ(responder.boxes()[0].icon, ui::Icon::Critical);
    EXPECT_FALSE(dialogo.bIngresoClave());
    EXPECT_TRUE(contexto.sCodigoEnvio.isEmpty());
    EXPECT_TRUE(dialogo.isVisible());
}

TEST_F(PakrunPin, LeavingWhenTheCodeIsObligatory)
{
    contexto.bCodigoObligatorio = true;
    // The first No keeps the dialog open; the second press, answered Yes, closes it. Both presses
    // asked, so two boxes are recorded.
    responder.nextAnswer(ui::Answer::No);
    QTest::mouseClick(dialogo.cmdBoton[1], Qt::LeftButton);
    EXPECT_TRUE(dialogo.isVisible());
    responder.nextAnswer(ui::Answer::Yes);
    QTest::mouseClick(dialogo.cmdBoton[1], Qt::LeftButton);
    ASSERT_EQ(responder.boxes().size(), 2);
    EXPECT_EQ(responder.boxes()[1].text,
              s("El código de envio es obligatorio. No podrá enviar la declaración. ¿Desea salir del envio? "));
    EXPECT_EQ(responder.boxes()[1].title, s("Generar Declaraciones para KERVO"));
    EXPECT_FALSE(dialogo.bIngresoClave());
    EXPECT_FALSE(dialogo.isVisible());
}

TEST_F(PakrunPin, LeavingWhenTheCodeIsNotObligatoryGoesOnWithoutCode)
{
    // A code already in the context is emptied when the user leaves without one.
    contexto.sCodigoEnvio = s("A1B2CDEF0123");
    // The one scripted Yes goes to the first box shown; the second box gets its default answer.
    responder.nextAnswer(ui::Answer::Yes);
    QTest::mouseClick(dialogo.cmdBoton[1], Qt::LeftButton);
    ASSERT_EQ(responder.boxes().size(), 2);
    EXPECT_EQ(responder.boxes()[0].text, s("La declaración sera enviada sin incluir su código de envio QYV."));
    EXPECT_TRUE(responder.boxes()[1].text.startsWith(s("Sr. Contribuyente: \n")));
    EXPECT_TRUE(responder.boxes()[1].text.endsWith(s("Para el resto de contribuyentes a partir del 1 de enero del 2007")));
    EXPECT_EQ(responder.boxes()[1].title, s("Generar declaraciones para KERVO"));
    // Going on without a code still counts as an entered code for the caller.
    EXPECT_TRUE(dialogo.bIngresoClave());
    EXPECT_TRUE(contexto.sCodigoEnvio.isEmpty());
}

} // namespace
