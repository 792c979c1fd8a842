#include "clock/Clock.h"

namespace sysclock {

namespace {

std::function<QDateTime()>& testSource()
{
    static std::function<QDateTime()> source;
    return source;
}

} // namespace

QDateTime now()
{
    const auto& source = testSource();
    return source ? source() : QDateTime::currentDateTime();
}

QDate today()
{
    return now().date();
}

void setForTests(std::function<QDateTime()> source)
{
    testSource() = std::move(source);
}

} // namespace sysclock
