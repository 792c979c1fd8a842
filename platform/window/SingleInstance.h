#pragma once
// The single-copy check: one lock file per program name in the window
// registry's folder. The claim lasts while the object lives; a lock left by
// a process that has ended is taken over.

#include <QString>

#include <memory>

class QLockFile;

namespace window {

class SingleInstance {
public:
    SingleInstance();
    ~SingleInstance();
    SingleInstance(const SingleInstance&) = delete;
    SingleInstance& operator=(const SingleInstance&) = delete;

    // True when no other live copy holds the name; this object then holds it.
    bool tryAcquire(const QString& programName);

private:
    std::unique_ptr<QLockFile> lock_;
    QString heldName_;
};

} // namespace window
