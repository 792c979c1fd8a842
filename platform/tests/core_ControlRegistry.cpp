/*
 * Tests the control registry that records control classes in a profile file inside a temporary
 * Windows folder. Registering writes a class's prog id, type library and library path, which the
 * lookups then find. Registering again moves the class to the new library. Unregistering removes
 * only that class, and an unwritable file is reported. A separate test checks that loadedFileOf
 * names the running executable.
 */
#include "profile/Profile.h"
#include "registry/ControlRegistry.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// ArchivoRegistro is a bare name, so it resolves into WINDIR's folder. The fixture points WINDIR
// at its own temporary folder for each test.
class ControlRegistryTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // If the folder could not be made, the test stops here, before WINDIR is changed.
        ASSERT_TRUE(windows_.isValid());
        savedWindir_ = qgetenv("WINDIR");
        qputenv("WINDIR", QFile::encodeName(windows_.path()));
    }
    void TearDown() override
    {
        // isNull tells an unset WINDIR from an empty one, so an unset variable is unset again
        // rather than set empty.
        if (savedWindir_.isNull())
            qunsetenv("WINDIR");
        else
            qputenv("WINDIR", savedWindir_);
    }
    // Reads the profile file directly, without the registry's lookups, so the tests check the
    // layout on disk.
    QString key(const QString& section, const QString& name)
    {
        return profile::getString(registry::ArchivoRegistro, section, name);
    }

    // The description holds non-ASCII letters and a comma, and it must read back unchanged.
    const registry::ControlClass control_{u"{11111111-0000-0000-0000-000000000002}"_s, u"Prueba.Control"_s,
                                          u"{11111111-0000-0000-0000-000000000001}"_s, u"Prueba"_s, u"1.0"_s,
                                          u"Control de prueba, versión estándar"_s};
    QTemporaryDir windows_;
    QByteArray savedWindir_;
};

TEST_F(ControlRegistryTest, RecordsTheClassItsNameAndItsLibraryThenRemovesThem)
{
    // A second control is registered first, so the test can show that unregistering control_
    // leaves it in place.
    const registry::ControlClass other{u"{22222222-0000-0000-0000-000000000002}"_s, u"Otra.Clase"_s,
                                       u"{22222222-0000-0000-0000-000000000001}"_s, u"Otra"_s, u"2.0"_s, u"Otra"_s};
    ASSERT_TRUE(registry::registerControl(other, u"/opt/jxw/libOtra.so"_s));
    ASSERT_TRUE(registry::registerControl(control_, u"/opt/jxw/libPrueba.so"_s));

    // A lower-case prog id still finds the class, because section names match without regard to
    // case.
    EXPECT_EQ(registry::classIdOf(u"prueba.control"_s), control_.classId);
    EXPECT_EQ(registry::libraryOf(control_.classId), u"/opt/jxw/libPrueba.so"_s);
    EXPECT_EQ(key(u"CLSID\\"_s + control_.classId, u"ProgID"_s), control_.progId);
    EXPECT_EQ(key(u"CLSID\\"_s + control_.classId, u"TypeLib"_s), control_.typeLibId);
    EXPECT_EQ(key(u"TypeLib\\"_s + control_.typeLibId, u"Name"_s), u"Prueba"_s);
    EXPECT_EQ(key(u"TypeLib\\"_s + control_.typeLibId, u"Version"_s), u"1.0"_s);
    EXPECT_EQ(key(u"TypeLib\\"_s + control_.typeLibId, u"Description"_s), control_.description);

    // Registering again moves the entry to the new library, once.
    ASSERT_TRUE(registry::registerControl(control_, u"/usr/lib/jxw/libPrueba.so"_s));
    EXPECT_EQ(registry::libraryOf(control_.classId), u"/usr/lib/jxw/libPrueba.so"_s);
    // The raw bytes are read, so a duplicated section would be counted even where lookups hide it.
    QFile file(QDir(windows_.path()).filePath(registry::ArchivoRegistro));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll().count("[Prueba.Control]"), 1);
    file.close();

    ASSERT_TRUE(registry::unregisterControl(control_));
    EXPECT_EQ(registry::classIdOf(control_.progId), QString());
    EXPECT_EQ(registry::libraryOf(control_.classId), QString());
    EXPECT_EQ(key(u"TypeLib\\"_s + control_.typeLibId, u"Name"_s), QString());
    EXPECT_EQ(registry::classIdOf(other.progId), other.classId);   // the other control stays
    // Answers true again, because removing a section that is absent succeeds without writing.
    EXPECT_TRUE(registry::unregisterControl(control_));              // nothing left to remove
}

TEST_F(ControlRegistryTest, AnUnwritableFileIsReported)
{
    ASSERT_TRUE(QDir(windows_.path()).mkdir(registry::ArchivoRegistro));   // a folder in the file's place
    EXPECT_FALSE(registry::registerControl(control_, u"/opt/jxw/libPrueba.so"_s));
}

TEST(LoadedFile, NamesTheProgramThatHoldsAnObject)
{
    // The marker is defined in the test program itself, so the expected file is the executable's
    // canonical path.
    static const int marker = 0;
    EXPECT_EQ(registry::loadedFileOf(&marker), QFileInfo(QStringLiteral("/proc/self/exe")).canonicalFilePath());
}

} // namespace
