// Reading the configuration, connecting, and running statements.

#include "ModFuncionesGenerales.h"
#include "RecordingResponder.h"
#include "TestInstallation.h"
#include "runtime/ProgramEnd.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

using namespace ModFuncionesGenerales;

namespace {

// Each test gets its own installation folder and ini file, a responder that records the boxes
// asked for, and an unconfigured context.
class ConfiguracionTest : public ::testing::Test {
protected:
    TestInstallation installation;
    RecordingResponder responder;
    ProgramContext context;
};

TEST_F(ConfiguracionTest, DerivesEveryPathFromTheInstallationFolder)
{
    // SysUser is given with surrounding blanks, which Carga_Ini trims.
    installation.setIni(QStringLiteral("SysUser"), QStringLiteral("  PEPE "));
    ASSERT_TRUE(Carga_Ini(context));

    const QString folder = installation.systemFolder();
    // Each path is the installation folder, which ends in its separator, plus a fixed name. TMP
    // appears both with and without a closing separator. The working directory then moves to the
    // folder, which bare names rely on.
    EXPECT_EQ(context.RutaSistema, folder);
    EXPECT_EQ(context.ArchivoBase, installation.databasePath());
    EXPECT_EQ(context.RutaMenu, folder + QStringLiteral("MENU.TXT"));
    EXPECT_EQ(context.RutaReportes, folder + QStringLiteral("RPT"));
    EXPECT_EQ(context.RutaTemporal, folder + QStringLiteral("TMP/"));
    EXPECT_EQ(context.CarpetaTemporal, folder + QStringLiteral("TMP"));
    EXPECT_EQ(context.RutaImagenes, folder + QStringLiteral("BMP/"));
    EXPECT_EQ(context.UsuarioActivo, QStringLiteral("PEPE"));
    EXPECT_EQ(QDir::current(), QDir(folder));
}

TEST_F(ConfiguracionTest, AddsTheMissingClosingSeparatorOfTheFolders)
{
    QString folder = installation.systemFolder();
    // Chopping removes the closing separator from both folders. Carga_Ini puts it back, so reports
    // gain "/RPT" and the database path comes out unchanged.
    folder.chop(1);
    installation.setIni(QStringLiteral("SysPath"), folder);
    installation.setIni(QStringLiteral("DBPath"), folder);
    ASSERT_TRUE(Carga_Ini(context));
    EXPECT_EQ(context.RutaReportes, folder + QStringLiteral("/RPT"));
    EXPECT_EQ(context.ArchivoBase, installation.databasePath());
}

TEST_F(ConfiguracionTest, EmptyDatabaseFolderLeavesTheNameAloneAndMissingUserIsEmpty)
{
    installation.setIni(QStringLiteral("DBPath"), QString());
    installation.setIni(QStringLiteral("SysUser"), QString());
    ASSERT_TRUE(Carga_Ini(context));
    // With an empty DBPath, the database name stays bare.
    EXPECT_EQ(context.ArchivoBase, QStringLiteral("JXW.MDB"));
    EXPECT_TRUE(context.UsuarioActivo.isEmpty());
    // Conecta_Base finds the bare name because Carga_Ini made the installation folder current.
    EXPECT_TRUE(Conecta_Base(context));   // found in the installation folder, now current
}

TEST_F(ConfiguracionTest, KeysAreReadWithoutRegardToCaseAndCutTo254Characters)
{
    QFile file(installation.iniPath());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    QString text = QString::fromLatin1(file.readAll());
    file.close();
    // Section and key names change case, the user grows to 300 characters, and SysMenu is renamed
    // so that it is missing.
    text.replace(QStringLiteral("[Options]"), QStringLiteral("[oPTIONS]"));
    text.replace(QStringLiteral("SysPath="), QStringLiteral("SYSPATH="));
    text.replace(QStringLiteral("SysUser="), QStringLiteral("sysuser=") + QString(300, QLatin1Char('U')));
    text.replace(QStringLiteral("SysMenu="), QStringLiteral("Missing="));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(text.toLatin1());
    file.close();

    ASSERT_TRUE(Carga_Ini(context));
    EXPECT_EQ(context.RutaSistema, installation.systemFolder());
    // Values are cut to 254 characters.
    EXPECT_EQ(context.UsuarioActivo, QString(254, QLatin1Char('U')));
    // A missing key reads as empty, so the menu path is the folder alone.
    EXPECT_EQ(context.RutaMenu, installation.systemFolder());   // SysMenu missing: empty
}

TEST_F(ConfiguracionTest, AMissingInstallationFolderStopsTheReading)
{
    // A SysPath that does not exist makes Carga_Ini return false without setting the database
    // path.
    installation.setIni(QStringLiteral("SysPath"), installation.root() + QStringLiteral("/nowhere/"));
    EXPECT_FALSE(Carga_Ini(context));
    EXPECT_TRUE(context.ArchivoBase.isEmpty());
}

TEST_F(ConfiguracionTest, ConnectingWritesTheWorkgroupFileName)
{
    ASSERT_TRUE(Carga_Ini(context));
    EXPECT_TRUE(Conecta_Base(context));
    EXPECT_TRUE(context.Conexion.isOpen());
    // Connecting writes SystemDB into the ini as the installation folder plus QMR000.MDW, and asks
    // for no box.
    EXPECT_EQ(installation.ini(QStringLiteral("SystemDB")), installation.systemFolder() + QStringLiteral("QMR000.MDW"));
    EXPECT_TRUE(responder.boxes().isEmpty());
}

// While a catcher lives, ending the program throws ProgramEnded instead of stopping the test run.
// Its destructor resets the handler.
class ProgramEndCatcher {
public:
    ProgramEndCatcher() { runtime::setEndHandler([](int code) { throw runtime::ProgramEnded(code); }); }
    ~ProgramEndCatcher() { runtime::setEndHandler({}); }
};

TEST_F(ConfiguracionTest, AnUnreadableDatabaseEndsTheProgramAfterItsMessage)
{
    installation.setIni(QStringLiteral("DBName"), QStringLiteral("missing.mdb"));
    ASSERT_TRUE(Carga_Ini(context));
    ProgramEndCatcher catcher;
    EXPECT_THROW(Conecta_Base(context), runtime::ProgramEnded);
    // There is one box, titled "Error de Conección" with no icon, whose text ends in a new line
    // and " 3044".
    ASSERT_EQ(responder.boxes().size(), 1);
    const ui::MessageBoxRequest box = responder.boxes().constFirst();
    EXPECT_EQ(box.title, QStringLiteral("Error de Conección"));
    EXPECT_EQ(box.icon, ui::Icon::None);
    EXPECT_TRUE(box.text.endsWith(QStringLiteral("\n 3044"))) << box.text.toStdString();
}

TEST_F(ConfiguracionTest, ALockedDatabaseGivesItsOwnMessage)
{
    ASSERT_TRUE(Carga_Ini(context));
    db::Connection holder = installation.connect();
    // The holder takes an exclusive lock and keeps a write transaction open, so the context cannot
    // use the database.
    holder.execute(QStringLiteral("PRAGMA locking_mode=EXCLUSIVE"));
    holder.begin();
    holder.execute(QStringLiteral("UPDATE CLAVES SET Disponible = 1"));

    ProgramEndCatcher catcher;
    // With a zero timeout, the lock fails the connection at once instead of waiting.
    context.Conexion.setBusyTimeout(0);
    EXPECT_THROW(Conecta_Base(context), runtime::ProgramEnded);
    ASSERT_EQ(responder.boxes().size(), 1);
    // The locked case has its own text, number 3051, rather than the general message.
    EXPECT_EQ(responder.boxes().constFirst().text, QStringLiteral(" 3051- Base esta bloqueda"));
    EXPECT_EQ(responder.boxes().constFirst().title, QStringLiteral("Error de Conección"));
    EXPECT_EQ(responder.boxes().constFirst().icon, ui::Icon::None);
    holder.rollback();
}

TEST_F(ConfiguracionTest, RefusedStatementsAreShownAndReportedToTheCaller)
{
    installation.prepare(context);
    const QString insert = QStringLiteral("INSERT INTO ERROR (CodError, DescError) VALUES (?, ?)");
    // A statement that succeeds returns true and shows nothing.
    ASSERT_TRUE(Ejecuta_SQL(context, insert, {QStringLiteral("9001"), QStringLiteral("uno")}));
    EXPECT_TRUE(responder.boxes().isEmpty());

    for (const QString& statement : {QString(), insert}) {
        responder.clear();
        // Both an empty statement and a repeated key return false, each showing one critical box
        // whose text starts with the error number.
        EXPECT_FALSE(Ejecuta_SQL(context, statement, statement.isEmpty() ? QVariantList{} : QVariantList{QStringLiteral("9001"), QStringLiteral("dos")}));
        ASSERT_EQ(responder.boxes().size(), 1);
        const ui::MessageBoxRequest box = responder.boxes().constFirst();
        EXPECT_EQ(box.title, QStringLiteral("Error al Ejecutar Sentencia SQL"));
        EXPECT_EQ(box.icon, ui::Icon::Critical);
        EXPECT_TRUE(box.text.startsWith(QStringLiteral("Error Número : "))) << box.text.toStdString();
    }
    // The refused insert leaves the first row as it was.
    EXPECT_EQ(context.Conexion.scalar(QStringLiteral("SELECT DescError FROM ERROR WHERE CodError = '9001'")).toString(),
              QStringLiteral("uno"));
}

TEST_F(ConfiguracionTest, ADuplicateKeyIsShownWithItsSpanishDescription)
{
    installation.prepare(context);
    const QString insert = QStringLiteral("INSERT INTO ERROR (CodError, DescError) VALUES (?, ?)");
    ASSERT_TRUE(Ejecuta_SQL(context, insert, {QStringLiteral("9001"), QStringLiteral("uno")}));
    EXPECT_FALSE(Ejecuta_SQL(context, insert, {QStringLiteral("9001"), QStringLiteral("dos")}));
    ASSERT_EQ(responder.boxes().size(), 1);
    // A duplicate key shows number 3022 and its Spanish description after a new line.
    EXPECT_EQ(responder.boxes()[0].text,
              QStringLiteral("Error Número : 3022\nLos cambios solicitados en la tabla no se realizaron correctamente "
                             "porque crearían valores duplicados en el índice, clave principal o relación."));
}

TEST_F(ConfiguracionTest, AStatementThatChangesNothingShowsNothing)
{
    installation.prepare(context);
    // A delete that matches no row still counts as success.
    EXPECT_TRUE(Ejecuta_SQL(context, QStringLiteral("DELETE FROM SPOOL WHERE CodRep = ?"), {QStringLiteral("XXX999")}));
    EXPECT_TRUE(responder.boxes().isEmpty());
}

} // namespace
