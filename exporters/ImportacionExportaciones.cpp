/*
 * Checks and stores the export data of sales vouchers for three import kinds: exports without
 * detail, exports with a DUA and type 12 (temporary to definitive) exports. Each line's fields 0
 * to 3 go to the shared voucher head, which checks period, voucher type, series and number in that
 * order, each step using what the earlier ones kept, and then finds the sale in COMP_VTA to get
 * its correlative and dates. The kind then checks its own fields, keeping per-line values that
 * Inicia_Linea clears. Guarda builds a column list that Graba_Exportacion writes, in one
 * transaction, as an insert or update of the TMP_F0463EXPORTA row keyed by RUC, period and
 * correlative.
 */
#include "ImportacionExportaciones.h"

#include "ImportacionDUA.h"
#include "ModGen01.h"
#include "ModuloExp.h"
#include "Utilidades.h"
#include "clock/Clock.h"
#include "db/Transaction.h"
#include "text/Ansi.h"
#include "values/Values.h"

#include <QDate>

namespace ImportacionExportaciones {

namespace {

using ImportacionExp::EstadoCorrida;

const QString Tabla = QStringLiteral("TMP_F0463EXPORTA");
// Amounts are stored with two decimals; the exchange rate, below, with three.
const QString FormatoMonto = QStringLiteral("#########0.00");
const QString FormatoCambio = QStringLiteral("##0.000");
const QString EtiquetaFOB = QStringLiteral("valor FOB facturado de la exportación en dólares ");
const QString Cero = QStringLiteral("0");

// Only ASCII letters count, so an accented letter is neither letter nor digit here.
bool Es_Letra(QChar c)
{
    return (c >= QLatin1Char('A') && c <= QLatin1Char('Z')) || (c >= QLatin1Char('a') && c <= QLatin1Char('z'));
}

bool Es_Digito(QChar c)
{
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

// "dd/mm/yyyy" as "yyyy/mm/dd", which compares as text in date order.
QString Ordenable(const QString& fecha)
{
    // For example "25/03/2013" becomes "2013/03/25"; the input must already be in the
    // ten-character form.
    return fecha.mid(6, 4) + QLatin1Char('/') + fecha.mid(3, 2) + QLatin1Char('/') + fecha.left(2);
}

// The label is set before the test so that the message of any code it returns can name the field;
// an empty code passes, any other is left in the state and answers false.
bool Prueba_Monto(const QString& dato, int enteros, const QString& etiqueta, EstadoCorrida& estado)
{
    estado.sEtiqueta = etiqueta;
    const QString codigo = ImportacionExp::Prueba_Importe(dato, enteros);
    return codigo.isEmpty() || Rechaza(estado, codigo);
}

// A field the line's export type does not use must be empty; anything else gives "0164" with the
// field's label.
bool Vacio(const QString& dato, const QString& etiqueta, EstadoCorrida& estado)
{
    estado.sEtiqueta = etiqueta;
    return dato.isEmpty() || Rechaza(estado, QStringLiteral("0164"));
}

// A date field of a type 12 line: its form, then the range and today.
bool Prueba_Fecha(ContextoExp& contexto, const QString& dato, const QString& regla, const QString& etiqueta,
                  EstadoCorrida& estado)
{
    estado.sEtiqueta = etiqueta;
    // Exactly ten characters and a real calendar date, so "1/2/2013" and "31/02/2013" both give
    // "0104".
    if (dato.size() != 10 || !QDate::fromString(dato, QStringLiteral("dd/MM/yyyy")).isValid())
        return Rechaza(estado, QStringLiteral("0104"));
    // Cleared so that the "0106" message carries only this call's text, which Mensaje_Codigo reads
    // after the four digits.
    contexto.MensajeValidacion.clear();
    if (!ModGen01::Valida_Fecha(contexto, contexto.sPeriodo, regla, dato, etiqueta, true, QString()))
        return Rechaza(estado, QStringLiteral("0106") + contexto.MensajeValidacion);
    return true;
}

} // namespace

// Always false, so a check can return it directly or end an `||` chain with it.
bool Rechaza(EstadoCorrida& estado, const QString& codigo)
{
    estado.sCodError = codigo;
    return false;
}

// All three export kinds get the file-wide line-end and field-count passes, a key of four fields
// (period, type, series, number) and reload the export list; an empty suffix names the rejection
// files by the RUC alone.
ImportacionExp::Clase Clase_Exportacion(const char* clave, const char* extension, int campos, const char* sufijo,
                                        const char* reporte)
{
    ImportacionExp::Clase c;
    c.clave = QString::fromLatin1(clave);
    c.extension = QString::fromLatin1(extension);
    c.campos = campos;
    c.camposClave = 4;
    c.pasoFinLinea = true;
    c.cuentaCampos = true;
    c.sufijoRechazo = QString::fromLatin1(sufijo);
    c.codigoReporte = QString::fromLatin1(reporte);
    c.lista = ImportacionExp::Lista::Exporta;
    return c;
}

// A "." at either end is padded with "0", so ".5" reads as "0.5" and "12." as "12.0"; text that
// still does not parse gives a default Currency.
Currency Monto(QString texto)
{
    if (texto.startsWith(QLatin1Char('.')))
        texto.prepend(Cero);
    if (texto.endsWith(QLatin1Char('.')))
        texto.append(Cero);
    return Currency::parse(texto).value_or(Currency());
}

// ---- Series rules ----

bool Serie_Valida(const QString& serie, const QString& tipo, const QString& fechaReferencia)
{
    // An empty series never passes. `fechaReferencia` is "yyyymmdd" text, so the cut-off dates
    // compare in date order; only characters 2 to 4 are tested for letters.
    if (serie.isEmpty())
        return false;
    const QChar primero = serie.at(0);
    const QString resto = serie.mid(1, 3);
    bool letra = false;
    for (const QChar c : resto)
        letra = letra || Es_Letra(c);

    // For example period "201301" gives "20130101", which falls under this newest rule set.
    if (fechaReferencia >= QLatin1String("20121201")) {
        if (tipo == QLatin1String("01") || tipo == QLatin1String("03"))
            return (primero == QLatin1Char('F') || !letra) && (primero != QLatin1Char('E') || resto == QLatin1String("001"));
        // Other types: F, B and S series pass as they stand; an E series needs "001" or "B01"
        // after the "E".
        if (primero == QLatin1Char('F') || primero == QLatin1Char('B') || primero == QLatin1Char('S'))
            return true;
        if (primero == QLatin1Char('E'))
            return resto == QLatin1String("001") || resto == QLatin1String("B01");
        return !letra;
    }
    if (fechaReferencia >= QLatin1String("20100719"))
        return (Es_Letra(primero) || Es_Digito(primero)) && !letra;
    if (fechaReferencia >= QLatin1String("20090101"))
        return Es_Digito(primero) || primero == QLatin1Char('E');
    return Es_Digito(primero);
}

// ---- The voucher head ----

void CabeceraComprobante::Reinicia()
{
    // Clears everything the previous line's head checks kept, so a refused line leaves nothing for
    // the next.
    fechaReferenciaSerie_.clear();
    periodo_.clear();
    tipo_.clear();
    serie_.clear();
    correlativo_ = 0;
    fechaEmision_.clear();
    fechaReferencia_.clear();
}

bool CabeceraComprobante::Valida(QString& dato, int posicion, EstadoCorrida& estado)
{
    // `tipo_` was set by field 1 of this same line, so the fields must reach this method in order.
    const bool tipo12 = tipo_ == QLatin1String("12");
    switch (posicion) {
    case 0:
        // Set before the checks, from the raw period: "201303" gives "20130301", the date the
        // series rules use.
        fechaReferenciaSerie_ = dato + QStringLiteral("01");
        if (dato.isEmpty() || dato.size() > 6 || !Utilidades::Valida_Caracteres(dato))
            return Rechaza(estado, QStringLiteral("0125"));
        // With `mismoPeriodo_` set, the period must equal the run's period as a number.
        if (mismoPeriodo_ && vb::Val(dato) != vb::Val(contexto_.sPeriodo))
            return Rechaza(estado, QStringLiteral("0126"));
        periodo_ = dato;
        return true;
    case 1:
        if (dato.size() != 2 || !Utilidades::Valida_Caracteres(dato))
            return Rechaza(estado, QStringLiteral("0127"));
        // `tipos_` is a "-"-separated list of the voucher types this kind accepts.
        if (!tipos_.split(QLatin1Char('-')).contains(dato))
            return Rechaza(estado, QStringLiteral("0128"));
        tipo_ = dato;
        return true;
    case 2:
        if (dato.isEmpty())
            return Rechaza(estado, QStringLiteral("0130"));
        if (tipo12) {
            if (dato.size() > 20 || !Utilidades::Es_Alfanumerico(dato))
                return Rechaza(estado, QStringLiteral("0130"));
        } else if (QStringList{QStringLiteral("01"), QStringLiteral("03"), QStringLiteral("07"), QStringLiteral("08")}
                       .contains(tipo_)) {
            // A longer series is kept as typed, and looked up so.
            dato = Utilidades::Rellena_Izquierda(dato, 4, Cero);
            for (const QChar c : dato) {
                // Each character is judged by its ANSI code; one that the filter maps to 0 refuses
                // the series.
                if (Utilidades::Filtra_Alfanumerico(ansi::code(c)) == 0)
                    return Rechaza(estado, QStringLiteral("0130"));
            }
            if (!Serie_Valida(dato, tipo_, fechaReferenciaSerie_))
                return Rechaza(estado, QStringLiteral("0130"));
        } else {
            // Other types take at most four characters, padded afterwards.
            if (dato.size() > 4 || !Utilidades::Valida_Caracteres(dato))
                return Rechaza(estado, QStringLiteral("0130"));
            dato = Utilidades::Rellena_Izquierda(dato, 4, Cero);
        }
        serie_ = dato;
        return true;
    case 3:
        if (dato.isEmpty() || dato.size() > 20)
            return Rechaza(estado, QStringLiteral("0131"));
        if (tipo12) {
            if (!Utilidades::Es_Alfanumerico(dato))
                return Rechaza(estado, QStringLiteral("0131"));
        } else {
            if (!Utilidades::Valida_Caracteres(dato))
                return Rechaza(estado, QStringLiteral("0131"));
            // The number is padded to 20 with zeros, so "123" is looked up as seventeen zeros then
            // "123"; type 12 keeps it as typed.
            dato = Utilidades::Rellena_Izquierda(dato, 20, Cero);
        }
        // Besides refusing a voucher that has no sale, this lookup fills the correlative and dates
        // the later fields and Guarda use.
        if (!Existe_Ventas_Externas(periodo_, tipo_, serie_, dato))
            return Rechaza(estado, QStringLiteral("0154"));
        return true;
    default:
        return true;
    }
}

bool CabeceraComprobante::Existe_Ventas_Externas(const QString& sPeriodo, const QString& sTipoCDP,
                                                 const QString& sSerieCDP, const QString& sNroCDP)
{
    // Cleared first so a failed lookup leaves no correlative or dates from an earlier line.
    correlativo_ = 0;
    fechaEmision_.clear();
    fechaReferencia_.clear();
    const db::Recordset venta = contexto_.Conexion.query(
        QStringLiteral("SELECT Num_correl, strftime('%d/%m/%Y', fec_emision) FROM COMP_VTA WHERE Doc_id_d = ? "
                       "AND Periodo = ? AND ind_accion = '4' AND tip_pago = ? AND num_serie_cdp = ? AND num_cdp = ? "
                       "AND tip_registro = '02' ORDER BY Num_correl"),
        {contexto_.sRuc, sPeriodo, sTipoCDP, sSerieCDP, sNroCDP});
    if (venta.recordCount() == 0)
        return false;
    // When several sales match, the lowest correlative is taken, from the query's order.
    correlativo_ = venta.valueAt(0, 0).toLongLong();
    fechaEmision_ = db::Recordset::textOf(venta.valueAt(0, 1));
    // For notes (types 07 and 08) the earliest date among the vouchers they reference is also
    // read.
    if (sTipoCDP == QLatin1String("07") || sTipoCDP == QLatin1String("08")) {
        fechaReferencia_ = db::Recordset::textOf(contexto_.Conexion.scalar(
            QStringLiteral("SELECT strftime('%d/%m/%Y', min(fec_emision)) FROM CDP_REFERENC WHERE Tip_doc_d = 6 "
                           "AND Doc_id_d = ? AND Periodo = ? AND Num_correl = ?"),
            {contexto_.sRuc, sPeriodo, correlativo_}));
    }
    return true;
}

QString CabeceraComprobante::Tipo_Cambio(EstadoCorrida& estado)
{
    // A note with a reference date takes the rate of that date; any other voucher takes its issue
    // date's rate.
    const QString fecha = fechaReferencia_.isEmpty() ? fechaEmision_ : fechaReferencia_;
    const QString cambio = ModuloExp::Get_Tipo_de_cambio(contexto_, fecha).trimmed();
    // An empty or "0" rate refuses the line with "0169", labelled with the date, and answers
    // empty; the callers treat an empty answer as the refusal.
    if (cambio.isEmpty() || cambio == Cero) {
        estado.sEtiqueta = fecha;
        estado.sCodError = QStringLiteral("0169");
        return {};
    }
    return cambio;
}

// ---- The export row ----

void ImportacionExportacion::Inicia(EstadoCorrida& estado)
{
    (void)estado;
    // The customs codes are read once per run; empty pieces of the "-" list are dropped.
    aduanas_ = ModGen01::Get_Lista_Codigos(contexto_, QStringLiteral("508"), 1, 3)
                   .split(QLatin1Char('-'), Qt::SkipEmptyParts);
}

bool ImportacionExportacion::Valida_Numero_DUA(const QString& dua, const QString& largo, const QString& aduana,
                                               const QString& anho, EstadoCorrida& estado)
{
    // The refusal codes are passed in so each kind and field reports its own. Example
    // "1182013410001": customs "118", year "2013".
    if (dua.size() != 13 || !Utilidades::Valida_Caracteres(dua))
        return Rechaza(estado, largo);
    if (!aduanas_.contains(dua.left(3)))
        return Rechaza(estado, aduana);
    const int valor = dua.mid(3, 4).toInt();
    // The year, characters 4 to 7, must lie between 1900 and the current year.
    if (valor < 1900 || valor > sysclock::today().year())
        return Rechaza(estado, anho);
    return true;
}

void ImportacionExportacion::Graba_Exportacion(const QList<std::pair<QString, QVariant>>& valores,
                                               const QStringList& limpias, const QStringList& ceros)
{
    // The row write and the lodging delete are committed together.
    db::Transaction transaccion(contexto_.Conexion);
    Escribe_Exportacion(valores, limpias, ceros, true);
    transaccion.commit();
}

void ImportacionExportacion::Escribe_Exportacion(const QList<std::pair<QString, QVariant>>& valores,
                                                 const QStringList& limpias, const QStringList& ceros,
                                                 bool quitaHospedaje)
{
    db::Connection& base = contexto_.Conexion;
    const QVariantList clave{contexto_.sRuc, cabecera_.periodo(), cabecera_.correlativo()};
    // The current row, if any, tells whether to insert or update and what export type it held.
    const db::Recordset actual = base.query(
        QStringLiteral("SELECT Tip_Exportacion FROM TMP_F0463EXPORTA WHERE Doc_id_d = ? AND PeriodoCDP = ? "
                       "AND Num_correl = ?"),
        clave);
    // Column names are this program's own constants.
    QStringList columnas;
    QVariantList parametros;
    for (const auto& [columna, valor] : valores) {
        columnas << columna;
        parametros << valor;
    }
    if (actual.recordCount() == 0) {
        // One ", ?" per column, following the three key marks.
        const QString marcas = QStringLiteral(", ?").repeated(columnas.size());
        // A new row takes only the given columns; the blanked and zeroed lists apply only to
        // updates.
        base.execute(QStringLiteral("INSERT INTO TMP_F0463EXPORTA (Doc_id_d, PeriodoCDP, Num_correl, %1) VALUES (?, ?, ?%2)")
                         .arg(columnas.join(QStringLiteral(", ")), marcas),
                     clave + parametros);
    } else {
        QStringList asignaciones;
        for (const QString& columna : columnas)
            asignaciones << columna + QStringLiteral(" = ?");
        // Columns the kind does not use are blanked or zeroed, so a row switching export type
        // keeps nothing from its old one.
        for (const QString& columna : limpias)
            asignaciones << columna + QStringLiteral(" = ''");
        for (const QString& columna : ceros)
            asignaciones << columna + QStringLiteral(" = 0");
        // The parameters follow the statement's order: SET values first, then the key.
        base.execute(QStringLiteral("UPDATE TMP_F0463EXPORTA SET %1 WHERE Doc_id_d = ? AND PeriodoCDP = ? AND Num_correl = ?")
                         .arg(asignaciones.join(QStringLiteral(", "))),
                     parametros + clave);
        // The lodging guests go with their export type.
        if (quitaHospedaje && db::Recordset::textOf(actual.valueAt(0, 0)) == QLatin1String("08"))
            base.execute(QStringLiteral("DELETE FROM TMP_F0463HOSPEDAJE WHERE PeriodoCDP = ? AND num_correl = ?"),
                         {cabecera_.periodo(), cabecera_.correlativo()});
    }
}

// ---- Exports without detail ----

const ImportacionExp::Clase& Transferencia_Exp_SIN_DETALLE::clase() const
{
    // Built once on first call: five fields, rejection files named by the RUC alone, report
    // "CDP026".
    static const ImportacionExp::Clase clase = Clase_Exportacion("SIN DETALLE", ".exp", 5, "", "CDP026");
    return clase;
}

bool Transferencia_Exp_SIN_DETALLE::Valida_Transf_Exportacion(QString& Dato, int Posicion, EstadoCorrida& estado)
{
    if (Posicion < 4)
        return cabecera_.Valida(Dato, Posicion, estado);
    if (Posicion == 4) {
        // Without detail only export types 07, 09, 10 and 11 are accepted.
        static const QStringList tipos = {QStringLiteral("07"), QStringLiteral("09"), QStringLiteral("10"),
                                          QStringLiteral("11")};
        if (Dato.size() != 2 || !Utilidades::Valida_Caracteres(Dato) || !tipos.contains(Dato))
            return Rechaza(estado, QStringLiteral("0156"));
    }
    return true;
}

bool Transferencia_Exp_SIN_DETALLE::Guarda(const QStringList& campos, EstadoCorrida& estado)
{
    (void)estado;
    // Only the export type is written; every DUA, type 12 and swap column is cleared.
    Graba_Exportacion({{QStringLiteral("Tip_Exportacion"), campos[4]}},
                      ColumnasT12 + ColumnasDUA + QStringList{TipoCambio, ConstanciaSwap} + ColumnasSwap,
                      {EstadoOperador, EstadoSwap});
    return true;
}

// ---- Exports with DUA ----

const ImportacionExp::Clase& Transferencia_EXP_DUA::clase() const
{
    static const ImportacionExp::Clase clase = Clase_Exportacion("DUA1", ".du1", 10, "DU1", "CDP027");
    return clase;
}

void Transferencia_EXP_DUA::Inicia_Linea()
{
    // The base reset runs first, then this kind's own per-line values.
    ImportacionExportacion::Inicia_Linea();
    tipoExportacion_.clear();
    fobFacturado_ = Currency();
    tipoCambio_.clear();
    bNotas_ = false;
    numeroDua_.clear();
    fechaDua_.clear();
    fobDua_ = Currency();
}

bool Transferencia_EXP_DUA::Valida_Transf_Exp_DUA(QString& Dato, int Posicion, EstadoCorrida& estado)
{
    // Read from field 4 of this line, so fields 7 to 9 depend on the type already checked.
    const bool parte = tipoExportacion_ == QLatin1String("03") || tipoExportacion_ == QLatin1String("04");
    const bool tipo04 = tipoExportacion_ == QLatin1String("04");
    switch (Posicion) {
    case 0:
    case 1:
    case 2:
        return cabecera_.Valida(Dato, Posicion, estado);
    case 3: {
        if (!cabecera_.Valida(Dato, Posicion, estado))
            return false;
        const QString emision = cabecera_.fechaEmision();
        // A note must be issued in the run's period: "15/03/2013" gives "2013" + "03" = "201303".
        if (cabecera_.esNota() && emision.right(4) + emision.mid(3, 2) != contexto_.sPeriodo)
            return Rechaza(estado, QStringLiteral("0170"));
        tipoCambio_ = cabecera_.Tipo_Cambio(estado);
        return !tipoCambio_.isEmpty();
    }
    case 4: {
        static const QStringList tipos = {QStringLiteral("01"), QStringLiteral("02"), QStringLiteral("03"),
                                          QStringLiteral("04"), QStringLiteral("05")};
        if (Dato.size() != 2 || !Utilidades::Valida_Caracteres(Dato) || !tipos.contains(Dato))
            return Rechaza(estado, QStringLiteral("0156"));
        tipoExportacion_ = Dato;
        return true;
    }
    case 5: {
        if (!Valida_Numero_DUA(Dato, QStringLiteral("0157"), QStringLiteral("0158"), QStringLiteral("0159"), estado))
            return false;
        numeroDua_ = Dato;
        QString embarque;
        // A found DUA fills `fechaDua_` and `fobDua_` for the checks that follow.
        if (!ImportacionDUA::Existe_DUA(contexto_, Dato, embarque, fechaDua_, fobDua_)) {
            // A note may name a DUA of another declaration.
            if (!cabecera_.esNota())
                return Rechaza(estado, QStringLiteral("0160"));
            // Marks a note whose DUA is not registered; Guarda then stores "DUA" in the swap
            // record column.
            bNotas_ = true;
            return true;
        }
        // Dates compare as "yyyy/mm/dd" text; a DUA dated before the voucher's issue gives "0162".
        if (!cabecera_.esNota() && Ordenable(fechaDua_) < Ordenable(cabecera_.fechaEmision()))
            return Rechaza(estado, QStringLiteral("0162"));
        return true;
    }
    case 6: {
        if (!Prueba_Monto(Dato, 10, EtiquetaFOB, estado))
            return false;
        // Kept as the cap for the owner's part in field 7.
        fobFacturado_ = Monto(Dato);
        if (cabecera_.esNota())
            return true;
        ModuloExp::ComprobanteExp comprobante;
        comprobante.tipoPago = cabecera_.tipo();
        comprobante.periodoCDP = cabecera_.periodo();
        comprobante.correlativo = cabecera_.correlativo();
        Currency total;
        // Checked against the DUA's FOB at four decimals; notes skip this test.
        if (!ModuloExp::Valida_Monto_DUA(contexto_, comprobante, Dato, fobDua_.toFixed(4), numeroDua_, total))
            return Rechaza(estado, QStringLiteral("0163"));
        return true;
    }
    case 7: {
        const QString etiqueta = QStringLiteral("valor FOB de la parte de la mercadería que es propietario en dólares ");
        if (!parte)
            return Vacio(Dato, etiqueta, estado);
        if (!Prueba_Monto(Dato, 10, etiqueta, estado))
            return false;
        // The owner's part may equal but never exceed the invoiced FOB.
        return Monto(Dato) <= fobFacturado_ || Rechaza(estado, QStringLiteral("0165"));
    }
    case 8: {
        const QString etiqueta = QStringLiteral("porcentaje de participación ");
        if (!tipo04)
            return Vacio(Dato, etiqueta, estado);
        if (!Prueba_Monto(Dato, 3, etiqueta, estado))
            return false;
        const Currency participacion = Monto(Dato);
        // Three integer digits allow "100"; the share must be above 0 and at most 100.
        return (participacion > Currency() && participacion <= Currency::fromInt(100))
               || Rechaza(estado, QStringLiteral("0166"));
    }
    case 9: {
        const QString etiqueta = QStringLiteral("RUC del operador");
        if (!tipo04)
            return Vacio(Dato, etiqueta, estado);
        estado.sEtiqueta = etiqueta;
        // Length is tested before characters, so an 11-character RUC with a bad character gives
        // "0168", not "0167".
        if (Dato.size() != 11)
            return Rechaza(estado, QStringLiteral("0167"));
        if (!Utilidades::Valida_Caracteres(Dato))
            return Rechaza(estado, QStringLiteral("0168"));
        return true;
    }
    default:
        return true;
    }
}

bool Transferencia_EXP_DUA::Guarda(const QStringList& campos, EstadoCorrida& estado)
{
    (void)estado;
    const QString& tipo = campos[4];
    QList<std::pair<QString, QVariant>> valores = {
        {QStringLiteral("Tip_Exportacion"), tipo},
        {QStringLiteral("Num_Dua"), campos[5]},
        {QStringLiteral("Mto_Fob_Fact"), vb::Format(campos[6], FormatoMonto)},
        {TipoCambio, vb::Format(tipoCambio_, FormatoCambio)}};
    // Only types 03 and 04 store the owner's part; type 04 also stores share, operator RUC and its
    // state.
    if (tipo == QLatin1String("03") || tipo == QLatin1String("04"))
        valores.append({QStringLiteral("Mto_Fob_Parte"), vb::Format(campos[7], FormatoMonto)});
    if (tipo == QLatin1String("04")) {
        valores.append({QStringLiteral("Por_Particip"), vb::Format(campos[8], QStringLiteral("##0.00"))});
        valores.append({QStringLiteral("Num_Ruc_Oper"), campos[9]});
        // As the export-detail window stores it: 1 for a RUC that fails its check.
        valores.append({EstadoOperador, Utilidades::Valida_Ruc(campos[9]) ? 0 : 1});
    }
    // Type 12 and swap columns are always blanked; the swap record column only when no
    // unregistered-DUA note set it.
    QStringList limpias = ColumnasT12 + ColumnasSwap;
    if (bNotas_)
        valores.append({ConstanciaSwap, QStringLiteral("DUA")});
    else
        limpias << ConstanciaSwap;
    Graba_Exportacion(valores, limpias, {EstadoSwap});
    return true;
}

// ---- Temporary to definitive exports ----

const ImportacionExp::Clase& Transferencia_EXP_Tipo12::clase() const
{
    static const ImportacionExp::Clase clase = Clase_Exportacion("TIPO 12", ".t12", 10, "T12", "CDP029");
    return clase;
}

void Transferencia_EXP_Tipo12::Inicia_Linea()
{
    ImportacionExportacion::Inicia_Linea();
    // The rate is the only value this kind keeps between a line's fields.
    tipoCambio_.clear();
}

bool Transferencia_EXP_Tipo12::Valida_Transf_Exp_T12(QString& Dato, int Posicion, EstadoCorrida& estado)
{
    switch (Posicion) {
    case 0:
    case 1:
    case 2:
        return cabecera_.Valida(Dato, Posicion, estado);
    case 3:
        if (!cabecera_.Valida(Dato, Posicion, estado))
            return false;
        tipoCambio_ = cabecera_.Tipo_Cambio(estado);
        return !tipoCambio_.isEmpty();
    case 4:
    case 8:
        // The label tells which DUA, definitive (field 4) or temporary (field 8), the code refers
        // to.
        estado.sEtiqueta = Posicion == 4 ? QStringLiteral("definitiva") : QStringLiteral("temporal");
        return Valida_Numero_DUA(Dato, QStringLiteral("0196"), QStringLiteral("0197"), QStringLiteral("0198"), estado);
    case 5:
        // An empty amount leaves the column empty.
        return Dato.isEmpty() || Prueba_Monto(Dato, 10, EtiquetaFOB, estado);
    case 6:
        return Prueba_Fecha(contexto_, Dato, QStringLiteral("EMBARQUE1"), QStringLiteral("Fecha de Embarque"), estado);
    case 7:
        return Prueba_Fecha(contexto_, Dato, QStringLiteral("REGULA"),
                            QStringLiteral("Fecha de regularización de la DUA definitiva"), estado);
    case 9:
        return Prueba_Fecha(contexto_, Dato, QStringLiteral("REGULA"),
                            QStringLiteral("Fecha de regularización de la DUA temporal"), estado);
    default:
        return true;
    }
}

bool Transferencia_EXP_Tipo12::Guarda(const QStringList& campos, EstadoCorrida& estado)
{
    (void)estado;
    // The export type is always "12"; an empty FOB stores an empty string rather than a formatted
    // zero.
    Graba_Exportacion({{QStringLiteral("Tip_Exportacion"), QStringLiteral("12")},
                       {QStringLiteral("Num_dua_def"), campos[4]},
                       {QStringLiteral("Mto_Fob_fact_def"),
                        campos[5].isEmpty() ? QString() : vb::Format(campos[5], FormatoMonto)},
                       {TipoCambio, vb::Format(tipoCambio_, FormatoCambio)},
                       {QStringLiteral("fec_embarque_def"), campos[6]},
                       {QStringLiteral("fec_regulariz_def"), campos[7]},
                       {QStringLiteral("Num_dua_tem"), campos[8]},
                       {QStringLiteral("fec_regulariz_tem"), campos[9]}},
                      ColumnasDUA + QStringList{ConstanciaSwap} + ColumnasSwap, {EstadoOperador, EstadoSwap});
    return true;
}

} // namespace ImportacionExportaciones
