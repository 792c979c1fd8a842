#pragma once
// "Nuevo Usuario": adds a user of type 1, free, whose password is his id.
// Typed letters become upper case. The id may not be empty, may not begin
// with two characters that read as a number, and may not exist already.
// The field is emptied and takes the focus as the window opens and each
// time it is active again after one of its refusals.
//
// Controls: txtNewUser, cmdAceptar (default), cmdCancelar.

#include "ContextoShell.h"

#include <QDialog>

class QLineEdit;
class QPushButton;

class frmNewUser : public QDialog {
    Q_OBJECT
public:
    // Centred over `principal`, the main window.
    frmNewUser(ContextoShell& contexto, QWidget* principal);

    void Form_Activate();
    void cmdAceptar_Click();

protected:
    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    ContextoShell& contexto_;
    QLineEdit* txtNewUser_ = nullptr;
    QPushButton* cmdAceptar_ = nullptr;
    QPushButton* cmdCancelar_ = nullptr;
    // A refusal was shown: the field is emptied as the window is active again.
    bool refusado_ = false;

    void Error(const QString& mensaje);
};
