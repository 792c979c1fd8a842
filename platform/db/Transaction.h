#pragma once
// A transaction held for one scope: begun when made, committed by commit(),
// and rolled back when the scope is left without it, so an error anywhere in
// the scope leaves the database as it was.

namespace db {

class Connection;

class Transaction {
public:
    explicit Transaction(Connection& connection);
    ~Transaction();
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;

    void commit();

private:
    Connection& connection_;
    bool open_ = true;
};

} // namespace db
