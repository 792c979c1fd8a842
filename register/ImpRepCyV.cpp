/*
 * Writes the register's import-error report into a registered print file through the shared line
 * writer ImpLinea. Reporte_Errores registers the spool file, sets the report state (kind,
 * destination, folder) and runs the driver. The driver calls back through ReportesCyV into
 * Cabecera_Errores_CyV for the page header and Detalle_Errores_CyV for the body. The line writer
 * calls Cabecera_Errores_CyV again at each sheet break. Both routines look up anew the
 * DisenoErrores row matching sTipoImporta. Failures are thrown as ErrorImpresion or db::DbError
 * and turned into a message in Reporte_Errores.
 */
#include "ImpRepCyV.h"

#include "ArchivoReporte.h"
#include "ImpLineaCyV.h"
#include "ModCyV.h"
#include "ModObjetos.h"
#include "clock/Clock.h"
#include "db/DbError.h"
#include "ui/MsgBox.h"
#include "text/Ansi.h"
#include "values/Values.h"

#include <QDir>
#include <QFileInfo>

namespace ImpRep {

namespace {

// The layout of one import kind's error report. Columns count from 1 and
// include the margin.
struct DisenoErrores {
    // Key matched against sTipoImporta: "C", "V", "F" or "TC".
    QString tipo;
    // Count of blanks put before each line through sMargen.
    int margen;
    // Width the title lines are centered in; the page number is also placed from it.
    int anchoCentrado;
    // Count of underscores in each rule line.
    int largoRegla;
    QString titulo;
    QString codigo;
    // Column, from 1 and margin included, where the report code is written on the title line.
    int columnaCodigo;
    QString encabezadoConPeriodo;   // column heading of a run with a period
    QStringList notaFinal;          // lines after the total
};

// The identifier of an error-file line (32 characters, 54 for payment
// means) and its blank put "DESCRIPCIÓN" over the first character of the
// message.
const QString EncabezadoComprobantes = QStringLiteral("TIPO SERIE NÚMERO                DESCRIPCIÓN DEL ERROR  ");
const QString EncabezadoFormaPago =
    QStringLiteral("IDENTIFICADOR                                          DESCRIPCIÓN DEL ERROR  ");
const QStringList NotaComprobantes = {
    QStringLiteral("En los casos de los documentos que aparecen como duplicados se ha procedido a cargar el "),
    QStringLiteral("primer registro encontrado, en ese sentido se debe verificar la información.")};
const QStringList NotaFormaPago = {QStringLiteral(
    "IDENTIFICADOR: TIPO DE COMPRA - COMPROBANTE - SERIE - Nº COMPROB. - TIPO DE PERSONA - TIPO DE DOCUMENTO - "
    "Nº DOCUMENTO")};

const QString SinPeriodo = QStringLiteral("REPORTE DE ERRORES DE TRANSFERENCIA ");
const QString ConPeriodo = QStringLiteral("REPORTE DE ERRORES DE TRANSFERENCIA - PERIODO ");
const QString EncabezadoFecha = QStringLiteral("   FECHA                         DESCRIPCIÓN DEL ERROR  ");
constexpr int AnchoDeclarante = 110;
constexpr int AnchoErrores = 82;

const QList<DisenoErrores>& Disenos()
{
    static const QList<DisenoErrores> disenos = {
        {QStringLiteral("C"), 15, 82, 89, QStringLiteral("COMPROBANTES DE COMPRAS"), QStringLiteral("CDP010"), 101,
         EncabezadoComprobantes, NotaComprobantes},
        {QStringLiteral("V"), 15, 82, 89, QStringLiteral("COMPROBANTES DE VENTAS"), QStringLiteral("CDP011"), 101,
         EncabezadoComprobantes, NotaComprobantes},
        {QStringLiteral("F"), 5, 110, 120, QStringLiteral("FORMA DE PAGO"), QStringLiteral("CDP025"), 118,
         EncabezadoFormaPago, NotaFormaPago},
        {QStringLiteral("TC"), 15, 82, 89,
         QStringLiteral("REPORTE DE ERRORES DE TRANSFERENCIA DEL TIPO DE CAMBIO - VEQ"), QStringLiteral("QMR009"), 100,
         EncabezadoFecha, {}},
    };
    return disenos;
}

const DisenoErrores& Diseno(const QString& tipo)
{
    for (const DisenoErrores& diseno : Disenos())
        if (diseno.tipo == tipo)
            return diseno;
    // A kind with no row in the table raises this error instead of getting a default layout.
    throw ErrorImpresion(ArgumentoNoValido, QStringLiteral("Llamada a procedimiento o argumento no válido"));
}

// n + 5 blanks, the text and n blanks, n being half of what the width
// leaves; filled with blanks to the width when shorter.
QString Centra(const QString& texto, int ancho)
{
    // Example: "ABC" in width 11 gives n = 4, so 9 blanks, ABC and 4 blanks, 16 characters,
    // because leftJustified pads but never cuts.
    const int n = qMax(0, (ancho - int(texto.size())) / 2);
    return (QString(n + 5, QLatin1Char(' ')) + texto + QString(n, QLatin1Char(' '))).leftJustified(ancho);
}

// Writes `texto` over the line from `columna` (from 1), lengthening it with
// blanks when it is shorter.
void Sobrescribe(QString& linea, int columna, const QString& texto)
{
    // Example: line "AB", column 5, text "XY": fin is 6, the line is padded to "AB    " and
    // becomes "AB  XY".
    const int fin = columna - 1 + int(texto.size());
    if (linea.size() < fin)
        linea = linea.leftJustified(fin);
    linea.replace(columna - 1, texto.size(), texto);
}

void Escribe(ContextoCyV& contexto, const QString& texto)
{
    QString linea = texto;
    ImpLinea::Imprime_Linea_CyV(contexto, linea);
}

QString Regla(const EstadoReporteCyV& estado, const DisenoErrores& diseno)
{
    // The rule takes the same margin as the text lines so it lines up with them.
    return estado.sMargen + QString(diseno.largoRegla, QLatin1Char('_'));
}

void Bloque_Total(ContextoCyV& contexto, const DisenoErrores& diseno, const QString& rotulo, int errores)
{
    EstadoReporteCyV& estado = contexto.Reporte;
    Escribe(contexto, Regla(estado, diseno));
    Escribe(contexto, estado.sMargen + rotulo + QString::number(errores));
    Escribe(contexto, Regla(estado, diseno));
}

// Lines a page header leaves counted: its first, and twelve more.
constexpr int LineasCabecera = 13;

// The sheets the report has: one a block of error lines and the last one,
// and one more when the total block and the closing note fill the last one
// to its length, as the break that follows starts a sheet holding only the
// header.
int Hojas_Errores(const DisenoErrores& diseno, int errores)
{
    // Last sheet: 13 header lines, the leftover error lines, 3 for the total block and the note
    // lines. A full block is 13 + 69 + 3 = 85, one whole sheet at width 82. For "C" with 67
    // errors, 13 + 67 + 3 + 2 = 85 reaches 85, giving 0 + 1 + 1 = 2 sheets.
    const int ultima = LineasCabecera + errores % LineasPorBloque + 3 + int(diseno.notaFinal.size());
    return errores / LineasPorBloque + 1 + (ultima >= ImpLinea::Lineas_Por_Hoja_CyV(AnchoErrores) ? 1 : 0);
}

class ReportesCyV : public Reportes {
public:
    // The generic driver knows only the Reportes interface; these overrides pass the register's
    // context on to its free functions.
    explicit ReportesCyV(ContextoCyV& contexto) : contexto_(contexto) {}
    void Cabecera_Errores() override { Cabecera_Errores_CyV(contexto_); }
    void Detalle_Errores(const QString& nombreArchivo) override { Detalle_Errores_CyV(contexto_, nombreArchivo); }

private:
    ContextoCyV& contexto_;
};

} // namespace

bool Imprime_Reporte(ContextoCyV& contexto, const QString& documento,
                     std::optional<ModFuncionesGenerales::RegistroSpool> registro)
{
    ReportesCyV reportes(contexto);
    // The driver receives only the report state and this adapter; the registered record is moved
    // in.
    return Imprime_Reporte(contexto.Reporte, reportes, documento, std::move(registro));
}

QString Codigo_Reporte(const QString& tipoImporta)
{
    return Diseno(tipoImporta).codigo;
}

bool Reporte_Errores(ContextoCyV& contexto, const QString& documento, const QString& carpeta, bool visualizar)
{
    QString archivo;
    try {
        // Registration looks up the kind's report code first, so a kind without a layout throws
        // before any report state is changed.
        ModFuncionesGenerales::RegistroSpool registro = ModFuncionesGenerales::Get_ArchivoSpool(
            contexto, Codigo_Reporte(contexto.sTipoImporta), ModCyV::TipoRuc, contexto.sRucImporta);
        // Kept outside the try so the preview below can open the same file.
        archivo = registro.archivo();
        EstadoReporteCyV& reporte = contexto.Reporte;
        // Set before printing so that sheet breaks in the line writer call the error header.
        reporte.iTipoReporte = TipoErrores;
        reporte.sSalida = ImpLinea::SalidaArchivo;
        reporte.RutaTrabajo = carpeta;
        // No message here: a false result is the driver's own outcome for a report not written
        // whole.
        if (!Imprime_Reporte(contexto, documento, std::move(registro)))
            return false;
    } catch (const ErrorImpresion& falla) {
        // Both error kinds end the same way: a critical box titled TituloImpresion, and false.
        ui::MsgBox(Mensaje_Falla(falla.numero(), falla.descripcion()), ui::Buttons::Ok, ui::Icon::Critical,
                   TituloImpresion);
        return false;
    } catch (const db::DbError& falla) {
        ui::MsgBox(Mensaje_Falla(falla.number(), falla.description()), ui::Buttons::Ok, ui::Icon::Critical,
                   TituloImpresion);
        return false;
    }
    // The preview opens only after a complete write.
    if (visualizar)
        ModObjetos::Muestra_Reporte(contexto, RangoHojas{}, archivo, ModObjetos::Vprevia, VariantePrevia::Registro);
    return true;
}

void Cabecera_Errores_CyV(ContextoCyV& contexto)
{
    EstadoReporteCyV& estado = contexto.Reporte;
    const DisenoErrores& diseno = Diseno(contexto.sTipoImporta);
    const int ancho = diseno.anchoCentrado;
    const QDateTime ahora = sysclock::now();
    // Margin, date, time and page text are set again on each header, so each sheet shows its own
    // page number and the current clock.
    estado.sMargen = QString(diseno.margen, QLatin1Char(' '));
    estado.sFechaReporte = ahora.toString(QStringLiteral("dd/MM/yyyy"));
    estado.sHoraReporte = ahora.toString(QStringLiteral("hh:mm:ss"));
    estado.sPagina = QStringLiteral("Pag:") + vb::Format(qint64(estado.iContHoja), QStringLiteral("##"));
    // The vertical position restarts at the top of the new sheet.
    estado.lPosVertical = 0;
    // Width 82 gives 85 lines per sheet in ImpLinea.
    estado.iAnchoReporte = AnchoErrores;

    // The count comes from nTotalLineas, which the import must set before printing; the tag is
    // written on every header, but the line writer drops tag lines after the first sheet.
    const int hojas = Hojas_Errores(diseno, contexto.nTotalLineas);
    Escribe(contexto, ArchivoReporte::TagFuente + FuenteReporte + QStringLiteral("<!/font!>"));
    Escribe(contexto, ArchivoReporte::TagNumeroHojas + QString::number(hojas) + QStringLiteral("<!/nHojas!>"));
    Escribe(contexto, ArchivoReporte::OrientacionVertical);
    Escribe(contexto, ArchivoReporte::TagColor + QStringLiteral("&H80000005&<!/Color!>"));

    // The tag lines above were counted too; restarting at 1 lets the twelve lines below bring the
    // count to LineasCabecera, 13.
    estado.iContLinea = 1;
    for (int vacia = 0; vacia < 3; ++vacia)
        Escribe(contexto, QString());

    estado.sTitulo = diseno.titulo;
    QString linea = Centra(estado.sTitulo, ancho);
    // The name overwrites the leading blanks of the centered title.
    Sobrescribe(linea, 1, QStringLiteral("KERVO"));
    linea = estado.sMargen + linea + QString(5, QLatin1Char(' '));
    // Written after the margin is prepended, so columnaCodigo counts the margin.
    Sobrescribe(linea, diseno.columnaCodigo, diseno.codigo);
    Escribe(contexto, linea);

    const QString periodo = contexto.sPeriodoImporta;
    estado.sTitulo = periodo.isEmpty() ? SinPeriodo : ConPeriodo + periodo;
    linea = Centra(estado.sTitulo, ancho);
    Sobrescribe(linea, 1, estado.sFechaReporte);
    linea += QString(4, QLatin1Char(' '));
    // The page text ends at column ancho + 8, so at 90 for width 82, and the line is lengthened
    // with blanks when it is shorter.
    Sobrescribe(linea, ancho + 8 - int(estado.sPagina.size()) + 1, estado.sPagina);
    Escribe(contexto, estado.sMargen + linea);

    linea = Centra(QString(), ancho);
    Sobrescribe(linea, 1, estado.sHoraReporte);
    Escribe(contexto, estado.sMargen + linea);

    Escribe(contexto, QString());
    Escribe(contexto, QString());
    Escribe(contexto, (estado.sMargen + QStringLiteral("CONTRIBUYENTE:  ") + contexto.sRucImporta + QStringLiteral("  ")
                       + contexto.sNombreImporta)
                          .leftJustified(AnchoDeclarante));
    Escribe(contexto, Regla(estado, diseno));
    // Without a period, each kind uses the date heading; with one, the kind's own heading.
    Escribe(contexto, estado.sMargen + (periodo.isEmpty() ? EncabezadoFecha : diseno.encabezadoConPeriodo));
    Escribe(contexto, Regla(estado, diseno));
}

void Detalle_Errores_CyV(ContextoCyV& contexto, const QString& documento)
{
    EstadoReporteCyV& estado = contexto.Reporte;
    const DisenoErrores& diseno = Diseno(contexto.sTipoImporta);
    estado.sMargen = QString(diseno.margen, QLatin1Char(' '));
    estado.sLineaActual.clear();

    // The folder is RutaTrabajo, which Reporte_Errores sets.
    const QString ruta = QDir(estado.RutaTrabajo).filePath(documento + ExtensionErrores);
    bool leido = false;
    const QStringList lineas = ansi::readLines(ruta, &leido);
    // A failed read is classed by whether the file exists: absent gives ArchivoNoEncontrado,
    // present but unreadable ErrorAccesoArchivo.
    if (!leido) {
        if (!QFileInfo(ruta).isFile())
            throw ErrorImpresion(ArchivoNoEncontrado, QStringLiteral("No se encontró el archivo"));
        throw ErrorImpresion(ErrorAccesoArchivo, QStringLiteral("Error de acceso a la ruta o el archivo"));
    }

    int errores = 0;
    int bloque = 1;
    for (const QString& error : lineas) {
        ++errores;
        Escribe(contexto, estado.sMargen + error);
        // bloque starts at 1 and reaches 70 after 69 lines; a file of exactly 69 lines gets a
        // sub-total of 69 followed by the total.
        if (++bloque == LineasPorBloque + 1) {
            bloque = 1;
            Bloque_Total(contexto, diseno, QStringLiteral("Sub-Total de Errores:  "), errores);
        }
    }
    // An empty file still produces the total block, showing 0.
    Bloque_Total(contexto, diseno, QStringLiteral("Total de Errores:      "), errores);
    // The closing notes come last; "TC" has none.
    for (const QString& nota : diseno.notaFinal)
        Escribe(contexto, estado.sMargen + nota);
}

} // namespace ImpRep
