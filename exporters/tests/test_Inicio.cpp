// Tamblin's start under the shell, its main window, its commands and its end.

#include "BarradeEstadoQYV.h"
#include "MDIFrm.h"
#include "ModFuncionesGeneralesExp.h"
#include "TamblinTest.h"
#include "WindowCheck.h"
#include "WindowFocusMoves.h"
#include "runtime/ProgramEnd.h"
#include "update/Module1.h"
#include "WindowWaysOut.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QMdiArea>
#include <QMenu>
#include <QMenuBar>
#include <QToolBar>
#include <gmock/gmock.h>

using namespace prueba;
using ::testing::IsEmpty;

namespace {

// The captions of a menu's entries, separators as "-", hidden ones marked.
QStringList entradas(const MDIFrm& principal, const char* menu)
{
    QStringList titulos;
    // Each entry becomes one string, so a single list comparison checks order, separators and
    // visibility at once. A hidden entry keeps its caption with " (oculta)" added, which is how
    // mnuConsultas's "&Tasas Vigentes" is expected below.
    for (const QAction* entrada : control<QMenu>(principal, menu)->actions())
        titulos << (entrada->isSeparator() ? s("-") : entrada->text())
                       + (entrada->isVisible() ? QString() : s(" (oculta)"));
    return titulos;
}

// Shares the TamblinTest state (contexto, responder, instalacion) and adds the one start-up helper
// the window tests need.
class TamblinInicioTest : public TamblinTest {
protected:
    // Publishes the shell before calling Main, because Main ends the program without it, as the
    // first test shows. EXPECT_TRUE is used instead of ASSERT_TRUE because gtest's ASSERT macros
    // only compile in functions that return void.
    std::unique_ptr<MDIFrm> inicia()
    {
        publicaShell();
        auto principal = ModFuncionesGenerales::Main(contexto);
        EXPECT_TRUE(principal);
        return principal;
    }
};

TEST_F(TamblinInicioTest, RefusesToStartWithoutTheShellOfTheSameUser)
{
    struct Caso {
        const char* usuarioShell;   // nullptr: the shell is not running
        // Handed to publicaShell; only the last case publishes a shell that is not visible.
        bool visible;
    };
    // Four refusals: no shell at all, a shell for "CONTADOR", a shell with an empty user name, and
    // a hidden shell for "TRUVELOK".
    const Caso casos[] = {{nullptr, true}, {"CONTADOR", true}, {"", true}, {"TRUVELOK", false}};
    for (const Caso& caso : casos) {
        const QString nombre = caso.usuarioShell ? s(caso.usuarioShell) : s("(sin shell)");
        // Clears the previous case's boxes, so the size check of 1 sees only this attempt's box.
        responder.clear();
        // The nullptr case publishes nothing, which leaves no shell to find.
        if (caso.usuarioShell)
            publicaShell(s(caso.usuarioShell), caso.visible);
        // Main ends the program by throwing runtime::ProgramEnded rather than by returning a
        // window.
        EXPECT_THROW(ModFuncionesGenerales::Main(contexto), runtime::ProgramEnded) << nombre.toStdString();
        ASSERT_EQ(responder.boxes().size(), 1) << nombre.toStdString();
        EXPECT_EQ(ultimaCaja(responder).text, s("Debe ejecutar este módulo desde el Zovorevava del JXW"));
        EXPECT_EQ(ultimaCaja(responder).title, s("Error al ejecutar el módulo"));
        EXPECT_EQ(ultimaCaja(responder).icon, ui::Icon::Critical);
        // The refusal happens before the connection is opened and before RutaSistema is filled in.
        EXPECT_FALSE(contexto.Conexion.isOpen());
        EXPECT_TRUE(contexto.RutaSistema.isEmpty());
    }
}

TEST_F(TamblinInicioTest, RefusesASecondCopyAndLeavesTheFirstAlone)
{
    // The shell is published so that the single-copy check, not the shell check, is what stops
    // this start.
    publicaShell();
    // primera holds the "Tamblin" claim for the whole test, standing for a copy that is already
    // running.
    window::SingleInstance primera;
    ASSERT_TRUE(primera.tryAcquire(QStringLiteral("Tamblin")));

    EXPECT_THROW(ModFuncionesGenerales::Main(contexto), runtime::ProgramEnded);
    ASSERT_EQ(responder.boxes().size(), 1);
    EXPECT_EQ(ultimaCaja(responder).text, s("La Aplicación ya se encuentra en ejecución"));
    EXPECT_EQ(ultimaCaja(responder).title, s("Exportaciones"));
    EXPECT_EQ(ultimaCaja(responder).icon, ui::Icon::Information);
    EXPECT_FALSE(contexto.Conexion.isOpen());

    // The first copy keeps its claim.
    window::SingleInstance tercera;
    // The claim survives Main's refusal, so a new SingleInstance still cannot take it.
    EXPECT_FALSE(tercera.tryAcquire(QStringLiteral("Tamblin")));
}

TEST_F(TamblinInicioTest, AnUnreachableInstallationFolderEndsTheProgram)
{
    // SysPath in the installation's ini now names a folder under the root that does not exist.
    instalacion.setIni(QStringLiteral("SysPath"), instalacion.root() + s("/no-existe/"));
    publicaShell();
    EXPECT_THROW(ModFuncionesGenerales::Main(contexto), runtime::ProgramEnded);
    ASSERT_EQ(responder.boxes().size(), 1);
    EXPECT_EQ(ultimaCaja(responder).text, s("No se ha encontrado la ruta de acceso"));
    EXPECT_EQ(ultimaCaja(responder).title, s("Exportaciones"));
    EXPECT_FALSE(contexto.Conexion.isOpen());
}

TEST_F(TamblinInicioTest, TheMainWindowShowsItsMenusToolbarAndStatusBar)
{
    // A normal start: the shell is published and Main returns the main window.
    const auto principal = inicia();
    EXPECT_TRUE(responder.boxes().isEmpty());
    EXPECT_TRUE(principal->isVisible());
    EXPECT_TRUE(contexto.Conexion.isOpen());
    EXPECT_EQ(contexto.UsuarioActivo, Administrador);
    // The caption carries "v 2.4" while sVersion below is "2.3". The caption does not follow the
    // version read at start, as TheVersionComesFromCatalogue856 also checks.
    EXPECT_EQ(principal->windowTitle(), s("0463 Exportadores - v 2.4"));
    // Neither a minimise nor a maximise button is in the window flags.
    EXPECT_FALSE(principal->windowFlags() & Qt::WindowMinimizeButtonHint);
    EXPECT_FALSE(principal->windowFlags() & Qt::WindowMaximizeButtonHint);

    QStringList menus;
    for (const QAction* menu : principal->menuBar()->actions())
        menus << menu->text();
    EXPECT_EQ(menus, (QStringList{s("&Declaraciones"), s("&Consultas"), s("&Ayuda")}));
    EXPECT_EQ(entradas(*principal, "mnuDeclara"),
              (QStringList{s("&Nueva"), s("&Modificar"), s("&Eliminar"), s("-"), s("&Imprimir"), s("-"), s("&Salir")}));
    // "&Tasas Vigentes" exists but is hidden, so it carries the " (oculta)" marker from entradas.
    EXPECT_EQ(entradas(*principal, "mnuConsultas"),
              (QStringList{s("&Tasas Vigentes (oculta)"), s("&Bancos"), s("&Aduanas")}));
    EXPECT_EQ(entradas(*principal, "mnuayuda"),
              (QStringList{s("&Contenido de la Ayuda"), s("-"), s("&Acerca de ...")}));

    QStringList tips;
    for (const QAction* boton : control<QToolBar>(*principal, "Toolbar1")->actions()) {
        tips << (boton->isSeparator() ? s("-") : boton->toolTip());
        // The installation holds every button's picture.
        EXPECT_TRUE(boton->isSeparator() || !boton->icon().isNull()) << boton->objectName().toStdString();
    }
    // Counting separators, the positions run from 1 to 9. The later tests use Toolbar1_7 for Salir
    // and Toolbar1_9 for Ayuda, which matches these positions.
    EXPECT_EQ(tips, (QStringList{s("Nueva"), s("Abrir"), s("Eliminar"), s("Imprimir"), s("Archivo personalizado"),
                                 s("-"), s("Salir"), s("-"), s("Ayuda")}));

    const BarradeEstadoQYV& barra = principal->BarradeEstadoQYV1();
    EXPECT_EQ(barra.objectName(), s("BarradeEstadoQYV1"));
    // At start only the form code is filled in; the document number, company name and period are
    // empty.
    EXPECT_EQ(barra.Formulario(), s("0463"));
    EXPECT_TRUE(barra.NumDoc().isEmpty());
    EXPECT_TRUE(barra.RazonSocial().isEmpty());
    EXPECT_TRUE(barra.Periodo_Ejercicio().isEmpty());
    EXPECT_EQ(barra.EsRuc(), 1);
    // Along the bottom, the whole width, under the child area.
    EXPECT_EQ(barra.height(), 24);
    // The bar is as wide as the central widget and shares its bottom edge, so it sits along the
    // bottom, 24 pixels high.
    EXPECT_EQ(barra.width(), principal->centralWidget()->width());
    EXPECT_EQ(barra.geometry().bottom(), principal->centralWidget()->rect().bottom());

    EXPECT_EQ(principal->HelpContextID(), 1003);
    // The help file path is the system folder, then "0463", a separator and "Tamblin".
    EXPECT_EQ(contexto.ArchivoAyuda, instalacion.systemFolder() + s("0463") + QDir::separator() + s("Tamblin"));
    EXPECT_EQ(contexto.sVersion, s("2.3"));
    EXPECT_EQ(contexto.sFechaVersion, s("05/07/2013"));

    // checkWindow returns a list of findings, and this test requires that list to be empty.
    EXPECT_THAT(checkWindow(*principal), IsEmpty());
    // The picture is saved to the temporary folder only for people to look at; nothing checks it.
    principal->grab().save(QDir::temp().filePath(s("tamblin_MDIFrm.png")));
}

// The main window, with no window of its own open, keeps a focused control.
TEST_F(TamblinInicioTest, TheMainWindowKeepsTheFocusWithNoWindowOpen)
{
    const auto principal = inicia();
    showActive(*principal);
    // With no child window open, the focus rests on the main window itself rather than on nothing.
    EXPECT_EQ(QApplication::focusWidget(), principal.get());
}

TEST_F(TamblinInicioTest, ThePictureAreaStretchesItsTwoPicturesUnderTheChildWindows)
{
    const auto principal = inicia();
    // Lets pending resize and layout events run, so the geometries read below are final.
    QApplication::processEvents();
    // The pictures live in the MDI area's viewport, under any child windows.
    const QWidget* area = control<QMdiArea>(*principal, "AreaMDI")->viewport();
    auto* picFondo = control<QWidget>(*principal, "picFondo");
    EXPECT_EQ(picFondo->parentWidget(), area);
    EXPECT_EQ(picFondo->geometry(), area->rect());
    const auto* banda = control<QLabel>(*principal, "Image1");
    const auto* suelo = control<QLabel>(*principal, "Image2");
    for (const QLabel* imagen : {banda, suelo}) {
        EXPECT_TRUE(imagen->hasScaledContents());
        EXPECT_FALSE(imagen->pixmap().isNull());
    }
    // The banner across the top, the ground under it down to the bottom, both the full width.
    EXPECT_EQ(banda->geometry().top(), 0);
    EXPECT_EQ(banda->width(), area->width());
    // QRect::bottom() is top + height - 1, so adding 1 puts the ground's first row right under the
    // banner's last row.
    EXPECT_EQ(suelo->geometry().top(), banda->geometry().bottom() + 1);
    EXPECT_EQ(suelo->geometry().bottom(), area->rect().bottom());
    EXPECT_GT(suelo->height(), banda->height());
    // Drawn stretched: the banner's dark left end shows at the area's left.
    const QImage vista = picFondo->grab().toImage();
    // Samples two pixels of the drawn area. The one near the left edge, a third of the way down
    // the banner, must be dark (grey below 100). The one in the middle near the bottom must be
    // light (grey above 120).
    EXPECT_LT(qGray(vista.pixel(2, banda->height() / 3)), 100);
    EXPECT_GT(qGray(vista.pixel(vista.width() / 2, vista.height() - 3)), 120);
}

TEST_F(TamblinInicioTest, MissingGroundPicturesLeaveTheGrey)
{
    // Deletes both ground pictures from the installation's BMP folder. ASSERT makes sure the files
    // were really there, so the test cannot pass without removing anything.
    for (const char* nombre : {"EXPFON1.BMP", "EXPFON2.BMP"})
        ASSERT_TRUE(QFile::remove(instalacion.systemFolder() + s("BMP/") + s(nombre)));
    const auto principal = inicia();
    // A missing picture is not reported with a box; the labels are simply left without a pixmap.
    EXPECT_TRUE(responder.boxes().isEmpty());
    EXPECT_TRUE(control<QLabel>(*principal, "Image1")->pixmap().isNull());
    EXPECT_TRUE(control<QLabel>(*principal, "Image2")->pixmap().isNull());
}

TEST_F(TamblinInicioTest, TheVersionComesFromCatalogue856WithoutTouchingTheCaption)
{
    // Only the "0463" row of catalogue 856 is read. The first field of its value becomes sVersion
    // and the second becomes sFechaVersion. The trailing number and the "0621" row are not used.
    param(s("856"), s("0463"), s("2.5 15/09/2019     790"));
    param(s("856"), s("0621"), s("9.9 01/01/2030"));
    const auto principal = inicia();
    EXPECT_EQ(contexto.sVersion, s("2.5"));
    EXPECT_EQ(contexto.sFechaVersion, s("15/09/2019"));
    EXPECT_EQ(principal->windowTitle(), s("0463 Exportadores - v 2.4"));
}

TEST_F(TamblinInicioTest, TheDeclarationCommandsSetTheModeAndOpenTheirWindows)
{
    // The declaration window empties the data-update program's work tables too.
    ProgramContext actualizador;
    // Prepares a second context for the data-update program and lets Actualiza_Base build its
    // tables before the program starts.
    instalacion.prepare(actualizador, Administrador);
    Module1::Actualiza_Base(actualizador);
    const auto principal = inicia();
    struct Caso {
        const char* entrada;
        int modo;
    };
    // The modes are 1 for new, 2 for modify and 3 for delete, from either the menu or the toolbar.
    // Printing and Toolbar1_5 leave the mode at 0.
    const Caso casos[] = {{"mnuNueva", 1},   {"mnuModificar", 2}, {"mnuEliminar", 3}, {"Toolbar1_1", 1},
                          {"Toolbar1_2", 2}, {"Toolbar1_3", 3},   {"mnuImprimir", 0}, {"Toolbar1_4", 0},
                          {"Toolbar1_5", 0}};
    for (const Caso& caso : casos) {
        // Reset before each command, so a command that does not set the mode shows 0 rather than
        // the previous case's value.
        contexto.nModo = 0;
        control<QAction>(*principal, caso.entrada)->trigger();
        EXPECT_EQ(contexto.nModo, caso.modo) << caso.entrada;
    }
    EXPECT_TRUE(responder.boxes().isEmpty());
    // "&Modificar" and "&Eliminar" open the list of declarations.
    const QString lista = QStringLiteral("frmModFor");
    const QString imprimir = QStringLiteral("frmImprimir");
    // Nine commands give eight forms: Toolbar1_5 opens no modal form, and the two frmImprimir
    // entries come from mnuImprimir and Toolbar1_4.
    EXPECT_EQ(responder.modalForms(), QStringList({QStringLiteral("frm463"), lista, lista, QStringLiteral("frm463"),
                                                   lista, lista, imprimir, imprimir}));
    EXPECT_TRUE(contexto.sAccion.isEmpty());
    EXPECT_TRUE(contexto.Conexion.isOpen());
}

TEST_F(TamblinInicioTest, HelpContentsAskForTheContentsOfTheHelpFile)
{
    const auto principal = inicia();
    for (const char* entrada : {"mnuContenido", "Toolbar1_9"}) {
        control<QAction>(*principal, entrada)->trigger();
        // The menu entry and the toolbar's Ayuda button both leave help command 3 with key "257"
        // on the window.
        EXPECT_EQ(principal->HelpCommand(), 3) << entrada;
        EXPECT_EQ(principal->HelpKey(), s("257")) << entrada;
    }
    // Without the help file nothing shows.
    EXPECT_TRUE(responder.boxes().isEmpty());
}

TEST_F(TamblinInicioTest, SalirAndClosingCloseTheConnection)
{
    // Three ways out: the menu's Salir, the toolbar's Salir button, and the empty string, which
    // means the window is closed directly.
    for (const char* salida : {"mnuSalir", "Toolbar1_7", ""}) {
        // Each pass starts its own program with its own context, so each pass checks only its own
        // connection.
        ContextoExp propio;
        publicaShell();
        auto principal = ModFuncionesGenerales::Main(propio);
        ASSERT_TRUE(propio.Conexion.isOpen()) << salida;
        if (*salida)
            control<QAction>(*principal, salida)->trigger();
        else
            principal->close();
        EXPECT_FALSE(propio.Conexion.isOpen()) << salida;
        EXPECT_TRUE(responder.boxes().isEmpty()) << salida;
        // The window is destroyed before propio goes out of scope at the end of the pass.
        principal.reset();
    }
    // The claim on the single copy went with the program's context.
    window::SingleInstance siguiente;
    // After all three passes, a fresh SingleInstance can take the "Tamblin" claim again.
    EXPECT_TRUE(siguiente.tryAcquire(QStringLiteral("Tamblin")));
}

} // namespace

// Escape in the main window, whatever has the focus there, does nothing:
// the window stays and shows no box.
TEST_F(TamblinInicioTest, EscapeInTheMainWindowDoesNothing)
{
    // Starts the program the usual way and gives the helper shared ownership of the window along
    // with the widget to drive.
    const auto abre = [this] {
        std::shared_ptr<MDIFrm> principal = inicia();
        return OpenedWindow{principal, principal.get()};
    };
    // The helper receives the opener, the flag true and the caption the window is expected to
    // keep.
    expectEscapeTakesTheExitFromEveryControl(abre, true, "0463 Exportadores - v 2.4");
}
