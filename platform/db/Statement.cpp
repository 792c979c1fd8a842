#include "db/Statement.h"

#include "values/Currency.h"

#include <QDate>
#include <QDateTime>

#include <sqlite3.h>

#include <cmath>
#include <cstdlib>
#include <limits>

namespace db {

namespace {

const char* const DateFormat = "yyyy-MM-dd";
const char* const DateTimeFormat = "yyyy-MM-dd HH:mm:ss";

// ---- reading values back by declared type ----------------------------------

using detail::Kind;
using detail::Value;

QByteArrayView columnBytes(sqlite3_stmt* st, int col)
{
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(st, col));
    return QByteArrayView(text, sqlite3_column_bytes(st, col));
}

QString columnText(sqlite3_stmt* st, int col)
{
    return QString::fromUtf8(columnBytes(st, col));
}

template <typename T>
bool fits(qint64 value)
{
    return value >= qint64(std::numeric_limits<T>::min()) && value <= qint64(std::numeric_limits<T>::max());
}

Value integer(Kind kind, qint64 number) { return Value::ofInteger(kind, number); }
Value real(Kind kind, double number) { return Value::ofReal(kind, number); }
Value boxed(QVariant variant) { return Value::ofBoxed(std::move(variant)); }

Value narrowestInteger(qint64 value)
{
    return integer(fits<qint32>(value) ? Kind::Long : Kind::LongLong, value);
}

// What the column holds, by SQLite's storage class alone.
Value storedValue(sqlite3_stmt* st, int col)
{
    switch (sqlite3_column_type(st, col)) {
    case SQLITE_INTEGER:
        return narrowestInteger(sqlite3_column_int64(st, col));
    case SQLITE_FLOAT:
        return real(Kind::Double, sqlite3_column_double(st, col));
    case SQLITE_TEXT:
        return Value::ofText(columnBytes(st, col));
    case SQLITE_BLOB:
        return boxed(QByteArray(static_cast<const char*>(sqlite3_column_blob(st, col)), sqlite3_column_bytes(st, col)));
    default:
        return {};
    }
}

bool isNumber(sqlite3_stmt* st, int col)
{
    const int storage = sqlite3_column_type(st, col);
    return storage == SQLITE_INTEGER || storage == SQLITE_FLOAT;
}

template <typename T>
constexpr Kind kindOf()
{
    if constexpr (std::is_same_v<T, quint8>)
        return Kind::Byte;
    else if constexpr (std::is_same_v<T, qint16>)
        return Kind::Short;
    else
        return Kind::Long;
}

// An integer column; a real stored there is rounded half to even as the
// engine converted it, and a value too wide for the type keeps its width
// rather than wrapping.
template <typename T>
Value integerValue(sqlite3_stmt* st, int col)
{
    if (!isNumber(st, col))
        return storedValue(st, col);
    qint64 value = 0;
    if (sqlite3_column_type(st, col) == SQLITE_INTEGER) {
        value = sqlite3_column_int64(st, col);
    } else {
        const double rounded = std::nearbyint(sqlite3_column_double(st, col));
        if (!(std::fabs(rounded) < 9.2e18))
            return real(Kind::Double, rounded);
        value = qint64(rounded);
    }
    return fits<T>(value) ? integer(kindOf<T>(), value) : narrowestInteger(value);
}

Value currencyValue(sqlite3_stmt* st, int col)
{
    if (sqlite3_column_type(st, col) == SQLITE_INTEGER) {
        const qint64 units = sqlite3_column_int64(st, col);
        if (std::llabs(units) <= std::numeric_limits<qint64>::max() / Currency::Scale)
            return integer(Kind::Currency, Currency::fromInt(units).scaled());
    } else if (sqlite3_column_type(st, col) == SQLITE_FLOAT) {
        const double amount = sqlite3_column_double(st, col);
        if (std::fabs(amount) < 9.2e14)
            return integer(Kind::Currency, Currency::fromDouble(amount).scaled());
    } else if (sqlite3_column_type(st, col) == SQLITE_TEXT) {
        if (const auto parsed = Currency::parse(columnText(st, col)))
            return integer(Kind::Currency, parsed->scaled());
    }
    return storedValue(st, col);
}

// "yyyy-MM-dd" read by hand: the general parser is slow, and lists read
// many dates.
QDate isoDate(QByteArrayView text)
{
    if (text.size() != 10 || text.at(4) != '-' || text.at(7) != '-')
        return {};
    int parts[3] = {0, 0, 0};
    const int start[3] = {0, 5, 8};
    const int length[3] = {4, 2, 2};
    for (int part = 0; part < 3; ++part) {
        for (int i = start[part]; i < start[part] + length[part]; ++i) {
            const char c = text.at(i);
            if (c < '0' || c > '9')
                return {};
            parts[part] = parts[part] * 10 + (c - '0');
        }
    }
    return QDate(parts[0], parts[1], parts[2]);
}

bool isBlank(char c)
{
    return c == ' ' || (c >= '\t' && c <= '\r');
}

// Dates are ISO text; a date without a time reads back as a QDate.
Value dateTimeValue(sqlite3_stmt* st, int col)
{
    if (sqlite3_column_type(st, col) != SQLITE_TEXT)
        return storedValue(st, col);
    QByteArrayView bytes = columnBytes(st, col);
    while (!bytes.isEmpty() && isBlank(bytes.front()))
        bytes = bytes.sliced(1);
    while (!bytes.isEmpty() && isBlank(bytes.back()))
        bytes.chop(1);
    const QDate date = isoDate(bytes);
    if (date.isValid())
        return integer(Kind::Date, date.toJulianDay());
    // Blanks beyond ASCII are trimmed as well.
    const QString text = columnText(st, col).trimmed();
    const QDate trimmed = text.size() == 10 ? isoDate(text.toLatin1()) : QDate();
    if (trimmed.isValid())
        return integer(Kind::Date, trimmed.toJulianDay());
    QDateTime at = QDateTime::fromString(text, QLatin1String(DateTimeFormat));
    if (!at.isValid())
        at = QDateTime::fromString(text, Qt::ISODateWithMs);
    return at.isValid() ? boxed(at) : boxed(text);
}

Value readColumn(sqlite3_stmt* st, int col, FieldType type)
{
    const int storage = sqlite3_column_type(st, col);
    if (storage == SQLITE_NULL || storage == SQLITE_BLOB)
        return storedValue(st, col);
    switch (type) {
    case FieldType::Text:
    case FieldType::Memo:
    case FieldType::Decimal:
        return Value::ofText(columnBytes(st, col));
    case FieldType::Byte:
        return integerValue<quint8>(st, col);
    case FieldType::Short:
        return integerValue<qint16>(st, col);
    case FieldType::Long:
    case FieldType::Counter:
        return integerValue<qint32>(st, col);
    case FieldType::Currency:
        return currencyValue(st, col);
    case FieldType::Single:
        return isNumber(st, col) ? real(Kind::Single, float(sqlite3_column_double(st, col))) : storedValue(st, col);
    case FieldType::Double:
        return isNumber(st, col) ? real(Kind::Double, sqlite3_column_double(st, col)) : storedValue(st, col);
    case FieldType::DateTime:
        return dateTimeValue(st, col);
    case FieldType::YesNo:
        return isNumber(st, col) ? integer(Kind::YesNo, sqlite3_column_double(st, col) != 0) : storedValue(st, col);
    case FieldType::Unknown:
        break;
    }
    return storedValue(st, col);
}

// ---- binding parameters -----------------------------------------------------

// The text stays in `kept` while it is bound, so SQLite need not copy it.
int bindText(sqlite3_stmt* st, int index, const QString& text, QVector<QByteArray>& kept)
{
    kept << text.toUtf8();
    const QByteArray& utf8 = kept.constLast();
    return sqlite3_bind_text64(st, index, utf8.constData(), sqlite3_uint64(utf8.size()), SQLITE_STATIC, SQLITE_UTF8);
}

int bindValue(sqlite3_stmt* st, int index, const QVariant& value, QVector<QByteArray>& kept)
{
    if (!value.isValid() || value.isNull())
        return sqlite3_bind_null(st, index);
    if (value.metaType() == QMetaType::fromType<Currency>())
        return sqlite3_bind_double(st, index, value.value<Currency>().toDouble());
    switch (value.typeId()) {
    case QMetaType::Bool:
        return sqlite3_bind_int(st, index, value.toBool() ? 1 : 0);
    case QMetaType::Char:
    case QMetaType::SChar:
    case QMetaType::UChar:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Long:
    case QMetaType::ULong:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
        return sqlite3_bind_int64(st, index, value.toLongLong());
    case QMetaType::Float:
    case QMetaType::Double:
        return sqlite3_bind_double(st, index, value.toDouble());
    case QMetaType::QDate: {
        const QDate date = value.toDate();
        return date.isValid() ? bindText(st, index, date.toString(QLatin1String(DateFormat)), kept) : sqlite3_bind_null(st, index);
    }
    case QMetaType::QDateTime: {
        const QDateTime at = value.toDateTime();
        return at.isValid() ? bindText(st, index, at.toString(QLatin1String(DateTimeFormat)), kept) : sqlite3_bind_null(st, index);
    }
    case QMetaType::QByteArray: {
        const QByteArray bytes = value.toByteArray();
        return sqlite3_bind_blob64(st, index, bytes.constData(), sqlite3_uint64(bytes.size()), SQLITE_TRANSIENT);
    }
    case QMetaType::QString:
        return bindText(st, index, value.toString(), kept);
    default:
        if (value.canConvert<QString>())
            return bindText(st, index, value.toString(), kept);
        throwCommandError(QStringLiteral("A parameter of type %1 cannot be bound.").arg(QLatin1String(value.typeName())));
    }
}
} // namespace

void throwSqliteError(sqlite3* db, bool whileOpening)
{
    const QString message = db ? QString::fromUtf8(sqlite3_errmsg(db)) : QStringLiteral("out of memory");
    const int code = db ? sqlite3_extended_errcode(db) : SQLITE_NOMEM;
    throw DbError(errorNumberForSqlite(code, message, whileOpening), message);
}

void throwCommandError(const QString& description)
{
    throw DbError(DbError::CommandError, description);
}

void throwNotOpen()
{
    throwCommandError(QStringLiteral("The connection is not open."));
}

void Statement::Finalize::operator()(sqlite3_stmt* statement) const
{
    sqlite3_finalize(statement);
}

Statement::Statement(sqlite3* db, const QString& sql)
    : db_(db)
{
    if (!db_)
        throwNotOpen();
    const QByteArray utf8 = sql.toUtf8();
    const char* tail = nullptr;
    stmt_ = prepare(utf8.constData(), int(utf8.size()), &tail);
    if (!stmt_)
        throwCommandError(QStringLiteral("Invalid SQL statement; expected 'DELETE', 'INSERT', 'PROCEDURE', 'SELECT', or 'UPDATE'."));
    const int rest = int(utf8.constData() + utf8.size() - tail);
    if (rest > 0 && prepare(tail, rest, nullptr))
        throwCommandError(QStringLiteral("Characters found after end of SQL statement."));
}

Statement::~Statement() = default;

Statement::Handle Statement::prepare(const char* text, int bytes, const char** tail)
{
    sqlite3_stmt* raw = nullptr;
    const int rc = sqlite3_prepare_v2(db_, text, bytes, &raw, tail);
    Handle handle(raw);
    if (rc != SQLITE_OK)
        throwSqliteError(db_);
    return handle;
}

void Statement::bind(const QVariantList& params)
{
    const int expected = sqlite3_bind_parameter_count(stmt_.get());
    if (params.size() < expected)
        throw DbError(DbError::UnknownField, QStringLiteral("Too few parameters. Expected %1.").arg(expected));
    if (params.size() > expected)
        throwCommandError(QStringLiteral("Too many parameters. Expected %1.").arg(expected));
    boundTexts_.clear();
    boundTexts_.reserve(expected);
    for (int i = 0; i < expected; ++i) {
        try {
            if (bindValue(stmt_.get(), i + 1, params[i], boundTexts_) != SQLITE_OK)
                throwSqliteError(db_);
        } catch (...) {
            // No value may stay bound to a text that is gone.
            sqlite3_clear_bindings(stmt_.get());
            boundTexts_.clear();
            throw;
        }
    }
}

bool Statement::step()
{
    const int rc = sqlite3_step(stmt_.get());
    if (rc == SQLITE_ROW)
        return true;
    if (rc == SQLITE_DONE)
        return false;
    throwSqliteError(db_);
}

void Statement::reset()
{
    // The code of the last step was met (and thrown) there already. The
    // values stay bound (and their texts kept) until the next bind, which
    // replaces every one of them.
    sqlite3_reset(stmt_.get());
}

const QVector<Field>& Statement::columns() const
{
    const int preparation = sqlite3_stmt_status(stmt_.get(), SQLITE_STMTSTATUS_REPREPARE, 0);
    if (preparation == columnsOfPreparation_)
        return columns_;
    columns_.clear();
    const int count = sqlite3_column_count(stmt_.get());
    for (int i = 0; i < count; ++i) {
        const QString declared = QString::fromUtf8(sqlite3_column_decltype(stmt_.get(), i));
        Field field;
        field.name = QString::fromUtf8(sqlite3_column_name(stmt_.get(), i));
        field.type = fieldTypeFromDeclared(declared);
        field.size = declaredSize(declared);
        columns_ << field;
    }
    columnsOfPreparation_ = preparation;
    return columns_;
}

detail::Value Statement::read(int column, FieldType type) const
{
    return readColumn(stmt_.get(), column, type);
}

QVariant Statement::value(int column, FieldType type) const
{
    return read(column, type).toVariant();
}

QString Statement::text(int column, FieldType type) const
{
    return read(column, type).toText();
}

Recordset Statement::readAll()
{
    const bool any = step();
    Recordset rows(columns(), {});
    if (any) {
        do
            rows.appendRow(*this);
        while (step());
    }
    return rows;
}

} // namespace db
