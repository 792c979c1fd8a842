#include "ui/BoxKeys.h"

#include "clock/Clock.h"
#include "ui/MsgBox.h"
#include "ui/ReaderKeys.h"
#include "ui/TabOrder.h"
#include "ui/WindowFocus.h"

#include <QChar>
#include <QKeyEvent>
#include <QMessageBox>
#include <QWidget>

namespace ui {

namespace {

// A person takes about this long to see something appear and answer it.
constexpr int PersonReactionMs = 100;

int reactionMs = PersonReactionMs;

bool isKey(QEvent::Type type)
{
    return type == QEvent::KeyPress || type == QEvent::KeyRelease || type == QEvent::ShortcutOverride;
}

bool isLetterOrDigit(int key)
{
    return key > 0 && key <= 0xffff && QChar(key).isLetterOrNumber();
}

// The key answers `window` when it is a modal window: it presses a button,
// the default one, or closes the window.
bool answers(const QWindow& window, const QKeyEvent& key)
{
    const Qt::KeyboardModifiers command = key.modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
    const bool buttonKey = key.key() == Qt::Key_Return || key.key() == Qt::Key_Enter || key.key() == Qt::Key_Space
                           || key.key() == Qt::Key_Escape;
    const bool accessKey = command == Qt::AltModifier && isLetterOrDigit(key.key());
    const bool letter = command == Qt::NoModifier && isLetterOrDigit(key.key());
    if (!buttonKey && !accessKey && !letter)
        return false;
    const QWidget* widget = widgetOf(window);
    if (widget ? !widget->isModal() : window.modality() == Qt::NonModal)
        return false;
    // Space there types a blank.
    const QWidget* focus = widget ? widget->focusWidget() : nullptr;
    if (key.key() == Qt::Key_Space && command == Qt::NoModifier && focus && takesText(*focus))
        return false;
    if (!letter)
        return true;
    // Only a message box answers by a letter alone; a form takes it as text.
    const auto* box = qobject_cast<const QMessageBox*>(widget);
    return box && buttonOfLetter(*box, key.key());
}

} // namespace

bool BoxKeys::drops(QObject& receiver, QEvent& event, const ReaderKeys& keyRule)
{
    if (!receiver.isWindowType())
        return false;
    auto& window = static_cast<QWindow&>(receiver);
    if (event.type() == QEvent::Expose || event.type() == QEvent::Hide) {
        noteExposure(window, event);
        return false;
    }
    // Keys handed back by the reader's bridge, or sent by the program, are
    // no longer the window system's.
    if (!isKey(event.type()) || !event.spontaneous() || reactionMs <= 0)
        return false;
    if (keyRule.takesKeysTypedAhead(window))
        return false;
    return dropsKey(window, static_cast<QKeyEvent&>(event));
}

bool BoxKeys::dropsKey(QWindow& window, QKeyEvent& key)
{
    if (key.type() == QEvent::KeyRelease) {
        if (!key.isAutoRepeat() && key.key() == held_.key)
            held_ = {};
        return false;
    }
    // Too soon: a first press before the window could be seen, a key held
    // down since a press that did not reach it. Only then is it asked what
    // the key would do there (most keys go to windows long on the screen).
    const bool tooSoon = key.isAutoRepeat() ? !pressedThere(window, key) : !seenLongEnough(window);
    const bool drop = tooSoon && answers(window, key);
    if (key.type() == QEvent::ShortcutOverride) {
        // Taken as overridden: no shortcut of the box's buttons is matched,
        // and the key press that follows is judged as well.
        if (drop)
            key.accept();
        return drop;
    }
    if (!key.isAutoRepeat())
        held_ = {&window, key.key(), drop};
    return drop;
}

bool BoxKeys::seenLongEnough(const QWindow& window) const
{
    const auto record = exposed_.find(&window);
    if (record == exposed_.end() || record->second.window != &window)
        return false;
    return sysclock::steadyMs() - record->second.since >= reactionMs;
}

// A key held down first went to `window` and was let through there.
bool BoxKeys::pressedThere(const QWindow& window, const QKeyEvent& key) const
{
    return held_.window == &window && held_.key == key.key() && !held_.dropped;
}

// A window is on the screen from its first exposure until it is hidden or
// covered whole; being drawn again while exposed does not make it new.
void BoxKeys::noteExposure(QWindow& window, const QEvent& event)
{
    const auto record = exposed_.find(&window);
    const bool known = record != exposed_.end() && record->second.window == &window;
    if (event.type() == QEvent::Expose && window.isExposed()) {
        if (known)
            return;
        std::erase_if(exposed_, [](const auto& entry) { return entry.second.window.isNull(); });
        exposed_[&window] = {&window, sysclock::steadyMs()};
    } else if (record != exposed_.end()) {
        exposed_.erase(record);
    }
}

int boxReactionMs()
{
    return reactionMs;
}

void setBoxReaction(int ms)
{
    reactionMs = ms;
}

} // namespace ui
