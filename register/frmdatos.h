#pragma once
// "Datos del Contribuyente": registers one tax period of one of the user's
// declarants as a DATA_CONTRIB row. Opened modally by the declarant-period
// selection, which sets sOpcion to "1" first (in any other mode "&Aceptar"
// does nothing) and reloads its list when this window closes. The window
// closes accepted after a save, rejected after "&Salir" or a database error;
// a refused entry leaves it open with its message shown.
//
// Controls by object name: CmbRuc (lbruc), txtnombre (lbnombre),
// mskperiodo (lbperiodo, Label1), cmdAceptar, cmdCancelar.

#include "ContextoCyV.h"
#include "ui/MsgBox.h"

#include <QDialog>

class QComboBox;
class QLineEdit;
class QPushButton;

class frmdatos : public QDialog {
    Q_OBJECT
public:
    frmdatos(ContextoCyV& contexto, QWidget* owner);

    void Form_Load();
    // Lists the declarants the user may see: RUC, 7 blanks, name.
    void Carga_Ruc();
    void CmbRuc_Click();
    void CmdAceptar_Click();
    // Stores the chosen RUC with the accepted period; refuses a pair already stored.
    void Grabar();
    void CmdCancelar_Click();

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    // The checks of the typed period, in order; at the first failure shows
    // its box and answers false.
    bool Valida_Periodo();
    void Rechaza(const QString& mensaje, const QString& titulo, ui::Icon icono, QWidget* foco);

    ContextoCyV& contexto_;
    QWidget* owner_;
    QComboBox* CmbRuc_ = nullptr;
    QLineEdit* txtnombre_ = nullptr;
    QLineEdit* mskperiodo_ = nullptr;
    QPushButton* cmdAceptar_ = nullptr;
    QPushButton* cmdCancelar_ = nullptr;
    QString periodo_;   // the last accepted period, "YYYYMM"
};
