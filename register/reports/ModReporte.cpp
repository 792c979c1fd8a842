/*
 * Writes the purchase and sales register as a fixed-width text file, and two print-file reports
 * through ImpLinea: operations by party and the individual search. The register runs
 * Imprime_Registro, then Cabecera_Registro_Texto, then detalle, which walks the period-ordered
 * list month by month, builds each voucher's leading fields in EstadoReporteCyV::sLineaActual and
 * hands it to comprobante to append the amount cells, references and withholding marks. Amount and
 * reference rows are read once per month and grouped by correlative, and Consulta caches party
 * names and exchange rates for the run. TotalesRegistro holds the month and report totals that
 * comprobante, Imprime_Linea_Individual and the sum writers share, so each month's reset must come
 * before that month's vouchers.
 */
#include "ModReporte.h"

#include "ArchivoReporte.h"
#include "ImpLineaCyV.h"
#include "ImpRep.h"
#include "ModCyV.h"
#include "Utilidades.h"
#include "clock/Clock.h"
#include "db/Cursor.h"
#include "text/Ansi.h"
#include "ui/MsgBox.h"
#include "values/Values.h"

#include <QDate>
#include <QDateTime>
#include <QHash>
#include <QIODevice>
#include <QSaveFile>

#include <algorithm>
#include <functional>
#include <optional>

namespace Mod_Reporte {

namespace {

// Caption of the message box Imprime_Registro shows on failure; the print-file reports use
// ImpRep::TituloImpresion instead.
const QString TituloImpresion = QStringLiteral("Impresión");
// A voucher without a series stores this; the reports print blanks.
const QString SinSerie = QStringLiteral("XXXXXXXXXXXXXXXXXXXX");
// Compared with ContextoCyV::sOpcion to pick the purchases or the sales layout throughout, and
// bound as ind_accion in CargaGrillaRegistro; Cabecera_Operaciones and Cabecera_Individual compare
// sOpcion with the same "3" written out.
const QString Compras = QStringLiteral("3");
const QString Ventas = QStringLiteral("4");

// Page header: report widths, codes and the column headings as stored.
constexpr int AnchoCompras = 206;
// Cabecera_Registro_Texto stores one of these in iAnchoReporte and centres the title and period
// lines within it.
constexpr int AnchoVentas = 220;
// Counted lines after which a sales page breaks.
constexpr qint64 LineasPorPagina = 52;
// Where the voucher line's amount cells begin.
constexpr int AnchoPrefijo = 93;

// Written after sMargen as the last two lines of every register header, the purchases or the sales
// pair chosen by sOpcion.
const QString EncabezadoCompras1 = QStringLiteral(
    "Fecha Emi Tip    Serie CDP/           Nº del CDP /     Tip Número      Nombre/ Razón Social     Base Imponible     Base Imponible     Base Imponible     Base Imponible                ISC                IGV                IGV                IGV              OTROS              TOTAL  TD SERIE                NÚMERO               DETRA                RETE   ");
const QString EncabezadoCompras2 = QStringLiteral(
    "o Pago    Doc    Año Póliza Nº        Póliza-Aduana    Doc de Documen.                               AG/OG             AG/DM              AG/ONG             ANG                                                                                                                           RE REF                  REF");
const QString EncabezadoVentas1 = QStringLiteral(
    "Fecha     Tip    Serie CDP/          Nº del CDP /      Tip Número de   Nombre/Razón  Social            Base                   ISC                IGV             Otros               Total TD  SERIE                  NÚMERO");
const QString EncabezadoVentas2 = QStringLiteral(
    "del CDP   CDP    Año Póliza Nº        Póliza-Aduana    Doc documento                                 Imponible                                                 tributos                    RE  REF                    REF");

// A width smaller than the text's length gives an empty run instead of an invalid negative size.
QString blancos(int n) { return QString(std::max(n, 0), QLatin1Char(' ')); }
// RD puts the text first and the blanks after it; RI puts the blanks first. agregaRD and agregaRI
// below keep the same alignment.
QString RD(const QString& texto, int ancho) { return Utilidades::Rellena_Derecha(texto, ancho, QStringLiteral(" ")); }
QString RI(const QString& texto, int ancho) { return Utilidades::Rellena_Izquierda(texto, ancho, QStringLiteral(" ")); }

// `linea += RD(texto, ancho)` and `linea += RI(texto, ancho)` without the
// padded copy: a register line has a dozen such cells.
void agregaRD(QString& linea, QStringView texto, int ancho)
{
    // A text longer than the width is kept whole, so the line grows: "ABC" at width 5 appends "ABC
    // ", "ABCDEFG" appends all seven characters.
    linea += texto;
    if (texto.size() < ancho)
        linea.resize(linea.size() + ancho - texto.size(), QLatin1Char(' '));
}

// Blanks first, then the text: "ABC" at width 5 appends "  ABC".
void agregaRI(QString& linea, QStringView texto, int ancho)
{
    if (texto.size() < ancho)
        linea.resize(linea.size() + ancho - texto.size(), QLatin1Char(' '));
    linea += texto;
}

// A text of only blanks counts as absent, so that cell adds nothing to the totals.
bool presente(const QString& importe) { return !importe.trimmed().isEmpty(); }

// A stored amount or rate; what is not a plain number is read as Val reads it.
Currency valor(const QString& texto)
{
    // A blank text gives the default Currency.
    const QString limpio = texto.trimmed();
    if (limpio.isEmpty())
        return {};
    // An exact decimal parse comes first, so a stored "0.1" never passes through a double.
    if (const auto exacto = Currency::parse(limpio))
        return *exacto;
    // Reached only by texts that Currency::parse rejects; the amount then comes from vb::Val's
    // double.
    return Currency::fromDouble(vb::Val(limpio));
}

// Every amount added to the month and report totals passes through here: 1.005 adds 1.01 and
// -1.005 adds -1.01.
Currency redondea(Currency importe) { return importe.roundHalfAwayFromZero(2); }

// "#,###,###,##0.00": halves away from zero, "-" unless it rounds to zero.
// Written out by hand, as the reports format every cell of every voucher:
// the text ends at `fin`; answers where it begins.
char16_t* escribeMiles(Currency importe, char16_t* fin)
{
    // Rounded to two decimals, the scaled value divided by 100 gives whole cents when Scale is
    // 10000, the four decimals montoDe fills: 1234.565 becomes 123457.
    const qint64 centimos = importe.roundHalfAwayFromZero(2).scaled() / 100;
    // The digits come from the magnitude; the sign is judged on the rounded cents, so -0.004
    // prints as "0.00" with no minus.
    quint64 resto = quint64(centimos < 0 ? -centimos : centimos);
    // Filled backwards: i counts down from 0, so every write lands before fin, and the caller must
    // keep room in front of it.
    char16_t* texto = fin;
    int i = 0;
    // The two cent digits and the point are always written, so 5 cents gives "0.05" and zero gives
    // "0.00".
    texto[--i] = char16_t(u'0' + resto % 10);
    resto /= 10;
    texto[--i] = char16_t(u'0' + resto % 10);
    resto /= 10;
    texto[--i] = u'.';
    int cifras = 0;
    // The do-while writes at least one whole digit and puts a comma before every further group of
    // three: 123456789 cents gives "1,234,567.89".
    do {
        if (cifras > 0 && cifras % 3 == 0)
            texto[--i] = u',';
        texto[--i] = char16_t(u'0' + resto % 10);
        resto /= 10;
        ++cifras;
    } while (resto > 0);
    if (centimos < 0)
        texto[--i] = u'-';
    // The text runs from here up to fin; a qint64 count of cents needs far fewer characters than
    // the 40 or 44 the callers keep.
    return texto + i;
}

// A negative amount keeps its minus sign here; formato and entreParentesis are the ones that use
// parentheses.
QString conMiles(Currency importe)
{
    char16_t texto[40];
    const char16_t* inicio = escribeMiles(importe, texto + 40);
    return QString(reinterpret_cast<const QChar*>(inicio), texto + 40 - inicio);
}

// Always parenthesised, whatever the sign: 12.5 and -12.5 both give "(12.50)".
// Imprime_Linea_Individual uses this for note cells that may be positive.
QString entreParentesis(Currency importe)
{
    return QLatin1Char('(') + conMiles(importe < Currency() ? -importe : importe) + QLatin1Char(')');
}

// The test is on the unrounded amount, so -1234.5 gives "(1,234.50)" and -0.004 gives "(0.00)",
// while 0 gives "0.00".
QString formato(Currency importe)
{
    return importe < Currency() ? entreParentesis(importe) : conMiles(importe);
}

// What Formatea_Importe gives, appended to the line without a text of its own.
void agregaImporte(QString& linea, Currency importe)
{
    // A cell is the amount right-aligned in 18 characters plus a blank, 19 in all, the same width
    // as the 19 blanks comprobante writes for a missing amount: -1234.5 appends eight blanks,
    // "(1,234.50)" and a blank.
    char16_t texto[44];
    char16_t* const fin = texto + 44;
    char16_t* finCifras = fin;
    const bool negativo = importe < Currency();
    // The closing parenthesis goes in first so the digits end just before it; the opening one then
    // goes in front of the unsigned digits.
    if (negativo)
        *--finCifras = u')';
    char16_t* inicio = escribeMiles(negativo ? -importe : importe, finCifras);
    if (negativo)
        *--inicio = u'(';
    // A text wider than 18 is kept whole, which widens the line and shifts every later column.
    agregaRI(linea, QStringView(inicio, fin), 18);
    linea += QLatin1Char(' ');
}

// Mid$ as a statement: overwrites from `inicio` (0-based) without lengthening the text.
void sobreescribe(QString& texto, int inicio, const QString& nuevo)
{
    // A start at or past the end changes nothing, even when nuevo has text.
    if (inicio < 0 || inicio >= texto.size())
        return;
    // Only as much of nuevo as fits is written: "abc" overwritten at 1 with "XYZ" becomes "aXY".
    const int cuantos = std::min<int>(int(nuevo.size()), int(texto.size()) - inicio);
    texto.replace(inicio, cuantos, nuevo.left(cuantos));
}

// n + 5 blanks, the text and n blanks, n being half of what the width leaves.
QString centra(const QString& texto, int ancho)
{
    // Odd remainders round down: "ABC" at width 10 gives n = 3, so 8 blanks, the text and 3 blanks
    // before RD pads to the width; the five extra blanks move the text right of the true centre.
    const int n = std::max(0, (ancho - int(texto.size())) / 2);
    return RD(blancos(n + 5) + texto + blancos(n), ancho);
}

// The type is looked for as a substring of "07-97-87", so 07, 97 and 87 match; the empty type is
// excluded because every text contains the empty one.
bool esNota(const QString& tipo) { return !tipo.isEmpty() && QStringLiteral("07-97-87").contains(tipo); }

// ---- Rows read ----

// A stored amount read: its value as valor() reads it and whether its text
// is present (not blank); `ceros` when the text is exactly "0.00".
struct Monto {
    // The default Currency when the text is blank; presente is what tells a blank text from one
    // that holds zero.
    Currency valor;
    bool presente = false;
    // Judged on the untrimmed text, so " 0.00" is not ceros. Imprime_Linea_Individual prints ISC
    // and other charges without parentheses only when this is set.
    bool ceros = false;
};

// An amount row as the reports use it: codes trimmed, amounts read once.
struct FilaImporte {
    // Filled through codigo(), so comprobante and Imprime_Linea_Individual can compare them with
    // one-digit literals.
    QString cod_destino, num_destino;
    bool dolares = false;   // tip_moneda "2"
    Monto venta, isc, igv, otros;
};

// The texts are kept as read and trimmed only when printed; the amounts stay QVariant so that
// suma() can tell a null column from a zero.
struct FilaReferencia {
    QString tip_doc_origen, num_serie_cdp, num_doc_origen;
    QVariant mto_base_soles, mto_igv_soles, mto_tip_cambio;
};

// The three placeholders take TipoRuc, the declarant's RUC and the period, in the order
// filasDelMes binds them; column 0 must be the correlative, because agrupa keys the rows on it.
const QString SelectImportes = QStringLiteral(
    "SELECT num_correl, cod_destino, num_destino, tip_moneda, mto_venta, mto_isc, mto_igv, mto_otros "
    "FROM VAL_OPE_IMP WHERE Tip_doc_d = ? AND Doc_id_d = ? AND Periodo = ?");
const QString SelectReferencias = QStringLiteral(
    "SELECT Num_Correl, tip_doc_origen, num_serie_cdp, num_doc_origen, mto_base_soles, mto_igv_soles, "
    "mto_tip_cambio FROM CDP_REFERENC WHERE Tip_doc_d = ? AND Doc_id_d = ? AND Periodo = ?");
// Amount rows by destination, references by type, series and number.
const QString OrdenImportes = QStringLiteral(" ORDER BY num_correl, cod_destino, num_destino");
// Appended after any correlative filter. Within a correlative, this order decides which reference
// comprobante puts on the voucher line and the order of the indented ones.
const QString OrdenReferencias = QStringLiteral(" ORDER BY Num_Correl, tip_doc_origen, num_serie_cdp, num_doc_origen");

// The rows walked once, without holding them: a month has many.
template <typename Fila, typename Lee>
QHash<qint32, QVector<Fila>> agrupa(db::Cursor& filas, Lee lee)
{
    // The key is read straight from the engine's integer when column 0 holds one, and through
    // QVariant otherwise, so a text correlative "12" joins the group of 12. Rows are appended in
    // cursor order.
    QHash<qint32, QVector<Fila>> grupos;
    while (filas.next()) {
        const db::detail::Value correlativo = filas.cell(0);
        grupos[correlativo.kind == db::detail::Kind::Long ? qint32(correlativo.integer) : filas.value(0).toInt()]
            .append(lee(filas));
    }
    return grupos;
}

// The codes are a digit or two: the one-digit ones share a constant text
// instead of a text of their own per row.
QString codigo(const db::detail::Value& celda)
{
    // Built once for the process; every one-digit code returned shares one of these texts.
    static const QString Digitos[] = {QStringLiteral("0"), QStringLiteral("1"), QStringLiteral("2"),
                                      QStringLiteral("3"), QStringLiteral("4"), QStringLiteral("5"),
                                      QStringLiteral("6"), QStringLiteral("7"), QStringLiteral("8"),
                                      QStringLiteral("9")};
    // Only a text cell of exactly one ASCII digit takes a shared text; " 5", longer codes and
    // numeric cells go through toText and trimming.
    if (celda.kind == db::detail::Kind::Text && celda.text.size() == 1 && celda.text.front() >= '0'
        && celda.text.front() <= '9')
        return Digitos[celda.text.front() - '0'];
    return celda.toText().trimmed();
}

// Blank, tab, line feed, vertical tab, form feed and carriage return: the set the byte path trims.
bool esBlanco(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

// What valor() and presente() give for the text, read from the engine's
// bytes: plain amounts ("1250", "1250.5", "0.1800") without a text in
// between, anything else through valor().
Monto montoDe(const db::detail::Value& celda)
{
    // Only text cells take the byte path; numbers, nulls and any other kind go through toText and
    // valor().
    if (celda.kind == db::detail::Kind::Text) {
        QByteArrayView bytes = celda.text;
        // Judged on the untrimmed bytes, as the fallback judges the untrimmed text, so both paths
        // give the same ceros.
        const bool ceros = bytes == QByteArrayView("0.00");
        while (!bytes.isEmpty() && esBlanco(bytes.front()))
            bytes = bytes.sliced(1);
        while (!bytes.isEmpty() && esBlanco(bytes.back()))
            bytes.chop(1);
        // A blank text is absent, with the default value.
        if (bytes.isEmpty())
            return {{}, false, ceros};
        // Digits (at most 14), then a point with one to four decimals or nothing.
        qsizetype i = 0;
        std::int64_t unidades = 0;
        // At most 14 whole digits: a 15th digit stops the loop on a digit, which is neither the
        // end nor a point, so the text falls back to valor().
        while (i < bytes.size() && i < 14 && bytes[i] >= '0' && bytes[i] <= '9')
            unidades = unidades * 10 + (bytes[i++] - '0');
        std::int64_t fraccion = 0;
        int decimales = 0;
        // A digit must come first: ".5", "-5" and "1,250" all fall back to valor().
        bool simple = i > 0 && (i == bytes.size() || bytes[i] == '.');
        if (simple && i < bytes.size()) {
            ++i;
            while (i < bytes.size() && decimales < 4 && bytes[i] >= '0' && bytes[i] <= '9') {
                fraccion = fraccion * 10 + (bytes[i++] - '0');
                ++decimales;
            }
            // A point with no decimals after it, as in "12.", is not a plain amount.
            simple = decimales > 0;
        }
        // More than four decimals leave i short of the end and fall back. The fraction is padded
        // to four digits: "1250.5" gives 1250 units and a fraction of 5000.
        if (simple && i == bytes.size()) {
            for (int d = decimales; d < 4; ++d)
                fraccion *= 10;
            return {Currency::fromScaled(unidades * Currency::Scale + fraccion), true, ceros};
        }
    }
    // The general path, matching valor(), presente() and the exact "0.00" test.
    const QString texto = celda.toText();
    return {valor(texto), presente(texto), texto == QLatin1String("0.00")};
}

// The text of a list cell, trimmed when asked and at most `maximo`
// characters of it when `maximo` is not negative, appended to `destino`.
void agregaCelda(QString& destino, QStringView celda, bool recorta, qsizetype maximo = -1)
{
    // maximo counts characters after any trimming; the default of -1 keeps the whole text.
    const QStringView vista = recorta ? celda.trimmed() : celda;
    destino += maximo >= 0 ? vista.left(maximo) : vista;
}

FilaImporte leeImporte(const db::Cursor& filas)
{
    const db::detail::Value moneda = filas.cell(3);
    // The byte path compares the engine's bytes with "2" directly; any other cell, such as " 2" or
    // a number, is compared as trimmed text.
    const bool dolares = moneda.kind == db::detail::Kind::Text && moneda.text == QByteArrayView("2")
                         ? true
                         : moneda.toText().trimmed() == QLatin1String("2");
    return {codigo(filas.cell(1)), codigo(filas.cell(2)), dolares, montoDe(filas.cell(4)), montoDe(filas.cell(5)),
            montoDe(filas.cell(6)), montoDe(filas.cell(7))};
}

FilaReferencia leeReferencia(const db::Cursor& filas)
{
    // Column 0, the correlative, has already been used by agrupa; the amounts are kept as QVariant
    // for suma().
    auto t = [&](int columna) { return filas.text(columna); };
    return {t(1), t(2), t(3), filas.value(4), filas.value(5), filas.value(6)};
}

// The rows of one voucher, or, without a correlative, of every voucher of
// the month, grouped by correlative.
template <typename Fila, typename Lee>
QHash<qint32, QVector<Fila>> filasDelMes(ContextoCyV& contexto, const QString& select, const QString& columnaCorrelativo,
                                   const QString& orden, Lee lee, const QString& periodo,
                                   std::optional<qint32> correlativo)
{
    // The order matters: these values fill the placeholders of SelectImportes or
    // SelectReferencias, and the correlative, when given, fills the fourth placeholder added
    // below.
    QVariantList valores{ModCyV::TipoRuc, contexto.sRuc, periodo};
    QString sql = select;
    if (correlativo) {
        sql += QStringLiteral(" AND ") + columnaCorrelativo + QStringLiteral(" = ?");
        valores << *correlativo;
    }
    // The ORDER BY is appended last because it must follow every WHERE condition.
    db::Cursor filas(contexto.Conexion, sql + orden, valores);
    return agrupa<Fila>(filas, lee);
}

QHash<qint32, QVector<FilaImporte>> importes(ContextoCyV& contexto, const QString& periodo,
                                             std::optional<qint32> correlativo)
{
    return filasDelMes<FilaImporte>(contexto, SelectImportes, QStringLiteral("num_correl"), OrdenImportes, leeImporte,
                              periodo, correlativo);
}

QHash<qint32, QVector<FilaReferencia>> referencias(ContextoCyV& contexto, const QString& periodo,
                                                   std::optional<qint32> correlativo)
{
    return filasDelMes<FilaReferencia>(contexto, SelectReferencias, QStringLiteral("Num_Correl"), OrdenReferencias,
                                 leeReferencia, periodo, correlativo);
}

QVector<FilaImporte> importesDe(ContextoCyV& contexto, const QString& periodo, qint32 correlativo)
{
    // The query is filtered to the one correlative, and value() gives an empty vector when the
    // voucher has no rows.
    return importes(contexto, periodo, correlativo).value(correlativo);
}
QVector<FilaReferencia> referenciasDe(ContextoCyV& contexto, const QString& periodo, qint32 correlativo)
{
    return referencias(contexto, periodo, correlativo).value(correlativo);
}

// SUM over the rows: null without rows (or without values); a null or
// negative sum keeps the default.
SumaReferencias suma(const QVector<FilaReferencia>& filas)
{
    SumaReferencias resultado;
    // Each field is summed on its own, its text read by valor(). A null is skipped rather than
    // counted as zero, so rows of 100 and null give 100, and all nulls leave the SumaReferencias
    // default in place.
    auto acumula = [&](auto campo, Currency& destino) {
        std::optional<Currency> total;
        for (const FilaReferencia& fila : filas) {
            const QVariant& v = fila.*campo;
            if (!v.isNull())
                total = total.value_or(Currency()) + valor(db::Recordset::textOf(v));
        }
        // A negative total, such as references that net below zero, also leaves the default in
        // place.
        if (total && *total >= Currency())
            destino = *total;
    };
    acumula(&FilaReferencia::mto_base_soles, resultado.base);
    acumula(&FilaReferencia::mto_igv_soles, resultado.igv);
    acumula(&FilaReferencia::mto_tip_cambio, resultado.tipoCambio);
    return resultado;
}

QString serieMostrada(const QString& serie, bool derecha)
{
    // Compared after trimming, so the stored no-series placeholder with trailing blanks still
    // prints as 20 blanks.
    const QString limpia = serie.trimmed();
    if (limpia == SinSerie)
        return blancos(20);
    // derecha left-aligns the series with blanks after it, for the individual report; the register
    // right-aligns it.
    return derecha ? RD(limpia, 20) : RI(limpia, 20);
}

// " ", type, " ", series, " ", number: 45 characters.
QString textoReferencia(const FilaReferencia& fila, bool individual)
{
    return QStringLiteral(" ") + RI(fila.tip_doc_origen.trimmed(), 2) + QStringLiteral(" ")
           + serieMostrada(fila.num_serie_cdp, individual) + QStringLiteral(" ")
           + (individual ? RD(fila.num_doc_origen.trimmed(), 20) : RI(fila.num_doc_origen.trimmed(), 20));
}

// The selling rate of a date, read once per voucher and only for dollars.
class TasaVoucher {
public:
    // lee runs at most once for each object, and only when a dollar row asks; comprobante and
    // Imprime_Linea_Individual make one object per voucher.
    explicit TasaVoucher(std::function<QString()> lee) : lee_(std::move(lee)) {}
    Currency de(const FilaImporte& fila)
    {
        // Soles rows use 1 and never trigger the read.
        if (!fila.dolares)
            return Currency::fromInt(1);
        if (!leida_) {
            texto_ = lee_();
            leida_ = true;
        }
        // An empty rate text, which Consulta::tasa gives for a missing, blank or zero rate, gives
        // 1, so the dollar amounts print as stored.
        return texto_.isEmpty() ? Currency::fromInt(1) : valor(texto_);
    }

private:
    std::function<QString()> lee_;
    QString texto_;
    bool leida_ = false;
};

// ---- The register voucher line ----

struct Detraccion {
    // Texts of the list row; comprobante trims them and spells out only "1" and "0".
    QString ind_detracc, num_const_det, ind_retencion;
};

// Completes and writes one voucher of the register text file.
void comprobante(ContextoCyV& contexto, ArchivoTexto& archivo, const Detraccion& detraccion, const QString& tipo,
                 const QVector<FilaImporte>& filas, const QVector<FilaReferencia>& refs, TasaVoucher& tasas)
{
    // Appends to estado.sLineaActual, which the caller must already have filled with the voucher's
    // leading fields; the finished line is written and left there for the caller to clear.
    EstadoReporteCyV& estado = contexto.Reporte;
    TotalesRegistro& t = estado.Totales;
    const bool compras = contexto.sOpcion == Compras;
    const QString tipoNota = tipo.trimmed();
    // notaSumas signs the month and report totals and needs an exact, trimmed match of 07, 97 or
    // 87.
    const bool notaSumas = tipoNota == QLatin1String("07") || tipoNota == QLatin1String("97")
                           || tipoNota == QLatin1String("87");
    // notaCeldas signs the amount cells. For sales, "87" is not found in "07-97", so an 87 note
    // keeps the sign of its cells while Aplica_Signo still negates its total.
    const bool notaCeldas = compras ? esNota(tipo) : (!tipo.isEmpty() && QStringLiteral("07-97").contains(tipo));
    auto signo = [&](Currency importe) { return notaCeldas ? -importe : importe; };

    // Index 0 is unused. An empty optional prints as 19 blanks; a set one prints as an amount,
    // even when it is zero.
    std::optional<Currency> celda[11];   // 1 to 10
    auto agrega = [](std::optional<Currency>& c, Currency importe) { c = c.value_or(Currency()) + importe; };
    // Replaced by each row's rate, so after the loop it holds the last row's.
    Currency tasa = Currency::fromInt(1);
    Currency totalLineas;
    Currency totalOtros;
    // Declared outside the loop: for purchases, a destination outside 1 to 5 keeps the previous
    // row's key, and when it is the first row there is no key and no cell is filled.
    QString clave;

    for (const FilaImporte& fila : filas) {
        tasa = tasas.de(fila);
        const Currency venta = fila.venta.valor, isc = fila.isc.valor, igv = fila.igv.valor, otros = fila.otros.valor;
        const bool hayVenta = fila.venta.presente, hayIsc = fila.isc.presente, hayIgv = fila.igv.presente,
                   hayOtros = fila.otros.presente;

        if (!compras) {
            clave = QStringLiteral("6");
        } else {
            // Destination 5 takes its key from num_destino; a num_destino of "6" sends a purchases
            // row down the sales path, into cells 1 to 4.
            const QString& destino = fila.cod_destino;
            if (destino == QLatin1String("1") || destino == QLatin1String("2") || destino == QLatin1String("3")
                || destino == QLatin1String("4"))
                clave = destino;
            else if (destino == QLatin1String("5"))
                clave = fila.num_destino;
        }

        // Cells 1 to 4 accumulate signed, converted amounts over the rows; afterwards each one is
        // set, at zero if no row had that amount, so it prints "0.00" instead of blanks.
        if (clave == QLatin1String("6")) {
            if (hayVenta)
                agrega(celda[1], signo(venta).multipliedBy(tasa));
            if (hayIsc)
                agrega(celda[2], signo(isc).multipliedBy(tasa));
            if (hayIgv)
                agrega(celda[3], signo(igv).multipliedBy(tasa));
            if (hayOtros)
                agrega(celda[4], signo(otros).multipliedBy(tasa));
            for (int i = 1; i <= 4; ++i)
                celda[i] = celda[i].value_or(Currency());
        } else if (compras && (clave == QLatin1String("1") || clave == QLatin1String("2")
                               || clave == QLatin1String("3") || clave == QLatin1String("4"))) {
            // The key picks the base cell, and a later row with the same key replaces that cell
            // rather than adding to it. The ISC in cell 5 accumulates in the row's currency and is
            // converted once, after the loop.
            const int destino = clave.toInt();
            celda[destino] = signo(venta).multipliedBy(tasa);
            celda[5] = celda[5].value_or(Currency()) + (hayIsc ? signo(isc) : Currency());
            // Only keys 1 to 3 have an IGV cell, cells 6 to 8; key 4 has none.
            if (destino <= 3) {
                Currency impuesto = hayIgv ? signo(igv).multipliedBy(tasa) : Currency();
                // A credit note's IGV of AG/OG is that of the vouchers it refers to, in soles.
                if (destino == 1 && hayIgv && tipoNota == QLatin1String("07"))
                    impuesto = -suma(refs).igv;
                celda[5 + destino] = impuesto;
            }
        }

        // totalLineas adds the raw amounts, unsigned and unconverted; the total cell converts them
        // once with the final rate, and Aplica_Signo signs it.
        for (const auto& [hay, importe] : std::initializer_list<std::pair<bool, Currency>>{
                 {hayVenta, venta}, {hayIsc, isc}, {hayIgv, igv}, {hayOtros, otros}})
            if (hay)
                totalLineas += importe;
        // Rounded per row, before the final conversion.
        if (hayOtros)
            totalOtros += redondea(otros);

        // The totals take each row's converted, rounded amount: 10.005 at a rate of 3.5 adds 35.02
        // (from 35.0175), and a note subtracts it instead.
        auto acumula = [&](Currency& mes, Currency& rep, bool hay, Currency importe) {
            if (!hay)
                return;
            const Currency convertido = redondea(importe.multipliedBy(tasa));
            mes += notaSumas ? -convertido : convertido;
            rep += notaSumas ? -convertido : convertido;
        };
        acumula(t.cBaseMes, t.cBaseRep, hayVenta, venta);
        acumula(t.cIscMes, t.cIscRep, hayIsc, isc);
        acumula(t.cIgvMes, t.cIgvRep, hayIgv, igv);
        acumula(t.cOtrosMes, t.cOtrosRep, hayOtros, otros);

        // For purchases, the destination totals take the cell values, already signed by notaCeldas
        // and converted but not rounded.
        if (compras) {
            auto destino = [&](Currency& mes, Currency& rep, int c) {
                mes += celda[c].value_or(Currency());
                rep += celda[c].value_or(Currency());
            };
            if (clave == QLatin1String("1")) {
                destino(t.cBaseAgOgMes, t.cBaseAgOgRep, 1);
                destino(t.cIgvAgOgMes, t.cIgvAgOgRep, 6);
            } else if (clave == QLatin1String("2")) {
                destino(t.cBaseAgDmMes, t.cBaseAgDmRep, 2);
                destino(t.cIgvAgDmMes, t.cIgvAgDmRep, 7);
            } else if (clave == QLatin1String("3")) {
                destino(t.cBaseAgOngMes, t.cBaseAgOngRep, 3);
                destino(t.cIgvAgOngMes, t.cIgvAgOngRep, 8);
            } else if (clave == QLatin1String("4")) {
                destino(t.cBaseAngMes, t.cBaseAngRep, 4);
            }
        }
    }

    // The rate of the last amount line is the voucher's.
    const Currency total = totalLineas.multipliedBy(tasa);
    // Purchases print ten cells and sales five; the count also sets the indent of the continuation
    // reference lines.
    int celdas = 5;
    if (compras) {
        // The ISC, kept in the row currency during the loop, is converted here with the last row's
        // rate.
        if (celda[5])
            celda[5] = celda[5]->multipliedBy(tasa);
        celda[9] = Aplica_Signo(totalOtros.multipliedBy(tasa), tipo);
        celda[10] = Aplica_Signo(total, tipo);
        celdas = 10;
    } else {
        celda[5] = Aplica_Signo(total, tipo);
    }

    const int n = int(refs.size());
    // The page counter goes up by one for the voucher and by one per reference, whatever number of
    // lines is actually written.
    estado.iContadorLineas += 1 + n;

    QString& linea = estado.sLineaActual;
    for (int i = 1; i <= celdas; ++i) {
        if (celda[i])
            agregaImporte(linea, *celda[i]);
        else
            linea.resize(linea.size() + 19, QLatin1Char(' '));
    }
    // The first reference shares the voucher line.
    if (n > 0)
        linea += textoReferencia(refs.first(), false);
    if (compras) {
        // 46 is the 45-character reference plus its separating blank; when a reference was
        // written, only the blank is added.
        linea.resize(linea.size() + (n > 0 ? 1 : 46), QLatin1Char(' '));
        const QStringView detracc = QStringView(detraccion.ind_detracc).trimmed();
        // Any other indicator, blank included, prints "-" and 11 blanks, the width of the
        // "SI-"/"NO " block: 3 + 8 + 1 = 12.
        if (detracc == QLatin1String("1") || detracc == QLatin1String("0")) {
            linea += detracc == QLatin1String("1") ? QLatin1String("SI-") : QLatin1String("NO ");
            agregaRI(linea, QStringView(detraccion.num_const_det).trimmed(), 8);
            linea += QLatin1Char(' ');
        } else {
            linea += QLatin1Char('-');
            linea.resize(linea.size() + 11, QLatin1Char(' '));
        }
        const QStringView retencion = QStringView(detraccion.ind_retencion).trimmed();
        agregaRD(linea,
                 retencion == QLatin1String("1")   ? QStringView(u"SI")
                 : retencion == QLatin1String("0") ? QStringView(u"NO")
                                                    : QStringView(u"-"),
                 2);
    }
    // sLineaActual still holds the written line; detalle clears it afterwards.
    archivo.Escribe(linea);
    if (n > 1) {
        // Further references stand under the first: purchases indent 93 + 19 × 10 = 283
        // characters, sales 93 + 19 × 5 = 188.
        const QString sangria = blancos(AnchoPrefijo + 19 * celdas);
        for (int k = 1; k < n; ++k)
            archivo.Escribe(sangria + textoReferencia(refs.at(k), false));
    }
}

// ---- The register body ----

// The parties and exchange rates of the declarant, read once per run.
class Consulta {
public:
    // Keeps a reference to the context and must not outlive it. Both caches fill on first use and
    // last for the object's life, which in detalle is one register run.
    explicit Consulta(ContextoCyV& contexto) : contexto_(contexto) {}

    // The party of the list's cells.
    QString nombre(QStringView tipoPersona, QStringView tipoDocumento, QStringView numero)
    {
        // The first call reads every PROVEEDOR row of the declarant; a row whose trimmed
        // Des_nomsel is blank takes the composed person name instead. Duplicate keys keep the last
        // row read.
        if (!partesLeidas_) {
            const db::Recordset filas = contexto_.Conexion.query(
                QStringLiteral("SELECT tip_persona, tip_documento, num_docsel, Des_nomsel, ap_paterno, ap_materno, "
                               "nombre1, nombre2 FROM PROVEEDOR WHERE Tip_doc_d = ? AND Doc_id_d = ?"),
                {ModCyV::TipoRuc, contexto_.sRuc});
            for (int i = 0; i < filas.recordCount(); ++i) {
                auto t = [&](int c) { return filas.textAt(i, c); };
                const QString razon = t(3);
                partes_.insert(clave(t(0), t(1), t(2)),
                               razon.trimmed().isEmpty() ? nombrePersona(t(4), t(5), t(6), t(7)) : razon);
            }
            partesLeidas_ = true;
        }
        // clave() of the trimmed codes, in one text.
        QString llave;
        // The same shape as clave(): the person type cut to 2 characters and the document type to
        // 1, as parte() cuts them, then the whole key upper-cased so that letter case does not
        // matter.
        agregaCelda(llave, tipoPersona, true, 2);
        llave += QChar(0x1f);
        agregaCelda(llave, tipoDocumento, true, 1);
        llave += QChar(0x1f);
        agregaCelda(llave, numero, true);
        // An unknown party gives an empty name.
        return partes_.value(std::move(llave).toUpper());
    }

    QString tasa(const QString& fecha)
    {
        // The first call loads every rate. SQLite's date() gives yyyy-MM-dd keys, the first row
        // for a day is the one kept, and a blank or zero rate is stored as empty text so that
        // TasaVoucher uses 1.
        if (!tasasLeidas_) {
            const db::Recordset filas = contexto_.Conexion.query(
                QStringLiteral("SELECT date(fec_cambio), mto_venta FROM TIPOCAMBIO WHERE Tip_doc_d = ? AND "
                               "Doc_id_d = ?"),
                {ModCyV::TipoRuc, contexto_.sRuc});
            for (int i = 0; i < filas.recordCount(); ++i) {
                const QString dia = filas.textAt(i, 0);
                if (tasas_.contains(dia))
                    continue;
                const QString v = filas.textAt(i, 1);
                tasas_.insert(dia, v.trimmed().isEmpty() || vb::Val(v) == 0 ? QString() : v);
            }
            tasasLeidas_ = true;
        }
        // A year's many vouchers share a few hundred dates: each is read once.
        const auto leida = tasaDeFecha_.constFind(fecha);
        if (leida != tasaDeFecha_.cend())
            return *leida;
        // CargaGrillaRegistro's strftime gives dd/MM/yyyy; d/M/yyyy also accepts dates without
        // leading zeros. The ISO text then matches the keys from date().
        QDate dia = QDate::fromString(fecha.trimmed(), QStringLiteral("dd/MM/yyyy"));
        if (!dia.isValid())
            dia = QDate::fromString(fecha.trimmed(), QStringLiteral("d/M/yyyy"));
        // An unreadable date gives empty text, cached like any other, so its rate falls back to 1.
        const QString tasa = dia.isValid() ? tasas_.value(dia.toString(Qt::ISODate)) : QString();
        tasaDeFecha_.insert(fecha, tasa);
        return tasa;
    }

    // The parts are joined by single blanks, empty ones included: paterno "A" and nombre1 "C" with
    // the others blank give "A  C ".
    static QString nombrePersona(const QString& paterno, const QString& materno, const QString& nombre1,
                                 const QString& nombre2)
    {
        return paterno.trimmed() + QLatin1Char(' ') + materno.trimmed() + QLatin1Char(' ') + nombre1.trimmed()
               + QLatin1Char(' ') + nombre2.trimmed();
    }

private:
    // Upper-cased so that lookups ignore letter case; the separator keeps ("1", "23") apart from
    // ("12", "3").
    static QString clave(const QString& a, const QString& b, const QString& c)
    {
        return a.toUpper() + QChar(0x1f) + b.toUpper() + QChar(0x1f) + c.toUpper();
    }

    ContextoCyV& contexto_;
    QHash<QString, QString> partes_;
    QHash<QString, QString> tasas_;
    QHash<QString, QString> tasaDeFecha_;
    bool partesLeidas_ = false;
    bool tasasLeidas_ = false;
};

// Each amount is right-aligned in 18 characters and followed by a blank, the same 19-character
// pitch as the voucher cells.
QString lineaSuma(const QString& etiqueta, std::initializer_list<Currency> campos)
{
    QStringList textos;
    for (Currency campo : campos)
        textos << RI(formato(campo), 18);
    return etiqueta + textos.join(QLatin1Char(' '));
}

// SubTotal and Mes both print the month totals; only Reporte prints the totals of the run.
enum class Suma { SubTotal, Mes, Reporte };

void escribeSuma(ContextoCyV& contexto, ArchivoTexto& archivo, Suma tipo)
{
    const EstadoReporteCyV& estado = contexto.Reporte;
    const TotalesRegistro& t = estado.Totales;
    // Margin plus label is 1 + 16 + 76 or 1 + 10 + 82, both 93, so the sums stand under the
    // voucher cells.
    const QString etiqueta = estado.sMargen
                             + (tipo == Suma::SubTotal ? QStringLiteral("SUB TOTAL     : ") + blancos(76)
                                : tipo == Suma::Mes    ? QStringLiteral("TOTAL PERIODO : ") + blancos(76)
                                                       : QStringLiteral("TOTALES : ") + blancos(82));
    const bool rep = tipo == Suma::Reporte;
    const Currency base = rep ? t.cBaseRep : t.cBaseMes, isc = rep ? t.cIscRep : t.cIscMes,
                   igv = rep ? t.cIgvRep : t.cIgvMes, otros = rep ? t.cOtrosRep : t.cOtrosMes;
    // The total is recomputed from the four rounded sums, not added up from the total cells.
    const Currency total = base + isc + igv + otros;
    // Ten amounts in the order of cells 1 to 10: the four destination bases, ISC, the three
    // destination IGVs, other charges and the total.
    if (contexto.sOpcion == Compras) {
        archivo.Escribe(lineaSuma(etiqueta, {rep ? t.cBaseAgOgRep : t.cBaseAgOgMes, rep ? t.cBaseAgDmRep : t.cBaseAgDmMes,
                                             rep ? t.cBaseAgOngRep : t.cBaseAgOngMes, rep ? t.cBaseAngRep : t.cBaseAngMes,
                                             isc, rep ? t.cIgvAgOgRep : t.cIgvAgOgMes,
                                             rep ? t.cIgvAgDmRep : t.cIgvAgDmMes, rep ? t.cIgvAgOngRep : t.cIgvAgOngMes,
                                             otros, total}));
    } else {
        archivo.Escribe(lineaSuma(etiqueta, {base, isc, igv, otros, total}));
    }
}

void saltoPagina(ContextoCyV& contexto, ArchivoTexto& archivo)
{
    EstadoReporteCyV& estado = contexto.Reporte;
    // The counter restarts at 1 and the new sheet's header is written at once; callers write the
    // blank line after it.
    estado.iContadorLineas = 1;
    estado.sLineaActual.clear();
    ++estado.iContHoja;
    Cabecera_Registro_Texto(contexto, archivo);
}

// The list's columns that the body reads, found once.
struct Columnas {
    // A missing column throws db::DbError before any line of the body is written, and
    // Imprime_Registro shows it as a failure.
    explicit Columnas(const db::Recordset& lista)
    {
        auto indice = [&](const char* nombre) {
            const int i = lista.indexOf(QString::fromLatin1(nombre));
            if (i < 0)
                throw db::DbError(3265, QStringLiteral("Item not found in this collection."));
            return i;
        };
        periodo = indice("Periodo");
        tipo = indice("Tip_pago");
        fecha = indice("Fecha");
        serie = indice("num_serie_cdp");
        numero = indice("Num_CDP");
        persona = indice("Tip_persona");
        tipoDoc = indice("Tip_DocSel");
        correlativo = indice("Num_correl");
        documento = indice("Num_DocSel");
        detracc = indice("ind_detracc");
        constancia = indice("num_const_det");
        retencion = indice("ind_retencion");
    }
    int periodo, tipo, fecha, serie, numero, persona, tipoDoc, correlativo, documento, detracc, constancia, retencion;
};

Detraccion detraccionDe(const db::Recordset& lista, int detracc, int constancia, int retencion)
{
    // Passed untrimmed; comprobante trims them.
    return {lista.text(detracc), lista.text(constancia), lista.text(retencion)};
}

void detalle(ContextoCyV& contexto, ArchivoTexto& archivo, db::Recordset& lista)
{
    EstadoReporteCyV& estado = contexto.Reporte;
    TotalesRegistro& t = estado.Totales;
    const bool compras = contexto.sOpcion == Compras;
    estado.iContadorLineas = 1;
    estado.sLineaActual.clear();
    // Clears the report totals as well; the month totals are cleared again by Inicia_Mes at the
    // start of each month.
    t = TotalesRegistro();

    const Columnas c(lista);
    Consulta consulta(contexto);
    // The list is ordered by period: where each month begins.
    QHash<QString, int> inicioMes;
    // Walking backwards, each period's smallest row index is inserted last and kept: for periods
    // P, P, Q the map holds P at 0 and Q at 2.
    for (int i = lista.recordCount() - 1; i >= 0; --i)
        inicioMes.insert(lista.textAt(i, c.periodo), i);

    // Periods are yyyyMM numbers read by vb::Val; Siguiente_Periodo steps across the year end, so
    // a range from a December to the next January covers two months.
    const qint32 fin = qint32(vb::Val(estado.sPeriodoFin));
    for (qint32 mes = qint32(vb::Val(estado.sPeriodoIni)); fin >= mes; mes = Siguiente_Periodo(mes)) {
        t.Inicia_Mes();
        estado.sPeriodoMes = QString::number(mes);
        const auto inicio = inicioMes.constFind(estado.sPeriodoMes);
        // A month absent from the list still prints a line, and that line can break the page, for
        // purchases as well.
        if (inicio == inicioMes.cend()) {
            archivo.Escribe(estado.sMargen + QStringLiteral("PERIODO:") + estado.sPeriodoMes
                            + (contexto.sOpcion == Ventas && estado.bAnulados
                                   ? QStringLiteral(": Mes sin operaciones anuladas")
                                   : QStringLiteral(": Mes sin operaciones")));
            // The counter is incremented first: the break comes when it passes 52.
            if (++estado.iContadorLineas > LineasPorPagina) {
                saltoPagina(contexto, archivo);
                archivo.Escribe(QString());
            }
            continue;
        }

        archivo.Escribe(estado.sMargen + QStringLiteral("PERIODO:") + estado.sPeriodoMes);
        archivo.Escribe(QString());
        // One query for each table per month, grouped by correlative, instead of two queries per
        // voucher; the hashes last until the month ends.
        const auto importesMes = importes(contexto, estado.sPeriodoMes, std::nullopt);
        const auto referenciasMes = referencias(contexto, estado.sPeriodoMes, std::nullopt);
        // Jumping to the month's first row depends on the list being ordered by period, which
        // every ORDER BY in CargaGrillaRegistro puts first.
        lista.setPosition(*inicio);
        // The rows of a period must be contiguous: the walk stops at the first row of another
        // period.
        while (!lista.eof() && lista.text(c.periodo) == estado.sPeriodoMes) {
            // The line is built in place, its cells trimmed and padded without copies.
            const QString fecha = lista.text(c.fecha), tipoDoc = lista.text(c.tipoDoc),
                          documento = lista.text(c.documento);
            const QString tipo = lista.text(c.tipo);
            const QString nombre = consulta.nombre(lista.text(c.persona), tipoDoc, documento);
            QString& linea = estado.sLineaActual;
            linea.clear();
            linea.reserve(400);   // a whole purchases line
            linea += estado.sMargen;
            // Pads a short text to ancho and adds a blank; a longer text is kept whole and pushes
            // the amount cells past AnchoPrefijo.
            const auto celda = [&](QStringView valor, int ancho, bool recorta) {
                const qsizetype antes = linea.size();
                agregaCelda(linea, valor, recorta);
                if (linea.size() - antes < ancho)
                    linea.resize(antes + ancho, QLatin1Char(' '));
                linea += QLatin1Char(' ');
            };
            // The date is kept untrimmed; dd/MM/yyyy is 10 characters.
            celda(fecha, 10, false);
            agregaRD(linea, QStringView(tipo).trimmed(), 2);
            linea += QLatin1Char(' ');
            const qsizetype serie = linea.size();
            agregaCelda(linea, lista.text(c.serie), true);
            // The stored no-series placeholder, once trimmed, is removed so that the series column
            // prints blank.
            if (QStringView(linea).sliced(serie) == SinSerie)
                linea.truncate(serie);
            // Pads the series to 20 but never cuts a longer one.
            linea.resize(std::max(linea.size(), serie + 20), QLatin1Char(' '));
            linea += QLatin1Char(' ');
            celda(lista.text(c.numero), 20, true);
            celda(tipoDoc, 1, true);
            celda(documento, 12, true);
            // Only the name is cut, to its first 20 characters after trimming; with every field at
            // its width the prefix is 93 characters.
            agregaRD(linea, QStringView(nombre).trimmed().left(20), 20);
            linea += QLatin1Char(' ');
            const qint32 correlativo = lista.value(c.correlativo).toInt();
            // The lambda reads fecha by reference; both live for this iteration, and the rate is
            // looked up only if a dollar row appears.
            TasaVoucher tasas([&] { return consulta.tasa(fecha); });
            comprobante(contexto, archivo, detraccionDe(lista, c.detracc, c.constancia, c.retencion), tipo,
                        importesMes.value(correlativo), referenciasMes.value(correlativo), tasas);
            estado.sLineaActual.clear();
            lista.moveNext();
            // Only sales break pages inside a month, and the subtotal they print is the month's
            // total so far.
            if (!compras && estado.iContadorLineas > LineasPorPagina) {
                escribeSuma(contexto, archivo, Suma::SubTotal);
                saltoPagina(contexto, archivo);
                archivo.Escribe(QString());
            }
        }
        // Written for every month that has rows, even when none of its vouchers had amounts.
        escribeSuma(contexto, archivo, Suma::Mes);
        archivo.Escribe(QString());
    }

    escribeSuma(contexto, archivo, Suma::Reporte);
    archivo.Escribe(estado.sMargen + QStringLiteral("Ordenado por : ") + estado.sTextoOrden);
}

} // namespace

// ---- The list ----

SentenciaSQL CargaGrillaRegistro(const ContextoCyV& contexto, const QString& periodoIni, const QString& periodoFin,
                                 bool anulados, OrdenRegistro orden)
{
    const bool compras = contexto.sOpcion == Compras;
    // The register keeps no machine series nor voucher rate in COMP_VTA; the
    // list shows those columns empty. The descriptions are joined (each
    // catalogue key is unique) rather than asked row by row: a year holds
    // many vouchers.
    QString sql = QStringLiteral(
        "SELECT Doc_id_d AS doc_id_d, Periodo, tip_registro AS Tip_Registro, registro.Funcion AS Des_Registro, "
        "tip_pago AS Tip_pago, substr(pago.Funcion, 1, 79) AS Des_pago, "
        "strftime('%d/%m/%Y', fec_emision) AS Fecha, num_serie_cdp, num_cdp AS Num_CDP, tip_persona AS Tip_persona, "
        "persona.Funcion AS Des_Persona, tip_docsel AS Tip_DocSel, substr(documento.Funcion, 32, 12) AS Des_Documento, "
        "num_correl AS Num_correl, num_docsel AS Num_DocSel, ind_estado AS Ind_Estado, ind_FueraPlazo AS Ind_FueraPlazo, "
        "NULL AS num_serie_maq, NULL AS mto_tipo_cambio, ind_detracc, tip_tasa, num_const_det, ind_retencion "
        "FROM COMP_VTA "
        "LEFT JOIN PARAM registro ON registro.Numero = ? AND registro.Argumento = COMP_VTA.tip_registro "
        "LEFT JOIN PARAM pago ON pago.Numero = '233' AND pago.Argumento = COMP_VTA.tip_pago "
        "LEFT JOIN PARAM persona ON persona.Numero = '502' AND persona.Argumento = COMP_VTA.tip_persona "
        "LEFT JOIN PARAM documento ON documento.Numero = '044' AND documento.Argumento = COMP_VTA.tip_docsel "
        "WHERE Tip_doc_d = ? AND Doc_id_d = ? AND Periodo >= ? AND Periodo <= ? AND ind_accion = ?");
    // Sales with anulados list the vouchers whose ind_estado is not '1'; every other case,
    // including purchases whatever the flag, lists those equal to '1'.
    sql += !compras && anulados ? QStringLiteral(" AND ind_estado <> '1'") : QStringLiteral(" AND ind_estado = '1'");
    // CAST reads the leading number of a text, as Val does.
    const QString serie = QStringLiteral("CAST(num_serie_cdp AS REAL)");
    const QString numero = QStringLiteral("CAST(num_cdp AS REAL)");
    // Periodo always leads the ORDER BY, because detalle finds each month's first row and walks
    // until the period changes.
    switch (orden) {
    case OrdenRegistro::Carga:
        // Purchases in load order sort series and number as text, so "10" comes before "9"; every
        // other order sorts them by their numeric value.
        sql += compras ? QStringLiteral(" ORDER BY Periodo, fec_emision, num_serie_cdp, num_cdp")
                       : QStringLiteral(" ORDER BY Periodo, ") + serie + QStringLiteral(", ") + numero;
        break;
    case OrdenRegistro::Fecha:
        sql += QStringLiteral(" ORDER BY Periodo, fec_emision, ") + serie + QStringLiteral(", ") + numero;
        break;
    case OrdenRegistro::Documento:
        sql += QStringLiteral(" ORDER BY Periodo, tip_docsel, num_docsel, fec_emision, ") + serie + QStringLiteral(", ")
               + numero;
        break;
    }
    // The values in placeholder order: the catalogue number for the registro join, then TipoRuc,
    // the RUC, the period range and sOpcion as ind_accion.
    return {sql,
            {compras ? QStringLiteral("500") : QStringLiteral("501"), ModCyV::TipoRuc, contexto.sRuc, periodoIni,
             periodoFin, contexto.sOpcion}};
}

// ---- Lookups ----

SumaReferencias Suma_Referencias(ContextoCyV& contexto, const QString& periodo, qint32 correlativo)
{
    // A single query for the voucher's references; suma() decides what nulls and negative totals
    // give.
    return suma(referenciasDe(contexto, periodo, correlativo));
}

namespace {
// Cuts and trims the codes as Consulta::nombre does, so both lookups find the same party.
db::Recordset parte(ContextoCyV& contexto, const QString& columnas, const QString& tipoPersona,
                    const QString& tipoDocumento, const QString& numero)
{
    return contexto.Conexion.query(
        QStringLiteral("SELECT ") + columnas
            + QStringLiteral(" FROM PROVEEDOR WHERE Tip_doc_d = ? AND Doc_id_d = ? AND tip_persona = ? "
                             "AND tip_documento = ? AND num_docsel = ?"),
        {ModCyV::TipoRuc, contexto.sRuc, tipoPersona.trimmed().left(2), tipoDocumento.trimmed().left(1),
         numero.trimmed()});
}
} // namespace

QString Get_Razon_Social(ContextoCyV& contexto, const QString& tipoPersona, const QString& tipoDocumento,
                         const QString& numero)
{
    const db::Recordset fila = parte(contexto, QStringLiteral("Des_nomsel"), tipoPersona, tipoDocumento, numero);
    // No matching party gives empty text.
    return fila.isEmpty() ? QString() : fila.text(QStringLiteral("Des_nomsel"));
}

QString Get_Nombre_Persona(ContextoCyV& contexto, const QString& tipoPersona, const QString& tipoDocumento,
                           const QString& numero)
{
    const db::Recordset fila = parte(contexto, QStringLiteral("ap_paterno, ap_materno, nombre1, nombre2"), tipoPersona,
                                     tipoDocumento, numero);
    if (fila.isEmpty())
        return {};
    // The same composition as the cached lookup, blanks between empty parts included.
    return Consulta::nombrePersona(fila.text(QStringLiteral("ap_paterno")), fila.text(QStringLiteral("ap_materno")),
                                   fila.text(QStringLiteral("nombre1")), fila.text(QStringLiteral("nombre2")));
}

qint32 Siguiente_Periodo(qint32 periodo)
{
    // A month part of 12 becomes 13 and rolls over to month 01 of the next year; any other month
    // part simply goes up by one.
    const qint32 anio = periodo / 100;
    const qint32 mes = periodo % 100 + 1;
    return mes == 13 ? (anio + 1) * 100 + 1 : anio * 100 + mes;
}

QString Get_Tipo_Pago(ContextoCyV& contexto, const QString& periodo, qint32 correlativo)
{
    // Reads only the voucher's tip_pago, found by period and correlative.
    return db::Recordset::textOf(contexto.Conexion.scalar(
        QStringLiteral("SELECT tip_pago FROM COMP_VTA WHERE Tip_doc_d = ? AND Doc_id_d = ? AND Periodo = ? "
                       "AND num_correl = ?"),
        {ModCyV::TipoRuc, contexto.sRuc, periodo, correlativo}));
}

// ---- Cells and references ----

QString Formatea_Importe(const QString& importe)
{
    // Only a truly empty text gives the 19 blanks; a text of blanks reaches valor(), which gives
    // the default amount, and that amount is printed.
    if (importe.isEmpty())
        return blancos(19);
    return Formatea_Importe(valor(importe));
}

// The same 19 characters as a register cell, trailing blank included.
QString Formatea_Importe(Currency importe)
{
    QString celda;
    agregaImporte(celda, importe);
    return celda;
}

// Uses esNota's substring test on the untrimmed type.
Currency Aplica_Signo(Currency importe, const QString& tipo) { return esNota(tipo) ? -importe : importe; }

int Cuenta_Referencias(ContextoCyV& contexto, qint32 correlativo, const QString& periodo)
{
    return contexto.Conexion
        .scalar(QStringLiteral("SELECT count(*) FROM CDP_REFERENC WHERE Tip_doc_d = ? AND Doc_id_d = ? "
                               "AND Periodo = ? AND Num_Correl = ?"),
                {ModCyV::TipoRuc, contexto.sRuc, periodo, correlativo})
        .toInt();
}

// Reads sPeriodoMes, so it answers for the month detalle is on; n counts from 1, and any n outside
// 1 to the count gives empty text.
QString Get_Referencia(ContextoCyV& contexto, qint32 correlativo, int n)
{
    const auto filas = referenciasDe(contexto, contexto.Reporte.sPeriodoMes, correlativo);
    return n >= 1 && n <= filas.size() ? textoReferencia(filas.at(n - 1), false) : QString();
}

// Series and number left-aligned, as the individual report's "Doc. Ref:" lines print them.
QString Get_Referencia_Individual(ContextoCyV& contexto, qint32 correlativo, int n, const QString& periodo)
{
    const auto filas = referenciasDe(contexto, periodo, correlativo);
    return n >= 1 && n <= filas.size() ? textoReferencia(filas.at(n - 1), true) : QString();
}

// ---- The register text file ----

namespace {
// What is gathered before it is written: a register holds many megabytes,
// and a block of its own size would only add memory to touch.
constexpr qsizetype Bloque = 1 << 18;
} // namespace

// Room for a whole block plus the line that pushes it past the limit, so appending rarely needs to
// grow the buffer.
ArchivoTexto::ArchivoTexto(QIODevice& destino) : destino_(destino) { pendiente_.reserve(Bloque + 4096); }

// Defaulted: lines still gathered are not written on destruction, so Vacia must run before the
// file is committed.
ArchivoTexto::~ArchivoTexto() = default;

void ArchivoTexto::Escribe(const QString& linea)
{
    // Each line is encoded by ansi::appendEncoded and ended with CR LF.
    ansi::appendEncoded(pendiente_, linea);
    pendiente_ += "\r\n";
    // A write happens once 262144 bytes have gathered; the rest waits for the next block or for
    // Vacia.
    if (pendiente_.size() >= Bloque)
        Vacia();
}

void ArchivoTexto::Vacia()
{
    // A short write throws, so the caller never commits a partial file.
    if (!pendiente_.isEmpty() && destino_.write(pendiente_) != pendiente_.size())
        throw ImpRep::ErrorImpresion(ImpRep::ErrorEntradaSalida, destino_.errorString());
    // The buffer keeps its room for the next block.
    pendiente_.truncate(0);
}

bool Imprime_Registro(ContextoCyV& contexto, db::Recordset& lista)
{
    EstadoReporteCyV& estado = contexto.Reporte;
    // QSaveFile writes to a temporary file and replaces the target only on commit; cancelWriting
    // leaves any earlier file as it was.
    QSaveFile archivo(estado.sArchivoReporte);
    auto falla = [&](int numero, const QString& descripcion) {
        archivo.cancelWriting();
        ui::MsgBox(ImpRep::Mensaje_Falla(numero, descripcion), ui::Buttons::Ok, ui::Icon::Critical, TituloImpresion);
        return false;
    };
    try {
        if (!archivo.open(QIODevice::WriteOnly))
            throw ImpRep::ErrorImpresion(ImpRep::ErrorAccesoArchivo, archivo.errorString());
        // Destroyed when the try block ends, after its last Vacia.
        ArchivoTexto texto(archivo);
        estado.sLineaActual.clear();
        estado.iContHoja = 1;
        // Sheet 1 and a one-blank margin must be set before the header, which reads both; detalle
        // uses the same margin.
        estado.sMargen = QStringLiteral(" ");
        Cabecera_Registro_Texto(contexto, texto);
        Imprime_Detalle_Registro(contexto, texto, lista);
        // The gathered tail must be written before commit, or it would be lost.
        texto.Vacia();
        if (!archivo.commit())
            throw ImpRep::ErrorImpresion(ImpRep::ErrorAccesoArchivo, archivo.errorString());
        return true;
    } catch (const ImpRep::ErrorImpresion& error) {
        // Every failure cancels the file, shows the message and answers false.
        return falla(error.numero(), error.descripcion());
    } catch (const db::DbError& error) {
        return falla(error.number(), error.description());
    } catch (const std::exception& error) {
        return falla(ImpRep::ErrorInterno, QString::fromLocal8Bit(error.what()));
    }
}

void Cabecera_Registro_Texto(ContextoCyV& contexto, ArchivoTexto& archivo)
{
    EstadoReporteCyV& estado = contexto.Reporte;
    const bool compras = contexto.sOpcion == Compras;
    const int ancho = compras ? AnchoCompras : AnchoVentas;
    // Kept for the rest of the run's formatting.
    estado.iAnchoReporte = ancho;
    const QDateTime ahora = sysclock::now();
    // vb::Format's own pattern; the print-file reports stamp their dates through QDateTime
    // instead.
    estado.sFechaReporte = vb::Format(ahora.date(), QStringLiteral("dd/mm/yyyy"));
    estado.sHoraReporte = vb::Format(ahora, QStringLiteral("hh:mm:ss"));
    // Stamped on every header, so the increment in saltoPagina shows on the new sheet.
    estado.sPagina = QStringLiteral("Pag:") + vb::Format(estado.iContHoja, QStringLiteral("##"));
    const QString& margen = estado.sMargen;

    archivo.Escribe(QString());

    estado.sTitulo = compras                            ? QStringLiteral("COMPROBANTES DE COMPRAS")
                     : contexto.Reporte.bAnulados ? QStringLiteral("COMPROBANTES DE VENTAS (ANULADOS)")
                                                        : QStringLiteral("COMPROBANTES DE VENTAS");
    // The title centred in the report width, then five blanks. Purchases add the code after 132
    // more blanks; sales overwrite it from index 224, which changes nothing on a shorter line.
    QString linea = margen + centra(estado.sTitulo, ancho) + blancos(5);
    if (compras)
        linea += blancos(132) + QStringLiteral("CYV001");
    else
        sobreescribe(linea, 224, QStringLiteral("CYV002"));
    archivo.Escribe(linea);

    // The date overwrites the start of the centred period line. For purchases the page mark
    // follows 133 blanks; for sales it is overwritten so that it ends ancho + 8 characters in.
    linea = centra(QStringLiteral("PERIODO DESDE ") + estado.sRangoPeriodo, ancho);
    sobreescribe(linea, 0, estado.sFechaReporte);
    linea += blancos(4);
    if (compras)
        linea += blancos(133) + estado.sPagina;
    else
        sobreescribe(linea, ancho + 8 - int(estado.sPagina.size()), estado.sPagina);
    archivo.Escribe(margen + linea);

    // A blank centred line of the same width carries the time at its start.
    linea = centra(QString(), ancho);
    sobreescribe(linea, 0, estado.sHoraReporte);
    archivo.Escribe(margen + linea);

    archivo.Escribe(QString());
    archivo.Escribe(QString());
    // Padded to 120 characters.
    archivo.Escribe(RD(margen + QStringLiteral("CONTRIBUYENTE:  ") + contexto.sRuc + QStringLiteral("  ")
                           + contexto.sNombre,
                       120));
    archivo.Escribe(margen + (compras ? EncabezadoCompras1 : EncabezadoVentas1));
    archivo.Escribe(margen + (compras ? EncabezadoCompras2 : EncabezadoVentas2));
}

void Imprime_Detalle_Registro(ContextoCyV& contexto, ArchivoTexto& archivo, db::Recordset& lista)
{
    detalle(contexto, archivo, lista);
}

void Imprime_Comprobante_Registro(ContextoCyV& contexto, ArchivoTexto& archivo, const db::Recordset& lista,
                                  qint32 correlativo, const QString& tipo, const QString& fecha)
{
    // Uses the month set in sPeriodoMes and the withholding columns of the list's current row,
    // read by name; sLineaActual must already hold the voucher's leading fields.
    const QString& periodo = contexto.Reporte.sPeriodoMes;
    // The rate comes from ModCyV::Get_TipoCambio rather than Consulta's cache, and is read only
    // for dollar rows.
    TasaVoucher tasas([&] { return ModCyV::Get_TipoCambio(contexto, fecha, false); });
    comprobante(contexto, archivo,
                {lista.text(QStringLiteral("ind_detracc")), lista.text(QStringLiteral("num_const_det")),
                 lista.text(QStringLiteral("ind_retencion"))},
                tipo, importesDe(contexto, periodo, correlativo), referenciasDe(contexto, periodo, correlativo), tasas);
}

// ---- The individual-search report ----

namespace {

// The three tag lines of the first sheet, "H" landscape or "V" portrait.
void etiquetas(ContextoCyV& contexto, const QString& orientacion)
{
    // Written before the header on the first sheet; each tag goes through a local QString, as
    // every line handed to Imprime_Linea_CyV in this file does.
    for (const QString& etiqueta : {QStringLiteral("<!font!>Courier New<!/font!>"),
                                    QStringLiteral("<!Orientacion!>") + orientacion + QStringLiteral("<!/Orientacion!>"),
                                    QStringLiteral("<!Color!>&H80000005&<!/Color!>")}) {
        QString linea = etiqueta;
        ImpLinea::Imprime_Linea_CyV(contexto, linea);
    }
}

} // namespace

// Landscape for the individual report; Etiquetas_Operaciones asks for portrait.
void Imprime_Etiquetas(ContextoCyV& contexto) { etiquetas(contexto, QStringLiteral("H")); }

namespace {

// Six characters wide so the amounts after it line up; an unknown destination gives empty text,
// and the caller keeps its previous label.
QString etiquetaDestino(const QString& destino, bool compras)
{
    if (destino == QLatin1String("1") || destino == QLatin1String("5"))
        return compras ? QStringLiteral("AG/OG ") : QStringLiteral("OG    ");
    if (destino == QLatin1String("2"))
        return compras ? QStringLiteral("AG/DM ") : QStringLiteral("ONG   ");
    if (destino == QLatin1String("3"))
        return QStringLiteral("AG/ONG");
    if (destino == QLatin1String("4"))
        return QStringLiteral("ANG   ");
    return {};
}

} // namespace

void Imprime_Linea_Individual(ContextoCyV& contexto, qint32 correlativo, const QString& tipo, const QString& fecha,
                              const QString& periodo)
{
    // Nothing is written for a voucher without amount rows, and the prefix in sLineaActual is left
    // for the caller to clear.
    const QVector<FilaImporte> filas = importesDe(contexto, periodo, correlativo);
    if (filas.isEmpty())
        return;
    EstadoReporteCyV& estado = contexto.Reporte;
    TotalesRegistro& t = estado.Totales;
    const bool compras = contexto.sOpcion == Compras;
    const QString tipoNota = tipo.trimmed();
    // 07 and 87 take base and IGV from their references; 97 counts as a note for signs and
    // parentheses but uses its own amounts.
    const bool notaReferencias = tipoNota == QLatin1String("07") || tipoNota == QLatin1String("87");
    const bool nota = notaReferencias || tipoNota == QLatin1String("97");
    std::optional<QVector<FilaReferencia>> refs;
    // The references are read at most once per voucher, on first need, and reused for the lines
    // after the amounts.
    auto referenciasNota = [&]() -> const QVector<FilaReferencia>& {
        if (!refs)
            refs = referenciasDe(contexto, periodo, correlativo);
        return *refs;
    };
    TasaVoucher tasas([&] { return ModCyV::Get_TipoCambio(contexto, fecha, false); });
    // For purchases, a destination 5 row after the first is labelled by its position: the second
    // row AG/DM, the third AG/ONG, the fourth ANG.
    static const QString PosicionCompras[] = {QStringLiteral("AG/OG "), QStringLiteral("AG/DM "),
                                              QStringLiteral("AG/ONG"), QStringLiteral("ANG   ")};

    // Starts as six blanks and keeps the last known label for rows whose destination has none.
    QString etiqueta = blancos(6);
    QString& linea = estado.sLineaActual;
    for (int k = 0; k < filas.size(); ++k) {
        const FilaImporte& fila = filas.at(k);
        Currency tasa = tasas.de(fila);
        const QString& destino = fila.cod_destino;
        if (const QString propia = etiquetaDestino(destino, compras); !propia.isEmpty())
            etiqueta = propia;
        if (k == 0) {
            // The first row completes the prefix Detalle_Individual left in sLineaActual.
            linea += etiqueta + blancos(4);
        } else {
            // A further row stands on a line of its own, its label under the first one's.
            if (compras && destino == QLatin1String("5") && k < 4)
                etiqueta = PosicionCompras[k];
            else if (!compras && destino == QLatin1String("3") && k == 1)
                etiqueta = QStringLiteral("ONG   ");
            // Indented by AnchoPrefijo so the label stands under the first row's.
            linea = blancos(AnchoPrefijo) + etiqueta + blancos(4);
        }

        const bool hayVenta = fila.venta.presente, hayIsc = fila.isc.presente, hayIgv = fila.igv.presente,
                   hayOtros = fila.otros.presente;
        const Currency venta = fila.venta.valor, isc = fila.isc.valor, igv = fila.igv.valor, otros = fila.otros.valor;
        Currency base, impuesto, selectivo, otrosCargos, total;
        if (notaReferencias) {
            // The referenced vouchers' base and IGV are in soles already; ISC
            // and other charges take the note's own rate.
            const SumaReferencias s = suma(referenciasNota());
            base = s.base;
            impuesto = s.igv;
            selectivo = redondea(isc.multipliedBy(tasa));
            otrosCargos = redondea(otros.multipliedBy(tasa));
            total = base + impuesto + otrosCargos + selectivo;
            // From here the rate is 1, so the conversions below do not apply a second time to
            // amounts already in soles.
            tasa = Currency::fromInt(1);
        } else {
            // The raw amounts are summed here and converted once, below, with the row's rate.
            for (const auto& [hay, importe] : std::initializer_list<std::pair<bool, Currency>>{
                     {hayVenta, venta}, {hayIgv, igv}, {hayIsc, isc}, {hayOtros, otros}})
                if (hay)
                    total += importe;
            base = venta;
            impuesto = igv;
            selectivo = isc;
            otrosCargos = otros;
        }
        total = total.multipliedBy(tasa);
        const Currency b = base.multipliedBy(tasa), i = selectivo.multipliedBy(tasa), g = impuesto.multipliedBy(tasa),
                       o = otrosCargos.multipliedBy(tasa);

        if (nota) {
            // Base and IGV print in parentheses when they are not zero; ISC and other charges
            // unless their stored text is exactly "0.00", so a blank one prints "(0.00)"; the
            // total always. No blank separates other charges from the total.
            linea += RI(base != Currency() ? entreParentesis(b) : conMiles(b), 18) + QLatin1Char(' ')
                     + RI(fila.isc.ceros ? conMiles(i) : entreParentesis(i), 18)
                     + QLatin1Char(' ')
                     + RI(impuesto != Currency() ? entreParentesis(g) : conMiles(g), 18)
                     + QLatin1Char(' ')
                     + RI(fila.otros.ceros ? conMiles(o) : entreParentesis(o),
                          18)
                     + RI(entreParentesis(total), 18);
            // A note subtracts from the month and report totals: base and IGV when not zero, ISC
            // and other charges when their text is present.
            if (base != Currency()) {
                t.cBaseMes -= redondea(b);
                t.cBaseRep -= redondea(b);
            }
            if (hayIsc) {
                t.cIscMes -= redondea(i);
                t.cIscRep -= redondea(i);
            }
            if (impuesto != Currency()) {
                t.cIgvMes -= redondea(g);
                t.cIgvRep -= redondea(g);
            }
            if (hayOtros) {
                t.cOtrosMes -= redondea(o);
                t.cOtrosRep -= redondea(o);
            }
        } else {
            // Plain cells; a negative amount keeps its minus sign.
            linea += RI(conMiles(b), 18) + QLatin1Char(' ') + RI(conMiles(i), 18)
                     + QLatin1Char(' ') + RI(conMiles(g), 18) + QLatin1Char(' ')
                     + RI(conMiles(o), 18) + RI(conMiles(total), 18);
            auto agrega = [](Currency& mes, Currency& rep, bool hay, Currency importe) {
                if (hay) {
                    mes += redondea(importe);
                    rep += redondea(importe);
                }
            };
            agrega(t.cBaseMes, t.cBaseRep, hayVenta, b);
            agrega(t.cIscMes, t.cIscRep, hayIsc, i);
            agrega(t.cIgvMes, t.cIgvRep, hayIgv, g);
            agrega(t.cOtrosMes, t.cOtrosRep, hayOtros, o);
        }
        // Each amount row becomes a printed line of its own.
        ImpLinea::Imprime_Linea_CyV(contexto, linea);
    }

    // The references follow the voucher's last amount line.
    const QVector<FilaReferencia>& todas = referenciasNota();
    for (const FilaReferencia& referencia : todas) {
        linea = QStringLiteral("  Doc. Ref:") + textoReferencia(referencia, true);
        ImpLinea::Imprime_Linea_CyV(contexto, linea);
    }
}

// ---- The operations-by-party report ----

namespace {

constexpr int AnchoOperaciones = 108;
constexpr int DetallesPorHoja = 54;
const QString Margen = QStringLiteral(" ");

void escribe(ContextoCyV& contexto, const QString& texto)
{
    QString linea = texto;
    ImpLinea::Imprime_Linea_CyV(contexto, linea);
}

// A report that failed leaves neither its file nor its row.
void descartaOperaciones(EstadoReporteCyV& estado)
{
    estado.Archivo.reset();
    estado.Registro.reset();
}

// 116 underscores after the margin span the operations columns.
QString regla() { return Margen + QString(116, QLatin1Char('_')); }

// A detail amount: 20 characters ending in column 114, a negative one in
// parentheses one column further.
QString montoOperacion(Currency monto, int ancho)
{
    // A negative amount takes one more column, so its closing parenthesis stands past column 114
    // and its digits line up with the positives: 1 + 30 + 1 + 15 + 1 + 45 + 1 + 20 = 114.
    return monto < Currency() ? RI(entreParentesis(monto), ancho + 1) : RI(conMiles(monto), ancho);
}

// What a sheet header of the operations and individual reports stamps on it.
struct SelloHoja {
    QString fecha;
    QString hora;
    QString pagina;
};

// A sheet header begins at the top of its sheet with three blank lines.
SelloHoja Inicia_Cabecera(ContextoCyV& contexto, int ancho)
{
    EstadoReporteCyV& estado = contexto.Reporte;
    estado.iAnchoReporte = ancho;
    const QDateTime ahora = sysclock::now();
    // The page number is not padded, unlike the register's "##" format.
    const SelloHoja sello{ahora.toString(QStringLiteral("dd/MM/yyyy")), ahora.toString(QStringLiteral("HH:mm:ss")),
                          QStringLiteral("Pag:") + QString::number(estado.iContHoja)};
    // The position and line counters restart so the sheet begins at its top.
    estado.lPosVertical = 0;
    estado.iContLinea = 1;
    for (int i = 0; i < 3; ++i)
        escribe(contexto, QString());
    return sello;
}

// The period range centred, the date on the left and the page ending at `fin`.
void Linea_Periodo(ContextoCyV& contexto, const SelloHoja& sello, int ancho, int fin)
{
    // The line is padded to fin before the page mark is overwritten, so the mark has room: "Pag:3"
    // with fin 116 takes the last five of the 116 characters.
    QString linea = centra(QStringLiteral("PERIODO DESDE ") + contexto.Reporte.sRangoPeriodo, ancho);
    sobreescribe(linea, 0, sello.fecha);
    linea = RD(linea + blancos(4), fin);
    sobreescribe(linea, fin - int(sello.pagina.size()), sello.pagina);
    escribe(contexto, Margen + linea);
}

// The hour on the left, two blank lines and the taxpayer.
void Lineas_Hora_Y_Contribuyente(ContextoCyV& contexto, const SelloHoja& sello, int ancho)
{
    QString linea = centra(QString(), ancho);
    sobreescribe(linea, 0, sello.hora);
    escribe(contexto, Margen + linea);
    escribe(contexto, QString());
    escribe(contexto, QString());
    // Padded to 110 characters.
    escribe(contexto, RD(Margen + QStringLiteral("CONTRIBUYENTE:  ") + contexto.sRuc + QStringLiteral("  ")
                             + contexto.sNombre,
                         110));
}

} // namespace

void Etiquetas_Operaciones(ContextoCyV& contexto) { etiquetas(contexto, QStringLiteral("V")); }

void Cabecera_Operaciones(ContextoCyV& contexto)
{
    EstadoReporteCyV& estado = contexto.Reporte;
    const SelloHoja sello = Inicia_Cabecera(contexto, AnchoOperaciones);

    const QString titulo = contexto.sOpcion == QLatin1String("3")
                               ? QStringLiteral("TIPO DE OPERACIONES - PROVEEDORES")
                               : QStringLiteral("TIPO DE OPERACIONES - CLIENTES");
    QString linea = Margen + centra(titulo, AnchoOperaciones) + blancos(5);
    // The report code is overwritten from index 111, only as far as the title line reaches.
    sobreescribe(linea, 111, estado.sCodigoReporte);
    escribe(contexto, linea);

    Linea_Periodo(contexto, sello, AnchoOperaciones, 116);

    Lineas_Hora_Y_Contribuyente(contexto, sello, AnchoOperaciones);
    escribe(contexto, regla());
    escribe(contexto, Margen + QString::fromUtf8("Tipo de                        Número de            Nombre / Razón social"
                                                 "                     Monto de la"));
    escribe(contexto, Margen + QString::fromUtf8("  Doc.                         Documento                                 "
                                                 "                      operación"));
    escribe(contexto, regla());
}

void Detalle_Operaciones(ContextoCyV& contexto, const QVector<FilaOperacion>& filas)
{
    EstadoReporteCyV& estado = contexto.Reporte;
    // The counter starts at 1 and breaks when it passes 54, so the first sheet holds 53 details
    // and every later sheet 54; period and total lines are not counted.
    estado.iDetalle = 1;
    estado.sLineaActual.clear();
    Currency total;
    int i = 0;
    while (i < filas.size()) {
        // The rows of a period must be consecutive; a period met again later opens a second block
        // with its own total.
        const QString periodo = filas[i].periodo;
        escribe(contexto, Margen + QStringLiteral("PERIODO: ") + periodo);
        escribe(contexto, QString());
        Currency totalPeriodo;
        for (; i < filas.size() && filas[i].periodo == periodo; ++i) {
            const FilaOperacion& fila = filas[i];
            const Currency monto = valor(fila.monto);
            totalPeriodo += monto;
            total += monto;
            // The break comes before the detail is written, so the new sheet opens with its header
            // and then that detail.
            if (++estado.iDetalle > DetallesPorHoja) {
                ++estado.iContHoja;
                estado.iContLinea = 0;
                ImpLinea::Imprime_Posicion(estado, 0, 0, ArchivoReporte::NuevaHoja, false, 8, estado.iContHoja);
                Cabecera_Operaciones(contexto);
                estado.iDetalle = 1;
            }
            escribe(contexto, Margen + RD(fila.documento.trimmed(), 30) + Margen + RD(fila.numero.trimmed(), 15)
                                  + Margen + RD(fila.nombre.trimmed().left(45).trimmed(), 45) + Margen
                                  + montoOperacion(monto, 20));
            estado.sLineaActual.clear();
        }
        escribe(contexto, regla());
        // The 16-character label and 79 blanks after the margin end the 18-wide amount at column
        // 114, under the details; the report total's 8 characters and 87 blanks do the same.
        escribe(contexto, Margen + QStringLiteral("TOTAL PERIODO : ") + blancos(79) + montoOperacion(totalPeriodo, 18)
                              + QStringLiteral(" "));
        escribe(contexto, regla());
        escribe(contexto, QString());
    }
    escribe(contexto, regla());
    escribe(contexto, Margen + QStringLiteral("TOTAL : ") + blancos(87) + montoOperacion(total, 18) + QStringLiteral(" "));
    escribe(contexto, regla());
    escribe(contexto, Margen + QStringLiteral("Ordenado por : ") + estado.sTextoOrden);
    // The sheet count, written after the body through Escribe_Linea.
    ImpLinea::Escribe_Linea(estado, QStringLiteral("<!nHojas!>") + QString::number(estado.iContHoja)
                                        + QStringLiteral("<!/nHojas!>"));
}

namespace {

// Writes a print-file report of the kind: sheet 1, then `informe` (tags,
// header and body), into the registered file. A failure is shown and leaves
// neither the file nor its row. Answers the sheets written, 0 after a failure.
template <typename Informe>
int escribeInforme(EstadoReporteCyV& estado, int tipo, ModFuncionesGenerales::RegistroSpool registro, Informe informe)
{
    // The path is read before registro is moved into Abre_Archivo.
    estado.iTipoReporte = tipo;
    estado.sSalida = ImpLinea::SalidaArchivo;
    estado.sArchivoReporte = registro.rutaArchivo();
    try {
        if (!ImpLinea::Abre_Archivo(estado, std::move(registro)))
            throw ImpRep::ErrorImpresion(ImpRep::ErrorAccesoArchivo, QStringLiteral("Error de acceso a la ruta o el archivo"));
        estado.sLineaActual.clear();
        // Each report starts on sheet 1; informe leaves iContHoja at the last sheet, which is the
        // answer.
        estado.iContHoja = 1;
        estado.iContLinea = 0;
        informe();
        if (!ImpLinea::Cierra_Archivo(estado))
            throw ImpRep::ErrorImpresion(ImpRep::ErrorEntradaSalida, QStringLiteral("Error de entrada o salida de archivo"));
        return estado.iContHoja;
    } catch (const ImpRep::ErrorImpresion& falla) {
        // A failure drops the file and its row before showing the message; the answer is then 0.
        descartaOperaciones(estado);
        ui::MsgBox(ImpRep::Mensaje_Falla(falla.numero(), falla.descripcion()), ui::Buttons::Ok, ui::Icon::Critical,
                   ImpRep::TituloImpresion);
    } catch (const db::DbError& falla) {
        descartaOperaciones(estado);
        ui::MsgBox(ImpRep::Mensaje_Falla(falla.number(), falla.description()), ui::Buttons::Ok, ui::Icon::Critical,
                   ImpRep::TituloImpresion);
    } catch (const std::exception& falla) {
        descartaOperaciones(estado);
        ui::MsgBox(ImpRep::Mensaje_Falla(ImpRep::ErrorInterno, QString::fromLocal8Bit(falla.what())), ui::Buttons::Ok,
                   ui::Icon::Critical, ImpRep::TituloImpresion);
    }
    return 0;
}

} // namespace

int Imprime_Operaciones(ContextoCyV& contexto, const QVector<FilaOperacion>& filas,
                        ModFuncionesGenerales::RegistroSpool registro)
{
    // Tags, header and body, in the order the print file needs them.
    return escribeInforme(contexto.Reporte, TipoOperaciones, std::move(registro), [&] {
        Etiquetas_Operaciones(contexto);
        Cabecera_Operaciones(contexto);
        Detalle_Operaciones(contexto, filas);
    });
}

// ---- The individual-search report ----

namespace {

constexpr int AnchoIndividual = 186;
// The same placeholder as SinSerie.
const QString SerieVacia = QStringLiteral("XXXXXXXXXXXXXXXXXXXX");

// 195 underscores after the margin.
QString reglaIndividual() { return Margen + QString(195, QLatin1Char('_')); }

// Negatives in parentheses; no blank between other charges and the total, as on
// Imprime_Linea_Individual's lines.
QString totalIndividual(const QString& etiqueta, Currency base, Currency isc, Currency igv, Currency otros)
{
    return Margen + etiqueta + RI(formato(base), 18) + QLatin1Char(' ') + RI(formato(isc), 18) + QLatin1Char(' ')
           + RI(formato(igv), 18) + QLatin1Char(' ') + RI(formato(otros), 18)
           + RI(formato(base + isc + igv + otros), 18);
}

// A field of the voucher line: trimmed, kept to its width, then a blank.
QString campo(const QString& texto, int ancho) { return RD(texto.trimmed(), ancho).left(ancho) + QLatin1Char(' '); }

} // namespace

QString Criterio_Individual(int indice, const QString& importe, const QString& tipoDocumento,
                            const QString& numDocumento, const QString& desde, const QString& hasta)
{
    // Indexes 2 and 3 share a text; any index past 3 is read as a date range.
    switch (indice) {
    case 0:
        return QStringLiteral("Ventas mayores a ") + importe;
    case 1:
        return QStringLiteral("Compras mayores a ") + importe;
    case 2:
    case 3:
        return QStringLiteral("Tipo de documento : ") + tipoDocumento + QString::fromUtf8(" Nº de documento : ")
               + numDocumento;
    default:
        return QStringLiteral("Fecha desde el ") + desde + QStringLiteral(" hasta el ") + hasta;
    }
}

void Cabecera_Individual(ContextoCyV& contexto)
{
    EstadoReporteCyV& estado = contexto.Reporte;
    const SelloHoja sello = Inicia_Cabecera(contexto, AnchoIndividual);

    const bool compras = contexto.sOpcion == QLatin1String("3");
    QString linea = Margen
                    + centra(compras ? QStringLiteral("COMPROBANTES DE COMPRAS") : QStringLiteral("COMPROBANTES DE VENTAS"),
                             AnchoIndividual)
                    + blancos(5);
    // The code stands in characters 190 to 195, above the sheet text.
    linea = RD(linea, 195);
    sobreescribe(linea, 189, estado.sCodigoReporte);
    escribe(contexto, linea);

    Linea_Periodo(contexto, sello, AnchoIndividual, 194);

    // The query and criteria texts, centred below the period line.
    escribe(contexto, Margen + centra(estado.sConsulta, AnchoIndividual));
    escribe(contexto, Margen + centra(estado.sCriterio, AnchoIndividual));

    Lineas_Hora_Y_Contribuyente(contexto, sello, AnchoIndividual);
    escribe(contexto, reglaIndividual());
    if (compras) {
        escribe(contexto, Margen + QString::fromUtf8(
                              "Fecha del Tipo     Serie CDP /       Nº del CDP /      Tipo   Nº de    Nombre/Razón Social  Dest.          Base                 ISC                IGV             Otros               Total"));
        escribe(contexto, Margen + QString::fromUtf8(
                              "  CDP     CDP      Año Póliza        Nº Póliza-Aduana Doc. documento                                      Imponible                                              tributos               CDP"));
    } else {
        escribe(contexto, Margen + QString::fromUtf8(
                              "Fecha del Tipo     Serie CDP /       Nº del CDP /      Tipo   Nº de    Nombre/Razón Social  Tipo.          Base                 ISC                IGV             Otros               Total"));
        escribe(contexto, Margen + QString::fromUtf8(
                              "  CDP     CDP      Año Póliza        Nº Póliza-Aduana Doc. documento                       Oper.          Imponible                                              tributos               CDP"));
    }
    escribe(contexto, reglaIndividual());
}

void Detalle_Individual(ContextoCyV& contexto, const QVector<FilaIndividual>& filas)
{
    EstadoReporteCyV& estado = contexto.Reporte;
    TotalesRegistro& t = estado.Totales;
    estado.sLineaActual.clear();
    // Only the report totals are cleared here; Inicia_Mes clears the month totals when a month has
    // rows, so each month total printed is that month's alone.
    t.cBaseRep = t.cIscRep = t.cIgvRep = t.cOtrosRep = Currency();
    // Read with toInt rather than Val: a text that is not wholly a number gives 0.
    const qint32 fin = estado.sPeriodoFin.toInt();
    for (qint32 p = estado.sPeriodoIni.toInt(); p <= fin; p = Siguiente_Periodo(p)) {
        const QString periodo = QString::number(p);
        // Searches from the start for each month; the rows of a period must be consecutive,
        // because the loop below stops at the first row of another period.
        auto fila = std::find_if(filas.cbegin(), filas.cend(),
                                 [&](const FilaIndividual& f) { return f.periodo == periodo; });
        QString cierre;
        // A month without rows prints only its message; a month with rows ends with an empty line,
        // because cierre stays empty.
        if (fila == filas.cend()) {
            cierre = Margen + QStringLiteral("PERIODO:") + periodo + QStringLiteral(": Mes sin operaciones");
        } else {
            t.Inicia_Mes();
            escribe(contexto, Margen + QStringLiteral("PERIODO: ") + periodo);
            escribe(contexto, QString());
            for (; fila != filas.cend() && fila->periodo == periodo; ++fila) {
                // At most two queries per row: the business name, then the composed person name if
                // that is blank.
                QString nombre = Get_Razon_Social(contexto, fila->tipoPersona, fila->tipoDocumento, fila->numDocumento);
                if (nombre.trimmed().isEmpty())
                    nombre = Get_Nombre_Persona(contexto, fila->tipoPersona, fila->tipoDocumento, fila->numDocumento);
                const QString serie = fila->serie.trimmed() == SerieVacia ? QString() : fila->serie;
                // With a 10-character date and every field at its width, the prefix is 93
                // characters, matching AnchoPrefijo for the continuation lines.
                estado.sLineaActual = Margen + fila->fecha + QLatin1Char(' ') + campo(fila->tipoPago, 2)
                                      + campo(serie, 20) + campo(fila->numero, 20) + campo(fila->tipoDocumento, 1)
                                      + campo(fila->numDocumento, 12) + campo(nombre, 20);
                // Appends the amount cells, prints the lines and updates the month and report
                // totals.
                Imprime_Linea_Individual(contexto, fila->correlativo, fila->tipoPago, fila->fecha, periodo);
                estado.sLineaActual.clear();
            }
            escribe(contexto, reglaIndividual());
            escribe(contexto, totalIndividual(QStringLiteral("TOTAL PERIODO : ") + blancos(86), t.cBaseMes, t.cIscMes,
                                              t.cIgvMes, t.cOtrosMes));
            escribe(contexto, reglaIndividual());
        }
        escribe(contexto, cierre);
    }
    escribe(contexto, reglaIndividual());
    escribe(contexto, totalIndividual(QStringLiteral("TOTALES : ") + blancos(92), t.cBaseRep, t.cIscRep, t.cIgvRep,
                                      t.cOtrosRep));
    escribe(contexto, reglaIndividual());
    escribe(contexto, Margen + QStringLiteral("Ordenado por : ") + estado.sTextoOrden);
    ImpLinea::Escribe_Linea(estado, QStringLiteral("<!nHojas!>") + QString::number(estado.iContHoja)
                                        + QStringLiteral("<!/nHojas!>"));
}

int Imprime_Individual(ContextoCyV& contexto, const QVector<FilaIndividual>& filas,
                       ModFuncionesGenerales::RegistroSpool registro)
{
    contexto.Reporte.Cabecera_Reporte = QStringLiteral("2");
    return escribeInforme(contexto.Reporte, TipoIndividual, std::move(registro), [&] {
        Imprime_Etiquetas(contexto);
        Cabecera_Individual(contexto);
        Detalle_Individual(contexto, filas);
    });
}

} // namespace Mod_Reporte
