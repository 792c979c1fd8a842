#pragma once
// Application SQL functions: a routine of the program that the statements
// of one connection call by name, so that work done for each of many rows
// (the check code of every row an INSERT ... SELECT writes) runs inside the
// statement instead of taking each row through the program and back.
//
// The routine reads its arguments as a column of the declared type it
// names would read them back (Connection.h), and gives a value that is
// stored as the same value bound as a parameter would be (QString as text,
// integers, double, Currency as a real, a null QVariant as NULL). A DbError
// or other exception it throws fails the statement, with the exception's
// text as the engine's message.

#include "db/Field.h"

#include <QByteArrayView>
#include <QVariant>

#include <functional>

struct sqlite3_value;

namespace db {

class Connection;

class FunctionArguments {
public:
    FunctionArguments(Connection& connection, int count, sqlite3_value** values)
        : connection_(connection)
        , count_(count)
        , values_(values)
    {
    }

    int count() const { return count_; }
    // Argument `index` (from 0) as a column declared of `type` reads it.
    QVariant value(int index, FieldType type) const;

    // The argument as the statement holds it, without conversion, for a
    // function that reads many arguments per row and can take the common
    // ones the short way.
    enum class Storage { Null, Integer, Real, Text, Blob };
    Storage storage(int index) const;
    // An Integer argument's value.
    qint64 integer(int index) const;
    // A Text argument's UTF-8 bytes, valid while the function runs; any
    // other argument as the engine writes it as text (nothing for Null).
    QByteArrayView utf8(int index) const;
    // The connection whose statement calls the function (for its schema).
    Connection& connection() const { return connection_; }

private:
    Connection& connection_;
    int count_;
    sqlite3_value** values_;
};

using SqlFunction = std::function<QVariant(const FunctionArguments&)>;

// A function whose result is always a short ASCII text, for one called on
// every row of a large write (check codes): it writes the text at `result`,
// which has room for AsciiResultRoom characters, and gives its length; the
// engine stores it as text, with no QVariant in between.
inline constexpr int AsciiResultRoom = 32;
using SqlAsciiFunction = std::function<int(const FunctionArguments&, char* result)>;

} // namespace db
