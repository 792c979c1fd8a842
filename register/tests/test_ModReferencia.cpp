// The reference documents' rules: the series by type, note and period, the
// number, the issue date, field limits, fills and key filters, and the
// amount forms and conversions.

#include "ModReferencia.h"
#include "clock/Clock.h"

#include <QDateTime>
#include <gtest/gtest.h>

using namespace ModReferencia;

namespace {

// Converts a UTF-8 literal to QString, so the case tables can hold plain char strings and still
// compare exactly against the accented messages that the validators return.
QString s(const char* texto) { return QString::fromUtf8(texto); }

// Compra01 and Compra02 differ only in the second field, Venta01 differs from Compra01 only in the
// first, and Nota97 and Nota91 differ only in the third, so each row shows which field a rule
// depends on.
const Nota Compra01{QStringLiteral("3"), QStringLiteral("01"), 7};
const Nota Compra02{QStringLiteral("3"), QStringLiteral("02"), 7};
const Nota Venta01{QStringLiteral("4"), QStringLiteral("01"), 7};
const Nota Nota97{QStringLiteral("3"), QStringLiteral("01"), 97};
const Nota Nota91{QStringLiteral("3"), QStringLiteral("01"), 91};

// These messages are shared by many rows and compared character for character, so any change in
// wording makes every row that uses them fail.
const char* const Incorrecto = "Sr. contribuyente la serie del comprobante de pago no es el correcto, por favor verificar.";
const char* const Longitud = "El número de serie del Comprobante de pago no tiene la longitud correcta";
const char* const NoValido = "El número de serie del Comprobante de pago no es válido";
const char* const LetrasM = "Para comprobantes de pago con la fecha de emisión que ha ingresado, no se permiten caracteres "
                            "alfabéticos desde la segunda a la cuarta posición en el número de serie.";

// Fixes the clock at 15/06/2010 09:00 for every test, so checks against the system date give the
// same result on each run: a future issue date, or a policy year after the current one.
class ModReferenciaTest : public ::testing::Test {
protected:
    ModReferenciaTest() { sysclock::setForTests([] { return QDateTime(QDate(2010, 6, 15), QTime(9, 0)); }); }
    // Hands an empty function to the same hook when each test ends, pairing with the constructor.
    ~ModReferenciaTest() override { sysclock::setForTests({}); }
};

TEST_F(ModReferenciaTest, SeriesFollowTypeNoteAndPeriod)
{
    // Each row gives the note, the voucher type, the series and the issue date, with the expected
    // message; the tipo-serie-fecha triple is printed when a row fails.
    const struct {
        Nota nota;
        const char* tipo;
        const char* serie;
        const char* fecha;
        const char* mensaje;   // "" accepted; "-" refused without a box
    } casos[] = {
        // From 01/12/2012: the first letter names the issuer.
        {Compra01, "01", "F123", "15/01/2013", ""},
        {Compra01, "01", "FAB1", "15/01/2013", ""},
        {Compra01, "01", "B001", "15/01/2013", ""},
        {Compra01, "01", "E001", "15/01/2013", ""},
        {Compra01, "01", "BA01", "15/01/2013", Incorrecto},
        {Compra01, "01", "EB01", "15/01/2013", Incorrecto},
        {Compra01, "01", "123", "15/01/2013", "Debe registrar correctamente el número de serie."},
        {Compra01, "01", "00001", "15/01/2013", Longitud},
        {Compra01, "07", "BA01", "15/01/2013", ""},
        {Compra01, "07", "SA01", "15/01/2013", ""},
        {Compra01, "07", "EB01", "15/01/2013", ""},
        {Compra01, "07", "EA01", "15/01/2013", Incorrecto},
        {Compra01, "07", "XA01", "15/01/2013", Incorrecto},
        {Compra01, "07", "X001", "15/01/2013", ""},
        // From 19/07/2010 to 30/11/2012: no letters after the first.
        {Compra01, "01", "A123", "01/08/2011", ""},
        {Compra01, "01", "0001", "01/08/2011", ""},
        {Compra01, "01", "1A23", "01/08/2011", LetrasM},
        {Compra02, "01", "12345678", "01/08/2011", ""},
        {Compra02, "01", "A12345", "01/08/2011", "Ingrese correctamente el número de serie del comprobante de pago."},
        // The period limits, and an empty date judged as the latest period.
        {Compra01, "01", "A001", "18/07/2010", NoValido},
        {Compra01, "01", "A001", "19/07/2010", ""},
        {Compra01, "01", "A001", "30/11/2012", ""},
        {Compra01, "01", "BA01", "01/12/2012", Incorrecto},
        {Compra01, "01", "BA01", "30/11/2012", LetrasM},
        {Compra01, "03", "BA01", "__/__/____", Incorrecto},
        // Import policies: the series is the year.
        {Compra01, "50", "2011", "01/06/2010", "El año de la Póliza de Importación debe ser menor o igual al año de la "
                                               "fecha del sistema"},
        {Compra01, "50", "11", "01/06/2010", "El año de la Póliza de Importación debe ser de cuatro dígitos"},
        {Compra01, "50", "", "01/06/2010", "Debe ingresar el año de la Póliza de Importación"},
        {Compra01, "50", "ABCD", "01/06/2010", "El año del Comprobante de Pago es incorrecto"},
        {Compra01, "52", "2010", "01/06/2010", ""},
        // By class.
        {Compra01, "14", "", "01/06/2010", "La serie del comprobante de pago es incorrecta."},
        {Venta01, "14", "", "01/06/2010", ""},
        {Compra01, "10", "", "01/06/2010", ""},
        {Compra01, "12", "", "01/06/2010", ""},
        {Venta01, "12", "", "01/06/2010", "Debe ingresar la serie del comprobante de pago"},
        {Compra01, "02", "", "01/06/2010", "Debe ingresar la serie del comprobante de pago"},
        {Compra02, "02", "", "01/06/2010", "La serie del comprobante de pago es incorrecta."},
        // Type 36 longer than eight characters stops the save silently.
        {Compra01, "36", "123456789", "01/06/2010", "-"},
        {Compra02, "36", "123456789", "01/06/2010", ""},
        // Notes of type 97 and 98.
        {Nota97, "09", "ABC", "01/06/2010", "La Serie del Comprobante de Pago es incorrecta"},
        {Nota97, "97", "ABC", "01/06/2010", ""},
        {Compra01, "09", "ABC", "01/06/2010", "La Serie del Comprobante de Pago es incorrecta"},
    };
    // A row passes only if valido is true exactly when the expected message is empty. For example,
    // type 36 with "123456789" is refused under Compra01 but accepted under Compra02.
    for (const auto& caso : casos) {
        const Respuesta respuesta = Valida_Serie(caso.nota, s(caso.tipo), s(caso.serie), s(caso.fecha));
        // Printed with each failure, e.g. "01 BA01 15/01/2013", because many rows share a note and
        // a type.
        const std::string clave = std::string(caso.tipo) + " " + caso.serie + " " + caso.fecha;
        const QString esperado = s(caso.mensaje);
        EXPECT_EQ(respuesta.valido, esperado.isEmpty()) << clave;
        // The "-" marker is compared against a null QString, so a silent refusal must return no
        // message at all, not just a short one.
        EXPECT_EQ(respuesta.mensaje, esperado == QLatin1String("-") ? QString() : esperado) << clave;
        // Title and icon are checked only when a message exists, so silent refusals are free to
        // leave them unset.
        if (!respuesta.mensaje.isEmpty()) {
            EXPECT_EQ(respuesta.titulo, s("Error")) << clave;
            EXPECT_EQ(respuesta.icono, ui::Icon::Critical) << clave;
        }
    }
}

TEST_F(ModReferenciaTest, NumbersFollowTheirType)
{
    // A blank number and a present but unusable one get different messages: for type 12, " " gives
    // Vacio while "000" gives Cero, so a number made only of spaces counts as empty.
    const char* const Vacio = "Debe registrar el número del comprobante";
    const char* const Cero = "Debe registrar el número del comprobante correctamente";
    const struct {
        Nota nota;
        const char* tipo;
        const char* numero;
        const char* mensaje;
    } casos[] = {
        {Compra01, "50", "", "Debe ingresar el número correlativo de la Póliza de Importación"},
        {Compra01, "50", "ABC", ""},
        {Compra01, "12", "ABC", ""},
        {Compra01, "12", "000", Cero},
        {Compra01, "12", " ", Vacio},
        {Compra01, "36", "12345678", ""},
        {Compra01, "36", "123456789", Cero},
        {Compra01, "01", "ABC", Cero},
        {Compra01, "01", "0", Cero},
        {Compra01, "01", "45", ""},
        {Nota97, "91", "ABC", ""},
        {Nota97, "01", "ABC", Cero},
        {Nota91, "53", "X-1", ""},
        {Nota{QStringLiteral("3"), QStringLiteral("02"), 98}, "01", "ABC", ""},
        {Nota97, "01", "", Vacio},
    };
    // Every refusal in this table carries a message, because valido must match the message being
    // empty. Type 36 accepts eight characters and gives Cero for nine.
    for (const auto& caso : casos) {
        const Respuesta respuesta = Valida_Numero(caso.nota, s(caso.tipo), s(caso.numero));
        EXPECT_EQ(respuesta.mensaje, s(caso.mensaje)) << caso.tipo << " " << caso.numero;
        EXPECT_EQ(respuesta.valido, respuesta.mensaje.isEmpty());
    }
}

TEST_F(ModReferenciaTest, IssueDateAgainstRangeTodayAndTheNote)
{
    // The label is passed in and put into the messages; the last check below shows "Fecha de Pago"
    // flowing into the same text.
    const QString emision = s("Fecha de emisión");
    const struct {
        Nota nota;
        const char* fecha;
        const char* mensaje;
        // tardia is true only in the row where the reference date, 16/03/2010, is after the note's
        // date of 15/03/2010. A note whose third field is 8 accepts that same date.
        bool tardia;
    } casos[] = {
        {Compra01, "__/__/____", "Debe registrar la Fecha de emisión", false},
        {Compra01, "31/12/1849", "La Fecha de emisión no es válida", false},
        {Compra01, "31/02/2010", "La Fecha de emisión no es válida", false},
        {Compra01, "16/06/2010", "La Fecha de emisión no puede ser mayor a la fecha del sistema", false},
        {Compra01, "15/03/2010", "", false},
        {Compra01, "16/03/2010",
         "La Fecha de emisión del documento de referencia no puede ser mayor a la fecha de emisión de la nota de crédito o "
         "débito. \nLa Fecha de emisión de la nota de crédito o débito es 15/03/2010",
         true},
        {Nota{QStringLiteral("3"), QStringLiteral("01"), 8}, "16/03/2010", "", false},
    };
    // The clock reads 15/06/2010 and the note's date is 15/03/2010, so 16/06/2010 is refused as a
    // future date and 15/03/2010 passes. A day in 1849 and the nonexistent 31/02/2010 both give
    // the "no es válida" message.
    for (const auto& caso : casos) {
        const RespuestaFecha respuesta = Valida_fecha_emision(caso.nota, emision, s(caso.fecha), s("15/03/2010"));
        EXPECT_EQ(respuesta.mensaje, s(caso.mensaje)) << caso.fecha;
        EXPECT_EQ(respuesta.tardia, caso.tardia) << caso.fecha;
        // The title is checked only on refusals.
        if (!respuesta.valido) {
            EXPECT_EQ(respuesta.titulo, s("Detalle del documento de referencia"));
        }
    }
    // An empty date with a null note date still fails on the empty date, and the message uses
    // whatever label is given.
    EXPECT_EQ(Valida_fecha_emision(Compra01, s("Fecha de Pago"), s("__/__/____"), {}).mensaje,
              s("Debe registrar la Fecha de Pago"));
}

TEST_F(ModReferenciaTest, LimitsFillsAndKeysOfSeriesAndNumber)
{
    using L = ModCompras::Longitudes;
    // Packs the series and number limits into a pair for compact checks. The only number limit
    // that is neither 20 nor 8 is type 12's 9, which equals the 9 in the last argument.
    const auto limites = [](const Nota& nota, const char* tipo, bool desdeSerie) {
        const L r = Limites(nota, s(tipo), desdeSerie, {7, 9});
        return std::pair{r.serie, r.numero};
    };
    // desdeSerie changes only the series limit here: Compra02 with type 35 gives 10 when it is
    // false and 4 when it is true.
    EXPECT_EQ(limites(Compra01, "01", true), std::pair(4, 20));
    EXPECT_EQ(limites(Compra02, "01", false), std::pair(10, 20));
    EXPECT_EQ(limites(Compra01, "50", false), std::pair(4, 8));
    EXPECT_EQ(limites(Compra01, "12", false), std::pair(20, 9));
    EXPECT_EQ(limites(Compra02, "35", false), std::pair(10, 20));
    EXPECT_EQ(limites(Compra02, "35", true), std::pair(4, 20));
    EXPECT_EQ(limites(Compra01, "09", true), std::pair(10, 20));

    // Rellena left-pads with zeros to the given width for type 01 under Compra01 and Compra02.
    // Type 07, Nota91, and a series with a letter ("F1") come back unchanged.
    EXPECT_EQ(Rellena(Compra01, s("01"), s("1"), 4), s("0001"));
    EXPECT_EQ(Rellena(Compra02, s("01"), s("1"), 10), s("0000000001"));
    EXPECT_EQ(Rellena(Compra01, s("01"), s("123"), 20), s("00000000000000000123"));
    EXPECT_EQ(Rellena(Compra01, s("07"), s("123"), 20), s("123"));
    EXPECT_EQ(Rellena(Nota91, s("01"), s("123"), 20), s("123"));
    EXPECT_EQ(Rellena(Compra01, s("01"), s("F1"), 4), s("F1"));

    // The filters return 0 to drop a key, or else the character to insert, which may be
    // uppercased: 'a' is dropped for a type 01 number but becomes 'A' for type 12.
    EXPECT_EQ(Filtra_Numero(Compra01, s("01"), 'a'), 0);
    EXPECT_EQ(Filtra_Numero(Compra01, s("01"), '5'), '5');
    EXPECT_EQ(Filtra_Numero(Compra01, s("12"), 'a'), 'A');
    EXPECT_EQ(Filtra_Numero(Compra01, s("12"), '\''), 0);
    EXPECT_EQ(Filtra_Numero(Compra01, s("36"), '-'), 0);
    EXPECT_EQ(Filtra_Numero(Nota97, s("91"), 'b'), 'B');
    EXPECT_EQ(Filtra_Numero(Nota97, s("01"), 'b'), 0);
    // A type 01 series uppercases letters and drops '-', while a type 09 series refuses even a
    // letter.
    EXPECT_EQ(Filtra_Serie(Compra01, s("01"), s("F0"), 'a'), 'A');
    EXPECT_EQ(Filtra_Serie(Compra01, s("01"), s("F0"), '-'), 0);
    EXPECT_EQ(Filtra_Serie(Compra01, s("09"), QString(), 'a'), 0);
}

TEST_F(ModReferenciaTest, AmountFormsAndConversions)
{
    // false divides and true multiplies. 118 / 3.25 = 36.307… shows as "36.31", and 100 × 3.50
    // gives "350.00". "1,180.00" / 3.250 = 363.077 gives "363.08", so thousands separators are
    // removed before the arithmetic. An empty amount or an empty rate gives an empty result.
    EXPECT_EQ(Convierte(false, s("118"), s("3.25")), s("36.31"));
    EXPECT_EQ(Convierte(true, s("100"), s("3.50")), s("350.00"));
    EXPECT_EQ(Convierte(false, s("1,180.00"), s("3.250")), s("363.08"));
    EXPECT_EQ(Convierte(false, s("118"), QString()), QString());
    EXPECT_EQ(Convierte(false, QString(), s("3.25")), QString());

    // Forma_Edicion turns an empty value into "0.00", and strips the parentheses and commas from
    // "(1,150.00)".
    EXPECT_EQ(Forma_Edicion(QString()), s("0.00"));
    EXPECT_EQ(Forma_Edicion(s("(1,150.00)")), s("1150.00"));
    // Forma_Muestra rounds to two decimals and groups thousands: 1234.567 becomes "1,234.57". The
    // third argument set to true wraps the result in parentheses.
    EXPECT_EQ(Forma_Muestra(s("1234.567"), false, false), s("1,234.57"));
    EXPECT_EQ(Forma_Muestra(s("0.3"), false, false), s("0.00"));
    EXPECT_EQ(Forma_Muestra(s("12345678901.5"), false, false), s("1,234,567,890.00"));
    EXPECT_EQ(Forma_Muestra(s("150"), false, true), s("(150.00)"));
    EXPECT_EQ(Forma_Muestra(QString(), false, false), QString());
    // Es_Monto accepts a trailing dot, and also the grouped, parenthesised form that Forma_Muestra
    // produces.
    EXPECT_FALSE(Es_Monto(s("abc")));
    EXPECT_TRUE(Es_Monto(s("0.")));
    EXPECT_TRUE(Es_Monto(s("(1,000.50)")));

    // Serie_Clave gives twenty X's for an empty type 91 series and for a blank Compra02 type 01
    // series. It leaves an empty Compra01 type 01 series empty, and otherwise returns the series
    // trimmed.
    EXPECT_EQ(Serie_Clave(Compra01, s("91"), QString()), QString(20, QLatin1Char('X')));
    EXPECT_EQ(Serie_Clave(Compra01, s("01"), QString()), QString());
    EXPECT_EQ(Serie_Clave(Compra02, s("01"), s(" ")), QString(20, QLatin1Char('X')));
    EXPECT_EQ(Serie_Clave(Compra01, s("01"), s(" F001 ")), s("F001"));
}

} // namespace
