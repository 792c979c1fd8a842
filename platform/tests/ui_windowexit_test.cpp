// Every way out of a window is its own exit: Escape and the window
// manager's close press "Salir" or "Cancelar", ask before they throw away a
// record being typed, and give way to a window that keeps Escape for itself.

#include "RecordingResponder.h"
#include "WindowWaysOut.h"
#include "ui/WindowExit.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QInputDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <QVBoxLayout>
#include <gtest/gtest.h>

#include <functional>

namespace {

// A window with a field, a list, two options, a check box, an exit button
// and another button. Its exit closes it, as the windows' exits do.
struct ConSalir {
    QDialog ventana;
    QLineEdit* campo;
    QComboBox* lista;
    QRadioButton* opcion1;
    QRadioButton* opcion2;
    QCheckBox* casilla;
    QPushButton* grabar;
    QPushButton* salir;
    int salidas = 0;

    explicit ConSalir(const QString& leyenda)
    {
        auto* capa = new QVBoxLayout(&ventana);
        campo = new QLineEdit(&ventana);
        lista = new QComboBox(&ventana);
        lista->addItems({QStringLiteral("Uno"), QStringLiteral("Dos")});
        opcion1 = new QRadioButton(QStringLiteral("&Uno"), &ventana);
        opcion2 = new QRadioButton(QStringLiteral("&Dos"), &ventana);
        opcion1->setChecked(true);
        casilla = new QCheckBox(QStringLiteral("&Todos"), &ventana);
        grabar = new QPushButton(QStringLiteral("&Grabar"), &ventana);
        salir = new QPushButton(leyenda, &ventana);
        for (QWidget* control : {static_cast<QWidget*>(campo), static_cast<QWidget*>(lista),
                                 static_cast<QWidget*>(opcion1), static_cast<QWidget*>(opcion2),
                                 static_cast<QWidget*>(casilla), static_cast<QWidget*>(grabar),
                                 static_cast<QWidget*>(salir)})
            capa->addWidget(control);
        QObject::connect(salir, &QPushButton::clicked, &ventana, [this] {
            ++salidas;
            ventana.close();
        });
    }

    // What the user typed and chose, as a test reads it back.
    QString contenido() const
    {
        return campo->text() + QLatin1Char('|') + lista->currentText() + QLatin1Char('|')
               + QString::number(opcion2->isChecked()) + QString::number(casilla->isChecked());
    }
};

// A click on an option's mark: the middle of a wide option is beside it.
void pulsa(QAbstractButton* opcion)
{
    QTest::mouseClick(opcion, Qt::LeftButton, Qt::NoModifier, QPoint(6, opcion->height() / 2));
}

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

// Both ways out, by what the window holds: a window of choices is left
// whatever was typed; one that holds a record is left while nothing typed
// or chosen would be lost, and asks first otherwise, unless its exit asks
// its own question. A save, or what the program itself puts in the fields,
// counts for nothing.
TEST(WindowExit, EveryWayOutLeavesOrAsksByWhatTheWindowHolds)
{
    const auto teclea = [](ConSalir& v) { QTest::keyClicks(v.campo, QStringLiteral("20100")); };
    const struct {
        const char* caso;
        bool registro;
        std::function<void(ConSalir&)> antes;
        WayOutTakes salida;
    } casos[] = {
        {"choice, nothing typed", false, [](ConSalir&) {}, WayOutTakes::Leaves},
        {"choice, typed in a field", false, teclea, WayOutTakes::Leaves},
        {"choice, chosen in a list", false, [](ConSalir& v) { QTest::keyClick(v.lista, Qt::Key_Down); }, WayOutTakes::Leaves},
        {"record, nothing typed", true, [](ConSalir&) {}, WayOutTakes::Leaves},
        {"record, typed in a field", true, teclea, WayOutTakes::AsksToLeave},
        {"record, chosen in a list", true, [](ConSalir& v) { QTest::keyClick(v.lista, Qt::Key_Down); },
         WayOutTakes::AsksToLeave},
        {"record, typed, then reformatted by the program", true,
         [](ConSalir& v) {
             QTest::keyClicks(v.campo, QStringLiteral("1500"));
             v.campo->setText(QStringLiteral("1,500.00"));
         },
         WayOutTakes::AsksToLeave},
        {"record, typed, then saved", true,
         [&](ConSalir& v) {
             teclea(v);
             ui::markSaved(v.ventana);
         },
         WayOutTakes::Leaves},
        {"record, filled by the program", true,
         [](ConSalir& v) {
             v.campo->setText(QStringLiteral("20100"));
             v.lista->setCurrentIndex(1);
         },
         WayOutTakes::Leaves},
        {"choice, option chosen", false, [](ConSalir& v) { pulsa(v.opcion2); }, WayOutTakes::Leaves},
        {"record, option chosen by a click", true, [](ConSalir& v) { pulsa(v.opcion2); }, WayOutTakes::AsksToLeave},
        {"record, option chosen by an arrow", true,
         [](ConSalir& v) {
             v.opcion1->setFocus(Qt::TabFocusReason);
             QTest::keyClick(v.opcion1, Qt::Key_Down);
         },
         WayOutTakes::AsksToLeave},
        {"record, check box ticked by Space", true,
         [](ConSalir& v) {
             v.casilla->setFocus(Qt::TabFocusReason);
             QTest::keyClick(v.casilla, Qt::Key_Space);
         },
         WayOutTakes::AsksToLeave},
        {"record, the chosen option clicked again", true, [](ConSalir& v) { pulsa(v.opcion1); }, WayOutTakes::Leaves},
        {"record, options and box set by the program, then the chosen option clicked", true,
         [](ConSalir& v) {
             v.opcion2->setChecked(true);
             v.casilla->setChecked(true);
             pulsa(v.opcion2);
         },
         WayOutTakes::Leaves},
        {"record, typed, where the exit asks", true,
         [&](ConSalir& v) {
             ui::setExitAsks(v.ventana);
             teclea(v);
         },
         WayOutTakes::Leaves},
        {"record, typed, where the exit asks no more", true,
         [&](ConSalir& v) {
             ui::setExitAsks(v.ventana);
             ui::setExitAsks(v.ventana, false);
             teclea(v);
         },
         WayOutTakes::AsksToLeave},
    };
    RecordingResponder respuestas;
    for (const auto& caso : casos) {
        for (const WayOut via : {WayOut::Escape, WayOut::Close}) {
            const std::string como = std::string(caso.caso) + ", " + nameOf(via);
            ConSalir v(QStringLiteral("&Salir"));
            v.ventana.setWindowTitle(QStringLiteral("Registro"));
            if (caso.registro)
                ui::setHoldsRecord(v.ventana);
            showActive(v.ventana);
            v.campo->setFocus(Qt::TabFocusReason);
            caso.antes(v);
            expectWayOut(v.ventana, via, caso.salida, respuestas, [&v] { return v.contenido(); }, caso.caso);
            EXPECT_EQ(v.salidas, 1) << como;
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
// window manager's close, which asks first where a typed record would be lost.
TEST(WindowExit, AWindowThatKeepsEscapeIsLeftByItsExitAlone)
{
    RecordingResponder respuestas;
    for (const bool tecleado : {false, true}) {
        ConSalir v(QStringLiteral("&Salir"));
        ui::setEscapeStays(v.ventana);
        ui::setHoldsRecord(v.ventana);
        showActive(v.ventana);
        if (tecleado)
            QTest::keyClicks(v.campo, QStringLiteral("20100"));
        respuestas.clear();
        escape(*v.campo);
        EXPECT_TRUE(v.ventana.isVisible()) << tecleado;
        EXPECT_TRUE(respuestas.boxes().isEmpty()) << tecleado;
        respuestas.nextAnswer(ui::Answer::Yes);
        closeAsTheWindowManagerDoes(v.ventana);
        EXPECT_EQ(respuestas.boxes().size(), tecleado ? 1 : 0) << tecleado;
        EXPECT_EQ(v.salidas, 1) << tecleado;
        EXPECT_FALSE(v.ventana.isVisible()) << tecleado;
    }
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
