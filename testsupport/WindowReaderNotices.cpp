#include "WindowReaderNotices.h"

#include <QWidget>

namespace {

ReaderNoticeLog* keeping = nullptr;

} // namespace

// Qt's own two functions, defined here in place of the library's: a test
// program's definitions come first to the dynamic linker, so Qt's widgets
// call these.
bool QAccessible::isActive()
{
    return keeping != nullptr;
}

// As Qt's own: a table's change is applied to its cells, then the notice
// goes to the installed handler, else to the bridge.
void QAccessible::updateAccessibility(QAccessibleEvent* event)
{
    QAccessibleInterface* told = keeping ? event->accessibleInterface() : nullptr;
    if (!told)
        return;
    if (event->type() == QAccessible::TableModelChanged && told->tableInterface())
        told->tableInterface()->modelChange(static_cast<QAccessibleTableModelChangeEvent*>(event));
    const UpdateHandler handler = installUpdateHandler(nullptr);
    installUpdateHandler(handler);
    if (handler)
        handler(event);
    else
        keeping->told(*event);
}

ReaderNoticeLog::ReaderNoticeLog()
{
    keeping = this;
}

ReaderNoticeLog::~ReaderNoticeLog()
{
    keeping = nullptr;
}

void ReaderNoticeLog::told(QAccessibleEvent& notice)
{
    QAccessibleInterface* told = notice.accessibleInterface();
    if (told && notice.child() >= 0 && told->child(notice.child()))
        told = told->child(notice.child());
    notices_ << ReaderNotice{notice.type(), notice.object(), notice.child(), told ? told->text(QAccessible::Name) : QString()};
}

QStringList ReaderNoticeLog::heardOf(const QObject& control) const
{
    QStringList heard;
    for (const ReaderNotice& notice : notices_) {
        const bool heardType = notice.type == QAccessible::Focus || notice.type == QAccessible::NameChanged;
        if (heardType && notice.object == &control && notice.child < 0)
            heard << notice.name;
    }
    return heard;
}

QStringList ReaderNoticeLog::renamesWithin(const QWidget& widget) const
{
    QStringList renames;
    for (const ReaderNotice& notice : notices_) {
        if (notice.type == QAccessible::NameChanged && notice.object
            && (notice.object == &widget || widget.isAncestorOf(qobject_cast<QWidget*>(notice.object.data()))))
            renames << notice.name;
    }
    return renames;
}

namespace {

void toldFocused(QAccessibleInterface& part, QStringList& found)
{
    if (part.state().focused)
        found << toldAs(part.role(), part.text(QAccessible::Name));
    for (int i = 0; i < part.childCount(); ++i) {
        if (QAccessibleInterface* child = part.child(i))
            toldFocused(*child, found);
    }
}

} // namespace

QStringList toldFocusedIn(QWidget& window)
{
    QStringList found;
    toldFocused(*QAccessible::queryAccessibleInterface(&window), found);
    return found;
}

QString toldAs(QAccessible::Role role, const QString& name)
{
    return QStringLiteral("%1 %2").arg(role).arg(name);
}
