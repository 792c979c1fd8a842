// The check-code refresh of a whole table and the lookups that the
// migrations use.

#include "Module1.h"
#include "Module1Interno.h"

#include "CheckCode.h"

namespace Module1 {

namespace {

// Rows written in one transaction at the most.
constexpr int FilasPorLote = 10;
// The most pads Completa_Derecha appends, however short the text.
constexpr int RepeticionesMaximas = 255;
// Returned when there is no valid date, no rate of the day, or an empty rate.
const QString SinTipoCambio = QStringLiteral("0.00");

} // namespace

void Actualiza_Numero_Control(ProgramContext& context, const QString& tabla, int k)
{
    db::Connection& conexion = context.Conexion;
    try {
        conexion.begin();
        // The flag lets the catch roll back only while a transaction is open; if begin itself
        // throws, nothing is rolled back.
        context.EnTransaccion = true;
        // Rows come in rowid order; leidas.ids gives each position's rowid, which the UPDATE
        // targets.
        FilasLeidas leidas = Lee_Filas(context, tabla, QStringLiteral("ORDER BY rowid"));
        db::Recordset& filas = leidas.filas;
        const QString actualiza =
            QStringLiteral("UPDATE ") + Nombre(tabla) + QStringLiteral(" SET cNumero = ? WHERE rowid = ?");
        int contador = 0;
        for (filas.moveFirst(); !filas.eof(); filas.moveNext()) {
            ++contador;
            conexion.execute(actualiza, {ModFuncionesGenerales::Genera_cNumero(filas, k), leidas.ids[filas.position()]});
            if (contador == FilasPorLote) {
                conexion.commit();
                conexion.begin();
                contador = 0;
            }
        }
        conexion.commit();
        context.EnTransaccion = false;
    } catch (const db::DbError&) {
        // The batches committed before keep their new codes.
        if (context.EnTransaccion)
            conexion.rollback();
        context.EnTransaccion = false;
        Muestra_Error_Actualizacion(IntenteNuevamente);
    }
}

QString Completa_Derecha(const QString& texto, int largo, const QString& relleno)
{
    QString resultado = texto.trimmed();
    // Counts pads, not characters. " ab " with largo 5 and "0" gives "ab000"; a text already as
    // long as largo or longer is kept whole, unpadded.
    const int faltan = std::min(largo - int(resultado.size()), RepeticionesMaximas);
    for (int i = 0; i < faltan; ++i)
        resultado += relleno;
    return resultado;
}

QString Get_Tipo_Moneda(ProgramContext& context, const QString& tipDocD, const QString& docIdD,
                        const QString& periodo, qint32 numCorrel)
{
    const db::Recordset lineas = context.Conexion.query(
        QStringLiteral("SELECT Tip_moneda FROM VAL_OPE_IMP WHERE Tip_doc_d = ? AND Doc_id_d = ? AND Periodo = ? "
                       "AND num_correl = ? ORDER BY cod_destino, num_destino"),
        {tipDocD, docIdD, periodo, numCorrel});
    // Returns the first non-empty currency in cod_destino, num_destino order; empty and null
    // values are passed over.
    for (int fila = 0; fila < lineas.recordCount(); ++fila) {
        const QString moneda = lineas.valueAt(fila, 0).toString();
        if (!moneda.isEmpty())
            return moneda;
    }
    return {};
}

QString Get_Tipo_Cambio(ProgramContext& context, const QString& tipDocD, const QString& docIdD, const QDate& fecha)
{
    if (!fecha.isValid())
        return SinTipoCambio;
    // Only the day counts, whatever time the rate was stored with.
    const db::Recordset tasas = context.Conexion.query(
        QStringLiteral("SELECT mto_venta FROM TIPOCAMBIO WHERE Tip_doc_d = ? AND Doc_id_d = ? "
                       "AND substr(fec_cambio, 1, 10) = ? ORDER BY fec_cambio LIMIT 1"),
        {tipDocD, docIdD, fecha});
    // When the day has several rates, the ORDER BY and LIMIT 1 choose the earliest stored one.
    if (tasas.isEmpty())
        return SinTipoCambio;
    const QString venta = tasas.valueAt(0, 0).toString();
    return venta.isEmpty() ? SinTipoCambio : venta;
}

} // namespace Module1
