// Window and text utilities: Enter as Tab, placing and closing windows,
// drop-down widths, amounts typed with separators, counters.

#include "ModFuncionesGenerales.h"
#include "Ventanas.h"
#include "mod_Combo.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QScreen>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>

using namespace ModFuncionesGenerales;

namespace {

// Drives the window, combo and text helpers with real widgets. It covers turning a "TAB" command
// into focus movement, restoring and placing windows, closing MDI children, centring forms over a
// main window or the screen, drop-down widths, comma-free amounts and a checked counter. Several
// effects arrive only through the event loop, so tests pump posted events or wait for a window to
// be active or exposed before checking. Positions are compared with frame geometry because
// centring places the outer frame.
QString s(const char* text) { return QString::fromUtf8(text); }

// Shows itself and asks to be active on construction, so focus tests have a window that can hold
// focus; the layout reparents both line edits to it.
class TwoFields : public QWidget {
public:
    TwoFields()
    {
        auto* layout = new QVBoxLayout(this);
        layout->addWidget(first);
        layout->addWidget(second);
        show();
        activateWindow();
    }
    QLineEdit* first = new QLineEdit;
    QLineEdit* second = new QLineEdit;
};

// Ignores every close request, so the test can see how Cierra_Formularios treats a refusal.
class RefusesToClose : public QWidget {
protected:
    void closeEvent(QCloseEvent* event) override { event->ignore(); }
};

TEST(EnviaTab, TabCommandMovesTheFocusToTheNextField)
{
    TwoFields window;
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    window.first->setFocus();
    ASSERT_TRUE(window.first->hasFocus());

    // The focus move is posted, not immediate, so it takes effect only after processEvents.
    Envia_Tab(s("TAB"));
    EXPECT_TRUE(window.first->hasFocus());   // handled after the caller's handler returns
    QCoreApplication::processEvents();
    EXPECT_TRUE(window.second->hasFocus());
}

TEST(EnviaTab, OtherCommandsDoNothing)
{
    TwoFields window;
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    window.first->setFocus();
    // Only exactly "TAB" acts: lower or mixed case, a leading space and the empty command leave
    // focus where it was.
    for (const char* command : {"tab", "Tab", " TAB", ""}) {
        Envia_Tab(s(command));
        QCoreApplication::processEvents();
        EXPECT_TRUE(window.first->hasFocus()) << command;
    }
}

TEST(PosicionaVentana, RestoresAMaximisedWindowThenPlacesIt)
{
    QWidget window;
    window.showMaximized();
    ASSERT_TRUE(window.isMaximized());
    // The state is cleared first, then each argument is divided by 15: 1500 and 3000 give position
    // (100, 200), and 2250 and 4500 give height 150 and width 300.
    Posiciona_Ventana(window, 1500, 3000, 2250, 4500);
    EXPECT_FALSE(window.windowState() & (Qt::WindowMaximized | Qt::WindowMinimized));
    EXPECT_EQ(window.pos(), QPoint(100, 200));
    EXPECT_EQ(window.size(), QSize(300, 150));
}

// QPointer becomes null once the window is deleted, so a destroyed or hidden sub-window counts as
// closed.
bool isOpen(const QPointer<QMdiSubWindow>& child)
{
    return child && !child->isHidden();
}

TEST(CierraFormularios, ClosesEveryChildWindowActiveFirst)
{
    QStringList closed;
    QMdiArea area;
    area.show();
    QList<QPointer<QMdiSubWindow>> children;
    for (const char* name : {"uno", "dos", "tres"}) {
        children << area.addSubWindow(new QWidget);
        children.last()->setObjectName(s(name));
        children.last()->show();
        // Recording names on destruction reveals the order in which the children are closed.
        QObject::connect(children.last(), &QObject::destroyed, [&closed, name] { closed << s(name); });
    }
    area.setActiveSubWindow(children[1]);
    ASSERT_TRUE(isOpen(children[0]) && isOpen(children[1]) && isOpen(children[2]));

    Cierra_Formularios(area);
    // Deleting closed sub-windows is deferred, and this flushes those deletions so `destroyed`
    // fires before the checks.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    for (const auto& child : children)
        EXPECT_FALSE(isOpen(child));
    // The active child, "dos", is closed first.
    EXPECT_EQ(closed.value(0), s("dos"));
    Cierra_Formularios(area);   // none left: returns at once
}

TEST(CierraFormularios, ChildThatRefusesStaysAndTheOthersClose)
{
    QMdiArea area;   // not shown: its children still count as open
    QPointer<QMdiSubWindow> stubborn = area.addSubWindow(new RefusesToClose);
    stubborn->show();
    QPointer<QMdiSubWindow> other = area.addSubWindow(new QWidget);
    other->show();
    Cierra_Formularios(area);
    // A refusing child stays open without stopping the others from closing.
    EXPECT_TRUE(isOpen(stubborn));
    EXPECT_FALSE(isOpen(other));
}

// The rule itself, frames and all, is tested in
// platform/tests/ui_windowplace_test.cpp; here the routine puts the window
// where the rule says, with no frame to borrow.
TEST(CentraFormulario, PlacesTheWindowOverTheMainWindowsMiddle)
{
    // Frameless, so the frame equals the geometry. For 151×101 over 400×300: (400−151)/2 = 124.5
    // gives 124 and (300−101)/2 = 99.5 gives 99.
    QWidget principal(nullptr, Qt::FramelessWindowHint);
    const QRect libre = principal.screen()->availableGeometry();
    principal.setGeometry(QRect(libre.topLeft() + QPoint(150, 100), QSize(400, 300)));
    principal.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&principal));
    QWidget ventana;
    ventana.resize(151, 101);
    Centra_Formulario(principal, ventana);
    EXPECT_EQ(ventana.pos() - principal.frameGeometry().topLeft(), QPoint(124, 99));

    // Larger than the main window it starts left of and above it, but its
    // title bar stays on the screen.
    ventana.resize(501, 350);
    Centra_Formulario(principal, ventana);
    // (400−501)/2 = −50.5 gives −51 here, and (300−350)/2 = −25. With the main window at the free
    // area's corner, the window is clamped to that corner.
    EXPECT_EQ(ventana.pos() - principal.frameGeometry().topLeft(), QPoint(-51, -25));
    principal.move(libre.topLeft());
    Centra_Formulario(principal, ventana);
    EXPECT_EQ(ventana.pos(), libre.topLeft());

    // A main window that is not shown counts as none: the screen.
    principal.hide();
    Centra_Formulario(principal, ventana);
    // A hidden main window falls back to centring on the screen's free area.
    EXPECT_EQ(ventana.pos(), libre.topLeft() + QPoint((libre.width() - 501) / 2, (libre.height() - 350) / 2));
}

// A form placed before it is shown opens over the main window's middle at
// the size its layout gives it, not at the size of a window never laid out.
TEST(CentraFormulario, AFormNotYetShownIsPlacedAtItsOwnSize)
{
    QWidget principal;
    principal.setGeometry(0, 0, 800, 600);
    principal.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&principal));
    QDialog ventana(&principal);
    auto* disposicion = new QVBoxLayout(&ventana);
    auto* campo = new QLineEdit(&ventana);
    campo->setFixedSize(400, 200);
    disposicion->addWidget(campo);
    // A fixed size constraint lets the layout size the dialog before it is shown. The centre is
    // then checked within 2 pixels to allow for the frame added on showing.
    disposicion->setSizeConstraint(QLayout::SetFixedSize);
    Centra_Formulario(principal, ventana);
    ventana.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&ventana));
    EXPECT_NEAR(ventana.frameGeometry().center().x(), principal.frameGeometry().center().x(), 2);
    EXPECT_NEAR(ventana.frameGeometry().center().y(), principal.frameGeometry().center().y(), 2);
}

// Once on the screen a window is where the routine puts it; a window shown
// again keeps where it was moved to, until it is centred again.
TEST(CentraFormulario, AWindowShownAgainKeepsItsPlaceUntilCentredAgain)
{
    QWidget principal;
    principal.setGeometry(100, 100, 800, 600);
    principal.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&principal));
    QDialog ventana(&principal);
    ventana.setFixedSize(300, 200);
    Centra_Formulario(principal, ventana);
    ventana.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&ventana));
    // (800−300)/2 = 250 and (600−200)/2 = 200 from the main frame's corner.
    const QPoint centrada = principal.frameGeometry().topLeft() + QPoint(250, 200);
    EXPECT_EQ(ventana.pos(), centrada);

    ventana.hide();
    ventana.move(centrada + QPoint(30, 40));
    ventana.show();
    // A window hidden, moved and shown again keeps the new place.
    EXPECT_EQ(ventana.pos(), centrada + QPoint(30, 40));

    ventana.hide();
    Centra_Formulario(principal, ventana);
    ventana.show();
    EXPECT_EQ(ventana.pos(), centrada);
}

TEST(CentraPantalla, PutsTheWindowOverTheScreensFreeArea)
{
    QDialog ventana;
    ventana.setFixedSize(301, 201);
    Centra_Pantalla(ventana);
    ventana.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&ventana));
    const QRect libre = ventana.screen()->availableGeometry();
    const QSize marco = ventana.frameGeometry().size();
    // Centring is computed with the frame size, and odd sizes (301×201) check that halves are
    // taken the same way.
    EXPECT_EQ(ventana.pos(), libre.topLeft() + QPoint((libre.width() - marco.width()) / 2,
                                                      (libre.height() - marco.height()) / 2));
}

TEST(AnchoCombo, DropDownWidthFollowsTheLongestItem)
{
    QWidget window;
    QComboBox combo(&window);
    combo.addItems({s("ABC"), s("0123456789"), s("")});
    // Both helpers subtract 2 from the character count: the 10-character longest item gives 8
    // average widths, and 42 gives 40.
    const int average = mod_Combo::Get_Ancho_Caracter(window);
    ASSERT_GT(average, 0);

    mod_Combo::Ajusta_Ancho_Combo(window, combo);
    EXPECT_EQ(combo.view()->minimumWidth(), average * 8);

    mod_Combo::Fija_Ancho_Combo(window, combo, 42);
    EXPECT_EQ(combo.view()->minimumWidth(), average * 40);
}

struct AmountCase {
    const char* typed;
    const char* result;
    const char* left;   // what the caller's text holds afterwards
};

class LimpiaNumero : public ::testing::TestWithParam<AmountCase> {};

TEST_P(LimpiaNumero, RemovesCommas)
{
    QString amount = s(GetParam().typed);
    EXPECT_EQ(Limpia_Numero(amount), s(GetParam().result));
    EXPECT_EQ(amount, s(GetParam().left));
}

// Commas are removed from the caller's text in place, spaces kept. When nothing numeric remains,
// such as ",", " 0 ", "." or "", the result is "0.00", while the caller's text keeps only its
// comma-free form.
INSTANTIATE_TEST_SUITE_P(Amounts, LimpiaNumero, ::testing::Values(
    AmountCase{"1,234,567.50", "1234567.50", "1234567.50"},
    AmountCase{",", "0.00", ""},
    AmountCase{" 0 ", "0.00", " 0 "},
    AmountCase{".", "0.00", "."},
    AmountCase{"", "0.00", ""},
    AmountCase{"12", "12", "12"},
    AmountCase{" 1,5 ", " 15 ", " 15 "}));

TEST(IncrementaValor, AddsTheStepToTheCounter)
{
    qint64 counter = 0;
    // The step is added to the counter and the new value returned as decimal text; negative steps
    // may take it below zero.
    EXPECT_EQ(Incrementa_Valor(counter, 175), s("175"));
    EXPECT_EQ(counter, 175);
    EXPECT_EQ(Incrementa_Valor(counter, -200), s("-25"));
    EXPECT_EQ(counter, -25);

    counter = std::numeric_limits<qint64>::max();
    // Overflow throws std::overflow_error and leaves the counter at its old value.
    EXPECT_THROW(Incrementa_Valor(counter, 1), std::overflow_error);
    EXPECT_EQ(counter, std::numeric_limits<qint64>::max());
}

} // namespace
