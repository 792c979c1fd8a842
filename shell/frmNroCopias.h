#pragma once
// The copies dialog of the report list: asks how many copies of one report
// to print, proposing the report's catalogue number. Its caption is the
// report's description. It leaves its answer in the context: iNroCopias, or
// bCancelaCopias when cancelled.
//
// Controls: lblTitulo "Imprimir Reporte", lblNroCopias, txtNroCopias (at
// most 4 characters: digits, ".", blanks), cmdImprimir, cmdCancelar.

#include "ContextoShell.h"

#include <QDialog>

class QLineEdit;

class frmNroCopias : public QDialog {
    Q_OBJECT
public:
    frmNroCopias(ContextoShell& contexto, const QString& descripcion, const QString& numCopias,
                 QWidget* principal);

    void cmdImprimir_Click();
    void cmdCancelar_Click();

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    ContextoShell& contexto_;
    QLineEdit* txtNroCopias_ = nullptr;
};
