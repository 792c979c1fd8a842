#include "ui/ReaderRoles.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QFrame>
#include <QStringList>

namespace ui {

namespace {

// The classes whose widgets Qt tells a reader are windows (a frame, a
// dialog, an alert), wherever they are placed.
bool toldAsAWindow(const QString& className)
{
    static const QStringList classes = {QStringLiteral("QFrame"), QStringLiteral("QRubberBand"),
                                        QStringLiteral("QDialog"), QStringLiteral("QMessageBox")};
    return classes.contains(className);
}

// A part of its window, told as a separator when it is drawn as a line. The
// role is read when asked, as a frame may be drawn otherwise later.
class WindowPart : public QAccessibleWidget {
public:
    explicit WindowPart(QWidget* widget) : QAccessibleWidget(widget, QAccessible::Client) {}

    QAccessible::Role role() const override
    {
        const auto* frame = qobject_cast<const QFrame*>(widget());
        const bool line = frame && (frame->frameShape() == QFrame::HLine || frame->frameShape() == QFrame::VLine);
        return line ? QAccessible::Separator : QAccessible::Client;
    }
};

QAccessibleInterface* partOfItsWindow(const QString& className, QObject* object)
{
    auto* widget = qobject_cast<QWidget*>(object);
    if (!widget || widget->isWindow() || !toldAsAWindow(className))
        return nullptr;
    return new WindowPart(widget);
}

} // namespace

void installReaderRoles()
{
    QAccessible::installFactory(partOfItsWindow);
}

} // namespace ui
