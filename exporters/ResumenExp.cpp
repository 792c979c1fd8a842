#include "ResumenExp.h"

#include "ModGen01.h"
#include "ModuloExp.h"
#include "db/DbError.h"
#include "db/PreparedStatement.h"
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

QString referencias(const QString& columnas)
{
    return QStringLiteral("SELECT ") + columnas
        + QStringLiteral(" FROM CDP_REFERENC WHERE Tip_doc_d = ? AND Doc_id_d = ? AND Periodo = ? AND Num_Correl = ?");
}

// A note's reference rows, read through statements prepared once for the
// many notes of a calculation.
class Referencias {
public:
    explicit Referencias(ContextoExp& context)
        : ruc_(context.sRuc)
        , montos_(context.Conexion, referencias(QStringLiteral("mto_base_soles, mto_igv_soles, mto_igv_dolares")))
        , fecha_(context.Conexion, referencias(QStringLiteral("min(date(fec_emision))")))
    {
    }

    // Each sum kept exact and rounded once; a null or negative one is 0.
    void montos(const QString& periodo, qint32 correlativo, Currency& base, Currency& igv, Currency& igvDolares)
    {
        base = igv = igvDolares = Currency();
        SumaExacta sumas[3];
        for (montos_.start(clave(periodo, correlativo)); montos_.next();)
            for (int c = 0; c < 3; ++c)
                sumas[c].suma(monto(montos_.value(c)));
        const auto noNegativa = [](Currency suma) { return suma < Currency() ? Currency() : suma; };
        base = noNegativa(sumas[0].redondeada());
        igv = noNegativa(sumas[1].redondeada());
        igvDolares = noNegativa(sumas[2].redondeada());
    }

    QDate primeraFecha(const QString& periodo, qint32 correlativo)
    {
        const QDate dia =
            QDate::fromString(db::Recordset::textOf(fecha_.scalar(clave(periodo, correlativo))), Qt::ISODate);
        if (!dia.isValid())
            throw db::DbError(db::DbError::NoCurrentRecord, QStringLiteral("no reference rows"));
        return dia;
    }

private:
    QVariantList clave(const QString& periodo, qint32 correlativo) const
    {
        return {TipoRuc, ruc_, periodo, correlativo};
    }

    QString ruc_;
    db::PreparedStatement montos_;
    db::PreparedStatement fecha_;
};

// What one calculation looks up again and again: references and rates.
struct Consultas {
    explicit Consultas(ContextoExp& context) : referencias(context), cambios(context) {}

    // The selling rate of the day as an amount; a missing one (or 0) stops
    // the calculation.
    Currency tasaDelDia(const QDate& fecha)
    {
        const std::optional<Currency> tasa = Currency::parse(cambios.venta(fecha));
        if (!tasa)
            throw Falla{13, QStringLiteral("No existe tipo de cambio para la fecha ")
                                + fecha.toString(QStringLiteral("dd/MM/yyyy"))};
        return *tasa;
    }

    Referencias referencias;
    ModuloExp::TipoDeCambio cambios;
};

// The currency of a voucher: the average of tip_moneda over the lines
// taken, as a number; exactly 1 is soles, exactly 2 dollars, anything else
// (a mix, lines in "9", no line) neither.
enum class Moneda { Soles, Dolares, Ninguna };

struct Lineas {
    Moneda moneda = Moneda::Ninguna;
    Currency soles;     // currency "1" or "9"
    Currency dolares;   // currency "2"
};

// A voucher's lines of a positive amount, summed by currency.
class SumaLineas {
public:
    void agrega(const QVariant& moneda, const QVariant& valor)
    {
        const Currency importe = monto(valor);
        if (importe <= Currency())
            return;
        const QString codigo = db::Recordset::textOf(moneda).trimmed();
        if (codigo == QLatin1String("1") || codigo == QLatin1String("9"))
            lineas_.soles += importe;
        else if (codigo == QLatin1String("2"))
            lineas_.dolares += importe;
        // As an average of the column would: a Null is passed over.
        if (!moneda.isNull()) {
            suma_ += vb::Val(codigo);
            ++cuenta_;
        }
    }

    Lineas lineas() const
    {
        Lineas l = lineas_;
        if (cuenta_ > 0 && suma_ == cuenta_)
            l.moneda = Moneda::Soles;
        else if (cuenta_ > 0 && suma_ == 2.0 * cuenta_)
            l.moneda = Moneda::Dolares;
        return l;
    }

private:
    Lineas lineas_;
    double suma_ = 0;
    int cuenta_ = 0;
};

// A loaded voucher as a pass sees it: the register's columns, the work
// table's own, and its lines of the pass's amount column summed.
struct Comprobante {
    QString periodo;
    qint32 correlativo = 0;
    QString tipoPago;
    QDate emision;
    QStringList nombres;       // the work table's own columns read
    QVector<QVariant> propios;
    Lineas lineas;

    QVariant propio(const QString& nombre) const
    {
        for (int i = 0; i < nombres.size(); ++i)
            if (nombres[i].compare(nombre, Qt::CaseInsensitive) == 0)
                return propios[i];
        db::throwItemNotFound(nombre);
    }
};

// Walks the loaded vouchers still in the register with at least one line of
// a positive value in soles, another currency or dollars, in period and
// correlative order, one pass over the work table joined with the register
// and its lines. `columna` (mto_igv or mto_venta) is the amount summed;
// `propias` the work table's columns the pass reads. True when a voucher
// was found.
template <typename Cada>
bool recorre(ContextoExp& context, const QString& tabla, const QStringList& propias, const QString& columna,
             Cada&& cada)
{
    QString sql = QStringLiteral(
        "SELECT t.rowid, c.rowid, t.PeriodoCDP, c.num_correl, c.tip_pago, c.fec_emision, v.tip_moneda, v.");
    sql += columna + QStringLiteral(", v.tip_moneda IN ('1', '9', '2') AND CAST(v.mto_venta AS REAL) > 0");
    for (const QString& propia : propias)
        sql += QStringLiteral(", t.") + propia;
    sql += QStringLiteral(" FROM ") + tabla
        + QStringLiteral(" t JOIN COMP_VTA c ON c.Doc_id_d = t.Doc_id_d AND c.Periodo = t.PeriodoCDP "
                         "AND c.num_correl = t.Num_Correl JOIN VAL_OPE_IMP v ON v.Tip_doc_d = ? AND v.Doc_id_d = ? "
                         "AND v.Periodo = t.PeriodoCDP AND v.num_correl = c.num_correl "
                         "ORDER BY t.PeriodoCDP, c.num_correl, t.rowid, c.rowid");
    enum { FilaTrabajo, FilaRegistro, Periodo, Correlativo, TipoPago, Emision, TipMoneda, Importe, Cuenta, Propias };

    db::PreparedStatement filas(context.Conexion, sql);
    bool hay = false;
    bool abierto = false;
    bool cuenta = false;
    QVariant trabajo, registro;
    Comprobante actual;
    SumaLineas lineas;
    const auto cierra = [&] {
        if (abierto && cuenta) {
            hay = true;
            actual.lineas = lineas.lineas();
            cada(actual);
        }
    };
    for (filas.start({TipoRuc, context.sRuc}); filas.next();) {
        if (!abierto || filas.value(FilaTrabajo) != trabajo || filas.value(FilaRegistro) != registro) {
            cierra();
            abierto = true;
            cuenta = false;
            trabajo = filas.value(FilaTrabajo);
            registro = filas.value(FilaRegistro);
            lineas = SumaLineas();
            actual = Comprobante{db::Recordset::textOf(filas.value(Periodo)), filas.value(Correlativo).toInt(),
                                 db::Recordset::textOf(filas.value(TipoPago)).trimmed(),
                                 filas.value(Emision).toDate(), propias, {}, {}};
            for (int i = 0; i < propias.size(); ++i)
                actual.propios << filas.value(Propias + i);
        }
        cuenta = cuenta || filas.value(Cuenta).toInt() != 0;
        lineas.agrega(filas.value(TipMoneda), filas.value(Importe));
    }
    cierra();
    return hay;
}

// Purchases: their count and their IGV in soles; notes subtract.
bool pasaCompras(ContextoExp& context, Consultas& consultas, Resumen& resumen)
{
    return recorre(context, QStringLiteral("TMP_F0463COMPRA"), {}, QStringLiteral("mto_igv"),
                   [&](const Comprobante& v) {
        const Lineas& igv = v.lineas;
        Currency& total = resumen.Mto_compras_igv;
        if (v.tipoPago == QLatin1String("87") || v.tipoPago == QLatin1String("97")) {
            Currency base, igvReferencias, igvDolares;
            consultas.referencias.montos(v.periodo, v.correlativo, base, igvReferencias, igvDolares);
            total -= igvReferencias;
        } else if (v.tipoPago == NotaCredito) {
            if (igv.moneda == Moneda::Dolares) {
                const QDate fechaReferencia = consultas.referencias.primeraFecha(v.periodo, v.correlativo);
                Currency base, igvReferencias, igvDolares;
                consultas.referencias.montos(v.periodo, v.correlativo, base, igvReferencias, igvDolares);
                total -= igv.dolares == igvDolares ? igvReferencias
                                                   : producto(igv.dolares, consultas.tasaDelDia(fechaReferencia));
            } else if (igv.moneda == Moneda::Soles) {
                total -= igv.soles;
            }
        } else if (v.tipoPago != QLatin1String("03")) {
            total += igv.moneda == Moneda::Dolares ? producto(igv.dolares, consultas.tasaDelDia(v.emision))
                                                   : igv.soles;
        }
        ++resumen.Ctd_compras;
    });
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
bool pasaExportaciones(ContextoExp& context, Consultas& consultas, Resumen& resumen)
{
    const QStringList propias = {QStringLiteral("Tip_Exportacion"), QStringLiteral("Mto_Fob_Fact"),
                                 QStringLiteral("Mto_Fob_Parte"), QStringLiteral("Tip_Cambio"),
                                 QStringLiteral("Mto_Fob_fact_def")};
    return recorre(context, QStringLiteral("TMP_F0463EXPORTA"), propias, QStringLiteral("mto_venta"),
                   [&](const Comprobante& v) {
        ++resumen.Ctd_exporta;
        const Lineas& base = v.lineas;
        Currency baseSoles = base.soles;
        if (v.tipoPago == NotaCredito) {
            Currency igvReferencias, igvDolares;
            consultas.referencias.montos(v.periodo, v.correlativo, baseSoles, igvReferencias, igvDolares);
        }
        const ReglaExportacion* regla =
            reglaDe(db::Recordset::textOf(v.propio(QStringLiteral("Tip_Exportacion"))).trimmed());
        if (!regla)
            return;
        Currency& acumulador = resumen.*(regla->acumulador);
        switch (efectoDe(*regla, v.tipoPago)) {
        case Efecto::Nada:
            break;
        case Efecto::Fob:
            acumulador += producto(monto(v.propio(QLatin1String(regla->fob))),
                                   monto(v.propio(QStringLiteral("Tip_Cambio"))));
            break;
        case Efecto::Venta:
            // The rate is looked up only here, where the value in soles is used.
            acumulador += base.moneda == Moneda::Dolares ? producto(base.dolares, consultas.tasaDelDia(v.emision))
                                                         : baseSoles;
            break;
        case Efecto::MenosBase:
            acumulador -= baseSoles;
            break;
        }
    });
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

// The row; throws on a failure. `hayComprobantes` tells whether either
// pass found a voucher.
Resumen Calcula_Resumen(ContextoExp& context, bool& hayComprobantes)
{
    Resumen resumen;
    Consultas consultas(context);
    const bool compras = pasaCompras(context, consultas, resumen);
    const bool exportaciones = pasaExportaciones(context, consultas, resumen);
    hayComprobantes = compras || exportaciones;
    if (hayComprobantes)
        resumen.Mto_Cons_Exp = montoPaquetes(context);
    return resumen;
}

// All the reading in one read transaction: one consistent view of the
// register, and no lock taken and dropped per statement. It nests as a
// savepoint inside a caller's transaction.
Resumen Lee_Resumen(ContextoExp& context, bool& hayComprobantes)
{
    db::Connection& conexion = context.Conexion;
    const QString punto = QStringLiteral("lectura_resumen");
    conexion.savepoint(punto);
    try {
        const Resumen r = Calcula_Resumen(context, hayComprobantes);
        conexion.releaseSavepoint(punto);
        return r;
    } catch (...) {
        conexion.rollbackToSavepoint(punto);
        conexion.releaseSavepoint(punto);
        throw;
    }
}

} // namespace

Resultado Procesa_CDP(ContextoExp& context)
{
    try {
        bool hayComprobantes = false;
        const Resumen r = Lee_Resumen(context, hayComprobantes);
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
    Referencias(context).montos(sPeriodo1, lNum_Correl, cBaseR, cIGVr, cIGVD);
}

QDate GET_Tipo_Cambio_NC(ContextoExp& context, const QString& sPeriodo1, qint32 lNum_Correl)
{
    return Referencias(context).primeraFecha(sPeriodo1, lNum_Correl);
}

} // namespace ResumenExp
