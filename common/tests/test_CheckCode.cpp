// The record check code: the same row gives the same six digits in every
// program, from the columns' values and declared types.

#include "CheckCode.h"
#include "db/Connection.h"
#include "db/DbError.h"
#include "values/Currency.h"

#include <QDate>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using ModFuncionesGenerales::Genera_cNumero;

namespace {

// A database of the test's own with one table of the given columns.
class CheckCodeTable {
public:
    explicit CheckCodeTable(const QString& columns)
    {
        connection_.open(dir_.filePath(QStringLiteral("check.db")), db::Connection::OpenMode::CreateIfMissing);
        connection_.execute(QStringLiteral("CREATE TABLE T (%1, cNumero TEXT(6))").arg(columns));
    }

    // Inserts one row (values for every column but cNumero) and reads it back.
    db::Recordset row(const QVariantList& values)
    {
        connection_.execute(QStringLiteral("DELETE FROM T"));
        QStringList marks;
        for (int i = 0; i <= values.size(); ++i)
            marks << QStringLiteral("?");
        connection_.execute(QStringLiteral("INSERT INTO T VALUES (%1)").arg(marks.join(QLatin1Char(','))),
                            QVariantList(values) << QString());
        return connection_.query(QStringLiteral("SELECT * FROM T"));
    }

    db::Connection& connection() { return connection_; }

private:
    QTemporaryDir dir_;
    db::Connection connection_;
};

const QString ExampleColumns = QStringLiteral(
    "Doc_id_d TEXT(11), Periodo TEXT(6), Descripcion TEXT(20), Fecha DATETIME, Monto CURRENCY, Nota TEXT(10)");

// The position-weighted sum of a text's character codes, last three digits:
// what a text contributes when it is the only column after the key.
QString weighted(const QString& text)
{
    qint64 sum = 0;
    for (int j = 0; j < text.size(); ++j)
        sum += (j + 1) * text.at(j).unicode();
    return QString::number(sum % 1000).rightJustified(3, QLatin1Char('0'));
}

TEST(GeneraCNumero, WorkedExampleGives704179)
{
    CheckCodeTable table(ExampleColumns);
    const db::Recordset row = table.row({QStringLiteral("12345678901"), QStringLiteral("201803"), QStringLiteral("AB"),
                                         QDate(2018, 3, 15), QVariant::fromValue(Currency::fromScaled(5000)), QVariant()});
    EXPECT_EQ(Genera_cNumero(row, 2), QStringLiteral("704179"));
}

// The currency column gives ".5" whatever SQLite stored for it.
TEST(GeneraCNumero, CurrencyCountsByItsDeclaredTypeHoweverStored)
{
    CheckCodeTable table(ExampleColumns);
    for (const QVariant& stored : {QVariant(0.5), QVariant(QStringLiteral("0.50")), QVariant(QStringLiteral(".5"))}) {
        const db::Recordset row = table.row({QStringLiteral("12345678901"), QStringLiteral("201803"),
                                             QStringLiteral("AB"), QStringLiteral("2018-03-15"), stored, QVariant()});
        EXPECT_EQ(Genera_cNumero(row, 2), QStringLiteral("704179")) << stored.toString().toStdString();
    }
}

// A row about to be saved counts with the values assigned to it.
TEST(GeneraCNumero, UnsavedRowCountsItsAssignedValues)
{
    CheckCodeTable table(ExampleColumns);
    db::Recordset row = table.connection().newRecord(QStringLiteral("T"));
    row.setValue(QStringLiteral("Doc_id_d"), QStringLiteral("12345678901"));
    row.setValue(QStringLiteral("Periodo"), QStringLiteral("201803"));
    row.setValue(QStringLiteral("Descripcion"), QStringLiteral("  AB  "));
    row.setValue(QStringLiteral("Fecha"), QDateTime(QDate(2018, 3, 15), QTime(10, 20, 30)));
    row.setValue(QStringLiteral("Monto"), QStringLiteral("0.50"));
    EXPECT_EQ(Genera_cNumero(row, 2), QStringLiteral("704179"));
}

TEST(GeneraCNumero, AllColumnsButTheLastInTheKeyEndInZeros)
{
    CheckCodeTable table(ExampleColumns);
    const db::Recordset row = table.row({QStringLiteral("12345678901"), QStringLiteral("201803"), QStringLiteral("AB"),
                                         QDate(2018, 3, 15), 0.5, QVariant()});
    // 12345678901 + 201803 + 20180315 + .5 ("AB" and Null add 0) = 12366061019.5, rounded half away
    // from zero to ...020; nothing is left for the second half.
    EXPECT_EQ(Genera_cNumero(row, 6), QStringLiteral("020000"));
}

struct KeyCase {
    const char* key;   // nullptr: Null
    const char* firstHalf;
};

class KeySum : public ::testing::TestWithParam<KeyCase> {};

TEST_P(KeySum, KeyTextAddsItsNumericValue)
{
    const KeyCase c = GetParam();
    CheckCodeTable table(QStringLiteral("Clave TEXT(20)"));
    const QVariant key = c.key ? QVariant(QString::fromUtf8(c.key)) : QVariant();
    EXPECT_EQ(Genera_cNumero(table.row({key}), 1), QString::fromUtf8(c.firstHalf) + QStringLiteral("000"));
}

INSTANTIATE_TEST_SUITE_P(Keys, KeySum, ::testing::Values(
    KeyCase{"0001", "001"},
    KeyCase{"E001", "000"},
    KeyCase{"1,250.00", "001"},
    KeyCase{"-5", "005"},
    KeyCase{"  42  ", "042"},
    KeyCase{"", "000"},
    KeyCase{nullptr, "000"},
    // More than 13 characters count by their last 14: 23456789012345.
    KeyCase{"000123456789012345", "345"},
    KeyCase{"00000000000000100123", "123"},
    KeyCase{"99999999999999999999", "999"},
    KeyCase{"123456789012345678901", "901"}));

TEST(GeneraCNumero, NegativeSumOfKeysLosesItsSign)
{
    CheckCodeTable table(QStringLiteral("A SHORT, B LONG"));
    EXPECT_EQ(Genera_cNumero(table.row({3, -8}), 2), QStringLiteral("005000"));
}

struct TypeCase {
    const char* declared;
    QVariant stored;
    const char* text;   // the text the column contributes; "" for nothing
};

class TextForm : public ::testing::TestWithParam<TypeCase> {};

TEST_P(TextForm, ColumnContributesTheTextOfItsType)
{
    const TypeCase& c = GetParam();
    CheckCodeTable table(QStringLiteral("V %1").arg(QLatin1String(c.declared)));
    EXPECT_EQ(Genera_cNumero(table.row({c.stored}), 0), QStringLiteral("000") + weighted(QString::fromUtf8(c.text)));
}

INSTANTIATE_TEST_SUITE_P(Types, TextForm, ::testing::Values(
    TypeCase{"TEXT(10)", QStringLiteral("  AB "), "AB"},
    TypeCase{"SHORT", -12, "-12"},
    TypeCase{"BYTE", 200, "200"},
    TypeCase{"LONG", 123456, "123456"},
    TypeCase{"CURRENCY", 1234.5, "1234.5"},
    TypeCase{"CURRENCY", 12, "12"},
    TypeCase{"CURRENCY", -0.25, "-.25"},
    TypeCase{"DOUBLE", 0.000015, "1.5E-05"},
    TypeCase{"DOUBLE", 1e15, "1E+15"},
    TypeCase{"SINGLE", 2.5, "2.5"},
    TypeCase{"DATETIME", QStringLiteral("2018-03-15 10:20:30"), "20180315"},
    TypeCase{"YESNO", 1, ""},
    TypeCase{"DECIMAL", QStringLiteral("12.5"), ""},
    TypeCase{"TEXT(10)", QVariant(), ""}));

// The original's 16-bit products failed from position 157 on for Ñ; every
// position now counts.
TEST(GeneraCNumero, LongTextOfAccentedCharactersGivesItsCode)
{
    CheckCodeTable table(QStringLiteral("Texto MEMO"));
    const QString text = QString(199, QLatin1Char('A')) + QChar(0x00D1);   // Ñ, code 209, at position 200
    // 65 x (1 + ... + 199) + 200 x 209 = 1293500 + 41800 = 1335300
    EXPECT_EQ(Genera_cNumero(table.row({text}), 0), QStringLiteral("000300"));
}

TEST(GeneraCNumero, KeyBeyondTheColumnsIsAnUnknownItem)
{
    CheckCodeTable table(QStringLiteral("A TEXT(5), B TEXT(5)"));
    const db::Recordset row = table.row({QStringLiteral("1"), QStringLiteral("2")});
    EXPECT_EQ(Genera_cNumero(row, 3), QStringLiteral("003000"));   // the check column itself, empty
    try {
        (void)Genera_cNumero(row, 4);
        FAIL() << "no error";
    } catch (const db::DbError& error) {
        EXPECT_EQ(error.number(), db::DbError::ItemNotFound);
    }
}

} // namespace

namespace {

// The SQL function writes the code that Genera_cNumero gives for the row read
// back, whatever the types, values and key length: every column type, texts
// beyond ASCII, long and lettered keys, Nulls, numbers stored in texts'
// place and the reverse. (The values are given as the columns keep them: a
// numeric text in a MEMO column, which the engine stores as a number, would
// count as given.)
TEST(CNumeroFunction, WritesTheCodeGeneraCNumeroGivesForTheRow)
{
    CheckCodeTable table(QStringLiteral("K1 TEXT(20), K2 LONG, K3 DATETIME, V1 TEXT(20), V2 BYTE, V3 CURRENCY, "
                                        "V4 DOUBLE, V5 MEMO, V6 SHORT, V7 YESNO"));
    ModFuncionesGenerales::Define_cNumero(table.connection());
    const QList<QVariantList> rows = {
        {QStringLiteral("00000000000000100123"), 42, QDate(2018, 3, 15), QStringLiteral("ÑANDÚ S.A."), 7, 12.5,
         0.000015, QStringLiteral("  AB  "), -12, 1},
        {QStringLiteral("E001"), -8, QStringLiteral("2018-02-30"), QStringLiteral("PLAIN"), 300,
         QStringLiteral("0.50"), QStringLiteral("x"), QVariant(), QVariant(), 0},
        {QVariant(), QVariant(), QVariant(), QVariant(), QVariant(), QVariant(), QVariant(), QVariant(), QVariant(),
         QVariant()},
        {QStringLiteral("  42  "), QStringLiteral("17"), QStringLiteral("2018-03-15 10:20:30"), QStringLiteral("a\tb "), 0,
         -0.25, 1e15, QStringLiteral("\U0001F600x"), 5, QVariant()},
        {QStringLiteral("1,250.00"), 123456, QStringLiteral("15/03/2018"), 77, 255, 12, 2.5, QStringLiteral("ÁÉ"), -1, 1},
        {QStringLiteral("99999999999999999999"), 2147483647, QStringLiteral(" 2018-03-15 "), QString(), 1, 1e6,
         QStringLiteral("3.25"), QStringLiteral("NOTA 1234567890123456789012345"), 32767, 0},
    };
    const QStringList columns = QStringLiteral("K1 K2 K3 V1 V2 V3 V4 V5 V6 V7").split(QLatin1Char(' '));
    QStringList given;
    for (const QString& column : columns)
        given << QStringLiteral("? AS ") + column;
    const QString insert = QStringLiteral("INSERT INTO T SELECT %1, cNumero('T', ?, %1) FROM (SELECT %2)")
                               .arg(columns.join(QStringLiteral(", ")), given.join(QStringLiteral(", ")));
    for (const int k : {0, 3, 6, 10}) {
        for (const QVariantList& values : rows) {
            table.connection().execute(QStringLiteral("DELETE FROM T"));
            table.connection().execute(insert, QVariantList{k} + values);
            const db::Recordset row = table.connection().query(QStringLiteral("SELECT * FROM T"));
            EXPECT_EQ(row.text(QStringLiteral("cNumero")), Genera_cNumero(row, k))
                << "k " << k << ", first value " << values.first().toString().toStdString();
        }
    }
}

} // namespace
