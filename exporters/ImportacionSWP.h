#pragma once
// The SWAP certificates import (".swp", export type 06): each line names an
// export voucher of the declared period and carries its execution
// certificate: number, bank, execution date, quantity and unit of metal,
// and the RUC of the person responsible. The voucher's export row becomes
// type 06 with the certificate; the columns of the DUA and type-12 kinds
// are emptied and, for a former type 08, its lodging guests removed, all in
// one transaction.

#include "ImportacionExportaciones.h"

namespace ImportacionSWP {

class Transferencia_EXP_SWAP : public ImportacionExportaciones::ImportacionExportacion {
public:
    explicit Transferencia_EXP_SWAP(ContextoExp& contexto)
        : ImportacionExportacion(contexto, true, ImportacionExportaciones::TiposCDP)
    {
    }
    // ".swp", 10 fields, the field count checked without a line-end pass,
    // rejection files of the RUC and "SWP", report CDP028.
    const ImportacionExp::Clase& clase() const override;
    // Reads the banks (catalogue 004, those offered) and the units of metal
    // (catalogue 509).
    void Inicia(ImportacionExp::EstadoCorrida& estado) override;
    bool Valida(QString& campo, int posicion, ImportacionExp::EstadoCorrida& estado) override
    {
        return Valida_Transf_Exp_SWP(campo, posicion, estado);
    }
    bool Guarda(const QStringList& campos, ImportacionExp::EstadoCorrida& estado) override;

    // Positions 0 to 3 the voucher head of the declared period; 4 to 9 the
    // certificate ("0104" to "0106", "0180" to "0195").
    bool Valida_Transf_Exp_SWP(QString& Dato, int Posicion, ImportacionExp::EstadoCorrida& estado);

private:
    QStringList bancos_;
    QStringList unidades_;
};

} // namespace ImportacionSWP
