// Morvane's windows at their sizes, in the suite's font: every text whole,
// every control inside, every menu on the menu bar; the locked name of the
// period window readable.

#include "Instalacion.h"
#include "MDIfrm.h"
#include "Ventanas.h"
#include "WindowCheck.h"
#include "frmAcercade.h"
#include "frmContrib.h"
#include "frmdatos.h"

#include <QComboBox>
#include <QLineEdit>
#include <gmock/gmock.h>

using namespace prueba;

namespace {

using ::testing::IsEmpty;

class MorvaneVentanas : public RegistroTest {
protected:
    MorvaneVentanas()
    {
        declarante(RucAndina, s("COMERCIAL ANDINA S.A."));
        periodo(RucAndina, QStringLiteral("200903"));
        // A name of the whole forty characters the register keeps.
        declarante(QStringLiteral("20512345675"), s("COMERCIALIZADORA E IMPORTADORA SURENA SA"));
        periodo(QStringLiteral("20512345675"), QStringLiteral("200904"));
        prepara();
    }
    static std::string informe(const QStringList& hallazgos) { return hallazgos.join(QLatin1Char('\n')).toStdString(); }
};

TEST_F(MorvaneVentanas, TheMainWindowShowsEveryMenu)
{
    MDIfrm principal(contexto);
    ModFuncionesGenerales::Posiciona_Ventana(principal, 0, -10, 7320, 9555);
    const QStringList hallazgos = showAndCheckWindow(principal);
    EXPECT_THAT(hallazgos, IsEmpty()) << informe(hallazgos);
}

TEST_F(MorvaneVentanas, TheSelectionAndAboutWindowsHoldTheirTexts)
{
    MDIfrm principal(contexto);
    frmContrib seleccion(contexto, principal);
    seleccion.Form_Load();
    QStringList hallazgos = showAndCheckWindow(seleccion);
    EXPECT_THAT(hallazgos, IsEmpty()) << informe(hallazgos);

    frmAcercade acercade(&principal);
    acercade.Form_Load();
    hallazgos = showAndCheckWindow(acercade);
    EXPECT_THAT(hallazgos, IsEmpty()) << informe(hallazgos);
}

// The chosen declarant's name is drawn dark on the locked field's grey.
TEST_F(MorvaneVentanas, ThePeriodWindowShowsTheLockedNameReadably)
{
    contexto.sOpcion = QStringLiteral("1");
    frmdatos ventana(contexto, nullptr);
    ventana.Form_Load();
    control<QComboBox>(ventana, "CmbRuc")->setCurrentIndex(0);
    const QStringList hallazgos = showAndCheckWindow(ventana);
    EXPECT_THAT(hallazgos, IsEmpty()) << informe(hallazgos);

    auto* nombre = control<QLineEdit>(ventana, "txtnombre");
    ASSERT_FALSE(nombre->isEnabled());
    const QImage imagen = nombre->grab().toImage();
    const QColor fondo = imagen.pixelColor(imagen.width() - 4, imagen.height() / 2);
    int masOscuro = 255;
    for (int x = 0; x < imagen.width() / 2; ++x)
        for (int y = 0; y < imagen.height(); ++y)
            masOscuro = qMin(masOscuro, qGray(imagen.pixel(x, y)));
    EXPECT_NEAR(qGray(fondo.rgb()), 0xC0, 16);
    EXPECT_LT(masOscuro, 60);
}

} // namespace
