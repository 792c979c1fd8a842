#include "ui/ReaderRoles.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QApplication>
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

// A dialog's row of buttons, a panel as Qt tells it. Qt tells a widget
// focused while its focus proxy has the focus, and a dialog makes its
// default button the row's proxy: a reader asking for the focus met the
// unnamed row before the button. The row is told focused only when it holds
// the focus itself.
class ButtonRow : public QAccessibleWidget {
public:
    explicit ButtonRow(QWidget* row) : QAccessibleWidget(row, QAccessible::Grouping) {}

    QAccessible::State state() const override
    {
        QAccessible::State state = QAccessibleWidget::state();
        state.focused = QApplication::focusWidget() == widget();
        return state;
    }
};

QAccessibleInterface* partOfItsWindow(const QString& className, QObject* object)
{
    auto* widget = qobject_cast<QWidget*>(object);
    if (!widget || widget->isWindow())
        return nullptr;
    if (className == QLatin1String("QDialogButtonBox"))
        return new ButtonRow(widget);
    return toldAsAWindow(className) ? new WindowPart(widget) : nullptr;
}

} // namespace

void installReaderRoles()
{
    QAccessible::installFactory(partOfItsWindow);
}

} // namespace ui
