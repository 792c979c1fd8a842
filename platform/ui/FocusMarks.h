#pragma once
// The marks the focus rule (FocusMoves.cpp) and the box rule (BoxFocus.cpp)
// keep on a window, as its properties, and both read.

#include <QFocusEvent>
#include <QPointer>
#include <QWidget>

namespace ui::focusmarks {

// Set while the program has moved the focus in the window since it lost the
// activation, or since it got it back while a box held it: the control that
// gets the focus with the activation is then entered as Tab enters it.
inline constexpr char MovedWhileInactive[] = "focoMovidoSinActivacion";
// Set when a box or modal window of the program took the window's
// activation: the control that has the focus as it comes back, moved or
// not, is ready to type over as after a Tab (a check that keeps the focus
// in its field after its box).
inline constexpr char BoxAnswered[] = "cajaRespondida";

inline bool isMarked(const QWidget& window, const char* mark)
{
    return window.property(mark).toBool();
}

inline void setMark(QWidget& window, const char* mark, bool set)
{
    window.setProperty(mark, set);
}

// A mark asked once, as a control gets the focus with the activation.
inline bool takeMark(QWidget& window, const char* mark)
{
    const bool marked = isMarked(window, mark);
    setMark(window, mark, false);
    return marked;
}

// A control a window keeps as a mark; null once the control is gone.
inline QWidget* markedControl(const QWidget& window, const char* mark)
{
    return window.property(mark).value<QPointer<QWidget>>();
}

inline void setMarkedControl(QWidget& window, const char* mark, QWidget* control)
{
    window.setProperty(mark, QVariant::fromValue(QPointer<QWidget>(control)));
}

// The focus comes back to a control, or leaves it, with its window's
// activation, a drop-down list or the menu bar: no move of the user's or
// the program's.
inline bool comesWithActivation(const QFocusEvent& focus)
{
    switch (focus.reason()) {
    case Qt::ActiveWindowFocusReason:
    case Qt::PopupFocusReason:
    case Qt::MenuBarFocusReason: return true;
    default: return false;
    }
}

} // namespace ui::focusmarks
