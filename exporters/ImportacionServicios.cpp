/*
 * Checks and stores each line of the service exports import. Positions 0 to 3 go to the voucher
 * head in cabecera_, and this file checks positions 4 to 12. Position 8 stores the payment means
 * in formaPago_, and positions 9 to 12 read it to require empty fields for a pending payment, so a
 * line's fields must be checked in position order. Inicia_Linea clears that value between lines,
 * and Inicia must load paises_ first. Guarda rewrites the export row as type 07 and adds or
 * changes the TMP_F0463EXPSER row keyed by RUC, declared period, form, voucher period and
 * correlative.
 */
#include "ImportacionServicios.h"

#include "ModGen01.h"
#include "Utilidades.h"
#include "clock/Clock.h"
#include "db/Transaction.h"
#include "text/Ansi.h"
#include "values/Values.h"

namespace ImportacionServicios {

namespace {

using ImportacionExp::EstadoCorrida;
using namespace ImportacionExportaciones;

// The form code in the key of every TMP_F0463EXPSER row this import reads or writes.
const QString Formulario = QStringLiteral("0463");
// Stored as fec_pago when position 9 is empty, which only passes for a pending payment.
const QString FechaVacia = QStringLiteral("__/__/____");

// The service kinds accepted at position 5.
const QStringList DetallesServicio = {QStringLiteral("01"), QStringLiteral("02"), QStringLiteral("03"),
                                      QStringLiteral("04"), QStringLiteral("05"), QStringLiteral("06"),
                                      QStringLiteral("07"), QStringLiteral("08"), QStringLiteral("09")};
// The payment means accepted at position 8, three characters each, including the pending means.
const QStringList FormasPago = {QStringLiteral("001"), QStringLiteral("003"), QStringLiteral("007"),
                                QStringLiteral("009"), PagoPendiente};
// The banks of a service payment, fixed: no catalogue is read.
const QStringList Bancos = {
    QStringLiteral("02"), QStringLiteral("03"), QStringLiteral("07"), QStringLiteral("08"), QStringLiteral("09"),
    QStringLiteral("11"), QStringLiteral("18"), QStringLiteral("23"), QStringLiteral("26"), QStringLiteral("29"),
    QStringLiteral("35"), QStringLiteral("37"), QStringLiteral("38"), QStringLiteral("41"), QStringLiteral("42"),
    QStringLiteral("43"), QStringLiteral("44"), QStringLiteral("45"), QStringLiteral("46"), QStringLiteral("47"),
    QStringLiteral("48"), QStringLiteral("49"), QStringLiteral("50"), QStringLiteral("53"), QStringLiteral("54"),
    QStringLiteral("55"), QStringLiteral("56"), QStringLiteral("58"), QStringLiteral("99")};

// Two characters, digits, one of `codigos`.
bool Codigo_Valido(const QString& dato, const QStringList& codigos, int largo = 2)
{
    // The length test runs first, so a value of the wrong size fails before the list lookup;
    // position 8 passes largo 3, so "01" fails there.
    return dato.size() == largo && Utilidades::Valida_Caracteres(dato) && codigos.contains(dato);
}

// "YYYYMMDD" as "DD/MM/YYYY".
QString Fecha_Pago(const QString& dato)
{
    // Characters 7 and 8 become the day, 5 and 6 the month and 1 to 4 the year. Callers check for
    // exactly 8 digits before relying on the result.
    return dato.mid(6, 2) + QLatin1Char('/') + dato.mid(4, 2) + QLatin1Char('/') + dato.left(4);
}

} // namespace

const ImportacionExp::Clase& Transferencia_EXP_Tipo07::clase() const
{
    // Built once on the first call and shared by every instance.
    static const ImportacionExp::Clase clase = [] {
        ImportacionExp::Clase c = Clase_Exportacion("TIPO 07", ".ser", 13, "", "CDP030");
        // Set after the shared builder, so only this import's end-of-line title differs.
        c.tituloFinLinea = QStringLiteral("Error al cargar archivo de Exportacion de Servicio");
        return c;
    }();
    return clase;
}

void Transferencia_EXP_Tipo07::Inicia(EstadoCorrida& estado)
{
    (void)estado;
    // Catalogue 510 comes back as one dash-separated string; empty pieces are dropped, and
    // position 6 looks codes up in the result.
    paises_ = ModGen01::Get_Lista_Codigos(contexto_, QStringLiteral("510"), 1, 2).split(QLatin1Char('-'), Qt::SkipEmptyParts);
}

void Transferencia_EXP_Tipo07::Inicia_Linea()
{
    ImportacionExportacion::Inicia_Linea();
    // Cleared after the base reset, so a pending means from the previous line cannot relax
    // positions 9 to 12 of this one.
    formaPago_.clear();
}

bool Transferencia_EXP_Tipo07::Valida_Transf_Exportacion_Servicio(QString& Dato, int Posicion, EstadoCorrida& estado)
{
    // Trims the caller's string in place, so every later test sees the trimmed value.
    Dato = Dato.trimmed();
    // Read only at positions 9 to 12, where it reflects position 8 of the same line.
    const bool pendiente = formaPago_ == PagoPendiente;
    switch (Posicion) {
    case 0:
    case 1:
    case 2:
    case 3:
        return cabecera_.Valida(Dato, Posicion, estado);
    case 4:
        // Position 4 only accepts the export type "07".
        return Codigo_Valido(Dato, {QStringLiteral("07")}) || Rechaza(estado, QStringLiteral("0156"));
    case 5:
        if (Dato.isEmpty())
            return Rechaza(estado, QStringLiteral("0213"));
        return Codigo_Valido(Dato, DetallesServicio) || Rechaza(estado, QStringLiteral("0214"));
    case 6:
        if (Dato.isEmpty())
            return Rechaza(estado, QStringLiteral("0215"));
        // An empty country gets its own code 0215 first, so 0216 covers a wrong size, a bad code
        // or a code missing from catalogue 510.
        if (Dato.size() != 2 || !Utilidades::Valida_Codigo(Dato) || !paises_.contains(Dato))
            return Rechaza(estado, QStringLiteral("0216"));
        return true;
    case 7:
        if (Dato.isEmpty())
            return Rechaza(estado, QStringLiteral("0217"));
        // The length limit is tested before the character test, so an over-long name reports 0218
        // even when its characters are also invalid.
        if (Dato.size() > 100)
            return Rechaza(estado, QStringLiteral("0218"));
        return Utilidades::Es_Alfanumerico(Dato) || Rechaza(estado, QStringLiteral("0219"));
    case 8:
        if (Dato.isEmpty())
            return Rechaza(estado, QStringLiteral("0222"));
        if (!Codigo_Valido(Dato, FormasPago, 3))
            return Rechaza(estado, QStringLiteral("0223"));
        // Stored only after the code passes, so a rejected means leaves the line treated as not
        // pending.
        formaPago_ = Dato;
        return true;
    case 9:
        // A pending payment must leave the date empty; any value reports 0232.
        if (pendiente)
            return Dato.isEmpty() || Rechaza(estado, QStringLiteral("0232"));
        if (Dato.isEmpty())
            return Rechaza(estado, QStringLiteral("0229"));
        // Short-circuit order means Fecha_Pago only runs on 8 digits; the date must then fall
        // between 1850 and 2500 and pass the system-date check.
        if (Dato.size() != 8 || !Utilidades::Valida_Caracteres(Dato)
            || !Utilidades::Fecha_En_Rango(Fecha_Pago(Dato), QStringLiteral("01/01/1850"), QStringLiteral("01/01/2500"))
            || !ModGen01::Valida_Fecha_Sistema(Fecha_Pago(Dato)))
            return Rechaza(estado, QStringLiteral("0230"));
        return true;
    case 10:
        if (pendiente)
            return Dato.isEmpty() || Rechaza(estado, QStringLiteral("0233"));
        return Prueba_Monto_Pagado(Dato, estado);
    case 11:
        if (pendiente)
            return Dato.isEmpty() || Rechaza(estado, QStringLiteral("0234"));
        if (Dato.isEmpty())
            return Rechaza(estado, QStringLiteral("0224"));
        if (Dato.size() > 30)
            return Rechaza(estado, QStringLiteral("0226"));
        return Utilidades::Valida_Caracteres(Dato) || Rechaza(estado, QStringLiteral("0225"));
    case 12:
        if (pendiente)
            return Dato.isEmpty() || Rechaza(estado, QStringLiteral("0235"));
        if (Dato.isEmpty())
            return Rechaza(estado, QStringLiteral("0227"));
        // Banks come from the fixed list, not from a catalogue.
        return Codigo_Valido(Dato, Bancos) || Rechaza(estado, ImportacionExp::BancoServicio);
    default:
        return true;
    }
}

// Every test runs; the last one that fails gives the code.
bool Transferencia_EXP_Tipo07::Prueba_Monto_Pagado(const QString& monto, EstadoCorrida& estado)
{
    // Example: "12.5.3" passes the character loop, but two points set 0221. "12345678901" has no
    // point and 11 characters, which also sets 0221. If its value exceeds the voucher total, the
    // later test overwrites that with 0231.
    const QString invalido = QStringLiteral("0221");
    QString codigo;
    if (monto.isEmpty())
        codigo = QStringLiteral("0220");
    for (const QChar c : monto) {
        int tecla = ansi::code(c);
        if (c != QLatin1Char('.') && !ModGen01::Valida_Tecla_Numero(tecla)) {
            codigo = invalido;
            break;
        }
    }
    const double valor = vb::Val(monto);
    if (valor < 0)
        codigo = invalido;
    const qsizetype punto = monto.indexOf(QLatin1Char('.'));
    // A point at index above 10 means more than 10 digits before it.
    if (monto.count(QLatin1Char('.')) > 1 || punto > 10)
        codigo = invalido;
    if (punto < 0 && monto.size() > 10)
        codigo = invalido;
    // The voucher total is queried again on every call and compared as a double.
    if (valor > Total_Comprobante().toDouble())
        codigo = QStringLiteral("0231");
    return codigo.isEmpty() || Rechaza(estado, codigo);
}

Currency Transferencia_EXP_Tipo07::Total_Comprobante()
{
    // The voucher is found by RUC, declared period and correlative, with document type fixed to 6.
    const db::Recordset lineas = contexto_.Conexion.query(
        QStringLiteral("SELECT mto_venta, mto_isc, mto_igv, mto_otros FROM VAL_OPE_IMP WHERE tip_doc_d = 6 "
                       "AND Doc_id_d = ? AND Periodo = ? AND num_correl = ?"),
        {contexto_.sRuc, contexto_.sPeriodo, cabecera_.correlativo()});
    // An empty or unparsable amount counts as zero.
    const auto importe = [&lineas](int fila, int columna) {
        return Currency::parse(db::Recordset::textOf(lineas.valueAt(fila, columna)).trimmed()).value_or(Currency());
    };
    Currency total;
    for (int r = 0; r < lineas.recordCount(); ++r) {
        // A line whose base is not above zero is skipped with its taxes. For example, base 100 and
        // IGV 18 add 118, while base 0 with other amounts of 5 adds nothing.
        if (importe(r, 0) <= Currency())
            continue;
        for (int columna = 0; columna < 4; ++columna)
            total += importe(r, columna);
    }
    return total;
}

bool Transferencia_EXP_Tipo07::Guarda(const QStringList& campos, EstadoCorrida& estado)
{
    (void)estado;
    // Both writes below sit between opening this transaction and the commit.
    db::Transaction transaccion(contexto_.Conexion);
    // Type 07 keeps the lodging guests of a former type 08.
    Escribe_Exportacion({{QStringLiteral("Tip_Exportacion"), campos[4]}},
                        ColumnasT12 + ColumnasDUA + QStringList{TipoCambio, ConstanciaSwap} + ColumnasSwap,
                        {EstadoOperador, EstadoSwap}, false);
    Actualiza_Exportacion_Servicio(campos);
    transaccion.commit();
    return true;
}

void Transferencia_EXP_Tipo07::Actualiza_Exportacion_Servicio(const QStringList& campos)
{
    db::Connection& base = contexto_.Conexion;
    // Pending is decided from the raw payment means in field 8.
    const bool pendiente = campos[8] == PagoPendiente;
    // Same order as the placeholders in donde.
    const QVariantList clave{contexto_.sRuc, contexto_.sPeriodo, Formulario, cabecera_.periodo(),
                             cabecera_.correlativo()};
    // Same order as the SET columns. A pending payment stores a zero amount and empty operation
    // and bank.
    const QVariantList valores{campos[5],
                               campos[6],
                               campos[7],
                               QVariant::fromValue(pendiente ? Currency() : Monto(campos[10])),
                               campos[8],
                               pendiente ? QString() : campos[11],
                               pendiente ? QString() : campos[12],
                               campos[9].isEmpty() ? FechaVacia : Fecha_Pago(campos[9]),
                               contexto_.UsuarioActivo,
                               sysclock::today()};
    // Shared by the count and the update, so both address the same row.
    const QString donde = QStringLiteral(" WHERE num_doc_id_d = ? AND per_declaracion = ? AND cod_formulario = ? "
                                         "AND per_cdp = ? AND num_correl = ?");
    // The count decides between updating the existing row and inserting a new one.
    const bool existe =
        base.scalar(QStringLiteral("SELECT count(*) FROM TMP_F0463EXPSER") + donde, clave).toInt() > 0;
    if (existe) {
        // The declaration's keys and the check code stay as they were.
        base.execute(QStringLiteral("UPDATE TMP_F0463EXPSER SET cod_det_serv = ?, cod_pais = ?, nom_nodom = ?, "
                                    "mto_pagado = ?, cod_forma_pag = ?, num_operacion = ?, cod_banco = ?, "
                                    "fec_pago = ?, cod_usuario = ?, fec_act = ?")
                         + donde,
                     valores + clave);
    } else {
        // Key first, then values, in column order; a new row gets document type 6 and a NULL
        // num_control.
        base.execute(QStringLiteral("INSERT INTO TMP_F0463EXPSER (num_doc_id_d, per_declaracion, cod_formulario, "
                                    "per_cdp, num_correl, cod_tip_doc_d, cod_det_serv, cod_pais, nom_nodom, "
                                    "mto_pagado, cod_forma_pag, num_operacion, cod_banco, fec_pago, cod_usuario, "
                                    "fec_act, num_control) VALUES (?, ?, ?, ?, ?, 6, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, NULL)"),
                     clave + valores);
    }
}

} // namespace ImportacionServicios
