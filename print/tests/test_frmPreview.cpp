/*
 * Drives the report preview window and the printing that ModObjetos::Muestra_Reporte does for the
 * same report files. Tests write files through the ReportesPrueba fixture and open the preview as
 * a modal caught by the recording responder (Previa). While it is shown they inspect its page
 * pictures, scroll bars, toolbar actions, keyboard focus and the accessible text given to a screen
 * reader. Printing tests pass a destination other than Vprevia and read the resulting PDF with
 * Paginas_Pdf, Palabras_Pdf and Paginas_Apaisadas, checking the sheet count, word positions in
 * points and orientation. A range set on the fixture's `rango` before a call limits both the
 * preview and the print.
 */
#include "ArchivoReporte.h"
#include "DibujoHoja.h"
#include "ModObjetos.h"
#include "ReportesPrueba.h"
#include "WindowFocusNotices.h"
#include "WindowWaysOut.h"
#include "frmPreview.h"

#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QFileInfo>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QImage>
#include <QPalette>
#include <QPrinter>
#include <QRegularExpression>
#include <QScrollBar>
#include <QScopeGuard>
#include <QTest>
#include <QToolButton>
#include <algorithm>
#include <functional>
#include <utility>

namespace {

class PreviewTest : public ReportesPrueba {
protected:
    // Opens the preview of a file as a report window does and lets `maneja`
    // drive it while it is shown.
    void Previa(const QString& nombre, const std::function<void(frmPreview&)>& maneja,
                VariantePrevia variante = VariantePrevia::Exportadores)
    {
        // Guards against a preview that never opens, in which case every check inside `maneja`
        // would pass without running.
        bool mostrada = false;
        responder.onNextModal([&](QDialog& dialogo) {
            mostrada = true;
            auto* frm = qobject_cast<frmPreview*>(&dialogo);
            EXPECT_NE(frm, nullptr);
            if (frm)
                maneja(*frm);
            // Always Accepted, whatever `maneja` did to the window.
            return int(QDialog::Accepted);
        });
        ModObjetos::Muestra_Reporte(contexto, rango, nombre, ModObjetos::Vprevia, variante);
        EXPECT_TRUE(mostrada);
    }

    static void Pulsa(frmPreview& frm, int boton)
    {
        // As used below, actions 2 and 3 step back and forward, 4 prints and 5 leaves; 1 leaves
        // the page unchanged.
        QAction* accion = frm.findChild<QAction*>(QStringLiteral("tlbPrevia_%1").arg(boton));
        ASSERT_NE(accion, nullptr);
        // trigger runs the action directly, without focus or key handling.
        accion->trigger();
    }

    // The page picture on show, checked to be the only one not hidden.
    static int Pagina_Visible(const frmPreview& frm)
    {
        // Stays -1 until a shown picture is found.
        int visible = -1;
        for (int i = 0; i < frm.Numero_Paginas(); ++i) {
            if (!frm.picPrevia(i).isHidden()) {
                // Catches two page pictures shown at once.
                EXPECT_EQ(visible, -1) << "more than one page picture on show";
                visible = i;
            }
        }
        // Ties the shown picture to the window's own page counter, iNroHoja.
        EXPECT_EQ(visible, frm.iNroHoja());
        return visible;
    }

    static QString Titulo_De(const PaginaPrevia& pagina)
    {
        // Gives an empty string for a sheet without commands, so blank sheets compare cleanly.
        return pagina.hoja().comandos.isEmpty() ? QString() : pagina.hoja().comandos.first().texto;
    }
};

TEST_F(PreviewTest, PagingThroughAThreeSheetFile)
{
    const QString nombre = Escribe(QStringLiteral("00000001.PRN"), Reporte_De_Hojas(3));
    Previa(nombre, [](frmPreview& frm) {
        EXPECT_EQ(frm.windowTitle(), QStringLiteral("Presentación Preliminar"));
        ASSERT_EQ(frm.Numero_Paginas(), 3);
        // The preview has one PaginaPrevia child for each sheet of the file.
        EXPECT_EQ(frm.findChildren<PaginaPrevia*>().size(), 3);
        EXPECT_EQ(Pagina_Visible(frm), 0);

        Pulsa(frm, 2);
        // Stepping back on the first page and forward on the last page do nothing.
        EXPECT_EQ(Pagina_Visible(frm), 0);
        Pulsa(frm, 3);
        Pulsa(frm, 3);
        EXPECT_EQ(Pagina_Visible(frm), 2);
        EXPECT_EQ(Titulo_De(frm.picPrevia(2)), QStringLiteral("Hoja 3"));
        Pulsa(frm, 3);
        EXPECT_EQ(Pagina_Visible(frm), 2);
        Pulsa(frm, 2);
        EXPECT_EQ(Pagina_Visible(frm), 1);
        // Action 1 does not move to the first page.
        Pulsa(frm, 1);
        EXPECT_EQ(Pagina_Visible(frm), 1);
    });
    EXPECT_EQ(responder.modalForms(), QStringList{QStringLiteral("frmPreview")});
    EXPECT_TRUE(responder.boxes().isEmpty());
}

// A sighted keyboard user sees where the focus is: the page shows the
// style's focus mark while it has the focus, and loses it as Tab moves on.
TEST_F(PreviewTest, ThePageShowsAFocusMarkWhileItHasTheFocus)
{
    const QString nombre = Escribe(QStringLiteral("00000001.PRN"), Reporte_De_Hojas(2));
    Previa(nombre, [](frmPreview& frm) {
        auto* fondo = frm.findChild<FondoPrevia*>(QStringLiteral("picFondo"));
        ASSERT_NE(fondo, nullptr);
        frm.show();
        frm.activateWindow();
        // The window must be active, or no widget has the focus and the checks below fail.
        ASSERT_TRUE(QTest::qWaitForWindowActive(&frm));
        // The page background is the first to take the focus when the window opens.
        ASSERT_EQ(QApplication::focusWidget(), fondo);
        QTest::keyClick(fondo, Qt::Key_Tab);
        ASSERT_NE(QApplication::focusWidget(), fondo);
        // The image without the focus is grabbed after Tab has moved the focus on, so it serves as
        // the reference for both comparisons.
        const QImage sinFoco = fondo->grab().toImage();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
        ASSERT_EQ(QApplication::focusWidget(), fondo);
        EXPECT_NE(fondo->grab().toImage(), sinFoco) << "the focus mark shows";
        QTest::keyClick(fondo, Qt::Key_Tab);
        EXPECT_EQ(fondo->grab().toImage(), sinFoco) << "the focus mark is gone";
    });
}

// What a screen reader is told of the page on show: its number of how many,
// and its text, read line by line from a caret.
struct PaginaOida {
    // The page's accessible name, such as "Página 1 de 3".
    QString nombre;
    // All the text of the page's lines, joined by newlines.
    QString texto;
    // The line holding the caret, trimmed of its leading and trailing blanks.
    QString lineaDelCaret;
};

PaginaOida Oida(const frmPreview& frm)
{
    // The reader's view comes from picFondo, the widget holding the focus, not from the page
    // picture.
    QAccessibleInterface* pagina =
        QAccessible::queryAccessibleInterface(frm.findChild<FondoPrevia*>(QStringLiteral("picFondo")));
    if (!pagina || !pagina->textInterface())
        return {QStringLiteral("(no text for a reader)"), {}, {}};
    QAccessibleTextInterface& texto = *pagina->textInterface();
    int desde = 0;
    int hasta = 0;
    // LineBoundary at the cursor offset gives the caret's whole line; the offsets it returns are
    // not used.
    const QString linea = texto.textAtOffset(texto.cursorPosition(), QAccessible::LineBoundary, &desde, &hasta);
    return {pagina->text(QAccessible::Name), texto.text(0, texto.characterCount()), linea.trimmed()};
}

TEST_F(PreviewTest, AScreenReaderReadsThePageOnShowLineByLine)
{
    const QString nombre = Escribe(QStringLiteral("00000001.PRN"), Reporte_De_Hojas(3));
    Previa(nombre, [](frmPreview& frm) {
        auto* fondo = frm.findChild<FondoPrevia*>(QStringLiteral("picFondo"));
        ASSERT_NE(fondo, nullptr);
        QAccessibleInterface* pagina = QAccessible::queryAccessibleInterface(fondo);
        ASSERT_NE(pagina, nullptr);
        // An editable-text role marked read-only lets a reader move a caret through the lines
        // while the text cannot be changed.
        EXPECT_EQ(pagina->role(), QAccessible::EditableText);
        EXPECT_TRUE(pagina->state().readOnly);
        EXPECT_TRUE(pagina->state().focusable);

        PaginaOida oida = Oida(frm);
        EXPECT_EQ(oida.nombre, QStringLiteral("Página 1 de 3"));
        EXPECT_EQ(oida.texto, QStringLiteral("Hoja 1\nDetalle 1"));
        EXPECT_EQ(oida.lineaDelCaret, QStringLiteral("Hoja 1"));

        // Down scrolls the page and, on the page, steps the caret a line.
        frm.show();
        frm.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&frm));
        ASSERT_EQ(QApplication::focusWidget(), fondo);
        // One Down moves the caret to the next line and also scrolls the page's vertical bar to
        // 400.
        QTest::keyClick(fondo, Qt::Key_Down);
        EXPECT_EQ(Oida(frm).lineaDelCaret, QStringLiteral("Detalle 1"));
        EXPECT_EQ(frm.findChild<QScrollBar*>(QStringLiteral("vsbPic_0"))->value(), 400);
        // On the sheet's last line Down leaves the caret where it is.
        QTest::keyClick(fondo, Qt::Key_Down);
        EXPECT_EQ(Oida(frm).lineaDelCaret, QStringLiteral("Detalle 1"));
        QTest::keyClick(fondo, Qt::Key_Up);
        EXPECT_EQ(Oida(frm).lineaDelCaret, QStringLiteral("Hoja 1"));

        // PageDown turns the page, and the caret goes back to the new page's first line.
        QTest::keyClick(fondo, Qt::Key_PageDown);
        oida = Oida(frm);
        EXPECT_EQ(oida.nombre, QStringLiteral("Página 2 de 3"));
        EXPECT_EQ(oida.texto, QStringLiteral("Hoja 2\nDetalle 2"));
        EXPECT_EQ(oida.lineaDelCaret, QStringLiteral("Hoja 2"));
        Pulsa(frm, 3);
        EXPECT_EQ(Oida(frm).nombre, QStringLiteral("Página 3 de 3"));
    });
}

// The page the preview opens on is heard once, as the focus comes to it;
// each page turned to after is told once.
TEST_F(PreviewTest, ThePageTheWindowOpensOnIsHeardOnceAndEachPageTurnedToOnce)
{
    const QString nombre = Escribe(QStringLiteral("00000001.PRN"), Reporte_De_Hojas(2));
    for (VariantePrevia variante : {VariantePrevia::Exportadores, VariantePrevia::Shell}) {
        // Built directly, without Muestra_Reporte, so the announcement signal is connected before
        // the window loads and shows.
        frmPreview frm(contexto, rango, variante);
        auto* fondo = frm.findChild<FondoPrevia*>(QStringLiteral("picFondo"));
        ASSERT_NE(fondo, nullptr);
        QStringList anunciadas;
        QObject::connect(fondo, &FondoPrevia::nombreAnunciado, [&](const QString& pagina) { anunciadas << pagina; });
        // Created before the window is shown, so it records the focus notice the show produces.
        const FocusNotices oidos;
        // sRut takes the file name ahead of Form_Load.
        frm.sRut = nombre;
        frm.Form_Load();
        showActive(frm);
        // The opening page is heard once, through the focus coming to the page, and not through
        // nombreAnunciado.
        EXPECT_EQ(oidos.heardIn(frm), QList<const QWidget*>{fondo});
        EXPECT_EQ(Oida(frm).nombre, QStringLiteral("Página 1 de 2"));
        EXPECT_TRUE(anunciadas.isEmpty()) << anunciadas.join(QLatin1Char('|')).toStdString();
        QTest::keyClick(fondo, Qt::Key_PageDown);
        // A second PageDown on the last of two pages turns nothing, so exactly one announcement is
        // made.
        QTest::keyClick(fondo, Qt::Key_PageDown);
        EXPECT_EQ(anunciadas, QStringList{QStringLiteral("Página 2 de 2")});
    }
}

TEST_F(PreviewTest, ScrollBarsMoveThePageOnShowAndResetWithTheNextPage)
{
    const QString nombre = Escribe(QStringLiteral("00000001.PRN"), Reporte_De_Hojas(2));
    Previa(nombre, [](frmPreview& frm) {
        auto* visible = frm.findChild<QScrollBar*>(QStringLiteral("vsbPic_0"));
        auto* oculta = frm.findChild<QScrollBar*>(QStringLiteral("vsbPic_1"));
        auto* horizontal = frm.findChild<QScrollBar*>(QStringLiteral("HScroll1"));
        ASSERT_TRUE(visible && oculta && horizontal);
        // The picture starts at the frame's left edge.
        const int xInicial = frm.picPrevia(0).x();
        EXPECT_EQ(xInicial, 0);

        visible->setValue(1500);
        // The vertical bars of all pages move together; the hidden page's bar follows the shown
        // page's bar.
        EXPECT_EQ(oculta->value(), 1500);
        EXPECT_EQ(frm.picPrevia(0).y(), -100);   // 1500 twips at 15 twips to the pixel
        horizontal->setValue(450);
        // 450 twips at 15 twips to the pixel shifts the picture 30 pixels left.
        EXPECT_EQ(frm.picPrevia(0).x(), -30);

        Pulsa(frm, 3);
        // Turning the page puts both vertical bars and the new picture back at the top and at the
        // starting x. The horizontal bar keeps its 450.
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
        // At 15 twips to the pixel a sheet of 17000 by 30000 twips is 1133 by 2000 pixels, using
        // integer division.
        EXPECT_EQ(imagen.size(), QSize(17000 / 15, 30000 / 15));
        // The box's top side runs at y 4000 twips, from x 150 to 11000.
        EXPECT_LT(qGray(imagen.pixel(5000 / 15, 4000 / 15)), 64);
        // 200 twips above the box line the page shows its background colour, 192/255/255.
        EXPECT_EQ(imagen.pixelColor(5000 / 15, 3800 / 15), QColor(192, 255, 255));
        // "Hoja 1" in 12 points starts one inch from the corner.
        bool tinta = false;
        // Scans 16 rows from 96 pixels down, three pixels right of the one-inch mark, for a dark
        // pixel of the first letter.
        for (int y = 1440 / 15; y < 1440 / 15 + 16; ++y)
            tinta = tinta || qGray(imagen.pixel(1440 / 15 + 3, y)) < 128;
        EXPECT_TRUE(tinta);
    });
}

TEST_F(PreviewTest, MissingFileIsReportedAndShowsOneEmptyPage)
{
    // No file of this name is written.
    Previa(QStringLiteral("00000099.PRN"), [](frmPreview& frm) {
        ASSERT_EQ(frm.Numero_Paginas(), 1);
        EXPECT_TRUE(frm.picPrevia(0).hoja().comandos.isEmpty());
        // The empty page keeps the 192/255/255 background.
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
    // A range of 3 to 5 on a 20-sheet file.
    rango = {true, 3, 5};
    Previa(nombre, [](frmPreview& frm) {
        ASSERT_EQ(frm.Numero_Paginas(), 3);
        EXPECT_EQ(Pagina_Visible(frm), 0);
        // The first picture holds sheet 3 and not sheet 1, so pictures are numbered from the
        // range's start.
        EXPECT_EQ(Titulo_De(frm.picPrevia(0)), QStringLiteral("Hoja 3"));
        EXPECT_EQ(Titulo_De(frm.picPrevia(2)), QStringLiteral("Hoja 5"));
    });
}

TEST_F(PreviewTest, RangeOutsideTheFileShowsOneEmptyPageAndPrintsNothing)
{
    const QString nombre = Escribe(QStringLiteral("00000001.PRN"), Reporte_De_Hojas(3));
    // A range that starts past the file's 3 sheets.
    rango = {true, 30, 40};
    Previa(nombre, [](frmPreview& frm) {
        ASSERT_EQ(frm.Numero_Paginas(), 1);
        EXPECT_TRUE(frm.picPrevia(0).hoja().comandos.isEmpty());
    });
    // Printing to a destination other than Vprevia writes the PDF at Archivo_Pdf's path; with this
    // range nothing is written.
    ModObjetos::Muestra_Reporte(contexto, rango, nombre, QStringLiteral("xx"));
    EXPECT_FALSE(QFileInfo::exists(Impresora::Archivo_Pdf(Ruta(nombre))));
}

TEST_F(PreviewTest, PageColourComesFromTheColourTag)
{
    QStringList lineas = Reporte_De_Hojas(2);
    // The colour tag replaces the second line of the report, and both pages take the palette's
    // Base colour.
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
    // Printing opens no modal and shows no box.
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
                // Each page holds only its own sheet's title.
                EXPECT_FALSE(paginas[i].contains(QStringLiteral("Hoja %1").arg(otra)));
            }
        }
    }

    // "Hoja" stands one inch from the printable corner, "Detalle" two inches
    // right of it and one inch lower (72 points to the inch).
    const QList<PalabraPdf> palabras = Palabras_Pdf(pdf);
    // The word list covers every page, so each page's words are picked out by page number.
    for (int pagina = 1; pagina <= 3; ++pagina) {
        const auto busca = [&](const QString& texto) {
            for (const PalabraPdf& palabra : palabras) {
                if (palabra.pagina == pagina && palabra.texto == texto)
                    return palabra;
            }
            // A missing word is recorded as a failure, and a default word is returned so the other
            // pages are still checked.
            ADD_FAILURE() << texto.toStdString() << " not on page " << pagina;
            return PalabraPdf();
        };
        const PalabraPdf hoja = busca(QStringLiteral("Hoja"));
        const PalabraPdf detalle = busca(QStringLiteral("Detalle"));
        EXPECT_GE(hoja.x, 72.0);
        EXPECT_GE(hoja.y, 72.0);
        // 144 points is two inches, with 2 points of slack; the vertical gap allows 4 points.
        EXPECT_NEAR(detalle.x - hoja.x, 144.0, 2.0);
        EXPECT_NEAR(detalle.y - hoja.y, 72.0, 4.0);
    }
}

TEST_F(PreviewTest, PreviewOfAGreenPage)
{
    QStringList lineas = Reporte_De_Hojas(1);
    lineas[1] = QStringLiteral("<!Color!>&H0000FF00&<!/Color!>");
    const QString nombre = Escribe(QStringLiteral("00000001.PRN"), lineas);
    // The expected colour for this tag is pure green.
    Previa(nombre, [](frmPreview& frm) { EXPECT_EQ(frm.picPrevia(0).fondo(), QColor(0, 255, 0)); });
}

TEST_F(PreviewTest, ABlankSheetBetweenOthersIsPrintedAsAPage)
{
    // Two page breaks in a row leave the second sheet with no commands.
    const QStringList lineas = {QStringLiteral("pPos|1440|1440|Hoja 1|False|8|0|"), QStringLiteral("pNuevaHoja"),
                                QStringLiteral("pNuevaHoja"), QStringLiteral("pPos|1440|1440|Hoja 3|False|8|2|")};
    const QString nombre = Escribe(QStringLiteral("00000001.PRN"), lineas);
    ModObjetos::Muestra_Reporte(contexto, rango, nombre, QStringLiteral("xx"));
    const QStringList paginas = Paginas_Pdf(Impresora::Archivo_Pdf(Ruta(nombre)));
    ASSERT_EQ(paginas.size(), 3);
    // The blank sheet is still a page of the PDF, so the third sheet stays third.
    EXPECT_TRUE(paginas[1].trimmed().isEmpty());
    EXPECT_TRUE(paginas[2].contains(QStringLiteral("Hoja 3")));
}

// Without a printer each print goes to a PDF of its own, and the user is
// told which.
TEST_F(PreviewTest, WithoutAPrinterEachPrintKeepsItsPdfAndNamesIt)
{
    Impresora::Solo_Pdf(false);
    Impresora::Simula_Sin_Impresora(true);
    // The scope guard turns the no-printer simulation off again even when an ASSERT ends the test
    // early.
    const auto restaura = qScopeGuard([] { Impresora::Simula_Sin_Impresora(false); });
    const QString nombre = Escribe(QStringLiteral("00000001.PRN"), Reporte_De_Hojas(2));
    const QString primero = Ruta(QStringLiteral("00000001.pdf"));
    const QString segundo = Ruta(QStringLiteral("00000001_2.pdf"));

    ModObjetos::Muestra_Reporte(contexto, rango, nombre, QStringLiteral("xx"));
    // The first PDF's bytes are read before the second print, to show later that the second print
    // did not overwrite it.
    const QByteArray primeroAntes = [&] {
        QFile f(primero);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }();
    // The second print of the same file goes to 00000001_2.pdf.
    ModObjetos::Muestra_Reporte(contexto, rango, nombre, QStringLiteral("xx"));

    ASSERT_EQ(responder.boxes().size(), 2);
    EXPECT_EQ(responder.boxes()[0].text, QStringLiteral("Se imprimió en el archivo ") + primero);
    EXPECT_EQ(responder.boxes()[1].text, QStringLiteral("Se imprimió en el archivo ") + segundo);
    EXPECT_EQ(responder.boxes()[0].icon, ui::Icon::Information);
    // The first PDF was really written before the second print.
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
    // The message has two blanks after the colon.
    EXPECT_EQ(responder.boxes()[0].text,
              QStringLiteral("Error tecnico:  482\nError de impresora\nIntente nuevamente por favor."));
    EXPECT_EQ(responder.boxes()[0].title, QStringLiteral("Error"));
    EXPECT_EQ(responder.boxes()[0].icon, ui::Icon::Critical);
}

TEST_F(PreviewTest, PrintingWithARangePrintsOnlyItsPages)
{
    const QString nombre = Escribe(QStringLiteral("00000001.PRN"), Reporte_De_Hojas(20));
    rango = {true, 3, 5};
    // The "Impresora" destination writes its PDF at the same Archivo_Pdf path as "xx" does.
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
        // Prints from the second page, so the test can check that printing does not move the
        // preview back to the first.
        Pulsa(frm, 3);
        Pulsa(frm, 4);
        // The window records that the print command was the last one used.
        EXPECT_EQ(frm.sObject(), frmPreview::Imprimir);
        EXPECT_EQ(frm.Numero_Paginas(), 3);
        EXPECT_EQ(Pagina_Visible(frm), 1);
        // Printing from the preview prints every sheet, not only the page on show.
        EXPECT_EQ(Paginas_Pdf(Impresora::Archivo_Pdf(Ruta(nombre))).size(), 3);
        Pulsa(frm, 3);
        EXPECT_EQ(Pagina_Visible(frm), 2);
        // Action 5 leaves the window as Accepted.
        Pulsa(frm, 5);
        EXPECT_EQ(frm.result(), int(QDialog::Accepted));
    });
}

QString Tag_Orientacion(const QString& valor)
{
    // Wraps a value in the orientation tag that the report file format uses.
    return QStringLiteral("<!Orientacion!>") + valor + QStringLiteral("<!/Orientacion!>");
}

struct CasoOrientacion {
    VariantePrevia variante;
    // Whether each page of the PDF is landscape, in page order.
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
    // The H tag comes after the first page break, so the second PDF page is the first landscape
    // one. With the expected values, exporters return to portrait at the V tag on the fourth
    // sheet, while the register and shell variants stay landscape.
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
    // Numbers are padded to three digits, 001 to 070.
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
    // 70 lines of plain text make two sheets.
    EXPECT_EQ(ArchivoReporte::NumRegistros(Ruta(nombre)), 2);
    Previa(
        nombre,
        [&](frmPreview& frm) {
            ASSERT_EQ(frm.Numero_Paginas(), 2);
            const ArchivoReporte::Hoja& primera = frm.picPrevia(0).hoja();
            // The first sheet holds LineasPorHoja lines, and the second holds the remaining lines
            // of the 70.
            ASSERT_EQ(primera.comandos.size(), ArchivoReporte::LineasPorHoja);
            EXPECT_EQ(frm.picPrevia(1).hoja().comandos.size(), 70 - ArchivoReporte::LineasPorHoja);
            // A plain-text sheet is given landscape orientation.
            EXPECT_EQ(primera.orientaciones, QStringList{QStringLiteral("H")});
            for (int i = 0; i < primera.comandos.size(); ++i) {
                const ArchivoReporte::Comando& comando = primera.comandos[i];
                EXPECT_EQ(comando.texto, lineas[i]);
                // Every line starts at the first line's x and uses its size, so the lines stand as
                // one block.
                EXPECT_EQ(comando.x, primera.comandos[0].x);
                EXPECT_EQ(comando.tamano, primera.comandos[0].tamano);
            }
            // The widest line fits the landscape sheet (11 inches) in the
            // fixed-width font, one line under the other.
            const QFont fuente = DibujoHoja::Fuente(primera.comandos[0].tamano, false);
            EXPECT_TRUE(QFontInfo(fuente).fixedPitch());
            const QFontMetricsF medidas(fuente);
            // 11 inches of landscape sheet is 15840 twips.
            EXPECT_LE(primera.comandos[0].x + medidas.horizontalAdvance(lineas[0]), 11 * 1440);
            // Lines stand at least a font height apart, less one twip of rounding.
            EXPECT_GE(primera.comandos[1].y - primera.comandos[0].y, medidas.height() - 1);
        },
        VariantePrevia::Shell);

    // The shell prints the same two sheets as two PDF pages.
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
    // Lines of text, an empty line among them, make a plain-text file.
    EXPECT_TRUE(ArchivoReporte::Es_Texto_Plano({QStringLiteral(" COMPROBANTES DE VENTAS"), QString(),
                                                 QStringLiteral(" 01/09/2014 01 | F001 | 1")}));
    // An empty list does not count as plain text.
    EXPECT_FALSE(ArchivoReporte::Es_Texto_Plano({}));
    // A single drawing line among text is enough to make it a print file.
    EXPECT_FALSE(ArchivoReporte::Es_Texto_Plano({QStringLiteral("texto"), QStringLiteral("pPos|10|175|A|False|8|0|")}));
    EXPECT_FALSE(ArchivoReporte::Es_Texto_Plano({QStringLiteral("<!nHojas!>1<!/nHojas!>"), QStringLiteral("texto")}));
    // A form feed ends a sheet.
    const ArchivoReporte::Reporte reporte =
        ArchivoReporte::Interpreta({QStringLiteral("uno"), QStringLiteral("\fdos"), QStringLiteral("tres\f")});
    // The form feed leading "\fdos" starts the second sheet. The one ending "tres\f" opens no
    // third sheet.
    ASSERT_EQ(reporte.hojas.size(), 2);
    EXPECT_EQ(reporte.hojas[0].comandos.size(), 1);
    EXPECT_EQ(reporte.hojas[1].comandos.size(), 2);
    EXPECT_EQ(reporte.hojas[1].orientaciones, QStringList());
    // Only the first sheet carries an orientation, portrait; the second sheet has none.
    EXPECT_EQ(reporte.hojas[0].orientaciones, QStringList{QStringLiteral("V")});
}

} // namespace

namespace {

// ---- The keyboard ----

void Muestra_Activa(QWidget& ventana)
{
    ventana.show();
    ventana.activateWindow();
    // A failed ASSERT here returns only from this helper.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&ventana));
}

// A key as the user types it: to the control with the focus.
void Tecla(QWidget& ventana, Qt::Key tecla, Qt::KeyboardModifiers modificadores = Qt::NoModifier)
{
    QWidget* foco = QApplication::focusWidget();
    // Falls back to the window when no widget has the focus.
    QTest::keyClick(foco ? foco : &ventana, tecla, modificadores);
}

// The control with the focus: a toolbar button by its tip, the page by its name.
QString Con_Foco()
{
    QWidget* foco = QApplication::focusWidget();
    if (auto* boton = qobject_cast<QToolButton*>(foco))
        return boton->toolTip();
    // Anything other than a toolbar button is named through its accessible interface, which is how
    // the page reads "Página N de M".
    return foco ? QAccessible::queryAccessibleInterface(foco)->text(QAccessible::Name)
                : QStringLiteral("(nothing has the focus)");
}

TEST_F(PreviewTest, TheKeyboardAloneWorksEveryToolbarCommand)
{
    const QString nombre = Escribe(QStringLiteral("00000001.PRN"), Reporte_De_Hojas(3));
    const QString pdf = Impresora::Archivo_Pdf(Ruta(nombre));
    Previa(nombre, [&](frmPreview& frm) {
        Muestra_Activa(frm);
        Tecla(frm, Qt::Key_PageDown);
        EXPECT_EQ(Pagina_Visible(frm), 1);
        Tecla(frm, Qt::Key_PageDown);
        EXPECT_EQ(Pagina_Visible(frm), 2);
        Tecla(frm, Qt::Key_PageUp);
        EXPECT_EQ(Pagina_Visible(frm), 1);
        // Ctrl+End goes to the last page and Ctrl+Home to the first.
        Tecla(frm, Qt::Key_End, Qt::ControlModifier);
        EXPECT_EQ(Pagina_Visible(frm), 2);
        Tecla(frm, Qt::Key_Home, Qt::ControlModifier);
        EXPECT_EQ(Pagina_Visible(frm), 0);
        Tecla(frm, Qt::Key_End, Qt::ControlModifier);
        EXPECT_EQ(Pagina_Visible(frm), 2);

        // No PDF exists before Ctrl+P.
        EXPECT_FALSE(QFileInfo::exists(pdf));
        Tecla(frm, Qt::Key_P, Qt::ControlModifier);
        EXPECT_EQ(Paginas_Pdf(pdf).size(), 3);
        // Printing leaves the preview on the page it was on.
        EXPECT_EQ(Pagina_Visible(frm), 2);

        // Tab walks the page, then the four buttons, and comes back; each
        // button names its key.
        const QStringList botones = {QStringLiteral("Pag Anterior (Re Pág)"), QStringLiteral("Pag Sgt (Av Pág)"),
                                     QStringLiteral("Imprimir (Control+P)"), QStringLiteral("Salir (Escape)")};
        const QStringList paradas = QStringList{QStringLiteral("Página 3 de 3")} + botones;
        QStringList recorridos;
        // Runs one step more than there are stops, so the record ends back on the page: five stops
        // plus the wrap.
        for (int i = 0; i <= paradas.size(); ++i) {
            recorridos << Con_Foco();
            Tecla(frm, Qt::Key_Tab);
        }
        EXPECT_EQ(recorridos, paradas + QStringList{paradas.first()});
        // After the wrap the focus stood on "Pag Anterior"; this Tab moves it to "Pag Sgt".
        Tecla(frm, Qt::Key_Tab);

        // Enter and Space press the button with the focus.
        ASSERT_EQ(Con_Foco(), botones[1]);
        // Backtab goes to "Pag Anterior", and Return then turns back from page 3 to page 2.
        Tecla(frm, Qt::Key_Backtab, Qt::ShiftModifier);
        Tecla(frm, Qt::Key_Return);
        EXPECT_EQ(Pagina_Visible(frm), 1);
        Tecla(frm, Qt::Key_Tab);
        // Space on "Pag Sgt" turns forward again.
        Tecla(frm, Qt::Key_Space);
        EXPECT_EQ(Pagina_Visible(frm), 2);
        Tecla(frm, Qt::Key_Tab);
        Tecla(frm, Qt::Key_Tab);
        ASSERT_EQ(Con_Foco(), botones[3]);
        // Enter on the keypad presses "Salir".
        Tecla(frm, Qt::Key_Enter, Qt::KeypadModifier);
        EXPECT_FALSE(frm.isVisible());
        EXPECT_EQ(frm.result(), int(QDialog::Accepted));
    });
    EXPECT_TRUE(responder.boxes().isEmpty());

    // Escape and the window manager's close leave, as "Salir" does.
    for (const WayOut salida : {WayOut::Escape, WayOut::Close}) {
        Previa(nombre, [&](frmPreview& frm) {
            Muestra_Activa(frm);
            leaveBy(frm, salida);
            EXPECT_FALSE(frm.isVisible()) << nameOf(salida);
            // Both ways out end Accepted, unlike the page-range dialog, which rejects.
            EXPECT_EQ(frm.result(), int(QDialog::Accepted)) << nameOf(salida);
        });
    }
}

// ---- Where the texts stand on screen ----

// Ink: a pixel darker than the page. Small type is drawn in grey.
bool Es_Tinta(QRgb pixel)
{
    // The threshold is set high enough to count the grey used for small type.
    return qGray(pixel) < 200;
}

// The columns of a picture's rows [desde, hasta) that hold ink.
struct Tinta {
    int izquierda = -1;
    int derecha = -1;
};

Tinta Tinta_En(const QImage& imagen, int desde, int hasta)
{
    Tinta tinta;
    // Rows outside the picture are clamped away; an empty band leaves both columns at -1.
    for (int y = std::max(0, desde); y < std::min(imagen.height(), hasta); ++y) {
        for (int x = 0; x < imagen.width(); ++x) {
            if (!Es_Tinta(imagen.pixel(x, y)))
                continue;
            // Keeps the leftmost and rightmost inked columns across all rows of the band.
            if (tinta.izquierda < 0 || x < tinta.izquierda)
                tinta.izquierda = x;
            tinta.derecha = std::max(tinta.derecha, x);
        }
    }
    return tinta;
}

// The rows of a picture that hold ink, first and last.
std::pair<int, int> Filas_Con_Tinta(const QImage& imagen)
{
    int primera = -1;
    int ultima = -1;
    for (int y = 0; y < imagen.height(); ++y) {
        for (int x = 0; x < imagen.width(); ++x) {
            if (Es_Tinta(imagen.pixel(x, y))) {
                if (primera < 0)
                    primera = y;
                ultima = y;
                // One inked pixel is enough to mark a row, so the scan of that row stops.
                break;
            }
        }
    }
    // Both stay -1 when the picture has no ink.
    return {primera, ultima};
}

class PrimeraColumnaTest : public PreviewTest, public ::testing::WithParamInterface<VariantePrevia> {};

// Report lines start in the first column, 10 twips from the sheet's corner.
// On screen the first character of each lies whole on the page, as far from
// its edge as it stands from the printable corner on paper.
TEST_P(PrimeraColumnaTest, EveryLineStartsOnThePageWhereThePrintoutHasIt)
{
    const QStringList textos = {QStringLiteral("Tipo de operaciones - Proveedores"), QStringLiteral("TOTAL"),
                                QStringLiteral("Otras consultas")};
    QStringList lineas = {QStringLiteral("<!font!>Courier New<!/font!>")};
    for (int i = 0; i < textos.size(); ++i)
        lineas << QStringLiteral("pPos|10|%1|%2|False|8|0|").arg(175 * (i + 1)).arg(textos[i]);
    const QString nombre = Escribe(QStringLiteral("00000001.PRN"), lineas);

    // Printed first, so the words' places on paper are the reference for the screen.
    ModObjetos::Muestra_Reporte(contexto, rango, nombre, QStringLiteral("xx"), GetParam());
    // The left edge of the printable rect in points; x minus this margin is the word's offset from
    // the printable corner.
    const double margen = Impresora::Para(Ruta(nombre))->pageLayout().paintRectPoints().left();
    const QList<PalabraPdf> palabras = Palabras_Pdf(Impresora::Archivo_Pdf(Ruta(nombre)));
    QList<double> enPapel;   // twips from the printable corner
    for (const QString& texto : textos) {
        for (const PalabraPdf& palabra : palabras) {
            // Words are matched on the first word of each text only, since the PDF's words are
            // single words.
            if (palabra.texto == texto.section(QLatin1Char(' '), 0, 0)) {
                // 20 twips to the point; a word at 36.5 points with a margin of 36 points stands
                // 10 twips in.
                enPapel << (palabra.x - margen) * 20;
                break;
            }
        }
    }
    ASSERT_EQ(enPapel.size(), textos.size());

    Previa(
        nombre,
        [&](frmPreview& frm) {
            auto* fondo = frm.findChild<QWidget*>(QStringLiteral("picFondo"));
            ASSERT_NE(fondo, nullptr);
            const PaginaPrevia& pagina = frm.picPrevia(0);
            const QImage vista = fondo->grab().toImage();
            // At 96 dots to the inch this is 15 twips per pixel.
            const double twipsPorPixel = 1440.0 / frm.logicalDpiX();
            // Clamped at 0 when the page is scrolled past the frame's left edge.
            const int bordeVisible = std::max(0, pagina.x());
            for (int i = 0; i < textos.size(); ++i) {
                SCOPED_TRACE(textos[i].toStdString());
                // The capitals' rows of the line.
                const int arriba = pagina.y() + qRound(175 * (i + 1) / twipsPorPixel);
                const Tinta tinta = Tinta_En(vista, arriba + 2, arriba + 8);
                ASSERT_GE(tinta.izquierda, 0);
                // Ink strictly right of the visible edge means the first character is not cut off.
                EXPECT_GT(tinta.izquierda, bordeVisible);
                // Allows 30 twips, 2 pixels at 15 twips per pixel.
                EXPECT_NEAR((tinta.izquierda - pagina.x()) * twipsPorPixel, enPapel[i], 30.0);
            }
        },
        GetParam());
}

INSTANTIATE_TEST_SUITE_P(Variantes, PrimeraColumnaTest,
                         ::testing::Values(VariantePrevia::Exportadores, VariantePrevia::Registro,
                                           VariantePrevia::Shell));

// The register text report is 357 characters wide, shrunk to 3 points on
// its landscape sheet. The preview shows it at the report lines' 8 points,
// scrolled sideways and down to its ends.
TEST_F(PreviewTest, AWideTextReportIsReadAtTheReportLinesSize)
{
    QStringList lineas;
    for (int i = 0; i < 70; ++i)
        lineas << QStringLiteral(" |") + QString(354, QLatin1Char('=')) + QStringLiteral("|");
    const QString nombre = Escribe(QStringLiteral("RC20512345678201104.PRN"), lineas);
    Previa(
        nombre,
        [&](frmPreview& frm) {
            const auto* fondo = frm.findChild<QWidget*>(QStringLiteral("picFondo"));
            auto* horizontal = frm.findChild<QScrollBar*>(QStringLiteral("HScroll1"));
            auto* vertical = frm.findChild<QScrollBar*>(QStringLiteral("vsbPic_0"));
            auto* picPrevia = frm.findChild<PaginaPrevia*>(QStringLiteral("picPrevia_0"));
            ASSERT_TRUE(fondo && horizontal && vertical && picPrevia);
            PaginaPrevia& pagina = *picPrevia;

            // The first line's two bars stand 355 characters apart.
            const QImage cabeza = pagina.grab(QRect(0, 0, pagina.width(), 150)).toImage();
            // The first row holding ink within the picture's top 150 pixels.
            const int fila = Filas_Con_Tinta(cabeza).first;
            ASSERT_GE(fila, 0);
            const Tinta linea = Tinta_En(cabeza, fila, fila + 6);
            // The two bars are at character positions 1 and 356, 355 advances apart, giving pixels
            // per character.
            const double avance = (linea.derecha - linea.izquierda) / 355.0;
            const QFont muestra = DibujoHoja::Fuente(100, false);
            // The 'M' advance of the sample font at 100 is scaled to one point and then converted
            // from twips to screen pixels.
            const double avancePorPunto = QFontMetricsF(muestra).horizontalAdvance(QLatin1Char('M')) / 100
                                          / 1440.0 * frm.logicalDpiX();
            // Characters on screen at 7.95 points or more read as the lines' 8 points.
            EXPECT_GE(avance / avancePorPunto, 7.95) << "points on screen";

            // The bars reach the ends: scrolled right the line's end has come
            // into the frame, scrolled down the sheet's last line.
            EXPECT_TRUE(horizontal->isVisibleTo(&frm));
            horizontal->setValue(horizontal->maximum());
            // At the bar's maximum the line's right bar lies inside the frame.
            EXPECT_LT(pagina.x() + linea.derecha, fondo->width());

            // Only the strip up to 40 pixels past the line's start is scanned, to find the sheet's
            // last inked row.
            const QImage lado = pagina.grab(QRect(0, 0, linea.izquierda + 40, pagina.height())).toImage();
            const int ultima = Filas_Con_Tinta(lado).second;
            vertical->setValue(vertical->maximum());
            // At the vertical maximum that last row lies inside the frame.
            EXPECT_LT(pagina.y() + ultima, fondo->height());
        },
        VariantePrevia::Shell);
}

// A report of its own size keeps the page picture and scroll ranges it had.
TEST_F(PreviewTest, AReportThatFitsItsSheetIsShownAtItsSize)
{
    QStringList lineas;
    for (int i = 0; i < 70; ++i)
        lineas << QStringLiteral(" LINEA %1").arg(i);
    const QString nombre = Escribe(QStringLiteral("00000001.PRN"), lineas);
    Previa(
        nombre,
        [&](frmPreview& frm) {
            // 17500 by 20000 twips at 15 twips to the pixel round to 1167 by 1333 pixels.
            EXPECT_EQ(frm.picPrevia(0).size(), QSize(qRound(17500 / 15.0), qRound(20000 / 15.0)));
            // The scroll maxima also keep their values for this sheet.
            EXPECT_EQ(frm.findChild<QScrollBar*>(QStringLiteral("HScroll1"))->maximum(), 9000);
            EXPECT_EQ(frm.findChild<QScrollBar*>(QStringLiteral("vsbPic_0"))->maximum(), 10000);
        },
        VariantePrevia::Shell);
}

} // namespace
