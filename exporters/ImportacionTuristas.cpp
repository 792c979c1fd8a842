/*
 * Imports the tourist list of tourist-package invoices. For each line, Inicia_Linea clears the
 * dates, and Valida checks the 12 fields in order: positions 6 to 8 keep the entry, start and end
 * dates and derive the day counts Guarda stores. Guarda finds the referenced type-13 invoice,
 * refuses a tourist already on it and inserts the row with the raw line in exp_control. Prepara
 * blanks exp_control on every row beforehand, so Termina's package pass can tell this run's rows
 * from earlier ones and remove only those. Termina then recomputes the package totals.
 */
#include "ImportacionTuristas.h"

#include "ImportacionExportaciones.h"

#include "ModFuncionesGenerales.h"
#include "ModGen01.h"
#include "ModImportacion.h"
#include "ModuloExp.h"
#include "Utilidades.h"
#include "clock/Clock.h"
#include "db/Transaction.h"
#include "text/Ansi.h"
#include "values/Currency.h"

#include <QMap>

namespace ImportacionTuristas {

namespace {

using ImportacionExp::EstadoCorrida;

// The two values of val_exportado that the package totals count.
const QString Exportado = QStringLiteral("SI");
const QString NoExportado = QStringLiteral("NO");
// Padding character for the referenced series and number.
const QString Cero = QStringLiteral("0");
// The tip_moneda code that is added without conversion.
const QString Soles = QStringLiteral("1");

// Sets the code and returns false, so "test || Rechaza(...)" yields false with the code only when
// the test fails.
bool Rechaza(EstadoCorrida& estado, const QString& codigo)
{
    estado.sCodError = codigo;
    return false;
}

// Takes a Currency value directly or parses its text; an unparsable value counts as zero.
Currency Moneda(const QVariant& valor)
{
    if (valor.metaType() == QMetaType::fromType<Currency>())
        return valor.value<Currency>();
    return Currency::parse(db::Recordset::textOf(valor).trimmed()).value_or(Currency());
}

} // namespace

// Example: a package start two days after issue makes the start the later date. If its "yyyyMM"
// equals periodo and diasPais is 30, the result is "SI"; with diasPais 60 it is "NO". periodo must
// be in "yyyyMM" form for any "SI".
QString Val_Exportado(const QDate& emision, const QDate& inicio, qint64 diasPais, const QString& periodo)
{
    if (emision == inicio)
        return NoExportado;
    const QDate posterior = emision > inicio ? emision : inicio;
    return posterior.toString(QStringLiteral("yyyyMM")) == periodo && diasPais < DiasExportado ? Exportado
                                                                                                : NoExportado;
}

void Calcula_PaqTuristico(ContextoExp& contexto, const Ejecutor& ejecuta)
{
    // Running totals of one package.
    struct Totales {
        Currency exportado;
        qint64 noExportados = 0;
    };
    // Keyed by voucher period and correlative; an entry exists for each package with at least one
    // tourist row, even if none is marked "SI" or "NO".
    QMap<std::pair<QString, qint64>, Totales> paquetes;
    const db::Recordset turistas = contexto.Conexion.query(
        QStringLiteral("SELECT per_cdp, num_correl, mto_unit, val_exportado FROM TMP_F0463TURISTA"));
    for (int r = 0; r < turistas.recordCount(); ++r) {
        // The first tourist of a package creates its entry with zero totals.
        Totales& t = paquetes[{db::Recordset::textOf(turistas.valueAt(r, 0)), turistas.valueAt(r, 1).toLongLong()}];
        const QString exportado = db::Recordset::textOf(turistas.valueAt(r, 3));
        if (exportado == Exportado)
            t.exportado += Moneda(turistas.valueAt(r, 2));
        else if (exportado == NoExportado)
            ++t.noExportados;
    }
    // All packages are nulled first, so a package left with no tourist rows keeps NULL totals.
    ejecuta(QStringLiteral("UPDATE TMP_F0463PAQTURIST SET mto_cons_exp = NULL, cnt_noexporta = NULL"), {});
    for (auto it = paquetes.cbegin(); it != paquetes.cend(); ++it)
        ejecuta(QStringLiteral("UPDATE TMP_F0463PAQTURIST SET mto_cons_exp = ?, cnt_noexporta = ? "
                               "WHERE per_cdp = ? AND num_correl = ?"),
                {QVariant::fromValue(it->exportado), it->noExportados, it.key().first, it.key().second});
}

void Actualiza_PaqTuristico(ContextoExp& contexto)
{
    db::Connection& base = contexto.Conexion;
    // The clearing and every per-package update commit together.
    db::Transaction transaccion(base);
    Calcula_PaqTuristico(contexto,
                         [&base](const QString& sql, const QVariantList& parametros) { base.execute(sql, parametros); });
    transaccion.commit();
}

const ImportacionExp::Clase& Transferencia_TURISTA::clase() const
{
    // Built once. camposClave 4 is the key length Rechaza_Turista uses when it logs a line, and
    // the "SWP" suffix makes rejections go to the SWAP import's files.
    static const ImportacionExp::Clase clase = [] {
        ImportacionExp::Clase c;
        c.clave = QStringLiteral("TURISTA");
        c.extension = QStringLiteral(".pet");
        c.campos = 12;
        c.camposClave = 4;
        c.cuentaCampos = true;
        c.sufijoRechazo = QStringLiteral("SWP");
        c.codigoReporte = QStringLiteral("CDP028");
        c.lista = ImportacionExp::Lista::RT;
        c.cuentaAlFinal = true;
        c.recargaSiempre = true;
        return c;
    }();
    return clase;
}

void Transferencia_TURISTA::Prepara()
{
    // After this, only rows inserted in this run carry a line in exp_control, which is what
    // Paso_Paquetes looks for.
    ModFuncionesGenerales::Ejecuta_SQL(contexto_, QStringLiteral("UPDATE TMP_F0463TURISTA SET EXP_CONTROL = ''"));
}

void Transferencia_TURISTA::Inicia(EstadoCorrida& estado)
{
    (void)estado;
    // Catalogue 510 as a dash-separated string, split and used by position 5.
    paises_ = ModGen01::Get_Lista_Codigos(contexto_, QStringLiteral("510"), 1, 2)
                  .split(QLatin1Char('-'), Qt::SkipEmptyParts);
}

void Transferencia_TURISTA::Inicia_Linea()
{
    // Each line starts with invalid dates and zero day counts.
    ingresoPais_ = inicio_ = fin_ = QDate();
    diasPaquete_ = diasPais_ = 0;
}

bool Transferencia_TURISTA::Valida_Transf_TURISTA(QString& Dato, int Posicion, EstadoCorrida& estado)
{
    // Trims the caller's string in place before any test.
    Dato = Dato.trimmed();
    switch (Posicion) {
    case 0:
        if (Dato.isEmpty())
            return Rechaza(estado, QStringLiteral("0155"));
        // The identity document is limited to 15 characters.
        if (Dato.size() > 15 || !ModImportacion::Cadena_Todos(Dato, false))
            return Rechaza(estado, QStringLiteral("0135"));
        return true;
    case 1: return ImportacionExp::Nombre_Valido(Dato, false) || Rechaza(estado, QStringLiteral("0199"));
    case 2: return ImportacionExp::Nombre_Valido(Dato, true) || Rechaza(estado, QStringLiteral("0200"));
    case 3: return ImportacionExp::Nombre_Valido(Dato, false) || Rechaza(estado, ImportacionExp::NombreTurista);
    case 4: return ImportacionExp::Nombre_Valido(Dato, true) || Rechaza(estado, QStringLiteral("0202"));
    case 5:
        // Size and code are checked before the catalogue, so 0139 and 0140 stay separate.
        if (Dato.size() != 2 || !Utilidades::Valida_Codigo(Dato))
            return Rechaza(estado, QStringLiteral("0139"));
        return paises_.contains(Dato) || Rechaza(estado, QStringLiteral("0140"));
    case 6:
        // The parsed date is kept even when invalid; the line is then rejected.
        ingresoPais_ = ImportacionExp::Fecha_Archivo(Dato);
        return ingresoPais_.isValid() || Rechaza(estado, QStringLiteral("0153"));
    case 7:
        inicio_ = ImportacionExp::Fecha_Archivo(Dato);
        return inicio_.isValid() || Rechaza(estado, QStringLiteral("0203"));
    case 8: {
        fin_ = ImportacionExp::Fecha_Archivo(Dato);
        if (!fin_.isValid())
            return Rechaza(estado, QStringLiteral("0204"));
        // Every comparison runs; the last one that fails is reported.
        estado.sCodError.clear();
        // Relies on positions 6 and 7 of the same line having set inicio_ and ingresoPais_. An end
        // before both the start and the entry reports 0207, the last test.
        if (fin_ < inicio_)
            estado.sCodError = QStringLiteral("0205");
        if (!ModGen01::Valida_Fecha_Sistema(fin_.toString(QStringLiteral("dd/MM/yyyy"))))
            estado.sCodError = QStringLiteral("0206");
        if (fin_ < ingresoPais_)
            estado.sCodError = QStringLiteral("0207");
        if (!estado.sCodError.isEmpty())
            return false;
        // Both counts include both ends, so a package starting and ending the same day gives 1. An
        // entry 59 days before the end gives diasPais_ 60, which Val_Exportado treats as not
        // exported.
        diasPaquete_ = inicio_.daysTo(fin_) + 1;
        diasPais_ = ingresoPais_.daysTo(fin_) + 1;
        return true;
    }
    case 9: {
        if (Dato.isEmpty())
            return Rechaza(estado, QStringLiteral("0212"));
        // The label names the field for the unit-price message; Prueba_Importe's code, if any,
        // becomes the rejection.
        estado.sEtiqueta = QStringLiteral("Precio unitario");
        const QString codigo = ImportacionExp::Prueba_Importe(Dato, 10);
        return codigo.isEmpty() || Rechaza(estado, codigo);
    }
    case 10:
        if (Dato.isEmpty() || Dato.size() > 4)
            return Rechaza(estado, QStringLiteral("0130"));
        // Padded before the per-character test, so "12" becomes "0012" and the padded value
        // replaces Dato.
        Dato = Utilidades::Rellena_Izquierda(Dato, 4, Cero);
        for (const QChar c : Dato) {
            if (Utilidades::Filtra_Alfanumerico(ansi::code(c)) == 0)
                return Rechaza(estado, QStringLiteral("0130"));
        }
        return true;
    case 11:
        if (Dato.isEmpty() || Dato.size() > 20 || !Utilidades::Valida_Caracteres(Dato))
            return Rechaza(estado, QStringLiteral("0131"));
        // "123" becomes 17 zeros followed by "123".
        Dato = Utilidades::Rellena_Izquierda(Dato, 20, Cero);
        return true;
    default:
        return true;
    }
}

bool Transferencia_TURISTA::Factura_Referencia(const QString& serie, const QString& numero, Factura& factura)
{
    // Matches the invoice by series and number among this RUC's type-13 exports whose package row
    // has val_factura_paq "SI"; if several match, the earliest period and correlative win. The
    // issue date comes as ISO text for parsing.
    const db::Recordset fila = contexto_.Conexion.query(
        QStringLiteral("SELECT c.num_correl, c.periodo, c.tip_pago, strftime('%Y-%m-%d', c.fec_emision) "
                       "FROM TMP_F0463EXPORTA e "
                       "JOIN COMP_VTA c ON c.num_correl = e.Num_Correl AND c.periodo = e.PeriodoCDP "
                       "AND c.doc_id_d = e.Doc_id_d "
                       "JOIN TMP_F0463PAQTURIST p ON p.num_correl = e.Num_Correl AND p.per_cdp = e.PeriodoCDP "
                       "AND p.num_doc_id_d = e.Doc_id_d "
                       "WHERE e.Doc_id_d = ? AND e.Tip_Exportacion = '13' AND c.num_serie_cdp = ? AND c.num_cdp = ? "
                       "AND p.val_factura_paq = 'SI' ORDER BY c.periodo, c.num_correl LIMIT 1"),
        {contexto_.sRuc, serie, numero});
    // No match makes Guarda reject with 0208.
    if (fila.recordCount() == 0)
        return false;
    factura.correlativo = fila.valueAt(0, 0).toLongLong();
    factura.periodo = db::Recordset::textOf(fila.valueAt(0, 1));
    factura.tipo = db::Recordset::textOf(fila.valueAt(0, 2));
    factura.emision = QDate::fromString(db::Recordset::textOf(fila.valueAt(0, 3)), Qt::ISODate);
    return true;
}

bool Transferencia_TURISTA::Guarda(const QStringList& campos, EstadoCorrida& estado)
{
    Factura factura;
    if (!Factura_Referencia(campos[10], campos[11], factura))
        return Rechaza(estado, QStringLiteral("0208"));
    db::Connection& base = contexto_.Conexion;
    // The duplicate test covers rows from earlier runs too, and runs before the transaction opens.
    const QVariant repetido = base.scalar(
        QStringLiteral("SELECT count(*) FROM TMP_F0463TURISTA WHERE per_cdp = ? AND num_correl = ? AND num_id_turista = ?"),
        {factura.periodo, factura.correlativo, campos[0]});
    if (repetido.toLongLong() > 0)
        return Rechaza(estado, QStringLiteral("0211"));
    db::Transaction transaccion(base);
    // exp_control receives the raw line, which later identifies this run's rows. val_dp and val_tp
    // receive the package and in-country day counts.
    base.execute(
        QStringLiteral("INSERT INTO TMP_F0463TURISTA (cod_tip_doc_d, num_doc_id_d, per_declaracion, cod_formulario, "
                       "per_cdp, num_correl, cod_tip_doc_ref, num_id_turista, des_ape_pat, des_ape_mat, des_pri_nom, "
                       "des_seg_nom, cod_pais_res, fec_ing_pais, fec_ini_paq, fec_fin_paq, mto_unit, num_serie_ref, "
                       "num_doc_ref, val_dp, val_tp, val_exportado, fec_act, cod_usuario, exp_control) "
                       "VALUES (6, ?, ?, '0463', ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
        {contexto_.sRuc, contexto_.sPeriodo, factura.periodo, factura.correlativo, factura.tipo, campos[0], campos[1],
         campos[2], campos[3], campos[4], campos[5], ingresoPais_, inicio_, fin_, QVariant::fromValue(ImportacionExportaciones::Monto(campos[9])),
         campos[10], campos[11], diasPaquete_, diasPais_,
         Val_Exportado(factura.emision, inicio_, diasPais_, contexto_.sPeriodo), sysclock::today(),
         contexto_.UsuarioActivo, estado.linea});
    transaccion.commit();
    return true;
}

bool Transferencia_TURISTA::Rechaza_Turista(EstadoCorrida& estado, const QString& linea, const QString& periodo,
                                            qint64 correlativo, const QString& documento)
{
    // Removed before it is logged, so a row that failed never stays.
    ModFuncionesGenerales::Ejecuta_SQL(
        contexto_, QStringLiteral("DELETE FROM TMP_F0463TURISTA WHERE num_correl = ? AND per_cdp = ? AND num_id_turista = ?"),
        {correlativo, periodo, documento});
    // Each of this run's rows of a failing invoice counts as one rejection here.
    ++estado.rechazados;
    // The log key is the line's first camposClave fields. A false result stops the whole pass.
    return ImportacionExp::GraboLog(estado, estado.rutaLog, linea, estado.rutaErr,
                                    ImportacionExp::Clave_Registro(linea, clase().camposClave));
}

bool Transferencia_TURISTA::Paso_Paquetes(EstadoCorrida& estado, const ImportacionExp::Ventana& ventana)
{
    db::Connection& base = contexto_.Conexion;
    // Every invoice with tourist rows, including rows from earlier runs, in period and correlative
    // order.
    const db::Recordset facturas = base.query(
        QStringLiteral("SELECT DISTINCT per_cdp, num_correl FROM TMP_F0463TURISTA ORDER BY per_cdp, num_correl"));
    for (int f = 0; f < facturas.recordCount(); ++f) {
        const QString periodo = db::Recordset::textOf(facturas.valueAt(f, 0));
        const qint64 correlativo = facturas.valueAt(f, 1).toLongLong();
        const db::Recordset paquete = base.query(
            QStringLiteral("SELECT num_doc_id_d, cnt_paq_vendido FROM TMP_F0463PAQTURIST WHERE per_cdp = ? "
                           "AND num_correl = ?"),
            {periodo, correlativo});
        // An invoice without a package row is skipped, so its tourists are neither counted nor
        // rejected.
        if (paquete.recordCount() == 0)
            continue;
        const QString ruc = db::Recordset::textOf(paquete.valueAt(0, 0));
        // No packages recorded counts as none sold.
        const qint64 vendidos = paquete.valueAt(0, 1).toLongLong();
        // Series, number and issue date as "dd/MM/yyyy"; the date selects the exchange rate and
        // labels rejections.
        const db::Recordset factura = base.query(
            QStringLiteral("SELECT num_serie_cdp, num_cdp, strftime('%d/%m/%Y', fec_emision) FROM COMP_VTA "
                           "WHERE doc_id_d = ? AND periodo = ? AND num_correl = ?"),
            {ruc, periodo, correlativo});
        const db::Recordset propias = base.query(
            QStringLiteral("SELECT tip_moneda, mto_venta FROM VAL_OPE_IMP WHERE doc_id_d = ? AND periodo = ? "
                           "AND num_correl = ?"),
            {ruc, periodo, correlativo});
        // Without its invoice or its amounts the list is not checked.
        if (factura.recordCount() == 0 || propias.recordCount() == 0)
            continue;
        const QString emision = db::Recordset::textOf(factura.valueAt(0, 2));
        // Amounts of the vouchers whose package rows reference this invoice's series and number.
        const db::Recordset parciales = base.query(
            QStringLiteral("SELECT v.tip_moneda, v.mto_venta FROM TMP_F0463PAQTURIST p JOIN VAL_OPE_IMP v "
                           "ON v.num_correl = p.num_correl AND v.periodo = p.per_cdp AND v.doc_id_d = p.num_doc_id_d "
                           "WHERE p.num_serie_ref = ? AND p.num_doc_ref = ? AND p.num_doc_id_d = ?"),
            {db::Recordset::textOf(factura.valueAt(0, 0)), db::Recordset::textOf(factura.valueAt(0, 1)), ruc});

        // Amounts in soles at the selling rate of the invoice's issue date.
        bool sinCambio = false;
        // Fetched at most once per invoice and shared by both sums. An empty rate leaves that
        // amount out and sets sinCambio.
        QString cambio;
        const auto suma = [&](const db::Recordset& lineas) {
            Currency total;
            for (int r = 0; r < lineas.recordCount(); ++r) {
                const Currency monto = Moneda(lineas.valueAt(r, 1));
                if (db::Recordset::textOf(lineas.valueAt(r, 0)).trimmed() == Soles) {
                    total += monto;
                    continue;
                }
                if (cambio.isEmpty())
                    cambio = ModuloExp::Get_Tipo_de_cambio(contexto_, emision);
                if (cambio.isEmpty()) {
                    sinCambio = true;
                    continue;
                }
                // A rate that cannot be parsed multiplies by zero.
                total += monto.multipliedBy(Currency::parse(cambio).value_or(Currency()));
            }
            return total;
        };
        const Currency montoFR = suma(propias);
        const Currency montoFPP = suma(parciales);

        const db::Recordset lista = base.query(
            QStringLiteral("SELECT num_id_turista, mto_unit, exp_control FROM TMP_F0463TURISTA WHERE per_cdp = ? "
                           "AND num_correl = ? ORDER BY rowid"),
            {periodo, correlativo});
        // Sums the unit prices of every tourist of the invoice, from this run and earlier ones.
        Currency montoRT;
        for (int r = 0; r < lista.recordCount(); ++r)
            montoRT += Moneda(lista.valueAt(r, 1));
        QString codigo;
        // Order of precedence: a missing rate (0169), then more tourists than packages sold
        // (0209), then amounts. Example: 3 packages sold and 4 tourists give 0209. Amounts 100
        // plus 50 against tourists summing 160 give 0210.
        if (sinCambio) {
            codigo = QStringLiteral("0169");
        } else if (lista.recordCount() > vendidos) {
            codigo = QStringLiteral("0209");
        } else if (montoFR + montoFPP < montoRT) {
            codigo = QStringLiteral("0210");
        }
        for (int r = 0; r < lista.recordCount(); ++r) {
            // Earlier runs' rows count toward the checks but are never removed or counted.
            const QString linea = db::Recordset::textOf(lista.valueAt(r, 2));
            if (linea.isEmpty())
                continue;   // a tourist of an earlier run
            if (codigo.isEmpty()) {
                ++estado.transferidos;
            } else {
                // The issue date is the label of the logged rejection.
                estado.sCodError = codigo;
                estado.sEtiqueta = emision;
                if (!Rechaza_Turista(estado, linea, periodo, correlativo, db::Recordset::textOf(lista.valueAt(r, 0))))
                    return false;
            }
            // The counts on screen are refreshed after each of this run's rows.
            ImportacionExp::Muestra_Cuentas(estado, ventana);
        }
    }
    return true;
}

bool Transferencia_TURISTA::Termina(EstadoCorrida& estado, const ImportacionExp::Ventana& ventana)
{
    // Stays false when the pass returns false or throws; a thrown failure is recorded through
    // Errores_Transferencia.
    bool completo = false;
    try {
        completo = Paso_Paquetes(estado, ventana);
    } catch (...) {
        ImportacionExp::Errores_Transferencia(estado, ModImportacion::Fallo_Actual());
    }
    // The totals follow the list however the pass ended.
    Actualiza_PaqTuristico(contexto_);
    // An incomplete pass reloads the list shown in the window.
    if (!completo)
        ventana.recarga(clase().lista);
    return completo;
}

} // namespace ImportacionTuristas
