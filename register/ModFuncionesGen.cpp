/*
 * Fills a combo with the codes of a PARAM catalogue, sorted by description.
 */
#include "ModFuncionesGen.h"

#include "Utilidades.h"

#include <QComboBox>

namespace ModFuncionesGen {

// Bound values follow placeholder order: inicio, longitud, the catalogue, then the condition's
// values, since its text follows WHERE Numero = ?. Equal descriptions fall back to code order.
void Carga_Combo_Codigo(ContextoCyV& contexto, QComboBox& lista, const QString& catalogo,
                        const SentenciaSQL& condicion, int longitud, int inicio, bool blancoPrimero)
{
    lista.clear();
    if (blancoPrimero)
        lista.addItem(QString(75, QLatin1Char(' ')));
    // Descriptions compare without case, as the catalogue's columns do.
    const db::Recordset filas = contexto.Conexion.query(
        QStringLiteral("SELECT Argumento, substr(Funcion, ?, ?) FROM PARAM WHERE Numero = ?") + condicion.texto
            + QStringLiteral(" ORDER BY 2 COLLATE NOCASE, Argumento"),
        QVariantList{inicio, longitud, catalogo} + condicion.parametros);
    for (int fila = 0; fila < filas.recordCount(); ++fila) {
        const QString descripcion = db::Recordset::textOf(filas.valueAt(fila, 1));
        // A description whose first 15 characters are blank is left out, leaving only the code and
        // blanks.
        lista.addItem(Utilidades::Ajusta_Ancho(db::Recordset::textOf(filas.valueAt(fila, 0)), 12) + QStringLiteral("  ")
                      + (descripcion.left(15).trimmed().isEmpty() ? QString() : descripcion));
    }
}

} // namespace ModFuncionesGen
