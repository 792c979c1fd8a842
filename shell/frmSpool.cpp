/*
 * Lists the reports registered in the spool through the data control AdoSpool bound to grdSpool,
 * and previews, prints or deletes the rows the user selected. Form_Load binds the query from
 * ModSpool::Lista, refreshes it and hides the technical columns; the first shown event then
 * measures the columns and widens the window. Sigue_Seleccion keeps seleccion_ in the order rows
 * were selected; each action first passes Chequeos_Comunes and places the recordset on each chosen
 * row before reading its cells. Printing asks frmNroCopias for each report's copies through the
 * context fields iNroCopias and bCancelaCopias.
 */
#include "frmSpool.h"

#include "Dialogos.h"
#include "ModFuncionesGenerales.h"
#include "ModGen01.h"
#include "ModObjetos.h"
#include "ModSpool.h"
#include "Ventanas.h"
#include "controls/DataControl.h"
#include "frmNroCopias.h"
#include "ui/ControlNames.h"
#include "ui/Dialogs.h"
#include "ui/Grid.h"

#include <QApplication>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QShowEvent>
#include <QTableView>
#include <QVBoxLayout>

namespace {

const QString Titulo = QStringLiteral("Administrador de Reportes");
const QString TituloSpool = QStringLiteral("Spool de Impresión");
const QString Impresora = QStringLiteral("Impresora");

// Captions in the order of the query's columns; four of them are hidden by Form_Load.
const QStringList Encabezados = {
    QStringLiteral("Cod. Reporte"), QStringLiteral("Descripción"), QStringLiteral("Tip_doc_d"),
    QStringLiteral("Tipo Doc."),    QStringLiteral("Nro. Doc."),   QStringLiteral("Fecha/Hora"),
    QStringLiteral("NumCopias"),    QStringLiteral("Archivo"),     QStringLiteral("Secuencia")};

// 9000 x 5000 twips.
constexpr int Ancho = 9000 / ModFuncionesGenerales::TwipsPorPixel;
constexpr int Alto = 5000 / ModFuncionesGenerales::TwipsPorPixel;

// Error message with a single Ok button, under the window's caption unless another is given.
void Critico(const QString& mensaje, const QString& titulo = Titulo)
{
    ui::MsgBox(mensaje, ui::Buttons::Ok, ui::Icon::Critical, titulo);
}

} // namespace

frmSpool::frmSpool(ContextoShell& contexto, QWidget* principal)
    : QDialog(principal, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      contexto_(contexto), principal_(principal)
{
    setObjectName(QStringLiteral("frmSpool"));
    setWindowTitle(Titulo);

    auto* marco = new QGroupBox(QStringLiteral("Reportes Registrados"), this);
    marco->setObjectName(QStringLiteral("fraReportes"));
    // The arrow of the record selectors stands in the gap of the parentheses.
    auto* etiqueta = new QLabel(this);
    etiqueta->setObjectName(QStringLiteral("lblSeleccion"));
    etiqueta->setWordWrap(true);
    etiqueta->setTextFormat(Qt::PlainText);
    etiqueta->setText(QStringLiteral("Seleccione el (los) reportes con los que desea trabajar, para ello haga "
                                     "click en la columna marcada con una flecha  (  \u25B6  )  :"));

    AdoSpool_ = new controls::DataControl(this);
    AdoSpool_->setObjectName(QStringLiteral("AdoSpool"));
    AdoSpool_->setConnection(&contexto_.Conexion);

    grdSpool_ = new ui::Grid(marco);
    ui::nameByFrame(*grdSpool_);
    grdSpool_->setObjectName(QStringLiteral("grdSpool"));
    grdSpool_->setSelectionBehavior(QAbstractItemView::SelectRows);
    // Each click toggles its row without Ctrl, so several reports can be chosen.
    grdSpool_->setSelectionMode(QAbstractItemView::MultiSelection);
    grdSpool_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Rows are as tall as the font plus 4 pixels.
    grdSpool_->verticalHeader()->setDefaultSectionSize(grdSpool_->fontMetrics().height() + 4);
    grdSpool_->horizontalHeader()->setStretchLastSection(true);
    AdoSpool_->attach(grdSpool_);
    AdoSpool_->model()->setCaptions(Encabezados);
    connect(grdSpool_->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            [this] { Sigue_Seleccion(); });

    auto* enMarco = new QVBoxLayout(marco);
    enMarco->addWidget(etiqueta);
    enMarco->addWidget(grdSpool_);

    struct Boton {
        int indice;
        const char* leyenda;
    };
    // The indices come from Accion, which starts at 1, so slot 0 of cmdAccion_ stays null; the
    // buttons appear in the order of this table.
    const Boton botones[] = {{Preliminar, "&Preliminar"}, {Imprimir, "&Imprimir"}, {Eliminar, "&Eliminar"},
                             {Salir, "&Salir"}};
    auto* fila = new QHBoxLayout;
    fila->addStretch();
    for (const Boton& boton : botones) {
        auto* control = new QPushButton(QString::fromUtf8(boton.leyenda), this);
        control->setObjectName(QStringLiteral("cmdAccion_%1").arg(boton.indice));
        control->setAutoDefault(false);
        const int indice = boton.indice;
        connect(control, &QPushButton::clicked, this, [this, indice] { cmdAccion_Click(indice); });
        fila->addWidget(control);
        cmdAccion_[std::size_t(indice)] = control;
    }
    auto* ventana = new QVBoxLayout(this);
    ventana->addWidget(marco);
    ventana->addLayout(fila);

    Dialogos::Atajo_Ayuda(*this, contexto_);
    // Never smaller than 9000 by 5000 twips, larger where the layout needs it.
    setFixedSize(qMax(Ancho, sizeHint().width()), qMax(Alto, sizeHint().height()));
    if (principal)
        ModFuncionesGenerales::Centra_Formulario(*principal, *this);
}

void frmSpool::Form_Load()
{
    // The preview must not inherit a page range from before the window opened.
    contexto_.Rango.bRangoHojas = false;
    const ModFuncionesGenerales::CursorEspera espera;
    const SentenciaSQL lista = ModSpool::Lista(contexto_);
    AdoSpool_->setRecordSource(lista.texto, lista.parametros);
    Refresca_Lista();
    // These columns stay readable through Celda while hidden.
    for (int columna : {ModSpool::ColTipDoc, ModSpool::ColNumCopias, ModSpool::ColArchivo, ModSpool::ColSecuencia})
        grdSpool_->setColumnHidden(columna, true);
}

// The columns are measured once the list is laid out, as it is shown.
void frmSpool::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Spontaneous show events come from the window system, such as a restore from minimized; only
    // the program's own show measures the columns.
    if (!event->spontaneous())
        Ajusta_Columnas();
}

// Every column as wide as its longest cell, the date's last with its time;
// the window widens where the list needs it and stays centred in the main
// window. What is left over goes to the last column.
void frmSpool::Ajusta_Columnas()
{
    QHeaderView* cabecera = grdSpool_->horizontalHeader();
    // With the last section stretched its measured size would be the leftover width rather than
    // its content.
    cabecera->setStretchLastSection(false);
    grdSpool_->resizeColumnsToContents();
    int columnas = 0;
    for (int columna = 0; columna < cabecera->count(); ++columna)
        columnas += cabecera->isSectionHidden(columna) ? 0 : cabecera->sectionSize(columna);
    cabecera->setStretchLastSection(true);
    // Room for the row selectors, the frame and a vertical scroll bar.
    const int necesario = columnas + grdSpool_->verticalHeader()->width() + 2 * grdSpool_->frameWidth()
                          + grdSpool_->verticalScrollBar()->sizeHint().width();
    // Example: columns needing 900 pixels in a grid 700 wide ask for 200 more; if the screen
    // leaves only 150 beside the window, it widens by 150.
    int falta = necesario - grdSpool_->width();
    if (const QScreen* pantalla = screen())
        falta = qMin(falta, pantalla->availableGeometry().width() - frameGeometry().width());
    // The window is never narrowed.
    if (falta <= 0)
        return;
    setFixedWidth(width() + falta);
    if (principal_)
        ModFuncionesGenerales::Centra_Formulario(*principal_, *this);
}

// A refused query leaves an empty list behind its message.
void frmSpool::Refresca_Lista()
{
    try {
        AdoSpool_->refresh();
    } catch (const db::DbError& error) {
        // An empty recordset keeps stale rows off the grid after a failed query.
        AdoSpool_->model()->setRecordset(db::Recordset());
        bool enTransaccion = false;
        ModGen01::Muestra_Error_BD(enTransaccion, error);
    }
    // Row numbers refer to the previous contents, so the grid selection and seleccion_ both start
    // empty.
    grdSpool_->clearSelection();
    seleccion_.clear();
}

// Rows join the selection at its end as they are selected.
void frmSpool::Sigue_Seleccion()
{
    // Example: seleccion_ is [5, 2]; deselecting 5 and selecting 3 gives the sorted [2, 3], kept
    // rows first, giving [2, 3]. Rows selected in one change join in ascending order.
    QList<int> seleccionadas;
    for (const QModelIndex& indice : grdSpool_->selectionModel()->selectedRows())
        seleccionadas << indice.row();
    QList<int> orden;
    for (int fila : std::as_const(seleccion_)) {
        if (seleccionadas.contains(fila))
            orden << fila;
    }
    std::sort(seleccionadas.begin(), seleccionadas.end());
    for (int fila : std::as_const(seleccionadas)) {
        if (!orden.contains(fila))
            orden << fila;
    }
    seleccion_ = orden;
}

QString frmSpool::Celda(int fila, int columna) const
{
    // Reads by row number, whatever the recordset's current position.
    return db::Recordset::textOf(AdoSpool_->recordset().valueAt(fila, columna));
}

void frmSpool::cmdAccion_Click(int Index)
{
    switch (Index) {
    case Preliminar: Accion_Preliminar(); break;
    case Imprimir: Accion_Imprimir(); break;
    case Eliminar: Accion_Eliminar(); break;
    case Salir: accept(); break;
    default: break;
    }
}

bool frmSpool::Chequeos_Comunes()
{
    // An empty list is reported before an empty selection.
    if (AdoSpool_->recordset().isEmpty()) {
        Critico(QStringLiteral("No existen Reportes registrados"));
        return false;
    }
    if (seleccion_.isEmpty()) {
        Critico(QStringLiteral("Debe Seleccionar uno o más Reportes"));
        grdSpool_->setFocus();
        return false;
    }
    return true;
}

void frmSpool::Accion_Preliminar()
{
    if (!Chequeos_Comunes())
        return;
    // A preview shows exactly one report.
    if (seleccion_.size() > 1) {
        Critico(QStringLiteral("Seleccione un sólo archivo"));
        grdSpool_->setFocus();
        return;
    }
    const int fila = seleccion_.first();
    // The recordset is placed on the row before its report is used.
    AdoSpool_->recordset().setPosition(fila);
    const QString archivo = Celda(fila, ModSpool::ColArchivo).trimmed();
    const QString ruta = ModSpool::Ruta_Archivo(contexto_, archivo);
    // An empty path means the report's file is not found.
    if (ruta.isEmpty()) {
        Critico(QStringLiteral("Archivo físico del reporte no existe."), TituloSpool);
        return;
    }
    // Above 15 pages the page-range dialog comes first, proposing 1 to 10.
    ModObjetos::Presenta_Reporte(contexto_, contexto_.Rango, archivo, ArchivoReporte::NumRegistros(ruta), false,
                                 VariantePrevia::Shell);
}

// Whole reports: a range left by an earlier preview does not cut them.
void frmSpool::Accion_Imprimir()
{
    if (!Chequeos_Comunes())
        return;
    contexto_.Rango.bRangoHojas = false;
    // The loop walks a copy of seleccion_, so a change of selection during the modal dialogs
    // cannot alter it.
    for (int fila : QList<int>(seleccion_)) {
        AdoSpool_->recordset().setPosition(fila);
        // Both fields are reset before each dialog, which sets only one of them.
        contexto_.bCancelaCopias = false;
        contexto_.iNroCopias = 0;
        // The dialog's caption is the report's description and the count proposed is the row's
        // NumCopias.
        frmNroCopias copias(contexto_, Celda(fila, ModSpool::ColDescRep), Celda(fila, ModSpool::ColNumCopias),
                            principal_ ? principal_ : this);
        ui::showModal(copias);
        if (contexto_.bCancelaCopias)
            continue;
        const ModFuncionesGenerales::CursorEspera espera;
        // A file outside the folder is printed as a missing one.
        const QString archivo = Celda(fila, ModSpool::ColArchivo).trimmed();
        const QString nombre = ModSpool::Ruta_Archivo(contexto_, archivo).isEmpty() ? QString() : archivo;
        // Zero copies print nothing.
        for (int copia = 0; copia < contexto_.iNroCopias; ++copia)
            ModObjetos::Muestra_Reporte(contexto_, contexto_.Rango, nombre, Impresora, VariantePrevia::Shell);
    }
}

void frmSpool::Accion_Eliminar()
{
    if (!Chequeos_Comunes())
        return;
    if (ui::MsgBox(QStringLiteral("Desea eliminar el (los) Reporte(s). ¿Confirma la eliminación?"),
                   ui::Buttons::YesNo, ui::Icon::Question, Titulo, 2)
        != ui::Answer::Yes) {
        // On No the list is read again, which also clears the selection.
        grdSpool_->setFocus();
        Refresca_Lista();
        return;
    }
    {
        const ModFuncionesGenerales::CursorEspera espera;
        // Each report is deleted by code, sequence and file; the list is read again only after the
        // loop.
        for (int fila : QList<int>(seleccion_)) {
            AdoSpool_->recordset().setPosition(fila);
            ModSpool::Elimina_Reporte(contexto_, Celda(fila, ModSpool::ColCodRep),
                                      Celda(fila, ModSpool::ColSecuencia), Celda(fila, ModSpool::ColArchivo));
        }
    }
    Refresca_Lista();
}
