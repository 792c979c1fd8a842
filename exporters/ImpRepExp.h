#pragma once
// Tamblin's reports through the print driver (ImpRep.h): the import-error
// report's page header and body, and the module's entry to the driver.
//
// The import fills sTipoImporta, sTituloErrores, nLineasRechazadas and
// RutaTrabajo, sets the report kind 3 and the destination, registers the
// report and calls Imprime_Reporte with the declarant's number, the name of
// the run's error file (sRuc + ExtensionErrores in RutaTrabajo).

#include "ContextoExp.h"

#include <QString>

namespace ImpRep {

// Error lines per sheet; a sub-total follows each full sheet.
inline constexpr int ErroresPorHoja = 69;

// The driver with Tamblin's report routines. True when the report was
// written whole (or its kind writes nothing); otherwise the failure has been
// shown under "Impresión" and neither the file nor its row remains.
bool Imprime_Reporte(ContextoExp& contexto, const QString& nombreArchivo,
                     std::optional<ModFuncionesGenerales::RegistroSpool> registro = std::nullopt);

// The error file of a run: `documento` + ExtensionErrores in RutaTrabajo.
QString Ruta_Errores(const ContextoExp& contexto, const QString& documento);

// The sheets of the import-error report of `errores` lines of the kind.
int Hojas_Errores(const QString& tipoImporta, int errores);

// Report kind 2: the form sheet when asked, then every annex ticked, in
// the order of their check boxes, into the registered print file, which
// ends with its page count. The page counter is left at the page count.
void Imprime_Declaracion(ContextoExp& contexto, std::optional<ModFuncionesGenerales::RegistroSpool> registro);
// The form sheet (sheet 0): tag lines, header block, identification block.
void Imprime_Formulario(ContextoExp& contexto);
// The form's header block on the sheet.
void Imprime_Cabecera(ContextoExp& contexto, int hoja);

// One page header of the import-error report.
void Cabecera_Errores(ContextoExp& contexto);
// The body: every line of the error file, a sub-total after each 69, the
// total, and for "HOSPEDAJE" the legend. A missing file fails with
// ErrorImpresion 53.
void Detalle_Errores(ContextoExp& contexto, const QString& nombreArchivo);

} // namespace ImpRep
