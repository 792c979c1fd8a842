#include "WindowNames.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QAccessible>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMetaEnum>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QTextEdit>
#include <QWidget>

#include <algorithm>

namespace {

QString described(const QWidget& control)
{
    const QString name = control.objectName().isEmpty() ? QStringLiteral("(sin nombre)") : control.objectName();
    return QStringLiteral("%1 %2").arg(QString::fromLatin1(control.metaObject()->className()), name);
}

// What Qt hands a reader as the object's name.
QString heardName(QObject& object)
{
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(&object);
    return accessible ? accessible->text(QAccessible::Name).trimmed() : QString();
}

// The text of the label a reader is told names the control: a label beside
// it whose buddy it is (Qt also ties a field to its group box's title,
// which is no label of its own).
QString labelText(QWidget& control)
{
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(&control);
    if (!accessible)
        return {};
    for (const auto& [label, relation] : accessible->relations(QAccessible::Label)) {
        if (qobject_cast<QLabel*>(label->object())) {
            const QString text = label->text(QAccessible::Name).trimmed();
            if (!text.isEmpty())
                return text;
        }
    }
    return {};
}

bool isNamedByLabel(const QWidget& control);

// A group box whose title stands for the list alone: no other field, list
// or grid sits in it.
bool framesOnly(const QGroupBox& frame, const QWidget& list)
{
    const QList<QWidget*> parts = frame.findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
    return std::none_of(parts.cbegin(), parts.cend(), [&list](const QWidget* part) {
        return part != &list && (isNamedByLabel(*part) || qobject_cast<const QAbstractItemView*>(part));
    });
}

// What a reader names a drop-down list by: the texts of everything tied to
// it as its label ("labelled by": the labels whose buddy it is, the titled
// group box it sits in), in Qt's order. Empty unless one of them is the
// list's own: a label, or the title of a group box that frames it alone.
QString listName(QWidget& list)
{
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(&list);
    if (!accessible)
        return {};
    QStringList texts;
    bool own = false;
    for (const auto& [tied, relation] : accessible->relations(QAccessible::Label)) {
        const QString text = tied->text(QAccessible::Name).trimmed();
        if (text.isEmpty())
            continue;
        texts << text;
        const auto* frame = qobject_cast<const QGroupBox*>(tied->object());
        own = own || qobject_cast<const QLabel*>(tied->object()) || (frame && framesOnly(*frame, list));
    }
    return own ? texts.join(QLatin1Char(' ')) : QString();
}

bool isNamedByLabel(const QWidget& control)
{
    return qobject_cast<const QLineEdit*>(&control) || qobject_cast<const QAbstractSpinBox*>(&control)
           || qobject_cast<const QTextEdit*>(&control) || qobject_cast<const QPlainTextEdit*>(&control)
           || qobject_cast<const QComboBox*>(&control);
}

// The name the field, list or grid is known by; empty when it has none of
// its own. Qt on Linux hands a reader a drop-down list's current entry as
// its name: only what is tied to it as its label names it.
QString ownName(QWidget& control)
{
    if (qobject_cast<const QComboBox*>(&control))
        return listName(control);
    const QString set = control.accessibleName().trimmed();
    if (!set.isEmpty() || qobject_cast<const QAbstractItemView*>(&control))
        return set;
    return labelText(control);
}

QString groupCaption(const QWidget& control)
{
    const auto* group = qobject_cast<const QGroupBox*>(control.parentWidget());
    return group ? group->title().remove(QLatin1Char('&')) : QString();
}

// An option without its question is reported once for its frame.
void checkButtonName(QAbstractButton& button, QList<const QWidget*>& questionsReported, QStringList& findings)
{
    if (heardName(button).isEmpty())
        findings << QStringLiteral("%1 has no caption or name to be heard by").arg(described(button));
    auto* option = qobject_cast<QRadioButton*>(&button);
    if (!option || !heardWithin(*option).isEmpty() || questionsReported.contains(option->parentWidget()))
        return;
    questionsReported << option->parentWidget();
    findings << QStringLiteral("%1 \"%2\" is tied to no question it is heard within")
                    .arg(described(button), heardName(button));
}

void checkOwnName(QWidget& control, const QString& name, QStringList& findings)
{
    if (!name.isEmpty())
        return;
    if (qobject_cast<const QAbstractItemView*>(&control)) {
        findings << QStringLiteral("%1 has no name: name it by its caption or label").arg(described(control));
        return;
    }
    const QString caption = groupCaption(control);
    if (qobject_cast<const QComboBox*>(&control))
        findings << QStringLiteral("%1 is a drop-down list with no label of its own tied to it (a label whose buddy "
                                   "it is, or a group box that frames it alone): a reader hears its entry alone")
                        .arg(described(control));
    else if (caption.isEmpty())
        findings << QStringLiteral("%1 has no name and no label tied to it").arg(described(control));
    else
        findings << QStringLiteral("%1 is heard only by its group's caption \"%2\": tie its label to it or name it")
                        .arg(described(control), caption);
}

// The roles the Linux bridge hands on as a window (a frame), a dialog or an
// alert.
bool toldAsAWindow(QAccessible::Role role)
{
    switch (role) {
    case QAccessible::Window:
    case QAccessible::Border:
    case QAccessible::Dialog:
    case QAccessible::AlertMessage:
    case QAccessible::HelpBalloon:
    case QAccessible::Assistant: return true;
    default: return false;
    }
}

bool insideAWindowWithin(const QWidget& part, const QWidget& window)
{
    for (const QWidget* w = &part; w && w != &window; w = w->parentWidget()) {
        if (w->isWindow() || w->inherits("QMdiSubWindow"))
            return true;
    }
    return false;
}

} // namespace

QStringList heardWithin(QWidget& control)
{
    QStringList names;
    if (QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(&control)) {
        for (const auto& [label, relation] : accessible->relations(QAccessible::Label)) {
            const QString name = label->text(QAccessible::Name).trimmed();
            if (!name.isEmpty())
                names << name;
        }
    }
    return names;
}

QStringList checkPartsAreNoWindows(QWidget& window)
{
    QStringList findings;
    for (QWidget* part : window.findChildren<QWidget*>()) {
        if (insideAWindowWithin(*part, window))
            continue;
        QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(part);
        if (accessible && toldAsAWindow(accessible->role()))
            findings << QStringLiteral("%1 is told to a reader as a window of its own (role %2)")
                            .arg(described(*part), QString::fromLatin1(QMetaEnum::fromType<QAccessible::Role>().valueToKey(
                                                          accessible->role())));
    }
    return findings;
}

QStringList checkNames(const QList<QWidget*>& order)
{
    QStringList findings;
    QList<QPair<QString, const QWidget*>> named;
    QList<const QWidget*> questionsReported;
    for (QWidget* control : order) {
        if (auto* button = qobject_cast<QAbstractButton*>(control)) {
            checkButtonName(*button, questionsReported, findings);
            continue;
        }
        if (!isNamedByLabel(*control) && !qobject_cast<const QAbstractItemView*>(control))
            continue;
        const QString name = ownName(*control);
        checkOwnName(*control, name, findings);
        if (name.isEmpty())
            continue;
        const auto same = std::find_if(named.cbegin(), named.cend(), [&name](const auto& earlier) {
            return earlier.first.compare(name, Qt::CaseInsensitive) == 0;
        });
        if (same != named.cend())
            findings << QStringLiteral("%1 and %2 are both heard as \"%3\"")
                            .arg(described(*same->second), described(*control), name);
        else
            named.append({name, control});
    }
    return findings;
}
