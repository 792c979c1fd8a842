#pragma once
// The kind of drive a folder lies on and its free space, as the backup
// asks before it writes. A drive is removable when it is mounted under
// /media or /run/media, or when the kernel flags its block device as
// removable; any other mounted drive is fixed. A folder that the mount
// table does not list (a chroot, some containers) is still measured by its
// file system's own figures and taken as fixed. A folder that does not
// exist is of unknown type and has -1 free bytes.

#include <QString>
#include <QtGlobal>

#include <functional>

namespace drive {

enum class DriveType { Unknown, Removable, Fixed };

DriveType typeOf(const QString& folder);

// The mount point of the volume that holds `folder` (what a drive letter
// stood for); a folder that went away lies on the volume of its nearest
// existing parent. Empty for an empty folder or an unreadable volume.
QString volumeRoot(const QString& folder);

// The bytes the current user may still write there.
qint64 freeBytes(const QString& folder);

// The file system's own figure of the bytes the current user may write in
// an existing folder, without the mount table; -1 when it cannot be read.
qint64 freeBytesOfFileSystem(const QString& folder);

// The bytes of one allocation unit of the folder's file system (its
// fragment size); -1 when it cannot be read.
qint64 clusterSize(const QString& folder);

// What a test puts in place of the real drives: the type, free bytes and
// cluster size of a folder, asked by the three calls above.
struct Figures {
    DriveType type = DriveType::Unknown;
    qint64 free = -1;
    qint64 cluster = -1;
};
// Replaces the real figures; an empty function restores them.
void setForTests(std::function<Figures(const QString&)> source);

} // namespace drive
