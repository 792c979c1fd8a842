// Start of the update, its statement executor and the run of its steps.

#include "Actualizacion.h"

#include "Module1Interno.h"
#include "profile/Profile.h"
#include "text/Ansi.h"

#include <sqlite3.h>
#include <utility>

namespace {

class Inicio : public Actualizacion {};

struct SinInstalar {
    const char* caso;
    // Each case leaves the installation without a usable SysPath: empty, only blanks, or no key at
    // all.
    const char* sysPath;   // nullptr: the key is missing
};

class SinSysPath : public Actualizacion, public ::testing::WithParamInterface<SinInstalar> {};

TEST_P(SinSysPath, SaysToInstallAndLeavesTheDatabaseAlone)
{
    if (GetParam().sysPath) {
        instalacion.setIni(QStringLiteral("SysPath"), QString::fromLatin1(GetParam().sysPath));
    } else {
        QStringList lineas = ansi::readLines(instalacion.iniPath());
        // Lines are matched without regard to case, and the file is rewritten without them; the
        // ASSERT stops the test if the write fails, because the case would then not be set up.
        lineas.removeIf([](const QString& linea) { return linea.startsWith(QLatin1String("SysPath"), Qt::CaseInsensitive); });
        ASSERT_TRUE(ansi::writeLines(instalacion.iniPath(), lineas));
    }

    // corre() returns 0 here, and no exception is raised.
    EXPECT_EQ(corre(), 0);

    ASSERT_EQ(respuestas.boxes().size(), 1);
    EXPECT_EQ(respuestas.boxes()[0].text, QStringLiteral("Debe instalar primero el JXW "));
    EXPECT_EQ(respuestas.boxes()[0].title, QStringLiteral("Mensaje"));
    EXPECT_EQ(respuestas.boxes()[0].icon, ui::Icon::Information);
    // SystemDB is still unset and no CDP025 report row exists, so the run stopped before touching
    // the ini or the database.
    EXPECT_TRUE(instalacion.ini(QStringLiteral("SystemDB")).isEmpty());
    EXPECT_EQ(cuenta(QStringLiteral("SELECT COUNT(*) FROM REPORTES WHERE CodRep = 'CDP025'")), 0);
}

// The lambda turns each case's name into the test-name suffix, for example SinSysPath/Casos.vacio.
INSTANTIATE_TEST_SUITE_P(Casos, SinSysPath,
                         ::testing::Values(SinInstalar{"vacio", ""}, SinInstalar{"blancos", "   "},
                                           SinInstalar{"sinClave", nullptr}),
                         [](const auto& caso) { return std::string(caso.param.caso); });

TEST_F(Inicio, DoubledClosingSeparatorIsReadAsOne)
{
    instalacion.setIni(QStringLiteral("SysPath"), instalacion.systemFolder() + QStringLiteral("/"));

    corre();

    EXPECT_EQ(instalacion.ini(QStringLiteral("SystemDB")), instalacion.systemFolder() + QStringLiteral("QMR000.MDW"));
    // The list file was found in the installation's work folder.
    EXPECT_GT(cuenta(QStringLiteral("SELECT COUNT(*) FROM ENVIO_T WHERE Tabla_O = 'CAB'")), 0);
    EXPECT_TRUE(respuestas.boxes().isEmpty());
}

TEST_F(Inicio, DatabaseFolderWithoutClosingSeparatorStillFindsTheDatabase)
{
    QString carpeta = instalacion.systemFolder();
    // This removes the closing separator, so the database must be found by adding one between the
    // folder and the file name.
    carpeta.chop(1);
    instalacion.setIni(QStringLiteral("DBPath"), carpeta);

    corre();

    EXPECT_TRUE(respuestas.boxes().isEmpty());
    // The 90 rows of catalogue 512 show that the run reached and filled the real database.
    EXPECT_EQ(cuenta(QStringLiteral("SELECT COUNT(*) FROM PARAM WHERE Numero = '512'")), 90);
}

TEST_F(Inicio, ADatabaseThatCannotBeOpenedEndsTheProgram)
{
    instalacion.setIni(QStringLiteral("DBName"), QStringLiteral("NOEXISTE.MDB"));

    // Opening fails, one box is shown, and the run ends by throwing ProgramEnded rather than
    // returning.
    EXPECT_THROW(corre(), runtime::ProgramEnded);

    ASSERT_EQ(respuestas.boxes().size(), 1);
    EXPECT_EQ(respuestas.boxes()[0].title, QStringLiteral("Error de Conección"));
}

TEST_F(Inicio, AFailedStepIsReportedAndTheLaterStepsStillRun)
{
    // Every statement on PARAM now fails, but the test expects a single box for the failed step.
    ejecuta(QStringLiteral("DROP TABLE PARAM"));

    corre();

    ASSERT_EQ(respuestas.boxes().size(), 1);
    EXPECT_TRUE(respuestas.boxes()[0].text.startsWith(QStringLiteral("Error Número : 3078\n")));
    EXPECT_EQ(respuestas.boxes()[0].title, QStringLiteral("Error al Ejecutar Sentencia SQL"));
    // ENVIO_T and the six reports CDP025 to CDP030 are filled by steps after the failed one, so
    // the run went on.
    EXPECT_EQ(cuenta(QStringLiteral("SELECT COUNT(*) FROM ENVIO_T")), 15);
    EXPECT_EQ(cuenta(QStringLiteral("SELECT COUNT(*) FROM REPORTES WHERE CodRep BETWEEN 'CDP025' AND 'CDP030'")), 6);
}

// ---- The executor's error policy ----

struct Rechazo {
    const char* caso;
    const char* sentencia;
    // Rejections with nullptr are expected to return false silently; the others show a Critical
    // box whose text starts with this.
    const char* textoMostrado;   // nullptr: skipped without a box
};

class PoliticaDeErrores : public Actualizacion, public ::testing::WithParamInterface<Rechazo> {};

TEST_P(PoliticaDeErrores, SkipsOrReportsByErrorNumber)
{
    ProgramContext context;
    prepara(context);
    // These two statements must succeed so that the indiceExistente and claveDuplicada cases
    // repeat them and hit an existing object.
    ASSERT_TRUE(Module1::Ejecuta_SQL(context, QStringLiteral("CREATE INDEX PARAM_Prueba ON PARAM (Funcion)")));
    ASSERT_TRUE(Module1::Ejecuta_SQL(context, QStringLiteral("INSERT INTO REPORTES VALUES ('ZZZ001', 'Prueba', 1)")));

    // Ejecuta_SQL returns false for every case, whether or not the failure is shown.
    EXPECT_FALSE(Module1::Ejecuta_SQL(context, QString::fromLatin1(GetParam().sentencia)));

    if (!GetParam().textoMostrado) {
        EXPECT_TRUE(respuestas.boxes().isEmpty());
        return;
    }
    ASSERT_EQ(respuestas.boxes().size(), 1);
    EXPECT_TRUE(respuestas.boxes()[0].text.startsWith(QString::fromUtf8(GetParam().textoMostrado)));
    EXPECT_EQ(respuestas.boxes()[0].icon, ui::Icon::Critical);
    EXPECT_EQ(respuestas.boxes()[0].title, QStringLiteral("Error al Ejecutar Sentencia SQL"));
}

// Four refusals are passed over silently: an existing index, a duplicate key, a syntax error and a
// repeated column. A missing table is reported with 3078 and a missing column with 3061.
INSTANTIATE_TEST_SUITE_P(
    Casos, PoliticaDeErrores,
    ::testing::Values(Rechazo{"indiceExistente", "CREATE INDEX PARAM_Prueba ON PARAM (Funcion)", nullptr},
                      Rechazo{"claveDuplicada", "INSERT INTO REPORTES VALUES ('ZZZ001', 'Otra', 1)", nullptr},
                      Rechazo{"sentenciaErronea", "SELEC Numero FROM PARAM", nullptr},
                      Rechazo{"columnaRepetida", "ALTER TABLE PARAM ADD COLUMN Funcion TEXT(1)", nullptr},
                      Rechazo{"tablaInexistente", "INSERT INTO NO_EXISTE VALUES (1)", "Error Número : 3078\n"},
                      Rechazo{"columnaInexistente", "UPDATE PARAM SET Nada = 1", "Error Número : 3061\n"}),
    [](const auto& caso) { return std::string(caso.param.caso); });

// A failure of the disk or of the engine is never taken for a statement the
// engine refused: it is reported in Spanish.
TEST_F(Inicio, DiskAndEngineFailuresAreReportedInSpanish)
{
    // Each SQLite code is mapped to the program's error number through errorNumberForSqlite, and
    // Aplica_Politica is then applied directly. The expected box begins with that number, and for
    // the first two codes with a Spanish line.
    for (const auto& [codigo, texto] : {std::pair{SQLITE_IOERR_WRITE, "Error Número : 3043\nError de disco o de red."},
                                        std::pair{SQLITE_FULL, "Error Número : 3035\nNo hay espacio suficiente en el disco."},
                                        std::pair{SQLITE_NOMEM, "Error Número : 3000\n"}}) {
        respuestas.clear();
        Module1::Aplica_Politica(
            db::DbError(db::errorNumberForSqlite(codigo, QStringLiteral("disk I/O error"), false), QStringLiteral("disk I/O error")));
        ASSERT_EQ(respuestas.boxes().size(), 1) << texto;
        EXPECT_TRUE(respuestas.boxes()[0].text.startsWith(QString::fromUtf8(texto))) << respuestas.boxes()[0].text.toStdString();
        // The engine's English message must not reach the user.
        EXPECT_FALSE(respuestas.boxes()[0].text.contains(QStringLiteral("disk I/O")));
    }
}

class TablaExistente : public Actualizacion, public ::testing::WithParamInterface<ui::Answer> {};

TEST_P(TablaExistente, AsksAndKeepsTheTableWhateverTheAnswer)
{
    ProgramContext context;
    prepara(context);
    // The test then checks that this row survives the attempt to recreate PARAM, whatever the
    // answer.
    ejecuta(QStringLiteral("INSERT INTO PARAM VALUES ('777', '01', 'GUARDADA', '')"));
    // The queued answer is the one the question box receives.
    respuestas.nextAnswer(GetParam());

    EXPECT_FALSE(Module1::Ejecuta_SQL(context, QStringLiteral("CREATE TABLE PARAM (Otra TEXT(1))")));

    ASSERT_EQ(respuestas.boxes().size(), 1);
    const ui::MessageBoxRequest& pregunta = respuestas.boxes()[0];
    EXPECT_EQ(pregunta.text, QStringLiteral("\nSe  detectado que ya existen las tablas del QYV  Desea Sobreescribirlas?"));
    EXPECT_EQ(pregunta.title, QStringLiteral("Mensaje"));
    EXPECT_EQ(pregunta.icon, ui::Icon::Question);
    EXPECT_EQ(pregunta.buttons, ui::Buttons::YesNo);
    // The question defaults to No.
    EXPECT_EQ(ui::defaultAnswer(pregunta), ui::Answer::No);
    // Even with Yes the existing table keeps its rows.
    EXPECT_EQ(funcion(QStringLiteral("777"), QStringLiteral("01")), QStringLiteral("GUARDADA"));
}

INSTANTIATE_TEST_SUITE_P(Respuestas, TablaExistente, ::testing::Values(ui::Answer::Yes, ui::Answer::No),
                         [](const auto& caso) { return caso.param == ui::Answer::Yes ? "Si" : "No"; });

} // namespace
