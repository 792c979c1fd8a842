#pragma once
// "Tipo de operaciones": the current declarant's registered vouchers of a
// period range summed by period and party (customers for the class "4" of
// sOpcion, suppliers otherwise) into the work table TMP_PROV, shown in one
// of three orders and previewed as the report QMR007 or QMR008.
//
// Controls by object name: FRAPERIODO (the range: TxtPerIni, VScroll1,
// CboMesInicial, TxtPerFin, VScroll2, CboMesFinal), OptOrden0 to OptOrden2,
// Frame_Registro, GrdRegistro (data control DtaRegistro), lblNumRec,
// CmdVer, CmdImprimir, CmdSalir.

#include "ContextoCyV.h"
#include "ModReporte.h"

#include <QDialog>

class QLabel;
class QPushButton;
class QRadioButton;
class QTableView;
class RangoPeriodos;
namespace controls { class DataControl; }

class FrmRepProv : public QDialog {
    Q_OBJECT
public:
    FrmRepProv(ContextoCyV& contexto, QWidget* owner);

    void Form_Load();
    void CmdVer_Click();
    void CmdImprimir_Click();
    void CmdSalir_Click();
    void OptOrden_Click(int indice);

    // Empties TMP_PROV and fills it from the vouchers of the range, all in
    // one transaction. False after a database failure, shown, with nothing kept.
    bool CargaGrillaRegistro(const QString& periodoIni, const QString& periodoFin);
    // The grid's rows in its order, as the report reads them.
    QVector<Mod_Reporte::FilaOperacion> Filas() const;
    int Registros() const;
    int HelpContextID() const { return helpContextId_; }

    // The grid's text of a stored amount: "(120.00)" for -120.
    static QString Formato_Monto(const QString& monto);

private:
    void Muestra_Grilla();
    void Cuenta_Registros();
    void Cambio();
    QString Get_nombre(const QString& tipoPersona, const QString& tipoDocumento, const QString& numero);

    ContextoCyV& contexto_;
    QWidget* owner_;
    RangoPeriodos* rango_;
    QRadioButton* OptOrden_[3];
    controls::DataControl* DtaRegistro_;
    QTableView* GrdRegistro_;
    QLabel* lblNumRec_;
    QPushButton* CmdVer_;
    QPushButton* CmdImprimir_;
    QString ordenSql_;
    int helpContextId_ = 0;
    bool cargado_ = false;
};
