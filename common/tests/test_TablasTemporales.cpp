// Loading a stored declaration into the work tables: by position, only the
// declaration's own rows, the DUA's office name, and nothing half-loaded.

#include "TablasTemporales.h"
#include "TestInstallation.h"
#include "db/DbError.h"
#include "db/Recordset.h"

#include <gtest/gtest.h>

using namespace ModGen01;

namespace {

// This is the declarant whose declaration each test loads. One DUA row uses a different number to
// show that other declarants' rows stay out.
const QString Ruc = QStringLiteral("20100000001");

class TablasTemporalesTest : public ::testing::Test {
protected:
    // Each test replaces any PARAM 508 row with one that maps office 145 to a name. That name is
    // what fills the Aduana column of loaded DUA rows.
    TablasTemporalesTest()
    {
        installation.prepare(context, QStringLiteral("TRUVELOK"));
        context.Conexion.execute(QStringLiteral("DELETE FROM PARAM WHERE Numero = '508'"));
        context.Conexion.execute(QStringLiteral("INSERT INTO PARAM (Numero, Argumento, Funcion, Correl_param) "
                                                "VALUES ('508', '145', 'MOLLENDO - MATARANI', '')"));
    }

    // This stores a F0463DUA row with document type 6 and fixed dates, amount and last column.
    // Only the declarant, period, form and DUA number change between calls.
    void dua(const QString& ruc, const QString& periodo, const QString& formulario, const QString& numero)
    {
        context.Conexion.execute(QStringLiteral("INSERT INTO F0463DUA VALUES (6, ?, ?, ?, ?, '2016-05-02', "
                                                "'2016-04-30', '150.00', 'X')"),
                                 {ruc, periodo, formulario, numero});
    }

    int cuenta(const QString& tabla)
    {
        return context.Conexion.scalar(QStringLiteral("SELECT count(*) FROM ") + tabla).toInt();
    }

    TestInstallation installation;
    ProgramContext context;
};

TEST_F(TablasTemporalesTest, DuaRowsOfTheDeclarationOnlyWithTheirOfficeName)
{
    // Of these five rows, only the first two match the declarant, period 201605 and form 0463. The
    // other three differ in period, form and declarant in turn.
    dua(Ruc, QStringLiteral("201605"), QStringLiteral("0463"), QStringLiteral("9990000000002"));
    dua(Ruc, QStringLiteral("201605"), QStringLiteral("0463"), QStringLiteral("1452016000001"));
    dua(Ruc, QStringLiteral("201604"), QStringLiteral("0463"), QStringLiteral("1452016000003"));
    dua(Ruc, QStringLiteral("201605"), QStringLiteral("0464"), QStringLiteral("1452016000004"));
    dua(QStringLiteral("20100000002"), QStringLiteral("201605"), QStringLiteral("0463"), QStringLiteral("1452016000005"));

    // 4 and 7 are the first and last stored positions copied: num_dua, the two dates and the
    // amount, which sit after the four key columns at positions 0 to 3.
    Carga_Tablas_Temporales(context, Ruc, QStringLiteral("201605"), QStringLiteral("F0463DUA"),
                            QStringLiteral("TMP_F0463DUA"), 4, 7);

    db::Recordset filas = context.Conexion.query(
        QStringLiteral("SELECT num_dua, fec_dua, fec_embarque, Mto_FOB, Aduana FROM TMP_F0463DUA ORDER BY rowid"));
    ASSERT_EQ(filas.recordCount(), 2);
    filas.moveFirst();   // key order: the office 145 first
    EXPECT_EQ(filas.text(QStringLiteral("num_dua")), QStringLiteral("1452016000001"));
    // The dates stored as text are read back as dates.
    EXPECT_EQ(filas.value(1).toDate(), QDate(2016, 5, 2));
    EXPECT_EQ(filas.value(2).toDate(), QDate(2016, 4, 30));
    EXPECT_EQ(filas.text(QStringLiteral("Mto_FOB")), QStringLiteral("150.00"));
    EXPECT_EQ(filas.text(QStringLiteral("Aduana")), QStringLiteral("MOLLENDO - MATARANI"));
    filas.moveNext();
    // The DUA number 9990000000002 has no office row in PARAM, so its Aduana is left empty.
    EXPECT_EQ(filas.text(QStringLiteral("Aduana")), QString());
}

TEST_F(TablasTemporalesTest, ExportRowTakesTheDeclarantFirstAndTheStoredColumnsAfter)
{
    // Every column first gets its own index as text. The key columns and a few others are then
    // given typed values, so each copied value shows which stored position it came from.
    db::Recordset fila = context.Conexion.newRecord(QStringLiteral("F0463EXPORTA"));
    const QVector<db::Field> columnas = fila.columns();
    for (int i = 0; i < columnas.size(); ++i)
        fila.setValue(i, QStringLiteral("%1").arg(i));
    fila.setValue(0, 6);
    fila.setValue(1, Ruc);
    fila.setValue(2, QStringLiteral("201605"));
    fila.setValue(3, QStringLiteral("0463"));
    fila.setValue(5, 17);
    fila.setValue(12, 1);
    fila.setValue(19, 0);
    context.Conexion.insert(QStringLiteral("F0463EXPORTA"), fila);

    // Stored positions 4 to 27, 24 columns, follow the declarant at position 0 of the work table.
    // Work column i therefore equals stored column i+3, for i from 1 to 24.
    Carga_Tablas_Temporales(context, Ruc, QStringLiteral("201605"), QStringLiteral("F0463EXPORTA"),
                            QStringLiteral("TMP_F0463EXPORTA"), 4, 27);

    db::Recordset tmp = context.Conexion.query(QStringLiteral("SELECT * FROM TMP_F0463EXPORTA"));
    db::Recordset def = context.Conexion.query(QStringLiteral("SELECT * FROM F0463EXPORTA"));
    ASSERT_EQ(tmp.recordCount(), 1);
    tmp.moveFirst();
    def.moveFirst();
    ASSERT_EQ(tmp.fieldCount(), 25);
    EXPECT_EQ(tmp.value(0).toString(), Ruc);
    for (int i = 1; i <= 24; ++i)
        EXPECT_EQ(tmp.value(i).toString(), def.value(i + 3).toString()) << i;
}

TEST_F(TablasTemporalesTest, RefusedRowLeavesTheWorkTableAsItWas)
{
    // The work table already holds one row matching what copying the stored row with correl 2
    // would add. The load throws, and a count of 1 shows the row with correl 1 was not kept
    // either; the connection is left with no transaction open.
    context.Conexion.execute(QStringLiteral("INSERT INTO TMP_F0463COMPRA VALUES (?, '201605', 2)"), {Ruc});
    for (int correl : {1, 2})
        context.Conexion.execute(
            QStringLiteral("INSERT INTO F0463COMPRAS VALUES (6, ?, '201605', '0463', '201605', ?, 'X')"), {Ruc, correl});

    EXPECT_THROW(Carga_Tablas_Temporales(context, Ruc, QStringLiteral("201605"), QStringLiteral("F0463COMPRAS"),
                                         QStringLiteral("TMP_F0463COMPRA"), 4, 5),
                 db::DbError);
    EXPECT_EQ(cuenta(QStringLiteral("TMP_F0463COMPRA")), 1);
    EXPECT_FALSE(context.Conexion.inTransaction());
}

TEST_F(TablasTemporalesTest, UnknownTableIsRefusedBeforeAnyStatement)
{
    try {
        // The stored table name is checked as a table before any statement runs. The text after
        // the semicolon is never executed, so CAB still exists.
        Carga_Tablas_Temporales(context, Ruc, QStringLiteral("201605"), QStringLiteral("F0463DUA; DROP TABLE CAB"),
                                QStringLiteral("TMP_F0463DUA"), 4, 7);
        FAIL();
    } catch (const db::DbError& error) {
        EXPECT_EQ(error.number(), db::DbError::TableNotFound);
    }
    EXPECT_TRUE(context.Conexion.hasTable(QStringLiteral("CAB")));
}

TEST_F(TablasTemporalesTest, NewerTablesCopyTheSamePositions)
{
    // The update program lays these out; a small pair of the same kind does here.
    context.Conexion.executeScript(QStringLiteral(
        "CREATE TABLE F0463EXPSER (num_doc_id_d TEXT(11), per_declaracion TEXT(6), cod_formulario TEXT(4), "
        "num_control TEXT(6));"
        "CREATE TABLE TMP_F0463EXPSER (num_doc_id_d TEXT(11), per_declaracion TEXT(6), cod_formulario TEXT(4), "
        "num_control TEXT(6));"));
    // This table and its work copy are created here with just four columns.
    // Carga_Tablas_Temporales13 copies from position 0, so the declarant lands at position 0 like
    // the other columns.
    db::Recordset fila = context.Conexion.newRecord(QStringLiteral("F0463EXPSER"));
    fila.setValue(QStringLiteral("num_doc_id_d"), Ruc);
    fila.setValue(QStringLiteral("per_declaracion"), QStringLiteral("201605"));
    fila.setValue(QStringLiteral("cod_formulario"), QStringLiteral("0463"));
    context.Conexion.insert(QStringLiteral("F0463EXPSER"), fila);
    // The last position is taken from the table's width: four columns give positions 0 to 3.
    const int columnas = context.Conexion.columns(QStringLiteral("F0463EXPSER")).size();

    Carga_Tablas_Temporales13(context, Ruc, QStringLiteral("201605"), QStringLiteral("F0463EXPSER"),
                              QStringLiteral("TMP_F0463EXPSER"), 0, columnas - 1);

    EXPECT_EQ(context.Conexion.scalar(QStringLiteral("SELECT count(*) FROM TMP_F0463EXPSER WHERE num_doc_id_d = ?"),
                                      {Ruc})
                  .toInt(),
              1);
}

} // namespace
