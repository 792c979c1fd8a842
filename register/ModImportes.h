#pragma once
// The rules of the two amounts windows (frmAdquisicionCompras for a
// purchase, frmAdquisicionVentas for a sale), apart from the windows: the
// amount texts and their two forms, the total, the IGV from the base and the
// base from the IGV, the IGV check against the month's rate, the checks
// before accepting, the amount limit that asks for the payment means, and
// the lines of the work table TMP_IMPORTES.
//
// Each rule takes the boxes as the window shows them (texts and whether each
// box is open) and the voucher's codes, and answers the texts to show, the
// box to show and where the focus goes. Questions are asked through the
// caller's `Confirma`, which answers Yes (true) or No. Amounts are Currency;
// where a rule rounds to cents it rounds the exact value half away from zero.
//
// The work table holds the amount lines of the one voucher being edited:
// cod_destino (destination, or operation type of a sale), num_destino (1, or
// the row when the code uses several rows), tip_moneda and the four amounts
// as text "#########0.00". Every line carries the same code and currency.

#include "ContextoCyV.h"
#include "values/Currency.h"

#include <QList>
#include <QString>

#include <functional>
#include <optional>

namespace ModImportes {

// What the voucher window hands its amounts window: the voucher type code
// (two characters), the purchase or sale type code (two characters) and
// the issue date as shown ("dd/mm/yyyy").
struct Comprobante {
    QString tipo;
    QString tipoCompra;
    QString fecha;
};

inline const QString TituloError = QStringLiteral("Error");
inline const QString TituloConfirmacion = QStringLiteral("Confirmación");
inline const QString MensajeGrabado = QStringLiteral("Los importes fueron grabados satisfactoriamente. ");

// ---- Codes ----

// Credit and debit notes and their like (7, 87, 91, 97): dollar amounts
// without exchange rate or total.
bool Sin_Tipo_Cambio(int nTipo);
// Voucher types without ISC, of purchases and of sales.
bool Sin_ISC_Compra(const QString& tipo);
bool Sin_ISC_Venta(const QString& tipo);
// A purchase destination that opens one row ("1" to "4"); any other code
// uses the four rows.
bool Destino_Unico(const QString& destino);
// The rows (from 1) a sale's operation type uses: "1" the taxed row, "2" the
// untaxed one, any other code (none included) both.
QList<int> Filas_Operacion(const QString& operacion);

// ---- Amount texts ----

// The value of an amount text ("1,234.50" allowed); 0 when it is no number.
Currency Valor(const QString& texto);
// The value brought to cents.
Currency Importe(const QString& texto);
// The text a line stores: "#########0.00".
QString Texto_Linea(const QString& texto);

// The edit form of a box that takes the focus: "0.00" for an empty box,
// otherwise the absolute amount to cents without thousands separators.
QString Forma_Edicion(const QString& texto);
// The display form of a box that loses the focus, with the window's
// pattern: an empty box stays empty, a text that is no number becomes
// "0.00".
QString Forma_Muestra(const QString& texto, const QString& patron);
// A text that is no number but holds more than blanks, as typed into a
// box, becomes "0." (a lone "." typed); nullopt when it stays.
std::optional<QString> Punto_Inicial(const QString& texto);
// The exchange rate as the windows show it: "##0.000".
QString Tipo_Cambio_Mostrado(const QString& tasa);
// The IGV rate in messages: the rate times 100 as the shortest number ("18").
QString Tasa_Mostrada(const QString& tasaIGV);

// ---- Rows of boxes ----

struct Caja {
    QString texto;
    bool abierta = false;   // enabled
};

struct Fila {
    Caja base;
    Caja isc;
    Caja igv;
    Caja otros;
    // A closed base that still counts in the total: the base computed from
    // the IGV of purchase type "02" (rows 1 to 3).
    bool baseCalculada = false;
};

// The total in soles as shown ("##,###,###,##0.00"): the open boxes summed
// in cents (and the computed bases), times the exchange-rate text for
// dollars (0 without one). A box whose whole part runs over ten digits is
// first cut to its first ten characters, in `filas`.
QString Calcula_Total(QList<Fila>& filas, bool dolares, const QString& tipoCambio);

// The IGV of a base (plus the ISC when `conISC` and the ISC text is not
// empty) at the rate, "#,###,###,##0.00"; "0.00" for an empty base.
QString Calcula_IGV(const QString& base, const QString& isc, bool conISC, const QString& tasaIGV);
// The base of purchase type "02" from its IGV, less the ISC, never below 0:
// "#,###,###,##0.00"; "0.00" for an empty IGV.
QString Calcula_Base(const QString& igv, const QString& isc, const QString& tasaIGV);

// ---- The IGV check of a row ----

struct RevisionIGV {
    enum Resultado { Acepta, Rechaza, Pregunta };
    Resultado resultado = Acepta;
    // Rechaza: an error box under "Error"; Pregunta: the Yes/No question
    // under "Confirmación", Yes accepting.
    QString mensaje;
};

// Empty IGV and ISC boxes of the row become "0.00" first. Purchases:
// `fila` from 1 to 4, `tipo` the voucher type, `tipoCompra` the purchase
// type. Sales: only row 1 is checked, with a lower bound on the base alone.
RevisionIGV Revisa_IGV_Compra(Fila& fila, int numero, const QString& tipo, const QString& tipoCompra,
                              const QString& tasaIGV);
RevisionIGV Revisa_IGV_Venta(Fila& fila, int numero, const QString& tipo, const QString& tasaIGV);

// ---- Checks before accepting ----

enum class Foco { Ninguno, Moneda, Destino, Base, IGV, Salir };

struct Rechazo {
    bool valido = true;
    QString mensaje;            // error box under "Error" when not empty
    Foco foco = Foco::Ninguno;
    int fila = 0;               // of Base and IGV, from 1
    bool abrePagos = false;     // the payment list is to open (purchases)
};

using Confirma = std::function<bool(const QString& pregunta)>;

// The message of a dollar date without its exchange rate.
QString Mensaje_Sin_Tipo_Cambio(const QString& fecha);

// The payment operations of a purchase, from TMP_FORMA_PAGO.
struct Pagos {
    int filas = 0;
    Currency suma;
};

struct DatosCompra {
    Comprobante comprobante;
    int nTipo = 0;              // the voucher type as a number
    QString periodo;            // "YYYYMM"
    QString tasaIGV;
    QString moneda;             // currency code, "" when none is chosen
    QString destino;            // destination code, "" when none is chosen
    QString tipoCambio;         // the rate of the date for dollars, "" when none
    QString total;              // as shown
    bool revisaPagos = false;   // the payment button is in use (from 200401)
    Pagos pagos;
    QList<Fila> filas;          // rows 1 to 4
};

struct DatosVenta {
    Comprobante comprobante;
    int nTipo = 0;
    QString tasaIGV;
    QString moneda;
    QString operacion;          // operation type code, "" when none is chosen
    QString tipoCambio;
    QList<Fila> filas;          // rows 1 and 2
};

// The checks in the window's order; the first refusal ends them. Box texts
// the checks fill ("0.00") are written back into `datos.filas`.
Rechazo Valida_Datos_Compra(DatosCompra& datos, const Confirma& confirma);
Rechazo Valida_Datos_Venta(DatosVenta& datos, const Confirma& confirma);

// ---- Amount limit of a purchase ----

// The amount from which a purchase must register its payment means: by the
// issue date (from 01/01/2008 the lower figures) and, with `porPeriodo`,
// none for a period before 200401 with an earlier date. Codes "1" and "9"
// are soles, "2" dollars; any other code has no limit.
std::optional<Currency> Limite_Pago(const QString& moneda, const QString& fecha, const QString& periodo,
                                    bool porPeriodo);
// The bases of the rows (in the voucher's currency) reach the limit.
bool Excede_Monto(const QList<Fila>& filas, const QString& moneda, const QString& fecha, const QString& periodo);
// The total shown does not exceed the limit of the date (the payment button).
bool No_Supera_Limite(const QString& total, const QString& moneda, const QString& fecha);

// ---- Lines of the work table ----

struct Linea {
    QString cod_destino;
    QString num_destino;
    QString tip_moneda;
    QString mto_venta;
    QString mto_isc;
    QString mto_igv;
    QString mto_otros;
    bool operator==(const Linea&) const = default;
};

// The lines Aceptar writes; the boxes it fills with "0.00" are written back
// into `filas`. Purchases: a line per row with a base; sales: a line per
// open base.
QList<Linea> Lineas_Compra(QList<Fila>& filas, const QString& destino, const QString& moneda, int nTipo);
QList<Linea> Lineas_Venta(QList<Fila>& filas, const QString& operacion, const QString& moneda);

// The work table's lines in key order.
QList<Linea> Lee_Importes(ContextoCyV& contexto);
// Replaces the work table's lines in one transaction. A statement refused
// while emptying is reported and answers false; a refused line throws
// db::DbError; either way the table is left as it was.
bool Graba_Importes(ContextoCyV& contexto, const QList<Linea>& lineas);
// The payment operations registered for the purchase.
Pagos Not_Seek_FP(ContextoCyV& contexto);

} // namespace ModImportes
