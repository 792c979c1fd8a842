#pragma once
// One column of a row: its name, the engine-like type read from the column's
// declared type, and its value. Values are held in a QVariant with these
// payloads: QString (Text, Memo), quint8 (Byte), qint16 (Short), qint32 (Long,
// Counter), Currency (Currency), float (Single), double (Double), QDate or
// QDateTime (DateTime: a QDate when the stored text had no time), bool
// (YesNo), QString (Decimal, kept as its text). A null QVariant is Null.

#include <QString>
#include <QVariant>

namespace db {

enum class FieldType {
    Text,      // TEXT(n), VARCHAR(n), CHAR(n)
    Memo,      // MEMO, LONGTEXT
    Byte,      // BYTE
    Short,     // SHORT, SMALLINT
    Long,      // LONG, INTEGER, INT
    Counter,   // COUNTER, AUTOINCREMENT
    Currency,  // CURRENCY, MONEY
    Single,    // SINGLE, REAL
    Double,    // DOUBLE, FLOAT
    Decimal,   // DECIMAL, NUMERIC
    DateTime,  // DATETIME, DATE
    YesNo,     // YESNO, BIT, BOOLEAN
    Unknown    // an expression without a declared type: read by storage class
};

// Maps a declared column type such as "TEXT(11) COLLATE NOCASE" to its type.
FieldType fieldTypeFromDeclared(const QString& declaredType);
// The declared size of a text column ("TEXT(11)" gives 11), 0 when none.
int declaredSize(const QString& declaredType);

struct Field {
    QString name;
    FieldType type = FieldType::Unknown;
    int size = 0;       // declared text length, 0 when unknown
    QVariant value;     // null QVariant for Null

    bool isNull() const { return value.isNull() || !value.isValid(); }
};

} // namespace db
