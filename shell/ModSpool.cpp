#include "ModSpool.h"

#include "Catalogos.h"
#include "ModFuncionesGenerales.h"
#include "Utilidades.h"

#include <QDir>
#include <QFile>

namespace ModSpool {

namespace {

// The first catalogue-044 row of the RUC names the document type of every
// report; without one the list is empty, as it always was.
const QString FiltroRuc = QStringLiteral("PAR.Numero = '044' AND CAST(trim(PAR.Argumento) AS REAL) = 6");

} // namespace

SentenciaSQL Lista(ContextoShell& contexto)
{
    SentenciaSQL sentencia;
    sentencia.texto = QStringLiteral(
        "SELECT SPOOL.CodRep, REPORTES.DescRep, SPOOL.Tip_doc_d, "
        "(SELECT substr(PAR.Funcion, 1, 40) FROM PARAM AS PAR WHERE %1 ORDER BY PAR.Argumento, PAR.rowid LIMIT 1) "
        "AS TipoDoc, SPOOL.Doc_id_d, strftime('%d/%m/%Y  %H:%M:%S', SPOOL.Fecha) AS Fecha, REPORTES.NumCopias, "
        "SPOOL.Archivo, SPOOL.Secuencia "
        "FROM SPOOL INNER JOIN REPORTES ON SPOOL.CodRep = REPORTES.CodRep "
        "WHERE EXISTS (SELECT 1 FROM PARAM AS PAR WHERE %1)").arg(FiltroRuc);
    if (ModFuncionesGenerales::GetTipoUsuario(contexto) != QLatin1String("0")) {
        // The name as the login stored it, untrimmed; user names differ by more than case.
        sentencia.texto += QStringLiteral(" AND SPOOL.Usuario = ?");
        sentencia.parametros << contexto.UsuarioActivo;
    }
    sentencia.texto += QStringLiteral(" ORDER BY SPOOL.Fecha DESC, SPOOL.Archivo DESC");
    return sentencia;
}

QString Ruta_Archivo(const ContextoShell& contexto, const QString& archivo)
{
    const QString nombre = archivo.trimmed();
    if (nombre.isEmpty() || nombre == QLatin1String(".") || nombre == QLatin1String("..")
        || nombre.contains(QLatin1Char('/')) || nombre.contains(QLatin1Char('\\')))
        return {};
    const QString ruta = QDir(contexto.RutaReportes).filePath(nombre);
    return Utilidades::Existe_Archivo(ruta) ? ruta : QString();
}

bool Elimina_Reporte(ContextoShell& contexto, const QString& codRep, const QString& secuencia,
                     const QString& archivo)
{
    if (!ModFuncionesGenerales::Ejecuta_SQL(contexto,
                                            QStringLiteral("DELETE FROM SPOOL WHERE CodRep = ? AND Secuencia = ?"),
                                            {codRep.trimmed(), secuencia}))
        return false;
    const QString ruta = Ruta_Archivo(contexto, archivo);
    if (!ruta.isEmpty())
        QFile::remove(ruta);
    return true;
}

} // namespace ModSpool
