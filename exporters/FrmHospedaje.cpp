/*
 * Records one tourist's stay in a lodging establishment against a single voucher (comprobante_'s
 * period and correlative) in TMP_F0463HOSPEDAJE. The constructor builds a fixed-size modal form
 * with an agency yes/no choice, the agency's RUC and name, the passport, the names, two country
 * lists, three masked dates and a read-only day count. Form_Load fills the country lists and, when
 * contexto_.sAccion is "MODIFICA", copies the selected list row fila_ into the fields. Accept runs
 * Valida_Datos, then Graba_Hospedaje inside a transaction, then the caller's reload callback.
 * After that a new entry clears the form for the next tourist, while a modification closes the
 * dialog.
 */
#include "FrmHospedaje.h"

#include "CampoEntrada.h"
#include "Catalogos.h"
#include "Hospedaje.h"
#include "ModGen01.h"
#include "Utilidades.h"
#include "Ventanas.h"
#include "db/Transaction.h"
#include "mod_Combo.h"
#include "ui/FocusMoves.h"
#include "ui/Palette.h"
#include "ui/WindowExit.h"
#include "ui/TabOrder.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QDate>
#include <QEvent>
#include <QFontDatabase>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

const QString Nuevo = QStringLiteral("NUEVO");
const QString Paises = QStringLiteral("510");
const QString MascaraVacia = QStringLiteral("__/__/____");
const QString FechaMinima = QStringLiteral("01/01/1850");
const QString FechaMaxima = QStringLiteral("01/01/2500");
constexpr int OpcionNo = 0;
constexpr int OpcionSi = 1;
constexpr int DiasEnUnAnio = 60;
constexpr int DiasEnDosAnios = 120;

// Unparsable text, such as a mask still showing blanks, gives an invalid QDate.
QDate comoFecha(const QString& texto)
{
    return QDate::fromString(texto, QStringLiteral("dd/MM/yyyy"));
}

QLineEdit* campoTexto(QWidget* padre, const char* nombre, int largo)
{
    auto* campo = new QLineEdit(padre);
    campo->setObjectName(QString::fromLatin1(nombre));
    campo->setMaxLength(largo);
    return campo;
}

QLineEdit* campoFecha(QWidget* padre, const char* nombre)
{
    auto* campo = new QLineEdit(padre);
    campo->setObjectName(QString::fromLatin1(nombre));
    // The mask accepts only digits and shows '_' for unfilled positions, so displayText() returns
    // text like "1_/0_/____" until the field is complete.
    campo->setInputMask(QStringLiteral("00/00/0000;_"));
    return campo;
}

QComboBox* listaPaises(QWidget* padre, const char* nombre)
{
    auto* lista = new QComboBox(padre);
    lista->setObjectName(QString::fromLatin1(nombre));
    lista->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    lista->setMinimumContentsLength(30);
    return lista;
}

// Selects the entry of the code; none when no entry carries it.
void eligePais(QComboBox& lista, const QString& codigo)
{
    // Resetting first leaves the list empty when nothing matches, so an old choice cannot survive.
    lista.setCurrentIndex(-1);
    for (int i = 0; i < lista.count(); ++i) {
        // Both sides are trimmed, so a stored code " 7" matches an entry whose first two
        // characters are "7 ".
        if (lista.itemText(i).left(2).trimmed() == codigo.trimmed()) {
            lista.setCurrentIndex(i);
            return;
        }
    }
}

QString codigoPais(const QComboBox& lista)
{
    // With no current entry the text is empty, so the code is an empty string.
    return lista.currentText().left(2).trimmed();
}

} // namespace

FrmHospedaje::FrmHospedaje(ContextoExp& contexto, QWidget* principal, ModuloExp::ComprobanteExp comprobante,
                           QStringList filaSeleccionada, std::function<void()> recargaLista)
    : QDialog(principal, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
    , contexto_(contexto)
    , comprobante_(std::move(comprobante))
    , fila_(std::move(filaSeleccionada))
    , recargaLista_(std::move(recargaLista))
{
    ui::setHoldsRecord(*this);
    setObjectName(QStringLiteral("FrmHospedaje"));
    setWindowTitle(Titulo);
    setModal(true);

    auto* marcoAgencia = new QGroupBox(QStringLiteral("Agencia de viaje"), this);
    const QString interviene = QStringLiteral("¿Interviene la agencia de viajes en el registro de turistas?");
    // A screen reader names the options' frame by the question they answer.
    marcoAgencia->setAccessibleName(interviene);
    auto* filaAgencia = new QHBoxLayout(marcoAgencia);
    filaAgencia->addWidget(new QLabel(interviene, marcoAgencia));
    OptAgencia_ = new QButtonGroup(this);
    for (int i : {OpcionNo, OpcionSi}) {
        auto* opcion = new QRadioButton(i == OpcionNo ? QStringLiteral("No") : QStringLiteral("Si"), marcoAgencia);
        opcion->setObjectName(QStringLiteral("OptAgencia_%1").arg(i));
        OptAgencia_->addButton(opcion, i);
        filaAgencia->addWidget(opcion);
    }
    filaAgencia->addStretch();

    auto* marco = new QGroupBox(QStringLiteral("Establecimientos de Hospedaje"), this);
    auto* rejilla = new QGridLayout(marco);
    TxtRUCagencia_ = campoTexto(marco, "TxtRUCagencia", 11);
    TxtDenAgencia_ = campoTexto(marco, "TxtDenAgencia", 40);
    TxtNumPasaporte_ = campoTexto(marco, "TxtNumPasaporte", 15);
    TxtApePat_ = campoTexto(marco, "TxtApePat", 20);
    TxtApeMat_ = campoTexto(marco, "TxtApeMat", 20);
    txtPriNom_ = campoTexto(marco, "txtPriNom", 20);
    txtSegNom_ = campoTexto(marco, "txtSegNom", 20);
    CboPaisEmi_ = listaPaises(marco, "CboPaisEmi");
    CboPaisRes_ = listaPaises(marco, "CboPaisRes");
    MskFecIngPais_ = campoFecha(marco, "MskFecIngPais");
    MskFecIng_ = campoFecha(marco, "MskFecIng");
    MskFecSal_ = campoFecha(marco, "MskFecSal");
    TxtNumDias_ = campoTexto(marco, "TxtNumDias", 5);
    TxtNumDias_->setEnabled(false);

    const std::pair<const char*, QWidget*> campos[] = {
        {"RUC de la agencia de viajes", TxtRUCagencia_},
        {"Denominación de la Agencia de viaje", TxtDenAgencia_},
        {"Nº de Pasaporte/otros doc.", TxtNumPasaporte_},
        {"Apellido Paterno", TxtApePat_},
        {"Apellido Materno", TxtApeMat_},
        {"Primer Nombre", txtPriNom_},
        {"Segundo Nombre", txtSegNom_},
        {"País de emisión del pasaporte", CboPaisEmi_},
        {"País de residencia", CboPaisRes_},
        {"Fecha de ingreso al país según pasaporte", MskFecIngPais_},
        {"Fecha de ingreso al establecimiento de hospedaje", MskFecIng_},
        {"Fecha de salida del establecimiento de hospedaje", MskFecSal_},
        {"Nº de días de permanencia en el país", TxtNumDias_},
    };
    int fila = 0;
    for (const auto& [texto, campo] : campos) {
        auto* etiqueta = new QLabel(QString::fromUtf8(texto), marco);
        etiqueta->setBuddy(campo);
        rejilla->addWidget(etiqueta, fila, 0);
        rejilla->addWidget(campo, fila, 1);
        ++fila;
    }

    cmdAceptar_ = new QPushButton(QStringLiteral("&Aceptar"), this);
    cmdAceptar_->setObjectName(QStringLiteral("cmdAceptar"));
    ui::setSavesFields(*cmdAceptar_);
    cmdSalir_ = new QPushButton(QStringLiteral("&Salir"), this);
    cmdSalir_->setObjectName(QStringLiteral("cmdSalir"));
    auto* botones = new QHBoxLayout;
    botones->addStretch();
    botones->addWidget(cmdAceptar_);
    botones->addWidget(cmdSalir_);
    botones->addStretch();

    auto* raiz = new QVBoxLayout(this);
    raiz->addWidget(marcoAgencia);
    raiz->addWidget(marco);
    raiz->addLayout(botones);
    // layout() is raiz, so the dialog takes its layout's size hint and cannot be resized.
    layout()->setSizeConstraint(QLayout::SetFixedSize);

    // Names go in upper case; a full field moves on at the next key.
    for (QLineEdit* campo : {TxtDenAgencia_, TxtNumPasaporte_, TxtApePat_, TxtApeMat_, txtPriNom_, txtSegNom_}) {
        CampoEntrada::Configura(*campo, [campo](int tecla) {
            tecla = Utilidades::Mayuscula_Tecla(tecla);
            // Any key other than 8 that arrives while the field is already at maxLength sends a
            // tab first. The key is still filtered and returned afterwards.
            if (tecla != 8 && campo->text().size() >= campo->maxLength())
                ModFuncionesGenerales::Envia_Tab(QStringLiteral("TAB"));
            return Utilidades::Filtra_Nombre(tecla);
        });
    }
    CampoEntrada::Configura(*TxtRUCagencia_, [](int tecla) { return Utilidades::Filtra_Numero(tecla); });
    CampoEntrada::Configura(*CboPaisEmi_);
    CampoEntrada::Configura(*CboPaisRes_);
    // The dates check themselves on Enter and recount the days when left.
    for (QLineEdit* campo : {MskFecIngPais_, MskFecIng_, MskFecSal_}) {
        CampoEntrada::Rechaza_Pegado(*campo);
        // The dialog's eventFilter handles focus loss and Enter for these three fields only.
        campo->installEventFilter(this);
    }

    connect(OptAgencia_, &QButtonGroup::idClicked, this, &FrmHospedaje::OptAgencia_Click);
    connect(cmdAceptar_, &QPushButton::clicked, this, [this] {
        // The click is routed through ModGen01::Protegido together with the transaction flag,
        // instead of calling cmdAceptar_Click directly.
        ModGen01::Protegido(contexto_.EnTransaccion, Titulo, [this] { cmdAceptar_Click(); });
    });
    connect(cmdSalir_, &QPushButton::clicked, this, &QDialog::reject);
}

bool FrmHospedaje::esNuevo() const
{
    // Also decides the outcome of Accept: insert and stay open for "NUEVO", update and close
    // otherwise.
    return contexto_.sAccion == Nuevo;
}

void FrmHospedaje::Form_Load()
{
    // The lists are filled before Cargar_Campos runs, because eligePais can only select entries
    // that already exist.
    ModFuncionesGenerales::Carga_Combo_Param(contexto_, *CboPaisEmi_, Paises, {}, 40, 1, false);
    CboPaisEmi_->setCurrentIndex(-1);
    mod_Combo::Fija_Ancho_Combo(*this, *CboPaisEmi_, 40);
    ModFuncionesGenerales::Carga_Combo_Param(contexto_, *CboPaisRes_, Paises, {}, 40, 1, false);
    CboPaisRes_->setCurrentIndex(-1);
    mod_Combo::Fija_Ancho_Combo(*this, *CboPaisRes_, 37);
    if (parentWidget())
        ModFuncionesGenerales::Centra_Formulario(*parentWidget()->window(), *this);
    // Only a modification fills the fields and shows the day count at once. A new entry starts
    // blank, with no option checked.
    if (contexto_.sAccion == QLatin1String("MODIFICA")) {
        Cargar_Campos();
        TxtNumDias_->setText(CalculaDias());
    }
}

void FrmHospedaje::bloquea(QLineEdit& campo, bool bloqueado)
{
    // A locked field is disabled and repainted, and Valida_Datos skips the RUC checks while
    // TxtRUCagencia_ is disabled.
    campo.setEnabled(!bloqueado);
    ui::paintLocked(campo, bloqueado);
}

void FrmHospedaje::OptAgencia_Click(int Index)
{
    // Checking the button here matters when Cargar_Campos calls this method from code and no click
    // has set it.
    if (QAbstractButton* opcion = OptAgencia_->button(Index))
        opcion->setChecked(true);
    const bool sinAgencia = Index == OpcionNo;
    // Choosing "No" throws away any agency data already typed, so none of it is saved under a "0"
    // indicator.
    if (sinAgencia) {
        TxtRUCagencia_->clear();
        TxtDenAgencia_->clear();
    }
    bloquea(*TxtRUCagencia_, sinAgencia);
    bloquea(*TxtDenAgencia_, sinAgencia);
}

void FrmHospedaje::Cargar_Campos()
{
    using namespace Hospedaje;
    const QString agencia = fila_.value(IndAgencia).trimmed();
    // Any other stored value leaves no option checked and the agency fields as they are, and
    // Valida_Datos then asks for a choice.
    if (agencia == QLatin1String("1"))
        OptAgencia_Click(OpcionSi);
    else if (agencia == QLatin1String("0"))
        OptAgencia_Click(OpcionNo);
    const std::pair<QLineEdit*, int> textos[] = {{TxtRUCagencia_, RucAgencia}, {TxtDenAgencia_, DesAgencia},
                                                 {TxtNumPasaporte_, Pasaporte}, {TxtApePat_, ApePat},
                                                 {TxtApeMat_, ApeMat},         {txtPriNom_, PriNom},
                                                 {txtSegNom_, SegNom}};
    for (const auto& [campo, columna] : textos)
        campo->setText(fila_.value(columna).trimmed());
    eligePais(*CboPaisEmi_, fila_.value(PaisEmi));
    eligePais(*CboPaisRes_, fila_.value(PaisRes));
    const std::pair<QLineEdit*, int> fechas[] = {{MskFecIngPais_, FecIngPais}, {MskFecIng_, FecIngreso},
                                                 {MskFecSal_, FecSalida}};
    for (const auto& [campo, columna] : fechas)
        campo->setText(fila_.value(columna).trimmed());
    // The UPDATE finds the row by the passport held in fila_ and never rewrites Num_Pasaporte, so
    // the passport is locked during a modification.
    bloquea(*TxtNumPasaporte_, true);
}

QString FrmHospedaje::CalculaDias() const
{
    const QString pais = MskFecIngPais_->displayText();
    const QString salida = MskFecSal_->displayText();
    // Both dates must lie between FechaMinima and FechaMaxima; otherwise the count is left blank.
    if (!Utilidades::Fecha_En_Rango(pais, FechaMinima, FechaMaxima)
        || !Utilidades::Fecha_En_Rango(salida, FechaMinima, FechaMaxima))
        return {};
    const qint64 dias = comoFecha(pais).daysTo(comoFecha(salida));
    // The limit is DiasEnUnAnio (60) when both dates share the year digits and DiasEnDosAnios
    // (120) otherwise. For 01/12/2023 to 15/01/2024 the limit is 120 and daysTo gives 45.
    const int limite = pais.right(4) == salida.right(4) ? DiasEnUnAnio : DiasEnDosAnios;
    if (dias < 0 || dias > limite)
        return {};
    // Both end days are counted, so 45 becomes "46". 01/03/2024 to 05/03/2024 gives "5", and the
    // same day gives "1". A negative or over-limit span gives an empty string.
    return QString::number(dias == 0 ? 1 : dias + 1);
}

QString FrmHospedaje::minuscula(const QWidget& campo) const
{
    // Uses the label joined to the widget by setBuddy in the constructor, lowercased for use
    // inside messages. A widget without a label gives an empty string.
    for (const QLabel* etiqueta : findChildren<QLabel*>())
        if (etiqueta->buddy() == &campo)
            return etiqueta->text().toLower();
    return {};
}

bool FrmHospedaje::falla(const QString& mensaje, QWidget* foco)
{
    ModGen01::Mensaje_Error(mensaje, QStringLiteral("Error"));
    // A disabled widget cannot take focus, so the message is shown without moving focus.
    if (foco && foco->isEnabled())
        foco->setFocus();
    // Always false, so validators can write `return falla(...)`.
    return false;
}

bool FrmHospedaje::Valida_Fecha_Campo(QLineEdit& campo)
{
    ModGen01::FechasReferencia referencias;
    referencias.ingresoPais = MskFecIngPais_->displayText();
    referencias.ingreso = MskFecIng_->displayText();
    // Each date field gets its own rule, "PAIS", "INGRESO" or "SALIDA". The entry dates are passed
    // as references so later dates can be checked against earlier ones.
    QString regla = QStringLiteral("PAIS");
    if (&campo == MskFecIng_)
        regla = QStringLiteral("INGRESO");
    else if (&campo == MskFecSal_)
        regla = QStringLiteral("SALIDA");
    return ModGen01::Valida_Fecha(contexto_, contexto_.sPeriodo, regla, campo.displayText(), minuscula(campo), false,
                                  Titulo, referencias);
}

bool FrmHospedaje::Valida_Datos()
{
    // Checks run in the form's top-to-bottom order and stop at the first failure, which leaves
    // focus on the failing field.
    if (OptAgencia_->checkedId() < 0)
        return falla(QStringLiteral("Seleccione si la agencia de viajes interviene en el registro de turistas"), nullptr);

    // Enabled only when the agency option is "Si" or no option was chosen yet. The RUC must be
    // present, exactly 11 characters long and accepted by Valida_Ruc, and the agency name must
    // follow.
    if (TxtRUCagencia_->isEnabled()) {
        const QString ruc = TxtRUCagencia_->text().trimmed();
        const QString etiqueta = minuscula(*TxtRUCagencia_);
        if (ruc.isEmpty())
            return falla(QStringLiteral("Registre el ") + etiqueta, TxtRUCagencia_);
        if (ruc.size() != 11)
            return falla(QStringLiteral("La longitud del ") + etiqueta + QStringLiteral(" debe ser de once digitos"),
                         TxtRUCagencia_);
        if (!Utilidades::Valida_Ruc(ruc))
            return falla(QStringLiteral("El ") + etiqueta + QStringLiteral(" no es válido"), TxtRUCagencia_);
        if (TxtDenAgencia_->text().trimmed().isEmpty())
            return falla(QStringLiteral("Debe registrar el ") + minuscula(*TxtDenAgencia_), TxtDenAgencia_);
    }
    // Only the passport, first surname and first name are required. The second surname and second
    // name may stay empty.
    for (QLineEdit* campo : {TxtNumPasaporte_, TxtApePat_, txtPriNom_})
        if (campo->text().trimmed().isEmpty())
            return falla(QStringLiteral("Debe registrar el ") + minuscula(*campo), campo);
    for (QComboBox* lista : {CboPaisEmi_, CboPaisRes_}) {
        if (lista->currentIndex() < 0)
            return falla(QStringLiteral("Debe seleccionar el ") + minuscula(*lista), lista);
    }
    // The dates are checked in order: entry into the country, entry into the establishment, then
    // departure.
    for (QLineEdit* campo : {MskFecIngPais_, MskFecIng_, MskFecSal_}) {
        if (!Valida_Fecha_Campo(*campo)) {
            if (campo->isEnabled())
                campo->setFocus();
            return false;
        }
    }
    return true;
}

bool FrmHospedaje::Graba_Hospedaje()
{
    const QDate ingreso = comoFecha(MskFecIng_->displayText());
    // Twelve values in the order of the INSERT and UPDATE column lists. The agency choice is
    // stored as "1" or "0".
    const QVariantList valores{OptAgencia_->checkedId() == OpcionSi ? QStringLiteral("1") : QStringLiteral("0"),
                               TxtRUCagencia_->text(),
                               TxtDenAgencia_->text(),
                               TxtApePat_->text(),
                               TxtApeMat_->text(),
                               txtPriNom_->text(),
                               txtSegNom_->text(),
                               codigoPais(*CboPaisEmi_),
                               codigoPais(*CboPaisRes_),
                               comoFecha(MskFecIngPais_->displayText()),
                               ingreso,
                               comoFecha(MskFecSal_->displayText())};
    // The period and correlative identify the voucher the stay belongs to, and they appear in
    // every statement's key.
    const QVariantList voucher{comprobante_.periodoCDP, comprobante_.correlativo};
    try {
        db::Transaction transaccion(contexto_.Conexion);
        // Raised before any statement runs, so the error path and ModGen01::Protegido can see that
        // a transaction is open.
        contexto_.EnTransaccion = true;
        if (esNuevo()) {
            // One voucher cannot hold the same passport twice with the same entry date. The date
            // is compared through date() against the ISO string, so a stored time of day does not
            // matter.
            const qint64 repetidos =
                contexto_.Conexion
                    .scalar(QStringLiteral("SELECT count(*) FROM TMP_F0463HOSPEDAJE WHERE PeriodoCDP = ? AND Num_Correl = ?"
                                           " AND Num_Pasaporte = trim(?) AND date(Fec_Ingreso) = ?"),
                            voucher + QVariantList{TxtNumPasaporte_->text(), ingreso.toString(Qt::ISODate)})
                    .toLongLong();
            if (repetidos != 0) {
                // The duplicate ends the save as a normal refusal, not as a database error, and
                // the form stays open.
                contexto_.EnTransaccion = false;
                ModGen01::Mensaje_Info(QStringLiteral("El turista ya fue registrado."), Titulo);
                if (TxtRUCagencia_->isEnabled())
                    TxtRUCagencia_->setFocus();
                return false;
            }
            // valores, then voucher, then the passport, in the same order as the column list.
            contexto_.Conexion.execute(
                QStringLiteral("INSERT INTO TMP_F0463HOSPEDAJE (ind_agencia, Num_ruc_agencia, Des_agencia, Des_Ape_Pat,"
                               " Des_Ape_Mat, Des_Pri_Nom, Des_Seg_Nom, Cod_Pais_Emi, Cod_Pais_Res, Fec_IngPais,"
                               " Fec_Ingreso, Fec_Salida, PeriodoCDP, Num_Correl, Num_Pasaporte)"
                               " VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                valores + voucher + QVariantList{TxtNumPasaporte_->text()});
        } else {
            // The stay chosen in the list, by its own entry date.
            const QString original =
                comoFecha(fila_.value(Hospedaje::FecIngreso).trimmed()).toString(Qt::ISODate);
            // The WHERE uses the passport and entry date from fila_, so a changed entry date still
            // finds the row it was loaded from.
            const int cambiados = contexto_.Conexion.execute(
                QStringLiteral("UPDATE TMP_F0463HOSPEDAJE SET ind_agencia = ?, Num_ruc_agencia = ?, Des_agencia = ?,"
                               " Des_Ape_Pat = ?, Des_Ape_Mat = ?, Des_Pri_Nom = ?, Des_Seg_Nom = ?, Cod_Pais_Emi = ?,"
                               " Cod_Pais_Res = ?, Fec_IngPais = ?, Fec_Ingreso = ?, Fec_Salida = ?"
                               " WHERE PeriodoCDP = ? AND Num_Correl = ? AND Num_Pasaporte = ? AND date(Fec_Ingreso) = ?"),
                valores + voucher + QVariantList{fila_.value(Hospedaje::Pasaporte), original});
            // No row matched, so the save goes through the same error path as a database failure.
            if (cambiados == 0)
                throw db::DbError(3021, QStringLiteral("No hay un registro activo."));
        }
        transaccion.commit();
        contexto_.EnTransaccion = false;
    } catch (const db::DbError& error) {
        // The flag is passed as it stood when the error was raised, then cleared. The dialog is
        // closed with reject on any database error.
        ModGen01::Muestra_Error_BD(contexto_.EnTransaccion, error);
        contexto_.EnTransaccion = false;
        reject();
        return false;
    }
    ModGen01::Mensaje_Info(QStringLiteral("La información fue grabada satisfactoriamente. "), Titulo);
    return true;
}

void FrmHospedaje::Limpia_variables()
{
    // Only the tourist's data is cleared. The option itself stays checked.
    for (QLineEdit* campo : {TxtNumPasaporte_, TxtApePat_, TxtApeMat_, txtPriNom_, txtSegNom_})
        campo->clear();
    CboPaisEmi_->setCurrentIndex(-1);
    CboPaisRes_->setCurrentIndex(-1);
    // With "Si" checked the agency RUC and name remain, so the next tourist starts with them.
    if (OptAgencia_->checkedId() != OpcionSi) {
        TxtRUCagencia_->clear();
        TxtDenAgencia_->clear();
    }
    if (TxtNumPasaporte_->isEnabled())
        TxtNumPasaporte_->setFocus();
}

void FrmHospedaje::cmdAceptar_Click()
{
    if (!Valida_Datos() || !Graba_Hospedaje())
        return;
    // Runs after every successful save, so the list behind the dialog shows the new or changed
    // row.
    if (recargaLista_)
        recargaLista_();
    if (esNuevo()) {
        Limpia_variables();
        // The dialog stays open for another tourist. A modification is done after one save and
        // closes with accept.
        ui::markSaved(*this);
    } else {
        accept();
    }
}

bool FrmHospedaje::eventFilter(QObject* objeto, QEvent* evento)
{
    auto* campo = qobject_cast<QLineEdit*>(objeto);
    // Only the three date fields install this filter, so other objects pass through unchanged.
    if (!campo)
        return false;
    // Leaving any date recounts the days. Returning false lets the focus change proceed normally.
    if (ui::focusLeft(*evento)) {
        TxtNumDias_->setText(CalculaDias());
        return false;
    }
    if (evento->type() != QEvent::KeyPress)
        return false;
    const int tecla = static_cast<QKeyEvent*>(evento)->key();
    if (tecla != Qt::Key_Return && tecla != Qt::Key_Enter)
        return false;
    // A valid date moves on with a tab, and an invalid one keeps the focus. Returning true
    // consumes Enter either way, so the dialog never treats it as pressing a default button.
    if (Valida_Fecha_Campo(*campo))
        ModFuncionesGenerales::Envia_Tab(QStringLiteral("TAB"));
    return true;
}
