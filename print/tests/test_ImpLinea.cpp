/*
 * Tests ImpLinea's writers, which put report output into a print file. Abre_Archivo opens the file
 * for a spool registration, Imprime_Linea stacks plain lines and breaks pages, Imprime_Posicion
 * and Imprime_Cuadro write placed texts and boxes, and Cierra_Archivo ends the run. An
 * EstadoImpresion carries the vertical position, line and sheet counters, output kind, width and
 * last line between calls. Tests therefore set those fields before writing. Output is read back
 * only after closing, because the file on disk changes only then.
 */
#include "ArchivoReporte.h"
#include "ImpLinea.h"
#include "TestInstallation.h"
#include "text/Ansi.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

namespace {

using namespace ImpLinea;

// Registers a spool entry for the prepared installation; its rutaArchivo is the path the writers
// fill.
ModFuncionesGenerales::RegistroSpool Registra(ProgramContext& contexto)
{
    return ModFuncionesGenerales::Get_ArchivoSpool(contexto, QStringLiteral("CDP012"), 6, QStringLiteral("20123456786"));
}

// A report run as the report routines start it: registered, file open,
// first sheet, page header done (lPosVertical 0).
class ImpLineaTest : public ::testing::Test {
protected:
    // The installation must be prepared before registering, because registration works through the
    // context. The output kind and width are set only after the open succeeds.
    void SetUp() override
    {
        instalacion.prepare(contexto);
        auto registro = Registra(contexto);
        ruta = registro.rutaArchivo();
        ASSERT_TRUE(Abre_Archivo(estado, std::move(registro)));
        estado.sSalida = SalidaArchivo;
        estado.iAnchoReporte = 104;
    }

    // Closes the file first, because the path keeps its old content until Cierra_Archivo. Call it
    // once per test.
    QStringList Lineas()
    {
        EXPECT_TRUE(Cierra_Archivo(estado));
        return ansi::readLines(ruta);
    }

    TestInstallation instalacion;
    ProgramContext contexto;
    QString ruta;
    EstadoImpresion estado;
};

// Each line adds 175 to lPosVertical, so y runs 175, 350, 525 at x 10, in regular 8-point type on
// sheet index 0. Leading blanks are kept, and an empty text is still written and counted.
TEST_F(ImpLineaTest, LineWriterStacksLines175TwipsApartAtTheLeftMargin)
{
    estado.lPosVertical = 0;
    Imprime_Linea(estado, QStringLiteral("ABC"));
    Imprime_Linea(estado, QStringLiteral("  DEF"));
    Imprime_Linea(estado, QString());

    EXPECT_EQ(Lineas(), QStringList({QStringLiteral("pPos|10|175|ABC|False|8|0|"),
                                     QStringLiteral("pPos|10|350|  DEF|False|8|0|"),
                                     QStringLiteral("pPos|10|525||False|8|0|")}));
    EXPECT_EQ(estado.iContLinea, 3);
}

// The file is Windows-1252, so "ñ" is the single byte F1. Lines end in CR LF, and "%1" is written
// as is rather than taken as a placeholder.
TEST_F(ImpLineaTest, FileIsWindows1252WithCrLfAndKeepsPercentSigns)
{
    Imprime_Linea(estado, QStringLiteral("Año 50%1"));
    ASSERT_TRUE(Cierra_Archivo(estado));

    QFile archivo(ruta);
    ASSERT_TRUE(archivo.open(QIODevice::ReadOnly));
    EXPECT_EQ(archivo.readAll(), QByteArray("pPos|10|175|A\xF1o 50%1|False|8|0|\r\n"));
}

// A report width and the lines the writer fits on one sheet at that width.
struct Paginacion {
    int ancho;
    int lineasPorHoja;
};

void PrintTo(const Paginacion& caso, std::ostream* salida)
{
    *salida << "width " << caso.ancho;
}

// Reuses the fixture's open file, so each case starts on sheet 1 at position 0.
class PaginacionTest : public ImpLineaTest, public ::testing::WithParamInterface<Paginacion> {};

// The break is written right after the last line that fits: iContHoja is already 2 and iContLinea
// 0 before any further line. The file then holds porHoja texts, one pNuevaHoja and the next line
// with sheet index 1, which is porHoja + 2 lines.
TEST_P(PaginacionTest, PageBreaksAfterTheLastLineOfThePage)
{
    estado.iAnchoReporte = GetParam().ancho;
    const int porHoja = GetParam().lineasPorHoja;
    for (int i = 1; i <= porHoja; ++i)
        Imprime_Linea(estado, QStringLiteral("linea %1").arg(i));
    EXPECT_EQ(estado.iContHoja, 2);
    EXPECT_EQ(estado.iContLinea, 0);
    Imprime_Linea(estado, QStringLiteral("siguiente"));

    const QStringList lineas = Lineas();
    ASSERT_EQ(lineas.size(), porHoja + 2);
    EXPECT_TRUE(lineas[porHoja - 1].startsWith(QStringLiteral("pPos|10|%1|linea %2|").arg(porHoja * 175).arg(porHoja)));
    EXPECT_EQ(lineas[porHoja], ArchivoReporte::NuevaHoja);
    EXPECT_EQ(lineas.count(ArchivoReporte::NuevaHoja), 1);
    // The page header of the next sheet resets lPosVertical; the writer does not.
    EXPECT_EQ(lineas.last(), QStringLiteral("pPos|10|%1|siguiente|False|8|1|").arg((porHoja + 1) * 175));
}

// Width 82 fits 85 lines; widths 83 and 104 fit 83.
INSTANTIATE_TEST_SUITE_P(Anchos, PaginacionTest,
                         ::testing::Values(Paginacion{82, 85}, Paginacion{83, 83}, Paginacion{104, 83}));

// On the first sheet a tag line passes through unchanged and still counts as a line.
TEST_F(ImpLineaTest, TagsPassOnTheFirstSheetAndCountAsLines)
{
    Imprime_Linea(estado, QStringLiteral("<!Color!>&H00FFFFC0&<!/Color!>"));
    EXPECT_EQ(estado.iContLinea, 1);
    EXPECT_EQ(Lineas(), QStringList{QStringLiteral("<!Color!>&H00FFFFC0&<!/Color!>")});
}

// From sheet 2 on, the colour tag is always dropped. The orientation tag is written and counted
// only when sLineaActual already holds that same tag; otherwise it is dropped and not counted.
TEST_F(ImpLineaTest, AfterTheFirstSheetOnlyTheAnnouncedOrientationTagIsWritten)
{
    estado.iContHoja = 2;
    const QString color = QStringLiteral("<!Color!>&H00FFFFC0&<!/Color!>");

    estado.sLineaActual = QStringLiteral("texto del reporte");
    Imprime_Linea(estado, color);
    Imprime_Linea(estado, ArchivoReporte::OrientacionHorizontal);
    EXPECT_EQ(estado.iContLinea, 0);

    estado.sLineaActual = ArchivoReporte::OrientacionHorizontal;
    Imprime_Linea(estado, color);
    EXPECT_EQ(estado.iContLinea, 0);
    Imprime_Linea(estado, ArchivoReporte::OrientacionHorizontal);
    EXPECT_EQ(estado.iContLinea, 1);

    EXPECT_EQ(Lineas(), QStringList{ArchivoReporte::OrientacionHorizontal});
}

// Placed texts and boxes change neither counter. A pNuevaHoja passed as a placed text comes out as
// a bare pNuevaHoja line but does not advance iContHoja.
TEST_F(ImpLineaTest, PositionedWriterFormatsTextsAndBoxesAndCountsNothing)
{
    Imprime_Posicion(estado, 150, 300, QStringLiteral("Título"), true, 12, 1);
    Imprime_Posicion(estado, 150, 475, QStringLiteral("texto"), false, 8, 1);
    Imprime_Posicion(estado, 0, 0, ArchivoReporte::NuevaHoja, false, 8, 1);
    Imprime_Cuadro(estado, 150, 270, 11000, 540, 2);

    EXPECT_EQ(estado.iContHoja, 1);
    EXPECT_EQ(estado.iContLinea, 0);
    EXPECT_EQ(Lineas(), QStringList({QStringLiteral("pPos|150|300|Título|True|12|1|"),
                                     QStringLiteral("pPos|150|475|texto|False|8|1|"),
                                     QStringLiteral("pNuevaHoja"),
                                     QStringLiteral("pCuadro|150|270|11000|540|2|")}));
}

// Unlike Imprime_Linea, the placed writer drops every tag after the first sheet, even the
// orientation announced in sLineaActual.
TEST_F(ImpLineaTest, PositionedWriterDropsEveryTagAfterTheFirstSheet)
{
    Imprime_Posicion(estado, 0, 0, ArchivoReporte::OrientacionHorizontal, false, 8, 0);
    estado.iContHoja = 2;
    estado.sLineaActual = ArchivoReporte::OrientacionVertical;
    Imprime_Posicion(estado, 0, 0, ArchivoReporte::OrientacionVertical, false, 8, 1);

    EXPECT_EQ(Lineas(), QStringList{ArchivoReporte::OrientacionHorizontal});
}

// A text carrying the file's own separators is written as one field of one
// line, on the sheet it belongs to.
TEST_F(ImpLineaTest, TextsCannotBreakTheFilesGrammar)
{
    // Each "|", CR and LF becomes one blank, so "\r\n" leaves two blanks and the field count of
    // the line is unchanged.
    Imprime_Linea(estado, QStringLiteral("ACME | SAC"));
    Imprime_Linea(estado, QStringLiteral("dos\r\nlineas"));
    Imprime_Posicion(estado, 100, 200, QStringLiteral("a|b\nc"), true, 10, 0);
    const QStringList lineas = Lineas();
    EXPECT_EQ(lineas, (QStringList{QStringLiteral("pPos|10|175|ACME   SAC|False|8|0|"),
                                   QStringLiteral("pPos|10|350|dos  lineas|False|8|0|"),
                                   QStringLiteral("pPos|100|200|a b c|True|10|0|")}));

    // Reading the lines back must give the same three commands on one sheet, proving that the
    // replaced separators did not split a field or a line.
    const ArchivoReporte::Reporte reporte = ArchivoReporte::Interpreta(lineas);
    ASSERT_EQ(reporte.hojas.size(), 1);
    ASSERT_EQ(reporte.hojas[0].comandos.size(), 3);
    EXPECT_EQ(reporte.hojas[0].comandos[0].texto, QStringLiteral("ACME   SAC"));
    EXPECT_EQ(reporte.hojas[0].comandos[0].y, 175);
}

// While the report is open the old file stays as it was; it is replaced as a whole only by
// Cierra_Archivo.
TEST(ImpLinea, FileIsReplacedOnlyWhenTheReportIsClosed)
{
    TestInstallation instalacion;
    ProgramContext contexto;
    instalacion.prepare(contexto);
    auto registro = Registra(contexto);
    const QString ruta = registro.rutaArchivo();
    ASSERT_TRUE(ansi::writeLines(ruta, {QStringLiteral("anterior")}));

    EstadoImpresion estado;
    ASSERT_TRUE(Abre_Archivo(estado, std::move(registro)));
    Imprime_Linea(estado, QStringLiteral("nuevo"));
    EXPECT_EQ(ansi::readLines(ruta), QStringList{QStringLiteral("anterior")});
    ASSERT_TRUE(Cierra_Archivo(estado));
    EXPECT_EQ(ansi::readLines(ruta), QStringList{QStringLiteral("pPos|10|175|nuevo|False|8|0|")});
}

TEST(ImpLinea, AReportWithoutAnOpenFileIsReportedAsNotWritten)
{
    TestInstallation instalacion;
    ProgramContext contexto;
    instalacion.prepare(contexto);
    // Points the report folder at a subfolder that does not exist, so the file cannot be opened.
    contexto.RutaReportes = QDir(contexto.RutaReportes).filePath(QStringLiteral("falta"));
    EstadoImpresion estado;
    // After the failed open, lines are still accepted, closing reports failure, and no SPOOL row
    // remains.
    EXPECT_FALSE(Abre_Archivo(estado, Registra(contexto)));
    Imprime_Linea(estado, QStringLiteral("perdida"));
    EXPECT_FALSE(Cierra_Archivo(estado));
    EXPECT_EQ(contexto.Conexion.scalar(QStringLiteral("SELECT count(*) FROM SPOOL")).toInt(), 0);

    // A state never passed to Abre_Archivo also closes with failure.
    EstadoImpresion sinAbrir;
    Imprime_Cuadro(sinAbrir, 1, 2, 3, 4, 0);
    EXPECT_FALSE(Cierra_Archivo(sinAbrir));
}

} // namespace
