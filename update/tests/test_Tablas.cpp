// The work and summary tables that the update drops and creates.

#include "Actualizacion.h"

namespace {

// Tests that run the update through the Actualizacion fixture, then check the SQLite schema and
// rows it leaves behind. Most cases call corre once or twice, so a repeat run must rebuild the
// work tables without showing any message box. After that repeat, TMPCAR and TMP_RESUMEN1 come
// back empty, while TMP_FORMA_PAGO and F0463RESUMEN1 keep rows inserted between runs. Column
// counts, primary keys and index names are read from the catalogue. The last case builds the
// tables directly to test Existe_Tabla.
class Tablas : public Actualizacion {
protected:
    // Returns the table's indexes sorted by name. sql IS NOT NULL drops the automatic indexes
    // SQLite creates for primary keys and unique constraints, so TMPCAR's seven-column key is not
    // among its two indexes.
    QStringList indices(const QString& tabla)
    {
        return lista(QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'index' AND tbl_name = ? "
                                    "AND sql IS NOT NULL ORDER BY name"),
                     {tabla});
    }
};

TEST_F(Tablas, ActualizaGetsOneRowOnce)
{
    corre();
    // The second run proves a repeated update leaves the single ACTUALIZA row, not a duplicate.
    corre();

    EXPECT_EQ(volcado(QStringLiteral("ACTUALIZA")), QStringList{QStringLiteral("0")});
}

TEST_F(Tablas, WorkTablesComeBackEmptyAndStoredOnesKeepTheirRows)
{
    corre();
    ejecuta(QStringLiteral("INSERT INTO TMPCAR (tip_registro, tip_pago, num_serie_cdp, num_cdp, tip_persona, tip_docsel, "
                           "num_docsel) VALUES ('01', '01', 'F001', '1', '02', '6', '20100070970')"));
    ejecuta(QStringLiteral("INSERT INTO TMP_RESUMEN1 (Periodo) VALUES ('201804')"));
    ejecuta(QStringLiteral("INSERT INTO TMP_FORMA_PAGO (Num_corr_pago) VALUES (1)"));
    ejecuta(QStringLiteral("INSERT INTO F0463RESUMEN1 (Tip_doc_d, Doc_id_d, Periodo, Formulario, PeriodoCDP) "
                           "VALUES (6, '20100070970', '201804', '0463', '201803')"));

    // Rows inserted after the first run show which tables this run recreates empty and which it
    // leaves untouched.
    corre();

    EXPECT_EQ(cuenta(QStringLiteral("SELECT COUNT(*) FROM TMPCAR")), 0);
    EXPECT_EQ(cuenta(QStringLiteral("SELECT COUNT(*) FROM TMP_RESUMEN1")), 0);
    EXPECT_EQ(cuenta(QStringLiteral("SELECT COUNT(*) FROM TMP_FORMA_PAGO")), 1);
    EXPECT_EQ(cuenta(QStringLiteral("SELECT COUNT(*) FROM F0463RESUMEN1")), 1);
    EXPECT_TRUE(respuestas.boxes().isEmpty());
}

TEST_F(Tablas, TablesHaveTheirKeysAndIndexesNamedAfterThem)
{
    corre();

    db::Connection base = instalacion.connect();
    EXPECT_EQ(base.columns(QStringLiteral("TMPCAR")).size(), 21);
    EXPECT_EQ(base.columns(QStringLiteral("TMP_CV")).size(), 26);
    EXPECT_EQ(base.columns(QStringLiteral("PROVEEDOR1")).size(), 12);
    EXPECT_EQ(clave(QStringLiteral("TMPCAR")),
              (QStringList{QStringLiteral("tip_registro"), QStringLiteral("tip_pago"), QStringLiteral("num_serie_cdp"),
                           QStringLiteral("num_cdp"), QStringLiteral("tip_persona"), QStringLiteral("tip_docsel"),
                           QStringLiteral("num_docsel")}));
    // An empty list means TMP_CV has no primary key, only indexes.
    EXPECT_EQ(clave(QStringLiteral("TMP_CV")), QStringList());
    EXPECT_EQ(indices(QStringLiteral("TMPCAR")),
              (QStringList{QStringLiteral("TMPCAR_Cod_destino"), QStringLiteral("TMPCAR_Ind_Correl")}));
    EXPECT_EQ(indices(QStringLiteral("TMP_CV")).size(), 4);
    // Text columns compare without case, as in the rest of the database.
    ejecuta(QStringLiteral("INSERT INTO PROVEEDOR1 (Tip_doc_d, Doc_id_d, tip_persona, tip_documento, num_docsel, "
                           "Des_nomsel) VALUES (6, '20100070970', '02', '6', '20512345678', 'Minera Andina')"));
    EXPECT_EQ(cuenta(QStringLiteral("SELECT COUNT(*) FROM PROVEEDOR1 WHERE Des_nomsel = 'MINERA ANDINA'")), 1);
}

TEST_F(Tablas, TableNamesAreComparedInUpperCase)
{
    // The context is prepared by hand, so only Crea_Tablas runs, not the whole update.
    ProgramContext context;
    prepara(context);
    Module1::Crea_Tablas(context);

    EXPECT_TRUE(Module1::Existe_Tabla(context, QStringLiteral("TMPCAR")));
    // Lower case is not found, so the name must match the stored upper-case spelling.
    EXPECT_FALSE(Module1::Existe_Tabla(context, QStringLiteral("tmpcar")));
    EXPECT_FALSE(Module1::Existe_Tabla(context, QStringLiteral("NO_EXISTE")));
}

} // namespace
