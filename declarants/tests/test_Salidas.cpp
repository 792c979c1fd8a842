// Escape and the window manager's close take each window's own exit: the
// entry window asks its save question once, and keeps what was typed until
// it is answered.

#include "FrmContribPrueba.h"
#include "WindowWaysOut.h"
#include "frmListContrib.h"

namespace {

using RostivSalidas = RostivFrmContrib;

// What the entry window does with what was typed, by the answer given to
// its question.
TEST_F(RostivSalidas, EscapeAndTheCloseAskTheEntryWindowsQuestionOnce)
{
    const QString pregunta = s("¿Los Datos del Declarante han sido modificados, desea guardar los cambios?");
    enum class Fin { Sigue, Guardado, Descartado };
    struct Caso {
        const char* ruc;
        const char* razon;
        ui::Answer respuesta;
        QStringList mensajes;
        Fin fin;
    };
    const Caso casos[] = {
        {"", "", ui::Answer::No, {}, Fin::Descartado},
        {"20100070970", "ALFA S.A.", ui::Answer::No, {pregunta}, Fin::Descartado},
        {"20100070970", "ALFA S.A.", ui::Answer::Yes, {pregunta}, Fin::Guardado},
        // A save that is refused keeps the window and what was typed.
        {"20100070970", "", ui::Answer::Yes, {pregunta, s("Ingrese Razón Social")}, Fin::Sigue},
    };
    for (const WayOut salida : {WayOut::Escape, WayOut::Close}) {
        for (const Caso& c : casos) {
            const std::string caso = std::string(nameOf(salida)) + " " + c.ruc + " " + c.razon;
            contexto.Conexion.execute(s("DELETE FROM CONT"));
            responder.clear();
            abreNuevo();
            escribe("txtNumRuc", c.ruc);
            escribe("TxtRazon", c.razon);
            if (!c.mensajes.isEmpty())
                responder.nextAnswer(c.respuesta);
            leaveBy(*forma, salida);

            EXPECT_EQ(textos(), c.mensajes) << caso;
            EXPECT_EQ(forma->isVisible(), c.fin == Fin::Sigue) << caso;
            EXPECT_EQ(cuenta(s("CONT")), c.fin == Fin::Guardado ? 1 : 0) << caso;
            if (c.fin == Fin::Sigue) {
                EXPECT_EQ(campo("txtNumRuc")->text(), s(c.ruc)) << caso;
            } else {
                EXPECT_EQ(forma->result(), c.fin == Fin::Guardado ? QDialog::Accepted : QDialog::Rejected) << caso;
            }
        }
    }
}

TEST_F(RostivSalidas, TheListLeavesAsSalirDoes)
{
    for (const WayOut salida : {WayOut::Escape, WayOut::Close}) {
        installation.prepare(contexto, s("TRUVELOK"));
        contexto.bConectado = true;
        frmListContrib lista(contexto);
        lista.Form_Load();
        muestra(lista);
        leaveBy(lista, salida);
        EXPECT_FALSE(lista.isVisible()) << nameOf(salida);
        EXPECT_FALSE(contexto.bConectado) << nameOf(salida);
        EXPECT_TRUE(responder.boxes().isEmpty()) << nameOf(salida);
    }
}

// Escape pressed once in any control of the entry window (the RUC with its
// own key handling, the options, the name fields) or of the list takes the
// window's exit at the first press.
TEST_F(RostivSalidas, EscapeTakesTheExitAtItsFirstPressFromEveryControl)
{
    expectEscapeTakesTheExitFromEveryControl(
        [this] {
            abreNuevo();
            return OpenedWindow{nullptr, forma.get()};
        },
        false, "FrmContrib");
    expectEscapeTakesTheExitFromEveryControl(
        [this] {
            installation.prepare(contexto, s("TRUVELOK"));
            auto lista = std::make_shared<frmListContrib>(contexto);
            lista->Form_Load();
            return OpenedWindow{lista, lista.get()};
        },
        false, "frmListContrib");
}

} // namespace
