// A voucher in the database: its save with its parts in one transaction,
// its reload into the work tables, the duplicate tests, the total in soles,
// party numbers, and the list's deletions and annulment.

#include "CheckCode.h"
#include "Instalacion.h"
#include "ModComprobante.h"
#include "clock/Clock.h"

#include <gmock/gmock.h>

using namespace prueba;
using ModComprobante::Comprobante;
using ModComprobante::Resultado;

namespace {

const QString Periodo = QStringLiteral("201005");
const QString Proveedor = QStringLiteral("20444444441");

// The fixture writes into a real test database through RegistroTest, so each test sees the tables
// its own inserts and saves leave behind.
class MorvaneComprobanteTest : public RegistroTest {
protected:
    MorvaneComprobanteTest()
    {
        // The clock sits a month after the period, which decides the out-of-term flags stored
        // below.
        sysclock::setForTests([] { return QDateTime(QDate(2010, 6, 15), QTime(9, 0)); });
        prepara();
        contexto.sRuc = RucAndina;
        contexto.sPeriodo = Periodo;
        contexto.sOpcion = QStringLiteral("3");
        contexto.sModo = QStringLiteral("NUEVO");
        // "1" is the state a new save expects. The annul test shows that "0" in a change makes the
        // save answer Anulado.
        contexto.sEstadoCdp = QStringLiteral("1");
    }

    // An invoice of an inland purchase from a company.
    static Comprobante factura()
    {
        // An inland purchase from a company identified by RUC, with both the detraction and
        // retention questions answered "no".
        Comprobante v;
        v.operacion = QStringLiteral("01");
        v.tipo = QStringLiteral("01");
        v.fecha = QStringLiteral("10/05/2010");
        v.serie = QStringLiteral("F001");
        v.numero = QStringLiteral("00000000000000000045");
        v.conPersona = true;
        v.persona = s("02 PERSONA JURIDICA");
        v.documento = s("6 REG. UNICO DE CONTRIBUYENTES");
        v.numeroParte = Proveedor;
        v.nombre = s("DISTRIBUIDORA NORTE S.A.");
        v.detraccionNo = true;
        v.retencionNo = true;
        return v;
    }

    // A sale of operation 01 with a customer identified by RUC.
    Comprobante venta(const char* tipo, const char* serie, const char* numero)
    {
        // Switches the context to sales as a side effect, so every later save in the same test is
        // a sale until sOpcion is set back.
        contexto.sOpcion = QStringLiteral("4");
        Comprobante v = factura();
        v.tipo = s(tipo);
        v.serie = s(serie);
        v.numero = s(numero);
        v.detraccionNo = false;
        v.retencionNo = false;
        return v;
    }

    // Columns go in the order destination, line, currency, base, ISC, IGV and others. Currency "2"
    // with a rate row is what Get_monto converts.
    void importe(const char* destino, const char* moneda, const char* venta, const char* isc, const char* igv,
                 const char* otros, const char* linea = "1")
    {
        base.execute(QStringLiteral("INSERT INTO TMP_IMPORTES VALUES (?, ?, ?, ?, ?, ?, ?)"),
                     {s(destino), s(linea), s(moneda), s(venta), s(isc), s(igv), s(otros)});
    }

    // Every reference has the same type, series and date. Two rows with the same number collide on
    // the stored key, as the failed-save test relies on.
    void referencia(int correlativo, const char* numero, const char* igv)
    {
        base.execute(QStringLiteral("INSERT INTO TMP_REFERENCIA VALUES (?, '01', 'F001', ?, '2010-04-01', '0.00', "
                                    "'0.00', '0.000', '100.00', ?)"),
                     {correlativo, s(numero), s(igv)});
    }

    Resultado graba(const Comprobante& v) { return ModComprobante::Graba_comprobante(contexto, v); }

    // The column name is pasted into the SQL, so only literal column names may be passed.
    QVariant cabecera(const char* columna, int correlativo = 1)
    {
        return base.scalar(QStringLiteral("SELECT ") + s(columna)
                               + QStringLiteral(" FROM COMP_VTA WHERE Doc_id_d = ? AND Periodo = ? AND num_correl = ?"),
                           {RucAndina, Periodo, correlativo});
    }

    // Counts a whole work table, which the save empties only when it succeeds.
    int trabajo(const char* tabla) { return base.scalar(QStringLiteral("SELECT COUNT(*) FROM ") + s(tabla)).toInt(); }

    // Every row the save writes, of every table it writes.
    int guardadas()
    {
        // Sums the declarant's rows over every permanent table the save touches; zero proves that
        // nothing of a refused save remains.
        int total = 0;
        for (const char* tabla : {"COMP_VTA", "VAL_OPE_IMP", "CDP_REFERENC", "FORMA_PAGO", "PROVEEDOR", "CORREL_ID",
                                  "CORRELATIVO"})
            total += filas(s(tabla), RucAndina);
        return total;
    }
};

TEST_F(MorvaneComprobanteTest, VouchersAreStoredInTheirStoredForms)
{
    // A successful save empties the work amounts, so each voucher in this test inserts its own
    // line first.
    importe("1", "1", "100.00", "0.00", "18.00", "0.00");
    Comprobante recibo = factura();
    recibo.tipo = QStringLiteral("10");
    recibo.serie = QStringLiteral("123");   // a series left in the box is not stored for type 10
    ASSERT_EQ(graba(recibo), Resultado::Grabado);
    // A type 10 series is stored as twenty X's, even though a series was typed.
    EXPECT_EQ(cabecera("num_serie_cdp", 1).toString(), s("XXXXXXXXXXXXXXXXXXXX"));
    // The type 10 purchase is stored out of term even though fueraPlazo was left unset.
    EXPECT_EQ(cabecera("ind_FueraPlazo", 1).toString(), s("1"));
    EXPECT_EQ(cabecera("fec_emision", 1).toDate(), QDate(2010, 5, 10));

    importe("1", "1", "100.00", "0.00", "18.00", "0.00");
    Comprobante poliza = factura();
    poliza.operacion = QStringLiteral("02");
    poliza.tipo = QStringLiteral("52");
    poliza.serie = QStringLiteral("2010");
    poliza.numero = QStringLiteral("000042");
    poliza.aduana = s("235           AEREA Y POSTAL DEL CALLAO");
    // For type 52 the flag is set but stored as "0".
    poliza.fueraPlazo = true;
    ASSERT_EQ(graba(poliza), Resultado::Grabado);
    // The number is joined with the first word of the customs office text, the office padding
    // being dropped.
    EXPECT_EQ(cabecera("num_cdp", 2).toString(), s("000042-235"));
    EXPECT_EQ(cabecera("ind_FueraPlazo", 2).toString(), s("0"));

    importe("1", "1", "100.00", "0.00", "18.00", "0.00");
    // A range sale has no single number; its series is set afterwards, and its party fields are
    // cleared.
    Comprobante rango = venta("99", "", "");
    rango.desde = QStringLiteral("000000007");
    rango.hasta = QStringLiteral("000000012");
    rango.conPersona = false;
    rango.persona.clear();
    rango.documento.clear();
    rango.numeroParte.clear();
    rango.serie = QStringLiteral("0001");
    ASSERT_EQ(graba(rango), Resultado::Grabado);
    EXPECT_EQ(cabecera("num_cdp", 3).toString(), s("000000007-000000012"));
    // With no party, all three party columns are stored as "99".
    for (const char* columna : {"tip_persona", "tip_docsel", "num_docsel"})
        EXPECT_EQ(cabecera(columna, 3).toString(), s("99")) << columna;
    // The sale stores an empty out-of-term flag rather than "0" or "1".
    EXPECT_EQ(cabecera("ind_FueraPlazo", 3).toString(), s(""));
    EXPECT_EQ(cabecera("ind_accion", 3).toString(), s("4"));

    // Every header carries the check code of its first nine columns.
    const db::Recordset fila = base.query(QStringLiteral("SELECT * FROM COMP_VTA WHERE num_correl = 2"));
    // The header is read back and the check code recomputed over nine columns, so any column
    // written after the code was computed would show here.
    EXPECT_EQ(fila.text(QStringLiteral("cNumero")), ModFuncionesGenerales::Genera_cNumero(fila, 9));
}

TEST_F(MorvaneComprobanteTest, CorrelativesRunAcrossClassesAndAChangeKeepsItsOwn)
{
    importe("1", "1", "100.00", "0.00", "18.00", "0.00");
    importe("2", "1", "50.00", "0.00", "9.00", "0.00");
    // Two amount lines of different destinations are stored under the voucher, together with the
    // supplier's name.
    ASSERT_EQ(graba(factura()), Resultado::Grabado);
    EXPECT_EQ(contexto.nCorrelativo, 1);
    EXPECT_EQ(filas(QStringLiteral("VAL_OPE_IMP"), RucAndina), 2);
    EXPECT_EQ(base.scalar(QStringLiteral("SELECT Des_nomsel FROM PROVEEDOR WHERE num_docsel = ?"), {Proveedor}).toString(),
              s("DISTRIBUIDORA NORTE S.A."));

    importe("1", "1", "10.00", "0.00", "1.80", "0.00");
    // A sale after a purchase takes the next correlative, 2, so purchases and sales share one
    // counter.
    ASSERT_EQ(graba(venta("01", "0001", "00000000000000000007")), Resultado::Grabado);
    EXPECT_EQ(contexto.nCorrelativo, 2);
    EXPECT_EQ(cabecera("ind_accion", 2).toString(), s("4"));

    // The purchase opened again: one amount line left, a new name for the party.
    contexto.sOpcion = QStringLiteral("3");
    contexto.sModo = QStringLiteral("MODIFICA");
    // The old check code is kept to prove the save recomputes it after the columns change.
    const QString antes = cabecera("cNumero", 1).toString();
    // Loading copies both stored amount lines back into the work table, where they are edited
    // before the new save.
    ModComprobante::Carga_Importes(contexto, 1);
    EXPECT_EQ(trabajo("TMP_IMPORTES"), 2);
    base.execute(QStringLiteral("DELETE FROM TMP_IMPORTES WHERE cod_destino = '2'"));
    Comprobante cambio = factura();
    // The correlative names which stored voucher the change replaces.
    cambio.correlativo = 1;
    cambio.nombre = s("DISTRIBUIDORA NORTE S.A.C.");
    cambio.detraccionNo = false;
    cambio.detraccionSi = true;
    // Only the first word of the rate text, "00101", is stored.
    cambio.tasa = s("00101    9% AZUCAR");
    cambio.constancia = QStringLiteral("000000000123456");
    cambio.retencionNo = true;
    ASSERT_EQ(graba(cambio), Resultado::Grabado);
    EXPECT_EQ(contexto.nCorrelativo, 1);
    EXPECT_EQ(filas(QStringLiteral("COMP_VTA"), RucAndina), 2);
    // Voucher 1's lines are replaced, not added to: its remaining line plus the sale's line make
    // two.
    EXPECT_EQ(filas(QStringLiteral("VAL_OPE_IMP"), RucAndina), 2);   // one of each voucher
    EXPECT_EQ(base.scalar(QStringLiteral("SELECT COUNT(*) FROM VAL_OPE_IMP WHERE num_correl = 1")).toInt(), 1);
    EXPECT_EQ(cabecera("ind_detracc").toString(), s("1"));
    EXPECT_EQ(cabecera("tip_tasa").toString(), s("00101"));
    EXPECT_EQ(cabecera("num_const_det").toString(), s("000000000123456"));
    // The check code changes because the detraction columns it covers have changed.
    EXPECT_NE(cabecera("cNumero").toString(), antes);
    const db::Recordset fila = base.query(QStringLiteral("SELECT * FROM COMP_VTA WHERE num_correl = 1"));
    EXPECT_EQ(fila.text(QStringLiteral("cNumero")), ModFuncionesGenerales::Genera_cNumero(fila, 9));
    EXPECT_EQ(base.scalar(QStringLiteral("SELECT Des_nomsel FROM PROVEEDOR WHERE num_docsel = ?"), {Proveedor}).toString(),
              s("DISTRIBUIDORA NORTE S.A.C."));
    // The shared counter still holds 2, the last issued, since a change does not advance it.
    EXPECT_EQ(base.scalar(QStringLiteral("SELECT num_correl FROM CORREL_ID WHERE Doc_id_d = ?"), {RucAndina}).toInt(), 2);
}

TEST_F(MorvaneComprobanteTest, ASuccessfulSaveEmptiesTheWorkTablesAndStoresReferencesAndPayments)
{
    importe("1", "1", "100.00", "0.00", "18.00", "0.00");
    referencia(1, "0000045", "18.00");
    // A work payment whose amount is typed without decimals.
    base.execute(QStringLiteral("INSERT INTO TMP_FORMA_PAGO VALUES (1, '001', '02', '778899', '2010-05-12', '1500')"));
    ASSERT_EQ(graba(factura()), Resultado::Grabado);
    // Only a successful save empties all three work tables.
    for (const char* tabla : {"TMP_IMPORTES", "TMP_REFERENCIA", "TMP_FORMA_PAGO"})
        EXPECT_EQ(trabajo(tabla), 0) << tabla;
    // The stored amount gains two decimals: "1500" is read back as "1500.00".
    EXPECT_EQ(base.scalar(QStringLiteral("SELECT Mto_operac FROM FORMA_PAGO WHERE Num_correl = 1")).toString(),
              s("1500.00"));
    const db::Recordset nota = base.query(QStringLiteral("SELECT * FROM CDP_REFERENC"));
    ASSERT_EQ(nota.recordCount(), 1);
    // The reference is stored under the correlative of the voucher it belongs to.
    EXPECT_EQ(nota.value(QStringLiteral("Num_Correl")).toInt(), 1);
    EXPECT_EQ(nota.text(QStringLiteral("mto_igv_soles")), s("18.00"));
    // References carry a check code over seven columns, against the header's nine.
    EXPECT_EQ(nota.text(QStringLiteral("cNumero")), ModFuncionesGenerales::Genera_cNumero(nota, 7));

    // Loaded again for a change: the reference takes 1 as its correlative.
    ModComprobante::Carga_Notas(contexto, 1);
    ModComprobante::Carga_FormaDePago(contexto, 1);
    EXPECT_EQ(base.scalar(QStringLiteral("SELECT Num_correl FROM TMP_REFERENCIA")).toInt(), 1);
    EXPECT_EQ(base.scalar(QStringLiteral("SELECT Mto_operac FROM TMP_FORMA_PAGO")).toString(), s("1500.00"));
    // Another period holds none of them.
    contexto.sPeriodo = QStringLiteral("201006");
    ModComprobante::Carga_Notas(contexto, 1);
    EXPECT_EQ(trabajo("TMP_REFERENCIA"), 0);
}

TEST_F(MorvaneComprobanteTest, AFailedSaveWritesNothingAndKeepsTheWorkTables)
{
    importe("1", "1", "100.00", "0.00", "18.00", "0.00");
    // Two work references naming the same voucher: the second is refused by the key.
    referencia(1, "0000045", "18.00");
    referencia(2, "0000045", "18.00");
    // A party without a document takes a generated number, which ends up in CORRELATIVO.
    Comprobante sinDocumento = factura();
    sinDocumento.persona = s("03 SUJETO NO DOMICILIADO");
    sinDocumento.documento = s("- VARIOS - SIN DOCUMENTO");
    sinDocumento.numeroParte = QStringLiteral("00000001");
    // The duplicate reference makes the save throw DbError. The party and amounts written before
    // it are rolled back, and both transaction flags end cleared.
    EXPECT_THROW(graba(sinDocumento), db::DbError);
    EXPECT_EQ(guardadas(), 0);
    // The work tables keep their rows, so the user can correct and save again without retyping.
    EXPECT_EQ(trabajo("TMP_IMPORTES"), 1);
    EXPECT_EQ(trabajo("TMP_REFERENCIA"), 2);
    EXPECT_FALSE(contexto.bTransaccionGrabar);
    EXPECT_FALSE(contexto.EnTransaccion);

    // A statement refused half-way (the references, after the party and the
    // amounts) leaves nothing of the voucher either.
    base.execute(QStringLiteral("DELETE FROM TMP_REFERENCIA WHERE Num_correl = 2"));
    // The trigger aborts every reference insert, forcing a failure late in the save.
    base.execute(QStringLiteral("CREATE TRIGGER falla BEFORE INSERT ON CDP_REFERENC BEGIN SELECT RAISE(ABORT, 'falla'); END"));
    EXPECT_THROW(graba(sinDocumento), db::DbError);
    EXPECT_EQ(guardadas(), 0);

    base.execute(QStringLiteral("DROP TRIGGER falla"));
    // With the trigger gone the save succeeds. The party number is still "00000001", so neither
    // failed attempt used one up.
    ASSERT_EQ(graba(sinDocumento), Resultado::Grabado);
    EXPECT_EQ(base.scalar(QStringLiteral("SELECT num_correl FROM CORRELATIVO WHERE Doc_id_d = ?"), {RucAndina}).toString(),
              s("00000001"));
    // The stored document code is the first word of the document text, "-".
    EXPECT_EQ(cabecera("tip_docsel").toString(), s("-"));
}

TEST_F(MorvaneComprobanteTest, AnAnnulledOrRegisteredVoucherIsNotSavedAgain)
{
    importe("1", "1", "100.00", "0.00", "18.00", "0.00");
    ASSERT_EQ(graba(factura()), Resultado::Grabado);
    // The first save emptied the work table, so the repeated save needs its own amount line.
    importe("1", "1", "100.00", "0.00", "18.00", "0.00");
    // The same supplier, type, series and number in the same period is refused without writing
    // anything.
    EXPECT_EQ(graba(factura()), Resultado::YaRegistrado);
    // Another supplier's voucher of the same type, series and number is another voucher.
    Comprobante otro = factura();
    otro.numeroParte = QStringLiteral("20555555552");
    EXPECT_EQ(graba(otro), Resultado::Grabado);

    // In change mode with the state "0", the save answers Anulado and stores nothing; the two
    // vouchers already saved remain.
    contexto.sModo = QStringLiteral("MODIFICA");
    contexto.sEstadoCdp = QStringLiteral("0");
    Comprobante cambio = factura();
    cambio.correlativo = 1;
    EXPECT_EQ(graba(cambio), Resultado::Anulado);
    EXPECT_EQ(filas(QStringLiteral("COMP_VTA"), RucAndina), 2);
}

TEST_F(MorvaneComprobanteTest, PartyNumbersRunOverAllPeriodsOfTheDeclarant)
{
    // With no rows for the declarant the first number is "00000001".
    EXPECT_EQ(ModComprobante::GeneraNumeroDeDocumento(contexto), s("00000001"));
    base.execute(QStringLiteral("INSERT INTO CORRELATIVO VALUES (6, ?, '201004', '00000007')"), {RucAndina});
    base.execute(QStringLiteral("INSERT INTO CORRELATIVO VALUES (6, ?, '201005', '00000012')"), {RucAndina});
    // The other declarant's higher number is ignored. This declarant's largest over all periods,
    // 12, gives 13.
    base.execute(QStringLiteral("INSERT INTO CORRELATIVO VALUES (6, ?, '201005', '00000099')"), {RucSur});
    EXPECT_EQ(ModComprobante::GeneraNumeroDeDocumento(contexto), s("00000013"));

    // The period's row follows the last number saved in it.
    ModComprobante::Graba_Correlativo(contexto, QStringLiteral("00000013"));
    contexto.sPeriodo = QStringLiteral("201006");
    ModComprobante::Graba_Correlativo(contexto, QStringLiteral("00000014"));
    EXPECT_EQ(filas(QStringLiteral("CORRELATIVO"), RucAndina), 3);
    EXPECT_EQ(base.scalar(QStringLiteral("SELECT num_correl FROM CORRELATIVO WHERE Doc_id_d = ? AND Periodo = '201005'"),
                          {RucAndina})
                  .toString(),
              s("00000013"));
}

TEST_F(MorvaneComprobanteTest, DuplicatesOfPurchasesNameTheSupplierAndSalesTheirCancelledRanges)
{
    comprobante(RucAndina, Periodo, 1);   // purchase 07 F001 0000123 of 20444444441
    Comprobante nota = factura();
    nota.tipo = QStringLiteral("07");
    nota.numero = QStringLiteral("0000123");
    // The result means "registrable". The same supplier's voucher in the same period is not.
    EXPECT_FALSE(ModComprobante::Existe_serie_numero(contexto, nota));
    nota.numeroParte = QStringLiteral("20555555552");
    // The same type, series and number from another supplier is a different voucher, so it can be
    // registered.
    EXPECT_TRUE(ModComprobante::Existe_serie_numero(contexto, nota));
    // The search is limited to the period: the same supplier's voucher in the next period is
    // registrable.
    contexto.sPeriodo = QStringLiteral("201006");
    nota.numeroParte = Proveedor;
    EXPECT_TRUE(ModComprobante::Existe_serie_numero(contexto, nota));

    // Sales: an annulled sale counts, whatever the customer; so do the ranges.
    contexto.sPeriodo = Periodo;
    // Adds an annulled sale with another customer and a cancelled range from 100 to 200.
    base.execute(QStringLiteral("INSERT INTO COMP_VTA (Tip_doc_d, Doc_id_d, Periodo, ind_accion, tip_registro, tip_pago, "
                                "num_serie_cdp, num_cdp, tip_persona, tip_docsel, num_docsel, num_correl, ind_estado) "
                                "VALUES (6, ?, ?, '4', '01', '01', '0001', '00000000000000000050', '02', '6', "
                                "'20999999991', 2, '0'), (6, ?, ?, '4', '01', '01', '0001', '000000100-000000200', "
                                "'99', '99', '99', 3, '3')"),
                 {RucAndina, Periodo, RucAndina, Periodo});
    // Number 50 is taken even though annulled and sold to another customer. 99 and 201 are free,
    // and 100, 150 and 200 fall inside the range, both ends included.
    const struct {
        const char* numero;
        bool registrable;
    } casos[] = {{"00000000000000000050", false}, {"00000000000000000099", true},  {"00000000000000000100", false},
                 {"00000000000000000150", false}, {"00000000000000000200", false}, {"00000000000000000201", true}};
    for (const auto& caso : casos) {
        const Comprobante v = venta("01", "0001", caso.numero);
        EXPECT_EQ(ModComprobante::Existe_serie_numero(contexto, v), caso.registrable) << caso.numero;
    }
}

TEST_F(MorvaneComprobanteTest, TheTotalInSolesAndTheZeroIgvOfReferences)
{
    // An empty work table gives a default Currency, not nullopt; nullopt is kept for a missing
    // exchange rate.
    EXPECT_EQ(ModComprobante::Get_monto(contexto, QStringLiteral("10/05/2010")), Currency());
    importe("1", "1", "100.00", "5.00", "18.00", "1.50");
    // Destination 1 adds all four amounts (100+5+18+1.5=124.5), while destination 4 adds only base
    // and others (200+2=202), for a total of 326.5.
    importe("4", "1", "200.00", "7.00", "36.00", "2.00");
    // Destination 4 adds only its base and others.
    EXPECT_EQ(ModComprobante::Get_monto(contexto, QStringLiteral("10/05/2010")), Currency::parse(s("326.50")));

    // Currency "2" with no rate row for the issue date gives nullopt.
    base.execute(QStringLiteral("UPDATE TMP_IMPORTES SET tip_moneda = '2'"));
    EXPECT_EQ(ModComprobante::Get_monto(contexto, QStringLiteral("10/05/2010")), std::nullopt);
    // Of the two rates in the row the second is used: 326.5 × 2.850 = 930.525.
    base.execute(QStringLiteral("INSERT INTO TIPOCAMBIO VALUES (6, ?, '2010-05-10', '2.830', '2.850', '000000')"),
                 {RucAndina});
    EXPECT_EQ(ModComprobante::Get_monto(contexto, QStringLiteral("10/05/2010")), Currency::parse(s("930.525")));

    // With no references the answer is false.
    EXPECT_FALSE(ModComprobante::Verifica_IGV_Referencia(contexto));
    referencia(1, "0000045", "18.00");
    EXPECT_FALSE(ModComprobante::Verifica_IGV_Referencia(contexto));
    // One zero-IGV reference among others makes the answer true.
    referencia(1, "0000046", "0.00");
    EXPECT_TRUE(ModComprobante::Verifica_IGV_Referencia(contexto));
}

TEST_F(MorvaneComprobanteTest, DeletingAVoucherTakesOnlyItsOwnRowsByItsKey)
{
    comprobante(RucAndina, Periodo, 1);
    comprobante(RucAndina, Periodo, 2);
    // Another supplier's purchase with the same type, series and number as voucher 1.
    base.execute(QStringLiteral("UPDATE COMP_VTA SET num_serie_cdp = 'F001', num_docsel = '20555555552' "
                                "WHERE num_correl = 2"));
    comprobante(RucSur, Periodo, 1);
    // The delete goes by correlative, so voucher 2 and the other declarant's voucher 1 keep all
    // their rows in every table.
    ModComprobante::Elimina_Comprobante(contexto, 1);
    for (const char* tabla : {"COMP_VTA", "VAL_OPE_IMP", "CDP_REFERENC", "FORMA_PAGO"}) {
        EXPECT_EQ(filas(s(tabla), RucAndina), 1) << tabla;
        EXPECT_EQ(filas(s(tabla), RucSur), 1) << tabla;
    }
    EXPECT_EQ(cabecera("num_docsel", 2).toString(), s("20555555552"));
}

TEST_F(MorvaneComprobanteTest, DeletingEveryVoucherOfTheSalesTakesTheCancelledRangesToo)
{
    comprobante(RucAndina, Periodo, 1);   // a purchase
    // A live sale and a cancelled range, both under option-4 action "4".
    base.execute(QStringLiteral("INSERT INTO COMP_VTA (Tip_doc_d, Doc_id_d, Periodo, ind_accion, tip_registro, tip_pago, "
                                "num_serie_cdp, num_cdp, tip_persona, tip_docsel, num_docsel, num_correl, ind_estado) "
                                "VALUES (6, ?, ?, '4', '01', '01', '0001', '00000000000000000050', '02', '6', "
                                "'20999999991', 2, '1'), (6, ?, ?, '4', '01', '01', '0001', '000000100-000000200', "
                                "'99', '99', '99', 3, '3')"),
                 {RucAndina, Periodo, RucAndina, Periodo});
    base.execute(QStringLiteral("INSERT INTO VAL_OPE_IMP VALUES (6, ?, ?, 2, '1', '1', '1', '1.00', '0.00', '0.18', "
                                "'0.00', '000000')"),
                 {RucAndina, Periodo});
    // Deleting all sales takes the range as well. Only the purchase, action "3", and its own
    // amount line remain.
    contexto.sOpcion = QStringLiteral("4");
    ModComprobante::Elimina_Todo(contexto);
    EXPECT_EQ(filas(QStringLiteral("COMP_VTA"), RucAndina), 1);
    EXPECT_EQ(cabecera("ind_accion", 1).toString(), s("3"));
    EXPECT_EQ(filas(QStringLiteral("VAL_OPE_IMP"), RucAndina), 1);

    // A failure undoes every delete.
    contexto.sOpcion = QStringLiteral("3");
    // The trigger aborts the header delete, which comes after the amount and payment deletes, so
    // their survival shows one transaction covers the whole call.
    base.execute(QStringLiteral("CREATE TRIGGER falla BEFORE DELETE ON COMP_VTA BEGIN SELECT RAISE(ABORT, 'no'); END"));
    EXPECT_THROW(ModComprobante::Elimina_Todo(contexto), db::DbError);
    EXPECT_EQ(filas(QStringLiteral("VAL_OPE_IMP"), RucAndina), 1);
    EXPECT_EQ(filas(QStringLiteral("FORMA_PAGO"), RucAndina), 1);
}

TEST_F(MorvaneComprobanteTest, AnnullingMarksTheVoucherWithTheHeadersCheckCode)
{
    comprobante(RucAndina, Periodo, 1);
    comprobante(RucSur, Periodo, 1);
    contexto.sOpcion = QStringLiteral("4");
    // Both declarants' vouchers become sales, so only the declarant key keeps the annulment away
    // from the other one.
    base.execute(QStringLiteral("UPDATE COMP_VTA SET ind_accion = '4'"));
    ModComprobante::Anula_Comprobante(contexto, 1);
    const db::Recordset fila =
        base.query(QStringLiteral("SELECT * FROM COMP_VTA WHERE Doc_id_d = ?"), {RucAndina});
    // Annulling only sets the state to "0"; the header stays, and the check code is recomputed to
    // cover it.
    EXPECT_EQ(fila.text(QStringLiteral("ind_estado")), s("0"));
    EXPECT_EQ(fila.text(QStringLiteral("cNumero")), ModFuncionesGenerales::Genera_cNumero(fila, 9));
    // The other declarant's voucher with the same correlative keeps state "1".
    EXPECT_EQ(base.scalar(QStringLiteral("SELECT ind_estado FROM COMP_VTA WHERE Doc_id_d = ?"), {RucSur}).toString(),
              s("1"));
    // The amount lines stay, since annulling removes no rows.
    EXPECT_EQ(filas(QStringLiteral("VAL_OPE_IMP"), RucAndina), 1);
}

} // namespace
