#include "ui/Grid.h"

namespace ui {

void Grid::currentChanged(const QModelIndex& current, const QModelIndex& previous)
{
    if (announcesCurrentCell())
        QTableView::currentChanged(current, previous);
    else
        // What QTableView adds to it is only the notice.
        QAbstractItemView::currentChanged(current, previous); // NOLINT(bugprone-parent-virtual-call)
}

} // namespace ui
