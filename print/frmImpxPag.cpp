/*
 * Provides the page-range dialog for long reports. Arma_Ventana builds the controls at twip
 * positions converted for this screen, and Form_Load proposes a range. Presenta_Total, called
 * before the dialog shows, fills in the title, the total laid over the notice, the file name and,
 * optionally, the last page. Preliminar checks the boxes with Falla_Del_Rango, writes the accepted
 * bounds into the program's shared RangoHojas and opens the preview modally, leaving the dialog
 * open; Cancelar rejects.
 */
#include "frmImpxPag.h"
#include "ui/Application.h"

#include "ModObjetos.h"
#include "Numero.h"
#include "Twips.h"
#include "ui/MsgBox.h"

#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextDocument>
#include <QPushButton>

namespace {

const QString AvisoInicio = QStringLiteral("El reporte generado contiene");
// These 18 blanks leave room for the total, which Sobre_El_Hueco lays over them.
const QString AvisoHueco(18, QLatin1Char(' '));
// One text that the box wraps at its width.
const QString Aviso = AvisoInicio + AvisoHueco
    + QStringLiteral("páginas. Su consulta "
                     "puede ocasionar la caida del programa debido a la saturación "
                     "de la memoria de la computadora.");

const QString FaltaInicio = QStringLiteral("Ingrese página de inicio");
const QString InicioMenorQueUno = QStringLiteral("Página inicial debe ser a partir de 1");
const QString InicioMenorQueUnoShell = QStringLiteral("Página debe ser a partir de 1");
const QString InicioMayorQueTotal = QStringLiteral("Página inicial no debe ser mayor a total de páginas del reporte");
const QString FaltaFin = QStringLiteral("Ingrese página de Fin");
const QString FinAntesDeInicio = QStringLiteral("Página de Inicio debe ser mayor a página de Fin");

double Valor_Caja(const QLineEdit& caja)
{
    // A value that Numero::Valor cannot read, such as an overflowing hexadecimal, counts as 0.
    return Numero::Valor(caja.text()).value_or(0.0);
}

// The page boxes refuse every typed character but digits, "." and the blank;
// keys without text (moves, deletes) and edit shortcuts still work.
bool Caracter_Rechazado(const QKeyEvent& tecla)
{
    const QString texto = tecla.text();
    // Backspace carries "\b", which is not printable, so it passes. "a" is refused, while "5", "."
    // and " " pass.
    if (texto.size() != 1 || !texto[0].isPrint())
        return false;
    const QChar caracter = texto[0];
    const bool digito = caracter >= QLatin1Char('0') && caracter <= QLatin1Char('9');
    return !digito && caracter != QLatin1Char('.') && caracter != QLatin1Char(' ');
}

void Como_Cara_De_Boton(QWidget& control)
{
    // Base (the edit area) and Window (the widget's own background) both take the button colour,
    // so the notice and the total look like the dialog's face rather than edit boxes.
    control.setAutoFillBackground(true);
    QPalette paleta = control.palette();
    paleta.setColor(QPalette::Base, paleta.color(QPalette::Button));
    paleta.setColor(QPalette::Window, paleta.color(QPalette::Button));
    control.setPalette(paleta);
    QFont negrita = control.font();
    negrita.setBold(true);
    control.setFont(negrita);
}

// The total is laid over the blanks of the notice's first line, wherever
// this desktop's font puts them.
void Sobre_El_Hueco(const QPlainTextEdit& aviso, QLineEdit& total)
{
    const QFontMetrics medidas(aviso.font());
    const int inicio = medidas.horizontalAdvance(AvisoInicio);
    // The width is the advance of the 18 blanks alone: the whole prefix minus its start.
    const int ancho = medidas.horizontalAdvance(AvisoInicio + AvisoHueco) - inicio;
    // The document margin shifts the text inside the box, so adding it to the box's corner lands
    // on the first line. The notice's geometry must therefore be set before this call.
    const int margen = int(aviso.document()->documentMargin());
    const QPoint esquina = aviso.geometry().topLeft() + QPoint(margen, margen);
    total.setGeometry(esquina.x() + inicio, esquina.y(), ancho, medidas.height());
    // Raising keeps the total drawn above the notice it overlaps.
    total.raise();
}

} // namespace

frmImpxPag::frmImpxPag(const ProgramContext& contexto, RangoHojas& rango, VariantePrevia variante,
                       QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      contexto_(contexto), rango_(rango), variante_(variante)
{
    Arma_Ventana();
    // Form_Load needs the boxes that Arma_Ventana creates; Presenta_Total may later overwrite
    // Hasta.
    Form_Load();
}

void frmImpxPag::Arma_Ventana()
{
    setObjectName(QStringLiteral("frmImpxPag"));
    // The dialog was laid out for 8-point type.
    QFont letra = font();
    letra.setPointSize(8);
    setFont(letra);
    // At 96 dpi, 5625 by 2880 twips is 375 by 192 pixels.
    ui::setFixedWindow(*this, Twips::Pixeles_X(*this, 5625), Twips::Pixeles_Y(*this, 2880));
    move(Twips::Pixeles_X(*this, 2040), Twips::Pixeles_Y(*this, 1665));

    auto* aviso = new QPlainTextEdit(Aviso, this);
    aviso->setObjectName(QStringLiteral("txtAviso"));
    aviso->setReadOnly(true);
    aviso->setFrameShape(QFrame::NoFrame);
    aviso->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    aviso->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    aviso->setFocusPolicy(Qt::NoFocus);
    aviso->setGeometry(Twips::Rectangulo(*this, 120, 120, 5355, 1095));
    Como_Cara_De_Boton(*aviso);

    txtTotPaginas_ = new QLineEdit(this);
    txtTotPaginas_->setObjectName(QStringLiteral("txtTotPaginas"));
    txtTotPaginas_->setReadOnly(true);
    txtTotPaginas_->setFrame(false);
    txtTotPaginas_->setAlignment(Qt::AlignCenter);
    txtTotPaginas_->setFocusPolicy(Qt::NoFocus);
    Como_Cara_De_Boton(*txtTotPaginas_);
    Sobre_El_Hueco(*aviso, *txtTotPaginas_);

    auto* marco = new QGroupBox(QStringLiteral("Imprimir"), this);
    marco->setObjectName(QStringLiteral("fraImprimir"));
    marco->setGeometry(Twips::Rectangulo(*this, 180, 1320, 5235, 915));
    // The rectangle is converted with the dialog's resolution but is taken relative to the group
    // box, since the boxes are its children.
    txtPagDesde_ = Caja_Pagina(marco, QStringLiteral("txtPagDesde"), Twips::Rectangulo(*this, 900, 300, 615, 315));
    txtPagHasta_ = Caja_Pagina(marco, QStringLiteral("txtPagHasta"), Twips::Rectangulo(*this, 2640, 300, 615, 315));
    auto* lblDesde = new QLabel(QStringLiteral("&Desde :"), marco);
    lblDesde->setObjectName(QStringLiteral("lblDesde"));
    lblDesde->setGeometry(Twips::Rectangulo(*this, 180, 300, 675, 315));
    lblDesde->setBuddy(txtPagDesde_);
    auto* lblHasta = new QLabel(QStringLiteral("&Hasta :"), marco);
    lblHasta->setObjectName(QStringLiteral("lblHasta"));
    lblHasta->setGeometry(Twips::Rectangulo(*this, 1980, 300, 675, 315));
    lblHasta->setBuddy(txtPagHasta_);

    const QStringList leyendas = {QStringLiteral("&Preliminar"), QStringLiteral("&Cancelar")};
    for (int indice = 0; indice < leyendas.size(); ++indice) {
        auto* boton = new QPushButton(leyendas[indice], this);
        boton->setObjectName(QStringLiteral("cmdAccion_%1").arg(indice));
        boton->setGeometry(Twips::Rectangulo(*this, indice == 0 ? 2100 : 3840, 2400, 1620, 375));
        boton->setAutoDefault(false);
        // Only Preliminar is the default, with autoDefault off on both buttons, so Enter in a page
        // box runs the range check rather than whichever button has focus.
        boton->setDefault(indice == 0);
        // Both buttons share cmdAccion_Click: index 0 is Preliminar and 1 is Cancelar.
        connect(boton, &QPushButton::clicked, this, [this, indice] { cmdAccion_Click(indice); });
    }
    setTabOrder(txtPagDesde_, txtPagHasta_);
}

QLineEdit* frmImpxPag::Caja_Pagina(QWidget* marco, const QString& nombre, const QRect& lugar)
{
    auto* caja = new QLineEdit(marco);
    caja->setObjectName(nombre);
    caja->setGeometry(lugar);
    // The dialog sees each key for the box first, through eventFilter.
    caja->installEventFilter(this);
    return caja;
}

void frmImpxPag::Form_Load()
{
    // The shell proposes ten pages, the modules fifteen.
    txtPagDesde_->setText(QStringLiteral("1"));
    txtPagHasta_->setText(variante_ == VariantePrevia::Shell ? QStringLiteral("10") : QStringLiteral("15"));
}

void frmImpxPag::Presenta_Total(int nHojas, const QString& sNombreArchivo, bool paginaFinalEsTotal)
{
    setWindowTitle(QStringLiteral("Impresión de ") + QString::number(nHojas) + QStringLiteral(" páginas"));
    txtTotPaginas_->setText(QString::number(nHojas));
    // The file name is kept for the preview that Preliminar opens.
    tag_ = sNombreArchivo;
    // Otherwise Hasta keeps Form_Load's proposal: for 40 pages the shell shows 1 to 10, the
    // modules 1 to 15.
    if (paginaFinalEsTotal)
        txtPagHasta_->setText(QString::number(nHojas));
}

bool frmImpxPag::eventFilter(QObject* objeto, QEvent* evento)
{
    if ((objeto == txtPagDesde_ || objeto == txtPagHasta_) && evento->type() == QEvent::KeyPress)
        return Caracter_Rechazado(static_cast<const QKeyEvent&>(*evento));
    return QDialog::eventFilter(objeto, evento);
}

// The first check that fails, in the order the user reads the boxes; empty when all pass.
QString frmImpxPag::Falla_Del_Rango() const
{
    if (txtPagDesde_->text().trimmed().isEmpty())
        return FaltaInicio;
    const double desde = Valor_Caja(*txtPagDesde_);
    // A Desde of "0" or "." reads as 0 and fails here.
    if (desde <= 0)
        return variante_ == VariantePrevia::Shell ? InicioMenorQueUnoShell : InicioMenorQueUno;
    // The shell lets a range start past the last page: it previews one empty page.
    if (variante_ != VariantePrevia::Shell && desde > Valor_Caja(*txtTotPaginas_))
        return InicioMayorQueTotal;
    if (txtPagHasta_->text().trimmed().isEmpty())
        return FaltaFin;
    // For example, Desde 5 with Hasta 3 fails here.
    if (Valor_Caja(*txtPagHasta_) < desde)
        return FinAntesDeInicio;
    return {};
}

void frmImpxPag::cmdAccion_Click(int Index)
{
    if (Index == 1) {
        reject();
        return;
    }
    const QString falla = Falla_Del_Rango();
    if (!falla.isEmpty()) {
        // The box takes the window title, "Impresión de N páginas".
        ui::MsgBox(falla, ui::Buttons::Ok, ui::Icon::Critical, windowTitle());
        return;
    }
    // A range past the last page previews up to the last page.
    rango_.iHojaDesde = Numero::Entero(Valor_Caja(*txtPagDesde_));
    rango_.iHojaHasta = Numero::Entero(Valor_Caja(*txtPagHasta_));
    // The dialog is neither accepted nor closed, so it stays open after the preview and a new
    // range can be tried. rango_ keeps the last bounds.
    ModObjetos::Muestra_Reporte(contexto_, rango_, tag_, ModObjetos::Vprevia, variante_);
}
