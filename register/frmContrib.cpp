/*
 * Lists the stored declarant-periods in a grid fed by ModCyV::Get_SQL_Periodos through a
 * DataControl, and lets the user create one in frmdatos, hand the chosen RUC, name and period to
 * the main window, search the list, or delete a declarant-period with its vouchers. The
 * DataControl's recordset position is the current row: Columna, select and delete all read it, and
 * Buscar moves it. A search that finds nothing leaves that position past the last row, so select
 * and delete then refuse. Deletion runs in one ModCyV transaction and goes through vouchers, then
 * header tables, then the provider row. Form_Load must run after construction to load the grid,
 * size it and centre the window.
 */
#include "frmContrib.h"
#include "ui/Application.h"

#include "CampoEntrada.h"
#include "MDIfrm.h"
#include "ModCyV.h"
#include "ModFuncionesGenerales.h"
#include "ModGen01.h"
#include "Utilidades.h"
#include "Ventanas.h"
#include "controls/DataControl.h"
#include "frmdatos.h"
#include "ui/ControlNames.h"
#include "ui/Dialogs.h"
#include "ui/Grid.h"

#include <QApplication>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QStyle>
#include <QTableView>
#include <QVBoxLayout>

namespace {

// Heights are given in twips and converted to pixels. AlturaRecogida is the window without the
// search frame and AlturaExpandida is the window with it; at 15 twips a pixel they are 252 and
// 342.
constexpr int TwipsPorPixel = ModFuncionesGenerales::TwipsPorPixel;
constexpr int AlturaRecogida = 3780 / TwipsPorPixel;
constexpr int AlturaExpandida = 5130 / TwipsPorPixel;

const QString TituloMensaje = QStringLiteral("Mensaje");
const QString TituloInformacion = QStringLiteral("Información");
const QString MensajeSinSeleccion = QStringLiteral("Debe seleccionar algún registro");
const QString MensajeNoEliminados = QStringLiteral("No se eliminaron los datos.");

// Column positions of the periods query as the grid shows them. Columna and Buscar read values by
// these indices.
constexpr int ColumnaRuc = 0;
constexpr int ColumnaNombre = 1;
constexpr int ColumnaPeriodo = 2;

// The tables of a declarant-period's vouchers and of the declarant-period
// itself, in the order their rows go.
const QStringList TablasComprobantes = {QStringLiteral("CDP_REFERENC"), QStringLiteral("VAL_OPE_IMP"),
                                        QStringLiteral("FORMA_PAGO"), QStringLiteral("COMP_VTA")};
const QStringList TablasCabecera = {QStringLiteral("DATA_CONTRIB"), QStringLiteral("CORRELATIVO"),
                                    QStringLiteral("CORREL_ID")};

// Deletes the rows of each table for the RUC document type, the RUC and the period, in list order,
// and returns false at the first statement that fails, so the later tables are not reached.
bool eliminaDelPeriodo(ContextoCyV& contexto, const QStringList& tablas, const QString& ruc, const QString& periodo)
{
    for (const QString& tabla : tablas) {
        const QString sentencia = QStringLiteral("DELETE FROM ") + tabla
                                  + QStringLiteral(" WHERE Tip_doc_d = ? AND Doc_id_d = ? AND Periodo = ?");
        if (!ModFuncionesGenerales::Ejecuta_SQL(contexto, sentencia, {ModCyV::TipoRuc, ruc, periodo}))
            return false;
    }
    return true;
}

} // namespace

// The window flags give a title bar without close buttons, so the window closes only through
// Seleccionar or Salir. Seleccionar and Eliminar start disabled until Form_Load or Nuevo finds
// rows.
frmContrib::frmContrib(ContextoCyV& contexto, MDIfrm& principal)
    : QDialog(&principal, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint), contexto_(contexto),
      principal_(principal)
{
    setObjectName(QStringLiteral("frmContrib"));
    setWindowTitle(QStringLiteral("Seleccionar Informante y Periodo"));

    // Buttons are not auto-default, so Enter in the search boxes does not press whichever command
    // last had focus.
    const auto boton = [this](const char* nombre, const QString& titulo) {
        auto* nuevo = new QPushButton(titulo, this);
        nuevo->setObjectName(QLatin1String(nombre));
        nuevo->setAutoDefault(false);
        return nuevo;
    };

    auto* Frame1 = new QGroupBox(QStringLiteral("Seleccionar Informante y período"), this);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    DatRegInf_ = new controls::DataControl(this);
    DatRegInf_->setObjectName(QStringLiteral("DatRegInf"));
    gridSeleccionar_ = new ui::Grid(Frame1);
    gridSeleccionar_->setObjectName(QStringLiteral("gridSeleccionar"));
    ui::nameByCaptions(*gridSeleccionar_, {Frame1->title()});
    gridSeleccionar_->setSelectionBehavior(QAbstractItemView::SelectRows);
    gridSeleccionar_->setSelectionMode(QAbstractItemView::SingleSelection);
    gridSeleccionar_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // The RUC and the period as wide as their captions and values; the name
    // takes what is left, so the period is always in view.
    gridSeleccionar_->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    // The grid shows the DataControl's recordset, which Carga_Grilla reloads.
    DatRegInf_->attach(gridSeleccionar_);

    auto* cmdNuevo = boton("cmdNuevo", QStringLiteral("&Nuevo"));
    cmdSeleccionar_ = boton("cmdSeleccionar", QStringLiteral("&Seleccionar"));
    cmdSeleccionar_->setEnabled(false);
    auto* CmdBusqueda = boton("CmdBusqueda", QStringLiteral("&Buscar"));
    cmdEliminar_ = boton("cmdEliminar", QStringLiteral("&Eliminar"));
    cmdEliminar_->setEnabled(false);
    auto* cmdSalir = boton("cmdSalir", QStringLiteral("&Salir"));

    auto* comandos = new QVBoxLayout;
    for (QPushButton* comando : {cmdNuevo, cmdSeleccionar_, CmdBusqueda, cmdEliminar_, cmdSalir})
        comandos->addWidget(comando);
    comandos->addStretch();
    auto* marco = new QHBoxLayout(Frame1);
    marco->addWidget(gridSeleccionar_, 1);
    marco->addLayout(comandos);

    fraBuscar_ = new QGroupBox(QStringLiteral("Buscar Por :"), this);
    fraBuscar_->setObjectName(QStringLiteral("fraBuscar"));
    OptBuscar_[0] = new QRadioButton(QStringLiteral("Nombre y Periodo"), fraBuscar_);
    OptBuscar_[1] = new QRadioButton(QStringLiteral("RUC y Periodo"), fraBuscar_);
    for (int indice = 0; indice < 2; ++indice)
        OptBuscar_[indice]->setObjectName(QStringLiteral("OptBuscar_%1").arg(indice));
    // Starts on the RUC search, which matches the "RUC:" caption and the 11-character limit set
    // below; OptBuscar_Click swaps all three.
    OptBuscar_[1]->setChecked(true);
    Lblbuscar_ = new QLabel(QStringLiteral("RUC:"), fraBuscar_);
    Lblbuscar_->setObjectName(QStringLiteral("Lblbuscar"));
    txtBusquedaRUC_ = new QLineEdit(fraBuscar_);
    txtBusquedaRUC_->setObjectName(QStringLiteral("txtBusquedaRUC"));
    txtBusquedaRUC_->setMaxLength(11);
    txtBusquedaRUC_->setFixedWidth(1335 / TwipsPorPixel);
    auto* lblPeriodo = new QLabel(QStringLiteral("Periodo:"), fraBuscar_);
    lblPeriodo->setObjectName(QStringLiteral("lblPeriodo"));
    txtBusquedaPeriodo_ = new QLineEdit(fraBuscar_);
    txtBusquedaPeriodo_->setObjectName(QStringLiteral("txtBusquedaPeriodo"));
    txtBusquedaPeriodo_->setMaxLength(6);
    txtBusquedaPeriodo_->setToolTip(QStringLiteral("Formato: AAAAMM"));
    ui::tieLabel(*Lblbuscar_, *txtBusquedaRUC_);
    ui::tieLabel(*lblPeriodo, *txtBusquedaPeriodo_);
    auto* cmdBuscar = boton("cmdBuscar", QStringLiteral("&Buscar"));
    // The search button belongs to the search frame, so it hides with the frame when the window
    // collapses.
    cmdBuscar->setParent(fraBuscar_);

    auto* busqueda = new QGridLayout(fraBuscar_);
    busqueda->addWidget(OptBuscar_[0], 0, 0);
    busqueda->addWidget(OptBuscar_[1], 1, 0);
    busqueda->addWidget(Lblbuscar_, 0, 1);
    busqueda->addWidget(txtBusquedaRUC_, 0, 2);
    busqueda->addWidget(lblPeriodo, 1, 1);
    busqueda->addWidget(txtBusquedaPeriodo_, 1, 2);
    // Spans both rows of the search frame.
    busqueda->addWidget(cmdBuscar, 0, 3, 2, 1);
    busqueda->setColumnStretch(4, 1);

    auto* ventana = new QVBoxLayout(this);
    ventana->addWidget(Frame1, 1);
    ventana->addWidget(fraBuscar_);

    Conecta(cmdNuevo, &frmContrib::cmdNuevo_Click);
    Conecta(cmdSeleccionar_, &frmContrib::cmdSeleccionar_Click);
    Conecta(CmdBusqueda, &frmContrib::CmdBusqueda_Click);
    Conecta(cmdEliminar_, &frmContrib::cmdEliminar_Click);
    Conecta(cmdSalir, &frmContrib::cmdSalir_Click);
    Conecta(cmdBuscar, &frmContrib::cmdBuscar_Click);
    // Double-clicking a row does the same as Seleccionar, inside the same Protegido wrapper.
    connect(gridSeleccionar_, &QTableView::doubleClicked, this,
            [this] { ModCyV::Protegido(contexto_, [this] { cmdSeleccionar_Click(); }); });
    for (int indice = 0; indice < 2; ++indice) {
        connect(OptBuscar_[indice], &QRadioButton::clicked, this, [this, indice] { OptBuscar_Click(indice); });
        CampoEntrada::Configura(*OptBuscar_[indice]);
    }
    // Each key is uppercased and then filtered by the option checked at that moment: digits only
    // for RUC, name characters for a name search.
    CampoEntrada::Configura(*txtBusquedaRUC_, [this](int tecla) {
        tecla = Utilidades::Mayuscula_Tecla(tecla);
        return OptBuscar_[1]->isChecked() ? Utilidades::Filtra_Numero(tecla) : Utilidades::Filtra_Nombre(tecla);
    });
    CampoEntrada::Configura(*txtBusquedaPeriodo_, [](int tecla) { return Utilidades::Filtra_Numero(tecla); });
}

// Each command runs through ModCyV::Protegido with the context, not by calling the handler
// directly.
void frmContrib::Conecta(QPushButton* boton, void (frmContrib::*manejador)())
{
    connect(boton, &QPushButton::clicked, this,
            [this, manejador] { ModCyV::Protegido(contexto_, [this, manejador] { (this->*manejador)(); }); });
}

// ---- Load and list ----

void frmContrib::Form_Load()
{
    // The window always opens collapsed, with the search frame hidden.
    expandida_ = false;
    Ajusta_Altura();
    Carga_Grilla();
    Ajusta_Ancho_Grilla();
    // The RUC of the current row is empty when the query returned no rows, so both commands stay
    // disabled.
    const bool conFilas = !Columna(ColumnaRuc).isEmpty();
    cmdSeleccionar_->setEnabled(conFilas);
    cmdEliminar_->setEnabled(conFilas);
    // Centred once it has its size.
    adjustSize();
    // The size is fixed here, but Ajusta_Altura later replaces the fixed height each time the
    // search frame is toggled.
    ui::setFixedWindow(*this, width(), height());
    ModFuncionesGenerales::Centra_Formulario(principal_, *this);
}

void frmContrib::Ajusta_Altura()
{
    fraBuscar_->setVisible(expandida_);
    // The height switches between the two constants, never a layout-computed one.
    setFixedHeight(expandida_ ? AlturaExpandida : AlturaRecogida);
}

// The name takes what the RUC and the period leave, and gives up the width
// of the vertical scroll bar once the rows fill the grid. The grid is as
// wide as every heading with that bar, its frame and the row numbers;
// these keep the width of three digits, so that rows added in the window
// leave the name its room.
void frmContrib::Ajusta_Ancho_Grilla()
{
    // Example: frame 1, row numbers 30, scroll bar 17, RUC column 90, name heading 50, period 60
    // give 2 + 30 + 17 + 90 + 50 + 60 = 249 pixels.
    QHeaderView* filas = gridSeleccionar_->verticalHeader();
    // Qt measures headings in bold.
    QFont negrita = filas->font();
    negrita.setBold(true);
    // The header margin is counted once on each side of the "999" text.
    const int margen = filas->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, filas);
    filas->setMinimumWidth(QFontMetrics(negrita).horizontalAdvance(QStringLiteral("999")) + 2 * margen);

    const QHeaderView* columnas = gridSeleccionar_->horizontalHeader();
    const QAbstractItemView& vista = *gridSeleccionar_;
    // Whichever is larger wins, the three-digit minimum or the header's own hint.
    int ancho = 2 * gridSeleccionar_->frameWidth() + qMax(filas->minimumWidth(), filas->sizeHint().width())
                + gridSeleccionar_->verticalScrollBar()->sizeHint().width();
    for (int columna = 0; columna < columnas->count(); ++columna) {
        // The name column adds only its heading width, because it stretches into whatever space is
        // left.
        const int datos = columna == ColumnaNombre ? 0 : vista.sizeHintForColumn(columna);
        ancho += qMax(columnas->sectionSizeHint(columna), datos);
    }
    gridSeleccionar_->setMinimumWidth(ancho);
}

void frmContrib::Carga_Grilla()
{
    ModFuncionesGenerales::Conecta_Adodc(contexto_, ModCyV::Get_SQL_Periodos(contexto_), *DatRegInf_);
    // The name column can be set to stretch only once the query has created the columns, hence the
    // count check.
    if (gridSeleccionar_->horizontalHeader()->count() > ColumnaNombre)
        gridSeleccionar_->horizontalHeader()->setSectionResizeMode(ColumnaNombre, QHeaderView::Stretch);
    // Makes row 0 current, so Columna reads the first row right after a load.
    if (Registros() > 0)
        gridSeleccionar_->setCurrentIndex(DatRegInf_->model()->index(0, 0));
    QApplication::restoreOverrideCursor();
}

int frmContrib::Registros() const
{
    return DatRegInf_->recordset().recordCount();
}

QString frmContrib::Columna(int columna) const
{
    const db::Recordset& filas = DatRegInf_->recordset();
    // Returns empty when there is no current row, before the first or past the last; this is the
    // state Buscar leaves after a failed search.
    if (filas.eof() || filas.bof())
        return {};
    return db::Recordset::textOf(filas.value(columna)).trimmed();
}

// ---- Search ----

void frmContrib::CmdBusqueda_Click()
{
    expandida_ = !expandida_;
    Ajusta_Altura();
}

void frmContrib::OptBuscar_Click(int Index)
{
    // Index 0 means search by name: the label, a 40-character limit and a wider box. Both boxes
    // are cleared so text typed for one mode is not reused in the other.
    const bool porNombre = Index == 0;
    Lblbuscar_->setText(porNombre ? QStringLiteral("Nombre:") : QStringLiteral("RUC:"));
    txtBusquedaRUC_->setMaxLength(porNombre ? 40 : 11);
    txtBusquedaRUC_->setFixedWidth((porNombre ? 3695 : 1335) / TwipsPorPixel);
    txtBusquedaRUC_->clear();
    txtBusquedaPeriodo_->clear();
}

void frmContrib::cmdBuscar_Click()
{
    if (Registros() <= 0) {
        ModGen01::Mensaje_Info(QStringLiteral("No existen registros para buscar al contribuyente"), TituloMensaje);
        return;
    }
    // At least one criterion is required; either one alone is enough.
    if (txtBusquedaRUC_->text().isEmpty() && txtBusquedaPeriodo_->text().isEmpty()) {
        ModGen01::Mensaje_Error(QStringLiteral("Debe ingresar los criterios de búsqueda"), QStringLiteral("Error"));
        if (txtBusquedaRUC_->isEnabled())
            txtBusquedaRUC_->setFocus();
        return;
    }
    // The typed text is searched in the RUC or the name column, depending on the option checked.
    Buscar(txtBusquedaPeriodo_->text(), txtBusquedaRUC_->text(),
           OptBuscar_[1]->isChecked() ? ColumnaRuc : ColumnaNombre);
}

// Picks the first row whose column starts with the trimmed text (case-sensitive) and whose period
// equals the trimmed period; an empty text or period matches every row. Example: "2010" with
// "202301" finds the first RUC starting 2010 in period 202301.
void frmContrib::Buscar(const QString& periodo, const QString& texto, int columna)
{
    const QString buscado = texto.trimmed();
    const QString periodoBuscado = periodo.trimmed();
    db::Recordset& filas = DatRegInf_->recordset();
    for (int fila = 0; fila < filas.recordCount(); ++fila) {
        const QString valor = db::Recordset::textOf(filas.valueAt(fila, columna));
        const QString periodoFila = db::Recordset::textOf(filas.valueAt(fila, ColumnaPeriodo));
        // The emptiness test uses the untrimmed text, so a text of only blanks trims to "" and
        // matches every row as a prefix.
        const bool textoCoincide = texto.isEmpty() || valor.left(buscado.size()) == buscado;
        const bool periodoCoincide = periodo.isEmpty() || periodoFila == periodoBuscado;
        if (textoCoincide && periodoCoincide) {
            gridSeleccionar_->setCurrentIndex(DatRegInf_->model()->index(fila, 0));
            // The recordset is moved as well as the grid, so Columna reads the row that was found.
            filas.setPosition(fila);
            return;
        }
    }
    ModGen01::Mensaje_Info(QStringLiteral("Dato(s) no encontrado(s)"), windowTitle());
    // The scan ran past the last row: none is current.
    gridSeleccionar_->selectionModel()->clear();
    // moveLast then moveNext leave the recordset past the end, so Columna returns empty until the
    // user picks a row again.
    filas.moveLast();
    filas.moveNext();
}

// ---- Select ----

void frmContrib::cmdSeleccionar_Click()
{
    if (Registros() <= 0) {
        ModGen01::Mensaje_Info(QStringLiteral("No existen registros para seleccionar al contribuyente"), TituloMensaje);
        return;
    }
    if (Columna(ColumnaRuc).isEmpty()) {
        ModGen01::Mensaje_Info(MensajeSinSeleccion, TituloMensaje);
        return;
    }
    // The confirmation message reads contexto_.sRuc and sPeriodo after the main window has taken
    // the selection.
    Selecciona_Contribuyente();
    ModGen01::Mensaje_Info(QStringLiteral("Se ha seleccionado el RUC ") + contexto_.sRuc + QStringLiteral(" y el periodo ")
                               + ModCyV::Periodo_Mostrado(contexto_.sPeriodo)
                               + QStringLiteral(" para ingresar la información de los Comprobantes de Pago"),
                           TituloInformacion);
    accept();
}

void frmContrib::Selecciona_Contribuyente()
{
    principal_.Selecciona(Columna(ColumnaRuc), Columna(ColumnaNombre), Columna(ColumnaPeriodo));
}

void frmContrib::Deshabilita_Contribuyente()
{
    principal_.Limpia_Seleccion();
}

// ---- New ----

void frmContrib::cmdNuevo_Click()
{
    // The option is set to "1" before frmdatos opens. The grid is reloaded once the modal window
    // closes; the commands are only enabled here, never disabled.
    contexto_.sOpcion = QStringLiteral("1");
    frmdatos datos(contexto_, this);
    datos.Form_Load();
    ui::showModal(datos);
    Carga_Grilla();
    if (Registros() > 0) {
        cmdSeleccionar_->setEnabled(true);
        cmdEliminar_->setEnabled(true);
    }
}

// ---- Delete ----

void frmContrib::cmdEliminar_Click()
{
    if (Registros() <= 0) {
        ModGen01::Mensaje_Info(QStringLiteral("No existen registros para eliminar"), TituloMensaje);
        return;
    }
    const QString ruc = Columna(ColumnaRuc);
    const QString periodo = Columna(ColumnaPeriodo);
    // After a search that found nothing there is no row to delete.
    if (ruc.isEmpty()) {
        ModGen01::Mensaje_Info(MensajeSinSeleccion, TituloMensaje);
        return;
    }
    if (ui::MsgBox(QStringLiteral("¿Está seguro de eliminar la información previamente registrada del contribuyente y "
                                  "período tributario seleccionado?"),
                   ui::Buttons::YesNo, ui::Icon::Question, QStringLiteral("Confirmar"), 2)
        != ui::Answer::Yes)
        return;
    if (ui::MsgBox(QStringLiteral("Se eliminarán todos los registros del contribuyente y periodo seleccionado\n "),
                   ui::Buttons::OkCancel, ui::Icon::Exclamation, QStringLiteral("Eliminar Contribuyente"), 2)
        != ui::Answer::Ok)
        return;

    bool eliminado = false;
    try {
        // The steps short-circuit in order: permission for the RUC, vouchers, header tables,
        // provider. The first false, or a db::DbError, counts as not deleted.
        eliminado = ModCyV::En_Transaccion(contexto_, [&] {
            return ModCyV::Puede_Modificar_Declarante(contexto_, ruc) && Elimina_Comprobantes(ruc, periodo)
                   && Elimina_Cabecera(ruc, periodo) && Elimina_Proveedor(ruc);
        });
    } catch (const db::DbError&) {
        eliminado = false;
    }
    if (!eliminado) {
        ModGen01::Mensaje_Error(MensajeNoEliminados, QStringLiteral("Error"));
        return;
    }
    Carga_Grilla();
    // The main window's selection is cleared after any successful delete, even if it held a
    // different declarant-period.
    Deshabilita_Contribuyente();
    ModGen01::Mensaje_Info(QStringLiteral("Se eliminaron los datos satisfactoriamente."), TituloInformacion);
}

bool frmContrib::Elimina_Comprobantes(const QString& ruc, const QString& periodo)
{
    return eliminaDelPeriodo(contexto_, TablasComprobantes, ruc, periodo);
}

bool frmContrib::Elimina_Cabecera(const QString& ruc, const QString& periodo)
{
    return eliminaDelPeriodo(contexto_, TablasCabecera, ruc, periodo);
}

bool frmContrib::Elimina_Proveedor(const QString& ruc)
{
    // This runs after the header tables are deleted, so the count no longer includes the period
    // just removed. Example: with 202301 and 202302 stored, deleting 202301 leaves 1, and the
    // provider row is kept.
    const int periodos = contexto_.Conexion
                             .scalar(QStringLiteral("SELECT COUNT(*) FROM DATA_CONTRIB WHERE Tip_doc_d = ? AND Doc_id_d = ?"),
                                     {ModCyV::TipoRuc, ruc})
                             .toInt();
    if (periodos > 0)
        return true;
    return ModFuncionesGenerales::Ejecuta_SQL(contexto_, QStringLiteral("DELETE FROM PROVEEDOR WHERE Tip_doc_d = ? AND Doc_id_d = ?"),
                                              {ModCyV::TipoRuc, ruc});
}

void frmContrib::cmdSalir_Click()
{
    reject();
}
