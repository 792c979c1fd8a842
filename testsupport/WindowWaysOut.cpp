#include "WindowWaysOut.h"

#include "RecordingResponder.h"
#include "WindowCheck.h"
#include "ui/WindowExit.h"

#include <QApplication>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QPushButton>
#include <QTest>
#include <QWidget>
#include <QWindow>

#include <gtest/gtest.h>

#include <algorithm>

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

namespace {

std::string nameOf(const QWidget* control)
{
    if (!control)
        return "no control";
    return std::string(control->metaObject()->className()) + " " + control->objectName().toStdString();
}

} // namespace

void expectEscapeTakesTheExitFromEveryControl(const std::function<OpenedWindow()>& open, bool escapeStays,
                                              const std::string& context)
{
    // The controls as the window opens, each by its class, its name and
    // its place among those of the same class and name.
    const auto stopsOf = [](QWidget& window) {
        QList<std::string> ids;
        for (const QWidget* stop : tabOrder(window)) {
            const std::string id = nameOf(stop);
            const auto same = std::count_if(ids.cbegin(), ids.cend(),
                                            [&id](const std::string& other) { return other.rfind(id + " #", 0) == 0; });
            ids << id + " #" + std::to_string(same);
        }
        return ids;
    };
    QList<std::string> ids;
    {
        const OpenedWindow first = open();
        ASSERT_NE(first.window, nullptr) << context;
        showActive(*first.window);
        ids = stopsOf(*first.window);
        first.window->hide();
    }
    ASSERT_FALSE(ids.isEmpty()) << context;
    for (const std::string& id : ids) {
        const OpenedWindow opened = open();
        QWidget& window = *opened.window;
        showActive(window);
        const qsizetype place = stopsOf(window).indexOf(id);
        QWidget* control = place >= 0 ? tabOrder(window).at(place) : nullptr;
        // A window opened again in another state (a page turned) may hide it.
        if (!control)
            continue;
        // A window without an exit button closes as Qt closes it.
        QPushButton* exit = ui::exitButton(window);
        int pressed = 0;
        if (exit) {
            QObject::disconnect(exit, &QAbstractButton::clicked, nullptr, nullptr);
            QObject::connect(exit, &QAbstractButton::clicked, exit, [&pressed] { ++pressed; });
        }

        control->setFocus(Qt::TabFocusReason);
        QCoreApplication::processEvents();
        // A box the control showed on its entry may hold the activation
        // still: the key goes to the control the window gets back.
        QWidget* focused = QApplication::focusWidget() ? QApplication::focusWidget() : window.focusWidget();
        const std::string where = context + ", Escape in " + nameOf(control)
                                  + (focused == control ? std::string() : " (the focus in " + nameOf(focused) + ")");
        ASSERT_NE(focused, nullptr) << where;
        ASSERT_EQ(focused->window(), &window) << where;
        QTest::keyClick(focused, Qt::Key_Escape);
        QCoreApplication::processEvents();
        if (exit) {
            EXPECT_EQ(pressed, escapeStays ? 0 : 1) << where;
            EXPECT_TRUE(window.isVisible()) << where;
        } else {
            EXPECT_EQ(window.isVisible(), escapeStays) << where << " (a window without an exit button)";
        }
        window.hide();
    }
}
