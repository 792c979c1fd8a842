/*
 * Converts cell values between QVariant, a tagged Value and the compact Cell records a CellStore
 * keeps. fromVariant gives a QVariant a kind where it has one and boxes anything else. put stores
 * a Value or QVariant as a Cell. Short texts sit inside the cell, longer ones in one shared byte
 * buffer at an offset, and boxed variants in a list by index. valueOf and its callers read a Cell
 * back as a variant or as display text. Buffers that grow to megabytes are advised to use large,
 * prefaulted pages.
 */
#include "db/Cells.h"

#include "values/Currency.h"

#include <QDate>
#include <QDateTime>

#include <cstdint>
#include <cstring>

#include <sys/mman.h>
#include <unistd.h>

namespace db::detail {

namespace {

QString plainCurrency(Currency amount)
{
    // Trailing zeros and then a bare point are cut: a text 12.5000 becomes 12.5, and 3.0000
    // becomes 3.
    QString text = amount.toFixed(4);
    while (text.endsWith(QLatin1Char('0')))
        text.chop(1);
    if (text.endsWith(QLatin1Char('.')))
        text.chop(1);
    return text;
}

QString dateText(const QDate& date)
{
    return date.toString(QStringLiteral("dd/MM/yyyy"));
}

// The text of a value that has no kind of its own.
QString boxedText(const QVariant& value)
{
    if (value.isNull() || !value.isValid())
        return {};
    if (value.typeId() == QMetaType::QDateTime) {
        const QDateTime at = value.toDateTime();
        // A date-time at exactly midnight shows as the date alone.
        if (at.time() == QTime(0, 0))
            return dateText(at.date());
        return at.toString(QStringLiteral("dd/MM/yyyy HH:mm:ss"));
    }
    return value.toString();
}

Value boxed(const QVariant& variant) { return Value::ofBoxed(variant); }
Value integer(Kind kind, qint64 number) { return Value::ofInteger(kind, number); }
Value real(Kind kind, double number) { return Value::ofReal(kind, number); }

// The kind of a QVariant, when it has one; a null text or an invalid date
// stays boxed, so that it reads back exactly as it was set.
Value fromVariant(const QVariant& variant)
{
    if (!variant.isValid())
        return {};
    // A null variant stays boxed, so it reads back as a null of its own type.
    if (variant.isNull())
        return boxed(variant);
    if (variant.metaType() == QMetaType::fromType<Currency>())
        return integer(Kind::Currency, variant.value<Currency>().scaled());
    switch (variant.typeId()) {
    case QMetaType::UChar:
        return integer(Kind::Byte, variant.value<quint8>());
    case QMetaType::Short:
        return integer(Kind::Short, variant.value<qint16>());
    case QMetaType::Int:
        return integer(Kind::Long, variant.toInt());
    case QMetaType::LongLong:
        return integer(Kind::LongLong, variant.toLongLong());
    case QMetaType::Float:
        return real(Kind::Single, variant.toFloat());
    case QMetaType::Double:
        return real(Kind::Double, variant.toDouble());
    case QMetaType::Bool:
        return integer(Kind::YesNo, variant.toBool() ? 1 : 0);
    case QMetaType::QDate: {
        const QDate date = variant.toDate();
        // A valid date is stored as its Julian day; an invalid one stays boxed.
        return date.isValid() ? integer(Kind::Date, date.toJulianDay()) : boxed(variant);
    }
    default:
        return boxed(variant);
    }
}

// Large pages for the memory pages that [data, data + bytes) lies on, made
// present at once rather than fault by fault. The advice changes how the
// memory is backed, never what it holds, so it is safe on the neighbours
// the rounding may take in.
void adviseLargePages(const void* data, std::size_t bytes)
{
    static const std::uintptr_t page = std::uintptr_t(sysconf(_SC_PAGESIZE));
    // Rounding out to whole pages: with 4096-byte pages, data at 0x1010 and 100 bytes give begin
    // 0x1000 and end 0x2000.
    const auto begin = reinterpret_cast<std::uintptr_t>(data) & ~(page - 1);
    const auto end = (reinterpret_cast<std::uintptr_t>(data) + bytes + page - 1) & ~(page - 1);
    void* const range = reinterpret_cast<void*>(begin);
#ifdef MADV_HUGEPAGE
    madvise(range, end - begin, MADV_HUGEPAGE);
#endif
#ifdef MADV_POPULATE_WRITE
    madvise(range, end - begin, MADV_POPULATE_WRITE);
#endif
    // Keeps range used when the platform defines neither advice.
    Q_UNUSED(range);
}

// Runs `grow` on `buffer` (a QVector or a QByteArray); once the buffer has
// grown to megabytes, each new block of it is advised before the values to
// come touch it.
template <typename Buffer, typename Grow>
void growInLargePages(Buffer& buffer, Grow grow)
{
    // The threshold is 4 MiB.
    constexpr std::size_t large = 4u << 20;
    const qsizetype capacity = buffer.capacity();
    grow();
    const std::size_t bytes = std::size_t(buffer.capacity()) * sizeof(*buffer.constData());
    // Advice is given only when grow reallocated (the capacity changed) and the new capacity
    // reaches 4 MiB; growing within the old capacity advises nothing.
    if (buffer.capacity() != capacity && bytes >= large)
        adviseLargePages(buffer.constData(), bytes);
}

} // namespace

void appendCells(QVector<Cell>& cells, qsizetype count)
{
    // Adds count default cells at the end.
    growInLargePages(cells, [&] { cells.resize(cells.size() + count); });
}

Value Value::ofInteger(Kind kind, qint64 number)
{
    Value value;
    value.kind = kind;
    value.integer = number;
    return value;
}

Value Value::ofReal(Kind kind, double number)
{
    Value value;
    value.kind = kind;
    value.real = number;
    return value;
}

Value Value::ofText(QByteArrayView utf8)
{
    Value value;
    value.kind = Kind::Text;
    value.text = utf8;
    return value;
}

Value Value::ofBoxed(QVariant variant)
{
    Value value;
    value.kind = Kind::Boxed;
    value.boxed = std::move(variant);
    return value;
}

QVariant Value::toVariant() const
{
    switch (kind) {
    case Kind::Null:
        return {};
    case Kind::Text:
        return QString::fromUtf8(text);
    case Kind::Byte:
        return QVariant::fromValue(quint8(integer));
    case Kind::Short:
        return QVariant::fromValue(qint16(integer));
    case Kind::Long:
        return QVariant::fromValue(qint32(integer));
    case Kind::LongLong:
        return QVariant::fromValue(integer);
    case Kind::Single:
        return QVariant(float(real));
    case Kind::Double:
        return QVariant(real);
    case Kind::Currency:
        return QVariant::fromValue(Currency::fromScaled(integer));
    case Kind::Date:
        return QDate::fromJulianDay(integer);
    case Kind::YesNo:
        return QVariant(integer != 0);
    case Kind::Boxed:
        break;
    }
    return boxed;
}

QString Value::toText() const
{
    switch (kind) {
    case Kind::Null:
        return {};
    case Kind::Text:
        return QString::fromUtf8(text);
    case Kind::Byte:
    case Kind::Short:
    case Kind::Long:
    case Kind::LongLong:
        return QString::number(integer);
    case Kind::Single:
        // Single shows 7 significant digits and Double 15.
        return QString::number(float(real), 'g', 7);
    case Kind::Double:
        return QString::number(real, 'g', 15);
    case Kind::Currency:
        return plainCurrency(Currency::fromScaled(integer));
    case Kind::Date:
        return dateText(QDate::fromJulianDay(integer));
    case Kind::YesNo:
        // YesNo shows True or False, whatever the nonzero value.
        return integer != 0 ? QStringLiteral("True") : QStringLiteral("False");
    case Kind::Boxed:
        break;
    }
    return boxedText(boxed);
}

QString textOfVariant(const QVariant& value)
{
    return fromVariant(value).toText();
}

// ---- CellStore ------------------------------------------------------------------

Cell CellStore::putText(QByteArrayView utf8, const Cell* previous)
{
    Cell cell;
    cell.kind = Kind::Text;
    // size always holds the byte length, and bytesOf uses it to tell inline from stored text.
    cell.size = quint32(utf8.size());
    // Text that fits the cell's own bytes is copied there and takes nothing from texts_.
    if (utf8.size() <= qsizetype(sizeof cell.bytes)) {
        std::memcpy(cell.bytes, utf8.data(), size_t(utf8.size()));
        return cell;
    }
    // When the previous cell holds the same long text, its offset is reused and no bytes are
    // appended, so repeated values share one copy.
    if (previous && previous->kind == Kind::Text && previous->size == cell.size && bytesOf(*previous) == utf8) {
        cell.integer = previous->integer;
        return cell;
    }
    // A new long text starts at the current end of texts_, and that offset goes into integer.
    cell.integer = texts_.size();
    growInLargePages(texts_, [&] { texts_.append(utf8.data(), utf8.size()); });
    return cell;
}

Cell CellStore::put(const Value& value)
{
    Cell cell;
    cell.kind = value.kind;
    switch (value.kind) {
    case Kind::Null:
        break;
    case Kind::Text:
        return putText(value.text);
    case Kind::Single:
    case Kind::Double:
        cell.real = value.real;
        break;
    case Kind::Boxed:
        // A boxed cell's size holds its index in boxed_.
        cell.size = quint32(boxed_.size());
        boxed_.append(value.boxed);
        break;
    default:
        cell.integer = value.integer;
        break;
    }
    return cell;
}

Cell CellStore::put(const QVariant& variant)
{
    // A non-null QString goes straight to UTF-8 text; a null one falls through to fromVariant and
    // stays boxed.
    if (variant.typeId() == QMetaType::QString) {
        const QString text = variant.toString();
        if (!text.isNull())
            return putText(text.toUtf8());
    }
    return put(fromVariant(variant));
}

QByteArrayView CellStore::bytesOf(const Cell& cell) const
{
    if (cell.size <= sizeof cell.bytes)
        return QByteArrayView(cell.bytes, cell.size);
    // The view points into texts_, so it holds only until texts_ next grows.
    return QByteArrayView(texts_.constData() + cell.integer, cell.size);
}

Value CellStore::valueOf(const Cell& cell) const
{
    Value value;
    value.kind = cell.kind;
    switch (cell.kind) {
    case Kind::Null:
        break;
    case Kind::Text:
        value.text = bytesOf(cell);
        break;
    case Kind::Single:
    case Kind::Double:
        value.real = cell.real;
        break;
    case Kind::Boxed:
        // The boxed variant is fetched by the index that put left in size.
        value.boxed = boxed_.at(cell.size);
        break;
    default:
        value.integer = cell.integer;
        break;
    }
    return value;
}

QVariant CellStore::variant(const Cell& cell) const
{
    return valueOf(cell).toVariant();
}

QString CellStore::text(const Cell& cell) const
{
    return valueOf(cell).toText();
}

} // namespace db::detail
