// The annexes of a stored declaration: their queries against the register,
// their fixed-column lines, and the annex printer's pages, breaks, closing
// rows and totals in the print file.

#include "ArchivoReporte.h"
#include "ImpRepAnexos.h"
#include "TamblinTest.h"
#include "text/Ansi.h"
#include "update/Module1.h"

#include <QDate>
#include <QFileInfo>
#include <string_view>
#include <tuple>
#include <gmock/gmock.h>

using namespace prueba;

// Google Test looks for a PrintTo overload to show values in failure messages, so a failing
// QString comparison prints the text in quotes instead of raw bytes.
static void PrintTo(const QString& texto, std::ostream* salida)
{
    *salida << '"' << texto.toStdString() << '"';
}

namespace {

const QString Ruc = QStringLiteral("20481234567");
const QString Periodo = QStringLiteral("202309");
// Twenty X characters as a voucher series: the lines print such a series as twenty blanks at
// columns 15 to 34, as TemporaryToDefinitiveLine and LodgingLine check.
const QString SinSerie(20, QLatin1Char('X'));

// One line of the print file: a positioned text, a box, or any other line.
struct Linea {
    // The whole line as read, kept so that tests can match a line exactly through indice.
    QString crudo;
    // The first field of the line, which tells a positioned text from a box; any other line keeps
    // only this and crudo.
    QString clave;
    int x = 0;
    int y = 0;
    QString texto;
    bool negrita = false;
    // Font size of a positioned text; 0 for boxes and other lines.
    int tamano = 0;
    // Sheet the line was drawn on, counted from 0; -1 where the line carries no sheet field.
    int hoja = -1;
};

// Splits on '|'. Each line ends with a '|', so the split yields one more, empty field:
// "pPos|300|2610|...|False|7|1|" gives 8 fields, and a box such as
// "pCuadro|290|1640|16000|2040|1|" gives 7. A box's fields 3 and 4 are not read. A line with fewer
// fields than its kind needs keeps the default values.
Linea Lee(const QString& crudo)
{
    Linea linea;
    linea.crudo = crudo;
    const QStringList campos = crudo.split(QLatin1Char('|'));
    linea.clave = campos.value(0);
    if (linea.clave == ArchivoReporte::ClaveTexto && campos.size() >= 7) {
        linea.x = campos[1].toInt();
        linea.y = campos[2].toInt();
        linea.texto = campos[3];
        // Only the exact text "True" counts as bold; "False" or anything else leaves it false.
        linea.negrita = campos[4] == QLatin1String("True");
        linea.tamano = campos[5].toInt();
        linea.hoja = campos[6].toInt();
    } else if (linea.clave == ArchivoReporte::ClaveCuadro && campos.size() >= 6) {
        linea.x = campos[1].toInt();
        linea.y = campos[2].toInt();
        linea.hoja = campos[5].toInt();
    }
    return linea;
}

// Exported voucher columns by name.
using Columnas = QList<std::pair<const char*, QVariant>>;

// Every test starts from a fresh installation with one declarant row in CONT. The helpers insert
// vouchers, amount rows and annex rows for that declarant and period. lineas runs an annex's query
// and formats each row, while imprime sends whole annexes to a print file and parses it back into
// Linea values for the layout checks.
class AnexosTest : public TamblinTest {
protected:
    AnexosTest()
    {
        instalacion.prepare(contexto);
        Module1::Actualiza_Base(contexto);
        instalacion.prepare(contexto);
        contexto.sRuc = Ruc;
        contexto.sRazonSocial = s("EXPORTADORA DEL SUR S.A.C.");
        contexto.sPeriodo = Periodo;
        // Printing goes to a file, which imprime and the driver test then read back or look for on
        // disk.
        contexto.Reporte.sSalida = ImpLinea::SalidaArchivo;
        // The declarant row, with the same document type 6 that every other insert uses together
        // with the RUC.
        base.execute(QStringLiteral("INSERT INTO CONT (Tip_doc_d, Doc_id_d, Usuario, Nombre) VALUES (6, ?, ?, ?)"),
                     {Ruc, Administrador, contexto.sRazonSocial});
    }

    // A register voucher of the declarant.
    void comprobante(int correl, const QString& tipo = QStringLiteral("01"), const QString& serie = QStringLiteral("F001"),
                     const QVariant& registro = QStringLiteral("02"), const QString& fecha = QStringLiteral("2023-09-05"))
    {
        // The voucher number is the correlative padded to eight digits, so correl 1 becomes
        // "00000001". The date is stored as ISO text, and the queries give it back as dd/MM/yyyy,
        // as in "05/09/2023". A null registro is what the driver test uses to make a line fail.
        base.execute(QStringLiteral("INSERT INTO COMP_VTA (Tip_doc_d, Doc_id_d, Periodo, ind_accion, tip_registro, "
                                    "tip_pago, num_serie_cdp, num_cdp, fec_emision, tip_persona, tip_docsel, "
                                    "num_docsel, num_correl) VALUES (6, ?, ?, '3', ?, ?, ?, ?, ?, '02', '6', "
                                    "'20500000001', ?)"),
                     {Ruc, Periodo, registro, tipo, serie, QStringLiteral("%1").arg(correl, 8, 10, QLatin1Char('0')),
                      fecha, correl});
    }
    // One amount row of a voucher. A voucher may have several, one for each destination, and the
    // purchases and package queries read currency, sale and IGV from these rows.
    void importe(int correl, const QString& destino, const QString& moneda, const QString& venta,
                 const QString& igv)
    {
        base.execute(QStringLiteral("INSERT INTO VAL_OPE_IMP (Tip_doc_d, Doc_id_d, Periodo, num_correl, cod_destino, "
                                    "num_destino, tip_moneda, mto_venta, mto_igv) VALUES (6, ?, ?, ?, ?, '1', ?, ?, ?)"),
                     {Ruc, Periodo, correl, destino, moneda, venta, igv});
    }
    // Ties the voucher to the purchases table of form 0463, with the voucher period equal to the
    // declaration period.
    void compra(int correl)
    {
        base.execute(QStringLiteral("INSERT INTO F0463COMPRAS (Tip_doc_d, Doc_id_d, Periodo, Formulario, PeriodoCDP, "
                                    "Num_correl) VALUES (6, ?, ?, '0463', ?, ?)"),
                     {Ruc, Periodo, Periodo, correl});
    }
    // Builds the column list and one '?' per value. With two extra columns, that is seven fixed
    // names plus two, and nine placeholders. The extra names come only from literals in these
    // tests.
    void exporta(int correl, const QString& tipo, const Columnas& columnas = {})
    {
        QStringList nombres{QStringLiteral("Tip_doc_d"), QStringLiteral("Doc_id_d"), QStringLiteral("Periodo"),
                            QStringLiteral("Formulario"), QStringLiteral("PeriodoCDP"), QStringLiteral("Num_correl"),
                            QStringLiteral("Tip_Exportacion")};
        QVariantList valores{6, Ruc, Periodo, QStringLiteral("0463"), Periodo, correl, tipo};
        for (const auto& [nombre, valor] : columnas) {
            nombres << QString::fromLatin1(nombre);
            valores << valor;
        }
        base.execute(QStringLiteral("INSERT INTO F0463EXPORTA (") + nombres.join(QStringLiteral(", "))
                         + QStringLiteral(") VALUES (") + QStringList(valores.size(), QStringLiteral("?")).join(u',')
                         + u')',
                     valores);
    }
    // A sales voucher with one amount row in soles, exported with the type.
    void venta(int correl, const QString& tipo, const Columnas& columnas = {},
               const QString& serie = QStringLiteral("F001"), const QString& comprobanteTipo = QStringLiteral("01"))
    {
        // The amount row is in currency 1 with a sale of 1000.00 and no IGV. The voucher type
        // defaults to "01", and a test passes "07" to make a credit note.
        comprobante(correl, comprobanteTipo, serie);
        importe(correl, QStringLiteral("1"), QStringLiteral("1"), QStringLiteral("1000.00"), QStringLiteral("0"));
        exporta(correl, tipo, columnas);
    }
    // The DUA and shipping dates are fixed, so every DUA line shows shipping 02/09/2023 and DUA
    // 20/09/2023.
    void dua(const QString& numero, const QString& fob)
    {
        base.execute(QStringLiteral("INSERT INTO F0463DUA (Tip_doc_d, Doc_id_d, Periodo, Formulario, num_dua, "
                                    "fec_dua, fec_embarque, Mto_FOB) VALUES (6, ?, ?, '0463', ?, '2023-09-20', "
                                    "'2023-09-02', ?)"),
                     {Ruc, Periodo, numero, fob});
    }

    // The statement builders record the text they produced in contexto.TextoSQL. The expectation
    // ties that recorded text to the statement before it runs with its bound parameters.
    db::Recordset consulta(const SentenciaSQL& sentencia)
    {
        EXPECT_EQ(contexto.TextoSQL, sentencia.texto);
        return contexto.Conexion.query(sentencia.texto, sentencia.parametros);
    }
    // The lines of every row of the kind's annex.
    QStringList lineas(const QString& tipo)
    {
        // The purchases kind has its own query, and every other kind goes through the exports
        // query. Package, lodging and DUA lines therefore cannot come from this helper, and their
        // tests query directly.
        db::Recordset filas = consulta(tipo == ImpRep::AnexoAdquisiciones
                                           ? ImpRep::SQL_Adquisiciones(contexto, ImpRep::TablaCompras)
                                           : ImpRep::SQL_Exportaciones(contexto, ImpRep::TablaExporta, tipo));
        QStringList resultado;
        for (; !filas.eof(); filas.moveNext())
            resultado << ImpRep::Linea_Anexo(contexto, filas, tipo);
        return resultado;
    }

    // Prints the annexes into a print file of their own, as a report of
    // annexes only, and reads it back.
    QList<Linea> imprime(const QStringList& tipos)
    {
        ModFuncionesGenerales::RegistroSpool registro =
            ModFuncionesGenerales::Get_ArchivoSpool(contexto, QStringLiteral("CDP014"), 6, Ruc);
        // The path has to be read before the record is moved into Abre_Archivo.
        const QString ruta = registro.rutaArchivo();
        EXPECT_TRUE(ImpLinea::Abre_Archivo(contexto.Reporte, std::move(registro)));
        // A sheet counter of -1 makes the first sheet printed sheet 0, which is the sheet number
        // the layout tests expect on the first page.
        contexto.Reporte.iContHoja = -1;
        // Starts the line counter as if lines had already been written, so a test can set how far
        // down the page printing begins.
        contexto.Reporte.iContLinea = lineasPrevias;
        for (const QString& tipo : tipos)
            ImpRep::Imprime_Anexo(contexto, titulo(tipo), tipo);
        EXPECT_TRUE(ImpLinea::Cierra_Archivo(contexto.Reporte));
        return lee(ruta);
    }
    static QList<Linea> lee(const QString& ruta)
    {
        QList<Linea> resultado;
        // ansi::readLines reads the file back line by line, and every line is parsed, including
        // the font, orientation and colour lines at the top.
        for (const QString& crudo : ansi::readLines(ruta))
            resultado << Lee(crudo);
        return resultado;
    }
    // Lines already counted before the annexes print; 0 unless a test sets it.
    int lineasPrevias = 0;

    // The title of the kind's definition in ImpRep::Anexos(), or an empty title for a kind with no
    // definition.
    static QString titulo(const QString& tipo)
    {
        for (const ImpRep::DefinicionAnexo& anexo : ImpRep::Anexos())
            if (anexo.tipo == tipo)
                return anexo.titulo;
        return QString();
    }
    // The positioned texts that begin with `inicio`, or whose text is it.
    static QList<Linea> textos(const QList<Linea>& archivo, const QString& inicio)
    {
        QList<Linea> encontradas;
        for (const Linea& linea : archivo)
            if (linea.clave == ArchivoReporte::ClaveTexto && linea.texto.startsWith(inicio))
                encontradas << linea;
        return encontradas;
    }
    // Compares whole raw lines. It returns -1 when nothing matches, so the tests use "> salto" or
    // ">= 0" to show both that a line exists and that it comes after a page break.
    static qsizetype indice(const QList<Linea>& archivo, const QString& crudo, qsizetype desde = 0)
    {
        for (qsizetype i = desde; i < archivo.size(); ++i)
            if (archivo[i].crudo == crudo)
                return i;
        return -1;
    }
};

// Characters `desde` to `hasta` of a line, counted from 1.
QString Columna(const QString& linea, int desde, int hasta)
{
    // Converts to QString::mid's 0-based start and length: Columna(l, 85, 90) is mid(84, 6), six
    // characters.
    return linea.mid(desde - 1, hasta - desde + 1);
}

// The x of each title depends on its text and on the page orientation. The direct calls below give
// the same x as the table's third, second and ninth entries, and 5911 is where the swap title
// stands in ALandscapeAnnexBreaksAtItsFortiethRow.
TEST(AnexosTitulos, TitlesAreCentredOnTheirPage)
{
    // One expected x per annex, in the order of ImpRep::Anexos(); the size check keeps the two
    // lists in step.
    const QList<int> esperados{5844, 2856, 5911, 5844, 4764, 3328, 4291, 3346, 3396, 5438};
    ASSERT_EQ(ImpRep::Anexos().size(), esperados.size());
    for (qsizetype i = 0; i < esperados.size(); ++i) {
        const ImpRep::DefinicionAnexo& anexo = ImpRep::Anexos()[i];
        EXPECT_EQ(ImpRep::Titulo_X(anexo.titulo, anexo.horizontal), esperados[i]) << anexo.tipo.toStdString();
    }
    EXPECT_EQ(ImpRep::Titulo_X(s("CONSTANCIA DE EJECUCIÓN SWAP"), true), 5911);
    EXPECT_EQ(ImpRep::Titulo_X(s("DECLARACIÓN ÚNICA DE ADUANAS - DUA"), false), 2856);
    EXPECT_EQ(ImpRep::Titulo_X(s("EXPORTACIONES SIN DETALLE "), false), 3396);
}

// The cases trace the rule. The same day gives "1", and the next day also gives "1", so a
// difference of zero counts as one day. From 1 Feb to 2 Apr 2023 is 28 + 31 + 1 = 60 days, while 3
// Apr makes 61 and gives "". Reversed dates, the years 1849 and 2500, and an ISO date all give "".
TEST(AnexosValores, DaysOfStay)
{
    const struct {
        const char* desde;
        const char* hasta;
        const char* dias;
    } casos[] = {
        {"01/02/2023", "01/02/2023", "1"},  {"01/02/2023", "02/02/2023", "1"},
        {"01/02/2023", "02/04/2023", "60"}, {"01/02/2023", "03/04/2023", ""},
        {"02/02/2023", "01/02/2023", ""},   {"31/12/2499", "02/01/2500", ""},
        {"31/12/1849", "01/01/1850", ""},   {"2023-02-01", "01/02/2023", ""},
    };
    for (const auto& caso : casos)
        EXPECT_EQ(ImpRep::Valida_Rango_Fechas(s(caso.desde), s(caso.hasta)), s(caso.dias))
            << caso.desde << " " << caso.hasta;
}

// Currency keeps four decimals, so 1250.50 is 12505000 scaled. Blanks count as zero, and
// surrounding spaces and thousands commas are accepted. Text that is not a number throws
// ErrorImpresion with number 13.
TEST(AnexosValores, AmountTexts)
{
    EXPECT_EQ(ImpRep::Get_Importe(QString()), Currency());
    EXPECT_EQ(ImpRep::Get_Importe(QStringLiteral("   ")), Currency());
    EXPECT_EQ(ImpRep::Get_Importe(QStringLiteral(" 1250.50 ")), Currency::fromScaled(12505000));
    EXPECT_EQ(ImpRep::Get_Importe(QStringLiteral("1,250.5")), Currency::fromScaled(12505000));
    EXPECT_EQ(ImpRep::Get_Importe(QStringLiteral("-.25")), Currency::fromScaled(-2500));
    try {
        ImpRep::Get_Importe(QStringLiteral("12A"));
        ADD_FAILURE() << "no failure";
    } catch (const ImpRep::ErrorImpresion& falla) {
        EXPECT_EQ(falla.numero(), 13);
    }
}

// Voucher 1 has no positive base and voucher 4 has only currency 3, so only vouchers 2 and 3 come
// back, in correlative order.
TEST_F(AnexosTest, PurchasesQueryListsVouchersWithAPositiveBase)
{
    comprobante(1);          // bases 0 only: not listed
    importe(1, QStringLiteral("1"), QStringLiteral("1"), QStringLiteral("0.00"), QStringLiteral("18.00"));
    compra(1);
    comprobante(2);          // IGV 0, positive base: listed without currency or amounts
    importe(2, QStringLiteral("1"), QStringLiteral("1"), QStringLiteral("500.00"), QStringLiteral("0"));
    compra(2);
    comprobante(3);          // soles and dollars, one row without IGV
    importe(3, QStringLiteral("1"), QStringLiteral("1"), QStringLiteral("1000.00"), QStringLiteral("180.00"));
    importe(3, QStringLiteral("2"), QStringLiteral("2"), QStringLiteral("300.00"), QStringLiteral("54.00"));
    importe(3, QStringLiteral("3"), QStringLiteral("9"), QStringLiteral("50.00"), QStringLiteral("0"));
    compra(3);
    comprobante(4);          // a currency that counts nowhere
    importe(4, QStringLiteral("1"), QStringLiteral("3"), QStringLiteral("700.00"), QStringLiteral("126.00"));
    compra(4);

    db::Recordset filas = consulta(ImpRep::SQL_Adquisiciones(contexto, ImpRep::TablaCompras));
    ASSERT_EQ(filas.recordCount(), 2);
    EXPECT_EQ(filas.text(QStringLiteral("num_correl")), QStringLiteral("2"));
    EXPECT_EQ(filas.text(QStringLiteral("fecha_CDP")), QStringLiteral("05/09/2023"));
    for (const char* columna : {"Moneda", "Base_Soles", "IGV_Soles", "Base_Dolares", "IGV_Dolares", "Valor_Total"})
        EXPECT_TRUE(filas.field(QString::fromLatin1(columna)).isNull()) << columna;
    filas.moveNext();
    // 1.5 is the mean of currency codes 1 and 2, from the rows that carry IGV.
    EXPECT_DOUBLE_EQ(filas.value(QStringLiteral("Moneda")).toDouble(), 1.5);
    EXPECT_DOUBLE_EQ(filas.value(QStringLiteral("Base_Soles")).toDouble(), 1000);
    EXPECT_DOUBLE_EQ(filas.value(QStringLiteral("IGV_Soles")).toDouble(), 180);
    EXPECT_DOUBLE_EQ(filas.value(QStringLiteral("Base_Dolares")).toDouble(), 300);
    EXPECT_DOUBLE_EQ(filas.value(QStringLiteral("IGV_Dolares")).toDouble(), 54);
    // 1534 = 1000 + 180 + 300 + 54; the 50.00 row in currency 9 adds nothing.
    EXPECT_DOUBLE_EQ(filas.value(QStringLiteral("Valor_Total")).toDouble(), 1534);

    // The currency average prints as the runtime wrote numbers.
    const QString linea = ImpRep::Linea_Anexo(contexto, filas, ImpRep::AnexoAdquisiciones);
    EXPECT_EQ(Columna(linea, 85, 90), QStringLiteral("   1.5"));
}

// Types 01 and 05 belong to the types annex and 06 to the swap annex. Voucher 4 is moved to period
// 202310, so the period filter leaves it out of both.
TEST_F(AnexosTest, QueriesTakeOnlyTheDeclarationsRowsOfTheKindsTypes)
{
    venta(1, QStringLiteral("01"));
    venta(2, QStringLiteral("05"));
    venta(3, QStringLiteral("06"));
    venta(4, QStringLiteral("02"));   // of another declaration
    base.execute(QStringLiteral("UPDATE F0463EXPORTA SET Periodo = '202310' WHERE Num_correl = 4"));
    db::Recordset filas = consulta(ImpRep::SQL_Exportaciones(contexto, ImpRep::TablaExporta, ImpRep::AnexoTipos125));
    QStringList correlativos;
    for (; !filas.eof(); filas.moveNext())
        correlativos << filas.text(QStringLiteral("num_correl"));
    EXPECT_EQ(correlativos, (QStringList{QStringLiteral("1"), QStringLiteral("2")}));
    EXPECT_EQ(consulta(ImpRep::SQL_Exportaciones(contexto, ImpRep::TablaExporta, ImpRep::AnexoSwap)).recordCount(), 1);

    // Only the kind's own table goes into a statement.
    EXPECT_THROW(ImpRep::SQL_Exportaciones(contexto, QStringLiteral("F0463EXPORTA; DROP TABLE CONT"),
                                           ImpRep::AnexoSwap),
                 ImpRep::ErrorImpresion);
}

// Voucher 1 has one row in soles and one in dollars, and voucher 2 is a credit note (type 07)
// dated a day later. The only exchange rate is for 2023-09-05.
TEST_F(AnexosTest, PackageQueryGivesOneRowPerAmountRow)
{
    comprobante(1, QStringLiteral("01"), QStringLiteral("F001"), QStringLiteral("02"), QStringLiteral("2023-09-05"));
    importe(1, QStringLiteral("1"), QStringLiteral("1"), QStringLiteral("100.00"), QStringLiteral("0"));
    importe(1, QStringLiteral("2"), QStringLiteral("2"), QStringLiteral("50.00"), QStringLiteral("0"));
    comprobante(2, QStringLiteral("07"), QStringLiteral("F001"), QStringLiteral("02"), QStringLiteral("2023-09-06"));
    importe(2, QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("10.00"), QStringLiteral("0"));
    base.execute(QStringLiteral("INSERT INTO TIPOCAMBIO (Tip_doc_d, Doc_id_d, fec_cambio, mto_compra, mto_venta) "
                                "VALUES (6, ?, '2023-09-05', '3.700', '3.712')"),
                 {Ruc});
    const char* paquete = "INSERT INTO F0463PAQTURISTI (num_doc_id_d, per_declaracion, cod_formulario, per_cdp, "
                          "num_correl, cod_tip_doc_d, num_serie_ref, num_doc_ref, cnt_paq_vendido, mto_cons_exp) "
                          "VALUES (?, ?, '0463', ?, ?, 6, ?, ?, ?, ?)";
    // Package row of voucher 1: four packages sold, and no reference or consumption amount.
    base.execute(s(paquete), {Ruc, Periodo, Periodo, 1, QVariant(), QVariant(), 4, QVariant()});
    base.execute(s(paquete), {Ruc, Periodo, Periodo, 2, QStringLiteral("F001"), QStringLiteral("00000001"), QVariant(),
                              125.5});
    const char* turista = "INSERT INTO F0463TURISTA (num_doc_id_d, per_declaracion, cod_formulario, per_cdp, "
                          "num_correl, num_id_turista, cod_tip_doc_d, mto_unit, val_exportado) "
                          "VALUES (?, ?, '0463', ?, 1, ?, 6, ?, ?)";
    // Only P1 and P2 have both a unit amount and "SI". P3 lacks the amount and P4 says "NO", and
    // the tourist count printed for voucher 1 is 2.
    base.execute(s(turista), {Ruc, Periodo, Periodo, QStringLiteral("P1"), 10, QStringLiteral("SI")});
    base.execute(s(turista), {Ruc, Periodo, Periodo, QStringLiteral("P2"), 10, QStringLiteral("SI")});
    base.execute(s(turista), {Ruc, Periodo, Periodo, QStringLiteral("P3"), QVariant(), QStringLiteral("SI")});
    base.execute(s(turista), {Ruc, Periodo, Periodo, QStringLiteral("P4"), 10, QStringLiteral("NO")});

    db::Recordset filas = consulta(ImpRep::SQL_Paquetes(contexto, ImpRep::TablaPaquetes));
    ASSERT_EQ(filas.recordCount(), 3);
    QStringList lineas;
    for (; !filas.eof(); filas.moveNext())
        lineas << ImpRep::Linea_Anexo(contexto, filas, ImpRep::AnexoPaquetes);
    // The third row is voucher 2's only amount row, and its credit note type shows as payment type
    // "NC".
    filas.setPosition(2);
    EXPECT_EQ(filas.text(QStringLiteral("tip_pago")), QStringLiteral("NC"));
    EXPECT_TRUE(filas.field(QStringLiteral("mto_venta")).isNull());   // no rate on its date

    ASSERT_EQ(lineas.size(), 3);
    for (const QString& linea : lineas)
        EXPECT_EQ(linea.size(), 197) << linea.toStdString();
    const QStringList ventas{Columna(lineas[0], 79, 96), Columna(lineas[1], 79, 96)};
    // The two rows of voucher 1 may come in either order. 100.00 is the soles row, and 185.60 is
    // the 50.00 dollar row at the selling rate: 50 × 3.712.
    EXPECT_THAT(ventas, ::testing::UnorderedElementsAre(QStringLiteral("            100.00"),
                                                        QStringLiteral("            185.60")));
    EXPECT_EQ(Columna(lineas[0], 1, 16), QStringLiteral("202309  Factura "));
    EXPECT_EQ(Columna(lineas[0], 158, 172), QStringLiteral("              4"));
    EXPECT_EQ(Columna(lineas[0], 183, 197), QStringLiteral("              2"));
    EXPECT_EQ(Columna(lineas[2], 79, 96), QString(18, QLatin1Char(' ')));
    // The reference series and number are joined as "F00100000001" and padded to 25 columns.
    EXPECT_EQ(Columna(lineas[2], 102, 126), QStringLiteral("F00100000001").leftJustified(25));
    EXPECT_EQ(Columna(lineas[2], 134, 151), QStringLiteral("            125.50"));
    // Voucher 2 has no tourist rows, so its count prints as blanks rather than 0.
    EXPECT_EQ(Columna(lineas[2], 183, 197), QString(15, QLatin1Char(' ')));
}

TEST_F(AnexosTest, TemporaryToDefinitiveLine)
{
    // Type 12 exports carry a temporary and a definitive DUA; the series is SinSerie so the series
    // columns stay blank.
    venta(1, QStringLiteral("12"),
          {{"Num_dua_tem", QStringLiteral("2352023004567")}, {"Mto_Fob_fact_tem", QStringLiteral("980.25")},
           {"fec_regulariz_tem", QStringLiteral("10/09/2023")}, {"Num_dua_def", QStringLiteral("2352023")},
           {"Mto_Fob_fact_def", QStringLiteral("1234567.5")}, {"fec_embarque_def", QStringLiteral("11/09/2023")},
           {"fec_regulariz_def", QStringLiteral("12/09/2023")}},
          SinSerie);
    const QStringList l = lineas(ImpRep::AnexoTemporal);
    ASSERT_EQ(l.size(), 1);
    const QString& linea = l[0];
    EXPECT_EQ(linea.size(), 194);
    EXPECT_EQ(Columna(linea, 1, 14), QStringLiteral("202309  02 01 "));
    EXPECT_EQ(Columna(linea, 15, 34), QString(20, QLatin1Char(' ')));
    // A thirteen-digit DUA number prints as three, four and six digits joined by dashes:
    // "2352023004567" becomes "235-2023-004567".
    EXPECT_EQ(Columna(linea, 87, 101), QStringLiteral("235-2023-004567"));
    EXPECT_EQ(Columna(linea, 103, 120), QStringLiteral("            980.25"));
    EXPECT_EQ(Columna(linea, 123, 132), QStringLiteral("10/09/2023"));
    // A short number repeats characters; the caller left it as typed.
    EXPECT_EQ(Columna(linea, 135, 149), QStringLiteral("235-2023-352023"));
    // 1234567.5 is formatted with thousands commas and two decimals, right-aligned in 18 columns.
    EXPECT_EQ(Columna(linea, 151, 168), QStringLiteral("      1,234,567.50"));
    EXPECT_EQ(Columna(linea, 185, 194), QStringLiteral("12/09/2023"));
}

// Contracts (type 04) and third parties (type 03) get the same column values, but their lines
// differ in length: 183 and 160 characters.
TEST_F(AnexosTest, ThirdPartiesAndContractsShareTheirFirstColumns)
{
    const Columnas columnas{{"Num_Dua", QStringLiteral("1182023000123")}, {"Mto_Fob_Parte", QStringLiteral("500")},
                            {"Mto_Fob_Fact", QStringLiteral("1000.5")}, {"Por_Particip", QStringLiteral("37.5")},
                            {"Num_Ruc_Oper", QStringLiteral("20100000001")}};
    venta(1, QStringLiteral("04"), columnas);
    venta(2, QStringLiteral("03"), columnas);
    const QStringList contratos = lineas(ImpRep::AnexoContratos);
    const QStringList comisionistas = lineas(ImpRep::AnexoComisionistas);
    ASSERT_EQ(contratos.size(), 1);
    ASSERT_EQ(comisionistas.size(), 1);
    EXPECT_EQ(contratos[0].size(), 183);
    EXPECT_EQ(Columna(contratos[0], 109, 126), QStringLiteral("            500.00"));
    EXPECT_EQ(Columna(contratos[0], 134, 151), QStringLiteral("          1,000.50"));
    // A participation of 37.5 prints with two decimals in six columns.
    EXPECT_EQ(Columna(contratos[0], 161, 166), QStringLiteral(" 37.50"));
    EXPECT_EQ(Columna(contratos[0], 173, 183), QStringLiteral("20100000001"));
    EXPECT_EQ(comisionistas[0].size(), 160);
    EXPECT_EQ(Columna(comisionistas[0], 114, 131), QStringLiteral("            500.00"));
    EXPECT_EQ(Columna(comisionistas[0], 143, 160), QStringLiteral("          1,000.50"));
    // The same first 101 characters but for the voucher number.
    EXPECT_EQ(Columna(contratos[0], 1, 35), Columna(comisionistas[0], 1, 35));
    EXPECT_EQ(Columna(contratos[0], 36, 55), QStringLiteral("00000001").leftJustified(20));
    EXPECT_EQ(Columna(contratos[0], 56, 101), Columna(comisionistas[0], 56, 101));
    // The DUA field is 17 columns, with the formatted number right-aligned after two blanks.
    EXPECT_EQ(Columna(contratos[0], 85, 101), QStringLiteral("  118-2023-000123"));
}

// Type 97 is printed as a credit note and 01 is not. The parentheses add one character, so the 97
// line is 189 long against 188, and the amount ends one column later.
TEST_F(AnexosTest, PurchaseAmountsOfCreditNotesStandInParentheses)
{
    for (const auto& [tipo, esperado, fin, largo] :
         {std::tuple{"97", "(2,045.80)", 109, 189}, std::tuple{"01", "2,045.80", 108, 188}}) {
        // Each case reuses correlative 1, so all three tables are emptied before the next insert.
        base.execute(QStringLiteral("DELETE FROM COMP_VTA"));
        base.execute(QStringLiteral("DELETE FROM VAL_OPE_IMP"));
        base.execute(QStringLiteral("DELETE FROM F0463COMPRAS"));
        comprobante(1, s(tipo));
        importe(1, QStringLiteral("1"), QStringLiteral("1"), QStringLiteral("2045.8"), QStringLiteral("368.24"));
        compra(1);
        const QStringList l = lineas(ImpRep::AnexoAdquisiciones);
        ASSERT_EQ(l.size(), 1);
        const QString& linea = l[0];
        EXPECT_EQ(linea.size(), largo) << tipo;
        const QString texto = s(esperado);
        EXPECT_EQ(Columna(linea, fin - int(texto.size()) + 1, fin), texto) << tipo;
        EXPECT_EQ(linea.at(fin - int(texto.size()) - 1), QLatin1Char(' ')) << tipo;
        EXPECT_EQ(Columna(linea, 88, 89), QStringLiteral("1 ")) << tipo;
        // The dollar amounts have no value and print blank.
        EXPECT_EQ(Columna(linea, 130, 168).trimmed(), QString()) << tipo;
        // The IGV 368.24 starts with '3', or with '(' when it is enclosed.
        EXPECT_TRUE(Columna(linea, 110, 129).trimmed().startsWith(tipo == std::string_view("97") ? u'(' : u'3'));
    }
}

TEST_F(AnexosTest, SwapDetailAndDuaLines)
{
    // The short name stands at characters 38 to 48.
    param(QStringLiteral("004"), QStringLiteral("02"),
          s("BANCO DE CREDITO DEL PERU").leftJustified(37) + QStringLiteral("  BCP      "));
    param(QStringLiteral("507"), QStringLiteral("07"), s("EXPORTACION DE SERVICIOS"));
    // Without the 09 description, the type 09 line further down prints its description columns
    // blank.
    base.execute(QStringLiteral("DELETE FROM PARAM WHERE Numero = '507' AND Argumento = '09'"));
    // Voucher 1 uses a known bank and a dd/MM/yyyy date. Voucher 2 uses an unknown bank code and
    // an ISO date, which show that an unknown bank prints blank and that both date forms come out
    // as dd/MM/yyyy.
    venta(1, QStringLiteral("06"),
          {{"Num_const_Swap", QStringLiteral("12345")}, {"Cod_Banco_Swap", QStringLiteral("02")},
           {"Fec_Ejec_Swap", QStringLiteral("15/09/2023")}, {"Ctd_Metal_Swap", QStringLiteral("150.5")},
           {"Cod_Unid_Swap", QStringLiteral("KG")}, {"Num_Ruc_Swap", QStringLiteral("20100000002")}});
    venta(2, QStringLiteral("06"),
          {{"Num_const_Swap", QStringLiteral("1")}, {"Cod_Banco_Swap", QStringLiteral("ZZ")},
           {"Fec_Ejec_Swap", QStringLiteral("2023-09-16")}, {"Ctd_Metal_Swap", QStringLiteral("2")},
           {"Cod_Unid_Swap", QStringLiteral("OZ")}, {"Num_Ruc_Swap", QStringLiteral("20100000002")}});
    const QStringList swap = lineas(ImpRep::AnexoSwap);
    ASSERT_EQ(swap.size(), 2);
    EXPECT_EQ(swap[0].size(), 175);
    EXPECT_EQ(Columna(swap[0], 85, 101), QStringLiteral("    12345        "));
    EXPECT_EQ(Columna(swap[0], 102, 112), QStringLiteral("BCP        "));
    EXPECT_EQ(Columna(swap[0], 118, 127), QStringLiteral("15/09/2023"));
    // The metal quantity stays as typed, left-aligned in 15 columns.
    EXPECT_EQ(Columna(swap[0], 133, 147), QStringLiteral("150.5          "));
    EXPECT_EQ(Columna(swap[0], 154, 155), QStringLiteral("KG"));
    EXPECT_EQ(Columna(swap[0], 165, 175), QStringLiteral("20100000002"));
    EXPECT_EQ(Columna(swap[1], 102, 112), QString(11, QLatin1Char(' ')));
    EXPECT_EQ(Columna(swap[1], 118, 127), QStringLiteral("16/09/2023"));

    venta(3, QStringLiteral("07"));
    venta(4, QStringLiteral("09"));
    const QStringList detalle = lineas(ImpRep::AnexoSinDetalle);
    ASSERT_EQ(detalle.size(), 2);
    EXPECT_EQ(detalle[0].size(), 117);
    // The description from parameter 507 for type 07 prints after three blanks within 33 columns.
    EXPECT_EQ(Columna(detalle[0], 85, 117), QStringLiteral("   EXPORTACION DE SERVICIOS").leftJustified(33));
    EXPECT_EQ(Columna(detalle[1], 85, 117), QString(33, QLatin1Char(' ')));

    venta(5, QStringLiteral("01"), {{"Num_Dua", QStringLiteral("1182023000123")}, {"Mto_Fob_Fact", 1500.25}});
    venta(6, QStringLiteral("02"));
    const QStringList tipos125 = lineas(ImpRep::AnexoTipos125);
    ASSERT_EQ(tipos125.size(), 2);
    EXPECT_EQ(tipos125[0].size(), 125);
    EXPECT_EQ(Columna(tipos125[0], 85, 125),
              QStringLiteral("  118-2023-000123") + QString(16, QLatin1Char(' ')) + QStringLiteral("1,500.25"));
    // A row without a DUA prints "--" in place of the number, and its amount is blank.
    EXPECT_EQ(Columna(tipos125[1], 85, 125), QStringLiteral("  --") + QString(37, QLatin1Char(' ')));

    dua(QStringLiteral("2352023004567"), QStringLiteral("2500.5"));
    dua(QStringLiteral("0192023000001"), QStringLiteral("10"));
    // DUA rows are checked on the first row returned, which is the 019 number even though it was
    // inserted second.
    db::Recordset filas = consulta(ImpRep::SQL_DUA(contexto));
    ASSERT_EQ(filas.recordCount(), 2);
    EXPECT_EQ(ImpRep::Linea_Anexo(contexto, filas, ImpRep::AnexoDua),
              QStringLiteral("019-2023-000001") + QString(7, QLatin1Char(' ')) + QStringLiteral("02/09/2023")
                  + QString(12, QLatin1Char(' ')) + QStringLiteral("20/09/2023") + QString(23, QLatin1Char(' '))
                  + QStringLiteral("10.00"));
    // A kind text that matches no annex gives an empty line here, whereas Imprime_Anexo throws for
    // one, as the driver test shows.
    EXPECT_EQ(ImpRep::Linea_Anexo(contexto, filas, QStringLiteral("dua")), QString());
}

TEST_F(AnexosTest, LodgingLine)
{
    comprobante(1, QStringLiteral("01"), SinSerie);
    importe(1, QStringLiteral("1"), QStringLiteral("1"), QStringLiteral("300.00"), QStringLiteral("0"));
    // Each guest row has the issuing country US and the residence country CA, and the second guest
    // has no agency or names.
    const char* huesped = "INSERT INTO F0463HOSPED (Tip_doc_d, Doc_id_d, Periodo, Formulario, PeriodoCDP, num_correl, "
                          "Num_Pasaporte, Num_ruc_agencia, Des_agencia, Des_Ape_Pat, Des_Pri_Nom, Cod_Pais_Emi, "
                          "Cod_Pais_Res, Fec_IngPais, Fec_Ingreso, Fec_Salida) "
                          "VALUES (6, ?, ?, '0463', ?, 1, ?, ?, ?, ?, ?, 'US', 'CA', ?, ?, ?)";
    base.execute(s(huesped), {Ruc, Periodo, Periodo, QStringLiteral("P100"), QStringLiteral("20100000003"),
                              QStringLiteral("AGENCIA DE VIAJES ANDINOS SAC"), QStringLiteral("SMITH"),
                              QStringLiteral("JOHN"), QStringLiteral("2023-09-01"), QStringLiteral("2023-09-01"),
                              QStringLiteral("2023-09-05")});
    base.execute(s(huesped), {Ruc, Periodo, Periodo, QStringLiteral("P200"), QVariant(), QVariant(), QVariant(),
                              QVariant(), QStringLiteral("2023-07-01"), QStringLiteral("2023-09-01"),
                              QStringLiteral("2023-09-05")});
    db::Recordset filas = consulta(ImpRep::SQL_Hospedaje(contexto, ImpRep::TablaHospedaje));
    ASSERT_EQ(filas.recordCount(), 2);
    QStringList l;
    for (; !filas.eof(); filas.moveNext())
        l << ImpRep::Linea_Anexo(contexto, filas, ImpRep::AnexoHospedaje);
    // The query fixes no order between the two guests, so P100 is put first before the checks.
    if (l[0].contains(QStringLiteral("P200")))
        l.swapItemsAt(0, 1);
    EXPECT_EQ(l[0].size(), 207);
    EXPECT_EQ(Columna(l[0], 15, 34), QString(20, QLatin1Char(' ')));
    // The agency RUC and name share 32 columns, so the name is cut at "AN".
    EXPECT_EQ(Columna(l[0], 68, 99), QStringLiteral("20100000003 AGENCIA DE VIAJES AN"));
    EXPECT_EQ(Columna(l[0], 101, 163), QStringLiteral("P100").leftJustified(16) + QStringLiteral("SMITH").leftJustified(21)
                                           + QStringLiteral("JOHN").leftJustified(21) + QStringLiteral("US CA"));
    // Four days: from the entry date 01/09/2023 to departure on 05/09/2023.
    EXPECT_EQ(Columna(l[0], 164, 207),
              QStringLiteral("  01/09/2023   01/09/2023   05/09/2023    4 "));
    EXPECT_EQ(Columna(l[1], 68, 99), QString(32, QLatin1Char(' ')));
    EXPECT_EQ(Columna(l[1], 117, 157), QString(41, QLatin1Char(' ')));
    // The days are counted from the country entry date, 1 Jul, to departure on 5 Sep: 66, above
    // the 60 that Valida_Rango_Fechas accepts, so they print blank.
    EXPECT_EQ(Columna(l[1], 206, 207), QStringLiteral("  "));   // 66 days
}

// The detail lines of a print file: texts at x 300, not bold, of a voucher
// of the period or a DUA of office 235.
QList<Linea> Detalles(const QList<Linea>& archivo)
{
    // Header, title and count texts are excluded by their x, their bold flag or their start, so
    // only the formatted annex rows remain.
    QList<Linea> detalles;
    for (const Linea& linea : archivo)
        if (linea.clave == ArchivoReporte::ClaveTexto && linea.x == 300 && !linea.negrita
            && (linea.texto.startsWith(QStringLiteral("202309")) || linea.texto.startsWith(QStringLiteral("235-"))))
            detalles << linea;
    return detalles;
}

// Forty swap rows on a landscape page: 39 fit on sheet 0, and the fortieth moves to sheet 1.
TEST_F(AnexosTest, ALandscapeAnnexBreaksAtItsFortiethRow)
{
    const Columnas swap{{"Num_const_Swap", QStringLiteral("1")}, {"Cod_Banco_Swap", QStringLiteral("02")},
                        {"Fec_Ejec_Swap", QStringLiteral("15/09/2023")}, {"Ctd_Metal_Swap", QStringLiteral("2")},
                        {"Cod_Unid_Swap", QStringLiteral("KG")}, {"Num_Ruc_Swap", QStringLiteral("20100000002")}};
    for (int i = 1; i <= 40; ++i)
        venta(i, QStringLiteral("06"), swap);
    // Casillas[27] is the value that shows on the page header at x 14170, y 1440.
    contexto.Casillas[27] = QStringLiteral("4451234");
    const QList<Linea> archivo = imprime({ImpRep::AnexoSwap});

    EXPECT_EQ(archivo.value(0).crudo, QStringLiteral("<!font!>Courier New<!/font!>"));
    EXPECT_EQ(archivo.value(1).crudo, ArchivoReporte::OrientacionHorizontal);
    EXPECT_EQ(archivo.value(2).crudo, QStringLiteral("<!Color!>&H00FFFFC0&<!/Color!>"));
    const QList<Linea> detalles = Detalles(archivo);
    ASSERT_EQ(detalles.size(), 40);
    for (int i = 0; i < 39; ++i) {
        // Rows are 200 apart from y 2280, so the 39th, i = 38, stands at 2280 + 7600 = 9880.
        EXPECT_EQ(detalles[i].y, 2280 + 200 * i) << i;
        EXPECT_EQ(detalles[i].hoja, 0) << i;
        EXPECT_EQ(detalles[i].tamano, 7);
    }
    // On the new sheet, the first row stands at 2310, 30 lower than on sheet 0, because the
    // headings there sit at 2040 rather than 2010.
    EXPECT_EQ(detalles[39].y, 2310);
    EXPECT_EQ(detalles[39].hoja, 1);

    // The second sheet: page break, orientation, header, title and headings.
    const qsizetype salto = indice(archivo, ArchivoReporte::NuevaHoja);
    ASSERT_GT(salto, 0);
    // Only one page break is written for 40 rows.
    EXPECT_EQ(indice(archivo, ArchivoReporte::NuevaHoja, salto + 1), -1);
    EXPECT_EQ(archivo.value(salto + 1).crudo, ArchivoReporte::OrientacionHorizontal);
    EXPECT_EQ(archivo.value(salto + 2).crudo, QStringLiteral("pPos|440|350|KERVO|True|16|1|"));
    const QList<Linea> titulos = textos(archivo, s("CONSTANCIA DE EJECUCIÓN SWAP"));
    ASSERT_EQ(titulos.size(), 2);
    EXPECT_EQ(titulos[0].crudo, s("pPos|5911|1680|CONSTANCIA DE EJECUCIÓN SWAP|True|13|0|"));
    EXPECT_EQ(titulos[1].crudo, s("pPos|5911|1680|CONSTANCIA DE EJECUCIÓN SWAP|True|13|1|"));
    const QList<Linea> encabezados = textos(archivo, QStringLiteral("PERIODO TV CP SERIE"));
    ASSERT_EQ(encabezados.size(), 2);
    EXPECT_EQ(encabezados[0].y, 2010);
    EXPECT_EQ(encabezados[1].y, 2040);
    EXPECT_EQ(encabezados[1].hoja, 1);
    EXPECT_TRUE(encabezados[1].negrita);
    // The title and heading boxes are drawn again after the break, on sheet 1.
    EXPECT_EQ(indice(archivo, QStringLiteral("pCuadro|290|1640|16000|2040|1|")) > salto, true);
    EXPECT_EQ(indice(archivo, QStringLiteral("pCuadro|290|2040|16000|2310|1|")) > salto, true);
    // Both the last sheet and the sheet counter end at sheet 1.
    EXPECT_EQ(contexto.Reporte.iUltimaHoja, 1);
    EXPECT_EQ(contexto.Reporte.iContHoja, 1);

    // The page header of a declaration without order number.
    for (const char* texto : {"pPos|14140|400|Pag. 2|False|8|1|", "pPos|6710|670|    EXPORTADORES|True|9|1|",
                              "pPos|4840|1170|20481234567|True|8|1|", "pPos|9990|1170|09/2023|True|8|1|",
                              "pPos|14170|1440|4451234|False|8|1|",
                              "pPos|4840|1450|EXPORTADORA DEL SUR S.A.C.|True|8|1|",
                              "pPos|1990|1450|Razón social/Nombres|False|8|1|", "pCuadro|1840|1100|4390|1640|1|"})
        EXPECT_GE(indice(archivo, s(texto)), salto) << texto;
    // With no order or control number set, no "NRO. " text is printed.
    EXPECT_TRUE(textos(archivo, QStringLiteral("NRO. ")).isEmpty());

    // 40 rows: the count alone, no totals for SWAP.
    const QList<Linea> cuenta = textos(archivo, QStringLiteral("Cantidad total de registros  : "));
    ASSERT_EQ(cuenta.size(), 1);
    // The count comes 300 below the last row, which stood at 2310.
    EXPECT_EQ(cuenta[0].crudo, QStringLiteral("pPos|300|2610|Cantidad total de registros  : 40|False|7|1|"));
    EXPECT_TRUE(textos(archivo, QStringLiteral("Totales")).isEmpty());
}

// Sixty-three DUAs on a portrait page: 62 fit on sheet 0 at 200 apart from 2280, so index 61
// stands at 2280 + 12200 = 14480.
TEST_F(AnexosTest, APortraitAnnexBreaksAtItsSixtyThirdRowAndPrintsItsTotal)
{
    for (int i = 1; i <= 63; ++i)
        dua(QStringLiteral("235202300%1").arg(i, 4, 10, QLatin1Char('0')), QStringLiteral("100.10"));
    contexto.sNumeroOrden = QStringLiteral(" 123 ");
    // Of the nine-digit control number, the printed text is "87654321", its last eight digits.
    contexto.sNumeroControl = QStringLiteral("987654321");
    const QList<Linea> archivo = imprime({ImpRep::AnexoDua});
    EXPECT_EQ(archivo.value(1).crudo, ArchivoReporte::OrientacionVertical);
    const QList<Linea> detalles = Detalles(archivo);
    ASSERT_EQ(detalles.size(), 63);
    EXPECT_EQ(detalles[61].y, 14480);
    EXPECT_EQ(detalles[61].hoja, 0);
    EXPECT_EQ(detalles[62].y, 2310);
    EXPECT_EQ(detalles[62].hoja, 1);
    EXPECT_EQ(detalles[0].tamano, 8);

    // The control and order numbers, portrait, on both sheets.
    for (const char* texto : {"pCuadro|150|1640|2650|1910|1|", "pPos|300|1720|NRO. CONTROL: |False|8|1|",
                              "pPos|1800|1720|87654321|True|8|1|", "pPos|8700|1720|NRO. ORDEN: |False|8|0|",
                              "pPos|10000|1720|    123 |True|8|0|", "pPos|2850|400|TORVELIN - JXW|True|9|0|",
                              "pPos|1750|1450|Apellidos y nombres|False|8|0|"})
        EXPECT_GE(indice(archivo, s(texto)), 0) << texto;

    const QList<Linea> totales = textos(archivo, QString(65, QLatin1Char(' ')));
    ASSERT_EQ(totales.size(), 1);
    // 63 × 100.10 = 6306.30, printed as "6,306.30" after 65 blanks, at x 190 and 270 below the
    // last row.
    EXPECT_EQ(totales[0].texto, QString(65, QLatin1Char(' ')) + QStringLiteral("          6,306.30"));
    EXPECT_EQ(totales[0].x, 190);
    EXPECT_EQ(totales[0].y, 2580);
    EXPECT_EQ(indice(archivo, QStringLiteral("pPos|5300|2610|Totales :|False|8|1|")) > 0, true);
}

// Both annexes are empty. Purchases fills sheet 0 and the temporary annex starts sheet 1 after the
// only break, again landscape.
TEST_F(AnexosTest, AnEmptyAnnexPrintsItsZeroTotalsAndTheNoInformationText)
{
    const QList<Linea> archivo = imprime({ImpRep::AnexoAdquisiciones, ImpRep::AnexoTemporal});
    EXPECT_EQ(archivo.value(0).crudo, QStringLiteral("<!font!>Courier New<!/font!>"));
    EXPECT_EQ(archivo.value(1).crudo, ArchivoReporte::OrientacionHorizontal);
    EXPECT_EQ(archivo.value(2).crudo, QStringLiteral("<!Color!>&H00FFFFC0&<!/Color!>"));
    EXPECT_EQ(archivo.value(3).crudo, QStringLiteral("pPos|440|350|KERVO|True|16|0|"));
    const qsizetype salto = indice(archivo, ArchivoReporte::NuevaHoja);
    ASSERT_GT(salto, 0);
    // Everything before the break, from the header on, belongs to sheet 0.
    for (qsizetype i = 3; i < salto; ++i)
        EXPECT_EQ(archivo[i].hoja, 0) << archivo[i].crudo.toStdString();

    // A zero purchase total is "0.00" right-aligned in 18 columns.
    const QString cero = QString(14, QLatin1Char(' ')) + QStringLiteral("0.00");
    for (const char* texto : {"pPos|300|2040|Cantidad total de registros  : 0|False|7|0|",
                              "pPos|6000|2040|Totales :|False|7|0|", "pCuadro|290|3090|16000|3360|0|",
                              "pPos|300|3090|COMPROBANTES DE ADQUISICIONES|True|7|0|",
                              "pPos|300|3360|NO EXISTE INFORMACIÓN A DECLARAR|False|7|0|"})
        EXPECT_GT(indice(archivo, s(texto)), 3) << texto;
    // The zero totals line has 92 blanks and four zero amounts with two blanks between them, at x
    // 140 and 30 above the count line's y.
    EXPECT_GT(indice(archivo, QStringLiteral("pPos|140|2010|") + QString(92, QLatin1Char(' ')) + cero + QStringLiteral("  ")
                                  + cero + QStringLiteral("  ") + cero + QStringLiteral("  ") + cero
                                  + QStringLiteral("|False|7|0|")),
              0);
    // A zero total of the exports writes the point alone.
    const QString punto = QString(17, QLatin1Char(' ')) + QStringLiteral(".");
    // The exports totals line on sheet 1 is 103 blanks, a lone point, 30 blanks and another lone
    // point, printed at size 6.
    const QString totales = QString(103, QLatin1Char(' ')) + punto + QString(30, QLatin1Char(' ')) + punto;
    EXPECT_GT(indice(archivo, QStringLiteral("pPos|230|2010|") + totales + QStringLiteral("|False|6|1|")), salto);
    EXPECT_EQ(archivo.value(salto + 1).crudo, ArchivoReporte::OrientacionHorizontal);
    // sLineaActual holds the text of the last line written, which here is the temporary annex's
    // totals.
    EXPECT_EQ(contexto.Reporte.sLineaActual, totales);
}

// Each of boxes 873 to 875 set to "1" makes the purchases annex close with the count at y 2010 and
// no totals line.
TEST_F(AnexosTest, AnyOfBoxes873To875ClosesWithTheCountAlone)
{
    for (int casilla : {873, 874, 875}) {
        // Clears the previous iteration's box so that only one is set at a time.
        contexto.CasillasAltas.fill(QString());
        contexto.CasillasAltas[std::size_t(casilla - 861)] = QStringLiteral("1");
        // The boxes from 861 up live in CasillasAltas at index casilla − 861; this assertion
        // checks that the mapping reaches the box.
        ASSERT_EQ(contexto.Casilla(casilla), QStringLiteral("1"));
        const QList<Linea> archivo = imprime({ImpRep::AnexoAdquisiciones});
        EXPECT_GT(indice(archivo, QStringLiteral("pPos|300|2010|Cantidad total de registros  : 0|False|7|0|")), 0)
            << casilla;
        EXPECT_GT(indice(archivo, QStringLiteral("pCuadro|290|2010|16000|2280|0|")), 0) << casilla;
        EXPECT_TRUE(textos(archivo, QStringLiteral("Totales")).isEmpty()) << casilla;
        // The empty-annex text comes 540 below the row's top.
        EXPECT_GT(indice(archivo, s("pPos|300|3090|NO EXISTE INFORMACIÓN A DECLARAR|False|7|0|")), 0) << casilla;
    }
    contexto.CasillasAltas.fill(QString());
    // "1" with a trailing blank is not taken as set, and the totals come back.
    contexto.CasillasAltas[875 - 861] = QStringLiteral("1 ");
    EXPECT_FALSE(textos(imprime({ImpRep::AnexoAdquisiciones}), QStringLiteral("Totales")).isEmpty());
}

TEST_F(AnexosTest, PurchaseTotalsOfCreditNotesStandInParentheses)
{
    comprobante(1, QStringLiteral("07"));
    importe(1, QStringLiteral("1"), QStringLiteral("1"), QStringLiteral("410.40"), QStringLiteral("73.87"));
    compra(1);
    comprobante(2, QStringLiteral("01"));
    importe(2, QStringLiteral("1"), QStringLiteral("1"), QStringLiteral("100"), QStringLiteral("18"));
    compra(2);
    const QList<Linea> archivo = imprime({ImpRep::AnexoAdquisiciones});
    const QString cero = QString(14, QLatin1Char(' ')) + QStringLiteral("0.00");
    // A negative total takes 19 columns with one blank after it, while a zero takes 18 with two
    // blanks after it, so the line keeps its length.
    const QString esperado = QString(92, QLatin1Char(' ')) + QStringLiteral("(310.40)").rightJustified(19)
        + QStringLiteral(" ") + QStringLiteral("(55.87)").rightJustified(19) + QStringLiteral(" ") + cero
        + QStringLiteral("  ") + cero;
    EXPECT_GT(indice(archivo, QStringLiteral("pPos|6000|2780|Totales :|False|7|0|")), 0);
    EXPECT_GT(indice(archivo, QStringLiteral("pPos|140|2750|") + esperado + QStringLiteral("|False|7|0|")), 0);
    EXPECT_EQ(contexto.Reporte.sLineaActual, esperado);
}

// Types 01 and 05 fall in the types annex and 03 in third parties, and vouchers 2 and 5 are credit
// notes. Their FOB text "1,000.50" carries a thousands comma.
TEST_F(AnexosTest, ExportTotalsSubtractCreditNotesOnlyForTypes125)
{
    const Columnas columnas{{"Num_Dua", QStringLiteral("1182023000123")}, {"Mto_Fob_Fact", QStringLiteral("1,000.50")},
                            {"Mto_Fob_Parte", QStringLiteral("400")}};
    venta(1, QStringLiteral("01"), columnas);
    venta(2, QStringLiteral("05"), columnas, QStringLiteral("F001"), QStringLiteral("07"));
    venta(3, QStringLiteral("02"), {{"Mto_Fob_Fact", QStringLiteral("250")}});
    venta(4, QStringLiteral("03"), columnas);
    venta(5, QStringLiteral("03"), columnas, QStringLiteral("F001"), QStringLiteral("07"));
    const QList<Linea> archivo = imprime({ImpRep::AnexoTipos125, ImpRep::AnexoComisionistas});
    const QList<Linea> tipos = textos(archivo, QString(109, QLatin1Char(' ')) + QStringLiteral("     "));
    ASSERT_FALSE(tipos.isEmpty());
    // Types total: 1000.50 − 1000.50 + 250 = 250.00, so the credit note of type 05 is subtracted.
    EXPECT_EQ(tipos[0].texto, QString(109, QLatin1Char(' ')) + QStringLiteral("250.00").rightJustified(18));
    EXPECT_EQ(tipos[0].x, 150);
    // The types total line also starts with 114 blanks, so the third-party total is the last
    // match.
    const QList<Linea> terceros = textos(archivo, QString(114, QLatin1Char(' ')));
    ASSERT_FALSE(terceros.isEmpty());
    // Third parties add the credit note instead: 400 + 400 = 800.00 and 1000.50 + 1000.50 =
    // 2,001.00.
    EXPECT_EQ(terceros.last().texto, QString(114, QLatin1Char(' ')) + QStringLiteral("800.00").rightJustified(18)
                                         + QString(11, QLatin1Char(' ')) + QStringLiteral("2,001.00").rightJustified(18));
}

// Two DUA annexes of 40 rows each are printed with 82 lines already counted. The file has a single
// page break, ends on sheet 1, and shows two page headers.
TEST_F(AnexosTest, TagLinesOfEarlierSheetsBreakNoPage)
{
    for (int i = 1; i <= 40; ++i)
        dua(QStringLiteral("235202300%1").arg(i, 4, 10, QLatin1Char('0')), QStringLiteral("1"));
    lineasPrevias = 82;
    const QList<Linea> archivo = imprime({ImpRep::AnexoDua, ImpRep::AnexoDua});
    qsizetype saltos = 0;
    for (const Linea& linea : archivo)
        saltos += linea.crudo == ArchivoReporte::NuevaHoja ? 1 : 0;
    EXPECT_EQ(saltos, 1);
    EXPECT_EQ(contexto.Reporte.iContHoja, 1);
    EXPECT_EQ(textos(archivo, QStringLiteral("Pag. ")).size(), 2);
}

// A voucher with a null record type makes its purchases line fail while the driver prints the
// declaration.
TEST_F(AnexosTest, ANullWhereAValueIsDueEndsTheReportThroughTheDriver)
{
    comprobante(1, QStringLiteral("01"), QStringLiteral("F001"), QVariant());
    importe(1, QStringLiteral("1"), QStringLiteral("1"), QStringLiteral("100"), QStringLiteral("18"));
    compra(1);

    // A minimal driver: error headings and details are ignored, and the declaration is just the
    // DUA annex followed by the purchases annex, which holds the null value.
    class Anexos : public ImpRep::Reportes {
    public:
        explicit Anexos(ContextoExp& contexto) : contexto_(contexto) {}
        void Cabecera_Errores() override {}
        void Detalle_Errores(const QString&) override {}
        void Imprime_Declaracion(std::optional<ModFuncionesGenerales::RegistroSpool> registro) override
        {
            // ASSERT_TRUE can be used here because the override returns void.
            ASSERT_TRUE(ImpLinea::Abre_Archivo(contexto_.Reporte, std::move(*registro)));
            contexto_.Reporte.iContHoja = -1;
            ImpRep::Imprime_Anexo(contexto_, QStringLiteral("X"), ImpRep::AnexoDua);
            ImpRep::Imprime_Anexo(contexto_, QStringLiteral("Y"), ImpRep::AnexoAdquisiciones);
            ImpLinea::Cierra_Archivo(contexto_.Reporte);
        }

    private:
        ContextoExp& contexto_;
    } reportes(contexto);

    ModFuncionesGenerales::RegistroSpool registro =
        ModFuncionesGenerales::Get_ArchivoSpool(contexto, QStringLiteral("CDP014"), 6, Ruc);
    const QString ruta = registro.rutaArchivo();
    contexto.Reporte.iTipoReporte = ImpRep::TipoDeclaracion;
    // The driver reports failure. It shows one message with the error number and text, and leaves
    // neither the print file nor a SPOOL row.
    EXPECT_FALSE(ImpRep::Imprime_Reporte(contexto.Reporte, reportes, QString(), std::move(registro)));
    ASSERT_EQ(responder.boxes().size(), 1);
    EXPECT_EQ(responder.boxes()[0].text, s("Error Técnico : ( 94) Uso no válido de Null"));
    EXPECT_EQ(responder.boxes()[0].title, s("Impresión"));
    EXPECT_FALSE(QFileInfo::exists(ruta));
    EXPECT_EQ(base.scalar(QStringLiteral("SELECT COUNT(*) FROM SPOOL")).toInt(), 0);

    // A kind that has no annex is refused the same way.
    responder.clear();
    // An unknown kind such as "adq" throws ErrorImpresion from Imprime_Anexo itself, while
    // Linea_Anexo only returns an empty line for one.
    EXPECT_THROW(ImpRep::Imprime_Anexo(contexto, QStringLiteral("X"), QStringLiteral("adq")), ImpRep::ErrorImpresion);
}

} // namespace
