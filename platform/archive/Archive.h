#pragma once
// Zip archives over libzip, driven as the compression libraries were: a
// builder and an extractor that take their settings one call at a time and
// then run, answering how many files they handled.
//
// Building promises: entries carry bare file names; a pattern ("B.*",
// "*.00") is expanded in its own folder, matched without regard to case as
// Windows did; the included files stay where they are; the archive appears
// under its name only when the whole build succeeded (an archive already
// there is then replaced), and a failed build leaves the name as it was and
// answers 0. There is no spanning over several disks: an archive that does
// not fit its disk fails its build.
//
// Extracting promises: only entries with bare file names are written, each
// under a temporary name renamed when complete, so an entry never escapes
// the target folder and no half-written file is left.

#include <QList>
#include <QString>
#include <QStringList>

namespace archive {

class Builder {
public:
    Builder() { initialise(); }

    // Forgets every setting of the previous archive.
    void initialise();
    void archiveName(const QString& path) { archive_ = path; }
    // 0 stores the entries; 1 to 9 deflate them, 9 the smallest.
    void compressionLevel(int level);
    // One file, or a folder followed by a name pattern with * and ?.
    void include(const QString& pathOrPattern) { includes_ << pathOrPattern; }

    // Builds the archive. The number of entries, or 0 when nothing was built:
    // no archive name, a named file missing, no file at all, or a failure
    // writing the archive.
    int build() const;

private:
    QString archive_;
    int level_ = 6;
    QStringList includes_;
};

class Extractor {
public:
    Extractor() { initialise(); }

    void initialise();
    void archiveName(const QString& path) { archive_ = path; }
    // A pattern of entry names ("*.*" all); none given means every entry.
    void include(const QString& pattern) { patterns_ << pattern; }
    // Whether an existing file of the same name is replaced; when not, the
    // file stays and the entry is passed over.
    void overwrite(bool replace) { overwrite_ = replace; }
    void extractTo(const QString& folder) { folder_ = folder; }

    // The number of files written; 0 when none was, or when the archive
    // cannot be read or any chosen entry could not be written (the files
    // already written stay).
    int extract() const;

private:
    QString archive_;
    QStringList patterns_;
    bool overwrite_ = false;
    QString folder_;
};

struct Entry {
    QString name;
    qint64 size = 0;   // uncompressed bytes
};

// The entries of an archive in their stored order; empty, with `ok` false,
// when it cannot be read.
QList<Entry> entries(const QString& archivePath, bool* ok = nullptr);

// Windows' match of a file name against a pattern with * and ?, without
// regard to case; "name.*" also matches "name" alone.
bool matchesPattern(const QString& name, const QString& pattern);

} // namespace archive
