#include "ModUsuarios.h"

#include "DatosDeclarante.h"
#include "ModFuncionesGenerales.h"
#include "crypto/PasswordHash.h"
#include "db/Transaction.h"

#include <stdexcept>

namespace ModUsuarios {

namespace {

constexpr int TipoUsuario = 1;
constexpr int Libre = 1;

// A hash is made only from a fresh random salt; without one nothing is stored.
QString Hash_De(const QString& clave)
{
    const QString hash = crypto::hashPassword(clave);
    if (hash.isEmpty())
        throw std::runtime_error("No se pudo generar la clave.");
    return hash;
}

} // namespace

QString SQL_Lista()
{
    return QStringLiteral("SELECT Usuario, CASE WHEN Disponible = 1 THEN 'Disponible' ELSE 'Usado' END AS Disponible "
                          "FROM CLAVES WHERE Tipo <> 0 ORDER BY Usuario ASC");
}

QString Usuario_Registrado(ContextoShell& contexto, const QString& usuario)
{
    return db::Recordset::textOf(
        contexto.Conexion.scalar(QStringLiteral("SELECT Usuario FROM CLAVES WHERE Usuario = ?"), {usuario}));
}

bool Graba_Usuario(ContextoShell& contexto, const QString& usuario)
{
    return ModFuncionesGenerales::Ejecuta_SQL(
        contexto, QStringLiteral("INSERT INTO CLAVES (Usuario, Clave, Disponible, Tipo) VALUES (?, ?, ?, ?)"),
        {usuario, Hash_De(usuario), Libre, TipoUsuario});
}

void Elimina_Usuario(ContextoShell& contexto, const QString& usuario)
{
    db::Connection& conexion = contexto.Conexion;
    const db::Recordset declarantes = conexion.query(
        QStringLiteral("SELECT Tip_doc_d, Doc_id_d FROM CONT WHERE trim(Usuario) = trim(?) ORDER BY Tip_doc_d, Doc_id_d"),
        {usuario});
    const QStringList tablas = ModFuncionesGenerales::Tablas_Del_Declarante(contexto);

    db::Transaction transaccion(conexion);
    for (int fila = 0; fila < declarantes.recordCount(); ++fila)
        ModFuncionesGenerales::Borra_Declarante(contexto, tablas, declarantes.valueAt(fila, 0).toInt(),
                                                db::Recordset::textOf(declarantes.valueAt(fila, 1)));
    conexion.execute(QStringLiteral("DELETE FROM CONT WHERE Usuario = ?"), {usuario});
    conexion.execute(QStringLiteral("DELETE FROM CLAVES WHERE Usuario = ?"), {usuario});
    transaccion.commit();
}

bool Inicializa_Clave(ContextoShell& contexto, const QString& usuario)
{
    // The stored id, as the login compares it, becomes the password.
    const QString registrado = Usuario_Registrado(contexto, usuario);
    if (registrado.isEmpty())
        return true;
    return ModFuncionesGenerales::Ejecuta_SQL(contexto, QStringLiteral("UPDATE CLAVES SET Clave = ? WHERE Usuario = ?"),
                                              {Hash_De(registrado), usuario});
}

bool Libera(ContextoShell& contexto, const QString& usuario)
{
    return ModFuncionesGenerales::Ejecuta_SQL(
        contexto, QStringLiteral("UPDATE CLAVES SET Disponible = ? WHERE Usuario = ?"), {Libre, usuario});
}

bool Clave_Correcta(ContextoShell& contexto, const QString& usuario, const QString& clave)
{
    const db::Recordset fila =
        contexto.Conexion.query(QStringLiteral("SELECT Clave FROM CLAVES WHERE Usuario = ?"), {usuario});
    return !fila.isEmpty() && crypto::verifyPassword(clave, db::Recordset::textOf(fila.valueAt(0, 0)));
}

bool Cambia_Clave(ContextoShell& contexto, const QString& usuario, const QString& nueva)
{
    return ModFuncionesGenerales::Ejecuta_SQL(contexto, QStringLiteral("UPDATE CLAVES SET Clave = ? WHERE Usuario = ?"),
                                              {Hash_De(nueva), usuario});
}

} // namespace ModUsuarios
