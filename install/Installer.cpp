/*
 * Lays down an installation from resources bundled in the program. createInstallation makes the
 * folder and its RPT, TMP and BMP subfolders, copies each file under :/install/files that is not
 * already present, builds the database only when its file is missing, and finally writes the
 * Options keys of QMR000.INI. createDatabase runs every table script, then every row script, then
 * adds the administrator, all inside one transaction, and deletes the file if a database error
 * stops it. Each failure reaches the caller as a std::runtime_error carrying a Spanish message.
 * InstallSettings::delivered reads the default values from a bundled INI.
 */
#include "Installer.h"

#include "crypto/PasswordHash.h"
#include "db/Connection.h"
#include "profile/Profile.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QSettings>
#include <stdexcept>

namespace install {

namespace {

const QString IniFile = QStringLiteral("QMR000.INI");

// Reads a whole file as UTF-8; a file that cannot be opened throws instead of yielding empty text.
QString readResource(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw std::runtime_error(QStringLiteral("No se puede leer %1").arg(path).toStdString());
    return QString::fromUtf8(file.readAll());
}

// Resources below a folder, in name order, so definitions run predictably.
QStringList resourcesUnder(const QString& folder)
{
    QStringList paths;
    QDirIterator it(folder, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext())
        paths << it.next();
    // Sorting full paths fixes the run order across subfolders as well as within one folder.
    paths.sort();
    return paths;
}

void makeFolder(const QString& path)
{
    // mkpath also succeeds when the folder already exists, so this throws only when creation
    // really fails.
    if (!QDir().mkpath(path))
        throw std::runtime_error(QStringLiteral("No se puede crear la carpeta %1").arg(path).toStdString());
}

void copyDeliveredFiles(const QString& systemFolder)
{
    const QString root = QStringLiteral(":/install/files/");
    for (const QString& resource : resourcesUnder(root)) {
        // The path below the resource root becomes the path below the installation folder, e.g.
        // :/install/files/BMP/a.bmp becomes systemFolder/BMP/a.bmp.
        const QString target = QDir(systemFolder).filePath(resource.mid(root.size()));
        // A file already in place is kept, so running again leaves earlier copies as they are.
        if (QFile::exists(target))
            continue;
        makeFolder(QFileInfo(target).absolutePath());
        if (!QFile::copy(resource, target))
            throw std::runtime_error(QStringLiteral("No se puede copiar %1").arg(target).toStdString());
        // Copies taken from resources come out read-only, so the owner is given write permission
        // here.
        QFile::setPermissions(target, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther);
    }
}

void insertAdministrator(db::Connection& connection, const InstallSettings& settings)
{
    // Tipo 0 and Disponible 1; only the hash of the password is stored, never the plain text.
    connection.execute(QStringLiteral("INSERT INTO CLAVES (Usuario, Clave, Tipo, Disponible) VALUES (?, ?, 0, 1)"),
                       {settings.adminUser, crypto::hashPassword(settings.adminPassword)});
}

void writeIni(const QString& systemFolder, const InstallSettings& settings)
{
    QString text = readResource(QStringLiteral(":/install/QMR000.INI.template"));
    // SysPath and DBPath receive the same value because the database file sits in the installation
    // folder itself.
    const QString folder = withClosingSeparator(systemFolder);
    const QList<std::pair<QString, QString>> keys = {
        {QStringLiteral("SysPath"), folder},
        {QStringLiteral("SysVersion"), settings.version},
        {QStringLiteral("DBPath"), folder},
        {QStringLiteral("DBName"), settings.databaseName},
        {QStringLiteral("SysMenu"), settings.menuFile},
        {QStringLiteral("SysUser"), QString()},
        {QStringLiteral("SysHelp"), settings.helpFile},
        {QStringLiteral("SysMsg001"), QStringLiteral("1")},
        {QStringLiteral("SysAsist"), QStringLiteral("1")},
        {QStringLiteral("SysAct"), QStringLiteral("0")},
    };
    // Keys are written one by one, and the first failure stops the loop and reports the INI's
    // path.
    for (const auto& [key, value] : keys) {
        if (!profile::writeString(IniFile, QStringLiteral("Options"), key, value))
            throw std::runtime_error(QStringLiteral("No se puede escribir %1").arg(profile::iniPath(IniFile)).toStdString());
    }
}

} // namespace

InstallSettings InstallSettings::delivered()
{
    // A key missing from the bundled INI comes back as an empty string.
    QSettings ini(QStringLiteral(":/install/settings.ini"), QSettings::IniFormat);
    ini.beginGroup(QStringLiteral("Install"));
    return InstallSettings{
        ini.value(QStringLiteral("AdminUser")).toString(),
        ini.value(QStringLiteral("AdminPassword")).toString(),
        ini.value(QStringLiteral("DatabaseName")).toString(),
        ini.value(QStringLiteral("MenuFile")).toString(),
        ini.value(QStringLiteral("HelpFile")).toString(),
        ini.value(QStringLiteral("Version")).toString(),
    };
}

QString withClosingSeparator(const QString& folder)
{
    // e.g. "inst" run from /home/x gives "/home/x/inst/"; absolutePath drops any trailing slash,
    // and the root "/" already ends in one, so it is not doubled.
    QString absolute = QDir(folder).absolutePath();
    return absolute.endsWith(QLatin1Char('/')) ? absolute : absolute + QLatin1Char('/');
}

void createDatabase(const QString& databasePath, const InstallSettings& settings)
{
    // An existing file is refused before anything opens it, so its contents are never touched.
    if (QFile::exists(databasePath))
        throw std::runtime_error(QStringLiteral("La base de datos %1 ya existe").arg(databasePath).toStdString());
    try {
        db::Connection connection;
        connection.open(databasePath, db::Connection::OpenMode::CreateIfMissing);
        connection.begin();
        for (const QString& definition : resourcesUnder(QStringLiteral(":/install/tables")))
            connection.executeScript(readResource(definition));
        for (const QString& rows : resourcesUnder(QStringLiteral(":/install/rows")))
            connection.executeScript(readResource(rows));
        insertAdministrator(connection, settings);
        connection.commit();
    } catch (const db::DbError& error) {
        QFile::remove(databasePath);
        throw std::runtime_error(QStringLiteral("No se pudo crear la base de datos: %1").arg(error.description()).toStdString());
    }
}

void createInstallation(const QString& systemFolder, const InstallSettings& settings)
{
    // The empty name creates systemFolder itself before its subfolders.
    for (const char* sub : {"", "RPT", "TMP", "BMP"})
        makeFolder(QDir(systemFolder).filePath(QString::fromLatin1(sub)));
    copyDeliveredFiles(systemFolder);
    const QString databasePath = QDir(systemFolder).filePath(settings.databaseName);
    // An existing database is kept as it is, so a second run only refreshes the copied files and
    // the INI.
    if (!QFile::exists(databasePath))
        createDatabase(databasePath, settings);
    writeIni(systemFolder, settings);
}

} // namespace install
