// Starting a module and waiting for it, and the exit with the compaction.

#include "ShellPrueba.h"
#include "WindowReaderKeys.h"
#include "WindowReaderNotices.h"
#include "WindowWaysOut.h"

#include <QTimer>
#include <QToolBar>

#include <fcntl.h>
#include <unistd.h>

namespace {

// Section header that the fixture passes to Escribe_Menu as the first line of the menu, ahead of
// the two module rows.
const QString Cabecera = QStringLiteral("[Menu]");

// Fixture whose menu has two rows, 0101 and 0102, started through the actions D0101 and D0102; the
// third field of each row (Rostiv, Morvane) is the name the tests give Escribe_Programa to supply
// that row's program.
class ShellModulos : public ShellPrueba {
protected:
    ShellModulos()
    {
        // Row 0102 carries -x in the field after its program name, yet the module test expects
        // that program to see $# equal to 0.
        Escribe_Menu({Cabecera, QStringLiteral("0101=&Declarante|ID|Rostiv||1|DECLARA.BMP|Declarantes|x|"),
                      QStringLiteral("0102=&Hestral|ID|Morvane|-x|1|HESTRAL.BMP|Registro|x|")});
    }

    // Plain concatenation, so the name is appended directly to whatever systemFolder() returns.
    QString Archivo(const QString& nombre) const { return instalacion.systemFolder() + nombre; }

    QString Lee(const QString& nombre) const
    {
        QFile archivo(Archivo(nombre));
        // A file that cannot be opened reads as an empty string, and trimmed() drops the newline
        // that echo adds, so a script writing "0" compares equal to "0".
        return archivo.open(QIODevice::ReadOnly) ? QString::fromUtf8(archivo.readAll()).trimmed() : QString();
    }
};

TEST_F(ShellModulos, AMissingProgramIsReportedAndTheShellStaysFree)
{
    Arranca();
    // No program was written for Rostiv, so the start fails with the missing-program message
    // instead of running anything.
    Control(QStringLiteral("D0101"))->trigger();

    ASSERT_EQ(respuestas.boxes().size(), 1);
    EXPECT_EQ(respuestas.boxes()[0].text, QStringLiteral("El programa a ejecutar no existe\nPor favor verifique"));
    EXPECT_EQ(respuestas.boxes()[0].title, QStringLiteral("Error de Ejecución"));
    EXPECT_EQ(respuestas.boxes()[0].icon, ui::Icon::Critical);
    // A failed start must leave the shell free; otherwise every later menu action would be refused
    // as if a module were still running.
    EXPECT_TRUE(contexto.ProgramaLibre);
    EXPECT_FALSE(Control(QStringLiteral("mnuRegis00_0"))->isEnabled());
}

TEST_F(ShellModulos, AProgramThatCannotRunIsReportedWithItsError)
{
    // The program exists but is written with false, and the start fails with error 5 instead of
    // the missing-program message of the previous test.
    Escribe_Programa(QStringLiteral("Rostiv"), QStringLiteral("exit 0"), false);
    Arranca();
    Control(QStringLiteral("D0101"))->trigger();

    ASSERT_EQ(respuestas.boxes().size(), 1);
    EXPECT_EQ(respuestas.boxes()[0].text, QStringLiteral("Error 5\nAcceso denegado."));
    EXPECT_EQ(respuestas.boxes()[0].title, QStringLiteral("Error de Ejecución"));
    EXPECT_TRUE(contexto.ProgramaLibre);
}

// The module writes where it runs and what it was given, then waits on a
// pipe until the test lets it end.
TEST_F(ShellModulos, AModuleRunsAloneAndTheShellCannotExitMeanwhile)
{
    const QString tuberia = Archivo(QStringLiteral("espera.fifo"));
    // The FIFO lives in the system folder, the folder the module runs in, so the script can open
    // it by its bare name espera.fifo.
    ASSERT_EQ(::mkfifo(QFile::encodeName(tuberia).constData(), 0600), 0);
    // The script records its argument count and resolved working folder, then blocks: opening a
    // FIFO for reading waits until some writer opens it, so the module stays running until the
    // test writes.
    Escribe_Programa(QStringLiteral("Rostiv"), QStringLiteral("echo \"$#|$(pwd -P)\" > corrio.txt\nread linea < espera.fifo"));
    Escribe_Programa(QStringLiteral("Morvane"), QStringLiteral("echo \"$#\" > otro.txt"));
    Arranca();

    // Each starting value is the opposite of what is expected, so a callback that never ran fails
    // the test instead of passing silently.
    bool libreDurante = true;
    bool shellVisible = false;
    QString usuarioVisto;
    // The trigger below does not return until the module ends, and the module ends only when this
    // callback writes to the FIFO, so the shell must keep processing events while it waits or the
    // test hangs.
    QTimer::singleShot(0, principal.get(), [&] {
        libreDurante = contexto.ProgramaLibre;
        shellVisible = window::cWindows().CorreApp(Main000::TituloPrincipal);
        usuarioVisto = window::cWindows().userOfWindow(Main000::TituloPrincipal);
        Control(QStringLiteral("D0102"))->trigger();
        respuestas.nextAnswer(ui::Answer::Yes);
        // The exit question is answered Yes, yet the exit is refused while the module runs; with
        // the close() below this gives the three boxes checked later.
        Control(QStringLiteral("mnuRegis00_15"))->trigger();
        principal->close();

        // Opening for writing succeeds because the script is already blocked reading the FIFO; the
        // newline lets its read return, and the module ends.
        const int escritura = ::open(QFile::encodeName(tuberia).constData(), O_WRONLY);
        ASSERT_GE(escritura, 0);
        ASSERT_EQ(::write(escritura, "\n", 1), 1);
        ::close(escritura);
    });
    Control(QStringLiteral("mnuRegis00_0"))->trigger();

    EXPECT_FALSE(libreDurante);
    EXPECT_TRUE(shellVisible);
    EXPECT_EQ(usuarioVisto, QStringLiteral("TRUVELOK"));
    // pwd -P resolves symbolic links, so the expected folder is compared in canonical form; the
    // leading 0 is the script's argument count.
    EXPECT_EQ(Lee(QStringLiteral("corrio.txt")),
              QStringLiteral("0|") + QDir(instalacion.systemFolder()).canonicalPath());
    EXPECT_FALSE(QFile::exists(Archivo(QStringLiteral("otro.txt"))));

    // Box 0 is the exit question (YesNo); boxes 1 and 2 are the refusals of the exit after Yes and
    // of close(); the D0102 trigger adds no box.
    ASSERT_EQ(respuestas.boxes().size(), 3);
    EXPECT_EQ(respuestas.boxes()[0].buttons, ui::Buttons::YesNo);
    for (int i : {1, 2}) {
        EXPECT_EQ(respuestas.boxes()[i].text, QStringLiteral("Se está ejecutando un programa dependiente del actual"));
        EXPECT_EQ(respuestas.boxes()[i].title, QStringLiteral("Torvelin - JXW"));
        EXPECT_EQ(respuestas.boxes()[i].icon, ui::Icon::Critical);
    }
    EXPECT_TRUE(principal->isVisible());
    EXPECT_TRUE(contexto.Conectado);
    EXPECT_TRUE(contexto.ProgramaLibre);

    // Free again: the next module starts, with no arguments although its row has some.
    Control(QStringLiteral("D0102"))->trigger();
    EXPECT_EQ(Lee(QStringLiteral("otro.txt")), QStringLiteral("0"));
}

// Clicks on the shell while a module runs are thrown away, not replayed when
// it ends: no second module, no exit question afterwards. The close box
// meanwhile is refused and closes nothing.
TEST_F(ShellModulos, InputDuringAModuleIsDiscarded)
{
    const QString tuberia = Archivo(QStringLiteral("espera.fifo"));
    ASSERT_EQ(::mkfifo(QFile::encodeName(tuberia).constData(), 0600), 0);
    Escribe_Programa(QStringLiteral("Rostiv"), QStringLiteral("read linea < espera.fifo"));
    Escribe_Programa(QStringLiteral("Morvane"), QStringLiteral("echo corrio > otro.txt"));
    Arranca();
    // Real toolbar buttons are clicked here rather than their actions being triggered, so the
    // clicks go through the widgets' input handling.
    auto* barra = principal->findChild<QToolBar*>(QStringLiteral("tbToolbar"));
    ASSERT_NE(barra, nullptr);
    QWidget* registro = barra->widgetForAction(qobject_cast<QAction*>(Control(QStringLiteral("D0102"))));
    // D0115 is the exit button, the same action that ShellSalida triggers to leave the shell.
    QWidget* salir = barra->widgetForAction(qobject_cast<QAction*>(Control(QStringLiteral("D0115"))));
    ASSERT_NE(registro, nullptr);
    ASSERT_NE(salir, nullptr);

    // -1 marks that the callback never ran; a real count is never negative.
    int cajasDurante = -1;
    QTimer::singleShot(0, principal.get(), [&] {
        QTest::mouseClick(registro, Qt::LeftButton);
        QTest::mouseClick(registro, Qt::LeftButton);
        QTest::mouseClick(salir, Qt::LeftButton);
        QTest::keyClick(principal.get(), Qt::Key_F1);
        principal->close();
        // Taken before the FIFO is written, so this counts only the boxes raised while the module
        // was still running.
        cajasDurante = int(respuestas.boxes().size());

        const int escritura = ::open(QFile::encodeName(tuberia).constData(), O_WRONLY);
        ASSERT_GE(escritura, 0);
        ASSERT_EQ(::write(escritura, "\n", 1), 1);
        ::close(escritura);
    });
    // The click starts Rostiv and returns only once the module has ended, so the callback above
    // runs during this call.
    QTest::mouseClick(barra->widgetForAction(qobject_cast<QAction*>(Control(QStringLiteral("D0101")))), Qt::LeftButton);
    // Flushes anything queued during the run, so any clicks replayed after the module ends would
    // show up before the checks below.
    QCoreApplication::processEvents();

    // Only the close() raised a box; the two Registro clicks, the exit click and F1 raised none.
    EXPECT_EQ(cajasDurante, 1);
    ASSERT_EQ(respuestas.boxes().size(), 1);
    EXPECT_EQ(respuestas.boxes()[0].text, QStringLiteral("Se está ejecutando un programa dependiente del actual"));
    EXPECT_FALSE(QFile::exists(Archivo(QStringLiteral("otro.txt"))));
    EXPECT_TRUE(principal->isVisible());
    EXPECT_TRUE(contexto.ProgramaLibre);

    // Free again: a click now starts the module.
    QTest::mouseClick(registro, Qt::LeftButton);
    EXPECT_EQ(Lee(QStringLiteral("otro.txt")), QStringLiteral("corrio"));
}

// The module's window is where the user goes from the menu: the shell,
// given the focus back as its menu closes, is not heard before it, and is
// heard once the user is back in it.
TEST_F(ShellModulos, AModuleStartedFromTheMenuIsHeardAloneWhileItRuns)
{
    const QString tuberia = Archivo(QStringLiteral("espera.fifo"));
    ASSERT_EQ(::mkfifo(QFile::encodeName(tuberia).constData(), 0600), 0);
    Escribe_Programa(QStringLiteral("Rostiv"), QStringLiteral("read linea < espera.fifo"));
    Arranca();
    showActive(*principal);
    // Starts recording, from here on, which windows the reader announces; heardOf(window) returns
    // the titles announced for that window.
    const ReaderNoticeLog heard;

    QStringList heardWhileItRan;
    QTimer running;
    // The zero-interval timer polls until the module has started (ProgramaLibre false), then stops
    // itself so that the body runs once.
    QObject::connect(&running, &QTimer::timeout, principal.get(), [&] {
        if (contexto.ProgramaLibre)
            return;
        running.stop();
        // Stands in for the module's window, titled with the seventh field of row 0101.
        QWidget modulo;
        modulo.setWindowTitle(QStringLiteral("Declarantes"));
        showActive(modulo);
        heardWhileItRan = heard.heardOf(*principal);
        // The module's window closed, the window manager gives the shell
        // the activation back, and the module ends.
        modulo.hide();
        showActive(*principal);
        const int escritura = ::open(QFile::encodeName(tuberia).constData(), O_WRONLY);
        ASSERT_GE(escritura, 0);
        ASSERT_EQ(::write(escritura, "\n", 1), 1);
        ::close(escritura);
    });
    running.start(0);
    // Alt+R opens a menu through its mnemonic and D picks the item captioned &Declarante, starting
    // Rostiv; the second call returns only after the module ends.
    typeFromTheKeyboard(Qt::Key_R, Qt::AltModifier);
    typeFromTheKeyboard(Qt::Key_D);

    EXPECT_TRUE(contexto.ProgramaLibre);
    EXPECT_EQ(heardWhileItRan, QStringList{});
    // Once the module has ended and the shell is active again, the shell is announced exactly
    // once, by its own title.
    EXPECT_EQ(heard.heardOf(*principal), QStringList{principal->windowTitle()});
}

// Fixture for the exit; its helpers fill the database, mark the user as taken, and check after the
// exit that the compaction kept every row.
class ShellSalida : public ShellPrueba {
protected:
    // Rows in every table, and free pages for the compaction to drop.
    void Llena_Base()
    {
        db::Connection& conexion = contexto.Conexion;
        // The filler table is created outside the transaction; only the 2000 inserts share one, so
        // they commit together.
        conexion.execute(QStringLiteral("CREATE TABLE RELLENO (Texto TEXT(255))"));
        conexion.begin();
        for (int i = 0; i < 2000; ++i)
            conexion.execute(QStringLiteral("INSERT INTO RELLENO VALUES (?)"), {QString(200, QChar(u'a' + i % 26))});
        conexion.commit();
        // Keeping 20 rows leaves most of the file's pages free, so a working compaction must
        // shrink the file.
        conexion.execute(QStringLiteral("DELETE FROM RELLENO WHERE rowid > 20"));
    }

    // The logged-in user marked as taken, so that only the exit's release
    // makes him free again.
    void Ocupa_Usuario()
    {
        contexto.Conexion.execute(QStringLiteral("UPDATE CLAVES SET Disponible = 0 WHERE Usuario = 'TRUVELOK'"));
    }

    // COUNT(*) for each table, with the name quoted so that any table name forms a valid
    // statement; two maps compare equal only with the same tables and counts.
    QMap<QString, qint64> Filas_Por_Tabla(db::Connection& conexion) const
    {
        QMap<QString, qint64> filas;
        for (const QString& tabla : conexion.tables())
            filas[tabla] = conexion
                               .scalar(QStringLiteral("SELECT COUNT(*) FROM ") + db::Connection::quoteIdentifier(tabla))
                               .toLongLong();
        return filas;
    }

    void Espera_Compactada(const QMap<QString, qint64>& antes, qint64 tamanoAntes) const
    {
        // A leftover CBase.mdb must be gone after the exit.
        EXPECT_FALSE(QFile::exists(instalacion.systemFolder() + QStringLiteral("CBase.mdb")));
        EXPECT_LT(QFileInfo(instalacion.databasePath()).size(), tamanoAntes);
        db::Connection conexion = instalacion.connect();
        EXPECT_EQ(Filas_Por_Tabla(conexion), antes);
        // Ocupa_Usuario set this flag to 0, so reading 1 here means the exit's release reached the
        // compacted file.
        EXPECT_EQ(conexion.scalar(QStringLiteral("SELECT Disponible FROM CLAVES WHERE Usuario = 'TRUVELOK'")).toInt(), 1);
    }

    qint64 Tamano_Con_Todo()
    {
        // TRUNCATE moves every page in the write-ahead log into the main file and empties the log,
        // so the size read next counts all the filler rows; without it the size before could be
        // too small for the shrink check to mean anything.
        contexto.Conexion.execute(QStringLiteral("PRAGMA wal_checkpoint(TRUNCATE)"));
        return QFileInfo(instalacion.databasePath()).size();
    }
};

TEST_F(ShellSalida, AnsweringNoChangesNothing)
{
    Arranca();
    respuestas.nextAnswer(ui::Answer::No);
    Control(QStringLiteral("mnuRegis00_15"))->trigger();

    ASSERT_EQ(respuestas.boxes().size(), 1);
    const ui::MessageBoxRequest& pregunta = respuestas.boxes()[0];
    EXPECT_EQ(pregunta.text, QStringLiteral("¿Está seguro que desea salir del Torvelin?"));
    EXPECT_EQ(pregunta.title, QStringLiteral("Torvelin - JXW"));
    EXPECT_EQ(pregunta.icon, ui::Icon::Question);
    EXPECT_EQ(pregunta.buttons, ui::Buttons::YesNo);
    // The default button is No, so a plain Enter on the question keeps the shell open.
    EXPECT_EQ(ui::defaultAnswer(pregunta), ui::Answer::No);
    EXPECT_TRUE(principal->isVisible());
    EXPECT_TRUE(contexto.Conectado);
    // With No the user stays recorded in the ini file as the system user.
    EXPECT_EQ(instalacion.ini(QStringLiteral("SysUser")), QStringLiteral("TRUVELOK"));
}

TEST_F(ShellSalida, YesReleasesTheUserAndCompactsTheDatabase)
{
    Arranca();
    Llena_Base();
    Ocupa_Usuario();
    const QMap<QString, qint64> antes = Filas_Por_Tabla(contexto.Conexion);
    const qint64 tamanoAntes = Tamano_Con_Todo();
    // Plants a CBase.mdb as if left by an earlier exit; Espera_Compactada then requires it to be
    // gone.
    QFile sobrante(instalacion.systemFolder() + QStringLiteral("CBase.mdb"));
    ASSERT_TRUE(sobrante.open(QIODevice::WriteOnly));
    sobrante.write("de una salida anterior");
    sobrante.close();

    respuestas.nextAnswer(ui::Answer::Yes);
    Control(QStringLiteral("D0115"))->trigger();

    // Only the exit question; a compaction that works raises no other box.
    EXPECT_EQ(respuestas.boxes().size(), 1);
    EXPECT_FALSE(principal->isVisible());
    EXPECT_FALSE(contexto.Conectado);
    EXPECT_TRUE(instalacion.ini(QStringLiteral("SysUser")).isEmpty());
    // The main window no longer counts as a running application once the exit is done.
    EXPECT_FALSE(window::cWindows().CorreApp(Main000::TituloPrincipal));
    Espera_Compactada(antes, tamanoAntes);
}

// Watches the closing window's text being painted, and whether the
// database had already been replaced by then.
class PinturaCierre : public QObject {
public:
    explicit PinturaCierre(QString base) : base_(std::move(base)) {}
    int pinturas = 0;
    bool baseIntactaAlPintar = false;
    bool ventanaVisible = false;

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override
    {
        // Only paints of the Label1 child of a frmMensaje window count; every other event passes
        // untouched.
        if (evento->type() == QEvent::Paint && objeto->objectName() == QLatin1String("Label1") && objeto->parent()
            && objeto->parent()->objectName() == QLatin1String("frmMensaje")) {
            // Only the first paint records anything, so the flags describe the moment the text
            // first appeared; later paints only raise the count.
            if (pinturas++ == 0) {
                // Marca must have run first; an unchanged modification time means the exit had not
                // yet rewritten the database when the text was painted.
                baseIntactaAlPintar = QFileInfo(base_).lastModified() == inicial_;
                ventanaVisible = static_cast<QWidget*>(objeto)->window()->isVisible();
            }
        }
        // Returning false lets every event go on to its target, so the watched window paints
        // normally.
        return false;
    }

public:
    void Marca() { inicial_ = QFileInfo(base_).lastModified(); }

private:
    QString base_;
    QDateTime inicial_;
};

TEST_F(ShellSalida, TheClosingWindowIsPaintedBeforeTheCompaction)
{
    Arranca();
    Llena_Base();
    // Called for its checkpoint only, so the filler rows are already in the database file when
    // Marca records its modification time and a later change can only come from the exit.
    Tamano_Con_Todo();
    PinturaCierre pintura(instalacion.databasePath());
    pintura.Marca();
    // Installed on the application object, so it sees paints in every window, including the
    // closing window created during close().
    QCoreApplication::instance()->installEventFilter(&pintura);
    EXPECT_TRUE(principal->close());
    QCoreApplication::instance()->removeEventFilter(&pintura);

    EXPECT_GE(pintura.pinturas, 1);
    EXPECT_TRUE(pintura.ventanaVisible);
    EXPECT_TRUE(pintura.baseIntactaAlPintar);
    // The close box path asks no question and, when the compaction works, shows no message box.
    EXPECT_TRUE(respuestas.boxes().isEmpty());
}

TEST_F(ShellSalida, TheCloseBoxAsksNothingAndCompactsAsWell)
{
    Arranca();
    Llena_Base();
    Ocupa_Usuario();
    const QMap<QString, qint64> antes = Filas_Por_Tabla(contexto.Conexion);
    const qint64 tamanoAntes = Tamano_Con_Todo();

    // The close box is the window manager's close.
    closeAsTheWindowManagerDoes(*principal);
    EXPECT_FALSE(principal->isVisible());

    EXPECT_TRUE(respuestas.boxes().isEmpty());
    EXPECT_TRUE(instalacion.ini(QStringLiteral("SysUser")).isEmpty());
    Espera_Compactada(antes, tamanoAntes);
}

TEST_F(ShellSalida, ACompactionThatCannotRunLeavesTheDatabaseAndSaysSo)
{
    Arranca();
    // A second open connection to the same database file keeps the compaction from running.
    db::Connection otra = instalacion.connect();
    // An unchanged inode after the exit shows that the database file was not replaced.
    const ino_t antes = Inodo(instalacion.databasePath());

    EXPECT_TRUE(principal->close());

    ASSERT_EQ(respuestas.boxes().size(), 1);
    // The failure text is only required to contain the code 3051; the full text is printed if the
    // check fails.
    EXPECT_TRUE(respuestas.boxes()[0].text.contains(QStringLiteral("3051"))) << respuestas.boxes()[0].text.toStdString();
    EXPECT_EQ(respuestas.boxes()[0].title, QStringLiteral("Cerrando el sistema"));
    EXPECT_EQ(Inodo(instalacion.databasePath()), antes);
    // The untouched database still answers through the other connection, with the one CLAVES row
    // still there.
    EXPECT_EQ(otra.scalar(QStringLiteral("SELECT COUNT(*) FROM CLAVES")).toInt(), 1);
}

} // namespace
