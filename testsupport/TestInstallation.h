#pragma once
// A fresh installation of the suite in a temporary folder, for one test:
// the Windows folder (WINDIR) with QMR000.INI, the installation folder with
// RPT, TMP and BMP, and the delivered database. Everything is removed, and
// WINDIR restored, when the object goes.

#include "ProgramContext.h"

#include <QTemporaryDir>

class TestInstallation {
public:
    TestInstallation();
    ~TestInstallation();
    TestInstallation(const TestInstallation&) = delete;
    TestInstallation& operator=(const TestInstallation&) = delete;

    QString root() const { return dir_.path(); }
    QString windowsFolder() const;
    QString systemFolder() const;     // with its closing separator
    QString databasePath() const;
    QString iniPath() const;

    QString ini(const QString& key) const;
    void setIni(const QString& key, const QString& value) const;

    // A connection of the test's own to the installation's database.
    db::Connection connect() const;
    // A context as a program has it after reading the configuration and
    // connecting, with the given user logged in.
    void prepare(ProgramContext& context, const QString& user = QStringLiteral("TRUVELOK")) const;

private:
    QTemporaryDir dir_;
    QByteArray previousWindir_;
    bool hadWindir_ = false;
    QString previousCurrent_;
};
