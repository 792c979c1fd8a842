#include "ui/WindowFocus.h"

#include <QCoreApplication>
#include <QFocusEvent>

#include <unordered_map>
#include <utility>

namespace ui {

namespace {

// Node-based: a record stays where it is while others come and go.
std::unordered_map<QWidget*, WindowFocus>& records()
{
    static std::unordered_map<QWidget*, WindowFocus> byWindow;
    return byWindow;
}

quint64 activations = 0;

// Windows and dialogs a user works in; a box is a dialog too, and is hidden
// once answered.
bool isWorkWindow(const QWidget& window)
{
    const Qt::WindowType type = window.windowType();
    return window.isVisible() && (type == Qt::Window || type == Qt::Dialog);
}

} // namespace

WindowFocus& WindowFocus::of(QWidget& window)
{
    const auto [record, made] = records().try_emplace(&window);
    if (made)
        QObject::connect(&window, &QObject::destroyed, qApp, [key = &window] { records().erase(key); });
    return record->second;
}

void WindowFocus::noteActivated(QWidget& window)
{
    of(window).activatedAt_ = ++activations;
}

QWidget* WindowFocus::lastActive()
{
    QWidget* last = nullptr;
    quint64 latest = 0;
    for (const auto& [window, record] : records()) {
        if (record.activatedAt_ > latest && isWorkWindow(*window)) {
            latest = record.activatedAt_;
            last = window;
        }
    }
    return last;
}

void WindowFocus::opening()
{
    entered = nullptr;
    activeSinceShown = false;
    movedWhileInactive = false;
    boxAnswered = false;
    activatedAt_ = 0;
}

bool takeMark(bool& mark)
{
    return std::exchange(mark, false);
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

} // namespace ui
