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

namespace drive {

enum class DriveType { Unknown, Removable, Fixed };

DriveType typeOf(const QString& folder);

// The bytes the current user may still write there.
qint64 freeBytes(const QString& folder);

// The file system's own figure of the bytes the current user may write in
// an existing folder, without the mount table; -1 when it cannot be read.
qint64 freeBytesOfFileSystem(const QString& folder);

} // namespace drive
