#pragma once
// "Detalle de la Exportación": gives the current export voucher of the
// declaration window (the current row of its export list when the window is
// made) its export type and the detail the type asks for, and writes them to
// the work tables. The frames of the types lie over each other; choosing a
// type shows its frame and sizes the window, whose top and height are kept
// in twips as the layouts give them.
//
// Controls by object name: Frame1 with CboExportaciones; cmdAceptar,
// cmdSalir; FrameDUA: LstDUA, TxtAduana, CboAduanas_2, TxtAnho,
// TxtCorrelativo, TxtMto_FOB_Fact_Dolares (LblMto_FOB_Fact_Dolares),
// TxtTipoCambio, TxtMto_FOB_Fact_Soles (LblMto_Fact_Soles),
// TxtMto_FOB_Fact_Partes (LblMto_FOB_Fact_Partes), TxtPorcentaje
// (LblPorcentaje), TxtRUCoperador (LblRUCoperador); FrameSWAP:
// TxtNro_Constancia, CboBancos, MskFechaSWAP, TxtCtdMetal, CboUnidMetal,
// TxtNum_RUC_Resp; FrameTemDef: CboAduanas_0/1, TxtAnho1_0/1,
// TxtCorrelativo1_0/1, TxtMto_FOB_Fact_Dolares1_0/1, TxtTipoCambio1_0/1,
// TxtMto_FOB_Fact_Soles1_0/1, mskFecha_Emb1, mskFecha_Reg_0/1;
// FrameHospedaje: GrdHospedaje (DatHospedaje), LblCuenta_Hosp,
// CmdNuevaHosp, CmdModificaHosp, CmdEliminaHosp, CmdSalirH; FramePaq:
// txtMontoPagado, cboFormaPago, txtNumOperacionBancaria,
// optPagaTotalidad_0 ("SI") / _1 ("NO"), txtNumSerie, txtNumDoc, TxtCtdPaq,
// cmdVerRT; FrameRT: GrdRT (DatRT); FrameExpoServ: tabs STbExporServ with
// CboDetSerExpo, CboPais, txtSujetoNoDom, CboTipMoneda, txtTipoCambioSE
// (lblTipoCambioSE), CboFormaPagoSE, MaskFec_Pago_SE, txtMontoPagadoSE,
// txtNumOpeBancaria, CboBanco.

#include "ContextoExp.h"
#include "ModuloExp.h"
#include "values/Currency.h"

#include <QDialog>
#include <QVariantList>

class QButtonGroup;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QTabWidget;
class QTableView;
class frm463;
namespace controls { class DataControl; }

class FrmTipoExp : public QDialog {
    Q_OBJECT
public:
    static inline const QString Titulo = QStringLiteral("Detalle de la Exportación");

    // The voucher is the declaration window's current export row, read now:
    // it stays the window's voucher however that list moves meanwhile.
    FrmTipoExp(ContextoExp& contexto, frm463& declaracion, QWidget* parent = nullptr);

    // Fills the lists, the DUA list and the rate, and shows the stored
    // detail. A refused statement throws db::DbError to the caller.
    void Form_Load();

    // Type choice, by the user or by code (the loading flag then skips the
    // package reset, the rules and the rate).
    void CboExportaciones_Click();
    void CboExportaciones_GotFocus();
    void CboFormaPagoSE_Click();
    void CmdNuevaHosp_Click();
    void CmdModificaHosp_Click();
    void CmdEliminaHosp_Click();
    void CmdSalirH_Click();
    void cmdVerRT_Click();
    void cmdSalir_Click();
    void cmdAceptar_Click();

    // Writes the detail, the service or package row, the lodging deletion
    // and the approval's withdrawal in one transaction. False (reported,
    // nothing written) when the database refuses.
    bool Graba_Exporta();

    // The checks of the detail before it is saved; false after showing the
    // first failure. Recomputes the window's exchange rate.
    bool Valida_Datos();
    bool validarTipoExp13(const QString& tipoPago, const QString& periodoCDP, const QString& periodo);
    void Get_Tipo_de_cambio_menor(const QString& periodoCDP, qint64 correlativo, const QString& tipoPago);
    // The FOB of the DUA chosen in the list, empty without one.
    QString Get_Monto_DUA();

    // Field events.
    void LstDUA_Click();
    void optPagaTotalidad_Click();
    // The reference invoice is filled and checked when its fields are left.
    void txtNumSerie_LostFocus();
    void txtNumDoc_LostFocus();
    void TxtMto_FOB_Fact_Dolares_Change();
    void TxtMto_FOB_Fact_Partes_Change();
    void TxtMto_FOB_Fact_Dolares1_Change(int Index);

    // Lodging and tourist lists of the voucher.
    void Carga_Hospedaje();
    void Carga_RT();
    // With `todos` every lodged tourist of the voucher goes without asking;
    // otherwise the list's current one, after the user confirms.
    void Elimina_Hospedaje(bool todos);

    // The chosen type's code ("01"), empty without a choice.
    QString TipoElegido() const;
    // The selling rate of the voucher's rate date; empty when none.
    QString Tipo_Cambio_Venta;
    // Top and height of the window, in twips.
    int Arriba() const { return arriba_; }
    int Alto() const { return alto_; }
    int ArribaBotones() const { return arribaBotones_; }

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    void Arma_Controles();
    // The entry fields' handlers, set up once the fields exist.
    void Arma_Campos();
    bool Filtra_Campo(QObject* objeto, QEvent* evento);
    void Monto_GotFocus(QLineEdit& campo);
    void Monto_Change(QLineEdit& campo);
    void Monto_LostFocus(QLineEdit& campo);
    void Porcentaje_GotFocus();
    void Porcentaje_Change();
    void Porcentaje_LostFocus();
    void Carga_campos(const QString& tipo);
    void Carga_Campos_DUA(const QString& tipo);
    void Carga_Campos_ExpoServ();
    void Carga_Campos_TemDef();
    void Carga_Campos_Paquete();
    bool Reinicia_Paquete();
    bool Cumple_Regla(const QString& tipo);
    void Distribuye(const QString& tipo);
    void Arreglo_FOB(bool porPartes);
    void Toma_Tipo_Cambio(const QString& tipo);
    QString Fecha_Tipo_Cambio();
    void Reinicia_Eleccion();
    void Dimensiona(int arriba, int alto, int arribaBotones);
    void Muestra(QWidget* control, bool visible);
    void Calcula_Soles(QLineEdit& dolares, QLineEdit& soles);
    bool Regla_Posterior() const;
    // Deletes the voucher's lodged tourists inside the caller's transaction.
    void Borra_Hospedaje();
    void Selecciona_Por_Codigo(QComboBox& combo, const QString& buscado, int largo = 2);
    void Vuelve_A_Posicion(int posicion);
    // Shows the lodged tourist window for a new guest or for the given row.
    void Abre_Hospedaje(const QStringList& fila);
    void Sale_Referencia();

    // The voucher's cell of the export list, by column.
    QString Celda(int columna) const;
    ModuloExp::ComprobanteExp Comprobante() const;

    ContextoExp& contexto_;
    frm463& declaracion_;
    QVariantList fila_;

    QString tipoCambioGrabado_;
    Currency montoPaquete_ = Currency::fromInt(-1);
    qint64 noExportados_ = -1;
    bool paqueteReiniciado_ = false;
    int arriba_ = 2300;
    int alto_ = 2010;
    int arribaBotones_ = 1080;
    // Set while a handler corrects the text it is handling.
    bool ajustando_ = false;

    // The amount fields, and the date boxes with their check and label.
    QList<QLineEdit*> montos_;
    struct Fecha {
        QLineEdit* caja;
        QString regla;
        QString etiqueta;
    };
    QList<Fecha> fechas_;

    QComboBox* CboExportaciones_ = nullptr;
    QPushButton* cmdAceptar_ = nullptr;
    QPushButton* cmdSalir_ = nullptr;

    QGroupBox* FrameDUA_ = nullptr;
    QListWidget* LstDUA_ = nullptr;
    QLineEdit* TxtAduana_ = nullptr;
    QComboBox* CboAduanas_[3] = {};
    QLineEdit* TxtAnho_ = nullptr;
    QLineEdit* TxtCorrelativo_ = nullptr;
    QLineEdit* TxtMto_FOB_Fact_Dolares_ = nullptr;
    QLineEdit* TxtTipoCambio_ = nullptr;
    QLineEdit* TxtMto_FOB_Fact_Soles_ = nullptr;
    QLineEdit* TxtMto_FOB_Fact_Partes_ = nullptr;
    QLineEdit* TxtPorcentaje_ = nullptr;
    QLineEdit* TxtRUCoperador_ = nullptr;
    QLabel* LblMto_FOB_Fact_Dolares_ = nullptr;
    QLabel* LblMto_Fact_Soles_ = nullptr;
    QLabel* LblMto_FOB_Fact_Partes_ = nullptr;
    QLabel* LblPorcentaje_ = nullptr;
    QLabel* LblRUCoperador_ = nullptr;

    QGroupBox* FrameSWAP_ = nullptr;
    QLineEdit* TxtNro_Constancia_ = nullptr;
    QComboBox* CboBancos_ = nullptr;
    QLineEdit* MskFechaSWAP_ = nullptr;
    QLineEdit* TxtCtdMetal_ = nullptr;
    QComboBox* CboUnidMetal_ = nullptr;
    QLineEdit* TxtNum_RUC_Resp_ = nullptr;

    QGroupBox* FrameTemDef_ = nullptr;
    QLineEdit* TxtAnho1_[2] = {};
    QLineEdit* TxtCorrelativo1_[2] = {};
    QLineEdit* TxtMto_FOB_Fact_Dolares1_[2] = {};
    QLineEdit* TxtTipoCambio1_[2] = {};
    QLineEdit* TxtMto_FOB_Fact_Soles1_[2] = {};
    QLineEdit* mskFecha_Emb1_ = nullptr;
    QLineEdit* mskFecha_Reg_[2] = {};

    QGroupBox* FrameHospedaje_ = nullptr;
    QTableView* GrdHospedaje_ = nullptr;
    controls::DataControl* DatHospedaje_ = nullptr;
    QLabel* LblCuenta_Hosp_ = nullptr;
    QPushButton* CmdNuevaHosp_ = nullptr;
    QPushButton* CmdModificaHosp_ = nullptr;
    QPushButton* CmdEliminaHosp_ = nullptr;
    QPushButton* CmdSalirH_ = nullptr;

    QGroupBox* FramePaq_ = nullptr;
    QLineEdit* txtMontoPagado_ = nullptr;
    QComboBox* cboFormaPago_ = nullptr;
    QLineEdit* txtNumOperacionBancaria_ = nullptr;
    QButtonGroup* optPagaTotalidad_ = nullptr;
    QLineEdit* txtNumSerie_ = nullptr;
    QLineEdit* txtNumDoc_ = nullptr;
    QLineEdit* TxtCtdPaq_ = nullptr;
    QPushButton* cmdVerRT_ = nullptr;

    QGroupBox* FrameRT_ = nullptr;
    QTableView* GrdRT_ = nullptr;
    controls::DataControl* DatRT_ = nullptr;

    QGroupBox* FrameExpoServ_ = nullptr;
    QTabWidget* STbExporServ_ = nullptr;
    QComboBox* CboDetSerExpo_ = nullptr;
    QComboBox* CboPais_ = nullptr;
    QLineEdit* txtSujetoNoDom_ = nullptr;
    QComboBox* CboTipMoneda_ = nullptr;
    QLabel* lblTipoCambioSE_ = nullptr;
    QLineEdit* txtTipoCambioSE_ = nullptr;
    QComboBox* CboFormaPagoSE_ = nullptr;
    QLineEdit* MaskFec_Pago_SE_ = nullptr;
    QLineEdit* txtMontoPagadoSE_ = nullptr;
    QLineEdit* txtNumOpeBancaria_ = nullptr;
    QComboBox* CboBanco_ = nullptr;
};
