#include "ui/GridDelegate.h"

#include "ui/PlainGlyphs.h"

#include <QApplication>
#include <QByteArray>
#include <QFontMetricsF>
#include <QHash>
#include <QRawFont>
#include <QStyle>

#include <array>
#include <bitset>
#include <optional>
#include <vector>

namespace ui {

namespace {

// What Qt's item layout reads from the model for a size: the display role,
// then the others, which make an item's look.
constexpr std::array SizingRoles{Qt::DisplayRole,    Qt::FontRole,       Qt::TextAlignmentRole,
                                 Qt::CheckStateRole, Qt::DecorationRole, Qt::SizeHintRole};
constexpr std::size_t LookRoles = SizingRoles.size() - 1;
using RoleData = std::array<QModelRoleData, SizingRoles.size()>;
using Look = std::array<QVariant, LookRoles>;

RoleData sizingRolesOf(const QModelIndex& index)
{
    RoleData data{QModelRoleData(SizingRoles[0]), QModelRoleData(SizingRoles[1]), QModelRoleData(SizingRoles[2]),
                  QModelRoleData(SizingRoles[3]), QModelRoleData(SizingRoles[4]), QModelRoleData(SizingRoles[5])};
    index.multiData(data);
    return data;
}

// Values of different types may compare equal (the number 1 and true) yet
// show differently.
bool same(const QVariant& a, const QVariant& b)
{
    // Most roles are unset on every item.
    if (!a.isValid() || !b.isValid())
        return a.isValid() == b.isValid();
    if (a.metaType() != b.metaType())
        return false;
    // Most displays are texts.
    if (a.typeId() == QMetaType::QString)
        return *static_cast<const QString*>(a.constData()) == *static_cast<const QString*>(b.constData());
    return a == b;
}

bool sameLook(const Look& look, const RoleData& data)
{
    for (std::size_t i = 0; i < LookRoles; ++i) {
        if (!same(look[i], data[i + 1].data()))
            return false;
    }
    return true;
}

// A display value, told apart by its value and type.
struct Display {
    QVariant value;
    friend bool operator==(const Display& a, const Display& b) { return same(a.value, b.value); }
};

size_t qHash(const Display& display, size_t seed)
{
    const QVariant& value = display.value;
    const int type = value.typeId();
    switch (type) {
    case QMetaType::QString: return ::qHash(*static_cast<const QString*>(value.constData()), seed ^ size_t(type));
    case QMetaType::QByteArray: return ::qHash(value.toByteArray(), seed ^ size_t(type));
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong: return ::qHash(value.toLongLong(), seed ^ size_t(type));
    case QMetaType::Double: return ::qHash(value.toDouble(), seed ^ size_t(type));
    default: return ::qHash(type, seed);
    }
}

// The characters Qt lays out in `font` as glyphs of that font itself (no
// fallback font, whose metrics could differ), each with its own width: the
// printable Latin-1 ones it has (no control character, no soft hyphen).
using Characters = std::bitset<256>;

Characters plainCharactersOf(const QRawFont& raw)
{
    Characters characters;
    for (char16_t c = 0x20; c <= 0xff; ++c) {
        if ((c < 0x7f || c > 0xa0) && c != 0xad && raw.supportsCharacter(QChar(c)))
            characters.set(c);
    }
    return characters;
}

// Whether Qt lays `text` out as one line whose natural width is its advance
// and the overhang of its last glyph: plain characters only, and no
// trailing space (a line's trailing spaces are left out of its width).
bool isPlainLine(const QString& text, const Characters& plain)
{
    for (const QChar c : text) {
        if (c.unicode() >= plain.size() || !plain.test(c.unicode()))
            return false;
    }
    return text.isEmpty() || text.back() != u' ';
}

// Options that lay an item's text out as one line alone: no check box, no
// decoration, and no width to wrap it in (a view measuring its items gives
// none; a decoration above or below would give its own).
bool laysOutOneLine(const QStyleOptionViewItem& option)
{
    using Item = QStyleOptionViewItem;
    const bool unbounded = !option.rect.isValid()
                           && (option.decorationPosition == Item::Left || option.decorationPosition == Item::Right);
    const auto features = option.features & ~(Item::Alternate | Item::WrapText);
    return features == Item::HasDisplay && (unbounded || !(option.features & Item::WrapText));
}

} // namespace

// How Qt lays plain lines out in one font, drawn by one font engine.
class GridDelegate::PlainLines {
public:
    PlainLines(const QFont& font, const QRawFont& raw)
        : font_(font), metrics_(font), raw_(raw), glyphs_(raw_), plain_(plainCharactersOf(raw_))
    {
    }

    bool drawsAs(const QFont& font, const QRawFont& raw) const { return font_ == font && raw_ == raw; }
    const QFont& font() const { return font_; }
    bool isPlain(const QString& text) const { return isPlainLine(text, plain_); }

    // The natural width of a plain line as Qt's view item layout rounds it:
    // its advance, and the overhang past it of its last glyph (a negative
    // right bearing), both in QFixed's 1/64 pixel, rounded up. A line of
    // glyphs the font's rules leave alone is the sum of their own advances;
    // another is shaped whole.
    int width(const QString& text)
    {
        if (text.isEmpty())
            return 0;
        int advance = 0;
        for (const QChar c : text) {
            const Character& character = characterOf(c.unicode());
            if (!character.leftAlone) {
                advance = fixed(metrics_.horizontalAdvance(text));
                break;
            }
            advance += character.advance;
        }
        return (advance + characterOf(text.back().unicode()).overhang + 63) / 64;
    }

private:
    struct Character {
        bool known = false;
        bool leftAlone = false;
        int advance = 0;
        int overhang = 0;
    };

    static int fixed(qreal value) { return qRound(value * 64); }

    const Character& characterOf(char16_t c)
    {
        Character& character = characters_[c];
        if (!character.known) {
            const QString alone(QChar{c});
            const QList<quint32> glyphs = raw_.glyphIndexesForString(alone);
            character.known = true;
            character.leftAlone = glyphs.size() == 1 && glyphs_.leavesAlone(glyphs.front());
            character.advance = fixed(metrics_.horizontalAdvance(alone));
            character.overhang = std::max(0, -fixed(metrics_.rightBearing(QChar{c})));
        }
        return character;
    }

    QFont font_;
    QFontMetricsF metrics_;
    QRawFont raw_;
    PlainGlyphs glyphs_;
    Characters plain_;
    std::array<Character, 256> characters_;
};

// The items of one look measured so far, by display value.
struct GridDelegate::MeasuredLook {
    Look look;
    QHash<Display, QSize> sizes;
    // Once an item of this look was laid out as a plain line, another one
    // in the same font is its text's width and the margin around it.
    struct PlainText {
        std::shared_ptr<PlainLines> lines;
        std::optional<int> margin;
        int height = 0;
    };
    std::optional<PlainText> plainText;

    // What is known of plain lines of this look in `font`; none for a
    // second font.
    PlainText* plainTextIn(const QFont& font, const GridDelegate& delegate)
    {
        if (!plainText)
            plainText.emplace(PlainText{delegate.plainLinesIn(font), std::nullopt, 0});
        return plainText->lines->font() == font ? &*plainText : nullptr;
    }
};

struct GridDelegate::Sizes {
    std::vector<MeasuredLook> looks;

    // Whether `style` may bound an item's width: a style sheet's may.
    bool boundsItems(const QStyle* style)
    {
        if (style != checkedStyle) {
            checkedStyle = style;
            styleBoundsItems = style->inherits("QStyleSheetStyle");
        }
        return styleBoundsItems;
    }
    const QStyle* checkedStyle = nullptr;
    bool styleBoundsItems = false;

    MeasuredLook& lookOf(const RoleData& data)
    {
        for (MeasuredLook& measured : looks) {
            if (sameLook(measured.look, data))
                return measured;
        }
        MeasuredLook& added = looks.emplace_back();
        for (std::size_t i = 0; i < LookRoles; ++i)
            added.look[i] = data[i + 1].data();
        return added;
    }
};

GridDelegate::GridDelegate(QObject* parent) : QStyledItemDelegate(parent) {}

GridDelegate::~GridDelegate() = default;

QSize GridDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    if (!measured_)
        return QStyledItemDelegate::sizeHint(option, index);
    const RoleData data = sizingRolesOf(index);
    MeasuredLook& look = measured_->lookOf(data);
    Display display{data[0].data()};
    if (const auto found = look.sizes.constFind(display); found != look.sizes.cend())
        return *found;
    const QSize size = sizeOfNew(look, option, index);
    look.sizes.insert(std::move(display), size);
    return size;
}

QSize GridDelegate::sizeOfNew(MeasuredLook& look, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    // Qt answers from the size hint role itself.
    if (look.look[LookRoles - 1].isValid())
        return QStyledItemDelegate::sizeHint(option, index);
    const QWidget* widget = option.widget;
    const QStyle* style = widget ? widget->style() : QApplication::style();
    QStyleOptionViewItem item = option;
    initStyleOption(&item, index);
    const bool byItsText = laysOutOneLine(item) && !measured_->boundsItems(style);
    MeasuredLook::PlainText* plain = byItsText ? look.plainTextIn(item.font, *this) : nullptr;
    if (plain && !plain->lines->isPlain(item.text))
        plain = nullptr;
    if (plain && plain->margin)
        return {plain->lines->width(item.text) + *plain->margin, plain->height};
    // As QStyledItemDelegate::sizeHint does, with the options already made.
    const QSize size = style->sizeFromContents(QStyle::CT_ItemViewItem, &item, QSize(), widget);
    if (plain) {
        plain->margin = size.width() - plain->lines->width(item.text);
        plain->height = size.height();
    }
    return size;
}

std::shared_ptr<GridDelegate::PlainLines> GridDelegate::plainLinesIn(const QFont& font) const
{
    const QRawFont raw = QRawFont::fromFont(font);
    for (const auto& lines : plainLines_) {
        if (lines->drawsAs(font, raw))
            return lines;
    }
    // A grid shows few fonts; a font now drawn by another engine is measured afresh.
    constexpr std::size_t Kept = 8;
    if (plainLines_.size() == Kept)
        plainLines_.erase(plainLines_.begin());
    return plainLines_.emplace_back(std::make_shared<PlainLines>(font, raw));
}

GridDelegate::Measurement::Measurement(QAbstractItemDelegate* delegate)
{
    const auto* grid = qobject_cast<const GridDelegate*>(delegate);
    if (grid && !grid->measured_) {
        delegate_ = grid;
        grid->measured_ = std::make_unique<Sizes>();
    }
}

GridDelegate::Measurement::~Measurement()
{
    if (delegate_)
        delegate_->measured_.reset();
}

} // namespace ui
