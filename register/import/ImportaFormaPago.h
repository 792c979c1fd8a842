#pragma once
// The payment-means import of one declarant-period: each line of
// F<RUC><YYYYMM>.TXT in the folder names a registered purchase and one of
// its payments; an accepted line becomes a FORMA_PAGO row of that purchase,
// numbered after its stored payments and written in a transaction of its
// own. Refused lines go to the .Log and .Err files beside the file and, at
// the end, to the import error report.
//
// The import is captured from the context when the object is made
// (sRucImporta, sNombreImporta, sPeriodoImporta); the lookups work on that
// RUC and period.

#include "ContextoCyV.h"
#include "EstadoCarga.h"
#include "ModImporta.h"
#include "ValidaCyV.h"
#include "values/Currency.h"

#include <QString>

#include <functional>

class ImportaFormaPago {
public:
    ImportaFormaPago(ContextoCyV& contexto, const QString& carpeta);

    // Called with the counts up to date while lines are read, at most about
    // ten times a second, and once more with the final counts before the run
    // asks anything; by default pending window events are served instead.
    void setAvance(std::function<void()> avance) { avance_.setInforme(std::move(avance)); }

    void Transferencia_Forma_de_pago();

    int Transferidos() const { return transferidos_; }
    int Rechazados() const { return rechazados_; }
    const QString& lblTransferidos() const { return lblTransferidos_; }
    const QString& lblRechazados() const { return lblRechazados_; }
    EstadoCarga& Estado() { return estado_; }
    ValidaCyV& Valida() { return valida_; }
    QString ArchivoLog() const;
    QString ArchivoErr() const;

    // ---- Lookups ----
    // Usable codes of a catalogue (position 113 of Funcion is "1"), each
    // followed by "-".
    QString Carga_Param_medio(const QString& sNumero);
    // The correlative of the registered purchase of the run's RUC and period
    // with that key, 0 when none; sFechaEmisionCDP becomes its issue date.
    // The document type is rewritten in the caller's text to its key form.
    qint32 Get_Correl_CDP(const QString& tipPago, const QString& serie, const QString& numero,
                          const QString& tipPersona, QString& tipDocSel, const QString& numDocSel);
    // The purchase's total in soles; sets sMonedaCDP and bCDPMenorMonto.
    // A dollar purchase without a selling rate for its issue date answers
    // nothing (and leaves "0170" with that date in the state).
    std::optional<Currency> Get_monto_CDP(qint32 lNum_Correl);
    // Sum of the purchase's stored payments; lCorr_FP the next payment number.
    Currency Get_monto_MEDIO_PAGO(qint32 lNum_Correl, qint32& lCorr_FP);
    bool Existe_MEDIO_PAGO(qint32 lNum_Correl, const QString& sTip_MEDIOPAGO, const QString& sCodBanco,
                           const QString& sNroOperacion, const QString& sFechaMEDIOPAGO);

    QString sFechaEmisionCDP;
    QString sMonedaCDP;
    bool bCDPMenorMonto = false;

private:
    bool procesaLinea(const QString& linea);
    bool aplicaPago(qint32 correlativo, const QStringList& campos);
    bool rechaza(const QString& linea, const QString& orden, const char* codigo = nullptr);
    void muestraCuentas();
    void termina(const QString& archivo);

    ContextoCyV& contexto_;
    QString carpeta_;
    EstadoCarga estado_;
    ValidaCyV valida_;
    ModImporta::Avance avance_;
    int transferidos_ = 0;
    int rechazados_ = 0;
    QString lblTransferidos_;
    QString lblRechazados_;
};
