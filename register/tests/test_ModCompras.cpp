// The voucher window's rules on its values: zero fills, key filters, and the
// date, series and number checks.

#include "ModCompras.h"
#include "clock/Clock.h"

#include <gtest/gtest.h>

using namespace ModCompras;

namespace {

QString s(const char* text) { return QString::fromUtf8(text); }

// Types a text key by key through a filter, as the field would take it.
template <typename Filtro>
QString teclea(const QString& texto, Filtro filtro)
{
    QString campo;
    for (QChar c : texto) {
        const int tecla = filtro(campo, c.unicode());
        if (tecla != 0)
            campo += QChar(tecla);
    }
    return campo;
}

class ModComprasTest : public ::testing::Test {
protected:
    ModComprasTest() { sysclock::setForTests([] { return QDateTime(QDate(2013, 6, 15), QTime(9, 0)); }); }
    ~ModComprasTest() override { sysclock::setForTests({}); }
};

TEST_F(ModComprasTest, TheNumberIsFilledByVoucherType)
{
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
    for (const auto& caso : casos)
        EXPECT_EQ(Rellena_Documento(s(caso.tipo), s(caso.numero), caso.maximo), s(caso.resultado))
            << caso.tipo << " " << caso.numero;
}

TEST_F(ModComprasTest, LeavingAFieldFillsItWithZeros)
{
    EXPECT_EQ(Rellena_Serie(s("01"), s("1"), 4), s("0001"));
    EXPECT_EQ(Rellena_Serie(s("01"), s("F123"), 4), s("F123"));
    EXPECT_EQ(Rellena_Serie(s("01"), s(""), 4), s(""));
    EXPECT_EQ(Rellena_Serie(s("34"), s("007"), 4), s("0007"));
    EXPECT_EQ(Rellena_Serie(s("14"), s("1"), 10), s("1"));
    EXPECT_EQ(Rellena_Numero(s("01"), s("123"), 20), s("00000000000000000123"));
    EXPECT_EQ(Rellena_Numero(s("50"), s("1234"), 9), s("000001234"));
    EXPECT_EQ(Rellena_Numero(s("12"), s("123"), 20), s("123"));
    EXPECT_EQ(Rellena_Rango(s("7"), 9), s("000000007"));
    EXPECT_EQ(Rellena_Constancia(s("123"), 15), s("000000000000123"));
    EXPECT_EQ(Rellena_Constancia(s("18A1"), 15), s("18A1"));
    EXPECT_EQ(Rellena_Serie_Percepcion(s("01"), s("P1"), 4), s("P1"));
    EXPECT_EQ(Rellena_Serie_Percepcion(s("01"), s("12"), 4), s("0012"));
    EXPECT_EQ(Rellena_Serie_Percepcion(s("12"), s("12"), 4), s("0012"));
}

TEST_F(ModComprasTest, KeysAreFilteredByField)
{
    const auto serie = [](const char* tipo) {
        return [tipo](const QString& campo, int tecla) { return Filtra_Serie(s(tipo), campo, tecla); };
    };
    EXPECT_EQ(teclea(s("f1-2"), serie("01")), s("F12"));
    EXPECT_EQ(teclea(s("a1b2"), serie("02")), s("12"));
    EXPECT_EQ(teclea(s("ab 'c"), serie("14")), s("ABC"));
    EXPECT_EQ(teclea(s("a-1 "), serie("36")), s("A1"));
    const auto numero = [](const char* tipo) {
        return [tipo](const QString&, int tecla) { return Filtra_Numero_Documento(s(tipo), tecla); };
    };
    EXPECT_EQ(teclea(s("a1 '2"), numero("01")), s("12"));
    EXPECT_EQ(teclea(s("ab-1 "), numero("12")), s("AB-1"));
    EXPECT_EQ(teclea(s("ab-1"), numero("87")), s("AB1"));
    const auto constancia = [](const QString&, int tecla) { return Filtra_Constancia(tecla); };
    EXPECT_EQ(teclea(s("1abcdZ2"), constancia), s("1ABC2"));
    const auto documento = [](const char* tipo) {
        return [tipo](const QString&, int tecla) { return Filtra_Documento_Parte(s(tipo), tecla); };
    };
    EXPECT_EQ(teclea(s("20a1"), documento("6")), s("201"));
    EXPECT_EQ(teclea(s("ab1-"), documento("7")), s("AB1"));
    const auto nombre = [](const QString&, int tecla) { return Filtra_Nombre_Parte(tecla); };
    EXPECT_EQ(teclea(s("pérez & cía."), nombre), s("PÉREZ & CÍA."));
    EXPECT_EQ(Filtra_Serie_Maquina('\''), 0);
    EXPECT_EQ(Filtra_Serie(s("01"), s("F1"), 8), 8);   // Backspace always passes
}

TEST_F(ModComprasTest, LengthsOfSeriesAndNumber)
{
    const struct {
        const char* tipo;
        bool compra;
        int serie;
        int numero;
    } casos[] = {{"50", true, 4, 9},  {"91", true, 4, 11}, {"98", true, 4, 11}, {"97", true, 4, 20}, {"91", false, 4, 20},
                 {"01", true, 4, 20}, {"55", false, 4, 20}, {"36", true, 4, 8},  {"12", true, 10, 20}, {"14", false, 10, 20}};
    for (const auto& caso : casos) {
        const Longitudes largo = Longitudes_Serie_Numero(s(caso.tipo), caso.compra);
        EXPECT_EQ(largo.serie, caso.serie) << caso.tipo;
        EXPECT_EQ(largo.numero, caso.numero) << caso.tipo;
    }
}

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
    for (const auto& caso : casos) {
        const Respuesta respuesta = Valida_fecha_emision_pago(caso.datos);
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
    const char* const Incorrecta = "Sr. contribuyente la serie del comprobante de pago no es el correcto, por favor verificar.";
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
    for (const auto& caso : casos) {
        const Respuesta respuesta = Valida_Serie(s(caso.tipo), s(caso.serie), s(caso.fecha), caso.compra);
        const std::string clave = std::string(caso.tipo) + " '" + caso.serie + "' " + caso.fecha;
        EXPECT_EQ(respuesta.valido, *caso.mensaje == '\0') << clave;
        EXPECT_EQ(respuesta.mensaje, s(caso.mensaje)) << clave;
        if (!respuesta.valido) {
            EXPECT_EQ(respuesta.titulo, s("Error")) << clave;
            EXPECT_EQ(respuesta.icono, ui::Icon::Critical) << clave;
        }
    }
}

TEST_F(ModComprasTest, NumberByVoucherType)
{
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
    for (const auto& caso : casos) {
        const Respuesta respuesta = Valida_NumeroDocumento(s(caso.tipo), s(caso.numero), s(caso.desde), s(caso.hasta));
        const std::string clave = std::string(caso.tipo) + " '" + caso.numero + "'";
        EXPECT_EQ(respuesta.valido, *caso.mensaje == '\0') << clave;
        EXPECT_EQ(respuesta.mensaje, s(caso.mensaje)) << clave;
    }
}

TEST_F(ModComprasTest, FramesSuppliersAndDocumentPositions)
{
    EXPECT_EQ(Marcos_Detracc_Ret(s("200205")), Marcos::Ocultos);
    EXPECT_EQ(Marcos_Detracc_Ret(s("200206")), Marcos::SoloRetencion);
    EXPECT_EQ(Marcos_Detracc_Ret(s("200207")), Marcos::Ambos);
    EXPECT_EQ(Proveedor_Fijo(s("54"), s("31/12/2001")).nombre, s("DALVU"));
    EXPECT_EQ(Proveedor_Fijo(s("54"), s("01/01/2002")).nombre, s("KERVO"));
    EXPECT_EQ(Proveedor_Fijo(s("24"), s("")).documento, s("20196785044"));
    EXPECT_TRUE(Proveedor_Fijo(s("01"), s("01/01/2002")).documento.isEmpty());

    EXPECT_EQ(Posicion_Tipo_Documento(true, s("02"), s("01"), s("01"), 1), 0);
    EXPECT_EQ(Posicion_Tipo_Documento(true, s("01"), s("01"), s("01"), 7), 5);
    EXPECT_EQ(Posicion_Tipo_Documento(true, s("01"), s("01"), s("12"), 7), 5);
    EXPECT_EQ(Posicion_Tipo_Documento(false, s("01"), s("01"), s("12"), 7), -1);
    EXPECT_EQ(Posicion_Tipo_Documento(false, s("02"), s("02"), s("01"), 7), 5);
    // A list too short for the position leaves the choice to the user.
    EXPECT_EQ(Posicion_Tipo_Documento(true, s("01"), s("01"), s("01"), 3), -1);
}

} // namespace
