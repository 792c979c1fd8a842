#pragma once
// The line writer of the register's print-file reports: each report line
// becomes a positioned text 175 twips below the one before, on the sheet in
// progress; a full sheet is closed and the next one starts with the page
// header of the report in progress. The open file and the counters are the
// program's report state (ContextoCyV::Reporte); the writer keeps nothing.
// A failing write is left to the report's driver, which discards the file.

#include "ContextoCyV.h"

#include <QString>

namespace ImpLinea {

// Counted lines after which a sheet is full: 85 below width 83, 83 up to
// width 149, 64 from 150.
int Lineas_Por_Hoja_CyV(int anchoReporte);

// Writes `texto` and leaves in it the line written: the positioned command,
// or a tag line ("<!...") unchanged. Tag lines after the first sheet are
// dropped uncounted.
void Imprime_Linea_CyV(ContextoCyV& contexto, QString& texto);

} // namespace ImpLinea
