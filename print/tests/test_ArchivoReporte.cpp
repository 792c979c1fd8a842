/*
 * Tests how ArchivoReporte::Interpreta turns the lines of a print file into a Reporte of sheets.
 * Drawing lines (pPos, pPosVerti, pCuadro) become Comando entries on a Hoja, and pNuevaHoja moves
 * on to the next sheet. Tag lines such as <!Color!> and <!Orientacion!> set the background and
 * orientations that the next sheet keeps, and the colour is also left in ultimoColor.
 * Parameterised cases check field by field how texts, flags, sizes and coordinates are read,
 * including rounding and clamping. Other tests cover skipped lines, blank sheets, colour values, a
 * failed Lee, and the reading order that Lineas_De_Texto gives.
 */
#include "ArchivoReporte.h"

#include <QGuiApplication>
#include <QPalette>
#include <gtest/gtest.h>

namespace {

using namespace ArchivoReporte;

// One drawing line with the command it must give. For texts, x2 and y2 stay 0; for boxes, texto is
// empty, negrita is false and tamano is 0.
struct CasoComando {
    const char* linea;
    TipoComando tipo;
    int x, y, x2, y2;
    const char* texto;
    bool negrita;
    int tamano;
};

// Lets gtest name a failing case by its raw line instead of dumping the struct's bytes.
void PrintTo(const CasoComando& caso, std::ostream* salida)
{
    *salida << caso.linea;
}

class ComandoTest : public ::testing::TestWithParam<CasoComando> {};

TEST_P(ComandoTest, DrawingLineIsTakenApart)
{
    const CasoComando& caso = GetParam();
    // A single line on its own must give one sheet holding exactly one command, so the asserts
    // below can index [0] without risk.
    const Reporte reporte = Interpreta({QString::fromUtf8(caso.linea)});
    ASSERT_EQ(reporte.hojas.size(), 1);
    ASSERT_EQ(reporte.hojas[0].comandos.size(), 1);
    const Comando& comando = reporte.hojas[0].comandos[0];
    EXPECT_EQ(comando.tipo, caso.tipo);
    EXPECT_EQ(comando.x, caso.x);
    EXPECT_EQ(comando.y, caso.y);
    EXPECT_EQ(comando.x2, caso.x2);
    EXPECT_EQ(comando.y2, caso.y2);
    EXPECT_EQ(comando.texto, QString::fromUtf8(caso.texto));
    EXPECT_EQ(comando.negrita, caso.negrita);
    EXPECT_EQ(comando.tamano, caso.tamano);
}

// The cases show the reading rules. Texts keep their leading blanks and may be empty. The bold
// flag is trimmed and case-blind. Halves round to even: size 6.5 gives 6 and 7.5 gives 8, and x
// 12.5 gives 12 while y 13.5 gives 14. An unreadable size gives 0. " 1 2" loses its inner blank
// and reads 12, and "abc" reads 0. 99999999999 and -1e300 are clamped to plus or minus 10000000.
INSTANTIATE_TEST_SUITE_P(
    Lineas, ComandoTest,
    ::testing::Values(
        CasoComando{"pPos|10|175|ABC|False|8|0|", TipoComando::Texto, 10, 175, 0, 0, "ABC", false, 8},
        CasoComando{"pPos|10|175|  dos blancos|False|8|0|", TipoComando::Texto, 10, 175, 0, 0, "  dos blancos", false, 8},
        CasoComando{"pPos|10|175||False|8|0|", TipoComando::Texto, 10, 175, 0, 0, "", false, 8},
        CasoComando{"pPos|10|175|A| true |8|0|", TipoComando::Texto, 10, 175, 0, 0, "A", true, 8},
        CasoComando{"pPos|10|175|A|TRUE|8|0|", TipoComando::Texto, 10, 175, 0, 0, "A", true, 8},
        CasoComando{"pPos|10|175|A|False|6.5|0|", TipoComando::Texto, 10, 175, 0, 0, "A", false, 6},
        CasoComando{"pPos|10|175|A|False|7.5|0|", TipoComando::Texto, 10, 175, 0, 0, "A", false, 8},
        CasoComando{"pPos|12.5|13.5|A|False|x|0|", TipoComando::Texto, 12, 14, 0, 0, "A", false, 0},
        CasoComando{"pPos| 1 2|abc|A|False|8|0|", TipoComando::Texto, 12, 0, 0, 0, "A", false, 8},
        CasoComando{"pPos|99999999999|-1e300|A|False|8|0|", TipoComando::Texto, 10000000, -10000000, 0, 0, "A", false, 8},
        CasoComando{"pPosVerti|100|200|VERTICAL|True|10|0|", TipoComando::TextoVertical, 100, 200, 0, 0, "VERTICAL", true, 10},
        CasoComando{"pCuadro|150|270|11000|540|0|", TipoComando::Cuadro, 150, 270, 11000, 540, "", false, 0}));

// Only the last line survives. The others are an unknown keyword, an unknown tag, "pPosX" (the
// keyword must match whole), 1e400 (beyond a double, so the line is dropped rather than clamped),
// a hex number over 32 bits, free text and an empty line.
TEST(ArchivoReporte, LinesWithUnknownKeywordsOrUnreadableNumbersAreSkipped)
{
    const Reporte reporte = Interpreta({QStringLiteral("pOtro|1|2|3|"),
                                        QStringLiteral("<!Otro!>valor<!/Otro!>"),
                                        QStringLiteral("pPosX|10|10|no|False|8|0|"),
                                        QStringLiteral("pPos|1e400|10|no|False|8|0|"),
                                        QStringLiteral("pCuadro|&H1FFFFFFFF|1|2|3|0|"),
                                        QStringLiteral("una línea libre"),
                                        QString(),
                                        QStringLiteral("pPos|10|175|sí|False|8|0|")});
    ASSERT_EQ(reporte.hojas.size(), 1);
    ASSERT_EQ(reporte.hojas[0].comandos.size(), 1);
    EXPECT_EQ(reporte.hojas[0].comandos[0].texto, QStringLiteral("sí"));
}

// Tag lines alone still give one sheet, index 0, with no commands, so a reader always has a page
// to show.
TEST(ArchivoReporte, FileOfTagLinesOnlyHasOneEmptySheet)
{
    const Reporte reporte = Interpreta({QStringLiteral("<!font!>Courier New<!/font!>"),
                                        QStringLiteral("<!Orientacion!>H<!/Orientacion!>"),
                                        QStringLiteral("<!nHojas!>1<!/nHojas!>")});
    ASSERT_EQ(reporte.hojas.size(), 1);
    EXPECT_EQ(reporte.hojas[0].indice, 0);
    EXPECT_TRUE(reporte.hojas[0].comandos.isEmpty());
}

// Three pNuevaHoja lines give three sheets, not four: the trailing break opens no empty sheet. The
// box and the text with index 1 both land on sheet 1.
TEST(ArchivoReporte, SheetsFollowTheIndexOfTheirDrawingLines)
{
    const Reporte reporte = Interpreta({QStringLiteral("pPos|10|175|uno|False|8|0|"),
                                        QStringLiteral("pNuevaHoja"),
                                        QStringLiteral("pPos|10|175|dos|False|8|1|"),
                                        QStringLiteral("pCuadro|1|2|3|4|1|"),
                                        QStringLiteral("pNuevaHoja"),
                                        QStringLiteral("pPos|10|175|tres|False|8|2|"),
                                        QStringLiteral("pNuevaHoja")});
    ASSERT_EQ(reporte.hojas.size(), 3);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(reporte.hojas[i].indice, i);
    EXPECT_EQ(reporte.hojas[1].comandos.size(), 2);
    EXPECT_EQ(reporte.hojas[2].comandos[0].texto, QStringLiteral("tres"));
}

// A colour tag line and the colour it must leave in ultimoColor.
struct CasoColor {
    const char* linea;
    QColor color;
};

void PrintTo(const CasoColor& caso, std::ostream* salida)
{
    *salida << caso.linea;
}

class ColorTest : public ::testing::TestWithParam<CasoColor> {};

TEST_P(ColorTest, ColourTagSetsThePageColour)
{
    // Only the last colour read is checked here; the next test checks how each sheet keeps its own
    // colour.
    const Reporte reporte = Interpreta({QString::fromUtf8(GetParam().linea)});
    EXPECT_EQ(reporte.ultimoColor, GetParam().color);
}

// Values are read as blue-green-red bytes. For example, &H00FFFFC0 gives red C0 = 192, green FF
// and blue FF. Blanks around the value are trimmed, a lowercase &h is accepted, and a plain
// decimal 255 is red.
INSTANTIATE_TEST_SUITE_P(
    Colores, ColorTest,
    ::testing::Values(CasoColor{"<!Color!>&H00FFFFC0&<!/Color!>", QColor(192, 255, 255)},
                      CasoColor{"<!Color!> &H000000FF& <!/Color!>", QColor(255, 0, 0)},
                      // Without its closing "&" the value loses its last digit.
                      CasoColor{"<!Color!>&H00FFFFC0<!/Color!>", QColor(0xFC, 0xFF, 0x0F)},
                      // Unsigned blue-green-red bytes, whatever the number of digits.
                      CasoColor{"<!Color!>&H0000FF00&<!/Color!>", QColor(0, 255, 0)},
                      CasoColor{"<!Color!>&H0000FFFF&<!/Color!>", QColor(255, 255, 0)},
                      CasoColor{"<!Color!>&H000080FF&<!/Color!>", QColor(255, 128, 0)},
                      CasoColor{"<!Color!>&hff00&<!/Color!>", QColor(0, 255, 0)},
                      CasoColor{"<!Color!>255&<!/Color!>", QColor(255, 0, 0)}));

TEST(ArchivoReporte, ColourBeyondThirtyTwoBitsIsIgnored)
{
    // A 33-bit value is not cut down to 32 bits; the colour is left invalid instead.
    const Reporte reporte = Interpreta({QStringLiteral("<!Color!>&H1000000FF&<!/Color!>")});
    EXPECT_FALSE(reporte.ultimoColor.isValid());
}

// Two breaks in a row leave sheet 1 with index 1 and no commands, and the text after them still
// lands on sheet 2.
TEST(ArchivoReporte, ASheetLeftBlankBetweenOthersIsStillASheet)
{
    const Reporte reporte = Interpreta({QStringLiteral("pPos|10|175|uno|False|8|0|"),
                                        QStringLiteral("pNuevaHoja"),
                                        QStringLiteral("pNuevaHoja"),
                                        QStringLiteral("pPos|10|175|tres|False|8|2|")});
    ASSERT_EQ(reporte.hojas.size(), 3);
    EXPECT_EQ(reporte.hojas[1].indice, 1);
    EXPECT_TRUE(reporte.hojas[1].comandos.isEmpty());
    EXPECT_EQ(reporte.hojas[2].comandos[0].texto, QStringLiteral("tres"));
}

TEST(ArchivoReporte, SystemWindowColourComesFromThePalette)
{
    // This value is not taken as bytes but looked up in the application palette's Base role, so
    // the expected colour depends on the running platform.
    const Reporte reporte = Interpreta({QStringLiteral("<!Color!>&H80000005&<!/Color!>")});
    EXPECT_EQ(reporte.ultimoColor, QGuiApplication::palette().color(QPalette::Base));
}

TEST(ArchivoReporte, EachSheetKeepsTheColourAndOrientationsReadBeforeIt)
{
    // Orientation values are trimmed (" V " gives "V"), and "X" is not kept. Each sheet gets only
    // the tags read since the previous break. Sheet 0 has no colour because none was read before
    // it, and the red read after the break belongs to sheet 1.
    const Reporte reporte = Interpreta({QStringLiteral("<!Orientacion!> V <!/Orientacion!>"),
                                        QStringLiteral("pPos|10|175|uno|False|8|0|"),
                                        QStringLiteral("pNuevaHoja"),
                                        QStringLiteral("<!Orientacion!>H<!/Orientacion!>"),
                                        QStringLiteral("<!Orientacion!>X<!/Orientacion!>"),
                                        QStringLiteral("<!Color!>&H000000FF&<!/Color!>"),
                                        QStringLiteral("pPos|10|175|dos|False|8|1|")});
    ASSERT_EQ(reporte.hojas.size(), 2);
    EXPECT_EQ(reporte.hojas[0].orientaciones, QStringList{QStringLiteral("V")});
    EXPECT_FALSE(reporte.hojas[0].fondo.isValid());
    EXPECT_EQ(reporte.hojas[1].orientaciones, QStringList{QStringLiteral("H")});
    EXPECT_EQ(reporte.hojas[1].fondo, QColor(255, 0, 0));
}

TEST(ArchivoReporte, UnreadableFileGivesNothing)
{
    // Lee gives an empty optional, not an empty Reporte, when the file cannot be read.
    EXPECT_FALSE(Lee(QStringLiteral("/nonexistent/00000001.PRN")).has_value());
}

} // namespace

namespace {

// What a reader hears of a sheet: its texts by height, each line's texts
// from the left; boxes and blank texts say nothing.
TEST(ArchivoReporteLectura, TheSheetsTextsAreReadByHeightThenFromTheLeft)
{
    // Texts are grouped by y and ordered by x within a line. Here x 150 comes before x 4320
    // although it appears later in the file. Texts are trimmed at both ends, and the vertical
    // "PAG" joins the line at its y. The box and the blank text give nothing. Equal positions keep
    // file order, giving "primero segundo".
    const Reporte reporte = ArchivoReporte::Interpreta({
        QStringLiteral("pPos|4320|600|Nombre: ROSA|False|8|0|"),
        QStringLiteral("pPos|150|600|RUC: 20512345678 |True|8|0|"),
        QStringLiteral("pCuadro|150|400|11000|800|0|"),
        QStringLiteral("pPos|150|175|  DECLARACION JURADA|True|12|0|"),
        QStringLiteral("pPos|150|900|   |False|8|0|"),
        QStringLiteral("pPosVerti|9000|175|PAG|False|8|0|"),
        QStringLiteral("pPos|150|1200|primero|False|8|0|"),
        QStringLiteral("pPos|150|1200|segundo|False|8|0|"),
    });
    ASSERT_EQ(reporte.hojas.size(), 1);
    EXPECT_EQ(ArchivoReporte::Lineas_De_Texto(reporte.hojas[0]),
              (QStringList{QStringLiteral("DECLARACION JURADA PAG"), QStringLiteral("RUC: 20512345678 Nombre: ROSA"),
                           QStringLiteral("primero segundo")}));
    // A default Hoja has no commands and gives no lines.
    EXPECT_TRUE(ArchivoReporte::Lineas_De_Texto(Hoja()).isEmpty());
}

} // namespace
