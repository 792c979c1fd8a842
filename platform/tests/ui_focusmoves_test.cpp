// A control's entry and leaving handling answers to the moves of the focus
// and to its window's opening, never to its window being made active again.

#include "WindowFocusMoves.h"
#include "WindowWaysOut.h"
#include "ui/FocusMoves.h"
#include "ui/MsgBox.h"

#include <QApplication>
#include <QDialog>
#include <QFocusEvent>
#include <QLineEdit>
#include <QTest>
#include <QVBoxLayout>
#include <QWidget>
#include <gtest/gtest.h>

#include <memory>

namespace {

// A window of two fields that counts each entry and leaving of the first
// as the rule counts them. A dialog gives its focus as it is shown, before
// it is made active, to itself while no control has it; another window
// gets it with its first activation.
enum class Clase { Ventana, Dialogo, DialogoSinFoco };

struct Ventana : QObject {
    std::unique_ptr<QWidget> ventana;
    QLineEdit* primero;
    QLineEdit* segundo;
    int entradas = 0;
    int salidas = 0;
    // How the first was last left: Tab, a click, the program...
    Qt::FocusReason comoSalio = Qt::NoFocusReason;

    explicit Ventana(Clase clase) : ventana(clase == Clase::Ventana ? new QWidget : new QDialog)
    {
        auto* capa = new QVBoxLayout(ventana.get());
        primero = new QLineEdit(ventana.get());
        segundo = new QLineEdit(ventana.get());
        capa->addWidget(primero);
        capa->addWidget(segundo);
        primero->installEventFilter(this);
        if (clase != Clase::DialogoSinFoco)
            primero->setFocus();
    }

    bool eventFilter(QObject*, QEvent* evento) override
    {
        entradas += ui::focusEntered(*evento);
        if (ui::focusLeft(*evento)) {
            ++salidas;
            comoSalio = static_cast<QFocusEvent*>(evento)->reason();
        }
        return false;
    }
};

TEST(FocusMoves, TheWindowsOpeningAndTheUsersMovesCountItsActivationDoesNot)
{
    const struct {
        Clase clase;
        const char* como;
    } casos[] = {{Clase::Ventana, "window"}, {Clase::Dialogo, "dialog"}, {Clase::DialogoSinFoco, "dialog, no focus set"}};
    for (const auto& [clase, como] : casos) {
        Ventana v(clase);
        showActive(*v.ventana);
        ASSERT_TRUE(v.primero->hasFocus());
        EXPECT_EQ(v.entradas, 1) << como << ": opening with the focus there";

        // Another window, a box or a modal form, takes the activation and
        // gives it back.
        QWidget otra;
        showActive(otra);
        showActive(*v.ventana);
        ASSERT_TRUE(v.primero->hasFocus());
        EXPECT_EQ(v.entradas, 1) << como << ": made active again";
        EXPECT_EQ(v.salidas, 0) << como << ": deactivated";

        QTest::keyClick(v.primero, Qt::Key_Tab);
        ASSERT_TRUE(v.segundo->hasFocus());
        EXPECT_EQ(v.salidas, 1) << como << ": Tab";
        QTest::keyClick(v.segundo, Qt::Key_Backtab, Qt::ShiftModifier);
        EXPECT_EQ(v.entradas, 2) << como << ": Shift+Tab";
        v.segundo->setFocus();
        v.primero->setFocus();
        EXPECT_EQ(v.salidas, 2) << como << ": the program moves it";
        EXPECT_EQ(v.entradas, 3) << como << ": the program moves it";

        // Shown again by the program: it opens again.
        v.ventana->hide();
        showActive(otra);
        showActive(*v.ventana);
        EXPECT_EQ(v.entradas, 4) << como << ": opening again";
    }
}

// A window opens with the focus in a field that holds a default (a number
// of copies, a period): what is typed at once replaces it, as after a Tab;
// made active again later, nothing in it is selected anew.
TEST(FocusMoves, TheFieldAWindowOpensWithIsReadyToTypeOver)
{
    const struct {
        Clase clase;
        const char* mascara;
        const char* dado;
        const char* tecleo;
        const char* queda;
        const char* what;
    } casos[] = {
        {Clase::Dialogo, "", "1", "2", "2", "a dialog's number of copies"},
        {Clase::Ventana, "", "1", "2", "2", "a window's field"},
        {Clase::Dialogo, "99/9999", "12/2011", "01", "01/2011", "a dialog's masked period"},
    };
    for (const auto& caso : casos) {
        Ventana v(caso.clase);
        v.primero->setInputMask(QLatin1String(caso.mascara));
        v.primero->setText(QLatin1String(caso.dado));
        showActive(*v.ventana);
        ASSERT_TRUE(v.primero->hasFocus()) << caso.what;
        QTest::keyClicks(v.primero, QLatin1String(caso.tecleo));
        EXPECT_EQ(v.primero->text(), QLatin1String(caso.queda)) << caso.what;

        v.primero->deselect();
        QWidget otra;
        showActive(otra);
        showActive(*v.ventana);
        EXPECT_FALSE(v.primero->hasSelectedText()) << caso.what << ": made active again";
    }
}

// A box takes the activation; once it is answered the program goes on
// before the window manager gives the activation back, so a move the
// program makes meanwhile reaches the control with the activation.
TEST(FocusMoves, TheFocusComingWithTheActivationToAnotherControlThanItLeftCounts)
{
    enum class Caso { ProgramMoves, ProgramPutsBack, GivenBack, BoxAsTheSecondIsLeft };
    const struct {
        Caso caso;
        int entries;
        const char* what;
    } cases[] = {{Caso::ProgramMoves, 1, "the program moved the focus into it while the window was inactive"},
                 {Caso::ProgramPutsBack, 1, "the program put the focus back in it while the window was inactive"},
                 {Caso::GivenBack, 0, "the focus given back to it"},
                 {Caso::BoxAsTheSecondIsLeft, 1, "a box shown as the second was left, the focus moving on into it"}};
    for (const auto& [caso, entries, what] : cases) {
        Ventana v(Clase::Ventana);
        QWidget box;
        // The second field shows a box as it is left by Tab.
        struct CajaAlSalir : QObject {
            QWidget* box;
            bool eventFilter(QObject*, QEvent* evento) override
            {
                if (ui::focusLeft(*evento)) {
                    showActive(*box);
                    box->hide();
                }
                return false;
            }
        } cajaAlSalir;
        cajaAlSalir.box = &box;
        showActive(*v.ventana);
        v.segundo->setFocus();
        v.entradas = 0;
        if (caso == Caso::BoxAsTheSecondIsLeft) {
            v.segundo->installEventFilter(&cajaAlSalir);
            QTest::keyClick(v.segundo, Qt::Key_Tab);
        } else {
            if (caso != Caso::ProgramMoves)
                v.primero->setFocus();
            v.entradas = 0;
            showActive(box);
            box.hide();
            if (caso != Caso::GivenBack)
                v.primero->setFocus();
        }
        ASSERT_FALSE(v.primero->hasFocus()) << what << ": noted only while the window is inactive";
        EXPECT_EQ(v.entradas, 0) << what;
        showActive(*v.ventana);
        ASSERT_TRUE(v.primero->hasFocus()) << what;
        EXPECT_EQ(v.entradas, entries) << what;

        // Made active again with nothing moved: nothing more.
        showActive(box);
        showActive(*v.ventana);
        EXPECT_EQ(v.entradas, entries) << what << ": made active again";
    }
}

// A check's box, answered as the user does: it takes the window's
// activation, and the window gets it back before or after the program went
// on.
template <typename Sigue>
void trasUnaCaja(GiveBack orden, Sigue sigue)
{
    // Unchecked: a box checked as a window takes the activation again.
    ActivatingResponder respuestas(RecordingResponder::BoxCheck::Unchecked, orden);
    ui::MsgBox(QStringLiteral("El valor no es válido"), ui::Buttons::Ok, ui::Icon::Critical, QStringLiteral("Error"));
    sigue();
    QCoreApplication::processEvents();
}

const struct {
    GiveBack orden;
    const char* what;
} ordenes[] = {{GiveBack::AfterTheProgramGoesOn, "activation given back after the program went on"},
               {GiveBack::BeforeTheProgramGoesOn, "activation given back before the program went on"}};

// The field a check names after its box, puts the focus back in or keeps
// it in takes the right value typed at once in place of the refused one, as
// after a Tab.
TEST(FocusMoves, TheFieldACheckLeavesTheFocusInAfterItsBoxIsReadyToTypeOver)
{
    enum class Foco { Nombrado, Devuelto, Quieto };
    const struct {
        const char* mascara;
        int largo;
        const char* rechazado;
        const char* tecleo;
        const char* queda;
        Foco foco;
        const char* what;
    } casos[] = {
        {"", 32767, "2060012345", "20600123450", "20600123450", Foco::Nombrado, "a plain field the check names"},
        {"", 32767, "2060012345", "20600123450", "20600123450", Foco::Devuelto, "a plain field put back"},
        {"", 4, "2013", "2011", "2011", Foco::Devuelto, "a full field put back"},
        {"", 32767, "0", "1234.5", "1234.5", Foco::Quieto, "a field that keeps the focus"},
        {"99/99/9999", 32767, "31/02/2013", "01", "01/02/2013", Foco::Devuelto, "a date put back"},
        {"99/99/9999", 32767, "31/02/2013", "01", "01/02/2013", Foco::Quieto, "a date that keeps the focus"},
    };
    for (const auto& [orden, enQueOrden] : ordenes) {
        for (const auto& caso : casos) {
            Ventana v(Clase::Ventana);
            v.segundo->setInputMask(QLatin1String(caso.mascara));
            v.segundo->setMaxLength(caso.largo);
            v.segundo->setText(QLatin1String(caso.rechazado));
            showActive(*v.ventana);
            QLineEdit* antes = caso.foco == Foco::Nombrado ? v.primero : v.segundo;
            antes->setFocus();
            antes->setCursorPosition(antes->text().size());
            trasUnaCaja(orden, [&] {
                if (caso.foco != Foco::Quieto)
                    v.segundo->setFocus();
            });
            ASSERT_TRUE(v.segundo->hasFocus()) << caso.what << ", " << enQueOrden;
            QTest::keyClicks(v.segundo, QLatin1String(caso.tecleo));
            EXPECT_EQ(v.segundo->text(), QLatin1String(caso.queda)) << caso.what << ", " << enQueOrden;
        }
    }
}

// The program putting the focus back in the field it was in, while the box
// held the activation, enters it again after the box, with its entry
// handling, also after a second box; the focus kept there does not: a
// notice shown on entry shows no second time; in either order of the
// activation.
TEST(FocusMoves, AFieldPutBackAfterABoxIsEnteredAgainOneKeptIsNot)
{
    enum class Tras { Devuelto, Quieto, OtraCajaYDevuelto };
    const struct {
        Tras tras;
        int entradas;
        const char* what;
    } casos[] = {{Tras::Devuelto, 1, "put back"},
                 {Tras::Quieto, 0, "kept"},
                 {Tras::OtraCajaYDevuelto, 1, "put back after a second box"}};
    for (const auto& [orden, enQueOrden] : ordenes) {
        for (const auto& caso : casos) {
            Ventana v(Clase::Ventana);
            showActive(*v.ventana);
            v.primero->setText(QStringLiteral("2060012345"));
            v.entradas = 0;
            trasUnaCaja(orden, [&v, &caso] {
                if (caso.tras == Tras::OtraCajaYDevuelto)
                    ui::MsgBox(QStringLiteral("Otro dato no es válido"));
                if (caso.tras != Tras::Quieto)
                    v.primero->setFocus();
            });
            ASSERT_TRUE(v.primero->hasFocus()) << caso.what << ", " << enQueOrden;
            EXPECT_EQ(v.entradas, caso.entradas) << caso.what << ", " << enQueOrden;
            EXPECT_EQ(v.salidas, 0) << caso.what << ", " << enQueOrden;
            EXPECT_EQ(v.primero->selectedText(), v.primero->text()) << caso.what << ", " << enQueOrden;
        }
    }
}

// The control the program moves the focus away from after a box is left at
// once, and not again when the activation comes back. In the usual order Qt
// sends nothing to a window that is not active: the rule leaves it as on a
// Tab. Given the activation back first, Qt's own leaving reaches it.
TEST(FocusMoves, TheControlTheProgramMovesTheFocusAwayFromAfterABoxIsLeftOnce)
{
    for (const auto& [orden, what] : ordenes) {
        Ventana v(Clase::Ventana);
        showActive(*v.ventana);
        int salidasAlMover = 0;
        trasUnaCaja(orden, [&v, &salidasAlMover] {
            v.segundo->setFocus();
            salidasAlMover = v.salidas;
        });
        EXPECT_EQ(salidasAlMover, 1) << what << ": left as the program moves the focus";
        if (orden == GiveBack::AfterTheProgramGoesOn) {
            EXPECT_EQ(v.comoSalio, Qt::TabFocusReason) << what << ": left as on a Tab";
        }
        ASSERT_TRUE(v.segundo->hasFocus()) << what;
        EXPECT_EQ(v.salidas, 1) << what << ": the activation given back";
        trasUnaCaja(orden, [] {});
        EXPECT_EQ(v.salidas, 1) << what << ": made active again";
        EXPECT_EQ(v.entradas, 1) << what;
    }
}

// Given back before the focus that was moving on arrives, the activation
// enters the control once, and the focus arriving after it does not again.
// A control the focus passed by without entering it is not left.
TEST(FocusMoves, AControlIsEnteredOnceAndLeftOnlyWhenEntered)
{
    Ventana v(Clase::Ventana);
    showActive(*v.ventana);
    v.segundo->setFocus();
    v.entradas = 0;
    v.salidas = 0;
    QFocusEvent pasaDeLargo(QEvent::FocusOut, Qt::OtherFocusReason);
    QCoreApplication::sendEvent(v.primero, &pasaDeLargo);
    EXPECT_EQ(v.salidas, 0) << "passed by";

    QFocusEvent conActivacion(QEvent::FocusIn, Qt::ActiveWindowFocusReason);
    QFocusEvent porTab(QEvent::FocusIn, Qt::TabFocusReason);
    QCoreApplication::sendEvent(v.primero, &conActivacion);
    QCoreApplication::sendEvent(v.primero, &porTab);
    EXPECT_EQ(v.entradas, 1);
}

// A verdict is its event's while the event is delivered: a later event at
// the same address finds none, and is taken by its reason alone.
TEST(FocusMoves, AVerdictGoesAsItsEventsDeliveryEnds)
{
    Ventana v(Clase::Ventana);
    showActive(*v.ventana);
    v.segundo->setFocus();
    v.entradas = 0;
    QFocusEvent vuelve(QEvent::FocusIn, Qt::ActiveWindowFocusReason);
    QCoreApplication::sendEvent(v.primero, &vuelve);
    EXPECT_EQ(v.entradas, 1) << "the focus came to another control than it left";
    EXPECT_FALSE(ui::focusEntered(vuelve)) << "the verdict outlived the delivery";
}

TEST(FocusMoves, ADropDownListOrTheMenuBarGivingTheFocusBackIsNoMove)
{
    Ventana v(Clase::Ventana);
    showActive(*v.ventana);
    for (const Qt::FocusReason razon : {Qt::PopupFocusReason, Qt::MenuBarFocusReason}) {
        QFocusEvent sale(QEvent::FocusOut, razon);
        QFocusEvent entra(QEvent::FocusIn, razon);
        QCoreApplication::sendEvent(v.primero, &sale);
        QCoreApplication::sendEvent(v.primero, &entra);
    }
    EXPECT_EQ(v.entradas, 1);
    EXPECT_EQ(v.salidas, 0);
    for (const Qt::FocusReason razon : {Qt::MouseFocusReason, Qt::ShortcutFocusReason}) {
        QFocusEvent sale(QEvent::FocusOut, Qt::TabFocusReason);
        QFocusEvent entra(QEvent::FocusIn, razon);
        QCoreApplication::sendEvent(v.primero, &sale);
        QCoreApplication::sendEvent(v.primero, &entra);
    }
    EXPECT_EQ(v.entradas, 3) << "a click and an access key";
}

} // namespace
