#pragma once
// "Administrador de Reportes": the reports that the programs registered
// (every user's for an administrator, else the user's own), newest first;
// previews one, prints the selected ones with a number of copies each, and
// deletes them with their files.
//
// Controls: fraReportes with lblSeleccion and the grid grdSpool (several
// rows selected by clicking; the window takes them in the order they were
// selected), bound through the data control AdoSpool; the buttons
// cmdAccion_2 "&Preliminar", cmdAccion_3 "&Imprimir", cmdAccion_1
// "&Eliminar", cmdAccion_4 "&Salir".

#include "ContextoShell.h"

#include <QDialog>
#include <QList>

#include <array>

class QPushButton;
class QTableView;
namespace controls { class DataControl; }

class frmSpool : public QDialog {
    Q_OBJECT
public:
    enum Accion { Eliminar = 1, Preliminar = 2, Imprimir = 3, Salir = 4 };

    // Centred over `principal`, the main window.
    frmSpool(ContextoShell& contexto, QWidget* principal);

    // Reads the list. A refused query is shown and leaves it empty.
    void Form_Load();
    void cmdAccion_Click(int Index);

    // The selected rows in the order of selection.
    const QList<int>& Seleccion() const { return seleccion_; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    bool Chequeos_Comunes();
    void Accion_Preliminar();
    void Accion_Imprimir();
    void Accion_Eliminar();
    void Refresca_Lista();
    void Ajusta_Columnas();
    void Sigue_Seleccion();
    QString Celda(int fila, int columna) const;

    ContextoShell& contexto_;
    QWidget* principal_;
    QTableView* grdSpool_ = nullptr;
    controls::DataControl* AdoSpool_ = nullptr;
    std::array<QPushButton*, 5> cmdAccion_{};
    QList<int> seleccion_;
};
