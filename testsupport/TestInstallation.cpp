/*
 * Builds a throwaway installation in a temporary folder for one test. WINDIR is pointed at the
 * installation's Windows folder, the database is copied from a template built once per program,
 * and the installation is created around it. The path accessors are all derived from the temporary
 * folder. prepare writes the user to the ini file, loads it into a context and connects; the
 * destructor restores WINDIR and the current folder.
 */
#include "TestInstallation.h"

#include "Installer.h"
#include "ModFuncionesGenerales.h"
#include "profile/Profile.h"

#include <QDir>
#include <QFile>
#include <stdexcept>

namespace {

// Building the delivered database (and hashing the administrator's password)
// once per test program keeps every test's installation cheap: each test
// starts from a copy of this file.
QString templateDatabase()
{
    // The static folder lives until the program exits, so the template file stays valid for every
    // later test. The lambda creates the database only on the first call.
    static QTemporaryDir folder;
    static const QString path = [] {
        const QString file = QDir(folder.path()).filePath(QStringLiteral("template.db"));
        install::createDatabase(file);
        return file;
    }();
    return path;
}

} // namespace

// WINDIR is recorded as whether it was set and its value, so the destructor can restore it or
// unset it as it was.
TestInstallation::TestInstallation()
    : previousWindir_(qgetenv("WINDIR")), hadWindir_(qEnvironmentVariableIsSet("WINDIR")),
      previousCurrent_(QDir::currentPath())
{
    if (!dir_.isValid())
        throw std::runtime_error("cannot create a temporary folder");
    QDir(dir_.path()).mkpath(QStringLiteral("windows"));
    // WINDIR is set before the installation is created, so everything after this point sees the
    // test's Windows folder.
    qputenv("WINDIR", windowsFolder().toLocal8Bit());
    const QString folder = QDir(dir_.path()).filePath(QStringLiteral("jxw"));
    QDir().mkpath(folder);
    // QFile::copy does not overwrite. The target is new in a new temporary folder, so a failure
    // here means the copy itself failed.
    if (!QFile::copy(templateDatabase(), QDir(folder).filePath(install::InstallSettings::delivered().databaseName)))
        throw std::runtime_error("cannot copy the template database");
    install::createInstallation(folder);
}

TestInstallation::~TestInstallation()
{
    // The current folder is restored because prepare may change it when loading the configuration.
    QDir::setCurrent(previousCurrent_);
    if (hadWindir_)
        qputenv("WINDIR", previousWindir_);
    else
        qunsetenv("WINDIR");
}

QString TestInstallation::windowsFolder() const
{
    return QDir(dir_.path()).filePath(QStringLiteral("windows"));
}

QString TestInstallation::systemFolder() const
{
    // Because the folder ends with its separator, databasePath can simply append the file name.
    return install::withClosingSeparator(QDir(dir_.path()).filePath(QStringLiteral("jxw")));
}

QString TestInstallation::databasePath() const
{
    return systemFolder() + install::InstallSettings::delivered().databaseName;
}

QString TestInstallation::iniPath() const
{
    return QDir(windowsFolder()).filePath(ModFuncionesGenerales::ArchivoIni);
}

QString TestInstallation::ini(const QString& key) const
{
    // The ini file is named, not given as a path; profile resolves it.
    return profile::getString(ModFuncionesGenerales::ArchivoIni, ModFuncionesGenerales::SeccionIni, key);
}

void TestInstallation::setIni(const QString& key, const QString& value) const
{
    profile::writeString(ModFuncionesGenerales::ArchivoIni, ModFuncionesGenerales::SeccionIni, key, value);
}

db::Connection TestInstallation::connect() const
{
    db::Connection connection;
    connection.open(databasePath());
    return connection;
}

void TestInstallation::prepare(ProgramContext& context, const QString& user) const
{
    // The user is written before Carga_Ini reads the configuration, so the context picks it up.
    // Conecta_Base needs that loaded context.
    setIni(QStringLiteral("SysUser"), user);
    if (!ModFuncionesGenerales::Carga_Ini(context))
        throw std::runtime_error("the test installation's folder cannot be made current");
    ModFuncionesGenerales::Conecta_Base(context);
}
