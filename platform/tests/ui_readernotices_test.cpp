// What a reader is told of renames: none of a window's controls while the
// window is being made, so a window opens heard once, by the control the
// focus comes to; renames once it is on the screen are told.

#include "WindowFocusMoves.h"
#include "WindowReaderNotices.h"
#include "WindowWaysOut.h"
#include "ui/ControlNames.h"
#include "ui/MsgBox.h"
#include "ui/ReaderNotices.h"
#include "ui/RunFocus.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>

namespace {

// A window made as the programs make theirs: its first control a tab bar,
// named by its page in use as it is polished, a field tied to its label
// and a button whose caption is set after it is made.
struct Ventana {
    QDialog ventana;
    QTabWidget* paginas = new QTabWidget(&ventana);
    QLineEdit* telefono = new QLineEdit;
    QPushButton* aceptar = new QPushButton(QStringLiteral("x"), &ventana);

    Ventana()
    {
        auto* capa = new QVBoxLayout(&ventana);
        auto* identificacion = new QWidget;
        auto* campos = new QVBoxLayout(identificacion);
        auto* rotulo = new QLabel(QStringLiteral("Teléfono:"), identificacion);
        telefono->setParent(identificacion);
        campos->addWidget(rotulo);
        campos->addWidget(telefono);
        ui::tieLabel(*rotulo, *telefono);
        paginas->addTab(identificacion, QStringLiteral("Identi&ficación"));
        auto* documentos = new QTabWidget;
        documentos->addTab(new QWidget, QStringLiteral("Información de DUAS"));
        documentos->addTab(new QWidget, QStringLiteral("Información de Exportaciones"));
        paginas->addTab(documentos, QStringLiteral("Documentos de exportaciones"));
        capa->addWidget(paginas);
        capa->addWidget(aceptar);
        aceptar->setText(QStringLiteral("&Aceptar"));
        telefono->setAccessibleName(QStringLiteral("Teléfono"));
    }
};

TEST(ReaderNotices, AWindowOpensHeardOnceByTheControlTheFocusComesTo)
{
    const ReaderNoticeLog oidos;
    Ventana v;
    showActive(v.ventana);
    QWidget* primero = QApplication::focusWidget();
    ASSERT_EQ(primero, static_cast<QWidget*>(v.paginas->tabBar()));
    EXPECT_EQ(oidos.renamesWithin(v.ventana), QStringList{});
    EXPECT_EQ(oidos.heardOf(*primero), QStringList{QStringLiteral("Identificación")});

    // On the screen, a rename is told.
    v.telefono->setAccessibleName(QStringLiteral("Teléfono fijo"));
    EXPECT_EQ(oidos.renamesWithin(v.ventana), QStringList{QStringLiteral("Teléfono fijo")});
}

// A rename the program makes untold is not told, and only that one.
TEST(ReaderNotices, ARenameMadeUntoldIsNotTold)
{
    Ventana v;
    showActive(v.ventana);
    const ReaderNoticeLog oidos;
    ui::renameUntold(*v.telefono, QStringLiteral("Identificación Teléfono"));
    EXPECT_EQ(v.telefono->accessibleName(), QStringLiteral("Identificación Teléfono"));
    v.aceptar->setText(QStringLiteral("&Grabar"));
    EXPECT_EQ(oidos.renamesWithin(v.ventana), QStringList{QStringLiteral("Grabar")});
}

// A run puts the focus aside in its window while its controls are disabled:
// the user went nowhere, so a reader hears nothing of it, neither as the run
// begins (it would hear the window's title before the run's box) nor as the
// window gets the activation back after the box, before or after the program
// goes on; it hears the control the focus comes back to.
TEST(ReaderNotices, TheFocusPutAsideForARunIsNotTold)
{
    for (const GiveBack orden : {GiveBack::AfterTheProgramGoesOn, GiveBack::BeforeTheProgramGoesOn}) {
        const char* como = orden == GiveBack::AfterTheProgramGoesOn ? "activation after" : "activation before";
        Ventana v;
        showActive(v.ventana);
        v.aceptar->setFocus();
        const ReaderNoticeLog oidos;
        {
            ui::RunFocus corrida;
            EXPECT_EQ(QApplication::focusWidget(), &v.ventana) << como << ": the focus is aside";
            v.aceptar->setEnabled(false);
            {
                ActivatingResponder respuestas(RecordingResponder::BoxCheck::Unchecked, orden);
                ui::MsgBox(QStringLiteral("No se generó el envío."));
                QCoreApplication::processEvents();
            }
            v.aceptar->setEnabled(true);
            corrida.giveBack();
        }
        QCoreApplication::processEvents();
        ASSERT_TRUE(v.ventana.isActiveWindow()) << como;
        EXPECT_EQ(QApplication::focusWidget(), v.aceptar) << como;
        EXPECT_EQ(oidos.heardOf(v.ventana), QStringList{}) << como;
        EXPECT_EQ(oidos.heardOf(*v.aceptar), QStringList{QStringLiteral("Aceptar")}) << como;
    }
}

// Turned from its focused tab bar, a page is heard once, by the bar's new
// name, which a reader keeps for when it comes back to the bar: the focus
// Qt tells on the tab turned to is not told as well.
TEST(ReaderNotices, APageTurnedFromItsFocusedTabBarIsHeardOnceByItsTab)
{
    Ventana v;
    showActive(v.ventana);
    auto* documentos = static_cast<QTabWidget*>(v.paginas->widget(1));
    const struct {
        const char* caso;
        QTabBar* barra;
        Qt::Key tecla;
        Qt::KeyboardModifiers modificadores;
        QString oido;
    } vueltas[] = {
        {"Right on the window's tab bar", v.paginas->tabBar(), Qt::Key_Right, Qt::NoModifier,
         QStringLiteral("Documentos de exportaciones")},
        {"Ctrl+Tab on a tab bar within a page", documentos->tabBar(), Qt::Key_Tab, Qt::ControlModifier,
         QStringLiteral("Documentos de exportaciones Información de Exportaciones")},
    };
    for (const auto& vuelta : vueltas) {
        vuelta.barra->setFocus();
        ASSERT_TRUE(vuelta.barra->hasFocus()) << vuelta.caso;
        const ReaderNoticeLog oidos;
        QTest::keyClick(vuelta.barra, vuelta.tecla, vuelta.modificadores);
        ASSERT_EQ(vuelta.barra->currentIndex(), 1) << vuelta.caso;
        QStringList oido;
        for (const ReaderNotice& aviso : oidos.notices())
            if (aviso.object == vuelta.barra
                && (aviso.type == QAccessible::Focus || aviso.type == QAccessible::NameChanged))
                oido << aviso.name;
        EXPECT_EQ(oido, QStringList{vuelta.oido}) << vuelta.caso;
        EXPECT_EQ(vuelta.barra->accessibleName(), vuelta.oido) << vuelta.caso << ": named for a reader that asks";
    }
}

// A drop-down list opened (Alt+Down, F4) is heard once, by the entry its
// list stands on, never as a list without a name (Qt's list that pops up);
// closed (Enter, Escape), by the drop-down's own name once.
TEST(ReaderNotices, ADropDownListIsHeardOnceByItsEntryAsItOpensAndByItsNameAsItCloses)
{
    const struct {
        const char* caso;
        Qt::Key abre;
        Qt::KeyboardModifiers con;
        Qt::Key cierra;
    } casos[] = {
        {"Alt+Down, Escape", Qt::Key_Down, Qt::AltModifier, Qt::Key_Escape},
        {"F4, Enter", Qt::Key_F4, Qt::NoModifier, Qt::Key_Return},
    };
    for (const auto& caso : casos) {
        QWidget ventana;
        auto* capa = new QVBoxLayout(&ventana);
        auto* rotulo = new QLabel(QStringLiteral("Medio de pago:"), &ventana);
        auto* medio = new QComboBox(&ventana);
        medio->addItems({QStringLiteral("01 DEPOSITO"), QStringLiteral("02 GIRO"), QStringLiteral("03 CHEQUE")});
        medio->setCurrentIndex(1);
        capa->addWidget(rotulo);
        capa->addWidget(medio);
        ui::tieLabel(*rotulo, *medio);
        showActive(ventana);
        medio->setFocus();
        const ReaderNoticeLog oidos;
        QTest::keyClick(medio, caso.abre, caso.con);
        QCoreApplication::processEvents();
        ASSERT_TRUE(medio->view()->isVisible()) << caso.caso;
        for (const ReaderNoticeLog::Pace ritmo : {ReaderNoticeLog::Pace::InStep, ReaderNoticeLog::Pace::Late})
            EXPECT_EQ(oidos.heard(ritmo).join(QStringLiteral(" | ")).toStdString(), "02 GIRO") << caso.caso;

        const ReaderNoticeLog alCerrar;
        QTest::keyClick(medio->view(), caso.cierra);
        QCoreApplication::processEvents();
        ASSERT_FALSE(medio->view()->isVisible()) << caso.caso;
        ASSERT_EQ(QApplication::focusWidget(), medio) << caso.caso;
        const QString nombre = QAccessible::queryAccessibleInterface(medio)->text(QAccessible::Name);
        EXPECT_EQ(alCerrar.heard(ReaderNoticeLog::Pace::InStep), QStringList{nombre}) << caso.caso;
    }
}

} // namespace
