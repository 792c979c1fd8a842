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

template <typename Answering>
auto ActivatingResponder::answerActivating(Answering answering)
{
    // A modal window's handler may show it: the window it belongs to is the
    // one active before.
    QWidget* owner = QApplication::activeWindow();
    const auto answer = answering();
    activationAnswered(owner);
    return answer;
}

ui::Answer ActivatingResponder::messageBox(const ui::MessageBoxRequest& request)
{
    return answerActivating([&] { return RecordingResponder::messageBox(request); });
}

QString ActivatingResponder::inputBox(const ui::InputBoxRequest& request)
{
    return answerActivating([&] { return RecordingResponder::inputBox(request); });
}

QString ActivatingResponder::fileDialog(const ui::FileDialogRequest& request)
{
    return answerActivating([&] { return RecordingResponder::fileDialog(request); });
}

bool ActivatingResponder::printerSetup(QPrinter& printer)
{
    return answerActivating([&] { return RecordingResponder::printerSetup(printer); });
}

int ActivatingResponder::modal(QDialog& dialog)
{
    return answerActivating([&] { return RecordingResponder::modal(dialog); });
}

void ActivatingResponder::activationAnswered(QWidget* owner)
{
    comebacks_ = givingBack_ ? comebacks_ + 1 : 0;
    constexpr int MostComebacks = 3;
    // A box shown while the window is already inactive (one after another)
    // leaves the give-back of the first to come.
    if (!owner)
        return;
    takeActivation();
    if (comebacks_ >= MostComebacks)
        return;
    if (order_ == GiveBack::BeforeTheProgramGoesOn)
        giveBack(*owner);
    else
        giveBackLater(*owner);
}

void ActivatingResponder::giveBack(QWidget& owner)
{
    givingBack_ = true;
    showActive(owner);
    givingBack_ = false;
}

void ActivatingResponder::giveBackLater(QWidget& owner)
{
    QTimer::singleShot(0, &pending_, [this, window = QPointer<QWidget>(&owner)] {
        // A window the program closed meanwhile gets nothing back, nor one
        // whose program has shown another window meanwhile.
        if (window && window->isVisible() && !QApplication::activeWindow())
            giveBack(*window);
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
