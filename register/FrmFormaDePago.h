#pragma once
// "Forma de pago": the payment operations of the purchase open in the
// voucher window, the rows of TMP_FORMA_PAGO, with their count and total.
// Nuevo and Modificar open the entry window (FrmFormaDePagoDET), which reads
// this window's current row, total and purchase, and reloads the list;
// Eliminar deletes the current payment after a question (the others keep
// their numbers).
//
// Opened by the purchase amounts window's payment button through Muestra,
// with the purchase as that window shows it.
//
// Controls by object name: frame Frame1 "Información de los pagos
// efectuados" with the grid GrdFormaPago (its data control DatFormaPago),
// Label1 "Total pagos:" and LblTotalPagos; the count lblNumRec; commands
// CmdNuevo, CmdModifica, CmdElimina, CmdSalir.

#include "ModFormaPago.h"
#include "VentanaDetalle.h"

class QLabel;
class QPushButton;

class FrmFormaDePago : public VentanaDetalle {
    Q_OBJECT
public:
    FrmFormaDePago(ContextoCyV& contexto, QWidget* owner, ModFormaPago::Compra compra);

    // Opens the list modally over `owner` for the purchase.
    static void Muestra(ContextoCyV& contexto, QWidget* owner, const ModFormaPago::Compra& compra);

    void Form_Load();
    void Carga_Grilla_Pagos();
    void Cuenta_Registros();
    void Suma_Pagos();

    void CmdNuevo_Click();
    void CmdModifica_Click();
    void CmdElimina_Click();
    void CmdSalir_Click();
    void Eliminar();

    // What the entry window reads besides the current row (Columna).
    QString TotalPagos() const;
    const ModFormaPago::Compra& Compra() const { return compra_; }

private:
    void Abre_Detalle(const QString& modo);

    ModFormaPago::Compra compra_;
    QLabel* LblTotalPagos_ = nullptr;
    QLabel* lblNumRec_ = nullptr;
    QPushButton* CmdNuevo_ = nullptr;
};
