/*
 * Wraps one SQLite statement: prepares it from text, binds parameters from QVariants or Params,
 * steps through its rows, and reads each column by the field type its declaration gives. Texts are
 * bound without copying, so BoundTexts keeps their bytes until the next bind replaces them.
 * Reading goes through ValueSource and readValue, which also serve the arguments of application
 * functions, so a column and an argument read alike. The expected order is bind, step until it
 * gives false, then reset. Engine failures become DbError through throwSqliteError.
 */
#include "db/Statement.h"

#include "db/SqlFunction.h"

#include "values/Currency.h"

#include <QDate>
#include <QDateTime>

#include <sqlite3.h>

#include <cmath>
#include <cstdlib>
#include <limits>

namespace db {

namespace {

// Dates are bound and compared as this text. Date-times are written and read back in the second
// format.
const char* const DateFormat = "yyyy-MM-dd";
const char* const DateTimeFormat = "yyyy-MM-dd HH:mm:ss";

// ---- reading values back by declared type ----------------------------------

using detail::Kind;
using detail::Value;

// Where a value is read from: a column of a statement's current row, or an
// argument of an application function, both engine values read by the same
// rules. A column is taken as its value once rather than through a call of
// the column interface for each of its type, text and length: a connection
// holds no mutex (Connection.cpp), so the value needs no protection.
class ValueSource {
public:
    explicit ValueSource(sqlite3_value* value)
        : value_(value)
    {
    }
    // The value belongs to the current row and is valid only until the statement steps or resets.
    ValueSource(sqlite3_stmt* st, int col)
        : value_(sqlite3_column_value(st, col))
    {
    }
    int storage() const { return sqlite3_value_type(value_); }
    qint64 integer() const { return sqlite3_value_int64(value_); }
    double real() const { return sqlite3_value_double(value_); }
    QByteArrayView bytes() const
    {
        // The text is fetched before its length, so the length counts the UTF-8 form.
        const auto* text = reinterpret_cast<const char*>(sqlite3_value_text(value_));
        return QByteArrayView(text, sqlite3_value_bytes(value_));
    }
    QByteArray blob() const
    {
        // Copied, since the engine's buffer lasts only as long as the row.
        return QByteArray(static_cast<const char*>(sqlite3_value_blob(value_)), sqlite3_value_bytes(value_));
    }

private:
    sqlite3_value* value_;
};

template <typename Source>
QString sourceText(const Source& source)
{
    return QString::fromUtf8(source.bytes());
}

template <typename T>
bool fits(qint64 value)
{
    // Compared in 64 bits, so fits<qint16>(40000) is false, and fits<quint8>(-1) is false too.
    return value >= qint64(std::numeric_limits<T>::min()) && value <= qint64(std::numeric_limits<T>::max());
}

Value integer(Kind kind, qint64 number) { return Value::ofInteger(kind, number); }
Value real(Kind kind, double number) { return Value::ofReal(kind, number); }
Value boxed(QVariant variant) { return Value::ofBoxed(std::move(variant)); }

Value narrowestInteger(qint64 value)
{
    // For example, 5 becomes Long and 3000000000 becomes LongLong.
    return integer(fits<qint32>(value) ? Kind::Long : Kind::LongLong, value);
}

// What the column holds, by SQLite's storage class alone.
template <typename Source>
Value storedValue(const Source& source)
{
    switch (source.storage()) {
    case SQLITE_INTEGER:
        return narrowestInteger(source.integer());
    case SQLITE_FLOAT:
        return real(Kind::Double, source.real());
    case SQLITE_TEXT:
        return Value::ofText(source.bytes());
    case SQLITE_BLOB:
        return boxed(source.blob());
    default:
        // NULL, and any storage class not listed, gives an empty Value.
        return {};
    }
}

template <typename Source>
bool isNumber(const Source& source)
{
    const int storage = source.storage();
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
template <typename T, typename Source>
Value integerValue(const Source& source)
{
    // A text stored in an integer column is read as text and is not parsed.
    if (!isNumber(source))
        return storedValue(source);
    qint64 value = 0;
    if (source.storage() == SQLITE_INTEGER) {
        value = source.integer();
    } else {
        const double rounded = std::nearbyint(source.real());
        // Converting to qint64 is defined only inside its range, about ±9.22e18. Larger values,
        // and NaN (which fails the negated test), stay Double.
        if (!(std::fabs(rounded) < 9.2e18))
            return real(Kind::Double, rounded);
        value = qint64(rounded);
    }
    // A Byte column holding 300 reads back as Long 300 rather than wrapping to 44.
    return fits<T>(value) ? integer(kindOf<T>(), value) : narrowestInteger(value);
}

template <typename Source>
Value currencyValue(const Source& source)
{
    if (source.storage() == SQLITE_INTEGER) {
        const qint64 units = source.integer();
        // The limit divides the qint64 range by Currency::Scale, so only amounts whose scaled form
        // fits become Currency. Wider ones are read as stored.
        if (std::llabs(units) <= std::numeric_limits<qint64>::max() / Currency::Scale)
            return integer(Kind::Currency, Currency::fromInt(units).scaled());
    } else if (source.storage() == SQLITE_FLOAT) {
        const double amount = source.real();
        if (std::fabs(amount) < 9.2e14)
            return integer(Kind::Currency, Currency::fromDouble(amount).scaled());
    } else if (source.storage() == SQLITE_TEXT) {
        // A text that does not parse falls through and is read back as text.
        if (const auto parsed = Currency::parse(sourceText(source)))
            return integer(Kind::Currency, parsed->scaled());
    }
    return storedValue(source);
}

// "yyyy-MM-dd" read by hand: the general parser is slow, and lists read
// many dates.
QDate isoDate(QByteArrayView text)
{
    // Only exactly ten characters with dashes at 4 and 7 are taken. Everything else goes to the
    // slower paths in dateTimeValue.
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
    // An impossible month or day gives an invalid QDate, which callers test with isValid.
    return QDate(parts[0], parts[1], parts[2]);
}

bool isBlank(char c)
{
    // Space plus the ASCII controls tab, line feed, vertical tab, form feed and carriage return.
    return c == ' ' || (c >= '\t' && c <= '\r');
}

// Dates are ISO text; a date without a time reads back as a QDate.
template <typename Source>
Value dateTimeValue(const Source& source)
{
    if (source.storage() != SQLITE_TEXT)
        return storedValue(source);
    QByteArrayView bytes = source.bytes();
    while (!bytes.isEmpty() && isBlank(bytes.front()))
        bytes = bytes.sliced(1);
    while (!bytes.isEmpty() && isBlank(bytes.back()))
        bytes.chop(1);
    // Fast path on the bytes themselves: ASCII blanks are dropped by shrinking the view, without
    // decoding.
    const QDate date = isoDate(bytes);
    if (date.isValid())
        return integer(Kind::Date, date.toJulianDay());
    // Blanks beyond ASCII are trimmed as well.
    const QString text = sourceText(source).trimmed();
    // Only a ten-character result is tried as a plain date. toLatin1 turns a character it cannot
    // hold into '?', and the digit check then rejects it.
    const QDate trimmed = text.size() == 10 ? isoDate(text.toLatin1()) : QDate();
    if (trimmed.isValid())
        return integer(Kind::Date, trimmed.toJulianDay());
    QDateTime at = QDateTime::fromString(text, QLatin1String(DateTimeFormat));
    if (!at.isValid())
        at = QDateTime::fromString(text, Qt::ISODateWithMs);
    // A text that is neither a date nor a date-time is kept as its trimmed text, not its stored
    // form.
    return at.isValid() ? boxed(at) : boxed(text);
}

template <typename Source>
Value readValue(const Source& source, FieldType type)
{
    const int storage = source.storage();
    // NULL and blobs are read by storage class whatever the column declares.
    if (storage == SQLITE_NULL || storage == SQLITE_BLOB)
        return storedValue(source);
    switch (type) {
    case FieldType::Text:
    case FieldType::Memo:
    case FieldType::Decimal:
        // Any storage read as text: a number stored in a Text column comes back as the engine's
        // text form of that number.
        return Value::ofText(source.bytes());
    case FieldType::Byte:
        return integerValue<quint8>(source);
    case FieldType::Short:
        return integerValue<qint16>(source);
    case FieldType::Long:
    case FieldType::Counter:
        return integerValue<qint32>(source);
    case FieldType::Currency:
        return currencyValue(source);
    case FieldType::Single:
        // Narrowed to float, so a stored double loses precision beyond single precision.
        return isNumber(source) ? real(Kind::Single, float(source.real())) : storedValue(source);
    case FieldType::Double:
        return isNumber(source) ? real(Kind::Double, source.real()) : storedValue(source);
    case FieldType::DateTime:
        return dateTimeValue(source);
    case FieldType::YesNo:
        // Any nonzero number, 0.5 included, reads as true (1).
        return isNumber(source) ? integer(Kind::YesNo, source.real() != 0) : storedValue(source);
    case FieldType::Unknown:
        break;
    }
    return storedValue(source);
}

// ---- binding parameters -----------------------------------------------------

// The payloads that bind as an integer.
bool isWholeNumber(const QVariant& value)
{
    // Bool is not listed here; each caller handles it on its own and binds it as 0 or 1.
    switch (value.typeId()) {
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
        return true;
    default:
        return false;
    }
}

int bindBytes(sqlite3_stmt* st, int index, QByteArrayView utf8)
{
    // The text is bound without a copy (SQLITE_STATIC), so its bytes must outlive the binding. A
    // null pointer would bind NULL, so an empty view binds "" instead.
    return sqlite3_bind_text64(st, index, utf8.data() ? utf8.data() : "", sqlite3_uint64(utf8.size()), SQLITE_STATIC,
                               SQLITE_UTF8);
}

int bindValue(sqlite3_stmt* st, int index, const QVariant& value, BoundTexts& kept)
{
    // Texts first: most values bound are.
    if (value.typeId() == QMetaType::QString && !value.isNull())
        return bindBytes(st, index, kept.keep(*static_cast<const QString*>(value.constData())));
    if (!value.isValid() || value.isNull())
        return sqlite3_bind_null(st, index);
    // Currency is bound as a real; readValue turns it back into Currency for a Currency column.
    if (value.metaType() == QMetaType::fromType<Currency>())
        return sqlite3_bind_double(st, index, value.value<Currency>().toDouble());
    if (isWholeNumber(value))
        return sqlite3_bind_int64(st, index, value.toLongLong());
    switch (value.typeId()) {
    case QMetaType::Bool:
        return sqlite3_bind_int(st, index, value.toBool() ? 1 : 0);
    case QMetaType::Float:
    case QMetaType::Double:
        return sqlite3_bind_double(st, index, value.toDouble());
    case QMetaType::QDate: {
        const QDate date = value.toDate();
        // An invalid date binds NULL rather than an empty text.
        return date.isValid() ? bindBytes(st, index, kept.keepDate(date)) : sqlite3_bind_null(st, index);
    }
    case QMetaType::QDateTime: {
        const QDateTime at = value.toDateTime();
        return at.isValid() ? bindBytes(st, index, kept.keep(at.toString(QLatin1String(DateTimeFormat))))
                            : sqlite3_bind_null(st, index);
    }
    case QMetaType::QByteArray: {
        const QByteArray bytes = value.toByteArray();
        // SQLITE_TRANSIENT makes the engine copy the bytes, since `bytes` is gone on return.
        return sqlite3_bind_blob64(st, index, bytes.constData(), sqlite3_uint64(bytes.size()), SQLITE_TRANSIENT);
    }
    default:
        // Any other type that converts to a string is bound as its text. Otherwise binding fails
        // with a command error.
        if (value.canConvert<QString>())
            return bindBytes(st, index, kept.keep(value.toString()));
        throwCommandError(QStringLiteral("A parameter of type %1 cannot be bound.").arg(QLatin1String(value.typeName())));
    }
}

// Room for the texts of these parameters that are plain ASCII (dates
// included), so that binding them takes no allocation.
qsizetype asciiRoom(const QVariantList& params)
{
    // Counts characters whether or not they are ASCII. keep sends a non-ASCII text to its own
    // UTF-8 copy, so an overestimate only leaves room unused.
    qsizetype room = 0;
    for (const QVariant& value : params) {
        if (value.typeId() == QMetaType::QString)
            room += static_cast<const QString*>(value.constData())->size();
        else if (value.typeId() == QMetaType::QDate)
            room += 10;
    }
    return room;
}

// Writes `text` to `out` (room for its length) when it is plain ASCII, the
// usual text, whose UTF-8 form is its characters as bytes; false otherwise.
bool copyAscii(const QString& text, char* out)
{
    const QChar* in = text.constData();
    for (qsizetype i = 0; i < text.size(); ++i) {
        // Stops at the first character from 0x80 up. Bytes already written stay, but the caller
        // does not count them as used.
        if (in[i].unicode() >= 0x80)
            return false;
        out[i] = char(in[i].unicode());
    }
    return true;
}

// A text result of plain ASCII, the common one (check codes), without an
// encoded copy of its own; any other as UTF-8.
void setTextResult(sqlite3_context* context, const QString& text)
{
    constexpr qsizetype Room = 64;
    char ascii[Room];
    // Texts up to 64 characters are tried on the stack. SQLITE_TRANSIENT makes the engine copy
    // them before the buffer goes.
    if (text.size() <= Room && copyAscii(text, ascii)) {
        sqlite3_result_text64(context, ascii, sqlite3_uint64(text.size()), SQLITE_TRANSIENT, SQLITE_UTF8);
        return;
    }
    const QByteArray utf8 = text.toUtf8();
    sqlite3_result_text64(context, utf8.constData(), sqlite3_uint64(utf8.size()), SQLITE_TRANSIENT, SQLITE_UTF8);
}

} // namespace

void setFunctionResult(sqlite3_context* context, const QVariant& value)
{
    // Tests run in order: NULL, text, qlonglong read directly, Currency as a real, Bool as 0 or 1,
    // other integers, reals. Any other value is stored as its toString text.
    if (!value.isValid() || value.isNull())
        sqlite3_result_null(context);
    else if (value.typeId() == QMetaType::QString)
        setTextResult(context, *static_cast<const QString*>(value.constData()));
    else if (value.typeId() == QMetaType::LongLong)
        sqlite3_result_int64(context, *static_cast<const qlonglong*>(value.constData()));
    else if (value.metaType() == QMetaType::fromType<Currency>())
        sqlite3_result_double(context, value.value<Currency>().toDouble());
    else if (value.typeId() == QMetaType::Bool)
        sqlite3_result_int(context, value.toBool() ? 1 : 0);
    else if (isWholeNumber(value))
        sqlite3_result_int64(context, value.toLongLong());
    else if (value.typeId() == QMetaType::Float || value.typeId() == QMetaType::Double)
        sqlite3_result_double(context, value.toDouble());
    else
        setTextResult(context, value.toString());
}

// ---- texts kept while bound ---------------------------------------------------

void BoundTexts::startBinding(qsizetype asciiRoom)
{
    // The buffer only grows, and only here. Views handed out by keep point into it, so it must not
    // move while values are bound; that is why room is worked out before binding.
    if (ascii_.size() < asciiRoom)
        ascii_.resize(asciiRoom);
    // Resetting reuses the bytes of the previous binding, which are no longer needed because the
    // next bind replaces every value.
    used_ = 0;
    others_.clear();
}

QByteArrayView BoundTexts::keep(const QString& text)
{
    const qsizetype size = text.size();
    char* out = ascii_.data() + used_;
    // Stored in the buffer only when the text fits the room left and is ASCII. Otherwise it gets
    // its own UTF-8 copy, and used_ does not move.
    if (size <= ascii_.size() - used_ && copyAscii(text, out)) {
        used_ += size;
        return QByteArrayView(out, size);
    }
    others_ << text.toUtf8();
    return others_.constLast();
}

QByteArrayView BoundTexts::keepDate(const QDate& date)
{
    // "yyyy-MM-dd" written by hand for four-digit years: the general
    // formatter is slow, and imports bind a date on most rows.
    const int year = date.year();
    // Years outside four digits, or a buffer without ten free bytes, go through the general
    // formatter and keep.
    if (year < 1000 || year > 9999 || ascii_.size() - used_ < 10)
        return keep(date.toString(QLatin1String(DateFormat)));
    char* out = ascii_.data() + used_;
    const int parts[3] = {year, date.month(), date.day()};
    const int widths[3] = {4, 2, 2};
    int at = 0;
    for (int part = 0; part < 3; ++part) {
        if (part > 0)
            out[at++] = '-';
        // Digits are written right to left. Month 7 with width 2 puts '7' at the second place and
        // then '0' at the first, giving "07".
        for (int digit = widths[part] - 1, value = parts[part]; digit >= 0; --digit, value /= 10)
            out[at + digit] = char('0' + value % 10);
        at += widths[part];
    }
    used_ += 10;
    return QByteArrayView(out, 10);
}

void throwSqliteError(sqlite3* db, bool whileOpening)
{
    // A null handle means no connection could be made; this is reported as out of memory.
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
    // The engine gives no statement for text that is empty or only comments, and that case is
    // reported as invalid SQL.
    stmt_ = prepare(utf8.constData(), int(utf8.size()), &tail);
    if (!stmt_)
        throwCommandError(QStringLiteral("Invalid SQL statement; expected 'DELETE', 'INSERT', 'PROCEDURE', 'SELECT', or 'UPDATE'."));
    // Bytes after the first statement are prepared only to test them. Blanks or comments give a
    // null handle and are accepted, and a syntax error there throws from prepare.
    const int rest = int(utf8.constData() + utf8.size() - tail);
    if (rest > 0 && prepare(tail, rest, nullptr))
        throwCommandError(QStringLiteral("Characters found after end of SQL statement."));
}

Statement::~Statement() = default;

Statement::Handle Statement::prepare(const char* text, int bytes, const char** tail)
{
    sqlite3_stmt* raw = nullptr;
    const int rc = sqlite3_prepare_v2(db_, text, bytes, &raw, tail);
    // The handle owns the statement before the result is checked, so anything the engine gave is
    // finalized when the error throws.
    Handle handle(raw);
    if (rc != SQLITE_OK)
        throwSqliteError(db_);
    return handle;
}

void Statement::checkCount(qsizetype given) const
{
    const int expected = sqlite3_bind_parameter_count(stmt_.get());
    // Too few parameters is reported as an unknown field, and too many as a command error.
    if (given < expected)
        throw DbError(DbError::UnknownField, QStringLiteral("Too few parameters. Expected %1.").arg(expected));
    if (given > expected)
        throwCommandError(QStringLiteral("Too many parameters. Expected %1.").arg(expected));
}

void Statement::failBinding()
{
    // No value may stay bound to a text that is gone.
    sqlite3_clear_bindings(stmt_.get());
    boundTexts_.startBinding(0);
    throw;
}

void Statement::bind(const QVariantList& params)
{
    checkCount(params.size());
    // The room is reserved for the whole list before the first value is bound, since a later
    // resize would move texts already bound.
    boundTexts_.startBinding(asciiRoom(params));
    for (int i = 0; i < params.size(); ++i) {
        try {
            // Engine parameter indexes start at 1.
            if (bindValue(stmt_.get(), i + 1, params[i], boundTexts_) != SQLITE_OK)
                throwSqliteError(db_);
        } catch (...) {
            failBinding();
        }
    }
}

void Statement::bind(std::initializer_list<Param> params)
{
    checkCount(qsizetype(params.size()));
    qsizetype room = 0;
    for (const Param& param : params)
        room += param.kind() == Param::Kind::Text ? param.text().size() : param.kind() == Param::Kind::Date ? 10 : 0;
    boundTexts_.startBinding(room);
    int index = 0;
    for (const Param& param : params) {
        ++index;
        int rc = SQLITE_OK;
        try {
            switch (param.kind()) {
            case Param::Kind::Null: rc = sqlite3_bind_null(stmt_.get(), index); break;
            case Param::Kind::Text: rc = bindBytes(stmt_.get(), index, boundTexts_.keep(param.text())); break;
            case Param::Kind::Integer: rc = sqlite3_bind_int64(stmt_.get(), index, param.integer()); break;
            case Param::Kind::Date:
                rc = param.date().isValid() ? bindBytes(stmt_.get(), index, boundTexts_.keepDate(param.date()))
                                            : sqlite3_bind_null(stmt_.get(), index);
                break;
            }
            if (rc != SQLITE_OK)
                throwSqliteError(db_);
        } catch (...) {
            failBinding();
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
    // Any code other than a row or the end throws; the step's error stays with the statement until
    // it is reset.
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
    // The engine counts re-preparations, for example after a schema change. The columns are
    // rebuilt only when that count differs from the one they were built at.
    const int preparation = sqlite3_stmt_status(stmt_.get(), SQLITE_STMTSTATUS_REPREPARE, 0);
    if (preparation == columnsOfPreparation_)
        return columns_;
    columns_.clear();
    const int count = sqlite3_column_count(stmt_.get());
    for (int i = 0; i < count; ++i) {
        // The declared type is null for a column that is an expression, which gives an empty
        // string here.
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
    // Reads the current row, so this is valid only after step() gave true.
    return readValue(ValueSource(stmt_.get(), column), type);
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
    // Stepping before columns() are read means a re-preparation done by this first step is already
    // counted when the columns are built.
    const bool any = step();
    Recordset rows(columns(), {});
    if (any) {
        do
            rows.appendRow(*this);
        while (step());
    }
    return rows;
}

QVariant FunctionArguments::value(int index, FieldType type) const
{
    // The index is checked against the argument count before values_ is touched.
    checkItem(index, count_);
    return readValue(ValueSource(values_[index]), type).toVariant();
}

FunctionArguments::Storage FunctionArguments::storage(int index) const
{
    checkItem(index, count_);
    switch (sqlite3_value_type(values_[index])) {
    case SQLITE_INTEGER: return Storage::Integer;
    case SQLITE_FLOAT: return Storage::Real;
    case SQLITE_TEXT: return Storage::Text;
    case SQLITE_BLOB: return Storage::Blob;
    default: return Storage::Null;
    }
}

qint64 FunctionArguments::integer(int index) const
{
    checkItem(index, count_);
    // A non-integer argument is converted by the engine's own rules rather than rejected.
    return sqlite3_value_int64(values_[index]);
}

QByteArrayView FunctionArguments::utf8(int index) const
{
    checkItem(index, count_);
    // For a NULL argument the view is empty.
    return ValueSource(values_[index]).bytes();
}

} // namespace db
