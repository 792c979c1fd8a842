#pragma once
// "Adquisiciones": the amounts of one purchase voucher by destination, four
// rows (taxed acquisitions for taxed operations and exports; for taxed and
// untaxed operations jointly; for untaxed operations; untaxed acquisitions),
// each with base, ISC, IGV and other taxes, in soles or dollars, and the
// total in soles. The voucher window opens it modally with the voucher's
// codes and date; it loads TMP_IMPORTES, and Aceptar rewrites that table
// and closes the window accepted. Salir leaves the table as it was.
//
// Destination "1" to "4" opens its row alone, any other code the four rows.
// The base gives the IGV at the month's rate (sTasaIGV), except for purchase
// type "02", whose IGV and ISC give the base. From 200401 the "&Forma de
// pago" button opens the payment list of the purchase.
//
// Controls by object name: those of VentanaImportes with the frames Frame2
// to Frame5 and the total's label LblTotalCompra; CmdOperac "&Forma de pago".

#include "VentanaImportes.h"

class frmAdquisicionCompras : public VentanaImportes {
    Q_OBJECT
public:
    frmAdquisicionCompras(ContextoCyV& contexto, QWidget* owner, const ModImportes::Comprobante& comprobante);

    void Form_Load();
    void cboTipoMoneda_Click() override;
    void cboTipoDestino_Click() override;
    void CmdOperac_Click();
    void CmdSalir_Click() override;

    // The bases reach the amount limit that asks for the payment means; the
    // payment entry narrows its means by it.
    bool Excede_Monto() const;

    void Calcula_BaseImponible(int fila);
    bool Valida_IGV(int fila);
    bool Valida_Datos() override;
    bool Graba_Adquisicion() override;

protected:
    void Cambio(Columna columna, int fila) override;
    void Enter(Columna columna, int fila) override;
    int Enteros(Columna columna) const override;
    QString Patron_Muestra() const override;
    void Titulos(bool dolares) override;
    bool Base_Calculada(int fila) const override;
    void Destino_Foco(bool entra) override;

private:
    void Carga_campos();
    void Deshabilita();
    // The payment list of the purchase, which comes with the payment entry;
    // until then it opens nothing.
    void Abre_FormaDePago();
    void Regla_Tipo_Uno(int fila);
    void Regla_Tipo_Dos(int fila);
    bool Tipo_En(std::initializer_list<const char*> tipos) const;
    bool Compra02() const;

    // The base boxes recompute only once the destination list has been left
    // (or the payment list closed).
    bool DestinoListo = false;
    QPushButton* CmdOperac_ = nullptr;
};
