#pragma once
// The glyphs of a font that text shaping leaves alone: no lookup of its
// OpenType substitution or positioning tables, and no pair of its kerning
// table, names them, so a run of them is laid out glyph after glyph, each
// with the advance it has on its own. A font with Apple's layout tables, or
// tables this reading cannot follow, leaves no glyph alone.

#include <QRawFont>

#include <vector>

namespace ui {

class PlainGlyphs {
public:
    explicit PlainGlyphs(const QRawFont& font);

    bool leavesAlone(quint32 glyph) const;

private:
    // Glyphs named by a rule, by glyph index.
    std::vector<bool> named_;
    bool all_ = false;
};

} // namespace ui
