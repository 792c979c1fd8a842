// Escape and the window manager's close take each window's own exit; a
// window of a record asks first once the user has typed in it.

#include "ShellPrueba.h"
#include "WindowWaysOut.h"
#include "frmAcercade.h"
#include "frmAdminUsers.h"
#include "frmAsistente000.h"
#include "frmBackup.h"
#include "frmCambiarClave.h"
#include "frmNewUser.h"
#include "frmNroCopias.h"
#include "frmRestaurar.h"
#include "frmSpool.h"

#include <functional>

namespace {

// Types into the window's first field, or chooses in its first list, as the
// user does; gives what the control holds from then on.
std::function<QString()> Teclea(QWidget& ventana)
{
    for (QLineEdit* campo : ventana.findChildren<QLineEdit*>()) {
        if (!campo->isEnabled() || !campo->isVisible())
            continue;
        campo->setFocus();
        QTest::keyClicks(campo, QStringLiteral("AB1"));
        return [campo] { return campo->text(); };
    }
    for (QComboBox* lista : ventana.findChildren<QComboBox*>()) {
        if (!lista->isEnabled() || !lista->isVisible())
            continue;
        if (lista->count() < 2)
            lista->addItem(QDir::rootPath());
        lista->setFocus();
        QTest::keyClick(lista, lista->currentIndex() + 1 < lista->count() ? Qt::Key_Down : Qt::Key_Up);
        return [lista] { return lista->currentText(); };
    }
    return {};
}

class ShellSalidas : public ShellConAdministrador {
protected:
    template <typename T, typename... Mas>
    std::unique_ptr<QDialog> Nueva(Mas&&... mas)
    {
        auto ventana = std::make_unique<T>(contexto, std::forward<Mas>(mas)...);
        if constexpr (requires { ventana->Form_Load(); })
            ventana->Form_Load();
        return ventana;
    }
};

// Every window leaves by Escape and the close while nothing was typed; with
// something typed, the user's and the password's windows ask first and the
// others leave all the same.
TEST_F(ShellSalidas, EscapeAndTheCloseLeaveOrAskByWhatTheWindowHolds)
{
    struct Caso {
        const char* nombre;
        std::function<std::unique_ptr<QDialog>()> abre;
        bool sale;
        bool conEntrada = true;
        bool registro = false;
    };
    const Caso casos[] = {
        {"FrmClave", [this] { return Nueva<FrmClave>(nullptr); }, true},
        {"frmNewUser", [this] { return Nueva<frmNewUser>(nullptr); }, true, true, true},
        {"frmCambiarClave", [this] { return Nueva<frmCambiarClave>(nullptr); }, true, true, true},
        {"frmNroCopias",
         [this] { return Nueva<frmNroCopias>(QStringLiteral("Registro"), QStringLiteral("3"), nullptr); }, true},
        {"frmBackup", [this] { return Nueva<frmBackup>(nullptr); }, true},
        {"frmRestaurar", [this] { return Nueva<frmRestaurar>(nullptr); }, true},
        {"frmAdminUsers", [this] { return Nueva<frmAdminUsers>(nullptr); }, true, false},
        {"frmSpool", [this] { return Nueva<frmSpool>(nullptr); }, true, false},
        {"frmAcercade", [this] { return Nueva<frmAcercade>(nullptr); }, true, false},
        {"frmAsistente000", [this] { return Nueva<frmAsistente000>(nullptr); }, true, false},
    };
    for (const WayOut salida : {WayOut::Escape, WayOut::Close}) {
        for (const Caso& c : casos) {
            const std::string caso = std::string(c.nombre) + " " + nameOf(salida);
            respuestas.clear();
            std::unique_ptr<QDialog> ventana = c.abre();
            ventana->show();
            leaveBy(*ventana, salida);
            EXPECT_EQ(ventana->isVisible(), !c.sale) << caso;

            // Typed once the window is active, as a user types: the user's
            // window empties its field as it becomes active.
            ventana = c.abre();
            showActive(*ventana);
            const std::function<QString()> texto = Teclea(*ventana);
            ASSERT_EQ(bool(texto), c.conEntrada) << caso;
            if (!texto)
                continue;
            expectWayOut(*ventana, salida, c.registro ? WayOutTakes::AsksToLeave : WayOutTakes::Leaves, respuestas,
                         texto, c.nombre);
        }
    }
}

// Escape pressed once in any control of each window, the window just opened,
// takes its exit at the first press.
TEST_F(ShellSalidas, EscapeTakesTheExitAtItsFirstPressFromEveryControl)
{
    const std::pair<const char*, std::function<std::unique_ptr<QDialog>()>> casos[] = {
        {"FrmClave", [this] { return Nueva<FrmClave>(nullptr); }},
        {"frmNewUser", [this] { return Nueva<frmNewUser>(nullptr); }},
        {"frmCambiarClave", [this] { return Nueva<frmCambiarClave>(nullptr); }},
        {"frmNroCopias", [this] { return Nueva<frmNroCopias>(QStringLiteral("Registro"), QStringLiteral("3"), nullptr); }},
        {"frmBackup", [this] { return Nueva<frmBackup>(nullptr); }},
        {"frmRestaurar", [this] { return Nueva<frmRestaurar>(nullptr); }},
        {"frmAdminUsers", [this] { return Nueva<frmAdminUsers>(nullptr); }},
        {"frmSpool", [this] { return Nueva<frmSpool>(nullptr); }},
        {"frmAcercade", [this] { return Nueva<frmAcercade>(nullptr); }},
        {"frmAsistente000", [this] { return Nueva<frmAsistente000>(nullptr); }},
    };
    for (const auto& caso : casos) {
        const auto abreUna = [&caso] {
            std::shared_ptr<QDialog> ventana = caso.second();
            return OpenedWindow{ventana, ventana.get()};
        };
        expectEscapeTakesTheExitFromEveryControl(abreUna, false, caso.first);
    }
}

} // namespace
