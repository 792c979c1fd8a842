#pragma once
// The welcome window "Bienvenido!": three help topics, each opened in a
// fresh frmAsistente001, and the box that stops the window from showing at
// the next start. It asks for no close box; "&Cerrar Bienvenida" closes it
// and writes SysAsist ("0" with the box ticked, "1" without), and so do
// Escape and the window manager's close, which some managers offer anyway.
//
// Controls: cmdTema_0 to cmdTema_2 (topics "01" to "03") with their
// captions lblTema_0 to lblTema_2, chkMostrar, cmdCerrar.

#include "ContextoShell.h"

#include <QDialog>

#include <array>

class QCheckBox;
class QPushButton;

class frmAsistente000 : public QDialog {
    Q_OBJECT
public:
    // Centred over `principal`, the main window.
    frmAsistente000(ContextoShell& contexto, QWidget* principal);

    void cmdTema_Click(int Index);
    void cmdCerrar_Click();

    // Escape and the window manager's close leave as the button does.
    void reject() override { cmdCerrar_Click(); }

private:
    ContextoShell& contexto_;
    QWidget* principal_;
    std::array<QPushButton*, 3> cmdTema_{};
    QCheckBox* chkMostrar_ = nullptr;
    QPushButton* cmdCerrar_ = nullptr;
};
