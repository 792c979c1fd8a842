#pragma once
// "Imprimir ": the print selection window. Lists the stored declarations of
// form 0463 of the user's declarants (every declarant's for an
// administrator), lets the user choose the form, its annexes or both and
// which annexes, loads the chosen declaration's boxes, writes the report
// into a registered print file and previews it (through the page-range
// dialog beyond 15 pages) or prints it.
//
// Controls by object name: Frame2 with the grid GrdContrib bound through
// the data control Dta1; Frame4 with OptImp_0 "Declaración", OptImp_1
// "Anexo", OptImp_2 "Declaración y anexo"; Frame5 with chkAnexos_0 to
// chkAnexos_9; CmdImprimir_0 "&Preliminar", CmdImprimir_1 "&Imprimir",
// CmdImprimir_2 "&Salir".

#include "ContextoExp.h"

#include <QDialog>
#include <array>

class BarradeEstadoQYV;
class QCheckBox;
class QRadioButton;
class QTableView;
namespace controls {
class DataControl;
}

class frmImprimir : public QDialog {
    Q_OBJECT
public:
    enum Boton { Preliminar = 0, Imprimir = 1, Salir = 2 };
    enum Opcion { Declaracion = 0, Anexo = 1, DeclaracionYAnexo = 2 };

    frmImprimir(ContextoExp& contexto, BarradeEstadoQYV& barra, QWidget* parent = nullptr);

    // Binds the list. A refused query throws DbError.
    void Form_Load();
    // Runs the list again, makes its first row current and shows it in the
    // status bar.
    void Form_Activate();

    void CmdImprimir_Click(int Index);
    void OptImp_Click(int Index);

    // Empties both box tables and the refund choice.
    static void BorraArray(ContextoExp& contexto);
    // Loads the boxes of the context's declaration (RUC, period, week).
    static void CargarCasillas(ContextoExp& contexto);

    int HelpContextID() const { return 1014; }

private:
    void Fila_Cambiada(int fila);
    void Muestra_En_Barra(int fila);
    QString Celda(int fila, const char* columna) const;
    void Imprime(bool previa);
    void Fija_Fila(int fila);

    ContextoExp& contexto_;
    BarradeEstadoQYV& barra_;
    controls::DataControl* Dta1_ = nullptr;
    QTableView* GrdContrib_ = nullptr;
    std::array<QRadioButton*, 3> OptImp_{};
    std::array<QCheckBox*, 10> chkAnexos_{};
};
