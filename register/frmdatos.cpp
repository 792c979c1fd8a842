/*
 * Registers one tax period for one of the user's declarants. The constructor builds the controls
 * and routes each button and combo handler through ModCyV::Protegido with the shared context.
 * Form_Load fills the RUC combo from the declarant query and fixes the window's size. Choosing a
 * RUC copies the name part of the combo text into the locked name box. Aceptar runs
 * Valida_Periodo, which stores the accepted period in periodo_. Grabar then reads periodo_ and
 * inserts the DATA_CONTRIB row only when no row with the same type, RUC and period exists.
 */
#include "frmdatos.h"

#include "Catalogos.h"
#include "CheckCode.h"
#include "ModCyV.h"
#include "ModGen01.h"
#include "Ventanas.h"
#include "CampoEntrada.h"
#include "clock/Clock.h"
#include "mod_Combo.h"
#include "ui/ControlNames.h"
#include "ui/FocusMoves.h"
#include "ui/Application.h"
#include "ui/Palette.h"
#include "ui/WindowExit.h"

#include <QComboBox>
#include <algorithm>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

// Titles shared by the refusal boxes. PrimerAnio is the earliest year accepted, and the same text
// is spliced into its refusal message.
const QString TituloValidacion = QStringLiteral("Validación");
const QString TituloError = QStringLiteral("Error");
const QString PrimerAnio = QStringLiteral("1993");
constexpr int TwipsPorPixel = ModFuncionesGenerales::TwipsPorPixel;

// Accepts only ASCII '0' to '9'. An empty text passes, because all_of is true on an empty range,
// so a caller must check the length as well.
bool sonDigitos(const QString& texto)
{
    return std::all_of(texto.cbegin(), texto.cend(), [](QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); });
}

} // namespace

frmdatos::frmdatos(ContextoCyV& contexto, QWidget* owner)
    : QDialog(owner, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint), contexto_(contexto), owner_(owner)
{
    ui::setHoldsRecord(*this);
    setObjectName(QStringLiteral("frmdatos"));
    setWindowTitle(QStringLiteral("Datos del Contribuyente"));

    const auto etiqueta = [this](const char* nombre, const QString& texto, QWidget* campo = nullptr) {
        auto* nueva = new QLabel(texto, this);
        nueva->setObjectName(QLatin1String(nombre));
        if (campo)
            ui::tieLabel(*nueva, *campo);
        return nueva;
    };
    CmbRuc_ = new QComboBox(this);
    CmbRuc_->setObjectName(QStringLiteral("CmbRuc"));
    CmbRuc_->setEditable(false);
    txtnombre_ = new QLineEdit(this);
    txtnombre_->setObjectName(QStringLiteral("txtnombre"));
    txtnombre_->setMaxLength(40);
    // The name is for display only: it is disabled and filled from the chosen combo item.
    txtnombre_->setEnabled(false);
    ui::setLockedLook(*txtnombre_);
    mskperiodo_ = new QLineEdit(this);
    mskperiodo_->setObjectName(QStringLiteral("mskperiodo"));
    // Each '0' is a digit position, and '_' shows in displayText for every unfilled one;
    // Valida_Periodo relies on that to catch an unfinished period.
    mskperiodo_->setInputMask(QStringLiteral("00/0000;_"));
    auto* formato = etiqueta("Label1", QStringLiteral("mm/aaaa"));
    QFont negrita = formato->font();
    negrita.setBold(true);
    formato->setFont(negrita);
    cmdAceptar_ = new QPushButton(QStringLiteral("&Aceptar"), this);
    cmdAceptar_->setObjectName(QStringLiteral("cmdAceptar"));
    cmdCancelar_ = new QPushButton(QStringLiteral("&Salir"), this);
    cmdCancelar_->setObjectName(QStringLiteral("cmdCancelar"));

    auto* campos = new QGridLayout(this);
    campos->addWidget(etiqueta("lbruc", QStringLiteral("Nº de R.U.C.:"), CmbRuc_), 0, 0);
    campos->addWidget(CmbRuc_, 0, 1, 1, 2);
    campos->addWidget(etiqueta("lbnombre", QStringLiteral("Nombre/Razón Social:"), txtnombre_), 1, 0);
    campos->addWidget(txtnombre_, 1, 1, 1, 2);
    campos->addWidget(etiqueta("lbperiodo", QStringLiteral("Periodo Mensual:"), mskperiodo_), 2, 0);
    campos->addWidget(mskperiodo_, 2, 1);
    campos->addWidget(formato, 2, 2);
    auto* botones = new QHBoxLayout;
    botones->addStretch();
    botones->addWidget(cmdAceptar_);
    botones->addWidget(cmdCancelar_);
    campos->addLayout(botones, 3, 0, 1, 3);

    CampoEntrada::Configura(*CmbRuc_);
    CampoEntrada::Configura(*mskperiodo_);
    mskperiodo_->installEventFilter(this);

    // Turns a member handler into a slot that runs it inside ModCyV::Protegido with contexto_, so
    // all three handlers are wrapped the same way.
    const auto protegido = [this](void (frmdatos::*manejador)()) {
        return [this, manejador] { ModCyV::Protegido(contexto_, [this, manejador] { (this->*manejador)(); }); };
    };
    connect(CmbRuc_, &QComboBox::currentIndexChanged, this, protegido(&frmdatos::CmbRuc_Click));
    connect(cmdAceptar_, &QPushButton::clicked, this, protegido(&frmdatos::CmdAceptar_Click));
    connect(cmdCancelar_, &QPushButton::clicked, this, protegido(&frmdatos::CmdCancelar_Click));
}

void frmdatos::Form_Load()
{
    txtnombre_->clear();
    Carga_Ruc();
    // The minimum width is given in twips and converted to pixels. It is set before
    // Fija_Ancho_Combo and adjustSize so that the layout takes it into account.
    CmbRuc_->setMinimumWidth(1370 / TwipsPorPixel);
    mod_Combo::Fija_Ancho_Combo(*this, *CmbRuc_, 60);
    adjustSize();
    // Fixing the window after adjustSize locks it at the size the layout produced.
    ui::setFixedWindow(*this, width(), height());
    if (owner_)
        ModFuncionesGenerales::Centra_Formulario(*owner_, *this);
}

void frmdatos::Carga_Ruc()
{
    CmbRuc_->clear();
    const SentenciaSQL declarantes = ModFuncionesGenerales::Get_SQL_Declarantes(contexto_, QString());
    const db::Recordset filas = contexto_.Conexion.query(declarantes.texto, declarantes.parametros);
    const int numero = filas.indexOf(QStringLiteral("Doc_id_d"));
    const int nombre = filas.indexOf(QStringLiteral("Nombre"));
    // Each item is the RUC, cut to 11 characters and trimmed, then 7 blanks, then the name;
    // CmbRuc_Click and Grabar both cut the text by this layout.
    for (int fila = 0; fila < filas.recordCount(); ++fila)
        CmbRuc_->addItem(db::Recordset::textOf(filas.valueAt(fila, numero)).left(11).trimmed() + QString(7, QLatin1Char(' '))
                         + db::Recordset::textOf(filas.valueAt(fila, nombre)));
    // Nothing is chosen until the user picks a declarant.
    CmbRuc_->setCurrentIndex(-1);
}

void frmdatos::CmbRuc_Click()
{
    // For an 11-character RUC the name starts at position 18. mid(15, 50) takes 3 blanks plus up
    // to 47 name characters, and trimmed drops the blanks.
    txtnombre_->setText(CmbRuc_->currentText().mid(15, 50).trimmed());
}

bool frmdatos::eventFilter(QObject* objeto, QEvent* evento)
{
    // The whole period is selected on entry, so typing replaces it.
    if (objeto == mskperiodo_ && ui::focusEntered(*evento))
        CampoEntrada::Selecciona_Texto(*mskperiodo_);
    return QDialog::eventFilter(objeto, evento);
}

void frmdatos::CmdAceptar_Click()
{
    // Outside mode "1" the button returns silently: nothing is checked and nothing is saved.
    if (contexto_.sOpcion != QLatin1String("1"))
        return;
    if (!Valida_Periodo())
        return;
    Grabar();
}

void frmdatos::Rechaza(const QString& mensaje, const QString& titulo, ui::Icon icono, QWidget* foco)
{
    ui::MsgBox(mensaje, ui::Buttons::Ok, icono, titulo);
    // Focus moves only to an enabled control; a null foco leaves focus where it is.
    if (foco && foco->isEnabled())
        foco->setFocus();
}

bool frmdatos::Valida_Periodo()
{
    if (CmbRuc_->currentIndex() < 0) {
        txtnombre_->clear();
        mskperiodo_->clear();
        Rechaza(QStringLiteral("Debe seleccionar el RUC."), TituloValidacion, ui::Icon::Exclamation, CmbRuc_);
        return false;
    }
    // The shown text: the prompt characters of an unfinished period stay in it.
    const QString mostrado = mskperiodo_->displayText();
    const QString mes = mostrado.left(2);
    const QString anio = mostrado.mid(3, 4);
    // For "03/2024", mes is "03" and anio is "2024". An unfinished "0_/2024" fails sonDigitos, so
    // the box is cleared and focus stays where it was.
    if (!sonDigitos(mes + anio) || (mes + anio).size() != 6) {
        mskperiodo_->clear();
        Rechaza(QStringLiteral("Error en el periodo. Sólo permite ingresar números"), TituloValidacion,
                ui::Icon::Information, nullptr);
        return false;
    }
    // Checked before the month, so an all-zero period gets its own message rather than the month
    // error.
    if (mes + anio == QLatin1String("000000")) {
        Rechaza(QStringLiteral("El periodo no puede ser 000000"), QStringLiteral("Mensaje"), ui::Icon::Information,
                mskperiodo_);
        return false;
    }
    // A plain string comparison is enough because mes always has two digits at this point: "00"
    // and "13" are both refused.
    if (mes < QLatin1String("01") || mes > QLatin1String("12")) {
        Rechaza(QStringLiteral("Registre correctamente el mes del periodo"), TituloError, ui::Icon::Exclamation,
                mskperiodo_);
        return false;
    }
    // This runs before the PrimerAnio check, so a year below 1901 gets this message. A year from
    // 1901 to 1992 reaches the later check only if it is not in the future.
    if (anio < QLatin1String("1901")) {
        Rechaza(QStringLiteral("El año del periodo no corresponde"), TituloError, ui::Icon::Exclamation, mskperiodo_);
        return false;
    }
    const QDate hoy = sysclock::today();
    // If today is March 2024 the bound is 202403. "04/2024" gives 202404 and is refused; "03/2024"
    // passes.
    if ((anio + mes).toInt() > hoy.year() * 100 + hoy.month()) {
        Rechaza(QStringLiteral("No se permite ingresar fecha posterior al periodo en curso"), TituloError,
                ui::Icon::Exclamation, mskperiodo_);
        return false;
    }
    if (anio < PrimerAnio) {
        Rechaza(QStringLiteral("Debe registrar su información a partir del año ") + PrimerAnio, TituloError,
                ui::Icon::Exclamation, mskperiodo_);
        return false;
    }
    // Set only after every check passes, in "YYYYMM" form, which is the form Grabar stores.
    periodo_ = anio + mes;
    return true;
}

void frmdatos::Grabar()
{
    // The item starts with the RUC followed by blanks, so trimming and then taking 11 characters
    // yields the RUC alone.
    const QString ruc = CmbRuc_->currentText().trimmed().left(11);
    const QVariantList clave = {ModCyV::TipoRuc, ruc, periodo_};
    const int registrados = contexto_.Conexion
                                .scalar(QStringLiteral("SELECT COUNT(*) FROM DATA_CONTRIB WHERE Tip_doc_d = ? "
                                                       "AND Doc_id_d = ? AND Periodo = ?"),
                                        clave)
                                .toInt();
    if (registrados > 0) {
        ModGen01::Mensaje_Error(QStringLiteral("Periodo Tributario ya fue registrado"), TituloError);
        return;
    }

    try {
        // The row is built and inserted inside En_Transaccion. cNumero is computed from the row
        // after its three key fields are set.
        ModCyV::En_Transaccion(contexto_, [&] {
            db::Recordset fila = contexto_.Conexion.newRecord(QStringLiteral("DATA_CONTRIB"));
            fila.setValue(QStringLiteral("Tip_doc_d"), ModCyV::TipoRuc);
            fila.setValue(QStringLiteral("Doc_id_d"), ruc);
            fila.setValue(QStringLiteral("Periodo"), periodo_);
            fila.setValue(QStringLiteral("cNumero"), ModFuncionesGenerales::Genera_cNumero(fila, 3));
            contexto_.Conexion.insert(QStringLiteral("DATA_CONTRIB"), fila);
            return true;
        });
    } catch (const db::DbError& error) {
        // On a database error the window closes rejected, and the success message is not shown.
        ModGen01::Muestra_Error_BD(contexto_.EnTransaccion, error);
        reject();
        return;
    }
    ModGen01::Mensaje_Info(QStringLiteral("La información fue grabada satisfactoriamente"), QStringLiteral("Información"));
    accept();
}

void frmdatos::CmdCancelar_Click()
{
    // Salir closes the window rejected without saving.
    reject();
}
