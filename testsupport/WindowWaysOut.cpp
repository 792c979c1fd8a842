#include "WindowWaysOut.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QTest>
#include <QWidget>
#include <QWindow>

#include <gtest/gtest.h>

void showActive(QWidget& window)
{
    window.show();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
}

void closeAsTheWindowManagerDoes(QWidget& window)
{
    QWindow* handle = window.windowHandle();
    ASSERT_NE(handle, nullptr) << "the window is not shown";
    // The platform delivers the window manager's request as a close event
    // to the handle; QWindow::close() would be the program's own close.
    QCloseEvent close;
    QCoreApplication::sendEvent(handle, &close);
    QCoreApplication::processEvents();
}

void leaveBy(QWidget& window, WayOut way)
{
    if (way == WayOut::Close) {
        closeAsTheWindowManagerDoes(window);
        return;
    }
    QWidget* focus = window.focusWidget();
    QTest::keyClick(focus ? focus : &window, Qt::Key_Escape);
}

const char* nameOf(WayOut way)
{
    return way == WayOut::Escape ? "Escape" : "close";
}
