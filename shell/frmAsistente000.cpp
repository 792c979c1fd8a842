/*
 * Builds the welcome window: a header with a picture and a greeting, three topic buttons with
 * their captions, notices, and a footer with the check box and the close button. The check box
 * starts as the inverse of contexto.MostrarAsistente. Closing writes the choice to the profile
 * under SysAsist and copies it back into the context. A topic button stores its code in
 * contexto.TemaAsistente before it opens frmAsistente001, whose constructor reads that field.
 */
#include "frmAsistente000.h"

#include "Imagenes.h"
#include "Dialogos.h"
#include "Main000.h"
#include "ModFuncionesGenerales.h"
#include "Ventanas.h"
#include "frmAsistente001.h"
#include "profile/Profile.h"
#include "ui/Dialogs.h"

#include "ui/Application.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

namespace {

// Temas and TitulosTema are indexed by button number, so entry i of each belongs to cmdTema_i;
// both must keep three entries to match cmdTema_.
const QString Temas[] = {QStringLiteral("01"), QStringLiteral("02"), QStringLiteral("03")};
const QString TitulosTema[] = {QStringLiteral("¿ Cómo registrar la información de Comprobantes ? "),
                               QStringLiteral("¿ Cómo generar la declaración para KERVO?"),
                               QStringLiteral("Conociendo el Sistema")};

// 7500 twips wide.
constexpr int Ancho = 7500 / ModFuncionesGenerales::TwipsPorPixel;

// Every text label wraps, which lets the window work out its height from the fixed width set at
// the end of the constructor.
QLabel* Texto(QWidget* padre, const char* nombre, const QString& texto)
{
    auto* etiqueta = new QLabel(texto, padre);
    etiqueta->setObjectName(QLatin1String(nombre));
    etiqueta->setWordWrap(true);
    return etiqueta;
}

} // namespace

frmAsistente000::frmAsistente000(ContextoShell& contexto, QWidget* principal)
    : QDialog(principal, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint), contexto_(contexto),
      principal_(principal)
{
    setObjectName(QStringLiteral("frmAsistente000"));
    setWindowTitle(QStringLiteral("Bienvenido!"));

    auto* ventana = new QVBoxLayout(this);
    auto* cabecera = new QHBoxLayout;
    auto* imagen = new QLabel(this);
    imagen->setObjectName(QStringLiteral("Image1"));
    imagen->setPixmap(Imagenes::Llave(48));
    auto* saludo = new QVBoxLayout;
    QLabel* titulo = Texto(this, "lblTitulo", QStringLiteral("Bienvenido al Torvelin"));
    QFont grande = ui::largerFont(titulo->font(), 4);
    grande.setBold(true);
    titulo->setFont(grande);
    saludo->addWidget(titulo);
    saludo->addWidget(Texto(this, "lblPresentacion",
                            QStringLiteral("El Torvelin es el programa que KERVO pone a su disposición para preparar "
                                           "sus declaraciones juradas de manera fácil y segura.")));
    cabecera->addWidget(imagen, 0, Qt::AlignTop);
    cabecera->addLayout(saludo, 1);
    ventana->addLayout(cabecera);
    ventana->addWidget(Texto(this, "lblClaveInicial", QStringLiteral("** La contraseña inicial del sistema es TRUVELOK **")));

    auto* temas = new QGridLayout;
    for (int i = 0; i < int(cmdTema_.size()); ++i) {
        cmdTema_[i] = new QPushButton(this);
        cmdTema_[i]->setObjectName(QStringLiteral("cmdTema_%1").arg(i));
        cmdTema_[i]->setIcon(style()->standardIcon(QStyle::SP_MessageBoxQuestion));
        cmdTema_[i]->setIconSize(QSize(24, 24));
        cmdTema_[i]->setAutoDefault(false);
        // Each topic click runs inside Main000::Protegido, with this window's title passed along.
        connect(cmdTema_[i], &QPushButton::clicked, this,
                [this, i] { Main000::Protegido(windowTitle(), [this, i] { cmdTema_Click(i); }); });
        auto* leyenda = new QLabel(TitulosTema[i], this);
        leyenda->setObjectName(QStringLiteral("lblTema_%1").arg(i));
        leyenda->setBuddy(cmdTema_[i]);
        temas->addWidget(cmdTema_[i], i, 0);
        temas->addWidget(leyenda, i, 1);
    }
    temas->setColumnStretch(1, 1);
    ventana->addLayout(temas);

    ventana->addWidget(Texto(this, "lblImportante",
                             QStringLiteral("IMPORTANTE : Su declaración podrá ser rechazada si no actualiza su versión "
                                            "y/o los parámetros que KERVO comunique oportunamente.")
                                 + QStringLiteral(" Consulte las novedades en el portal de KERVO, www.kervo.gob.")));
    ventana->addWidget(
        Texto(this, "lblConsultas", QStringLiteral("Central de Consultas de KERVO : ") + Main000::TelefonoMesaAyuda));

    chkMostrar_ = new QCheckBox(QStringLiteral("No volver a mostrar esta ventana al iniciar el sistema"), this);
    chkMostrar_->setObjectName(QStringLiteral("chkMostrar"));
    // A ticked box means the window is not shown at start, so the box shows the negation of
    // MostrarAsistente.
    chkMostrar_->setChecked(!contexto_.MostrarAsistente);
    cmdCerrar_ = new QPushButton(QStringLiteral("&Cerrar Bienvenida"), this);
    cmdCerrar_->setObjectName(QStringLiteral("cmdCerrar"));
    cmdCerrar_->setAutoDefault(false);
    connect(cmdCerrar_, &QPushButton::clicked, this, [this] { cmdCerrar_Click(); });
    auto* pie = new QHBoxLayout;
    pie->addWidget(chkMostrar_, 1);
    pie->addWidget(cmdCerrar_);
    ventana->addLayout(pie);

    Dialogos::Atajo_Ayuda(*this, contexto_);

    // The height follows the wrapped labels at the fixed width. If the layout gives no height for
    // that width, the size hint's height is used instead.
    setFixedWidth(Ancho);
    setFixedHeight(heightForWidth(Ancho) > 0 ? heightForWidth(Ancho) : sizeHint().height());
    if (principal)
        ModFuncionesGenerales::Centra_Formulario(*principal, *this);
}

void frmAsistente000::cmdTema_Click(int Index)
{
    // TemaAsistente must be set before frmAsistente001 is built, because its constructor copies
    // the field into tema_. Index is 0 to 2, from the button loop.
    contexto_.TemaAsistente = Temas[Index];
    frmAsistente001 tema(contexto_, principal_);
    ui::showModal(tema);
}

void frmAsistente000::cmdCerrar_Click()
{
    // A ticked box writes "0" and clears MostrarAsistente; an unticked one writes "1" and sets it.
    const bool ocultar = chkMostrar_->isChecked();
    profile::writeString(ModFuncionesGenerales::ArchivoIni, ModFuncionesGenerales::SeccionIni,
                         QStringLiteral("SysAsist"), ocultar ? QStringLiteral("0") : QStringLiteral("1"));
    contexto_.MostrarAsistente = !ocultar;
    // done is called directly because reject is overridden to call this method, and calling reject
    // here would loop back.
    done(QDialog::Accepted);
}
