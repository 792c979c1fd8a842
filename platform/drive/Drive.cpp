/*
 * Tells what kind of drive a folder lies on, its free bytes and allocation size, and the mount
 * point that holds it. typeOf and freeBytes ask QStorageInfo first and fall back to statvfs when
 * the mount table does not list the folder. Removability comes from the mount point's path or from
 * the kernel's removable flag under /sys/class/block. A function installed by setForTests answers
 * typeOf, freeBytes and clusterSize in place of the system; volumeRoot always asks the system.
 */
#include "drive/Drive.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStorageInfo>

#include <sys/statvfs.h>

namespace drive {

namespace {

bool isMountedAsRemovable(const QString& mountPoint)
{
    const auto under = [&](const QString& root) {
        // Matching the root plus '/' keeps "/mediafoo" from counting as under "/media".
        return mountPoint == root || mountPoint.startsWith(root + QLatin1Char('/'));
    };
    return under(QStringLiteral("/media")) || under(QStringLiteral("/run/media"));
}

bool readsOne(const QString& path)
{
    QFile flag(path);
    return flag.open(QIODevice::ReadOnly) && flag.readAll().trimmed() == "1";
}

// The kernel keeps the flag on the whole disk; a partition's entry in
// /sys/class/block lies inside its disk's folder.
bool hasRemovableFlag(const QByteArray& device)
{
    // The device may be a symlink, such as a /dev/disk/by-uuid name; canonicalizing gives the real
    // node, whose file name is the block device's name.
    const QString devicePath = QFileInfo(QString::fromLocal8Bit(device)).canonicalFilePath();
    if (!devicePath.startsWith(QStringLiteral("/dev/")))
        return false;
    const QString name = QFileInfo(devicePath).fileName();
    // For a partition such as sdb1 this resolves into its disk's folder, .../sdb/sdb1, so the
    // parent folder holds the disk's flag.
    const QString sysEntry = QFileInfo(QStringLiteral("/sys/class/block/") + name).canonicalFilePath();
    if (sysEntry.isEmpty())
        return false;
    const QDir entry(sysEntry);
    if (entry.exists(QStringLiteral("removable")))
        return readsOne(entry.filePath(QStringLiteral("removable")));
    QDir disk(entry);
    return disk.cdUp() && readsOne(disk.filePath(QStringLiteral("removable")));
}

std::function<Figures(const QString&)>& replaced()
{
    // Empty until setForTests installs a function; shared by the three queries.
    static std::function<Figures(const QString&)> source;
    return source;
}

} // namespace

void setForTests(std::function<Figures(const QString&)> source)
{
    replaced() = std::move(source);
}

DriveType typeOf(const QString& folder)
{
    if (replaced())
        return replaced()(folder).type;
    if (!QFileInfo::exists(folder))
        return DriveType::Unknown;
    const QStorageInfo storage(folder);
    // Not in the mount table: a folder whose file system still answers statvfs is taken as fixed.
    if (!storage.isValid() || !storage.isReady())
        return freeBytesOfFileSystem(folder) >= 0 ? DriveType::Fixed : DriveType::Unknown;
    if (isMountedAsRemovable(storage.rootPath()) || hasRemovableFlag(storage.device()))
        return DriveType::Removable;
    return DriveType::Fixed;
}

qint64 freeBytes(const QString& folder)
{
    if (replaced())
        return replaced()(folder).free;
    if (!QFileInfo::exists(folder))
        return -1;
    const QStorageInfo storage(folder);
    if (!storage.isValid() || !storage.isReady())
        return freeBytesOfFileSystem(folder);
    return storage.bytesAvailable();
}

qint64 freeBytesOfFileSystem(const QString& folder)
{
    struct statvfs figures {};
    if (!QFileInfo(folder).isDir() || ::statvfs(QFile::encodeName(folder).constData(), &figures) != 0)
        return -1;
    // Blocks free to unprivileged users times the fragment size, e.g. 1000 × 4096 = 4,096,000
    // bytes.
    return qint64(figures.f_bavail) * qint64(figures.f_frsize);
}

qint64 clusterSize(const QString& folder)
{
    if (replaced())
        return replaced()(folder).cluster;
    struct statvfs figures {};
    if (!QFileInfo(folder).isDir() || ::statvfs(QFile::encodeName(folder).constData(), &figures) != 0)
        return -1;
    return qint64(figures.f_frsize);
}

QString volumeRoot(const QString& folder)
{
    if (folder.isEmpty())
        return {};
    QString existing = QDir(folder).absolutePath();
    // Climb until a path exists: /mnt/usb/gone/sub becomes /mnt/usb when only that exists. At the
    // root the parent equals the path, which ends the loop.
    while (!QFileInfo::exists(existing)) {
        const QString parent = QFileInfo(existing).absolutePath();
        if (parent == existing)
            break;
        existing = parent;
    }
    const QStorageInfo volume(existing);
    return volume.isValid() ? volume.rootPath() : QString();
}

} // namespace drive
