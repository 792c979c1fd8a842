#pragma once
// "Comprobantes de compras" / "Comprobantes de ventas": the current
// declarant's vouchers of the class sOpcion ("3" purchases, "4" sales) of a
// period range, listed in one of two orders (for sales the registered ones or
// the others), counted, and written as the register's text file "RC..." or
// "RV..." in the report folder, registered in SPOOL as "CYV002".
//
// Controls by object name: FRAPERIODO (the range: TxtPerIni, VScroll1,
// CboMesInicial, TxtPerFin, VScroll2, CboMesFinal), Frame2 (OptOrden0,
// OptOrden1), FrameAnulados (OptAnulados0, OptAnulados1; sales only),
// Frame_Registro, GrdRegistroC (data control DtaRegistro), lblNumRec,
// CmdVer, CmdImprimir, CmdSalir.

#include "ContextoCyV.h"
#include "ModReporte.h"

#include <QDialog>

class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;
class QTableView;
class RangoPeriodos;
namespace controls { class DataControl; }

class FrmRepCompra : public QDialog {
    Q_OBJECT
public:
    FrmRepCompra(ContextoCyV& contexto, QWidget* owner);

    void Form_Load();
    void CmdVer_Click();
    void CmdImprimir_Click();
    void CmdSalir_Click();
    void OptOrden_Click(int indice);
    void OptAnulados_Click(int indice);

    // Binds the list of the range to the grid. False after a database
    // failure, shown, with the grid emptied.
    bool CargaGrillaRegistro(const QString& periodoIni, const QString& periodoFin);
    int Registros() const;
    int HelpContextID() const { return helpContextId_; }

private:
    void Cuenta_Registros();
    void Cambio();
    bool Anulados() const;

    ContextoCyV& contexto_;
    QWidget* owner_;
    RangoPeriodos* rango_;
    QRadioButton* OptOrden_[2];
    QRadioButton* OptAnulados_[2];
    QGroupBox* FrameAnulados_;
    QGroupBox* Frame_Registro_;
    controls::DataControl* DtaRegistro_;
    QTableView* GrdRegistroC_;
    QLabel* lblNumRec_;
    QPushButton* CmdVer_;
    QPushButton* CmdImprimir_;
    Mod_Reporte::OrdenRegistro orden_ = Mod_Reporte::OrdenRegistro::Carga;
    int helpContextId_ = 0;
};
