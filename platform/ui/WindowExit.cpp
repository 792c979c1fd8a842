#include "ui/WindowExit.h"

#include "ui/MsgBox.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace ui {

namespace {

constexpr char ExitAsksProperty[] = "salidaPregunta";
constexpr char EscapeStaysProperty[] = "escapeSinSalida";
constexpr char HoldsRecordProperty[] = "registroEnEntrada";
constexpr char TypedProperty[] = "datosTecleados";
constexpr char WatchedProperty[] = "entradaVigilada";
constexpr char ToggledProperty[] = "alternadaEnElClic";

QString plainCaption(QString caption)
{
    caption.remove(QLatin1Char('&'));
    return caption.trimmed();
}

bool isExitCaption(const QString& text)
{
    const QString caption = plainCaption(text);
    return caption.compare(QLatin1String("Salir"), Qt::CaseInsensitive) == 0
           || caption.compare(QLatin1String("Cancelar"), Qt::CaseInsensitive) == 0;
}

// Qt's own dialogs (the message boxes, the input box, the file and printer
// dialogs) keep their buttons in a button box and handle their keys and
// their close themselves.
bool isQtDialog(const QWidget& window)
{
    return window.findChild<QDialogButtonBox*>() != nullptr;
}

// ---- What was typed ----

void markTyped(const QWidget* control)
{
    if (control)
        control->window()->setProperty(TypedProperty, true);
}

// An option or a check box counts when the user's click (by the mouse,
// Space, an access key or an arrow) changes it: clicking the option already
// chosen changes nothing. What the program sets there counts for nothing.
void watchChoice(QAbstractButton* choice)
{
    choice->setProperty(WatchedProperty, true);
    QObject::connect(choice, &QAbstractButton::toggled, choice, [choice] { choice->setProperty(ToggledProperty, true); });
    QObject::connect(choice, &QAbstractButton::pressed, choice, [choice] { choice->setProperty(ToggledProperty, false); });
    QObject::connect(choice, &QAbstractButton::clicked, choice, [choice] {
        if (choice->property(ToggledProperty).toBool())
            markTyped(choice);
        choice->setProperty(ToggledProperty, false);
    });
}

// A field counts what the user types into it, a list what the user chooses
// in it, an option or a check box what the user sets; what the program puts
// there counts for nothing.
void watchEntry(QObject* watched)
{
    if (watched->property(WatchedProperty).isValid())
        return;
    if (auto* field = qobject_cast<QLineEdit*>(watched)) {
        field->setProperty(WatchedProperty, true);
        QObject::connect(field, &QLineEdit::textEdited, field, [field] { markTyped(field); });
    } else if (auto* list = qobject_cast<QComboBox*>(watched)) {
        list->setProperty(WatchedProperty, true);
        QObject::connect(list, &QComboBox::activated, list, [list] { markTyped(list); });
    } else if (qobject_cast<QRadioButton*>(watched) || qobject_cast<QCheckBox*>(watched)) {
        watchChoice(static_cast<QAbstractButton*>(watched));
    }
}

// The events before which a control may first take what the user types.
bool comesBeforeInput(QEvent::Type type)
{
    switch (type) {
    case QEvent::Polish:
    case QEvent::FocusIn:
    case QEvent::KeyPress:
    case QEvent::MouseButtonPress:
    case QEvent::InputMethod:
    case QEvent::DragEnter: return true;
    default: return false;
    }
}

// ---- The ways out ----

enum class Way { Escape, Close };

// A way out that would throw away a record being typed asks first; the
// exit's own question, where it has one, is that question.
bool mustAskFirst(const QWidget& window)
{
    return window.property(HoldsRecordProperty).toBool() && holdsTypedData(window)
           && !window.property(ExitAsksProperty).toBool();
}

bool userLeavesUnsaved(const QWidget& window)
{
    return MsgBox(QStringLiteral("Los datos ingresados no han sido grabados. ¿Desea salir sin grabarlos?"),
                  Buttons::YesNo, Icon::Question, window.windowTitle(), 2)
           == Answer::Yes;
}

// Presses the exit, asking first where the rule says so; the window stays
// as it is when the answer is "No" or the exit was disabled meanwhile.
void takeExit(QPushButton& exit)
{
    QWidget& window = *exit.window();
    if (mustAskFirst(window) && !userLeavesUnsaved(window))
        return;
    if (exit.isEnabled() && exit.isVisible())
        exit.click();
}

// Takes a way out of the window as the rule says; false when the rule
// leaves it to the window (Qt's dialogs, windows without an exit button).
bool leave(QWidget& window, Way way)
{
    QPushButton* exit = exitButton(window);
    if (!exit)
        return false;
    if (way == Way::Escape && window.property(EscapeStaysProperty).toBool())
        return true;
    // A run in progress is never left.
    if (!exit->isEnabled())
        return true;
    if (way == Way::Escape) {
        takeExit(*exit);
    } else {
        // The window is in the middle of its close: the exit runs once the
        // close is over, so that the exit may close the window in turn.
        QMetaObject::invokeMethod(exit, [exit] { takeExit(*exit); }, Qt::QueuedConnection);
    }
    return true;
}

// Escape that reached the window: no control on the way kept it.
bool escapeLeaves(QObject* watched, const QKeyEvent& key)
{
    auto* window = qobject_cast<QWidget*>(watched);
    const bool alone = (key.modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
    if (key.key() != Qt::Key_Escape || !alone || !window || !window->isWindow())
        return false;
    return leave(*window, Way::Escape);
}

// A close that the program did not ask for: the window manager's, which
// comes from outside. The program's own close (QWidget::close(), or its
// window handle's) is not spontaneous.
bool closeLeaves(QObject* watched, QCloseEvent& close)
{
    auto* window = qobject_cast<QWidget*>(watched);
    if (!close.spontaneous() || !window || !window->isWindow() || !window->isVisible())
        return false;
    if (!leave(*window, Way::Close))
        return false;
    close.ignore();
    return true;
}

class WindowExits : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (comesBeforeInput(event->type()))
            watchEntry(watched);
        switch (event->type()) {
        case QEvent::KeyPress: return escapeLeaves(watched, *static_cast<QKeyEvent*>(event));
        case QEvent::Close: return closeLeaves(watched, *static_cast<QCloseEvent*>(event));
        default: return false;
        }
    }
};

} // namespace

void installWindowExits()
{
    qApp->installEventFilter(new WindowExits(qApp));
}

void setExitAsks(QWidget& window, bool asks)
{
    window.setProperty(ExitAsksProperty, asks);
}

void setEscapeStays(QWidget& window)
{
    window.setProperty(EscapeStaysProperty, true);
}

void setHoldsRecord(QWidget& window)
{
    window.setProperty(HoldsRecordProperty, true);
}

void markSaved(QWidget& window)
{
    window.setProperty(TypedProperty, false);
}

bool holdsTypedData(const QWidget& window)
{
    return window.property(TypedProperty).toBool();
}

QPushButton* exitButton(QWidget& window)
{
    if (isQtDialog(window))
        return nullptr;
    QPushButton* found = nullptr;
    for (QPushButton* button : window.findChildren<QPushButton*>()) {
        if (button->window() != &window || !button->isVisible() || !isExitCaption(button->text()))
            continue;
        if (found)
            return nullptr;
        found = button;
    }
    return found;
}

} // namespace ui
