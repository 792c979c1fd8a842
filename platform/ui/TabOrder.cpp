#include "ui/TabOrder.h"

#include <QAbstractSpinBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextEdit>
#include <QWidget>

namespace ui {

namespace {

constexpr char SavesFieldsProperty[] = "grabaSusCampos";

} // namespace

void putLastInTabOrder(std::initializer_list<QWidget*> controls)
{
    for (QWidget* control : controls) {
        QWidget* window = control->window();
        // The last control of the window's own chain that takes the focus
        // (Qt orders no other): a child window's controls are not part of it.
        QWidget* last = nullptr;
        for (QWidget* w = window->nextInFocusChain(); w && w != window; w = w->nextInFocusChain()) {
            if (w->window() == window && w != control && !control->isAncestorOf(w) && w->focusPolicy() != Qt::NoFocus)
                last = w;
        }
        if (last)
            QWidget::setTabOrder(last, control);
    }
}

void setSavesFields(QPushButton& button)
{
    button.setProperty(SavesFieldsProperty, true);
}

bool savesFields(const QPushButton& button)
{
    return button.property(SavesFieldsProperty).toBool();
}

bool isReadOnlyField(const QWidget& control)
{
    if (const auto* line = qobject_cast<const QLineEdit*>(&control))
        return line->isReadOnly();
    if (const auto* text = qobject_cast<const QTextEdit*>(&control))
        return text->isReadOnly();
    if (const auto* plain = qobject_cast<const QPlainTextEdit*>(&control))
        return plain->isReadOnly();
    if (const auto* spin = qobject_cast<const QAbstractSpinBox*>(&control))
        return spin->isReadOnly();
    return false;
}

QWidget* firstToTakeFocus(QWidget& area)
{
    const auto takesTabFocus = [&area](const QWidget& control) {
        return area.isAncestorOf(&control) && (control.focusPolicy() & Qt::TabFocus) && !control.focusProxy()
               && control.isEnabled() && control.isVisibleTo(&area);
    };
    QWidget* readOnly = nullptr;
    for (QWidget* next = area.nextInFocusChain(); next && next != &area; next = next->nextInFocusChain()) {
        if (!takesTabFocus(*next))
            continue;
        if (!isReadOnlyField(*next))
            return next;
        if (!readOnly)
            readOnly = next;
    }
    return readOnly;
}

} // namespace ui
