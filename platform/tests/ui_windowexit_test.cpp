// Every way out of a window is its own exit: Escape and the window
// manager's close press "Salir" or "Cancelar", never throw away what was
// typed where the exit asks nothing, and give way to a window that keeps
// Escape for itself.

#include "WindowWaysOut.h"
#include "ui/WindowExit.h"

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QInputDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <QVBoxLayout>
#include <gtest/gtest.h>

#include <functional>

namespace {

// A window with a field, a list, an exit button and another button. Its
// exit closes it, as the windows' exits do.
struct ConSalir {
    QDialog ventana;
    QLineEdit* campo;
    QComboBox* lista;
    QPushButton* grabar;
    QPushButton* salir;
    int salidas = 0;

    explicit ConSalir(const QString& leyenda)
    {
        auto* capa = new QVBoxLayout(&ventana);
        campo = new QLineEdit(&ventana);
        lista = new QComboBox(&ventana);
        lista->addItems({QStringLiteral("Uno"), QStringLiteral("Dos")});
        grabar = new QPushButton(QStringLiteral("&Grabar"), &ventana);
        salir = new QPushButton(leyenda, &ventana);
        for (QWidget* control : {static_cast<QWidget*>(campo), static_cast<QWidget*>(lista),
                                 static_cast<QWidget*>(grabar), static_cast<QWidget*>(salir)})
            capa->addWidget(control);
        QObject::connect(salir, &QPushButton::clicked, &ventana, [this] {
            ++salidas;
            ventana.close();
        });
    }
};

void escape(QWidget& control)
{
    QTest::keyClick(&control, Qt::Key_Escape);
}

TEST(WindowExit, EscapeFromAnyControlPressesTheExitOrCancelButton)
{
    for (const QString& leyenda : {QStringLiteral("&Salir"), QStringLiteral("Cancelar"), QStringLiteral("&Cancelar ")}) {
        for (int control = 0; control < 3; ++control) {
            ConSalir v(leyenda);
            showActive(v.ventana);
            QWidget* foco = std::array<QWidget*, 3>{v.campo, v.lista, v.grabar}[control];
            foco->setFocus(Qt::TabFocusReason);
            escape(*foco);
            EXPECT_EQ(v.salidas, 1) << leyenda.toStdString() << " " << control;
            EXPECT_FALSE(v.ventana.isVisible());
        }
    }
}

// Both ways out, in a window whose exit asks nothing: they press the exit
// unless something typed or chosen would be lost; a save, or what the
// program itself puts in the fields, counts for nothing.
TEST(WindowExit, NothingTypedIsThrownAwayWhereTheExitAsksNothing)
{
    const struct {
        const char* caso;
        std::function<void(ConSalir&)> antes;
        bool sale;
    } casos[] = {
        {"nothing typed", [](ConSalir&) {}, true},
        {"typed in a field", [](ConSalir& v) { QTest::keyClicks(v.campo, QStringLiteral("20100")); }, false},
        {"chosen in a list", [](ConSalir& v) { QTest::keyClick(v.lista, Qt::Key_Down); }, false},
        {"typed, then reformatted by the program",
         [](ConSalir& v) {
             QTest::keyClicks(v.campo, QStringLiteral("1500"));
             v.campo->setText(QStringLiteral("1,500.00"));
         },
         false},
        {"typed, then saved",
         [](ConSalir& v) {
             QTest::keyClicks(v.campo, QStringLiteral("20100"));
             ui::markSaved(v.ventana);
         },
         true},
        {"filled by the program",
         [](ConSalir& v) {
             v.campo->setText(QStringLiteral("20100"));
             v.lista->setCurrentIndex(1);
         },
         true},
        {"typed, where the exit asks",
         [](ConSalir& v) {
             ui::setExitAsks(v.ventana);
             QTest::keyClicks(v.campo, QStringLiteral("20100"));
         },
         true},
        {"typed, where the exit asks no more",
         [](ConSalir& v) {
             ui::setExitAsks(v.ventana);
             ui::setExitAsks(v.ventana, false);
             QTest::keyClicks(v.campo, QStringLiteral("20100"));
         },
         false},
    };
    for (const auto& caso : casos) {
        for (const bool porEscape : {true, false}) {
            ConSalir v(QStringLiteral("&Salir"));
            showActive(v.ventana);
            v.campo->setFocus(Qt::TabFocusReason);
            caso.antes(v);
            if (porEscape)
                escape(*v.campo);
            else
                closeAsTheWindowManagerDoes(v.ventana);
            const std::string como = std::string(caso.caso) + (porEscape ? ", Escape" : ", close");
            EXPECT_EQ(v.salidas, caso.sale ? 1 : 0) << como;
            EXPECT_EQ(v.ventana.isVisible(), !caso.sale) << como;
            if (!caso.sale) {
                EXPECT_FALSE(v.campo->text().isEmpty() && v.lista->currentIndex() == 0) << como;
            }
        }
    }
}

TEST(WindowExit, NeitherWayOutDoesAnythingWhileTheExitIsDisabled)
{
    ConSalir v(QStringLiteral("&Salir"));
    showActive(v.ventana);
    v.salir->setEnabled(false);
    QSignalSpy rechazado(&v.ventana, &QDialog::rejected);
    escape(*v.campo);
    closeAsTheWindowManagerDoes(v.ventana);
    EXPECT_TRUE(v.ventana.isVisible());
    EXPECT_EQ(rechazado.count(), 0);
    EXPECT_EQ(v.salidas, 0);
}

// A window that keeps Escape for itself is left by its buttons and by the
// window manager's close, which asks as its exit asks.
TEST(WindowExit, AWindowThatKeepsEscapeIsLeftByItsExitAlone)
{
    ConSalir v(QStringLiteral("&Salir"));
    ui::setEscapeStays(v.ventana);
    showActive(v.ventana);
    escape(*v.campo);
    EXPECT_TRUE(v.ventana.isVisible());
    closeAsTheWindowManagerDoes(v.ventana);
    EXPECT_EQ(v.salidas, 1);
    EXPECT_FALSE(v.ventana.isVisible());
}

// The exit may keep the window open (a question answered "Cancelar"), and
// a window closing itself after its exit is not asked again.
TEST(WindowExit, TheExitDecidesAndIsAskedOnce)
{
    ConSalir v(QStringLiteral("&Salir"));
    bool seQueda = true;
    QObject::disconnect(v.salir, nullptr, &v.ventana, nullptr);
    QObject::connect(v.salir, &QPushButton::clicked, &v.ventana, [&] {
        ++v.salidas;
        if (!seQueda)
            v.ventana.close();
    });
    showActive(v.ventana);
    closeAsTheWindowManagerDoes(v.ventana);
    EXPECT_EQ(v.salidas, 1);
    EXPECT_TRUE(v.ventana.isVisible());
    seQueda = false;
    closeAsTheWindowManagerDoes(v.ventana);
    EXPECT_EQ(v.salidas, 2);
    EXPECT_FALSE(v.ventana.isVisible());
}

TEST(WindowExit, ADialogWithoutExitButtonClosesAsQtClosesIt)
{
    ConSalir v(QStringLiteral("&Cerrar"));
    showActive(v.ventana);
    QSignalSpy rechazado(&v.ventana, &QDialog::rejected);
    escape(*v.campo);
    EXPECT_EQ(rechazado.count(), 1);
    showActive(v.ventana);
    closeAsTheWindowManagerDoes(v.ventana);
    EXPECT_EQ(rechazado.count(), 2);
    EXPECT_EQ(v.salidas, 0);
}

// Qt's own dialogs keep their keys: Escape in the input box cancels what
// was typed there, as it always did.
TEST(WindowExit, QtsOwnDialogsKeepTheirEscape)
{
    QInputDialog caja;
    caja.setLabelText(QStringLiteral("Número"));
    showActive(caja);
    auto* campo = caja.findChild<QLineEdit*>();
    ASSERT_TRUE(campo);
    QTest::keyClicks(campo, QStringLiteral("123"));
    escape(*campo);
    EXPECT_FALSE(caja.isVisible());
    EXPECT_EQ(caja.result(), int(QDialog::Rejected));
    EXPECT_EQ(ui::exitButton(caja), nullptr);
}

} // namespace
