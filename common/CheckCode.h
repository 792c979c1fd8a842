#pragma once
// The six-digit record check code (`cNumero`) that every writer of a stored
// row computes from the row's other columns and keeps in its last column.
// The same row gives the same code in every program: the result depends only
// on the columns' values, their declared types and k.

#include "db/Recordset.h"

#include <QByteArrayView>
#include <QString>

namespace db {
class Connection;
}

namespace ModFuncionesGenerales {

// The code of the current row of `row`, whose columns stand in table order
// and whose last column is the check-code column itself. The first three
// digits come from the numeric sum of the first k columns (the key), the
// last three from a position-weighted sum of the character codes of the
// columns after them. Reads the row and changes nothing.
//
// Throws db::DbError 3265 (item not found) for k below 0 or above the number
// of columns, and 3021 when the record set has no current row.
QString Genera_cNumero(const db::Recordset& row, int k);

// The text a column's value counts with: what the code reads of the field.
QString Texto_Del_Campo(const db::Field& field);

// The same code added up column by column from the columns' texts, for a
// writer that already holds each text and need not read the row again.
// Genera_cNumero is built on it. The first k columns go to clave(), the
// columns after them but the code column to resto().
class SumasDelCodigo {
public:
    void clave(const QString& text);
    // A key text of ASCII characters only.
    void claveAscii(QByteArrayView text);
    void resto(const QString& text);
    // A text in Windows-1252 bytes (ansi::encode of the column's text): each
    // character counts by its code in that code page.
    void restoAnsi(QByteArrayView bytes);
    QString codigo() const;
    // The same six digits written at `seis`.
    void cifras(char* seis) const;

private:
    double keySum_ = 0;
    qint64 characterSum_ = 0;
};

// Defines the SQL function cNumero(table, k, v1, ..., vn) on the connection,
// for statements that write many rows at once (INSERT ... SELECT): the code
// of a row of `table` whose columns before the code hold v1 ... vn, counted
// as Genera_cNumero counts a row of those values; for values given as the
// columns keep them, that is the code of the row read back. Every column but
// the code is given, in table order. Errors as Genera_cNumero's fail the
// statement.
void Define_cNumero(db::Connection& conexion);

} // namespace ModFuncionesGenerales
