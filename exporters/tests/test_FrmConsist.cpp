// The inconsistency list: what it shows, and the printout's layout.

#include "FrmConsist.h"
#include "Impresora.h"
#include "TamblinTest.h"
#include "WindowCheck.h"
#include "clock/Clock.h"
#include "text/Ansi.h"

#include <QDir>
#include <QFileInfo>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <gmock/gmock.h>

using namespace prueba;

namespace {

using ArchivoReporte::Comando;
using ArchivoReporte::TipoComando;

// Fixture for the inconsistency list. The constructor fixes the clock, switches the printer to
// PDF-only output and points the context's report file at Mens.txt in a temporary folder. The
// destructor undoes the clock and the PDF mode, so other tests do not inherit them.
class TamblinInconsistenciasTest : public TamblinTest {
protected:
    TamblinInconsistenciasTest()
    {
        // The fixed instant is what makes the printed "04/10/2023" and "16:07:09" exact in the
        // header checks.
        sysclock::setForTests([] { return QDateTime(QDate(2023, 10, 4), QTime(16, 7, 9)); });
        Impresora::Solo_Pdf(true);
        // The window reads its findings from this path, and the PDF checked by Archivo_Pdf is
        // derived from it, so both stay inside the temporary folder.
        contexto.Reporte.sArchivoReporte = QDir(carpeta.path()).filePath(QStringLiteral("Mens.txt"));
    }
    ~TamblinInconsistenciasTest() override
    {
        // PDF-only mode is a static setting of Impresora. Resetting it here keeps it from leaking
        // into later tests.
        Impresora::Solo_Pdf(false);
        sysclock::setForTests({});
    }

    void hallazgos(const QStringList& lineas)
    {
        // Writes the findings, one per line, into the report file. ASSERT_TRUE inside this void
        // helper only returns from the helper, so a failed write still lets the calling test go
        // on.
        ASSERT_TRUE(ansi::writeLines(contexto.Reporte.sArchivoReporte, lineas));
    }
    static QStringList unaFila(int n)
    {
        // Builds n numbered findings, 1 to n. With n = 0 the list is empty.
        QStringList lineas;
        for (int i = 1; i <= n; ++i)
            lineas << s("Falta el número de comprobante %1").arg(i);
        return lineas;
    }
    // The texts of a sheet placed at x, by their y.
    static QList<std::pair<int, QString>> filas(const ArchivoReporte::Hoja& hoja, int x)
    {
        QList<std::pair<int, QString>> resultado;
        // Keeps the sheet's drawing order rather than sorting by y, so the expected lists must
        // follow the order in which rows are printed.
        for (const Comando& c : hoja.comandos)
            if (c.tipo == TipoComando::Texto && c.x == x)
                resultado.append({c.y, c.texto});
        return resultado;
    }
    static bool tieneTexto(const ArchivoReporte::Hoja& hoja, int x, int y, const QString& texto, bool negrita)
    {
        // Matches exactly one position, text and bold flag, and also requires size 8. A right text
        // at another size counts as absent.
        return std::any_of(hoja.comandos.cbegin(), hoja.comandos.cend(), [&](const Comando& c) {
            return c.tipo == TipoComando::Texto && c.x == x && c.y == y && c.texto == texto && c.negrita == negrita
                && c.tamano == 8;
        });
    }
    static QList<QList<int>> lados(const ArchivoReporte::Hoja& hoja)
    {
        QList<QList<int>> resultado;
        // Returns the corners of every box command in drawing order, as {x, y, x2, y2}.
        for (const Comando& c : hoja.comandos)
            if (c.tipo == TipoComando::Cuadro)
                resultado.append({c.x, c.y, c.x2, c.y2});
        return resultado;
    }
    static QList<QList<int>> marco(int y2)
    {
        // The expected frame from y 900 down to y2: left side at x 300, right side at x 10000,
        // then top, then bottom. The order matters because lados keeps drawing order.
        return {{300, 900, 300, y2}, {10000, 900, 10000, y2}, {300, 900, 10000, 900}, {300, y2, 10000, y2}};
    }

    // Removed with the fixture, together with Mens.txt and any PDF written into it.
    QTemporaryDir carpeta;
};

} // namespace

TEST_F(TamblinInconsistenciasTest, ShowsTheFileAndPrintsHeaderRowsTotalAndFrame)
{
    hallazgos(unaFila(5));
    FrmConsist ventana(contexto, nullptr);
    // showAndCheckWindow returns the problems it finds in the shown window; an empty list means
    // none.
    EXPECT_THAT(showAndCheckWindow(ventana), ::testing::IsEmpty());
    EXPECT_EQ(ventana.windowTitle(), QStringLiteral("Inconsistencias detectadas"));
    auto* texto = control<QPlainTextEdit>(ventana, "TxtPreliminar");
    // The preview shows the file's lines joined by newlines, with no numbering; numbering appears
    // only on the printout.
    EXPECT_EQ(texto->toPlainText(), unaFila(5).join(QLatin1Char('\n')));
    EXPECT_TRUE(texto->isReadOnly());
    ventana.grab().save(QStringLiteral("/tmp/frmconsist.png"));

    QTest::mouseClick(control<QPushButton>(ventana, "cmdImprimir"), Qt::LeftButton);
    // A successful print shows no message box at all.
    EXPECT_TRUE(responder.boxes().isEmpty());
    ASSERT_EQ(ventana.Hojas().size(), 1);
    const ArchivoReporte::Hoja& hoja = ventana.Hojas()[0];
    EXPECT_TRUE(tieneTexto(hoja, 400, 30, QStringLiteral("KERVO"), true));
    EXPECT_TRUE(tieneTexto(hoja, 400, 300, QStringLiteral("04/10/2023"), true));
    EXPECT_TRUE(tieneTexto(hoja, 9000, 300, QStringLiteral("PAG. 1 "), true));
    EXPECT_TRUE(tieneTexto(hoja, 4000, 300, QStringLiteral("INCONSISTENCIAS DETECTADAS "), true));
    EXPECT_TRUE(tieneTexto(hoja, 400, 570, QStringLiteral("16:07:09"), true));
    EXPECT_TRUE(tieneTexto(hoja, 3000, 570, s("RELACIÓN DE INCONSISTENCIAS DEL FORMULARIO 0463"), true));
    QList<std::pair<int, QString>> esperadas;
    for (int i = 1; i <= 5; ++i)
        esperadas.append({1000 + 270 * (i - 1), QStringLiteral(" %1. ").arg(i) + unaFila(5)[i - 1]});
    QList<std::pair<int, QString>> impresas = filas(hoja, 400);
    impresas.erase(impresas.begin(), impresas.begin() + 3);   // the header's
    EXPECT_EQ(impresas, esperadas);
    // The total sits one row step below the last row (2080 + 270 = 2350), is not bold, and counts
    // findings.
    EXPECT_TRUE(tieneTexto(hoja, 500, 2350, QStringLiteral(" Inconsistencias Detectadas :  5"), false));
    // The frame closes one more step down: 2350 + 270 = 2620.
    EXPECT_EQ(lados(hoja), marco(2620));
    EXPECT_TRUE(QFileInfo::exists(Impresora::Archivo_Pdf(contexto.Reporte.sArchivoReporte)));

    // Printing again prints the same list anew.
    ventana.RepInconsist();
    // A second print rebuilds the sheets instead of appending to them: still one sheet, with the
    // same number of commands.
    EXPECT_EQ(ventana.Hojas().size(), 1);
    EXPECT_EQ(ventana.Hojas()[0].comandos.size(), hoja.comandos.size());

    QTest::mouseClick(control<QPushButton>(ventana, "CmdGrabar"), Qt::LeftButton);
    EXPECT_FALSE(ventana.isVisible());
}

TEST_F(TamblinInconsistenciasTest, LongFindingContinuesOnASecondRowWithItsWholeTail)
{
    // A 90-character finding fits on one row. The 95-letter one cycles A to Z and must split.
    const QString noventa = QString(90, QLatin1Char('a'));
    QString largo;
    for (int i = 1; i <= 95; ++i)
        largo += QChar(u'A' + (i - 1) % 26);
    const QString conBlancos = QStringLiteral("  ") + noventa + QStringLiteral("  ");
    hallazgos({noventa, largo, QString(), conBlancos});
    FrmConsist ventana(contexto, nullptr);
    ventana.RepInconsist();
    ASSERT_EQ(ventana.Hojas().size(), 1);
    QList<std::pair<int, QString>> impresas = filas(ventana.Hojas()[0], 400).mid(3);
    // The long finding keeps 89 characters plus "-" on its row and puts the other 6 on the next
    // row behind four blanks. The empty finding prints only its number, and surrounding blanks are
    // kept.
    const QList<std::pair<int, QString>> esperadas = {
        {1000, QStringLiteral(" 1. ") + noventa},
        {1270, QStringLiteral(" 2. ") + largo.left(89) + QLatin1Char('-')},
        {1540, QStringLiteral("    ") + largo.mid(89)},
        {1810, QStringLiteral(" 3. ")},
        {2080, QStringLiteral(" 4. ") + conBlancos},
    };
    EXPECT_EQ(impresas, esperadas);
    EXPECT_EQ(largo.mid(89).size(), 6);
    // The total counts the 4 findings, not the 5 printed rows. It lands at 2080 + 270.
    EXPECT_TRUE(tieneTexto(ventana.Hojas()[0], 500, 2350, QStringLiteral(" Inconsistencias Detectadas :  4"), false));
}

TEST_F(TamblinInconsistenciasTest, FortyRowsFillAPageAndTheRestGoesOnOneWithoutHeader)
{
    hallazgos(unaFila(41));
    FrmConsist ventana(contexto, nullptr);
    ventana.RepInconsist();
    // 41 findings: the first sheet holds the 3 header texts and 40 rows and draws no frame.
    ASSERT_EQ(ventana.Hojas().size(), 2);
    EXPECT_EQ(filas(ventana.Hojas()[0], 400).size(), 3 + 40);
    EXPECT_TRUE(lados(ventana.Hojas()[0]).isEmpty());
    const ArchivoReporte::Hoja& segunda = ventana.Hojas()[1];
    // The overflow sheet has no header, so its only row starts again at y 1000.
    EXPECT_EQ(filas(segunda, 400), (QList<std::pair<int, QString>>{{1000, QStringLiteral(" 41. ") + unaFila(41)[40]}}));
    EXPECT_TRUE(tieneTexto(segunda, 500, 1270, QStringLiteral(" Inconsistencias Detectadas :  41"), false));
    EXPECT_EQ(lados(segunda), marco(1540));
    // Only the row, the total and the four frame lines are drawn.
    EXPECT_EQ(segunda.comandos.size(), 2 + 4);

    // A two-row finding from row 39 ends on row 40, and the page breaks.
    QStringList lineas = unaFila(39);
    lineas << QString(95, QLatin1Char('x'));
    hallazgos(lineas);
    ventana.RepInconsist();
    ASSERT_EQ(ventana.Hojas().size(), 2);
    // With the first sheet full, the total goes alone to y 1000 of the second sheet and counts 40
    // findings.
    EXPECT_TRUE(tieneTexto(ventana.Hojas()[1], 500, 1000, QStringLiteral(" Inconsistencias Detectadas :  40"), false));
}

TEST_F(TamblinInconsistenciasTest, PrintingFailuresAreShownUnderImpresion)
{
    hallazgos(unaFila(2));
    FrmConsist ventana(contexto, nullptr);
    // The file is removed after the window is built, so only printing finds it missing.
    QFile::remove(contexto.Reporte.sArchivoReporte);
    ventana.RepInconsist();
    ASSERT_EQ(responder.boxes().size(), 1);
    EXPECT_EQ(responder.boxes()[0].text,
              s("Error Técnico : ( 53) No se encontró el archivo ") + contexto.Reporte.sArchivoReporte);
    EXPECT_EQ(responder.boxes()[0].title, s("Impresión"));
    EXPECT_EQ(responder.boxes()[0].icon, ui::Icon::Critical);
    // The busy cursor is restored even when printing fails.
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);

    // A printer that cannot start the job.
    responder.clear();
    hallazgos(unaFila(2));
    // A folder named Mens.pdf is created in the temporary folder before printing again.
    QDir(carpeta.path()).mkdir(QStringLiteral("Mens.pdf"));
    ventana.RepInconsist();
    ASSERT_EQ(responder.boxes().size(), 1);
    EXPECT_EQ(responder.boxes()[0].text, QStringLiteral("No existe una impresora seleccionada.Verifique."));
}

TEST_F(TamblinInconsistenciasTest, EntryPointShowsTheWindowForTheFile)
{
    hallazgos(unaFila(3));
    const QString ruta = contexto.Reporte.sArchivoReporte;
    // Clearing the context's path shows that the entry point uses the path it is given.
    contexto.Reporte.sArchivoReporte.clear();
    QString mostrado;
    // Reads the preview while the modal window is up, then returns 1 to close it.
    responder.onNextModal([&](QDialog& dialogo) {
        mostrado = dialogo.findChild<QPlainTextEdit*>(QStringLiteral("TxtPreliminar"))->toPlainText();
        return 1;
    });
    Muestra_Inconsistencias(contexto, ruta, nullptr);
    // The entry point shows exactly one modal window, FrmConsist.
    EXPECT_EQ(responder.modalForms(), QStringList{QStringLiteral("FrmConsist")});
    EXPECT_EQ(mostrado, unaFila(3).join(QLatin1Char('\n')));
}
