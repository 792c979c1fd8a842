/*
 * Chooses where a print job goes. Two file-level flags, set by Solo_Pdf and Simula_Sin_Impresora,
 * steer Para. With Solo_Pdf on, every job goes to the unnumbered PDF beside the print file.
 * Otherwise, when there is no default printer, the job goes to the first unused numbered name;
 * when there is one, the QPrinter keeps its default output. Pdf_Anunciado reads the flag and the
 * printer's format back to decide whether the user must be told the file name.
 */
#include "Impresora.h"

#include <QDir>
#include <QFileInfo>
#include <QPrinter>
#include <QPrinterInfo>

namespace Impresora {

namespace {

bool soloPdfPedido = false;
bool sinImpresoraSimulado = false;

// The first of "name.pdf", "name_2.pdf", "name_3.pdf"... that does not exist.
QString Pdf_Libre(const QString& rutaArchivoReporte)
{
    const QString primero = Archivo_Pdf(rutaArchivoReporte);
    const QFileInfo archivo(rutaArchivoReporte);
    QString candidato = primero;
    // For "rep/R01.txt" with R01.pdf and R01_2.pdf already present, the loop tries R01_2.pdf and
    // then returns R01_3.pdf.
    for (int numero = 2; QFileInfo::exists(candidato); ++numero)
        candidato = archivo.dir().filePath(archivo.completeBaseName() + QStringLiteral("_%1.pdf").arg(numero));
    return candidato;
}

bool Hay_Impresora()
{
    return !sinImpresoraSimulado && !QPrinterInfo::defaultPrinter().isNull();
}

} // namespace

QString Archivo_Pdf(const QString& rutaArchivoReporte)
{
    const QFileInfo archivo(rutaArchivoReporte);
    // completeBaseName drops only the last extension, so "R01.v2.txt" gives "R01.v2.pdf".
    return archivo.dir().filePath(archivo.completeBaseName() + QStringLiteral(".pdf"));
}

std::unique_ptr<QPrinter> Para(const QString& rutaArchivoReporte)
{
    auto impresora = std::make_unique<QPrinter>(QPrinter::HighResolution);
    impresora->setDocName(QFileInfo(rutaArchivoReporte).fileName());
    if (soloPdfPedido) {
        impresora->setOutputFormat(QPrinter::PdfFormat);
        impresora->setOutputFileName(Archivo_Pdf(rutaArchivoReporte));
    } else if (!Hay_Impresora()) {
        impresora->setOutputFormat(QPrinter::PdfFormat);
        impresora->setOutputFileName(Pdf_Libre(rutaArchivoReporte));
    }
    return impresora;
}

QString Pdf_Anunciado(const QPrinter& impresora)
{
    if (soloPdfPedido || impresora.outputFormat() != QPrinter::PdfFormat)
        return {};
    return impresora.outputFileName();
}

void Solo_Pdf(bool soloPdf)
{
    soloPdfPedido = soloPdf;
}

void Simula_Sin_Impresora(bool sinImpresora)
{
    sinImpresoraSimulado = sinImpresora;
}

} // namespace Impresora
