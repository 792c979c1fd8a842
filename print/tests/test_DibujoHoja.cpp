// Drawing texts of any length: only the characters that fall on the sheet
// are drawn, on a page picture of the preview as on paper.

#include "DibujoHoja.h"
#include "ReportesPrueba.h"
#include "ModObjetos.h"
#include "frmPreview.h"

#include <QElapsedTimer>
#include <QPaintEngine>
#include <QPainter>
#include <QTextItem>

namespace {

// A surface that draws nothing and counts the characters handed to it.
class Contador : public QPaintEngine {
public:
    Contador() : QPaintEngine(QPaintEngine::AllFeatures) {}
    bool begin(QPaintDevice*) override { return true; }
    bool end() override { return true; }
    void updateState(const QPaintEngineState&) override {}
    void drawPixmap(const QRectF&, const QPixmap&, const QRectF&) override {}
    void drawTextItem(const QPointF& posicion, const QTextItem& texto) override
    {
        caracteres += texto.text().size();
        ++textos;
        ultimo = posicion;
    }
    Type type() const override { return QPaintEngine::User; }

    qsizetype caracteres = 0;
    int textos = 0;
    QPointF ultimo;
};

class SuperficieContada : public QPaintDevice {
public:
    // A surface of the given size in twips at 96 dots per inch.
    SuperficieContada(int anchoTwips, int altoTwips) : ancho_(anchoTwips / 15), alto_(altoTwips / 15) {}
    QPaintEngine* paintEngine() const override { return &contador; }

    mutable Contador contador;

protected:
    int metric(PaintDeviceMetric metrica) const override
    {
        switch (metrica) {
        case PdmWidth: return ancho_;
        case PdmHeight: return alto_;
        case PdmDpiX:
        case PdmDpiY:
        case PdmPhysicalDpiX:
        case PdmPhysicalDpiY: return 96;
        case PdmDepth: return 32;
        case PdmNumColors: return 1 << 24;
        case PdmDevicePixelRatio: return 1;
        case PdmDevicePixelRatioScaled: return int(QPaintDevice::devicePixelRatioFScale());
        default: return 0;
        }
    }

private:
    int ancho_;
    int alto_;
};

ArchivoReporte::Hoja Hoja_Con(const QString& linea)
{
    return ArchivoReporte::Interpreta({linea}).hojas.first();
}

const QString MillonDeCaracteres(1'000'000, QLatin1Char('W'));

struct TextoLargo {
    const char* nombre;
    QString linea;
    qsizetype minimo;   // the characters that fall on the sheet
    qsizetype maximo;   // with those kept at its edges
};

void PrintTo(const TextoLargo& caso, std::ostream* salida)
{
    *salida << caso.nombre;
}

// A sheet of 17000 x 30000 twips, as the preview's page pictures; an
// 8-point character is 96 twips wide, and vertical characters stand 190
// twips apart.
const QList<TextoLargo> TextosLargos = {
    // 0, 190, ..., 157 x 190 = 29830: 158 characters.
    {"VerticalFromTheTop", QStringLiteral("pPosVerti|100|0|%1|False|8|0|").arg(MillonDeCaracteres), 158, 158},
    // Character 5000 at y 100 and the one before it reaching into the
    // sheet, up to character 5157 at 29930.
    {"VerticalFromFarAbove", QStringLiteral("pPosVerti|100|-949900|%1|False|8|0|").arg(MillonDeCaracteres), 159, 159},
    {"VerticalBelowTheSheet", QStringLiteral("pPosVerti|100|30001|%1|False|8|0|").arg(MillonDeCaracteres), 0, 0},
    {"VerticalRightOfTheSheet", QStringLiteral("pPosVerti|17100|0|%1|False|8|0|").arg(MillonDeCaracteres), 0, 0},
    // 17000 / 96 = 177.1 characters across the sheet.
    {"HorizontalFromTheLeft", QStringLiteral("pPos|0|100|%1|False|8|0|").arg(MillonDeCaracteres), 178, 180},
    {"HorizontalFromFarLeft", QStringLiteral("pPos|-9600000|100|%1|False|8|0|").arg(MillonDeCaracteres), 178, 182},
    {"HorizontalBelowTheSheet", QStringLiteral("pPos|0|40000|%1|False|8|0|").arg(MillonDeCaracteres), 0, 0},
};

class DibujoTextoLargo : public ::testing::TestWithParam<TextoLargo> {};

TEST_P(DibujoTextoLargo, OnlyWhatFallsOnTheSheetIsDrawn)
{
    const ArchivoReporte::Hoja hoja = Hoja_Con(GetParam().linea);
    ASSERT_EQ(hoja.comandos.size(), 1);
    for (Superficie superficie : {Superficie::Pantalla, Superficie::Papel}) {
        SuperficieContada sheet(17000, 30000);
        QPainter painter(&sheet);
        DibujoHoja::Escala_Twips(painter, 96, 96);
        DibujoHoja::Dibuja_Hoja(painter, hoja, superficie, VariantePrevia::Exportadores);
        painter.end();
        EXPECT_GE(sheet.contador.caracteres, GetParam().minimo);
        EXPECT_LE(sheet.contador.caracteres, GetParam().maximo);
    }
}

INSTANTIATE_TEST_SUITE_P(Textos, DibujoTextoLargo, ::testing::ValuesIn(TextosLargos));

// Short texts are drawn whole, each character of a vertical one 190 twips
// below the one before.
TEST(DibujoHoja, ShortTextsAreDrawnWhole)
{
    SuperficieContada sheet(17000, 30000);
    QPainter painter(&sheet);
    DibujoHoja::Escala_Twips(painter, 96, 96);
    DibujoHoja::Dibuja_Hoja(painter, Hoja_Con(QStringLiteral("pPosVerti|1500|3000|ABCDE|False|8|0|")),
                            Superficie::Pantalla, VariantePrevia::Exportadores);
    EXPECT_EQ(sheet.contador.textos, 5);
    EXPECT_EQ(sheet.contador.caracteres, 5);
    // The last one's baseline, in twips: its top at 3000 + 4 x 190, then the
    // ascent of an 8-point (160-twip) font.
    EXPECT_GT(sheet.contador.ultimo.y(), 3000 + 4 * 190);
    EXPECT_LT(sheet.contador.ultimo.y(), 3000 + 4 * 190 + 160);
    DibujoHoja::Dibuja_Hoja(painter, Hoja_Con(QStringLiteral("pPos|1500|3000|Total general|False|8|0|")),
                            Superficie::Pantalla, VariantePrevia::Exportadores);
    EXPECT_EQ(sheet.contador.caracteres, 5 + 13);
}

// The preview of a file holding a vertical text of a million characters
// draws its sheet quickly, with only the characters that fit on the page.
class PreviaTextoLargo : public ReportesPrueba {};

TEST_F(PreviaTextoLargo, AMillionCharacterVerticalTextPreviewsWhatFits)
{
    const QString nombre = Escribe(QStringLiteral("00000001.PRN"),
                                   {QStringLiteral("<!font!>Courier New<!/font!>"),
                                    QStringLiteral("pPosVerti|100|0|%1|False|8|0|").arg(MillonDeCaracteres),
                                    QStringLiteral("pPos|1440|1440|Hoja 1|True|12|0|")});
    bool mostrada = false;
    responder.onNextModal([&](QDialog& dialogo) {
        mostrada = true;
        auto* frm = qobject_cast<frmPreview*>(&dialogo);
        EXPECT_NE(frm, nullptr);
        if (!frm)
            return int(QDialog::Accepted);
        auto* pagina = frm->findChild<PaginaPrevia*>(QStringLiteral("picPrevia_0"));
        EXPECT_NE(pagina, nullptr);
        if (!pagina)
            return int(QDialog::Accepted);
        SuperficieContada sheet(17000, 30000);
        QElapsedTimer reloj;
        reloj.start();
        pagina->render(&sheet);
        EXPECT_LT(reloj.elapsed(), 2000);
        EXPECT_EQ(sheet.contador.caracteres, 158 + 6);
        return int(QDialog::Accepted);
    });
    ModObjetos::Muestra_Reporte(contexto, rango, nombre, ModObjetos::Vprevia);
    EXPECT_TRUE(mostrada);
    EXPECT_TRUE(responder.boxes().isEmpty());
}

} // namespace
