// Saving a declaration: the header and its state, the boxes, the form
// tables copied from the work tables, and a save that fails half-way.

#include "Catalogos.h"
#include "Declaracion463Test.h"
#include "GrabaDeclaracion.h"
#include "db/DbError.h"
#include "values/Values.h"

#include <QLabel>
#include <QMap>
#include <gmock/gmock.h>

namespace prueba {
namespace {

using ::testing::AllOf;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::StartsWith;

// Adds readers of the saved header, boxes and form tables on top of Declaracion463Test.
class GrabaDeclaracionTest : public Declaracion463Test {
protected:
    // The declaration's boxes: number to value.
    QMap<QString, QString> casillas(const QString& periodo, int semana = 0)
    {
        // Reads the boxes of document type 6 for the Ruc, period and week. The checks inside the
        // loop fail the calling test for any row whose idcasilla is not 01 or whose Estado is not
        // 0. The QMap keeps one value per box number.
        db::Recordset r = base.query(QStringLiteral("SELECT Casilla, I_VALOR, idcasilla, Estado FROM DET WHERE "
                                                    "Tip_doc_d = 6 AND Doc_id_d = ? AND Periodo = ? AND Semana = ?"),
                                     {Ruc, periodo, semana});
        QMap<QString, QString> resultado;
        for (r.moveFirst(); !r.eof(); r.moveNext()) {
            EXPECT_EQ(r.text(QStringLiteral("idcasilla")), QStringLiteral("01"));
            EXPECT_EQ(r.text(QStringLiteral("Estado")), QStringLiteral("0"));
            resultado.insert(r.text(QStringLiteral("Casilla")), r.text(QStringLiteral("I_VALOR")));
        }
        return resultado;
    }

    db::Recordset cabecera(const QString& periodo, int semana = 0)
    {
        // The recordset is moved to its first row before it is returned. A recordCount of 0 means
        // no header was saved.
        db::Recordset r = base.query(QStringLiteral("SELECT * FROM CAB WHERE Doc_id_d = ? AND Periodo = ? AND Semana = ?"),
                                     {Ruc, periodo, semana});
        r.moveFirst();
        return r;
    }

    // Everything a save writes, for comparisons.
    QStringList guardado()
    {
        QStringList todo;
        // Each table's name comes before its rows, so a comparison also catches a row that moved
        // from one table to another.
        for (const char* tabla : {"CAB", "DET", "F0463DUA", "F0463HOSPED", "F0463RESUMEN1", "F0463RESUMEN", "F0463COMPRAS",
                                  "F0463EXPORTA", "F0463PAQTURISTI", "F0463TURISTA", "F0463EXPSER"})
            todo << QLatin1String(tabla) << filas(QLatin1String(tabla));
        return todo;
    }
};

// A full save writes one header with state 0 and 18 boxes, shows two counts and the success box,
// and leaves the window in mode 2 with the period locked.
TEST_F(GrabaDeclaracionTest, CompleteDeclarationGetsItsHeaderBoxesAndStateZero)
{
    auto v = nueva(QStringLiteral("02/2019"));
    responder.clear();
    v->GrabarForm();

    db::Recordset cab = cabecera(QStringLiteral("201902"));
    ASSERT_EQ(cab.recordCount(), 1);
    EXPECT_EQ(cab.text(QStringLiteral("Tip_doc_d")), QStringLiteral("6"));
    EXPECT_EQ(cab.text(QStringLiteral("Formulario")), QStringLiteral("0463"));
    EXPECT_EQ(cab.text(QStringLiteral("Estado")), QStringLiteral("0"));
    EXPECT_EQ(cab.text(QStringLiteral("rectifica")), QStringLiteral("0"));
    EXPECT_EQ(cab.value(QStringLiteral("fec_pro")).toDate(), QDate(2019, 3, 20));
    codigosDe(QStringLiteral("CAB"), 5);
    codigosDe(QStringLiteral("DET"), 6);

    // Box 722 holds the control sum, formatted as a whole number with no grouping.
    const QString firma = vb::Format(vb::numberText(ModFuncionesGenerales::Get_Suma_Control_Param(contexto)),
                                     QStringLiteral("###########0"));
    // The period 201902 appears in boxes 007 and 500 to 503. Box 790 keeps its date as text.
    const QMap<QString, QString> esperadas = {
        {"028", "4567890"}, {"872", "1"},         {"871", "0"},      {"005", "0"},      {"002", Ruc},
        {"007", "201902"},  {"721", "2.4"},       {"722", firma},    {"508", "0"},      {"507", "0"},
        {"512", "180.00"},  {"514", "1"},         {"515", "1"},      {"790", "01/05/2018"}, {"501", "201902"},
        {"500", "201902"},  {"503", "201902"},    {"502", "201902"}};
    EXPECT_EQ(casillas(QStringLiteral("201902")), esperadas);

    // The two service counts of the silent check, then the success.
    ASSERT_EQ(responder.boxes().size(), 3);
    EXPECT_EQ(responder.boxes()[0].text, s(" Cantidad Exportaciones : 0"));
    EXPECT_EQ(responder.boxes()[1].text, s(" Cantidad Exportaciones Servicio : 0"));
    EXPECT_EQ(ultimaCaja(responder).text, s("Toda la información del formulario fue grabada satisfactoriamente."));
    EXPECT_EQ(ultimaCaja(responder).icon, ui::Icon::Exclamation);
    EXPECT_EQ(ultimaCaja(responder).title, frm463::Titulo);
    EXPECT_EQ(contexto.nModo, 2);
    EXPECT_FALSE(control<QLineEdit>(*v, "txtNumRuc")->isHidden());
    EXPECT_EQ(control<QLineEdit>(*v, "txtNumRuc")->text(), Ruc);
    EXPECT_FALSE(control<QLineEdit>(*v, "mkeperiodo")->isEnabled());
    EXPECT_FALSE(v->Modificado());
    // After the save, no transaction remains open on the connection.
    EXPECT_FALSE(contexto.Conexion.inTransaction());
}

// Answers every box as the recording responder does; while a box waits, the
// suite's other programs go on writing to the database.
class RespondeMientrasOtroEscribe : public RecordingResponder {
public:
    // Only a reference to the installation is kept, so the installation must outlive this
    // responder.
    explicit RespondeMientrasOtroEscribe(const TestInstallation& instalacion) : instalacion_(instalacion) {}

    ui::Answer messageBox(const ui::MessageBoxRequest& request) override
    {
        // A second connection with a busy timeout of 0 fails at once if the save still holds a
        // write lock, instead of waiting for it. A successful write is listed in escritas; a
        // DbError goes to rechazadas with its description. The box is then answered as
        // RecordingResponder answers it.
        db::Connection otra = instalacion_.connect();
        otra.setBusyTimeout(0);
        try {
            otra.execute(QStringLiteral("INSERT INTO OTRO_PROGRAMA VALUES (?)"), {request.text});
            escritas << request.text;
        } catch (const db::DbError& error) {
            rechazadas << request.text + QStringLiteral(": ") + error.description();
        }
        return RecordingResponder::messageBox(request);
    }

    QStringList escritas;
    QStringList rechazadas;

private:
    const TestInstallation& instalacion_;
};

TEST_F(GrabaDeclaracionTest, WhileTheCountBoxesWaitAnotherProgramCanWrite)
{
    base.execute(QStringLiteral("CREATE TABLE OTRO_PROGRAMA (Texto TEXT)"));
    auto v = nueva(QStringLiteral("02/2019"));
    RespondeMientrasOtroEscribe respuesta(instalacion);
    v->GrabarForm();
    // An empty rechazadas shows that no box was shown while the save held the database locked.
    EXPECT_THAT(respuesta.rechazadas, ::testing::IsEmpty());
    // The same boxes in the same order: the two counts, then the save.
    EXPECT_EQ(respuesta.escritas, (QStringList{s(" Cantidad Exportaciones : 0"), s(" Cantidad Exportaciones Servicio : 0"),
                                               s("Toda la información del formulario fue grabada satisfactoriamente.")}));
    EXPECT_EQ(cabecera(QStringLiteral("201902")).text(QStringLiteral("Estado")), QStringLiteral("0"));
}

TEST_F(GrabaDeclaracionTest, BoxesFollowTheClockAndASecondSaveRewritesThemWhole)
{
    // On 2018-04-30, box 872 is 0.
    hoy(QDate(2018, 4, 30));
    auto v = nueva(QStringLiteral("03/2018"));
    v->GrabarForm();
    EXPECT_EQ(casillas(QStringLiteral("201803")).value(QStringLiteral("872")), QStringLiteral("0"));
    const QStringList primera = guardado();

    // The same day again: the same rows and codes.
    v->GrabarForm();
    // Saving twice on the same day gives the same rows in every table.
    EXPECT_EQ(guardado(), primera);

    // The next day box 872 turns, and a box no longer answered goes.
    hoy(QDate(2018, 5, 1));
    // Clearing the IGV label drops box 512, and the second declare option sets box 508 to 2.
    control<QLabel>(*v, "LblIGVSoles")->clear();
    control<QRadioButton>(*v, "OptDeclara_2")->setChecked(true);
    v->GrabarForm();
    const QMap<QString, QString> despues = casillas(QStringLiteral("201803"));
    // On 2018-05-01, box 872 turns to 1.
    EXPECT_EQ(despues.value(QStringLiteral("872")), QStringLiteral("1"));
    EXPECT_EQ(despues.value(QStringLiteral("508")), QStringLiteral("2"));
    EXPECT_FALSE(despues.contains(QStringLiteral("512")));
    // The header is rewritten, not added, so there is still one.
    EXPECT_EQ(cuenta(QStringLiteral("CAB")), 1);
    codigosDe(QStringLiteral("CAB"), 5);
    codigosDe(QStringLiteral("DET"), 6);
}

TEST_F(GrabaDeclaracionTest, UnapprovedSummaryIsSavedWithStateNineAndTheWarning)
{
    // With nueva's false, the summary stays unapproved; the save still goes through, with header
    // state 9 and the warning.
    auto v = nueva(QStringLiteral("02/2019"), false);
    v->GrabarForm();
    EXPECT_EQ(cabecera(QStringLiteral("201902")).text(QStringLiteral("Estado")), QStringLiteral("9"));
    EXPECT_EQ(ultimaCaja(responder).text, s("La información del formulario fue grabada con inconsistencias.\n"
                                            "En estas condiciones no podrá ser enviado a KERVO."));
    EXPECT_EQ(ultimaCaja(responder).icon, ui::Icon::Exclamation);
    // Saved whole all the same.
    EXPECT_EQ(cuenta(QStringLiteral("F0463EXPORTA")), 1);
    // All 18 boxes are still written, as in a full save.
    EXPECT_EQ(casillas(QStringLiteral("201902")).size(), 18);
    codigosDe(QStringLiteral("CAB"), 5);
}

TEST_F(GrabaDeclaracionTest, PaymentReceiptVariantIsNeverARectification)
{
    auto v = nueva(QStringLiteral("02/2019"));
    // With the rectification option and week 9, the header still has rectifica 0. Boxes 871 and
    // 005 become 1, and nothing is written under week 0.
    control<QRadioButton>(*v, "optRectifica_1")->click();
    contexto.nSemana = 9;
    v->GrabarForm();
    EXPECT_EQ(cabecera(QStringLiteral("201902"), 9).text(QStringLiteral("rectifica")), QStringLiteral("0"));
    const QMap<QString, QString> boxes = casillas(QStringLiteral("201902"), 9);
    EXPECT_EQ(boxes.value(QStringLiteral("871")), QStringLiteral("1"));
    EXPECT_EQ(boxes.value(QStringLiteral("005")), QStringLiteral("1"));
    EXPECT_EQ(cuenta(QStringLiteral("CAB"), QStringLiteral(" WHERE Semana = 0")), 0);
}

TEST_F(GrabaDeclaracionTest, IdentificationFailureWritesNothing)
{
    auto v = nueva(QStringLiteral("02/2019"));
    control<QLineEdit>(*v, "TxtTelefono")->clear();
    responder.clear();
    // An empty telephone stops the save at its first box. No header or box is written, and the
    // mode stays 1.
    v->GrabarForm();
    ASSERT_EQ(responder.boxes().size(), 1);
    EXPECT_EQ(ultimaCaja(responder).text, s("Registre el teléfono"));
    EXPECT_EQ(cuenta(QStringLiteral("CAB")), 0);
    EXPECT_EQ(cuenta(QStringLiteral("DET")), 0);
    EXPECT_EQ(contexto.nModo, 1);
}

// The form tables straight from the work tables.
TEST_F(GrabaDeclaracionTest, FormTablesTakeTheWorkRowsWithTheDeclarationsKeyAndCodes)
{
    // Graba_Tablas runs without the window, so the Ruc and period are set on the context by hand.
    contexto.sRuc = Ruc;
    contexto.sPeriodo = QStringLiteral("201902");
    // Stored rows of this declaration that the save replaces, and of others
    // that it leaves.
    for (const auto& [ruc, periodo] : {std::pair{Ruc, "201902"}, std::pair{Otro, "201902"}, std::pair{Ruc, "201901"}})
        base.execute(QStringLiteral("INSERT INTO F0463DUA VALUES (6, ?, ?, '0463', '1452019000001', '2019-02-01', "
                                    "'2019-01-30', '10.00', 'X')"),
                     {ruc, s(periodo)});
    // This stored purchase row of the declaration is replaced by the work rows.
    base.execute(QStringLiteral("INSERT INTO F0463COMPRAS VALUES (6, ?, '201902', '0463', '201812', 9, 'X')"), {Ruc});
    // This tourist row belongs to the other declarant and survives the save.
    base.execute(QStringLiteral("INSERT INTO F0463TURISTA (num_doc_id_d, per_declaracion, cod_formulario, per_cdp, "
                                "num_correl, num_id_turista, cod_tip_doc_d) VALUES (?, '201902', '0463', '201812', 9, "
                                "'OLD', 6)"),
                 {Otro});

    base.execute(QStringLiteral("INSERT INTO TMP_F0463HOSPEDAJE (PeriodoCDP, num_correl, Num_Pasaporte, Des_Ape_Pat, "
                                "Fec_IngPais, Fec_Ingreso) VALUES ('201902', 2, 'P123', 'QUISPE', '2019-01-28', '2019-02-02')"));
    base.execute(QStringLiteral("INSERT INTO TMP_RESUMEN1 VALUES ('201902', 3, 180.5, 2, 1500, 20, 5000.25, '1', 7)"));
    // The work rows name Ruc and Otro; both are saved under the declaration's Ruc.
    base.execute(QStringLiteral("INSERT INTO TMP_F0463COMPRA VALUES (?, '201902', 1), (?, '201901', 4)"), {Ruc, Otro});
    base.execute(QStringLiteral("INSERT INTO TMP_F0463EXPORTA (Doc_id_d, PeriodoCDP, Num_correl, Tip_Exportacion, "
                                "Num_Dua, Mto_Fob_Fact, Est_Ruc_Oper, Tip_Cambio) VALUES (?, '201902', 2, '01', "
                                "'1452019000001', '1500.00', 0, '3.301')"),
                 {Ruc});
    // The package's date and time are stored as 2019-02-03 10:11:12 and expected back as
    // 03/02/2019 10:11:12.
    base.execute(QStringLiteral("INSERT INTO TMP_F0463PAQTURIST (num_doc_id_d, per_declaracion, cod_formulario, per_cdp, "
                                "num_correl, cod_tip_doc_d, mto_pagado_cdp, val_factura_paq, cnt_paq_vendido, fec_act, "
                                "num_control) VALUES (?, '201902', '0463', '201902', 3, 6, 250.5, 'SI', 2, "
                                "'2019-02-03 10:11:12', 'ZZZZZZ')"),
                 {Ruc});
    // exp_control holds text that must not reach the saved tourists.
    base.execute(QStringLiteral("INSERT INTO TMP_F0463TURISTA (num_doc_id_d, per_declaracion, cod_formulario, per_cdp, "
                                "num_correl, num_id_turista, cod_tip_doc_d, mto_unit, val_exportado, exp_control) VALUES "
                                "(?, '201902', '0463', '201902', 3, 'X1', 6, 125.25, 'SI', 'texto importado')"),
                 {Ruc});
    base.execute(QStringLiteral("INSERT INTO TMP_F0463EXPSER (num_doc_id_d, per_declaracion, cod_formulario, per_cdp, "
                                "num_correl, cod_tip_doc_d, cod_det_serv, fec_pago, num_control) VALUES "
                                "(?, '201902', '0463', '201902', 4, 6, '01', '05/02/2019', NULL)"),
                 {Ruc});

    GrabaDeclaracion::Graba_Tablas(contexto);

    // An empty DUA list takes the declaration's DUAs away, and only those.
    EXPECT_THAT(filas(QStringLiteral("F0463DUA")),
                ElementsAre(s("6|20100000001|201901|0463|1452019000001|01/02/2019|30/01/2019|10.00|X"),
                            s("6|20100000002|201902|0463|1452019000001|01/02/2019|30/01/2019|10.00|X")));
    // Each table's rows, each beginning with the declaration's key.
    const auto empiezan = [this](const char* tabla) {
        std::vector<std::string> texto;
        for (const QString& fila : filas(QLatin1String(tabla)))
            texto.push_back(fila.toStdString());
        return texto;
    };
    // The dates of entry come back as dd/mm/yyyy, after the columns left empty by the work row.
    EXPECT_THAT(empiezan("F0463HOSPED"),
                ElementsAre(StartsWith("6|20100000001|201902|0463|201902|2|P123||||QUISPE||||||28/01/2019|02/02/2019||")));
    EXPECT_THAT(empiezan("F0463RESUMEN1"),
                ElementsAre(StartsWith("6|20100000001|201902|0463|201902|3|180.5|2|1500|20|5000.25|1|7|")));
    // The older summary: period, purchase count and IGV, export count, base
    // and approval in columns 5 to 10.
    EXPECT_THAT(empiezan("F0463RESUMEN"), ElementsAre(StartsWith("6|20100000001|201902|0463|201902|3|180.5|2|5000.25|1|")));
    // Every work row, whoever it names, under the declaration's key.
    EXPECT_THAT(empiezan("F0463COMPRAS"), ElementsAre(StartsWith("6|20100000001|201902|0463|201901|4|"),
                                                      StartsWith("6|20100000001|201902|0463|201902|1|")));
    // The export keeps its DUA, its FOB of 1500.00 and its rate of 3.301.
    EXPECT_THAT(empiezan("F0463EXPORTA"),
                ElementsAre(AllOf(StartsWith("6|20100000001|201902|0463|201902|2|01|1452019000001|1500.00|"),
                                  HasSubstr("|3.301|"))));
    db::Recordset paquete = base.query(QStringLiteral("SELECT fec_act FROM F0463PAQTURISTI"));
    ASSERT_EQ(paquete.recordCount(), 1);
    EXPECT_EQ(paquete.text(QStringLiteral("fec_act")), s("03/02/2019 10:11:12"));
    const QStringList turistas = filas(QStringLiteral("F0463TURISTA"));
    ASSERT_EQ(turistas.size(), 2);   // the other declarant's stays
    EXPECT_FALSE(turistas.join(QString()).contains(s("texto importado")));
    EXPECT_EQ(cuenta(QStringLiteral("F0463EXPSER")), 1);

    codigosDe(QStringLiteral("F0463DUA WHERE cNumero <> 'X'"), 4);
    for (const auto& [tabla, k] : {std::pair{"F0463HOSPED", 7}, std::pair{"F0463RESUMEN1", 4}, std::pair{"F0463RESUMEN", 4},
                                   std::pair{"F0463COMPRAS", 5}, std::pair{"F0463EXPORTA", 6},
                                   std::pair{"F0463PAQTURISTI", 6}, std::pair{"F0463EXPSER", 6}})
        codigosDe(QLatin1String(tabla), k);
    codigosDe(QStringLiteral("F0463TURISTA WHERE num_doc_id_d = '20100000001'"), 7);

    // A second run changes nothing.
    const auto tablas = [this] {
        QStringList todo;
        for (const char* tabla : {"F0463DUA", "F0463HOSPED", "F0463RESUMEN1", "F0463RESUMEN", "F0463COMPRAS",
                                  "F0463EXPORTA", "F0463PAQTURISTI", "F0463TURISTA", "F0463EXPSER"})
            todo << filas(QLatin1String(tabla));
        return todo;
    };
    const QStringList antes = tablas();
    GrabaDeclaracion::Graba_Tablas(contexto);
    EXPECT_EQ(tablas(), antes);
}

TEST_F(GrabaDeclaracionTest, BoxWriterSkipsEmptyValuesAndKeepsTextBoxesAsTyped)
{
    contexto.nSemana = 0;
    struct Caso {
        const char* casilla;
        const char* valor;
        const char* guardado;   // nullptr: nothing written
        const char* idcasilla;
    };
    // Worked cases: 012345678 in box 028 drops its leading zero. A blank value or an
    // all-underscore value writes nothing and returns false. The date in 790 and 0180.50 in 512
    // are kept as typed. 007 in 669 becomes 7 with idcasilla 05, but in 678 it stays 007. 1234.6
    // in 722 rounds to 1235.
    const Caso casos[] = {
        {"028", "012345678", "12345678", "01"}, {"028", "   ", nullptr, ""},      {"100", "________", nullptr, ""},
        {"790", "01/05/2018", "01/05/2018", "01"}, {"512", "0180.50", "0180.50", "01"}, {"669", "007", "7", "05"},
        {"678", "007", "007", "01"},            {"722", "1234.6", "1235", "01"},
    };
    for (const Caso& caso : casos) {
        // DET is emptied for each case, so the single row found belongs to that case.
        base.execute(QStringLiteral("DELETE FROM DET"));
        const bool escrito = GrabaDeclaracion::GrabarCasilla(contexto, s(caso.casilla), s(caso.valor), Ruc,
                                                             QStringLiteral("201902"));
        EXPECT_EQ(escrito, caso.guardado != nullptr) << caso.casilla;
        EXPECT_THAT(filas(QStringLiteral("DET")),
                    ::testing::SizeIs(caso.guardado ? 1 : 0));
        if (caso.guardado) {
            const QStringList fila = filas(QStringLiteral("DET")).constFirst().split(QLatin1Char('|'));
            // Columns 6 and 7 of the row are the stored value and its idcasilla.
            EXPECT_EQ(fila[6], s(caso.guardado)) << caso.casilla;
            EXPECT_EQ(fila[7], s(caso.idcasilla)) << caso.casilla;
        }
    }
    codigosDe(QStringLiteral("DET"), 6);
}

TEST_F(GrabaDeclaracionTest, FailedCopyLeavesEverythingAsItWasAndTheWindowOpen)
{
    auto v = nueva(QStringLiteral("02/2019"));
    v->show();
    v->GrabarForm();
    const QStringList antes = guardado();

    // The trigger aborts every insert into F0463EXPORTA, so the second save fails while it is
    // copying.
    base.execute(QStringLiteral("CREATE TRIGGER rechaza BEFORE INSERT ON F0463EXPORTA "
                                "BEGIN SELECT RAISE(ABORT, 'rechazado'); END"));
    // A new DUA, an unapproved summary and a new telephone would each show in the tables if any
    // part of the save were kept.
    base.execute(QStringLiteral("INSERT INTO TMP_F0463DUA (num_dua, Mto_FOB) VALUES ('1452019000002', '5.00')"));
    base.execute(QStringLiteral("UPDATE TMP_RESUMEN1 SET Ind_VistoBueno = '0'"));
    control<QLineEdit>(*v, "TxtTelefono")->setText(QStringLiteral("987654321"));
    responder.clear();
    v->GrabarForm();

    // Every table equals the first save, so nothing from the failed save remained.
    EXPECT_EQ(guardado(), antes);
    // A single box is shown, and it is not the success box.
    ASSERT_EQ(responder.boxes().size(), 1);
    EXPECT_NE(ultimaCaja(responder).text, s("Toda la información del formulario fue grabada satisfactoriamente."));
    EXPECT_FALSE(contexto.Conexion.inTransaction());
    EXPECT_FALSE(contexto.EnTransaccion);
    // The window stays open, and the context keeps its Ruc and period.
    EXPECT_TRUE(v->isVisible());
    EXPECT_EQ(contexto.sRuc, Ruc);
    EXPECT_EQ(contexto.sPeriodo, QStringLiteral("201902"));
}

} // namespace
} // namespace prueba
