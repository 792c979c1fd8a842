/*
 * Shows a splash window of fixed size, centred on the primary screen. `paintEvent` draws the
 * vertical gradient from `Imagenes` with a one-pixel black border. Three bold labels sit over it
 * at fixed fractions of the window's height. Each label's background is the gradient's colour at
 * the label's middle, so the label blends into the picture behind it.
 */
#include "FrmInicio.h"

#include "Imagenes.h"
#include "Ventanas.h"

#include <QGuiApplication>
#include <QLabel>
#include <QPainter>
#include <QScreen>

namespace {

// 7470 x 4590 twips.
constexpr int AnchoTwips = 7470;
constexpr int AltoTwips = 4590;

// A centred line of the picture, across the window, from `arriba` to
// `arriba + alto` of its height, over the background's colour there.
void Texto(QWidget& ventana, const char* nombre, const QString& texto, double arriba, double alto, int puntos,
           const QColor& color)
{
    auto* etiqueta = new QLabel(texto, &ventana);
    etiqueta->setObjectName(QLatin1String(nombre));
    etiqueta->setAlignment(Qt::AlignCenter);
    QFont letra = etiqueta->font();
    letra.setPointSize(puntos);
    letra.setBold(true);
    etiqueta->setFont(letra);
    QPalette colores = etiqueta->palette();
    colores.setColor(QPalette::WindowText, color);
    // For a band from 0.2 to 0.45, the colour is taken at height 0.325, its centre.
    colores.setColor(QPalette::Window, Imagenes::FondoPresentacion(arriba + alto / 2));
    etiqueta->setPalette(colores);
    // The geometry is computed from the window's current size, so `setFixedSize` must run before
    // any label is placed.
    etiqueta->setGeometry(0, int(ventana.height() * arriba), ventana.width(), int(ventana.height() * alto));
}

} // namespace

FrmInicio::FrmInicio(QWidget* parent)
    : QWidget(parent, Qt::SplashScreen | Qt::FramelessWindowHint)
{
    setObjectName(QStringLiteral("FrmInicio"));
    // For example, at 15 twips per pixel the window is 7470/15 = 498 by 4590/15 = 306 pixels.
    // Integer division drops any remainder.
    setFixedSize(AnchoTwips / ModFuncionesGenerales::TwipsPorPixel, AltoTwips / ModFuncionesGenerales::TwipsPorPixel);
    Texto(*this, "lblTitulo", QStringLiteral("Torvelin"), 0.2, 0.25, 34, Qt::white);
    Texto(*this, "lblProducto", QStringLiteral("JXW"), 0.5, 0.125, 16, QColor(255, 214, 102));
    Texto(*this, "lblVersion", QStringLiteral("Versión 1.0"), 0.75, 0.125, 10, Qt::white);
    // With no primary screen the window stays where it was created.
    if (const QScreen* pantalla = QGuiApplication::primaryScreen())
        move(pantalla->availableGeometry().center() - rect().center());
}

void FrmInicio::paintEvent(QPaintEvent*)
{
    QPainter pintor(this);
    pintor.drawPixmap(0, 0, Imagenes::Presentacion(size()));
    pintor.setPen(Qt::black);
    // The rectangle is shrunk by one pixel, so the right and bottom lines of the border fall
    // inside the widget.
    pintor.drawRect(rect().adjusted(0, 0, -1, -1));
}
