/*
 * The declarant list dialog. The constructor builds the widgets, and Form_Load binds the list's
 * statement to the data control and fills it. The grid shows the data control's model through a
 * proxy that replaces the column captions, and the grid's current row moves the recordset's
 * position. Each button passes its index to cmdAccion_Click. Nuevo, Modificar and Eliminar run
 * inside Protegido and end with Refresca_Lista, which reruns the statement. Salir, and any reject,
 * closes the dialog and the shared connection. sModoContrib in the shared context is set before
 * the entry window opens.
 */
#include "frmListContrib.h"
#include "ui/Application.h"
#include "ui/ControlNames.h"

#include "Catalogos.h"
#include "Main000.h"
#include "ModContrib.h"
#include "ModGen01.h"
#include "Ventanas.h"
#include "controls/DataControl.h"
#include "ui/Dialogs.h"
#include "ui/Grid.h"
#include "values/Values.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QIdentityProxyModel>
#include <QItemSelectionModel>
#include <QLabel>
#include <QPushButton>
#include <QShortcut>
#include <QTableView>
#include <QVBoxLayout>

namespace {

// The title shown until Form_Load replaces it with Titulo.
const QString TituloDiseno = QStringLiteral("Contribuyentes");
const QString Titulo = QStringLiteral("Declarantes");
const QString TituloError = QStringLiteral("Error al Preparar Envío");
const QString TituloEliminar = QStringLiteral("Eliminar Declarante");
const QString MensajeSinDeclarantes = QStringLiteral("No existen Declarantes registrados ");
const QString MensajeSoloAdministrador =
    QStringLiteral("Solamente el Usuario Administrador puede Eliminar los datos de un Declarante");
const QString PreguntaEliminar = QStringLiteral("¿Confirma que va a eliminar al Declarante y TODOS sus datos asociados?");
// The runs of blanks indent the second and third lines of the second question.
const QString PreguntaEliminarDeNuevo =
    QStringLiteral("Si Ud. elimina el declarante, también eliminará todos sus datos asociados \n")
    + QString(24, QLatin1Char(' ')) + QStringLiteral("(padrones, declaraciones e históricos)\n")
    + QString(20, QLatin1Char(' ')) + QStringLiteral("¿Desea realmente eliminar al Declarante?");

// The grid's captions, one per column of the list's statement.
const QStringList Columnas = {QStringLiteral("Tipo Doc"),     QStringLiteral("Tipo_doc_d"), QStringLiteral("Nro. Doc"),
                              QStringLiteral("Nombre o Razón Social"), QStringLiteral("Tipo_ingreso"),
                              QStringLiteral("Apellido_p"),   QStringLiteral("Apelido_m"),  QStringLiteral("Nombre_1"),
                              QStringLiteral("Nombre_2")};
// Indexes into Columnas and the statement's columns. Only these three stay visible.
constexpr int ColumnaTipoDoc = 0, ColumnaNumero = 2, ColumnaNombre = 3;

// The window size is converted to pixels by integer division by TwipsPorPixel.
constexpr int Ancho = 8640 / ModFuncionesGenerales::TwipsPorPixel;
constexpr int Alto = 4290 / ModFuncionesGenerales::TwipsPorPixel;

// The data control's rows under the grid's own captions.
class TitulosDelGrid : public QIdentityProxyModel {
public:
    using QIdentityProxyModel::QIdentityProxyModel;

    QVariant headerData(int section, Qt::Orientation orientation, int role) const override
    {
        // Only horizontal display captions inside the list's range are replaced; every other
        // header request goes to the data control's model.
        if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section >= 0 && section < Columnas.size())
            return Columnas.at(section);
        return QIdentityProxyModel::headerData(section, orientation, role);
    }
};

QString texto(const db::Recordset& filas, const char* columna)
{
    return filas.text(QLatin1String(columna));
}

} // namespace

frmListContrib::frmListContrib(ContextoRostiv& contexto, QWidget* parent)
    : QDialog(parent), contexto_(contexto)
{
    setObjectName(QStringLiteral("frmListContrib"));
    setWindowTitle(TituloDiseno);
    // CustomizeWindowHint with only WindowTitleHint asks for a title bar without the usual window
    // buttons.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    ui::setFixedWindow(*this, Ancho, Alto);
    Construye_Controles();
}

void frmListContrib::Construye_Controles()
{
    fraContribuyentes = new QGroupBox(QStringLiteral("Declarantes Registrados"), this);
    fraContribuyentes->setObjectName(QStringLiteral("fraContribuyentes"));
    Label1 = new QLabel(QStringLiteral("Seleccione el Declarante que desea actualizar :"), fraContribuyentes);
    Label1->setObjectName(QStringLiteral("Label1"));

    dtaContribuyentes = new controls::DataControl(this);
    dtaContribuyentes->setObjectName(QStringLiteral("dtaContribuyentes"));
    // The data control shares the context's connection, the one that Accion_Salir closes.
    dtaContribuyentes->setConnection(&contexto_.Conexion);

    grdContribuyentes = new ui::Grid(fraContribuyentes);
    ui::nameByFrame(*grdContribuyentes);
    grdContribuyentes->setObjectName(QStringLiteral("grdContribuyentes"));
    grdContribuyentes->setSelectionBehavior(QAbstractItemView::SelectRows);
    grdContribuyentes->setSelectionMode(QAbstractItemView::SingleSelection);
    grdContribuyentes->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grdContribuyentes->horizontalHeader()->setStretchLastSection(true);
    auto* columnas = new TitulosDelGrid(this);
    columnas->setSourceModel(dtaContribuyentes->model());
    grdContribuyentes->setModel(columnas);
    // The current row of the grid is the data control's current row.
    connect(grdContribuyentes->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& actual) {
                // An invalid index arrives when the grid loses its current row; the recordset
                // position is then left as it was.
                if (actual.isValid())
                    dtaContribuyentes->recordset().setPosition(actual.row());
            });
    connect(grdContribuyentes, &QTableView::doubleClicked, this, &frmListContrib::grdContribuyentes_DblClick);

    auto* marco = new QVBoxLayout(fraContribuyentes);
    marco->addWidget(Label1);
    marco->addWidget(grdContribuyentes);

    const char* nombres[] = {"&Nuevo", "&Modificar", "&Eliminar", "&Salir"};
    auto* botones = new QHBoxLayout;
    botones->addStretch();
    // The position in nombres gives each button its index, and that index is the Accion value
    // dispatched. With autoDefault off, Enter presses no button.
    for (int i = 0; i < int(cmdAccion.size()); ++i) {
        cmdAccion[i] = new QPushButton(QString::fromUtf8(nombres[i]), this);
        cmdAccion[i]->setObjectName(QStringLiteral("cmdAccion_%1").arg(i));
        cmdAccion[i]->setAutoDefault(false);
        connect(cmdAccion[i], &QPushButton::clicked, this, [this, i] { cmdAccion_Click(i); });
        botones->addWidget(cmdAccion[i]);
    }

    auto* ventana = new QVBoxLayout(this);
    ventana->addWidget(fraContribuyentes);
    ventana->addLayout(botones);

    // The help-contents key opens the help file.
    auto* ayuda = new QShortcut(QKeySequence::HelpContents, this);
    connect(ayuda, &QShortcut::activated, this, [this] { Main000::Muestra_Ayuda(contexto_); });
}

void frmListContrib::Form_Load()
{
    // The wait cursor lasts until Form_Load returns. A db::DbError from the statement passes on to
    // Main.
    const ModFuncionesGenerales::CursorEspera espera;
    setWindowTitle(Titulo);
    const SentenciaSQL lista = ModContrib::SQL_Lista(contexto_);
    dtaContribuyentes->setRecordSource(lista.texto, lista.parametros);
    Refresca_Lista();
}

void frmListContrib::cmdAccion_Click(int index)
{
    switch (index) {
    case Nuevo: Protegido([this] { Accion_Nuevo(); }); break;
    case Modificar: Protegido([this] { Accion_Modificar(); }); break;
    case Eliminar: Protegido([this] { Accion_Eliminar(); }); break;
    // Salir is the only action not wrapped in Protegido.
    case Salir: Accion_Salir(); break;
    default: break;
    }
}

void frmListContrib::grdContribuyentes_DblClick()
{
    // A double click behaves exactly like Modificar, including the check for an empty list.
    cmdAccion_Click(Modificar);
}

void frmListContrib::Accion_Nuevo()
{
    // The mode is set before the entry window is built, since that window receives contexto_.
    contexto_.sModoContrib = ContNuevo;
    Abre_Declarante(FilaContrib{});
    // With no remembered row, the refresh makes the first row current.
    Refresca_Lista();
}

void frmListContrib::Accion_Modificar()
{
    // The mode is set even when the list turns out to be empty.
    contexto_.sModoContrib = ContAbrir;
    if (!Hay_Fila_Actual()) {
        ui::MsgBox(MensajeSinDeclarantes, ui::Buttons::Ok, ui::Icon::Critical, windowTitle());
        return;
    }
    // The position is taken before the entry window opens. After the refresh the same index is
    // selected again, or the first row when that index no longer exists.
    const int recordada = dtaContribuyentes->recordset().position();
    Abre_Declarante(Fila_Actual());
    Refresca_Lista(recordada);
}

void frmListContrib::Accion_Eliminar()
{
    // Users of any type other than "0" are refused before any row or question is looked at.
    if (ModFuncionesGenerales::GetTipoUsuario(contexto_) != QLatin1String("0")) {
        ui::MsgBox(MensajeSoloAdministrador, ui::Buttons::Ok, ui::Icon::Critical, TituloEliminar);
        return;
    }
    if (!Hay_Fila_Actual()) {
        ui::MsgBox(MensajeSinDeclarantes, ui::Buttons::Ok, ui::Icon::Critical, windowTitle());
        return;
    }
    contexto_.sModoContrib = ContElimina;
    // Both questions must be answered Yes; any other answer to either one ends the action with
    // nothing deleted.
    for (const QString& pregunta : {PreguntaEliminar, PreguntaEliminarDeNuevo}) {
        if (ui::MsgBox(pregunta, ui::Buttons::YesNo, ui::Icon::Question, TituloEliminar, 2) != ui::Answer::Yes)
            return;
    }
    // The row is read only after both confirmations.
    const FilaContrib fila = Fila_Actual();
    {
        // The wait cursor is scoped to the deletion, so it ends before Refresca_Lista shows its
        // own.
        const ModFuncionesGenerales::CursorEspera espera;
        ModContrib::Elimina_Declarante(contexto_, fila.Tip_doc_d, fila.Doc_id_d);
    }
    Refresca_Lista();
}

void frmListContrib::Accion_Salir()
{
    // The dialog is ended first, then the connection is closed. Clearing the flag makes Main's own
    // close skip.
    done(QDialog::Accepted);
    if (contexto_.bConectado) {
        contexto_.Conexion.close();
        contexto_.bConectado = false;
    }
}

void frmListContrib::reject()
{
    // Routes Escape and window closing through Accion_Salir, so the connection is closed on those
    // paths too.
    Accion_Salir();
}

void frmListContrib::Abre_Declarante(const FilaContrib& fila)
{
    // The entry window lives on the stack with this dialog as parent. showModal returns when it
    // closes, so the caller's refresh sees what it wrote.
    FrmContrib declarante(contexto_, fila, this);
    declarante.Form_Load();
    ui::showModal(declarante);
}

bool frmListContrib::Hay_Fila_Actual()
{
    const db::Recordset& filas = dtaContribuyentes->recordset();
    // Both tests fail on an empty list, or when the position lies outside the rows.
    return !filas.eof() && !filas.bof();
}

FilaContrib frmListContrib::Fila_Actual()
{
    const db::Recordset& filas = dtaContribuyentes->recordset();
    FilaContrib fila;
    // The numeric columns are read through their text and vb::Val.
    fila.Tip_doc_d = int(vb::Val(texto(filas, "Tip_doc_d")));
    fila.Doc_id_d = texto(filas, "Doc_id_d");
    fila.Nombre = texto(filas, "Nombre");
    fila.Tipo_ingreso = int(vb::Val(texto(filas, "Tipo_ingreso")));
    fila.Apellido_p = texto(filas, "Apellido_p");
    fila.Apellido_m = texto(filas, "Apellido_m");
    fila.Nombre_1 = texto(filas, "Nombre_1");
    return fila;
}

// Runs the statement again and makes the remembered row current, or the
// first when none was remembered (or it is gone).
void frmListContrib::Refresca_Lista(int filaRecordada)
{
    const ModFuncionesGenerales::CursorEspera espera;
    // Rerunning the statement reloads the rows, and the column hiding is applied again after each
    // refresh.
    dtaContribuyentes->refresh();
    for (int columna = 0; columna < Columnas.size(); ++columna) {
        const bool visible = columna == ColumnaTipoDoc || columna == ColumnaNumero || columna == ColumnaNombre;
        grdContribuyentes->setColumnHidden(columna, !visible);
    }
    const int filas = dtaContribuyentes->recordset().recordCount();
    // Example: a remembered 5 with 5 rows is out of range, so row 0 is selected. With 0 rows
    // nothing is selected.
    if (filaRecordada >= 0 && filaRecordada < filas)
        Selecciona_Fila(filaRecordada);
    else if (filas > 0)
        Selecciona_Fila(0);
}

void frmListContrib::Selecciona_Fila(int fila)
{
    dtaContribuyentes->recordset().setPosition(fila);
    // The current index is put on the number column, one of the visible ones. Its row change also
    // fires the position handler.
    grdContribuyentes->setCurrentIndex(grdContribuyentes->model()->index(fila, ColumnaNumero));
}

void frmListContrib::Protegido(const std::function<void()>& comando)
{
    try {
        comando();
    } catch (const db::DbError& error) {
        // The error number is shown with a leading blank. Any other exception is shown under
        // number " 0".
        ModGen01::Muestra_Error_Tecnico(QLatin1Char(' ') + QString::number(error.number()), error.description(),
                                       TituloError);
    } catch (const std::exception& error) {
        ModGen01::Muestra_Error_Tecnico(QStringLiteral(" 0"), QString::fromUtf8(error.what()), TituloError);
    }
}
