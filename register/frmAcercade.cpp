/*
 * Builds the About box: a large bold title, a version label and a default Aceptar button stacked
 * in a centred column. Form_Load fills in the version and fixes the window size. It centres the
 * box over the main window when one was given and restores the override cursor. Aceptar closes the
 * box as accepted.
 */
#include "frmAcercade.h"
#include "ui/Application.h"

#include "Ventanas.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

// CustomizeWindowHint together with WindowTitleHint keeps the title bar but leaves out the other
// frame buttons, so Aceptar is the way to close the box.
frmAcercade::frmAcercade(QWidget* principal)
    : QDialog(principal, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint), principal_(principal)
{
    setObjectName(QStringLiteral("frmAcercade"));
    setWindowTitle(QStringLiteral("Acerca del Hestral"));

    auto* titulo = new QLabel(QStringLiteral("Hestral"), this);
    titulo->setObjectName(QStringLiteral("lblTitulo"));
    QFont grande = titulo->font();
    grande.setPointSize(24);
    grande.setBold(true);
    titulo->setFont(grande);
    txtVersion_ = new QLabel(this);
    txtVersion_->setObjectName(QStringLiteral("txtVersion"));
    cmdAceptar_ = new QPushButton(QStringLiteral("&Aceptar"), this);
    cmdAceptar_->setObjectName(QStringLiteral("cmdAceptar"));
    cmdAceptar_->setDefault(true);

    auto* disposicion = new QVBoxLayout(this);
    disposicion->addWidget(titulo, 0, Qt::AlignHCenter);
    disposicion->addWidget(txtVersion_, 0, Qt::AlignHCenter);
    disposicion->addWidget(cmdAceptar_, 0, Qt::AlignHCenter);

    connect(cmdAceptar_, &QPushButton::clicked, this, [this] { CmdAceptar_Click(); });
}

void frmAcercade::Form_Load()
{
    txtVersion_->setText(QStringLiteral("Versión 1.2"));
    // The width is the larger of the layout's preferred width and the width reported for the
    // caption, so the title is not cut off. The height is the layout's preferred height.
    ui::setFixedWindow(*this, qMax(sizeHint().width(), ui::widthForTitle(windowTitle())), sizeHint().height());
    if (principal_)
        CentrarMDI(*principal_, *this);
    // This pops one level of the application's override cursor; when none is set, Qt does nothing.
    QApplication::restoreOverrideCursor();
}

void frmAcercade::CentrarMDI(const QWidget& pMDIName, QWidget& pFrmName)
{
    ModFuncionesGenerales::Centra_Formulario(pMDIName, pFrmName);
}

void frmAcercade::CmdAceptar_Click()
{
    accept();
}
