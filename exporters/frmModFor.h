#pragma once
// The list of stored declarations of form 0463 that the user may see (all
// for an administrator, otherwise those of the declarants registered under
// him), opened from the main window to change one (nModo 2: it opens in the
// declaration window) or to delete one with all its rows (nModo 3). While a
// row is current the context and the status bar name its declaration;
// closing the list empties the status bar.
//
// Controls by object name: frame fradecreg, label Label1_0, grid GrdContrib
// (data control Dta1), buttons cmdOpciones_0 (caption by mode) and
// cmdOpciones_1 "&Salir", access-key labels LblAbrir and LblSalir.

#include "ContextoExp.h"

#include <QDialog>

class BarradeEstadoQYV;
class QLabel;
class QPushButton;
class QTableView;
namespace controls { class DataControl; }

class frmModFor : public QDialog {
    Q_OBJECT
public:
    frmModFor(ContextoExp& contexto, BarradeEstadoQYV& barra, QWidget* parent = nullptr);

    // Texts of the mode, the list bound, the window sized.
    void Form_Load();
    // Requeries the list, keeping the current row, and shows it in the
    // status bar.
    void Form_Activate();
    void Form_Unload();

    void CargaGrillaRegistro();
    // Delete the rows of the declaration of `ruc`, `periodo` ("YYYYMM") and
    // `formulario` from one form table: BorraTabla for a table keyed
    // DOC_ID_D, PERIODO, FORMULARIO, BorraTabla13 for one keyed num_doc_id_d,
    // per_declaracion, cod_formulario. False (shown) when refused; the
    // caller's transaction then undoes the others.
    bool BorraTabla(const QString& tabla, const QString& ruc, const QString& periodo, const QString& formulario);
    bool BorraTabla13(const QString& tabla, const QString& ruc, const QString& periodo, const QString& formulario);

    void cmdOpciones_Click(int Index);
    void GrdContrib_RowColChange();

    // The declaration window's opening: it loads the chosen declaration,
    // and shows it modally when the load succeeded.
    void Abre_Declaracion();

    int HelpContextID() const { return 1017; }

protected:
    void changeEvent(QEvent* event) override;
    void done(int resultado) override;
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    void Acepta();
    void Elimina_Declaracion(const QString& ruc, const QString& formulario);
    QString Celda(const char* columna) const;
    void Muestra_Barra();
    void Vuelve(int fila);

    ContextoExp& contexto_;
    BarradeEstadoQYV& barra_;
    bool descargada_ = false;
    QLabel* Label1_ = nullptr;
    QTableView* GrdContrib_ = nullptr;
    controls::DataControl* Dta1_ = nullptr;
    QPushButton* cmdOpciones_[2] = {};
    QLabel* LblAbrir_ = nullptr;
    QLabel* LblSalir_ = nullptr;
};
