#pragma once
// "Cambiar Contraseña": the logged-in user changes his own password after
// typing the old one and the new one twice. The fields take 1 to 8
// upper-case letters and digits (typed letters become upper case, other
// keys and pastes are refused). Enter moves to the next field, or presses
// Aceptar once the confirmation holds a character.
//
// Controls: Txtclave_0 (old), Txtclave_1 (new), Txtclave_2 (confirmation),
// cmdAceptar, cmdCancelar.

#include "ContextoShell.h"

#include <QDialog>

#include <array>

class QLineEdit;
class QPushButton;

class frmCambiarClave : public QDialog {
    Q_OBJECT
public:
    // Centred over `principal`, the main window.
    frmCambiarClave(ContextoShell& contexto, QWidget* principal);

    void Txtclave_Change(int Index);
    // The key filter; KeyAscii becomes 0 for a dropped key.
    static void Txtclave_KeyPress(int& KeyAscii);
    void cmdAceptar_Click();

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    ContextoShell& contexto_;
    std::array<QLineEdit*, 3> Txtclave_{};
    QPushButton* cmdAceptar_ = nullptr;
    QPushButton* cmdCancelar_ = nullptr;
};
