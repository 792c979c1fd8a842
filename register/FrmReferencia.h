#pragma once
// "Documento de referencia": the vouchers that the credit or debit note open
// in the voucher window refers to, the rows of TMP_REFERENCIA, with their
// count and their soles totals. Nuevo and Modificar open the entry window
// (FrmDetalleRef), which reads this window's current row and reloads it;
// Eliminar deletes the current row after a question. An annulled voucher
// opens the list read-only. Export sales hide the IGV columns and totals.
//
// Controls by object name: frame Frame1 "Detalle" with the grid
// GrdReferencia (its data control DtaReferencia), Label1 and LblTotalBase,
// Label2 and LblTotalIGV, Label4 and LblTotalG; the count lblNumRec;
// commands CmdNuevo, CmdModifica, CmdEliminar, CmdSalir.

#include "VentanaDetalle.h"

class QLabel;
class QPushButton;

class FrmReferencia : public VentanaDetalle {
    Q_OBJECT
public:
    // `fechaNota`: the note's issue date, "dd/mm/yyyy".
    FrmReferencia(ContextoCyV& contexto, QWidget* owner, const QString& fechaNota);

    // Opens the list modally over `owner` for the note of that date.
    static void Muestra(ContextoCyV& contexto, QWidget* owner, const QString& fechaNota);

    void Form_Load();
    void Carga_Grilla_Referencia();
    void Cuenta_Registros();
    void Calcula_importes();

    void CmdNuevo_Click();
    void CmdModifica_Click();
    void CmdEliminar_Click();
    void CmdSalir_Click();
    void Eliminar();

    // What the entry window reads besides the current row (Columna):
    // whether the IGV column (6) shows, and the note's date.
    bool IGV_Visible() const;
    const QString& FechaNota() const { return fechaNota_; }

private:
    void Abre_Detalle(const QString& modo);

    QString fechaNota_;
    QLabel* Label1_ = nullptr;
    QLabel* Label2_ = nullptr;
    QLabel* Label4_ = nullptr;
    QLabel* LblTotalBase_ = nullptr;
    QLabel* LblTotalIGV_ = nullptr;
    QLabel* LblTotalG_ = nullptr;
    QLabel* lblNumRec_ = nullptr;
    QPushButton* CmdNuevo_ = nullptr;
    QPushButton* CmdModifica_ = nullptr;
    QPushButton* CmdEliminar_ = nullptr;
    QPushButton* CmdSalir_ = nullptr;
};
