#pragma once

#include <QDate>
#include <QString>

namespace db {

// A parameter bound without a QVariant, for the statements that run once
// for each of many rows: a text (bound as the same text in a QVariant is,
// kept only while the statement runs), a whole number, a date (Null when
// invalid), or Null.
class Param {
public:
    enum class Kind { Null, Text, Integer, Date };
    Param() = default;
    Param(const QString& text) : kind_(Kind::Text), text_(&text) {}
    Param(qint64 number) : kind_(Kind::Integer), integer_(number) {}
    Param(int number) : kind_(Kind::Integer), integer_(number) {}
    Param(const QDate& date) : kind_(Kind::Date), date_(date) {}

    Kind kind() const { return kind_; }
    const QString& text() const { return *text_; }
    qint64 integer() const { return integer_; }
    const QDate& date() const { return date_; }

private:
    Kind kind_ = Kind::Null;
    const QString* text_ = nullptr;
    qint64 integer_ = 0;
    QDate date_;
};

} // namespace db
