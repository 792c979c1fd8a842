#pragma once
// The grids' default delegate: Qt's own look, measured faster while a grid
// sizes a column to its contents. Qt lays out the text of every row it
// measures (up to a thousand per column); a list's column mostly repeats a
// few texts. While a column is measured (a Measurement lives), an item whose
// sizing roles (display, font, alignment, check state, decoration, size
// hint) equal an earlier item's, value and type, gets the size measured
// for that one; nothing is kept once the measurement ends, so a later
// change of font or style is always measured afresh.
//
// A delegate derived from it must show an item from those roles and its
// column alone (displayText, initStyleOption); one whose size depends on
// anything else derives from QStyledItemDelegate and is measured as Qt does.

#include <QStyledItemDelegate>

#include <memory>

namespace ui {

class GridDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    explicit GridDelegate(QObject* parent = nullptr);
    ~GridDelegate() override;

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

    // One column's measurement by `delegate`, for as long as it lives; does
    // nothing for another kind of delegate, or one already measuring.
    class Measurement {
    public:
        explicit Measurement(QAbstractItemDelegate* delegate);
        ~Measurement();
        Measurement(const Measurement&) = delete;
        Measurement& operator=(const Measurement&) = delete;

    private:
        const GridDelegate* delegate_ = nullptr;
    };

private:
    struct Sizes;
    mutable std::unique_ptr<Sizes> measured_;
};

} // namespace ui
