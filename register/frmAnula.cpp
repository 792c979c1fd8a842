/*
 * Registers ranges of sales vouchers as annulled. The dialog asks for the voucher type, the series
 * and the first and last number, and Grabar stores one COMP_VTA row in state "3" whose number
 * covers the range. Form_Load marks the context with sAnula and empties TMP_IMPORTES and
 * TMP_REFERENCIA; Salir and the destructor clear the mark. The type picked in the list sets the
 * series length and key filter, and leaving a series or number field rewrites it through
 * Rellena_Rango. Grabar checks type, series and range in that order, refuses a range that crosses
 * any number stored for the same type and series, saves, reloads the owner's list and clears the
 * fields for the next range.
 */
#include "frmAnula.h"

#include "CampoEntrada.h"
#include "CheckCode.h"
#include "FrmRegistroAnula.h"
#include "ModCompras.h"
#include "ModCyV.h"
#include "ModFuncionesGenerales.h"
#include "ModGen01.h"
#include "Module1.h"
#include "Utilidades.h"
#include "Ventanas.h"
#include "mod_Combo.h"
#include "ui/ControlNames.h"
#include "ui/FocusMoves.h"
#include "ui/WindowExit.h"
#include "values/Values.h"

#include <QComboBox>
#include <QDate>
#include <QFocusEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace {

const QString TituloError = QStringLiteral("Error");
const QString Anula = QStringLiteral("ANULA");
// The longest first and last number allowed. Fija_Longitudes restores it each time the focus
// enters either number field.
constexpr int LongitudNumero = 9;
// These widths are given in twips and turned into pixels.
constexpr int AnchoTipo = 8400 / ModFuncionesGenerales::TwipsPorPixel;
constexpr int AnchoCampo = 1260 / ModFuncionesGenerales::TwipsPorPixel;
constexpr int AnchoComando = 1500 / ModFuncionesGenerales::TwipsPorPixel;

// Every voucher and range of the class, type and series; a blank series is
// stored as its placeholder.
const QString NumerosDeLaSerie = QStringLiteral(
    "SELECT num_cdp FROM COMP_VTA WHERE Tip_doc_d = ? AND Doc_id_d = ? AND Periodo = ? AND ind_accion = ? "
    "AND tip_pago = ? AND num_serie_cdp IN (?, ?)");

} // namespace

// Only a title bar is shown, without close, minimize or maximize buttons.
frmAnula::frmAnula(ContextoCyV& contexto, FrmRegistroAnula* lista)
    : QDialog(lista, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint), contexto_(contexto), lista_(lista)
{
    ui::setHoldsRecord(*this);
    ui::setEscapeStays(*this);
    setObjectName(QStringLiteral("frmAnula"));
    setWindowTitle(QStringLiteral("Anulación de Comprobantes - Ventas"));

    auto* Frame1 = new QGroupBox(QStringLiteral("Identificación del comprobante de pago"), this);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    const auto etiqueta = [Frame1](const char* nombre, const QString& texto) {
        auto* nueva = new QLabel(texto, Frame1);
        nueva->setObjectName(QLatin1String(nombre));
        return nueva;
    };
    const auto campo = [Frame1](const char* nombre, int maximo) {
        auto* nuevo = new QLineEdit(Frame1);
        nuevo->setObjectName(QLatin1String(nombre));
        nuevo->setMaxLength(maximo);
        nuevo->setFixedWidth(AnchoCampo);
        return nuevo;
    };

    auto* Label1 = etiqueta("Label1", QStringLiteral("Tipo de Comprobante:"));
    cboTipoComp_ = new QComboBox(Frame1);
    cboTipoComp_->setObjectName(QStringLiteral("cboTipoComp"));
    cboTipoComp_->setFixedWidth(AnchoTipo);
    auto* Label2 = etiqueta("Label2", QStringLiteral("Serie    :"));
    TxtNum_Serie_ = campo("TxtNum_Serie", 10);
    auto* Label3 = etiqueta("Label3", QStringLiteral("Número inicial:"));
    TxtDesde_ = campo("TxtDesde", LongitudNumero);
    auto* Label4 = etiqueta("Label4", QStringLiteral("Número Final:"));
    TxtHasta_ = campo("TxtHasta", LongitudNumero);

    ui::tieLabels({{Label1, cboTipoComp_}, {Label2, TxtNum_Serie_}, {Label3, TxtDesde_}, {Label4, TxtHasta_}});

    auto* rejilla = new QGridLayout(Frame1);
    rejilla->addWidget(Label1, 0, 0);
    rejilla->addWidget(cboTipoComp_, 0, 1, 1, 4);
    rejilla->addWidget(Label2, 1, 0);
    rejilla->addWidget(TxtNum_Serie_, 1, 1);
    rejilla->addWidget(Label3, 2, 0);
    rejilla->addWidget(TxtDesde_, 2, 1);
    rejilla->addWidget(Label4, 2, 2);
    rejilla->addWidget(TxtHasta_, 2, 3);
    // Only the empty last column stretches, so the fields keep their fixed widths at the left.
    rejilla->setColumnStretch(4, 1);

    const auto comando = [this](const char* nombre, const QString& texto) {
        auto* nuevo = new QPushButton(texto, this);
        nuevo->setObjectName(QLatin1String(nombre));
        nuevo->setAutoDefault(false);
        nuevo->setMinimumWidth(AnchoComando);
        return nuevo;
    };
    cmdGrabar_ = comando("cmdGrabar", QStringLiteral("&Grabar"));
    CmdSalir_ = comando("CmdSalir", QStringLiteral("&Salir"));
    auto* comandos = new QHBoxLayout;
    comandos->addStretch();
    comandos->addWidget(cmdGrabar_);
    comandos->addWidget(CmdSalir_);

    auto* ventana = new QVBoxLayout(this);
    ventana->addWidget(Frame1);
    ventana->addLayout(comandos);
    // The dialog takes the size of its contents and cannot be resized.
    ventana->setSizeConstraint(QLayout::SetFixedSize);

    // Each handler runs through ModCyV::Protegido with the context rather than being connected
    // directly.
    const auto protegido = [this](void (frmAnula::*manejador)()) {
        return [this, manejador] { ModCyV::Protegido(contexto_, [this, manejador] { (this->*manejador)(); }); };
    };
    // QComboBox emits activated only when the user makes a choice. Filling the list or clearing it
    // in Limpia_variables therefore does not run cboTipoComp_Click.
    connect(cboTipoComp_, &QComboBox::activated, this, protegido(&frmAnula::cboTipoComp_Click));
    connect(cmdGrabar_, &QPushButton::clicked, this, protegido(&frmAnula::cmdGrabar_Click));
    connect(CmdSalir_, &QPushButton::clicked, this, protegido(&frmAnula::CmdSalir_Click));

    CampoEntrada::Configura(*cboTipoComp_);
    // The series key filter reads sTipoComp_, the type from the last choice in the list, along
    // with the text already typed.
    CampoEntrada::Configura(*TxtNum_Serie_, [this](int tecla) {
        return ModCompras::Filtra_Serie_Anulada(sTipoComp_, TxtNum_Serie_->text(), tecla);
    });
    for (QLineEdit* numero : {TxtDesde_, TxtHasta_})
        CampoEntrada::Configura(*numero, [](int tecla) { return Utilidades::Filtra_Numero(tecla); });
    // The window watches focus on these three fields for Fija_Longitudes and Rellena.
    for (QLineEdit* linea : {TxtNum_Serie_, TxtDesde_, TxtHasta_})
        linea->installEventFilter(this);
}

frmAnula::~frmAnula()
{
    // However the window ends, the voucher window's lists are its own again.
    contexto_.sAnula.clear();
}

// ---- Load ----

void frmAnula::Form_Load()
{
    // The mark stays until Salir or the destructor clears it.
    contexto_.sAnula = Anula;
    Vacia_Temporales();
    Set_etiquetas();
    {
        // The blocker silences the list while it is cleared and refilled from the type catalogue,
        // and no type is left chosen.
        const QSignalBlocker bloqueo(cboTipoComp_);
        cboTipoComp_->clear();
        Module1::Carga_TipoComprobante(contexto_, QStringLiteral("01"), *cboTipoComp_,
                                       Module1::CatalogoTipoComprobante, false, {});
        cboTipoComp_->setCurrentIndex(-1);
    }
    // When the window has an owner list, it is centred on that list.
    mod_Combo::Fija_Ancho_Combo(*this, *cboTipoComp_, 55);
    if (lista_)
        ModFuncionesGenerales::Centra_Formulario(*lista_, *this);
}

void frmAnula::Set_etiquetas()
{
    // Under option "4", the title names vouchers that were not issued.
    if (contexto_.sOpcion == QLatin1String("4"))
        setWindowTitle(QStringLiteral("Anulación de Comprobantes de venta no emitidos"));
}

void frmAnula::Vacia_Temporales()
{
    // A failure is reported and the work goes on.
    ModFuncionesGenerales::Ejecuta_SQL(contexto_, QStringLiteral("DELETE FROM TMP_IMPORTES"));
    ModFuncionesGenerales::Ejecuta_SQL(contexto_, QStringLiteral("DELETE FROM TMP_REFERENCIA"));
}

// ---- Fields ----

QString frmAnula::Tipo_Elegido() const
{
    // The code is the first two characters of the chosen entry. With nothing chosen it is empty,
    // which Valida_Datos refuses.
    return cboTipoComp_->currentText().trimmed().left(2);
}

void frmAnula::cboTipoComp_Click()
{
    sTipoComp_ = Tipo_Elegido();
    // Type "99" empties both numbers. The series is emptied for every type, since its length and
    // filter follow the type.
    if (sTipoComp_ == QLatin1String("99")) {
        TxtDesde_->clear();
        TxtHasta_->clear();
    }
    TxtNum_Serie_->clear();
}

void frmAnula::Fija_Longitudes(QObject* campo)
{
    // On every focus entry, the series length follows sTipoComp_. The number lengths are reset
    // only when a number field is entered.
    TxtNum_Serie_->setMaxLength(ModCompras::Longitud_Serie_Anulada(sTipoComp_));
    if (campo == TxtDesde_ || campo == TxtHasta_) {
        TxtDesde_->setMaxLength(LongitudNumero);
        TxtHasta_->setMaxLength(LongitudNumero);
    }
}

void frmAnula::Rellena(QLineEdit* campo)
{
    // On leaving a field, its text becomes Rellena_Rango's result for the field's maximum length,
    // and that form is what gets checked and stored.
    campo->setText(ModCompras::Rellena_Rango(campo->text(), campo->maxLength()));
}

bool frmAnula::eventFilter(QObject* objeto, QEvent* evento)
{
    // The filter is installed only on the three QLineEdits, so the cast holds. Each event is still
    // passed on to QDialog.
    if (ui::focusEntered(*evento))
        Fija_Longitudes(objeto);
    else if (ui::focusLeft(*evento))
        Rellena(static_cast<QLineEdit*>(objeto));
    return QDialog::eventFilter(objeto, evento);
}

// ---- Checks ----

bool frmAnula::Valida_Datos()
{
    // The checks stop at the first failure, each with its own message. The focus returns only to a
    // field that is still enabled.
    const QString tipo = Tipo_Elegido();
    if (tipo.isEmpty()) {
        ModGen01::Mensaje_Error(QStringLiteral("Debe registrar el tipo de comprobante"), TituloError);
        if (cboTipoComp_->isEnabled())
            cboTipoComp_->setFocus();
        return false;
    }
    if (!Valida_Serie(tipo, TxtNum_Serie_->text())) {
        if (TxtNum_Serie_->isEnabled())
            TxtNum_Serie_->setFocus();
        return false;
    }
    if (!Valida_NumeroDocumento())
        return false;
    // Existe_serie_numero is true when no stored number crosses the new range, so false means the
    // range is already taken.
    if (!Existe_serie_numero()) {
        ModGen01::Mensaje_Error(QStringLiteral("El Comprobante ya fue registrado o anulado"), TituloError);
        return false;
    }
    return true;
}

bool frmAnula::Valida_Serie(const QString& tipo, const QString& serie)
{
    const ModCompras::Respuesta respuesta = ModCompras::Valida_Serie_Anulada(tipo, serie);
    if (!respuesta.valido)
        ModGen01::Mensaje_Error(respuesta.mensaje, respuesta.titulo);
    return respuesta.valido;
}

bool frmAnula::Valida_NumeroDocumento()
{
    const ModCompras::Respuesta respuesta = ModCompras::Valida_Rango(TxtDesde_->text(), TxtHasta_->text());
    if (!respuesta.valido)
        ModGen01::Mensaje_Error(respuesta.mensaje, respuesta.titulo);
    return respuesta.valido;
}

bool frmAnula::Existe_serie_numero()
{
    const ModCompras::Rango nuevo{vb::Val(TxtDesde_->text().trimmed()), vb::Val(TxtHasta_->text().trimmed())};
    const QString serie = TxtNum_Serie_->text();
    // The series is looked up both as typed and in its stored form, which also covers a blank
    // series.
    const db::Recordset filas = contexto_.Conexion.query(
        NumerosDeLaSerie, {ModCyV::TipoRuc, contexto_.sRuc, contexto_.sPeriodo, contexto_.sOpcion, Tipo_Elegido(),
                           serie, ModCompras::Serie_Guardada(serie)});
    // Any stored number that crosses the new range, single or a range, refuses it; an empty result
    // accepts.
    for (int fila = 0; fila < filas.recordCount(); ++fila) {
        if (ModCompras::Se_Cruzan(ModCompras::Rango_De_Numero(db::Recordset::textOf(filas.valueAt(fila, 0))), nuevo))
            return false;
    }
    return true;
}

// ---- Save ----

bool frmAnula::Graba_comprobante()
{
    const QString tipo = Tipo_Elegido();
    // The whole range is stored as one number built by Numero_Rango.
    const QString numero = ModCompras::Numero_Rango(TxtDesde_->text(), TxtHasta_->text());
    qint32 correlativo = 0;
    // The row and its correlative are built inside one transaction. A DbError leaving it is caught
    // in cmdGrabar_Click.
    ModCyV::En_Transaccion(contexto_, [&] {
        db::Recordset fila = contexto_.Conexion.newRecord(QStringLiteral("COMP_VTA"));
        fila.setValue(QStringLiteral("Tip_doc_d"), ModCyV::TipoRuc);
        fila.setValue(QStringLiteral("Doc_id_d"), contexto_.sRuc);
        fila.setValue(QStringLiteral("Periodo"), contexto_.sPeriodo);
        fila.setValue(QStringLiteral("ind_accion"), contexto_.sOpcion);
        fila.setValue(QStringLiteral("tip_registro"), QStringLiteral("02"));
        fila.setValue(QStringLiteral("tip_pago"), tipo);
        fila.setValue(QStringLiteral("fec_emision"), QDate(1900, 1, 1));
        fila.setValue(QStringLiteral("num_serie_cdp"), ModCompras::Serie_Guardada(TxtNum_Serie_->text()));
        fila.setValue(QStringLiteral("num_cdp"), numero);
        // The correlative is drawn inside the transaction and copied to the context only after the
        // transaction ends.
        correlativo = ModCyV::Get_Correl_ID(contexto_, 0);
        fila.setValue(QStringLiteral("num_correl"), correlativo);
        fila.setValue(QStringLiteral("tip_persona"), QStringLiteral("99"));
        fila.setValue(QStringLiteral("tip_docsel"), QStringLiteral("99"));
        fila.setValue(QStringLiteral("num_docsel"), QStringLiteral("99"));
        fila.setValue(QStringLiteral("ind_estado"), QStringLiteral("3"));
        fila.setValue(QStringLiteral("ind_FueraPlazo"), QStringLiteral(""));
        // cNumero is generated from the row as filled so far, so it follows the series and number
        // set above.
        fila.setValue(QStringLiteral("cNumero"), ModFuncionesGenerales::Genera_cNumero(fila, 9));
        contexto_.Conexion.insert(QStringLiteral("COMP_VTA"), fila);
        return true;
    });
    contexto_.nCorrelativo = correlativo;
    // The temporary tables are emptied again for the next range.
    Vacia_Temporales();
    ModGen01::Mensaje_Info(QStringLiteral("La información fue grabada satisfactoriamente. "), windowTitle());
    return true;
}

// ---- Commands ----

void frmAnula::cmdGrabar_Click()
{
    // A failed check leaves the fields as typed so they can be corrected.
    if (!Valida_Datos())
        return;
    try {
        if (!Graba_comprobante())
            return;
    } catch (const db::DbError& error) {
        // The transaction is undone; the window closes as on Salir.
        ModGen01::Muestra_Error_BD(contexto_.EnTransaccion, error);
        CmdSalir_Click();
        return;
    }
    // After a save, the owner's list is reloaded and the fields cleared, and the window stays open
    // for the next range.
    if (lista_)
        lista_->CargaGrillaRegistro();
    Limpia_variables();
    ui::markSaved(*this);
}

void frmAnula::Limpia_variables()
{
    // Type and series are unlocked and every field emptied. sTipoComp_ keeps the last choice until
    // the list is used again.
    cboTipoComp_->setEnabled(true);
    TxtNum_Serie_->setEnabled(true);
    cboTipoComp_->setCurrentIndex(-1);
    TxtNum_Serie_->clear();
    TxtDesde_->clear();
    TxtHasta_->clear();
}

void frmAnula::CmdSalir_Click()
{
    // The mark is cleared here and again in the destructor.
    contexto_.sAnula.clear();
    reject();
}
