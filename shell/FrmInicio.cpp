#include "FrmInicio.h"

#include "Imagenes.h"
#include "Ventanas.h"

#include <QGuiApplication>
#include <QPainter>
#include <QScreen>

namespace {

// 7470 x 4590 twips.
constexpr int AnchoTwips = 7470;
constexpr int AltoTwips = 4590;

} // namespace

FrmInicio::FrmInicio(QWidget* parent)
    : QWidget(parent, Qt::SplashScreen | Qt::FramelessWindowHint)
{
    setObjectName(QStringLiteral("FrmInicio"));
    setFixedSize(AnchoTwips / ModFuncionesGenerales::TwipsPorPixel, AltoTwips / ModFuncionesGenerales::TwipsPorPixel);
    if (const QScreen* pantalla = QGuiApplication::primaryScreen())
        move(pantalla->availableGeometry().center() - rect().center());
}

void FrmInicio::paintEvent(QPaintEvent*)
{
    QPainter pintor(this);
    pintor.drawPixmap(0, 0, Imagenes::Presentacion(size()));
    pintor.setPen(Qt::black);
    pintor.drawRect(rect().adjusted(0, 0, -1, -1));
}
