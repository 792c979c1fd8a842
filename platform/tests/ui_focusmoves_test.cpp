// A control's entry and leaving handling answers to the moves of the focus
// and to its window's opening, never to its window being made active again.

#include "WindowWaysOut.h"
#include "ui/FocusMoves.h"

#include <QApplication>
#include <QFocusEvent>
#include <QLineEdit>
#include <QTest>
#include <QVBoxLayout>
#include <QWidget>
#include <gtest/gtest.h>

namespace {

// A window of two fields that counts each entry and leaving of the first
// as the rule counts them.
struct Ventana : QObject {
    QWidget ventana;
    QLineEdit* primero;
    QLineEdit* segundo;
    int entradas = 0;
    int salidas = 0;

    Ventana()
    {
        auto* capa = new QVBoxLayout(&ventana);
        primero = new QLineEdit(&ventana);
        segundo = new QLineEdit(&ventana);
        capa->addWidget(primero);
        capa->addWidget(segundo);
        primero->installEventFilter(this);
        primero->setFocus();
    }

    bool eventFilter(QObject* objeto, QEvent* evento) override
    {
        entradas += ui::focusEntered(*objeto, *evento);
        salidas += ui::focusLeft(*objeto, *evento);
        return false;
    }
};

TEST(FocusMoves, TheWindowsOpeningAndTheUsersMovesCountItsActivationDoesNot)
{
    Ventana v;
    showActive(v.ventana);
    ASSERT_TRUE(v.primero->hasFocus());
    EXPECT_EQ(v.entradas, 1) << "opening with the focus there";

    // Another window, a box or a modal form, takes the activation and
    // gives it back.
    QWidget otra;
    showActive(otra);
    showActive(v.ventana);
    ASSERT_TRUE(v.primero->hasFocus());
    EXPECT_EQ(v.entradas, 1) << "made active again";
    EXPECT_EQ(v.salidas, 0) << "deactivated";

    QTest::keyClick(v.primero, Qt::Key_Tab);
    ASSERT_TRUE(v.segundo->hasFocus());
    EXPECT_EQ(v.salidas, 1) << "Tab";
    QTest::keyClick(v.segundo, Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(v.entradas, 2) << "Shift+Tab";
    v.segundo->setFocus();
    v.primero->setFocus();
    EXPECT_EQ(v.salidas, 2) << "the program moves it";
    EXPECT_EQ(v.entradas, 3) << "the program moves it";

    // Shown again by the program: it opens again.
    v.ventana.hide();
    showActive(otra);
    showActive(v.ventana);
    EXPECT_EQ(v.entradas, 4) << "opening again";
}

TEST(FocusMoves, ADropDownListOrTheMenuBarGivingTheFocusBackIsNoMove)
{
    Ventana v;
    showActive(v.ventana);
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
