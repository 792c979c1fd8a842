#pragma once
// "Anulación de comprobantes de Ventas no emitidos": the ranges of sales
// voucher numbers that the current declarant cancelled without issuing them
// in the current period (COMP_VTA rows of ind_estado "3"). From it the user
// records a new range (frmAnula) or deletes the current one. Opened modally
// by the main window, which sets sOpcion to "4" first.
//
// A deletion runs in one transaction and removes only the range's own row:
// a registered voucher that shares its type, series and number stays.
//
// Controls by object name: FrameRegistro with the grid GrdRegistroC (its
// data control DtaRegistro), the count label lblNumRec, commands
// CmdAnulacion, CmdElimina, CmdSalir.

#include "ContextoCyV.h"

#include <QDialog>

class QGroupBox;
class QLabel;
class QTableView;
class VistaRegistroAnula;
namespace controls { class DataControl; }

class FrmRegistroAnula : public QDialog {
    Q_OBJECT
public:
    // Grid columns, in their order.
    enum Columna {
        ColDocumento = 0,
        ColPeriodo,
        ColTipoRegistro,
        ColDesRegistro,
        ColTipoPago,
        ColDesPago,
        ColFecha,
        ColSerie,
        ColNumero,
        ColTipoPersona,
        ColDesPersona,
        ColTipoDocumento,
        ColDesDocumento,
        ColCorrelativo,
        ColNumDocumento,
        ColEstado,
        ColFueraPlazo,
        NumColumnas
    };

    FrmRegistroAnula(ContextoCyV& contexto, QWidget* owner);

    void Form_Load();
    void Set_etiquetas();
    // Reloads the ranges, the first one current, and the count. The
    // cancellation window calls it after each saved range.
    void CargaGrillaRegistro();
    void Cuenta_Registros();

    void CmdAnulacion_Click();
    void CmdElimina_Click();
    void Eliminar_CDP();
    void CmdSalir_Click();

private:
    int Registros() const;

    ContextoCyV& contexto_;
    QWidget* owner_;
    controls::DataControl* DtaRegistro_ = nullptr;
    QGroupBox* FrameRegistro_ = nullptr;
    QTableView* GrdRegistroC_ = nullptr;
    QLabel* lblNumRec_ = nullptr;
    VistaRegistroAnula* vista_ = nullptr;
};
