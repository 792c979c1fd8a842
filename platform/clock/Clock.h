#pragma once
// The programs' one source of the current date and time (local time). Tests
// may replace it with a fixed or scripted clock; an empty function restores
// the system clock. Not meant to be changed while other threads read it.

#include <QDate>
#include <QDateTime>

#include <functional>

namespace sysclock {

QDateTime now();
QDate today();

void setForTests(std::function<QDateTime()> source);

// Milliseconds on a clock that never jumps, as the wall clock may: for how
// long something has lasted. Tests may replace it with one they move on
// themselves; an empty function restores the steady clock.
qint64 steadyMs();
void setSteadyForTests(std::function<qint64()> source);

// Blocks the calling thread for the given milliseconds without using the
// processor and without handling any event. Tests may replace it (with one
// that moves their clock on); an empty function restores the real sleep.
void sleepFor(int milliseconds);
void setSleepForTests(std::function<void(int)> sleeper);

} // namespace sysclock
