// The declaration window's removals of vouchers and tourists, the refresh
// of the voucher lists against the register, and the tourist-package
// totals. They change only the work tables: the stored declaration changes
// when the user saves.

#include "ImportacionTuristas.h"
#include "ModFuncionesGenerales.h"
#include "ModuloExp.h"
#include "controls/DataControl.h"
#include "db/Transaction.h"
#include "frm463.h"
#include "ui/MsgBox.h"
#include "values/Currency.h"

#include <QMap>
#include <QPushButton>
#include <QTableView>

namespace {

const QString Compras = QStringLiteral("TMP_F0463COMPRA");
const QString Exporta = QStringLiteral("TMP_F0463EXPORTA");

const QString TituloEliminar = QStringLiteral("Eliminar Registro");
const QString TituloEliminarTodos = QStringLiteral("Eliminar todos los Registros");
const QString MsgEliminar = QStringLiteral("¿Está seguro de Eliminar?. Esta información no podrá ser recuperada");
const QString MsgTuristas =
    QStringLiteral("¿Está seguro de Eliminar la Relación de Turistas? Esta información NO podrá ser recuperada");

} // namespace

// The throw carries a refused statement out of the whole batch, so Retira can undo everything that
// batch did before it.
void frm463::Ejecuta(const QString& sql, const QVariantList& parametros)
{
    if (!ModFuncionesGenerales::Ejecuta_SQL(contexto_, sql, parametros))
        throw Rechazado{};
}

// Only an explicit Yes confirms. Closing the box counts as No.
bool frm463::Confirma(const QString& texto, const QString& titulo)
{
    return ui::MsgBox(texto, ui::Buttons::YesNo, ui::Icon::Question, titulo) == ui::Answer::Yes;
}

// The flag is set only after the transaction has begun and is cleared on both the commit path and
// the refusal path. If `cambios` throws, commit is skipped. A Rechazado needs no box here because
// Ejecuta's executor has already shown it; a DbError is shown here.
bool frm463::Retira(const std::function<void()>& cambios)
{
    try {
        db::Transaction transaccion(contexto_.Conexion);
        contexto_.EnTransaccion = true;
        cambios();
        transaccion.commit();
        contexto_.EnTransaccion = false;
        return true;
    } catch (const Rechazado&) {
    } catch (const db::DbError& error) {
        ModuloExp::Muestra_Error_Consulta(error);
    }
    contexto_.EnTransaccion = false;
    return false;
}

void frm463::Retira_VistoBueno(bool puedeVaciar)
{
    // The approval button is disabled first, whatever the transaction's outcome.
    CmdVistoBueno_->setEnabled(false);
    // This reads the lists as they are now loaded. Every caller reloads its list before calling,
    // so the removal it just made is already counted.
    const bool sinComprobantes = DatCompras_->recordset().isEmpty() && DatExporta_->recordset().isEmpty();
    // `vacia` is captured by value, so the lambda uses the decision made here.
    Retira([this, vacia = puedeVaciar && sinComprobantes] {
        if (vacia)
            Ejecuta(QStringLiteral("DELETE FROM TMP_RESUMEN1"));
        else
            Ejecuta(QStringLiteral("UPDATE TMP_RESUMEN1 SET Ind_VistoBueno = '0' WHERE Periodo = ?"),
                    {contexto_.sPeriodo});
    });
    // The summary is reloaded and the window marked modified even when the transaction was
    // refused.
    Carga_Resumen();
    Fija_Modificado(true);
}

// ---- Purchases ----

void frm463::Elimina_Compras()
{
    if (!Confirma(MsgEliminar, TituloEliminar))
        return;
    // The key is read before the transaction because reloading the list afterwards moves the
    // current row. The RUC comes from the context and the period and correlative from the row.
    const QVariantList clave{contexto_.sRuc, Celda(*DatCompras_, "PeriodoCDP"), Celda(*DatCompras_, "Num_correl")};
    const bool hecho = Retira([&] {
        Ejecuta(QStringLiteral("DELETE FROM TMP_F0463COMPRA WHERE Doc_id_d = ? AND PeriodoCDP = ? AND Num_Correl = ?"),
                clave);
    });
    // The list is reloaded whatever the outcome, but the summary is touched only after a committed
    // removal.
    Carga_Compras(Compras);
    if (hecho)
        Retira_VistoBueno(true);
}

void frm463::Elimina_TODO_Compras()
{
    if (!Confirma(QStringLiteral("¿Está seguro de Eliminar todas las compras?. Esta información sólo podrá ser "
                                 "recuperada si sale de la declaración sin grabar"),
                  TituloEliminar))
        return;
    const bool hecho = Retira([this] { Ejecuta(QStringLiteral("DELETE FROM TMP_F0463COMPRA")); });
    Carga_Compras(Compras);
    if (hecho)
        Retira_VistoBueno(true);
}

// ---- Exports ----

void frm463::Elimina_Exportaciones()
{
    if (!Confirma(MsgEliminar, TituloEliminar))
        return;
    ModuloExp::ComprobanteExp comprobante;
    comprobante.tipoPago = Celda(*DatExporta_, "Tip_pago");
    comprobante.periodoCDP = Celda(*DatExporta_, "PeriodoCDP");
    comprobante.serie = Celda(*DatExporta_, "num_serie_cdp");
    comprobante.numero = Celda(*DatExporta_, "Num_CDP");
    // An empty or non-numeric correlative becomes 0.
    comprobante.correlativo = Celda(*DatExporta_, "Num_correl").toLongLong();
    const QVariantList clave{contexto_.sRuc, comprobante.periodoCDP, comprobante.correlativo};
    // The package reset goes first, whatever the export type, so that the
    // payments naming this voucher lose their package with it.
    const bool hecho = Retira([&] {
        ModuloExp::Quita_Paquete_Turistico(contexto_, comprobante);
        Ejecuta(QStringLiteral("DELETE FROM TMP_F0463EXPORTA WHERE Doc_id_d = ? AND PeriodoCDP = ? AND Num_Correl = ?"),
                clave);
        // Lodging rows are matched by period and correlative only, without the RUC.
        Ejecuta(QStringLiteral("DELETE FROM TMP_F0463HOSPEDAJE WHERE PeriodoCDP = ? AND Num_Correl = ?"),
                {comprobante.periodoCDP, comprobante.correlativo});
        Ejecuta(QStringLiteral(
                    "DELETE FROM TMP_F0463EXPSER WHERE num_doc_id_d = ? AND per_cdp = ? AND num_correl = ?"),
                clave);
    });
    // The tourist list is reloaded as well because the package reset can change it.
    Carga_Exporta(Exporta);
    Carga_RT();
    if (hecho)
        Retira_VistoBueno(true);
}

void frm463::Elimina_TODO_Exportaciones()
{
    if (!Confirma(QStringLiteral("¿Está seguro de Eliminar todas las ventas externas?. Esta información sólo podrá "
                                 "ser recuperada si sale de la declaración sin grabar"),
                  TituloEliminarTodos))
        return;
    const bool hecho = Retira([this] {
        // All five tables are emptied in one transaction, so a refusal on any of them leaves every
        // one as it was.
        for (const char* tabla :
             {"TMP_F0463EXPORTA", "TMP_F0463EXPSER", "TMP_F0463HOSPEDAJE", "TMP_F0463PAQTURIST", "TMP_F0463TURISTA"})
            Ejecuta(QStringLiteral("DELETE FROM ") + QLatin1String(tabla));
    });
    Carga_Exporta(Exporta);
    Carga_RT();
    if (hecho)
        Retira_VistoBueno(true);
}

// ---- Tourists ----
// Removing tourists never empties the summary: the vouchers stay.

void frm463::Elimina_RT()
{
    // The key is the current tourist row's correlative, period and tourist number.
    Retira_Turistas(TituloEliminar,
                    QStringLiteral("DELETE FROM TMP_F0463TURISTA WHERE num_correl = ? AND per_cdp = ? AND num_id_turista = ?"),
                    {Celda(*DatRT_, "num_correl"), Celda(*DatRT_, "per_cdp"), Celda(*DatRT_, "num_id_turista")});
}

void frm463::Elimina_TODO_RT()
{
    // Marked before the question: the mark stays when the user says No.
    Fija_Modificado(true);
    Retira_Turistas(TituloEliminarTodos, QStringLiteral("DELETE FROM TMP_F0463TURISTA"), {});
}

void frm463::Retira_Turistas(const QString& titulo, const QString& sql, const QVariantList& clave)
{
    if (!Confirma(MsgTuristas, titulo))
        return;
    const bool hecho = Retira([&] {
        // The deletion and the package recomputation share one transaction, so a refusal in either
        // undoes both.
        Ejecuta(sql, clave);
        Recalcula_Paquetes();
    });
    // After a refusal only the exports list is reloaded, and the summary keeps its approval.
    if (!hecho) {
        Carga_Exporta(Exporta);
        return;
    }
    Carga_RT();
    // Passing false withdraws the approval but never empties the summary.
    Retira_VistoBueno(false);
}

void frm463::Actualiza_PaqTuristico()
{
    // The window is marked modified only when the recomputation commits.
    if (Retira([this] { Recalcula_Paquetes(); }))
        Fija_Modificado(true);
}

// The tourist import computes the same totals; a refused statement ends the
// command's transaction.
void frm463::Recalcula_Paquetes()
{
    // Both callers run this inside Retira, whose handler catches the Rechazado that the passed
    // Ejecuta throws on a refused statement.
    ImportacionTuristas::Calcula_PaqTuristico(
        contexto_, [this](const QString& sql, const QVariantList& parametros) { Ejecuta(sql, parametros); });
}

// ---- Refresh against the register ----

void frm463::Refresca_CDP(const QString& sTabla1)
{
    // The table name is matched without case. Any name other than the two work tables returns
    // here, with nothing reloaded.
    const bool compras = sTabla1.compare(Compras, Qt::CaseInsensitive) == 0;
    if (!compras && sTabla1.compare(Exporta, Qt::CaseInsensitive) != 0)
        return;
    // The name written into the SQL is the constant's spelling, so the argument only selects the
    // table.
    const QString tabla = compras ? Compras : Exporta;
    const bool hecho = Retira([&] {
        // A work row is kept only while COMP_VTA has a voucher with the same document, period and
        // correlative.
        Ejecuta(QStringLiteral("DELETE FROM ") + tabla
                               + QStringLiteral(" WHERE NOT EXISTS (SELECT 1 FROM COMP_VTA c WHERE c.Doc_id_d = ")
                               + tabla + QStringLiteral(".Doc_id_d AND c.Periodo = ") + tabla
                               + QStringLiteral(".PeriodoCDP AND c.num_correl = ") + tabla
                               + QStringLiteral(".Num_Correl)"));
        // This return only ends the lambda: purchases are committed after the single deletion
        // above.
        if (compras)
            return;
        // Lodging rows whose export was just deleted go next, matched by period and correlative.
        Ejecuta(QStringLiteral("DELETE FROM TMP_F0463HOSPEDAJE WHERE NOT EXISTS (SELECT 1 FROM "
                                          "TMP_F0463EXPORTA e WHERE e.PeriodoCDP = TMP_F0463HOSPEDAJE.PeriodoCDP "
                                          "AND e.Num_correl = TMP_F0463HOSPEDAJE.num_correl)"));
        // `arg` fills each %1 with the same table name, so the outer table is also the one named
        // inside the subquery.
        for (const char* detalle : {"TMP_F0463PAQTURIST", "TMP_F0463TURISTA"})
            Ejecuta(QStringLiteral("DELETE FROM %1 WHERE NOT EXISTS (SELECT 1 FROM TMP_F0463EXPORTA e "
                                              "WHERE e.PeriodoCDP = %1.per_cdp AND e.Doc_id_d = %1.num_doc_id_d "
                                              "AND e.Num_correl = %1.num_correl)")
                                   .arg(QLatin1String(detalle)));
        // A payment loses its package when the invoice it names no longer
        // has one; series and number are compared each on its own.
        Ejecuta(QStringLiteral(
                               "DELETE FROM TMP_F0463PAQTURIST WHERE val_factura_paq = 'NO' AND NOT EXISTS ("
                               "SELECT 1 FROM COMP_VTA c JOIN TMP_F0463PAQTURIST q ON q.per_cdp = c.Periodo "
                               "AND q.num_doc_id_d = c.Doc_id_d AND q.num_correl = c.num_correl "
                               "WHERE c.num_serie_cdp = TMP_F0463PAQTURIST.num_serie_ref "
                               "AND c.num_cdp = TMP_F0463PAQTURIST.num_doc_ref)"));
        // Exports of type '13' left without any package row have their type cleared to empty.
        Ejecuta(QStringLiteral(
                               "UPDATE TMP_F0463EXPORTA SET Tip_Exportacion = '' WHERE Tip_Exportacion = '13' "
                               "AND NOT EXISTS (SELECT 1 FROM TMP_F0463PAQTURIST p "
                               "WHERE p.per_cdp = TMP_F0463EXPORTA.PeriodoCDP "
                               "AND p.num_doc_id_d = TMP_F0463EXPORTA.Doc_id_d "
                               "AND p.num_correl = TMP_F0463EXPORTA.Num_correl)"));
    });
    // Exports also reload the tourist list, since the refresh may have removed tourists.
    if (compras) {
        Carga_Compras(Compras);
    } else {
        Carga_RT();
        Carga_Exporta(Exporta);
    }
    if (hecho)
        Retira_VistoBueno(true);
}
