#pragma once
// The annexes of a stored declaration of form 0463: the query of each kind,
// its fixed-column detail line, and the printer that writes one annex into
// the open print file with its page headers, boxed title, column headings,
// page breaks, closing row and, without rows, the empty-annex text.
//
// The queries read the declaration that the context names (sRuc, sPeriodo),
// every value bound. The page headers print the declarant, the period, box
// 028 and, when the declaration has an order number, its control and order
// numbers; boxes 873 to 875 choose the closing row.
//
// Nothing is caught here: a refused query, a null in a column that must
// hold a value or an amount that is no number throws, and the print driver
// reports it. Widths and positions count characters; a text longer than its
// column stays whole.

#include "ContextoExp.h"
#include "SentenciaSQL.h"
#include "values/Currency.h"

#include <QList>
#include <QString>

namespace db {
class Recordset;
}

namespace ImpRep {

// The annex kinds.
inline const QString AnexoAdquisiciones = QStringLiteral("ADQ");
inline const QString AnexoDua = QStringLiteral("DUA");
inline const QString AnexoSwap = QStringLiteral("SWAP");
inline const QString AnexoHospedaje = QStringLiteral("HOSPEDAJE");
inline const QString AnexoTemporal = QStringLiteral("TAD");
inline const QString AnexoTipos125 = QStringLiteral("125");
inline const QString AnexoComisionistas = QStringLiteral("COMISIONISTAS");
inline const QString AnexoContratos = QStringLiteral("CONTRATOS");
inline const QString AnexoSinDetalle = QStringLiteral("DETALLE");
inline const QString AnexoPaquetes = QStringLiteral("PAQTURISTICO");

// The stored-declaration tables the annexes read.
inline const QString TablaCompras = QStringLiteral("F0463COMPRAS");
inline const QString TablaExporta = QStringLiteral("F0463EXPORTA");
inline const QString TablaHospedaje = QStringLiteral("F0463HOSPED");
inline const QString TablaPaquetes = QStringLiteral("F0463PAQTURISTI");

// The text of a failure for a kind or table that has no annex.
inline const QString ArgumentoNoValidoTexto = QStringLiteral("Argumento o llamada a procedimiento no válida");

inline const QString SinInformacionAnexo = QStringLiteral("NO EXISTE INFORMACIÓN A DECLARAR");

// One annex: its kind, the caption of its check box in the print window,
// its title, its orientation and its font size.
struct DefinicionAnexo {
    QString tipo;
    QString casilla;
    QString titulo;
    bool horizontal = true;
    int tamano = 7;
};

// The ten annexes, in the order of the print window's check boxes.
const QList<DefinicionAnexo>& Anexos();

// ---- Queries ----
// Each leaves its text in the context's TextoSQL too. The table must be the
// kind's own (TablaCompras ...); any other name is refused (ErrorImpresion).
SentenciaSQL SQL_Adquisiciones(ContextoExp& contexto, const QString& tabla);
SentenciaSQL SQL_DUA(ContextoExp& contexto);
SentenciaSQL SQL_Exportaciones(ContextoExp& contexto, const QString& tabla, const QString& tipo);
SentenciaSQL SQL_Hospedaje(ContextoExp& contexto, const QString& tabla);
SentenciaSQL SQL_Paquetes(ContextoExp& contexto, const QString& tabla);

// An amount text as money: 0 when blank; a text that is no number throws
// (ErrorImpresion 13).
Currency Get_Importe(const QString& texto);

// Days of stay from the first to the second date ("dd/mm/yyyy"): "1" for
// the same day, the count up to 60, and an empty text beyond 60, for an
// exit before the entry, or for a date outside 1850 to 2500.
QString Valida_Rango_Fechas(const QString& desde, const QString& hasta);

// ---- Lines ----
// True for a row of a credit note ("07", "87", "97"), whose amounts print
// between parentheses and subtract from the totals.
bool Es_Nota_Credito(const db::Recordset& fila);
// The detail line of the record set's current row for the kind; an empty
// text for a kind that has none.
QString Linea_Anexo(ContextoExp& contexto, const db::Recordset& fila, const QString& tipo);
// Builds that line into the shared line text and prints it at (300, y) on
// the sheet, in the annex font size; a kind without lines prints nothing.
void Detalle_Anexo(ContextoExp& contexto, int hoja, int y, const db::Recordset& fila, const QString& tipo);
// The column headings of the kind at (300, y), bold (the tourist packages
// take a second line 100 lower).
void Titulos_Anexo(ContextoExp& contexto, int hoja, int y, const QString& tipo);

// ---- Pages ----
// The x of a title centred on a landscape or portrait page.
int Titulo_X(const QString& titulo, bool horizontal);
// Start a landscape or portrait page with its page header; the new sheet.
int Cabecera_Anexo_H(ContextoExp& contexto);
int Cabecera_Anexo_V(ContextoExp& contexto);

// Prints one annex of the kind under the title into the open print file.
// The page counter stands at -1 before the first page of a report of
// annexes only, at the last sheet written otherwise.
void Imprime_Anexo(ContextoExp& contexto, const QString& titulo, const QString& tipo);

} // namespace ImpRep
