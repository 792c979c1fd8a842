// Printing one annex: page header, boxed title, headings, one line a row
// with a new page whenever the next row reaches the page's limit, the
// closing row with the count and the kind's totals, and the empty-annex
// text. Positions are twips on the sheet.

#include "ImpRepAnexos.h"

#include "ArchivoReporte.h"
#include "Utilidades.h"
#include "db/Recordset.h"
#include "values/Values.h"

#include <array>
#include <span>

namespace ImpRep {

namespace {

// Boxes start at x 290 and their text at x 300, 10 twips inside the box's left edge.
constexpr int XCuadro = 290;
constexpr int XTexto = 300;
// The y of the title line on every page; the title box is drawn from 100 above it.
constexpr int YTitulo = 1740;
// Each detail row moves down 200 twips, which is less than the 270 a box takes.
constexpr int AltoFila = 200;
constexpr int AltoCuadro = 270;
// The width assumed for each title character when the title is centred; see Titulo_X.
constexpr int AnchoLetraTitulo = 135;

struct Geometria {
    int limite;     // a row at this y or lower goes to the next page
    int borde;      // right edge of the boxes
    int centrado;   // width the title is centred in
};
// Landscape (horizontal) sheets are wider but shorter than upright ones: rows stop at 9900 instead
// of 14500, and boxes reach 16000 instead of 11000.
constexpr Geometria Horizontal{9900, 16000, 15600};
constexpr Geometria Vertical{14500, 11000, 10300};

const Geometria& Geometria_De(bool horizontal)
{
    return horizontal ? Horizontal : Vertical;
}

const QString Cabecera_Adquisiciones = QStringLiteral(
    "PERIODO TC CP SERIE                NÚMERO               FEC/EMI    TP TIPO/NÚMERO DOC MON       BASE SOLES"
    "          IGV_SOLES          BASE DOLARES       IGV_DOLARES        VALOR TOTAL");
const QString Cabecera_Dua =
    QStringLiteral(" NÚMERO DE DUA    FECHA DE EMBARQUE   FECHA DE REGULARIZACIÓN   VALOR FOB EN DÓLARES       ");
const QString Cabecera_Swap = QStringLiteral(
    "PERIODO TV CP SERIE                NÚMERO               FEC/EMI    TP TIPO/NÚMERO DOC Nº CONSTANCIA  BANCO INTERV."
    " FECHA EJECUCIÓN    CANT. METAL    UND.METAL  RUC RESP. EXPORTACIÓN");
const QString Cabecera_Hospedaje = QStringLiteral(
    "PERIODO TV CP SERIE                NÚMERO               FEC/EMI    RUC AGENCIA NOMBRE DE LA AGENCIA NºPASAP./OTROS"
    "  APELLIDO PATERNO     PRIMER NOMBRE        PE PR FEC-ING-PAIS FEC-ING-ESTB FEC-SAL-ESTB DIAS");
const QString Cabecera_Paquetes = QStringLiteral(
    "PERIODO   TIPO   SERIE                NÚMERO                   FECHA DE      BASE IMPONIBLE             "
    "SERIE Y NÚMERO DE             MONTO CONSIDERADO        Nº DE PAQUETES       Nº DE PAQUETES CONSIDERADOS");
const QString Cabecera_Paquetes2 = QStringLiteral(
    "           CP                                                  EMISION            (S/.)              "
    "FACTURA DE REFERENCIA (FR)     EXPORTADO POR FR (S/.)  CONSIGNADOS EN LA FR        EXPORTADOS EN LA FR");
const QString Cabecera_Temporal = QStringLiteral(
    "PERIODO TV CP SERIE                NÚMERO               FEC/EMI    TP TIPO/NÚMERO DOC  DUA TEMPORAL      "
    "VALOR FOB(US$)   FECHA REG.  DUA DEFINITIVA    VALOR FOB(US$)    FECHA DE EMB  FECHA REG.");
const QString Cabecera_125 = QStringLiteral(
    "PERIODO TV CP SERIE                NÚMERO               FEC/EMI    TP TIPO/NÚMERO DOC  NÚMERO DE DUA    "
    "VALOR FOB FACT ( US$ )");
const QString Cabecera_Comisionistas = QStringLiteral(
    "PERIODO TV CP SERIE                NÚMERO               FEC/EMI    TP TIPO/NÚMERO DOC  NÚMERO DE DUA     "
    "VALOR FOB(PARTE MERCADERIA) EN US$      VALOR FOB FACTURADO ( US$ )");
const QString Cabecera_Contratos = QStringLiteral(
    "PERIODO TV CP SERIE                NÚMERO               FEC/EMI    TP TIPO/NÚMERO DOC  NÚMERO DE DUA   "
    "VALOR FOB PARTE MERCAD.( US$ )  VALOR FOB FACT.( US$ )  % PARTIC. RUC DEL OPERADOR");
const QString Cabecera_SinDetalle = QStringLiteral(
    "PERIODO TV CP SERIE                NÚMERO               FEC/EMI    TP TIPO/NÚMERO DOC  TIPO DE EXPORTACIÓN");

// The heading line of each kind; a kind with no heading gets empty text, and Titulos_Anexo then
// prints nothing.
QString Cabecera_De(const QString& tipo)
{
    if (tipo == AnexoAdquisiciones)
        return Cabecera_Adquisiciones;
    if (tipo == AnexoDua)
        return Cabecera_Dua;
    if (tipo == AnexoSwap)
        return Cabecera_Swap;
    if (tipo == AnexoHospedaje)
        return Cabecera_Hospedaje;
    if (tipo == AnexoPaquetes)
        return Cabecera_Paquetes;
    if (tipo == AnexoTemporal)
        return Cabecera_Temporal;
    if (tipo == AnexoTipos125)
        return Cabecera_125;
    if (tipo == AnexoComisionistas)
        return Cabecera_Comisionistas;
    if (tipo == AnexoContratos)
        return Cabecera_Contratos;
    if (tipo == AnexoSinDetalle)
        return Cabecera_SinDetalle;
    return QString();
}

// The closing row's totals of a kind: the amount columns summed, whether
// credit notes subtract, where the label and the amounts go, the blanks
// before the first amount and between two.
struct Totales {
    // Column names read from each row by name; their order sets which slot of the four-slot sum
    // each one adds into.
    QStringList campos;
    bool restaNotas = false;
    int xEtiqueta = 5300;
    int xImportes = 0;
    int blancos = 0;
    int separacion = 0;
};

// Only six kinds have totals. Swap, lodging, package and no-detail annexes get null, so Suma adds
// nothing and their closing row shows only the count.
const Totales* Totales_De(const QString& tipo)
{
    // Only purchases and types 1, 2 and 5 subtract credit notes; purchases also move the "Totales
    // :" label to 6000.
    static const Totales compras{{QStringLiteral("Base_Soles"), QStringLiteral("IGV_Soles"),
                                  QStringLiteral("Base_Dolares"), QStringLiteral("IGV_Dolares")},
                                 true, 6000, 140, 92, 0};
    static const Totales dua{{QStringLiteral("mto_fob")}, false, 5300, 190, 65, 0};
    static const Totales temporal{{QStringLiteral("Mto_Fob_fact_tem"), QStringLiteral("Mto_Fob_fact_def")},
                                  false, 5300, 230, 103, 30};
    static const Totales tipos125{{QStringLiteral("Mto_Fob_Fact")}, true, 5300, 150, 109, 0};
    static const Totales comisionistas{{QStringLiteral("Mto_Fob_Parte"), QStringLiteral("Mto_Fob_Fact")},
                                       false, 5300, 230, 114, 11};
    static const Totales contratos{{QStringLiteral("Mto_Fob_Parte"), QStringLiteral("Mto_Fob_Fact")},
                                   false, 5300, 220, 109, 7};
    if (tipo == AnexoAdquisiciones)
        return &compras;
    if (tipo == AnexoDua)
        return &dua;
    if (tipo == AnexoTemporal)
        return &temporal;
    if (tipo == AnexoTipos125)
        return &tipos125;
    if (tipo == AnexoComisionistas)
        return &comisionistas;
    if (tipo == AnexoContratos)
        return &contratos;
    return nullptr;
}

// A zero export total uses the pattern with no forced digits; a negative purchase total uses the
// pattern in parentheses.
const QString PatronTotal = QStringLiteral("###,###,###,##0.00");
const QString PatronTotalCero = QStringLiteral("###,###,###,###.##");
const QString PatronTotalNegativo = QStringLiteral("(##,###,###,##0.00)");

QString Blancos(int cuantos)
{
    return QString(cuantos, QLatin1Char(' '));
}

// Each export total is right-aligned in 18 characters by filling spaces on the left.
QString Total_Exportacion(Currency total)
{
    return Utilidades::Rellena_Izquierda(vb::Format(total, total == Currency() ? PatronTotalCero : PatronTotal), 18,
                                         QStringLiteral(" "));
}

// A negative purchase total prints its absolute value in parentheses and is filled to 19
// characters, one more than the 18 of a positive total, to make room for the closing parenthesis.
QString Total_Compras(Currency total)
{
    if (total < Currency())
        return Utilidades::Rellena_Izquierda(vb::Format(-total, PatronTotalNegativo), 19, QStringLiteral(" "));
    return Utilidades::Rellena_Izquierda(vb::Format(total, PatronTotal), 18, QStringLiteral(" "));
}

// A negative amount's closing parenthesis takes one of the blanks before
// the next.
QString Texto_Totales(const Totales& definicion, const QString& tipo, const std::array<Currency, 4>& t)
{
    QString texto = Blancos(definicion.blancos);
    // Purchases join their four totals with one or two blanks, chosen by the signs of the totals.
    if (tipo == AnexoAdquisiciones) {
        const Currency cero;
        const auto separa = [](bool negativo) { return Blancos(negativo ? 1 : 2); };
        texto += Total_Compras(t[0]);
        texto += separa(t[1] < cero) + Total_Compras(t[1]);
        texto += (t[2] >= cero ? separa(t[0] < cero) : separa(t[1] < cero)) + Total_Compras(t[2]);
        texto += separa(t[3] < cero) + Total_Compras(t[3]);
        return texto;
    }
    // Other kinds print the leading blanks, then each total with `separacion` blanks between. For
    // the temporal kind that is 103 blanks, an 18-character total, 30 blanks and a second
    // 18-character total.
    for (int i = 0; i < definicion.campos.size(); ++i)
        texto += (i > 0 ? Blancos(definicion.separacion) : QString()) + Total_Exportacion(t[std::size_t(i)]);
    return texto;
}

// A row's amount: money as it is, a number exactly, a text as Get_Importe
// reads it.
Currency Importe_De(const QVariant& valor)
{
    // A null or invalid value counts as zero.
    if (valor.isNull() || !valor.isValid())
        return Currency();
    if (valor.metaType() == QMetaType::fromType<Currency>())
        return valor.value<Currency>();
    switch (valor.typeId()) {
    case QMetaType::Double:
    case QMetaType::Float:
        return Currency::fromDouble(valor.toDouble());
    case QMetaType::QString:
        return Get_Importe(valor.toString());
    default:
        // Any other type goes through an integer, so an integer column holding 15 adds exactly 15.
        return Currency::fromInt(valor.toLongLong());
    }
}

// Purchases, DUA, lodging and packages each have their own statement; every other kind reads the
// exports table filtered by its kind.
SentenciaSQL Consulta_De(ContextoExp& contexto, const QString& tipo)
{
    if (tipo == AnexoAdquisiciones)
        return SQL_Adquisiciones(contexto, TablaCompras);
    if (tipo == AnexoDua)
        return SQL_DUA(contexto);
    if (tipo == AnexoHospedaje)
        return SQL_Hospedaje(contexto, TablaHospedaje);
    if (tipo == AnexoPaquetes)
        return SQL_Paquetes(contexto, TablaPaquetes);
    return SQL_Exportaciones(contexto, TablaExporta, tipo);
}

// ---- Page header ----

struct TextoCabecera {
    // One header text with an x for each orientation, and its y, size and weight.
    QString texto;
    int xHorizontal;
    int xVertical;
    int y;
    int tamano;
    bool negrita;
};

struct Cuadro {
    int x1, y1, x2, y2;
};

// Page header boxes for landscape sheets, given as x1, y1, x2, y2; all of them lie between y 300
// and 1640, above the title line at 1740.
const Cuadro CuadrosHorizontal[] = {
    {290, 300, 1840, 1640},   {13500, 300, 16000, 1370}, {13500, 650, 16000, 1100},
    {13500, 1370, 16000, 1640}, {1840, 300, 13500, 1100}, {8690, 1100, 9940, 1370},
    {9940, 1100, 13500, 1370}, {1840, 1100, 8690, 1370}, {1840, 1100, 4390, 1640},
};
const Cuadro CuadrosVertical[] = {
    {290, 300, 1700, 1640},   {8500, 300, 11000, 650},   {1700, 300, 8500, 1100},  {6450, 1100, 7300, 1370},
    {7300, 1100, 8500, 1370}, {8500, 1100, 11000, 1370}, {1700, 1100, 3800, 1370}, {1700, 1370, 3800, 1640},
    {3800, 1370, 8500, 1640}, {8500, 300, 11000, 1100},  {8500, 1100, 11000, 1640},
};

// Raises the sheet counter before drawing, so the number returned is the new sheet's own, and
// iUltimaHoja follows it.
int Cabecera_Anexo(ContextoExp& contexto, bool horizontal)
{
    EstadoReporte& estado = contexto.Reporte;
    const int hoja = ++estado.iContHoja;
    estado.iUltimaHoja = hoja;
    // A new sheet holds no lines yet: the tag lines counted on earlier
    // sheets must not make the line writer break a page of its own.
    estado.iContLinea = 0;
    const QString& orientacion =
        horizontal ? ArchivoReporte::OrientacionHorizontal : ArchivoReporte::OrientacionVertical;
    // When the raised counter is 0, the sheet is the report's first, and the stream opens with the
    // font, orientation and colour tags. Every later sheet writes a new-sheet mark and then
    // repeats its orientation.
    if (hoja == 0) {
        ImpLinea::Imprime_Linea(estado, ArchivoReporte::TagFuente + FuenteReporte + QStringLiteral("<!/font!>"));
        ImpLinea::Imprime_Linea(estado, orientacion);
        ImpLinea::Imprime_Linea(estado, ArchivoReporte::TagColor + QStringLiteral("&H00FFFFC0&<!/Color!>"));
    } else {
        ImpLinea::Imprime_Posicion(estado, 0, 0, ArchivoReporte::NuevaHoja, false, 8, hoja);
        estado.sLineaActual = orientacion;
        ImpLinea::Imprime_Linea(estado, orientacion);
    }

    const QString& periodo = contexto.sPeriodo;
    // The page number shows hoja + 1, so sheet 0 prints "Pag. 1". The period "YYYYMM" prints as
    // "MM/YYYY", and box 28 fills the telephone line.
    const TextoCabecera textos[] = {
        {QStringLiteral("KERVO"), 440, 400, 350, 16, true},
        {QStringLiteral("0463"), 690, 600, 1330, 12, true},
        {QStringLiteral("TORVELIN - JXW"), 5610, 2850, 400, 9, true},
        {QStringLiteral("Pag. ") + QString::number(hoja + 1), 14140, 9000, 400, 8, false},
        {horizontal ? QStringLiteral("    EXPORTADORES") : QStringLiteral("EXPORTADORES"), 6710, 4500, 670, 9, true},
        {QStringLiteral("RUC"), 1990, 1750, 1170, 8, false},
        {contexto.sRuc, 4840, 3850, 1170, 8, true},
        {horizontal ? QStringLiteral("Razón social/Nombres") : QStringLiteral("Apellidos y nombres"), 1990, 1750, 1450,
         8, false},
        {contexto.sRazonSocial, 4840, 3850, 1450, 8, true},
        {QStringLiteral("PERÍODO "), 8940, 6500, 1170, 8, false},
        {periodo.right(2) + u'/' + periodo.left(4), 9990, 7350, 1170, 8, true},
        {QStringLiteral("TELEFONO"), 14170, 9030, 1170, 8, false},
        {contexto.Casilla(28), 14170, 9030, 1440, 8, false},
        {QStringLiteral("Copia para el"), 14140, 9000, 670, 8, false},
        {QStringLiteral("Contribuyente"), 14140, 9000, 900, 8, false},
    };
    for (const TextoCabecera& texto : textos)
        ImpLinea::Imprime_Posicion(estado, horizontal ? texto.xHorizontal : texto.xVertical, texto.y, texto.texto,
                                   texto.negrita, texto.tamano, hoja);
    for (const Cuadro& cuadro : horizontal ? std::span<const Cuadro>(CuadrosHorizontal)
                                           : std::span<const Cuadro>(CuadrosVertical))
        ImpLinea::Imprime_Cuadro(estado, cuadro.x1, cuadro.y1, cuadro.x2, cuadro.y2, hoja);

    // The control and order number boxes appear only when there is an order number. On upright
    // sheets they move 140 twips left, which puts the order box at 8500 to 11000, so it ends at
    // the upright right edge of 11000.
    if (!vb::Trim(contexto.sNumeroOrden).isEmpty()) {
        const int corrido = horizontal ? 0 : -140;
        ImpLinea::Imprime_Cuadro(estado, 290 + corrido, 1640, 2790 + corrido, 1910, hoja);
        ImpLinea::Imprime_Posicion(estado, 440 + corrido, 1720, QStringLiteral("NRO. CONTROL: "), false, 8, hoja);
        ImpLinea::Imprime_Posicion(estado, 1940 + corrido, 1720, Utilidades::Formato_Ancho(contexto.sNumeroControl, 8),
                                   true, 8, hoja);
        ImpLinea::Imprime_Cuadro(estado, 8640 + corrido, 1640, 11140 + corrido, 1910, hoja);
        ImpLinea::Imprime_Posicion(estado, 8840 + corrido, 1720, QStringLiteral("NRO. ORDEN: "), false, 8, hoja);
        ImpLinea::Imprime_Posicion(estado, 10140 + corrido, 1720, Utilidades::Formato_Ancho(contexto.sNumeroOrden, 8),
                                   true, 8, hoja);
    }
    return hoja;
}

// The annex being printed: where it stands and what it has summed.
class Anexo {
public:
    // The title's x and the totals of the kind are worked out once; the geometry follows the
    // definition's orientation.
    Anexo(ContextoExp& contexto, const DefinicionAnexo& definicion, const QString& titulo)
        : contexto_(contexto), definicion_(definicion), geometria_(Geometria_De(definicion.horizontal)),
          titulo_(titulo), xTitulo_(Titulo_X(titulo, definicion.horizontal)),
          totales_(Totales_De(definicion.tipo))
    {
    }

    // Positions on a landscape sheet: the title is at 1740, the headings at 2010, and the rows at
    // 2280, 2480 and so on, 200 apart. A row that reaches 9900 moves to a new page, so 39 rows fit
    // on the first page, the last at 9880. On a further page the taller title box pushes the
    // headings to 2040 and the first row to 2310.
    void Imprime()
    {
        // Set first, because Titulos_Anexo reads the font size from the context and not from the
        // definition.
        contexto_.iTamFuenteAnexo = definicion_.tamano;
        const SentenciaSQL consulta = Consulta_De(contexto_, definicion_.tipo);
        y_ = 1620;
        Nueva_Hoja();
        y_ = YTitulo;
        Titulo(AltoCuadro);
        db::Recordset filas = contexto_.Conexion.query(consulta.texto, consulta.parametros);
        // With no rows the headings are skipped; only the title, the closing row and the
        // empty-annex text print.
        if (!filas.isEmpty()) {
            y_ += AltoCuadro;
            Encabezados();
            y_ += 70;
            for (filas.moveFirst(); !filas.eof(); filas.moveNext()) {
                y_ += AltoFila;
                if (y_ >= geometria_.limite) {
                    Hoja_Titulada();
                    y_ += 300;
                    Encabezados();
                    y_ += AltoCuadro;
                }
                Detalle_Anexo(contexto_, hoja_, y_, filas, definicion_.tipo);
                ++cuenta_;
                Suma(filas);
            }
        }
        // The closing row needs room. Past limite - 1000 (8900 on landscape) it moves to a new
        // titled page, where it starts at 2280.
        y_ += AltoCuadro;
        if (y_ > geometria_.limite - 1000)
            Hoja_De_Cierre();
        Cierre();
        y_ += AltoCuadro;
        // Past limite - 900 after the closing row, another page is opened before the empty-annex
        // text is placed.
        if (y_ > geometria_.limite - 900)
            Hoja_De_Cierre();
        if (cuenta_ == 0)
            Sin_Informacion();
    }

private:
    EstadoReporte& estado() { return contexto_.Reporte; }
    int tamano() const { return definicion_.tamano; }
    int borde() const { return geometria_.borde; }

    // Keeps the new sheet's number, which every later box and text is given.
    void Nueva_Hoja() { hoja_ = definicion_.horizontal ? Cabecera_Anexo_H(contexto_) : Cabecera_Anexo_V(contexto_); }

    // The box starts 100 above y_ and the title 60 above it, at a size 6 larger than the annex's
    // font.
    void Titulo(int alto)
    {
        ImpLinea::Imprime_Cuadro(estado(), XCuadro, y_ - 100, borde(), y_ + alto, hoja_);
        ImpLinea::Imprime_Posicion(estado(), xTitulo_, y_ - 60, titulo_, true, tamano() + 6, hoja_);
    }

    // A further page: header and the title in a taller box.
    void Hoja_Titulada()
    {
        Nueva_Hoja();
        y_ = YTitulo;
        Titulo(300);
    }

    // Starts a page for the closing row: header, title, then 540 below the title line.
    void Hoja_De_Cierre()
    {
        Hoja_Titulada();
        y_ += 540;
    }

    void Encabezados()
    {
        ImpLinea::Imprime_Cuadro(estado(), XCuadro, y_, borde(), y_ + AltoCuadro, hoja_);
        Titulos_Anexo(contexto_, hoja_, y_, definicion_.tipo);
    }

    // Each field is read by name and converted by Importe_De. For example, a credit note of 100 on
    // a purchases annex lowers Base_Soles by 100, while on a DUA annex it adds 100.
    void Suma(const db::Recordset& fila)
    {
        if (!totales_)
            return;
        const bool resta = totales_->restaNotas && Es_Nota_Credito(fila);
        for (int i = 0; i < totales_->campos.size(); ++i) {
            const Currency importe = Importe_De(fila.value(totales_->campos[i]));
            Currency& total = sumas_[std::size_t(i)];
            total = resta ? total - importe : total + importe;
        }
    }

    // When any of boxes 873, 874 or 875 is "1", the closing row holds only the count and moves
    // down one box. Otherwise it also prints the totals line and moves down two boxes, 540 twips.
    void Cierre()
    {
        const QString cuenta = QStringLiteral("Cantidad total de registros  : ") + QString::number(cuenta_);
        const bool corto = contexto_.Casilla(873) == QLatin1String("1") || contexto_.Casilla(874) == QLatin1String("1")
            || contexto_.Casilla(875) == QLatin1String("1");
        if (corto) {
            ImpLinea::Imprime_Cuadro(estado(), XCuadro, y_, borde(), y_ + AltoCuadro, hoja_);
            ImpLinea::Imprime_Posicion(estado(), XTexto, y_, cuenta, false, tamano(), hoja_);
            y_ += AltoCuadro;
            return;
        }
        ImpLinea::Imprime_Posicion(estado(), XTexto, y_ + 30, cuenta, false, tamano(), hoja_);
        ImpLinea::Imprime_Cuadro(estado(), XCuadro, y_, borde(), y_ + AltoCuadro, hoja_);
        if (totales_) {
            ImpLinea::Imprime_Posicion(estado(), totales_->xEtiqueta, y_ + 30, QStringLiteral("Totales :"), false,
                                       tamano(), hoja_);
            // sLineaActual is set to the totals text, and that same text is printed.
            estado().sLineaActual = Texto_Totales(*totales_, definicion_.tipo, sumas_);
            ImpLinea::Imprime_Posicion(estado(), totales_->xImportes, y_, estado().sLineaActual, false, tamano(),
                                       hoja_);
        }
        y_ += 2 * AltoCuadro;
    }

    // Prints the title again in a box, then SinInformacionAnexo on the line below.
    void Sin_Informacion()
    {
        y_ += AltoCuadro;
        ImpLinea::Imprime_Cuadro(estado(), XCuadro, y_, borde(), y_ + AltoCuadro, hoja_);
        ImpLinea::Imprime_Posicion(estado(), XTexto, y_, titulo_, true, tamano(), hoja_);
        y_ += AltoCuadro;
        ImpLinea::Imprime_Posicion(estado(), XTexto, y_, SinInformacionAnexo, false, tamano(), hoja_);
    }

    ContextoExp& contexto_;
    // A reference, so the definition must outlive this object; Imprime_Anexo passes an entry of
    // the static list.
    const DefinicionAnexo& definicion_;
    const Geometria& geometria_;
    const QString titulo_;
    const int xTitulo_;
    const Totales* totales_;
    int y_ = 0;
    int hoja_ = 0;
    int cuenta_ = 0;
    // One running total for each entry of the kind's campos, in the same order, starting at zero.
    std::array<Currency, 4> sumas_{};
};

} // namespace

// Each entry holds the kind, two texts, whether the annex prints on a landscape sheet, and its
// font size. Imprime_Anexo takes the first entry whose kind matches.
const QList<DefinicionAnexo>& Anexos()
{
    static const QList<DefinicionAnexo> anexos{
        {AnexoAdquisiciones, QStringLiteral("CDP - Adquisiciones"), QStringLiteral("COMPROBANTES DE ADQUISICIONES"),
         true, 7},
        {AnexoDua, QStringLiteral("Información de DUAS"), QStringLiteral("DECLARACIÓN ÚNICA DE ADUANAS - DUA"), false,
         8},
        {AnexoSwap, QStringLiteral("Exportaciones - Constancia de Ejecución SWAP"),
         QStringLiteral("CONSTANCIA DE EJECUCIÓN SWAP"), true, 7},
        {AnexoHospedaje, QStringLiteral("Exportaciones - Establecimientos de Hospedaje"),
         QStringLiteral("ESTABLECIMIENTOS DE HOSPEDAJE"), true, 6},
        {AnexoTemporal, QStringLiteral("Exportaciones - Temporal a definitiva"),
         QStringLiteral("EXPORTACIÓN TEMPORAL A EXPORTACIÓN DEFINITIVA"), true, 6},
        {AnexoTipos125, QStringLiteral("Exportaciones - Del Tipo 1, 2 y 5"), QStringLiteral("EXPORTACIONES TIPO 1, 2 y 5"),
         false, 7},
        {AnexoComisionistas, QStringLiteral("Exportaciones - A través de terceros"),
         QStringLiteral("EXPORTACIONES A TRAVÉS DE TERCEROS ( COMISIONISTAS )"), true, 7},
        {AnexoContratos, QStringLiteral("Exportaciones - Definitiva bajo contrato de colaboración empresarial"),
         QStringLiteral("EXPORTACIÓN DEFINITIVA BAJO CONTRATOS DE COLABORACIÓN EMPRESARIAL "), true, 7},
        {AnexoSinDetalle, QStringLiteral("Exportaciones - Sin detalle"), QStringLiteral("EXPORTACIONES SIN DETALLE "),
         false, 7},
        {AnexoPaquetes, QStringLiteral("Exportaciones - Paquetes Turísticos"),
         QStringLiteral("EXPORTACIONES – PAQUETES TURISTICOS"), true, 6},
    };
    return anexos;
}

// Example: "COMPROBANTES DE ADQUISICIONES" has 29 characters, and 29 × 135 = 3915 on landscape.
// (15600 - 3915) / 2 + 1 = 5843.5, which rounds half to even to 5844.
int Titulo_X(const QString& titulo, bool horizontal)
{
    const double x = (Geometria_De(horizontal).centrado - AnchoLetraTitulo * double(titulo.size())) / 2 + 1;
    return int(vb::roundHalfToEven(x));
}

void Titulos_Anexo(ContextoExp& contexto, int hoja, int y, const QString& tipo)
{
    const QString cabecera = Cabecera_De(tipo);
    if (cabecera.isEmpty())
        return;
    EstadoReporte& estado = contexto.Reporte;
    estado.sLineaActual = cabecera;
    ImpLinea::Imprime_Posicion(estado, XTexto, y, cabecera, true, contexto.iTamFuenteAnexo, hoja);
    // Packages take two heading lines, the second 100 twips below the first.
    if (tipo == AnexoPaquetes) {
        estado.sLineaActual = Cabecera_Paquetes2;
        ImpLinea::Imprime_Posicion(estado, XTexto, y + 100, Cabecera_Paquetes2, true, contexto.iTamFuenteAnexo, hoja);
    }
}

int Cabecera_Anexo_H(ContextoExp& contexto)
{
    return Cabecera_Anexo(contexto, true);
}

int Cabecera_Anexo_V(ContextoExp& contexto)
{
    return Cabecera_Anexo(contexto, false);
}

// The printed title is the one the caller gives, not one from the list. A kind not found in
// Anexos() throws ErrorImpresion with ArgumentoNoValido.
void Imprime_Anexo(ContextoExp& contexto, const QString& titulo, const QString& tipo)
{
    for (const DefinicionAnexo& definicion : Anexos()) {
        if (definicion.tipo == tipo) {
            Anexo(contexto, definicion, titulo).Imprime();
            return;
        }
    }
    throw ErrorImpresion(ArgumentoNoValido, ArgumentoNoValidoTexto);
}

} // namespace ImpRep
