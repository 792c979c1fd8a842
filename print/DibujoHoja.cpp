#include "DibujoHoja.h"

#include <QFontMetricsF>
#include <QPaintDevice>
#include <QPainter>
#include <QPen>

#include <algorithm>
#include <cmath>

namespace DibujoHoja {

namespace {

using ArchivoReporte::Comando;
using ArchivoReporte::TipoComando;

constexpr int TwipsPorPunto = TwipsPorPulgada / 72;
constexpr int TamanoInicial = 8;
// Sizes the old printer object refused; a refused size left the size before in force.
constexpr int TamanoMaximo = 2160;

// The part of the sheet that the painter's surface holds, in twips.
QRectF Alcance(const QPainter& painter)
{
    const QPaintDevice* superficie = painter.device();
    const QRectF area(0, 0, superficie->width(), superficie->height());
    return painter.worldTransform().inverted().mapRect(area);
}

// The font settings in force on one surface while a sheet is drawn. Only the
// characters that fall on the surface are drawn, so that a text of any length
// costs no more than the sheet can show.
class Pluma {
public:
    Pluma(QPainter& painter, Superficie superficie, VariantePrevia variante)
        : painter_(painter), superficie_(superficie), variante_(variante), alcance_(Alcance(painter))
    {
    }

    void ppos(const Comando& comando)
    {
        Fija_Fuente(Tamano_Texto(comando.tamano), Negrita_Texto(comando), Familia_Texto(comando.tamano));
        Escribe(comando.x, comando.y, comando.texto);
    }

    // Character i stands at y + i × 190 twips, in 64 bits: a long text goes
    // far beyond the range of int. Those above and below the sheet are skipped
    // without being visited.
    void pPosVerti(const Comando& comando)
    {
        Fija_Fuente(comando.tamano, comando.negrita);
        const qint64 cantidad = comando.texto.size();
        if (cantidad == 0)
            return;
        const double alto = QFontMetricsF(painter_.font()).height();
        const double desdeArriba = std::ceil((alcance_.top() - alto - comando.y) / PasoVertical);
        const double hastaAbajo = std::floor((alcance_.bottom() - comando.y) / PasoVertical);
        const qint64 primero = desdeArriba > 0 ? qint64(std::min(desdeArriba, double(cantidad))) : 0;
        const qint64 ultimo = hastaAbajo < double(cantidad - 1) ? qint64(std::max(hastaAbajo, -1.0)) : cantidad - 1;
        for (qint64 i = primero; i <= ultimo; ++i)
            Escribe(comando.x, double(comando.y + i * PasoVertical), comando.texto.mid(i, 1));
    }

    void pCuadro(const Comando& comando)
    {
        QPen pen(Qt::black);
        pen.setWidth(1);
        pen.setCosmetic(true);
        painter_.setPen(pen);
        const QPointF izquierdaArriba(comando.x, comando.y);
        const QPointF derechaArriba(comando.x2, comando.y);
        const QPointF izquierdaAbajo(comando.x, comando.y2);
        const QPointF derechaAbajo(comando.x2, comando.y2);
        painter_.drawLine(izquierdaArriba, izquierdaAbajo);
        painter_.drawLine(derechaArriba, derechaAbajo);
        painter_.drawLine(izquierdaArriba, derechaArriba);
        painter_.drawLine(izquierdaAbajo, derechaAbajo);
    }

private:
    // The register module draws a text of size 0 at 8 points.
    int Tamano_Texto(int tamano) const
    {
        return (variante_ == VariantePrevia::Registro && tamano == 0) ? TamanoInicial : tamano;
    }

    // The register module prints its 6-point texts in plain type.
    bool Negrita_Texto(const Comando& comando) const
    {
        const bool seisPuntosEnPapel = variante_ == VariantePrevia::Registro
            && superficie_ == Superficie::Papel && comando.tamano == 6;
        return comando.negrita && !seisPuntosEnPapel;
    }

    // The shell's page pictures show 10-point texts in Courier; its
    // vertical texts keep the family of the text before them.
    QString Familia_Texto(int tamano)
    {
        if (variante_ == VariantePrevia::Shell && superficie_ == Superficie::Pantalla)
            familia_ = tamano == 10 ? QStringLiteral("Courier") : QStringLiteral("Courier New");
        return familia_;
    }

    void Fija_Fuente(int tamano, bool negrita, const QString& familia)
    {
        if (tamano >= 1 && tamano <= TamanoMaximo)
            tamano_ = tamano;
        painter_.setFont(Fuente(tamano_, negrita, familia));
    }
    void Fija_Fuente(int tamano, bool negrita) { Fija_Fuente(tamano, negrita, familia_); }

    // Every character of the report font is as wide as the next, so the
    // characters beyond either side of the sheet are cut off before drawing,
    // one more kept on each side.
    void Escribe(double x, double y, const QString& texto)
    {
        if (texto.isEmpty())
            return;
        const QFontMetricsF medidas(painter_.font());
        if (y > alcance_.bottom() || y + medidas.height() < alcance_.top())
            return;
        const double ancho = medidas.horizontalAdvance(QLatin1Char('M'));
        qsizetype desde = 0;
        qsizetype cuantos = texto.size();
        if (ancho > 0) {
            const double antes = std::floor((alcance_.left() - x) / ancho) - 1;
            if (antes > 0)
                desde = qsizetype(std::min(antes, double(texto.size())));
            const double hasta = std::ceil((alcance_.right() - x) / ancho) + 1;
            cuantos = qsizetype(std::clamp(hasta, 0.0, double(texto.size()))) - desde;
            if (cuantos <= 0)
                return;
        }
        painter_.setPen(Qt::black);
        painter_.drawText(QPointF(x + double(desde) * ancho, y + medidas.ascent()), texto.mid(desde, cuantos));
    }

    QPainter& painter_;
    Superficie superficie_;
    VariantePrevia variante_;
    QRectF alcance_;
    int tamano_ = TamanoInicial;
    QString familia_ = QStringLiteral("Courier New");
};

} // namespace

void Escala_Twips(QPainter& painter, double puntosPorPulgadaX, double puntosPorPulgadaY)
{
    painter.scale(puntosPorPulgadaX / TwipsPorPulgada, puntosPorPulgadaY / TwipsPorPulgada);
}

QFont Fuente(int puntos, bool negrita, const QString& familia)
{
    QFont fuente(familia);
    fuente.setStyleHint(QFont::TypeWriter);
    // In a twips space a point is 20 units.
    fuente.setPixelSize(puntos * TwipsPorPunto);
    fuente.setBold(negrita);
    return fuente;
}

void Dibuja_Hoja(QPainter& painter, const ArchivoReporte::Hoja& hoja, Superficie superficie,
                 VariantePrevia variante)
{
    Pluma pluma(painter, superficie, variante);
    for (const Comando& comando : hoja.comandos) {
        switch (comando.tipo) {
        case TipoComando::Texto: pluma.ppos(comando); break;
        case TipoComando::TextoVertical: pluma.pPosVerti(comando); break;
        case TipoComando::Cuadro: pluma.pCuadro(comando); break;
        }
    }
}

} // namespace DibujoHoja
