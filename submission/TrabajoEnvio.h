#pragma once
// What the submission preparer's writers share: one piece of work that is a
// transaction of its own, or a savepoint when the caller already holds one,
// and the check code given to a row as it stands stored.

#include "db/Connection.h"

#include <QString>

namespace ModPreparaEnvio {

class Trabajo {
public:
    explicit Trabajo(db::Connection& conexion);
    ~Trabajo();
    Trabajo(const Trabajo&) = delete;
    Trabajo& operator=(const Trabajo&) = delete;

    void commit();

private:
    db::Connection& conexion_;
    bool anidado_;
    bool abierto_ = true;
};

// Reads the stored row `rowid` of the table back and writes its check code
// over k columns into `columna`. The table name is the caller's own or
// checked against the schema.
void Graba_Codigo(db::Connection& conexion, const QString& tabla, qint64 rowid, int k,
                  const QString& columna = QStringLiteral("cNumero"));

} // namespace ModPreparaEnvio
