/*
 * Sets drop-down list widths for combo boxes from an average character width of the window's font,
 * applied as the minimum width of each list view.
 */
#include "mod_Combo.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QFontMetrics>
#include <QWidget>

#include <algorithm>

namespace mod_Combo {

namespace {

const QString Alfabeto = QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz");

void fijaAnchoDeLista(QComboBox& combo, int pixeles)
{
    combo.view()->setMinimumWidth(std::max(pixeles, 0));
}

} // namespace

int Get_Ancho_Caracter(const QWidget& ventana)
{
    return ventana.fontMetrics().horizontalAdvance(Alfabeto) / int(Alfabeto.size());
}

void Ajusta_Ancho_Combo(const QWidget& ventana, QComboBox& combo)
{
    qsizetype longest = 0;
    for (int i = 0; i < combo.count(); ++i)
        longest = std::max(longest, combo.itemText(i).size());
    // Twelve-character items with a 7-pixel average give 7 × 10 = 70 pixels; an empty combo gives
    // a negative width, which fijaAnchoDeLista clamps to 0.
    fijaAnchoDeLista(combo, Get_Ancho_Caracter(ventana) * (int(longest) - 2));
}

void Fija_Ancho_Combo(const QWidget& ventana, QComboBox& combo, int caracteres)
{
    fijaAnchoDeLista(combo, Get_Ancho_Caracter(ventana) * (caracteres - 2));
}

} // namespace mod_Combo
