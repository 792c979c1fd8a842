// The register text report, the individual-search voucher line, the
// register list and the report lookups.

#include "ImpLineaCyV.h"
#include "Instalacion.h"
#include "ModReporte.h"
#include "Utilidades.h"
#include "clock/Clock.h"
#include "text/Ansi.h"
#include "values/Values.h"

#include <QBuffer>
#include <QDir>
#include <QFile>

using namespace prueba;

// Checks the register reports against a SQLite-style database that the fixture fills row by row,
// with the clock fixed so headers print a known date and time. ModReporteTest sets the declarant,
// the sales class "4", the April 2011 range and a report path in a temporary folder. Its helpers
// insert vouchers, amount rows, references, parties and exchange rates through bound parameters,
// then either build the register list with CargaGrillaRegistro and run Imprime_Registro, or call a
// single writer directly. LineaIndividualTest and ReporteIndividualTest register a spool print
// file first and read back its lines, the printed text being the fourth '|' field. PrintTo makes
// the test framework show QString values in quotes in failure messages.
static void PrintTo(const QString& texto, std::ostream* salida)
{
    *salida << '"' << texto.toStdString() << '"';
}

namespace {

// A string of n blanks, used to build expected padding.
QString blancos(int n) { return QString(n, QLatin1Char(' ')); }
// Pads on the left, so the text ends at the right edge of the width; a longer text is kept whole,
// not cut.
QString izq(const QString& texto, int ancho) { return texto.rightJustified(ancho, QLatin1Char(' ')); }
// Five sales cells: each right-aligned in 18 and followed by a blank.
QString celdas(const QStringList& importes)
{
    // Five sales cells are 5 × 19 = 95 characters; after the 93-character prefix a sales voucher
    // line is 93 + 95 = 188 wide.
    QString texto;
    for (const QString& importe : importes)
        texto += izq(importe, 18) + QLatin1Char(' ');
    return texto;
}

// By default a registered (estado "1") invoice of type "01", period 201104, dated 10 April 2011,
// for party type "02" with document type "6"; detraction, constancy and retention are left empty.
struct Voucher {
    QString periodo = QStringLiteral("201104");
    int correlativo = 1;
    QString tipo = QStringLiteral("01");
    QString serie = QStringLiteral("F001");
    QString numero = QStringLiteral("0000123");
    QString fecha = QStringLiteral("2011-04-10");
    QString tipoPersona = QStringLiteral("02");
    QString tipoDoc = QStringLiteral("6");
    QString documento = QStringLiteral("20444444441");
    QString estado = QStringLiteral("1");
    QString detracc;
    QString constancia;
    QString retencion;
};

// One amount row of a voucher; currency "1" is taken as stored, while rows with currency "2" are
// multiplied by the rate of the issue date in the tests below. ISC and other default to "0.00";
// base and IGV are empty unless given.
struct Importe {
    QString destino = QStringLiteral("1");
    QString numero = QStringLiteral("1");
    QString moneda = QStringLiteral("1");
    QString base, isc = QStringLiteral("0.00"), igv, otros = QStringLiteral("0.00");
};

// Each test starts from the state the constructor sets; tests change sOpcion, the range or
// bAnulados before calling registro.
class ModReporteTest : public RegistroTest {
protected:
    ModReporteTest()
    {
        // The fixed instant gives the header date "03/05/2011" and the time "14:07:09" checked
        // below.
        sysclock::setForTests([] { return QDateTime(QDate(2011, 5, 3), QTime(14, 7, 9)); });
        prepara();
        contexto.sRuc = RucAndina;
        contexto.sNombre = s("COMERCIAL ANDINA S.A.");
        // "4" selects sales (code CYV002 in the title); the purchase tests switch to "3" (CYV001).
        contexto.sOpcion = QStringLiteral("4");
        reporte().sPeriodoIni = QStringLiteral("201104");
        reporte().sPeriodoFin = QStringLiteral("201104");
        reporte().sRangoPeriodo = s("Abril de 2011 HASTA Abril de 2011");
        reporte().sTextoOrden = s("Fecha de emisión o pago");
        // The register file lives in the temporary folder, which QTemporaryDir removes when the
        // fixture ends.
        reporte().sArchivoReporte = QDir(carpeta.path()).filePath(QStringLiteral("RV.PRN"));
    }

    EstadoReporteCyV& reporte() { return contexto.Reporte; }

    // The class goes into the ind_accion column and tip_registro is fixed at '01'; purchase tests
    // pass "3" here together with sOpcion "3" so their vouchers appear in the purchase list.
    void voucher(const Voucher& v, const QString& clase = QStringLiteral("4"))
    {
        // Declarant type 6 and the declarant's RUC lead every insert, matching the keys the
        // lookups filter on.
        base.execute(QStringLiteral("INSERT INTO COMP_VTA (Tip_doc_d, Doc_id_d, Periodo, ind_accion, tip_registro, "
                                    "tip_pago, num_serie_cdp, num_cdp, fec_emision, tip_persona, tip_docsel, "
                                    "num_docsel, num_correl, ind_estado, ind_detracc, num_const_det, ind_retencion, "
                                    "cNumero) VALUES (6, ?, ?, ?, '01', ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, '000000')"),
                     {RucAndina, v.periodo, clase, v.tipo, v.serie, v.numero, v.fecha, v.tipoPersona, v.tipoDoc,
                      v.documento, v.correlativo, v.estado, v.detracc, v.constancia, v.retencion});
    }
    // Amount rows are keyed by the voucher's period and correlativo, so they belong to the voucher
    // inserted with the same Voucher value.
    void importe(const Voucher& v, const Importe& i)
    {
        base.execute(QStringLiteral("INSERT INTO VAL_OPE_IMP VALUES (6, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, '000000')"),
                     {RucAndina, v.periodo, v.correlativo, i.destino, i.numero, i.moneda, i.base, i.isc, i.igv, i.otros});
    }
    // References carry the base and IGV in soles and a rate; Suma_Referencias adds up these three
    // columns over the voucher's rows.
    void referencia(const Voucher& v, const QString& serie, const QString& numero, const QString& baseSoles = QString(),
                    const QString& igvSoles = QString(), const QString& tasa = QStringLiteral("1.000"))
    {
        base.execute(QStringLiteral("INSERT INTO CDP_REFERENC VALUES (6, ?, ?, ?, '01', ?, ?, '2011-03-01', '0.00', "
                                    "'0.00', ?, ?, ?, '000000')"),
                     {RucAndina, v.periodo, v.correlativo, serie, numero, tasa, baseSoles, igvSoles});
    }
    // A party of type "02" with document type "6": four person names, then the company name.
    // Get_Razon_Social uses the company name, and the person names are used when it is empty.
    void parte(const QString& documento, const QString& razon, const QStringList& nombres = {})
    {
        // Four empty names keep n.at(0) to n.at(3) valid when no names are given.
        const QStringList n = nombres.isEmpty() ? QStringList{{}, {}, {}, {}} : nombres;
        base.execute(QStringLiteral("INSERT INTO PROVEEDOR VALUES (6, ?, '02', '6', ?, ?, ?, ?, ?, ?, '1', '000000')"),
                     {RucAndina, documento, n.at(0), n.at(1), n.at(2), n.at(3), razon});
    }
    // The same rate goes into both rate columns, so whichever one the report reads gives the same
    // conversion.
    void tasa(const QString& fecha, const QString& venta)
    {
        base.execute(QStringLiteral("INSERT INTO TIPOCAMBIO VALUES (6, ?, ?, ?, ?, '000000')"),
                     {RucAndina, fecha, venta, venta});
    }

    // The list is built from the report state the way the register window builds it, then run with
    // its bound parameters.
    db::Recordset lista(Mod_Reporte::OrdenRegistro orden = Mod_Reporte::OrdenRegistro::Carga)
    {
        const SentenciaSQL sql = Mod_Reporte::CargaGrillaRegistro(contexto, reporte().sPeriodoIni,
                                                                  reporte().sPeriodoFin, reporte().bAnulados, orden);
        // The SQL text and its parameters travel separately; no value is spliced into the text.
        return contexto.Conexion.query(sql.texto, sql.parametros);
    }

    // The register written whole, as lines.
    QStringList registro()
    {
        // Imprime_Registro moves the list's current row, so a fresh list is built for each run.
        db::Recordset filas = lista();
        EXPECT_TRUE(Mod_Reporte::Imprime_Registro(contexto, filas));
        // No message box means no failure was shown during the run.
        EXPECT_TRUE(responder.boxes().isEmpty());
        // The file is read back as Windows-1252 lines without their CR LF.
        return ansi::readLines(reporte().sArchivoReporte);
    }

    // The lines after the nine header lines and the period line with its empty line.
    QStringList cuerpo() { return registro().mid(11); }

    // Holds the register file of each run; the failure test also makes a path under a subfolder of
    // it that does not exist.
    QTemporaryDir carpeta;
};

// ---- Page header, empty months and the range ----

TEST_F(ModReporteTest, AnEmptySalesMonthWritesTheHeaderTheMonthAndZeroTotals)
{
    // An empty month gives nine header lines, the period line, the totals line and the order line:
    // 9 + 1 + 1 + 1 = 12, with no empty line after the period and no period total.
    const QStringList lineas = registro();
    ASSERT_EQ(lineas.size(), 12);
    EXPECT_EQ(lineas.at(0), QString());
    EXPECT_EQ(lineas.at(4), QString());
    EXPECT_EQ(lineas.at(5), QString());
    // The contributor line is padded to 120 characters.
    EXPECT_EQ(lineas.at(6), (s(" CONTRIBUYENTE:  ") + RucAndina + s("  COMERCIAL ANDINA S.A.")).leftJustified(120));
    EXPECT_TRUE(lineas.at(7).startsWith(s(" Fecha     Tip    Serie CDP/")));
    // In sales the two column-heading lines are 221 and 218 wide.
    EXPECT_EQ(lineas.at(7).size(), 221);
    EXPECT_EQ(lineas.at(8).size(), 218);
    EXPECT_EQ(lineas.at(9), s(" PERIODO:201104: Mes sin operaciones"));
    // Each zero cell is "0.00" right-aligned in 18.
    const QString cero = blancos(14) + s("0.00");
    // " TOTALES : " (11) plus 82 blanks fill the 93-character prefix; five 18-wide cells joined by
    // four blanks add 90 + 4 = 94, so 93 + 94 = 187.
    const QString totales = s(" TOTALES : ") + blancos(82) + QStringList(5, cero).join(QLatin1Char(' '));
    EXPECT_EQ(totales.size(), 187);
    EXPECT_EQ(lineas.at(10), totales);
    EXPECT_EQ(lineas.at(11), s(" Ordenado por : Fecha de emisión o pago"));
    EXPECT_FALSE(lineas.join(QString()).contains(s("TOTAL PERIODO")));

    // Sales title: code in columns 225 to 230; date and page on the period
    // line, the page ending in column 229; time on the next.
    EXPECT_EQ(lineas.at(1).size(), 231);
    // The title line is 231 wide, with the report code in its last six columns but one.
    EXPECT_EQ(lineas.at(1).mid(224, 6), s("CYV002"));
    EXPECT_EQ(lineas.at(1).mid(105, 22), s("COMPROBANTES DE VENTAS"));
    EXPECT_EQ(lineas.at(2).mid(1, 10), s("03/05/2011"));
    EXPECT_EQ(lineas.at(2).mid(224, 5), s("Pag:1"));
    EXPECT_TRUE(lineas.at(2).contains(s("PERIODO DESDE Abril de 2011 HASTA Abril de 2011")));
    // The time stands on the third line after one margin blank, with nothing else on the line.
    EXPECT_EQ(lineas.at(3).left(9), s(" 14:07:09"));
    EXPECT_EQ(lineas.at(3).trimmed(), s("14:07:09"));
}

TEST_F(ModReporteTest, AnnulledSalesSayAnnulledAndPurchasesHeadingsAreStoredBytes)
{
    // Annulled sales list the vouchers whose state is not "1".
    reporte().bAnulados = true;
    QStringList lineas = registro();
    EXPECT_EQ(lineas.at(9), s(" PERIODO:201104: Mes sin operaciones anuladas"));
    // The annulled title is one character shorter, 230, so the code ends the line.
    EXPECT_EQ(lineas.at(1).size(), 230);
    EXPECT_EQ(lineas.at(1).right(6), s("CYV002"));
    EXPECT_TRUE(lineas.at(1).contains(s("COMPROBANTES DE VENTAS (ANULADOS)")));

    // Purchases never say "anuladas"; the code and page stand past the headings.
    contexto.sOpcion = QStringLiteral("3");
    reporte().sRangoPeriodo = s("Noviembre de 2010 HASTA Noviembre de 2010");   // 47 characters with "PERIODO DESDE "
    lineas = registro();
    EXPECT_EQ(lineas.at(9), s(" PERIODO:201104: Mes sin operaciones"));
    // The purchase headings are much wider, so the title (354) and the date line (353) end with
    // the code and the page number.
    EXPECT_EQ(lineas.at(1).size(), 354);
    EXPECT_EQ(lineas.at(1).right(6), s("CYV001"));
    EXPECT_EQ(lineas.at(2).size(), 353);
    EXPECT_EQ(lineas.at(2).right(5), s("Pag:1"));

    // Reading the raw bytes shows the encoding: each non-ASCII heading character takes a single
    // byte and the line ends in CR before LF.
    QFile archivo(reporte().sArchivoReporte);
    ASSERT_TRUE(archivo.open(QIODevice::ReadOnly));
    const QList<QByteArray> bytes = archivo.readAll().split('\n');
    const QByteArray linea8 = bytes.at(7);
    // 1 margin byte + 356 heading bytes + CR = 358 bytes, the same count as characters, which
    // holds only for a one-byte encoding.
    EXPECT_EQ(linea8.size(), 1 + 356 + 1);   // margin, heading, CR
    EXPECT_TRUE(linea8.endsWith('\r'));
    EXPECT_EQ(linea8.mid(39, 3), QByteArray("N\xBA "));
    EXPECT_TRUE(linea8.contains(QByteArray("N\xDAMERO")));
    // Decoding the bytes after the margin gives back the same text that readLines returned.
    EXPECT_EQ(ansi::decode(linea8.chopped(1)).mid(1), lineas.at(7).mid(1));
    // The second purchase heading line is 310 characters between margin and CR.
    EXPECT_EQ(bytes.at(8).size(), 1 + 310 + 1);
}

TEST_F(ModReporteTest, ARangeOverTheYearEndWalksEveryMonthInOrder)
{
    // November 2010 to February 2011 crosses the year end, so the month loop must go from 201012
    // to 201101.
    reporte().sPeriodoIni = QStringLiteral("201011");
    reporte().sPeriodoFin = QStringLiteral("201102");
    QStringList periodos;
    // Each month writes one " PERIODO:YYYYMM" line, whose period stands at 9 to 14.
    for (const QString& linea : registro())
        if (linea.startsWith(s(" PERIODO:")))
            periodos << linea.mid(9, 6);
    EXPECT_EQ(periodos, (QStringList{s("201011"), s("201012"), s("201101"), s("201102")}));
}

// ---- Voucher lines ----

TEST_F(ModReporteTest, SalesNotesAreSignedInTheirCellsTotalAndSums)
{
    struct Caso {
        const char* tipo;
        QStringList cifras;
        const char* totalPeriodo;
    };
    // "01" keeps its signs; "07" shows every cell in parentheses; "87" keeps positive cells but
    // its total cell and the period total are negative, because the sums are built with
    // Aplica_Signo.
    const Caso casos[] = {
        {"01", {s("250.00"), s("0.00"), s("45.00"), s("0.00"), s("295.00")}, "250.00"},
        {"07", {s("(250.00)"), s("0.00"), s("(45.00)"), s("0.00"), s("(295.00)")}, "(250.00)"},
        {"87", {s("250.00"), s("0.00"), s("45.00"), s("0.00"), s("(295.00)")}, "(250.00)"},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.tipo);
        // Both tables are emptied each round, so the body holds only this case's voucher.
        base.execute(QStringLiteral("DELETE FROM COMP_VTA"));
        base.execute(QStringLiteral("DELETE FROM VAL_OPE_IMP"));
        Voucher v;
        v.tipo = s(caso.tipo);
        voucher(v);
        importe(v, {.base = s("250.00"), .igv = s("45.00")});
        parte(v.documento, s("DISTRIBUIDORA NORTE S.A."));
        const QStringList lineas = cuerpo();
        // The party is removed after the run, so the next round's parte starts from an empty
        // PROVEEDOR table.
        base.execute(QStringLiteral("DELETE FROM PROVEEDOR"));
        ASSERT_GE(lineas.size(), 3);
        const QString linea = lineas.at(0);
        EXPECT_EQ(linea.size(), 188);
        // The prefix is 12 + 2 + 1 + 20 + 1 + 20 = 56 up to the number, then " 6 " (59), the
        // 11-digit document (70), two blanks (72), the name cut to 20 (92) and one blank: 93.
        EXPECT_EQ(linea.left(93), s(" 10/04/2011 ") + s(caso.tipo) + s(" ") + s("F001").leftJustified(20) + s(" ")
                                      + s("0000123").leftJustified(20) + s(" 6 20444444441  DISTRIBUIDORA NORTE ")
                                      + s(" "));
        EXPECT_EQ(linea.mid(93), celdas(caso.cifras));
        // The period total puts the month's base in the first cell at 93 and the signed total of
        // the voucher lines in the last 18 characters.
        EXPECT_EQ(lineas.at(1).left(17), s(" TOTAL PERIODO : "));
        EXPECT_EQ(lineas.at(1).mid(93, 18), izq(s(caso.totalPeriodo), 18));
        EXPECT_EQ(lineas.at(1).right(18), izq(caso.cifras.at(4), 18));
    }
}

TEST_F(ModReporteTest, ThePrefixNamesThePartyAndBlanksThePlaceholderSeries)
{
    struct Caso {
        QString documento, razon;
        QStringList nombres;
        QString serie, columnas;
    };
    // Company name cut to 20; no company name, so the person names joined by blanks (19
    // characters, padded to 20); and a party never stored, whose name stays blank.
    const Caso casos[] = {
        {s("20111111111"), s("INVERSIONES Y SERVICIOS GENERALES"), {}, s("F002"), s("INVERSIONES Y SERVIC")},
        {s("20222222222"), QString(), {s("QUISPE"), s("MAMANI"), s("ROSA"), s("")}, s("F002"), s("QUISPE MAMANI ROSA  ")},
        {s("20333333333"), s("NO ES ESTE"), {}, s("XXXXXXXXXXXXXXXXXXXX"), blancos(20)},
    };
    int correlativo = 0;
    for (const Caso& caso : casos) {
        Voucher v;
        v.correlativo = ++correlativo;
        v.documento = caso.documento;
        v.serie = caso.serie;
        v.numero = QString::number(correlativo);
        voucher(v);
        importe(v, {.base = s("10.00"), .igv = s("1.80")});
        // Only the first two parties are inserted, so the third lookup finds nothing and
        // Get_Razon_Social gives "".
        if (correlativo < 3)
            parte(caso.documento, caso.razon, caso.nombres);
    }
    const QStringList lineas = cuerpo();
    ASSERT_GE(lineas.size(), 3);
    EXPECT_EQ(lineas.at(0).mid(72, 20), casos[0].columnas);
    EXPECT_EQ(lineas.at(1).mid(72, 20), casos[1].columnas);
    // The third party is not stored: no name; its series is the placeholder.
    EXPECT_EQ(lineas.at(2).mid(72, 20), blancos(20));
    // The series of twenty X's prints as blanks at columns 15 to 34.
    EXPECT_EQ(lineas.at(2).mid(15, 20), blancos(20));
}

TEST_F(ModReporteTest, PurchasesEndWithDetractionAndRetention)
{
    contexto.sOpcion = QStringLiteral("3");
    Voucher v;
    // Detraction "1" with constancy 98765 and retention "0" print at the end of the purchase line
    // as "SI", the constancy and "NO".
    v.detracc = s("1");
    v.constancia = s("98765");
    v.retencion = s("0");
    voucher(v, QStringLiteral("3"));
    importe(v, {.base = s("100.00"), .igv = s("18.00")});
    Voucher w;
    w.correlativo = 2;
    w.numero = s("0000124");
    w.retencion = s("0");
    voucher(w, QStringLiteral("3"));
    // The second voucher's amounts go to destination 2, so its base lands in the second base cell.
    importe(w, {.destino = s("2"), .base = s("50.00"), .igv = s("9.00")});

    const QStringList lineas = cuerpo();
    ASSERT_GE(lineas.size(), 2);
    // Purchases carry ten amount cells: 93 + 10 × 19 = 283, then the detraction and retention tail
    // up to 343.
    EXPECT_EQ(lineas.at(0).size(), 343);
    EXPECT_TRUE(lineas.at(0).endsWith(s("SI-   98765 NO")));
    // Cell 0 holds the base of destination 1, cell 5 its IGV and cell 9 the voucher total 100 + 18
    // = 118.
    EXPECT_EQ(lineas.at(0).mid(93, 19), izq(s("100.00"), 18) + s(" "));
    EXPECT_EQ(lineas.at(0).mid(93 + 19 * 5, 19), izq(s("18.00"), 18) + s(" "));
    EXPECT_EQ(lineas.at(0).mid(93 + 19 * 9, 19), izq(s("118.00"), 18) + s(" "));
    EXPECT_EQ(lineas.at(1).size(), 343);
    EXPECT_TRUE(lineas.at(1).endsWith(s("-") + blancos(11) + s("NO")));
    // Only AG/DM: the other destination cells stay blank, ISC shows 0.00.
    const QString cuerpoCeldas = lineas.at(1).mid(93, 190);
    EXPECT_EQ(cuerpoCeldas.mid(0, 19), blancos(19));
    EXPECT_EQ(cuerpoCeldas.mid(19, 19), izq(s("50.00"), 18) + s(" "));
    EXPECT_EQ(cuerpoCeldas.mid(38, 38), blancos(38));
    EXPECT_EQ(cuerpoCeldas.mid(76, 19), izq(s("0.00"), 18) + s(" "));
    EXPECT_EQ(cuerpoCeldas.mid(95, 19), blancos(19));
    EXPECT_EQ(cuerpoCeldas.mid(114, 19), izq(s("9.00"), 18) + s(" "));
    // Month total: bases by destination, and base + ISC + IGV + other of all lines.
    EXPECT_EQ(lineas.at(2).mid(93, 37), izq(s("100.00"), 18) + s(" ") + izq(s("50.00"), 18));
    // The month total adds base, ISC, IGV and other over both vouchers: 100 + 18 + 50 + 9 = 177.
    EXPECT_TRUE(lineas.at(2).endsWith(izq(s("177.00"), 18)));
}

TEST_F(ModReporteTest, APurchaseCreditNoteTakesItsAgOgIgvFromItsReferences)
{
    contexto.sOpcion = QStringLiteral("3");
    Voucher v;
    v.tipo = s("07");
    voucher(v, QStringLiteral("3"));
    // The voucher's own amounts are 200 base and 36 IGV; the references add up to 150 base and 30
    // IGV.
    importe(v, {.base = s("200.00"), .igv = s("36.00")});
    referencia(v, s("F001"), s("11"), s("100.00"), s("20.00"));
    referencia(v, s("F001"), s("12"), s("50.00"), s("10.00"));
    const QStringList lineas = cuerpo();
    ASSERT_GE(lineas.size(), 3);
    const QString linea = lineas.at(0);
    // The base cell still shows the voucher's own 200, negated; only the IGV cell takes the
    // references' 20 + 10 = 30.
    EXPECT_EQ(linea.mid(93, 19), izq(s("(200.00)"), 18) + s(" "));
    EXPECT_EQ(linea.mid(93 + 19 * 5, 19), izq(s("(30.00)"), 18) + s(" "));
    // The total comes from the voucher's own amounts: −(200 + 36) = −236.
    EXPECT_EQ(linea.mid(93 + 19 * 9, 19), izq(s("(236.00)"), 18) + s(" "));
    EXPECT_EQ(linea.size(), 343);
    // The second reference stands under the first, past the amount cells.
    EXPECT_EQ(lineas.at(1).left(283), blancos(283));
    // A reference is " 01 " plus the series and number, each right-aligned in 20 and separated by
    // a blank: 4 + 20 + 1 + 20 = 45 characters.
    EXPECT_EQ(lineas.at(1).mid(283), s(" 01") + s(" ") + izq(s("F001"), 20) + s(" ") + izq(s("12"), 20));
    // AG/OG IGV sum from the references; the total from the voucher's own amounts.
    EXPECT_EQ(lineas.at(2).mid(93 + 19 * 5, 18), izq(s("(30.00)"), 18));
    EXPECT_TRUE(lineas.at(2).endsWith(izq(s("(236.00)"), 18)));
}

TEST_F(ModReporteTest, DollarsAreTurnedIntoSolesByTheIssueDateRate)
{
    Voucher v;
    v.numero = s("1");
    voucher(v);
    // Both amount rows are in currency "2"; at the rate of 3.000 for the issue date they give (100
    // + 50) × 3 = 450 in the one sales base cell.
    importe(v, {.destino = s("1"), .moneda = s("2"), .base = s("100.00"), .igv = s("0.00")});
    importe(v, {.destino = s("2"), .moneda = s("2"), .base = s("50.00"), .igv = s("0.00")});
    Voucher sinTasa;
    sinTasa.correlativo = 2;
    sinTasa.numero = s("2");
    // 11 April has no rate row, so this voucher's 70 prints as stored.
    sinTasa.fecha = s("2011-04-11");
    voucher(sinTasa);
    importe(sinTasa, {.moneda = s("2"), .base = s("70.00"), .igv = s("0.00")});
    tasa(s("2011-04-10"), s("3.000"));
    const QStringList lineas = cuerpo();
    ASSERT_GE(lineas.size(), 3);
    EXPECT_EQ(lineas.at(0).mid(93, 19), izq(s("450.00"), 18) + s(" "));
    EXPECT_EQ(lineas.at(1).mid(93, 19), izq(s("70.00"), 18) + s(" "));
    // The period base is 450 + 70 = 520.
    EXPECT_EQ(lineas.at(2).mid(93, 18), izq(s("520.00"), 18));
}

TEST_F(ModReporteTest, FurtherReferencesGetLinesOfTheirOwnAndCount)
{
    Voucher v;
    v.tipo = s("07");
    v.periodo = s("201104");
    voucher(v);
    importe(v, {.base = s("10.00"), .igv = s("1.80")});
    referencia(v, s("F001"), s("0000045"));
    referencia(v, s("XXXXXXXXXXXXXXXXXXXX"), s("0000046"));

    // The writer fills an in-memory buffer, so the voucher's lines can be read without a file.
    QBuffer salida;
    ASSERT_TRUE(salida.open(QIODevice::WriteOnly));
    {
        Mod_Reporte::ArchivoTexto archivo(salida);
        // Imprime_Comprobante_Registro reads the voucher's amounts and references of sPeriodoMes
        // and appends its cells to sLineaActual, so both are set first.
        reporte().sPeriodoMes = v.periodo;
        reporte().iContadorLineas = 5;
        reporte().sLineaActual = blancos(93);
        db::Recordset filas = lista();
        // The list's current row supplies ind_detracc, num_const_det and ind_retencion, so it must
        // not be at the end.
        ASSERT_FALSE(filas.isEmpty());
        Mod_Reporte::Imprime_Comprobante_Registro(contexto, archivo, filas, 1, s("07"), s("10/04/2011"));
        archivo.Vacia();
    }
    EXPECT_EQ(reporte().iContadorLineas, 8);
    const QStringList lineas = ansi::decode(salida.data()).split(s("\r\n"), Qt::SkipEmptyParts);
    ASSERT_EQ(lineas.size(), 2);
    const QString primera = s(" 01 ") + izq(s("F001"), 20) + s(" ") + izq(s("0000045"), 20);
    EXPECT_EQ(primera.size(), 45);
    // The first reference follows the 188-character sales line directly: 188 + 45 = 233.
    EXPECT_EQ(lineas.at(0).size(), 233);
    EXPECT_TRUE(lineas.at(0).endsWith(primera));
    // The second reference gets a line of its own, 188 blanks first, and its placeholder series
    // prints blank.
    EXPECT_EQ(lineas.at(1), blancos(188) + s(" 01 ") + blancos(20) + s(" ") + izq(s("0000046"), 20));
    // Get_Referencia counts from 1 within sPeriodoMes; the third of two references gives "".
    EXPECT_EQ(Mod_Reporte::Get_Referencia(contexto, 1, 1), primera);
    EXPECT_EQ(Mod_Reporte::Get_Referencia(contexto, 1, 3), QString());
    EXPECT_EQ(Mod_Reporte::Cuenta_Referencias(contexto, 1, v.periodo), 2);
}

TEST_F(ModReporteTest, ASalesPageBreaksAfterFiftyTwoVouchersWithASubTotal)
{
    // One transaction keeps the sixty pairs of inserts quick.
    base.execute(QStringLiteral("BEGIN"));
    for (int i = 1; i <= 60; ++i) {
        Voucher v;
        v.correlativo = i;
        v.numero = QString::number(i);
        voucher(v);
        importe(v, {.base = s("10.00"), .igv = s("0.00")});
    }
    base.execute(QStringLiteral("COMMIT"));
    const QStringList lineas = cuerpo();
    // Sales list numbers by their value: 1, 2, ... 60.
    EXPECT_EQ(lineas.at(0).mid(36, 2), s("1 "));
    EXPECT_EQ(lineas.at(51).mid(36, 2), s("52"));
    EXPECT_EQ(lineas.at(52).left(17), s(" SUB TOTAL     : "));
    // The sub-total of the first page's 52 vouchers of 10.00 each is 520.00.
    EXPECT_EQ(lineas.at(52).mid(93, 18), izq(s("520.00"), 18));
    // The next page's header, then an empty line.
    EXPECT_EQ(lineas.at(53), QString());
    // The next page's header starts with its empty line at 53, the title at 54 and the date and
    // page line at 55.
    EXPECT_EQ(lineas.at(54).mid(224, 6), s("CYV002"));
    EXPECT_EQ(lineas.at(55).mid(224, 5), s("Pag:2"));
    EXPECT_TRUE(lineas.at(61).startsWith(s(" del CDP")));
    EXPECT_EQ(lineas.at(62), QString());
    // Vouchers 53 to 60, eight lines, fill 63 to 70 on the second page.
    for (int i = 63; i < 71; ++i)
        EXPECT_EQ(lineas.at(i).size(), 188) << i;
    EXPECT_EQ(lineas.at(70).mid(36, 2), s("60"));
    EXPECT_EQ(lineas.at(71).left(17), s(" TOTAL PERIODO : "));
    // The period total covers both pages: 60 × 10.00 = 600.00.
    EXPECT_EQ(lineas.at(71).mid(93, 18), izq(s("600.00"), 18));
}

// ---- Failures ----

TEST_F(ModReporteTest, AFileThatCannotBeWrittenIsShownAndLeavesTheOlderFile)
{
    // A missing folder.
    reporte().sArchivoReporte = QDir(carpeta.path()).filePath(QStringLiteral("falta/RV.PRN"));
    // The file cannot be created, so the run fails before any line is written.
    db::Recordset filas = lista();
    EXPECT_FALSE(Mod_Reporte::Imprime_Registro(contexto, filas));
    const ui::MessageBoxRequest caja = ultimaCaja(responder);
    EXPECT_EQ(caja.title, s("Impresión"));
    EXPECT_EQ(caja.icon, ui::Icon::Critical);
    EXPECT_TRUE(caja.text.startsWith(s("Error Técnico : (")));
    EXPECT_FALSE(QFile::exists(reporte().sArchivoReporte));

    // A failing query halfway: the older file stays as it was, no temporary file is left.
    reporte().sArchivoReporte = QDir(carpeta.path()).filePath(QStringLiteral("RV.PRN"));
    // An older file stands at the path before the second run.
    ASSERT_TRUE(ansi::writeLines(reporte().sArchivoReporte, {s("anterior")}));
    Voucher v;
    voucher(v);
    filas = lista();
    // With the amount table gone, the first voucher's amount lookup throws partway through writing
    // the temporary file.
    base.execute(QStringLiteral("DROP TABLE VAL_OPE_IMP"));
    EXPECT_FALSE(Mod_Reporte::Imprime_Registro(contexto, filas));
    // One box from each failing run.
    EXPECT_EQ(responder.boxes().size(), 2);
    EXPECT_EQ(ansi::readLines(reporte().sArchivoReporte), QStringList{s("anterior")});
    // Only the older file remains; the temporary file of the failed run is gone.
    EXPECT_EQ(QDir(carpeta.path()).entryList(QDir::Files), QStringList{s("RV.PRN")});
}

// ---- The list ----

TEST_F(ModReporteTest, TheListSortsSalesByTheNumbersAndFiltersTheState)
{
    // Sorted by the leading number as Val reads it, "1A" counts as 1 and comes before 2 and 10.
    const char* numeros[] = {"10", "2", "1A"};
    int correlativo = 0;
    for (const char* numero : numeros) {
        Voucher v;
        v.correlativo = ++correlativo;
        v.numero = s(numero);
        voucher(v);
    }
    Voucher anulado;
    anulado.correlativo = 9;
    anulado.numero = s("3");
    // State "0" keeps this voucher out of the registered list; only the annulled list shows it.
    anulado.estado = s("0");
    voucher(anulado);
    Voucher otro;   // another declarant, whose RUC carries an apostrophe harmlessly
    // The RUC travels as a bound value, so the quote and the OR clause are part of the compared
    // text, match no declarant and the list is empty.
    contexto.sRuc = s("2010006660' OR '1'='1");

    EXPECT_TRUE(lista().isEmpty());
    contexto.sRuc = RucAndina;
    db::Recordset filas = lista();
    QStringList orden;
    for (filas.moveFirst(); !filas.eof(); filas.moveNext())
        orden << filas.text(s("Num_CDP"));
    EXPECT_EQ(orden, (QStringList{s("1A"), s("2"), s("10")}));
    // Twenty-three columns, in the order CargaGrillaRegistro lists them.
    EXPECT_EQ(filas.columnNames().size(), 23);
    filas.moveFirst();
    EXPECT_EQ(filas.text(s("Fecha")), s("10/04/2011"));

    // With bAnulados on, only the voucher of state "0" is listed.
    reporte().bAnulados = true;
    filas = lista();
    ASSERT_EQ(filas.recordCount(), 1);
    EXPECT_EQ(filas.text(s("Num_CDP")), s("3"));
    // Purchases always list the registered vouchers only.
    contexto.sOpcion = QStringLiteral("3");
    EXPECT_TRUE(lista().isEmpty());
}

// ---- Lookups ----

TEST_F(ModReporteTest, LookupsCompareTrimmedKeysAndSumReferences)
{
    // December rolls over to January of the next year; the other months only add one.
    const std::pair<qint32, qint32> periodos[] = {{201412, 201501}, {201402, 201403}, {200909, 200910}};
    for (const auto& [periodo, siguiente] : periodos)
        EXPECT_EQ(Mod_Reporte::Siguiente_Periodo(periodo), siguiente) << periodo;

    parte(s("20512345675"), s("MINERA SUR"));
    parte(s("20512345676"), QString(), {s("PEREZ"), QString(), s("JUAN"), QString()});
    // After trimming, the person type is compared by "02" and the document type by "6", so the
    // trailing "abc" and "x" are ignored.
    EXPECT_EQ(Mod_Reporte::Get_Razon_Social(contexto, s("  02abc"), s(" 6x"), s(" 20512345675 ")), s("MINERA SUR"));
    EXPECT_EQ(Mod_Reporte::Get_Razon_Social(contexto, s("02"), s("6"), s("99999999999")), QString());
    // Four person names joined by blanks keep the empty second and fourth parts: "PEREZ" + " " +
    // "" + " " + "JUAN" + " " + "".
    EXPECT_EQ(Mod_Reporte::Get_Nombre_Persona(contexto, s("02"), s("6"), s("20512345676")), s("PEREZ  JUAN "));

    Voucher v;
    v.tipo = s("07");
    voucher(v);
    referencia(v, s("F001"), s("1"), s("100.00"), s("18.00"), s("3.105"));
    referencia(v, s("F001"), s("2"), s("50.00"), s("9.00"), s("3.120"));
    // The rates add up too: 3.105 + 3.120 = 6.225; base 100 + 50 = 150 and IGV 18 + 9 = 27.
    Mod_Reporte::SumaReferencias suma = Mod_Reporte::Suma_Referencias(contexto, v.periodo, 1);
    EXPECT_EQ(suma.base, Currency::fromInt(150));
    EXPECT_EQ(suma.igv, Currency::fromInt(27));
    EXPECT_EQ(suma.tipoCambio, *Currency::parse(s("6.225")));
    // Correlativo 2 has no references, so the null sums keep the defaults 0, 0 and 1.
    suma = Mod_Reporte::Suma_Referencias(contexto, v.periodo, 2);
    EXPECT_EQ(suma.base, Currency());
    EXPECT_EQ(suma.igv, Currency());
    EXPECT_EQ(suma.tipoCambio, Currency::fromInt(1));
    EXPECT_EQ(Mod_Reporte::Get_Tipo_Pago(contexto, v.periodo, 1), s("07"));
    // No voucher 5 exists, so the stored type is "".
    EXPECT_EQ(Mod_Reporte::Get_Tipo_Pago(contexto, v.periodo, 5), QString());

    // An empty amount text gives 19 blanks, the width of a cell.
    EXPECT_EQ(Mod_Reporte::Formatea_Importe(QString()), blancos(19));
    // The cells read as the runtime's patterns format them.
    for (const char* importe : {"0", "0.004", "0.005", "-0.004", "-0.005", "12.345", "999.995", "1234567.8",
                                "-1234.5", "98765432109.99", "-98765432109.991"}) {
        // Each value is compared with the formatting pattern's own output: a negative one in
        // parentheses of its absolute value, for example −1234.5 as "(1,234.50)".
        const Currency valor = *Currency::parse(s(importe));
        const QString esperado = valor < Currency() ? vb::Format(-valor, s("(#,###,###,##0.00)"))
                                                    : vb::Format(valor, s("#,###,###,##0.00"));
        EXPECT_EQ(Mod_Reporte::Formatea_Importe(valor), esperado.rightJustified(18) + s(" ")) << importe;
    }
    EXPECT_EQ(Mod_Reporte::Formatea_Importe(s("-1234.5")), izq(s("(1,234.50)"), 18) + s(" "));
    // "97" is one of the negated types; "01" is not.
    EXPECT_EQ(Mod_Reporte::Aplica_Signo(Currency::fromInt(5), s("97")), Currency::fromInt(-5));
    EXPECT_EQ(Mod_Reporte::Aplica_Signo(Currency::fromInt(5), s("01")), Currency::fromInt(5));
}

// ---- The individual-search line ----

class LineaIndividualTest : public ModReporteTest {
protected:
    LineaIndividualTest()
    {
        reporte().sSalida = ImpLinea::SalidaArchivo;
        reporte().iContHoja = 1;
        reporte().iContLinea = 0;
        reporte().lPosVertical = 0;
        reporte().iAnchoReporte = 186;
        reporte().Cabecera_Reporte = QStringLiteral("2");
    }

    // The lines written for the voucher, as print-file lines.
    QStringList escribe(const Voucher& v)
    {
        // A spool registration for QMR009 gives the print file's path; Abre_Archivo takes the
        // registration over.
        auto registro = ModFuncionesGenerales::Get_ArchivoSpool(contexto, QStringLiteral("QMR009"), 6, RucAndina);
        const QString ruta = registro.rutaArchivo();
        EXPECT_TRUE(ImpLinea::Abre_Archivo(reporte(), std::move(registro)));
        // The 93 prefix columns are left blank so only the amount part varies.
        reporte().sLineaActual = blancos(93);
        Mod_Reporte::Imprime_Linea_Individual(contexto, v.correlativo, v.tipo,
                                              QDate::fromString(v.fecha, Qt::ISODate).toString(s("dd/MM/yyyy")),
                                              v.periodo);
        // Closing the print file writes it out before it is read back.
        EXPECT_TRUE(ImpLinea::Cierra_Archivo(reporte()));
        return ansi::readLines(ruta);
    }

    // Five 18-wide cells with a blank after the first three only: 3 × 19 + 2 × 18 = 93 characters.
    static QString importes(const QStringList& cifras)
    {
        return izq(cifras.at(0), 18) + s(" ") + izq(cifras.at(1), 18) + s(" ") + izq(cifras.at(2), 18) + s(" ")
               + izq(cifras.at(3), 18) + izq(cifras.at(4), 18);
    }
};

TEST_F(LineaIndividualTest, ADollarInvoiceIsConvertedAndSummed)
{
    Voucher v;
    voucher(v);
    // Currency "2" at rate 3.500: base 40 × 3.5 = 140, IGV 7.20 × 3.5 = 25.20, total 165.20.
    importe(v, {.moneda = s("2"), .base = s("40.00"), .igv = s("7.20")});
    tasa(s("2011-04-10"), s("3.500"));
    const QStringList lineas = escribe(v);
    ASSERT_EQ(lineas.size(), 1);
    // 93 prefix blanks, the six-character label "OG", four blanks and 93 amount characters: 196 in
    // all.
    const QString texto = blancos(93) + s("OG    ") + blancos(4)
                          + importes({s("140.00"), s("0.00"), s("25.20"), s("0.00"), s("165.20")});
    EXPECT_EQ(texto.size(), 196);
    EXPECT_EQ(lineas.at(0), s("pPos|10|175|") + texto + s("|true|6.5|0|"));
    // One run adds to both the month sums and the report sums.
    EXPECT_EQ(reporte().Totales.cBaseMes, Currency::fromInt(140));
    EXPECT_EQ(reporte().Totales.cIgvRep, *Currency::parse(s("25.20")));
}

TEST_F(LineaIndividualTest, APurchaseOfSeveralDestinationsWritesALineEachThenItsReferences)
{
    contexto.sOpcion = QStringLiteral("3");
    Voucher v;
    voucher(v, QStringLiteral("3"));
    // Four amount rows of one voucher give four lines, each with its own destination label in the
    // order below.
    for (int i = 1; i <= 4; ++i)
        importe(v, {.destino = s("5"), .numero = QString::number(i), .base = s("10.00"), .igv = s("1.80")});
    referencia(v, s("XXXXXXXXXXXXXXXXXXXX"), s("77"));
    const QStringList lineas = escribe(v);
    ASSERT_EQ(lineas.size(), 5);
    const QString etiquetas[] = {s("AG/OG "), s("AG/DM "), s("AG/ONG"), s("ANG   ")};
    for (int i = 0; i < 4; ++i) {
        const QString texto = lineas.at(i).section(QLatin1Char('|'), 3, 3);
        EXPECT_EQ(texto.left(93), blancos(93));
        EXPECT_EQ(texto.mid(93, 10), etiquetas[i] + blancos(4)) << i;
    }
    // The individual reference reads "Doc. Ref:" with the placeholder series blank and the number
    // left-aligned in 20.
    EXPECT_EQ(lineas.at(4).section(QLatin1Char('|'), 3, 3),
              s("  Doc. Ref: 01 ") + blancos(20) + s(" ") + s("77").leftJustified(20));

    // Two destinations of four: both lines, and the references still follow.
    base.execute(QStringLiteral("DELETE FROM VAL_OPE_IMP WHERE num_destino IN ('3', '4')"));
    EXPECT_EQ(escribe(v).size(), 3);
}

TEST_F(LineaIndividualTest, CreditNotesTakeTheReferencesAmountsAndShowParentheses)
{
    Voucher v;
    v.tipo = s("07");
    voucher(v);
    // The voucher's own amounts: base 10, ISC 5, IGV 1.80, other 0.
    importe(v, {.base = s("10.00"), .isc = s("5.00"), .igv = s("1.80"), .otros = s("0.00")});
    referencia(v, s("F001"), s("9"), s("50.00"), s("9.00"), s("3.250"));
    QStringList lineas = escribe(v);
    ASSERT_EQ(lineas.size(), 2);
    // Type "07" takes base 50 and IGV 9 from its reference but ISC from itself: −(50 + 5 + 9) =
    // −64. The cells start at 103, after the 93 columns and the 10-character label.
    EXPECT_EQ(lineas.at(0).section(QLatin1Char('|'), 3, 3).mid(103),
              importes({s("(50.00)"), s("(5.00)"), s("(9.00)"), s("0.00"), s("(64.00)")}));
    EXPECT_EQ(reporte().Totales.cBaseMes, Currency::fromInt(-50));
    EXPECT_EQ(reporte().Totales.cIscMes, Currency::fromInt(-5));
    EXPECT_EQ(reporte().Totales.cIgvMes, Currency::fromInt(-9));
    EXPECT_EQ(reporte().Totales.cOtrosMes, Currency());

    // "97" takes its own amounts.
    base.execute(QStringLiteral("UPDATE COMP_VTA SET tip_pago = '97'"));
    v.tipo = s("97");
    // Clearing the sums makes the report base after this run the "97" voucher's alone.
    reporte().Totales = TotalesRegistro();
    lineas = escribe(v);
    EXPECT_EQ(lineas.at(0).section(QLatin1Char('|'), 3, 3).mid(103),
              importes({s("(10.00)"), s("(5.00)"), s("(1.80)"), s("0.00"), s("(16.80)")}));
    EXPECT_EQ(reporte().Totales.cBaseRep, Currency::fromInt(-10));
}

TEST_F(LineaIndividualTest, TheTagLinesGoFirstAndOnlyOnTheFirstSheet)
{
    auto registro = ModFuncionesGenerales::Get_ArchivoSpool(contexto, QStringLiteral("QMR009"), 6, RucAndina);
    const QString ruta = registro.rutaArchivo();
    ASSERT_TRUE(ImpLinea::Abre_Archivo(reporte(), std::move(registro)));
    Mod_Reporte::Imprime_Etiquetas(contexto);
    // The three tag lines advance the line count to 3.
    EXPECT_EQ(reporte().iContLinea, 3);
    reporte().iContHoja = 2;
    // On sheet 2 no tag lines are written, so the file holds only the first call's three.
    Mod_Reporte::Imprime_Etiquetas(contexto);
    ASSERT_TRUE(ImpLinea::Cierra_Archivo(reporte()));
    EXPECT_EQ(ansi::readLines(ruta),
              (QStringList{s("<!font!>Courier New<!/font!>"), s("<!Orientacion!>H<!/Orientacion!>"),
                           s("<!Color!>&H80000005&<!/Color!>")}));
}

// ---- The individual-search report ----

class ReporteIndividualTest : public ModReporteTest {
protected:
    ReporteIndividualTest()
    {
        reporte().sCodigoReporte = s("QMR001");
        reporte().sConsulta = s("Ventas de mayor monto");
        // Search 0 with the amount "2,500.00" gives the criterion line "Ventas mayores a
        // 2,500.00".
        reporte().sCriterio = Mod_Reporte::Criterio_Individual(0, s("2,500.00"), {}, {}, {}, {});
    }

    static Mod_Reporte::FilaIndividual fila(const Voucher& v)
    {
        // The date of the grid row is in "dd/MM/yyyy", as the search window shows it.
        return {v.periodo,     v.tipo,    QDate::fromString(v.fecha, Qt::ISODate).toString(s("dd/MM/yyyy")),
                v.serie,       v.numero,  v.tipoPersona,
                v.tipoDoc,     v.correlativo, v.documento};
    }

    // The report written, as print-file lines; the sheets written in `hojas`.
    QStringList escribe(const QVector<Mod_Reporte::FilaIndividual>& filas, int* hojas = nullptr)
    {
        auto registro = ModFuncionesGenerales::Get_ArchivoSpool(contexto, reporte().sCodigoReporte, 6, RucAndina);
        const QString ruta = registro.rutaArchivo();
        // Imprime_Individual takes the registration over and answers the sheets written; 0 would
        // mean a failure was shown.
        const int escritas = Mod_Reporte::Imprime_Individual(contexto, filas, std::move(registro));
        EXPECT_GT(escritas, 0);
        if (hojas)
            *hojas = escritas;
        return ansi::readLines(ruta);
    }

    // The printed text of a print-file line is its fourth field.
    static QString texto(const QString& linea) { return linea.section(QLatin1Char('|'), 3, 3); }
    // One blank and 195 underscores: 196 characters, the width of the body lines.
    static QString regla() { return s(" ") + QString(195, QLatin1Char('_')); }
};

TEST_F(ReporteIndividualTest, AnEmptySearchPrintsTheHeaderEveryPeriodInOrderAndZeroTotals)
{
    reporte().sPeriodoIni = s("201312");
    reporte().sPeriodoFin = s("201402");
    reporte().sRangoPeriodo = s("Diciembre de 2013 HASTA Febrero de 2014");
    const QStringList lineas = escribe({});
    // Three tags, fifteen header lines, three period lines, four lines of totals and order, and
    // the sheet count: 26.
    ASSERT_EQ(lineas.size(), 18 + 3 + 4 + 1);
    EXPECT_EQ(lineas.mid(0, 3), (QStringList{s("<!font!>Courier New<!/font!>"), s("<!Orientacion!>H<!/Orientacion!>"),
                                             s("<!Color!>&H80000005&<!/Color!>")}));
    const QString titulo = texto(lineas[6]);
    // The title starts after one margin blank and 82 + 5 characters.
    EXPECT_EQ(titulo.indexOf(s("COMPROBANTES DE VENTAS")), 1 + 82 + 5);
    EXPECT_EQ(titulo.mid(189, 6), s("QMR001"));
    const QString rango = texto(lineas[7]);
    EXPECT_EQ(rango.mid(1, 10), s("03/05/2011"));
    EXPECT_TRUE(rango.contains(s("PERIODO DESDE Diciembre de 2013 HASTA Febrero de 2014")));
    EXPECT_EQ(rango.mid(189, 6), s(" Pag:1"));
    EXPECT_EQ(rango.size(), 195);
    EXPECT_EQ(texto(lineas[8]).trimmed(), s("Ventas de mayor monto"));
    EXPECT_EQ(texto(lineas[9]).trimmed(), s("Ventas mayores a 2,500.00"));
    EXPECT_EQ(texto(lineas[10]).mid(1, 8), s("14:07:09"));
    EXPECT_EQ(texto(lineas[13]).left(30), s(" CONTRIBUYENTE:  ") + RucAndina + s("  "));
    EXPECT_EQ(texto(lineas[14]), regla());
    EXPECT_TRUE(texto(lineas[15]).contains(s("Tipo.          Base")));
    EXPECT_TRUE(texto(lineas[16]).contains(s("Oper.")));
    EXPECT_EQ(texto(lineas[17]), regla());
    EXPECT_EQ(texto(lineas[18]), s(" PERIODO:201312: Mes sin operaciones"));
    EXPECT_EQ(texto(lineas[19]), s(" PERIODO:201401: Mes sin operaciones"));
    EXPECT_EQ(texto(lineas[20]), s(" PERIODO:201402: Mes sin operaciones"));
    const QString ceros = izq(s("0.00"), 18) + s(" ") + izq(s("0.00"), 18) + s(" ") + izq(s("0.00"), 18) + s(" ")
                          + izq(s("0.00"), 18) + izq(s("0.00"), 18);
    // " TOTALES : " (11) plus 92 blanks give 103 = 93 columns and the 10-character label, followed
    // by the 93 characters of cells.
    EXPECT_EQ(texto(lineas[22]), s(" TOTALES : ") + blancos(92) + ceros);
    EXPECT_EQ(texto(lineas[24]), s(" Ordenado por : Fecha de emisión o pago"));
    EXPECT_EQ(lineas.last(), s("<!nHojas!>1<!/nHojas!>"));
    // A report written whole keeps its spool row.
    EXPECT_EQ(base.scalar(s("SELECT count(*) FROM SPOOL WHERE CodRep = 'QMR001'")).toInt(), 1);
}

TEST_F(ReporteIndividualTest, VoucherLinesKeepTheirColumnsAndNegativeTotalsShowParentheses)
{
    contexto.sOpcion = s("3");
    reporte().sCodigoReporte = s("QMR004");
    Voucher factura;
    factura.serie = s("XXXXXXXXXXXXXXXXXXXX");
    factura.tipoDoc = s("4");
    factura.documento = s("ABCDEFGHIJKLMNO");
    voucher(factura, s("3"));
    importe(factura, {.base = s("10.00"), .igv = s("1.80")});
    base.execute(s("INSERT INTO PROVEEDOR VALUES (6, ?, '02', '4', ?, ?, ?, ?, ?, ?, '1', '000000')"),
                 {RucAndina, factura.documento, s("QUISPEHUAMANCHUMBE"), s("MAMANI"), s("JUAN"), s("CARLOS"), s("")});
    Voucher nota;
    nota.correlativo = 2;
    nota.tipo = s("97");
    voucher(nota, s("3"));
    importe(nota, {.base = s("100.00"), .igv = s("18.00")});
    parte(nota.documento, s("NORTE S.A."));

    const QStringList lineas = escribe({fila(factura), fila(nota)});
    // Purchases head the column "Dest." and do not print the "Oper." line.
    EXPECT_TRUE(texto(lineas[15]).contains(s("Dest.          Base")));
    EXPECT_FALSE(texto(lineas[16]).contains(s("Oper.")));
    // A month with vouchers prints its period after a blank, unlike the "Mes sin operaciones"
    // line.
    EXPECT_EQ(texto(lineas[18]), s(" PERIODO: 201104"));
    const QString primera = texto(lineas[20]);
    // The document is cut to 12 characters and a blank, and the joined person names are cut to 20:
    // "QUISPEHUAMANCHUMBE M".
    EXPECT_EQ(primera.left(93), s(" 10/04/2011 01 ") + blancos(20) + s(" ") + s("0000123").leftJustified(20) + s(" 4 ")
                                    + s("ABCDEFGHIJKL ") + s("QUISPEHUAMANCHUMBE M "));
    EXPECT_EQ(primera.mid(93, 6), s("AG/OG "));
    EXPECT_EQ(texto(lineas[21]).mid(72, 21), s("NORTE S.A.").leftJustified(20) + s(" "));
    EXPECT_EQ(texto(lineas[22]), regla());
    // Base 10 − 100 = −90, IGV 1.80 − 18 = −16.20, total 11.80 − 118 = −106.20; " TOTAL PERIODO :
    // " (17) plus 86 blanks fill the 103 columns.
    EXPECT_EQ(texto(lineas[23]), s(" TOTAL PERIODO : ") + blancos(86) + izq(s("(90.00)"), 18) + s(" ")
                                     + izq(s("0.00"), 18) + s(" ") + izq(s("(16.20)"), 18) + s(" ")
                                     + izq(s("0.00"), 18) + izq(s("(106.20)"), 18));
    EXPECT_EQ(texto(lineas[24]), regla());
    EXPECT_EQ(texto(lineas[25]), QString());
}

TEST_F(ReporteIndividualTest, FortyEightBodyLinesFillASheetAndTheNextStartsWithTheHeader)
{
    QVector<Mod_Reporte::FilaIndividual> filas;
    for (int i = 1; i <= 60; ++i) {
        Voucher v;
        v.correlativo = i;
        v.numero = QString::number(i);
        voucher(v);
        importe(v, {.base = s("1.00"), .igv = s("0.18")});
        filas.append(fila(v));
    }
    int hojas = 0;
    const QStringList lineas = escribe(filas, &hojas);
    EXPECT_EQ(hojas, 2);
    // The sheet break is a line of its own in the print file.
    const int salto = int(lineas.indexOf(s("pNuevaHoja")));
    ASSERT_GT(salto, 0);
    // Tags, 15 header lines, the period line, its empty line and 46 vouchers.
    EXPECT_EQ(salto, 3 + 15 + 2 + 46);
    // The second sheet repeats the header, without tag lines, with the page number 2.
    EXPECT_TRUE(texto(lineas[salto + 5]).contains(s("Pag:2")));
    EXPECT_EQ(texto(lineas[salto + 4]).mid(189, 6), s("QMR001"));
    EXPECT_EQ(texto(lineas[salto + 7]).trimmed(), s("Ventas mayores a 2,500.00"));
    EXPECT_EQ(lineas[salto + 1].section(QLatin1Char('|'), 6, 6), s("1"));
    // Sixty vouchers at 46 on the first sheet end on the second, so the last line records two
    // sheets.
    EXPECT_EQ(lineas.last(), s("<!nHojas!>2<!/nHojas!>"));
}

TEST_F(ReporteIndividualTest, AReportThatCannotBeWrittenLeavesNoRowAndIsShown)
{
    // A reports folder that does not exist makes the print file impossible to open.
    contexto.RutaReportes = QDir(carpeta.path()).filePath(s("no/existe"));
    auto registro = ModFuncionesGenerales::Get_ArchivoSpool(contexto, s("QMR001"), 6, RucAndina);
    EXPECT_EQ(Mod_Reporte::Imprime_Individual(contexto, {}, std::move(registro)), 0);
    // The failed run leaves no spool row behind.
    EXPECT_EQ(base.scalar(s("SELECT count(*) FROM SPOOL")).toInt(), 0);
    ASSERT_EQ(responder.boxes().size(), 1);
}

} // namespace
