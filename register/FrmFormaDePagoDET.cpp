/*
 * Runs the entry window for one payment of the purchase. Form_Load fills the list of means. In
 * MODIFICA mode it also fills the entity list and every field from the list window's current row.
 * CboOperacion_Click enables or clears the fields according to what ModFormaPago::Campos_Medio
 * says the chosen means needs. CmdAceptar_Click checks the fields in a fixed order through
 * Valida_Datos, saves through Graba_Pagos and reloads the list window; in NUEVO mode the window
 * then stays open and cleared. The sum of the other payments, taken at load, lets the total check
 * leave out the row being changed.
 */
#include "FrmFormaDePagoDET.h"

#include "Catalogos.h"
#include "CampoEntrada.h"
#include "FrmFormaDePago.h"
#include "ModCyV.h"
#include "ModFuncionesGenerales.h"
#include "ModGen01.h"
#include "ModReferencia.h"
#include "Utilidades.h"
#include "Ventanas.h"
#include "mod_Combo.h"
#include "text/Ansi.h"
#include "ui/ControlNames.h"
#include "ui/FocusMoves.h"
#include "ui/WindowExit.h"
#include "ui/TabOrder.h"
#include "values/Values.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QFocusEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

using ModFormaPago::Respuesta;

namespace {

const QString Nuevo = QStringLiteral("NUEVO");
const QString TituloError = QStringLiteral("Error");
// Catalog of entities. In each entry's Funcion text, the character at position 126 holds the
// entity kind (1 to 4), which matches the ids of the kind buttons.
const QString CatalogoEntidades = QStringLiteral("944");
constexpr int ColumnaNumero = 0;
constexpr int ColumnaCodigo = 1;
constexpr int ColumnaBanco = 3;
constexpr int ColumnaOperacion = 5;
constexpr int ColumnaFecha = 6;
constexpr int ColumnaMonto = 7;
// Button id of the EDPYME kind, the one a deposit in account ("001") cannot use.
constexpr int Edpyme = 4;
constexpr int Apostrofo = '\'';
constexpr int TwipsPorPixel = ModFuncionesGenerales::TwipsPorPixel;


} // namespace

FrmFormaDePagoDET::FrmFormaDePagoDET(ContextoCyV& contexto, FrmFormaDePago& lista)
    : VentanaDetalle(contexto, &lista, QStringLiteral("FrmFormaDePagoDET"), ModFormaPago::TituloDetalle), lista_(lista)
{
    auto* Frame1 = new QGroupBox(QStringLiteral("Detalle de la forma de pago"), this);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    const auto etiqueta = [Frame1](const char* nombre, const QString& texto) {
        auto* nueva = new QLabel(texto, Frame1);
        nueva->setObjectName(QLatin1String(nombre));
        return nueva;
    };
    auto* Label1 = etiqueta("Label1", QStringLiteral("Medio de pago (Operación)"));
    CboOperacion_ = new QComboBox(Frame1);
    CboOperacion_->setObjectName(QStringLiteral("CboOperacion"));
    CboOperacion_->setMinimumWidth(5200 / TwipsPorPixel);
    FraEntidad_ = new QGroupBox(Frame1);
    FraEntidad_->setObjectName(QStringLiteral("FraEntidad"));
    tipos_ = new QButtonGroup(this);
    // Index 0 is left empty, so the texts, the optEntidad_ slots and the button ids all run from 1
    // to 4, the same values as the kind code in the catalog.
    const QString nombresTipo[] = {QString(), QStringLiteral("Bancos"), QStringLiteral("Cajas Municipales"),
                                   QStringLiteral("Cajas Rurales"), QStringLiteral("EDPYME")};
    auto* Label2 = etiqueta("Label2", QStringLiteral("Entidad"));
    // The kinds of entity narrow the list of entities: a reader hears each
    // kind within "Entidad".
    QGroupBox* tipoEntidad = ui::questionFrame(*FraEntidad_, Label2->text());
    auto* marco = new QHBoxLayout(FraEntidad_);
    marco->addWidget(tipoEntidad);
    auto* entidades = new QHBoxLayout(tipoEntidad);
    entidades->setContentsMargins(0, 0, 0, 0);
    // Each button is added to the group with its index as id, so idClicked passes the kind code
    // straight to optEntidad_Click.
    for (int indice = 1; indice <= 4; ++indice) {
        optEntidad_[indice] = new QRadioButton(nombresTipo[indice], tipoEntidad);
        optEntidad_[indice]->setObjectName(QStringLiteral("optEntidad_%1").arg(indice));
        tipos_->addButton(optEntidad_[indice], indice);
        entidades->addWidget(optEntidad_[indice]);
    }
    CboBancos_ = new QComboBox(Frame1);
    CboBancos_->setObjectName(QStringLiteral("CboBancos"));
    auto* Label3 = etiqueta("Label3", QStringLiteral("Nº de operación / Nombre del banco del exterior"));
    TxtNroOper_ = new QLineEdit(Frame1);
    TxtNroOper_->setObjectName(QStringLiteral("TxtNroOper"));
    TxtNroOper_->setMaxLength(30);
    auto* Label4 = etiqueta("Label4", QStringLiteral("Fecha de operación"));
    MskFechaOper_ = new QLineEdit(Frame1);
    MskFechaOper_->setObjectName(QStringLiteral("MskFechaOper"));
    MskFechaOper_->setInputMask(QStringLiteral("00/00/0000;_"));
    auto* Label5 = etiqueta("Label5", QStringLiteral("Monto de la operación"));
    TxtMontoOper_ = new QLineEdit(Frame1);
    TxtMontoOper_->setObjectName(QStringLiteral("TxtMontoOper"));
    TxtMontoOper_->setAlignment(Qt::AlignRight);

    ui::tieLabels({{Label1, CboOperacion_}, {Label2, CboBancos_}, {Label3, TxtNroOper_}, {Label4, MskFechaOper_},
                   {Label5, TxtMontoOper_}});

    auto* detalle = new QGridLayout(Frame1);
    detalle->addWidget(Label1, 0, 0);
    detalle->addWidget(CboOperacion_, 0, 1);
    detalle->addWidget(FraEntidad_, 1, 0, 1, 2);
    detalle->addWidget(Label2, 2, 0);
    detalle->addWidget(CboBancos_, 2, 1);
    detalle->addWidget(Label3, 3, 0);
    detalle->addWidget(TxtNroOper_, 3, 1);
    detalle->addWidget(Label4, 4, 0);
    detalle->addWidget(MskFechaOper_, 4, 1, Qt::AlignLeft);
    detalle->addWidget(Label5, 5, 0);
    detalle->addWidget(TxtMontoOper_, 5, 1, Qt::AlignLeft);

    CmdAceptar_ = new QPushButton(QStringLiteral("Aceptar"), this);
    CmdAceptar_->setObjectName(QStringLiteral("CmdAceptar"));
    ui::setSavesFields(*CmdAceptar_);
    CmdSalir_ = new QPushButton(QStringLiteral("Salir"), this);
    CmdSalir_->setObjectName(QStringLiteral("CmdSalir"));
    auto* comandos = new QHBoxLayout;
    comandos->addStretch();
    for (QPushButton* boton : {CmdAceptar_, CmdSalir_}) {
        boton->setAutoDefault(false);
        comandos->addWidget(boton);
    }
    comandos->addStretch();
    auto* ventana = new QVBoxLayout(this);
    ventana->addWidget(Frame1);
    ventana->addLayout(comandos);
    ventana->setSizeConstraint(QLayout::SetFixedSize);

    connect(CboOperacion_, &QComboBox::activated, this, Protege(&FrmFormaDePagoDET::CboOperacion_Click));
    connect(tipos_, &QButtonGroup::idClicked, this,
            [this](int indice) { Protegido([this, indice] { optEntidad_Click(indice); }); });
    connect(CmdAceptar_, &QPushButton::clicked, this, Protege(&FrmFormaDePagoDET::CmdAceptar_Click));
    connect(CmdSalir_, &QPushButton::clicked, this, Protege(&FrmFormaDePagoDET::CmdSalir_Click));
    connect(TxtMontoOper_, &QLineEdit::textEdited, this, [this](const QString& texto) {
        // Any edit that leaves a non-empty text that is not an amount, for example typing a
        // letter, resets the field to "0." with the cursor after the point.
        if (!texto.trimmed().isEmpty() && !ModReferencia::Es_Monto(texto)) {
            TxtMontoOper_->setText(QStringLiteral("0."));
            TxtMontoOper_->setCursorPosition(2);
        }
    });
    // Only the two combo boxes get the shared input setup; the event filter below is installed on
    // the text fields and the kind buttons only.
    for (QComboBox* desplegable : {CboOperacion_, CboBancos_})
        CampoEntrada::Configura(*desplegable);
    // The window handles its fields' keys and focus; the paste refusal,
    // installed after, sees the keys first.
    for (QLineEdit* campo : {TxtNroOper_, MskFechaOper_, TxtMontoOper_}) {
        campo->installEventFilter(this);
        CampoEntrada::Rechaza_Pegado(*campo);
    }
    for (int indice = 1; indice <= 4; ++indice)
        optEntidad_[indice]->installEventFilter(this);
}

// ---- Load ----

void FrmFormaDePagoDET::Form_Load()
{
    // While this flag is set, optEntidad_Click returns at once, so checking a kind during loading
    // does not reload the bank list.
    cargando_ = true;
    // Starts at zero; it only changes in MODIFICA mode with a non-empty total, and Valida_Datos
    // reads it only in that mode.
    otrosPagos_ = Currency();
    ModCyV::Carga_Combo_Funcion(contexto_, *CboOperacion_, QStringLiteral("506"), {}, 79, 1, false,
                                lista_.Compra().excedeMonto);
    // No means is chosen yet. The click handler then runs with an empty code, so the fields take
    // the state Campos_Medio gives for that case.
    CboOperacion_->setCurrentIndex(-1);
    mod_Combo::Fija_Ancho_Combo(*this, *CboOperacion_, 46);
    mod_Combo::Fija_Ancho_Combo(*this, *CboBancos_, 60);
    CboOperacion_Click();

    if (contexto_.sModoDetalle != Nuevo) {
        const QString banco = lista_.Columna(ColumnaBanco).trimmed();
        const QString tipo =
            ModFuncionesGenerales::Get_Funcion_Param(contexto_, CatalogoEntidades, banco, 1, 126).trimmed();
        // Kind 1 (banks) lists the banks marked as choosable, plus the payment's own bank. Without
        // that addition, a bank that is no longer choosable would not be found when Carga_campos
        // matches the row.
        if (tipo == QLatin1String("1")) {
            // The banks that may be chosen, and the payment's own bank.
            ModCyV::Carga_Combo_Funcion(contexto_, *CboBancos_, CatalogoEntidades,
                                        {QStringLiteral(" AND ((substr(Funcion, 126, 1) = '1' AND "
                                                        "substr(Funcion, 113, 1) = '1') OR Argumento = ?)"),
                                         {banco}},
                                        40, 70, false);
        } else if (tipo == QLatin1String("2") || tipo == QLatin1String("3") || tipo == QLatin1String("4")) {
            // For kinds 2 to 4, every entity of that kind is listed. For any other kind, the bank
            // list is left as it is.
            ModCyV::Carga_Combo_Funcion(contexto_, *CboBancos_, CatalogoEntidades,
                                        {QStringLiteral(" AND substr(Funcion, 126, 1) = ?"), {tipo}}, 40, 70, false);
        }
        // The bank list must be filled first, because Carga_campos picks the row's bank out of it.
        Carga_campos();
        // Example: if the list shows 1,500.00 and this row's amount is 400.00, the other payments
        // come to 1,100.00.
        if (!lista_.TotalPagos().isEmpty()) {
            // An amount left empty by an older row counts as nothing paid.
            otrosPagos_ = ModReferencia::Lee_Monto(lista_.TotalPagos()).value_or(Currency())
                          - ModReferencia::Lee_Monto(TxtMontoOper_->text()).value_or(Currency());
        }
    }
    Fija_Ayuda();
    cargando_ = false;
    Centra();
}

void FrmFormaDePagoDET::CboOperacion_Click()
{
    const QString codigo = Codigo();
    const ModFormaPago::Campos campos = ModFormaPago::Campos_Medio(codigo);
    // A means with an entity needs all four fields and the kind buttons. The fields keep their
    // text, so switching between such means loses nothing.
    if (campos.conEntidad) {
        for (QWidget* campo : {static_cast<QWidget*>(CboBancos_), static_cast<QWidget*>(MskFechaOper_),
                               static_cast<QWidget*>(TxtNroOper_), static_cast<QWidget*>(TxtMontoOper_)})
            Habilita(campo, true);
        FraEntidad_->setEnabled(true);
        for (int indice = 1; indice <= 4; ++indice)
            optEntidad_[indice]->setEnabled(true);
        // This runs only in NUEVO mode. In MODIFICA mode, Carga_campos disables EDPYME for "001"
        // after loading. Each time "001" is chosen here, the bank list is emptied and a kind must
        // be clicked again.
        if (contexto_.sModoDetalle == Nuevo && codigo == QLatin1String("001")) {
            // A deposit in account is made in no EDPYME.
            if (optEntidad_[Edpyme]->isChecked()) {
                Limpia_Tipos();
            }
            optEntidad_[Edpyme]->setEnabled(false);
            CboBancos_->clear();
        }
        return;
    }
    // For a means without an entity, the bank choice, the three fields and the kind are all
    // cleared, and then only the fields the means asks for are enabled.
    CboBancos_->setCurrentIndex(-1);
    MskFechaOper_->clear();
    TxtNroOper_->clear();
    TxtMontoOper_->clear();
    Habilita(CboBancos_, false);
    Habilita(MskFechaOper_, campos.fecha);
    Habilita(TxtNroOper_, campos.numero);
    Habilita(TxtMontoOper_, campos.monto);
    FraEntidad_->setEnabled(false);
    // Kinds are unchecked while the frame is disabled, so no stale kind stays chosen.
    Limpia_Tipos();
    for (int indice = 1; indice <= 4; ++indice)
        optEntidad_[indice]->setEnabled(false);
}

void FrmFormaDePagoDET::optEntidad_Click(int Index)
{
    // Clicks made while loading are ignored; the list built in Form_Load is kept.
    if (cargando_)
        return;
    // The bank list is filled with the entities of the clicked kind, and the choice starts empty.
    ModCyV::Carga_Combo_Funcion(contexto_, *CboBancos_, CatalogoEntidades,
                                {QStringLiteral(" AND substr(Funcion, 126, 1) = ?"), {QString::number(Index)}}, 40, 70,
                                false);
    CboBancos_->setCurrentIndex(-1);
    mod_Combo::Fija_Ancho_Combo(*this, *CboBancos_, 60);
}

void FrmFormaDePagoDET::Carga_campos()
{
    const QString codigo = lista_.Columna(ColumnaCodigo).trimmed();
    bool hallado = false;
    // Each item is chosen and clicked in turn until its code matches the row's code. If nothing
    // matches, the loop ends on the last item, and the fallback below replaces it.
    for (int item = 0; item < CboOperacion_->count() && !hallado; ++item) {
        CboOperacion_->setCurrentIndex(item);
        CboOperacion_Click();
        hallado = Codigo() == codigo;
    }
    // The fields are filled only after the search loop, because each click on a means without an
    // entity clears them.
    const QString banco = lista_.Columna(ColumnaBanco).trimmed();
    if (banco.isEmpty()) {
        CboBancos_->setCurrentIndex(-1);
    } else {
        for (int item = 0; item < CboBancos_->count(); ++item) {
            // Items start with the two-character entity code, so the code " 5" matches item " 5
            // ..." once trimmed.
            if (CboBancos_->itemText(item).left(2).trimmed() == banco) {
                CboBancos_->setCurrentIndex(item);
                break;
            }
        }
        // The row's kind is checked; a missing or non-numeric kind reads as 0, which Elige_Tipo
        // ignores.
        Elige_Tipo(ModFuncionesGenerales::Get_Funcion_Param(contexto_, CatalogoEntidades, banco, 1, 126).trimmed().toInt());
    }
    TxtNroOper_->setMaxLength(30);
    TxtNroOper_->setText(lista_.Columna(ColumnaOperacion));
    MskFechaOper_->setText(lista_.Columna(ColumnaFecha));
    TxtMontoOper_->setText(lista_.Columna(ColumnaMonto));
    // If the first means takes no entity, this click clears the fields just filled from the row.
    if (!hallado && CboOperacion_->count() > 0) {
        // A means no longer offered: the first one stands in its place.
        CboOperacion_->setCurrentIndex(0);
        CboOperacion_Click();
    }
    // Same rule as in NUEVO mode: a deposit in account cannot use EDPYME, and an EDPYME row
    // already loaded stays checked.
    if (Codigo() == QLatin1String("001"))
        optEntidad_[Edpyme]->setEnabled(false);
}

// ---- Checks ----

bool FrmFormaDePagoDET::Valida_FecOper()
{
    // The check works on the shown text, mask placeholders included, and its message box appears
    // here whenever it fails.
    const Respuesta respuesta = ModFormaPago::Valida_FecOper(Fecha());
    if (!respuesta.valido)
        ModGen01::Mensaje_Error(respuesta.mensaje, respuesta.titulo);
    return respuesta.valido;
}

bool FrmFormaDePagoDET::Valida_Datos()
{
    const QString codigo = Codigo();
    // The checks stop at the first failure, focusing the field at fault. The order is means, bank,
    // number, date, amount, and last the total.
    if (CboOperacion_->currentIndex() < 0 || codigo.isEmpty()) {
        ModGen01::Mensaje_Error(QStringLiteral("Seleccione la operación Bancaria"), TituloError);
        Enfoca(CboOperacion_);
        return false;
    }
    if (ModFormaPago::Usa_Entidad(codigo)) {
        // For vouchers whose type starts with 50, 52 or 53, and for means 013 and 014, the bank
        // may stay empty; the number, date and amount are still required.
        const QString tipoComp = lista_.Compra().tipoComp.left(2);
        if (tipoComp != QLatin1String("50") && tipoComp != QLatin1String("52") && tipoComp != QLatin1String("53")
            && CboBancos_->currentIndex() < 0 && codigo != QLatin1String("013") && codigo != QLatin1String("014")) {
            ModGen01::Mensaje_Error(QStringLiteral("Seleccione el Banco"), TituloError);
            Enfoca(CboBancos_);
            return false;
        }
        if (TxtNroOper_->text().trimmed().isEmpty()) {
            ModGen01::Mensaje_Error(QStringLiteral("Debe registrar el número de la operación"), TituloError);
            Enfoca(TxtNroOper_);
            return false;
        }
        if (!Valida_FecOper()) {
            Enfoca(MskFechaOper_);
            return false;
        }
        if (!Valida_Monto())
            return false;
    } else if (codigo != QLatin1String("098")) {
        // Means 098 skips every field check and goes straight to the total. Means 011 also needs a
        // valid date, and every other means needs only the amount.
        if (codigo == QLatin1String("011") && !Valida_FecOper()) {
            Enfoca(MskFechaOper_);
            return false;
        }
        if (!Valida_Monto())
            return false;
    }

    // In NUEVO mode the whole shown total counts as already paid. In MODIFICA mode this row's old
    // amount is left out, so it is not counted twice against the purchase.
    const Currency pagado = contexto_.sModoDetalle == Nuevo
                                ? ModReferencia::Lee_Monto(lista_.TotalPagos()).value_or(Currency())
                                : otrosPagos_;
    const Respuesta total =
        ModFormaPago::Valida_Total(lista_.Compra(), codigo, pagado, TxtMontoOper_->text(), contexto_.nTipo);
    if (!total.valido) {
        ModGen01::Mensaje_Error(total.mensaje, total.titulo);
        Enfoca(TxtMontoOper_);
        return false;
    }
    return true;
}

bool FrmFormaDePagoDET::Valida_Monto()
{
    const QString texto = TxtMontoOper_->text().trimmed();
    QString mensaje;
    if (texto.isEmpty())
        mensaje = QStringLiteral("Registre el monto de la operación");
    else if (ModReferencia::Lee_Monto(texto).value_or(Currency()) == Currency())
        mensaje = QStringLiteral("El monto de la operación debe ser mayor a cero");
    // Text that Lee_Monto cannot read counts as zero, so it gets the "greater than zero" message.
    // A negative amount passes this step.
    if (!mensaje.isEmpty()) {
        ModGen01::Mensaje_Error(mensaje, TituloError);
        Enfoca(TxtMontoOper_);
        return false;
    }
    // The dereference is reached only when Lee_Monto returned a value, since an empty result
    // already failed above. The amount is then checked for at most 10 integer and 2 decimal
    // digits.
    QString digitos = vb::Format(*ModReferencia::Lee_Monto(texto), QStringLiteral("##########.##"));
    int decimales = 2;
    // On failure only the focus is moved here; any message comes from Valida_Decimales.
    if (!ModCyV::Valida_Decimales(digitos, 10, decimales, QString())) {
        Enfoca(TxtMontoOper_);
        return false;
    }
    return true;
}

// ---- Commands and save ----

void FrmFormaDePagoDET::CmdAceptar_Click()
{
    if (!Valida_Datos())
        return;
    // A purchase with no total text ends the command with no message and nothing saved.
    const QString total = lista_.Compra().total;
    if (total.isEmpty())
        return;
    if (ModReferencia::Lee_Monto(total).value_or(Currency()) < Currency()) {
        ModGen01::Mensaje_Error(QStringLiteral("El monto total de la operación bancaria no deber superar al monto total "
                                               "de las adquisiciones"),
                                TituloError);
        return;
    }
    // When saving fails, the list is not reloaded; a database error has already closed this
    // window.
    if (!Graba_Pagos())
        return;
    // Reloading updates the list window's total, which the next NUEVO entry reads as the amount
    // already paid.
    lista_.Carga_Grilla_Pagos();
    if (contexto_.sModoDetalle == Nuevo) {
        Limpia_variables();
        ui::markSaved(*this);
    } else {
        accept();
    }
}

bool FrmFormaDePagoDET::Graba_Pagos()
{
    ModFormaPago::Pago pago;
    // In NUEVO mode the payment goes out with number 0; otherwise it takes the number of the row
    // being changed.
    pago.numero = contexto_.sModoDetalle == Nuevo ? 0 : lista_.Columna(ColumnaNumero).toInt();
    pago.codigo = Codigo();
    // The entity is stored as the chosen item's two-character code, or empty when no bank is
    // chosen.
    pago.entidad = CboBancos_->currentIndex() < 0 ? QString() : CboBancos_->currentText().left(2).trimmed();
    pago.operacion = TxtNroOper_->text().trimmed();
    pago.fecha = Fecha().trimmed();
    pago.monto = TxtMontoOper_->text().trimmed();
    try {
        // A non-empty answer means the payment repeats one already stored. It is shown as
        // information, and nothing is saved.
        const QString duplicado = ModFormaPago::Duplicado(contexto_, pago);
        if (!duplicado.isEmpty()) {
            ModGen01::Mensaje_Info(duplicado, windowTitle());
            Enfoca(CboOperacion_);
            return false;
        }
        ModFormaPago::Graba_Pagos(contexto_, pago);
    } catch (const db::DbError& error) {
        ModGen01::Muestra_Error_BD(contexto_.EnTransaccion, error);
        // After a database error the window closes without accepting, and the list is not
        // reloaded.
        reject();
        return false;
    }
    ModGen01::Mensaje_Info(QStringLiteral("La información fue grabada satisfactoriamente. "), windowTitle());
    return true;
}

void FrmFormaDePagoDET::Limpia_variables()
{
    // Setting index -1 and running the click handler returns the enabling to its no-means state
    // before the fields are cleared.
    CboOperacion_->setCurrentIndex(-1);
    CboOperacion_Click();
    CboBancos_->setCurrentIndex(-1);
    TxtNroOper_->clear();
    MskFechaOper_->clear();
    TxtMontoOper_->clear();
}

void FrmFormaDePagoDET::CmdSalir_Click()
{
    reject();
}

// ---- Fields ----

bool FrmFormaDePagoDET::eventFilter(QObject* objeto, QEvent* evento)
{
    switch (evento->type()) {
    case QEvent::KeyPress: {
        bool manejada = false;
        Protegido([&] { manejada = Tecla(objeto, *static_cast<QKeyEvent*>(evento)); });
        return manejada;
    }
    case QEvent::FocusIn:
    case QEvent::FocusOut: {
        // Only real focus moves of a visible window count, so showing or hiding the window does
        // not reformat or check fields.
        if (!ui::focusMoved(*evento) || !isVisible())
            return false;
        const bool entra = evento->type() == QEvent::FocusIn;
        Protegido([&] {
            if (objeto == TxtMontoOper_) {
                if (entra) {
                    // The edit form is limited to 13 characters and fully selected, so the next
                    // key replaces it.
                    TxtMontoOper_->setMaxLength(13);
                    TxtMontoOper_->setText(ModReferencia::Forma_Edicion(TxtMontoOper_->text()));
                    CampoEntrada::Selecciona_Texto(*TxtMontoOper_, 0, 13);
                } else {
                    // A leftover text that is not an amount becomes "0.00" before formatting. Then
                    // the limit is raised to 16 before the shown form is set, because setText cuts
                    // text longer than the limit.
                    if (!ModReferencia::Es_Monto(TxtMontoOper_->text()) && !TxtMontoOper_->text().trimmed().isEmpty())
                        TxtMontoOper_->setText(QStringLiteral("0.00"));
                    TxtMontoOper_->setMaxLength(16);
                    TxtMontoOper_->setText(ModReferencia::Forma_Muestra(TxtMontoOper_->text(), false, false));
                }
            } else if (objeto == TxtNroOper_ && entra) {
                TxtNroOper_->setMaxLength(30);
                CampoEntrada::Selecciona_Texto(*TxtNroOper_);
            } else if (objeto == MskFechaOper_ && !entra) {
                Valida_FecOper();
            }
        });
        // The field still gets its focus event, so its normal focus handling runs as well.
        return false;
    }
    default: return VentanaDetalle::eventFilter(objeto, evento);
    }
}

bool FrmFormaDePagoDET::Tecla(QObject* objeto, QKeyEvent& tecla)
{
    // Paste keys are let through so the paste guard, which sees them first, refuses them.
    if (tecla.matches(QKeySequence::Paste) || (tecla.key() == Qt::Key_Insert && tecla.modifiers() & Qt::ShiftModifier))
        return false;   // refused by the paste guard
    auto* campo = qobject_cast<QLineEdit*>(objeto);
    // The date's check and its box come before Tab moves the focus on.
    if (campo == MskFechaOper_ && ui::tabLeavesFirst(*MskFechaOper_, tecla))
        return true;
    if (campo == TxtMontoOper_) {
        // A second decimal point is swallowed; for example "12.5" ignores another ".".
        if (tecla.text() == QLatin1String(".") && campo->text().contains(QLatin1Char('.')))
            return true;
        // Enter is always consumed here, but it moves on only when the amount passes the digit
        // check; otherwise the focus stays on the field.
        if (Es_Enter(tecla)) {
            QString monto = campo->text();
            int decimales = 2;
            if (ModCyV::Valida_Decimales(monto, 10, decimales, QString()))
                ModFuncionesGenerales::Envia_Tab(QStringLiteral("TAB"));
            return true;
        }
        // Keys Filtra_Numero rejects are mapped to 0 and dropped; the others pass unchanged.
        return Filtra_Tecla(campo, tecla, [](int k) { return Utilidades::Filtra_Numero(k, true) == 0 ? 0 : k; });
    }
    // Every other field moves on with Enter, the entity types as well.
    if (Es_Enter(tecla)) {
        ModFuncionesGenerales::Envia_Tab(QStringLiteral("TAB"));
        return true;
    }
    // The date field and the kind buttons get no key filtering beyond Enter.
    if (campo != TxtNroOper_)
        return false;
    // A bank whose shown text starts with "99" takes a name instead of an operation number, so
    // name characters are allowed.
    const bool exterior = CboBancos_->currentText().startsWith(QLatin1String("99"));
    return Filtra_Tecla(campo, tecla, [exterior](int k) {
        k = Utilidades::Mayuscula_Tecla(k);
        const int resultado = exterior ? Utilidades::Filtra_Nombre(k) : Utilidades::Filtra_Alfanumerico(k);
        // Keys are uppercased first. The apostrophe is always dropped, even where the name filter
        // would allow it.
        return resultado == Apostrofo ? 0 : resultado;
    });
}

// ---- Helpers ----

QString FrmFormaDePagoDET::Codigo() const
{
    // The code is the first three characters of the chosen item; for example "001 ..." gives
    // "001". It is empty when nothing is chosen.
    return CboOperacion_->currentIndex() < 0 ? QString() : CboOperacion_->currentText().left(3).trimmed();
}

QString FrmFormaDePagoDET::Fecha() const
{
    // The shown text keeps the mask's placeholders, so an empty date reads "__/__/____".
    return MskFechaOper_->displayText();
}

void FrmFormaDePagoDET::Elige_Tipo(int Index)
{
    // Only kinds 1 to 4 have buttons; any other value leaves the kinds as they are.
    if (Index >= 1 && Index <= 4)
        optEntidad_[Index]->setChecked(true);
}

void FrmFormaDePagoDET::Limpia_Tipos()
{
    // An exclusive group keeps one button checked, so exclusivity is lifted while all are
    // unchecked and restored afterwards.
    tipos_->setExclusive(false);
    for (int indice = 1; indice <= 4; ++indice)
        optEntidad_[indice]->setChecked(false);
    tipos_->setExclusive(true);
}
