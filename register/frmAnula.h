#pragma once
// "Anulación de Comprobantes de venta no emitidos": records one range of
// sales voucher numbers of the current declarant-period that was cancelled
// without being issued, as one COMP_VTA row of ind_estado "3" whose number
// is "inicial-final". Opened modally by the cancelled-range list, which it
// reloads after each saved range; it then stays open, empty, for the next.
// sAnula is "ANULA" while it is open, which gives the voucher types that may
// be cancelled.
//
// A range is refused when any stored voucher or range of the same class,
// type and series covers one of its numbers. The save is one transaction
// with the correlative it takes; a failed save closes the window.
//
// Controls by object name: frame Frame1 with the labels Label1 to Label4,
// the list cboTipoComp and the fields TxtNum_Serie, TxtDesde, TxtHasta;
// commands cmdGrabar, CmdSalir.

#include "ContextoCyV.h"

#include <QDialog>

class FrmRegistroAnula;
class QComboBox;
class QLineEdit;
class QPushButton;

class frmAnula : public QDialog {
    Q_OBJECT
public:
    // `lista` is reloaded after each save; it may be null.
    frmAnula(ContextoCyV& contexto, FrmRegistroAnula* lista);
    ~frmAnula() override;

    void Form_Load();
    void Set_etiquetas();
    // Empties the fields for the next range; the type code kept stays.
    void Limpia_variables();

    void cboTipoComp_Click();
    void cmdGrabar_Click();
    void CmdSalir_Click();

    // The checks in order; false after the first refusal, shown.
    bool Valida_Datos();
    bool Valida_Serie(const QString& tipo, const QString& serie);
    bool Valida_NumeroDocumento();
    // True when no stored voucher or range of the type and series covers a
    // number of the range.
    bool Existe_serie_numero();
    // Writes the range; true after the commit.
    bool Graba_comprobante();

    QString sTipoComp() const { return sTipoComp_; }

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    void Fija_Longitudes(QObject* campo);
    void Rellena(QLineEdit* campo);
    QString Tipo_Elegido() const;   // first two characters of the trimmed item
    void Vacia_Temporales();

    ContextoCyV& contexto_;
    FrmRegistroAnula* lista_;
    QString sTipoComp_;
    bool bLimpiando_ = false;

    QComboBox* cboTipoComp_ = nullptr;
    QLineEdit* TxtNum_Serie_ = nullptr;
    QLineEdit* TxtDesde_ = nullptr;
    QLineEdit* TxtHasta_ = nullptr;
    QPushButton* cmdGrabar_ = nullptr;
    QPushButton* CmdSalir_ = nullptr;
};
