/*
 * Draws a status-bar panel as a sunken QLabel with its text inset. In elided mode it paints the
 * text itself, cut at the right with an ellipsis, and asks for a minimum width of only the
 * ellipsis. It also offers the whole text as a tooltip when none is set.
 */
#include "StatusPanel.h"

#include <QHelpEvent>
#include <QPainter>
#include <QStyle>
#include <QToolTip>

namespace ocx {

namespace {

// Pixels between the bevel and the text.
constexpr int Indent = 3;

} // namespace

StatusPanel::StatusPanel(QWidget* parent, Text text) : QLabel(parent)
{
    setFrameStyle(QFrame::Panel | QFrame::Sunken);
    setTextFormat(Qt::PlainText);
    setIndent(Indent);
    // The mode lives in a dynamic property, which elides() reads back.
    setProperty(ElidedTextProperty, text == Text::Elided);
}

bool StatusPanel::elides() const
{
    return property(ElidedTextProperty).toBool();
}

QSize StatusPanel::minimumSizeHint() const
{
    const QSize whole = QLabel::minimumSizeHint();
    if (!elides())
        return whole;
    const int ellipsis = fontMetrics().horizontalAdvance(QStringLiteral("…"));
    // Room for the ellipsis, the indent on both sides and the frame on both sides, e.g. 8 + 6 + 2
    // = 16 with a 1-pixel frame; never below minimumWidth().
    return {qMax(minimumWidth(), ellipsis + 2 * Indent + 2 * frameWidth()), whole.height()};
}

bool StatusPanel::event(QEvent* event)
{
    // An explicit tooltip wins; returning true keeps QLabel from handling the event again.
    if (event->type() == QEvent::ToolTip && elides() && toolTip().isEmpty() && !text().isEmpty()) {
        QToolTip::showText(static_cast<QHelpEvent*>(event)->globalPos(), text(), this);
        return true;
    }
    return QLabel::event(event);
}

void StatusPanel::paintEvent(QPaintEvent* event)
{
    if (!elides()) {
        QLabel::paintEvent(event);
        return;
    }
    QPainter painter(this);
    drawFrame(&painter);
    // The indent on both sides keeps elided text off the bevel, as QLabel's own indent does for
    // whole text.
    const QRect area = contentsRect().adjusted(Indent, 0, -Indent, 0);
    const QString shown = fontMetrics().elidedText(text(), Qt::ElideRight, area.width());
    style()->drawItemText(&painter, area, int(QStyle::visualAlignment(layoutDirection(), alignment())), palette(),
                          isEnabled(), shown, foregroundRole());
}

} // namespace ocx
