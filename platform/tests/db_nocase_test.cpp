// The connection's case-blind comparison orders and matches texts exactly as
// the engine's own did: indexes the engine built stay in order, and keys it
// refused as repeated are refused again.

#include "db/Connection.h"
#include "db/NoCase.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <string>
#include <vector>

namespace {

int sign(int value)
{
    // A collation may return any negative or positive number; this reduces it to -1, 0 or 1, e.g.
    // sign(-7) = 0 - 1 = -1.
    return (value > 0) - (value < 0);
}

// The engine's own NOCASE, from a handle that never had it replaced.
class EngineNoCase {
public:
    EngineNoCase()
    {
        // A separate in-memory handle keeps the engine's built-in NOCASE, against which
        // compareNoCase is checked.
        sqlite3_open(":memory:", &db_);
        // Prepared once; the CASE already yields 0, -1 or 1.
        sqlite3_prepare_v2(db_, "SELECT CASE WHEN ?1 = ?2 COLLATE NOCASE THEN 0 WHEN ?1 < ?2 COLLATE NOCASE THEN -1 "
                                "ELSE 1 END", -1, &compare_, nullptr);
    }
    ~EngineNoCase()
    {
        sqlite3_finalize(compare_);
        sqlite3_close(db_);
    }

    int operator()(const std::string& left, const std::string& right)
    {
        // Reset before binding, so the one statement can be stepped again for each pair.
        sqlite3_reset(compare_);
        // SQLITE_STATIC is enough because left and right outlive the step and the column read. The
        // explicit length lets zero bytes inside a text take part.
        sqlite3_bind_text(compare_, 1, left.data(), int(left.size()), SQLITE_STATIC);
        sqlite3_bind_text(compare_, 2, right.data(), int(right.size()), SQLITE_STATIC);
        sqlite3_step(compare_);
        return sqlite3_column_int(compare_, 0);
    }

private:
    sqlite3* db_ = nullptr;
    sqlite3_stmt* compare_ = nullptr;
};

std::vector<std::string> samples()
{
    using namespace std::string_literals;
    // The samples mix case, the punctuation that lies between Z and a, trailing spaces, long digit
    // runs that differ late, zero bytes inside and bytes beyond ASCII. Each one is paired with
    // every other.
    return {""s,
            "0"s,
            "01"s,
            "02"s,
            "a"s,
            "A"s,
            "Z"s,
            "["s,
            "_"s,
            "`"s,
            "z"s,
            "abc"s,
            "ABC"s,
            "AbD"s,
            "abc "s,
            "00000000000000100001"s,
            "00000000000000100002"s,
            "00000000000000100001X"s,
            "0000000000000010000a"s,
            "0000000000000010000A"s,
            "10000000000000100001"s,
            "00000001000000100001"s,
            "0000000000000a100001"s,
            "0000000000000A100001"s,
            "PROVEEDOR 1 S.A.C."s,
            "proveedor 1 s.a.c."s,
            "PROVEEDOR 1 S.A.C. "s,
            "PROVEEDOR 10 S.A.C."s,
            "ab\0cd"s,
            "ab\0ce"s,
            "ab\0cdx"s,
            "AB\0zz"s,
            "abcdefgh\0xyz"s,
            "abcdefgh\0xya"s,
            "ABCDEFGH\0"s,
            "\xc3\x91" "and\xc3\xba"s,
            "\xc3\xb1" "and\xc3\xba"s,
            "\xc3\x91" "ANDU"s,
            "\xff"s,
            "\x7f"s};
}

TEST(DbNoCase, OrdersEveryPairAsTheEngine)
{
    EngineNoCase engine;
    const std::vector<std::string> texts = samples();
    for (const std::string& left : texts) {
        for (const std::string& right : texts) {
            // The first argument is nullptr, so the result must not depend on it. Lengths are
            // passed explicitly, so zero bytes inside are compared.
            const int ours = db::compareNoCase(nullptr, int(left.size()), left.data(), int(right.size()), right.data());
            EXPECT_EQ(sign(ours), engine(left, right)) << '"' << left << "\" against \"" << right << '"';
        }
    }
}

TEST(DbNoCase, KeepsTheIndexesTheEngineBuilt)
{
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("t.db"));
    {
        // The table is built through a raw handle with the engine's own NOCASE, so its key index
        // is already ordered by that collation before the connection opens the file.
        sqlite3* maker = nullptr;
        ASSERT_EQ(sqlite3_open(QFile::encodeName(path).constData(), &maker), SQLITE_OK);
        // 2000 rows. Serie mixes f00 and F00 prefixes, and Numero is i padded to 20 digits plus a
        // or B; e.g. i = 1 gives F001 and 00000000000000000001B.
        sqlite3_exec(maker,
                     "CREATE TABLE T (Serie TEXT COLLATE NOCASE NOT NULL, Numero TEXT COLLATE NOCASE NOT NULL, "
                     "PRIMARY KEY (Serie, Numero));"
                     "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 2000) "
                     "INSERT INTO T SELECT CASE i % 3 WHEN 0 THEN 'f00' || (i % 7) ELSE 'F00' || (i % 5) END, "
                     "substr('00000000000000000000' || i, -20) || CASE i % 2 WHEN 0 THEN 'a' ELSE 'B' END FROM n;",
                     nullptr, nullptr, nullptr);
        sqlite3_close(maker);
    }
    db::Connection connection;
    connection.open(path);
    // The check here runs under the connection's comparison, so ok means the engine's index is
    // still in order under it.
    EXPECT_EQ(connection.scalar(QStringLiteral("PRAGMA integrity_check")).toString(), QStringLiteral("ok"));
    const auto serieF001 = [&] {
        return connection.scalar(QStringLiteral("SELECT COUNT(*) FROM T WHERE Serie = 'F001'")).toInt();
    };
    // Counted before the inserts, to see that exactly one row is added.
    const int antes = serieF001();
    // Another case of a key already there is the same key.
    EXPECT_ANY_THROW(connection.execute(QStringLiteral("INSERT INTO T VALUES ('f001', ?)"),
                                        {QStringLiteral("00000000000000000001b")}));
    // This Numero matches no existing key in any case, so it is inserted, and the case-blind count
    // for F001 rises by one.
    connection.execute(QStringLiteral("INSERT INTO T VALUES ('f001', ?)"), {QStringLiteral("00000000000000000001c")});
    EXPECT_EQ(serieF001(), antes + 1);
    EXPECT_EQ(connection.scalar(QStringLiteral("PRAGMA integrity_check")).toString(), QStringLiteral("ok"));
}

} // namespace
