/*
 * Prints a tagged report file one line at a time, either onto a printer document or into a text
 * file that is already open. Imprime_Reporte resets the shared EstadoImpresion in the context,
 * opens a TrabajoImpresion for the run, and points estado.Trabajo at it only while the run lasts.
 * Tag lines go to Aplica_Etiqueta, which changes the font fields or marks a page as due; other
 * lines go to Imprime_Linea, which reads those fields. Failures travel as Falla until
 * Imprime_Reporte catches them, discards the document and shows a message chosen by the failure's
 * number.
 */
#include "Main000Imprime.h"

#include "Impresora.h"
#include "Main000.h"
#include "Utilidades.h"
#include "text/Ansi.h"
#include "ui/MsgBox.h"
#include "values/Values.h"

#include <QCoreApplication>
#include <QDir>
#include <QFont>
#include <QFontMetrics>
#include <QIODevice>
#include <QPainter>
#include <QPrinter>
#include <QScopeGuard>

#include <cmath>

namespace Main000 {

namespace {

const QString TituloImpresion = QStringLiteral("Impresión");
constexpr int ErrorImpresora = 482;
constexpr int ErrorPropiedad = 380;
constexpr int ErrorAccesoArchivo = 75;
const QString DescripcionImpresora = QStringLiteral("Error de impresora");
const QString DescripcionAccesoArchivo = QStringLiteral("Error de acceso a la ruta o el archivo");
const QString InicioEtiqueta = QStringLiteral("<!");
const QString FinEtiqueta = QStringLiteral("!>");

// True for an empty line too, since all_of over no characters holds; a tab or any other character
// makes the line non-blank.
bool Solo_Blancos(const QString& linea)
{
    return std::all_of(linea.cbegin(), linea.cend(), [](QChar c) { return c == QLatin1Char(' '); });
}

// The text between the end of the tag and its closing part; false without one.
bool Valor_Etiqueta(const QString& resto, const QString& cierre, QString& valor)
{
    const qsizetype fin = resto.indexOf(cierre);
    if (fin < 0)
        return false;
    valor = resto.left(fin);
    return true;
}

// The first tag of a tag line changes the font state or makes a page due.
// A tag without its closing part changes nothing.
void Aplica_Etiqueta(EstadoImpresion& estado, const QString& linea)
{
    // The closing part is searched for only after "<!", so an earlier "!>" is ignored. For
    // "<!font!>Arial<!/font!>" the tag is "<!font!>", the rest is "Arial<!/font!>" and the value
    // is "Arial"; any text before the tag is dropped.
    const qsizetype inicio = linea.indexOf(InicioEtiqueta);
    const qsizetype fin = linea.indexOf(FinEtiqueta, inicio + InicioEtiqueta.size());
    if (inicio < 0 || fin < 0)
        return;
    const QString etiqueta = linea.mid(inicio, fin + FinEtiqueta.size() - inicio);
    const QString resto = linea.mid(fin + FinEtiqueta.size());
    QString valor;
    if (etiqueta == QLatin1String("<!font!>")) {
        if (Valor_Etiqueta(resto, QStringLiteral("<!/font!>"), valor))
            estado.sFuenteActual = valor;
    } else if (etiqueta == QLatin1String("<!fontsize!>")) {
        if (Valor_Etiqueta(resto, QStringLiteral("<!/fontsize!>"), valor)) {
            // Val reads the number and ties round to even: "10.5" gives 10 and "11.5" gives 12.
            const double tamano = vb::roundHalfToEven(vb::Val(valor));
            // A size no font can take is refused when a line is printed with it.
            estado.iTamFuente = std::fabs(tamano) < 32768 ? int(tamano) : 0;
        }
    } else if (etiqueta == QLatin1String("<!bold!>")) {
        estado.bNegrita = true;
    } else if (etiqueta == QLatin1String("<!/bold!>")) {
        estado.bNegrita = false;
    } else if (etiqueta == QLatin1String("<!italic!>")) {
        estado.bCursiva = true;
    } else if (etiqueta == QLatin1String("<!/italic!>")) {
        estado.bCursiva = false;
    } else if (etiqueta == QLatin1String("<!underline!>")) {
        estado.bSubrayado = true;
    } else if (etiqueta == QLatin1String("<!/underline!>")) {
        estado.bSubrayado = false;
    } else if (etiqueta == QLatin1String("<!np!>")) {
        // This only marks the page as due. The sheet starts when the next line is printed, so a
        // tag at the very end of a file adds no sheet.
        estado.bSaltoPendiente = true;
    }
}

void Escribe(QIODevice& archivo, const QString& linea)
{
    // Each line ends in CR LF. A write that does not take every byte is reported as error 75.
    const QByteArray bytes = ansi::encode(linea) + "\r\n";
    if (archivo.write(bytes) != bytes.size())
        throw Falla(ErrorAccesoArchivo, DescripcionAccesoArchivo);
}

QString Mensaje_Impresion(const Falla& falla)
{
    // Known numbers get a fixed message for the user. Any other failure shows its own number and
    // description as a technical error.
    switch (falla.Numero()) {
    case 20545: return QStringLiteral("La Impresión ha sido Cancelada.");
    case ErrorImpresora: return QStringLiteral("No existe una impresora seleccionada.Verifique.");
    case ErrorPropiedad: return QStringLiteral("No Existe Información a Imprimir.Verifique.");
    default:
        return QStringLiteral("Error Técnico : (") + vb::Str(qint64(falla.Numero())) + QStringLiteral(") ")
               + falla.Descripcion();
    }
}

} // namespace

// One printer document: lines stacked from the top of the printable area,
// a new sheet when the next line does not fit.
class TrabajoImpresion {
public:
    // Nothing is opened here; the painter begins on the first line or page.
    explicit TrabajoImpresion(const QString& ruta) : impresora_(Impresora::Para(ruta)) {}

    void Linea(const EstadoImpresion& estado, const QString& texto, bool vacia)
    {
        // Because the painter starts lazily, a report holding only tag lines never begins a
        // document, and Termina then has nothing to end.
        Empieza();
        if (!vacia) {
            if (estado.iTamFuente <= 0)
                throw Falla(ErrorPropiedad, QStringLiteral("El valor de la propiedad no es válido"));
            // A blank line skips this step and keeps the painter's current font (the printer's
            // default before any text), so its height follows the last printed line.
            QFont fuente(estado.sFuenteActual);
            fuente.setPointSize(estado.iTamFuente);
            fuente.setBold(estado.bNegrita);
            fuente.setItalic(estado.bCursiva);
            fuente.setUnderline(estado.bSubrayado);
            pintor_.setFont(fuente);
        }
        const QFontMetrics medidas = pintor_.fontMetrics();
        // The y_ > 0 test lets a line taller than a sheet print on a fresh sheet instead of asking
        // for page after page. With a sheet height of 1000, y_ at 990 and a line height of 20,
        // 1010 > 1000 starts a new sheet.
        if (y_ > 0 && y_ + medidas.height() > impresora_->height())
            Hoja_Nueva();
        // drawText takes the baseline, so the ascent is added to the line's top.
        if (!vacia)
            pintor_.drawText(0, y_ + medidas.ascent(), texto);
        // lineSpacing is the font's height plus its leading, which gives the printer's own line
        // advance.
        y_ += medidas.lineSpacing();
    }

    void Hoja_Nueva()
    {
        // A page that falls due before any line still begins the document, so newPage always has
        // an active painter.
        Empieza();
        if (!impresora_->newPage())
            throw Falla(ErrorImpresora, DescripcionImpresora);
        y_ = 0;
    }

    // Ends the document; the pages go to the printer.
    void Termina()
    {
        if (pintor_.isActive() && !pintor_.end())
            throw Falla(ErrorImpresora, DescripcionImpresora);
    }

    // A run that failed leaves no document behind.
    void Descarta()
    {
        if (!pintor_.isActive())
            return;
        // The job is aborted before the painter ends, so ending it does not send the partial
        // pages.
        impresora_->abort();
        pintor_.end();
    }

private:
    void Empieza()
    {
        if (!pintor_.isActive() && !pintor_.begin(impresora_.get()))
            throw Falla(ErrorImpresora, DescripcionImpresora);
    }

    std::unique_ptr<QPrinter> impresora_;
    QPainter pintor_;
    int y_ = 0;
};

void Imprime_Linea(EstadoImpresion& estado, const QString& linea)
{
    const bool vacia = Solo_Blancos(linea);
    // Imprime_Reporte always sets the printer destination, so this branch is taken only when
    // another caller has set "ARCHIVO" and opened iArchivoImpresion.
    if (estado.sDestinoImpresion == DestinoArchivo) {
        if (!estado.iArchivoImpresion)
            throw Falla(52, QStringLiteral("Nombre o número de archivo incorrecto"));
        if (estado.bSaltoPendiente) {
            Escribe(*estado.iArchivoImpresion, QString(QChar(15)));
            estado.bSaltoPendiente = false;
        }
        // A blank line becomes a single space, so the line still exists in the file.
        Escribe(*estado.iArchivoImpresion, vacia ? QStringLiteral(" ") : linea);
        return;
    }
    // Trabajo is set only during Imprime_Reporte; outside a run, a printer line fails with error
    // 482.
    if (!estado.Trabajo)
        throw Falla(ErrorImpresora, DescripcionImpresora);
    if (estado.bSaltoPendiente) {
        estado.Trabajo->Hoja_Nueva();
        estado.bSaltoPendiente = false;
    }
    estado.Trabajo->Linea(estado, linea, vacia);
}

bool Imprime_Reporte(ContextoShell& contexto, const QString& archivo, const QString& destino)
{
    EstadoImpresion& estado = contexto.Impresion;
    // Every run starts from the same font state, whatever an earlier run's tags left behind.
    estado.sFuenteActual = QStringLiteral("Courier New");
    estado.iTamFuente = 8;
    estado.bNegrita = false;
    estado.bCursiva = false;
    estado.bSubrayado = false;
    // Every run is one document: a page still due from an earlier run is not.
    estado.bSaltoPendiente = false;
    // "PRINTER" is the only destination a run has.
    Q_UNUSED(destino);
    estado.sDestinoImpresion = DestinoImpresora;

    const QString ruta = QDir(contexto.RutaReportes).filePath(archivo);
    if (!Utilidades::Existe_Archivo(ruta)) {
        ui::MsgBox(QStringLiteral("Archivo Físico del Reporte no Existe"), ui::Buttons::Ok, ui::Icon::Critical,
                   QStringLiteral("Error al Imprimir"));
        return false;
    }

    // The document lives in this stack frame; estado only borrows it.
    TrabajoImpresion trabajo(ruta);
    estado.Trabajo = &trabajo;
    // estado belongs to the context and outlives trabajo, so the pointer is cleared on every way
    // out, including an exception that is not a Falla.
    const auto suelta = qScopeGuard([&estado] { estado.Trabajo = nullptr; });
    try {
        bool leido = false;
        // A file that cannot be read fails as error 75 before anything is printed.
        const QStringList lineas = ansi::readLines(ruta, &leido);
        if (!leido)
            throw Falla(ErrorAccesoArchivo, DescripcionAccesoArchivo);
        for (const QString& linea : lineas) {
            // Any line holding "<!" is a tag line and prints nothing, even with text before or
            // after the tag.
            if (linea.contains(InicioEtiqueta))
                Aplica_Etiqueta(estado, linea);
            else
                Imprime_Linea(estado, linea);
        }
        // The pages reach the printer only here, and a failure at this point is handled like any
        // other Falla.
        trabajo.Termina();
    } catch (const Falla& falla) {
        trabajo.Descarta();
        ui::MsgBox(Mensaje_Impresion(falla), ui::Buttons::Ok, ui::Icon::Critical, TituloImpresion);
        return false;
    }
    QCoreApplication::processEvents();
    return true;
}

} // namespace Main000
