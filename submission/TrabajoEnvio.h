#pragma once
// What the submission preparer's writers share: one piece of work that is a
// transaction of its own, or a savepoint when the caller already holds one;
// the check code given to a row as it stands stored; the walk of a table of
// any size a bounded batch at a time, and the reading of each walked row for
// its file line and its new check code.

#include "SentenciaSQL.h"
#include "db/Connection.h"
#include "db/Cursor.h"
#include "db/PreparedStatement.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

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
// batch at a time: each row is handed to `porFila` as a cursor on it (its
// rowid first, then the table's columns) with its rowid, and `finDeTramo`
// runs once each batch has been read, when the rows read may be changed (a
// table is never changed under its own open reading). The table name is the
// caller's own or checked against the schema. `anadida`, when given, is an
// expression of the program's own read after the table's columns.
void Recorre_Tabla(db::Connection& conexion, const QString& tabla, const SentenciaSQL& filtro,
                   const std::function<void(const db::Cursor& fila, qint64 id)>& porFila,
                   const std::function<void()>& finDeTramo, const QString& anadida = {});

// What a walked row is given when it is marked: values by column name, and
// the key-column count of its new check code.
struct Marcado {
    using Valores = QList<QPair<QString, QVariant>>;
    int indice = 0;
    Valores valores;
};

// Each row of a walk of `tabla` read once for both its line of the
// submission file and, when it is marked, its new check code: the tables
// run to hundreds of thousands of rows. The line is Linea_Envio's with CR LF,
// in Windows-1252; the code is Genera_cNumero's for the row with the marks
// set. A row holding a value that those two read differently from its
// column's declared type goes through them as they are, so both always come
// out as they would give them, failures included.
class LineaYCodigo {
public:
    // Without `marcado` no code is made.
    LineaYCodigo(db::Connection& conexion, const QString& tabla, const Marcado* marcado);

    // Appends the line of the walk's current row to `lineas` (unless null)
    // and gives its code (empty without `marcado`).
    QString lee(const db::Cursor& fila, QByteArray* lineas);

private:
    struct Celda;
    bool leeDirecto(const db::Cursor& fila, QByteArray* lineas, QString& codigo) const;
    QString leePorRegistro(const db::Cursor& fila, QByteArray* lineas);

    QString tabla_;
    db::Recordset registro_;
    bool conCodigo_ = false;
    int indice_ = 0;
    Marcado::Valores valores_;
    // Per column: the text it counts with in the code when the row is
    // marked, or a null string when the column keeps its own value.
    QVector<QString> marcas_;
    QVector<QByteArray> marcasAnsi_;
    bool directo_ = true;
};

// The marks of the rows of one batch of a walk, kept until `graba` writes
// them in one statement: each row noted by its rowid, in rising order, gets
// the marks' values (the same for all) and its own check code in
// `columnaCodigo`. `filtro` is the walk's: the rows it selects between the
// batch's first and last noted rowid are the ones noted, or the work fails
// with the "data changed" error. The caller holds the transaction; names are
// the caller's own or checked against the schema.
class MarcasPorTramo {
public:
    MarcasPorTramo(db::Connection& conexion, const QString& tabla, const SentenciaSQL& filtro,
                   const Marcado::Valores& valores, const QString& columnaCodigo = QStringLiteral("cNumero"));
    ~MarcasPorTramo();
    MarcasPorTramo(const MarcasPorTramo&) = delete;
    MarcasPorTramo& operator=(const MarcasPorTramo&) = delete;

    void anota(qint64 id, const QString& codigo);
    void graba();

private:
    struct Anotadas;
    std::shared_ptr<Anotadas> anotadas_;
    QVariantList parametros_;
    std::unique_ptr<db::PreparedStatement> marca_;
};

// The failure of a preparation whose rows changed under it.
constexpr int ErrorDatosCambiados = 3197;
inline const QString DatosCambiados = QStringLiteral("Los datos de la declaración cambiaron durante la preparación.");

} // namespace ModPreparaEnvio
