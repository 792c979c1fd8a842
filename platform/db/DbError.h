#pragma once
// A refused database operation, with the error number the programs key their
// messages on. SQLite's result codes are mapped to the numbers of the engine
// the programs were written for:
//
//   SQLITE_CONSTRAINT_PRIMARYKEY / _UNIQUE        3022  duplicate key
//   SQLITE_CONSTRAINT_NOTNULL                     3314  field cannot be empty
//   other SQLITE_CONSTRAINT_*                     3317  validation rule violated
//   SQLITE_BUSY / SQLITE_LOCKED during a statement 3260  record locked
//   SQLITE_BUSY / SQLITE_LOCKED while opening     3051  database locked / in use
//   SQLITE_CANTOPEN                               3044  path not valid
//   SQLITE_NOTADB / SQLITE_CORRUPT                3343  unrecognised database format
//   "no such table"                               3078  table not found
//   "no such column"                              3061  too few parameters / unknown field
//   "table ... already exists"                    3010  table already exists
//   "index ... already exists"                    3375  index already exists
//   "no such index"                               3265  item not found
//   SQLITE_READONLY                               3027  database is read-only
//   SQLITE_FULL                                   3035  out of disk space
//   SQLITE_IOERR                                  3043  disk or network error
//   any other failure of the engine               3000  reserved error
//   a statement the engine refuses (syntax, ...)  -2147217900
//
// The last line follows the provider the programs used, which reported
// errors in a statement's text with that negative number; it is given only
// to a plain SQL error (SQLITE_ERROR), never to a failure of the engine or
// the disk, so no caller mistakes those for a refused statement.
//
// The description a user reads is the suite's Spanish text for the number;
// the engine's own (English) text stays in detail() and what().

#include <QString>
#include <stdexcept>

namespace db {

class DbError : public std::runtime_error {
public:
    // `detail` is the engine's own text of the failure.
    DbError(int number, const QString& detail);

    int number() const { return number_; }
    // The Spanish description of the number (the detail for a number
    // without one).
    const QString& description() const { return description_; }
    const QString& detail() const { return detail_; }

    static constexpr int DuplicateKey = 3022;
    static constexpr int FieldRequired = 3314;
    static constexpr int ValidationRule = 3317;
    static constexpr int RecordLocked = 3260;
    static constexpr int DatabaseLocked = 3051;
    static constexpr int InvalidPath = 3044;
    static constexpr int UnrecognisedFormat = 3343;
    static constexpr int TableNotFound = 3078;
    static constexpr int UnknownField = 3061;
    static constexpr int TableExists = 3010;
    static constexpr int IndexExists = 3375;
    static constexpr int ItemNotFound = 3265;
    static constexpr int ReadOnly = 3027;
    static constexpr int DiskFull = 3035;
    static constexpr int DiskError = 3043;
    static constexpr int EngineFailure = 3000;
    static constexpr int NoCurrentRecord = 3021;
    static constexpr int CommandError = -2147217900;

private:
    int number_;
    QString description_;
    QString detail_;
};

// Error 3265, as a collection gives it for a name or position it does not
// hold; `what` names it.
[[noreturn]] void throwItemNotFound(const QString& what);

// throwItemNotFound unless `index` is a position of a collection of `count`.
void checkItem(qsizetype index, qsizetype count);

// The suite's Spanish description of an error number; empty for a number
// without one.
QString descriptionOf(int number);

// The number above for a failure that SQLite reported with this extended
// result code and message; `whileOpening` tells a lock met while opening the
// file (3051) from one met by a statement (3260).
int errorNumberForSqlite(int extendedCode, const QString& message, bool whileOpening);

} // namespace db
