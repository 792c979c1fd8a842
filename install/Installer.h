#pragma once
// What a fresh installation holds, and the routine that lays it down: the
// folders RPT, TMP and BMP under the installation folder, the files of
// install/files (menu file, toolbar pictures), the database built from the
// table definitions and delivered rows of install/, and QMR000.INI in the
// Windows folder pointing at all of it. Failures throw std::runtime_error
// with a message fit to show; nothing of an existing installation is
// overwritten except the INI keys that it writes.

#include <QString>

namespace install {

struct InstallSettings {
    QString adminUser;
    QString adminPassword;
    QString databaseName;
    QString menuFile;
    QString helpFile;
    QString version;

    // The values delivered with the suite (install/settings.ini).
    static InstallSettings delivered();
};

// Builds a new database file with every delivered table and row.
void createDatabase(const QString& databasePath, const InstallSettings& settings = InstallSettings::delivered());

// Makes a complete installation in `systemFolder` (created when missing),
// with the database in the same folder, and writes QMR000.INI.
void createInstallation(const QString& systemFolder, const InstallSettings& settings = InstallSettings::delivered());

// The installation folder as the INI stores it: absolute, with its closing separator.
QString withClosingSeparator(const QString& folder);

} // namespace install
