/*
 * Backs the customs-declaration (DUA) list of the open declaration with the work table
 * TMP_F0463DUA. Sentencia_DUA splits each stored num_dua into the columns the grid shows,
 * Carga_DUA binds that statement and fills the count and FOB total labels, and Elimina_DUAS
 * removes one DUA after a confirmation and a check against the export vouchers in
 * TMP_F0463EXPORTA. Both work through the connection in the ContextoExp they are given, and
 * Elimina_DUAS raises and clears its EnTransaccion flag.
 */
#include "DUAS.h"

#include "ModFuncionesGenerales.h"
#include "ModuloExp.h"
#include "controls/DataControl.h"
#include "db/Transaction.h"
#include "ui/MsgBox.h"
#include "values/Values.h"

#include <QLabel>

namespace DUAS {

// num_dua is read as one string: characters 1 to 3 are the customs code, 4 to 7 the year and 8 to
// 13 the correlative, so "118200512345" gives "118", "2005" and "12345". strftime turns both dates
// into "dd/mm/yyyy".
SentenciaSQL Sentencia_DUA()
{
    return {QStringLiteral("SELECT substr(num_dua, 1, 3) AS Cod_Aduana, Aduana, substr(num_dua, 4, 4) AS Anho_dua,"
                           " substr(num_dua, 8, 6) AS Corr_dua, strftime('%d/%m/%Y', fec_dua) AS fec_dua,"
                           " strftime('%d/%m/%Y', fec_embarque) AS fec_embarque, Mto_FOB AS mto_fob FROM TMP_F0463DUA"),
            {}};
}

void Carga_DUA(ContextoExp& context, controls::DataControl& datDUAS, QLabel& cuenta, QLabel& total)
{
    ModFuncionesGenerales::Conecta_Adodc(context, Sentencia_DUA(), datDUAS);
    // A second query reads the amounts directly, so the total does not depend on what the grid has
    // loaded.
    const db::Recordset filas = context.Conexion.query(QStringLiteral("SELECT Mto_FOB FROM TMP_F0463DUA"));
    Currency suma;
    for (int r = 0; r < filas.recordCount(); ++r)
        suma += Currency::parse(db::Recordset::textOf(filas.valueAt(r, 0)).trimmed()).value_or(Currency());
    cuenta.setText(filas.recordCount() > 0 ? QStringLiteral("Cantidad de registros: ") + QString::number(filas.recordCount())
                                           : QString());
    // A zero total leaves the label empty, whether there are no rows or the amounts cancel out.
    total.setText(suma != Currency() ? vb::Format(suma, QStringLiteral("##,###,###,##0.00")) : QString());
}

bool Elimina_DUAS(ContextoExp& context, const QString& numeroDua)
{
    if (ui::MsgBox(QStringLiteral("¿Está seguro de Eliminar?. Esta información no podrá ser recuperada"),
                   ui::Buttons::YesNo, ui::Icon::Question, QStringLiteral("Eliminar Registro"))
        != ui::Answer::Yes)
        return false;
    try {
        const qint64 usos = context.Conexion
                                .scalar(QStringLiteral("SELECT count(*) FROM TMP_F0463EXPORTA WHERE Num_Dua = ?"), {numeroDua})
                                .toLongLong();
        // The voucher check runs before any transaction opens, so a DUA that is in use is refused
        // without writing anything.
        if (usos > 0) {
            ui::MsgBox(QStringLiteral("No se eliminó la DUA: ") + numeroDua
                           + QStringLiteral(". Esta DUA se viene utilizando en los Comprobantes de Exportaciones"),
                       ui::Buttons::Ok, ui::Icon::Information, QStringLiteral("Mensaje"));
            return false;
        }
        db::Transaction transaccion(context.Conexion);
        // The flag stays raised only between the opening and the commit of the delete.
        context.EnTransaccion = true;
        context.Conexion.execute(QStringLiteral("DELETE FROM TMP_F0463DUA WHERE num_dua = ?"), {numeroDua});
        transaccion.commit();
        context.EnTransaccion = false;
        return true;
    } catch (const db::DbError& error) {
        // The flag is cleared before the error is shown, whichever statement threw.
        context.EnTransaccion = false;
        ModuloExp::Muestra_Error_Consulta(error);
        return false;
    }
}

} // namespace DUAS
