// Rostiv's start: only under the shell of the same logged-in user, one copy
// at a time; then the list window until Salir, and the connection closed.

#include "Main000.h"
#include "RostivTest.h"
#include "window/WindowRegistry.h"

#include <QPushButton>

namespace {

// The key under which the shell window is published, and withdrawn again in the fixture's
// destructor.
const QString Shell = QStringLiteral("shell");

class RostivInicio : public ::testing::Test {
protected:
    // The logged-in user that a published shell must match.
    RostivInicio() { installation.setIni(s("SysUser"), s("TRUVELOK")); }
    ~RostivInicio() override { window::withdraw(Shell); }

    static void publicaShell(const char* usuario)
    {
        window::publish(Shell, s("Torvelin - JXW"), true, s(usuario));
    }

    TestInstallation installation;
    ContextoRostiv contexto;
    RecordingResponder responder;
};

// Three cases end the program with 1 and a critical box: no shell, another user's shell, and a
// shell whose title differs. No window opens and the connection stays closed.
TEST_F(RostivInicio, WithoutTheShellOfTheSameUserTheProgramEnds)
{
    struct Case { const char* titulo; const char* usuario; };
    const Case cases[] = {
        {nullptr, nullptr},                   // no shell at all
        {"Torvelin - JXW", "PEREZ"},          // another user logged in
        {"Torvelin - JXW - Copia", "TRUVELOK"},
    };
    for (const Case& c : cases) {
        responder.clear();
        if (c.titulo)
            window::publish(Shell, s(c.titulo), true, s(c.usuario));
        EXPECT_EQ(Main000::Main(contexto), 1);
        ASSERT_EQ(responder.boxes().size(), 1) << c.titulo;
        EXPECT_EQ(responder.boxes().constFirst().text, s("Debe ejecutar este módulo desde el Torvelin"));
        EXPECT_EQ(responder.boxes().constFirst().title, s("Error al ejecutar el módulo"));
        EXPECT_EQ(responder.boxes().constFirst().icon, ui::Icon::Critical);
        EXPECT_TRUE(responder.modalForms().isEmpty());
        EXPECT_FALSE(contexto.Conexion.isOpen());
    }
}

TEST_F(RostivInicio, ASecondCopyEnds)
{
    publicaShell("TRUVELOK");
    window::SingleInstance primera;
    // The single-instance lock is taken here first, so Main finds its program name already held.
    ASSERT_TRUE(primera.tryAcquire(Main000::NombrePrograma));

    EXPECT_EQ(Main000::Main(contexto), 1);
    ASSERT_EQ(responder.boxes().size(), 1);
    EXPECT_EQ(responder.boxes().constFirst().text, s("La aplicación ya se encuentra en Ejecución"));
    EXPECT_EQ(responder.boxes().constFirst().title, s("Hestral"));
    EXPECT_EQ(responder.boxes().constFirst().icon, ui::Icon::Information);
    EXPECT_TRUE(responder.modalForms().isEmpty());
}

TEST_F(RostivInicio, UnderTheShellTheListRunsUntilSalirClosesTheConnection)
{
    publicaShell("TRUVELOK");
    bool conectadoMientras = false;
    QString titulo;
    // While the list is modal, this records whether the connection is open and the window title,
    // then clicks cmdAccion_3, the Salir of the test name, and returns the list's result.
    responder.onNextModal([&](QDialog& lista) {
        conectadoMientras = contexto.bConectado && contexto.Conexion.isOpen();
        titulo = lista.windowTitle();
        lista.findChild<QPushButton*>(s("cmdAccion_3"))->click();
        return lista.result();
    });

    EXPECT_EQ(Main000::Main(contexto), 0);
    EXPECT_EQ(responder.modalForms(), QStringList{s("frmListContrib")});
    EXPECT_TRUE(conectadoMientras);
    EXPECT_EQ(titulo, s("Declarantes"));
    EXPECT_TRUE(responder.boxes().isEmpty());
    EXPECT_FALSE(contexto.bConectado);
    EXPECT_FALSE(contexto.Conexion.isOpen());
    // The help file path is the installation's system folder joined with its SysHelp setting.
    EXPECT_EQ(contexto.ArchivoAyuda, installation.systemFolder() + installation.ini(s("SysHelp")));
}

} // namespace
