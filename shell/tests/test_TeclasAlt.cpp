// Alt with a letter that no access key of the window takes types nothing
// into the field with the focus.

#include "ShellPrueba.h"
#include "WindowAltKeys.h"
#include "WindowWaysOut.h"
#include "frmCambiarClave.h"
#include "frmNewUser.h"

#include <functional>

namespace {

using ShellTeclasAlt = ShellConAdministrador;

TEST_F(ShellTeclasAlt, AltWithAFreeLetterTypesNothing)
{
    const struct {
        const char* campo;
        std::function<std::unique_ptr<QDialog>()> abre;
    } casos[] = {
        {"txtNewUser", [this] { return std::make_unique<frmNewUser>(contexto, nullptr); }},
        {"Txtclave_0", [this] { return std::make_unique<frmCambiarClave>(contexto, nullptr); }},
    };
    for (const auto& caso : casos) {
        std::unique_ptr<QDialog> ventana = caso.abre();
        showActive(*ventana);
        EXPECT_EQ(altKeysThatTypeIn(*ventana, caso.campo).join(QLatin1Char('\n')).toStdString(), "") << caso.campo;
    }
}

} // namespace
