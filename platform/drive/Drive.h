#pragma once
// The kind of drive a folder lies on and its free space, as the backup
// asks before it writes. A drive is removable when it is mounted under
// /media or /run/media, or when the kernel flags its block device as
// removable; any other mounted drive is fixed. A folder that does not exist
// (or lies on no mounted drive) is of unknown type and has -1 free bytes.

#include <QString>
#include <QtGlobal>

namespace drive {

enum class DriveType { Unknown, Removable, Fixed };

DriveType typeOf(const QString& folder);

// The bytes the current user may still write there.
qint64 freeBytes(const QString& folder);

} // namespace drive
