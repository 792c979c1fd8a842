/*
 * Collects a twelve-character submission code in three masked four-character boxes and stores it
 * in the shared context for the caller. Each key goes through Filtra_Clave, and a box that reaches
 * four characters hands focus to the next widget. "&Aceptar" (index 0) joins the trimmed boxes and
 * accepts only a full code. Otherwise a critical box is shown and the dialog stays open. "&Salir"
 * (index 1) clears the code and, depending on contexto_.bCodigoObligatorio, either rejects or
 * accepts without a code once the user confirms. After the dialog closes, callers read
 * bIngresoClave() and contexto_.sCodigoEnvio.
 */
#include "frmpin.h"

#include "CampoEntrada.h"
#include "Utilidades.h"
#include "Ventanas.h"
#include "ui/MsgBox.h"
#include "ui/WindowExit.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

namespace {
const char* const TituloPrograma = "Hestral";
const char* const TituloEnvio = "Generar Declaraciones para KERVO";
// Characters per box; the three boxes together give LargoCodigo.
constexpr int LargoCaja = 4;
// Minimum joined length: boxes "A1B2", "C3D4", "E5F" give 11 characters and are refused.
constexpr int LargoCodigo = 12;
} // namespace

frmpin::frmpin(ContextoPakrun& contexto, QWidget* parent) : QDialog(parent), contexto_(contexto)
{
    setObjectName(QStringLiteral("frmpin"));
    setWindowTitle(QString::fromUtf8("Ingrese su código de envio"));
    // Without Qt::WindowCloseButtonHint the frame shows a title but no close button, so the
    // buttons are the way out.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setModal(true);
    // "&Salir" asks before the code typed is dropped.
    ui::setExitAsks(*this);

    auto* cajas = new QHBoxLayout;
    // A "-" label goes before every box except the first, giving box - box - box.
    for (int i = 0; i < 3; ++i) {
        if (i > 0)
            cajas->addWidget(new QLabel(QStringLiteral("-"), this));
        auto* caja = new QLineEdit(this);
        caja->setObjectName(QStringLiteral("txtclave_%1").arg(i));
        // The window's title asks for the code; each box is heard as its part.
        caja->setAccessibleName(QStringLiteral("Código de envio (%1 de 3)").arg(i + 1));
        caja->setMaxLength(LargoCaja);
        caja->setEchoMode(QLineEdit::Password);
        caja->setStyleSheet(QStringLiteral("lineedit-password-character: 42;"));
        // Six "M" advances of the box's own font leave room for four masked characters whatever
        // the font.
        caja->setFixedWidth(caja->fontMetrics().horizontalAdvance(QStringLiteral("MMMMMM")));
        CampoEntrada::Configura(*caja, &frmpin::Filtra_Clave);
        // The fourth character completes the box; typing goes on in the next.
        connect(caja, &QLineEdit::textEdited, this, [this](const QString& texto) {
            // textEdited fires only on user edits, so text put in with setText, as the tests do,
            // never moves the focus.
            if (texto.size() >= LargoCaja)
                focusNextChild();
        });
        cajas->addWidget(caja);
        // Kept in on-screen order, which is the order cmdBoton_Click joins them in.
        txtclave[static_cast<size_t>(i)] = caja;
    }

    auto* botones = new QHBoxLayout;
    const char* const textos[] = {"&Aceptar", "&Salir"};
    for (int i = 0; i < 2; ++i) {
        auto* boton = new QPushButton(QString::fromUtf8(textos[i]), this);
        boton->setObjectName(QStringLiteral("cmdBoton_%1").arg(i));
        // Neither button becomes the dialog's default when focused.
        boton->setAutoDefault(false);
        // i is captured by value, so each button calls cmdBoton_Click with its own index.
        connect(boton, &QPushButton::clicked, this, [this, i] { cmdBoton_Click(i); });
        botones->addWidget(boton);
        cmdBoton[static_cast<size_t>(i)] = boton;
    }

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(cajas);
    layout->addLayout(botones);
    // Wide enough for the whole caption, which is longer than the boxes.
    setFixedSize(std::max(sizeHint().width(), ModFuncionesGenerales::Ancho_Titulo(*this)), sizeHint().height());
    ModFuncionesGenerales::Centra_Pantalla(*this);
}

// Returns the key to keep, or 0 to drop it. The key first passes through Mayuscula_Tecla, and
// anything Filtra_Numero accepts is kept. Otherwise only 'A' to 'F' pass. For example, 'b' comes
// back as 'B', while 'g' becomes 'G' and is dropped.
int frmpin::Filtra_Clave(int tecla)
{
    const int mayuscula = Utilidades::Mayuscula_Tecla(tecla);
    if (Utilidades::Filtra_Numero(mayuscula) != 0)
        return mayuscula;
    return mayuscula >= 'A' && mayuscula <= 'F' ? mayuscula : 0;
}

void frmpin::cmdBoton_Click(int index)
{
    if (index == 0) {
        // Cleared first, so a refused code leaves the dialog reporting that the run may not go on.
        bIngresoClave_ = false;
        QString codigo;
        // Boxes are read left to right with their ends trimmed. Because each box is capped at four
        // characters, the result is at most twelve.
        for (QLineEdit* caja : txtclave)
            codigo += caja->text().trimmed();
        // A short code also empties any code the context already held, and the dialog stays open
        // for another try.
        if (codigo.size() < LargoCodigo) {
            ui::MsgBox(QStringLiteral("El código de envio QYV no es valido"), ui::Buttons::Ok, ui::Icon::Critical,
                       QString::fromLatin1(TituloPrograma));
            contexto_.sCodigoEnvio.clear();
            return;
        }
        contexto_.sCodigoEnvio = codigo;
        bIngresoClave_ = true;
        accept();
        return;
    }

    // Any index other than 0 is treated as "&Salir".
    bIngresoClave_ = false;
    contexto_.sCodigoEnvio.clear();
    const QString titulo = QString::fromLatin1(TituloEnvio);
    // When the code is obligatory, answering No keeps the dialog open, and Yes rejects it with
    // bIngresoClave_ still false.
    if (contexto_.bCodigoObligatorio) {
        if (ui::MsgBox(QStringLiteral("El código de envio es obligatorio. No podrá enviar la declaración. "
                                      "¿Desea salir del envio? "),
                       ui::Buttons::YesNo, ui::Icon::Question, titulo) != ui::Answer::Yes)
            return;
        reject();
        return;
    }
    // When the code is optional, No keeps the dialog open and Yes lets the run go on with an empty
    // code.
    if (ui::MsgBox(QStringLiteral("La declaración sera enviada sin incluir su código de envio QYV."),
                   ui::Buttons::YesNo, ui::Icon::Question, titulo) != ui::Answer::Yes)
        return;
    bIngresoClave_ = true;
    ui::MsgBox(QStringLiteral("Sr. Contribuyente: \n"
                              "Recuerde que el Nuevo Código de Envío será de uso obligatorio:\n"
                              "Para Principales Contribuyentes a partir del 1 de junio del 2006\n"
                              "Para el resto de contribuyentes a partir del 1 de enero del 2007"),
               ui::Buttons::Ok, ui::Icon::Information, QStringLiteral("Generar declaraciones para KERVO"));
    accept();
}
