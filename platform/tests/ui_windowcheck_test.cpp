// The window check finds cut texts, stray controls and hidden menus, and
// passes a window whose controls hold their texts; the application font is
// the one the windows are sized for.

#include "WindowCheck.h"
#include "ui/Application.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFontInfo>
#include <QLabel>
#include <QMainWindow>
#include <QMenuBar>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTabWidget>
#include <QTableView>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::SizeIs;

namespace {

template <typename T>
T* place(QWidget& window, const QString& name, const QString& text, QRect where)
{
    auto* control = new T(text, &window);
    control->setObjectName(name);
    control->setGeometry(where);
    return control;
}

TEST(AppFont, IsTheSuitesSansSerifOfElevenPixels)
{
    const QFont font = QApplication::font();
    EXPECT_EQ(font.pixelSize(), 11);
    EXPECT_EQ(QFontInfo(font).family(), QStringLiteral("Liberation Sans"));
}

// Qt's own dialogs (the printer set-up among them) speak Spanish.
TEST(AppFont, ALargerFontGrowsWhetherItsSizeIsInPixelsOrPoints)
{
    const QFont pixels = ui::largerFont(ui::applicationFont(), 6);
    EXPECT_EQ(pixels.pixelSize(), 11 + 8);

    QFont puntos;
    puntos.setPointSize(8);
    EXPECT_EQ(ui::largerFont(puntos, 4).pointSize(), 12);
}

TEST(AppFont, QtsOwnDialogsAreInSpanish)
{
    EXPECT_EQ(QCoreApplication::translate("QPrintDialog", "Print"), QStringLiteral("Imprimir"));
    EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "Cancel"), QStringLiteral("Cancelar"));
}

TEST(WindowCheck, PassesControlsThatHoldTheirTexts)
{
    QWidget window;
    window.resize(300, 200);
    place<QLabel>(window, QStringLiteral("lblNombre"), QStringLiteral("Nombre:"), {10, 10, 120, 20});
    place<QLabel>(window, QStringLiteral("lblDos"), QStringLiteral("Una\nDos"), {10, 35, 120, 40});
    place<QPushButton>(window, QStringLiteral("cmdAceptar"), QStringLiteral("&Aceptar"), {10, 80, 100, 25});
    place<QCheckBox>(window, QStringLiteral("chkActivo"), QStringLiteral("Activo"), {10, 110, 120, 20});
    EXPECT_THAT(showAndCheckWindow(window), IsEmpty());
}

TEST(WindowCheck, FindsEachCutOrStrayControl)
{
    QWidget window;
    window.resize(300, 200);
    place<QLabel>(window, QStringLiteral("lblLargo"), QStringLiteral("Un rótulo demasiado largo"), {10, 10, 40, 20});
    place<QLabel>(window, QStringLiteral("lblBajo"), QStringLiteral("Uno\nDos\nTres"), {10, 35, 100, 15});
    place<QPushButton>(window, QStringLiteral("cmdCorto"), QStringLiteral("Grabar los cambios"), {10, 60, 40, 25});
    place<QCheckBox>(window, QStringLiteral("chkCorto"), QStringLiteral("Incluir anulados"), {10, 90, 40, 20});
    place<QLabel>(window, QStringLiteral("lblFuera"), QStringLiteral("x"), {280, 190, 40, 20});
    auto* combo = new QComboBox(&window);
    combo->setObjectName(QStringLiteral("cboDoc"));
    combo->addItems({QStringLiteral("RUC"), QStringLiteral("LIBRETA ELECTORAL (DNI)")});
    combo->setGeometry(10, 120, 70, 21);

    const QStringList findings = showAndCheckWindow(window);
    const QString all = findings.join(QLatin1Char('\n'));
    EXPECT_THAT(findings, SizeIs(6)) << all.toStdString();
    for (const char* name : {"lblLargo", "lblBajo", "cmdCorto", "chkCorto", "lblFuera", "cboDoc"})
        EXPECT_THAT(all.toStdString(), HasSubstr(name));
    EXPECT_THAT(all.toStdString(), HasSubstr("LIBRETA ELECTORAL (DNI)"));
}

TEST(WindowCheck, FindsCutColumnHeadersAndTabs)
{
    QWidget window;
    window.resize(400, 300);
    auto* grid = new QTableView(&window);
    grid->setObjectName(QStringLiteral("grdContrib"));
    grid->setGeometry(10, 10, 380, 150);
    QStandardItemModel model(2, 2);
    model.setHorizontalHeaderLabels({QStringLiteral("RUC"), QStringLiteral("Apellidos y nombres o razón social")});
    grid->setModel(&model);
    grid->setColumnWidth(0, 100);
    grid->setColumnWidth(1, 60);
    auto* tabs = new QTabWidget(&window);
    tabs->setObjectName(QStringLiteral("tabDatos"));
    tabs->setGeometry(10, 170, 380, 120);
    tabs->addTab(new QWidget, QStringLiteral("General"));

    const QStringList findings = showAndCheckWindow(window);
    ASSERT_THAT(findings, SizeIs(1)) << findings.join(QLatin1Char('\n')).toStdString();
    EXPECT_THAT(findings.at(0).toStdString(), HasSubstr("Apellidos y nombres o razón social"));
}

TEST(WindowCheck, FindsMenusHiddenBehindTheOverflowButton)
{
    QMainWindow window;
    window.setFixedSize(120, 80);
    for (const char* title : {"&Archivo", "&Mantenimiento", "&Reportes", "A&yuda"})
        window.menuBar()->addMenu(QString::fromUtf8(title));
    const QStringList findings = showAndCheckWindow(window);
    const QString all = findings.join(QLatin1Char('\n'));
    EXPECT_THAT(all.toStdString(), HasSubstr("overflow"));
    EXPECT_THAT(all.toStdString(), HasSubstr("Ayuda"));

    window.setFixedSize(400, 80);
    QApplication::processEvents();
    EXPECT_THAT(checkWindow(window), IsEmpty());
}

} // namespace
