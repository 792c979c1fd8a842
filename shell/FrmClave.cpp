/*
 * The login dialog. The constructor builds the controls, then loads them for the mode in
 * `ModoClave`. The first show runs `Form_Activate` once. Aceptar looks the chosen user up in
 * CLAVES and checks the password against its stored hash. Unknown users and wrong passwords both
 * count in `intentos_`, and the third failure rejects the window. A success either sets
 * `ClaveConfirmada` (Restore) or makes the user active. Typed keys in the password pass through
 * `eventFilter` into `Txtclave_KeyPress`. Escape and the close box go through `reject` into
 * `cmdCancelar_Click`.
 */
#include "FrmClave.h"

#include "Main000.h"
#include "ModFuncionesGenerales.h"
#include "Ventanas.h"
#include "crypto/PasswordHash.h"
#include "ui/Application.h"
#include "ui/Palette.h"
#include "profile/Profile.h"
#include "text/Ansi.h"
#include "ui/MsgBox.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QShortcut>

namespace {

const QString TituloClave = QStringLiteral("Ingresar Contraseña");
// Unknown-user and wrong-password failures add to the same counter, so any mix of three ends the
// login.
constexpr int MaximoIntentos = 3;
constexpr int LargoClave = 8;
// Error codes that `Get_MensajeError` turns into the message text shown.
constexpr int CodigoUsuarioNoExiste = 5;
constexpr int CodigoClaveErrada = 7;

} // namespace

// `Arma_Ventana` must run first, because `Form_Load` fills, shows and hides the controls it
// creates.
FrmClave::FrmClave(ContextoShell& contexto, QWidget* principal)
    : QDialog(principal, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      contexto_(contexto)
{
    setObjectName(QStringLiteral("FrmClave"));
    Arma_Ventana(principal);
    Form_Load(principal);
}

void FrmClave::Arma_Ventana(QWidget* principal)
{
    auto* imagen = new QLabel(this);
    imagen->setObjectName(QStringLiteral("Picture1"));
    // `principal` may be null: then the picture stays empty and `Form_Load` does not centre the
    // window.
    if (principal) {
        if (const auto* picture = principal->findChild<QLabel*>(QStringLiteral("Image1")))
            imagen->setPixmap(picture->pixmap());
    }

    auto* inicial = new QLabel(QStringLiteral("** La contraseña inicial del sistema es TRUVELOK **"), this);
    inicial->setObjectName(QStringLiteral("lblClaveInicial"));

    cboUsuario_ = new QComboBox(this);
    cboUsuario_->setObjectName(QStringLiteral("cboUsuario"));
    cboUsuario_->setEditable(false);
    txtUsuario_ = new QLineEdit(this);
    txtUsuario_->setObjectName(QStringLiteral("txtUsuario"));
    txtUsuario_->setEnabled(false);
    ui::setLockedLook(*txtUsuario_);
    // The read-only name field replaces the list only in mode "Restore", where the user cannot be
    // changed.
    txtUsuario_->hide();

    Txtclave_ = new QLineEdit(this);
    Txtclave_->setObjectName(QStringLiteral("Txtclave"));
    Txtclave_->setMaxLength(LargoClave);
    ui::setStarEcho(*Txtclave_);
    // The key filter covers typing; the validator refuses pastes as well.
    Txtclave_->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[A-Z0-9]*")), Txtclave_));
    // Routes every key pressed in the password field through `eventFilter`, which applies
    // `Txtclave_KeyPress`.
    Txtclave_->installEventFilter(this);

    auto* lblUsuario = new QLabel(QStringLiteral("&Usuario :"), this);
    lblUsuario->setObjectName(QStringLiteral("lblUsuario"));
    lblUsuario->setBuddy(cboUsuario_);
    auto* lblClave = new QLabel(QStringLiteral("Co&ntraseña :"), this);
    lblClave->setObjectName(QStringLiteral("lblClave"));
    lblClave->setBuddy(Txtclave_);

    cmdAceptar_ = new QPushButton(QStringLiteral("&Aceptar"), this);
    cmdAceptar_->setObjectName(QStringLiteral("cmdAceptar"));
    // Enter presses Aceptar. Cancelar never takes over the default when it gets the focus.
    cmdAceptar_->setDefault(true);
    cmdCancelar_ = new QPushButton(QStringLiteral("&Cancelar"), this);
    cmdCancelar_->setObjectName(QStringLiteral("cmdCancelar"));
    cmdCancelar_->setAutoDefault(false);
    // The window opens on the password: Tab goes on to the user list, the
    // other field, before the buttons.
    setTabOrder(Txtclave_, cboUsuario_);
    setTabOrder(cboUsuario_, cmdAceptar_);
    setTabOrder(cmdAceptar_, cmdCancelar_);

    auto* campos = new QGridLayout;
    campos->addWidget(inicial, 0, 0, 1, 2);
    campos->addWidget(lblUsuario, 1, 0);
    campos->addWidget(cboUsuario_, 1, 1);
    campos->addWidget(txtUsuario_, 2, 1);
    campos->addWidget(lblClave, 3, 0);
    campos->addWidget(Txtclave_, 3, 1);
    auto* botones = new QHBoxLayout;
    botones->addStretch();
    botones->addWidget(cmdAceptar_);
    botones->addWidget(cmdCancelar_);
    campos->addLayout(botones, 4, 0, 1, 2);
    auto* ventana = new QHBoxLayout(this);
    ventana->addWidget(imagen, 0, Qt::AlignTop);
    ventana->addLayout(campos, 1);

    // Both buttons run inside `Protegido`, so a failure is reported under the window's title
    // instead of leaving the slot.
    connect(cmdAceptar_, &QPushButton::clicked, this,
            [this] { Main000::Protegido(TituloClave, [this] { cmdAceptar_Click(); }); });
    connect(cmdCancelar_, &QPushButton::clicked, this,
            [this] { Main000::Protegido(TituloClave, [this] { cmdCancelar_Click(); }); });
    // Choosing an entry, the same one again included, empties the password.
    connect(cboUsuario_, &QComboBox::currentIndexChanged, this, [this] { cboUsuario_Click(); });
    connect(cboUsuario_, &QComboBox::activated, this, [this] { cboUsuario_Click(); });
    auto* f1 = new QShortcut(QKeySequence(Qt::Key_F1), this);
    connect(f1, &QShortcut::activated, this, [this] { Main000::Muestra_Ayuda(contexto_); });
}

void FrmClave::Form_Load(QWidget* principal)
{
    // In Restore the combo is neither loaded nor shown, and the fixed name comes from the active
    // user.
    if (EsModo("Restore")) {
        setWindowTitle(TituloClave);
        txtUsuario_->setText(contexto_.UsuarioActivo);
        txtUsuario_->show();
        cboUsuario_->hide();
    } else {
        setWindowTitle(EsModo("CambioUser") ? QStringLiteral("Cambiar Usuario Activo") : TituloClave);
        CargaComboUsuarios();
    }
    adjustSize();
    // The size is fixed from the size hint only after the mode has hidden or shown its fields.
    ui::setFixedWindow(*this, sizeHint().width(), sizeHint().height());
    if (principal)
        ModFuncionesGenerales::Centra_Formulario(*principal, *this);
}

void FrmClave::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // `showEvent` fires on every show. The flag makes `Form_Activate` run only the first time, so
    // showing the window again keeps the chosen user.
    if (!activada_) {
        activada_ = true;
        Form_Activate();
    }
}

void FrmClave::Form_Activate()
{
    if (EsModo("Restore")) {
        Txtclave_->setFocus();
        return;
    }
    // With an empty list the index is left alone, and the password is still cleared and focused.
    if (cboUsuario_->count() > 0)
        cboUsuario_->setCurrentIndex(0);
    cboUsuario_Click();
}

bool FrmClave::EsModo(const char* modo) const
{
    return contexto_.ModoClave == QLatin1String(modo);
}

void FrmClave::CargaComboUsuarios()
{
    cboUsuario_->clear();
    const db::Recordset usuarios =
        contexto_.Conexion.query(QStringLiteral("SELECT Usuario FROM CLAVES ORDER BY Tipo, Usuario"));
    for (int fila = 0; fila < usuarios.recordCount(); ++fila)
        cboUsuario_->addItem(db::Recordset::textOf(usuarios.valueAt(fila, 0)));
}

void FrmClave::cboUsuario_Click()
{
    Txtclave_->clear();
    Txtclave_->setFocus();
}

bool FrmClave::eventFilter(QObject* objeto, QEvent* evento)
{
    if (objeto != Txtclave_ || evento->type() != QEvent::KeyPress)
        return QDialog::eventFilter(objeto, evento);
    const auto* pulsada = static_cast<QKeyEvent*>(evento);
    // A key with Ctrl or Alt is a command, not a character: the paste among them.
    if (pulsada->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))
        return true;
    const QString texto = pulsada->text();
    // Only printable characters are judged: keys that type nothing (arrows,
    // Delete, Home) edit as usual and Tab, Shift+Tab, Enter and Escape move
    // through the window.
    if (texto.size() != 1 || !texto.at(0).isPrint())
        return false;
    // For example, typing 'a' gives 97. `Txtclave_KeyPress` turns it into 65, which differs, so
    // 'A' is inserted here and the original key is swallowed. '-' becomes 0 and is dropped. 'B' is
    // unchanged, so `false` lets the line edit insert it itself.
    const int tecla = ansi::code(texto.at(0));
    int KeyAscii = tecla;
    Txtclave_KeyPress(KeyAscii);
    if (KeyAscii == 0)
        return true;
    if (KeyAscii != tecla) {
        Txtclave_->insert(QString(QChar(KeyAscii)));
        return true;
    }
    return false;
}

void FrmClave::Txtclave_KeyPress(int& KeyAscii)
{
    if (KeyAscii >= 'a' && KeyAscii <= 'z')
        KeyAscii -= 'a' - 'A';
    // 8 is backspace. Everything that is not backspace, an upper-case letter or a digit is turned
    // into 0.
    const bool aceptada = KeyAscii == 8 || (KeyAscii >= 'A' && KeyAscii <= 'Z') || (KeyAscii >= '0' && KeyAscii <= '9');
    if (!aceptada)
        KeyAscii = 0;
}

void FrmClave::cmdAceptar_Click()
{
    // The name is trimmed and passed as a bound parameter. Restore takes it from the fixed field,
    // the other modes from the list.
    const QString nombre = (EsModo("Restore") ? txtUsuario_->text() : cboUsuario_->currentText()).trimmed();
    const db::Recordset fila = contexto_.Conexion.query(
        QStringLiteral("SELECT Usuario, Clave FROM CLAVES WHERE Usuario = ?"), {nombre});

    if (fila.isEmpty()) {
        const QString mensaje = ModFuncionesGenerales::Get_MensajeError(contexto_, CodigoUsuarioNoExiste);
        ++intentos_;
        // The window is closed before the message box, so the message is the last thing shown.
        if (intentos_ >= MaximoIntentos) {
            QDialog::done(QDialog::Rejected);
            // At start-up the shell ends without a word.
            if (!EsModo("Inicio"))
                ui::MsgBox(mensaje, ui::Buttons::Ok, ui::Icon::Critical, TituloClave);
            return;
        }
        // At start-up the focus returns to the list, so that another user can be chosen.
        if (EsModo("Inicio"))
            cboUsuario_->setFocus();
        ui::MsgBox(mensaje, ui::Buttons::Ok, ui::Icon::Critical, TituloClave);
        return;
    }

    if (!crypto::verifyPassword(Txtclave_->text(), fila.text(QStringLiteral("Clave")))) {
        Txtclave_->setFocus();
        ui::MsgBox(ModFuncionesGenerales::Get_MensajeError(contexto_, CodigoClaveErrada), ui::Buttons::Ok,
                   ui::Icon::Critical, TituloClave);
        ++intentos_;
        Txtclave_->clear();
        Txtclave_->setFocus();
        // A failed retry withdraws any earlier confirmation, so the caller cannot read a stale
        // `true`.
        if (EsModo("Restore"))
            contexto_.ClaveConfirmada = false;
        // Unlike the unknown-user path, the message always comes first, and the third failure
        // rejects only after it is dismissed.
        if (intentos_ >= MaximoIntentos)
            QDialog::done(QDialog::Rejected);
        return;
    }

    if (EsModo("Restore")) {
        contexto_.ClaveConfirmada = true;
    } else {
        // The user who was logged in until now is free again.
        if (EsModo("CambioUser"))
            Main000::Libera_Usuario(contexto_);
        // The name is taken from the stored row, not from the typed text.
        Inicia_Con(fila.text(QStringLiteral("Usuario")));
    }
    accept();
}

void FrmClave::Inicia_Con(const QString& usuario)
{
    contexto_.UsuarioActivo = usuario;
    profile::writeString(ModFuncionesGenerales::ArchivoIni, ModFuncionesGenerales::SeccionIni,
                         QStringLiteral("SysUser"), usuario);
}

void FrmClave::cmdCancelar_Click()
{
    // Only the start-up login closes the connection. `Conectado` is cleared with it, so the shell
    // sees no open connection.
    if (EsModo("Inicio") && contexto_.Conectado) {
        contexto_.Conexion.close();
        contexto_.Conectado = false;
    }
    // This calls the base `reject` directly. The override would call `cmdCancelar_Click` again.
    QDialog::reject();
}

void FrmClave::reject()
{
    // Escape and the close box arrive here and take the same path as the Cancelar button, failures
    // included.
    Main000::Protegido(TituloClave, [this] { cmdCancelar_Click(); });
}
