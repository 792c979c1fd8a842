#pragma once
// A tab bar as a screen reader is told it: a list of page tabs named by its
// current tab, as Qt tells it, but a tab is told focused only while its bar
// holds the focus, and then only the current one. Qt tells the current tab
// of every bar focused, so a reader asking for the focus found a tab of a
// bar not in use. Made by the reader roles' factory (ReaderRoles.h).

#include <QAccessibleWidget>
#include <QHash>

class QTabBar;

namespace ui {

class TabBarPart : public QAccessibleWidget {
public:
    explicit TabBarPart(QTabBar* bar);
    ~TabBarPart() override;

    // The tabs first, then the bar's own child widgets (its scroll buttons).
    int childCount() const override;
    QAccessibleInterface* child(int index) const override;
    int indexOfChild(const QAccessibleInterface* child) const override;
    QAccessibleInterface* focusChild() const override;
    QString text(QAccessible::Text kind) const override;

private:
    QTabBar* bar() const;

    mutable QHash<int, QAccessible::Id> tabs_;
};

} // namespace ui
