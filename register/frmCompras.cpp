/*
 * Drives the modal window that enters or edits one purchase voucher (sOpcion "3") or one sales
 * voucher (any other option; "4" gets the sales captions) of the register. Form_Load empties the
 * three work tables and sets captions and frames by the period. In MODIFICA mode, Modifica_campos
 * fills every field from filaRegistro_ with bCargando_ raised, so the list handlers run only when
 * it calls them. Choosing operation type, then voucher type, then person type, then document type
 * rebuilds each list below the one chosen, and eventFilter hands the fields' keys and focus to
 * Tecla and Foco, which filter characters and pad values. Saving reads the fields into ModCompras
 * and ModComprobante records, validates and writes them, reloads the owner's grid, and then closes
 * in MODIFICA mode or clears for the next voucher otherwise.
 */
#include "frmCompras.h"

#include "CampoEntrada.h"
#include "FrmReferencia.h"
#include "FrmRegistro.h"
#include "ModCyV.h"
#include "ModFuncionesGen.h"
#include "ModFuncionesGenerales.h"
#include "ModGen01.h"
#include "Module1.h"
#include "Ventanas.h"
#include "frmAdquisicionCompras.h"
#include "frmAdquisicionVentas.h"
#include "mod_Combo.h"
#include "text/Ansi.h"
#include "Utilidades.h"
#include "ui/ControlNames.h"
#include "ui/FocusMoves.h"
#include "ui/Dialogs.h"
#include "ui/Palette.h"
#include "ui/MsgBox.h"
#include "ui/WindowExit.h"
#include "ui/TabOrder.h"
#include "values/Values.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QFocusEvent>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QSignalBlocker>

using namespace ModCompras;

namespace {

const QString TituloCompras = QStringLiteral("Comprobantes de Compras");
const QString TituloVentas = QStringLiteral("Comprobantes de Ventas");
// The two values of contexto_.sModo that the window tests. Only MODIFICA changes the flow widely;
// cboTipoDoc_Click generates a party number only when the mode is exactly NUEVO.
const QString Nuevo = QStringLiteral("NUEVO");
const QString Modifica = QStringLiteral("MODIFICA");

// Window sizes and places, in twips. Widths are wider than the designed
// ones where our font needs it to show whole items and captions.
constexpr int AnchoVentana = 10800;
// Window heights and command-row tops with the detraction and retention frames shown or hidden.
// Comandos_En always takes a matching pair: 5830 with 6675 when the frames show, 4520 with 5450
// when Deshabilita_Detracc_Ret hides them.
constexpr int AltoConMarcos = 6675;
constexpr int AltoSinMarcos = 5450;
constexpr int ComandosConMarcos = 5830;
constexpr int ComandosSinMarcos = 4520;
constexpr int AnchoTipoComp = 8400;
// A ticket's voucher-type list leaves room beside it for the register's
// serial, whose box shows all its 20 characters.
constexpr int AnchoTipoCompTicket = 3500;
// Title bar and borders that the designed window sizes include.
constexpr int BordeAlto = 405;
// Comandos_En subtracts these because setFixedSize sizes the client area without its frame. For
// example, 10800 − 90 = 10710 twips of width and 6675 − 405 = 6270 twips of height with the
// frames.
constexpr int BordeAncho = 90;

// Every position and size in the window passes through here, rounded to the nearest pixel. A
// factor of 15 twips per pixel would turn the frame's 2040-twip height into 136 pixels.
int px(int twips)
{
    return qRound(double(twips) / ModFuncionesGenerales::TwipsPorPixel);
}

// Items start with their code, so the first two characters are the code. The text is not trimmed
// here, which is why callers that compare it with a bare code trim it first.
QString dosPrimeros(const QComboBox* lista)
{
    return lista->currentText().left(2);
}

} // namespace

// CustomizeWindowHint with only WindowTitleHint leaves a title bar without close, minimize or
// maximize buttons, so leaving goes through CmdSalir. Conecta runs last so that every control
// pointer it uses is already set.
frmCompras::frmCompras(ContextoCyV& contexto, QWidget* owner)
    : QDialog(owner, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint), contexto_(contexto), owner_(owner)
{
    ui::setHoldsRecord(*this);
    ui::setExitAsks(*this);
    setObjectName(QStringLiteral("frmCompras"));
    setWindowTitle(TituloCompras);
    Arma_Controles();
    Posiciona_Campos();
    Conecta();
}

// ---- Construction ----

void frmCompras::Arma_Controles()
{
    // Captions wrap and sit at the top left, so the two-line captions given 435 or 615 twips of
    // height show whole.
    const auto etiqueta = [](QWidget* padre, const char* nombre, const QString& texto) {
        auto* nueva = new QLabel(texto, padre);
        nueva->setObjectName(QLatin1String(nombre));
        nueva->setWordWrap(true);
        nueva->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        return nueva;
    };
    // Lists are not editable, so a list's only values are the items loaded into it or no item at
    // index −1.
    const auto lista = [](QWidget* padre, const char* nombre) {
        auto* nueva = new QComboBox(padre);
        nueva->setObjectName(QLatin1String(nombre));
        nueva->setEditable(false);
        return nueva;
    };
    // The length set here is only the starting cap. Ajusta_Longitudes_Serie_Numero,
    // cboTipoDoc_Click and the constancia handlers change it later by type.
    const auto campo = [](QWidget* padre, const char* nombre, int maximo) {
        auto* nuevo = new QLineEdit(padre);
        nuevo->setObjectName(QLatin1String(nombre));
        nuevo->setMaxLength(maximo);
        return nuevo;
    };
    const auto marco = [this](const char* nombre, const QString& titulo) {
        auto* nuevo = new QGroupBox(titulo, this);
        nuevo->setObjectName(QLatin1String(nombre));
        return nuevo;
    };
    const auto opcion = [](QWidget* padre, const QString& nombre, const QString& texto) {
        auto* nueva = new QRadioButton(texto, padre);
        nueva->setObjectName(nombre);
        return nueva;
    };
    // With autoDefault off, no button becomes the dialog's default, so Enter in a field does not
    // press Grabar. Tecla turns Enter into a move to the next field.
    const auto comando = [this](const char* nombre, const QString& texto) {
        auto* nuevo = new QPushButton(texto, this);
        nuevo->setObjectName(QLatin1String(nombre));
        nuevo->setAutoDefault(false);
        return nuevo;
    };

    FrameCDP_ = marco("FrameCDP", QStringLiteral("Identificación del comprobante de pago"));
    // 10800 − 90 − 120 = 10590 twips wide, starting at 60, which leaves 60 twips on the right of
    // the 10710-twip client area. The provider frame and the widened perception frame use the same
    // width.
    Coloca(FrameCDP_, 60, 60, AnchoVentana - BordeAncho - 120, 2040);
    LblTipo_Registro_ = etiqueta(FrameCDP_, "LblTipo_Registro", QStringLiteral("Tipo de Compra:"));
    Coloca(LblTipo_Registro_, 120, 390, 1800, 255);
    cboTipoCompra_ = lista(FrameCDP_, "cboTipoCompra");
    Coloca(cboTipoCompra_, 1950, 360, 3500, 315);
    Label1_ = etiqueta(FrameCDP_, "Label1", QStringLiteral("Tipo de Comprobante:"));
    Coloca(Label1_, 120, 870, 1800, 255);
    cboTipoComp_ = lista(FrameCDP_, "cboTipoComp");
    Coloca(cboTipoComp_, 1950, 840, AnchoTipoComp, 315);
    // Stays disabled until an operation type is chosen; cboTipoCompra_Click enables it.
    cboTipoComp_->setEnabled(false);
    LblSerieMaqReg_ = etiqueta(FrameCDP_, "LblSerieMaqReg", QStringLiteral("Nº de serie de la máquina registradora"));
    Coloca(LblSerieMaqReg_, 5520, 810, 1830, 435);
    TxtSerieMaqReg_ = campo(FrameCDP_, "TxtSerieMaqReg", 20);
    Coloca(TxtSerieMaqReg_, 7440, 840, 3030, 300);
    LblFechaCDP_ = etiqueta(FrameCDP_, "LblFechaCDP", QStringLiteral("Fecha de Emisión"));
    // The mask takes digits in each "0" place and shows blanks as "_". Fecha() reads displayText,
    // so an untouched date reads with its underscores and slashes and compares equal to
    // FechaVacia.
    mskfecha_ = new QLineEdit(FrameCDP_);
    mskfecha_->setObjectName(QStringLiteral("mskfecha"));
    mskfecha_->setInputMask(QStringLiteral("00/00/0000;_"));
    // Date, series and number have no place yet. Posiciona_Campos or Posiciona_Ticket places them,
    // and the constructor calls Posiciona_Campos.
    Label2_ = etiqueta(FrameCDP_, "Label2", QStringLiteral("Serie"));
    TxtNum_Serie_ = campo(FrameCDP_, "TxtNum_Serie", 10);
    Label3_ = etiqueta(FrameCDP_, "Label3", QStringLiteral("Número"));
    TxtNum_doc_ = campo(FrameCDP_, "TxtNum_doc", 20);
    // The range boxes sit on the number's row at x 6600, where TxtNum_doc_ stands, and only one of
    // the two is shown at a time. cboTipoComp_Click shows them for a sale of type "99" with
    // operation "01".
    TxtDesde_ = campo(FrameCDP_, "TxtDesde", 9);
    Coloca(TxtDesde_, 6600, 1360, 1260, 300);
    TxtHasta_ = campo(FrameCDP_, "TxtHasta", 9);
    Coloca(TxtHasta_, 7980, 1360, 1260, 300);
    LblAduanas_ = etiqueta(FrameCDP_, "LblAduanas", QStringLiteral("Aduanas"));
    Coloca(LblAduanas_, 120, 1330, 1215, 255);
    CboAduanas_ = lista(FrameCDP_, "CboAduanas");
    Coloca(CboAduanas_, 120, 1570, 3840, 315);
    // These stay hidden until a voucher type needs them: the register serial, the range, or the
    // customs office.
    for (QWidget* oculto : {static_cast<QWidget*>(LblSerieMaqReg_), static_cast<QWidget*>(TxtSerieMaqReg_),
                            static_cast<QWidget*>(TxtDesde_), static_cast<QWidget*>(TxtHasta_),
                            static_cast<QWidget*>(LblAduanas_), static_cast<QWidget*>(CboAduanas_)})
        oculto->hide();

    FrameIdentificacion2_ = marco("FrameIdentificacion2", QStringLiteral("Identificación del proveedor"));
    Coloca(FrameIdentificacion2_, 60, 2160, AnchoVentana - BordeAncho - 120, 1740);
    lbtippersona_ = etiqueta(FrameIdentificacion2_, "lbtippersona", QStringLiteral("Tipo de Persona:"));
    Coloca(lbtippersona_, 120, 330, 1800, 255);
    cboTipoPer_ = lista(FrameIdentificacion2_, "cboTipoPer");
    Coloca(cboTipoPer_, 2040, 300, 2700, 315);
    LblTipDoc_ = etiqueta(FrameIdentificacion2_, "LblTipDoc", QStringLiteral("Tipo de Documento del Proveedor:"));
    Coloca(LblTipDoc_, 4800, 270, 2200, 435);
    cboTipoDoc_ = lista(FrameIdentificacion2_, "cboTipoDoc");
    Coloca(cboTipoDoc_, 7050, 300, 3500, 315);
    Label6_ = etiqueta(FrameIdentificacion2_, "Label6", QStringLiteral("Número de Documento"));
    Coloca(Label6_, 120, 810, 1800, 255);
    // Starts at 8 characters; cboTipoDoc_Click and Fija_Documento change the cap by document type.
    TxtNum_doc_prov_ = campo(FrameIdentificacion2_, "TxtNum_doc_prov", 8);
    Coloca(TxtNum_doc_prov_, 2040, 780, 1900, 300);
    Label7_ = etiqueta(FrameIdentificacion2_, "Label7", QStringLiteral("Nombre o Razón Social:"));
    Coloca(Label7_, 120, 1350, 1800, 255);
    txtnomdoc_ = campo(FrameIdentificacion2_, "txtnomdoc", 40);
    // A few pixels between the longest caption and the fields.
    Coloca(txtnomdoc_, 2040, 1320, 8310, 300);
    // Four name boxes 2500 twips wide, stepped by 2600, so the last spans 7920 to 10420 inside the
    // 10590-wide frame. They overlap txtnomdoc_'s row, which is why Nombres_Por_Persona shows
    // either the four boxes or the single name, never both.
    const char* const nombresEtiqueta[] = {"Label4", "Label5", "Label8", "Label9"};
    const QString titulosNombre[] = {QStringLiteral("Apellido Paterno"), QStringLiteral("Apellido Materno"),
                                     QStringLiteral("Primer Nombre"), QStringLiteral("Segundo Nombre")};
    for (int i = 0; i < 4; ++i) {
        LabelNombres_[i] = etiqueta(FrameIdentificacion2_, nombresEtiqueta[i], titulosNombre[i]);
        Coloca(LabelNombres_[i], 120 + i * 2600, 1140, 2500, 255);
        LabelNombres_[i]->hide();
        txtNombres_[i] = new QLineEdit(FrameIdentificacion2_);
        txtNombres_[i]->setObjectName(QStringLiteral("txtNombres_%1").arg(i));
        txtNombres_[i]->setMaxLength(20);
        Coloca(txtNombres_[i], 120 + i * 2600, 1380, 2500, 300);
        txtNombres_[i]->hide();
    }

    // The detraction frame takes 6600 twips from x 60. The retention frame starts at 6720 and
    // takes the rest: 10800 − 90 − 6780 = 3930 twips.
    FrameDet_ = marco("FrameDet", QStringLiteral("Detracciones"));
    Coloca(FrameDet_, 60, 3960, 6600, 1780);
    Label11_ = etiqueta(FrameDet_, "Label11", QStringLiteral("¿El Comprobante de pago está sujeto a detracción?"));
    Coloca(Label11_, 120, 300, 3600, 435);
    // The Yes/No pair gets its own container. Auto-exclusive radio buttons only exclude their
    // siblings, so the detraction pair and the retention pair answer independently.
    PreguntaDet_ = ui::questionFrame(*FrameDet_, Label11_->text());
    Coloca(PreguntaDet_, 3900, 330, 1500, 255);
    // Index 1 is always "Si" and index 0 "No" in both pairs; OptDet_Click and OptRetenc_Click rely
    // on this.
    OptDet_[1] = opcion(PreguntaDet_, QStringLiteral("OptDet_1"), QStringLiteral("Si"));
    Coloca(OptDet_[1], 0, 0, 700, 255);
    OptDet_[0] = opcion(PreguntaDet_, QStringLiteral("OptDet_0"), QStringLiteral("No"));
    Coloca(OptDet_[0], 800, 0, 700, 255);
    Label13_ = etiqueta(FrameDet_, "Label13", QStringLiteral("Tasa de Detracción:"));
    Coloca(Label13_, 120, 840, 3300, 255);
    CboTasaDet_ = lista(FrameDet_, "CboTasaDet");
    Coloca(CboTasaDet_, 120, 1100, 3300, 315);
    Label12_ = etiqueta(FrameDet_, "Label12", QStringLiteral("Nº de constancia de la Detracción:"));
    Coloca(Label12_, 3600, 840, 2900, 255);
    TxtNroConstancia_ = campo(FrameDet_, "TxtNroConstancia", 15);
    Coloca(TxtNroConstancia_, 3600, 1100, 2200, 300);
    // Hidden and disabled here. Only Habilita_Percepciones shows it, when the detraction frame
    // becomes the sales perception frame.
    TxtNroSeriePer_ = campo(FrameDet_, "TxtNroSeriePer", 4);
    Coloca(TxtNroSeriePer_, 5280, 640, 900, 300);
    TxtNroSeriePer_->hide();

    FrameRet_ = marco("FrameRet", QStringLiteral("Retenciones"));
    Coloca(FrameRet_, 6720, 3960, AnchoVentana - BordeAncho - 6780, 1780);
    Label14_ = etiqueta(FrameRet_, "Label14", QStringLiteral("¿El Comprobante de pago está sujeto a retención?"));
    Coloca(Label14_, 120, 300, 3100, 435);
    QWidget* preguntaRet = ui::questionFrame(*FrameRet_, Label14_->text());
    Coloca(preguntaRet, 600, 1000, 1600, 255);
    OptRetenc_[1] = opcion(preguntaRet, QStringLiteral("OptRetenc_1"), QStringLiteral("Si"));
    Coloca(OptRetenc_[1], 0, 0, 700, 255);
    OptRetenc_[0] = opcion(preguntaRet, QStringLiteral("OptRetenc_0"), QStringLiteral("No"));
    Coloca(OptRetenc_[0], 900, 0, 700, 255);

    ui::tieLabels({{LblTipo_Registro_, cboTipoCompra_}, {Label1_, cboTipoComp_}, {LblSerieMaqReg_, TxtSerieMaqReg_},
                   {LblFechaCDP_, mskfecha_}, {Label2_, TxtNum_Serie_}, {Label3_, TxtNum_doc_},
                   {LblAduanas_, CboAduanas_}, {lbtippersona_, cboTipoPer_}, {LblTipDoc_, cboTipoDoc_},
                   {Label6_, TxtNum_doc_prov_}, {Label7_, txtnomdoc_}, {LabelNombres_[0], txtNombres_[0]},
                   {LabelNombres_[1], txtNombres_[1]}, {LabelNombres_[2], txtNombres_[2]},
                   {LabelNombres_[3], txtNombres_[3]}, {Label13_, CboTasaDet_}, {Label12_, TxtNroConstancia_}});
    // A range's two boxes stand under the one caption "Número inicial - final:".
    TxtDesde_->setAccessibleName(QStringLiteral("Número inicial"));
    TxtHasta_->setAccessibleName(QStringLiteral("Número final"));

    // Both stay disabled until a voucher type is chosen. cboTipoComp_Click then enables
    // Adquisiciones and sets Documento de Referencia from Habilita_Referencia.
    cmdDestino_ = comando("cmdDestino", QStringLiteral("&Adquisiciones"));
    CmdDocumento_ = comando("CmdDocumento", QStringLiteral("&Documento de Referencia"));
    cmdGrabar_ = comando("cmdGrabar", QStringLiteral("&Grabar"));
    ui::setSavesFields(*cmdGrabar_);
    CmdSalir_ = comando("CmdSalir", QStringLiteral("&Salir"));
    cmdDestino_->setEnabled(false);
    CmdDocumento_->setEnabled(false);
    // The window starts at its taller size with room for the frames; Form_Load shrinks it through
    // Deshabilita_Detracc_Ret when they do not apply.
    Comandos_En(ComandosConMarcos, AltoConMarcos);
}

void frmCompras::Arma_Tabulacion(bool aduanas)
{
    // Top to bottom and left to right as the fields stand; the hidden and
    // closed ones are passed over, so one order serves every arrangement
    // but the customs one, whose row starts with the customs office and
    // ends with the date.
    const QList<QWidget*> fila =
        aduanas ? QList<QWidget*>{CboAduanas_, TxtNum_Serie_, TxtNum_doc_, mskfecha_}
                : QList<QWidget*>{mskfecha_, TxtNum_Serie_, TxtSerieMaqReg_, TxtNum_doc_, TxtDesde_, TxtHasta_};
    const QList<QWidget*> resto{cboTipoPer_, cboTipoDoc_, TxtNum_doc_prov_, txtnomdoc_, txtNombres_[0],
                                txtNombres_[1], txtNombres_[2], txtNombres_[3], OptDet_[1], OptDet_[0],
                                CboTasaDet_, TxtNroSeriePer_, TxtNroConstancia_, OptRetenc_[1], OptRetenc_[0],
                                cmdDestino_, CmdDocumento_, cmdGrabar_, CmdSalir_};
    // Each widget is chained to the next. In the customs arrangement Tab runs operation, voucher
    // type, customs office, year, correlative, date, then person type. In the normal one it runs
    // date, series, serial, number, range, then person type.
    const QList<QWidget*> orden = QList<QWidget*>{cboTipoCompra_, cboTipoComp_} + fila + resto;
    for (qsizetype i = 1; i < orden.size(); ++i)
        setTabOrder(orden.at(i - 1), orden.at(i));
}

void frmCompras::Conecta()
{
    // Wraps a handler so the signal runs it through ModCyV::Protegido with the context, the same
    // way eventFilter runs the focus handlers.
    const auto protegido = [this](void (frmCompras::*manejador)()) {
        return [this, manejador] { Protegido(manejador); };
    };
    // A choice of the user; choices by program call the handlers themselves.
    connect(cboTipoCompra_, &QComboBox::activated, this, protegido(&frmCompras::cboTipoCompra_Click));
    connect(cboTipoComp_, &QComboBox::activated, this, protegido(&frmCompras::cboTipoComp_Click));
    connect(cboTipoPer_, &QComboBox::activated, this, protegido(&frmCompras::cboTipoPer_Click));
    connect(cboTipoDoc_, &QComboBox::activated, this, protegido(&frmCompras::cboTipoDoc_Click));
    for (int i = 0; i < 2; ++i) {
        // toggled fires for the button being unchecked too; only the one becoming checked calls
        // the handler, so one choice makes one call. Programmatic setChecked calls also reach it;
        // Limpia_Opciones blocks signals so clearing does not.
        connect(OptDet_[i], &QRadioButton::toggled, this, [this, i](bool elegida) {
            if (elegida)
                OptDet_Click(i);
        });
        connect(OptRetenc_[i], &QRadioButton::toggled, this, [this, i](bool elegida) {
            if (elegida)
                OptRetenc_Click(i);
        });
        // Filtered so that Enter on an option moves to the next field, as Tecla does for the text
        // fields.
        OptDet_[i]->installEventFilter(this);
        OptRetenc_[i]->installEventFilter(this);
    }
    // Not wrapped in Protegido: cmdGrabar_Click catches db::DbError itself and keeps the window
    // open.
    connect(cmdGrabar_, &QPushButton::clicked, this, &frmCompras::cmdGrabar_Click);
    connect(CmdSalir_, &QPushButton::clicked, this, protegido(&frmCompras::CmdSalir_Click));
    connect(cmdDestino_, &QPushButton::clicked, this, protegido(&frmCompras::cmdDestino_Click));
    connect(CmdDocumento_, &QPushButton::clicked, this, protegido(&frmCompras::CmdDocumento_Click));

    // textEdited fires only on the user's typing, not on setText, so filling these fields from the
    // stored row or a party lookup does not mark the form as changed.
    const auto modifica = [this] { contexto_.bModificado = true; };
    for (QLineEdit* campo : {txtNombres_[0], txtNombres_[1], txtNombres_[2], txtNombres_[3], txtnomdoc_,
                             TxtNroConstancia_, TxtNroSeriePer_, TxtSerieMaqReg_})
        connect(campo, &QLineEdit::textEdited, this, modifica);

    // The window handles the keys and focus of its fields; the paste
    // refusal comes after, so it sees the keys first.
    for (QWidget* campo : {static_cast<QWidget*>(mskfecha_), static_cast<QWidget*>(TxtNum_Serie_),
                           static_cast<QWidget*>(TxtNum_doc_), static_cast<QWidget*>(TxtDesde_),
                           static_cast<QWidget*>(TxtHasta_), static_cast<QWidget*>(TxtSerieMaqReg_),
                           static_cast<QWidget*>(TxtNum_doc_prov_), static_cast<QWidget*>(txtnomdoc_),
                           static_cast<QWidget*>(txtNombres_[0]), static_cast<QWidget*>(txtNombres_[1]),
                           static_cast<QWidget*>(txtNombres_[2]), static_cast<QWidget*>(txtNombres_[3]),
                           static_cast<QWidget*>(TxtNroConstancia_), static_cast<QWidget*>(TxtNroSeriePer_),
                           static_cast<QWidget*>(CboTasaDet_), static_cast<QWidget*>(cboTipoComp_)}) {
        campo->installEventFilter(this);
        CampoEntrada::Rechaza_Pegado(*campo);
    }
    for (QComboBox* lista : {cboTipoCompra_, cboTipoComp_, cboTipoPer_, cboTipoDoc_, CboAduanas_})
        CampoEntrada::Configura(*lista);
}

// ---- Load ----

void frmCompras::Form_Load()
{
    // Cleared so the first voucher type chosen counts as a change in cboTipoComp_Click, which then
    // clears series and number.
    sTipoCompAnterior_.clear();
    for (const char* tabla : {"TMP_IMPORTES", "TMP_REFERENCIA", "TMP_FORMA_PAGO"}) {
        // Each work table is emptied on its own; a failure is reported and the load goes on.
        ModCyV::En_Transaccion(contexto_, [this, tabla] {
            return ModFuncionesGenerales::Ejecuta_SQL(contexto_, QStringLiteral("DELETE FROM ") + QLatin1String(tabla));
        });
    }
    // Cleared because the amounts window leaves an exchange rate here, and cmdDestino_Click locks
    // the date while one is set.
    contexto_.sTipoCambio.clear();
    Set_etiquetas();
    contexto_.TextoSQL.clear();

    // Purchases and sales differ in their operation catalog, the party caption and which frames
    // apply. A mode other than MODIFICA is treated as new.
    const bool modifica = contexto_.sModo == Modifica;
    if (contexto_.sOpcion == QLatin1String("3")) {
        helpContextId_ = 1008;
        Vacia(cboTipoCompra_);
        Module1::Carga_Combo_Param(contexto_, *cboTipoCompra_, QStringLiteral("500"));
        cboTipoCompra_->setCurrentIndex(-1);
        FrameIdentificacion2_->setTitle(QStringLiteral("Identificación del proveedor"));
        // For an edited voucher the stored date (column 6) decides the frames; for a new one the
        // declared period does. Both are compared as text with "200206".
        const QString mes = modifica ? Mes_De_Fecha(filaRegistro_.value(6)) : contexto_.sPeriodo;
        if (mes < QLatin1String("200206"))
            Deshabilita_Detracc_Ret();
        else
            Habilita_Detracc_Ret(QString());
        // The frames are left disabled after Habilita_Detracc_Ret; they open only when an
        // operation type is chosen or the date is left.
        FrameDet_->setEnabled(false);
        FrameRet_->setEnabled(false);
    } else if (contexto_.sOpcion == QLatin1String("4")) {
        helpContextId_ = 1009;
        Vacia(cboTipoCompra_);
        Module1::Carga_Combo_Param(contexto_, *cboTipoCompra_, QStringLiteral("501"));
        cboTipoCompra_->setCurrentIndex(-1);
        FrameIdentificacion2_->setTitle(QStringLiteral("Identificación del cliente"));
        LblTipDoc_->setText(QStringLiteral("Tipo de documento del cliente"));
        Deshabilita_Detracc_Ret();
        // A sale's detraction frame becomes the perception frame only from period "200210" on.
        if (contexto_.sPeriodo >= QLatin1String("200210"))
            Habilita_Percepciones();
        FrameDet_->setEnabled(false);
        FrameRet_->setEnabled(false);
    }
    contexto_.bFueraPlazo = false;

    // Editing fills the fields first, then loads the stored amounts, notes and payment forms of
    // the row's correlative into the work tables. The IGV rate is then read for the month of the
    // loaded date.
    if (modifica) {
        Modifica_campos();
        Carga_Importes();
        Carga_Notas();
        Carga_FormaDePago();
        contexto_.sTasaIGV = Module1::Get_Tasa_IGV(contexto_, Module1::ClaveIGV, Module1::CatalogoIGV, Mes_De_Fecha(Fecha()));
    }
    // A voucher state of "0" disables saving for the whole session of the window.
    if (contexto_.sEstadoCdp == QLatin1String("0"))
        cmdGrabar_->setEnabled(false);
    // Reset last, because the handlers that Modifica_campos runs set the flag on their way.
    contexto_.bModificado = false;
    // Centered only when there is an owner; a window without one keeps its own position.
    if (owner_)
        ModFuncionesGenerales::Centra_Formulario(*owner_, *this);
}

void frmCompras::Set_etiquetas()
{
    // Only sales change captions; a purchase keeps those set in Arma_Controles.
    if (contexto_.sOpcion != QLatin1String("4"))
        return;
    setWindowTitle(TituloVentas);
    LblTipo_Registro_->setText(QStringLiteral("Tipo de venta"));
    cmdDestino_->setText(QStringLiteral("Operaciones"));
    CmdDocumento_->setText(QStringLiteral("Documento de Referencia"));
    FrameIdentificacion2_->setTitle(QStringLiteral("Identificación del cliente"));
}

// ---- Commands ----

void frmCompras::cmdGrabar_Click()
{
    try {
        // The number is padded before validation, so the checks and the stored row see the same
        // text.
        Rellena_Documento();
        // False tells Valida_Datos this is a save. CmdDocumento_Click sets it true for opening the
        // reference list.
        contexto_.bAbreReferencia = false;
        if (!Valida_Datos())
            return;
        if (!Graba_comprobante())
            return;
        // The register list is reloaded before the window closes or clears, so it already shows
        // the new row.
        Recarga_Registro();
        CmdDocumento_->setEnabled(false);
        // An edit closes once saved. A new voucher clears for the next one and leaves the window
        // open with its voucher type kept.
        if (contexto_.sModo == Modifica) {
            accept();
            return;
        }
        Limpia_variables();
        contexto_.bModificado = false;
        ui::markSaved(*this);
    } catch (const db::DbError& error) {
        // The window stays open with what the user typed.
        ModGen01::Muestra_Error_BD(contexto_.EnTransaccion, error);
    }
}

void frmCompras::CmdSalir_Click()
{
    // Whatever was typed is a change too: no way out throws it away unasked.
    if (!contexto_.bModificado && !ui::holdsTypedData(*this)) {
        reject();
        return;
    }
    // Yes saves first and closes only when validation and saving both succeed; otherwise the
    // window stays. No closes without saving; Cancel returns to the form.
    const ui::Answer respuesta =
        ui::MsgBox(QStringLiteral("¿El formulario ha sido modificado, desea guardar los cambios?"),
                   ui::Buttons::YesNoCancel, ui::Icon::Question, windowTitle());
    if (respuesta == ui::Answer::Cancel)
        return;
    if (respuesta == ui::Answer::No) {
        reject();
        return;
    }
    contexto_.bAbreReferencia = false;
    if (Valida_Datos() && Graba_comprobante()) {
        Recarga_Registro();
        contexto_.bModificado = false;
        accept();
    }
}

void frmCompras::cmdDestino_Click()
{
    const bool compra = Compra();
    // Only a new voucher is checked. A false answer from Existe_serie_numero means the type,
    // series and number are already stored.
    if (contexto_.sModo != Modifica && !Existe_serie_numero()) {
        ModGen01::Mensaje_Error(compra ? QStringLiteral("El comprobante ya fue registrado")
                                       : QStringLiteral("El comprobante ya fue registrado o ha sido anulado"),
                                QStringLiteral("Error"));
        return;
    }
    // The voucher type as a number, so "01" becomes 1; an empty type gives 0.
    contexto_.nTipo = sTipoComp_.toInt();
    contexto_.sTipoOperacion = Operacion();
    // Only the first missing item is reported, in this order: operation, voucher type, date, then
    // the IGV rate that mskfecha_LostFocus reads for the date's month.
    QString falta;
    if (contexto_.sTipoOperacion.isEmpty())
        falta = compra ? QStringLiteral("Debe ingresar el tipo de compra") : QStringLiteral("Debe ingresar el tipo de venta");
    else if (dosPrimeros(cboTipoComp_).trimmed().isEmpty())
        falta = QStringLiteral("Debe ingresar el tipo de comprobante");
    else if (Fecha() == FechaVacia)
        falta = QStringLiteral("Debe ingresar la fecha de emisión o pago del comprobante");
    else if (contexto_.sTasaIGV.isEmpty())
        falta = QStringLiteral("Verifique la fecha de emisión o pago del comprobante");
    if (!falta.isEmpty()) {
        ui::MsgBox(falta, ui::Buttons::Ok, ui::Icon::Critical, windowTitle());
        return;
    }
    Rellena_Documento();
    Abre_Importes();
    // Once the amounts window leaves an exchange rate, the date is locked so rate and date stay
    // together. Without a rate, a new voucher's date is opened again.
    if (!contexto_.sTipoCambio.isEmpty())
        Bloquea(mskfecha_);
    else if (contexto_.sModo != Modifica)
        Abre(mskfecha_);
}

void frmCompras::CmdDocumento_Click()
{
    // True makes Valida_Datos check for opening the reference list rather than for a save.
    contexto_.bAbreReferencia = true;
    if (!Valida_Datos())
        return;
    Rellena_Documento();
    // The identification is locked so the references chosen in the list keep matching this
    // voucher's type, date, series and number.
    for (QWidget* control : {static_cast<QWidget*>(cboTipoCompra_), static_cast<QWidget*>(cboTipoComp_),
                             static_cast<QWidget*>(mskfecha_), static_cast<QWidget*>(TxtNum_Serie_),
                             static_cast<QWidget*>(TxtNum_doc_), static_cast<QWidget*>(TxtDesde_),
                             static_cast<QWidget*>(TxtHasta_)})
        Bloquea(control);
    // Here nTipo takes the operation code; cmdDestino_Click gives it the voucher type instead.
    // nTipoComp keeps both the list index and the numeric code of the voucher type.
    contexto_.nTipo = Operacion().toInt();
    contexto_.nTipoComp[1] = cboTipoComp_->currentIndex();
    contexto_.nTipoComp[0] = dosPrimeros(cboTipoComp_).trimmed().toInt();
    contexto_.sTipoOperacion = Operacion();
    Abre_Referencia();
}

void frmCompras::Abre_Importes()
{
    // The amounts window of the class reads nTipo, sTasaIGV and sEstadoCdp,
    // writes TMP_IMPORTES and leaves sTipoCambio; it closes accepted only
    // once the amounts are written.
    const ModImportes::Comprobante comprobante{sTipoComp_, Operacion(), Fecha()};
    // Stays Rejected unless the amounts window closes accepted. Only an accepted close marks the
    // form as changed.
    int resultado = QDialog::Rejected;
    if (Compra()) {
        // Purchases and sales open different amounts windows on the same voucher data, and each
        // runs its own Form_Load before being shown.
        frmAdquisicionCompras importes(contexto_, this, comprobante);
        importes.Form_Load();
        resultado = ui::showModal(importes);
    } else {
        frmAdquisicionVentas importes(contexto_, this, comprobante);
        importes.Form_Load();
        resultado = ui::showModal(importes);
    }
    if (resultado == QDialog::Accepted)
        contexto_.bModificado = true;
}

void frmCompras::Abre_Referencia()
{
    // The list reads nTipo, nTipoComp, sTipoOperacion, sOpcion and
    // sEstadoCdp, and the note's date, and writes TMP_REFERENCIA.
    FrmReferencia::Muestra(contexto_, this, Fecha());
}

// ---- Clearing for the next voucher ----

void frmCompras::Limpia_variables()
{
    // Raised so the list handlers stay quiet while fields are emptied. The current voucher type is
    // read first because it decides what is kept.
    bCargando_ = true;
    const QString tipo = dosPrimeros(cboTipoComp_);
    // Only enabled again; the lists keep their current item, so the voucher type stays chosen for
    // the next voucher.
    for (QWidget* control : {static_cast<QWidget*>(cboTipoCompra_), static_cast<QWidget*>(cboTipoComp_),
                             static_cast<QWidget*>(mskfecha_), static_cast<QWidget*>(TxtNum_Serie_),
                             static_cast<QWidget*>(TxtNum_doc_)})
        Abre(control);
    Pinta(TxtDesde_, false);
    Pinta(TxtHasta_, false);
    contexto_.sTipoCambio.clear();

    int aduana = -1;
    // Each branch keeps the arrangement of the type just saved. Type "12" clears series and range
    // and hides the customs office. Customs types keep the chosen office to restore it below. Type
    // "99" keeps its range boxes. Any other type goes back to the normal row.
    if (tipo == QLatin1String("12")) {
        TxtNum_Serie_->clear();
        TxtDesde_->clear();
        TxtHasta_->clear();
        TxtDesde_->hide();
        TxtHasta_->hide();
        LblAduanas_->hide();
        CboAduanas_->hide();
        CboAduanas_->setEnabled(false);
    } else if (Es_Aduanas(tipo)) {
        TxtSerieMaqReg_->clear();
        TxtDesde_->clear();
        TxtHasta_->clear();
        Ancho_TipoComp(AnchoTipoComp);
        TxtSerieMaqReg_->setEnabled(false);
        TxtSerieMaqReg_->hide();
        TxtDesde_->hide();
        TxtHasta_->hide();
        aduana = CboAduanas_->currentIndex();
    } else if (tipo == QLatin1String("99")) {
        Ancho_TipoComp(AnchoTipoComp);
        TxtSerieMaqReg_->setEnabled(false);
        TxtSerieMaqReg_->hide();
        LblAduanas_->hide();
        CboAduanas_->hide();
        CboAduanas_->setEnabled(false);
    } else {
        Posiciona_Campos();
        TxtSerieMaqReg_->clear();
        TxtDesde_->clear();
        TxtHasta_->clear();
        Ancho_TipoComp(AnchoTipoComp);
        TxtSerieMaqReg_->setEnabled(false);
        TxtSerieMaqReg_->hide();
        TxtDesde_->hide();
        TxtHasta_->hide();
        LblAduanas_->hide();
        CboAduanas_->hide();
        CboAduanas_->setEnabled(false);
    }

    // The party and the frames' answers are emptied for every type.
    cboTipoPer_->setCurrentIndex(-1);
    cboTipoDoc_->setCurrentIndex(-1);
    TxtNum_doc_prov_->clear();
    TxtNum_doc_prov_->setEnabled(true);
    for (QWidget* control : {static_cast<QWidget*>(cboTipoPer_), static_cast<QWidget*>(cboTipoDoc_),
                             static_cast<QWidget*>(TxtNum_doc_prov_), static_cast<QWidget*>(txtnomdoc_)})
        Pinta(control, false);
    txtnomdoc_->clear();

    Limpia_Opciones(OptDet_[1], OptDet_[0]);
    Limpia_Opciones(OptRetenc_[1], OptRetenc_[0]);
    CboTasaDet_->setEnabled(false);
    CboTasaDet_->setCurrentIndex(-1);
    TxtNroConstancia_->setEnabled(false);
    TxtNroConstancia_->clear();

    // Lowered before the handler call below, so cboTipoComp_Click runs and rebuilds the party
    // lists for the kept type.
    bCargando_ = false;
    contexto_.bFueraPlazo = false;
    for (QLineEdit* nombre : txtNombres_)
        nombre->clear();

    if (Compra()) {
        mod_Combo::Fija_Ancho_Combo(*this, *cboTipoComp_, 86);
        // A purchase before "200206" or with operation "02" has no detraction or retention.
        // Otherwise the frames open with the rates loaded again.
        if (contexto_.sPeriodo < QLatin1String("200206") || Operacion() == QLatin1String("02")) {
            FrameDet_->setEnabled(false);
            FrameRet_->setEnabled(false);
            Deshabilita_Detracc_Ret();
        } else {
            Habilita_Detracc_Ret(QString());
            Vacia(CboTasaDet_);
            Module1::Carga_Combo_Param(contexto_, *CboTasaDet_, QStringLiteral("512"));
            CboTasaDet_->setCurrentIndex(-1);
            mod_Combo::Fija_Ancho_Combo(*this, *CboTasaDet_, 80);
        }
    } else {
        // Sales size either the voucher-type list or, for operation "02", the customs list,
        // matching cboTipoCompra_Click.
        if (Operacion() != QLatin1String("02"))
            mod_Combo::Fija_Ancho_Combo(*this, *cboTipoComp_, 55);
        else
            mod_Combo::Fija_Ancho_Combo(*this, *CboAduanas_, 70);
        TxtNroSeriePer_->clear();
    }

    // Run again on the kept type so person types, captions and locked fields match it, as after a
    // fresh choice.
    cboTipoComp_Click();
    // A customs voucher gets its office back and the focus there; any other voucher starts again
    // at the date if it is enabled.
    if (Es_Aduanas(tipo)) {
        CboAduanas_->setCurrentIndex(aduana);
        if (CboAduanas_->isEnabled())
            CboAduanas_->setFocus();
    } else if (mskfecha_->isEnabled()) {
        mskfecha_->setFocus();
    }
    // Cleared again after the handler, so the next voucher starts without an exchange rate.
    contexto_.sTipoCambio.clear();
}

// ---- Operation type, voucher type, party ----

void frmCompras::cboTipoCompra_Click()
{
    // Ignored while loading. Modifica_campos lowers the flag just for its own call through corre.
    if (bCargando_)
        return;
    // Each choice first returns to the normal row: date, series and number visible and enabled,
    // the range and customs office hidden, and the three dependent lists emptied.
    LblAduanas_->hide();
    CboAduanas_->hide();
    CboAduanas_->setEnabled(false);
    for (QWidget* control : {static_cast<QWidget*>(LblFechaCDP_), static_cast<QWidget*>(Label2_),
                             static_cast<QWidget*>(Label3_), static_cast<QWidget*>(mskfecha_),
                             static_cast<QWidget*>(TxtNum_Serie_), static_cast<QWidget*>(TxtNum_doc_)}) {
        control->show();
        control->setEnabled(true);
    }
    TxtDesde_->setEnabled(false);
    TxtHasta_->setEnabled(false);
    TxtDesde_->hide();
    TxtHasta_->hide();
    Label3_->setText(QStringLiteral("Número"));

    Vacia(cboTipoComp_);
    Vacia(cboTipoPer_);
    Vacia(cboTipoDoc_);
    cboTipoComp_->setEnabled(true);

    const QString codigo = cboTipoCompra_->currentText().trimmed().left(2);
    // With no operation chosen the dependent lists stay empty, and the voucher-type list stays
    // enabled but holds no items.
    if (codigo.isEmpty())
        return;
    // Operation "02" never uses the register serial, so it is cleared and hidden.
    if (codigo == QLatin1String("02")) {
        TxtSerieMaqReg_->clear();
        TxtDesde_->clear();
        TxtHasta_->clear();
        Ancho_TipoComp(AnchoTipoComp);
        TxtSerieMaqReg_->setEnabled(false);
        TxtSerieMaqReg_->hide();
        LblSerieMaqReg_->hide();
    }
    TxtNum_doc_prov_->clear();
    Pinta(TxtNum_doc_prov_, false);
    txtnomdoc_->clear();
    Posiciona_Campos();
    TxtDesde_->hide();
    TxtHasta_->hide();

    {
        // Blocks the voucher-type list's signals while it is refilled and reset to no item.
        const QSignalBlocker bloqueo(cboTipoComp_);
        // Purchases load the types of the chosen operation. From "200206" on, and for operations
        // other than "02", they open detraction and retention with the rates loaded. Otherwise
        // they hide them.
        if (Compra()) {
            Module1::Carga_TipoComprobante(contexto_, codigo, *cboTipoComp_, Module1::CatalogoTipoComprobante, false, {});
            cboTipoComp_->setCurrentIndex(-1);
            mod_Combo::Fija_Ancho_Combo(*this, *cboTipoComp_, 86);
            const QString mes = contexto_.sModo == Modifica ? Mes_De_Fecha(filaRegistro_.value(6)) : contexto_.sPeriodo;
            if (mes >= QLatin1String("200206") && codigo != QLatin1String("02")) {
                Habilita_Detracc_Ret(mes);
                Vacia(CboTasaDet_);
                Module1::Carga_Combo_Param(contexto_, *CboTasaDet_, QStringLiteral("512"));
                CboTasaDet_->setCurrentIndex(-1);
                mod_Combo::Fija_Ancho_Combo(*this, *CboTasaDet_, 80);
            } else {
                FrameDet_->setEnabled(false);
                FrameRet_->setEnabled(false);
                Deshabilita_Detracc_Ret();
            }
        } else if (codigo == QLatin1String("02")) {
            Module1::Carga_TipoComprobante(contexto_, QStringLiteral("01"), *cboTipoComp_,
                                           Module1::CatalogoTipoComprobante, false, codigo);
            cboTipoComp_->setCurrentIndex(-1);
            mod_Combo::Fija_Ancho_Combo(*this, *CboAduanas_, 70);
            Deshabilita_Detracc_Ret();
            FrameDet_->setEnabled(false);
        } else {
            Module1::Carga_TipoComprobante(contexto_, QStringLiteral("01"), *cboTipoComp_,
                                           Module1::CatalogoTipoComprobante, false, codigo);
            cboTipoComp_->setCurrentIndex(-1);
            mod_Combo::Fija_Ancho_Combo(*this, *cboTipoComp_, 55);
            if (contexto_.sPeriodo >= QLatin1String("200210")) {
                Habilita_Percepciones();
                Vacia(CboTasaDet_);
                Module1::Carga_Combo_Param(contexto_, *CboTasaDet_, QStringLiteral("511"));
                CboTasaDet_->setCurrentIndex(-1);
                mod_Combo::Fija_Ancho_Combo(*this, *CboTasaDet_, 40);
            } else {
                FrameDet_->setEnabled(false);
                FrameRet_->setEnabled(false);
                Deshabilita_Detracc_Ret();
            }
        }
    }
    TxtSerieMaqReg_->hide();
    TxtSerieMaqReg_->setEnabled(false);
    LblSerieMaqReg_->hide();
}

// Records the type on leaving the list, so the next choice is compared with it and clears series
// and number only when it differs.
void frmCompras::cboTipoComp_LostFocus()
{
    sTipoCompAnterior_ = dosPrimeros(cboTipoComp_);
}

void frmCompras::Carga_Personas()
{
    cboTipoPer_->setEnabled(true);
    Vacia(cboTipoPer_);
    // The person types depend on the voucher type and the operation code.
    Module1::Carga_Combo_Param(contexto_, *cboTipoPer_, QStringLiteral("502"), sTipoComp_, dosPrimeros(cboTipoCompra_));
    cboTipoPer_->setCurrentIndex(-1);
}

// Loads the document types of the given person, picks the first and locks it. The final cap of 11
// replaces whatever cboTipoDoc_Click set for that document code.
void frmCompras::Fija_Documento(const QString& persona)
{
    cboTipoDoc_->setEnabled(true);
    Vacia(cboTipoDoc_);
    Module1::Carga_TipoDocumento(contexto_, persona, *cboTipoDoc_, Module1::CatalogoTipoDocumento, false, sTipoComp_,
                                 dosPrimeros(cboTipoCompra_));
    cboTipoDoc_->setCurrentIndex(-1);
    Elige(cboTipoDoc_, 0, &frmCompras::cboTipoDoc_Click);
    cboTipoDoc_->setEnabled(false);
    TxtNum_doc_prov_->setMaxLength(11);
}

void frmCompras::cboTipoComp_Click()
{
    // Skipped while loading. When it runs, it marks the form changed and rebuilds the party for
    // the new type.
    if (bCargando_)
        return;
    contexto_.bModificado = true;
    // Series and number survive only when the type is the same as when the list was last left.
    if (dosPrimeros(cboTipoComp_) != sTipoCompAnterior_) {
        TxtNum_doc_->clear();
        TxtNum_Serie_->clear();
    }
    TxtNum_doc_prov_->clear();
    txtnomdoc_->clear();
    Vacia(cboTipoPer_);
    Vacia(cboTipoDoc_);
    Abre(cboTipoPer_);
    Posiciona_Campos();
    TxtDesde_->hide();
    TxtHasta_->hide();
    // The code is cut to two characters before trimming, so a one-character code keeps no trailing
    // space.
    sTipoComp_ = cboTipoComp_->currentText().left(2).trimmed();
    cmdDestino_->setEnabled(true);
    const QString t = sTipoComp_;
    // True when the chosen type equals any of the given codes.
    const auto es = [&t](std::initializer_list<const char*> codigos) {
        for (const char* codigo : codigos)
            if (t == QLatin1String(codigo))
                return true;
        return false;
    };

    if (Compra()) {
        // Types "98" and "91" turn the series and number captions into form number and order
        // number.
        if (es({"98", "91"})) {
            Label2_->setText(QStringLiteral("Número de Formulario: "));
            Label3_->setText(QStringLiteral("Número de orden:"));
        } else if (es({"36"})) {
            Label2_->setText(QStringLiteral("Serie"));
        } else {
            Label3_->setText(QStringLiteral("Número"));
            Label2_->setText(QStringLiteral("Serie "));
        }
        // Referenced documents are allowed by rule for the operation and type; Grabar is enabled
        // for any type chosen.
        CmdDocumento_->setEnabled(Habilita_Referencia(true, Operacion(), t));
        cmdGrabar_->setEnabled(true);

        Carga_Personas();
        // Some purchase types fix the party. "04" fixes only the first person type. The next group
        // also fixes document type "02". "24", "27" and "54" also fill and lock a fixed provider,
        // and "54" takes the second person type. "50" to "53", "91", "97" and "98" fix the third
        // person type and offer the documents of person "03".
        if (es({"04"})) {
            Elige(cboTipoPer_, 0, &frmCompras::cboTipoPer_Click);
            cboTipoPer_->setEnabled(false);
        } else if (es({"14", "18", "26", "28", "29", "30", "32", "87", "88"})) {
            Elige(cboTipoPer_, 0, &frmCompras::cboTipoPer_Click);
            cboTipoPer_->setEnabled(false);
            Fija_Documento(QStringLiteral("02"));
        } else if (es({"24", "27", "54"})) {
            Elige(cboTipoPer_, t == QLatin1String("54") ? 1 : 0, &frmCompras::cboTipoPer_Click);
            cboTipoPer_->setEnabled(false);
            Fija_Documento(QStringLiteral("02"));
            // The fixed provider depends on the date for "54", which is why mskfecha_LostFocus
            // fills it again.
            const Parte proveedor = Proveedor_Fijo(t, Fecha());
            TxtNum_doc_prov_->setText(proveedor.documento);
            txtnomdoc_->setText(proveedor.nombre);
            Bloquea(TxtNum_doc_prov_);
            Bloquea(txtnomdoc_);
        } else if (es({"50", "51", "52", "53", "91", "97", "98"})) {
            Elige(cboTipoPer_, 2, &frmCompras::cboTipoPer_Click);
            cboTipoPer_->setEnabled(false);
            cboTipoDoc_->setEnabled(true);
            Vacia(cboTipoDoc_);
            Module1::Carga_TipoDocumento(contexto_, QStringLiteral("03"), *cboTipoDoc_, Module1::CatalogoTipoDocumento,
                                         false, t, dosPrimeros(cboTipoCompra_));
            cboTipoDoc_->setCurrentIndex(-1);
        }
        // For these types the date caption reads as the payment date; Valida_fecha_emision_pago
        // receives this caption in its messages.
        const bool dePago = es({"04", "50", "51", "52", "53", "54", "91", "98", "10"});
        LblFechaCDP_->setText(dePago ? QStringLiteral("Fecha de pago") : QStringLiteral("Fecha de Emisión"));
        // Types "10" and "97" keep no series: the box is emptied and locked.
        if (es({"10", "97"})) {
            TxtNum_Serie_->clear();
            Bloquea(TxtNum_Serie_);
        } else {
            Abre(TxtNum_Serie_);
        }
    } else {
        Label3_->setText(QStringLiteral("Número"));
        CmdDocumento_->setEnabled(Habilita_Referencia(false, Operacion(), t));
        cmdGrabar_->setEnabled(true);
        if (Operacion() == QLatin1String("01")) {
            // An inland sale of type "99" is a range of numbers without a party. The range boxes
            // replace the number, and the name boxes are shown locked and empty.
            if (t == QLatin1String("99")) {
                cboTipoPer_->setCurrentIndex(-1);
                Bloquea(cboTipoPer_);
                Bloquea(cboTipoDoc_);
                Bloquea(TxtNum_doc_prov_);
                Bloquea(txtnomdoc_);
                txtnomdoc_->clear();
                TxtNum_doc_->hide();
                for (QLineEdit* rango : {TxtDesde_, TxtHasta_}) {
                    rango->show();
                    rango->setEnabled(true);
                }
                cmdDestino_->setEnabled(true);
                Label3_->setText(QStringLiteral("Número inicial - final:"));
                for (QLineEdit* nombre : txtNombres_) {
                    nombre->clear();
                    nombre->show();
                    Bloquea(nombre);
                }
                // The name boxes show under their own captions, as for a person.
                for (QLabel* titulo : LabelNombres_)
                    titulo->show();
                Label7_->hide();
                txtnomdoc_->hide();
            } else {
                Carga_Personas();
            }
        } else {
            Carga_Personas();
            // A sale of type "03" on another operation fixes the fourth person type and offers the
            // documents of person "03".
            if (t == QLatin1String("03")) {
                Elige(cboTipoPer_, 3, &frmCompras::cboTipoPer_Click);
                Vacia(cboTipoDoc_);
                Module1::Carga_TipoDocumento(contexto_, QStringLiteral("03"), *cboTipoDoc_,
                                             Module1::CatalogoTipoDocumento, false, t, dosPrimeros(cboTipoCompra_));
                cboTipoDoc_->setCurrentIndex(-1);
                cboTipoPer_->setEnabled(false);
            }
        }
    }

    // Type "12" has no series. For a sale, the voucher-type list narrows so the register's serial
    // fits beside it.
    if (t == QLatin1String("12")) {
        Label2_->hide();
        TxtNum_Serie_->hide();
        TxtNum_Serie_->setEnabled(false);
        if (!Compra()) {
            Ancho_TipoComp(AnchoTipoCompTicket);
            LblSerieMaqReg_->show();
            TxtSerieMaqReg_->show();
            TxtSerieMaqReg_->setEnabled(true);
        }
    } else if (Es_Aduanas(t)) {
        // The date, series and number are hidden and disabled, and Posiciona_Ticket then shows and
        // enables them again in the customs places with the office list loaded.
        for (QWidget* oculto : {static_cast<QWidget*>(LblFechaCDP_), static_cast<QWidget*>(Label2_),
                                static_cast<QWidget*>(Label3_)})
            oculto->hide();
        for (QWidget* oculto : {static_cast<QWidget*>(mskfecha_), static_cast<QWidget*>(TxtNum_Serie_),
                                static_cast<QWidget*>(TxtNum_doc_)}) {
            oculto->hide();
            oculto->setEnabled(false);
        }
        Posiciona_Ticket();
        ModFuncionesGen::Carga_Combo_Codigo(contexto_, *CboAduanas_, QStringLiteral("508"), SentenciaSQL{QStringLiteral(" "), {}},
                                            40, 1, false);
        CboAduanas_->setCurrentIndex(-1);
        mod_Combo::Fija_Ancho_Combo(*this, *CboAduanas_, 46);
    } else {
        Label2_->show();
        TxtNum_Serie_->show();
        // Series, number and date go back to the normal places. The series stays locked for "10"
        // and "97", and the serial is cleared so no earlier one is stored.
        TxtNum_Serie_->setEnabled(t != QLatin1String("10") && t != QLatin1String("97"));
        LblSerieMaqReg_->hide();
        TxtSerieMaqReg_->hide();
        TxtSerieMaqReg_->setEnabled(false);
        TxtSerieMaqReg_->clear();
        Ancho_TipoComp(AnchoTipoComp);
        LblAduanas_->hide();
        CboAduanas_->hide();
        CboAduanas_->setEnabled(false);
    }
    // These types clear any perception series left from an earlier voucher.
    if (es({"01", "03", "07", "08"}))
        TxtNroSeriePer_->clear();
}

void frmCompras::Nombres_Por_Persona(const QString& persona)
{
    // Person "01" types four names and hides the single name. "02" and "03" use the single name.
    // Any other person locks both, emptied.
    if (persona == QLatin1String("01")) {
        for (int i = 0; i < 4; ++i) {
            txtNombres_[i]->clear();
            txtNombres_[i]->show();
            Abre(txtNombres_[i]);
            LabelNombres_[i]->show();
        }
        txtnomdoc_->setEnabled(false);
        txtnomdoc_->hide();
        Label7_->hide();
    } else if (persona == QLatin1String("02") || persona == QLatin1String("03")) {
        Label7_->show();
        for (int i = 0; i < 4; ++i) {
            LabelNombres_[i]->hide();
            txtNombres_[i]->clear();
            txtNombres_[i]->hide();
            txtNombres_[i]->setEnabled(false);
        }
        txtnomdoc_->clear();
        txtnomdoc_->setEnabled(true);
        txtnomdoc_->show();
    } else {
        for (QLineEdit* nombre : txtNombres_) {
            nombre->clear();
            Bloquea(nombre);
        }
        txtnomdoc_->clear();
        Bloquea(txtnomdoc_);
    }
}

void frmCompras::cboTipoPer_Click()
{
    if (bCargando_)
        return;
    // The person code is the item's first two characters, untrimmed.
    const QString persona = cboTipoPer_->currentText().left(2);
    Nombres_Por_Persona(persona);

    cboTipoDoc_->setEnabled(true);
    Vacia(cboTipoDoc_);
    // With a person chosen, its document types are loaded and the document number and name are
    // opened empty. Without one, all three are locked empty.
    if (cboTipoPer_->currentIndex() >= 0) {
        Module1::Carga_TipoDocumento(contexto_, persona, *cboTipoDoc_, Module1::CatalogoTipoDocumento, false, sTipoComp_,
                                     dosPrimeros(cboTipoCompra_));
        cboTipoDoc_->setCurrentIndex(-1);
        Abre(cboTipoDoc_);
        TxtNum_doc_prov_->clear();
        Abre(TxtNum_doc_prov_);
        txtnomdoc_->clear();
        Abre(txtnomdoc_);
    } else {
        cboTipoDoc_->setCurrentIndex(-1);
        Bloquea(cboTipoDoc_);
        TxtNum_doc_prov_->clear();
        Bloquea(TxtNum_doc_prov_);
        txtnomdoc_->clear();
        Bloquea(txtnomdoc_);
    }

    // Some combinations of operation, person and voucher type fix one document type. When there is
    // one, it is picked, its handler run, and the list locked.
    const int posicion = Posicion_Tipo_Documento(Compra(), persona, Operacion(), sTipoComp_, cboTipoDoc_->count());
    if (posicion >= 0) {
        Elige(cboTipoDoc_, posicion, &frmCompras::cboTipoDoc_Click);
        cboTipoDoc_->setEnabled(false);
    }
    // Run again because picking a document in cboTipoDoc_Click enables the single name, which a
    // person "01" must keep hidden and disabled.
    if (persona == QLatin1String("01") || persona == QLatin1String("02") || persona == QLatin1String("03"))
        Nombres_Por_Persona(persona);
}

void frmCompras::cboTipoDoc_Click()
{
    if (bCargando_)
        return;
    // The document code is only the item's first character.
    const QString codigo = cboTipoDoc_->currentText().left(1);
    // A chosen document enables the party fields; the number is always emptied and opened again.
    if (cboTipoDoc_->currentIndex() >= 0) {
        TxtNum_doc_prov_->setEnabled(true);
        txtnomdoc_->setEnabled(true);
    }
    TxtNum_doc_prov_->clear();
    Abre(TxtNum_doc_prov_);
    // Code "1" takes 8 characters, "6" takes 11, and any other code except "-" takes 12. For "-",
    // a new voucher gets a generated number and the field is locked, keeping its current cap.
    if (codigo == QLatin1String("1")) {
        TxtNum_doc_prov_->setMaxLength(8);
    } else if (codigo == QLatin1String("6")) {
        TxtNum_doc_prov_->setMaxLength(11);
    } else if (codigo == QLatin1String("-")) {
        if (contexto_.sModo == Nuevo)
            TxtNum_doc_prov_->setText(GeneraNumeroDeDocumento());
        Bloquea(TxtNum_doc_prov_);
    } else {
        TxtNum_doc_prov_->setMaxLength(12);
    }
}

// ---- The two arrangements of the identification ----

void frmCompras::Posiciona_Campos()
{
    // The normal row at y 1360: date at 1530, series at 3760, number at 6600. The range boxes take
    // the number's place for type "99".
    LblFechaCDP_->setText(QStringLiteral("Fecha de Emisión"));
    Coloca(LblFechaCDP_, 120, 1360, 1335, 495);
    Coloca(mskfecha_, 1530, 1360, 1155, 300);
    Label2_->setText(QStringLiteral("Serie"));
    Coloca(Label2_, 2760, 1360, 975, 615);
    Coloca(TxtNum_Serie_, 3760, 1360, 1200, 300);
    Label3_->setText(QStringLiteral("Número"));
    Coloca(Label3_, 5040, 1360, 1455, 615);
    Coloca(TxtNum_doc_, 6600, 1360, 2535, 300);
    // The tab order follows the row just placed, so every switch between the two arrangements
    // rebuilds it.
    Arma_Tabulacion(false);
    for (QWidget* control : {static_cast<QWidget*>(LblFechaCDP_), static_cast<QWidget*>(mskfecha_),
                             static_cast<QWidget*>(Label2_), static_cast<QWidget*>(TxtNum_Serie_),
                             static_cast<QWidget*>(Label3_), static_cast<QWidget*>(TxtNum_doc_)}) {
        control->show();
        control->setEnabled(true);
    }
}

void frmCompras::Posiciona_Ticket()
{
    // The customs row at y 1570, left to right: office at 120, year at 4080, correlative at 5520,
    // payment date at 7200. This matches the tab order built with true.
    LblAduanas_->show();
    Coloca(LblAduanas_, 120, 1330);
    CboAduanas_->show();
    Coloca(CboAduanas_, 120, 1570);
    CboAduanas_->setEnabled(true);
    Arma_Tabulacion(true);
    LblFechaCDP_->setText(QStringLiteral("Fecha de pago"));
    Coloca(LblFechaCDP_, 7200, 1330, 1335, 495);
    Coloca(mskfecha_, 7200, 1570, 1215, 300);
    Label2_->setText(QStringLiteral("Año de emisión"));
    Coloca(Label2_, 4080, 1330, 1215, 255);
    Coloca(TxtNum_Serie_, 4080, 1570, 855, 300);
    Label3_->setText(QStringLiteral("Nº correlativo"));
    Coloca(Label3_, 5520, 1330, 1215, 255);
    Coloca(TxtNum_doc_, 5520, 1570, 1335, 300);
    for (QWidget* control : {static_cast<QWidget*>(LblFechaCDP_), static_cast<QWidget*>(mskfecha_),
                             static_cast<QWidget*>(Label2_), static_cast<QWidget*>(TxtNum_Serie_),
                             static_cast<QWidget*>(Label3_), static_cast<QWidget*>(TxtNum_doc_)}) {
        control->show();
        control->setEnabled(true);
    }
}

// ---- Frames ----

void frmCompras::Deshabilita_Detracc_Ret()
{
    // Hides both frames, shortens the window, and clears every answer, rate and number in them, so
    // none is kept while hidden.
    FrameDet_->hide();
    FrameRet_->hide();
    Comandos_En(ComandosSinMarcos, AltoSinMarcos);
    Limpia_Opciones(OptDet_[1], OptDet_[0]);
    Limpia_Opciones(OptRetenc_[1], OptRetenc_[0]);
    CboTasaDet_->setCurrentIndex(-1);
    CboTasaDet_->setEnabled(false);
    TxtNroConstancia_->clear();
    TxtNroConstancia_->setEnabled(false);
    TxtNroSeriePer_->setEnabled(false);
    TxtNroSeriePer_->hide();
    TxtNroSeriePer_->clear();
}

void frmCompras::Habilita_Detracc_Ret(const QString& mes)
{
    // A blank month falls back to the declared period.
    const QString mesUsado = mes.trimmed().isEmpty() ? contexto_.sPeriodo : mes;
    const Marcos marcos = Marcos_Detracc_Ret(mesUsado);
    // Marcos_Detracc_Ret decides. Hidden frames leave everything as it is. Otherwise both frames
    // show and retention opens. Detraction opens unless only retention applies, in which case its
    // rate and constancia are painted locked.
    if (marcos == Marcos::Ocultos)
        return;
    FrameRet_->setEnabled(true);
    FrameRet_->show();
    FrameDet_->show();
    Comandos_En(ComandosConMarcos, AltoConMarcos);
    if (marcos == Marcos::SoloRetencion) {
        Pinta(CboTasaDet_, true);
        Pinta(TxtNroConstancia_, true);
    } else {
        FrameDet_->setEnabled(true);
    }
}

void frmCompras::Habilita_Percepciones()
{
    // Before "200210" the perception fields are only painted locked; the frame is neither shown
    // nor reworded.
    if (contexto_.sPeriodo < QLatin1String("200210")) {
        Pinta(CboTasaDet_, true);
        Pinta(TxtNroConstancia_, true);
        return;
    }
    // The detraction frame becomes the perception frame. It is widened to the full 10590 twips,
    // and its question, rate and series with number are moved and reworded.
    FrameDet_->show();
    FrameDet_->setEnabled(true);
    Comandos_En(ComandosConMarcos, AltoConMarcos);
    FrameDet_->setTitle(QStringLiteral("Percepciones"));
    Coloca(FrameDet_, 60, 3960, AnchoVentana - BordeAncho - 120, 1780);
    Label11_->setText(QStringLiteral("¿El Comprobante de pago está sujeto a percepciones?"));
    Coloca(Label11_, 120, 300, 2000, 615);
    PreguntaDet_->setAccessibleName(Label11_->text());
    Coloca(PreguntaDet_, 120, 1000);
    // The rates' items are wider in our font: the document's series and
    // number go on the row below the rate.
    Label13_->setText(QStringLiteral("Tasa de percepción"));
    Coloca(Label13_, 2300, 300, 2800, 255);
    Coloca(CboTasaDet_, 2300, 540, 6200, 315);
    Label12_->setText(QStringLiteral("Serie               Número de documento"));
    // The caption stands over the two boxes: each is heard by its part, after
    // the frame's, as the voucher has a series and a document number of its own.
    const QStringList partes = Label12_->text().split(QRegularExpression(QStringLiteral("\\s{2,}")));
    ui::nameByCaptions(*TxtNroSeriePer_, {FrameDet_->title(), partes.constFirst()});
    ui::nameByCaptions(*TxtNroConstancia_, {FrameDet_->title(), partes.constLast()});
    Coloca(Label12_, 2300, 960, 3600, 255);
    TxtNroSeriePer_->setEnabled(true);
    TxtNroSeriePer_->show();
    Coloca(TxtNroSeriePer_, 2300, 1200);
    Coloca(TxtNroConstancia_, 3300, 1200);
}

// ---- Field events ----

void frmCompras::mskfecha_GotFocus()
{
    CampoEntrada::Selecciona_Texto(*mskfecha_, 0, Fecha() == FechaVacia ? -1 : 2);
}

void frmCompras::mskfecha_Enter()
{
    // Enter validates the date with the caption in lower case and without the notice shown on
    // leaving. It moves on only when the date is valid; otherwise the focus returns to the date.
    if (Valida_fecha_emision_pago(LblFechaCDP_->text().toLower(), false, false))
        Avanza();
    else
        CampoEntrada::Retoma_Foco(*mskfecha_);
}

void frmCompras::mskfecha_LostFocus()
{
    // The fixed provider of type "54" depends on the date, so it is filled again whenever the date
    // is left.
    if (Compra() && dosPrimeros(cboTipoComp_) == QLatin1String("54")) {
        const Parte proveedor = Proveedor_Fijo(QStringLiteral("54"), Fecha());
        TxtNum_doc_prov_->setText(proveedor.documento);
        txtnomdoc_->setText(proveedor.nombre);
    }
    // Stops on an invalid date, keeping the earlier IGV rate and frames.
    if (!Valida_fecha_emision_pago(LblFechaCDP_->text(), false, true))
        return;
    const QString mes = Mes_De_Fecha(Fecha());
    // This rate is what cmdDestino_Click requires before it opens the amounts.
    contexto_.sTasaIGV = Module1::Get_Tasa_IGV(contexto_, Module1::ClaveIGV, Module1::CatalogoIGV, mes);
    // Only a purchase with operation "01" changes the frames from the date.
    if (!Compra() || Operacion() != QLatin1String("01"))
        return;
    if (Marcos_Detracc_Ret(mes) == Marcos::Ocultos) {
        FrameDet_->setEnabled(false);
        FrameRet_->setEnabled(false);
        Deshabilita_Detracc_Ret();
        return;
    }
    FrameRet_->setEnabled(true);
    Habilita_Detracc_Ret(mes);
    // In month "200206" retention stays open while detraction is emptied and locked.
    if (mes == QLatin1String("200206")) {
        FrameDet_->setEnabled(false);
        Limpia_Opciones(OptDet_[1], OptDet_[0]);
        CboTasaDet_->setCurrentIndex(-1);
        Bloquea(CboTasaDet_);
        TxtNroConstancia_->clear();
        Bloquea(TxtNroConstancia_);
    }
}

ModCompras::Longitudes frmCompras::Ajusta_Longitudes_Serie_Numero()
{
    // The maximum lengths of series and number depend on the voucher type and on purchase or sale.
    const Longitudes largo = Longitudes_Serie_Numero(sTipoComp_, Compra());
    TxtNum_Serie_->setMaxLength(largo.serie);
    TxtNum_doc_->setMaxLength(largo.numero);
    return largo;
}

void frmCompras::TxtNum_Serie_GotFocus()
{
    const Longitudes largo = Ajusta_Longitudes_Serie_Numero();
    // Text longer than the new cap is cut when the field is entered: with a cap of 4, "12345"
    // becomes "1234".
    TxtNum_Serie_->setText(TxtNum_Serie_->text().left(largo.serie));
    CampoEntrada::Selecciona_Texto(*TxtNum_Serie_);
}

void frmCompras::TxtNum_Serie_LostFocus()
{
    // Padded on leaving to the field's current cap, by the rule of the voucher type.
    TxtNum_Serie_->setText(Rellena_Serie(sTipoComp_, TxtNum_Serie_->text(), TxtNum_Serie_->maxLength()));
}

void frmCompras::TxtNum_doc_GotFocus()
{
    const Longitudes largo = Ajusta_Longitudes_Serie_Numero();
    TxtNum_doc_->setText(TxtNum_doc_->text().left(largo.numero));
    CampoEntrada::Selecciona_Texto(*TxtNum_doc_);
}

void frmCompras::TxtNum_doc_LostFocus()
{
    TxtNum_doc_->setText(Rellena_Numero(sTipoComp_, TxtNum_doc_->text(), TxtNum_doc_->maxLength()));
}

void frmCompras::TxtDesde_LostFocus()
{
    TxtDesde_->setText(Rellena_Rango(TxtDesde_->text(), TxtDesde_->maxLength()));
}

void frmCompras::TxtHasta_LostFocus()
{
    TxtHasta_->setText(Rellena_Rango(TxtHasta_->text(), TxtHasta_->maxLength()));
}

void frmCompras::TxtNroSeriePer_GotFocus()
{
    CampoEntrada::Selecciona_Texto(*TxtNroSeriePer_);
}

void frmCompras::TxtNroSeriePer_LostFocus()
{
    TxtNroSeriePer_->setText(Rellena_Serie_Percepcion(sTipoComp_, TxtNroSeriePer_->text(), TxtNroSeriePer_->maxLength()));
}

void frmCompras::TxtNroConstancia_GotFocus()
{
    // An inland sale's constancia is a 10-character document number; Modifica_campos sets the same
    // cap.
    if (VentaInterna())
        TxtNroConstancia_->setMaxLength(10);
    CampoEntrada::Selecciona_Texto(*TxtNroConstancia_);
}

void frmCompras::TxtNroConstancia_LostFocus()
{
    TxtNroConstancia_->setText(Rellena_Constancia(TxtNroConstancia_->text(), TxtNroConstancia_->maxLength()));
}

void frmCompras::TxtNum_doc_prov_LostFocus()
{
    // After the number is typed, the party is looked up. Person "01" fills the four names and any
    // other fills the single name, replacing what was typed there.
    if (cboTipoPer_->currentText().left(2) == QLatin1String("01")) {
        for (int i = 0; i < 4; ++i)
            txtNombres_[i]->setText(Get_Ape_nom(i));
    } else {
        txtnomdoc_->setText(Get_nombre());
    }
}

void frmCompras::OptDet_Click(int Index)
{
    contexto_.bModificado = true;
    // Yes opens the rate, constancia and perception series, sets retention to No and locks both
    // retention options. No empties and locks those fields and opens retention again.
    if (Index == 1) {
        Abre(CboTasaDet_);
        Abre(TxtNroConstancia_);
        OptRetenc_[0]->setChecked(true);
        OptRetenc_[0]->setEnabled(false);
        OptRetenc_[1]->setEnabled(false);
        TxtNroSeriePer_->clear();
        Abre(TxtNroSeriePer_);
    } else {
        Bloquea(CboTasaDet_);
        Bloquea(TxtNroConstancia_);
        CboTasaDet_->setCurrentIndex(-1);
        TxtNroConstancia_->clear();
        OptRetenc_[0]->setEnabled(true);
        OptRetenc_[1]->setEnabled(true);
        TxtNroSeriePer_->clear();
        Bloquea(TxtNroSeriePer_);
    }
}

void frmCompras::OptRetenc_Click(int Index)
{
    contexto_.bModificado = true;
    // Yes on retention forces detraction to No. When No is already checked, setChecked would not
    // toggle it, so the handler is called directly to empty and lock the detraction fields.
    if (Index == 1) {
        if (OptDet_[0]->isChecked())
            OptDet_Click(0);
        else
            OptDet_[0]->setChecked(true);
        OptDet_[0]->setEnabled(false);
        OptDet_[1]->setEnabled(false);
    } else {
        OptDet_[0]->setEnabled(true);
        OptDet_[1]->setEnabled(true);
    }
}

// ---- Rules on the window's fields ----

void frmCompras::Rellena_Documento()
{
    // The number is padded by the voucher type's rule to the field's cap.
    TxtNum_doc_->setText(ModCompras::Rellena_Documento(sTipoComp_, TxtNum_doc_->text(), TxtNum_doc_->maxLength()));
}

bool frmCompras::Valida_fecha_emision_pago(const QString& etiqueta, bool omitePlazo, bool avisa)
{
    // Gathers what the rule needs. The answer sets bFueraPlazo, shows any message and can send the
    // focus back to the date.
    DatosFecha datos;
    datos.fecha = Fecha();
    datos.etiqueta = etiqueta;
    datos.titulo = windowTitle();
    datos.sOpcion = contexto_.sOpcion;
    datos.sPeriodo = contexto_.sPeriodo;
    datos.tipo = dosPrimeros(cboTipoComp_);
    datos.omitePlazo = omitePlazo;
    datos.avisa = avisa;
    const Respuesta respuesta = ModCompras::Valida_fecha_emision_pago(datos);
    contexto_.bFueraPlazo = respuesta.fueraPlazo;
    Muestra(respuesta);
    if (respuesta.focoFecha && mskfecha_->isEnabled())
        mskfecha_->setFocus();
    return respuesta.valido;
}

bool frmCompras::Valida_Serie(const QString& tipo, const QString& serie)
{
    const Respuesta respuesta = ModCompras::Valida_Serie(tipo, serie, Fecha(), Compra());
    Muestra(respuesta);
    return respuesta.valido;
}

bool frmCompras::Valida_NumeroDocumento()
{
    const Respuesta respuesta = ModCompras::Valida_NumeroDocumento(dosPrimeros(cboTipoComp_), TxtNum_doc_->text(),
                                                                  TxtDesde_->text(), TxtHasta_->text());
    Muestra(respuesta);
    return respuesta.valido;
}

bool frmCompras::OtroDestino()
{
    // True when any row of the amounts work table has a destination other than '4'.
    return contexto_.Conexion.scalar(QStringLiteral("SELECT COUNT(*) FROM TMP_IMPORTES WHERE cod_destino <> '4'")).toInt() > 0;
}

bool frmCompras::TieneISC()
{
    // Null amounts count as '0'; the text is cast to REAL so "0.00" does not count as an ISC.
    return contexto_.Conexion
               .scalar(QStringLiteral("SELECT COUNT(*) FROM TMP_IMPORTES WHERE CAST(coalesce(mto_isc, '0') AS REAL) > 0"))
               .toInt()
           > 0;
}

bool frmCompras::Valida_Datos()
{
    // The fields and the facts from the database are read once; the loop below reuses them.
    const ModCompras::DatosComprobante datos = Lee_Datos();
    ModCompras::Hechos hechos;
    hechos.otroDestino = OtroDestino();
    hechos.tieneISC = TieneISC();
    hechos.total = ModComprobante::Get_monto(contexto_, Fecha());
    hechos.uit = ModCyV::Get_UIT(contexto_);
    // An edited voucher is always registrable; a new one only when Existe_serie_numero finds it
    // free.
    hechos.registrable = datos.modifica || Existe_serie_numero();
    hechos.hayImportes = Existe_Registro(QStringLiteral("TMP_IMPORTES"), false);
    hechos.hayReferencias = Existe_Registro(QStringLiteral("TMP_REFERENCIA"), false);
    hechos.destino4 = ModCyV::Existe_Destino(contexto_, QStringLiteral("4"));
    hechos.igvCeroReferencia = Verifica_IGV_Referencia();
    hechos.rucValido = Valida_Ruc();

    // Runs again only after the user accepts an invalid RUC, with rucAceptado set. Every other
    // outcome returns on the first pass.
    for (;;) {
        const ModCompras::Validacion respuesta = ModCompras::Valida_Datos(datos, hechos);
        if (respuesta.fechaRevisada)
            contexto_.bFueraPlazo = respuesta.fueraPlazo;
        if (respuesta.preguntaRuc) {
            const ui::Answer sigue = ui::MsgBox(QStringLiteral("      El RUC no es válido. ") + QChar(10)
                                                    + QStringLiteral("          ¿Desea continuar?"),
                                                ui::Buttons::YesNo, ui::Icon::Question, QStringLiteral("Confirmación"));
            if (sigue == ui::Answer::Yes) {
                hechos.rucAceptado = true;
                continue;
            }
            if (TxtNum_doc_prov_->isEnabled())
                TxtNum_doc_prov_->setFocus();
            return false;
        }
        for (const Respuesta& mensaje : respuesta.mensajes)
            Muestra(mensaje);
        if (!respuesta.foco.isEmpty()) {
            // The rule names the field by object name, so these names must match those set in
            // Arma_Controles, such as "txtNombres_2".
            auto* campo = findChild<QWidget*>(respuesta.foco);
            if (campo && campo->isEnabled())
                campo->setFocus();
        }
        return respuesta.valido;
    }
}

ModCompras::DatosComprobante frmCompras::Lee_Datos() const
{
    // A snapshot of every field and check state for ModCompras::Valida_Datos; nothing here is
    // changed.
    ModCompras::DatosComprobante datos;
    datos.compra = Compra();
    datos.modifica = contexto_.sModo == Modifica;
    datos.abreReferencia = contexto_.bAbreReferencia;
    datos.sRuc = contexto_.sRuc;
    datos.fecha.fecha = Fecha();
    datos.fecha.etiqueta = LblFechaCDP_->text().toLower();
    datos.fecha.titulo = windowTitle();
    datos.fecha.sOpcion = contexto_.sOpcion;
    datos.fecha.sPeriodo = contexto_.sPeriodo;
    datos.indiceOperacion = cboTipoCompra_->currentIndex();
    datos.operacion = dosPrimeros(cboTipoCompra_);
    datos.indiceTipo = cboTipoComp_->currentIndex();
    datos.tipoTexto = cboTipoComp_->currentText();
    datos.persona = cboTipoPer_->currentText().trimmed();
    datos.indiceDocumento = cboTipoDoc_->currentIndex();
    datos.documento = cboTipoDoc_->currentText().trimmed();
    datos.serie = TxtNum_Serie_->text();
    datos.numero = TxtNum_doc_->text();
    datos.desde = TxtDesde_->text();
    datos.hasta = TxtHasta_->text();
    datos.serieMaquina = TxtSerieMaqReg_->text();
    datos.indiceAduana = CboAduanas_->currentIndex();
    datos.numeroParte = TxtNum_doc_prov_->text();
    datos.nombre = txtnomdoc_->text();
    for (int i = 0; i < 4; ++i)
        datos.nombres[i] = txtNombres_[i]->text();
    datos.detraccionHabilitada = FrameDet_->isEnabled();
    datos.detraccionSi = OptDet_[1]->isChecked();
    datos.detraccionNo = OptDet_[0]->isChecked();
    datos.indiceTasa = CboTasaDet_->currentIndex();
    datos.seriePercepcion = TxtNroSeriePer_->text();
    datos.seriePercepcionHabilitada = TxtNroSeriePer_->isEnabled();
    datos.constancia = TxtNroConstancia_->text();
    datos.retencionHabilitada = FrameRet_->isEnabled();
    datos.retencionSi = OptRetenc_[1]->isChecked();
    datos.retencionNo = OptRetenc_[0]->isChecked();
    return datos;
}

ModComprobante::Comprobante frmCompras::Lee_Comprobante() const
{
    // The record written and compared for existence. The correlative comes from column 13 of the
    // loaded row.
    ModComprobante::Comprobante comprobante;
    comprobante.operacion = Operacion();
    comprobante.tipo = dosPrimeros(cboTipoComp_).trimmed();
    comprobante.fecha = Fecha();
    comprobante.serie = TxtNum_Serie_->text();
    comprobante.numero = TxtNum_doc_->text();
    comprobante.desde = TxtDesde_->text();
    comprobante.hasta = TxtHasta_->text();
    comprobante.aduana = CboAduanas_->currentText();
    comprobante.serieMaquina = TxtSerieMaqReg_->text();
    comprobante.conPersona = cboTipoPer_->currentIndex() >= 0;
    comprobante.persona = cboTipoPer_->currentText();
    comprobante.documento = cboTipoDoc_->currentText();
    comprobante.numeroParte = TxtNum_doc_prov_->text();
    comprobante.nombre = txtnomdoc_->text();
    for (int i = 0; i < 4; ++i)
        comprobante.nombres[i] = txtNombres_[i]->text();
    comprobante.detraccionSi = OptDet_[1]->isChecked();
    comprobante.detraccionNo = OptDet_[0]->isChecked();
    comprobante.tasa = CboTasaDet_->currentText();
    comprobante.seriePercepcion = TxtNroSeriePer_->text();
    comprobante.constancia = TxtNroConstancia_->text();
    comprobante.retencionSi = OptRetenc_[1]->isChecked();
    comprobante.retencionNo = OptRetenc_[0]->isChecked();
    comprobante.fueraPlazo = contexto_.bFueraPlazo;
    comprobante.correlativo = Correlativo_Fila();
    return comprobante;
}

// ---- Storage and reload ----

bool frmCompras::Graba_comprobante()
{
    ModComprobante::Comprobante comprobante = Lee_Comprobante();
    comprobante.rucValido = Valida_Ruc();
    // Types 10 and 12 keep no series in the series box.
    if (comprobante.tipo == QLatin1String("10") || comprobante.tipo == QLatin1String("12"))
        TxtNum_Serie_->clear();
    try {
        // Three outcomes: the voucher is already cancelled, already registered, or written. Only
        // the last returns true and shows the success notice.
        switch (ModComprobante::Graba_comprobante(contexto_, comprobante)) {
        case ModComprobante::Resultado::Anulado:
            ModGen01::Mensaje_Error(QStringLiteral("El comprobante de pago ya fue anulado"), QStringLiteral("Error"));
            return false;
        case ModComprobante::Resultado::YaRegistrado:
            ModGen01::Mensaje_Info(QStringLiteral("El comprobante de pago ya fue registrado. "), windowTitle());
            return false;
        case ModComprobante::Resultado::Grabado: break;
        }
    } catch (const db::DbError& error) {
        // Nothing was stored; the window keeps what the user typed.
        ModGen01::Muestra_Error_BD(contexto_.EnTransaccion, error);
        return false;
    }
    ModGen01::Mensaje_Info(QStringLiteral("La información fue grabada satisfactoriamente. "), windowTitle());
    return true;
}

bool frmCompras::Existe_serie_numero()
{
    return ModComprobante::Existe_serie_numero(contexto_, Lee_Comprobante());
}

qint32 frmCompras::Correlativo_Fila() const
{
    // Column 13 of the register row holds the voucher's correlative, which the load methods and
    // the record use.
    return qint32(vb::Val(filaRegistro_.value(13)));
}

void frmCompras::Elige_Codigo(QComboBox* lista, const QString& codigo)
{
    // Signals are blocked, so no handler runs. The list starts at no item and stays there when the
    // code is blank or matches nothing.
    const QSignalBlocker bloqueo(lista);
    lista->setCurrentIndex(-1);
    if (codigo.trimmed().isEmpty())
        return;
    for (int i = 0; i < lista->count(); ++i) {
        const QString item = lista->itemText(i).trimmed();
        // The code must be followed by the end or a space. Code "1" matches an item "1 ..." but
        // not "10 ...".
        if (item.startsWith(codigo) && (item.size() == codigo.size() || item.at(codigo.size()).isSpace())) {
            lista->setCurrentIndex(i);
            return;
        }
    }
}

void frmCompras::Modifica_campos()
{
    const auto columna = [this](int indice) { return filaRegistro_.value(indice); };
    // Lowers the loading flag just for one handler, so the handler rebuilds the dependent lists,
    // then raises it again.
    const auto corre = [this](void (frmCompras::*manejador)()) {
        bCargando_ = false;
        (this->*manejador)();
        bCargando_ = true;
    };
    const bool compra = Compra();
    bCargando_ = true;
    cboTipoComp_->setEnabled(true);

    // Columns: 2 operation, 4 voucher type, 6 date, 7 series, 8 number, 9 person, 11 document, 14
    // party number, 18 to 20 detraction answer, rate and constancia, 21 retention answer.
    Elige_Codigo(cboTipoCompra_, columna(2).trimmed());
    corre(&frmCompras::cboTipoCompra_Click);
    Elige_Codigo(cboTipoComp_, columna(4).trimmed());
    const QString tipo = dosPrimeros(cboTipoComp_).trimmed();
    sTipoCompAnterior_ = dosPrimeros(cboTipoComp_);
    mskfecha_->setText(columna(6));
    const QString serie = columna(7);
    // The SinSerie marker means no series. A sale of type "12" stores the register serial in this
    // column instead.
    if (serie == SinSerie)
        TxtNum_Serie_->clear();
    else if (!compra && tipo == QLatin1String("12"))
        TxtSerieMaqReg_->setText(serie);
    else
        TxtNum_Serie_->setText(serie);
    corre(&frmCompras::cboTipoComp_Click);
    // The serial is set again after the type handler, so that handler's run cannot leave it empty.
    if (!compra && tipo == QLatin1String("12") && serie != SinSerie)
        TxtSerieMaqReg_->setText(serie);

    const QString numero = columna(8);
    // A range "inicial-final" splits at the dash: "0000001-0000050" gives "0000001" and "0000050".
    // A customs number carries the office's code of up to 3 characters after the dash.
    const qsizetype guion = numero.indexOf(QLatin1Char('-'));
    if (tipo == QLatin1String("99")) {
        TxtDesde_->setText(numero.left(guion).trimmed());
        TxtHasta_->setText(numero.mid(guion + 1, 20).trimmed());
    } else if (Es_Aduanas(tipo)) {
        TxtNum_doc_->setText(guion < 0 ? numero : numero.left(guion));
        Elige_Codigo(CboAduanas_, guion < 0 ? QString() : numero.mid(guion + 1, 3).trimmed());
    } else {
        TxtNum_doc_->setText(numero);
    }

    const bool ventaSinParte = VentaInterna() && (tipo == QLatin1String("03") || tipo == QLatin1String("99"));
    const QString persona = columna(9).trimmed();
    // A ticket with no person, or an inland sale stored with person or document "99", is loaded
    // with none chosen.
    if ((tipo == QLatin1String("12") && persona.isEmpty()) || (ventaSinParte && persona == QLatin1String("99")))
        Elige_Codigo(cboTipoPer_, QString());
    else
        Elige_Codigo(cboTipoPer_, persona);
    corre(&frmCompras::cboTipoPer_Click);
    const QString documento = columna(11).trimmed();
    const bool sinDocumento = !compra && documento.isEmpty()
                              && (tipo == QLatin1String("15") || tipo == QLatin1String("16") || tipo == QLatin1String("23"));
    const bool documento99 = ventaSinParte && documento == QLatin1String("99");
    Elige_Codigo(cboTipoDoc_, sinDocumento || documento99 ? QString() : documento);
    Ancho_de_Documento();
    TxtNum_doc_prov_->setText(documento99 ? QString() : columna(14));
    txtnomdoc_->setText(Get_nombre());
    for (int i = 0; i < 4; ++i)
        txtNombres_[i]->setText(Get_Ape_nom(i));

    const QString detraccion = columna(18).trimmed();
    if (detraccion == QLatin1String("1")) {
        OptDet_[1]->setChecked(true);
        const QString constancia = columna(20);
        if (compra) {
            TxtNroConstancia_->setText(constancia);
        } else {
            TxtNroSeriePer_->setText(constancia.left(4).trimmed());
            TxtNroConstancia_->setMaxLength(10);
            TxtNroConstancia_->setText(constancia.trimmed().right(10));
        }
        Elige_Codigo(CboTasaDet_, columna(19).trimmed());
    } else if (detraccion == QLatin1String("0")) {
        OptDet_[0]->setChecked(true);
    } else {
        Limpia_Opciones(OptDet_[1], OptDet_[0]);
    }
    const QString mes = Mes_De_Fecha(columna(6));
    // Months before "200207" lock detraction and months before "200206" lock retention, whatever
    // was stored.
    if (mes < QLatin1String("200207")) {
        FrameDet_->setEnabled(false);
        Limpia_Opciones(OptDet_[1], OptDet_[0]);
        CboTasaDet_->setCurrentIndex(-1);
        Bloquea(CboTasaDet_);
        Bloquea(TxtNroConstancia_);
    }
    const QString retencion = columna(21).trimmed();
    if (retencion == QLatin1String("1"))
        OptRetenc_[1]->setChecked(true);
    else if (retencion == QLatin1String("0"))
        OptRetenc_[0]->setChecked(true);
    else
        Limpia_Opciones(OptRetenc_[1], OptRetenc_[0]);
    if (mes < QLatin1String("200206")) {
        FrameRet_->setEnabled(false);
        Limpia_Opciones(OptRetenc_[1], OptRetenc_[0]);
    }

    // An edit locks the voucher's identification and party. Only the name and the frames' answers
    // stay editable.
    for (QWidget* control : {static_cast<QWidget*>(cboTipoCompra_), static_cast<QWidget*>(cboTipoComp_),
                             static_cast<QWidget*>(CboAduanas_), static_cast<QWidget*>(mskfecha_),
                             static_cast<QWidget*>(TxtSerieMaqReg_), static_cast<QWidget*>(TxtNum_Serie_),
                             static_cast<QWidget*>(TxtNum_doc_), static_cast<QWidget*>(TxtDesde_),
                             static_cast<QWidget*>(TxtHasta_), static_cast<QWidget*>(cboTipoPer_),
                             static_cast<QWidget*>(cboTipoDoc_), static_cast<QWidget*>(TxtNum_doc_prov_)})
        Bloquea(control);
    // Types with a fixed provider keep the name locked; no person chosen leaves it disabled.
    if (cboTipoPer_->currentIndex() >= 0) {
        if (tipo == QLatin1String("54") || tipo == QLatin1String("27") || tipo == QLatin1String("24"))
            Bloquea(txtnomdoc_);
        else
            Abre(txtnomdoc_);
    } else {
        txtnomdoc_->setEnabled(false);
    }
    if (tipo == QLatin1String("99")) {
        cboTipoPer_->setCurrentIndex(-1);
        cboTipoDoc_->setCurrentIndex(-1);
        txtnomdoc_->clear();
        Bloquea(txtnomdoc_);
    }
    bCargando_ = false;
}

void frmCompras::Carga_Importes()
{
    ModComprobante::Carga_Importes(contexto_, Correlativo_Fila());
}

void frmCompras::Carga_Notas()
{
    ModComprobante::Carga_Notas(contexto_, Correlativo_Fila());
}

void frmCompras::Carga_FormaDePago()
{
    ModComprobante::Carga_FormaDePago(contexto_, Correlativo_Fila());
}

QString frmCompras::GeneraNumeroDeDocumento()
{
    return ModComprobante::GeneraNumeroDeDocumento(contexto_);
}

QString frmCompras::Get_Ape_nom(int Index)
{
    // Indexes outside 0 to 3 give an empty name. Each call looks the party up again.
    if (Index < 0 || Index > 3)
        return {};
    return ModComprobante::Get_Parte(contexto_, cboTipoPer_->currentText(), cboTipoDoc_->currentText(),
                                     TxtNum_doc_prov_->text())
        .nombres[Index];
}

QString frmCompras::Get_nombre()
{
    return ModComprobante::Get_Parte(contexto_, cboTipoPer_->currentText(), cboTipoDoc_->currentText(),
                                     TxtNum_doc_prov_->text())
        .nombre;
}

bool frmCompras::Existe_Registro(const QString& tabla, bool delComprobante)
{
    return ModComprobante::Existe_Registro(contexto_, tabla, delComprobante);
}

bool frmCompras::Valida_Ruc()
{
    const QString persona = cboTipoPer_->currentText().trimmed().left(2);
    // The RUC is checked only for document code "6" with person "01" or "02"; anything else
    // passes.
    if (cboTipoDoc_->currentText().trimmed().left(1) != QLatin1String("6")
        || (persona != QLatin1String("01") && persona != QLatin1String("02")))
        return true;
    return Utilidades::Valida_Ruc(TxtNum_doc_prov_->text().trimmed());
}

bool frmCompras::Verifica_IGV_Referencia()
{
    return ModComprobante::Verifica_IGV_Referencia(contexto_);
}

void frmCompras::Ancho_de_Documento()
{
    TxtNum_doc_prov_->setMaxLength(ModCompras::Ancho_de_Documento(cboTipoDoc_->currentText(), TxtNum_doc_prov_->maxLength()));
}

void frmCompras::Recarga_Registro()
{
    // Only an owner that is a FrmRegistro has its grid reloaded; any other owner is left as it is.
    if (auto* registro = qobject_cast<FrmRegistro*>(owner_))
        registro->CargaGrillaRegistro();
}

// ---- Keys and focus ----

bool frmCompras::eventFilter(QObject* objeto, QEvent* evento)
{
    switch (evento->type()) {
    case QEvent::KeyPress:
        // Tecla's answer decides whether the key is consumed before the field sees it.
        return Tecla(objeto, *static_cast<QKeyEvent*>(evento));
    case QEvent::FocusIn:
    case QEvent::FocusOut:
        // Focus events are handled only when ui::focusMoved accepts them. They are never consumed,
        // so the widget still gets its own focus change.
        if (ui::focusMoved(*evento))
            ModCyV::Protegido(contexto_, [&] { Foco(objeto, evento->type() == QEvent::FocusIn); });
        return false;
    default: return QDialog::eventFilter(objeto, evento);
    }
}

void frmCompras::Foco(QObject* campo, bool entra)
{
    if (entra) {
        if (campo == mskfecha_)
            mskfecha_GotFocus();
        else if (campo == TxtNum_Serie_)
            TxtNum_Serie_GotFocus();
        else if (campo == TxtNum_doc_)
            TxtNum_doc_GotFocus();
        else if (campo == TxtNroSeriePer_)
            TxtNroSeriePer_GotFocus();
        else if (campo == TxtNroConstancia_)
            TxtNroConstancia_GotFocus();
        else if (campo == TxtNum_doc_prov_ || campo == TxtSerieMaqReg_)
            CampoEntrada::Selecciona_Texto(*static_cast<QLineEdit*>(campo));
        // The caret after the name, once the entry by Tab has selected it all.
        for (QLineEdit* nombre : txtNombres_)
            if (campo == nombre)
                CampoEntrada::Selecciona_Texto(*nombre, int(nombre->text().trimmed().size()), 0);
        return;
    }
    if (campo == mskfecha_)
        mskfecha_LostFocus();
    else if (campo == TxtNum_Serie_)
        TxtNum_Serie_LostFocus();
    else if (campo == TxtNum_doc_)
        TxtNum_doc_LostFocus();
    else if (campo == TxtDesde_)
        TxtDesde_LostFocus();
    else if (campo == TxtHasta_)
        TxtHasta_LostFocus();
    else if (campo == TxtNroSeriePer_)
        TxtNroSeriePer_LostFocus();
    else if (campo == TxtNroConstancia_)
        TxtNroConstancia_LostFocus();
    else if (campo == TxtNum_doc_prov_)
        TxtNum_doc_prov_LostFocus();
    else if (campo == cboTipoComp_)
        cboTipoComp_LostFocus();
}

// Paste keys are left to the field. Option buttons consume only Enter, which moves on. The
// voucher-type list keeps every key. The rate list and the date act on Enter. Other fields move on
// with Enter and filter each typed character.
bool frmCompras::Tecla(QObject* campo, QKeyEvent& tecla)
{
    const bool enter = tecla.key() == Qt::Key_Return || tecla.key() == Qt::Key_Enter;
    if (tecla.matches(QKeySequence::Paste) || (tecla.key() == Qt::Key_Insert && tecla.modifiers() & Qt::ShiftModifier))
        return false;   // refused by the paste guard

    if (campo == OptDet_[0] || campo == OptDet_[1] || campo == OptRetenc_[0] || campo == OptRetenc_[1]) {
        if (enter)
            Avanza();
        return enter;
    }
    if (campo == cboTipoComp_)
        return false;
    if (campo == CboTasaDet_) {
        // An inland sale of a range of numbers goes on to its perception
        // series with whatever key types.
        const bool tecleada = enter || CampoEntrada::Caracter_Tecleado(tecla) != 0 || tecla.key() == Qt::Key_Backspace;
        const bool rango = VentaInterna() && dosPrimeros(cboTipoComp_) == QLatin1String("99");
        if (tecleada && rango && TxtNroSeriePer_->isEnabled()) {
            TxtNroSeriePer_->setFocus(Qt::TabFocusReason);
            return true;
        }
        if (enter)
            Avanza();
        return enter;
    }
    if (campo == mskfecha_) {
        if (enter)
            ModCyV::Protegido(contexto_, [this] { mskfecha_Enter(); });
        // The date's check and its box come before Tab moves the focus on.
        return enter || ui::tabLeavesFirst(*mskfecha_, tecla);
    }

    // Null for a widget that is not a line edit; the insert below then does nothing.
    auto* linea = qobject_cast<QLineEdit*>(campo);
    if (enter) {
        Avanza();
        return true;
    }
    // Tab, Backspace and the other keys that type nothing go their way.
    const int codigo = CampoEntrada::Caracter_Tecleado(tecla);
    if (codigo == 0)
        return false;

    // These fields move on when a key comes while they are full.
    const bool avanzaLleno = campo == TxtSerieMaqReg_ || campo == txtnomdoc_ || campo == txtNombres_[0]
                             || campo == txtNombres_[1] || campo == txtNombres_[2] || campo == txtNombres_[3];
    if (avanzaLleno && linea && linea->text().size() >= linea->maxLength()) {
        Avanza();
        return true;
    }

    // A filter's answer of 0 drops the key. The same code lets the field type it. A different code
    // is inserted by hand as that one byte read as ANSI, and the key is consumed.
    int resultado = codigo;
    if (campo == TxtDesde_ || campo == TxtHasta_)
        resultado = Utilidades::Filtra_Numero(codigo);
    else if (campo == TxtNum_Serie_)
        resultado = Filtra_Serie(sTipoComp_, TxtNum_Serie_->text(), codigo);
    else if (campo == TxtNum_doc_)
        resultado = Filtra_Numero_Documento(sTipoComp_, codigo);
    else if (campo == TxtNroSeriePer_)
        resultado = Filtra_Serie_Percepcion(sTipoComp_, TxtNroSeriePer_->text(), codigo);
    else if (campo == TxtNroConstancia_)
        resultado = Filtra_Constancia(codigo);
    else if (campo == TxtNum_doc_prov_)
        resultado = Filtra_Documento_Parte(cboTipoDoc_->currentText().left(1), codigo);
    else if (campo == TxtSerieMaqReg_)
        resultado = Filtra_Serie_Maquina(codigo);
    else if (avanzaLleno)
        resultado = Filtra_Nombre_Parte(codigo);

    if (resultado == 0)
        return true;
    if (resultado == codigo)
        return false;
    if (linea)
        linea->insert(ansi::decode(QByteArray(1, char(resultado))));
    return true;
}

// ---- Helpers ----

void frmCompras::Protegido(void (frmCompras::*manejador)())
{
    ModCyV::Protegido(contexto_, [this, manejador] { (this->*manejador)(); });
}

bool frmCompras::Compra() const
{
    // Option "3" is a purchase; any other option counts as a sale.
    return contexto_.sOpcion == QLatin1String("3");
}

QString frmCompras::Operacion() const
{
    // The operation code, trimmed, is empty when no operation is chosen.
    return cboTipoCompra_->currentText().left(2).trimmed();
}

bool frmCompras::VentaInterna() const
{
    return !Compra() && Operacion() == QLatin1String("01");
}

QString frmCompras::Fecha() const
{
    // Includes the mask's slashes and underscores, so a blank date reads as FechaVacia.
    return mskfecha_->displayText();
}

void frmCompras::Elige(QComboBox* lista, int indice, void (frmCompras::*manejador)())
{
    // An index past the end leaves the list and runs no handler. Otherwise the handler runs once
    // directly, even when the index did not change.
    if (indice >= lista->count())
        return;
    {
        const QSignalBlocker bloqueo(lista);
        lista->setCurrentIndex(indice);
    }
    (this->*manejador)();
}

void frmCompras::Vacia(QComboBox* lista)
{
    // Signals are blocked, so emptying a list never reaches its handlers.
    const QSignalBlocker bloqueo(lista);
    lista->clear();
}

void frmCompras::Pinta(QWidget* control, bool gris)
{
    ui::paintLocked(*control, gris);
}

void frmCompras::Bloquea(QWidget* control)
{
    control->setEnabled(false);
    Pinta(control, true);
}

void frmCompras::Abre(QWidget* control)
{
    control->setEnabled(true);
    Pinta(control, false);
}

void frmCompras::Coloca(QWidget* control, int izquierda, int arriba, int ancho, int alto)
{
    control->move(px(izquierda), px(arriba));
    // A negative width or height keeps the current one, so Coloca(LblAduanas_, 120, 1330) only
    // moves the caption.
    if (ancho >= 0 || alto >= 0)
        control->resize(ancho >= 0 ? px(ancho) : control->width(), alto >= 0 ? px(alto) : control->height());
}

// The voucher-type list narrowed for a ticket shows the start of the chosen
// type; its drop-down keeps the list's full width, so it still shows the
// types whole.
void frmCompras::Ancho_TipoComp(int ancho)
{
    // The flag and the view's minimum width are set on every call, so a list widened again to 8400
    // drops the flag.
    Coloca(cboTipoComp_, 1950, 840, ancho);
    const bool angosta = ancho < AnchoTipoComp;
    cboTipoComp_->setProperty("listaAngosta", angosta);
    if (angosta)
        cboTipoComp_->view()->setMinimumWidth(qMax(cboTipoComp_->view()->minimumWidth(), px(AnchoTipoComp)));
}

void frmCompras::Comandos_En(int arriba, int altoVentana)
{
    Coloca(cmdDestino_, 360, arriba, 2200, 375);
    Coloca(CmdDocumento_, 2880, arriba, 2900, 375);
    Coloca(cmdGrabar_, 6100, arriba, 1900, 375);
    Coloca(CmdSalir_, 8320, arriba, 1900, 375);
    // The fixed size follows the frames: 10710 by 6270 twips with them, 10710 by 5045 without
    // them.
    setFixedSize(px(AnchoVentana - BordeAncho), px(altoVentana - BordeAlto));
}

void frmCompras::Limpia_Opciones(QRadioButton* si, QRadioButton* no)
{
    for (QRadioButton* opcion : {si, no}) {
        const QSignalBlocker bloqueo(opcion);
        // An exclusive radio button cannot be unchecked while it is exclusive, so exclusivity is
        // turned off just for the uncheck. Signals are blocked, so no Click handler runs.
        opcion->setAutoExclusive(false);
        opcion->setChecked(false);
        opcion->setAutoExclusive(true);
        // An unanswered question is entered at its first option, whichever
        // had the focus last.
        opcion->setFocusPolicy(Qt::FocusPolicy(opcion->focusPolicy() | Qt::TabFocus));
    }
}

void frmCompras::Avanza()
{
    // Sends a Tab, so the next field is the one the tab order set by Arma_Tabulacion gives.
    ModFuncionesGenerales::Envia_Tab(QStringLiteral("TAB"));
}

void frmCompras::Muestra(const Respuesta& respuesta)
{
    // An empty message shows nothing, so a passing check stays silent.
    if (!respuesta.mensaje.isEmpty())
        ui::MsgBox(respuesta.mensaje, ui::Buttons::Ok, respuesta.icono, respuesta.titulo);
}
