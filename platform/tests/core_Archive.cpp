// Archives as the submission and the backup build and read them: bare entry
// names, patterns expanded in their folder, nothing left behind by a failed
// build, and extraction that never writes outside its folder.

#include "FolderTest.h"
#include "archive/Archive.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <zip.h>

using namespace Qt::StringLiterals;

namespace {

// Adds helpers over the temporary folder that FolderTest gives each test.
class ArchiveTest : public FolderTest {
protected:
    // The list keeps the order archive::entries returns. ok is checked here, so an unreadable
    // archive fails the test while the caller still gets a list, which may be empty.
    static QStringList names(const QString& archivePath)
    {
        bool ok = false;
        QStringList list;
        for (const archive::Entry& entry : archive::entries(archivePath, &ok))
            list << entry.name;
        EXPECT_TRUE(ok) << archivePath.toStdString();
        return list;
    }

    // Runs one Builder through initialise, archive name, level, includes and build. Every name
    // resolves into the test folder, and the answer is build's count of entries.
    int build(const QString& archiveName, const QStringList& includes, int level = 3) const
    {
        archive::Builder zip;
        zip.initialise();
        zip.archiveName(path(archiveName));
        zip.compressionLevel(level);
        for (const QString& include : includes)
            zip.include(path(include));
        return zip.build();
    }

};

TEST_F(ArchiveTest, OneFileBecomesOneEntryUnderItsBareName)
{
    // 500 copies of one row give deflate repetitive input, so the archive can come out smaller
    // than the file it holds.
    const QByteArray bytes = QByteArray("6|20512345671|202311|\r\n").repeated(500);
    write(u"B.SER"_s, bytes);

    // build answers the number of entries written, here 1 for the one file.
    EXPECT_EQ(build(u"B_SER.ZIP"_s, {u"B.SER"_s}), 1);

    EXPECT_EQ(names(path(u"B_SER.ZIP"_s)), QStringList{u"B.SER"_s});
    EXPECT_LT(QFileInfo(path(u"B_SER.ZIP"_s)).size(), bytes.size());   // deflated
    EXPECT_EQ(read(u"B.SER"_s), bytes);                           // left in place

    QTemporaryDir out;
    archive::Extractor unzip;
    unzip.archiveName(path(u"B_SER.ZIP"_s));
    unzip.extractTo(out.path());
    EXPECT_EQ(unzip.extract(), 1);
    EXPECT_EQ(readPath(QDir(out.path()).filePath(u"B.SER"_s)), bytes);
}

TEST_F(ArchiveTest, AFailedBuildAnswersZeroAndLeavesNoArchive)
{
    write(u"B.SER"_s, "x");
    write(u"OLD.ZIP"_s, "previous archive");
    // Every case must answer 0. Afterwards the archive must be absent, except OLD.ZIP, which must
    // still hold its earlier bytes.
    struct Case { const char* archive; QStringList includes; };
    const Case cases[] = {
        {"B_SER.ZIP", {u"MISSING.SER"_s}},                 // a named file that is not there
        {"B_SER.ZIP", {u"B.SER"_s, u"MISSING.SER"_s}},     // one of several
        {"B_SER.ZIP", {u"NONE.*"_s}},                      // a pattern matching nothing
        {"B_SER.ZIP", {}},                                 // nothing included
        {"NOFOLDER/B_SER.ZIP", {u"B.SER"_s}},              // the archive cannot be written
        {"OLD.ZIP", {u"MISSING.SER"_s}},                   // the archive already there stays
    };
    for (const Case& c : cases) {
        const QString archiveName = QString::fromUtf8(c.archive);
        EXPECT_EQ(build(archiveName, c.includes), 0) << c.archive;
        if (archiveName == u"OLD.ZIP"_s) {
            EXPECT_EQ(read(archiveName), QByteArray("previous archive"));
        } else {
            EXPECT_FALSE(QFileInfo::exists(path(archiveName))) << c.archive;
        }
    }
    // Only the two files written above remain, so no failed build leaves a partial or temporary
    // file in the folder.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files, QDir::Name), (QStringList{u"B.SER"_s, u"OLD.ZIP"_s}));

    // A Builder that is never given an archive name answers 0 as well.
    archive::Builder unnamed;
    unnamed.include(path(u"B.SER"_s));
    EXPECT_EQ(unnamed.build(), 0);
}

TEST_F(ArchiveTest, APatternTakesTheMatchingFilesOfItsFolder)
{
    // Each file holds its own name as content. T3.001 is there to show that "*.00" does not take a
    // longer extension.
    for (const char* name : {"B.SER", "B.CON", "BB.SER", "B", "b.txt", "C.SER", "T1.00", "T2.00", "T3.001"})
        write(QString::fromUtf8(name), name);
    // B.DIR matches "B.*" too, but the count of 4 shows that folders are not taken.
    QDir(dir.path()).mkdir(u"B.DIR"_s);

    // Case is ignored ("b.txt") and a name without a dot matches "B.*", while "BB.SER" does not.
    EXPECT_EQ(build(u"B_ALL.ZIP"_s, {u"B.*"_s}), 4);
    EXPECT_EQ(names(path(u"B_ALL.ZIP"_s)), (QStringList{u"B"_s, u"B.CON"_s, u"B.SER"_s, u"b.txt"_s}));

    // This build uses compression level 2; "*.00" takes T1.00 and T2.00 but not T3.001.
    EXPECT_EQ(build(u"BACKUP.ZIP"_s, {u"*.00"_s}, 2), 2);
    EXPECT_EQ(names(path(u"BACKUP.ZIP"_s)), (QStringList{u"T1.00"_s, u"T2.00"_s}));

    // The archive built in the folder of its pattern is not an entry of itself.
    const int all = build(u"ALL.ZIP"_s, {u"*.*"_s}, 0);
    EXPECT_EQ(all, 11);   // the nine files and the two archives before
    // The archive being written is excluded even though "*.*" matches its name.
    EXPECT_FALSE(names(path(u"ALL.ZIP"_s)).contains(u"ALL.ZIP"_s));
}

TEST_F(ArchiveTest, InitialiseForgetsThePreviousArchive)
{
    write(u"A.SER"_s, "a");
    write(u"B.SER"_s, "b");
    archive::Builder zip;
    zip.archiveName(path(u"A.ZIP"_s));
    zip.include(path(u"A.SER"_s));
    ASSERT_EQ(zip.build(), 1);

    // initialise drops the earlier name and includes, so B.ZIP gets only B.SER and A.SER is not
    // carried over.
    zip.initialise();
    zip.archiveName(path(u"B.ZIP"_s));
    zip.include(path(u"B.SER"_s));
    EXPECT_EQ(zip.build(), 1);
    EXPECT_EQ(names(path(u"B.ZIP"_s)), QStringList{u"B.SER"_s});

    // Building again under a name replaces the archive there.
    zip.initialise();
    zip.archiveName(path(u"B.ZIP"_s));
    zip.include(path(u"A.SER"_s));
    EXPECT_EQ(zip.build(), 1);
    // B.SER is gone from B.ZIP, so the new build replaced the archive rather than adding to it.
    EXPECT_EQ(names(path(u"B.ZIP"_s)), QStringList{u"A.SER"_s});
}

TEST_F(ArchiveTest, ExtractionChoosesEntriesAndKeepsOrReplacesFiles)
{
    write(u"CONT.00"_s, "cont rows");
    write(u"CLAVES.00"_s, "claves rows");
    write(u"LEEME.TXT"_s, "notes");
    ASSERT_EQ(build(u"VEQBACKUP.ZIP"_s, {u"*.00"_s, u"LEEME.TXT"_s}), 3);

    QTemporaryDir out;
    // A CONT.00 with other content already in the target checks whether extraction keeps or
    // replaces files.
    const QString existing = QDir(out.path()).filePath(u"CONT.00"_s);
    QFile file(existing);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("older rows");
    file.close();

    archive::Extractor unzip;
    unzip.archiveName(path(u"VEQBACKUP.ZIP"_s));
    // "*.00" selects CONT.00 and CLAVES.00; LEEME.TXT stays in the archive.
    unzip.include(u"*.00"_s);
    unzip.extractTo(out.path());
    EXPECT_EQ(unzip.extract(), 1);   // CONT.00 is kept without overwrite
    EXPECT_EQ(readPath(existing), QByteArray("older rows"));

    unzip.overwrite(true);
    // With overwrite on, both selected entries count, and CONT.00 takes the archived content.
    EXPECT_EQ(unzip.extract(), 2);
    EXPECT_EQ(readPath(existing), QByteArray("cont rows"));
    EXPECT_FALSE(QFileInfo::exists(QDir(out.path()).filePath(u"LEEME.TXT"_s)));

    // After initialise, the filter, overwrite and target are given again. "*.*" then extracts all
    // three entries.
    unzip.initialise();
    unzip.archiveName(path(u"VEQBACKUP.ZIP"_s));
    unzip.include(u"*.*"_s);
    unzip.overwrite(true);
    unzip.extractTo(out.path());
    EXPECT_EQ(unzip.extract(), 3);

    // Only the name changes, without initialise. A missing archive extracts nothing, and entries
    // reports the failure through ok.
    unzip.archiveName(path(u"MISSING.ZIP"_s));
    EXPECT_EQ(unzip.extract(), 0);
    bool ok = true;
    EXPECT_TRUE(archive::entries(path(u"MISSING.ZIP"_s), &ok).isEmpty());
    EXPECT_FALSE(ok);
}

TEST_F(ArchiveTest, EntriesWithPathsAreNeverWrittenOutsideTheFolder)
{
    // An archive made elsewhere, with a path that climbs out of the target.
    int error = 0;
    // libzip is used directly because entry names with folders are needed here.
    zip_t* zip = zip_open(QFile::encodeName(path(u"EVIL.ZIP"_s)).constData(), ZIP_CREATE, &error);
    ASSERT_NE(zip, nullptr);
    for (const char* name : {"../ESCAPED.TXT", "sub/INNER.TXT", "GOOD.TXT"}) {
        // The buffer is static because libzip reads it at zip_close, not when the source is made,
        // and freep 0 leaves it unfreed.
        static const char text[] = "content";
        zip_source_t* source = zip_source_buffer(zip, text, sizeof text - 1, 0);
        ASSERT_GE(zip_file_add(zip, name, source, 0), 0);
    }
    ASSERT_EQ(zip_close(zip), 0);

    QDir(dir.path()).mkdir(u"out"_s);
    archive::Extractor unzip;
    unzip.archiveName(path(u"EVIL.ZIP"_s));
    unzip.extractTo(path(u"out"_s));
    // Only GOOD.TXT counts. The climbing entry and the nested one are both skipped, and no "sub"
    // folder is made (next check).
    EXPECT_EQ(unzip.extract(), 1);
    EXPECT_EQ(QDir(path(u"out"_s)).entryList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot),
              QStringList{u"GOOD.TXT"_s});
    // Nothing was written in the parent of the target folder either.
    EXPECT_FALSE(QFileInfo::exists(path(u"ESCAPED.TXT"_s)));
}

TEST(ArchivePattern, MatchesAsWindowsDid)
{
    struct Case { const char* name; const char* pattern; bool matches; };
    // Case is ignored. "B.*" also matches a name with no dot and one with more dots, and "*.00"
    // needs the extension to be exactly "00". "?" stands for exactly one character.
    const Case cases[] = {
        {"B.SER", "B.*", true},   {"b.ser", "B.*", true},    {"BB.SER", "B.*", false},
        {"B", "B.*", true},       {"B.SER.ZIP", "B.*", true}, {"X.00", "*.00", true},
        {"X.001", "*.00", false}, {"NOEXT", "*.*", true},    {"A1.TXT", "A?.TXT", true},
        {"A12.TXT", "A?.TXT", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(archive::matchesPattern(QString::fromUtf8(c.name), QString::fromUtf8(c.pattern)), c.matches)
            << c.name << " " << c.pattern;
}

} // namespace
