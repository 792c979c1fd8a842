#pragma once
// The lower half that the register's query windows share: the frame
// Frame_Registro holding the read-only grid bound to its data control
// DtaRegistro and the count label lblNumRec below it, then the buttons
// CmdVer, CmdImprimir (disabled until a load) and CmdSalir. The window lays
// its own controls out above them.

#include <QString>
#include <QStringList>

#include <functional>

class QDialog;
class QGroupBox;
class QLabel;
class QLayout;
class QPushButton;
class QRadioButton;
class QTableView;
namespace controls { class DataControl; }

struct GrillaConsulta {
    QGroupBox* Frame_Registro;
    controls::DataControl* DtaRegistro;
    QTableView* grilla;
    QLabel* lblNumRec;
    QPushButton* CmdVer;
    QPushButton* CmdImprimir;
    QPushButton* CmdSalir;
};

// Builds them in `ventana` with `arriba` on top; the grid takes the name
// `nombreGrilla`, CmdImprimir the caption `textoImprimir`.
GrillaConsulta Crea_GrillaConsulta(QDialog& ventana, QLayout* arriba, const char* nombreGrilla,
                                   const QString& textoImprimir, int anchoCuenta);

// Fills `marco` with one option per text, side by side or one under the
// other, named `nombre` with their index; the first is chosen, and a click
// passes the option's index to `alElegir`.
void Crea_Opciones(QGroupBox& marco, Qt::Orientation orientacion, QRadioButton** botones, const char* nombre,
                   const QStringList& textos, std::function<void(int)> alElegir);
