#pragma once
// Configuration, connection and statement execution shared by every program.

#include "ProgramContext.h"
#include "SentenciaSQL.h"

#include <QVariantList>

namespace controls { class DataControl; }

namespace ModFuncionesGenerales {

// The shared configuration file, in the Windows folder.
inline const QString ArchivoIni = QStringLiteral("QMR000.INI");
inline const QString SeccionIni = QStringLiteral("Options");

// Reads one key of the Options section: at most 254 characters, trimmed.
QString LeeIni(const QString& key);

// Reads the configuration into the context and makes the installation folder
// the current folder. False when that folder cannot be made current; the
// keys after SysPath are then not read.
[[nodiscard]] bool Carga_Ini(ProgramContext& context);

// Opens the database. On failure shows the connection message and ends the
// program; it returns only with an open connection. `lockedText` follows the
// number of a locked database in the message.
bool Conecta_Base(ProgramContext& context, const QString& lockedText = QStringLiteral("- Base esta bloqueda"));

// The configured folder with its closing separator; an empty folder stays empty.
QString Con_Separador_Final(const QString& carpeta);

// Shows a failed connection under "Error de Conección": for a locked
// database the number and `lockedText`; otherwise the error's standard text,
// a line feed and the number (a blank before a number that is not negative).
void Muestra_Error_Conexion(const db::DbError& error,
                            const QString& lockedText = QStringLiteral("- Base esta bloqueda"));

// Binds a grid's data control to the record source and loads it. A refused
// statement throws db::DbError to the caller.
void Conecta_Adodc(ProgramContext& context, const SentenciaSQL& recordSource, controls::DataControl& control);

// Runs one statement. A refused statement is shown under "Error al Ejecutar
// Sentencia SQL" and false is returned, so the caller can stop and roll back.
bool Ejecuta_SQL(ProgramContext& context, const QString& statement, const QVariantList& params = {});

// ---- Tables and message texts ----

// True when the database has a table of that name, compared without case.
bool Existe_Tabla(ProgramContext& context, const QString& tabla);

// The text of message `codigo` of the table ERROR (code written "0005");
// empty text for a code the table lacks. A refused read throws db::DbError.
QString Get_MensajeError(ProgramContext& context, int codigo);

// ---- Text and counters ----

// Removes every comma from the amount, in the caller's text too; returns
// "0.00" when what is left, trimmed, is empty, "0" or ".", otherwise what is
// left as it stands.
QString Limpia_Numero(QString& monto);

// Adds the step to the counter and returns the new counter in digits ("-"
// first when negative). A sum beyond 64 bits throws std::overflow_error and
// leaves the counter unchanged.
QString Incrementa_Valor(qint64& contador, qint64 paso);

// Does nothing: marks the points where a window takes no action.
inline void Sin_Accion() {}

} // namespace ModFuncionesGenerales
