// The start-up checks of the modules that the shell starts.

#include "InicioModulo.h"
#include "RecordingResponder.h"
#include "window/WindowRegistry.h"

#include <gtest/gtest.h>

namespace {

// The fixture's RecordingResponder lives for the whole test, so each message box raised by the
// checks can be read back from responder.boxes(). TearDown withdraws the "shell" window that the
// tests publish, so the next test starts without one.
class InicioModuloTest : public ::testing::Test {
protected:
    void TearDown() override { window::withdraw(QStringLiteral("shell")); }

    RecordingResponder responder;
};

TEST_F(InicioModuloTest, TheShellMustRunWithTheSameUser)
{
    // Each case publishes a shell window with a title, a visibility and a user, then asks whether
    // a module run by `user` may start. The cases show that the check needs the exact title
    // (letter case counts), a visible window, and a non-empty shell user equal to the given one.
    struct Case { const char* title; bool visible; const char* shellUser; const char* user; bool expected; };
    const Case cases[] = {
        {"Torvelin - JXW", true, "TRUVELOK", "TRUVELOK", true},
        {"Torvelin - JXW", true, "TRUVELOK", "OTRO", false},
        {"Torvelin - JXW", true, "", "", false},
        {"Torvelin - JXW", false, "TRUVELOK", "TRUVELOK", false},
        {"torvelin - jxw", true, "TRUVELOK", "TRUVELOK", false},
    };
    for (const Case& c : cases) {
        // Every case publishes under the same key "shell", which is the key TearDown withdraws.
        window::publish(QStringLiteral("shell"), QString::fromUtf8(c.title), c.visible, QString::fromUtf8(c.shellUser));
        EXPECT_EQ(InicioModulo::Shell_Activo(QString::fromUtf8(c.user)), c.expected) << c.title << ' ' << c.user;
    }
}

TEST_F(InicioModuloTest, AFailedCheckShowsTheModulesMessage)
{
    // No shell window is published in this test, so the check fails. The module's own text becomes
    // the box text, under a fixed title.
    EXPECT_FALSE(InicioModulo::Verifica_Shell(QStringLiteral("TRUVELOK"), QStringLiteral("Debe ejecutar")));
    ASSERT_EQ(responder.boxes().size(), 1);
    EXPECT_EQ(responder.boxes().constFirst().title, QStringLiteral("Error al ejecutar el módulo"));
    EXPECT_EQ(responder.boxes().constFirst().text, QStringLiteral("Debe ejecutar"));

    // Both objects use the name "Prueba". The first claims it. The second is refused and shows a
    // box titled by the last argument, which becomes the second recorded box.
    window::SingleInstance first;
    window::SingleInstance second;
    EXPECT_TRUE(InicioModulo::Verifica_Copia_Unica(first, QStringLiteral("Prueba"), QStringLiteral("ya"), QStringLiteral("T")));
    EXPECT_FALSE(InicioModulo::Verifica_Copia_Unica(second, QStringLiteral("Prueba"), QStringLiteral("ya"), QStringLiteral("T")));
    ASSERT_EQ(responder.boxes().size(), 2);
    EXPECT_EQ(responder.boxes().at(1).title, QStringLiteral("T"));
}

} // namespace
