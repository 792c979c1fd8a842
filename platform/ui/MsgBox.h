#pragma once
// The one seam through which every program shows a message box, an input box,
// a common dialog or a modal form. In the programs the seam shows the Qt
// dialog; a test installs a Responder that records each request and returns a
// scripted answer, so no test ever waits on a real box.

#include <QString>
#include <QStringList>

#include <memory>

class QAbstractButton;
class QDialog;
class QMessageBox;
class QPrinter;
class QWidget;

namespace ui {

enum class Icon { None, Critical, Question, Exclamation, Information };
enum class Buttons { Ok, OkCancel, AbortRetryIgnore, YesNoCancel, YesNo, RetryCancel };
enum class Answer { Ok = 1, Cancel = 2, Abort = 3, Retry = 4, Ignore = 5, Yes = 6, No = 7 };

struct MessageBoxRequest {
    QString text;
    QString title;
    Icon icon = Icon::None;
    Buttons buttons = Buttons::Ok;
    int defaultButton = 1;   // 1 = first button, 2 = second, 3 = third
};

struct InputBoxRequest {
    QString prompt;
    QString title;
    QString defaultText;
};

enum class FileDialogKind { Open, Save, Folder };

struct FileDialogRequest {
    FileDialogKind kind = FileDialogKind::Open;
    QString caption;
    QString folder;
    QString filter;
};

// The buttons of a box in their order, and the answer its default gives.
QList<Answer> answersOf(Buttons buttons);
Answer defaultAnswer(const MessageBoxRequest& request);

// What a test puts in place of the real dialogs.
class Responder {
public:
    virtual ~Responder() = default;
    virtual Answer messageBox(const MessageBoxRequest& request) = 0;
    // The text typed, or empty text for Cancel, as the old input box gave.
    virtual QString inputBox(const InputBoxRequest& request) = 0;
    // The chosen path, or empty text for Cancel.
    virtual QString fileDialog(const FileDialogRequest& request) = 0;
    virtual bool printerSetup(QPrinter& printer) = 0;
    // Runs a modal form; returns its QDialog result code.
    virtual int modal(QDialog& dialog) = 0;
};

// Installs a responder; nullptr restores the real dialogs. Not owned.
void setResponder(Responder* responder);
Responder* responder();

Answer MsgBox(const QString& text, Buttons buttons = Buttons::Ok, Icon icon = Icon::None,
              const QString& title = {}, int defaultButton = 1);
Answer MsgBox(const MessageBoxRequest& request);

QString InputBox(const QString& prompt, const QString& title = {}, const QString& defaultText = {});

// The real box that MsgBox shows, not yet shown: its lines break only where
// the text breaks them, and it is wide enough for its title. Tests look at it.
std::unique_ptr<QMessageBox> makeMessageBox(const MessageBoxRequest& request, QWidget* parent = nullptr);

// The button of a message box that its underlined letter, typed alone,
// presses (`key` a Qt::Key); null when none has that letter.
QAbstractButton* buttonOfLetter(const QMessageBox& box, int key);

} // namespace ui
