/*
 * Lets a test act as a listening screen reader by defining QAccessible::isActive and
 * updateAccessibility, so Qt's widgets send accessibility events while a ReaderNoticeLog exists.
 * The file-level pointer `keeping` holds the most recently constructed log, and the destructor
 * clears it. Each event goes to the installed update handler if there is one, otherwise to told(),
 * which logs its type, object, child and the name at that moment. heardOf, renamesWithin and heard
 * replay the log, and catchUp stamps what a late reader finds. toldFocusedIn walks a window's
 * accessibility tree for the parts marked focused.
 */
#include "WindowReaderNotices.h"

#include <QApplication>
#include <QHash>
#include <QWidget>

#include <utility>

namespace {

// The log notices go to. While it is null no reader listens: isActive returns false and
// updateAccessibility drops every event.
ReaderNoticeLog* keeping = nullptr;

QString nameNow(const ReaderNotice& notice)
{
    // Asks the object's interface again for the name it has now. When the object is gone, has no
    // interface, or its item no longer exists, the name logged with the notice is used instead.
    QAccessibleInterface* told = notice.object ? QAccessible::queryAccessibleInterface(notice.object) : nullptr;
    if (told && notice.child >= 0)
        told = told->child(notice.child);
    return told ? told->text(QAccessible::Name) : notice.name;
}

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
    // installUpdateHandler returns the handler it replaces, so installing null and then
    // reinstalling what came back reads the current handler and leaves it in place.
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
    // The item's name is logged only when the item exists; otherwise the whole object's name
    // stands for it.
    if (told && notice.child() >= 0 && told->child(notice.child()))
        told = told->child(notice.child());
    ReaderNotice logged;
    logged.type = notice.type();
    logged.object = notice.object();
    logged.child = notice.child();
    logged.name = told ? told->text(QAccessible::Name) : QString();
    notices_ << logged;
}

QStringList ReaderNoticeLog::heardOf(const QObject& control) const
{
    QStringList heard;
    for (const ReaderNotice& notice : notices_) {
        // Only focus and rename notices of the control itself count (child < 0), not notices of
        // its items.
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

// Each notice not yet read is stamped once with the focus widget and the name at this call. Later
// calls leave it alone, so it keeps what held when the reader first came to it.
void ReaderNoticeLog::catchUp()
{
    for (ReaderNotice& notice : notices_) {
        if (!notice.read) {
            notice.read = true;
            notice.focusWhenRead = QApplication::focusWidget();
            notice.nameWhenRead = nameNow(notice);
        }
    }
}

// Traced in step: Focus A "x", rename A "y", Focus B "b", Focus A "z" gives "x", "y", "b", "y".
// The last focus repeats the cached "y", because a part's logged name is taken only at its first
// focus.
QStringList ReaderNoticeLog::heard(Pace pace) const
{
    using Part = std::pair<const QObject*, int>;
    QHash<Part, QString> known;
    Part focused{nullptr, -1};
    QStringList heard;
    for (const ReaderNotice& notice : notices_) {
        const Part part{notice.object.data(), notice.child};
        const bool late = pace == Pace::Late;
        if (late)
            focused = {notice.read ? notice.focusWhenRead.data() : QApplication::focusWidget(), -1};
        if (notice.type == QAccessible::Focus) {
            if (!late)
                focused = part;
            if (!known.contains(part))
                known.insert(part, !late ? notice.name : notice.read ? notice.nameWhenRead : nameNow(notice));
            heard << known.value(part);
        } else if (notice.type == QAccessible::NameChanged) {
            known.insert(part, notice.name);
            if (part == focused)
                heard << notice.name;
        }
    }
    return heard;
}

namespace {

// Depth first, each part before its children, which gives the order in which a reader walking the
// tree meets them.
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
    // The role is written as its enum number, then a space, then the name.
    return QStringLiteral("%1 %2").arg(role).arg(name);
}
