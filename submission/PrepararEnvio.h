#pragma once
// The submission run: each chosen declaration becomes one archive in the
// target folder holding its table files, its control file and its proof
// text, each zipped and encrypted with the declaration's key.
//
// A run stops at its first failure with one message and false. The
// declaration that failed leaves the database as it found it (state, marks,
// confirmations, last period, CONTROL rows, staging tables, and the report
// its proof program registered) and none of its files in the work or target
// folder, so a new run writes what a first one would. The proof program runs
// before the declaration's table files, outside its transaction.

#include "ContextoPakrun.h"
#include "ModPreparaEnvio.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace ModPreparaEnvio {

// The 32-character key of the declaration's files; built on demand, kept
// nowhere.
QString Clave_Declaracion(const Declaracion& d);

// The declaration's program version: its DET value of `casilla` times 100
// as "###" ("2.5" gives "250", 0 gives ""); empty without the row.
QString QYVVersion(db::Connection& conexion, const QString& casilla, const Declaracion& d);

// The 36-character argument of the proof program: document type, RUC in
// 15, form, period as in names, week and control number.
QString ParametrosConstancia(const Declaracion& d, const QString& numeroControl);

// The line that orders the chosen declarations (28 characters).
QString Linea_Declaracion(const Declaracion& d);

// Zips `texto` into `comprimido` (one retry) and encrypts that into the
// text's own name, removing the zip. ErrorArchivo when either fails.
void Empaqueta_Archivo(const QString& comprimido, const QString& texto, const QString& clave);

// The final archive of a declaration, and the names of the work files that
// could not be removed once it was built.
struct Paquete {
    QString ruta;
    QStringList sinBorrar;
};

// Packs the declaration's work files (its short base, any extension) into
// the target folder, empties them from the work folder, and names the
// archive by its SHA-1 and the declaration's version. ErrorArchivo when it
// could not be built or named; no temporary archive is then left behind.
Paquete Archivo_Final(ContextoPakrun& contexto, const Declaracion& d, const QString& numeroControl,
                      const QString& destino);

// Prepares the chosen declarations into the target folder (a folder path,
// with or without its separator). `tipo` is carried for the caller and
// changes nothing. True when every declaration got its archive; work that
// could not be cleaned afterwards (files, staging tables) is then named in
// a warning, since the archives are complete.
bool PrepararEnvio(ContextoPakrun& contexto, const QList<Declaracion>& declaraciones, const QString& destino,
                   int tipo = 2);

} // namespace ModPreparaEnvio

namespace Hash {

// The SHA-1 of the file as 40 lower-case hex digits; empty when unreadable.
QString Get_HashArchivo(const QString& ruta);

} // namespace Hash
