#include "db/Recordset.h"

#include "db/DbError.h"
#include "values/Currency.h"

#include <QDate>
#include <QDateTime>

namespace db {

namespace {

[[noreturn]] void throwNoCurrentRecord()
{
    throw DbError(DbError::NoCurrentRecord, QStringLiteral("No current record."));
}

[[noreturn]] void throwItemNotFound(const QString& what)
{
    throw DbError(DbError::ItemNotFound, QStringLiteral("Item not found in this collection: %1").arg(what));
}

QString plainCurrency(Currency amount)
{
    QString text = amount.toFixed(4);
    while (text.endsWith(QLatin1Char('0')))
        text.chop(1);
    if (text.endsWith(QLatin1Char('.')))
        text.chop(1);
    return text;
}

} // namespace

Recordset::Recordset(QVector<Field> columns, QVector<QVector<QVariant>> rows)
    : columns_(std::move(columns))
    , rows_(std::move(rows))
{
    for (auto& column : columns_)
        column.value = QVariant();
}

void Recordset::moveNext()
{
    if (eof())
        throwNoCurrentRecord();
    ++position_;
}

void Recordset::movePrevious()
{
    if (bof())
        throwNoCurrentRecord();
    --position_;
}

void Recordset::setPosition(int row)
{
    if (row < 0 || row >= rows_.size())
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
    if (eof() || bof())
        throwNoCurrentRecord();
}

Field Recordset::field(int index) const
{
    const int column = checkedColumn(index);
    checkCurrentRow();
    Field f = columns_[column];
    f.value = rows_[position_][column];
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
    return rows_[position_][column];
}

QVariant Recordset::value(const QString& name) const
{
    return value(checkedColumn(name));
}

void Recordset::setValue(int index, const QVariant& value)
{
    const int column = checkedColumn(index);
    checkCurrentRow();
    rows_[position_][column] = value;
}

void Recordset::setValue(const QString& name, const QVariant& value)
{
    setValue(checkedColumn(name), value);
}

QString Recordset::text(const QString& name) const
{
    return textOf(value(name));
}

QVariant Recordset::valueAt(int row, int column) const
{
    if (row < 0 || row >= rows_.size())
        throwItemNotFound(QString::number(row));
    return rows_[row][checkedColumn(column)];
}

QString Recordset::textOf(const QVariant& value)
{
    if (value.isNull() || !value.isValid())
        return {};
    switch (value.typeId()) {
    case QMetaType::Bool:
        return value.toBool() ? QStringLiteral("True") : QStringLiteral("False");
    case QMetaType::UChar:   // Byte: a number, not a character
        return QString::number(value.toUInt());
    case QMetaType::Double:
        return QString::number(value.toDouble(), 'g', 15);
    case QMetaType::Float:
        return QString::number(value.toFloat(), 'g', 7);
    case QMetaType::QDate:
        return value.toDate().toString(QStringLiteral("dd/MM/yyyy"));
    case QMetaType::QDateTime: {
        const QDateTime at = value.toDateTime();
        if (at.time() == QTime(0, 0))
            return at.date().toString(QStringLiteral("dd/MM/yyyy"));
        return at.toString(QStringLiteral("dd/MM/yyyy HH:mm:ss"));
    }
    default:
        break;
    }
    if (value.metaType() == QMetaType::fromType<Currency>())
        return plainCurrency(value.value<Currency>());
    return value.toString();
}

} // namespace db
