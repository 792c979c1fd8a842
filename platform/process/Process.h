#pragma once
// Starting a program and waiting for it to end, as the shell does with the
// module it starts. The program is started directly with its argument
// vector, never through a shell. While it runs the caller's windows keep
// painting and its timers keep running, but mouse and key input to the
// windows open when it started is thrown away (not held and replayed
// afterwards), so nothing can be started meanwhile or by input made
// meanwhile; a close request still reaches them. The program's output goes to the
// caller's own output; its input is empty.

#include <QString>
#include <QStringList>

namespace process {

struct Result {
    bool started = false;
    // The program's exit code; -1 when it did not start or crashed.
    int exitCode = -1;
};

// An empty workingFolder keeps the caller's current folder.
Result runAndWait(const QString& program, const QStringList& arguments,
                  const QString& workingFolder = {});

} // namespace process
