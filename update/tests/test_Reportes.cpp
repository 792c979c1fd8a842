// The report names, whose set changes on 1 May 2018.

#include "Actualizacion.h"

namespace {

// One parameter case: caso names the test, fecha is the date the step sees, and the last two
// fields are the names that CDP026 and CDP030 must end with.
struct Dia {
    const char* caso;
    QDate fecha;
    const char* cdp026;
    const char* cdp030;
};

class Reportes : public Actualizacion, public ::testing::WithParamInterface<Dia> {};

TEST_P(Reportes, NamesFollowTheComputersDate)
{
    // CDP030 and CDP025 exist beforehand. On 30 April, CDP030 keeps Anterior, while CDP025 is
    // always renamed and must end with NumCopias 1, like CDP026 to CDP029.
    ejecuta(QStringLiteral("INSERT INTO REPORTES VALUES ('CDP030', 'Anterior', 2)"));
    ejecuta(QStringLiteral("INSERT INTO REPORTES VALUES ('CDP025', 'Anterior', 2)"));
    // The date set here decides which set of names the step writes: 30 April 2018 gets the older
    // set and 1 May 2018 the newer one.
    fijaFecha(GetParam().fecha);
    ProgramContext context;
    prepara(context);

    // Only this step runs, on a context prepared after the date was set.
    Module1::Graba_Reportes(context);

    const auto nombre = [this](const char* codigo) {
        return valor(QStringLiteral("SELECT DescRep FROM REPORTES WHERE CodRep = ?"), {QString::fromLatin1(codigo)})
            .toString();
    };
    EXPECT_EQ(nombre("CDP025"), QStringLiteral("Errores de importación de la forma de pago"));
    EXPECT_EQ(nombre("CDP027"), QStringLiteral("Errores de importación - Exp. 01-02-03-04 y 05"));
    EXPECT_EQ(nombre("CDP028"), QStringLiteral("Errores de importación - Exp. SWAP"));
    EXPECT_EQ(nombre("CDP029"), QStringLiteral("Errores de importación - Exp. tipo 12"));
    EXPECT_EQ(nombre("CDP026"), QString::fromUtf8(GetParam().cdp026));
    EXPECT_EQ(nombre("CDP030"), QString::fromUtf8(GetParam().cdp030));
    EXPECT_EQ(cuenta(QStringLiteral("SELECT COUNT(*) FROM REPORTES WHERE CodRep BETWEEN 'CDP025' AND 'CDP029' "
                                    "AND NumCopias = 1")),
              5);
}

// The last argument names each instance after its caso, so the two cases show up as abril30 and
// mayo1.
INSTANTIATE_TEST_SUITE_P(
    Fechas, Reportes,
    ::testing::Values(Dia{"abril30", QDate(2018, 4, 30), "Errores de importación - Exp. 07-09-10 y 11", "Anterior"},
                      Dia{"mayo1", QDate(2018, 5, 1), "Errores de importación - Exp. 09-10 y 11",
                          "Errores de importación - Exp. 07"}),
    [](const auto& caso) { return std::string(caso.param.caso); });

} // namespace
