/*
 * Base dialog shared by the reference and payment windows, plus the delegate that formats their
 * grids. A subclass calls Crea_Grilla once to make the data control and the grid bound to it, then
 * Carga_Lista with each record source. Columna, Registros and Con_Registros read that list, and
 * Columna and Registros give empty or zero while no data control exists. Protege wraps a member
 * handler so that it runs through ModCyV::Protegido with the shared context.
 */
#include "VentanaDetalle.h"

#include "CampoEntrada.h"
#include "ModCyV.h"
#include "ModFuncionesGenerales.h"
#include "ModGen01.h"
#include "controls/DataControl.h"
#include "ModReferencia.h"
#include "Ventanas.h"
#include "text/Ansi.h"
#include "ui/ControlNames.h"
#include "ui/Grid.h"
#include "ui/Palette.h"
#include "ui/WindowExit.h"
#include "values/Values.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QTableView>

namespace {
}

// The window flags give a title bar without system buttons. The ui helpers set the record-holding
// and Escape behaviour.
VentanaDetalle::VentanaDetalle(ContextoCyV& contexto, QWidget* owner, const QString& nombre, const QString& titulo)
    : QDialog(owner, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint), contexto_(contexto), owner_(owner)
{
    ui::setHoldsRecord(*this);
    ui::setEscapeStays(*this);
    setObjectName(nombre);
    setWindowTitle(titulo);
}

void VentanaDetalle::Fija_Ayuda()
{
    // An sOpcion of "3" picks help context 1008; any other class gets 1009.
    helpContextId_ = contexto_.sOpcion == QLatin1String("3") ? 1008 : 1009;
}

void VentanaDetalle::Centra()
{
    // Without an owner the dialog keeps its own place.
    if (!owner_)
        return;
    // Sized first, so the centring uses the final size.
    adjustSize();
    ModFuncionesGenerales::Centra_Formulario(*owner_, *this);
}

void VentanaDetalle::Protegido(const std::function<void()>& manejador)
{
    ModCyV::Protegido(contexto_, manejador);
}

void VentanaDetalle::Habilita(QWidget* control, bool habilitado)
{
    control->setEnabled(habilitado);
    ui::paintLocked(*control, !habilitado);
}

void VentanaDetalle::Enfoca(QWidget* control)
{
    // Focus given to a disabled or hidden widget would go nowhere, so such a control is skipped.
    if (control->isEnabled() && control->isVisible())
        control->setFocus();
}

bool VentanaDetalle::Es_Enter(const QKeyEvent& tecla)
{
    return tecla.key() == Qt::Key_Return || tecla.key() == Qt::Key_Enter;
}

bool VentanaDetalle::Filtra_Tecla(QLineEdit* campo, const QKeyEvent& tecla, const std::function<int(int)>& filtro)
{
    // A code of 0 means the key types no character, so the line edit handles it normally.
    const int codigo = CampoEntrada::Caracter_Tecleado(tecla);
    if (codigo == 0)
        return false;
    const int resultado = filtro(codigo);
    // The filter left the character unchanged, so the edit inserts it itself.
    if (resultado == codigo)
        return false;
    // Any other nonzero code is decoded by ansi::decode and inserted in place of the typed key. A
    // result of 0 swallows the key.
    if (resultado != 0)
        campo->insert(ansi::decode(QByteArray(1, char(resultado))));
    return true;
}

void VentanaDetalle::Crea_Grilla(QWidget* padre, const char* grilla, const char* datos, QSet<int> columnasMonto,
                                 int columnaSerie)
{
    // The data control is parented to the dialog and the grid to `padre`, so their Qt parents own
    // them.
    datos_ = new controls::DataControl(this);
    datos_->setObjectName(QLatin1String(datos));
    grilla_ = new ui::Grid(padre);
    grilla_->setObjectName(QLatin1String(grilla));
    ui::nameByFrame(*grilla_);
    // More columns than the window is wide: the list is read by scrolling.
    grilla_->setProperty("columnasDesplazables", true);
    grilla_->setSelectionBehavior(QAbstractItemView::SelectRows);
    grilla_->setSelectionMode(QAbstractItemView::SingleSelection);
    grilla_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // The delegate takes the amount and series columns and is parented to the grid.
    grilla_->setItemDelegate(new FormatoGrilla(std::move(columnasMonto), columnaSerie, grilla_));
    datos_->attach(grilla_);
}

void VentanaDetalle::Carga_Lista(const SentenciaSQL& fuente)
{
    ModFuncionesGenerales::Conecta_Adodc(contexto_, fuente, *datos_);
    // Only a non-empty list gets a current row, which Columna then reads through the recordset's
    // position.
    if (Registros() > 0)
        grilla_->selectRow(0);
    grilla_->resizeColumnsToContents();
}

bool VentanaDetalle::Con_Registros(const QString& mensaje, QWidget* nuevo)
{
    if (Registros() > 0)
        return true;
    ModGen01::Mensaje_Error(mensaje, windowTitle());
    nuevo->setFocus();
    return false;
}

QString VentanaDetalle::Columna(int columna) const
{
    // Before Crea_Grilla there is no data control, so the value is empty.
    if (!datos_)
        return {};
    const db::Recordset& filas = datos_->recordset();
    // Outside the rows, as on an empty recordset, there is no current value.
    if (filas.bof() || filas.eof())
        return {};
    return db::Recordset::textOf(filas.valueAt(filas.position(), columna));
}

int VentanaDetalle::Registros() const
{
    return datos_ ? datos_->recordset().recordCount() : 0;
}

QString VentanaDetalle::Texto_Cuenta(int registros)
{
    // Zero keeps a trailing blank the other counts lack: "Cantidad de comprobantes : 0 " against
    // "Cantidad de comprobantes : 5".
    return registros == 0 ? QStringLiteral("Cantidad de comprobantes : 0 ")
                          : QStringLiteral("Cantidad de comprobantes : ") + QString::number(registros);
}

bool VentanaDetalle::Confirma_Eliminar()
{
    return ui::MsgBox(QStringLiteral("¿Esta seguro de Eliminar?. Esta información no podrá ser recuperada"),
                      ui::Buttons::YesNo, ui::Icon::Question, QStringLiteral("Eliminar Registro"))
           == ui::Answer::Yes;
}

void VentanaDetalle::Muestra_Error_Eliminar(const db::DbError& error)
{
    ModGen01::Mensaje_Info(QStringLiteral("Error : ") + QString::number(error.number()) + QStringLiteral(" Descripción : ")
                               + error.description() + QLatin1Char(' '),
                           QStringLiteral("Error"));
}

FormatoGrilla::FormatoGrilla(QSet<int> columnasMonto, int columnaSerie, QObject* parent)
    : ui::GridDelegate(parent), columnasMonto_(std::move(columnasMonto)), columnaSerie_(columnaSerie)
{
}

void FormatoGrilla::initStyleOption(QStyleOptionViewItem* opcion, const QModelIndex& indice) const
{
    // The base class fills the option first; its text and alignment are then replaced.
    ui::GridDelegate::initStyleOption(opcion, indice);
    opcion->text = Texto(indice.column(), indice.data().toString());
    if (columnasMonto_.contains(indice.column()))
        opcion->displayAlignment = Qt::AlignRight | Qt::AlignVCenter;
}

QString FormatoGrilla::Texto(int columna, const QString& valor) const
{
    // Checked before the amounts, so the series placeholder shows blank even when that column is
    // also an amount column.
    if (columna == columnaSerie_ && valor == ModReferencia::SerieVacia)
        return {};
    if (!columnasMonto_.contains(columna))
        return valor;
    const auto monto = ModReferencia::Lee_Monto(valor);
    // A value that Lee_Monto cannot read is shown as stored.
    if (!monto)
        return valor;
    // An amount below a default Currency is negated and shown inside parentheses without its sign.
    if (*monto < Currency())
        return vb::Format(-*monto, QStringLiteral("(#,###,###,##0.#0)"));
    return vb::Format(*monto, QStringLiteral("#,###,###,##0.#0"));
}
