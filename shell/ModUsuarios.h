#pragma once
// The users of CLAVES as the shell keeps them: the administration list, a
// new user, the deletion of a user with all of his declarants' data, the
// reset and release of a user, and a user's change of his own password.
// Passwords are stored only as salted hashes (crypto/PasswordHash.h).
//
// The single statements (new user, reset, release, password) go through
// Ejecuta_SQL, which shows a refusal and answers false. The deletion is one
// transaction: a failure rolls it back whole and throws db::DbError.

#include "ContextoShell.h"

#include <QString>

namespace ModUsuarios {

// The users an administrator keeps (type other than 0): Usuario and
// Disponible ("Disponible" for 1, "Usado" otherwise), by id.
QString SQL_Lista();

// The stored row of that id, compared without case; empty text without one.
QString Usuario_Registrado(ContextoShell& contexto, const QString& usuario);

// Adds a user of type 1, free, whose password is his id.
bool Graba_Usuario(ContextoShell& contexto, const QString& usuario);

// Deletes, in one transaction, the rows of the user's declarants (CONT rows
// whose Usuario, trimmed, is the user trimmed) from every table of
// catalogue 996 of scope "R" that the database holds, then his CONT rows,
// then his CLAVES row.
void Elimina_Usuario(ContextoShell& contexto, const QString& usuario);

// The user's password becomes his id again.
bool Inicializa_Clave(ContextoShell& contexto, const QString& usuario);
// The user is marked free (Disponible 1).
bool Libera(ContextoShell& contexto, const QString& usuario);

// True when `clave` is the user's password.
bool Clave_Correcta(ContextoShell& contexto, const QString& usuario, const QString& clave);
// Stores the new password of the user; true when it was stored.
bool Cambia_Clave(ContextoShell& contexto, const QString& usuario, const QString& nueva);

} // namespace ModUsuarios
