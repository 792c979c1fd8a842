// The export detail's rate notice shows as the window opens with the focus
// in the type list and each time the user enters the list; answering it
// gives the window its activation back, which shows it no more.

#include "FrmTipoExpPrueba.h"
#include "WindowFocusMoves.h"
#include "WindowWaysOut.h"

namespace prueba {
namespace {

TEST_F(FrmTipoExpTest, TheRateNoticeShowsOnEachEntryOfTheTypeListAndNotAgainWhenAnswered)
{
    const QString tasaCambiada = s("El tipo de cambio ha sido modificado. Se actualizará el Tipo de Cambio para la "
                                   "presente información");
    comprobante(1, "01");
    detalle(1, s("Tip_Exportacion = '01', Tip_Cambio = '3.100'"), {});
    ActivatingResponder respuestas;
    auto v = abre(1);
    auto* tipos = control<QComboBox>(*v, "CboExportaciones");
    showActive(*v);
    ASSERT_TRUE(tipos->hasFocus());
    ASSERT_EQ(respuestas.boxes().size(), 1) << "as the window opens";
    EXPECT_EQ(respuestas.boxes()[0].text, tasaCambiada);
    EXPECT_EQ(respuestas.boxes()[0].title, s("Mensaje"));
    EXPECT_EQ(respuestas.boxes()[0].icon, ui::Icon::Information);
    const QStringList contenido = controlsContent(*v);
    giveActivationBack(*v);
    EXPECT_EQ(respuestas.boxes().size(), 1) << "the window made active again";
    EXPECT_EQ(controlsContent(*v), contenido);

    QTest::keyClick(tipos, Qt::Key_Tab);
    ASSERT_FALSE(tipos->hasFocus());
    expectBoxOnlyOnTheUsersMove(*v, *tipos, FocusMove::Enter, respuestas, tasaCambiada, "the type list");

    // Its buttons still lead out.
    respuestas.clear();
    clic(*v, "cmdSalir");
    EXPECT_FALSE(v->isVisible());
}

} // namespace
} // namespace prueba
