// Declarations that must be opened and saved again before they can be
// sent: state 9, which the submission preparer does not take.

#include "Module1.h"
#include "Module1Interno.h"

#include "CheckCode.h"
#include "db/Transaction.h"

namespace Module1 {

namespace {

const QString Cabecera = QStringLiteral("CAB");
const QString VersionAnterior = QStringLiteral("1.0");
// The document type every header query here filters on.
constexpr int TipoRuc = 6;
// The state written into marked headers.
constexpr int EstadoInconsistente = 9;
// The header's check code covers its key, Semana included.
constexpr int ColumnasClaveCab = 5;

// State 9 and the check code that follows from it, for the current row.
void marca(ProgramContext& context, FilasLeidas& cabeceras)
{
    // Estado is set on the read row before the code is computed, so Genera_cNumero sees state 9.
    // The update finds the row by the rowid that cabeceras.ids holds at the recordset's current
    // position.
    db::Recordset& fila = cabeceras.filas;
    fila.setValue(QStringLiteral("Estado"), EstadoInconsistente);
    const QString codigo = ModFuncionesGenerales::Genera_cNumero(fila, ColumnasClaveCab);
    context.Conexion.execute(QStringLiteral("UPDATE CAB SET Estado = ?, cNumero = ? WHERE rowid = ?"),
                             {EstadoInconsistente, codigo, cabeceras.ids[fila.position()]});
}

} // namespace

bool Existe_VistoBueno(ProgramContext& context, const QString& docIdD, const QString& periodo)
{
    // True when at least one summary row for this document, period and form carries Ind_VistoBueno
    // "1".
    return context.Conexion
               .scalar(QStringLiteral("SELECT COUNT(*) FROM F0463RESUMEN1 WHERE Doc_id_d = ? AND Periodo = ? "
                                      "AND Formulario = ? AND Ind_VistoBueno = ?"),
                       {docIdD, periodo, Formulario, QStringLiteral("1")})
               .toInt()
           > 0;
}

void Marca_Declaracion(ProgramContext& context, const QString& docIdD, const QString& periodo)
{
    // ORDER BY Semana LIMIT 1 marks only the header with the lowest Semana. Nothing happens when
    // no header matches.
    FilasLeidas cabeceras = Lee_Filas(context, Cabecera,
                                      QStringLiteral("WHERE Tip_doc_d = ? AND Doc_id_d = ? AND Periodo = ? "
                                                     "AND Formulario = ? ORDER BY Semana LIMIT 1"),
                                      {TipoRuc, docIdD, periodo, Formulario});
    if (!cabeceras.filas.isEmpty())
        marca(context, cabeceras);
}

void Marca_Sin_VistoBueno(ProgramContext& context)
{
    // Checked once before the loop. Without the current summary, every pending pair is marked.
    const bool hayResumenActual = Existe_Tabla(context, QStringLiteral("F0463RESUMEN1"));
    // GROUP BY reduces the older summary's rows with Ind_VistoBueno "0" to one per document and
    // period.
    const db::Recordset pendientes = context.Conexion.query(
        QStringLiteral("SELECT Doc_id_d, Periodo FROM F0463RESUMEN WHERE Formulario = ? AND Ind_VistoBueno = ? "
                       "GROUP BY Doc_id_d, Periodo ORDER BY Doc_id_d, Periodo"),
        {Formulario, QStringLiteral("0")});
    // A failure leaves no mark of this step; the run reports it.
    db::Transaction transaccion(context.Conexion);
    for (int fila = 0; fila < pendientes.recordCount(); ++fila) {
        const QString docIdD = pendientes.valueAt(fila, 0).toString();
        const QString periodo = pendientes.valueAt(fila, 1).toString();
        if (hayResumenActual && Existe_VistoBueno(context, docIdD, periodo))
            continue;
        Marca_Declaracion(context, docIdD, periodo);
    }
    transaccion.commit();
}

bool Existe_Version(ProgramContext& context, const QString& docIdD, const QString& periodo, const QString& version)
{
    // Box 721 of the earliest week is read. A missing row gives null and so false; otherwise the
    // text must equal the version exactly.
    const QVariant valor = context.Conexion.scalar(
        QStringLiteral("SELECT I_VALOR FROM DET WHERE Tip_doc_d = ? AND Doc_id_d = ? AND Periodo = ? "
                       "AND Formulario = ? AND Casilla = ? ORDER BY Semana LIMIT 1"),
        {TipoRuc, docIdD, periodo, Formulario, QStringLiteral("721")});
    return !valor.isNull() && valor.toString() == version;
}

void Marca_Version_Anterior(ProgramContext& context)
{
    try {
        db::Transaction transaccion(context.Conexion);
        FilasLeidas cabeceras = Lee_Filas(context, Cabecera,
                                          QStringLiteral("WHERE Tip_doc_d = ? AND Formulario = ? "
                                                         "ORDER BY Doc_id_d, Periodo, Semana"),
                                          {TipoRuc, Formulario});
        // Each header of a document and period is tested on its own, so when box 721 reads "1.0",
        // every week's header of that pair is marked.
        for (cabeceras.filas.moveFirst(); !cabeceras.filas.eof(); cabeceras.filas.moveNext()) {
            const QString docIdD = cabeceras.filas.text(QStringLiteral("Doc_id_d"));
            const QString periodo = cabeceras.filas.text(QStringLiteral("Periodo"));
            if (Existe_Version(context, docIdD, periodo, VersionAnterior))
                marca(context, cabeceras);
        }
        transaccion.commit();
    } catch (const db::DbError&) {
        // A database error skips the commit and shows the try-again message, instead of letting
        // the error leave this step.
        Muestra_Error_Actualizacion(IntenteNuevamente);
    }
}

} // namespace Module1
