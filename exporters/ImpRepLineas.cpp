// The annex detail lines: each kind is a list of columns, each column its
// source, how its value becomes text, its width, fill and what stands
// before it. Positions hold for texts that fit; a longer text stays whole.

#include "ImpRepAnexos.h"

#include "Catalogos.h"
#include "Utilidades.h"
#include "db/Recordset.h"
#include "values/Values.h"

#include <span>

namespace ImpRep {

namespace {

constexpr int UsoNoValidoDeNull = 94;
constexpr int XLinea = 300;
const QString SinSerie(20, QLatin1Char('X'));
const QString PatronImporte = QStringLiteral("###,###,###,##0.00");
const QString PatronCredito = QStringLiteral("(##,###,###,##0.00)");
const QString PatronPorcentaje = QStringLiteral("##0.00");

enum class Regla {
    Simple,          // the value as text; a null ends the report
    Protegida,       // a null gives an empty text
    Primeros20,      // as Protegida, cut to 20 characters
    Serie,           // a blank for the series of a voucher without one
    Importe,
    ImporteCredito,  // between the pattern's parentheses
    Porcentaje,
    NumeroDua,       // office-year-correlative; "--" without a number
    Estadia,         // days from Fec_IngPais to Fec_Salida
    NombreBanco,     // catalogue 004
    NombreTipo,      // catalogue 507
    Referencia,      // num_serie_ref and num_doc_ref side by side
    CuentaExportados // empty for 0
};

struct Columna {
    const char* antes;
    const char* fuente;
    Regla regla;
    int ancho;
    bool izquierda = false;   // filled on the left, the text at the right
    char relleno = ' ';
};

using Lista = std::span<const Columna>;

const Columna Bloque[] = {
    {"", "PeriodoCDP", Regla::Simple, 7},
    {" ", "Tip_registro", Regla::Simple, 2},
    {" ", "tip_pago", Regla::Simple, 2, false, '0'},
    {" ", "num_serie_cdp", Regla::Serie, 20},
    {" ", "num_cdp", Regla::Simple, 20},
    {" ", "fecha_CDP", Regla::Simple, 10},
    {" ", "tip_persona", Regla::Simple, 2},
    {" ", "Tip_docsel", Regla::Simple, 1},
    {" ", "num_docsel", Regla::Simple, 12},
};
constexpr std::size_t ColumnasHospedajeBloque = 6;

const Columna Hospedaje[] = {
    {" ", "Num_ruc_agencia", Regla::Protegida, 11},
    {" ", "Des_agencia", Regla::Primeros20, 20},
    {" ", "Num_Pasaporte", Regla::Simple, 15},
    {" ", "Des_Ape_Pat", Regla::Protegida, 20},
    {" ", "Des_Pri_Nom", Regla::Protegida, 20},
    {" ", "Cod_Pais_Emi", Regla::Simple, 2},
    {" ", "Cod_Pais_Res", Regla::Simple, 2},
    {"  ", "Fec_IngPais", Regla::Simple, 10},
    {"   ", "Fec_Ingreso", Regla::Simple, 10},
    {"   ", "Fec_Salida", Regla::Simple, 10},
    {"    ", "Fec_IngPais", Regla::Estadia, 2},
};

const Columna Temporal[] = {
    {"  ", "Num_dua_tem", Regla::NumeroDua, 15},
    {" ", "Mto_Fob_fact_tem", Regla::Importe, 18, true},
    {"  ", "Fec_regulariz_tem", Regla::Simple, 10},
    {"  ", "Num_dua_def", Regla::NumeroDua, 15},
    {" ", "Mto_Fob_fact_def", Regla::Importe, 18, true},
    {"   ", "fec_embarque_def", Regla::Simple, 10},
    {"   ", "Fec_regulariz_def", Regla::Simple, 10},
};

const Columna DuaExportacion[] = {{"  ", "num_dua", Regla::NumeroDua, 15}};

const Columna Contratos[] = {
    {"       ", "Mto_Fob_parte", Regla::Importe, 18, true},
    {"       ", "Mto_fob_fact", Regla::Importe, 18, true},
    {"         ", "Por_Particip", Regla::Porcentaje, 6, true},
    {"      ", "Num_Ruc_oper", Regla::Simple, 11},
};

const Columna Comisionistas[] = {
    {"            ", "Mto_Fob_parte", Regla::Importe, 18, true},
    {"           ", "Mto_fob_fact", Regla::Importe, 18, true},
};

const Columna Moneda[] = {{"   ", "Moneda", Regla::Protegida, 2}};

const Columna Compras[] = {
    {" ", "Base_Soles", Regla::Importe, 18, true},
    {" ", "igv_soles", Regla::Importe, 19, true},
    {" ", "Base_dolares", Regla::Importe, 19, true},
    {" ", "igv_dolares", Regla::Importe, 19, true},
    {" ", "Valor_total", Regla::Importe, 19, true},
};

// The closing parenthesis takes the blank that stands before the next amount.
const Columna ComprasCredito[] = {
    {" ", "Base_Soles", Regla::ImporteCredito, 19, true},
    {"", "igv_soles", Regla::ImporteCredito, 20, true},
    {"", "Base_dolares", Regla::ImporteCredito, 20, true},
    {"", "igv_dolares", Regla::ImporteCredito, 20, true},
    {"", "Valor_total", Regla::ImporteCredito, 20, true},
};

const Columna Dua[] = {
    {"", "Cod_Aduana", Regla::Simple, 3},
    {"-", "Anho_dua", Regla::Simple, 4},
    {"-", "Corr_dua", Regla::Simple, 6},
    {"       ", "fec_embarque1", Regla::Simple, 10},
    {"            ", "fec_dua1", Regla::Simple, 10},
    {"          ", "Mto_FOB", Regla::Importe, 18, true},
};

const Columna Swap[] = {
    {"    ", "Num_const_swap", Regla::Simple, 8},
    {"     ", "cod_banco_swap", Regla::NombreBanco, 11},
    {"     ", "Fec_Ejec_Swap1", Regla::Simple, 10},
    {"     ", "ctd_metal_swap", Regla::Simple, 15},
    {"      ", "cod_unid_swap", Regla::Simple, 2},
    {"         ", "num_ruc_swap", Regla::Simple, 11},
};

const Columna Tipos125[] = {
    {"  ", "num_dua", Regla::NumeroDua, 15},
    {"      ", "Mto_fob_fact", Regla::Importe, 18, true},
};

const Columna SinDetalle[] = {{"   ", "Tip_exportacion", Regla::NombreTipo, 30}};

const Columna Paquetes[] = {
    {"", "per_declaracion", Regla::Simple, 7},
    {" ", "tip_pago", Regla::Simple, 8},
    {" ", "num_serie_cdp", Regla::Serie, 20},
    {" ", "num_cdp", Regla::Simple, 20},
    {"     ", "FEC_EMISION", Regla::Simple, 10},
    {"     ", "MTO_VENTA", Regla::Importe, 18, true},
    {"     ", "num_serie_ref", Regla::Referencia, 25},
    {"       ", "Suma", Regla::Importe, 18, true},
    {"      ", "CANTIDAD", Regla::Simple, 15, true},
    {"          ", "CANTIDAD2", Regla::CuentaExportados, 15, true},
};

// The value as the runtime wrote it: numbers in their shortest form ("1.5"),
// dates "dd/mm/yyyy"; null gives an empty text.
QString Texto(const QVariant& valor)
{
    if (valor.isNull() || !valor.isValid())
        return QString();
    if (valor.typeId() == QMetaType::Double)
        return vb::numberText(valor.toDouble());
    return db::Recordset::textOf(valor);
}

// A number formatted with the pattern; a text is formatted as the number
// it holds (or stays as it is); null gives an empty text.
QString Con_Formato(const QVariant& valor, const QString& patron)
{
    if (valor.isNull() || !valor.isValid())
        return QString();
    if (valor.metaType() == QMetaType::fromType<Currency>())
        return vb::Format(valor.value<Currency>(), patron);
    switch (valor.typeId()) {
    case QMetaType::Double:
    case QMetaType::Float:
        return vb::Format(valor.toDouble(), patron);
    case QMetaType::QString:
        return vb::Format(valor.toString(), patron);
    default:
        return vb::Format(valor.toLongLong(), patron);
    }
}

QString Numero_Dua(const QVariant& valor)
{
    const QString numero = vb::Trim(Texto(valor));
    if (numero.isEmpty())
        return QStringLiteral("--");
    return numero.left(3) + u'-' + numero.mid(3, 4) + u'-' + numero.right(6);
}

// A column that must hold a value.
QString Valor(const db::Recordset& fila, const char* fuente)
{
    const QVariant valor = fila.value(QString::fromLatin1(fuente));
    if (valor.isNull() || !valor.isValid())
        throw ErrorImpresion(UsoNoValidoDeNull, QStringLiteral("Uso no válido de Null"));
    return Texto(valor);
}

QString Texto_Columna(ContextoExp& contexto, const db::Recordset& fila, const Columna& columna)
{
    const QVariant valor = fila.value(QString::fromLatin1(columna.fuente));
    switch (columna.regla) {
    case Regla::Simple:
        return Valor(fila, columna.fuente);
    case Regla::Protegida:
        return Texto(valor);
    case Regla::Primeros20:
        return Texto(valor).left(20);
    case Regla::Serie: {
        const QString serie = Valor(fila, columna.fuente);
        return serie == SinSerie ? QStringLiteral(" ") : serie;
    }
    case Regla::Importe:
        return Con_Formato(valor, PatronImporte);
    case Regla::ImporteCredito:
        return Con_Formato(valor, PatronCredito);
    case Regla::Porcentaje:
        return Con_Formato(valor, PatronPorcentaje);
    case Regla::NumeroDua:
        return Numero_Dua(valor);
    case Regla::Estadia:
        return Valida_Rango_Fechas(Valor(fila, "Fec_IngPais"), Valor(fila, "Fec_Salida"));
    case Regla::NombreBanco:
        return vb::Trim(ModFuncionesGenerales::Get_Funcion_Param(contexto, QStringLiteral("004"), Texto(valor), 11, 38));
    case Regla::NombreTipo:
        return vb::Trim(ModFuncionesGenerales::Get_Funcion_Param(contexto, QStringLiteral("507"), Texto(valor), 31, 1));
    case Regla::Referencia:
        return Texto(valor) + Texto(fila.value(QStringLiteral("num_doc_ref")));
    case Regla::CuentaExportados: {
        const QString cuenta = Texto(valor);
        return cuenta == QLatin1String("0") ? QString() : cuenta;
    }
    }
    return QString();
}

void Agrega(QString& linea, ContextoExp& contexto, const db::Recordset& fila, Lista columnas)
{
    for (const Columna& columna : columnas) {
        const QString texto = Texto_Columna(contexto, fila, columna);
        const QString relleno(1, QLatin1Char(columna.relleno));
        linea += QString::fromLatin1(columna.antes)
            + (columna.izquierda ? Utilidades::Rellena_Izquierda(texto, columna.ancho, relleno)
                                 : Utilidades::Rellena_Derecha(texto, columna.ancho, relleno));
    }
}

} // namespace

bool Es_Nota_Credito(const db::Recordset& fila)
{
    const QString tipo = Texto(fila.value(QStringLiteral("tip_pago")));
    return tipo == QLatin1String("07") || tipo == QLatin1String("97") || tipo == QLatin1String("87");
}

QString Linea_Anexo(ContextoExp& contexto, const db::Recordset& fila, const QString& tipo)
{
    QString linea;
    if (tipo == AnexoAdquisiciones) {
        Agrega(linea, contexto, fila, Bloque);
        Agrega(linea, contexto, fila, Moneda);
        Agrega(linea, contexto, fila, Es_Nota_Credito(fila) ? Lista(ComprasCredito) : Lista(Compras));
    } else if (tipo == AnexoDua) {
        Agrega(linea, contexto, fila, Dua);
    } else if (tipo == AnexoSwap) {
        Agrega(linea, contexto, fila, Bloque);
        Agrega(linea, contexto, fila, Swap);
    } else if (tipo == AnexoHospedaje) {
        Agrega(linea, contexto, fila, Lista(Bloque).first(ColumnasHospedajeBloque));
        Agrega(linea, contexto, fila, Hospedaje);
    } else if (tipo == AnexoPaquetes) {
        Agrega(linea, contexto, fila, Paquetes);
    } else if (tipo == AnexoTemporal) {
        Agrega(linea, contexto, fila, Bloque);
        Agrega(linea, contexto, fila, Temporal);
    } else if (tipo == AnexoTipos125 || tipo == AnexoSinDetalle) {
        Agrega(linea, contexto, fila, Bloque);
        Agrega(linea, contexto, fila, tipo == AnexoTipos125 ? Lista(Tipos125) : Lista(SinDetalle));
    } else if (tipo == AnexoComisionistas || tipo == AnexoContratos) {
        Agrega(linea, contexto, fila, Bloque);
        Agrega(linea, contexto, fila, DuaExportacion);
        Agrega(linea, contexto, fila, tipo == AnexoContratos ? Lista(Contratos) : Lista(Comisionistas));
    }
    return linea;
}

void Detalle_Anexo(ContextoExp& contexto, int hoja, int y, const db::Recordset& fila, const QString& tipo)
{
    const QString linea = Linea_Anexo(contexto, fila, tipo);
    if (linea.isEmpty())
        return;
    contexto.Reporte.sLineaActual = linea;
    ImpLinea::Imprime_Posicion(contexto.Reporte, XLinea, y, linea, false, contexto.iTamFuenteAnexo, hoja);
}

} // namespace ImpRep
