// The amounts windows' rules on values: amount texts, totals, IGV and base,
// the IGV checks, the checks before accepting, the amount limit and the
// work-table lines.

#include "Instalacion.h"
#include "ModImportes.h"

#include <gmock/gmock.h>

using namespace prueba;
using namespace ModImportes;

namespace {

// Builds one row of amount boxes holding base, ISC, IGV and otros in that order. All four are open
// or all closed together, and baseCalculada starts false.
Fila fila(const char* base, const char* isc = "", const char* igv = "", const char* otros = "", bool abierta = true)
{
    return Fila{{s(base), abierta}, {s(isc), abierta}, {s(igv), abierta}, {s(otros), abierta}, false};
}

// Converts to std::string so failed expectations print the text.
std::string texto(const QString& valor)
{
    return valor.toStdString();
}

TEST(ModImportes, AmountTextsInTheirTwoForms)
{
    const struct {
        const char* texto;
        const char* edicion;
        const char* muestra;
    } casos[] = {
        {"1,234,567.50", "1234567.50", "1,234,567.50"},
        {"", "0.00", ""},
        {"0.4", "0.40", "0.40"},
        {"5.125", "5.13", "5.13"},
        {"5.115", "5.12", "5.12"},
        {"-12.5", "12.50", "-12.50"},
        {"abc", "0.00", "0.00"},
        {"1234567890", "1234567890.00", "1,234,567,890.00"},
        {"0.", "0.00", "0.00"},
    };
    // Forma_Edicion gives plain digits with two decimals and no sign or grouping, while
    // Forma_Muestra applies the mask and keeps the sign. Rounding is half up, so 5.125 gives 5.13
    // and 5.115 gives 5.12. Empty text edits as 0.00 but shows as empty, and non-numeric text
    // becomes 0.00 in both forms.
    for (const auto& caso : casos) {
        EXPECT_EQ(texto(Forma_Edicion(s(caso.texto))), caso.edicion) << caso.texto;
        EXPECT_EQ(texto(Forma_Muestra(s(caso.texto), QStringLiteral("#,###,###,##0.00"))), caso.muestra) << caso.texto;
    }
    // Punto_Inicial answers only for a text that is just a point, turning it into 0.; any other
    // text, blanks included, gives no value.
    EXPECT_EQ(texto(Punto_Inicial(QStringLiteral(".")).value_or(QString())), "0.");
    EXPECT_FALSE(Punto_Inicial(QStringLiteral("0.")).has_value());
    EXPECT_FALSE(Punto_Inicial(QStringLiteral("  ")).has_value());
    // The exchange rate shows three decimals, and a rate fraction shows as a percentage without
    // trailing zeros, 0.185 as 18.5. Texto_Linea drops grouping and pads to two decimals.
    EXPECT_EQ(texto(Tipo_Cambio_Mostrado(QStringLiteral("3.5"))), "3.500");
    EXPECT_EQ(texto(Tasa_Mostrada(QStringLiteral("0.18"))), "18");
    EXPECT_EQ(texto(Tasa_Mostrada(QStringLiteral("0.185"))), "18.5");
    EXPECT_EQ(texto(Texto_Linea(QStringLiteral("1,234.5"))), "1234.50");
}

TEST(ModImportes, IgvFromTheBaseAndBaseFromTheIgvRoundTheExactValue)
{
    const struct {
        const char* base;
        const char* isc;
        bool conISC;
        const char* tasa;
        const char* igv;
    } igv[] = {
        {"1.25", "", true, "0.18", "0.23"},      // 0.225: a double gives 0.22
        {"10000.00", "", true, "0.18", "1,800.00"},
        {"250", "20", true, "0.18", "48.60"},
        {"250", "20", false, "0.18", "45.00"},
        {"", "20", true, "0.18", "0.00"},
        {"0.0275", "", true, "0.18", "0.00"},    // 0.00495: no rounding twice
        {"1,000.50", "", true, "0.19", "190.10"},
    };
    // With conISC the IGV is the rate times base plus ISC: 250 plus 20 is 270, and 270 times 0.18
    // is 48.60. Without ISC it is 250 times 0.18, 45.00. The result is grouped, as 1,800.00, and
    // rounded once from the exact product, so 0.225 gives 0.23.
    for (const auto& caso : igv)
        EXPECT_EQ(texto(Calcula_IGV(s(caso.base), s(caso.isc), caso.conISC, s(caso.tasa))), caso.igv) << caso.base;

    const struct {
        const char* igv;
        const char* isc;
        const char* base;
    } bases[] = {
        {"45.00", "25.00", "225.00"},
        {"45.00", "", "250.00"},
        {"45.00", "300", "0.00"},
        {"", "", "0.00"},
        {"", "5", "0.00"},
        {"1,800", "", "10,000.00"},
        {"10", "", "55.56"},
    };
    // The base is IGV over the rate, minus ISC. 45 over 0.18 is 250, less 25 gives 225.00. 10 over
    // 0.18 is 55.555..., which rounds to 55.56. A negative result, such as 250 minus 300, comes
    // back as 0.00.
    for (const auto& caso : bases)
        EXPECT_EQ(texto(Calcula_Base(s(caso.igv), s(caso.isc), QStringLiteral("0.18"))), caso.base) << caso.igv;
}

TEST(ModImportes, TotalCountsOpenBoxesComputedBasesAndTheRate)
{
    // The second row is closed and the third is empty.
    QList<Fila> filas = {fila("100", "10", "19.80", "1.20"), fila("50", "", "", "", false), fila("")};
    // Only open boxes count: 100 plus 10 plus 19.80 plus 1.20 is 131.00.
    EXPECT_EQ(texto(Calcula_Total(filas, false, {})), "131.00");
    // A closed base marked as computed counts too, adding 50 for 181.00.
    filas[1].baseCalculada = true;
    EXPECT_EQ(texto(Calcula_Total(filas, false, {})), "181.00");
    // With the flag set the sum is multiplied by the rate, 181 times 3.5 giving 633.50. An empty
    // rate gives 0.00.
    EXPECT_EQ(texto(Calcula_Total(filas, true, QStringLiteral("3.500"))), "633.50");
    EXPECT_EQ(texto(Calcula_Total(filas, true, {})), "0.00");

    // The first base has eleven integer digits. The total cuts that text in place to its first ten
    // digits, 1234567890, and adds 1,234,567,890 for 2,469,135,780.00. The grouped second text is
    // left as it was.
    QList<Fila> largas = {fila("12345678901.5"), fila("1,234,567,890")};
    EXPECT_EQ(texto(Calcula_Total(largas, false, {})), "2,469,135,780.00");
    EXPECT_EQ(texto(largas[0].base.texto), "1234567890");
    EXPECT_EQ(texto(largas[1].base.texto), "1,234,567,890");
}

TEST(ModImportes, PurchaseIgvCheck)
{
    const struct {
        const char* tipo;
        const char* tipoCompra;
        int numero;
        const char* base;
        const char* isc;
        const char* igv;
        RevisionIGV::Resultado resultado;
        const char* mensaje;
    } casos[] = {
        {"01", "01", 2, "250.00", "20.00", "48.60", RevisionIGV::Acepta, ""},
        {"01", "01", 2, "250.00", "20.00", "48.59", RevisionIGV::Pregunta,
         "El importe de IGV que esta consignando es menor a la tasa correspondiente. La tasa del IGV es de 18% de la base "
         "imponible de la operación.  En el caso de existir ISC, la base imponible del IGV es la suma de la Base "
         "imponible más el ISC  ¿Desea continuar?"},
        {"01", "01", 1, "100.00", "", "18.01", RevisionIGV::Pregunta,
         "El importe de IGV que esta consignando es mayor a la tasa correspondiente. La tasa del IGV es de 18% de la base "
         "imponible de la operación  ¿Desea continuar?"},
        {"05", "01", 1, "100.00", "", "18.01", RevisionIGV::Pregunta,
         "El importe de IGV que esta consignando es mayor a la tasa correspondiente. La tasa del IGV es de 18% de la base "
         "imponible de la operación ¿Desea continuar?"},
        {"05", "01", 1, "100.00", "5", "17.99", RevisionIGV::Pregunta,
         "El importe de IGV que esta consignando es menor a la tasa correspondiente. La tasa del IGV es de 18% de la base "
         "imponible de la operación  ¿Desea continuar?"},
        {"01", "01", 1, "1.25", "", "0.23", RevisionIGV::Acepta, ""},
        {"01", "01", 1, "100.00", "", "", RevisionIGV::Rechaza, "Debe registrar el importe de IGV "},
        {"01", "02", 1, "0.00", "", "7.00", RevisionIGV::Acepta, ""},
        {"01", "02", 1, "0.00", "", "0", RevisionIGV::Rechaza, "Debe registrar el importe de IGV "},
        {"03", "01", 1, "100.00", "", "", RevisionIGV::Acepta, ""},
        {"28", "01", 1, "100.00", "", "50.00", RevisionIGV::Acepta, ""},
        {"01", "01", 4, "100.00", "", "", RevisionIGV::Acepta, ""},
    };
    // For voucher type 01 the IGV is compared with the rounded exact value, 270 times 0.18 being
    // 48.60, so one cent less already asks. Row 2's question adds the ISC sentence, and type 05's
    // has one blank before the question. Types 03 and 28 and row 4 are accepted unchecked.
    // Purchase type 02 with a zero base accepts 7.00 but refuses a zero IGV.
    for (const auto& caso : casos) {
        Fila valores = fila(caso.base, caso.isc, caso.igv);
        const RevisionIGV revision =
            Revisa_IGV_Compra(valores, caso.numero, s(caso.tipo), s(caso.tipoCompra), QStringLiteral("0.18"));
        const std::string clave = std::string(caso.tipo) + " " + caso.igv;
        EXPECT_EQ(revision.resultado, caso.resultado) << clave;
        EXPECT_EQ(texto(revision.mensaje), caso.mensaje) << clave;
        // The check fills the row's empty IGV and ISC boxes, so neither is left empty afterwards.
        EXPECT_FALSE(valores.igv.texto.isEmpty()) << clave;
        EXPECT_FALSE(valores.isc.texto.isEmpty()) << clave;
    }
}

TEST(ModImportes, SalesIgvCheckHasALowerBoundOnTheBaseAlone)
{
    const struct {
        const char* tipo;
        const char* base;
        const char* isc;
        const char* igv;
        RevisionIGV::Resultado resultado;
        const char* lead;
        bool nota;
    } casos[] = {
        {"01", "100.00", "", "18.00", RevisionIGV::Acepta, "", false},
        {"01", "100.00", "", "18.01", RevisionIGV::Pregunta, "mayor", false},
        {"01", "100.00", "10.00", "19.80", RevisionIGV::Acepta, "", false},
        {"01", "100.00", "10.00", "18.00", RevisionIGV::Pregunta, "menor", true},
        {"01", "200.00", "", "36.01", RevisionIGV::Pregunta, "mayor", false},
        {"05", "100.00", "10.00", "18.50", RevisionIGV::Acepta, "", false},
        {"05", "100.00", "10.00", "19.81", RevisionIGV::Pregunta, "mayor", false},
        {"05", "100.00", "10.00", "17.99", RevisionIGV::Pregunta, "menor", false},
        {"14", "100.00", "", "0.00", RevisionIGV::Rechaza, "", false},
        {"01", "", "", "0.01", RevisionIGV::Pregunta, "mayor", false},
    };
    for (const auto& caso : casos) {
        Fila valores = fila(caso.base, caso.isc, caso.igv);
        // For type 01 the IGV must match the rate on base plus ISC, so 18.00 against 19.80 asks
        // with the ISC note. For type 05 anything from the base alone up to base plus ISC passes:
        // 18.50 lies between 18.00 and 19.80, while 17.99 and 19.81 ask. Type 14 with a zero IGV
        // is refused.
        const RevisionIGV revision = Revisa_IGV_Venta(valores, 1, s(caso.tipo), QStringLiteral("0.18"));
        const std::string clave = std::string(caso.tipo) + " " + caso.base + " " + caso.igv;
        EXPECT_EQ(revision.resultado, caso.resultado) << clave;
        // Only questions are checked for wording: they say whether the IGV is above or below the
        // rate and end with two blanks before ¿Desea continuar?.
        if (caso.resultado == RevisionIGV::Pregunta) {
            EXPECT_TRUE(revision.mensaje.contains(QStringLiteral("es %1 a la tasa").arg(s(caso.lead)))) << clave;
            EXPECT_EQ(revision.mensaje.contains(QStringLiteral("existir ISC")), caso.nota) << clave;
            EXPECT_TRUE(revision.mensaje.endsWith(s("operación  ¿Desea continuar?"))
                        || revision.mensaje.endsWith(s("ISC  ¿Desea continuar?")))
                << clave;
        }
    }
    // Row 2 of a sale is accepted whatever its IGV, here 999 on a base of 100.
    Fila segunda = fila("100", "", "999");
    EXPECT_EQ(Revisa_IGV_Venta(segunda, 2, QStringLiteral("01"), QStringLiteral("0.18")).resultado, RevisionIGV::Acepta);
}

// Builds a type 01 purchase dated 15/03/2010 in period 201003, currency 1, rate 0.18. The rows are
// padded with closed empty ones up to four.
DatosCompra compraDe(const char* destino, QList<Fila> filas)
{
    DatosCompra datos;
    datos.comprobante = {QStringLiteral("01"), QStringLiteral("01"), QStringLiteral("15/03/2010")};
    datos.nTipo = 1;
    datos.periodo = QStringLiteral("201003");
    datos.tasaIGV = QStringLiteral("0.18");
    datos.moneda = QStringLiteral("1");
    datos.destino = s(destino);
    while (filas.size() < 4)
        filas << fila("", "", "", "", false);
    datos.filas = filas;
    return datos;
}

TEST(ModImportes, PurchaseChecksInOrder)
{
    QStringList preguntas;
    // Both answers record every question, so a test can count how many were shown.
    const Confirma no = [&](const QString& pregunta) { preguntas << pregunta; return false; };
    const Confirma si = [&](const QString& pregunta) { preguntas << pregunta; return true; };
    const auto revisa = [](DatosCompra datos, const Confirma& confirma) { return Valida_Datos_Compra(datos, confirma); };

    DatosCompra sinMoneda = compraDe("1", {fila("100", "", "18")});
    sinMoneda.moneda.clear();
    // A missing currency is refused.
    EXPECT_EQ(texto(revisa(sinMoneda, no).mensaje), "Debe registrar el tipo de moneda");

    DatosCompra dolares = compraDe("1", {fila("100", "", "18")});
    dolares.moneda = QStringLiteral("2");
    // Currency 2 with no tipoCambio set is refused with focus on the currency and the issue date
    // in the message. After nTipo is set to 7 the same data passes.
    const Rechazo sinCambio = revisa(dolares, no);
    EXPECT_EQ(texto(sinCambio.mensaje),
              "El tipo de cambio para la fecha 15/03/2010 no está registrado. Para continuar la captura de los datos "
              "debe actualizar el tipo de cambio en la opción Procesos/Tipo de cambio");
    EXPECT_EQ(sinCambio.foco, Foco::Moneda);
    dolares.nTipo = 7;
    EXPECT_TRUE(revisa(dolares, no).valido);

    // An empty destination sends focus to the destination box.
    EXPECT_EQ(revisa(compraDe("", {}), no).foco, Foco::Destino);

    // Destination 2 needs its amount in row 2, so the rejection points at that row.
    const Rechazo vacia = revisa(compraDe("2", {fila(""), fila("")}), no);
    EXPECT_EQ(texto(vacia.mensaje), "Debe registrar el importe de compras");
    EXPECT_EQ(vacia.fila, 2);
    // A missing IGV of the one destination moves no focus.
    const Rechazo sinIGV = revisa(compraDe("1", {fila("100", "", "0")}), no);
    EXPECT_EQ(texto(sinIGV.mensaje), "Debe registrar el importe de IGV ");
    EXPECT_EQ(sinIGV.foco, Foco::Ninguno);
    // A closed base of 0.00 in the only row gives the message about reviewing ISC and IGV.
    DatosCompra calculada = compraDe("1", {fila("0.00", "", "", "", false)});
    EXPECT_EQ(texto(revisa(calculada, no).mensaje), "Revise los importes del ISC e IGV");
    // Destination 4 with only the fourth row filled is valid.
    EXPECT_TRUE(revisa(compraDe("4", {fila(""), fila(""), fila(""), fila("10")}), no).valido);

    preguntas.clear();
    // Row 2's IGV of 17 is below 18 on a base of 100. Answering No refuses without a message after
    // exactly one question, with focus on that row's IGV. Answering Yes makes the same data valid.
    const Rechazo igvBajo = revisa(compraDe("5", {fila("100", "", "18"), fila("100", "", "17")}), no);
    EXPECT_FALSE(igvBajo.valido);
    EXPECT_TRUE(igvBajo.mensaje.isEmpty());
    EXPECT_EQ(igvBajo.foco, Foco::IGV);
    EXPECT_EQ(igvBajo.fila, 2);
    EXPECT_EQ(preguntas.size(), 1);
    EXPECT_TRUE(revisa(compraDe("5", {fila("100", "", "18"), fila("100", "", "17")}), si).valido);

    // Purchase type 02: row 1's base is filled after building, and row 2 holds base 0.00 with IGV
    // 9. The check refuses at row 2 with focus on IGV.
    DatosCompra tipo02 = compraDe("5", {fila("", "", "18", "", false), fila("0.00", "", "9", "", false)});
    tipo02.comprobante.tipoCompra = QStringLiteral("02");
    tipo02.filas[0].base.texto = QStringLiteral("100.00");
    const Rechazo sinBase = Valida_Datos_Compra(tipo02, no);
    EXPECT_EQ(texto(sinBase.mensaje), "Debe registrar el importe de compras");
    EXPECT_EQ(sinBase.fila, 2);
    EXPECT_EQ(sinBase.foco, Foco::IGV);
    // The empty bases were filled before the sum.
    EXPECT_EQ(texto(tipo02.filas[3].base.texto), "0.00");
}

TEST(ModImportes, PaymentsOfAPurchaseAgainstTheLimitAndTheTotal)
{
    QStringList preguntas;
    bool respuesta = false;
    const Confirma confirma = [&](const QString& pregunta) { preguntas << pregunta; return respuesta; };
    // con builds a type 03 purchase with one row, exchange rate 3.000, and the given payment count
    // and sum, with the payment check on.
    const auto con = [](const char* moneda, const char* base, const char* total, int filas, const char* suma) {
        DatosCompra datos = compraDe("1", {fila(base, "", "")});
        datos.comprobante.tipo = QStringLiteral("03");
        datos.moneda = s(moneda);
        datos.tipoCambio = QStringLiteral("3.000");
        datos.total = s(total);
        datos.revisaPagos = true;
        datos.pagos = {filas, Valor(s(suma))};
        return datos;
    };

    // A base of exactly 3500 in currency 1 reaches the limit, so the payment question is asked. No
    // keeps the purchase valid. Yes refuses without a message and sets abrePagos.
    DatosCompra limite = con("1", "3500", "3,500.00", 0, "0");
    respuesta = false;
    EXPECT_TRUE(Valida_Datos_Compra(limite, confirma).valido);
    ASSERT_EQ(preguntas.size(), 1);
    EXPECT_EQ(texto(preguntas.first()),
              "Si realizó el pago total o parcial del comprobante deberá registrar la información de forma de pago\n"
              "                        ¿Desea registrar la forma de pago del comprobante respectivo?");
    respuesta = true;
    const Rechazo abre = Valida_Datos_Compra(limite, confirma);
    EXPECT_FALSE(abre.valido);
    EXPECT_TRUE(abre.abrePagos);
    EXPECT_TRUE(abre.mensaje.isEmpty());

    preguntas.clear();
    // At 3499.99 nothing is asked.
    DatosCompra bajo = con("1", "3499.99", "3,499.99", 0, "0");
    EXPECT_TRUE(Valida_Datos_Compra(bajo, confirma).valido);
    EXPECT_TRUE(preguntas.isEmpty());

    const struct {
        const char* moneda;
        const char* total;
        const char* suma;
        bool valido;
    } pagos[] = {
        {"1", "100.00", "100.00", true}, {"1", "100.00", "100.01", false}, {"9", "", "500", true},
        {"2", "300.00", "315.00", true}, {"2", "300.00", "315.01", false},
    };
    // The payment sum may not exceed the total: 100.01 fails against 100.00. In currency 2, 315.00
    // passes against 300.00 and 315.01 fails. Currency 9 with an empty total passes with 500. A
    // refusal sets no focus.
    for (const auto& caso : pagos) {
        DatosCompra datos = con(caso.moneda, "50", caso.total, 1, caso.suma);
        const Rechazo rechazo = Valida_Datos_Compra(datos, confirma);
        EXPECT_EQ(rechazo.valido, caso.valido) << caso.moneda << " " << caso.suma;
        if (!caso.valido) {
            EXPECT_EQ(texto(rechazo.mensaje), "El monto total de todos los medios de pago no deber superar al monto "
                                              "total de las adquisiciones");
            EXPECT_EQ(rechazo.foco, Foco::Ninguno);
        }
    }

    // After the IGV question answered Yes, refused payments leave the focus
    // in that IGV box.
    DatosCompra preguntada = con("1", "100", "118.01", 1, "200");
    preguntada.comprobante.tipo = QStringLiteral("01");
    preguntada.filas[0].igv.texto = QStringLiteral("18.01");
    respuesta = true;
    preguntas.clear();
    const Rechazo excede = Valida_Datos_Compra(preguntada, confirma);
    EXPECT_EQ(preguntas.size(), 1);
    EXPECT_FALSE(excede.valido);
    EXPECT_EQ(excede.foco, Foco::IGV);
    EXPECT_EQ(excede.fila, 1);
}

TEST(ModImportes, AmountLimitByCurrencyDateAndPeriod)
{
    const struct {
        const char* moneda;
        const char* fecha;
        const char* periodo;
        const char* base;
        bool excede;
    } casos[] = {
        {"1", "15/03/2010", "201003", "3500", true},  {"1", "15/03/2010", "201003", "3499.99", false},
        {"9", "15/03/2010", "201003", "3500", true},  {"2", "15/03/2010", "201003", "1000", true},
        {"2", "15/03/2010", "201003", "999.99", false}, {"1", "15/03/2007", "200703", "4999", false},
        {"1", "15/03/2007", "200703", "5000", true},  {"2", "15/03/2007", "200703", "1500", true},
        {"1", "15/03/2003", "200303", "99999", false}, {"", "15/03/2010", "201003", "99999", false},
        {"3", "15/03/2010", "201003", "99999", false},
    };
    // For 2010 the limit is 3500 in currency 1 or 9 and 1000 in currency 2. For 2007 it is 5000 in
    // currency 1 and 1500 in currency 2. A 2003 date, an empty currency and currency 3 never
    // exceed.
    for (const auto& caso : casos) {
        const QList<Fila> filas = {fila(caso.base), fila("")};
        EXPECT_EQ(Excede_Monto(filas, s(caso.moneda), s(caso.fecha), s(caso.periodo)), caso.excede)
            << caso.moneda << " " << caso.fecha << " " << caso.base;
    }
    // No_Supera_Limite takes a grouped total and is true up to 3,500.00 inclusive. In 2003 even
    // 4,000.00 passes, and an empty currency returns false.
    EXPECT_TRUE(No_Supera_Limite(QStringLiteral("3,500.00"), QStringLiteral("1"), QStringLiteral("15/03/2010")));
    EXPECT_FALSE(No_Supera_Limite(QStringLiteral("3,500.01"), QStringLiteral("1"), QStringLiteral("15/03/2010")));
    EXPECT_TRUE(No_Supera_Limite(QStringLiteral("4,000.00"), QStringLiteral("1"), QStringLiteral("15/03/2003")));
    EXPECT_FALSE(No_Supera_Limite(QStringLiteral("1.00"), QString(), QStringLiteral("15/03/2010")));
}

TEST(ModImportes, SalesChecks)
{
    const Confirma no = [](const QString&) { return false; };
    // datosDe builds a type 01 sale from one gravada row and one noGravada row. The operation code
    // decides which rows must hold an amount.
    const auto datosDe = [](const char* operacion, const Fila& gravada, const Fila& noGravada) {
        DatosVenta datos;
        datos.comprobante = {QStringLiteral("01"), QStringLiteral("01"), QStringLiteral("15/03/2010")};
        datos.nTipo = 1;
        datos.tasaIGV = QStringLiteral("0.18");
        datos.moneda = QStringLiteral("1");
        datos.operacion = s(operacion);
        datos.filas = {gravada, noGravada};
        return datos;
    };
    const struct {
        const char* operacion;
        Fila gravada;
        Fila noGravada;
        const char* mensaje;
        int fila;
    } casos[] = {
        {"", fila("100", "", "18"), fila(""), "Debe registrar el destino", 0},
        {"2", fila("", "", "", "", false), fila("0.00"), "Debe registrar el importe de ventas", 2},
        {"2", fila("", "", "", "", false), fila("10"), "", 0},
        {"3", fila("100", "", "18"), fila(""), "Debe registrar el importe de ventas", 2},
        {"3", fila("", "", "18"), fila("10"), "Debe registrar el importe de ventas", 1},
        {"1", fila("100", "", "0"), fila(""), "Debe registrar el importe de IGV ", 1},
        {"3", fila("100", "", "18"), fila("5"), "", 0},
    };
    // Operation 2 requires the noGravada row and refuses its 0.00 at row 2. Operation 3 requires
    // both, refusing at row 2 when it is empty and at row 1 when the gravada base is missing.
    // Operation 1 with a zero IGV is refused at row 1.
    for (const auto& caso : casos) {
        DatosVenta datos = datosDe(caso.operacion, caso.gravada, caso.noGravada);
        const Rechazo rechazo = Valida_Datos_Venta(datos, no);
        EXPECT_EQ(rechazo.valido, QString::fromUtf8(caso.mensaje).isEmpty()) << caso.operacion << " " << caso.mensaje;
        EXPECT_EQ(texto(rechazo.mensaje), caso.mensaje) << caso.operacion;
        EXPECT_EQ(rechazo.fila, caso.fila) << caso.operacion << " " << caso.mensaje;
    }
    // An IGV of 18.01 on a base of 100 asks, and answering No leaves focus on IGV.
    DatosVenta pregunta = datosDe("1", fila("100", "", "18.01"), fila(""));
    const Rechazo rechazo = Valida_Datos_Venta(pregunta, no);
    EXPECT_FALSE(rechazo.valido);
    EXPECT_EQ(rechazo.foco, Foco::IGV);
}

TEST(ModImportes, LinesOfTheWorkTable)
{
    QList<Fila> compras = {fila("100", "", "18"), fila(""), fila("1,000.5", "5", ""), fila("20", "9", "9", "")};
    EXPECT_THAT(Lineas_Compra(compras, QStringLiteral("5"), QStringLiteral("2"), 1),
                ::testing::ElementsAre(Linea{"5", "1", "2", "100.00", "0.00", "18.00", "0.00"},
                                       Linea{"5", "3", "2", "1000.50", "5.00", "0.00", "0.00"},
                                       Linea{"5", "4", "2", "20.00", "0.00", "0.00", "0.00"}));
    EXPECT_EQ(texto(compras[2].igv.texto), "0.00");
    EXPECT_EQ(texto(compras[0].otros.texto), "0.00");

    QList<Fila> una = {fila("100", "", "18")};
    // With destination 3 and 10 as the last argument, the line carries 0.00 for IGV although the
    // row holds 18.
    EXPECT_THAT(Lineas_Compra(una, QStringLiteral("3"), QStringLiteral("1"), 10),
                ::testing::ElementsAre(Linea{"3", "1", "1", "100.00", "0.00", "0.00", "0.00"}));
    // A code outside 1 to 5 numbers its lines by row: no doubled key.
    QList<Fila> otra = {fila("1"), fila("2")};
    EXPECT_THAT(Lineas_Compra(otra, QStringLiteral("7"), QStringLiteral("1"), 1),
                ::testing::ElementsAre(Linea{"7", "1", "1", "1.00", "0.00", "0.00", "0.00"},
                                       Linea{"7", "2", "1", "2.00", "0.00", "0.00", "0.00"}));

    const struct {
        const char* operacion;
        bool gravadaAbierta;
        bool noGravadaAbierta;
        QList<Linea> lineas;
    } ventas[] = {
        {"1", true, false, {Linea{"1", "1", "1", "100.00", "0.00", "18.00", "0.00"}}},
        {"2", false, true, {Linea{"2", "1", "1", "50.00", "0.00", "0.00", "0.00"}}},
        {"3", true, true,
         {Linea{"3", "1", "1", "100.00", "0.00", "18.00", "0.00"}, Linea{"3", "2", "1", "50.00", "0.00", "0.00", "0.00"}}},
        {"4", true, true,
         {Linea{"4", "1", "1", "100.00", "0.00", "18.00", "0.00"}, Linea{"4", "2", "1", "50.00", "0.00", "0.00", "0.00"}}},
    };
    // Operation 1 writes only the gravada row and 2 only the noGravada row, numbered 1; 3 and 4
    // write both. The noGravada line carries 0.00 for ISC and IGV although its boxes hold 7.
    for (const auto& caso : ventas) {
        QList<Fila> filas = {fila("100", "", "18", "", caso.gravadaAbierta), fila("50", "7", "7", "", caso.noGravadaAbierta)};
        EXPECT_EQ(Lineas_Venta(filas, s(caso.operacion), QStringLiteral("1")), caso.lineas) << caso.operacion;
    }
}

// Prepares the test database for the functions that read and write the work tables.
class ModImportesTablaTest : public RegistroTest {
protected:
    ModImportesTablaTest() { prepara(); }
};

TEST_F(ModImportesTablaTest, SavingReplacesTheLinesOrLeavesThemAsTheyWere)
{
    base.execute(QStringLiteral("INSERT INTO TMP_IMPORTES VALUES ('1', '1', '1', '5.00', '0.00', '0.90', '0.00')"));
    const QList<Linea> nuevas = {Linea{"5", "1", "1", "1.00", "0.00", "0.18", "0.00"},
                                 Linea{"5", "2", "1", "2.00", "0.00", "0.36", "0.00"}};
    // Graba_Importes replaces the whole table: the earlier destination 1 line is gone, and
    // Lee_Importes returns exactly the two new lines in order.
    EXPECT_TRUE(Graba_Importes(contexto, nuevas));
    EXPECT_EQ(Lee_Importes(contexto), nuevas);

    // A doubled key fails half-way: the table keeps its lines.
    const QList<Linea> dobles = {Linea{"6", "1", "1", "1.00", "0.00", "0.18", "0.00"},
                                 Linea{"6", "1", "1", "2.00", "0.00", "0.36", "0.00"}};
    // The second line repeats the first one's key, so the call rethrows db::DbError. The previous
    // lines remain and no transaction is left open.
    EXPECT_THROW(Graba_Importes(contexto, dobles), db::DbError);
    EXPECT_EQ(Lee_Importes(contexto), nuevas);
    EXPECT_FALSE(contexto.EnTransaccion);

    base.execute(QStringLiteral("INSERT INTO TMP_FORMA_PAGO VALUES (1, '001', '02', '1', '2010-03-01', '100.50')"));
    base.execute(QStringLiteral("INSERT INTO TMP_FORMA_PAGO VALUES (2, '001', '02', '2', '2010-03-01', '0.25')"));
    // Not_Seek_FP counts the payment rows and sums their amounts: 100.50 plus 0.25 is 100.75,
    // which Currency::fromScaled holds as 1007500, four decimals of scale.
    const Pagos pagos = Not_Seek_FP(contexto);
    EXPECT_EQ(pagos.filas, 2);
    EXPECT_EQ(pagos.suma, Currency::fromScaled(1007500));
}

} // namespace
