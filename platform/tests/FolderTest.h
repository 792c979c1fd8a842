#pragma once
// A test with a temporary folder of its own and the means to put bytes in
// a file of it and read them back.

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

class FolderTest : public ::testing::Test {
protected:
    QString path(const QString& name) const { return dir.filePath(name); }

    void write(const QString& name, const QByteArray& bytes) const
    {
        QFile file(path(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        ASSERT_EQ(file.write(bytes), bytes.size());
    }

    // The bytes of a file given by its full path; "<missing>" without it.
    static QByteArray readPath(const QString& filePath)
    {
        QFile file(filePath);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
    }
    QByteArray read(const QString& name) const { return readPath(path(name)); }

    QTemporaryDir dir;
};
