/*
 * Prints the report of transfer errors and routes a report request for this export to the shared
 * report driver. ReportesExp hands the context to Imprime_Reporte, which calls back
 * Cabecera_Errores, Detalle_Errores or Imprime_Declaracion. Detalle_Errores reads the error file
 * from the work folder line by line. After each ErroresPorHoja lines it writes a subtotal and
 * calls Cabecera_Errores again for a new page, then ends with the total and, for lodging, a
 * legend. Both steps share the context's report state: margin, line counter, sheet counter and
 * vertical position.
 */
#include "ImpRepExp.h"

#include "ArchivoReporte.h"
#include "clock/Clock.h"
#include "text/Ansi.h"

#include <QDir>
#include <QFileInfo>

namespace ImpRep {

namespace {

// The width Centra centres within; the contributor line pads to 110, the page label ends at column
// 90, and the report code starts at column 101.
constexpr int AnchoErrores = 82;
constexpr int AnchoContribuyente = 110;
constexpr int FinPagina = 90;
constexpr int ColumnaCodigo = 101;
const QString Sangria(20, QLatin1Char(' '));
const QString ReglaLarga(91, QLatin1Char('_'));
const QString ReglaCorta(89, QLatin1Char('_'));
const QString TipoAduanas = QStringLiteral("DUA");
const QString TipoHospedaje = QStringLiteral("HOSPEDAJE");
const QString EncabezadoAduanas = QStringLiteral("ADUANA AÑO CORRELATIVO               DESCRIPCION DEL ERROR  ");
const QString EncabezadoComprobante =
    QStringLiteral("   COMPROBANTE                          DESCRIPCION DEL ERROR  ");

// The report code on the title line; only these kinds carry one.
QString Codigo_Reporte(const QString& tipoImporta)
{
    if (tipoImporta == TipoAduanas)
        return QStringLiteral("CDP016");
    if (tipoImporta == TipoHospedaje)
        return QStringLiteral("CDP017");
    if (tipoImporta == QStringLiteral("SIN DETALLE"))
        return QStringLiteral("CDP026");
    return QString();
}

// h + 5 blanks, the text and h blanks, h being half of what the width
// leaves; filled with blanks to the width when shorter.
QString Centra(const QString& texto)
{
    // Centred lines come out longer than the width, because leftJustified only pads. "ABC" gives h
    // = 39, hence 44 blanks, ABC and 39 blanks, 86 characters in all; an empty text gives 87. A
    // text of 82 characters or more just gets 5 leading blanks.
    const int h = qMax(0, (AnchoErrores - int(texto.size())) / 2);
    return (QString(h + 5, QLatin1Char(' ')) + texto + QString(h, QLatin1Char(' '))).leftJustified(AnchoErrores);
}

// Writes `texto` over the line from `columna` (from 1), never lengthening it.
void Sobrescribe(QString& linea, int columna, const QString& texto)
{
    // A column past the end changes nothing, and a text reaching past the end is cut. On a
    // 10-character line, "ABCDE" at column 8 writes only "ABC".
    const qsizetype inicio = columna - 1;
    if (inicio < 0 || inicio >= linea.size())
        return;
    linea.replace(inicio, qMin(texto.size(), linea.size() - inicio), texto.left(linea.size() - inicio));
}

void Escribe(ContextoExp& contexto, const QString& texto)
{
    ImpLinea::Imprime_Linea(contexto.Reporte, texto);
}

// A subtotal or total block: a rule, the indented label with its count, then the same rule again.
void Bloque_Total(ContextoExp& contexto, const QString& regla, const QString& rotulo, int errores)
{
    const QString& margen = contexto.Reporte.sMargen;
    Escribe(contexto, margen + regla);
    Escribe(contexto, Sangria + rotulo + QString::number(errores));
    Escribe(contexto, margen + regla);
}

// Adapts this export's context to the shared Reportes interface, so the driver can call back into
// the functions of this namespace.
class ReportesExp : public Reportes {
public:
    explicit ReportesExp(ContextoExp& contexto) : contexto_(contexto) {}
    void Cabecera_Errores() override { ImpRep::Cabecera_Errores(contexto_); }
    void Detalle_Errores(const QString& nombreArchivo) override { ImpRep::Detalle_Errores(contexto_, nombreArchivo); }
    void Imprime_Declaracion(std::optional<ModFuncionesGenerales::RegistroSpool> registro) override
    {
        ImpRep::Imprime_Declaracion(contexto_, std::move(registro));
    }

private:
    ContextoExp& contexto_;
};

} // namespace

bool Imprime_Reporte(ContextoExp& contexto, const QString& nombreArchivo,
                     std::optional<ModFuncionesGenerales::RegistroSpool> registro)
{
    ReportesExp reportes(contexto);
    return Imprime_Reporte(contexto.Reporte, reportes, nombreArchivo, std::move(registro));
}

QString Ruta_Errores(const ContextoExp& contexto, const QString& documento)
{
    return QDir(contexto.RutaTrabajo).filePath(documento + ExtensionErrores);
}

int Hojas_Errores(const QString& tipoImporta, int errores)
{
    // The lodging legend's second line, after 68 lines on the last sheet,
    // falls on a sheet of its own.
    const int extra = tipoImporta == TipoHospedaje && errores % ErroresPorHoja == ErroresPorHoja - 1 ? 1 : 0;
    return errores / ErroresPorHoja + 1 + extra;
}

void Cabecera_Errores(ContextoExp& contexto)
{
    ImpRep::EstadoReporte& estado = contexto.Reporte;
    estado.iAnchoReporte = AnchoErrores;
    const QDateTime ahora = sysclock::now();
    const QString fecha = ahora.toString(QStringLiteral("dd/MM/yyyy"));
    const QString hora = ahora.toString(QStringLiteral("hh:mm:ss"));
    // The page label takes the sheet counter as it stands when the header is called.
    const QString pagina = QStringLiteral("Pag:") + QString::number(estado.iContHoja);
    estado.lPosVertical = 0;

    Escribe(contexto, ArchivoReporte::TagFuente + FuenteReporte + QStringLiteral("<!/font!>"));
    // Every header repeats the total sheet count of the whole report, worked out from the
    // rejected-line count.
    Escribe(contexto, ArchivoReporte::TagNumeroHojas
                          + QString::number(Hojas_Errores(contexto.sTipoImporta, contexto.nLineasRechazadas))
                          + QStringLiteral("<!/nHojas!>"));
    Escribe(contexto, ArchivoReporte::OrientacionVertical);
    Escribe(contexto, ArchivoReporte::TagColor + QStringLiteral("&H80000005&<!/Color!>"));

    // The line counter restarts at 1 before the three blank lines that open each page.
    estado.iContLinea = 1;
    for (int vacia = 0; vacia < 3; ++vacia)
        Escribe(contexto, QString());

    QString titulo = Centra(contexto.sTituloErrores);
    // The brand overwrites the leading blanks of the centred title; a title too long to be centred
    // loses its first characters here.
    Sobrescribe(titulo, 1, QStringLiteral("KERVO"));
    // The report code column is counted from the start of the margin, and the 5 trailing blanks
    // lengthen the line so that the code can reach column 101.
    QString linea = estado.sMargen + titulo + QString(5, QLatin1Char(' '));
    const QString codigo = Codigo_Reporte(contexto.sTipoImporta);
    if (!codigo.isEmpty())
        Sobrescribe(linea, ColumnaCodigo, codigo);
    Escribe(contexto, linea);

    QString subtitulo = Centra(contexto.sPeriodo.isEmpty()
                                   ? QStringLiteral("REPORTE DE ERRORES DE TRANSFERENCIA ")
                                   : QStringLiteral("REPORTE DE ERRORES DE TRANSFERENCIA - PERIODO ") + contexto.sPeriodo);
    Sobrescribe(subtitulo, 1, fecha);
    subtitulo += QString(4, QLatin1Char(' '));
    // Right-aligns the label so it ends at column 90: "Pag:3" has 5 characters and so starts at
    // column 86.
    Sobrescribe(subtitulo, FinPagina + 1 - int(pagina.size()), pagina);
    Escribe(contexto, estado.sMargen + subtitulo);

    QString tercera = Centra(QString());
    Sobrescribe(tercera, 1, hora);
    Escribe(contexto, estado.sMargen + tercera);

    Escribe(contexto, QString());
    Escribe(contexto, QString());
    Escribe(contexto, (estado.sMargen + QStringLiteral("CONTRIBUYENTE:  ") + contexto.sRuc + QStringLiteral("  ")
                       + contexto.sRazonSocial)
                          .leftJustified(AnchoContribuyente));
    Escribe(contexto, estado.sMargen + ReglaLarga);
    Escribe(contexto, Sangria + (contexto.sTipoImporta == TipoAduanas ? EncabezadoAduanas : EncabezadoComprobante));
    Escribe(contexto, estado.sMargen + ReglaLarga);
}

void Detalle_Errores(ContextoExp& contexto, const QString& nombreArchivo)
{
    ImpRep::EstadoReporte& estado = contexto.Reporte;
    estado.bNegrita = false;
    estado.sLineaActual.clear();

    const QString ruta = Ruta_Errores(contexto, nombreArchivo);
    bool leido = false;
    const QStringList lineas = ansi::readLines(ruta, &leido);
    // A file that could not be read is reported as not found when no such file exists, and as an
    // access error otherwise.
    if (!leido) {
        if (!QFileInfo(ruta).isFile())
            throw ErrorImpresion(ArchivoNoEncontrado,
                                 QStringLiteral("No se encontró el archivo ") + QDir::toNativeSeparators(ruta));
        throw ErrorImpresion(ErrorAccesoArchivo, QStringLiteral("Error de acceso a la ruta o el archivo"));
    }

    int total = 0;
    int contador = 1;
    for (const QString& error : lineas) {
        ++total;
        Escribe(contexto, Sangria + error);
        // The running total is never reset, so each subtotal counts every error printed so far. A
        // new header then follows the subtotal.
        if (++contador == ErroresPorHoja + 1) {
            contador = 1;
            Bloque_Total(contexto, ReglaLarga, QStringLiteral("Sub-Total de Errores:  "), total);
            Cabecera_Errores(contexto);
        }
    }
    // An empty or blank-free error file still gets a total block, with a count of 0.
    Bloque_Total(contexto, ReglaCorta, QStringLiteral("Total de Errores:      "), total);
    // The lodging legend explains the voucher key that the lodging error lines use.
    if (contexto.sTipoImporta == TipoHospedaje) {
        Escribe(contexto, estado.sMargen + QStringLiteral("Leyenda:"));
        Escribe(contexto, estado.sMargen
                              + QStringLiteral("COMPROBANTE = Periodo-Tipo de Comprobante-Serie-Número de comprobante"));
    }
}

} // namespace ImpRep
