// The checks of an export voucher's detail: by export type, and the FOB,
// reference invoice and amount-paid checks they share with the fields.

#include "TamblinTest.h"
#include "ValidaExportacion.h"
#include "clock/Clock.h"

#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QRadioButton>
#include <QTabWidget>
#include <QVBoxLayout>

using namespace prueba;
using ValidaExportacion::DetalleExportacion;
using ValidaExportacion::Resultado;

namespace {

// Runs ValidaExportacion's checks of an export voucher's detail against a fixture that fixes the
// clock and seeds a database with one sale voucher. Each test adds the rates, DUAs, operation
// lines, note references and package rows it needs, fills a DetalleExportacion, runs Valida_Datos
// or one narrower check, and reads the Resultado fields valido, mensaje, titulo, campo and pagina.
// The responder records the message boxes the checks raise and supplies the Yes/No answers they
// ask for, so a test can tell an error returned in mensaje from one shown as its own box. Checks
// may also rewrite detail fields, such as resetting a bad amount to 0.00, and the tests assert
// those writes. The last tests cover the window side: reading the detail from named widgets,
// writing changed fields back, and presenting a result by page and focus.
const QString Ruc = QStringLiteral("20100066603");
// A DUA list line giving aduana, year and correlative; conDua and the DUA test pair it with DUA
// number 1452023000081, which is those three parts run together, so the selected line leads to the
// inserted DUA.
const char* LineaDua = "145  : MOLLENDO - MATARANI                           -  2023  -  000081";
// Selecting this line instead of a numbered DUA sends the check down the notes path, which asks
// for a typed aduana, year and correlative in aduanaNotas, anho and correlativo.
const char* LineaNotas = "DUA - Notas de débito y crédito vinculadas a exportaciones de periodos anteriores";
// Expected message when no sale rate is stored for the voucher's emission date 14/06/2023; the
// rate check reports it against cmdSalir.
const char* SinTasa14 = "El tipo de cambio para la fecha 14/06/2023 no está registrado. Para continuar la captura de los datos "
                        "debe actualizar el tipo de cambio en la opción Procesos/Tipo de cambio del Hestral";

// The members base, contexto, instalacion and responder come from TamblinTest; this class adds the
// seeding helpers and the detail under test.
class ValidaExportacionTest : public TamblinTest {
protected:
    // Every test starts from declaration period 202306 and voucher 10 (type 01, F001-100, issued
    // 14/06/2023), mirrored in detalle.comprobante and fechaCDP so the date checks compare against
    // 14/06/2023.
    ValidaExportacionTest()
    {
        // A fixed day keeps date-dependent checks repeatable; the service-detail test moves it to
        // 2018 to show that the clock, not the period, decides that rule.
        reloj(QDate(2023, 7, 15));
        instalacion.prepare(contexto);
        contexto.sRuc = Ruc;
        contexto.sPeriodo = s("202306");
        // TMP_RESUMEN1 holds the per-period approval flag that Verifica_Factura_Referenciada
        // resets, and TMP_F0463PAQTURIST holds the package rows the reference-invoice and package
        // tests insert.
        base.executeScript(s("CREATE TABLE TMP_RESUMEN1 (Periodo TEXT(6) PRIMARY KEY, Ind_VistoBueno TEXT(1));"
                             "CREATE TABLE TMP_F0463PAQTURIST (num_doc_id_d TEXT(11), per_declaracion TEXT(6),"
                             " per_cdp TEXT(6), num_correl LONG, num_serie_ref TEXT(20), num_doc_ref TEXT(20),"
                             " val_factura_paq TEXT(2));"
                             "CREATE TABLE TMP_F0463TURISTA (num_doc_id_d TEXT(11), per_cdp TEXT(6), num_correl LONG,"
                             " num_id_turista TEXT(15));"));
        // Voucher 10 is the one the detail points at; its correlative ties it to the VAL_OPE_IMP
        // lines the payment tests insert.
        comprobante("202306", 10, "01", "F001", "100", "2023-06-14");
        // Field order is type, period, serie, number, correlative.
        detalle.comprobante = {s("01"), s("202306"), s("F001"), s("100"), 10};
        detalle.fechaCDP = s("14/06/2023");
    }
    // Passes an empty function to drop this test's fixed clock before the next test runs.
    ~ValidaExportacionTest() override { sysclock::setForTests({}); }

    // Each read of the clock returns the given day at 09:00 until it is set again.
    static void reloj(QDate dia)
    {
        sysclock::setForTests([dia] { return QDateTime(dia, QTime(9, 0)); });
    }

    // Buy and sell both take the one value; dates go in as yyyy-MM-dd text, keyed by the fixture's
    // RUC.
    void tasa(const char* dia, const char* venta)
    {
        base.execute(s("INSERT INTO TIPOCAMBIO (Tip_doc_d, Doc_id_d, fec_cambio, mto_compra, mto_venta) VALUES (6, ?, ?, ?, ?)"),
                     {Ruc, s(dia), s(venta), s(venta)});
    }
    // Regularisation and shipment dates take the same date; a null QVariant fob stores a NULL
    // Mto_FOB, which the FOB test expects to show as 0.00 and Get_Monto_DUA to return as empty.
    void dua(const char* numero, const char* regularizacion, const QVariant& fob)
    {
        base.execute(s("INSERT INTO TMP_F0463DUA (num_dua, fec_dua, fec_embarque, Mto_FOB, Aduana) VALUES (?, ?, ?, ?, '')"),
                     {s(numero), s(regularizacion), s(regularizacion), fob});
    }
    // The voucher type is stored in tip_pago; ind_accion and the buyer columns are fixed for every
    // row.
    void comprobante(const char* periodo, qint64 correl, const char* tipo, const char* serie, const char* numero,
                     const char* emision)
    {
        base.execute(s("INSERT INTO COMP_VTA (Tip_doc_d, Doc_id_d, Periodo, ind_accion, tip_pago, num_serie_cdp, num_cdp,"
                       " fec_emision, tip_persona, tip_docsel, num_docsel, num_correl) VALUES (6, ?, ?, '4', ?, ?, ?, ?, '02',"
                       " '6', '1', ?)"),
                     {Ruc, s(periodo), s(tipo), s(serie), s(numero), s(emision), correl});
    }
    // One destination row of a voucher's operation value; amounts go in as text and mto_isc is
    // always '0'.
    void linea(const char* periodo, qint64 correl, const char* destino, const char* moneda, const char* venta,
               const char* igv = "0")
    {
        base.execute(s("INSERT INTO VAL_OPE_IMP (Tip_doc_d, Doc_id_d, Periodo, num_correl, cod_destino, num_destino,"
                       " tip_moneda, mto_venta, mto_isc, mto_igv, mto_otros) VALUES (6, ?, ?, ?, ?, '01', ?, ?, '0', ?, '')"),
                     {Ruc, s(periodo), correl, s(destino), s(moneda), s(venta), s(igv)});
    }
    // A note's reference to an origin invoice of type '01'; nota is the note's correlative, and
    // soles and dolares are the bases the amount-paid check takes off the sale.
    void referencia(const char* periodo, qint64 nota, const char* serie, const char* numero, const char* emision,
                    const char* soles = "0", const char* dolares = "0")
    {
        base.execute(s("INSERT INTO CDP_REFERENC (Tip_doc_d, Doc_id_d, Periodo, Num_Correl, tip_doc_origen, num_serie_cdp,"
                       " num_doc_origen, fec_emision, mto_base_soles, mto_base_dolares) VALUES (6, ?, ?, ?, '01', ?, ?, ?, ?, ?)"),
                     {Ruc, s(periodo), nota, s(serie), s(numero), s(emision), s(soles), s(dolares)});
    }
    // Records another voucher's invoiced FOB against a DUA for period 202306, so it counts in the
    // DUA total the FOB test checks.
    void exporta(qint64 correl, const char* numDua, const char* fob)
    {
        base.execute(s("INSERT INTO TMP_F0463EXPORTA (Doc_id_d, PeriodoCDP, Num_correl, Tip_Exportacion, Num_Dua, Mto_Fob_Fact)"
                       " VALUES (?, '202306', ?, '01', ?, ?)"),
                     {Ruc, correl, s(numDua), s(fob)});
    }
    // valor is val_factura_paq, 'SI' or 'NO' in these tests; serieRef and docRef name the invoice
    // the package row refers to.
    void paquete(qint64 correl, const char* valor, const char* serieRef = "", const char* docRef = "",
                 const char* declarado = "202306")
    {
        base.execute(s("INSERT INTO TMP_F0463PAQTURIST (num_doc_id_d, per_declaracion, per_cdp, num_correl, num_serie_ref,"
                       " num_doc_ref, val_factura_paq) VALUES (?, ?, '202306', ?, ?, ?, ?)"),
                     {Ruc, s(declarado), correl, s(serieRef), s(docRef), s(valor)});
    }

    // A type-01 detail on a listed DUA that passes its DUA and rate steps.
    void conDua(const char* tipo = "01 Exportación definitiva")
    {
        // Regularised 20/06/2023, after the 14/06 emission, with 2,500.00 FOB, so an invoiced FOB
        // of 100.00 passes both the date and the total checks.
        dua("1452023000081", "2023-06-20", s("2500.00"));
        // The rate for the emission date lets the check reach the end and copy 3.621 into the
        // detail.
        tasa("2023-06-14", "3.621");
        detalle.tipoExportacion = s(tipo);
        // duasListadas must be non-zero and lineaDUA non-empty, or the DUA checks fail before any
        // later one.
        detalle.duasListadas = 1;
        detalle.lineaDUA = s(LineaDua);
        detalle.anho = s("2023");
        detalle.correlativo = s("000081");
        detalle.fobDolares = s("100.00");
    }

    // Valida_Datos may write into detalle, so assertions on detail fields after a call see its
    // changes.
    Resultado valida() { return ValidaExportacion::Valida_Datos(contexto, detalle); }

    // The detail each test fills; validation may rewrite fields in it, such as an amount reset to
    // 0.00 or the sale rate found.
    DetalleExportacion detalle;
};

// Each returned error in this file carries the title Error; the message is streamed so a failing
// case shows which one it was.
void esperaFalla(const Resultado& r, const QString& mensaje, const QString& campo)
{
    EXPECT_FALSE(r.valido) << mensaje.toStdString();
    EXPECT_EQ(r.mensaje, mensaje);
    EXPECT_EQ(r.titulo, s("Error"));
    EXPECT_EQ(r.campo, campo) << mensaje.toStdString();
}

// Without a type the check stops at the type combo; types 08 to 11 and 14 need no more detail and
// return valid without raising a box.
TEST_F(ValidaExportacionTest, TypeIsRequiredAndTypesWithoutDetailPass)
{
    esperaFalla(valida(), s("Debe seleccionar el Tipo de Exportación"), s("CboExportaciones"));
    for (const char* tipo : {"08 Hospedaje", "09 X", "10 X", "11 X", "14 Otro"}) {
        detalle.tipoExportacion = s(tipo);
        EXPECT_TRUE(valida().valido) << tipo;
    }
    // These errors are returned for Presenta to show, so the checks themselves raise no box.
    EXPECT_TRUE(responder.boxes().isEmpty());
}

// Both calls use period 201804; only the clock moves, from 30/04/2018, which passes, to
// 01/05/2018, which fails, so the start of the service-detail rule is read from the clock.
TEST_F(ValidaExportacionTest, ServiceDetailIsCheckedFromMay2018OnByTheClock)
{
    detalle.tipoExportacion = s("07 Servicios");
    contexto.sPeriodo = s("201804");
    reloj(QDate(2018, 4, 30));
    EXPECT_TRUE(valida().valido);
    reloj(QDate(2018, 5, 1));
    esperaFalla(valida(), s("El campo detalle de Servicio Exportador es obligatorio"), s("CboDetSerExpo"));
}

// One service-payment case; pagina is the page Presenta must bring forward, 1 for the amount
// errors and -1 where no page is expected.
struct CasoServicio {
    const char* forma;
    const char* fecha;
    const char* monto;
    const char* operacion;
    const char* banco;
    qint64 correlativo;
    const char* mensaje;   // nullptr: accepted
    const char* campo;
    int pagina;
};

// The amount check compares against the voucher's operation total, read from VAL_OPE_IMP by
// correlative.
TEST_F(ValidaExportacionTest, ServicePaymentAgainstTheOperationTotal)
{
    // Voucher 10 now has two rows: 1000.00 + 180.00 under destination 01 and -50.00 - 9.00 under
    // 02. The cases bound the limit at 1,180.00: 1,180.00 passes and 1180.01 fails, so the 02 row
    // leaves the limit unchanged.
    linea("202306", 10, "01", "1", "1000.00", "180.00");
    linea("202306", 10, "02", "1", "-50.00", "-9.00");
    const CasoServicio casos[] = {
        {"098 Pendiente", "", "", "", "", 10, nullptr, "", -1},
        {"001 Depósito", "10/07/2023", "1,180.00", "  ", "02 Banco", 10, nullptr, "", -1},
        {"001 Depósito", "10/07/2023", "1180.01", "OP1", "02 Banco", 10,
         "El monto Pagado debe ser menor o igual que el monto total de la Operación asociado al comprobante de pago",
         "txtMontoPagadoSE", 1},
        {"001 Depósito", "10/07/2023", "0.01", "OP1", "02 Banco", 99,
         "El monto Pagado debe ser menor o igual que el monto total de la Operación asociado al comprobante de pago",
         "txtMontoPagadoSE", 1},
        {"001 Depósito", "10/07/2023", "", "OP1", "02 Banco", 10, "El campo Monto Pagado es obligatorio", "txtMontoPagadoSE", 1},
        {"001 Depósito", "10/07/2023", "0.00", "OP1", "02 Banco", 10, "El Monto Pagado debe ser mayor a cero",
         "txtMontoPagadoSE", 1},
        {"001 Depósito", "10/07/2023", "100", "", "02 Banco", 10, "El campo Número de Operación Bancaria es obligatorio",
         "txtNumOpeBancaria", -1},
        {"001 Depósito", "10/07/2023", "100", "OP1", "", 10, "El campo Banco es obligatorio", "CboBanco", -1},
        {"", "10/07/2023", "100", "OP1", "02 Banco", 10, "El campo Forma de pago es obligatorio", "CboFormaPagoSE", -1},
    };
    // Each case changes one field of an otherwise complete detail, so the message names the first
    // failing check.
    for (const CasoServicio& caso : casos) {
        // Resetting detalle drops the fixture's voucher, so only the correlative is set;
        // correlative 99 has no rows, making even 0.01 exceed its total.
        detalle = {};
        detalle.comprobante.correlativo = caso.correlativo;
        detalle.tipoExportacion = s("07 Servicios");
        // The service detail, country and non-domiciled party are required before payment is
        // checked, so each case sets them.
        detalle.detalleServicio = s("01 Consultoría");
        detalle.pais = s("US");
        detalle.sujetoNoDom = s("ACME INC");
        detalle.formaPagoSE = s(caso.forma);
        detalle.fechaPagoSE = s(caso.fecha);
        detalle.montoPagadoSE = s(caso.monto);
        detalle.numOpeBancaria = s(caso.operacion);
        detalle.bancoSE = s(caso.banco);
        const Resultado r = valida();
        // A pending form needs no date, amount, operation or bank; an operation of two blank
        // spaces is also accepted with a deposit.
        if (!caso.mensaje) {
            EXPECT_TRUE(r.valido) << caso.forma << " " << caso.monto;
            continue;
        }
        esperaFalla(r, s(caso.mensaje), s(caso.campo));
        // The page tells Presenta which tab to bring forward; it is only 1 for the amount errors.
        EXPECT_EQ(r.pagina, caso.pagina) << caso.mensaje;
    }
    // None of the returned errors raised a box.
    EXPECT_TRUE(responder.boxes().isEmpty());

    // Pending payment leaves the amount at 0.
    detalle.formaPagoSE = s("098 Pendiente");
    // The pending form also writes 0 over any amount typed.
    detalle.montoPagadoSE = s("15");
    EXPECT_TRUE(valida().valido);
    EXPECT_EQ(detalle.montoPagadoSE, s("0"));

    // The date check shows its own box; the payment page comes forward.
    detalle.formaPagoSE = s("001 Depósito");
    // An all-placeholder mask counts as no date. This check raises its own box, so mensaje is
    // empty and Presenta will not show a second one, while campo and pagina still point to the
    // field.
    detalle.fechaPagoSE = s("__/__/____");
    const Resultado sinFecha = valida();
    EXPECT_FALSE(sinFecha.valido);
    EXPECT_TRUE(sinFecha.mensaje.isEmpty());
    EXPECT_EQ(sinFecha.campo, s("MaskFec_Pago_SE"));
    EXPECT_EQ(sinFecha.pagina, 1);
    // Exactly one box, since the loop above raised none.
    ASSERT_EQ(responder.boxes().size(), 1);
    EXPECT_EQ(responder.boxes().constFirst().text, s("Debe registrar la fecha de pago"));
    EXPECT_EQ(responder.boxes().constFirst().title, s("Detalle de la Exportación"));
}

TEST_F(ValidaExportacionTest, ServiceTotalThatTheDatabaseRefusesIsReportedAndRefused)
{
    // Renaming the table makes the total query fail; the failure is shown as a technical-error box
    // and the result is invalid with no message of its own.
    base.execute(s("ALTER TABLE VAL_OPE_IMP RENAME TO VAL_OPE_IMP_X"));
    detalle.tipoExportacion = s("07 Servicios");
    detalle.detalleServicio = s("01");
    detalle.pais = s("US");
    detalle.sujetoNoDom = s("ACME");
    detalle.formaPagoSE = s("001 Depósito");
    detalle.fechaPagoSE = s("10/07/2023");
    detalle.montoPagadoSE = s("10");
    const Resultado r = valida();
    EXPECT_FALSE(r.valido);
    EXPECT_TRUE(r.mensaje.isEmpty());
    ASSERT_EQ(responder.boxes().size(), 1);
    EXPECT_TRUE(responder.boxes().constFirst().text.startsWith(s("Error tecnico: "))) << responder.boxes().constFirst().text.toStdString();
}

TEST_F(ValidaExportacionTest, DuaOfTheDeclarationAndItsDates)
{
    detalle.tipoExportacion = s("01 Exportación definitiva");
    // With duasListadas 0 this fails first; the trailing space is part of the expected text.
    esperaFalla(valida(), s("No existen DUAS para relacionarlo con el Comprobante de Venta Externa "), s("LstDUA"));
    detalle.duasListadas = 1;
    // A DUA is listed but no line is selected.
    esperaFalla(valida(), s("Debe seleccionar la DUA"), s("LstDUA"));

    // A regularisation before the emission, then none at all.
    dua("1452023000081", "2023-06-13", s("2500.00"));
    // The line's aduana 145 with anho 2023 and correlativo 000081 lead to the DUA inserted above,
    // regularised 13/06, one day before the 14/06 emission, so the error shows both dates as
    // dd/MM/yyyy.
    detalle.lineaDUA = s(LineaDua);
    detalle.anho = s("2023");
    detalle.correlativo = s("000081");
    esperaFalla(valida(),
                s("La fecha de regularización no debe ser menor a la fecha de emisión del Comprobante de Venta Externa. Debe "
                  "actualizar la fecha de regularización en la opción <Información de DUAS>\nFecha de emisión : 14/06/2023\n"
                  "Fecha de regularización : 13/06/2023"),
                s("LstDUA"));
    // A NULL regularisation still fails, with the date printed empty.
    base.execute(s("UPDATE TMP_F0463DUA SET fec_dua = NULL"));
    EXPECT_TRUE(valida().mensaje.endsWith(s("Fecha de regularización : ")));

    // The same day passes on to the rate.
    base.execute(s("UPDATE TMP_F0463DUA SET fec_dua = '2023-06-14'"));
    // The same day passes the date check and reaches the rate check, which fails on cmdSalir
    // because no rate is stored for 14/06/2023.
    esperaFalla(valida(), s(SinTasa14), s("cmdSalir"));
    tasa("2023-06-14", "3.621");
    // An invoiced FOB of 100 is needed for the detail to pass once the rate exists.
    detalle.fobDolares = s("100");
    EXPECT_TRUE(valida().valido);
    // The sale rate found is copied into the detail.
    EXPECT_EQ(detalle.tipoCambioVenta, s("3.621"));
}

// A typed DUA for the notes line; a nullptr mensaje means the case is accepted.
struct CasoNotas {
    const char* aduana;
    const char* anho;
    const char* correlativo;
    const char* mensaje;
    const char* campo;
};

TEST_F(ValidaExportacionTest, NotesLineTakesATypedDuaAndTheRateOfTheEarliestReference)
{
    // Voucher 20 is a type-07 note whose two references were issued 22/08/2023 and 04/07/2023;
    // only the earlier date has a rate.
    comprobante("202306", 20, "07", "F001", "900", "2023-06-14");
    referencia("202306", 20, "F001", "1", "2023-08-22");
    referencia("202306", 20, "F001", "2", "2023-07-04");
    tasa("2023-07-04", "3.600");
    detalle.comprobante = {s("07"), s("202306"), s("F001"), s("900"), 20};
    detalle.tipoExportacion = s("01 Exportación definitiva");
    // Two DUAs are listed and the notes line is the one selected.
    detalle.duasListadas = 2;
    detalle.lineaDUA = s(LineaNotas);
    const CasoNotas casos[] = {
        {"", "2023", "000001", "Debe seleccionar el código de Aduana", "CboAduanas_2"},
        {"145", "", "000001", "Debe registrar el año de la DUA", "TxtAnho"},
        {"145", "0000", "000001", "Debe registrar el año de la DUA correctamente ", "TxtAnho"},
        {"145", "1900", "000001", "Registre el año de la DUA correctamente ", "TxtAnho"},
        {"145", "1949", "000001", "Registre el año de la DUA correctamente ", "TxtAnho"},
        {"145", "1950", "", "Debe registrar el número correlativo de la DUA", "TxtCorrelativo"},
        {"145", "1950", "000000", "Debe registrar el número correlativo de la DUA correctamente ", "TxtCorrelativo"},
        {"145", "1950", "000001", nullptr, ""},
    };
    // Checks run aduana, then year, then correlative: year empty, 0000, 1900 and 1949 fail with
    // their own wording and 1950 is the first accepted; correlative 000000 counts as not given.
    for (const CasoNotas& caso : casos) {
        detalle.aduanaNotas = s(caso.aduana);
        detalle.anho = s(caso.anho);
        detalle.correlativo = s(caso.correlativo);
        const Resultado r = valida();
        if (caso.mensaje)
            esperaFalla(r, s(caso.mensaje), s(caso.campo));
        else
            EXPECT_TRUE(r.valido);
    }
    // The rate date comes from the earliest reference, 04/07/2023, not the note's 14/06 emission,
    // and its rate 3.600 is copied into the detail.
    EXPECT_EQ(contexto.sFechaCambioNota, s("04/07/2023"));
    EXPECT_EQ(detalle.tipoCambioVenta, s("3.600"));

    // Without a rate that day the message names it, not the note's own date.
    base.execute(s("DELETE FROM TIPOCAMBIO"));
    // Only 14/06 has a rate now, and the message still names 04/07/2023.
    tasa("2023-06-14", "3.621");
    EXPECT_TRUE(valida().mensaje.startsWith(s("El tipo de cambio para la fecha 04/07/2023 no está registrado.")));
}

TEST_F(ValidaExportacionTest, RateDateOfACreditNote)
{
    referencia("202306", 20, "F001", "1", "2023-08-22");
    referencia("202306", 20, "F001", "2", "2023-07-04");
    // Type 07 takes the earlier of the two reference dates as dd/MM/yyyy.
    ModuloExp::Get_Tipo_de_cambio_menor(contexto, s("202306"), 20, s("07"));
    EXPECT_EQ(contexto.sFechaCambioNota, s("04/07/2023"));
    // Type 08 with the same references leaves the date empty.
    ModuloExp::Get_Tipo_de_cambio_menor(contexto, s("202306"), 20, s("08"));
    EXPECT_EQ(contexto.sFechaCambioNota, QString());
    // A preset value is cleared when correlative 21 has no references.
    contexto.sFechaCambioNota = s("01/01/2020");
    ModuloExp::Get_Tipo_de_cambio_menor(contexto, s("202306"), 21, s("07"));
    EXPECT_EQ(contexto.sFechaCambioNota, QString());

    // Get_Monto_DUA returns empty both for a NULL FOB and for a DUA number that is not stored.
    dua("1452023000081", "2023-06-20", QVariant());
    EXPECT_EQ(ModuloExp::Get_Monto_DUA(contexto, s("1452023000081")), QString());
    EXPECT_EQ(ModuloExp::Get_Monto_DUA(contexto, s("1452023000099")), QString());
}

TEST_F(ValidaExportacionTest, FobInvoicedAgainstTheDuaOverTheDeclaration)
{
    // conDua stores the 2,500.00 DUA that the other vouchers and this detail are summed against.
    conDua();
    comprobante("202306", 11, "01", "F001", "101", "2023-06-14");
    comprobante("202306", 12, "07", "F001", "102", "2023-06-14");
    // Voucher 11 (type 01) adds 1500.00 and voucher 12 (type 07) takes off 200.00: with 1,200.00
    // the total is 1500 - 200 + 1200 = 2500.00, equal to the DUA, and passes.
    exporta(11, "1452023000081", "1500.00");
    exporta(12, "1452023000081", "200.00");
    detalle.fobDolares = s("1,200.00");
    EXPECT_TRUE(valida().valido);

    // 1200.01 gives 2500.01, one cent over; both amounts are shown with thousands separators and
    // two decimals.
    detalle.fobDolares = s("1200.01");
    esperaFalla(valida(),
                s("La suma total del Valor FOB facturado de la Exportación en Dólares debe ser menor o igual al monto de la "
                  "DUA\nMonto de la DUA en dólares: 2,500.00\nTotal del Valor FOB facturado de la Exportación en Dólares  "
                  "2,500.01"),
                s("TxtMto_FOB_Fact_Dolares"));
    // The over-limit amount is kept as typed, without reformatting.
    EXPECT_EQ(detalle.fobDolares, s("1200.01"));

    // A DUA without FOB counts 0.00.
    base.execute(s("UPDATE TMP_F0463DUA SET Mto_FOB = NULL"));
    // With Mto_FOB NULL the DUA amount shows as 0.00, so the positive FOB is over it.
    EXPECT_TRUE(valida().mensaje.contains(s("\nMonto de la DUA en dólares: 0.00\n")));

    // Text that is not a number returns with an empty campo and the field reset to 0.00.
    detalle.fobDolares = s("ABC");
    esperaFalla(valida(), s("Debe registrar el Valor FOB facturado de la Exportación en Dólares "), QString());
    EXPECT_EQ(detalle.fobDolares, s("0.00"));
    // Empty, zero and negative amounts name the field and are also reset to 0.00.
    for (const char* cero : {"", "0", "-5"}) {
        detalle.fobDolares = s(cero);
        esperaFalla(valida(), s("Debe registrar el Valor FOB facturado de la Exportación en Dólares "),
                    s("TxtMto_FOB_Fact_Dolares"));
        EXPECT_EQ(detalle.fobDolares, s("0.00"));
    }
}

// An operator-export case; partes goes to fobPartes and porcentaje to the percentage field.
struct CasoParticipacion {
    const char* partes;
    const char* porcentaje;
    const char* ruc;
    const char* mensaje;   // nullptr: accepted
    const char* campo;
    const char* queda;     // the percentage left in the field
};

TEST_F(ValidaExportacionTest, OwnedPartPercentageAndOperator)
{
    // Type 04 with an invoiced FOB of 100.00, the ceiling for the owned part.
    conDua("04 Con operador");
    detalle.fobDolares = s("100.00");
    const char* const Pct = "Debe registrar el Porcentaje de participación";
    // The owned part may equal 100.00 but not 100.01; percentages 0 and 100.01 are refused while
    // 40 and 100 pass; text or an empty percentage is reset to 0.00, with campo empty for text;
    // the operator RUC needs eleven digits.
    const CasoParticipacion casos[] = {
        {"100.00", "100", "20100066603", nullptr, "", "100"},
        {"100.01", "100", "20100066603",
         "El Valor FOB por la parte de la mercadería que es propietario en Dólares no debe superar el Valor FOB facturado de "
         "la Exportación en Dólares ",
         "TxtMto_FOB_Fact_Partes", "100"},
        {"", "100", "20100066603", "Debe registrar el Valor FOB por la parte de la mercadería que es propietario en Dólares",
         "TxtMto_FOB_Fact_Partes", "100"},
        {"50", "100.01", "20100066603", "Debe registrar el Porcentaje de participación correctamente", "TxtPorcentaje",
         "100.01"},
        {"50", "0", "20100066603", "Debe registrar el Porcentaje de participación correctamente", "TxtPorcentaje", "0"},
        {"50", "ABC", "20100066603", Pct, "", "0.00"},
        {"50", "", "20100066603", Pct, "TxtPorcentaje", "0.00"},
        {"50", "40", "", "Registre el ruc del operador", "TxtRUCoperador", "40"},
        {"50", "40", "2010006660", "La longitud del ruc del operador debe ser de once dígitos", "TxtRUCoperador", "40"},
    };
    for (const CasoParticipacion& caso : casos) {
        detalle.fobPartes = s(caso.partes);
        detalle.porcentaje = s(caso.porcentaje);
        detalle.rucOperador = s(caso.ruc);
        const Resultado r = valida();
        if (caso.mensaje)
            esperaFalla(r, s(caso.mensaje), s(caso.campo));
        else
            EXPECT_TRUE(r.valido);
        // The percentage left in the detail, whether kept as typed or reset by the check.
        EXPECT_EQ(detalle.porcentaje, s(caso.queda)) << caso.porcentaje;
    }
    // None of these cases raised a box.
    EXPECT_TRUE(responder.boxes().isEmpty());

    // An operator RUC that fails its check may be kept.
    detalle.fobPartes = s("50");
    detalle.porcentaje = s("40");
    // This eleven-digit RUC fails its check, which asks for confirmation: Yes keeps it and the
    // detail passes; No fails on the RUC field with no message, the box having been the message.
    detalle.rucOperador = s("20123456789");
    responder.nextAnswer(ui::Answer::Yes);
    EXPECT_TRUE(valida().valido);
    responder.nextAnswer(ui::Answer::No);
    const Resultado no = valida();
    EXPECT_FALSE(no.valido);
    EXPECT_TRUE(no.mensaje.isEmpty());
    EXPECT_EQ(no.campo, s("TxtRUCoperador"));
    // One confirmation box for each of the two calls.
    ASSERT_EQ(responder.boxes().size(), 2);
    EXPECT_EQ(responder.boxes().constLast().text, s("El ruc del operador no es válido. \n          ¿Desea continuar?"));
    EXPECT_EQ(responder.boxes().constLast().title, s("Confirmación"));
    EXPECT_EQ(responder.boxes().constLast().icon, ui::Icon::Question);
    EXPECT_EQ(responder.boxes().constLast().buttons, ui::Buttons::YesNo);

    // Owned part given while the FOB invoiced is empty.
    detalle.fobDolares.clear();
    // Valida_Fob_Partes on its own accepts an owned part of 50 when the invoiced FOB is empty.
    detalle.fobPartes = s("50");
    EXPECT_TRUE(ValidaExportacion::Valida_Fob_Partes(detalle).valido);
}

// A SWAP case; fecha is the execution date, compared with the 14/06/2023 emission.
struct CasoSwap {
    const char* constancia;
    const char* banco;
    const char* fecha;
    const char* metal;
    const char* unidad;
    const char* ruc;
    const char* mensaje;   // nullptr: accepted; "" the date check's own box
    const char* campo;
};

TEST_F(ValidaExportacionTest, SwapCertificate)
{
    detalle.tipoExportacion = s("06 SWAP");
    // Checks run constancia, bank, date, metal quantity, metal unit, then responsible RUC;
    // constancia 000 and metal 0 count as wrong values, and 13/06 falls before the emission.
    const CasoSwap casos[] = {
        {"", "02", "15/06/2023", "10", "01", "20100066603", "Debe registre el número de constancia", "TxtNro_Constancia"},
        {"000", "02", "15/06/2023", "10", "01", "20100066603", "Debe registre el número de constancia correctamente",
         "TxtNro_Constancia"},
        {"12", "", "15/06/2023", "10", "01", "20100066603", "Debe seleccionar el banco interviniente", "CboBancos"},
        {"12", "02", "13/06/2023", "10", "01", "20100066603", "", "MskFechaSWAP"},
        {"12", "02", "15/06/2023", "", "01", "20100066603", "Debe registrar la cantidad de metal", "TxtCtdMetal"},
        {"12", "02", "15/06/2023", "0", "01", "20100066603", "Debe registrar la cantidad de metal correctamente",
         "TxtCtdMetal"},
        {"12", "02", "15/06/2023", "10", "", "20100066603", "Debe seleccionar la unidad de metal", "CboUnidMetal"},
        {"12", "02", "15/06/2023", "10", "01", "", "Registre el ruc del responsable de la exportación", "TxtNum_RUC_Resp"},
        {"12", "02", "15/06/2023", "10", "01", "201000666",
         "La longitud del ruc del responsable de la exportación debe ser de once digitos", "TxtNum_RUC_Resp"},
        {"12", "02", "15/06/2023", "10", "01", "20100066603", nullptr, ""},
    };
    for (const CasoSwap& caso : casos) {
        // Clearing per case makes the box count belong to this case alone.
        responder.clear();
        detalle.constancia = s(caso.constancia);
        detalle.bancoSwap = s(caso.banco);
        detalle.fechaSwap = s(caso.fecha);
        detalle.ctdMetal = s(caso.metal);
        detalle.unidadMetal = s(caso.unidad);
        detalle.rucResponsable = s(caso.ruc);
        const Resultado r = valida();
        if (!caso.mensaje) {
            EXPECT_TRUE(r.valido);
            continue;
        }
        esperaFalla(r, s(caso.mensaje), s(caso.campo));
        // A returned message means no box was raised; an empty one means the date check showed its
        // own.
        if (*caso.mensaje) {
            EXPECT_TRUE(responder.boxes().isEmpty()) << caso.mensaje;
            continue;
        }
        ASSERT_EQ(responder.boxes().size(), 1);
        EXPECT_EQ(responder.boxes().constFirst().text,
                  s("La fecha de ejecución swap no debe ser menor a la fecha de emisión del Comprobante "));
    }

    // A RUC that fails its check, answered No, stays on the RUC field; the first box is the
    // confirmation because the responder was just cleared.
    detalle.rucResponsable = s("20123456789");
    responder.clear();
    responder.nextAnswer(ui::Answer::No);
    EXPECT_EQ(valida().campo, s("TxtNum_RUC_Resp"));
    EXPECT_EQ(responder.boxes().constFirst().text,
              s("El ruc del responsable de la exportación no es válido. \n                    ¿Desea continuar?"));
}

// indice picks the DUA: 0 the definitive and 1 the temporary, which the control names end in.
struct CasoDefinitiva {
    int indice;
    const char* aduana;
    const char* anho;
    const char* correlativo;
    const char* mensaje;
    const char* campo;
};

TEST_F(ValidaExportacionTest, TemporaryTurnedDefinitive)
{
    // Period 202304, so the definitive regularisation 20/04/2023 belongs to the declaration.
    contexto.sPeriodo = s("202304");
    // The rate is still looked up for the voucher's 14/06/2023 emission.
    tasa("2023-06-14", "3.621");
    detalle.tipoExportacion = s("12 Temporal a definitiva");
    // Fills both DUAs, the FOB and the dates with accepted values, so each case breaks one field.
    const auto completa = [this] {
        for (int i : {0, 1}) {
            detalle.aduana1[i] = s("145");
            detalle.anho1[i] = s("2023");
            detalle.correlativo1[i] = s("000010");
        }
        detalle.fobDefinitiva = s("1,000.00");
        detalle.fechaEmbarque = s("10/04/2022");
        detalle.fechaReg[0] = s("20/04/2023");
        detalle.fechaReg[1] = s("02/02/2023");
    };
    const CasoDefinitiva casos[] = {
        {0, "", "2023", "000010", "Debe seleccionar la Aduana de la DUA definitiva", "CboAduanas_0"},
        {1, "", "2023", "000010", "Debe seleccionar la Aduana de la DUA temporal", "CboAduanas_1"},
        {0, "145", "", "000010", "Debe registrar el año de la DUA definitiva", "TxtAnho1_0"},
        {1, "145", "0", "000010", "Debe registrar el año de la DUA temporal correctamente ", "TxtAnho1_1"},
        {1, "145", "1949", "000010", "Registre el año de la DUA temporal correctamente ", "TxtAnho1_1"},
        {0, "145", "2023", "", "Debe registrar el número correlativo de la DUA definitiva", "TxtCorrelativo1_0"},
        {1, "145", "2023", "000000", "Debe registrar el número correlativo de la DUA temporal correctamente ",
         "TxtCorrelativo1_1"},
    };
    // Each case breaks one field of one DUA, and the message names which DUA.
    for (const CasoDefinitiva& caso : casos) {
        completa();
        detalle.aduana1[caso.indice] = s(caso.aduana);
        detalle.anho1[caso.indice] = s(caso.anho);
        detalle.correlativo1[caso.indice] = s(caso.correlativo);
        esperaFalla(valida(), s(caso.mensaje), s(caso.campo));
    }

    // fob ends in a space, so the empty-field message reads "Dólares de la DUA" while the zero and
    // text messages read "Dólares  en la DUA" with two spaces.
    const QString fob = s("Valor FOB facturado de la Exportación en Dólares ");
    completa();
    // Zero names the field and is reset to 0.00.
    detalle.fobDefinitiva = s("0");
    esperaFalla(valida(), s("Debe registrar el ") + fob + s(" en la DUA definitiva"), s("TxtMto_FOB_Fact_Dolares1_0"));
    EXPECT_EQ(detalle.fobDefinitiva, s("0.00"));
    detalle.fobDefinitiva = s("");
    esperaFalla(valida(), s("Debe registrar el ") + fob + s("de la DUA definitiva"), s("TxtMto_FOB_Fact_Dolares1_0"));
    // Text gives the zero wording but with an empty campo.
    detalle.fobDefinitiva = s("X");
    esperaFalla(valida(), s("Debe registrar el ") + fob + s(" en la DUA definitiva"), QString());

    // Twelve months between shipment and regularisation: no warning.
    completa();
    // Shipment 10/04/2022 to definitive regularisation 20/04/2023 runs April to April, twelve
    // months, and passes with no box; the rate copied is the 14/06 one.
    EXPECT_TRUE(valida().valido);
    EXPECT_TRUE(responder.boxes().isEmpty());
    EXPECT_EQ(detalle.tipoCambioVenta, s("3.621"));
    // Thirteen: a warning, and the checks go on to the temporary DUA.
    detalle.fechaEmbarque = s("10/03/2022");
    // March 2022 makes thirteen months; the warning box needs no answer, and with the temporary
    // regularisation cleared the checks go on to fail on mskFecha_Reg_1, raising a second box.
    detalle.fechaReg[1].clear();
    const Resultado r = valida();
    EXPECT_EQ(r.campo, s("mskFecha_Reg_1"));
    ASSERT_EQ(responder.boxes().size(), 2);
    EXPECT_EQ(responder.boxes()[0].text, s("La fecha de embarque puede ser mayor o menor hasta 12 meses con relación a la "
                                           "fecha de regularización en la DUA definitiva"));
    EXPECT_EQ(responder.boxes()[0].title, s("Advertencia"));
    EXPECT_EQ(responder.boxes()[0].icon, ui::Icon::Exclamation);
    EXPECT_EQ(responder.boxes()[1].text, s("Debe registrar la fecha de regularización"));

    // The definitive regularisation belongs to the declared period.
    responder.clear();
    // A definitive regularisation of 20/05/2023 lies outside period 202304 and fails on
    // mskFecha_Reg_0 with its own box.
    completa();
    detalle.fechaReg[0] = s("20/05/2023");
    EXPECT_EQ(valida().campo, s("mskFecha_Reg_0"));
    EXPECT_EQ(responder.boxes().constFirst().text,
              s("La fecha de regularización de la DUA definitiva debe pertenecer al periodo de la declaración que está declarando"));
}

// cargando sets contexto.bCargandoTipoExp; tipo and periodo describe the voucher, checked against
// declaration period 202306.
struct CasoTipo13 {
    bool cargando;
    const char* tipo;
    const char* periodo;
    const char* mensaje;   // nullptr: accepted
};

TEST_F(ValidaExportacionTest, WhichVouchersMayCarryTouristPackages)
{
    // Type 01 may be from the declaration period or earlier, 07 and 08 only from the same period,
    // and 03 is refused; while loading, a 03 voucher from a later period passes.
    const CasoTipo13 casos[] = {
        {false, "01", "202306", nullptr},
        {false, "01", "202305", nullptr},
        {false, "01", "202307", "El periodo del comprobante de pago no debe ser mayor al periodo de la declaración."},
        {false, "07", "202306", nullptr},
        {false, "07", "202305", "El periodo del comprobante de pago debe ser igual al periodo de la declaración."},
        {false, "08", "202307", "El periodo del comprobante de pago debe ser igual al periodo de la declaración."},
        {false, "03", "202306",
         "En la exportación de paquetes turísticos sólo puede considerar facturas, notas de crédito y notas de débito como "
         "documentos que sustentan la exportación."},
        {true, "03", "202307", nullptr},
    };
    for (const CasoTipo13& caso : casos) {
        contexto.bCargandoTipoExp = caso.cargando;
        const Resultado r = ValidaExportacion::validarTipoExp13(contexto, s(caso.tipo), s(caso.periodo), s("202306"));
        if (caso.mensaje)
            esperaFalla(r, s(caso.mensaje), QString());
        else
            EXPECT_TRUE(r.valido) << caso.tipo << " " << caso.periodo;
    }
}

TEST_F(ValidaExportacionTest, ReferenceInvoiceOfAPartPayment)
{
    // Invoice 30 in serie F002 with a twenty-digit number and one package row marked SI.
    comprobante("202306", 30, "01", "F002", "00000000000000000077", "2023-06-14");
    paquete(30, "SI");
    // Serie and number go by reference so a failing check can clear them; the lambda returns them
    // with the result.
    const auto factura = [this](const char* serie, const char* numero, const char* emision) {
        QString se = s(serie);
        QString nu = s(numero);
        const Resultado r = ValidaExportacion::ValidaFactura(contexto, se, nu, s("202306"), Ruc, s(emision));
        return std::make_tuple(r, se, nu);
    };
    const char* const Numero = "00000000000000000077";
    EXPECT_TRUE(std::get<0>(factura("F002", Numero, "14/06/2023")).valido);
    // A serie of 0 passes, and so does an empty number.
    EXPECT_TRUE(std::get<0>(factura("0", Numero, "14/06/2023")).valido);
    EXPECT_TRUE(std::get<0>(factura("F002", "", "14/06/2023")).valido);

    // An emission date of 15/06/2023 against the stored 14/06/2023 fails and clears both serie and
    // number.
    const auto [tarde, serie, numero] = factura("F002", Numero, "15/06/2023");
    esperaFalla(tarde,
                s("La Fecha de Emisión de la Factura de Referencia que se está consignando no puede ser menor a la fecha de "
                  "emisión de la factura seleccionada"),
                QString());
    EXPECT_EQ(serie, QString());
    EXPECT_EQ(numero, QString());

    // A number with no voucher row is refused.
    esperaFalla(std::get<0>(factura("F002", "00000000000000000078", "14/06/2023")),
                s("El número de Factura que se está consignando no ha sido registrado como Factura de Referencia. No se "
                  "permitirá continuar con el registro."),
                QString());

    // A partial-payment invoice is refused even with a full-payment row.
    comprobante("202306", 31, "01", "F002", "00000000000000000079", "2023-06-14");
    // Voucher 31 gets both an SI row and a NO row; it is refused as a partial payment although an
    // SI row exists.
    paquete(31, "SI");
    base.execute(s("INSERT INTO TMP_F0463PAQTURIST (num_doc_id_d, per_declaracion, per_cdp, num_correl, val_factura_paq)"
                   " VALUES (?, '202306', '202306', 31, 'NO')"),
                 {Ruc});
    esperaFalla(std::get<0>(factura("F002", "00000000000000000079", "14/06/2023")),
                s("La Factura que se desea consignar es una Factura de Pago Parcial y no se permitirá continuar con el "
                  "registro."),
                QString());

    // A numeric serie is padded to four digits with zeros and one with a letter is kept; document
    // numbers pad to twenty digits, and empty stays empty.
    EXPECT_EQ(ValidaExportacion::Rellena_Serie(s("7")), s("0007"));
    EXPECT_EQ(ValidaExportacion::Rellena_Serie(s("F7")), s("F7"));
    EXPECT_EQ(ValidaExportacion::Rellena_Documento(s("77")), s(Numero));
    EXPECT_EQ(ValidaExportacion::Rellena_Documento(QString()), QString());
}

TEST_F(ValidaExportacionTest, AmountPaidCoversTheSaleLessItsCreditNotes)
{
    // The two soles lines total 1000.10 + 200.20 = 1200.30.
    linea("202306", 10, "01", "1", "1000.10");
    linea("202306", 10, "02", "1", "200.20");
    comprobante("202306", 40, "07", "FC01", "5", "2023-06-20");
    // Credit note 40 of period 202306 refers to F001-100 with bases of 300.10 soles and 90
    // dollars.
    referencia("202306", 40, "F001", "100", "2023-06-14", "300.10", "90");
    // A note of another period does not count.
    comprobante("202307", 41, "07", "FC01", "6", "2023-07-20");
    referencia("202307", 41, "F001", "100", "2023-06-14", "500", "150");
    // Checks voucher 10, F001-100 of period 202306, against the amount given.
    const auto paga = [this](double monto) {
        return ValidaExportacion::VerificarMontoPagado(contexto, Ruc, s("202306"), s("10"), monto, s("F001"), s("100"));
    };
    // 1200.30 - 300.10 = 900.20 is the least amount accepted; 900.19 fails and the 202307 note is
    // not subtracted.
    EXPECT_TRUE(paga(900.20).valido);
    esperaFalla(paga(900.19),
                s("El monto pagado debe ser mayor o igual a la base imponible de la Factura menos Notas de Crédito Asociadas."),
                QString());
    // Dollars take the notes' dollar base.
    base.execute(s("UPDATE VAL_OPE_IMP SET tip_moneda = '2'"));
    // With the lines in currency 2 the note's dollar base is taken: 1200.30 - 90 = 1110.30.
    EXPECT_TRUE(paga(1110.30).valido);
    EXPECT_FALSE(paga(1110.29).valido);
}

TEST_F(ValidaExportacionTest, PackageInvoiceDetail)
{
    // An operation value of 500.00 for voucher 10 sets the amount-paid floor.
    linea("202306", 10, "01", "1", "500.00");
    detalle.tipoExportacion = s("13 Paquetes turísticos");
    // With voucher type 07 the payment fields are not asked for; type 01 needs them.
    detalle.comprobante.tipoPago = s("07");
    EXPECT_TRUE(valida().valido);
    detalle.comprobante.tipoPago = s("01");
    // A complete payment: 500.00 covers the 500.00 base, paid in full, so no reference invoice is
    // needed.
    const auto completa = [this] {
        detalle.montoPagado = s("500.00");
        detalle.numOperacion = s("OP-1");
        detalle.formaPago = 2;
        detalle.pagaTotalidad = true;
        detalle.ctdPaq = s("3");
        detalle.numSerie.clear();
        detalle.numDoc.clear();
    };
    completa();
    EXPECT_TRUE(valida().valido);
    // An amount of 0 is below the base and fails with the amount-paid message, with no campo.
    detalle.montoPagado = s("0");
    esperaFalla(valida(),
                s("El monto pagado debe ser mayor o igual a la base imponible de la Factura menos Notas de Crédito Asociadas."),
                QString());

    struct Caso {
        std::function<void()> cambia;
        const char* mensaje;
        const char* campo;
    };
    // Each case breaks one field of a complete detail; with pagaTotalidad false the reference
    // serie, then number, become required.
    const Caso casos[] = {
        {[this] { detalle.montoPagado = s(" "); }, "Registre el monto pagado", "txtMontoPagado"},
        {[this] { detalle.montoPagado = s("-1"); }, "Debe ingresar un valor mayor o igual a cero para el monto pagado",
         "txtMontoPagado"},
        {[this] { detalle.numOperacion.clear(); }, "Registre el número de operación bancaria", "txtNumOperacionBancaria"},
        {[this] { detalle.formaPago = 0; }, "Debe seleccionar forma de pago", "cboFormaPago"},
        {[this] { detalle.ctdPaq.clear(); }, "Registre la cantidad de paquetes turísticos consignados en la factura",
         "TxtCtdPaq"},
        {[this] { detalle.ctdPaq = s("-2"); },
         "Debe ingresar un valor mayor o igual a cero para la cantidad de paquetes turísticos consignados en la factura",
         "TxtCtdPaq"},
        {[this] { detalle.pagaTotalidad = false; }, "Registre la serie", "txtNumSerie"},
        {[this] { detalle.pagaTotalidad = false; detalle.numSerie = s("F002"); }, "Registre el número", "txtNumDoc"},
    };
    for (const Caso& caso : casos) {
        completa();
        caso.cambia();
        esperaFalla(valida(), s(caso.mensaje), s(caso.campo));
    }
    // None of these errors raised a box.
    EXPECT_TRUE(responder.boxes().isEmpty());
}

TEST_F(ValidaExportacionTest, InvoiceNamedAsReferenceIsResetOnlyWithConsent)
{
    // The approval flag of period 202306 starts at 1.
    base.execute(s("INSERT INTO TMP_RESUMEN1 VALUES ('202306', '1')"));
    comprobante("202306", 50, "01", "F001", "101", "2023-06-14");
    // The package row of voucher 50 names F001-100, the fixture's voucher, as its reference.
    paquete(50, "NO", "F001", "100");
    const auto paquetes = [this] { return base.scalar(s("SELECT count(*) FROM TMP_F0463PAQTURIST")).toLongLong(); };

    // Answering No keeps the rows and returns invalid with an empty message, the box having been
    // the message.
    responder.nextAnswer(ui::Answer::No);
    const Resultado no = ValidaExportacion::Verifica_Factura_Referenciada(contexto, detalle.comprobante);
    EXPECT_FALSE(no.valido);
    EXPECT_TRUE(no.mensaje.isEmpty());
    ASSERT_EQ(responder.boxes().size(), 1);
    EXPECT_EQ(responder.boxes().constFirst().text,
              s("La factura seleccionada está siendo referenciada por otras FPP o tiene información de turistas, de "
                "confirmarse se eliminará la información relacionada ¿Desea Continuar? (SI/NO)."));
    EXPECT_EQ(responder.boxes().constFirst().title, s("Eliminar Registro"));
    EXPECT_EQ(paquetes(), 1);

    // Yes deletes the package rows and sets the period's approval flag to 0.
    responder.nextAnswer(ui::Answer::Yes);
    EXPECT_TRUE(ValidaExportacion::Verifica_Factura_Referenciada(contexto, detalle.comprobante).valido);
    EXPECT_EQ(paquetes(), 0);
    EXPECT_EQ(db::Recordset::textOf(base.scalar(s("SELECT Ind_VistoBueno FROM TMP_RESUMEN1"))), s("0"));

    // With no referencing rows left, the check passes without asking.
    responder.clear();
    EXPECT_TRUE(ValidaExportacion::Verifica_Factura_Referenciada(contexto, detalle.comprobante).valido);
    EXPECT_TRUE(responder.boxes().isEmpty());
}

TEST_F(ValidaExportacionTest, PresentingShowsTheBoxAndFocusesAnEnabledFieldOnItsPage)
{
    // Page 1 of the tab widget named STbExporServ holds the field named in the result.
    QWidget ventana;
    auto* raiz = new QVBoxLayout(&ventana);
    auto* paginas = new QTabWidget(&ventana);
    paginas->setObjectName(s("STbExporServ"));
    paginas->addTab(new QWidget, s("Detalle"));
    auto* pago = new QWidget;
    auto* monto = new QLineEdit(pago);
    monto->setObjectName(s("txtMontoPagadoSE"));
    paginas->addTab(pago, s("Pago"));
    raiz->addWidget(paginas);
    ventana.show();

    Resultado r;
    r.valido = false;
    r.mensaje = s("El campo Monto Pagado es obligatorio");
    r.campo = s("txtMontoPagadoSE");
    r.pagina = 1;
    // A disabled field does not bring its page forward, though the error box is still shown.
    monto->setEnabled(false);
    ValidaExportacion::Presenta(r, ventana);
    EXPECT_EQ(paginas->currentIndex(), 0);
    monto->setEnabled(true);
    ValidaExportacion::Presenta(r, ventana);
    EXPECT_EQ(paginas->currentIndex(), 1);
    // Each call shows the error box with a critical icon and the title Error.
    ASSERT_EQ(responder.boxes().size(), 2);
    EXPECT_EQ(responder.boxes().constFirst().text, r.mensaje);
    EXPECT_EQ(responder.boxes().constFirst().title, s("Error"));
    EXPECT_EQ(responder.boxes().constFirst().icon, ui::Icon::Critical);

    // A box already shown is not shown again.
    responder.clear();
    // An empty message means the check already showed its box, so Presenta adds none.
    r.mensaje.clear();
    ValidaExportacion::Presenta(r, ventana);
    EXPECT_TRUE(responder.boxes().isEmpty());
}

TEST_F(ValidaExportacionTest, DetailIsReadFromTheWindowAndChangedFieldsGoBack)
{
    QWidget ventana;
    // caja and lista make widgets named as Lee_Detalle looks them up, all children of ventana.
    const auto caja = [&ventana](const char* nombre, const char* texto, const QString& mascara = {}) {
        auto* c = new QLineEdit(&ventana);
        c->setObjectName(s(nombre));
        if (!mascara.isEmpty())
            c->setInputMask(mascara);
        c->setText(s(texto));
        return c;
    };
    const auto lista = [&ventana](const char* nombre, QStringList elementos, int elegido) {
        auto* c = new QComboBox(&ventana);
        c->setObjectName(s(nombre));
        c->addItems(elementos);
        c->setCurrentIndex(elegido);
        return c;
    };
    lista("CboExportaciones", {s("01 Definitiva"), s("04 Con operador")}, 1);
    // Index -1 leaves the combo with no current text.
    lista("CboAduanas_2", {s("145 MOLLENDO")}, -1);
    lista("CboAduanas_1", {s("145 MOLLENDO")}, 0);
    // cboFormaPago is read as its index, not its text.
    lista("cboFormaPago", {QString(), s("001"), s("003")}, 2);
    auto* duas = new QListWidget(&ventana);
    duas->setObjectName(s("LstDUA"));
    duas->addItems({s(LineaDua), s("235  : OTRA")});
    caja("TxtAnho", "2023");
    caja("TxtCorrelativo", "000081");
    caja("TxtMto_FOB_Fact_Dolares", "100.00");
    caja("TxtMto_FOB_Fact_Partes", "50");
    auto* porcentaje = caja("TxtPorcentaje", "ABC");
    // An empty masked field reads back as its placeholders.
    caja("mskFecha_Reg_0", "", s("00/00/0000;_"));
    auto* total = new QRadioButton(&ventana);
    total->setObjectName(s("optPagaTotalidad_0"));

    // Reads each field by widget name: combo text, list count and current row, masked text, radio
    // state; a widget not present, such as the operator RUC, reads empty.
    DetalleExportacion leido = ValidaExportacion::Lee_Detalle(ventana, detalle.comprobante, detalle.fechaCDP);
    EXPECT_EQ(leido.tipoExportacion, s("04 Con operador"));
    EXPECT_EQ(leido.duasListadas, 2);
    // No current row in LstDUA gives an empty line while the count is still 2.
    EXPECT_EQ(leido.lineaDUA, QString());
    EXPECT_EQ(leido.aduanaNotas, QString());
    EXPECT_EQ(leido.aduana1[1], s("145 MOLLENDO"));
    EXPECT_EQ(leido.fechaReg[0], s("__/__/____"));
    EXPECT_EQ(leido.formaPago, 2);
    EXPECT_FALSE(leido.pagaTotalidad);
    EXPECT_EQ(leido.rucOperador, QString());

    duas->setCurrentRow(0);
    // With row 0 current, the detail is read again and the selected line's text is kept.
    detalle = ValidaExportacion::Lee_Detalle(ventana, detalle.comprobante, detalle.fechaCDP);
    EXPECT_EQ(detalle.lineaDUA, s(LineaDua));
    dua("1452023000081", "2023-06-20", s("2500.00"));
    tasa("2023-06-14", "3.621");
    // Percentage ABC fails with no campo and is reset to 0.00 in the detail.
    const Resultado r = valida();
    esperaFalla(r, s("Debe registrar el Porcentaje de participación"), QString());
    // Devuelve_Detalle writes changed fields back, so the window shows 0.00.
    ValidaExportacion::Devuelve_Detalle(ventana, detalle);
    EXPECT_EQ(porcentaje->text(), s("0.00"));
}

} // namespace
