#include "db/Field.h"

#include <limits>

namespace db {

namespace {

bool isAsciiSpace(QChar c)
{
    const char16_t u = c.unicode();
    return u == u' ' || (u >= u'\t' && u <= u'\r');
}

bool startsName(QChar c)
{
    const char16_t u = c.unicode();
    return (u >= u'A' && u <= u'Z') || (u >= u'a' && u <= u'z') || u == u'_';
}

bool isAsciiDigit(QChar c)
{
    return c.unicode() >= u'0' && c.unicode() <= u'9';
}

// The type name is the declared type's first word ("DOUBLE PRECISION" is a
// DOUBLE, "TEXT(11) COLLATE NOCASE" a TEXT); `rest` is what follows it.
// Read by hand: every statement's columns are typed by their declarations.
QStringView typeName(QStringView declared, QStringView& rest)
{
    qsizetype at = 0;
    while (at < declared.size() && isAsciiSpace(declared[at]))
        ++at;
    const qsizetype start = at;
    if (at < declared.size() && startsName(declared[at])) {
        ++at;
        while (at < declared.size() && (startsName(declared[at]) || isAsciiDigit(declared[at])))
            ++at;
    }
    rest = declared.sliced(at);
    return declared.sliced(start, at - start);
}

// The type a declared type's name stands for.
FieldType typeOfName(QStringView name)
{
    struct Name { const char* name; FieldType type; };
    static constexpr Name names[] = {
        {"TEXT", FieldType::Text}, {"VARCHAR", FieldType::Text}, {"CHAR", FieldType::Text},
        {"NVARCHAR", FieldType::Text}, {"NCHAR", FieldType::Text}, {"CHARACTER", FieldType::Text},
        {"MEMO", FieldType::Memo}, {"LONGTEXT", FieldType::Memo}, {"LONGCHAR", FieldType::Memo},
        {"BYTE", FieldType::Byte}, {"TINYINT", FieldType::Byte},
        {"SHORT", FieldType::Short}, {"SMALLINT", FieldType::Short},
        {"LONG", FieldType::Long}, {"INTEGER", FieldType::Long}, {"INT", FieldType::Long},
        {"COUNTER", FieldType::Counter}, {"AUTOINCREMENT", FieldType::Counter},
        {"CURRENCY", FieldType::Currency}, {"MONEY", FieldType::Currency},
        {"SINGLE", FieldType::Single}, {"REAL", FieldType::Single},
        {"DOUBLE", FieldType::Double}, {"FLOAT", FieldType::Double},
        {"DECIMAL", FieldType::Decimal}, {"NUMERIC", FieldType::Decimal},
        {"DATETIME", FieldType::DateTime}, {"DATE", FieldType::DateTime},
        {"YESNO", FieldType::YesNo}, {"BIT", FieldType::YesNo}, {"BOOLEAN", FieldType::YesNo},
    };
    if (name.isEmpty())
        return FieldType::Unknown;
    for (const auto& n : names) {
        if (name.compare(QLatin1String(n.name), Qt::CaseInsensitive) == 0)
            return n.type;
    }
    return FieldType::Unknown;
}

} // namespace

FieldType fieldTypeFromDeclared(const QString& declaredType)
{
    QStringView rest;
    return typeOfName(typeName(declaredType, rest));
}

// The number in brackets after a text type's name ("TEXT(11)"); 0 without
// one, or for a number too large to be a size.
int declaredSize(const QString& declaredType)
{
    QStringView rest;
    const FieldType type = typeOfName(typeName(declaredType, rest));
    if (type != FieldType::Text && type != FieldType::Memo)
        return 0;
    const auto skipSpaces = [&rest] {
        while (!rest.isEmpty() && isAsciiSpace(rest.front()))
            rest = rest.sliced(1);
    };
    skipSpaces();
    if (rest.isEmpty() || rest.front() != QLatin1Char('('))
        return 0;
    rest = rest.sliced(1);
    skipSpaces();
    qint64 size = 0;
    for (; !rest.isEmpty() && isAsciiDigit(rest.front()); rest = rest.sliced(1)) {
        size = size * 10 + (rest.front().unicode() - u'0');
        if (size > std::numeric_limits<int>::max())
            return 0;
    }
    return int(size);
}

} // namespace db
