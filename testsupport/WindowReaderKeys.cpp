#include "WindowReaderKeys.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QTest>
#include <QWidget>
#include <QWindow>

void pressWithTheReaderListening(QWidget& control, Qt::Key key, Qt::KeyboardModifiers modifiers)
{
    if (qt_sendShortcutOverrideEvent(&control, 0, key, modifiers))
        return;
    QObject* window = control.window()->windowHandle();
    for (const QEvent::Type type : {QEvent::KeyPress, QEvent::KeyRelease})
        QCoreApplication::postEvent(window ? window : static_cast<QObject*>(&control), new QKeyEvent(type, key, modifiers));
}

ListeningReader::ListeningReader()
{
    // Installed last, so it sees each key first, as the bridge does.
    QCoreApplication::instance()->installEventFilter(this);
}

ListeningReader::~ListeningReader()
{
    QCoreApplication::instance()->removeEventFilter(this);
}

bool ListeningReader::eventFilter(QObject* watched, QEvent* event)
{
    if (!event->spontaneous() || (event->type() != QEvent::KeyPress && event->type() != QEvent::KeyRelease))
        return false;
    const auto& key = *static_cast<QKeyEvent*>(event);
    held_.emplace_back(watched, std::make_unique<QKeyEvent>(key.type(), key.key(), key.modifiers(), key.nativeScanCode(),
                                                            key.nativeVirtualKey(), key.nativeModifiers(), key.text(),
                                                            key.isAutoRepeat(), key.count()));
    return true;
}

void ListeningReader::answer(qsizetype keys, bool kept)
{
    for (; keys > 0 && !held_.empty(); --keys) {
        auto [target, key] = std::move(held_.front());
        held_.pop_front();
        if (!kept && target)
            QCoreApplication::postEvent(target, key.release());
    }
    QCoreApplication::processEvents();
}

namespace {

QWindow* keyboardWindow(QWidget* window)
{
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
