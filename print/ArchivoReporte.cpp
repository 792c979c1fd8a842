#include "ArchivoReporte.h"

#include "Numero.h"
#include "text/Ansi.h"

#include <QGuiApplication>
#include <QMap>
#include <QPalette>

#include <algorithm>
#include <array>

namespace ArchivoReporte {

namespace {

struct PalabraClave {
    QString clave;
    qsizetype fin = 0;   // where the keyword's text ended in the line
};

// The keyword runs from the start of the line until the text taken so far
// ends with "|" (which is dropped), "!>" or "aHoja".
std::optional<PalabraClave> Palabra_Clave(const QString& linea)
{
    for (qsizetype i = 1; i <= linea.size(); ++i) {
        const QStringView tomado = QStringView(linea).left(i);
        if (tomado.endsWith(QLatin1Char('|')))
            return PalabraClave{tomado.chopped(1).trimmed().toString(), i};
        if (tomado.endsWith(QLatin1String("!>")) || tomado.endsWith(QLatin1String("aHoja")))
            return PalabraClave{tomado.trimmed().toString(), i};
    }
    return std::nullopt;
}

// The text after the opening tag up to its closing tag ("<!font!>" closes
// with "<!/font!>"); without a closing tag, the rest of the line.
QString Valor_Tag(const QString& linea, const PalabraClave& palabra)
{
    const QString cierre = QStringLiteral("<!/") + palabra.clave.mid(2);
    const qsizetype hasta = linea.indexOf(cierre, palabra.fin);
    return hasta < 0 ? linea.mid(palabra.fin) : linea.mid(palabra.fin, hasta - palabra.fin);
}

// No sheet reaches this far (about seven metres); numbers beyond it are held
// here, so the painter never meets a position it cannot place.
constexpr int LimiteCampo = 10'000'000;

std::optional<int> Entero_Campo(const QStringList& campos, qsizetype indice, bool camposCortos)
{
    const std::optional<double> valor = Numero::Valor(campos.value(indice));
    if (!valor)
        return std::nullopt;
    const int entero = Numero::Entero(*valor);
    if (camposCortos && (entero < -32768 || entero > 32767))
        return std::nullopt;
    return std::clamp(entero, -LimiteCampo, LimiteCampo);
}

bool Es_Negrita(const QString& campo)
{
    return campo.trimmed().compare(QLatin1String("true"), Qt::CaseInsensitive) == 0;
}

struct ComandoLeido {
    Comando comando;
    int hoja = 0;
};

// The fields of a text or vertical text: x, y, text, bold, size and sheet.
std::optional<ComandoLeido> Lee_Texto(TipoComando tipo, const QStringList& campos, bool cortos)
{
    const auto x = Entero_Campo(campos, 0, cortos);
    const auto y = Entero_Campo(campos, 1, cortos);
    const auto tamano = Entero_Campo(campos, 4, cortos);
    const auto hoja = Entero_Campo(campos, 5, cortos);
    if (!x || !y || !tamano || !hoja)
        return std::nullopt;
    Comando comando;
    comando.tipo = tipo;
    comando.x = *x;
    comando.y = *y;
    comando.texto = campos.value(2);
    comando.negrita = Es_Negrita(campos.value(3));
    comando.tamano = *tamano;
    return ComandoLeido{comando, *hoja};
}

// The fields of a box: x1, y1, x2, y2 and sheet.
std::optional<ComandoLeido> Lee_Cuadro(const QStringList& campos, bool cortos)
{
    std::array<int, 5> valores{};
    for (int i = 0; i < 5; ++i) {
        const auto valor = Entero_Campo(campos, i, cortos);
        if (!valor)
            return std::nullopt;
        valores[std::size_t(i)] = *valor;
    }
    Comando comando;
    comando.tipo = TipoComando::Cuadro;
    comando.x = valores[0];
    comando.y = valores[1];
    comando.x2 = valores[2];
    comando.y2 = valores[3];
    return ComandoLeido{comando, valores[4]};
}

std::optional<ComandoLeido> Lee_Comando(const QString& clave, const QString& linea, qsizetype desde, bool cortos)
{
    const QStringList campos = linea.mid(desde).split(QLatin1Char('|'));
    if (clave == ClaveTexto)
        return Lee_Texto(TipoComando::Texto, campos, cortos);
    if (clave == ClaveTextoVertical)
        return Lee_Texto(TipoComando::TextoVertical, campos, cortos);
    return Lee_Cuadro(campos, cortos);
}

QColor Color_Sistema(int numero)
{
    // The numbers are those of the old desktop's colour table.
    const QPalette paleta = QGuiApplication::palette();
    switch (numero) {
    case 4: return paleta.color(QPalette::Window);
    case 7: return paleta.color(QPalette::WindowText);
    case 8: return paleta.color(QPalette::Text);
    case 13: return paleta.color(QPalette::Highlight);
    case 14: return paleta.color(QPalette::HighlightedText);
    case 15: return paleta.color(QPalette::Button);
    case 18: return paleta.color(QPalette::ButtonText);
    case 5:
    default: return paleta.color(QPalette::Base);
    }
}

// Builds the sheets while the file is read: a sheet begins with its first
// drawing line and takes the page colour and the orientations read so far.
class Lector {
public:
    void Color(const QColor& color)
    {
        colorActual_ = color;
        reporte_.ultimoColor = color;
    }
    void Orientacion(const QString& valor) { orientacionesPendientes_.append(valor); }
    void Dibujo(const ComandoLeido& leido)
    {
        if (leido.hoja < 0)
            return;
        auto hoja = hojas_.find(leido.hoja);
        if (hoja == hojas_.end())
            hoja = hojas_.insert(leido.hoja, Nueva_Hoja(leido.hoja));
        hoja->comandos.append(leido.comando);
    }
    Reporte Termina()
    {
        if (hojas_.isEmpty())
            hojas_.insert(0, Nueva_Hoja(0));
        // A sheet left blank between others is still a page of the report.
        for (int indice = 0; indice < hojas_.lastKey(); ++indice) {
            if (!hojas_.contains(indice)) {
                Hoja blanca;
                blanca.indice = indice;
                hojas_.insert(indice, blanca);
            }
        }
        reporte_.hojas = hojas_.values();
        return reporte_;
    }

private:
    Hoja Nueva_Hoja(int indice)
    {
        Hoja hoja;
        hoja.indice = indice;
        hoja.fondo = colorActual_;
        hoja.orientaciones = orientacionesPendientes_;
        orientacionesPendientes_.clear();
        return hoja;
    }

    Reporte reporte_;
    QMap<int, Hoja> hojas_;
    QColor colorActual_;
    QStringList orientacionesPendientes_;
};

// The keywords that make a line part of a print file.
bool Es_Linea_De_Impresion(const QString& linea)
{
    const std::optional<PalabraClave> palabra = Palabra_Clave(linea);
    if (!palabra)
        return false;
    const QString& clave = palabra->clave;
    return clave.startsWith(QLatin1String("<!")) || clave == ClaveTexto || clave == ClaveTextoVertical
        || clave == ClaveCuadro || clave == NuevaHoja;
}

// ---- Plain text ----

constexpr int TwipsPorPunto = 20;
constexpr int Margen = 360;                      // a quarter inch
constexpr int AnchoCarta = 12240;                // a letter sheet
constexpr int AltoCarta = 15840;
constexpr int LadoCorto = AnchoCarta - 2 * Margen;
constexpr int LadoLargo = AltoCarta - 2 * Margen;
constexpr int TamanoTextoMaximo = 10;
// Lines longer than this are set on a landscape sheet.
constexpr int AnchoVertical = 100;

// The sheets' lines: LineasPorHoja each, or fewer before a form feed.
QList<QStringList> Hojas_De_Texto(const QStringList& lineas)
{
    QList<QStringList> hojas(1);
    for (const QString& linea : lineas) {
        const QStringList partes = linea.split(QLatin1Char('\f'));
        for (qsizetype i = 0; i < partes.size(); ++i) {
            if (i > 0 || hojas.last().size() == LineasPorHoja)
                hojas.append(QStringList());
            if (partes.size() == 1 || !partes[i].isEmpty())
                hojas.last().append(partes[i]);
        }
    }
    // A form feed at the end opens no sheet.
    while (hojas.size() > 1 && hojas.last().isEmpty())
        hojas.removeLast();
    return hojas;
}

// The largest size in points at which a monospaced line of `ancho`
// characters (each 0.6 of the size wide) and `alto` lines (1.2 apart) fit.
int Tamano_Que_Cabe(qsizetype ancho, qsizetype alto, int lado, int otroLado)
{
    const qsizetype porAncho = ancho > 0 ? lado * 10 / (ancho * 6 * TwipsPorPunto) : TamanoTextoMaximo;
    const qsizetype porAlto = alto > 0 ? otroLado * 10 / (alto * 12 * TwipsPorPunto) : TamanoTextoMaximo;
    return int(std::clamp<qsizetype>(std::min(porAncho, porAlto), 1, TamanoTextoMaximo));
}

Reporte Texto_Plano(const QStringList& lineas)
{
    const QList<QStringList> paginas = Hojas_De_Texto(lineas);
    qsizetype ancho = 0;
    qsizetype alto = 0;
    for (const QStringList& pagina : paginas) {
        alto = std::max(alto, pagina.size());
        for (const QString& linea : pagina)
            ancho = std::max(ancho, linea.size());
    }
    const bool apaisada = ancho > AnchoVertical;
    const int tamano = apaisada ? Tamano_Que_Cabe(ancho, alto, LadoLargo, LadoCorto)
                                : Tamano_Que_Cabe(ancho, alto, LadoCorto, LadoLargo);
    const int paso = tamano * TwipsPorPunto * 6 / 5;
    Reporte reporte;
    reporte.tamanoTextoPlano = tamano;
    reporte.hojaTextoPlano = apaisada ? QSize(AltoCarta, AnchoCarta) : QSize(AnchoCarta, AltoCarta);
    for (qsizetype indice = 0; indice < paginas.size(); ++indice) {
        Hoja hoja;
        hoja.indice = int(indice);
        if (indice == 0)
            hoja.orientaciones << (apaisada ? QStringLiteral("H") : QStringLiteral("V"));
        for (qsizetype fila = 0; fila < paginas[indice].size(); ++fila) {
            Comando comando;
            comando.x = Margen;
            comando.y = Margen + int(fila) * paso;
            comando.texto = paginas[indice][fila];
            comando.tamano = tamano;
            hoja.comandos.append(comando);
        }
        reporte.hojas.append(hoja);
    }
    return reporte;
}

void Interpreta_Linea(Lector& lector, const QString& linea, bool camposCortos)
{
    const std::optional<PalabraClave> palabra = Palabra_Clave(linea);
    if (!palabra)
        return;
    const QString& clave = palabra->clave;
    if (clave == TagColor) {
        // The value loses its last character, the closing "&".
        QString valor = Valor_Tag(linea, *palabra);
        valor.chop(1);
        if (const std::optional<QColor> color = Color_Windows(valor.trimmed()))
            lector.Color(*color);
    } else if (clave == TagOrientacion) {
        const QString valor = Valor_Tag(linea, *palabra).trimmed();
        if (valor == QLatin1String("H") || valor == QLatin1String("V"))
            lector.Orientacion(valor);
    } else if (clave == ClaveTexto || clave == ClaveTextoVertical || clave == ClaveCuadro) {
        if (const std::optional<ComandoLeido> leido = Lee_Comando(clave, linea, palabra->fin, camposCortos))
            lector.Dibujo(*leido);
    }
    // The font and page-count tags and the page break add nothing to the
    // sheets: every text is drawn in one font, and sheets are known by index.
}

} // namespace

QColor ColorPagina()
{
    return QColor(192, 255, 255);
}

bool Es_Texto_Plano(const QStringList& lineas)
{
    return !lineas.isEmpty() && std::none_of(lineas.cbegin(), lineas.cend(), Es_Linea_De_Impresion);
}

Reporte Interpreta(const QStringList& lineas, bool camposCortos)
{
    if (Es_Texto_Plano(lineas))
        return Texto_Plano(lineas);
    Lector lector;
    for (const QString& linea : lineas)
        Interpreta_Linea(lector, linea, camposCortos);
    return lector.Termina();
}

std::optional<Reporte> Lee(const QString& ruta, bool camposCortos)
{
    bool leido = false;
    const QStringList lineas = ansi::readLines(ruta, &leido);
    if (!leido)
        return std::nullopt;
    return Interpreta(lineas, camposCortos);
}

int NumRegistros(const QString& ruta)
{
    bool leido = false;
    const QStringList lineas = ansi::readLines(ruta, &leido);
    if (Es_Texto_Plano(lineas))
        return int(Texto_Plano(lineas).hojas.size());
    const QString cierre = QStringLiteral("<!/nHojas!>");
    for (const QString& linea : lineas) {
        if (!linea.contains(TagNumeroHojas))
            continue;
        // The value starts right after the tag at the line's start.
        const qsizetype desde = TagNumeroHojas.size();
        const qsizetype hasta = linea.indexOf(cierre, desde);
        const QString valor = (hasta < 0 ? linea.mid(desde) : linea.mid(desde, hasta - desde)).trimmed();
        return Numero::Entero(Numero::Valor(valor).value_or(0.0));
    }
    return 0;
}

// "&H" and hexadecimal digits as the unsigned 32 bits of a colour; the
// general number reader would take four-digit values as signed 16-bit ones.
QStringList Lineas_De_Texto(const Hoja& hoja)
{
    QList<const Comando*> textos;
    for (const Comando& comando : hoja.comandos) {
        if (comando.tipo != TipoComando::Cuadro && !comando.texto.trimmed().isEmpty())
            textos << &comando;
    }
    // Texts at one place keep the file's order.
    std::stable_sort(textos.begin(), textos.end(), [](const Comando* a, const Comando* b) {
        return std::pair(a->y, a->x) < std::pair(b->y, b->x);
    });
    QStringList lineas;
    for (qsizetype i = 0; i < textos.size(); ++i) {
        const QString texto = textos[i]->texto.trimmed();
        if (i > 0 && textos[i]->y == textos[i - 1]->y)
            lineas.last() += QLatin1Char(' ') + texto;
        else
            lineas << texto;
    }
    return lineas;
}

std::optional<quint32> Hexadecimal_Sin_Signo(const QString& valor)
{
    qsizetype fin = 2;
    const auto esHex = [](QChar c) {
        return (c >= QLatin1Char('0') && c <= QLatin1Char('9')) || (c >= QLatin1Char('a') && c <= QLatin1Char('f'))
            || (c >= QLatin1Char('A') && c <= QLatin1Char('F'));
    };
    while (fin < valor.size() && esHex(valor.at(fin)))
        ++fin;
    bool leido = false;
    const quint64 numero = valor.mid(2, fin - 2).toULongLong(&leido, 16);
    if (fin == 2)
        return 0;
    if (!leido || numero > 0xFFFFFFFFULL)
        return std::nullopt;
    return quint32(numero);
}

std::optional<QColor> Color_Windows(const QString& valor)
{
    quint32 bits = 0;
    if (valor.startsWith(QLatin1String("&H"), Qt::CaseInsensitive)) {
        const std::optional<quint32> leido = Hexadecimal_Sin_Signo(valor);
        if (!leido)
            return std::nullopt;
        bits = *leido;
    } else {
        const std::optional<double> numero = Numero::Valor(valor);
        if (!numero || !(*numero >= -2147483648.0 && *numero <= 4294967295.0))
            return std::nullopt;
        bits = quint32(qint64(vb::roundHalfToEven(*numero)));
    }
    if ((bits >> 24) == 0x80)
        return Color_Sistema(int(bits & 0xFF));
    return QColor(int(bits & 0xFF), int((bits >> 8) & 0xFF), int((bits >> 16) & 0xFF));
}

} // namespace ArchivoReporte
