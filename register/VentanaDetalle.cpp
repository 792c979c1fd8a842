#include "VentanaDetalle.h"

#include "ModCyV.h"
#include "ModReferencia.h"
#include "Ventanas.h"
#include "values/Values.h"

#include <QApplication>
#include <QKeyEvent>

namespace {
const QColor Gris(0xC0, 0xC0, 0xC0);
}

VentanaDetalle::VentanaDetalle(ContextoCyV& contexto, QWidget* owner, const QString& nombre, const QString& titulo)
    : QDialog(owner, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint), contexto_(contexto), owner_(owner)
{
    setObjectName(nombre);
    setWindowTitle(titulo);
}

void VentanaDetalle::Fija_Ayuda()
{
    helpContextId_ = contexto_.sOpcion == QLatin1String("3") ? 1008 : 1009;
}

void VentanaDetalle::Centra()
{
    if (!owner_)
        return;
    adjustSize();
    move(owner_->geometry().center() - rect().center());
}

void VentanaDetalle::Protegido(const std::function<void()>& manejador)
{
    ModCyV::Protegido(contexto_, manejador);
}

void VentanaDetalle::Habilita(QWidget* control, bool habilitado)
{
    control->setEnabled(habilitado);
    QPalette colores = control->palette();
    colores.setColor(QPalette::Base, habilitado ? QApplication::palette(control).color(QPalette::Base) : Gris);
    control->setPalette(colores);
}

void VentanaDetalle::keyPressEvent(QKeyEvent* evento)
{
    // No control box: Escape does not close the window.
    if (evento->key() == Qt::Key_Escape) {
        evento->accept();
        return;
    }
    QDialog::keyPressEvent(evento);
}

FormatoGrilla::FormatoGrilla(QSet<int> columnasMonto, int columnaSerie, QObject* parent)
    : QStyledItemDelegate(parent), columnasMonto_(std::move(columnasMonto)), columnaSerie_(columnaSerie)
{
}

void FormatoGrilla::initStyleOption(QStyleOptionViewItem* opcion, const QModelIndex& indice) const
{
    QStyledItemDelegate::initStyleOption(opcion, indice);
    opcion->text = Texto(indice.column(), indice.data().toString());
    if (columnasMonto_.contains(indice.column()))
        opcion->displayAlignment = Qt::AlignRight | Qt::AlignVCenter;
}

QString FormatoGrilla::Texto(int columna, const QString& valor) const
{
    if (columna == columnaSerie_ && valor == ModReferencia::SerieVacia)
        return {};
    if (!columnasMonto_.contains(columna))
        return valor;
    const auto monto = ModReferencia::Lee_Monto(valor);
    if (!monto)
        return valor;
    if (*monto < Currency())
        return vb::Format(-*monto, QStringLiteral("(#,###,###,##0.#0)"));
    return vb::Format(*monto, QStringLiteral("#,###,###,##0.#0"));
}
