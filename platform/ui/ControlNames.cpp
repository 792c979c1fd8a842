#include "ui/ControlNames.h"

#include <QAbstractItemView>
#include <QGroupBox>
#include <QLabel>
#include <QWidget>

namespace ui {

namespace {

QString withoutAccessKeys(QString text)
{
    text.replace(QStringLiteral("&&"), QStringLiteral("\x01"));
    text.remove(QLatin1Char('&'));
    text.replace(QLatin1Char('\x01'), QLatin1Char('&'));
    return text;
}

} // namespace

QString drawnCaption(const QLabel& label)
{
    return label.buddy() ? withoutAccessKeys(label.text()) : label.text();
}

void tieLabel(QLabel& label, QWidget& control)
{
    if (label.buddy() == &control && label.parentWidget() == control.parentWidget())
        return;
    if (label.parentWidget() == control.parentWidget() && !label.text().contains(QLatin1Char('&')))
        label.setBuddy(&control);
    else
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
