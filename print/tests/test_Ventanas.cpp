// The preview and page-range windows at their sizes, in the suite's font.

#include "ModObjetos.h"
#include "ReportesPrueba.h"
#include "WindowCheck.h"
#include "frmImpxPag.h"
#include "frmPreview.h"

#include <gmock/gmock.h>

namespace {

using ::testing::IsEmpty;
using VentanasImpresion = ReportesPrueba;

// Joins the findings one per line, so a failed expectation prints every problem the window check
// reported.
std::string informe(const QStringList& hallazgos)
{
    return hallazgos.join(QLatin1Char('\n')).toStdString();
}

TEST_F(VentanasImpresion, ThePreviewHoldsItsToolbarAndPages)
{
    for (VariantePrevia variante : {VariantePrevia::Exportadores, VariantePrevia::Registro}) {
        const QString nombre = Escribe(QStringLiteral("00000001.PRN"), Reporte_De_Hojas(2));
        // Starts with a single "not shown" finding, so the empty-list expectation still fails when
        // no modal ever reaches the handler.
        QStringList hallazgos{QStringLiteral("not shown")};
        bool sinMaximizar = false;
        responder.onNextModal([&](QDialog& dialogo) {
            hallazgos = showAndCheckWindow(dialogo);
            // The flags are read inside the handler, while the dialog is shown; both variants must
            // lack the maximize button.
            sinMaximizar = !dialogo.windowFlags().testFlag(Qt::WindowMaximizeButtonHint);
            return int(QDialog::Accepted);
        });
        ModObjetos::Muestra_Reporte(contexto, rango, nombre, ModObjetos::Vprevia, variante);
        EXPECT_THAT(hallazgos, IsEmpty()) << informe(hallazgos);
        EXPECT_TRUE(sinMaximizar);
    }
}

TEST_F(VentanasImpresion, ThePageRangeWindowHoldsItsTexts)
{
    for (VariantePrevia variante : {VariantePrevia::Exportadores, VariantePrevia::Registro}) {
        // Built directly rather than through Presenta_Reporte, so no modal handler is armed;
        // Presenta_Total fills it for 120 pages before the check shows it.
        frmImpxPag frm(contexto, rango, variante);
        frm.Presenta_Total(120, QStringLiteral("00000001.PRN"), true);
        const QStringList hallazgos = showAndCheckWindow(frm);
        EXPECT_THAT(hallazgos, IsEmpty()) << informe(hallazgos);
        EXPECT_FALSE(frm.windowFlags().testFlag(Qt::WindowMaximizeButtonHint));
    }
}

} // namespace
