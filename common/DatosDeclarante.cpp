/*
 * Reads from catalogue 996 the tables marked with scope R, then deletes one declarant's rows,
 * matched by Tip_doc_d and Doc_id_d, from each of them, ending with CONT.
 */
#include "DatosDeclarante.h"

namespace ModFuncionesGenerales {

namespace {

const QString TablaCont = QStringLiteral("CONT");
const QString CatalogoDeTablas = QStringLiteral("996");
const QString AlcanceDeclarante = QStringLiteral("R");
// The table name fills Funcion's first 15 characters and the scope letter is character 16, so the
// two never overlap.
constexpr int AnchoTabla = 15;
constexpr int PosicionAlcance = 16;

// `tabla` is a program constant or a name found in the schema.
void Borra_Filas(db::Connection& conexion, const QString& tabla, int tipo, const QString& numero)
{
    conexion.execute(QStringLiteral("DELETE FROM ") + db::Connection::quoteIdentifier(tabla)
                         + QStringLiteral(" WHERE Tip_doc_d = ? AND Doc_id_d = ?"),
                     {tipo, numero});
}

} // namespace

QStringList Tablas_Del_Declarante(ProgramContext& context)
{
    // upper lets a lowercase r count as scope R, and trim drops the padding so hasTable finds the
    // name.
    const db::Recordset filas = context.Conexion.query(
        QStringLiteral("SELECT trim(substr(Funcion, 1, ?)) FROM PARAM WHERE Numero = ? "
                       "AND upper(substr(Funcion, ?, 1)) = ? ORDER BY Argumento"),
        {AnchoTabla, CatalogoDeTablas, PosicionAlcance, AlcanceDeclarante});
    QStringList tablas;
    for (int r = 0; r < filas.recordCount(); ++r)
        tablas << db::Recordset::textOf(filas.valueAt(r, 0));
    return tablas;
}

void Borra_Declarante(ProgramContext& context, const QStringList& tablas, int tipo, const QString& numero)
{
    db::Connection& conexion = context.Conexion;
    // CONT goes last, so no declarant outlives its data.
    for (const QString& tabla : tablas) {
        // CONT is skipped here, whatever its case in the list, so it is deleted once, after the
        // rest.
        if (tabla.compare(TablaCont, Qt::CaseInsensitive) != 0 && conexion.hasTable(tabla))
            Borra_Filas(conexion, tabla, tipo, numero.trimmed());
    }
    Borra_Filas(conexion, TablaCont, tipo, numero.trimmed());
}

} // namespace ModFuncionesGenerales
