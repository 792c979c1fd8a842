#pragma once
// The utility component: the small file, width, date, key and text tests
// that every program calls on the one object it keeps for its life. The
// operations hold no state, so they are static; `oUtilidades.Ajusta_Ancho(...)`
// and `Utilidades::Ajusta_Ancho(...)` are the same call.
//
// Widths count characters. Key codes are the Windows-1252 codes of the typed
// characters (8 Backspace, 13 Enter), as the key-press handlers have them; a
// key filter returns the code to keep, or 0 to drop the key. The control keys
// that every filter lets through are Backspace, Tab, Enter and Escape; the
// paste and copy control codes are not among them.
//
// Character classes, the narrowest that the callers need:
//   digit         0-9
//   letter        A-Z, a-z
//   Spanish letter  a letter, or one of Á É Í Ó Ú Ü Ñ á é í ó ú ü ñ
//   name character  a Spanish letter, a digit, a blank or one of . , - & '

#include <QString>

class Utilidades {
public:
    // ---- Files ----
    // True when a file (not a folder) exists at the path.
    static bool Existe_Archivo(const QString& ruta);

    // ---- Fixed widths ----
    // Exactly `ancho` characters: blanks added on the right, or cut.
    static QString Ajusta_Ancho(const QString& texto, int ancho);
    // Exactly `ancho` characters, aligned on the right: blanks added on the
    // left; a longer text keeps its last `ancho` characters.
    static QString Formato_Ancho(const QString& valor, int ancho);
    // The fill character (the first of `relleno`, a blank when it is empty)
    // added after, or before, the text up to `ancho` characters. A text that
    // is already as wide or wider comes back unchanged; an empty text gives a
    // run of `ancho` fill characters.
    static QString Rellena_Derecha(const QString& texto, int ancho, const QString& relleno);
    static QString Rellena_Izquierda(const QString& texto, int ancho, const QString& relleno);

    // ---- Dates ----
    // True when `fecha` is a real date written "dd/mm/yyyy" (two, two and
    // four digits) that lies between the two bounds, both included. A bound
    // that is not such a date makes the answer false.
    static bool Fecha_En_Rango(const QString& fecha, const QString& desde, const QString& hasta);
    // True when `periodo` is a month written "MM/YYYY" that lies between the
    // months of the two bounds, both included. A bound may be written
    // "MM/YYYY" or "dd/mm/yyyy" (its month counts).
    static bool Periodo_En_Rango(const QString& periodo, const QString& desde, const QString& hasta);

    // ---- Key filters ----
    // Digits and the control keys; the decimal point only when `permitePunto`.
    static int Filtra_Numero(int tecla, bool permitePunto = false);
    // Letters, digits and the control keys.
    static int Filtra_Alfanumerico(int tecla);
    // Name characters and the control keys; the apostrophe passes, callers
    // that refuse it drop it themselves.
    static int Filtra_Nombre(int tecla);
    // The code of the upper-case character; any other key unchanged.
    static int Mayuscula_Tecla(int tecla);

    // ---- Text tests (an empty text passes none but Valida_Texto) ----
    // Digits only.
    static bool Es_Numero(const QString& texto);
    // Digits only: the date, period, code and number fields, and the amount
    // tests one character at a time.
    static bool Valida_Caracteres(const QString& texto);
    // Name characters only: names, series, operation and document numbers.
    static bool Es_Alfanumerico(const QString& texto);
    // True when no character is refused: letters, digits, blanks and
    // . , - & ' pass; Ñ and ñ do not (Normaliza_Texto comes first).
    static bool Valida_Texto(const QString& texto);
    // Ñ becomes N and ñ becomes n; nothing else changes.
    static QString Normaliza_Texto(const QString& texto);
    // Two upper-case letters, the form of a country code.
    static bool Valida_Codigo(const QString& codigo);

    // ---- Numbers ----
    // The taxpayer number check: 11 digits whose last is the check digit of
    // the first ten with the weights 5 4 3 2 7 6 5 4 3 2: 11 - (sum mod 11),
    // where 10 gives 0 and 11 gives 1.
    static bool Valida_Ruc(const QString& ruc);
    // A fixed scramble of a text of digits into one digit more: the digit d
    // at position i (from 1) becomes (d + 7 i) mod 10, and the check digit
    // (sum of i d) mod 10 follows. A character that is not a digit counts as
    // 0. Seven digits give the eight of a control number.
    static QString Genera_Codigo(const QString& digitos);

    // ---- Messages ----
    // Shows the prompt under the title, with an OK button and the
    // exclamation icon.
    static void Muestra_Mensaje(const QString& mensaje, const QString& titulo);
};
