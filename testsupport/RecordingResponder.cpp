/*
 * Stands in for the user at every message box, input box, file dialog, printer setup and modal
 * form, and records each request. Each kind of answer comes from its own queue, filled by the test
 * in order, and an empty queue gives the cancelling or default answer. Message boxes are also kept
 * in answered_, which clear leaves alone. At destruction, each distinct box in answered_ is built
 * and checked as a window before the previous responder is put back.
 */
#include "RecordingResponder.h"

#include "WindowCheck.h"

#include <QApplication>
#include <QDialog>
#include <QSet>
#include <gtest/gtest.h>

namespace {

// What a box scripted to fail throws.
struct UnexpectedFailure {};

} // namespace

// The responder installed before this one is kept so the destructor can restore it. This lets a
// responder made during a test, such as a check's quiet one, nest inside the test's own.
RecordingResponder::RecordingResponder(BoxCheck check) : previous_(ui::responder()), check_(check)
{
    ui::setResponder(this);
}

RecordingResponder::~RecordingResponder()
{
    // Checked once the test's windows are done with: showing a box while a
    // window's handler runs would serve its pending events out of turn.
    checkBoxesAnswered();
    ui::setResponder(previous_);
}

void RecordingResponder::checkBoxesAnswered() const
{
    // An unchecked responder records only. This is also what stops the window check's own
    // responder from checking boxes again while a check is already running.
    if (check_ == BoxCheck::Unchecked)
        return;
    // The set lasts for the whole test program, so a box with the same title, text, icon and
    // buttons is checked only the first time any test shows it.
    static QSet<QString> checked;
    for (const ui::MessageBoxRequest& box : answered_) {
        const QString key = QStringLiteral("%1\x1f%2\x1f%3\x1f%4")
                                .arg(box.title, box.text, QString::number(int(box.icon)), QString::number(int(box.buttons)));
        if (checked.contains(key))
            continue;
        checked.insert(key);
        const QStringList findings = checkMessageBox(box);
        if (!findings.isEmpty())
            ADD_FAILURE() << "The box \"" << box.text.toStdString() << "\" (\"" << box.title.toStdString() << "\"):\n"
                          << findings.join(QLatin1Char('\n')).toStdString();
    }
}

// Only the recordings are emptied. Queued answers and answered_ stay, so boxes recorded before a
// clear are still checked at destruction.
void RecordingResponder::clear()
{
    boxes_.clear();
    focusAtBoxes_.clear();
    inputBoxes_.clear();
    fileDialogs_.clear();
    modalForms_.clear();
}

ui::Answer RecordingResponder::messageBox(const ui::MessageBoxRequest& request)
{
    boxes_.append(request);
    focusAtBoxes_.append(QApplication::focusWidget());
    answered_.append(request);
    // With no scripted answer, the box gets its default button.
    if (answers_.isEmpty())
        return ui::defaultAnswer(request);
    const std::optional<ui::Answer> answer = answers_.dequeue();
    // An empty entry queued by nextAnswerFails throws, after the box has already been recorded.
    if (!answer)
        throw UnexpectedFailure{};
    return *answer;
}

QString RecordingResponder::inputBox(const ui::InputBoxRequest& request)
{
    inputBoxes_.append(request);
    // A null string stands for a cancelled input box; the file dialog below does the same.
    return inputs_.isEmpty() ? QString() : inputs_.dequeue();
}

QString RecordingResponder::fileDialog(const ui::FileDialogRequest& request)
{
    fileDialogs_.append(request);
    return fileNames_.isEmpty() ? QString() : fileNames_.dequeue();
}

bool RecordingResponder::printerSetup(QPrinter&)
{
    // Printer setups are not recorded; without a scripted value they count as cancelled.
    return printerSetups_.isEmpty() ? false : printerSetups_.dequeue();
}

int RecordingResponder::modal(QDialog& dialog)
{
    modalForms_.append(dialog.objectName());
    // The form's object name is recorded even when no handler is queued; such a form is rejected.
    if (modalHandlers_.isEmpty())
        return QDialog::Rejected;
    return modalHandlers_.dequeue()(dialog);
}
