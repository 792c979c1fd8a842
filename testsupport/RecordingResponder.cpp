#include "RecordingResponder.h"

#include <QDialog>

RecordingResponder::RecordingResponder() : previous_(ui::responder())
{
    ui::setResponder(this);
}

RecordingResponder::~RecordingResponder()
{
    ui::setResponder(previous_);
}

void RecordingResponder::clear()
{
    boxes_.clear();
    inputBoxes_.clear();
    fileDialogs_.clear();
    modalForms_.clear();
}

ui::Answer RecordingResponder::messageBox(const ui::MessageBoxRequest& request)
{
    boxes_.append(request);
    return answers_.isEmpty() ? ui::defaultAnswer(request) : answers_.dequeue();
}

QString RecordingResponder::inputBox(const ui::InputBoxRequest& request)
{
    inputBoxes_.append(request);
    return inputs_.isEmpty() ? QString() : inputs_.dequeue();
}

QString RecordingResponder::fileDialog(const ui::FileDialogRequest& request)
{
    fileDialogs_.append(request);
    return fileNames_.isEmpty() ? QString() : fileNames_.dequeue();
}

bool RecordingResponder::printerSetup(QPrinter&)
{
    return printerSetups_.isEmpty() ? false : printerSetups_.dequeue();
}

int RecordingResponder::modal(QDialog& dialog)
{
    modalForms_.append(dialog.objectName());
    if (modalHandlers_.isEmpty())
        return QDialog::Rejected;
    return modalHandlers_.dequeue()(dialog);
}
