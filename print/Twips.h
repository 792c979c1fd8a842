#pragma once
// The windows of the suite were laid out in twips; this places them on the
// screen at its own resolution (15 twips to the pixel at 96 dots per inch).

#include <QRect>
#include <QWidget>

namespace Twips {

inline int Pixeles_X(const QWidget& ventana, int twips)
{
    return qRound(twips * ventana.logicalDpiX() / 1440.0);
}

inline int Pixeles_Y(const QWidget& ventana, int twips)
{
    return qRound(twips * ventana.logicalDpiY() / 1440.0);
}

inline QRect Rectangulo(const QWidget& ventana, int izquierda, int arriba, int ancho, int alto)
{
    return QRect(Pixeles_X(ventana, izquierda), Pixeles_Y(ventana, arriba), Pixeles_X(ventana, ancho),
                 Pixeles_Y(ventana, alto));
}

} // namespace Twips
