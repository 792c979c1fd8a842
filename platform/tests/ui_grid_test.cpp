// The suite's grid tells a screen reader of its current cell only while it
// has the focus: a list moved behind a modal window is not read out.

#include "WindowWaysOut.h"
#include "ui/Grid.h"

#include <QApplication>
#include <QLineEdit>
#include <QScrollBar>
#include <QStandardItemModel>
#include <QVBoxLayout>
#include <gtest/gtest.h>

namespace {

// Qt tells a screen reader only while accessibility is active, which the
// offscreen platform never makes it: the grid's decision is tested instead,
// and that the rest of a change of current cell still happens.
TEST(Grid, TellsTheReaderOfItsCurrentCellOnlyWithTheFocus)
{
    enum class Focus { Grid, OtherControl, OtherWindow };
    const struct {
        Focus focus;
        bool tells;
    } cases[] = {{Focus::Grid, true}, {Focus::OtherControl, false}, {Focus::OtherWindow, false}};
    for (const auto& c : cases) {
        QWidget window;
        auto* layout = new QVBoxLayout(&window);
        auto* field = new QLineEdit(&window);
        auto* grid = new ui::Grid(&window);
        QStandardItemModel rows(200, 2);
        grid->setModel(&rows);
        layout->addWidget(field);
        layout->addWidget(grid);
        showActive(window);
        (c.focus == Focus::OtherControl ? static_cast<QWidget*>(field) : grid)->setFocus();
        QWidget modal;
        if (c.focus == Focus::OtherWindow)
            showActive(modal);

        EXPECT_EQ(grid->announcesCurrentCell(), c.tells) << int(c.focus);
        grid->setCurrentIndex(rows.index(150, 0));
        EXPECT_EQ(grid->currentIndex().row(), 150);
        // The list still follows its current row.
        EXPECT_GT(grid->verticalScrollBar()->value(), 0) << int(c.focus);
    }
}

} // namespace
