// The declaration window's buttons: loading, removing and refreshing list
// rows, the dialogs they open, the summary's calculation and approval, and
// "&Validar", "&Grabar" and "&Salir".

#include "DUAS.h"
#include "FrmDUAS.h"
#include "FrmFiltroExp.h"
#include "FrmImportar.h"
#include "ModGen01.h"
#include "controls/DataControl.h"
#include "frm463.h"
#include "ui/Dialogs.h"

#include <QPushButton>
#include <QTableView>

#include <algorithm>

namespace {

// Marker rows carry this text in their marker column, and every test for a voucher that left the
// register compares against it exactly.
const QString Eliminado = QStringLiteral("*****ELIMINADO*****");
const QString Compras = QStringLiteral("TMP_F0463COMPRA");
const QString Exporta = QStringLiteral("TMP_F0463EXPORTA");
// The export list's marker column: empty on a real row.
const char* const MarcaExporta = "Mto_Fob_fact_tem";

const QString SinRegistros = QStringLiteral("No existen registros para eliminar");
const QString SinModificar = QStringLiteral("No existen registros para modificar");

// The information box that the list commands share, always titled "Mensaje".
void Info(const QString& texto)
{
    ModGen01::Mensaje_Info(texto, QStringLiteral("Mensaje"));
}

} // namespace

// Wires each button by its object name. Every click runs inside ModGen01::Protegido, which is
// handed the context's transaction flag and the window title, so every handler here is reached
// through that wrapper.
void frm463::Conecta_Comandos()
{
    const auto protegido = [this](const std::function<void()>& manejador) {
        ModGen01::Protegido(contexto_.EnTransaccion, Titulo, manejador);
    };
    const auto conecta = [this, protegido](const char* nombre, void (frm463::*manejador)()) {
        auto* b = findChild<QPushButton*>(QLatin1String(nombre));
        // The member pointer is captured by value, so the one helper serves every button with its
        // own handler.
        connect(b, &QPushButton::clicked, this, [this, protegido, manejador] { protegido([&] { (this->*manejador)(); }); });
    };
    // Indices 0 to 2 follow the object names cmdGeneral_0 to cmdGeneral_2 and are passed on to
    // cmdGeneral_Click.
    for (int indice = 0; indice < 3; ++indice) {
        auto* b = findChild<QPushButton*>(QStringLiteral("cmdGeneral_%1").arg(indice));
        connect(b, &QPushButton::clicked, this, [this, protegido, indice] { protegido([&] { cmdGeneral_Click(indice); }); });
    }
    conecta("CmdCargaCompras", &frm463::CmdCargaCompras_Click);
    conecta("CmdEliminaCompras", &frm463::CmdEliminaCompras_Click);
    conecta("CmdEliminarTODO_CDP", &frm463::CmdEliminarTODO_CDP_Click);
    conecta("CmdRefrescarCDP", &frm463::CmdRefrescarCDP_Click);
    conecta("CmdAdicionar", &frm463::CmdAdicionar_Click);
    conecta("CmdModificar", &frm463::CmdModificar_Click);
    conecta("CmdImportacion", &frm463::CmdImportacion_Click);
    conecta("CmdEliminar", &frm463::CmdEliminar_Click);
    conecta("CmdEliminarTODO", &frm463::CmdEliminarTODO_Click);
    conecta("CmdRefrescarEXPORTACIONES", &frm463::CmdRefrescarEXPORTACIONES_Click);
    conecta("CmdNuevaDUA", &frm463::CmdNuevaDUA_Click);
    conecta("CmdModificaDUA", &frm463::CmdModificaDUA_Click);
    conecta("CmdEliminaDUA", &frm463::CmdEliminaDUA_Click);
    conecta("CmdImportarDUA", &frm463::CmdImportarDUA_Click);
    conecta("cmdRTEliminar", &frm463::cmdRTEliminar_Click);
    conecta("cmdRTEliminarTodo", &frm463::cmdRTEliminarTodo_Click);
    conecta("CmdCalcular", &frm463::CmdCalcular_Click);
    conecta("CmdVistoBueno", &frm463::CmdVistoBueno_Click);
}

// ---- The current row of a list ----

QString frm463::Celda(controls::DataControl& datos, const char* columna)
{
    // The text is empty in three cases: the column is missing from the list, the cursor stands
    // before the first row, or it stands past the last one.
    const db::Recordset& filas = datos.recordset();
    const int indice = filas.indexOf(QLatin1String(columna));
    if (indice < 0 || filas.eof() || filas.bof())
        return {};
    return db::Recordset::textOf(filas.value(indice));
}

int frm463::Lugar(controls::DataControl& datos)
{
    const db::Recordset& filas = datos.recordset();
    // Recordset positions count from 0, so the third row (position 2) gives 3, and 0 is left free
    // to mean no current row.
    return filas.eof() || filas.bof() ? 0 : filas.position() + 1;
}

// The grid row and the recordset are both moved so that what the user sees and what Celda reads
// agree. With lugar 5 and a list now 3 rows long, min(5,3)-1 = 2, the last row. An empty list or
// lugar 0 leaves both as they are.
void frm463::Vuelve(controls::DataControl& datos, QTableView& grilla, int lugar)
{
    db::Recordset& filas = datos.recordset();
    if (filas.isEmpty() || lugar <= 0)
        return;
    const int fila = std::min(lugar, filas.recordCount()) - 1;
    grilla.selectRow(fila);
    filas.setPosition(fila);
}

// The place is read before `accion` because the action reloads the list, and a reload loses the
// current row.
void frm463::Guarda_Lugar(controls::DataControl& datos, QTableView& grilla, const std::function<void()>& accion)
{
    const int lugar = Lugar(datos);
    accion();
    Vuelve(datos, grilla, lugar);
}

// ---- Loading vouchers ----

void frm463::CmdCargaCompras_Click()
{
    // The filter window reads the mode from the context: "COMPRAS" fills purchases and "VENTAS"
    // fills exports.
    Carga_Comprobantes(QStringLiteral("COMPRAS"));
}

void frm463::CmdAdicionar_Click()
{
    Carga_Comprobantes(QStringLiteral("VENTAS"));
}

// The loading window reloads its list itself; a load that added vouchers
// withdraws the approval.
void frm463::Carga_Comprobantes(const QString& modo)
{
    // The flag is cleared before the window opens, so a true left over from an earlier load cannot
    // count as this one.
    contexto_.sModoCarga = modo;
    contexto_.bCargaRealizada = false;
    FrmFiltroExp filtro(contexto_, *this, this);
    ui::showModal(filtro);
    if (!contexto_.bCargaRealizada)
        return;
    // This statement has no WHERE, so every summary row loses its approval, not only the declared
    // period's row.
    CmdVistoBueno_->setEnabled(false);
    Retira([this] { Ejecuta(QStringLiteral("UPDATE TMP_RESUMEN1 SET Ind_VistoBueno = '0'")); });
    Carga_Resumen();
}

// ---- Removing rows ----

void frm463::Elimina_Uno(controls::DataControl& datos, QTableView& grilla, const char* seleccion,
                         const char* marcador, void (frm463::*operacion)())
{
    // The action is recorded before any check, so it stays set even when the removal stops at a
    // message.
    contexto_.sAccion = QStringLiteral("ELIMINA");
    if (datos.recordset().isEmpty()) {
        Info(SinRegistros);
        return;
    }
    // An empty key column means either that there is no current row or that the row is a marker
    // row. The marker column, when the list has one, tells the two cases apart.
    if (Celda(datos, seleccion).isEmpty()) {
        if (marcador && Celda(datos, marcador) == Eliminado)
            Info(QStringLiteral("El registro no puede ser eliminado con esta opción. Debe utilizar la opción refrescar"));
        else
            Info(QStringLiteral("Debe seleccionar un registro para eliminar"));
        return;
    }
    // After the removal reloads the list, the grid goes back to the same place, or to the last row
    // when the removed row was the last.
    Guarda_Lugar(datos, grilla, [this, operacion] { (this->*operacion)(); });
}

void frm463::CmdEliminaCompras_Click()
{
    // Purchase marker rows show the marker in Des_Registro. Export marker rows show it in
    // Mto_Fob_fact_tem.
    Elimina_Uno(*DatCompras_, *GrdRegistroC_, "PeriodoCDP", "Des_Registro", &frm463::Elimina_Compras);
}

void frm463::CmdEliminar_Click()
{
    Elimina_Uno(*DatExporta_, *GrdRegistroV_, "PeriodoCDP", MarcaExporta, &frm463::Elimina_Exportaciones);
}

void frm463::CmdEliminaDUA_Click()
{
    // DUAs and tourists have no marker rows, so a null marker skips that test and any empty key
    // gets the selection message.
    Elimina_Uno(*DatDUAS_, *GridDUAS_, "Aduana", nullptr, &frm463::Elimina_DUAS);
}

void frm463::cmdRTEliminar_Click()
{
    Elimina_Uno(*DatRT_, *GrdRegistroRT_, "num_id_turista", nullptr, &frm463::Elimina_RT);
}

// This only checks that the list has rows. The confirmation question is asked by the operation
// itself.
void frm463::Elimina_Todos(controls::DataControl& datos, void (frm463::*operacion)())
{
    contexto_.sAccion = QStringLiteral("ELIMINA");
    if (datos.recordset().isEmpty())
        Info(SinRegistros);
    else
        (this->*operacion)();
}

void frm463::CmdEliminarTODO_CDP_Click()
{
    Elimina_Todos(*DatCompras_, &frm463::Elimina_TODO_Compras);
}

void frm463::CmdEliminarTODO_Click()
{
    Elimina_Todos(*DatExporta_, &frm463::Elimina_TODO_Exportaciones);
}

void frm463::cmdRTEliminarTodo_Click()
{
    Elimina_Todos(*DatRT_, &frm463::Elimina_TODO_RT);
}

void frm463::Elimina_DUAS()
{
    // Only the customs code, year and correlative are filled. The other three fields stay empty,
    // because only numero() is asked of this row.
    const DUAS::FilaDUA fila{Celda(*DatDUAS_, "Cod_Aduana"), Celda(*DatDUAS_, "Anho_dua"),
                             Celda(*DatDUAS_, "Corr_dua"), {}, {}, {}};
    // The window is marked modified only when the DUA module reports a removal. The list is
    // reloaded either way.
    if (DUAS::Elimina_DUAS(contexto_, fila.numero()))
        Fija_Modificado(true);
    Carga_DUA();
}

// ---- Refresh ----

// Marker rows sort first: without one on the first row there is nothing
// that left the register.
void frm463::Refresca(controls::DataControl& datos, QTableView& grilla, const char* marcador, const QString& tabla)
{
    // The list is moved to its first row because marker rows sort first, so that row decides. Once
    // the marker is found the method returns whether the user answers Yes or No. The "nothing to
    // refresh" box shows only for an empty list or a first row that is not a marker.
    contexto_.sAccion = QStringLiteral("REFRESCA");
    if (!datos.recordset().isEmpty()) {
        Vuelve(datos, grilla, 1);
        if (Celda(datos, marcador) == Eliminado) {
            if (ui::MsgBox(QStringLiteral("Esta opción puede tardar varios minutos dependiendo del volumen de "
                                          "información existente. ¿Desea Continuar?"),
                           ui::Buttons::YesNo, ui::Icon::Question, Titulo)
                == ui::Answer::Yes)
                Refresca_CDP(tabla);
            return;
        }
    }
    Info(QStringLiteral("No existen registros para refrescar"));
}

void frm463::CmdRefrescarCDP_Click()
{
    Refresca(*DatCompras_, *GrdRegistroC_, "Des_Registro", Compras);
}

void frm463::CmdRefrescarEXPORTACIONES_Click()
{
    Refresca(*DatExporta_, *GrdRegistroV_, MarcaExporta, Exporta);
}

// ---- Dialogs ----

void frm463::CmdModificar_Click()
{
    if (DatExporta_->recordset().isEmpty()) {
        Info(SinModificar);
        return;
    }
    // The window is marked modified even when the row turns out to be a marker row and nothing is
    // opened.
    Guarda_Lugar(*DatExporta_, *GrdRegistroV_, [this] {
        Fija_Modificado(true);
        contexto_.sAccion = QStringLiteral("MODIFICA");
        if (Celda(*DatExporta_, MarcaExporta) == Eliminado)
            Info(QStringLiteral("Exte registro no puede ser modificado."));
        else
            Abre_TipoExp();
    });
}

// The import window reloads the lists it changes.
void frm463::CmdImportacion_Click()
{
    // An empty mode and "DUA" select what the shared import window brings in.
    FrmImportar::Importa(contexto_, *this, QString());
}

void frm463::CmdImportarDUA_Click()
{
    FrmImportar::Importa(contexto_, *this, QStringLiteral("DUA"));
}

void frm463::CmdNuevaDUA_Click()
{
    // The window is marked modified before the dialog opens, so cancelling the new DUA still
    // leaves the mark. The callback lets the dialog reload the DUA list.
    Fija_Modificado(true);
    contexto_.sAccion = QStringLiteral("NUEVO");
    FrmDUAS dialogo(contexto_, this, {}, [this] { Carga_DUA(); });
    dialogo.Form_Load();
    ui::showModal(dialogo);
}

void frm463::CmdModificaDUA_Click()
{
    if (DatDUAS_->recordset().isEmpty()) {
        Info(SinModificar);
        return;
    }
    Guarda_Lugar(*DatDUAS_, *GridDUAS_, [this] {
        Fija_Modificado(true);
        contexto_.sAccion = QStringLiteral("MODIFICA");
        // Every field comes from the current row, so the dialog opens filled with the DUA that was
        // selected.
        const DUAS::FilaDUA fila{Celda(*DatDUAS_, "Cod_Aduana"), Celda(*DatDUAS_, "Anho_dua"),
                                 Celda(*DatDUAS_, "Corr_dua"),   Celda(*DatDUAS_, "fec_dua"),
                                 Celda(*DatDUAS_, "fec_embarque"), Celda(*DatDUAS_, "mto_fob")};
        FrmDUAS dialogo(contexto_, this, fila, [this] { Carga_DUA(); });
        dialogo.Form_Load();
        ui::showModal(dialogo);
    });
}

// ---- Summary ----

void frm463::CmdCalcular_Click()
{
    if (DatCompras_->recordset().isEmpty() && DatExporta_->recordset().isEmpty()) {
        // Nothing to calculate: the summary becomes one unapproved row of
        // zeros for the declared period.
        const bool hecho = Retira([this] {
            // The delete and the insert share one transaction. If one is refused, both are undone
            // and the approval button keeps its state, but the summary is reloaded anyway.
            Ejecuta(QStringLiteral("DELETE FROM TMP_RESUMEN1"));
            Ejecuta(QStringLiteral("INSERT INTO TMP_RESUMEN1 (Periodo, Ctd_compras, Mto_compras_igv, Ctd_exporta, "
                                   "Mto_FOB_FACT, Mto_FOB_PARTE, Mto_BASE_IMP, Ind_VistoBueno) "
                                   "VALUES (?, 0, 0, 0, 0, 0, 0, '0')"),
                    {contexto_.sPeriodo});
        });
        Carga_Resumen();
        if (hecho)
            CmdVistoBueno_->setEnabled(true);
        return;
    }
    if (ui::MsgBox(QStringLiteral("Proceso de cálculo de comprobantes de adquisiciones y exportaciones. ¿Desea "
                                  "continuar con el proceso?"),
                   ui::Buttons::YesNo, ui::Icon::Question, QStringLiteral("Confirmar"), 2)
        != ui::Answer::Yes)
        return;
    // Only a written summary row marks the window modified and enables approval. A failure adds no
    // box here, since the calculation has already reported it.
    switch (Procesa_CDP()) {
    case ResumenExp::Resultado::Calculado:
        Fija_Modificado(true);
        CmdVistoBueno_->setEnabled(true);
        break;
    case ResumenExp::Resultado::SinDatos:
        Info(QStringLiteral("No existen datos para calcular"));
        break;
    case ResumenExp::Resultado::Fallido:
        break;   // the calculation has reported its own error
    }
}

void frm463::CmdVistoBueno_Click()
{
    if (DatResumen_->recordset().isEmpty()) {
        Info(QStringLiteral("No existen datos para modificar"));
        return;
    }
    if (Celda(*DatResumen_, "Periodo").isEmpty()) {
        ui::MsgBox(QStringLiteral("Debe Seleccionar un periodo"), ui::Buttons::Ok, ui::Icon::Critical, Titulo);
        return;
    }
    // This toggles the approval. "0" becomes "1"; any other value, including "1" or an empty cell,
    // becomes "0".
    const QString marca = Celda(*DatResumen_, "Ind_VistoBueno").trimmed() == QLatin1String("0") ? QStringLiteral("1")
                                                                                                 : QStringLiteral("0");
    // The grid moves one row on; past the last row it goes back to the first.
    int lugar = Lugar(*DatResumen_) + 1;
    if (lugar > DatResumen_->recordset().recordCount())
        lugar = 1;
    const bool hecho = Retira([&] {
        // The update targets the context's period, not the Periodo of the selected row.
        Ejecuta(QStringLiteral("UPDATE TMP_RESUMEN1 SET Ind_VistoBueno = ? WHERE Periodo = ?"), {marca, contexto_.sPeriodo});
    });
    Carga_Resumen();
    Vuelve(*DatResumen_, *GridResumen_, lugar);
    if (hecho)
        Fija_Modificado(true);
}

// ---- Validate, save, exit ----

void frm463::cmdGeneral_Click(int Index)
{
    switch (Index) {
    case 0:
        // Any Tipo other than "2" lists every finding instead of stopping at the first.
        ValidaTodo(QStringLiteral("0"));
        break;
    case 1:
        GrabarForm();
        break;
    case 2:
        // A window with no changes closes without asking.
        if (!modificado_) {
            Cierra();
            break;
        }
        switch (ui::MsgBox(QStringLiteral("¿El formulario ha sido modificado, desea guardar los cambios?"),
                           ui::Buttons::YesNoCancel, ui::Icon::Question, Titulo, 1)) {
        case ui::Answer::Yes:
            // The flag is set before saving and can be read back through CerrarAlGrabar().
            cerrarAlGrabar_ = true;
            GrabarForm();
            break;
        case ui::Answer::No:
            // The window closes without saving. Cancel reaches the default branch and leaves the
            // window open.
            cerrarAlGrabar_ = true;
            Cierra();
            break;
        default:
            break;
        }
        break;
    default:
        break;
    }
}

void frm463::Cierra()
{
    // Both exit paths of "&Salir" end here with Accepted, which goes through the overridden
    // done().
    done(QDialog::Accepted);
}
