#pragma once
// "Tipo de cambio": the current declarant's exchange rates by date, from
// which the user enters a new rate, changes the chosen one (the entry window
// FrmRegTipoC) or imports rates (frmImportarTC). Opened modally by the main
// window while a declarant-period is chosen. There is no command to delete
// a rate.
//
// Controls by object name: FrameRegistro, GrdTipoCambio (its data control
// DtaTipoCambio; columns "Fecha", "Promedio ponderado compra", "Promedio
// ponderado venta"), CmdImportar, CmdNuevo, CmdModifica, CmdSalir.

#include "ContextoCyV.h"

#include <QDialog>

class QPushButton;
class QTableView;
namespace controls { class DataControl; }

class FrmTipoCambio : public QDialog {
    Q_OBJECT
public:
    FrmTipoCambio(ContextoCyV& contexto, QWidget* owner);

    void Form_Load();
    // Lists sRuc's rates, oldest first; the first row is current.
    void Carga_Grilla();

    // Column 0 to 2 of the current row as shown; empty without one.
    QString Columna(int columna) const;
    int Registros() const;

    void CmdImportar_Click();
    void CmdNuevo_Click();
    void CmdModifica_Click();
    void CmdSalir_Click();

private:
    void Conecta(QPushButton* boton, void (FrmTipoCambio::*manejador)());
    void Posiciona(int fila);

    ContextoCyV& contexto_;
    QWidget* owner_;
    controls::DataControl* DtaTipoCambio_ = nullptr;
    QTableView* GrdTipoCambio_ = nullptr;
};
