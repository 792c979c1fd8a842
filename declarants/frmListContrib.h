#pragma once
// The declarant list, Rostiv's main window: lists the declarants the user
// may see, opens the entry window for a new declarant or the current one,
// deletes a declarant with all of its data (administrators only), and ends
// the program. No exception leaves its handlers: a failure is shown under
// "Error al Preparar Envío" and the command ends.

#include "ContextoRostiv.h"
#include "FrmContrib.h"

#include <QDialog>

#include <array>
#include <functional>

class QGroupBox;
class QLabel;
class QPushButton;
class QTableView;
namespace controls { class DataControl; }

class frmListContrib : public QDialog {
    Q_OBJECT
public:
    enum Accion { Nuevo = 0, Modificar = 1, Eliminar = 2, Salir = 3 };

    explicit frmListContrib(ContextoRostiv& contexto, QWidget* parent = nullptr);

    // Builds and binds the list. Throws db::DbError.
    void Form_Load();

    void cmdAccion_Click(int index);

    // Escape, or closing the window, acts as Salir.
    void reject() override;

private:
    void Construye_Controles();
    void grdContribuyentes_DblClick();
    void Accion_Nuevo();
    void Accion_Modificar();
    void Accion_Eliminar();
    void Accion_Salir();
    void Abre_Declarante(const FilaContrib& fila);
    bool Hay_Fila_Actual();
    FilaContrib Fila_Actual();
    void Refresca_Lista(int filaRecordada = -1);
    void Selecciona_Fila(int fila);
    void Protegido(const std::function<void()>& comando);

    ContextoRostiv& contexto_;
    QGroupBox* fraContribuyentes;
    QLabel* Label1;
    QTableView* grdContribuyentes;
    controls::DataControl* dtaContribuyentes;
    std::array<QPushButton*, 4> cmdAccion{};
};
