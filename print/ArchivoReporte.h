#pragma once
// The print file of every report: a few tag lines with settings for the whole
// file, then drawing commands placed in twips (1/1440 inch, from the sheet's
// top left corner) on sheets numbered from 0, separated by page breaks.
// Windows-1252 text, CR LF after every line.
//
// Reading takes a file apart once into its sheets of drawing commands, which
// the one drawing routine (DibujoHoja.h) paints on the screen or on paper.
// Reading is lenient, as it always was: a line with an unknown keyword is
// skipped, a field without a number reads as 0, numbers are rounded halves to
// even, and a file without drawing lines still has one (empty) sheet. A
// drawing line with a number beyond the old runtime's range is skipped.
//
// A plain text file (a text report written for printing outside the
// programs: no line of it is a tag or a drawing line) is read as its lines
// set one under another in the report font, at most LineasPorHoja to a
// sheet (a form feed ends a sheet sooner), at the size that fits its widest
// line and its lines on the sheet, turned to landscape when its lines are
// longer than a portrait sheet holds well.

#include <QColor>
#include <QList>
#include <QSize>
#include <QString>
#include <QStringList>
#include <optional>

namespace ArchivoReporte {

// The keywords and tags of the format, shared by the writers and the reader.
inline const QString TagFuente = QStringLiteral("<!font!>");
inline const QString TagNumeroHojas = QStringLiteral("<!nHojas!>");
inline const QString TagColor = QStringLiteral("<!Color!>");
inline const QString TagOrientacion = QStringLiteral("<!Orientacion!>");
inline const QString ClaveTexto = QStringLiteral("pPos");
inline const QString ClaveTextoVertical = QStringLiteral("pPosVerti");
inline const QString ClaveCuadro = QStringLiteral("pCuadro");
inline const QString NuevaHoja = QStringLiteral("pNuevaHoja");
inline const QString OrientacionHorizontal = QStringLiteral("<!Orientacion!>H<!/Orientacion!>");
inline const QString OrientacionVertical = QStringLiteral("<!Orientacion!>V<!/Orientacion!>");

// The lines of a sheet of a plain text file, as on a line printer's page.
inline constexpr int LineasPorHoja = 66;

// The light cyan (&H00FFFFC0&) of a page until a colour tag sets another.
QColor ColorPagina();

enum class TipoComando { Texto, TextoVertical, Cuadro };

struct Comando {
    TipoComando tipo = TipoComando::Texto;
    int x = 0;          // a text's left edge, a box's left side
    int y = 0;          // a text's top, a box's top side
    int x2 = 0;         // a box's right side
    int y2 = 0;         // a box's bottom side
    QString texto;
    bool negrita = false;
    int tamano = 0;     // points, as read: 0 when the field held no number
};

struct Hoja {
    int indice = 0;                 // from 0; users see the page number indice + 1
    QList<Comando> comandos;
    QColor fondo;                   // page colour set when the sheet began; invalid when none was set
    QStringList orientaciones;      // "H"/"V" read since the sheet before began, in order
};

struct Reporte {
    QList<Hoja> hojas;              // rising indexes; never empty
    QColor ultimoColor;             // the file's last colour tag; invalid when it has none
    // A plain text file's setting: its size in points, fitted to its sheet,
    // and that sheet's width and height in twips; 0 and empty for a print file.
    int tamanoTextoPlano = 0;
    QSize hojaTextoPlano;
};

// With camposCortos the numbers are 16-bit, as the shell's preview read
// them: a drawing line with a number beyond -32768..32767 is skipped.
Reporte Interpreta(const QStringList& lineas, bool camposCortos = false);

// True when no line of the file is a tag or a drawing line, and it has lines.
bool Es_Texto_Plano(const QStringList& lineas);

// Reads and takes apart a print file; nullopt when it cannot be read.
std::optional<Reporte> Lee(const QString& ruta, bool camposCortos = false);

// The page count that the file's first "<!nHojas!>" line declares: the
// whole number from its 11th character up to "<!/nHojas!>", trimmed; 0 when
// no line holds the tag or the file cannot be read. A plain text file
// counts its sheets.
int NumRegistros(const QString& ruta);

// What the sheet says, as a screen reader reads it: one line for each
// height a text stands at, top to bottom, its texts left to right with a
// blank between them; boxes say nothing.
QStringList Lineas_De_Texto(const Hoja& hoja);

// A Windows colour: "&H00" then blue, green and red, read as an unsigned
// hexadecimal number ("&H0000FF00" is green), or "&H800000" and the number of
// a system colour, taken from this desktop's palette. Nullopt when the value
// is beyond 32 bits.
std::optional<QColor> Color_Windows(const QString& valor);

} // namespace ArchivoReporte
