#include "ModImportacion.h"

#include "text/Ansi.h"

namespace ModImportacion {

bool Cadena_Todos(const QString& texto, bool bConsiderarEnne)
{
    const qsizetype largo = texto.trimmed().size();
    for (qsizetype i = 0; i < largo; ++i) {
        const QChar caracter = texto.at(i);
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

} // namespace ModImportacion
