/*
 * Presents one preview page to screen readers as a read-only, multi-line text whose caret moves by
 * whole lines. The widget keeps the page name, its lines and their joined text. A factory hands Qt
 * a PaginaAccesible for each FondoPrevia, and that interface reads this state back through the
 * widget's accessors. Fija_Pagina replaces the page, puts the caret on the first line and, once
 * the widget is visible, sends the name, text and caret events. A MarcaFoco child draws the focus
 * frame while the widget has focus.
 */
#include "FondoPrevia.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QPainter>
#include <QStyleOptionFocusRect>

#include <algorithm>

namespace {

// What a reader is told of the frame: a read-only text of several lines,
// with a caret and no selection; it has no geometry of characters, since
// the sheet is drawn, not laid out as text.
class PaginaAccesible : public QAccessibleWidget, public QAccessibleTextInterface {
public:
    explicit PaginaAccesible(FondoPrevia* fondo) : QAccessibleWidget(fondo, QAccessible::EditableText) {}

    // Offers the text interface for this object; every other kind goes to the base widget
    // interface.
    void* interface_cast(QAccessible::InterfaceType tipo) override
    {
        if (tipo == QAccessible::TextInterface)
            return static_cast<QAccessibleTextInterface*>(this);
        return QAccessibleWidget::interface_cast(tipo);
    }

    QAccessible::State state() const override
    {
        QAccessible::State estado = QAccessibleWidget::state();
        estado.readOnly = true;
        estado.multiLine = true;
        estado.selectableText = true;
        return estado;
    }

    // Name is the page's title ("Página n de m") and Value is the whole page text; other kinds
    // come from the base class.
    QString text(QAccessible::Text tipo) const override
    {
        if (tipo == QAccessible::Name)
            return fondo().nombre();
        return tipo == QAccessible::Value ? fondo().texto() : QAccessibleWidget::text(tipo);
    }

    // There is never a selection, so every query reports an empty one at 0 and changes are
    // ignored.
    void selection(int, int* desde, int* hasta) const override { *desde = *hasta = 0; }
    int selectionCount() const override { return 0; }
    void addSelection(int, int) override {}
    void removeSelection(int) override {}
    void setSelection(int, int, int) override {}

    // The caret is the offset where its line starts; setting it moves the caret to the line that
    // holds the offset.
    int cursorPosition() const override { return fondo().Posicion_Caret(); }
    void setCursorPosition(int posicion) override { fondo().Fija_Caret(posicion); }

    QString text(int desde, int hasta) const override
    {
        const QString& texto = fondo().texto();
        desde = std::clamp(desde, 0, int(texto.size()));
        // A negative end means the end of the text; for a five-character text, text(2, -1) gives
        // characters 2 to 4.
        hasta = std::clamp(hasta < 0 ? int(texto.size()) : hasta, desde, int(texto.size()));
        return texto.mid(desde, hasta - desde);
    }
    int characterCount() const override { return int(fondo().texto().size()); }

    QRect characterRect(int) const override { return {}; }
    int offsetAtPoint(const QPoint&) const override { return -1; }
    void scrollToSubstring(int, int) override {}
    // One run with no attributes covers the whole text.
    QString attributes(int, int* desde, int* hasta) const override
    {
        *desde = 0;
        *hasta = characterCount();
        return {};
    }

private:
    FondoPrevia& fondo() const { return *static_cast<FondoPrevia*>(widget()); }
};

// The focus mark, drawn by the style along the frame's edge; it lies over
// the page pictures, which cover the frame, and lets the mouse through.
class MarcaFoco : public QWidget {
public:
    explicit MarcaFoco(QWidget* fondo) : QWidget(fondo)
    {
        // Clicks pass through to the page pictures below, and the mark stays hidden until focus
        // arrives.
        setAttribute(Qt::WA_TransparentForMouseEvents);
        hide();
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QStyleOptionFocusRect opcion;
        opcion.initFrom(parentWidget());
        opcion.rect = rect().adjusted(1, 1, -1, -1);
        opcion.backgroundColor = parentWidget()->palette().color(QPalette::Window);
        QPainter pintor(this);
        style()->drawPrimitive(QStyle::PE_FrameFocusRect, &opcion, &pintor, this);
    }
};

QAccessibleInterface* Fabrica(const QString& clase, QObject* objeto)
{
    // Returning null for other classes lets Qt build their interfaces in its usual way.
    if (clase == QLatin1String(FondoPrevia::staticMetaObject.className()))
        return new PaginaAccesible(static_cast<FondoPrevia*>(objeto));
    return nullptr;
}

} // namespace

FondoPrevia::FondoPrevia(QWidget* parent) : QWidget(parent), marcaFoco_(new MarcaFoco(this))
{
    QAccessible::installFactory(Fabrica);
    setFocusPolicy(Qt::TabFocus);
    // The widget is not yet visible, so this empty first page sends no announcement.
    Fija_Pagina(1, 1, {});
}

void FondoPrevia::focusInEvent(QFocusEvent* evento)
{
    marcaFoco_->setGeometry(rect());
    // Raised each time, so it lies above page pictures that were added after it.
    marcaFoco_->raise();
    marcaFoco_->show();
    QWidget::focusInEvent(evento);
}

void FondoPrevia::focusOutEvent(QFocusEvent* evento)
{
    marcaFoco_->hide();
    QWidget::focusOutEvent(evento);
}

void FondoPrevia::resizeEvent(QResizeEvent* evento)
{
    marcaFoco_->setGeometry(rect());
    QWidget::resizeEvent(evento);
}

void FondoPrevia::Fija_Pagina(int numero, int total, const QStringList& lineas)
{
    const QString nombreAntes = nombre_;
    nombre_ = QStringLiteral("Página %1 de %2").arg(numero).arg(total);
    const QString antes = texto_;
    lineas_ = lineas;
    texto_ = lineas.join(QLatin1Char('\n'));
    // Every new page puts the caret back on its first line.
    lineaCaret_ = 0;
    // A page set before the window shows is heard as the focus comes to it.
    if (!isVisible())
        return;
    if (nombre_ != nombreAntes) {
        QAccessibleEvent cambio(this, QAccessible::NameChanged);
        QAccessible::updateAccessibility(&cambio);
        emit nombreAnunciado(nombre_);
    }
    if (texto_ != antes) {
        // The update describes the whole old text being replaced by the new one, starting at 0.
        QAccessibleTextUpdateEvent cambio(this, 0, antes, texto_);
        QAccessible::updateAccessibility(&cambio);
    }
    Anuncia_Caret();
}

void FondoPrevia::Paso_Linea(int paso)
{
    // Clamped to the existing lines: with three lines, caret on 2 and paso 5, the caret stays put
    // and nothing is announced.
    const int linea = std::clamp(lineaCaret_ + paso, 0, std::max(0, int(lineas_.size()) - 1));
    if (linea == lineaCaret_)
        return;
    lineaCaret_ = linea;
    Anuncia_Caret();
}

int FondoPrevia::Posicion_Caret() const
{
    int posicion = 0;
    // Each earlier line adds its length plus one for the joining newline.
    for (int i = 0; i < lineaCaret_; ++i)
        posicion += int(lineas_[i].size()) + 1;
    return posicion;
}

void FondoPrevia::Fija_Caret(int posicion)
{
    int linea = 0;
    for (int inicio = 0; linea + 1 < lineas_.size(); ++linea) {
        inicio += int(lineas_[linea].size()) + 1;
        if (posicion < inicio)
            break;
    }
    Paso_Linea(linea - lineaCaret_);
}

void FondoPrevia::Anuncia_Caret()
{
    QAccessibleTextCursorEvent caret(this, Posicion_Caret());
    QAccessible::updateAccessibility(&caret);
}
