#pragma once
// The service exports import (".ser", export type 07): each line names an
// export voucher of the declared period and carries its service detail:
// the kind of service, the country and name of the non-resident customer,
// and the payment (means, date, amount, bank operation and bank), or the
// payment means "098" of a payment still pending. The voucher's export row
// becomes type 07 with every other kind's columns emptied (its lodging
// guests stay), and its row of TMP_F0463EXPSER is added or changed; both
// writes are one transaction.

#include "ImportacionExportaciones.h"

namespace ImportacionServicios {

// The payment means of a payment still pending: no date, amount, operation
// or bank.
inline const QString PagoPendiente = QStringLiteral("098");

class Transferencia_EXP_Tipo07 : public ImportacionExportaciones::ImportacionExportacion {
public:
    explicit Transferencia_EXP_Tipo07(ContextoExp& contexto)
        : ImportacionExportacion(contexto, true, ImportacionExportaciones::TiposCDP)
    {
    }
    // ".ser", 13 fields, line-end pass and field count, rejection files of
    // the RUC alone, report CDP030.
    const ImportacionExp::Clase& clase() const override;
    // Reads the countries (catalogue 510).
    void Inicia(ImportacionExp::EstadoCorrida& estado) override;
    void Inicia_Linea() override;
    bool Valida(QString& campo, int posicion, ImportacionExp::EstadoCorrida& estado) override
    {
        return Valida_Transf_Exportacion_Servicio(campo, posicion, estado);
    }
    bool Guarda(const QStringList& campos, ImportacionExp::EstadoCorrida& estado) override;

    // Positions 0 to 3 the voucher head of the declared period; 4 to 12 the
    // service detail ("0156", "0213" to "0235").
    bool Valida_Transf_Exportacion_Servicio(QString& Dato, int Posicion, ImportacionExp::EstadoCorrida& estado);

private:
    // The voucher's total: the base, ISC, IGV and other amounts of its lines
    // whose base is above 0, whatever their currency.
    Currency Total_Comprobante();
    bool Prueba_Monto_Pagado(const QString& monto, ImportacionExp::EstadoCorrida& estado);
    // Adds or changes the voucher's service detail row.
    void Actualiza_Exportacion_Servicio(const QStringList& campos);

    QStringList paises_;
    QString formaPago_;
};

} // namespace ImportacionServicios
