#include "ui/WindowFocus.h"

#include <QApplication>
#include <QFocusEvent>
#include <QPointer>
#include <QWindow>

#include <algorithm>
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

// Erases a window's record at Destroy, the last event the window gets, sent
// once its children are deleted: a child deleted with the focus sends its
// focus-out after the window's destroyed signal, and the rules judging it
// meet the window's record again.
class RecordEraser : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Destroy)
            records().erase(static_cast<QWidget*>(watched));
        return false;
    }
};

void eraseWhenDestroyed(QWidget& window)
{
    static QPointer<RecordEraser> eraser;
    if (!eraser)
        eraser = new RecordEraser(qApp);
    window.installEventFilter(eraser);
}

} // namespace

WindowFocus& WindowFocus::of(QWidget& window)
{
    WindowFocus& record = records()[&window];
    // A record left by a window gone at the same address (made after its
    // Destroy) is not this window's.
    if (record.window_ != &window) {
        record = WindowFocus();
        record.window_ = &window;
        eraseWhenDestroyed(window);
    }
    return record;
}

void WindowFocus::noteActivated(QWidget& window)
{
    of(window).activatedAt_ = ++activations;
}

QWidget* WindowFocus::lastActive()
{
    QWidget* last = nullptr;
    quint64 latest = 0;
    for (const auto& [key, record] : records()) {
        QWidget* window = record.window_;
        if (window && record.activatedAt_ > latest && isWorkWindow(*window)) {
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

QWidget* widgetOf(const QWindow& window)
{
    const auto tops = QApplication::topLevelWidgets();
    const auto found = std::find_if(tops.cbegin(), tops.cend(),
                                    [&window](const QWidget* top) { return top->windowHandle() == &window; });
    return found == tops.cend() ? nullptr : *found;
}

} // namespace ui
