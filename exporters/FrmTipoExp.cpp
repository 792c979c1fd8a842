/*
 * Edits the export detail of the voucher row selected in the declaration window. The constructor
 * copies that row's cells into fila_ and builds every type's frame, hidden, at twip positions.
 * Form_Load fills the catalogues and rate, then Carga_campos steps the type list through
 * CboExportaciones_Click with bCargandoTipoExp set, so only layout runs, until the saved type, and
 * fills its fields. Each choice shows one frame and resizes the window via Dimensiona. Aceptar
 * validates through ValidaExportacion and Graba_Exporta writes the package, service and export
 * rows in one transaction; stays go through FrmHospedaje, which calls back to reload the lodging
 * list.
 */
#include "FrmTipoExp.h"

#include "CampoEntrada.h"
#include "Catalogos.h"
#include "FrmHospedaje.h"
#include "Hospedaje.h"
#include "ModGen01.h"
#include "Utilidades.h"
#include "ValidaExportacion.h"
#include "Ventanas.h"
#include "clock/Clock.h"
#include "controls/DataControl.h"
#include "db/Transaction.h"
#include "frm463.h"
#include "mod_Combo.h"
#include "ui/ControlNames.h"
#include "ui/FocusMoves.h"
#include "ui/Grid.h"
#include "ui/TabOrder.h"
#include "ui/Dialogs.h"
#include "ui/Palette.h"
#include "ui/MsgBox.h"
#include "ui/WindowExit.h"
#include "values/Values.h"

#include <QAbstractItemView>
#include <QButtonGroup>
#include <QComboBox>
#include <QEvent>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTabWidget>
#include <QTableView>

#include <algorithm>

namespace {

using ModFuncionesGenerales::TwipsPorPixel;

// Payment-voucher types, compared with the row's ColTipPago cell to decide the package layout, the
// period rule and what the package row keeps.
const QString Factura = QStringLiteral("01");
const QString NotaCredito = QStringLiteral("07");
const QString NotaDebito = QStringLiteral("08");
// Export-type codes, compared with the first two characters of the chosen type entry. Ranges such
// as "01" to "05" or "06" to "11" are text comparisons, which follow numeric order only because
// every code has two digits.
const QString Paquete = QStringLiteral("13");
const QString TipoHospedaje = QStringLiteral("08");
const QString Servicio = QStringLiteral("07");
const QString TemporalDefinitiva = QStringLiteral("12");
const QString Swap = QStringLiteral("06");
// Written into the SWAP-constancy column of a DUA-type row when the chosen DUA line starts with
// this text and the customs office comes from CboAduanas_[2]; Carga_Campos_DUA reads it back to
// rebuild the fields from the saved number.
const QString MarcaDua = QStringLiteral("DUA");
// Payment-form code whose choice empties and locks the payment date, amount, operation and bank of
// the service frame.
const QString PagoPendiente = QStringLiteral("098");
const QString MascaraVacia = QStringLiteral("__/__/____");
const QString Mensaje = QStringLiteral("Mensaje");
const QString TituloError = QStringLiteral("Error");
// Amount with two decimals and no grouping, the form saved for FOB amounts and shown for paid
// amounts.
const QString PatronMonto = QStringLiteral("#########0.00");
// Grouped form, used only for the computed soles amounts.
const QString PatronSoles = QStringLiteral("#,###,###,##0.00");
// Three-decimal form of the exchange rate shown in the rate boxes.
const QString PatronTasa = QStringLiteral("##0.000");
const QString Cantidad = QStringLiteral("Cantidad de registros: ");
// Compared as yyyyMMdd text in Regla_Posterior; from this day type 07 gets the service frame and a
// saved service row.
const QString FechaReglaNueva = QStringLiteral("20180501");
// Title bar and borders of the window, in twips: the layouts give the
// window's outer height.
constexpr int MarcoTwips = 435;
// Window width; every frame is AnchoMarco wide and sits 120 twips from the left edge.
constexpr int AnchoTwips = 10800;
constexpr int AnchoMarco = 10560;
// Button height, also used by Dimensiona to decide whether Aceptar and Salir fit inside the
// window.
constexpr int AltoBoton = 375;

// Grid columns of the declaration window's export list.
enum Columna {
    // fila_ holds cells 0 to ColRegularizaTem, so only columns in that range can be read through
    // Celda; the gaps are columns this window does not use.
    ColTipPago = 0,
    ColPeriodo = 1,
    ColSerie = 3,
    ColNumero = 4,
    ColFecha = 5,
    ColCorrelativo = 6,
    ColMoneda = 10,
    ColTipoExp = 13,
    ColNumDua = 15,
    ColFob = 16,
    ColFobParte = 17,
    ColParticipacion = 18,
    ColRucOperador = 19,
    ColConstSwap = 20,
    ColBancoSwap = 21,
    ColFechaSwap = 22,
    ColMetal = 23,
    ColUnidad = 24,
    ColRucSwap = 25,
    ColTipoCambio = 27,
    ColDuaDef = 28,
    ColFobDef = 29,
    ColRegularizaDef = 30,
    ColEmbarqueDef = 31,
    ColDuaTem = 32,
    ColRegularizaTem = 34,
};

// Integer division: a remainder below one pixel is dropped.
constexpr int px(int twips)
{
    return twips / TwipsPorPixel;
}

void coloca(QWidget* control, int izquierda, int arriba, int ancho, int alto)
{
    control->setGeometry(px(izquierda), px(arriba), px(ancho), px(alto));
}

// Captions taller than 300 twips wrap onto several lines; bottom alignment keeps one-line captions
// right above the field they name.
QLabel* etiqueta(QWidget* padre, const QString& texto, int izquierda, int arriba, int ancho, int alto = 240,
                 const char* nombre = nullptr)
{
    auto* l = new QLabel(texto, padre);
    if (nombre)
        l->setObjectName(QString::fromLatin1(nombre));
    l->setWordWrap(alto > 300);
    l->setAlignment(Qt::AlignLeft | Qt::AlignBottom);
    coloca(l, izquierda, arriba, ancho, alto);
    return l;
}

// The label that names the field under it to a screen reader (its buddy).
QLabel* rotulo(QWidget* campo, const QString& texto, int izquierda, int arriba, int ancho, int alto = 240,
              const char* nombre = nullptr)
{
    // Made in the field's own parent, so label and field share one coordinate system.
    QLabel* l = etiqueta(campo->parentWidget(), texto, izquierda, arriba, ancho, alto, nombre);
    ui::tieLabel(*l, *campo);
    return l;
}

// A limit of 0 keeps the box's default length; every box is 300 twips high.
QLineEdit* caja(QWidget* padre, const QString& nombre, int izquierda, int arriba, int ancho, int limite = 0)
{
    auto* c = new QLineEdit(padre);
    c->setObjectName(nombre);
    if (limite > 0)
        c->setMaxLength(limite);
    coloca(c, izquierda, arriba, ancho, 300);
    return c;
}

QLineEdit* fecha(QWidget* padre, const QString& nombre, int izquierda, int arriba)
{
    QLineEdit* c = caja(padre, nombre, izquierda, arriba, 1500);
    // Digits are optional and blanks show as "_"; displayText, which Graba_Exporta saves for
    // dates, keeps the underscores and slashes, so an empty date is saved as "__/__/____".
    c->setInputMask(QStringLiteral("99/99/9999;_"));
    return c;
}

QComboBox* lista(QWidget* padre, const QString& nombre, int izquierda, int arriba, int ancho)
{
    auto* c = new QComboBox(padre);
    c->setObjectName(nombre);
    c->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    coloca(c, izquierda, arriba, ancho, 315);
    return c;
}

QPushButton* boton(QWidget* padre, const char* nombre, const QString& texto, int izquierda, int arriba,
                   int ancho = 1215)
{
    auto* b = new QPushButton(texto, padre);
    b->setObjectName(QString::fromLatin1(nombre));
    b->setAutoDefault(false);
    coloca(b, izquierda, arriba, ancho, AltoBoton);
    return b;
}

QGroupBox* marco(QWidget* padre, const char* nombre, const QString& titulo, int arriba, int alto)
{
    auto* m = new QGroupBox(titulo, padre);
    m->setObjectName(QString::fromLatin1(nombre));
    coloca(m, 120, arriba, AnchoMarco, alto);
    return m;
}

QString nombre(const char* base, int indice)
{
    // Example: ("CboAduanas", 2) gives "CboAduanas_2".
    return QString::fromLatin1(base) + QLatin1Char('_') + QString::number(indice);
}

// The code of a catalogue entry: its first characters, trimmed.
QString codigo(const QString& entrada, int largo = 2)
{
    // Example: an entry starting "098 " read with largo 3 gives "098"; with the default 2 only the
    // first two characters count.
    return entrada.left(largo).trimmed();
}

QString codigo(const QComboBox& combo, int largo = 2)
{
    // No entry chosen gives an empty code, and an empty code is what gets saved.
    return combo.currentIndex() < 0 ? QString() : codigo(combo.currentText(), largo);
}

// A date box shows the empty mask for an empty date.
void muestraFecha(QLineEdit& caja, const QString& valor)
{
    // clear() after a blank value returns a masked box to its empty mask.
    caja.setText(valor.trimmed());
    if (valor.trimmed().isEmpty())
        caja.clear();
}

QString monto(const QString& texto)
{
    // Example: "1,234.5" becomes "1234.50"; an empty text stays empty.
    return texto.isEmpty() ? QString() : vb::Format(texto.trimmed().remove(QLatin1Char(',')), PatronMonto);
}

// An amount typed in a box, without its grouping commas.
QString limpio(const QString& texto)
{
    return texto.trimmed().remove(QLatin1Char(','));
}

QVariant montoMoneda(const QString& texto)
{
    // A text that does not parse gives a null QVariant, which reaches the database as NULL.
    const std::optional<Currency> valor = Currency::parse(limpio(texto));
    return valor ? QVariant::fromValue(*valor) : QVariant();
}

QString texto(const QVariant& valor)
{
    return db::Recordset::textOf(valor);
}

void grisClaro(QLineEdit& caja, bool gris)
{
    ui::paintLocked(caja, gris);
}

} // namespace

// The row's cells are copied once, before any control exists; every later read through Celda and
// Comprobante uses this copy, not the declaration's grid.
FrmTipoExp::FrmTipoExp(ContextoExp& contexto, frm463& declaracion, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
    , contexto_(contexto)
    , declaracion_(declaracion)
{
    ui::setHoldsRecord(*this);
    ui::setEscapeStays(*this);
    setObjectName(QStringLiteral("FrmTipoExp"));
    setWindowTitle(Titulo);
    setModal(true);
    for (int columna = 0; columna <= ColRegularizaTem; ++columna)
        fila_ << declaracion_.Celda_Exporta(columna);
    Arma_Controles();
    Dimensiona(arriba_, alto_, arribaBotones_);
}

QString FrmTipoExp::Celda(int columna) const
{
    // Columns past the copied ones read as empty text.
    return columna < fila_.size() ? texto(fila_[columna]) : QString();
}

ModuloExp::ComprobanteExp FrmTipoExp::Comprobante() const
{
    // The voucher key handed to every query here and to FrmHospedaje, rebuilt from the copied row
    // on each call.
    ModuloExp::ComprobanteExp c;
    c.tipoPago = Celda(ColTipPago);
    c.periodoCDP = Celda(ColPeriodo);
    c.serie = Celda(ColSerie);
    c.numero = Celda(ColNumero);
    // QString::toLongLong gives 0 for a cell that is not a number, so such a row keys on
    // correlative 0.
    c.correlativo = Celda(ColCorrelativo).toLongLong();
    return c;
}

// ---- Controls ----

void FrmTipoExp::Arma_Controles()
{
    auto* Frame1 = marco(this, "Frame1", QStringLiteral("Exportación"), 60, 780);
    CboExportaciones_ = lista(Frame1, QStringLiteral("CboExportaciones"), 2040, 300, 8340);
    rotulo(CboExportaciones_, QStringLiteral("Tipo de Exportación"), 180, 300, 1800);
    // Buttons start at arribaBotones_; Dimensiona moves them, and hides them, for each layout.
    cmdAceptar_ = boton(this, "cmdAceptar", QStringLiteral("&Aceptar"), 3960, arribaBotones_);
    cmdSalir_ = boton(this, "cmdSalir", QStringLiteral("&Salir"), 5580, arribaBotones_);

    // DUA types.
    FrameDUA_ = marco(this, "FrameDUA", QString(), 900, 3315);
    const QString dua = QStringLiteral("DUA - Declaración Única de Aduanas");
    etiqueta(FrameDUA_, dua, 180, 180, 5000);
    LstDUA_ = new QListWidget(FrameDUA_);
    LstDUA_->setObjectName(QStringLiteral("LstDUA"));
    LstDUA_->setAccessibleName(dua);
    LstDUA_->setFont(QFont(QStringLiteral("Courier New"), 9));
    coloca(LstDUA_, 180, 420, 10200, 780);
    TxtAduana_ = caja(FrameDUA_, QStringLiteral("TxtAduana"), 180, 1440, 4800, 50);
    // The read-only customs box and CboAduanas_[2] share one place; only one of them shows at a
    // time.
    TxtAduana_->setEnabled(false);
    CboAduanas_[2] = lista(FrameDUA_, nombre("CboAduanas", 2), 180, 1440, 4800);
    // The list takes the box's place where the customs office is chosen.
    const QString aduana = QStringLiteral("Aduana");
    rotulo(CboAduanas_[2], aduana, 180, 1200, 1500);
    TxtAduana_->setAccessibleName(aduana);
    TxtAnho_ = caja(FrameDUA_, QStringLiteral("TxtAnho"), 5160, 1440, 900, 4);
    rotulo(TxtAnho_, QStringLiteral("Año"), 5160, 1200, 900);
    TxtCorrelativo_ = caja(FrameDUA_, QStringLiteral("TxtCorrelativo"), 6240, 1440, 1200, 6);
    rotulo(TxtCorrelativo_, QStringLiteral("Correlativo"), 6240, 1200, 1200);
    TxtAnho_->setEnabled(false);
    TxtCorrelativo_->setEnabled(false);

    TxtMto_FOB_Fact_Dolares_ = caja(FrameDUA_, QStringLiteral("TxtMto_FOB_Fact_Dolares"), 180, 2340, 2400);
    LblMto_FOB_Fact_Dolares_ = rotulo(TxtMto_FOB_Fact_Dolares_,
                                      QStringLiteral("Valor FOB facturado de la Exportación en Dólares "), 180, 1740,
                                      3000, 600, "LblMto_FOB_Fact_Dolares");
    TxtMto_FOB_Fact_Partes_ = caja(FrameDUA_, QStringLiteral("TxtMto_FOB_Fact_Partes"), 6480, 2340, 2400);
    LblMto_FOB_Fact_Partes_ = rotulo(
        TxtMto_FOB_Fact_Partes_, QStringLiteral("Valor FOB por la parte de la mercadería que es propietario en Dólares"),
        6540, 1740, 3900, 480, "LblMto_FOB_Fact_Partes");
    // Read-only: Form_Load and Toma_Tipo_Cambio fill it with the rate for the voucher's date.
    TxtTipoCambio_ = caja(FrameDUA_, QStringLiteral("TxtTipoCambio"), 7620, 1440, 1500);
    TxtTipoCambio_->setEnabled(false);
    rotulo(TxtTipoCambio_, QStringLiteral("Tipo de Cambio"), 7620, 1200, 1500, 240, "LblTipoCambio");
    TxtMto_FOB_Fact_Soles_ = caja(FrameDUA_, QStringLiteral("TxtMto_FOB_Fact_Soles"), 3360, 2960, 2400);
    TxtMto_FOB_Fact_Soles_->setEnabled(false);
    // The soles label moves with the arrangement; its text runs down from its top.
    LblMto_Fact_Soles_ = rotulo(TxtMto_FOB_Fact_Soles_, QString(), 3360, 2520, 3000, 420, "LblMto_Fact_Soles");
    LblMto_Fact_Soles_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    TxtPorcentaje_ = caja(FrameDUA_, QStringLiteral("TxtPorcentaje"), 180, 3600, 1500, 6);
    LblPorcentaje_ = rotulo(TxtPorcentaje_, QStringLiteral("Porcentaje de participación"), 180, 3360, 3000, 240,
                            "LblPorcentaje");
    TxtRUCoperador_ = caja(FrameDUA_, QStringLiteral("TxtRUCoperador"), 3360, 3600, 1800, 11);
    LblRUCoperador_ =
        rotulo(TxtRUCoperador_, QStringLiteral("RUC del Operador"), 3360, 3360, 3000, 240, "LblRUCoperador");

    // SWAP.
    FrameSWAP_ = marco(this, "FrameSWAP", QStringLiteral("Constancia de Ejecución SWAP"), 900, 1815);
    TxtNro_Constancia_ = caja(FrameSWAP_, QStringLiteral("TxtNro_Constancia"), 180, 480, 1800, 8);
    rotulo(TxtNro_Constancia_, QStringLiteral("Número de Constancia"), 180, 240, 2400);
    CboBancos_ = lista(FrameSWAP_, QStringLiteral("CboBancos"), 2700, 480, 3600);
    rotulo(CboBancos_, QStringLiteral("Banco interviniente"), 2700, 240, 3600);
    MskFechaSWAP_ = fecha(FrameSWAP_, QStringLiteral("MskFechaSWAP"), 6600, 480);
    rotulo(MskFechaSWAP_, QStringLiteral("Fecha de ejecución SWAP"), 6600, 240, 3000);
    TxtCtdMetal_ = caja(FrameSWAP_, QStringLiteral("TxtCtdMetal"), 180, 1140, 1800, 15);
    rotulo(TxtCtdMetal_, QStringLiteral("Cantidad de metal"), 180, 900, 2400);
    CboUnidMetal_ = lista(FrameSWAP_, QStringLiteral("CboUnidMetal"), 2700, 1140, 3600);
    rotulo(CboUnidMetal_, QStringLiteral("Unidad de metal"), 2700, 900, 3600);
    TxtNum_RUC_Resp_ = caja(FrameSWAP_, QStringLiteral("TxtNum_RUC_Resp"), 6600, 1140, 1800, 11);
    rotulo(TxtNum_RUC_Resp_, QStringLiteral("RUC del responsable de la Exportación"), 6600, 900, 3800);

    // Temporary export made definitive.
    FrameTemDef_ = marco(this, "FrameTemDef", QStringLiteral("Exportación temporal a exportación definitiva"), 900, 3600);
    auto* definitiva = new QGroupBox(QStringLiteral("DUA definitiva"), FrameTemDef_);
    coloca(definitiva, 120, 240, 10320, 2040);
    auto* temporal = new QGroupBox(QStringLiteral("DUA temporal"), FrameTemDef_);
    coloca(temporal, 120, 2340, 10320, 1140);
    // Qt names a group box within another by the outer one's title: each is
    // heard by its own, and so are the lists tied to its captions.
    for (QGroupBox* parte : {definitiva, temporal})
        parte->setAccessibleName(parte->title());
    // Index 0 builds the definitive DUA's fields and index 1 the temporary DUA's; CboAduanas_[2]
    // is the DUA frame's own list.
    for (int i = 0; i < 2; ++i) {
        QGroupBox* m = i == 0 ? definitiva : temporal;
        // Both frames show the same captions: each field is heard with its
        // frame's as well.
        const auto rotuloEnMarco = [m](QWidget* campo, const QString& texto, int izquierda, int arriba, int ancho,
                                       int alto) {
            rotulo(campo, texto, izquierda, arriba, ancho, alto);
            ui::nameByCaptions(*campo, {texto, m->title()});
        };
        CboAduanas_[i] = lista(m, nombre("CboAduanas", i), 120, 480, 3600);
        rotuloEnMarco(CboAduanas_[i], QStringLiteral("Aduana"), 120, 240, 1500, 240);
        TxtAnho1_[i] = caja(m, nombre("TxtAnho1", i), 3840, 480, 900, 4);
        rotuloEnMarco(TxtAnho1_[i], QStringLiteral("Año"), 3840, 240, 900, 240);
        TxtCorrelativo1_[i] = caja(m, nombre("TxtCorrelativo1", i), 4860, 480, 1200, 6);
        rotuloEnMarco(TxtCorrelativo1_[i], QStringLiteral("Correlativo"), 4860, 240, 1200, 240);
        mskFecha_Reg_[i] = fecha(m, nombre("mskFecha_Reg", i), 8280, 480);
        rotuloEnMarco(mskFecha_Reg_[i], QStringLiteral("Fecha de regularización"), 8280, 240, 1900, 240);
        TxtMto_FOB_Fact_Dolares1_[i] = caja(m, nombre("TxtMto_FOB_Fact_Dolares1", i), 120, 1440, 2400);
        rotuloEnMarco(TxtMto_FOB_Fact_Dolares1_[i], QStringLiteral("Valor FOB facturado de la Exportación en Dólares "),
                      120, 900, 3000, 480);
        TxtTipoCambio1_[i] = caja(m, nombre("TxtTipoCambio1", i), 3360, 1440, 1500);
        rotuloEnMarco(TxtTipoCambio1_[i], QStringLiteral("Tipo de Cambio"), 3360, 1140, 1500, 240);
        TxtMto_FOB_Fact_Soles1_[i] = caja(m, nombre("TxtMto_FOB_Fact_Soles1", i), 5100, 1440, 2400);
        rotuloEnMarco(TxtMto_FOB_Fact_Soles1_[i],
                      QStringLiteral("Valor FOB facturado de la Exportación en Nuevos Soles"), 5100, 900, 3000, 480);
        TxtTipoCambio1_[i]->setEnabled(false);
        TxtMto_FOB_Fact_Soles1_[i]->setEnabled(false);
    }
    // Only the definitive DUA has a shipment date.
    mskFecha_Emb1_ = fecha(definitiva, QStringLiteral("mskFecha_Emb1"), 6180, 480);
    rotulo(mskFecha_Emb1_, QStringLiteral("Fecha de embarque"), 6180, 240, 1900);
    // The temporary DUA shows no amounts: its amount, rate and soles boxes are hidden and
    // disabled, and its captions at or below 900 twips are hidden as well.
    for (QWidget* oculto : {static_cast<QWidget*>(TxtMto_FOB_Fact_Dolares1_[1]), static_cast<QWidget*>(TxtTipoCambio1_[1]),
                            static_cast<QWidget*>(TxtMto_FOB_Fact_Soles1_[1])})
        Muestra(oculto, false);
    for (QLabel* l : temporal->findChildren<QLabel*>())
        if (l->geometry().top() >= px(900))
            l->setVisible(false);

    // Lodging.
    FrameHospedaje_ = marco(this, "FrameHospedaje", QStringLiteral("Establecimientos de Hospedaje"), 900, 3895);
    // Single-row selection: Modificar and Eliminar act on the current row of DatHospedaje_.
    GrdHospedaje_ = new ui::Grid(FrameHospedaje_);
    GrdHospedaje_->setObjectName(QStringLiteral("GrdHospedaje"));
    ui::nameByFrame(*GrdHospedaje_);
    // More columns than the window is wide: the list is read by scrolling.
    GrdHospedaje_->setProperty("columnasDesplazables", true);
    GrdHospedaje_->setSelectionBehavior(QAbstractItemView::SelectRows);
    GrdHospedaje_->setSelectionMode(QAbstractItemView::SingleSelection);
    GrdHospedaje_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    coloca(GrdHospedaje_, 120, 240, 10320, 2940);
    // Holds the lodging recordset; Carga_Hospedaje attaches the grid to it after each load.
    DatHospedaje_ = new controls::DataControl(this);
    DatHospedaje_->setObjectName(QStringLiteral("DatHospedaje"));
    LblCuenta_Hosp_ = etiqueta(FrameHospedaje_, QString(), 120, 3240, 3600, 240, "LblCuenta_Hosp");
    CmdNuevaHosp_ = boton(FrameHospedaje_, "CmdNuevaHosp", QStringLiteral("&Nuevo"), 4560, 3360);
    CmdModificaHosp_ = boton(FrameHospedaje_, "CmdModificaHosp", QStringLiteral("&Modificar"), 5880, 3360);
    CmdEliminaHosp_ = boton(FrameHospedaje_, "CmdEliminaHosp", QStringLiteral("&Eliminar"), 7200, 3360);
    CmdSalirH_ = boton(FrameHospedaje_, "CmdSalirH", QStringLiteral("&Salir"), 8520, 3360);

    // Tourist packages.
    FramePaq_ = marco(this, "FramePaq", QStringLiteral("Comprobante de Pago"), 900, 2520);
    txtMontoPagado_ = caja(FramePaq_, QStringLiteral("txtMontoPagado"), 180, 480, 2000);
    rotulo(txtMontoPagado_, QStringLiteral("Monto pagado"), 180, 240, 2000);
    cboFormaPago_ = lista(FramePaq_, QStringLiteral("cboFormaPago"), 2400, 480, 4000);
    rotulo(cboFormaPago_, QStringLiteral("Forma de pago"), 2400, 240, 2000);
    txtNumOperacionBancaria_ = caja(FramePaq_, QStringLiteral("txtNumOperacionBancaria"), 6600, 480, 3000, 20);
    rotulo(txtNumOperacionBancaria_, QStringLiteral("Número de operación bancaria"), 6600, 240, 3600);
    const QString pagaTotalidad =
        QStringLiteral("¿Con esta factura se paga en su totalidad el(los) paquetes(s) turístico(s) facturados?");
    etiqueta(FramePaq_, pagaTotalidad, 180, 900, 7800);
    // Radio ids: 0 is SI, 1 is NO; checkedId() == 0 is read everywhere as the whole package being
    // paid with this invoice.
    QWidget* totalidad = ui::questionFrame(*FramePaq_, pagaTotalidad);
    coloca(totalidad, 8160, 900, 1740, 240);
    optPagaTotalidad_ = new QButtonGroup(this);
    for (int i = 0; i < 2; ++i) {
        auto* opcion = new QRadioButton(i == 0 ? QStringLiteral("SI") : QStringLiteral("NO"), totalidad);
        opcion->setObjectName(nombre("optPagaTotalidad", i));
        opcion->setGeometry(px(i * 900), 0, px(840), px(240));
        optPagaTotalidad_->addButton(opcion, i);
    }
    etiqueta(FramePaq_,
             QStringLiteral("Factura de Referencia: Número y serie de la factura con la cual se paga en su totalidad "
                            "el(los) paquete(s) turístico(s)."),
             180, 1200, 10200);
    txtNumSerie_ = caja(FramePaq_, QStringLiteral("txtNumSerie"), 180, 1920, 1400);
    rotulo(txtNumSerie_, QStringLiteral("Serie"), 180, 1680, 1400);
    txtNumDoc_ = caja(FramePaq_, QStringLiteral("txtNumDoc"), 1800, 1920, 2200);
    rotulo(txtNumDoc_, QStringLiteral("Número"), 1800, 1680, 2200);
    TxtCtdPaq_ = caja(FramePaq_, QStringLiteral("TxtCtdPaq"), 4200, 1920, 1500);
    rotulo(TxtCtdPaq_, QStringLiteral("Cantidad de paquetes turísticos consignados en la Factura"), 4200, 1440, 3300,
           480);
    cmdVerRT_ = boton(FramePaq_, "cmdVerRT", QStringLiteral("Ver RT del período"), 7680, 1890, 2400);

    // Sits inside the package layout's area at 3450 twips and shows only through cmdVerRT_Click.
    FrameRT_ = marco(this, "FrameRT", QStringLiteral("RT: Relación de Turistas"), 3450, 2600);
    GrdRT_ = new ui::Grid(FrameRT_);
    GrdRT_->setObjectName(QStringLiteral("GrdRT"));
    ui::nameByFrame(*GrdRT_);
    // More columns than the window is wide: the list is read by scrolling.
    GrdRT_->setProperty("columnasDesplazables", true);
    GrdRT_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    coloca(GrdRT_, 120, 240, 10320, 2240);
    DatRT_ = new controls::DataControl(this);
    DatRT_->setObjectName(QStringLiteral("DatRT"));

    // Service exports.
    FrameExpoServ_ = marco(this, "FrameExpoServ", QStringLiteral("Detalle de Exportacion de Servicio"), 900, 3600);
    STbExporServ_ = new QTabWidget(FrameExpoServ_);
    STbExporServ_->setObjectName(QStringLiteral("STbExporServ"));
    coloca(STbExporServ_, 120, 240, 10320, 3240);
    auto* exportacion = new QWidget;
    CboDetSerExpo_ = lista(exportacion, QStringLiteral("CboDetSerExpo"), 120, 360, 9960);
    rotulo(CboDetSerExpo_, QStringLiteral("Detalle del Servicio Exportador"), 120, 120, 4000);
    CboPais_ = lista(exportacion, QStringLiteral("CboPais"), 120, 1080, 4500);
    rotulo(CboPais_, QStringLiteral("Pais"), 120, 840, 2000);
    txtSujetoNoDom_ = caja(exportacion, QStringLiteral("txtSujetoNoDom"), 120, 1800, 9960, 100);
    rotulo(txtSujetoNoDom_, QStringLiteral("Nombre del Sujeto No Domiciliado"), 120, 1560, 4000);
    STbExporServ_->addTab(exportacion, QStringLiteral("Exportación"));
    auto* comprobante = new QWidget;
    CboTipMoneda_ = lista(comprobante, QStringLiteral("CboTipMoneda"), 120, 360, 3000);
    rotulo(CboTipMoneda_, QStringLiteral("Tipo de Moneda"), 120, 120, 3000);
    txtTipoCambioSE_ = caja(comprobante, QStringLiteral("txtTipoCambioSE"), 3360, 360, 1500);
    txtTipoCambioSE_->setEnabled(false);
    lblTipoCambioSE_ =
        rotulo(txtTipoCambioSE_, QStringLiteral("Tipo de Cambio"), 3360, 120, 1800, 240, "lblTipoCambioSE");
    // The payment forms show their whole names: the list is as wide as the tab.
    CboFormaPagoSE_ = lista(comprobante, QStringLiteral("CboFormaPagoSE"), 120, 1080, 9960);
    rotulo(CboFormaPagoSE_, QStringLiteral("Forma de Pago"), 120, 840, 3000);
    MaskFec_Pago_SE_ = fecha(comprobante, QStringLiteral("MaskFec_Pago_SE"), 120, 1800);
    rotulo(MaskFec_Pago_SE_, QStringLiteral("Fecha de Pago"), 120, 1560, 1500);
    txtMontoPagadoSE_ = caja(comprobante, QStringLiteral("txtMontoPagadoSE"), 1860, 1800, 2000);
    rotulo(txtMontoPagadoSE_, QStringLiteral("Monto Pagado"), 1860, 1560, 2000);
    txtNumOpeBancaria_ = caja(comprobante, QStringLiteral("txtNumOpeBancaria"), 4080, 1800, 3000, 30);
    rotulo(txtNumOpeBancaria_, QStringLiteral("Numero de Operacion Bancaria"), 4080, 1560, 3000);
    CboBanco_ = lista(comprobante, QStringLiteral("CboBanco"), 120, 2520, 4500);
    rotulo(CboBanco_, QStringLiteral("Banco"), 120, 2280, 1500);
    STbExporServ_->addTab(comprobante, QStringLiteral("&Comprobante de Pago"));

    // Every frame starts hidden and disabled; Distribuye shows the one for the chosen type.
    for (QWidget* m : {static_cast<QWidget*>(FrameDUA_), static_cast<QWidget*>(FrameSWAP_),
                       static_cast<QWidget*>(FrameTemDef_), static_cast<QWidget*>(FrameHospedaje_),
                       static_cast<QWidget*>(FramePaq_), static_cast<QWidget*>(FrameRT_),
                       static_cast<QWidget*>(FrameExpoServ_)})
        Muestra(m, false);
    Muestra(CboAduanas_[2], false);
    // The lodging buttons only work once type 08 is chosen.
    for (QPushButton* b : {CmdNuevaHosp_, CmdModificaHosp_, CmdEliminaHosp_, CmdSalirH_})
        b->setEnabled(false);
    // Width fixed once; the height follows each layout through Dimensiona.
    setFixedWidth(px(AnchoTwips));

    // Handlers.
    const auto protegido = [this](auto manejador) {
        // Turns a member-function pointer into a slot that runs it through ModGen01::Protegido;
        // signal arguments, such as the id from idClicked, are dropped, so each handler reads the
        // controls itself.
        return [this, manejador] { ModGen01::Protegido(contexto_.EnTransaccion, Titulo, [this, manejador] { (this->*manejador)(); }); };
    };
    connect(CboExportaciones_, &QComboBox::activated, this, protegido(&FrmTipoExp::CboExportaciones_Click));
    connect(CboFormaPagoSE_, &QComboBox::activated, this, protegido(&FrmTipoExp::CboFormaPagoSE_Click));
    connect(cmdAceptar_, &QPushButton::clicked, this, protegido(&FrmTipoExp::cmdAceptar_Click));
    connect(cmdSalir_, &QPushButton::clicked, this, protegido(&FrmTipoExp::cmdSalir_Click));
    connect(CmdNuevaHosp_, &QPushButton::clicked, this, protegido(&FrmTipoExp::CmdNuevaHosp_Click));
    connect(CmdModificaHosp_, &QPushButton::clicked, this, protegido(&FrmTipoExp::CmdModificaHosp_Click));
    connect(CmdEliminaHosp_, &QPushButton::clicked, this, protegido(&FrmTipoExp::CmdEliminaHosp_Click));
    connect(CmdSalirH_, &QPushButton::clicked, this, protegido(&FrmTipoExp::CmdSalirH_Click));
    connect(cmdVerRT_, &QPushButton::clicked, this, protegido(&FrmTipoExp::cmdVerRT_Click));
    connect(LstDUA_, &QListWidget::itemClicked, this, protegido(&FrmTipoExp::LstDUA_Click));
    connect(optPagaTotalidad_, &QButtonGroup::idClicked, this, protegido(&FrmTipoExp::optPagaTotalidad_Click));

    // Enter in any of these lists moves on as Tab; the type list also reacts when it gains focus.
    for (QComboBox* c : {CboExportaciones_, CboAduanas_[0], CboAduanas_[1], CboAduanas_[2], CboBancos_, CboUnidMetal_,
                         cboFormaPago_})
        c->installEventFilter(this);
    Arma_Campos();
    // The frames' fields are made after the buttons: Tab and Enter from the
    // type go on to the chosen type's fields, the buttons come last.
    ui::putLastInTabOrder({cmdAceptar_, cmdSalir_});
}

void FrmTipoExp::Muestra(QWidget* control, bool visible)
{
    control->setVisible(visible);
    control->setEnabled(visible);
}

// The values are kept so later calls can reuse arriba_. Height is alto minus MarcoTwips, and the
// window moves only once visible. Example: the DUA layout 5100 gives 4665 twips and buttons at
// 4250 + 375 = 4625 fit; the lodging layout 5300 gives 4865, and 5020 + 375 = 5395 does not, so
// Aceptar and Salir hide.
void FrmTipoExp::Dimensiona(int arriba, int alto, int arribaBotones)
{
    arriba_ = arriba;
    alto_ = alto;
    arribaBotones_ = arribaBotones;
    setFixedHeight(px(alto - MarcoTwips));
    if (isVisible())
        move(x(), px(arriba));
    // The lodging layout puts them beyond the window's edge: they do not show.
    const bool caben = arribaBotones + AltoBoton <= alto - MarcoTwips;
    for (QPushButton* b : {cmdAceptar_, cmdSalir_}) {
        b->move(b->x(), px(arribaBotones));
        b->setVisible(caben);
    }
}

bool FrmTipoExp::eventFilter(QObject* objeto, QEvent* evento)
{
    // Leaving the series or the number checks the reference invoice; returning false lets the
    // focus change go on.
    if ((objeto == txtNumSerie_ || objeto == txtNumDoc_) && ui::focusLeft(*evento)) {
        ModGen01::Protegido(contexto_.EnTransaccion, Titulo, [this, objeto] {
            if (objeto == txtNumSerie_)
                txtNumSerie_LostFocus();
            else
                txtNumDoc_LostFocus();
        });
        return false;
    }
    if (Filtra_Campo(objeto, evento))
        return true;
    // The rate message is checked each time the type list gains focus.
    if (objeto == CboExportaciones_ && ui::focusEntered(*evento))
        ModGen01::Protegido(contexto_.EnTransaccion, Titulo, [this] { CboExportaciones_GotFocus(); });
    // Enter in any filtered list becomes Tab and is consumed there.
    if (evento->type() == QEvent::KeyPress && qobject_cast<QComboBox*>(objeto)) {
        const auto& tecla = *static_cast<QKeyEvent*>(evento);
        if (tecla.key() == Qt::Key_Return || tecla.key() == Qt::Key_Enter) {
            ModFuncionesGenerales::Envia_Tab(QStringLiteral("TAB"));
            return true;
        }
        // The payment form moves on at a typed key, which still reaches the
        // list and chooses by its letter; Tab, Shift+Tab and the arrows go
        // their own way.
        if (objeto == cboFormaPago_ && CampoEntrada::Caracter_Tecleado(tecla) != 0)
            ModFuncionesGenerales::Envia_Tab(QStringLiteral("TAB"));
    }
    return QDialog::eventFilter(objeto, evento);
}

// ---- Opening ----

void FrmTipoExp::Form_Load()
{
    // Stays set for the whole load, so CboExportaciones_Click skips the package reset, the period
    // rule and the rate lookup while Carga_campos replays the types.
    contexto_.bCargandoTipoExp = true;
    // -1 means no stored package total; Graba_Exporta writes the totals only for a value of zero
    // or more.
    montoPaquete_ = Currency::fromInt(-1);
    paqueteReiniciado_ = false;

    using ModFuncionesGenerales::Carga_Combo_Param;
    // Extra condition with one parameter on the bank catalogue, also applied when
    // CboFormaPagoSE_Click reloads CboBanco_.
    const SentenciaSQL bancos{QStringLiteral(" AND substr(Funcion, 60, 1) = ?"), {QStringLiteral("1")}};
    // Sets each list's width for its entries and leaves it unselected, so no entry counts as
    // chosen before the saved values are applied.
    const auto llena = [this](QComboBox& combo, int ancho) {
        mod_Combo::Fija_Ancho_Combo(*this, combo, ancho);
        combo.setCurrentIndex(-1);
    };
    // The whole description of every type: the longest runs to 83 characters.
    Carga_Combo_Param(contexto_, *CboExportaciones_, QStringLiteral("507"), {}, 83, 1, false);
    llena(*CboExportaciones_, 84);
    QAbstractItemView* tipos = CboExportaciones_->view();
    // The popup is at least as wide as its widest entry plus the scroll bar, so long descriptions
    // are not cut.
    tipos->setMinimumWidth(std::max(tipos->minimumWidth(),
                                    tipos->sizeHintForColumn(0) + tipos->verticalScrollBar()->sizeHint().width()));
    Carga_Combo_Param(contexto_, *CboBancos_, QStringLiteral("004"), bancos, 35, 1, false);
    llena(*CboBancos_, 35);
    ModFuncionesGenerales::Carga_Combo_Bancos(contexto_, *CboBanco_, QStringLiteral("004"), bancos, 35, 1, false);
    llena(*CboBanco_, 35);
    Carga_Combo_Param(contexto_, *CboUnidMetal_, QStringLiteral("509"), {}, 20, 1, false);
    llena(*CboUnidMetal_, 20);
    // The three customs lists share one catalogue and one width.
    for (QComboBox* aduanas : CboAduanas_) {
        Carga_Combo_Param(contexto_, *aduanas, QStringLiteral("508"), {}, 40, 1, false);
        llena(*aduanas, 46);
    }
    Carga_Combo_Param(contexto_, *cboFormaPago_, QStringLiteral("506"), {}, 79, 1, false);
    llena(*cboFormaPago_, 46);
    // The service frame's payment forms come from the same parameter through a separate loader;
    // their codes are read with three characters.
    ModFuncionesGenerales::Carga_Combo_Param_Codigo(contexto_, *CboFormaPagoSE_, QStringLiteral("506"), {}, 79, 1, false);
    llena(*CboFormaPagoSE_, 46);
    Carga_Combo_Param(contexto_, *CboPais_, QStringLiteral("510"), {}, 40, 1, false);
    llena(*CboPais_, 40);
    Carga_Combo_Param(contexto_, *CboTipMoneda_, QStringLiteral("313"), {}, 20, 1, false);
    llena(*CboTipMoneda_, 20);
    Carga_Combo_Param(contexto_, *CboDetSerExpo_, QStringLiteral("999"), {}, 100, 1, false);
    llena(*CboDetSerExpo_, 100);

    // The currency is fixed from the row's currency column before any service fields load.
    Selecciona_Por_Codigo(*CboTipMoneda_, frm463::Codigo_Moneda(Celda(ColMoneda)), 3);
    // The DUA list must be filled before Carga_Campos_DUA walks it.
    ModuloExp::Carga_Lista_DUAS(contexto_, Comprobante(), *LstDUA_);

    Tipo_Cambio_Venta = ModuloExp::Get_Tipo_de_cambio(contexto_, Fecha_Tipo_Cambio());
    // An empty or "0" rate leaves the three rate boxes empty.
    const bool sinTasa = Tipo_Cambio_Venta.trimmed().isEmpty() || Tipo_Cambio_Venta.trimmed() == QLatin1String("0");
    for (QLineEdit* tasa : {TxtTipoCambio_, TxtTipoCambio1_[0], TxtTipoCambio1_[1]})
        tasa->setText(sinTasa ? QString() : vb::Format(Tipo_Cambio_Venta, PatronTasa));

    // Runs even with no saved type: the list is then stepped through every entry without a match.
    const QString tipo = Celda(ColTipoExp);
    Carga_campos(tipo);
    if (tipo.trimmed().isEmpty()) {
        // Trying every type on the way laid out the last one: none may show.
        for (QWidget* m : {static_cast<QWidget*>(FrameDUA_), static_cast<QWidget*>(FrameSWAP_),
                           static_cast<QWidget*>(FrameTemDef_), static_cast<QWidget*>(FrameHospedaje_),
                           static_cast<QWidget*>(FramePaq_), static_cast<QWidget*>(FrameRT_),
                           static_cast<QWidget*>(FrameExpoServ_)})
            Muestra(m, false);
        Dimensiona(2300, 2010, 1080);
    }
    // Centred over the declaration's top-level window.
    if (parentWidget())
        ModFuncionesGenerales::Centra_Formulario(*parentWidget()->window(), *this);
    // Cleared last, so only choices made by the user from here on run the checks.
    contexto_.bCargandoTipoExp = false;
}

QString FrmTipoExp::Fecha_Tipo_Cambio()
{
    const ModuloExp::ComprobanteExp c = Comprobante();
    // Cleared first so a previous voucher's note date is not reused. For a credit note
    // Get_Tipo_de_cambio_menor may set this date; otherwise the voucher's own date from the row is
    // used.
    contexto_.sFechaCambioNota.clear();
    if (c.tipoPago == NotaCredito)
        Get_Tipo_de_cambio_menor(c.periodoCDP, c.correlativo, c.tipoPago);
    return contexto_.sFechaCambioNota.isEmpty() ? Celda(ColFecha) : contexto_.sFechaCambioNota;
}

// Tries the entries in order, each with its own click handling, until one
// carries the code; without one the last stays chosen.
void FrmTipoExp::Selecciona_Por_Codigo(QComboBox& combo, const QString& buscado, int largo)
{
    // An empty list leaves the current index unchanged.
    for (int i = 0; i < combo.count(); ++i) {
        combo.setCurrentIndex(i);
        if (&combo == CboFormaPagoSE_)
            CboFormaPagoSE_Click();
        // The wanted code is trimmed and compared with the first largo characters of each entry,
        // also trimmed.
        if (codigo(combo.itemText(i), largo) == buscado.trimmed())
            return;
    }
}

// Each entry is selected and laid out in turn; a mismatch resets the index to -1. Example: saved
// type "06" lays out every entry before it, then stops with the SWAP frame shown and "06" chosen.
void FrmTipoExp::Carga_campos(const QString& tipo)
{
    bool elegido = false;
    for (int i = 0; i < CboExportaciones_->count() && !elegido; ++i) {
        CboExportaciones_->setCurrentIndex(i);
        CboExportaciones_Click();
        elegido = codigo(CboExportaciones_->itemText(i)) == tipo.trimmed();
        if (!elegido)
            CboExportaciones_->setCurrentIndex(-1);
    }

    // Fields are filled only after the walk, since each layout step may hide, move or resize them;
    // the package fields load only when the voucher is an invoice.
    if (tipo >= QLatin1String("01") && tipo <= QLatin1String("05"))
        Carga_Campos_DUA(tipo);
    else if (tipo == Swap) {
        TxtNro_Constancia_->setText(Celda(ColConstSwap).trimmed());
        Selecciona_Por_Codigo(*CboBancos_, Celda(ColBancoSwap));
        muestraFecha(*MskFechaSWAP_, Celda(ColFechaSwap));
        TxtCtdMetal_->setText(Celda(ColMetal).trimmed());
        Selecciona_Por_Codigo(*CboUnidMetal_, Celda(ColUnidad));
        TxtNum_RUC_Resp_->setText(Celda(ColRucSwap).trimmed());
    } else if (tipo == Servicio)
        Carga_Campos_ExpoServ();
    else if (tipo == TemporalDefinitiva)
        Carga_Campos_TemDef();
    else if (tipo == Paquete && Celda(ColTipPago) == Factura)
        Carga_Campos_Paquete();

    // Both lists load whatever the type, so Graba_Exporta knows of saved stays even after the type
    // was changed.
    Carga_Hospedaje();
    Carga_RT();
}

void FrmTipoExp::Carga_Campos_DUA(const QString& tipo)
{
    // Saved number layout: 3 characters of customs office, 4 of year, 6 of correlative, e.g. "118"
    // + "2018" + "000123".
    const QString duaGrabada = Celda(ColNumDua).trimmed();
    // Each DUA line is selected and clicked until the rebuilt number matches the saved one;
    // without a match the last line stays selected.
    for (int i = 0; i < LstDUA_->count(); ++i) {
        LstDUA_->setCurrentRow(i);
        LstDUA_Click();
        // A hand-chosen customs office: the parts come from the saved number, and the walk stops
        // at the first line.
        if (Celda(ColConstSwap) == MarcaDua) {
            Selecciona_Por_Codigo(*CboAduanas_[2], duaGrabada.left(3), 3);
            TxtAnho_->setText(duaGrabada.mid(3, 4).trimmed());
            TxtCorrelativo_->setText(duaGrabada.mid(7, 6).trimmed());
            break;
        }
        // A line's first three characters are its customs office, joined here with the year and
        // correlative its click put in the boxes.
        const QString numero = LstDUA_->item(i)->text().left(3) + TxtAnho_->text() + TxtCorrelativo_->text();
        if (duaGrabada == numero)
            break;
    }
    TxtMto_FOB_Fact_Dolares_->setText(Celda(ColFob).trimmed());
    // FOB for the owned part only for 03 and 04; participation and operator only for 04.
    if (tipo == QLatin1String("03") || tipo == QLatin1String("04"))
        TxtMto_FOB_Fact_Partes_->setText(Celda(ColFobParte).trimmed());
    if (tipo == QLatin1String("04")) {
        TxtPorcentaje_->setText(Celda(ColParticipacion).trimmed());
        TxtRUCoperador_->setText(Celda(ColRucOperador).trimmed());
    }
    // Kept to compare with the current rate when the type list gains focus.
    tipoCambioGrabado_ = Celda(ColTipoCambio).trimmed();
}

void FrmTipoExp::Carga_Campos_ExpoServ()
{
    // The service row is keyed by RUC, correlative and period; without one the fields stay as they
    // were.
    const db::Recordset fila = contexto_.Conexion.query(
        QStringLiteral("SELECT cod_det_serv, cod_pais, nom_nodom, cod_forma_pag, fec_pago, mto_pagado, num_operacion, "
                       "cod_banco FROM TMP_F0463EXPSER WHERE num_doc_id_d = ? AND num_correl = ? AND per_cdp = ?"),
        {contexto_.sRuc, Comprobante().correlativo, Comprobante().periodoCDP});
    if (fila.isEmpty())
        return;
    const auto valor = [&fila](int columna) { return texto(fila.valueAt(0, columna)); };
    Selecciona_Por_Codigo(*CboTipMoneda_, frm463::Codigo_Moneda(Celda(ColMoneda)), 3);
    Selecciona_Por_Codigo(*CboDetSerExpo_, valor(0));
    Selecciona_Por_Codigo(*CboPais_, valor(1));
    txtSujetoNoDom_->setText(valor(2));
    // With the pending code, date, amount and operation are emptied whatever the row holds; a NULL
    // amount shows empty.
    if (valor(3) == PagoPendiente) {
        MaskFec_Pago_SE_->clear();
        txtMontoPagadoSE_->clear();
        txtNumOpeBancaria_->clear();
    } else {
        muestraFecha(*MaskFec_Pago_SE_, valor(4));
        txtMontoPagadoSE_->setText(fila.valueAt(0, 5).isNull() ? QString() : vb::Format(valor(5), PatronMonto));
        txtNumOpeBancaria_->setText(valor(6));
    }
    // A blank bank code leaves the bank list as it is.
    if (!valor(7).trimmed().isEmpty())
        Selecciona_Por_Codigo(*CboBanco_, valor(7));
    // Chosen last: stepping through the forms runs CboFormaPagoSE_Click for each, which leaves the
    // payment fields' enabled state set for the form it stops on.
    Selecciona_Por_Codigo(*CboFormaPagoSE_, valor(3), 3);
}

void FrmTipoExp::Carga_Campos_TemDef()
{
    // Index 0 reads the definitive DUA columns, index 1 the temporary ones; the numbers split
    // 3/4/6 as in the DUA frame.
    const int duas[2] = {ColDuaDef, ColDuaTem};
    const int fechas[2] = {ColRegularizaDef, ColRegularizaTem};
    for (int i = 0; i < 2; ++i) {
        const QString dua = Celda(duas[i]).trimmed();
        Selecciona_Por_Codigo(*CboAduanas_[i], dua.left(3), 3);
        TxtAnho1_[i]->setText(dua.mid(3, 4).trimmed());
        TxtCorrelativo1_[i]->setText(dua.mid(7, 6).trimmed());
        if (i == 0)
            TxtMto_FOB_Fact_Dolares1_[0]->setText(Celda(ColFobDef).trimmed());
        muestraFecha(*mskFecha_Reg_[i], Celda(fechas[i]));
        if (i == 0)
            muestraFecha(*mskFecha_Emb1_, Celda(ColEmbarqueDef));
    }
    tipoCambioGrabado_ = Celda(ColTipoCambio).trimmed();
}

void FrmTipoExp::Carga_Campos_Paquete()
{
    const ModuloExp::ComprobanteExp c = Comprobante();
    const db::Recordset fila = contexto_.Conexion.query(
        QStringLiteral("SELECT mto_cons_exp, cnt_noexporta, val_factura_paq, cnt_paq_vendido, num_serie_ref, "
                       "num_doc_ref, mto_pagado_cdp, cod_forma_pag, num_operacion FROM TMP_F0463PAQTURIST "
                       "WHERE num_correl = ? AND per_cdp = ?"),
        {c.correlativo, c.periodoCDP});
    if (fila.isEmpty())
        return;
    const auto valor = [&fila](int columna) { return texto(fila.valueAt(0, columna)); };
    // The stored totals are kept to be written back unchanged on save; NULL becomes -1.
    montoPaquete_ = fila.valueAt(0, 0).isNull() ? Currency::fromInt(-1) : fila.valueAt(0, 0).value<Currency>();
    noExportados_ = fila.valueAt(0, 1).isNull() ? -1 : fila.valueAt(0, 1).toLongLong();
    const bool totalidad = valor(2) == QLatin1String("SI");
    // The radio is set and its handler run before the fields are filled, so the boxes for the
    // stored answer are the ones enabled.
    optPagaTotalidad_->button(totalidad ? 0 : 1)->setChecked(true);
    optPagaTotalidad_Click();
    if (totalidad)
        TxtCtdPaq_->setText(valor(3));
    else {
        txtNumSerie_->setText(valor(4));
        txtNumDoc_->setText(valor(5));
    }
    txtMontoPagado_->setText(fila.valueAt(0, 6).isNull() ? QString() : vb::Format(valor(6), PatronMonto));
    Selecciona_Por_Codigo(*cboFormaPago_, valor(7), 3);
    txtNumOperacionBancaria_->setText(valor(8));
}

// ---- Type choice ----

QString FrmTipoExp::TipoElegido() const
{
    // The first two characters of the chosen entry, trimmed; empty when nothing is chosen.
    return codigo(*CboExportaciones_);
}

bool FrmTipoExp::Regla_Posterior() const
{
    return sysclock::today().toString(QStringLiteral("yyyyMMdd")) >= FechaReglaNueva;
}

void FrmTipoExp::CboExportaciones_Click()
{
    // Every choice first restores the main buttons and locks the lodging ones; Distribuye unlocks
    // the latter for type 08.
    cmdAceptar_->setEnabled(true);
    cmdSalir_->setEnabled(true);
    for (QPushButton* b : {CmdNuevaHosp_, CmdModificaHosp_, CmdEliminaHosp_, CmdSalirH_})
        b->setEnabled(false);

    const QString tipo = TipoElegido();
    // Leaving type 13 may remove the package data; a kept package puts the list back on 13 and
    // stops here.
    if (!contexto_.bCargandoTipoExp && tipo != Paquete && !Reinicia_Paquete())
        return;
    // A failed period rule clears the choice and stops before any layout.
    if (!contexto_.bCargandoTipoExp && !Cumple_Regla(tipo))
        return;
    Distribuye(tipo);
    const bool conDua = (tipo >= QLatin1String("01") && tipo <= QLatin1String("05")) || tipo == TemporalDefinitiva;
    // DUA types and type 12 take the rate for the voucher date and recompute the soles.
    if (!contexto_.bCargandoTipoExp && conDua)
        Toma_Tipo_Cambio(tipo);
}

// False when the user kept the package: the list is back on type 13.
bool FrmTipoExp::Reinicia_Paquete()
{
    // The package row is looked up by the voucher's correlative and period only.
    const ModuloExp::ComprobanteExp c = Comprobante();
    const db::Recordset fila = contexto_.Conexion.query(
        QStringLiteral("SELECT val_factura_paq FROM TMP_F0463PAQTURIST WHERE num_correl = ? AND per_cdp = ?"),
        {c.correlativo, c.periodoCDP});
    // No package row: nothing to remove.
    if (fila.isEmpty())
        return true;
    if (texto(fila.valueAt(0, 0)) == QLatin1String("SI")
        && ui::MsgBox(QStringLiteral("La factura seleccionada está siendo referenciada por otras FPP o tiene información "
                                     "de turistas, de confirmarse se eliminará la información relacionada ¿Desea "
                                     "Continuar? (SI/NO)."),
                      ui::Buttons::YesNo, ui::Icon::Question, QStringLiteral("Eliminar Registro"))
               != ui::Answer::Yes) {
        // Kept: type 13 is chosen again and laid out through CboExportaciones_Click, which skips
        // this check for type 13.
        for (int i = 0; i < CboExportaciones_->count(); ++i)
            if (codigo(CboExportaciones_->itemText(i)) == Paquete) {
                CboExportaciones_->setCurrentIndex(i);
                CboExportaciones_Click();
                break;
            }
        return false;
    }
    // Set before the removal, so Salir reloads the export list whatever the removal returns.
    paqueteReiniciado_ = true;
    // On success the declaration reloads its tourist list and summary and its approval button is
    // locked.
    if (ModuloExp::Elimina_Paquete_Turistico(contexto_, c)) {
        declaracion_.Carga_RT();
        declaracion_.Carga_Resumen();
        if (auto* visto = declaracion_.findChild<QPushButton*>(QStringLiteral("CmdVistoBueno")))
            visto->setEnabled(false);
    }
    for (QLineEdit* campo : {txtNumSerie_, txtNumDoc_, TxtCtdPaq_, txtMontoPagado_, txtNumOperacionBancaria_})
        campo->clear();
    cboFormaPago_->setCurrentIndex(-1);
    montoPaquete_ = Currency::fromInt(-1);
    return true;
}

bool FrmTipoExp::Cumple_Regla(const QString& tipo)
{
    const ModuloExp::ComprobanteExp c = Comprobante();
    QString mensaje;
    // Type 13 is checked through ValidaExportacion by validarTipoExp13, which clears the choice
    // itself on failure.
    if (tipo == Paquete)
        return validarTipoExp13(c.tipoPago, c.periodoCDP, contexto_.sPeriodo);
    // For DUA types and type 12 only credit notes must be of the declaration's period; for 06 to
    // 11 every voucher must be. Example: type "08" with voucher period 201712 and declaration
    // period 201801 shows the message and clears the choice.
    if ((tipo >= QLatin1String("01") && tipo <= QLatin1String("05")) || tipo == TemporalDefinitiva) {
        if (c.tipoPago == NotaCredito && c.periodoCDP != contexto_.sPeriodo)
            mensaje = QStringLiteral("La nota de crédito/débito debe corresponder al periodo de la declaración");
    } else if (tipo >= Swap && tipo <= QLatin1String("11")) {
        if (c.periodoCDP != contexto_.sPeriodo)
            mensaje = QStringLiteral("El Comprobante de pago debe corresponder al periodo de la declaración");
    }
    if (mensaje.isEmpty())
        return true;
    ModGen01::Mensaje_Error(mensaje, TituloError);
    Reinicia_Eleccion();
    return false;
}

void FrmTipoExp::Reinicia_Eleccion()
{
    // setCurrentIndex does not emit activated, so this does not re-enter CboExportaciones_Click.
    CboExportaciones_->setCurrentIndex(-1);
    // The small layout, the same one used when no type is chosen.
    Dimensiona(2300, 2010, 1080);
}

void FrmTipoExp::Distribuye(const QString& tipo)
{
    const ModuloExp::ComprobanteExp c = Comprobante();
    // Type 13 on a voucher that is neither invoice nor note keeps the package and
    // temporary-to-definitive frames as they are.
    const bool paqueteRaro = tipo == Paquete && c.tipoPago != Factura && c.tipoPago != NotaCredito
        && c.tipoPago != NotaDebito;
    const QList<QWidget*> marcos = {FrameDUA_, FrameSWAP_, FrameHospedaje_, FrameTemDef_, FramePaq_, FrameRT_, FrameExpoServ_};
    for (QWidget* m : marcos) {
        // With no type the tourist list frame keeps its state.
        if (m == FrameRT_ && tipo.isEmpty())
            continue;
        if (paqueteRaro && (m == FramePaq_ || m == FrameTemDef_))
            continue;
        Muestra(m, false);
    }

    if (tipo >= QLatin1String("01") && tipo <= QLatin1String("05")) {
        // The title is the entry's description after its two-character code.
        FrameDUA_->setTitle(CboExportaciones_->currentText().mid(2, 83).trimmed());
        Muestra(FrameDUA_, true);
        const bool conOperador = tipo == QLatin1String("04");
        // Type 04 needs the taller frame for the participation and operator row: 4035 against 3315
        // twips.
        FrameDUA_->resize(FrameDUA_->width(), px(conOperador ? 4035 : 3315));
        Arreglo_FOB(tipo == QLatin1String("03") || conOperador);
        if (conOperador) {
            Muestra(TxtPorcentaje_, true);
            Muestra(TxtRUCoperador_, true);
            LblPorcentaje_->setVisible(true);
            LblRUCoperador_->setVisible(true);
            // The taller frame pushes the buttons down to 4980 within a 5805-twip layout.
            Dimensiona(400, 5805, 4980);
        } else
            Dimensiona(1000, 5100, 4250);
    } else if (tipo == Swap) {
        Muestra(FrameSWAP_, true);
        FrameSWAP_->resize(FrameSWAP_->width(), px(1815));
        Dimensiona(1300, 3840, 2940);
    } else if (tipo == Servicio && Regla_Posterior()) {
        // From the rule date type 07 shows the service frame; the currency stays locked on the
        // voucher's.
        Muestra(FrameExpoServ_, true);
        CboTipMoneda_->setEnabled(false);
        lblTipoCambioSE_->setVisible(false);
        txtTipoCambioSE_->setVisible(false);
        Dimensiona(600, 5475, 4560);
    } else if (tipo == Servicio || tipo == QLatin1String("09") || tipo == QLatin1String("10")
               || tipo == QLatin1String("11")) {
        // Types with nothing to detail here get the small layout.
        Dimensiona(2300, 2010, 1080);
    } else if (tipo == TipoHospedaje) {
        Muestra(FrameHospedaje_, true);
        FrameHospedaje_->resize(FrameHospedaje_->width(), px(3895));
        // With type 08 the lodging buttons drive the save, and Aceptar and Salir are locked and,
        // in this layout, hidden.
        cmdAceptar_->setEnabled(false);
        cmdSalir_->setEnabled(false);
        for (QPushButton* b : {CmdNuevaHosp_, CmdModificaHosp_, CmdEliminaHosp_, CmdSalirH_})
            b->setEnabled(true);
        Dimensiona(1000, 5300, 5020);
    } else if (tipo == TemporalDefinitiva) {
        Muestra(FrameTemDef_, true);
        for (QWidget* oculto : {static_cast<QWidget*>(TxtMto_FOB_Fact_Dolares1_[1]),
                                static_cast<QWidget*>(TxtTipoCambio1_[1]), static_cast<QWidget*>(TxtMto_FOB_Fact_Soles1_[1])})
            Muestra(oculto, false);
        TxtTipoCambio1_[0]->setEnabled(false);
        TxtMto_FOB_Fact_Soles1_[0]->setEnabled(false);
        Dimensiona(600, 5475, 4560);
    } else if (tipo == Paquete && c.tipoPago == Factura) {
        Muestra(FramePaq_, true);
        // Starts on SI, with the reference invoice's series and number locked and greyed.
        optPagaTotalidad_->button(0)->setChecked(true);
        for (QLineEdit* campo : {txtNumSerie_, txtNumDoc_}) {
            campo->setEnabled(false);
            grisClaro(*campo, true);
        }
        Dimensiona(1100, 4400, 3560);
    } else if (tipo == Paquete && (c.tipoPago == NotaCredito || c.tipoPago == NotaDebito)) {
        // Notes under type 13 get the small layout.
        Dimensiona(2300, 2010, 1080);
    }
    // Disabled boxes keep their texts: the detail shows in them.
    for (QLineEdit* fijo : {TxtTipoCambio_, TxtMto_FOB_Fact_Soles_, TxtAduana_})
        fijo->setEnabled(false);
}

void FrmTipoExp::Arreglo_FOB(bool porPartes)
{
    // Operator, participation and part amount start hidden; Distribuye shows the 04 ones
    // afterwards.
    Muestra(TxtRUCoperador_, false);
    Muestra(TxtMto_FOB_Fact_Partes_, false);
    Muestra(TxtPorcentaje_, false);
    for (QLabel* l : {LblMto_FOB_Fact_Partes_, LblPorcentaje_, LblRUCoperador_})
        l->setVisible(false);
    const auto aIzquierda = [](QWidget* w, int twips) { w->move(px(twips), w->y()); };
    // One amount: the total stays left, the soles caption names it, and Tab goes from the
    // correlative to it.
    if (!porPartes) {
        aIzquierda(LblMto_FOB_Fact_Dolares_, 180);
        aIzquierda(TxtMto_FOB_Fact_Dolares_, 180);
        aIzquierda(LblMto_FOB_Fact_Partes_, 6540);
        aIzquierda(TxtMto_FOB_Fact_Partes_, 6480);
        setTabOrder(TxtCorrelativo_, TxtMto_FOB_Fact_Dolares_);
        LblMto_Fact_Soles_->setText(QStringLiteral("Valor FOB facturado de la Exportación en Nuevos Soles"));
        coloca(LblMto_Fact_Soles_, 3360, 2520, 3000, 420);
        TxtMto_FOB_Fact_Dolares_Change();
        return;
    }
    // By parts (03 and 04): the part amount takes the left place, the total moves right, Tab goes
    // to the part, and the soles follow the part.
    LblMto_FOB_Fact_Partes_->setVisible(true);
    Muestra(TxtMto_FOB_Fact_Partes_, true);
    aIzquierda(LblMto_FOB_Fact_Dolares_, 6540);
    aIzquierda(TxtMto_FOB_Fact_Dolares_, 6480);
    aIzquierda(LblMto_FOB_Fact_Partes_, 180);
    aIzquierda(TxtMto_FOB_Fact_Partes_, 180);
    setTabOrder(TxtCorrelativo_, TxtMto_FOB_Fact_Partes_);
    LblMto_Fact_Soles_->setText(
        QStringLiteral("Valor FOB por la parte de la mercadería que es propietario en Nuevos Soles"));
    coloca(LblMto_Fact_Soles_, 3360, 2340, 3000, 600);
    TxtMto_FOB_Fact_Partes_Change();
}

void FrmTipoExp::Toma_Tipo_Cambio(const QString& tipo)
{
    // The same date rule as Form_Load, re-read on each choice.
    const QString fechaCambio = Fecha_Tipo_Cambio();
    Tipo_Cambio_Venta = ModuloExp::Get_Tipo_de_cambio(contexto_, fechaCambio);
    // Without a rate for the date the boxes keep their text and the soles are not recomputed.
    if (Tipo_Cambio_Venta.trimmed().isEmpty() || Tipo_Cambio_Venta.trimmed() == QLatin1String("0")) {
        ModGen01::Mensaje_Error(QStringLiteral("El tipo de cambio para la fecha ") + fechaCambio
                                    + QStringLiteral(" no está registrado. Para continuar la captura de los datos debe "
                                                     "actualizar el tipo de cambio en la opción Procesos/Tipo de cambio "
                                                     "del Hestral"),
                                TituloError);
        return;
    }
    const QString tasa = vb::Format(Tipo_Cambio_Venta, PatronTasa);
    // Type 12 fills the definitive DUA's rate and recomputes its soles.
    if (tipo == TemporalDefinitiva) {
        TxtTipoCambio1_[0]->setText(tasa);
        TxtMto_FOB_Fact_Dolares1_Change(0);
        return;
    }
    TxtTipoCambio_->setText(tasa);
    // 03 and 04 compute the soles from the part, the others from the total.
    if (tipo == QLatin1String("03") || tipo == QLatin1String("04"))
        TxtMto_FOB_Fact_Partes_Change();
    else
        TxtMto_FOB_Fact_Dolares_Change();
}

void FrmTipoExp::CboExportaciones_GotFocus()
{
    // Only a saved DUA or 12 type carries a rate; both rates compare as text, and the message
    // repeats each time the list gains focus while they differ.
    const QString grabado = Celda(ColTipoExp).trimmed();
    const bool conTasa = (grabado >= QLatin1String("01") && grabado <= QLatin1String("05")) || grabado == TemporalDefinitiva;
    if (conTasa && tipoCambioGrabado_ != Tipo_Cambio_Venta)
        ModGen01::Mensaje_Info(QStringLiteral("El tipo de cambio ha sido modificado. Se actualizará el Tipo de Cambio "
                                              "para la presente información"),
                               Mensaje);
}

// ---- Panel commands ----

void FrmTipoExp::CboFormaPagoSE_Click()
{
    // The pending form reloads the bank list unselected and empties the payment fields; the four
    // fields are locked for it and unlocked for any other form.
    const bool pendiente = codigo(*CboFormaPagoSE_, 3) == PagoPendiente;
    if (pendiente) {
        ModFuncionesGenerales::Carga_Combo_Param(
            contexto_, *CboBanco_, QStringLiteral("004"),
            {QStringLiteral(" AND substr(Funcion, 60, 1) = ?"), {QStringLiteral("1")}}, 35, 1, false);
        mod_Combo::Fija_Ancho_Combo(*this, *CboBanco_, 35);
        CboBanco_->setCurrentIndex(-1);
        MaskFec_Pago_SE_->clear();
        txtMontoPagadoSE_->clear();
        txtNumOpeBancaria_->clear();
    }
    for (QWidget* w : {static_cast<QWidget*>(MaskFec_Pago_SE_), static_cast<QWidget*>(txtMontoPagadoSE_),
                       static_cast<QWidget*>(txtNumOpeBancaria_), static_cast<QWidget*>(CboBanco_)})
        w->setEnabled(!pendiente);
}

void FrmTipoExp::CmdNuevaHosp_Click()
{
    // sAccion tells FrmHospedaje whether to add stays or change the selected one.
    contexto_.sAccion = QStringLiteral("NUEVO");
    Abre_Hospedaje({});
}

void FrmTipoExp::Abre_Hospedaje(const QStringList& fila)
{
    // Modal; after each save the window calls back to reload the lodging list.
    FrmHospedaje ventana(contexto_, this, Comprobante(), fila, [this] { Carga_Hospedaje(); });
    ventana.setObjectName(QStringLiteral("FrmHospedaje"));
    ventana.Form_Load();
    ui::showModal(ventana);
}

void FrmTipoExp::txtNumSerie_LostFocus()
{
    // Each part is padded, then the pair checked, on leaving either box.
    txtNumSerie_->setText(ValidaExportacion::Rellena_Serie(txtNumSerie_->text()));
    Sale_Referencia();
}

void FrmTipoExp::txtNumDoc_LostFocus()
{
    txtNumDoc_->setText(ValidaExportacion::Rellena_Documento(txtNumDoc_->text()));
    Sale_Referencia();
}

// A refused reference invoice empties both of its fields.
void FrmTipoExp::Sale_Referencia()
{
    QString serie = txtNumSerie_->text();
    QString numero = txtNumDoc_->text();
    const ValidaExportacion::Resultado resultado =
        ValidaExportacion::ValidaFactura(contexto_, serie, numero, contexto_.sPeriodo, contexto_.sRuc, Celda(ColFecha));
    if (resultado.valido)
        return;
    // The boxes take the texts as the check left them before the message shows.
    txtNumSerie_->setText(serie);
    txtNumDoc_->setText(numero);
    ValidaExportacion::Presenta(resultado, *this);
}

void FrmTipoExp::CmdModificaHosp_Click()
{
    if (DatHospedaje_->recordset().recordCount() == 0) {
        ModGen01::Mensaje_Info(QStringLiteral("No existen registros para modificar"), Mensaje);
        return;
    }
    // 1-based position kept to reselect the row after the reload.
    const int posicion = DatHospedaje_->recordset().position() + 1;
    contexto_.sAccion = QStringLiteral("MODIFICA");
    Abre_Hospedaje(::Hospedaje::Fila_Actual(*DatHospedaje_));
    Vuelve_A_Posicion(posicion);
}

void FrmTipoExp::CmdEliminaHosp_Click()
{
    // Set before the empty check.
    contexto_.sAccion = QStringLiteral("ELIMINA");
    if (DatHospedaje_->recordset().recordCount() == 0) {
        ModGen01::Mensaje_Info(QStringLiteral("No existen registros para eliminar"), Mensaje);
        return;
    }
    const int posicion = DatHospedaje_->recordset().position() + 1;
    // false: only the current row is offered for removal.
    Elimina_Hospedaje(false);
    Vuelve_A_Posicion(posicion);
}

// Back to the row at the 1-based position, or to the last row when the list
// has become shorter.
void FrmTipoExp::Vuelve_A_Posicion(int posicion)
{
    const int filas = DatHospedaje_->recordset().recordCount();
    if (filas == 0 || posicion <= 0)
        return;
    // Example: position 5 in a list that shrank from 5 to 4 rows selects row index 3, the last.
    const int fila = std::min(posicion, filas) - 1;
    DatHospedaje_->recordset().setPosition(fila);
    GrdHospedaje_->selectRow(fila);
}

void FrmTipoExp::CmdSalirH_Click()
{
    // Saves the export row whatever Graba_Exporta returns, then reloads the declaration's list and
    // closes.
    Graba_Exporta();
    declaracion_.Carga_Exporta(QStringLiteral("TMP_F0463EXPORTA"));
    accept();
}

void FrmTipoExp::cmdVerRT_Click()
{
    // Once the frame shows, further presses do nothing; optPagaTotalidad_Click hides it again.
    if (FrameRT_->isVisible())
        return;
    Carga_RT();
    if (DatRT_->recordset().recordCount() == 0) {
        ModGen01::Mensaje_Info(QStringLiteral("Usted no cuenta con exportaciones asignadas a esta factura. Verifique que "
                                              "haya registrado la Información de Turistas"),
                               Mensaje);
        return;
    }
    // The window grows to 7000 twips with the buttons at 6100 to make room for the list below the
    // package fields.
    Dimensiona(arriba_, 7000, 6100);
    FrameRT_->move(FrameRT_->x(), px(3450));
    Muestra(FrameRT_, true);
}

void FrmTipoExp::cmdSalir_Click()
{
    // A removed package changed the export list, so it is reloaded even on Salir.
    if (paqueteReiniciado_)
        declaracion_.Carga_Exporta(QStringLiteral("TMP_F0463EXPORTA"));
    reject();
}

// ---- Saving ----

void FrmTipoExp::cmdAceptar_Click()
{
    // Non-empty correlatives are left-padded with zeros to their length limit: "123" with limit 6
    // becomes "000123".
    for (QLineEdit* correlativo : {TxtCorrelativo1_[0], TxtCorrelativo1_[1], TxtCorrelativo_})
        if (!correlativo->text().isEmpty())
            correlativo->setText(
                Utilidades::Rellena_Izquierda(correlativo->text(), correlativo->maxLength(), QStringLiteral("0")));
    if (!Valida_Datos())
        return;
    if (!Graba_Exporta())
        return;
    declaracion_.Carga_Exporta(QStringLiteral("TMP_F0463EXPORTA"));
    accept();
}

namespace {

// The 22 detail columns of the voucher's export row, in table order.
struct Detalle {
    // Members start empty or 0, so the columns of types other than the chosen one are cleared when
    // saved.
    QString tipo, dua, fob, fobParte, participacion, rucOperador;
    int estRucOperador = 0;
    QString constSwap, bancoSwap, fechaSwap, metalSwap, unidadSwap, rucSwap;
    int estRucSwap = 0;
    QString duaDef, fobDef, embarqueDef, regularizaDef, duaTem, fobTem, regularizaTem, tipoCambio;
};

int estadoRuc(const QString& ruc)
{
    // 0 for a RUC that passes Utilidades::Valida_Ruc, 1 otherwise.
    return Utilidades::Valida_Ruc(ruc.trimmed()) ? 0 : 1;
}

} // namespace

bool FrmTipoExp::Graba_Exporta()
{
    // Builds the detail columns from the chosen type's fields, then writes everything in one
    // transaction and refreshes the declaration.
    const ModuloExp::ComprobanteExp c = Comprobante();
    const QString tipo = TipoElegido();
    const bool servicio = tipo == Servicio && Regla_Posterior();
    // Read from the list loaded for this voucher, not from the database at save time.
    const bool conHospedaje = DatHospedaje_->recordset().recordCount() > 0;
    // Order of correlative, period and RUC matches the placeholders of the DELETE statements
    // below.
    const QVariantList clave{c.correlativo, c.periodoCDP, contexto_.sRuc};

    Detalle d;
    d.tipo = tipo;
    if (tipo >= QLatin1String("01") && tipo <= QLatin1String("05")) {
        // No current DUA line gives an empty customs part.
        const QString linea = LstDUA_->currentItem() ? LstDUA_->currentItem()->text() : QString();
        QString aduana = linea.left(3);
        if (linea.startsWith(MarcaDua)) {
            aduana = CboAduanas_[2]->currentText().left(3);
            d.constSwap = MarcaDua;
        }
        d.dua = aduana + TxtAnho_->text() + TxtCorrelativo_->text();
        d.fob = monto(TxtMto_FOB_Fact_Dolares_->text());
        if (tipo == QLatin1String("03") || tipo == QLatin1String("04"))
            d.fobParte = monto(TxtMto_FOB_Fact_Partes_->text());
        if (tipo == QLatin1String("04")) {
            d.participacion = TxtPorcentaje_->text();
            d.rucOperador = TxtRUCoperador_->text();
            d.estRucOperador = estadoRuc(TxtRUCoperador_->text());
        }
        d.tipoCambio = Tipo_Cambio_Venta;
    } else if (tipo == Swap) {
        d.constSwap = TxtNro_Constancia_->text();
        d.bancoSwap = codigo(*CboBancos_);
        // displayText keeps the mask's blanks, so the saved date always has the dd/mm/yyyy shape.
        d.fechaSwap = MskFechaSWAP_->displayText();
        d.metalSwap = TxtCtdMetal_->text();
        d.unidadSwap = codigo(*CboUnidMetal_);
        d.rucSwap = TxtNum_RUC_Resp_->text();
        d.estRucSwap = estadoRuc(TxtNum_RUC_Resp_->text());
    } else if (tipo == TipoHospedaje && !conHospedaje) {
        // Type 08 without stays is saved with no type.
        d.tipo.clear();
    } else if (tipo == TemporalDefinitiva) {
        d.duaDef = CboAduanas_[0]->currentText().left(3) + TxtAnho1_[0]->text() + TxtCorrelativo1_[0]->text();
        d.fobDef = monto(TxtMto_FOB_Fact_Dolares1_[0]->text());
        d.embarqueDef = mskFecha_Emb1_->displayText();
        d.regularizaDef = mskFecha_Reg_[0]->displayText();
        d.duaTem = CboAduanas_[1]->currentText().left(3) + TxtAnho1_[1]->text() + TxtCorrelativo1_[1]->text();
        d.regularizaTem = mskFecha_Reg_[1]->displayText();
        d.tipoCambio = Tipo_Cambio_Venta;
    } else if (tipo == Paquete) {
        // Type 13 saves a zero FOB.
        d.fob = QStringLiteral("0");
    }

    bool turistasBorrados = false;
    try {
        db::Connection& cn = contexto_.Conexion;
        db::Transaction transaccion(cn);
        // The flag stays true while statements run; Muestra_Error_BD receives it when one fails.
        contexto_.EnTransaccion = true;
        // The package row is removed for every type and rewritten below only for type 13.
        cn.execute(QStringLiteral("DELETE FROM TMP_F0463PAQTURIST WHERE num_correl = ? AND per_cdp = ? AND num_doc_id_d = ?"),
                   clave);
        // A voucher that is no service export keeps no service row.
        if (!servicio)
            cn.execute(QStringLiteral("DELETE FROM TMP_F0463EXPSER WHERE num_correl = ? AND per_cdp = ? AND num_doc_id_d = ?"),
                       clave);
        if (servicio) {
            // Value order matches both the UPDATE's SET list and the INSERT's columns after the
            // key.
            const QVariantList valores{codigo(*CboDetSerExpo_),       codigo(*CboPais_),
                                       txtSujetoNoDom_->text(),       montoMoneda(txtMontoPagadoSE_->text()),
                                       codigo(*CboFormaPagoSE_, 3),   txtNumOpeBancaria_->text(),
                                       codigo(*CboBanco_),            MaskFec_Pago_SE_->displayText(),
                                       contexto_.UsuarioActivo,       sysclock::today()};
            // For a service export the row was not removed, so it is updated when present and
            // inserted otherwise.
            const bool existe = !cn.query(QStringLiteral("SELECT 1 FROM TMP_F0463EXPSER WHERE num_doc_id_d = ? AND "
                                                         "num_correl = ? AND per_cdp = ?"),
                                          {contexto_.sRuc, c.correlativo, c.periodoCDP})
                                     .isEmpty();
            if (existe)
                cn.execute(QStringLiteral("UPDATE TMP_F0463EXPSER SET cod_det_serv = ?, cod_pais = ?, nom_nodom = ?, "
                                          "mto_pagado = ?, cod_forma_pag = ?, num_operacion = ?, cod_banco = ?, "
                                          "fec_pago = ?, cod_usuario = ?, fec_act = ? "
                                          "WHERE num_doc_id_d = ? AND per_cdp = ? AND num_correl = ?"),
                           valores + QVariantList{contexto_.sRuc, c.periodoCDP, c.correlativo});
            else
                cn.execute(QStringLiteral("INSERT INTO TMP_F0463EXPSER (num_doc_id_d, per_declaracion, cod_formulario, "
                                          "per_cdp, num_correl, cod_tip_doc_d, cod_det_serv, cod_pais, nom_nodom, "
                                          "mto_pagado, cod_forma_pag, num_operacion, cod_banco, fec_pago, cod_usuario, "
                                          "fec_act) VALUES (?, ?, '0463', ?, ?, 6, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                           QVariantList{contexto_.sRuc, contexto_.sPeriodo, c.periodoCDP, c.correlativo} + valores);
        }
        if (tipo == Paquete) {
            const QVariantList llave{contexto_.sRuc, contexto_.sPeriodo, c.periodoCDP, c.correlativo,
                                     sysclock::today(), contexto_.UsuarioActivo};
            const QString columnas = QStringLiteral("INSERT INTO TMP_F0463PAQTURIST (cod_tip_doc_d, num_doc_id_d, "
                                                    "per_declaracion, cod_formulario, per_cdp, num_correl, fec_act, "
                                                    "cod_usuario");
            // A note under type 13 saves only the key columns.
            if (c.tipoPago != Factura) {
                cn.execute(columnas + QStringLiteral(") VALUES (6, ?, ?, '0463', ?, ?, ?, ?)"), llave);
            } else {
                const bool totalidad = optPagaTotalidad_->checkedId() == 0;
                // NO: the voucher's tourists are removed, and the tourist list is reloaded after
                // commit.
                if (!totalidad) {
                    cn.execute(QStringLiteral("DELETE FROM TMP_F0463TURISTA WHERE num_correl = ? AND per_cdp = ? AND "
                                              "num_doc_id_d = ?"),
                               clave);
                    turistasBorrados = true;
                }
                // The kept totals are written only with SI and a stored amount; otherwise NULL.
                const bool conTotales = totalidad && montoPaquete_ >= Currency();
                cn.execute(columnas
                               + QStringLiteral(", cod_tip_doc_ref, num_serie_ref, num_doc_ref, val_factura_paq, "
                                                "cnt_paq_vendido, mto_pagado_cdp, cod_forma_pag, num_operacion, "
                                                "mto_cons_exp, cnt_noexporta) "
                                                "VALUES (6, ?, ?, '0463', ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                           llave
                               + QVariantList{totalidad ? QString() : Factura,
                                              totalidad ? QString() : txtNumSerie_->text(),
                                              totalidad ? QString() : txtNumDoc_->text(),
                                              totalidad ? QStringLiteral("SI") : QStringLiteral("NO"),
                                              totalidad ? QVariant(qint64(vb::Val(TxtCtdPaq_->text()))) : QVariant(),
                                              QVariant::fromValue(Currency::parse(limpio(txtMontoPagado_->text()))
                                                                      .value_or(Currency())),
                                              codigo(*cboFormaPago_, 3),
                                              txtNumOperacionBancaria_->text(),
                                              conTotales ? QVariant::fromValue(montoPaquete_) : QVariant(),
                                              conTotales ? QVariant(noExportados_) : QVariant()});
            }
        }
        // Every detail column is written, so switching types clears what the previous type stored.
        cn.execute(QStringLiteral("UPDATE TMP_F0463EXPORTA SET Tip_Exportacion = ?, Num_Dua = ?, Mto_Fob_Fact = ?, "
                                  "Mto_Fob_Parte = ?, Por_Particip = ?, Num_Ruc_Oper = ?, Est_Ruc_Oper = ?, "
                                  "Num_const_Swap = ?, Cod_Banco_Swap = ?, Fec_Ejec_Swap = ?, Ctd_Metal_Swap = ?, "
                                  "Cod_Unid_Swap = ?, Num_Ruc_Swap = ?, Est_Ruc_Swap = ?, Num_dua_def = ?, "
                                  "Mto_Fob_fact_def = ?, fec_embarque_def = ?, fec_regulariz_def = ?, Num_dua_tem = ?, "
                                  "Mto_Fob_fact_tem = ?, fec_regulariz_tem = ?, Tip_Cambio = ? "
                                  "WHERE DOC_ID_D = ? AND PeriodoCDP = ? AND Num_Correl = ?"),
                   {d.tipo, d.dua, d.fob, d.fobParte, d.participacion, d.rucOperador, d.estRucOperador, d.constSwap,
                    d.bancoSwap, d.fechaSwap, d.metalSwap, d.unidadSwap, d.rucSwap, d.estRucSwap, d.duaDef, d.fobDef,
                    d.embarqueDef, d.regularizaDef, d.duaTem, d.fobTem, d.regularizaTem, d.tipoCambio, contexto_.sRuc,
                    c.periodoCDP, c.correlativo});
        // Stays of the voucher are removed once it is no longer type 08.
        if (tipo != TipoHospedaje && conHospedaje)
            Borra_Hospedaje();
        // Any save clears the period's approval mark.
        cn.execute(QStringLiteral("UPDATE TMP_RESUMEN1 SET Ind_VistoBueno = '0' WHERE Periodo = ?"), {contexto_.sPeriodo});
        transaccion.commit();
        contexto_.EnTransaccion = false;
    } catch (const db::DbError& error) {
        ModGen01::Muestra_Error_BD(contexto_.EnTransaccion, error);
        return false;
    }

    if (turistasBorrados)
        declaracion_.Carga_RT();
    // Type 08 saves through the lodging Salir without a message; other types reload any stays and
    // confirm.
    if (tipo != TipoHospedaje) {
        if (conHospedaje)
            Carga_Hospedaje();
        ModGen01::Mensaje_Info(QStringLiteral("La información fue grabada satisfactoriamente. "), windowTitle());
    }
    // Matches the cleared approval mark in the declaration window.
    if (auto* visto = declaracion_.findChild<QPushButton*>(QStringLiteral("CmdVistoBueno")))
        visto->setEnabled(false);
    declaracion_.Carga_Resumen();
    return true;
}

// ---- Checks and field events that the detail relies on ----

bool FrmTipoExp::Valida_Datos()
{
    // The fields go to ValidaExportacion with the current rate; the check may change the rate and
    // the detail, which are written back before the result shows.
    ValidaExportacion::DetalleExportacion detalle = ValidaExportacion::Lee_Detalle(*this, Comprobante(), Celda(ColFecha));
    detalle.tipoCambioVenta = Tipo_Cambio_Venta;
    const ValidaExportacion::Resultado resultado = ValidaExportacion::Valida_Datos(contexto_, detalle);
    Tipo_Cambio_Venta = detalle.tipoCambioVenta;
    ValidaExportacion::Devuelve_Detalle(*this, detalle);
    ValidaExportacion::Presenta(resultado, *this);
    return resultado.valido;
}

bool FrmTipoExp::validarTipoExp13(const QString& tipoPago, const QString& periodoCDP, const QString& periodo)
{
    Q_UNUSED(tipoPago);
    // The grid's voucher type counts, whatever the caller passed.
    const ValidaExportacion::Resultado resultado =
        ValidaExportacion::validarTipoExp13(contexto_, Celda(ColTipPago), periodoCDP, periodo);
    if (resultado.valido)
        return true;
    ValidaExportacion::Presenta(resultado, *this);
    // A refused type 13 clears the choice and returns to the small layout.
    Reinicia_Eleccion();
    return false;
}

void FrmTipoExp::Get_Tipo_de_cambio_menor(const QString& periodoCDP, qint64 correlativo, const QString& tipoPago)
{
    ModuloExp::Get_Tipo_de_cambio_menor(contexto_, periodoCDP, correlativo, tipoPago);
}

QString FrmTipoExp::Get_Monto_DUA()
{
    const ValidaExportacion::DetalleExportacion detalle =
        ValidaExportacion::Lee_Detalle(*this, Comprobante(), Celda(ColFecha));
    // The DUA number is rebuilt from the fields as ValidaExportacion reads them.
    return ModuloExp::Get_Monto_DUA(contexto_, ValidaExportacion::Numero_DUA(detalle));
}

void FrmTipoExp::optPagaTotalidad_Click()
{
    // SI locks and empties the reference invoice and unlocks the package count and the RT button.
    const bool totalidad = optPagaTotalidad_->checkedId() == 0;
    if (totalidad) {
        for (QLineEdit* campo : {txtNumSerie_, txtNumDoc_}) {
            campo->clear();
            campo->setEnabled(false);
            grisClaro(*campo, true);
        }
        cmdVerRT_->setEnabled(true);
        TxtCtdPaq_->setEnabled(true);
        grisClaro(*TxtCtdPaq_, false);
        return;
    }
    // NO does the reverse, empties the count, and returns to the package layout with the tourist
    // list hidden.
    for (QLineEdit* campo : {txtNumSerie_, txtNumDoc_}) {
        campo->setEnabled(true);
        grisClaro(*campo, false);
    }
    cmdVerRT_->setEnabled(false);
    TxtCtdPaq_->clear();
    TxtCtdPaq_->setEnabled(false);
    grisClaro(*TxtCtdPaq_, true);
    Dimensiona(arriba_, 4400, 3560);
    Muestra(FrameRT_, false);
}

void FrmTipoExp::Calcula_Soles(QLineEdit& dolares, QLineEdit& soles)
{
    const QString importe = limpio(dolares.text());
    // No rate or no amount leaves the soles box empty.
    if (Tipo_Cambio_Venta.trimmed().isEmpty() || importe.isEmpty()) {
        soles.clear();
        return;
    }
    // Example: "1,000.00" at rate "3.250" gives "3,250.00".
    soles.setText(vb::Format(vb::Val(importe) * vb::Val(Tipo_Cambio_Venta), PatronSoles));
}

void FrmTipoExp::TxtMto_FOB_Fact_Dolares_Change()
{
    const QString tipo = TipoElegido();
    // The total drives the soles only for 01, 02 and 05.
    if (tipo == QLatin1String("01") || tipo == QLatin1String("02") || tipo == QLatin1String("05"))
        Calcula_Soles(*TxtMto_FOB_Fact_Dolares_, *TxtMto_FOB_Fact_Soles_);
}

void FrmTipoExp::TxtMto_FOB_Fact_Partes_Change()
{
    const QString tipo = TipoElegido();
    // The part drives the soles for 03 and 04.
    if (tipo == QLatin1String("03") || tipo == QLatin1String("04"))
        Calcula_Soles(*TxtMto_FOB_Fact_Partes_, *TxtMto_FOB_Fact_Soles_);
}

void FrmTipoExp::TxtMto_FOB_Fact_Dolares1_Change(int Index)
{
    const QString tipo = TipoElegido();
    // Besides type 12 the check lets 01, 02 and 05 through; index 1 would use the temporary DUA's
    // hidden boxes.
    if (tipo == QLatin1String("01") || tipo == QLatin1String("02") || tipo == QLatin1String("05") || tipo == TemporalDefinitiva)
        Calcula_Soles(*TxtMto_FOB_Fact_Dolares1_[Index], *TxtMto_FOB_Fact_Soles1_[Index]);
}

// ---- Lodging and tourist lists ----

void FrmTipoExp::Carga_Hospedaje()
{
    ::Hospedaje::Carga_Hospedaje(contexto_, Comprobante(), *DatHospedaje_, *LblCuenta_Hosp_);
    // The recordset and count label are loaded first, then the grid is attached, arranged and
    // sized to its contents.
    DatHospedaje_->attach(GrdHospedaje_);
    ::Hospedaje::Arregla_Grilla(*GrdHospedaje_);
    GrdHospedaje_->resizeColumnsToContents();
}

void FrmTipoExp::Carga_RT()
{
    ::Hospedaje::Carga_RT(contexto_, Comprobante(), *DatRT_);
    // Same steps for the tourist list, without the lodging grid's arrangement.
    DatRT_->attach(GrdRT_);
    GrdRT_->resizeColumnsToContents();
}

void FrmTipoExp::Borra_Hospedaje()
{
    const ModuloExp::ComprobanteExp c = Comprobante();
    // Removes every stay of the voucher by period and correlative; Graba_Exporta calls it inside
    // its transaction.
    contexto_.Conexion.execute(QStringLiteral("DELETE FROM TMP_F0463HOSPEDAJE WHERE PeriodoCDP = ? AND Num_Correl = ?"),
                               {c.periodoCDP, c.correlativo});
}

void FrmTipoExp::Elimina_Hospedaje(bool todos)
{
    bool borra = todos;
    ::Hospedaje::Elimina_Hospedaje(contexto_, Comprobante(), borra, ::Hospedaje::Fila_Actual(*DatHospedaje_));
    if (borra)
        Carga_Hospedaje();
}
