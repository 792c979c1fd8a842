/*
 * Runs the same registry checks against the ocx registry. Here a TemporaryWindowsFolder member
 * points WINDIR at a private folder for each test's lifetime and restores it afterwards. The tests
 * cover recording, moving to a new library, selective removal, reporting an unwritable file, and
 * naming the executable that holds an object.
 */
#include "TemporaryWindowsFolder.h"
#include "profile/Profile.h"
#include "ocx/ControlRegistry.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// windows_ is constructed with the fixture, so WINDIR already names the private folder before
// SetUp and every test body. It is restored when the fixture is destroyed.
class OcxRegistryTest : public ::testing::Test {
protected:
    // Stops the test when the temporary folder could not be created.
    void SetUp() override { ASSERT_TRUE(windows_.isValid()); }
    // Reads straight from the profile file rather than through ocx's lookups.
    QString key(const QString& section, const QString& name)
    {
        return profile::getString(ocx::ArchivoRegistro, section, name);
    }

    const ocx::ControlClass control_{u"{11111111-0000-0000-0000-000000000002}"_s, u"Prueba.Control"_s,
                                          u"{11111111-0000-0000-0000-000000000001}"_s, u"Prueba"_s, u"1.0"_s,
                                          u"Control de prueba, versión estándar"_s};
    TemporaryWindowsFolder windows_;
};

TEST_F(OcxRegistryTest, RecordsTheClassItsNameAndItsLibraryThenRemovesThem)
{
    const ocx::ControlClass other{u"{22222222-0000-0000-0000-000000000002}"_s, u"Otra.Clase"_s,
                                       u"{22222222-0000-0000-0000-000000000001}"_s, u"Otra"_s, u"2.0"_s, u"Otra"_s};
    // The other class is registered first; it must survive the removal of control_ below.
    ASSERT_TRUE(ocx::registerControl(other, u"/opt/jxw/libOtra.so"_s));
    ASSERT_TRUE(ocx::registerControl(control_, u"/opt/jxw/libPrueba.so"_s));

    // The prog id is given in lower case; the lookup ignores case.
    EXPECT_EQ(ocx::classIdOf(u"prueba.control"_s), control_.classId);
    EXPECT_EQ(ocx::libraryOf(control_.classId), u"/opt/jxw/libPrueba.so"_s);
    EXPECT_EQ(key(u"CLSID\\"_s + control_.classId, u"ProgID"_s), control_.progId);
    EXPECT_EQ(key(u"CLSID\\"_s + control_.classId, u"TypeLib"_s), control_.typeLibId);
    EXPECT_EQ(key(u"TypeLib\\"_s + control_.typeLibId, u"Name"_s), u"Prueba"_s);
    EXPECT_EQ(key(u"TypeLib\\"_s + control_.typeLibId, u"Version"_s), u"1.0"_s);
    EXPECT_EQ(key(u"TypeLib\\"_s + control_.typeLibId, u"Description"_s), control_.description);

    // Registering again moves the entry to the new library, once.
    ASSERT_TRUE(ocx::registerControl(control_, u"/usr/lib/jxw/libPrueba.so"_s));
    EXPECT_EQ(ocx::libraryOf(control_.classId), u"/usr/lib/jxw/libPrueba.so"_s);
    // The file lies in the temporary Windows folder; its raw bytes must hold the prog id's section
    // only once after re-registering.
    QFile file(QDir(windows_.path()).filePath(ocx::ArchivoRegistro));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll().count("[Prueba.Control]"), 1);
    file.close();

    ASSERT_TRUE(ocx::unregisterControl(control_));
    EXPECT_EQ(ocx::classIdOf(control_.progId), QString());
    EXPECT_EQ(ocx::libraryOf(control_.classId), QString());
    EXPECT_EQ(key(u"TypeLib\\"_s + control_.typeLibId, u"Name"_s), QString());
    EXPECT_EQ(ocx::classIdOf(other.progId), other.classId);   // the other control stays
    // Unregistering an absent class still answers true.
    EXPECT_TRUE(ocx::unregisterControl(control_));              // nothing left to remove
}

TEST_F(OcxRegistryTest, AnUnwritableFileIsReported)
{
    // A folder with the file's name makes writing fail, and registerControl must report it.
    ASSERT_TRUE(QDir(windows_.path()).mkdir(ocx::ArchivoRegistro));   // a folder in the file's place
    EXPECT_FALSE(ocx::registerControl(control_, u"/opt/jxw/libPrueba.so"_s));
}

TEST(LoadedFile, NamesTheProgramThatHoldsAnObject)
{
    static const int marker = 0;
    // The marker lives in the test executable, so its canonical path is expected.
    EXPECT_EQ(ocx::loadedFileOf(&marker), QFileInfo(QStringLiteral("/proc/self/exe")).canonicalFilePath());
}

} // namespace
