#pragma once
// Internal to the db layer: the statements a connection has prepared, kept
// for the next run of the same text, since preparing costs more than running
// for the short statements the programs repeat over many rows. A statement
// is lent to one user at a time (one that is lent meanwhile prepares a
// second copy), and comes back reset, holding no read cursor. Only data
// statements are kept; any other runs on a fresh preparation.

#include "db/Statement.h"

#include <QString>
#include <memory>
#include <vector>

struct sqlite3;

namespace db {

class StatementCache;

// A statement lent by the cache, given back when the lease ends. A lease
// may outlive its cache's connection being closed or reopened: the
// statement is then dropped, not given back.
class StatementLease {
public:
    StatementLease(StatementCache& cache, const QString& sql);
    ~StatementLease();
    StatementLease(StatementLease&& other) noexcept;
    StatementLease& operator=(StatementLease&&) = delete;
    StatementLease(const StatementLease&) = delete;
    StatementLease& operator=(const StatementLease&) = delete;

    Statement& operator*() const { return *statement_; }
    Statement* operator->() const { return statement_.get(); }

private:
    StatementCache* cache_;
    QString sql_;
    std::unique_ptr<Statement> statement_;
};

class StatementCache {
public:
    // The connection whose statements it keeps; a new one (or none) drops
    // the statements kept.
    void setDatabase(sqlite3* db);
    sqlite3* database() const { return db_; }

    std::unique_ptr<Statement> take(const QString& sql);
    void giveBack(const QString& sql, std::unique_ptr<Statement> statement);

private:
    struct Entry {
        size_t hash;
        QString sql;
        std::unique_ptr<Statement> statement;
        quint64 lastUse;
    };

    sqlite3* db_ = nullptr;
    std::vector<Entry> entries_;
    quint64 uses_ = 0;
};

} // namespace db
