#pragma once
// The voucher-loading window: offers the declarant's registered vouchers of
// a range of periods ("VENTAS": export sales of up to twelve periods up to
// the declared one; otherwise the purchases of the declared period) and adds
// the ticked ones to the open declaration's work table.
//
// Controls by object name: FRAPERIODO, TxtPerIni, VScroll1, CboMesInicial,
// TxtPerFin, VScroll2, CboMesFinal, OptOrden_0..2, GrdFiltroEx, LblNumReg,
// CmdVer "&Ver Datos", CmdCargar "&Cargar Datos", CmdSalir "&Salir". The grid's
// column 1 holds the tick; column 4 the period and 9 the correlative.

#include "ContextoExp.h"

#include <QDialog>

class frm463;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QScrollBar;
class QStandardItemModel;
class QTableView;

class FrmFiltroExp : public QDialog {
    Q_OBJECT
public:
    FrmFiltroExp(ContextoExp& contexto, frm463& declaracion, QWidget* parent = nullptr);

    void Form_Load();
    void CmdVer_Click();
    void CmdCargar_Click();
    void CmdSalir_Click();
    void CargaGrillaRegistro();
    void OptOrden_Click(int Index);

    // Whether `sPerini` moved on `nRango_meses` months reaches `sPerFin`.
    static bool Rango_OK(const QString& sPerini, const QString& sPerFin, int nRango_meses);
    // Whether the grid's row `fila` is already in `sTabla`.
    bool Seek_Exporta(const QString& sTabla, int fila);

    int HelpContextID() const { return helpContextId_; }

private:
    void Carga_Meses(QComboBox& sNombCombo);
    void Cambio();
    bool Compras() const;
    bool Ventas() const;

    ContextoExp& contexto_;
    frm463& declaracion_;
    QString orden_;
    QString perIni_;
    QString perFin_;
    int helpContextId_ = 0;

    QGroupBox* FRAPERIODO_ = nullptr;
    QLabel* lblInicial_ = nullptr;
    QLabel* lblFinal_ = nullptr;
    QLineEdit* TxtPerIni_ = nullptr;
    QLineEdit* TxtPerFin_ = nullptr;
    QScrollBar* VScroll1_ = nullptr;
    QScrollBar* VScroll2_ = nullptr;
    QComboBox* CboMesInicial_ = nullptr;
    QComboBox* CboMesFinal_ = nullptr;
    QTableView* GrdFiltroEx_ = nullptr;
    QStandardItemModel* modelo_ = nullptr;
    QPushButton* CmdVer_ = nullptr;
    QPushButton* CmdCargar_ = nullptr;
};
