#pragma once
// The grids' default delegate: Qt's own look, measured faster while a grid
// sizes a column to its contents. Qt lays out the text of every row it
// measures (up to a thousand per column). While a column is measured (a
// Measurement lives), an item whose sizing roles (display, font, alignment,
// check state, decoration, size hint) equal an earlier item's, value and
// type, gets the size measured for that one; an item that differs from an
// earlier one only in its display value, shown as one line of printable
// Latin-1 text with no check box or decoration (and no style sheet on the
// grid), gets the width Qt's layout gives that line: its advance in the
// font's metrics (the sum of its glyphs' own advances when the font's
// shaping rules leave them all alone, PlainGlyphs) with the overhang of its
// last glyph, rounded up, and the margin measured around the earlier one's. Only widths are asked while a
// column is measured; such an item has the earlier one's height. Nothing is
// kept once the measurement ends but what a font's glyphs measure, kept
// while the same font engine draws that font.
//
// A delegate derived from it must show an item from those roles and its
// column alone (displayText, initStyleOption); one whose size depends on
// anything else derives from QStyledItemDelegate and is measured as Qt does.

#include <QStyledItemDelegate>

#include <memory>
#include <vector>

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
    class PlainLines;
    struct MeasuredLook;
    struct Sizes;
    // The size of an item of `look` not measured yet.
    QSize sizeOfNew(MeasuredLook& look, const QStyleOptionViewItem& option, const QModelIndex& index) const;
    std::shared_ptr<PlainLines> plainLinesIn(const QFont& font) const;

    mutable std::unique_ptr<Sizes> measured_;
    // How plain lines measure in each font drawn, while the same font
    // engine draws it.
    mutable std::vector<std::shared_ptr<PlainLines>> plainLines_;
};

} // namespace ui
