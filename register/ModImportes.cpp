/*
 * Implements the amount rules declared in ModImportes.h: reading and formatting amount texts, the
 * total, the IGV and base calculations, the IGV check of a row, the acceptance checks of purchases
 * and sales, the payment limit, and the reads and writes of TMP_IMPORTES. Cent rounding runs
 * through redondeaCentimos on 128-bit integers, which producto and cociente feed, so an IGV or a
 * base is rounded once, on the exact value. The acceptance checks run Revisa_IGV_Compra or
 * Revisa_IGV_Venta on each row and turn the result into a Rechazo through rechazoIGV and the
 * caller's Confirma. Purchases then finish with the payment limit and the payments in datos.pagos,
 * which Not_Seek_FP can read from TMP_FORMA_PAGO. Several functions write "0.00" into empty boxes
 * of the rows they receive, so callers see those filled texts afterwards.
 */
#include "ModImportes.h"

#include "ModCyV.h"
#include "ModFuncionesGenerales.h"
#include "Utilidades.h"
#include "values/Values.h"

#include <algorithm>
#include <stdexcept>

namespace ModImportes {

namespace {

// The product of two 64-bit scaled amounts can need more than 64 bits. redondeaCentimos works on
// this type and checks the range only when it converts back to Currency.
__extension__ using Int128 = __int128;

// Text that is written into empty boxes and returned for empty inputs. Valida_Datos_Compra also
// compares a base against it to treat the base as zero.
const QString Cero = QStringLiteral("0.00");
// The stored line form: no thousands separators and always two decimals.
const QString PatronLinea = QStringLiteral("#########0.00");
const QString PatronCalculo = QStringLiteral("#,###,###,##0.00");
// The total pattern has one digit place more than PatronCalculo.
const QString PatronTotal = QStringLiteral("##,###,###,##0.00");
// Currency codes as the moneda texts carry them; Limite_Pago also counts "9" as soles.
const QString Soles = QStringLiteral("1");
const QString Dolares = QStringLiteral("2");

const QString MensajeSinIGV = QStringLiteral("Debe registrar el importe de IGV ");
const QString PreguntaMayor = QStringLiteral(
    "El importe de IGV que esta consignando es mayor a la tasa correspondiente. La tasa del IGV es de ");
const QString PreguntaMenor = QStringLiteral(
    "El importe de IGV que esta consignando es menor a la tasa correspondiente. La tasa del IGV es de ");
const QString CierreSinNota = QStringLiteral("% de la base imponible de la operación");
const QString CierreConNota = QStringLiteral("% de la base imponible de la operación.  En el caso de existir ISC, la "
                                             "base imponible del IGV es la suma de la Base imponible más el ISC");
const QString Continuar = QStringLiteral("  ¿Desea continuar?");

const QString MensajeSinMoneda = QStringLiteral("Debe registrar el tipo de moneda");
const QString MensajeSinDestino = QStringLiteral("Debe registrar el destino");
const QString MensajeSinCompras = QStringLiteral("Debe registrar el importe de compras");
const QString MensajeSinRubro = QStringLiteral("Debe registrar el importe de compras en algun rubro");
const QString MensajeRevise = QStringLiteral("Revise los importes del ISC e IGV");
const QString MensajeSinVentas = QStringLiteral("Debe registrar el importe de ventas");
const QString MensajePagos = QStringLiteral(
    "El monto total de todos los medios de pago no deber superar al monto total de las adquisiciones");
// The question breaks onto a second line indented by 24 blanks.
const QString PreguntaPagos =
    QStringLiteral("Si realizó el pago total o parcial del comprobante deberá registrar la información de forma de pago")
    + QLatin1Char('\n') + QString(24, QLatin1Char(' '))
    + QStringLiteral("¿Desea registrar la forma de pago del comprobante respectivo?");

// Compares the code exactly against each listed code with no trimming, so " 04" matches none of
// them.
bool en(const QString& codigo, std::initializer_list<const char*> codigos)
{
    return std::any_of(codigos.begin(), codigos.end(), [&codigo](const char* c) { return codigo == QLatin1String(c); });
}

// A text made only of blanks counts as empty.
bool vacio(const QString& texto)
{
    return texto.trimmed().isEmpty();
}

void ceroSiVacio(Caja& caja)
{
    if (vacio(caja.texto))
        caja.texto = Cero;
}

// Rounds valor/divisor, taken as a count of cents, half away from zero. It returns that count
// times 100 as the scaled value. The signs are removed first so the remainder test treats
// negatives like positives: 12.5 cents rounds to 13 and -12.5 to -13.
Currency redondeaCentimos(Int128 valor, Int128 divisor)
{
    if (divisor == 0)
        throw std::domain_error("Division by zero");
    const bool negativo = (valor < 0) != (divisor < 0);
    if (valor < 0) valor = -valor;
    if (divisor < 0) divisor = -divisor;
    Int128 cociente = valor / divisor;
    // A remainder that is at least half the divisor rounds the quotient up. For 7/2 the remainder
    // is 1 and 1*2 >= 2, so 3.5 becomes 4.
    if ((valor % divisor) * 2 >= divisor)
        ++cociente;
    const Int128 diezmilesimos = (negativo ? -cociente : cociente) * 100;
    // The result must fit Currency's 64-bit scaled value; otherwise overflow_error goes to the
    // caller.
    if (diezmilesimos > INT64_MAX || diezmilesimos < INT64_MIN)
        throw std::overflow_error("Overflow");
    return Currency::fromScaled(std::int64_t(diezmilesimos));
}

// a x b and a / b to cents, on the exact value.
Currency producto(Currency a, Currency b)
{
    // Dividing the product of two scaled values by Scale squared over 100 leaves cents. For
    // example, 0.18 × 1,000.00 gives exactly 180.00, and 0.18 × 0.25 = 0.045 rounds to 0.05.
    return redondeaCentimos(Int128(a.scaled()) * b.scaled(), Int128(Currency::Scale) * Currency::Scale / 100);
}

Currency cociente(Currency a, Currency b)
{
    // Multiplying the scaled dividend by 100 before dividing by the scaled divisor yields cents.
    // For example, 18.00 / 0.18 gives 10000 cents (100.00), and 1.00 / 0.03 gives 3333.33 cents,
    // which rounds to 33.33.
    return redondeaCentimos(Int128(a.scaled()) * 100, b.scaled());
}

// A box whose whole part runs over ten digits keeps its first ten characters.
void cortaDiezEnteros(Caja& caja)
{
    // Only the text before the first point is measured. A cut keeps ten characters of the whole
    // part, so the decimals are dropped as well.
    const QString entero = caja.texto.section(QLatin1Char('.'), 0, 0).trimmed();
    if (vb::Format(entero, QStringLiteral("##########")).size() > 10)
        caja.texto = caja.texto.left(10);
}

// Joins the higher or lower opening, the rate as Tasa_Mostrada shows it, the closing with or
// without the ISC note, and the caller's final question.
QString pregunta(bool mayor, const QString& tasaIGV, bool conNota, const QString& cierre)
{
    return (mayor ? PreguntaMayor : PreguntaMenor) + Tasa_Mostrada(tasaIGV) + (conNota ? CierreConNota : CierreSinNota)
           + cierre;
}

// How a row's IGV check ends a check before accepting; nullopt when it passed.
std::optional<Rechazo> rechazoIGV(const RevisionIGV& revision, int fila, const Confirma& confirma, Foco focoRechazo)
{
    switch (revision.resultado) {
    case RevisionIGV::Acepta: return std::nullopt;
    case RevisionIGV::Rechaza: return Rechazo{false, revision.mensaje, focoRechazo, fila, false};
    // A Yes accepts. A No refuses without a message and puts the focus on that row's IGV box;
    // focoRechazo is used only for an outright refusal.
    case RevisionIGV::Pregunta:
        if (confirma(revision.mensaje))
            return std::nullopt;
        return Rechazo{false, {}, Foco::IGV, fila, false};
    }
    return std::nullopt;
}

// A refusal that carries a message and a focus; fila stays 0 when the focus is not on a row.
Rechazo rechazo(const QString& mensaje, Foco foco, int fila = 0)
{
    return Rechazo{false, mensaje, foco, fila, false};
}

std::optional<Rechazo> revisaMonedaYCambio(const QString& moneda, int nTipo, const QString& tipoCambio,
                                          const QString& fecha)
{
    if (moneda.isEmpty())
        return rechazo(MensajeSinMoneda, Foco::Moneda);
    // Dollars need an exchange rate unless the voucher type needs none. An empty rate text, or one
    // that trims to "0", counts as missing.
    if (moneda == Dolares && !Sin_Tipo_Cambio(nTipo)
        && (tipoCambio.isEmpty() || tipoCambio.trimmed() == QLatin1String("0")))
        return rechazo(Mensaje_Sin_Tipo_Cambio(fecha), Foco::Moneda);
    return std::nullopt;
}

// The payments registered do not exceed the total: in dollars by up to 5
// per cent, since the total is in soles at the day's rate.
bool pagosCaben(const DatosCompra& datos)
{
    const Currency total = Valor(datos.total);
    if (datos.moneda != Dolares)
        return datos.total.isEmpty() || datos.pagos.suma <= total;
    // For example, a total of 1,000.00 lets payments reach 1,050.00. Voucher types that need no
    // exchange rate skip the comparison entirely.
    return Sin_Tipo_Cambio(datos.nTipo) || datos.pagos.suma <= total + total.multipliedBy(Currency::fromScaled(500));
}

} // namespace

// ---- Codes ----

bool Sin_Tipo_Cambio(int nTipo)
{
    return nTipo == 7 || nTipo == 87 || nTipo == 91 || nTipo == 97;
}

bool Sin_ISC_Compra(const QString& tipo)
{
    return en(tipo, {"04", "05", "10", "15", "16", "17", "26", "27", "28", "29", "32"});
}

bool Sin_ISC_Venta(const QString& tipo)
{
    return en(tipo, {"05", "10", "14", "15", "16", "17", "26", "27", "28", "29", "32"});
}

bool Destino_Unico(const QString& destino)
{
    return en(destino, {"1", "2", "3", "4"});
}

// Any code other than "1" and "2", including the empty code, gives both rows.
QList<int> Filas_Operacion(const QString& operacion)
{
    if (operacion == QLatin1String("1"))
        return {1};
    if (operacion == QLatin1String("2"))
        return {2};
    return {1, 2};
}

// ---- Amount texts ----

Currency Valor(const QString& texto)
{
    // Text that vb::IsNumeric refuses counts as 0. Commas are removed, so "1,234.50" reads
    // 1234.50. When Currency::parse refuses the cleaned text, the double from vb::Val is used
    // instead.
    const QString numero = texto.trimmed();
    if (!vb::IsNumeric(numero))
        return {};
    QString limpio = numero;
    limpio.remove(QLatin1Char(','));
    if (const std::optional<Currency> valor = Currency::parse(limpio))
        return *valor;
    return Currency::fromDouble(vb::Val(limpio));
}

Currency Importe(const QString& texto)
{
    // Rounding to cents happens only here, not in Valor: "2.345" gives 2.35 here but 2.345 from
    // Valor.
    return Valor(texto).roundHalfAwayFromZero(2);
}

QString Texto_Linea(const QString& texto)
{
    return vb::Format(Importe(texto), PatronLinea);
}

QString Forma_Edicion(const QString& texto)
{
    if (vacio(texto))
        return Cero;
    const Currency valor = Importe(texto);
    // The sign is dropped, so a negative amount is edited as its absolute value.
    return vb::Format(valor < Currency() ? -valor : valor, QStringLiteral("#########0.#0"));
}

QString Forma_Muestra(const QString& texto, const QString& patron)
{
    if (vacio(texto))
        return texto;
    const Currency valor = Valor(texto);
    // A value whose whole-number form is "0", including text that is no number, shows as "0.00"
    // instead of in the window's pattern.
    if (vb::Format(valor, QStringLiteral("#########0")) == QLatin1String("0"))
        return vb::Format(valor, QStringLiteral("0.00"));
    return vb::Format(valor, patron);
}

std::optional<QString> Punto_Inicial(const QString& texto)
{
    // Empty or numeric text stays as it is. Any other text, such as a lone ".", is replaced by
    // "0.".
    if (vacio(texto) || vb::IsNumeric(texto))
        return std::nullopt;
    return QStringLiteral("0.");
}

QString Tipo_Cambio_Mostrado(const QString& tasa)
{
    return vb::Format(tasa.trimmed(), QStringLiteral("##0.000"));
}

QString Tasa_Mostrada(const QString& tasaIGV)
{
    // A rate of 0.18 times 100 gives 18, which vb::numberText writes out.
    return vb::numberText(Valor(tasaIGV).multipliedBy(Currency::fromInt(100)));
}

// ---- Rows of boxes ----

QString Calcula_Total(QList<Fila>& filas, bool dolares, const QString& tipoCambio)
{
    Currency total;
    for (Fila& fila : filas) {
        for (Caja* caja : {&fila.base, &fila.isc, &fila.igv, &fila.otros}) {
            // A closed base still counts when it was computed from the IGV and holds text; every
            // other closed box is skipped.
            const bool calculada = caja == &fila.base && fila.baseCalculada && !vacio(caja->texto);
            if (!caja->abierta && !calculada)
                continue;
            // Only open boxes are cut, and the cut text is written back into the row.
            if (caja->abierta)
                cortaDiezEnteros(*caja);
            // Each box is rounded to cents before it is added, so two boxes of 0.005 add up to
            // 0.02, not 0.01.
            if (!caja->texto.isEmpty())
                total += Importe(caja->texto);
        }
    }
    // Dollars are converted at the rate text; an empty or non-numeric rate reads 0 and makes the
    // total 0.
    if (dolares)
        total = total.multipliedBy(Valor(tipoCambio));
    return vb::Format(total, PatronTotal);
}

QString Calcula_IGV(const QString& base, const QString& isc, bool conISC, const QString& tasaIGV)
{
    if (vacio(base))
        return Cero;
    Currency suma = Valor(base);
    // The ISC joins the taxable amount only when the caller asks for it and its box holds text.
    if (conISC && !vacio(isc))
        suma += Valor(isc);
    // The IGV is rounded once, on the exact product: a rate of 0.18 on a 100.00 base plus 10.00 of
    // ISC gives 19.80.
    return vb::Format(producto(Valor(tasaIGV), suma), PatronCalculo);
}

QString Calcula_Base(const QString& igv, const QString& isc, const QString& tasaIGV)
{
    QString base = Cero;
    // The base is the IGV divided by the rate, to cents: 18.00 at 0.18 gives 100.00.
    if (!vacio(igv))
        base = vb::Format(cociente(Valor(igv), Valor(tasaIGV)), PatronCalculo);
    if (vacio(isc))
        return base;
    // Importe reads the formatted base back, since Valor removes its commas. Both amounts are
    // rounded to cents before the subtraction, and an ISC above the base gives "0.00".
    const Currency diferencia = Importe(base) - Importe(isc);
    return diferencia < Currency() ? Cero : vb::Format(diferencia, PatronCalculo);
}

// ---- The IGV check of a row ----

RevisionIGV Revisa_IGV_Compra(Fila& fila, int numero, const QString& tipo, const QString& tipoCompra,
                              const QString& tasaIGV)
{
    const Currency base = Importe(fila.base.texto);
    // Empty boxes are filled before any early return, so the row keeps "0.00" even when its type
    // skips the check.
    ceroSiVacio(fila.igv);
    ceroSiVacio(fila.isc);
    const Currency isc = Importe(fila.isc.texto);
    // These voucher types and row 4 are not checked at all.
    if (en(tipo, {"03", "22", "28", "29"}) || numero == 4)
        return {};
    const Currency igv = Importe(fila.igv.texto);
    // A zero or negative IGV is refused before purchase type "02" is considered.
    if (igv <= Currency())
        return {RevisionIGV::Rechaza, MensajeSinIGV};
    // Purchase type "02" needs only a positive IGV; its IGV is not compared with the rate.
    if (tipoCompra == QLatin1String("02"))
        return {};
    // The expected IGV is the rate on base plus ISC, rounded once, and a match to the cent
    // accepts.
    const Currency esperado = producto(Valor(tasaIGV), base + isc);
    if (igv == esperado)
        return {};
    const bool mayor = igv > esperado;
    const bool sinISC = Sin_ISC_Compra(tipo);
    // The ISC note is added only when the type can carry ISC and the ISC box holds a non-zero
    // value.
    const bool conNota = !sinISC && Valor(fila.isc.texto) != Currency();
    // The two closings differ only in their leading blanks: one blank for a higher IGV on a type
    // without ISC, two blanks otherwise.
    const QString cierre = mayor && sinISC ? QStringLiteral(" ¿Desea continuar?") : Continuar;
    return {RevisionIGV::Pregunta, pregunta(mayor, tasaIGV, conNota, cierre)};
}

RevisionIGV Revisa_IGV_Venta(Fila& fila, int numero, const QString& tipo, const QString& tasaIGV)
{
    // An empty base counts 0, also when the IGV box is left with Enter.
    const Currency base = Importe(fila.base.texto);
    ceroSiVacio(fila.igv);
    ceroSiVacio(fila.isc);
    const Currency isc = Importe(fila.isc.texto);
    // Only row 1 is checked, but the boxes of whichever row is passed are filled first.
    if (numero != 1)
        return {};
    const Currency igv = Importe(fila.igv.texto);
    if (igv <= Currency())
        return {RevisionIGV::Rechaza, MensajeSinIGV};
    const Currency tasa = Valor(tasaIGV);
    const Currency esperado = producto(tasa, base + isc);
    const bool conNota = Valor(fila.isc.texto) != Currency();
    // Types with ISC ask on any difference from the rate on base plus ISC; types without ISC ask
    // only when the IGV is above it.
    if (!Sin_ISC_Venta(tipo)) {
        if (igv != esperado)
            return {RevisionIGV::Pregunta, pregunta(igv > esperado, tasaIGV, conNota, Continuar)};
    } else if (igv > esperado) {
        return {RevisionIGV::Pregunta, pregunta(true, tasaIGV, false, Continuar)};
    }
    // An IGV below the rate on the base alone still asks. For example, a 100.00 base at 0.18 with
    // an IGV of 17.99 asks.
    if (igv < producto(tasa, base))
        return {RevisionIGV::Pregunta, pregunta(false, tasaIGV, false, Continuar)};
    return {};
}

// ---- Checks before accepting ----

QString Mensaje_Sin_Tipo_Cambio(const QString& fecha)
{
    return QStringLiteral("El tipo de cambio para la fecha ") + fecha
           + QStringLiteral(" no está registrado. Para continuar la captura de los datos debe actualizar el tipo de "
                            "cambio en la opción Procesos/Tipo de cambio");
}

Rechazo Valida_Datos_Compra(DatosCompra& datos, const Confirma& confirma)
{
    const Comprobante& comprobante = datos.comprobante;
    // Currency and exchange rate are checked first and the destination second, so their refusals
    // come before any amount problem.
    if (auto falla = revisaMonedaYCambio(datos.moneda, datos.nTipo, datos.tipoCambio, comprobante.fecha))
        return *falla;
    if (datos.destino.isEmpty())
        return rechazo(MensajeSinDestino, Foco::Destino);

    const bool tipo02 = comprobante.tipoCompra == QLatin1String("02");
    // The IGV box whose question was answered keeps the focus, whatever the
    // answer, when a later check stops the acceptance without moving it.
    int preguntada = 0;
    // Checks one row, numbered from 1, and remembers it when a question was asked, whatever the
    // answer was.
    const auto revisaIGV = [&](int r, Foco focoRechazo) {
        const RevisionIGV revision =
            Revisa_IGV_Compra(datos.filas[r - 1], r, comprobante.tipo, comprobante.tipoCompra, datos.tasaIGV);
        if (revision.resultado == RevisionIGV::Pregunta)
            preguntada = r;
        return rechazoIGV(revision, r, confirma, focoRechazo);
    };
    // Moves a later refusal to the IGV box of the questioned row when there is one.
    const auto enLaPreguntada = [&](Rechazo rechazo) {
        if (preguntada != 0) {
            rechazo.foco = Foco::IGV;
            rechazo.fila = preguntada;
        }
        return rechazo;
    };

    // A destination outside "1" to "4" spreads the purchase over the rows. Every empty base is
    // first filled with "0.00", and the sum of the bases must be positive.
    if (!Destino_Unico(datos.destino)) {
        Currency bases;
        for (Fila& fila : datos.filas) {
            ceroSiVacio(fila.base);
            bases += Importe(fila.base.texto);
        }
        if (bases <= Currency())
            return rechazo(MensajeSinRubro, Foco::Base, 1);
        // Only rows 1 to 3 are checked here; row 4 never gets the IGV check.
        for (int r = 1; r <= 3; ++r) {
            Fila& fila = datos.filas[r - 1];
            // Purchase types other than "02" check each row whose base is positive.
            if (!tipo02) {
                if (Valor(fila.base.texto) > Currency())
                    if (auto falla = revisaIGV(r, Foco::IGV))
                        return *falla;
                continue;
            }
            // Type "02" checks each row that shows IGV or ISC, then refuses on the IGV box when
            // that row's base is "0.00".
            if (Valor(fila.igv.texto) <= Currency() && Valor(fila.isc.texto) <= Currency())
                continue;
            if (auto falla = revisaIGV(r, Foco::IGV))
                return *falla;
            if (vacio(fila.base.texto) || fila.base.texto == Cero)
                return rechazo(MensajeSinCompras, Foco::IGV, r);
        }
    } else {
        // Destino_Unico admits only "1" to "4", so the code converts directly to a row number.
        const int r = datos.destino.toInt();
        const Fila& fila = datos.filas[r - 1];
        if (vacio(fila.base.texto))
            return rechazo(MensajeSinCompras, Foco::Base, r);
        // A closed base that is not positive gets the message about the ISC and IGV amounts
        // instead of the missing-purchases message.
        if (Valor(fila.base.texto) <= Currency())
            return rechazo(fila.base.abierta ? MensajeSinCompras : MensajeRevise, Foco::Base, r);
        // A missing IGV of the one destination moves no focus.
        if (r != 4)
            if (auto falla = revisaIGV(r, Foco::Ninguno))
                return *falla;
    }

    // Without the payment button in use, the checks end here and accept.
    if (!datos.revisaPagos)
        return {};
    // When the bases reach the limit and no payment is registered, the user is asked. A zero total
    // or a No accepts. A Yes refuses with abrePagos set, and the focus goes to a questioned IGV
    // box if there was one.
    if (Excede_Monto(datos.filas, datos.moneda, comprobante.fecha, datos.periodo) && datos.pagos.filas == 0) {
        if (Valor(datos.total) == Currency() || !confirma(PreguntaPagos))
            return {};
        Rechazo abre;
        abre.valido = false;
        abre.abrePagos = true;
        return enLaPreguntada(abre);
    }
    // Otherwise the registered payments must fit the total, as pagosCaben decides.
    return pagosCaben(datos) ? Rechazo{} : enLaPreguntada(rechazo(MensajePagos, Foco::Ninguno));
}

Rechazo Valida_Datos_Venta(DatosVenta& datos, const Confirma& confirma)
{
    const Comprobante& comprobante = datos.comprobante;
    if (auto falla = revisaMonedaYCambio(datos.moneda, datos.nTipo, datos.tipoCambio, comprobante.fecha))
        return *falla;
    if (datos.operacion.isEmpty())
        return rechazo(MensajeSinDestino, Foco::Destino);
    // Each row of the operation needs a positive base, and only row 1 then gets the IGV check.
    for (int r : Filas_Operacion(datos.operacion)) {
        Fila& fila = datos.filas[r - 1];
        if (vacio(fila.base.texto) || Valor(fila.base.texto) <= Currency())
            return rechazo(MensajeSinVentas, Foco::Base, r);
        if (r != 1)
            continue;
        // A refused IGV leaves the focus where it is.
        if (auto falla = rechazoIGV(Revisa_IGV_Venta(fila, r, comprobante.tipo, datos.tasaIGV), r, confirma,
                                    Foco::Ninguno))
            return *falla;
    }
    return {};
}

// ---- Amount limit of a purchase ----

std::optional<Currency> Limite_Pago(const QString& moneda, const QString& fecha, const QString& periodo,
                                    bool porPeriodo)
{
    // For example, soles dated within 2008 give 3500, and dollars dated in 2007 give 1500. With
    // porPeriodo and a periodo before "200401", an earlier date gives no limit at all.
    const bool soles = moneda == Soles || moneda == QLatin1String("9");
    if (!soles && moneda != Dolares)
        return std::nullopt;
    const bool desde2008 =
        Utilidades::Fecha_En_Rango(fecha, QStringLiteral("01/01/2008"), QStringLiteral("01/01/2500"));
    // The periodo is compared as text, which orders "YYYYMM" values correctly.
    if (porPeriodo && !desde2008 && periodo < QLatin1String("200401"))
        return std::nullopt;
    if (desde2008)
        return Currency::fromInt(soles ? 3500 : 1000);
    return Currency::fromInt(soles ? 5000 : 1500);
}

bool Excede_Monto(const QList<Fila>& filas, const QString& moneda, const QString& fecha, const QString& periodo)
{
    const std::optional<Currency> limite = Limite_Pago(moneda, fecha, periodo, true);
    if (!limite)
        return false;
    Currency bases;
    for (const Fila& fila : filas)
        bases += Valor(fila.base.texto);
    // Reaching the limit is enough: bases of 2,000.00 and 1,500.00 in soles dated from 2008 reach
    // 3500. The bases are summed unrounded.
    return bases >= *limite;
}

bool No_Supera_Limite(const QString& total, const QString& moneda, const QString& fecha)
{
    const std::optional<Currency> limite = Limite_Pago(moneda, fecha, {}, false);
    // A currency code with no limit answers false.
    return limite && Valor(total) <= *limite;
}

// ---- Lines of the work table ----

QList<Linea> Lineas_Compra(QList<Fila>& filas, const QString& destino, const QString& moneda, int nTipo)
{
    // For these voucher numbers every IGV box is written as "0.00" before the lines are built.
    const bool sinIGV = nTipo == 3 || nTipo == 22 || nTipo == 28 || nTipo == 29 || nTipo == 10;
    QList<Linea> lineas;
    for (int r = 1; r <= filas.size(); ++r) {
        Fila& fila = filas[r - 1];
        if (vacio(fila.base.texto))
            continue;
        // An empty ISC is stored as "0.00" in the line but is not written back into the row,
        // unlike the IGV and otros boxes.
        const QString isc = vacio(fila.isc.texto) ? Cero : fila.isc.texto;
        if (sinIGV || vacio(fila.igv.texto))
            fila.igv.texto = Cero;
        ceroSiVacio(fila.otros);
        // Row 4, the untaxed acquisitions, has no ISC or IGV.
        const bool gravada = r != 4;
        // num_destino is "1" for a single destination and the row number otherwise. Row 4 always
        // stores "0.00" for ISC and IGV.
        lineas << Linea{destino,
                        Destino_Unico(destino) ? QStringLiteral("1") : QString::number(r),
                        moneda,
                        Texto_Linea(fila.base.texto),
                        gravada ? Texto_Linea(isc) : Cero,
                        gravada ? Texto_Linea(fila.igv.texto) : Cero,
                        Texto_Linea(fila.otros.texto)};
    }
    return lineas;
}

QList<Linea> Lineas_Venta(QList<Fila>& filas, const QString& operacion, const QString& moneda)
{
    // Operation "1" or "2" uses a single row, which is stored with num_destino "1".
    const bool unaFila = operacion == QLatin1String("1") || operacion == QLatin1String("2");
    QList<Linea> lineas;
    for (int r = 1; r <= filas.size(); ++r) {
        Fila& fila = filas[r - 1];
        // Sales pick rows by whether the base box is open, not by its text; an open empty base is
        // stored as 0.00.
        if (!fila.base.abierta)
            continue;
        ceroSiVacio(fila.base);
        ceroSiVacio(fila.otros);
        // Row 2, the untaxed operation, has no ISC or IGV.
        const bool gravada = r == 1;
        lineas << Linea{operacion,
                        unaFila ? QStringLiteral("1") : QString::number(r),
                        moneda,
                        Texto_Linea(fila.base.texto),
                        gravada ? Texto_Linea(fila.isc.texto) : Cero,
                        gravada ? Texto_Linea(fila.igv.texto) : Cero,
                        Texto_Linea(fila.otros.texto)};
    }
    return lineas;
}

QList<Linea> Lee_Importes(ContextoCyV& contexto)
{
    // Casting num_destino to an integer sorts the rows numerically within each code.
    const db::Recordset filas = contexto.Conexion.query(
        QStringLiteral("SELECT cod_destino, num_destino, tip_moneda, mto_venta, mto_isc, mto_igv, mto_otros "
                       "FROM TMP_IMPORTES ORDER BY cod_destino, CAST(num_destino AS INTEGER)"));
    QList<Linea> lineas;
    for (int fila = 0; fila < filas.recordCount(); ++fila) {
        // The seven columns, in SELECT order, fill the Linea fields in their declaration order.
        QString c[7];
        for (int columna = 0; columna < 7; ++columna)
            c[columna] = db::Recordset::textOf(filas.valueAt(fila, columna));
        lineas << Linea{c[0], c[1], c[2], c[3], c[4], c[5], c[6]};
    }
    return lineas;
}

bool Graba_Importes(ContextoCyV& contexto, const QList<Linea>& lineas)
{
    // The lambda answers false when the delete is refused, before any insert. Each line's seven
    // fields are bound as parameters of the insert.
    return ModCyV::En_Transaccion(contexto, [&] {
        if (!ModFuncionesGenerales::Ejecuta_SQL(contexto, QStringLiteral("DELETE FROM TMP_IMPORTES")))
            return false;
        for (const Linea& linea : lineas) {
            contexto.Conexion.execute(
                QStringLiteral("INSERT INTO TMP_IMPORTES (cod_destino, num_destino, tip_moneda, mto_venta, mto_isc, "
                               "mto_igv, mto_otros) VALUES (?, ?, ?, ?, ?, ?, ?)"),
                {linea.cod_destino, linea.num_destino, linea.tip_moneda, linea.mto_venta, linea.mto_isc, linea.mto_igv,
                 linea.mto_otros});
        }
        return true;
    });
}

Pagos Not_Seek_FP(ContextoCyV& contexto)
{
    const db::Recordset filas = contexto.Conexion.query(QStringLiteral("SELECT Mto_operac FROM TMP_FORMA_PAGO"));
    Pagos pagos;
    // filas counts every payment row, even one whose amount is no number; such an amount adds 0
    // through Valor.
    pagos.filas = filas.recordCount();
    for (int fila = 0; fila < filas.recordCount(); ++fila)
        pagos.suma += Valor(db::Recordset::textOf(filas.valueAt(fila, 0)));
    return pagos;
}

} // namespace ModImportes
