/*
 * Holds the payment rules of one purchase and the statements on its work table TMP_FORMA_PAGO. A
 * window asks Campos_Medio which fields a means opens and checks the date and amount with
 * Valida_FecOper and Valida_Total. It then builds a Pago, asks Duplicado, and saves it with
 * Graba_Pagos. columnas decides what each means stores, so a save empties the fields that means
 * does not use. Fuente_Lista, Suma_Montos and Total_Pagos read the table back for the list.
 */
#include "ModFormaPago.h"

#include "ModCyV.h"
#include "ModFuncionesGenerales.h"
#include "ModGen01.h"
#include "ModReferencia.h"
#include "Utilidades.h"
#include "values/Values.h"

#include <QDate>

#include <algorithm>

namespace ModFormaPago {

namespace {

const QString CatalogoMedios = QStringLiteral("506");
const QString CatalogoEntidades = QStringLiteral("944");

using ModReferencia::En;

Respuesta rechazo(const QString& mensaje, const QString& titulo)
{
    return ModReferencia::Rechazo(mensaje, titulo);
}

// Text that Lee_Monto cannot read counts as Currency(), the zero amount, so a bad amount neither
// fails a check nor adds to a sum.
Currency monto(const QString& texto)
{
    return ModReferencia::Lee_Monto(texto).value_or(Currency());
}

// The empty mask, or any text that is not a real date, gives a null QVariant, stored as NULL.
QVariant fechaDe(const QString& texto)
{
    const QDate fecha = QDate::fromString(texto.trimmed(), QStringLiteral("dd/MM/yyyy"));
    return fecha.isValid() ? QVariant(fecha) : QVariant();
}

// The columns a payment writes, in table order after its number.
QVariantList columnas(const Pago& pago)
{
    // Means 009 keeps only its amount, 011 its date and amount, and 098 only a fixed "0.00"; 013
    // and 014 keep all but the entity, and any other code keeps everything. An amount read as
    // 1250.5 is stored as "1250.50", without group separators.
    const QString codigo = pago.codigo;
    const QString importe = vb::Format(monto(pago.monto), QStringLiteral("#########0.00"));
    if (En(codigo, {"009"}))
        return {codigo, QString(), QString(), QVariant(), importe};
    if (En(codigo, {"011"}))
        return {codigo, QString(), QString(), fechaDe(pago.fecha), importe};
    if (En(codigo, {"098"}))
        return {codigo, QString(), QString(), QVariant(), QStringLiteral("0.00")};
    return {codigo, En(codigo, {"013", "014"}) ? QString() : pago.entidad, pago.operacion.trimmed(), fechaDe(pago.fecha),
            importe};
}

} // namespace

// ---- Means ----

Campos Campos_Medio(const QString& codigo)
{
    // Codes outside the list open every field, the entity list included; listed codes never open
    // the entity list. "011" opens amount and date, "013" and "014" amount, date and number, "009"
    // and "099" only the amount, and "" and "098" nothing.
    if (!En(codigo, {"", "099", "009", "011", "098", "013", "014"}))
        return {true, true, true, true};
    Campos campos;
    campos.monto = En(codigo, {"009", "099", "011", "013", "014"});
    campos.fecha = En(codigo, {"011", "013", "014"});
    campos.numero = En(codigo, {"013", "014"});
    return campos;
}

bool Usa_Entidad(const QString& codigo)
{
    return !En(codigo, {"", "099", "009", "011", "098"});
}

// ---- Checks ----

Respuesta Valida_FecOper(const QString& fecha)
{
    // The first rule that fails gives its message: empty, then outside 1850 to 2500, then later
    // than the system date. An empty Respuesta accepts.
    if (fecha == ModCompras::FechaVacia)
        return rechazo(QStringLiteral("Debe registrar la fecha de operación"), TituloDetalle);
    if (!Utilidades::Fecha_En_Rango(fecha, QStringLiteral("01/01/1850"), QStringLiteral("01/01/2500")))
        return rechazo(QStringLiteral("La fecha de operación no es válida"), TituloDetalle);
    if (!ModGen01::Valida_Fecha_Sistema(fecha))
        return rechazo(QStringLiteral("La fecha de operación no puede ser mayor a la fecha del sistema"), TituloDetalle);
    return {};
}

Respuesta Valida_Total(const Compra& compra, const QString& codigo, Currency pagado, const QString& importe, int nTipo)
{
    // Means 098 always stores a zero amount, and a purchase without a shown total has nothing to
    // compare against, so both pass.
    if (codigo == QLatin1String("098") || compra.total.isEmpty())
        return {};
    const Currency nuevo = pagado + monto(importe);
    const Currency total = monto(compra.total);
    Currency limite = total;
    if (compra.moneda.trimmed().left(1) == QLatin1String("2")) {
        // Dollar purchases may be paid up to 5 % above their total.
        if (nTipo == 7 || nTipo == 87 || nTipo == 91 || nTipo == 97)
            return {};
        // Example: a dollar total of 2,500.00 allows 2,625.00, so with 2,000.00 paid a new 700.00
        // (2,700.00) is refused. In soles the limit is the total itself, and reaching it exactly
        // passes.
        limite = total + total.multipliedBy(*Currency::parse(QStringLiteral("0.05")));
    }
    if (nuevo <= limite)
        return {};
    return rechazo(QStringLiteral("El monto total de la operación bancaria no deber superar al monto total de las "
                                  "adquisiciones")
                       + QLatin1Char('\n') + QStringLiteral("Monto total de las adquisiciones: ") + compra.total,
                   QStringLiteral("Error"));
}

// ---- Work table ----

QString Duplicado(ContextoCyV& contexto, const Pago& pago)
{
    // Excluding the payment's own number keeps an edited row from matching itself; a new payment
    // carries 0, which no row has.
    SentenciaSQL sentencia{QStringLiteral("SELECT COUNT(*) FROM TMP_FORMA_PAGO WHERE Num_corr_pago <> ? AND Cod_pago = ?"),
                           {pago.numero, pago.codigo}};
    const auto agrega = [&sentencia](const char* condicion, const QVariant& valor) {
        sentencia.texto += QLatin1String(condicion);
        sentencia.parametros << valor;
    };
    const char* const porFecha = " AND date(Fec_operac) = ?";
    // 011 is a duplicate on the same day, and 009 and 098 on the code alone. Any other means
    // matches on entity and trimmed number, where coalesce makes a stored NULL equal "", and
    // entity "99" also needs the same day.
    const bool porDia = pago.codigo == QLatin1String("011");
    if (porDia) {
        agrega(porFecha, fechaDe(pago.fecha));
    } else if (!En(pago.codigo, {"009", "098"})) {
        agrega(" AND coalesce(Cod_banco, '') = ?", pago.entidad);
        agrega(" AND coalesce(Num_operac, '') = ?", pago.operacion.trimmed());
        if (pago.entidad == QLatin1String("99"))
            agrega(porFecha, fechaDe(pago.fecha));
    }
    if (contexto.Conexion.scalar(sentencia.texto, sentencia.parametros).toInt() == 0)
        return {};
    return porDia ? QStringLiteral("El medio de pago ya existe para esta fecha de operación")
                  : QStringLiteral("El medio de pago ya existe para esta operación");
}

void Graba_Pagos(ContextoCyV& contexto, const Pago& pago)
{
    // The work answers true, so writes are kept unless a statement throws; that undoes them and
    // passes the error on. The new number is read in the same transaction as its insert.
    ModCyV::En_Transaccion(contexto, [&] {
        if (pago.numero == 0) {
            contexto.Conexion.execute(QStringLiteral("INSERT INTO TMP_FORMA_PAGO (Num_corr_pago, Cod_pago, Cod_banco, "
                                                     "Num_operac, Fec_operac, Mto_operac) VALUES (?, ?, ?, ?, ?, ?)"),
                                      QVariantList{Graba_Correlativo_FP(contexto)} + columnas(pago));
            return true;
        }
        const int cambiadas = contexto.Conexion.execute(
            QStringLiteral("UPDATE TMP_FORMA_PAGO SET Cod_pago = ?, Cod_banco = ?, Num_operac = ?, Fec_operac = ?, "
                           "Mto_operac = ? WHERE Num_corr_pago = ?"),
            columnas(pago) + QVariantList{pago.numero});
        if (cambiadas == 0)
            throw db::DbError(db::DbError::NoCurrentRecord, QStringLiteral("No hay un registro activo."));
        return true;
    });
}

int Graba_Correlativo_FP(ContextoCyV& contexto)
{
    const QVariant mayor = contexto.Conexion.scalar(QStringLiteral("SELECT MAX(Num_corr_pago) FROM TMP_FORMA_PAGO"));
    // MAX is NULL on an empty table. Only the top number comes back: after deleting 3 of rows 1 to
    // 3, the next is 3 again.
    return mayor.isNull() ? 1 : mayor.toInt() + 1;
}

bool Elimina_Pago(ContextoCyV& contexto, int numero)
{
    return ModCyV::En_Transaccion(contexto, [&] {
        // Ejecuta_SQL's answer becomes the work's answer, so a failed delete is undone and returns
        // false.
        return ModFuncionesGenerales::Ejecuta_SQL(contexto, QStringLiteral("DELETE FROM TMP_FORMA_PAGO WHERE Num_corr_pago = ?"),
                                                  {numero});
    });
}

SentenciaSQL Fuente_Lista()
{
    // The two placeholders take the catalogues in order, means then entities. A subquery gives
    // NULL when the code has no catalogue row.
    return {QStringLiteral(
                "SELECT F.Num_corr_pago AS \"Num_corr_pago\", F.Cod_pago AS \"Cod_pago\", "
                "(SELECT substr(P.Funcion, 1, 40) FROM PARAM P WHERE P.Numero = ? AND P.Argumento = F.Cod_pago) "
                "AS \"Medio de operación\", F.Cod_banco AS \"Cod_banco\", "
                "(SELECT substr(P.Funcion, 1, 100) FROM PARAM P WHERE P.Numero = ? AND P.Argumento = F.Cod_banco) "
                "AS \"Banco\", F.Num_operac AS \"Nº de operación / Nombre del banco del exterior\", "
                "strftime('%d/%m/%Y', F.Fec_operac) AS \"Fecha de operación\", F.Mto_operac AS \"Monto de la operación\" "
                "FROM TMP_FORMA_PAGO F ORDER BY F.Num_corr_pago"),
            {CatalogoMedios, CatalogoEntidades}};
}

QString Suma_Montos(ContextoCyV& contexto)
{
    // Summing in Currency through monto, not in SQL, makes unreadable amounts count as zero.
    const db::Recordset filas = contexto.Conexion.query(QStringLiteral("SELECT Mto_operac FROM TMP_FORMA_PAGO"));
    Currency suma;
    for (int fila = 0; fila < filas.recordCount(); ++fila)
        suma += monto(db::Recordset::textOf(filas.valueAt(fila, 0)));
    return suma <= Currency() ? QStringLiteral("0") : vb::numberText(suma);
}

QString Total_Pagos(ContextoCyV& contexto)
{
    // The sum text is read again only to group it: 2500 shows as "2,500.00".
    const QString total = vb::Format(monto(Suma_Montos(contexto)), QStringLiteral("##,###,###,##0.00"));
    return monto(total) == Currency() ? QString() : total;
}

} // namespace ModFormaPago
