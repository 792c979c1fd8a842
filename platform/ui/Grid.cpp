/*
 * Grid draws through a GridDelegate and tells a new current cell only while announcesCurrentCell
 * holds.
 */
#include "ui/Grid.h"

#include "ui/GridDelegate.h"

#include <QScopedValueRollback>

namespace ui {

Grid::Grid(QWidget* parent) : QTableView(parent)
{
    setItemDelegate(new GridDelegate(this));
}

int Grid::sizeHintForColumn(int column) const
{
    QAbstractItemDelegate* delegate = itemDelegateForColumn(column);
    // Lives until the return, so the delegate keeps measured sizes only while Qt sizes this
    // column.
    const GridDelegate::Measurement measurement(delegate ? delegate : itemDelegate());
    return QTableView::sizeHintForColumn(column);
}

void Grid::currentChanged(const QModelIndex& current, const QModelIndex& previous)
{
    if (announcesCurrentCell())
        QTableView::currentChanged(current, previous);
    else
        // What QTableView adds to it is only the notice.
        QAbstractItemView::currentChanged(current, previous); // NOLINT(bugprone-parent-virtual-call)
}

void Grid::focusInEvent(QFocusEvent* event)
{
    // True only during Qt's focus-in handling, so the cell made current then goes untold.
    const QScopedValueRollback taking(takingFocus_, true);
    QTableView::focusInEvent(event);
}

} // namespace ui
