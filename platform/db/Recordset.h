#pragma once
// The rows of one query, held in memory, with a current position as the
// programs expect of a record set: Eof after the last row, Bof before the
// first, fields found by name without regard to case or by index. A record
// set can also be built by the program (Connection::newRecord) to hold a row
// that is about to be written.
//
// Rows are held compactly (about 16 bytes a value, texts as UTF-8) and a
// value is made a QVariant only when read; a caller that walks the rows
// once and keeps none of them reads them through a Cursor instead.

#include "db/Cells.h"
#include "db/Field.h"

#include <QStringList>
#include <QVariant>
#include <QVector>

namespace db {

class Statement;

class Recordset {
public:
    Recordset() = default;
    Recordset(QVector<Field> columns, QVector<QVector<QVariant>> rows);

    int fieldCount() const { return int(columns_.size()); }
    int recordCount() const { return rowCount_; }
    bool isEmpty() const { return rowCount_ == 0; }
    bool eof() const { return rowCount_ == 0 || position_ >= rowCount_; }
    bool bof() const { return rowCount_ == 0 || position_ < 0; }

    void moveFirst() { position_ = 0; }
    void moveLast() { position_ = rowCount_ - 1; }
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
    QString text(int index) const;

    // Any row's value without moving the position (for views of all rows);
    // 3265 for a row or column outside the record set.
    QVariant valueAt(int row, int column) const;
    // Its text as textOf gives it, without a QVariant in between.
    QString textAt(int row, int column) const;

    // The text form of a value as text() gives it.
    static QString textOf(const QVariant& value);

private:
    friend class Statement;   // fills it with a query's rows

    int checkedColumn(int index) const;
    int checkedColumn(const QString& name) const;
    void checkCurrentRow() const;
    const detail::Cell& cellAt(int row, int column) const;
    void appendRow(const Statement& statement);

    QVector<Field> columns_;
    // Row after row, fieldCount() cells each.
    QVector<detail::Cell> cells_;
    detail::CellStore store_;
    int rowCount_ = 0;
    int position_ = 0;
};

} // namespace db
