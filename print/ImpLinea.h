#pragma once
// The writers with which report routines put a report into a print file
// (ArchivoReporte.h): a line writer for text reports that stacks lines 175
// twips apart and breaks pages by itself, a positioned-text writer and a box
// writer. The writers only format and append lines; the report routine opens
// the file, sets the state, writes its page headers and closes the file.
//
// A text never breaks the file's grammar: "|", CR and LF in it are written
// as blanks.
//
// A print file is written whole or not at all, and with it its row in the
// report list: Abre_Archivo takes the report's registration (Get_ArchivoSpool)
// and opens its file; Cierra_Archivo replaces the file only when every line
// was written, and then the row stays. A report whose writing failed, or that
// is left unclosed (when the next report opens, or the state goes), leaves
// neither row nor file. A writer handed no open file writes nothing, and
// Cierra_Archivo then returns false. The state must go before the connection
// its registration was made on.

#include "Spool.h"

#include <QString>
#include <memory>
#include <optional>

class QSaveFile;

namespace ImpLinea {

// One set per program, as the report routines and the writers share it.
struct EstadoImpresion {
    EstadoImpresion();
    ~EstadoImpresion();
    EstadoImpresion(const EstadoImpresion&) = delete;
    EstadoImpresion& operator=(const EstadoImpresion&) = delete;

    QString sSalida;            // "ARCHIVO": the report goes to the print file
    // The report being written, between Abre_ and Cierra_Archivo: its row in
    // the report list, kept only once its file is written, and the file.
    std::optional<ModFuncionesGenerales::RegistroSpool> Registro;
    std::unique_ptr<QSaveFile> Archivo;
    int iContHoja = 1;          // page counter: 1 on the first sheet; the sheet index is iContHoja - 1
    int iContLinea = 0;         // lines counted on the current page
    int lPosVertical = 0;       // y of the last line placed by the line writer, in twips
    int iAnchoReporte = 0;      // report width in characters; it sets the page length
    QString sLineaActual;       // the line the report routine has just composed
};

inline const QString SalidaArchivo = QStringLiteral("ARCHIVO");
inline constexpr int AltoLinea = 175;

// Lines per page of the line writer: 85 for reports narrower than 83
// characters, 83 for the wider ones.
int Lineas_Por_Hoja(int iAnchoReporte);

// Opens the print file of a registered report (an existing file of its name
// is replaced at Cierra_Archivo). False when it cannot be created; the
// registration is then dropped with its row.
bool Abre_Archivo(EstadoImpresion& estado, ModFuncionesGenerales::RegistroSpool registro);
// Ends the report; true only when the whole file was written, which keeps
// its row in the report list. Otherwise neither the row nor the file remains.
bool Cierra_Archivo(EstadoImpresion& estado);

// Appends one line of the print file as it stands (a report's own command
// or tag line); counts nothing.
void Escribe_Linea(EstadoImpresion& estado, const QString& linea);

// Writes one report line at the left margin, or passes a tag line through,
// counts it and breaks the page when the page is full. Tags after the first
// sheet are dropped, except the orientation tag that sLineaActual holds.
void Imprime_Linea(EstadoImpresion& estado, const QString& texto);
// Writes one positioned text; a tag line (dropped after the first sheet) or
// "pNuevaHoja" passes through. Counts nothing.
void Imprime_Posicion(EstadoImpresion& estado, int x, int y, const QString& texto, bool negrita,
                      int tamano, int hoja);
void Imprime_Cuadro(EstadoImpresion& estado, int x1, int y1, int x2, int y2, int hoja);

} // namespace ImpLinea
