#pragma once
// The shell's fixed pictures, drawn once in code: the splash, the main
// window's background, the picture that the login shows, and the small
// picture of the closing window.

#include <QPixmap>

namespace Imagenes {

QPixmap Presentacion(const QSize& tamano);
QPixmap Fondo(const QSize& tamano);
QPixmap Llave(int lado);

} // namespace Imagenes
