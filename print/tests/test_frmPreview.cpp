#include "ArchivoReporte.h"
#include "DibujoHoja.h"
#include "ModObjetos.h"
#include "ReportesPrueba.h"
#include "frmPreview.h"

#include <QAction>
#include <QFileInfo>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QImage>
#include <QPalette>
#include <QRegularExpression>
#include <QScrollBar>
#include <QScopeGuard>
#include <functional>

namespace {

class PreviewTest : public ReportesPrueba {
protected:
    // Opens the preview of a file as a report window does and lets `maneja`
    // drive it while it is shown.
    void Previa(const QString& nombre, const std::function<void(frmPreview&)>& maneja,
                VariantePrevia variante = VariantePrevia::Exportadores)
    {
        bool mostrada = false;
        responder.onNextModal([&](QDialog& dialogo) {
            mostrada = true;
            auto* frm = qobject_cast<frmPreview*>(&dialogo);
            EXPECT_NE(frm, nullptr);
            if (frm)
                maneja(*frm);
            return int(QDialog::Accepted);
        });
        ModObjetos::Muestra_Reporte(contexto, rango, nombre, ModObjetos::Vprevia, variante);
        EXPECT_TRUE(mostrada);
    }

    static void Pulsa(frmPreview& frm, int boton)
    {
        QAction* accion = frm.findChild<QAction*>(QStringLiteral("tlbPrevia_%1").arg(boton));
        ASSERT_NE(accion, nullptr);
        accion->trigger();
    }

    // The page picture on show, checked to be the only one not hidden.
    static int Pagina_Visible(const frmPreview& frm)
    {
        int visible = -1;
        for (int i = 0; i < frm.Numero_Paginas(); ++i) {
            if (!frm.picPrevia(i).isHidden()) {
                EXPECT_EQ(visible, -1) << "more than one page picture on show";
                visible = i;
            }
        }
        EXPECT_EQ(visible, frm.iNroHoja());
        return visible;
    }

    static QString Titulo_De(const PaginaPrevia& pagina)
    {
        return pagina.hoja().comandos.isEmpty() ? QString() : pagina.hoja().comandos.first().texto;
    }
};

TEST_F(PreviewTest, PagingThroughAThreeSheetFile)
{
    const QString nombre = Escribe(QStringLiteral("00000001.PRN"), Reporte_De_Hojas(3));
    Previa(nombre, [](frmPreview& frm) {
        EXPECT_EQ(frm.windowTitle(), QStringLiteral("Presentación Preliminar"));
        ASSERT_EQ(frm.Numero_Paginas(), 3);
        EXPECT_EQ(frm.findChildren<PaginaPrevia*>().size(), 3);
        EXPECT_EQ(Pagina_Visible(frm), 0);

        Pulsa(frm, 2);
        EXPECT_EQ(Pagina_Visible(frm), 0);
        Pulsa(frm, 3);
        Pulsa(frm, 3);
        EXPECT_EQ(Pagina_Visible(frm), 2);
        EXPECT_EQ(Titulo_De(frm.picPrevia(2)), QStringLiteral("Hoja 3"));
        Pulsa(frm, 3);
        EXPECT_EQ(Pagina_Visible(frm), 2);
        Pulsa(frm, 2);
        EXPECT_EQ(Pagina_Visible(frm), 1);
        Pulsa(frm, 1);
        EXPECT_EQ(Pagina_Visible(frm), 1);
    });
    EXPECT_EQ(responder.modalForms(), QStringList{QStringLiteral("frmPreview")});
    EXPECT_TRUE(responder.boxes().isEmpty());
}

TEST_F(PreviewTest, ScrollBarsMoveThePageOnShowAndResetWithTheNextPage)
{
    const QString nombre = Escribe(QStringLiteral("00000001.PRN"), Reporte_De_Hojas(2));
    Previa(nombre, [](frmPreview& frm) {
        auto* visible = frm.findChild<QScrollBar*>(QStringLiteral("vsbPic_0"));
        auto* oculta = frm.findChild<QScrollBar*>(QStringLiteral("vsbPic_1"));
        auto* horizontal = frm.findChild<QScrollBar*>(QStringLiteral("HScroll1"));
        ASSERT_TRUE(visible && oculta && horizontal);
        const int xInicial = frm.picPrevia(0).x();
        EXPECT_LT(xInicial, 0);

        visible->setValue(1500);
        EXPECT_EQ(oculta->value(), 1500);
        EXPECT_EQ(frm.picPrevia(0).y(), -100);   // 1500 twips at 15 twips to the pixel
        horizontal->setValue(450);
        EXPECT_EQ(frm.picPrevia(0).x(), -30);

        Pulsa(frm, 3);
        EXPECT_EQ(visible->value(), 0);
        EXPECT_EQ(oculta->value(), 0);
        EXPECT_EQ(frm.picPrevia(1).y(), 0);
        EXPECT_EQ(frm.picPrevia(1).x(), xInicial);
        EXPECT_EQ(horizontal->value(), 450);
    });
}

TEST_F(PreviewTest, PagePictureIsDrawnAtTheScreensTwipsScale)
{
    const QString nombre = Escribe(QStringLiteral("00000001.PRN"), Reporte_De_Hojas(1));
    Previa(nombre, [](frmPreview& frm) {
        const QImage imagen = frm.findChild<PaginaPrevia*>(QStringLiteral("picPrevia_0"))->grab().toImage();
        EXPECT_EQ(imagen.size(), QSize(17000 / 15, 30000 / 15));
        // The box's top side runs at y 4000 twips, from x 150 to 11000.
        EXPECT_LT(qGray(imagen.pixel(5000 / 15, 4000 / 15)), 64);
        EXPECT_EQ(imagen.pixelColor(5000 / 15, 3800 / 15), QColor(192, 255, 255));
        // "Hoja 1" in 12 points starts one inch from the corner.
        bool tinta = false;
        for (int y = 1440 / 15; y < 1440 / 15 + 16; ++y)
            tinta = tinta || qGray(imagen.pixel(1440 / 15 + 3, y)) < 128;
        EXPECT_TRUE(tinta);
    });
}

TEST_F(PreviewTest, MissingFileIsReportedAndShowsOneEmptyPage)
{
    Previa(QStringLiteral("00000099.PRN"), [](frmPreview& frm) {
        ASSERT_EQ(frm.Numero_Paginas(), 1);
        EXPECT_TRUE(frm.picPrevia(0).hoja().comandos.isEmpty());
        EXPECT_EQ(frm.picPrevia(0).fondo(), QColor(192, 255, 255));
    });
    ASSERT_EQ(responder.boxes().size(), 1);
    EXPECT_EQ(responder.boxes()[0].text, QStringLiteral("Archivo Físico del Reporte no Existe"));
    EXPECT_EQ(responder.boxes()[0].title, QStringLiteral("Error al Imprimir"));
    EXPECT_EQ(responder.boxes()[0].icon, ui::Icon::Critical);
}

TEST_F(PreviewTest, RangeShowsOnlyItsPagesStartingWithTheFirst)
{
    const QString nombre = Escribe(QStringLiteral("00000001.PRN"), Reporte_De_Hojas(20));
    rango = {true, 3, 5};
    Previa(nombre, [](frmPreview& frm) {
        ASSERT_EQ(frm.Numero_Paginas(), 3);
        EXPECT_EQ(Pagina_Visible(frm), 0);
        EXPECT_EQ(Titulo_De(frm.picPrevia(0)), QStringLiteral("Hoja 3"));
        EXPECT_EQ(Titulo_De(frm.picPrevia(2)), QStringLiteral("Hoja 5"));
    });
}

TEST_F(PreviewTest, RangeOutsideTheFileShowsOneEmptyPageAndPrintsNothing)
{
    const QString nombre = Escribe(QStringLiteral("00000001.PRN"), Reporte_De_Hojas(3));
    rango = {true, 30, 40};
    Previa(nombre, [](frmPreview& frm) {
        ASSERT_EQ(frm.Numero_Paginas(), 1);
        EXPECT_TRUE(frm.picPrevia(0).hoja().comandos.isEmpty());
    });
    ModObjetos::Muestra_Reporte(contexto, rango, nombre, QStringLiteral("xx"));
    EXPECT_FALSE(QFileInfo::exists(Impresora::Archivo_Pdf(Ruta(nombre))));
}

TEST_F(PreviewTest, PageColourComesFromTheColourTag)
{
    QStringList lineas = Reporte_De_Hojas(2);
    lineas[1] = QStringLiteral("<!Color!>&H80000005&<!/Color!>");
    const QString nombre = Escribe(QStringLiteral("00000001.PRN"), lineas);
    Previa(nombre, [](frmPreview& frm) {
        const QColor ventana = QGuiApplication::palette().color(QPalette::Base);
        EXPECT_EQ(frm.picPrevia(0).fondo(), ventana);
        EXPECT_EQ(frm.picPrevia(1).fondo(), ventana);
    });
}

TEST_F(PreviewTest, PrintingAThreeSheetFilePutsEachSheetOnItsOwnPage)
{
    const QString nombre = Escribe(QStringLiteral("00000001.PRN"), Reporte_De_Hojas(3));
    ModObjetos::Muestra_Reporte(contexto, rango, nombre, QStringLiteral("xx"));

    EXPECT_TRUE(responder.modalForms().isEmpty());
    EXPECT_TRUE(responder.boxes().isEmpty());
    const QString pdf = Impresora::Archivo_Pdf(Ruta(nombre));
    const QStringList paginas = Paginas_Pdf(pdf);
    ASSERT_EQ(paginas.size(), 3);
    for (int i = 0; i < 3; ++i) {
        EXPECT_TRUE(paginas[i].contains(QStringLiteral("Hoja %1").arg(i + 1))) << paginas[i].toStdString();
        EXPECT_TRUE(paginas[i].contains(QStringLiteral("Detalle %1").arg(i + 1))) << paginas[i].toStdString();
        for (int otra = 1; otra <= 3; ++otra) {
            if (otra != i + 1) {
                EXPECT_FALSE(paginas[i].contains(QStringLiteral("Hoja %1").arg(otra)));
            }
        }
    }

    // "Hoja" stands one inch from the printable corner, "Detalle" two inches
    // right of it and one inch lower (72 points to the inch).
    const QList<PalabraPdf> palabras = Palabras_Pdf(pdf);
    for (int pagina = 1; pagina <= 3; ++pagina) {
        const auto busca = [&](const QString& texto) {
            for (const PalabraPdf& palabra : palabras) {
                if (palabra.pagina == pagina && palabra.texto == texto)
                    return palabra;
            }
            ADD_FAILURE() << texto.toStdString() << " not on page " << pagina;
            return PalabraPdf();
        };
        const PalabraPdf hoja = busca(QStringLiteral("Hoja"));
        const PalabraPdf detalle = busca(QStringLiteral("Detalle"));
        EXPECT_GE(hoja.x, 72.0);
        EXPECT_GE(hoja.y, 72.0);
        EXPECT_NEAR(detalle.x - hoja.x, 144.0, 2.0);
        EXPECT_NEAR(detalle.y - hoja.y, 72.0, 4.0);
    }
}

TEST_F(PreviewTest, PreviewOfAGreenPage)
{
    QStringList lineas = Reporte_De_Hojas(1);
    lineas[1] = QStringLiteral("<!Color!>&H0000FF00&<!/Color!>");
    const QString nombre = Escribe(QStringLiteral("00000001.PRN"), lineas);
    Previa(nombre, [](frmPreview& frm) { EXPECT_EQ(frm.picPrevia(0).fondo(), QColor(0, 255, 0)); });
}

TEST_F(PreviewTest, ABlankSheetBetweenOthersIsPrintedAsAPage)
{
    const QStringList lineas = {QStringLiteral("pPos|1440|1440|Hoja 1|False|8|0|"), QStringLiteral("pNuevaHoja"),
                                QStringLiteral("pNuevaHoja"), QStringLiteral("pPos|1440|1440|Hoja 3|False|8|2|")};
    const QString nombre = Escribe(QStringLiteral("00000001.PRN"), lineas);
    ModObjetos::Muestra_Reporte(contexto, rango, nombre, QStringLiteral("xx"));
    const QStringList paginas = Paginas_Pdf(Impresora::Archivo_Pdf(Ruta(nombre)));
    ASSERT_EQ(paginas.size(), 3);
    EXPECT_TRUE(paginas[1].trimmed().isEmpty());
    EXPECT_TRUE(paginas[2].contains(QStringLiteral("Hoja 3")));
}

// Without a printer each print goes to a PDF of its own, and the user is
// told which.
TEST_F(PreviewTest, WithoutAPrinterEachPrintKeepsItsPdfAndNamesIt)
{
    Impresora::Solo_Pdf(false);
    Impresora::Simula_Sin_Impresora(true);
    const auto restaura = qScopeGuard([] { Impresora::Simula_Sin_Impresora(false); });
    const QString nombre = Escribe(QStringLiteral("00000001.PRN"), Reporte_De_Hojas(2));
    const QString primero = Ruta(QStringLiteral("00000001.pdf"));
    const QString segundo = Ruta(QStringLiteral("00000001_2.pdf"));

    ModObjetos::Muestra_Reporte(contexto, rango, nombre, QStringLiteral("xx"));
    const QByteArray primeroAntes = [&] {
        QFile f(primero);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }();
    ModObjetos::Muestra_Reporte(contexto, rango, nombre, QStringLiteral("xx"));

    ASSERT_EQ(responder.boxes().size(), 2);
    EXPECT_EQ(responder.boxes()[0].text, QStringLiteral("Se imprimió en el archivo ") + primero);
    EXPECT_EQ(responder.boxes()[1].text, QStringLiteral("Se imprimió en el archivo ") + segundo);
    EXPECT_EQ(responder.boxes()[0].icon, ui::Icon::Information);
    EXPECT_FALSE(primeroAntes.isEmpty());
    QFile f(primero);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), primeroAntes);
    EXPECT_EQ(Paginas_Pdf(segundo).size(), 2);
}

TEST_F(PreviewTest, PrinterThatCannotStartIsReported)
{
    const QString nombre = Escribe(QStringLiteral("00000001.PRN"), Reporte_De_Hojas(2));
    // A folder where the PDF should go keeps the job from starting.
    ASSERT_TRUE(QDir().mkpath(Impresora::Archivo_Pdf(Ruta(nombre))));
    ModObjetos::Muestra_Reporte(contexto, rango, nombre, QStringLiteral("xx"));

    ASSERT_EQ(responder.boxes().size(), 1);
    EXPECT_EQ(responder.boxes()[0].text,
              QStringLiteral("Error tecnico:  482\nError de impresora\nIntente nuevamente por favor."));
    EXPECT_EQ(responder.boxes()[0].title, QStringLiteral("Error"));
    EXPECT_EQ(responder.boxes()[0].icon, ui::Icon::Critical);
}

TEST_F(PreviewTest, PrintingWithARangePrintsOnlyItsPages)
{
    const QString nombre = Escribe(QStringLiteral("00000001.PRN"), Reporte_De_Hojas(20));
    rango = {true, 3, 5};
    ModObjetos::Muestra_Reporte(contexto, rango, nombre, QStringLiteral("Impresora"));

    const QStringList paginas = Paginas_Pdf(Impresora::Archivo_Pdf(Ruta(nombre)));
    ASSERT_EQ(paginas.size(), 3);
    for (int i = 0; i < 3; ++i)
        EXPECT_TRUE(paginas[i].contains(QStringLiteral("Hoja %1").arg(i + 3))) << paginas[i].toStdString();
}

TEST_F(PreviewTest, PrintButtonPrintsAndLeavesThePreviewAsItWas)
{
    const QString nombre = Escribe(QStringLiteral("00000001.PRN"), Reporte_De_Hojas(3));
    Previa(nombre, [&](frmPreview& frm) {
        Pulsa(frm, 3);
        Pulsa(frm, 4);
        EXPECT_EQ(frm.sObject(), frmPreview::Imprimir);
        EXPECT_EQ(frm.Numero_Paginas(), 3);
        EXPECT_EQ(Pagina_Visible(frm), 1);
        EXPECT_EQ(Paginas_Pdf(Impresora::Archivo_Pdf(Ruta(nombre))).size(), 3);
        Pulsa(frm, 3);
        EXPECT_EQ(Pagina_Visible(frm), 2);
        Pulsa(frm, 5);
        EXPECT_EQ(frm.result(), int(QDialog::Accepted));
    });
}

QString Tag_Orientacion(const QString& valor)
{
    return QStringLiteral("<!Orientacion!>") + valor + QStringLiteral("<!/Orientacion!>");
}

struct CasoOrientacion {
    VariantePrevia variante;
    QList<bool> apaisadas;
};

void PrintTo(const CasoOrientacion& caso, std::ostream* salida)
{
    *salida << (caso.variante == VariantePrevia::Registro ? "register"
                : caso.variante == VariantePrevia::Shell  ? "shell"
                                                          : "exporters");
}

class OrientacionTest : public PreviewTest, public ::testing::WithParamInterface<CasoOrientacion> {};

// Sheet 1 turns to landscape, sheet 3 back to portrait; the register
// module's and the shell's windows only ever turn to landscape.
TEST_P(OrientacionTest, OrientationTagsTurnThePaperFromTheirSheetOn)
{
    const QStringList lineas = {QStringLiteral("pPos|1440|1440|Hoja 1|False|8|0|"),
                                QStringLiteral("pNuevaHoja"),
                                Tag_Orientacion(QStringLiteral("H")),
                                QStringLiteral("pPos|1440|1440|Hoja 2|False|8|1|"),
                                QStringLiteral("pNuevaHoja"),
                                QStringLiteral("pPos|1440|1440|Hoja 3|False|8|2|"),
                                QStringLiteral("pNuevaHoja"),
                                Tag_Orientacion(QStringLiteral("V")),
                                QStringLiteral("pPos|1440|1440|Hoja 4|False|8|3|")};
    const QString nombre = Escribe(QStringLiteral("00000001.PRN"), lineas);
    ModObjetos::Muestra_Reporte(contexto, rango, nombre, QStringLiteral("xx"), GetParam().variante);
    EXPECT_EQ(Paginas_Apaisadas(Impresora::Archivo_Pdf(Ruta(nombre))), GetParam().apaisadas);
}

INSTANTIATE_TEST_SUITE_P(
    Variantes, OrientacionTest,
    ::testing::Values(CasoOrientacion{VariantePrevia::Exportadores, {false, true, true, false}},
                      CasoOrientacion{VariantePrevia::Registro, {false, true, true, true}},
                      CasoOrientacion{VariantePrevia::Shell, {false, true, true, true}}));

} // namespace

namespace {

// A register text report: a nine-line page header and voucher lines 231
// characters wide, no print-file tag in it; 70 lines in all.
QStringList Texto_Plano_De_Registro()
{
    QStringList lineas;
    for (int i = 1; i <= 70; ++i)
        lineas << (QStringLiteral(" LINEA %1 |").arg(i, 3, 10, QLatin1Char('0')) + QString(218, QLatin1Char('-'))
                   + QStringLiteral("FIN"));
    return lineas;
}

// The shell shows and prints a text report as its lines, in the report's
// fixed-width font, each line whole on a landscape sheet.
TEST_F(PreviewTest, APlainTextFileIsShownAndPrintedAsItsLines)
{
    const QStringList lineas = Texto_Plano_De_Registro();
    const QString nombre = Escribe(QStringLiteral("RV205123456752014090032.PRN"), lineas);
    EXPECT_EQ(ArchivoReporte::NumRegistros(Ruta(nombre)), 2);
    Previa(
        nombre,
        [&](frmPreview& frm) {
            ASSERT_EQ(frm.Numero_Paginas(), 2);
            const ArchivoReporte::Hoja& primera = frm.picPrevia(0).hoja();
            ASSERT_EQ(primera.comandos.size(), ArchivoReporte::LineasPorHoja);
            EXPECT_EQ(frm.picPrevia(1).hoja().comandos.size(), 70 - ArchivoReporte::LineasPorHoja);
            EXPECT_EQ(primera.orientaciones, QStringList{QStringLiteral("H")});
            for (int i = 0; i < primera.comandos.size(); ++i) {
                const ArchivoReporte::Comando& comando = primera.comandos[i];
                EXPECT_EQ(comando.texto, lineas[i]);
                EXPECT_EQ(comando.x, primera.comandos[0].x);
                EXPECT_EQ(comando.tamano, primera.comandos[0].tamano);
            }
            // The widest line fits the landscape sheet (11 inches) in the
            // fixed-width font, one line under the other.
            const QFont fuente = DibujoHoja::Fuente(primera.comandos[0].tamano, false);
            EXPECT_TRUE(QFontInfo(fuente).fixedPitch());
            const QFontMetricsF medidas(fuente);
            EXPECT_LE(primera.comandos[0].x + medidas.horizontalAdvance(lineas[0]), 11 * 1440);
            EXPECT_GE(primera.comandos[1].y - primera.comandos[0].y, medidas.height() - 1);
        },
        VariantePrevia::Shell);

    ModObjetos::Muestra_Reporte(contexto, rango, nombre, QStringLiteral("xx"), VariantePrevia::Shell);
    const QStringList paginas = Paginas_Pdf(Impresora::Archivo_Pdf(Ruta(nombre)));
    ASSERT_EQ(paginas.size(), 2);
    EXPECT_TRUE(paginas[0].contains(QStringLiteral("LINEA 001")));
    EXPECT_TRUE(paginas[0].contains(QStringLiteral("FIN")));
    EXPECT_TRUE(paginas[1].contains(QStringLiteral("LINEA 070")));
}

// Tag and drawing lines make a print file; lines of text alone do not.
TEST(ArchivoReporteTexto, APlainTextFileIsOneWithoutTagsOrDrawingLines)
{
    EXPECT_TRUE(ArchivoReporte::Es_Texto_Plano({QStringLiteral(" COMPROBANTES DE VENTAS"), QString(),
                                                 QStringLiteral(" 01/09/2014 01 | F001 | 1")}));
    EXPECT_FALSE(ArchivoReporte::Es_Texto_Plano({}));
    EXPECT_FALSE(ArchivoReporte::Es_Texto_Plano({QStringLiteral("texto"), QStringLiteral("pPos|10|175|A|False|8|0|")}));
    EXPECT_FALSE(ArchivoReporte::Es_Texto_Plano({QStringLiteral("<!nHojas!>1<!/nHojas!>"), QStringLiteral("texto")}));
    // A form feed ends a sheet.
    const ArchivoReporte::Reporte reporte =
        ArchivoReporte::Interpreta({QStringLiteral("uno"), QStringLiteral("\fdos"), QStringLiteral("tres\f")});
    ASSERT_EQ(reporte.hojas.size(), 2);
    EXPECT_EQ(reporte.hojas[0].comandos.size(), 1);
    EXPECT_EQ(reporte.hojas[1].comandos.size(), 2);
    EXPECT_EQ(reporte.hojas[1].orientaciones, QStringList());
    EXPECT_EQ(reporte.hojas[0].orientaciones, QStringList{QStringLiteral("V")});
}

} // namespace
