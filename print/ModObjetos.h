#pragma once
// How report windows show a finished print file: in the preview, on the
// printer, or, for a report of more than 15 pages, through the page-range
// dialog, since a preview holds every page it shows.

#include "DibujoHoja.h"
#include "ProgramContext.h"
#include "RangoHojas.h"

namespace ModObjetos {

// The display that shows the preview; the suite prints with "xx" (the
// declaration print window) and "Impresora" (the shell's report list).
inline const QString Vprevia = QStringLiteral("Vprevia");
inline constexpr int MaximoHojasPrevia = 15;

// Shows sNombreArchivo (within the report folder) modally in the preview
// when sTipo is exactly "Vprevia"; prints it at once otherwise.
void Muestra_Reporte(const ProgramContext& contexto, const RangoHojas& rango, const QString& sNombreArchivo,
                     const QString& sTipo, VariantePrevia variante = VariantePrevia::Exportadores);

// What a report window does with a report of nHojas pages it has just
// written: above 15 pages it sets the range on and opens the page-range
// dialog (with nHojas as its last page when paginaFinalEsTotal, else 15,
// or 10 in the shell's variant);
// otherwise it sets the range off and previews the whole report.
void Presenta_Reporte(const ProgramContext& contexto, RangoHojas& rango, const QString& sNombreArchivo,
                      int nHojas, bool paginaFinalEsTotal = true,
                      VariantePrevia variante = VariantePrevia::Exportadores);

} // namespace ModObjetos
