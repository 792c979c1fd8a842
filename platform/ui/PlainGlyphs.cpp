#include "ui/PlainGlyphs.h"

#include <QByteArray>
#include <QtEndian>

namespace ui {

namespace {

// A font table read as big-endian numbers; reading past its end gives
// nothing and marks the table unreadable.
class Table {
public:
    explicit Table(QByteArray bytes) : bytes_(std::move(bytes)) {}

    bool isEmpty() const { return bytes_.isEmpty(); }
    bool unreadable() const { return unreadable_; }

    quint16 u16(qint64 at) const
    {
        if (at < 0 || at + 2 > bytes_.size()) {
            unreadable_ = true;
            return 0;
        }
        return qFromBigEndian<quint16>(bytes_.constData() + at);
    }

    quint32 u32(qint64 at) const { return quint32(u16(at)) << 16 | u16(at + 2); }

private:
    QByteArray bytes_;
    mutable bool unreadable_ = false;
};

// Collects the glyphs the rules of a font name.
class Names {
public:
    explicit Names(std::vector<bool>& named) : named_(named) {}

    void glyph(quint32 glyph)
    {
        if (glyph >= named_.size())
            named_.resize(glyph + 1);
        named_[glyph] = true;
    }

    // A coverage table: the glyphs at which a lookup's subtable applies.
    void coverage(const Table& table, qint64 at)
    {
        const quint16 format = table.u16(at);
        const quint16 count = table.u16(at + 2);
        if (format == 1) {
            for (quint16 i = 0; i < count; ++i)
                glyph(table.u16(at + 4 + 2 * qint64(i)));
        } else if (format == 2) {
            for (quint16 i = 0; i < count; ++i) {
                const qint64 range = at + 4 + 6 * qint64(i);
                for (quint32 g = table.u16(range), last = table.u16(range + 2); g <= last; ++g)
                    glyph(g);
            }
        } else {
            unknown = true;
        }
    }

    // Every subtable of every lookup of a GSUB or GPOS table, whatever
    // feature or script uses it.
    void lookups(const Table& table, bool positioning)
    {
        if (table.isEmpty())
            return;
        const qint64 list = table.u16(8);
        if (list == 0)
            return;
        const quint16 count = table.u16(list);
        for (quint16 i = 0; i < count; ++i) {
            const qint64 lookup = list + table.u16(list + 2 + 2 * qint64(i));
            const quint16 type = table.u16(lookup);
            const quint16 subtables = table.u16(lookup + 4);
            for (quint16 j = 0; j < subtables; ++j)
                subtable(table, positioning, type, lookup + table.u16(lookup + 6 + 2 * qint64(j)));
        }
    }

    // The pairs of a kerning table, both glyphs of each.
    void kerningPairs(const Table& table)
    {
        if (table.isEmpty())
            return;
        if (table.u16(0) != 0) {
            unknown = true;
            return;
        }
        qint64 at = 4;
        for (quint16 i = 0, count = table.u16(2); i < count; ++i) {
            // Only pair lists; their length is their pairs' (the stored
            // one overflows in large tables).
            if (table.u16(at + 4) >> 8 != 0) {
                unknown = true;
                return;
            }
            const quint16 pairs = table.u16(at + 6);
            for (quint16 pair = 0; pair < pairs; ++pair) {
                glyph(table.u16(at + 14 + 6 * qint64(pair)));
                glyph(table.u16(at + 16 + 6 * qint64(pair)));
            }
            at += 14 + 6 * qint64(pairs);
        }
    }

    bool unknown = false;

private:
    void subtable(const Table& table, bool positioning, quint16 type, qint64 at)
    {
        const quint16 extension = positioning ? 9 : 7;
        const quint16 context = positioning ? 7 : 5;
        const quint16 chainedContext = positioning ? 8 : 6;
        const quint16 format = table.u16(at);
        if (type == extension) {
            const quint16 extended = table.u16(at + 2);
            if (format != 1 || extended == extension) {
                unknown = true;
                return;
            }
            subtable(table, positioning, extended, at + table.u32(at + 4));
        } else if (type == context && format == 3) {
            for (quint16 i = 0, count = table.u16(at + 2); i < count; ++i)
                coverage(table, at + table.u16(at + 6 + 2 * qint64(i)));
        } else if (type == chainedContext && format == 3) {
            // Backtrack, input and lookahead coverages, each after its count.
            qint64 sequence = at + 2;
            for (int part = 0; part < 3; ++part) {
                const quint16 count = table.u16(sequence);
                for (quint16 i = 0; i < count; ++i)
                    coverage(table, at + table.u16(sequence + 2 + 2 * qint64(i)));
                sequence += 2 + 2 * qint64(count);
            }
        } else {
            // Every other subtable names first the glyphs it applies at
            // (a mark attachment: the marks, never what they attach to).
            coverage(table, at + table.u16(at + 2));
        }
    }

    std::vector<bool>& named_;
};

} // namespace

PlainGlyphs::PlainGlyphs(const QRawFont& font)
{
    for (const char* apple : {"morx", "mort", "kerx", "trak"}) {
        if (!font.fontTable(apple).isEmpty()) {
            all_ = true;
            return;
        }
    }
    Names names(named_);
    const Table substitution(font.fontTable("GSUB"));
    const Table positioning(font.fontTable("GPOS"));
    const Table kerning(font.fontTable("kern"));
    names.lookups(substitution, false);
    names.lookups(positioning, true);
    names.kerningPairs(kerning);
    all_ = names.unknown || substitution.unreadable() || positioning.unreadable() || kerning.unreadable();
}

bool PlainGlyphs::leavesAlone(quint32 glyph) const
{
    return !all_ && (glyph >= named_.size() || !named_[glyph]);
}

} // namespace ui
