/*
 * Builds a fixed-size about box: a picture, a framed title and subtitle, two read-only lines for
 * the version and its date, and an accept button. The constructor only lays out the widgets;
 * Form_Load must run afterwards to fill the two lines from the context, load or hide the picture,
 * fix the size and centre the box. The context is held by reference, so it must outlive the
 * dialog.
 */
#include "frmAcercade.h"

#include "Utilidades.h"
#include "Ventanas.h"
#include "ui/Application.h"

#include <QApplication>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

const QString Imagen = QStringLiteral("F0463.BMP");
// Integer division: at 15 twips per pixel, 3300 twips give 220 pixels.
constexpr int AnchoTexto = 3300 / ModFuncionesGenerales::TwipsPorPixel;

// Makes a bold, centred label at the given point size, owned by padre.
QLabel* etiqueta(const QString& texto, const char* nombre, qreal puntos, QWidget* padre)
{
    auto* nueva = new QLabel(texto, padre);
    nueva->setObjectName(QLatin1String(nombre));
    QFont letra = nueva->font();
    letra.setPointSizeF(puntos);
    letra.setBold(true);
    nueva->setFont(letra);
    nueva->setAlignment(Qt::AlignCenter);
    return nueva;
}

} // namespace

frmAcercade::frmAcercade(const ContextoExp& contexto, QWidget* principal)
    : QDialog(principal, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint), contexto_(contexto),
      principal_(principal)
{
    setObjectName(QStringLiteral("frmAcercade"));
    setWindowTitle(QStringLiteral("Acerca de Hestral"));

    Image1_ = new QLabel(this);
    Image1_->setObjectName(QStringLiteral("Image1"));
    Image1_->setAlignment(Qt::AlignCenter);

    auto* fraTitulo = new QFrame(this);
    fraTitulo->setObjectName(QStringLiteral("fraTitulo"));
    fraTitulo->setFrameShape(QFrame::Panel);
    fraTitulo->setFrameShadow(QFrame::Sunken);
    auto* lblTitulo = etiqueta(QStringLiteral("Hestral"), "lblTitulo", 12, fraTitulo);
    auto* lblSubtitulo = etiqueta(QStringLiteral("Exportadores"), "lblSubtitulo", 9.75, fraTitulo);
    QPalette rojo = lblSubtitulo->palette();
    rojo.setColor(QPalette::WindowText, QColor(0x80, 0x00, 0x00));
    lblSubtitulo->setPalette(rojo);
    auto* titulos = new QVBoxLayout(fraTitulo);
    titulos->addWidget(lblTitulo);
    titulos->addWidget(lblSubtitulo);

    auto* disposicion = new QVBoxLayout(this);
    disposicion->addWidget(Image1_);
    disposicion->addWidget(fraTitulo);
    for (int indice = 0; indice < 2; ++indice) {
        auto* texto = new QLineEdit(this);
        texto->setObjectName(QStringLiteral("txtVersion_%1").arg(indice));
        texto->setReadOnly(true);
        texto->setFrame(false);
        texto->setAlignment(Qt::AlignCenter);
        texto->setFocusPolicy(Qt::NoFocus);
        texto->setFixedWidth(AnchoTexto);
        // Read-only text on the window's own colour, as a label shows it.
        texto->setStyleSheet(QStringLiteral("background: transparent"));
        disposicion->addWidget(texto, 0, Qt::AlignHCenter);
        txtVersion_[indice] = texto;
    }
    auto* cmdAceptar = new QPushButton(QStringLiteral("&Aceptar"), this);
    cmdAceptar->setObjectName(QStringLiteral("cmdAceptar"));
    // As the default button, Enter accepts the box.
    cmdAceptar->setDefault(true);
    disposicion->addWidget(cmdAceptar, 0, Qt::AlignHCenter);
    connect(cmdAceptar, &QPushButton::clicked, this, [this] { cmdAceptar_Click(); });
}

void frmAcercade::Form_Load()
{
    // The folder and file name are joined as plain text, so RutaImagenes must already end in a
    // separator.
    const QString imagen = contexto_.RutaImagenes + Imagen;
    // A missing picture is hidden, so the layout closes up around it.
    if (Utilidades::Existe_Archivo(imagen))
        Image1_->setPixmap(QPixmap(imagen));
    else
        Image1_->hide();
    txtVersion_[0]->setText(QStringLiteral("Versión ") + contexto_.sVersion);
    txtVersion_[1]->setText(QStringLiteral("Actualización al ") + contexto_.sFechaVersion);
    // The size is fixed only after the texts are set and the picture is loaded or hidden, so the
    // size hint includes them.
    ui::setFixedWindow(*this, sizeHint().width(), sizeHint().height());
    if (principal_)
        ModFuncionesGenerales::Centra_Formulario(*principal_, *this);
    // Undoes the latest application override cursor, so a wait cursor set before the box was
    // loaded does not remain.
    QApplication::restoreOverrideCursor();
}

void frmAcercade::cmdAceptar_Click()
{
    accept();
}
