/*
 * Edits one DUA of the open declaration in a fixed-size modal dialog: an office list, a year and a
 * correlative that together form the DUA number, two masked dates and a FOB amount. Form_Load must
 * run before use. It fills the office list and takes the year from sPeriodo. For a change it
 * copies the given row into the fields and locks the three key fields. Aceptar zero-pads the
 * correlative, runs Valida_Datos, then Graba_DUA inside a transaction on TMP_F0463DUA, and calls
 * recargaLista_ after each save. The event filter pads the correlative when focus leaves it,
 * reformats the FOB when focus enters and leaves, and checks the dates and the amount on Enter.
 */
#include "FrmDUAS.h"

#include "CampoEntrada.h"
#include "Catalogos.h"
#include "ModFuncionesGenerales.h"
#include "ModGen01.h"
#include "Utilidades.h"
#include "Ventanas.h"
#include "db/Transaction.h"
#include "mod_Combo.h"
#include "ui/ControlNames.h"
#include "ui/FocusMoves.h"
#include "ui/MsgBox.h"
#include "ui/WindowExit.h"
#include "ui/TabOrder.h"
#include "values/Values.h"

#include <QComboBox>
#include <QDate>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

const QString Titulo = QStringLiteral("Registro de DUAS");
const QString Nuevo = QStringLiteral("NUEVO");
// Parameter number used both to fill the office list in Form_Load and, in Graba_DUA, to look up
// the office text stored with the DUA.
const QString Aduanas = QStringLiteral("508");
const QString MascaraVacia = QStringLiteral("__/__/____");
// Width the correlative is zero-padded to when focus leaves its field and before saving, so "45"
// becomes "000045".
constexpr int LargoCorrelativo = 6;
// Integer digits the FOB may have: it is the limit passed to Valida_Importe on Enter and the cut
// applied when focus leaves the field.
constexpr int EnterosFob = 10;
// The FOB value's length while it is typed, and as it shows grouped.
constexpr int LargoFobEditado = 13;
constexpr int LargoFobMostrado = 16;

QLineEdit* campoFecha(QWidget* padre, const char* nombre)
{
    auto* campo = new QLineEdit(padre);
    campo->setObjectName(QString::fromLatin1(nombre));
    // Every position must be a digit and blanks show as '_', so an untouched field displays
    // "__/__/____" through displayText, which fecha() reads.
    campo->setInputMask(QStringLiteral("00/00/0000;_"));
    return campo;
}

// The label beside the field, which names it to a screen reader.
QLabel* etiqueta(const QString& texto, QWidget* campo)
{
    // The label is created in the field's parent, so it lands in the same group box as the field
    // it names.
    auto* l = new QLabel(texto, campo->parentWidget());
    ui::tieLabel(*l, *campo);
    return l;
}

// The date as typed, the empty mask while nothing is.
QString fecha(const QLineEdit& campo)
{
    return campo.displayText();
}

} // namespace

FrmDUAS::FrmDUAS(ContextoExp& contexto, QWidget* principal, DUAS::FilaDUA fila, std::function<void()> recargaLista)
    : QDialog(principal, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
    , contexto_(contexto)
    , fila_(std::move(fila))
    , recargaLista_(std::move(recargaLista))
{
    ui::setHoldsRecord(*this);
    setObjectName(QStringLiteral("FrmDUAS"));
    setWindowTitle(Titulo);
    setModal(true);

    auto* marcoDua = new QGroupBox(QStringLiteral("DUAS"), this);
    auto* rejillaDua = new QGridLayout(marcoDua);
    CboAduanas_ = new QComboBox(marcoDua);
    CboAduanas_->setObjectName(QStringLiteral("CboAduanas"));
    CboAduanas_->setMinimumContentsLength(32);
    TxtAnho_ = new QLineEdit(marcoDua);
    TxtAnho_->setObjectName(QStringLiteral("TxtAnho"));
    // Four characters for a year; the digit filter set below keeps anything but digits out.
    TxtAnho_->setMaxLength(4);
    TxtCorrelativo_ = new QLineEdit(marcoDua);
    TxtCorrelativo_->setObjectName(QStringLiteral("TxtCorrelativo"));
    TxtCorrelativo_->setMaxLength(LargoCorrelativo);
    rejillaDua->addWidget(etiqueta(QStringLiteral("Aduanas"), CboAduanas_), 0, 0);
    rejillaDua->addWidget(CboAduanas_, 0, 1, 1, 3);
    rejillaDua->addWidget(etiqueta(QStringLiteral("Año"), TxtAnho_), 1, 0);
    rejillaDua->addWidget(TxtAnho_, 1, 1);
    rejillaDua->addWidget(etiqueta(QStringLiteral("Nº correlativo"), TxtCorrelativo_), 1, 2);
    rejillaDua->addWidget(TxtCorrelativo_, 1, 3);

    auto* marcoDetalle = new QGroupBox(QStringLiteral("Detalle de DUAS"), this);
    auto* rejillaDetalle = new QGridLayout(marcoDetalle);
    mskFecha_Emb_ = campoFecha(marcoDetalle, "mskFecha_Emb");
    mskFecha_DUA_ = campoFecha(marcoDetalle, "mskFecha_DUA");
    TxtValor_FOB_ = new QLineEdit(marcoDetalle);
    TxtValor_FOB_->setObjectName(QStringLiteral("TxtValor_FOB"));
    TxtValor_FOB_->setAlignment(Qt::AlignRight);
    auto* lblEmb = etiqueta(QStringLiteral("Fecha de embarque"), mskFecha_Emb_);
    lblEmb->setObjectName(QStringLiteral("LblFecha_Emb"));
    auto* lblDua = etiqueta(QStringLiteral("Fecha de regularización"), mskFecha_DUA_);
    lblDua->setObjectName(QStringLiteral("LblFecha_DUA"));
    rejillaDetalle->addWidget(lblEmb, 0, 0);
    rejillaDetalle->addWidget(mskFecha_Emb_, 0, 1);
    rejillaDetalle->addWidget(lblDua, 1, 0);
    rejillaDetalle->addWidget(mskFecha_DUA_, 1, 1);
    rejillaDetalle->addWidget(etiqueta(QStringLiteral("Valor F.O.B. en US$"), TxtValor_FOB_), 2, 0);
    rejillaDetalle->addWidget(TxtValor_FOB_, 2, 1);

    CmdAceptar_ = new QPushButton(QStringLiteral("&Aceptar"), this);
    CmdAceptar_->setObjectName(QStringLiteral("CmdAceptar"));
    ui::setSavesFields(*CmdAceptar_);
    CmdSalir_ = new QPushButton(QStringLiteral("&Salir"), this);
    CmdSalir_->setObjectName(QStringLiteral("CmdSalir"));
    auto* botones = new QHBoxLayout;
    botones->addStretch();
    botones->addWidget(CmdAceptar_);
    botones->addWidget(CmdSalir_);
    botones->addStretch();

    auto* raiz = new QVBoxLayout(this);
    raiz->addWidget(marcoDua);
    raiz->addWidget(marcoDetalle);
    raiz->addLayout(botones);
    // layout() is raiz here; the fixed size constraint makes the dialog take its layout's size
    // hint and keeps it from being resized.
    layout()->setSizeConstraint(QLayout::SetFixedSize);

    // Only the year and the correlative go through Utilidades::Filtra_Numero; the dates rely on
    // their mask and the FOB on its own key handling in eventFilter.
    const auto soloDigitos = [](int tecla) { return Utilidades::Filtra_Numero(tecla); };
    CampoEntrada::Configura(*CboAduanas_);
    CampoEntrada::Configura(*TxtAnho_, soloDigitos);
    CampoEntrada::Configura(*TxtCorrelativo_, soloDigitos);
    // The dates and the amount check themselves on Enter.
    for (QLineEdit* campo : {mskFecha_Emb_, mskFecha_DUA_, TxtValor_FOB_}) {
        CampoEntrada::Rechaza_Pegado(*campo);
        campo->installEventFilter(this);
    }
    // The correlative is watched only for losing focus, where eventFilter zero-pads it.
    TxtCorrelativo_->installEventFilter(this);

    connect(TxtValor_FOB_, &QLineEdit::textEdited, this, [this](const QString& texto) {
        // Thousands commas still make a number.
        const QString limpio = texto.trimmed().remove(QLatin1Char(','));
        // A lone "." gets through so an amount can start with its decimal point. Any other text
        // that does not parse, such as "12a", is replaced with "0." and the cursor is placed after
        // the point.
        if (!limpio.isEmpty() && !Currency::parse(limpio) && limpio != QLatin1String(".")) {
            TxtValor_FOB_->setText(QStringLiteral("0."));
            TxtValor_FOB_->setCursorPosition(2);
        }
    });
    connect(CmdAceptar_, &QPushButton::clicked, this, [this] {
        // The click runs inside ModGen01::Protegido, which receives the same EnTransaccion flag
        // that Graba_DUA sets and clears.
        ModGen01::Protegido(contexto_.EnTransaccion, Titulo, [this] { CmdAceptar_Click(); });
    });
    connect(CmdSalir_, &QPushButton::clicked, this, &QDialog::reject);
}

void FrmDUAS::Form_Load()
{
    ModFuncionesGenerales::Carga_Combo_Param(contexto_, *CboAduanas_, Aduanas, {}, 40, 1, false);
    // No office is preselected, so Valida_Datos refuses a new DUA until one is chosen;
    // Carga_campos picks one for a change.
    CboAduanas_->setCurrentIndex(-1);
    mod_Combo::Fija_Ancho_Combo(*this, *CboAduanas_, 46);
    TxtAnho_->setText(contexto_.sPeriodo.left(4));
    // The year is locked to the declared one; only a new DUA in a December or January period
    // unlocks it below.
    bloquea(*TxtAnho_);
    if (parentWidget())
        ModFuncionesGenerales::Centra_Formulario(*parentWidget()->window(), *this);
    // A change loads the row and returns with the year still locked, since the year is part of the
    // DUA number.
    if (!esNuevo()) {
        Carga_campos();
        return;
    }
    const QString mes = contexto_.sPeriodo.right(2);
    // In these months a DUA may carry the neighbouring year, which Valida_Datos accepts. For
    // period 202412 the year may be 2024 or 2025; for 202501 it may be 2025 or 2024.
    if (mes == QLatin1String("12") || mes == QLatin1String("01")) {
        TxtAnho_->clear();
        TxtAnho_->setEnabled(true);
    }
}

bool FrmDUAS::esNuevo() const
{
    return contexto_.sAccion == Nuevo;
}

void FrmDUAS::bloquea(QWidget& campo)
{
    campo.setEnabled(false);
}

void FrmDUAS::Carga_campos()
{
    // Items begin with the office code. The first item whose first three characters, trimmed,
    // equal the row's code is selected. With no match the list stays at -1, and Valida_Datos will
    // then refuse the save.
    for (int i = 0; i < CboAduanas_->count(); ++i) {
        if (CboAduanas_->itemText(i).left(3).trimmed() == fila_.codigoAduana.trimmed()) {
            CboAduanas_->setCurrentIndex(i);
            break;
        }
    }
    TxtAnho_->setText(fila_.anho);
    TxtCorrelativo_->setText(fila_.correlativo);
    mskFecha_DUA_->setText(fila_.fechaDua);
    mskFecha_Emb_->setText(fila_.fechaEmbarque);
    TxtValor_FOB_->setText(fila_.montoFob);
    // Office, year and correlative make up num_dua, which the UPDATE in Graba_DUA uses as its key,
    // so they stay locked to the loaded values.
    bloquea(*CboAduanas_);
    bloquea(*TxtAnho_);
    bloquea(*TxtCorrelativo_);
}

QString FrmDUAS::numero() const
{
    // The number is the office item's first three characters, then the year, then the correlative:
    // an item starting "235" with year "2024" and correlative "000045" gives "2352024000045". The
    // correlative has to be padded already, which CmdAceptar_Click does first.
    return CboAduanas_->currentText().left(3) + TxtAnho_->text().trimmed() + TxtCorrelativo_->text().trimmed();
}

bool FrmDUAS::falla(const QString& mensaje, QWidget* foco, const QString& titulo)
{
    ModGen01::Mensaje_Error(mensaje, titulo);
    // A locked field cannot take focus, so focus is moved only to an enabled one.
    if (foco && foco->isEnabled())
        foco->setFocus();
    // The result is always false, so validators can write return falla(...).
    return false;
}

void FrmDUAS::CmdAceptar_Click()
{
    // Padding comes before validation, so the duplicate test and the saved number both use six
    // digits even if focus never left the field.
    if (!TxtCorrelativo_->text().isEmpty())
        TxtCorrelativo_->setText(Utilidades::Rellena_Izquierda(TxtCorrelativo_->text(), LargoCorrelativo, QStringLiteral("0")));
    if (!Valida_Datos())
        return;
    if (!Graba_DUA())
        return;
    if (recargaLista_)
        recargaLista_();
    // A new DUA leaves the dialog open and emptied for the next entry; a change closes it with
    // accept.
    if (esNuevo()) {
        Limpia_variables();
        ui::markSaved(*this);
    } else {
        accept();
    }
}

bool FrmDUAS::Valida_Datos()
{
    if (CboAduanas_->currentIndex() < 0)
        return falla(QStringLiteral("Debe seleccionar la Aduana correspondiente"), CboAduanas_);

    const QString mes = contexto_.sPeriodo.right(2);
    if (mes == QLatin1String("12") || mes == QLatin1String("01")) {
        const int declarado = int(vb::Val(contexto_.sPeriodo.left(4)));
        const int otro = mes == QLatin1String("12") ? declarado + 1 : declarado - 1;
        if (TxtAnho_->text().isEmpty())
            return falla(QStringLiteral("Debe registrar el año de la DUA."), TxtAnho_);
        const int anho = int(vb::Val(TxtAnho_->text()));
        if (anho != declarado && anho != otro)
            return falla(QStringLiteral("El año de la DUA que debe registrar es el ") + QString::number(declarado)
                             + QStringLiteral(" o el ") + vb::Str(qint64(otro)),
                         TxtAnho_);
    }

    // The correlative is checked first for text and then for a non-zero value, so "000000" is also
    // refused.
    if (TxtCorrelativo_->text().trimmed().isEmpty())
        return falla(QStringLiteral("Debe registre el número correlativo"), TxtCorrelativo_);
    if (vb::Val(TxtCorrelativo_->text()) == 0)
        return falla(QStringLiteral("Debe registre el número correlativo correctamente"), TxtCorrelativo_);

    // Each date check receives the period and a rule name. On failure the date field takes focus
    // and the checks stop there.
    if (!ModGen01::Valida_Fecha(contexto_, contexto_.sPeriodo, QStringLiteral("EMBARQUE"), fecha(*mskFecha_Emb_),
                                QStringLiteral("fecha de embarque"), false, Titulo)) {
        mskFecha_Emb_->setFocus();
        return false;
    }
    // The regularization date is checked with the shipment date passed as an extra argument.
    if (!ModGen01::Valida_Fecha(contexto_, contexto_.sPeriodo, QStringLiteral("DUA"), fecha(*mskFecha_DUA_),
                                QStringLiteral("fecha de regularización"), false, Titulo,
                                {fecha(*mskFecha_Emb_), {}, {}, {}})) {
        mskFecha_DUA_->setFocus();
        return false;
    }

    QString fob = TxtValor_FOB_->text();
    // The cleaned copy is what gets parsed; the emptiness test below reads the raw text.
    ModFuncionesGenerales::Limpia_Numero(fob);
    const QString valor = TxtValor_FOB_->text().trimmed();
    if (valor.isEmpty()) {
        TxtValor_FOB_->setText(QStringLiteral("0.00"));
        return falla(QStringLiteral("Debe registrar la base imponible"), TxtValor_FOB_);
    }
    const std::optional<Currency> monto = Currency::parse(fob);
    // A value that does not parse is reset to "0.00", and focus is not moved here.
    if (!monto) {
        TxtValor_FOB_->setText(QStringLiteral("0.00"));
        return falla(QStringLiteral("Debe registrar el valor FOB"), nullptr);
    }
    // A zero amount is refused under the dialog's own title instead of "Error".
    if (*monto == Currency())
        return falla(QStringLiteral("Debe registrar el valor FOB correctamente"), TxtValor_FOB_, Titulo);

    // A change skips the duplicate test, because its number is locked and already stored.
    if (!esNuevo())
        return true;
    if (Existe_DUAS_Duplicadas(numero()))
        return falla(QStringLiteral("La DUA ya fue registrada"), nullptr);
    return true;
}

bool FrmDUAS::Existe_DUAS_Duplicadas(const QString& numeroDua)
{
    // Counts the rows with the same num_dua; any count above zero means a duplicate.
    return contexto_.Conexion.scalar(QStringLiteral("SELECT count(*) FROM TMP_F0463DUA WHERE num_dua = ?"), {numeroDua})
               .toLongLong()
           > 0;
}

bool FrmDUAS::Graba_DUA()
{
    const QString numeroDua = numero();
    QString fob = TxtValor_FOB_->text();
    ModFuncionesGenerales::Limpia_Numero(fob);
    // The amount is stored as text with two decimals and no grouping, so 1234.5 becomes "1234.50".
    // A value that does not parse would be stored as zero, but Valida_Datos has already refused
    // it.
    const QString monto = vb::Format(Currency::parse(fob).value_or(Currency()), QStringLiteral("#########0.00"));
    // The office text is looked up by the first three characters of the DUA number, which are the
    // selected office's code.
    const QString aduana = ModFuncionesGenerales::Get_Funcion_Param(contexto_, Aduanas, numeroDua.left(3), 30, 1);
    // The order matches the placeholders of both statements: DUA date, shipment date, amount,
    // office, then num_dua, which the UPDATE uses in its WHERE clause.
    const QVariantList valores{QDate::fromString(fecha(*mskFecha_DUA_), QStringLiteral("dd/MM/yyyy")),
                               QDate::fromString(fecha(*mskFecha_Emb_), QStringLiteral("dd/MM/yyyy")), monto, aduana,
                               numeroDua};
    try {
        // The duplicate test and the insert see the same table.
        db::Transaction transaccion(contexto_.Conexion);
        // EnTransaccion is true only while the transaction is open, and each exit path below
        // clears it.
        contexto_.EnTransaccion = true;
        if (esNuevo()) {
            // The duplicate test is repeated inside the transaction; on a hit the method returns
            // without committing.
            if (Existe_DUAS_Duplicadas(numeroDua)) {
                contexto_.EnTransaccion = false;
                ModGen01::Mensaje_Info(QStringLiteral("La DUA ya fue registrada."), Titulo);
                CboAduanas_->setFocus();
                return false;
            }
            contexto_.Conexion.execute(QStringLiteral("INSERT INTO TMP_F0463DUA (fec_dua, fec_embarque, Mto_FOB, Aduana, num_dua)"
                                                      " VALUES (?, ?, ?, ?, ?)"),
                                       valores);
        } else {
            contexto_.Conexion.execute(
                QStringLiteral("UPDATE TMP_F0463DUA SET fec_dua = ?, fec_embarque = ?, Mto_FOB = ?, Aduana = ? WHERE num_dua = ?"),
                valores);
        }
        transaccion.commit();
        contexto_.EnTransaccion = false;
    } catch (const db::DbError& error) {
        // The error display receives the flag while it still reads true. Afterwards the list is
        // reloaded and the dialog rejected, so a failed statement always closes it.
        ModGen01::Muestra_Error_BD(contexto_.EnTransaccion, error);
        contexto_.EnTransaccion = false;
        if (recargaLista_)
            recargaLista_();
        reject();
        return false;
    }
    ModGen01::Mensaje_Info(QStringLiteral("La información fue grabada satisfactoriamente. "), Titulo);
    return true;
}

void FrmDUAS::Limpia_variables()
{
    CboAduanas_->setCurrentIndex(-1);
    TxtCorrelativo_->clear();
    mskFecha_Emb_->clear();
    mskFecha_DUA_->clear();
    TxtValor_FOB_->clear();
    // Only a December period clears the year. In January the year just typed stays for the next
    // DUA, and in other months the locked declared year stays.
    if (contexto_.sPeriodo.right(2) == QLatin1String("12"))
        TxtAnho_->clear();
    CboAduanas_->setFocus();
}

// Runs when focus leaves the FOB field, after its maximum length has been raised to 16.
void FrmDUAS::formateaFobAlSalir()
{
    QString texto = TxtValor_FOB_->text();
    ModFuncionesGenerales::Limpia_Numero(texto);
    const Currency monto = Currency::parse(texto).value_or(Currency());
    const QString entero = vb::Format(monto, QStringLiteral("#########0"));
    // The integer part decides the result. Zero gives "0.00". More than ten digits keeps only the
    // first ten characters of the cleaned text. Otherwise the amount is shown grouped with two
    // decimals, so 1234.5 shows as "1,234.50".
    if (vb::Val(entero) == 0)
        TxtValor_FOB_->setText(QStringLiteral("0.00"));
    else if (entero.size() > EnterosFob)
        TxtValor_FOB_->setText(vb::Format(Currency::parse(texto.left(EnterosFob)).value_or(Currency()),
                                          QStringLiteral("#,###,###,##0.#0")));
    else
        TxtValor_FOB_->setText(vb::Format(monto, QStringLiteral("#,###,###,##0.00")));
}

bool FrmDUAS::eventFilter(QObject* objeto, QEvent* evento)
{
    // This padding mirrors CmdAceptar_Click. The event is not consumed, so focus still moves
    // normally.
    if (objeto == TxtCorrelativo_ && ui::focusLeft(*evento)) {
        if (!TxtCorrelativo_->text().isEmpty())
            TxtCorrelativo_->setText(
                Utilidades::Rellena_Izquierda(TxtCorrelativo_->text(), LargoCorrelativo, QStringLiteral("0")));
        return false;
    }
    if (objeto == TxtValor_FOB_ && ui::focusEntered(*evento)) {
        QString texto = TxtValor_FOB_->text();
        ModFuncionesGenerales::Limpia_Numero(texto);
        // On entry the FOB is stripped back to its cleaned form, or "0.00" when empty, and
        // selected so that typing replaces it.
        TxtValor_FOB_->setText(texto.trimmed().isEmpty() ? QStringLiteral("0.00") : texto);
        // After the text: a shorter limit would cut the grouped amount.
        TxtValor_FOB_->setMaxLength(LargoFobEditado);
        CampoEntrada::Selecciona_Texto(*TxtValor_FOB_);
        return false;
    }
    if (objeto == TxtValor_FOB_ && ui::focusLeft(*evento)) {
        // The limit is raised before formatting: a ten-digit amount is 13 characters as typed
        // ("1234567890.00") but 16 when grouped ("1,234,567,890.00").
        TxtValor_FOB_->setMaxLength(LargoFobMostrado);
        formateaFobAlSalir();
        return false;
    }
    if ((objeto == mskFecha_Emb_ || objeto == mskFecha_DUA_) && ui::focusEntered(*evento)) {
        CampoEntrada::Selecciona_Texto(*static_cast<QLineEdit*>(objeto));
        return false;
    }
    // Everything below handles key presses; other events pass through untouched.
    if (evento->type() != QEvent::KeyPress)
        return false;
    auto* tecla = static_cast<QKeyEvent*>(evento);
    const bool enter = tecla->key() == Qt::Key_Return || tecla->key() == Qt::Key_Enter;
    // Enter on a date checks that date alone, without the shipment date that Valida_Datos adds. It
    // then moves on with a Tab or keeps focus in the field, and the key is consumed either way.
    if ((objeto == mskFecha_Emb_ || objeto == mskFecha_DUA_) && enter) {
        const bool embarque = objeto == mskFecha_Emb_;
        const QString regla = embarque ? QStringLiteral("EMBARQUE") : QStringLiteral("DUA");
        const QString nombre = embarque ? QStringLiteral("fecha de embarque") : QStringLiteral("fecha de regularización");
        auto& campo = *static_cast<QLineEdit*>(objeto);
        if (ModGen01::Valida_Fecha(contexto_, contexto_.sPeriodo, regla, fecha(campo), nombre, false, Titulo))
            ModFuncionesGenerales::Envia_Tab(QStringLiteral("TAB"));
        else
            CampoEntrada::Retoma_Foco(campo);
        return true;
    }
    if (objeto == TxtValor_FOB_) {
        if (enter) {
            QString importe = TxtValor_FOB_->text();
            int decimales = 2;
            // Enter checks the amount against ten integer digits and two decimals. A zero amount
            // is reported and focus stays. The key is consumed in every case.
            if (ModGen01::Valida_Importe(contexto_, importe, EnterosFob, decimales, {}, false)) {
                if (vb::Val(importe.trimmed()) == 0)
                    ModGen01::Mensaje_Error(QStringLiteral("Debe registrar el valor FOB"), Titulo);
                else
                    ModFuncionesGenerales::Envia_Tab(QStringLiteral("TAB"));
            }
            return true;
        }
        const QString texto = tecla->text();
        // Only printable characters are filtered; keys with no text or a control character, such
        // as editing and navigation keys, pass through.
        if (texto.size() == 1 && texto.at(0).unicode() >= 32) {
            // A second decimal point is swallowed.
            if (texto == QLatin1String(".") && TxtValor_FOB_->text().contains(QLatin1Char('.')))
                return true;
            // The key is consumed when Filtra_Numero returns 0 for it.
            return Utilidades::Filtra_Numero(texto.at(0).unicode(), true) == 0;
        }
    }
    return false;
}
