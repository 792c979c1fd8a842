/*
 * Runs the detail window for one reference voucher of a credit or debit note, opened over the
 * FrmReferencia list held in lista_. Form_Load fills the voucher-type combo from contexto_.nTipo
 * and reads the amounts' currency. In modify mode it then loads the list's current row through
 * Carga_campos and locks that row's key fields. Typing an amount in the enabled currency fills the
 * other currency's field through the rate in mTipoCambio. That rate is read for the list's
 * FechaNota() when the note is a debit note, and for the reference's own emission date otherwise.
 * Aceptar runs Valida_Datos, then Graba_Referencia, then reloads the list's grid; a new entry
 * keeps the window open for the next one.
 */
#include "FrmDetalleRef.h"

#include "CampoEntrada.h"
#include "FrmReferencia.h"
#include "ModCyV.h"
#include "ModFuncionesGenerales.h"
#include "ModGen01.h"
#include "Module1.h"
#include "Utilidades.h"
#include "Ventanas.h"
#include "mod_Combo.h"
#include "text/Ansi.h"
#include "ui/ControlNames.h"
#include "ui/FocusMoves.h"
#include "ui/WindowExit.h"
#include "ui/TabOrder.h"
#include "values/Values.h"

#include <QComboBox>
#include <QFocusEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

using ModReferencia::Respuesta;

namespace {

const QString TituloError = QStringLiteral("Error");
// Compared with contexto_.sModoDetalle; any other value is treated as the modify mode.
const QString Nuevo = QStringLiteral("NUEVO");
const QString Grabado = QStringLiteral("La información fue grabada satisfactoriamente. ");

// Columns of the list's grid.
constexpr int ColumnaTipo = 0;
constexpr int ColumnaDescripcion = 1;
constexpr int ColumnaSerie = 2;
constexpr int ColumnaNumero = 3;
constexpr int ColumnaFecha = 4;
// The four amount columns sit in 5 to 8, in the order base soles, IGV soles, base dollars, IGV
// dollars, because Carga_campos reads ColumnaBaseSoles + i for its four fields; the rate follows
// them in 9.
constexpr int ColumnaBaseSoles = 5;
constexpr int ColumnaTasa = 9;
constexpr int TwipsPorPixel = ModFuncionesGenerales::TwipsPorPixel;


// Sets the text only when it differs, leaving an equal field untouched so that it raises no
// textChanged into Monto_Change.
void pon(QLineEdit* campo, const QString& texto)
{
    if (campo->text() != texto)
        campo->setText(texto);
}

// A stored amount as the entry shows it: a negative one in parentheses.
QString montoGuardado(const QString& valor, const QString& patron)
{
    // An empty, unreadable or non-negative value comes back as stored. Only a negative one is
    // written as its absolute value under patron, whose literal parentheses mark the sign: -12.5
    // under "(#,###,###,##0.00)" shows as (12.50).
    const auto monto = ModReferencia::Lee_Monto(valor);
    if (valor.trimmed().isEmpty() || !monto || *monto >= Currency())
        return valor;
    return vb::Format(-*monto, patron);
}

} // namespace

// Builds every widget in code: the voucher group, the amounts group, the note and the two buttons.
// It then sets the tab order, the signals and the fields' event filters; lista_ is the list whose
// rows are read and whose grid is refreshed after a save.
FrmDetalleRef::FrmDetalleRef(ContextoCyV& contexto, FrmReferencia& lista)
    : VentanaDetalle(contexto, &lista, QStringLiteral("FrmDetalleRef"), ModReferencia::TituloDetalle), lista_(lista)
{
    const auto etiqueta = [](QWidget* padre, const char* nombre, const QString& texto) {
        auto* nueva = new QLabel(texto, padre);
        nueva->setObjectName(QLatin1String(nombre));
        return nueva;
    };
    // A maximo of 0 leaves Qt's default maximum length; every field gets the same minimum width,
    // given in twips and turned into pixels.
    const auto campo = [](QWidget* padre, const char* nombre, int maximo) {
        auto* nuevo = new QLineEdit(padre);
        nuevo->setObjectName(QLatin1String(nombre));
        if (maximo > 0)
            nuevo->setMaxLength(maximo);
        nuevo->setMinimumWidth(1800 / TwipsPorPixel);
        return nuevo;
    };

    auto* Frame1 = new QGroupBox(QStringLiteral("Detalle del Comprobante"), this);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    auto* LblDocOrigen = etiqueta(Frame1, "LblDocOrigen", QStringLiteral("Tipo Documento Origen"));
    cboDocOrigen_ = new QComboBox(Frame1);
    cboDocOrigen_->setObjectName(QStringLiteral("cboDocOrigen"));
    cboDocOrigen_->setMinimumWidth(6000 / TwipsPorPixel);
    LblSerie_ = etiqueta(Frame1, "LblSerie", QStringLiteral("Serie"));
    TxtNum_Ser_ = campo(Frame1, "TxtNum_Ser", 20);
    LblNumero_ = etiqueta(Frame1, "LblNumero", QStringLiteral("Número"));
    TxtNum_rec_ = campo(Frame1, "TxtNum_rec", 20);
    LblFecha_ = etiqueta(Frame1, "LblFecha", QStringLiteral("Fecha de emisión"));
    mskFec_Emi_ = campo(Frame1, "mskFec_Emi", 0);
    // With the mask, displayText() keeps '_' in the places not yet typed, and that text is what
    // Fecha() hands to the date checks.
    mskFec_Emi_->setInputMask(QStringLiteral("00/00/0000;_"));
    auto* detalle = new QGridLayout(Frame1);
    detalle->addWidget(LblDocOrigen, 0, 0, 1, 3);
    detalle->addWidget(cboDocOrigen_, 1, 0, 1, 3);
    detalle->addWidget(LblSerie_, 2, 0);
    detalle->addWidget(LblNumero_, 2, 1);
    detalle->addWidget(LblFecha_, 2, 2);
    detalle->addWidget(TxtNum_Ser_, 3, 0);
    detalle->addWidget(TxtNum_rec_, 3, 1);
    detalle->addWidget(mskFec_Emi_, 3, 2);

    auto* Frame2 = new QGroupBox(QStringLiteral("Importes proporcionales del documento de referencia"), this);
    Frame2->setObjectName(QStringLiteral("Frame2"));
    auto* LblBase_Soles = etiqueta(Frame2, "LblBase_Soles", QStringLiteral("Base imponible en nuevos soles"));
    TxtMto_Rec_ = campo(Frame2, "TxtMto_Rec", 0);
    LblIGV_Soles_ = etiqueta(Frame2, "LblIGV_Soles", QStringLiteral("I.G.V. en Nuevos soles"));
    TxtMto_IGV_ = campo(Frame2, "TxtMto_IGV", 0);
    auto* LblBase_Dolares = etiqueta(Frame2, "LblBase_Dolares", QStringLiteral("Base imponible en dólares"));
    TxtBase_Dolares_ = campo(Frame2, "TxtBase_Dolares", 0);
    LblIGV_dolares_ = etiqueta(Frame2, "LblIGV_dolares", QStringLiteral("I.G.V. en dólares"));
    TxtIGV_dolares_ = campo(Frame2, "TxtIGV_dolares", 0);
    auto* LblTipo_cambio = etiqueta(Frame2, "LblTipo_cambio", QStringLiteral("Tipo de cambio"));
    LblTipo_cambio->setEnabled(false);
    TxtTipo_cambio_ = campo(Frame2, "TxtTipo_cambio", 0);
    // The rate field is aligned like the amounts, though it is only ever filled by the program.
    for (QLineEdit* monto : {TxtMto_Rec_, TxtMto_IGV_, TxtBase_Dolares_, TxtIGV_dolares_, TxtTipo_cambio_})
        monto->setAlignment(Qt::AlignRight);
    auto* importes = new QGridLayout(Frame2);
    importes->addWidget(LblBase_Soles, 0, 0);
    importes->addWidget(LblIGV_Soles_, 0, 1);
    importes->addWidget(TxtMto_Rec_, 1, 0);
    importes->addWidget(TxtMto_IGV_, 1, 1);
    importes->addWidget(LblBase_Dolares, 2, 0);
    importes->addWidget(LblIGV_dolares_, 2, 1);
    importes->addWidget(LblTipo_cambio, 2, 2);
    importes->addWidget(TxtBase_Dolares_, 3, 0);
    importes->addWidget(TxtIGV_dolares_, 3, 1);
    importes->addWidget(TxtTipo_cambio_, 3, 2);

    ui::tieLabels({{LblDocOrigen, cboDocOrigen_}, {LblSerie_, TxtNum_Ser_}, {LblNumero_, TxtNum_rec_},
                   {LblFecha_, mskFec_Emi_}, {LblBase_Soles, TxtMto_Rec_}, {LblIGV_Soles_, TxtMto_IGV_},
                   {LblBase_Dolares, TxtBase_Dolares_}, {LblIGV_dolares_, TxtIGV_dolares_},
                   {LblTipo_cambio, TxtTipo_cambio_}});

    auto* LblNota = etiqueta(this, "LblNota",
                             QStringLiteral("NOTA: Debe registrar sólo el importe por el cual se emite la nota de "
                                            "crédito/débito, no por el importe total del documento original."));
    LblNota->setWordWrap(true);

    const auto comando = [this](const char* nombre, const QString& texto) {
        auto* nuevo = new QPushButton(texto, this);
        nuevo->setObjectName(QLatin1String(nombre));
        // No button takes Enter as a default press; Enter in a field is handled by Tecla, which
        // turns it into a Tab.
        nuevo->setAutoDefault(false);
        return nuevo;
    };
    CmdAceptar_ = comando("CmdAceptar", QStringLiteral("Aceptar"));
    ui::setSavesFields(*CmdAceptar_);
    CmdSalir_ = comando("CmdSalir", QStringLiteral("Salir"));
    auto* comandos = new QHBoxLayout;
    comandos->addStretch();
    comandos->addWidget(CmdAceptar_);
    comandos->addWidget(CmdSalir_);
    comandos->addStretch();

    auto* ventana = new QVBoxLayout(this);
    ventana->addWidget(Frame1);
    ventana->addWidget(Frame2);
    ventana->addWidget(LblNota);
    ventana->addLayout(comandos);
    // The window keeps its layout's preferred size and cannot be resized, so hiding the IGV fields
    // at load shrinks it.
    ventana->setSizeConstraint(QLayout::SetFixedSize);
    // The rate field is left out of the chain because it is disabled for good at the end of the
    // constructor.
    const QList<QWidget*> orden = {cboDocOrigen_, TxtNum_Ser_, TxtNum_rec_, mskFec_Emi_, TxtMto_Rec_, TxtMto_IGV_,
                                   TxtBase_Dolares_, TxtIGV_dolares_, CmdAceptar_, CmdSalir_};
    for (qsizetype i = 1; i < orden.size(); ++i)
        setTabOrder(orden.at(i - 1), orden.at(i));

    // activated fires only on a user's choice, not on setCurrentIndex, so Carga_campos calls
    // cboDocOrigen_Click itself after selecting the stored type.
    connect(cboDocOrigen_, &QComboBox::activated, this, Protege(&FrmDetalleRef::cboDocOrigen_Click));
    connect(CmdAceptar_, &QPushButton::clicked, this, Protege(&FrmDetalleRef::CmdAceptar_Click));
    connect(CmdSalir_, &QPushButton::clicked, this, Protege(&FrmDetalleRef::CmdSalir_Click));
    // The flag tells Limites_Change which of the two fields changed, since the other's limit
    // follows from it.
    connect(TxtNum_Ser_, &QLineEdit::textChanged, this, [this] { Limites_Change(true); });
    connect(TxtNum_rec_, &QLineEdit::textChanged, this, [this] { Limites_Change(false); });
    // textChanged also fires on the program's own setText, so Monto_Change itself skips fields
    // that are disabled.
    for (QLineEdit* monto : {TxtMto_Rec_, TxtMto_IGV_, TxtBase_Dolares_, TxtIGV_dolares_})
        connect(monto, &QLineEdit::textChanged, this, [this, monto] { Protegido([this, monto] { Monto_Change(monto); }); });
    CampoEntrada::Configura(*cboDocOrigen_);
    // The window handles its fields' keys and focus; the paste refusal,
    // installed after, sees the keys first.
    for (QLineEdit* entrada : {TxtNum_Ser_, TxtNum_rec_, mskFec_Emi_, TxtMto_Rec_, TxtMto_IGV_, TxtBase_Dolares_,
                               TxtIGV_dolares_}) {
        // Every key and focus event of these fields passes through eventFilter before the field
        // sees it.
        entrada->installEventFilter(this);
        CampoEntrada::Rechaza_Pegado(*entrada);
    }
    // The rate is only shown, never typed; Lee_Tipo_Cambio writes it.
    Habilita(TxtTipo_cambio_, false);
}

// ---- Load ----

void FrmDetalleRef::Form_Load()
{
    // Carga_campos leaves the combo disabled, so it is enabled again here before its list is
    // rebuilt.
    Habilita(cboDocOrigen_, true);
    cboDocOrigen_->clear();
    // nTipo is padded to two digits before the catalogue is loaded, so 7 is passed as "07".
    Module1::Carga_TipoComprobante(contexto_, Utilidades::Rellena_Izquierda(QString::number(contexto_.nTipo), 2, QStringLiteral("0")),
                                   *cboDocOrigen_, Module1::CatalogoTipoComprobante, true, QString());
    // No type is preselected; Valida_Datos refuses an index of -1 until the user picks one.
    cboDocOrigen_->setCurrentIndex(-1);
    mod_Combo::Fija_Ancho_Combo(*this, *cboDocOrigen_, 88);
    Fija_Ayuda();

    // When the voucher has destination "4", Valida_IGV lets the IGV stay empty or zero and refuses
    // a positive one.
    mNoGravado = ModCyV::Existe_Destino(contexto_, QStringLiteral("4"));
    moneda_ = ModCyV::Get_Moneda_Importes(contexto_);
    // The currency code is also left in the context for the other windows of the voucher.
    contexto_.sMoneda = moneda_;
    // The pair of the other currency is filled by the conversion.
    for (QLineEdit* soles : {TxtMto_Rec_, TxtMto_IGV_})
        Habilita(soles, !Dolares());
    for (QLineEdit* dolares : {TxtBase_Dolares_, TxtIGV_dolares_})
        Habilita(dolares, Dolares());
    // A note whose kind carries no IGV hides both IGV labels and fields, and the fixed-size layout
    // closes the gap.
    if (Nota().SinIGV()) {
        for (QWidget* igv : {static_cast<QWidget*>(LblIGV_dolares_), static_cast<QWidget*>(TxtIGV_dolares_),
                             static_cast<QWidget*>(LblIGV_Soles_), static_cast<QWidget*>(TxtMto_IGV_)})
            igv->hide();
    }
    // An annulled voucher keeps its references as they are.
    CmdAceptar_->setEnabled(contexto_.sEstadoCdp != QLatin1String("0"));

    // mFilaCargada stays false while the row is written into the fields. That way Monto_Change,
    // fired by those writes while no rate is held, does not clear the other currency's loaded
    // amounts.
    if (contexto_.sModoDetalle != Nuevo) {
        mFilaCargada = false;
        Carga_campos();
        mFilaCargada = true;
    } else if (Nota().Debito()) {
        // A debit note takes the rate of its own date.
        if (!Lee_Tipo_Cambio(lista_.FechaNota())) {
            // The rate stays empty, and the fields can still be filled; Valida_Datos reads the
            // rate again before any save.
            ModGen01::Mensaje_Error(ModReferencia::Mensaje_Sin_Tipo_Cambio(lista_.FechaNota()), TituloError);
            TxtTipo_cambio_->clear();
        }
    }
    Centra();
}

// mTipoCambio keeps whatever was read, even an empty or "0" value, and callers clear it where they
// need to. A usable rate is shown with three decimals.
bool FrmDetalleRef::Lee_Tipo_Cambio(const QString& fecha)
{
    mTipoCambio = ModCyV::Get_TipoCambio(contexto_, fecha, false);
    if (mTipoCambio.trimmed().isEmpty() || mTipoCambio.trimmed() == QLatin1String("0"))
        return false;
    TxtTipo_cambio_->setText(vb::Format(mTipoCambio, QStringLiteral("##0.000")));
    return true;
}

// The labels and the series rule depend on both the note and the chosen type. Series and number
// are cleared because their formats change with the type, and the series field is enabled only
// when the type takes one.
void FrmDetalleRef::cboDocOrigen_Click()
{
    const ModReferencia::Etiquetas etiquetas = ModReferencia::Etiquetas_Tipo(Nota(), Tipo());
    LblSerie_->setText(etiquetas.serie);
    LblNumero_->setText(etiquetas.numero);
    LblFecha_->setText(etiquetas.fecha);
    TxtNum_Ser_->clear();
    TxtNum_rec_->clear();
    Habilita(TxtNum_Ser_, etiquetas.serieHabilitada);
}

// The combo item is matched on its first two characters against the row's stored type code.
void FrmDetalleRef::Carga_campos()
{
    const QString tipo = lista_.Columna(ColumnaTipo).trimmed();
    int indice = -1;
    for (int item = 0; item < cboDocOrigen_->count() && indice < 0; ++item) {
        if (cboDocOrigen_->itemText(item).trimmed().left(2) == tipo)
            indice = item;
    }
    if (indice < 0) {
        // A type no longer offered shows as stored; the row keeps its key.
        cboDocOrigen_->addItem(tipo + QLatin1Char(' ') + lista_.Columna(ColumnaDescripcion).left(80).trimmed());
        indice = cboDocOrigen_->count() - 1;
    }
    cboDocOrigen_->setCurrentIndex(indice);
    cboDocOrigen_Click();

    const QString serie = lista_.Columna(ColumnaSerie);
    // The stored placeholder for a missing series shows as an empty field.
    TxtNum_Ser_->setText(serie == ModReferencia::SerieVacia ? QString() : serie);
    TxtNum_rec_->setText(lista_.Columna(ColumnaNumero));
    const QString tasa = lista_.Columna(ColumnaTasa);
    const auto valorTasa = ModReferencia::Lee_Monto(tasa);
    // A readable rate is shown with three decimals, a negative one in parentheses; text that
    // cannot be read is shown exactly as stored.
    if (valorTasa)
        TxtTipo_cambio_->setText(*valorTasa >= Currency() ? vb::Format(*valorTasa, QStringLiteral("###,##0.000"))
                                                          : vb::Format(-*valorTasa, QStringLiteral("(#,###,###,##0.000)")));
    else
        TxtTipo_cambio_->setText(tasa);
    const QString fecha = lista_.Columna(ColumnaFecha);
    mskFec_Emi_->setText(fecha);
    // The four amounts come from columns 5 to 8 in field order, each negative one in parentheses.
    QLineEdit* montos[] = {TxtMto_Rec_, TxtMto_IGV_, TxtBase_Dolares_, TxtIGV_dolares_};
    for (int i = 0; i < 4; ++i)
        montos[i]->setText(montoGuardado(lista_.Columna(ColumnaBaseSoles + i), QStringLiteral("(#,###,###,##0.00)")));

    if (!TxtTipo_cambio_->text().isEmpty()) {
        // The amounts of the other currency follow today's rate of the date.
        const QString fechaTasa = Nota().Debito() ? lista_.FechaNota() : fecha;
        // The stored rate text is kept so that a failed read can put it back on screen.
        // mTipoCambio is then cleared, so that typing does not convert with a stale value.
        const QString anterior = TxtTipo_cambio_->text();
        if (Lee_Tipo_Cambio(fechaTasa)) {
            // With the current rate read, the other currency is recomputed from the currency the
            // voucher uses.
            Calcula_montos_base();
            Calcula_montos_IGV();
        } else {
            mTipoCambio.clear();
            TxtTipo_cambio_->setText(anterior);
        }
    }
    // The row's key fields and the rate are locked, since Graba_Referencia writes a changed row
    // under the key taken from the list, not from these fields.
    for (QWidget* clave : {static_cast<QWidget*>(cboDocOrigen_), static_cast<QWidget*>(TxtNum_Ser_),
                           static_cast<QWidget*>(TxtNum_rec_), static_cast<QWidget*>(mskFec_Emi_),
                           static_cast<QWidget*>(TxtTipo_cambio_)})
        Habilita(clave, false);
}

// ---- Commands ----

void FrmDetalleRef::CmdAceptar_Click()
{
    // Each step stops on failure, leaving the window open with the focus moved and the message
    // already shown.
    if (!Valida_Datos())
        return;
    if (!Graba_Referencia())
        return;
    // The voucher is marked changed and the list's grid is reloaded before the window either
    // resets or closes.
    contexto_.bModificado = true;
    lista_.Carga_Grilla_Referencia();
    // A new entry keeps the window open, with its fields emptied, for the next reference; a
    // modified one closes with accept.
    if (contexto_.sModoDetalle == Nuevo) {
        Limpia_variables();
        ui::markSaved(*this);
    } else {
        accept();
    }
}

void FrmDetalleRef::CmdSalir_Click()
{
    reject();
}

void FrmDetalleRef::Limpia_variables()
{
    // The series field is enabled again because the previous type may have disabled it.
    cboDocOrigen_->setCurrentIndex(-1);
    TxtNum_Ser_->clear();
    Habilita(TxtNum_Ser_, true);
    TxtNum_rec_->clear();
    mskFec_Emi_->clear();
    Limpia_Montos();
    // A debit note keeps the rate of its own date.
    if (!Nota().Debito())
        TxtTipo_cambio_->clear();
}

void FrmDetalleRef::Limpia_Montos()
{
    for (QLineEdit* monto : {TxtMto_Rec_, TxtMto_IGV_, TxtBase_Dolares_, TxtIGV_dolares_})
        monto->clear();
}

// Converts from whichever currency is typed into the other one, using mTipoCambio; pon leaves an
// unchanged result untouched.
void FrmDetalleRef::Calcula_montos_base()
{
    if (Dolares())
        pon(TxtMto_Rec_, ModReferencia::Convierte(true, TxtBase_Dolares_->text(), mTipoCambio));
    else
        pon(TxtBase_Dolares_, ModReferencia::Convierte(false, TxtMto_Rec_->text(), mTipoCambio));
}

void FrmDetalleRef::Calcula_montos_IGV()
{
    if (Dolares())
        pon(TxtMto_IGV_, ModReferencia::Convierte(true, TxtIGV_dolares_->text(), mTipoCambio));
    else
        pon(TxtIGV_dolares_, ModReferencia::Convierte(false, TxtMto_IGV_->text(), mTipoCambio));
}

// ---- Checks ----

bool FrmDetalleRef::Valida_Datos()
{
    // The checks run in field order: type, series, number and date, then the rate, then the
    // amounts. The first failure shows its message and moves the focus to the field at fault.
    if (cboDocOrigen_->currentIndex() < 0 || Tipo().isEmpty()) {
        ModGen01::Mensaje_Error(QStringLiteral("Debe registrar el tipo de comprobante"), TituloError);
        Enfoca(cboDocOrigen_);
        return false;
    }
    if (!Valida_Serie(Tipo(), TxtNum_Ser_->text())) {
        Enfoca(TxtNum_Ser_);
        return false;
    }
    const Respuesta numero = ModReferencia::Valida_Numero(Nota(), Tipo(), TxtNum_rec_->text());
    if (!numero.valido) {
        Muestra(numero);
        Enfoca(TxtNum_rec_);
        return false;
    }
    if (!Valida_fecha_emision()) {
        Enfoca(mskFec_Emi_);
        return false;
    }
    // The rate is read again here, from the list's note date for a debit note and from the typed
    // date otherwise.
    const QString fechaTasa = Nota().Debito() ? lista_.FechaNota() : Fecha();
    if (!Lee_Tipo_Cambio(fechaTasa)) {
        ModGen01::Mensaje_Error(ModReferencia::Mensaje_Sin_Tipo_Cambio(fechaTasa), TituloError);
        // The focus goes to Salir, since the rate cannot be typed in this window.
        Enfoca(CmdSalir_);
        return false;
    }

    // The IGV fields are checked only when the list shows IGV, and Graba_Referencia writes "0.00"
    // when it does not.
    const bool igv = lista_.IGV_Visible();
    // Only the currency that is typed is checked; the other currency's fields stay disabled and
    // follow by conversion.
    if (TxtMto_Rec_->isEnabled()
        && !Valida_Monto(TxtMto_Rec_, {QStringLiteral("Debe registrar la base imponible en nuevos soles"),
                                       QStringLiteral("Debe registrar la base imponible en nuevos soles correctamente"), false}))
        return false;
    if (TxtMto_IGV_->isEnabled() && igv
        && !Valida_IGV(TxtMto_IGV_, TxtIGV_dolares_,
                       {QStringLiteral("Debe registrar el I.G.V. en nuevos soles del comprobante de pago"),
                        QStringLiteral("Debe registrar el I.G.V. en nuevos soles del comprobante de pago correctamente"), true},
                       QStringLiteral("No debe de consignar el I.G.V. en nuevos soles para los comprobantes no gravados")))
        return false;
    if (TxtBase_Dolares_->isEnabled()
        && !Valida_Monto(TxtBase_Dolares_, {QStringLiteral("Debe registrar la base imponible en dólares"),
                                            QStringLiteral("Debe registrar la base imponible en dólares correctamente"), false}))
        return false;
    if (TxtIGV_dolares_->isEnabled() && igv
        && !Valida_IGV(TxtIGV_dolares_, TxtMto_IGV_,
                       {QStringLiteral("Debe registrar el I.G.V. en dólares del comprobante de pago"),
                        QStringLiteral("Debe registrar el I.G.V. en dólares del comprobante de pago correctamente"), true},
                       QStringLiteral("No debe de consignar el I.G.V. en dólares para los comprobantes no gravados")))
        return false;
    return true;
}

// An empty field gets the vacio message, "0.00" and the focus. Non-numeric text gets "0.00" too,
// with the cero message when noNumericoEsCero is set, but keeps the focus where it is.
bool FrmDetalleRef::Valida_Monto(QLineEdit* campo, const MensajesMonto& mensajes)
{
    const QString texto = campo->text();
    if (texto.trimmed().isEmpty() || !ModReferencia::Es_Monto(texto)) {
        const bool vacio = texto.trimmed().isEmpty();
        ModGen01::Mensaje_Error(!vacio && mensajes.noNumericoEsCero ? mensajes.cero : mensajes.vacio, TituloError);
        campo->setText(QStringLiteral("0.00"));
        if (vacio)
            Enfoca(campo);
        return false;
    }
    // The amount is rounded to two decimals before the zero test, so 0.004 counts as zero and is
    // refused, while 0.005 rounds to 0.01 and passes.
    if (ModReferencia::Lee_Monto(texto)->roundHalfAwayFromZero(2) == Currency()) {
        ModGen01::Mensaje_Error(mensajes.cero, windowTitle());
        Enfoca(campo);
        return false;
    }
    return true;
}

// A taxed voucher's IGV is checked like any amount. For an untaxed one, an empty field becomes
// "0.00" and passes, a positive value is refused and the other currency's IGV is cleared, and
// zero, negative or unreadable text passes.
bool FrmDetalleRef::Valida_IGV(QLineEdit* campo, QLineEdit* otro, const MensajesMonto& mensajes, const QString& noGravado)
{
    if (!mNoGravado)
        return Valida_Monto(campo, mensajes);
    if (campo->text().trimmed().isEmpty()) {
        campo->setText(QStringLiteral("0.00"));
        return true;
    }
    if (ModReferencia::Lee_Monto(campo->text()).value_or(Currency()) > Currency()) {
        ModGen01::Mensaje_Error(noGravado, windowTitle());
        otro->clear();
        Enfoca(campo);
        return false;
    }
    return true;
}

// Any message from the check is shown first. A late date then sets the rate to "0.00" and clears
// all four amounts before the focus returns to the date.
bool FrmDetalleRef::Valida_fecha_emision()
{
    const ModReferencia::RespuestaFecha respuesta =
        ModReferencia::Valida_fecha_emision(Nota(), LblFecha_->text(), Fecha(), lista_.FechaNota());
    Muestra(respuesta);
    if (respuesta.tardia) {
        TxtTipo_cambio_->setText(QStringLiteral("0.00"));
        Limpia_Montos();
        Enfoca(mskFec_Emi_);
    }
    return respuesta.valido;
}

bool FrmDetalleRef::Valida_Serie(const QString& tipo, const QString& serie)
{
    const Respuesta respuesta = ModReferencia::Valida_Serie(Nota(), tipo, serie, Fecha());
    Muestra(respuesta);
    return respuesta.valido;
}

// ---- Save ----

bool FrmDetalleRef::Graba_Referencia()
{
    const bool nueva = contexto_.sModoDetalle == Nuevo;
    ModReferencia::Referencia referencia;
    if (nueva) {
        referencia.tipo = Tipo();
        referencia.serie = ModReferencia::Serie_Clave(Nota(), referencia.tipo, TxtNum_Ser_->text());
        referencia.numero = TxtNum_rec_->text();
    } else {
        // A changed reference is written under the key it is stored with.
        referencia.tipo = lista_.Columna(ColumnaTipo).trimmed().left(2);
        referencia.serie = lista_.Columna(ColumnaSerie);
        referencia.numero = lista_.Columna(ColumnaNumero);
    }
    const bool igv = lista_.IGV_Visible();
    referencia.fecha = Fecha();
    referencia.baseSoles = TxtMto_Rec_->text();
    referencia.igvSoles = igv ? TxtMto_IGV_->text() : QStringLiteral("0.00");
    referencia.tasa = TxtTipo_cambio_->text();
    referencia.baseDolares = TxtBase_Dolares_->text();
    referencia.igvDolares = igv ? TxtIGV_dolares_->text() : QStringLiteral("0.00");
    try {
        // A duplicate key leaves the window open with the focus on the series.
        if (ModReferencia::Graba_Referencia(contexto_, referencia, nueva) == ModReferencia::Grabacion::Duplicada) {
            ModGen01::Mensaje_Info(ModReferencia::Mensaje_Duplicado(Nota(), referencia.tipo), windowTitle());
            Enfoca(TxtNum_Ser_);
            return false;
        }
    } catch (const db::DbError& error) {
        // A database error shows the error, closes the window with reject and returns false, so
        // CmdAceptar_Click does not touch the list.
        ModGen01::Muestra_Error_BD(contexto_.EnTransaccion, error);
        reject();
        return false;
    }
    ModGen01::Mensaje_Info(Grabado, windowTitle());
    return true;
}

// ---- Field events ----

bool FrmDetalleRef::eventFilter(QObject* objeto, QEvent* evento)
{
    // A key event is swallowed when Tecla returns true. Focus events are acted on only for real
    // moves in a visible window, and always return false so the field still gets them.
    switch (evento->type()) {
    case QEvent::KeyPress: {
        bool manejada = false;
        Protegido([&] { manejada = Tecla(objeto, *static_cast<QKeyEvent*>(evento)); });
        return manejada;
    }
    case QEvent::FocusIn:
    case QEvent::FocusOut: {
        if (!ui::focusMoved(*evento) || !isVisible())
            return false;
        Protegido([&] {
            if (evento->type() == QEvent::FocusIn)
                Entra(objeto);
            else
                Sale(objeto);
        });
        return false;
    }
    default: return VentanaDetalle::eventFilter(objeto, evento);
    }
}

bool FrmDetalleRef::Tecla(QObject* objeto, QKeyEvent& tecla)
{
    if (tecla.matches(QKeySequence::Paste) || (tecla.key() == Qt::Key_Insert && tecla.modifiers() & Qt::ShiftModifier))
        return false;   // refused by the paste guard
    // Only line edits are handled; the combo's keys pass through untouched.
    auto* campo = qobject_cast<QLineEdit*>(objeto);
    if (!campo)
        return false;
    if (Es_Monto_Campo(campo))
        return Tecla_Monto(campo, tecla);
    if (campo == mskFec_Emi_) {
        if (!Es_Enter(tecla))
            // The date's check and its box come before Tab moves the focus on.
            return ui::tabLeavesFirst(*mskFec_Emi_, tecla);
        mskFec_Emi_Enter();
        return true;
    }
    // Enter in the series or number field moves on as a Tab.
    if (Es_Enter(tecla)) {
        ModFuncionesGenerales::Envia_Tab(QStringLiteral("TAB"));
        return true;
    }
    const ModReferencia::Nota nota = Nota();
    const QString tipo = Tipo();
    // The number and the series each go through their own key filter, both chosen by the note and
    // the type; the series filter also sees the text typed so far.
    if (campo == TxtNum_rec_)
        return Filtra_Tecla(campo, tecla, [&](int k) { return ModReferencia::Filtra_Numero(nota, tipo, k); });
    return Filtra_Tecla(campo, tecla,
                        [&](int k) { return ModReferencia::Filtra_Serie(nota, tipo, campo->text(), k); });
}

bool FrmDetalleRef::Tecla_Monto(QLineEdit* campo, QKeyEvent& tecla)
{
    // A second decimal point is swallowed.
    if (tecla.text() == QLatin1String(".") && campo->text().contains(QLatin1Char('.')))
        return true;
    // Enter is always consumed. It moves on only when Valida_Decimales accepts the text as NOTAS,
    // with 12 places for an IGV and 10 for a base, or when the field is the IGV of an untaxed
    // voucher.
    if (Es_Enter(tecla)) {
        const bool igv = Es_IGV(campo);
        QString monto = campo->text();
        int decimales = igv ? 0 : 2;
        if (ModCyV::Valida_Decimales(monto, igv ? 12 : 10, decimales, QStringLiteral("NOTAS")) || (igv && mNoGravado))
            ModFuncionesGenerales::Envia_Tab(QStringLiteral("TAB"));
        return true;
    }
    // Keys that Utilidades::Filtra_Numero maps to 0 are dropped; all others pass unchanged.
    return Filtra_Tecla(campo, tecla, [](int k) { return Utilidades::Filtra_Numero(k, true) == 0 ? 0 : k; });
}

void FrmDetalleRef::Entra(QObject* objeto)
{
    if (!Es_Monto_Campo(objeto))
        return;
    auto* campo = static_cast<QLineEdit*>(objeto);
    // On entry the amount is turned into its plain edit form with room for 13 characters, and all
    // of it is selected.
    campo->setMaxLength(13);
    campo->setText(ModReferencia::Forma_Edicion(campo->text()));
    CampoEntrada::Selecciona_Texto(*campo, 0, 13);
}

void FrmDetalleRef::Sale(QObject* objeto)
{
    if (Es_Monto_Campo(objeto)) {
        Monto_LostFocus(static_cast<QLineEdit*>(objeto));
    } else if (objeto == mskFec_Emi_) {
        mskFec_Emi_LostFocus();
    } else if (objeto == TxtNum_Ser_ || objeto == TxtNum_rec_) {
        auto* campo = static_cast<QLineEdit*>(objeto);
        // On leaving the series or number, the text is padded by Rellena under the note, the type
        // and the field's current maximum length.
        pon(campo, ModReferencia::Rellena(Nota(), Tipo(), campo->text(), campo->maxLength()));
    }
}

void FrmDetalleRef::Monto_Change(QLineEdit* campo)
{
    // The pair of the other currency is the program's: only typed amounts
    // recompute it.
    if (!campo->isEnabled())
        return;
    // Text that is not a valid amount is replaced with "0." and the cursor is put after the point.
    const QString texto = campo->text();
    if (!texto.trimmed().isEmpty() && !ModReferencia::Es_Monto(texto)) {
        campo->setText(QStringLiteral("0."));
        campo->setCursorPosition(2);
    }
    const bool base = campo == TxtMto_Rec_ || campo == TxtBase_Dolares_;
    // When a rate is held, the pair is recomputed; when none is held and the row has finished
    // loading, the other currency's field is cleared so no stale converted amount stays.
    if (!mTipoCambio.isEmpty()) {
        if (base)
            Calcula_montos_base();
        else
            Calcula_montos_IGV();
    } else if (mFilaCargada) {
        QLineEdit* otro = campo == TxtMto_Rec_ ? TxtBase_Dolares_
                          : campo == TxtBase_Dolares_ ? TxtMto_Rec_
                          : campo == TxtMto_IGV_ ? TxtIGV_dolares_
                                                 : TxtMto_IGV_;
        otro->clear();
    }
}

void FrmDetalleRef::Monto_LostFocus(QLineEdit* campo)
{
    const QString texto = campo->text();
    const bool igv = Es_IGV(campo);
    // An invalid amount gets a message, "0.00" and the focus back; a valid one is formatted for
    // display.
    if (!ModReferencia::Es_Monto(texto) && !texto.trimmed().isEmpty()) {
        ModGen01::Mensaje_Error(igv ? QStringLiteral("Debe registrar el I.G.V. del comprobante de pago")
                                    : QStringLiteral("Debe registrar la base imponible"),
                                TituloError);
        campo->setText(QStringLiteral("0.00"));
        Enfoca(campo);
        return;
    }
    // Type "07" under a voucher type of 91 shows amounts in parentheses, and the maximum length
    // grows from 16 to 18 to fit the two parentheses.
    const bool parentesis = Tipo() == QLatin1String("07") && contexto_.nTipoComp[0] == 91;
    campo->setMaxLength(parentesis ? 18 : 16);
    pon(campo, ModReferencia::Forma_Muestra(texto, igv, parentesis));
}

void FrmDetalleRef::Limites_Change(bool desdeSerie)
{
    // The current lengths of both fields are passed in, and the new limits come back for both.
    const ModCompras::Longitudes limites =
        ModReferencia::Limites(Nota(), Tipo(), desdeSerie, {TxtNum_Ser_->maxLength(), TxtNum_rec_->maxLength()});
    TxtNum_Ser_->setMaxLength(limites.serie);
    TxtNum_rec_->setMaxLength(limites.numero);
}

void FrmDetalleRef::mskFec_Emi_Enter()
{
    // A valid date is left with a Tab, and mskFec_Emi_LostFocus then reads the rate for it. An
    // invalid one stays, and the pair is recomputed with the rate still held.
    if (Valida_fecha_emision()) {
        ModFuncionesGenerales::Envia_Tab(QStringLiteral("TAB"));
        return;
    }
    Calcula_montos_base();
    Calcula_montos_IGV();
}

void FrmDetalleRef::mskFec_Emi_LostFocus()
{
    // A debit note's rate is that of its own date, read at load.
    if (Nota().Debito())
        return;
    // A valid date with a rate converts the pair with that rate; a missing rate clears it and
    // moves the focus to Salir. An invalid date also clears the rate, and in every case the pair
    // is then recomputed.
    if (Valida_fecha_emision()) {
        if (!Lee_Tipo_Cambio(Fecha())) {
            ModGen01::Mensaje_Error(ModReferencia::Mensaje_Sin_Tipo_Cambio(Fecha()), TituloError);
            mTipoCambio.clear();
            TxtTipo_cambio_->clear();
            Calcula_montos_base();
            Calcula_montos_IGV();
            Enfoca(CmdSalir_);
            return;
        }
    } else {
        TxtTipo_cambio_->clear();
        mTipoCambio.clear();
    }
    Calcula_montos_base();
    Calcula_montos_IGV();
}

// ---- Helpers ----

QString FrmDetalleRef::Tipo() const
{
    // The first two characters of the combo's text are the type code. With nothing selected the
    // text is empty, so the result is empty too.
    return cboDocOrigen_->currentText().trimmed().left(2);
}

QString FrmDetalleRef::Fecha() const
{
    // A partly typed date keeps its '_' placeholders in this text.
    return mskFec_Emi_->displayText();
}

ModReferencia::Nota FrmDetalleRef::Nota() const
{
    // Read from the context on every call, so it always matches the note being edited.
    return ModReferencia::Nota_De(contexto_);
}

bool FrmDetalleRef::Es_Monto_Campo(QObject* campo) const
{
    return campo == TxtMto_Rec_ || campo == TxtMto_IGV_ || campo == TxtBase_Dolares_ || campo == TxtIGV_dolares_;
}

bool FrmDetalleRef::Es_IGV(QObject* campo) const
{
    return campo == TxtMto_IGV_ || campo == TxtIGV_dolares_;
}

void FrmDetalleRef::Muestra(const Respuesta& respuesta)
{
    // A valid answer usually carries no message; only a non-empty one is shown.
    if (!respuesta.mensaje.isEmpty())
        ModGen01::Mensaje_Error(respuesta.mensaje, respuesta.titulo);
}
