// A statement prepared once runs again with new values, walks its rows, and
// holds no cursor between runs.

#include "db/Connection.h"
#include "db/PreparedStatement.h"

#include <QDate>
#include <QDateTime>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

class DbPrepared : public ::testing::Test {
protected:
    DbPrepared()
    {
        // Fecha is declared DATETIME, so dates read back by type.
        connection.open(folder.filePath(QStringLiteral("t.db")), db::Connection::OpenMode::CreateIfMissing);
        connection.execute(QStringLiteral("CREATE TABLE T (N LONG PRIMARY KEY, Nombre TEXT(10), Fecha DATETIME)"));
    }

    QTemporaryDir folder;
    db::Connection connection;
};

TEST_F(DbPrepared, RunsAgainWithNewValues)
{
    // Prepared once and run twice; each execute binds all three values anew and returns the number
    // of rows changed, 1 here.
    db::PreparedStatement insert(connection, QStringLiteral("INSERT INTO T (N, Nombre, Fecha) VALUES (?, ?, ?)"));
    EXPECT_EQ(insert.execute({1, QStringLiteral("uno"), QDate(2011, 3, 15)}), 1);
    EXPECT_EQ(insert.execute({2, QStringLiteral("dos"), QVariant()}), 1);

    db::PreparedStatement name(connection, QStringLiteral("SELECT Nombre FROM T WHERE N = ?"));
    EXPECT_EQ(name.scalar({2}).toString(), QStringLiteral("dos"));
    EXPECT_EQ(name.scalar({1}).toString(), QStringLiteral("uno"));
    // No row has N = 3, which gives a null value and not an error.
    EXPECT_TRUE(name.scalar({3}).isNull());
    EXPECT_TRUE(name.exists({1}));
    EXPECT_FALSE(name.exists({9}));

    // Values come back by declared type.
    db::PreparedStatement date(connection, QStringLiteral("SELECT Fecha FROM T WHERE N = ?"));
    // The DATETIME declaration makes the stored value come back as a QDate.
    EXPECT_EQ(date.scalar({1}).toDate(), QDate(2011, 3, 15));
    EXPECT_EQ(date.query({1}).recordCount(), 1);
}

// Values bound without a QVariant are stored as the same values in a
// QVariant are, text beyond ASCII and an empty text included.
TEST_F(DbPrepared, TypedValuesAreStoredAsVariantOnes)
{
    db::PreparedStatement variant(connection, QStringLiteral("INSERT INTO T (N, Nombre, Fecha) VALUES (?, ?, ?)"));
    // Both statements have the same text, one fed QVariants and one typed values, so rows 0 to 3
    // can be compared with rows 10 to 13.
    db::PreparedStatement typed(connection, QStringLiteral("INSERT INTO T (N, Nombre, Fecha) VALUES (?, ?, ?)"));
    // QString() and an empty literal are both present, so null and empty texts must be bound alike
    // on both paths.
    const QString nombres[] = {QStringLiteral("uno"), QStringLiteral("Peña"), QString(), QStringLiteral("")};
    // The dates include an invalid QDate and a year of fewer than four digits.
    const QDate fechas[] = {QDate(2011, 3, 15), QDate(), QDate(12, 1, 2), QDate(2011, 12, 31)};
    for (int i = 0; i < 4; ++i) {
        variant.execute({i, nombres[i], fechas[i]});
        EXPECT_EQ(typed.executeTyped({i + 10, nombres[i], fechas[i]}), 1);
    }
    typed.executeTyped({qint64(20), db::Param(), db::Param()});
    variant.execute({21, QVariant(), QVariant()});
    // quote and typeof expose the stored type and exact value, so NULL against empty text, or text
    // against a number, show up as different strings.
    const QString stored = QStringLiteral("SELECT quote(Nombre) || typeof(Fecha) || quote(Fecha) FROM T WHERE N = ?");
    // Each pair is a typed row and the variant row it must equal; 20 and 21 compare an empty Param
    // with an invalid QVariant.
    for (const auto& [tipado, variante] : {std::pair{10, 0}, {11, 1}, {12, 2}, {13, 3}, {20, 21}})
        EXPECT_EQ(connection.scalar(stored, {tipado}), connection.scalar(stored, {variante})) << tipado;

    try {
        // Two values for three ? marks: the missing one is reported as UnknownField.
        typed.executeTyped({1, nombres[0]});
        FAIL() << "too few values must throw";
    } catch (const db::DbError& error) {
        EXPECT_EQ(error.number(), db::DbError::UnknownField);
    }
}

TEST_F(DbPrepared, AFailedRunLeavesItReadyForTheNext)
{
    db::PreparedStatement insert(connection, QStringLiteral("INSERT INTO T (N, Nombre) VALUES (?, ?)"));
    insert.execute({1, QStringLiteral("uno")});
    try {
        insert.execute({1, QStringLiteral("otra vez")});
        FAIL() << "a duplicate key must throw";
    } catch (const db::DbError& error) {
        EXPECT_EQ(error.number(), db::DbError::DuplicateKey);
    }
    // The same statement runs again after the failure, so it must be ready; a count of 2 shows the
    // refused row was not kept.
    EXPECT_EQ(insert.execute({2, QStringLiteral("dos")}), 1);
    EXPECT_EQ(connection.scalar(QStringLiteral("SELECT COUNT(*) FROM T")).toInt(), 2);
}

TEST_F(DbPrepared, WalksRowsWhileOtherStatementsWrite)
{
    for (int n = 1; n <= 3; ++n)
        connection.execute(QStringLiteral("INSERT INTO T (N, Nombre) VALUES (?, 'x')"), {n});
    connection.execute(QStringLiteral("CREATE TABLE U (N LONG)"));
    db::PreparedStatement rows(connection, QStringLiteral("SELECT N FROM T ORDER BY N"));
    db::PreparedStatement copy(connection, QStringLiteral("INSERT INTO U VALUES (?)"));

    connection.begin();
    connection.savepoint(QStringLiteral("s"));
    // start opens a walk, and next steps through it until it returns false.
    rows.start();
    while (rows.next())
        copy.execute({rows.value(0).toInt() * 10});
    // Nothing holds a cursor now: the savepoint can be undone.
    connection.rollbackToSavepoint(QStringLiteral("s"));
    connection.releaseSavepoint(QStringLiteral("s"));
    connection.commit();
    EXPECT_EQ(connection.scalar(QStringLiteral("SELECT COUNT(*) FROM U")).toInt(), 0);

    // The same prepared walk starts again from its first row.
    rows.start();
    while (rows.next())
        copy.execute({rows.value(0).toInt() * 10});
    // N = 1, 2, 3 times 10 gives the three copied values.
    EXPECT_EQ(connection.scalar(QStringLiteral("SELECT group_concat(N) FROM U")).toString(), QStringLiteral("10,20,30"));
}

TEST_F(DbPrepared, TheConnectionKeepsAStatementUntilItClosesOrMoves)
{
    const QString sql = QStringLiteral("SELECT Nombre FROM T WHERE N = ?");
    connection.execute(QStringLiteral("INSERT INTO T (N, Nombre) VALUES (1, 'uno')"));
    // prepared returns a reference to a statement the connection keeps, so asking with the same
    // SQL gives the same object.
    db::PreparedStatement& kept = connection.prepared(sql);
    EXPECT_EQ(&connection.prepared(sql), &kept);
    EXPECT_EQ(kept.scalar({1}).toString(), QStringLiteral("uno"));
    // Running the kept SELECT leaves lastInsertRowId at the insert above.
    EXPECT_EQ(connection.lastInsertRowId(), 1);

    // Moved, the connection prepares it again on itself.
    db::Connection moved(std::move(connection));
    EXPECT_EQ(moved.prepared(sql).scalar({1}).toString(), QStringLiteral("uno"));
    moved.close();
    // After close and reopen, prepared must give a statement that runs on the file now open.
    moved.open(folder.filePath(QStringLiteral("t.db")));
    moved.execute(QStringLiteral("INSERT INTO T (N, Nombre) VALUES (7, 'siete')"));
    // N is declared LONG, not INTEGER, so it is not the rowid: the first row got rowid 1, and N =
    // 7 gets rowid 2.
    EXPECT_EQ(moved.lastInsertRowId(), 2);
    EXPECT_EQ(moved.prepared(sql).scalar({7}).toString(), QStringLiteral("siete"));
}

} // namespace

namespace {

// The texts of one run are kept together while bound: plain and accented
// texts, empty ones and dates of any year come back as given, run after
// run, whatever the lengths of the run before.
TEST_F(DbPrepared, TextsAndDatesOfEachRunAreStoredAsGiven)
{
    // Rows of different text lengths run one after another on a single statement, so any bytes
    // from an earlier run would show in a later one.
    connection.execute(QStringLiteral("CREATE TABLE V (N LONG, A TEXT(40), B TEXT(40), F TEXT(20))"));
    db::PreparedStatement insert(connection, QStringLiteral("INSERT INTO V (N, A, B, F) VALUES (?, ?, ?, ?)"));
    // Row 1 starts with the longest text and a null one, row 3 has a year beyond four digits, and
    // row 4 has a character outside the basic plane and a date with a time.
    const QList<QVariantList> rows = {
        {1, QStringLiteral("UNA LÍNEA MÁS LARGA QUE LA SIGUIENTE"), QString(), QDate(2011, 3, 15)},
        {2, QStringLiteral("b"), QStringLiteral("ÑANDÚ"), QDate(999, 1, 5)},
        {3, QString(), QStringLiteral("ascii"), QDate(12000, 12, 31)},
        {4, QStringLiteral("\U0001F600"), QStringLiteral("x"), QDateTime(QDate(2020, 2, 29), QTime(8, 5, 1))},
    };
    for (const QVariantList& row : rows)
        insert.execute(row);
    const db::Recordset stored =
        connection.query(QStringLiteral("SELECT N, A, B, F, typeof(B) FROM V ORDER BY N"));
    // Dates outside four-digit years are expected as Qt's own yyyy-MM-dd rendering of the same
    // QDate.
    const QStringList dates = {QStringLiteral("2011-03-15"), QDate(999, 1, 5).toString(QStringLiteral("yyyy-MM-dd")),
                               QDate(12000, 12, 31).toString(QStringLiteral("yyyy-MM-dd")),
                               QStringLiteral("2020-02-29 08:05:01")};
    for (int i = 0; i < rows.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(stored.valueAt(i, 1).toString(), rows[i][1].toString());
        EXPECT_EQ(stored.valueAt(i, 2).toString(), rows[i][2].toString());
        // F is declared TEXT, so the date is compared as its stored text.
        EXPECT_EQ(stored.valueAt(i, 3).toString(), dates[i]);
        // An empty text is stored as a text, not as Null.
        EXPECT_EQ(stored.valueAt(i, 4).toString(), QStringLiteral("text"));
    }
}

// An application function reads its arguments by the type it asks for,
// its result is stored as a bound value would be, and its failure fails
// the statement with its text.
TEST_F(DbPrepared, AnApplicationFunctionRunsInsideTheStatement)
{
    // Any other count of arguments throws; the statement then fails with that text as its detail.
    connection.defineFunction(QStringLiteral("Doble"), [](const db::FunctionArguments& arguments) -> QVariant {
        if (arguments.count() != 1)
            throw db::DbError(db::DbError::CommandError, QStringLiteral("Doble takes one value"));
        // storage tells how the argument is held: a text is doubled by repetition, and anything
        // else is read as a Long and multiplied by 2.
        if (arguments.storage(0) == db::FunctionArguments::Storage::Text)
            return arguments.value(0, db::FieldType::Text).toString().repeated(2);
        return arguments.value(0, db::FieldType::Long).toInt() * 2;
    });
    EXPECT_EQ(connection.scalar(QStringLiteral("SELECT Doble(?)"), {21}).toInt(), 42);
    EXPECT_EQ(connection.scalar(QStringLiteral("SELECT Doble(?)"), {QStringLiteral("ñ")}).toString(),
              QStringLiteral("ññ"));
    // NULL is not stored as text, so it takes the second branch, whose int result is stored as an
    // integer.
    EXPECT_EQ(connection.scalar(QStringLiteral("SELECT typeof(Doble(NULL))")).toString(), QStringLiteral("integer"));
    try {
        connection.scalar(QStringLiteral("SELECT Doble(1, 2)"));
        FAIL() << "no error";
    } catch (const db::DbError& error) {
        EXPECT_EQ(error.detail(), QStringLiteral("Doble takes one value"));
    }
    // Each kind of result is stored as the same value bound would be: texts
    // short or long, plain or not, empty or null, whole.
    const QString largo(70, QLatin1Char('x'));
    // Each case gives a result, the typeof it must produce and the value read back. Texts of 64,
    // 65 and 70 characters and short ones check that length doesn't change how a text is stored.
    const struct {
        QVariant resultado;
        const char* tipo;
        QVariant leido;
    } resultados[] = {
        {QStringLiteral("000250"), "text", QStringLiteral("000250")},
        {largo, "text", largo},
        {QString(64, QLatin1Char('a')), "text", QString(64, QLatin1Char('a'))},
        {QString(65, QLatin1Char('b')), "text", QString(65, QLatin1Char('b'))},
        {QStringLiteral(""), "text", QStringLiteral("")},
        {QStringLiteral("a\u00f1o"), "text", QStringLiteral("a\u00f1o")},
        {QString(), "text", QString()},
        {QVariant(), "null", QVariant()},
        {QVariant(qint64(1) << 40), "integer", QVariant(qint64(1) << 40)},
        {2.5, "real", 2.5},
    };
    for (const auto& caso : resultados) {
        // Each pass defines Da anew to return that case's result.
        connection.defineFunction(QStringLiteral("Da"), [&](const db::FunctionArguments&) { return caso.resultado; });
        // Da runs twice: once under typeof and once for the value itself.
        const db::Recordset fila = connection.query(QStringLiteral("SELECT typeof(Da()) AS t, Da() AS v"));
        EXPECT_EQ(fila.text(QStringLiteral("t")), QLatin1String(caso.tipo)) << caso.resultado.toString().toStdString();
        if (caso.leido.isNull())
            EXPECT_TRUE(fila.value(QStringLiteral("v")).isNull());
        else
            EXPECT_EQ(fila.value(QStringLiteral("v")).toString(), caso.leido.toString());
    }
    // It stays defined for the file opened next.
    connection.open(folder.filePath(QStringLiteral("otro.db")), db::Connection::OpenMode::CreateIfMissing);
    // The file is changed by open without close, and Doble must still work on the new one.
    EXPECT_EQ(connection.scalar(QStringLiteral("SELECT Doble(?)"), {4}).toInt(), 8);
}

} // namespace
