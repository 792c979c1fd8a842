// What the application sets once for every window: texts readable in every
// state, the grey look of locked fields, and windows wide enough for their
// titles.

#include "ui/Application.h"
#include "ui/Palette.h"

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QPalette>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>
#include <QWidget>
#include <gtest/gtest.h>

namespace {

constexpr QPalette::ColorGroup Grupos[] = {QPalette::Active, QPalette::Inactive, QPalette::Disabled};

// The text and background a control of each kind is drawn with.
struct Pareja {
    QPalette::ColorRole texto;
    QPalette::ColorRole fondo;
};
constexpr Pareja Parejas[] = {
    {QPalette::Text, QPalette::Base},
    {QPalette::WindowText, QPalette::Window},
    {QPalette::ButtonText, QPalette::Button},
};

void esperaLegible(const QPalette& paleta, const char* que)
{
    for (QPalette::ColorGroup grupo : Grupos)
        for (const Pareja& pareja : Parejas)
            EXPECT_GE(ui::contrastRatio(paleta.color(grupo, pareja.texto), paleta.color(grupo, pareja.fondo)),
                      ui::MinimumContrast)
                << que << " group " << grupo << " role " << pareja.texto;
}

TEST(Palette, ContrastRatiosAreThoseOfTheGuidelines)
{
    EXPECT_NEAR(ui::contrastRatio(Qt::black, Qt::white), 21.0, 0.01);
    EXPECT_NEAR(ui::contrastRatio(Qt::white, Qt::white), 1.0, 0.01);
    // The grey-on-grey of a locked field before: unreadable.
    EXPECT_LT(ui::contrastRatio(QColor(0xBE, 0xBE, 0xBE), QColor(0xC0, 0xC0, 0xC0)), 1.1);
    EXPECT_NEAR(ui::contrastRatio(Qt::black, QColor(0xC0, 0xC0, 0xC0)), 11.5, 0.1);
}

TEST(Palette, TheApplicationsTextsAreReadableInEveryState)
{
    esperaLegible(QApplication::palette(), "application");

    QPalette tenue;
    tenue.setColor(QPalette::Disabled, QPalette::WindowText, QColor(0xBE, 0xBE, 0xBE));
    tenue.setColor(QPalette::Disabled, QPalette::Window, QColor(0xEF, 0xEF, 0xEF));
    tenue.setColor(QPalette::Active, QPalette::WindowText, QColor(0x10, 0x10, 0x10));
    ui::makeReadable(tenue);
    EXPECT_GE(ui::contrastRatio(tenue.color(QPalette::Disabled, QPalette::WindowText), QColor(0xEF, 0xEF, 0xEF)),
              ui::MinimumContrast);
    // A colour that was readable is kept.
    EXPECT_EQ(tenue.color(QPalette::Active, QPalette::WindowText), QColor(0x10, 0x10, 0x10));
}

TEST(Palette, ALockedFieldIsGreyAndReadableEnabledReadOnlyOrDisabled)
{
    QWidget ventana;
    auto* campo = new QLineEdit(QStringLiteral("F001"), &ventana);
    auto* lista = new QComboBox(&ventana);
    for (QWidget* control : {static_cast<QWidget*>(campo), static_cast<QWidget*>(lista)}) {
        ui::paintLocked(*control, true);
        EXPECT_EQ(control->palette().color(QPalette::Disabled, QPalette::Base), QColor(0xC0, 0xC0, 0xC0));
        EXPECT_EQ(control->palette().color(QPalette::Active, QPalette::Button), QColor(0xC0, 0xC0, 0xC0));
        esperaLegible(control->palette(), "locked");
        ui::paintLocked(*control, false);
        EXPECT_EQ(control->palette().color(QPalette::Active, QPalette::Base),
                  QApplication::palette(control).color(QPalette::Active, QPalette::Base));
        esperaLegible(control->palette(), "open");
    }

    ui::setLockedLook(*campo);
    EXPECT_EQ(campo->palette().color(QPalette::Disabled, QPalette::Base), QColor(0xC0, 0xC0, 0xC0));
    EXPECT_EQ(campo->palette().color(QPalette::Active, QPalette::Base),
              QApplication::palette(campo).color(QPalette::Active, QPalette::Base));
    esperaLegible(campo->palette(), "locked when disabled");
}

// A window narrower than its title is widened as it is shown, and again
// when a longer title comes; a fixed window stays fixed, at its height, and
// about its middle. A window without a title bar keeps its width.
TEST(WindowTitles, AWindowIsWidenedToShowItsWholeTitle)
{
    QDialog fija;
    fija.setWindowTitle(QStringLiteral("Restaurar Copia de Seguridad"));
    ui::setFixedWindow(fija, 120, 80);
    fija.move(300, 200);
    fija.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&fija));
    EXPECT_EQ(fija.width(), ui::widthForTitle(QStringLiteral("Restaurar Copia de Seguridad")));
    EXPECT_EQ(fija.minimumSize(), fija.maximumSize());
    EXPECT_EQ(fija.height(), 80);
    EXPECT_NEAR(fija.geometry().center().x(), 300 + 60, 1);

    fija.setWindowTitle(QStringLiteral("Generar Declaraciones para KERVO - Seleccionar Declaraciones"));
    QApplication::processEvents();
    EXPECT_EQ(fija.width(), ui::widthForTitle(fija));

    QWidget sinBarra(nullptr, Qt::Window | Qt::FramelessWindowHint);
    sinBarra.setWindowTitle(QStringLiteral("Restaurar Copia de Seguridad"));
    sinBarra.resize(120, 80);
    sinBarra.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&sinBarra));
    EXPECT_EQ(ui::widthForTitle(sinBarra), 0);
    EXPECT_EQ(sinBarra.width(), 120);
}

} // namespace
