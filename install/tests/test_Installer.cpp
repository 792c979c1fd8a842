// A fresh installation: folders, configuration, delivered tables and rows.

#include "Installer.h"
#include "TestInstallation.h"
#include "crypto/PasswordHash.h"

#include <QFileInfo>
#include <gtest/gtest.h>

namespace {

// Checks the folders, the INI keys that point back at the installation, and the presence of the
// delivered tables.
TEST(Installer, LaysDownFoldersConfigurationAndDatabase)
{
    TestInstallation installation;
    for (const char* folder : {"RPT", "TMP", "BMP"})
        EXPECT_TRUE(QFileInfo(installation.systemFolder() + QString::fromLatin1(folder)).isDir()) << folder;

    EXPECT_TRUE(QFileInfo::exists(installation.iniPath()));
    // Equality with systemFolder means the helper's folder already carries the closing separator
    // that the INI stores.
    EXPECT_EQ(installation.ini(QStringLiteral("SysPath")), installation.systemFolder());
    EXPECT_EQ(installation.ini(QStringLiteral("DBPath")), installation.systemFolder());
    EXPECT_EQ(installation.ini(QStringLiteral("DBName")), QStringLiteral("JXW.MDB"));
    for (const char* key : {"SysMenu", "SysHelp", "SysAsist", "SysAct"})
        EXPECT_FALSE(installation.ini(QString::fromLatin1(key)).isEmpty()) << key;
    // SysUser is written as an empty string, unlike the other keys checked above.
    EXPECT_TRUE(installation.ini(QStringLiteral("SysUser")).isEmpty());

    db::Connection connection = installation.connect();
    for (const char* table : {"PARAM", "SPOOL", "REPORTES", "ERROR", "CLAVES", "MENU", "CONT"})
        EXPECT_TRUE(connection.hasTable(QString::fromLatin1(table))) << table;
}

TEST(Installer, DeliversTheAdministratorWithAHashedPassword)
{
    TestInstallation installation;
    db::Connection connection = installation.connect();
    db::Recordset users = connection.query(QStringLiteral("SELECT Usuario, Clave, Tipo, Disponible FROM CLAVES"));
    // Exactly one user exists: the delivered administrator.
    ASSERT_EQ(users.recordCount(), 1);
    const install::InstallSettings settings = install::InstallSettings::delivered();
    EXPECT_EQ(users.text(QStringLiteral("Usuario")), settings.adminUser);
    EXPECT_EQ(users.value(QStringLiteral("Tipo")).toInt(), 0);
    EXPECT_EQ(users.value(QStringLiteral("Disponible")).toInt(), 1);

    const QString stored = users.text(QStringLiteral("Clave"));
    // The stored value differs from the plain password yet verifies against it, while a different
    // password fails.
    EXPECT_NE(stored, settings.adminPassword);
    EXPECT_TRUE(crypto::verifyPassword(settings.adminPassword, stored));
    EXPECT_FALSE(crypto::verifyPassword(QStringLiteral("OTRA"), stored));
}

TEST(Installer, RefusesToOverwriteADatabase)
{
    TestInstallation installation;
    // A second createDatabase on an existing file throws, and the database still opens afterwards.
    EXPECT_THROW(install::createDatabase(installation.databasePath()), std::runtime_error);
    EXPECT_NO_THROW(installation.connect());
}

} // namespace
