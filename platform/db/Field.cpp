#include "db/Field.h"

#include <QRegularExpression>

namespace db {

namespace {

// The type name is the declared type's first word ("DOUBLE PRECISION" is a
// DOUBLE, "TEXT(11) COLLATE NOCASE" a TEXT).
QString typeName(const QString& declaredType)
{
    static const QRegularExpression firstWord(QStringLiteral(R"(^\s*([A-Za-z_][A-Za-z0-9_]*))"));
    return firstWord.match(declaredType).captured(1).toUpper();
}

} // namespace

FieldType fieldTypeFromDeclared(const QString& declaredType)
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
    const QString name = typeName(declaredType);
    for (const auto& n : names) {
        if (name == QLatin1String(n.name))
            return n.type;
    }
    return FieldType::Unknown;
}

int declaredSize(const QString& declaredType)
{
    const FieldType type = fieldTypeFromDeclared(declaredType);
    if (type != FieldType::Text && type != FieldType::Memo)
        return 0;
    static const QRegularExpression size(QStringLiteral(R"(^\s*[A-Za-z_][A-Za-z0-9_]*\s*\(\s*(\d+))"));
    return size.match(declaredType).captured(1).toInt();
}

} // namespace db
