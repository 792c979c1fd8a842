// Tamblin's reports through the print driver: the driver's settings and
// failures, and the import-error report.

#include "ImpRepExp.h"
#include "TamblinTest.h"
#include "clock/Clock.h"
#include "text/Ansi.h"

#include <QDir>

using namespace prueba;

// Lets GoogleTest print a QString in failure messages as its text in double quotes.
static void PrintTo(const QString& texto, std::ostream* salida)
{
    *salida << '"' << texto.toStdString() << '"';
}

namespace {

// Taxpayer number, used both in the header's contributor line and as the key for the spool record
// and the errors file.
const QString Ruc = QStringLiteral("20481234567");
// Left margin that starts every header, rule and legend line; Sangria is the deeper indent of the
// column heading, error rows and total labels.
const QString Margen(15, QLatin1Char(' '));
const QString Sangria(20, QLatin1Char(' '));
// ReglaLarga frames headers and sub-totals, while the shorter ReglaCorta frames only the final
// total.
const QString ReglaLarga = Margen + QString(91, QLatin1Char('_'));
const QString ReglaCorta = Margen + QString(89, QLatin1Char('_'));

class TamblinReporteTest : public TamblinTest {
protected:
    TamblinReporteTest()
    {
        // A fixed clock makes the header date read 04/10/2023 and the time 16:07:09, which
        // esCabecera compares exactly.
        sysclock::setForTests([] { return QDateTime(QDate(2023, 10, 4), QTime(16, 7, 9)); });
        instalacion.prepare(contexto);
        contexto.sRuc = Ruc;
        contexto.sRazonSocial = s("EXPORTADORA DEL SUR S.A.C.");
        contexto.sPeriodo = QStringLiteral("202309");
        contexto.sTipoImporta = QStringLiteral("SIN DETALLE");
        contexto.sTituloErrores = s("REPORTE DE ERRORES DE TRANSFERENCIA - TIPOS DE EXPORTACIÓN SIN DETALLE");
        // The working directory lies inside the fixture's temporary directory.
        contexto.RutaTrabajo = trabajo.path();
        // Sending output to a file lets imprime read back every line the driver wrote.
        contexto.Reporte.sSalida = ImpLinea::SalidaArchivo;
    }
    // Clears the fixed clock so it does not carry over past this fixture.
    ~TamblinReporteTest() override { sysclock::setForTests({}); }

    ModFuncionesGenerales::RegistroSpool registro()
    {
        // Each call makes a new CDP026 spool record for the taxpayer, and the report file is
        // written at its rutaArchivo.
        return ModFuncionesGenerales::Get_ArchivoSpool(contexto, QStringLiteral("CDP026"), 6, Ruc);
    }
    // The tests read this as one row after a report is printed and none after a failed one.
    int filasSpool() { return base.scalar(QStringLiteral("SELECT COUNT(*) FROM SPOOL")).toInt(); }

    // Writes one line per error, for example i = 7 gives "202309-01-F001-00000007" padded to 32
    // characters plus the error text, and records the same count as rejected lines; with zero it
    // writes an empty file.
    void archivoErrores(int errores)
    {
        QStringList lineas;
        for (int i = 1; i <= errores; ++i)
            lineas << QStringLiteral("202309-01-F001-%1").arg(i, 8, 10, QLatin1Char('0')).leftJustified(32)
                          + s(" E01 Año inválido");
        // On failure, ASSERT_TRUE only leaves this helper, so the calling test keeps running.
        ASSERT_TRUE(ansi::writeLines(ImpRep::Ruta_Errores(contexto, Ruc), lineas));
        contexto.nLineasRechazadas = errores;
    }

    // The report's lines: a positioned line by its text, any other as it stands.
    QStringList imprime()
    {
        contexto.Reporte.iTipoReporte = ImpRep::TipoErrores;
        // The path is taken before the record is moved into Imprime_Reporte.
        ModFuncionesGenerales::RegistroSpool nuevo = registro();
        const QString ruta = nuevo.rutaArchivo();
        EXPECT_TRUE(ImpRep::Imprime_Reporte(contexto, Ruc, std::move(nuevo)));
        QStringList textos;
        for (const QString& linea : ansi::readLines(ruta))
            textos << (linea.startsWith(QStringLiteral("pPos|")) ? linea.split(QLatin1Char('|')).value(3) : linea);
        return textos;
    }

    // The thirteen lines of a page header after its tags.
    static void esCabecera(const QStringList& l, qsizetype i, const QString& codigo, int hoja)
    {
        // Offsets 0, 1, 2, 6 and 7 must be blank lines.
        for (qsizetype k : {0, 1, 2, 6, 7})
            EXPECT_EQ(l.value(i + k), QString()) << i + k;
        const QString titulo = l.value(i + 3);
        EXPECT_TRUE(titulo.startsWith(Margen + QStringLiteral("KERVO"))) << titulo.toStdString();
        // The report code sits in columns 100 to 105 of the title line.
        EXPECT_EQ(titulo.mid(100, 6), codigo);
        const QString segunda = l.value(i + 4);
        EXPECT_TRUE(segunda.startsWith(Margen + QStringLiteral("04/10/2023"))) << segunda.toStdString();
        EXPECT_TRUE(segunda.contains(QStringLiteral("REPORTE DE ERRORES DE TRANSFERENCIA - PERIODO 202309")));
        const QString pagina = QStringLiteral("Pag:") + QString::number(hoja);
        // The page label ends at column 105: "Pag:1" has five characters, so it is read from
        // column 100.
        EXPECT_EQ(segunda.mid(15 + 90 - pagina.size(), pagina.size()), pagina);
        // The time line is padded with 79 spaces after the time.
        EXPECT_EQ(l.value(i + 5), Margen + QStringLiteral("16:07:09") + QString(79, QLatin1Char(' ')));
        EXPECT_EQ(l.value(i + 8),
                  (Margen + QStringLiteral("CONTRIBUYENTE:  ") + Ruc + s("  EXPORTADORA DEL SUR S.A.C.")).leftJustified(110));
        // The two rules enclose the column heading at offset 10, which the tests check themselves;
        // the first error row follows at offset 12.
        EXPECT_EQ(l.value(i + 9), ReglaLarga);
        EXPECT_EQ(l.value(i + 11), ReglaLarga);
    }

    // Checks a rule, then the indented label with the running count appended, then the rule again.
    static void esBloque(const QStringList& l, qsizetype i, const QString& regla, const QString& rotulo, int total)
    {
        EXPECT_EQ(l.value(i), regla);
        EXPECT_EQ(l.value(i + 1), Sangria + rotulo + QString::number(total));
        EXPECT_EQ(l.value(i + 2), regla);
    }

    QTemporaryDir trabajo;
};

// The four tag lines that open every error report; the sheet count is filled into the nHojas tag
// with arg.
const QStringList Tags = {QStringLiteral("<!font!>Courier New<!/font!>"), QStringLiteral("<!nHojas!>%1<!/nHojas!>"),
                          QStringLiteral("<!Orientacion!>V<!/Orientacion!>"),
                          QStringLiteral("<!Color!>&H80000005&<!/Color!>")};

// Report routines that fail as a body might, to see the driver's handling.
class ReportesQueFallan : public ImpRep::Reportes {
public:
    explicit ReportesQueFallan(ContextoExp& contexto) : contexto_(contexto) {}
    // The header comes from the real routine, so only the detail step fails.
    void Cabecera_Errores() override { ImpRep::Cabecera_Errores(contexto_); }
    // Writes part of a line and then throws, so the test can see that the half-written report is
    // removed and code 94 shows up in the message.
    void Detalle_Errores(const QString&) override
    {
        ImpLinea::Imprime_Linea(contexto_.Reporte, QStringLiteral("a medias"));
        throw ImpRep::ErrorImpresion(94, s("Uso no válido de Null"));
    }

private:
    // Held by reference, so the object must not outlive the context it was built from.
    ContextoExp& contexto_;
};

} // namespace

// Each case sets the width to 82, and every one of them must reset it to 104 and the font to
// Courier New; only the first case, kind 1 sent to the printer, asks for 2 copies.
TEST_F(TamblinReporteTest, SettingsKindWritesNothingAndSetsCopiesByDestination)
{
    const struct {
        int tipo;
        const char* salida;
        int copias;
    } casos[] = {{1, "IMPRESORA", 2}, {1, "ARCHIVO", 1}, {5, "IMPRESORA", 1}};
    for (const auto& caso : casos) {
        contexto.Reporte.iTipoReporte = caso.tipo;
        contexto.Reporte.sSalida = QString::fromLatin1(caso.salida);
        contexto.Reporte.iAnchoReporte = 82;
        EXPECT_TRUE(ImpRep::Imprime_Reporte(contexto, QString()));
        EXPECT_EQ(contexto.Reporte.iCopias, caso.copias) << caso.tipo << caso.salida;
        EXPECT_EQ(contexto.Reporte.iAnchoReporte, 104);
        EXPECT_EQ(contexto.Reporte.sFuente, QStringLiteral("Courier New"));
    }
    // These kinds create no report file and show no message.
    EXPECT_TRUE(QDir(contexto.RutaReportes).entryList(QDir::Files).isEmpty());
    EXPECT_TRUE(responder.boxes().isEmpty());

    // The declaration needs its registered print file.
    contexto.Reporte.iTipoReporte = ImpRep::TipoDeclaracion;
    // With no spool record passed, the declaration fails with a single message box and writes
    // nothing.
    EXPECT_FALSE(ImpRep::Imprime_Reporte(contexto, QString()));
    ASSERT_EQ(responder.boxes().size(), 1);
    EXPECT_EQ(responder.boxes()[0].text, s("No Existe Información a Imprimir.Verifique."));
    EXPECT_TRUE(QDir(contexto.RutaReportes).entryList(QDir::Files).isEmpty());
}

// 71 errors: rows 16 to 84 hold the first 69 and the sub-total of 69 follows at 85; after the page
// break at 88 and the new header at 89, errors 70 and 71 are at 101 and 102; the total block at
// 103 to 105 makes 106 lines.
TEST_F(TamblinReporteTest, SeventyOneErrorsTakeTwoSheetsWithSubtotalAndTotal)
{
    archivoErrores(71);
    const QStringList l = imprime();
    EXPECT_EQ(l.mid(0, 4), QStringList({Tags[0], Tags[1].arg(2), Tags[2], Tags[3]}));
    esCabecera(l, 4, QStringLiteral("CDP026"), 1);
    EXPECT_EQ(l.value(14), Sangria + QStringLiteral("   COMPROBANTE                          DESCRIPCION DEL ERROR  "));
    EXPECT_EQ(l.value(16), Sangria + QStringLiteral("202309-01-F001-00000001").leftJustified(32) + s(" E01 Año inválido"));
    esBloque(l, 85, ReglaLarga, QStringLiteral("Sub-Total de Errores:  "), 69);
    EXPECT_EQ(l.value(88), QStringLiteral("pNuevaHoja"));
    esCabecera(l, 89, QStringLiteral("CDP026"), 2);
    EXPECT_EQ(l.value(102), Sangria + QStringLiteral("202309-01-F001-00000071").leftJustified(32) + s(" E01 Año inválido"));
    esBloque(l, 103, ReglaCorta, QStringLiteral("Total de Errores:      "), 71);
    EXPECT_EQ(l.size(), 106);
    // The error report leaves the width at 82, and the next report must restore it.
    EXPECT_EQ(contexto.Reporte.iAnchoReporte, 82);
    EXPECT_EQ(filasSpool(), 1);

    // The next report is full width again.
    contexto.Reporte.iTipoReporte = ImpRep::TipoConfiguracion;
    EXPECT_TRUE(ImpRep::Imprime_Reporte(contexto, QString()));
    EXPECT_EQ(contexto.Reporte.iAnchoReporte, 104);
}

// 140 errors give two full sheets of 69 and a third with 2. The sub-total keeps adding up, so
// sheet 2 shows 138; the third header at 174 plus 12 lines of header plus 2 rows puts the total at
// 188.
TEST_F(TamblinReporteTest, SubtotalsRunOnAndEachSheetStartsWithAHeader)
{
    archivoErrores(140);
    const QStringList l = imprime();
    EXPECT_EQ(l.value(1), Tags[1].arg(3));
    esBloque(l, 85, ReglaLarga, QStringLiteral("Sub-Total de Errores:  "), 69);
    esCabecera(l, 89, QStringLiteral("CDP026"), 2);
    esBloque(l, 89 + 12 + 69, ReglaLarga, QStringLiteral("Sub-Total de Errores:  "), 138);
    EXPECT_EQ(l.value(173), QStringLiteral("pNuevaHoja"));
    esCabecera(l, 174, QStringLiteral("CDP026"), 3);
    esBloque(l, 174 + 12 + 2, ReglaCorta, QStringLiteral("Total de Errores:      "), 140);
    EXPECT_EQ(l.size(), 191);
    EXPECT_EQ(l.count(QStringLiteral("pNuevaHoja")), 2);
}

// With zero errors the total block comes right after the header, at 16. For the lodging kind it is
// followed by the two-line legend at 19 and 20.
TEST_F(TamblinReporteTest, KindSetsCodeHeadingAndLegend)
{
    contexto.sTipoImporta = QStringLiteral("HOSPEDAJE");
    contexto.sTituloErrores = QStringLiteral("REPORTE DE ERRORES DE TRANSFERENCIA - HOSPEDAJE");
    archivoErrores(0);
    QStringList l = imprime();
    esCabecera(l, 4, QStringLiteral("CDP017"), 1);
    esBloque(l, 16, ReglaCorta, QStringLiteral("Total de Errores:      "), 0);
    EXPECT_EQ(l.mid(19), QStringList({Margen + QStringLiteral("Leyenda:"),
                                      Margen + s("COMPROBANTE = Periodo-Tipo de Comprobante-Serie-Número de comprobante")}));

    // A DUA report uses code CDP016 and its own column heading.
    contexto.sTipoImporta = QStringLiteral("DUA");
    l = imprime();
    EXPECT_EQ(l.value(7).mid(100, 6), QStringLiteral("CDP016"));
    EXPECT_EQ(l.value(14), Sangria + s("ADUANA AÑO CORRELATIVO               DESCRIPCION DEL ERROR  "));

    // TURISTA with an empty period prints no code, leaves PERIODO out of the title and adds no
    // legend, so 19 lines in all.
    contexto.sTipoImporta = QStringLiteral("TURISTA");
    contexto.sPeriodo.clear();
    l = imprime();
    EXPECT_EQ(l.value(7).mid(100).trimmed(), QString());
    EXPECT_TRUE(l.value(8).contains(QStringLiteral("REPORTE DE ERRORES DE TRANSFERENCIA    ")));
    EXPECT_FALSE(l.value(8).contains(QStringLiteral("PERIODO")));
    EXPECT_EQ(l.value(14), Sangria + QStringLiteral("   COMPROBANTE                          DESCRIPCION DEL ERROR  "));
    EXPECT_EQ(l.size(), 19);
}

TEST_F(TamblinReporteTest, SheetCountCountsTheLodgingLegendsOwnSheet)
{
    const struct {
        const char* tipo;
        int errores;
        int hojas;
    } casos[] = {{"HOSPEDAJE", 67, 1}, {"HOSPEDAJE", 68, 2}, {"HOSPEDAJE", 69, 2}, {"HOSPEDAJE", 137, 3},
                 {"SIN DETALLE", 68, 1}, {"DUA", 69, 2}};
    // The lodging legend counts toward the sheets, so lodging needs a second sheet at 68 errors
    // while the no-detail kind still fits on one.
    for (const auto& caso : casos)
        EXPECT_EQ(ImpRep::Hojas_Errores(QString::fromLatin1(caso.tipo), caso.errores), caso.hojas)
            << caso.tipo << caso.errores;

    // 68 lodging lines: the second legend line is the only line of sheet 2.
    contexto.sTipoImporta = QStringLiteral("HOSPEDAJE");
    archivoErrores(68);
    const QStringList l = imprime();
    EXPECT_EQ(l.value(1), Tags[1].arg(2));
    EXPECT_EQ(l.value(l.size() - 2), QStringLiteral("pNuevaHoja"));
}

// With no errors file, error 53 naming the file's path is shown in a critical "Impresión" box, and
// no file or spool row is left.
TEST_F(TamblinReporteTest, FailureEndsTheReportWithItsMessageAndLeavesNothing)
{
    contexto.Reporte.iTipoReporte = ImpRep::TipoErrores;
    EXPECT_FALSE(ImpRep::Imprime_Reporte(contexto, Ruc, registro()));
    ASSERT_EQ(responder.boxes().size(), 1);
    EXPECT_EQ(responder.boxes()[0].text,
              s("Error Técnico : ( 53) No se encontró el archivo ") + ImpRep::Ruta_Errores(contexto, Ruc));
    EXPECT_EQ(responder.boxes()[0].title, s("Impresión"));
    EXPECT_EQ(responder.boxes()[0].icon, ui::Icon::Critical);
    EXPECT_TRUE(QDir(contexto.RutaReportes).entryList(QDir::Files).isEmpty());
    EXPECT_EQ(filasSpool(), 0);

    // The boxes are cleared so the count below covers only the second failure.
    responder.clear();
    ReportesQueFallan fallan(contexto);
    // The failing routine's partial line is not left behind, and the spool stays empty.
    EXPECT_FALSE(ImpRep::Imprime_Reporte(contexto.Reporte, fallan, Ruc, registro()));
    ASSERT_EQ(responder.boxes().size(), 1);
    EXPECT_EQ(responder.boxes()[0].text, s("Error Técnico : ( 94) Uso no válido de Null"));
    EXPECT_TRUE(QDir(contexto.RutaReportes).entryList(QDir::Files).isEmpty());
    EXPECT_EQ(filasSpool(), 0);
}
