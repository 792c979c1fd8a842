#include "Medida.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <memory>

namespace {

using medida::Consumo;

// A measurement that gives back made-up processor times, one a turn.
std::function<Consumo()> turnos(std::vector<double> cpu)
{
    auto turno = std::make_shared<std::size_t>(0);
    return [cpu = std::move(cpu), turno] {
        Consumo consumo;
        consumo.cpu = cpu.at((*turno)++);
        return consumo;
    };
}

// Each side timed in a batch of turns of its own.
Consumo solo(std::vector<double> cpu)
{
    return medida::medianas({turnos(std::move(cpu))}).front();
}

struct Lados {
    Consumo propio;
    Consumo crudo;
};

// Two sides timed in the same turns, one right after the other.
Lados juntos(std::vector<double> propio, std::vector<double> crudo)
{
    const std::vector<Consumo> medianas = medida::medianas({turnos(std::move(propio)), turnos(std::move(crudo))});
    return {medianas[0], medianas[1]};
}

TEST(Medida, TurnsArePairedOnlyWithTheTurnsTheyRanBeside)
{
    // Timed together, a neighbour who slowed the second turn slowed both
    // sides: the turns' own ratios are 1.0, 1.0 and 1.1.
    const Lados juntas = juntos({1.0, 2.0, 1.1}, {1.0, 2.0, 1.0});
    EXPECT_DOUBLE_EQ(medida::proporcion(juntas.propio, juntas.crudo), 1.0);

    // Timed in batches of their own, a quick first turn of one says nothing
    // of the other's first turn: the medians are set against each other
    // (10.2 / 1.0), not the turns (11.1, 10.5, 9.7).
    const Consumo grande = solo({10.0, 10.5, 10.2});
    const Consumo pequeno = solo({0.9, 1.0, 1.05});
    EXPECT_DOUBLE_EQ(medida::proporcion(grande, pequeno), 10.2);

    // A sum of sides from different batches has no turns of its own to pair.
    const Consumo suma = medida::suma(juntas.propio, grande);
    EXPECT_TRUE(suma.turnos.empty());
    EXPECT_DOUBLE_EQ(medida::proporcion(suma, juntas.crudo), (1.1 + 10.2) / 1.0);
    // Sides of one batch add turn by turn.
    EXPECT_EQ(medida::suma(juntas.propio, juntas.crudo).turnos, (std::vector<double>{2.0, 4.0, 2.1}));
}

TEST(Medida, GrowthIsTheSuitesAgainstTheRawToolsOnTheSameSizes)
{
    struct Caso {
        const char* que;
        std::vector<double> pequeno, crudoPequeno, grande, crudoGrande;
        double esperado;
    };
    const Caso casos[] = {
        // Two quick turns at 10 000 lines, quick for both sides: the suite
        // grows as the raw tool does (pairing the sizes' turns would have
        // said 11.9 times the cost for ten times the lines).
        {"quick turns for both", {0.40, 0.42, 0.50}, {0.40, 0.42, 0.50}, {5.0, 5.0, 5.0}, {5.0, 5.0, 5.0}, 1.0},
        // A neighbour who doubled one turn of each size for both sides
        // moves nothing.
        {"a busy turn for both", {0.5, 1.0, 0.5}, {0.5, 1.0, 0.5}, {5.5, 5.5, 11.0}, {5.0, 5.0, 10.0}, 1.1},
        // Twice the raw tool's cost at 100 000 lines for the same cost at
        // 10 000: the suite grows twice as fast.
        {"a suite that grows faster", {1.0, 1.0, 1.0}, {1.0, 1.0, 1.0}, {20.0, 20.0, 20.0}, {10.0, 10.0, 10.0}, 2.0},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.que);
        const Lados pequenos = juntos(caso.pequeno, caso.crudoPequeno);
        const Lados grandes = juntos(caso.grande, caso.crudoGrande);
        const medida::DosTamanos tamanos{pequenos.propio, pequenos.crudo, grandes.propio, grandes.crudo, 1, 10};
        EXPECT_NEAR(medida::crecimientoFrenteAlCrudo(tamanos), caso.esperado, 1e-12);
    }
}

TEST(Medida, TheProcessorIsTheOneTheBenchmarkIsOnWhenAllowed)
{
    struct Caso {
        const char* que;
        std::vector<int> permitidos;
        int actual;
        int esperado;
    };
    const Caso casos[] = {
        {"on an allowed one", {0, 1, 2, 3}, 2, 2},
        {"on one not allowed", {4, 6}, 1, 4},
        {"where it is not known", {3, 5}, -1, 3},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.que);
        cpu_set_t permitidos;
        CPU_ZERO(&permitidos);
        for (const int cpu : caso.permitidos)
            CPU_SET(cpu, &permitidos);
        EXPECT_EQ(medida::eligeProcesador(permitidos, caso.actual), caso.esperado);
    }
}

TEST(Medida, TimedTurnsStartTheirChildrenOnTheBenchmarksOneProcessor)
{
    // The processors a child started as the timed runs are, and its own
    // children, may run on, as the kernel lists them.
    QTemporaryDir carpeta;
    const QString salida = carpeta.filePath(QStringLiteral("procesadores"));
    const auto procesadores = [&salida] {
        medida::ejecuta(QStringLiteral("sh"), {QStringLiteral("-c"), QStringLiteral("grep Cpus_allowed_list /proc/self/status")},
                        {}, salida);
        QFile lista(salida);
        EXPECT_TRUE(lista.open(QIODevice::ReadOnly));
        return lista.readAll().split(':').value(1).trimmed();
    };
    const QByteArray antes = procesadores();
    std::vector<QByteArray> enLosTurnos;
    const auto anota = [&] {
        enLosTurnos.push_back(procesadores());
        return Consumo{};
    };
    // Two batches, as the two sizes of a growth line may be timed in.
    medida::medianas({anota, anota}, 2);
    medida::medianas({anota});
    ASSERT_EQ(enLosTurnos.size(), 7u);
    for (const QByteArray& lista : enLosTurnos)
        EXPECT_EQ(lista, QByteArray::number(medida::procesadorDeLosTurnos()));
    // Outside the turns (the runs under cachegrind) as before.
    EXPECT_EQ(procesadores(), antes);
}

} // namespace
