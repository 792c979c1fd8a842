/*
 * Checks and formats the fields of a reference document (origin type, series, number, issue date
 * and amounts) and keeps the TMP_REFERENCIA work table. The rules depend on the Nota that Nota_De
 * builds (note type, class, purchase type) and on the two-character origin type. Each check
 * returns a Respuesta that is valid by default, or a critical refusal made by Rechazo.
 * Valida_Serie chains three private steps (plausibility, rules by type, rules by issue date) and
 * stops at the first refusal. Amount texts are read by Lee_Monto, which the edit and display
 * forms, the conversion, the totals and the table writes all go through. Table writes run inside
 * ModCyV::En_Transaccion.
 */
#include "ModReferencia.h"

#include "ModCyV.h"
#include "ModFuncionesGenerales.h"
#include "ModGen01.h"
#include "Utilidades.h"
#include "clock/Clock.h"
#include "text/Ansi.h"
#include "values/Values.h"

#include <QDate>
#include <QRegularExpression>

#include <algorithm>

namespace ModReferencia {

namespace {

const QString TituloError = QStringLiteral("Error");
// The empty-date text from ModCompras, compared with the issue date before any parsing.
const QString FechaVacia = ModCompras::FechaVacia;
// The PARAM catalogue number that Fuente_Lista binds to look up the document name of each origin
// type.
const QString CatalogoTipos = QStringLiteral("233");
// The key code of backspace, which Filtra_Serie lets through without testing the series text.
constexpr int Retroceso = 8;
// An apostrophe that survives the name or alphanumeric filter is turned into 0, the dropped key.
constexpr int Apostrofo = '\'';

// Only ASCII letters count; accented letters are neither letters nor digits here.
bool esLetra(QChar c)
{
    return (c >= QLatin1Char('A') && c <= QLatin1Char('Z')) || (c >= QLatin1Char('a') && c <= QLatin1Char('z'));
}

bool esDigito(QChar c)
{
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

// An empty text answers true.
bool soloLetrasYDigitos(const QString& texto)
{
    return std::all_of(texto.cbegin(), texto.cend(), [](QChar c) { return esLetra(c) || esDigito(c); });
}

Respuesta rechazo(const QString& mensaje, const QString& titulo = TituloError)
{
    return Rechazo(mensaje, titulo);
}

// Notes of the types that refer to customs and non-resident vouchers.
bool notaEspecial(const Nota& nota)
{
    return nota.tipoNota == 91 || nota.tipoNota == 97 || nota.tipoNota == 98;
}

bool compraImportacion(const Nota& nota)
{
    return nota.clase == QLatin1String("3") && nota.tipoCompra == QLatin1String("02");
}

// Turns dd/mm/yyyy into yyyymmdd so that dates compare as text: "19/07/2010" becomes "20100719".
QString fechaOrdenable(const QString& fecha)
{
    return fecha.mid(6, 4) + fecha.mid(3, 2) + fecha.left(2);
}

// Step 1: a filled series must be plausible for its type. No answer: go on.
std::optional<Respuesta> seriePlausible(const Nota& nota, const QString& tipo, const QString& serie)
{
    // An empty series, and the types "12" and "14", skip this step.
    if (serie.isEmpty() || En(tipo, {"12", "14"}))
        return std::nullopt;
    // For types "50" and "52" the series field holds a year, so the message speaks of the year.
    const QString mensajeA = En(tipo, {"50", "52"}) ? QStringLiteral("El año del Comprobante de Pago es incorrecto")
                                                     : QStringLiteral("La Serie del Comprobante de Pago es incorrecta");
    // Note types 97 and 98 refuse a series that reads 0 through vb::Val unless the origin type is
    // one of those listed. No other plausibility test runs for these notes.
    if (nota.tipoNota == 97 || nota.tipoNota == 98) {
        if (!En(tipo, {"53", "54", "91", "97", "98"}) && vb::Val(serie) == 0)
            return rechazo(mensajeA);
        return std::nullopt;
    }
    // Import purchases (class "3" with purchase type "02") skip the rest of this step.
    if (compraImportacion(nota))
        return std::nullopt;
    if (tipo == QLatin1String("36")) {
        // Type "36" refuses a series longer than eight characters, with an empty message and an
        // empty title.
        if (serie.size() > 8)
            return rechazo(QString(), QString());
        return std::nullopt;
    }
    // Types in this list pass. Any other type refuses a series whose leading number reads 0, such
    // as "ABC".
    static const QStringList conSerie = QStringLiteral("01-03-04-05-06-07-08-11-12-13-14-16-17-18-21-23-25-26-34-35-36-37-87-88-97")
                                            .split(QLatin1Char('-'));
    if (conSerie.contains(tipo))
        return std::nullopt;
    if (vb::Val(serie) == 0)
        return rechazo(mensajeA);
    return std::nullopt;
}

// Rule N, from 01/12/2012: the first letter tells the kind of issuer.
bool reglaN(const QString& tipo, QChar c, bool letras, bool ceros, bool b01)
{
    // For "01" and "03": a leading F passes, a letter in positions 2 to 4 refuses, a leading E
    // needs "001" there, and anything else passes. Other types pass a leading F, B or S, pass a
    // leading E with "001" or "B01", and otherwise need no letter in positions 2 to 4. For
    // example, under type "01" "E001" passes and "E002" fails.
    if (En(tipo, {"01", "03"})) {
        if (c == QLatin1Char('F'))
            return true;
        if (letras)
            return false;
        if (c == QLatin1Char('E'))
            return ceros;
        return true;
    }
    if (c == QLatin1Char('F') || c == QLatin1Char('B') || c == QLatin1Char('S'))
        return true;
    if (c == QLatin1Char('E'))
        return ceros || b01;
    return !letras;
}

// Step 3: the series' form by the period of the issue date.
std::optional<Respuesta> seriePorPeriodo(const Nota& nota, const QString& tipo, const QString& serieTal,
                                         const QString& serie, const QString& fecha)
{
    // serieTal keeps its blanks for the length test and for positions 2 to 4, while the first
    // character and the numeric test come from the trimmed serie.
    const QString dia = fechaOrdenable(fecha);
    // A series of fewer than four characters is refused whatever the date.
    if (serieTal.size() < 4)
        return rechazo(QStringLiteral("Debe registrar correctamente el número de serie."));
    const QString posiciones = serieTal.mid(1, 3);
    const bool letras = std::any_of(posiciones.cbegin(), posiciones.cend(), esLetra);
    const bool ceros = posiciones == QLatin1String("001");
    const bool b01 = posiciones == QLatin1String("B01");
    const QChar c = serie.isEmpty() ? QChar() : serie.at(0);
    const bool importacion = nota.tipoCompra == QLatin1String("02");
    const bool numerica = vb::IsNumeric(serie);

    // Before 19/07/2010, a non-import purchase with an empty series gets its own message.
    // Otherwise a numeric series passes and anything else is refused.
    if (dia < QLatin1String("20100719")) {
        if (!importacion && serie.isEmpty())
            return rechazo(QStringLiteral("Debe ingresar la serie del comprobante de pago"));
        if (numerica)
            return std::nullopt;
        return rechazo(QStringLiteral("El número de serie del Comprobante de pago no es válido"));
    }
    // From that date, an import purchase with a numeric series passes at any length.
    if (importacion && numerica)
        return std::nullopt;
    // Every other series needs exactly four characters after trimming.
    if (serie.size() != 4)
        return rechazo(importacion ? QStringLiteral("Ingrese correctamente el número de serie del comprobante de pago.")
                                   : QStringLiteral("El número de serie del Comprobante de pago no tiene la longitud correcta"));
    // Up to 30/11/2012, the first character must be a letter or a digit and positions 2 to 4 must
    // hold no letter. From 01/12/2012, reglaN decides.
    if (dia < QLatin1String("20121201")) {
        if (!esLetra(c) && !esDigito(c))
            return rechazo(QStringLiteral("Para los comprobantes de pago con fecha de emisión mayor o igual a ")
                           + QStringLiteral("19/07/2010")
                           + QStringLiteral(" sólo se permite el ingreso de caracter alfanumérico en la primera "
                                            "posición del número de serie."));
        if (letras)
            return rechazo(QStringLiteral("Para comprobantes de pago con la fecha de emisión que ha ingresado, no se "
                                          "permiten caracteres alfabéticos desde la segunda a la cuarta posición en el "
                                          "número de serie."));
        return std::nullopt;
    }
    if (!reglaN(tipo, c, letras, ceros, b01))
        return rechazo(QStringLiteral("Sr. contribuyente la serie del comprobante de pago no es el correcto, por favor verificar."));
    return std::nullopt;
}

// Step 2: by origin type.
std::optional<Respuesta> seriePorTipo(const Nota& nota, const QString& tipo, const QString& serieTal,
                                      const QString& serie, const QString& fecha)
{
    // Types "01", "03", "07" and "08" go through the rules by issue date.
    if (En(tipo, {"01", "03", "07", "08"}))
        return seriePorPeriodo(nota, tipo, serieTal, serie, fecha);
    if (En(tipo, {"02", "04"})) {
        // Types "02" and "04" need a series only when the purchase type is not "02".
        if (nota.tipoCompra != QLatin1String("02") && serie.isEmpty())
            return rechazo(QStringLiteral("Debe ingresar la serie del comprobante de pago"));
        return std::nullopt;
    }
    // For "50" and "52" the series is a four-character year that must not be later than the system
    // clock's year.
    if (En(tipo, {"50", "52"})) {
        if (serie.isEmpty())
            return rechazo(QStringLiteral("Debe ingresar el año de la Póliza de Importación"));
        if (serie.size() != 4)
            return rechazo(QStringLiteral("El año de la Póliza de Importación debe ser de cuatro dígitos"));
        if (vb::Val(serie) > sysclock::today().year())
            return rechazo(QStringLiteral("El año de la Póliza de Importación debe ser menor o igual al año de la fecha del sistema"));
    }
    return std::nullopt;
}

int nombre(int tecla)
{
    // The key is uppercased, then filtered as a name character; an apostrophe is dropped as 0.
    const int resultado = Utilidades::Filtra_Nombre(Utilidades::Mayuscula_Tecla(tecla));
    return resultado == Apostrofo ? 0 : resultado;
}

int alfanumerico(int tecla)
{
    const int resultado = Utilidades::Filtra_Alfanumerico(Utilidades::Mayuscula_Tecla(tecla));
    return resultado == Apostrofo ? 0 : resultado;
}

int digito(int tecla)
{
    return Utilidades::Filtra_Numero(tecla, false);
}

QString montoTabla(const QString& texto)
{
    // Text that Lee_Monto cannot read is stored empty; readable text is stored in the table's
    // plain two-decimal form.
    const auto monto = Lee_Monto(texto);
    return monto ? vb::Format(*monto, QStringLiteral("#########0.00")) : QString();
}

} // namespace

Nota Nota_De(const ContextoCyV& contexto)
{
    return Nota{contexto.sOpcion, contexto.sTipoOperacion, contexto.nTipoComp[0]};
}

bool En(const QString& codigo, std::initializer_list<const char*> codigos)
{
    // Compares the code exactly against each listed code with no trimming.
    return std::any_of(codigos.begin(), codigos.end(), [&codigo](const char* uno) { return codigo == QLatin1String(uno); });
}

Respuesta Rechazo(const QString& mensaje, const QString& titulo)
{
    // Every refusal carries the critical icon, and valido false is what callers test.
    Respuesta respuesta;
    respuesta.valido = false;
    respuesta.mensaje = mensaje;
    respuesta.titulo = titulo;
    respuesta.icono = ui::Icon::Critical;
    return respuesta;
}

// ---- Checks ----

Respuesta Valida_Serie(const Nota& nota, const QString& tipo, const QString& serieTal, const QString& fecha)
{
    // Step 1 uses the trimmed series; step 2 also needs the raw text for its length and position
    // tests.
    const QString serie = serieTal.trimmed();
    if (auto respuesta = seriePlausible(nota, tipo, serie))
        return *respuesta;
    if (auto respuesta = seriePorTipo(nota, tipo, serieTal, serie, fecha))
        return *respuesta;
    // Class "4" needs a series for the listed types, and other classes need one except for their
    // listed types. For example, type "02" under class "4" with an empty series is refused here,
    // even after step 2 let it pass for purchase type "02".
    if (nota.clase == QLatin1String("4")) {
        if (En(tipo, {"01", "02", "03", "04", "07", "08", "12", "34", "35", "36", "37"}) && serie.isEmpty())
            return rechazo(QStringLiteral("Debe ingresar la serie del comprobante de pago"));
    } else if (!En(tipo, {"50", "52", "53", "54", "91", "97", "98", "10", "01", "12"}) && serie.isEmpty()) {
        return rechazo(QStringLiteral("La serie del comprobante de pago es incorrecta."));
    }
    return {};
}

Respuesta Valida_Numero(const Nota& nota, const QString& tipo, const QString& numeroTal)
{
    const QString numero = numeroTal.trimmed();
    const Respuesta vacio = rechazo(QStringLiteral("Debe registrar el número del comprobante"));
    const Respuesta cero = rechazo(QStringLiteral("Debe registrar el número del comprobante correctamente"));
    // Types "50" and "52" need only a correlative number, of any form.
    if (En(tipo, {"50", "52"})) {
        if (numero.isEmpty())
            return rechazo(QStringLiteral("Debe ingresar el número correlativo de la Póliza de Importación"));
        return {};
    }
    if (numero.isEmpty())
        return vacio;
    // Types "12" and "14" refuse only a numeric text that reads 0; text with letters passes.
    if (En(tipo, {"12", "14"}))
        return vb::IsNumeric(numero) && vb::Val(numero) == 0 ? cero : Respuesta{};
    // Special notes with the listed types, and import purchases, accept any non-empty number.
    if (notaEspecial(nota) && (En(tipo, {"53", "54", "91", "97", "98"}) || compraImportacion(nota)))
        return {};
    // Outside the special notes, type "36" takes any text of up to eight characters.
    if (!notaEspecial(nota) && tipo == QLatin1String("36"))
        return numero.size() > 8 ? cero : Respuesta{};
    // Every other type refuses a number whose leading value reads 0, such as "000" or "ABC".
    return vb::Val(numero) == 0 ? cero : Respuesta{};
}

RespuestaFecha Valida_fecha_emision(const Nota& nota, const QString& etiqueta, const QString& fecha,
                                    const QString& fechaNota)
{
    RespuestaFecha respuesta;
    // Assigning through the base class replaces the refusal fields and keeps tardia; the lambda
    // also returns a copy of the updated answer.
    const auto rechaza = [&](const QString& mensaje) {
        static_cast<Respuesta&>(respuesta) = rechazo(mensaje, TituloDetalle);
        return respuesta;
    };
    // The checks run in this order: empty date, date range, then not after the system date. Debit
    // notes stop after those checks.
    if (fecha == FechaVacia)
        return rechaza(QStringLiteral("Debe registrar la ") + etiqueta);
    if (!Utilidades::Fecha_En_Rango(fecha, QStringLiteral("01/01/1850"), QStringLiteral("01/01/2500")))
        return rechaza(QStringLiteral("La ") + etiqueta + QStringLiteral(" no es válida"));
    if (!ModGen01::Valida_Fecha_Sistema(fecha))
        return rechaza(QStringLiteral("La ") + etiqueta + QStringLiteral(" no puede ser mayor a la fecha del sistema"));
    if (nota.Debito())
        return respuesta;
    // A note date that does not parse skips the comparison.
    const QDate delaNota = QDate::fromString(fechaNota, QStringLiteral("dd/MM/yyyy"));
    const QDate esta = QDate::fromString(fecha, QStringLiteral("dd/MM/yyyy"));
    if (delaNota.isValid() && delaNota < esta) {
        // The lambda writes the refusal into respuesta itself, and tardia then marks a reference
        // dated after the note. For example, a credit note of 10/03 with a reference of 12/03 in
        // the same year is refused.
        rechaza(QStringLiteral("La ") + etiqueta
                + QStringLiteral(" del documento de referencia no puede ser mayor a la fecha de emisión de la nota de "
                                 "crédito o débito. ")
                + QLatin1Char('\n') + QStringLiteral("La ") + etiqueta
                + QStringLiteral(" de la nota de crédito o débito es ") + fechaNota);
        respuesta.tardia = true;
    }
    return respuesta;
}

QString Mensaje_Sin_Tipo_Cambio(const QString& fecha)
{
    return QStringLiteral("El tipo de cambio para la fecha ") + fecha
           + QStringLiteral(" no está registrado. Para continuar la captura de los datos debe actualizar el tipo de "
                            "cambio en la opción Procesos/Tipo de cambio");
}

// ---- Fields ----

Etiquetas Etiquetas_Tipo(const Nota& nota, const QString& tipo)
{
    Etiquetas etiquetas;
    // For "50" and "52" the labels become year, correlative number and payment date. Type "10",
    // and type "12" in class "3", disable the series field.
    if (En(tipo, {"50", "52"})) {
        etiquetas.serie = QStringLiteral("Año");
        etiquetas.numero = QStringLiteral("Nº Correlativo");
        etiquetas.fecha = QStringLiteral("Fecha de Pago");
    } else if (tipo == QLatin1String("10") || (tipo == QLatin1String("12") && nota.clase == QLatin1String("3"))) {
        etiquetas.serieHabilitada = false;
    }
    return etiquetas;
}

ModCompras::Longitudes Limites(const Nota& nota, const QString& tipo, bool desdeSerie, ModCompras::Longitudes actual)
{
    // Import purchase type "02" widens the common series length to 10.
    const int serieComun = nota.tipoCompra == QLatin1String("02") ? 10 : 4;
    if (En(tipo, {"01", "03", "04", "07", "08", "23"}))
        return {serieComun, 20};
    // For "34", "35" and "37", a call coming from the series field keeps a series length of 4.
    if (En(tipo, {"34", "35", "37"}))
        return {desdeSerie ? 4 : serieComun, 20};
    if (En(tipo, {"36", "50", "52"}))
        return {4, 8};
    // Type "12" keeps whatever number length the field already had.
    if (tipo == QLatin1String("12"))
        return {20, actual.numero};
    return {10, 20};
}

int Filtra_Numero(const Nota& nota, const QString& tipo, int tecla)
{
    // Special notes take name characters for the listed types and for import purchases, and digits
    // otherwise. Other notes depend on the type alone.
    if (notaEspecial(nota)) {
        if (En(tipo, {"53", "54", "91", "97", "98"}) || compraImportacion(nota))
            return nombre(tecla);
        return digito(tecla);
    }
    if (En(tipo, {"12", "14"}))
        return nombre(tecla);
    if (tipo == QLatin1String("36"))
        return alfanumerico(tecla);
    return digito(tecla);
}

int Filtra_Serie(const Nota& nota, const QString& tipo, const QString& texto, int tecla)
{
    // The key is uppercased before any filter, so the path for "01" to "08" also tests and returns
    // the uppercase key.
    tecla = Utilidades::Mayuscula_Tecla(tecla);
    if (notaEspecial(nota)) {
        if (En(tipo, {"53", "54", "91", "97", "98"}) || compraImportacion(nota))
            return nombre(tecla);
        return digito(tecla);
    }
    if (En(tipo, {"01", "03", "07", "08"})) {
        // For these types, once the series holds text, a key is accepted only if series plus key
        // stays letters and digits. Backspace and the first key skip that test.
        if (tecla != Retroceso && !texto.trimmed().isEmpty()
            && !soloLetrasYDigitos(texto + ansi::decode(QByteArray(1, char(tecla)))))
            return 0;
        // The key must also pass the alphanumeric filter, and the uppercased key itself is
        // returned, not the filter's result.
        return Utilidades::Filtra_Alfanumerico(tecla) == 0 ? 0 : tecla;
    }
    if (En(tipo, {"12", "14"}))
        return nombre(tecla);
    if (tipo == QLatin1String("36"))
        return alfanumerico(tecla);
    return digito(tecla);
}

QString Rellena(const Nota& nota, const QString& tipo, const QString& texto, int maximo)
{
    // Only the listed types are padded, and never for note type 91 or for text that reads 0. The
    // trimmed text goes to Utilidades::Rellena_Izquierda with maximo and "0".
    if (!En(tipo, {"01", "03", "04", "23", "34", "35", "37"}) || nota.tipoNota == 91 || vb::Val(texto.trimmed()) == 0)
        return texto;
    return Utilidades::Rellena_Izquierda(texto.trimmed(), maximo, QStringLiteral("0"));
}

// ---- Amounts ----

std::optional<Currency> Lee_Monto(const QString& texto)
{
    // Accepts an optional minus, then digits with an optional point or a point followed by digits.
    // Thousands commas are removed first, and a text wrapped in parentheses reads as negative:
    // "(1,250.50)" gives -1250.50.
    static const QRegularExpression forma(QStringLiteral(R"(^-?(\d+\.?\d*|\.\d+)$)"));
    QString limpio = texto.trimmed();
    limpio.remove(QLatin1Char(','));
    bool negativo = false;
    if (limpio.size() > 2 && limpio.startsWith(QLatin1Char('(')) && limpio.endsWith(QLatin1Char(')'))) {
        limpio = limpio.mid(1, limpio.size() - 2).trimmed();
        negativo = true;
    }
    if (!forma.match(limpio).hasMatch())
        return std::nullopt;
    // A trailing point gets a 0 after it and a leading point gets a 0 before it: "12." reads 12.0
    // and "-.5" reads -0.5.
    if (limpio.endsWith(QLatin1Char('.')))
        limpio += QLatin1Char('0');
    limpio.replace(QRegularExpression(QStringLiteral(R"(^(-?)\.)")), QStringLiteral("\\g<1>0."));
    // A parse exception answers nullopt, like any unreadable text.
    try {
        auto monto = Currency::parse(limpio);
        if (monto && negativo)
            monto = -*monto;
        return monto;
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

bool Es_Monto(const QString& texto)
{
    return Lee_Monto(texto).has_value();
}

QString Forma_Edicion(const QString& texto)
{
    // Only a truly empty text gives "0.00". Blank or unreadable text reads 0 and is formatted
    // through the pattern.
    if (texto.isEmpty())
        return QStringLiteral("0.00");
    Currency monto = Lee_Monto(texto).value_or(Currency());
    if (monto < Currency())
        monto = -monto;
    return vb::Format(monto, QStringLiteral("#########0.#0"));
}

QString Forma_Muestra(const QString& texto, bool igv, bool entreParentesis)
{
    if (texto.trimmed().isEmpty())
        return texto;
    const Currency monto = Lee_Monto(texto).value_or(Currency());
    // In parenthesised display, a value that rounds to 0.00 shows as "0.00", a positive value
    // shows in parentheses, and a negative value keeps its own text.
    if (entreParentesis) {
        const Currency redondo = monto.roundHalfAwayFromZero(2);
        if (redondo == Currency())
            return QStringLiteral("0.00");
        if (redondo > Currency())
            return vb::Format(monto, QStringLiteral("(#,###,###,##0.#0)"));
        return texto;
    }
    const QString entero = vb::Format(monto, QStringLiteral("#########0"));
    if (entero == QLatin1String("0"))
        return QStringLiteral("0.00");
    // A whole part longer than ten characters formats only the first ten characters of the text.
    if (entero.size() > 10)
        return vb::Format(texto.left(10), QStringLiteral("#,###,###,##0.#0"));
    return vb::Format(monto, igv ? QStringLiteral("#,###,###,##0.#0") : QStringLiteral("#,###,###,##0.00"));
}

QString Convierte(bool dolares, const QString& monto, const QString& tasa)
{
    const auto valor = Lee_Monto(monto);
    const auto cambio = Lee_Monto(tasa);
    // An empty or unreadable amount or rate, or a zero rate, gives empty text.
    if (monto.trimmed().isEmpty() || !valor || !cambio || *cambio == Currency())
        return {};
    // Dollars to soles multiply in Currency, while soles to dollars divide in doubles: 350.00 at a
    // rate of 3.5 gives 100.00.
    if (dolares)
        return vb::Format(valor->multipliedBy(*cambio), QStringLiteral("#########0.00"));
    return vb::Format(valor->toDouble() / cambio->toDouble(), QStringLiteral("#########0.00"));
}

// ---- Work table ----

QString Serie_Clave(const Nota& nota, const QString& tipo, const QString& serie)
{
    const QString clave = serie.trimmed();
    // An empty series becomes twenty "X" characters, except for type "01" outside import
    // purchases, which keeps it empty.
    if (clave.isEmpty() && (tipo != QLatin1String("01") || compraImportacion(nota)))
        return Utilidades::Rellena_Izquierda(QStringLiteral("X"), 20, QStringLiteral("X"));
    return clave;
}

QString Mensaje_Duplicado(const Nota& nota, const QString& tipo)
{
    // These are the same types whose series field Etiquetas_Tipo disables, so the message leaves
    // the series out.
    if (tipo == QLatin1String("10") || (tipo == QLatin1String("12") && nota.clase == QLatin1String("3")))
        return QStringLiteral("El Tipo de Documento origen y el Número de documento ") + QLatin1Char('\n')
               + QString(27, QLatin1Char(' ')) + QStringLiteral("ya fueron ingresados. ");
    return QStringLiteral("El Tipo de Documento origen, el Número de serie y el Número de documento ") + QLatin1Char('\n')
           + QString(41, QLatin1Char(' ')) + QStringLiteral("ya fueron ingresados. ");
}

// The document name comes from PARAM under CatalogoTipos, the only bound parameter, and the dates
// come out as dd/mm/yyyy.
SentenciaSQL Fuente_Lista()
{
    // Rows in key order, as the original table gave them.
    return {QStringLiteral(
                "SELECT R.tip_doc_origen AS \"Tip_Doc_Origen\", "
                "(SELECT trim(substr(P.Funcion, 1, 80)) FROM PARAM P WHERE P.Numero = ? AND P.Argumento = R.tip_doc_origen) "
                "AS \"Documento\", "
                "R.num_serie_cdp AS \"Serie\", R.num_doc_origen AS \"Número de documento\", "
                "strftime('%d/%m/%Y', R.fec_emision) AS \"Fecha de emisión\", "
                "R.mto_base_soles AS \"Base imponible en nuevos soles\", R.mto_igv_soles AS \"I.G.V. en nuevos soles\", "
                "R.mto_base_dolares AS \"Base imponible en dólares\", R.mto_igv_dolares AS \"I.G.V. en dólares\", "
                "R.mto_tip_cambio AS \"mto_tip_cambio\" FROM TMP_REFERENCIA R "
                "ORDER BY R.Num_correl, R.tip_doc_origen, R.num_serie_cdp, R.num_doc_origen"),
            {CatalogoTipos}};
}

Totales Calcula_importes(ContextoCyV& contexto)
{
    const db::Recordset filas =
        contexto.Conexion.query(QStringLiteral("SELECT mto_base_soles, mto_igv_soles FROM TMP_REFERENCIA"));
    // A column's sum stays unset while all its values are NULL, which keeps its text empty;
    // unreadable texts add 0.
    std::optional<Currency> sumas[2];
    for (int fila = 0; fila < filas.recordCount(); ++fila) {
        for (int columna = 0; columna < 2; ++columna) {
            const QVariant valor = filas.valueAt(fila, columna);
            if (valor.isNull())
                continue;
            sumas[columna] = sumas[columna].value_or(Currency()) + Lee_Monto(valor.toString()).value_or(Currency());
        }
    }
    const QString patron = QStringLiteral("#,###,###,##0.00");
    Currency total;
    QString partes[2];
    for (int columna = 0; columna < 2; ++columna) {
        if (!sumas[columna])
            continue;
        // A negative sum shows as "0.00" but still counts, with its sign, in the total.
        partes[columna] = *sumas[columna] < Currency() ? QStringLiteral("0.00") : vb::Format(*sumas[columna], patron);
        total += *sumas[columna];
    }
    return {partes[0], partes[1], total < Currency() ? QStringLiteral("0.00") : vb::Format(total, patron)};
}

Grabacion Graba_Referencia(ContextoCyV& contexto, const Referencia& referencia, bool nueva)
{
    // The key is origin type, series and number, as used by the duplicate test, the update and
    // Elimina_Referencia.
    const QVariantList clave = {referencia.tipo, referencia.serie, referencia.numero};
    // The amounts are in the table's plain form, in the column order of both the INSERT and the
    // UPDATE.
    const QVariantList montos = {montoTabla(referencia.baseDolares), montoTabla(referencia.igvDolares),
                                 vb::Format(referencia.tasa.trimmed(), QStringLiteral("##0.##0")),
                                 montoTabla(referencia.baseSoles), montoTabla(referencia.igvSoles)};
    bool duplicada = false;
    ModCyV::En_Transaccion(contexto, [&] {
        db::Connection& base = contexto.Conexion;
        // For a new reference, an existing key makes the lambda answer false before inserting
        // anything. Num_correl is always 1, and a date that does not parse is stored as NULL.
        if (nueva) {
            duplicada = base.scalar(QStringLiteral("SELECT COUNT(*) FROM TMP_REFERENCIA WHERE tip_doc_origen = ? AND "
                                                   "num_serie_cdp = ? AND num_doc_origen = ?"),
                                    clave)
                            .toInt()
                        > 0;
            if (duplicada)
                return false;
            const QDate fecha = QDate::fromString(referencia.fecha, QStringLiteral("dd/MM/yyyy"));
            base.execute(QStringLiteral("INSERT INTO TMP_REFERENCIA (Num_correl, tip_doc_origen, num_serie_cdp, "
                                        "num_doc_origen, fec_emision, mto_base_dolares, mto_igv_dolares, mto_tip_cambio, "
                                        "mto_base_soles, mto_igv_soles) VALUES (1, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                         clave + QVariantList{fecha.isValid() ? QVariant(fecha) : QVariant()} + montos);
            return true;
        }
        // An edit that matches no row throws DbError out of the lambda.
        const int cambiadas = base.execute(
            QStringLiteral("UPDATE TMP_REFERENCIA SET mto_base_dolares = ?, mto_igv_dolares = ?, mto_tip_cambio = ?, "
                           "mto_base_soles = ?, mto_igv_soles = ? WHERE tip_doc_origen = ? AND num_serie_cdp = ? "
                           "AND num_doc_origen = ?"),
            montos + clave);
        if (cambiadas == 0)
            throw db::DbError(db::DbError::NoCurrentRecord, QStringLiteral("No hay un registro activo."));
        return true;
    });
    // The answer depends only on the duplicate flag set inside the lambda.
    return duplicada ? Grabacion::Duplicada : Grabacion::Grabada;
}

bool Elimina_Referencia(ContextoCyV& contexto, const QString& tipo, const QString& serie, const QString& numero)
{
    // Answers what Ejecuta_SQL answers for the keyed delete inside the transaction.
    return ModCyV::En_Transaccion(contexto, [&] {
        return ModFuncionesGenerales::Ejecuta_SQL(
            contexto,
            QStringLiteral("DELETE FROM TMP_REFERENCIA WHERE tip_doc_origen = ? AND num_serie_cdp = ? AND num_doc_origen = ?"),
            {tipo, serie, numero});
    });
}

} // namespace ModReferencia
