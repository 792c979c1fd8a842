// The two summaries of the proof over one declaration (RUC 20512345675,
// period 201409): which vouchers count where, in soles, and what the proof
// prints of them.

#include "ContextoReporte.h"
#include "Module1.h"
#include "RecordingResponder.h"
#include "TablasDelActualizador.h"
#include "TestInstallation.h"
#include "clock/Clock.h"
#include "text/Ansi.h"

#include <QDate>
#include <QFile>
#include <functional>
#include <gtest/gtest.h>

// Amounts in failure messages as the figures they are.
inline void PrintTo(const Currency& monto, std::ostream* salida) { *salida << monto.toFixed(4).toStdString(); }

namespace {

// Builds expected text from UTF-8 literals.
QString s(const char* text) { return QString::fromUtf8(text); }

// Builds a Currency from decimal text; every text passed here parses.
Currency soles(const char* texto) { return *Currency::parse(s(texto)); }

// The declaration every fixture row belongs to. Dia is the default emission date and the day most
// rates are stored for.
const QString Ruc = s("20512345675");
const QString Declarado = s("201409");
const QDate Dia = QDate(2014, 9, 5);

// The FOB columns and rate of an export row; null when not given.
struct Fob {
    // Each set field is stored as text and each null one as SQL NULL.
    const char* fact = nullptr;
    const char* parte = nullptr;
    const char* def = nullptr;
    const char* cambio = nullptr;
};

class ResumenesTest : public ::testing::Test {
protected:
    // The context gets RUC and Periodo directly, so the summaries can run without Main.
    ResumenesTest()
    {
        creaTablasDelActualizador(installation);
        installation.prepare(c, s("USU01"));
        c.RUC = Ruc;
        c.Periodo = Declarado;
        datos = installation.connect();
    }

    // Empties every table the summaries read, so each case sees only its own rows.
    void limpia()
    {
        for (const char* tabla : {"F0463COMPRAS", "F0463EXPORTA", "F0463PAQTURISTI", "COMP_VTA1", "VAL_OPE_IMP1",
                                  "COMP_VTA", "VAL_OPE_IMP", "TIPOCAMBIO", "CDP_REFERENC"})
            datos.execute(s("DELETE FROM ") + s(tabla));
    }

    // A staged voucher (and, with `registro`, the register's own copy).
    void comprobante(const char* tabla, const char* periodo, int correl, const char* accion, const char* operacion,
                     const char* tipoPago, const QDate& emision = Dia)
    {
        // Accion 3 marks purchases here and 4 marks exports. Operacion goes to tip_registro and
        // tipoPago to tip_pago, the voucher type. The correlative is both num_cdp and num_correl.
        datos.execute(s("INSERT INTO ") + s(tabla)
                          + s(" (Tip_doc_d, Doc_id_d, Periodo, ind_accion, tip_registro, tip_pago, num_serie_cdp, num_cdp, "
                              "fec_emision, tip_persona, tip_docsel, num_docsel, num_correl, ind_estado) "
                              "VALUES (6, ?, ?, ?, ?, ?, '0001', ?, ?, '02', '6', '20100000001', ?, '1')"),
                      {Ruc, s(periodo), s(accion), s(operacion), s(tipoPago), QString::number(correl), emision, correl});
    }

    void linea(const char* tabla, const char* periodo, int correl, const char* moneda, const char* base,
               const char* igv = "0.00")
    {
        // The row count plus one gives each line its own num_destino within the table.
        const int numero = datos.scalar(s("SELECT count(*) FROM ") + s(tabla)).toInt() + 1;
        datos.execute(s("INSERT INTO ") + s(tabla)
                          + s(" (Tip_doc_d, Doc_id_d, Periodo, num_correl, cod_destino, num_destino, tip_moneda, "
                              "mto_venta, mto_isc, mto_igv, mto_otros) VALUES (6, ?, ?, ?, '1', ?, ?, ?, '0.00', ?, '0.00')"),
                      {Ruc, s(periodo), correl, QString::number(numero), s(moneda), s(base), s(igv)});
    }

    // A purchase of the declaration with its staged amount lines.
    void compra(const char* periodo, int correl, const char* operacion, const char* tipoPago,
                std::initializer_list<std::array<const char*, 3>> lineas, const char* declarado = "201409")
    {
        // F0463COMPRAS lists the voucher under the declaration period, with the voucher's own
        // period in PeriodoCDP.
        datos.execute(s("INSERT INTO F0463COMPRAS (Tip_doc_d, Doc_id_d, Periodo, Formulario, PeriodoCDP, Num_correl) "
                        "VALUES (6, ?, ?, '0463', ?, ?)"),
                      {Ruc, s(declarado), s(periodo), correl});
        // Staged in COMP_VTA1 and VAL_OPE_IMP1 with accion 3.
        comprobante("COMP_VTA1", periodo, correl, "3", operacion, tipoPago);
        for (const auto& l : lineas)
            linea("VAL_OPE_IMP1", periodo, correl, l[0], l[1], l[2]);
    }

    // An export of the declaration with its staged amount lines.
    void exporta(const char* periodo, int correl, const char* tipo, const char* tipoPago,
                 std::initializer_list<std::array<const char*, 2>> lineas, Fob fob = {})
    {
        // Null FOB fields go in as null QVariants.
        const auto texto = [](const char* t) { return t ? QVariant(s(t)) : QVariant(); };
        datos.execute(s("INSERT INTO F0463EXPORTA (Tip_doc_d, Doc_id_d, Periodo, Formulario, PeriodoCDP, Num_correl, "
                        "Tip_Exportacion, Mto_Fob_Fact, Mto_Fob_Parte, Mto_Fob_fact_def, Tip_Cambio) "
                        "VALUES (6, ?, '201409', '0463', ?, ?, ?, ?, ?, ?, ?)"),
                      {Ruc, s(periodo), correl, s(tipo), texto(fob.fact), texto(fob.parte), texto(fob.def),
                       texto(fob.cambio)});
        // Exports are staged with accion 4 and operation 02.
        comprobante("COMP_VTA1", periodo, correl, "4", "02", tipoPago);
        for (const auto& l : lineas)
            linea("VAL_OPE_IMP1", periodo, correl, l[0], l[1]);
    }

    void paquete(const char* periodo, int correl, const char* consumo)
    {
        // A package's consumption value, stored as a Currency and keyed by voucher period and
        // correlative.
        datos.execute(s("INSERT INTO F0463PAQTURISTI (num_doc_id_d, per_declaracion, cod_formulario, per_cdp, num_correl, "
                        "cod_tip_doc_d, mto_cons_exp) VALUES (?, '201409', '0463', ?, ?, 6, ?)"),
                      {Ruc, s(periodo), correl, QVariant::fromValue(soles(consumo))});
    }

    void tipoCambio(const QVariant& dia, const char* venta)
    {
        // Dia is a QVariant so a rate can be stored as a date or as a date with a time; the same
        // rate fills both columns.
        datos.execute(s("INSERT INTO TIPOCAMBIO (Tip_doc_d, Doc_id_d, fec_cambio, mto_compra, mto_venta) "
                        "VALUES (6, ?, ?, ?, ?)"),
                      {Ruc, dia, s(venta), s(venta)});
    }

    void referencia(const char* periodo, int correl, const char* numero, const char* base, const char* igv)
    {
        // Referenced sums in soles for the note with that period and correlative; numero gives
        // each its own origin document.
        datos.execute(s("INSERT INTO CDP_REFERENC (Tip_doc_d, Doc_id_d, Periodo, Num_Correl, tip_doc_origen, "
                        "num_serie_cdp, num_doc_origen, mto_base_soles, mto_igv_soles) "
                        "VALUES (6, ?, ?, ?, '01', '0001', ?, ?, ?)"),
                      {Ruc, s(periodo), correl, s(numero), s(base), s(igv)});
    }

    // The eight purchase totals, read back from the context after Resumen_Compras.
    std::array<Currency, 8> compras() const
    {
        return {c.Base_Internas,       c.IGV_Internas,       c.Base_Importaciones, c.IGV_Importaciones,
                c.Base_NoDomiciliados, c.IGV_NoDomiciliados, c.Base_NotasCredito,  c.IGV_NotasCredito};
    }

    // The nine export totals, in the order the export cases list them.
    std::array<Currency, 9> exportaciones() const
    {
        return {c.Tot_ExpDefinitiva, c.Tot_Swap,         c.Tot_Servicios,          c.Tot_Hospedaje,
                c.Tot_ZonaInternacional, c.Tot_NotasCredito, c.Tot_TemporalDefinitiva, c.Tot_PaqueteTuristico,
                c.Tot_Otros};
    }

    TestInstallation installation;
    RecordingResponder responder;
    ContextoReporte c;
    db::Connection datos;
};

// Purchase totals in the order Base/IGV of Internas, Importaciones,
// NoDomiciliados, NotasCredito.
template <std::size_t N>
std::array<Currency, N> montos(const char* const (&textos)[N])
{
    // Each entry is parsed by soles, so "1.8" and "181.8" compare as exact amounts.
    std::array<Currency, N> result;
    for (std::size_t i = 0; i < N; ++i)
        result[i] = soles(textos[i]);
    return result;
}

TEST_F(ResumenesTest, PurchasesCountByOperationVoucherTypeAndCurrency)
{
    struct Caso {
        const char* nombre;
        std::function<void()> datos;
        std::array<Currency, 8> esperado;
    };
    // Each case runs on emptied tables with Base_Internas preset to 7, so every expected array
    // shows that the summary replaced it.
    const Caso casos[] = {
        {"domestic invoice", [&] { compra("201409", 1, "01", "01", {{"1", "250.00", "45.00"}}); },
         montos({"250", "45", "0", "0", "0", "0", "0", "0"})},
        {"receipts and operation 02 invoices are left out",
         [&] {
             // Voucher type 03, operation 02 with type 12, and operation 03 each add nothing.
             compra("201409", 1, "01", "03", {{"1", "250.00", "45.00"}});
             compra("201409", 2, "02", "12", {{"1", "250.00", "45.00"}});
             compra("201409", 3, "03", "01", {{"1", "250.00", "45.00"}});
         },
         montos({"0", "0", "0", "0", "0", "0", "0", "0"})},
        {"dollar invoice at the day's selling rate",
         [&] {
             // 200 × 3.25 = 650 and 36 × 3.25 = 117; the next day's 9.999 is not used.
             tipoCambio(Dia, "3.250");
             tipoCambio(Dia.addDays(1), "9.999");
             compra("201409", 1, "01", "01", {{"2", "200.00", "36.00"}});
         },
         montos({"650", "117", "0", "0", "0", "0", "0", "0"})},
        {"rate stored with a time of day",
         [&] {
             // A rate stored with a midnight time still matches the voucher's day.
             tipoCambio(QDateTime(Dia, QTime(0, 0)), "3.250");
             compra("201409", 1, "01", "01", {{"2", "200.00", "36.00"}});
         },
         montos({"650", "117", "0", "0", "0", "0", "0", "0"})},
        {"dollar invoice without a usable rate counts unconverted",
         [&] {
             // A zero rate leaves the dollar amounts unconverted at 200 and 36.
             tipoCambio(Dia, "0.000");
             compra("201409", 1, "01", "01", {{"2", "200.00", "36.00"}});
         },
         montos({"200", "36", "0", "0", "0", "0", "0", "0"})},
        {"converted amounts round halves to even",
         [&] {
             tipoCambio(Dia, "3.105");
             // 10.05 × 3.105 = 31.20525 becomes 31.2052 and 1.81 × 3.105 = 5.62005 becomes 5.6200,
             // each tie going to the even fourth decimal.
             compra("201409", 1, "01", "01", {{"2", "10.05", "1.81"}});
         },
         montos({"31.2052", "5.62", "0", "0", "0", "0", "0", "0"})},
        {"credit note takes its referenced sums, not its lines",
         [&] {
             // The lines of 999 and 9 are ignored. The references of correlative 1 add 80 + 20 =
             // 100 and 14.40 + 3.60 = 18; the one of correlative 2 has no note.
             compra("201409", 1, "01", "07", {{"1", "999.00", "9.00"}});
             referencia("201409", 1, "1", "80.00", "14.40");
             referencia("201409", 1, "2", "20.00", "3.60");
             referencia("201409", 2, "3", "55.00", "5.00");
         },
         montos({"0", "0", "0", "0", "0", "0", "100", "18"})},
        {"note without references, or with a negative sum, counts zero",
         [&] {
             // Type 87 without references gives zero; the type 07 note's base of -10 counts zero
             // while its 1.80 IGV counts.
             compra("201409", 1, "01", "87", {{"1", "999.00", "9.00"}});
             compra("201409", 2, "01", "07", {{"1", "999.00", "9.00"}});
             referencia("201409", 2, "1", "-10.00", "1.80");
         },
         montos({"0", "0", "0", "0", "0", "0", "0", "1.8"})},
        {"non-domiciled invoice less a type 97 note",
         [&] {
             // Type 91 adds 500 and 90; the type 97 note subtracts its referenced 600 and 108,
             // leaving -100 and -18.
             compra("201409", 1, "02", "91", {{"1", "500.00", "90.00"}});
             compra("201409", 2, "02", "97", {{"1", "999.00", "1.00"}});
             referencia("201409", 2, "1", "600.00", "108.00");
         },
         montos({"0", "0", "0", "0", "-100", "-18", "0", "0"})},
        {"imports and type 98",
         [&] {
             // Types 50 and 54 are imports, 1000 + 10 and 180 + 1.80; type 98 goes to
             // non-domiciled.
             compra("201409", 1, "02", "50", {{"1", "1000.00", "180.00"}});
             compra("201409", 2, "02", "54", {{"9", "10.00", "1.80"}});
             compra("201409", 3, "02", "98", {{"1", "20.00", "3.60"}});
         },
         montos({"0", "0", "1010", "181.8", "20", "3.6", "0", "0"})},
        {"only lines with IGV count, and a mixed voucher is in soles",
         [&] {
             // The 30.00 line has no IGV, and the currency 2 line adds nothing to this voucher,
             // leaving 100 and 18.
             compra("201409", 1, "01", "01", {{"1", "100.00", "18.00"}, {"2", "50.00", "9.00"}, {"1", "30.00", "0.00"}});
         },
         montos({"100", "18", "0", "0", "0", "0", "0", "0"})},
        {"codes that average 2 without a dollar line add nothing",
         [&] {
             // Seven code 1 lines and one code 9 average (7 + 9) / 8 = 2, yet no line has code 2,
             // so nothing is added. The second voucher's only line has no IGV.
             compra("201409", 1, "01", "01",
                    {{"1", "1.00", "1.00"}, {"1", "1.00", "1.00"}, {"1", "1.00", "1.00"}, {"1", "1.00", "1.00"},
                     {"1", "1.00", "1.00"}, {"1", "1.00", "1.00"}, {"1", "1.00", "1.00"}, {"9", "1.00", "1.00"}});
             compra("201409", 2, "01", "01", {{"1", "40.00", "0.00"}});
         },
         montos({"0", "0", "0", "0", "0", "0", "0", "0"})},
        {"several voucher periods, other declarations left out",
         [&] {
             // The declaration's voucher periods 201408 and 201409 add 10 + 20 = 30; the voucher
             // listed under declaration 201408 is left out.
             compra("201408", 1, "01", "01", {{"1", "10.00", "1.80"}});
             compra("201409", 1, "01", "01", {{"1", "20.00", "3.60"}});
             compra("201407", 1, "01", "01", {{"1", "40.00", "7.20"}}, "201408");
         },
         montos({"30", "5.4", "0", "0", "0", "0", "0", "0"})},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nombre);
        limpia();
        caso.datos();
        c.Base_Internas = soles("7");
        // Returns true whenever a purchase was counted.
        EXPECT_TRUE(Module1::Resumen_Compras(c));
        EXPECT_EQ(compras(), caso.esperado);
    }
}

TEST_F(ResumenesTest, WithoutAPurchaseWithAPositiveBaseNothingIsTouched)
{
    // Neither having no staged voucher nor having one whose lines have bases 0 and -5 counts.
    for (const bool conVoucher : {false, true}) {
        limpia();
        if (conVoucher)
            compra("201409", 1, "01", "01", {{"1", "0.00", "45.00"}, {"2", "-5.00", "1.00"}});
        // A voucher of the list that was not staged is not read either.
        datos.execute(s("INSERT INTO F0463COMPRAS (Tip_doc_d, Doc_id_d, Periodo, Formulario, PeriodoCDP, Num_correl) "
                        "VALUES (6, ?, '201409', '0463', '201409', 9)"),
                      {Ruc});
        // This line has base 100, but its header is not in COMP_VTA1.
        linea("VAL_OPE_IMP1", "201409", 9, "1", "100.00", "18.00");
        c.Base_Internas = soles("7");
        // False, with the preset 7 kept and every other total still zero.
        EXPECT_FALSE(Module1::Resumen_Compras(c));
        EXPECT_EQ(compras(), montos({"7", "0", "0", "0", "0", "0", "0", "0"}));
    }
}

TEST_F(ResumenesTest, ExportsCountByExportTypeAndVoucherType)
{
    struct Caso {
        const char* nombre;
        std::function<void()> datos;
        std::array<Currency, 9> esperado;
    };
    // Totals: ExpDefinitiva, Swap, Servicios, Hospedaje, ZonaInternacional,
    // NotasCredito, TemporalDefinitiva, PaqueteTuristico, Otros.
    const Caso casos[] = {
        {"FOB values times the row's rate; services at their base",
         [&] {
             // FOB 2000 × 3.10 = 6200 for type 02 and 500 × 3 = 1500 for type 04 make 7700; type
             // 12 without FOB adds nothing. Type 07 goes to services at 300 and type 11 to others
             // at 70; type 06 with voucher type 34 adds nothing.
             exporta("201409", 1, "02", "34", {{"1", "10.00"}}, {.fact = "2000.00", .cambio = "3.10"});
             exporta("201409", 2, "04", "01", {{"1", "10.00"}}, {.parte = "500", .cambio = "3"});
             exporta("201409", 3, "12", "35", {{"1", "10.00"}}, {.cambio = "3.10"});
             exporta("201409", 4, "07", "08", {{"1", "300.00"}});
             exporta("201409", 5, "11", "01", {{"1", "70.00"}});
             exporta("201409", 6, "06", "34", {{"1", "80.00"}});
         },
         montos({"7700", "0", "300", "0", "0", "0", "0", "0", "70"})},
        {"debit notes at their base, dollars at the day's rate",
         [&] {
             // Debit notes of types 01 and 03 add their line bases to the definitive total, 100
             // dollars × 2.80 = 280 plus 15, whatever their FOB. Type 12 puts its 25 and its FOB
             // 100 × 2.5 = 250 into temporal-definitive, 275.
             tipoCambio(Dia, "2.800");
             exporta("201409", 1, "01", "08", {{"2", "100.00"}}, {.fact = "999.00", .cambio = "3.10"});
             exporta("201409", 2, "03", "08", {{"1", "15.00"}});
             exporta("201409", 3, "12", "08", {{"1", "25.00"}});
             exporta("201409", 4, "12", "01", {{"1", "1.00"}}, {.def = "100.00", .cambio = "2.5"});
         },
         montos({"295", "0", "0", "0", "0", "0", "275", "0", "0"})},
        {"swap, lodging, international zone and others by voucher type",
         [&] {
             // Type 06 invoice goes to swap, 11, and type 06 with 35 adds nothing. Type 08 goes to
             // lodging, 13. Type 10 goes to the international zone, 17 + 19 = 36, and 09 to
             // others, 23. Type 99, and 13 without a package, add nothing.
             exporta("201409", 1, "06", "01", {{"1", "11.00"}});
             exporta("201409", 2, "06", "35", {{"1", "1000.00"}});
             exporta("201409", 3, "08", "08", {{"1", "13.00"}});
             exporta("201409", 4, "10", "03", {{"1", "17.00"}});
             exporta("201409", 5, "10", "12", {{"9", "19.00"}});
             exporta("201409", 6, "09", "08", {{"1", "23.00"}});
             exporta("201409", 7, "99", "12", {{"1", "1000.00"}});
             exporta("201409", 8, "13", "01", {{"1", "1000.00"}});
         },
         montos({"0", "11", "0", "13", "36", "0", "0", "0", "23"})},
        {"credit notes of every type but 13 take their referenced base",
         [&] {
             // The type 05 note takes its referenced 40; the type 07 note has no references; the
             // type 13 note's 500 is not counted.
             exporta("201409", 1, "05", "07", {{"1", "999.00"}});
             referencia("201409", 1, "1", "40.00", "7.20");
             exporta("201409", 2, "07", "07", {{"1", "999.00"}});
             exporta("201409", 3, "13", "07", {{"1", "999.00"}});
             referencia("201409", 3, "1", "500.00", "90.00");
         },
         montos({"0", "0", "0", "0", "0", "40", "0", "0", "0"})},
        {"tourist packages and the notes of their vouchers",
         [&] {
             // Packages of both voucher periods add 1200 + 800, and the debit note's soles line
             // adds 100, giving 2100. The credit note's 50 dollars × 3 = 150 goes to credit notes.
             tipoCambio(Dia, "3.000");
             exporta("201409", 1, "13", "01", {{"1", "1.00"}});
             paquete("201409", 1, "1200");
             exporta("201408", 2, "13", "01", {{"1", "1.00"}});
             paquete("201408", 2, "800");
             // A debit note: its register lines in soles.
             exporta("201409", 3, "13", "08", {{"1", "1.00"}});
             paquete("201409", 3, "0");
             comprobante("COMP_VTA", "201409", 3, "4", "02", "08");
             linea("VAL_OPE_IMP", "201409", 3, "1", "100.00");
             // A credit note: its register line in dollars at the day's rate,
             // not its references.
             exporta("201409", 4, "13", "07", {{"1", "1.00"}});
             paquete("201409", 4, "0");
             comprobante("COMP_VTA", "201409", 4, "4", "02", "07");
             linea("VAL_OPE_IMP", "201409", 4, "2", "50.00");
             referencia("201409", 4, "1", "7.00", "0.00");
             // A dollar line of a day without rate drops out.
             exporta("201409", 5, "13", "07", {{"1", "1.00"}});
             paquete("201409", 5, "0");
             comprobante("COMP_VTA", "201409", 5, "4", "02", "07", Dia.addDays(3));
             linea("VAL_OPE_IMP", "201409", 5, "2", "1000.00");
         },
         montos({"0", "0", "0", "0", "0", "150", "0", "2100", "0"})},
        {"several voucher periods add to the same totals",
         [&] {
             // Services 5 + 6 = 11.
             exporta("201407", 1, "07", "01", {{"1", "5.00"}});
             exporta("201409", 1, "07", "01", {{"1", "6.00"}});
         },
         montos({"0", "0", "11", "0", "0", "0", "0", "0", "0"})},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nombre);
        limpia();
        caso.datos();
        // Each case lists an export, so the summary returns true.
        EXPECT_TRUE(Module1::Resumen_Exportaciones(c));
        EXPECT_EQ(exportaciones(), caso.esperado);
    }
}

// Without an F0463EXPORTA row the summary returns false and all nine totals are zero, though a
// package and its staged voucher exist.
TEST_F(ResumenesTest, AnEmptyExportListLeavesNineZerosEvenWithPackages)
{
    paquete("201409", 1, "1200");
    comprobante("COMP_VTA1", "201409", 1, "4", "02", "01");
    linea("VAL_OPE_IMP1", "201409", 1, "1", "100.00");
    EXPECT_FALSE(Module1::Resumen_Exportaciones(c));
    EXPECT_EQ(exportaciones(), montos({"0", "0", "0", "0", "0", "0", "0", "0", "0"}));
}

TEST_F(ResumenesTest, AFobValueWithoutAUsableRateCannotBeConverted)
{
    // An empty, a non-numeric and a null rate each throw ErrorEjecucion 13 once a FOB value is
    // given.
    for (const QVariant& cambio : {QVariant(s("")), QVariant(s("tres")), QVariant()}) {
        limpia();
        exporta("201409", 1, "01", "01", {{"1", "10.00"}}, {.fact = "100.00"});
        datos.execute(s("UPDATE F0463EXPORTA SET Tip_Cambio = ?"), {cambio});
        try {
            Module1::Resumen_Exportaciones(c);
            ADD_FAILURE() << "converted";
        } catch (const Module1::ErrorEjecucion& error) {
            EXPECT_EQ(error.Numero, 13);
        }
    }
    // Without a FOB value the rate is never read.
    limpia();
    // With both fields empty, the definitive total stays zero and the summary still returns true.
    exporta("201409", 1, "01", "01", {{"1", "10.00"}}, {.fact = "", .cambio = ""});
    EXPECT_TRUE(Module1::Resumen_Exportaciones(c));
    EXPECT_EQ(c.Tot_ExpDefinitiva, Currency());
}

TEST_F(ResumenesTest, LookupsOfTheRateAndTheReferencedSums)
{
    // A usable rate for Dia and a zero one for the next day.
    tipoCambio(Dia, "3.250");
    tipoCambio(Dia.addDays(1), "0.000");
    // Dates are passed as yyyy/MM/dd text, and the rate comes back as its stored text.
    EXPECT_EQ(Module1::Lee_Tipo_Cambio(c, s("2014/09/05")), s("3.250"));
    // A zero rate reads as empty, as do a day without a row and an empty date.
    EXPECT_EQ(Module1::Lee_Tipo_Cambio(c, s("2014/09/06")), QString());
    EXPECT_EQ(Module1::Lee_Tipo_Cambio(c, s("2014/09/07")), QString());
    EXPECT_EQ(Module1::Lee_Tipo_Cambio(c, QString()), QString());

    referencia("201409", 3, "1", "80.00", "-14.40");
    Currency base = soles("9"), igv = soles("9");
    // Base and IGV, preset to 9, are overwritten: the base with 80, and the negative IGV with
    // zero.
    Module1::Get_Monto_Referencia(c, s("201409"), 3, base, igv);
    EXPECT_EQ(base, soles("80"));
    EXPECT_EQ(igv, Currency());
    // A period without references resets the base to zero.
    Module1::Get_Monto_Referencia(c, s("201408"), 3, base, igv);
    EXPECT_EQ(base, Currency());
}

class ResumenesEnLaConstanciaTest : public ResumenesTest {
protected:
    // Adds what Main needs: SysUser, a fixed clock and the taxpayer row.
    ResumenesEnLaConstanciaTest()
    {
        installation.setIni(s("SysUser"), s("USU01"));
        sysclock::setForTests([] { return QDateTime(QDate(2014, 10, 15), QTime(16, 5, 9)); });
        datos.execute(s("INSERT INTO CONT (Tip_doc_d, Doc_id_d, Usuario, Nombre, Tipo_ingreso) "
                        "VALUES (6, ?, 'USU01', 'EXPORTADORA ANDINA S.A.C.', 1)"),
                      {Ruc});
    }
    ~ResumenesEnLaConstanciaTest() override { sysclock::setForTests({}); }

    // Runs Main and returns the text copy's lines; this split keeps an empty last element.
    QStringList texto()
    {
        ContextoReporte corrida;
        EXPECT_EQ(Module1::Main(corrida, s("0620512345675    0463201409900004321")), 0);
        QFile file(installation.systemFolder() + s("TMP/0463201409900004321.txt"));
        EXPECT_TRUE(file.open(QIODevice::ReadOnly));
        return ansi::decode(file.readAll()).split(s("\r\n"));
    }
};

TEST_F(ResumenesEnLaConstanciaTest, TheProofPrintsTheTotalsOfBothPeriodsOnTheDeclaredPeriodsLine)
{
    // Internas 250/45 though the voucher is of 201408. Notes are 100/18, and non-domiciled is 500
    // - 600 = -100 and 90 - 108 = -18.
    compra("201408", 1, "01", "01", {{"1", "250.00", "45.00"}});
    compra("201409", 1, "01", "07", {{"1", "1.00", "1.00"}});
    referencia("201409", 1, "1", "80.00", "14.40");
    referencia("201409", 1, "2", "20.00", "3.60");
    compra("201409", 2, "02", "91", {{"1", "500.00", "90.00"}});
    compra("201409", 3, "02", "97", {{"1", "1.00", "1.00"}});
    referencia("201409", 3, "1", "600.00", "108.00");
    exporta("201408", 2, "07", "01", {{"1", "300.00"}});

    const QStringList lineas = texto();
    EXPECT_TRUE(responder.boxes().isEmpty());
    ASSERT_GT(lineas.size(), 38);
    EXPECT_TRUE(lineas[9].contains(s("RESUMEN DE ADQUISICIONES EFECTUADAS EN EL PERIODO (09/2014)")));
    const auto celda = [](const char* t, int n) { return s(t).rightJustified(n); };
    EXPECT_EQ(lineas[15], s(" 09/2014  ") + celda("250.00", 18) + s(" ") + celda("45.00", 18) + s(" ")
                              + celda("0.00", 18) + s(" ") + celda("0.00", 18) + s(" ") + celda("(100.00)", 18) + s(" ")
                              + celda("(18.00)", 18) + s(" ") + celda("(100.00)", 19) + s(" ") + celda("(18.00)", 19)
                              + s(" "));
    // Net base 250 + 0 - 100 - 100 = 50 and IGV 45 - 18 - 18 = 9.
    EXPECT_TRUE(lineas[19].endsWith(s("BASE IMPONIBLE:  S/. 50.00    I.G.V.:   S/. 9.00"))) << lineas[19].toStdString();
    EXPECT_TRUE(lineas[29].contains(s("RESUMEN DE EXPORTACIONES EMBARCADAS EFECTUADAS EN EL PERIODO (09/2014)")));
    // The 201408 service export's 300 appears under 09/2014.
    EXPECT_TRUE(lineas[38].trimmed().endsWith(s("PARA EL PERIODO 09/2014:  S/. 300.00"))) << lineas[38].toStdString();
}

TEST_F(ResumenesEnLaConstanciaTest, AFobValueWithoutRateEndsTheRunWithoutProof)
{
    // A type 02 export with FOB 100 and an empty rate.
    exporta("201409", 1, "02", "01", {{"1", "10.00"}}, {.fact = "100.00", .cambio = ""});
    ContextoReporte corrida;
    EXPECT_EQ(Module1::Main(corrida, s("0620512345675    0463201409900004321")), 1);
    ASSERT_EQ(responder.boxes().size(), 1);
    // Error 13 appears in the technical message.
    EXPECT_EQ(responder.boxes()[0].text, s("Error tecnico:  13\nNo coinciden los tipos\nIntente nuevamente por favor."));
    EXPECT_FALSE(QFile::exists(installation.systemFolder() + s("TMP/0463201409900004321.txt")));
    EXPECT_FALSE(QFile::exists(installation.systemFolder() + s("RPT/0463201409900004321.PRN")));
    // No SPOOL row of any code remains.
    EXPECT_EQ(datos.scalar(s("SELECT count(*) FROM SPOOL")).toInt(), 0);
}

} // namespace
