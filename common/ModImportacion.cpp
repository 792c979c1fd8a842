#include "ModImportacion.h"

#include "text/Ansi.h"

namespace ModImportacion {

bool Cadena_Todos(const QString& texto, bool bConsiderarEnne)
{
    // Every character counts: blanks pass anyway, and a text led by blanks
    // must not hide refused characters at its end.
    for (const QChar caracter : texto) {
        const int codigo = ansi::code(caracter);
        // The code page has no such character: it would reach the file as "?".
        if (codigo == '?' && caracter != QLatin1Char('?'))
            return false;
        if (codigo == '|' || codigo == '\\' || codigo == '/' || codigo == '"' || codigo == '\'')
            return false;
        const bool permitido = (codigo >= 32 && codigo <= 93) || (codigo >= 97 && codigo <= 125) || codigo == 8
                               || codigo == 13
                               || (bConsiderarEnne && (codigo == 164 || codigo == 165 || codigo == 209 || codigo == 241));
        if (!permitido)
            return false;
    }
    return true;
}

bool Lineas_Bien_Formadas(const QStringList& lineas, int campos)
{
    bool correcto = true;
    for (const QString& linea : lineas) {
        const QString recortada = linea.trimmed();
        if (recortada.isEmpty())
            break;
        if (!recortada.endsWith(QLatin1Char('|')))
            return false;
        if (linea.count(QLatin1Char('|')) != campos)
            correcto = false;
    }
    return correcto;
}

} // namespace ModImportacion
