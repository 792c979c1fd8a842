#pragma once
// The login window, in the mode that the caller set in ModoClave:
//   "Inicio"      logs a user in; accepted on success, rejected when
//                 cancelled or after the third failure (the caller then
//                 ends the shell).
//   "CambioUser"  replaces the logged-in user (the previous one is released).
//   "Restore"     asks the logged-in user's password again and sets
//                 ClaveConfirmada.
// A success sets UsuarioActivo and writes it to SysUser (not in "Restore").
// Passwords are checked against the salted hash in CLAVES.Clave. The
// password field takes at most 8 upper-case letters and digits; typed
// letters are turned into upper case, other keys and pastes are refused.
//
// Controls: cboUsuario, txtUsuario, Txtclave, cmdAceptar, cmdCancelar.

#include "ContextoShell.h"

#include <QDialog>

class QComboBox;
class QLineEdit;
class QPushButton;

class FrmClave : public QDialog {
    Q_OBJECT
public:
    // `principal` is the main window: the login is centred over it and shows
    // its picture.
    FrmClave(ContextoShell& contexto, QWidget* principal);

    void CargaComboUsuarios();
    void cboUsuario_Click();
    // The key filter; KeyAscii becomes 0 for a dropped key.
    void Txtclave_KeyPress(int& KeyAscii);
    void cmdAceptar_Click();
    void cmdCancelar_Click();

    // Escape and the close box cancel, as "&Cancelar" does.
    void reject() override;

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    void Arma_Ventana(QWidget* principal);
    void Form_Load(QWidget* principal);
    void Form_Activate();
    bool EsModo(const char* modo) const;
    void Inicia_Con(const QString& usuario);

    ContextoShell& contexto_;
    QComboBox* cboUsuario_ = nullptr;
    QLineEdit* txtUsuario_ = nullptr;
    QLineEdit* Txtclave_ = nullptr;
    QPushButton* cmdAceptar_ = nullptr;
    QPushButton* cmdCancelar_ = nullptr;
    int intentos_ = 0;
    bool activada_ = false;
};
