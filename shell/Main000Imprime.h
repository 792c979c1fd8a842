#pragma once
// The shell's tagged printer: plain text lines printed one below the other
// with the printer's own line advance, in a current font that tag lines
// change. A line holding "<!" is a tag line: only its first tag, from "<!"
// to the next "!>", counts, and the line prints nothing. Tags: "<!font!>"
// name "<!/font!>", "<!fontsize!>" size "<!/fontsize!>", "<!bold!>",
// "<!/bold!>", "<!italic!>", "<!/italic!>", "<!underline!>",
// "<!/underline!>", and "<!np!>" (the next printed line starts a page);
// any other tag does nothing.
//
// Printing goes where Impresora.h sends it (the default printer, or a PDF
// file beside the print file).

#include "ContextoShell.h"

#include <QString>

namespace Main000 {

// One line: in file mode (sDestinoImpresion "ARCHIVO") written to the open
// file iArchivoImpresion, Windows-1252 with CR LF; otherwise printed in the
// current font. A blank or empty line is written as one blank, or printed
// as an empty line in the printer's font. A pending new page comes first
// (in file mode as a line holding character 15). Traps nothing: a failure
// throws Falla to the caller.
void Imprime_Linea(EstadoImpresion& estado, const QString& linea);

// Prints the tagged file of that name in the report folder on the printer,
// from Courier New 8 without bold, italic or underline. Every failure is
// shown (a missing file under "Error al Imprimir", the others under
// "Impresión") and answers false; true when the document was printed.
bool Imprime_Reporte(ContextoShell& contexto, const QString& archivo, const QString& destino);

} // namespace Main000
