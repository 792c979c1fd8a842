// Pakrun's start: only under the shell of the same logged-in user, one copy
// at a time, only with an installation folder; then the configuration, the
// connection and the declarant window until it closes the connection.

#include "Main000.h"
#include "PakrunTest.h"
#include "window/WindowRegistry.h"

#include <QAbstractItemModel>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QTableView>

namespace {

// Window key under which the fixture publishes the shell; the destructor withdraws it, so a shell
// published by one test is never seen by the next.
const QString Shell = QStringLiteral("shell");

class PakrunInicio : public ::testing::Test {
protected:
    // SysUser starts as the same name that publicaShell is given, so a published shell counts as
    // the logged-in user's unless a test changes one side.
    PakrunInicio() { installation.setIni(s("SysUser"), s("TRUVELOK")); }
    ~PakrunInicio() override { window::withdraw(Shell); }

    static void publicaShell(const QString& usuario)
    {
        window::publish(Shell, s("Torvelin - JXW"), true, usuario);
    }

    // Raw bytes of the settings file, so a test can check byte for byte that a refused start left
    // it unchanged; an unreadable file reads as an empty array.
    QByteArray ini() const
    {
        QFile file(installation.iniPath());
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    // Common check for a refused start: exactly one message box with this text, title and icon, no
    // modal form, and the connection still closed. A failed ASSERT here returns from this helper
    // only, so the calling test goes on.
    void esperaUnaCaja(const char* texto, const char* titulo, ui::Icon icono)
    {
        ASSERT_EQ(responder.boxes().size(), 1);
        EXPECT_EQ(responder.boxes().constFirst().text, s(texto));
        EXPECT_EQ(responder.boxes().constFirst().title, s(titulo));
        EXPECT_EQ(responder.boxes().constFirst().icon, icono);
        EXPECT_TRUE(responder.modalForms().isEmpty());
        EXPECT_FALSE(contexto.Conexion.isOpen());
    }

    TestInstallation installation;
    ContextoPakrun contexto;
    RecordingResponder responder;
};

TEST_F(PakrunInicio, WithoutTheShellOfTheSameUserTheProgramEndsFirst)
{
    // Another copy runs too: the shell check comes first.
    window::SingleInstance otraCopia;
    // Another copy holds the single-instance lock, so a start that passed the shell check would
    // report a running copy instead; getting the shell message shows that the shell check runs
    // first.
    ASSERT_TRUE(otraCopia.tryAcquire(Main000::NombrePrograma));
    const QByteArray antes = ini();

    struct Case { const char* titulo; const char* usuario; };
    const Case cases[] = {
        {nullptr, nullptr},                   // no shell at all
        {"Torvelin - JXW", "PEREZ"},          // another user logged in
        {"Torvelin - JXW ", "TRUVELOK"},      // not exactly the shell's caption
    };
    for (const Case& c : cases) {
        // Clearing the recorded boxes means each case sees only its own message box.
        responder.clear();
        if (c.titulo)
            window::publish(Shell, s(c.titulo), true, s(c.usuario));
        // A refused start returns 1; the starts that open the form return 0.
        EXPECT_EQ(Main000::Main(contexto), 1);
        esperaUnaCaja("Debe ejecutar este módulo desde el Zovorevava del Torvelin", "Error al ejecutar el módulo",
                      ui::Icon::Critical);
        EXPECT_EQ(ini(), antes) << c.titulo;
    }
}

TEST_F(PakrunInicio, ASecondCopyEnds)
{
    publicaShell(s("TRUVELOK"));
    window::SingleInstance primera;
    // Here the shell and the user are right, so only the held lock refuses the start.
    ASSERT_TRUE(primera.tryAcquire(Main000::NombrePrograma));
    const QByteArray antes = ini();

    EXPECT_EQ(Main000::Main(contexto), 1);
    esperaUnaCaja("La aplicación ya se encuentra en Ejecución", "Hestral", ui::Icon::Information);
    EXPECT_EQ(ini(), antes);
}

TEST_F(PakrunInicio, WithoutTheInstallationFolderNothingStarts)
{
    publicaShell(s("TRUVELOK"));
    // An empty folder and a folder under the installation root that does not exist are both
    // refused the same way.
    for (const QString& carpeta : {QString(), installation.root() + s("/nowhere/")}) {
        responder.clear();
        installation.setIni(s("SysPath"), carpeta);
        // This preset SystemDB is checked again below, which shows the folder is tested before the
        // configuration is rewritten.
        installation.setIni(s("SystemDB"), s("anterior"));
        EXPECT_EQ(Main000::Main(contexto), 1);
        esperaUnaCaja("No se ha encontrado la ruta de acceso", "Error", ui::Icon::Critical);
        EXPECT_EQ(installation.ini(s("SystemDB")), s("anterior"));
        EXPECT_FALSE(contexto.bConectado);
    }
}

TEST_F(PakrunInicio, UnderTheShellTheDeclarantWindowRunsUntilSalir)
{
    publicaShell(s("TRUVELOK"));
    installation.setIni(s("SystemDB"), s("anterior"));
    installation.setIni(s("SysVersion"), s("9.9"));
    // Blanks around the database's folder and name are not part of them.
    const QString base = QFileInfo(installation.databasePath()).fileName();
    // The blanks after the folder and before the name must both be trimmed, or ArchivoBase would
    // not equal the system folder followed by the file name.
    installation.setIni(s("DBPath"), installation.systemFolder() + s("   "));
    installation.setIni(s("DBName"), s("   ") + base);

    bool conectadoMientras = false;
    QString titulo;
    QStringList columnas;
    // Runs in place of the form's modal loop. It samples the connection, the caption and the grid
    // headers while the window is up, then clicks cmdAccion_1 and hands back the dialog's result.
    responder.onNextModal([&](QDialog& ventana) {
        conectadoMientras = contexto.bConectado && contexto.Conexion.isOpen();
        titulo = ventana.windowTitle();
        const QAbstractItemModel* modelo = ventana.findChild<QTableView*>(s("GrdContrib"))->model();
        for (int c = 0; c < modelo->columnCount(); ++c)
            columnas << modelo->headerData(c, Qt::Horizontal).toString();
        ventana.findChild<QPushButton*>(s("cmdAccion_1"))->click();
        return ventana.result();
    });

    // Main returns 0 once the form closes, and by then the connection is both unflagged and
    // closed.
    EXPECT_EQ(Main000::Main(contexto), 0);
    EXPECT_EQ(responder.modalForms(), QStringList{s("frmEnvio")});
    EXPECT_TRUE(responder.boxes().isEmpty());
    EXPECT_TRUE(conectadoMientras);
    EXPECT_EQ(titulo, s("Generar Declaraciones para KERVO - Seleccionar Declarante"));
    EXPECT_EQ(columnas, (QStringList{s("Tipo Doc."), s("Tip_doc_d"), s("Nro. Doc"), s("Nombre o Razón Social")}));
    EXPECT_FALSE(contexto.bConectado);
    EXPECT_FALSE(contexto.Conexion.isOpen());

    const QString sistema = installation.systemFolder();
    EXPECT_EQ(installation.ini(s("SystemDB")), sistema + s("QMR000.MDW"));
    // Main makes the system folder the working directory; the slash is added because systemFolder
    // ends with one.
    EXPECT_EQ(QDir::currentPath() + QLatin1Char('/'), sistema);
    EXPECT_EQ(contexto.RutaSistema, sistema);
    EXPECT_EQ(contexto.RutaTemporal, sistema + s("TMP/"));
    EXPECT_EQ(contexto.RutaReportes, sistema + s("RPT"));
    EXPECT_EQ(contexto.ArchivoBase, sistema + base);
    EXPECT_EQ(contexto.UsuarioActivo, s("TRUVELOK"));
    EXPECT_EQ(contexto.VersionSistema, s("9.9"));
    // This stays 2.0 whatever SysVersion holds, here 9.9.
    EXPECT_EQ(contexto.VersionControl, s("2.0"));
    EXPECT_EQ(contexto.ArchivoAyuda, sistema + installation.ini(s("SysHelp")));
}

TEST_F(PakrunInicio, ClosingTheWindowOtherwiseClosesTheConnectionToo)
{
    publicaShell(s("TRUVELOK"));
    responder.onNextModal([](QDialog& ventana) {
        // Closing by reject rather than by cmdAccion_1 must still close the connection.
        ventana.reject();
        return ventana.result();
    });
    EXPECT_EQ(Main000::Main(contexto), 0);
    EXPECT_FALSE(contexto.bConectado);
    EXPECT_FALSE(contexto.Conexion.isOpen());
}

// A user name that would rewrite the list's statement is only a name: it
// owns no declarant, so the list is empty and closed to the user.
TEST_F(PakrunInicio, AnApostropheInTheUserNameListsNothing)
{
    const QString intruso = s("X' OR '1'='1");
    installation.setIni(s("SysUser"), intruso);
    publicaShell(intruso);
    {
        // The braces end this connection before Main opens its own.
        db::Connection base = installation.connect();
        // The only declarant belongs to another user, so a name pasted into the list's statement
        // would match it through the OR; an empty list shows the name is passed as a value.
        base.execute(s("INSERT INTO CONT (Tip_doc_d, Doc_id_d, Usuario, Nombre) VALUES (6, '20512345671', 'USU01', 'ACME')"));
        base.execute(s("INSERT INTO CAB (Tip_doc_d, Doc_id_d, Periodo, Formulario, Semana, Estado) "
                       "VALUES (6, '20512345671', '202311', '0463', 0, 0)"));
    }
    int filas = -1;
    bool habilitada = true;
    responder.onNextModal([&](QDialog& ventana) {
        auto* lista = ventana.findChild<QTableView*>(s("GrdContrib"));
        filas = lista->model()->rowCount();
        habilitada = lista->isEnabled();
        // cmdAccion_0 is clicked while the list is empty, and no message box may follow.
        ventana.findChild<QPushButton*>(s("cmdAccion_0"))->click();
        ventana.findChild<QPushButton*>(s("cmdAccion_1"))->click();
        return ventana.result();
    });
    EXPECT_EQ(Main000::Main(contexto), 0);
    EXPECT_EQ(filas, 0);
    EXPECT_FALSE(habilitada);
    EXPECT_EQ(contexto.UsuarioActivo, intruso);
    EXPECT_TRUE(responder.boxes().isEmpty());
    EXPECT_EQ(responder.modalForms(), QStringList{s("frmEnvio")});
}

} // namespace
