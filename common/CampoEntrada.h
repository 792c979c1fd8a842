#pragma once
// Entry-field behaviour that the windows share: Enter moves the focus to the
// next field; a typed (printable) character goes through the field's key
// filter, which answers the Windows-1252 code to type in its place or 0 to
// drop the key, while navigation and editing keys (Tab, Shift+Tab, Enter,
// Backspace, arrows, shortcuts) always go their way; an editable field takes
// no paste: Shift+Insert, Ctrl+V, its context menu, the middle button and
// drops are refused, while the clipboard itself is left alone; and a field
// that selects its text on entry does so however the focus came.

#include <functional>

class QKeyEvent;
class QLineEdit;
class QWidget;

namespace CampoEntrada {

using FiltroTecla = std::function<int(int)>;

// Enter as Tab, the key filter and the paste refusal; they live as long as
// the field.
void Configura(QWidget& campo, FiltroTecla filtro = {});

// The paste refusal alone, for fields whose window handles its keys itself.
void Rechaza_Pegado(QWidget& campo);

// The Windows-1252 code of the printable character a key types, or 0 for a
// key that types none (Tab, Enter, Backspace, Escape, arrows, Ctrl
// shortcuts). A key filter judges only the former.
int Caracter_Tecleado(const QKeyEvent& tecla);

// Selects the field's text (all of it, or `largo` characters from `inicio`)
// as a field does on entry. Call it from the field's focus-in handling: the
// selection is made again once the entry is over, after an input mask has
// placed its cursor and after the mouse press that brought the focus, so a
// click enters the field as Tab does.
void Selecciona_Texto(QLineEdit& campo, int inicio = 0, int largo = -1);

// A field whose own check refused what was typed keeps the focus: put back
// while the check's box holds the activation, it is entered again when the
// window gets it back, so its entry handling makes it ready to type over.
void Retoma_Foco(QWidget& campo);

} // namespace CampoEntrada
