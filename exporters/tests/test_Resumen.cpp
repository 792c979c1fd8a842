// The benefit summary of a declaration: the purchase pass, the export pass
// by export type and voucher type, the tourist-package amount, the writing
// of the row and its failures, the approval question and the grid.

#include "BarradeEstadoQYV.h"
#include "ResumenExp.h"
#include "TamblinTest.h"
#include "WindowCheck.h"
#include "frm463.h"
#include "update/Module1.h"

#include <QSignalBlocker>
#include <QStyledItemDelegate>
#include <QTabWidget>
#include <QTableView>
#include <gmock/gmock.h>

#include <functional>

namespace prueba {
namespace {

// Tests the export-benefit summary: each case fills the voucher, reference, exchange-rate and
// selection tables of one declarant and period, then runs `frm463::Procesa_CDP` and reads back the
// single `TMP_RESUMEN1` row. The fixture builds the database and loads the form before any data
// goes in, and the helpers only insert rows, so each test sets its data up first and calculates
// afterwards. Purchase IGV, the three FOB/base amounts, the tourist-package amount, failure
// reporting and the approval flag are checked by exact four-decimal strings. The grid is read
// through its delegates, so the checks see the text a user would see.
const QString Ruc = QStringLiteral("20100000001");
const QString Periodo = QStringLiteral("201806");
const QDate Emision(2018, 6, 5);

// One amount line of a voucher; all three fields are passed as SQL text, with the currency code as
// the first.
struct Linea {
    const char* moneda;
    const char* venta;
    const char* igv;
};

// One referenced document of a note, dated so its exchange rate can be looked up, with its soles
// base and IGV and its dollar IGV.
struct Referencia {
    QDate fecha;
    const char* baseSoles;
    const char* igvSoles;
    const char* igvDolares;
};

// A summary row as read back: the two counts as integers and every amount as a four-decimal
// string, so tests can compare text exactly.
struct Fila {
    qint64 compras = 0;
    QString igv;
    qint64 exporta = 0;
    QString fobFact, fobParte, base, paquetes, vistoBueno;
};

class ResumenTest : public TamblinTest {
protected:
    // The database is prepared, updated by `Module1` and prepared again, and only then is the form
    // loaded; the RUC and period are set after `Form_Load`, so later calculations use them.
    ResumenTest()
    {
        instalacion.prepare(contexto, Administrador);
        Module1::Actualiza_Base(contexto);
        instalacion.prepare(contexto, Administrador);
        contexto.nModo = 1;
        ventana = std::make_unique<frm463>(contexto, barra, nullptr);
        EXPECT_TRUE(ventana->Form_Load());
        contexto.sRuc = Ruc;
        contexto.sPeriodo = Periodo;
    }

    // A registered voucher of the declarant with its amount lines.
    void comprobante(int correl, const char* tipo, const std::vector<Linea>& lineas, QDate fecha = Emision,
                     const char* accion = "3")
    {
        // The header gets `num_cdp` 100 plus the correlative and a fixed counterpart; purchase
        // cases use the default action "3", while export cases pass "4".
        base.execute(QStringLiteral("INSERT INTO COMP_VTA (Tip_doc_d, Doc_id_d, Periodo, ind_accion, tip_registro, "
                                    "tip_pago, num_serie_cdp, num_cdp, fec_emision, tip_persona, tip_docsel, "
                                    "num_docsel, num_correl, ind_estado) VALUES (6, ?, ?, ?, '02', ?, 'F001', ?, ?, "
                                    "'02', '6', '20500000001', ?, '1')"),
                     {Ruc, Periodo, s(accion), s(tipo), QString::number(100 + correl), fecha, correl});
        // Lines are numbered from 1 per voucher, so calling this twice for one correlative would
        // repeat line numbers.
        int numero = 1;
        for (const Linea& l : lineas)
            base.execute(QStringLiteral("INSERT INTO VAL_OPE_IMP (Tip_doc_d, Doc_id_d, Periodo, num_correl, "
                                        "cod_destino, num_destino, tip_moneda, mto_venta, mto_igv) "
                                        "VALUES (6, ?, ?, ?, '1', ?, ?, ?, ?)"),
                         {Ruc, Periodo, correl, QString::number(numero++), s(l.moneda), s(l.venta), s(l.igv)});
    }

    // References of one note, numbered from 1 in `num_doc_origen` and all with the same type and
    // series.
    void referencias(int correl, const std::vector<Referencia>& filas)
    {
        int numero = 1;
        for (const Referencia& r : filas)
            base.execute(QStringLiteral("INSERT INTO CDP_REFERENC (Tip_doc_d, Doc_id_d, Periodo, Num_Correl, "
                                        "tip_doc_origen, num_serie_cdp, num_doc_origen, fec_emision, "
                                        "mto_base_soles, mto_igv_soles, mto_igv_dolares) "
                                        "VALUES (6, ?, ?, ?, '01', 'F001', ?, ?, ?, ?, ?)"),
                         {Ruc, Periodo, correl, QString::number(numero++), r.fecha, s(r.baseSoles), s(r.igvSoles),
                          s(r.igvDolares)});
    }

    void tipoCambio(QDate fecha, const char* venta)
    {
        // The same value goes in as both buying and selling rate, so whichever the calculation
        // reads gives the same result.
        base.execute(QStringLiteral("INSERT INTO TIPOCAMBIO (Tip_doc_d, Doc_id_d, fec_cambio, mto_compra, mto_venta) "
                                    "VALUES (6, ?, ?, ?, ?)"),
                     {Ruc, fecha, s(venta), s(venta)});
    }

    void compra(int correl)
    {
        // Selects a voucher for the purchase pass; the voucher itself must also be in `COMP_VTA`,
        // or it counts as having left the register.
        base.execute(QStringLiteral("INSERT INTO TMP_F0463COMPRA (Doc_id_d, PeriodoCDP, Num_Correl) VALUES (?, ?, ?)"),
                     {Ruc, Periodo, correl});
    }

    void exporta(int correl, const char* tipo, const char* fob = "", const char* parte = "", const char* cambio = "",
                 const char* fobDefinitiva = "")
    {
        // Selects a voucher for the export pass; empty strings leave FOB, part, rate or definitive
        // FOB blank, and the rate typed here is the one used for the FOB products.
        base.execute(QStringLiteral("INSERT INTO TMP_F0463EXPORTA (Doc_id_d, PeriodoCDP, Num_correl, Tip_Exportacion, "
                                    "Mto_Fob_Fact, Mto_Fob_Parte, Tip_Cambio, Mto_Fob_fact_def) "
                                    "VALUES (?, ?, ?, ?, ?, ?, ?, ?)"),
                     {Ruc, Periodo, correl, s(tipo), s(fob), s(parte), s(cambio), s(fobDefinitiva)});
    }

    void paquete(int correl, const QVariant& consideradoExportado)
    {
        // A null `QVariant` stores a NULL considered-exported amount, which the package tests use
        // for the notes.
        base.execute(QStringLiteral("INSERT INTO TMP_F0463PAQTURIST (num_doc_id_d, per_declaracion, cod_formulario, "
                                    "per_cdp, num_correl, cod_tip_doc_d, mto_cons_exp) "
                                    "VALUES (?, ?, '0463', ?, ?, 6, ?)"),
                     {Ruc, Periodo, Periodo, correl, consideradoExportado});
    }

    void filaAnterior()
    {
        // A row of an earlier period with known values, used to show that a calculation replaces
        // it or, when it stops, leaves it unchanged.
        base.execute(QStringLiteral("INSERT INTO TMP_RESUMEN1 (Periodo, Ctd_compras, Mto_compras_igv, Ctd_exporta, "
                                    "Mto_FOB_FACT, Mto_FOB_PARTE, Mto_BASE_IMP, Mto_Cons_Exp, Ind_VistoBueno) "
                                    "VALUES ('201805', 7, 70, 8, 80, 90, 100, 110, '1')"));
    }

    QList<Fila> resumen()
    {
        db::Recordset r = base.query(
            QStringLiteral("SELECT Periodo, Ctd_compras, Mto_compras_igv, Ctd_exporta, Mto_FOB_FACT, Mto_FOB_PARTE, "
                           "Mto_BASE_IMP, Mto_Cons_Exp, Ind_VistoBueno FROM TMP_RESUMEN1"));
        QList<Fila> filas;
        for (r.moveFirst(); !r.eof(); r.moveNext()) {
            const auto monto = [&](const char* columna) {
                // Amounts are read as `Currency` and fixed to four decimals, so 45 reads as
                // "45.0000" whatever the column's stored text.
                return r.value(QLatin1String(columna)).value<Currency>().toFixed(4);
            };
            // Counts are taken by position (columns 1 and 3) and amounts by name; the period in
            // column 0 is not kept in the row.
            filas << Fila{r.value(1).toLongLong(), monto("Mto_compras_igv"), r.value(3).toLongLong(),
                          monto("Mto_FOB_FACT"), monto("Mto_FOB_PARTE"), monto("Mto_BASE_IMP"),
                          monto("Mto_Cons_Exp"), r.text(QStringLiteral("Ind_VistoBueno"))};
        }
        return filas;
    }

    // The only row, for the declared period.
    Fila unica()
    {
        // `group_concat` of the periods equals the declared period only when there is exactly one
        // row and it belongs to that period; two rows would join as "a,b".
        EXPECT_EQ(base.scalar(QStringLiteral("SELECT group_concat(Periodo) FROM TMP_RESUMEN1")).toString(), Periodo);
        const QList<Fila> filas = resumen();
        // An empty table gives a default row with zero counts and empty amounts, so the field
        // checks fail instead of crashing.
        return filas.isEmpty() ? Fila{} : filas.first();
    }

    void esperaFilaAnterior()
    {
        // Checks three of the fields `filaAnterior` wrote, plus the count, to prove that row is
        // untouched and alone.
        EXPECT_EQ(base.scalar(QStringLiteral("SELECT Periodo || '|' || Ctd_compras || '|' || Mto_FOB_PARTE || '|' "
                                             "|| Ind_VistoBueno FROM TMP_RESUMEN1"))
                      .toString(),
                  QStringLiteral("201805|7|90|1"));
        EXPECT_EQ(base.scalar(QStringLiteral("SELECT count(*) FROM TMP_RESUMEN1")).toInt(), 1);
    }

    QString grilla(int columna)
    {
        auto* g = control<QTableView>(*ventana, "GridResumen");
        const QModelIndex celda = g->model()->index(0, columna);
        auto* delegado = qobject_cast<QStyledItemDelegate*>(g->itemDelegateForIndex(celda));
        // Goes through the column's styled delegate so formatting such as thousands separators and
        // brackets is seen; columns without one give their raw data.
        return delegado ? delegado->displayText(celda.data(), QLocale()) : celda.data().toString();
    }

    BarradeEstadoQYV barra;
    std::unique_ptr<frm463> ventana;
};

// Four purchases are selected but voucher 4 has no positive sale value, so 3 count and the IGV is
// 36 + 9 + 0 = 45, with the type 03 voucher adding nothing.
TEST_F(ResumenTest, PurchasesOnlyGiveOneUnapprovedRowOfTheDeclaredPeriod)
{
    filaAnterior();
    comprobante(1, "01", {{"1", "200.00", "36.00"}});
    comprobante(2, "01", {{"1", "50.00", "9.00"}, {"1", "10.00", "0.00"}});
    comprobante(3, "03", {{"1", "27.00", "5.00"}});
    comprobante(4, "01", {{"1", "0.00", "18.00"}});   // no positive sale value: left out
    for (int correl : {1, 2, 3, 4})
        compra(correl);

    EXPECT_EQ(ventana->Procesa_CDP(), ResumenExp::Resultado::Calculado);

    const Fila f = unica();
    EXPECT_EQ(f.compras, 3);
    EXPECT_EQ(f.igv, QStringLiteral("45.0000"));
    EXPECT_EQ(f.exporta, 0);
    for (const QString& monto : {f.fobFact, f.fobParte, f.base, f.paquetes})
        EXPECT_EQ(monto, QStringLiteral("0.0000"));
    EXPECT_EQ(f.vistoBueno, QStringLiteral("0"));
    EXPECT_TRUE(responder.boxes().isEmpty());
    // The grid shows the new row.
    EXPECT_EQ(grilla(0), Periodo);
    EXPECT_EQ(grilla(2), QStringLiteral("45.00"));
}

// One purchase voucher (correlative 1) and what it does to the IGV.
struct CasoCompra {
    const char* nombre;
    const char* tipo;
    std::vector<Linea> lineas;
    std::vector<Referencia> referencias;
    const char* igv;
    QDate fecha = Emision;
};

TEST_F(ResumenTest, PurchaseVoucherTypesAddOrSubtractTheirIGVInSoles)
{
    const QDate anterior(2018, 5, 20);
    const QDate masAnterior(2018, 5, 10);
    // Traces: dollar IGV 10 × 3.271 = 32.71; 0.25 × 3.001 = 0.75025 rounds half to even to 0.7502;
    // type 97 gives -(3.00 + 1.50); a dollar credit note whose IGV 2.00 differs from its
    // references' 1.00 + 0.80 converts at the earliest reference date, 2.00 × 3.000 = -6.00; one
    // matching its references' 1.80 subtracts their 5.90.
    const CasoCompra casos[] = {
        {"soles invoice", "01", {{"1", "100.00", "18.00"}}, {}, "18.0000"},
        {"other currency counts as soles", "34", {{"9", "100.00", "18.00"}}, {}, "18.0000"},
        {"dollar invoice at the issue date's rate", "01", {{"2", "100.00", "10.00"}}, {}, "32.7100"},
        {"product rounded half to even", "08", {{"2", "1.00", "0.25"}}, {}, "0.7502", QDate(2018, 6, 6)},
        {"mixed currencies add only the soles IGV", "01", {{"1", "100.00", "10.00"}, {"2", "100.00", "5.00"}}, {},
         "10.0000"},
        {"type 03 leaves the IGV", "03", {{"1", "100.00", "18.00"}}, {}, "0.0000"},
        {"type 97 subtracts its references' soles IGV", "97", {{"1", "10.00", "1.00"}},
         {{anterior, "20.00", "3.00", "0"}, {anterior, "5.00", "1.50", "0"}}, "-4.5000"},
        {"type 87 in dollars too", "87", {{"2", "10.00", "1.00"}}, {{anterior, "20.00", "3.60", "1.10"}}, "-3.6000"},
        {"soles credit note subtracts its own IGV", "07", {{"1", "11.11", "2.00"}}, {{anterior, "50", "9", "0"}},
         "-2.0000"},
        {"dollar credit note equal to its references", "07", {{"2", "10.00", "1.80"}},
         {{QDate(2018, 5, 3), "30.00", "5.90", "1.80"}}, "-5.9000"},
        {"dollar credit note converted at the earliest reference date", "07", {{"2", "10.00", "2.00"}},
         {{anterior, "30.00", "5.90", "1.00"}, {masAnterior, "30.00", "5.90", "0.80"}}, "-6.0000"},
        {"mixed credit note subtracts nothing", "07", {{"1", "10.00", "1.00"}, {"2", "10.00", "1.00"}},
         {{anterior, "30.00", "5.90", "1.00"}}, "0.0000"},
    };
    tipoCambio(Emision, "3.271");
    tipoCambio(anterior, "3.500");
    tipoCambio(masAnterior, "3.000");
    tipoCambio(QDate(2018, 6, 6), "3.001");
    for (const CasoCompra& caso : casos) {
        SCOPED_TRACE(caso.nombre);
        // Each case starts from empty voucher and selection tables but keeps the rates; the
        // summary row needs no clearing because each calculation leaves only its own.
        base.executeScript(QStringLiteral("DELETE FROM COMP_VTA; DELETE FROM VAL_OPE_IMP; DELETE FROM CDP_REFERENC; "
                                          "DELETE FROM TMP_F0463COMPRA;"));
        comprobante(1, caso.tipo, caso.lineas, caso.fecha);
        referencias(1, caso.referencias);
        compra(1);
        EXPECT_EQ(ventana->Procesa_CDP(), ResumenExp::Resultado::Calculado);
        const Fila f = unica();
        EXPECT_EQ(f.compras, 1);
        EXPECT_EQ(f.igv, QString::fromLatin1(caso.igv));
    }
    EXPECT_TRUE(responder.boxes().isEmpty());
}

// One export voucher (correlative 1) and the three amounts it leaves.
struct CasoExporta {
    const char* tipoPago;
    const char* tipoExportacion;
    Linea linea;
    const char* fob;
    const char* parte;
    const char* definitiva;
    const char* fact;
    const char* fobParte;
    const char* baseImponible;
};

TEST_F(ResumenTest, ExportTypesFeedTheirAmountByVoucherType)
{
    // Each case has one export line and two references, with base 30 + 10 = 40, and rate 3.300
    // typed with the detail, so FOB 200 gives 660, 150 gives 495 and part 10 gives 33; type 12
    // with a definitive FOB uses 20 × 3.3 = 66 instead of the 99.
    const CasoExporta casos[] = {
        // FOB groups: FOB x the rate typed with the detail.
        {"01", "03", {"2", "100.00", "0"}, "", "200.00", "", "0", "660.0000", "0"},
        {"01", "01", {"2", "100.00", "0"}, "150.00", "", "", "495.0000", "0", "0"},
        {"34", "01", {"2", "100.00", "0"}, "150.00", "", "", "495.0000", "0", "0"},
        {"34", "02", {"2", "100.00", "0"}, "150.00", "", "", "0", "0", "0"},
        {"35", "05", {"2", "100.00", "0"}, "150.00", "", "", "0", "0", "0"},
        {"35", "04", {"2", "100.00", "0"}, "", "10.00", "", "0", "33.0000", "0"},
        {"34", "03", {"2", "100.00", "0"}, "", "10.00", "", "0", "0", "0"},
        {"35", "12", {"2", "100.00", "0"}, "99.00", "", "20.00", "66.0000", "0", "0"},
        {"01", "02", {"2", "100.00", "0"}, "", "", "", "0", "0", "0"},   // no FOB: nothing
        // Debit notes add the sale value in soles, dollars at the table's rate.
        {"08", "01", {"2", "100.00", "0"}, "150.00", "", "", "327.1000", "0", "0"},
        {"08", "04", {"1", "80.00", "0"}, "", "", "", "0", "80.0000", "0"},
        // Credit notes subtract their references' base in soles.
        {"07", "12", {"2", "100.00", "0"}, "", "", "", "-40.0000", "0", "0"},
        {"07", "10", {"1", "100.00", "0"}, "", "", "", "0", "0", "-40.0000"},
        // The base group.
        {"01", "06", {"1", "250.00", "0"}, "", "", "", "0", "0", "250.0000"},
        {"01", "09", {"2", "100.00", "0"}, "", "", "", "0", "0", "327.1000"},
        {"34", "11", {"1", "250.00", "0"}, "", "", "", "0", "0", "0"},
        {"03", "07", {"1", "250.00", "0"}, "", "", "", "0", "0", "0"},
        {"03", "10", {"1", "250.00", "0"}, "", "", "", "0", "0", "250.0000"},
        {"34", "10", {"1", "250.00", "0"}, "", "", "", "0", "0", "250.0000"},
        // Counted only.
        {"01", "13", {"1", "250.00", "0"}, "", "", "", "0", "0", "0"},
        {"01", "", {"1", "250.00", "0"}, "", "", "", "0", "0", "0"},
    };
    // Only the issue date has a rate, 3.271, used by the dollar debit note and the type 09 line:
    // 100 × 3.271 = 327.10.
    tipoCambio(Emision, "3.271");
    for (const CasoExporta& caso : casos) {
        SCOPED_TRACE(std::string(caso.tipoPago) + " / " + caso.tipoExportacion);
        base.executeScript(QStringLiteral("DELETE FROM COMP_VTA; DELETE FROM VAL_OPE_IMP; DELETE FROM CDP_REFERENC; "
                                          "DELETE FROM TMP_F0463EXPORTA;"));
        comprobante(1, caso.tipoPago, {caso.linea}, Emision, "4");
        referencias(1, {{QDate(2018, 5, 3), "30.00", "5.40", "1.00"}, {QDate(2018, 5, 4), "10.00", "1.80", "0.50"}});
        exporta(1, caso.tipoExportacion, caso.fob, caso.parte, "3.300", caso.definitiva);
        EXPECT_EQ(ventana->Procesa_CDP(), ResumenExp::Resultado::Calculado);
        const Fila f = unica();
        EXPECT_EQ(f.exporta, 1);
        EXPECT_EQ(f.compras, 0);
        EXPECT_EQ(Currency::parse(f.fobFact), Currency::parse(s(caso.fact)));
        EXPECT_EQ(Currency::parse(f.fobParte), Currency::parse(s(caso.fobParte)));
        EXPECT_EQ(Currency::parse(f.base), Currency::parse(s(caso.baseImponible)));
    }
    EXPECT_TRUE(responder.boxes().isEmpty());
}

TEST_F(ResumenTest, ExportsAddUpAndFobProductsRoundHalfToEven)
{
    // Part FOB 200 × 3.300 = 660; base 120 from type 06 less the credit note's reference base
    // 35.50 gives 84.50; FOB 0.25 × 3.001 = 0.75025 rounds to 0.7502.
    comprobante(1, "01", {{"2", "100.00", "0"}}, Emision, "4");
    comprobante(2, "01", {{"1", "120.00", "0"}}, Emision, "4");
    comprobante(3, "07", {{"2", "100.00", "0"}}, Emision, "4");
    referencias(3, {{QDate(2018, 5, 3), "35.50", "0", "0"}});
    comprobante(4, "01", {{"1", "1.00", "0"}}, Emision, "4");
    exporta(1, "03", "", "200.00", "3.300");
    exporta(2, "06");
    exporta(3, "10");
    exporta(4, "01", "0.25", "", "3.001");   // 0.75025
    compra(2);   // a voucher may be loaded on both sides

    EXPECT_EQ(ventana->Procesa_CDP(), ResumenExp::Resultado::Calculado);

    const Fila f = unica();
    EXPECT_EQ(f.exporta, 4);
    EXPECT_EQ(f.compras, 1);
    EXPECT_EQ(f.fobParte, QStringLiteral("660.0000"));
    EXPECT_EQ(f.base, QStringLiteral("84.5000"));
    EXPECT_EQ(f.fobFact, QStringLiteral("0.7502"));
}

// The calculation walks every voucher in one pass: each must count as it
// counts alone, whatever its neighbours (notes with their own references,
// dollars at shared and different rates, several lines, a correlative the
// register holds twice).
TEST_F(ResumenTest, EveryVoucherCountsAsItCountsAlone)
{
    // Four dates with different rates, so vouchers sharing the issue date and those on other days
    // are mixed in one pass.
    const QDate anterior(2018, 5, 20);
    const QDate masAnterior(2018, 5, 10);
    const QDate otroDia(2018, 6, 6);
    tipoCambio(Emision, "3.271");
    tipoCambio(anterior, "3.500");
    tipoCambio(masAnterior, "3.000");
    tipoCambio(otroDia, "3.001");
    comprobante(1, "01", {{"2", "100.00", "10.00"}});
    comprobante(2, "01", {{"1", "100.00", "18.00"}, {"1", "50.00", "9.00"}, {"2", "5.00", "0.90"}});
    comprobante(3, "07", {{"2", "10.00", "2.00"}});
    referencias(3, {{anterior, "30.00", "5.90", "1.00"}, {masAnterior, "30.00", "5.90", "0.80"}});
    comprobante(4, "07", {{"1", "11.11", "2.00"}});
    referencias(4, {{anterior, "50", "9", "0"}});
    comprobante(5, "97", {{"1", "10.00", "1.00"}});
    referencias(5, {{anterior, "20.00", "3.00", "0"}, {anterior, "5.00", "1.50", "0"}});
    comprobante(6, "01", {{"2", "1.00", "0.25"}}, otroDia);
    comprobante(7, "08", {{"2", "33.33", "6.00"}});   // voucher 1's day again
    comprobante(8, "07", {{"2", "10.00", "1.80"}});
    referencias(8, {{QDate(2018, 5, 3), "30.00", "5.90", "1.80"}});
    comprobante(9, "01", {{"1", "40.00", "7.20"}});
    // A second header for correlative 9 with another series, number and action, so the register
    // holds that correlative twice.
    base.execute(QStringLiteral("INSERT INTO COMP_VTA (Tip_doc_d, Doc_id_d, Periodo, ind_accion, tip_registro, "
                                "tip_pago, num_serie_cdp, num_cdp, fec_emision, tip_persona, tip_docsel, num_docsel, "
                                "num_correl, ind_estado) VALUES (6, ?, ?, '4', '02', '01', 'F009', '999', ?, '02', "
                                "'6', '20500000001', 9, '1')"),
                 {Ruc, Periodo, Emision});
    comprobante(11, "01", {{"2", "100.00", "0"}}, Emision, "4");
    comprobante(12, "01", {{"1", "120.00", "0"}, {"2", "10.00", "0"}}, Emision, "4");
    comprobante(13, "07", {{"2", "100.00", "0"}}, Emision, "4");
    referencias(13, {{QDate(2018, 5, 3), "35.50", "0", "0"}});
    comprobante(14, "08", {{"2", "100.00", "0"}}, otroDia, "4");
    comprobante(15, "01", {{"1", "1.00", "0"}}, Emision, "4");
    comprobante(16, "01", {{"1", "99.00", "0"}}, Emision, "4");
    // One loader per selection; run one by one they give the single-voucher totals, and run
    // together they must give the same sums.
    const std::vector<std::function<void()>> cargas = {
        [&] { compra(1); }, [&] { compra(2); }, [&] { compra(3); }, [&] { compra(4); },
        [&] { compra(5); }, [&] { compra(6); }, [&] { compra(7); }, [&] { compra(8); },
        [&] { compra(9); }, [&] { exporta(11, "03", "", "200.00", "3.300"); }, [&] { exporta(12, "06"); },
        [&] { exporta(13, "10"); }, [&] { exporta(14, "09"); }, [&] { exporta(15, "01", "0.25", "", "3.001"); },
        [&] { exporta(16, "10"); },
    };
    const auto vacia = [&] { base.executeScript(QStringLiteral("DELETE FROM TMP_F0463COMPRA; "
                                                               "DELETE FROM TMP_F0463EXPORTA;")); };
    // Text that does not parse counts as -999, so an empty or malformed amount shifts the sums
    // instead of passing silently.
    const auto monto = [](const QString& texto) { return Currency::parse(texto).value_or(Currency::fromInt(-999)); };

    qint64 compras = 0, exportaciones = 0;
    Currency igv, fobFact, fobParte, baseImponible;
    for (const auto& carga : cargas) {
        vacia();
        carga();
        ASSERT_EQ(ventana->Procesa_CDP(), ResumenExp::Resultado::Calculado);
        const Fila f = unica();
        compras += f.compras;
        exportaciones += f.exporta;
        igv += monto(f.igv);
        fobFact += monto(f.fobFact);
        fobParte += monto(f.fobParte);
        baseImponible += monto(f.base);
    }
    vacia();
    for (const auto& carga : cargas)
        carga();

    ASSERT_EQ(ventana->Procesa_CDP(), ResumenExp::Resultado::Calculado);

    const Fila todas = unica();
    // Nine purchase loaders give 10 purchases, because correlative 9 has two headers; the six
    // export loaders give 6 exports.
    EXPECT_EQ(todas.compras, 10);
    EXPECT_EQ(todas.exporta, 6);
    EXPECT_EQ(compras, 10);
    EXPECT_EQ(exportaciones, 6);
    EXPECT_EQ(monto(todas.igv), igv);
    EXPECT_EQ(monto(todas.fobFact), fobFact);
    EXPECT_EQ(monto(todas.fobParte), fobParte);
    EXPECT_EQ(monto(todas.base), baseImponible);
    // The IGV and base sums must not be zero, so the equalities above compare real amounts.
    EXPECT_NE(igv, Currency());
    EXPECT_NE(baseImponible, Currency());
    EXPECT_TRUE(responder.boxes().isEmpty());
}

TEST_F(ResumenTest, TouristPackagesArePackagesLessCreditNotesPlusDebitNotes)
{
    const QDate sinCambio(2018, 6, 20);
    // The two reference dates have rates 3.000 and 3.500, and the issue date 3.001; 20 June has
    // none.
    tipoCambio(QDate(2018, 5, 3), "3.000");
    tipoCambio(QDate(2018, 5, 4), "3.500");
    tipoCambio(Emision, "3.001");
    comprobante(1, "01", {{"1", "1000.00", "0"}}, Emision, "4");
    comprobante(2, "01", {{"1", "500.00", "0"}}, Emision, "4");
    comprobante(3, "08", {{"1", "100.00", "0"}}, Emision, "4");
    comprobante(4, "08", {{"2", "40.00", "0"}}, sinCambio, "4");   // no rate: left out, silently
    // A credit note of two invoices counts its line once per reference.
    comprobante(5, "07", {{"2", "10.00", "0"}}, Emision, "4");
    referencias(5, {{QDate(2018, 5, 3), "1", "0", "0"}, {QDate(2018, 5, 4), "1", "0", "0"}});
    // Dollar lines of a debit note: products kept exact, rounded once.
    comprobante(6, "08", {{"2", "0.25", "0"}, {"2", "0.25", "0"}}, Emision, "4");
    // Not exported as a package: not a package note.
    comprobante(7, "08", {{"1", "999.00", "0"}}, Emision, "4");
    // Every voucher is exported as type 13 except correlative 7, type 10, which keeps that debit
    // note out of the package amount.
    for (int correl = 1; correl <= 7; ++correl)
        exporta(correl, correl == 7 ? "10" : "13");
    // Only the two invoices carry a considered-exported amount; the notes get NULL.
    paquete(1, QVariant::fromValue(Currency::fromInt(1000)));
    paquete(2, QVariant::fromValue(Currency::fromInt(500)));
    for (int correl : {3, 4, 5, 6, 7})
        paquete(correl, QVariant());

    EXPECT_EQ(ventana->Procesa_CDP(), ResumenExp::Resultado::Calculado);

    // 1500 - (30 + 35) + 100 + 1.5005
    EXPECT_EQ(unica().paquetes, QStringLiteral("1536.5005"));
    EXPECT_TRUE(responder.boxes().isEmpty());
}

TEST_F(ResumenTest, PackagesOfTheAcceptanceExample)
{
    // The expected 1600 is the two package amounts, 900 + 600, plus the debit note's sale value of
    // 100.
    comprobante(1, "01", {{"1", "1500.00", "0"}}, Emision, "4");
    comprobante(2, "08", {{"1", "100.00", "0"}}, Emision, "4");
    exporta(1, "13");
    exporta(2, "13");
    paquete(1, QVariant::fromValue(Currency::fromInt(900)));
    paquete(2, QVariant::fromValue(Currency::fromInt(600)));

    EXPECT_EQ(ventana->Procesa_CDP(), ResumenExp::Resultado::Calculado);

    EXPECT_EQ(unica().paquetes, QStringLiteral("1600.0000"));
}

TEST_F(ResumenTest, NothingLeftToComputeKeepsThePreviousRow)
{
    filaAnterior();
    // Correlative 1 is selected with no voucher behind it, and correlative 2 has a zero sale
    // value, so nothing is left to count and the result is `SinDatos`.
    compra(1);      // left the register
    exporta(2, "06");
    comprobante(2, "01", {{"1", "0.00", "0"}}, Emision, "4");   // no positive sale value

    EXPECT_EQ(ventana->Procesa_CDP(), ResumenExp::Resultado::SinDatos);

    esperaFilaAnterior();
    EXPECT_TRUE(responder.boxes().isEmpty());
}

// A failure stops the calculation before the write: reported, the previous
// row kept, the result false.
struct CasoFalla {
    // The scenario label, also used to pick the trigger case.
    const char* nombre;
    // Which selection table the voucher is loaded into; any other value selects it for export as
    // type 06.
    const char* tabla;
    const char* tipo;
    const char* moneda;
    // The exact expected box text, or null when only its general shape is checked.
    const char* mensaje;
    const char* cambio = nullptr;   // the issue date's rate, when there is one
};

TEST_F(ResumenTest, FailuresAreReportedAndKeepThePreviousRow)
{
    const CasoFalla casos[] = {
        {"dollar purchase invoice without a rate", "TMP_F0463COMPRA", "01", "2",
         "Error : 13 Descripción : No existe tipo de cambio para la fecha 05/06/2018 "},
        {"dollar export invoice without a rate", "TMP_F0463EXPORTA", "01", "2",
         "Error : 13 Descripción : No existe tipo de cambio para la fecha 05/06/2018 "},
        {"a rate of 0 is none", "TMP_F0463COMPRA", "08", "2",
         "Error : 13 Descripción : No existe tipo de cambio para la fecha 05/06/2018 ", "0.000"},
        {"dollar purchase credit note without references", "TMP_F0463COMPRA", "07", "2", nullptr},
        {"refused write", "TMP_F0463COMPRA", "01", "1", nullptr},
    };
    for (const CasoFalla& caso : casos) {
        SCOPED_TRACE(caso.nombre);
        // Clears the rates and the summary too, and drops the trigger, so each case starts with
        // only what it inserts.
        base.executeScript(QStringLiteral("DELETE FROM COMP_VTA; DELETE FROM VAL_OPE_IMP; DELETE FROM TMP_RESUMEN1; "
                                          "DELETE FROM TMP_F0463COMPRA; DELETE FROM TMP_F0463EXPORTA; "
                                          "DELETE FROM TIPOCAMBIO; DROP TRIGGER IF EXISTS rechaza;"));
        if (caso.cambio)
            tipoCambio(Emision, caso.cambio);
        filaAnterior();
        comprobante(1, caso.tipo, {{caso.moneda, "100.00", "18.00"}});
        if (QString::fromLatin1(caso.tabla) == QLatin1String("TMP_F0463COMPRA"))
            compra(1);
        else
            exporta(1, "06");
        // A trigger aborts any insert into the summary, so the calculation fails at the write
        // itself.
        if (QString::fromLatin1(caso.nombre) == QLatin1String("refused write"))
            base.execute(QStringLiteral("CREATE TRIGGER rechaza BEFORE INSERT ON TMP_RESUMEN1 "
                                        "BEGIN SELECT RAISE(ABORT, 'no'); END"));
        // Boxes from earlier cases are cleared, so exactly one must come from this calculation.
        responder.clear();

        EXPECT_EQ(ventana->Procesa_CDP(), ResumenExp::Resultado::Fallido);

        esperaFilaAnterior();
        ASSERT_EQ(responder.boxes().size(), 1);
        const ui::MessageBoxRequest caja = responder.boxes().first();
        EXPECT_EQ(caja.title, QStringLiteral("Error"));
        EXPECT_EQ(caja.icon, ui::Icon::Information);
        if (caso.mensaje)
            EXPECT_EQ(caja.text, s(caso.mensaje));
        else
            EXPECT_THAT(caja.text.toStdString(), ::testing::MatchesRegex("Error : [0-9]+ Descripción : .+ "));
        // After a failure no transaction may stay open on the connection.
        EXPECT_FALSE(contexto.Conexion.inTransaction());
    }
}

TEST_F(ResumenTest, ApprovalQuestionAndTheGrid)
{
    // The purchase is a soles credit note with IGV 12.50, so the grid shows it negative, as
    // "(12.50)".
    comprobante(1, "07", {{"1", "100.00", "12.50"}});
    comprobante(2, "01", {{"1", "1000.00", "0"}}, Emision, "4");
    compra(1);
    exporta(2, "06");
    // The 1234 filler vouchers are inserted in one transaction; together with correlative 2 they
    // give 1235 exports, shown with a thousands separator.
    base.begin();
    for (int correl = 3; correl < 1237; ++correl) {
        exporta(correl, "13");
        comprobante(correl, "01", {{"1", "1.00", "0"}}, Emision, "4");
    }
    base.commit();
    ASSERT_EQ(ventana->Procesa_CDP(), ResumenExp::Resultado::Calculado);

    // The question answers true while the flag is '0' and false once it is '1'.
    EXPECT_TRUE(ventana->Cuenta_Visto_Bueno());
    base.execute(QStringLiteral("UPDATE TMP_RESUMEN1 SET Ind_VistoBueno = '1'"));
    EXPECT_FALSE(ventana->Cuenta_Visto_Bueno());
    ventana->Carga_Resumen();

    auto* g = control<QTableView>(*ventana, "GridResumen");
    ASSERT_EQ(g->model()->rowCount(), 1);
    EXPECT_EQ(g->currentIndex().row(), 0);
    EXPECT_EQ(grilla(0), Periodo);
    EXPECT_EQ(grilla(1), QStringLiteral("1"));
    EXPECT_EQ(grilla(2), QStringLiteral("(12.50)"));
    EXPECT_EQ(grilla(3), QStringLiteral("1,235"));
    EXPECT_EQ(grilla(6), QStringLiteral("1,000.00"));
    // The fillers are type 13 with no package rows, so the package column stays at 0.00.
    EXPECT_EQ(grilla(7), QStringLiteral("0.00"));
    EXPECT_EQ(grilla(8), QStringLiteral("1"));
    EXPECT_EQ(g->model()->headerData(5, Qt::Horizontal).toString(),
              s("Valor FOB por la parte de la mercadería que es propietario"));
    EXPECT_EQ(g->model()->headerData(7, Qt::Horizontal).toString(), s("Exportación Paq. Turístico"));

    // Straight to the summary tab, without the identification check of leaving tab 0.
    auto* tabs = control<QTabWidget>(*ventana, "TabExporta");
    // The blocker keeps the tab-change handler from running while tab 3 is enabled and shown.
    const QSignalBlocker bloqueo(tabs);
    tabs->setTabEnabled(3, true);
    tabs->setCurrentIndex(3);
    EXPECT_THAT(showAndCheckWindow(*ventana), ::testing::IsEmpty());
    // With the environment variable set, a picture of the window is saved to the path it names.
    if (qEnvironmentVariableIsSet("RESUMEN_PNG"))
        ventana->grab().save(qEnvironmentVariable("RESUMEN_PNG"));
}

TEST_F(ResumenTest, ApprovalQuestionReportsAFailureAndAnswersFalse)
{
    base.execute(QStringLiteral("INSERT INTO TMP_RESUMEN1 (Periodo, Ind_VistoBueno) VALUES (?, '0')"), {Periodo});
    // Renaming the table makes the question's query fail, which must raise one error box and give
    // false.
    base.execute(QStringLiteral("ALTER TABLE TMP_RESUMEN1 RENAME TO RESUMEN_APARTE"));

    EXPECT_FALSE(ResumenExp::Cuenta_Visto_Bueno(contexto));

    ASSERT_EQ(responder.boxes().size(), 1);
    EXPECT_THAT(responder.boxes().first().text.toStdString(), ::testing::StartsWith("Error : 3078 Descripción : "));
    EXPECT_EQ(responder.boxes().first().title, QStringLiteral("Error"));
}

} // namespace
} // namespace prueba
