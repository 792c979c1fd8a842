// The voucher tables' foreign-key indexes and the lodging tables' keys.

#include "Actualizacion.h"

namespace {

const QStringList ClaveHospedaje = {QStringLiteral("Doc_id_d"), QStringLiteral("Periodo"),
                                    QStringLiteral("Formulario"), QStringLiteral("PeriodoCDP"),
                                    QStringLiteral("num_correl"), QStringLiteral("Num_Pasaporte"),
                                    QStringLiteral("Fec_Ingreso")};

class Indices : public Actualizacion {
protected:
    // Object names are unique in sqlite_master, so the count is 0 or 1; a table that shares the
    // name would not count because the type must be 'index'.
    bool existeIndice(const QString& nombre)
    {
        return cuenta(QStringLiteral("SELECT COUNT(*) FROM sqlite_master WHERE type = 'index' AND name = ?"), {nombre})
               == 1;
    }

    // Each call builds and prepares its own ProgramContext, so a second call repeats Crea_Indices
    // from scratch rather than reusing state from the first.
    void creaIndices()
    {
        ProgramContext context;
        prepara(context);
        Module1::Crea_Indices(context);
    }

    // A lodging table as an older database has it: keyed without the form.
    void hospedajeAntiguo()
    {
        // The drop comes first so that the old shape replaces whatever F0463HOSPED the fixture's
        // database already holds.
        ejecuta(QStringLiteral("DROP TABLE IF EXISTS F0463HOSPED"));
        // This key includes Nombre and leaves out Formulario, so rows that differ only in Nombre
        // fit here but collide under ClaveHospedaje.
        ejecuta(QStringLiteral(
            "CREATE TABLE F0463HOSPED (Tip_doc_d BYTE, Doc_id_d TEXT(11) COLLATE NOCASE, Periodo TEXT(6) COLLATE NOCASE, "
            "Formulario TEXT(4) COLLATE NOCASE, PeriodoCDP TEXT(6) COLLATE NOCASE, num_correl LONG, "
            "Num_Pasaporte TEXT(15) COLLATE NOCASE, Fec_Ingreso DATETIME, Nombre TEXT(40) COLLATE NOCASE DEFAULT 'S/N', "
            "cNumero TEXT(6) COLLATE NOCASE, "
            "PRIMARY KEY (Doc_id_d, Periodo, PeriodoCDP, num_correl, Num_Pasaporte, Fec_Ingreso, Nombre))"));
        ejecuta(QStringLiteral("CREATE INDEX F0463HOSPED_Pasaporte ON F0463HOSPED (Num_Pasaporte)"));
    }

    void agregaHuesped(const QString& nombre)
    {
        // Every column is fixed except Nombre, so two calls with different names give rows that
        // share the whole new key.
        ejecuta(QStringLiteral("INSERT INTO F0463HOSPED VALUES (6, '20100070970', '201804', '0463', '201803', 12, "
                               "'AB123456', '2018-03-02', ?, '000123')"),
                {nombre});
    }
};

TEST_F(Indices, ForeignKeyIndexesCarryTheirTablesName)
{
    for (const char* tabla : {"COMP_VTA", "COMP_VTA1"}) {
        ejecuta(QStringLiteral("CREATE TABLE IF NOT EXISTS %1 (Tip_doc_d BYTE, Doc_id_d TEXT(15), Periodo TEXT(6), ind_accion TEXT(1), "
                               "num_correl LONG)")
                    .arg(QString::fromLatin1(tabla)));
    }

    // The second run finds the indexes already made and must still end without a message box, so
    // Crea_Indices can be repeated.
    creaIndices();
    creaIndices();

    EXPECT_TRUE(existeIndice(QStringLiteral("COMP_VTA_ForeignKey")));
    EXPECT_TRUE(existeIndice(QStringLiteral("COMP_VTA1_ForeignKey")));
    EXPECT_TRUE(respuestas.boxes().isEmpty());
}

TEST_F(Indices, MissingTablesArePassedOver)
{
    // Each table that Crea_Indices touches is removed, so any attempt to index or rebuild one of
    // them would fail.
    for (const char* tabla : {"COMP_VTA", "COMP_VTA1", "F0463HOSPED", "TMP_F0463HOSPEDAJE"})
        ejecuta(QStringLiteral("DROP TABLE IF EXISTS %1").arg(QString::fromLatin1(tabla)));

    creaIndices();

    EXPECT_FALSE(existeIndice(QStringLiteral("COMP_VTA_ForeignKey")));
    EXPECT_FALSE(existeIndice(QStringLiteral("COMP_VTA1_ForeignKey")));
    // With no boxes, the missing tables were skipped without any error reaching the user.
    EXPECT_TRUE(respuestas.boxes().isEmpty());
}

TEST_F(Indices, LodgingTableIsRebuiltWithItsKeyAndKeepsItsRows)
{
    hospedajeAntiguo();
    agregaHuesped(QStringLiteral("Pedro Ruiz"));

    creaIndices();

    EXPECT_EQ(clave(QStringLiteral("F0463HOSPED")), ClaveHospedaje);
    // The row comes back whole. volcado shows the stored date as 02/03/2018.
    EXPECT_EQ(volcado(QStringLiteral("F0463HOSPED")),
              QStringList{QStringLiteral("6|20100070970|201804|0463|201803|12|AB123456|02/03/2018|Pedro Ruiz|000123")});
    EXPECT_TRUE(existeIndice(QStringLiteral("F0463HOSPED_Pasaporte")));
    // Collation and default survive the rebuild.
    EXPECT_EQ(cuenta(QStringLiteral("SELECT COUNT(*) FROM F0463HOSPED WHERE Num_Pasaporte = 'ab123456'")), 1);
    ejecuta(QStringLiteral("INSERT INTO F0463HOSPED (Tip_doc_d, Doc_id_d, Periodo, Formulario, PeriodoCDP, num_correl, "
                           "Num_Pasaporte, Fec_Ingreso) VALUES (6, '20100070970', '201804', '0463', '201803', 13, 'X1', "
                           "'2018-03-05')"));
    EXPECT_EQ(valor(QStringLiteral("SELECT Nombre FROM F0463HOSPED WHERE num_correl = 13")).toString(), QStringLiteral("S/N"));
    EXPECT_TRUE(respuestas.boxes().isEmpty());
}

TEST_F(Indices, RowsThatBreakTheNewKeyLeaveTheTableAsItWas)
{
    hospedajeAntiguo();
    agregaHuesped(QStringLiteral("Pedro Ruiz"));
    // This second row differs only in Nombre, so under the new key the two rows are duplicates and
    // the rebuild cannot keep both.
    agregaHuesped(QStringLiteral("Pedro Ruiz Diaz"));
    const QStringList antes = volcado(QStringLiteral("F0463HOSPED"));

    creaIndices();

    // The failed rebuild keeps the old seven-column key, which still contains Nombre.
    EXPECT_EQ(clave(QStringLiteral("F0463HOSPED")).size(), 7);
    EXPECT_TRUE(clave(QStringLiteral("F0463HOSPED")).contains(QStringLiteral("Nombre")));
    EXPECT_EQ(volcado(QStringLiteral("F0463HOSPED")), antes);
    EXPECT_FALSE(existeIndice(QStringLiteral("F0463HOSPED_ClaveNueva")));
    EXPECT_EQ(cuenta(QStringLiteral("SELECT COUNT(*) FROM sqlite_master WHERE name = 'F0463HOSPED_ClaveNueva'")), 0);
}

TEST_F(Indices, TableWithTheRightKeyIsLeftUntouched)
{
    ejecuta(QStringLiteral("DROP TABLE IF EXISTS TMP_F0463HOSPEDAJE"));
    // This table already carries the four-column key that Crea_Indices gives TMP_F0463HOSPEDAJE.
    ejecuta(QStringLiteral("CREATE TABLE TMP_F0463HOSPEDAJE (PeriodoCDP TEXT(6), num_correl LONG, Num_Pasaporte TEXT(15), "
                           "Fec_Ingreso DATETIME, Extra TEXT(5), "
                           "PRIMARY KEY (PeriodoCDP, num_correl, Num_Pasaporte, Fec_Ingreso))"));
    // The stored CREATE text is read before and after; any rewrite of the table would change or
    // regenerate it.
    const QString antes = valor(QStringLiteral("SELECT sql FROM sqlite_master WHERE name = 'TMP_F0463HOSPEDAJE'")).toString();

    creaIndices();

    EXPECT_EQ(valor(QStringLiteral("SELECT sql FROM sqlite_master WHERE name = 'TMP_F0463HOSPEDAJE'")).toString(), antes);
}

} // namespace
