/*
 * Builds the window that sends one declarant's informative declarations: the constructor lays out
 * the controls, and Form_Load must run before use, because it fills the grid from the database and
 * the drive list from the mounted volumes. Choosing a drive opens its root in the folder tree, and
 * highlighting a folder makes it the target in carpeta_. A tracker kept on the grid's selection
 * model records in seleccion_ the rows in the order they were picked. Pressing Enviar checks the
 * target and the selection, asks a RUC declarant for the code, then calls the replaceable
 * PrepararEnvio function. Each failure becomes a numbered message, and the buttons come back
 * afterwards.
 */
#include "FrmPreparaEnvio.h"

#include "controls/FolderTree.h"
#include "CorridaVentana.h"
#include "ListaCarpetas.h"
#include "ModFuncionesGenerales.h"
#include "PrepararEnvio.h"
#include "Ventanas.h"
#include "controls/DataControl.h"
#include "drive/Drive.h"
#include "frmpin.h"
#include "ui/ControlNames.h"
#include "ui/Dialogs.h"
#include "ui/Grid.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QIcon>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QScopeGuard>
#include <QStorageInfo>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <dirent.h>

#include <cerrno>
#include <cstring>
#include <memory>

namespace {

const QString Titulo = QStringLiteral("Generar Declaraciones para KERVO - Seleccionar Declaraciones");
const QString TituloEnvio = QStringLiteral("Generar Declaraciones para KERVO");
const QString Reintente = QStringLiteral("Intente nuevamente por favor.");
const QString NoGenerado = QStringLiteral("No se generó el envío. ");
// Column captions in the order of the query's columns; the query's thirteenth column, the stored
// period, has no caption and is kept hidden.
const QStringList Columnas = {
    QStringLiteral("Envío"),     QStringLiteral("Tipo Doc."),  QStringLiteral("Nro. Doc"),
    QStringLiteral("Nombre o Razón Social"), QStringLiteral("Período"), QStringLiteral("Semana"),
    QStringLiteral("Formulario"), QStringLiteral("Fec. Pro."), QStringLiteral("Fec. Envío"),
    QStringLiteral("Tip_doc_d"), QStringLiteral("Tipo de Envío"), QStringLiteral("Período")};
constexpr int ColTipoDoc = 1;
// ForEnv looks up the form code in this column, and Seleccionadas reads it from here too.
constexpr int ColFormulario = 6;
// The computed period, which keeps '00' as the month of an annual declaration and is hidden; the
// grid shows the readable period in column 11 instead.
constexpr int ColPeriodo = 4;
constexpr int ColCab = 12;   // the period as stored, for the run
// The only submission type this window passes to the run.
constexpr int TipoInformativo = 2;
// A floppy: clusters of at most this many bytes need this much free space.
constexpr qint64 ClusterDisquete = 512;
constexpr qint64 EspacioMinimo = 1457600;

// A failure of a press, with the number the window reports it by.
struct FalloEnvio {
    // Chooses the message in Muestra_Error; the description shows only for numbers that have no
    // text of their own.
    int numero;
    QString descripcion;
};

QString salto() { return QStringLiteral("\n"); }

// A folder that can be entered: opened and read, as a change of folder would.
int Entra_Carpeta(const QString& carpeta)
{
    // The path is encoded to local 8-bit form for opendir. errno is read right after the failure,
    // before any other call can change it, and is returned so that Numero_Error can turn it into a
    // message number.
    DIR* dir = ::opendir(QFile::encodeName(carpeta).constData());
    if (dir == nullptr)
        return errno;
    ::closedir(dir);
    return 0;
}

// The column "Envío" shows a declaration's state as a picture: the
// installation's submission picture for one already prepared (1), the same
// picture greyed for one never sent (0). Without the picture, or for any
// other state, the value shows as written.
class EstadoComoImagen : public QStyledItemDelegate {
public:
    EstadoComoImagen(const QString& rutaImagenes, QObject* parent)
        : QStyledItemDelegate(parent), imagen_(QPixmap(rutaImagenes + QStringLiteral("ENVIOS.BMP")))
    {
    }

    // With no picture for the cell, the default painting shows the state as text. Otherwise the
    // cell's background and selection are drawn with the text cleared, and the picture is centred
    // on top, shrunk to fit 2 pixels inside the cell.
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        const QPixmap imagen = imagenDe(index);
        if (imagen.isNull()) {
            QStyledItemDelegate::paint(painter, option, index);
            return;
        }
        QStyleOptionViewItem celda(option);
        initStyleOption(&celda, index);
        celda.text.clear();
        const QWidget* vista = option.widget;
        QStyle* estilo = vista ? vista->style() : QApplication::style();
        estilo->drawControl(QStyle::CE_ItemViewItem, &celda, painter, vista);
        const QSize lado = imagen.size().boundedTo(option.rect.size() - QSize(2, 2));
        painter->drawPixmap(QStyle::alignedRect(option.direction, Qt::AlignCenter, lado, option.rect), imagen);
    }

    // Widens the cell to hold the picture plus 6×2 pixels of margin, so that a ResizeToContents
    // column does not clip it.
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        const QSize texto = QStyledItemDelegate::sizeHint(option, index);
        const QPixmap imagen = imagenDe(index);
        return imagen.isNull() ? texto : texto.expandedTo(imagen.size() + QSize(6, 2));
    }

private:
    // Gives no picture when the image file did not load, or for any state other than "0" or "1".
    // It uses the icon's first size, or 24×24 when none is listed, and greys it through the
    // Disabled mode for "0".
    QPixmap imagenDe(const QModelIndex& index) const
    {
        const QString estado = index.data().toString().trimmed();
        if (imagen_.isNull() || (estado != QLatin1String("0") && estado != QLatin1String("1")))
            return {};
        return imagen_.pixmap(imagen_.availableSizes().value(0, QSize(24, 24)),
                              estado == QLatin1String("1") ? QIcon::Normal : QIcon::Disabled);
    }

    QIcon imagen_;
};

} // namespace

// The run defaults to ModPreparaEnvio::PrepararEnvio and can be swapped through the public member.
// The constructor only builds controls; Form_Load fills them.
FrmPreparaEnvio::FrmPreparaEnvio(ContextoPakrun& contexto, int tipDoc, const QString& docId, QWidget* parent)
    : QDialog(parent), PrepararEnvio(&ModPreparaEnvio::PrepararEnvio), contexto_(contexto), tipDoc_(tipDoc),
      docId_(docId)
{
    setObjectName(QStringLiteral("FrmPreparaEnvio"));
    setWindowTitle(Titulo);
    // CustomizeWindowHint with only a title hint leaves a title bar without close or maximize
    // buttons, so the window is left through Salir.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    Construye_Controles();
}

void FrmPreparaEnvio::Construye_Controles()
{
    auto* fraUnidad = new QGroupBox(QStringLiteral("Unidad"), this);
    auto* lblUnidad =
        new QLabel(QStringLiteral("Seleccione la Unidad donde desea crear el archivo de envío :"), fraUnidad);
    DrvLst = new QComboBox(fraUnidad);
    DrvLst->setObjectName(QStringLiteral("DrvLst"));
    ui::tieLabel(*lblUnidad, *DrvLst);
    Dir1 = new controls::FolderTree(fraUnidad);
    Dir1->setObjectName(QStringLiteral("Dir1"));
    // Heard by the caption drawn around it, as the window shows no label of its own for it.
    ui::nameByFrame(*Dir1);
    Dir1->setHeaderHidden(true);
    auto* unidad = new QVBoxLayout(fraUnidad);
    unidad->addWidget(lblUnidad);
    unidad->addWidget(DrvLst);
    unidad->addWidget(Dir1);
    // A change of drive opens that drive's root through DrvLst_Change. Carga_Unidades blocks this
    // signal while it refills the list.
    connect(DrvLst, &QComboBox::currentIndexChanged, this, [this] { DrvLst_Change(); });
    // The chain is rebuilt when a folder opens; the user never folds it.
    Dir1->setItemsExpandable(false);
    Dir1->setExpandsOnDoubleClick(false);
    // Highlighting a folder only retargets it; Enter or a double-click (itemActivated) opens the
    // folder and rebuilds the tree around it.
    connect(Dir1, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem* item) { Dir1_Click(item); });
    connect(Dir1, &QTreeWidget::itemActivated, this,
            [this](QTreeWidgetItem* item) { Dir1_Path(ListaCarpetas::Carpeta_De(*item)); });

    auto* fraTipoEnvio = new QGroupBox(QStringLiteral("Tipo de Envío"), this);
    fraTipoEnvio->setObjectName(QStringLiteral("fraTipoEnvio"));
    auto* tipos = new QVBoxLayout(fraTipoEnvio);
    const char* const opciones[] = {"Declaraciones  determinativas", "Declaraciones informativas"};
    for (int i = 0; i < 2; ++i) {
        optTipoEnvio[size_t(i)] = new QRadioButton(QString::fromUtf8(opciones[i]), fraTipoEnvio);
        optTipoEnvio[size_t(i)]->setObjectName(QStringLiteral("optTipoEnvio_%1").arg(i));
        tipos->addWidget(optTipoEnvio[size_t(i)]);
    }
    tipos->addStretch();

    auto* fraDeclaraciones = new QGroupBox(QStringLiteral("Declaraciones Registradas"), this);
    auto* lblLista = new QLabel(QStringLiteral("Seleccione la declaración que desea enviar a KERVO, para ello haga "
                                               "click en la columna marcada con una flecha  ( \u25B6 ) :"),
                                fraDeclaraciones);
    lblLista->setWordWrap(true);
    DtaEnvio1 = new controls::DataControl(this);
    DtaEnvio1->setObjectName(QStringLiteral("DtaEnvio1"));
    DtaEnvio1->model()->setCaptions(Columnas);
    grdContrib = new ui::Grid(fraDeclaraciones);
    ui::nameByFrame(*grdContrib);
    grdContrib->setObjectName(QStringLiteral("grdContrib"));
    grdContrib->setSelectionBehavior(QAbstractItemView::SelectRows);
    // Each click adds or removes whole rows, so several declarations can be marked; the selection
    // tracker keeps their order.
    grdContrib->setSelectionMode(QAbstractItemView::MultiSelection);
    grdContrib->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DtaEnvio1->attach(grdContrib);
    // The grid owns the delegate, and the picture path comes from the context's images folder.
    grdContrib->setItemDelegateForColumn(0, new EstadoComoImagen(contexto_.RutaImagenes, grdContrib));
    grdContrib->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    // Goes through grdContrib_DblClick, which ignores the double-click while a run is in progress.
    connect(grdContrib, &QTableView::doubleClicked, this, [this] { grdContrib_DblClick(); });
    auto* declaraciones = new QVBoxLayout(fraDeclaraciones);
    declaraciones->addWidget(lblLista);
    declaraciones->addWidget(grdContrib);

    auto* botones = new QHBoxLayout;
    botones->addStretch();
    const char* const nombres[] = {"&Enviar", "&Salir"};
    for (int i = 0; i < 2; ++i) {
        cmdAccion[size_t(i)] = new QPushButton(QString::fromUtf8(nombres[i]), this);
        cmdAccion[size_t(i)]->setObjectName(QStringLiteral("cmdAccion_%1").arg(i));
        // Without auto-default, Enter never presses Enviar or Salir, so Enter in the folder tree
        // only opens the folder.
        cmdAccion[size_t(i)]->setAutoDefault(false);
        connect(cmdAccion[size_t(i)], &QPushButton::clicked, this, [this, i] { cmdAccion_Click(i); });
        botones->addWidget(cmdAccion[size_t(i)]);
    }

    auto* arriba = new QHBoxLayout;
    arriba->addWidget(fraUnidad, 2);
    arriba->addWidget(fraTipoEnvio, 1);
    auto* ventana = new QVBoxLayout(this);
    ventana->addLayout(arriba);
    ventana->addWidget(fraDeclaraciones, 1);
    ventana->addLayout(botones);
    resize(820, 560);
}

// bEnvio_ is set first so that a double-click works as soon as the grid is filled.
void FrmPreparaEnvio::Form_Load()
{
    bEnvio_ = true;
    // The informative type is checked, then both options are locked, so every send from this
    // window is of the one-at-a-time kind that Enviar_Click enforces.
    optTipoEnvio[1]->setChecked(true);
    Llena_Lista();
    for (QRadioButton* opcion : optTipoEnvio)
        opcion->setEnabled(false);
    QStringList unidades;
    for (const QStorageInfo& volumen : QStorageInfo::mountedVolumes()) {
        const QString raiz = volumen.rootPath();
        // A volume can be mounted more than once, so each root is added only the first time;
        // sorting gives a stable order, such as "/" before "/media/a".
        if (volumen.isValid() && !unidades.contains(raiz))
            unidades << raiz;
    }
    unidades.sort();
    Carga_Unidades(unidades);
}

// The declarant's informative declarations in every state but 9, newest
// period first; an annual one (two blanks as month) shows its year alone.
void FrmPreparaEnvio::Llena_Lista()
{
    // For the declarant's type and number, the annual test looks at the two month characters. For
    // example, "2023  " gives Periodo "202300" and PerNuevo "2023", while "202305" stays "202305"
    // and gives "05/2023". The send time is converted to 12-hour form: hour 0 gives 12 AM, 12
    // gives 12 PM and 13 gives 01 PM.
    const SentenciaSQL lista{
        QStringLiteral(
            "SELECT CAB.Estado, substr(PAR.Funcion, 32, 12) AS TipoDoc, CAB.Doc_id_d, CONT.Nombre, "
            "CASE WHEN substr(CAB.Periodo, 5, 2) = '  ' THEN trim(CAB.Periodo) || '00' ELSE CAB.Periodo END AS Periodo, "
            "CAB.Semana, CAB.Formulario, strftime('%d/%m/%Y', CAB.Fec_Pro) AS Fec_Pro, "
            "CASE WHEN CAB.Fec_Env IS NULL THEN NULL ELSE strftime('%d/%m/%Y ', CAB.Fec_Env) "
            "|| printf('%02d', (CAST(strftime('%H', CAB.Fec_Env) AS INTEGER) + 11) % 12 + 1) "
            "|| strftime(':%M:%S ', CAB.Fec_Env) "
            "|| CASE WHEN CAST(strftime('%H', CAB.Fec_Env) AS INTEGER) < 12 THEN 'AM' ELSE 'PM' END END AS Fec_Env, "
            "CAB.Tip_doc_d, PAR1.Funcion, "
            "CASE WHEN substr(CAB.Periodo, 5, 2) = '  ' THEN trim(CAB.Periodo) "
            "ELSE substr(CAB.Periodo, 5, 2) || '/' || substr(CAB.Periodo, 1, 4) END AS PerNuevo, "
            "CAB.Periodo AS PeriodoCab "
            "FROM CAB, CONT, PARAM AS PAR, PARAM AS PAR1 "
            "WHERE PAR1.Numero = '992' AND PAR1.Argumento = CAB.Formulario AND PAR1.Funcion = '2' "
            "AND PAR.Numero = '044' AND CAST(trim(PAR.Argumento) AS INTEGER) = CAB.Tip_doc_d AND CAB.Tip_doc_d = ? "
            "AND CAB.Doc_id_d = ? AND CAB.Doc_id_d = CONT.Doc_id_d AND CAB.Tip_doc_d = CONT.Tip_doc_d "
            "AND CAB.Estado <> 9 "
            "ORDER BY CAB.Tip_doc_d ASC, CAB.Doc_id_d ASC, Periodo DESC, CAB.Formulario ASC"),
        {tipDoc_, docId_}};
    ModFuncionesGenerales::Conecta_Adodc(contexto_, lista, *DtaEnvio1);
    grdContrib->setColumnHidden(ColPeriodo, true);
    grdContrib->setColumnHidden(ColCab, true);
    // An empty list leaves the grid disabled, so no row can be selected or double-clicked.
    grdContrib->setEnabled(DtaEnvio1->recordset().recordCount() > 0);
    // A reload drops the old order, because the row numbers now refer to the new recordset.
    seleccion_.clear();
    // The order in which rows were selected, which ForEnv walks.
    disconnect(seguimiento_);
    seguimiento_ = connect(grdContrib->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            [this](const QItemSelection& agregadas, const QItemSelection& quitadas) {
                // indexes() gives one index per cell, so a row appears several times. Removals
                // come first, then a row is appended only once. For example, selecting row 3 and
                // then row 1 gives [3, 1], and deselecting 3 leaves [1].
                for (const QModelIndex& indice : quitadas.indexes())
                    seleccion_.removeAll(indice.row());
                for (const QModelIndex& indice : agregadas.indexes())
                    if (!seleccion_.contains(indice.row()))
                        seleccion_ << indice.row();
            });
}

// ---- Drives and folders ----

void FrmPreparaEnvio::Carga_Unidades(const QStringList& unidades)
{
    {
        // Signals stay blocked while the list is cleared and set to no choice, so the intermediate
        // changes do not trigger DrvLst_Change.
        const QSignalBlocker bloqueo(DrvLst);
        DrvLst->clear();
        DrvLst->addItems(unidades);
        DrvLst->setCurrentIndex(-1);
    }
    Dir1->clear();
    carpeta_.clear();
    // Moving from index -1 to 0 with signals on fires DrvLst_Change, which opens the first
    // readable drive. With no drives, the tree and target stay empty.
    if (!unidades.isEmpty())
        DrvLst->setCurrentIndex(0);
}

// A drive that cannot be read passes the choice on to the next; after the
// last one the folder list stays empty.
void FrmPreparaEnvio::DrvLst_Change()
{
    // The search runs upward from the chosen drive. For example, with three drives and index 1
    // unreadable, index 2 is tried. An index of -1 skips the loop and clears the tree.
    for (int i = DrvLst->currentIndex(); i >= 0 && i < DrvLst->count(); ++i) {
        if (Dir1_Path(DrvLst->itemText(i))) {
            // The combo box is moved to the drive that opened without firing this handler again.
            const QSignalBlocker bloqueo(DrvLst);
            DrvLst->setCurrentIndex(i);
            return;
        }
    }
    Dir1->clear();
    carpeta_.clear();
}

bool FrmPreparaEnvio::Dir1_Path(const QString& carpeta)
{
    // cleanPath removes a trailing slash and "." parts, so "/media/a/" and "/media/a" become the
    // same target.
    const QString ruta = QDir::cleanPath(carpeta);
    // On failure the tree and the current target are left untouched.
    if (Entra_Carpeta(ruta) != 0)
        return false;
    ListaCarpetas::Muestra_Carpeta(*Dir1, ruta, Unidad());
    carpeta_ = ruta;
    return true;
}

// The highlighted folder is the target, whether or not it was opened.
void FrmPreparaEnvio::Dir1_Click(QTreeWidgetItem* item)
{
    if (item)
        carpeta_ = ListaCarpetas::Carpeta_De(*item);
}

// Trimmed so that a blank entry counts as no drive in Enviar_Click.
QString FrmPreparaEnvio::Unidad() const { return DrvLst->currentText().trimmed(); }

// ---- Selection ----

void FrmPreparaEnvio::Fila_Actual(int fila)
{
    db::Recordset& filas = DtaEnvio1->recordset();
    // The recordset moves only forward, so reaching row n takes n steps from the first row.
    filas.moveFirst();
    for (int r = 0; r < fila; ++r)
        filas.moveNext();
    // NoUpdate moves the current row without selecting or deselecting anything, so the selection
    // order in seleccion_ is unchanged.
    grdContrib->selectionModel()->setCurrentIndex(DtaEnvio1->model()->index(fila, 0),
                                                  QItemSelectionModel::NoUpdate);
}

bool FrmPreparaEnvio::ForEnv()
{
    const db::Recordset& filas = DtaEnvio1->recordset();
    for (int fila : seleccion_) {
        Fila_Actual(fila);
        const QString formulario = db::Recordset::textOf(filas.valueAt(fila, ColFormulario)).trimmed();
        // An empty form code is skipped, because every string contains the empty string and it
        // would always match. Otherwise, for example, "0463" matches a list that starts "0463-".
        if (!formulario.isEmpty() && contexto_.sObligatorios.contains(formulario))
            return true;
    }
    return false;
}

QList<ModPreparaEnvio::Declaracion> FrmPreparaEnvio::Seleccionadas() const
{
    const db::Recordset& filas = DtaEnvio1->recordset();
    QList<ModPreparaEnvio::Declaracion> elegidas;
    for (int fila : seleccion_) {
        // For each selected row, in the order it was picked, reads the form code (6), the stored
        // period (12), the document type number (9), the document number (2) and the week (5).
        elegidas << ModPreparaEnvio::Declaracion{
            db::Recordset::textOf(filas.valueAt(fila, ColFormulario)),
            db::Recordset::textOf(filas.valueAt(fila, ColCab)),
            db::Recordset::textOf(filas.valueAt(fila, 9)),
            db::Recordset::textOf(filas.valueAt(fila, 2)),
            db::Recordset::textOf(filas.valueAt(fila, 5))};
    }
    return elegidas;
}

// ---- Buttons ----

void FrmPreparaEnvio::grdContrib_DblClick()
{
    // bEnvio_ is false from the moment Enviar starts until Listo, so a double-click during a run
    // does nothing.
    if (bEnvio_)
        cmdAccion_Click(Enviar);
}

void FrmPreparaEnvio::cmdAccion_Click(int index)
{
    // The run disables its buttons as it goes; they come back however it ends.
    CorridaVentana::Ejecuta(
        [this](bool habilitado) {
            if (habilitado)
                Listo();
        },
        [&] {
            try {
                // Both context values are set before the button is told apart, so even Salir
                // leaves the code flag refreshed and the declaration's code cleared.
                contexto_.bCodigoObligatorio = ForEnv();
                contexto_.sCodigoEnvioDeclaracion.clear();
                if (index == Salir) {
                    done(QDialog::Accepted);
                    return true;
                }
                Enviar_Click();
            } catch (const FalloEnvio& fallo) {
                Muestra_Error(fallo.numero, fallo.descripcion);
            } catch (const ModPreparaEnvio::ErrorArchivo& fallo) {
                Muestra_Error(fallo.numero(), QString::fromUtf8(fallo.what()));
            } catch (const std::exception& fallo) {
                Muestra_Error(0, QString::fromUtf8(fallo.what()));
            }
            return true;
        });
}

// Re-enables both buttons and allows double-click sends again. Every way out of a send that got
// past the first checks ends here, or in Muestra_Error, which calls it.
void FrmPreparaEnvio::Listo()
{
    for (QPushButton* boton : cmdAccion)
        boton->setEnabled(true);
    bEnvio_ = true;
}

void FrmPreparaEnvio::Enviar_Click()
{
    if (DtaEnvio1->recordset().recordCount() == 0)
        return;
    if (seleccion_.isEmpty()) {
        ui::MsgBox(QStringLiteral("Debe Seleccionar por lo menos una declaración"), ui::Buttons::Ok,
                   ui::Icon::Critical, Titulo);
        return;
    }
    // Form_Load always checks the informative type, so selecting more than one row is refused
    // here.
    if (seleccion_.size() > 1 && optTipoEnvio[1]->isChecked()) {
        ui::MsgBox(QStringLiteral("Este tipo de envío solamente permite enviar un requerimiento a la vez"),
                   ui::Buttons::Ok, ui::Icon::Critical, Titulo);
        return;
    }
    const QString unidad = Unidad();
    const bool removible = !unidad.isEmpty() && drive::typeOf(unidad) == drive::DriveType::Removable;
    // For a removable drive, the user must confirm that the medium is inserted; any answer other
    // than Yes leaves without disabling anything.
    if (removible
        && ui::MsgBox(QStringLiteral("Coloque el disquete formateado, el CD o la memoria USB en el Driver ") + unidad
                          + salto() + QStringLiteral("Si está listo continue por favor."),
                      ui::Buttons::YesNo, ui::Icon::Question, TituloEnvio, 2)
               != ui::Answer::Yes)
        return;

    // From here on, a failure throws a FalloEnvio, which cmdAccion_Click turns into a message
    // through Muestra_Error; that call also restores the buttons.
    cmdAccion[Enviar]->setEnabled(false);
    bEnvio_ = false;
    const ModFuncionesGenerales::CursorEspera espera;

    // The drive and the chosen folder must still be there to be entered.
    if (unidad.isEmpty() || carpeta_.isEmpty())
        throw FalloEnvio{68, {}};
    // The drive is checked before the folder, so that for ENOENT a missing drive reports 53 and a
    // missing folder reports 76.
    if (const int error = Entra_Carpeta(unidad); error != 0)
        throw FalloEnvio{Numero_Error(error, false), QString::fromLocal8Bit(std::strerror(error))};
    if (const int error = Entra_Carpeta(carpeta_); error != 0)
        throw FalloEnvio{Numero_Error(error, true), QString::fromLocal8Bit(std::strerror(error))};

    if (removible) {
        const qint64 cluster = drive::clusterSize(unidad);
        const qint64 libres = drive::freeBytes(unidad);
        // Only a drive with small clusters and too little free space is refused; the window is
        // made ready again without starting the run.
        if (cluster <= ClusterDisquete && libres < EspacioMinimo) {
            ui::MsgBox(QStringLiteral("El disquete ") + unidad
                           + QStringLiteral(" no cuenta con el espacio mínimo requerido.") + salto()
                           + QStringLiteral("Formatee un disquete flexible de 1.44 MB. Recuerde que") + salto()
                           + QStringLiteral("debe preparar el envío a KERVO con un disquete en blanco.") + salto()
                           + QStringLiteral("Cambie de disquete e intente nuevamente por favor."),
                       ui::Buttons::Ok, ui::Icon::Critical, TituloEnvio);
            Listo();
            return;
        }
    }

    const int tipo = TipoInformativo;
    // A removable drive receives the package at its root rather than at the highlighted folder. A
    // trailing slash is added so that the run can append file names.
    QString destino = removible ? unidad : carpeta_;
    if (!destino.endsWith(QLatin1Char('/')))
        destino += QLatin1Char('/');

    const db::Recordset& filas = DtaEnvio1->recordset();
    // The document type comes from the current row, or from the last selected row when there is no
    // current row.
    const int actual = grdContrib->currentIndex().isValid() ? grdContrib->currentIndex().row() : seleccion_.last();
    const QString tipoDoc = db::Recordset::textOf(filas.valueAt(actual, ColTipoDoc)).trimmed();
    if (tipoDoc == QStringLiteral("RUC")) {
        auto dialogo = std::make_unique<frmpin>(contexto_, this);
        ui::showModal(*dialogo);
        // A cancelled code entry gives up the send. Only Enviar needs re-enabling, because Salir
        // has not been disabled yet.
        if (!dialogo->bIngresoClave()) {
            ui::MsgBox(NoGenerado, ui::Buttons::Ok, ui::Icon::Information, TituloEnvio);
            cmdAccion[Enviar]->setEnabled(true);
            bEnvio_ = true;
            return;
        }
    }

    cmdAccion[Salir]->setEnabled(false);
    bool hecho = false;
    {
        // The code typed lives only until the run has taken it, however it ends.
        const auto olvida = qScopeGuard([this] { contexto_.sCodigoEnvio.clear(); });
        // Gets the selection at this moment, in the order it was picked.
        hecho = PrepararEnvio(contexto_, Seleccionadas(), destino, tipo);
    }
    ui::MsgBox(hecho ? QStringLiteral("Generación de Declaraciones para KERVO ha concluído satisfactoriamente")
                     : NoGenerado,
               ui::Buttons::Ok, ui::Icon::Information, TituloEnvio);
    Listo();
    // Reloading shows the new states and clears the selection, so the next send starts from
    // nothing.
    Llena_Lista();
    grdContrib->setFocus();
}

int FrmPreparaEnvio::Numero_Error(int errorSistema, bool esCarpeta)
{
    // Turns a system error into the window's message numbers. For example, ENOENT gives 76 for a
    // folder and 53 for a drive. Errors not listed keep their own value, which the message shows
    // as a technical error.
    switch (errorSistema) {
    case ENOENT:
        return esCarpeta ? 76 : 53;
    case ENOTDIR:
        return 76;
    case EIO:
        return 57;
    case ENOSPC:
        return 61;
    case ENODEV:
    case ENXIO:
        return 68;
    case EACCES:
    case EPERM:
    case EROFS:
        return 70;
    case ENOMEDIUM:
        return 71;
    default:
        return errorSistema;
    }
}

void FrmPreparaEnvio::Muestra_Error(int numero, const QString& descripcion)
{
    // Buttons are restored before the message box, so the window is usable again however the
    // failure happened.
    Listo();
    const QString unidad = Unidad();
    QString texto;
    switch (numero) {
    case 5:
        texto = QStringLiteral("Llamada a función equivocada.") + salto()
                + QStringLiteral("Siga correctamente los pasos que se le indica.") + salto() + Reintente;
        break;
    case 53:
        texto = QStringLiteral("Archivo no existente.") + salto() + Reintente;
        break;
    case 57:
        texto = QStringLiteral("Driver esta protegido contra escritura.") + salto()
                + QStringLiteral("Retire el disquete , desprotéjalo y coloquelo en el driver .") + salto() + Reintente;
        break;
    case 61:
        texto = QStringLiteral("El disquete del Driver ") + unidad + QStringLiteral(" esta lleno.") + salto()
                + QStringLiteral("Retire el disquete y cámbielo por otro disquete en blanco.") + salto() + Reintente;
        break;
    case 68:
        texto = QStringLiteral("Driver ") + unidad + QStringLiteral(" seleccionado no esta disponible.") + salto()
                + QStringLiteral("Esta seleccionando un driver que no existe.") + salto() + Reintente;
        break;
    case 70:
        texto = QStringLiteral("El disquete ") + unidad + QStringLiteral(" esta protegido contra escritura. ")
                + salto() + QStringLiteral("Verifique la correcta disposición del disquete.") + salto() + Reintente;
        break;
    case 71:
        texto = QStringLiteral("El disquete no esta listo.Verifique");
        break;
    case 76:
        texto = QStringLiteral("Ruta de Directorio no encontrado en Driver:") + unidad + salto()
                + QStringLiteral("Verifique el correcto colocado del disquete.") + salto() + Reintente;
        break;
    default:
        // A number of 0, as from a plain exception, is left out, so only the description explains
        // the fault.
        texto = QStringLiteral("Error tecnico: ") + (numero > 0 ? QString::number(numero) : QString()) + salto()
                + descripcion + salto() + Reintente;
        break;
    }
    ui::MsgBox(texto, ui::Buttons::Ok, ui::Icon::Critical, TituloEnvio);
}
