#pragma once
// The rules of a purchase's payment operations, apart from their windows
// (FrmFormaDePago, FrmFormaDePagoDET), and the work table TMP_FORMA_PAGO
// that holds the payments of the one purchase open. Means of payment are
// codes of catalogue 506, financial entities of catalogue 944; dates are
// the date field's shown text "dd/mm/yyyy" ("__/__/____" empty). Statements
// throw db::DbError to the caller; values travel as bound parameters.

#include "ContextoCyV.h"
#include "ModCompras.h"
#include "SentenciaSQL.h"
#include "values/Currency.h"

#include <QString>

#include <functional>

namespace ModFormaPago {

using ModCompras::Respuesta;

inline const QString TituloLista = QStringLiteral("Forma de pago");
inline const QString TituloDetalle = QStringLiteral("Detalle de la forma de pago");

// The purchase whose payments are edited, as its amounts window shows it.
struct Compra {
    QString total;       // the purchase total in soles as shown ("2,500.00"), "" when none
    QString moneda;      // "2" dollars, anything else soles
    QString tipoComp;    // the voucher type, two characters
    // Whether the bases reach the amount limit that asks for means 012 to 014.
    std::function<bool()> excedeMonto;
};

// ---- Means ----

// The fields a means of payment uses. `conEntidad`: the entity list, the
// entity types, number, date and amount all open (the values stay).
struct Campos {
    bool conEntidad = false;
    bool monto = false;
    bool fecha = false;
    bool numero = false;
};
Campos Campos_Medio(const QString& codigo);
bool Usa_Entidad(const QString& codigo);

// ---- Checks ----

Respuesta Valida_FecOper(const QString& fecha);

// The check against the purchase total. `pagado`: the other payments (a
// change) or the list's total (a new payment); `nTipo` the voucher type as
// a number (dollar notes 7, 87, 91 and 97 have no limit).
Respuesta Valida_Total(const Compra& compra, const QString& codigo, Currency pagado, const QString& monto, int nTipo);

// ---- Work table ----

struct Pago {
    int numero = 0;      // 0 for a new payment
    QString codigo;
    QString entidad;
    QString operacion;
    QString fecha;
    QString monto;
};

// The duplicate message when another payment of the voucher has the same
// means (and date, entity or number, as the means asks); empty otherwise.
QString Duplicado(ContextoCyV& contexto, const Pago& pago);
// Adds the payment (numero 0) under the next number, or rewrites the
// columns of the one of its number, in one transaction; the columns the
// means does not use are emptied. A number not found throws db::DbError.
void Graba_Pagos(ContextoCyV& contexto, const Pago& pago);
// The highest payment number plus one; 1 in an empty table.
int Graba_Correlativo_FP(ContextoCyV& contexto);
// Deletes the payment; false when the statement failed (shown).
bool Elimina_Pago(ContextoCyV& contexto, int numero);

// The list's record source, eight columns headed as the grid shows them.
SentenciaSQL Fuente_Lista();
// The sum of the payments' amounts as text: "0" without rows or below zero.
QString Suma_Montos(ContextoCyV& contexto);
// The list's total: the sum "##,###,###,##0.00", empty when it reads zero.
QString Total_Pagos(ContextoCyV& contexto);

} // namespace ModFormaPago
