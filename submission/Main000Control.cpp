#include "Main000Control.h"

#include "TrabajoEnvio.h"
#include "Utilidades.h"
#include "db/SqlFunction.h"
#include "values/Values.h"

#include <limits>

namespace Main000 {

namespace {

using ModPreparaEnvio::Declaracion;

constexpr int AnchoTabla = 15;
constexpr int DigitosSuma = 7;
constexpr int ColumnasClaveControl = 5;

// The number a check code begins with: leading blanks skipped, then the
// digits up to the first other character, the largest integer when they
// pass it (as the engine casts such a text); 0 for a code that begins with
// no digit, or none. One call a row: the engine's text functions would copy
// every code twice.
const QString CifrasIniciales = QStringLiteral("Cifras_Iniciales");

QVariant cifrasIniciales(const db::FunctionArguments& argumentos)
{
    const QByteArrayView codigo = argumentos.utf8(0);
    qsizetype i = 0;
    while (i < codigo.size() && codigo[i] == ' ')
        ++i;
    constexpr qint64 Mayor = std::numeric_limits<qint64>::max();
    qint64 numero = 0;
    for (; i < codigo.size() && codigo[i] >= '0' && codigo[i] <= '9'; ++i) {
        const int cifra = codigo[i] - '0';
        if (numero > (Mayor - cifra) / 10)
            return Mayor;
        numero = numero * 10 + cifra;
    }
    return numero;
}

// The control sum of one table, summed by the engine along the table
// itself: a table of any size is never read out, and a declarant's many
// rows cost no index lookups.
qint64 sumaDeLaTabla(db::Connection& conexion, const ModPreparaEnvio::TablaEnvio& tabla, const Declaracion& d)
{
    // CONTROL has no state: its rows count whatever the flag says.
    const bool conEstado = tabla.tablaO.compare(QLatin1String("CONTROL"), Qt::CaseInsensitive) != 0;
    const SentenciaSQL filtro = ModPreparaEnvio::Filtro_Tabla(conexion, tabla, d, conEstado);
    const QString donde = filtro.texto.isEmpty() ? QString() : QStringLiteral(" WHERE ") + filtro.texto;
    return conexion
        .scalar(QStringLiteral("SELECT coalesce(sum(") + Cifras_Del_Codigo(conexion, tabla.tablaO)
                    + QStringLiteral("), 0) FROM ") + db::Connection::quoteIdentifier(tabla.tablaO)
                    + QStringLiteral(" NOT INDEXED") + donde,
                filtro.parametros)
        .toLongLong();
}

} // namespace

QString Cifras_Del_Codigo(db::Connection& conexion, const QString& tablaO)
{
    conexion.defineFunction(CifrasIniciales, cifrasIniciales);
    const QString codigo = ModPreparaEnvio::Usa_Claves_Nuevas(tablaO) ? QStringLiteral("num_control")
                                                                       : QStringLiteral("cNumero");
    return CifrasIniciales + QLatin1Char('(') + codigo + QLatin1Char(')');
}

qint64 Calcula_TotalesControl(ContextoPakrun& contexto, const Declaracion& d, const SumasLeidas& leidas)
{
    db::Connection& conexion = contexto.Conexion;
    contexto.aTotalesControl = QStringList{QString()};
    db::Recordset envio = conexion.query(
        QStringLiteral("SELECT * FROM ENVIO_T WHERE Formulario = ? AND Obliga = 1 ORDER BY rowid"), {d.formulario});
    qint64 total = 0;
    for (envio.moveFirst(); !envio.eof(); envio.moveNext()) {
        const ModPreparaEnvio::TablaEnvio tabla = ModPreparaEnvio::TablaEnvio::De_Fila(envio);
        const auto leida = leidas.constFind(tabla.tablaO);
        const qint64 suma = leida != leidas.cend() ? *leida : sumaDeLaTabla(conexion, tabla, d);
        total += suma;
        contexto.aTotalesControl << Utilidades::Ajusta_Ancho(tabla.tablaO, AnchoTabla)
                                        + vb::Format(suma, QStringLiteral("00000000")).right(DigitosSuma);
    }
    return total;
}

void Graba_Control(ContextoPakrun& contexto, const QString& archivo, const QString& tablaD, qint64 tamano,
                   const QString& cNumArch, const Declaracion& d, const QString& indice)
{
    db::Connection& conexion = contexto.Conexion;
    const bool esControl = archivo.endsWith(QLatin1String("CON"));
    QString tabla = esControl ? contexto.sCodigoEnvioDeclaracion : tablaD;
    if (tabla.trimmed().isEmpty())
        tabla = QStringLiteral(" ");
    const QVariantList valores{tabla, vb::Format(tamano, QStringLiteral("000000")),
                               esControl ? contexto.VersionControl : cNumArch, int(vb::Val(indice))};
    const int tipoDoc = int(vb::Val(d.tipoDoc));

    ModPreparaEnvio::Trabajo trabajo(conexion);
    QVariant id = conexion.scalar(
        QStringLiteral("SELECT rowid FROM CONTROL WHERE tip_doc_d = ? AND Doc_id_d = ? AND upper(Archivo) = ? "
                       "ORDER BY rowid LIMIT 1"),
        {tipoDoc, d.ruc, archivo.toUpper()});
    if (id.isNull()) {
        conexion.execute(QStringLiteral("INSERT INTO CONTROL (tip_doc_d, Doc_id_d, Periodo, Formulario, Semana, Archivo, "
                                        "TABLA_D, Tamano, cNum_Arch, indice) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                         QVariantList{tipoDoc, d.ruc, d.periodo.trimmed(), d.formulario, int(vb::Val(d.semana)), archivo}
                             + valores);
        id = conexion.scalar(QStringLiteral("SELECT last_insert_rowid()"));
    } else {
        conexion.execute(
            QStringLiteral("UPDATE CONTROL SET TABLA_D = ?, Tamano = ?, cNum_Arch = ?, indice = ? WHERE rowid = ?"),
            valores + QVariantList{id});
    }
    ModPreparaEnvio::Graba_Codigo(conexion, QStringLiteral("CONTROL"), id.toLongLong(), ColumnasClaveControl);
    trabajo.commit();
}

} // namespace Main000
