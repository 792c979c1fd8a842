// The catalogue seeds and the second run that changes nothing.

#include "Actualizacion.h"

namespace {

class Parametros : public Actualizacion {};

TEST_F(Parametros, Catalogue512HoldsExactlyItsNinetyRows)
{
    // The row added here must not stay as a 91st row. After the run, catalogue 512 holds exactly
    // 90 rows, so the run either replaces this row or removes it.
    ejecuta(QStringLiteral("INSERT INTO PARAM VALUES ('512', '0990120200101', 'RETIRADO', '')"));

    corre();

    db::Connection base = instalacion.connect();
    const db::Recordset filas =
        base.query(QStringLiteral("SELECT Argumento, Funcion FROM PARAM WHERE Numero = '512' ORDER BY Argumento"));
    ASSERT_EQ(filas.recordCount(), 90);
    for (int fila = 0; fila < filas.recordCount(); ++fila) {
        const QString argumento = filas.valueAt(fila, 0).toString();
        const QString texto = filas.valueAt(fila, 1).toString();
        SCOPED_TRACE(argumento.toStdString());
        EXPECT_EQ(argumento.size(), 13);
        // Columns 70 to 72 (index 69) hold the rate. A three-character 015 makes the row 85 long,
        // and any other value makes it 84. For example, 0010220131101 has 09 followed by
        // 01/01/0001 after 69 characters, and 69 + 15 = 84.
        const bool tasaConDecima = texto.mid(69, 3) == QLatin1String("015");
        EXPECT_EQ(texto.size(), tasaConDecima ? 85 : 84);
    }
    // The one and a half percent rows are one character longer.
    EXPECT_EQ(funcion(QStringLiteral("512"), QStringLiteral("0350120121101")).mid(69),
              QStringLiteral("015   01/01/0001"));
    EXPECT_EQ(funcion(QStringLiteral("512"), QStringLiteral("0010220131101")),
              QStringLiteral("AZUCAR").leftJustified(69) + QStringLiteral("09   01/01/0001"));
    // The last ten characters are a date in dd/mm/yyyy form. This row ends in 31/10/2013, while
    // the two rows above end in 01/01/0001.
    EXPECT_EQ(funcion(QStringLiteral("512"), QStringLiteral("0010120020701")).right(10), QStringLiteral("31/10/2013"));
}

TEST_F(Parametros, SeededRowsAreOverwrittenAndOtherRowsLeftAlone)
{
    // Row 02 of catalogue 004 is changed before the run. Finding OTRO NOMBRE there afterwards
    // shows that the run does not rewrite this row.
    ejecuta(QStringLiteral("UPDATE PARAM SET Funcion = 'OTRO NOMBRE', Correl_param = '123' "
                           "WHERE Numero = '004' AND Argumento = '02'"));
    // Row 09 is added with an old name and Correl_param 555. After the run, its Funcion is the
    // seeded 61-character text (37 + 12 + 12) and its Correl_param is empty, so the seeded row
    // replaces what was there.
    ejecuta(QStringLiteral("INSERT INTO PARAM VALUES ('004', '09', 'NOMBRE ANTIGUO', '555')"));

    corre();

    EXPECT_EQ(funcion(QStringLiteral("004"), QStringLiteral("09")),
              QStringLiteral("SCOTIABANK").leftJustified(37) + QStringLiteral("SCOTIABANK").leftJustified(12)
                  + QStringLiteral("15 1 2 3 110"));
    EXPECT_EQ(valor(QStringLiteral("SELECT Correl_param FROM PARAM WHERE Numero = '004' AND Argumento = '09'")).toString(),
              QString());
    EXPECT_EQ(funcion(QStringLiteral("004"), QStringLiteral("02")), QStringLiteral("OTRO NOMBRE"));
}

TEST_F(Parametros, FieldsStandWhereTheirReadersLook)
{
    // Each entry checks both the whole length and one field, so a seeded text shifted by one
    // character fails even when the field's value is right.
    const struct {
        const char* numero;
        const char* argumento;
        int largo;   // length of Funcion
        int desde;   // 1-based position of the field checked
        const char* esperado;
    } filas[] = {
        {"004", "54", 61, 60, "1"},
        {"004", "58", 61, 38, "AZTECA"},
        {"233", "34", 82, 81, "01"},
        {"233", "55", 82, 71, "    (BVME)01"},
        {"944", "02", 126, 113, "1111"},
        {"944", "05", 126, 113, "0111"},
        {"944", "B3", 126, 70, "PRODUCTOS Y MERCADOS AGRICOLAS DE HUARAL"},
        {"944", "D8", 126, 126, "4"},
        {"944", "A0", 126, 126, "2"},
        {"998", "010101020110301", 47, 2, " 0.18 "},
        {"996", "24", 25, 1, "F0463PAQTURISTIT"},
        {"506", "012", 122, 119, "CO. "},
        {"856", "0463", 22, 20, "790"},
        {"880", "0463", 28, 21, "20070301"},
        {"404", "20090101", 11, 1, "00003550.00"},
        {"999", "04", 72, 40, "  Aeronaves"},
    };

    corre();

    for (const auto& fila : filas) {
        SCOPED_TRACE(std::string(fila.numero) + " " + fila.argumento);
        const QString texto = funcion(QString::fromLatin1(fila.numero), QString::fromLatin1(fila.argumento));
        const QString esperado = QString::fromUtf8(fila.esperado);
        EXPECT_EQ(texto.size(), fila.largo);
        // desde is 1-based, hence the minus one. For 004/58, mid(37, 6) must read AZTECA. For
        // 944/D8, the single character at index 125 is the last of the 126.
        EXPECT_EQ(texto.mid(fila.desde - 1, esperado.size()), esperado);
    }
}

TEST_F(Parametros, CountsAndSignatureCataloguesOfTheSeeds)
{
    corre();

    EXPECT_EQ(cuenta(QStringLiteral("SELECT COUNT(*) FROM PARAM WHERE Numero = '944'")), 75);
    EXPECT_EQ(cuenta(QStringLiteral("SELECT COUNT(*) FROM PARAM WHERE Numero = '999'")), 8);
    // The <> comparison does not count NULL in Correl_param, so this passes when every row of 998,
    // 856 and 404 holds 000 or NULL.
    EXPECT_EQ(cuenta(QStringLiteral("SELECT COUNT(*) FROM PARAM WHERE Numero IN ('998', '856', '404') "
                                    "AND Correl_param <> '000'")),
              0);
}

TEST_F(Parametros, ASecondRunChangesNoCatalogueReportOrSubmissionRow)
{
    corre();
    // Each dump is taken after the first run, so the comparison covers only what the second run
    // changes.
    const QStringList param = volcado(QStringLiteral("PARAM"));
    const QStringList reportes = volcado(QStringLiteral("REPORTES"));
    const QStringList envio = volcado(QStringLiteral("ENVIO_T"));

    corre();

    EXPECT_EQ(volcado(QStringLiteral("PARAM")), param);
    EXPECT_EQ(volcado(QStringLiteral("REPORTES")), reportes);
    EXPECT_EQ(volcado(QStringLiteral("ENVIO_T")), envio);
    // The box list is read only after both runs and must be empty.
    EXPECT_TRUE(respuestas.boxes().isEmpty());
}

} // namespace
