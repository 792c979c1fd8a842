#pragma once
// The register's import-error report: the page header and the body that
// the print driver (ImpRep.h) writes for the voucher, payment-means and
// exchange-rate imports, and the register's entry to that driver. The body lists the lines of the run's
// error file with a sub-total after every 69 and the total at the end; the
// layout (margin, widths, title, report code) follows the import kind
// sTipoImporta. The import fills sRucImporta, sNombreImporta,
// sPeriodoImporta, nTotalLineas and the report state (kind, destination,
// RutaTrabajo) and registers the report before it calls Imprime_Reporte.

#include "ContextoCyV.h"

#include <QString>

namespace ImpRep {

// The run's file of the refused lines as read; one spelling for writing and
// reading, as ExtensionErrores.
inline const QString ExtensionLog = QStringLiteral(".Log");

// Error lines per block; a sub-total follows each block.
inline constexpr int LineasPorBloque = 69;

// The register's driver: ImpRep::Imprime_Reporte with the register's
// report routines, writing the registered report. `documento` is the error
// file's name without folder and extension. True when the report was
// written whole; otherwise its row and file are gone.
bool Imprime_Reporte(ContextoCyV& contexto, const QString& documento,
                     std::optional<ModFuncionesGenerales::RegistroSpool> registro);

// The report code of an import kind's error report: "CDP010" purchases,
// "CDP011" sales, "CDP025" payment means, "QMR009" exchange rates. A kind
// without a layout fails with ErrorImpresion 5.
QString Codigo_Reporte(const QString& tipoImporta);

// The error report of the run of kind sTipoImporta for sRucImporta:
// registered under the kind's code, written from the error file
// `documento` + ".Err" of `carpeta`, and shown in the preview when
// `visualizar`. A report that cannot be registered or written is reported
// under "Impresión" and leaves neither its row nor its file: false.
bool Reporte_Errores(ContextoCyV& contexto, const QString& documento, const QString& carpeta, bool visualizar);

// One page header; its sheet count is that of the report of nTotalLineas
// error lines. An import kind without a layout fails with
// ErrorImpresion 5.
void Cabecera_Errores_CyV(ContextoCyV& contexto);
// The body, from the error file `documento` + ".Err" in Reporte.RutaTrabajo;
// a missing file fails with ErrorImpresion 53.
void Detalle_Errores_CyV(ContextoCyV& contexto, const QString& documento);

} // namespace ImpRep
