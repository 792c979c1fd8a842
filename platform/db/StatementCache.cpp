/*
 * Lends prepared statements out of a pool kept for one connection and keyed by SQL text, and takes
 * them back when a lease ends. A StatementLease takes its statement on construction and gives it
 * back on destruction. take removes the entry it finds, so two leases of the same text never share
 * one statement. giveBack resets the statement, then keeps it only while the cache still points at
 * its connection and its text starts with a data verb; past 64 entries the least recently given
 * back is evicted.
 */
#include "db/StatementCache.h"

#include <algorithm>

namespace db {

namespace {

// Enough for the statements of a window or a report; beyond it the least
// recently used goes.
constexpr size_t Capacity = 64;

// A statement that defines or changes the schema, a pragma and the like are
// prepared afresh each time, as they always were.
bool keepable(const QString& sql)
{
    // Skip leading whitespace, then take the run of letters as the first word; an empty or
    // all-blank text gives an empty word, which matches none and is not kept.
    qsizetype start = 0;
    while (start < sql.size() && sql.at(start).isSpace())
        ++start;
    qsizetype end = start;
    while (end < sql.size() && sql.at(end).isLetter())
        ++end;
    const QStringView word = QStringView(sql).sliced(start, end - start);
    for (const char* data : {"SELECT", "INSERT", "UPDATE", "DELETE", "REPLACE", "WITH"}) {
        if (word.compare(QLatin1String(data), Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

} // namespace

// ---- StatementLease ---------------------------------------------------------------

StatementLease::StatementLease(StatementCache& cache, const QString& sql)
    : cache_(&cache)
    , sql_(sql)
    , statement_(cache.take(sql))
{
}

StatementLease::~StatementLease()
{
    // A moved-from lease holds no statement and gives nothing back.
    if (statement_)
        cache_->giveBack(sql_, std::move(statement_));
}

StatementLease::StatementLease(StatementLease&& other) noexcept
    : cache_(other.cache_)
    , sql_(std::move(other.sql_))
    , statement_(std::move(other.statement_))
{
}

// ---- StatementCache ---------------------------------------------------------------

void StatementCache::setDatabase(sqlite3* db)
{
    entries_.clear();
    db_ = db;
}

std::unique_ptr<Statement> StatementCache::take(const QString& sql)
{
    const size_t hash = qHash(sql);
    const auto kept = std::find_if(entries_.begin(), entries_.end(), [&](const Entry& entry) {
        return entry.hash == hash && entry.sql == sql;
    });
    // Not kept: prepared afresh on the cache's current connection.
    if (kept == entries_.end())
        return std::make_unique<Statement>(db_, sql);
    std::unique_ptr<Statement> statement = std::move(kept->statement);
    *kept = std::move(entries_.back());
    entries_.pop_back();
    return statement;
}

void StatementCache::giveBack(const QString& sql, std::unique_ptr<Statement> statement)
{
    // Reset comes first, so a statement that is kept is back before its first row.
    statement->reset();
    // A statement prepared on a connection since replaced through setDatabase is dropped here, as
    // is one with no connection or a text that is not a data statement.
    if (!db_ || statement->database() != db_ || !keepable(sql))
        return;
    const size_t hash = qHash(sql);
    const bool kept = std::any_of(entries_.begin(), entries_.end(), [&](const Entry& entry) {
        return entry.hash == hash && entry.sql == sql;
    });
    // Another lease of the same text gave its copy back first; this copy is dropped.
    if (kept)
        return;
    if (entries_.size() >= Capacity) {
        const auto oldest = std::min_element(entries_.begin(), entries_.end(), [](const Entry& a, const Entry& b) {
            return a.lastUse < b.lastUse;
        });
        entries_.erase(oldest);
    }
    // uses_ grows with each statement kept, so a larger lastUse means more recently given back.
    entries_.push_back({hash, sql, std::move(statement), ++uses_});
}

} // namespace db
