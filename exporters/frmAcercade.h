#pragma once
// The about box "Acerca de Hestral": the module's title, its version and
// the date of that version (sVersion, sFechaVersion), and one command that
// closes it. Shown modally from the main window.
//
// Controls by object name: Image1 (the picture, when the installation has
// it), fraTitulo with lblTitulo and lblSubtitulo, txtVersion_0,
// txtVersion_1, cmdAceptar.

#include "ContextoExp.h"

#include <QDialog>

class QLabel;
class QLineEdit;

class frmAcercade : public QDialog {
    Q_OBJECT
public:
    frmAcercade(const ContextoExp& contexto, QWidget* principal);

    // Shows the version and its date; centres the box on the main window.
    void Form_Load();
    void cmdAceptar_Click();

private:
    const ContextoExp& contexto_;
    QWidget* principal_;
    QLabel* Image1_ = nullptr;
    QLineEdit* txtVersion_[2] = {nullptr, nullptr};
};
