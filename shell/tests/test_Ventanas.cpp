// The shell's windows at their sizes, in the suite's font: every text whole,
// every control inside, every menu on the menu bar.

#include "FrmInicio.h"
#include "ShellPrueba.h"
#include "WindowCheck.h"
#include "frmMensaje.h"

#include <QMenuBar>
#include <QStyle>
#include <gmock/gmock.h>

namespace {

using ::testing::IsEmpty;
using ShellVentanas = ShellPrueba;

// Joins the findings one per line, so that a failing check prints each problem on its own line.
QString Informe(const QStringList& hallazgos)
{
    return hallazgos.join(QLatin1Char('\n'));
}

// Arranca brings up the shell, then showAndCheckWindow shows the main window and returns its
// findings, which are empty when every text, control and menu fits. The window must also offer no
// maximize button.
TEST_F(ShellVentanas, TheMainWindowHoldsItsMenusAndPanels)
{
    Arranca();
    const QStringList hallazgos = showAndCheckWindow(*principal);
    EXPECT_THAT(hallazgos, IsEmpty()) << Informe(hallazgos).toStdString();
    EXPECT_FALSE(principal->windowFlags().testFlag(Qt::WindowMaximizeButtonHint));
}

TEST_F(ShellVentanas, TheLoginWindowHoldsItsTextsAndEchoesStars)
{
    instalacion.prepare(contexto);
    // Each mode builds a fresh login form on the same prepared context, and the mode name is
    // printed with any findings so that a failure shows which mode broke.
    for (const QString& modo : {QStringLiteral("Inicio"), QStringLiteral("CambioUser"), QStringLiteral("Restore")}) {
        contexto.ModoClave = modo;
        contexto.UsuarioActivo = QStringLiteral("TRUVELOK");
        FrmClave frm(contexto, nullptr);
        const QStringList hallazgos = showAndCheckWindow(frm);
        EXPECT_THAT(hallazgos, IsEmpty()) << modo.toStdString() << "\n" << Informe(hallazgos).toStdString();
        EXPECT_FALSE(frm.windowFlags().testFlag(Qt::WindowMaximizeButtonHint));

        auto* clave = frm.findChild<QLineEdit*>(QStringLiteral("Txtclave"));
        EXPECT_EQ(clave->echoMode(), QLineEdit::Password);
        // The echo mode alone does not fix the masking character, so the style's password
        // character for this edit is also compared with '*'.
        EXPECT_EQ(clave->style()->styleHint(QStyle::SH_LineEdit_PasswordCharacter, nullptr, clave), int('*'));
    }
}

TEST_F(ShellVentanas, TheClosingWindowHoldsItsText)
{
    instalacion.prepare(contexto);
    frmMensaje cierre(contexto, nullptr);
    const QStringList hallazgos = showAndCheckWindow(cierre);
    EXPECT_THAT(hallazgos, IsEmpty()) << Informe(hallazgos).toStdString();
}

// The splash window is checked without starting the shell: it must be exactly 498×306 and
// frameless, and its labels must read these three texts in child order.
TEST_F(ShellVentanas, TheSplashWindowShowsItsTextsWholeAndReadable)
{
    FrmInicio presentacion;
    EXPECT_EQ(presentacion.size(), QSize(498, 306));
    EXPECT_TRUE(presentacion.windowFlags().testFlag(Qt::FramelessWindowHint));
    QStringList textos;
    for (const QLabel* texto : presentacion.findChildren<QLabel*>())
        textos << texto->text();
    EXPECT_EQ(textos, QStringList({QStringLiteral("Torvelin"), QStringLiteral("JXW"), QStringLiteral("Versión 1.0")}));
    const QStringList hallazgos = showAndCheckWindow(presentacion);
    EXPECT_THAT(hallazgos, IsEmpty()) << Informe(hallazgos).toStdString();
}

} // namespace
