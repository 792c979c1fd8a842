#pragma once
// What the import tests share: an installation with the customs offices of
// catalogue 508, the declaration of RUC 20512345671 for 11/2023 on
// 20/11/2023, import files written in Windows-1252 in a folder of the test's
// own, and the bytes of the files a run leaves.

#include "TamblinTest.h"
#include "clock/Clock.h"
#include "text/Ansi.h"

#include <QByteArray>
#include <QDir>
#include <QFile>

namespace prueba {

inline const QString RucImporta = QStringLiteral("20512345671");
inline const QString PeriodoImporta = QStringLiteral("202311");

class ImportacionTest : public TamblinTest {
protected:
    ImportacionTest()
    {
        sysclock::setForTests([] { return QDateTime(QDate(2023, 11, 20), QTime(10, 0)); });
        instalacion.prepare(contexto, Administrador);
        param(QStringLiteral("508"), QStringLiteral("118"), s("MARITIMA DEL CALLAO"));
        param(QStringLiteral("508"), QStringLiteral("235"), s("AEREA Y POSTAL EX-AEREA DEL CALLAO"));
        contexto.sRuc = RucImporta;
        contexto.sPeriodo = PeriodoImporta;
        contexto.sRazonSocial = s("EXPORTADORA ANDINA S.A.C.");
    }
    ~ImportacionTest() override { sysclock::setForTests({}); }

    QString ruta(const QString& nombre) const { return QDir(carpeta.path()).filePath(nombre); }

    // Writes the lines, each ended by `fin`, as Windows-1252.
    void archivo(const QString& nombre, const QStringList& lineas, const QByteArray& fin = "\r\n")
    {
        QByteArray bytes;
        for (const QString& linea : lineas)
            bytes += ansi::encode(linea) + fin;
        escribe(nombre, bytes);
    }
    void escribe(const QString& nombre, const QByteArray& bytes)
    {
        QFile f(ruta(nombre));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(bytes);
    }
    QByteArray bytes(const QString& nombre) const
    {
        QFile f(ruta(nombre));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<ninguno>");
    }
    QString duas() const
    {
        return QStringLiteral("%1.dua").arg(RucImporta + PeriodoImporta);
    }
    int filasDUA() { return base.scalar(QStringLiteral("SELECT count(*) FROM TMP_F0463DUA")).toInt(); }

    QTemporaryDir carpeta;
};

} // namespace prueba
