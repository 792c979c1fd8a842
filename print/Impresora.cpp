#include "Impresora.h"

#include <QDir>
#include <QFileInfo>
#include <QPrinter>
#include <QPrinterInfo>

namespace Impresora {

namespace {

bool soloPdfPedido = false;

} // namespace

QString Archivo_Pdf(const QString& rutaArchivoReporte)
{
    const QFileInfo archivo(rutaArchivoReporte);
    return archivo.dir().filePath(archivo.completeBaseName() + QStringLiteral(".pdf"));
}

std::unique_ptr<QPrinter> Para(const QString& rutaArchivoReporte)
{
    auto impresora = std::make_unique<QPrinter>(QPrinter::HighResolution);
    impresora->setDocName(QFileInfo(rutaArchivoReporte).fileName());
    if (soloPdfPedido || QPrinterInfo::defaultPrinter().isNull()) {
        impresora->setOutputFormat(QPrinter::PdfFormat);
        impresora->setOutputFileName(Archivo_Pdf(rutaArchivoReporte));
    }
    return impresora;
}

void Solo_Pdf(bool soloPdf)
{
    soloPdfPedido = soloPdf;
}

} // namespace Impresora
