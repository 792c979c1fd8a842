// Stand-ins for the export detail window and the import window, which the
// declaration window opens; each is replaced by the window's opening when
// that window is connected.

#include "frm463.h"

void frm463::Abre_TipoExp() {}

void frm463::Abre_Importar() {}
