/*
 * Implements the amounts dialog, laid out at fixed pixel places from a Diseno. A general frame
 * holds the currency, the destination and the exchange rate. Below it, one frame per row holds
 * four amount boxes (base, ISC, IGV and other), followed by a total and two commands. Text
 * changes, list activations and command clicks all run through Protegido. The arithmetic lives in
 * ModImportes on Fila values: Lee_Filas reads each box with its enabled state, and Escribe_Filas
 * writes back only the texts that differ. The window filters its boxes' and lists' keys and focus,
 * turning a box into its edit form on entry and its display pattern on exit.
 */
#include "VentanaImportes.h"

#include "CampoEntrada.h"
#include "ModCyV.h"
#include "ModGen01.h"
#include "Utilidades.h"
#include "Ventanas.h"
#include "db/DbError.h"
#include "ui/ControlNames.h"
#include "ui/FocusMoves.h"
#include "ui/MsgBox.h"
#include "ui/Palette.h"
#include "ui/WindowExit.h"

#include <QComboBox>
#include <QFocusEvent>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>

using namespace ModImportes;

namespace {

// The text a newly opened box starts with.
const QString Cero = QStringLiteral("0.00");
// The longest edit form KeyPress lets a box reach.
constexpr int LargoEdicion = 13;

// Places, in pixels: the general data, then one frame per row.
constexpr int Margen = 6;
// Height of the general-data frame; the first row frame starts 6 pixels below it.
constexpr int AltoGenerales = 92;
// Height of each row frame; consecutive frames are 2 pixels apart.
constexpr int AltoFila = 58;
constexpr int AnchoCaja = 130;
constexpr int AltoCaja = 21;

bool esEnter(const QKeyEvent& tecla)
{
    return tecla.key() == Qt::Key_Return || tecla.key() == Qt::Key_Enter;
}

} // namespace

VentanaImportes::VentanaImportes(ContextoCyV& contexto, QWidget* owner, const Comprobante& comprobante,
                                 const Diseno& diseno)
    : QDialog(owner, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      contexto_(contexto), owner_(owner), comprobante_(comprobante)
{
    ui::setHoldsRecord(*this);
    ui::setEscapeStays(*this);
    setObjectName(QLatin1String(diseno.nombre));
    setWindowTitle(diseno.titulo);
    Arma_Controles(diseno);
}

void VentanaImportes::Arma_Controles(const Diseno& diseno)
{
    const auto etiqueta = [](QWidget* padre, const QString& nombre, const QString& texto, QRect lugar) {
        auto* nueva = new QLabel(texto, padre);
        nueva->setObjectName(nombre);
        nueva->setGeometry(lugar);
        return nueva;
    };
    const auto lista = [this](QWidget* padre, const char* nombre, QRect lugar) {
        auto* nueva = new QComboBox(padre);
        nueva->setObjectName(QLatin1String(nombre));
        nueva->setGeometry(lugar);
        // The lists' Enter key and the destination's focus are handled in eventFilter.
        nueva->installEventFilter(this);
        return nueva;
    };
    const auto comando = [this](const char* nombre, const QString& texto) {
        auto* nuevo = new QPushButton(texto, this);
        nuevo->setObjectName(QLatin1String(nombre));
        // Not auto-default, so focusing a command does not make it the dialog's default button.
        nuevo->setAutoDefault(false);
        return nuevo;
    };
    const int ancho = diseno.ancho;
    // The width inside the left and right margins, shared by every frame.
    const int interior = ancho - 2 * Margen;

    Frame1_ = new QGroupBox(QStringLiteral("Datos generales"), this);
    Frame1_->setObjectName(QStringLiteral("Frame1"));
    Frame1_->setGeometry(Margen, 2, interior, AltoGenerales);
    lblmoneda_ = etiqueta(Frame1_, QStringLiteral("lblmoneda"), QStringLiteral("Tipo de moneda del comprobante original:"),
                          QRect(10, 20, 230, 18));
    cboTipoMoneda_ = lista(Frame1_, "cboTipoMoneda", QRect(245, 17, 200, AltoCaja + 1));
    lbldestino_ = etiqueta(Frame1_, QStringLiteral("lbldestino"), diseno.etiquetaDestino, QRect(10, 44, 98, 18));
    cboTipoDestino_ = lista(Frame1_, "cboTipoDestino", QRect(110, 41, interior - 118, AltoCaja + 1));
    cboTipoDestino_->setEnabled(false);
    LblTipoCambio_ = etiqueta(Frame1_, QStringLiteral("LblTipoCambio"), QStringLiteral("Tipo de cambio:"),
                              QRect(10, 68, 110, 18));
    TxtTipoCambio_ = new QLineEdit(Frame1_);
    TxtTipoCambio_->setObjectName(QStringLiteral("TxtTipoCambio"));
    TxtTipoCambio_->setGeometry(120, 65, 70, AltoCaja);
    TxtTipoCambio_->setMaxLength(7);
    TxtTipoCambio_->setAlignment(Qt::AlignRight);
    TxtTipoCambio_->setEnabled(false);
    // The rate stays hidden until Muestra_Tipo_Cambio shows it.
    LblTipoCambio_->hide();
    TxtTipoCambio_->hide();
    ui::tieLabel(*lblmoneda_, *cboTipoMoneda_);
    ui::tieLabel(*lbldestino_, *cboTipoDestino_);
    ui::tieLabel(*LblTipoCambio_, *TxtTipoCambio_);
    connect(TxtTipoCambio_, &QLineEdit::textChanged, this, [this] { Protegido([this] { TxtTipoCambio_Change(); }); });

    const QString nombresCaja[4] = {QStringLiteral("TxtVenta1"), QStringLiteral("TxtMonto_ISC1"),
                                    QStringLiteral("TxtMonto_IGV1"), QStringLiteral("TxtMonto_Tributo1")};
    const QString nombresEtiqueta[4] = {QStringLiteral("lblVenta"), QStringLiteral("lblISC"), QStringLiteral("lblIGV"),
                                        QStringLiteral("lblTributo")};
    const QString titulos[4] = {QStringLiteral("Base imponible"), QStringLiteral("Monto ISC"),
                                QStringLiteral("Monto IGV"), QStringLiteral("Otros tributos y cargos")};
    // Four equal columns across the frame's inner width. For example, a 600-pixel window gives an
    // interior of 588 and a step of 142.
    const int paso = (interior - 20) / 4;
    int arriba = AltoGenerales + 6;
    for (int r = 1; r <= diseno.filas; ++r) {
        auto* marco = new QGroupBox(this);
        // Row frames are named from Frame2 on, since Frame1 is the general data.
        marco->setObjectName(QStringLiteral("Frame%1").arg(r + 1));
        marco->setGeometry(Margen, arriba, interior, AltoFila);
        marcos_ << marco;
        for (int c = 0; c < 4; ++c) {
            const int izquierda = 10 + c * paso;
            etiquetas_[c] << etiqueta(marco, QStringLiteral("%1_%2").arg(nombresEtiqueta[c]).arg(r), titulos[c],
                                      QRect(izquierda, 16, paso - 6, 16));
            auto* caja = new QLineEdit(marco);
            caja->setObjectName(QStringLiteral("%1_%2").arg(nombresCaja[c]).arg(r));
            caja->setGeometry(izquierda, 33, AnchoCaja, AltoCaja);
            caja->setAlignment(Qt::AlignRight);
            // Boxes start disabled; Abre_Caja and Llena_Filas enable them.
            caja->setEnabled(false);
            // The window sees the keys first; the paste refusal after it.
            caja->installEventFilter(this);
            CampoEntrada::Rechaza_Pegado(*caja);
            cajas_[c] << caja;
            // Each text change runs Cambio for its column and its one-based row.
            connect(caja, &QLineEdit::textChanged, this,
                    [this, c, r] { Protegido([this, c, r] { Cambio(Columna(c), r); }); });
        }
        arriba += AltoFila + 2;
    }

    // The caption ends 5 pixels left of the 150-pixel total box at the right edge.
    LblTotal_ = etiqueta(this, QLatin1String(diseno.nombreTotal), diseno.etiquetaTotal,
                         QRect(Margen + interior - 150 - 260, arriba + 8, 255, 18));
    LblTotal_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    Lbltotal_ = etiqueta(this, QStringLiteral("Lbltotal"), QString(), QRect(Margen + interior - 150, arriba + 6, 150, 22));
    Lbltotal_->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    Lbltotal_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    arriba += 38;

    cmdGrabar_ = comando("cmdGrabar", QStringLiteral("&Aceptar"));
    cmdSalir_ = comando("cmdSalir", QStringLiteral("&Salir"));
    cmdGrabar_->setGeometry(Margen + interior - 230, arriba, 110, 27);
    cmdSalir_->setGeometry(Margen + interior - 110, arriba, 110, 27);
    // The fixed height follows from the rows. With two rows, the offset is 98 + 2 × 60 + 38 = 256,
    // giving a height of 291.
    setFixedSize(ancho, arriba + 27 + Margen + 2);

    // activated fires only on the user's choice, so programmatic choices such as Elige_Codigo's
    // run no handler.
    connect(cboTipoMoneda_, &QComboBox::activated, this, [this] {
        Protegido([this] { cboTipoMoneda_Click(); });
    });
    connect(cboTipoDestino_, &QComboBox::activated, this, [this] {
        Protegido([this] { cboTipoDestino_Click(); });
    });
    connect(cmdGrabar_, &QPushButton::clicked, this,
            [this] { Protegido([this] { cmdGrabar_Click(); }); });
    connect(cmdSalir_, &QPushButton::clicked, this,
            [this] { Protegido([this] { CmdSalir_Click(); }); });

    // Tab order: the two lists, the rows box by box, the commands.
    QList<QWidget*> orden = {cboTipoMoneda_, cboTipoDestino_};
    for (int r = 1; r <= diseno.filas; ++r)
        for (int c = 0; c < 4; ++c)
            orden << cajas_[c].at(r - 1);
    orden << cmdGrabar_ << cmdSalir_;
    // Chains each widget to the next in the order built above.
    for (qsizetype i = 1; i < orden.size(); ++i)
        setTabOrder(orden.at(i - 1), orden.at(i));
}

// ---- Public ----

QString VentanaImportes::Total() const
{
    return Lbltotal_->text();
}

QString VentanaImportes::Codigo_Moneda() const
{
    // The code is the first character of the trimmed item.
    return cboTipoMoneda_->currentText().trimmed().left(1);
}

QString VentanaImportes::Codigo_Destino() const
{
    return cboTipoDestino_->currentText().trimmed().left(1);
}

void VentanaImportes::Calcula_montos()
{
    QList<Fila> filas = Lee_Filas();
    // Calcula_Total gets the rows as read plus the rate text. The rows are written back afterwards
    // and the total shown.
    const QString total = Calcula_Total(filas, Dolares(), TxtTipoCambio_->text());
    Escribe_Filas(filas);
    Lbltotal_->setText(total);
}

void VentanaImportes::Calcula_BaseImponible_interna(int fila)
{
    // A disabled base box means the row takes no base, so its IGV is left alone.
    if (!Caja(Base, fila)->isEnabled())
        return;
    // The IGV comes from the base and ISC at the context's rate. The ISC box's enabled state is
    // passed along to Calcula_IGV.
    Caja(IGV, fila)->setText(Calcula_IGV(Caja(Base, fila)->text(), Caja(ISC, fila)->text(),
                                         Caja(ISC, fila)->isEnabled(), contexto_.sTasaIGV));
}

void VentanaImportes::TxtTipoCambio_Change()
{
    // When Punto_Inicial rewrites the text, the rewrite comes back through textChanged, and that
    // later call does the work.
    if (Punto_Inicial(TxtTipoCambio_))
        return;
    QString tasa = TxtTipoCambio_->text();
    int decimales = 3;
    // A rate failing ModCyV::Valida_Decimales is cut to its first three characters, so "12345"
    // becomes "123".
    if (ModCyV::Valida_Decimales(tasa, 3, decimales, {}))
        Calcula_montos();
    else
        TxtTipoCambio_->setText(TxtTipoCambio_->text().left(3));
}

// ---- Boxes and rows ----

bool VentanaImportes::Base_Calculada(int) const
{
    // Here no row's base counts as calculated; Lee_Fila passes this flag on to ModImportes.
    return false;
}

void VentanaImportes::Destino_Foco(bool) {}

void VentanaImportes::Termina_Carga()
{
    if (Dolares()) {
        Titulos(true);
        // Voucher types without a rate also hide the rate and the total.
        if (ModImportes::Sin_Tipo_Cambio(contexto_.nTipo))
            Oculta_Cambio_Y_Total();
    }
    bCargando_ = false;
    // An annulled voucher's amounts are shown, never accepted: the voucher
    // window refuses to save it anyway.
    if (contexto_.sEstadoCdp == QLatin1String("0"))
        cmdGrabar_->setEnabled(false);
    if (owner_)
        ModFuncionesGenerales::Centra_Formulario(*owner_, *this);
}

// Each box of a row is heard by its row's caption and its column's, as the
// user reads them: the row's own captions are one for the four boxes.
void VentanaImportes::Titula_Fila(int fila, const QString& titulo)
{
    // Rows are one-based, and marcos_ holds them in creation order.
    marcos_.at(fila - 1)->setTitle(titulo);
    for (int c = 0; c < 4; ++c)
        ui::nameByCaptions(*cajas_[c].at(fila - 1), {titulo, etiquetas_[c].at(fila - 1)->text()});
}

QLineEdit* VentanaImportes::Caja(Columna columna, int fila) const
{
    // Rows are one-based; the column is the index into cajas_.
    return cajas_[columna].at(fila - 1);
}

QList<QLineEdit*> VentanaImportes::Cajas_Fila(int fila) const
{
    return {Caja(Base, fila), Caja(ISC, fila), Caja(IGV, fila), Caja(Otros, fila)};
}

Fila VentanaImportes::Lee_Fila(int fila) const
{
    const auto lee = [this, fila](Columna columna) {
        const QLineEdit* caja = Caja(columna, fila);
        // The enabled state travels with the text because the calculation depends on it.
        return ModImportes::Caja{caja->text(), caja->isEnabled()};
    };
    return Fila{lee(Base), lee(ISC), lee(IGV), lee(Otros), Base_Calculada(fila)};
}

QList<Fila> VentanaImportes::Lee_Filas() const
{
    QList<Fila> filas;
    for (int r = 1; r <= Filas(); ++r)
        filas << Lee_Fila(r);
    return filas;
}

void VentanaImportes::Escribe_Fila(int fila, const Fila& valores)
{
    const ModImportes::Caja* cajas[4] = {&valores.base, &valores.isc, &valores.igv, &valores.otros};
    for (int c = 0; c < 4; ++c) {
        QLineEdit* caja = Caja(Columna(c), fila);
        // Only changed texts are set, so writing the rows back fires no textChanged, and so no
        // further Cambio, for unchanged boxes.
        if (caja->text() != cajas[c]->texto)
            caja->setText(cajas[c]->texto);
    }
}

void VentanaImportes::Escribe_Filas(const QList<Fila>& valores)
{
    for (int r = 1; r <= valores.size(); ++r)
        Escribe_Fila(r, valores.at(r - 1));
}

void VentanaImportes::Abre_Caja(QLineEdit* caja)
{
    caja->setEnabled(true);
    // Setting "0.00" fires the box's textChanged and hence its Cambio.
    caja->setText(Cero);
}

void VentanaImportes::Cierra_Caja(QLineEdit* caja)
{
    caja->setEnabled(false);
    caja->clear();
    Pinta(caja, true);
}

void VentanaImportes::Bloquea(QWidget* control)
{
    control->setEnabled(false);
    Pinta(control, true);
}

void VentanaImportes::Pinta(QWidget* control, bool gris)
{
    ui::paintLocked(*control, gris);
}

void VentanaImportes::Pinta_Fila(int fila, bool gris)
{
    for (QLineEdit* caja : Cajas_Fila(fila))
        Pinta(caja, gris);
}

bool VentanaImportes::Punto_Inicial(QLineEdit* caja)
{
    const std::optional<QString> nuevo = ModImportes::Punto_Inicial(caja->text());
    if (!nuevo)
        return false;
    caja->setText(*nuevo);
    // The cursor goes after the first two characters of the rewritten text.
    caja->setCursorPosition(2);
    return true;
}

void VentanaImportes::Avanza()
{
    ModFuncionesGenerales::Envia_Tab(QStringLiteral("TAB"));
}

bool VentanaImportes::Elige_Codigo(QComboBox* combo, const QString& codigo)
{
    // Signals are blocked while each item is made current in turn. When no code matches, false is
    // returned and the list is left on its last item.
    const QSignalBlocker bloqueo(combo);
    for (int i = 0; i < combo->count(); ++i) {
        combo->setCurrentIndex(i);
        if (combo->itemText(i).trimmed().left(1) == codigo)
            return true;
    }
    return false;
}

bool VentanaImportes::Dolares() const
{
    // Currency code "2" marks dollars.
    return Codigo_Moneda() == QLatin1String("2");
}

QString VentanaImportes::Tipo_Cambio_Fecha()
{
    return ModCyV::Get_TipoCambio(contexto_, comprobante_.fecha, false);
}

bool VentanaImportes::Muestra_Tipo_Cambio()
{
    TxtTipoCambio_->show();
    Pinta(TxtTipoCambio_, true);
    LblTipoCambio_->show();
    QString tasa;
    // An empty `tasa` is filled from the voucher date's rate. A missing or zero rate is refused
    // and leaves the box empty.
    if (!Tipo_Cambio_Para_Grabar(true, tasa))
        return false;
    TxtTipoCambio_->setText(Tipo_Cambio_Mostrado(tasa));
    return true;
}

bool VentanaImportes::Tipo_Cambio_Para_Grabar(bool conCambio, QString& tasa)
{
    if (!conCambio)
        return true;
    if (tasa.isEmpty())
        tasa = Tipo_Cambio_Fecha();
    // A rate that trims to "0" counts as missing too.
    if (!tasa.isEmpty() && tasa.trimmed() != QLatin1String("0"))
        return true;
    Rechaza_Sin_Cambio();
    return false;
}

void VentanaImportes::Oculta_Cambio_Y_Total()
{
    for (QWidget* control : {static_cast<QWidget*>(LblTipoCambio_), static_cast<QWidget*>(TxtTipoCambio_),
                             static_cast<QWidget*>(LblTotal_), static_cast<QWidget*>(Lbltotal_)})
        control->hide();
}

void VentanaImportes::Llena_Filas(const QList<int>& filas, const QList<Linea>& lineas)
{
    // Pairs row numbers and lines by position and stops at the shorter list. The row numbers are
    // one-based.
    for (qsizetype i = 0; i < filas.size() && i < lineas.size(); ++i) {
        const Linea& linea = lineas.at(i);
        const int r = filas.at(i);
        // Shown as a typed amount is shown once its field is left.
        Caja(Base, r)->setText(Forma_Muestra(linea.mto_venta, Patron_Muestra()));
        Caja(ISC, r)->setText(Forma_Muestra(linea.mto_isc, Patron_Muestra()));
        Caja(IGV, r)->setText(Forma_Muestra(linea.mto_igv, Patron_Muestra()));
        Caja(Otros, r)->setText(Forma_Muestra(linea.mto_otros, Patron_Muestra()));
        // Each box of a filled row is enabled, so Lee_Fila reads them as in use.
        for (QLineEdit* caja : Cajas_Fila(r))
            caja->setEnabled(true);
    }
}

void VentanaImportes::cmdGrabar_Click()
{
    try {
        // Graba_Adquisicion runs only after Valida_Datos passes, and the window closes only when
        // both succeed.
        if (Valida_Datos() && Graba_Adquisicion())
            accept();
    } catch (const db::DbError& error) {
        // The work table was left as it was; the window stays open.
        ModGen01::Muestra_Error_BD(contexto_.EnTransaccion, error);
    }
}

void VentanaImportes::Rechaza_Sin_Cambio()
{
    ModGen01::Mensaje_Error(Mensaje_Sin_Tipo_Cambio(comprobante_.fecha), TituloError);
    // With no rate the user can only leave, so the focus goes to Salir.
    cmdSalir_->setFocus();
}

// ---- Checks ----

void VentanaImportes::Muestra_Rechazo(const Rechazo& rechazo)
{
    // A refusal without a message only moves the focus.
    if (!rechazo.mensaje.isEmpty())
        ModGen01::Mensaje_Error(rechazo.mensaje, TituloError);
    QWidget* foco = nullptr;
    switch (rechazo.foco) {
    case Foco::Ninguno: break;
    case Foco::Moneda: foco = cboTipoMoneda_; break;
    case Foco::Destino: foco = cboTipoDestino_; break;
    // The refusal's row picks which box gets the focus.
    case Foco::Base: foco = Caja(Base, rechazo.fila); break;
    case Foco::IGV: foco = Caja(IGV, rechazo.fila); break;
    case Foco::Salir: foco = cmdSalir_; break;
    }
    // A disabled target keeps the focus where it is.
    if (foco && foco->isEnabled())
        foco->setFocus();
}

bool VentanaImportes::Revisa_IGV(int fila, const RevisionIGV& revision)
{
    switch (revision.resultado) {
    case RevisionIGV::Acepta: return true;
    case RevisionIGV::Rechaza: ModGen01::Mensaje_Error(revision.mensaje, TituloError); return false;
    case RevisionIGV::Pregunta: break;
    }
    // The IGV box gets the focus after the question, whatever the answer.
    const bool si = Confirma(revision.mensaje);
    if (Caja(IGV, fila)->isEnabled())
        Caja(IGV, fila)->setFocus();
    return si;
}

bool VentanaImportes::Confirma(const QString& pregunta)
{
    return ui::MsgBox(pregunta, ui::Buttons::YesNo, ui::Icon::Question, TituloConfirmacion) == ui::Answer::Yes;
}

bool VentanaImportes::Graba_Lineas(const QList<Linea>& lineas)
{
    return Graba_Importes(contexto_, lineas);
}

// ---- Events ----

void VentanaImportes::Protegido(const std::function<void()>& manejador)
{
    ModCyV::Protegido(contexto_, manejador);
}

bool VentanaImportes::Ubica(QObject* objeto, Columna& columna, int& fila) const
{
    for (int c = 0; c < 4; ++c) {
        // The cast serves only the lookup; an object that is not a box is simply not found.
        const qsizetype indice = cajas_[c].indexOf(static_cast<QLineEdit*>(objeto));
        if (indice >= 0) {
            columna = Columna(c);
            // indexOf is zero-based, and rows are one-based.
            fila = int(indice) + 1;
            return true;
        }
    }
    return false;
}

bool VentanaImportes::eventFilter(QObject* objeto, QEvent* evento)
{
    const bool combo = objeto == cboTipoMoneda_ || objeto == cboTipoDestino_;
    Columna columna = Base;
    int fila = 0;
    // Events of any other object go to QDialog's handling.
    if (!combo && !Ubica(objeto, columna, fila))
        return QDialog::eventFilter(objeto, evento);

    switch (evento->type()) {
    case QEvent::KeyPress: {
        auto& tecla = *static_cast<QKeyEvent*>(evento);
        if (combo) {
            // Keys other than Enter stay with the list.
            if (!esEnter(tecla))
                return false;
            // Enter on a list moves on as Tab would and is consumed.
            Avanza();
            return true;
        }
        bool tomada = false;
        // If KeyPress fails, Protegido reports it and `tomada` stays false, so the key passes to
        // the box.
        Protegido([&] { tomada = KeyPress(static_cast<QLineEdit*>(objeto), columna, fila, tecla); });
        return tomada;
    }
    case QEvent::FocusIn:
    case QEvent::FocusOut: {
        // Focus events that ui::focusMoved rejects are ignored.
        if (!ui::focusMoved(*evento))
            return false;
        const bool entra = evento->type() == QEvent::FocusIn;
        Protegido([&] {
            if (objeto == cboTipoDestino_)
                Destino_Foco(entra);
            else if (!combo && entra)
                GotFocus(static_cast<QLineEdit*>(objeto));
            else if (!combo)
                LostFocus(static_cast<QLineEdit*>(objeto));
        });
        // Returning false lets the boxes and lists still handle their own focus change.
        return false;
    }
    default: return false;
    }
}

void VentanaImportes::GotFocus(QLineEdit* caja)
{
    // On entry the box shows its edit form, selected, so typing replaces it.
    caja->setText(Forma_Edicion(caja->text()));
    CampoEntrada::Selecciona_Texto(*caja);
}

void VentanaImportes::LostFocus(QLineEdit* caja)
{
    caja->setText(Forma_Muestra(caja->text(), Patron_Muestra()));
}

bool VentanaImportes::KeyPress(QLineEdit* caja, Columna columna, int fila, QKeyEvent& tecla)
{
    const QString texto = tecla.text();
    // A second decimal point is swallowed.
    if (texto == QLatin1String(".") && caja->text().contains(QLatin1Char('.')))
        return true;
    if (esEnter(tecla)) {
        QString copia = caja->text();
        int decimales = 0;
        // Enter is always consumed. It calls Enter only when the text passes Valida_Decimales with
        // the column's Enteros limit.
        if (ModCyV::Valida_Decimales(copia, Enteros(columna), decimales, {}))
            Enter(columna, fila);
        return true;
    }
    // Keys that type nothing (Tab, Backspace, arrows) go their way.
    const int codigo = CampoEntrada::Caracter_Tecleado(tecla);
    if (codigo == 0)
        return false;
    // Utilidades::Filtra_Numero returning 0 rejects the character. Otherwise the text left after
    // replacing the selection is measured: at 13 characters with nothing selected the key is
    // swallowed, while with 3 of 13 selected it passes.
    if (Utilidades::Filtra_Numero(codigo, true) == 0)
        return true;
    // The edit form is at most 13 characters long.
    return caja->text().size() - caja->selectedText().size() >= LargoEdicion;
}
