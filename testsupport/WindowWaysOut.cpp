/*
 * Drives a window's ways out (Escape and the window manager's close) and checks what follows.
 * expectWayOut records what was typed through `held`, and when a question is expected it answers
 * No, checks that nothing changed, then leaves again answering Yes.
 * expectEscapeTakesTheExitFromEveryControl opens the window once to list its Tab stops as ids.
 * Then, for each id and both key paths, it opens the window afresh, focuses that stop and presses
 * Escape. It checks the exit button's clicks, that no box appeared, and the window's visibility.
 * An id combines class, object name and a running count, so controls that share a name stay
 * distinct across openings.
 */
#include "WindowWaysOut.h"

#include "RecordingResponder.h"
#include "WindowCheck.h"
#include "WindowReaderKeys.h"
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
    // A failed fatal assertion returns from this helper only; the caller goes on.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
}

void closeAsTheWindowManagerDoes(QWidget& window)
{
    QWindow* handle = window.windowHandle();
    ASSERT_NE(handle, nullptr) << "the window is not shown";
    // The platform delivers the window manager's request as a close event
    // to the handle; QWindow::close() would be the program's own close.
    QCloseEvent close;
    // sendEvent delivers the close synchronously; processEvents then serves what the close posted,
    // such as the exit it runs.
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
    // The key goes to the focused control so its own key handling runs first, as with a real key.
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
    // Taken before any way out, as the baseline the held text is compared with afterwards.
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
    // After the clear at the No step, a window that asks shows exactly one box on the second leave
    // (the one answered Yes); any other kind shows none. The window stays visible only for Stays.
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
    // For example "QLineEdit nombre": the class name, a space, then the object name.
    return std::string(control->metaObject()->className()) + " " + control->objectName().toStdString();
}

// The controls as the window opens, each by its class, its name and its
// place among those of the same class and name.
QList<std::string> stopsOf(QWidget& window)
{
    QList<std::string> ids;
    for (const QWidget* stop : tabOrder(window)) {
        const std::string id = nameOf(stop);
        // Counts earlier ids that begin with this id plus " #", so the third QLineEdit named "x"
        // becomes "QLineEdit x #2".
        const auto same = std::count_if(ids.cbegin(), ids.cend(),
                                        [&id](const std::string& other) { return other.rfind(id + " #", 0) == 0; });
        ids << id + " #" + std::to_string(same);
    }
    return ids;
}

std::string joined(const QList<std::string>& ids)
{
    std::string all;
    for (const std::string& id : ids)
        all += (all.empty() ? "" : ", ") + id;
    return all;
}

// How the key reaches the program: as usual, or held by a screen reader
// and handed back (WindowReaderKeys.h).
enum class KeyPath { Usual, Reader };

const char* nameOf(KeyPath path)
{
    return path == KeyPath::Usual ? "" : " with the reader listening";
}

void pressEscape(QWidget& control, KeyPath path)
{
    if (path == KeyPath::Usual) {
        QTest::keyClick(&control, Qt::Key_Escape);
    } else {
        // The reader exists only for this press: the typed key is held by it and handed back by
        // answerAll.
        ListeningReader reader;
        typeFromTheKeyboard(Qt::Key_Escape, Qt::NoModifier, &control);
        reader.answerAll();
    }
    // Serves what the key posted, such as a close the window scheduled.
    QCoreApplication::processEvents();
}

// Escape pressed once in the control `id` of the window opened afresh.
void expectEscapeFrom(const std::function<OpenedWindow()>& open, const std::string& id, KeyPath path,
                      bool escapeStays, const std::string& context)
{
    const OpenedWindow opened = open();
    QWidget& window = *opened.window;
    showActive(window);
    const QList<std::string> ids = stopsOf(window);
    const qsizetype place = ids.indexOf(id);
    // Every listed id ends in " #n", so only the empty id (a window with no Tab stops) may be
    // missing without failing.
    if (place < 0 && !id.empty()) {
        ADD_FAILURE() << context << ": " << id << " cannot be found again in the window opened afresh (its Tab order: "
                      << joined(ids) << ")";
        window.hide();
        return;
    }
    // A window no Tab reaches a control of (a main window of menus) takes
    // the key itself.
    QWidget* control = place >= 0 ? tabOrder(window).at(place) : &window;
    // A window without an exit button closes as Qt closes it.
    QPushButton* exit = ui::exitButton(window);
    int pressed = 0;
    if (exit) {
        // Dropping every clicked connection keeps the exit from running its own handling, so the
        // window stays and only the counted press remains.
        QObject::disconnect(exit, &QAbstractButton::clicked, nullptr, nullptr);
        QObject::connect(exit, &QAbstractButton::clicked, exit, [&pressed] { ++pressed; });
    }

    control->setFocus(Qt::TabFocusReason);
    QCoreApplication::processEvents();
    // A box the control showed on its entry may hold the activation
    // still: the key goes to the control the window gets back.
    QWidget* focused = QApplication::focusWidget() ? QApplication::focusWidget() : window.focusWidget();
    const std::string where = context + ", Escape" + nameOf(path) + " in " + nameOf(control)
                              + (focused == control ? std::string() : " (the focus in " + nameOf(focused) + ")");
    ASSERT_NE(focused, nullptr) << where;
    // The press must land in the window under test, not in a box left open.
    ASSERT_EQ(focused->window(), &window) << where;
    RecordingResponder boxes(RecordingResponder::BoxCheck::Unchecked);
    pressEscape(*focused, path);
    // gtest evaluates the streamed message only on failure, so constFirst is reached only when a
    // box was recorded.
    EXPECT_TRUE(boxes.boxes().isEmpty()) << where << ": a box \"" << boxes.boxes().constFirst().text.toStdString()
                                         << "\"";
    if (exit) {
        // With an exit button, Escape should click it exactly once (none when escapeStays). The
        // window stays visible because the exit's handling was cut off.
        EXPECT_EQ(pressed, escapeStays ? 0 : 1) << where;
        EXPECT_TRUE(window.isVisible()) << where;
    } else {
        EXPECT_EQ(window.isVisible(), escapeStays) << where << " (a window without an exit button)";
    }
    // Hidden so the next opening starts without this window shown.
    window.hide();
}

} // namespace

void expectEscapeTakesTheExitFromEveryControl(const std::function<OpenedWindow()>& open, bool escapeStays,
                                              const std::string& context)
{
    QList<std::string> ids;
    {
        // The block ends `first`'s hold on what it keeps before the checked openings begin.
        const OpenedWindow first = open();
        ASSERT_NE(first.window, nullptr) << context;
        showActive(*first.window);
        ids = stopsOf(*first.window);
        first.window->hide();
    }
    // A window without Tab stops still gets one run, with the empty id, which presses Escape on
    // the window itself.
    if (ids.isEmpty())
        ids << std::string();
    for (const std::string& id : std::as_const(ids)) {
        // Each stop is checked twice, once for each key path, each time in a fresh window.
        for (const KeyPath path : {KeyPath::Usual, KeyPath::Reader})
            expectEscapeFrom(open, id, path, escapeStays, context);
    }
}
