// The register's line writer and its import-error report.

#include "ArchivoReporte.h"
#include "ImpLineaCyV.h"
#include "ImpRepCyV.h"
#include "Instalacion.h"
#include "clock/Clock.h"
#include "text/Ansi.h"

#include <QDir>
#include <QFile>

using namespace prueba;

// Texts read in failure messages.
static void PrintTo(const QString& texto, std::ostream* salida)
{
    *salida << '"' << texto.toStdString() << '"';
}

namespace {

// Left margin of the exchange-rate layout: every text line of that report starts with these 15
// spaces.
const QString Margen = QString(15, QLatin1Char(' '));
// Rule as the report prints it: 15 margin spaces then 89 underscores, 104 characters. It frames
// the column heading and the total block.
const QString Regla = Margen + QString(89, QLatin1Char('_'));

// Every test below uses this fixture: a register with a frozen clock, an exchange-rate import
// context for RucAndina and a temporary work directory. Its helpers write an error file, run the
// report and read the printed sheets back.
class MorvaneReporteTest : public RegistroTest {
protected:
    MorvaneReporteTest()
    {
        // The clock is frozen at 15 June 2010, 09:05:07, so the header's date and time lines are
        // known in advance, as checked against 15/06/2010 and 09:05:07.
        sysclock::setForTests([] { return QDateTime(QDate(2010, 6, 15), QTime(9, 5, 7)); });
        // prepara runs first, so the values set after it are the ones the report reads.
        prepara();
        contexto.sTipoImporta = QStringLiteral("TC");
        contexto.sRucImporta = RucAndina;
        contexto.sNombreImporta = s("COMERCIAL ANDINA S.A.");
        // With no period, the second title carries none either; importacion sets one for the other
        // kinds.
        contexto.sPeriodoImporta.clear();
        reporte().sSalida = ImpLinea::SalidaArchivo;
        // The driver looks for error files in this directory, which is where archivoErrores writes
        // them.
        reporte().RutaTrabajo = trabajo.path();
    }

    EstadoReporteCyV& reporte() { return contexto.Reporte; }

    ModFuncionesGenerales::RegistroSpool registro()
    {
        // Each print is registered under the code QMR009 for RucAndina, and that code is what the
        // first title line ends with.
        return ModFuncionesGenerales::Get_ArchivoSpool(contexto, QStringLiteral("QMR009"), 6, RucAndina);
    }
    // Tests read the print back under this fixed name. For that, each test starts with no earlier
    // print file or spool row, and the kind tests delete both between cases.
    QString impreso() const { return QDir(contexto.RutaReportes).filePath(QStringLiteral("00000001.PRN")); }

    // The error file `documento`.Err of the run with `errores` lines.
    void archivoErrores(int errores, const QString& documento = RucAndina)
    {
        // Each line is a date padded to 32 characters, followed by the message. The day is i % 28
        // + 1 in two digits: error 1 gives 02/01/2010, error 27 gives 28/01/2010 and error 28
        // wraps to 01/01/2010.
        QStringList lineas;
        for (int i = 1; i <= errores; ++i)
            lineas << QStringLiteral("%1/01/2010").arg(i % 28 + 1, 2, 10, QLatin1Char('0')).leftJustified(32)
                          + s(" Registro duplicado");
        // On failure, ASSERT_TRUE here leaves only this helper; the calling test carries on.
        ASSERT_TRUE(ansi::writeLines(QDir(trabajo.path()).filePath(documento + QStringLiteral(".Err")), lineas));
        // The stored total matches the lines just written. Zero is allowed and gives an empty
        // file.
        contexto.nTotalLineas = errores;
    }

    // The error report of the run, written through the driver.
    QStringList imprime(const QString& documento = RucAndina)
    {
        reporte().iTipoReporte = ImpRep::TipoErrores;
        // The print goes through the same driver a user's print does, with the spool entry from
        // registro.
        EXPECT_TRUE(ImpRep::Imprime_Reporte(contexto, documento, registro()));
        return ansi::readLines(impreso());
    }

    // A voucher or payment-means run of April 2011.
    void importacion(const char* tipo)
    {
        contexto.sTipoImporta = s(tipo);
        // Once a period is set, the second title ends with it, and the error file must be named
        // after the document plus this period.
        contexto.sPeriodoImporta = QStringLiteral("201104");
    }

    // The texts of one sheet, in order.
    static QStringList textos(const ArchivoReporte::Hoja& hoja)
    {
        // Only the texts are kept, in command order, so tests compare wording and spacing and not
        // positions.
        QStringList resultado;
        for (const ArchivoReporte::Comando& comando : hoja.comandos)
            resultado << comando.texto;
        return resultado;
    }

    // The directory is created with the fixture, before the constructor body runs, so its path is
    // valid there. It is removed, with its files, when the fixture is destroyed.
    QTemporaryDir trabajo;
};

// ---- The line writer ----

TEST_F(MorvaneReporteTest, WriterPositionsLinesAndPassesTagsOnTheFirstSheetOnly)
{
    // The file must be open before any line is written. The sheet and line counters are then set
    // by hand instead of by a report header.
    ASSERT_TRUE(ImpLinea::Abre_Archivo(reporte(), registro()));
    reporte().iContHoja = 1;
    reporte().iContLinea = 0;
    reporte().iAnchoReporte = 82;

    // Tags pass through unchanged, while other lines are rewritten in place into a position
    // command. So the argument must be a modifiable QString.
    QString tag = QStringLiteral("<!font!>Courier New<!/font!>");
    ImpLinea::Imprime_Linea_CyV(contexto, tag);
    QString vacia;
    ImpLinea::Imprime_Linea_CyV(contexto, vacia);
    EXPECT_EQ(tag, QStringLiteral("<!font!>Courier New<!/font!>"));
    // An empty line still becomes a position command, at y 175 with an empty text. The tag before
    // it counted as a line too, since the counter now reads 2.
    EXPECT_EQ(vacia, QStringLiteral("pPos|10|175||true|6.5|0|"));
    EXPECT_EQ(reporte().iContLinea, 2);

    // On a later sheet, tags are dropped: this colour tag never reaches the file, and the counter
    // only goes from 2 to 3 across both calls.
    reporte().iContHoja = 2;
    QString tarde = QStringLiteral("<!Color!>&H80000005&<!/Color!>");
    ImpLinea::Imprime_Linea_CyV(contexto, tarde);
    // Accented letters and a percent sign go through as plain text; the command lands at y 350,
    // the next 175-twip step.
    QString texto = s("Año 50%");
    ImpLinea::Imprime_Linea_CyV(contexto, texto);
    EXPECT_EQ(reporte().iContLinea, 3);

    ASSERT_TRUE(ImpLinea::Cierra_Archivo(reporte()));
    EXPECT_EQ(ansi::readLines(impreso()),
              QStringList({QStringLiteral("<!font!>Courier New<!/font!>"), QStringLiteral("pPos|10|175||true|6.5|0|"),
                           s("pPos|10|350|Año 50%|true|6.5|1|")}));
}

TEST_F(MorvaneReporteTest, WriterBreaksTheSheetAtThePageLengthOfTheWidth)
{
    const struct {
        int ancho;
        int lineas;
    } casos[] = {{82, 85}, {83, 83}, {149, 83}, {150, 64}, {186, 64}};
    for (const auto& caso : casos) {
        EXPECT_EQ(ImpLinea::Lineas_Por_Hoja_CyV(caso.ancho), caso.lineas) << caso.ancho;

        // A report without a page header of its own: the sheet ends, nothing more.
        ModFuncionesGenerales::RegistroSpool nuevo = registro();
        // The path is read before the entry is moved into Abre_Archivo; the moved-from entry is
        // not touched again.
        const QString ruta = nuevo.rutaArchivo();
        ASSERT_TRUE(ImpLinea::Abre_Archivo(reporte(), std::move(nuevo)));
        // With this kind, a full sheet is followed only by the break, which makes the file's
        // length exact.
        reporte().iTipoReporte = ImpRep::TipoConfiguracion;
        reporte().iContHoja = 1;
        reporte().iContLinea = 0;
        reporte().lPosVertical = 0;
        reporte().iAnchoReporte = caso.ancho;
        for (int i = 0; i < caso.lineas; ++i) {
            QString linea = QStringLiteral("x");
            ImpLinea::Imprime_Linea_CyV(contexto, linea);
        }
        // Writing exactly one sheet's worth resets the line counter to 0, while the sheet counter
        // stays at 1.
        EXPECT_EQ(reporte().iContLinea, 0) << caso.ancho;
        EXPECT_EQ(reporte().iContHoja, 1) << caso.ancho;
        ASSERT_TRUE(ImpLinea::Cierra_Archivo(reporte()));
        const QStringList lineas = ansi::readLines(ruta);
        // One line per x plus the closing break: for width 82 that is 85 + 1 = 86 lines.
        ASSERT_EQ(lineas.size(), caso.lineas + 1) << caso.ancho;
        EXPECT_EQ(lineas.last(), QStringLiteral("pNuevaHoja")) << caso.ancho;
    }
}

// ---- The error report ----

TEST_F(MorvaneReporteTest, ExchangeRateReportHeaderLayout)
{
    archivoErrores(1);
    const QStringList lineas = imprime();
    ASSERT_GE(lineas.size(), 16);
    // Before any text line, the file starts with four tags: font, sheet count, orientation and
    // colour.
    EXPECT_EQ(lineas.mid(0, 4), QStringList({QStringLiteral("<!font!>Courier New<!/font!>"),
                                             QStringLiteral("<!nHojas!>1<!/nHojas!>"),
                                             QStringLiteral("<!Orientacion!>V<!/Orientacion!>"),
                                             QStringLiteral("<!Color!>&H80000005&<!/Color!>")}));

    const ArchivoReporte::Reporte leido = ArchivoReporte::Interpreta(lineas);
    ASSERT_EQ(leido.hojas.size(), 1);
    const QStringList hoja = textos(leido.hojas.at(0));
    // 12 header lines, one error line, and the 3-line total block of rule, total and rule.
    ASSERT_EQ(hoja.size(), 12 + 1 + 3);
    EXPECT_EQ(hoja.mid(0, 3), QStringList({QString(), QString(), QString()}));

    const QString titulo = s("REPORTE DE ERRORES DE TRANSFERENCIA DEL TIPO DE CAMBIO - VEQ");
    EXPECT_EQ(hoja.at(3), Margen + QStringLiteral("KERVO") + QString(11, QLatin1Char(' ')) + titulo
                              + QString(8, QLatin1Char(' ')) + QStringLiteral("QMR009  "));
    // Date over the centred second title, the page ending at column 105.
    const QString segundo = s("REPORTE DE ERRORES DE TRANSFERENCIA ");
    EXPECT_EQ(hoja.at(4), Margen + QStringLiteral("15/06/2010") + QString(18, QLatin1Char(' ')) + segundo
                              + QString(21, QLatin1Char(' ')) + QStringLiteral("Pag:1 "));
    // The page number ends at column 105. Here 15 margin + 10 date + 18 spaces + 36 title + 21
    // spaces puts Pag:1 at index 100, and 100 + 5 = 105.
    EXPECT_EQ(hoja.at(4).indexOf(QStringLiteral("Pag:1")) + 5, 105);
    EXPECT_EQ(hoja.at(5), Margen + QStringLiteral("09:05:07") + QString(79, QLatin1Char(' ')));
    EXPECT_EQ(hoja.mid(6, 2), QStringList({QString(), QString()}));
    // The declarant line is padded to 110 characters, whatever the margin.
    EXPECT_EQ(hoja.at(8), (Margen + s("CONTRIBUYENTE:  20100066603  COMERCIAL ANDINA S.A.")).leftJustified(110));
    EXPECT_EQ(hoja.at(9), Regla);
    EXPECT_EQ(hoja.at(10), Margen + s("   FECHA                         DESCRIPCIÓN DEL ERROR  "));
    EXPECT_EQ(hoja.at(11), Regla);
    EXPECT_EQ(hoja.at(12), Margen + s("02/01/2010                       Registro duplicado"));
    EXPECT_EQ(hoja.mid(13), QStringList({Regla, Margen + s("Total de Errores:      1"), Regla}));

    // Every line bold at 6.5 points (read back as 6), stacked 175 twips apart.
    const ArchivoReporte::Comando& ultimo = leido.hojas.at(0).comandos.last();
    // The last of 16 commands sits at 16 × 175 = 2800.
    EXPECT_EQ(ultimo.y, 16 * 175);
    EXPECT_TRUE(ultimo.negrita);
}

TEST_F(MorvaneReporteTest, SixtyNineErrorsFillTheFirstSheetWithItsSubTotal)
{
    // 12 header lines, 69 error lines and a 3-line subtotal block make 84 lines on the first
    // sheet, so the total moves to a second sheet.
    archivoErrores(69);
    const QStringList lineas = imprime();
    EXPECT_EQ(lineas.at(1), QStringLiteral("<!nHojas!>2<!/nHojas!>"));
    EXPECT_EQ(lineas.count(QStringLiteral("pNuevaHoja")), 1);
    // There are two sheets, yet the sheet-count tag appears once: only the first header carries
    // tags.
    EXPECT_EQ(lineas.count(QStringLiteral("<!nHojas!>2<!/nHojas!>")), 1);   // later headers drop their tags

    const ArchivoReporte::Reporte leido = ArchivoReporte::Interpreta(lineas);
    ASSERT_EQ(leido.hojas.size(), 2);
    const QStringList primera = textos(leido.hojas.at(0));
    ASSERT_EQ(primera.size(), 12 + 69 + 3);
    // Indices 81 to 83 follow the 12 header lines and 69 errors. The block there is a subtotal,
    // not the total.
    EXPECT_EQ(primera.mid(81), QStringList({Regla, Margen + s("Sub-Total de Errores:  69"), Regla}));

    const QStringList segunda = textos(leido.hojas.at(1));
    ASSERT_EQ(segunda.size(), 12 + 3);
    EXPECT_TRUE(segunda.at(4).endsWith(QStringLiteral("Pag:2 ")));
    EXPECT_EQ(segunda.mid(12), QStringList({Regla, Margen + s("Total de Errores:      69"), Regla}));
    // The vertical position restarts with each sheet: the second sheet's first command is at y 175
    // again.
    EXPECT_EQ(leido.hojas.at(1).comandos.first().y, 175);
}

TEST_F(MorvaneReporteTest, SubTotalsRunOnAndTheTotalCountsEveryError)
{
    // Subtotals are cumulative, 69 on the first sheet and 138 on the second. The total on the
    // third sheet counts all 138 errors.
    archivoErrores(138);
    const QStringList lineas = imprime();
    EXPECT_EQ(lineas.at(1), QStringLiteral("<!nHojas!>3<!/nHojas!>"));
    const QStringList todos = textos(ArchivoReporte::Interpreta(lineas).hojas.at(0))
                              + textos(ArchivoReporte::Interpreta(lineas).hojas.at(1));
    EXPECT_TRUE(todos.contains(Margen + s("Sub-Total de Errores:  69")));
    EXPECT_TRUE(todos.contains(Margen + s("Sub-Total de Errores:  138")));
    EXPECT_EQ(ArchivoReporte::Interpreta(lineas).hojas.size(), 3);
    EXPECT_TRUE(textos(ArchivoReporte::Interpreta(lineas).hojas.at(2)).contains(Margen + s("Total de Errores:      138")));
}

TEST_F(MorvaneReporteTest, AnEmptyErrorFileGivesTheHeaderAndATotalOfZero)
{
    archivoErrores(0);
    const QStringList hoja = textos(ArchivoReporte::Interpreta(imprime()).hojas.at(0));
    // No error lines, so 12 header lines plus the total block make 15. The total of 0 sits at
    // index 13, between its two rules.
    ASSERT_EQ(hoja.size(), 15);
    EXPECT_EQ(hoja.at(13), Margen + s("Total de Errores:      0"));
}

TEST_F(MorvaneReporteTest, AMissingErrorFileIsReportedAndLeavesNoPrintFile)
{
    reporte().iTipoReporte = ImpRep::TipoErrores;
    // No .Err file was written, so the driver fails and reports it.
    EXPECT_FALSE(ImpRep::Imprime_Reporte(contexto, RucAndina, registro()));
    EXPECT_EQ(ultimaCaja(responder).text, s("Error Técnico : ( 53) No se encontró el archivo"));
    EXPECT_EQ(ultimaCaja(responder).title, s("Impresión"));
    // Exactly one box is shown, and neither a print file nor a spool row is left behind.
    EXPECT_EQ(responder.boxes().size(), 1);
    EXPECT_FALSE(QFile::exists(impreso()));
    EXPECT_EQ(base.scalar(QStringLiteral("SELECT COUNT(*) FROM SPOOL")).toInt(), 0);
}

TEST_F(MorvaneReporteTest, AReportAfterAReportWindowStillGetsItsOwnHeaderAtEverySheet)
{
    contexto.bReportes = true;
    reporte().Cabecera_Reporte = QStringLiteral("2");
    // These settings are as left after a report window: bReportes on and a header code of 2. 70
    // errors force a second sheet.
    archivoErrores(70);
    const ArchivoReporte::Reporte leido = ArchivoReporte::Interpreta(imprime());
    ASSERT_EQ(leido.hojas.size(), 2);
    // The second sheet's title line still carries this report's own code.
    EXPECT_TRUE(textos(leido.hojas.at(1)).at(3).contains(QStringLiteral("QMR009")));
}

// ---- The voucher and payment-means kinds ----

TEST_F(MorvaneReporteTest, EachImportKindHasItsOwnLayout)
{
    const struct {
        const char* tipo;
        int margen;
        int regla;
        const char* titulo;
        const char* codigo;
        int columnaCodigo;
        const char* encabezado;
        QStringList nota;
    } casos[] = {
        {"C", 15, 89, "COMPROBANTES DE COMPRAS", "CDP010", 101, "TIPO SERIE NÚMERO                DESCRIPCIÓN DEL ERROR  ",
         {s("En los casos de los documentos que aparecen como duplicados se ha procedido a cargar el "),
          s("primer registro encontrado, en ese sentido se debe verificar la información.")}},
        {"V", 15, 89, "COMPROBANTES DE VENTAS", "CDP011", 101, "TIPO SERIE NÚMERO                DESCRIPCIÓN DEL ERROR  ",
         {s("En los casos de los documentos que aparecen como duplicados se ha procedido a cargar el "),
          s("primer registro encontrado, en ese sentido se debe verificar la información.")}},
        {"F", 5, 120, "FORMA DE PAGO", "CDP025", 118,
         "IDENTIFICADOR                                          DESCRIPCIÓN DEL ERROR  ",
         {s("IDENTIFICADOR: TIPO DE COMPRA - COMPROBANTE - SERIE - Nº COMPROB. - TIPO DE PERSONA - TIPO DE "
            "DOCUMENTO - Nº DOCUMENTO")}},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.tipo);
        // Each case starts with no print file and an empty SPOOL table, so the single CodRep row
        // read below belongs to that case.
        QFile::remove(impreso());
        base.execute(QStringLiteral("DELETE FROM SPOOL"));
        importacion(caso.tipo);
        const QString documento = RucAndina + QStringLiteral("201104");
        archivoErrores(2, documento);
        // Registered under the kind's code, written and kept.
        EXPECT_TRUE(ImpRep::Reporte_Errores(contexto, documento, trabajo.path(), false));
        EXPECT_EQ(base.scalar(QStringLiteral("SELECT CodRep FROM SPOOL")).toString(), s(caso.codigo));
        const QStringList lineas = ansi::readLines(impreso());
        const QString margen(caso.margen, QLatin1Char(' '));
        const QString regla = margen + QString(caso.regla, QLatin1Char('_'));
        const int ancho = caso.margen == 5 ? 110 : 82;

        const QStringList hoja = textos(ArchivoReporte::Interpreta(lineas).hojas.at(0));
        ASSERT_EQ(hoja.size(), 12 + 2 + 3 + caso.nota.size());
        const QString titulo = s(caso.titulo);
        // Centring offset: for C, (82 − 23) / 2 = 29 spaces after KERVO; integer division drops
        // the half space.
        const int n = (ancho - int(titulo.size())) / 2;
        // Padding to one column before the code makes the code start at that 1-based column, 101
        // or 118.
        const QString linea = (margen + QStringLiteral("KERVO") + QString(n, QLatin1Char(' ')) + titulo)
                                  .leftJustified(caso.columnaCodigo - 1)
                              + s(caso.codigo);
        // The comparison runs through the code's six characters and ignores the rest.
        EXPECT_EQ(hoja.at(3).left(caso.columnaCodigo + 5), linea);
        EXPECT_EQ(hoja.at(3).indexOf(s(caso.codigo)) + 1, caso.columnaCodigo);

        const QString segundo = s("REPORTE DE ERRORES DE TRANSFERENCIA - PERIODO 201104");
        // The second title is centred the same way, then shifted by 5. For C, its 52 characters
        // give 15 + (82 − 52) / 2 + 5 = 35.
        EXPECT_EQ(hoja.at(4).indexOf(segundo), caso.margen + (ancho - int(segundo.size())) / 2 + 5);
        // Pag:1 ends at margin + width + 8: 105 for C and V, the same as the exchange-rate kind,
        // and 5 + 110 + 8 = 123 for F.
        EXPECT_EQ(hoja.at(4).indexOf(QStringLiteral("Pag:1")) + 5, caso.margen + ancho + 8);
        EXPECT_EQ(hoja.at(8), (margen + s("CONTRIBUYENTE:  20100066603  COMERCIAL ANDINA S.A.")).leftJustified(110));
        EXPECT_EQ(hoja.at(9), regla);
        EXPECT_EQ(hoja.at(10), margen + s(caso.encabezado));
        EXPECT_EQ(hoja.at(11), regla);
        EXPECT_EQ(hoja.at(12), margen + s("02/01/2010                       Registro duplicado"));
        // The two error lines sit at 12 and 13, so the total block starts at 14 and the note
        // follows at 17.
        EXPECT_EQ(hoja.mid(14, 3), QStringList({regla, margen + s("Total de Errores:      2"), regla}));
        QStringList nota;
        for (const QString& texto : caso.nota)
            nota << margen + texto;
        EXPECT_EQ(hoja.mid(17), nota);
    }
    // The headings as stored: "Ó" is one Windows-1252 byte.
    EXPECT_EQ(ansi::encode(s("TIPO SERIE NÚMERO                DESCRIPCIÓN DEL ERROR  ")).size(), 56);
    EXPECT_EQ(ansi::encode(s("IDENTIFICADOR                                          DESCRIPCIÓN DEL ERROR  ")).size(), 78);
}

TEST_F(MorvaneReporteTest, TheSheetCountIsTheSheetsTheFileHas)
{
    // The total block and the closing note fill the last sheet to its 85
    // lines with 67 or 68 lines left (vouchers, two note lines) or 68
    // (payment means, one); the break after them starts one more sheet.
    const struct {
        const char* tipo;
        int errores;
        int hojas;
    } casos[] = {{"C", 0, 1},   {"C", 66, 1},  {"C", 67, 2},  {"V", 68, 2},  {"C", 69, 2},  {"V", 75, 2},
                 {"C", 136, 3}, {"V", 137, 3}, {"C", 138, 3}, {"F", 67, 1},  {"F", 68, 2},  {"TC", 68, 1}};
    for (const auto& caso : casos) {
        SCOPED_TRACE(std::string(caso.tipo) + " " + std::to_string(caso.errores));
        QFile::remove(impreso());
        base.execute(QStringLiteral("DELETE FROM SPOOL"));
        importacion(caso.tipo);
        // The exchange-rate kind runs without a period, as in the fixture; importacion had just
        // set one.
        if (caso.tipo == std::string("TC"))
            contexto.sPeriodoImporta.clear();
        archivoErrores(caso.errores);
        const QStringList lineas = imprime();
        // The sheet count written in the first header must match the sheets the file actually
        // holds.
        EXPECT_EQ(lineas.at(1), QStringLiteral("<!nHojas!>%1<!/nHojas!>").arg(caso.hojas));
        const ArchivoReporte::Reporte leido = ArchivoReporte::Interpreta(lineas);
        ASSERT_EQ(leido.hojas.size(), caso.hojas);
        // Every sheet begins with the report's own header.
        for (const ArchivoReporte::Hoja& hoja : leido.hojas)
            EXPECT_TRUE(textos(hoja).at(3).contains(QStringLiteral("KERVO")));
    }
}

} // namespace
