#pragma once
// The rows of one query, held in memory, with a current position as the
// programs expect of a record set: Eof after the last row, Bof before the
// first, fields found by name without regard to case or by index. A record
// set can also be built by the program (Connection::newRecord) to hold a row
// that is about to be written.

#include "db/Field.h"

#include <QStringList>
#include <QVariant>
#include <QVector>

namespace db {

class Recordset {
public:
    Recordset() = default;
    Recordset(QVector<Field> columns, QVector<QVector<QVariant>> rows);

    int fieldCount() const { return int(columns_.size()); }
    int recordCount() const { return int(rows_.size()); }
    bool isEmpty() const { return rows_.isEmpty(); }
    bool eof() const { return rows_.isEmpty() || position_ >= rows_.size(); }
    bool bof() const { return rows_.isEmpty() || position_ < 0; }

    void moveFirst() { position_ = 0; }
    void moveLast() { position_ = int(rows_.size()) - 1; }
    // One row on or back; 3021 when already at Eof (or Bof going back).
    void moveNext();
    void movePrevious();
    // Zero-based row position, as the programs' AbsolutePosition minus one.
    int position() const { return position_; }
    // 3021 for a row outside the record set.
    void setPosition(int row);

    // The columns with their types; the values of these are not used.
    const QVector<Field>& columns() const { return columns_; }
    QStringList columnNames() const;
    // Index of a column by name without regard to case, -1 when absent.
    int indexOf(const QString& name) const;

    // Fields and values of the current row. Throw DbError 3021 (no current
    // record) at Eof or Bof and 3265 (item not found) for an unknown column.
    Field field(int index) const;
    Field field(const QString& name) const;
    QVariant value(int index) const;
    QVariant value(const QString& name) const;
    void setValue(int index, const QVariant& value);
    void setValue(const QString& name, const QVariant& value);

    // Convenience: the current row's value as text ("" for Null). Numbers
    // and Currency in plain form ("1234.5"), dates "dd/MM/yyyy" (with
    // " HH:mm:ss" when they have a time), Yes/No as "True"/"False".
    QString text(const QString& name) const;

    // Any row's value without moving the position (for views of all rows);
    // 3265 for a row or column outside the record set.
    QVariant valueAt(int row, int column) const;

    // The text form of a value as text() gives it.
    static QString textOf(const QVariant& value);

private:
    int checkedColumn(int index) const;
    int checkedColumn(const QString& name) const;
    void checkCurrentRow() const;

    QVector<Field> columns_;
    QVector<QVector<QVariant>> rows_;
    int position_ = 0;
};

} // namespace db
