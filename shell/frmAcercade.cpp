/*
 * Builds the about box: it copies the picture of the main window's Image1 label, shows an enlarged
 * bold title and a fixed version line, and closes through its default button. The help shortcut is
 * attached before the box is sized, and the size is then fixed so the box cannot be resized.
 */
#include "frmAcercade.h"

#include "Dialogos.h"
#include "Ventanas.h"

#include "ui/Application.h"

#include <QGridLayout>
#include <QLabel>
#include <QPushButton>

frmAcercade::frmAcercade(ContextoShell& contexto, QWidget* principal)
    : QDialog(principal, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("frmAcercade"));
    setWindowTitle(QStringLiteral("Acerca del Torvelin"));

    auto* imagen = new QLabel(this);
    imagen->setObjectName(QStringLiteral("Picture1"));
    // With no parent, or no label named Image1 anywhere under it, the picture label stays empty
    // and the layout keeps an empty first column.
    if (principal) {
        if (const auto* picture = principal->findChild<QLabel*>(QStringLiteral("Image1")))
            imagen->setPixmap(picture->pixmap());
    }
    auto* titulo = new QLabel(QStringLiteral("Torvelin"), this);
    titulo->setObjectName(QStringLiteral("lblTitulo"));
    QFont grande = ui::largerFont(titulo->font(), 6);
    grande.setBold(true);
    titulo->setFont(grande);
    auto* version = new QLabel(this);
    version->setObjectName(QStringLiteral("lblVersion"));
    version->setText(QStringLiteral("Versión 1.0"));
    auto* aceptar = new QPushButton(QStringLiteral("&Aceptar"), this);
    aceptar->setObjectName(QStringLiteral("cmdAceptar"));
    aceptar->setDefault(true);
    connect(aceptar, &QPushButton::clicked, this, &QDialog::accept);

    auto* ventana = new QGridLayout(this);
    ventana->addWidget(imagen, 0, 0, 2, 1, Qt::AlignTop);
    ventana->addWidget(titulo, 0, 1);
    ventana->addWidget(version, 1, 1);
    ventana->addWidget(aceptar, 2, 1, Qt::AlignRight);

    Dialogos::Atajo_Ayuda(*this, contexto);

    adjustSize();
    // The width is the natural width, but never less than 4800 twips converted to pixels; the
    // height is the layout's own height.
    setFixedSize(qMax(sizeHint().width(), 4800 / ModFuncionesGenerales::TwipsPorPixel), sizeHint().height());
    if (principal)
        ModFuncionesGenerales::Centra_Formulario(*principal, *this);
}
