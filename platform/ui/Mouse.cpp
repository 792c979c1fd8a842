/*
 * An application-wide event filter watches every mouse-button release. On a left click into a
 * masked QLineEdit that has no selection and shows only its mask's empty text, it puts the caret
 * at position 0. The empty text for each mask is learned once from a throwaway QLineEdit and kept.
 * The filter never swallows the event.
 */
#include "ui/Mouse.h"

#include <QApplication>
#include <QHash>
#include <QLineEdit>
#include <QMouseEvent>

namespace ui {

namespace {

// ---- Masked fields ----

// What an empty field of the mask holds: its separators alone.
QString emptyText(const QString& mask)
{
    // Cache keyed by mask text, so each distinct mask builds a probe field only once for the life
    // of the program.
    static QHash<QString, QString> known;
    auto found = known.constFind(mask);
    if (found == known.constEnd()) {
        QLineEdit probe;
        probe.setInputMask(mask);
        found = known.insert(mask, probe.text());
    }
    return *found;
}

void clickedFromStart(QObject* watched, const QMouseEvent& click)
{
    auto* field = qobject_cast<QLineEdit*>(watched);
    // A field with typed text or a selection keeps the caret where the click put it.
    if (field && click.button() == Qt::LeftButton && !field->inputMask().isEmpty() && !field->hasSelectedText()
        && field->text() == emptyText(field->inputMask()))
        field->setCursorPosition(0);
}

class DesktopMouse : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::MouseButtonRelease)
            clickedFromStart(watched, *static_cast<QMouseEvent*>(event));
        // False lets every event, the release included, go on to its receiver as normal.
        return false;
    }
};

} // namespace

void installDesktopMouse()
{
    // Parented to qApp, so the filter lives as long as the application.
    qApp->installEventFilter(new DesktopMouse(qApp));
}

} // namespace ui
