#pragma once
// "Registro de DUAS": adds DUAs to the open declaration one after another
// (sAccion "NUEVO") or changes the dates and FOB of one (sAccion
// "MODIFICA", the DUA given by the list's current row). After each save it
// calls back so that the declaration window reloads its list.
//
// Controls by object name: CboAduanas, TxtAnho, TxtCorrelativo,
// mskFecha_Emb, mskFecha_DUA, TxtValor_FOB, CmdAceptar, CmdSalir.

#include "ContextoExp.h"
#include "DUAS.h"

#include <QDialog>

#include <functional>

class QComboBox;
class QLineEdit;
class QPushButton;

class FrmDUAS : public QDialog {
    Q_OBJECT
public:
    FrmDUAS(ContextoExp& contexto, QWidget* principal, DUAS::FilaDUA fila = {},
            std::function<void()> recargaLista = {});

    // Fills the office list and sets the year and, for a change, the fields.
    // A refused statement throws db::DbError to the caller.
    void Form_Load();
    void CmdAceptar_Click();

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    void Carga_campos();
    bool Valida_Datos();
    bool Graba_DUA();
    void Limpia_variables();
    bool Existe_DUAS_Duplicadas(const QString& numero);
    QString numero() const;
    bool esNuevo() const;
    void bloquea(QWidget& campo);
    bool falla(const QString& mensaje, QWidget* foco, const QString& titulo = QStringLiteral("Error"));
    void formateaFobAlSalir();

    ContextoExp& contexto_;
    DUAS::FilaDUA fila_;
    std::function<void()> recargaLista_;
    QComboBox* CboAduanas_ = nullptr;
    QLineEdit* TxtAnho_ = nullptr;
    QLineEdit* TxtCorrelativo_ = nullptr;
    QLineEdit* mskFecha_Emb_ = nullptr;
    QLineEdit* mskFecha_DUA_ = nullptr;
    QLineEdit* TxtValor_FOB_ = nullptr;
    QPushButton* CmdAceptar_ = nullptr;
    QPushButton* CmdSalir_ = nullptr;
};
