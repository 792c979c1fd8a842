/*
 * Builds the password-change dialog and drives it. Each field's text change enables the next
 * field, and the confirmation's text makes Aceptar the default. The shared key filter upper-cases
 * letters and drops other keys. This window's event filter turns Enter into a click on Aceptar
 * while Aceptar is default. cmdAceptar_Click checks the old password, then the new one, then its
 * confirmation, before asking ModUsuarios to store it.
 */
#include "frmCambiarClave.h"

#include "CampoEntrada.h"
#include "Dialogos.h"
#include "ModUsuarios.h"
#include "Ventanas.h"
#include "ui/Application.h"
#include "ui/Palette.h"
#include "ui/MsgBox.h"
#include "ui/WindowExit.h"

#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>

namespace {

const QString Titulo = QStringLiteral("Cambiar Contraseña");
// Used as each field's maximum length; with the validator, a paste holding anything outside A-Z
// and 0-9 is refused.
constexpr int LargoClave = 8;
// Index into Txtclave_ and also the grid row of each field and its label.
enum { Antigua = 0, Nueva = 1, Confirmacion = 2 };

void Error(const QString& mensaje)
{
    ui::MsgBox(mensaje, ui::Buttons::Ok, ui::Icon::Critical, Titulo);
}

} // namespace

frmCambiarClave::frmCambiarClave(ContextoShell& contexto, QWidget* principal)
    : QDialog(principal, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      contexto_(contexto)
{
    ui::setHoldsRecord(*this);
    setObjectName(QStringLiteral("frmCambiarClave"));
    setWindowTitle(Titulo);

    const char* etiquetas[] = {"C&ontraseña antigua :", "Contraseña &nueva :", "Confir&me contraseña nueva :"};
    auto* campos = new QGridLayout(this);
    // Txtclave_ has three slots, so three label-field rows are built; only the old-password field
    // starts enabled, and each later one opens as the one before it gets text.
    for (int i = 0; i < int(Txtclave_.size()); ++i) {
        QLineEdit* campo = new QLineEdit(this);
        campo->setObjectName(QStringLiteral("Txtclave_%1").arg(i));
        campo->setMaxLength(LargoClave);
        ui::setStarEcho(*campo);
        ui::setLockedLook(*campo);
        campo->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[A-Z0-9]*")), campo));
        campo->setEnabled(i == Antigua);
        // Txtclave_KeyPress changes the lambda's own tecla, so the returned value is the filtered
        // key, 0 for a dropped one.
        CampoEntrada::Configura(*campo, [](int tecla) {
            Txtclave_KeyPress(tecla);
            return tecla;
        });
        // Installed after the shared filter, so it sees Enter first.
        campo->installEventFilter(this);
        // Capturing i lets one handler serve all three fields.
        connect(campo, &QLineEdit::textChanged, this, [this, i] { Txtclave_Change(i); });
        Txtclave_[i] = campo;

        auto* etiqueta = new QLabel(QString::fromUtf8(etiquetas[i]), this);
        etiqueta->setObjectName(QStringLiteral("Label_%1").arg(i));
        etiqueta->setBuddy(campo);
        campos->addWidget(etiqueta, i, 0);
        campos->addWidget(campo, i, 1);
    }

    const Dialogos::Botones botones = Dialogos::Aceptar_Cancelar(*this, Titulo, [this] { cmdAceptar_Click(); });
    cmdAceptar_ = botones.cmdAceptar;
    cmdCancelar_ = botones.cmdCancelar;
    // Row 3, below the three field rows, spanning both columns.
    campos->addLayout(botones.Fila, 3, 0, 1, 2);
    Dialogos::Atajo_Ayuda(*this, contexto_);

    adjustSize();
    setFixedSize(sizeHint());
    if (principal)
        ModFuncionesGenerales::Centra_Formulario(*principal, *this);
}

void frmCambiarClave::Txtclave_Change(int Index)
{
    // Spaces alone count as empty here, but the Confirmacion case tests the untrimmed text.
    const bool vacio = Txtclave_[Index]->text().trimmed().isEmpty();
    switch (Index) {
    case Antigua:
        if (vacio) {
            Txtclave_[Nueva]->setEnabled(false);
            Txtclave_[Confirmacion]->setEnabled(false);
        } else {
            Txtclave_[Nueva]->setEnabled(true);
        }
        // Editing the old or new password takes the default from Aceptar, so Enter no longer
        // submits until the confirmation is edited again.
        cmdAceptar_->setDefault(false);
        break;
    case Nueva:
        Txtclave_[Confirmacion]->setEnabled(!vacio);
        cmdAceptar_->setDefault(false);
        break;
    case Confirmacion:
        cmdAceptar_->setDefault(!Txtclave_[Confirmacion]->text().isEmpty());
        break;
    default: break;
    }
}

void frmCambiarClave::Txtclave_KeyPress(int& KeyAscii)
{
    // Example: 'q' (113) minus 32 gives 'Q' (81).
    if (KeyAscii >= 'a' && KeyAscii <= 'z')
        KeyAscii -= 'a' - 'A';
    // Tab and Escape stay the window's own keys.
    const bool aceptada = KeyAscii == 8 || KeyAscii == 9 || KeyAscii == 27 || (KeyAscii >= 'A' && KeyAscii <= 'Z')
                          || (KeyAscii >= '0' && KeyAscii <= '9');
    if (!aceptada)
        KeyAscii = 0;
}

bool frmCambiarClave::eventFilter(QObject* objeto, QEvent* evento)
{
    // Aceptar is default only after the confirmation holds a character; before that, Enter passes
    // on untouched.
    if (evento->type() == QEvent::KeyPress && cmdAceptar_->isDefault()) {
        const int tecla = static_cast<QKeyEvent*>(evento)->key();
        if (tecla == Qt::Key_Return || tecla == Qt::Key_Enter) {
            cmdAceptar_->click();
            // Consumed, so nothing else handles this Enter.
            return true;
        }
    }
    return QDialog::eventFilter(objeto, evento);
}

void frmCambiarClave::cmdAceptar_Click()
{
    const QString antigua = Txtclave_[Antigua]->text().trimmed();
    const QString usuario = contexto_.UsuarioActivo.trimmed();
    // The old password is checked first; while it is wrong, nothing else is looked at.
    if (!ModUsuarios::Clave_Correcta(contexto_, usuario, antigua)) {
        Txtclave_[Antigua]->setFocus();
        Error(QStringLiteral("El ingreso de la contraseña antigua esta errada..!!"));
        return;
    }
    const QString nueva = Txtclave_[Nueva]->text().trimmed();
    if (nueva.isEmpty()) {
        Error(QStringLiteral("Ingrese la contraseña nueva..!!"));
        Txtclave_[Nueva]->setFocus();
        return;
    }
    // Enabled first because a disabled field cannot take the focus given to it below.
    Txtclave_[Confirmacion]->setEnabled(true);
    if (Txtclave_[Confirmacion]->text().trimmed() != nueva) {
        Error(QStringLiteral("La contraseña nueva no coincide con la confirmación..!!"));
        Txtclave_[Confirmacion]->setFocus();
        return;
    }
    // On a failed write the dialog stays open with what was typed, and no message comes from here.
    if (!ModUsuarios::Cambia_Clave(contexto_, usuario, nueva))
        return;
    ui::MsgBox(QStringLiteral("La contraseña se cambio satisfactoriamente."), ui::Buttons::Ok, ui::Icon::Exclamation,
               Titulo);
    accept();
}
