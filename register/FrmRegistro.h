#pragma once
// "Comprobantes de compras" / "Comprobantes de ventas e ingresos": the
// vouchers of the current declarant-period of one class (sOpcion "3"
// purchases, "4" sales), without the cancelled ranges. From it the voucher
// window opens for a new voucher or the current one; the current voucher,
// or every voucher of the class, is deleted with its parts; a sale is
// annulled. Each deletion and the annulment is one transaction, and a
// voucher is found by its key (declarant, period, class, correlative).
//
// The grid's 22 columns are an interface: the voucher window reads the
// current row by position through Fila() (stored values; the grid shows
// texts in place of some of them).
//
// Controls by object name: FrameRegistro, GrdRegistroC (its data control
// DatRegistro), lblNumRec, CmdEliminarTODO, CmdAnulacion, CmdNuevo,
// CmdModifica, CmdElimina, CmdSalir.

#include "ContextoCyV.h"

#include <QDialog>
#include <QStringList>

#include <functional>

class QGroupBox;
class QIdentityProxyModel;
class QLabel;
class QPushButton;
class QTableView;
namespace controls { class DataControl; }

class FrmRegistro : public QDialog {
    Q_OBJECT
public:
    FrmRegistro(ContextoCyV& contexto, QWidget* owner);

    static constexpr int Columnas = 22;
    static constexpr int ColumnaCorrelativo = 13;
    static constexpr int ColumnaEstado = 15;

    void Form_Load();
    void Set_etiquetas();
    // Reloads the list and its count; the first row becomes current.
    void CargaGrillaRegistro();
    void Cuenta_Registros();

    void CmdNuevo_Click();
    void CmdModifica_Click();
    void CmdElimina_Click();
    void Eliminar_CDP();
    void CmdEliminarTODO_Click();
    void Eliminar_TODO_CDP();
    void CmdAnulacion_Click();
    void Anula_CDP();
    void CmdSalir_Click();

    // The current row's columns as stored; empty without rows.
    QStringList Fila() const;
    int HelpContextID() const { return helpContextId_; }

private:
    void Conecta(QPushButton* boton, void (FrmRegistro::*manejador)());
    int Registros() const;
    int Posicion() const;
    void Posiciona(int fila);
    qint32 Correlativo() const;
    // A failure of a deletion or annulment, after it was undone.
    void Muestra_Error(const std::exception& error);
    void Abre_Comprobante();
    void Confirma_Y_Graba(const QString& pregunta, const QString& titulo, const std::function<void()>& trabajo);

    // Hides the columns of the class and period and fits the others; a
    // reload of the grid shows every column again.
    void Ajusta_Columnas();

    ContextoCyV& contexto_;
    QList<int> ocultas_;
    QWidget* owner_;
    int helpContextId_ = 0;
    QGroupBox* FrameRegistro_ = nullptr;
    controls::DataControl* DatRegistro_ = nullptr;
    QIdentityProxyModel* vista_ = nullptr;
    QTableView* GrdRegistroC_ = nullptr;
    QLabel* lblNumRec_ = nullptr;
    QPushButton* CmdAnulacion_ = nullptr;
};
