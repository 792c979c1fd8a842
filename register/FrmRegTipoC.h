#pragma once
// "Tipo de cambio" entry: one exchange rate of the current declarant, new
// (sModoTC "NUEVO": the date is typed, the window stays open for the next
// rate) or changed (sModoTC "MODIFICA": the list's current row, its date
// locked, the window closes after the save). Rates are greater than zero,
// at most three digits before and three after the point, and are stored as
// "##0.000" text with the row's check code. A database failure while saving
// is reported, rolls back and closes the window.
//
// Controls by object name: Frame1, LblFecha, mskFec_TC, Label7,
// TxtMtoCompra, Label2, TxtMtoVenta, CmdAceptar, CmdSalir.

#include "ContextoCyV.h"

#include <QDialog>

class FrmTipoCambio;
class QLineEdit;

class FrmRegTipoC : public QDialog {
    Q_OBJECT
public:
    FrmRegTipoC(ContextoCyV& contexto, FrmTipoCambio& lista);

    void Form_Load();
    void Carga_campos();
    void Limpia_variables();

    // The date box's checks; `etiqueta` names the field in the messages.
    bool Valida_fecha(const QString& etiqueta);
    bool Valida_Datos();
    bool Graba();

    void CmdAceptar_Click();
    void CmdSalir_Click();

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    // The rate boxes' handlers.
    void Monto_GotFocus(QLineEdit& monto);
    void Monto_Change(QLineEdit& monto);
    void Monto_LostFocus(QLineEdit& monto);
    void FechaTC_GotFocus();
    bool Valida_Monto(QLineEdit& monto, const QString& mensaje);
    QDate Fecha() const;

    ContextoCyV& contexto_;
    FrmTipoCambio& lista_;
    QLineEdit* mskFec_TC_ = nullptr;
    QLineEdit* TxtMtoCompra_ = nullptr;
    QLineEdit* TxtMtoVenta_ = nullptr;
    bool enCambio_ = false;
};
