/*
 * Builds the new-user dialog and checks the identifier before ModUsuarios saves it. Typed letters
 * are upper-cased in place, and Aceptar runs cmdAceptar_Click. Each refusal goes through Error,
 * which sets a flag; the next time the window turns active, the field is cleared and refocused.
 * The field is also cleared and focused whenever the window is shown.
 */
#include "frmNewUser.h"

#include "Dialogos.h"
#include "ModUsuarios.h"
#include "Ventanas.h"
#include "ui/MsgBox.h"
#include "ui/WindowExit.h"
#include "values/Values.h"

#include <QEvent>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <utility>

namespace {

const QString Titulo = QStringLiteral("Nuevo Usuario");
constexpr int LargoUsuario = 8;

} // namespace

frmNewUser::frmNewUser(ContextoShell& contexto, QWidget* principal)
    : QDialog(principal, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      contexto_(contexto)
{
    ui::setHoldsRecord(*this);
    setObjectName(QStringLiteral("frmNewUser"));
    setWindowTitle(Titulo);

    txtNewUser_ = new QLineEdit(this);
    txtNewUser_->setObjectName(QStringLiteral("txtNewUser"));
    // At most 8 characters per identifier.
    txtNewUser_->setMaxLength(LargoUsuario);
    auto* etiqueta = new QLabel(QStringLiteral("&Nuevo Usuario :"), this);
    etiqueta->setObjectName(QStringLiteral("Label1"));
    etiqueta->setBuddy(txtNewUser_);
    const Dialogos::Botones botones = Dialogos::Aceptar_Cancelar(*this, Titulo, [this] { cmdAceptar_Click(); });
    cmdAceptar_ = botones.cmdAceptar;
    // As the default button, Aceptar is pressed by Enter from the field.
    cmdAceptar_->setDefault(true);
    cmdCancelar_ = botones.cmdCancelar;

    auto* campos = new QGridLayout(this);
    campos->addWidget(etiqueta, 0, 0);
    campos->addWidget(txtNewUser_, 0, 1);
    campos->addLayout(botones.Fila, 1, 0, 1, 2);

    // Typed letters become upper case where they stand.
    connect(txtNewUser_, &QLineEdit::textEdited, this, [this](const QString& texto) {
        const int cursor = txtNewUser_->cursorPosition();
        // setText moves the cursor to the end, and textEdited is not emitted by it, so this does
        // not loop. Upper-casing keeps the length, so the saved position stays valid.
        txtNewUser_->setText(texto.toUpper());
        txtNewUser_->setCursorPosition(cursor);
    });
    Dialogos::Atajo_Ayuda(*this, contexto_);

    adjustSize();
    // At least 4200 twips wide; the height is what the layout needs.
    setFixedSize(qMax(sizeHint().width(), 4200 / ModFuncionesGenerales::TwipsPorPixel), sizeHint().height());
    if (principal)
        ModFuncionesGenerales::Centra_Formulario(*principal, *this);
}

void frmNewUser::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    Form_Activate();
}

// Also as the window is active again after one of its refusals, whatever
// had the focus then, Aceptar pressed by its key included. Not after the
// question on the way out: "No" there keeps what was typed.
void frmNewUser::changeEvent(QEvent* event)
{
    QDialog::changeEvent(event);
    // std::exchange reads and clears the flag in one step, so only the first activation after a
    // refusal clears the field.
    if (event->type() == QEvent::ActivationChange && isActiveWindow() && std::exchange(refusado_, false))
        Form_Activate();
}

void frmNewUser::Error(const QString& mensaje)
{
    // Set before the box opens, so that the activation that returns to this window when the box
    // closes finds it.
    refusado_ = true;
    ui::MsgBox(mensaje, ui::Buttons::Ok, ui::Icon::Critical, Titulo);
}

void frmNewUser::Form_Activate()
{
    txtNewUser_->clear();
    txtNewUser_->setFocus();
}

void frmNewUser::cmdAceptar_Click()
{
    const QString escrito = txtNewUser_->text();
    // Blank or spaces-only input is refused; the number check below still uses the untrimmed text.
    if (escrito.trimmed().isEmpty()) {
        Error(QStringLiteral("Debe ingresar Identificación del Usuario "));
        return;
    }
    // Only the first two characters, spaces included, are tested.
    if (vb::IsNumeric(escrito.left(2))) {
        Error(QStringLiteral("Los dos primeros caracteres de la identificación del Usuario no deben ser números."));
        return;
    }
    // Trimmed only now, so the identifier looked up and saved has no surrounding spaces.
    const QString usuario = escrito.trimmed();
    // A non-empty answer means the identifier is already taken.
    if (!ModUsuarios::Usuario_Registrado(contexto_, usuario).isEmpty()) {
        Error(QStringLiteral("Identificación del Usuario ya existe"));
        return;
    }
    // On a failed save the dialog stays open and, since Error is not called, the field keeps its
    // text.
    if (ModUsuarios::Graba_Usuario(contexto_, usuario))
        accept();
}
