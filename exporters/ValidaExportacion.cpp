/*
 * Checks the export detail that a window shows before it is kept. Lee_Detalle copies the window's
 * controls into a DetalleExportacion, and Valida_Datos picks a section of checks by the first two
 * characters of the export type. Each check stops at the first problem and returns a Resultado
 * holding the message, the field to focus and, when needed, a page. Some checks reset or clear
 * texts in the detail, and Devuelve_Detalle is how those changes reach the window; Presenta then
 * shows the message and focuses the field. The database checks read the context's connection for
 * the declaration's sRuc and sPeriodo, and one may delete tourist-package data after the user
 * confirms.
 */
#include "ValidaExportacion.h"

#include "ModGen01.h"
#include "Utilidades.h"
#include "clock/Clock.h"
#include "ui/MsgBox.h"
#include "values/Values.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QTabWidget>
#include <QWidget>

#include <cmath>
#include <optional>

namespace ValidaExportacion {

namespace {

// Title passed to ModGen01::Valida_Fecha for every date this file checks.
const QString TituloVentana = QStringLiteral("Detalle de la Exportación");
// Payment types compared with the voucher's tipoPago: seccionA, seccionE, tipoDeCambio and
// validarTipoExp13 choose their path by these three.
const QString Factura = QStringLiteral("01");
const QString NotaCredito = QStringLiteral("07");
const QString NotaDebito = QStringLiteral("08");
// A DUA list line starting with this text is the notes' line. With it the user types the customs
// code, year and correlative, and the register's regularization date and the total FOB are not
// checked.
const QString LineaNotas = QStringLiteral("DUA");
// Compared as text with today's "yyyyMMdd". Fixed width makes text order match date order, and
// before this day type 07 exports pass with no checks.
const QString InicioReglaServicios = QStringLiteral("20180501");
// Payment form whose first three characters, trimmed, equal this. Section C then sets the paid
// amount to "0" and skips the payment checks.
const QString PagoPendiente = QStringLiteral("098");
// Years below this are refused by anhoYCorrelativo, so "1949" and "19" both fail.
constexpr int AnhoMinimo = 1950;
// A gap above this many months between embarkation and regularization only warns; section D still
// passes.
constexpr int MesesEntreEmbarqueYRegularizacion = 12;

// A default Resultado stands for a passed check, since falla is the only place here that sets
// valido to false.
Resultado valido()
{
    return {};
}

// A pagina of -1 names no page, so Presenta picks the page only by which one holds the field.
Resultado falla(const QString& mensaje, const QString& campo = {}, int pagina = -1)
{
    Resultado r;
    r.valido = false;
    r.mensaje = mensaje;
    r.campo = campo;
    r.pagina = pagina;
    return r;
}

// A refusal whose box has been shown already.
Resultado mostrado(const QString& campo = {}, int pagina = -1)
{
    // The empty message makes Presenta skip its box and only move focus.
    return falla(QString(), campo, pagina);
}

QString minuscula(const QString& etiqueta)
{
    return etiqueta.toLower();
}

// The number the trimmed text begins with.
double valor(const QString& texto)
{
    return vb::Val(texto.trimmed());
}

// The amounts are shown with thousands separators once their field is left.
std::optional<Currency> fijo(const QString& texto)
{
    // Commas are removed first, so "1,234.50" parses like "1234.50". Callers turn an empty
    // optional into zero with value_or.
    return Currency::parse(QString(texto).remove(QLatin1Char(',')).trimmed());
}

double importe(const QString& texto)
{
    // Same comma removal as fijo, but as a double: "1,250.75" gives 1250.75, and text that is no
    // number gives 0 through vb::Val.
    return vb::Val(QString(texto).remove(QLatin1Char(',')));
}

// "dd/mm/yyyy" as "yyyymmdd"; an empty date stays empty, before any date.
QString diaOrdenable(const QString& fecha)
{
    // Example: "05/03/2019" becomes "20190305". An empty date gives an empty text, so seccionA
    // refuses an empty regularization date: "" is less than any emission day.
    const QString f = fecha.trimmed();
    return f.isEmpty() ? QString() : f.mid(6, 4) + f.mid(3, 2) + f.left(2);
}

// Money compared in double keeps four decimals, so that equal amounts stay
// equal after their sums.
double redondeado(double monto)
{
    // Example: a paid 120.00 against a total of 119.99995 both become 120.0000, so the paid amount
    // is not taken as above the total.
    return vb::roundHalfAwayFromZero(monto, 4);
}

bool reglaAnterior()
{
    // Text comparison of two "yyyyMMdd" strings; for example "20180430" < "20180501" holds, so a
    // day before the rule date makes this true.
    return sysclock::today().toString(QStringLiteral("yyyyMMdd")) < InicioReglaServicios;
}

bool fecha(ContextoExp& context, const QString& regla, const QString& texto, const QString& campo,
           const ModGen01::FechasReferencia& referencias = {})
{
    // Every date here is checked against the declared period, with the window's title and optional
    // reference dates such as the emission day.
    return ModGen01::Valida_Fecha(context, context.sPeriodo, regla, texto, campo, false, TituloVentana, referencias);
}

// A RUC that fails its check may still be kept when the user says so.
Resultado preguntaRuc(const QString& etiqueta, const QString& blancos, const QString& campo)
{
    // `blancos` indents the question line: seccionA passes 10 spaces and seccionB passes 20.
    const ui::Answer respuesta = ui::MsgBox(QStringLiteral("El ") + minuscula(etiqueta) + QStringLiteral(" no es válido. ")
                                                + QLatin1Char('\n') + blancos + QStringLiteral("¿Desea continuar?"),
                                            ui::Buttons::YesNo, ui::Icon::Question, QStringLiteral("Confirmación"));
    // Yes keeps the RUC as valid. No refuses with focus on the field and shows no second box.
    return respuesta == ui::Answer::Yes ? valido() : mostrado(campo);
}

// Steps shared by the FOB fields: a text that is no amount, an empty one
// and one not above zero are refused and become "0.00". Empty optional:
// the amount is positive and the caller goes on with it.
std::optional<Resultado> fobPositivo(QString& texto, const QString& etiqueta, const QString& campo, Currency& monto)
{
    // Text that is no number is refused with no field to focus. Empty text, or text not above
    // zero, is refused with the field. Every refusal leaves "0.00" in the text, and
    // Devuelve_Detalle writes it back.
    const QString mensaje = QStringLiteral("Debe registrar el ") + etiqueta;
    const QString recortado = texto.trimmed();
    if (!recortado.isEmpty() && !vb::IsNumeric(recortado)) {
        texto = QStringLiteral("0.00");
        return falla(mensaje);
    }
    if (recortado.isEmpty()) {
        texto = QStringLiteral("0.00");
        return falla(mensaje, campo);
    }
    // Text that is numeric but that Currency::parse rejects reads as zero here and falls into the
    // refusal below.
    monto = fijo(recortado).value_or(Currency());
    if (monto <= Currency()) {
        texto = QStringLiteral("0.00");
        return falla(mensaje, campo);
    }
    return std::nullopt;
}

Resultado tipoDeCambio(ContextoExp& context, DetalleExportacion& d)
{
    // Cleared so that a date from an earlier call is not reused. Only for a credit note may
    // Get_Tipo_de_cambio_menor fill it.
    context.sFechaCambioNota.clear();
    if (d.comprobante.tipoPago == NotaCredito)
        ModuloExp::Get_Tipo_de_cambio_menor(context, d.comprobante.periodoCDP, d.comprobante.correlativo,
                                            d.comprobante.tipoPago);
    // With a credit note's date the rate of that day is used; otherwise the voucher's emission
    // date is used.
    const QString dia = context.sFechaCambioNota.isEmpty() ? d.fechaCDP : context.sFechaCambioNota;
    d.tipoCambioVenta = ModuloExp::Get_Tipo_de_cambio(context, dia);
    // No rate, or a rate of "0", is refused with focus on cmdSalir, because the detail cannot go
    // on until the rate exists.
    if (d.tipoCambioVenta.isEmpty() || d.tipoCambioVenta.trimmed() == QLatin1String("0"))
        return falla(QStringLiteral("El tipo de cambio para la fecha ") + dia
                         + QStringLiteral(" no está registrado. Para continuar la captura de los datos debe actualizar el "
                                          "tipo de cambio en la opción Procesos/Tipo de cambio del Hestral"),
                     QStringLiteral("cmdSalir"));
    return valido();
}

// Year and correlative of a DUA typed by the user; `palabra` names the DUA
// in the messages ("" for the notes' DUA).
Resultado anhoYCorrelativo(const QString& anho, const QString& correlativo, const QString& palabra,
                           const QString& campoAnho, const QString& campoCorrelativo)
{
    // Example: palabra "definitiva" gives "de la DUA definitiva", and an empty palabra gives "de
    // la DUA".
    const QString dua = QStringLiteral("de la DUA") + (palabra.isEmpty() ? QString() : QLatin1Char(' ') + palabra);
    if (anho.trimmed().isEmpty())
        return falla(QStringLiteral("Debe registrar el año ") + dua, campoAnho);
    // Text not starting with a number reads as 0, so "abc" gets the "correctamente" message, not
    // the empty-field one.
    if (valor(anho) == 0)
        return falla(QStringLiteral("Debe registrar el año ") + dua + QStringLiteral(" correctamente "), campoAnho);
    if (valor(anho) < AnhoMinimo)
        return falla(QStringLiteral("Registre el año ") + dua + QStringLiteral(" correctamente "), campoAnho);
    if (correlativo.trimmed().isEmpty())
        return falla(QStringLiteral("Debe registrar el número correlativo ") + dua, campoCorrelativo);
    if (valor(correlativo) == 0)
        return falla(QStringLiteral("Debe registrar el número correlativo ") + dua + QStringLiteral(" correctamente "),
                     campoCorrelativo);
    return valido();
}

Resultado seccionA(ContextoExp& context, DetalleExportacion& d, const QString& tipo)
{
    // Order: DUAs listed, a line chosen, the register's date, the notes' fields, the exchange
    // rate, the FOB amounts, then, for type 04 only, the percentage and operator RUC.
    if (d.duasListadas == 0)
        return falla(QStringLiteral("No existen DUAS para relacionarlo con el Comprobante de Venta Externa "),
                     QStringLiteral("LstDUA"));
    if (d.lineaDUA.isEmpty())
        return falla(QStringLiteral("Debe seleccionar la DUA"), QStringLiteral("LstDUA"));
    const bool lineaNotas = d.lineaDUA.startsWith(LineaNotas);
    const QString pago = d.comprobante.tipoPago;
    // The register's regularization date applies only to a register line and a payment that is
    // neither a credit nor a debit note.
    if (!lineaNotas && pago != NotaCredito && pago != NotaDebito) {
        const QString regularizacion = ModuloExp::Get_Fecha_DUA(context, Numero_DUA(d));
        // Compared as "yyyymmdd". Example: regularization "01/02/2020" against emission
        // "15/02/2020" gives "20200201" < "20200215", which is refused.
        if (diaOrdenable(regularizacion) < diaOrdenable(d.fechaCDP))
            return falla(QStringLiteral("La fecha de regularización no debe ser menor a la fecha de emisión del Comprobante "
                                        "de Venta Externa. Debe actualizar la fecha de regularización en la opción "
                                        "<Información de DUAS>")
                             + QLatin1Char('\n') + QStringLiteral("Fecha de emisión : ") + d.fechaCDP + QLatin1Char('\n')
                             + QStringLiteral("Fecha de regularización : ") + regularizacion,
                         QStringLiteral("LstDUA"));
    }
    if (lineaNotas) {
        if (d.aduanaNotas.isEmpty())
            return falla(QStringLiteral("Debe seleccionar el código de Aduana"), QStringLiteral("CboAduanas_2"));
        if (Resultado r = anhoYCorrelativo(d.anho, d.correlativo, {}, QStringLiteral("TxtAnho"),
                                           QStringLiteral("TxtCorrelativo"));
            !r.valido)
            return r;
    }
    // The rate comes before the FOB checks, so a missing rate stops the detail before any amount
    // is looked at.
    if (Resultado r = tipoDeCambio(context, d); !r.valido)
        return r;

    // Types 03 and 04 check the parts FOB before the total. Valida_Fob_Partes compares against the
    // total's text only when that text is not empty.
    if (tipo == QLatin1String("03") || tipo == QLatin1String("04")) {
        if (Resultado r = Valida_Fob_Partes(d); !r.valido)
            return r;
    }
    if (!lineaNotas) {
        if (Resultado r = Valida_Fob_Total(context, d); !r.valido)
            return r;
    }
    // Types 01 to 03 and 05 end here; only type 04 goes on to the percentage and the operator's
    // RUC.
    if (tipo != QLatin1String("04"))
        return valido();

    const QString porcentaje = QStringLiteral("Debe registrar el ") + Etiqueta::Porcentaje;
    const QString recortado = d.porcentaje.trimmed();
    // Same three refusals as fobPositivo, then the range: 100 passes, while 0 and 100.01 are
    // refused.
    if (!recortado.isEmpty() && !vb::IsNumeric(recortado)) {
        d.porcentaje = QStringLiteral("0.00");
        return falla(porcentaje);
    }
    if (recortado.isEmpty()) {
        d.porcentaje = QStringLiteral("0.00");
        return falla(porcentaje, QStringLiteral("TxtPorcentaje"));
    }
    const Currency participacion = fijo(recortado).value_or(Currency());
    if (participacion > Currency::fromInt(100) || participacion <= Currency())
        return falla(porcentaje + QStringLiteral(" correctamente"), QStringLiteral("TxtPorcentaje"));

    // The RUC must be 11 characters after trimming. One that Utilidades::Valida_Ruc rejects is
    // still kept if the user answers Yes.
    const QString ruc = d.rucOperador.trimmed();
    const QString etiqueta = minuscula(Etiqueta::RucOperador);
    if (ruc.isEmpty())
        return falla(QStringLiteral("Registre el ") + etiqueta, QStringLiteral("TxtRUCoperador"));
    if (ruc.size() != 11)
        return falla(QStringLiteral("La longitud del ") + etiqueta + QStringLiteral(" debe ser de once dígitos"),
                     QStringLiteral("TxtRUCoperador"));
    if (!Utilidades::Valida_Ruc(ruc))
        return preguntaRuc(Etiqueta::RucOperador, QString(10, QLatin1Char(' ')), QStringLiteral("TxtRUCoperador"));
    return valido();
}

Resultado seccionB(ContextoExp& context, const DetalleExportacion& d)
{
    // Type 06 order: constancia, bank, SWAP date, metal quantity and unit, then the responsible
    // RUC.
    const QString constancia = QStringLiteral("Debe registre el ") + minuscula(Etiqueta::NroConstancia);
    if (d.constancia.trimmed().isEmpty())
        return falla(constancia, QStringLiteral("TxtNro_Constancia"));
    if (valor(d.constancia) == 0)
        return falla(constancia + QStringLiteral(" correctamente"), QStringLiteral("TxtNro_Constancia"));
    if (d.bancoSwap.isEmpty())
        return falla(QStringLiteral("Debe seleccionar el ") + minuscula(Etiqueta::BancoSwap), QStringLiteral("CboBancos"));
    // The voucher's emission date is the reference the SWAP rule checks against.
    ModGen01::FechasReferencia emision;
    emision.emision = d.fechaCDP;
    if (!fecha(context, QStringLiteral("SWAP"), d.fechaSwap, minuscula(Etiqueta::FechaSwap), emision))
        return mostrado(QStringLiteral("MskFechaSWAP"));
    const QString metal = QStringLiteral("Debe registrar la ") + minuscula(Etiqueta::CtdMetal);
    if (d.ctdMetal.trimmed().isEmpty())
        return falla(metal, QStringLiteral("TxtCtdMetal"));
    if (valor(d.ctdMetal) == 0)
        return falla(metal + QStringLiteral(" correctamente"), QStringLiteral("TxtCtdMetal"));
    if (d.unidadMetal.isEmpty())
        return falla(QStringLiteral("Debe seleccionar la ") + minuscula(Etiqueta::UnidMetal), QStringLiteral("CboUnidMetal"));

    const QString ruc = d.rucResponsable.trimmed();
    const QString etiqueta = minuscula(Etiqueta::RucResponsable);
    if (ruc.isEmpty())
        return falla(QStringLiteral("Registre el ") + etiqueta, QStringLiteral("TxtNum_RUC_Resp"));
    if (ruc.size() != 11)
        return falla(QStringLiteral("La longitud del ") + etiqueta + QStringLiteral(" debe ser de once digitos"),
                     QStringLiteral("TxtNum_RUC_Resp"));
    if (!Utilidades::Valida_Ruc(ruc))
        return preguntaRuc(Etiqueta::RucResponsable, QString(20, QLatin1Char(' ')), QStringLiteral("TxtNum_RUC_Resp"));
    return valido();
}

// The voucher's total: sale, ISC, IGV and other amounts of its lines with
// a positive sale; 0 without such lines. Empty when the database refused
// (reported).
std::optional<double> totalOperacion(ContextoExp& context, qint64 correlativo)
{
    // Sums the sale, ISC, IGV and other amounts over the voucher's lines with a positive sale.
    // Example: 100 + 0 + 18 + 2 gives 120. COALESCE turns no matching lines into 0.
    try {
        const db::Recordset fila = context.Conexion.query(
            QStringLiteral("SELECT COALESCE(SUM(CAST(v.mto_venta AS REAL)), 0), COALESCE(SUM(CAST(v.mto_isc AS REAL)), 0),"
                           " COALESCE(SUM(CAST(v.mto_igv AS REAL)), 0), COALESCE(SUM(CAST(v.mto_otros AS REAL)), 0)"
                           " FROM COMP_VTA c JOIN VAL_OPE_IMP v ON v.Tip_doc_d = 6 AND v.Doc_id_d = c.Doc_id_d"
                           " AND v.Periodo = c.Periodo AND v.num_correl = c.num_correl"
                           " WHERE c.Doc_id_d = ? AND c.Periodo = ? AND c.num_correl = ? AND CAST(v.mto_venta AS REAL) > 0"),
            {context.sRuc, context.sPeriodo, correlativo});
        double total = 0;
        // The recordCount guard keeps an empty result at 0 and avoids reading a row that is not
        // there.
        for (int c = 0; c < 4 && fila.recordCount() > 0; ++c)
            total += fila.valueAt(0, c).toDouble();
        return total;
    } catch (const db::DbError& error) {
        // The error is reported here, so callers refuse without a box of their own.
        ModGen01::Muestra_Error_BD(context.EnTransaccion, error);
        return std::nullopt;
    }
}

Resultado seccionC(ContextoExp& context, DetalleExportacion& d)
{
    // Type 07 order: the four required fields, then, unless payment is pending, the payment date,
    // amount, operation total, operation number and bank.
    if (d.detalleServicio.isEmpty())
        return falla(QStringLiteral("El campo detalle de Servicio Exportador es obligatorio"), QStringLiteral("CboDetSerExpo"));
    if (d.pais.isEmpty())
        return falla(QStringLiteral("El campo Pais es obligatorio"), QStringLiteral("CboPais"));
    if (d.sujetoNoDom.trimmed().isEmpty())
        return falla(QStringLiteral("El campo Nombre del sujeto No domiciliado es obligatorio"),
                     QStringLiteral("txtSujetoNoDom"));
    if (d.formaPagoSE.isEmpty())
        return falla(QStringLiteral("El campo Forma de pago es obligatorio"), QStringLiteral("CboFormaPagoSE"));
    if (d.formaPagoSE.left(3).trimmed() == PagoPendiente) {
        d.montoPagadoSE = QStringLiteral("0");
        return valido();
    }
    // Index of the tab page in STbExporServ that holds the payment fields. Presenta shows that
    // page first.
    constexpr int PaginaPago = 1;
    const QString monto = QStringLiteral("txtMontoPagadoSE");
    if (!fecha(context, QStringLiteral("PAIS"), d.fechaPagoSE, minuscula(Etiqueta::FechaPagoSE)))
        return mostrado(QStringLiteral("MaskFec_Pago_SE"), PaginaPago);
    if (d.montoPagadoSE.isEmpty())
        return falla(QStringLiteral("El campo Monto Pagado es obligatorio"), monto, PaginaPago);
    const double pagado = importe(d.montoPagadoSE);
    // importe gives 0 both for "0" and for text that is no number, so both get this message.
    if (pagado == 0)
        return falla(QStringLiteral("El Monto Pagado debe ser mayor a cero"), monto, PaginaPago);
    // Written again with no thousands separators and at most two decimals before
    // ModGen01::Valida_Importe checks it.
    QString texto = vb::Format(pagado, QStringLiteral("##########.##"));
    int decimales = 0;
    if (!ModGen01::Valida_Importe(context, texto, 10, decimales, {}, false))
        return mostrado(monto, PaginaPago);
    // The total is read only once the amount has passed its own checks. A refused query gives a
    // refusal with no field, because its box was already shown.
    const std::optional<double> total = totalOperacion(context, d.comprobante.correlativo);
    if (!total)
        return mostrado();
    if (redondeado(pagado) > redondeado(*total))
        return falla(QStringLiteral("El monto Pagado debe ser menor o igual que el monto total de la Operación asociado al "
                                    "comprobante de pago"),
                     monto, PaginaPago);
    if (d.numOpeBancaria.isEmpty())
        return falla(QStringLiteral("El campo Número de Operación Bancaria es obligatorio"),
                     QStringLiteral("txtNumOpeBancaria"));
    if (d.bancoSE.isEmpty())
        return falla(QStringLiteral("El campo Banco es obligatorio"), QStringLiteral("CboBanco"));
    return valido();
}

Resultado seccionD(ContextoExp& context, DetalleExportacion& d)
{
    // Type 12: the rate first, then the definitive DUA (i 0, fields "_0") and the temporary DUA (i
    // 1, fields "_1").
    if (Resultado r = tipoDeCambio(context, d); !r.valido)
        return r;
    for (int i : {0, 1}) {
        const QString palabra = i == 0 ? QStringLiteral("definitiva") : QStringLiteral("temporal");
        const QString indice = QLatin1Char('_') + QString::number(i);
        if (d.aduana1[i].isEmpty())
            return falla(QStringLiteral("Debe seleccionar la Aduana de la DUA ") + palabra, QStringLiteral("CboAduanas") + indice);
        if (Resultado r = anhoYCorrelativo(d.anho1[i], d.correlativo1[i], palabra, QStringLiteral("TxtAnho1") + indice,
                                           QStringLiteral("TxtCorrelativo1") + indice);
            !r.valido)
            return r;
        // The temporary DUA needs only its customs code, year, correlative and a regularization
        // date under the REGULAR1 rule.
        if (i == 1) {
            if (!fecha(context, QStringLiteral("REGULAR1"), d.fechaReg[1], minuscula(Etiqueta::FechaRegularizacion)))
                return mostrado(QStringLiteral("mskFecha_Reg_1"));
            continue;
        }

        // Same three refusals as fobPositivo, but with wording that names the definitive DUA.
        const QString campoFob = QStringLiteral("TxtMto_FOB_Fact_Dolares1_0");
        const QString enLaDua = QStringLiteral("Debe registrar el ") + Etiqueta::FobDolares + QStringLiteral(" en la DUA ") + palabra;
        const QString recortado = d.fobDefinitiva.trimmed();
        if (!recortado.isEmpty() && !vb::IsNumeric(recortado)) {
            d.fobDefinitiva = QStringLiteral("0.00");
            return falla(enLaDua);
        }
        if (recortado.isEmpty()) {
            d.fobDefinitiva = QStringLiteral("0.00");
            return falla(QStringLiteral("Debe registrar el ") + Etiqueta::FobDolares + QStringLiteral("de la DUA ") + palabra,
                         campoFob);
        }
        if (fijo(recortado).value_or(Currency()) <= Currency()) {
            d.fobDefinitiva = QStringLiteral("0.00");
            return falla(enLaDua, campoFob);
        }

        if (!fecha(context, QStringLiteral("EMBARQUE1"), d.fechaEmbarque, minuscula(Etiqueta::FechaEmbarque)))
            return mostrado(QStringLiteral("mskFecha_Emb1"));
        if (!fecha(context, QStringLiteral("REGULAR"), d.fechaReg[0],
                   minuscula(Etiqueta::FechaRegularizacion) + QStringLiteral(" de la DUA definitiva")))
            return mostrado(QStringLiteral("mskFecha_Reg_0"));
        // Months counted as year*12 + month from "dd/mm/yyyy", ignoring the day. Example:
        // "15/03/2020" gives 24243 and "10/05/2021" gives 24257. The gap of 14 is above 12, so the
        // warning shows.
        const auto meses = [](const QString& f) { return int(vb::Val(f.mid(6, 4))) * 12 + int(vb::Val(f.mid(3, 2))); };
        if (std::abs(meses(d.fechaReg[0]) - meses(d.fechaEmbarque)) > MesesEntreEmbarqueYRegularizacion)
            ui::MsgBox(QStringLiteral("La fecha de embarque puede ser mayor o menor hasta 12 meses con relación a la fecha de "
                                      "regularización en la DUA definitiva"),
                       ui::Buttons::Ok, ui::Icon::Exclamation, QStringLiteral("Advertencia"));
    }
    return valido();
}

Resultado seccionE(ContextoExp& context, DetalleExportacion& d)
{
    // Type 13 checks only invoices; other payment types pass at once.
    if (d.comprobante.tipoPago != Factura)
        return valido();
    if (d.montoPagado.trimmed().isEmpty())
        return falla(QStringLiteral("Registre el ") + minuscula(Etiqueta::MontoPagado), QStringLiteral("txtMontoPagado"));
    // Zero is accepted; only a negative paid amount is refused.
    if (importe(d.montoPagado) < 0)
        return falla(QStringLiteral("Debe ingresar un valor mayor o igual a cero para el ") + minuscula(Etiqueta::MontoPagado),
                     QStringLiteral("txtMontoPagado"));
    if (d.numOperacion.trimmed().isEmpty())
        return falla(QStringLiteral("Registre el ") + minuscula(Etiqueta::NumeroOperacion),
                     QStringLiteral("txtNumOperacionBancaria"));
    // formaPago is the combo's index, so no choice (-1) and the first entry (0) are both refused.
    if (d.formaPago <= 0)
        return falla(QStringLiteral("Debe seleccionar ") + minuscula(Etiqueta::FormaPago), QStringLiteral("cboFormaPago"));
    // Paying in full asks for the package count. Otherwise the series and number are asked, and an
    // invoice already referenced may have its related data deleted after confirmation.
    if (d.pagaTotalidad) {
        if (d.ctdPaq.trimmed().isEmpty())
            return falla(QStringLiteral("Registre la ") + minuscula(Etiqueta::CtdPaq), QStringLiteral("TxtCtdPaq"));
        if (valor(d.ctdPaq) < 0)
            return falla(QStringLiteral("Debe ingresar un valor mayor o igual a cero para la ") + minuscula(Etiqueta::CtdPaq),
                         QStringLiteral("TxtCtdPaq"));
    } else {
        if (d.numSerie.trimmed().isEmpty())
            return falla(QStringLiteral("Registre la ") + minuscula(Etiqueta::NumSerie), QStringLiteral("txtNumSerie"));
        if (d.numDoc.trimmed().isEmpty())
            return falla(QStringLiteral("Registre el ") + minuscula(Etiqueta::NumDoc), QStringLiteral("txtNumDoc"));
        if (Resultado r = Verifica_Factura_Referenciada(context, d.comprobante); !r.valido)
            return r;
    }
    // Runs for both options and may clear the series and number. A series or number that is empty
    // or "0" passes it.
    if (Resultado r = ValidaFactura(context, d.numSerie, d.numDoc, context.sPeriodo, context.sRuc, d.fechaCDP); !r.valido)
        return r;
    // Last step: the paid amount must cover the invoice's sale less its credit notes.
    return VerificarMontoPagado(context, context.sRuc, d.comprobante.periodoCDP, QString::number(d.comprobante.correlativo),
                                importe(d.montoPagado), d.comprobante.serie, d.comprobante.numero);
}

// The text a control shows: a box's text (a masked date's with its mask
// characters), a combo box's chosen entry, empty for no choice.
QString lee(const QWidget& ventana, const QString& nombre)
{
    // A name not found, or a control that is neither a line edit nor a combo box, gives an empty
    // text.
    const QWidget* control = ventana.findChild<QWidget*>(nombre);
    if (const auto* caja = qobject_cast<const QLineEdit*>(control))
        return caja->displayText();
    if (const auto* lista = qobject_cast<const QComboBox*>(control))
        return lista->currentIndex() < 0 ? QString() : lista->currentText();
    return {};
}

void escribe(QWidget& ventana, const QString& nombre, const QString& texto)
{
    // Boxes missing from the window are skipped, and a box already showing the text is left alone.
    if (auto* caja = ventana.findChild<QLineEdit*>(nombre); caja && caja->text() != texto)
        caja->setText(texto);
}

} // namespace

DetalleExportacion Lee_Detalle(const QWidget& ventana, const ModuloExp::ComprobanteExp& comprobante,
                               const QString& fechaCDP)
{
    const auto campo = [&ventana](const char* nombre) { return lee(ventana, QString::fromLatin1(nombre)); };
    DetalleExportacion d;
    d.comprobante = comprobante;
    d.fechaCDP = fechaCDP;
    d.tipoExportacion = campo("CboExportaciones");
    // lineaDUA stays empty unless the current item is also selected, which gives "Debe seleccionar
    // la DUA". duasListadas counts every line in the list.
    if (const auto* duas = ventana.findChild<QListWidget*>(QStringLiteral("LstDUA"))) {
        d.duasListadas = duas->count();
        if (duas->currentItem() && duas->currentItem()->isSelected())
            d.lineaDUA = duas->currentItem()->text();
    }
    d.aduanaNotas = campo("CboAduanas_2");
    d.anho = campo("TxtAnho");
    d.correlativo = campo("TxtCorrelativo");
    d.fobDolares = campo("TxtMto_FOB_Fact_Dolares");
    d.fobPartes = campo("TxtMto_FOB_Fact_Partes");
    d.porcentaje = campo("TxtPorcentaje");
    d.rucOperador = campo("TxtRUCoperador");
    d.constancia = campo("TxtNro_Constancia");
    d.bancoSwap = campo("CboBancos");
    d.fechaSwap = campo("MskFechaSWAP");
    d.ctdMetal = campo("TxtCtdMetal");
    d.unidadMetal = campo("CboUnidMetal");
    d.rucResponsable = campo("TxtNum_RUC_Resp");
    d.detalleServicio = campo("CboDetSerExpo");
    d.pais = campo("CboPais");
    d.sujetoNoDom = campo("txtSujetoNoDom");
    d.formaPagoSE = campo("CboFormaPagoSE");
    d.fechaPagoSE = campo("MaskFec_Pago_SE");
    d.montoPagadoSE = campo("txtMontoPagadoSE");
    d.numOpeBancaria = campo("txtNumOpeBancaria");
    d.bancoSE = campo("CboBanco");
    for (int i : {0, 1}) {
        const QString indice = QLatin1Char('_') + QString::number(i);
        d.aduana1[i] = lee(ventana, QStringLiteral("CboAduanas") + indice);
        d.anho1[i] = lee(ventana, QStringLiteral("TxtAnho1") + indice);
        d.correlativo1[i] = lee(ventana, QStringLiteral("TxtCorrelativo1") + indice);
        d.fechaReg[i] = lee(ventana, QStringLiteral("mskFecha_Reg") + indice);
    }
    d.fobDefinitiva = campo("TxtMto_FOB_Fact_Dolares1_0");
    d.fechaEmbarque = campo("mskFecha_Emb1");
    d.montoPagado = campo("txtMontoPagado");
    d.numOperacion = campo("txtNumOperacionBancaria");
    if (const auto* forma = ventana.findChild<QComboBox*>(QStringLiteral("cboFormaPago")))
        d.formaPago = forma->currentIndex();
    // Option "_0" checked means the invoice is paid in full, which seccionE reads as
    // pagaTotalidad.
    if (const auto* total = ventana.findChild<QAbstractButton*>(QStringLiteral("optPagaTotalidad_0")))
        d.pagaTotalidad = total->isChecked();
    d.ctdPaq = campo("TxtCtdPaq");
    d.numSerie = campo("txtNumSerie");
    d.numDoc = campo("txtNumDoc");
    return d;
}

void Devuelve_Detalle(QWidget& ventana, const DetalleExportacion& d)
{
    // Writes back only the texts the checks may change: FOB amounts and percentage reset to
    // "0.00", the service payment set to "0", and the series and number cleared by ValidaFactura.
    escribe(ventana, QStringLiteral("TxtMto_FOB_Fact_Dolares"), d.fobDolares);
    escribe(ventana, QStringLiteral("TxtMto_FOB_Fact_Partes"), d.fobPartes);
    escribe(ventana, QStringLiteral("TxtPorcentaje"), d.porcentaje);
    escribe(ventana, QStringLiteral("TxtMto_FOB_Fact_Dolares1_0"), d.fobDefinitiva);
    escribe(ventana, QStringLiteral("txtMontoPagadoSE"), d.montoPagadoSE);
    escribe(ventana, QStringLiteral("txtNumSerie"), d.numSerie);
    escribe(ventana, QStringLiteral("txtNumDoc"), d.numDoc);
}

void Presenta(const Resultado& resultado, QWidget& ventana)
{
    if (resultado.valido)
        return;
    if (!resultado.mensaje.isEmpty())
        ModGen01::Mensaje_Error(resultado.mensaje, resultado.titulo);
    if (resultado.campo.isEmpty())
        return;
    QWidget* campo = ventana.findChild<QWidget*>(resultado.campo);
    // A missing or disabled field gets no focus and no page change.
    if (!campo || !campo->isEnabled())
        return;
    // The field's page shows first: a field on a hidden page would take
    // what the user types out of sight.
    if (auto* paginas = ventana.findChild<QTabWidget*>(QStringLiteral("STbExporServ"))) {
        // Every page that matches the index or holds the field is made current, so the last match
        // wins. Example: pagina 1 with the field on page 0 sets page 0, then page 1.
        for (int pagina = 0; pagina < paginas->count(); ++pagina)
            if (resultado.pagina == pagina || paginas->widget(pagina)->isAncestorOf(campo))
                paginas->setCurrentIndex(pagina);
    }
    campo->setFocus();
}

QString Numero_DUA(const DetalleExportacion& detalle)
{
    // Example: line "235 - ...", year "2020" and correlative "123456" give "2352020123456".
    return detalle.lineaDUA.left(3) + detalle.anho + detalle.correlativo;
}

Resultado Valida_Datos(ContextoExp& context, DetalleExportacion& detalle)
{
    // The type's first two characters, trimmed, choose the section. "01" to "05" compare as text,
    // which matches number order at this width. Types 08 to 11 and any other code pass with no
    // checks.
    if (detalle.tipoExportacion.isEmpty())
        return falla(QStringLiteral("Debe seleccionar el Tipo de Exportación"), QStringLiteral("CboExportaciones"));
    const QString tipo = detalle.tipoExportacion.left(2).trimmed();
    // Before the rule date, type 07 passes without section C.
    if (tipo == QLatin1String("07"))
        return reglaAnterior() ? valido() : seccionC(context, detalle);
    if (tipo >= QLatin1String("01") && tipo <= QLatin1String("05"))
        return seccionA(context, detalle, tipo);
    if (tipo == QLatin1String("06"))
        return seccionB(context, detalle);
    if (tipo == QLatin1String("12"))
        return seccionD(context, detalle);
    if (tipo == QLatin1String("13"))
        return seccionE(context, detalle);
    return valido();
}

Resultado Valida_Fob_Total(ContextoExp& context, DetalleExportacion& detalle)
{
    const QString campo = QStringLiteral("TxtMto_FOB_Fact_Dolares");
    Currency monto;
    // The amount is passed as text to ModuloExp::Valida_Monto_DUA, which also fills `suma`, the
    // total shown in the refusal below.
    if (auto r = fobPositivo(detalle.fobDolares, Etiqueta::FobDolares, campo, monto))
        return *r;
    // A DUA without FOB counts as 0.00.
    const QString numero = Numero_DUA(detalle);
    const QString fobDua = ModuloExp::Get_Monto_DUA(context, numero);
    Currency suma;
    if (ModuloExp::Valida_Monto_DUA(context, detalle.comprobante, vb::numberText(monto), fobDua, numero, suma))
        return valido();
    const QString formato = QStringLiteral("#,###,###,##0.00");
    return falla(QStringLiteral("La suma total del ") + Etiqueta::FobDolares
                     + QStringLiteral("debe ser menor o igual al monto de la DUA") + QLatin1Char('\n')
                     + QStringLiteral("Monto de la DUA en dólares: ") + vb::Format(fijo(fobDua).value_or(Currency()), formato)
                     + QLatin1Char('\n') + QStringLiteral("Total del ") + Etiqueta::FobDolares + QLatin1Char(' ')
                     + vb::Format(suma, formato),
                 campo);
}

Resultado Valida_Fob_Partes(DetalleExportacion& detalle)
{
    const QString campo = QStringLiteral("TxtMto_FOB_Fact_Partes");
    Currency parte;
    if (auto r = fobPositivo(detalle.fobPartes, Etiqueta::FobPartes, campo, parte))
        return *r;
    if (detalle.fobDolares.trimmed().isEmpty())
        return valido();
    // Example: parts 600 against total "1,000.00" read as 1000 passes, while 1200 is refused.
    if (parte > fijo(detalle.fobDolares).value_or(Currency()))
        return falla(QStringLiteral("El ") + Etiqueta::FobPartes + QStringLiteral(" no debe superar el ") + Etiqueta::FobDolares,
                     campo);
    return valido();
}

Resultado validarTipoExp13(const ContextoExp& context, const QString& tipo, const QString& periodoCDP,
                           const QString& periodoDeclarado)
{
    // While the export type is being loaded, nothing is checked.
    if (context.bCargandoTipoExp)
        return valido();
    // The periods are compared as text. An invoice may be of the declared period or earlier; a
    // credit or debit note must be of the declared period exactly; any other type is refused.
    if (tipo == Factura) {
        if (periodoCDP > periodoDeclarado)
            return falla(QStringLiteral("El periodo del comprobante de pago no debe ser mayor al periodo de la declaración."));
        return valido();
    }
    if (tipo == NotaCredito || tipo == NotaDebito) {
        if (periodoCDP != periodoDeclarado)
            return falla(QStringLiteral("El periodo del comprobante de pago debe ser igual al periodo de la declaración."));
        return valido();
    }
    return falla(QStringLiteral("En la exportación de paquetes turísticos sólo puede considerar facturas, notas de crédito y "
                                "notas de débito como documentos que sustentan la exportación."));
}

Resultado ValidaFactura(ContextoExp& context, QString& serie, QString& numero, const QString& periodoDeclarado,
                        const QString& ruc, const QString& fechaCDP)
{
    // A series or number that is empty or "0" counts as none typed, and nothing is checked.
    const auto vacio = [](const QString& texto) { return texto.isEmpty() || texto == QLatin1String("0"); };
    if (vacio(serie) || vacio(numero))
        return valido();
    // Both queries share this join and the first four parameters; the fifth selects invoices
    // marked "NO" (partial payment) or "SI" (reference).
    const QString union_ = QStringLiteral(
        " FROM COMP_VTA c JOIN TMP_F0463PAQTURIST p ON c.num_correl = p.num_correl AND c.Doc_id_d = p.num_doc_id_d"
        " AND c.Periodo = p.per_cdp WHERE c.num_serie_cdp = ? AND c.num_cdp = ? AND c.Doc_id_d = ?"
        " AND p.per_declaracion = ? AND p.val_factura_paq = ?");
    const QVariantList valores{serie, numero, ruc, periodoDeclarado};
    QString mensaje;
    // Any "NO" row refuses. Otherwise the earliest "SI" row, by period and correlative, supplies
    // the reference's emission day. Example: voucher "10/06/2021" becomes "20210610", which is
    // later than "20210601", so it is refused.
    if (context.Conexion.scalar(QStringLiteral("SELECT count(*)") + union_, valores + QVariantList{QStringLiteral("NO")})
            .toLongLong()
        > 0) {
        mensaje = QStringLiteral("La Factura que se desea consignar es una Factura de Pago Parcial y no se permitirá continuar "
                                 "con el registro.");
    } else {
        const db::Recordset referencia = context.Conexion.query(
            QStringLiteral("SELECT strftime('%Y%m%d', c.fec_emision)") + union_ + QStringLiteral(" ORDER BY c.Periodo, c.num_correl"),
            valores + QVariantList{QStringLiteral("SI")});
        if (referencia.recordCount() == 0)
            mensaje = QStringLiteral("El número de Factura que se está consignando no ha sido registrado como Factura de "
                                     "Referencia. No se permitirá continuar con el registro.");
        else if (diaOrdenable(fechaCDP) > db::Recordset::textOf(referencia.valueAt(0, 0)))
            mensaje = QStringLiteral("La Fecha de Emisión de la Factura de Referencia que se está consignando no puede ser "
                                     "menor a la fecha de emisión de la factura seleccionada");
    }
    if (mensaje.isEmpty())
        return valido();
    // On refusal the series and number are cleared; Devuelve_Detalle empties those boxes in the
    // window.
    serie.clear();
    numero.clear();
    return falla(mensaje);
}

Resultado Verifica_Factura_Referenciada(ContextoExp& context, const ModuloExp::ComprobanteExp& comprobante)
{
    // No rows referencing the invoice means nothing to delete. Otherwise No refuses without a
    // second box, and Yes deletes the related data.
    const qint64 filas = context.Conexion
                             .scalar(QStringLiteral("SELECT count(*) FROM TMP_F0463PAQTURIST WHERE num_serie_ref = ?"
                                                    " AND num_doc_ref = ?"),
                                     {comprobante.serie, comprobante.numero})
                             .toLongLong();
    if (filas == 0)
        return valido();
    if (ui::MsgBox(QStringLiteral("La factura seleccionada está siendo referenciada por otras FPP o tiene información de "
                                  "turistas, de confirmarse se eliminará la información relacionada ¿Desea Continuar? "
                                  "(SI/NO)."),
                   ui::Buttons::YesNo, ui::Icon::Question, QStringLiteral("Eliminar Registro"))
        != ui::Answer::Yes)
        return mostrado();
    // A reset the database refused has been reported; the detail may not go on.
    return ModuloExp::Elimina_Paquete_Turistico(context, comprobante) ? valido() : mostrado();
}

Resultado VerificarMontoPagado(ContextoExp& context, const QString& ruc, const QString& periodo,
                               const QString& correlativo, double montoPagado, const QString& serie,
                               const QString& numero)
{
    const QString lineas = QStringLiteral(
        " FROM COMP_VTA c JOIN VAL_OPE_IMP v ON c.num_correl = v.num_correl AND c.Periodo = v.Periodo"
        " AND c.Doc_id_d = v.Doc_id_d WHERE v.num_correl = ? AND v.Doc_id_d = ? AND v.Periodo = ?");
    // The correlative arrives as text and is read with vb::Val to match the numeric column.
    const QVariantList factura{qint64(vb::Val(correlativo)), ruc, periodo};
    const double venta =
        context.Conexion.scalar(QStringLiteral("SELECT COALESCE(SUM(CAST(v.mto_venta AS REAL)), 0)") + lineas, factura)
            .toDouble();
    // The currency of the first line, by destination code and number, chooses the column. A null
    // value or "1" means soles; anything else means dollars.
    const QVariant moneda = context.Conexion.scalar(
        QStringLiteral("SELECT v.tip_moneda") + lineas + QStringLiteral(" ORDER BY v.cod_destino, v.num_destino"), factura);
    const bool enSoles = moneda.isNull() || db::Recordset::textOf(moneda) == QLatin1String("1");
    const QString columna = enSoles ? QStringLiteral("r.mto_base_soles") : QStringLiteral("r.mto_base_dolares");
    // Only credit notes (tip_pago '07') whose reference matches the last four characters of the
    // series and the document number are summed.
    const double notas =
        context.Conexion
            .scalar(QStringLiteral("SELECT COALESCE(SUM(CAST(%1 AS REAL)), 0)"
                                   " FROM COMP_VTA c JOIN CDP_REFERENC r ON c.num_correl = r.Num_Correl"
                                   " AND c.Doc_id_d = r.Doc_id_d AND c.Periodo = r.Periodo"
                                   " WHERE c.tip_pago = '07' AND substr(r.num_serie_cdp, -4) = ? AND r.num_doc_origen = ?"
                                   " AND r.Doc_id_d = ? AND r.Periodo = ?")
                        .arg(columna),
                    {serie, numero, ruc, periodo})
            .toDouble();
    // Example: sale 1000 less notes 200 gives 800. A paid amount of 750 is refused, while 800
    // passes.
    if (redondeado(venta - notas) > redondeado(montoPagado))
        return falla(QStringLiteral("El monto pagado debe ser mayor o igual a la base imponible de la Factura menos Notas de "
                                    "Crédito Asociadas."));
    return valido();
}

QString Rellena_Serie(const QString& serie)
{
    // Text that is not numeric is kept as typed. Numeric text loses its commas and is written with
    // format "0" before padding, so "1,2" becomes 12 first.
    if (!vb::IsNumeric(serie))
        return serie;
    return Utilidades::Rellena_Izquierda(vb::Format(vb::Val(QString(serie).remove(QLatin1Char(','))), QStringLiteral("0")), 4,
                                         QStringLiteral("0"));
}

QString Rellena_Documento(const QString& numero)
{
    // An empty number stays empty and is not filled with zeros.
    return numero.isEmpty() ? numero : Utilidades::Rellena_Izquierda(numero, 20, QStringLiteral("0"));
}

} // namespace ValidaExportacion
