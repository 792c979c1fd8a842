#pragma once
// The routines that the declaration window, the export detail window and
// the import share: the DUA list of a voucher, exchange rates, DUA dates,
// row counts, the import files' format, the FOB check of a DUA, voucher
// types, the paid-amount check of package invoices and the reset of a
// tourist-package export.

#include "ContextoExp.h"
#include "values/Currency.h"

#include <QDate>
#include <QHash>
#include <QString>
#include <QVariant>

#include <memory>

class QListWidget;

namespace db {
class DbError;
class PreparedStatement;
} // namespace db

namespace ModuloExp {

// How the module's counts and lookups report a failure that they then pass
// over: "Error : " number " Descripción : " description, under "Error".
void Muestra_Error_Consulta(const db::DbError& error);
void Muestra_Error_Consulta(int numero, const QString& descripcion);

// The export voucher the routines work on: the current row of the
// declaration window's export list.
struct ComprobanteExp {
    QString tipoPago;     // "01" invoice, "07" credit note, "08" debit note
    QString periodoCDP;   // "YYYYMM"
    QString serie;
    QString numero;
    qint64 correlativo = 0;
};

// Refills the list with the declaration's DUAs ("235  : name  -  2017  -  000012");
// notes first get the entry of the notes linked to earlier exports.
void Carga_Lista_DUAS(ContextoExp& context, const ComprobanteExp& comprobante, QListWidget& lista);

// The declarant's selling rate of the day "dd/mm/yyyy" as stored ("3.271");
// empty without a row or for a rate of 0.
QString Get_Tipo_de_cambio(ContextoExp& context, const QString& fecha);

// The same rate for work that asks for many days: the lookup is prepared
// once and each day is read once. The context's declarant is the one of
// its making.
class TipoDeCambio {
public:
    explicit TipoDeCambio(ContextoExp& context);
    ~TipoDeCambio();
    TipoDeCambio(const TipoDeCambio&) = delete;
    TipoDeCambio& operator=(const TipoDeCambio&) = delete;

    QString venta(const QDate& dia);

private:
    QString ruc_;
    std::unique_ptr<db::PreparedStatement> consulta_;
    QHash<QDate, QString> leidos_;
};

// The regularisation date of a DUA of the declaration, "dd/mm/yyyy"; empty
// without one.
QString Get_Fecha_DUA(ContextoExp& context, const QString& numeroDua);

// An amount text read exactly; empty or unreadable counts 0.
Currency Monto(const QVariant& valor);

// Rows of a work table; kind "HOSPEDAJE" counts only the voucher's lodging
// rows. A failure is shown under "Error" and counts 0. The table name must
// be one of the program's own.
int Cuenta_Registros(ContextoExp& context, const QString& tabla, const QString& tipo,
                     const ComprobanteExp& comprobante = {});

// True when every line up to the first blank one ends in "|" and holds
// exactly `campos` of them. The file is read as Windows-1252 text; one
// that cannot be read throws std::runtime_error for the caller.
bool Valida_Formato_Archivo(const QString& ruta, int campos);

// Adds up the FOB invoiced under the DUA by the other vouchers (credit
// notes subtract) and the voucher's own amount; true when the total,
// written back, does not exceed the DUA's FOB.
bool Valida_Monto_DUA(ContextoExp& context, const ComprobanteExp& comprobante, const QString& importe,
                      const QString& fobDua, const QString& numeroDua, Currency& total);

// The type of a registered voucher of the declarant; empty without one.
QString Get_Tipo_Pago(ContextoExp& context, const QString& periodo, qint64 correlativo);

// The FOB of a DUA of the declaration as stored; empty when the DUA is not
// there or has none.
QString Get_Monto_DUA(ContextoExp& context, const QString& numeroDua);

// For a credit note ("07") the earliest emission date ("dd/mm/yyyy") of the
// vouchers it references becomes the exchange-rate date of the context
// (sFechaCambioNota); any other voucher, or a note without references,
// leaves it empty.
void Get_Tipo_de_cambio_menor(ContextoExp& context, const QString& sPeriodo, qint64 lCorrel, const QString& sTipoCDP);

// True when the invoice's base less its credit notes does not exceed the
// amount paid.
bool Valida_Monto_Pagado(ContextoExp& context, const QString& ruc, const QString& periodo, const QString& correlativo,
                         Currency pagado, const QString& serie, const QString& numero);

// Takes the tourist-package export off the voucher and off the vouchers
// whose package names it as their invoice, and withdraws the summary's
// approval, all in one transaction. False (after reporting the failure,
// with nothing changed) when the database refuses; the caller then reloads
// its tourist list and summary and disables its approval button.
bool Elimina_Paquete_Turistico(ContextoExp& context, const ComprobanteExp& comprobante);
// The same statements inside the caller's transaction; a refusal throws
// db::DbError for the caller to roll back.
void Quita_Paquete_Turistico(ContextoExp& context, const ComprobanteExp& comprobante);

} // namespace ModuloExp
