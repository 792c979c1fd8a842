/*
 * Stands in for a screen reader's bridge in tests. The application-wide event filter takes
 * spontaneous key events out of delivery and queues copies; answer and timeOut later post them
 * back, oldest first. unanswered_ counts the calls owed apart from held_, so answers can outlast
 * the keys they were for.
 */
#include "WindowReaderKeys.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QTest>
#include <QWidget>
#include <QWindow>

ListeningReader::ListeningReader()
{
    // Installed last, so it sees each key first, as the bridge does.
    QCoreApplication::instance()->installEventFilter(this);
}

ListeningReader::~ListeningReader()
{
    stopListening();
    while (!held_.empty()) {
        handBack(std::move(held_.front()));
        held_.pop_front();
    }
}

void ListeningReader::stopListening()
{
    if (std::exchange(listening_, false))
        QCoreApplication::instance()->removeEventFilter(this);
}

bool ListeningReader::eventFilter(QObject* watched, QEvent* event)
{
    // The copies posted back are not spontaneous, so they pass the filter instead of being held
    // again.
    if (!event->spontaneous() || (event->type() != QEvent::KeyPress && event->type() != QEvent::KeyRelease))
        return false;
    const auto& key = *static_cast<QKeyEvent*>(event);
    // The bridge's copy: no time, no device.
    held_.emplace_back(watched, std::make_unique<QKeyEvent>(key.type(), key.key(), key.modifiers(), key.nativeScanCode(),
                                                            key.nativeVirtualKey(), key.nativeModifiers(), key.text(),
                                                            key.isAutoRepeat(), key.count()));
    ++unanswered_;
    return true;
}

void ListeningReader::handBack(std::pair<QPointer<QObject>, std::unique_ptr<QKeyEvent>> key)
{
    if (key.first)
        QCoreApplication::postEvent(key.first, key.second.release());
}

void ListeningReader::answer(qsizetype answers, bool kept)
{
    for (; answers > 0 && unanswered_ > 0; --answers) {
        --unanswered_;
        // An answer owed for a key that a time-out already handed back settles its call without
        // taking a key.
        if (held_.empty())
            continue;
        auto key = std::move(held_.front());
        held_.pop_front();
        // A kept key is never posted; its unique_ptr deletes it at the end of the iteration.
        if (!kept)
            handBack(std::move(key));
    }
    QCoreApplication::processEvents();
}

void ListeningReader::timeOut()
{
    if (unanswered_ == 0)
        return;
    --unanswered_;
    // Only one call is settled, yet every held key goes back; the calls still owed then take later
    // keys.
    while (!held_.empty()) {
        handBack(std::move(held_.front()));
        held_.pop_front();
    }
    QCoreApplication::processEvents();
}

namespace {

QWindow* keyboardWindow(QWidget* window)
{
    // Without a window, keys go to the window that has the focus; with one, they go to its
    // top-level window's handle, and nothing is typed when that handle is null.
    return window ? window->window()->windowHandle() : QGuiApplication::focusWindow();
}

} // namespace

void typeFromTheKeyboard(Qt::Key key, Qt::KeyboardModifiers modifiers, QWidget* window)
{
    if (QWindow* target = keyboardWindow(window))
        QTest::keyClick(target, key, modifiers);
}

void typeFromTheKeyboard(const QString& text, QWidget* window)
{
    for (const QChar character : text)
        if (QWindow* target = keyboardWindow(window))
            QTest::keyClick(target, character.toLatin1());
}
