/*
 * Builds the two pieces that the shell's small windows share: a right-aligned Aceptar / Cancelar
 * row and an F1 shortcut to the help file. Both buttons are created with the window as parent, so
 * the window owns and deletes them. The returned `Fila` layout has no parent, and the caller must
 * add it to its own layout. Aceptar runs the caller's action through `Main000::Protegido` under
 * the given title, and Cancelar rejects the dialog.
 */
#include "Dialogos.h"

#include "Main000.h"

#include <QDialog>
#include <QHBoxLayout>
#include <QPushButton>
#include <QShortcut>

namespace Dialogos {

Botones Aceptar_Cancelar(QDialog& ventana, const QString& titulo, std::function<void()> aceptar)
{
    Botones botones;
    botones.cmdAceptar = new QPushButton(QStringLiteral("&Aceptar"), &ventana);
    botones.cmdAceptar->setObjectName(QStringLiteral("cmdAceptar"));
    botones.cmdAceptar->setAutoDefault(false);
    botones.cmdCancelar = new QPushButton(QStringLiteral("&Cancelar"), &ventana);
    botones.cmdCancelar->setObjectName(QStringLiteral("cmdCancelar"));
    botones.cmdCancelar->setAutoDefault(false);
    QObject::connect(botones.cmdAceptar, &QPushButton::clicked, &ventana,
                     [titulo, aceptar = std::move(aceptar)] { Main000::Protegido(titulo, aceptar); });
    QObject::connect(botones.cmdCancelar, &QPushButton::clicked, &ventana, &QDialog::reject);
    botones.Fila = new QHBoxLayout;
    botones.Fila->addStretch();
    botones.Fila->addWidget(botones.cmdAceptar);
    botones.Fila->addWidget(botones.cmdCancelar);
    return botones;
}

void Atajo_Ayuda(QWidget& ventana, const ContextoShell& contexto)
{
    auto* f1 = new QShortcut(QKeySequence(Qt::Key_F1), &ventana);
    // The context is captured by reference, so it must outlive the window. The shell's context is
    // created in main().
    QObject::connect(f1, &QShortcut::activated, &ventana, [&contexto] { Main000::Muestra_Ayuda(contexto); });
}

} // namespace Dialogos
