#pragma once
// "Detalle del documento de referencia": one voucher that the note refers
// to (origin type, series, number, issue date) with the part of its base
// and IGV for which the note is issued, typed in the currency of the
// voucher's amounts and converted to the other at the rate of the date
// (the note's own date for debit notes). Opened modally by FrmReferencia,
// whose current row it loads in "MODIFICA" mode (only the amounts can then
// change) and whose list it reloads after each save; in "NUEVO" mode it
// stays open, cleared, for the next reference. Writes TMP_REFERENCIA.
//
// Controls by object name: frames Frame1 "Detalle del Comprobante" and
// Frame2 "Importes proporcionales del documento de referencia"; the list
// cboDocOrigen; fields TxtNum_Ser, TxtNum_rec, mskFec_Emi, TxtMto_Rec,
// TxtMto_IGV, TxtBase_Dolares, TxtIGV_dolares, TxtTipo_cambio; labels
// LblDocOrigen, LblSerie, LblNumero, LblFecha, LblBase_Soles, LblIGV_Soles,
// LblBase_Dolares, LblIGV_dolares, LblTipo_cambio, LblNota; commands
// CmdAceptar, CmdSalir.

#include "ModReferencia.h"
#include "VentanaDetalle.h"

class FrmReferencia;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

class FrmDetalleRef : public VentanaDetalle {
    Q_OBJECT
public:
    FrmDetalleRef(ContextoCyV& contexto, FrmReferencia& lista);

    void Form_Load();
    void cboDocOrigen_Click();
    void Carga_campos();
    void CmdAceptar_Click();
    void CmdSalir_Click();
    void Limpia_variables();
    void Limpia_Montos();
    void Calcula_montos_base();
    void Calcula_montos_IGV();

    bool Valida_Datos();
    bool Valida_fecha_emision();
    bool Valida_Serie(const QString& tipo, const QString& serie);
    bool Graba_Referencia();

    // The exchange rate last read ("" none), and the currency the amounts
    // are typed in ("2" dollars, anything else soles).
    const QString& TipoCambio() const { return mTipoCambio; }
    const QString& Moneda() const { return moneda_; }

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    QString Tipo() const;   // the chosen origin type's code
    QString Fecha() const;  // shown text of the date field
    ModReferencia::Nota Nota() const;
    bool Dolares() const { return moneda_ == QLatin1String("2"); }
    bool Es_Monto_Campo(QObject* campo) const;
    bool Es_IGV(QObject* campo) const;

    bool Tecla(QObject* campo, QKeyEvent& tecla);
    bool Tecla_Monto(QLineEdit* campo, QKeyEvent& tecla);
    void Entra(QObject* campo);
    void Sale(QObject* campo);
    void Monto_Change(QLineEdit* campo);
    void Monto_LostFocus(QLineEdit* campo);
    void Limites_Change(bool desdeSerie);
    void mskFec_Emi_Enter();
    void mskFec_Emi_LostFocus();
    bool Lee_Tipo_Cambio(const QString& fecha);
    void Muestra(const ModReferencia::Respuesta& respuesta);

    // Refuses an amount field's value with its box; true when it passes.
    struct MensajesMonto {
        QString vacio;
        QString cero;
        bool noNumericoEsCero;
    };
    bool Valida_Monto(QLineEdit* campo, const MensajesMonto& mensajes);
    bool Valida_IGV(QLineEdit* campo, QLineEdit* otro, const MensajesMonto& mensajes, const QString& noGravado);

    FrmReferencia& lista_;
    QString mTipoCambio;
    bool mNoGravado = false;
    bool mFilaCargada = false;
    QString moneda_;

    QComboBox* cboDocOrigen_ = nullptr;
    QLineEdit* TxtNum_Ser_ = nullptr;
    QLineEdit* TxtNum_rec_ = nullptr;
    QLineEdit* mskFec_Emi_ = nullptr;
    QLineEdit* TxtMto_Rec_ = nullptr;
    QLineEdit* TxtMto_IGV_ = nullptr;
    QLineEdit* TxtBase_Dolares_ = nullptr;
    QLineEdit* TxtIGV_dolares_ = nullptr;
    QLineEdit* TxtTipo_cambio_ = nullptr;
    QLabel* LblSerie_ = nullptr;
    QLabel* LblNumero_ = nullptr;
    QLabel* LblFecha_ = nullptr;
    QLabel* LblIGV_Soles_ = nullptr;
    QLabel* LblIGV_dolares_ = nullptr;
    QPushButton* CmdAceptar_ = nullptr;
    QPushButton* CmdSalir_ = nullptr;
};
