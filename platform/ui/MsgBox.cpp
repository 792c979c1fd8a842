#include "ui/MsgBox.h"

#include "ui/Application.h"
#include "ui/BoxFocus.h"
#include "ui/WindowPlace.h"

#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QShortcutEvent>
#include <QInputDialog>
#include <QLabel>
#include <QLayout>
#include <QScreen>
#include <QMessageBox>
#include <QPushButton>
#include <QPointer>
#include <QWindow>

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

// The widest line a box shows as written: five eighths of the screen, as
// wide as a box of the desktop grows.
int widestKeptLine(const QRect& screen)
{
    return screen.width() * 5 / 8;
}

// Qt wraps a box's text at half the screen (at most 500 pixels); the
// programs' messages break their lines themselves, and a wrapped line
// spoils their layout. After Qt has sized the box, it is widened to hold
// every line as written, and its title; a line wider than a normal box
// (widestKeptLine) is wrapped at that width. The box opens centred on the
// window it belongs to, or on the screen when it belongs to none.
//
class SuiteMessageBox : public QMessageBox {
public:
    using QMessageBox::QMessageBox;

    void addAnswerButton(StandardButton which, const QString& text)
    {
        QPushButton* button = addButton(which);
        button->setText(text);
        button->installEventFilter(this);
    }

    // A question of "Sí" and "No" alone is answered by the user: it has no
    // close box, and neither Escape nor the window manager's close answers.
    void mustBeAnswered()
    {
        mustBeAnswered_ = true;
        setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    }

protected:
    void keyPressEvent(QKeyEvent* event) override
    {
        if (mustBeAnswered_ && event->key() == Qt::Key_Escape) {
            event->accept();
            return;
        }
        const bool command = event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
        if (QAbstractButton* button = command ? nullptr : buttonOfLetter(*this, event->key())) {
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

    void closeEvent(QCloseEvent* event) override
    {
        if (mustBeAnswered_ && event->spontaneous()) {
            event->ignore();
            return;
        }
        QMessageBox::closeEvent(event);
    }

    // The box takes its size and place before its window is made, so that
    // the window manager hears of no other: an earlier place, answered
    // late, moved boxes off their place after they had been put there.
    void setVisible(bool visible) override
    {
        if (visible && !testAttribute(Qt::WA_WState_Created)) {
            ensurePolished();
            keepLines(0);
            placeOverOwner();
        }
        QMessageBox::setVisible(visible);
    }

    void showEvent(QShowEvent* event) override
    {
        QMessageBox::showEvent(event);
        keepLines(width());
        if (!event->spontaneous()) {
            placeOverOwner();
            if (QWindow* window = windowHandle(); window && !keeper_)
                keeper_ = new PlaceKeeper(*this, *window, [this] { return place(); });
        }
    }

    // Qt sizes the box again whenever its layout asks.
    bool event(QEvent* event) override
    {
        const bool handled = QMessageBox::event(event);
        if (event->type() == QEvent::LayoutRequest && isVisible())
            keepLines(width());
        return handled;
    }

private:
    bool mustBeAnswered_ = false;

    // Qt's own size for the box, when it has one, is the least it takes.
    void keepLines(int least)
    {
        auto* label = findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
        if (!label)
            return;
        label->setWordWrap(false);
        layout()->invalidate();
        layout()->activate();
        const QSize needed = layout()->totalMinimumSize();
        const int title = widthForTitle(*this);
        int width = std::max({least, needed.width(), title});
        if (const QScreen* screen = this->screen()) {
            const QRect free = screen->availableGeometry();
            const int frame = frameGeometry().width() - geometry().width();
            const int normal = std::min(std::max(widestKeptLine(free), title), free.width() - frame);
            if (width > normal) {
                // The lines wrap as the desktop's own boxes wrap them,
                // rather than make the box as wide as the screen.
                width = normal;
                label->setWordWrap(true);
                layout()->invalidate();
                layout()->activate();
            }
        }
        const int height = std::max(layout()->totalMinimumSize().height(), layout()->totalHeightForWidth(width));
        setFixedSize(width, height);
        // The size is settled: the requests the wrapping posted would have
        // Qt size the box its own way again.
        QCoreApplication::removePostedEvents(this, QEvent::LayoutRequest);
    }

    // Where Qt puts the box itself, inside its frame: centred on the window
    // the box belongs to, or on the screen, by the one rule for centred
    // windows.
    QPoint place() const { return centredPlace(*this, parentWidget() ? parentWidget()->window() : nullptr); }

    void placeOverOwner() { setGeometry(QRect(place(), size())); }

    QPointer<PlaceKeeper> keeper_;
};

Answer showRealMessageBox(const MessageBoxRequest& request)
{
    const std::unique_ptr<QMessageBox> box = makeMessageBox(request, boxOwnerWindow());
    const QList<Answer> answers = answersOf(request.buttons);
    const int clicked = box->exec();
    for (Answer answer : answers) {
        if (clicked == standardButtonOf(answer))
            return answer;
    }
    // Escape closed the box with its Cancel (or only) button; a question of
    // "Sí" and "No" cannot be closed unanswered.
    return answers.contains(Answer::Cancel) ? Answer::Cancel : answers.constLast();
}

} // namespace

QAbstractButton* buttonOfLetter(const QMessageBox& box, int key)
{
    for (QAbstractButton* button : box.buttons()) {
        const QKeySequence letter = button->shortcut();
        if (!letter.isEmpty() && letter[0].key() == key)
            return button;
    }
    return nullptr;
}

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
    const BoxHoldsActivation holding;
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
    if (request.buttons == Buttons::YesNo)
        box->mustBeAnswered();
    return box;
}

QString InputBox(const QString& prompt, const QString& title, const QString& defaultText)
{
    const BoxHoldsActivation holding;
    if (installedResponder)
        return installedResponder->inputBox(InputBoxRequest{prompt, title, defaultText});
    bool ok = false;
    const QString text = QInputDialog::getText(boxOwnerWindow(), titleOrProgramName(title), prompt,
                                               QLineEdit::Normal, defaultText, &ok);
    return ok ? text : QString();
}

} // namespace ui
