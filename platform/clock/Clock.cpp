/*
 * Keeps three replaceable hooks (wall clock, steady clock, sleep), each held in a function-local
 * static. Every public call uses its hook when one is set and the system facility otherwise.
 * Setting an empty function clears the hook.
 */
#include "clock/Clock.h"

#include <QElapsedTimer>
#include <QThread>

namespace sysclock {

namespace {

std::function<QDateTime()>& testSource()
{
    // Being a function-local static, the hook exists on first use whatever order other statics
    // start in; empty means the system clock.
    static std::function<QDateTime()> source;
    return source;
}

std::function<qint64()>& testSteadySource()
{
    static std::function<qint64()> source;
    return source;
}

std::function<void(int)>& testSleeper()
{
    static std::function<void(int)> sleeper;
    return sleeper;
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

qint64 steadyMs()
{
    if (const auto& source = testSteadySource())
        return source();
    // The timer starts on the first call made without a test source, so steadyMs counts from then:
    // that first call answers about 0.
    static const QElapsedTimer clock = [] {
        QElapsedTimer started;
        started.start();
        return started;
    }();
    return clock.elapsed();
}

void setSteadyForTests(std::function<qint64()> source)
{
    testSteadySource() = std::move(source);
}

void sleepFor(int milliseconds)
{
    // Zero or a negative count returns at once; neither the test sleeper nor the real sleep sees
    // it.
    if (milliseconds <= 0)
        return;
    if (testSleeper())
        testSleeper()(milliseconds);
    else
        QThread::msleep(static_cast<unsigned long>(milliseconds));
}

void setSleepForTests(std::function<void(int)> sleeper)
{
    testSleeper() = std::move(sleeper);
}

} // namespace sysclock
