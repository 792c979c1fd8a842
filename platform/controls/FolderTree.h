#pragma once
// The folder list of the import and submission windows: a QTreeWidget whose
// change of current item is told to a screen reader only while the list has
// the focus. Qt's tree view sends an accessibility focus notice on every
// change of its current item, whatever control has the focus: a window that
// shows its folder as it opens would be read out at that folder before the
// control the focus rests on.

#include <QTreeWidget>

namespace controls {

class FolderTree : public QTreeWidget {
public:
    using QTreeWidget::QTreeWidget;

    // Whether a change of the current item is told to a screen reader now:
    // only with the focus, which makes the list the active window's focus.
    bool announcesCurrentItem() const { return hasFocus(); }

protected:
    void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;
};

} // namespace controls
