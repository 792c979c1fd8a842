#pragma once
// "Seleccionar Informante y Periodo": the declarant-periods the user may
// see, from which he chooses the one to work on (the main window's current
// declarant-period), registers a new one, finds one by RUC or name and
// period, or deletes one with all its vouchers. Opened modally by the main
// window; closes accepted after a selection, rejected through "&Salir".
//
// A deletion runs in one transaction and checks again that the user may
// change the declarant: a failure deletes nothing. After a deletion no
// declarant-period is current.
//
// Controls by object name: Frame1, gridSeleccionar (its data control
// DatRegInf), cmdNuevo, cmdSeleccionar, CmdBusqueda, cmdEliminar, cmdSalir;
// the search panel fraBuscar with OptBuscar_0, OptBuscar_1, Lblbuscar,
// txtBusquedaRUC, lblPeriodo, txtBusquedaPeriodo, cmdBuscar.

#include "ContextoCyV.h"

#include <QDialog>

class MDIfrm;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTableView;
namespace controls { class DataControl; }

class frmContrib : public QDialog {
    Q_OBJECT
public:
    frmContrib(ContextoCyV& contexto, MDIfrm& principal);

    void Form_Load();
    void Carga_Grilla();
    // Makes the first row that matches current (period and the start of
    // column `columna`, exact and case-sensitive); none current when no row
    // matches, after the message.
    void Buscar(const QString& periodo, const QString& texto, int columna);
    void Selecciona_Contribuyente();
    void Deshabilita_Contribuyente();
    // The deletes of a declarant-period, each false when its statement
    // failed (the failure shown): vouchers with their details; the
    // declarant-period with its counters; the declarant's parties when he
    // has no period left.
    bool Elimina_Comprobantes(const QString& ruc, const QString& periodo);
    bool Elimina_Cabecera(const QString& ruc, const QString& periodo);
    bool Elimina_Proveedor(const QString& ruc);

    void cmdNuevo_Click();
    void cmdSeleccionar_Click();
    void CmdBusqueda_Click();
    void cmdEliminar_Click();
    void cmdSalir_Click();
    void OptBuscar_Click(int Index);
    void cmdBuscar_Click();

private:
    void Conecta(QPushButton* boton, void (frmContrib::*manejador)());
    // Column `columna` of the current row, trimmed; empty without one.
    QString Columna(int columna) const;
    int Registros() const;
    void Ajusta_Altura();
    void Ajusta_Ancho_Grilla();

    ContextoCyV& contexto_;
    MDIfrm& principal_;
    controls::DataControl* DatRegInf_ = nullptr;
    QTableView* gridSeleccionar_ = nullptr;
    QPushButton* cmdSeleccionar_ = nullptr;
    QPushButton* cmdEliminar_ = nullptr;
    QGroupBox* fraBuscar_ = nullptr;
    QRadioButton* OptBuscar_[2] = {nullptr, nullptr};
    QLabel* Lblbuscar_ = nullptr;
    QLineEdit* txtBusquedaRUC_ = nullptr;
    QLineEdit* txtBusquedaPeriodo_ = nullptr;
    bool expandida_ = false;
};
