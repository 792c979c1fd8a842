// The check-code refresh in batches of ten rows, and the lookups that the
// migrations use.

#include "Actualizacion.h"

namespace {

// Document number for every row these tests insert, always under document type 6.
const QString Ruc = QStringLiteral("20100070970");
// Check code that the rows start with; any other value shows that the refresh reached that row.
const QString Viejo = QStringLiteral("000000");

class Control : public Actualizacion {
protected:
    // Inserts guests numbered 1 to cantidad for one document and period, one statement each. A
    // count of zero or less inserts nothing.
    void huespedes(int cantidad)
    {
        for (int correl = 1; correl <= cantidad; ++correl) {
            ejecuta(QStringLiteral("INSERT INTO F0463HOSPED (Tip_doc_d, Doc_id_d, Periodo, Formulario, PeriodoCDP, "
                                   "num_correl, Num_Pasaporte, Des_Ape_Pat, Fec_Ingreso, cNumero) "
                                   "VALUES (6, ?, '201804', '0463', '201803', ?, 'AB123456', 'QUISPE', '2018-03-02', ?)"),
                    {Ruc, correl, Viejo});
        }
    }

    // The number of each guest whose code is no longer the old one.
    QList<int> renovados()
    {
        QList<int> numeros;
        for (const QString& numero :
             lista(QStringLiteral("SELECT num_correl FROM F0463HOSPED WHERE cNumero <> ? ORDER BY num_correl"), {Viejo}))
            numeros << numero.toInt();
        return numeros;
    }

    // Runs only the refresh step on a context tied to the installation. Whether it succeeds or
    // fails, it must leave no transaction open.
    void refresca(const QString& tabla = QStringLiteral("F0463HOSPED"), int k = 7)
    {
        ProgramContext context;
        prepara(context);
        Module1::Actualiza_Numero_Control(context, tabla, k);
        EXPECT_FALSE(context.Conexion.inTransaction());
    }
};

// Inclusive list from primero to ultimo. It is empty when ultimo is below primero, as desde(1, 0)
// for a case where nothing was committed.
QList<int> desde(int primero, int ultimo)
{
    QList<int> numeros;
    for (int n = primero; n <= ultimo; ++n)
        numeros << n;
    return numeros;
}

TEST_F(Control, EveryRowGetsTheCodeOverItsFirstSevenColumns)
{
    huespedes(25);

    refresca();

    EXPECT_TRUE(respuestas.boxes().isEmpty());
    EXPECT_EQ(renovados(), desde(1, 25));
    // The first and last rows are compared with a code computed separately from that same row's
    // first seven columns.
    for (int correl : {1, 25}) {
        const QVariantList clave{correl};
        EXPECT_EQ(valor(QStringLiteral("SELECT cNumero FROM F0463HOSPED WHERE num_correl = ?"), clave).toString(),
                  codigoEsperado(QStringLiteral("SELECT * FROM F0463HOSPED WHERE num_correl = ?"), clave, 7));
    }
}

// A trigger aborts the update of row filaQueFalla, and renovadas rows must keep their new code.
struct CasoFallo {
    const char* caso;
    int filas;
    int filaQueFalla;
    int renovadas;   // the rows of the batches committed before
};

class Lotes : public Control, public ::testing::WithParamInterface<CasoFallo> {};

TEST_P(Lotes, AFailureKeepsTheBatchesCommittedBefore)
{
    huespedes(GetParam().filas);
    ejecuta(QStringLiteral("CREATE TRIGGER Falla BEFORE UPDATE ON F0463HOSPED WHEN old.num_correl = %1 "
                           "BEGIN SELECT RAISE(ABORT, 'falla'); END")
                .arg(GetParam().filaQueFalla));

    refresca();

    esperaErrorActualizacion(QStringLiteral("           Intente nuevamente"));
    EXPECT_EQ(renovados(), desde(1, GetParam().renovadas));
}

// Batches are rows 1-10, 11-20 and 21-25. A failure in row 15 loses only the second batch, leaving
// 10 renewed rows. A failure in row 10 loses the first batch and leaves 0, and one in row 25
// leaves 20.
INSTANTIATE_TEST_SUITE_P(Casos, Lotes,
                         ::testing::Values(CasoFallo{"enLaFila15", 25, 15, 10}, CasoFallo{"enLaFila10", 25, 10, 0},
                                           CasoFallo{"enLaFila11", 25, 11, 10}, CasoFallo{"enLaFila21", 25, 21, 20},
                                           CasoFallo{"enLaUltima", 25, 25, 20}, CasoFallo{"enLaPrimera", 10, 1, 0}),
                         [](const auto& caso) { return std::string(caso.param.caso); });

// An empty table and then exactly one full batch must both end with no box and every row renewed.
TEST_F(Control, EmptyTablesAndExactBatchesEndCommitted)
{
    refresca();
    huespedes(10);
    refresca();

    EXPECT_TRUE(respuestas.boxes().isEmpty());
    EXPECT_EQ(renovados(), desde(1, 10));
}

// Without the table the step shows its box, yet the run still reaches the later step that fills
// ENVIO_T.
TEST_F(Control, AMissingTableIsShownAndTheRunGoesOn)
{
    ejecuta(QStringLiteral("DROP TABLE F0463HOSPED"));

    corre();

    esperaErrorActualizacion(QStringLiteral("           Intente nuevamente"));
    EXPECT_GT(cuenta(QStringLiteral("SELECT COUNT(*) FROM ENVIO_T")), 0);
}

// Completa_Derecha trims both ends, then pads on the right up to the length. Longer text is kept
// whole. A 300-character request on an empty string stops at 255.
TEST(Completa_Derecha, PadsTheTrimmedTextAndNeverCutsIt)
{
    const struct {
        const char* texto;
        int largo;
        const char* esperado;
    } casos[] = {{" 37 ", 3, "370"}, {"037", 3, "037"}, {"1234", 3, "1234"}, {"", 3, "000"}, {" 1234 ", 3, "1234"}};
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.texto);
        EXPECT_EQ(Module1::Completa_Derecha(QString::fromLatin1(caso.texto), caso.largo, QStringLiteral("0")),
                  QString::fromLatin1(caso.esperado));
    }
    EXPECT_EQ(Module1::Completa_Derecha(QString(), 300, QStringLiteral("0")).size(), 255);
}

TEST_F(Control, CurrencyIsTheFirstThatAnAmountLineCarries)
{
    ProgramContext context;
    prepara(context);
    for (const auto& [destino, moneda] : {std::pair{"01", ""}, std::pair{"02", "2"}, std::pair{"03", "1"}}) {
        ejecuta(QStringLiteral("INSERT INTO VAL_OPE_IMP (Tip_doc_d, Doc_id_d, Periodo, num_correl, cod_destino, "
                               "num_destino, tip_moneda) VALUES (6, ?, '201804', 7, ?, '01', ?)"),
                {Ruc, QString::fromLatin1(destino), QString::fromLatin1(moneda)});
    }
    ejecuta(QStringLiteral("INSERT INTO VAL_OPE_IMP (Tip_doc_d, Doc_id_d, Periodo, num_correl, cod_destino, num_destino) "
                           "VALUES (6, ?, '201804', 8, '01', '01')"),
            {Ruc});

    EXPECT_EQ(Module1::Get_Tipo_Moneda(context, QStringLiteral("6"), Ruc, QStringLiteral("201804"), 7), QStringLiteral("2"));
    EXPECT_EQ(Module1::Get_Tipo_Moneda(context, QStringLiteral("6"), Ruc, QStringLiteral("201804"), 8), QString());
    EXPECT_EQ(Module1::Get_Tipo_Moneda(context, QStringLiteral("6"), Ruc, QStringLiteral("201804"), 9), QString());
    EXPECT_EQ(Module1::Get_Tipo_Moneda(context, QStringLiteral("6"), Ruc, QStringLiteral("201805"), 7), QString());
}

TEST_F(Control, RateIsTheSellingRateOfTheDayWhateverItsTime)
{
    ProgramContext context;
    prepara(context);
    // This row's day carries a time, yet it is found for 2018-04-10, and its fifth value, 3.250,
    // is the one returned.
    ejecuta(QStringLiteral("INSERT INTO TIPOCAMBIO VALUES (6, ?, '2018-04-10 15:20:00', '3.240', '3.250', '000000')"), {Ruc});
    ejecuta(QStringLiteral("INSERT INTO TIPOCAMBIO VALUES (6, ?, '2018-04-11', '3.240', '', '000000')"), {Ruc});
    ejecuta(QStringLiteral("INSERT INTO TIPOCAMBIO VALUES (6, ?, '2018-04-12', '3.240', NULL, '000000')"), {Ruc});

    const auto tasa = [&](const QDate& dia) { return Module1::Get_Tipo_Cambio(context, QStringLiteral("6"), Ruc, dia); };
    EXPECT_EQ(tasa(QDate(2018, 4, 10)), QStringLiteral("3.250"));
    // An empty or NULL rate, a day with no row, an invalid date and another document all give
    // "0.00".
    EXPECT_EQ(tasa(QDate(2018, 4, 11)), QStringLiteral("0.00"));
    EXPECT_EQ(tasa(QDate(2018, 4, 12)), QStringLiteral("0.00"));
    EXPECT_EQ(tasa(QDate(2018, 4, 13)), QStringLiteral("0.00"));
    EXPECT_EQ(tasa(QDate()), QStringLiteral("0.00"));
    EXPECT_EQ(Module1::Get_Tipo_Cambio(context, QStringLiteral("6"), QStringLiteral("20512345678"), QDate(2018, 4, 10)),
              QStringLiteral("0.00"));
}

} // namespace
