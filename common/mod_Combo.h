#pragma once
// Widens a combo box's drop-down list to its items, which are often wider
// than the box itself. Widths are in average characters of the window's
// font; a list narrower than its box stays as wide as the box.

class QComboBox;
class QWidget;

namespace mod_Combo {

// The average character width of the window's font, in pixels (the width
// of the 52 letters A-Z and a-z divided by 52, the fraction dropped).
int Get_Ancho_Caracter(const QWidget& ventana);

// The drop-down list as wide as the longest item less two characters.
void Ajusta_Ancho_Combo(const QWidget& ventana, QComboBox& combo);

// The drop-down list as wide as `caracteres` less two characters.
void Fija_Ancho_Combo(const QWidget& ventana, QComboBox& combo, int caracteres);

} // namespace mod_Combo
