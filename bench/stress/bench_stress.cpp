// Several programs on one installation at once: three processes insert,
// delete and read rows and register reports, opening and closing their
// connections as programs come and go, while a fourth compacts the database
// every two seconds. At the end it prints the committed transactions, the
// failures by error number, the rows lost (the programs' logs of committed
// inserts and deletes against the final table), the reports lost or shared,
// and PRAGMA integrity_check.
//
//   bench_stress [seconds]        (or JXW_STRESS_SECONDS; 60 by default)
//
// The exit status is 0 only when nothing was lost, the only failures were
// the compaction's 3051 (the file was in use), and the database is whole.

#include "ImpLinea.h"
#include "Installer.h"
#include "ModFuncionesGenerales.h"
#include "ProgramContext.h"
#include "Spool.h"
#include "db/Connection.h"
#include "db/Transaction.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QMap>
#include <QProcess>
#include <QSet>
#include <QTemporaryDir>
#include <QTextStream>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <random>
#include <thread>

namespace {

// Each loop over programs runs from 1 to this count: the launches in runAll, the result files it
// sums and the logs readLogs replays all follow it together.
constexpr int Programas = 3;
constexpr int DefaultSeconds = 60;
// Compaction deadlines are this far apart, and one compaction is retried only until the next
// deadline; runAll prints it in whole seconds, so 2000 shows as 2.
constexpr qint64 CompactionEveryMs = 2000;
const QString ReportCode = QStringLiteral("CDP012");
const QString Declarant = QStringLiteral("20123456786");

qint64 nowMs()
{
    return QDateTime::currentMSecsSinceEpoch();
}

void pause(int ms)
{
    std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}

// Each program appends only to its own log, so the logs never interleave; program 2 writes
// "stress-2.log".
QString logPath(const QString& folder, int programa)
{
    return QDir(folder).filePath(QStringLiteral("stress-%1.log").arg(programa));
}

// The role is a program number or "compactor", giving for example "stress-compactor.result".
QString resultPath(const QString& folder, const QString& role)
{
    return QDir(folder).filePath(QStringLiteral("stress-%1.result").arg(role));
}

// What one process counted, written to its result file as "key value" lines.
struct Counts {
    qint64 sessions = 0;
    qint64 committed = 0;
    qint64 reads = 0;
    qint64 reports = 0;
    qint64 missingOnRead = 0;
    qint64 compactions = 0;
    // Keyed by error number; -1 counts reports whose file could not be closed.
    QMap<int, qint64> failures;

    // When the file cannot be opened nothing is written, and add later finds no file, so that
    // process contributes zeros; runAll's exit check is what catches such a process.
    void save(const QString& path) const
    {
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
            return;
        QTextStream out(&file);
        out << "sessions " << sessions << "\ncommitted " << committed << "\nreads " << reads << "\nreports "
            << reports << "\nmissing " << missingOnRead << "\ncompactions " << compactions << '\n';
        // One line per error number, as "failure <number> <count>".
        for (auto it = failures.begin(); it != failures.end(); ++it)
            out << "failure " << it.key() << ' ' << it.value() << '\n';
    }

    // Adds to the counts already held, so calling it once per program's file gives their totals;
    // unknown keys are skipped.
    void add(const QString& path)
    {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            return;
        QTextStream in(&file);
        while (!in.atEnd()) {
            const QStringList parts = in.readLine().split(QLatin1Char(' '));
            const QString& key = parts.value(0);
            // QStringList::value gives an empty string for a missing part, so a short line adds 0.
            const qint64 value = parts.value(1).toLongLong();
            if (key == QLatin1String("sessions"))
                sessions += value;
            else if (key == QLatin1String("committed"))
                committed += value;
            else if (key == QLatin1String("reads"))
                reads += value;
            else if (key == QLatin1String("reports"))
                reports += value;
            else if (key == QLatin1String("missing"))
                missingOnRead += value;
            else if (key == QLatin1String("compactions"))
                compactions += value;
            else if (key == QLatin1String("failure"))
                failures[int(value)] += parts.value(2).toLongLong();
        }
    }
};

// One of the programs: sessions of a few operations on a connection of its
// own, with pauses between them in which it holds no connection.
int runProgram(int programa, qint64 until)
{
    ProgramContext context;
    // Returning 2 makes runAll's allEnded false, so the run cannot be judged sound.
    if (!ModFuncionesGenerales::Carga_Ini(context))
        return 2;
    context.UsuarioActivo = QStringLiteral("PROG%1").arg(programa);
    QFile log(logPath(context.RutaTemporal, programa));
    // Unbuffered hands each record to the file at once, so the log holds every commit recorded
    // before the process stops.
    if (!log.open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Unbuffered))
        return 2;
    const auto record = [&log](const QString& line) { log.write((line + QLatin1Char('\n')).toLatin1()); };

    std::mt19937 random(std::random_device{}());
    // Gives a value from 0 to n-1; n must be positive, which is why callers check that alive is
    // not empty.
    const auto below = [&random](int n) { return int(random() % unsigned(n)); };
    Counts counts;
    QList<qint64> alive;
    // Numbers are never reused within a program and the table's key includes the program, so no
    // two inserts of the whole run collide.
    qint64 next = 1;
    ImpLinea::EstadoImpresion estado;

    while (nowMs() < until) {
        try {
            context.Conexion.open(context.ArchivoBase);
        } catch (const db::DbError& error) {
            ++counts.failures[error.number()];
            // A refused open is counted and retried at once, with no pause.
            continue;
        }
        ++counts.sessions;
        db::Connection& connection = context.Conexion;
        const int operations = 1 + below(10);
        for (int op = 0; op < operations && nowMs() < until; ++op) {
            // 0–3 insert, 4–5 delete, 6–8 read, 9 write a report; with no live rows, 4 and 5 fall
            // through to the read.
            const int choice = below(10);
            try {
                if (choice < 4) {
                    // Taken before the transaction, so a failed insert skips a number rather than
                    // reusing it.
                    const qint64 numero = next++;
                    db::Transaction transaction(connection);
                    connection.execute(QStringLiteral("INSERT INTO STRESS (Programa, Numero, Texto) VALUES (?, ?, ?)"),
                                       {programa, numero, QString(20 + below(200), QLatin1Char('a' + below(26)))});
                    transaction.commit();
                    // Logged only after the commit returns: a failed commit leaves no log line and
                    // alive unchanged, so the log never claims a row the database refused.
                    record(QStringLiteral("I %1").arg(numero));
                    alive.append(numero);
                    ++counts.committed;
                } else if (choice < 6 && !alive.isEmpty()) {
                    const qsizetype index = below(int(alive.size()));
                    db::Transaction transaction(connection);
                    connection.execute(QStringLiteral("DELETE FROM STRESS WHERE Programa = ? AND Numero = ?"),
                                       {programa, alive[index]});
                    transaction.commit();
                    // Logs alive[index] before removeAt drops it.
                    record(QStringLiteral("D %1").arg(alive[index]));
                    alive.removeAt(index);
                    ++counts.committed;
                } else if (choice < 9) {
                    // The count is discarded; the statement only exercises a full read under
                    // contention.
                    connection.scalar(QStringLiteral("SELECT count(*) FROM STRESS"));
                    if (!alive.isEmpty()) {
                        // Only this program deletes its own rows, so a null here means a
                        // committed, undeleted row has gone missing.
                        const QVariant found = connection.scalar(
                            QStringLiteral("SELECT Numero FROM STRESS WHERE Programa = ? AND Numero = ?"),
                            {programa, alive[below(int(alive.size()))]});
                        if (found.isNull())
                            ++counts.missingOnRead;
                    }
                    ++counts.reads;
                } else {
                    auto registro = ModFuncionesGenerales::Get_ArchivoSpool(context, ReportCode, 6, Declarant);
                    // The file name is read before registro is moved into Abre_Archivo.
                    const QString archivo = registro.archivo();
                    if (ImpLinea::Abre_Archivo(estado, std::move(registro))) {
                        // The state is reused across reports, so page, line and position are reset
                        // before each one.
                        estado.sSalida = ImpLinea::SalidaArchivo;
                        estado.iAnchoReporte = 82;
                        estado.iContHoja = 1;
                        estado.iContLinea = 0;
                        estado.lPosVertical = 0;
                        for (int line = 0; line < 20; ++line)
                            ImpLinea::Imprime_Linea(estado, QStringLiteral("Programa %1 linea %2").arg(programa).arg(line));
                    }
                    // Runs even when the file did not open; a false result is counted under -1,
                    // shown as "unwritten report".
                    if (ImpLinea::Cierra_Archivo(estado)) {
                        record(QStringLiteral("R %1").arg(archivo));
                        ++counts.reports;
                        ++counts.committed;
                    } else {
                        ++counts.failures[-1];
                    }
                }
            } catch (const db::DbError& error) {
                // The session carries on with its next operation after a database error.
                ++counts.failures[error.number()];
            }
        }
        connection.close();
        // Between sessions the program holds no connection for 0 to 39 ms.
        pause(below(40));
    }
    counts.save(resultPath(context.RutaTemporal, QString::number(programa)));
    return 0;
}

// The fourth program: a compaction every two seconds. A file in use refuses
// it (3051); it then tries again at once until it runs or the next one is due.
int runCompactor(qint64 until)
{
    ProgramContext context;
    if (!ModFuncionesGenerales::Carga_Ini(context))
        return 2;
    Counts counts;
    const QString copy = context.RutaSistema + QStringLiteral("CBase.mdb");
    // Deadlines start two seconds in and stay strictly before until; a 60-second run gives at most
    // 29.
    for (qint64 due = nowMs() + CompactionEveryMs; due < until; due += CompactionEveryMs) {
        // Zero when the previous compaction ran past this deadline.
        pause(int(std::max<qint64>(0, due - nowMs())));
        bool done = false;
        while (!done && nowMs() < std::min(due + CompactionEveryMs, until)) {
            try {
                db::Connection::compact(context.ArchivoBase, copy);
                ++counts.compactions;
                done = true;
            } catch (const db::DbError& error) {
                // Every failure is counted, including the refusals; report splits DatabaseLocked
                // off and prints it as the 3051 line.
                ++counts.failures[error.number()];
                // Any other error ends the attempts for this deadline.
                if (error.number() != db::DbError::DatabaseLocked)
                    break;
                pause(1);
            }
        }
    }
    counts.save(resultPath(context.RutaTemporal, QStringLiteral("compactor")));
    return 0;
}

struct Expected {
    QSet<QPair<int, qint64>> rows;
    QStringList reports;
};

// Replays each log in order, inserts adding and deletes removing, so rows ends as exactly what the
// table should hold; a missing log is skipped.
Expected readLogs(const QString& folder)
{
    Expected expected;
    for (int programa = 1; programa <= Programas; ++programa) {
        QFile file(logPath(folder, programa));
        if (!file.open(QIODevice::ReadOnly))
            continue;
        while (!file.atEnd()) {
            const QString line = QString::fromLatin1(file.readLine()).trimmed();
            // Drops the one-letter tag and its space.
            const QString value = line.mid(2);
            if (line.startsWith(QLatin1String("I ")))
                expected.rows.insert({programa, value.toLongLong()});
            else if (line.startsWith(QLatin1String("D ")))
                expected.rows.remove({programa, value.toLongLong()});
            else if (line.startsWith(QLatin1String("R ")))
                expected.reports << value;
        }
    }
    return expected;
}

// QMap iterates in key order, so {-1: 1, 3051: 4} reads "unwritten report: 1, 3051: 4".
QString failuresText(const QMap<int, qint64>& failures)
{
    if (failures.isEmpty())
        return QStringLiteral("none");
    QStringList parts;
    for (auto it = failures.begin(); it != failures.end(); ++it)
        parts << (it.key() == -1 ? QStringLiteral("unwritten report") : QString::number(it.key()))
                     + QStringLiteral(": ") + QString::number(it.value());
    return parts.join(QStringLiteral(", "));
}

// Declared ahead because runAll calls it before its definition.
int report(ProgramContext& context, const Counts& programs, const Counts& compactor, bool allEnded);

int runAll(int seconds)
{
    // The whole installation lives here and is removed when runAll returns.
    QTemporaryDir root;
    if (!root.isValid())
        return 2;
    const QString windows = QDir(root.path()).filePath(QStringLiteral("windows"));
    const QString folder = QDir(root.path()).filePath(QStringLiteral("jxw"));
    QDir().mkpath(windows);
    // Set before any child starts, so every child inherits the same value.
    qputenv("WINDIR", QFile::encodeName(windows));
    ProgramContext context;
    try {
        install::createInstallation(folder);
        if (!ModFuncionesGenerales::Carga_Ini(context))
            return 2;
        context.Conexion.open(context.ArchivoBase);
        context.Conexion.execute(QStringLiteral(
            "CREATE TABLE STRESS (Programa SHORT NOT NULL, Numero LONG NOT NULL, Texto TEXT(255), "
            "PRIMARY KEY (Programa, Numero))"));
        // Closed so that no connection of the parent is open while the children run.
        context.Conexion.close();
    } catch (const std::exception& error) {
        std::fprintf(stderr, "cannot prepare the installation: %s\n", error.what());
        return 2;
    }

    std::printf("Stress: %d programs and a compaction every %lld s, for %d s, on %s\n", Programas,
                CompactionEveryMs / 1000, seconds, qPrintable(context.ArchivoBase));
    std::fflush(stdout);
    // One absolute end time is passed to every child, so all of them stop together whatever their
    // start order.
    const qint64 until = nowMs() + qint64(seconds) * 1000;
    const QString self = QCoreApplication::applicationFilePath();
    QList<QProcess*> processes;
    const auto start = [&](const QStringList& arguments) {
        auto* process = new QProcess;
        // The children's output and errors appear on this console.
        process->setProcessChannelMode(QProcess::ForwardedChannels);
        process->start(self, arguments);
        processes << process;
    };
    for (int programa = 1; programa <= Programas; ++programa)
        start({QStringLiteral("--program"), QString::number(programa), QString::number(until)});
    start({QStringLiteral("--compactor"), QString::number(until)});
    bool allEnded = true;
    // Children still running two minutes past the end are no longer waited for.
    const qint64 giveUp = until + 120000;
    for (QProcess* process : processes) {
        // Progress on standard error every ten seconds while the run lasts.
        bool ended = false;
        // Waits ten seconds at a time, printing the seconds left, until the child ends, stops
        // running or giveUp passes.
        while (!(ended = process->waitForFinished(10000)) && process->state() != QProcess::NotRunning
               && nowMs() < giveUp)
            std::fprintf(stderr, "  [bench_stress] %lld s left\n", std::max(0LL, (until - nowMs()) / 1000));
        // A child that timed out, crashed or exited nonzero makes allEnded false.
        allEnded = allEnded && ended && process->exitStatus() == QProcess::NormalExit && process->exitCode() == 0;
        delete process;
    }

    // The programs' files are summed into one Counts; the compactor's stay apart because its
    // refusals are allowed.
    Counts programs;
    for (int programa = 1; programa <= Programas; ++programa)
        programs.add(resultPath(context.RutaTemporal, QString::number(programa)));
    Counts compactor;
    compactor.add(resultPath(context.RutaTemporal, QStringLiteral("compactor")));
    try {
        // A database error while checking turns into exit status 1.
        return report(context, programs, compactor, allEnded);
    } catch (const db::DbError& error) {
        std::printf("The final check failed: %d %s\nResult:                          FAULTS FOUND\n", error.number(),
                    qPrintable(error.description()));
        return 1;
    }
}

// Compares the final database with the programs' logs and prints the counts.
int report(ProgramContext& context, const Counts& programs, const Counts& compactor, bool allEnded)
{
    const Expected expected = readLogs(context.RutaTemporal);
    context.Conexion.open(context.ArchivoBase);
    QSet<QPair<int, qint64>> found;
    for (db::Recordset rs = context.Conexion.query(QStringLiteral("SELECT Programa, Numero FROM STRESS")); !rs.eof();
         rs.moveNext())
        found.insert({rs.value(QStringLiteral("Programa")).toInt(), rs.value(QStringLiteral("Numero")).toLongLong()});
    // Lost rows were logged but are absent; extra rows are present but unlogged, for example
    // committed by a program stopped before it wrote the log line.
    const qsizetype rowsLost = (expected.rows - found).size();
    const qsizetype rowsExtra = (found - expected.rows).size();
    // Counts file names that appear in more than one SPOOL row.
    const qint64 sharedFiles = context.Conexion
                                   .scalar(QStringLiteral("SELECT count(*) FROM (SELECT Archivo FROM SPOOL "
                                                          "GROUP BY Archivo HAVING count(*) > 1)"))
                                   .toLongLong();
    qsizetype reportsLost = 0;
    // Each logged report needs exactly one SPOOL row and its file in the reports folder.
    for (const QString& archivo : expected.reports) {
        const bool listed = context.Conexion
                                .scalar(QStringLiteral("SELECT count(*) FROM SPOOL WHERE Archivo = ?"), {archivo})
                                .toInt()
            == 1;
        if (!listed || !QFile::exists(QDir(context.RutaReportes).filePath(archivo)))
            ++reportsLost;
    }
    const qint64 spoolRows = context.Conexion.scalar(QStringLiteral("SELECT count(*) FROM SPOOL")).toLongLong();
    const QString integrity = context.Conexion.scalar(QStringLiteral("PRAGMA integrity_check")).toString();
    context.Conexion.close();

    QMap<int, qint64> compactorOther = compactor.failures;
    // take removes the refusals from the copy, leaving only other compaction errors.
    const qint64 compactorLocked = compactorOther.take(db::DbError::DatabaseLocked);
    std::printf("Sessions opened:                 %lld\n", programs.sessions);
    std::printf("Committed transactions:          %lld (%lld reports)\n", programs.committed, programs.reports);
    std::printf("Reads:                           %lld\n", programs.reads);
    std::printf("Compactions run:                 %lld\n", compactor.compactions);
    std::printf("Compactions refused (3051):      %lld\n", compactorLocked);
    std::printf("Other compaction failures:       %s\n", qPrintable(failuresText(compactorOther)));
    std::printf("Program failures by number:      %s\n", qPrintable(failuresText(programs.failures)));
    std::printf("Rows lost:                       %lld (of %lld logged; %lld rows missing when read)\n",
                qint64(rowsLost), qint64(expected.rows.size()), programs.missingOnRead);
    std::printf("Rows not in any log:             %lld\n", qint64(rowsExtra));
    std::printf("Reports lost:                    %lld (of %lld logged; %lld rows in SPOOL)\n",
                qint64(reportsLost), qint64(expected.reports.size()), spoolRows);
    std::printf("Print files shared by two rows:  %lld\n", sharedFiles);
    std::printf("Integrity check:                 %s\n", qPrintable(integrity));

    // Any program failure of any number, or a SPOOL row count differing from the logged reports,
    // makes the run faulty.
    const bool sound = allEnded && rowsLost == 0 && rowsExtra == 0 && programs.missingOnRead == 0
        && reportsLost == 0 && sharedFiles == 0 && spoolRows == expected.reports.size() && compactorOther.isEmpty()
        && programs.failures.isEmpty() && integrity == QLatin1String("ok");
    std::printf("Result:                          %s\n", sound ? "sound" : "FAULTS FOUND");
    return sound ? 0 : 1;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    // Drops the program's own path.
    const QStringList arguments = app.arguments().mid(1);
    // The children are this same executable started with these flags by runAll.
    if (arguments.value(0) == QLatin1String("--program"))
        return runProgram(arguments.value(1).toInt(), arguments.value(2).toLongLong());
    if (arguments.value(0) == QLatin1String("--compactor"))
        return runCompactor(arguments.value(1).toLongLong());

    int seconds = DefaultSeconds;
    // A command-line argument wins; the environment variable is read only when there is none.
    const QString given = arguments.isEmpty() ? qEnvironmentVariable("JXW_STRESS_SECONDS") : arguments.first();
    if (!given.isEmpty()) {
        bool ok = false;
        seconds = given.toInt(&ok);
        // Non-numbers and values of zero or less print the usage and exit 2.
        if (!ok || seconds <= 0) {
            std::fprintf(stderr, "usage: bench_stress [seconds]   (default %d)\n", DefaultSeconds);
            return 2;
        }
    }
    return runAll(seconds);
}
