/*
 * Builds the list of purchase or sales vouchers for the current declarant and period. A data
 * control loads the rows from ModComprobante::Sentencia_Registro into a recordset. VistaRegistro
 * shows those rows with texts in place of the stored marks, and the grid's current row is pushed
 * into the recordset, so Fila() and Correlativo() read the row the user picked. Nothing is loaded
 * until Form_Load runs after construction: it chooses the hidden columns by class and period, and
 * only then loads the grid. The commands set contexto_.sModo and sEstadoCdp before the voucher
 * window opens; deletions and the annulment go through Confirma_Y_Graba, which asks first, reports
 * a database failure and always reloads the list.
 */
#include "FrmRegistro.h"

#include "ModComprobante.h"
#include "ModCyV.h"
#include "ModFuncionesGenerales.h"
#include "ModGen01.h"
#include "Ventanas.h"
#include "controls/DataControl.h"
#include "frmCompras.h"
#include "ui/ControlNames.h"
#include "ui/Dialogs.h"
#include "ui/Grid.h"
#include "ui/MsgBox.h"
#include "values/Values.h"

#include <QApplication>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QIdentityProxyModel>
#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace {

const QString TituloMensaje = QStringLiteral("Mensaje");
// The sOpcion value of purchases. In Form_Load any other value takes the sales branch, while
// Set_etiquetas retitles only "3" and "4".
const QString Compras = QStringLiteral("3");

// Default captions by grid column, in the order of the statement's columns. The array has exactly
// Columnas entries, and headerData indexes it only below that bound.
const char* const Titulos[FrmRegistro::Columnas] = {
    "Nº de documento del Contribuyente",
    "Período",
    "Tipo de Registro",
    "Tipo de Operación",
    "Tipo de pago",
    "Comprobante de pago",
    "Fecha de emisión/pago",
    "Serie / Año de la Póliza",
    "Nº de comprobantes de pago / Nº Póliza-Aduana",
    "Tipo de Persona",
    "Tipo de Persona",
    "Tipo de Documento del Proveedor",
    "Tipo de Documento del Proveedor",
    "Correlativo",
    "Nº de Documento",
    "Estado",
    "CDP tiene derecho a crédito fiscal",
    "Nº de serie de la máquina registradora",
    "¿El Comprobante de pago está sujeto a Detracción?",
    "tip_tasa",
    "num_const_det",
    "¿El Comprobante de Pago está sujeto a Retención?",
};

// The list as the user reads it: texts in place of the stored marks, and
// the designed captions. The record set underneath keeps the stored values.
class VistaRegistro : public controls::ShownRows {
public:
    using controls::ShownRows::ShownRows;

    // Stores a caption that replaces the Titulos entry for one column without signalling a change.
    // Form_Load calls it before CargaGrillaRegistro loads the grid.
    void fijaTitulo(int columna, const QString& titulo) { titulos_[columna] = titulo; }

    QVariant headerData(int seccion, Qt::Orientation orientacion, int rol) const override
    {
        // Only horizontal display captions are replaced. A caption set through fijaTitulo wins
        // over Titulos; for example, in sales column 12 reads "Tipo de documento del cliente".
        // Every other orientation or role falls through to the proxy.
        if (orientacion == Qt::Horizontal && rol == Qt::DisplayRole && seccion >= 0 && seccion < FrmRegistro::Columnas)
            return titulos_.value(seccion, QString::fromUtf8(Titulos[seccion]));
        return QIdentityProxyModel::headerData(seccion, orientacion, rol);
    }

protected:
    QVariant shown(const QModelIndex& indice, const QVariant& valor) const override
    {
        const QString texto = valor.toString();
        switch (indice.column()) {
        // Columns 7 and 17 are the two series columns. Their stored SinSerie mark is shown as a
        // blank cell.
        case 7:
        case 17: return texto == ModCompras::SinSerie ? QString() : texto;
        case FrmRegistro::ColumnaEstado: return marca(texto, QStringLiteral("Activo"), QStringLiteral("Anulado"));
        // Columns 16, 18 and 21 hold yes/no marks: "1" is shown as SI and "0" as NO.
        case 16:
        case 18:
        case 21: return marca(texto, QStringLiteral("SI"), QStringLiteral("NO"));
        default: return texto;
        }
    }

private:
    // Any value other than "1" or "0" is shown unchanged. For example, an empty field stays empty.
    static QString marca(const QString& texto, const QString& uno, const QString& cero)
    {
        if (texto == QLatin1String("1"))
            return uno;
        if (texto == QLatin1String("0"))
            return cero;
        return texto;
    }

    QHash<int, QString> titulos_;
};

} // namespace

// The title-only hints leave the window without a close button, so the user leaves through Salir.
FrmRegistro::FrmRegistro(ContextoCyV& contexto, QWidget* owner)
    : QDialog(owner, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint), contexto_(contexto), owner_(owner)
{
    setObjectName(QStringLiteral("FrmRegistro"));
    setWindowTitle(QStringLiteral("Comprobantes de Compra"));

    FrameRegistro_ = new QGroupBox(QStringLiteral("Comprobantes de compra"), this);
    FrameRegistro_->setObjectName(QStringLiteral("FrameRegistro"));
    DatRegistro_ = new controls::DataControl(this);
    DatRegistro_->setObjectName(QStringLiteral("DatRegistro"));
    DatRegistro_->setConnection(&contexto_.Conexion);
    // The proxy sits over the data control's model, so the recordset beneath it keeps the stored
    // values that Fila() returns.
    vista_ = new VistaRegistro(this);
    vista_->setSourceModel(DatRegistro_->model());
    GrdRegistroC_ = new ui::Grid(FrameRegistro_);
    GrdRegistroC_->setObjectName(QStringLiteral("GrdRegistroC"));
    ui::nameByFrame(*GrdRegistroC_);
    // More columns than the window is wide: the list is read by scrolling.
    GrdRegistroC_->setProperty("columnasDesplazables", true);
    GrdRegistroC_->setSelectionBehavior(QAbstractItemView::SelectRows);
    GrdRegistroC_->setSelectionMode(QAbstractItemView::SingleSelection);
    GrdRegistroC_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    GrdRegistroC_->horizontalHeader()->setHighlightSections(false);
    GrdRegistroC_->setModel(vista_);
    // The proxy keeps row numbers unchanged, so the grid's row equals the recordset position.
    // Without this, Fila(), Posicion() and Correlativo() would read a stale row.
    connect(GrdRegistroC_->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& actual) {
                if (actual.isValid())
                    DatRegistro_->recordset().setPosition(actual.row());
            });
    auto* marco = new QVBoxLayout(FrameRegistro_);
    marco->addWidget(GrdRegistroC_);

    lblNumRec_ = new QLabel(this);
    lblNumRec_->setObjectName(QStringLiteral("lblNumRec"));
    lblNumRec_->setFrameShape(QFrame::Panel);
    lblNumRec_->setFrameShadow(QFrame::Sunken);
    lblNumRec_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    lblNumRec_->setMinimumWidth(3000 / ModFuncionesGenerales::TwipsPorPixel);

    const auto boton = [this](const char* nombre, const QString& titulo) {
        auto* nuevo = new QPushButton(titulo, this);
        nuevo->setObjectName(QLatin1String(nombre));
        // With autoDefault off, Enter does not press whichever button has focus.
        nuevo->setAutoDefault(false);
        return nuevo;
    };
    auto* CmdEliminarTODO = boton("CmdEliminarTODO", QStringLiteral("Eliminar &todo"));
    CmdAnulacion_ = boton("CmdAnulacion", QStringLiteral("&Anulación"));
    auto* CmdNuevo = boton("CmdNuevo", QStringLiteral("&Nuevo"));
    auto* CmdModifica = boton("CmdModifica", QStringLiteral("&Modificar"));
    auto* CmdElimina = boton("CmdElimina", QStringLiteral("&Eliminar"));
    auto* CmdSalir = boton("CmdSalir", QStringLiteral("&Salir"));

    auto* cuenta = new QHBoxLayout;
    cuenta->addStretch();
    cuenta->addWidget(lblNumRec_);
    auto* comandos = new QHBoxLayout;
    for (QPushButton* comando : {CmdEliminarTODO, CmdAnulacion_, CmdNuevo, CmdModifica, CmdElimina, CmdSalir})
        comandos->addWidget(comando);
    auto* ventana = new QVBoxLayout(this);
    ventana->addWidget(FrameRegistro_, 1);
    ventana->addLayout(cuenta);
    ventana->addLayout(comandos);
    setFixedSize(11000 / ModFuncionesGenerales::TwipsPorPixel, 6200 / ModFuncionesGenerales::TwipsPorPixel);

    Conecta(CmdEliminarTODO, &FrmRegistro::CmdEliminarTODO_Click);
    Conecta(CmdAnulacion_, &FrmRegistro::CmdAnulacion_Click);
    Conecta(CmdNuevo, &FrmRegistro::CmdNuevo_Click);
    Conecta(CmdModifica, &FrmRegistro::CmdModifica_Click);
    Conecta(CmdElimina, &FrmRegistro::CmdElimina_Click);
    Conecta(CmdSalir, &FrmRegistro::CmdSalir_Click);
    connect(GrdRegistroC_, &QTableView::doubleClicked, this,
            [this] { ModCyV::Protegido(contexto_, [this] { CmdModifica_Click(); }); });
}

// Every button runs its handler through ModCyV::Protegido. The handler is a member pointer that is
// called on this window.
void FrmRegistro::Conecta(QPushButton* boton, void (FrmRegistro::*manejador)())
{
    connect(boton, &QPushButton::clicked, this,
            [this, manejador] { ModCyV::Protegido(contexto_, [this, manejador] { (this->*manejador)(); }); });
}

// ---- Load ----

void FrmRegistro::Form_Load()
{
    Set_etiquetas();
    auto* vista = static_cast<VistaRegistro*>(vista_);
    const QString& periodo = contexto_.sPeriodo;
    // Columns 0 and 1 (declarant, period) are always hidden. Each time Form_Load runs, the list is
    // rebuilt from these two columns.
    ocultas_ = {0, 1};
    if (contexto_.sOpcion == Compras) {
        CmdAnulacion_->setEnabled(false);
        CmdAnulacion_->hide();
        // Purchases hide Estado (15) and the register machine series (17), and they cannot be
        // annulled.
        ocultas_ << 15 << 17;
        // Periods compare as same-length digit text, which orders them by time. "200205" hides 18
        // and 21, "200206" hides only 18, and "200207" or later shows both.
        if (periodo < QLatin1String("200206"))
            ocultas_ << 18 << 21;
        else if (periodo < QLatin1String("200207"))
            ocultas_ << 18;
        helpContextId_ = 1008;
    } else {
        // Sales hide columns 17, 16 and 21. Column 18 is shown, under the percepción caption, only
        // from period "200210" on.
        ocultas_ << 17 << 16 << 21;
        vista->fijaTitulo(12, QStringLiteral("Tipo de documento del cliente"));
        if (periodo >= QLatin1String("200210"))
            vista->fijaTitulo(18, QStringLiteral("¿El comprobante de pago está sujeto a percepción?"));
        else
            ocultas_ << 18;
        helpContextId_ = 1009;
    }
    // This must come after ocultas_ is filled, because the load applies it through
    // Ajusta_Columnas.
    CargaGrillaRegistro();
    if (owner_)
        ModFuncionesGenerales::Centra_Formulario(*owner_, *this);
}

void FrmRegistro::Ajusta_Columnas()
{
    for (int columna = 0; columna < Columnas; ++columna)
        GrdRegistroC_->setColumnHidden(columna, ocultas_.contains(columna));
    GrdRegistroC_->resizeColumnsToContents();
}

void FrmRegistro::Set_etiquetas()
{
    if (contexto_.sOpcion == Compras) {
        setWindowTitle(QStringLiteral("Comprobantes de compras"));
        ui::setFrameTitle(*FrameRegistro_, QStringLiteral("Comprobantes de Compras"));
    } else if (contexto_.sOpcion == QLatin1String("4")) {
        setWindowTitle(QStringLiteral("Comprobantes de ventas e ingresos"));
        ui::setFrameTitle(*FrameRegistro_, QStringLiteral("Comprobantes de ventas e ingresos"));
    }
}

void FrmRegistro::CargaGrillaRegistro()
{
    ModFuncionesGenerales::Conecta_Adodc(contexto_, ModComprobante::Sentencia_Registro(contexto_), *DatRegistro_);
    // The columns are hidden again after every reload, because a reload shows every column.
    Ajusta_Columnas();
    if (Registros() > 0)
        Posiciona(0);
    // Drops the application's override cursor once the load is done, if one is set.
    QApplication::restoreOverrideCursor();
    Cuenta_Registros();
}

void FrmRegistro::Cuenta_Registros()
{
    // Zero is written as "0 " with a trailing space; five rows give "Cantidad de comprobantes :
    // 5".
    lblNumRec_->setText(QStringLiteral("Cantidad de comprobantes : ")
                        + (Registros() == 0 ? QStringLiteral("0 ") : QString::number(Registros())));
}

int FrmRegistro::Registros() const
{
    return DatRegistro_->recordset().recordCount();
}

int FrmRegistro::Posicion() const
{
    return DatRegistro_->recordset().position();
}

void FrmRegistro::Posiciona(int fila)
{
    if (fila < 0 || fila >= Registros())
        return;
    // Column 2 is the first column that Form_Load never hides.
    GrdRegistroC_->setCurrentIndex(vista_->index(fila, 2));
    // The position is set directly as well, because currentRowChanged does not fire when the grid
    // is already on that row.
    DatRegistro_->recordset().setPosition(fila);
}

QStringList FrmRegistro::Fila() const
{
    const db::Recordset& filas = DatRegistro_->recordset();
    QStringList columnas;
    // With no current row the list is empty. Callers such as Fila().value(ColumnaEstado) then get
    // an empty string.
    if (filas.eof() || filas.bof())
        return columnas;
    // Every field is read as stored text, not as the text VistaRegistro shows.
    for (int columna = 0; columna < filas.fieldCount(); ++columna)
        columnas << db::Recordset::textOf(filas.value(columna));
    return columnas;
}

qint32 FrmRegistro::Correlativo() const
{
    // The correlative from column 13, which is part of the key used for deletion and annulment.
    return qint32(vb::Val(Fila().value(ColumnaCorrelativo)));
}

// ---- Commands ----

void FrmRegistro::Abre_Comprobante()
{
    // The voucher window gets the current row and reads the mode and state from contexto_. It is
    // modal and is destroyed when this method returns.
    frmCompras comprobante(contexto_, this);
    comprobante.Fila_Registro(Fila());
    comprobante.Form_Load();
    ui::showModal(comprobante);
}

void FrmRegistro::CmdNuevo_Click()
{
    // A new voucher starts in state "1", which the grid shows as Activo.
    contexto_.sEstadoCdp = QStringLiteral("1");
    contexto_.sModo = QStringLiteral("NUEVO");
    Abre_Comprobante();
}

void FrmRegistro::CmdModifica_Click()
{
    contexto_.sModo = QStringLiteral("MODIFICA");
    // sModo is set before the empty check, so it stays "MODIFICA" even when nothing opens.
    if (Registros() == 0) {
        ModGen01::Mensaje_Info(QStringLiteral("No existen registros para modificar"), TituloMensaje);
        return;
    }
    // The position is saved before the voucher window opens. It is restored afterwards only when
    // it is above 0, and Posiciona ignores rows past the end.
    const int posicion = Posicion();
    // The stored state of the row, not its shown text, passes to the voucher window.
    contexto_.sEstadoCdp = Fila().value(ColumnaEstado);
    Abre_Comprobante();
    if (Registros() > 0 && posicion > 0)
        Posiciona(posicion);
}

void FrmRegistro::CmdElimina_Click()
{
    contexto_.sModo = QStringLiteral("ELIMINA");
    if (Registros() > 0)
        Eliminar_CDP();
    else
        ModGen01::Mensaje_Info(QStringLiteral("No existen registros para eliminar"), TituloMensaje);
}

void FrmRegistro::Muestra_Error(const std::exception& error)
{
    // A DbError supplies a number and a description. Any other exception shows only its what()
    // text, with an empty number.
    const auto* base = dynamic_cast<const db::DbError*>(&error);
    const QString numero = base ? QString::number(base->number()) : QString();
    const QString descripcion = base ? base->description() : QString::fromLocal8Bit(error.what());
    ui::MsgBox(QStringLiteral("Error : ") + numero + QStringLiteral(" Descripción : ") + descripcion + QStringLiteral(" "),
               ui::Buttons::Ok, ui::Icon::Information, QStringLiteral("Error"));
}

// Asks; on Yes runs the write, reports its failure (it was undone), and
// reloads the list.
void FrmRegistro::Confirma_Y_Graba(const QString& pregunta, const QString& titulo, const std::function<void()>& trabajo)
{
    // Any answer but Yes returns without writing and without reloading.
    if (ui::MsgBox(pregunta, ui::Buttons::YesNo, ui::Icon::Question, titulo) != ui::Answer::Yes)
        return;
    try {
        // Only a DbError is caught here; other exceptions pass on to Protegido. The list reloads
        // whether the write succeeded or failed.
        trabajo();
    } catch (const db::DbError& error) {
        Muestra_Error(error);
    }
    CargaGrillaRegistro();
}

void FrmRegistro::Eliminar_CDP()
{
    // Correlativo() is read inside the work, so after the confirmation, from the row that is
    // current then.
    Confirma_Y_Graba(QStringLiteral("¿Está seguro de Eliminar?. Esta información no podrá ser recuperada"), QStringLiteral("Eliminar Registro"), [this] { ModComprobante::Elimina_Comprobante(contexto_, Correlativo()); });
}

void FrmRegistro::CmdEliminarTODO_Click()
{
    contexto_.sModo = QStringLiteral("ELIMINA");
    if (Registros() > 0)
        Eliminar_TODO_CDP();
    else
        ModGen01::Mensaje_Info(QStringLiteral("No existen registros para eliminar"), TituloMensaje);
}

void FrmRegistro::Eliminar_TODO_CDP()
{
    Confirma_Y_Graba(QStringLiteral("¿Está seguro de eliminar todos los comprobantes de compras?. Esta información no "
                                    "podrá ser recuperada"), QStringLiteral("Eliminar todos los registro"), [this] { ModComprobante::Elimina_Todo(contexto_); });
}

void FrmRegistro::CmdAnulacion_Click()
{
    if (Registros() == 0) {
        ModGen01::Mensaje_Info(QStringLiteral("No existen registros para anular"), TituloMensaje);
        return;
    }
    // A stored state of "0" marks a voucher that is already annulled.
    if (Fila().value(ColumnaEstado) == QLatin1String("0")) {
        ModGen01::Mensaje_Error(QStringLiteral("El comprobante de pago ya fue anulado"), QStringLiteral("Error"));
        return;
    }
    const int posicion = Posicion();
    Anula_CDP();
    if (Registros() > 0 && posicion > 0)
        Posiciona(posicion);
}

void FrmRegistro::Anula_CDP()
{
    Confirma_Y_Graba(QStringLiteral("¿Está seguro de anular el comprobante de pago?. "), QStringLiteral("Anular comprobante"), [this] { ModComprobante::Anula_Comprobante(contexto_, Correlativo()); });
}

void FrmRegistro::CmdSalir_Click()
{
    // Closes the dialog. The only other way out is Escape.
    reject();
}
