#pragma once
// The panel "Forma de Pago" in which a form's payment is described: the
// amount to pay (shown, never typed), cash or cheque, and for a cheque the
// bank (bank catalogue 004) and the cheque number.
//
//   auto* pago = new FormaDePagoQYV(ventana);   // reads Vantor0.INI
//   pago->UserControl_ReadProperties({});       // opens the database, fills the banks
//   pago->setImporte(QStringLiteral("1250.00"));
//   pago->setFormaPago(QStringLiteral("C"));
//   ... pago->FormaPago(), pago->Banco(), pago->NumCheque()
//
// Five text properties. A put stores the value, emits its change signal
// and then applies it to the fields; the fields' own handlers run on
// programmatic changes as on the user's, and the rules rely on it:
//   Importe     shown in the amount box; an amount that rounds to 0 (empty
//               and non-numeric texts too) selects cash and locks the bank
//               and cheque number.
//   FormaPago   "E" cash, "C" cheque (cash again while the amount is 0);
//               any other text selects neither and locks both fields.
//   Banco       the code of the bank to select; "" or "XX" the no-bank
//               entry; an unknown code leaves the selection.
//   NumCheque   up to 15 characters: "-", A-Z and 0-9, typed letters in
//               upper case; erased while the no-bank entry is selected.
//   Habilitado  "1" lets the user change the choice; any other text locks it.
// The property bag keeps the five values without applying them to the
// fields, and every load refills the bank list from the database.
//
// Controls by object name: fraFormaPago, Label6, TxtTotal, OptPago_0,
// OptPago_1, Label4, cboBanco, Label5, TxtNumCheque.

#include "QYVFormaDePagoGlobal.h"

#include <QString>
#include <QVariantMap>
#include <QWidget>

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QRadioButton;

class QYVFORMADEPAGO_EXPORT FormaDePagoQYV : public QWidget {
    Q_OBJECT
    Q_PROPERTY(QString Importe READ Importe WRITE setImporte NOTIFY ImporteChanged)
    Q_PROPERTY(QString FormaPago READ FormaPago WRITE setFormaPago NOTIFY FormaPagoChanged)
    Q_PROPERTY(QString Banco READ Banco WRITE setBanco NOTIFY BancoChanged)
    Q_PROPERTY(QString NumCheque READ NumCheque WRITE setNumCheque NOTIFY NumChequeChanged)
    Q_PROPERTY(QString Habilitado READ Habilitado WRITE setHabilitado NOTIFY HabilitadoChanged)

public:
    explicit FormaDePagoQYV(QWidget* parent = nullptr);
    ~FormaDePagoQYV() override;

    QString Importe() const { return m_Importe; }
    void setImporte(const QString& valor);
    QString FormaPago() const { return m_FormaPago; }
    void setFormaPago(const QString& valor);
    QString Banco() const { return m_Banco; }
    void setBanco(const QString& valor);
    QString NumCheque() const { return m_NumCheque; }
    void setNumCheque(const QString& valor);
    QString Habilitado() const { return m_Habilitado; }
    void setHabilitado(const QString& valor);

    // The property bag, in the order Importe, FormaPago, Banco, NumCheque,
    // Habilitado. Loading keeps the current value for a missing entry, then
    // fills the bank list (Carga_Bancos).
    void UserControl_WriteProperties(QVariantMap& PropBag) const;
    void UserControl_ReadProperties(const QVariantMap& PropBag);

    // Opens the database again and fills the list with the banks of
    // catalogue 004 by name, after the no-bank entry when `conNinguno`.
    // Without a connection, or when the catalogue cannot be read, the list
    // holds the no-bank entry alone. Nothing is selected afterwards.
    void Carga_Bancos(QComboBox& lista, bool conNinguno);

    // The code of a list entry: its last two characters.
    static QString Codigo_Banco(const QString& entrada);

    // Controls of this class alive in the process.
    static int Instancias();

    QSize sizeHint() const override;

signals:
    void ImporteChanged(const QString& valor);
    void FormaPagoChanged(const QString& valor);
    void BancoChanged(const QString& valor);
    void NumChequeChanged(const QString& valor);
    void HabilitadoChanged(const QString& valor);

private:
    void Arma_Controles();

    // Handlers of the fields.
    void OptPago_Click(int Index);
    void TxtTotal_Change();
    void cboBanco_Click();
    void TxtNumCheque_Change();

    void Bloquea_Banco_Cheque();
    void Selecciona_Ninguno();
    void Elige_Opcion(int Index);
    void Quita_Opcion(int Index);
    bool Importe_Es_Cero() const;

    QGroupBox* fraFormaPago_ = nullptr;
    QLabel* Label6_ = nullptr;
    QLineEdit* TxtTotal_ = nullptr;
    QRadioButton* OptPago_[2] = {};
    QLabel* Label4_ = nullptr;
    QComboBox* cboBanco_ = nullptr;
    QLabel* Label5_ = nullptr;
    QLineEdit* TxtNumCheque_ = nullptr;

    QString m_Importe;
    QString m_FormaPago;
    QString m_Banco;
    QString m_NumCheque;
    QString m_Habilitado;
};
