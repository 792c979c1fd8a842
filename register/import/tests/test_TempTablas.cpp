// The transfer of the imported vouchers into the register: replacement of
// registered vouchers, new correlatives, parties, generated numbers, the
// period header, and a failure that leaves the register as it was.

#include "CargaPrueba.h"

#include <sqlite3.h>

#include <string>
#include <vector>

using namespace prueba;

namespace {

const QString Compras = QStringLiteral("C");
const QString Ventas = QStringLiteral("V");
const QString Mayo = QStringLiteral("201105");

class TempTablasTest : public CargaTest {
protected:
    // Purchase 01 0001-...77 of party 02/6/20601234567 at correlative 3, with
    // an amount line and a payment; the counter at 4.
    void compraRegistrada()
    {
        periodo(RucAndina, Mayo);
        base.execute(s("INSERT INTO COMP_VTA (Tip_doc_d, Doc_id_d, Periodo, ind_accion, tip_registro, tip_pago, "
                       "num_serie_cdp, num_cdp, fec_emision, tip_persona, tip_docsel, num_docsel, num_correl, ind_estado, "
                       "cNumero) VALUES (6, ?, ?, '3', '01', '01', '0001', '00000000000000000077', '2011-05-02', '02', "
                       "'6', '20601234567', 3, '1', '000000')"),
                     {RucAndina, Mayo});
        base.execute(s("INSERT INTO VAL_OPE_IMP VALUES (6, ?, ?, 3, '1', '1', '1', '50.00', '0.00', '9.00', '0.00', "
                       "'000000')"),
                     {RucAndina, Mayo});
        base.execute(s("INSERT INTO FORMA_PAGO VALUES (6, ?, ?, 3, 1, '001', '02', '778899', '2011-05-03', '59.00', "
                       "'000000')"),
                     {RucAndina, Mayo});
        base.execute(s("INSERT INTO CORREL_ID VALUES (6, ?, ?, 4)"), {RucAndina, Mayo});
    }

    std::string registro()
    {
        return filasDe(s("SELECT 'C', num_correl, num_cdp, ind_FueraPlazo FROM COMP_VTA WHERE Doc_id_d = ? "
                         "UNION ALL SELECT 'V', num_correl, mto_venta, '' FROM VAL_OPE_IMP WHERE Doc_id_d = ? "
                         "UNION ALL SELECT 'F', Num_correl, Mto_operac, '' FROM FORMA_PAGO WHERE Doc_id_d = ? "
                         "UNION ALL SELECT 'I', num_correl, '', '' FROM CORREL_ID WHERE Doc_id_d = ? ORDER BY 1, 2"),
                       {RucAndina, RucAndina, RucAndina, RucAndina});
    }
};

TEST_F(TempTablasTest, ReplacesTheRegisteredPurchaseAndNumbersTheNewOnes)
{
    compraRegistrada();
    importa(Compras, Mayo, {compra({{3, s("20/12/2010")}}), compra({{3, s("10/01/2011")}, {5, s("78")}})});

    EXPECT_EQ(registro(), lista({s("C|5|00000000000000000077|0"), s("C|6|00000000000000000078|1"), s("I|6||"),
                                 s("V|5|100.00|"), s("V|6|100.00|")}));
    ASSERT_EQ(responder.boxes().size(), 1);
    EXPECT_EQ(ultimaCaja(responder).text, s("Archivo transferido satisfactoriamente"));
    EXPECT_EQ(ultimaCaja(responder).title, s("Mensaje"));
    EXPECT_EQ(ultimaCaja(responder).icon, ui::Icon::Information);

    // Each row carries its check code; the party is refreshed.
    EXPECT_EQ(filasDe(s("SELECT COUNT(*) FROM COMP_VTA WHERE length(cNumero) = 6 AND cNumero <> '000000'")), "2");
    EXPECT_EQ(filasDe(s("SELECT tip_persona, tip_documento, num_docsel, Des_nomsel, ind_incons FROM PROVEEDOR "
                        "WHERE Doc_id_d = ?"),
                      {RucAndina}),
              "02|6|20601234567|ACME SAC|1");
    // The context gets its own declarant-period back.
    EXPECT_TRUE(contexto.sRuc.isEmpty());
}

TEST_F(TempTablasTest, AFailedInsertLeavesTheRegisterAsItWas)
{
    compraRegistrada();
    const std::string antes = registro();
    base.execute(s("CREATE TRIGGER PRUEBA_Falla BEFORE INSERT ON COMP_VTA WHEN NEW.num_correl = 6 "
                   "BEGIN SELECT RAISE(ABORT, 'falla de prueba'); END"));
    importa(Compras, Mayo, {compra({{3, s("20/12/2010")}}), compra({{3, s("10/01/2011")}, {5, s("78")}})});

    EXPECT_EQ(registro(), antes);
    EXPECT_EQ(filas(s("PROVEEDOR"), RucAndina), 0);
    ASSERT_EQ(responder.boxes().size(), 1);
    EXPECT_EQ(ultimaCaja(responder).title, s("Error"));
    EXPECT_EQ(ultimaCaja(responder).icon, ui::Icon::Critical);
    EXPECT_FALSE(contexto.EnTransaccion);
    // No walk of the work tables that the failure cut short holds a read open.
    for (sqlite3_stmt* sentencia = sqlite3_next_stmt(contexto.Conexion.handle(), nullptr); sentencia;
         sentencia = sqlite3_next_stmt(contexto.Conexion.handle(), sentencia))
        EXPECT_EQ(sqlite3_stmt_busy(sentencia), 0) << sqlite3_sql(sentencia);
}

// Another connection (another program, or the register's list) sees the
// register as it was at every write of the transfer, replacement included,
// and the whole import once it ends: never a voucher without its amount
// lines, counters or party. The import's own connection tells the test's,
// at each row it writes or deletes, to read.
TEST_F(TempTablasTest, AnotherConnectionSeesNoneOfTheTransferUntilItEndsAndThenAllOfIt)
{
    compraRegistrada();
    // Per table, its values of the column in order, or its count of rows.
    const auto vista = [this] {
        QStringList partes;
        for (const auto& [tabla, columna] : {std::pair{"COMP_VTA", "num_correl"}, std::pair{"VAL_OPE_IMP", "num_correl"},
                                             std::pair{"FORMA_PAGO", "COUNT(*)"}, std::pair{"PROVEEDOR", "num_docsel"},
                                             std::pair{"CORREL_ID", "num_correl"}, std::pair{"CORRELATIVO", "num_correl"},
                                             std::pair{"DATA_CONTRIB", "COUNT(*)"}}) {
            partes << s("(SELECT group_concat(v) FROM (SELECT %2 AS v FROM %1 WHERE Doc_id_d = ?1 ORDER BY 1))")
                          .arg(s(tabla), s(columna));
        }
        return filasDe(s("SELECT ") + partes.join(s(", ")), {RucAndina});
    };
    const std::string antes = vista();
    std::vector<std::string> vistas;
    contexto.Conexion.defineFunction(s("Observa"), [&](const db::FunctionArguments&) {
        vistas.push_back(vista());
        return QVariant();
    });
    for (const char* tabla : {"COMP_VTA", "VAL_OPE_IMP", "FORMA_PAGO", "CDP_REFERENC", "PROVEEDOR", "CORREL_ID",
                              "CORRELATIVO", "DATA_CONTRIB"}) {
        for (const char* cambio : {"INSERT", "UPDATE", "DELETE"}) {
            contexto.Conexion.execute(s("CREATE TEMP TRIGGER Observa_%1_%2 AFTER %2 ON %1 BEGIN SELECT Observa(); END")
                                          .arg(s(tabla), s(cambio)));
        }
    }
    importa(Compras, Mayo,
            {compra({{3, s("20/12/2010")}}),
             compra({{2, s("02")}, {3, s("02/05/2011")}, {6, s("01")}, {7, s("-")}, {8, s("")}, {9, s("")},
                     {10, s("QUISPE")}, {12, s("JUAN")}})});

    ASSERT_FALSE(vistas.empty());
    for (const std::string& durante : vistas)
        EXPECT_EQ(durante, antes);
    EXPECT_EQ(antes, "3|3|1||4||1");
    EXPECT_EQ(vista(), "5,6|5,6|0|00000001,20601234567|6|00000001|1");
    // Nothing of it is left in a transaction that a later write would end.
    EXPECT_FALSE(contexto.Conexion.inTransaction());
}

// More vouchers than the numbering writes in one statement: each keeps the
// place of its line, and their one party is written once.
TEST_F(TempTablasTest, ManyVouchersAreNumberedInTheOrderOfTheirLines)
{
    QStringList lineas;
    for (int numero = 1; numero <= 250; ++numero)
        lineas << compra({{5, QString::number(numero)}});
    importa(Compras, Mayo, lineas);

    EXPECT_EQ(filasDe(s("SELECT COUNT(*), MIN(num_correl), MAX(num_correl) FROM COMP_VTA WHERE Doc_id_d = ? AND "
                        "num_correl = CAST(num_cdp AS INTEGER)"),
                      {RucAndina}),
              "250|1|250");
    EXPECT_EQ(filasDe(s("SELECT COUNT(*), MIN(num_correl), MAX(num_correl) FROM VAL_OPE_IMP WHERE Doc_id_d = ?"),
                      {RucAndina}),
              "250|1|250");
    EXPECT_EQ(filasDe(s("SELECT num_correl FROM CORREL_ID WHERE Doc_id_d = ?"), {RucAndina}), "250");
    EXPECT_EQ(filas(s("PROVEEDOR"), RucAndina), 1);
}

TEST_F(TempTablasTest, APartyWithoutDocumentGetsTheNextGeneratedNumber)
{
    base.execute(s("INSERT INTO CORRELATIVO VALUES (6, ?, '201102', '00000009')"), {RucAndina});
    base.execute(s("INSERT INTO CORRELATIVO VALUES (6, ?, '201103', '00000004')"), {RucAndina});
    importa(Compras, Mayo,
            {compra({{2, s("02")}, {3, s("02/05/2011")}, {6, s("01")}, {7, s("-")}, {8, s("")}, {9, s("")}, {10, s("QUISPE")},
                     {12, s("JUAN")}})});

    EXPECT_EQ(filasDe(s("SELECT tip_docsel, num_docsel FROM COMP_VTA WHERE Doc_id_d = ?"), {RucAndina}), "-|00000010");
    EXPECT_EQ(filasDe(s("SELECT Periodo, num_correl FROM CORRELATIVO WHERE Doc_id_d = ? ORDER BY Periodo"), {RucAndina}),
              lista({s("201102|00000009"), s("201103|00000004"), s("201105|00000010")}));
    EXPECT_EQ(filasDe(s("SELECT tip_documento, num_docsel, ap_paterno, nombre1, ind_incons FROM PROVEEDOR "
                        "WHERE Doc_id_d = ?"),
                      {RucAndina}),
              "-|00000010|QUISPE|JUAN|1");
    // The period was not registered: its header is added.
    EXPECT_EQ(filasDe(s("SELECT Periodo, length(cNumero) FROM DATA_CONTRIB WHERE Doc_id_d = ?"), {RucAndina}),
              "201105|6");
}

// A run that wrote no header without document spares its transfer the
// search for them, but only while nothing else has written the work tables
// since: a header without document another program wrote meanwhile still
// gets its number.
TEST_F(TempTablasTest, AHeaderWithoutDocumentWrittenAfterTheRunStillGetsItsNumber)
{
    base.execute(s("INSERT INTO CORRELATIVO VALUES (6, ?, '201102', '00000009')"), {RucAndina});
    ImportaCyV& corrida = importa(Compras, Mayo, {compra({{3, s("02/05/2011")}})}, false);
    base.execute(s("INSERT INTO TMPCAR (tip_registro, tip_pago, fec_emision, num_serie_cdp, num_cdp, tip_persona, "
                   "tip_docsel, num_docsel, num_correl, ap_paterno, nombre1, ind_FueraPlazo, cod_destino) "
                   "SELECT tip_registro, tip_pago, fec_emision, num_serie_cdp, '00000000000000000079', '01', '-', '', 2, "
                   "'QUISPE', 'JUAN', ind_FueraPlazo, cod_destino FROM TMPCAR WHERE num_correl = 1"));
    corrida.Temp_Tablas();
    EXPECT_EQ(filasDe(s("SELECT num_correl, tip_docsel, num_docsel FROM COMP_VTA WHERE Doc_id_d = ? ORDER BY 1"),
                      {RucAndina}),
              lista({s("1|6|20601234567"), s("2|-|00000010")}));
}

// A second line of the voucher and party whose given number is the one just
// generated for the first names a voucher already written: it gets none,
// and no number of its own.
TEST_F(TempTablasTest, AGivenNumberEqualToTheOneJustGeneratedWritesNoSecondVoucher)
{
    base.execute(s("INSERT INTO CORRELATIVO VALUES (6, ?, '201102', '00000009')"), {RucAndina});
    const auto sinDocumento = [](const QString& numero, const QString& importe) {
        return compra({{2, s("02")}, {3, s("02/05/2011")}, {6, s("01")}, {7, s("-")}, {8, numero}, {9, s("")},
                       {10, s("QUISPE")}, {12, s("JUAN")}, {17, importe}});
    };
    importa(Compras, Mayo,
            {sinDocumento(s(""), s("100.00")), sinDocumento(s("00000010"), s("200.00")),
             compra({{3, s("02/05/2011")}, {5, s("78")}})});

    EXPECT_EQ(filasDe(s("SELECT C.num_correl, C.num_cdp, C.num_docsel, V.mto_venta FROM COMP_VTA C JOIN VAL_OPE_IMP V "
                        "ON V.num_correl = C.num_correl WHERE C.Doc_id_d = ? ORDER BY 1"),
                      {RucAndina}),
              lista({s("1|77|00000010|100.00"), s("2|00000000000000000078|20601234567|100.00")}));
    EXPECT_EQ(filasDe(s("SELECT num_correl FROM CORRELATIVO WHERE Doc_id_d = ? AND Periodo = ?"), {RucAndina, Mayo}),
              "00000010");
    EXPECT_EQ(filasDe(s("SELECT num_correl FROM CORREL_ID WHERE Doc_id_d = ?"), {RucAndina}), "2");
}

TEST_F(TempTablasTest, ASaleIsReplacedWhateverItsCustomerAndItsLinesGoWithIt)
{
    periodo(RucAndina, s("201103"));
    // Sale 01 F002-1088 registered twice, for two customers, at 7 and 8.
    for (const auto& [correlativo, cliente] : {std::pair{7, "20111111111"}, std::pair{8, "20222222222"}}) {
        base.execute(s("INSERT INTO COMP_VTA (Tip_doc_d, Doc_id_d, Periodo, ind_accion, tip_registro, tip_pago, "
                       "num_serie_cdp, num_cdp, tip_persona, tip_docsel, num_docsel, num_correl, ind_estado) VALUES "
                       "(6, ?, '201103', '4', '01', '07', 'F002', '00000000000000001088', '02', '6', ?, ?, '1')"),
                     {RucAndina, s(cliente), correlativo});
        base.execute(s("INSERT INTO VAL_OPE_IMP VALUES (6, ?, '201103', ?, '1', '1', '1', '1.00', '0.00', '0.00', "
                       "'0.00', '000000')"),
                     {RucAndina, correlativo});
        base.execute(s("INSERT INTO CDP_REFERENC VALUES (6, ?, '201103', ?, '01', 'F001', '9', '2011-02-01', '0.00', "
                       "'0.00', '0.000', '1.00', '0.18', '000000')"),
                     {RucAndina, correlativo});
    }
    base.execute(s("INSERT INTO CORREL_ID VALUES (6, ?, '201103', 9)"), {RucAndina});
    base.execute(s("INSERT INTO TIPOCAMBIO VALUES (6, ?, '2011-02-10', '2.780', '2.790', '000000')"), {RucAndina});

    importa(Ventas, s("201103"),
            {venta({{2, s("07")}, {25, s("01")}, {26, s("F001")}, {27, s("55")},
                    {28, s("10/02/2011")}, {29, s("279.00")}, {30, s("50.22")}}),
             venta({{2, s("99")}, {5, s("1-5")}, {6, QString()}, {7, QString()}, {8, QString()}})});

    EXPECT_EQ(filasDe(s("SELECT num_correl, tip_pago, num_docsel FROM COMP_VTA WHERE Doc_id_d = ? ORDER BY num_correl"),
                      {RucAndina}),
              lista({s("10|07|20601234567"), s("11|99|")}));
    EXPECT_EQ(filasDe(s("SELECT num_correl FROM VAL_OPE_IMP WHERE Doc_id_d = ? ORDER BY 1"), {RucAndina}),
              lista({s("10"), s("11")}));
    EXPECT_EQ(filasDe(s("SELECT Num_Correl, num_doc_origen, mto_base_dolares FROM CDP_REFERENC WHERE Doc_id_d = ?"),
                      {RucAndina}),
              "10|00000000000000000055|100.00");
    EXPECT_EQ(filasDe(s("SELECT num_correl FROM CORREL_ID WHERE Doc_id_d = ?"), {RucAndina}), "11");
    // No party is kept for a voucher of type 99; sales store the customer
    // as given.
    EXPECT_EQ(filasDe(s("SELECT num_docsel FROM PROVEEDOR WHERE Doc_id_d = ?"), {RucAndina}), "20601234567");
}

TEST_F(TempTablasTest, RejectedLinesStillTransferTheRestWithoutTheClosingMessage)
{
    responder.nextAnswer(ui::Answer::No);
    importa(Ventas, s("201104"), {venta({{3, s("15/04/2011")}}), venta({{3, s("15/04/2011")}})});
    EXPECT_EQ(filas(s("COMP_VTA"), RucAndina, s("201104")), 1);
    EXPECT_EQ(filas(s("DATA_CONTRIB"), RucAndina, s("201104")), 1);
    ASSERT_EQ(responder.boxes().size(), 1);
    EXPECT_EQ(ultimaCaja(responder).title, s("Confirmar"));
}

} // namespace

namespace {

TEST_F(TempTablasTest, APartyTakesTheNamesOfTheLastVoucherNamingIt)
{
    base.execute(s("INSERT INTO PROVEEDOR VALUES (6, ?, '02', '6', '20601234567', '', '', '', '', 'ANTIGUA', '0', "
                   "'000000')"),
                 {RucAndina});
    importa(Compras, Mayo,
            {compra({{3, s("02/05/2011")}, {9, s("ACME")}}), compra({{3, s("02/05/2011")}, {5, s("78")}, {9, s("ACME SAC")}}),
             compra({{3, s("02/05/2011")}, {5, s("79")}, {9, s("ACME")}})});
    EXPECT_EQ(filasDe(s("SELECT Des_nomsel, ind_incons, cNumero <> '000000' FROM PROVEEDOR WHERE Doc_id_d = ?"),
                      {RucAndina}),
              "ACME|1|1");
}

} // namespace
