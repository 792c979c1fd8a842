/*
 * Draws the shell's pictures in code at the size each caller asks for. `FondoPresentacion` blends
 * linearly between two blues. `Presentacion` paints that blend from top to bottom, and the splash
 * labels use the same function, so their colours match the gradient. `Fondo` is a diagonal grey
 * gradient with a faint title over it. `Llave` draws a key on a 16-by-16 grid scaled to the side
 * given.
 */
#include "Imagenes.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>

namespace Imagenes {

namespace {

void Titulo(QPainter& pintor, const QRect& area, int puntos, const QString& texto, const QColor& color)
{
    QFont letra = pintor.font();
    letra.setPointSize(puntos);
    letra.setBold(true);
    pintor.setFont(letra);
    pintor.setPen(color);
    pintor.drawText(area, Qt::AlignCenter, texto);
}

} // namespace

QColor FondoPresentacion(double altura)
{
    const QColor arriba(0, 51, 102);
    const QColor abajo(0, 122, 153);
    // Heights outside 0..1 give the end colours. At 0.5 the green is (0.2 + 0.478) / 2 ≈ 0.339 and
    // the blue is 0.5, about (0, 86, 128).
    const double t = std::clamp(altura, 0.0, 1.0);
    return QColor::fromRgbF(float(arriba.redF() + (abajo.redF() - arriba.redF()) * t),
                            float(arriba.greenF() + (abajo.greenF() - arriba.greenF()) * t),
                            float(arriba.blueF() + (abajo.blueF() - arriba.blueF()) * t));
}

QPixmap Presentacion(const QSize& tamano)
{
    QPixmap imagen(tamano);
    QPainter pintor(&imagen);
    // The gradient runs from top to bottom, so a height of 0 is the window's top, as
    // `FondoPresentacion` expects.
    QLinearGradient degradado(0, 0, 0, tamano.height());
    degradado.setColorAt(0, FondoPresentacion(0));
    degradado.setColorAt(1, FondoPresentacion(1));
    pintor.fillRect(imagen.rect(), degradado);
    return imagen;
}

QPixmap Fondo(const QSize& tamano)
{
    QPixmap imagen(tamano);
    QPainter pintor(&imagen);
    QLinearGradient degradado(0, 0, tamano.width(), tamano.height());
    degradado.setColorAt(0, QColor(0xC0, 0xC0, 0xC0));
    degradado.setColorAt(1, QColor(0xE8, 0xE8, 0xF0));
    pintor.fillRect(imagen.rect(), degradado);
    // An alpha of 60 keeps the title faint over the grey.
    Titulo(pintor, imagen.rect(), 40, QStringLiteral("Torvelin - JXW"), QColor(0, 51, 102, 60));
    return imagen;
}

QPixmap Llave(int lado)
{
    QPixmap imagen(lado, lado);
    // The pixmap is filled transparent first, so only the key's shape covers what lies beneath.
    imagen.fill(Qt::transparent);
    QPainter pintor(&imagen);
    pintor.setRenderHint(QPainter::Antialiasing);
    // The pen widens with the size: a side of 32 gives a width of 2.
    pintor.setPen(QPen(Qt::black, lado / 32.0 + 1));
    pintor.setBrush(QColor(230, 180, 30));
    // `u` scales the grid: with a side of 32, `u` is 2 and the ring is 14 pixels wide at (2, 8).
    const double u = lado / 16.0;
    QPainterPath llave;
    llave.addEllipse(QRectF(1 * u, 4 * u, 7 * u, 7 * u));
    llave.addRect(QRectF(7 * u, 6.5 * u, 8 * u, 2 * u));
    llave.addRect(QRectF(11 * u, 8.5 * u, 1.5 * u, 2.5 * u));
    llave.addRect(QRectF(13.5 * u, 8.5 * u, 1.5 * u, 2 * u));
    // `simplified` merges the ring and the bars into one outline, so no borders are drawn where
    // they overlap.
    pintor.drawPath(llave.simplified());
    pintor.setBrush(Qt::white);
    // The white hole is drawn last, over the filled ring.
    pintor.drawEllipse(QRectF(3 * u, 6 * u, 3 * u, 3 * u));
    return imagen;
}

} // namespace Imagenes
