// The suite's grid tells a screen reader of its current cell only while it
// has the focus: a list moved behind a modal window is not read out; and it
// sizes its columns to their contents exactly as Qt's table view does, each
// look measured once.

#include "WindowReaderNotices.h"
#include "WindowWaysOut.h"
#include "ui/Grid.h"
#include "ui/GridDelegate.h"

#include <QApplication>
#include <QLineEdit>
#include <QFont>
#include <QHeaderView>
#include <QProxyStyle>
#include <QScrollBar>
#include <QStandardItemModel>
#include <QTest>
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

// Entered with no current cell, the grid makes its first cell current as Qt
// does, but a reader hears the grid once, by its name, and not that cell
// first; moved in, it hears each cell.
TEST(Grid, EnteredWithoutACurrentCellIsHeardOnceByItsName)
{
    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    auto* field = new QLineEdit(&window);
    auto* grid = new ui::Grid(&window);
    grid->setAccessibleName(QStringLiteral("Declaraciones Registradas"));
    QStandardItemModel rows(3, 2);
    for (int row = 0; row < 3; ++row)
        for (int column = 0; column < 2; ++column)
            rows.setItem(row, column, new QStandardItem(QString::number(row * 2 + column)));
    grid->setModel(&rows);
    layout->addWidget(field);
    layout->addWidget(grid);
    showActive(window);
    field->setFocus();
    ASSERT_FALSE(grid->currentIndex().isValid());

    const ReaderNoticeLog heard;
    const auto focusNotices = [&heard, grid] {
        QStringList names;
        for (const ReaderNotice& notice : heard.notices())
            if (notice.object == grid && notice.type == QAccessible::Focus)
                names << notice.name;
        return names;
    };
    QTest::keyClick(field, Qt::Key_Tab);
    ASSERT_TRUE(grid->hasFocus());
    EXPECT_EQ(grid->currentIndex(), rows.index(0, 0));
    EXPECT_EQ(focusNotices(), QStringList{QStringLiteral("Declaraciones Registradas")});

    QTest::keyClick(grid, Qt::Key_Down);
    EXPECT_EQ(focusNotices(), (QStringList{QStringLiteral("Declaraciones Registradas"), QStringLiteral("2")}));
}

// Each column repeats one look and then shows an item that differs from it
// only in a sizing role or in its value's type (the number 1 and true compare
// equal), which must be measured again.
QStandardItemModel* repeatedLooks(QObject* parent)
{
    auto* model = new QStandardItemModel(0, 4, parent);
    QFont bold;
    bold.setBold(true);
    const auto item = [](const QVariant& display) {
        auto* made = new QStandardItem;
        made->setData(display, Qt::DisplayRole);
        return made;
    };
    for (int row = 0; row < 30; ++row) {
        const bool last = row == 29;
        QList<QStandardItem*> items{item(QStringLiteral("little fir tilt")), item(1),
                                    item(QStringLiteral("Total")), item(QStringLiteral("little fir tilt"))};
        if (last) {
            items[0]->setFont(bold);
            items[1]->setData(true, Qt::DisplayRole);
            items[2]->setCheckState(Qt::Checked);
        }
        model->appendRow(items);
    }
    return model;
}

std::vector<int> widthsAfterSizing(QTableView& view, QAbstractItemModel& model)
{
    view.setModel(&model);
    view.resize(400, 300);
    view.show();
    view.resizeColumnsToContents();
    std::vector<int> widths;
    for (int column = 0; column < model.columnCount(); ++column)
        widths.push_back(view.columnWidth(column));
    return widths;
}

TEST(GridDelegate, SizesEachColumnExactlyAsQtsTableView)
{
    QWidget owner;
    QStandardItemModel* model = repeatedLooks(&owner);
    QTableView plain;
    const std::vector<int> qts = widthsAfterSizing(plain, *model);
    // The fixture shows the fault: a bold last item is wider than the
    // plain ones of its column (column 3 has only those).
    ASSERT_GT(qts[0], qts[3]);
    ui::Grid grid;
    EXPECT_EQ(widthsAfterSizing(grid, *model), qts);
}

// Counts the items it lays out in full.
class CountingDelegate : public ui::GridDelegate {
public:
    using ui::GridDelegate::GridDelegate;
    mutable int laidOut = 0;

protected:
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override
    {
        ++laidOut;
        ui::GridDelegate::initStyleOption(option, index);
    }
};

TEST(GridDelegate, MeasuresEachDistinctItemOfAColumnOnceAndKeepsNothingAfterwards)
{
    QStandardItemModel model(1000, 1);
    const QStringList texts{QStringLiteral("A"), QStringLiteral("Bbbbbb"), QStringLiteral("Cc")};
    for (int row = 0; row < model.rowCount(); ++row)
        model.setData(model.index(row, 0), texts.at(row % texts.size()));
    ui::Grid grid;
    auto* delegate = new CountingDelegate(&grid);
    grid.setItemDelegate(delegate);
    grid.setModel(&model);
    QTableView plain;
    plain.setModel(&model);

    grid.resizeColumnToContents(0);
    plain.resizeColumnToContents(0);
    EXPECT_EQ(delegate->laidOut, 3);
    EXPECT_EQ(grid.columnWidth(0), plain.columnWidth(0));

    // A later measurement sees the items as they are now.
    model.setData(model.index(999, 0), QStringLiteral("Bbbbbb and much more"));
    delegate->laidOut = 0;
    grid.resizeColumnToContents(0);
    plain.resizeColumnToContents(0);
    EXPECT_EQ(delegate->laidOut, 4);
    EXPECT_EQ(grid.columnWidth(0), plain.columnWidth(0));
    EXPECT_GT(grid.columnWidth(0), grid.horizontalHeader()->sectionSizeHint(0));
}

// A grid that shows the options its view gives each item to measure.
class GridOptions : public ui::Grid {
public:
    QStyleOptionViewItem itemOption() const
    {
        QStyleOptionViewItem option;
        initViewItemOption(&option);
        return option;
    }
};

// Counts the items the style lays out.
class CountingStyle : public QProxyStyle {
public:
    mutable int laidOut = 0;

    QSize sizeFromContents(ContentsType type, const QStyleOption* option, const QSize& size,
                           const QWidget* widget) const override
    {
        laidOut += type == CT_ItemViewItem;
        return QProxyStyle::sizeFromContents(type, option, size, widget);
    }
};

// An item that differs from one already measured only in its text, a
// single line of printable Latin-1, is measured by its text's width in the
// font's metrics; the rest Qt lays out. Each must get the very size
// QStyledItemDelegate gives it, in the grid's font, a bold and an italic
// one (whose last glyph may overhang its advance), another family, and
// under a style sheet.
TEST(GridDelegate, GivesEachTextTheSizeQtLaysItOutIn)
{
    const struct {
        QString text;
        bool laidOutByTheStyle;
    } cases[] = {
        {QStringLiteral("20100066603"), true},  // the first of its look
        {QStringLiteral("11111111111"), false},
        {QStringLiteral("00000000000000100009"), false},
        {QStringLiteral("7"), false},
        {QString(), false},
        {QStringLiteral("10/12/2011"), false},
        {QStringLiteral("(1,234,567.89)"), false},
        {QStringLiteral("RUC         x"), false},
        {QStringLiteral("  leading spaces"), false},
        {QStringLiteral("AVATAR Tea WAVE"), false},
        {QStringLiteral("office fluffy affine"), false},
        {QStringLiteral("leaf"), false},
        {QStringLiteral("fjord If"), false},
        {QStringLiteral("Ñandú, año, pingüino, ÁÉÍÓÚ ÿ"), false},
        {QStringLiteral("¿El Comprobante de pago está sujeto a Detracción?"), false},
        {QStringLiteral("Nº de comprobantes de pago / Nº Póliza-Aduana; 100% «sí» ±1 µ"), false},
        {QStringLiteral("ADQUISICIONES INTERNAS DE BIENES Y SERVICIOS GRAVADOS CON EL IMPUESTO GENERAL A LAS VENTAS "
                        "Y EL IMPUESTO SELECTIVO AL CONSUMO, CON DERECHO A CREDITO FISCAL"),
         false},
        {QStringLiteral("trailing space "), true},
        {QStringLiteral("tab\tbetween"), true},
        {QStringLiteral("two\nlines"), true},
        {QStringLiteral("soft\u00adhyphen"), true},
        {QStringLiteral("€ 100"), true},
        {QStringLiteral("e\u0301"), true},
    };
    QStandardItemModel model(0, 1);
    int laidOutByTheStyle = 0;
    for (const auto& c : cases) {
        model.appendRow(new QStandardItem(c.text));
        laidOutByTheStyle += c.laidOutByTheStyle;
    }
    QFont bold = QApplication::font();
    bold.setBold(true);
    QFont italic = QApplication::font();
    italic.setItalic(true);
    QFont other(QStringLiteral("DejaVu Sans"));
    other.setPixelSize(13);
    const QString noSheet;
    // A sheet that bounds an item's width: every item is laid out by it.
    const QString sheet = QStringLiteral("QTableView::item { min-width: 60px; padding: 0 3px; }");
    const struct {
        QFont font;
        QString sheet;
    } looks[] = {{QApplication::font(), noSheet}, {bold, noSheet}, {italic, noSheet}, {other, noSheet},
                 {QApplication::font(), sheet}};
    for (const auto& [font, styleSheet] : looks) {
        GridOptions grid;
        CountingStyle style;
        grid.setStyle(&style);
        grid.setFont(font);
        grid.setStyleSheet(styleSheet);
        grid.setModel(&model);
        const QStyleOptionViewItem option = grid.itemOption();
        QAbstractItemDelegate* delegate = grid.itemDelegate();
        std::vector<QSize> sizes;
        {
            const ui::GridDelegate::Measurement measurement(delegate);
            for (int row = 0; row < model.rowCount(); ++row)
                sizes.push_back(delegate->sizeHint(option, model.index(row, 0)));
        }
        EXPECT_EQ(style.laidOut, styleSheet.isEmpty() ? laidOutByTheStyle : model.rowCount())
            << font.toString().toStdString();
        QStyledItemDelegate qts;
        for (int row = 0; row < model.rowCount(); ++row) {
            EXPECT_EQ(sizes[std::size_t(row)], qts.sizeHint(option, model.index(row, 0)))
                << font.toString().toStdString() << " \"" << cases[row].text.toStdString() << '"';
        }
    }
}

} // namespace
