#include "frmPreview.h"

#include "Impresora.h"
#include "Twips.h"
#include "ui/Application.h"
#include "ui/MsgBox.h"

#include <QAction>
#include <algorithm>
#include <QDir>
#include <QFileInfo>
#include <QPainter>
#include <QPrinter>
#include <QScrollBar>
#include <QStyle>
#include <QToolBar>

namespace {

const QString TituloVentana = QStringLiteral("Presentación Preliminar");
const QString MensajeSinArchivo = QStringLiteral("Archivo Físico del Reporte no Existe");
const QString TituloSinArchivo = QStringLiteral("Error al Imprimir");

// Failures that have no message of their own are shown as the window's
// technical errors, with the old runtime's numbers.
constexpr int ErrorAccesoArchivo = 75;
const QString DescripcionAccesoArchivo = QStringLiteral("Error de acceso a la ruta o el archivo");
constexpr int ErrorImpresora = 482;
const QString DescripcionImpresora = QStringLiteral("Error de impresora");

void Muestra_Error_Tecnico(int numero, const QString& descripcion)
{
    ui::MsgBox(QStringLiteral("Error tecnico:  %1\n%2\nIntente nuevamente por favor.").arg(numero).arg(descripcion),
               ui::Buttons::Ok, ui::Icon::Critical, QStringLiteral("Error"));
}

// The page layout of one printed sheet.
struct HojaImpresa {
    const ArchivoReporte::Hoja* hoja = nullptr;
    QPageLayout::Orientation orientacion = QPageLayout::Portrait;
};

} // namespace

// ---- PaginaPrevia --------------------------------------------------------------

PaginaPrevia::PaginaPrevia(VariantePrevia variante, QWidget* parent)
    : QWidget(parent), variante_(variante), fondo_(ArchivoReporte::ColorPagina())
{
    setGeometry(variante == VariantePrevia::Shell ? Twips::Rectangulo(*this, 0, -120, 17500, 20000)
                                                  : Twips::Rectangulo(*this, -100, 0, 17000, 30000));
}

void PaginaPrevia::Fija_Hoja(const ArchivoReporte::Hoja& hoja)
{
    hoja_ = hoja;
    update();
}

void PaginaPrevia::Fija_Fondo(const QColor& fondo)
{
    fondo_ = fondo;
    update();
}

void PaginaPrevia::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), fondo_);
    painter.setRenderHint(QPainter::TextAntialiasing);
    DibujoHoja::Escala_Twips(painter, logicalDpiX(), logicalDpiY());
    DibujoHoja::Dibuja_Hoja(painter, hoja_, Superficie::Pantalla, variante_);
}

// ---- frmPreview ----------------------------------------------------------------

frmPreview::frmPreview(const ProgramContext& contexto, const RangoHojas& rango, VariantePrevia variante,
                       QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      contexto_(contexto), rango_(rango), variante_(variante)
{
    Arma_Ventana();
}

frmPreview::~frmPreview() = default;

void frmPreview::Arma_Ventana()
{
    setObjectName(QStringLiteral("frmPreview"));
    setWindowTitle(TituloVentana);
    if (variante_ == VariantePrevia::Shell)
        Arma_Ventana_Shell();
    else
        Arma_Ventana_Modulos();
    Arma_Barra();
}

// The white frame of the page pictures, with picture 0 in it. The frame is
// cut at the window's edge; the page pictures inside it are moved by the
// scroll bars and may lie beyond it.
void frmPreview::Arma_Fondo(const QRect& lugar)
{
    picFondo_ = new QWidget(this);
    picFondo_->setObjectName(QStringLiteral("picFondo"));
    picFondo_->setGeometry(lugar.intersected(rect()));
    picFondo_->setProperty("contenidoDesplazable", true);
    picFondo_->setAutoFillBackground(true);
    QPalette blanco = picFondo_->palette();
    blanco.setColor(QPalette::Window, Qt::white);
    picFondo_->setPalette(blanco);
    picPrevia_.append(Nueva_Pagina(ArchivoReporte::ColorPagina()));
    picPrevia_.first()->show();
}

void frmPreview::Arma_Ventana_Modulos()
{
    ui::setFixedWindow(*this, Twips::Pixeles_X(*this, 9510), Twips::Pixeles_Y(*this, 5760));
    move(Twips::Pixeles_X(*this, 75), Twips::Pixeles_Y(*this, 915));

    Arma_Fondo(Twips::Rectangulo(*this, 0, 0, 12015, 5325));

    vsbPic_.append(Barra_Vertical(0, 400));
    // At the window's right edge, which the layout's width passes by a pixel.
    const QRect barra = Twips::Rectangulo(*this, 9240, 0, 280, 5055);
    vsbPic_[0]->setGeometry(barra.translated(qMin(0, width() - barra.right() - 1), 0));
    vsbPic_.append(Barra_Vertical(1, 350));
    vsbPic_[1]->setGeometry(Twips::Rectangulo(*this, 240, 480, 280, 4440));
    vsbPic_[1]->hide();

    Arma_Barra_Horizontal(7900, 45, Twips::Rectangulo(*this, 0, 5040, 9495, 285));
}

// The shell's window: taller, larger pages. One vertical bar shows, at the
// right edge; the left one is kept in step, hidden, as in the modules'
// window, since two bars side by side of one page read as two pages.
void frmPreview::Arma_Ventana_Shell()
{
    ui::setFixedWindow(*this, Twips::Pixeles_X(*this, 9585), Twips::Pixeles_Y(*this, 6465));
    move(Twips::Pixeles_X(*this, 45), Twips::Pixeles_Y(*this, 330));
    Arma_Fondo(Twips::Rectangulo(*this, 290, -360, 12900, 6400));

    vsbPic_.append(Barra_Vertical(0, 400));
    vsbPic_.append(Barra_Vertical(1, 350));
    const int alto = Twips::Pixeles_Y(*this, 5700);
    const int ancho = Twips::Pixeles_X(*this, 255);
    vsbPic_[0]->setGeometry(width() - ancho, 0, ancho, alto);
    vsbPic_[1]->setGeometry(0, 0, ancho, alto);
    vsbPic_[1]->hide();
    for (QScrollBar* barra : std::as_const(vsbPic_)) {
        barra->setRange(0, 10000);
        barra->setPageStep(600);
    }

    Arma_Barra_Horizontal(9000, 1000, QRect(0, alto, width(), Twips::Pixeles_Y(*this, 255)));
    // The page pictures show left of the vertical bar.
    picFondo_->setGeometry(0, 0, width() - ancho, alto);
}

void frmPreview::Arma_Barra_Horizontal(int maximo, int pasoGrande, const QRect& lugar)
{
    HScroll1_ = new QScrollBar(Qt::Horizontal, this);
    HScroll1_->setObjectName(QStringLiteral("HScroll1"));
    HScroll1_->setRange(0, maximo);
    HScroll1_->setSingleStep(45);
    HScroll1_->setPageStep(pasoGrande);
    HScroll1_->setGeometry(lugar);
    connect(HScroll1_, &QScrollBar::valueChanged, this, [this] { HScroll1_Change(); });
}

QScrollBar* frmPreview::Barra_Vertical(int indice, int paso)
{
    auto* barra = new QScrollBar(Qt::Vertical, this);
    barra->setObjectName(QStringLiteral("vsbPic_%1").arg(indice));
    barra->setRange(0, 11000);
    barra->setSingleStep(paso);
    barra->setPageStep(paso);
    connect(barra, &QScrollBar::valueChanged, this, [this, indice] { vsbPic_Change(indice); });
    return barra;
}

void frmPreview::Arma_Barra()
{
    tlbPrevia_ = new QToolBar(this);
    tlbPrevia_->setObjectName(QStringLiteral("tlbPrevia"));
    // Along the window's bottom edge, as wide as the window.
    const int arriba = variante_ == VariantePrevia::Shell ? 5955 : 5400;
    tlbPrevia_->setGeometry(Twips::Rectangulo(*this, 0, arriba, 9585, 360).intersected(rect()));
    tlbPrevia_->setToolButtonStyle(Qt::ToolButtonIconOnly);
    struct Boton {
        QString texto;
        QIcon icono;
    };
    const QList<Boton> botones = {
        {QString(), QIcon()},
        {QStringLiteral("Pag Anterior"), style()->standardIcon(QStyle::SP_ArrowLeft)},
        {QStringLiteral("Pag Sgt"), style()->standardIcon(QStyle::SP_ArrowRight)},
        {QStringLiteral("Imprimir"), QIcon::fromTheme(QStringLiteral("document-print"),
                                                     style()->standardIcon(QStyle::SP_FileIcon))},
        {QStringLiteral("Salir"), style()->standardIcon(QStyle::SP_DialogCloseButton)},
    };
    for (int indice = 1; indice <= botones.size(); ++indice) {
        const Boton& boton = botones[indice - 1];
        QAction* accion = boton.texto.isEmpty() ? tlbPrevia_->addSeparator()
                                                : tlbPrevia_->addAction(boton.icono, boton.texto);
        accion->setObjectName(QStringLiteral("tlbPrevia_%1").arg(indice));
        connect(accion, &QAction::triggered, this, [this, indice] { tlbPrevia_ButtonClick(indice); });
    }
}

PaginaPrevia* frmPreview::Nueva_Pagina(const QColor& fondo)
{
    auto* pagina = new PaginaPrevia(variante_, picFondo_);
    pagina->setObjectName(QStringLiteral("picPrevia_%1").arg(picPrevia_.size()));
    pagina->Fija_Fondo(fondo);
    pagina->hide();
    return pagina;
}

void frmPreview::Form_Load()
{
    sObject_ = PresPrevia;
    pDesencripta(sRut, PresPrevia);
    pMostrar(0);
}

void frmPreview::pDesencripta(const QString& sNombreArchivo, const QString& sTipo)
{
    if (sTipo != PresPrevia)
        sObject_ = Imprimir;
    const QString ruta = QDir(contexto_.RutaReportes).filePath(sNombreArchivo);
    if (!QFileInfo(ruta).isFile()) {
        ui::MsgBox(MensajeSinArchivo, ui::Buttons::Ok, ui::Icon::Critical, TituloSinArchivo);
        return;
    }
    const std::optional<ArchivoReporte::Reporte> reporte
        = ArchivoReporte::Lee(ruta, variante_ == VariantePrevia::Shell);
    if (!reporte) {
        Muestra_Error_Tecnico(ErrorAccesoArchivo, DescripcionAccesoArchivo);
        return;
    }
    if (sObject_ == Imprimir)
        Imprime(*reporte, ruta);
    else
        Arma_Paginas(*reporte);
}

// Page picture 0 takes the first sheet in range and the file's last colour;
// every further sheet gets a picture of its own in the colour set when it began.
void frmPreview::Arma_Paginas(const ArchivoReporte::Reporte& reporte)
{
    while (picPrevia_.size() > 1)
        delete picPrevia_.takeLast();
    QList<const ArchivoReporte::Hoja*> enRango;
    for (const ArchivoReporte::Hoja& hoja : reporte.hojas) {
        if (rango_.Incluye(hoja.indice))
            enRango.append(&hoja);
    }
    PaginaPrevia& primera = *picPrevia_.first();
    primera.Fija_Hoja(enRango.isEmpty() ? ArchivoReporte::Hoja() : *enRango.first());
    primera.Fija_Fondo(reporte.ultimoColor.isValid() ? reporte.ultimoColor : ArchivoReporte::ColorPagina());
    for (qsizetype i = 1; i < enRango.size(); ++i) {
        const ArchivoReporte::Hoja& hoja = *enRango[i];
        PaginaPrevia* pagina = Nueva_Pagina(hoja.fondo.isValid() ? hoja.fondo : ArchivoReporte::ColorPagina());
        pagina->Fija_Hoja(hoja);
        picPrevia_.append(pagina);
    }
    iNroHoja_ = int(picPrevia_.size()) - 1;
}

// Each sheet in range goes on a sheet of paper of its own, in the order of
// the file, in the orientation that the tags read so far set. The register
// module's and the shell's windows turn only to landscape. Every job starts
// in portrait.
void frmPreview::Imprime(const ArchivoReporte::Reporte& reporte, const QString& ruta)
{
    QList<HojaImpresa> plan;
    QPageLayout::Orientation orientacion = QPageLayout::Portrait;
    for (const ArchivoReporte::Hoja& hoja : reporte.hojas) {
        for (const QString& valor : hoja.orientaciones) {
            if (valor == QLatin1String("H"))
                orientacion = QPageLayout::Landscape;
            else if (variante_ == VariantePrevia::Exportadores)
                orientacion = QPageLayout::Portrait;
        }
        if (rango_.Incluye(hoja.indice))
            plan.append({&hoja, orientacion});
    }
    // A file with nothing to draw prints nothing; a blank sheet between
    // others is printed as the page it is.
    const bool algoQueDibujar = std::any_of(plan.cbegin(), plan.cend(),
                                            [](const HojaImpresa& h) { return !h.hoja->comandos.isEmpty(); });
    if (!algoQueDibujar)
        return;

    const std::unique_ptr<QPrinter> impresora = Impresora::Para(ruta);
    impresora->setPageOrientation(plan.first().orientacion);
    QPainter painter;
    bool impreso = painter.begin(impresora.get());
    for (qsizetype i = 0; impreso && i < plan.size(); ++i) {
        if (i > 0) {
            impresora->setPageOrientation(plan[i].orientacion);
            if (!impresora->newPage()) {
                impreso = false;
                break;
            }
        }
        painter.save();
        DibujoHoja::Escala_Twips(painter, impresora->resolution(), impresora->resolution());
        DibujoHoja::Dibuja_Hoja(painter, *plan[i].hoja, Superficie::Papel, variante_);
        painter.restore();
    }
    if (painter.isActive())
        impreso = painter.end() && impreso;
    if (!impreso) {
        Muestra_Error_Tecnico(ErrorImpresora, DescripcionImpresora);
        return;
    }
    // Without a printer the job went to a file: say where.
    const QString pdf = Impresora::Pdf_Anunciado(*impresora);
    if (!pdf.isEmpty())
        ui::MsgBox(QStringLiteral("Se imprimió en el archivo ") + QDir::toNativeSeparators(pdf), ui::Buttons::Ok,
                   ui::Icon::Information, windowTitle());
}

void frmPreview::pMostrar(int Nrohoja)
{
    if (Nrohoja == 0)
        Muestra_Pagina(0);
    else if (Nrohoja == -2 && iNroHoja_ > 0)
        Muestra_Pagina(iNroHoja_ - 1);
    else if (Nrohoja == -1 && iNroHoja_ < Numero_Paginas() - 1)
        Muestra_Pagina(iNroHoja_ + 1);
    for (QScrollBar* barra : std::as_const(vsbPic_))
        barra->setValue(0);
}

void frmPreview::Muestra_Pagina(int indice)
{
    iNroHoja_ = indice;
    PaginaPrevia* pagina = picPrevia_.at(indice);
    pagina->move(pagina->x(), 0);
    for (PaginaPrevia* otra : std::as_const(picPrevia_))
        otra->setVisible(otra == pagina);
}

void frmPreview::tlbPrevia_ButtonClick(int indice)
{
    switch (indice) {
    case 2: pMostrar(-2); break;
    case 3: pMostrar(-1); break;
    case 4:
        sObject_ = Imprimir;
        pDesencripta(sRut, sObject_);
        // The shell confirms the job; a range printed ends its preview.
        if (variante_ == VariantePrevia::Shell) {
            ui::MsgBox(QStringLiteral("Reporte generado Satisfactoriamente"), ui::Buttons::Ok, ui::Icon::None,
                       QStringLiteral("Impresión "));
            if (rango_.bRangoHojas)
                accept();
        }
        break;
    case 5: accept(); break;
    default: break;
    }
}

void frmPreview::vsbPic_Change(int indice)
{
    const int valor = vsbPic_.at(indice)->value();
    PaginaPrevia* pagina = picPrevia_.at(iNroHoja_);
    pagina->move(pagina->x(), -Twips::Pixeles_Y(*this, valor));
    for (QScrollBar* barra : std::as_const(vsbPic_))
        barra->setValue(valor);
}

void frmPreview::HScroll1_Change()
{
    PaginaPrevia* pagina = picPrevia_.at(iNroHoja_);
    pagina->move(-Twips::Pixeles_X(*this, HScroll1_->value()), pagina->y());
}
