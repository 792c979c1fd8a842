/*
 * Entry dialog for one day's buying and selling exchange rates, opened from FrmTipoCambio. In
 * "MODIFICA" mode Form_Load copies the list's current row into the fields and locks the date. The
 * event filter and the text-change slot keep both rate boxes numeric with at most three decimals.
 * Aceptar checks the date and both rates, then Graba inserts or updates, inside a transaction, the
 * TIPOCAMBIO row keyed by RUC type, contexto_.sRuc and the day. After a save the list reloads;
 * "NUEVO" mode stays open with the rates cleared, and "MODIFICA" closes. contexto_.sModoTC drives
 * both loading and saving, so it must be set before Form_Load.
 */
#include "FrmRegTipoC.h"

#include "CampoEntrada.h"
#include "CheckCode.h"
#include "FrmTipoCambio.h"
#include "ModCyV.h"
#include "ModFuncionesGenerales.h"
#include "ModGen01.h"
#include "Utilidades.h"
#include "Ventanas.h"
#include "ui/ControlNames.h"
#include "ui/FocusMoves.h"
#include "ui/Palette.h"
#include "ui/WindowExit.h"
#include "values/Values.h"

#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <cmath>

namespace {

constexpr int TwipsPorPixel = ModFuncionesGenerales::TwipsPorPixel;
const QString Titulo = QStringLiteral("Tipo de cambio");
// This is what the masked date box displays when no digit has been typed, and the checks compare
// against it.
const QString FechaVacia = QStringLiteral("__/__/____");
const QString FormatoTasa = QStringLiteral("##0.000");
// A rate shows three decimals and is at most seven characters long, as in "999.999".
constexpr int LargoTasa = 7;
constexpr int DigitosTasa = 3;

bool Es_Blanco(const QString& texto)
{
    return texto.trimmed().isEmpty();
}

// Blank text does not count as "not a number" here, so callers that need a value test Es_Blanco
// separately.
bool No_Es_Numero(const QString& texto)
{
    return !vb::IsNumeric(texto) && !Es_Blanco(texto);
}

} // namespace

FrmRegTipoC::FrmRegTipoC(ContextoCyV& contexto, FrmTipoCambio& lista)
    : QDialog(&lista, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint), contexto_(contexto), lista_(lista)
{
    ui::setHoldsRecord(*this);
    setObjectName(QStringLiteral("FrmRegTipoC"));
    setWindowTitle(Titulo);

    const auto etiqueta = [this](const char* nombre, const QString& texto) {
        auto* nueva = new QLabel(texto, this);
        nueva->setObjectName(QLatin1String(nombre));
        return nueva;
    };
    const auto caja = [this](const char* nombre) {
        auto* nueva = new QLineEdit(this);
        nueva->setObjectName(QLatin1String(nombre));
        nueva->setFixedWidth(1200 / TwipsPorPixel);
        return nueva;
    };

    auto* Frame1 = new QGroupBox(QStringLiteral("Registro del tipo de cambio"), this);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    mskFec_TC_ = caja("mskFec_TC");
    // The mask accepts only digits and shows unfilled places as '_', which is why an empty date
    // reads as FechaVacia.
    mskFec_TC_->setInputMask(QStringLiteral("00/00/0000;_"));
    TxtMtoCompra_ = caja("TxtMtoCompra");
    TxtMtoVenta_ = caja("TxtMtoVenta");

    auto* campos = new QGridLayout(Frame1);
    const auto fila = [campos](int n, QLabel* rotulo, QWidget* campo) {
        campos->addWidget(rotulo, n, 0);
        campos->addWidget(campo, n, 1);
        // Side by side in the frame once laid out.
        ui::tieLabel(*rotulo, *campo);
    };
    fila(0, etiqueta("LblFecha", QStringLiteral("Fecha")), mskFec_TC_);
    fila(1, etiqueta("Label7", QStringLiteral("Promedio ponderado compra")), TxtMtoCompra_);
    fila(2, etiqueta("Label2", QStringLiteral("Promedio ponderado venta")), TxtMtoVenta_);
    campos->setColumnStretch(2, 1);

    auto* CmdAceptar = new QPushButton(QStringLiteral("Aceptar"), this);
    CmdAceptar->setObjectName(QStringLiteral("CmdAceptar"));
    CmdAceptar->setAutoDefault(false);
    auto* CmdSalir = new QPushButton(QStringLiteral("Salir"), this);
    CmdSalir->setObjectName(QStringLiteral("CmdSalir"));
    CmdSalir->setAutoDefault(false);
    auto* botones = new QHBoxLayout;
    botones->addStretch();
    botones->addWidget(CmdAceptar);
    botones->addWidget(CmdSalir);

    auto* ventana = new QVBoxLayout(this);
    ventana->addWidget(Frame1);
    ventana->addLayout(botones);

    // The date box moves on with Enter only once its date is accepted.
    CampoEntrada::Rechaza_Pegado(*mskFec_TC_);
    mskFec_TC_->installEventFilter(this);
    // Both rate boxes share the event filter and the change handler; the lambda passes along which
    // box changed.
    for (QLineEdit* monto : {TxtMtoCompra_, TxtMtoVenta_}) {
        CampoEntrada::Configura(*monto);
        monto->installEventFilter(this);
        connect(monto, &QLineEdit::textChanged, this, [this, monto] { Monto_Change(*monto); });
    }

    const auto protegido = [this](void (FrmRegTipoC::*manejador)()) {
        return [this, manejador] { ModCyV::Protegido(contexto_, [this, manejador] { (this->*manejador)(); }); };
    };
    connect(CmdAceptar, &QPushButton::clicked, this, protegido(&FrmRegTipoC::CmdAceptar_Click));
    connect(CmdSalir, &QPushButton::clicked, this, protegido(&FrmRegTipoC::CmdSalir_Click));
}

void FrmRegTipoC::Form_Load()
{
    // In "NUEVO" mode the fields start empty and the date stays editable.
    if (contexto_.sModoTC == QLatin1String("MODIFICA"))
        Carga_campos();
    adjustSize();
    // The size is fixed only after the fields may have been loaded.
    setFixedSize(size());
    ModFuncionesGenerales::Centra_Formulario(lista_, *this);
}

void FrmRegTipoC::Carga_campos()
{
    // The list's columns 0, 1 and 2 hold the date, the buying rate and the selling rate.
    mskFec_TC_->setText(lista_.Columna(0));
    TxtMtoCompra_->setText(vb::Format(lista_.Columna(1), FormatoTasa));
    TxtMtoVenta_->setText(vb::Format(lista_.Columna(2), FormatoTasa));
    // The date is the row's key and Graba updates by it, so it cannot change while modifying.
    mskFec_TC_->setEnabled(false);
    ui::paintLocked(*mskFec_TC_, true);
}

void FrmRegTipoC::Limpia_variables()
{
    TxtMtoCompra_->clear();
    TxtMtoVenta_->clear();
    mskFec_TC_->setFocus();
}

// ---- Field events ----

bool FrmRegTipoC::eventFilter(QObject* objeto, QEvent* evento)
{
    if (objeto == mskFec_TC_) {
        if (ui::focusEntered(*evento)) {
            FechaTC_GotFocus();
        } else if (evento->type() == QEvent::KeyPress) {
            const int tecla = static_cast<QKeyEvent*>(evento)->key();
            if (tecla == Qt::Key_Return || tecla == Qt::Key_Enter) {
                // A valid date moves focus on with a Tab; otherwise focus stays. Returning true
                // consumes the Enter key either way.
                if (Valida_fecha(QStringLiteral("fecha")))
                    ModFuncionesGenerales::Envia_Tab(QStringLiteral("TAB"));
                else
                    CampoEntrada::Retoma_Foco(*mskFec_TC_);
                return true;
            }
        }
    } else if (auto* monto = qobject_cast<QLineEdit*>(objeto); monto == TxtMtoCompra_ || monto == TxtMtoVenta_) {
        if (ui::focusEntered(*evento))
            Monto_GotFocus(*monto);
        else if (ui::focusLeft(*evento))
            Monto_LostFocus(*monto);
    }
    // Events are still passed on, so the fields receive them normally.
    return QDialog::eventFilter(objeto, evento);
}

void FrmRegTipoC::FechaTC_GotFocus()
{
    // Typing replaces the whole empty date, or the day of a date.
    CampoEntrada::Selecciona_Texto(*mskFec_TC_, 0, mskFec_TC_->displayText() == FechaVacia ? -1 : 2);
}

void FrmRegTipoC::Monto_GotFocus(QLineEdit& monto)
{
    monto.setMaxLength(LargoTasa);
    if (monto.text().isEmpty()) {
        // An empty box starts at "0.000" and is then selected, so typing replaces it.
        monto.setText(QStringLiteral("0.000"));
    } else {
        QString texto = monto.text();
        // Only the absolute value is shown, so a negative entry loses its sign on entry.
        monto.setText(vb::Format(std::abs(vb::Val(ModFuncionesGenerales::Limpia_Numero(texto))),
                                 QStringLiteral("#0.##0")));
    }
    CampoEntrada::Selecciona_Texto(monto);
}

void FrmRegTipoC::Monto_Change(QLineEdit& monto)
{
    // setText below fires textChanged again; this flag stops that nested call from re-running the
    // checks.
    if (enCambio_)
        return;
    enCambio_ = true;
    if (No_Es_Numero(monto.text())) {
        // Non-numeric text becomes "0." with the cursor after the point, so typing continues in
        // the decimals.
        monto.setText(QStringLiteral("0."));
        monto.setCursorPosition(2);
    }
    QString texto = monto.text();
    int decimales = DigitosTasa;
    // When ModCyV::Valida_Decimales rejects the text for three decimals, the box keeps only its
    // first three characters.
    if (!ModCyV::Valida_Decimales(texto, DigitosTasa, decimales, QString()))
        monto.setText(monto.text().left(3));
    enCambio_ = false;
}

void FrmRegTipoC::Monto_LostFocus(QLineEdit& monto)
{
    if (No_Es_Numero(monto.text()))
        monto.setText(QStringLiteral("0.000"));
    monto.setMaxLength(LargoTasa);
    // A blank box stays blank; any other text is shown with three decimals.
    if (!Es_Blanco(monto.text()))
        monto.setText(vb::Format(monto.text(), FormatoTasa));
}

// ---- Checks ----

bool FrmRegTipoC::Valida_fecha(const QString& etiqueta)
{
    const QString fecha = mskFec_TC_->displayText();
    if (fecha == FechaVacia) {
        ModGen01::Mensaje_Error(QStringLiteral("Debe registrar la ") + etiqueta, Titulo);
        return false;
    }
    // Dates outside this fixed span, or not real dates, are refused before the system-date check.
    if (!Utilidades::Fecha_En_Rango(fecha, QStringLiteral("01/01/1850"), QStringLiteral("01/01/2500"))) {
        ModGen01::Mensaje_Error(QStringLiteral("La ") + etiqueta + QStringLiteral(" no es válida"), Titulo);
        return false;
    }
    if (!ModGen01::Valida_Fecha_Sistema(fecha)) {
        ModGen01::Mensaje_Error(QStringLiteral("La ") + etiqueta + QStringLiteral(" no puede ser mayor a la fecha del sistema"),
                                Titulo);
        return false;
    }
    return true;
}

bool FrmRegTipoC::Valida_Monto(QLineEdit& monto, const QString& mensaje)
{
    const QString texto = monto.text();
    const bool noNumero = No_Es_Numero(texto);
    const bool blanco = Es_Blanco(texto);
    // Only numeric, non-blank text above zero passes, so "0.000" fails.
    if (!noNumero && !blanco && vb::Val(texto) > 0)
        return true;
    // Blank or non-numeric text gets the caption "Error", and zero or negative values get the
    // window title. The box is then reset, and focus moves to it only when the text was numeric or
    // blank.
    ModGen01::Mensaje_Error(mensaje, noNumero || blanco ? QStringLiteral("Error") : Titulo);
    monto.setText(QStringLiteral("0.00"));
    if (!noNumero)
        monto.setFocus();
    return false;
}

bool FrmRegTipoC::Valida_Datos()
{
    if (!Valida_fecha(QStringLiteral("fecha"))) {
        if (mskFec_TC_->isEnabled())
            mskFec_TC_->setFocus();
        return false;
    }
    // Evaluation short-circuits, so the selling rate is checked only after the buying rate passes,
    // giving one message at a time.
    return Valida_Monto(*TxtMtoCompra_, QStringLiteral("Debe registrar el monto de compra"))
           && Valida_Monto(*TxtMtoVenta_, QStringLiteral("Debe registrar el monto de venta"));
}

QDate FrmRegTipoC::Fecha() const
{
    // Aceptar validates the date before anything calls this parse.
    return QDate::fromString(mskFec_TC_->displayText(), QStringLiteral("dd/MM/yyyy"));
}

// ---- Save ----

bool FrmRegTipoC::Graba()
{
    const bool nuevo = contexto_.sModoTC == QLatin1String("NUEVO");
    const QString dia = Fecha().toString(Qt::ISODate);
    try {
        // date(fec_cambio) compares only the day, so a stored time does not hide an existing row.
        const int nReg = contexto_.Conexion
                             .scalar(QStringLiteral("SELECT COUNT(*) FROM TIPOCAMBIO WHERE Tip_doc_d = ? "
                                                    "AND Doc_id_d = ? AND date(fec_cambio) = ?"),
                                     {ModCyV::TipoRuc, contexto_.sRuc, dia})
                             .toInt();
        // In "NUEVO" mode a day that already has a rate is refused. In "MODIFICA" mode the count
        // is not used.
        if (nuevo && nReg != 0) {
            ModGen01::Mensaje_Error(QStringLiteral("El Tipo de cambio para la fecha ") + mskFec_TC_->displayText()
                                        + QStringLiteral(" ya fue ingresado. "),
                                    Titulo);
            mskFec_TC_->setFocus();
            return false;
        }

        // The flag stays raised for the whole write and is lowered on both the success path and
        // the error path.
        contexto_.bTransaccionGrabar = true;
        ModCyV::En_Transaccion(contexto_, [&] {
            db::Recordset fila;
            if (nuevo) {
                fila = contexto_.Conexion.newRecord(QStringLiteral("TIPOCAMBIO"));
                fila.setValue(QStringLiteral("Tip_doc_d"), ModCyV::TipoRuc);
                fila.setValue(QStringLiteral("Doc_id_d"), contexto_.sRuc);
                fila.setValue(QStringLiteral("fec_cambio"), Fecha());
            } else {
                fila = contexto_.Conexion.query(QStringLiteral("SELECT * FROM TIPOCAMBIO WHERE Tip_doc_d = ? "
                                                               "AND Doc_id_d = ? AND date(fec_cambio) = ?"),
                                                {ModCyV::TipoRuc, contexto_.sRuc, dia});
                if (fila.eof())
                    throw db::DbError(3021, QStringLiteral("No hay ningún registro activo."));
            }
            fila.setValue(QStringLiteral("mto_compra"), vb::Format(TxtMtoCompra_->text(), FormatoTasa));
            fila.setValue(QStringLiteral("mto_venta"), vb::Format(TxtMtoVenta_->text(), FormatoTasa));
            // cNumero is generated from the record after its rates are set, so it must come after
            // them.
            fila.setValue(QStringLiteral("cNumero"), ModFuncionesGenerales::Genera_cNumero(fila, 3));
            if (nuevo) {
                contexto_.Conexion.insert(QStringLiteral("TIPOCAMBIO"), fila);
            } else {
                contexto_.Conexion.execute(QStringLiteral("UPDATE TIPOCAMBIO SET mto_compra = ?, mto_venta = ?, cNumero = ? "
                                                          "WHERE Tip_doc_d = ? AND Doc_id_d = ? AND date(fec_cambio) = ?"),
                                           {fila.value(QStringLiteral("mto_compra")), fila.value(QStringLiteral("mto_venta")),
                                            fila.value(QStringLiteral("cNumero")), ModCyV::TipoRuc, contexto_.sRuc, dia});
            }
            return true;
        });
        contexto_.bTransaccionGrabar = false;
    } catch (const db::DbError& error) {
        contexto_.bTransaccionGrabar = false;
        ModGen01::Muestra_Error_BD(contexto_.EnTransaccion, error);
        // After a database error the message is shown and the dialog closes without saving.
        reject();
        return false;
    }
    ModGen01::Mensaje_Info(QStringLiteral("La información fue grabada satisfactoriamente. "), Titulo);
    return true;
}

void FrmRegTipoC::CmdAceptar_Click()
{
    if (!Valida_Datos() || !Graba())
        return;
    // The list reloads before this dialog clears or closes, so it shows the new rates.
    lista_.Carga_Grilla();
    if (contexto_.sModoTC == QLatin1String("NUEVO")) {
        Limpia_variables();
        ui::markSaved(*this);
    } else {
        accept();
    }
}

void FrmRegTipoC::CmdSalir_Click()
{
    reject();
}
