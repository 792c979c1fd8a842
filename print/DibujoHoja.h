#pragma once
// The one routine that draws a sheet of a print file, on a page picture of
// the preview and on paper alike. The caller's painter must map one unit to
// one twip with its origin at the sheet's corner (Escala_Twips): the page
// picture's corner on screen, the printable area's corner on paper.
// Texts are drawn in Courier New (Liberation Mono on this desktop) with their
// top at y; boxes as four black lines one pixel wide.

#include "ArchivoReporte.h"

#include <QFont>

class QPainter;

// The register module's and the shell's previews read sizes, orientations
// and positions a little differently from the exporters' module; one window
// serves all three.
enum class VariantePrevia { Exportadores, Registro, Shell };

enum class Superficie { Pantalla, Papel };

namespace DibujoHoja {

inline constexpr int TwipsPorPulgada = 1440;
// A vertical text puts each character this far below the one before.
inline constexpr int PasoVertical = 190;

// Scales the painter from device pixels (at the given dots per inch) to twips.
void Escala_Twips(QPainter& painter, double puntosPorPulgadaX, double puntosPorPulgadaY);

// The report font at a size in points, for a painter that draws in twips.
QFont Fuente(int puntos, bool negrita, const QString& familia = QStringLiteral("Courier New"));

void Dibuja_Hoja(QPainter& painter, const ArchivoReporte::Hoja& hoja, Superficie superficie,
                 VariantePrevia variante);

} // namespace DibujoHoja
