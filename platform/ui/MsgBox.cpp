#include "ui/Dialogs.h"

#include "ui/Application.h"

#include <QApplication>
#include <QDialog>
#include <QFileDialog>
#include <QKeyEvent>
#include <QShortcutEvent>
#include <QInputDialog>
#include <QLabel>
#include <QLayout>
#include <QScreen>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>

#include <algorithm>

namespace ui {

namespace {

Responder* installedResponder = nullptr;

QMessageBox::StandardButton standardButtonOf(Answer answer)
{
    switch (answer) {
    case Answer::Ok: return QMessageBox::Ok;
    case Answer::Cancel: return QMessageBox::Cancel;
    case Answer::Abort: return QMessageBox::Abort;
    case Answer::Retry: return QMessageBox::Retry;
    case Answer::Ignore: return QMessageBox::Ignore;
    case Answer::Yes: return QMessageBox::Yes;
    case Answer::No: return QMessageBox::No;
    }
    return QMessageBox::Ok;
}

// The buttons speak the programs' language whatever the desktop's is; each
// has its own underlined letter.
QString spanishTextOf(Answer answer)
{
    switch (answer) {
    case Answer::Ok: return QStringLiteral("&Aceptar");
    case Answer::Cancel: return QStringLiteral("&Cancelar");
    case Answer::Abort: return QStringLiteral("&Anular");
    case Answer::Retry: return QStringLiteral("&Reintentar");
    case Answer::Ignore: return QStringLiteral("&Omitir");
    case Answer::Yes: return QStringLiteral("&Sí");
    case Answer::No: return QStringLiteral("&No");
    }
    return {};
}

QMessageBox::Icon qtIconOf(Icon icon)
{
    switch (icon) {
    case Icon::Critical: return QMessageBox::Critical;
    case Icon::Question: return QMessageBox::Question;
    case Icon::Exclamation: return QMessageBox::Warning;
    case Icon::Information: return QMessageBox::Information;
    case Icon::None: break;
    }
    return QMessageBox::NoIcon;
}

// The old boxes were titled with the program's name when no title was given.
QString titleOrProgramName(const QString& title)
{
    return title.isEmpty() ? QCoreApplication::applicationName() : title;
}

// Qt wraps a box's text at half the screen (at most 500 pixels); the
// programs' messages break their lines themselves, and a wrapped line
// spoils their layout. After Qt has sized the box, it is widened to hold
// every line as written, and its title, up to the screen's width; only a
// line longer than the screen is wrapped.
//
// A button's letter answers the box at once, alone or with Alt, as the
// desktop's boxes do (Qt would wait for an animated press).
class SuiteMessageBox : public QMessageBox {
public:
    using QMessageBox::QMessageBox;

    void addAnswerButton(StandardButton which, const QString& text)
    {
        QPushButton* button = addButton(which);
        button->setText(text);
        button->installEventFilter(this);
    }

protected:
    void keyPressEvent(QKeyEvent* event) override
    {
        const bool command = event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
        if (QAbstractButton* button = command ? nullptr : buttonOfLetter(event->key())) {
            button->click();
            return;
        }
        QMessageBox::keyPressEvent(event);
    }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        auto* button = qobject_cast<QAbstractButton*>(watched);
        if (event->type() == QEvent::Shortcut && button && !static_cast<QShortcutEvent*>(event)->isAmbiguous()) {
            button->click();
            return true;
        }
        return QMessageBox::eventFilter(watched, event);
    }

    void showEvent(QShowEvent* event) override
    {
        QMessageBox::showEvent(event);
        keepLines();
    }

    // Qt sizes the box again whenever its layout asks.
    bool event(QEvent* event) override
    {
        const bool handled = QMessageBox::event(event);
        if (event->type() == QEvent::LayoutRequest && isVisible())
            keepLines();
        return handled;
    }

private:
    QAbstractButton* buttonOfLetter(int key) const
    {
        for (QAbstractButton* button : buttons()) {
            const QKeySequence letter = button->shortcut();
            if (!letter.isEmpty() && letter[0].key() == key)
                return button;
        }
        return nullptr;
    }

    void keepLines()
    {
        auto* label = findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
        if (!label)
            return;
        label->setWordWrap(false);
        layout()->invalidate();
        layout()->activate();
        const QSize needed = layout()->totalMinimumSize();
        int width = std::max({this->width(), needed.width(), widthForTitle(windowTitle())});
        const QScreen* screen = this->screen();
        if (!screen) {
            setFixedSize(width, qMax(height(), layout()->totalHeightForWidth(width)));
            return;
        }
        const QRect free = screen->availableGeometry();
        const int frame = frameGeometry().width() - geometry().width();
        if (width > free.width() - frame) {
            // A line wider than the screen wraps at its edge, as the
            // desktop's own boxes wrap it, rather than lose its end.
            width = free.width() - frame;
            label->setWordWrap(true);
            layout()->invalidate();
            layout()->activate();
        }
        setFixedSize(width, qMax(height(), layout()->totalHeightForWidth(width)));
        // Qt placed the box before it was widened: it is kept on the screen.
        const int left = qBound(free.left(), pos().x(), free.right() + 1 - (width + frame));
        if (left != pos().x())
            move(left, pos().y());
    }
};

Answer showRealMessageBox(const MessageBoxRequest& request)
{
    const std::unique_ptr<QMessageBox> box = makeMessageBox(request, QApplication::activeWindow());
    const QList<Answer> answers = answersOf(request.buttons);
    const int clicked = box->exec();
    for (Answer answer : answers) {
        if (clicked == standardButtonOf(answer))
            return answer;
    }
    // Escape closes the box with its Cancel (or only) button.
    return answers.contains(Answer::Cancel) ? Answer::Cancel : answers.constLast();
}

QString showRealFileDialog(const FileDialogRequest& request)
{
    QWidget* parent = QApplication::activeWindow();
    switch (request.kind) {
    case FileDialogKind::Open:
        return QFileDialog::getOpenFileName(parent, request.caption, request.folder, request.filter);
    case FileDialogKind::Save:
        return QFileDialog::getSaveFileName(parent, request.caption, request.folder, request.filter);
    case FileDialogKind::Folder:
        return QFileDialog::getExistingDirectory(parent, request.caption, request.folder);
    }
    return {};
}

QString fileDialog(FileDialogKind kind, const QString& caption, const QString& folder, const QString& filter)
{
    const FileDialogRequest request{kind, caption, folder, filter};
    return installedResponder ? installedResponder->fileDialog(request) : showRealFileDialog(request);
}

} // namespace

QList<Answer> answersOf(Buttons buttons)
{
    switch (buttons) {
    case Buttons::Ok: return {Answer::Ok};
    case Buttons::OkCancel: return {Answer::Ok, Answer::Cancel};
    case Buttons::AbortRetryIgnore: return {Answer::Abort, Answer::Retry, Answer::Ignore};
    case Buttons::YesNoCancel: return {Answer::Yes, Answer::No, Answer::Cancel};
    case Buttons::YesNo: return {Answer::Yes, Answer::No};
    case Buttons::RetryCancel: return {Answer::Retry, Answer::Cancel};
    }
    return {Answer::Ok};
}

Answer defaultAnswer(const MessageBoxRequest& request)
{
    const QList<Answer> answers = answersOf(request.buttons);
    const int index = qBound(1, request.defaultButton, int(answers.size())) - 1;
    return answers.at(index);
}

void setResponder(Responder* responder) { installedResponder = responder; }
Responder* responder() { return installedResponder; }

Answer MsgBox(const QString& text, Buttons buttons, Icon icon, const QString& title, int defaultButton)
{
    return MsgBox(MessageBoxRequest{text, title, icon, buttons, defaultButton});
}

Answer MsgBox(const MessageBoxRequest& request)
{
    if (installedResponder)
        return installedResponder->messageBox(request);
    // A box shown in the middle of a busy run shows the normal pointer.
    const bool busy = QApplication::overrideCursor() != nullptr;
    if (busy)
        QApplication::setOverrideCursor(Qt::ArrowCursor);
    const Answer answer = showRealMessageBox(request);
    if (busy)
        QApplication::restoreOverrideCursor();
    return answer;
}

std::unique_ptr<QMessageBox> makeMessageBox(const MessageBoxRequest& request, QWidget* parent)
{
    auto box = std::make_unique<SuiteMessageBox>(qtIconOf(request.icon), titleOrProgramName(request.title),
                                                 request.text, QMessageBox::NoButton, parent);
    box->setTextFormat(Qt::PlainText);
    for (Answer answer : answersOf(request.buttons))
        box->addAnswerButton(standardButtonOf(answer), spanishTextOf(answer));
    box->setDefaultButton(standardButtonOf(defaultAnswer(request)));
    return box;
}

QString InputBox(const QString& prompt, const QString& title, const QString& defaultText)
{
    if (installedResponder)
        return installedResponder->inputBox(InputBoxRequest{prompt, title, defaultText});
    bool ok = false;
    const QString text = QInputDialog::getText(QApplication::activeWindow(), titleOrProgramName(title), prompt,
                                               QLineEdit::Normal, defaultText, &ok);
    return ok ? text : QString();
}

QString getOpenFileName(const QString& caption, const QString& folder, const QString& filter)
{
    return fileDialog(FileDialogKind::Open, caption, folder, filter);
}

QString getSaveFileName(const QString& caption, const QString& folder, const QString& filter)
{
    return fileDialog(FileDialogKind::Save, caption, folder, filter);
}

QString getExistingDirectory(const QString& caption, const QString& folder)
{
    return fileDialog(FileDialogKind::Folder, caption, folder, {});
}

bool printerSetup(QPrinter& printer)
{
    if (installedResponder)
        return installedResponder->printerSetup(printer);
    QPrintDialog dialog(&printer, QApplication::activeWindow());
    return dialog.exec() == QDialog::Accepted;
}

int showModal(QDialog& dialog)
{
    return installedResponder ? installedResponder->modal(dialog) : dialog.exec();
}

} // namespace ui
