#include "Module1.h"

#include "Module1Interno.h"
#include "ModFuncionesGenerales.h"
#include "ui/MsgBox.h"

#include <array>

namespace Module1 {

namespace {

const QString TituloMensaje = QStringLiteral("Mensaje");
const QString TituloErrorSQL = QStringLiteral("Error al Ejecutar Sentencia SQL");
const QString NoInstalado = QStringLiteral("Debe instalar primero el JXW ");
const QString BaseBloqueada = QStringLiteral("- Base está bloqueda");
const QString TablasExistentes = QStringLiteral("\nSe  detectado que ya existen las tablas del QYV ")
                                 + QStringLiteral(" Desea Sobreescribirlas?");

// A configured folder without its closing separator would glue the next
// name onto the folder's own name.
QString conSeparadorFinal(const QString& carpeta)
{
    if (carpeta.isEmpty() || carpeta.endsWith(QLatin1Char('/')) || carpeta.endsWith(QLatin1Char('\\')))
        return carpeta;
    return carpeta + QLatin1Char('/');
}

// SysPath may end in a doubled separator; the workgroup file and the work
// folder are looked for directly in the folder.
QString rutaSistema(const QString& sysPath)
{
    QString ruta = sysPath;
    if (ruta.endsWith(QLatin1String("\\\\")) || ruta.endsWith(QLatin1String("//")))
        ruta.chop(1);
    return conSeparadorFinal(ruta);
}

const QString TituloError = QStringLiteral("ERROR:");
const QString ErrorActualizacion = QStringLiteral("Error en la actualización del JXW ");

void migraTablas(ProgramContext& context)
{
    for (const char* tabla : {"MEDIOS_PAGO", "COMP_VTA", "DOC_REFERENCIA", "F0463EXPSER"})
        Migra_Tabla(context, QString::fromLatin1(tabla));
}

void actualizaHospedaje(ProgramContext& context)
{
    Actualiza_Numero_Control(context, QStringLiteral("F0463HOSPED"), 7);
}

using Paso = void (*)(ProgramContext&);
const std::array<Paso, 12> Pasos = {
    Marca_Sin_VistoBueno,        // 1
    Elimina_Temporales,          // 2
    Crea_Tablas,                 // 3
    Crea_Indices,                // 4
    Graba_Reportes,              // 5
    Carga_Parametros,            // 6
    Marca_Version_Anterior,      // 7
    migraTablas,                 // 8
    Actualiza_Resumen_Turistas,  // 9
    actualizaHospedaje,          // 10
    Permite_Longitud_Cero,       // 11
    Carga_EnvioT,                // 12
};

} // namespace

int Main(ProgramContext& context)
{
    const QString dbPath = ModFuncionesGenerales::LeeIni(QStringLiteral("DBPath"));
    const QString dbName = ModFuncionesGenerales::LeeIni(QStringLiteral("DBName"));
    const QString sysPath = ModFuncionesGenerales::LeeIni(QStringLiteral("SysPath"));
    context.ArchivoBase = conSeparadorFinal(dbPath) + dbName;
    if (sysPath.isEmpty()) {
        ui::MsgBox(NoInstalado, ui::Buttons::Ok, ui::Icon::Information, TituloMensaje);
        return 0;
    }
    context.RutaSistema = rutaSistema(sysPath);
    ModFuncionesGenerales::Conecta_Base(context, BaseBloqueada);
    Actualiza_Base(context);
    return 0;
}

void Actualiza_Base(ProgramContext& context)
{
    // A step that meets a missing table or another database failure outside
    // its statements stops there; the steps after it do not depend on it.
    for (Paso paso : Pasos) {
        try {
            paso(context);
        } catch (const db::DbError& error) {
            Reporta_Error(error);
        }
    }
    context.Conexion.close();
}

// The policy keyed on the engine's error numbers as the database layer maps
// them (db/DbError.h):
//
//   3010  table already exists                     ask, then skip
//   3375  index already exists                     skip silently (was 3283,
//                                                  key already exists, and the
//                                                  provider's unspecified failure)
//   3022  duplicate key                            skip silently (the provider
//                                                  reported it as unspecified
//                                                  failure)
//   -2147217900  statement the engine refuses      skip silently (syntax errors,
//                (syntax, duplicate column, ...)   multiple-step errors)
//   any other number                               report number and description
//
// Either way the caller goes on with its next statement.
void Aplica_Politica(const db::DbError& error)
{
    switch (error.number()) {
    case db::DbError::TableExists:
        // The answer changes nothing: the table is kept either way.
        ui::MsgBox(TablasExistentes, ui::Buttons::YesNo, ui::Icon::Question, TituloMensaje, 2);
        return;
    case db::DbError::IndexExists:
    case db::DbError::DuplicateKey:
    case db::DbError::CommandError:
        return;
    default:
        Reporta_Error(error);
    }
}

void Reporta_Error(const db::DbError& error)
{
    ui::MsgBox(QStringLiteral("Error Número : ") + QString::number(error.number()) + QLatin1Char('\n')
                   + error.description(),
               ui::Buttons::Ok, ui::Icon::Critical, TituloErrorSQL);
}

bool Ejecuta_SQL(ProgramContext& context, const QString& sentencia, const QVariantList& parametros)
{
    context.TextoSQL = sentencia;
    try {
        context.Conexion.execute(sentencia, parametros);
        return true;
    } catch (const db::DbError& error) {
        Aplica_Politica(error);
        return false;
    }
}

void Muestra_Error_Actualizacion(const QString& detalle)
{
    ui::MsgBox(ErrorActualizacion + QLatin1Char('\n') + detalle, ui::Buttons::Ok, ui::Icon::Critical, TituloError);
}

QString Nombre(const QString& identificador)
{
    return db::Connection::quoteIdentifier(identificador);
}

void Permite_Longitud_Cero(ProgramContext&)
{
    // Every text column of the database accepts an empty text; the step
    // keeps its place in the sequence and has nothing to set.
}

} // namespace Module1
