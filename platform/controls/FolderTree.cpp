#include "controls/FolderTree.h"

namespace controls {

void FolderTree::currentChanged(const QModelIndex& current, const QModelIndex& previous)
{
    if (announcesCurrentItem())
        QTreeWidget::currentChanged(current, previous);
    else
        // What QTreeView adds to it is the notice (and a repaint that only
        // rows drawn whole with their focus need; these lists draw none).
        QAbstractItemView::currentChanged(current, previous); // NOLINT(bugprone-parent-virtual-call)
}

} // namespace controls
