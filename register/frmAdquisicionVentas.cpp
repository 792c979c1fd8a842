/*
 * Runs the sales amounts window on the shared VentanaImportes base. The constructor sets up a
 * two-row layout and hides row 2's ISC and IGV. Form_Load fills the currency and operation lists,
 * preselects and locks an operation for some vouchers, loads TMP_IMPORTES through Carga_campos and
 * decides which boxes are open. Both list handlers act only while bCombos_ is set, and Form_Load
 * keeps it off while it fills the lists and fields. Typing goes through Cambio and Enter, which
 * recompute the totals and check each IGV; Aceptar runs Valida_Datos and then Graba_Adquisicion,
 * and both write back the rows the checks may have adjusted.
 */
#include "frmAdquisicionVentas.h"

#include "ModCyV.h"
#include "ModGen01.h"
#include "Module1.h"
#include "db/DbError.h"
#include "ui/MsgBox.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

using namespace ModImportes;

namespace {

const QString Titulo = QStringLiteral("Operaciones");
const QString EtiquetaTotal = QStringLiteral("Total de la operación en Nuevos Soles:");
const QString GravadaSoles = QStringLiteral("Operación gravada con el IGV ( Registre importes en Nuevos Soles )");
const QString NoGravadaSoles = QStringLiteral("Operación no gravada con el IGV ( Registre importes en Nuevos Soles)");
const QString GravadaDolares = QStringLiteral("Operación gravada con el IGV ( Registre importes en Dólares )");
const QString NoGravadaDolares = QStringLiteral("Operación no gravada con el IGV ( Registre importes en Dólares )");

} // namespace

frmAdquisicionVentas::frmAdquisicionVentas(ContextoCyV& contexto, QWidget* owner, const Comprobante& comprobante)
    : VentanaImportes(contexto, owner, comprobante,
                      Diseno{"frmAdquisicionVentas", Titulo, QStringLiteral("Tipo de operación:"), "LblTotalVenta",
                             EtiquetaTotal, 2, 700})
{
    // Row 2 is untaxed, so its ISC and IGV boxes and the labels at index 1 of those columns stay
    // hidden for the life of the window. The titles stay in soles until a currency is chosen.
    Titulos(false);
    for (auto* control : {static_cast<QWidget*>(Caja(ISC, 2)), static_cast<QWidget*>(Caja(IGV, 2)),
                          static_cast<QWidget*>(etiquetas_[ISC].at(1)), static_cast<QWidget*>(etiquetas_[IGV].at(1))})
        control->hide();
}

// ---- Load ----

void frmAdquisicionVentas::Form_Load()
{
    // bCargando_ stays set until Termina_Carga, so base changes made while loading do not
    // recompute the IGV in Cambio.
    bCargando_ = true;
    Module1::Carga_Combo_Param(contexto_, *cboTipoMoneda_, QStringLiteral("313"));
    cboTipoMoneda_->setCurrentIndex(-1);
    cboTipoDestino_->setEnabled(true);
    cboTipoDestino_->clear();
    Module1::Carga_Combo_Param(contexto_, *cboTipoDestino_, QStringLiteral("503"));
    cboTipoDestino_->setCurrentIndex(-1);

    // With bCombos_ off, both list handlers return at once while the lists are filled and codes
    // are chosen.
    bCombos_ = false;
    QString preelegido;
    // Voucher type "10" takes operation "4". Otherwise, under option "4", an export sale (sale
    // type "02") takes the untaxed operation "2". If the code is not in the catalogue, nothing is
    // locked.
    if (comprobante_.tipo == QLatin1String("10"))
        preelegido = QStringLiteral("4");
    else if (contexto_.sOpcion == QLatin1String("4") && Venta02())
        preelegido = QStringLiteral("2");
    // A code that is found locks the list and lays out its rows at once through the list handler,
    // with bCombos_ set only for that call.
    if (!preelegido.isEmpty() && Elige_Codigo(cboTipoDestino_, preelegido)) {
        cboTipoDestino_->setEnabled(false);
        bCombos_ = true;
        cboTipoDestino_Click();
    }
    // Off again, so that if a handler runs while Carga_campos chooses the stored currency and
    // operation, it returns without touching the boxes.
    bCombos_ = false;
    Carga_campos();
    bCombos_ = true;
    Deshabilita();
    Calcula_montos();

    const bool sinISC = Sin_ISC_Venta(comprobante_.tipo);
    const QString operacion = Codigo_Destino();
    // ISC in each row: under operation "1" the box is opened unless the voucher type has no ISC,
    // and a box left disabled is emptied. A voucher type without ISC closes the box in both rows,
    // whatever the operation.
    for (int r = 1; r <= 2; ++r) {
        QLineEdit* isc = Caja(ISC, r);
        if (operacion == QLatin1String("1")) {
            if (!sinISC)
                isc->setEnabled(true);
            if (!isc->isEnabled())
                isc->clear();
        }
        if (sinISC)
            Cierra_Caja(isc);
    }
    // When an export sale is modified, the row its stored operation does not use is closed:
    // operation "1" closes row 2, and "2" closes row 1.
    if (Venta02() && contexto_.sModo == QLatin1String("MODIFICA")) {
        if (operacion == QLatin1String("1"))
            Cierra_Fila(2);
        else if (operacion == QLatin1String("2"))
            Cierra_Fila(1);
    }
    Termina_Carga();
}

void frmAdquisicionVentas::Carga_campos()
{
    // With no lines in TMP_IMPORTES, the form stays blank. The currency and the operation come
    // from the first line only.
    const QList<Linea> lineas = Lee_Importes(contexto_);
    if (lineas.isEmpty())
        return;
    const Linea& primera = lineas.first();
    Elige_Codigo(cboTipoMoneda_, primera.tip_moneda.trimmed());
    // In dollars, the exchange rate label and box are shown, filled with Tipo_Cambio_Fecha's rate.
    if (Dolares()) {
        LblTipoCambio_->show();
        TxtTipoCambio_->show();
        Pinta(TxtTipoCambio_, true);
        TxtTipoCambio_->setText(Tipo_Cambio_Fecha());
    }
    const QString operacion = primera.cod_destino.trimmed();
    Elige_Codigo(cboTipoDestino_, operacion);
    const QList<int> filas = Filas_Operacion(operacion);
    Llena_Filas(filas, lineas);
}

void frmAdquisicionVentas::Deshabilita()
{
    const QString operacion = Codigo_Destino();
    // For operations using both rows, both rows are painted as open and their ISC enabled. Row 2's
    // ISC and IGV are then closed again, so only row 1 keeps an ISC.
    if (Filas_Operacion(operacion).size() == 2) {
        for (int r = 1; r <= 2; ++r) {
            Pinta_Fila(r, false);
            Caja(ISC, r)->setEnabled(true);
        }
        Apaga_Impuestos_Fila2();
        return;
    }
    // For single-row operations, a row whose base is blank or not above zero is painted as empty.
    // Under operation "2", row 1 is then also fully disabled: a stored base of 0.00 in row 1
    // leaves every row 1 box disabled.
    for (int r = 1; r <= 2; ++r) {
        const QString base = Caja(Base, r)->text().trimmed();
        const bool conBase = !base.isEmpty() && Valor(base) > Currency();
        Pinta_Fila(r, !conBase);
        if (!conBase && operacion == QLatin1String("2") && r == 1)
            for (QLineEdit* caja : Cajas_Fila(1))
                caja->setEnabled(false);
    }
    Apaga_Impuestos_Fila2();
    // For export sales, row 2's base and other taxes are only painted under operation "2" and
    // disabled under any other operation.
    if (!Venta02())
        return;
    if (operacion == QLatin1String("2")) {
        Pinta(Caja(Base, 2), false);
        Pinta(Caja(Otros, 2), false);
    } else {
        Caja(Base, 2)->setEnabled(false);
        Caja(Otros, 2)->setEnabled(false);
    }
}

// ---- Lists ----

void frmAdquisicionVentas::cboTipoDestino_Click()
{
    if (!bCombos_)
        return;
    // The total restarts at 0.00. The new operation's rows are opened with an unpainted base and
    // the rest closed, so operation "1" opens row 1 and closes row 2.
    Lbltotal_->setText(QStringLiteral("0.00"));
    const QList<int> filas = Filas_Operacion(Codigo_Destino());
    for (int r = 1; r <= 2; ++r) {
        if (filas.contains(r)) {
            Pinta(Caja(Base, r), false);
            Abre_Fila(r);
        } else {
            Cierra_Fila(r);
        }
    }
    if (filas.contains(2))
        Apaga_Impuestos_Fila2();
    if (Sin_ISC_Venta(comprobante_.tipo))
        for (int r = 1; r <= 2; ++r)
            Cierra_Caja(Caja(ISC, r));
    // The amounts are typed next, as in the purchases window; typing them
    // in the list would choose another type.
    for (int r : filas) {
        // When no base box of the operation is enabled, the focus stays where it was.
        if (Caja(Base, r)->isEnabled()) {
            Caja(Base, r)->setFocus();
            break;
        }
    }
}

void frmAdquisicionVentas::cboTipoMoneda_Click()
{
    if (!bCombos_)
        return;
    // For dollars under a type without exchange rate, the soles total is hidden. Otherwise
    // Muestra_Tipo_Cambio must succeed, or the titles and totals are left unchanged.
    if (Dolares()) {
        if (Sin_Tipo_Cambio(contexto_.nTipo)) {
            LblTotal_->hide();
            Lbltotal_->hide();
        } else if (!Muestra_Tipo_Cambio()) {
            return;
        }
        Titulos(true);
    } else {
        // For soles, the total comes back, and both the stored and the shown exchange rate are
        // dropped.
        LblTotal_->show();
        Lbltotal_->show();
        contexto_.sTipoCambio.clear();
        TxtTipoCambio_->hide();
        TxtTipoCambio_->setEnabled(false);
        TxtTipoCambio_->clear();
        LblTipoCambio_->hide();
        LblTotal_->setText(EtiquetaTotal);
        Titulos(false);
    }
    Calcula_montos();
}

// ---- Commands ----

void frmAdquisicionVentas::CmdSalir_Click()
{
    reject();
}

// ---- Calculations and checks ----

bool frmAdquisicionVentas::Valida_IGV(int fila)
{
    // Revisa_IGV_Venta may change the row's values, so they are written back before Revisa_IGV
    // gives the result.
    Fila valores = Lee_Fila(fila);
    const RevisionIGV revision = Revisa_IGV_Venta(valores, fila, comprobante_.tipo, contexto_.sTasaIGV);
    Escribe_Fila(fila, valores);
    return Revisa_IGV(fila, revision);
}

bool frmAdquisicionVentas::Valida_Datos()
{
    // The check works on a copy of the window's data, with Confirma passed as its callback. The
    // exchange rate goes in only for dollars under a type that uses one.
    DatosVenta datos;
    datos.comprobante = comprobante_;
    datos.nTipo = contexto_.nTipo;
    datos.tasaIGV = contexto_.sTasaIGV;
    datos.moneda = Codigo_Moneda();
    datos.operacion = Codigo_Destino();
    if (Dolares() && !Sin_Tipo_Cambio(contexto_.nTipo))
        datos.tipoCambio = Tipo_Cambio_Fecha();
    datos.filas = Lee_Filas();

    const Rechazo rechazo = Valida_Datos_Venta(datos, Confirma);
    // The rows are written back even on rejection, so values the check adjusted appear either way.
    Escribe_Filas(datos.filas);
    if (!rechazo.valido)
        Muestra_Rechazo(rechazo);
    return rechazo.valido;
}

bool frmAdquisicionVentas::Graba_Adquisicion()
{
    const QString moneda = Codigo_Moneda();
    const bool sinCambio = Sin_Tipo_Cambio(contexto_.nTipo);
    // The rate is saved only for currency code "2" under a type that uses one. If
    // Tipo_Cambio_Para_Grabar fails, nothing is written.
    const bool conCambio = moneda == QLatin1String("2") && !sinCambio;
    QString tasa;
    if (!Tipo_Cambio_Para_Grabar(conCambio, tasa))
        return false;
    QList<Fila> filas = Lee_Filas();
    // Lineas_Venta may adjust the rows, which go back to the boxes before Graba_Lineas runs; a
    // failure there stops the save.
    const QList<Linea> lineas = Lineas_Venta(filas, Codigo_Destino(), moneda);
    Escribe_Filas(filas);
    if (!Graba_Lineas(lineas))
        return false;
    // After saving, the context keeps the rate as the box shows it. A soles save under a
    // rate-using type clears it, and a type without a rate leaves it unchanged.
    if (conCambio) {
        TxtTipoCambio_->setText(Tipo_Cambio_Mostrado(tasa));
        contexto_.sTipoCambio = TxtTipoCambio_->text();
    } else if (!sinCambio) {
        contexto_.sTipoCambio.clear();
    }
    ModGen01::Mensaje_Info(MensajeGrabado, windowTitle());
    return true;
}

// ---- Amount boxes ----

void frmAdquisicionVentas::Cambio(Columna columna, int fila)
{
    // Nothing is recomputed while Punto_Inicial holds for the edited box.
    if (Punto_Inicial(Caja(columna, fila)))
        return;
    Calcula_montos();
    // A base edit recomputes the IGV only in row 1, and only for an enabled box outside loading.
    // Emptying any base also empties that row's IGV.
    if (columna == Base) {
        if (!Caja(Base, fila)->isEnabled() || bCargando_)
            return;
        if (Caja(Base, fila)->text().isEmpty())
            Caja(IGV, fila)->clear();
        else if (fila == 1)
            Calcula_BaseImponible_interna(1);
    } else if (columna == ISC && comprobante_.tipoCompra == QLatin1String("01")) {
        Calcula_BaseImponible_interna(fila);
    }
}

void frmAdquisicionVentas::Enter(Columna columna, int fila)
{
    QLineEdit* caja = Caja(columna, fila);
    // A zero base is refused with a message, and a failed IGV check is refused too; both keep the
    // focus on the box. Otherwise Avanza moves on.
    if (columna == Base && Valor(caja->text()) == Currency()) {
        ui::MsgBox(QStringLiteral("Debe ingresar la base imponible"), ui::Buttons::Ok, ui::Icon::Critical,
                   windowTitle());
        caja->setFocus();
        return;
    }
    if (columna == IGV && !Valida_IGV(fila)) {
        caja->setFocus();
        return;
    }
    Avanza();
}

int frmAdquisicionVentas::Enteros(Columna columna) const
{
    // ISC boxes allow 12 integer digits; the others allow 10.
    return columna == ISC ? 12 : 10;
}

QString frmAdquisicionVentas::Patron_Muestra() const
{
    return QStringLiteral("#,###,###,##0.#0");
}

// ---- Helpers ----

void frmAdquisicionVentas::Abre_Fila(int fila)
{
    // The tax boxes are painted as empty before the row's boxes open. The destination handler
    // closes row 2's ISC and IGV again afterwards.
    for (Columna columna : {ISC, IGV, Otros})
        Pinta(Caja(columna, fila), false);
    for (QLineEdit* caja : Cajas_Fila(fila))
        Abre_Caja(caja);
}

void frmAdquisicionVentas::Cierra_Fila(int fila)
{
    for (QLineEdit* caja : Cajas_Fila(fila))
        Cierra_Caja(caja);
}

void frmAdquisicionVentas::Apaga_Impuestos_Fila2()
{
    Cierra_Caja(Caja(ISC, 2));
    Cierra_Caja(Caja(IGV, 2));
}

void frmAdquisicionVentas::Titulos(bool dolares)
{
    Titula_Fila(1, dolares ? GravadaDolares : GravadaSoles);
    Titula_Fila(2, dolares ? NoGravadaDolares : NoGravadaSoles);
}

bool frmAdquisicionVentas::Venta02() const
{
    return comprobante_.tipoCompra == QLatin1String("02");
}
