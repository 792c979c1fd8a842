#pragma once
// The grid every window of the suite shows: a QTableView whose change of
// current cell is told to a screen reader only while the grid has the focus.
// Qt's table view sends an accessibility focus notice on every change of its
// current cell, whatever control has the focus and whichever window is
// active: a list repositioned behind a modal window (after a save) would be
// read out as if the user had moved into it. Nor is the first cell Qt makes
// current as the grid takes the focus without one told: the grid's own
// focus follows, and the reader would hear that cell, then the grid.
// Its items are drawn by a GridDelegate, which sizes a column to its
// contents without laying out again each text it has already measured.

#include <QTableView>

namespace ui {

class Grid : public QTableView {
    Q_OBJECT
public:
    explicit Grid(QWidget* parent = nullptr);

    // Whether a change of the current cell is told to a screen reader now:
    // only with the focus, which makes the grid the active window's focus.
    bool announcesCurrentCell() const { return hasFocus() && !takingFocus_; }

protected:
    // Qt's width for the column, with the column's delegate measuring it
    // (GridDelegate::Measurement).
    int sizeHintForColumn(int column) const override;
    void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;
    void focusInEvent(QFocusEvent* event) override;

private:
    bool takingFocus_ = false;
};

} // namespace ui
