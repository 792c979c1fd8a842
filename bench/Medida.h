#pragma once
// What the benchmarks measure with. A measured run is the whole work a user
// waits for, in a fresh process: the benchmark starts itself again with a
// sub-command (or starts the raw tool it is compared with) and reads the
// child's own processor time and peak resident memory when it ends. Each
// figure is the median of a few runs, the suite's and the raw tool's runs
// taking turns, and a comparison is the median of each turn's own ratio, so
// a busy neighbour slows both alike. Processor time is the measure (the
// machine may be shared, and wall time then measures the neighbours as much
// as the work); wall time is kept for the record.
//
// Each benchmark tells its progress on standard error (avance), so a long
// run shows what it is doing without mixing with the figures on standard
// output.
//
// A machine busier than its cores still stretches processor time (caches
// and cores are shared), so time goals are judged only when the load,
// through the timed turns and at the end, stayed below the cores; each
// comparison with a goal is also counted in instructions, run once under
// valgrind's cachegrind, which no neighbour moves, and that goal is judged
// always.
//
// Growth (ten times the lines in at most eleven times the cost) is judged
// in instructions, both sizes counted under cachegrind; in processor time
// the suite's growth is set against the raw tool's on the same files
// (informaCrecimiento), since the two sizes are not timed one right after
// the other and a turn of one says nothing of a turn of the other.
//
// Every timed run of a benchmark runs on one processor, the same for all its
// turns (EnUnProcesador): a machine's processors need not run the same work
// alike (one may run it far slower than the others for minutes at a time),
// and a turn whose two sides, or a growth line whose two sizes, landed on
// different processors would compare the processors, not the work.

#include "ui/MsgBox.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTemporaryFile>
#include <QString>
#include <QStringList>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <fcntl.h>
#include <functional>
#include <sched.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace medida {

inline double segundos(const QElapsedTimer& reloj)
{
    return double(reloj.nsecsElapsed()) / 1e9;
}

inline double cpuPropio()
{
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return double(t.tv_sec) + double(t.tv_nsec) / 1e9;
}

inline double cpuDeHijos()
{
    rusage uso{};
    getrusage(RUSAGE_CHILDREN, &uso);
    return double(uso.ru_utime.tv_sec + uso.ru_stime.tv_sec) + double(uso.ru_utime.tv_usec + uso.ru_stime.tv_usec) / 1e6;
}

// Every box gets its default answer; boxes other than the one expected (if
// any) are counted and printed, as none is expected.
class SinVentanas : public ui::Responder {
public:
    explicit SinVentanas(QString esperada = {}) : esperada_(std::move(esperada)) {}
    int cajas = 0;
    ui::Answer messageBox(const ui::MessageBoxRequest& request) override
    {
        if (esperada_.isEmpty() || request.text != esperada_) {
            ++cajas;
            std::fprintf(stderr, "box: %s\n", qPrintable(request.text));
        }
        return ui::defaultAnswer(request);
    }
    QString inputBox(const ui::InputBoxRequest&) override { return {}; }
    QString fileDialog(const ui::FileDialogRequest&) override { return {}; }
    bool printerSetup(QPrinter&) override { return false; }
    int modal(QDialog&) override { return 0; }

private:
    QString esperada_;
};

// A line of progress on standard error, named by the program; at most ten
// lines a second, those between dropped.
inline void avance(const QString& texto)
{
    static QElapsedTimer ultima;
    if (ultima.isValid() && ultima.elapsed() < 100)
        return;
    ultima.start();
    std::fprintf(stderr, "  [%s] %s\n", qPrintable(QFileInfo(QCoreApplication::applicationFilePath()).fileName()),
                 qPrintable(texto));
}

// The stage of the measurement the runs belong to, for the progress lines.
inline QString etapa;

// What one run in a fresh process cost; for a median of turns (medianas),
// the processor time of each turn too, in turn order, and the batch of
// turns they were timed in.
struct Consumo {
    double cpu = 0;        // seconds of processor time, user and system, with the children it waited for
    double pared = 0;      // wall-clock seconds
    double memoriaMB = 0;  // peak resident memory
    std::vector<double> turnos;
    int tanda = 0;         // the medianas call that timed the turns; 0 when not timed in turns
};

// Whether two medians were timed in the same turns, so that their i-th
// turns ran one right after the other.
inline bool mismosTurnos(const Consumo& a, const Consumo& b)
{
    return a.tanda != 0 && a.tanda == b.tanda;
}

// The kernel starts a spawned child's peak memory from its parent's, so a
// child of the benchmark's own writes its peak (VmHWM, which starts afresh
// with the program) to the file this variable names when it ends.
inline constexpr char VariablePico[] = "JXW_MEDIDA_PICO";

// While set, ejecuta runs each program under cachegrind, its children
// too, each process writing its count to a file of this folder.
inline QString carpetaDeCuentas;

inline double picoPropioMB()
{
    QFile estado(QStringLiteral("/proc/self/status"));
    if (!estado.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray& linea : estado.readAll().split('\n'))
        if (linea.startsWith("VmHWM:"))
            return linea.mid(6).trimmed().split(' ').value(0).toDouble() / 1024.0;
    return 0;
}

inline void escribePicoPropio()
{
    QFile destino(QString::fromLocal8Bit(qgetenv(VariablePico)));
    if (destino.open(QIODevice::WriteOnly | QIODevice::Truncate))
        destino.write(QByteArray::number(picoPropioMB(), 'f', 1));
}

inline const bool picoRegistrado = [] {
    if (qEnvironmentVariableIsSet(VariablePico))
        std::atexit(escribePicoPropio);
    return true;
}();

// Runs a program in a fresh process and waits for it; standard input comes
// from `entrada` and standard output goes to `salida` (/dev/null when
// empty). A run that fails stops the benchmark: its figures would lie.
inline Consumo ejecuta(const QString& programa, const QStringList& argumentos, const QString& entrada = {},
                       const QString& salida = {})
{
    avance(QStringLiteral("%1%2 %3").arg(etapa.isEmpty() ? QString() : etapa + QStringLiteral(": "),
                                         QFileInfo(programa).fileName(), argumentos.value(0).left(40)));
    std::vector<QByteArray> textos;
    if (!carpetaDeCuentas.isEmpty()) {
        // valgrind's own messages go to files there, not among the figures.
        const QDir carpeta(carpetaDeCuentas);
        textos = {"valgrind", "--tool=cachegrind", "--cache-sim=no", "--trace-children=yes",
                  "--log-file=" + carpeta.filePath(QStringLiteral("valgrind.%p")).toLocal8Bit(),
                  "--cachegrind-out-file=" + carpeta.filePath(QStringLiteral("cuenta.%p")).toLocal8Bit()};
    }
    textos.push_back(programa.toLocal8Bit());
    for (const QString& argumento : argumentos)
        textos.push_back(argumento.toLocal8Bit());
    std::vector<char*> argv;
    for (QByteArray& texto : textos)
        argv.push_back(texto.data());
    argv.push_back(nullptr);

    const QByteArray rutaEntrada = entrada.isEmpty() ? QByteArray("/dev/null") : entrada.toLocal8Bit();
    const QByteArray rutaSalida = salida.isEmpty() ? QByteArray("/dev/null") : salida.toLocal8Bit();
    posix_spawn_file_actions_t acciones;
    posix_spawn_file_actions_init(&acciones);
    posix_spawn_file_actions_addopen(&acciones, 0, rutaEntrada.constData(), O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&acciones, 1, rutaSalida.constData(), O_WRONLY | O_CREAT | O_TRUNC, 0644);

    QTemporaryFile pico;
    if (!pico.open())
        qFatal("cannot make a temporary file");
    qputenv(VariablePico, pico.fileName().toLocal8Bit());

    QElapsedTimer reloj;
    reloj.start();
    pid_t hijo = 0;
    const int error = posix_spawnp(&hijo, argv.front(), &acciones, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&acciones);
    qunsetenv(VariablePico);
    if (error != 0)
        qFatal("cannot start %s", textos.front().constData());
    int estado = 0;
    rusage uso{};
    if (wait4(hijo, &estado, 0, &uso) != hijo || !WIFEXITED(estado) || WEXITSTATUS(estado) != 0)
        qFatal("%s %s failed", textos.front().constData(), qPrintable(argumentos.join(QLatin1Char(' '))));

    Consumo consumo;
    consumo.pared = segundos(reloj);
    consumo.cpu = double(uso.ru_utime.tv_sec + uso.ru_stime.tv_sec) + double(uso.ru_utime.tv_usec + uso.ru_stime.tv_usec) / 1e6;
    // Another program's peak is the larger of its own and the benchmark's.
    bool propio = false;
    const double declarado = pico.readAll().toDouble(&propio);
    consumo.memoriaMB = propio ? declarado : double(uso.ru_maxrss) / 1024.0;
    return consumo;
}

// Runs this benchmark program again with `argumentos` (its sub-command and
// what the sub-command needs) in a fresh process.
inline Consumo ejecutaSubcomando(const QStringList& argumentos)
{
    return ejecuta(QCoreApplication::applicationFilePath(), argumentos);
}

// The instructions (valgrind's Ir) that each measurement's programs run,
// children included: each measured once under cachegrind.
inline std::vector<double> instrucciones(const std::vector<std::function<Consumo()>>& mediciones)
{
    std::vector<double> cuentas;
    etapa = QStringLiteral("instructions, under cachegrind");
    for (const std::function<Consumo()>& medicion : mediciones) {
        QTemporaryDir carpeta;
        if (!carpeta.isValid())
            qFatal("cannot make a temporary folder");
        carpetaDeCuentas = carpeta.path();
        medicion();
        carpetaDeCuentas.clear();
        double total = 0;
        for (const QString& nombre : QDir(carpeta.path()).entryList({QStringLiteral("cuenta.*")}, QDir::Files)) {
            QFile cuenta(carpeta.filePath(nombre));
            if (!cuenta.open(QIODevice::ReadOnly))
                qFatal("cannot read %s", qPrintable(nombre));
            while (!cuenta.atEnd()) {
                const QByteArray linea = cuenta.readLine().trimmed();
                if (linea.startsWith("summary:"))
                    total += linea.mid(8).trimmed().split(' ').value(0).toDouble();
            }
        }
        if (total <= 0)
            qFatal("no instructions counted: is valgrind installed (scripts/setup valgrind)?");
        cuentas.push_back(total);
    }
    etapa.clear();
    return cuentas;
}

// The machine's load over the last minute and its cores: time goals are
// judged only when the load is below the cores.
struct Carga {
    double unMinuto = 0;
    long nucleos = 1;
    bool holgada() const { return unMinuto < double(nucleos); }
};

inline Carga cargaAhora()
{
    Carga carga;
    carga.nucleos = std::max(1L, sysconf(_SC_NPROCESSORS_ONLN));
    QFile promedio(QStringLiteral("/proc/loadavg"));
    if (promedio.open(QIODevice::ReadOnly))
        carga.unMinuto = promedio.readAll().split(' ').value(0).toDouble();
    return carga;
}

// The highest load seen while timed turns ran (medianas): a neighbour
// that came and went during the turns stretched them as much as one still
// there at the end.
inline double cargaDeLosTurnos = 0;

inline Carga cargaDeLaMaquina()
{
    Carga carga = cargaAhora();
    carga.unMinuto = std::max(carga.unMinuto, cargaDeLosTurnos);
    return carga;
}

// The processor for the timed runs among those the benchmark may use (a
// container or taskset may allow only some): the one it is on, `actual`,
// which the scheduler chose as one with room, else the lowest allowed; -1
// when none is.
inline int eligeProcesador(const cpu_set_t& permitidos, int actual)
{
    if (actual >= 0 && actual < CPU_SETSIZE && CPU_ISSET(actual, &permitidos))
        return actual;
    for (int cpu = 0; cpu < CPU_SETSIZE; ++cpu)
        if (CPU_ISSET(cpu, &permitidos))
            return cpu;
    return -1;
}

// The one processor of all of a benchmark's timed turns, chosen when the
// first starts: any would do, as long as every turn's sides and every size
// of a growth line share it.
inline int procesadorDeLosTurnos()
{
    static const int procesador = [] {
        cpu_set_t permitidos;
        CPU_ZERO(&permitidos);
        if (sched_getaffinity(0, sizeof permitidos, &permitidos) != 0)
            qFatal("cannot read the processors this benchmark may use");
        return eligeProcesador(permitidos, sched_getcpu());
    }();
    return procesador;
}

// While it lives, the benchmark's thread, and so every process it starts
// (a child inherits it), runs on procesadorDeLosTurnos() alone; then on the
// processors it had before, so the runs under cachegrind and the samples'
// preparation are left as they were.
class EnUnProcesador {
public:
    EnUnProcesador()
    {
        CPU_ZERO(&antes_);
        cpu_set_t uno;
        CPU_ZERO(&uno);
        const int procesador = procesadorDeLosTurnos();
        if (procesador >= 0)
            CPU_SET(procesador, &uno);
        if (procesador < 0 || sched_getaffinity(0, sizeof antes_, &antes_) != 0
            || sched_setaffinity(0, sizeof uno, &uno) != 0)
            qFatal("cannot keep the timed turns on one processor");
    }
    ~EnUnProcesador() { sched_setaffinity(0, sizeof antes_, &antes_); }
    EnUnProcesador(const EnUnProcesador&) = delete;
    EnUnProcesador& operator=(const EnUnProcesador&) = delete;

private:
    cpu_set_t antes_;
};

inline double mediana(std::vector<double> valores)
{
    std::sort(valores.begin(), valores.end());
    return valores[valores.size() / 2];
}

// Takes `veces` turns of each measurement (all of them once per turn), all
// on the benchmark's one processor, and gives, for each, the median
// processor and wall time and the highest peak memory.
inline std::vector<Consumo> medianas(const std::vector<std::function<Consumo()>>& mediciones, int veces = 3)
{
    const EnUnProcesador enUno;
    static int ultimaTanda = 0;
    const int tanda = ++ultimaTanda;
    std::vector<std::vector<Consumo>> corridas(mediciones.size());
    const auto anotaCarga = [] { cargaDeLosTurnos = std::max(cargaDeLosTurnos, cargaAhora().unMinuto); };
    for (int vez = 0; vez < veces; ++vez) {
        etapa = QStringLiteral("timed turn %1 of %2").arg(vez + 1).arg(veces);
        for (std::size_t i = 0; i < mediciones.size(); ++i) {
            anotaCarga();
            corridas[i].push_back(mediciones[i]());
        }
    }
    anotaCarga();
    etapa.clear();

    std::vector<Consumo> resultado;
    for (const std::vector<Consumo>& turnos : corridas) {
        std::vector<double> pared;
        Consumo consumo;
        consumo.tanda = tanda;
        for (const Consumo& turno : turnos) {
            consumo.turnos.push_back(turno.cpu);
            pared.push_back(turno.pared);
            consumo.memoriaMB = std::max(consumo.memoriaMB, turno.memoriaMB);
        }
        consumo.cpu = mediana(consumo.turnos);
        consumo.pared = mediana(pared);
        resultado.push_back(consumo);
    }
    return resultado;
}

// Two measurements as one: their times added and the higher peak; turn by
// turn too when they were timed in the same turns.
inline Consumo suma(const Consumo& a, const Consumo& b)
{
    Consumo total{a.cpu + b.cpu, a.pared + b.pared, std::max(a.memoriaMB, b.memoriaMB), {}, 0};
    if (!mismosTurnos(a, b))
        return total;
    total.tanda = a.tanda;
    for (std::size_t i = 0; i < a.turnos.size(); ++i)
        total.turnos.push_back(a.turnos[i] + b.turnos[i]);
    return total;
}

// The suite's processor time over the raw tool's: the median of the
// turns' own ratios, each taken between runs made one right after the
// other, so a neighbour who slowed one turn alone moves one ratio, not the
// two medians apart. Runs not timed in the same turns give the ratio of
// their medians: a turn of one has nothing to do with a turn of the other.
inline double proporcion(const Consumo& propio, const Consumo& crudo)
{
    if (!mismosTurnos(propio, crudo))
        return propio.cpu / crudo.cpu;
    std::vector<double> proporciones;
    for (std::size_t i = 0; i < propio.turnos.size(); ++i)
        proporciones.push_back(propio.turnos[i] / crudo.turnos[i]);
    return mediana(proporciones);
}

// Prints what a run cost, for the record.
inline void detalla(const char* que, const Consumo& consumo)
{
    std::printf("  %-52s cpu %8.2f s   wall %8.2f s   peak %7.1f MB\n", que, consumo.cpu, consumo.pared,
                consumo.memoriaMB);
}

// One line per goal: the figure, the goal and "ok" or "MISSED". Returns
// whether the goal was met, so a benchmark ends with
//     return todas ? 0 : 1;
inline bool informa(const char* meta, double figura, const char* unidad, const char* objetivo, bool cumple)
{
    std::printf("  %-52s %9.2f %-3s goal %-8s %s\n", meta, figura, unidad, objetivo, cumple ? "ok" : "MISSED");
    std::fflush(stdout);
    return cumple;
}

// A goal on processor time: judged as informa does on a machine with room;
// on a busier one the figure is printed with the load, for information.
inline bool informaTiempo(const char* meta, double figura, const char* unidad, const char* objetivo, bool cumple)
{
    const Carga carga = cargaDeLaMaquina();
    if (carga.holgada())
        return informa(meta, figura, unidad, objetivo, cumple);
    std::printf("  %-52s %9.2f %-3s goal %-8s not judged: load up to %.2f, %ld cores\n", meta, figura, unidad, objetivo,
                carga.unMinuto, carga.nucleos);
    std::fflush(stdout);
    return true;
}

// Two instruction counts a goal sets against each other, for the record.
inline void anotaCuentas(const char* que, double arriba, double abajo)
{
    std::printf("  %-52s %9.3f G / %.3f G\n", que, arriba / 1e9, abajo / 1e9);
}

// A goal on instructions: the suite's count over the raw tool's, both
// printed.
inline bool informaInstrucciones(const char* meta, double propias, double crudas, double tope)
{
    anotaCuentas("instructions, suite / raw tool", propias, crudas);
    const double proporcion = propias / crudas;
    const QByteArray objetivo = "<= " + QByteArray::number(tope);
    return informa(meta, proporcion, "x", objetivo.constData(), proporcion <= tope);
}

// A comparison printed for the record, with no goal on it.
inline void anota(const char* que, double figura, const char* unidad)
{
    std::printf("  %-52s %9.2f %-3s (no goal)\n", que, figura, unidad);
    std::fflush(stdout);
}

// What a growth goal is judged on: the suite and the raw tool doing the
// same work at 10 000 and at 100 000 lines (each size's two sides timed in
// the same turns), and the suite's instructions at both sizes.
struct DosTamanos {
    Consumo pequeno;
    Consumo crudoPequeno;
    Consumo grande;
    Consumo crudoGrande;
    double instruccionesPequeno = 0;
    double instruccionesGrande = 0;
};

// How much faster the suite's processor time grows than the raw tool's on
// the same files: its ratio to the raw tool at 100 000 lines over its ratio
// at 10 000, which is the suite's growth over the raw tool's, each ratio
// taken between runs timed in the same turns.
inline double crecimientoFrenteAlCrudo(const DosTamanos& tamanos)
{
    return proporcion(tamanos.grande, tamanos.crudoGrande) / proporcion(tamanos.pequeno, tamanos.crudoPequeno);
}

// The growth goal, ten times the lines in at most eleven times the cost:
// judged in instructions; in processor time the suite may grow at most 1.1
// times as fast as `crudo`, the raw tool, on the same files. Both sides'
// growth in processor time (the ratio of their medians) is printed for the
// record. `prefijo` labels the lines of one of a benchmark's mixes.
inline bool informaCrecimiento(const QByteArray& prefijo, const char* crudo, const DosTamanos& tamanos)
{
    const QByteArray lineas = prefijo + "100 000 lines / 10 000 lines";
    const double instrucciones = tamanos.instruccionesGrande / tamanos.instruccionesPequeno;
    anotaCuentas("instructions, 100 000 lines / 10 000 lines", tamanos.instruccionesGrande,
                 tamanos.instruccionesPequeno);
    bool todas = informa((lineas + ", instructions").constData(), instrucciones, "x", "<= 11", instrucciones <= 11);
    anota((lineas + ", processor time").constData(), tamanos.grande.cpu / tamanos.pequeno.cpu, "x");
    anota((prefijo + crudo + ", 100 000 lines / 10 000 lines").constData(),
          tamanos.crudoGrande.cpu / tamanos.crudoPequeno.cpu, "x");
    const double frente = crecimientoFrenteAlCrudo(tamanos);
    todas &= informaTiempo((prefijo + "growth / " + crudo + "'s growth, processor time").constData(), frente, "x",
                           "<= 1.1", frente <= 1.1);
    return todas;
}

// The goals every benchmark of a year's work shares, on its runs over
// 10 000 and 100 000 lines: at most `tope` times the raw tool doing the same
// work on the 100 000 in processor time, and on the 10 000 in instructions
// (`instruccionesCrudas`: the raw tool's count there), under 150 MB on the
// 100 000, and the growth goal (informaCrecimiento).
inline bool informaAnio(const char* que, const DosTamanos& tamanos, double instruccionesCrudas, double tope)
{
    const double proporcion = medida::proporcion(tamanos.grande, tamanos.crudoGrande);
    const QByteArray meta = QByteArray(que) + " (100 000 lines)";
    const QByteArray objetivo = "<= " + QByteArray::number(tope);
    bool todas = informaTiempo(meta.constData(), proporcion, "x", objetivo.constData(), proporcion <= tope);
    todas &= informaInstrucciones((QByteArray(que) + ", instructions (10 000 lines)").constData(),
                                  tamanos.instruccionesPequeno, instruccionesCrudas, tope);
    todas &= informa("peak memory (100 000 lines)", tamanos.grande.memoriaMB, "MB", "< 150", tamanos.grande.memoriaMB < 150);
    todas &= informaCrecimiento({}, "sqlite3", tamanos);
    return todas;
}

} // namespace medida
