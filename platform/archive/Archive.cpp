/*
 * Reads and writes zip archives through libzip. Builder expands its include list, made of plain
 * paths or * and ? patterns inside one folder, into files and writes each as a flat entry named by
 * its file name. Extractor writes the bare-named entries that match its patterns into one existing
 * folder. entries lists names and sizes. Each routine returns 0, or an empty list with *ok false,
 * on any failure, and the archive handle is discarded rather than written when a function returns
 * early.
 */
#include "archive/Archive.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSaveFile>

#include <zip.h>

#include <algorithm>
#include <memory>

namespace archive {

namespace {

struct ArchiveCloser {
    // zip_discard drops pending changes; build releases the handle after a successful zip_close so
    // it is not freed twice.
    void operator()(zip_t* archive) const { zip_discard(archive); }
};
using ArchiveHandle = std::unique_ptr<zip_t, ArchiveCloser>;

struct EntryCloser {
    void operator()(zip_file_t* entry) const { zip_fclose(entry); }
};
using EntryHandle = std::unique_ptr<zip_file_t, EntryCloser>;

bool hasWildcard(const QString& name)
{
    return name.contains(QLatin1Char('*')) || name.contains(QLatin1Char('?'));
}

bool isBareName(const QString& name)
{
    // Accepts a single path component only, so an extracted entry lands directly in the target
    // folder.
    return !name.isEmpty() && name != QLatin1String(".") && name != QLatin1String("..")
           && !name.contains(QLatin1Char('/')) && !name.contains(QLatin1Char('\\'));
}

struct Source {
    QString path;
    QString entryName;
};

// The files one include names. False when it names a single file that is
// not there; a pattern that matches nothing adds nothing.
bool expand(const QString& include, const QString& archivePath, QList<Source>& sources)
{
    const QFileInfo info(include);
    // Only the last component may hold wildcards; the folder part is taken literally.
    if (!hasWildcard(info.fileName())) {
        if (!info.isFile())
            return false;
        sources << Source{info.absoluteFilePath(), info.fileName()};
        return true;
    }
    const QString archiveFull = QFileInfo(archivePath).absoluteFilePath();
    const QDir folder = info.absoluteDir();
    for (const QFileInfo& file : folder.entryInfoList(QDir::Files | QDir::Hidden, QDir::Name)) {
        // The archive being built is never one of its own entries.
        if (file.absoluteFilePath() == archiveFull)
            continue;
        if (matchesPattern(file.fileName(), info.fileName()))
            sources << Source{file.absoluteFilePath(), file.fileName()};
    }
    return true;
}

} // namespace

bool matchesPattern(const QString& name, const QString& pattern)
{
    // Wildcard patterns become anchored regular expressions, so the whole name must match,
    // ignoring case.
    const auto matches = [&name](const QString& wildcard) {
        const QRegularExpression expression(
            QRegularExpression::wildcardToRegularExpression(wildcard),
            QRegularExpression::CaseInsensitiveOption);
        return expression.match(name).hasMatch();
    };
    if (matches(pattern))
        return true;
    // A pattern ending in .* also matches names without an extension, e.g. README.* matches README
    // through the chopped pattern README.
    return pattern.endsWith(QLatin1String(".*")) && matches(pattern.chopped(2));
}

void Builder::initialise()
{
    archive_.clear();
    level_ = 6;
    includes_.clear();
}

void Builder::compressionLevel(int level)
{
    // Clamps to 0–9: 12 becomes 9, and 0 later selects ZIP_CM_STORE, so entries are stored
    // uncompressed.
    level_ = qBound(0, level, 9);
}

int Builder::build() const
{
    // No archive name, a single named file that is missing, or nothing matched each give 0 before
    // any archive is opened.
    if (archive_.isEmpty())
        return 0;
    QList<Source> sources;
    for (const QString& include : includes_) {
        if (!expand(include, archive_, sources))
            return 0;
    }
    if (sources.isEmpty())
        return 0;

    // libzip writes the archive under a temporary name and renames it when
    // complete; discarding instead leaves whatever was there before.
    int error = 0;
    // ZIP_TRUNCATE starts from an empty archive even when the file already exists.
    ArchiveHandle zip(zip_open(QFile::encodeName(archive_).constData(), ZIP_CREATE | ZIP_TRUNCATE, &error));
    if (!zip)
        return 0;
    for (const Source& source : sources) {
        zip_source_t* data = zip_source_file_create(QFile::encodeName(source.path).constData(), 0, -1, nullptr);
        if (!data)
            return 0;
        // Entries are named by file name only, so an equal name from another include replaces the
        // earlier entry under ZIP_FL_OVERWRITE.
        const zip_int64_t index = zip_file_add(zip.get(), source.entryName.toUtf8().constData(), data,
                                               ZIP_FL_OVERWRITE | ZIP_FL_ENC_UTF_8);
        if (index < 0) {
            // zip_file_add failed, so the source is still owned here and must be freed.
            zip_source_free(data);
            return 0;
        }
        const zip_int32_t method = level_ == 0 ? ZIP_CM_STORE : ZIP_CM_DEFLATE;
        if (zip_set_file_compression(zip.get(), zip_uint64_t(index), method, zip_uint32_t(level_)) != 0)
            return 0;
    }
    // The count is read before zip_close, which frees the handle.
    const zip_int64_t count = zip_get_num_entries(zip.get(), 0);
    if (zip_close(zip.get()) != 0)
        return 0;
    // After a successful close the handle is gone, so release keeps the deleter from discarding it
    // again.
    zip.release();
    return int(count);
}

void Extractor::initialise()
{
    archive_.clear();
    patterns_.clear();
    overwrite_ = false;
    folder_.clear();
}

int Extractor::extract() const
{
    // The target folder must already exist; it is never created here.
    if (archive_.isEmpty() || folder_.isEmpty() || !QFileInfo(folder_).isDir())
        return 0;
    int error = 0;
    ArchiveHandle zip(zip_open(QFile::encodeName(archive_).constData(), ZIP_RDONLY, &error));
    if (!zip)
        return 0;
    const QDir target(folder_);
    const zip_int64_t count = zip_get_num_entries(zip.get(), 0);
    int written = 0;
    // One 64 KiB buffer is reused for every entry.
    QByteArray block(64 * 1024, Qt::Uninitialized);
    for (zip_int64_t i = 0; i < count; ++i) {
        const char* raw = zip_get_name(zip.get(), zip_uint64_t(i), ZIP_FL_ENC_GUESS);
        if (!raw)
            return 0;
        const QString name = QString::fromUtf8(raw);
        // Entries holding folders, . or .. are skipped without counting.
        if (!isBareName(name))
            continue;
        // An empty pattern list selects every entry.
        if (!patterns_.isEmpty()
            && std::none_of(patterns_.cbegin(), patterns_.cend(),
                            [&name](const QString& pattern) { return matchesPattern(name, pattern); }))
            continue;
        const QString path = target.filePath(name);
        // Without overwrite, files already present are kept and not counted.
        if (!overwrite_ && QFileInfo::exists(path))
            continue;

        EntryHandle entry(zip_fopen_index(zip.get(), zip_uint64_t(i), 0));
        // QSaveFile replaces the target only at commit, so an entry that fails midway leaves the
        // earlier file in place.
        QSaveFile out(path);
        if (!entry || !out.open(QIODevice::WriteOnly))
            return 0;
        for (;;) {
            const zip_int64_t read = zip_fread(entry.get(), block.data(), zip_uint64_t(block.size()));
            if (read < 0)
                return 0;
            if (read == 0)
                break;
            if (out.write(block.constData(), read) != read)
                return 0;
        }
        if (!out.commit())
            return 0;
        ++written;
    }
    // The number of files written, so 0 can also mean nothing was selected.
    return written;
}

QList<Entry> entries(const QString& archivePath, bool* ok)
{
    // ok is optional; it starts false and turns true only after every entry has been read.
    if (ok)
        *ok = false;
    int error = 0;
    ArchiveHandle zip(zip_open(QFile::encodeName(archivePath).constData(), ZIP_RDONLY, &error));
    if (!zip)
        return {};
    QList<Entry> list;
    const zip_int64_t count = zip_get_num_entries(zip.get(), 0);
    for (zip_int64_t i = 0; i < count; ++i) {
        zip_stat_t stat;
        zip_stat_init(&stat);
        if (zip_stat_index(zip.get(), zip_uint64_t(i), ZIP_FL_ENC_GUESS, &stat) != 0 || !(stat.valid & ZIP_STAT_NAME))
            return {};
        // A size the archive does not report is listed as 0.
        list << Entry{QString::fromUtf8(stat.name), (stat.valid & ZIP_STAT_SIZE) ? qint64(stat.size) : 0};
    }
    if (ok)
        *ok = true;
    return list;
}

} // namespace archive
