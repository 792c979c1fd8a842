// The two outputs of the proof: the text copy and the registered print file,
// with the same header and tables.

#include "Module1.h"

#include "ArchivoReporte.h"
#include "Spool.h"
#include "clock/Clock.h"
#include "text/Ansi.h"
#include "values/Values.h"

#include <QCoreApplication>
#include <QDir>
#include <QRandomGenerator>

namespace Module1 {

namespace {

// The print file shifts every table line right by these 15 spaces, while the text copy writes the
// same lines without them, so one body routine serves both outputs.
const QString Margen(15, QLatin1Char(' '));
// The parenthesized patterns wrap the whole figure, so every caller passes them the absolute value
// to keep the minus sign out of the printed amount.
const QString Patron = QStringLiteral("###,###,###,##0.00");
const QString PatronParentesis = QStringLiteral("(###,###,###,##0.00)");
const QString PatronCorto = QStringLiteral("##,###,###,##0.00");
const QString PatronTotalParentesis = QStringLiteral("(#,###,###,##0.00)");
const QString PatronTotalCero = QStringLiteral("#,###,###,##0.00");

QString b(int n)
{
    return QString(n, QLatin1Char(' '));
}

QString guiones(int n)
{
    return QString(n, QLatin1Char('-'));
}

Currency absoluto(Currency valor)
{
    return valor < Currency() ? -valor : valor;
}

// Right-aligns the formatted amount in `ancho` columns. A formatted amount wider than that is kept
// whole, which widens the line instead of cutting the figure.
QString celda(Currency valor, const QString& patron, int ancho)
{
    return Alinea_Derecha(vb::Format(valor, patron), ancho, QStringLiteral(" "));
}

// Below zero in parentheses without its sign.
QString conParentesisSiNegativo(Currency valor, const QString& patronParentesis, int ancho)
{
    return valor < Currency() ? celda(absoluto(valor), patronParentesis, ancho) : celda(valor, Patron, ancho);
}

// A net amount: not padded, below zero in parentheses.
QString neto(Currency valor)
{
    return valor < Currency() ? vb::Format(absoluto(valor), PatronParentesis) : vb::Format(valor, Patron);
}

// Rule N of the credit-note totals: parentheses for any amount, the wider
// field unless the total is below zero.
QString totalNotaCredito(Currency total)
{
    // A negative total gets 18 columns, one fewer than the 19 used for positive and zero totals.
    // Only a zero total uses the pattern without parentheses.
    if (total < Currency())
        return celda(absoluto(total), PatronTotalParentesis, 18);
    if (total != Currency())
        return celda(total, PatronTotalParentesis, 19);
    return celda(total, PatronTotalCero, 19);
}

// The export credit notes, on the period line and the totals line of both
// outputs: deducted, so in parentheses, but a zero stays a plain 0.00.
QString notaCreditoExportacion(Currency valor)
{
    // Both branches fill 21 columns (20 + 1 or 19 + 2), so the cells after the notes column stay
    // aligned whether or not the notes are zero.
    return valor != Currency() ? celda(valor, PatronParentesis, 20) + b(1) : celda(valor, Patron, 19) + b(2);
}

// The period label: month, a slash and the year.
QString etiquetaPeriodo(const ContextoReporte& c)
{
    // Periodo is split by position: its last two characters are printed first, then a slash, then
    // its first four.
    return c.Periodo.right(2) + QLatin1Char('/') + c.Periodo.left(4);
}

QString rectificatoria(const ContextoReporte& c)
{
    // Box 871 decides RECTIFICATORIA. The field is SI only when the box holds a value whose
    // vb::Val is nonzero. An empty box, including one without a place, prints NO.
    const QString valor = Casilla(c, 871);
    return !valor.isEmpty() && vb::Val(valor) != 0 ? QStringLiteral("SI") : QStringLiteral("NO");
}

// The header lines are named by position. The fourth line is blank in both outputs, so it has no
// field.
struct Cabecera {
    QString linea1, linea2, linea3, linea5, linea6;
};

Cabecera lineasCabecera(const ContextoReporte& c, const QString& campoRUC)
{
    // The clock is read once, so the date on the first line and the time on the second show the
    // same moment.
    const QDateTime ahora = sysclock::now();
    Cabecera h;
    h.linea1 = ahora.date().toString(QStringLiteral("dd/MM/yyyy")) + b(72) + QStringLiteral("KERVO") + b(62)
               + QStringLiteral("Pag. 0001/0001");
    h.linea2 = ahora.time().toString(QStringLiteral("HH:mm:ss")) + b(61)
               + QStringLiteral("RESUMEN DE DATOS DE EXPORTADORES");
    h.linea3 = b(63) + QStringLiteral("         ( En nuevos soles S/. )");
    // The name is trimmed and padded to 40 columns so that FORMULARIO lines up. A longer name is
    // kept whole and pushes the rest of the line right.
    h.linea5 = b(16) + QStringLiteral("RUC     : ") + campoRUC + b(10) + QStringLiteral("RAZÓN SOCIAL   : ")
               + Alinea_Izquierda(c.NombreContribuyente, 40, QStringLiteral(" ")) + b(10)
               + QStringLiteral("FORMULARIO     : ") + QStringLiteral("0463");
    // This line uses CampoPeriodo, while the table body labels its rows from Periodo.
    h.linea6 = b(16) + QStringLiteral("PERIODO : ") + c.CampoPeriodo.right(2) + QLatin1Char('/')
               + c.CampoPeriodo.left(4) + b(8) + b(10) + QStringLiteral("RECTIFICATORIA : ") + rectificatoria(c)
               + b(38);
    return h;
}

// The body is the same for both outputs but for the margin and a few
// details of the text copy.
void Imprime_Cuerpo(ContextoReporte& c, bool texto)
{
    const QString m = texto ? QString() : Margen;
    const auto escribe = [&](const QString& linea) {
        if (texto)
            Imprime_Linea_Texto(c, linea);
        else
            Imprime_Linea(c, linea);
    };
    const auto blancas = [&](int n) {
        for (int i = 0; i < n; ++i)
            escribe(QString());
    };
    const QString p = etiquetaPeriodo(c);

    // Only the text pass runs the summary query. The print pass prints whatever figures and flags
    // are already in the context. An empty result clears Hay_Compras, but the totals keep their
    // earlier values, because Resumen_Compras returns before zeroing them.
    if (texto && !Resumen_Compras(c))
        c.Hay_Compras = false;

    // Purchases.
    escribe(m + guiones(164));
    // The two title variants pad to the same frame width. The text variant splits the padding
    // 69/69, while the print variant uses 68/70.
    if (c.Hay_Compras)
        escribe(m + QStringLiteral("I") + b(51) + QStringLiteral("RESUMEN DE ADQUISICIONES EFECTUADAS EN EL PERIODO (")
                + p + QStringLiteral(")") + b(52) + QStringLiteral("I"));
    else
        escribe(m + QStringLiteral("I") + b(texto ? 69 : 68) + QStringLiteral("RESUMEN DE ADQUISICIONES")
                + b(texto ? 69 : 70) + QStringLiteral("I"));
    escribe(m + guiones(164));
    escribe(m + QStringLiteral("I        I          COMPRAS INTERNAS           I            IMPORTACIONES            I             NO DOMICILIADOS         I          NOTAS DE CRÉDITO             I"));
    escribe(m + QStringLiteral("I        I-------------------------------------I-------------------------------------I-------------------------------------I---------------------------------------I"));
    escribe(m + QStringLiteral("IPERIODO I  BASE IMPONIBLE  I        IGV       I  BASE IMPONIBLE  I        IGV       I  BASE IMPONIBLE  I        IGV       I  BASE IMPONIBLE  I          IGV       I"));
    escribe(m + guiones(164));

    // Credit notes are deducted, so any nonzero note amount is shown in parentheses. A zero note
    // amount is shown as a plain figure.
    const auto notaCredito = [](Currency valor) {
        return valor != Currency() ? celda(valor, PatronParentesis, 19) : celda(valor, Patron, 19);
    };
    // The last cell is kept in a variable so that the trailing padding below can depend on whether
    // it ends with a parenthesis.
    const QString ultimaCelda = notaCredito(c.IGV_NotasCredito);
    QString datos = QStringLiteral(" ") + p + QStringLiteral("  ") + celda(c.Base_Internas, Patron, 18);
    for (const QString& siguiente :
         {celda(c.IGV_Internas, Patron, 18), celda(c.Base_Importaciones, Patron, 18),
          celda(c.IGV_Importaciones, Patron, 18), conParentesisSiNegativo(c.Base_NoDomiciliados, PatronParentesis, 18),
          conParentesisSiNegativo(c.IGV_NoDomiciliados, PatronParentesis, 18), notaCredito(c.Base_NotasCredito),
          ultimaCelda})
        datos += QStringLiteral(" ") + siguiente;
    // In the text copy, a last cell without ')' is followed by 3 spaces instead of 1, the same 3
    // that end the text totals line.
    datos += texto && !ultimaCelda.endsWith(QLatin1Char(')')) ? b(3) : b(1);
    escribe(m + datos);
    escribe(m + guiones(164));

    QString totales = QStringLiteral("TOTALES   ");
    for (Currency total : {c.Base_Internas, c.IGV_Internas, c.Base_Importaciones, c.IGV_Importaciones,
                           c.Base_NoDomiciliados, c.IGV_NoDomiciliados})
        totales += conParentesisSiNegativo(total, PatronTotalParentesis, 18) + b(1);
    totales += totalNotaCredito(c.Base_NotasCredito) + b(1);
    totales += totalNotaCredito(c.IGV_NotasCredito) + b(texto ? 3 : 1);
    escribe(m + totales);
    escribe(m + guiones(164));

    // The notes are subtracted from the sum of the three purchase kinds. For example, internal
    // 1000, imports 500, non-domiciled 0 and notes 200 give a net base of 1300.
    const Currency baseNeta =
        c.Base_Internas + c.Base_Importaciones + c.Base_NoDomiciliados - c.Base_NotasCredito;
    const Currency igvNeto = c.IGV_Internas + c.IGV_Importaciones + c.IGV_NoDomiciliados - c.IGV_NotasCredito;
    // This line takes no margin prefix. Its indent is 10 spaces in the text copy and 15 in the
    // print file.
    escribe(b(texto ? 10 : 15) + QStringLiteral("TOTAL NETO CORRESPONDIENTE A ADQUISICIONES PARA EL PERIODO ") + p
            + QStringLiteral(":          BASE IMPONIBLE:  S/. ") + neto(baseNeta) + QStringLiteral("    I.G.V.:   S/. ")
            + neto(igvNeto));
    blancas(8);

    // The same rule as for purchases applies here: only the text pass queries, and an empty result
    // clears Hay_Exportaciones but leaves the old figures in place.
    if (texto && !Resumen_Exportaciones(c))
        c.Hay_Exportaciones = false;

    // Exports.
    escribe(m + guiones(183));
    if (c.Hay_Exportaciones)
        escribe(m + QStringLiteral("I") + b(53)
                + QStringLiteral("RESUMEN DE EXPORTACIONES EMBARCADAS EFECTUADAS EN EL PERIODO (") + p
                + QStringLiteral(")") + b(58) + QStringLiteral("I"));
    else
        escribe(m + QStringLiteral("I") + b(72) + QStringLiteral("RESUMEN DE EXPORTACIONES EMBARCADAS") + b(74)
                + QStringLiteral("I"));
    escribe(m + guiones(183));
    escribe(m + QStringLiteral("IPERIODO I  EXP. DEFINITIVA I  CONSTANCIA DE   I    SERVICIOS     I ESTABLECIMIENTOS I       ZONA       I  NOTAS DE CRÉDITO  I  EXP. TEMPORAL A I   EXP. PAQUETE   I      OTROS       I"));
    escribe(m + QStringLiteral("I        I   Y SIMPLIFICADA I  EJECUCIÓN SWAP  I                  I   DE HOSPEDAJE   I   INTERNACIONAL  I                    I  EXP. DEFINITIVA I    ")
            + (texto ? QStringLiteral("TURÍSTICO") : QStringLiteral("TURISTICO")) + QStringLiteral("     I                  I"));
    escribe(m + guiones(183));

    // The notes cell is built once and reused, so the period row and the totals row always show an
    // identical notes cell.
    const QString nc = notaCreditoExportacion(c.Tot_NotasCredito);

    QString exportaciones = QStringLiteral(" ") + p + QStringLiteral("  ") + celda(c.Tot_ExpDefinitiva, Patron, 18) + b(1);
    // The period row formats the middle columns with the shorter pattern. The totals row below
    // uses Patron for every column except the notes.
    for (Currency valor : {c.Tot_Swap, c.Tot_Servicios, c.Tot_Hospedaje, c.Tot_ZonaInternacional})
        exportaciones += celda(valor, PatronCorto, 18) + b(1);
    exportaciones += nc;
    for (Currency valor : {c.Tot_TemporalDefinitiva, c.Tot_PaqueteTuristico, c.Tot_Otros})
        exportaciones += celda(valor, PatronCorto, 18) + b(1);
    escribe(m + exportaciones);
    escribe(m + guiones(183));

    QString totalesExp = QStringLiteral("TOTALES   ");
    for (Currency valor : {c.Tot_ExpDefinitiva, c.Tot_Swap, c.Tot_Servicios, c.Tot_Hospedaje, c.Tot_ZonaInternacional})
        totalesExp += celda(valor, Patron, 18) + b(1);
    totalesExp += nc;
    for (Currency valor : {c.Tot_TemporalDefinitiva, c.Tot_PaqueteTuristico, c.Tot_Otros})
        totalesExp += celda(valor, Patron, 18) + b(1);
    escribe(m + totalesExp);
    escribe(m + guiones(183));

    // The net is the sum of all eight export kinds minus the credit notes.
    const Currency netoExp = c.Tot_ExpDefinitiva + c.Tot_Swap + c.Tot_Servicios + c.Tot_Hospedaje
                             + c.Tot_ZonaInternacional + c.Tot_TemporalDefinitiva + c.Tot_PaqueteTuristico
                             + c.Tot_Otros - c.Tot_NotasCredito;
    escribe(m + QStringLiteral("MONTO VALOR NETO CORRESPONDIENTE A EXPORTACIONES EMBARCADAS Y/O REALIZADAS PARA EL PERIODO ")
            + p + QStringLiteral(":") + QStringLiteral("  S/. ") + neto(netoExp));
    blancas(11);
}

// The temporary name of the text copy: 8 digits, not the name of a file
// already there.
QString nombreTemporal(const ContextoReporte& c)
{
    // Draws numbers from 10000000 to 99999999 until one does not name an existing file in
    // CarpetaTemporal. The name is only checked here; the file is created later, when it is
    // opened.
    QString ruta;
    do {
        ruta = QDir(c.CarpetaTemporal).filePath(QString::number(QRandomGenerator::global()->bounded(10000000, 100000000)));
    } while (QFile::exists(ruta));
    return ruta;
}

} // namespace

void Genera_Reporte_Texto(ContextoReporte& c, const QString& campoRUC)
{
    c.LineaActual.clear();
    // The temporary path is kept in the context. It is the only place the text copy is left,
    // because the handle is released below.
    c.ArchivoTemporal = nombreTemporal(c);
    c.ArchivoTexto = std::make_unique<QFile>(c.ArchivoTemporal);
    if (!c.ArchivoTexto->open(QIODevice::WriteOnly | QIODevice::Truncate))
        throw ErrorEjecucion(ErrAccesoArchivo);
    c.NumeroHoja = 1;
    c.ContadorLineas = 0;
    Imprime_Cabecera_Texto(c, campoRUC);
    Imprime_Reporte_Texto(c);
    // Both the flush result and the device error state are checked before closing. A write lost in
    // buffering therefore still raises error 75, after the handle has been closed and released.
    const bool escrito = c.ArchivoTexto->flush() && c.ArchivoTexto->error() == QFileDevice::NoError;
    c.ArchivoTexto->close();
    // Once the handle is released, any later Imprime_Linea_Texto call throws, because that
    // function requires an open ArchivoTexto.
    c.ArchivoTexto.reset();
    if (!escrito)
        throw ErrorEjecucion(ErrAccesoArchivo);
    QCoreApplication::processEvents();
}

void Genera_Reporte_Spool(ContextoReporte& c, const QString& campoRUC)
{
    c.LineaActual.clear();
    // The print file is registered under code CDP012 and the RUC before anything is written. The
    // path is read first because the record is then moved into the print writer.
    ModFuncionesGenerales::RegistroSpool registro = Registra_Spool(c, CodigoReporte, c.RUC);
    const QString ruta = registro.rutaArchivo();
    if (!ImpLinea::Abre_Archivo(c.Impresion, std::move(registro)))
        throw ErrorEjecucion(ErrAccesoArchivo);
    c.NumeroHoja = 1;
    c.ContadorLineas = 0;
    // NumeroHoja also decides whether directive lines are written (page 1 only) and supplies the
    // zero-based page index of every positioned line.
    c.Impresion.iContHoja = 1;
    Imprime_Cabecera(c, campoRUC);
    Imprime_Reporte(c);
    // Only a completely written file keeps its row in the report list.
    if (!ImpLinea::Cierra_Archivo(c.Impresion))
        throw ErrorEjecucion(ErrAccesoArchivo);
    // ArchivoImpresion is set only after a successful close, so it only ever names a complete
    // file.
    c.ArchivoImpresion = ruta;
    QCoreApplication::processEvents();
}

ModFuncionesGenerales::RegistroSpool Registra_Spool(ContextoReporte& c, const QString& codigo,
                                                    const QString& documento)
{
    // Passes the code and document through unchanged, with the fixed value 6, and returns the
    // record that Get_ArchivoSpool makes.
    return ModFuncionesGenerales::Get_ArchivoSpool(c, codigo, 6, documento);
}

void Imprime_Cabecera(ContextoReporte& c, const QString& campoRUC)
{
    const Cabecera h = lineasCabecera(c, campoRUC);
    // The vertical position restarts at 0, and each visible line advances it by AltoLinea.
    c.PosicionVertical = 0;
    // These lines start with "<!", so Imprime_Linea writes them unplaced as directives, ahead of
    // the visible header. The empty line in between is placed like any other line.
    Imprime_Linea(c, ArchivoReporte::OrientacionHorizontal);
    Imprime_Linea(c, QStringLiteral("<!font!>Courier New<!/font!>"));
    Imprime_Linea(c, QStringLiteral("<!nHojas!>1<!/nHojas!>"));
    Imprime_Linea(c, QString());
    Imprime_Linea(c, QStringLiteral("<!Color!>&H80000005&<!/Color!>"));
    // These calls also counted the directive lines, so the counter is reset to 1 here and counts
    // only the header and body lines that follow.
    c.ContadorLineas = 1;
    Imprime_Linea(c, Margen + h.linea1);
    Imprime_Linea(c, Margen + h.linea2);
    Imprime_Linea(c, Margen + h.linea3);
    Imprime_Linea(c, QString());
    Imprime_Linea(c, Margen + h.linea5);
    Imprime_Linea(c, Margen + h.linea6);
}

void Imprime_Cabecera_Texto(ContextoReporte& c, const QString& campoRUC)
{
    const Cabecera h = lineasCabecera(c, campoRUC);
    c.PosicionVertical = 0;
    // The text header has no directives. It opens with a blank line and places two blank lines
    // where the print header has one.
    c.ContadorLineas = 1;
    Imprime_Linea_Texto(c, QString());
    Imprime_Linea_Texto(c, h.linea1);
    Imprime_Linea_Texto(c, h.linea2);
    Imprime_Linea_Texto(c, h.linea3);
    Imprime_Linea_Texto(c, QString());
    Imprime_Linea_Texto(c, QString());
    Imprime_Linea_Texto(c, h.linea5);
    Imprime_Linea_Texto(c, h.linea6);
}

void Imprime_Reporte(ContextoReporte& c)
{
    Imprime_Cuerpo(c, false);
}

void Imprime_Reporte_Texto(ContextoReporte& c)
{
    Imprime_Cuerpo(c, true);
}

void Imprime_Linea(ContextoReporte& c, const QString& linea)
{
    // Directive lines are written as they stand, and only while NumeroHoja is 1. On later pages
    // they are dropped but still counted.
    if (linea.startsWith(QLatin1String("<!"))) {
        if (c.NumeroHoja == 1)
            ImpLinea::Escribe_Linea(c.Impresion, linea.trimmed().isEmpty() ? QStringLiteral(" ") : linea);
    } else {
        // Every other line, blank or not, moves down by AltoLinea and is placed at column 10.
        // Incrementa throws error 6 if the position would pass 32767.
        Incrementa(c.PosicionVertical, ImpLinea::AltoLinea);
        ImpLinea::Imprime_Posicion(c.Impresion, 10, c.PosicionVertical, linea, false, 7, c.NumeroHoja - 1);
    }
    ++c.ContadorLineas;
}

void Imprime_Linea_Texto(ContextoReporte& c, const QString& linea)
{
    // A blank or whitespace-only line is written as a single space. Each line is ANSI-encoded and
    // ended with CR LF, and a short write throws error 75.
    const QString escrita = linea.trimmed().isEmpty() ? QStringLiteral(" ") : linea;
    const QByteArray bytes = ansi::encode(escrita) + QByteArrayLiteral("\r\n");
    if (!c.ArchivoTexto || c.ArchivoTexto->write(bytes) != bytes.size())
        throw ErrorEjecucion(ErrAccesoArchivo);
    ++c.ContadorLineas;
}

namespace {

int copiasRelleno(const QString& recortado, int ancho)
{
    // The copy count is never negative. For example, a 5-character trimmed text at width 18 takes
    // 13 copies. With a relleno of more than one character, the result is wider than `ancho`.
    const int copias = ancho > recortado.size() ? ancho - int(recortado.size()) : 0;
    if (copias > 255)
        throw ErrorEjecucion(ErrOverflow);
    return copias;
}

} // namespace

QString Alinea_Derecha(const QString& texto, int ancho, const QString& relleno)
{
    const QString recortado = texto.trimmed();
    return relleno.repeated(copiasRelleno(recortado, ancho)) + recortado;
}

QString Alinea_Izquierda(const QString& texto, int ancho, const QString& relleno)
{
    const QString recortado = texto.trimmed();
    return recortado + relleno.repeated(copiasRelleno(recortado, ancho));
}

QString Incrementa(int& contador, int paso)
{
    // The sum must fit in a 16-bit signed range. For example, 32700 + 100 = 32800 throws error 6
    // and leaves the counter unchanged.
    const int suma = contador + paso;
    if (suma > 32767 || suma < -32768)
        throw ErrorEjecucion(ErrOverflow);
    contador = suma;
    return QString::number(contador);
}

} // namespace Module1
