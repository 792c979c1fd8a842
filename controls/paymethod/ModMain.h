#pragma once
// The payment-method control's own configuration and connection, shared by
// every control of the process. The control does not use the suite's
// QMR000.INI or its connection: it reads SysPath, DBPath and DBName from
// Vantor0.INI in the Windows folder, and keeps one SQLite connection of its
// own to the database file named there.

#include "QYVFormaDePagoGlobal.h"
#include "db/Connection.h"

#include <QString>

namespace ModMain {

inline const QString ArchivoIni = QStringLiteral("Vantor0.INI");
inline const QString SeccionIni = QStringLiteral("Options");
inline const QString ArchivoGrupoTrabajo = QStringLiteral("Vantor0.MDW");

struct ContextoFormaDePago {
    QString RutaSistema;   // SysPath, with its closing separator
    QString RutaBase;      // DBPath
    QString NombreBase;    // DBName
    QString ArchivoBase;   // the database file: DBPath followed by DBName
    // Replaced at every successful open; kept as it was when an open fails.
    db::Connection BaseDatos;
};

QYVFORMADEPAGO_EXPORT ContextoFormaDePago& Contexto();

// Reads the configuration (each key at most 254 characters, trimmed) and
// makes the installation folder the current folder; a folder that cannot be
// made current is left alone, so creating a control never fails for it.
QYVFORMADEPAGO_EXPORT void Lee_Configuracion();

// Writes SystemDB into Vantor0.INI and opens the database. On failure shows
// the connection message under "Error de Conección" and returns false; the
// host goes on, and the database opened before, if any, stays open.
QYVFORMADEPAGO_EXPORT bool Abre_BaseDatos();

} // namespace ModMain
