#include "ui/TabOrder.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QButtonGroup>
#include <QComboBox>
#include <QEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTextEdit>
#include <QWidget>

#include <algorithm>
#include <optional>

namespace ui {

namespace {

constexpr char SavesFieldsProperty[] = "grabaSusCampos";

// Only the chosen option of the group takes Tab; every option while none
// is chosen (or the chosen one cannot take the focus).
void tabStopOnChosen(const QList<QAbstractButton*>& group)
{
    const auto chosen = std::find_if(group.cbegin(), group.cend(), [](const QAbstractButton* option) {
        return option->isChecked() && option->isEnabled() && option->focusPolicy() != Qt::NoFocus;
    });
    for (QAbstractButton* option : group) {
        const bool stop = chosen == group.cend() || option == *chosen;
        const Qt::FocusPolicy policy = option->focusPolicy();
        if (policy != Qt::NoFocus)
            option->setFocusPolicy(stop ? Qt::FocusPolicy(policy | Qt::TabFocus)
                                        : Qt::FocusPolicy(policy & ~Qt::TabFocus));
    }
}

void tabStopOnChosenOf(QObject* watched)
{
    if (auto* option = qobject_cast<QRadioButton*>(watched))
        tabStopOnChosen(optionsTogether(*option));
}

// An option polished (before it is first shown) keeps its group's Tab stop
// on the chosen option as the choice changes.
void tabStopFollowsChoice(QObject* watched)
{
    auto* option = qobject_cast<QRadioButton*>(watched);
    if (!option)
        return;
    QObject::connect(option, &QAbstractButton::toggled, option,
                     [option] { tabStopOnChosen(optionsTogether(*option)); });
    tabStopOnChosen(optionsTogether(*option));
}

class ChosenOptionTabStops : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        switch (event->type()) {
        case QEvent::Polish: tabStopFollowsChoice(watched); break;
        // Qt hands Tab to the option that had the focus, and an option's
        // state decides whether it can be the stop.
        case QEvent::FocusOut:
        case QEvent::EnabledChange: tabStopOnChosenOf(watched); break;
        default: break;
        }
        return false;
    }
};

} // namespace

void installChosenOptionTabStops()
{
    qApp->installEventFilter(new ChosenOptionTabStops(qApp));
}

QList<QAbstractButton*> optionsTogether(QRadioButton& option)
{
    if (QButtonGroup* group = option.group())
        return group->buttons();
    if (!option.autoExclusive() || !option.parentWidget())
        return {};
    QList<QAbstractButton*> group;
    for (QRadioButton* sibling :
         option.parentWidget()->findChildren<QRadioButton*>(Qt::FindDirectChildrenOnly))
        if (sibling->autoExclusive() && !sibling->group())
            group << sibling;
    return group;
}

void putLastInTabOrder(std::initializer_list<QWidget*> controls)
{
    for (QWidget* control : controls) {
        QWidget* window = control->window();
        // The last control of the window's own chain that takes the focus
        // (Qt orders no other): a child window's controls are not part of it.
        QWidget* last = nullptr;
        for (QWidget* w = window->nextInFocusChain(); w && w != window; w = w->nextInFocusChain()) {
            if (w->window() == window && w != control && !control->isAncestorOf(w) && w->focusPolicy() != Qt::NoFocus)
                last = w;
        }
        if (last)
            QWidget::setTabOrder(last, control);
    }
}

void setSavesFields(QPushButton& button)
{
    button.setProperty(SavesFieldsProperty, true);
}

bool savesFields(const QPushButton& button)
{
    return button.property(SavesFieldsProperty).toBool();
}

namespace {

// Whether a field is read-only; nothing for a control that is no field.
std::optional<bool> fieldReadOnly(const QWidget& control)
{
    if (const auto* line = qobject_cast<const QLineEdit*>(&control))
        return line->isReadOnly();
    if (const auto* text = qobject_cast<const QTextEdit*>(&control))
        return text->isReadOnly();
    if (const auto* plain = qobject_cast<const QPlainTextEdit*>(&control))
        return plain->isReadOnly();
    if (const auto* spin = qobject_cast<const QAbstractSpinBox*>(&control))
        return spin->isReadOnly();
    return std::nullopt;
}

} // namespace

bool isReadOnlyField(const QWidget& control)
{
    return fieldReadOnly(control).value_or(false);
}

bool takesText(const QWidget& control)
{
    if (const auto* list = qobject_cast<const QComboBox*>(&control))
        return list->isEditable();
    return !fieldReadOnly(control).value_or(true);
}

QWidget* firstToTakeFocus(QWidget& area)
{
    const auto takesTabFocus = [&area](const QWidget& control) {
        return area.isAncestorOf(&control) && (control.focusPolicy() & Qt::TabFocus) && !control.focusProxy()
               && control.isEnabled() && control.isVisibleTo(&area);
    };
    QWidget* readOnly = nullptr;
    for (QWidget* next = area.nextInFocusChain(); next && next != &area; next = next->nextInFocusChain()) {
        if (!takesTabFocus(*next))
            continue;
        if (!isReadOnlyField(*next))
            return next;
        if (!readOnly)
            readOnly = next;
    }
    return readOnly;
}

} // namespace ui
