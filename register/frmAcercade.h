#pragma once
// The About box "Acerca del Hestral": the program's title and version, and
// one command that closes it. Shown modally from the main window.
//
// Controls by object name: lblTitulo, txtVersion, cmdAceptar.

#include <QDialog>

class QLabel;
class QPushButton;

class frmAcercade : public QDialog {
    Q_OBJECT
public:
    explicit frmAcercade(QWidget* principal);

    // Centres the box on the main window and shows the version.
    void Form_Load();
    // Places pFrmName over the middle of pMDIName.
    static void CentrarMDI(const QWidget& pMDIName, QWidget& pFrmName);
    void CmdAceptar_Click();

private:
    QWidget* principal_;
    QLabel* txtVersion_ = nullptr;
    QPushButton* cmdAceptar_ = nullptr;
};
