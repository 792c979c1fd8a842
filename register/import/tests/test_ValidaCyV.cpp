// The field checks of imported purchase and sales lines: each line goes
// through the run, and the message of the error file (or the stored row)
// tells what the checks made of it; the rules of the day for series and the
// small tests are asked directly.

#include "CargaPrueba.h"
#include "ModCompras.h"
#include "ModImporta.h"
#include "Utilidades.h"
#include "ValidaCyV.h"
#include "text/Ansi.h"

#include <QFile>

using namespace prueba;

namespace {

// Load-type codes: "C" marks a purchase run and "V" a sales run. They are passed to importa() and
// set as EstadoCarga::sTipoCarga in the direct tests.
const QString Compras = QStringLiteral("C");
const QString Ventas = QStringLiteral("V");

// Fixture over CargaTest. Each test gets a fresh instance, so the parameter row and exchange rates
// below are seeded again before every test, and deletions made inside one test stay in that test.
class ValidaCyVTest : public CargaTest {
protected:
    ValidaCyVTest()
    {
        // From March 2011 the rate is 18%; the delivered rows end at 19%.
        param(s("998"), s("010101020110301"), s("0 0.18 IGV"));
        // Rates exist only for these two days. A dollar line or reference dated 09/08/2012 or
        // 11/02/2011 finds no rate and is refused with that date in the message. The notes'
        // default reference date of 10/02/2011 finds one.
        for (const char* dia : {"2011-02-10", "2011-03-15"})
            base.execute(s("INSERT INTO TIPOCAMBIO VALUES (6, ?, ?, '2.800', '2.810', '000000')"), {RucAndina, s(dia)});
    }

    // The error file's message of the one line imported; "" when accepted.
    QString mensaje(const QString& tipo, const QString& periodo, const QString& linea)
    {
        // Removing the error file first means a message left by an earlier case in the same period
        // cannot be read as this case's result.
        QFile::remove(rutaErr(periodo));
        ImportaCyV& corrida = importa(tipo, periodo, {linea}, false);
        // A run with no rejected line counts as accepted, so an empty expected message in the case
        // tables means "imported".
        if (corrida.Rechazados() == 0)
            return {};
        // Only one line was imported, so the file holds one message. The first 33 characters ahead
        // of it and the surrounding whitespace are dropped before comparing.
        return ansi::decode(contenido(rutaErr(periodo))).mid(33).trimmed();
    }

    // One imported line and its expected outcome. caso is the label streamed on failure, and an
    // empty mensaje expects acceptance.
    struct Caso {
        const char* caso;
        const char* periodo;
        QString linea;
        const char* mensaje;
    };
    // Each case is a separate import run. Cases in one call therefore do not share a rejection
    // count or an error file.
    void revisa(const QString& tipo, const std::vector<Caso>& casos)
    {
        for (const Caso& caso : casos)
            EXPECT_EQ(mensaje(tipo, s(caso.periodo), caso.linea), s(caso.mensaje)) << caso.caso;
    }
};

// Sales must be dated inside the period, while purchases may be earlier but not later. An empty
// date, a day that does not exist and a day before October 1993 are told apart: only the empty
// date gets its own message.
TEST_F(ValidaCyVTest, TypesAndIssueDates)
{
    revisa(Ventas,
           {
               // Refused at the record type: the empty date after it is never read.
               {"sale type 03", "201103", venta({{1, s("03")}, {3, QString()}}), "El tipo de venta no es válido"},
               {"sale of an earlier month", "201103", venta({{3, s("28/02/2011")}}),
                "Fecha de emisión del Comprobante no es válida"},
               {"sale of the period", "201103", venta({{3, s("01/03/2011")}}), ""},
           });
    revisa(Compras,
           {
               // Code lists are tested by whole codes.
               {"voucher type 3-", "201103", compra({{2, s("3-")}}), "El tipo de comprobante no es válido"},
               {"purchase of an earlier month", "201103", compra({{3, s("28/02/2011")}}), ""},
               {"purchase of a later month", "201103", compra({{3, s("01/04/2011")}}),
                "Fecha de emisión del Comprobante no es válida"},
               {"no date", "201103", compra({{3, QString()}}), "Ingrese la fecha de emisión del comprobante"},
               {"before October 1993", "201103", compra({{3, s("30/09/1993")}}),
                "Registre la fecha de emisión/pago correctamente"},
               {"no such day", "201103", compra({{3, s("30/02/2011")}}),
                "Registre la fecha de emisión/pago correctamente"},
           });
}

// Which ticket series pass depends on the issue year. In 2013, "B001" and "0005" pass but "BA01"
// fails. In September 2010, "A123" passes but "#001" fails. In February 2010, "B001" fails but "5"
// passes.
TEST_F(ValidaCyVTest, SeriesOfATicketByItsIssueDay)
{
    const auto boleta = [](const char* fecha, const char* serie) {
        return venta({{2, s("03")}, {3, s(fecha)}, {4, s(serie)}});
    };
    const struct {
        const char* periodo;
        const char* fecha;
        const char* serie;
        bool pasa;
    } casos[] = {
        {"201306", "20/06/2013", "B001", true},  {"201306", "20/06/2013", "0005", true},
        {"201306", "20/06/2013", "BA01", false}, {"201009", "15/09/2010", "#001", false},
        {"201009", "15/09/2010", "A123", true},  {"201002", "02/02/2010", "B001", false},
        {"201002", "02/02/2010", "5", true},
    };
    for (const auto& caso : casos) {
        EXPECT_EQ(mensaje(Ventas, s(caso.periodo), boleta(caso.fecha, caso.serie)),
                  caso.pasa ? QString() : s("Número de serie del comprobante no es válido"))
            << caso.fecha << ' ' << caso.serie;
    }
    // After all seven runs, the stored table yields the single row "0005".
    EXPECT_EQ(filasDe(s("SELECT num_serie_cdp FROM TMPCAR")), "0005");
}

TEST_F(ValidaCyVTest, SeriesRulesOfTheDayAskedDirectly)
{
    EstadoCarga estado;
    estado.sTipoCarga = Compras;
    estado.sPeriodo = s("201301");
    // The loop changes estado after the checker is built and expects each call to see those
    // changes.
    ValidaCyV valida(contexto, estado);
    const struct {
        const char* tipo;
        const char* fecha;
        const char* serie;
        bool pasa;
        const char* guardada;
    } casos[] = {
        {"01", "15/01/2013", "E001", true, "E001"},  {"01", "15/01/2013", "EB01", false, "EB01"},
        {"01", "15/01/2013", "F123", true, "F123"},  {"01", "15/01/2013", "AB01", false, "AB01"},
        {"07", "15/01/2013", "EB01", true, "EB01"},  {"07", "15/01/2013", "EB02", false, "EB02"},
        {"04", "15/01/2013", "A123", false, "A123"}, {"01", "01/05/2011", "A123", true, "A123"},
        {"01", "01/05/2011", "1A23", false, "1A23"}, {"01", "01/01/2010", "A123", false, "A123"},
        {"01", "01/01/2010", "12", true, "12"},      {"01", "15/01/2013", "12345", false, "12345"},
        {"02", "15/01/2013", "", true, "XXXXXXXXXXXXXXXXXXXX"},
    };
    // Type 01 in 2013 takes E001 and F123 and rejects EB01, AB01 and the five-character 12345.
    // Type 07 takes EB01 but not EB02. In 2011 a letter must lead ("1A23" fails), and in 2010 only
    // digits pass. Type 02 with an empty series passes and is rewritten as twenty "X".
    for (const auto& caso : casos) {
        // Per-line state is reset so one case's fields cannot leak into the next. Only the fields
        // these cases fix or vary are then set.
        estado.Reinicia_Linea();
        estado.sTipRegistro = s("01");
        estado.sTipPago = s(caso.tipo);
        estado.sFecEmision = s(caso.fecha);
        QString dato = s(caso.serie);
        // dato is passed by reference, so the checker can rewrite it; the stored form is checked
        // next.
        EXPECT_EQ(valida.Val_Transf_CVS(dato, 3), caso.pasa) << caso.tipo << ' ' << caso.fecha << ' ' << caso.serie;
        EXPECT_EQ(dato, s(caso.guardada)) << caso.serie;
    }
}

TEST_F(ValidaCyVTest, SeriesOfAReferencedInvoiceAskedDirectly)
{
    EstadoCarga estado;
    estado.sPeriodo = s("201301");
    ValidaCyV valida(contexto, estado);
    const struct {
        const char* carga;
        const char* registro;
        const char* fecha;
        const char* serie;
        bool pasa;
        const char* guardada;
    } casos[] = {
        {"C", "01", "10/01/2013", "E001", true, "E001"},  {"C", "01", "10/01/2013", "F0A1", true, "F0A1"},
        {"C", "01", "10/01/2013", "1", true, "0001"},     {"C", "01", "10/01/2013", "E002", false, "E002"},
        {"V", "01", "10/01/2013", "B0A1", false, "B0A1"}, {"V", "01", "01/05/2011", "A123", true, "A123"},
        {"V", "01", "01/05/2011", "1A23", false, "1A23"}, {"V", "01", "01/05/2010", "A123", false, "A123"},
        // Export notes: a longer series filled to ten passes as a number;
        // one with a letter is judged as typed.
        {"V", "02", "10/01/2013", "12345", true, "0000012345"},
        {"V", "02", "01/05/2011", "A123", true, "A123"},
        {"V", "02", "01/05/2011", "A12345", false, "A12345"},
    };
    // For a note of type 07 referring to an invoice, the result is also copied into sSerieDocRef.
    // A purchase reference "1" is filled to "0001", and "E002" fails. A sales reference "B0A1"
    // fails. In 2011 "A123" passes, while in 2010 it fails.
    for (const auto& caso : casos) {
        estado.Reinicia_Linea();
        estado.sTipoCarga = s(caso.carga);
        estado.sTipRegistro = s(caso.registro);
        estado.sTipPago = s("07");
        estado.sFecEmision = s(caso.fecha);
        estado.sTipoDocRef = s("01");
        QString dato = s(caso.serie);
        EXPECT_EQ(valida.Val_Transf_CVS(dato, 26), caso.pasa) << caso.carga << caso.registro << ' ' << caso.serie;
        EXPECT_EQ(dato, s(caso.guardada)) << caso.serie;
        EXPECT_EQ(estado.sSerieDocRef, s(caso.guardada)) << caso.serie;
        if (!caso.pasa) {
            // The error code is only checked for refused series, since an accepted one has no
            // defined code to compare.
            EXPECT_EQ(estado.sCodError, s("0232"));
        }
    }
}

// Amounts must be plain numbers: no thousands comma, one point, at most ten whole digits, no
// negative base, and an IGV that is present and not zero.
TEST_F(ValidaCyVTest, AmountsAndTheParty)
{
    revisa(Compras,
           {
               {"thousands separator", "201103", compra({{17, s("2,500.00")}}), "El monto de venta no es numérico"},
               {"two points", "201103", compra({{19, s("1.8.0")}}), "El monto igv debe tener un solo punto decimal"},
               {"eleven whole digits", "201103", compra({{17, s("98765432101.5")}}),
                "El monto de venta debe tener diez números enteros y dos decimales"},
               {"IGV 0", "201103", compra({{19, s("0")}}), "El monto igv no es válido"},
               {"negative base", "201103", compra({{17, s("-5.00")}}), "El monto de venta debe ser positivo"},
               {"no IGV", "201103", compra({{19, QString()}}), "Ingrese el monto igv"},
           });
    // A ticket (type 03) with no party data is accepted at 1800.00 and refused at 1800.01. Type 99
    // lines carry a number range in column 5 and take no party. A natural person needs a first
    // surname and a first name, but on a ticket may leave the names empty.
    revisa(Ventas,
           {
               {"customer is the declarant", "201103", venta({{8, RucAndina}}),
                "El RUC del proveedor y/o cliente no puede ser igual al del declarante"},
               {"ticket above half the UIT", "201103",
                venta({{2, s("03")}, {6, QString()}, {7, QString()}, {8, QString()}, {17, s("1800.01")}}),
                "El monto de venta supera la 1/2 UIT, ingrese datos de la persona"},
               {"ticket at half the UIT", "201103",
                venta({{2, s("03")}, {6, QString()}, {7, QString()}, {8, QString()}, {17, s("1800.00")}}), ""},
               {"RUC of ten digits", "201103", venta({{8, s("2060123456")}}), "La longitud de RUC no es válida"},
               {"a party on a type 99 sale", "201103", venta({{2, s("99")}, {5, s("100-150")}}),
                "El tipo de persona no es válida"},
               {"type 99 range backwards", "201103",
                venta({{2, s("99")}, {5, s("150-100")}, {6, QString()}, {7, QString()}, {8, QString()}}),
                "Número del comprobante de pago no es válido"},
               {"natural person without a first name", "201103",
                venta({{6, s("01")}, {8, s("10412345678")}, {10, s("PEREZ")}}), "Ingrese Nombres"},
               {"natural person, first surname and name only", "201103",
                venta({{6, s("01")}, {8, s("10412345678")}, {10, s("PEREZ")}, {12, s("ANA")}}), ""},
               // A ticket may leave the names empty.
               {"ticket to a natural person", "201103",
                venta({{2, s("03")}, {6, s("01")}, {7, s("1")}, {8, s("12345678")}}), ""},
           });
}

TEST_F(ValidaCyVTest, AnExternalPurchaseTakesItsBaseFromTheIgv)
{
    // Default customs purchase: voucher 50, empty base (column 17) and IGV 36.00. Each test case
    // overrides only the columns it changes.
    const auto aduanas = [](std::map<int, QString> cambios) {
        std::map<int, QString> columnas = {{1, s("02")},  {2, s("50")},  {4, s("2352011004567")}, {5, QString()},
                                           {6, s("03")},  {7, s("-")},   {8, QString()},          {17, QString()},
                                           {19, s("36.00")}, {24, QString()}};
        for (const auto& [columna, valor] : cambios)
            columnas[columna] = valor;
        return compra(columnas);
    };
    EXPECT_EQ(mensaje(Compras, s("201103"), aduanas({})), QString());
    // The base is derived from the IGV at the 0.18 rate: 36.00 / 0.18 = 200.00.
    EXPECT_EQ(filasDe(s("SELECT mto_venta, mto_isc, mto_igv FROM TMPCARDET")), "200.00|0.00|36.00");
    EXPECT_EQ(mensaje(Compras, s("201103"), aduanas({{18, s("20.00")}})), QString());
    // With an ISC of 20.00, the derived 200.00 drops to 180.00 and the ISC is stored beside it.
    EXPECT_EQ(filasDe(s("SELECT mto_venta, mto_isc, mto_igv FROM TMPCARDET")), "180.00|20.00|36.00");
    EXPECT_EQ(mensaje(Compras, s("201103"), aduanas({{17, s("200.00")}})),
              s("En las compras externas la columna base imponible debe estar vacío(blanco)."));
    // No rate for the month: the line is refused, the run goes on.
    base.execute(s("DELETE FROM PARAM WHERE Numero = '998' AND substr(Argumento, 8, 6) < '201103'"));
    EXPECT_EQ(mensaje(Compras, s("201012"), aduanas({{3, s("15/12/2010")}, {4, s("2352010004567")}})),
              s("El cálculo de la base imponible en compras externas es incorrecto. Verifique el ISC o el IGV"));
    EXPECT_EQ(mensaje(Compras, s("201103"), aduanas({{4, s("2352011")}})),
              s("El código de aduana es incorrecto, no cumple la estructura establecida"));
    // A customs voucher of type 54 names the tax administration itself.
    const auto tipo54 = [&](const char* ruc, const char* nombre) {
        // Voucher 54 with a RUC-type party (columns 6 and 7). Only 20100000017 is accepted as the
        // RUC, and the message names it.
        return aduanas({{2, s("54")}, {6, s("02")}, {7, s("6")}, {8, s(ruc)}, {9, s(nombre)}});
    };
    EXPECT_EQ(mensaje(Compras, s("201103"), tipo54("20601234567", "KERVO")),
              s("El número de RUC no es válido. Para este Comprobante le corresponde el RUC 20100000017"));
    EXPECT_EQ(mensaje(Compras, s("201103"), tipo54("20100000017", "KERVO")), QString());
}

TEST_F(ValidaCyVTest, CurrencyDetractionAndRetention)
{
    // Currency 2 needs a rate on the issue day. A line cannot carry both detraction (21) and
    // retention (24). A three-digit listed code like 004 must carry two more digits, and an
    // unknown five-digit code is refused.
    revisa(Compras,
           {
               {"currency 4", "201103", compra({{14, s("4")}}), "El tipo de moneda no es válido"},
               {"dollars without a rate", "201208", compra({{3, s("09/08/2012")}, {14, s("2")}}),
                "El tipo de cambio no se encuentra registrado para la fecha 09/08/2012"},
               {"dollars with a rate", "201103", compra({{14, s("2")}}), ""},
               {"detraction and retention", "201103",
                compra({{21, s("1")}, {22, s("001")}, {23, s("123456")}, {24, s("1")}}),
                "No puede registrar que si tiene Detracciones y Retenciones en un mismo Comprobante"},
               {"detraction before July 2002", "200205", compra({{3, s("10/05/2002")}, {21, s("1")}}),
                "El indicador de detracción no corresponde"},
               {"listed rate code", "201103", compra({{21, s("1")}, {22, s("004")}, {23, s("123456")}}),
                "Registre el tipo de detracción indicando los dos dígitos adicionales del código de la tasa respectiva"},
               {"unknown five-digit code", "201103", compra({{21, s("1")}, {22, s("99999")}, {23, s("123456")}}),
                "Registre el tipo de detracción correctamente"},
           });
    // A three-digit rate code is stored with its sequence "01".
    EXPECT_EQ(mensaje(Compras, s("201103"), compra({{21, s("1")}, {22, s("001")}, {23, s("123456")}})), QString());
    // The stored form has the three-digit code 001 with "01" appended, the constancy number filled
    // to fifteen digits, and retention defaulting to 0 when column 24 is empty.
    EXPECT_EQ(filasDe(s("SELECT ind_detracc, tip_tasa, num_const_det, ind_retencion FROM TMPCAR")),
              "1|00101|000000000123456|0");
}

TEST_F(ValidaCyVTest, TheReferencedVoucher)
{
    // Column map for a credit note (07) referring to invoice F001-456, dated 10/02/2011, with base
    // 100.00 and IGV 18.00. Overrides replace single columns.
    const auto nota = [](std::map<int, QString> cambios) {
        std::map<int, QString> columnas = {{2, s("07")},  {25, s("01")}, {26, s("F001")}, {27, s("456")},
                                           {28, s("10/02/2011")}, {29, s("100.00")}, {30, s("18.00")}};
        for (const auto& [columna, valor] : cambios)
            columnas[columna] = valor;
        return columnas;
    };
    // For purchases, a plain invoice may not carry a reference. A note must refer to an allowed
    // type, and an empty reference gets the same message as type 04.
    revisa(Compras,
           {
               {"invoice with a reference", "201103", compra({{25, s("01")}}),
                "Para éste tipo de comprobante de pago no está habilitado el documento de referencia"},
               {"note referring to type 04", "201103", compra(nota({{25, s("04")}})),
                "El tipo de documento de la referencia no es válido"},
               {"note without reference", "201103", compra(nota({{25, QString()}, {26, QString()}, {27, QString()},
                                                                 {28, QString()}, {29, QString()}, {30, QString()}})),
                "El tipo de documento de la referencia no es válido"},
           });
    // For sales, the reference date must not follow the note's date and needs an exchange rate.
    // The reference base must be positive and the number must not be zero. A voucher that is not a
    // note must leave the reference columns empty.
    revisa(Ventas,
           {
               {"reference after the note", "201103", venta(nota({{28, s("16/03/2011")}})),
                "La fecha de emisión del doc. de la ref. no puede ser mayor a la fecha de emisión del CDP"},
               {"negative reference base", "201103", venta(nota({{29, s("-3")}})),
                "El monto de la base imponible del doc. de la ref.  debe ser positivo"},
               {"reference date without a rate", "201103", venta(nota({{28, s("11/02/2011")}})),
                "El tipo de cambio no se encuentra registrado para la fecha 11/02/2011"},
               {"series without a reference", "201103", venta({{26, s("F001")}}),
                "Para este tipo de CDP debe dejar en blanco(vacío) los datos relacionados al documento de referencia"},
               {"number zero", "201103", venta(nota({{27, s("0000")}})),
                "El número del documento de la referencia no es válido."},
           });

    // Stored forms: the invoice's number filled to twenty, an empty series
    // that the rule allows as twenty "X".
    EXPECT_EQ(mensaje(Ventas, s("201103"), venta(nota({}))), QString());
    // The reference number 456 is stored filled with zeros to twenty digits.
    EXPECT_EQ(filasDe(s("SELECT tip_doc_origen, num_serie_cdp, num_doc_origen FROM TMP_REFERENCIA")),
              "01|F001|00000000000000000456");
    // A reference of type 05 may omit the series, which is then stored as twenty "X".
    EXPECT_EQ(mensaje(Ventas, s("201103"), venta(nota({{25, s("05")}, {26, QString()}}))), QString());
    EXPECT_EQ(filasDe(s("SELECT tip_doc_origen, num_serie_cdp FROM TMP_REFERENCIA")), "05|XXXXXXXXXXXXXXXXXXXX");
}

TEST_F(ValidaCyVTest, NamesAreCutToTheirColumns)
{
    const QString largo = s("COMERCIAL ANDINA DE SERVICIOS GENERALES DEL SUR");
    // The assertion keeps the cut meaningful: the name must be longer than the 40 characters
    // stored.
    ASSERT_EQ(largo.size(), 47);
    EXPECT_EQ(mensaje(Compras, s("201103"), compra({{9, largo}})), QString());
    // An over-long name is cut, not refused: the line is accepted and keeps its first 40
    // characters.
    EXPECT_EQ(filasDe(s("SELECT des_nomsel FROM TMPCAR")), largo.left(40).toStdString());
    // A natural person needs a first surname and a first name.
    EXPECT_EQ(mensaje(Compras, s("201103"),
                      compra({{2, s("02")}, {6, s("01")}, {7, s("1")}, {8, s("12345678")}, {10, QString()}})),
              s("Ingrese Apellidos"));
}

TEST_F(ValidaCyVTest, SmallTests)
{
    const struct {
        const char* numero;
        bool rango;
    } rangos[] = {{"001-100", true}, {"100-001", false}, {"-100", false}, {"100-", false}, {"1-2-3", false},
                  {"10A-20", false}, {"10-2B", false},   {"7-7", true},   {"0009-10", true}};
    // A type 99 range needs exactly two digit-only parts around one dash, with the first not above
    // the second. Equal ends ("7-7") and leading zeros ("0009-10") pass, while a missing end or a
    // letter fails.
    for (const auto& caso : rangos)
        EXPECT_EQ(ModImporta::ValidaNumeroCDP99(s(caso.numero)), caso.rango) << caso.numero;
    // The administrations that customs vouchers name carry valid RUCs.
    for (const char* fecha : {"31/12/2001", "01/01/2002"})
        EXPECT_TRUE(Utilidades::Valida_Ruc(ModCompras::Proveedor_Fijo(s("54"), s(fecha)).documento)) << fecha;
    EXPECT_TRUE(ModCompras::Es_Formulario_Pago(s("1262")));
    EXPECT_FALSE(ModCompras::Es_Formulario_Pago(s("1263")));
    // An empty string counts as an integer, while a decimal does not.
    EXPECT_TRUE(ModImporta::Es_Entero(QString()));
    EXPECT_FALSE(ModImporta::Es_Entero(s("1.5")));

    EstadoCarga estado;
    ValidaCyV valida(contexto, estado);
    // The rate is set after the checker is built, and the calls below are expected to use it.
    estado.sTasaIGV = s("0.18");
    const Currency igv = Currency::fromInt(18);
    // Base from IGV and ISC at 0.18: 18 / 0.18 gives 100.00. With an ISC of 10 it gives 90.00. An
    // ISC of 150, larger than that 100.00, leaves 100.00 unchanged. No IGV gives "0".
    EXPECT_EQ(valida.Calcula_Base_imponible({}, igv), s("100.00"));
    EXPECT_EQ(valida.Calcula_Base_imponible(Currency::fromInt(10), igv), s("90.00"));
    EXPECT_EQ(valida.Calcula_Base_imponible(Currency::fromInt(150), igv), s("100.00"));
    EXPECT_EQ(valida.Calcula_Base_imponible({}, {}), s("0"));
    // 0.01 / 0.18 is 0.0555...: a half-cent and more goes up.
    EXPECT_EQ(valida.Calcula_Base_imponible({}, Currency::fromScaled(100)), s("0.06"));
    estado.sTasaIGV.clear();
    // Without a rate, the result is "0" rather than a division; this is what refuses the December
    // 2010 customs line above.
    EXPECT_EQ(valida.Calcula_Base_imponible({}, igv), s("0"));
}

} // namespace
