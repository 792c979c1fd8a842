#include "ui/ReaderRoles.h"

#include "ui/ReaderTabBar.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QApplication>
#include <QFrame>
#include <QStringList>
#include <QTabBar>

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

// A widget told focused only when it holds the focus itself. Qt tells a
// widget focused while its focus proxy has the focus: a dialog makes its
// default button its row's proxy, and a tab widget its tab bar, so a reader
// asking for the focus met an unnamed panel before the control.
class FocusedOnlyItself : public QAccessibleWidget {
public:
    FocusedOnlyItself(QWidget* widget, QAccessible::Role role) : QAccessibleWidget(widget, role) {}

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
        return new FocusedOnlyItself(widget, QAccessible::Grouping);
    if (className == QLatin1String("QTabWidget"))
        return new FocusedOnlyItself(widget, QAccessible::Client);
    if (auto* bar = qobject_cast<QTabBar*>(widget); bar && className == QLatin1String("QTabBar"))
        return new TabBarPart(bar);
    return toldAsAWindow(className) ? new WindowPart(widget) : nullptr;
}

} // namespace

void installReaderRoles()
{
    QAccessible::installFactory(partOfItsWindow);
}

} // namespace ui
