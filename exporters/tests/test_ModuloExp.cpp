// The routines the declaration window, the export detail and the import
// share: DUA list, rates, DUA dates, counts, file format, FOB and paid-amount
// checks, and the reset of a tourist-package export.

#include "ModuloExp.h"
#include "TamblinTest.h"
#include "text/Ansi.h"

#include <QListWidget>
#include <QTemporaryDir>

using namespace prueba;
using ModuloExp::ComprobanteExp;

namespace {

// This RUC is set in the context and owns every row the helpers insert; comprobante's default
// literal is the same number.
const QString Ruc = QStringLiteral("20100066603");

class ModuloExpTest : public TamblinTest {
protected:
    ModuloExpTest()
    {
        // Prepares the installation for contexto and fixes the RUC and period that the routines
        // read to pick rows.
        instalacion.prepare(contexto);
        contexto.sRuc = Ruc;
        contexto.sPeriodo = s("201710");
        // The update program makes these on an installed database.
        base.executeScript(s("CREATE TABLE TMP_RESUMEN1 (Periodo TEXT(6) PRIMARY KEY, Ind_VistoBueno TEXT(1));"
                             "CREATE TABLE TMP_F0463PAQTURIST (num_doc_id_d TEXT(11), per_cdp TEXT(6), num_correl LONG,"
                             " num_serie_ref TEXT(20), num_doc_ref TEXT(20));"
                             "CREATE TABLE TMP_F0463TURISTA (num_doc_id_d TEXT(11), per_cdp TEXT(6), num_correl LONG,"
                             " num_id_turista TEXT(15));"));
    }

    // Adds a DUA whose declaration and shipment dates are both fecha, with an FOB of 1.00 and an
    // empty office.
    void dua(const char* numero, const char* fecha = "2017-10-20")
    {
        base.execute(s("INSERT INTO TMP_F0463DUA (num_dua, fec_dua, fec_embarque, Mto_FOB, Aduana) VALUES (?, ?, ?, '1.00', '')"),
                     {s(numero), s(fecha), s(fecha)});
    }
    // Adds a sale voucher whose tip_pago is tipo ("01" for an invoice, "07" for a credit note in
    // these tests) and whose number is the correlative as text. Get_Tipo_Pago reads tip_pago back.
    void comprobante(const char* periodo, qint64 correl, const char* tipo, const char* ruc = "20100066603")
    {
        base.execute(s("INSERT INTO COMP_VTA (Tip_doc_d, Doc_id_d, Periodo, ind_accion, tip_pago, num_serie_cdp, num_cdp,"
                       " tip_persona, tip_docsel, num_docsel, num_correl) VALUES (6, ?, ?, 'V', ?, '0001', ?, '02', '6', '1', ?)"),
                     {s(ruc), s(periodo), s(tipo), QString::number(correl), correl});
    }
    // Adds an export row on a DUA with its invoice FOB. fob is a QVariant, so an empty or null
    // amount can be stored.
    void exporta(const char* periodo, qint64 correl, const char* numDua, const QVariant& fob, const char* tipo = "01")
    {
        base.execute(s("INSERT INTO TMP_F0463EXPORTA (Doc_id_d, PeriodoCDP, Num_correl, Tip_Exportacion, Num_Dua, Mto_Fob_Fact)"
                       " VALUES (?, ?, ?, ?, ?, ?)"),
                     {Ruc, s(periodo), correl, s(tipo), s(numDua), fob});
    }
    // Adds an amount line for a voucher with its destination and currency; the tests use "1" for
    // soles and "2" for dollars.
    void linea(const char* periodo, qint64 correl, const char* destino, const char* moneda, const char* monto)
    {
        base.execute(s("INSERT INTO VAL_OPE_IMP (Tip_doc_d, Doc_id_d, Periodo, num_correl, cod_destino, num_destino,"
                       " tip_moneda, mto_venta) VALUES (6, ?, ?, ?, ?, '01', ?, ?)"),
                     {Ruc, s(periodo), correl, s(destino), s(moneda), s(monto)});
    }
    // Links credit note nota to an origin invoice by series and number, with its base in soles and
    // in dollars.
    void referencia(const char* periodo, qint64 nota, const char* serie, const char* numero, const char* soles,
                    const char* dolares)
    {
        base.execute(s("INSERT INTO CDP_REFERENC (Tip_doc_d, Doc_id_d, Periodo, Num_Correl, tip_doc_origen, num_serie_cdp,"
                       " num_doc_origen, mto_base_soles, mto_base_dolares) VALUES (6, ?, ?, ?, '01', ?, ?, ?, ?)"),
                     {Ruc, s(periodo), nota, s(serie), s(numero), s(soles), s(dolares)});
    }
};

TEST_F(ModuloExpTest, DuaListOffersNotesTheirOwnEntryFirst)
{
    dua("2352017000012");
    QListWidget lista;
    lista.addItem(s("anterior"));
    // The list is cleared first, so "anterior" is gone. A "07" note gets the notes entry ahead of
    // its DUAs.
    ModuloExp::Carga_Lista_DUAS(contexto, {s("07"), s("201709"), {}, {}, 3}, lista);
    ASSERT_EQ(lista.count(), 2);
    EXPECT_EQ(lista.item(0)->text(), s("DUA - Notas de débito y crédito vinculadas a exportaciones de periodos anteriores"));
    // The entry shows the DUA's first three digits, the office name padded to 40, the year digits
    // and the last six digits. The name does not come from the Aduana column, which dua() leaves
    // empty.
    EXPECT_EQ(lista.item(1)->text(), s("235  : ") + s("AEREA Y POSTAL DEL CALLAO").leftJustified(40, QLatin1Char(' '))
                                         + s("  -  2017  -  000012"));

    ModuloExp::Carga_Lista_DUAS(contexto, {s("01"), s("201709"), {}, {}, 3}, lista);
    ASSERT_EQ(lista.count(), 1);
    // An invoice ("01") gets no notes entry.
    EXPECT_TRUE(lista.item(0)->text().startsWith(s("235  : AEREA")));
}

TEST_F(ModuloExpTest, RateOfTheDayAndDuaDate)
{
    const auto tasa = [&](const char* ruc, const char* fecha, const QVariant& monto) {
        base.execute(s("INSERT INTO TIPOCAMBIO (Tip_doc_d, Doc_id_d, fec_cambio, mto_venta) VALUES (6, ?, ?, ?)"),
                     {s(ruc), s(fecha), monto});
    };
    tasa("20100066603", "2017-10-05 00:00:00", s("3.271"));
    tasa("20100066603", "2017-10-06 00:00:00", s("0"));
    tasa("20100066603", "2017-10-07 00:00:00", QVariant());
    tasa("20999999999", "2017-10-08 00:00:00", s("3.300"));
    EXPECT_EQ(ModuloExp::Get_Tipo_de_cambio(contexto, s("05/10/2017")), s("3.271"));
    // A zero rate, a null rate, another RUC's rate, a day without a row and an unfilled date mask
    // all give an empty string.
    for (const char* sinTasa : {"06/10/2017", "07/10/2017", "08/10/2017", "09/10/2017", "__/__/____"})
        EXPECT_EQ(ModuloExp::Get_Tipo_de_cambio(contexto, s(sinTasa)), QString()) << sinTasa;

    dua("1452017000081", "2017-10-20");
    // The stored date comes back as day/month/year; an unknown DUA gives an empty string.
    EXPECT_EQ(ModuloExp::Get_Fecha_DUA(contexto, s("1452017000081")), s("20/10/2017"));
    EXPECT_EQ(ModuloExp::Get_Fecha_DUA(contexto, s("1452017000082")), QString());
}

TEST_F(ModuloExpTest, CountsRowsAndReportsAnUnknownTable)
{
    dua("1452017000081");
    dua("1452017000082");
    EXPECT_EQ(ModuloExp::Cuenta_Registros(contexto, s("TMP_F0463DUA"), {}), 2);
    EXPECT_TRUE(responder.boxes().isEmpty());
    // An unknown table gives 0 and one error box whose text starts with code 3078. The statement
    // appended to the name is not run, since PARAM is still there.
    EXPECT_EQ(ModuloExp::Cuenta_Registros(contexto, s("NO_EXISTE; DROP TABLE PARAM"), {}), 0);
    ASSERT_EQ(responder.boxes().size(), 1);
    EXPECT_EQ(responder.boxes().constFirst().title, s("Error"));
    EXPECT_TRUE(responder.boxes().constFirst().text.startsWith(s("Error : 3078 Descripción : ")));
    EXPECT_TRUE(base.hasTable(s("PARAM")));
}

TEST(ValidaFormatoArchivo, LinesEndInBarsAndHoldTheFieldCount)
{
    QTemporaryDir carpeta;
    // Each line must end with a bar and hold exactly three fields. A fourth field, a missing last
    // bar or only two fields fail. A blank line followed by a line without bars, a file of blanks,
    // and an ñ written as ANSI all pass.
    const struct {
        const char* contenido;
        bool valido;
    } casos[] = {
        {"a|b|c|\r\nd|e|f|\r\n", true},
        {"a|b|c|\r\nd|e|f|\r\n\r\nbasura sin barras\r\n", true},
        {"a|b|c|\r\nd|e|f|g|\r\n", false},
        {"a|b|c|\r\nd|e|f\r\n", false},
        {"a|b|\r\nd|e|f|\r\n", false},
        {"  \r\n", true},
        {"a|b|ñ|\r\n", true},
    };
    int n = 0;
    for (const auto& caso : casos) {
        const QString ruta = carpeta.filePath(QStringLiteral("f%1.txt").arg(++n));
        QFile archivo(ruta);
        ASSERT_TRUE(archivo.open(QIODevice::WriteOnly));
        archivo.write(ansi::encode(QString::fromUtf8(caso.contenido)));
        archivo.close();
        EXPECT_EQ(ModuloExp::Valida_Formato_Archivo(ruta, 3), caso.valido) << caso.contenido;
    }
    // A missing file throws std::runtime_error instead of returning false.
    EXPECT_THROW(ModuloExp::Valida_Formato_Archivo(carpeta.filePath(QStringLiteral("falta.txt")), 3), std::runtime_error);
}

TEST_F(ModuloExpTest, DuaFobCountsOtherVouchersWithTheirSign)
{
    comprobante("201710", 1, "01");
    comprobante("201710", 2, "07");
    comprobante("201710", 3, "01");
    exporta("201710", 1, "1452017000081", s("1000.00"));
    exporta("201710", 2, "1452017000081", s("200.00"));
    exporta("201710", 3, "1452017000081", s("200.00"));
    exporta("201710", 4, "1452017000081", s(""));
    // Export 4 has no FOB and export 5 is on another DUA.
    exporta("201710", 5, "1452017000099", s("999.00"));

    Currency total;
    // A further invoice over what is left is refused; the total includes it.
    EXPECT_FALSE(ModuloExp::Valida_Monto_DUA(contexto, {s("01"), s("201710"), {}, {}, 9}, s("0.01"), s("1000.00"),
                                             s("1452017000081"), total));
    // Correlative 9 is new: 1000 for voucher 1, less 200 for note 2, plus 200 for voucher 3, plus
    // the typed 0.01 gives 1000.01, which is over the DUA's 1000.00.
    EXPECT_EQ(total, *Currency::parse(s("1000.01")));
    // A new credit note of 50 subtracts instead: 1000 - 50 = 950.
    EXPECT_TRUE(ModuloExp::Valida_Monto_DUA(contexto, {s("07"), s("201710"), {}, {}, 9}, s("50"), s("1000.00"),
                                            s("1452017000081"), total));
    EXPECT_EQ(total, *Currency::parse(s("950")));
    // Its own stored amount is replaced by the one typed, not counted twice.
    EXPECT_TRUE(ModuloExp::Valida_Monto_DUA(contexto, {s("01"), s("201710"), {}, {}, 3}, s("200.00"), s("1000.00"),
                                            s("1452017000081"), total));
    // 1000 - 200 + 200 = 1000 equals the limit, and equal passes.
    EXPECT_EQ(total, *Currency::parse(s("1000")));

    // Returns the voucher's tip_pago, or an empty string when the correlative is not registered.
    EXPECT_EQ(ModuloExp::Get_Tipo_Pago(contexto, s("201710"), 2), s("07"));
    EXPECT_EQ(ModuloExp::Get_Tipo_Pago(contexto, s("201710"), 77), QString());
}

TEST_F(ModuloExpTest, PaidAmountCoversTheBaseLessCreditNotes)
{
    comprobante("201710", 10, "01");
    // Invoice 10's soles base is 600 + 400 = 1000.
    linea("201710", 10, "01", "1", "600.00");
    linea("201710", 10, "02", "1", "400.00");
    // A credit note with two amount lines: its reference counts twice.
    comprobante("201710", 11, "07");
    linea("201710", 11, "01", "1", "50.00");
    linea("201710", 11, "02", "1", "50.00");
    referencia("201710", 11, "F0010001", "123", "100.00", "30.00");

    const auto pagado = [&](const char* monto) {
        return ModuloExp::Valida_Monto_Pagado(contexto, Ruc, s("201710"), s("10"), *Currency::parse(s(monto)),
                                              s("0001"), s("123"));
    };
    // 1000 less the reference's 100, counted twice, leaves 800. Exactly 800 passes and a cent less
    // fails.
    EXPECT_TRUE(pagado("800.00"));
    EXPECT_FALSE(pagado("799.99"));

    // A dollar invoice uses the dollar bases.
    comprobante("201710", 20, "01");
    linea("201710", 20, "01", "2", "300.00");
    comprobante("201710", 21, "07");
    linea("201710", 21, "01", "2", "30.00");
    referencia("201710", 21, "0002", "555", "99.00", "30.00");
    // The dollar base of 300 less the note's 30 dollar reference gives 270; the 99 in soles is not
    // used.
    EXPECT_TRUE(ModuloExp::Valida_Monto_Pagado(contexto, Ruc, s("201710"), s("20"), *Currency::parse(s("270")),
                                               s("0002"), s("555")));
    EXPECT_FALSE(ModuloExp::Valida_Monto_Pagado(contexto, Ruc, s("201710"), s("20"), *Currency::parse(s("269.99")),
                                                s("0002"), s("555")));
}

TEST_F(ModuloExpTest, TouristPackageResetReachesTheVouchersThatNameTheInvoice)
{
    const auto paquete = [&](const char* periodo, qint64 correl, const char* serieRef, const char* numRef) {
        base.execute(s("INSERT INTO TMP_F0463PAQTURIST (num_doc_id_d, per_cdp, num_correl, num_serie_ref, num_doc_ref)"
                       " VALUES (?, ?, ?, ?, ?)"),
                     {Ruc, s(periodo), correl, s(serieRef), s(numRef)});
    };
    const auto turista = [&](const char* periodo, qint64 correl, const char* pasaporte) {
        base.execute(s("INSERT INTO TMP_F0463TURISTA (num_doc_id_d, per_cdp, num_correl, num_id_turista) VALUES (?, ?, ?, ?)"),
                     {Ruc, s(periodo), correl, s(pasaporte)});
    };
    exporta("201710", 1, "", QVariant(), "13");   // FR 0001-100
    exporta("201710", 2, "", QVariant(), "13");   // FPP naming FR 0001-100
    exporta("201710", 3, "", QVariant(), "13");   // another package, untouched
    paquete("201710", 1, "", "");
    paquete("201710", 2, "0001", "100");
    paquete("201710", 3, "0001", "200");
    turista("201710", 1, "P1");
    turista("201710", 2, "P2");
    turista("201710", 3, "P3");
    base.execute(s("INSERT INTO TMP_RESUMEN1 (Periodo, Ind_VistoBueno) VALUES ('201710', '1'), ('201709', '1')"));

    // The invoice passed is series 0001, number 100, correlative 1.
    EXPECT_TRUE(ModuloExp::Elimina_Paquete_Turistico(contexto, {s("01"), s("201710"), s("0001"), s("100"), 1}));

    const auto columna = [&](const char* sql) {
        // Reads the first column of every row as text.
        QStringList valores;
        const db::Recordset filas = base.query(s(sql));
        for (int r = 0; r < filas.recordCount(); ++r)
            valores << db::Recordset::textOf(filas.valueAt(r, 0));
        return valores;
    };
    // Exports 1 and 2 lose their type 13; export 3 keeps it.
    EXPECT_EQ(columna("SELECT Tip_Exportacion FROM TMP_F0463EXPORTA ORDER BY Num_correl"), (QStringList{"", "", "13"}));
    // Packages 1 and 2 are removed; package 3, which names number 200, stays.
    EXPECT_EQ(columna("SELECT num_correl FROM TMP_F0463PAQTURIST ORDER BY num_correl"), QStringList{"3"});
    // Only tourist P1, of correlative 1, is removed; P2 stays although its package is gone.
    EXPECT_EQ(columna("SELECT num_id_turista FROM TMP_F0463TURISTA ORDER BY num_correl"), (QStringList{"P2", "P3"}));
    // The declared period's approval goes back to "0", while 201709 keeps "1".
    EXPECT_EQ(columna("SELECT Ind_VistoBueno FROM TMP_RESUMEN1 ORDER BY Periodo"), (QStringList{"1", "0"}));
    EXPECT_FALSE(contexto.EnTransaccion);
    EXPECT_TRUE(responder.boxes().isEmpty());
}

TEST_F(ModuloExpTest, TouristPackageResetFailingChangesNothing)
{
    exporta("201710", 1, "", QVariant(), "13");
    base.execute(s("INSERT INTO TMP_RESUMEN1 (Periodo, Ind_VistoBueno) VALUES ('201710', '1')"));
    // A later statement refused: the earlier ones are undone.
    base.execute(s("CREATE TRIGGER rechaza BEFORE UPDATE ON TMP_RESUMEN1 BEGIN SELECT RAISE(ABORT, 'no'); END"));

    // The trigger refuses the update of TMP_RESUMEN1, so the routine returns false.
    EXPECT_FALSE(ModuloExp::Elimina_Paquete_Turistico(contexto, {s("01"), s("201710"), s("0001"), s("100"), 1}));
    // The export type is still 13, so the earlier changes were rolled back.
    EXPECT_EQ(db::Recordset::textOf(base.scalar(s("SELECT Tip_Exportacion FROM TMP_F0463EXPORTA"))), s("13"));
    // One box reports the failure, and no transaction is left open.
    EXPECT_EQ(responder.boxes().size(), 1);
    EXPECT_FALSE(contexto.EnTransaccion);
}

} // namespace
