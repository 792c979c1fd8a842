// A control's entry and leaving handling answers to the moves of the focus
// and to its window's opening, never to its window being made active again.

#include "WindowWaysOut.h"
#include "ui/FocusMoves.h"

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
        salidas += ui::focusLeft(*evento);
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
        QFocusEvent entra(QEvent::FocusIn, razon);
        QCoreApplication::sendEvent(v.primero, &entra);
    }
    EXPECT_EQ(v.entradas, 3) << "a click and an access key";
}

} // namespace
