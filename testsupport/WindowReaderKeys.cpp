#include "WindowReaderKeys.h"

#include <QCoreApplication>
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
