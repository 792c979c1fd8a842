#pragma once
// The suite's text colours: every text role is drawn at least 4.5:1 against
// its background role, in every state a control can be in (enabled,
// read-only, disabled), and a locked field shows dark text on its grey box.
// The application palette is made readable once at start (Application.h);
// windows grey their fields only through the calls below.

class QColor;
class QPalette;
class QWidget;

namespace ui {

// The least contrast between a text and its background.
inline constexpr double MinimumContrast = 4.5;

// The contrast ratio of two colours (1 to 21), from their relative
// luminance as the accessibility guidelines define it.
double contrastRatio(const QColor& first, const QColor& second);

// Darkens (or, on a dark background, lightens) each text role that falls
// short of the least contrast against its background role, in every colour
// group; colours that already meet it are kept.
void makeReadable(QPalette& palette);

// A locked field: the grey box and black text in every state (locked), or
// the application's colours again (not locked).
void paintLocked(QWidget& field, bool locked);

// A field that shows the locked look whenever it is disabled, and its
// normal look otherwise.
void setLockedLook(QWidget& field);

} // namespace ui
