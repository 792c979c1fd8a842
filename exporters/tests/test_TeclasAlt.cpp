// Alt with a letter that no access key of the window takes types nothing
// into the declaration's fields, a DUA or a guest.

#include "FrmDUAS.h"
#include "FrmHospedaje.h"
#include "FrmTipoExpPrueba.h"
#include "WindowAltKeys.h"
#include "WindowWaysOut.h"

#include <functional>

namespace prueba {
namespace {


class TamblinTeclasAlt : public FrmTipoExpTest {
protected:
    // A window of its own, or the fixture's declaration.
    std::unique_ptr<QWidget> propia;

    QWidget& muestra(std::unique_ptr<QWidget> ventana)
    {
        propia = std::move(ventana);
        showActive(*propia);
        return *propia;
    }

    template <typename Ventana, typename... Mas>
    QWidget& nueva(Mas&&... mas)
    {
        contexto.sAccion = QStringLiteral("NUEVO");
        auto v = std::make_unique<Ventana>(contexto, nullptr, std::forward<Mas>(mas)...);
        v->Form_Load();
        return muestra(std::move(v));
    }
};

TEST_F(TamblinTeclasAlt, AltWithAFreeLetterTypesNothing)
{
    const struct {
        const char* ventana;
        std::function<QWidget&()> abre;
        const char* campo;
    } casos[] = {
        {"declaration", [this]() -> QWidget& { showActive(*declaracion); return *declaracion; }, "TxtTelefono"},
        {"DUA", [this]() -> QWidget& { return nueva<FrmDUAS>(); }, "TxtCorrelativo"},
        {"lodged guest",
         [this]() -> QWidget& {
             return nueva<FrmHospedaje>(ModuloExp::ComprobanteExp{s("01"), s("201710"), s("F001"), s("71"), 1},
                                        QStringList{}, [] {});
         },
         "TxtNumPasaporte"},
    };
    for (const auto& caso : casos)
        EXPECT_EQ(altKeysThatTypeIn(caso.abre(), caso.campo).join(QLatin1Char('\n')).toStdString(), "") << caso.ventana;
}

} // namespace
} // namespace prueba
