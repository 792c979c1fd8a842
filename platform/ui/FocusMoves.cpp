#include "ui/FocusMoves.h"

#include <QApplication>
#include <QFocusEvent>
#include <QWidget>

#include <array>

namespace ui {

namespace {

// Set while a window the program has shown waits for the first focus of one
// of its controls: that one is the opening's, whatever brings it (a dialog
// gives its focus as it is shown, before the window manager makes it
// active, and gives it to itself while no control has it; another window
// gets it with its first activation). Any later focus that comes with the
// window's activation only gives the focus back.
constexpr char OpeningProperty[] = "esperaFocoDeApertura";

bool takesOpeningFocus(QWidget& control)
{
    QWidget* window = control.window();
    if (&control == window || !window->property(OpeningProperty).toBool())
        return false;
    window->setProperty(OpeningProperty, false);
    return true;
}

bool comesWithActivation(const QFocusEvent& focus)
{
    switch (focus.reason()) {
    case Qt::ActiveWindowFocusReason:
    case Qt::PopupFocusReason:
    case Qt::MenuBarFocusReason: return true;
    default: return false;
    }
}

bool isMove(QWidget& control, const QFocusEvent& focus)
{
    if (focus.reason() == Qt::PopupFocusReason || focus.reason() == Qt::MenuBarFocusReason)
        return false;
    if (focus.type() == QEvent::FocusIn && takesOpeningFocus(control))
        return true;
    return !comesWithActivation(focus);
}

// The verdicts on the focus events being delivered, newest first: the rule
// judges each event once, before any handler sees it (a handler may move
// the focus again, and its events are judged in between).
struct Verdict {
    const QEvent* event = nullptr;
    bool move = false;
};
std::array<Verdict, 8> verdicts;

void keep(const QEvent& event, bool move)
{
    std::move_backward(verdicts.begin(), verdicts.end() - 1, verdicts.end());
    verdicts.front() = {&event, move};
}

bool verdictOn(const QEvent& event)
{
    for (const Verdict& verdict : verdicts)
        if (verdict.event == &event)
            return verdict.move;
    return !comesWithActivation(static_cast<const QFocusEvent&>(event));
}

class FocusMoves : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        auto* widget = qobject_cast<QWidget*>(watched);
        if (!widget)
            return false;
        switch (event->type()) {
        case QEvent::Show:
            // Shown by the program, not brought back from the minimised
            // state: it opens again.
            if (widget->isWindow() && !event->spontaneous())
                widget->setProperty(OpeningProperty, true);
            break;
        case QEvent::FocusIn:
        case QEvent::FocusOut: keep(*event, isMove(*widget, *static_cast<QFocusEvent*>(event))); break;
        default: break;
        }
        return false;
    }
};

} // namespace

void installFocusMoves()
{
    qApp->installEventFilter(new FocusMoves(qApp));
}

bool focusEntered(const QEvent& event)
{
    return event.type() == QEvent::FocusIn && verdictOn(event);
}

bool focusLeft(const QEvent& event)
{
    return event.type() == QEvent::FocusOut && verdictOn(event);
}

bool focusMoved(const QEvent& event)
{
    return focusEntered(event) || focusLeft(event);
}

} // namespace ui
