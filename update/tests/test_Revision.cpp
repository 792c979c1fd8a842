// Declarations put into state 9 for review: those saved by the older
// program version, and those whose older summary is not approved.

#include "Actualizacion.h"

namespace {

const QString Ruc = QStringLiteral("20100070970");
const QString OtroRuc = QStringLiteral("20512345678");

class Revision : public Actualizacion {
protected:
    // Adds a CAB header for form 0463 with check code 000000. semana and estado default to 0, and
    // semana tells apart two headers of one period.
    void cabecera(const QString& ruc, const QString& periodo, int semana = 0, int estado = 0)
    {
        ejecuta(QStringLiteral("INSERT INTO CAB VALUES (6, ?, ?, '0463', ?, '2018-04-30', '0', ?, NULL, '000000')"),
                {ruc, periodo, semana, estado});
    }

    // Adds box 721 to DET, holding the version text, for the header with the same RUC, period and
    // semana.
    void casilla(const QString& ruc, const QString& periodo, const QVariant& version, int semana = 0)
    {
        ejecuta(QStringLiteral("INSERT INTO DET VALUES (6, ?, ?, '0463', ?, '721', ?, '01', 0, '000000')"),
                {ruc, periodo, semana, version});
    }

    void resumen(const QString& tabla, const QString& ruc, const QString& periodo, const QString& periodoCdp,
                 const QString& vistoBueno)
    {
        ejecuta(QStringLiteral("INSERT INTO %1 (Tip_doc_d, Doc_id_d, Periodo, Formulario, PeriodoCDP, Ind_VistoBueno) "
                               "VALUES (6, ?, ?, '0463', ?, ?)")
                    .arg(tabla),
                {ruc, periodo, periodoCdp, vistoBueno});
    }

    // Reads Estado of the header that matches RUC, period and semana.
    int estado(const QString& ruc, const QString& periodo, int semana = 0)
    {
        return cuenta(QStringLiteral("SELECT Estado FROM CAB WHERE Doc_id_d = ? AND Periodo = ? AND Semana = ?"),
                      {ruc, periodo, semana});
    }

    // State 9 with the check code of the marked row.
    void esperaMarcada(const QString& ruc, const QString& periodo, int semana = 0)
    {
        // The same condition and values select both the cNumero that is read and the full row
        // passed to codigoEsperado, so both refer to the header just marked.
        const QVariantList clave{ruc, periodo, semana};
        const QString condicion = QStringLiteral(" FROM CAB WHERE Doc_id_d = ? AND Periodo = ? AND Semana = ?");
        EXPECT_EQ(estado(ruc, periodo, semana), 9);
        const QString codigo = valor(QStringLiteral("SELECT cNumero") + condicion, clave).toString();
        EXPECT_NE(codigo, QStringLiteral("000000"));
        EXPECT_EQ(codigo, codigoEsperado(QStringLiteral("SELECT *") + condicion, clave, 5));
    }

    template <typename Paso>
    void correPaso(Paso paso)
    {
        ProgramContext context;
        prepara(context);
        paso(context);
    }
};

struct CasoVersion {
    const char* caso;
    const char* version;   // nullptr: no box 721
    bool marcada;
};

class VersionAnterior : public Revision, public ::testing::WithParamInterface<CasoVersion> {};

// Only the exact text 1.0 marks a header. The values 2.4, 1.0 with a leading blank, and an empty
// value leave Estado at 0 and cNumero at 000000, as does a header with no box 721.
TEST_P(VersionAnterior, OnlyExactlyOnePointZeroIsMarked)
{
    cabecera(Ruc, QStringLiteral("201804"));
    if (GetParam().version)
        casilla(Ruc, QStringLiteral("201804"), QString::fromLatin1(GetParam().version));

    correPaso(Module1::Marca_Version_Anterior);

    EXPECT_TRUE(respuestas.boxes().isEmpty());
    if (GetParam().marcada) {
        esperaMarcada(Ruc, QStringLiteral("201804"));
    } else {
        EXPECT_EQ(estado(Ruc, QStringLiteral("201804")), 0);
        EXPECT_EQ(valor(QStringLiteral("SELECT cNumero FROM CAB")).toString(), QStringLiteral("000000"));
    }
}

INSTANTIATE_TEST_SUITE_P(Casos, VersionAnterior,
                         ::testing::Values(CasoVersion{"unoPuntoCero", "1.0", true},
                                           CasoVersion{"actual", "2.4", false},
                                           CasoVersion{"conBlanco", " 1.0", false},
                                           CasoVersion{"vacia", "", false},
                                           CasoVersion{"sinCasilla", nullptr, false}),
                         [](const auto& caso) { return std::string(caso.param.caso); });

TEST_F(Revision, BothWeeksFollowTheFirstVersionBox)
{
    cabecera(Ruc, QStringLiteral("201804"), 0);
    // The 9 here is semana, not estado. This second header of the same period has its own box
    // saying 2.4, yet it is marked along with week 0.
    cabecera(Ruc, QStringLiteral("201804"), 9);
    casilla(Ruc, QStringLiteral("201804"), QStringLiteral("1.0"), 0);
    casilla(Ruc, QStringLiteral("201804"), QStringLiteral("2.4"), 9);
    // A header of another RUC with version 2.4 must stay at 0.
    cabecera(OtroRuc, QStringLiteral("201804"));
    casilla(OtroRuc, QStringLiteral("201804"), QStringLiteral("2.4"));

    correPaso(Module1::Marca_Version_Anterior);

    esperaMarcada(Ruc, QStringLiteral("201804"), 0);
    esperaMarcada(Ruc, QStringLiteral("201804"), 9);
    EXPECT_EQ(estado(OtroRuc, QStringLiteral("201804")), 0);
}

TEST_F(Revision, AFailureLeavesNoMarkOfTheStepAndIsShownOnce)
{
    cabecera(Ruc, QStringLiteral("201803"));
    cabecera(Ruc, QStringLiteral("201804"));
    casilla(Ruc, QStringLiteral("201803"), QStringLiteral("1.0"));
    casilla(Ruc, QStringLiteral("201804"), QStringLiteral("1.0"));
    // The trigger aborts any update of a 201804 header, so marking that period fails partway
    // through the step.
    ejecuta(QStringLiteral("CREATE TRIGGER Falla BEFORE UPDATE ON CAB WHEN old.Periodo = '201804' "
                           "BEGIN SELECT RAISE(ABORT, 'falla'); END"));

    corre();

    esperaErrorActualizacion(QStringLiteral("           Intente nuevamente"));
    // The 201803 header could be marked on its own, yet it stays at 0, so the step's changes are
    // undone together when one of them fails.
    EXPECT_EQ(estado(Ruc, QStringLiteral("201803")), 0);
    EXPECT_EQ(estado(Ruc, QStringLiteral("201804")), 0);
    // The steps after it ran.
    EXPECT_GT(cuenta(QStringLiteral("SELECT COUNT(*) FROM ENVIO_T")), 0);
}

TEST_F(Revision, UnapprovedSummariesMarkTheFirstHeaderUnlessTheCurrentSummaryIsApproved)
{
    corre();   // the current summary table in its final form
    // Approved in the current summary: not marked.
    cabecera(Ruc, QStringLiteral("201803"));
    resumen(QStringLiteral("F0463RESUMEN"), Ruc, QStringLiteral("201803"), QStringLiteral("201802"), QStringLiteral("0"));
    resumen(QStringLiteral("F0463RESUMEN1"), Ruc, QStringLiteral("201803"), QStringLiteral("201802"), QStringLiteral("1"));
    // Two unapproved rows of one declaration, two headers: the first is marked.
    cabecera(Ruc, QStringLiteral("201804"), 0);
    cabecera(Ruc, QStringLiteral("201804"), 9);
    resumen(QStringLiteral("F0463RESUMEN"), Ruc, QStringLiteral("201804"), QStringLiteral("201803"), QStringLiteral("0"));
    resumen(QStringLiteral("F0463RESUMEN"), Ruc, QStringLiteral("201804"), QStringLiteral("201804"), QStringLiteral("0"));
    resumen(QStringLiteral("F0463RESUMEN1"), Ruc, QStringLiteral("201804"), QStringLiteral("201804"), QStringLiteral("0"));
    // Approved in the older summary: not marked.
    cabecera(OtroRuc, QStringLiteral("201804"));
    resumen(QStringLiteral("F0463RESUMEN"), OtroRuc, QStringLiteral("201804"), QStringLiteral("201804"), QStringLiteral("1"));

    // Only the marking step runs, over the rows added after the full run.
    correPaso(Module1::Marca_Sin_VistoBueno);

    EXPECT_TRUE(respuestas.boxes().isEmpty());
    EXPECT_EQ(estado(Ruc, QStringLiteral("201803")), 0);
    esperaMarcada(Ruc, QStringLiteral("201804"), 0);
    // The second header (semana 9) of the same declaration stays at 0, even though its summary
    // rows are unapproved too.
    EXPECT_EQ(estado(Ruc, QStringLiteral("201804"), 9), 0);
    EXPECT_EQ(estado(OtroRuc, QStringLiteral("201804")), 0);
}

TEST_F(Revision, WithoutTheCurrentSummaryEveryUnapprovedDeclarationIsMarked)
{
    // Without F0463RESUMEN1 the older summary alone decides, so its unapproved row marks the
    // header.
    ejecuta(QStringLiteral("DROP TABLE IF EXISTS F0463RESUMEN1"));
    cabecera(Ruc, QStringLiteral("201803"));
    resumen(QStringLiteral("F0463RESUMEN"), Ruc, QStringLiteral("201803"), QStringLiteral("201802"), QStringLiteral("0"));

    correPaso(Module1::Marca_Sin_VistoBueno);

    EXPECT_TRUE(respuestas.boxes().isEmpty());
    esperaMarcada(Ruc, QStringLiteral("201803"));
}

TEST_F(Revision, AWholeRunMarksAgainWithAFreshCode)
{
    // The header starts in state 9 with code 000000. After two whole runs it must hold a code
    // other than 000000 that matches what codigoEsperado gives for the row as it now stands.
    cabecera(Ruc, QStringLiteral("201804"), 0, 9);
    casilla(Ruc, QStringLiteral("201804"), QStringLiteral("1.0"));

    corre();
    corre();

    EXPECT_TRUE(respuestas.boxes().isEmpty());
    esperaMarcada(Ruc, QStringLiteral("201804"));
}

} // namespace
