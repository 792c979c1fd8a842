// Report kind 2: the declaration's form sheet and its annexes, ending with
// the page count that the print window and the report list read.

#include "ImpRepAnexos.h"
#include "ImpRepExp.h"

#include "ArchivoReporte.h"
#include "Utilidades.h"
#include "values/Values.h"

#include <QCoreApplication>

namespace ImpRep {

namespace {

// A positioned text, or a box when it has no text and a second corner.
struct Elemento {
    // A non-zero x2 is what marks an element as a box; the text and font fields are then ignored.
    int x;
    int y;
    QString texto;
    bool negrita = false;
    int tamano = 8;
    int x2 = 0;
    int y2 = 0;
};

// Boxes carry no text and size 0. Equal x coordinates draw a vertical divider, which still counts
// as a box because x2 is not zero.
Elemento Cuadro(int x1, int y1, int x2, int y2)
{
    return {x1, y1, QString(), false, 0, x2, y2};
}

void Imprime(EstadoReporte& estado, const QList<Elemento>& elementos, int hoja)
{
    for (const Elemento& e : elementos) {
        if (e.x2 != 0)
            ImpLinea::Imprime_Cuadro(estado, e.x, e.y, e.x2, e.y2, hoja);
        else
            ImpLinea::Imprime_Posicion(estado, e.x, e.y, e.texto, e.negrita, e.tamano, hoja);
    }
}

// Only a box value of exactly "0" prints NO; any other value, including an empty one, prints SI.
QString Si_No(const QString& casilla)
{
    return casilla == QLatin1String("0") ? QStringLiteral("     NO") : QStringLiteral("     SI");
}

} // namespace

// The period is held as yyyymm and prints as mm/yyyy. The copy label shows the sheet number
// counted from 1.
void Imprime_Cabecera(ContextoExp& contexto, int hoja)
{
    const QString& periodo = contexto.sPeriodo;
    Imprime(contexto.Reporte,
            {{300, 350, QStringLiteral("KERVO"), true, 16},
             {550, 1330, QStringLiteral("0463"), true, 12},
             Cuadro(150, 300, 1700, 1640),
             {2970, 400, QStringLiteral("TORVELIN - JXW"), true, 9},
             {4070, 670, QStringLiteral("    EXPORTADORES"), true, 9},
             Cuadro(1700, 300, 8500, 1100),
             {1750, 1170, QStringLiteral("RUC")},
             {3150, 1170, contexto.sRuc, true},
             Cuadro(6450, 1100, 7300, 1370),
             Cuadro(7300, 1100, 8500, 1370),
             {6500, 1170, QStringLiteral("PERÍODO ")},
             {7350, 1170, periodo.right(2) + u'/' + periodo.left(4), true},
             Cuadro(8500, 1100, 11000, 1370),
             {9030, 1170, QStringLiteral("TELEFONO")},
             {9030, 1440, contexto.Casilla(28)},
             {1750, 1450, QStringLiteral("RAZÓN SOCIAL")},
             {3150, 1450, contexto.sRazonSocial, true},
             Cuadro(1700, 1370, 3100, 1640),
             Cuadro(3100, 1370, 8500, 1640),
             {9000, 400, QStringLiteral("Copia para el")},
             {9000, 700, QStringLiteral("Contribuyente (") + QString::number(hoja + 1) + u')'},
             Cuadro(8500, 300, 11000, 1100),
             Cuadro(8500, 1100, 11000, 1640)},
            hoja);
    // The control and order row below the header is drawn only when the order number is not blank.
    if (vb::Trim(contexto.sNumeroOrden).isEmpty())
        return;
    Imprime(contexto.Reporte,
            {Cuadro(150, 1640, 2650, 1910),
             {300, 1720, QStringLiteral("NRO. CONTROL: ")},
             {1800, 1720, Utilidades::Formato_Ancho(contexto.sNumeroControl, 8), true},
             Cuadro(8500, 1640, 11000, 1910),
             {8700, 1720, QStringLiteral("NRO. ORDEN: ")},
             {10000, 1720, Utilidades::Formato_Ancho(contexto.sNumeroOrden, 8), true}},
            hoja);
}

void Imprime_Formulario(ContextoExp& contexto)
{
    EstadoReporte& estado = contexto.Reporte;
    // The font, orientation and colour tags are written before anything is drawn on sheet 0.
    ImpLinea::Imprime_Linea(estado, ArchivoReporte::TagFuente + FuenteReporte + QStringLiteral("<!/font!>"));
    ImpLinea::Imprime_Linea(estado, ArchivoReporte::OrientacionVertical);
    ImpLinea::Imprime_Linea(estado, ArchivoReporte::TagColor + QStringLiteral("&H00FFFFC0&<!/Color!>"));
    Imprime_Cabecera(contexto, 0);

    QList<Elemento> bloque;
    // Four answer rows, 270 high, from 2820 down, each with a divider at x 9175; the answer texts
    // at y 2880, 3150, 3420 and 3690 fall in rows 0 to 3.
    for (int i = 0; i < 4; ++i) {
        bloque << Cuadro(150, 2820 + 270 * i, 11000, 3090 + 270 * i)
               << Cuadro(9175, 2820 + 270 * i, 9175, 3090 + 270 * i);
    }
    // The whole refund choice: a fixed width of 2 would keep only its end.
    bloque << Cuadro(150, 2470, 11000, 2815) << Elemento{300, 2540, QStringLiteral("IDENTIFICACIÓN"), true, 10}
           << Elemento{300, 2880, QStringLiteral("Solicita en esta Declaración")}
           << Elemento{9275, 2880, Utilidades::Rellena_Izquierda(contexto.sOpcionDevolucion, 2, QStringLiteral(" "))}
           << Elemento{300, 3150,
                       QStringLiteral("¿Tiene adquisiciones que declarar en este periodo de la declaración?")}
           << Elemento{9275, 3150, Si_No(contexto.Casilla(514))}
           << Elemento{300, 3420, QStringLiteral("¿Tiene exportaciones efectuadas y/o embarcadas en este periodo de "
                                                 "la declaración?")}
           << Elemento{9275, 3420, Si_No(contexto.Casilla(515))}
           << Elemento{300, 3690, QStringLiteral("Rectificatoria")} << Elemento{9275, 3690, Si_No(contexto.Casilla(5))};
    Imprime(estado, bloque, 0);
}

void Imprime_Declaracion(ContextoExp& contexto, std::optional<ModFuncionesGenerales::RegistroSpool> registro)
{
    EstadoReporte& estado = contexto.Reporte;
    Abre_Reporte(estado, std::move(registro));

    bool conAnexos = false;
    const QList<DefinicionAnexo>& anexos = Anexos();
    for (int copia = 1; copia <= estado.iCopias; ++copia) {
        estado.iContLinea = 0;
        estado.sMargen = QString(MargenErrores, QLatin1Char(' '));
        estado.iContHoja = 0;
        if (contexto.bImprimeFormulario) {
            estado.iContHoja = 1;
            Imprime_Formulario(contexto);
            estado.iContHoja = 0;
        } else {
            // The first annex page becomes sheet 0.
            estado.iContHoja = -1;
        }
        for (qsizetype i = 0; i < anexos.size(); ++i) {
            // The choices are read by the same index as Anexos(), so both must keep the check-box
            // order.
            if (!contexto.AnexosElegidos[std::size_t(i)])
                continue;
            Imprime_Anexo(contexto, anexos[i].titulo, anexos[i].tipo);
            conAnexos = true;
        }
    }

    // With annexes, the count is the last sheet written plus one; for example, a last sheet of 4
    // gives 5. A form printed without annexes counts as 1.
    const int hojas = conAnexos ? estado.iUltimaHoja + 1 : 1;
    estado.iContHoja = hojas;
    // Straight into the file: neither counted nor dropped as a late tag.
    ImpLinea::Escribe_Linea(estado, ArchivoReporte::TagNumeroHojas + QString::number(hojas)
                                        + QStringLiteral("<!/nHojas!>"));
    Cierra_Reporte(estado);
    QCoreApplication::processEvents();
}

} // namespace ImpRep
