#pragma once
// The read-only lookup of a catalogue: the banks ("Consulta de Bancos") or
// the customs offices ("Consulta de Aduanas"), as sAccion asks, code and
// description in code order. Opened modally by the main window; "&Salir"
// closes it.
//
// Controls by object name: grdBancos (its data control Dta1), CmdSalir.

#include "ContextoExp.h"

#include <QDialog>

class QPushButton;
class QTableView;
namespace controls { class DataControl; }

class frmBancos : public QDialog {
    Q_OBJECT
public:
    // The values of sAccion that this window answers.
    static inline const QString Bancos = QStringLiteral("BANCOS");
    static inline const QString Aduanas = QStringLiteral("ADUANAS");

    frmBancos(ContextoExp& contexto, QWidget* principal);

    // Sizes the window for the catalogue and loads its rows. A refused
    // statement throws db::DbError to the caller.
    void Form_Load();
    void Form_Activate();
    void CmdSalir_Click();

protected:
    void showEvent(QShowEvent* event) override;

private:
    // Window width and height, grid width and button's left, in twips.
    void Dimensiona(int ancho, int alto, int anchoGrilla, int izquierdaSalir);

    ContextoExp& contexto_;
    QWidget* principal_;
    controls::DataControl* Dta1_ = nullptr;
    QTableView* grdBancos_ = nullptr;
    QPushButton* CmdSalir_ = nullptr;
};
