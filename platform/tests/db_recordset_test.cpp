/*
 * Tests db::Recordset, a set of rows over named, typed fields with a cursor that moves between a
 * position before the first row (bof) and one after the last (eof). Reading or moving beyond
 * either end throws DbError::NoCurrentRecord, and an unknown field name or index throws
 * ItemNotFound; errorOf turns each throwing call into the DbError it raised. Field names match in
 * any case. setValue writes only the row under the cursor, values read back with their exact type,
 * and textOf gives the text shown for each kind of value.
 */
#include "DbErrorOf.h"
#include "db/DbError.h"
#include "db/Recordset.h"
#include "values/Currency.h"

#include <QDate>
#include <QDateTime>
#include <functional>
#include <gtest/gtest.h>

namespace {

// Builds a text field of size 6 and a short field with two rows; the cursor starts on the first
// row, as the test reading R1 straight away shows.
db::Recordset twoRows()
{
    db::Field code{QStringLiteral("CodRep"), db::FieldType::Text, 6, {}};
    db::Field copies{QStringLiteral("NumCopias"), db::FieldType::Short, 0, {}};
    return db::Recordset({code, copies}, {{QStringLiteral("R1"), QVariant::fromValue(qint16(1))},
                                          {QStringLiteral("R2"), QVariant::fromValue(qint16(2))}});
}

TEST(DbRecordset, EmptyIsAtBofAndEofAndHasNoCurrentRecord)
{
    db::Recordset rs({db::Field{QStringLiteral("A"), db::FieldType::Text, 0, {}}}, {});
    EXPECT_TRUE(rs.eof());
    EXPECT_TRUE(rs.bof());
    EXPECT_EQ(rs.fieldCount(), 1);
    // With no rows, bof and eof hold at once, so there is no record to read or to move from.
    EXPECT_EQ(errorOf([&] { rs.value(QStringLiteral("A")); }), db::DbError::NoCurrentRecord);
    EXPECT_EQ(errorOf([&] { rs.moveNext(); }), db::DbError::NoCurrentRecord);
}

TEST(DbRecordset, MovesThroughRowsAndRefusesToPassTheEnds)
{
    db::Recordset rs = twoRows();
    EXPECT_FALSE(rs.bof());
    EXPECT_EQ(rs.text(QStringLiteral("codrep")), QStringLiteral("R1"));
    rs.moveNext();
    EXPECT_EQ(rs.value(QStringLiteral("NUMCOPIAS")), QVariant::fromValue(qint16(2)));
    rs.moveNext();
    EXPECT_TRUE(rs.eof());
    // Once past the second row, even index 0 has nothing to read, and movePrevious from eof lands
    // on the last row, R2.
    EXPECT_EQ(errorOf([&] { rs.value(0); }), db::DbError::NoCurrentRecord);
    EXPECT_EQ(errorOf([&] { rs.moveNext(); }), db::DbError::NoCurrentRecord);
    rs.movePrevious();
    EXPECT_EQ(rs.text(QStringLiteral("CodRep")), QStringLiteral("R2"));
    rs.moveFirst();
    // One step back from the first row reaches bof; a further step back throws rather than staying
    // put.
    rs.movePrevious();
    EXPECT_TRUE(rs.bof());
    EXPECT_EQ(errorOf([&] { rs.movePrevious(); }), db::DbError::NoCurrentRecord);
}

TEST(DbRecordset, UnknownFieldIsItemNotFound)
{
    db::Recordset rs = twoRows();
    // indexOf answers -1 for an unknown name instead of throwing; field, setValue and value at
    // index 2 (one past the two columns) throw ItemNotFound.
    EXPECT_EQ(rs.indexOf(QStringLiteral("numcopias")), 1);
    EXPECT_EQ(rs.indexOf(QStringLiteral("Nada")), -1);
    EXPECT_EQ(errorOf([&] { rs.field(QStringLiteral("Nada")); }), db::DbError::ItemNotFound);
    EXPECT_EQ(errorOf([&] { rs.value(2); }), db::DbError::ItemNotFound);
    EXPECT_EQ(errorOf([&] { rs.setValue(QStringLiteral("Nada"), 1); }), db::DbError::ItemNotFound);
}

TEST(DbRecordset, FieldCarriesTypeAndValueAndSetValueChangesOnlyTheCurrentRow)
{
    db::Recordset rs = twoRows();
    // Position 1 is the second row; position 2 equals the row count, so it has no record.
    rs.setPosition(1);
    rs.setValue(QStringLiteral("codrep"), QStringLiteral("R9"));
    const db::Field f = rs.field(QStringLiteral("CODREP"));
    // The field keeps its declared spelling, CodRep, although it was asked for as CODREP.
    EXPECT_EQ(f.name, QStringLiteral("CodRep"));
    EXPECT_EQ(f.type, db::FieldType::Text);
    EXPECT_EQ(f.size, 6);
    EXPECT_EQ(f.value, QVariant(QStringLiteral("R9")));
    // Row 0 still reads R1, so setValue changed only the row at the cursor.
    EXPECT_EQ(rs.valueAt(0, 0), QVariant(QStringLiteral("R1")));
    EXPECT_EQ(errorOf([&] { rs.setPosition(2); }), db::DbError::NoCurrentRecord);
}

// Whatever a program puts in a row reads back exactly, type and all, and a
// copy of a record set is a copy.
TEST(DbRecordset, SetValuesReadBackExactlyAndCopiesAreIndependent)
{
    // Covers null and empty strings, each integer width, float and double, currency, valid and
    // null dates, bytes with an embedded zero and a metatype value.
    const QVariant values[] = {
        QVariant(),
        QVariant(QString()),
        QVariant(QStringLiteral("")),
        QVariant(QStringLiteral("corto")),
        QVariant(QStringLiteral("un texto bastante más largo que ocho bytes")),
        QVariant::fromValue(quint8(7)),
        QVariant::fromValue(qint16(-7)),
        QVariant::fromValue(qint32(70000)),
        QVariant::fromValue(qint64(5000000000)),
        QVariant(1.25f),
        QVariant(0.1),
        QVariant::fromValue(Currency::fromScaled(-12345)),
        QVariant(QDate(2011, 12, 31)),
        QVariant(QDate()),
        QVariant(QDateTime(QDate(2011, 12, 31), QTime(23, 59, 58))),
        QVariant(false),
        QVariant(QByteArray("\0x", 2)),
        QVariant(QMetaType::fromType<int>()),
        QVariant::fromValue(quint32(9)),
    };
    db::Recordset rs = twoRows();
    for (const QVariant& value : values) {
        rs.setValue(0, value);
        const QVariant back = rs.value(0);
        EXPECT_EQ(back.metaType(), value.metaType()) << value.typeName();
        EXPECT_EQ(back.isNull(), value.isNull()) << value.typeName();
        EXPECT_EQ(back, value) << value.typeName();
        // A null string and an empty one must stay distinct once turned into text.
        EXPECT_EQ(back.toString().isNull(), value.toString().isNull()) << value.typeName();
        EXPECT_EQ(rs.text(0), db::Recordset::textOf(value)) << value.typeName();
    }

    rs.setValue(0, QStringLiteral("original de la fila uno"));
    // The copy is changed afterwards; the original keeps its text and the copy keeps the second
    // row.
    db::Recordset copy = rs;
    copy.setValue(0, QStringLiteral("cambiada en la copia"));
    EXPECT_EQ(rs.text(0), QStringLiteral("original de la fila uno"));
    EXPECT_EQ(copy.text(0), QStringLiteral("cambiada en la copia"));
    EXPECT_EQ(copy.textAt(1, 0), QStringLiteral("R2"));
}

// A row shorter than the columns has Nulls in the rest.
TEST(DbRecordset, ShortRowsAreFilledWithNulls)
{
    db::Field a{QStringLiteral("A"), db::FieldType::Text, 0, {}};
    db::Field b{QStringLiteral("B"), db::FieldType::Long, 0, {}};
    // The row gives only A, so B reads as null and its text as a null QString.
    const db::Recordset rs({a, b}, {{QStringLiteral("x")}});
    EXPECT_TRUE(rs.field(1).isNull());
    EXPECT_EQ(rs.textAt(0, 1), QString());
}

struct TextCase {
    QVariant value;
    const char* text;
};

TEST(DbRecordset, TextOfValues)
{
    // Currency is scaled by 10000: 12345000 gives 1234.5 with trailing zeros dropped, and -5 gives
    // -0.0005; dates read day/month/year and true reads True.
    const TextCase cases[] = {
        {QVariant(), ""},
        {QVariant(QStringLiteral(" a ")), " a "},
        {QVariant::fromValue(quint8(200)), "200"},
        {QVariant::fromValue(qint16(-3)), "-3"},
        {QVariant(0.1), "0.1"},
        {QVariant::fromValue(Currency::fromScaled(12345000)), "1234.5"},
        {QVariant::fromValue(Currency::fromScaled(-5)), "-0.0005"},
        {QVariant::fromValue(Currency::fromInt(12)), "12"},
        {QVariant(QDate(2024, 3, 5)), "05/03/2024"},
        {QVariant(QDateTime(QDate(2024, 3, 5), QTime(7, 8, 9))), "05/03/2024 07:08:09"},
        {QVariant(true), "True"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(db::Recordset::textOf(c.value), QString::fromUtf8(c.text)) << c.text;
}

} // namespace
