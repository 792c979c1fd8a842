#include "ui/FocusMoves.h"

#include <QApplication>
#include <QFocusEvent>
#include <QWidget>

namespace ui {

namespace {

// How many times the window was made active since the program last showed
// it: the first activation gives the window its opening focus, any later
// one only gives the focus back.
constexpr char ActivationsProperty[] = "activacionesDesdeApertura";

int activationsSinceShown(const QObject& control)
{
    const auto* widget = qobject_cast<const QWidget*>(&control);
    return widget ? widget->window()->property(ActivationsProperty).toInt() : 0;
}

bool isMoveOfTheFocus(const QObject& control, const QFocusEvent& focus)
{
    switch (focus.reason()) {
    case Qt::PopupFocusReason:
    case Qt::MenuBarFocusReason: return false;
    case Qt::ActiveWindowFocusReason:
        return focus.type() == QEvent::FocusIn && activationsSinceShown(control) <= 1;
    default: return true;
    }
}

class ActivationCounter : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        const QEvent::Type type = event->type();
        if (type != QEvent::Show && type != QEvent::WindowActivate)
            return false;
        auto* window = qobject_cast<QWidget*>(watched);
        if (!window || !window->isWindow())
            return false;
        if (type == QEvent::WindowActivate) {
            window->setProperty(ActivationsProperty, window->property(ActivationsProperty).toInt() + 1);
        } else if (!event->spontaneous()) {
            // Shown by the program, not brought back from the minimised
            // state: it opens again.
            window->setProperty(ActivationsProperty, 0);
        }
        return false;
    }
};

} // namespace

void installFocusMoves()
{
    qApp->installEventFilter(new ActivationCounter(qApp));
}

bool focusEntered(const QObject& control, const QEvent& event)
{
    return event.type() == QEvent::FocusIn && isMoveOfTheFocus(control, static_cast<const QFocusEvent&>(event));
}

bool focusLeft(const QObject& control, const QEvent& event)
{
    return event.type() == QEvent::FocusOut && isMoveOfTheFocus(control, static_cast<const QFocusEvent&>(event));
}

bool focusMoved(const QObject& control, const QEvent& event)
{
    return focusEntered(control, event) || focusLeft(control, event);
}

} // namespace ui
