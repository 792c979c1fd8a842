/*
 * Claims a program name for this process with a QLockFile in the window registry's folder. The
 * claim is kept in lock_ until the object dies or tryAcquire switches to another name.
 */
#include "window/SingleInstance.h"

#include "window/WindowRegistry.h"

#include <QDir>
#include <QLockFile>

namespace window {

SingleInstance::SingleInstance() = default;
SingleInstance::~SingleInstance() = default;

bool SingleInstance::tryAcquire(const QString& programName)
{
    if (lock_ && heldName_ == programName)
        return true;
    // An earlier claim is released before the new attempt, so failing to get a new name leaves the
    // object holding nothing.
    lock_.reset();
    heldName_.clear();

    const QString folder = registryFolder();
    if (programName.isEmpty() || folder.isEmpty())
        return false;
    QString fileName = programName;
    // A "/" would make the name a path inside the folder, so it is replaced with "_".
    fileName.replace(u'/', u'_');
    auto lock = std::make_unique<QLockFile>(QDir(folder).filePath(fileName + QStringLiteral(".lock")));
    // Only a lock whose process has ended is stale; a long-running copy's is not.
    lock->setStaleLockTime(0);
    if (!lock->tryLock(0))
        return false;
    lock_ = std::move(lock);
    heldName_ = programName;
    return true;
}

} // namespace window
