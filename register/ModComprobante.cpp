/*
 * Stores, loads, deletes and annuls the purchase and sales vouchers of a RUC and period: the
 * header row in COMP_VTA and its detail rows in VAL_OPE_IMP, CDP_REFERENC and FORMA_PAGO. The work
 * tables TMP_IMPORTES, TMP_REFERENCIA and TMP_FORMA_PAGO hold the detail while a voucher is
 * edited. The Carga_ functions fill them from the stored rows of a correlative. Graba_comprobante
 * writes the header, copies them back under the voucher's key, and empties them once the save is
 * committed. All functions share the ContextoCyV: sRuc, sPeriodo and sOpcion choose the class, and
 * nCorrelativo names the voucher that the Graba_ detail writers use, so it must be set before they
 * run.
 */
#include "ModComprobante.h"

#include "CheckCode.h"
#include "ModCyV.h"
#include "ModFuncionesGenerales.h"
#include "values/Values.h"

#include <QDate>

#include <functional>

namespace ModComprobante {

namespace {

// The value of contexto.sModo for a voucher being created; any other mode is treated as a
// modification of the correlative in the Comprobante.
const QString Nuevo = QStringLiteral("NUEVO");
// Values of ind_estado: "0" an annulled voucher, "1" a registered one.
const QString Anulado = QStringLiteral("0");
const QString Registrado = QStringLiteral("1");
// A row with this state records a cancelled range of unissued sales vouchers, with num_cdp
// "first-last"; the list leaves these rows out and enRangoAnulado searches them.
const QString RangoAnulado = QStringLiteral("3");

// The work tables, in the order the save empties them.
const QStringList TablasTrabajo = {QStringLiteral("TMP_IMPORTES"), QStringLiteral("TMP_REFERENCIA"),
                                   QStringLiteral("TMP_FORMA_PAGO")};

// Column order matters: copiaAlComprobante reads these by position in its SELECT and writes them
// by name, and copiaAlTrabajo inserts the same list into the work table.
const QStringList ColumnasImportes = {QStringLiteral("cod_destino"), QStringLiteral("num_destino"),
                                      QStringLiteral("tip_moneda"),  QStringLiteral("mto_venta"),
                                      QStringLiteral("mto_isc"),     QStringLiteral("mto_igv"),
                                      QStringLiteral("mto_otros")};
// Carga_Notas adds Num_correl in front of this list when it loads the work table.
const QStringList ColumnasNotas = {QStringLiteral("tip_doc_origen"),   QStringLiteral("num_serie_cdp"),
                                   QStringLiteral("num_doc_origen"),   QStringLiteral("fec_emision"),
                                   QStringLiteral("mto_base_dolares"), QStringLiteral("mto_igv_dolares"),
                                   QStringLiteral("mto_tip_cambio"),   QStringLiteral("mto_base_soles"),
                                   QStringLiteral("mto_igv_soles")};
// Mto_operac is reformatted to two decimals when copied into FORMA_PAGO.
const QStringList ColumnasPago = {QStringLiteral("Num_corr_pago"), QStringLiteral("Cod_pago"),
                                  QStringLiteral("Cod_banco"),     QStringLiteral("Num_operac"),
                                  QStringLiteral("Fec_operac"),    QStringLiteral("Mto_operac")};

// The tables that hang from a voucher's correlative, in the order they go.
const QStringList TablasDetalle = {QStringLiteral("CDP_REFERENC"), QStringLiteral("VAL_OPE_IMP"),
                                   QStringLiteral("FORMA_PAGO"), QStringLiteral("MEDIOS_PAGO")};

// The parameter order is type of document, RUC, period, correlative, which is what claveDetalle
// builds.
const QString ClaveDetalle = QStringLiteral(" WHERE Tip_doc_d = ? AND Doc_id_d = ? AND Periodo = ? AND num_correl = ?");
// The header key has ind_accion in place of Tip_doc_d, so a correlative is looked up within
// purchases or within sales; claveComprobante gives the parameters in this order.
const QString ClaveComprobante = QStringLiteral(" WHERE Doc_id_d = ? AND Periodo = ? AND ind_accion = ? AND num_correl = ?");

bool compra(const ContextoCyV& contexto)
{
    // Class "3" is purchases; any other sOpcion is handled as sales.
    return contexto.sOpcion == QLatin1String("3");
}

QVariantList claveDetalle(const ContextoCyV& contexto, qint32 correlativo)
{
    return {ModCyV::TipoRuc, contexto.sRuc, contexto.sPeriodo, correlativo};
}

QVariantList claveComprobante(const ContextoCyV& contexto, qint32 correlativo)
{
    return {contexto.sRuc, contexto.sPeriodo, contexto.sOpcion, correlativo};
}

QString texto(const QVariant& valor)
{
    return db::Recordset::textOf(valor);
}

// A text that is never null, for the key columns that must hold a value.
QString valor(const QString& texto)
{
    // Only a null QString is replaced; an empty but non-null text passes through unchanged.
    return texto.isNull() ? QStringLiteral("") : texto;
}

// An amount text of the work tables, as exact as it is written.
Currency monto(const QString& texto)
{
    // The exact decimal reading is tried first, and vb::Val is used only when it fails, so an
    // amount such as "0.10" is not put through a double unless it must be.
    if (const std::optional<Currency> leido = Currency::parse(texto.trimmed()))
        return *leido;
    return Currency::fromDouble(vb::Val(texto));
}

QString codigoPersona(const QString& persona)
{
    // Two leading characters, trimmed again, so a one-character code followed by a space, as in "1
    // X", gives "1".
    return persona.trimmed().left(2).trimmed();
}

// The document type as stored: its first character ("-" for none).
QString codigoDocumento(const QString& documento)
{
    // For example, "6 RUC" gives "6", and an empty text gives an empty code.
    return documento.trimmed().left(1);
}

// Replaces the stored rows of the voucher nCorrelativo in `tabla` by the
// rows of the work table, each with the voucher's key and its check code
// over the first k columns.
void copiaAlComprobante(ContextoCyV& contexto, const QString& trabajo, const QString& tabla,
                        const QStringList& columnas, int k, const std::function<void(db::Recordset&)>& ajusta = {})
{
    db::Connection& base = contexto.Conexion;
    // Deleting first makes a second save of the same voucher replace its detail instead of adding
    // to it. The key takes contexto.nCorrelativo, which Graba_comprobante sets before it calls
    // here inside its transaction.
    base.execute(QStringLiteral("DELETE FROM ") + tabla + ClaveDetalle, claveDetalle(contexto, contexto.nCorrelativo));
    const db::Recordset filas =
        base.query(QStringLiteral("SELECT ") + columnas.join(QStringLiteral(", ")) + QStringLiteral(" FROM ") + trabajo
                   + QStringLiteral(" ORDER BY rowid"));
    for (int fila = 0; fila < filas.recordCount(); ++fila) {
        db::Recordset nueva = base.newRecord(tabla);
        // Positions 0 to 3 take the key in the same order as ClaveDetalle, so the detail table's
        // first four columns must be those.
        nueva.setValue(0, ModCyV::TipoRuc);
        nueva.setValue(1, contexto.sRuc);
        nueva.setValue(2, contexto.sPeriodo);
        nueva.setValue(3, contexto.nCorrelativo);
        for (int columna = 0; columna < columnas.size(); ++columna)
            nueva.setValue(columnas.at(columna), filas.valueAt(fila, columna));
        // The adjustment runs before the check code, so the code covers the adjusted value.
        if (ajusta)
            ajusta(nueva);
        // The check code is computed last, over the finished row, with the width k that the caller
        // gives.
        nueva.setValue(QStringLiteral("cNumero"), ModFuncionesGenerales::Genera_cNumero(nueva, k));
        base.insert(tabla, nueva);
    }
}

// Empties the work table and copies the stored rows of the voucher into it,
// as one piece of work.
void copiaAlTrabajo(ContextoCyV& contexto, const QString& tabla, const QString& trabajo, const QStringList& columnas,
                    const QString& primeras, qint32 correlativo)
{
    // The flag is raised only for the span of the transaction, as Graba_comprobante does around
    // its own.
    contexto.bTransaccionGrabar = true;
    ModCyV::En_Transaccion(contexto, [&] {
        // Emptying first leaves the work table holding this voucher's rows alone.
        contexto.Conexion.execute(QStringLiteral("DELETE FROM ") + trabajo);
        const QString lista = columnas.join(QStringLiteral(", "));
        // With primeras the column and a literal 1 are prepended: Carga_Notas builds "INSERT INTO
        // TMP_REFERENCIA (Num_correl, tip_doc_origen, …) SELECT 1, tip_doc_origen, … FROM
        // CDP_REFERENC WHERE …". The key uses the correlativo parameter, not
        // contexto.nCorrelativo.
        contexto.Conexion.execute(QStringLiteral("INSERT INTO ") + trabajo + QStringLiteral(" (") + primeras + lista
                                      + QStringLiteral(") SELECT ") + (primeras.isEmpty() ? QString() : QStringLiteral("1, "))
                                      + lista + QStringLiteral(" FROM ") + tabla + ClaveDetalle
                                      + QStringLiteral(" ORDER BY rowid"),
                                  claveDetalle(contexto, correlativo));
        return true;
    });
    contexto.bTransaccionGrabar = false;
}

// Whether `numero` lies in one of the period's cancelled ranges of the type
// and series ("first-last", nine digits each).
bool enRangoAnulado(ContextoCyV& contexto, const QString& tipo, const QString& serie, const QString& numero)
{
    // Only rows in state "3" of this RUC, period, class, type and series are read.
    const db::Recordset rangos = contexto.Conexion.query(
        QStringLiteral("SELECT num_cdp FROM COMP_VTA WHERE Doc_id_d = ? AND Periodo = ? AND ind_accion = ? "
                       "AND tip_pago = ? AND num_serie_cdp = ? AND ind_estado = ?"),
        {contexto.sRuc, contexto.sPeriodo, contexto.sOpcion, tipo, serie, RangoAnulado});
    // The number is compared as a number, so "0120" and "120" are the same voucher.
    const double valor = vb::Val(numero);
    for (int fila = 0; fila < rangos.recordCount(); ++fila) {
        const QString rango = texto(rangos.valueAt(fila, 0));
        const qsizetype guion = rango.indexOf(QLatin1Char('-'));
        // A row without a hyphen holds no range and is skipped.
        if (guion < 0)
            continue;
        // Each end is cut to nine characters before Val: "000000101-000000150" gives 101 to 150,
        // so the number "120" falls inside, and both ends count.
        const double desde = vb::Val(rango.left(guion).left(9));
        const double hasta = vb::Val(rango.mid(guion + 1).left(9));
        if (valor >= desde && valor <= hasta)
            return true;
    }
    return false;
}

// Voucher rows of the period and class with that type, series and number,
// and, when `parte` is given, of that party.
int cuentaComprobantes(ContextoCyV& contexto, const QString& tipo, const ModCompras::Identificacion& id,
                       const ModCompras::ParteGrabada* parte)
{
    QString sentencia = QStringLiteral("SELECT COUNT(*) AS nReg FROM COMP_VTA WHERE Doc_id_d = ? AND Periodo = ? "
                                       "AND ind_accion = ? AND tip_pago = ? AND num_serie_cdp = ? AND num_cdp = ?");
    QVariantList valores = {contexto.sRuc, contexto.sPeriodo, contexto.sOpcion, tipo, id.serie, id.numero};
    // With a party, the same type, series and number from different parties count as different
    // vouchers.
    if (parte) {
        sentencia += QStringLiteral(" AND tip_persona = ? AND tip_docsel = ? AND num_docsel = ?");
        valores << parte->persona << parte->documento << parte->numero;
    }
    return contexto.Conexion.scalar(sentencia, valores).toInt();
}

// The header columns that a save writes after the key.
void escribeCabecera(ContextoCyV& contexto, const Comprobante& v, db::Recordset& fila)
{
    const bool esCompra = compra(contexto);
    // The party columns come from Parte_Grabada, so a sale of operation 01 with type 03 or 99
    // stores "99" in all three.
    const ModCompras::ParteGrabada parte =
        ModCompras::Parte_Grabada(esCompra, v.operacion, v.tipo, v.persona, v.documento, v.numeroParte);
    fila.setValue(QStringLiteral("tip_persona"), valor(parte.persona));
    fila.setValue(QStringLiteral("tip_docsel"), valor(parte.documento));
    fila.setValue(QStringLiteral("num_docsel"), valor(parte.numero));
    // Each save sets the state to registered; an annulled voucher never gets here, because
    // Graba_comprobante returns first.
    fila.setValue(QStringLiteral("ind_estado"), Registrado);

    // Gives the first text when detraction is yes, the second when it is no, and an empty one when
    // neither option is chosen.
    const auto respuesta = [&v](const QString& si, const QString& no) -> QString {
        return v.detraccionSi ? si : (v.detraccionNo ? no : QStringLiteral(""));
    };
    const QString vacio = QStringLiteral("");
    if (esCompra) {
        // The stored flag is inverted: a purchase out of time stores "0", and one in time stores
        // "1".
        fila.setValue(QStringLiteral("ind_FueraPlazo"), v.fueraPlazo ? QStringLiteral("0") : QStringLiteral("1"));
        fila.setValue(QStringLiteral("ind_detracc"), respuesta(QStringLiteral("1"), QStringLiteral("0")));
        // Purchases keep the first five characters of the rate item; sales keep two.
        fila.setValue(QStringLiteral("tip_tasa"), v.detraccionSi ? v.tasa.left(5).trimmed() : vacio);
        fila.setValue(QStringLiteral("num_const_det"), v.detraccionSi ? v.constancia.trimmed() : vacio);
        fila.setValue(QStringLiteral("ind_retencion"),
                      v.retencionSi ? QStringLiteral("1") : (v.retencionNo ? QStringLiteral("0") : vacio));
        // Purchases return here and never reach the sales columns.
        return;
    }
    // Sales of an operation other than 01 do not touch ind_detracc, tip_tasa or num_const_det.
    // When a voucher is modified, the row was read with SELECT *, so the UPDATE writes back what
    // those columns already held.
    fila.setValue(QStringLiteral("ind_FueraPlazo"), vacio);
    if (v.operacion == QLatin1String("01")) {
        fila.setValue(QStringLiteral("ind_detracc"), respuesta(QStringLiteral("1"), QStringLiteral("0")));
        fila.setValue(QStringLiteral("tip_tasa"), v.detraccionSi ? v.tasa.left(2).trimmed() : vacio);
        // For sales, the certificate column holds the perception series followed by the number,
        // with no separator.
        fila.setValue(QStringLiteral("num_const_det"),
                      v.detraccionSi ? v.seriePercepcion.trimmed() + v.constancia.trimmed() : vacio);
    }
}

} // namespace

ModCompras::Identificacion Identificacion_De(const ContextoCyV& contexto, const Comprobante& v)
{
    // Both the save and Existe_serie_numero search with this, so the duplicate check and the
    // stored row use the same series and number.
    return ModCompras::Serie_Numero_Grabado(v.tipo, compra(contexto), v.serie, v.numero, v.desde, v.hasta, v.aduana,
                                            v.serieMaquina);
}

Resultado Graba_comprobante(ContextoCyV& contexto, const Comprobante& v)
{
    // An annulled voucher stays as it was annulled, whatever path asks.
    if (contexto.sEstadoCdp == Anulado)
        return Resultado::Anulado;
    // Any mode but NUEVO is a modification of v.correlativo.
    const bool nuevo = contexto.sModo == Nuevo;
    const bool esCompra = compra(contexto);
    const ModCompras::Identificacion id = Identificacion_De(contexto, v);

    // Only a new voucher is checked for a duplicate; a modification keeps its stored key columns.
    if (nuevo) {
        const ModCompras::ParteGrabada parte = {codigoPersona(v.persona), codigoDocumento(v.documento),
                                                v.numeroParte.trimmed()};
        // Purchases other than types 91 and 98 count a duplicate only for the same party; sales
        // and those two types match on type, series and number alone.
        const bool conParte = esCompra && v.tipo != QLatin1String("91") && v.tipo != QLatin1String("98");
        if (cuentaComprobantes(contexto, v.tipo, id, conParte ? &parte : nullptr) > 0)
            return Resultado::YaRegistrado;
    }

    db::Connection& base = contexto.Conexion;
    contexto.bTransaccionGrabar = true;
    try {
        // Header, party, detail and correlative are written in one transaction; the lambda returns
        // true, and a thrown error leaves through the catch below.
        ModCyV::En_Transaccion(contexto, [&] {
            db::Recordset fila;
            if (nuevo) {
                fila = base.newRecord(QStringLiteral("COMP_VTA"));
                fila.setValue(QStringLiteral("Tip_doc_d"), ModCyV::TipoRuc);
                fila.setValue(QStringLiteral("Doc_id_d"), contexto.sRuc);
                fila.setValue(QStringLiteral("Periodo"), contexto.sPeriodo);
                fila.setValue(QStringLiteral("ind_accion"), contexto.sOpcion);
                fila.setValue(QStringLiteral("tip_registro"), v.operacion);
                fila.setValue(QStringLiteral("tip_pago"), v.tipo);
                fila.setValue(QStringLiteral("num_serie_cdp"), id.serie);
                fila.setValue(QStringLiteral("num_cdp"), id.numero);
                // The date is parsed from the field's text; a text that does not parse, such as
                // the empty mask, gives an invalid QDate.
                fila.setValue(QStringLiteral("fec_emision"), QDate::fromString(v.fecha, QStringLiteral("dd/MM/yyyy")));
                // The new correlative is taken inside the transaction and put in the context
                // before the detail writers read it.
                contexto.nCorrelativo = ModCyV::Get_Correl_ID(contexto, 0);
                fila.setValue(QStringLiteral("num_correl"), contexto.nCorrelativo);
            } else {
                // A modification looks its row up by class and correlative.
                fila = base.query(QStringLiteral("SELECT * FROM COMP_VTA") + ClaveComprobante,
                                  claveComprobante(contexto, v.correlativo));
                if (fila.isEmpty())
                    throw db::DbError(3167, QStringLiteral("The voucher is no longer stored."));
                contexto.nCorrelativo = v.correlativo;
            }
            // The header columns are set before the detail is copied, and the row itself is
            // written last.
            escribeCabecera(contexto, v, fila);

            // The party is stored only when the window has a person section and both its document
            // type and number are filled.
            if (v.conPersona && !v.documento.trimmed().isEmpty() && !v.numeroParte.trimmed().isEmpty())
                Graba_proveedor_Cliente(contexto, v);
            Graba_importes(contexto);
            Graba_Notas(contexto);
            // On a new voucher, a party with no document ("-") has its number recorded as the
            // period's correlative in CORRELATIVO, from which GeneraNumeroDeDocumento numbers the
            // next one.
            if (codigoDocumento(v.documento) == QLatin1String("-") && nuevo)
                Graba_Correlativo(contexto, v.numeroParte.trimmed());
            // Only purchases carry payment forms.
            if (esCompra)
                Graba_FormaDePago(contexto);

            // Computed after every column is set; the width 9 matches Anula_Comprobante.
            fila.setValue(QStringLiteral("cNumero"), ModFuncionesGenerales::Genera_cNumero(fila, 9));
            if (nuevo) {
                base.insert(QStringLiteral("COMP_VTA"), fila);
            } else {
                // The UPDATE writes only the columns escribeCabecera sets, plus cNumero, so type,
                // series, number, date and operation stay as stored.
                base.execute(QStringLiteral("UPDATE COMP_VTA SET tip_persona = ?, tip_docsel = ?, num_docsel = ?, "
                                            "ind_estado = ?, ind_FueraPlazo = ?, ind_detracc = ?, tip_tasa = ?, "
                                            "num_const_det = ?, ind_retencion = ?, cNumero = ?")
                                 + ClaveComprobante,
                             QVariantList{fila.value(QStringLiteral("tip_persona")), fila.value(QStringLiteral("tip_docsel")),
                                          fila.value(QStringLiteral("num_docsel")), fila.value(QStringLiteral("ind_estado")),
                                          fila.value(QStringLiteral("ind_FueraPlazo")),
                                          fila.value(QStringLiteral("ind_detracc")), fila.value(QStringLiteral("tip_tasa")),
                                          fila.value(QStringLiteral("num_const_det")),
                                          fila.value(QStringLiteral("ind_retencion")), fila.value(QStringLiteral("cNumero"))}
                                 + claveComprobante(contexto, v.correlativo));
            }
            return true;
        });
    } catch (...) {
        // The flag is lowered on any failure before the error goes up to the caller.
        contexto.bTransaccionGrabar = false;
        throw;
    }
    contexto.bTransaccionGrabar = false;

    // The save is durable now; a work table that cannot be emptied is only reported.
    for (const QString& tabla : TablasTrabajo) {
        // Each work table is emptied in a transaction of its own, after the save has committed.
        ModCyV::En_Transaccion(contexto, [&] {
            return ModFuncionesGenerales::Ejecuta_SQL(contexto, QStringLiteral("DELETE FROM ") + tabla);
        });
    }
    return Resultado::Grabado;
}

void Graba_proveedor_Cliente(ContextoCyV& contexto, const Comprobante& v)
{
    db::Connection& base = contexto.Conexion;
    // The five key values fill positions 0 to 4 of a new row, in the order of the WHERE clause
    // below.
    const QVariantList clave = {ModCyV::TipoRuc, contexto.sRuc, codigoPersona(v.persona), codigoDocumento(v.documento),
                                v.numeroParte.trimmed()};
    const QString donde = QStringLiteral(" WHERE Tip_doc_d = ? AND Doc_id_d = ? AND tip_persona = ? "
                                         "AND tip_documento = ? AND num_docsel = ?");
    // The existing row is read first so that columns not written here keep their stored values
    // when it is deleted and inserted again.
    db::Recordset fila = base.query(QStringLiteral("SELECT * FROM PROVEEDOR") + donde, clave);
    if (fila.isEmpty()) {
        fila = base.newRecord(QStringLiteral("PROVEEDOR"));
        for (int columna = 0; columna < clave.size(); ++columna)
            fila.setValue(columna, clave.at(columna));
    }
    fila.setValue(QStringLiteral("Des_nomsel"), v.nombre.trimmed());
    const char* const partes[] = {"ap_paterno", "ap_materno", "nombre1", "nombre2"};
    for (int i = 0; i < 4; ++i)
        fila.setValue(QLatin1String(partes[i]), valor(v.nombres[i]));
    // ind_incons is "1" when the RUC passed its check and "0" when the user let a refused one
    // through.
    fila.setValue(QStringLiteral("ind_incons"), v.rucValido ? QStringLiteral("1") : QStringLiteral("0"));
    // The check code is computed after every column is set, with width 5.
    fila.setValue(QStringLiteral("cNumero"), ModFuncionesGenerales::Genera_cNumero(fila, 5));
    base.execute(QStringLiteral("DELETE FROM PROVEEDOR") + donde, clave);
    base.insert(QStringLiteral("PROVEEDOR"), fila);
}

void Graba_importes(ContextoCyV& contexto)
{
    copiaAlComprobante(contexto, QStringLiteral("TMP_IMPORTES"), QStringLiteral("VAL_OPE_IMP"), ColumnasImportes, 6);
}

void Graba_Notas(ContextoCyV& contexto)
{
    copiaAlComprobante(contexto, QStringLiteral("TMP_REFERENCIA"), QStringLiteral("CDP_REFERENC"), ColumnasNotas, 7);
}

void Graba_FormaDePago(ContextoCyV& contexto)
{
    copiaAlComprobante(contexto, QStringLiteral("TMP_FORMA_PAGO"), QStringLiteral("FORMA_PAGO"), ColumnasPago, 5,
                       [](db::Recordset& fila) {
                           const QString importe = fila.text(QStringLiteral("Mto_operac"));
                           // The amount is stored with two decimals, so a typed 1500 becomes
                           // "1500.00".
                           fila.setValue(QStringLiteral("Mto_operac"), vb::Format(importe, QStringLiteral("#########0.00")));
                       });
}

void Graba_Correlativo(ContextoCyV& contexto, const QString& numero)
{
    const QVariantList clave = {ModCyV::TipoRuc, contexto.sRuc, contexto.sPeriodo};
    // There is one row per RUC and period: it is updated when present and inserted only when the
    // UPDATE changed no row.
    const int cambiadas = contexto.Conexion.execute(
        QStringLiteral("UPDATE CORRELATIVO SET num_correl = ? WHERE Tip_doc_d = ? AND Doc_id_d = ? AND Periodo = ?"),
        QVariantList{numero} + clave);
    if (cambiadas == 0)
        contexto.Conexion.execute(
            QStringLiteral("INSERT INTO CORRELATIVO (Tip_doc_d, Doc_id_d, Periodo, num_correl) VALUES (?, ?, ?, ?)"),
            clave + QVariantList{numero});
}

void Carga_Importes(ContextoCyV& contexto, qint32 correlativo)
{
    // The detail rows of that correlative are loaded for editing, replacing whatever the work
    // table held.
    copiaAlTrabajo(contexto, QStringLiteral("VAL_OPE_IMP"), QStringLiteral("TMP_IMPORTES"), ColumnasImportes, {},
                   correlativo);
}

void Carga_Notas(ContextoCyV& contexto, qint32 correlativo)
{
    // Each loaded reference line gets Num_correl 1 in the work table.
    copiaAlTrabajo(contexto, QStringLiteral("CDP_REFERENC"), QStringLiteral("TMP_REFERENCIA"), ColumnasNotas,
                   QStringLiteral("Num_correl, "), correlativo);
}

void Carga_FormaDePago(ContextoCyV& contexto, qint32 correlativo)
{
    // The payment forms are loaded in their stored order.
    copiaAlTrabajo(contexto, QStringLiteral("FORMA_PAGO"), QStringLiteral("TMP_FORMA_PAGO"), ColumnasPago, {},
                   correlativo);
}

// Returns true when the number is free and false when it is taken, so callers read true as "may be
// registered".
bool Existe_serie_numero(ContextoCyV& contexto, const Comprobante& v)
{
    const ModCompras::Identificacion id = Identificacion_De(contexto, v);
    const ModCompras::ParteGrabada parte = {codigoPersona(v.persona), codigoDocumento(v.documento),
                                            v.numeroParte.trimmed()};
    // For purchases the party is part of the match for every type, including 91 and 98.
    if (cuentaComprobantes(contexto, v.tipo, id, compra(contexto) ? &parte : nullptr) > 0)
        return false;
    // A single sales number that falls inside a cancelled range is also refused; a range number,
    // which contains the hyphen, skips this test.
    if (!compra(contexto) && !id.numero.contains(QLatin1Char('-')) && enRangoAnulado(contexto, v.tipo, id.serie, id.numero))
        return false;
    return true;
}

std::optional<Currency> Get_monto(ContextoCyV& contexto, const QString& fecha)
{
    const db::Recordset filas = contexto.Conexion.query(
        QStringLiteral("SELECT cod_destino, tip_moneda, mto_venta, mto_isc, mto_igv, mto_otros FROM TMP_IMPORTES "
                       "ORDER BY rowid"));
    Currency suma;
    QString moneda;
    for (int fila = 0; fila < filas.recordCount(); ++fila) {
        // Sale amount and other charges count for every line; ISC and IGV count only for lines
        // whose destination is not "4". A line of 100, IGV 18 and destination 1 adds 118.
        suma += monto(texto(filas.valueAt(fila, 2))) + monto(texto(filas.valueAt(fila, 5)));
        if (texto(filas.valueAt(fila, 0)).trimmed() != QLatin1String("4"))
            suma += monto(texto(filas.valueAt(fila, 3))) + monto(texto(filas.valueAt(fila, 4)));
        // Each row overwrites the currency, so the last line decides; an empty table returns a
        // zero total.
        moneda = texto(filas.valueAt(fila, 1)).trimmed();
    }
    // Any currency other than "2" returns the sum as it is.
    if (moneda != QLatin1String("2"))
        return suma;
    const QString tasa = ModCyV::Get_TipoCambio(contexto, fecha, false);
    // A blank or zero exchange rate gives no total, which the checks read as dollars without a
    // rate.
    if (tasa.trimmed().isEmpty() || vb::Val(tasa) == 0)
        return std::nullopt;
    // The rate is read as an amount: a sum of 118 at "3.50" gives 413.00.
    return suma.multipliedBy(monto(tasa));
}

bool Verifica_IGV_Referencia(ContextoCyV& contexto)
{
    const db::Recordset filas =
        contexto.Conexion.query(QStringLiteral("SELECT mto_igv_soles FROM TMP_REFERENCIA ORDER BY rowid"));
    for (int fila = 0; fila < filas.recordCount(); ++fila)
        if (vb::Val(texto(filas.valueAt(fila, 0))) == 0)
            return true;
    return false;
}

bool Existe_Registro(ContextoCyV& contexto, const QString& tabla, bool delComprobante)
{
    // A missing table throws instead of reading as empty.
    if (!contexto.Conexion.hasTable(tabla))
        throw db::DbError(db::DbError::TableNotFound, tabla);
    const QString nombre = db::Connection::quoteIdentifier(tabla);
    if (!delComprobante)
        return contexto.Conexion.scalar(QStringLiteral("SELECT COUNT(*) FROM ") + nombre).toInt() > 0;
    // With delComprobante, only rows of the context's nCorrelativo count, so the table must have
    // the four ClaveDetalle columns.
    return contexto.Conexion
               .scalar(QStringLiteral("SELECT COUNT(*) FROM ") + nombre + ClaveDetalle,
                       claveDetalle(contexto, contexto.nCorrelativo))
               .toInt()
           > 0;
}

QString GeneraNumeroDeDocumento(ContextoCyV& contexto)
{
    const QVariant ultimo = contexto.Conexion.scalar(
        QStringLiteral("SELECT MAX(num_correl) FROM CORRELATIVO WHERE Tip_doc_d = ? AND Doc_id_d = ?"),
        {ModCyV::TipoRuc, contexto.sRuc});
    // The highest correlative of the RUC across all periods, plus one, in eight digits: "00000041"
    // gives "00000042"; a maximum that reads as 0 gives "00000001".
    return vb::Format(qint64(vb::Val(texto(ultimo))) + 1, QStringLiteral("00000000"));
}

NombresParte Get_Parte(ContextoCyV& contexto, const QString& persona, const QString& documento, const QString& numero)
{
    const db::Recordset fila = contexto.Conexion.query(
        QStringLiteral("SELECT Des_nomsel, ap_paterno, ap_materno, nombre1, nombre2 FROM PROVEEDOR WHERE Tip_doc_d = ? "
                       "AND Doc_id_d = ? AND tip_persona = ? AND tip_documento = ? AND num_docsel = ?"),
        {ModCyV::TipoRuc, contexto.sRuc, codigoPersona(persona), codigoDocumento(documento), numero.trimmed()});
    // When no party matches, every name is returned empty.
    NombresParte nombres;
    if (fila.isEmpty())
        return nombres;
    nombres.nombre = texto(fila.valueAt(0, 0));
    for (int i = 0; i < 4; ++i)
        nombres.nombres[i] = texto(fila.valueAt(0, i + 1));
    return nombres;
}

// ---- The voucher list ----

SentenciaSQL Sentencia_Registro(const ContextoCyV& contexto)
{
    // Catalogue 500 describes the operation for purchases and 501 for sales; it is the first
    // parameter.
    const QString tipos = compra(contexto) ? QStringLiteral("500") : QStringLiteral("501");
    // The parameters follow the order of the ? marks. Cancelled range rows are left out, but
    // annulled vouchers ("0") stay listed. num_serie_maq is always NULL, and the date comes back
    // as "dd/mm/yyyy", the way the date field shows it.
    return {QStringLiteral(
                "SELECT C.Doc_id_d, C.Periodo, C.tip_registro, "
                "(SELECT Funcion FROM PARAM WHERE Numero = ? AND Argumento = C.tip_registro) AS des_registro, "
                "C.tip_pago, "
                "(SELECT trim(substr(Funcion, 1, 79)) FROM PARAM WHERE Numero = '233' AND Argumento = C.tip_pago) AS des_pago, "
                "strftime('%d/%m/%Y', C.fec_emision) AS fecha, C.num_serie_cdp, C.num_cdp, C.tip_persona, "
                "(SELECT Funcion FROM PARAM WHERE Numero = '502' AND Argumento = C.tip_persona) AS des_persona, "
                "C.tip_docsel, "
                "(SELECT substr(Funcion, 32, 12) FROM PARAM WHERE Numero = '044' AND Argumento = trim(C.tip_docsel)) "
                "AS des_documento, "
                "C.num_correl, C.num_docsel, C.ind_estado, C.ind_FueraPlazo, NULL AS num_serie_maq, C.ind_detracc, "
                "C.tip_tasa, C.num_const_det, C.ind_retencion "
                "FROM COMP_VTA C WHERE C.Doc_id_d = ? AND C.Periodo = ? AND C.ind_accion = ? AND C.ind_estado <> ? "
                "ORDER BY C.Doc_id_d, C.Periodo, C.tip_pago, C.num_serie_cdp, C.num_cdp"),
            {tipos, contexto.sRuc, contexto.sPeriodo, contexto.sOpcion, RangoAnulado}};
}

void Elimina_Comprobante(ContextoCyV& contexto, qint32 correlativo)
{
    ModCyV::En_Transaccion(contexto, [&] {
        // Detail rows go before the header, and a detail table that the database lacks is skipped;
        // everything runs in one transaction.
        for (const QString& tabla : TablasDetalle) {
            if (contexto.Conexion.hasTable(tabla))
                contexto.Conexion.execute(QStringLiteral("DELETE FROM ") + tabla + ClaveDetalle,
                                          claveDetalle(contexto, correlativo));
        }
        contexto.Conexion.execute(QStringLiteral("DELETE FROM COMP_VTA") + ClaveComprobante,
                                  claveComprobante(contexto, correlativo));
        return true;
    });
}

void Elimina_Todo(ContextoCyV& contexto)
{
    const QVariantList clase = {contexto.sRuc, contexto.sPeriodo, contexto.sOpcion};
    // The detail rows are chosen by a subquery on COMP_VTA, so they must be deleted before the
    // headers the subquery reads.
    const QString delaClase = QStringLiteral(" WHERE Tip_doc_d = ? AND Doc_id_d = ? AND Periodo = ? AND num_correl IN "
                                             "(SELECT num_correl FROM COMP_VTA WHERE Doc_id_d = ? AND Periodo = ? "
                                             "AND ind_accion = ?)");
    ModCyV::En_Transaccion(contexto, [&] {
        for (const QString& tabla : TablasDetalle) {
            if (contexto.Conexion.hasTable(tabla))
                contexto.Conexion.execute(QStringLiteral("DELETE FROM ") + tabla + delaClase,
                                          QVariantList{ModCyV::TipoRuc, contexto.sRuc, contexto.sPeriodo} + clase);
        }
        contexto.Conexion.execute(
            QStringLiteral("DELETE FROM COMP_VTA WHERE Doc_id_d = ? AND Periodo = ? AND ind_accion = ?"), clase);
        return true;
    });
}

void Anula_Comprobante(ContextoCyV& contexto, qint32 correlativo)
{
    ModCyV::En_Transaccion(contexto, [&] {
        db::Recordset fila = contexto.Conexion.query(QStringLiteral("SELECT * FROM COMP_VTA") + ClaveComprobante,
                                                     claveComprobante(contexto, correlativo));
        // A correlative with no header row is taken as done.
        if (fila.isEmpty())
            return true;
        // Only the state and the check code change; the detail rows stay stored.
        fila.setValue(QStringLiteral("ind_estado"), Anulado);
        // The same key width as every other writer of the header.
        fila.setValue(QStringLiteral("cNumero"), ModFuncionesGenerales::Genera_cNumero(fila, 9));
        contexto.Conexion.execute(QStringLiteral("UPDATE COMP_VTA SET ind_estado = ?, cNumero = ?") + ClaveComprobante,
                                  QVariantList{Anulado, fila.value(QStringLiteral("cNumero"))}
                                      + claveComprobante(contexto, correlativo));
        return true;
    });
}

} // namespace ModComprobante
