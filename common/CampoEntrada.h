#pragma once
// Entry-field behaviour that the windows share: Enter moves the focus to the
// next field; a typed (printable) character goes through the field's key
// filter, which answers the Windows-1252 code to type in its place or 0 to
// drop the key; and an editable field takes no paste: Shift+Insert, Ctrl+V,
// its context menu, the middle button and drops are refused, while the
// clipboard itself is left alone.

#include <functional>

class QWidget;

namespace CampoEntrada {

using FiltroTecla = std::function<int(int)>;

// Enter as Tab, the key filter and the paste refusal; they live as long as
// the field.
void Configura(QWidget& campo, FiltroTecla filtro = {});

// The paste refusal alone, for fields whose window handles its keys itself.
void Rechaza_Pegado(QWidget& campo);

} // namespace CampoEntrada
