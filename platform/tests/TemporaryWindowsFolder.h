#pragma once
// A test's own Windows folder: WINDIR names a temporary folder while the
// object lives, and is restored after.

#include <QByteArray>
#include <QFile>
#include <QTemporaryDir>

class TemporaryWindowsFolder {
public:
    TemporaryWindowsFolder()
        : saved_(qgetenv("WINDIR"))
    {
        qputenv("WINDIR", QFile::encodeName(folder_.path()));
    }
    ~TemporaryWindowsFolder()
    {
        if (saved_.isNull())
            qunsetenv("WINDIR");
        else
            qputenv("WINDIR", saved_);
    }
    TemporaryWindowsFolder(const TemporaryWindowsFolder&) = delete;
    TemporaryWindowsFolder& operator=(const TemporaryWindowsFolder&) = delete;

    bool isValid() const { return folder_.isValid(); }
    QString path() const { return folder_.path(); }

private:
    QTemporaryDir folder_;
    QByteArray saved_;
};
