#pragma once
// What a voucher import reads that the next import on the same connection
// reads again: the catalogue code lists, the exchange rates of the days
// asked for, and the transfer's statement texts (which follow the schema).
// A year is imported file by file, and reading them for each file cost more
// than a small file's lines.
//
// It is kept only while every change to the file since it was read happened
// inside the imports' own transactions: each import transaction begins with
// valida(), which empties it all unless the connection's mark
// (db::Connection::dataMark) is the one the last import transaction left at
// its commit; a transaction that is rolled back, or that runs inside a
// caller's transaction, leaves no mark, so the next one starts empty. What
// it holds is read and used only inside an import transaction.

#include "db/Connection.h"

#include <QHash>
#include <QString>

#include <optional>

class MemoriaCarga {
public:
    // At the start of an import's work inside its transaction; `propia` is
    // false when the transaction is the caller's (the work runs in a
    // savepoint), which a later rollback may undo. True when nothing but the
    // imports' own transactions wrote since the last one ended: what it holds
    // stays.
    bool valida(const db::Connection& conexion, bool propia)
    {
        propia_ = propia;
        const bool intacta = propia && marca_ && *marca_ == conexion.dataMark();
        if (!intacta)
            olvida();
        return intacta;
    }
    // At the end of the import transaction: kept for the next one only when
    // the import's own transaction was committed.
    void cierra(const db::Connection& conexion, bool confirmada)
    {
        if (confirmada && propia_)
            marca_ = conexion.dataMark();
        else
            olvida();
    }
    void olvida()
    {
        marca_.reset();
        listas.clear();
        tasas.clear();
        sentencias.clear();
    }

    // A catalogue code list by the key its reader gives it.
    QHash<QString, QString> listas;
    // The declarants' selling rates by ruc and date as written (tasaClave).
    QHash<QString, QString> tasas;
    static QString tasaClave(const QString& ruc, const QString& fecha) { return ruc + QChar(0x1f) + fecha; }
    // The transfer's statements, by the table each writes.
    QHash<QString, QString> sentencias;

private:
    std::optional<db::Connection::DataMark> marca_;
    bool propia_ = false;
};
