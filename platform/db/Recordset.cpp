/*
 * Holds the rows of one query in memory as a flat, row-major vector of compact cells, with a
 * current position that the navigation methods move and check. Values go into the cell store when
 * rows are added and come back out as QVariant or text only when read. Rows arrive either as
 * QVariant lists through the constructor or one at a time from a Statement through appendRow.
 * Every read of the current row checks the column first and the position second, so an unknown
 * column is reported even at Eof.
 */
#include "db/Recordset.h"

#include "db/DbError.h"
#include "db/Statement.h"

namespace db {

namespace {

[[noreturn]] void throwNoCurrentRecord()
{
    throw DbError(DbError::NoCurrentRecord, QStringLiteral("No current record."));
}

} // namespace

// A row shorter than the columns is filled with Nulls.
Recordset::Recordset(QVector<Field> columns, QVector<QVector<QVariant>> rows)
    : columns_(std::move(columns))
    , rowCount_(int(rows.size()))
{
    // The columns keep only names and types; each row's values live in cells_, so any value
    // carried in with the columns is dropped.
    for (auto& column : columns_)
        column.value = QVariant();
    // Room for rows times columns cells, so filling it needs no reallocation.
    cells_.reserve(qsizetype(rowCount_) * columns_.size());
    for (const auto& row : rows) {
        // A row longer than the columns loses its extra values, because only the first
        // fieldCount() are read.
        for (int column = 0; column < columns_.size(); ++column)
            cells_ << (column < row.size() ? store_.put(row[column]) : detail::Cell());
    }
}

void Recordset::appendRow(const Statement& statement)
{
    const int count = int(columns_.size());
    const qsizetype start = cells_.size();
    // The row's cells are added before they are filled, so `start` is the index of its first cell
    // and each cell is written in place.
    detail::appendCells(cells_, count);
    for (int column = 0; column < count; ++column) {
        const detail::Value value = statement.read(column, columns_[column].type);
        // The same column of the row before, whose text this one may share.
        const detail::Cell* above = rowCount_ > 0 ? &cells_[start - count + column] : nullptr;
        // With 3 columns and one row already held, start is 3, and column 1 sees the cell at 3 - 3
        // + 1 = 1 as the one above it.
        cells_[start + column] = value.kind == detail::Kind::Text ? store_.putText(value.text, above) : store_.put(value);
    }
    // Counted only after its cells are written, so during the loop rowCount_ still counts the rows
    // before this one, as the test for `above` needs.
    ++rowCount_;
}

const detail::Cell& Recordset::cellAt(int row, int column) const
{
    // No bounds check is made here; callers check row and column first. With 3 columns, row 2
    // column 1 is cell 7.
    return cells_[qsizetype(row) * columns_.size() + column];
}

void Recordset::moveNext()
{
    // From the last row this still moves, to rowCount_, which is Eof; only a move from Eof throws.
    if (eof())
        throwNoCurrentRecord();
    ++position_;
}

void Recordset::movePrevious()
{
    // From row 0 this moves to -1, which is Bof.
    if (bof())
        throwNoCurrentRecord();
    --position_;
}

void Recordset::setPosition(int row)
{
    if (row < 0 || row >= rowCount_)
        throwNoCurrentRecord();
    position_ = row;
}

QStringList Recordset::columnNames() const
{
    QStringList names;
    for (const auto& column : columns_)
        names << column.name;
    return names;
}

int Recordset::indexOf(const QString& name) const
{
    for (int i = 0; i < columns_.size(); ++i) {
        // With two names that differ only in case, the first one wins.
        if (columns_[i].name.compare(name, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

int Recordset::checkedColumn(int index) const
{
    if (index < 0 || index >= columns_.size())
        throwItemNotFound(QString::number(index));
    return index;
}

int Recordset::checkedColumn(const QString& name) const
{
    const int index = indexOf(name);
    if (index < 0)
        throwItemNotFound(name);
    return index;
}

void Recordset::checkCurrentRow() const
{
    // For an empty record set both tests are true, so every read of the current row throws.
    if (eof() || bof())
        throwNoCurrentRecord();
}

Field Recordset::field(int index) const
{
    const int column = checkedColumn(index);
    checkCurrentRow();
    // The column's name, type and size are copied, and only its value is taken from the row.
    Field f = columns_[column];
    f.value = store_.variant(cellAt(position_, column));
    return f;
}

Field Recordset::field(const QString& name) const
{
    return field(checkedColumn(name));
}

QVariant Recordset::value(int index) const
{
    const int column = checkedColumn(index);
    checkCurrentRow();
    return store_.variant(cellAt(position_, column));
}

QVariant Recordset::value(const QString& name) const
{
    return value(checkedColumn(name));
}

void Recordset::setValue(int index, const QVariant& value)
{
    const int column = checkedColumn(index);
    checkCurrentRow();
    // The value is stored as given, with no conversion to the column's type.
    cells_[qsizetype(position_) * columns_.size() + column] = store_.put(value);
}

void Recordset::setValue(const QString& name, const QVariant& value)
{
    setValue(checkedColumn(name), value);
}

QString Recordset::text(const QString& name) const
{
    return text(checkedColumn(name));
}

QString Recordset::text(int index) const
{
    const int column = checkedColumn(index);
    checkCurrentRow();
    return store_.text(cellAt(position_, column));
}

QVariant Recordset::valueAt(int row, int column) const
{
    // A bad row is reported as item not found here, not as no current record, since this read does
    // not use the position.
    if (row < 0 || row >= rowCount_)
        throwItemNotFound(QString::number(row));
    return store_.variant(cellAt(row, checkedColumn(column)));
}

QString Recordset::textAt(int row, int column) const
{
    if (row < 0 || row >= rowCount_)
        throwItemNotFound(QString::number(row));
    return store_.text(cellAt(row, checkedColumn(column)));
}

QString Recordset::textOf(const QVariant& value)
{
    return detail::textOfVariant(value);
}

} // namespace db
