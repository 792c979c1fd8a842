/*
 * Validation and formatting rules for the purchase and sales voucher entry. They sort voucher type
 * codes, size and zero-fill series and numbers, filter single keystrokes, check dates, series,
 * numbers and identity data, and build the stored form of a voucher and of cancelled number
 * ranges. Almost every function is a stateless test on the codes and texts it receives. A
 * rejection comes back as a Respuesta built by rechaza. Valida_Datos runs a fresh Revision for
 * each call, a fixed chain of checks over the entered data (DatosComprobante) and the facts
 * gathered for it (Hechos). The chain yields one Validacion holding the messages, the name of the
 * control to focus and the date flags.
 */
#include "ModCompras.h"

#include "ModCyV.h"
#include "ModGen01.h"
#include "Utilidades.h"
#include "clock/Clock.h"
#include "text/Ansi.h"
#include "values/Values.h"

#include <algorithm>

namespace ModCompras {

namespace {

// Title used by rechaza whenever a caller passes no title of its own.
const QString TituloError = QStringLiteral("Error");
// Key code 8 is backspace. letrasYDigitos lets it through so a field can always be erased.
constexpr int Retroceso = 8;
constexpr int Apostrofo = '\'';
constexpr int Blanco = ' ';

// Exact text match against a list of codes, with no trimming. So " 01" or "1" never matches "01".
bool en(const QString& tipo, std::initializer_list<const char*> codigos)
{
    return std::any_of(codigos.begin(), codigos.end(), [&tipo](const char* codigo) { return tipo == QLatin1String(codigo); });
}

bool esLetra(QChar c)
{
    return (c >= QLatin1Char('A') && c <= QLatin1Char('Z')) || (c >= QLatin1Char('a') && c <= QLatin1Char('z'));
}

bool esDigito(QChar c)
{
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

// True for an empty text, because all_of over nothing is true. Only ASCII letters and digits
// count, so accented letters fail.
bool soloLetrasYDigitos(const QString& texto)
{
    return std::all_of(texto.cbegin(), texto.cend(), [](QChar c) { return esLetra(c) || esDigito(c); });
}

bool tieneLetra(const QString& texto)
{
    return std::any_of(texto.cbegin(), texto.cend(), esLetra);
}

// Turns an apostrophe or blank into 0, the value every filter here returns for a rejected key. Any
// other key passes unchanged.
int sinApostrofoNiBlanco(int tecla)
{
    return tecla == Apostrofo || tecla == Blanco ? 0 : tecla;
}

// The letters-and-digits rule of the main voucher types: once the field
// holds text, the key must keep it letters and digits only.
int letrasYDigitos(const QString& texto, int tecla)
{
    // The key is upper-cased first, so the letters-and-digits test and the returned key both use
    // the capital form.
    tecla = Utilidades::Mayuscula_Tecla(tecla);
    // The first character of an empty field skips the joined-text test and only goes through
    // Filtra_Alfanumerico. Example: field "F0", key 'a' becomes 'A', and "F0A" passes.
    if (tecla != Retroceso && !texto.isEmpty() && !soloLetrasYDigitos(texto + ansi::decode(QByteArray(1, char(tecla)))))
        return 0;
    return Utilidades::Filtra_Alfanumerico(tecla);
}

QString ceros(const QString& texto, int maximo)
{
    return Utilidades::Rellena_Izquierda(texto, maximo, QStringLiteral("0"));
}

// The numeric value of a text, without leading blanks and zeros.
QString valorNumerico(const QString& texto)
{
    // Val reads the leading number and the result is truncated to an integer, so "0012" gives
    // "12". Rellena_Serie then pads that clean value again.
    return QString::number(qint64(vb::Val(texto)));
}

bool vacio(const QString& texto)
{
    return texto.trimmed().isEmpty();
}

// Builds a failed Respuesta. Its remaining fields keep their defaults, so a rejection never sets
// fueraPlazo or focoFecha unless the caller sets them afterwards.
Respuesta rechaza(const QString& mensaje, const QString& titulo = TituloError, ui::Icon icono = ui::Icon::Critical)
{
    Respuesta respuesta;
    respuesta.valido = false;
    respuesta.mensaje = mensaje;
    respuesta.titulo = titulo;
    respuesta.icono = icono;
    return respuesta;
}

// "yyyymmdd" of a "dd/mm/yyyy" date, compared as text.
QString fechaTexto(const QString& fecha)
{
    // Reorders "19/07/2010" into "20100719", so plain string comparison follows date order. The
    // input must be in exactly that fixed-position form.
    return fecha.mid(6, 4) + fecha.mid(3, 2) + fecha.left(2);
}

// Adds months to a "yyyymm" text, carrying into the year. Example: "202312" plus 1 gives "202401",
// and "202301" plus 13 gives "202402".
QString mesSiguiente(const QString& mes, int meses)
{
    int anio = mes.left(4).toInt();
    int numero = mes.mid(4, 2).toInt();
    for (int vez = 0; vez < meses; ++vez) {
        if (++numero > 12) {
            numero = 1;
            ++anio;
        }
    }
    return QString::number(anio).rightJustified(4, QLatin1Char('0')) + QString::number(numero).rightJustified(2, QLatin1Char('0'));
}

// Shared rejection text for every series structure failure after the first date threshold in
// Valida_Estructura_Serie.
const QString M1 =
    QStringLiteral("Sr. contribuyente la serie del comprobante de pago no es el correcto, por favor verificar.");

} // namespace

// ---- Voucher types ----

bool Es_Aduanas(const QString& tipo)
{
    return en(tipo, {"50", "52", "53", "54"});
}

bool Se_Rellena_Numero(const QString& tipo)
{
    // These types get their number zero-filled to the field maximum. Longitudes_Serie_Numero and
    // the Rellena functions branch on this same list.
    return en(tipo, {"01", "03", "04", "07", "08", "23", "34", "35", "37", "55"});
}

bool Habilita_Referencia(bool compra, const QString& operacion, const QString& tipo)
{
    // Purchases allow a reference for a wider list of types than sales. Sales with operation "01"
    // allow it only for 07 and 08.
    if (compra)
        return en(tipo, {"07", "08", "97", "98", "91", "87", "88"});
    if (operacion == QLatin1String("01"))
        return en(tipo, {"07", "08"});
    return en(tipo, {"07", "08", "97", "98", "91"});
}

Longitudes Longitudes_Serie_Numero(const QString& tipo, bool compra)
{
    // The order of the tests matters. Customs types are taken first, and 91, 97 and 98 are not in
    // the zero-fill list. Example: purchase "91" gives {4, 11}, while a sale "91" gives {4, 20}.
    // An unlisted type falls to {10, 20}.
    if (Es_Aduanas(tipo))
        return {4, 9};
    if (en(tipo, {"91", "97", "98"}))
        return {4, compra && en(tipo, {"91", "98"}) ? 11 : 20};
    if (Se_Rellena_Numero(tipo))
        return {4, 20};
    if (tipo == QLatin1String("36"))
        return {4, 8};
    return {10, 20};
}

// ---- Zero fills ----

QString Rellena_Documento(const QString& tipo, const QString& numero, int maximo)
{
    // An empty number stays empty, so no field is ever filled with zeros alone.
    if (numero.isEmpty())
        return numero;
    if (Se_Rellena_Numero(tipo))
        return ceros(numero, maximo);
    // Customs documents are padded to a fixed 6 here, whatever maximo the caller passes.
    if (Es_Aduanas(tipo))
        return ceros(numero, 6);
    return numero;
}

QString Rellena_Serie(const QString& tipo, const QString& serie, int maximo)
{
    if (en(tipo, {"01", "03", "04", "07", "08"}))
        return vb::IsNumeric(serie) ? ceros(valorNumerico(serie), maximo) : serie;
    if (en(tipo, {"23", "34", "35", "37", "55"}) && !serie.isEmpty())
        return ceros(valorNumerico(serie), maximo);
    return serie;
}

QString Rellena_Numero(const QString& tipo, const QString& numero, int maximo)
{
    if ((Se_Rellena_Numero(tipo) || Es_Aduanas(tipo)) && !numero.isEmpty())
        return ceros(numero, maximo);
    return numero;
}

QString Rellena_Serie_Percepcion(const QString& tipo, const QString& serie, int maximo)
{
    if (en(tipo, {"01", "03", "04", "07", "08"}))
        return vb::IsNumeric(serie) ? ceros(valorNumerico(serie), maximo) : serie;
    // For types outside the first list, any non-empty series is padded as typed, without the
    // numeric clean-up.
    return serie.isEmpty() ? serie : ceros(serie, maximo);
}

QString Rellena_Constancia(const QString& numero, int maximo)
{
    // Only an all-numeric constancy is padded. One holding the letters allowed by
    // Filtra_Constancia is kept as typed.
    return !numero.isEmpty() && vb::IsNumeric(numero) ? ceros(numero, maximo) : numero;
}

QString Rellena_Rango(const QString& numero, int maximo)
{
    return numero.isEmpty() ? numero : ceros(numero, maximo);
}

// ---- Key filters ----

int Filtra_Serie(const QString& tipo, const QString& texto, int tecla)
{
    // Type 14 accepts the characters Filtra_Nombre allows, upper-cased, but never an apostrophe or
    // blank.
    if (tipo == QLatin1String("14"))
        return sinApostrofoNiBlanco(Utilidades::Filtra_Nombre(Utilidades::Mayuscula_Tecla(tecla)));
    if (en(tipo, {"36", "87", "88"}))
        return sinApostrofoNiBlanco(Utilidades::Filtra_Alfanumerico(Utilidades::Mayuscula_Tecla(tecla)));
    // The main voucher types take letters and digits through letrasYDigitos. Every other type
    // accepts only what Filtra_Numero allows.
    if (en(tipo, {"01", "03", "04", "07", "08"}))
        return letrasYDigitos(texto, tecla);
    return Utilidades::Filtra_Numero(tecla);
}

int Filtra_Numero_Documento(const QString& tipo, int tecla)
{
    if (en(tipo, {"12", "14", "97"}))
        return sinApostrofoNiBlanco(Utilidades::Filtra_Nombre(Utilidades::Mayuscula_Tecla(tecla)));
    // Unlike the other branches, these types still accept a blank. Only the apostrophe is removed.
    if (en(tipo, {"36", "87", "88"})) {
        const int filtrada = Utilidades::Filtra_Alfanumerico(Utilidades::Mayuscula_Tecla(tecla));
        return filtrada == Apostrofo ? 0 : filtrada;
    }
    return sinApostrofoNiBlanco(Utilidades::Filtra_Numero(tecla));
}

int Filtra_Serie_Percepcion(const QString& tipo, const QString& texto, int tecla)
{
    if (en(tipo, {"01", "03", "04", "07", "08"}))
        return letrasYDigitos(texto, tecla);
    return Utilidades::Filtra_Numero(tecla);
}

int Filtra_Constancia(int tecla)
{
    // Digits pass unchanged. Any other key is kept only when its capital form is A, B or C.
    if (Utilidades::Filtra_Numero(tecla) != 0)
        return tecla;
    const int mayuscula = Utilidades::Mayuscula_Tecla(tecla);
    return mayuscula == 'A' || mayuscula == 'B' || mayuscula == 'C' ? mayuscula : 0;
}

int Filtra_Documento_Parte(const QString& tipoDocumento, int tecla)
{
    const int mayuscula = Utilidades::Mayuscula_Tecla(tecla);
    // Document kinds "1", "6" and "-" take digits only; every other kind takes letters and digits.
    // The key is upper-cased first in both cases.
    if (en(tipoDocumento, {"1", "6", "-"}))
        return Utilidades::Filtra_Numero(mayuscula);
    return Utilidades::Filtra_Alfanumerico(mayuscula);
}

int Filtra_Serie_Maquina(int tecla)
{
    return sinApostrofoNiBlanco(Utilidades::Filtra_Nombre(Utilidades::Mayuscula_Tecla(tecla)));
}

int Filtra_Nombre_Parte(int tecla)
{
    return Utilidades::Filtra_Nombre(Utilidades::Mayuscula_Tecla(tecla));
}

// ---- Dates, series and numbers ----

Respuesta Valida_fecha_emision_pago(const DatosFecha& datos)
{
    // The checks run in order: empty, outside the fixed range, after the system date, then the
    // period rules. Only the first failure is reported.
    if (datos.fecha == FechaVacia)
        return rechaza(QStringLiteral("Debe registrar la ") + datos.etiqueta, datos.titulo);
    if (!Utilidades::Fecha_En_Rango(datos.fecha, QStringLiteral("01/10/1993"), QStringLiteral("01/01/2500")))
        return rechaza(QStringLiteral("La ") + datos.etiqueta + QStringLiteral(" no es válida"), datos.titulo);
    if (!ModGen01::Valida_Fecha_Sistema(datos.fecha))
        return rechaza(QStringLiteral("La ") + datos.etiqueta + QStringLiteral(" no puede ser mayor a la fecha del sistema"),
                       datos.titulo);

    const QString mes = Mes_De_Fecha(datos.fecha);
    Respuesta respuesta;
    // Option "3" accepts any emission month up to the period. Types outside the listed set are
    // marked fueraPlazo once the period is 13 or more months later. Example: month "202301"
    // against period "202402" or later. The warning text is only filled when avisa is set.
    if (datos.sOpcion == QLatin1String("3")) {
        if (mes > datos.sPeriodo)
            return rechaza(QStringLiteral("El mes y año de la ") + datos.etiqueta
                               + QStringLiteral(" del comprobante no puede ser mayor al periodo que corresponde la información"),
                           QStringLiteral("Información"), ui::Icon::Information);
        if (datos.omitePlazo)
            return respuesta;
        if (!en(datos.tipo, {"03", "04", "07", "08", "10", "15", "17", "21", "22", "28", "29", "96", "99"})) {
            if (mesSiguiente(mes, 13) <= datos.sPeriodo) {
                respuesta.fueraPlazo = true;
                if (datos.avisa) {
                    respuesta.mensaje = QStringLiteral("No permitirá ejercer el derecho al crédito fiscal");
                    respuesta.titulo = QStringLiteral("Advertencia");
                    respuesta.icono = ui::Icon::Exclamation;
                }
            }
        } else if (en(datos.tipo, {"03", "10", "15", "22", "28", "29"})) {
            respuesta.fueraPlazo = true;
        }
        return respuesta;
    }
    // Under any other option the emission month must equal the period, unless omitePlazo is set.
    // focoFecha tells the caller to return to the date field.
    if (!datos.omitePlazo && mes != datos.sPeriodo) {
        respuesta = rechaza(QStringLiteral("El mes y año de la fecha de emisión del comprobante no puede ser ni menor ni "
                                           "mayor al periodo que corresponde la información"),
                            QStringLiteral("Información"), ui::Icon::Information);
        respuesta.focoFecha = true;
    }
    return respuesta;
}

Respuesta Valida_Serie(const QString& tipo, const QString& serie, const QString& fecha, bool compra)
{
    const QString recortada = serie.trimmed();
    // The main types need exactly four characters after trimming. Their structure check also
    // depends on the emission date.
    if (en(tipo, {"01", "03", "04", "07", "08"})) {
        if (recortada.size() != 4)
            return rechaza(QStringLiteral("El número de serie del Comprobante de pago no tiene la longitud correcta"));
        const Respuesta estructura = Valida_Estructura_Serie(serie, tipo, fecha);
        if (!estructura.valido)
            return estructura;
    } else if ((tipo >= QLatin1String("01") && tipo <= QLatin1String("04"))
               || (tipo >= QLatin1String("07") && tipo <= QLatin1String("08"))
               || en(tipo, {"23", "34", "35", "37", "55", "36"})) {
        if (recortada.isEmpty())
            return rechaza(QStringLiteral("Debe ingresar la serie del Comprobante de pago"));
    } else if (en(tipo, {"87", "88"})) {
        if (recortada.isEmpty())
            return rechaza(QStringLiteral("Debe ingresar la serie del comprobante de pago"));
    } else if (tipo == QLatin1String("97")) {
        // Type 97 takes any series, even an empty one.
        return {};
    } else if (en(tipo, {"91", "98"})) {
        if (recortada.isEmpty())
            return rechaza(compra ? QStringLiteral("Debe ingresar el número de formulario")
                                  : QStringLiteral("Debe ingresar el número de serie"));
        // A purchase form number must be one of the fixed values in Es_Formulario_Pago.
        if (compra && !Es_Formulario_Pago(serie))
            return rechaza(QStringLiteral("El número de formulario es incorrecto"));
    } else if (Es_Aduanas(tipo)) {
        // For customs the series is the year of the policy. It must be numeric, not later than the
        // current year and not below 1900.
        const double anio = vb::Val(recortada);
        if (!recortada.isEmpty() && anio == 0)
            return rechaza(QStringLiteral("El año de la póliza es incorrecto."));
        if (recortada.isEmpty())
            return rechaza(QStringLiteral("Debe ingresar el año de emisión de la póliza de Importación"));
        if (anio > sysclock::today().year())
            return rechaza(QStringLiteral("El año de emisión de la póliza de Importación debe ser menor o igual al año de la "
                                          "fecha del sistema"));
        if (anio < 1900)
            return rechaza(QStringLiteral("El año de emisión de la póliza de Importación es incorrecto"));
    }

    // Listed types need nothing more. For every other type, a non-empty series whose numeric value
    // is zero is rejected, for example "0000".
    if (en(tipo, {"01", "03", "04", "05", "06", "07", "08", "11", "12", "13", "14", "16", "17", "18", "21", "23", "25",
                  "26", "34", "35", "36", "37", "55", "87", "88", "97"}))
        return {};
    if (recortada.isEmpty() || vb::Val(recortada) != 0)
        return {};
    return rechaza(QStringLiteral("La serie del Comprobante de pago es incorrecta."));
}

Respuesta Valida_Estructura_Serie(const QString& serie, const QString& tipo, const QString& fecha)
{
    // resto is the second to fourth characters, so a series shorter than four characters fails
    // before any date rule. k marks a letter in resto. l also counts a letter in the first
    // position.
    const QString resto = serie.mid(1, 3);
    if (resto.size() < 3)
        return rechaza(QStringLiteral("Debe registrar correctamente el número de serie."));
    const QChar primero = serie.trimmed().isEmpty() ? QChar() : serie.trimmed().at(0);
    const bool k = tieneLetra(resto);
    const bool l = k || esLetra(primero);
    const bool p001 = resto == QLatin1String("001");
    const bool pb01 = resto == QLatin1String("B01");
    const auto es = [primero](char letra) { return primero == QLatin1Char(letra); };

    const QString emision = fechaTexto(fecha);
    // From the latest threshold on, the first letter decides. For 01 and 03, a letter in resto is
    // allowed only after F, and E requires "001". Example: "E002" is rejected. For 04, E requires
    // "001" and any other letter is rejected. For 07 and 08, F, B and S always pass, E needs "001"
    // or "B01", and any other start fails on letters in resto. Other types pass this step.
    if (emision >= QLatin1String("20121201")) {
        bool mal = false;
        if (en(tipo, {"01", "03"}))
            mal = (!es('F') && k) || (es('E') && !p001);
        else if (tipo == QLatin1String("04"))
            mal = (es('E') && !p001) || (!es('E') && l);
        else if (en(tipo, {"07", "08"}))
            mal = es('F') || es('B') || es('S') ? false : (es('E') ? !(p001 || pb01) : k);
        return mal ? rechaza(M1) : Respuesta{};
    }
    // Between the two thresholds the first character must be an ASCII letter or digit, and
    // positions two to four must hold no letter.
    if (emision >= QLatin1String("20100719")) {
        if (!esLetra(primero) && !esDigito(primero))
            return rechaza(QStringLiteral("Para los comprobantes de pago con fecha de emisión mayor o igual a 19/07/2010 "
                                          "sólo se permite el ingreso de caracter alfanumérico en la primera posición del "
                                          "número de serie."));
        if (k)
            return rechaza(QStringLiteral("Para comprobantes de pago con la fecha de emisión que ha ingresado, no se "
                                          "permiten caracteres alfabéticos desde la segunda a la cuarta posición en el "
                                          "número de serie."));
        return {};
    }
    // Before both thresholds the series must be wholly numeric.
    if (vacio(serie))
        return rechaza(QStringLiteral("Debe ingresar la serie del Comprobante de pago"));
    if (!vb::IsNumeric(serie))
        return rechaza(QStringLiteral("El número de serie del Comprobante de pago no es válido"));
    return {};
}

Respuesta Valida_NumeroDocumento(const QString& tipo, const QString& numero, const QString& desde,
                                 const QString& hasta)
{
    const QString recortado = numero.trimmed();
    const QString falta = QStringLiteral("Debe ingresar el número del Comprobante de Pago");
    // Type 99 is a range. Both ends must be non-blank and nonzero, and the end may not be below
    // the start. Example: desde "10", hasta "5" is rejected.
    if (tipo == QLatin1String("99")) {
        const QString inicial = QStringLiteral("El número del Comprobante de Pago inicial es incorrecto.");
        const QString final_ = QStringLiteral("El número del Comprobante de Pago final es incorrecto.");
        if (vacio(desde))
            return rechaza(inicial);
        if (vacio(hasta))
            return rechaza(final_);
        if (vb::Val(desde.trimmed()) == 0)
            return rechaza(inicial);
        if (vb::Val(hasta.trimmed()) == 0)
            return rechaza(final_);
        if (vb::Val(hasta) < vb::Val(desde))
            return rechaza(QStringLiteral("El número del Comprobante de Pago final no puede ser menor al número del "
                                          "Comprobante inicial."));
        return {};
    }
    if (en(tipo, {"91", "98"})) {
        // A non-empty number that reads as zero is reported as incorrect before the empty case is
        // checked.
        if (!recortado.isEmpty() && vb::Val(numero) == 0)
            return rechaza(QStringLiteral("El número de orden es incorrecto."));
        if (recortado.isEmpty())
            return rechaza(QStringLiteral("Debe ingresar el número de orden del formulario"));
        return {};
    }
    if (Es_Aduanas(tipo)) {
        if (!recortado.isEmpty() && vb::Val(numero) == 0)
            return rechaza(QStringLiteral("El número correlativo de la Póliza de Importación es incorrecto."));
        if (recortado.isEmpty())
            return rechaza(QStringLiteral("Debe ingresar el número correlativo de la Póliza de Importación"));
        return {};
    }
    if (recortado.isEmpty())
        return rechaza(falta);
    // Type 36 allows at most eight characters, and they must pass Es_Numero.
    if (tipo == QLatin1String("36")) {
        if (recortado.size() > 8 || !Utilidades::Es_Numero(recortado))
            return rechaza(QStringLiteral("El número del Comprobante de Pago debe tener máximo ocho caracteres"));
        return {};
    }
    if (en(tipo, {"87", "88"})) {
        if (recortado.size() > 20 || !Utilidades::Es_Numero(recortado))
            return rechaza(QStringLiteral("El número del Comprobante de Pago debe tener máximo 20 caracteres"));
        return {};
    }
    if (en(tipo, {"12", "14", "97"})) {
        // These types are rejected only when Valida_Caracteres holds and the value is zero.
        // Otherwise any entered text is accepted.
        if (Utilidades::Valida_Caracteres(numero) && vb::Val(numero) == 0)
            return rechaza(QStringLiteral("Debe ingresar el número del Comprobante de Pago correctamente"));
        return {};
    }
    // Every remaining type needs a nonzero numeric value. Val reads only the leading number, so
    // "0A" counts as zero.
    if (vb::Val(recortado) == 0)
        return rechaza(QStringLiteral("El número del Comprobante de Pago es incorrecto."));
    return {};
}

// ---- Layout ----

QString Mes_De_Fecha(const QString& fecha)
{
    // "yyyymm" of a "dd/mm/yyyy" date, in the same form as the period texts it is compared with.
    return fecha.mid(6, 4) + fecha.mid(3, 2);
}

Marcos Marcos_Detracc_Ret(const QString& mes)
{
    // Text comparison of "yyyymm". Example: "200205" hides both frames, "200206" shows only
    // retention, and "200207" onward shows both.
    if (mes < QLatin1String("200206"))
        return Marcos::Ocultos;
    if (mes < QLatin1String("200207"))
        return Marcos::SoloRetencion;
    return Marcos::Ambos;
}

bool Es_Formulario_Pago(const QString& serie)
{
    return en(serie, {"1062", "1262", "1662", "9999"});
}

Parte Proveedor_Fijo(const QString& tipo, const QString& fecha)
{
    // These types carry a fixed party number and name. For 54, a year of 2002 or later in the
    // date's last four characters picks the first pair. Any other type returns an empty Parte.
    if (tipo == QLatin1String("24"))
        return {QStringLiteral("20196785044"), QStringLiteral("PERUPETRO S.A.")};
    if (tipo == QLatin1String("27"))
        return {QStringLiteral("20131257750"), QStringLiteral("SEGURO SOCIAL DE SALUD")};
    if (tipo == QLatin1String("54")) {
        if (vb::Val(fecha.right(4)) >= 2002)
            return {QStringLiteral("20100000017"), QStringLiteral("KERVO")};
        return {QStringLiteral("20100000025"), QStringLiteral("DALVU")};
    }
    return {};
}

int Posicion_Tipo_Documento(bool compra, const QString& persona, const QString& operacion, const QString& tipo,
                            int entradas)
{
    // Later tests override earlier ones. Persona "02" ends at 0 when the list has fewer than two
    // entries, and at 5 otherwise. -1 means no preset.
    int posicion = -1;
    if (compra && persona == QLatin1String("02"))
        posicion = 0;
    if (persona == QLatin1String("01") && operacion == QLatin1String("01") && en(tipo, {"01", "34", "35", "36", "37", "55"}))
        posicion = 5;
    if (compra && persona == QLatin1String("01") && operacion == QLatin1String("01") && en(tipo, {"12", "03", "07", "08"}))
        posicion = 5;
    if (persona == QLatin1String("02"))
        posicion = entradas < 2 ? 0 : 5;
    // A list shorter than the position leaves the choice to the user.
    return posicion < entradas ? posicion : -1;
}

// ---- The voucher as it is stored ----

Identificacion Serie_Numero_Grabado(const QString& tipo, bool compra, const QString& serie, const QString& numero,
                                    const QString& desde, const QString& hasta, const QString& aduana,
                                    const QString& serieMaquina)
{
    // Both fields are trimmed. Type 99 stores "desde-hasta", for example "1-50". Customs stores
    // the number, a dash and the first three characters of the customs office.
    Identificacion grabado;
    grabado.serie = serie.trimmed();
    grabado.numero = numero.trimmed();
    if (tipo == QLatin1String("99"))
        grabado.numero = desde.trimmed() + QLatin1Char('-') + hasta.trimmed();
    else if (Es_Aduanas(tipo))
        grabado.numero = numero.trimmed() + QLatin1Char('-') + aduana.left(3).trimmed();
    else if (en(tipo, {"10", "12"}))
        grabado.serie = compra ? SinSerie : serieMaquina.trimmed();
    // An empty series is stored as SinSerie, so the stored series is never empty.
    if (grabado.serie.isEmpty())
        grabado.serie = SinSerie;
    return grabado;
}

ParteGrabada Parte_Grabada(bool compra, const QString& operacion, const QString& tipo, const QString& persona,
                           const QString& documento, const QString& numero)
{
    // Sales of operation "01" with type 03 or 99 store "99" in all three party fields, whatever
    // was entered.
    if (!compra && operacion == QLatin1String("01") && en(tipo, {"03", "99"}))
        return {QStringLiteral("99"), QStringLiteral("99"), QStringLiteral("99")};
    return {persona.trimmed().left(2).trimmed(), documento.trimmed().left(1), numero.trimmed()};
}

int Ancho_de_Documento(const QString& tipoDocumento, int actual)
{
    // Only the first character of the document kind counts. "1" gives width 8, "6" gives 11, "-"
    // keeps the current width, and anything else gives 12.
    const QString codigo = tipoDocumento.trimmed().left(1);
    if (codigo == QLatin1String("1"))
        return 8;
    if (codigo == QLatin1String("6"))
        return 11;
    if (codigo == QLatin1String("-"))
        return actual;
    return 12;
}

QString Mensaje_Sin_Tipo_Cambio(const QString& fecha)
{
    return QStringLiteral("El tipo de cambio para la fecha ") + fecha
           + QStringLiteral(" no está registrado. Para continuar la captura de los datos debe actualizar el tipo de "
                            "cambio en la opción Procesos/Tipo de cambio");
}

namespace {

// The sequence of the voucher checks, one step after another; each step
// answers whether the sequence goes on.
class Revision {
public:
    // tipo is the first two characters of the type text. palabra and parte pick the purchase or
    // sale wording used in the messages.
    Revision(const DatosComprobante& datos, const Hechos& hechos)
        : d(datos), h(hechos), tipo(datos.tipoTexto.left(2)), palabra(datos.compra ? QStringLiteral("detracción")
                                                                                    : QStringLiteral("percepción")),
          parte(datos.compra ? QStringLiteral("proveedor") : QStringLiteral("cliente")),
          persona(datos.persona.left(2).trimmed()), documento(datos.documento.left(1))
    {
    }

    Validacion corre()
    {
        (void)(tipos() && fechaSerieNumero() && identificacion() && mediaUit() && registro() && referencias()
               && detraccion() && retencion());
        return v;
    }

private:
    // Records a message and the control to focus, then returns false so the chain stops.
    bool para(const QString& mensaje, const QString& foco = {})
    {
        anota(mensaje);
        v.foco = foco;
        return false;
    }
    // Marks the voucher invalid and adds a message without stopping the chain.
    void anota(const QString& mensaje)
    {
        v.valido = false;
        v.mensajes << rechaza(mensaje);
    }
    // Stops the chain with a Respuesta from a shared check. An empty message is not added, but
    // validity and focus are still set.
    bool para(const Respuesta& respuesta, const QString& foco)
    {
        v.valido = false;
        if (!respuesta.mensaje.isEmpty())
            v.mensajes << respuesta;
        v.foco = foco;
        return false;
    }
    bool fecha(bool omitePlazo)
    {
        // The entry's date data is copied, then given the type and the omitePlazo choice. avisa is
        // cleared, so no warning text comes back. fueraPlazo is still recorded on the result.
        DatosFecha datos = d.fecha;
        datos.tipo = tipo;
        datos.omitePlazo = omitePlazo;
        datos.avisa = false;
        const Respuesta respuesta = Valida_fecha_emision_pago(datos);
        v.fechaRevisada = true;
        v.fueraPlazo = respuesta.fueraPlazo;
        if (respuesta.valido)
            return true;
        return para(respuesta, QStringLiteral("mskfecha"));
    }

    bool tipos()
    {
        if (d.indiceOperacion == -1)
            return para(d.compra ? QStringLiteral("Debe registrar el tipo de compra")
                                 : QStringLiteral("Debe registrar el tipo de venta"),
                        QStringLiteral("cboTipoCompra"));
        if (d.indiceTipo == -1)
            return para(QStringLiteral("Debe registrar el tipo de comprobante"), QStringLiteral("cboTipoComp"));
        if (tipo == QLatin1String("10") && h.otroDestino)
            return para(QStringLiteral("Verifique lo ingresado  en adquisiciones. El tipo de documento 10 solo puede "
                                       "tener destino 4"),
                        QStringLiteral("cboTipoComp"));
        // contains() searches these dash-joined lists for the two-character type.
        const QString sinIsc = d.compra ? QStringLiteral("03-04-05-10-15-16-17-26-27-28-29-32")
                                        : QStringLiteral("05-10-14-15-16-17-26-27-28-29-32");
        if (sinIsc.contains(tipo) && h.tieneISC)
            return para(d.compra ? QStringLiteral("Verifique lo ingresado  en adquisiciones. Este tipo de documento "
                                                  "no puede tener ISC")
                                 : QStringLiteral("Verifique lo ingresado  en operaciones. Este tipo de documento no "
                                                  "puede tener ISC"),
                        QStringLiteral("cboTipoComp"));
        // Sales of type 12 need the machine serial. It is rejected when empty, and also when it
        // passes Valida_Caracteres but reads as zero.
        if (tipo == QLatin1String("12") && !d.compra) {
            const QString serial = d.serieMaquina.trimmed();
            if (serial.isEmpty())
                return para(QStringLiteral("Debe registrar el número de serie de la máquina registradora"),
                            QStringLiteral("TxtSerieMaqReg"));
            if (Utilidades::Valida_Caracteres(serial) && vb::Val(serial) == 0)
                return para(QStringLiteral("Debe registrar el número de serie de la máquina registradora correctamente."),
                            QStringLiteral("TxtSerieMaqReg"));
        }
        return true;
    }

    bool fechaSerieNumero()
    {
        // Customs vouchers need the customs office first. Their date is checked last, with
        // omitePlazo set, so the period month rule is skipped. Every other type checks the date
        // first, with the month rule.
        const bool aduanas = Es_Aduanas(tipo);
        if (aduanas && d.indiceAduana == -1)
            return para(QStringLiteral("Debe registrar la Aduana de la Póliza de Importación"),
                        QStringLiteral("CboAduanas"));
        if (!aduanas && !fecha(false))
            return false;
        const Respuesta serie = Valida_Serie(tipo, d.serie, d.fecha.fecha, d.compra);
        if (!serie.valido)
            return para(serie, tipo == QLatin1String("12") ? QStringLiteral("TxtSerieMaqReg")
                                                           : QStringLiteral("TxtNum_Serie"));
        const Respuesta numero = Valida_NumeroDocumento(tipo, d.numero, d.desde, d.hasta);
        if (!numero.valido)
            return para(numero, tipo == QLatin1String("99") ? QStringLiteral("TxtDesde") : QStringLiteral("TxtNum_doc"));
        return !aduanas || fecha(true);
    }

    bool identificacion()
    {
        // Type 99 may omit the person. So may sales of operation "01" with type 03 or 12. Every
        // other voucher must name one.
        if (tipo != QLatin1String("99") && d.persona.isEmpty()) {
            const bool exenta = !d.compra && d.operacion == QLatin1String("01") && en(tipo, {"03", "12"});
            if (!exenta)
                return para(QStringLiteral("Debe registrar el tipo de persona"), QStringLiteral("cboTipoPer"));
        }
        if (d.persona.isEmpty())
            return true;
        // Sales to persona "01" with type 15, 16 or 23 skip the document checks.
        if (persona == QLatin1String("01") && !d.compra && en(tipo, {"15", "16", "23"}))
            return true;

        const QString numero = d.numeroParte.trimmed();
        const QString foco = QStringLiteral("TxtNum_doc_prov");
        const bool ruc = documento == QLatin1String("6") && en(persona, {"01", "02"});
        if (d.indiceDocumento == -1)
            return para(QStringLiteral("Debe registrar el tipo de documento"), QStringLiteral("cboTipoDoc"));
        if (numero.isEmpty())
            return para(QStringLiteral("Debe registrar el número de documento"), foco);
        if (Utilidades::Valida_Caracteres(numero) && vb::Val(numero) == 0)
            return para(QStringLiteral("Debe registrar el número de documento correctamente"), foco);
        if (documento == QLatin1String("1") && numero.size() < 8)
            return para(QStringLiteral("La Libreta Electoral o DNI debe tener 8 dígitos"), foco);
        if (ruc && numero.size() != 11)
            return para(QStringLiteral("La longitud del número de RUC debe ser de once digitos"), foco);
        // A new entry whose RUC was neither found valid nor accepted stops with preguntaRuc set
        // and no message. The caller decides how to ask.
        if (!d.modifica && !h.rucValido && !h.rucAceptado) {
            v.valido = false;
            v.preguntaRuc = true;
            return false;
        }
        // A party RUC equal to the declarant's own is rejected, except for types 96 and 54. That
        // message uses the program title.
        if (ruc && d.numeroParte == d.sRuc && !en(tipo, {"96", "54"})) {
            v.valido = false;
            v.mensajes << rechaza(QStringLiteral("El número de RUC del proveedor o cliente no debe ser igual al del "
                                                 "declarante"),
                                  ModCyV::TituloPrograma);
            return false;
        }
        if (persona != QLatin1String("01") && d.nombre.trimmed().isEmpty())
            return para(QStringLiteral("Debe registrar el nombre del ") + parte, QStringLiteral("txtnomdoc"));
        // Persona "01" needs name parts 0 and 2. Any other persona needs the single name field.
        if (persona == QLatin1String("01") && (d.nombres[0].trimmed().isEmpty() || d.nombres[2].trimmed().isEmpty()))
            return para(QStringLiteral("Debe registrar por lo menos el apellido paterno y el primer nombre del ") + parte,
                        QStringLiteral("txtNombres_0"));
        return true;
    }

    bool mediaUit()
    {
        // Only anonymous vouchers are weighed. A total above half the UIT then forces the party's
        // identification.
        if (!d.persona.isEmpty() || tipo == QLatin1String("99"))
            return true;
        // A dollar voucher needs its rate before it can be weighed in soles.
        if (!h.total)
            return para(Mensaje_Sin_Tipo_Cambio(d.fecha.fecha));
        if (*h.total > h.uit.dividedBy(Currency::fromInt(2)))
            return para(QStringLiteral("El importe total del comprobante de pago supera la 1/2 UIT, debe registrar los "
                                       "datos de identificación del cliente."));
        return true;
    }

    bool registro()
    {
        // Existing data may block a new entry. Modifying an entry skips this test.
        if (!d.modifica && !h.registrable)
            return para(d.compra ? QStringLiteral("El comprobante ya fue registrado")
                                 : QStringLiteral("El comprobante ya fue registrado o ha sido anulado"));
        if (!h.hayImportes)
            return para(QStringLiteral("Debe registrar el detalle de las ")
                        + (d.compra ? QStringLiteral("adquisiciones") : QStringLiteral("operaciones")));
        return true;
    }

    bool referencias()
    {
        // When the reference window is open, the reference checks are skipped.
        if (d.abreReferencia)
            return true;
        const QString nota = d.tipoTexto.trimmed().left(2);
        if (en(nota, {"07", "87", "91", "97", "98"}) && !h.hayReferencias)
            return para(nota == QLatin1String("91") ? QStringLiteral("Debe registrar los comprobantes referidos a No "
                                                                     "Domiciliados")
                                                    : QStringLiteral("Debe registrar el detalle de las Notas de "
                                                                     "crédito/débito"));
        // On purchases with a reference, a referred voucher with zero IGV stops the chain, unless
        // destino4 is set.
        if (d.compra && en(nota, {"07", "08", "87", "88", "91", "97", "98"}) && !h.destino4 && h.igvCeroReferencia)
            return para(QStringLiteral("En el documento de la referencia existen comprobantes que tienen el IGV en "
                                       "cero. Registre el monto de IGV en los respectivos comprobantes o registre su "
                                       "importe como no gravado."));
        return true;
    }

    bool percepcion()
    {
        const QString foco = QStringLiteral("TxtNroSeriePer");
        const QString serie = d.seriePercepcion;
        // Despite the names, these are the sales perception fields. detraccion() calls this step
        // only for sales of operation "01", using the same yes/no flags.
        if (serie.isEmpty() && d.detraccionSi)
            return para(QStringLiteral("Registre el número de serie de la ") + palabra, foco);
        if (!en(tipo, {"01", "03", "04", "07", "08"})) {
            if (d.detraccionSi && vb::Val(serie) == 0)
                return para(QStringLiteral("El número de serie de la ") + palabra + QStringLiteral(" no es válido"), foco);
            return true;
        }
        if (!d.detraccionSi)
            return true;
        // A wrong length is always noted. It stops the chain only while the series field is
        // enabled. Otherwise the structure check below still runs.
        if (serie.trimmed().size() != 4) {
            anota(QStringLiteral("El número de serie de la ") + palabra + QStringLiteral(" no tiene la longitud correcta"));
            if (d.seriePercepcionHabilitada) {
                v.foco = foco;
                return false;
            }
        }
        const Respuesta estructura = Valida_Estructura_Serie(serie, tipo, d.fecha.fecha);
        if (!estructura.valido)
            return para(estructura, QString());
        return true;
    }

    bool detraccion()
    {
        if (!d.detraccionHabilitada)
            return true;
        const QString foco = QStringLiteral("TxtNroConstancia");
        // When the frame is enabled, one of the four yes/no choices must be set. A chosen rate is
        // needed when the answer is yes.
        if (!d.retencionSi && !d.retencionNo && !d.detraccionSi && !d.detraccionNo)
            return para(QStringLiteral("Registre si el comprobante de pago está sujeto a ") + palabra);
        if (d.detraccionSi && d.indiceTasa == -1)
            return para(QStringLiteral("Seleccione la tasa de ") + palabra, QStringLiteral("CboTasaDet"));
        if (!d.compra && d.operacion.trimmed() == QLatin1String("01") && !percepcion())
            return false;
        if (!d.detraccionSi)
            return true;
        if (d.constancia.isEmpty())
            return para((d.compra ? QStringLiteral("Registre el número de constancia de la ")
                                  : QStringLiteral("Registre el número de documento de la "))
                            + palabra,
                        foco);
        // A purchase constancy of nine characters or fewer must be wholly numeric. Longer ones go
        // to the structure check.
        if (d.compra && d.constancia.size() <= 9 && !vb::IsNumeric(d.constancia))
            return para(QStringLiteral("El número de la constancia de detracción no es válido"), foco);
        if (vb::Val(d.constancia) == 0)
            return para(QStringLiteral("El número de constancia de la ") + palabra + QStringLiteral(" no es válido"), foco);
        if (d.compra) {
            QString copia = d.constancia;
            // The code returned by Valida_Constancia only adds a message without stopping. The
            // step still returns true, so retencion() runs too.
            switch (ModCyV::Valida_Constancia(copia)) {
            case -1: anota(MensajeEstructuraConstancia); break;
            case -2: anota(QStringLiteral("El número de la constancia de detracción no es válido")); break;
            case -3: anota(QStringLiteral("La fecha de la constancia es mayor a la fecha del sistema")); break;
            default: break;
            }
        }
        return true;
    }

    bool retencion()
    {
        if (d.retencionHabilitada && !d.retencionSi && !d.retencionNo)
            return para(QStringLiteral("Registre si el comprobante de pago está sujeto a Retención"));
        return true;
    }

    // \r separates the lines of this message.
    static inline const QString MensajeEstructuraConstancia =
        QStringLiteral("El número de constancia registrado no corresponde a la estructura de la misma, por favor "
                       "verificar.\rLa estructura debe ser: 18AAMDDZZZZZZZZ \rAA => Año\rM  => Mes (valores de 1 a 9 "
                       "para los nueve primeros meses y A=Octubre, B=Noviembre y C=Diciembre)\rDD => Día\rZZZZZZZZ => "
                       "Número");

    const DatosComprobante& d;
    const Hechos& h;
    const QString tipo;
    const QString palabra;
    const QString parte;
    const QString persona;
    const QString documento;
    // The single result that every step writes into. corre() returns it.
    Validacion v;
};

} // namespace

// A fresh Revision for each call, so no state carries over between validations.
Validacion Valida_Datos(const DatosComprobante& datos, const Hechos& hechos)
{
    return Revision(datos, hechos).corre();
}

// ---- Cancelled ranges of unissued sales vouchers ----

QString Serie_Guardada(const QString& serie)
{
    // A blank series is stored as SinSerie, the same value Serie_Numero_Grabado uses.
    return vacio(serie) ? SinSerie : serie;
}

int Longitud_Serie_Anulada(const QString& tipo)
{
    // Cancelled ranges of these types use a 4-character series. Every other type uses 10.
    return en(tipo, {"01", "03", "04", "07", "08", "23", "34", "35", "37", "50", "52", "53", "54", "91"}) ? 4 : 10;
}

int Filtra_Serie_Anulada(const QString& tipo, const QString& texto, int tecla)
{
    if (en(tipo, {"01", "03", "07", "08"}))
        return letrasYDigitos(texto, tecla);
    return Utilidades::Filtra_Numero(tecla);
}

Respuesta Valida_Serie_Anulada(const QString& tipo, const QString& serie)
{
    // Only types 01 to 04, 07 and 08, compared as text, require a series. Every other type accepts
    // a blank one.
    const bool pideSerie = (tipo >= QLatin1String("01") && tipo <= QLatin1String("04"))
                           || (tipo >= QLatin1String("07") && tipo <= QLatin1String("08"));
    if (pideSerie && vacio(serie))
        return rechaza(QStringLiteral("Debe ingresar la Serie del Comprobante de Pago"));
    return {};
}

Respuesta Valida_Rango(const QString& desde, const QString& hasta)
{
    const double inicial = vb::Val(desde.trimmed());
    const double final_ = vb::Val(hasta.trimmed());
    // Each end must be non-blank and nonzero, and the end may not be below the start. Equal ends
    // are a valid one-number range.
    if (vacio(desde) || inicial == 0)
        return rechaza(QStringLiteral("Debe registrar correctamente el número del Comprobante de Pago inicial."));
    if (vacio(hasta) || final_ == 0)
        return rechaza(QStringLiteral("Debe registrar correctamente el número del Comprobante de Pago final."));
    if (final_ < inicial)
        return rechaza(QStringLiteral("El número del Comprobante de Pago final no puede ser menor al número del "
                                      "Comprobante inicial."));
    return {};
}

QString Numero_Rango(const QString& desde, const QString& hasta)
{
    // Joins the zero-filled ends with a dash. This is the form Rango_De_Numero splits again.
    return ceros(desde, 9) + QLatin1Char('-') + ceros(hasta, 9);
}

Rango Rango_De_Numero(const QString& numero)
{
    const qsizetype guion = numero.indexOf(QLatin1Char('-'));
    Rango rango;
    // Val reads past the leading zeros, so "000000005-000000009" gives 5 to 9. Text with no dash
    // gives a one-number range. An end below the start is raised to the start.
    rango.desde = vb::Val(guion < 0 ? numero : numero.left(guion));
    rango.hasta = guion < 0 ? rango.desde : std::max(rango.desde, vb::Val(numero.mid(guion + 1)));
    return rango;
}

bool Se_Cruzan(const Rango& uno, const Rango& otro)
{
    // Closed ranges cross when they share at least one number. Example: 5–9 and 9–12 cross, while
    // 5–8 and 9–12 do not.
    return uno.desde <= otro.hasta && uno.hasta >= otro.desde;
}

} // namespace ModCompras
