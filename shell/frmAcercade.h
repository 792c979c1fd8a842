#pragma once
// The about box "Acerca del Torvelin": the main window's picture, the
// program's title and version, and "&Aceptar", which closes it.
//
// Controls: Picture1, lblTitulo, lblVersion, cmdAceptar.

#include "ContextoShell.h"

#include <QDialog>

class frmAcercade : public QDialog {
    Q_OBJECT
public:
    // Centred over `principal`, the main window, whose picture it shows.
    frmAcercade(ContextoShell& contexto, QWidget* principal);
};
