/*
 * Fills the voucher windows' combo boxes from the PARAM catalogue table and reads two values from
 * the database: the IGV rate in force for a month and a voucher's total. Voucher-type lists are
 * filtered in two steps: condicionTipos builds a SQL condition with its codes bound, which is
 * appended to the query, and tipoListado then drops further codes row by row. Person-type and
 * document-type lists are filtered by personaListada and by conditions on fixed positions of the
 * Funcion text. Each query goes through contexto.Conexion with its values bound as parameters.
 */
#include "Module1.h"

#include "ModCyV.h"
#include "values/Values.h"

#include <QComboBox>

namespace Module1 {

namespace {

// The values of contexto.sOpcion that the rules below compare against.
const QString Compra = QStringLiteral("3");
const QString Venta = QStringLiteral("4");

QString texto(const QVariant& valor)
{
    return db::Recordset::textOf(valor);
}

// A number as the runtime wrote it by default: no exponent below 1E15, no
// trailing zeros, a zero before the point.
QString textoNumero(double valor)
{
    // Fifteen significant digits in 'g' form: 18.0 gives "18" and 0.18 gives "0.18".
    QString resultado = QString::number(valor, 'g', 15);
    return resultado;
}

// " AND <columna> [NOT] IN (?, ...)" with the codes bound.
void enLista(SentenciaSQL& sentencia, const char* columna, bool excluye, const QStringList& codigos)
{
    // Text and parameters are appended together, one placeholder per code, so the placeholders
    // stay in the order of everything bound earlier. For example, {"96","99"} with excluye gives "
    // AND Argumento NOT IN (?, ?)" and binds "96" and "99".
    QStringList marcas;
    for (const QString& codigo : codigos) {
        marcas << QStringLiteral("?");
        sentencia.parametros << codigo;
    }
    sentencia.texto += QStringLiteral(" AND ") + QLatin1String(columna) + (excluye ? QStringLiteral(" NOT IN (") : QStringLiteral(" IN ("))
                       + marcas.join(QStringLiteral(", ")) + QLatin1Char(')');
}

void delTipo(SentenciaSQL& sentencia, const QString& tipo)
{
    // substr is 1-based, so this compares characters 81–82 of Funcion with the given type.
    sentencia.texto += QStringLiteral(" AND substr(Funcion, 81, 2) = ?");
    sentencia.parametros << tipo;
}

QStringList codigos(std::initializer_list<const char*> lista)
{
    QStringList resultado;
    for (const char* codigo : lista)
        resultado << QString::fromLatin1(codigo);
    return resultado;
}

// The condition that picks the voucher types; a later rule replaces an earlier one.
SentenciaSQL condicionTipos(const ContextoCyV& contexto, const QString& tipo, bool modoReferencia,
                            const QString& tipoVenta)
{
    // Starts empty, so when no branch adds a rule, the query lists the whole catalogue. This
    // happens for purchases with a type other than 01 or 02 outside reference mode, and for an
    // sOpcion that is neither value.
    SentenciaSQL sentencia;
    if (modoReferencia) {
        if (contexto.sOpcion == Compra) {
            // The note's type picks the references offered. Type 91 offers 01, 07 and 08. Types 97
            // and 98 offer 91, 97 and 98. Any other type keeps rows of its own position type,
            // minus a fixed list.
            const int nota = contexto.nTipoComp[0];
            if (nota == 91) {
                enLista(sentencia, "Argumento", false, codigos({"01", "07", "08"}));
            } else if (nota == 97 || nota == 98) {
                enLista(sentencia, "Argumento", false, codigos({"91", "97", "98"}));
            } else {
                delTipo(sentencia, tipo);
                enLista(sentencia, "Argumento", true,
                        codigos({"04", "11", "15", "17", "22", "24", "27", "28", "29", "32", "87", "88", "99", "55"}));
            }
        } else if (tipo == QLatin1String("01")) {
            delTipo(sentencia, tipo);
            enLista(sentencia, "Argumento", true,
                    codigos({"10", "04", "11", "14", "15", "17", "22", "24", "27", "28", "29", "32", "87", "88", "99", "55"}));
        } else {
            // In sales reference mode with a type other than 01, the position filter still uses
            // "01", not tipo.
            delTipo(sentencia, QStringLiteral("01"));
            enLista(sentencia, "Argumento", true,
                    codigos({"04", "10", "11", "14", "17", "18", "22", "24", "27", "28", "29", "32", "96", "87", "88",
                             "99", "55"}));
        }
        return sentencia;
    }
    if (contexto.sOpcion == Compra) {
        if (tipo == QLatin1String("01")) {
            delTipo(sentencia, tipo);
            enLista(sentencia, "Argumento", true, codigos({"96", "99"}));
        } else if (tipo == QLatin1String("02")) {
            enLista(sentencia, "Argumento", false, codigos({"50", "52", "53", "54", "91", "97", "98"}));
        }
    } else if (contexto.sOpcion == Venta) {
        // Export sales list a fixed set by inclusion and skip the position filter.
        if (tipoVenta == QLatin1String("02")) {
            enLista(sentencia, "Argumento", false, codigos({"01", "03", "07", "08", "12", "34", "35", "36", "37"}));
        } else if (contexto.sAnula == QLatin1String("ANULA")) {
            delTipo(sentencia, tipo);
            enLista(sentencia, "Argumento", true,
                    codigos({"04", "02", "10", "11", "12", "17", "18", "21", "22", "24", "26", "28", "29", "30", "32"}));
        } else {
            delTipo(sentencia, tipo);
            enLista(sentencia, "Argumento", true,
                    codigos({"04", "02", "10", "11", "17", "18", "21", "22", "24", "26", "28", "29", "30", "32", "87",
                             "88", "55"}));
        }
    }
    return sentencia;
}

bool tipoListado(const ContextoCyV& contexto, const QString& codigo, const QString& tipo, bool modoReferencia,
                 const QString& tipoVenta)
{
    // Runs on each row the query returned. In reference mode, 07 and 08 are listed only under note
    // 91; in sales reference mode the query does not exclude them, so they are dropped here. Sales
    // of type 01 drop 13, 14 and 27. With tipoVenta 02, sales drop 96 and 99, and purchases drop
    // 99.
    const auto es = [&codigo](std::initializer_list<const char*> lista) { return codigos(lista).contains(codigo); };
    if (modoReferencia)
        return !(es({"07", "08"}) && contexto.nTipoComp[0] != 91);
    if (contexto.sOpcion == Venta && tipo == QLatin1String("01") && es({"13", "14", "27"}))
        return false;
    if (tipoVenta == QLatin1String("02"))
        return !(contexto.sOpcion == Venta ? es({"96", "99"}) : codigo == QLatin1String("99"));
    return true;
}

// Whether a person type is offered for the voucher type, in the inland operations.
bool personaListada(const QString& sOpcion, const QString& tipoComp, const QString& persona)
{
    // Voucher types 14, 24 and 27 offer only person 02. Otherwise `fuera` collects the excluded
    // persons: 06 and 21 exclude none, and any type not named here excludes 03. For example, type
    // 05 excludes 01 in purchases and nothing in sales.
    const bool compra = sOpcion == Compra;
    const auto en = [&tipoComp](std::initializer_list<const char*> lista) { return codigos(lista).contains(tipoComp); };
    QStringList fuera;
    if (en({"14", "24", "27"}))
        return persona == QLatin1String("02");
    if (en({"10", "22"}))
        fuera = codigos({"02"});
    else if (en({"11", "13"}))
        fuera = codigos({"01"});
    else if (en({"05"}))
        fuera = compra ? codigos({"01"}) : QStringList();
    else if (en({"15", "16", "23"}))
        fuera = compra ? codigos({"03"}) : QStringList();
    else if (en({"17"}))
        fuera = compra ? codigos({"03"}) : codigos({"01", "03"});
    else if (en({"18", "26", "28", "29", "30", "32", "87", "88"}))
        fuera = codigos({"01", "03"});
    else if (!en({"06", "21"}))
        fuera = codigos({"03"});
    return !fuera.contains(persona);
}

// The rate of a detraction row: two digits as stored, one decimal for code 035.
QString tasaDetraccion(const QString& argumento, const QString& funcion)
{
    // mid is 0-based: characters 70–71 hold the whole part and 72 the decimal. Because the whole
    // part goes through Val, "05" followed by "5" gives "5.5", while other codes keep "05".
    if (argumento.left(3) == QLatin1String("035"))
        return vb::numberText(double(qint64(vb::Val(funcion.mid(69, 2))))) + QLatin1Char('.') + funcion.mid(71, 1).trimmed();
    return funcion.mid(69, 2).trimmed();
}

QString lineaParam(const QString& catalogo, const QString& argumento, const QString& funcion)
{
    // Catalogue 511 shows the code, the rate from characters 80–82 with "%", then the first 79
    // characters. Catalogue 512 pads its description with 100 spaces before characters 75–84. When
    // that field is blank, the outer trim removes the padding.
    if (catalogo == QLatin1String("511"))
        return argumento.left(2) + QString(4, QLatin1Char(' ')) + funcion.mid(79, 3).trimmed() + QStringLiteral("%  ")
               + funcion.left(79).trimmed();
    if (catalogo == QLatin1String("512"))
        return argumento.left(5) + QString(4, QLatin1Char(' ')) + tasaDetraccion(argumento, funcion) + QStringLiteral("% ")
               + (funcion.left(69) + QString(100, QLatin1Char(' ')) + funcion.mid(74, 10).trimmed()).trimmed();
    return argumento.left(2).trimmed() + QLatin1Char(' ') + funcion.trimmed();
}

} // namespace

QString Get_Tasa_IGV(ContextoCyV& contexto, const QString& clave, const QString& catalogo, const QString& mes)
{
    // Takes the row for the key whose start (Argumento 8–13) is the latest not after mes. The
    // comparison is textual, so mes must have the stored fixed-width form. No row yields a null
    // and an empty result.
    const QVariant tasa = contexto.Conexion.scalar(
        QStringLiteral("SELECT substr(Funcion, 2, 6) FROM PARAM WHERE Numero = ? AND substr(Argumento, 8, 6) <= ? "
                       "AND substr(Argumento, 1, 6) = ? ORDER BY substr(Argumento, 8, 6) DESC LIMIT 1"),
        {catalogo, mes, clave});
    if (tasa.isNull())
        return {};
    // Normalises the stored text: " 18.00" becomes "18".
    return textoNumero(vb::Val(texto(tasa).trimmed()));
}

void Carga_TipoComprobante(ContextoCyV& contexto, const QString& tipo, QComboBox& lista, const QString& catalogo,
                           bool modoReferencia, const QString& tipoVenta)
{
    // The condition's parameters follow the catalogue number, the same order as the placeholders
    // in the joined text.
    const SentenciaSQL condicion = condicionTipos(contexto, tipo, modoReferencia, tipoVenta);
    const db::Recordset filas = contexto.Conexion.query(
        QStringLiteral("SELECT Argumento, trim(substr(Funcion, 1, 80)) FROM PARAM WHERE Numero = ?") + condicion.texto
            + QStringLiteral(" ORDER BY Argumento"),
        QVariantList{catalogo} + condicion.parametros);
    for (int fila = 0; fila < filas.recordCount(); ++fila) {
        // Only the first two characters of Argumento form the code shown; the description is
        // Funcion 1–80, trimmed.
        const QString codigo = texto(filas.valueAt(fila, 0)).left(2).trimmed();
        if (tipoListado(contexto, codigo, tipo, modoReferencia, tipoVenta))
            lista.addItem(codigo + QLatin1Char(' ') + texto(filas.valueAt(fila, 1)).trimmed());
    }
}

void Carga_Combo_Param(ContextoCyV& contexto, QComboBox& lista, const QString& catalogo, const QString& tipoComp,
                       const QString& tipoCompra)
{
    const db::Recordset filas = contexto.Conexion.query(
        QStringLiteral("SELECT Argumento, Funcion FROM PARAM WHERE Numero = ? ORDER BY Argumento"), {catalogo});
    // For catalogue 502 in sales with voucher 03, or voucher 12 under type 01, a blank first item
    // lets no person be chosen.
    const bool personas = catalogo == QLatin1String("502");
    if (personas && contexto.sOpcion == Venta
        && (tipoComp == QLatin1String("03") || (tipoComp == QLatin1String("12") && tipoCompra == QLatin1String("01"))))
        lista.addItem(QString());
    const bool filtraPersonas = personas && tipoCompra.trimmed() == QLatin1String("01");
    for (int fila = 0; fila < filas.recordCount(); ++fila) {
        const QString argumento = texto(filas.valueAt(fila, 0));
        if (filtraPersonas && !personaListada(contexto.sOpcion, tipoComp, argumento.left(2).trimmed()))
            continue;
        lista.addItem(lineaParam(catalogo, argumento, texto(filas.valueAt(fila, 1))));
    }
}

void Carga_TipoDocumento(ContextoCyV& contexto, const QString& persona, QComboBox& lista, const QString& catalogo,
                         bool todos, const QString& tipoComp, const QString& tipoCompra)
{
    SentenciaSQL sentencia{QStringLiteral("SELECT Argumento, Funcion FROM PARAM WHERE Numero = ?"), {catalogo}};
    // Person 03 always filters by Funcion 95–96. Person 02 does too, except for an export client
    // (type 02, not purchases, voucher not 03). Only rows with '1' at Funcion 90 are kept.
    const bool clienteExportacion =
        tipoCompra == QLatin1String("02") && contexto.sOpcion != Compra && tipoComp != QLatin1String("03");
    if (persona == QLatin1String("03") || (persona == QLatin1String("02") && !clienteExportacion)) {
        sentencia.texto += QStringLiteral(" AND trim(substr(Funcion, 95, 2)) = ?");
        sentencia.parametros << persona;
    }
    sentencia.texto += QStringLiteral(" AND substr(Funcion, 90, 1) = '1' ORDER BY Argumento");
    const db::Recordset filas = contexto.Conexion.query(sentencia.texto, sentencia.parametros);
    const QStringList soloLiquidacion = codigos({"0", "1", "-"});
    for (int fila = 0; fila < filas.recordCount(); ++fila) {
        const QString codigo = texto(filas.valueAt(fila, 0)).left(2).trimmed();
        const bool listado = !todos && tipoComp == QLatin1String("04") ? soloLiquidacion.contains(codigo)
                                                                        : codigo != QLatin1String("0");
        if (listado)
            lista.addItem(codigo + QLatin1Char(' ') + texto(filas.valueAt(fila, 1)).trimmed().left(30));
    }
}

QString Get_Total_Comprobante(ContextoCyV& contexto, const QString& periodo, qint32 correlativo,
                              const QString& fecha, bool conservaMoneda)
{
    const db::Recordset filas = contexto.Conexion.query(
        QStringLiteral("SELECT tip_moneda, mto_venta, mto_isc, mto_igv, mto_otros FROM VAL_OPE_IMP WHERE Tip_doc_d = ? "
                       "AND Doc_id_d = ? AND Periodo = ? AND num_correl = ? ORDER BY cod_destino, num_destino"),
        {ModCyV::TipoRuc, contexto.sRuc, periodo, correlativo});
    // No amount rows gives "0", the same text a zero sum gives below.
    if (filas.recordCount() == 0)
        return QStringLiteral("0");
    Currency total;
    QString tasa = QStringLiteral("1");
    // The rate is reset for each row, so after the loop it holds the rate of the last row in
    // cod_destino, num_destino order. That rate scales the whole sum.
    for (int fila = 0; fila < filas.recordCount(); ++fila) {
        tasa = QStringLiteral("1");
        if (texto(filas.valueAt(fila, 0)).trimmed() == QLatin1String("2")) {
            // Currency code "2" takes the rate for `fecha` from ModCyV::Get_TipoCambio; an empty
            // answer leaves 1.
            const QString venta = ModCyV::Get_TipoCambio(contexto, fecha, false);
            if (!venta.isEmpty())
                tasa = venta;
        }
        // Adds mto_venta, mto_isc, mto_igv and mto_otros; a text that does not parse counts as
        // zero.
        for (int columna = 1; columna <= 4; ++columna)
            total += Currency::parse(texto(filas.valueAt(fila, columna)).trimmed()).value_or(Currency());
    }
    // conservaMoneda returns the sum as stored. Otherwise it is multiplied: a sum of 100 with the
    // last row in currency 2 at rate "3.5" gives "350".
    if (conservaMoneda)
        return textoNumero(total.toDouble());
    return textoNumero(total.toDouble() * vb::Val(tasa));
}

} // namespace Module1
