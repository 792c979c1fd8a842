/*
 * Reads the shared configuration into a ProgramContext, opens its database connection and wraps
 * statement execution in message boxes. Carga_Ini must run first, because Conecta_Base opens the
 * file it sets. The table, message and grid helpers use the connection Conecta_Base opens. A
 * failed connection ends the program, while a refused statement is shown and reported as false.
 */
#include "ModFuncionesGenerales.h"

#include "ModGen01.h"
#include "controls/DataControl.h"
#include "profile/Profile.h"
#include "runtime/ProgramEnd.h"
#include "ui/MsgBox.h"
#include "values/Values.h"

#include <QDir>

#include <stdexcept>

namespace ModFuncionesGenerales {

namespace {

// File name that Conecta_Base records under SystemDB, joined to the installation folder.
const QString ArchivoGrupoTrabajo = QStringLiteral("QMR000.MDW");
const QString TituloConexion = QStringLiteral("Error de Conección");
const QString TituloErrorSQL = QStringLiteral("Error al Ejecutar Sentencia SQL");

} // namespace

// A configured folder without its closing separator would glue every
// derived name onto the folder's own name; add the separator instead.
QString Con_Separador_Final(const QString& carpeta)
{
    if (carpeta.isEmpty() || carpeta.endsWith(QLatin1Char('/')) || carpeta.endsWith(QLatin1Char('\\')))
        return carpeta;
    return carpeta + QLatin1Char('/');
}

void Muestra_Error_Conexion(const db::DbError& error, const QString& lockedText)
{
    // Only the locked case uses the caller's text. Every other number gets its description from
    // ModGen01::Descripcion_Error, which falls back to the error's own description.
    const QString texto = error.number() == db::DbError::DatabaseLocked
                              ? vb::Str(qint64(error.number())) + lockedText
                              : ModGen01::Descripcion_Error(error.number(), error.description())
                                    + QLatin1Char('\n') + vb::Str(qint64(error.number()));
    ui::MsgBox(texto, ui::Buttons::Ok, ui::Icon::None, TituloConexion);
}

QString LeeIni(const QString& key)
{
    return profile::getString(ArchivoIni, SeccionIni, key, QString(), 255).trimmed();
}

bool Carga_Ini(ProgramContext& context)
{
    // SysPath gets its closing separator here, so the subfolder names below join straight onto it.
    // Example: SysPath C:/QMR gives RutaTemporal C:/QMR/TMP/ and RutaImagenes C:/QMR/BMP/.
    context.RutaSistema = Con_Separador_Final(LeeIni(QStringLiteral("SysPath")));
    if (!QDir::setCurrent(context.RutaSistema))
        return false;
    context.RutaTemporal = context.RutaSistema + QStringLiteral("TMP/");
    // A separator is added only when DBPath lacks one; an empty DBPath leaves DBName on its own.
    context.ArchivoBase = Con_Separador_Final(LeeIni(QStringLiteral("DBPath"))) + LeeIni(QStringLiteral("DBName"));
    context.RutaMenu = context.RutaSistema + LeeIni(QStringLiteral("SysMenu"));
    context.RutaReportes = context.RutaSistema + QStringLiteral("RPT");
    // This is the same TMP folder as RutaTemporal, but without the closing separator.
    context.CarpetaTemporal = context.RutaSistema + QStringLiteral("TMP");
    context.RutaImagenes = context.RutaSistema + QStringLiteral("BMP/");
    context.UsuarioActivo = LeeIni(QStringLiteral("SysUser"));
    return true;
}

bool Conecta_Base(ProgramContext& context, const QString& lockedText)
{
    // SystemDB is rewritten on every connect, before the open, whether the open then succeeds or
    // not.
    profile::writeString(ArchivoIni, SeccionIni, QStringLiteral("SystemDB"), context.RutaSistema + ArchivoGrupoTrabajo);
    try {
        context.Conexion.open(context.ArchivoBase);
        return true;
    } catch (const db::DbError& error) {
        Muestra_Error_Conexion(error, lockedText);
        runtime::endProgram(1);
    }
}

void Conecta_Adodc(ProgramContext& context, const SentenciaSQL& recordSource, controls::DataControl& control)
{
    control.setConnection(&context.Conexion);
    control.setRecordSource(recordSource.texto, recordSource.parametros);
    control.refresh();
}

bool Ejecuta_SQL(ProgramContext& context, const QString& statement, const QVariantList& params)
{
    try {
        context.Conexion.execute(statement, params);
        return true;
    } catch (const db::DbError& error) {
        // The number comes first, then the description on its own line.
        ui::MsgBox(QStringLiteral("Error Número : ") + QString::number(error.number()) + QLatin1Char('\n')
                       + error.description(),
                   ui::Buttons::Ok, ui::Icon::Critical, TituloErrorSQL);
        return false;
    }
}

bool Existe_Tabla(ProgramContext& context, const QString& tabla)
{
    return context.Conexion.hasTable(tabla);
}

QString Get_MensajeError(ProgramContext& context, int codigo)
{
    return db::Recordset::textOf(context.Conexion.scalar(QStringLiteral("SELECT DescError FROM ERROR WHERE CodError = ?"),
                                                         {vb::Format(codigo, QStringLiteral("0000"))}));
}

QString Limpia_Numero(QString& monto)
{
    // The commas leave the caller's text before any test, so the argument changes even when "0.00"
    // is returned. Example: "1,250" becomes "1250" in both.
    monto.remove(QLatin1Char(','));
    const QString trimmed = monto.trimmed();
    // The test uses the trimmed text, but the value returned keeps any surrounding blanks: " 12 "
    // comes back as " 12 ".
    if (trimmed.isEmpty() || trimmed == QLatin1String("0") || trimmed == QLatin1String("."))
        return QStringLiteral("0.00");
    return monto;
}

QString Incrementa_Valor(qint64& contador, qint64 paso)
{
    qint64 sum = 0;
    // __builtin_add_overflow reports the overflow instead of wrapping, and the counter is assigned
    // only after the check passes. Example: the largest qint64 with a step of 1 throws and leaves
    // the counter as it was.
    if (__builtin_add_overflow(contador, paso, &sum))
        throw std::overflow_error("Overflow");
    contador = sum;
    return QString::number(contador);
}

} // namespace ModFuncionesGenerales
