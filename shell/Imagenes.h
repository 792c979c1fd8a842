#pragma once
// The shell's fixed pictures, drawn once in code: the splash's background,
// the main window's background, the picture that the login shows, and the
// small picture of the closing window.

#include <QColor>
#include <QPixmap>

namespace Imagenes {

// The splash's background, and its colour at a height (0 top, 1 bottom).
QPixmap Presentacion(const QSize& tamano);
QColor FondoPresentacion(double altura);
QPixmap Fondo(const QSize& tamano);
QPixmap Llave(int lado);

} // namespace Imagenes
