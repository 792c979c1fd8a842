/*
 * This is the Adquisiciones window: four rows of purchase amounts, built on VentanaImportes, with
 * the currency and destination lists. Form_Load fills the lists and selects destination 4 for
 * voucher type 10. It then loads any stored lines, opens, closes or locks boxes by voucher type,
 * purchase type and destination, and totals the rows. Edits go through Cambio, which retotals and,
 * by column, recomputes the row's IGV or base; Enter checks the IGV before moving on. Aceptar runs
 * Valida_Datos, then Graba_Adquisicion, which needs the date's exchange rate for currency "2".
 */
#include "frmAdquisicionCompras.h"

#include "FrmFormaDePago.h"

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

const QString Titulo = QStringLiteral("Adquisiciones");
const QString Cero = QStringLiteral("0.00");

// These are the captions of rows 1 to 4 in that order. Titulos picks this set or the dollar set.
const QString TitulosSoles[4] = {
    QStringLiteral("Adquis. Gravadas destinadas a operaciones gravadas y/o exportaciones ( Registre importes en Nuevos Soles )"),
    QStringLiteral("Adquis. Gravadas destin. conjuntamente a operac. gravad. y no gravad. ( Registre importes en Nuevos Soles )"),
    QStringLiteral("Adquisiciones Gravadas destinadas a operaciones no gravadas ( Registre importes en Nuevos Soles )"),
    QStringLiteral("Adquisiciones No Gravadas ( Registre importes en Nuevos Soles )"),
};
const QString TitulosDolares[4] = {
    QStringLiteral("Adquisiciones Gravadas destinadas a operaciones gravadas y/o exportaciones ( Registre importes en Dólares )"),
    QStringLiteral("Adquis. Gravadas destinadas conjuntamente a operac. gravadas y no gravadas ( Registre importes en Dólares )"),
    QStringLiteral("Adquisiciones Gravadas destinadas a operaciones no gravadas ( Registre importes en Dólares )"),
    QStringLiteral("Adquisiciones No Gravadas ( Registre importes en Dólares )"),
};

} // namespace

frmAdquisicionCompras::frmAdquisicionCompras(ContextoCyV& contexto, QWidget* owner, const Comprobante& comprobante)
    : VentanaImportes(contexto, owner, comprobante,
                      Diseno{"frmAdquisicionCompras", Titulo, QStringLiteral("Destino:"), "LblTotalCompra",
                             QStringLiteral("Total de la adquisición en Nuevos Soles:"), 4, 700})
{
    // The payment button starts disabled and hidden; Form_Load shows it only from period 200401
    // on. It sits at the left edge, on Aceptar's line and height, and follows Salir in the tab
    // order.
    CmdOperac_ = new QPushButton(QStringLiteral("&Forma de pago"), this);
    CmdOperac_->setObjectName(QStringLiteral("CmdOperac"));
    CmdOperac_->setAutoDefault(false);
    CmdOperac_->setGeometry(6, cmdGrabar_->y(), 130, cmdGrabar_->height());
    CmdOperac_->setEnabled(false);
    CmdOperac_->hide();
    setTabOrder(cmdSalir_, CmdOperac_);
    connect(CmdOperac_, &QPushButton::clicked, this, [this] { Protegido([this] { CmdOperac_Click(); }); });
    Titulos(false);
    // Row 4, the untaxed acquisitions, has no ISC or IGV.
    for (auto* control : {static_cast<QWidget*>(Caja(ISC, 4)), static_cast<QWidget*>(Caja(IGV, 4)),
                          static_cast<QWidget*>(etiquetas_[ISC].at(3)), static_cast<QWidget*>(etiquetas_[IGV].at(3))})
        control->hide();
}

// ---- Load ----

void frmAdquisicionCompras::Form_Load()
{
    // This flag is set for the whole load, so the program's own writes into the base boxes leave
    // the loaded IGV untouched in Cambio. Termina_Carga ends the load.
    bCargando_ = true;
    // Periods are compared as text, so "200312" sorts before "200401" and keeps the payment button
    // hidden.
    if (contexto_.sPeriodo >= QLatin1String("200401")) {
        CmdOperac_->setEnabled(true);
        CmdOperac_->show();
    }
    // Each list is loaded and left with no selection, so Codigo_Moneda and Codigo_Destino answer
    // "" until a choice is made or Carga_campos picks one.
    Module1::Carga_Combo_Param(contexto_, *cboTipoMoneda_, QStringLiteral("313"));
    cboTipoMoneda_->setCurrentIndex(-1);
    cboTipoDestino_->setEnabled(true);
    cboTipoDestino_->clear();
    Module1::Carga_Combo_Param(contexto_, *cboTipoDestino_, QStringLiteral("504"));
    cboTipoDestino_->setCurrentIndex(-1);
    if (Lbltotal_->text().isEmpty())
        Lbltotal_->setText(Cero);

    // The handlers are off while choosing. For type 10, when code 4 is found, the list is locked
    // and the destination Click runs once with the handlers on, so the rows are set for that
    // destination.
    bCombos_ = false;
    // Vouchers of type 10 are untaxed acquisitions only.
    if (comprobante_.tipo == QLatin1String("10") && Elige_Codigo(cboTipoDestino_, QStringLiteral("4"))) {
        cboTipoDestino_->setEnabled(false);
        bCombos_ = true;
        cboTipoDestino_Click();
    }
    bCombos_ = false;
    Carga_campos();
    bCombos_ = true;
    // This runs after the stored lines are in the rows, so the greying follows the loaded bases.
    // Calcula_montos then totals them.
    Deshabilita();
    Calcula_montos();

    // The ISC boxes are locked with their text where Sin_ISC_Compra holds for the voucher type.
    // For types 22, 03, 28, 29 and 10, all four IGV boxes are closed and emptied.
    for (int r = 1; r <= 4; ++r) {
        if (Sin_ISC_Compra(comprobante_.tipo))
            Bloquea(Caja(ISC, r));
        if (Tipo_En({"22", "03", "28", "29", "10"}))
            Cierra_Caja(Caja(IGV, r));
    }
    Termina_Carga();
}

void frmAdquisicionCompras::Carga_campos()
{
    const QList<Linea> lineas = Lee_Importes(contexto_);
    // When nothing is stored, the lists stay unselected and the rows keep what they hold.
    if (lineas.isEmpty())
        return;
    // The currency and destination come from the first stored line only.
    const QString destino = lineas.first().cod_destino.trimmed();
    Elige_Codigo(cboTipoMoneda_, lineas.first().tip_moneda.trimmed());
    Elige_Codigo(cboTipoDestino_, destino);
    // For dollars in a type that uses a rate, the date's rate is shown in its greyed box.
    if (Dolares() && !Sin_Tipo_Cambio(contexto_.nTipo)) {
        LblTipoCambio_->show();
        TxtTipoCambio_->show();
        Pinta(TxtTipoCambio_, true);
        TxtTipoCambio_->setText(Tipo_Cambio_Mostrado(Tipo_Cambio_Fecha()));
    }
    // For a single destination, say "2", the first stored line goes into row 2 only. Otherwise the
    // lines fill rows 1 to 4 in order.
    const QList<int> filas = Destino_Unico(destino) ? QList<int>{destino.toInt()} : QList<int>{1, 2, 3, 4};
    Llena_Filas(filas, lineas);
}

void frmAdquisicionCompras::Deshabilita()
{
    const QString destino = Codigo_Destino();
    // For a single destination, a row is greyed when its base is empty or not above Currency().
    // The destination's row gets its ISC enabled.
    if (Destino_Unico(destino)) {
        for (int r = 1; r <= 4; ++r) {
            const QString base = Caja(Base, r)->text().trimmed();
            Pinta_Fila(r, base.isEmpty() || Importe(base) <= Currency());
            if (r == destino.toInt())
                Caja(ISC, r)->setEnabled(true);
            // This runs after the ISC was enabled, so for these types and for row 4 the closed
            // state wins. Type 15 keeps its IGV box.
            if (Tipo_En({"03", "22", "15", "28", "29"}) || r == 4) {
                if (comprobante_.tipo != QLatin1String("15"))
                    Cierra_Caja(Caja(IGV, r));
                Cierra_Caja(Caja(ISC, r));
            }
        }
        // With nTipo 10, row 4 is never greyed, whatever its base holds.
        if (contexto_.nTipo == 10)
            Pinta_Fila(4, false);
    } else {
        // With no single destination, every row is left ungreyed with ISC enabled. Only types 03
        // and 22, and row 4, lose both ISC and IGV.
        for (int r = 1; r <= 4; ++r) {
            Pinta_Fila(r, false);
            Caja(ISC, r)->setEnabled(true);
            if (Tipo_En({"03", "22"}) || r == 4) {
                Cierra_Caja(Caja(IGV, r));
                Cierra_Caja(Caja(ISC, r));
            }
        }
    }
    // With purchase type 02, the IGV is typed and the bases of rows 1 to 3 are computed, so those
    // bases are locked with their text.
    if (Compra02())
        for (int r = 1; r <= 3; ++r)
            Bloquea(Caja(Base, r));
}

// ---- Lists ----

void frmAdquisicionCompras::cboTipoDestino_Click()
{
    // The handlers are off while the load selects items.
    if (!bCombos_)
        return;
    // A destination change rewrites every box: closed boxes are emptied and open boxes get "0.00".
    // The shown total therefore starts again from zero.
    Lbltotal_->setText(Cero);
    const QString destino = Codigo_Destino();
    // The destination's code is its row number. Every other row is closed, and the focus goes to
    // its base unless nTipo is 10.
    if (Destino_Unico(destino)) {
        for (int r = 1; r <= 4; ++r) {
            Pinta_Fila(r, false);
            if (r != destino.toInt()) {
                for (QLineEdit* caja : Cajas_Fila(r))
                    Cierra_Caja(caja);
            } else {
                for (QLineEdit* caja : Cajas_Fila(r))
                    Abre_Caja(caja);
                if (contexto_.nTipo != 10)
                    Caja(Base, r)->setFocus();
            }
            Regla_Tipo_Uno(r);
        }
    } else {
        for (int r = 1; r <= 4; ++r) {
            Pinta_Fila(r, false);
            for (QLineEdit* caja : Cajas_Fila(r))
                Abre_Caja(caja);
            Regla_Tipo_Uno(r);
        }
        Caja(Base, 1)->setFocus();
    }
    // Regla_Tipo_Dos runs after every row has been opened or closed, so Abre_Caja does not undo
    // its locks.
    for (int r = 1; r <= 4; ++r)
        Regla_Tipo_Dos(r);
}

void frmAdquisicionCompras::Regla_Tipo_Uno(int fila)
{
    // The rule acts only for types 03, 22, 15, 28 and 29, or for row 4. For example, type "15" on
    // row 2 closes the ISC but leaves the IGV open.
    if (!Tipo_En({"03", "22", "15", "28", "29"}) && fila != 4)
        return;
    Cierra_Caja(Caja(ISC, fila));
    if (comprobante_.tipo != QLatin1String("15"))
        Cierra_Caja(Caja(IGV, fila));
}

void frmAdquisicionCompras::Regla_Tipo_Dos(int fila)
{
    // Cierra_Caja empties the ISC box. Bloquea, below, keeps the IGV's or base's text but disables
    // the box.
    if (Sin_ISC_Compra(comprobante_.tipo))
        Cierra_Caja(Caja(ISC, fila));
    if (Tipo_En({"28", "29"}))
        Bloquea(Caja(IGV, fila));
    // Purchase type "02" types the IGV; the base follows from it.
    if (Compra02() && fila != 4)
        Bloquea(Caja(Base, fila));
}

void frmAdquisicionCompras::cboTipoMoneda_Click()
{
    if (!bCombos_)
        return;
    // For nTipo 10, the focus goes to row 4's base when that box is open.
    if (contexto_.nTipo == 10 && Caja(Base, 4)->isEnabled())
        Caja(Base, 4)->setFocus();
    if (Dolares()) {
        // Types without an exchange rate show no total in dollars.
        if (Sin_Tipo_Cambio(contexto_.nTipo)) {
            LblTotal_->hide();
            Lbltotal_->hide();
        } else if (!Muestra_Tipo_Cambio()) {
            // With no rate for the date, the refusal has shown its box and moved the focus to
            // Salir. The captions and total stay as they were.
            return;
        }
        Titulos(true);
    } else {
        LblTotal_->show();
        Lbltotal_->show();
        // For soles, the rate box is hidden, disabled and emptied, so a later dollar choice
        // fetches the rate again.
        TxtTipoCambio_->hide();
        TxtTipoCambio_->setEnabled(false);
        TxtTipoCambio_->clear();
        LblTipoCambio_->hide();
        Titulos(false);
    }
    Calcula_montos();
}

void frmAdquisicionCompras::Destino_Foco(bool entra)
{
    // While the destination list has the focus, DestinoListo is false. Base-box changes then skip
    // all of Cambio's steps, including the "0.00" that the list's Click writes.
    DestinoListo = !entra;
}

// ---- Commands ----

void frmAdquisicionCompras::CmdOperac_Click()
{
    // bExcedeMonto is set from No_Supera_Limite on the shown total, the currency and the voucher
    // date before the payment entry opens.
    contexto_.bExcedeMonto = false;
    contexto_.bExcedeMonto = No_Supera_Limite(Lbltotal_->text(), Codigo_Moneda(), comprobante_.fecha);
    Abre_FormaDePago();
    // This turns Cambio's base-column steps back on.
    DestinoListo = true;
}

void frmAdquisicionCompras::Abre_FormaDePago()
{
    // The payment entry gets the shown total, the currency and the voucher type, plus a callback
    // that recomputes Excede_Monto from the rows as they are when it is called.
    FrmFormaDePago::Muestra(contexto_, this,
                            {Total(), Codigo_Moneda(), comprobante_.tipo, [this] { return Excede_Monto(); }});
}

void frmAdquisicionCompras::CmdSalir_Click()
{
    // Salir leaves the chosen currency code in the context before closing the window as rejected.
    contexto_.sMoneda = Codigo_Moneda();
    reject();
}

// ---- Calculations and checks ----

bool frmAdquisicionCompras::Excede_Monto() const
{
    return ModImportes::Excede_Monto(Lee_Filas(), Codigo_Moneda(), comprobante_.fecha, contexto_.sPeriodo);
}

void frmAdquisicionCompras::Calcula_BaseImponible(int fila)
{
    // This acts only while the IGV box is enabled. The base is derived from the typed IGV and the
    // ISC at the month's rate.
    if (!Caja(IGV, fila)->isEnabled())
        return;
    Caja(Base, fila)->setText(Calcula_Base(Caja(IGV, fila)->text(), Caja(ISC, fila)->text(), contexto_.sTasaIGV));
}

bool frmAdquisicionCompras::Valida_IGV(int fila)
{
    Fila valores = Lee_Fila(fila);
    const RevisionIGV revision =
        Revisa_IGV_Compra(valores, fila, comprobante_.tipo, comprobante_.tipoCompra, contexto_.sTasaIGV);
    // The check may rewrite the row's values. They are written back before its box or question is
    // shown, and false keeps the user in the IGV box.
    Escribe_Fila(fila, valores);
    return Revisa_IGV(fila, revision);
}

bool frmAdquisicionCompras::Valida_Datos()
{
    DatosCompra datos;
    datos.comprobante = comprobante_;
    datos.nTipo = contexto_.nTipo;
    datos.periodo = contexto_.sPeriodo;
    datos.tasaIGV = contexto_.sTasaIGV;
    datos.moneda = Codigo_Moneda();
    datos.destino = Codigo_Destino();
    // A rate is passed only for dollars in a type that uses one; otherwise tipoCambio stays
    // default.
    if (Dolares() && !Sin_Tipo_Cambio(contexto_.nTipo))
        datos.tipoCambio = Tipo_Cambio_Fecha();
    datos.total = Lbltotal_->text();
    // Payments are read and checked only while the payment button is enabled, which means from
    // period 200401 on.
    datos.revisaPagos = CmdOperac_->isEnabled();
    if (datos.revisaPagos)
        datos.pagos = Not_Seek_FP(contexto_);
    datos.filas = Lee_Filas();

    const Rechazo rechazo = Valida_Datos_Compra(datos, Confirma);
    // The check may adjust the rows, and they are written back even when it refuses.
    Escribe_Filas(datos.filas);
    if (rechazo.valido)
        return true;
    Muestra_Rechazo(rechazo);
    // Some refusals reopen the payment entry after their message.
    if (rechazo.abrePagos)
        CmdOperac_Click();
    return false;
}

bool frmAdquisicionCompras::Graba_Adquisicion()
{
    const QString moneda = Codigo_Moneda();
    // A rate is needed only for currency "2" in a type that uses one. Without it,
    // Tipo_Cambio_Para_Grabar refuses and nothing is written.
    const bool conCambio = moneda == QLatin1String("2") && !Sin_Tipo_Cambio(contexto_.nTipo);
    QString tasa;
    if (!Tipo_Cambio_Para_Grabar(conCambio, tasa))
        return false;
    QList<Fila> filas = Lee_Filas();
    const QList<Linea> lineas = Lineas_Compra(filas, Codigo_Destino(), moneda, contexto_.nTipo);
    // Lineas_Compra may adjust the rows, which are shown again before the lines are saved.
    Escribe_Filas(filas);
    if (!Graba_Lineas(lineas))
        return false;
    // After a save with a rate, the rate is shown and kept in the context. A currency other than
    // "2" clears it, and dollars without a rate leave it as it was.
    if (conCambio) {
        TxtTipoCambio_->setText(Tipo_Cambio_Mostrado(tasa));
        contexto_.sTipoCambio = TxtTipoCambio_->text();
    } else if (moneda != QLatin1String("2")) {
        contexto_.sTipoCambio.clear();
    }
    ModGen01::Mensaje_Info(MensajeGrabado, windowTitle());
    return true;
}

// ---- Amount boxes ----

void frmAdquisicionCompras::Cambio(Columna columna, int fila)
{
    // A base change while the destination list has the focus is ignored entirely, including the
    // total.
    if (columna == Base && !DestinoListo)
        return;
    // When the text was replaced with "0.", that replacement already ran its own Change, so this
    // pass stops.
    if (Punto_Inicial(Caja(columna, fila)))
        return;
    Calcula_montos();
    switch (columna) {
    // These nTipo values never derive an IGV from the base. The loaded and disabled bases are
    // skipped as well.
    case Base: {
        const int tipo = contexto_.nTipo;
        if (tipo == 3 || tipo == 10 || tipo == 22 || tipo == 28 || tipo == 29)
            return;
        if (!Caja(Base, fila)->isEnabled() || bCargando_)
            return;
        // An emptied base clears the row's IGV. Rows 1 to 3 recompute their IGV from the base,
        // while row 4, which has no IGV, does nothing.
        if (Caja(Base, fila)->text().isEmpty())
            Caja(IGV, fila)->clear();
        else if (fila <= 3)
            Calcula_BaseImponible_interna(fila);
        return;
    }
    // With purchase type 02, the IGV is typed and the base follows it; otherwise the IGV follows
    // the base and the ISC.
    case ISC:
        if (Compra02())
            Calcula_BaseImponible(fila);
        else
            Calcula_BaseImponible_interna(fila);
        return;
    case IGV:
        if (Compra02())
            Calcula_BaseImponible(fila);
        return;
    case Otros: return;
    }
}

void frmAdquisicionCompras::Enter(Columna columna, int fila)
{
    if (columna != IGV) {
        Avanza();
        return;
    }
    // A failed IGV check puts the focus back in that IGV box instead of moving on.
    if (Valida_IGV(fila))
        Avanza();
    else
        Caja(IGV, fila)->setFocus();
}

// Every column allows up to 10 integer digits.
int frmAdquisicionCompras::Enteros(Columna) const
{
    return 10;
}

// This is the display form: thousands groups and two decimals.
QString frmAdquisicionCompras::Patron_Muestra() const
{
    return QStringLiteral("#,###,###,##0.00");
}

// For purchase 02, the computed and locked bases of rows 1 to 3 still count in the total.
bool frmAdquisicionCompras::Base_Calculada(int fila) const
{
    return Compra02() && fila != 4;
}

// ---- Helpers ----

void frmAdquisicionCompras::Titulos(bool dolares)
{
    // Index 0 to 3 of the caption arrays maps to rows 1 to 4.
    for (int r = 0; r < 4; ++r)
        Titula_Fila(r + 1, dolares ? TitulosDolares[r] : TitulosSoles[r]);
}

// This is an exact text match on the voucher type with no trimming, so "3" does not match "03".
bool frmAdquisicionCompras::Tipo_En(std::initializer_list<const char*> tipos) const
{
    for (const char* tipo : tipos)
        if (comprobante_.tipo == QLatin1String(tipo))
            return true;
    return false;
}

bool frmAdquisicionCompras::Compra02() const
{
    return comprobante_.tipoCompra == QLatin1String("02");
}
