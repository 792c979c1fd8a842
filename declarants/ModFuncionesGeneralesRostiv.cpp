/*
 * Checks on CONT and catalogue 044 for the register's windows. Valida_Documento reads the type's
 * Funcion once, then passes it to two helpers that read fixed 1-based positions of it: one for the
 * length rule, one for the character rule. Selecciona_Combo works on the combo alone, without the
 * database.
 */
#include "ModFuncionesGeneralesRostiv.h"

#include "Utilidades.h"
#include "values/Values.h"

#include <QComboBox>

namespace ModFuncionesGenerales {

namespace {

// A piece of Funcion by its 1-based position.
QString pieza(const QString& funcion, int posicion, int ancho = 1)
{
    // Unlike the list helper in Main000, the piece is not trimmed here; vb::Val reads it as it
    // stands.
    return funcion.mid(posicion - 1, ancho);
}

// The catalogue's code of a type typed as "06" or " 6" is "6".
QString codigoDeTipo(const QString& tipo)
{
    // The lookup compares Argumento exactly, so a typed "06" must become "6" to find its row.
    return vb::numberText(vb::Val(tipo));
}

bool cumpleLongitud(const QString& funcion, const QString& numero)
{
    // Example: a length piece of "11" with a non-zero length type accepts only 11 characters; with
    // type 0 it accepts 0 to 11.
    const qsizetype longitud = qsizetype(vb::Val(pieza(funcion, Catalogo044::Longitud, Catalogo044::AnchoLongitud)));
    const qsizetype largo = numero.trimmed().size();
    const bool exacta = vb::Val(pieza(funcion, Catalogo044::TipoLongitud)) != 0;
    return exacta ? largo == longitud : largo <= longitud;
}

bool cumpleCaracteres(const QString& funcion, const QString& numero)
{
    // The character check gets the number untrimmed, while the length check counts it trimmed.
    const bool soloDigitos = vb::Val(pieza(funcion, Catalogo044::TipoDato)) == 0;
    return soloDigitos ? Utilidades::Es_Numero(numero) : Utilidades::Es_Alfanumerico(numero);
}

} // namespace

bool Existe_Declarante(ProgramContext& context, int tipo, const QString& numero)
{
    // A null scalar means no row matched.
    return !context.Conexion
                .scalar(QStringLiteral("SELECT 1 FROM CONT WHERE Tip_doc_d = ? AND Doc_id_d = ?"),
                        {tipo, numero.trimmed()})
                .isNull();
}

void Selecciona_Combo(QComboBox& combo, const QString& codigo, int longitud)
{
    const QString buscado = codigo.trimmed();
    for (int i = 0; i < combo.count(); ++i) {
        // The entry is selected before it is compared, which is why the last entry remains
        // selected when nothing matches. An empty combo is left untouched.
        combo.setCurrentIndex(i);
        if (combo.itemText(i).left(longitud).trimmed() == buscado)
            return;
    }
}

bool Valida_Documento(ProgramContext& context, const QString& tipo, const QString& numero)
{
    // Returns false before any query when the type or the number is blank.
    if (tipo.trimmed().isEmpty() || numero.trimmed().isEmpty())
        return false;
    const QVariant funcion = context.Conexion.scalar(
        QStringLiteral("SELECT Funcion FROM PARAM WHERE Numero = ? AND Argumento = ?"),
        {Catalogo044::Numero, codigoDeTipo(tipo)});
    if (funcion.isNull())
        return false;
    const QString texto = funcion.toString();
    const bool longitudValida = cumpleLongitud(texto, numero);
    const bool caracteresValidos = cumpleCaracteres(texto, numero);
    return longitudValida && caracteresValidos;
}

} // namespace ModFuncionesGenerales
