#pragma once
// The tourist list import (".pet"): each line names a tourist of a
// tourist-package invoice (export type 13, full invoice of its package) by
// the invoice's series and number. A line that passes its checks is stored
// at once with its raw text as the run's mark; after the last line the
// package pass removes this run's tourists of invoices whose list exceeds
// their packages or their invoiced amounts, and the package totals are
// recomputed. The rejections share the SWAP import's files "<RUC>SWP".

#include "ImportacionExp.h"

#include <QDate>
#include <QVariantList>

#include <functional>

namespace ImportacionTuristas {

// Stays of this many days or more, from the entry into the country to the
// end of the package, are not exported.
constexpr int DiasExportado = 60;

// Runs one statement with its parameters; a refusal throws.
using Ejecutor = std::function<void(const QString&, const QVariantList&)>;

// The two package totals of TMP_F0463PAQTURIST, from the tourist list:
// `mto_cons_exp` the unit prices of the tourists marked "SI", `cnt_noexporta`
// the count of those marked "NO"; a package without tourists has neither.
// The writes go through `ejecuta`, inside the caller's transaction.
void Calcula_PaqTuristico(ContextoExp& contexto, const Ejecutor& ejecuta);
// The same in a transaction of its own.
void Actualiza_PaqTuristico(ContextoExp& contexto);

// "SI" when the later of the invoice's issue date and the package start lies
// in the declared period and the stay is shorter than DiasExportado days;
// "NO" when both dates are the same day.
QString Val_Exportado(const QDate& emision, const QDate& inicio, qint64 diasPais, const QString& periodo);

class Transferencia_TURISTA : public ImportacionExp::Importacion {
public:
    explicit Transferencia_TURISTA(ContextoExp& contexto) : contexto_(contexto) {}
    const ImportacionExp::Clase& clase() const override;
    // Clears the marks of the previous run.
    void Prepara() override;
    void Inicia(ImportacionExp::EstadoCorrida& estado) override;
    void Inicia_Linea() override;
    bool Valida(QString& campo, int posicion, ImportacionExp::EstadoCorrida& estado) override
    {
        return Valida_Transf_TURISTA(campo, posicion, estado);
    }
    bool Guarda(const QStringList& campos, ImportacionExp::EstadoCorrida& estado) override;
    // The package pass and the totals.
    bool Termina(ImportacionExp::EstadoCorrida& estado, const ImportacionExp::Ventana& ventana) override;

    bool Valida_Transf_TURISTA(QString& Dato, int Posicion, ImportacionExp::EstadoCorrida& estado);

private:
    struct Factura {
        qint64 correlativo = 0;
        QString periodo;
        QString tipo;
        QDate emision;
    };
    // The type-13 export with a full-invoice package row whose register
    // voucher has the series and number.
    bool Factura_Referencia(const QString& serie, const QString& numero, Factura& factura);
    bool Paso_Paquetes(ImportacionExp::EstadoCorrida& estado, const ImportacionExp::Ventana& ventana);
    // One rejection of the pass: the row's line logged and the row removed.
    bool Rechaza_Turista(ImportacionExp::EstadoCorrida& estado, const QString& linea, const QString& periodo,
                         qint64 correlativo, const QString& documento);

    ContextoExp& contexto_;
    QStringList paises_;
    QDate ingresoPais_;
    QDate inicio_;
    QDate fin_;
    qint64 diasPaquete_ = 0;
    qint64 diasPais_ = 0;
};

} // namespace ImportacionTuristas
