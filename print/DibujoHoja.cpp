#include "DibujoHoja.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPen>

namespace DibujoHoja {

namespace {

using ArchivoReporte::Comando;
using ArchivoReporte::TipoComando;

constexpr int TwipsPorPunto = TwipsPorPulgada / 72;
constexpr int TamanoInicial = 8;
// Sizes the old printer object refused; a refused size left the size before in force.
constexpr int TamanoMaximo = 2160;

// The font settings in force on one surface while a sheet is drawn.
class Pluma {
public:
    Pluma(QPainter& painter, Superficie superficie, VariantePrevia variante)
        : painter_(painter), superficie_(superficie), variante_(variante)
    {
    }

    void ppos(const Comando& comando)
    {
        Fija_Fuente(Tamano_Texto(comando.tamano), Negrita_Texto(comando));
        Escribe(comando.x, comando.y, comando.texto);
    }

    void pPosVerti(const Comando& comando)
    {
        Fija_Fuente(comando.tamano, comando.negrita);
        for (qsizetype i = 0; i < comando.texto.size(); ++i)
            Escribe(comando.x, comando.y + int(i) * PasoVertical, comando.texto.mid(i, 1));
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

    void Fija_Fuente(int tamano, bool negrita)
    {
        if (tamano >= 1 && tamano <= TamanoMaximo)
            tamano_ = tamano;
        painter_.setFont(Fuente(tamano_, negrita));
    }

    void Escribe(int x, int y, const QString& texto)
    {
        if (texto.isEmpty())
            return;
        painter_.setPen(Qt::black);
        const QFontMetricsF medidas(painter_.font());
        painter_.drawText(QPointF(x, y + medidas.ascent()), texto);
    }

    QPainter& painter_;
    Superficie superficie_;
    VariantePrevia variante_;
    int tamano_ = TamanoInicial;
};

} // namespace

void Escala_Twips(QPainter& painter, double puntosPorPulgadaX, double puntosPorPulgadaY)
{
    painter.scale(puntosPorPulgadaX / TwipsPorPulgada, puntosPorPulgadaY / TwipsPorPulgada);
}

QFont Fuente(int puntos, bool negrita)
{
    QFont fuente(QStringLiteral("Courier New"));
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
