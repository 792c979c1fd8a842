// The tourist list import: the row of an accepted line, each field's checks
// by a table of cases, the exported mark, the reference invoice and
// duplicates, the package pass that removes this run's tourists of an
// invoice that breaks its packages or amounts, and the package totals.

#include "ImportacionPrueba.h"
#include "ImportacionTuristas.h"
#include "update/Module1.h"

#include <gmock/gmock.h>

namespace prueba {
namespace {

using ImportacionTuristas::Transferencia_TURISTA;
using ::testing::ElementsAre;

// Tourist files use the .pet extension. Rejections go to the RUC plus SWP.Err and SWP.Log.
const QString Extension = QStringLiteral(".pet");
// The twelve fields of a valid line, by position: 0 document, 1 and 2 surnames, 3 first name, 4
// second name, 5 country, 6 entry date, 7 package start, 8 package end, 9 unit price, 10 invoice
// series, 11 invoice number. Together they fit invoice 120 of the fixture.
const char* const Base[] = {"P7654321", "LEE",      "KIM",      "MIN",   "",     "US",
                            "20231108", "20231110", "20231115", "350.5", "F001", "120"};

// Starts from Base and overwrites the listed positions in order, so a later change to the same
// position wins.
QStringList campos(std::initializer_list<std::pair<int, const char*>> cambios = {})
{
    QStringList partes;
    for (const char* campo : Base)
        partes << s(campo);
    for (const auto& [posicion, valor] : cambios)
        partes[posicion] = s(valor);
    return partes;
}

// A whole line: the fields joined by | with the closing separator.
QString linea(std::initializer_list<std::pair<int, const char*>> cambios = {})
{
    return campos(cambios).join(QLatin1Char('|')) + QLatin1Char('|');
}

class TuristasTest : public ImportacionTest {
protected:
    // Every test has US and PE as known countries, and invoice 120 of period 202311 with 3
    // packages and one 1000.00 amount line in currency 1.
    TuristasTest()
    {
        Module1::Actualiza_Resumen_Turistas(contexto);
        for (const char* pais : {"US", "PE"})
            param(QStringLiteral("510"), s(pais), s("PAIS"));
        factura(120, "F001", "2023-11-05", 3);
        importe(120, "1", "1000.00");
    }

    // A type-13 invoice of the register with its export row and package row.
    void factura(int correl, const char* serie, const char* emision, const QVariant& paquetes,
                 const char* completa = "SI")
    {
        venta("202311", "01", s(serie), n20(QByteArray::number(correl).constData()), correl, emision);
        base.execute(QStringLiteral("INSERT INTO TMP_F0463EXPORTA (Doc_id_d, PeriodoCDP, Num_correl, Tip_Exportacion) "
                                    "VALUES (?, '202311', ?, '13')"),
                     {RucImporta, correl});
        // val_factura_paq takes completa: SI for a full invoice, NO for a partial one that cannot
        // serve as a reference. The package count is a QVariant.
        base.execute(QStringLiteral("INSERT INTO TMP_F0463PAQTURIST (cod_tip_doc_d, num_doc_id_d, per_declaracion, "
                                    "cod_formulario, per_cdp, num_correl, val_factura_paq, cnt_paq_vendido) "
                                    "VALUES (6, ?, '202311', '0463', '202311', ?, ?, ?)"),
                     {RucImporta, correl, s(completa), paquetes});
    }
    // destino tells apart the amount lines of one invoice; all of them add to its total, as
    // invoice 140 shows.
    void importe(int correl, const char* moneda, const char* monto, const char* destino = "01")
    {
        base.execute(QStringLiteral("INSERT INTO VAL_OPE_IMP (Tip_doc_d, Doc_id_d, Periodo, num_correl, cod_destino, "
                                    "num_destino, tip_moneda, mto_venta) VALUES (6, ?, '202311', ?, ?, '1', ?, ?)"),
                     {RucImporta, correl, s(destino), s(moneda), s(monto)});
    }
    // A tourist of an earlier run of the invoice.
    void anterior(int correl, const char* documento, const char* precio, const char* exportado = "SI")
    {
        // Earlier tourists get an empty exp_control, unlike the rows a run stores, whose mark is
        // their own line.
        base.execute(QStringLiteral("INSERT INTO TMP_F0463TURISTA (cod_tip_doc_d, num_doc_id_d, per_declaracion, "
                                    "cod_formulario, per_cdp, num_correl, num_id_turista, mto_unit, val_exportado, "
                                    "exp_control) VALUES (6, ?, '202311', '0463', '202311', ?, ?, ?, ?, '')"),
                     {RucImporta, correl, s(documento), s(precio).toDouble(), s(exportado)});
    }
    // Runs the tourist transfer over a .pet file of these lines.
    void corre(const QStringList& lineas) { ImportacionTest::corre<Transferencia_TURISTA>(Extension, lineas); }
    QString err() const { return RucImporta + QStringLiteral("SWP.Err"); }
    QStringList turistas()
    {
        QStringList documentos;
        const db::Recordset filas =
            base.query(QStringLiteral("SELECT num_id_turista FROM TMP_F0463TURISTA ORDER BY num_correl, num_id_turista"));
        for (int r = 0; r < filas.recordCount(); ++r)
            documentos << db::Recordset::textOf(filas.valueAt(r, 0));
        return documentos;
    }
    // The package row's two totals as text, "<null>" for none.
    QStringList totales(int correl)
    {
        // Reads only the first row; callers pass invoices that have a package row.
        const db::Recordset fila = base.query(
            QStringLiteral("SELECT mto_cons_exp, cnt_noexporta FROM TMP_F0463PAQTURIST WHERE num_correl = ?"), {correl});
        QStringList valores;
        for (int c = 0; c < 2; ++c) {
            const QVariant valor = fila.valueAt(0, c);
            valores << (valor.isNull() ? QStringLiteral("<null>") : db::Recordset::textOf(valor));
        }
        return valores;
    }
};

TEST_F(TuristasTest, StoresTheTouristWithItsInvoiceDaysAndMarkAndTotalsThePackage)
{
    corre({linea()});
    const db::Recordset fila = base.query(QStringLiteral(
        "SELECT cod_tip_doc_d, num_doc_id_d, per_declaracion, cod_formulario, per_cdp, num_correl, cod_tip_doc_ref, "
        "num_serie_ref, num_doc_ref, des_ape_pat, des_ape_mat, des_pri_nom, des_seg_nom, cod_pais_res, "
        "strftime('%d/%m/%Y', fec_ing_pais), strftime('%d/%m/%Y', fec_ini_paq), strftime('%d/%m/%Y', fec_fin_paq), "
        "mto_unit, val_dp, val_tp, val_exportado, strftime('%d/%m/%Y', fec_act), exp_control FROM TMP_F0463TURISTA"));
    ASSERT_EQ(fila.recordCount(), 1);
    QStringList valores;
    for (int c = 0; c < 23; ++c)
        valores << db::Recordset::textOf(fila.valueAt(0, c));
    // The columns follow the SELECT. 6 and 8 are the inclusive day counts from package start and
    // from entry to package end: 10 to 15 and 8 to 15 November. The mark is SI, and exp_control
    // holds the raw line.
    EXPECT_THAT(valores, ElementsAre("6", RucImporta, "202311", "0463", "202311", "120", "01", "F001", n20("120"), "LEE",
                                     "KIM", "MIN", "", "US", "08/11/2023", "10/11/2023", "15/11/2023", "350.5", "6", "8",
                                     "SI", "20/11/2023", linea()));
    // The package total is the one tourist's 350.5, and none is counted as not exported.
    EXPECT_THAT(totales(120), ElementsAre("350.5", "0"));
    EXPECT_EQ(estado.transferidos, 1);
    EXPECT_EQ(estado.rechazados, 0);
    // Only the tourist list is reloaded, and the last box reports success.
    EXPECT_THAT(recargas, ElementsAre(ImportacionExp::Lista::RT));
    EXPECT_TRUE(ultimaCaja(responder).text.endsWith(QStringLiteral(" transferido satisfactoriamente")));
}

TEST_F(TuristasTest, EachFieldIsCheckedAndRewritten)
{
    // Each case is one line validated field by field. Checking stops at the first failure, and
    // that field's code is compared.
    const struct {
        std::initializer_list<std::pair<int, const char*>> cambios;
        const char* codigo;   // of the first field that fails; empty when all pass
        int posicion = -1;    // the field whose rewritten value is compared
        const char* valor = "";
    } casos[] = {
        {{}, ""},
        {{{0, ""}}, "0155"},
        {{{0, "P234567890123456"}}, "0135"},
        {{{0, "P/1"}}, "0135"},
        {{{1, ""}}, "0199"},
        {{{1, "MUÑOZ"}}, "0199"},
        {{{2, ""}, {4, ""}}, ""},
        {{{2, "ABCDEFGHIJKLMNOPQRSTU"}}, "0200"},
        {{{3, ""}}, "0463 nombre"},
        {{{4, "A\"B"}}, "0202"},
        {{{5, "PE"}}, ""},
        {{{5, "XX"}}, "0140"},
        {{{5, "U"}}, "0139"},
        {{{6, "20230230"}}, "0153"},
        {{{7, "2023111"}}, "0203"},
        {{{8, "2023111A"}}, "0204"},
        {{{8, "20231109"}}, "0205"},
        {{{6, "20231101"}, {7, "20231110"}, {8, "20231121"}}, "0206"},
        {{{6, "20231116"}}, "0207"},
        // Several comparisons fail: the last one is told.
        {{{6, "20231112"}, {7, "20231112"}, {8, "20231111"}}, "0207"},
        {{{8, "20231120"}}, ""},
        {{{6, "20231115"}, {7, "20231115"}}, ""},
        {{{6, "20231109"}, {7, "20231101"}}, ""},
        {{{9, "150"}}, ""},
        {{{9, "0.125"}}, ""},
        {{{9, ""}}, "0212"},
        {{{9, "1.2.3"}}, "0122"},
        {{{9, "-5"}}, "0121"},
        {{{9, "12345678901"}}, "0123"},
        {{{9, "12345678901.5"}}, "0123"},
        {{{9, "1234567890.55"}}, ""},
        {{{9, "1,5"}}, "0107"},
        {{{10, "A7"}}, "", 10, "00A7"},
        {{{10, "F1"}}, "", 10, "00F1"},
        {{{10, ""}}, "0130"},
        {{{10, "F0012"}}, "0130"},
        {{{10, "F-1"}}, "0130"},
        {{{11, "123"}}, "", 11, "00000000000000000123"},
        {{{11, "12A"}}, "0131"},
        {{{11, "123456789012345678901"}}, "0131"},
    };
    for (const auto& caso : casos) {
        QStringList datos = campos(caso.cambios);
        SCOPED_TRACE(datos.join(QLatin1Char('|')).toStdString());
        // A fresh transfer per case, started with Inicia and Inicia_Linea, keeps one case's state
        // out of the next. sCodError is cleared so no earlier code can be read.
        Transferencia_TURISTA turista(contexto);
        turista.Inicia(estado);
        turista.Inicia_Linea();
        estado.sCodError.clear();
        bool valido = true;
        for (int p = 0; p < datos.size() && valido; ++p)
            valido = turista.Valida_Transf_TURISTA(datos[p], p, estado);
        EXPECT_EQ(valido, !*caso.codigo);
        // A valid line is compared against an empty code without reading sCodError.
        EXPECT_EQ(valido ? QString() : estado.sCodError, s(caso.codigo));
        if (caso.posicion >= 0) {
            EXPECT_EQ(datos[caso.posicion], s(caso.valor));
        }
    }
}

TEST(ValExportado, TheLaterDateMustFallInThePeriodAndTheStayBeShort)
{
    const struct {
        QDate emision;
        QDate inicio;
        int dias;
        const char* marca;
    } casos[] = {
        {QDate(2023, 11, 10), QDate(2023, 11, 10), 1, "NO"},  {QDate(2023, 11, 5), QDate(2023, 11, 10), 59, "SI"},
        {QDate(2023, 11, 5), QDate(2023, 11, 10), 60, "NO"},  {QDate(2023, 11, 5), QDate(2023, 10, 30), 5, "SI"},
        {QDate(2023, 12, 1), QDate(2023, 11, 10), 5, "NO"},   {QDate(2023, 10, 1), QDate(2023, 10, 10), 5, "NO"},
        {QDate(2023, 10, 25), QDate(2023, 11, 2), 5, "SI"},
    };
    // In this table the later of the two dates must fall in 202311: 1 December, or two October
    // dates, give NO, while 25 October with 2 November gives SI. 59 days give SI and 60 give NO.
    // Equal dates of 10 November with 1 day give NO.
    for (const auto& caso : casos)
        EXPECT_EQ(ImportacionTuristas::Val_Exportado(caso.emision, caso.inicio, caso.dias, QStringLiteral("202311")),
                  s(caso.marca))
            << caso.emision.toString().toStdString() << " " << caso.inicio.toString().toStdString() << " " << caso.dias;
}

TEST_F(TuristasTest, TheInvoiceMustExistAndTheTouristBeNewToIt)
{
    // Invoice 121 is stored with series 00A7, which the line's A7 reaches only after padding.
    factura(121, "00A7", "2023-11-05", 5);
    importe(121, "1", "5000.00");
    factura(122, "F001", "2023-11-05", 5, "NO");   // a partial invoice is no reference
    // P0000001 already belongs to invoice 120 from an earlier run.
    anterior(120, "P0000001", "10");
    // In order: unknown series F002, partial invoice 122, a new tourist, the same tourist again,
    // the earlier tourist, and A7 with number 121.
    corre({linea({{10, "F002"}}), linea({{11, "122"}}), linea(), linea(), linea({{0, "P0000001"}}),
           linea({{10, "A7"}, {11, "121"}})});
    // The duplicate check covers both a row of an earlier run and a row stored earlier in this
    // file.
    EXPECT_THAT(mensajes(err()),
                ElementsAre("No existe Factura de Referencia con la serie y número indicados",
                            "No existe Factura de Referencia con la serie y número indicados",
                            "Ya se ha registrado un turista con el mismo número de pasaporte o documento de identidad",
                            "Ya se ha registrado un turista con el mismo número de pasaporte o documento de identidad"));
    // The same document is accepted on invoice 121, so duplicates are judged per invoice.
    EXPECT_THAT(turistas(), ElementsAre("P0000001", "P7654321", "P7654321"));
    EXPECT_EQ(estado.transferidos, 2);
}

TEST_F(TuristasTest, TooManyTouristsForThePackagesRemovesOnlyThisRunsRows)
{
    // Invoice 130 has one package and already one tourist, so each new tourist goes past the
    // count.
    factura(130, "F001", "2023-11-05", 1);
    importe(130, "1", "9000.00");
    anterior(130, "EARLIER", "10");
    corre({linea({{0, "D1"}, {1, "AA"}, {2, "BB"}, {3, "CC"}, {11, "130"}}),
           linea({{0, "D2"}, {1, "AB"}, {2, ""}, {3, "CD"}, {11, "130"}})});
    // Both new rows are removed and the earlier one stays.
    EXPECT_THAT(turistas(), ElementsAre("EARLIER"));
    const QString mensaje = s("La cantidad de paquetes turísticos asociados a una Factura de Referencia debe ser menor o "
                              "igual a su cantidad de paquetes ingresados");
    // Each .Err line holds the document and names joined by hyphens, padded to 32, then a space,
    // the message and CR LF. The empty second surname leaves two hyphens.
    EXPECT_EQ(ansi::decode(bytes(err())), QStringLiteral("D1-AA-BB-CC").leftJustified(32) + QLatin1Char(' ') + mensaje
                                              + QStringLiteral("\r\n") + QStringLiteral("D2-AB--CD").leftJustified(32)
                                              + QLatin1Char(' ') + mensaje + QStringLiteral("\r\n"));
    // The .Log repeats the removed lines as read.
    EXPECT_EQ(ansi::decode(bytes(RucImporta + QStringLiteral("SWP.Log"))),
              linea({{0, "D1"}, {1, "AA"}, {2, "BB"}, {3, "CC"}, {11, "130"}}) + QStringLiteral("\r\n")
                  + linea({{0, "D2"}, {1, "AB"}, {2, ""}, {3, "CD"}, {11, "130"}}) + QStringLiteral("\r\n"));
    EXPECT_EQ(estado.rechazados, 2);
    EXPECT_EQ(estado.transferidos, 0);
    // The totals are recomputed from the earlier tourist alone: 10, and none not exported.
    EXPECT_THAT(totales(130), ElementsAre("10", "0"));
    EXPECT_EQ(contexto.nLineasRechazadas, 2);
}

TEST_F(TuristasTest, UnitPricesMayReachTheInvoicedAmountsWithThePartialInvoicesAndNoMore)
{
    // Invoice 140: two amount lines and a partial invoice naming it.
    factura(140, "F001", "2023-11-05", 5);
    importe(140, "1", "300.00");
    importe(140, "1", "200.00", "02");
    factura(141, "F001", "2023-11-06", 5, "NO");
    // The limit of 140 is 300 + 200 from its own lines plus the 100 of partial invoice 141, which
    // names it: 600 in all.
    base.execute(QStringLiteral("UPDATE TMP_F0463PAQTURIST SET num_serie_ref = 'F001', num_doc_ref = ? "
                                "WHERE num_correl = 141"),
                 {n20("140")});
    importe(141, "1", "100.00");
    // Invoice 150: one line of 100.
    factura(150, "F001", "2023-11-05", 5);
    importe(150, "1", "100.00");
    // E1 350 + E2 250 = 600 reaches 140's limit exactly, so both stay. E3 60 + E4 40.01 = 100.01
    // passes the 100 of invoice 150, so both are removed.
    corre({linea({{0, "E1"}, {9, "350"}, {11, "140"}}), linea({{0, "E2"}, {9, "250"}, {11, "140"}}),
           linea({{0, "E3"}, {9, "60"}, {11, "150"}}), linea({{0, "E4"}, {9, "40.01"}, {11, "150"}})});
    EXPECT_THAT(turistas(), ElementsAre("E1", "E2"));
    const QString mensaje =
        s("La suma de los precios unitarios por cada FR debe ser menor o igual a las bases imponibles de la FR más FPP");
    EXPECT_THAT(mensajes(err()), ElementsAre(mensaje, mensaje));
    EXPECT_THAT(totales(140), ElementsAre("600", "0"));
    // Invoice 150 ends with no tourist, and its totals stay null.
    EXPECT_THAT(totales(150), ElementsAre("<null>", "<null>"));
    EXPECT_THAT(etiquetas, ElementsAre("2 Transferidos", "2 Rechazados"));
}

TEST_F(TuristasTest, ADollarInvoiceWithoutItsRateRejectsThisRunsRowsAndTotalsAreStillMade)
{
    factura(160, "F001", "2023-11-05", 5);
    // Invoice 160 is in currency 2, and no rate exists for its issue date, 05/11/2023.
    importe(160, "2", "1000.00");
    // An earlier tourist marked NO, which the totals count as not exported.
    anterior(160, "EARLIER", "10", "NO");
    factura(170, "F001", "2023-11-07", 5);
    importe(170, "2", "100.00");
    // The rate for 07/11 turns 100 into 375, so F2's price of 375 is exactly its limit.
    cambio("2023-11-07", "3.750");
    // Stale totals on every package row, so the run has to overwrite or clear them.
    base.execute(QStringLiteral("UPDATE TMP_F0463PAQTURIST SET mto_cons_exp = 99, cnt_noexporta = 9"));
    corre({linea({{0, "F1"}, {11, "160"}}), linea({{0, "F2"}, {9, "375"}, {11, "170"}})});
    EXPECT_THAT(mensajes(err()), ElementsAre("Debe registrar el tipo de cambio para la fecha 05/11/2023"));
    EXPECT_THAT(turistas(), ElementsAre("EARLIER", "F2"));
    // 160 keeps only its earlier tourist: 0 exported amount and 1 not exported.
    EXPECT_THAT(totales(160), ElementsAre("0", "1"));
    EXPECT_THAT(totales(170), ElementsAre("375", "0"));
    // Invoice 120 has no tourist, so its stale 99 and 9 become null.
    EXPECT_THAT(totales(120), ElementsAre("<null>", "<null>"));
}

TEST_F(TuristasTest, APackageWithoutItsCountAdmitsNoTourist)
{
    // With a NULL package count, invoice 120 admits no tourist.
    base.execute(QStringLiteral("UPDATE TMP_F0463PAQTURIST SET cnt_paq_vendido = NULL WHERE num_correl = 120"));
    corre({linea()});
    EXPECT_EQ(estado.rechazados, 1);
    EXPECT_TRUE(turistas().isEmpty());
}

TEST_F(TuristasTest, TheMarksGoAtEveryRunAndAnEmptyFileStillRecomputesTheTotals)
{
    anterior(120, "EARLIER", "10");
    // The earlier row carries a mark so that its clearing can be seen.
    base.execute(QStringLiteral("UPDATE TMP_F0463TURISTA SET exp_control = 'OLD|'"));
    // A wrong field count refuses the file, after the marks are gone.
    corre({QStringLiteral("A|B|")});
    // The marks are cleared even though the file is then refused.
    EXPECT_EQ(base.scalar(QStringLiteral("SELECT exp_control FROM TMP_F0463TURISTA")).toString(), QString());
    // A refused file recomputes no totals and reloads nothing.
    EXPECT_THAT(totales(120), ElementsAre("<null>", "<null>"));
    EXPECT_TRUE(recargas.isEmpty());
    // An empty file still runs the totals pass, and 120 gets its earlier tourist's 10.
    corre({});
    EXPECT_THAT(totales(120), ElementsAre("10", "0"));
    EXPECT_THAT(recargas, ElementsAre(ImportacionExp::Lista::RT));
    EXPECT_TRUE(ultimaCaja(responder).text.endsWith(QStringLiteral(" transferido satisfactoriamente")));
}

TEST_F(TuristasTest, OnlyLinesBeforeTheFirstBlankOneAreCountedForTheirFields)
{
    // section(0, 10) keeps the first 11 fields, one short of twelve.
    const QString corta = linea({{0, "G1"}}).section(QLatin1Char('|'), 0, 10) + QLatin1Char('|');
    // The short line comes before any blank line, so the whole file is refused, the good first
    // line included.
    corre({linea(), corta});
    EXPECT_EQ(ultimaCaja(responder).text, s("El archivo de importación no tiene el número de campos correctos"));
    EXPECT_TRUE(turistas().isEmpty());

    // After the blank line, the short line is rejected alone, a line with a thirteenth field is
    // accepted, and an empty first name is rejected.
    corre({linea(), QString(), corta, linea({{0, "G2"}}) + QStringLiteral("EXTRA|"), linea({{0, "G3"}, {3, ""}})});
    EXPECT_THAT(mensajes(err()), ElementsAre("Faltan campos en su archivo de transferencia",
                                             "El primer nombre del turista no posee la estructura establecida por KERVO"));
    // G2 sorts before P7654321 on invoice 120.
    EXPECT_THAT(turistas(), ElementsAre("G2", "P7654321"));
}

TEST_F(TuristasTest, ARejectionThatCannotBeWrittenStopsThePassButNotTheTotals)
{
    factura(130, "F001", "2023-11-05", 1);
    importe(130, "1", "9000.00");
    anterior(130, "EARLIER", "10");
    // A folder where SWP.Err should be makes the rejection write fail.
    ASSERT_TRUE(QDir(carpeta.path()).mkdir(RucImporta + QStringLiteral("SWP.Err")));
    // Both lines go past the one package of 130.
    corre({linea({{0, "D1"}, {11, "130"}}), linea({{0, "D2"}, {11, "130"}})});
    // The failing row is gone even though its rejection was not written.
    EXPECT_THAT(turistas(), ElementsAre("D2", "EARLIER"));
    // The failed write shows an Error box and stops the pass, so D2 stays although it also goes
    // past the count.
    EXPECT_EQ(ultimaCaja(responder).title, QStringLiteral("Error"));
    // The totals count the rows that stayed.
    EXPECT_THAT(totales(130), ElementsAre("360.5", "0"));
    // The list is still reloaded.
    EXPECT_THAT(recargas, ElementsAre(ImportacionExp::Lista::RT));
}

} // namespace
} // namespace prueba
