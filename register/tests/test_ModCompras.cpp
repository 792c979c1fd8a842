// The voucher window's rules on its values: zero fills, key filters, and the
// date, series and number checks.

#include "ModCompras.h"
#include "clock/Clock.h"

#include <gtest/gtest.h>

#include <functional>

using namespace ModCompras;

namespace {

// Converts each UTF-8 literal, so accented texts such as "emisión" compare equal to the QStrings
// the module returns.
QString s(const char* text) { return QString::fromUtf8(text); }

// Types a text key by key through a filter, as the field would take it.
template <typename Filtro>
QString teclea(const QString& texto, Filtro filtro)
{
    // The field starts empty and grows only by the keys the filter lets through. Filters that take
    // the field's current text, such as Filtra_Serie, therefore see what a real box would hold at
    // that keystroke.
    QString campo;
    for (QChar c : texto) {
        // A filter answers 0 to drop a key and otherwise the code to append, which need not be the
        // key typed. For example, 'f' comes back as 'F' for a type 01 series, so the result holds
        // only the returned codes.
        const int tecla = filtro(campo, c.unicode());
        if (tecla != 0)
            campo += QChar(tecla);
    }
    return campo;
}

// Every test in the file runs under this fixture, so all of them share one fixed "today" for the
// checks that compare against the system date.
class ModComprasTest : public ::testing::Test {
protected:
    // Pins the clock, so the "not later than the system date" date check and the import-year
    // series check give the same answer on any day the suite runs.
    ModComprasTest() { sysclock::setForTests([] { return QDateTime(QDate(2013, 6, 15), QTime(9, 0)); }); }
    // Clears the test clock with an empty function, so later suites in the same binary do not
    // inherit this fixed day.
    ~ModComprasTest() override { sysclock::setForTests({}); }
};

TEST_F(ModComprasTest, TheNumberIsFilledByVoucherType)
{
    // Each row is a voucher type, the typed number, the maximum width passed in, and the expected
    // stored text.
    const struct {
        const char* tipo;
        const char* numero;
        int maximo;
        const char* resultado;
    } casos[] = {
        {"03", "4567", 8, "00004567"}, {"01", "123", 7, "0000123"},  {"01", "0000123", 7, "0000123"},
        {"52", "7", 20, "000007"},     {"50", "45", 9, "000045"},    {"54", "000001234", 9, "000001234"},
        {"12", "45", 20, "45"},        {"14", "45", 20, "45"},       {"02", "45", 20, "45"},
        {"03", "", 8, ""},             {"50", "", 9, ""},
    };
    // The width is not always the maximum. Type 03 "4567" with maximum 8 becomes eight characters,
    // but type 52 with maximum 20 becomes only six ("000007"). Types 12, 14 and 02 keep the number
    // as typed, and an empty number stays empty instead of becoming all zeros.
    for (const auto& caso : casos)
        EXPECT_EQ(Rellena_Documento(s(caso.tipo), s(caso.numero), caso.maximo), s(caso.resultado))
            << caso.tipo << " " << caso.numero;
}

TEST_F(ModComprasTest, LeavingAFieldFillsItWithZeros)
{
    // An all-digit series of type 01 is left-padded to the width, so "1" with width 4 gives
    // "0001".
    EXPECT_EQ(Rellena_Serie(s("01"), s("1"), 4), s("0001"));
    // A series holding a letter is kept exactly as typed, even when it is already at full width.
    EXPECT_EQ(Rellena_Serie(s("01"), s("F123"), 4), s("F123"));
    // An empty series is not turned into zeros. Emptiness is left for the series check to report.
    EXPECT_EQ(Rellena_Serie(s("01"), s(""), 4), s(""));
    EXPECT_EQ(Rellena_Serie(s("34"), s("007"), 4), s("0007"));
    // Type 14 is never padded, even with a width of 10, so "1" stays "1".
    EXPECT_EQ(Rellena_Serie(s("14"), s("1"), 10), s("1"));
    // For type 01 the number is padded to the full width passed, here twenty characters for a
    // three-digit entry.
    EXPECT_EQ(Rellena_Numero(s("01"), s("123"), 20), s("00000000000000000123"));
    EXPECT_EQ(Rellena_Numero(s("50"), s("1234"), 9), s("000001234"));
    // Type 12 numbers are kept as typed, like the free-form type 12 numbers the key filter allows.
    EXPECT_EQ(Rellena_Numero(s("12"), s("123"), 20), s("123"));
    // Ranges are padded with no voucher type involved: "7" with width 9 becomes nine characters.
    EXPECT_EQ(Rellena_Rango(s("7"), 9), s("000000007"));
    EXPECT_EQ(Rellena_Constancia(s("123"), 15), s("000000000000123"));
    // A certificate holding a letter is left unpadded, while the all-digit "123" above is padded
    // to 15.
    EXPECT_EQ(Rellena_Constancia(s("18A1"), 15), s("18A1"));
    // The perception series pads only when all digits, and unlike Rellena_Serie it also pads for
    // type 12, as the row below shows.
    EXPECT_EQ(Rellena_Serie_Percepcion(s("01"), s("P1"), 4), s("P1"));
    EXPECT_EQ(Rellena_Serie_Percepcion(s("01"), s("12"), 4), s("0012"));
    EXPECT_EQ(Rellena_Serie_Percepcion(s("12"), s("12"), 4), s("0012"));
}

TEST_F(ModComprasTest, KeysAreFilteredByField)
{
    // Builds a filter per voucher type. The closure forwards the field's text because Filtra_Serie
    // decides with it, unlike the number filter below.
    const auto serie = [](const char* tipo) {
        return [tipo](const QString& campo, int tecla) { return Filtra_Serie(s(tipo), campo, tecla); };
    };
    // Type 01 keeps letters and digits, upper-casing the letters and dropping the hyphen.
    EXPECT_EQ(teclea(s("f1-2"), serie("01")), s("F12"));
    // Type 02 series take digits only: both letters vanish.
    EXPECT_EQ(teclea(s("a1b2"), serie("02")), s("12"));
    // Type 14 keeps letters but drops the space and the quote.
    EXPECT_EQ(teclea(s("ab 'c"), serie("14")), s("ABC"));
    // Type 36 drops both the hyphen and the space, keeping the letter and the digit.
    EXPECT_EQ(teclea(s("a-1 "), serie("36")), s("A1"));
    // This filter ignores the field, since Filtra_Numero_Documento takes only the type and the
    // key.
    const auto numero = [](const char* tipo) {
        return [tipo](const QString&, int tecla) { return Filtra_Numero_Documento(s(tipo), tecla); };
    };
    // Type 01 numbers are digits only: the letter, the space and the quote are all refused.
    EXPECT_EQ(teclea(s("a1 '2"), numero("01")), s("12"));
    // Type 12 is the free-form case: letters and the hyphen pass, only the trailing space is
    // dropped.
    EXPECT_EQ(teclea(s("ab-1 "), numero("12")), s("AB-1"));
    // Type 87 keeps letters and digits but refuses the hyphen that type 12 accepts.
    EXPECT_EQ(teclea(s("ab-1"), numero("87")), s("AB1"));
    const auto constancia = [](const QString&, int tecla) { return Filtra_Constancia(tecla); };
    // The certificate filter is not letters-or-digits in general: a, b and c pass upper-cased
    // while d and Z are dropped, and both digits pass.
    EXPECT_EQ(teclea(s("1abcdZ2"), constancia), s("1ABC2"));
    const auto documento = [](const char* tipo) {
        return [tipo](const QString&, int tecla) { return Filtra_Documento_Parte(s(tipo), tecla); };
    };
    // Party documents of type 6 are digits only.
    EXPECT_EQ(teclea(s("20a1"), documento("6")), s("201"));
    // Type 7 takes letters and digits, upper-cased, and refuses the hyphen.
    EXPECT_EQ(teclea(s("ab1-"), documento("7")), s("AB1"));
    const auto nombre = [](const QString&, int tecla) { return Filtra_Nombre_Parte(tecla); };
    // Name parts upper-case accented letters and keep the space, the ampersand and the period, so
    // company suffixes survive.
    EXPECT_EQ(teclea(s("pérez & cía."), nombre), s("PÉREZ & CÍA."));
    // The machine series refuses a quote outright, returning 0 instead of a replacement key.
    EXPECT_EQ(Filtra_Serie_Maquina('\''), 0);
    // Only the existing comment's case is shown. Backspace comes back unchanged even though the
    // field already has text.
    EXPECT_EQ(Filtra_Serie(s("01"), s("F1"), 8), 8);   // Backspace always passes
}

TEST_F(ModComprasTest, LengthsOfSeriesAndNumber)
{
    // Each row gives the voucher type, whether it is a purchase, and the expected series and
    // number lengths.
    const struct {
        const char* tipo;
        bool compra;
        int serie;
        int numero;
    } casos[] = {{"50", true, 4, 9},  {"91", true, 4, 11}, {"98", true, 4, 11}, {"97", true, 4, 20}, {"91", false, 4, 20},
                 {"01", true, 4, 20}, {"55", false, 4, 20}, {"36", true, 4, 8},  {"12", true, 10, 20}, {"14", false, 10, 20}};
    // The purchase flag changes the answer. Type 91 allows 11 digits of number for a purchase but
    // 20 for a sale. Types 12 and 14 widen the series to 10, and type 36 cuts the number to 8.
    for (const auto& caso : casos) {
        const Longitudes largo = Longitudes_Serie_Numero(s(caso.tipo), caso.compra);
        EXPECT_EQ(largo.serie, caso.serie) << caso.tipo;
        EXPECT_EQ(largo.numero, caso.numero) << caso.tipo;
    }
}

// Fills the date record with the label and title that reappear inside the messages and titles
// below. In this file option "3" goes with purchases and "4" with sales, and by default the term
// is checked and its warning shown.
DatosFecha fecha(const char* texto, const char* clase, const char* periodo, const char* tipo, bool omite = false,
                 bool avisa = true)
{
    DatosFecha datos;
    datos.fecha = s(texto);
    datos.etiqueta = s("fecha de emisión");
    datos.titulo = s("Comprobantes de Compras");
    datos.sOpcion = s(clase);
    datos.sPeriodo = s(periodo);
    datos.tipo = s(tipo);
    datos.omitePlazo = omite;
    datos.avisa = avisa;
    return datos;
}

TEST_F(ModComprasTest, TheDateIsCheckedInItsOrder)
{
    // Rows follow the check order, each stopping at the first refusal: an empty mask, an
    // impossible day, a year too far back, a day after the pinned clock, an issue month beyond the
    // period, and only then the out-of-term flag. An empty message with Icon::None means nothing
    // is shown.
    const struct {
        DatosFecha datos;
        bool valido;
        bool fueraPlazo;
        const char* mensaje;
        const char* titulo;
        ui::Icon icono;
    } casos[] = {
        {fecha("__/__/____", "3", "201301", "01"), false, false, "Debe registrar la fecha de emisión",
         "Comprobantes de Compras", ui::Icon::Critical},
        {fecha("31/02/2013", "3", "201302", "01"), false, false, "La fecha de emisión no es válida",
         "Comprobantes de Compras", ui::Icon::Critical},
        {fecha("30/09/1993", "3", "201302", "01"), false, false, "La fecha de emisión no es válida",
         "Comprobantes de Compras", ui::Icon::Critical},
        {fecha("16/06/2013", "3", "201306", "01"), false, false,
         "La fecha de emisión no puede ser mayor a la fecha del sistema", "Comprobantes de Compras", ui::Icon::Critical},
        {fecha("10/03/2013", "3", "201302", "01"), false, false,
         "El mes y año de la fecha de emisión del comprobante no puede ser mayor al periodo que corresponde la información",
         "Información", ui::Icon::Information},
        {fecha("10/01/2012", "3", "201301", "01"), true, false, "", "", ui::Icon::None},
        {fecha("10/01/2012", "3", "201302", "01"), true, true, "No permitirá ejercer el derecho al crédito fiscal",
         "Advertencia", ui::Icon::Exclamation},
        {fecha("10/01/2012", "3", "201302", "01", false, false), true, true, "", "", ui::Icon::None},
        {fecha("10/01/2012", "3", "201302", "01", true), true, false, "", "", ui::Icon::None},
        {fecha("10/01/2012", "3", "201302", "03"), true, true, "", "", ui::Icon::None},
        {fecha("10/01/2000", "3", "201302", "04"), true, false, "", "", ui::Icon::None},
        {fecha("10/01/2013", "4", "201302", "01"), false, false,
         "El mes y año de la fecha de emisión del comprobante no puede ser ni menor ni mayor al periodo que corresponde "
         "la información",
         "Información", ui::Icon::Information},
        {fecha("10/01/2013", "4", "201302", "50", true), true, false, "", "", ui::Icon::None},
        {fecha("10/02/2013", "4", "201302", "01"), true, false, "", "", ui::Icon::None},
    };
    // An issue month twelve months before the period is accepted silently, and thirteen months
    // before sets fueraPlazo with a tax-credit warning. With avisa false the flag stays but the
    // text goes, and omitePlazo clears the flag. Type 03 is flagged without text, and type 04 is
    // never flagged. For sales (option 4) the month must equal the period, unless the type is 50
    // and the term is omitted.
    for (const auto& caso : casos) {
        const Respuesta respuesta = Valida_fecha_emision_pago(caso.datos);
        // Names each failing row by its date and period, since the table itself has no labels.
        const std::string clave = (caso.datos.fecha + QLatin1Char(' ') + caso.datos.sPeriodo).toStdString();
        EXPECT_EQ(respuesta.valido, caso.valido) << clave;
        EXPECT_EQ(respuesta.fueraPlazo, caso.fueraPlazo) << clave;
        EXPECT_EQ(respuesta.mensaje, s(caso.mensaje)) << clave;
        EXPECT_EQ(respuesta.titulo, s(caso.titulo)) << clave;
        EXPECT_EQ(respuesta.icono, caso.icono) << clave;
    }
    // Only the sales refusal takes the focus to the date itself.
    EXPECT_TRUE(Valida_fecha_emision_pago(fecha("10/01/2013", "4", "201302", "01")).focoFecha);
}

TEST_F(ModComprasTest, SeriesByVoucherTypeAndIssueDate)
{
    // One text serves every series that breaks the pattern of its type, so rows using it differ
    // only in which pattern they break.
    const char* const Incorrecta = "Sr. contribuyente la serie del comprobante de pago no es el correcto, por favor verificar.";
    // An empty message means accepted; the loop derives the expected validity from it instead of
    // storing a flag.
    const struct {
        const char* tipo;
        const char* serie;
        const char* fecha;
        bool compra;
        const char* mensaje;   // "" accepted
    } casos[] = {
        {"01", "F123", "01/12/2012", true, ""},
        {"01", "FA01", "01/12/2012", true, ""},
        {"01", "0001", "01/12/2012", true, ""},
        {"01", "E001", "01/12/2012", true, ""},
        {"01", "E002", "01/12/2012", true, Incorrecta},
        {"01", "EA01", "01/12/2012", true, Incorrecta},
        {"01", "BA01", "01/12/2012", true, Incorrecta},
        {"01", "A001", "30/11/2012", true, ""},
        {"01", "0A01", "30/11/2012", true,
         "Para comprobantes de pago con la fecha de emisión que ha ingresado, no se permiten caracteres alfabéticos desde "
         "la segunda a la cuarta posición en el número de serie."},
        {"01", "-001", "30/11/2012", true,
         "Para los comprobantes de pago con fecha de emisión mayor o igual a 19/07/2010 sólo se permite el ingreso de "
         "caracter alfanumérico en la primera posición del número de serie."},
        {"01", "0001", "18/07/2010", true, ""},
        {"01", "A001", "18/07/2010", true, "El número de serie del Comprobante de pago no es válido"},
        {"04", "E001", "10/01/2013", true, ""},
        {"04", "1234", "10/01/2013", true, ""},
        {"04", "A123", "10/01/2013", true, Incorrecta},
        {"07", "B001", "10/01/2013", true, ""},
        {"07", "S123", "10/01/2013", true, ""},
        {"07", "EB01", "10/01/2013", true, ""},
        {"07", "E001", "10/01/2013", true, ""},
        {"07", "EB02", "10/01/2013", true, Incorrecta},
        {"07", "0X01", "10/01/2013", true, Incorrecta},
        {"01", "F12", "10/01/2013", true, "El número de serie del Comprobante de pago no tiene la longitud correcta"},
        {"23", "", "10/01/2013", true, "Debe ingresar la serie del Comprobante de pago"},
        {"36", " ", "10/01/2013", true, "Debe ingresar la serie del Comprobante de pago"},
        {"87", "", "10/01/2013", true, "Debe ingresar la serie del comprobante de pago"},
        {"97", "", "10/01/2013", true, ""},
        {"14", "", "10/01/2013", true, ""},
        {"91", "1262", "10/01/2013", true, ""},
        {"91", "1263", "10/01/2013", true, "El número de formulario es incorrecto"},
        {"91", "", "10/01/2013", true, "Debe ingresar el número de formulario"},
        {"98", "", "10/01/2013", false, "Debe ingresar el número de serie"},
        {"91", "77", "10/01/2013", false, ""},
        {"91", "0", "10/01/2013", false, "La serie del Comprobante de pago es incorrecta."},
        {"50", "1899", "10/01/2013", true, "El año de emisión de la póliza de Importación es incorrecto"},
        {"50", "2014", "10/01/2013", true,
         "El año de emisión de la póliza de Importación debe ser menor o igual al año de la fecha del sistema"},
        {"52", "2005", "10/01/2013", true, ""},
        {"53", "AB", "10/01/2013", true, "El año de la póliza es incorrecto."},
        {"54", "", "10/01/2013", true, "Debe ingresar el año de emisión de la póliza de Importación"},
        {"02", "ABC", "10/01/2013", true, "La serie del Comprobante de pago es incorrecta."},
        {"02", "001", "10/01/2013", true, ""},
        {"12", "", "10/01/2013", true, ""},
    };
    // For type 01 the issue date selects the rule. In the latest era an F-series, an all-digit
    // series and E001 pass, while E002, EA01 and BA01 fail. Just before it a letter is allowed
    // only in first place. Older still, digits only. Purchase and sale differ for 91 and 98, and
    // for type 50 the series is a year, refused when it is after the clock's year.
    for (const auto& caso : casos) {
        const Respuesta respuesta = Valida_Serie(s(caso.tipo), s(caso.serie), s(caso.fecha), caso.compra);
        const std::string clave = std::string(caso.tipo) + " '" + caso.serie + "' " + caso.fecha;
        // Expected validity comes from whether the row's message is empty, so adding a row only
        // needs the text.
        EXPECT_EQ(respuesta.valido, *caso.mensaje == '\0') << clave;
        EXPECT_EQ(respuesta.mensaje, s(caso.mensaje)) << clave;
        // Every refusal shares one title and icon, so only refusals are checked for them. Accepted
        // rows may carry any presentation.
        if (!respuesta.valido) {
            EXPECT_EQ(respuesta.titulo, s("Error")) << clave;
            EXPECT_EQ(respuesta.icono, ui::Icon::Critical) << clave;
        }
    }
}

TEST_F(ModComprasTest, NumberByVoucherType)
{
    // Each row gives the type, the single number, the range bounds used by type 99, and the
    // expected message.
    const struct {
        const char* tipo;
        const char* numero;
        const char* desde;
        const char* hasta;
        const char* mensaje;
    } casos[] = {
        {"99", "", "100", "99",
         "El número del Comprobante de Pago final no puede ser menor al número del Comprobante inicial."},
        {"99", "", "100", "100", ""},
        {"99", "", "", "100", "El número del Comprobante de Pago inicial es incorrecto."},
        {"99", "", "1", "", "El número del Comprobante de Pago final es incorrecto."},
        {"99", "", "000", "5", "El número del Comprobante de Pago inicial es incorrecto."},
        {"91", "000", "", "", "El número de orden es incorrecto."},
        {"98", "", "", "", "Debe ingresar el número de orden del formulario"},
        {"50", "0", "", "", "El número correlativo de la Póliza de Importación es incorrecto."},
        {"54", " ", "", "", "Debe ingresar el número correlativo de la Póliza de Importación"},
        {"36", "123456789", "", "", "El número del Comprobante de Pago debe tener máximo ocho caracteres"},
        {"36", "12A", "", "", "El número del Comprobante de Pago debe tener máximo ocho caracteres"},
        {"36", "12345678", "", "", ""},
        {"87", "123456789012345678901", "", "", "El número del Comprobante de Pago debe tener máximo 20 caracteres"},
        {"12", "", "", "", "Debe ingresar el número del Comprobante de Pago"},
        {"12", "000", "", "", "Debe ingresar el número del Comprobante de Pago correctamente"},
        {"12", "AB-1", "", "", ""},
        {"01", "0000", "", "", "El número del Comprobante de Pago es incorrecto."},
        {"01", "00000000000000000123", "", "", ""},
    };
    // Type 99 checks only the range. 100 to 100 passes, an end below the start fails, and an
    // all-zero or empty bound fails. Type 36 refuses more than eight characters or any letter with
    // the same text, and 87 refuses 21 characters. Type 12 tells empty from all zeros by message,
    // and type 01 refuses all zeros but accepts a padded number.
    for (const auto& caso : casos) {
        const Respuesta respuesta = Valida_NumeroDocumento(s(caso.tipo), s(caso.numero), s(caso.desde), s(caso.hasta));
        const std::string clave = std::string(caso.tipo) + " '" + caso.numero + "'";
        EXPECT_EQ(respuesta.valido, *caso.mensaje == '\0') << clave;
        EXPECT_EQ(respuesta.mensaje, s(caso.mensaje)) << clave;
    }
}

TEST_F(ModComprasTest, FramesSuppliersAndDocumentPositions)
{
    // Three consecutive codes give hidden frames, retention only, and both. Only these three
    // values are shown.
    EXPECT_EQ(Marcos_Detracc_Ret(s("200205")), Marcos::Ocultos);
    EXPECT_EQ(Marcos_Detracc_Ret(s("200206")), Marcos::SoloRetencion);
    EXPECT_EQ(Marcos_Detracc_Ret(s("200207")), Marcos::Ambos);
    // Type 54 has a fixed supplier whose name changes between two issue dates a day apart, so the
    // date decides which one is filled in.
    EXPECT_EQ(Proveedor_Fijo(s("54"), s("31/12/2001")).nombre, s("DALVU"));
    EXPECT_EQ(Proveedor_Fijo(s("54"), s("01/01/2002")).nombre, s("KERVO"));
    // Type 24's fixed document does not depend on the date, since an empty date still yields it.
    EXPECT_EQ(Proveedor_Fijo(s("24"), s("")).documento, s("20196785044"));
    // Types without a fixed supplier, such as 01, return an empty document.
    EXPECT_TRUE(Proveedor_Fijo(s("01"), s("01/01/2002")).documento.isEmpty());

    // The last argument acts as the length of the list. The answer is an index into it, or -1 when
    // no entry is preselected: a sale of type 12 gets none, and neither does a list of three.
    EXPECT_EQ(Posicion_Tipo_Documento(true, s("02"), s("01"), s("01"), 1), 0);
    EXPECT_EQ(Posicion_Tipo_Documento(true, s("01"), s("01"), s("01"), 7), 5);
    EXPECT_EQ(Posicion_Tipo_Documento(true, s("01"), s("01"), s("12"), 7), 5);
    EXPECT_EQ(Posicion_Tipo_Documento(false, s("01"), s("01"), s("12"), 7), -1);
    EXPECT_EQ(Posicion_Tipo_Documento(false, s("02"), s("02"), s("01"), 7), 5);
    // A list too short for the position leaves the choice to the user.
    EXPECT_EQ(Posicion_Tipo_Documento(true, s("01"), s("01"), s("01"), 3), -1);
}

} // namespace

namespace {

// A purchase invoice that passes every check, and what the tables answer.
DatosComprobante facturaValida()
{
    // Every field is set so that Valida_Datos passes, and each case below changes one thing. The
    // party's RUC differs from the declarant's so the own-RUC check stays quiet, and the selection
    // indices are 0 so the combos count as chosen.
    DatosComprobante d;
    d.compra = true;
    d.sRuc = s("20100066603");
    d.fecha.fecha = s("10/05/2013");
    d.fecha.etiqueta = s("fecha de emisión");
    d.fecha.titulo = s("Comprobantes de Compras");
    d.fecha.sOpcion = s("3");
    d.fecha.sPeriodo = s("201305");
    d.indiceOperacion = 0;
    d.operacion = s("01");
    d.indiceTipo = 0;
    d.tipoTexto = s("01 FACTURA");
    d.persona = s("02 PERSONA JURIDICA");
    d.indiceDocumento = 0;
    d.documento = s("6 REG. UNICO DE CONTRIBUYENTES");
    d.serie = s("F001");
    d.numero = s("00000000000000000045");
    d.numeroParte = s("20444444441");
    d.nombre = s("DISTRIBUIDORA NORTE S.A.");
    // A frame that is enabled must be answered; both frames answer "no" here so neither question
    // is raised.
    d.detraccionHabilitada = true;
    d.detraccionNo = true;
    d.retencionHabilitada = true;
    d.retencionNo = true;
    return d;
}

// A ticket sale without a customer, of operation 01 and voucher type 03.
DatosComprobante boletaSinCliente()
{
    // Starts from the valid invoice and turns it into a sale: option 4, type 03, a B series, and
    // no party at all. Index -1 marks no document chosen. Disabling both frames keeps their
    // questions out unless a case turns them back on.
    DatosComprobante d = facturaValida();
    d.compra = false;
    d.fecha.sOpcion = s("4");
    d.tipoTexto = s("03 BOLETA DE VENTA");
    d.serie = s("B001");
    d.persona.clear();
    d.indiceDocumento = -1;
    d.documento.clear();
    d.numeroParte.clear();
    d.nombre.clear();
    d.detraccionHabilitada = false;
    d.retencionHabilitada = false;
    return d;
}

Hechos hechosValidos()
{
    // A total of 100 against a UIT of 3600 sits far below half the UIT (1800), the limit a ticket
    // sale without a customer is tested at.
    Hechos h;
    h.hayImportes = true;
    h.total = Currency::fromInt(100);
    h.uit = Currency::fromInt(3600);
    return h;
}

QStringList textos(const Validacion& v)
{
    // Flattens the messages so a case can compare its whole list, proving that only one message
    // comes back.
    QStringList lista;
    for (const Respuesta& r : v.mensajes)
        lista << r.mensaje;
    return lista;
}

} // namespace

TEST_F(ModComprasTest, TheVoucherChecksRunInTheirOrder)
{
    using Cambio = std::function<void(DatosComprobante&, Hechos&)>;
    // Each case names its base, one change, the single expected message (empty passes) and the
    // control that should take focus (empty for none).
    const struct {
        const char* caso;
        std::function<DatosComprobante()> base;
        Cambio cambio;
        const char* mensaje;   // "" passes
        const char* foco;
    } casos[] = {
        {"valid purchase", facturaValida, [](DatosComprobante&, Hechos&) {}, "", ""},
        {"no operation type, all else empty", facturaValida,
         [](DatosComprobante& d, Hechos&) { d = DatosComprobante{}; }, "Debe registrar el tipo de compra", "cboTipoCompra"},
        {"no sale type", boletaSinCliente, [](DatosComprobante& d, Hechos&) { d.indiceOperacion = -1; },
         "Debe registrar el tipo de venta", "cboTipoCompra"},
        {"no voucher type", facturaValida, [](DatosComprobante& d, Hechos&) { d.indiceTipo = -1; },
         "Debe registrar el tipo de comprobante", "cboTipoComp"},
        {"type 10 with destination 1", facturaValida,
         [](DatosComprobante& d, Hechos& h) {
             // Type 10 refuses amounts held for a destination other than 4.
             d.tipoTexto = s("10 RECIBO");
             h.otroDestino = true;
         },
         "Verifique lo ingresado  en adquisiciones. El tipo de documento 10 solo puede tener destino 4", "cboTipoComp"},
        {"sale 14 with ISC", boletaSinCliente,
         [](DatosComprobante& d, Hechos& h) {
             // ISC on a sale of type 14 is refused at the voucher-type step, before date, series
             // or number are looked at.
             d.tipoTexto = s("14 RECIBO");
             h.tieneISC = true;
         },
         "Verifique lo ingresado  en operaciones. Este tipo de documento no puede tener ISC", "cboTipoComp"},
        {"sale ticket without its machine", boletaSinCliente,
         [](DatosComprobante& d, Hechos&) { d.tipoTexto = s("12 TICKET"); },
         "Debe registrar el número de serie de la máquina registradora", "TxtSerieMaqReg"},
        {"customs voucher without its office, nothing else typed", facturaValida,
         [](DatosComprobante& d, Hechos&) {
             // The customs office is checked before the date and the series, since clearing both
             // still yields only the office message.
             d.tipoTexto = s("50 DECLARACION UNICA DE ADUANAS");
             d.fecha.fecha = FechaVacia;
             d.serie.clear();
         },
         "Debe registrar la Aduana de la Póliza de Importación", "CboAduanas"},
        {"empty date", facturaValida, [](DatosComprobante& d, Hechos&) { d.fecha.fecha = FechaVacia; },
         "Debe registrar la fecha de emisión", "mskfecha"},
        {"short series", facturaValida, [](DatosComprobante& d, Hechos&) { d.serie = s("F01"); },
         "El número de serie del Comprobante de pago no tiene la longitud correcta", "TxtNum_Serie"},
        {"no number", facturaValida, [](DatosComprobante& d, Hechos&) { d.numero.clear(); },
         "Debe ingresar el número del Comprobante de Pago", "TxtNum_doc"},
        {"no person type", facturaValida, [](DatosComprobante& d, Hechos&) { d.persona.clear(); },
         "Debe registrar el tipo de persona", "cboTipoPer"},
        {"a DNI of 7 digits", facturaValida,
         [](DatosComprobante& d, Hechos&) {
             // A natural person with a DNI needs exactly 8 digits; seven are refused, focusing the
             // party's number box.
             d.persona = s("01 PERSONA NATURAL");
             d.documento = s("1 LIBRETA ELECTORAL O DNI");
             d.numeroParte = s("1234567");
         },
         "La Libreta Electoral o DNI debe tener 8 dígitos", "TxtNum_doc_prov"},
        {"a RUC of 10 digits", facturaValida, [](DatosComprobante& d, Hechos&) { d.numeroParte = s("2044444444"); },
         "La longitud del número de RUC debe ser de once digitos", "TxtNum_doc_prov"},
        {"the declarant's own RUC", facturaValida, [](DatosComprobante& d, Hechos&) { d.numeroParte = d.sRuc; },
         "El número de RUC del proveedor o cliente no debe ser igual al del declarante", ""},
        {"the own RUC on a type 96", facturaValida,
         [](DatosComprobante& d, Hechos&) {
             // The declarant's own RUC is accepted on type 96; the series changes along with the
             // type.
             d.numeroParte = d.sRuc;
             d.tipoTexto = s("96 OTROS");
             d.serie = s("0001");
         },
         "", ""},
        {"no business name", facturaValida, [](DatosComprobante& d, Hechos&) { d.nombre = s("  "); },
         "Debe registrar el nombre del proveedor", "txtnomdoc"},
        {"a natural person without first name", facturaValida,
         [](DatosComprobante& d, Hechos&) {
             // Only the first name part is filled, and the check wants at least the paternal
             // surname and the first name.
             d.persona = s("01 PERSONA NATURAL");
             d.nombres[0] = s("QUISPE");
         },
         "Debe registrar por lo menos el apellido paterno y el primer nombre del proveedor", "txtNombres_0"},
        {"a sale to a natural person of type 16 needs no document", boletaSinCliente,
         [](DatosComprobante& d, Hechos&) {
             // A type 16 sale to a natural person passes with the document fields left empty by
             // the sale base.
             d.tipoTexto = s("16 BOLETO");
             d.serie = s("0001");
             d.persona = s("01 PERSONA NATURAL");
         },
         "", ""},
        {"a ticket sale of exactly half the UIT", boletaSinCliente,
         [](DatosComprobante&, Hechos& h) { h.total = Currency::fromInt(1800); }, "", ""},
        {"a ticket sale one cent above half the UIT", boletaSinCliente,
         [](DatosComprobante&, Hechos& h) { h.total = Currency::parse(s("1800.01")); },
         "El importe total del comprobante de pago supera la 1/2 UIT, debe registrar los datos de identificación del "
         "cliente.",
         ""},
        {"a ticket sale in dollars without a rate", boletaSinCliente,
         [](DatosComprobante&, Hechos& h) { h.total = std::nullopt; },
         "El tipo de cambio para la fecha 10/05/2013 no está registrado. Para continuar la captura de los datos debe "
         "actualizar el tipo de cambio en la opción Procesos/Tipo de cambio",
         ""},
        {"already registered purchase", facturaValida, [](DatosComprobante&, Hechos& h) { h.registrable = false; },
         "El comprobante ya fue registrado", ""},
        {"already registered sale", boletaSinCliente, [](DatosComprobante&, Hechos& h) { h.registrable = false; },
         "El comprobante ya fue registrado o ha sido anulado", ""},
        {"a change is no duplicate", facturaValida,
         [](DatosComprobante& d, Hechos& h) {
             // In a change the duplicate fact is ignored, since the voucher being edited is
             // already registered.
             d.modifica = true;
             h.registrable = false;
         },
         "", ""},
        {"no amounts", facturaValida, [](DatosComprobante&, Hechos& h) { h.hayImportes = false; },
         "Debe registrar el detalle de las adquisiciones", ""},
        {"a credit note without references", facturaValida,
         [](DatosComprobante& d, Hechos&) { d.tipoTexto = s("07 NOTA DE CREDITO"); },
         "Debe registrar el detalle de las Notas de crédito/débito", ""},
        {"a credit note checked for the reference window", facturaValida,
         [](DatosComprobante& d, Hechos&) {
             // Setting abreReferencia lets a credit note without references pass; a debit note
             // passes without it, as the next case shows.
             d.tipoTexto = s("07 NOTA DE CREDITO");
             d.abreReferencia = true;
         },
         "", ""},
        {"a debit note without references", facturaValida,
         [](DatosComprobante& d, Hechos&) { d.tipoTexto = s("08 NOTA DE DEBITO"); }, "", ""},
        {"a note whose reference has no IGV", facturaValida,
         [](DatosComprobante& d, Hechos& h) {
             // One reference with a zero IGV refuses the note. The destination 4 case after this
             // lifts that refusal.
             d.tipoTexto = s("07 NOTA DE CREDITO");
             h.hayReferencias = true;
             h.igvCeroReferencia = true;
         },
         "En el documento de la referencia existen comprobantes que tienen el IGV en cero. Registre el monto de IGV en "
         "los respectivos comprobantes o registre su importe como no gravado.",
         ""},
        {"the same note with a destination 4 line", facturaValida,
         [](DatosComprobante& d, Hechos& h) {
             d.tipoTexto = s("07 NOTA DE CREDITO");
             h.hayReferencias = true;
             h.igvCeroReferencia = true;
             h.destino4 = true;
         },
         "", ""},
        {"neither detraction nor retention answered", facturaValida,
         [](DatosComprobante& d, Hechos&) { d.detraccionNo = d.retencionNo = false; },
         "Registre si el comprobante de pago está sujeto a detracción", ""},
        {"only retention answered", facturaValida,
         [](DatosComprobante& d, Hechos&) { d.detraccionNo = false; }, "", ""},
        {"only detraction answered", facturaValida, [](DatosComprobante& d, Hechos&) { d.retencionNo = false; },
         "Registre si el comprobante de pago está sujeto a Retención", ""},
        {"detraction without its rate", facturaValida,
         [](DatosComprobante& d, Hechos&) {
             // Answering yes to detraction requires a rate; the refusal points focus to the rate
             // combo.
             d.detraccionNo = false;
             d.detraccionSi = true;
         },
         "Seleccione la tasa de detracción", "CboTasaDet"},
        {"perception without its series", boletaSinCliente,
         [](DatosComprobante& d, Hechos&) {
             // Re-enabling detraction on a sale with a rate and a certificate moves the demand on
             // to the perception series.
             d.detraccionHabilitada = true;
             d.detraccionSi = true;
             d.indiceTasa = 0;
             d.constancia = s("0000000001");
         },
         "Registre el número de serie de la percepción", "TxtNroSeriePer"},
    };
    // Each case starts from fresh data and facts, so no change leaks into the next. Exactly one
    // message means checks stop at the first refusal. Half the UIT (1800 of 3600) passes and
    // 1800.01 does not. A missing total means no exchange rate, and the message names the issue
    // date. Answering only retention passes, but answering only detraction does not.
    for (const auto& caso : casos) {
        DatosComprobante d = caso.base();
        Hechos h = hechosValidos();
        caso.cambio(d, h);
        const Validacion v = Valida_Datos(d, h);
        const QString esperado = s(caso.mensaje);
        EXPECT_EQ(v.valido, esperado.isEmpty()) << caso.caso;
        EXPECT_EQ(textos(v), esperado.isEmpty() ? QStringList() : QStringList{esperado}) << caso.caso;
        EXPECT_EQ(v.foco, s(caso.foco)) << caso.caso;
        // rucValido keeps its default in every case here, so the RUC question never arises.
        EXPECT_FALSE(v.preguntaRuc) << caso.caso;
    }
}

TEST_F(ModComprasTest, ARefusedRucIsAskedAboutOnlyForANewVoucher)
{
    DatosComprobante d = facturaValida();
    Hechos h = hechosValidos();
    // A refused RUC on a new voucher stops the save with a question instead of a message: invalid,
    // yet the message list is empty.
    h.rucValido = false;
    Validacion v = Valida_Datos(d, h);
    EXPECT_TRUE(v.preguntaRuc);
    EXPECT_FALSE(v.valido);
    EXPECT_TRUE(v.mensajes.isEmpty());

    // Once the user accepts the RUC, the same data passes.
    h.rucAceptado = true;
    EXPECT_TRUE(Valida_Datos(d, h).valido);
    h.rucAceptado = false;
    // In a change the RUC is not asked about again, and the voucher passes even though the
    // acceptance was withdrawn.
    d.modifica = true;
    v = Valida_Datos(d, h);
    EXPECT_FALSE(v.preguntaRuc);
    EXPECT_TRUE(v.valido);
}

TEST_F(ModComprasTest, ARefusedCertificateLetsTheRetentionCheckSpeak)
{
    DatosComprobante d = facturaValida();
    d.detraccionNo = false;
    d.detraccionSi = true;
    d.retencionNo = false;
    d.indiceTasa = 0;
    // Twelve characters do not fit the certificate's structure. The refusal does not stop the
    // checks, so the retention question follows as a second message.
    d.constancia = s("123456789012");
    const Validacion v = Valida_Datos(d, hechosValidos());
    EXPECT_FALSE(v.valido);
    const QStringList mensajes = textos(v);
    ASSERT_EQ(mensajes.size(), 2);
    EXPECT_TRUE(mensajes.at(0).startsWith(s("El número de constancia registrado no corresponde a la estructura de la "
                                            "misma, por favor verificar.\rLa estructura debe ser: 18AAMDDZZZZZZZZ \r")));
    // The structure text spans several lines separated by carriage returns; five of them are
    // expected in the first message.
    EXPECT_EQ(mensajes.at(0).count(QLatin1Char('\r')), 5);
    EXPECT_EQ(mensajes.at(1), s("Registre si el comprobante de pago está sujeto a Retención"));

    // The date check's verdict on the tax credit comes back with the answer.
    d = facturaValida();
    // A purchase of type 03 in its own period still comes back out of term, and fechaRevisada
    // shows the date check ran.
    d.tipoTexto = s("03 BOLETA DE VENTA");
    d.serie = s("0001");
    const Validacion boleta = Valida_Datos(d, hechosValidos());
    EXPECT_TRUE(boleta.fechaRevisada);
    EXPECT_TRUE(boleta.fueraPlazo);
}

TEST_F(ModComprasTest, TheStoredFormsOfSeriesNumberAndParty)
{
    // SinSerie is the stored form of "no series", compared for the types and blank series below.
    const QString x = SinSerie;
    // Type 10 never stores its series: the typed "123" is replaced by SinSerie.
    EXPECT_EQ(Serie_Numero_Grabado(s("10"), true, s("123"), s("45"), {}, {}, {}, {}).serie, x);
    // A type 12 sale stores the machine series, the last argument, trimmed of its spaces.
    EXPECT_EQ(Serie_Numero_Grabado(s("12"), false, {}, s("45"), {}, {}, {}, s(" MQ1 ")).serie, s("MQ1"));
    // A blank series of type 01 is stored as SinSerie, not as spaces.
    EXPECT_EQ(Serie_Numero_Grabado(s("01"), true, s("  "), s("45"), {}, {}, {}, {}).serie, x);
    // Type 53 joins the number with the first word of the customs office text: "815" and "118
    // ADUANA" give "815-118".
    EXPECT_EQ(Serie_Numero_Grabado(s("53"), true, s("2010"), s("815"), {}, {}, s("118 ADUANA"), {}).numero,
              s("815-118"));
    // Type 99 stores its range as start and end joined by a hyphen; the series plays no part in
    // the number.
    EXPECT_EQ(Serie_Numero_Grabado(s("99"), false, s("0001"), {}, s("100"), s("250"), {}, {}).numero, s("100-250"));

    // A sale of operation 01 and type 03 stores "99" for person, document and number alike,
    // whatever was entered.
    const ParteGrabada boleta = Parte_Grabada(false, s("01"), s("03"), s("02 X"), s("6 RUC"), s("20444444441"));
    EXPECT_EQ(boleta.persona + boleta.documento + boleta.numero, s("999999"));
    // Operation 02 keeps the party, storing the codes from the first word of each text and the
    // trimmed number.
    const ParteGrabada exporta = Parte_Grabada(false, s("02"), s("03"), s("02 X"), s("6 RUC"), s(" 20444444441 "));
    EXPECT_EQ(exporta.persona + exporta.documento + exporta.numero, s("02620444444441"));

    // DNI gives 8 and RUC 11 whatever the default. A "-" document falls back to the default
    // passed, and type 7 gives 12.
    EXPECT_EQ(Ancho_de_Documento(s("1 DNI"), 5), 8);
    EXPECT_EQ(Ancho_de_Documento(s("6 RUC"), 5), 11);
    EXPECT_EQ(Ancho_de_Documento(s("- SIN"), 5), 5);
    EXPECT_EQ(Ancho_de_Documento(s("7 PAS"), 5), 12);
}
