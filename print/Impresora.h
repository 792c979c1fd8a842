#pragma once
// Where a print job goes: the desktop's default printer, or, when there is
// none, a PDF file beside the print file with the same name and ".pdf" in
// place of its extension (replaced at each print). Tests and headless runs
// send every job to PDF files with Solo_Pdf(true).

#include <QString>
#include <memory>

class QPrinter;

namespace Impresora {

// A printer for one job of the given print file.
std::unique_ptr<QPrinter> Para(const QString& rutaArchivoReporte);

// The PDF file a job of this print file writes when it goes to PDF.
QString Archivo_Pdf(const QString& rutaArchivoReporte);

void Solo_Pdf(bool soloPdf);

} // namespace Impresora
