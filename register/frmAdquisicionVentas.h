#pragma once
// "Operaciones": the amounts of one sales voucher by operation type, a
// taxed row (base, ISC, IGV, other taxes) and an untaxed row (base, other
// taxes), in soles or dollars, and the total in soles. The voucher window
// opens it modally with the voucher's codes and date; it loads
// TMP_IMPORTES, and Aceptar rewrites that table and closes the window
// accepted. Salir leaves the table as it was.
//
// Operation type "1" uses the taxed row, "2" the untaxed one, any other
// code both. Export sales (sale type "02") are untaxed: the operation type
// "2" is chosen and locked; vouchers of type 10 take the code "4" when the
// catalogue has it.
//
// Controls by object name: those of VentanaImportes with the frames Frame2
// and Frame3 and the total's label LblTotalVenta.

#include "VentanaImportes.h"

class frmAdquisicionVentas : public VentanaImportes {
    Q_OBJECT
public:
    frmAdquisicionVentas(ContextoCyV& contexto, QWidget* owner, const ModImportes::Comprobante& comprobante);

    void Form_Load();
    void cboTipoMoneda_Click() override;
    void cboTipoDestino_Click() override;
    void CmdSalir_Click() override;

    bool Valida_IGV(int fila);
    bool Valida_Datos() override;
    bool Graba_Adquisicion() override;

protected:
    void Cambio(Columna columna, int fila) override;
    void Enter(Columna columna, int fila) override;
    int Enteros(Columna columna) const override;
    QString Patron_Muestra() const override;
    void Titulos(bool dolares) override;

private:
    void Carga_campos();
    void Deshabilita();
    void Abre_Fila(int fila);
    void Cierra_Fila(int fila);
    // Row 2 is untaxed: its ISC and IGV boxes are off.
    void Apaga_Impuestos_Fila2();
    bool Venta02() const;
};
