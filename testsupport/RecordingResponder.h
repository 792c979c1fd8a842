#pragma once
// Answers every box, input box, file dialog and modal form in place of the
// user, and records what was asked. Installed for its lifetime. Without a
// scripted answer a message box gets its default button, an input box and a
// file dialog are cancelled, and a modal form is rejected.
// When it goes, every message box it answered is built as the programs show
// it and checked as a window (title and texts whole); each finding fails
// the running test. A box is checked once per test program.

#include "ui/MsgBox.h"

#include <QList>
#include <QPointer>
#include <QQueue>
#include <QWidget>
#include <functional>
#include <optional>

class RecordingResponder : public ui::Responder {
public:
    using ModalHandler = std::function<int(QDialog&)>;

    // Unchecked: the boxes are only recorded (a check's own responder).
    enum class BoxCheck { Checked, Unchecked };

    explicit RecordingResponder(BoxCheck check = BoxCheck::Checked);
    ~RecordingResponder() override;
    RecordingResponder(const RecordingResponder&) = delete;
    RecordingResponder& operator=(const RecordingResponder&) = delete;

    void nextAnswer(ui::Answer answer) { answers_.enqueue(answer); }
    // The box that would take the next answer is recorded, then throws
    // something no program expects (not a std::exception), as a fault deep
    // inside a run would.
    void nextAnswerFails() { answers_.enqueue(std::nullopt); }
    void nextInput(const QString& text) { inputs_.enqueue(text); }
    void nextFileName(const QString& path) { fileNames_.enqueue(path); }
    void nextPrinterSetup(bool accepted) { printerSetups_.enqueue(accepted); }
    // The handler drives the form (sets controls, clicks) and returns its result.
    void onNextModal(ModalHandler handler) { modalHandlers_.enqueue(std::move(handler)); }

    const QList<ui::MessageBoxRequest>& boxes() const { return boxes_; }
    // The control that had the focus as each box of boxes() was shown (null
    // when none had it, or it is gone).
    const QList<QPointer<QWidget>>& focusAtBoxes() const { return focusAtBoxes_; }
    const QList<ui::InputBoxRequest>& inputBoxes() const { return inputBoxes_; }
    const QList<ui::FileDialogRequest>& fileDialogs() const { return fileDialogs_; }
    // Object names of the forms shown modally, in order.
    const QStringList& modalForms() const { return modalForms_; }
    void clear();

    ui::Answer messageBox(const ui::MessageBoxRequest& request) override;
    QString inputBox(const ui::InputBoxRequest& request) override;
    QString fileDialog(const ui::FileDialogRequest& request) override;
    bool printerSetup(QPrinter& printer) override;
    int modal(QDialog& dialog) override;

private:
    void checkBoxesAnswered() const;

    ui::Responder* previous_ = nullptr;
    BoxCheck check_;
    QList<ui::MessageBoxRequest> answered_;
    QQueue<std::optional<ui::Answer>> answers_;
    QQueue<QString> inputs_;
    QQueue<QString> fileNames_;
    QQueue<bool> printerSetups_;
    QQueue<ModalHandler> modalHandlers_;
    QList<ui::MessageBoxRequest> boxes_;
    QList<QPointer<QWidget>> focusAtBoxes_;
    QList<ui::InputBoxRequest> inputBoxes_;
    QList<ui::FileDialogRequest> fileDialogs_;
    QStringList modalForms_;
};
