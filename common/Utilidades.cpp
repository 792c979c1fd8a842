#include "Utilidades.h"

#include "text/Ansi.h"
#include "ui/MsgBox.h"

#include <QDate>
#include <QFileInfo>
#include <QRegularExpression>

#include <algorithm>
#include <array>
#include <optional>

namespace {

// These are the key codes as the key-press handlers pass them; filtra returns them unchanged
// before any class test.
constexpr int Backspace = 8;
constexpr int Tab = 9;
constexpr int Enter = 13;
constexpr int Escape = 27;

// Only these accented letters widen the letter class; any other accented character fails
// esLetraEspanola.
const QString LetrasEspanolas = QStringLiteral("ÁÉÍÓÚÜÑáéíóúüñ");
const QString SignosDeNombre = QStringLiteral(" .,-&'");

bool esDigito(QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); }

bool esLetra(QChar c)
{
    return (c >= QLatin1Char('A') && c <= QLatin1Char('Z')) || (c >= QLatin1Char('a') && c <= QLatin1Char('z'));
}

bool esLetraEspanola(QChar c) { return esLetra(c) || LetrasEspanolas.contains(c); }

bool esCaracterDeNombre(QChar c)
{
    return esLetraEspanola(c) || esDigito(c) || SignosDeNombre.contains(c);
}

bool esTeclaDeControl(int tecla)
{
    return tecla == Backspace || tecla == Tab || tecla == Enter || tecla == Escape;
}

// The character a key code types: Windows-1252 below 256, Unicode above.
std::optional<QChar> caracterDeTecla(int tecla)
{
    // A negative code, or one beyond a single UTF-16 unit, gives no character, so every filter
    // drops it.
    if (tecla < 0 || tecla > 0xFFFF)
        return std::nullopt;
    if (tecla < 256)
        return ansi::decode(QByteArray(1, char(tecla))).at(0);
    return QChar(char16_t(tecla));
}

template <typename Test>
int filtra(int tecla, Test acepta)
{
    if (esTeclaDeControl(tecla))
        return tecla;
    const auto c = caracterDeTecla(tecla);
    // A code that yields no character gives 0, as does a refused character; Filtra_Numero('a')
    // gives 0 and Filtra_Numero('7') gives '7'.
    return c && acepta(*c) ? tecla : 0;
}

template <typename Test>
bool todos(const QString& texto, Test acepta)
{
    return std::all_of(texto.cbegin(), texto.cend(), acepta);
}

QChar caracterDeRelleno(const QString& relleno)
{
    return relleno.isEmpty() ? QLatin1Char(' ') : relleno.at(0);
}

// "dd/mm/yyyy" in ASCII digits (a closing line feed allowed, as the pattern
// it stands for did), read without a pattern: it runs for every date of an
// import.
bool formaDeFecha(const QString& texto)
{
    // The text must have ten characters, or eleven when the last is a line feed; positions 2 and 5
    // must be '/' and the others ASCII digits, so '1/03/2024' fails on its length.
    if (texto.size() != 10 && !(texto.size() == 11 && texto.at(10) == QLatin1Char('\n')))
        return false;
    for (qsizetype i = 0; i < 10; ++i) {
        const char16_t c = texto.at(i).unicode();
        const bool barra = i == 2 || i == 5;
        if (barra ? c != u'/' : (c < u'0' || c > u'9'))
            return false;
    }
    return true;
}

std::optional<QDate> fecha(const QString& texto)
{
    if (!formaDeFecha(texto))
        return std::nullopt;
    // The form is checked: the parts are plain digits.
    const auto numero = [&texto](int desde, int cifras) {
        int valor = 0;
        for (int i = desde; i < desde + cifras; ++i)
            valor = valor * 10 + (texto.at(i).unicode() - u'0');
        return valor;
    };
    // The year comes from positions 6-9, the month from 3-4 and the day from 0-1; a text of the
    // right form that names no real day, such as 31/02/2024, gives an invalid QDate and so
    // nothing.
    const QDate date(numero(6, 4), numero(3, 2), numero(0, 2));
    return date.isValid() ? std::optional<QDate>(date) : std::nullopt;
}

// A month as yyyy * 12 + month, from "MM/YYYY", or from "dd/mm/yyyy" when
// `fechaPermitida`.
std::optional<int> mes(const QString& texto, bool fechaPermitida)
{
    static const QRegularExpression forma(QStringLiteral(R"(^(\d{2})/(\d{4})$)"));
    const auto match = forma.match(texto);
    if (match.hasMatch()) {
        const int month = match.captured(1).toInt();
        const int year = match.captured(2).toInt();
        if (month < 1 || month > 12 || year < 1)
            return std::nullopt;
        // The month index keeps its order across years: 12/2023 gives 24288 and 01/2024 gives
        // 24289, so plain integer comparison orders the periods.
        return year * 12 + month;
    }
    if (!fechaPermitida)
        return std::nullopt;
    const auto date = fecha(texto);
    if (!date)
        return std::nullopt;
    // A full date keeps only its month, so 15/03/2024 and 03/2024 both give 24291.
    return date->year() * 12 + date->month();
}

} // namespace

bool Utilidades::Existe_Archivo(const QString& ruta)
{
    // An empty path is refused before any QFileInfo is built; a folder gives false.
    return !ruta.isEmpty() && QFileInfo(ruta).isFile();
}

QString Utilidades::Ajusta_Ancho(const QString& texto, int ancho)
{
    // The justification truncates: 'ABCDE' at width 3 gives 'ABC' and 'AB' gives 'AB '; a negative
    // width counts as 0.
    return texto.leftJustified(std::max(ancho, 0), QLatin1Char(' '), true);
}

QString Utilidades::Formato_Ancho(const QString& valor, int ancho)
{
    const int width = std::max(ancho, 0);
    // At width 3, '12345' keeps '345' and '7' gives two blanks followed by '7'.
    if (valor.size() > width)
        return valor.right(width);
    return valor.rightJustified(width, QLatin1Char(' '));
}

QString Utilidades::Rellena_Derecha(const QString& texto, int ancho, const QString& relleno)
{
    return texto.leftJustified(std::max(ancho, 0), caracterDeRelleno(relleno));
}

QString Utilidades::Rellena_Izquierda(const QString& texto, int ancho, const QString& relleno)
{
    return texto.rightJustified(std::max(ancho, 0), caracterDeRelleno(relleno));
}

bool Utilidades::Fecha_En_Rango(const QString& fechaTexto, const QString& desde, const QString& hasta)
{
    const auto date = fecha(fechaTexto);
    const auto lower = fecha(desde);
    const auto upper = fecha(hasta);
    return date && lower && upper && *lower <= *date && *date <= *upper;
}

bool Utilidades::Periodo_En_Rango(const QString& periodo, const QString& desde, const QString& hasta)
{
    const auto month = mes(periodo, false);
    const auto lower = mes(desde, true);
    const auto upper = mes(hasta, true);
    return month && lower && upper && *lower <= *month && *month <= *upper;
}

int Utilidades::Filtra_Numero(int tecla, bool permitePunto)
{
    return filtra(tecla, [permitePunto](QChar c) { return esDigito(c) || (permitePunto && c == QLatin1Char('.')); });
}

int Utilidades::Filtra_Alfanumerico(int tecla)
{
    return filtra(tecla, [](QChar c) { return esLetra(c) || esDigito(c); });
}

int Utilidades::Filtra_Nombre(int tecla)
{
    return filtra(tecla, esCaracterDeNombre);
}

int Utilidades::Mayuscula_Tecla(int tecla)
{
    const auto c = caracterDeTecla(tecla);
    // Keys with no character, and characters that are not lower case (digits, capitals, signs),
    // come back unchanged.
    if (!c || !c->isLower())
        return tecla;
    const QChar upper = c->toUpper();
    // Codes from 256 up are Unicode, so the upper-case character's own code is returned.
    if (tecla >= 256)
        return upper.unicode();
    // An upper case that Windows-1252 lacks (µ) leaves the key as it was.
    const int code = ansi::code(upper);
    return code == '?' ? tecla : code;
}

bool Utilidades::Es_Numero(const QString& texto)
{
    return !texto.isEmpty() && todos(texto, esDigito);
}

bool Utilidades::Valida_Caracteres(const QString& texto)
{
    return !texto.isEmpty() && todos(texto, esDigito);
}

bool Utilidades::Es_Alfanumerico(const QString& texto)
{
    return !texto.isEmpty() && todos(texto, esCaracterDeNombre);
}

bool Utilidades::Valida_Texto(const QString& texto)
{
    // Unlike Es_Alfanumerico, an empty text passes here, because all_of over no characters is
    // true; accented letters fail.
    return todos(texto, [](QChar c) { return esLetra(c) || esDigito(c) || SignosDeNombre.contains(c); });
}

QString Utilidades::Normaliza_Texto(const QString& texto)
{
    QString normal = texto;
    normal.replace(QChar(0x00D1), QLatin1Char('N'));
    normal.replace(QChar(0x00F1), QLatin1Char('n'));
    return normal;
}

bool Utilidades::Valida_Codigo(const QString& codigo)
{
    // Only ASCII A-Z pass, so lower case or Ñ fails, as does any length other than 2.
    return codigo.size() == 2 && todos(codigo, [](QChar c) { return c >= QLatin1Char('A') && c <= QLatin1Char('Z'); });
}

bool Utilidades::Valida_Ruc(const QString& ruc)
{
    static constexpr std::array<int, 10> pesos = {5, 4, 3, 2, 7, 6, 5, 4, 3, 2};
    // Length and digits are checked first, so digitValue below only ever sees 0-9.
    if (ruc.size() != 11 || !todos(ruc, esDigito))
        return false;
    int suma = 0;
    for (int i = 0; i < 10; ++i)
        suma += pesos[std::size_t(i)] * ruc.at(i).digitValue();
    // For a weighted sum of 95, 95 mod 11 is 7 and 11 - 7 gives 4, so the last digit must be 4.
    const int digito = (11 - suma % 11) % 10;   // 10 gives 0, 11 gives 1
    return ruc.at(10).digitValue() == digito;
}

QString Utilidades::Genera_Codigo(const QString& digitos)
{
    QString codigo;
    codigo.reserve(digitos.size() + 1);
    int suma = 0;
    for (int i = 0; i < digitos.size(); ++i) {
        const int position = i + 1;
        // A character that is not a digit counts as 0, but it still takes up its position and
        // yields a scrambled digit.
        const int d = esDigito(digitos.at(i)) ? digitos.at(i).digitValue() : 0;
        // '12' gives 8 (1 + 7), then 6 ((2 + 14) mod 10), then the check digit 5 (1·1 + 2·2), so
        // the result is '865'.
        codigo += QChar(u'0' + (d + 7 * position) % 10);
        // The sum is reduced mod 10 at every step, so it stays a single digit for the closing
        // character.
        suma = (suma + position * d) % 10;
    }
    codigo += QChar(u'0' + suma);
    return codigo;
}

void Utilidades::Muestra_Mensaje(const QString& mensaje, const QString& titulo)
{
    ui::MsgBox(mensaje, ui::Buttons::Ok, ui::Icon::Exclamation, titulo);
}
