#pragma once
// The DUA register import: one customs declaration a line, six fields
// (customs office, year, correlative, shipment date, regularisation date,
// FOB value in dollars), each accepted line one row of TMP_F0463DUA. Also
// the DUA lookups that the import of exports with DUA makes.

#include "ImportacionExp.h"
#include "values/Currency.h"

namespace ImportacionDUA {

// The kind's description: ".dua", 6 fields, key of 3, line-end pass,
// rejection files of the RUC, report CDP016, the DUA list reloaded.
const ImportacionExp::Clase& Clase_DUA();

class Transferencia : public ImportacionExp::Importacion {
public:
    explicit Transferencia(ContextoExp& contexto) : contexto_(contexto) {}

    const ImportacionExp::Clase& clase() const override { return Clase_DUA(); }
    // Reads the customs-office codes (catalogue 508).
    void Inicia(ImportacionExp::EstadoCorrida& estado) override;
    bool Valida(QString& campo, int posicion, ImportacionExp::EstadoCorrida& estado) override
    {
        return Valida_Transf_DUA(campo, posicion, estado);
    }
    // Refuses a DUA already in the list ("0228"); otherwise adds its row.
    bool Guarda(const QStringList& campos, ImportacionExp::EstadoCorrida& estado) override;

    // The checks of the field at `posicion` (0 to 5); the shipment date that
    // passed at 3 is kept for the check at 4.
    bool Valida_Transf_DUA(QString& campo, int posicion, ImportacionExp::EstadoCorrida& estado);

    void Codigos_Aduana(const QStringList& codigos) { aduanas_ = codigos; }

private:
    bool Valida_Fecha(const QString& campo, const QString& regla, const QString& etiqueta,
                      ImportacionExp::EstadoCorrida& estado);

    ContextoExp& contexto_;
    QStringList aduanas_;
    QString fechaEmbarque_;
};

// The 13-character DUA number: office, year and the correlative filled on
// the left with zeros to 6.
QString Numero_DUA(const QString& aduana, const QString& anho, const QString& correlativo);

// True when TMP_F0463DUA holds no such DUA.
bool Not_Seek(ContextoExp& contexto, const QString& aduana, const QString& anho, const QString& correlativo);

// A DUA of TMP_F0463DUA: its shipment and regularisation dates
// ("dd/mm/yyyy") and FOB value; left as they were when there is none.
bool Existe_DUA(ContextoExp& contexto, const QString& numero, QString& fechaEmbarque, QString& fechaDua,
                Currency& fob);

} // namespace ImportacionDUA
