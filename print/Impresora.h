#pragma once
// Where a print job goes: the desktop's default printer, or, when there is
// none, a PDF file beside the print file with the same name and ".pdf" in
// place of its extension; a PDF of an earlier print is kept and the new one
// numbered ("name_2.pdf", ...), and the user is told where it went. Tests
// and headless runs send every job to the unnumbered PDF, replaced at each
// print and not announced, with Solo_Pdf(true).

#include <QString>
#include <memory>

class QPrinter;

namespace Impresora {

// A printer for one job of the given print file.
std::unique_ptr<QPrinter> Para(const QString& rutaArchivoReporte);

// The PDF file a job of this print file writes when it goes to PDF.
QString Archivo_Pdf(const QString& rutaArchivoReporte);

// The PDF announced to the user when the job went to a file for want of a
// printer; empty when it went to a printer or Solo_Pdf is on.
QString Pdf_Anunciado(const QPrinter& impresora);

void Solo_Pdf(bool soloPdf);
// For tests: behave as on a desktop without any printer.
void Simula_Sin_Impresora(bool sinImpresora);

} // namespace Impresora
