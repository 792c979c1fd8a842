#pragma once
// The rules of the reference documents of a credit or debit note, apart
// from their windows (FrmReferencia, FrmDetalleRef), and the work table
// TMP_REFERENCIA that holds the references of the one voucher open. Each
// check takes the values the window reads from its fields and answers what
// to show; the window shows the box and moves the focus.
//
// `tipo` is the origin type, the two-character code of catalogue 233;
// dates are the date field's shown text "dd/mm/yyyy" ("__/__/____" empty).
// Amounts in the work table are texts "#########0.00". Statements throw
// db::DbError to the caller; values always travel as bound parameters.

#include "ContextoCyV.h"
#include "ModCompras.h"
#include "SentenciaSQL.h"
#include "values/Currency.h"

#include <QString>

#include <initializer_list>
#include <optional>

namespace ModReferencia {

using ModCompras::Respuesta;

inline const QString TituloDetalle = QStringLiteral("Detalle del documento de referencia");
inline const QString TituloLista = QStringLiteral("Documento de referencia");
// The series stored for a reference without one, so that every key has a
// series: the one of a voucher without series.
inline const QString& SerieVacia = ModCompras::SinSerie;

// The note being edited, as its voucher window hands it over.
struct Nota {
    QString clase;        // sOpcion: "3" purchases, "4" sales
    QString tipoCompra;   // the voucher's purchase or sale type, two characters
    int tipoNota = 0;     // the note's own voucher type as a number
    bool Debito() const { return tipoNota == 8 || tipoNota == 88 || tipoNota == 98; }
    // Export sales: the IGV does not apply.
    bool SinIGV() const { return clase == QLatin1String("4") && tipoCompra == QLatin1String("02"); }
};

Nota Nota_De(const ContextoCyV& contexto);

// What the detail rules share: whether a code is one of the list, and a
// refusal with its box (critical icon).
bool En(const QString& codigo, std::initializer_list<const char*> codigos);
Respuesta Rechazo(const QString& mensaje, const QString& titulo);

// ---- Checks ----

// The series by origin type, note type, class and issue date; one refusal
// (type 36 longer than 8 characters) comes without a box.
Respuesta Valida_Serie(const Nota& nota, const QString& tipo, const QString& serie, const QString& fecha);
// The number by origin type and note type.
Respuesta Valida_Numero(const Nota& nota, const QString& tipo, const QString& numero);

// The issue date against the fixed range, today and the note's own date;
// `etiqueta` is the date's caption ("Fecha de emisión" or "Fecha de Pago").
// `tardia`: refused for coming after the note, which empties the amounts.
struct RespuestaFecha : Respuesta {
    bool tardia = false;
};
RespuestaFecha Valida_fecha_emision(const Nota& nota, const QString& etiqueta, const QString& fecha,
                                    const QString& fechaNota);

// The rate message of a date without a stored rate.
QString Mensaje_Sin_Tipo_Cambio(const QString& fecha);

// ---- Fields ----

// Captions and the state of the series field for an origin type.
struct Etiquetas {
    QString serie = QStringLiteral("Serie");
    QString numero = QStringLiteral("Número");
    QString fecha = QStringLiteral("Fecha de emisión");
    bool serieHabilitada = true;
};
Etiquetas Etiquetas_Tipo(const Nota& nota, const QString& tipo);

// Maximum lengths of series and number after the series (`desdeSerie`) or
// the number changed; `actual` holds the lengths in force.
ModCompras::Longitudes Limites(const Nota& nota, const QString& tipo, bool desdeSerie,
                               ModCompras::Longitudes actual);

// Key filters: the Windows-1252 code to type, or 0 to drop the key.
int Filtra_Numero(const Nota& nota, const QString& tipo, int tecla);
int Filtra_Serie(const Nota& nota, const QString& tipo, const QString& texto, int tecla);

// The zero fill of series and number when the field is left.
QString Rellena(const Nota& nota, const QString& tipo, const QString& texto, int maximo);

// ---- Amounts ----

// The amount a field's text holds: thousands separators allowed, a
// negative one in parentheses; nothing for a text that is no number.
std::optional<Currency> Lee_Monto(const QString& texto);
// Whether the text reads as a number, the amount fields' test.
bool Es_Monto(const QString& texto);
// The edit form while the field has the focus: the absolute amount without
// separators; "0.00" for an empty text.
QString Forma_Edicion(const QString& texto);
// The form when the field is left; blank stays blank. `igv` uses the IGV
// fields' last pattern; `entreParentesis` writes a positive amount in
// parentheses (origin type 07 under a note of type 91).
QString Forma_Muestra(const QString& texto, bool igv, bool entreParentesis);

// The other currency's amount at the rate: soles to dollars divides, dollars
// to soles multiplies; empty text without a rate or an amount.
QString Convierte(bool dolares, const QString& monto, const QString& tasa);

// ---- Work table ----

// The key a reference is stored under: the series, or SerieVacia for a
// reference without series, except an invoice (01) outside purchases of type 02.
QString Serie_Clave(const Nota& nota, const QString& tipo, const QString& serie);
// The duplicate message: naming the series, or not for the types without one.
QString Mensaje_Duplicado(const Nota& nota, const QString& tipo);

// The list's record source: ten columns headed as the grid shows them.
SentenciaSQL Fuente_Lista();

// The soles totals of the list: base, IGV (empty texts without rows; "0.00"
// for a negative sum) and base plus IGV ("0.00" when negative or empty).
struct Totales {
    QString base;
    QString igv;
    QString total;
};
Totales Calcula_importes(ContextoCyV& contexto);

struct Referencia {
    QString tipo;
    QString serie;    // as stored (SerieVacia included)
    QString numero;
    QString fecha;    // "dd/mm/yyyy"
    QString baseSoles;
    QString igvSoles;
    QString tasa;
    QString baseDolares;
    QString igvDolares;
};

enum class Grabacion { Grabada, Duplicada };
// Adds the reference (`nueva`) or rewrites the amounts and the rate of the
// one stored under its key, in one transaction. A duplicate adds nothing; a
// key not found throws db::DbError.
Grabacion Graba_Referencia(ContextoCyV& contexto, const Referencia& referencia, bool nueva);
// Deletes the reference of that key; false when the statement failed (shown).
bool Elimina_Referencia(ContextoCyV& contexto, const QString& tipo, const QString& serie, const QString& numero);

} // namespace ModReferencia
