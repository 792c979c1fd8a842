#pragma once
// One statement prepared once and run many times on a connection, for work
// that repeats the same statement over many rows (imports): the text is
// parsed once, and each run binds new values. Values, types and failures
// are as Connection.h describes. After every run the statement is reset,
// so it holds no read cursor between runs; a row walk (start/next) is reset
// when it reaches the end, by finish(), or by the next run.
//
// The connection must outlive the statement.

#include "db/Connection.h"
#include "db/Param.h"

#include <QVariantList>
#include <QVector>
#include <initializer_list>
#include <memory>

namespace db {

class Statement;

class PreparedStatement {
public:
    PreparedStatement(Connection& connection, const QString& sql);
    ~PreparedStatement();
    PreparedStatement(const PreparedStatement&) = delete;
    PreparedStatement& operator=(const PreparedStatement&) = delete;

    // Runs it; the number of rows it changed.
    int execute(const QVariantList& params = {});
    // The same with values bound without a QVariant, for a write that runs
    // once for each of many rows.
    int executeTyped(std::initializer_list<Param> params);
    // The first column of the first row, or a null QVariant without rows.
    QVariant scalar(const QVariantList& params = {});
    // True when it gives at least one row.
    bool exists(const QVariantList& params = {});
    Recordset query(const QVariantList& params = {});

    // Walks the rows one at a time without holding them all.
    void start(const QVariantList& params = {});
    bool next();
    // A column of the current row, read by its declared type.
    QVariant value(int column) const;
    // The same column as Recordset::textOf writes that value, without the
    // QVariant in between.
    QString text(int column) const;
    void finish();

private:
    // Steps a statement just bound to its end; the number of rows it changed.
    int runToEnd();

    Connection& connection_;
    std::unique_ptr<Statement> statement_;
    QVector<Field> columns_;
};

} // namespace db
