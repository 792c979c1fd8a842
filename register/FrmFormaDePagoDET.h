#pragma once
// "Detalle de la forma de pago": one payment operation of the purchase (the
// means of payment, the type and name of the financial entity, the
// operation number or foreign bank's name, the date and the amount),
// checked against the other payments and the purchase total and written at
// once into TMP_FORMA_PAGO. Opened modally by FrmFormaDePago, whose current
// row it loads in "MODIFICA" mode and whose list it reloads after each save;
// in "NUEVO" mode it stays open, cleared, for the next payment.
//
// Controls by object name: frame Frame1 "Detalle de la forma de pago";
// CboOperacion; frame FraEntidad with optEntidad_1 "Bancos" to
// optEntidad_4 "EDPYME", heard within "Entidad"; CboBancos; TxtNroOper; MskFechaOper; TxtMontoOper;
// labels Label1 to Label5; commands CmdAceptar, CmdSalir.

#include "ModFormaPago.h"
#include "VentanaDetalle.h"
#include "values/Currency.h"

class FrmFormaDePago;
class QButtonGroup;
class QComboBox;
class QGroupBox;
class QLineEdit;
class QPushButton;
class QRadioButton;

class FrmFormaDePagoDET : public VentanaDetalle {
    Q_OBJECT
public:
    FrmFormaDePagoDET(ContextoCyV& contexto, FrmFormaDePago& lista);

    void Form_Load();
    void CboOperacion_Click();
    void optEntidad_Click(int Index);
    void Carga_campos();
    bool Valida_FecOper();
    bool Valida_Datos();
    void CmdAceptar_Click();
    bool Graba_Pagos();
    void Limpia_variables();
    void CmdSalir_Click();

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    QString Codigo() const;   // the chosen means, trimmed
    QString Fecha() const;
    bool Valida_Monto();
    void Elige_Tipo(int Index);
    void Limpia_Tipos();
    bool Tecla(QObject* campo, QKeyEvent& tecla);

    FrmFormaDePago& lista_;
    bool cargando_ = false;
    Currency otrosPagos_;

    QComboBox* CboOperacion_ = nullptr;
    QGroupBox* FraEntidad_ = nullptr;
    QButtonGroup* tipos_ = nullptr;
    QRadioButton* optEntidad_[5] = {};
    QComboBox* CboBancos_ = nullptr;
    QLineEdit* TxtNroOper_ = nullptr;
    QLineEdit* MskFechaOper_ = nullptr;
    QLineEdit* TxtMontoOper_ = nullptr;
    QPushButton* CmdAceptar_ = nullptr;
    QPushButton* CmdSalir_ = nullptr;
};
