// The shell's start: one copy only, the splash wait, the start-up options,
// the release of a user left behind, the start-up failure message, and the
// main window that the login leaves behind.

#include "ShellPrueba.h"
#include "WindowWaysOut.h"

#include <QApplication>
#include <QFileInfo>

namespace {

using ShellInicio = ShellPrueba;

// Looks for a visible top-level widget named FrmInicio; the splash test calls it from the clock
// hook so that only clock readings taken while the splash is up are recorded.
bool PresentacionVisible()
{
    const QWidgetList ventanas = QApplication::topLevelWidgets();
    return std::any_of(ventanas.begin(), ventanas.end(), [](const QWidget* ventana) {
        return ventana->objectName() == QLatin1String("FrmInicio") && ventana->isVisible();
    });
}

// Arranca leaves the first copy running in contexto and principal. Main on a fresh context must
// then end with ProgramEnded after exactly one information box, with no modal form and no
// connection. The first copy keeps its window, its connection and TRUVELOK as the user in both the
// ini and the window registry.
TEST_F(ShellInicio, ASecondCopyShowsItsMessageAndLeavesTheFirstAlone)
{
    Arranca();
    ContextoShell segundo;
    EXPECT_THROW(Main000::Main(segundo), runtime::ProgramEnded);

    ASSERT_EQ(respuestas.boxes().size(), 1);
    EXPECT_EQ(respuestas.boxes()[0].text, QStringLiteral("La aplicación ya se encuentra en Ejecución"));
    EXPECT_EQ(respuestas.boxes()[0].title, QStringLiteral("Presentación Electrónica"));
    EXPECT_EQ(respuestas.boxes()[0].icon, ui::Icon::Information);
    EXPECT_TRUE(respuestas.modalForms().isEmpty());
    EXPECT_FALSE(segundo.Conectado);

    EXPECT_TRUE(principal->isVisible());
    EXPECT_TRUE(contexto.Conectado);
    EXPECT_EQ(instalacion.ini(QStringLiteral("SysUser")), QStringLiteral("TRUVELOK"));
    EXPECT_EQ(window::cWindows().userOfWindow(Main000::TituloPrincipal), QStringLiteral("TRUVELOK"));
}

// The start time of the fake clock. The cases start at 0, 400 and 600 ms past a second, and one
// starts at 23:59:58.700 on 31 December so that the wait crosses midnight and the year's end.
struct CasoPresentacion {
    QTime inicio;
    QDate dia;
};

class ShellPresentacion : public ShellPrueba, public ::testing::WithParamInterface<CasoPresentacion> {};

TEST_P(ShellPresentacion, StaysTwoToThreeSeconds)
{
    QList<QDateTime> vista;
    // The callback is handed each clock value the start reads, and keeps only those read while the
    // splash is visible.
    Reloj(QDateTime(GetParam().dia, GetParam().inicio), 100, [&vista](const QDateTime& leido) {
        if (PresentacionVisible())
            vista << leido;
    });
    Arranca();

    ASSERT_FALSE(vista.isEmpty());
    // The span from the first to the last reading seen with the splash up. For a start at
    // 10:15:00.600, a last reading at 10:15:03.100 gives 2500 ms, inside the allowed 2000 to 3000.
    const qint64 duracion = vista.first().msecsTo(vista.last());
    EXPECT_GE(duracion, 2000);
    EXPECT_LE(duracion, 3000);
    EXPECT_FALSE(PresentacionVisible());
    // It sleeps through the wait instead of reading the clock over and over.
    EXPECT_LE(vista.size(), 4);
    EXPECT_GE(dormido, 1500);
    EXPECT_LE(dormido, 3000);
}

INSTANTIATE_TEST_SUITE_P(Shell, ShellPresentacion,
                         ::testing::Values(CasoPresentacion{QTime(10, 15, 0, 0), QDate(2024, 5, 14)},
                                           CasoPresentacion{QTime(10, 15, 0, 400), QDate(2024, 5, 14)},
                                           CasoPresentacion{QTime(10, 15, 0, 600), QDate(2024, 5, 14)},
                                           CasoPresentacion{QTime(23, 59, 58, 700), QDate(2024, 12, 31)}));

// The SysAsist value counts as one only when it is a 1 with trailing blanks at most. A leading
// blank inside quotes, an empty value or a zero all leave the welcome window off.
TEST_F(ShellInicio, OnlyAnExactOneShowsTheWelcomeWindow)
{
    const QList<std::pair<QString, bool>> casos = {
        {QString(), false},
        {QStringLiteral("0"), false},
        {QStringLiteral("\" 1\""), false},
        {QStringLiteral("1 "), true},
        {QStringLiteral("1"), true},
    };
    // Preparing once is enough because each pass overwrites the same ini key before Lee_Opciones
    // reads it again.
    instalacion.prepare(contexto);
    for (const auto& [valor, muestra] : casos) {
        instalacion.setIni(QStringLiteral("SysAsist"), valor);
        Main000::Lee_Opciones(contexto);
        EXPECT_EQ(contexto.MostrarAsistente, muestra) << valor.toStdString();
    }
}

// Every CLAVES row is marked unavailable and SysUser is left set, as after a session that never
// logged out. The modal hook runs at the login form, samples the table and the active user there,
// and then rejects, which ends Main with ProgramEnded.
TEST_F(ShellInicio, AUserLeftBehindIsReleasedBeforeTheLogin)
{
    {
        // The inner block ends this connection before Main runs.
        db::Connection conexion = instalacion.connect();
        conexion.execute(QStringLiteral("UPDATE CLAVES SET Disponible = 0"));
    }
    instalacion.setIni(QStringLiteral("SysUser"), QStringLiteral("TRUVELOK"));

    int disponibleAlIngresar = -1;
    QString usuarioAlIngresar = QStringLiteral("?");
    respuestas.onNextModal([&](QDialog&) {
        disponibleAlIngresar = contexto.Conexion.scalar(QStringLiteral("SELECT Disponible FROM CLAVES")).toInt();
        usuarioAlIngresar = contexto.UsuarioActivo;
        return int(QDialog::Rejected);
    });
    EXPECT_THROW(principal = Main000::Main(contexto), runtime::ProgramEnded);

    EXPECT_EQ(disponibleAlIngresar, 1);
    EXPECT_TRUE(usuarioAlIngresar.trimmed().isEmpty());
}

// An empty menu file stops the start with error 62. Its message carries no reinstall advice,
// nothing is connected, and the main caption never registers as running.
TEST_F(ShellInicio, AnEmptyMenuFileStopsTheStart)
{
    QFile vacio(instalacion.systemFolder() + QStringLiteral("MENU.TXT"));
    ASSERT_TRUE(vacio.open(QIODevice::WriteOnly | QIODevice::Truncate));
    vacio.close();

    EXPECT_THROW(principal = Main000::Main(contexto), runtime::ProgramEnded);

    ASSERT_EQ(respuestas.boxes().size(), 1);
    EXPECT_TRUE(respuestas.boxes()[0].text.startsWith(QStringLiteral("Error Nro : 62 - ")))
        << respuestas.boxes()[0].text.toStdString();
    EXPECT_FALSE(respuestas.boxes()[0].text.contains(QStringLiteral("reinstalar")));
    EXPECT_EQ(respuestas.boxes()[0].title, QStringLiteral("Torvelin"));
    EXPECT_EQ(respuestas.boxes()[0].icon, ui::Icon::Critical);
    EXPECT_TRUE(respuestas.modalForms().isEmpty());
    EXPECT_FALSE(contexto.Conectado);
    EXPECT_FALSE(window::cWindows().CorreApp(Main000::TituloPrincipal));
}

// Failure 429, unlike 62 above, gets the reinstall advice appended after a line break.
TEST_F(ShellInicio, AComponentThatCannotBeCreatedAdvisesReinstalling)
{
    EXPECT_EQ(Main000::Mensaje_Falla(429, QStringLiteral("El componente ActiveX no puede crear el objeto")),
              QStringLiteral("Error Nro : 429 - El componente ActiveX no puede crear el objeto\nProbablemente algún "
                             "archivo se encuentra dañado, se sugiere reinstalar el VEQ o comunicarse al "
                             "0-801-12-100."));
}

// At 16:05 the clock panel shows twelve-hour time. Only the prefix "04:0" is checked because the
// clock may move on before the panel is read, and the suffix must be the locale's pm text.
TEST_F(ShellInicio, TheMainWindowShowsUserDateAndClockAndCannotBeMaximised)
{
    Reloj(QDateTime(QDate(2024, 5, 14), QTime(16, 5, 0)));
    Arranca();

    EXPECT_EQ(principal->windowTitle(), QStringLiteral("Torvelin - JXW"));
    EXPECT_TRUE(principal->isVisible());
    EXPECT_FALSE(principal->windowFlags().testFlag(Qt::WindowMaximizeButtonHint));
    // The window must refuse to maximise even when asked directly.
    principal->showMaximized();
    EXPECT_FALSE(principal->isMaximized());

    EXPECT_EQ(Panel(1), QStringLiteral("Usuario : TRUVELOK"));
    EXPECT_EQ(Panel(2), QStringLiteral("Fecha : 14/05/2024"));
    EXPECT_TRUE(Panel(3).startsWith(QStringLiteral("Hora : 04:0"))) << Panel(3).toStdString();
    EXPECT_TRUE(Panel(3).endsWith(QLocale().pmText())) << Panel(3).toStdString();
    EXPECT_EQ(Panel(4), QStringLiteral("F1 : Ayuda"));
    EXPECT_EQ(principal->HelpContextID(), 1013);
    EXPECT_TRUE(contexto.ProgramaLibre);

    // The modules find the shell, and who is logged in, by this caption.
    EXPECT_TRUE(window::cWindows().CorreApp(QStringLiteral("Torvelin - JXW")));
    EXPECT_EQ(window::cWindows().userOfWindow(QStringLiteral("Torvelin - JXW")), QStringLiteral("TRUVELOK"));
}

// VisorPrueba takes every file URL that QDesktopServices is asked to open. With no help file, the
// menu entry opens nothing. Once the empty file exists, the menu entry, the D0501 button and F1
// each open it, giving three openings.
TEST_F(ShellInicio, F1AndTheHelpCommandsOpenTheHelpFileOnlyWhenItExists)
{
    VisorPrueba visor;
    QDesktopServices::setUrlHandler(QStringLiteral("file"), &visor, "abre");
    Arranca();

    Control(QStringLiteral("mnuayuda00_0"))->trigger();
    EXPECT_TRUE(visor.abiertos.isEmpty());

    QFile ayuda(contexto.ArchivoAyuda);
    ASSERT_TRUE(ayuda.open(QIODevice::WriteOnly));
    ayuda.close();
    Control(QStringLiteral("mnuayuda00_0"))->trigger();
    Control(QStringLiteral("D0501"))->trigger();
    // The window is activated and pending events are processed so that the F1 key press reaches
    // the main window.
    principal->activateWindow();
    QCoreApplication::processEvents();
    QTest::keyClick(principal.get(), Qt::Key_F1);
    // The handler is removed before the assertions, which may return early, so no later open
    // reaches visor once it is destroyed.
    QDesktopServices::unsetUrlHandler(QStringLiteral("file"));

    ASSERT_EQ(visor.abiertos.size(), 3);
    EXPECT_EQ(visor.abiertos[0], QUrl::fromLocalFile(instalacion.systemFolder() + QStringLiteral("QMR000.HLP")));
}

// Escape in the main window, whatever has the focus there, does nothing:
// the window stays and shows no box.
TEST_F(ShellInicio, EscapeInTheMainWindowDoesNothing)
{
    // The window is moved out of the fixture into a shared_ptr that the helper owns, which leaves
    // principal empty.
    const auto abre = [this] {
        Arranca();
        std::shared_ptr<MDIMain> abierta = std::move(principal);
        return OpenedWindow{abierta, abierta.get()};
    };
    expectEscapeTakesTheExitFromEveryControl(abre, true, "Torvelin - JXW");
}

} // namespace
