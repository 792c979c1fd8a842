/*
 * Checks how a column's declared type text maps to a field type and, for text columns, to the size
 * given in parentheses. The table of cases covers letter case, spacing, trailing clauses,
 * synonyms, unknown names and malformed sizes. Each case is checked through both functions on its
 * own.
 */
#include "db/Field.h"

#include <gtest/gtest.h>

namespace {

struct DeclaredCase {
    const char* declared;
    db::FieldType type;
    int size;
};

TEST(DbFieldType, GivesTypeAndTextSize)
{
    // A size that is missing, not a number or too large gives 0, while a type name joined to other
    // characters, or preceded by anything but whitespace, gives Unknown.
    const DeclaredCase cases[] = {
        {"TEXT(11) COLLATE NOCASE", db::FieldType::Text, 11},
        {"text ( 4 )", db::FieldType::Text, 4},
        {"VARCHAR(255)", db::FieldType::Text, 255},
        {"TEXT", db::FieldType::Text, 0},
        {"MEMO", db::FieldType::Memo, 0},
        {"BYTE", db::FieldType::Byte, 0},
        {"SHORT NOT NULL", db::FieldType::Short, 0},
        {"LONG", db::FieldType::Long, 0},
        {"INTEGER", db::FieldType::Long, 0},
        {"COUNTER", db::FieldType::Counter, 0},
        {"CURRENCY", db::FieldType::Currency, 0},
        {"SINGLE", db::FieldType::Single, 0},
        {"DOUBLE PRECISION", db::FieldType::Double, 0},
        {"DECIMAL(10,2)", db::FieldType::Decimal, 0},
        {"DATETIME", db::FieldType::DateTime, 0},
        {"YESNO", db::FieldType::YesNo, 0},
        {"BLOB", db::FieldType::Unknown, 0},
        {"", db::FieldType::Unknown, 0},
        {"\tChar(7)", db::FieldType::Text, 7},
        {"TEXT_2(5)", db::FieldType::Unknown, 0},
        {"TEXT(", db::FieldType::Text, 0},
        {"TEXT(x)", db::FieldType::Text, 0},
        {"TEXT(99999999999)", db::FieldType::Text, 0},
        {"(5) TEXT", db::FieldType::Unknown, 0},
        {"1TEXT", db::FieldType::Unknown, 0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(db::fieldTypeFromDeclared(QString::fromLatin1(c.declared)), c.type) << c.declared;
        EXPECT_EQ(db::declaredSize(QString::fromLatin1(c.declared)), c.size) << c.declared;
    }
}

} // namespace
