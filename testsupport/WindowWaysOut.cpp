#include "WindowWaysOut.h"

#include "RecordingResponder.h"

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

QString leaveUnsavedQuestion()
{
    return QStringLiteral("Los datos ingresados no han sido grabados. ¿Desea salir sin grabarlos?");
}

void expectWayOut(QWidget& window, WayOut way, WayOutTakes takes, RecordingResponder& responder,
                  const std::function<QString()>& held, const std::string& context)
{
    const std::string how = context + ", " + nameOf(way);
    const QString typed = held();
    responder.clear();
    if (takes == WayOutTakes::AsksToLeave) {
        responder.nextAnswer(ui::Answer::No);
        leaveBy(window, way);
        ASSERT_EQ(responder.boxes().size(), 1) << how;
        const ui::MessageBoxRequest& box = responder.boxes().constFirst();
        EXPECT_EQ(box.text, leaveUnsavedQuestion()) << how;
        EXPECT_EQ(box.title, window.windowTitle()) << how;
        EXPECT_EQ(box.buttons, ui::Buttons::YesNo) << how;
        EXPECT_EQ(ui::defaultAnswer(box), ui::Answer::No) << how;
        EXPECT_TRUE(window.isVisible()) << how << ", answered No";
        EXPECT_EQ(held(), typed) << how << ", answered No";
        responder.clear();
        responder.nextAnswer(ui::Answer::Yes);
    }
    leaveBy(window, way);
    EXPECT_EQ(responder.boxes().size(), takes == WayOutTakes::AsksToLeave ? 1 : 0) << how;
    EXPECT_EQ(window.isVisible(), takes == WayOutTakes::Stays) << how;
    if (takes == WayOutTakes::Stays) {
        EXPECT_EQ(held(), typed) << how;
    }
}
