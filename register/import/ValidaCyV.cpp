/*
 * Checks the text fields of imported register lines and payment-means lines one column at a time.
 * Each check returns whether its field passes, and some also rewrite the field in place: trimmed,
 * zero-padded, cut to length, or replaced by a placeholder. Val_Transf_CVS and
 * Val_Transf_Forma_Pagos map a column position to one check each. All checks share the EstadoCarga
 * held by reference: earlier columns store the register kind, voucher type, issue date, party,
 * destination and referenced voucher there, and later columns read them, so a line's columns must
 * be fed in order from position 0. A failing check leaves its code in estado_.sCodError, usually a
 * default set on entry and overwritten through falla for a more specific reason. The helpers in
 * the unnamed namespace compare short codes, dash-separated lists and dd/mm/yyyy dates in place,
 * without building new strings.
 */
#include "ValidaCyV.h"

#include "ModCompras.h"
#include "ModCyV.h"
#include "ModImporta.h"
#include "ModImportacion.h"
#include "Module1.h"
#include "Utilidades.h"
#include "clock/Clock.h"
#include "text/Ansi.h"
#include "values/Values.h"

#include <QDate>
#include <QHash>

#include <algorithm>
#include <charconv>
#include <optional>

namespace {

// Zero text, used both as the amount written for an empty field and as the fill character passed
// to Rellena_Izquierda.
const QString Cero = QStringLiteral("0");
// Twenty 'X' characters, written in place of a series or referenced series that is empty where
// emptiness is allowed.
const QString SinSerie = QString(20, QLatin1Char('X'));

// The value is exactly the code: compared in place, as every position of
// every line asks several lists.
bool es(const QString& valor, const char* codigo)
{
    const qsizetype largo = valor.size();
    qsizetype i = 0;
    // Walks the code up to its terminator. A value shorter than the code fails at its first
    // missing position, and a longer one fails the final length test, so "01" matches only "01",
    // not "0" or "010". Each UTF-16 unit is compared with the code byte read as unsigned.
    for (; codigo[i] != '\0'; ++i) {
        if (i >= largo || valor.at(i).unicode() != static_cast<unsigned char>(codigo[i]))
            return false;
    }
    return i == largo;
}

bool en(const QString& valor, std::initializer_list<const char*> codigos)
{
    // True when the value equals any listed code; an empty code list gives false.
    return std::any_of(codigos.begin(), codigos.end(), [&valor](const char* codigo) { return es(valor, codigo); });
}

// Exact membership in a list of codes each followed by "-".
bool enLista(const QString& valor, const QString& lista)
{
    // An empty value never matches, although an empty segment, such as the one after a trailing
    // "-", has length zero too.
    if (valor.isEmpty())
        return false;
    // Read in place: this runs for several positions of every line.
    const QChar* const buscado = valor.constData();
    const qsizetype largo = valor.size();
    const QChar* const fin = lista.constEnd();
    // Each pass scans one segment up to the next "-" or the end of the list. With list "01-03-12",
    // value "03" matches the second segment, while "0" and "012" fail on length. The loop ends
    // after the segment that reaches the list's end, so an empty list gives false.
    for (const QChar* codigo = lista.constBegin();; ++codigo) {
        const QChar* const inicio = codigo;
        while (codigo != fin && *codigo != QLatin1Char('-'))
            ++codigo;
        if (codigo - inicio == largo && std::equal(inicio, codigo, buscado))
            return true;
        if (codigo == fin)
            return false;
    }
}

bool esLetra(QChar c)
{
    // ASCII letters only: accented letters and "Ñ" do not count as letters here.
    return (c >= QLatin1Char('A') && c <= QLatin1Char('Z')) || (c >= QLatin1Char('a') && c <= QLatin1Char('z'));
}

bool esDigito(QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); }

// A letter among the characters from `desde` (counted from 1) to `hasta`.
bool letraEntre(const QString& texto, int desde, int hasta)
{
    // Positions are 1-based and inclusive, and a `hasta` past the end is clipped. So
    // letraEntre("F001", 2, 4) looks at "001" and gives false, and a `desde` beyond the text looks
    // at nothing.
    for (int i = desde - 1; i < std::min<int>(hasta, int(texto.size())); ++i) {
        if (esLetra(texto.at(i)))
            return true;
    }
    return false;
}

// "yyyymmdd" of a "dd/mm/yyyy" text, by character positions, written in
// `cifras`: every line asks for its days several times.
QStringView diaEn(const QString& fecha, char16_t (&cifras)[8])
{
    const QStringView texto(fecha);
    qsizetype escritas = 0;
    // Year (characters 7-10), month (4-5) and day (1-2) are copied into the caller's buffer, which
    // must outlive the returned view. At most eight units are written, and a shorter text gives a
    // shorter view.
    for (const QStringView parte : {texto.mid(6, 4), texto.mid(3, 2), texto.left(2)}) {
        for (const QChar c : parte)
            cifras[escritas++] = c.unicode();
    }
    return QStringView(cifras, escritas);
}

QString diaDe(const QString& fecha)
{
    char16_t cifras[8];
    // Owning copy of diaEn's result, for callers that keep the day or compare it after the buffer
    // is gone.
    return diaEn(fecha, cifras).toString();
}

QString mesDe(const QString& fecha)
{
    const QStringView texto(fecha);
    // yyyymm of a dd/mm/yyyy text. It is compared with estado_.sPeriodo and passed to the IGV rate
    // lookup.
    QString mes;
    mes.reserve(6);
    mes.append(texto.mid(6, 4)).append(texto.mid(3, 2));
    return mes;
}

// mesDe(fecha) compared with `mes` as texts compare, without the text.
int comparaMes(const QString& fecha, QLatin1StringView mes)
{
    const QStringView texto(fecha);
    char16_t cifras[6];
    qsizetype escritas = 0;
    for (const QStringView parte : {texto.mid(6, 4), texto.mid(3, 2)}) {
        for (const QChar c : parte)
            cifras[escritas++] = c.unicode();
    }
    // For digit strings of equal length, text order is numeric order, so comparaMes(f, "200207")
    // >= 0 holds when f's month is that month or later.
    return QStringView(cifras, escritas).compare(mes);
}

// vb::Val of a field. Plain digits with at most one point, the usual amount
// or number, are read the short way to the same value: both round the
// exact decimal to the nearest double.
double valorDe(const QString& texto)
{
    char cifras[20];
    const qsizetype largo = texto.size();
    bool punto = false;
    bool digito = false;
    // The loop does not run for texts over 20 characters, which then go to vb::Val below. Any
    // character other than a digit or a first point hands the text to vb::Val at once. So "12.50"
    // is read here as 12.5, while "1,000", "-3" and "1.2.3" go to vb::Val.
    for (qsizetype i = 0; i < largo && largo <= qsizetype(sizeof cifras); ++i) {
        const char16_t c = texto.at(i).unicode();
        if (c >= u'0' && c <= u'9')
            digito = true;
        else if (c != u'.' || punto)
            return vb::Val(texto);
        else
            punto = true;
        cifras[i] = char(c);
    }
    // A text with no digit, such as "" or ".", also goes to vb::Val, and from_chars must consume
    // every character for its result to be kept.
    double valor = 0;
    if (!digito || largo > qsizetype(sizeof cifras)
        || std::from_chars(cifras, cifras + largo, valor).ptr != cifras + largo)
        return vb::Val(texto);
    return valor;
}

// An amount of the file; 0 for what reads as no amount or out of range.
Currency montoDe(const QString& valor)
{
    // Currency::parse is tried first. When it yields nothing, the value read as valorDe reads it
    // is converted, and a conversion that throws gives the default Currency.
    if (const auto leido = Currency::parse(valor))
        return *leido;
    const double numero = valorDe(valor);
    try {
        return Currency::fromDouble(numero);
    } catch (const std::exception&) {
        return {};
    }
}

// Form of an amount whose numeric value is `numero`: digits and one point,
// at most ten whole digits and thirteen characters. The code of the last
// failing test; "" when it passes. One pass: every amount of every line
// comes through here.
QString formaDelMonto(const QString& valor, double numero, bool (*aceptaCaracter)(QChar))
{
    QString codigo;
    qsizetype puntos = 0;
    qsizetype punto = -1;
    // A single scan counts the points, remembers the index of the first one, and marks "0120" for
    // any character that is neither a digit, a point nor accepted by aceptaCaracter.
    for (qsizetype i = 0; i < valor.size(); ++i) {
        const QChar caracter = valor.at(i);
        if (caracter == QLatin1Char('.')) {
            if (puntos++ == 0)
                punto = i;
        } else if (!esDigito(caracter) && !aceptaCaracter(caracter)) {
            codigo = QStringLiteral("0120");
        }
    }
    // Each later test overwrites the code of the earlier ones, except two or more points, which
    // return "0122" at once. Examples: "1.2.3" gives "0122". "12345678901.5" has its point at
    // index 11 and gives "0123", as does "12345678901", with no point and 11 characters.
    // "1234567890.123" has its point at index 10 but 14 characters, and gives "0124".
    if (numero < 0)
        codigo = QStringLiteral("0121");
    if (puntos > 1)
        return QStringLiteral("0122");
    if (punto > 10)
        codigo = QStringLiteral("0123");
    if (puntos == 0 && valor.size() > 10)
        codigo = QStringLiteral("0123");
    if (puntos == 1 && valor.size() > 13)
        codigo = QStringLiteral("0124");
    return codigo;
}

bool soloNumeros(QChar caracter)
{
    // Accepts what ModCyV::Solo_Numeros accepts for the character's ansi code. The line's own
    // amounts use it, while the referenced and payment amounts use caracterValido.
    int tecla = ansi::code(caracter);
    return ModCyV::Solo_Numeros(tecla);
}

bool caracterValido(QChar caracter) { return Utilidades::Valida_Caracteres(QString(caracter)); }

// The text check of names and free numbers: "Ñ" and "ñ" give way to their
// plain letters first.
bool textoValido(QString& valor)
{
    // The value is trimmed and run through Normaliza_Texto only when it holds Ñ or ñ, so callers
    // see their field rewritten only then. Valida_Texto then judges the rewritten text.
    if (valor.contains(QChar(0x00D1)) || valor.contains(QChar(0x00F1)))
        valor = Utilidades::Normaliza_Texto(valor.trimmed());
    return Utilidades::Valida_Texto(valor);
}

// Series rules of an invoice-like voucher by its issue day: from December
// 2012 a letter after the first character only behind "F", and "E" only as
// "E001"; from 19 July 2010 a letter or digit first and digits after it;
// before, digits only.
bool serieFacturaValida(const QString& serie, QStringView dia)
{
    // An empty series has a null first character, which is neither letter nor digit, so it fails
    // the middle rule. letraDespues looks only at the characters from the second on.
    const QChar primero = serie.isEmpty() ? QChar() : serie.at(0);
    const bool letraDespues = letraEntre(serie, 2, int(serie.size()));
    // The day is yyyymmdd text, so comparing texts orders the days.
    if (dia >= QLatin1String("20121201")) {
        if (primero != QLatin1Char('F') && letraDespues)
            return false;
        // "E001" passes and "E002" fails. "F0A1" passes, because the letter-after rule spares a
        // leading F.
        return !(primero == QLatin1Char('E') && serie.mid(1, 3) != QLatin1String("001"));
    }
    if (dia >= QLatin1String("20100719"))
        return (esLetra(primero) || esDigito(primero)) && !letraDespues;
    // Before both days, vb::IsNumeric alone decides.
    return vb::IsNumeric(serie);
}

// A rule of the referenced voucher's series and number.
struct Regla {
    // Requerido refuses an empty value. ConX turns an empty value into SinSerie and passes it.
    // SoloX always writes SinSerie and passes only a value that came empty.
    enum Vacio { Requerido, ConX, SoloX } vacio = Requerido;
    // Longest accepted length, tested before the class and zero checks.
    int maximo = 0;
    // Libre adds no character test. The other classes call Valida_Caracteres, Es_Numero or
    // ModImportacion::Cadena_Todos.
    enum Clase { Libre, Caracteres, Numero, Permitido } clase = Libre;
    // NoCero refuses a value that reads as 0. NoCeroSiCaracteres refuses it only when
    // Valida_Caracteres also accepts it.
    enum Cero { Admite, NoCero, NoCeroSiCaracteres } cero = Admite;
    int ceros = 0;   // filled with zeros to this width once the rule passed
};

struct FilaRegla {
    const char* tipos;   // reference types, "-"-ended
    Regla regla;
};

using R = Regla;

std::optional<Regla> reglaDe(const QString& tipoRef, std::initializer_list<FilaRegla> filas)
{
    // The first row whose list holds the type wins. A type found in no row gives no rule, which
    // every caller counts as a failure.
    for (const FilaRegla& fila : filas) {
        if (enLista(tipoRef, QString::fromLatin1(fila.tipos)))
            return fila.regla;
    }
    return std::nullopt;
}

bool aplicaRegla(QString& dato, const Regla& regla)
{
    // Emptiness is settled before length and class, and padding happens only after every test has
    // passed, so a refused value is left as given. With req4, "1" becomes "0001" once it passes
    // the character test.
    if (regla.vacio == Regla::SoloX) {
        const bool vacio = dato.isEmpty();
        dato = SinSerie;
        return vacio;
    }
    if (dato.isEmpty()) {
        if (regla.vacio != Regla::ConX)
            return false;
        dato = SinSerie;
        return true;
    }
    if (dato.size() > regla.maximo)
        return false;
    if (regla.clase == Regla::Caracteres && !Utilidades::Valida_Caracteres(dato))
        return false;
    if (regla.clase == Regla::Numero && !Utilidades::Es_Numero(dato))
        return false;
    if (regla.clase == Regla::Permitido && !ModImportacion::Cadena_Todos(dato, false))
        return false;
    if (regla.cero == Regla::NoCero && valorDe(dato) == 0)
        return false;
    if (regla.cero == Regla::NoCeroSiCaracteres && Utilidades::Valida_Caracteres(dato) && valorDe(dato) == 0)
        return false;
    if (regla.ceros > 0)
        dato = Utilidades::Rellena_Izquierda(dato, regla.ceros, Cero);
    return true;
}

QString nombreDocumento(const QString& tipo)
{
    // Built once and shared by every call; an unknown type, the empty one included, gives
    // "DOCUMENTO NO EXISTE".
    static const QHash<QString, QString> nombres = {
        {QStringLiteral("0"), QStringLiteral("OTROS")},       {QStringLiteral("1"), QStringLiteral("L.E / DNI")},
        {QStringLiteral("2"), QStringLiteral("CARNET FFPP")}, {QStringLiteral("3"), QStringLiteral("CARNET FFAA")},
        {QStringLiteral("4"), QStringLiteral("CARNET EXT.")}, {QStringLiteral("6"), QStringLiteral("RUC")},
        {QStringLiteral("7"), QStringLiteral("PASAPORTE")},   {QStringLiteral("-"), QStringLiteral("SIN DOCUMENTO")}};
    return nombres.value(tipo, QStringLiteral("DOCUMENTO NO EXISTE"));
}

} // namespace

// Both are held by reference, so the context and state must outlive this object, and every change
// made here is visible to anyone else holding that state.
ValidaCyV::ValidaCyV(ContextoCyV& contexto, EstadoCarga& estado)
    : contexto_(contexto)
    , estado_(estado)
{
}

bool ValidaCyV::falla(const char* codigo)
{
    // Returns false so a check can write valido = falla("x") or return ok || falla("x"). With no
    // code, it fails but keeps the code already set. Because valido is simply overwritten, the
    // code left at the end is that of the last failing test.
    if (codigo)
        estado_.sCodError = QString::fromLatin1(codigo);
    return false;
}

// Tests the voucher type that column 1 stored in sTipPago.
bool ValidaCyV::tipo(std::initializer_list<const char*> tipos) const { return en(estado_.sTipPago, tipos); }

bool ValidaCyV::parteLibre() const
{
    // Types under which the party columns may stay empty: 99 always, and 03 when compra() is
    // false.
    return tipo({"99"}) || (!compra() && tipo({"03"}));
}

ValidaCyV::Rama ValidaCyV::rama() const
{
    // Four branches come from compra() and whether the kind is "01". Any other kind, an invalid
    // one included, falls into a 02 branch.
    const bool interna = es(estado_.sTipRegistro, "01");
    if (compra())
        return interna ? Rama::Compras01 : Rama::Compras02;
    return interna ? Rama::Ventas01 : Rama::Ventas02;
}

bool ValidaCyV::Val_Transf_CVS(QString& Dato, int Posicion)
{
    // The run's fields come trimmed: most need no copy.
    if (!Dato.isEmpty() && (Dato.front().isSpace() || Dato.back().isSpace()))
        Dato = Dato.trimmed();
    // Positions past 30 pass untouched. Checks that take Dato by non-const reference may rewrite
    // it, and the caller's field keeps the rewritten value.
    switch (Posicion) {
    case 0: return tipoRegistro(Dato);
    case 1: return tipoComprobante(Dato);
    case 2: return fechaEmision(Dato);
    case 3: return serie(Dato);
    case 4: return numero(Dato);
    case 5: return tipoPersona(Dato);
    case 6: return tipoDocumento(Dato);
    case 7: return numeroDocumento(Dato);
    case 8: return razonSocial(Dato);
    case 9: return destino(Dato);
    case 10: return numeroDestino(Dato);
    case 11:
    case 12:
    case 13:
    case 14: return importe(Dato, Posicion);
    case 15:
    case 16:
    case 17:
    case 18: return nombres(Dato, Posicion);
    case 19: return moneda(Dato);
    case 20: return serieMaquina(Dato);
    case 21: return indicador(Dato);
    case 22: return tasaDetraccion(Dato);
    case 23: return constancia(Dato);
    case 24: return retencion(Dato);
    case 25: return tipoReferencia(Dato);
    case 26: return serieReferencia(Dato);
    case 27: return numeroReferencia(Dato);
    case 28: return fechaReferencia(Dato);
    case 29:
    case 30: return importeReferencia(Dato, Posicion);
    default: return true;
    }
}

// ---- Voucher and party ---------------------------------------------------------

bool ValidaCyV::tipoRegistro(const QString& Dato)
{
    estado_.sTipRegistro.clear();
    estado_.sCodError = QStringLiteral("0100");
    // The code is set before the test, so this check fails without falla.
    const bool valido = en(Dato, {"01", "02"});
    // Stored even when invalid, so later columns branch on what the line says.
    estado_.sTipRegistro = Dato;
    return valido;
}

bool ValidaCyV::tipoComprobante(const QString& Dato)
{
    estado_.sCodError = QStringLiteral("0101");
    const QString& registro = estado_.sTipRegistro;
    const bool externo = es(registro, "02");
    // The type must be two characters long and in its branch's list. Purchases use the state's 01
    // or 02 list, kind 02 sales a fixed list, and other sales the state's sales list. The tests
    // that follow can only remove types.
    bool valido = Dato.size() == 2;
    QString lista;
    if (compra())
        lista = externo ? estado_.sListaCDP02 : estado_.sListaCDP01;
    else
        lista = externo ? QStringLiteral("01-03-12-07-08-34-35-36-37") : estado_.sListaCDPVenta;
    if (!enLista(Dato, lista))
        valido = false;
    if (es(Dato, "99") && (externo || compra()))
        valido = false;
    if (es(Dato, "96") && (compra() || externo))
        valido = false;
    if (!compra() && es(registro, "01") && en(Dato, {"27", "13", "14"}))
        valido = false;
    if (en(Dato, {"26", "29", "30", "32"}) && (!compra() || externo))
        valido = false;
    // Stored even when refused, since tipo() reads it in every later column.
    estado_.sTipPago = Dato;
    return valido;
}

bool ValidaCyV::fechaEmision(const QString& Dato)
{
    // Stored before any test, so later columns, such as the series day rules, the IGV rate month
    // and the fixed providers, see the date as written even when it fails.
    estado_.sFecEmision = Dato;
    if (Dato.isEmpty())
        return falla("0103");
    // The order fixes the code: empty, then range, then ValidaFecha, then the sales period.
    if (!Utilidades::Fecha_En_Rango(Dato, QStringLiteral("01/10/1993"), QStringLiteral("01/01/2500")))
        return falla("0218");
    if (!ValidaFecha(Dato, false))
        return falla("0104");
    // Sales belong to the month of the period itself.
    if (!compra() && mesDe(Dato) != estado_.sPeriodo)
        return falla("0104");
    return true;
}

bool ValidaCyV::ValidaFecha(const QString& sFecha, bool bOPC) const
{
    char16_t cifras[8];
    // A day after estado_.Hoy_Texto(), compared as text, fails, and so does a date that
    // ModImporta::Dia_Del_Archivo refuses. Unless bOPC is set, the date's yyyymm must not pass
    // sPeriodo.
    const QStringView dia = diaEn(sFecha, cifras);
    if (dia > QStringView(estado_.Hoy_Texto()))
        return false;
    if (!ModImporta::Dia_Del_Archivo(sFecha))
        return false;
    return bOPC || dia.left(6) <= QStringView(estado_.sPeriodo);
}

bool ValidaCyV::serie(QString& Dato)
{
    estado_.sCodError = QStringLiteral("0105");
    bool valido = true;
    const bool compras01 = compra() && es(estado_.sTipRegistro, "01");
    const bool compras02 = compra() && es(estado_.sTipRegistro, "02");
    char16_t cifras[8];
    // The day rules read the issue date stored by column 2.
    const QStringView dia = diaEn(estado_.sFecEmision, cifras);

    if (tipo({"01", "03", "04", "07", "08", "23", "34", "35", "37", "55"})) {
        // One to four digits pass before any rule of the day.
        const bool digitos = !Dato.isEmpty() && Dato.size() <= 4 && ModImporta::Es_Entero(Dato);
        if (digitos) {
            // passes this stage
        } else if (tipo({"23", "34", "35", "37", "55"})) {
            // For these types a series that is empty, over four characters or not an integer
            // fails: empty with "0210", anything else keeping "0105".
            valido = Dato.isEmpty() ? falla("0210") : falla();
        } else {
            // Numeric text that is not a plain integer of 1-4 digits is padded to 4, and anything
            // whose length is then not 4 fails before the day rules.
            if (vb::IsNumeric(Dato))
                Dato = Utilidades::Rellena_Izquierda(Dato, 4, Cero);
            if (Dato.size() != 4) {
                valido = false;
            } else {
                const QChar primero = Dato.at(0);
                const bool letra = letraEntre(Dato, 1, 4);
                const bool x001 = Dato.mid(1, 3) == QLatin1String("001");
                const bool xb01 = Dato.mid(1, 3) == QLatin1String("B01");
                // After the later day, type 04 takes E only as E001 and no letter elsewhere. Types
                // 07 and 08 take E only as E001 or EB01. With F, B or S first they allow letters
                // after it, while any other first character needs no letter in positions 2-4.
                if (dia >= QLatin1String("20121201") && tipo({"04"})) {
                    if (primero == QLatin1Char('E') ? !x001 : letra)
                        valido = false;
                } else if (dia >= QLatin1String("20121201") && tipo({"07", "08"})) {
                    if (primero == QLatin1Char('E'))
                        valido = x001 || xb01;
                    else if (!en(QString(primero), {"F", "B", "S"}) && letraEntre(Dato, 2, 4))
                        valido = false;
                } else if (!serieFacturaValida(Dato, dia)) {
                    valido = false;
                }
            }
        }
    } else {
        // Other types allow up to 20 characters for 12 and 10 for the rest. Kind 02 purchases of
        // types 50-54 have no length limit here, since serieExterna checks their form.
        const bool sinLimite = compras02 && tipo({"50", "52", "53", "54"});
        const int maximo = tipo({"12"}) ? 20 : 10;
        if (!sinLimite && Dato.size() > maximo)
            valido = false;
    }

    // The tests below run for every type after the first stage, and each may overwrite the code.
    const bool lleno = !Dato.isEmpty();
    if (tipo({"10"}) && lleno)
        valido = falla("0203");
    if (compras01 && lleno
        && tipo({"11", "13", "15", "16", "17", "18", "21", "22", "23", "24", "25", "26", "27", "28", "29", "30", "32",
                 "34", "35", "37"})
        && !Utilidades::Valida_Caracteres(Dato))
        valido = false;
    // textoValido may rewrite Dato when it holds Ñ or ñ.
    if (compras01 && tipo({"14"}) && lleno && !textoValido(Dato))
        valido = falla("0115");
    if (tipo({"36"}) && !compras02 && (Dato.isEmpty() || Dato.size() > 4 || !Utilidades::Es_Numero(Dato)))
        valido = falla("0105");
    if (compras01 && tipo({"87", "88"}) && (Dato.isEmpty() || Dato.size() > 10 || !Utilidades::Es_Numero(Dato)))
        valido = falla("0105");
    if (compras01 && tipo({"12"}) && lleno)
        valido = falla("0204");
    if (compras01 && tipo({"06"}) && lleno && !Utilidades::Valida_Caracteres(Dato))
        valido = falla("0105");
    if (!compra() && tipo({"12"}) && !lleno)
        valido = falla("0105");
    // The caller's outcome goes on to serieExterna, which can only turn it false, and which writes
    // SinSerie for an empty series.
    return serieExterna(Dato, compras02, valido);
}

// The last rules of a series, alike for vouchers and payments: the form
// numbers of types 91 and 98, no series for 97, the customs series of
// office (3), year (4) and number, and the no-series placeholder.
bool ValidaCyV::serieExterna(QString& Dato, bool compras02, bool valido)
{
    // valido comes in from the caller's own tests and only turns false here.
    if (compras02 && tipo({"91", "98"}) && !ModCompras::Es_Formulario_Pago(Dato))
        valido = falla("0219");
    if (compras02 && tipo({"97"}) && !Dato.isEmpty())
        valido = falla("0105");
    if (compras02 && tipo({"50", "52", "53", "54"})) {
        // A customs series needs 8 to 13 digits: an office (characters 1-3) in sLista508, a year
        // (4-7) from 1900 up to the current year, and a number padded to 6 digits. "1182019123",
        // if its office is listed, becomes "1182019000123".
        if (Dato.size() < 8 || Dato.size() > 13 || !Utilidades::Es_Numero(Dato)) {
            valido = falla("0260");
        } else if (!enLista(Dato.left(3), estado_.sLista508)) {
            valido = falla("0264");
        } else {
            const double anio = valorDe(Dato.mid(3, 4));
            if (anio > estado_.Hoy().year())
                valido = falla("0261");
            else if (anio < 1900)
                valido = falla("0262");
            // Padding happens only when everything has passed, the caller's tests included, so a
            // refused series keeps its form.
            if (valido)
                Dato = Dato.left(7) + Utilidades::Rellena_Izquierda(Dato.mid(7, 6), 6, Cero);
        }
    }
    // An empty series leaves as SinSerie only after every test, so the checks above saw it empty.
    if (Dato.isEmpty())
        Dato = SinSerie;
    return valido;
}

bool ValidaCyV::numero(QString& Dato)
{
    estado_.sCodError = QStringLiteral("0106");
    // Every type is limited to 20 characters, and the branches add the type's own rules.
    bool valido = Dato.size() <= 20;
    const bool compras01 = compra() && es(estado_.sTipRegistro, "01");
    const bool compras02 = compra() && es(estado_.sTipRegistro, "02");
    if (tipo({"99"})) {
        if (!ModImporta::ValidaNumeroCDP99(Dato))
            valido = false;
    } else if (tipo({"12"})) {
        if (Dato.isEmpty())
            valido = false;
        if (!textoValido(Dato))
            valido = falla("0115");
    } else if (tipo({"36"})) {
        if (!compras02 && (Dato.isEmpty() || !Utilidades::Es_Numero(Dato)))
            valido = false;
    } else if (tipo({"87", "88"})) {
        if (compras01) {
            if (Dato.isEmpty() || !Utilidades::Es_Numero(Dato))
                valido = false;
            // A number that reads as 0 fails when Valida_Caracteres accepts it, so an all-zero
            // number is refused.
            if (Utilidades::Valida_Caracteres(Dato) && valorDe(Dato) == 0)
                valido = false;
        }
    } else if (compras01 && tipo({"14"})) {
        if (Dato.isEmpty())
            valido = false;
        if (!textoValido(Dato))
            valido = falla("0115");
    } else if (compras02 && tipo({"50", "52", "53", "54"})) {
        if (!Dato.isEmpty())
            valido = falla("0263");
    } else if (compras02 && tipo({"97"})) {
        if (Dato.isEmpty() || Dato.size() > 20) {
            valido = false;
        } else {
            if (!textoValido(Dato))
                valido = falla("0115");
            if (vb::IsNumeric(Dato) && valorDe(Dato) <= 0)
                valido = false;
        }
    } else {
        // Default: a positive integer, so "" and "0" fail.
        if (Dato.isEmpty() || !ModImporta::Es_Entero(Dato) || valorDe(Dato) <= 0)
            valido = false;
    }
    return valido;
}

bool ValidaCyV::tipoPersona(const QString& Dato)
{
    estado_.sCodError = QStringLiteral("0107");
    bool valido = true;
    // Under a free type, an empty person skips the code check, but the type tests below still run.
    // For a purchase of type 99, only empty passes.
    const bool libreVacio = parteLibre() && Dato.isEmpty();
    const bool compras01 = compra() && es(estado_.sTipRegistro, "01");
    const bool ventas01 = !compra() && es(estado_.sTipRegistro, "01");
    const bool externo = es(estado_.sTipRegistro, "02");
    const bool persona = es(Dato, "01");
    const bool empresa = es(Dato, "02");
    const bool noDomiciliado = es(Dato, "03");

    if (!libreVacio && (Dato.size() != 2 || !en(Dato, {"01", "02", "03"})))
        valido = false;
    if (compra()) {
        if (tipo({"91", "50", "52", "53", "97", "98"}) && !noDomiciliado)
            valido = false;
        if (tipo({"14", "27", "24", "87", "88"}) && !empresa)
            valido = false;
        if (tipo({"03"}) && !externo && noDomiciliado)
            valido = false;
        if (tipo({"04"}) && !persona)
            valido = false;
        if (tipo({"22"}) && empresa)
            valido = false;
        if (tipo({"99"}) && !Dato.isEmpty())
            valido = false;
        if (tipo({"10"}) && empresa)
            valido = false;
        if (compras01 && enLista(estado_.sTipPago, QStringLiteral("05-11-13-18-24-26-27-28-29-30-32")) && persona)
            valido = falla("0207");
        if (compras01 && !enLista(estado_.sTipPago, QStringLiteral("05-06-10-11-13-21-22")) && noDomiciliado)
            valido = false;
    } else {
        if (ventas01 && tipo({"25"}) && noDomiciliado)
            valido = false;
        if (externo && tipo({"03"}) && !noDomiciliado)
            valido = false;
        if (tipo({"99"}) && !Dato.isEmpty())
            valido = false;
        if (ventas01 && tipo({"03", "25", "34", "35", "36", "37", "96"}) && noDomiciliado)
            valido = false;
    }
    if (es(estado_.sTipRegistro, "01") && tipo({"01", "07", "08", "55"}) && noDomiciliado)
        valido = false;
    if (compra() && externo && tipo({"54"}) && !empresa)
        valido = falla("0107");
    // Stored even when refused; the document, name, amount and reference columns read it.
    estado_.sTipPersona = Dato;
    return valido;
}

bool ValidaCyV::tipoDocumento(const QString& Dato)
{
    estado_.sCodError = QStringLiteral("0108");
    bool valido = true;
    const QString& persona = estado_.sTipPersona;
    const bool compras01 = compra() && es(estado_.sTipRegistro, "01");
    const bool ruc = es(Dato, "6");
    // An empty document under a free type skips the person tests in this block. The sales "0" test
    // and the type 54 test below run in every case.
    if (!(Dato.isEmpty() && parteLibre())) {
        if (compra() && tipo({"55", "01"}) && !ruc)
            valido = false;
        if (compras01 && tipo({"08", "07"}) && !ruc)
            valido = false;
        if (!compra() && es(estado_.sTipRegistro, "01") && tipo({"01", "34", "35", "36", "37", "55"})
            && !ruc)
            valido = false;
        if (es(persona, "01") && !en(Dato, {"1", "2", "3", "4", "6", "7", "-"})
            && !(tipo({"04"}) && es(Dato, "0")))
            valido = false;
        if (es(persona, "01") && compras01 && tipo({"01", "03", "12", "55"}) && !ruc)
            valido = falla("0109");
        if (es(persona, "01") && compras01 && tipo({"04"}) && !en(Dato, {"-", "0", "1"}))
            valido = falla("0108");
        if (es(persona, "02") && !ruc)
            valido = falla("0109");
        if (es(persona, "03") && !en(Dato, {"-", "7"}))
            valido = falla("0110");
    }
    if (!compra() && es(Dato, "0"))
        valido = falla("0109");
    if (compra() && es(estado_.sTipRegistro, "02") && tipo({"54"}) && es(persona, "02")
        && !ruc)
        valido = falla("0109");
    // Stored even when refused, for the number and name columns.
    estado_.sTipDocSel = Dato;
    return valido;
}

bool ValidaCyV::numeroDocumento(const QString& Dato)
{
    estado_.sCodError = QStringLiteral("0111");
    // Names the document type for the message, whatever the outcome.
    estado_.sDetalleError = nombreDocumento(estado_.sTipDocSel);
    bool valido = true;
    const QString& persona = estado_.sTipPersona;
    const QString& documento = estado_.sTipDocSel;
    const bool domiciliado = !es(persona, "03");
    // Refuses a number that reads as zero when Valida_Caracteres accepts it; the domiciled cases
    // share it.
    const auto ceroFalla = [&] {
        if (Utilidades::Valida_Caracteres(Dato) && valorDe(Dato) == 0)
            valido = false;
    };
    if (!(Dato.isEmpty() && parteLibre())) {
        if (domiciliado && es(documento, "6")) {
            ceroFalla();
            if (Dato.size() != 11)
                valido = falla("0112");
            if (!ModImporta::Es_Entero(Dato))
                valido = falla("0111");
            // A RUC equal to the state's own sRuc fails, except on type 96.
            if (!tipo({"96"}) && Dato == estado_.sRuc)
                valido = falla("0151");
        }
        if (domiciliado && es(documento, "1")) {
            ceroFalla();
            if (Dato.size() != 8 || !ModImporta::Es_Entero(Dato))
                valido = falla("0111");
        }
        if (domiciliado && en(documento, {"0", "2", "3", "4", "7"})) {
            ceroFalla();
            if (Dato.isEmpty() || Dato.size() > 12)
                valido = falla("0111");
        }
        if (!domiciliado && es(documento, "7")) {
            if (Dato.isEmpty() || Dato.size() > 12)
                valido = falla("0113");
            if (Utilidades::Valida_Caracteres(Dato) ? valorDe(Dato) == 0 : !Utilidades::Es_Alfanumerico(Dato))
                valido = false;
        }
        if (!domiciliado && es(documento, "-") && !Dato.isEmpty())
            valido = falla("0113");
    }
    // Parties that some voucher types name by themselves.
    if (es(persona, "02") && es(documento, "6") && compra()) {
        const bool externo = es(estado_.sTipRegistro, "02");
        if ((externo && tipo({"54"})) || (!externo && tipo({"27", "24"}))) {
            // The expected number depends on the type and the issue date through
            // ModCompras::Proveedor_Fijo, and a mismatch puts it in sDetalleError for the message.
            const QString esperado = ModCompras::Proveedor_Fijo(estado_.sTipPago, estado_.sFecEmision).documento;
            if (Dato != esperado) {
                estado_.sDetalleError = esperado;
                valido = falla("0209");
            }
        }
    }
    estado_.sNumDocSel = Dato;
    return valido;
}

bool ValidaCyV::razonSocial(QString& Dato)
{
    estado_.sCodError = QStringLiteral("0114");
    // A natural person's names come in their own columns.
    if (es(estado_.sTipPersona, "01"))
        return true;
    // Empty passes only under a free type, and then none of the checks below run.
    if (Dato.isEmpty())
        return parteLibre();
    bool valido = true;
    // Cut to 40 characters before the text check, so an over-long name passes shortened rather
    // than failing.
    if (Dato.size() > 40)
        Dato = Dato.left(40);
    if (!textoValido(Dato))
        valido = falla("0115");
    if (Dato.isEmpty())
        valido = false;
    const bool empresa = es(estado_.sTipPersona, "02") && es(estado_.sTipDocSel, "6");
    // Compared upper-cased and whole against the fixed names, so any other spelling fails.
    const QString nombre = Dato.toUpper();
    if (empresa && es(estado_.sTipRegistro, "01")) {
        if (tipo({"24"}) && !es(nombre, "PERU PETRO S.A."))
            valido = falla("0217");
        if (tipo({"27"}) && !es(nombre, "SEGURO SOCIAL DE SALUD"))
            valido = falla("0217");
    }
    if (empresa && compra() && es(estado_.sTipRegistro, "02") && tipo({"54"})
        && nombre != ModCompras::Proveedor_Fijo(estado_.sTipPago, estado_.sFecEmision).nombre)
        valido = falla("0217");
    return valido;
}

bool ValidaCyV::destino(const QString& Dato)
{
    estado_.sCodError = QStringLiteral("0116");
    bool valido;
    // Purchases take 1 to 5, and sales 1 to 3, with kind 02 sales taking only 2.
    if (compra())
        valido = en(Dato, {"1", "2", "3", "4", "5"});
    else
        valido = en(Dato, {"1", "2", "3"})
                 && (!es(estado_.sTipRegistro, "02") || es(Dato, "2"));
    // Stored even when refused; numeroDestino and the amount columns read it.
    estado_.sDestinoLinea = Dato;
    return valido;
}

bool ValidaCyV::numeroDestino(const QString& Dato)
{
    estado_.sCodError = QStringLiteral("0117");
    bool valido = true;
    const QString& destino = estado_.sDestinoLinea;
    // Purchase destinations 1-4 and sales destinations 1-2 need "1". Purchase destination 5 takes
    // 1-4, and sales destination 3 takes 1-2. An unlisted destination adds no rule here.
    if (compra()) {
        if (en(destino, {"1", "2", "3", "4"}) && !es(Dato, "1"))
            valido = false;
        if (es(destino, "5") && !en(Dato, {"1", "2", "3", "4"}))
            valido = false;
        if (tipo({"10"}) && !es(destino, "4"))
            valido = falla("0206");
    } else {
        if (en(destino, {"1", "2"}) && !es(Dato, "1"))
            valido = false;
        if (es(destino, "3") && !en(Dato, {"1", "2"}))
            valido = false;
    }
    // Stored with the destination; the pair picks the IGV rules in importe and importeReferencia.
    estado_.sNroDestinoLinea = Dato;
    return valido;
}

// ---- Amounts ---------------------------------------------------------------------

bool ValidaCyV::importe(QString& Dato, int Posicion)
{
    static const QString detalles[] = {QStringLiteral("monto de venta"), QStringLiteral("monto de isc"),
                                       QStringLiteral("monto igv"), QStringLiteral("monto otros")};
    // Indexed by Posicion - 11, so only positions 11 to 14 may come here.
    estado_.sDetalleError = detalles[Posicion - 11];
    const bool esBase = Posicion == 11;
    const bool esIsc = Posicion == 12;
    const bool esIgv = Posicion == 13;
    // These types carry no ISC: an empty one passes untouched and left empty, and any value fails
    // with "0152".
    if (esIsc && enLista(estado_.sTipPago, QStringLiteral("04-05-10-15-16-17-26-27-28-29-32")))
        return Dato.isEmpty() || falla("0152");
    estado_.sCodError = QStringLiteral("0118");

    bool valido = true;
    const QString& destino = estado_.sDestinoLinea;
    const QString& numero = estado_.sNroDestinoLinea;
    const auto enDestino = [&](const char* d, const char* n) {
        return es(destino, d) && es(numero, n);
    };
    // Destination 4 with number 1 and destination 5 with number 4 are the pairs without IGV.
    const bool sinIgv = enDestino("4", "1") || enDestino("5", "4");
    const bool externa = compra() && es(estado_.sTipRegistro, "02");
    // For kind 02 purchases with IGV, the base must come empty, since it is derived from the IGV
    // further down.
    if (externa && esBase && !sinIgv && !Dato.isEmpty())
        return falla("0251");

    const double valor = valorDe(Dato);
    // A value other than empty or "0" gets the rule tests and the form check, while "0" and empty
    // take the branches below.
    if (!Dato.isEmpty() && Dato != Cero) {
        if (esBase) {
            if (valor == 0)
                valido = false;
            const bool faltaParte =
                estado_.sTipDocSel.isEmpty() || estado_.sTipPersona.isEmpty() || estado_.sNumDocSel.isEmpty();
            // Above estado_.cMediaUIT the party must be complete. A line whose document is "-" and
            // whose person is set is spared, and so is type 99.
            if (montoDe(Dato) > estado_.cMediaUIT && !tipo({"99"}) && faltaParte
                && !(es(estado_.sTipDocSel, "-") && !estado_.sTipPersona.isEmpty()))
                valido = falla("0125");
        }
        if (esIsc) {
            if (!compra() && es(destino, "2") && valor != 0)
                valido = false;
            if (tipo({"22"}) && valor != 0)
                valido = falla("0208");
            if ((es(destino, "4") || enDestino("5", "4")) && valor != 0)
                valido = falla("0202");
        }
        if (esIgv && compra()) {
            if (sinIgv) {
                if (valor != 0)
                    valido = falla("0202");
            } else if (!es(destino, "3")) {
                if (!tipo({"03"}) && valor <= 0)
                    valido = false;
                if (tipo({"03"}) && valor != 0)
                    valido = falla("0205");
            }
        }
        if (esIgv && !compra()) {
            if (es(destino, "2") && valor != 0)
                valido = false;
            if (!enDestino("3", "2") && !enDestino("2", "1") && valor <= 0)
                valido = false;
        }
        if (esIgv && tipo({"28", "22", "29"}) && valor != 0)
            valido = falla("0205");
        // The form check runs last, so its code replaces any earlier one.
        const QString forma = formaDelMonto(Dato, valor, soloNumeros);
        if (!forma.isEmpty())
            valido = falla(forma.toLatin1().constData());
    } else if (Dato == Cero) {
        if (esBase || esIgv)
            valido = false;
    } else if (esIsc) {
        Dato = Cero;
    } else if (esIgv) {
        // An empty IGV fails where the destination pair asks for IGV, and otherwise becomes "0".
        // For purchases, types 15, 03, 27, 22, 28, 29 and 97 never ask for it.
        const bool exigido = compra() ? (enDestino("1", "1") || enDestino("2", "1") || enDestino("3", "1")
                                         || enDestino("5", "1") || enDestino("5", "2") || enDestino("5", "3"))
                                            && !tipo({"15", "03", "27", "22", "28", "29", "97"})
                                      : enDestino("1", "1") || enDestino("3", "1");
        if (exigido)
            valido = falla("0119");
        else
            Dato = Cero;
    }
    // An empty base or other amount also becomes "0".
    if (Dato.isEmpty())
        Dato = Cero;

    // Position 12 comes before 13, so the ISC stored here is the one the IGV column subtracts when
    // it derives the base.
    if (externa && esIsc)
        estado_.cMontoISC = montoDe(Dato);
    if (externa && esIgv) {
        estado_.cMontoIGV = montoDe(Dato);
        if (!sinIgv) {
            // The base is derived from the IGV at the rate of the issue month;
            // a month without a rate gives no base and refuses the line.
            estado_.sTasaIGV = Module1::Get_Tasa_IGV(contexto_, QStringLiteral("010101"), QStringLiteral("998"),
                                                     mesDe(estado_.sFecEmision));
            estado_.sBaseCalculada = Calcula_Base_imponible(estado_.cMontoISC, estado_.cMontoIGV);
            // A base at or below zero, as the "0" that Calcula_Base_imponible returns without a
            // rate, refuses the line.
            if (montoDe(estado_.sBaseCalculada) <= Currency())
                valido = falla("0252");
        }
    }
    if (compra() && !externa && esBase && tipo({"12", "01", "55"}) && (!vb::IsNumeric(Dato) || valor <= 0))
        valido = false;
    // Kind 01 sales with destination pairs 2-1 and 3-2 always leave ISC and IGV as "0.00",
    // whatever was given and whatever the outcome.
    if (!compra() && es(estado_.sTipRegistro, "01") && (esIsc || esIgv) && (enDestino("2", "1") || enDestino("3", "2")))
        Dato = QStringLiteral("0.00");
    return valido;
}

QString ValidaCyV::Calcula_Base_imponible(Currency cISC, Currency cIGV) const
{
    // A zero IGV, or a missing or non-positive rate, gives "0", which importe refuses.
    if (cIGV == Currency())
        return Cero;
    const auto tasa = Currency::parse(estado_.sTasaIGV);
    if (!tasa || *tasa <= Currency())
        return Cero;
    // The base comes from ModImporta::Al_Centimo, given the IGV's scaled value times 100,
    // multiplied as a ModImporta::Entero128, and the rate's scaled value.
    Currency base = ModImporta::Al_Centimo(ModImporta::Entero128(cIGV.scaled()) * 100, tasa->scaled());
    // The ISC is taken off only when it does not exceed the base. A base of 100.00 with ISC 10.00
    // gives 90.00, while ISC 120.00 leaves the base at 100.00.
    if (cISC != Currency() && cISC <= base)
        base = (base - cISC).roundHalfAwayFromZero(2);
    return vb::Format(base, QStringLiteral("#########0.00"));
}

bool ValidaCyV::nombres(QString& Dato, int Posicion)
{
    estado_.sCodError = Posicion <= 16 ? QStringLiteral("0126") : QStringLiteral("0127");
    // Only a natural person, kind "01", has these columns checked; any other kind passes
    // untouched.
    if (!es(estado_.sTipPersona, "01"))
        return true;
    // Positions 16 and 18 may be empty; 15 and 17 only under a free type.
    if (Dato.isEmpty())
        return parteLibre() || Posicion == 16 || Posicion == 18;
    // Cut to 20 characters before the text check, as with the company name.
    if (Dato.size() > 20)
        Dato = Dato.left(20);
    bool valido = true;
    if (!textoValido(Dato))
        valido = falla("0115");
    if (Dato.isEmpty())
        valido = false;
    return valido;
}

// ---- Currency, detraction, perception, retention ------------------------------------

bool ValidaCyV::tasaRegistrada(const QString& fecha)
{
    // The rate found is kept in sTipoCambio. An empty rate or "0" counts as none, and then the
    // date goes to sDetalleError.
    estado_.sTipoCambio = ModImporta::Tipo_Cambio(contexto_, fecha, true);
    if (!estado_.sTipoCambio.isEmpty() && estado_.sTipoCambio != Cero)
        return true;
    estado_.sDetalleError = fecha;
    return falla("0170");
}

bool ValidaCyV::moneda(const QString& Dato)
{
    estado_.sCodError = QStringLiteral("0153");
    estado_.sDetalleError.clear();
    // Only codes 1, 2 and 9 are accepted.
    if (!en(Dato, {"1", "2", "9"}))
        return falla("0153");
    // Dollars, and notes whose references take the rate of their own date.
    if (es(Dato, "2") || tipo({"08", "88", "98"}))
        return tasaRegistrada(estado_.sFecEmision);
    return true;
}

bool ValidaCyV::serieMaquina(QString& Dato)
{
    if (!compra())
        return true;
    // For purchases the field is always cleared, even when the check then fails.
    Dato.clear();
    if (tipo({"12"}) && !es(estado_.sTipRegistro, "01"))
        return falla("0156");
    return true;
}

bool ValidaCyV::aplicaIndicador() const
{
    if (!es(estado_.sTipRegistro, "01"))
        return false;
    // Purchases go by the issue month and sales by the period, each compared as yyyymm text with a
    // fixed month. Kind 02 never applies.
    if (compra())
        return comparaMes(estado_.sFecEmision, QLatin1String("200207")) >= 0;
    return estado_.sPeriodo >= QLatin1String("200210");
}

bool ValidaCyV::indicador(const QString& Dato)
{
    estado_.sCodError = QStringLiteral("0158");
    estado_.sDetalleError = compra() ? QStringLiteral("detracción") : QStringLiteral("percepción");
    if (aplicaIndicador()) {
        if (!en(Dato, {"1", "0"}))
            return falla("0158");
        // Stored only when it applies and reads 1 or 0; the rate, certificate and retention
        // columns read it.
        estado_.sIndDetracc = Dato;
        return true;
    }
    // Where it does not apply, kind 01 must leave it empty.
    if (es(estado_.sTipRegistro, "01") && !Dato.isEmpty())
        return falla("0211");
    return true;
}

bool ValidaCyV::tasaDetraccion(QString& Dato)
{
    estado_.sCodError = QStringLiteral("0159");
    estado_.sDetalleError = compra() ? QStringLiteral("detracción") : QStringLiteral("percepción");
    if (!aplicaIndicador())
        return true;
    if (!es(estado_.sIndDetracc, "1")) {
        Dato.clear();
        return true;
    }
    // Sales: a two-digit code found in sLista511.
    if (!compra()) {
        return !Dato.isEmpty() && Dato.size() == 2 && ModImporta::Es_Entero(Dato)
               && enLista(Dato, estado_.sLista511);
    }
    if (Dato.isEmpty() || !ModImporta::Es_Entero(Dato))
        return false;
    // Purchases: a three-digit code outside the fixed list gets "01" appended, so "020" becomes
    // "02001". A five-digit code must be found in sLista512.
    if (Dato.size() == 3) {
        if (enLista(Dato, QStringLiteral("004-005-006-007-009-010-012-013-014-015-019-021-022")))
            return falla("0171");
        Dato += QStringLiteral("01");
        return true;
    }
    return Dato.size() == 5 && enLista(Dato, estado_.sLista512);
}

bool ValidaCyV::constancia(QString& Dato)
{
    estado_.sCodError = QStringLiteral("0160");
    if (compra()) {
        if (!aplicaIndicador())
            return true;
        if (!es(estado_.sIndDetracc, "1")) {
            Dato.clear();
            return true;
        }
        bool valido = !Dato.isEmpty() && Dato.size() <= 15;
        // Valida_Constancia's negative results map to their own codes, and any other result keeps
        // the outcome of the length test.
        switch (ModCyV::Valida_Constancia(Dato)) {
        case -1: valido = falla("0330"); break;
        case -2: valido = falla("0331"); break;
        case -3: valido = falla("0332"); break;
        default: break;
        }
        return valido;
    }
    // Sales read this column as a serial, cleared when the indicator does not apply or is not 1.
    if (!aplicaIndicador()) {
        Dato.clear();
        return true;
    }
    estado_.sDetalleError = QStringLiteral("número de serie");
    if (!es(estado_.sIndDetracc, "1")) {
        Dato.clear();
        return true;
    }
    // For types other than 01, 03, 07 and 08, a serial of up to four digits.
    if (!tipo({"01", "03", "07", "08"}))
        return !Dato.isEmpty() && Dato.size() <= 4 && ModImporta::Es_Entero(Dato);
    if (vb::IsNumeric(Dato))
        Dato = Utilidades::Rellena_Izquierda(Dato, 4, Cero);
    // For invoice types, a numeric serial is padded to 4. After the later day only a letter after
    // a non-F first character is refused, without the E001 rule; before it, serieFacturaValida
    // decides.
    const QString dia = diaDe(estado_.sFecEmision);
    if (dia >= QLatin1String("20121201"))
        return Dato.startsWith(QLatin1Char('F')) || !letraEntre(Dato, 2, int(Dato.size()));
    return serieFacturaValida(Dato, dia);
}

bool ValidaCyV::retencion(QString& Dato)
{
    if (compra()) {
        estado_.sCodError = QStringLiteral("0161");
        // Kind 01 purchases from a fixed month on take 1 or 0, and 1 is refused when the
        // detraction indicator is also 1.
        const bool aplica = es(estado_.sTipRegistro, "01")
                            && comparaMes(estado_.sFecEmision, QLatin1String("200206")) >= 0;
        if (aplica) {
            if (!en(Dato, {"1", "0"}))
                return falla("0161");
            if (es(Dato, "1") && es(estado_.sIndDetracc, "1"))
                return falla("0220");
            return true;
        }
        if (es(estado_.sTipRegistro, "01") && !Dato.isEmpty())
            return falla("0212");
        return true;
    }
    // Sales read this column as a document number: with the indicator at 1, up to ten digits, and
    // otherwise cleared.
    if (!aplicaIndicador())
        return true;
    estado_.sDetalleError = QStringLiteral("número de documento");
    estado_.sCodError = QStringLiteral("0160");
    if (!es(estado_.sIndDetracc, "1")) {
        Dato.clear();
        return true;
    }
    return !Dato.isEmpty() && Dato.size() <= 10 && ModImporta::Es_Entero(Dato);
}

// ---- The referenced voucher -----------------------------------------------------

bool ValidaCyV::tipoReferencia(const QString& Dato)
{
    estado_.sCodError = QStringLiteral("0230");
    // Stored before any test; the later reference columns pass only an empty field when it is
    // empty.
    estado_.sTipoDocRef = Dato;
    const Rama actual = rama();
    QString aceptados;
    // Only some voucher types of each branch take a reference. For the others the list stays
    // empty, and only an empty reference passes.
    switch (actual) {
    case Rama::Compras01:
        if (tipo({"07", "08", "87", "88"}))
            aceptados = QStringLiteral("01-03-05-06-10-12-13-14-16-18-21-23-25-26-30-34-35-36-37-96");
        break;
    case Rama::Compras02:
        if (tipo({"91"}))
            aceptados = QStringLiteral("01-07-08-55");
        else if (tipo({"97", "98"}))
            aceptados = QStringLiteral("91-97-98");
        break;
    case Rama::Ventas01:
        if (tipo({"07", "08"}))
            aceptados = QStringLiteral("01-03-05-06-12-13-15-16-18-21-23-25-26-30-34-35-36-37-55");
        break;
    case Rama::Ventas02:
        if (tipo({"07", "08"}))
            aceptados = QStringLiteral("01-03-05-06-12-13-15-16-21-23-25-26-30-34-35-36-37-55");
        break;
    }
    if (aceptados.isEmpty())
        return Dato.isEmpty() || falla("0231");
    if (enLista(Dato, aceptados))
        return true;
    // Any other value, the empty one too.
    const bool mixto = en(estado_.sDestinoLinea, {"3", "5"});
    const bool debito = tipo({"08", "88"});
    bool valido;
    // After that, a type 08 note of kind 02 sales passes anything. Destinations 3 and 5 pass only
    // empty, and otherwise a 08 or 88 note of a kind 01 branch passes.
    if (actual == Rama::Ventas02 && tipo({"08"}))
        valido = true;
    else if (mixto)
        valido = Dato.isEmpty();
    else
        valido = debito && (actual == Rama::Compras01 || actual == Rama::Ventas01);
    return valido || falla("0230");
}

bool ValidaCyV::serieReferencia(QString& Dato)
{
    estado_.sCodError = QStringLiteral("0232");
    const QString& ref = estado_.sTipoDocRef;
    // With no referenced type, any value here fails with "0250", as in the number, date and amount
    // columns.
    if (ref.isEmpty())
        return Dato.isEmpty() || falla("0250");

    // Shared rules: req4 pads a passing series to 4, and x10 turns an empty one into SinSerie.
    const R req4{R::Requerido, 4, R::Caracteres, R::Admite, 4};
    const R req10{R::Requerido, 10, R::Caracteres};
    const R x10{R::ConX, 10, R::Caracteres};
    const R numero4{R::Requerido, 4, R::Numero};
    const R numero20{R::Requerido, 20, R::Numero};
    std::optional<Regla> regla;
    switch (rama()) {
    case Rama::Compras01:
        regla = reglaDe(ref, {{"01-03-23-34-35-37-55", req4},
                              {"05-06-13-16-18-21-25-26", req10},
                              {"30-96", {R::Requerido, 10, R::Caracteres, R::NoCero}},
                              {"14", {R::Requerido, 10, R::Permitido}},
                              {"10-12", {R::SoloX}},
                              {"36", numero4}});
        break;
    case Rama::Compras02:
        if (tipo({"91"}))
            regla = reglaDe(ref, {{"01-55", {R::ConX, 10, R::Numero}}, {"07-08", {R::Requerido, 10, R::Numero}}});
        else
            regla = reglaDe(ref, {{"97", {R::ConX, 10, R::Numero}},
                                  {"91-98", {R::ConX, 10, R::Numero, R::NoCeroSiCaracteres}}});
        break;
    case Rama::Ventas01:
        regla = reglaDe(ref, {{"01-03-34-35-37", req4},
                              {"05-06-13-16-18-21-23-25-26", x10},
                              {"30", {R::ConX, 10, R::Caracteres, R::NoCero}},
                              {"96", {R::Requerido, 10, R::Caracteres, R::NoCero}},
                              {"12", numero20},
                              {"36", numero4}});
        break;
    case Rama::Ventas02:
        regla = reglaDe(ref, {{"01-03", {R::Requerido, 10, R::Caracteres, R::Admite, 10}},
                              {"34-35-37", req4},
                              {"05-06-13-16-21-23-25-26", x10},
                              {"15-30", {R::ConX, 10, R::Caracteres, R::NoCero}},
                              {"12", numero20},
                              {"36", numero4}});
        break;
    }
    // A type missing from the branch's table has no rule and fails.
    bool valido = regla && aplicaRegla(Dato, *regla);
    // Only invoices and tickets go on; other types keep the rule's result and leave sSerieDocRef
    // as it was.
    if (!en(ref, {"01", "03"}))
        return valido;

    // Invoices and tickets: the series rules of their issue day, on the
    // series as the rule left it.
    valido = true;
    Dato = Utilidades::Rellena_Izquierda(Dato, 4, Cero);
    // A series longer than 4, such as one padded to 10 by the Ventas02 rule or a SinSerie, passes
    // only in Ventas02 and only when numeric.
    if (Dato.isEmpty() || Dato.size() > 4)
        valido = rama() == Rama::Ventas02 && vb::IsNumeric(Dato);
    else
        valido = serieFacturaValida(Dato, diaDe(estado_.sFecEmision));
    // Stored for fechaReferencia, which checks it again against the reference's own day.
    estado_.sSerieDocRef = Dato;
    return valido;
}

bool ValidaCyV::numeroReferencia(QString& Dato)
{
    estado_.sCodError = QStringLiteral("0234");
    const QString& ref = estado_.sTipoDocRef;
    if (ref.isEmpty())
        return Dato.isEmpty() || falla("0250");

    // relleno pads a passing number to 20, and every rule here refuses an empty number.
    const R relleno{R::Requerido, 20, R::Caracteres, R::NoCero, 20};
    const R caracteres{R::Requerido, 20, R::Caracteres, R::NoCero};
    const R numero20{R::Requerido, 20, R::Numero, R::NoCeroSiCaracteres};
    const R numero8{R::Requerido, 8, R::Numero, R::NoCeroSiCaracteres};
    std::optional<Regla> regla;
    switch (rama()) {
    case Rama::Compras01:
        regla = reglaDe(ref, {{"01-03-23-34-35-37-55", relleno},
                              {"05-06-10-13-16-18-21-25-26-30-96", caracteres},
                              {"12-14", {R::Requerido, 20, R::Permitido, R::NoCeroSiCaracteres}},
                              {"36", numero8}});
        break;
    case Rama::Compras02:
        regla = reglaDe(ref, {{"01-55-91-97-98", {R::Requerido, 20, R::Numero}}});
        break;
    case Rama::Ventas01:
        regla = reglaDe(ref, {{"01-03-05-06-13-16-18-23-25-26-30-34-35-37-55-96", relleno},
                              {"12", numero20},
                              {"36", numero8}});
        break;
    case Rama::Ventas02:
        regla = reglaDe(ref, {{"01-03-23-34-35-37-55", relleno},
                              {"05-06-13-15-16-21-25-26-30", caracteres},
                              {"12", numero20},
                              {"36", numero8}});
        break;
    }
    // A type missing from the branch's table has no rule and fails.
    return regla && aplicaRegla(Dato, *regla);
}

bool ValidaCyV::fechaReferencia(const QString& Dato)
{
    estado_.sCodError = QStringLiteral("0236");
    if (estado_.sTipoDocRef.isEmpty())
        return Dato.isEmpty() || falla("0250");
    if (Dato.isEmpty())
        return falla("0236");
    if (!Utilidades::Fecha_En_Rango(Dato, QStringLiteral("01/10/1993"), QStringLiteral("01/01/2500")))
        return falla("0237");
    if (!ValidaFecha(Dato, false))
        return falla("0238");
    // The reference day may not come after the issue day, both compared as yyyymmdd text.
    const QString dia = diaDe(Dato);
    if (dia > diaDe(estado_.sFecEmision))
        return falla("0239");
    // The reference date needs an exchange rate of its own, whatever the currency.
    bool valido = tasaRegistrada(Dato);
    if (valido && en(estado_.sTipoDocRef, {"01", "03"})) {
        // Rechecks the stored series by the reference day, padding a numeric one to 4 in the state
        // itself. Between the two days no series test runs here.
        QString& serie = estado_.sSerieDocRef;
        if (vb::IsNumeric(serie))
            serie = Utilidades::Rellena_Izquierda(serie, 4, Cero);
        bool serieValida = true;
        if (dia >= QLatin1String("20121201"))
            serieValida = serie.startsWith(QLatin1Char('F')) || !letraEntre(serie, 2, int(serie.size()));
        else if (dia < QLatin1String("20100719"))
            serieValida = vb::IsNumeric(serie);
        if (!serieValida)
            valido = falla("0232");
    }
    return valido;
}

bool ValidaCyV::importeReferencia(QString& Dato, int Posicion)
{
    estado_.sCodError = QStringLiteral("0241");
    if (estado_.sTipoDocRef.isEmpty())
        return Dato.isEmpty() || falla("0250");
    const bool esIgv = Posicion == 30;
    const QString& destino = estado_.sDestinoLinea;
    const QString& numero = estado_.sNroDestinoLinea;
    // For a reference IGV under a pair without IGV, an empty or numeric zero value passes, and the
    // field always leaves as "0".
    if (esIgv && compra()
        && ((es(destino, "4") && es(numero, "1"))
            || (es(destino, "5") && es(numero, "4")))) {
        const bool valido = Dato.isEmpty() || (vb::IsNumeric(Dato) && valorDe(Dato) == 0);
        Dato = Cero;
        return valido || falla("0253");
    }
    estado_.sDetalleError = esIgv ? QStringLiteral("monto igv del doc. de la ref.")
                                  : QStringLiteral("monto de la base imponible del doc. de la ref. ");
    // Kind 02 sales carry no reference IGV: the field becomes "0" and passes.
    if (esIgv && rama() == Rama::Ventas02) {
        Dato = Cero;
        return true;
    }
    // The form comes first, then the value must be positive, so "" and "0" fail with "0241".
    const QString forma = formaDelMonto(Dato, valorDe(Dato), caracterValido);
    if (!forma.isEmpty())
        return falla(forma.toLatin1().constData());
    return !Dato.isEmpty() && valorDe(Dato) > 0;
}

// ---- Payment-means lines -------------------------------------------------------

bool ValidaCyV::Val_Transf_Forma_Pagos(QString& Dato, int Posicion)
{
    static const char* const codigos[] = {"0100", "0101", "0105", "0106", "0107", "0108", "0111", "0300"};
    Dato = Dato.trimmed();
    // Positions 0-7 get a default code; positions 8-11 report only through falla.
    if (Posicion >= 0 && Posicion <= 7)
        estado_.sCodError = QString::fromLatin1(codigos[Posicion]);
    const QString& P = estado_.sTipRegistro;
    switch (Posicion) {
    case 0:
        estado_.sTipRegistro = Dato;
        // Stores the kind even when invalid, for every later column.
        return en(Dato, {"01", "02"});
    case 1: {
        if (Dato.size() != 2)
            return false;
        // A kind other than 01 or 02 meets an empty list and fails.
        bool valido = enLista(Dato, es(P, "01")   ? estado_.sListaCDP01
                                    : es(P, "02") ? estado_.sListaCDP02
                                                               : QString());
        if (en(Dato, {"99", "96"}))
            valido = false;
        if (es(P, "02") && en(Dato, {"26", "29", "30", "32"}))
            valido = false;
        estado_.sTipPago = Dato;
        return valido;
    }
    case 2:
        return pagoSerie(Dato);
    case 3:
        return pagoNumero(Dato);
    case 4:
        return pagoPersona(Dato);
    case 5:
        return pagoDocumento(Dato);
    case 6:
        return pagoNumeroDocumento(Dato);
    case 7:
        // Three characters, with "099" refused outright and others required in sLista506. The
        // means is stored before the list test, so the bank, operation, date and amount columns
        // read it even when refused.
        if (Dato.size() != 3)
            return false;
        if (es(Dato, "099"))
            return falla("0318");
        estado_.sMedioPago = Dato;
        return enLista(Dato, estado_.sLista506);
    case 8: {
        // Means without a bank must leave it empty. A two-character bank for them fails with
        // "0302" but is still stored.
        const bool sinBanco = en(estado_.sMedioPago, {"009", "011", "013", "014", "098", "099"});
        if (Dato.size() != 2) {
            if (sinBanco)
                return Dato.isEmpty() || falla("0317");
            return falla("0301");
        }
        estado_.sCodBanco = Dato;
        if (sinBanco)
            return falla("0302");
        bool valido = enLista(Dato, estado_.sLista944) || falla("0301");
        // For means 001, a bank that EsEdPyme finds fails with "0322".
        if (es(estado_.sMedioPago, "001") && EsEdPyme(Dato))
            valido = falla("0322");
        return valido;
    }
    case 9:
        return pagoOperacion(Dato);
    case 10:
        return pagoFecha(Dato);
    case 11:
        return pagoMonto(Dato);
    default:
        return true;
    }
}

bool ValidaCyV::pagoSerie(QString& Dato)
{
    const QString& P = estado_.sTipRegistro;
    bool valido = true;
    const bool lleno = !Dato.isEmpty();
    // Unlike serie, no day rule runs: a numeric 01, 03, 07 or 08 series is padded to 4, and every
    // character must pass Filtra_Alfanumerico.
    if (tipo({"01", "03", "04", "07", "08", "23", "34", "35", "37"}) && lleno && Dato.size() <= 4
        && ModImporta::Es_Entero(Dato)) {
        // passes this step
    } else if (tipo({"04", "23", "34", "35", "37"})) {
        valido = Dato.isEmpty() ? falla("0210") : falla();
    } else if (tipo({"01", "03", "07", "08"})) {
        if (vb::IsNumeric(Dato))
            Dato = Utilidades::Rellena_Izquierda(Dato, 4, Cero);
        if (Dato.isEmpty())
            valido = false;
        for (const QChar caracter : std::as_const(Dato)) {
            if (Utilidades::Filtra_Alfanumerico(ansi::code(caracter)) == 0)
                valido = false;
        }
    } else if (Dato.size() > 10) {
        // Other types allow 10 characters, or 20 for type 12. Kind 02 types 50-54 have no limit
        // here and get serieExterna's customs checks.
        const bool largo = (tipo({"12"}) && Dato.size() <= 20)
                           || (es(P, "02") && tipo({"50", "52", "53", "54"}));
        if (!largo)
            valido = false;
    }
    // Here the kind alone decides, with no compra() test.
    const bool compras01 = es(P, "01");
    const bool compras02 = es(P, "02");
    if (tipo({"10"}) && lleno)
        valido = falla("0203");
    if (compras01 && lleno
        && tipo({"11", "13", "15", "16", "17", "18", "21", "22", "23", "24", "25", "26", "27", "28", "29", "30", "32",
                 "34", "35", "37"})
        && !Utilidades::Valida_Caracteres(Dato))
        valido = false;
    if (compras01 && tipo({"14"}) && lleno && !textoValido(Dato))
        valido = falla("0115");
    if (tipo({"36"}) && (Dato.isEmpty() || Dato.size() > 4 || !Utilidades::Es_Numero(Dato)))
        valido = falla("0105");
    if (compras01 && tipo({"12"}) && lleno)
        valido = falla("0204");
    return serieExterna(Dato, compras02, valido);
}

bool ValidaCyV::pagoNumero(QString& Dato)
{
    const QString& P = estado_.sTipRegistro;
    bool valido = Dato.size() <= 20;
    // A non-empty integer that reads above zero.
    const auto positivo = [&] { return !Dato.isEmpty() && ModImporta::Es_Entero(Dato) && valorDe(Dato) > 0; };
    if (tipo({"12"})) {
        if (!textoValido(Dato))
            return falla("0115");
        if (Dato.isEmpty())
            valido = false;
    } else if (tipo({"36", "87", "88"})) {
        // nothing further
    } else if (tipo({"14"}) && es(P, "01")) {
        if (!Dato.isEmpty() && !textoValido(Dato))
            valido = falla("0115");
    } else if (es(P, "01")) {
        if (!positivo())
            valido = false;
    } else if (tipo({"50", "52", "53", "54"})) {
        // Types 50-54 take no number: empty passes, and anything else fails with "0263".
        return (Dato.isEmpty() && valido) || falla(Dato.isEmpty() ? nullptr : "0263");
    } else if (tipo({"97"})) {
        if (Dato.isEmpty() || Dato.size() > 20) {
            valido = false;
        } else {
            if (!textoValido(Dato))
                valido = falla("0115");
            if (vb::IsNumeric(Dato) && valorDe(Dato) <= 0)
                valido = false;
        }
    } else if (!positivo()) {
        valido = false;
    }
    return valido;
}

bool ValidaCyV::pagoPersona(const QString& F)
{
    const QString& P = estado_.sTipRegistro;
    // Mirrors tipoPersona's purchase tests, but an empty person always fails here.
    bool valido = F.size() == 2 && en(F, {"01", "02", "03"});
    if (tipo({"50", "52", "53", "91", "97", "98"}) && !es(F, "03"))
        valido = false;
    if (tipo({"14", "24", "27", "87", "88"}) && !es(F, "02"))
        valido = false;
    if (es(P, "01") && tipo({"03"}) && es(F, "03"))
        valido = false;
    if (tipo({"04"}) && !es(F, "01"))
        valido = false;
    if (tipo({"22", "10"}) && es(F, "02"))
        valido = false;
    if (es(P, "01") && enLista(estado_.sTipPago, QStringLiteral("05-11-13-18-24-26-27-28-29-30-32-"))
        && es(F, "01"))
        valido = falla("0207");
    if (es(P, "01") && !enLista(estado_.sTipPago, QStringLiteral("05-06-10-11-13-21-22-"))
        && es(F, "03"))
        valido = false;
    if (es(P, "02") && tipo({"54"}) && !es(F, "02"))
        valido = false;
    // Stored even when refused, for the document and number columns.
    estado_.sTipPersona = F;
    return valido;
}

bool ValidaCyV::pagoDocumento(const QString& F)
{
    const QString& P = estado_.sTipRegistro;
    const QString& R = estado_.sTipPersona;
    const bool ruc = es(F, "6");
    bool valido = true;
    // Unlike tipoDocumento, an empty document gets no free-type exemption.
    if (tipo({"01"}) && !ruc)
        valido = false;
    if (es(P, "01") && tipo({"07", "08"}) && !ruc)
        valido = false;
    if (es(R, "01")) {
        if (!en(F, {"1", "2", "3", "4", "6", "7", "-"}) && !(tipo({"04"}) && es(F, "0")))
            valido = false;
        if (es(P, "01") && tipo({"01", "03", "12"})) {
            if (!ruc)
                valido = falla("0109");
        } else if (es(P, "01") && tipo({"04"}) && !en(F, {"-", "0", "1"})) {
            valido = falla("0108");
        }
    } else if (es(R, "02")) {
        if (!ruc)
            valido = falla("0109");
    } else if (es(R, "03")) {
        if (!en(F, {"-", "7"}))
            valido = falla("0110");
    }
    if (es(P, "02") && tipo({"54"}) && es(R, "02") && !ruc)
        valido = falla("0109");
    // Stored for pagoNumeroDocumento, which reads it.
    estado_.sTipDocSel = F;
    return valido;
}

bool ValidaCyV::pagoNumeroDocumento(const QString& N)
{
    const QString& P = estado_.sTipRegistro;
    const QString& R = estado_.sTipPersona;
    const QString& D = estado_.sTipDocSel;
    static const QHash<QString, QString> nombres = {
        {QStringLiteral("0"), QStringLiteral("OTROS")},       {QStringLiteral("1"), QStringLiteral("L.E / DNI")},
        {QStringLiteral("2"), QStringLiteral("CARNET FFPP")}, {QStringLiteral("3"), QStringLiteral("CARNET FFAA")},
        {QStringLiteral("4"), QStringLiteral("CARNET EXT.")}, {QStringLiteral("6"), QStringLiteral("RUC")},
        {QStringLiteral("7"), QStringLiteral("PASAPORTE")},   {QStringLiteral("-"), QStringLiteral("SIN DOCUMENTO")}};
    // Names the document type for the message, whatever the outcome.
    estado_.sDetalleError = nombres.value(D, QStringLiteral("DOCUMENTO NO EXISTE"));
    bool valido = true;
    const auto noCero = [&] {
        if (Utilidades::Valida_Caracteres(N) && valorDe(N) == 0)
            valido = false;
    };
    if (!es(R, "03")) {
        if (es(D, "6")) {
            noCero();
            if (N.isEmpty() || N.size() != 11)
                valido = falla("0112");
            if (!ModImporta::Es_Entero(N))
                valido = falla("0111");
            // Unlike numeroDocumento, type 96 gets no exemption here.
            if (N == estado_.sRuc)
                valido = falla("0151");
        } else if (es(D, "1")) {
            noCero();
            if (N.size() != 8 || !ModImporta::Es_Entero(N))
                valido = falla("0111");
        } else if (en(D, {"0", "2", "3", "4", "7"})) {
            noCero();
            if (N.isEmpty() || N.size() > 12)
                valido = falla("0111");
        }
    } else if (es(D, "7")) {
        if (N.isEmpty() || N.size() > 12)
            valido = falla("0113");
        if (Utilidades::Valida_Caracteres(N) ? valorDe(N) == 0 : !Utilidades::Es_Alfanumerico(N))
            valido = false;
    } else if (es(D, "-")) {
        if (N.size() != 8 || !ModImporta::Es_Entero(N))
            valido = falla("0113");
    }
    if (es(D, "6") && es(R, "02")) {
        QStringList esperados;
        if (es(P, "02") && tipo({"54"})) {
            // A payment line has no issue date: either customs authority.
            esperados << ModCompras::Proveedor_Fijo(estado_.sTipPago, QStringLiteral("01/01/2002")).documento
                      << ModCompras::Proveedor_Fijo(estado_.sTipPago, QStringLiteral("01/01/2001")).documento;
        } else if (es(P, "01") && tipo({"27", "24"})) {
            esperados << ModCompras::Proveedor_Fijo(estado_.sTipPago, QString()).documento;
        }
        // When two numbers are expected, either passes, and the message names the first.
        if (!esperados.isEmpty() && !esperados.contains(N)) {
            estado_.sDetalleError = esperados.first();
            valido = falla("0209");
        }
    }
    return valido;
}

bool ValidaCyV::pagoOperacion(const QString& F)
{
    const QString& M = estado_.sMedioPago;
    // These means take no operation number. With bank 99, free text of up to 30 characters passes
    // Valida_Texto, and other banks need alphanumeric text of up to 30.
    if (en(M, {"009", "011", "098", "099"}))
        return F.isEmpty() || falla("0303");
    if (es(estado_.sCodBanco, "99")) {
        if (F.isEmpty() || F.size() > 30)
            return falla("0304");
        return Utilidades::Valida_Texto(F) || falla("0305");
    }
    if (F.isEmpty() || F.size() > 30)
        return falla("0306");
    return Utilidades::Es_Alfanumerico(F) || falla("0307");
}

bool ValidaCyV::pagoFecha(const QString& F)
{
    if (en(estado_.sMedioPago, {"009", "098", "099"}))
        return F.isEmpty() || falla("0319");
    if (F.isEmpty())
        return falla("0309");
    // Payment dates pass ValidaFecha with bOPC set, so a month after the period is accepted as
    // long as the day is not after today.
    if (!Utilidades::Fecha_En_Rango(F, QStringLiteral("01/10/1993"), QStringLiteral("01/01/2500")) || !ValidaFecha(F, true))
        return falla("0310");
    return true;
}

bool ValidaCyV::pagoMonto(QString& F)
{
    const bool sinMonto = es(estado_.sMedioPago, "098");
    if (sinMonto && !F.isEmpty())
        return falla("0321");
    estado_.sDetalleError = QStringLiteral("monto de la operación");
    const QString forma = formaDelMonto(F, valorDe(F), caracterValido);
    // Two points refuse at once. Any other form code refuses, but the amount tests below still run
    // and may replace it with "0320".
    if (es(forma, "0122"))
        return falla("0122");
    bool valido = forma.isEmpty() || falla(forma.toLatin1().constData());
    // Means 098 takes no amount, and the field always leaves as "0".
    if (sinMonto) {
        F = Cero;
        return valido;
    }
    if (F.isEmpty() || valorDe(F) == 0)
        valido = falla("0320");
    return valido;
}

bool ValidaCyV::EsEdPyme(const QString& sTipBan) const
{
    // True when a PARAM row of table 944 with this argument has '4' at character 126 of Funcion.
    // The bank is bound as a query parameter.
    return contexto_.Conexion
        .query(QStringLiteral("SELECT 1 FROM PARAM WHERE Numero = '944' AND Argumento = ? AND substr(Funcion, 126, 1) = '4' "
                              "LIMIT 1"),
               {sTipBan})
        .recordCount()
        > 0;
}
