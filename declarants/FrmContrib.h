#pragma once
// The declarant entry window. In ContNuevo it registers a new declarant
// under its RUC; in ContAbrir it changes the name of the list's current
// declarant, whose document stays read-only. It checks the entry, writes
// CONT in one transaction and closes (Accepted); a refused check or write
// keeps it open with the entry as typed. No exception leaves its handlers.

#include "ContextoRostiv.h"
#include "ModContrib.h"

#include <QDialog>

class QComboBox;
class QFrame;
class QGroupBox;
class QKeyEvent;
class QLineEdit;
class QPushButton;
class QRadioButton;

// The list's current row, as the entry window reads it.
struct FilaContrib {
    int Tip_doc_d = 0;
    QString Doc_id_d;
    QString Nombre;
    int Tipo_ingreso = 0;
    QString Apellido_p;
    QString Apellido_m;
    QString Nombre_1;
};

class FrmContrib : public QDialog {
    Q_OBJECT
public:
    FrmContrib(ContextoRostiv& contexto, FilaContrib fila, QWidget* parent = nullptr);

    // Fills the document types and, in ContAbrir, the stored declarant.
    // Throws db::DbError.
    void Form_Load();

    // True when the entry may be saved; otherwise shows why, moves the focus
    // to the field concerned and answers false. Throws db::DbError.
    bool Valida_Datos();

    void cmdGrabar_Click();
    void cmdCancelar_Click();

    // Escape, or closing the window, acts as Cancelar.
    void reject() override;

protected:
    void showEvent(QShowEvent* evento) override;
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    void Construye_Controles();
    void Conecta_Eventos();
    void Carga_Declarante();
    void Form_Activate();
    void optDesc_Click(int index);
    void optTipoDoc_Click(int index);
    void cboCodDoc_Click();
    void TxtRazon_Change(const QString& texto);
    void Nombre_Change();
    bool Tecla_Presionada(QLineEdit& campo, const QKeyEvent& tecla);
    void Graba();
    ModContrib::NombreDeclarante Nombre_Ingresado() const;
    QString Codigo_Tipo() const;
    void Mensaje(const QString& texto);
    void Mensaje_Codigo(int codigo);
    void Mensaje_Duplicado();

    ContextoRostiv& contexto_;
    const FilaContrib fila_;
    bool bCargando = false;
    bool activada_ = false;

    QGroupBox* Frame1;
    QFrame* fraDocumento_0;
    QFrame* fraDocumento_1;
    QLineEdit* txtNumRuc;
    QComboBox* cboCodDoc;
    QLineEdit* txtDescDoc;
    QLineEdit* TxtNumDoc;
    QRadioButton* optTipoDoc_0;
    QRadioButton* optTipoDoc_1;
    QGroupBox* fraDesc;
    QGroupBox* fraTipos;
    QRadioButton* optDesc_0;
    QRadioButton* optDesc_1;
    QFrame* fraDescripcion_0;
    QFrame* fraDescripcion_1;
    QLineEdit* TxtRazon;
    QLineEdit* TxtApePat;
    QLineEdit* txtApeMat;
    QLineEdit* txtNombre1;
    QPushButton* cmdGrabar;
    QPushButton* cmdCancelar;
};
