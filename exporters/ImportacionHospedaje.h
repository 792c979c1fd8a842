#pragma once
// The lodging import (".hos"): each line names a type-08 voucher of the
// declared period and one guest of it, with the travel agency that took
// part, the guest's names, countries and the three dates of the stay. An
// accepted line adds the guest to TMP_F0463HOSPEDAJE and makes the voucher's
// export row of type "08", both in one transaction.

#include "ImportacionExportaciones.h"

#include <QDate>

namespace ImportacionHospedaje {

// The longest stay, from the entry into the country to the departure.
constexpr int DiasEstadia = 60;

class Transferencia_EXP_Hospedaje : public ImportacionExportaciones::ImportacionExportacion {
public:
    explicit Transferencia_EXP_Hospedaje(ContextoExp& contexto)
        : ImportacionExportacion(contexto, true, ImportacionExportaciones::TiposCDP)
    {
    }
    const ImportacionExp::Clase& clase() const override;
    // The country codes of catalogue 510.
    void Inicia(ImportacionExp::EstadoCorrida& estado) override;
    void Inicia_Linea() override;
    bool Valida(QString& campo, int posicion, ImportacionExp::EstadoCorrida& estado) override
    {
        return Valida_Transf_Hospedaje(campo, posicion, estado);
    }
    bool Guarda(const QStringList& campos, ImportacionExp::EstadoCorrida& estado) override;

    bool Valida_Transf_Hospedaje(QString& Dato, int Posicion, ImportacionExp::EstadoCorrida& estado);

    // True when the voucher found for the line already has a guest with the
    // document and arrival date ("yyyymmdd").
    bool Existe_Turista(const QString& sPeriodo, const QString& sDocumento, const QString& sFechaIngreso);
    // The voucher's export row becomes type "08" with every detail column
    // of the other types emptied, or is added with its key and type;
    // inside the caller's transaction.
    void Actualiza_Hospedaje();

private:
    bool Valida_Fecha_Campo(const QString& dato, const QString& codigo, QDate& fecha,
                            ImportacionExp::EstadoCorrida& estado);

    QStringList paises_;
    bool agencia_ = false;
    QDate ingresoPais_;
    QDate ingreso_;
    QDate salida_;
};

} // namespace ImportacionHospedaje
