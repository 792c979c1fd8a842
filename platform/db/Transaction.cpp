#include "db/Transaction.h"

#include "db/Connection.h"

namespace db {

Transaction::Transaction(Connection& connection) : connection_(connection)
{
    connection_.begin();
}

Transaction::~Transaction()
{
    if (!open_)
        return;
    try {
        connection_.rollback();
    } catch (const DbError&) {
        // The engine already ended the transaction; nothing is left to undo.
    }
}

void Transaction::commit()
{
    connection_.commit();
    open_ = false;
}

} // namespace db
