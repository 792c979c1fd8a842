#pragma once
// What the shell's tests share: a fresh installation, the box responder, a
// private window registry, a clock that moves on by itself, the program's
// end turned into an exception, and helpers to start the shell and to log
// in through the real login window.

#include "ContextoShell.h"
#include "FrmClave.h"
#include "MDIMain.h"
#include "Main000.h"
#include "RecordingResponder.h"
#include "TestInstallation.h"
#include "clock/Clock.h"
#include "crypto/PasswordHash.h"
#include "runtime/ProgramEnd.h"
#include "text/Ansi.h"
#include "window/WindowRegistry.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QObject>
#include <QPushButton>
#include <QTest>
#include <QDesktopServices>
#include <QFileInfo>
#include <QUrl>
#include <gtest/gtest.h>

#include <memory>
#include <sys/stat.h>

// Records the URLs that the desktop would have opened.
class VisorPrueba : public QObject {
    Q_OBJECT
public:
    QList<QUrl> abiertos;
public slots:
    void abre(const QUrl& url) { abiertos << url; }
};

class ShellPrueba : public ::testing::Test {
protected:
    qint64 dormido = 0;

    ShellPrueba()
    {
        window::setRegistryFolderForTests(QDir(instalacion.root()).filePath(QStringLiteral("registro")));
        window::WindowPublisher::install();
        runtime::setEndHandler([](int codigo) { throw runtime::ProgramEnded(codigo); });
        Reloj(QDateTime(QDate(2024, 5, 14), QTime(10, 15, 0)));
        // The welcome window has tests of its own; here the login comes first.
        instalacion.setIni(QStringLiteral("SysAsist"), QStringLiteral("0"));
    }

    ~ShellPrueba() override
    {
        principal.reset();
        sysclock::setForTests({});
        sysclock::setSleepForTests({});
        runtime::setEndHandler({});
        window::WindowPublisher::setUser({});
    }

    // A clock that moves on `pasoMs` at every reading, and by the time slept,
    // so the splash wait ends without real time passing; `alLeer` sees each
    // time read. `dormido` adds up the time slept.
    void Reloj(const QDateTime& inicio, int pasoMs = 100, std::function<void(const QDateTime&)> alLeer = {})
    {
        auto actual = std::make_shared<QDateTime>(inicio);
        dormido = 0;
        sysclock::setSleepForTests([this, actual](int ms) {
            dormido += ms;
            *actual = actual->addMSecs(ms);
        });
        sysclock::setForTests([actual, pasoMs, alLeer] {
            const QDateTime leido = *actual;
            *actual = actual->addMSecs(pasoMs);
            if (alLeer)
                alLeer(leido);
            return leido;
        });
    }

    // Drives the next login window: chooses the user, types each password
    // in turn and presses "&Aceptar" after each one.
    void Ingresa(const QString& usuario, const QStringList& claves)
    {
        respuestas.onNextModal([usuario, claves](QDialog& dialogo) {
            auto* frm = qobject_cast<FrmClave*>(&dialogo);
            EXPECT_NE(frm, nullptr);
            if (!frm)
                return int(QDialog::Rejected);
            frm->show();
            auto* lista = frm->findChild<QComboBox*>(QStringLiteral("cboUsuario"));
            if (lista->isVisible())
                lista->setCurrentIndex(lista->findText(usuario));
            for (const QString& clave : claves) {
                if (!frm->isVisible())
                    break;
                QTest::keyClicks(frm->findChild<QLineEdit*>(QStringLiteral("Txtclave")), clave);
                QTest::mouseClick(frm->findChild<QPushButton*>(QStringLiteral("cmdAceptar")), Qt::LeftButton);
            }
            return frm->result();
        });
    }
    void Ingresa(const QString& usuario, const QString& clave) { Ingresa(usuario, QStringList{clave}); }

    // Starts the shell and logs the delivered administrator in.
    void Arranca()
    {
        Ingresa(QStringLiteral("TRUVELOK"), QStringLiteral("truvelok"));
        principal = Main000::Main(contexto);
        ASSERT_NE(principal, nullptr);
        respuestas.clear();
    }

    void Escribe_Menu(const QStringList& lineas) const
    {
        ansi::writeLines(instalacion.systemFolder() + QStringLiteral("MENU.TXT"), lineas);
    }

    // A program file in the installation folder: a script run directly.
    void Escribe_Programa(const QString& nombre, const QString& cuerpo, bool ejecutable = true) const
    {
        QFile archivo(instalacion.systemFolder() + nombre);
        ASSERT_TRUE(archivo.open(QIODevice::WriteOnly));
        archivo.write(("#!/bin/sh\n" + cuerpo + "\n").toUtf8());
        archivo.close();
        if (ejecutable)
            archivo.setPermissions(archivo.permissions() | QFile::ExeOwner);
    }

    void Agrega_Usuario(const QString& usuario, const QString& clave, int tipo = 1) const
    {
        db::Connection conexion = instalacion.connect();
        conexion.execute(QStringLiteral("INSERT INTO CLAVES (Usuario, Clave, Tipo, Disponible) VALUES (?, ?, ?, 1)"),
                         {usuario, crypto::hashPassword(clave), tipo});
    }

    QString Mensaje(int codigo) const
    {
        db::Connection conexion = instalacion.connect();
        return conexion.scalar(QStringLiteral("SELECT DescError FROM ERROR WHERE CodError = ?"),
                               {QStringLiteral("%1").arg(codigo, 4, 10, QLatin1Char('0'))})
            .toString();
    }

    QString Panel(int numero) const
    {
        return principal->findChild<QLabel*>(QStringLiteral("statMain_%1").arg(numero))->text();
    }

    template <typename T = QAction>
    T* Control(const QString& nombre) const
    {
        T* control = principal->findChild<T*>(nombre);
        EXPECT_NE(control, nullptr) << nombre.toStdString();
        return control;
    }

    // Compaction writes a new file, so the file's identity tells whether it ran.
    static ino_t Inodo(const QString& ruta)
    {
        struct stat datos {};
        return ::stat(QFile::encodeName(ruta).constData(), &datos) == 0 ? datos.st_ino : 0;
    }

    TestInstallation instalacion;
    RecordingResponder respuestas;
    ContextoShell contexto;
    std::unique_ptr<MDIMain> principal;
};

// The shell's windows opened by hand, the administrator logged in.
class ShellConAdministrador : public ShellPrueba {
protected:
    ShellConAdministrador()
    {
        instalacion.prepare(contexto);
        contexto.UsuarioActivo = QStringLiteral("TRUVELOK");
        contexto.ModoClave = QStringLiteral("CambioUser");
    }
};
