// The declaration window's voucher lists against the register: listed and
// marked rows, counts, IGV and FOB totals, the tourists' totals and the
// existence tests; and the voucher-loading window that fills them.

#include "FrmFiltroExp.h"
#include "Listas463Test.h"
#include "WindowCheck.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTest>
#include <QTableView>
#include <gmock/gmock.h>

namespace prueba {
namespace {

// Three vouchers are registered for 201806, and there are four work rows. The fourth work row's
// correlative 9 in 201805 is not in the register.
TEST_F(Listas463Test, PurchasesListMarksDeletedVouchersAndSignsCreditNotes)
{
    comprobante("201806", 1, "01", "XXXXXXXXXXXXXXXXXXXX", {{"1", "100", "18"}});
    comprobante("201806", 2, "07", "F001", {{"2", "50", "9"}});
    comprobante("201806", 3, "01", "F002", {{"1", "0", "0"}, {"2", "-5", "0"}});   // no positive base
    trabajo("TMP_F0463COMPRA", "201806", 1);
    trabajo("TMP_F0463COMPRA", "201806", 2);
    trabajo("TMP_F0463COMPRA", "201806", 3);
    trabajo("TMP_F0463COMPRA", "201805", 9);   // left the register

    ventana->Carga_Compras(QStringLiteral("TMP_F0463COMPRA"));

    // Three of the four work rows are listed. The one in row 0 is shown as deleted: its column 1
    // is blank and column 2 carries the marker.
    ASSERT_EQ(filas("GrdRegistroC"), 3);
    EXPECT_EQ(etiqueta("LblReg_Compras"), QStringLiteral("Cantidad de registros: 3"));
    EXPECT_EQ(celda("GrdRegistroC", 0, 1), QString());
    EXPECT_EQ(celda("GrdRegistroC", 0, 2), QStringLiteral("*****ELIMINADO*****"));
    EXPECT_EQ(celda("GrdRegistroC", 1, 4), QStringLiteral("FACTURA"));
    // Voucher 1's series shows blank in column 5.
    EXPECT_EQ(celda("GrdRegistroC", 1, 5), QString());   // no-series marker
    EXPECT_EQ(celda("GrdRegistroC", 1, 7), QStringLiteral("05/06/2018"));
    EXPECT_EQ(celda("GrdRegistroC", 1, 15), QStringLiteral("Nuevos Soles"));
    // 118 is the base of 100 plus the IGV of 18.
    EXPECT_EQ(celda("GrdRegistroC", 1, 20), QStringLiteral("118"));
    EXPECT_EQ(celda("GrdRegistroC", 1, 21), QStringLiteral("1"));
    EXPECT_EQ(celda("GrdRegistroC", 2, 5), QStringLiteral("F001"));
    // Voucher 2 is a credit note ("07") in dollars.
    EXPECT_EQ(celda("GrdRegistroC", 2, 15), s("Dólares"));
    // IGV totals are shown with two decimals. The credit note's dollar IGV of 9 counts as
    // negative, so it appears in parentheses.
    EXPECT_EQ(etiqueta("LblIGVSoles"), QStringLiteral("18.00"));
    EXPECT_EQ(etiqueta("LblIGVDolares"), QStringLiteral("(9.00)"));
    // 45 matches 100 from voucher 1, less 50 for credit note 2, plus the 0 and -5 lines of voucher
    // 3.
    EXPECT_EQ(ventana->Suma_Compras(QStringLiteral("Mto_Venta"), QStringLiteral("otra")), QStringLiteral("45"));
    // The unlisted voucher keeps its work row.
    EXPECT_EQ(base.scalar(QStringLiteral("SELECT count(*) FROM TMP_F0463COMPRA")).toInt(), 4);
}

TEST_F(Listas463Test, EachListedVoucherSumsItsOwnLines)
{
    // Purchases sum the lines with IGV; the line without it stays out.
    comprobante("201806", 1, "01", "F001", {{"1", "100", "18"}, {"1", "50", "0"}, {"2", "30", "5.4"}});
    comprobante("201806", 2, "01", "F002", {{"2", "10", "1.8"}});
    // Voucher 3's two soles lines add up to a base of 10 and an IGV of 1.8.
    comprobante("201806", 3, "01", "F003", {{"1", "7", "1.26"}, {"1", "3", "0.54"}});
    // The register holds correlative 3 twice (another action): listed twice.
    comprobante("201806", 3, "01", "F004", {}, "4");
    // Only correlatives 1 to 3 get work rows; F004 shares correlative 3.
    for (int correl : {1, 2, 3})
        trabajo("TMP_F0463COMPRA", "201806", correl);

    ventana->Carga_Compras(QStringLiteral("TMP_F0463COMPRA"));

    // Moneda, base and IGV in soles, base and IGV in dollars, total.
    const QStringList esperadas[] = {
        {QStringLiteral("1.5"), QStringLiteral("100"), QStringLiteral("18"), QStringLiteral("30"),
         QStringLiteral("5.4"), QStringLiteral("153.4")},
        {s("Dólares"), QString(), QString(), QStringLiteral("10"), QStringLiteral("1.8"), QStringLiteral("11.8")},
        {QStringLiteral("Nuevos Soles"), QStringLiteral("10"), QStringLiteral("1.8"), QString(), QString(),
         QStringLiteral("11.8")},
        {QStringLiteral("Nuevos Soles"), QStringLiteral("10"), QStringLiteral("1.8"), QString(), QString(),
         QStringLiteral("11.8")},
    };
    // Row 0 is voucher 1: it mixes currencies, and 100 + 18 in soles plus 30 + 5.4 in dollars
    // gives a total of 153.4. Both rows for correlative 3 show the sums of the lines stored under
    // that correlative (7 + 3 and 1.26 + 0.54), since F004 has no lines of its own.
    ASSERT_EQ(filas("GrdRegistroC"), 4);
    for (int fila = 0; fila < 4; ++fila) {
        QStringList vistas;
        // Columns 15 to 20 are currency, soles base, soles IGV, dollar base, dollar IGV and total.
        for (int columna = 15; columna <= 20; ++columna)
            vistas << celda("GrdRegistroC", fila, columna);
        EXPECT_EQ(vistas, esperadas[fila]) << fila;
    }
}

TEST_F(Listas463Test, EmptyPurchasesCountZeroButTheBareBindingLeavesTheLabelEmpty)
{
    // With no work rows, the count label still reads 0, but the IGV label stays empty and the sum
    // is "0".
    ventana->Carga_Compras(QStringLiteral("TMP_F0463COMPRA"));
    EXPECT_EQ(filas("GrdRegistroC"), 0);
    EXPECT_EQ(etiqueta("LblReg_Compras"), QStringLiteral("Cantidad de registros: 0"));
    EXPECT_EQ(etiqueta("LblIGVSoles"), QString());
    EXPECT_EQ(ventana->Suma_Compras(QStringLiteral("Mto_Igv"), QStringLiteral("soles")), QStringLiteral("0"));
    // Carga_Compras_Vacio leaves the count label empty on an empty table and fills it in once a
    // work row exists.
    ventana->Carga_Compras_Vacio();
    EXPECT_EQ(etiqueta("LblReg_Compras"), QString());
    trabajo("TMP_F0463COMPRA", "201806", 1);
    ventana->Carga_Compras_Vacio();
    EXPECT_EQ(etiqueta("LblReg_Compras"), QStringLiteral("Cantidad de registros: 1"));
}

TEST_F(Listas463Test, ExportsListShowsBothCurrenciesAndTheMarkerInColumns2And33)
{
    // Voucher 1 has a soles line of 100 and a dollar line of 40; voucher 2 has only a zero line.
    comprobante("201806", 1, "01", "F001", {{"1", "100", "0"}, {"2", "40", "0"}}, "4");
    comprobante("201806", 2, "01", "F002", {{"1", "0", "0"}}, "4");
    trabajo("TMP_F0463EXPORTA", "201806", 1);
    trabajo("TMP_F0463EXPORTA", "201806", 2);
    trabajo("TMP_F0463EXPORTA", "201806", 7);

    ventana->Carga_Exporta(QStringLiteral("TMP_F0463EXPORTA"));

    // Two of the three work rows are listed. Row 0 carries the deletion marker in both column 2
    // and column 33, and row 1 is voucher 1.
    ASSERT_EQ(filas("GrdRegistroV"), 2);
    EXPECT_EQ(etiqueta("LblReg_Exportacion"), QStringLiteral("Cantidad de registros: 2"));
    EXPECT_EQ(celda("GrdRegistroV", 0, 2), QStringLiteral("*****ELIMINADO*****"));
    EXPECT_EQ(celda("GrdRegistroV", 0, 33), QStringLiteral("*****ELIMINADO*****"));
    EXPECT_EQ(celda("GrdRegistroV", 1, 0), QStringLiteral("01"));
    EXPECT_EQ(celda("GrdRegistroV", 1, 1), QStringLiteral("201806"));
    EXPECT_EQ(celda("GrdRegistroV", 1, 6), QStringLiteral("1"));
    // Column 10 shows "1.5" for this voucher, whose lines are in both currencies, just as for the
    // mixed voucher in the purchase list. Columns 11 and 12 hold the soles and dollar amounts.
    EXPECT_EQ(celda("GrdRegistroV", 1, 10), QStringLiteral("1.5"));
    EXPECT_EQ(celda("GrdRegistroV", 1, 11), QStringLiteral("100"));
    EXPECT_EQ(celda("GrdRegistroV", 1, 12), QStringLiteral("40"));
    EXPECT_EQ(celda("GrdRegistroV", 1, 33), QString());
}

TEST_F(Listas463Test, DuaCountAndFobTotal)
{
    // On an empty DUA table both labels stay empty and Suma_Montos returns "0".
    ventana->Cuenta_Suma_DUAS();
    EXPECT_EQ(etiqueta("LblCuenta_DUA"), QString());
    EXPECT_EQ(etiqueta("lblTotal_DUAS"), QString());
    EXPECT_EQ(ventana->Suma_Montos(QStringLiteral("TMP_F0463DUA"), QStringLiteral("mto_fob")), QStringLiteral("0"));

    base.execute(QStringLiteral("INSERT INTO TMP_F0463DUA (num_dua, Mto_FOB) VALUES ('1', '1234.5'), ('2', '10')"));
    ventana->Cuenta_Suma_DUAS();
    EXPECT_EQ(etiqueta("LblCuenta_DUA"), QStringLiteral("Cantidad de registros: 2"));
    // 1234.5 + 10 is shown with a thousands separator and two decimals.
    EXPECT_EQ(etiqueta("lblTotal_DUAS"), QStringLiteral("1,244.50"));

    base.execute(QStringLiteral("INSERT INTO TMP_F0463DUA (num_dua, Mto_FOB) VALUES ('3', '-2000')"));
    ventana->Cuenta_Suma_DUAS();
    // Adding -2000 makes the total -755.50. A negative total leaves this label empty rather than
    // showing parentheses.
    EXPECT_EQ(etiqueta("lblTotal_DUAS"), QString());
}

// Cents that a binary double cannot hold add up exactly: 0.10 + 0.20 less a
// credit note of 0.30 is nothing at all, not a residue of 1E-17.
TEST_F(Listas463Test, TotalsAreAddedAsMoney)
{
    // Voucher 1's IGV is 0.10 + 0.20 and credit note 2's IGV is 0.30, so the soles IGV nets to
    // exactly zero.
    comprobante("201806", 1, "01", "F001", {{"1", "1.00", "0.10"}, {"1", "2.00", "0.20"}});
    comprobante("201806", 2, "07", "F002", {{"1", "3.00", "0.30"}});
    trabajo("TMP_F0463COMPRA", "201806", 1);
    trabajo("TMP_F0463COMPRA", "201806", 2);
    ventana->Carga_Compras(QStringLiteral("TMP_F0463COMPRA"));
    ASSERT_EQ(filas("GrdRegistroC"), 2);
    // Row 0 is voucher 1: its IGV is 0.3, and its total is 1 + 2 + 0.1 + 0.2 = 3.3.
    EXPECT_EQ(celda("GrdRegistroC", 0, 17), QStringLiteral("0.3"));
    EXPECT_EQ(celda("GrdRegistroC", 0, 20), QStringLiteral("3.3"));
    EXPECT_EQ(ventana->Suma_Compras(QStringLiteral("Mto_Igv"), QStringLiteral("SOLES")), QStringLiteral("0"));
    // A zero IGV total leaves both labels empty.
    EXPECT_EQ(etiqueta("LblIGVSoles"), QString());
    EXPECT_EQ(etiqueta("LblIGVDolares"), QString());

    base.execute(QStringLiteral("INSERT INTO TMP_F0463DUA (num_dua, Mto_FOB) VALUES ('1', '0.10'), ('2', '0.20'), "
                                "('3', '-0.30')"));
    // 0.10 + 0.20 - 0.30 sums to exactly "0".
    EXPECT_EQ(ventana->Suma_Montos(QStringLiteral("TMP_F0463DUA"), QStringLiteral("mto_fob")), QStringLiteral("0"));
    base.execute(QStringLiteral("INSERT INTO TMP_F0463DUA (num_dua, Mto_FOB) VALUES ('4', '0.01')"));
    // Suma_Montos returns ".01" with no leading zero, while the label below shows "0.01".
    EXPECT_EQ(ventana->Suma_Montos(QStringLiteral("TMP_F0463DUA"), QStringLiteral("mto_fob")), QStringLiteral(".01"));
    ventana->Cuenta_Suma_DUAS();
    EXPECT_EQ(etiqueta("lblTotal_DUAS"), QStringLiteral("0.01"));
}

TEST_F(Listas463Test, TheDuaListShowsTheDeclarationsDuasWithTheirOffice)
{
    // The row gives the number, two dates, the FOB and the office, in the table's column order.
    base.execute(QStringLiteral("INSERT INTO TMP_F0463DUA VALUES ('1452017000081', '2017-10-20', '2017-10-05', "
                                "'2500.50', 'MOLLENDO - MATARANI')"));
    ventana->Carga_DUA();
    ASSERT_EQ(filas("GridDUAS"), 1);
    // The grid's first column shows only the first three characters of the DUA number.
    EXPECT_EQ(celda("GridDUAS", 0, 0), QStringLiteral("145"));
    EXPECT_EQ(etiqueta("LblCuenta_DUA"), QStringLiteral("Cantidad de registros: 1"));
    EXPECT_EQ(etiqueta("lblTotal_DUAS"), QStringLiteral("2,500.50"));
}

TEST_F(Listas463Test, TouristTotalsCountOnlyTheDeclaredPeriodsPackages)
{
    const char* paquete = "INSERT INTO TMP_F0463PAQTURIST (num_doc_id_d, per_declaracion, cod_formulario, per_cdp, "
                          "num_correl, cod_tip_doc_d, mto_cons_exp, cnt_noexporta) VALUES (?, ?, '0463', '201805', ?, 6, ?, ?)";
    // Only the first row, with declaration period 201806, is counted. The second row's 99 and 7
    // appear in neither label.
    base.execute(s(paquete), {Ruc, QStringLiteral("201806"), 1, -1234.5, 2});
    base.execute(s(paquete), {Ruc, QStringLiteral("201805"), 2, 99, 7});
    ventana->Carga_RT();
    // The negative amount is shown in parentheses, with a thousands separator.
    EXPECT_EQ(etiqueta("lblMontoExportado"), QStringLiteral("(1,234.50)"));
    EXPECT_EQ(etiqueta("lblNumeroRegistrosNo"), QStringLiteral("2"));

    base.execute(QStringLiteral("DELETE FROM TMP_F0463PAQTURIST"));
    ventana->Carga_RT();
    // With no packages the amount reads "0.00", where the DUA total leaves its label empty.
    EXPECT_EQ(etiqueta("lblMontoExportado"), QStringLiteral("0.00"));
    EXPECT_EQ(etiqueta("lblNumeroRegistrosNo"), QStringLiteral("0"));
}

TEST_F(Listas463Test, ExistenceTests)
{
    // Both checks are false while the work tables are empty.
    EXPECT_FALSE(ventana->Faltan_Exportaciones());
    EXPECT_FALSE(ventana->Existe_ALGUNA_DUA_EXPORTACIONES());
    // One export row has an empty type and a DUA number; the other has type "01" and no DUA.
    base.execute(QStringLiteral("INSERT INTO TMP_F0463EXPORTA (Doc_id_d, PeriodoCDP, Num_correl, Tip_Exportacion, "
                                "Num_Dua) VALUES (?, '201806', 1, '', '1452018000001'), "
                                "(?, '201806', 2, '01', NULL)"),
                 {Ruc, Ruc});
    EXPECT_TRUE(ventana->Faltan_Exportaciones());
    EXPECT_TRUE(ventana->Existe_DUAS_EN_EXPORTACIONES(QStringLiteral("1452018000001")));
    EXPECT_FALSE(ventana->Existe_DUAS_EN_EXPORTACIONES(QStringLiteral("1452018000002")));
    base.execute(QStringLiteral("INSERT INTO TMP_F0463DUA (num_dua) VALUES ('1452018000001')"));
    // Becomes true once TMP_F0463DUA holds a DUA that an export row names.
    EXPECT_TRUE(ventana->Existe_ALGUNA_DUA_EXPORTACIONES());

    // Stored tourists are found by the declaration's period, whatever their voucher period.
    EXPECT_FALSE(ventana->Existe_RT());
    base.execute(QStringLiteral("INSERT INTO F0463TURISTA (num_doc_id_d, per_declaracion, cod_formulario, per_cdp, "
                                "num_correl, num_id_turista, cod_tip_doc_d) VALUES (?, '201806', '0463', '201804', 1, "
                                "'P1', 6)"),
                 {Ruc});
    EXPECT_TRUE(ventana->Existe_RT());
    EXPECT_FALSE(ventana->Existe_EXPORTACIONES());
    // None of the checks so far shows a box.
    EXPECT_TRUE(responder.boxes().isEmpty());

    base.execute(QStringLiteral("DROP TABLE F0463EXPORTA"));
    // With F0463EXPORTA dropped, the query fails. The result is false, and an information box
    // titled "Error" reports the failure, its text starting "Error : " and holding " Descripción :
    // ".
    EXPECT_FALSE(ventana->Existe_EXPORTACIONES());
    const ui::MessageBoxRequest caja = ultimaCaja(responder);
    EXPECT_TRUE(caja.text.startsWith(QStringLiteral("Error : "))) << caja.text.toStdString();
    EXPECT_TRUE(caja.text.contains(s(" Descripción : ")));
    EXPECT_EQ(caja.title, QStringLiteral("Error"));
    EXPECT_EQ(caja.icon, ui::Icon::Information);
}

// Builds the voucher-loading dialog over the shared context and declaration window, so a load
// lands in that window's lists.
class FrmFiltroExpTest : public Listas463Test {
protected:
    std::unique_ptr<FrmFiltroExp> carga(const char* modo)
    {
        // The mode picks purchases ("COMPRAS") or export sales ("VENTAS"). bCargaRealizada is
        // cleared so each test sees whether this dialog set it.
        contexto.sModoCarga = s(modo);
        contexto.bCargaRealizada = false;
        return std::make_unique<FrmFiltroExp>(contexto, *ventana, nullptr);
    }
    static void clic(const QWidget& w, const char* boton) { QTest::mouseClick(control<QPushButton>(w, boton), Qt::LeftButton); }
    static int candidatos(const QWidget& w) { return control<QTableView>(w, "GrdFiltroEx")->model()->rowCount(); }
    // Counts every row of the table, whatever the RUC.
    int cuenta(const char* tabla) { return base.scalar(QStringLiteral("SELECT count(*) FROM ") + s(tabla)).toInt(); }
};

TEST_F(FrmFiltroExpTest, PurchaseModeLoadsTheDeclaredPeriodsPurchases)
{
    comprobante("201806", 1, "01", "F001", {{"1", "100", "18"}});
    comprobante("201806", 2, "01", "F002", {{"2", "50", "9"}});
    // This 201805 voucher lies outside the declared period and is not offered.
    comprobante("201805", 3, "01", "F003", {{"1", "100", "18"}});
    auto w = carga("COMPRAS");
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Adquisiciones"));
    // In purchase mode the start period is fixed and the end period is hidden; Cargar stays
    // disabled until CmdVer has fetched the candidates.
    EXPECT_FALSE(control<QLineEdit>(*w, "TxtPerIni")->isEnabled());
    EXPECT_TRUE(control<QLineEdit>(*w, "TxtPerFin")->isHidden());
    EXPECT_FALSE(control<QPushButton>(*w, "CmdCargar")->isEnabled());
    clic(*w, "CmdVer");
    ASSERT_EQ(candidatos(*w), 2);
    EXPECT_THAT(showAndCheckWindow(*w), ::testing::IsEmpty());
    clic(*w, "CmdCargar");
    // Both offered vouchers reach the work table under the test's RUC.
    EXPECT_EQ(base.scalar(QStringLiteral("SELECT count(*) FROM TMP_F0463COMPRA WHERE Doc_id_d = ?"), {Ruc}).toInt(), 2);
    EXPECT_TRUE(contexto.bCargaRealizada);
    // The load refreshes the declaration window's count and accepts the dialog.
    EXPECT_EQ(etiqueta("LblReg_Compras"), QStringLiteral("Cantidad de registros: 2"));
    EXPECT_EQ(w->result(), QDialog::Accepted);
    EXPECT_TRUE(responder.boxes().isEmpty());
}

TEST_F(FrmFiltroExpTest, RangeIsCheckedBeforeFetching)
{
    struct Caso {
        const char* anioIni;
        int mesIni;
        const char* anioFin;
        int mesFin;
        const char* mensaje;
    };
    // Each case breaks one check. The cases are a three-digit year, a non-numeric year, a start or
    // an end past the declared period, an end before the start, and a start more than 12 months
    // before the declared period.
    const Caso casos[] = {
        {"201", 5, "2018", 5, "Registre el período inicial"},
        {"2018", 5, "20a8", 5, "Registre el período final"},
        {"2018", 6, "2018", 5, "El período inicial no puede ser mayor al periodo que esta declarando "},
        {"2018", 0, "2018", 6, "El período final no puede ser mayor al periodo que esta declarando "},
        {"2018", 2, "2018", 1, "El período final no puede ser menor que el período inicial "},
        {"2017", 5, "2018", 1, "El período inicial respecto al periodo de la declaración no puede ser mayor a 12 meses"},
    };
    auto w = carga("VENTAS");
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Exportaciones"));
    EXPECT_THAT(showAndCheckWindow(*w), ::testing::IsEmpty());
    for (const Caso& c : casos) {
        control<QLineEdit>(*w, "TxtPerIni")->setText(s(c.anioIni));
        control<QComboBox>(*w, "CboMesInicial")->setCurrentIndex(c.mesIni);
        control<QLineEdit>(*w, "TxtPerFin")->setText(s(c.anioFin));
        control<QComboBox>(*w, "CboMesFinal")->setCurrentIndex(c.mesFin);
        // Each failed check adds exactly one "Mensaje" box and leaves Cargar disabled.
        const qsizetype antes = responder.boxes().size();
        clic(*w, "CmdVer");
        ASSERT_EQ(responder.boxes().size(), antes + 1) << c.mensaje;
        EXPECT_EQ(ultimaCaja(responder).text, s(c.mensaje));
        EXPECT_EQ(ultimaCaja(responder).title, QStringLiteral("Mensaje"));
        EXPECT_FALSE(control<QPushButton>(*w, "CmdCargar")->isEnabled());
    }
    // The spinner holds the negated year and writes it into its box.
    auto* spin = control<QScrollBar>(*w, "VScroll1");
    EXPECT_EQ(spin->value(), -2018);
    spin->setValue(-2017);
    EXPECT_EQ(control<QLineEdit>(*w, "TxtPerIni")->text(), QStringLiteral("2017"));

    // Rango_OK counts the months between the two periods across the change of year. April to March
    // of the next year is 11 months and passes the limit of 11, while March to March is 12 months
    // and fails. February to January and January to January repeat the same pair.
    EXPECT_TRUE(FrmFiltroExp::Rango_OK(QStringLiteral("202304"), QStringLiteral("202403"), 11));
    EXPECT_FALSE(FrmFiltroExp::Rango_OK(QStringLiteral("202303"), QStringLiteral("202403"), 11));
    EXPECT_TRUE(FrmFiltroExp::Rango_OK(QStringLiteral("202302"), QStringLiteral("202401"), 11));
    EXPECT_FALSE(FrmFiltroExp::Rango_OK(QStringLiteral("202301"), QStringLiteral("202401"), 11));
}

TEST_F(FrmFiltroExpTest, OnlyRegisteredExportSalesWithAQualifyingLineAreOffered)
{
    // The six export sales differ only in comprobante's further arguments and, for voucher 6, a
    // second dollar line.
    comprobante("201806", 1, "01", "F001", {{"1", "100", "0"}}, "4");
    comprobante("201806", 2, "01", "F002", {{"1", "100", "0"}}, "4", "01");
    comprobante("201806", 3, "01", "F003", {{"1", "100", "0"}}, "4", "02", "0");
    comprobante("201806", 4, "01", "F004", {{"1", "100", "0"}}, "4", "02", "3");
    comprobante("201806", 5, "01", "F005", {{"1", "100", "0"}}, "4", "02", "1", "4");
    comprobante("201806", 6, "01", "F006", {{"1", "100", "0"}, {"2", "30", "0"}}, "4");
    auto w = carga("VENTAS");
    clic(*w, "CmdVer");
    // Only vouchers 1 and 6 are offered, as column 9 shows.
    ASSERT_EQ(candidatos(*w), 2);
    auto* grilla = control<QTableView>(*w, "GrdFiltroEx");
    auto texto = [&](int f, int c) { return grilla->model()->index(f, c).data().toString(); };
    EXPECT_EQ(texto(0, 9), QStringLiteral("1"));
    EXPECT_EQ(texto(1, 9), QStringLiteral("6"));
    EXPECT_EQ(texto(1, 8), QStringLiteral("05/06/2018"));
    // Voucher 6 has lines in both currencies, shown as "1.5", with 100.00 in soles and 30.00 in
    // dollars.
    EXPECT_EQ(texto(1, 13), QStringLiteral("1.5"));
    EXPECT_EQ(texto(1, 14), QStringLiteral("100.00"));
    EXPECT_EQ(texto(1, 15), QStringLiteral("30.00"));
}

TEST_F(FrmFiltroExpTest, TicksDecideAndASecondLoadAddsNothing)
{
    for (int correl = 1; correl <= 3; ++correl)
        comprobante("201806", correl, "01", "F001", {{"1", "100", "0"}}, "4");
    auto w = carga("VENTAS");
    clic(*w, "CmdVer");
    ASSERT_EQ(candidatos(*w), 3);
    auto* modelo = control<QTableView>(*w, "GrdFiltroEx")->model();
    modelo->setData(modelo->index(1, 1), Qt::Unchecked, Qt::CheckStateRole);
    // Another order needs the candidates fetched again, all ticked.
    QTest::mouseClick(control<QRadioButton>(*w, "OptOrden_2"), Qt::LeftButton);
    // Changing the order disables Cargar until the candidates are fetched again.
    EXPECT_FALSE(control<QPushButton>(*w, "CmdCargar")->isEnabled());
    clic(*w, "CmdVer");
    EXPECT_EQ(modelo->index(1, 1).data(Qt::CheckStateRole).toInt(), int(Qt::Checked));
    modelo->setData(modelo->index(1, 1), Qt::Unchecked, Qt::CheckStateRole);
    // Loads the two rows still ticked, each stored with an empty Tip_Exportacion.
    clic(*w, "CmdCargar");
    EXPECT_EQ(cuenta("TMP_F0463EXPORTA"), 2);
    EXPECT_EQ(base.scalar(QStringLiteral("SELECT count(*) FROM TMP_F0463EXPORTA WHERE Tip_Exportacion = ''")).toInt(), 2);
    EXPECT_TRUE(contexto.bCargaRealizada);
    EXPECT_EQ(etiqueta("LblReg_Exportacion"), QStringLiteral("Cantidad de registros: 2"));

    auto otra = carga("VENTAS");
    clic(*otra, "CmdVer");
    modelo = control<QTableView>(*otra, "GrdFiltroEx")->model();
    modelo->setData(modelo->index(1, 1), Qt::Unchecked, Qt::CheckStateRole);
    clic(*otra, "CmdCargar");
    // No row is added: the work table still has two rows and bCargaRealizada stays false, yet the
    // dialog closes accepted.
    EXPECT_EQ(cuenta("TMP_F0463EXPORTA"), 2);
    EXPECT_FALSE(contexto.bCargaRealizada);
    EXPECT_EQ(otra->result(), QDialog::Accepted);
}

TEST_F(FrmFiltroExpTest, AFailedLoadAddsNothingAndStaysOpen)
{
    for (int correl = 1; correl <= 3; ++correl)
        comprobante("201806", correl, "01", "F001", {{"1", "100", "0"}});
    // The trigger aborts the insert of correlative 2, partway through the three.
    base.execute(QStringLiteral("CREATE TRIGGER falla BEFORE INSERT ON TMP_F0463COMPRA WHEN NEW.Num_Correl = 2 "
                                "BEGIN SELECT RAISE(ABORT, 'refused'); END"));
    auto w = carga("COMPRAS");
    clic(*w, "CmdVer");
    clic(*w, "CmdCargar");
    // The first row's insert is undone as well, so no row remains. A single box reports the
    // failure, the dialog stays open and no transaction is left open.
    EXPECT_EQ(cuenta("TMP_F0463COMPRA"), 0);
    EXPECT_FALSE(contexto.bCargaRealizada);
    EXPECT_EQ(responder.boxes().size(), 1);
    EXPECT_NE(w->result(), QDialog::Accepted);
    EXPECT_FALSE(contexto.EnTransaccion);
}

TEST_F(FrmFiltroExpTest, NothingToLoadIsSaid)
{
    // With an empty register there is nothing to offer, so Cargar shows the box and the dialog is
    // not accepted.
    auto w = carga("VENTAS");
    clic(*w, "CmdVer");
    clic(*w, "CmdCargar");
    EXPECT_EQ(ultimaCaja(responder).text, QStringLiteral("No existen registros para cargar"));
    EXPECT_NE(w->result(), QDialog::Accepted);
}

} // namespace
} // namespace prueba
