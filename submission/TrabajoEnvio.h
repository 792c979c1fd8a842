#pragma once
// What the submission preparer's writers share: one piece of work that is a
// transaction of its own, or a savepoint when the caller already holds one;
// the check code given to a row as it stands stored; and the walk of a
// table of any size a bounded batch at a time.

#include "SentenciaSQL.h"
#include "db/Connection.h"
#include "db/PreparedStatement.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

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

// Walks the rows of `tabla` that `filtro` selects (conditions joined with
// AND, or empty for every row, with their values) in rowid order, a bounded
// batch at a time: each row is handed to `porFila` in a one-row record set
// with the table's columns and its rowid, and `finDeTramo` runs once each
// batch has been read, when the rows read may be changed (a table is never
// changed under its own open reading). The table name is the caller's own
// or checked against the schema.
void Recorre_Tabla(db::Connection& conexion, const QString& tabla, const SentenciaSQL& filtro,
                   const std::function<void(db::Recordset& fila, qint64 id)>& porFila,
                   const std::function<void()>& finDeTramo);

// New values of the rows of one batch, kept until `graba` writes them, many
// rows to a statement: `columnas` of the table, set for each row by its
// rowid. The caller holds the transaction.
class CambiosPorTramo {
public:
    CambiosPorTramo(db::Connection& conexion, const QString& tabla, const QStringList& columnas);
    ~CambiosPorTramo();
    CambiosPorTramo(const CambiosPorTramo&) = delete;
    CambiosPorTramo& operator=(const CambiosPorTramo&) = delete;

    void anota(qint64 id, const QVariantList& valores);
    void graba();

private:
    QString sentencia(int filas) const;

    db::Connection& conexion_;
    QString tabla_;
    QStringList columnas_;
    std::unique_ptr<db::PreparedStatement> lleno_;
    QVariantList pendientes_;
};

} // namespace ModPreparaEnvio
