#include "frmNewUser.h"

#include "Main000.h"
#include "ModUsuarios.h"
#include "Ventanas.h"
#include "ui/MsgBox.h"
#include "values/Values.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShortcut>

namespace {

const QString Titulo = QStringLiteral("Nuevo Usuario");
constexpr int LargoUsuario = 8;

void Error(const QString& mensaje)
{
    ui::MsgBox(mensaje, ui::Buttons::Ok, ui::Icon::Critical, Titulo);
}

} // namespace

frmNewUser::frmNewUser(ContextoShell& contexto, QWidget* principal)
    : QDialog(principal, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      contexto_(contexto)
{
    setObjectName(QStringLiteral("frmNewUser"));
    setWindowTitle(Titulo);

    txtNewUser_ = new QLineEdit(this);
    txtNewUser_->setObjectName(QStringLiteral("txtNewUser"));
    txtNewUser_->setMaxLength(LargoUsuario);
    auto* etiqueta = new QLabel(QStringLiteral("&Nuevo Usuario :"), this);
    etiqueta->setObjectName(QStringLiteral("Label1"));
    etiqueta->setBuddy(txtNewUser_);
    cmdAceptar_ = new QPushButton(QStringLiteral("&Aceptar"), this);
    cmdAceptar_->setObjectName(QStringLiteral("cmdAceptar"));
    cmdAceptar_->setDefault(true);
    cmdCancelar_ = new QPushButton(QStringLiteral("&Cancelar"), this);
    cmdCancelar_->setObjectName(QStringLiteral("cmdCancelar"));
    cmdCancelar_->setAutoDefault(false);

    auto* campos = new QGridLayout(this);
    campos->addWidget(etiqueta, 0, 0);
    campos->addWidget(txtNewUser_, 0, 1);
    auto* botones = new QHBoxLayout;
    botones->addStretch();
    botones->addWidget(cmdAceptar_);
    botones->addWidget(cmdCancelar_);
    campos->addLayout(botones, 1, 0, 1, 2);

    // Typed letters become upper case where they stand.
    connect(txtNewUser_, &QLineEdit::textEdited, this, [this](const QString& texto) {
        const int cursor = txtNewUser_->cursorPosition();
        txtNewUser_->setText(texto.toUpper());
        txtNewUser_->setCursorPosition(cursor);
    });
    connect(cmdAceptar_, &QPushButton::clicked, this,
            [this] { Main000::Protegido(Titulo, [this] { cmdAceptar_Click(); }); });
    connect(cmdCancelar_, &QPushButton::clicked, this, [this] { cmdCancelar_Click(); });
    auto* f1 = new QShortcut(QKeySequence(Qt::Key_F1), this);
    connect(f1, &QShortcut::activated, this, [this] { Main000::Muestra_Ayuda(contexto_); });

    adjustSize();
    setFixedSize(qMax(sizeHint().width(), 4200 / ModFuncionesGenerales::TwipsPorPixel), sizeHint().height());
    if (principal)
        ModFuncionesGenerales::Centra_Formulario(*principal, *this);
}

void frmNewUser::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    Form_Activate();
}

void frmNewUser::Form_Activate()
{
    txtNewUser_->clear();
    txtNewUser_->setFocus();
}

void frmNewUser::cmdAceptar_Click()
{
    const QString escrito = txtNewUser_->text();
    if (escrito.trimmed().isEmpty()) {
        Error(QStringLiteral("Debe ingresar Identificación del Usuario "));
        return;
    }
    if (vb::IsNumeric(escrito.left(2))) {
        Error(QStringLiteral("Los dos primeros caracteres de la identificación del Usuario no deben ser números."));
        return;
    }
    const QString usuario = escrito.trimmed();
    if (!ModUsuarios::Usuario_Registrado(contexto_, usuario).isEmpty()) {
        Error(QStringLiteral("Identificación del Usuario ya existe"));
        return;
    }
    if (ModUsuarios::Graba_Usuario(contexto_, usuario))
        accept();
}

void frmNewUser::cmdCancelar_Click()
{
    reject();
}
