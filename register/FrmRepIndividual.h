#pragma once
// "Otras consultas y reportes": six searches over the current declarant's
// registered vouchers of a period range (sales or purchases above an amount,
// to one customer or from one supplier, issued within a range of dates). The
// vouchers of the range are copied with their totals into the work table
// TMP_CV, those meeting the criterion are shown in one of three orders and
// previewed as the report QMR001 to QMR006.
//
// Controls by object name: FRAPERIODO (the range), CboConsulta, FrameMonto
// (LblMonto, TxtImporte), FrameTipoDoc (cboTipoDoc, TxtNum_doc), FrameFecha
// (mskfechaDesde, mskfechaHasta), OptOrden0 to OptOrden2, Frame_Registro,
// GrdRegistroC (data control DtaRegistro), lblNumRec, CmdVer, CmdImprimir,
// CmdSalir.

#include "ContextoCyV.h"
#include "ModReporte.h"

#include <QDialog>

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTableView;
class RangoPeriodos;
namespace controls { class DataControl; }

class FrmRepIndividual : public QDialog {
    Q_OBJECT
public:
    FrmRepIndividual(ContextoCyV& contexto, QWidget* owner);

    // `ayudaActual`: the program's help context, which the window keeps.
    void Form_Load(int ayudaActual = 0);
    void CboConsulta_Click();
    void CmdVer_Click();
    void CmdImprimir_Click();
    void CmdSalir_Click();
    void OptOrden_Click(int indice);

    // Empties TMP_CV, copies the vouchers of the range with their totals and
    // shows those meeting the criterion. False after a database failure,
    // shown, with nothing kept; the window then closes.
    bool CargaGrillaRegistro(const QString& periodoIni, const QString& periodoFin);
    // True when the date, as its box shows it, may be used; else its box was shown.
    bool Valida_fecha_emision(const QString& fecha, bool inicial);
    // The grid's rows in its order, as the report reads them.
    QVector<Mod_Reporte::FilaIndividual> Filas() const;
    int Registros() const;
    int HelpContextID() const { return helpContextId_; }

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    bool Numerico() const;
    void Graba_Montos();
    void Cuenta_Registros();
    void Cambio();
    void TipoDoc_Click();

    ContextoCyV& contexto_;
    QWidget* owner_;
    RangoPeriodos* rango_;
    QComboBox* CboConsulta_;
    QGroupBox* FrameMonto_;
    QGroupBox* FrameTipoDoc_;
    QGroupBox* FrameFecha_;
    QLabel* LblMonto_;
    QLineEdit* TxtImporte_;
    QComboBox* cboTipoDoc_;
    QLineEdit* TxtNum_doc_;
    QLineEdit* mskfechaDesde_;
    QLineEdit* mskfechaHasta_;
    QRadioButton* OptOrden_[3];
    controls::DataControl* DtaRegistro_;
    QTableView* GrdRegistroC_;
    QLabel* lblNumRec_;
    QPushButton* CmdVer_;
    QPushButton* CmdImprimir_;
    QString ordenSql_;
    int helpContextId_ = 0;
    bool Cargando_ = false;
};
