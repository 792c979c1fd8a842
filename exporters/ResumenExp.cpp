#include "ResumenExp.h"

#include "ModGen01.h"
#include "ModuloExp.h"
#include "db/DbError.h"
#include "db/Recordset.h"
#include "db/Transaction.h"
#include "values/Values.h"

#include <stdexcept>

namespace ResumenExp {

namespace {

__extension__ using Int128 = __int128;

constexpr int TipoRuc = 6;
const QString Factura = QStringLiteral("01");
const QString NotaCredito = QStringLiteral("07");
const QString NotaDebito = QStringLiteral("08");

// The summary row as the calculation writes it (approval "0").
struct Resumen {
    qint64 Ctd_compras = 0;
    Currency Mto_compras_igv;
    qint64 Ctd_exporta = 0;
    Currency Mto_FOB_FACT;
    Currency Mto_FOB_PARTE;
    Currency Mto_BASE_IMP;
    Currency Mto_Cons_Exp;
};

// A failure of the calculation that is not the database's: a missing rate
// (13).
struct Falla {
    int numero;
    QString descripcion;
};

// A text or currency amount; empty, null or unreadable counts 0.
Currency monto(const QVariant& valor)
{
    if (valor.metaType() == QMetaType::fromType<Currency>())
        return valor.value<Currency>();
    return Currency::parse(db::Recordset::textOf(valor).trimmed()).value_or(Currency());
}

// Products of an amount and a rate added exactly, at eight decimals; only
// the total is rounded, to four decimals, halves to even.
class SumaExacta {
public:
    void suma(Currency monto, Currency tasa) { valor_ += Int128(monto.scaled()) * tasa.scaled(); }
    void suma(Currency monto) { valor_ += Int128(monto.scaled()) * Currency::Scale; }
    void suma(const SumaExacta& otra) { valor_ += otra.valor_; }
    void resta(const SumaExacta& otra) { valor_ -= otra.valor_; }

    Currency redondeada() const
    {
        const Int128 unidad = Currency::Scale;
        Int128 cociente = valor_ / unidad;
        const Int128 resto = valor_ % unidad;
        const Int128 doble = (resto < 0 ? -resto : resto) * 2;
        if (doble > unidad || (doble == unidad && cociente % 2 != 0))
            cociente += valor_ < 0 ? -1 : 1;
        if (cociente > INT64_MAX || cociente < INT64_MIN)
            throw std::overflow_error("Overflow");
        return Currency::fromScaled(std::int64_t(cociente));
    }

private:
    Int128 valor_ = 0;
};

Currency producto(Currency monto, Currency tasa)
{
    SumaExacta p;
    p.suma(monto, tasa);
    return p.redondeada();
}

// The selling rate of the day as an amount; a missing one (or 0) stops the
// calculation.
Currency tasaDelDia(ContextoExp& context, const QDate& fecha)
{
    const std::optional<Currency> tasa = Currency::parse(Get_Tipo_Cambio(context, fecha));
    if (!tasa)
        throw Falla{13, QStringLiteral("No existe tipo de cambio para la fecha ")
                            + fecha.toString(QStringLiteral("dd/MM/yyyy"))};
    return *tasa;
}

// The currency of a voucher: the average of tip_moneda over the lines
// taken, as a number; exactly 1 is soles, exactly 2 dollars, anything else
// (a mix, lines in "9", no line) neither.
enum class Moneda { Soles, Dolares, Ninguna };

struct Lineas {
    Moneda moneda = Moneda::Ninguna;
    Currency soles;     // currency "1" or "9"
    Currency dolares;   // currency "2"
};

// The voucher's lines whose `columna` (mto_igv or mto_venta) is positive,
// summed by currency.
Lineas sumaLineas(ContextoExp& context, const QString& periodo, qint32 correlativo, const QString& columna)
{
    const db::Recordset filas = context.Conexion.query(
        QStringLiteral("SELECT tip_moneda, ") + columna
            + QStringLiteral(" FROM VAL_OPE_IMP WHERE Tip_doc_d = ? AND Doc_id_d = ? AND Periodo = ? AND num_correl = ?"),
        {TipoRuc, context.sRuc, periodo, correlativo});
    Lineas lineas;
    double suma = 0;
    int cuenta = 0;
    for (int r = 0; r < filas.recordCount(); ++r) {
        const Currency importe = monto(filas.valueAt(r, 1));
        if (importe <= Currency())
            continue;
        const QVariant moneda = filas.valueAt(r, 0);
        const QString codigo = db::Recordset::textOf(moneda).trimmed();
        if (codigo == QLatin1String("1") || codigo == QLatin1String("9"))
            lineas.soles += importe;
        else if (codigo == QLatin1String("2"))
            lineas.dolares += importe;
        // As an average of the column would: a Null is passed over.
        if (!moneda.isNull()) {
            suma += vb::Val(codigo);
            ++cuenta;
        }
    }
    if (cuenta > 0 && suma == cuenta)
        lineas.moneda = Moneda::Soles;
    else if (cuenta > 0 && suma == 2.0 * cuenta)
        lineas.moneda = Moneda::Dolares;
    return lineas;
}

// Loaded vouchers still in the register with at least one line of a
// positive value in soles, another currency or dollars. `columnas` are the
// work table's own, read before the register's.
db::Recordset comprobantes(ContextoExp& context, const QString& tabla, const QString& columnas)
{
    return context.Conexion.query(
        QStringLiteral("SELECT ") + columnas
            + QStringLiteral("c.num_correl AS Num_correl, c.tip_pago AS Tip_pago, c.fec_emision AS fec_emision FROM ")
            + tabla
            + QStringLiteral(" t JOIN COMP_VTA c ON c.Doc_id_d = t.Doc_id_d AND c.Periodo = t.PeriodoCDP "
                             "AND c.num_correl = t.Num_Correl WHERE EXISTS (SELECT 1 FROM VAL_OPE_IMP v "
                             "WHERE v.Tip_doc_d = ? AND v.Doc_id_d = ? AND v.Periodo = t.PeriodoCDP "
                             "AND v.num_correl = c.num_correl AND v.tip_moneda IN ('1', '9', '2') "
                             "AND CAST(v.mto_venta AS REAL) > 0) ORDER BY t.PeriodoCDP, c.num_correl"),
        {TipoRuc, context.sRuc});
}

qint32 correlativo(const db::Recordset& filas)
{
    return filas.value(QStringLiteral("Num_correl")).toInt();
}

QDate emision(const db::Recordset& filas)
{
    return filas.value(QStringLiteral("fec_emision")).toDate();
}

// Purchases: their count and their IGV in soles; notes subtract.
bool pasaCompras(ContextoExp& context, Resumen& resumen)
{
    db::Recordset filas = comprobantes(context, QStringLiteral("TMP_F0463COMPRA"), QStringLiteral("t.PeriodoCDP, "));
    for (filas.moveFirst(); !filas.eof(); filas.moveNext()) {
        const QString periodo = filas.text(QStringLiteral("PeriodoCDP"));
        const QString tipo = filas.text(QStringLiteral("Tip_pago")).trimmed();
        const qint32 correl = correlativo(filas);
        const Lineas igv = sumaLineas(context, periodo, correl, QStringLiteral("mto_igv"));
        Currency& total = resumen.Mto_compras_igv;
        if (tipo == QLatin1String("87") || tipo == QLatin1String("97")) {
            Currency base, igvReferencias;
            GET_Monto_Referencia(context, periodo, correl, base, igvReferencias);
            total -= igvReferencias;
        } else if (tipo == NotaCredito) {
            if (igv.moneda == Moneda::Dolares) {
                const QDate fechaReferencia = GET_Tipo_Cambio_NC(context, periodo, correl);
                Currency base, igvReferencias, igvDolares;
                GET_Monto_Referencia_DOL(context, periodo, correl, base, igvReferencias, igvDolares);
                total -= igv.dolares == igvDolares ? igvReferencias
                                                   : producto(igv.dolares, tasaDelDia(context, fechaReferencia));
            } else if (igv.moneda == Moneda::Soles) {
                total -= igv.soles;
            }
        } else if (tipo != QLatin1String("03")) {
            total += igv.moneda == Moneda::Dolares ? producto(igv.dolares, tasaDelDia(context, emision(filas)))
                                                   : igv.soles;
        }
        ++resumen.Ctd_compras;
    }
    return filas.recordCount() > 0;
}

// How a voucher type changes the accumulator of an export type.
enum class Efecto { Nada, Fob, Venta, MenosBase };

struct ReglaExportacion {
    QStringList tipos;
    Currency Resumen::*acumulador;
    const char* fob;         // the work column multiplied by Tip_cambio
    bool fobEnOperador;      // vouchers "34" and "35" add their FOB
    Efecto otros;            // any other voucher type
};

const ReglaExportacion* reglaDe(const QString& tipoExportacion)
{
    static const ReglaExportacion reglas[] = {
        {{QStringLiteral("01")}, &Resumen::Mto_FOB_FACT, "Mto_Fob_Fact", true, Efecto::Nada},
        {{QStringLiteral("02"), QStringLiteral("05")}, &Resumen::Mto_FOB_FACT, "Mto_Fob_Fact", false, Efecto::Nada},
        {{QStringLiteral("12")}, &Resumen::Mto_FOB_FACT, "Mto_Fob_fact_def", true, Efecto::Nada},
        {{QStringLiteral("03")}, &Resumen::Mto_FOB_PARTE, "Mto_Fob_Parte", false, Efecto::Nada},
        {{QStringLiteral("04")}, &Resumen::Mto_FOB_PARTE, "Mto_Fob_Parte", true, Efecto::Nada},
        {{QStringLiteral("06"), QStringLiteral("07"), QStringLiteral("08"), QStringLiteral("09"), QStringLiteral("11")},
         &Resumen::Mto_BASE_IMP, nullptr, false, Efecto::Nada},
        {{QStringLiteral("10")}, &Resumen::Mto_BASE_IMP, nullptr, true, Efecto::Venta},
    };
    for (const ReglaExportacion& regla : reglas)
        if (regla.tipos.contains(tipoExportacion))
            return &regla;
    return nullptr;
}

Efecto efectoDe(const ReglaExportacion& regla, const QString& tipoPago)
{
    // The base group adds the sale value where the FOB groups add FOB x rate.
    const Efecto propio = regla.fob ? Efecto::Fob : Efecto::Venta;
    if (tipoPago == Factura)
        return propio;
    if (tipoPago == QLatin1String("34") || tipoPago == QLatin1String("35"))
        return regla.fobEnOperador ? propio : Efecto::Nada;
    if (tipoPago == NotaDebito)
        return Efecto::Venta;
    if (tipoPago == NotaCredito)
        return Efecto::MenosBase;
    return regla.otros;
}

// Exports: their count and, by export type, the FOB and base amounts in soles.
bool pasaExportaciones(ContextoExp& context, Resumen& resumen)
{
    db::Recordset filas = comprobantes(context, QStringLiteral("TMP_F0463EXPORTA"),
                                       QStringLiteral("t.PeriodoCDP, t.Tip_Exportacion, t.Mto_Fob_Fact, "
                                                      "t.Mto_Fob_Parte, t.Tip_Cambio, t.Mto_Fob_fact_def, "));
    for (filas.moveFirst(); !filas.eof(); filas.moveNext()) {
        ++resumen.Ctd_exporta;
        const QString periodo = filas.text(QStringLiteral("PeriodoCDP"));
        const QString tipoPago = filas.text(QStringLiteral("Tip_pago")).trimmed();
        const qint32 correl = correlativo(filas);
        const Lineas base = sumaLineas(context, periodo, correl, QStringLiteral("mto_venta"));
        Currency baseSoles = base.soles;
        if (tipoPago == NotaCredito) {
            Currency igvReferencias;
            GET_Monto_Referencia(context, periodo, correl, baseSoles, igvReferencias);
        }
        const ReglaExportacion* regla = reglaDe(filas.text(QStringLiteral("Tip_Exportacion")).trimmed());
        if (!regla)
            continue;
        Currency& acumulador = resumen.*(regla->acumulador);
        switch (efectoDe(*regla, tipoPago)) {
        case Efecto::Nada:
            break;
        case Efecto::Fob:
            acumulador += producto(monto(filas.value(QLatin1String(regla->fob))),
                                   monto(filas.value(QStringLiteral("Tip_Cambio"))));
            break;
        case Efecto::Venta:
            // The rate is looked up only here, where the value in soles is used.
            acumulador += base.moneda == Moneda::Dolares ? producto(base.dolares, tasaDelDia(context, emision(filas)))
                                                         : baseSoles;
            break;
        case Efecto::MenosBase:
            acumulador -= baseSoles;
            break;
        }
    }
    return filas.recordCount() > 0;
}

// The package notes of the declaration (exported as type 13) of voucher
// type `tipoPago`: each amount line with the rate of `fechaCambio`, the
// date its amount is converted at.
SumaExacta notasPaquete(ContextoExp& context, const QString& tipoPago, const QString& referencias,
                        const QString& fechaCambio)
{
    const db::Recordset filas = context.Conexion.query(
        QStringLiteral("SELECT v.tip_moneda, v.mto_venta, (SELECT k.mto_venta FROM TIPOCAMBIO k WHERE k.tip_doc_d = ? "
                       "AND k.doc_id_d = c.Doc_id_d AND date(k.fec_cambio) = date(")
            + fechaCambio
            + QStringLiteral(")) FROM TMP_F0463PAQTURIST p "
                             "JOIN TMP_F0463EXPORTA e ON e.Num_Correl = p.num_correl AND e.PeriodoCDP = p.per_cdp "
                             "AND e.Doc_id_d = p.num_doc_id_d AND e.Tip_Exportacion = '13' "
                             "JOIN COMP_VTA c ON c.num_correl = p.num_correl AND c.Periodo = p.per_cdp "
                             "AND c.Doc_id_d = p.num_doc_id_d AND c.tip_pago = ? "
                             "JOIN VAL_OPE_IMP v ON v.num_correl = p.num_correl AND v.Periodo = p.per_cdp "
                             "AND v.Doc_id_d = p.num_doc_id_d ")
            + referencias + QStringLiteral("WHERE p.per_declaracion = ? AND p.num_doc_id_d = ?"),
        {TipoRuc, tipoPago, context.sPeriodo, context.sRuc});
    SumaExacta suma;
    for (int r = 0; r < filas.recordCount(); ++r) {
        const Currency importe = monto(filas.valueAt(r, 1));
        if (db::Recordset::textOf(filas.valueAt(r, 0)).trimmed() == QLatin1String("1")) {
            suma.suma(importe);
            continue;
        }
        // A line without its rate is left out, as a null product would be.
        if (const std::optional<Currency> tasa = Currency::parse(db::Recordset::textOf(filas.valueAt(r, 2)).trimmed()))
            suma.suma(importe, *tasa);
    }
    return suma;
}

// The exported amount of tourist packages: packages less credit notes plus
// debit notes.
Currency montoPaquetes(ContextoExp& context)
{
    SumaExacta total;
    const db::Recordset paquetes = context.Conexion.query(
        QStringLiteral("SELECT mto_cons_exp FROM TMP_F0463PAQTURIST WHERE per_declaracion = ? AND num_doc_id_d = ?"),
        {context.sPeriodo, context.sRuc});
    for (int r = 0; r < paquetes.recordCount(); ++r)
        total.suma(monto(paquetes.valueAt(r, 0)));
    // A credit note counts once per reference row, at that row's invoice date.
    total.resta(notasPaquete(context, NotaCredito,
                             QStringLiteral("JOIN CDP_REFERENC r ON r.Periodo = p.per_declaracion "
                                            "AND r.Doc_id_d = c.Doc_id_d AND r.Num_Correl = c.num_correl "),
                             QStringLiteral("r.fec_emision")));
    total.suma(notasPaquete(context, NotaDebito, QString(), QStringLiteral("c.fec_emision")));
    return total.redondeada();
}

void informa(int numero, const QString& descripcion)
{
    if (numero != 0)
        ModuloExp::Muestra_Error_Consulta(numero, descripcion);
}

QString referencias(const QString& columnas)
{
    return QStringLiteral("SELECT ") + columnas
        + QStringLiteral(" FROM CDP_REFERENC WHERE Tip_doc_d = ? AND Doc_id_d = ? AND Periodo = ? AND Num_Correl = ?");
}

// The row; throws on a failure. `hayComprobantes` tells whether either
// pass found a voucher.
Resumen Calcula_Resumen(ContextoExp& context, bool& hayComprobantes)
{
    Resumen resumen;
    const bool compras = pasaCompras(context, resumen);
    const bool exportaciones = pasaExportaciones(context, resumen);
    hayComprobantes = compras || exportaciones;
    if (hayComprobantes)
        resumen.Mto_Cons_Exp = montoPaquetes(context);
    return resumen;
}

} // namespace

Resultado Procesa_CDP(ContextoExp& context)
{
    try {
        bool hayComprobantes = false;
        const Resumen r = Calcula_Resumen(context, hayComprobantes);
        if (!hayComprobantes)
            return Resultado::SinDatos;
        db::Transaction transaccion(context.Conexion);
        context.Conexion.execute(QStringLiteral("DELETE FROM TMP_RESUMEN1"));
        context.Conexion.execute(
            QStringLiteral("INSERT INTO TMP_RESUMEN1 (Periodo, Ctd_compras, Mto_compras_igv, Ctd_exporta, Mto_FOB_FACT, "
                           "Mto_FOB_PARTE, Mto_BASE_IMP, Mto_Cons_Exp, Ind_VistoBueno) "
                           "VALUES (?, ?, ?, ?, ?, ?, ?, ?, '0')"),
            {context.sPeriodo, r.Ctd_compras, QVariant::fromValue(r.Mto_compras_igv), r.Ctd_exporta,
             QVariant::fromValue(r.Mto_FOB_FACT), QVariant::fromValue(r.Mto_FOB_PARTE),
             QVariant::fromValue(r.Mto_BASE_IMP), QVariant::fromValue(r.Mto_Cons_Exp)});
        transaccion.commit();
        return Resultado::Calculado;
    } catch (const db::DbError& error) {
        informa(error.number(), error.description());
    } catch (const Falla& falla) {
        informa(falla.numero, falla.descripcion);
    } catch (const std::overflow_error&) {
        informa(6, ModGen01::Descripcion_Error(6, QString()));
    }
    context.EnTransaccion = false;
    return Resultado::Fallido;
}

bool Cuenta_Visto_Bueno(ContextoExp& context)
{
    try {
        return context.Conexion.scalar(QStringLiteral("SELECT count(*) FROM TMP_RESUMEN1 WHERE Ind_VistoBueno = '0'"))
                   .toLongLong()
            > 0;
    } catch (const db::DbError& error) {
        informa(error.number(), error.description());
        return false;
    }
}

QString Get_Tipo_Cambio(ContextoExp& context, const QDate& sFechaE)
{
    return ModuloExp::Get_Tipo_de_cambio(context, sFechaE.toString(QStringLiteral("dd/MM/yyyy")));
}

void GET_Monto_Referencia(ContextoExp& context, const QString& sPeriodo1, qint32 lNum_Correl, Currency& cBaseR,
                          Currency& cIGVr)
{
    Currency cIGVD;
    GET_Monto_Referencia_DOL(context, sPeriodo1, lNum_Correl, cBaseR, cIGVr, cIGVD);
}

void GET_Monto_Referencia_DOL(ContextoExp& context, const QString& sPeriodo1, qint32 lNum_Correl, Currency& cBaseR,
                              Currency& cIGVr, Currency& cIGVD)
{
    cBaseR = cIGVr = cIGVD = Currency();
    const db::Recordset fila = context.Conexion.query(
        referencias(QStringLiteral("mto_base_soles, mto_igv_soles, mto_igv_dolares")),
        {TipoRuc, context.sRuc, sPeriodo1, lNum_Correl});
    SumaExacta sumas[3];
    for (int r = 0; r < fila.recordCount(); ++r)
        for (int c = 0; c < 3; ++c)
            sumas[c].suma(monto(fila.valueAt(r, c)));
    const auto noNegativa = [](Currency suma) { return suma < Currency() ? Currency() : suma; };
    cBaseR = noNegativa(sumas[0].redondeada());
    cIGVr = noNegativa(sumas[1].redondeada());
    cIGVD = noNegativa(sumas[2].redondeada());
}

QDate GET_Tipo_Cambio_NC(ContextoExp& context, const QString& sPeriodo1, qint32 lNum_Correl)
{
    const QString fecha = db::Recordset::textOf(context.Conexion.scalar(
        referencias(QStringLiteral("min(date(fec_emision))")), {TipoRuc, context.sRuc, sPeriodo1, lNum_Correl}));
    const QDate dia = QDate::fromString(fecha, Qt::ISODate);
    if (!dia.isValid())
        throw db::DbError(db::DbError::NoCurrentRecord, QStringLiteral("no reference rows"));
    return dia;
}

} // namespace ResumenExp
