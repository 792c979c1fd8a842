// The register's start under the shell, its main window and its commands.

#include "Instalacion.h"
#include "MDIfrm.h"
#include "ModCyV.h"
#include "runtime/ProgramEnd.h"
#include "update/Module1.h"
#include "WindowFocusMoves.h"
#include "WindowWaysOut.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QMenu>

using namespace prueba;

namespace {

// Menus that act on a chosen declarant period: enabled when one is chosen at start, disabled when
// none is.
const char* const MenusDeclarante[] = {"mnucompras",   "mnuventas",   "mnuanula",       "mnuTipodeCambio", "mnuregcompra",
                                       "mnuregventa", "mnuopercliente", "mnuoperprov", "mnubusqueda"};
// Menus that must stay enabled even when no declarant period is chosen.
const char* const MenusSiempre[] = {"mnuseleccion", "mnusalir", "mnucargacompra", "mnucargaventa", "mnuCargaFormaPagos",
                                    "mnucontenido", "mnuacerca"};

QString panel(const MDIfrm& principal, int indice)
{
    // An absent label gives an empty text, so a missing panel compares the same as an empty one.
    const auto* etiqueta = control<QLabel>(principal, QStringLiteral("StatusBar1_%1").arg(indice).toLatin1().constData());
    return etiqueta ? etiqueta->text() : QString();
}

bool habilitado(const MDIfrm& principal, const char* nombre)
{
    const auto* entrada = control<QAction>(principal, nombre);
    // Returns false for an action that does not exist, as well as for a disabled one.
    return entrada && entrada->isEnabled();
}

class MorvaneInicioTest : public RegistroTest {};

TEST_F(MorvaneInicioTest, RefusesToStartWithoutTheShellOfTheSameUser)
{
    instalacion.setIni(QStringLiteral("SysUser"), Administrador);
    // The empty name means no shell is published at all; the other publishes a shell for a user
    // other than SysUser. Both must end the program with the same critical box.
    for (const char* usuarioShell : {"", "CONTADOR"}) {
        responder.clear();
        if (*usuarioShell)
            publicaShell(s(usuarioShell));
        // Main ends by throwing ProgramEnded, so the test sees the end without the process
        // stopping.
        EXPECT_THROW(ModCyV::Main(contexto), runtime::ProgramEnded) << usuarioShell;
        ASSERT_EQ(responder.boxes().size(), 1) << usuarioShell;
        EXPECT_EQ(ultimaCaja(responder).text, s("Debe ejecutar este módulo desde el Zovorevava del JXW"));
        EXPECT_EQ(ultimaCaja(responder).title, s("Error al ejecutar el módulo"));
        EXPECT_EQ(ultimaCaja(responder).icon, ui::Icon::Critical);
        // Not even the configuration was read.
        EXPECT_TRUE(contexto.RutaSistema.isEmpty());
    }
}

TEST_F(MorvaneInicioTest, RefusesASecondCopy)
{
    instalacion.setIni(QStringLiteral("SysUser"), Administrador);
    publicaShell();
    window::SingleInstance primera;
    // A first copy holds the single-instance lock under this name, so Main must find it taken.
    ASSERT_TRUE(primera.tryAcquire(QStringLiteral("Morvane")));

    EXPECT_THROW(ModCyV::Main(contexto), runtime::ProgramEnded);
    ASSERT_EQ(responder.boxes().size(), 1);
    EXPECT_EQ(ultimaCaja(responder).text, s("La Aplicación ya se encuentra en ejecución"));
    EXPECT_EQ(ultimaCaja(responder).title, s("Comprobantes de Pago"));
    EXPECT_EQ(ultimaCaja(responder).icon, ui::Icon::Information);
    // The refusal comes before the connection is opened.
    EXPECT_FALSE(contexto.Conexion.isOpen());
}

TEST_F(MorvaneInicioTest, TheOnlyDeclarantPeriodIsChosenAtStart)
{
    instalacion.setIni(QStringLiteral("SysUser"), Administrador);
    publicaShell();
    // One declarant with a single period, so Main chooses it without asking.
    declarante(RucAndina, s("COMERCIAL ANDINA S.A."));
    periodo(RucAndina, QStringLiteral("200412"));

    const auto principal = ModCyV::Main(contexto);
    ASSERT_TRUE(principal);
    EXPECT_EQ(principal->windowTitle(), s("Comprobantes de pago"));
    EXPECT_TRUE(principal->isVisible());
    EXPECT_EQ(panel(*principal, 1), s("R.U.C.: ") + RucAndina);
    EXPECT_EQ(panel(*principal, 2), s("Razón social: COMERCIAL ANDINA S.A."));
    // The stored period 200412 is shown as month/year, 12/2004.
    EXPECT_EQ(panel(*principal, 3), s("Periodo: 12/2004"));
    EXPECT_EQ(contexto.sPeriodo, s("200412"));
    for (const char* nombre : MenusDeclarante)
        EXPECT_TRUE(habilitado(*principal, nombre)) << nombre;
    EXPECT_TRUE(responder.boxes().isEmpty());

    // Closing the main window closes the connection.
    principal->close();
    EXPECT_FALSE(contexto.Conexion.isOpen());
}

TEST_F(MorvaneInicioTest, NothingIsChosenAmongSeveralDeclarantPeriods)
{
    instalacion.setIni(QStringLiteral("SysUser"), Administrador);
    publicaShell();
    declarante(RucAndina, s("COMERCIAL ANDINA S.A."));
    periodo(RucAndina, QStringLiteral("200412"));
    // A second period leaves nothing chosen: the declarant stays empty and its menus stay
    // disabled.
    periodo(RucAndina, QStringLiteral("200501"));

    const auto principal = ModCyV::Main(contexto);
    EXPECT_TRUE(contexto.sRuc.isEmpty());
    EXPECT_TRUE(panel(*principal, 1).isEmpty());
    for (const char* nombre : MenusDeclarante)
        EXPECT_FALSE(habilitado(*principal, nombre)) << nombre;
    for (const char* nombre : MenusSiempre)
        EXPECT_TRUE(habilitado(*principal, nombre)) << nombre;
}

TEST_F(MorvaneInicioTest, EachCommandSetsWhatItsWindowReads)
{
    prepara();
    // The import window empties the import's work tables, the data-update program's.
    Module1::Crea_Tablas(contexto);
    MDIfrm principal(contexto);
    // The declarant period is chosen directly, so every declarant menu can be triggered.
    principal.Selecciona(RucAndina, s("COMERCIAL ANDINA S.A."), QStringLiteral("200903"));
    struct Caso {
        const char* entrada;
        const char* opcion;
        const char* importa;
        bool reportes;
    };
    // Each row gives the action, then the option, import kind and reports flag it must leave set.
    const Caso casos[] = {
        {"mnucompras", "3", "", false},      {"mnuventas", "4", "", false},      {"mnuanula", "4", "", false},
        {"mnucargacompra", "", "C", false},  {"mnucargaventa", "", "V", false},  {"mnuCargaFormaPagos", "", "F", false},
        {"mnuregcompra", "3", "", true},     {"mnuregventa", "4", "", true},     {"mnuopercliente", "4", "", true},
        {"mnuoperprov", "3", "", true},
        // The search window sets its own class ("4" for the first search) as it loads.
        {"mnubusqueda", "4", "", true},
    };
    for (const Caso& caso : casos) {
        // The fields are reset before each trigger, so each check reads only what that command
        // set.
        contexto.sOpcion.clear();
        contexto.sTipoImporta.clear();
        contexto.bReportes = false;
        control<QAction>(principal, caso.entrada)->trigger();
        EXPECT_EQ(contexto.sOpcion, s(caso.opcion)) << caso.entrada;
        EXPECT_EQ(contexto.sTipoImporta, s(caso.importa)) << caso.entrada;
        EXPECT_EQ(contexto.bReportes, caso.reportes) << caso.entrada;
    }

    // The three imports open the import window.
    EXPECT_EQ(responder.modalForms().count(s("FrmImportar")), 3);

    // Only the annulment shows its notice first, under the main window's caption.
    ASSERT_EQ(responder.boxes().size(), 1);
    EXPECT_EQ(ultimaCaja(responder).title, s("Comprobantes de pago"));
    EXPECT_EQ(ultimaCaja(responder).text,
              s("Muy importante: Este procedimiento está destinado al registro de los comprobantes que se anularon sin "
                "emitirse, de acuerdo a lo señalado en los numerales 4 y 5 del artículo 12º del Reglamento de "
                "Comprobantes de Pago RS Nº 031-98/KERVO"));
}

TEST_F(MorvaneInicioTest, TheSelectionAndAboutWindowsOpenModally)
{
    prepara();
    MDIfrm principal(contexto);
    QString version;
    // Handlers run in call order. The toolbar button and the selection menu both open frmContrib,
    // which is rejected; the about window is read and accepted.
    responder.onNextModal([](QDialog&) { return int(QDialog::Rejected); });
    responder.onNextModal([](QDialog&) { return int(QDialog::Rejected); });
    responder.onNextModal([&version](QDialog& acercade) {
        version = control<QLabel>(acercade, "txtVersion")->text();
        EXPECT_EQ(acercade.windowTitle(), s("Acerca del Hestral"));
        return int(QDialog::Accepted);
    });

    control<QAction>(principal, "Toolbar1_1")->trigger();
    control<QAction>(principal, "mnuseleccion")->trigger();
    control<QAction>(principal, "mnuacerca")->trigger();

    // Both selection commands open the same form, so it appears twice.
    EXPECT_EQ(responder.modalForms(), (QStringList{s("frmContrib"), s("frmContrib"), s("frmAcercade")}));
    EXPECT_EQ(version, s("Versión 1.2"));
}

// The main window, with no window of its own open, keeps a focused control:
// as it opens, and once a window it opened is closed.
TEST_F(MorvaneInicioTest, TheMainWindowKeepsTheFocusWithNoWindowOpen)
{
    prepara();
    MDIfrm principal(contexto);
    // Load runs before showing, as when the window opens normally.
    principal.MDIForm_Load();
    showActive(principal);
    EXPECT_EQ(QApplication::focusWidget(), &principal) << "opened";
    ActivatingResponder respuestas(RecordingResponder::BoxCheck::Unchecked);
    respuestas.onNextModal([](QDialog&) { return int(QDialog::Rejected); });
    control<QAction>(principal, "mnuacerca")->trigger();
    // Pending events run, so the focus can settle back on the main window once the dialog is gone.
    QCoreApplication::processEvents();
    ASSERT_TRUE(principal.isActiveWindow());
    EXPECT_EQ(QApplication::focusWidget(), &principal) << "after a window it opened";
}

} // namespace

// Escape in the main window, whatever has the focus there, does nothing:
// the window stays and shows no box.
TEST_F(MorvaneInicioTest, EscapeInTheMainWindowDoesNothing)
{
    prepara();
    const auto abre = [this] {
        // Each call builds a fresh window, returned with the pointer that owns it, so the helper
        // can open one as often as it needs.
        auto principal = std::make_shared<MDIfrm>(contexto);
        return OpenedWindow{principal, principal.get()};
    };
    expectEscapeTakesTheExitFromEveryControl(abre, true, "Comprobantes de pago");
}
