#include "frmPreview.h"

#include "Impresora.h"
#include "Twips.h"
#include "ui/Application.h"
#include "ui/MsgBox.h"

#include <QAction>
#include <algorithm>
#include <cmath>
#include <QDir>
#include <QFileInfo>
#include <QKeyEvent>
#include <QPainter>
#include <QPrinter>
#include <QScrollBar>
#include <QShortcut>
#include <QStyle>
#include <QToolBar>
#include <QToolButton>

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

// The report lines' size: a plain text shrunk below it to fit its sheet is
// shown enlarged to it.
constexpr int TamanoLegible = 8;
// How far an arrow key scrolls the page, in twips.
constexpr int PasoFlecha = 400;

// The page layout of one printed sheet.
struct HojaImpresa {
    const ArchivoReporte::Hoja* hoja = nullptr;
    QPageLayout::Orientation orientacion = QPageLayout::Portrait;
};

} // namespace

// ---- PaginaPrevia --------------------------------------------------------------

// The sheet's corner at the frame's corner, where the printout has it.
PaginaPrevia::PaginaPrevia(VariantePrevia variante, QWidget* parent)
    : QWidget(parent), variante_(variante), fondo_(ArchivoReporte::ColorPagina()),
      twips_(variante == VariantePrevia::Shell ? QSize(17500, 20000) : QSize(17000, 30000))
{
    setGeometry(Twips::Rectangulo(*this, 0, 0, twips_.width(), twips_.height()));
}

void PaginaPrevia::Fija_Escala(double escala, const QSize& hoja)
{
    escala_ = escala;
    const QSize cubierta = hoja.isEmpty() ? twips_ : hoja;
    resize(Twips::Pixeles_X(*this, int(std::ceil(cubierta.width() * escala))),
           Twips::Pixeles_Y(*this, int(std::ceil(cubierta.height() * escala))));
    update();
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
    DibujoHoja::Escala_Twips(painter, logicalDpiX() * escala_, logicalDpiY() * escala_);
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
    Arma_Teclas();
}

// The white frame of the page pictures, with picture 0 in it. The frame is
// cut at the window's edge; the page pictures inside it are moved by the
// scroll bars and may lie beyond it.
void frmPreview::Arma_Fondo(const QRect& lugar)
{
    picFondo_ = new FondoPrevia(this);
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
        QKeySequence tecla;
    };
    const QList<Boton> botones = {
        {QString(), QIcon(), QKeySequence()},
        {QStringLiteral("Pag Anterior"), style()->standardIcon(QStyle::SP_ArrowLeft), QKeySequence(Qt::Key_PageUp)},
        {QStringLiteral("Pag Sgt"), style()->standardIcon(QStyle::SP_ArrowRight), QKeySequence(Qt::Key_PageDown)},
        {QStringLiteral("Imprimir"),
         QIcon::fromTheme(QStringLiteral("document-print"), style()->standardIcon(QStyle::SP_FileIcon)),
         QKeySequence(Qt::CTRL | Qt::Key_P)},
        {QStringLiteral("Salir"), style()->standardIcon(QStyle::SP_DialogCloseButton), QKeySequence(Qt::Key_Escape)},
    };
    for (int indice = 1; indice <= botones.size(); ++indice) {
        const Boton& boton = botones[indice - 1];
        QAction* accion = boton.texto.isEmpty() ? tlbPrevia_->addSeparator()
                                                : tlbPrevia_->addAction(boton.icono, boton.texto);
        accion->setObjectName(QStringLiteral("tlbPrevia_%1").arg(indice));
        connect(accion, &QAction::triggered, this, [this, indice] { tlbPrevia_ButtonClick(indice); });
        if (boton.texto.isEmpty())
            continue;
        // The key in the desktop's own words (Spanish with Qt's translations).
        accion->setShortcut(boton.tecla);
        accion->setToolTip(boton.texto + QStringLiteral(" (") + boton.tecla.toString(QKeySequence::NativeText)
                           + QLatin1Char(')'));
        QWidget* pulsador = tlbPrevia_->widgetForAction(accion);
        pulsador->setObjectName(QStringLiteral("tlbPrevia_boton_%1").arg(indice));
        pulsador->setFocusPolicy(Qt::TabFocus);
        pulsador->installEventFilter(this);
    }
}

// The keys without a button of their own: first and last page, and the
// arrows that scroll the page on show.
void frmPreview::Arma_Teclas()
{
    const auto tecla = [this](QKeyCombination combinacion, auto accion) {
        connect(new QShortcut(QKeySequence(combinacion), this), &QShortcut::activated, this, accion);
    };
    tecla(Qt::CTRL | Qt::Key_Home, [this] { pMostrar(0); });
    tecla(Qt::CTRL | Qt::Key_End, [this] { Ir_A_Pagina(Numero_Paginas() - 1); });
    const auto desplaza = [](QScrollBar* barra, int paso) { barra->setValue(barra->value() + paso); };
    const auto lineaLeida = [this](int paso) {
        if (picFondo_->hasFocus())
            picFondo_->Paso_Linea(paso);
    };
    tecla(QKeyCombination(Qt::Key_Up), [=, this] {
        desplaza(vsbPic_[0], -PasoFlecha);
        lineaLeida(-1);
    });
    tecla(QKeyCombination(Qt::Key_Down), [=, this] {
        desplaza(vsbPic_[0], PasoFlecha);
        lineaLeida(1);
    });
    tecla(QKeyCombination(Qt::Key_Left), [=, this] { desplaza(HScroll1_, -PasoFlecha); });
    tecla(QKeyCombination(Qt::Key_Right), [=, this] { desplaza(HScroll1_, PasoFlecha); });
}

// Enter presses the toolbar button with the focus, as Space does.
bool frmPreview::eventFilter(QObject* objeto, QEvent* evento)
{
    if (evento->type() == QEvent::KeyPress) {
        const auto* tecla = static_cast<QKeyEvent*>(evento);
        const bool enter = tecla->key() == Qt::Key_Return || tecla->key() == Qt::Key_Enter;
        auto* boton = qobject_cast<QToolButton*>(objeto);
        if (enter && boton && !(tecla->modifiers() & ~Qt::KeypadModifier)) {
            boton->click();
            return true;
        }
    }
    return QDialog::eventFilter(objeto, evento);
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
    // A plain text shrunk to fit its sheet is shown at the report lines' size.
    const int tamano = reporte.tamanoTextoPlano;
    const bool ampliada = tamano > 0 && tamano < TamanoLegible;
    const double escala = ampliada ? double(TamanoLegible) / tamano : 1.0;
    const QSize cubierta = ampliada ? reporte.hojaTextoPlano : QSize();
    PaginaPrevia& primera = *picPrevia_.first();
    primera.Fija_Escala(escala, cubierta);
    primera.Fija_Hoja(enRango.isEmpty() ? ArchivoReporte::Hoja() : *enRango.first());
    primera.Fija_Fondo(reporte.ultimoColor.isValid() ? reporte.ultimoColor : ArchivoReporte::ColorPagina());
    for (qsizetype i = 1; i < enRango.size(); ++i) {
        const ArchivoReporte::Hoja& hoja = *enRango[i];
        PaginaPrevia* pagina = Nueva_Pagina(hoja.fondo.isValid() ? hoja.fondo : ArchivoReporte::ColorPagina());
        pagina->Fija_Hoja(hoja);
        pagina->Fija_Escala(escala, cubierta);
        picPrevia_.append(pagina);
    }
    iNroHoja_ = int(picPrevia_.size()) - 1;
    if (ampliada)
        Ajusta_Barras();
}

// An enlarged page is scrolled as far as it reaches.
void frmPreview::Ajusta_Barras()
{
    const PaginaPrevia& pagina = *picPrevia_.first();
    const auto twips = [](int pixeles, int puntosPorPulgada) {
        return int(std::ceil(pixeles * 1440.0 / puntosPorPulgada));
    };
    const int ancho = twips(pagina.width() - picFondo_->width(), logicalDpiX());
    const int alto = twips(pagina.height() - picFondo_->height(), logicalDpiY());
    HScroll1_->setMaximum(std::max(HScroll1_->maximum(), ancho));
    for (QScrollBar* barra : std::as_const(vsbPic_))
        barra->setMaximum(std::max(barra->maximum(), alto));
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
    int indice = iNroHoja_;
    if (Nrohoja == 0)
        indice = 0;
    else if (Nrohoja == -2 && iNroHoja_ > 0)
        indice = iNroHoja_ - 1;
    else if (Nrohoja == -1 && iNroHoja_ < Numero_Paginas() - 1)
        indice = iNroHoja_ + 1;
    Ir_A_Pagina(indice);
}

// Shows a page picture from its top.
void frmPreview::Ir_A_Pagina(int indice)
{
    Muestra_Pagina(indice);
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
    picFondo_->Fija_Pagina(indice + 1, Numero_Paginas(), ArchivoReporte::Lineas_De_Texto(pagina->hoja()));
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

void frmPreview::reject()
{
    tlbPrevia_ButtonClick(5);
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
