#include "Main000Control.h"

#include "TrabajoEnvio.h"
#include "Utilidades.h"
#include "values/Values.h"

namespace Main000 {

namespace {

using ModPreparaEnvio::Declaracion;

constexpr int AnchoTabla = 15;
constexpr int DigitosSuma = 7;
constexpr int ColumnasClaveControl = 5;

// The sum of the numbers that the column's check codes begin with, as SQL:
// leading blanks skipped, then the digits up to the first other character;
// a code that begins with no digit (empty, missing) counts 0.
QString sumaDeCodigos(const QString& columna)
{
    const QString codigo = QStringLiteral("ltrim(") + columna + QStringLiteral(", ' ')");
    return QStringLiteral("SELECT coalesce(sum(CASE WHEN ") + codigo + QStringLiteral(" GLOB '[0-9]*' THEN CAST(") + codigo
           + QStringLiteral(" AS INTEGER) ELSE 0 END), 0)");
}

} // namespace

qint64 Calcula_TotalesControl(ContextoPakrun& contexto, const Declaracion& d)
{
    db::Connection& conexion = contexto.Conexion;
    contexto.aTotalesControl = QStringList{QString()};
    db::Recordset envio = conexion.query(
        QStringLiteral("SELECT * FROM ENVIO_T WHERE Formulario = ? AND Obliga = 1 ORDER BY rowid"), {d.formulario});
    qint64 total = 0;
    for (envio.moveFirst(); !envio.eof(); envio.moveNext()) {
        const ModPreparaEnvio::TablaEnvio tabla = ModPreparaEnvio::TablaEnvio::De_Fila(envio);
        const QString codigo = ModPreparaEnvio::Usa_Claves_Nuevas(tabla.tablaO) ? QStringLiteral("num_control")
                                                                                  : QStringLiteral("cNumero");
        // CONTROL has no state: its rows count whatever the flag says.
        const bool conEstado = tabla.tablaO.compare(QLatin1String("CONTROL"), Qt::CaseInsensitive) != 0;
        const SentenciaSQL filtro = ModPreparaEnvio::Filtro_Tabla(conexion, tabla, d, conEstado);
        // Summed by the engine along the table itself: a table of any size is
        // never read out, and a declarant's many rows cost no index lookups.
        const QString donde = filtro.texto.isEmpty() ? QString() : QStringLiteral(" WHERE ") + filtro.texto;
        const qint64 suma = conexion
                                .scalar(sumaDeCodigos(codigo) + QStringLiteral(" FROM ")
                                            + db::Connection::quoteIdentifier(tabla.tablaO)
                                            + QStringLiteral(" NOT INDEXED") + donde,
                                        filtro.parametros)
                                .toLongLong();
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
