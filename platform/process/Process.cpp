#include "process/Process.h"

#include <QEventLoop>
#include <QProcess>

namespace process {

Result runAndWait(const QString& program, const QStringList& arguments, const QString& workingFolder)
{
    QProcess child;
    child.setProgram(program);
    child.setArguments(arguments);
    if (!workingFolder.isEmpty())
        child.setWorkingDirectory(workingFolder);
    child.setProcessChannelMode(QProcess::ForwardedChannels);
    child.setStandardInputFile(QProcess::nullDevice());

    QEventLoop loop;
    bool ended = false;
    auto end = [&] {
        ended = true;
        loop.quit();
    };
    QObject::connect(&child, &QProcess::finished, &loop, end);
    QObject::connect(&child, &QProcess::errorOccurred, &loop, [&](QProcess::ProcessError error) {
        if (error == QProcess::FailedToStart)
            end();
    });

    child.start();
    // A start failure may already have been reported inside start().
    if (!ended)
        loop.exec(QEventLoop::ExcludeUserInputEvents);

    if (child.error() == QProcess::FailedToStart)
        return {false, -1};
    if (child.exitStatus() == QProcess::CrashExit)
        return {true, -1};
    return {true, child.exitCode()};
}

} // namespace process
