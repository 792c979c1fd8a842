#include "ui/ControlNames.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QGroupBox>
#include <QLabel>
#include <QWidget>

namespace ui {

namespace {

// Qt names a field or a list by the label tied to it, never a grid or a
// button.
bool namedByItsLabel(const QWidget& control)
{
    return !qobject_cast<const QAbstractItemView*>(&control) && !qobject_cast<const QAbstractButton*>(&control);
}

QString withoutAccessKeys(QString text)
{
    text.replace(QStringLiteral("&&"), QStringLiteral("\x01"));
    text.remove(QLatin1Char('&'));
    text.replace(QLatin1Char('\x01'), QLatin1Char('&'));
    return text;
}

} // namespace

QWidget* questionFrame(QWidget& parent, const QString& question)
{
    auto* frame = new QWidget(&parent);
    frame->setAccessibleName(withoutAccessKeys(question).simplified());
    return frame;
}

QString drawnCaption(const QLabel& label)
{
    return label.buddy() ? withoutAccessKeys(label.text()) : label.text();
}

void tieLabel(QLabel& label, QWidget& control)
{
    const bool beside = label.parentWidget() == control.parentWidget();
    if (beside && !label.text().contains(QLatin1Char('&')))
        label.setBuddy(&control);
    if (!beside || label.buddy() != &control || !namedByItsLabel(control))
        control.setAccessibleName(drawnCaption(label).simplified());
}

void tieLabels(std::initializer_list<std::pair<QLabel*, QWidget*>> labelsAndControls)
{
    for (const auto& [label, control] : labelsAndControls)
        tieLabel(*label, *control);
}

void nameByCaptions(QWidget& control, const QStringList& captions)
{
    QStringList parts;
    for (const QString& caption : captions) {
        QString part = withoutAccessKeys(caption).simplified();
        while (part.endsWith(QLatin1Char(':')))
            part.chop(1);
        if (!part.trimmed().isEmpty())
            parts << part.trimmed();
    }
    control.setAccessibleName(parts.join(QLatin1Char(' ')));
}

void nameByFrame(QWidget& control)
{
    if (const auto* frame = qobject_cast<const QGroupBox*>(control.parentWidget()))
        nameByCaptions(control, {frame->title()});
}

void setFrameTitle(QGroupBox& frame, const QString& title)
{
    frame.setTitle(title);
    for (QAbstractItemView* view : frame.findChildren<QAbstractItemView*>(Qt::FindDirectChildrenOnly))
        nameByFrame(*view);
}

} // namespace ui
