#pragma once
// Internal to the db layer (a Cursor hands out a Value for writers that
// format cells themselves): values read by declared type in a compact form.
// A record set of many rows keeps 16 bytes a cell, with texts as UTF-8 in
// one buffer (up to eight bytes inside the cell itself) instead of a heap
// QString inside a QVariant for every cell; a value becomes a QVariant only
// when it is asked for. Each kind stands for exactly one QVariant payload
// that the layer gives (Field.h); any other value is kept boxed as it came.

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QVariant>
#include <QVector>

namespace db::detail {

enum class Kind : quint8 {
    Null,
    Text,      // QString
    Byte,      // quint8
    Short,     // qint16
    Long,      // qint32
    LongLong,  // qint64
    Single,    // float
    Double,    // double
    Currency,  // Currency, its scaled integer
    Date,      // QDate, its Julian day
    YesNo,     // bool
    Boxed,     // any other QVariant, kept whole
};

// A value just read from a statement: its text (Kind::Text) still lies in
// the engine's buffer, valid until the statement moves on.
struct Value {
    Kind kind = Kind::Null;
    qint64 integer = 0;   // Byte, Short, Long, LongLong, Currency, Date, YesNo
    double real = 0;      // Single, Double
    QByteArrayView text;  // Text, as UTF-8
    QVariant boxed;       // Boxed

    static Value ofInteger(Kind kind, qint64 number);
    static Value ofReal(Kind kind, double number);
    static Value ofText(QByteArrayView utf8);
    static Value ofBoxed(QVariant variant);

    QVariant toVariant() const;
    // As Recordset::textOf writes the value.
    QString toText() const;
};

// As Recordset::textOf writes a value.
QString textOfVariant(const QVariant& value);

struct Cell {
    union {
        qint64 integer;
        double real;
        char bytes[8];   // a text of up to eight bytes
    };
    // Text: its length in bytes; a longer text lies at `integer` in the
    // store's buffer. Boxed: the index of the value in the store.
    quint32 size = 0;
    Kind kind = Kind::Null;

    Cell() : integer(0) {}
};

// Appends `count` empty cells to `cells`. The cells of a long list, and the
// store's texts, are asked of the kernel in 2 MB pages once they reach a few
// megabytes: taken 4 KB at a time they cost a page fault each, which was a
// fifth of the time of opening a long list.
void appendCells(QVector<Cell>& cells, qsizetype count);

// The cells of a table of values and the texts and boxed values they refer to.
class CellStore {
public:
    Cell put(const Value& value);
    Cell put(const QVariant& value);
    // A text equal to the one `previous` holds shares its bytes (a column
    // often repeats one description on every row).
    Cell putText(QByteArrayView utf8, const Cell* previous = nullptr);

    QVariant variant(const Cell& cell) const;
    QString text(const Cell& cell) const;

private:
    QByteArrayView bytesOf(const Cell& cell) const;
    Value valueOf(const Cell& cell) const;

    QByteArray texts_;
    QVector<QVariant> boxed_;
};

} // namespace db::detail

Q_DECLARE_TYPEINFO(db::detail::Cell, Q_PRIMITIVE_TYPE);
