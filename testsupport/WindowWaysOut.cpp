#include "WindowWaysOut.h"

#include "WindowManager.h"

#include <QTest>
#include <QWidget>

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
