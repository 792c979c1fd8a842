#include "WindowManager.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QWidget>
#include <QWindow>

#include <gtest/gtest.h>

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
