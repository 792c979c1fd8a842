/*
 * Builds the fixed-size payment panel and keeps its five text properties and its fields in step.
 * Each setter stores its value, emits its change signal and then drives a field. The field's Qt
 * signals reach the private handlers, which enforce the rules (cheque only for an amount that is
 * not zero, a cheque number only with a bank) and write back through the setters, so changes made
 * by code and by the user take the same path. Setters and handlers call each other re-entrantly,
 * so the order of steps inside each one matters. The bank list comes from the shared connection in
 * ModMain and is refilled on every property-bag load.
 */
#include "FormaDePagoQYV.h"

#include "CampoEntrada.h"
#include "ModMain.h"
#include "Utilidades.h"
#include "ocx/PropertyBag.h"
#include "ui/ControlNames.h"
#include "ui/Palette.h"
#include "values/Values.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QSignalBlocker>

#include <atomic>

namespace {

// Layouts are given in twips, 15 to a device-independent pixel.
constexpr int pixeles(int twips)
{
    // Integer division truncates: 8955 twips give 597 pixels, and 8925 give 595.
    return twips / 15;
}

// Converts all four values, e.g. (2115, 315, 1530, 285) becomes (141, 21, 102, 19).
QRect rectangulo(int izquierda, int arriba, int ancho, int alto)
{
    return {pixeles(izquierda), pixeles(arriba), pixeles(ancho), pixeles(alto)};
}

// 597 by 115 pixels; both setFixedSize and sizeHint use it, so neither resize nor a layout can
// change the panel.
const QSize TamanoFijo(pixeles(8955), pixeles(1725));
const QColor Blanco(255, 255, 255);

// The code of the no-bank entry; setBanco, the handlers and Selecciona_Ninguno compare entry codes
// against it.
const QString CodigoNinguno = QStringLiteral("XX");
// Bound as the catalogue number in the bank query.
const QString CatalogoBancos = QStringLiteral("004");
// Rows with this argument are left out of the bank list.
const QString ArgumentoTitulo = QStringLiteral("00");
// Bank names are cut to this many characters before the padding and code are appended.
constexpr int AnchoNombreBanco = 37;

// Live controls of the process, read by DllCanUnloadNow through Instancias.
std::atomic<int> instancias{0};

// A locked field is grey with readable text; an open one is white, the
// drop-down list's face too (it paints with the button colour).
void Pinta_Fondo(QWidget& campo, bool gris)
{
    ui::paintLocked(campo, gris);
    if (gris)
        return;
    // Runs after paintLocked, so an open field always ends with white Base and Button roles
    // whatever paintLocked set.
    QPalette paleta = campo.palette();
    paleta.setColor(QPalette::Base, Blanco);
    paleta.setColor(QPalette::Button, Blanco);
    campo.setPalette(paleta);
}

// Cheque numbers: "-", letters and digits, letters in upper case. Tab
// moves on before any key filter sees it.
int Filtra_Cheque(int tecla)
{
    // Tab is returned before upper casing.
    if (tecla == '\t')
        return tecla;
    const int mayuscula = Utilidades::Mayuscula_Tecla(tecla);
    // 8 is the backspace code, kept so deletion works; e.g. 'a' becomes 'A' and passes, while '/'
    // fails every test.
    const bool valida = mayuscula == 8 || mayuscula == '-' || (mayuscula >= 'A' && mayuscula <= 'Z')
                        || (mayuscula >= '0' && mayuscula <= '9');
    // 0 for every rejected key.
    return valida ? mayuscula : 0;
}

} // namespace

FormaDePagoQYV::FormaDePagoQYV(QWidget* parent)
    : QWidget(parent)
{
    ++instancias;
    setObjectName(QStringLiteral("FormaDePagoQYV"));
    setFixedSize(TamanoFijo);
    // Controls are built before the configuration is read; reading it only sets paths and the
    // current folder and opens no database, so a new control shows no message.
    Arma_Controles();
    ModMain::Lee_Configuracion();
}

FormaDePagoQYV::~FormaDePagoQYV()
{
    --instancias;
}

int FormaDePagoQYV::Instancias()
{
    return instancias;
}

QSize FormaDePagoQYV::sizeHint() const
{
    return TamanoFijo;
}

void FormaDePagoQYV::Arma_Controles()
{
    fraFormaPago_ = new QGroupBox(QStringLiteral("Forma de Pago"), this);
    fraFormaPago_->setObjectName(QStringLiteral("fraFormaPago"));
    fraFormaPago_->setGeometry(rectangulo(0, 0, 8925, 1680));

    Label6_ = new QLabel(QStringLiteral("Importe Total a Pagar :"), fraFormaPago_);
    Label6_->setObjectName(QStringLiteral("Label6"));
    Label6_->setGeometry(rectangulo(300, 345, 1800, 240));

    TxtTotal_ = new QLineEdit(fraFormaPago_);
    TxtTotal_->setObjectName(QStringLiteral("TxtTotal"));
    TxtTotal_->setGeometry(rectangulo(2115, 315, 1530, 285));
    TxtTotal_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // Shown only: setImporte is the way to change the amount.
    TxtTotal_->setEnabled(false);
    Pinta_Fondo(*TxtTotal_, true);

    const QString opciones[2] = {QStringLiteral("Efectivo"), QStringLiteral("Cheque")};
    const QRect lugares[2] = {rectangulo(270, 765, 990, 195), rectangulo(270, 1170, 915, 195)};
    for (int i = 0; i < 2; ++i) {
        OptPago_[i] = new QRadioButton(opciones[i], fraFormaPago_);
        OptPago_[i]->setObjectName(QStringLiteral("OptPago_%1").arg(i));
        OptPago_[i]->setGeometry(lugares[i]);
    }
    // Checked before the toggled handlers are connected below, so OptPago_Click(0) does not run
    // here and bank and number stay enabled and white on a new control.
    OptPago_[0]->setChecked(true);

    Label4_ = new QLabel(QStringLiteral("Banco :"), fraFormaPago_);
    Label4_->setObjectName(QStringLiteral("Label4"));
    Label4_->setGeometry(rectangulo(1470, 1170, 600, 240));

    cboBanco_ = new QComboBox(fraFormaPago_);
    cboBanco_->setObjectName(QStringLiteral("cboBanco"));
    cboBanco_->setGeometry(rectangulo(2115, 1110, 2895, 315));
    // The code stands far right of the name: show the name, never "...".
    cboBanco_->view()->setTextElideMode(Qt::ElideNone);
    // With no horizontal scroll bar, the open list cannot be scrolled sideways toward the codes
    // either.
    cboBanco_->view()->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    Pinta_Fondo(*cboBanco_, false);

    Label5_ = new QLabel(QStringLiteral("Nro. de Cheque :"), fraFormaPago_);
    Label5_->setObjectName(QStringLiteral("Label5"));
    Label5_->setGeometry(rectangulo(5340, 1170, 1290, 240));

    TxtNumCheque_ = new QLineEdit(fraFormaPago_);
    TxtNumCheque_->setObjectName(QStringLiteral("TxtNumCheque"));
    TxtNumCheque_->setGeometry(rectangulo(6645, 1110, 2055, 285));
    // Typing stops at 15 characters.
    TxtNumCheque_->setMaxLength(15);
    Pinta_Fondo(*TxtNumCheque_, false);
    // Every key typed into the number passes through Filtra_Cheque.
    CampoEntrada::Configura(*TxtNumCheque_, Filtra_Cheque);
    ui::tieLabels({{Label6_, TxtTotal_}, {Label4_, cboBanco_}, {Label5_, TxtNumCheque_}});

    for (int i = 0; i < 2; ++i)
        connect(OptPago_[i], &QRadioButton::toggled, this, [this, i](bool elegida) {
            if (elegida)
                OptPago_Click(i);
        });
    connect(TxtTotal_, &QLineEdit::textChanged, this, [this] { TxtTotal_Change(); });
    // Also fires when setBanco or Selecciona_Ninguno change the index, not only on the user's
    // choice.
    connect(cboBanco_, &QComboBox::currentIndexChanged, this, [this] { cboBanco_Click(); });
    connect(TxtNumCheque_, &QLineEdit::textChanged, this, [this] { TxtNumCheque_Change(); });
}

// ---- Properties ----

void FormaDePagoQYV::setImporte(const QString& valor)
{
    // Store and emit come before setText, so a handler reached through textChanged already sees
    // the new value.
    m_Importe = valor;
    emit ImporteChanged(m_Importe);
    // textChanged runs TxtTotal_Change; an amount that rounds to 0 sends the choice back to cash
    // there.
    TxtTotal_->setText(valor);
}

void FormaDePagoQYV::setFormaPago(const QString& valor)
{
    m_FormaPago = valor;
    emit FormaPagoChanged(m_FormaPago);
    // The comparison is exact and case-sensitive: "e" falls to the last branch.
    if (valor == QLatin1String("E")) {
        // Elige_Opcion runs the cash handler even when cash is already checked, which locks the
        // fields and selects the no-bank entry again.
        Elige_Opcion(0);
    } else if (valor == QLatin1String("C")) {
        // With a zero amount OptPago_Click(1) calls setFormaPago("E"), so FormaPagoChanged is
        // emitted twice and "E" is what stays stored.
        Elige_Opcion(1);
    } else {
        // Any other text, e.g. "X", locks both fields, selects no bank and unchecks both options,
        // while m_FormaPago keeps the text as given.
        Bloquea_Banco_Cheque();
        Selecciona_Ninguno();
        Label4_->setEnabled(false);
        Label5_->setEnabled(false);
        Quita_Opcion(0);
        Quita_Opcion(1);
    }
}

void FormaDePagoQYV::setBanco(const QString& valor)
{
    m_Banco = valor;
    emit BancoChanged(m_Banco);
    // Selecciona_Ninguno moves the index, and cboBanco_Click then calls back here with "XX", so an
    // empty value ends stored as "XX" whenever the selection actually moves.
    if (valor.isEmpty() || valor == CodigoNinguno) {
        Selecciona_Ninguno();
        return;
    }
    // The first entry whose last two characters match wins; an unknown code such as "77" stays
    // stored while the selection and the cheque number are left as they were.
    for (int i = 0; i < cboBanco_->count(); ++i) {
        if (Codigo_Banco(cboBanco_->itemText(i)) == valor) {
            // Fires cboBanco_Click, which calls setBanco again with the same code.
            cboBanco_->setCurrentIndex(i);
            return;
        }
    }
}

void FormaDePagoQYV::setNumCheque(const QString& valor)
{
    m_NumCheque = valor;
    emit NumChequeChanged(m_NumCheque);
    // textChanged runs TxtNumCheque_Change, which erases the text again while the no-bank entry is
    // selected.
    TxtNumCheque_->setText(valor);
}

void FormaDePagoQYV::setHabilitado(const QString& valor)
{
    m_Habilitado = valor;
    emit HabilitadoChanged(m_Habilitado);
    // Only exactly "1" enables; "", "0", "S" or " 1" all lock.
    const bool habilitado = valor == QLatin1String("1");
    OptPago_[0]->setEnabled(habilitado);
    OptPago_[1]->setEnabled(habilitado);
    cboBanco_->setEnabled(habilitado);
    // Only the list is repainted; the number field keeps the background the payment rules gave it,
    // and the labels are left alone.
    Pinta_Fondo(*cboBanco_, !habilitado);
    TxtNumCheque_->setEnabled(habilitado);
}

void FormaDePagoQYV::UserControl_WriteProperties(QVariantMap& PropBag) const
{
    // Values are written as stored; the fields are not read.
    PropBag.insert(QStringLiteral("Importe"), m_Importe);
    PropBag.insert(QStringLiteral("FormaPago"), m_FormaPago);
    PropBag.insert(QStringLiteral("Banco"), m_Banco);
    PropBag.insert(QStringLiteral("NumCheque"), m_NumCheque);
    PropBag.insert(QStringLiteral("Habilitado"), m_Habilitado);
}

void FormaDePagoQYV::UserControl_ReadProperties(const QVariantMap& PropBag)
{
    // Values are only stored: no setter runs, so the fields keep showing what they showed before
    // the load.
    m_Importe = ocx::readProperty(PropBag, QStringLiteral("Importe"), m_Importe);
    m_FormaPago = ocx::readProperty(PropBag, QStringLiteral("FormaPago"), m_FormaPago);
    m_Banco = ocx::readProperty(PropBag, QStringLiteral("Banco"), m_Banco);
    m_NumCheque = ocx::readProperty(PropBag, QStringLiteral("NumCheque"), m_NumCheque);
    m_Habilitado = ocx::readProperty(PropBag, QStringLiteral("Habilitado"), m_Habilitado);
    // Every load opens the database again and rebuilds the list.
    Carga_Bancos(*cboBanco_, true);
}

// ---- Bank list ----

QString FormaDePagoQYV::Codigo_Banco(const QString& entrada)
{
    // Works because every entry ends with its two-character code: a name, 100 spaces and "02" give
    // "02", the no-bank entry gives "XX".
    return entrada.right(2);
}

void FormaDePagoQYV::Carga_Bancos(QComboBox& lista, bool conNinguno)
{
    // Filling the list is no choice of the user's.
    const QSignalBlocker bloqueo(lista);
    lista.clear();
    // On a failed open the connection message has been shown already, and the list keeps only the
    // optional no-bank entry.
    const bool abierta = ModMain::Abre_BaseDatos();
    lista.clear();
    if (conNinguno)
        lista.addItem(QString(137, QLatin1Char(' ')) + CodigoNinguno);
    if (abierta) {
        try {
            // "004" and "00" are bound as positional parameters; rows come ordered by name.
            const db::Recordset bancos = ModMain::Contexto().BaseDatos.query(
                QStringLiteral("SELECT Funcion, Argumento FROM PARAM WHERE Numero = ? AND Argumento <> ? "
                               "ORDER BY Funcion"),
                {CatalogoBancos, ArgumentoTitulo});
            for (int fila = 0; fila < bancos.recordCount(); ++fila)
                lista.addItem(db::Recordset::textOf(bancos.valueAt(fila, 0)).left(AnchoNombreBanco)
                              + QString(100, QLatin1Char(' ')) + db::Recordset::textOf(bancos.valueAt(fila, 1)));
        } catch (const db::DbError&) {
            // A database without the catalogue leaves the choice of no bank.
        }
    }
    // Nothing is selected; signals are still blocked, so cboBanco_Click does not run and Banco
    // keeps its value.
    lista.setCurrentIndex(-1);
    // The open list is wide enough for every name; the closed one shows
    // what its width allows.
    int anchoNombres = 0;
    // Measures only the trimmed name part, not the padding and the code.
    for (int i = 0; i < lista.count(); ++i)
        anchoNombres = qMax(anchoNombres, lista.fontMetrics().horizontalAdvance(lista.itemText(i).left(AnchoNombreBanco).trimmed()));
    // Sets the open list's minimum width with a margin of two average characters; the closed box
    // keeps its geometry width.
    lista.view()->setMinimumWidth(anchoNombres + 2 * lista.fontMetrics().averageCharWidth());
}

// ---- Handlers ----

void FormaDePagoQYV::OptPago_Click(int Index)
{
    // Cash locks the fields, selects no bank, dims the labels and stores "E" without emitting
    // FormaPagoChanged, so a user's click is stored without a notice.
    if (Index == 0) {
        Bloquea_Banco_Cheque();
        Selecciona_Ninguno();
        Label4_->setEnabled(false);
        Label5_->setEnabled(false);
        m_FormaPago = QStringLiteral("E");
        return;
    }
    // Cheque opens both fields first; a zero amount locks them again below.
    Label4_->setEnabled(true);
    Label5_->setEnabled(true);
    cboBanco_->setEnabled(true);
    Pinta_Fondo(*cboBanco_, false);
    TxtNumCheque_->setEnabled(true);
    Pinta_Fondo(*TxtNumCheque_, false);
    // e.g. "1250.00" keeps cheque and stores "C", again without a signal.
    if (!Importe_Es_Cero()) {
        m_FormaPago = QStringLiteral("C");
        return;
    }
    // Nothing to pay by cheque: back to cash.
    Quita_Opcion(1);
    Bloquea_Banco_Cheque();
    Selecciona_Ninguno();
    // Through the setter, so the cash handler runs and FormaPagoChanged reports "E".
    setFormaPago(QStringLiteral("E"));
}

void FormaDePagoQYV::TxtTotal_Change()
{
    // e.g. "0.00" or "": cheque is unchecked, cash is checked (its toggled runs OptPago_Click(0)
    // too) and the fields are locked.
    if (Importe_Es_Cero()) {
        Quita_Opcion(1);
        OptPago_[0]->setChecked(true);
        Bloquea_Banco_Cheque();
        Selecciona_Ninguno();
    }
    // Importe follows whatever the field shows, even after the reset above.
    setImporte(TxtTotal_->text());
}

void FormaDePagoQYV::cboBanco_Click()
{
    // With nothing selected currentText is empty, and so is the code.
    const QString codigo = Codigo_Banco(cboBanco_->currentText());
    // No bank, no number: erasing runs TxtNumCheque_Change, which stores the empty number.
    if (codigo == CodigoNinguno)
        TxtNumCheque_->setText(QString());
    setBanco(codigo);
}

void FormaDePagoQYV::TxtNumCheque_Change()
{
    // A bank comes before its cheque number.
    if (Codigo_Banco(cboBanco_->currentText()) == CodigoNinguno)
        TxtNumCheque_->setText(QString());
    // With no entry selected (index -1) the code is empty, not "XX", so a number is kept then.
    setNumCheque(TxtNumCheque_->text());
}

// ---- Shared steps ----

void FormaDePagoQYV::Bloquea_Banco_Cheque()
{
    cboBanco_->setEnabled(false);
    Pinta_Fondo(*cboBanco_, true);
    TxtNumCheque_->setEnabled(false);
    Pinta_Fondo(*TxtNumCheque_, true);
    // Clearing runs TxtNumCheque_Change, so NumCheque becomes empty too.
    TxtNumCheque_->setText(QString());
}

void FormaDePagoQYV::Selecciona_Ninguno()
{
    // Does nothing when no entry ends in "XX", e.g. before the first load or after a fill without
    // the no-bank entry; an index change runs cboBanco_Click.
    for (int i = 0; i < cboBanco_->count(); ++i) {
        if (Codigo_Banco(cboBanco_->itemText(i)) == CodigoNinguno) {
            cboBanco_->setCurrentIndex(i);
            return;
        }
    }
}

// Selecting an option runs its handling, also when it was already selected.
void FormaDePagoQYV::Elige_Opcion(int Index)
{
    // setChecked on a button already checked emits no toggled, so the handler is called directly.
    if (OptPago_[Index]->isChecked())
        OptPago_Click(Index);
    else
        OptPago_[Index]->setChecked(true);
}

// Options exclude each other, yet both may be unselected.
void FormaDePagoQYV::Quita_Opcion(int Index)
{
    // An auto-exclusive button that is checked cannot be unchecked while exclusivity is on.
    OptPago_[Index]->setAutoExclusive(false);
    OptPago_[Index]->setChecked(false);
    // Restored so the next user click still unchecks the other option.
    OptPago_[Index]->setAutoExclusive(true);
}

// The amount as a whole number ("#########0"): under one half, empty and
// non-numeric texts are all 0.
bool FormaDePagoQYV::Importe_Es_Cero() const
{
    // e.g. "0.4" formats as "0" and counts as zero; "0.5", "1,250.00" and "-3" do not.
    return vb::Val(vb::Format(TxtTotal_->text(), QStringLiteral("#########0"))) == 0.0;
}
