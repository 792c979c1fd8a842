/*
 * Builds the name values that CONT stores and runs the register's statements on CONT. SQL_Lista
 * only assembles the text and parameters that the list window binds; it executes nothing. Each
 * writing routine opens a db::Transaction on the context's connection and commits only as its last
 * step, so any early return or throw leaves it uncommitted.
 */
#include "ModContrib.h"

#include "Catalogos.h"
#include "DatosDeclarante.h"
#include "ModFuncionesGeneralesRostiv.h"
#include "db/Transaction.h"

namespace ModContrib {

namespace {

// The width that Persona cuts the composed Nombre to.
constexpr int AnchoNombre = 40;

} // namespace

NombreDeclarante Razon_Social(const QString& razon)
{
    // Tipo_ingreso 1 marks a business name. Only Nombre carries text; the three name columns stay
    // empty.
    return {1, razon.trimmed(), QString(), QString(), QString()};
}

NombreDeclarante Persona(const QString& apellidoPaterno, const QString& apellidoMaterno, const QString& nombres)
{
    // Example: "Paz ", "Gil" and "Eva" compose "Paz Gil, Eva", 12 characters, so the cut to 40
    // leaves it whole.
    const QString compuesto = apellidoPaterno.trimmed() + QLatin1Char(' ') + apellidoMaterno.trimmed()
                              + QStringLiteral(", ") + nombres.trimmed();
    // The three name columns keep the texts untrimmed, as passed; only Nombre is built from
    // trimmed parts.
    return {2, compuesto.left(AnchoNombre), apellidoPaterno, apellidoMaterno, nombres};
}

// Only catalogue rows whose code is a number join: a code such as "-"
// would read as 0 and show the declarants of type 0 twice.
SentenciaSQL SQL_Lista(ProgramContext& context)
{
    // The parameters bind in order: the short name's position and width for substr, then the
    // catalogue number. The GLOB test rejects any code holding a non-digit, and the blank test
    // rejects an empty code.
    SentenciaSQL sentencia{
        QStringLiteral("SELECT substr(P.Funcion, ?, ?) AS TipoDoc, C.Tip_doc_d, C.Doc_id_d, C.Nombre, C.Tipo_ingreso, "
                       "C.Apellido_p, C.Apellido_m, C.Nombre_1, NULL AS Nombre_2 "
                       "FROM CONT AS C INNER JOIN PARAM AS P "
                       "ON P.Numero = ? AND trim(P.Argumento) <> '' AND trim(P.Argumento) NOT GLOB '*[^0-9]*' "
                       "AND CAST(trim(P.Argumento) AS INTEGER) = C.Tip_doc_d"),
        {Catalogo044::NombreCorto, Catalogo044::AnchoNombreCorto, Catalogo044::Numero}};
    // Users of any type other than "0" get a WHERE clause on their own user, which adds a fourth
    // parameter. The clause goes in before ORDER BY is appended.
    if (ModFuncionesGenerales::GetTipoUsuario(context) != QLatin1String("0")) {
        sentencia.texto += QStringLiteral(" WHERE C.Usuario = ?");
        sentencia.parametros << context.UsuarioActivo;
    }
    sentencia.texto += QStringLiteral(" ORDER BY C.Tip_doc_d, C.Doc_id_d");
    return sentencia;
}

bool Graba_Nuevo(ProgramContext& context, const QString& ruc, const NombreDeclarante& nombre)
{
    db::Connection& conexion = context.Conexion;
    // Opening the transaction before the existence check puts the check and the insert in the same
    // transaction. The early return destroys it without a commit.
    db::Transaction transaccion(conexion);
    if (ModFuncionesGenerales::Existe_Declarante(context, Catalogo044::TipoRuc, ruc))
        return false;
    // The type stored is always TipoRuc. The number is trimmed, as Existe_Declarante trims it for
    // the check.
    conexion.execute(QStringLiteral("INSERT INTO CONT (Tip_doc_d, Doc_id_d, Usuario, Nombre, Apellido_p, "
                                    "Apellido_m, Nombre_1, Tipo_ingreso) VALUES (?, ?, ?, ?, ?, ?, ?, ?)"),
                     {Catalogo044::TipoRuc, ruc.trimmed(), context.UsuarioActivo, nombre.Nombre, nombre.Apellido_p,
                      nombre.Apellido_m, nombre.Nombre_1, nombre.Tipo_ingreso});
    transaccion.commit();
    return true;
}

void Graba_Cambio(ProgramContext& context, int tipo, const QString& numero, const NombreDeclarante& nombre)
{
    db::Connection& conexion = context.Conexion;
    db::Transaction transaccion(conexion);
    // For a business name (1), only Nombre and Tipo_ingreso are written. Any other type also
    // writes the three name columns.
    const int cambiadas =
        nombre.Tipo_ingreso == 1
            ? conexion.execute(QStringLiteral("UPDATE CONT SET Nombre = ?, Tipo_ingreso = ? "
                                              "WHERE Tip_doc_d = ? AND Doc_id_d = ?"),
                               {nombre.Nombre, nombre.Tipo_ingreso, tipo, numero.trimmed()})
            : conexion.execute(QStringLiteral("UPDATE CONT SET Nombre = ?, Tipo_ingreso = ?, Apellido_p = ?, "
                                              "Apellido_m = ?, Nombre_1 = ? WHERE Tip_doc_d = ? AND Doc_id_d = ?"),
                               {nombre.Nombre, nombre.Tipo_ingreso, nombre.Apellido_p, nombre.Apellido_m,
                                nombre.Nombre_1, tipo, numero.trimmed()});
    // Zero rows changed means no row matched the type and number. The throw happens before commit,
    // so nothing is kept.
    if (cambiadas == 0)
        throw db::DbError(db::DbError::NoCurrentRecord, QStringLiteral("No hay un registro activo."));
    transaccion.commit();
}

void Elimina_Declarante(ProgramContext& context, int tipo, const QString& numero)
{
    // The table list is read before the transaction opens, and the deletion then uses that list.
    const QStringList tablas = ModFuncionesGenerales::Tablas_Del_Declarante(context);
    db::Transaction transaccion(context.Conexion);
    // The commit is reached only if the deletion throws nothing.
    ModFuncionesGenerales::Borra_Declarante(context, tablas, tipo, numero);
    transaccion.commit();
}

} // namespace ModContrib
