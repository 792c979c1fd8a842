#pragma once
// "Administración de Usuarios": an administrator's list of the users of
// type 1, and the commands on the user of the grid's current row: new user,
// deletion with all of his declarants' data, password reset to the id, and
// release. The main window opens it only for an administrator.
//
// Controls: fraUsuarios with Label1 and the grid grdUsers, bound through
// the data control AdoUsers; the buttons cmdAccion_0 "&Nuevo" (default),
// cmdAccion_1 "&Eliminar", cmdAccion_2 "&Inicializar Clave",
// cmdAccion_3 "&Liberar Usuario", cmdAccion_4 "&Salir".

#include "ContextoShell.h"

#include <QDialog>

#include <array>
#include <functional>

class QGroupBox;
class QLabel;
class QPushButton;
class QTableView;
namespace controls { class DataControl; }

class frmAdminUsers : public QDialog {
    Q_OBJECT
public:
    enum Accion { Nuevo = 0, Eliminar = 1, Inicializar = 2, Liberar = 3, Salir = 4 };

    // Centred over `principal`, the main window.
    frmAdminUsers(ContextoShell& contexto, QWidget* principal);

    // Binds the list. Throws db::DbError.
    void Form_Load();
    void cmdAccion_Click(int Index);

private:
    void Accion_Nuevo();
    void Accion_Eliminar();
    // Reset or release: the action on the current user, then the list
    // again, then `hecha` when the action was stored.
    void Accion_Usuario(bool (*accion)(ContextoShell&, const QString&), const QString& hecha);
    bool Hay_Usuario();
    QString Usuario_Actual();
    // Runs the list again; the first user becomes the current row.
    void Refresca_Lista();
    void Protegido(const std::function<void()>& comando);

    ContextoShell& contexto_;
    QWidget* principal_;
    QGroupBox* fraUsuarios_ = nullptr;
    QTableView* grdUsers_ = nullptr;
    controls::DataControl* AdoUsers_ = nullptr;
    std::array<QPushButton*, 5> cmdAccion_{};
};
