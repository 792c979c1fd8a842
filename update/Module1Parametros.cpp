// The catalogue rows that the current programs need and an older database
// may lack or hold in an older form.

#include "Module1.h"
#include "Module1Interno.h"
#include "SemillasParam.h"
#include "db/Transaction.h"

namespace Module1 {

namespace {

// Catalogue 512 is written anew on every run: rows it no longer names go.
const QString CatalogoReemplazado = QStringLiteral("512");

} // namespace

bool Existe_Param(ProgramContext& context, const QString& numero, const QString& argumento)
{
    return !context.Conexion
                .scalar(QStringLiteral("SELECT 1 FROM PARAM WHERE Numero = ? AND Argumento = ?"), {numero, argumento})
                .isNull();
}

void Graba_Param(ProgramContext& context, const QString& numero, const QString& argumento, const QString& funcion,
                 const QString& correlParam)
{
    if (Existe_Param(context, numero, argumento)) {
        Ejecuta_SQL(context,
                    QStringLiteral("UPDATE PARAM SET Funcion = ?, Correl_param = ? WHERE Numero = ? AND Argumento = ?"),
                    {funcion, correlParam, numero, argumento});
    } else {
        Ejecuta_SQL(context,
                    QStringLiteral("INSERT INTO PARAM (Numero, Argumento, Funcion, Correl_param) VALUES (?, ?, ?, ?)"),
                    {numero, argumento, funcion, correlParam});
    }
}

void Carga_Parametros(ProgramContext& context)
{
    // One transaction: the catalogue that is replaced whole is never seen
    // half-written, and some two hundred rows are written at once.
    db::Transaction transaccion(context.Conexion);
    bool reemplazado = false;
    for (const SemillaParam& fila : Semillas_Param()) {
        if (fila.numero == CatalogoReemplazado && !reemplazado) {
            Ejecuta_SQL(context, QStringLiteral("DELETE FROM PARAM WHERE Numero = ?"), {CatalogoReemplazado});
            reemplazado = true;
        }
        Graba_Param(context, fila.numero, fila.argumento, fila.funcion, fila.correlParam);
    }
    transaccion.commit();
}

} // namespace Module1
