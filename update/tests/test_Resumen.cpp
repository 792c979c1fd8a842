// The stored summary gets its tourist-package amount without losing a row;
// the summary work table and the tourism tables are made as needed.

#include "Actualizacion.h"

#include <sqlite3.h>

namespace {

const QString Ruc = QStringLiteral("20100070970");

// The primary key expected on F0463RESUMEN1, in this order. PeriodoCDP is part of it, so rows that
// differ only in PeriodoCDP can exist side by side.
const QStringList ClaveResumen = {QStringLiteral("Tip_doc_d"), QStringLiteral("Doc_id_d"), QStringLiteral("Periodo"),
                                  QStringLiteral("Formulario"), QStringLiteral("PeriodoCDP")};

class Resumen : public Actualizacion {
protected:
    // Runs only Actualiza_Resumen_Turistas on a freshly prepared context, not a whole run.
    void actualiza()
    {
        ProgramContext context;
        prepara(context);
        Module1::Actualiza_Resumen_Turistas(context);
    }

    // The summary as the earlier layout has it, with two rows.
    void resumenAnterior()
    {
        ProgramContext context;
        prepara(context);
        Module1::Crea_Tablas(context);
        // Each row has thirteen values, matching the older layout. The two rows differ only in
        // PeriodoCDP, so both survive the rebuild only if the new key includes it.
        for (const char* periodoCdp : {"201803", "201804"}) {
            ejecuta(QStringLiteral("INSERT INTO F0463RESUMEN1 VALUES (6, ?, '201804', '0463', ?, 3, 54.0, 2, 1000.5, "
                                   "900.25, 1800.0, '1', '123456')"),
                    {Ruc, QString::fromLatin1(periodoCdp)});
        }
    }

    // Returns the column names in the order the connection reports them. The tests index into this
    // list, for example position 12 for the new amount.
    QStringList columnas(const QString& tabla)
    {
        QStringList nombres;
        for (const db::Field& campo : instalacion.connect().columns(tabla))
            nombres << campo.name;
        return nombres;
    }

    bool existe(const QString& tabla) { return instalacion.connect().hasTable(tabla); }
};

TEST_F(Resumen, TheOlderSummaryKeepsEveryRowAndGetsItsKeyBack)
{
    resumenAnterior();
    const QStringList antes = volcado(QStringLiteral("F0463RESUMEN1"));

    actualiza();

    EXPECT_TRUE(respuestas.boxes().isEmpty());
    ASSERT_EQ(columnas(QStringLiteral("F0463RESUMEN1")).size(), 14);
    EXPECT_EQ(columnas(QStringLiteral("F0463RESUMEN1"))[12], QStringLiteral("Mto_Cons_Exp"));
    // Same values and check codes, the new amount without value.
    QStringList esperado;
    // The new column sits at index 12, just before the last old value. A row ending in |1|123456
    // is expected to end in |1||123456, with the new null shown as an empty field.
    for (QString linea : antes) {
        QStringList campos = linea.split(QLatin1Char('|'));
        campos.insert(12, QString());
        esperado << campos.join(QLatin1Char('|'));
    }
    EXPECT_EQ(volcado(QStringLiteral("F0463RESUMEN1")), esperado);
    EXPECT_EQ(clave(QStringLiteral("F0463RESUMEN1")), ClaveResumen);
    EXPECT_FALSE(existe(QStringLiteral("F0463RESUMEN1_TEMPORAL")));
    EXPECT_EQ(columnas(QStringLiteral("TMP_RESUMEN1")).size(), 9);
    // When a summary already exists, the work table has no key. When no summary existed, a later
    // test expects it keyed on Periodo instead.
    EXPECT_TRUE(clave(QStringLiteral("TMP_RESUMEN1")).isEmpty());
    for (const char* tabla : {"F0463PAQTURISTI", "TMP_F0463PAQTURIST", "F0463TURISTA", "TMP_F0463TURISTA"})
        EXPECT_TRUE(existe(QString::fromLatin1(tabla))) << tabla;
}

TEST_F(Resumen, TourismTablesHaveTheirLayoutsAndKeys)
{
    corre();

    EXPECT_EQ(columnas(QStringLiteral("F0463PAQTURISTI")).size(), 19);
    EXPECT_EQ(columnas(QStringLiteral("TMP_F0463PAQTURIST")), columnas(QStringLiteral("F0463PAQTURISTI")));
    const QStringList turista = columnas(QStringLiteral("F0463TURISTA"));
    const QStringList trabajo = columnas(QStringLiteral("TMP_F0463TURISTA"));
    ASSERT_EQ(turista.size(), 25);
    EXPECT_EQ(turista.last(), QStringLiteral("num_control"));
    EXPECT_EQ(trabajo.last(), QStringLiteral("exp_control"));
    // The work table matches the stored one in its first 24 columns and differs only in the last.
    EXPECT_EQ(turista.mid(0, 24), trabajo.mid(0, 24));
    EXPECT_EQ(clave(QStringLiteral("F0463PAQTURISTI")),
              (QStringList{QStringLiteral("cod_tip_doc_d"), QStringLiteral("num_doc_id_d"), QStringLiteral("per_declaracion"),
                           QStringLiteral("cod_formulario"), QStringLiteral("per_cdp"), QStringLiteral("num_correl")}));
    EXPECT_EQ(clave(QStringLiteral("TMP_F0463TURISTA")).size(), 7);
    EXPECT_EQ(clave(QStringLiteral("TMP_F0463TURISTA")).last(), QStringLiteral("num_id_turista"));
}

TEST_F(Resumen, ALaterRunOnlyMakesTheWorkTableAgain)
{
    corre();
    // After a full run the summary already has the new amount. This row and the tourist row below
    // must come through the step untouched.
    ejecuta(QStringLiteral("INSERT INTO F0463RESUMEN1 (Tip_doc_d, Doc_id_d, Periodo, Formulario, PeriodoCDP, Mto_Cons_Exp) "
                           "VALUES (6, ?, '201804', '0463', '201804', 12.5)"),
            {Ruc});
    ejecuta(QStringLiteral("INSERT INTO F0463TURISTA (num_doc_id_d, per_declaracion, cod_formulario, per_cdp, num_correl, "
                           "num_id_turista, cod_tip_doc_d) VALUES (?, '201804', '0463', '201804', 3, 'X1', 6)"),
            {Ruc});
    // This is a leftover row in the work table. The count of zero afterwards shows that the step
    // empties or drops the table and makes it again.
    ejecuta(QStringLiteral("INSERT INTO TMP_RESUMEN1 (Periodo) VALUES ('201804')"));
    const QStringList resumen = volcado(QStringLiteral("F0463RESUMEN1"));

    actualiza();

    EXPECT_TRUE(respuestas.boxes().isEmpty());
    EXPECT_EQ(volcado(QStringLiteral("F0463RESUMEN1")), resumen);
    EXPECT_EQ(clave(QStringLiteral("F0463RESUMEN1")), ClaveResumen);
    EXPECT_EQ(cuenta(QStringLiteral("SELECT COUNT(*) FROM F0463TURISTA")), 1);
    EXPECT_EQ(cuenta(QStringLiteral("SELECT COUNT(*) FROM TMP_RESUMEN1")), 0);
}

TEST_F(Resumen, PackageTablesThereAndTouristTablesMissing)
{
    corre();
    // Only the two tourist tables are dropped. The step must recreate them and keep the package
    // table's one row.
    ejecuta(QStringLiteral("DROP TABLE F0463TURISTA"));
    ejecuta(QStringLiteral("DROP TABLE TMP_F0463TURISTA"));
    ejecuta(QStringLiteral("INSERT INTO F0463PAQTURISTI (num_doc_id_d, per_declaracion, cod_formulario, per_cdp, "
                           "num_correl, cod_tip_doc_d) VALUES (?, '201804', '0463', '201804', 3, 6)"),
            {Ruc});

    actualiza();

    EXPECT_TRUE(respuestas.boxes().isEmpty());
    EXPECT_TRUE(existe(QStringLiteral("F0463TURISTA")));
    EXPECT_TRUE(existe(QStringLiteral("TMP_F0463TURISTA")));
    EXPECT_EQ(cuenta(QStringLiteral("SELECT COUNT(*) FROM F0463PAQTURISTI")), 1);
}

TEST_F(Resumen, WithoutAnySummaryTheWorkTableIsKeyed)
{
    // With no summary at all, the step creates it in the 14-column layout and gives the work table
    // Periodo as its key.
    ejecuta(QStringLiteral("DROP TABLE IF EXISTS F0463RESUMEN1"));

    actualiza();

    EXPECT_EQ(columnas(QStringLiteral("F0463RESUMEN1")).size(), 14);
    EXPECT_EQ(clave(QStringLiteral("TMP_RESUMEN1")), QStringList{QStringLiteral("Periodo")});
}

// Refuses every insert into the stored summary, as a failure while its rows
// go back would.
int rechazaResumen(void*, int accion, const char* tabla, const char*, const char*, const char*)
{
    // SQLite passes the table name as the third argument for SQLITE_INSERT. Only inserts into
    // F0463RESUMEN1, compared without regard to case, are denied, which makes those statements
    // fail. Every other action and every other table is allowed.
    return accion == SQLITE_INSERT && tabla && qstricmp(tabla, "F0463RESUMEN1") == 0 ? SQLITE_DENY : SQLITE_OK;
}

TEST_F(Resumen, ARebuildThatFailsLosesNoSummary)
{
    resumenAnterior();
    const QStringList antes = volcado(QStringLiteral("F0463RESUMEN1"));
    {
        ProgramContext context;
        prepara(context);
        // The authorizer is set on the step's own connection and removed before the context goes
        // out of scope, so the later corre is not affected.
        sqlite3_set_authorizer(context.Conexion.handle(), rechazaResumen, nullptr);
        Module1::Actualiza_Resumen_Turistas(context);
        sqlite3_set_authorizer(context.Conexion.handle(), nullptr, nullptr);
    }

    // The first box must report that the table was left as it was. The unchanged dump, the
    // 13-column layout and the missing F0463RESUMEN1_TEMPORAL confirm it.
    ASSERT_GE(respuestas.boxes().size(), 1);
    EXPECT_TRUE(respuestas.boxes()[0].text.startsWith(
        QStringLiteral("Error en la actualización del JXW \nLa tabla F0463RESUMEN1 no se reconstruyó y queda como estaba.")));
    EXPECT_EQ(volcado(QStringLiteral("F0463RESUMEN1")), antes);
    EXPECT_EQ(columnas(QStringLiteral("F0463RESUMEN1")).size(), 13);
    EXPECT_FALSE(existe(QStringLiteral("F0463RESUMEN1_TEMPORAL")));

    // Clearing the boxes means the check below sees only what the retry raised. The retry must
    // then rebuild the table with both rows and 14 columns.
    respuestas.clear();
    corre();

    EXPECT_TRUE(respuestas.boxes().isEmpty());
    EXPECT_EQ(cuenta(QStringLiteral("SELECT COUNT(*) FROM F0463RESUMEN1")), 2);
    EXPECT_EQ(columnas(QStringLiteral("F0463RESUMEN1")).size(), 14);
}

} // namespace
