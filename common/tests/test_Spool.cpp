// Registration of print files in the report list: numbering, and a row only
// for a report whose file was written.

#include "Spool.h"
#include "TestInstallation.h"
#include "clock/Clock.h"

#include <QFile>
#include <atomic>
#include <condition_variable>
#include <gtest/gtest.h>
#include <mutex>
#include <optional>
#include <sqlite3.h>
#include <thread>

using ModFuncionesGenerales::Get_ArchivoSpool;

namespace {

// Each test gets a prepared installation whose context runs as TRUVELOK, and a fixed clock whose
// time is what confirmar stamps into Fecha. The destructor clears the fixed clock so later tests
// read the real one.
class SpoolTest : public ::testing::Test {
protected:
    SpoolTest()
    {
        installation.prepare(context, QStringLiteral("TRUVELOK"));
        sysclock::setForTests([] { return QDateTime(QDate(2024, 5, 12), QTime(9, 30, 15)); });
    }
    ~SpoolTest() override { sysclock::setForTests({}); }

    // This counts every SPOOL row, including rows that a registration adds before confirmar is
    // called.
    int rows() { return context.Conexion.scalar(QStringLiteral("SELECT count(*) FROM SPOOL")).toInt(); }

    // Only the code, the sequence and the file name are filled in, which is enough to stand for
    // numbers already taken.
    void addRow(const QString& codRep, const QString& secuencia, const QString& archivo)
    {
        context.Conexion.execute(QStringLiteral("INSERT INTO SPOOL (CodRep, Secuencia, Archivo) VALUES (?, ?, ?)"),
                                 {codRep, secuencia, archivo});
    }

    // An ASSERT in a void helper returns only from the helper. If the open fails, nothing is
    // written, but the calling test goes on.
    static void write(const QString& path)
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("REPORTE\r\n");
    }

    TestInstallation installation;
    ProgramContext context;
};

// With SPOOL empty, both counters start at 1. The file is the number padded to eight digits plus
// .PRN, the sequence is padded to six digits, and the path lies under RPT in the system folder.
// confirmar keeps the row with the fixed time, the context's user, and the document type and
// number passed in.
TEST_F(SpoolTest, FirstReportOfAnEmptyListIsNumberOne)
{
    auto registro = Get_ArchivoSpool(context, QStringLiteral("CDP016"), 6, QStringLiteral("20123456786"));
    EXPECT_EQ(registro.archivo(), QStringLiteral("00000001.PRN"));
    EXPECT_EQ(registro.secuencia(), QStringLiteral("000001"));
    EXPECT_EQ(registro.rutaArchivo(), installation.systemFolder() + QStringLiteral("RPT/00000001.PRN"));
    write(registro.rutaArchivo());
    registro.confirmar();

    const db::Recordset row = context.Conexion.query(QStringLiteral("SELECT * FROM SPOOL"));
    ASSERT_EQ(row.recordCount(), 1);
    EXPECT_EQ(row.text(QStringLiteral("CodRep")), QStringLiteral("CDP016"));
    EXPECT_EQ(row.text(QStringLiteral("Secuencia")), QStringLiteral("000001"));
    EXPECT_EQ(row.text(QStringLiteral("Archivo")), QStringLiteral("00000001.PRN"));
    EXPECT_EQ(row.value(QStringLiteral("Fecha")).toDateTime(), QDateTime(QDate(2024, 5, 12), QTime(9, 30, 15)));
    EXPECT_EQ(row.text(QStringLiteral("Usuario")), QStringLiteral("TRUVELOK"));
    EXPECT_EQ(row.value(QStringLiteral("Tip_doc_d")).toInt(), 6);
    EXPECT_EQ(row.text(QStringLiteral("Doc_id_d")), QStringLiteral("20123456786"));
}

// i % 7 spreads the 41 rows over codes CDP010 to CDP016. The file number counts across all codes,
// so the next file is 42. The sequence counts per code, so CDP099, which has no row yet, starts at
// 000001.
TEST_F(SpoolTest, NewCodeAfterFortyOneFilesOfOtherCodes)
{
    for (int i = 1; i <= 41; ++i)
        addRow(QStringLiteral("CDP0%1").arg(10 + i % 7), QStringLiteral("%1").arg(i, 6, 10, QLatin1Char('0')),
               QStringLiteral("%1.PRN").arg(i, 8, 10, QLatin1Char('0')));
    auto registro = Get_ArchivoSpool(context, QStringLiteral("CDP099"), 6, QStringLiteral("20123456786"));
    EXPECT_EQ(registro.archivo(), QStringLiteral("00000042.PRN"));
    EXPECT_EQ(registro.secuencia(), QStringLiteral("000001"));
    registro.confirmar();
}

// The next file is one past the highest file across codes (30 gives 31). The next sequence is one
// past this code's own highest (9 gives 10). The lower-case "cdp016" still matches the CDP016 row.
TEST_F(SpoolTest, SecondReportOfACodeTakesTheNextNumbers)
{
    addRow(QStringLiteral("CDP016"), QStringLiteral("000009"), QStringLiteral("00000011.PRN"));
    addRow(QStringLiteral("REP001"), QStringLiteral("000001"), QStringLiteral("00000030.PRN"));
    auto registro = Get_ArchivoSpool(context, QStringLiteral("cdp016"), 6, QStringLiteral("20123456786"));
    EXPECT_EQ(registro.secuencia(), QStringLiteral("000010"));
    EXPECT_EQ(registro.archivo(), QStringLiteral("00000031.PRN"));
    registro.confirmar();
}

// Registrations in a row get distinct numbers even before their files exist.
// A text report renamed after its number keeps the number taken, and an
// abandoned one loses its row and its file under the new name.
TEST_F(SpoolTest, ARenamedReportKeepsItsNumberAndIsRemovedByItsName)
{
    // File 41 is taken, so this registration gets 42. renombrar changes the name that the row and
    // the path carry. The row under the new name does not disturb numbering, since the next
    // registration gets 43.
    addRow(QStringLiteral("CDP016"), QStringLiteral("000001"), QStringLiteral("00000041.PRN"));
    auto texto = Get_ArchivoSpool(context, QStringLiteral("CYV001"), 6, QStringLiteral("20123456786"));
    ASSERT_EQ(texto.archivo(), QStringLiteral("00000042.PRN"));
    texto.renombrar(QStringLiteral("RC201234567862024050042.PRN"));
    EXPECT_EQ(texto.rutaArchivo(), installation.systemFolder() + QStringLiteral("RPT/RC201234567862024050042.PRN"));
    write(texto.rutaArchivo());
    texto.confirmar();
    EXPECT_EQ(context.Conexion.scalar(QStringLiteral("SELECT Archivo FROM SPOOL WHERE CodRep = 'CYV001'")).toString(),
              QStringLiteral("RC201234567862024050042.PRN"));

    auto siguiente = Get_ArchivoSpool(context, QStringLiteral("CYV002"), 6, QStringLiteral("20123456786"));
    EXPECT_EQ(siguiente.archivo(), QStringLiteral("00000043.PRN"));
    siguiente.renombrar(QStringLiteral("RV201234567862024050043.PRN"));
    write(siguiente.rutaArchivo());
    // abandonar deletes the file under its renamed path and removes the row. That leaves the
    // CDP016 row and the confirmed CYV001 row, two in all.
    siguiente.abandonar();
    EXPECT_FALSE(QFile::exists(siguiente.rutaArchivo()));
    EXPECT_EQ(rows(), 2);
}

TEST_F(SpoolTest, PendingRegistrationHoldsItsNumbers)
{
    // The first registration's row already exists before confirmar. The second one therefore sees
    // it and takes 2 for both the file and the sequence.
    auto first = Get_ArchivoSpool(context, QStringLiteral("CDP016"), 6, QStringLiteral("20123456786"));
    auto second = Get_ArchivoSpool(context, QStringLiteral("CDP016"), 6, QStringLiteral("20123456786"));
    EXPECT_EQ(second.archivo(), QStringLiteral("00000002.PRN"));
    EXPECT_EQ(second.secuencia(), QStringLiteral("000002"));
    first.confirmar();
    second.confirmar();
    EXPECT_EQ(rows(), 2);
}

TEST_F(SpoolTest, ReportWhoseFileWasNotWrittenLeavesNoRow)
{
    {
        // The row exists as soon as Get_ArchivoSpool returns. Leaving the scope without confirmar
        // removes it again.
        auto registro = Get_ArchivoSpool(context, QStringLiteral("CDP016"), 6, QStringLiteral("20123456786"));
        EXPECT_EQ(rows(), 1);
    }
    EXPECT_EQ(rows(), 0);
}

TEST_F(SpoolTest, AbandonedReportLosesItsRowAndItsPartialFile)
{
    auto registro = Get_ArchivoSpool(context, QStringLiteral("CDP016"), 6, QStringLiteral("20123456786"));
    write(registro.rutaArchivo());
    registro.abandonar();
    EXPECT_EQ(rows(), 0);
    EXPECT_FALSE(QFile::exists(registro.rutaArchivo()));
    // Once the registration is abandoned, a later confirmar does not bring the row back.
    registro.confirmar();   // too late: nothing comes back
    EXPECT_EQ(rows(), 0);
}

TEST_F(SpoolTest, DeletingTheNewestReportLetsTheNextTakeItsNumber)
{
    // Confirmed at once, these two take files 1 and 2. Deleting file 2's row frees that number, so
    // CDP017 gets file 2 again. Its sequence restarts at 000001 because no CDP017 row remains.
    Get_ArchivoSpool(context, QStringLiteral("CDP016"), 6, QStringLiteral("20123456786")).confirmar();
    Get_ArchivoSpool(context, QStringLiteral("CDP017"), 6, QStringLiteral("20123456786")).confirmar();
    context.Conexion.execute(QStringLiteral("DELETE FROM SPOOL WHERE Archivo = ?"), {QStringLiteral("00000002.PRN")});
    auto registro = Get_ArchivoSpool(context, QStringLiteral("CDP017"), 6, QStringLiteral("20123456786"));
    EXPECT_EQ(registro.archivo(), QStringLiteral("00000002.PRN"));
    EXPECT_EQ(registro.secuencia(), QStringLiteral("000001"));
    registro.confirmar();
}

TEST_F(SpoolTest, MovedRegistrationIsAbandonedOnlyOnce)
{
    auto registro = Get_ArchivoSpool(context, QStringLiteral("CDP016"), 6, QStringLiteral("20123456786"));
    {
        // The check runs after `moved` has confirmed and been destroyed, and the row is still
        // there.
        auto moved = std::move(registro);
        moved.confirmar();
    }
    EXPECT_EQ(rows(), 1);
}

// A second program registering the same report at the moment the first has
// read its numbers and not yet added its row: it waits for the first one's
// row and takes the next numbers, instead of the same ones.
class SpoolTwoPrograms : public SpoolTest {
protected:
    // The hook is global, so it is cleared here so that later tests call Get_ArchivoSpool without
    // it.
    ~SpoolTwoPrograms() override { ModFuncionesGenerales::setAfterNumbersReadForTests({}); }

    // Told when the second program meets the first one's lock; it then waits
    // until the first one is done, and tries again.
    static int waitForFirst(void* self, int)
    {
        auto* test = static_cast<SpoolTwoPrograms*>(self);
        std::unique_lock lock(test->mutex);
        test->secondWaiting = true;
        test->changed.notify_all();
        // Returning 1 tells SQLite to retry the locked statement. The wait holds the second thread
        // until the first registration is done, so the retry reads the first one's row.
        test->changed.wait(lock, [test] { return test->firstDone; });
        return 1;
    }

    // `second` is a separate connection acting as another user. The three flags are read and
    // written under `mutex` and signalled through `changed`, which is what orders the two threads.
    ProgramContext second;
    std::mutex mutex;
    std::condition_variable changed;
    bool secondWaiting = false;
    bool secondDone = false;
    bool firstDone = false;
};

TEST_F(SpoolTwoPrograms, RegistrationsAtTheSameMomentGetDifferentNumbers)
{
    addRow(QStringLiteral("CDP012"), QStringLiteral("000004"), QStringLiteral("00000007.PRN"));
    installation.prepare(second, QStringLiteral("OTRO"));
    // The busy handler is set on the second connection only, so only the second program waits when
    // it meets the lock.
    sqlite3_busy_handler(second.Conexion.handle(), &SpoolTwoPrograms::waitForFirst, this);

    std::optional<ModFuncionesGenerales::RegistroSpool> secondReport;
    int secondError = 0;
    std::thread secondProgram;
    std::atomic<bool> firstCall = true;
    // The hook runs inside the first Get_ArchivoSpool once its numbers are read. On that first
    // call it starts the second program and blocks until that program reaches the busy handler or
    // finishes. The exchange makes the second program's own pass through the hook return at once,
    // so no further thread is started.
    ModFuncionesGenerales::setAfterNumbersReadForTests([&] {
        if (!firstCall.exchange(false))
            return;
        secondProgram = std::thread([&] {
            try {
                secondReport.emplace(Get_ArchivoSpool(second, QStringLiteral("CDP012"), 6, QStringLiteral("10456789012")));
            } catch (const db::DbError& error) {
                secondError = error.number();
            }
            std::lock_guard lock(mutex);
            secondDone = true;
            changed.notify_all();
        });
        std::unique_lock lock(mutex);
        changed.wait(lock, [this] { return secondWaiting || secondDone; });
    });

    int firstError = 0;
    std::optional<ModFuncionesGenerales::RegistroSpool> firstReport;
    try {
        firstReport.emplace(Get_ArchivoSpool(context, QStringLiteral("CDP012"), 6, QStringLiteral("20123456786")));
    } catch (const db::DbError& error) {
        firstError = error.number();
    }
    {
        std::lock_guard lock(mutex);
        // Setting firstDone after the first registration has returned releases the busy handler,
        // and the second program retries.
        firstDone = true;
        changed.notify_all();
    }
    // The thread writes secondReport and secondError by reference, so it is joined before they are
    // read.
    secondProgram.join();

    ASSERT_EQ(firstError, 0);
    ASSERT_EQ(secondError, 0);
    ASSERT_TRUE(firstReport && secondReport);
    EXPECT_TRUE(secondWaiting);
    // The existing CDP012 row holds sequence 4 and file 7. The first registration gets 5 and 8,
    // and the second, reading after the first one's row, gets 6 and 9.
    EXPECT_EQ(firstReport->secuencia(), QStringLiteral("000005"));
    EXPECT_EQ(firstReport->archivo(), QStringLiteral("00000008.PRN"));
    EXPECT_EQ(secondReport->secuencia(), QStringLiteral("000006"));
    EXPECT_EQ(secondReport->archivo(), QStringLiteral("00000009.PRN"));
    firstReport->confirmar();
    secondReport->confirmar();
    EXPECT_EQ(rows(), 3);
}

} // namespace
