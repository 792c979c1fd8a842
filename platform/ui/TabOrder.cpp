#include "ui/TabOrder.h"

#include <QPushButton>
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

QWidget* firstToTakeFocus(QWidget& area)
{
    const auto takesTabFocus = [&area](const QWidget& control) {
        return area.isAncestorOf(&control) && (control.focusPolicy() & Qt::TabFocus) && !control.focusProxy()
               && control.isEnabled() && control.isVisibleTo(&area);
    };
    for (QWidget* next = area.nextInFocusChain(); next && next != &area; next = next->nextInFocusChain()) {
        if (takesTabFocus(*next))
            return next;
    }
    return nullptr;
}

} // namespace ui
