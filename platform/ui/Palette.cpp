/*
 * Computes the relative luminance and contrast ratio of colours by the WCAG sRGB formula.
 * makeReadable uses them to move each text role of a palette towards black or white until it
 * reaches MinimumContrast on its background, in the Active, Inactive and Disabled groups.
 * paintLocked switches a field between a grey, black-text look and the application's colours in
 * all groups. setLockedLook sets that look only in the Disabled group, so it shows just while the
 * field is disabled.
 */
#include "ui/Palette.h"

#include <QApplication>
#include <QColor>
#include <QPalette>
#include <QWidget>

#include <cmath>
#include <utility>

namespace ui {

namespace {

const QColor LockedBackground(0xC0, 0xC0, 0xC0);
const QColor LockedText(Qt::black);

constexpr QPalette::ColorGroup Groups[] = {QPalette::Active, QPalette::Inactive, QPalette::Disabled};

// Each text role and the background it is drawn on.
constexpr std::pair<QPalette::ColorRole, QPalette::ColorRole> TextOnBackground[] = {
    {QPalette::Text, QPalette::Base},
    {QPalette::WindowText, QPalette::Window},
    {QPalette::ButtonText, QPalette::Button},
    {QPalette::HighlightedText, QPalette::Highlight},
    {QPalette::ToolTipText, QPalette::ToolTipBase},
};

constexpr QPalette::ColorRole Backgrounds[] = {QPalette::Base, QPalette::Window, QPalette::Button};
constexpr QPalette::ColorRole Texts[] = {QPalette::Text, QPalette::WindowText, QPalette::ButtonText};

double channel(double value)
{
    // Turns a gamma-encoded sRGB channel in 0..1 into linear light before it is weighted.
    return value <= 0.04045 ? value / 12.92 : std::pow((value + 0.055) / 1.055, 2.4);
}

double luminance(const QColor& color)
{
    const QColor rgb = color.toRgb();
    return 0.2126 * channel(rgb.redF()) + 0.7152 * channel(rgb.greenF()) + 0.0722 * channel(rgb.blueF());
}

QColor mixed(const QColor& from, const QColor& to, double share)
{
    const QColor a = from.toRgb();
    const QColor b = to.toRgb();
    return QColor::fromRgbF(float(a.redF() + (b.redF() - a.redF()) * share),
                            float(a.greenF() + (b.greenF() - a.greenF()) * share),
                            float(a.blueF() + (b.blueF() - a.blueF()) * share));
}

// The text colour moved towards black (or white) just far enough.
QColor readableOn(const QColor& text, const QColor& background)
{
    if (contrastRatio(text, background) >= MinimumContrast)
        return text;
    // Chooses whichever of black or white contrasts more with the background, so the text is moved
    // in the direction that can reach the threshold.
    const QColor extreme = contrastRatio(Qt::black, background) >= contrastRatio(Qt::white, background) ? QColor(Qt::black)
                                                                                                    : QColor(Qt::white);
    // Tries mixes in 5% steps from 5% to 95%, returning the first that passes; if none passes, the
    // pure extreme is returned below.
    for (int step = 1; step < 20; ++step) {
        const QColor candidate = mixed(text, extreme, step / 20.0);
        if (contrastRatio(candidate, background) >= MinimumContrast)
            return candidate;
    }
    return extreme;
}

} // namespace

double contrastRatio(const QColor& first, const QColor& second)
{
    const double a = luminance(first) + 0.05;
    const double b = luminance(second) + 0.05;
    // The lighter colour goes on top, so the ratio is at least 1 and the argument order does not
    // matter. For example, #808080 on white gives 1.05 / 0.266 ≈ 3.95.
    return a > b ? a / b : b / a;
}

void makeReadable(QPalette& palette)
{
    for (QPalette::ColorGroup group : Groups)
        for (const auto& [text, background] : TextOnBackground)
            palette.setColor(group, text, readableOn(palette.color(group, text), palette.color(group, background)));
}

void paintLocked(QWidget& field, bool locked)
{
    QPalette palette = field.palette();
    // The application's palette for this widget's class, used to restore the normal colours when
    // the field is unlocked.
    const QPalette application = QApplication::palette(&field);
    for (QPalette::ColorGroup group : Groups) {
        for (QPalette::ColorRole role : Backgrounds)
            palette.setColor(group, role, locked ? LockedBackground : application.color(group, role));
        for (QPalette::ColorRole role : Texts)
            palette.setColor(group, role, locked ? LockedText : application.color(group, role));
    }
    field.setPalette(palette);
}

void setLockedLook(QWidget& field)
{
    QPalette palette = field.palette();
    // Only the Disabled group is changed, so the field looks normal while enabled and grey with
    // black text once disabled.
    for (QPalette::ColorRole role : Backgrounds)
        palette.setColor(QPalette::Disabled, role, LockedBackground);
    for (QPalette::ColorRole role : Texts)
        palette.setColor(QPalette::Disabled, role, LockedText);
    field.setPalette(palette);
}

} // namespace ui
