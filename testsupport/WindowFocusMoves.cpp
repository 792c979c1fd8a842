#include "WindowFocusMoves.h"

#include "WindowWaysOut.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPointer>
#include <QTest>
#include <QTimer>
#include <QWidget>

#include <gtest/gtest.h>

namespace {

// A window of the box's own takes the activation and goes as it is
// answered, leaving no window active.
void takeActivation()
{
    QWidget box;
    box.setWindowTitle(QStringLiteral("Mensaje"));
    box.resize(240, 120);
    showActive(box);
    box.hide();
}

} // namespace

void giveActivationBack(QWidget& window)
{
    takeActivation();
    showActive(window);
}

void giveActivationBackAtOnce(QWidget& window)
{
    // What the platform's activation comes to in the widgets, delivered now:
    // the window's activation event, then the focus event of its control.
    QApplication::setActiveWindow(&window);
}

ui::Answer ActivatingResponder::messageBox(const ui::MessageBoxRequest& request)
{
    const ui::Answer answer = RecordingResponder::messageBox(request);
    comebacks_ = givingBack_ ? comebacks_ + 1 : 0;
    constexpr int MostComebacks = 3;
    // A box shown while the window is already inactive (one after another)
    // leaves the give-back of the first to come.
    if (QWidget* owner = QApplication::activeWindow()) {
        takeActivation();
        if (comebacks_ < MostComebacks)
            giveBackLater(*owner);
    }
    return answer;
}

void ActivatingResponder::giveBackLater(QWidget& owner)
{
    QTimer::singleShot(0, &pending_, [this, window = QPointer<QWidget>(&owner)] {
        // A window the program closed meanwhile gets nothing back, nor one
        // whose program has shown another window meanwhile.
        if (!window || !window->isVisible() || QApplication::activeWindow())
            return;
        givingBack_ = true;
        showActive(*window);
        givingBack_ = false;
    });
}

QStringList controlsContent(const QWidget& window)
{
    QStringList content;
    for (const QWidget* control : window.findChildren<QWidget*>()) {
        if (const auto* field = qobject_cast<const QLineEdit*>(control))
            content << control->objectName() + QLatin1Char('=') + field->text();
        else if (const auto* list = qobject_cast<const QComboBox*>(control))
            content << control->objectName() + QLatin1Char('=') + list->currentText();
        else if (const auto* choice = qobject_cast<const QAbstractButton*>(control); choice && choice->isCheckable())
            content << control->objectName() + QLatin1Char('=') + QString::number(choice->isChecked());
    }
    return content;
}

void expectBoxOnlyOnTheUsersMove(QWidget& window, QWidget& control, FocusMove move, ActivatingResponder& responder,
                                 const QString& text, const std::string& context)
{
    responder.clear();
    if (move == FocusMove::Enter) {
        control.setFocus(Qt::TabFocusReason);
    } else {
        ASSERT_TRUE(control.hasFocus()) << context;
        QTest::keyClick(&control, Qt::Key_Tab);
    }
    QCoreApplication::processEvents();
    ASSERT_EQ(responder.boxes().size(), 1) << context << ": the user's move shows its box once";
    EXPECT_EQ(responder.boxes().constFirst().text, text) << context;

    // Left, the control is entered again by a click with what it holds:
    // the window's activation now goes and comes back with it.
    if (move == FocusMove::Leave) {
        control.setFocus(Qt::MouseFocusReason);
        QCoreApplication::processEvents();
    }
    const qsizetype shown = responder.boxes().size();
    const QStringList content = controlsContent(window);
    QWidget* focus = QApplication::focusWidget();
    for (int again = 0; again < 2; ++again)
        giveActivationBack(window);
    EXPECT_EQ(responder.boxes().size(), shown) << context << ": the window made active again";
    EXPECT_EQ(controlsContent(window), content) << context << ": the window made active again";
    EXPECT_EQ(QApplication::focusWidget(), focus) << context;
}
