// Stand-in for the export detail window, which the declaration window
// opens for its current export row; replaced by the window's opening when
// that window is connected.

#include "frm463.h"

void frm463::Abre_TipoExp() {}
