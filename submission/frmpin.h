#pragma once
// The submission-code dialog, shown modally before a run for a declarant
// with a RUC: twelve characters (digits and "A" to "F") in three boxes of
// four. "&Aceptar" takes a full code; "&Salir" leaves without one, and the
// run goes on only when the code is not obligatory and the user confirms.
//
// Controls by object name: txtclave_0 to txtclave_2, cmdBoton_0 "&Aceptar",
// cmdBoton_1 "&Salir".

#include "ContextoPakrun.h"

#include <QDialog>

#include <array>

class QLineEdit;
class QPushButton;

class frmpin : public QDialog {
    Q_OBJECT
public:
    explicit frmpin(ContextoPakrun& contexto, QWidget* parent = nullptr);

    void cmdBoton_Click(int index);

    // True when the run may go on; the code typed is in the context.
    bool bIngresoClave() const { return bIngresoClave_; }

    // The key filter of the boxes: upper case, digits and "A" to "F".
    static int Filtra_Clave(int tecla);

    std::array<QLineEdit*, 3> txtclave{};
    std::array<QPushButton*, 2> cmdBoton{};

private:
    ContextoPakrun& contexto_;
    bool bIngresoClave_ = false;
};
