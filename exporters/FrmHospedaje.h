#pragma once
// "Detalle de Establecimientos de hospedaje": records the lodged tourists of
// the current export voucher, one after another (sAccion "NUEVO"), or
// changes the stay selected in the export detail window's lodging list
// (sAccion "MODIFICA", the row given by its logical columns, Hospedaje.h).
// After each save it calls back so that the lodging list is reloaded.
//
// Controls by object name: OptAgencia_0 "No", OptAgencia_1 "Si",
// TxtRUCagencia, TxtDenAgencia, TxtNumPasaporte, TxtApePat, TxtApeMat,
// txtPriNom, txtSegNom, CboPaisEmi, CboPaisRes, MskFecIngPais, MskFecIng,
// MskFecSal, TxtNumDias, cmdAceptar, cmdSalir.

#include "ContextoExp.h"
#include "ModuloExp.h"

#include <QDialog>
#include <QStringList>

#include <functional>

class QButtonGroup;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

class FrmHospedaje : public QDialog {
    Q_OBJECT
public:
    static inline const QString Titulo = QStringLiteral("Detalle de Establecimientos de hospedaje");

    FrmHospedaje(ContextoExp& contexto, QWidget* principal, ModuloExp::ComprobanteExp comprobante,
                 QStringList filaSeleccionada = {}, std::function<void()> recargaLista = {});

    // Fills the country lists and, for a change, the selected stay. A
    // refused statement throws db::DbError to the caller.
    void Form_Load();
    void cmdAceptar_Click();
    void OptAgencia_Click(int Index);

    // The days of stay from the entry into the country to the exit, both
    // counted; empty beyond 60 days in one year (120 across two) or before
    // the entry.
    QString CalculaDias() const;

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    void Cargar_Campos();
    bool Valida_Datos();
    bool Graba_Hospedaje();
    void Limpia_variables();
    bool Valida_Fecha_Campo(QLineEdit& campo);
    bool falla(const QString& mensaje, QWidget* foco);
    // The caption of the field's label in lower case.
    QString minuscula(const QWidget& campo) const;
    void bloquea(QLineEdit& campo, bool bloqueado);
    bool esNuevo() const;

    ContextoExp& contexto_;
    ModuloExp::ComprobanteExp comprobante_;
    QStringList fila_;
    std::function<void()> recargaLista_;

    QButtonGroup* OptAgencia_ = nullptr;
    QLineEdit* TxtRUCagencia_ = nullptr;
    QLineEdit* TxtDenAgencia_ = nullptr;
    QLineEdit* TxtNumPasaporte_ = nullptr;
    QLineEdit* TxtApePat_ = nullptr;
    QLineEdit* TxtApeMat_ = nullptr;
    QLineEdit* txtPriNom_ = nullptr;
    QLineEdit* txtSegNom_ = nullptr;
    QComboBox* CboPaisEmi_ = nullptr;
    QComboBox* CboPaisRes_ = nullptr;
    QLineEdit* MskFecIngPais_ = nullptr;
    QLineEdit* MskFecIng_ = nullptr;
    QLineEdit* MskFecSal_ = nullptr;
    QLineEdit* TxtNumDias_ = nullptr;
    QPushButton* cmdAceptar_ = nullptr;
    QPushButton* cmdSalir_ = nullptr;
};
