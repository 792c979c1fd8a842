// The register's shared routines.

#include "Instalacion.h"
#include "ModCyV.h"
#include "clock/Clock.h"

#include <QComboBox>

using namespace prueba;

namespace {

// Collects a combo box's item texts in display order, so a whole list can be compared in one
// expectation against a QStringList.
QStringList items(const QComboBox& combo)
{
    QStringList lista;
    for (int i = 0; i < combo.count(); ++i)
        lista << combo.itemText(i);
    return lista;
}

// Replaces the clock used by the code under test with one that answers the given day at 10:00.
// Checks that compare a date with today then give the same result whenever the tests run.
void fijaHoy(const QDate& hoy)
{
    sysclock::setForTests([hoy] { return QDateTime(hoy, QTime(10, 0)); });
}

// Each test starts from prepara()'s database with the declarant set to RucAndina and the period to
// 200903. Tests change contexto in place when they need another declarant, period or mode.
class MorvaneModCyVTest : public RegistroTest {
protected:
    MorvaneModCyVTest()
    {
        prepara();
        contexto.sRuc = RucAndina;
        contexto.sPeriodo = QStringLiteral("200903");
    }
};

TEST_F(MorvaneModCyVTest, CorrelativeCounterOfTheDeclarantPeriod)
{
    // A zero asks for the next number of the declarant and period. A non-zero value sets the
    // counter to that value and returns it. So after 7 the next zero gives 8, and after 3 it gives
    // 4 rather than 9.
    EXPECT_EQ(ModCyV::Get_Correl_ID(contexto, 0), 1);
    EXPECT_EQ(ModCyV::Get_Correl_ID(contexto, 0), 2);
    EXPECT_EQ(ModCyV::Get_Correl_ID(contexto, 7), 7);
    EXPECT_EQ(ModCyV::Get_Correl_ID(contexto, 0), 8);
    EXPECT_EQ(ModCyV::Get_Correl_ID(contexto, 3), 3);
    EXPECT_EQ(ModCyV::Get_Correl_ID(contexto, 0), 4);

    // Another period counts on its own.
    contexto.sPeriodo = QStringLiteral("200904");
    EXPECT_EQ(ModCyV::Get_Correl_ID(contexto, 0), 1);
    // The stored counter for 200903 is still 4 after the 200904 call, so each declarant and period
    // keeps its own row in CORREL_ID.
    EXPECT_EQ(base.scalar(QStringLiteral("SELECT num_correl FROM CORREL_ID WHERE Doc_id_d = ? AND Periodo = '200903'"),
                          {RucAndina})
                  .toInt(),
              4);
}

TEST_F(MorvaneModCyVTest, UitInForceForThePeriod)
{
    // The catalogue rows are cleared first so the only UIT rows are the two inserted here, valid
    // from 20040101 and from 20050101.
    base.execute(QStringLiteral("DELETE FROM PARAM WHERE Numero = '404'"));
    param(QStringLiteral("404"), QStringLiteral("20040101"), QStringLiteral("00003200.00"));
    param(QStringLiteral("404"), QStringLiteral("20050101"), QStringLiteral("00003300.00"));
    const struct {
        const char* periodo;
        qint64 uit;
    } casos[] = {{"200312", 0}, {"200401", 3200}, {"200412", 3200}, {"200501", 3300}, {"201806", 3300}};
    // Each period gets the amount of the latest row starting on or before it. 200312 comes before
    // both rows and gives 0, 200412 still gets 3200, and 201806 keeps 3300 because no later row
    // exists.
    for (const auto& caso : casos) {
        contexto.sPeriodo = s(caso.periodo);
        EXPECT_EQ(ModCyV::Get_UIT(contexto), Currency::fromInt(caso.uit)) << caso.periodo;
    }
}

TEST_F(MorvaneModCyVTest, UitHasNoLimitOnTheCatalogueRows)
{
    base.execute(QStringLiteral("DELETE FROM PARAM WHERE Numero = '404'"));
    // Thirty-one rows, one per year from 1990 to 2020, each holding its own year as the amount. A
    // lookup that stopped after a fixed number of rows would return the wrong year for 201907.
    for (int anio = 1990; anio <= 2020; ++anio)
        param(QStringLiteral("404"), QString::number(anio) + QStringLiteral("0101"), QString::number(anio));
    contexto.sPeriodo = QStringLiteral("201907");
    EXPECT_EQ(ModCyV::Get_UIT(contexto), Currency::fromInt(2019));
    // A period before every row yields a default-constructed Currency.
    contexto.sPeriodo = QStringLiteral("198912");
    EXPECT_EQ(ModCyV::Get_UIT(contexto), Currency());
}

TEST_F(MorvaneModCyVTest, DigitsOfAnAmount)
{
    const struct {
        const char* monto;
        int decimales;
        const char* modo;
        bool aceptado;
        const char* resultado;
        const char* mensaje;
    } casos[] = {
        {"", 2, "", true, "0.00", ""},
        {"1234567890.25", 2, "", true, "1234567890.25", ""},
        {"12345678901", 2, "", false, "12345678901", "Registre como máximo 10 enteros y 2 decimales"},
        {"1.234", 0, "", false, "1.234", "Registre como máximo 10 enteros y 2 decimales"},
        {"1.23.4", 2, "", false, "1.23.4", "No registre mas de un punto decimal"},
        {"0.00", 2, "NOTAS", false, "0.00", ""},
        {"", 2, "NOTAS", false, "", ""},
        {"15.50", 2, "NOTAS", true, "15.50", ""},
    };
    // Each case clears the captured message boxes first, so ultimaCaja only sees what this call
    // showed.
    for (const auto& caso : casos) {
        responder.clear();
        QString monto = s(caso.monto);
        int decimales = caso.decimales;
        // The amount and the decimal count are passed by reference. Outside NOTAS mode the call
        // turns an empty amount into 0.00. The decimal count comes back as 2 in every case, even
        // when 0 went in.
        EXPECT_EQ(ModCyV::Valida_Decimales(monto, 10, decimales, s(caso.modo)), caso.aceptado) << caso.monto;
        EXPECT_EQ(monto, s(caso.resultado)) << caso.monto;
        EXPECT_EQ(decimales, 2) << caso.monto;
        EXPECT_EQ(ultimaCaja(responder).text, s(caso.mensaje)) << caso.monto;
        // Only cases that show a message must title it Validación. The NOTAS rejections of 0.00
        // and of an empty amount show no message at all.
        if (*caso.mensaje) {
            EXPECT_EQ(ultimaCaja(responder).title, s("Validación"));
        }
    }
}

TEST_F(MorvaneModCyVTest, SellingRateOfADay)
{
    // Two rows for RucAndina, one of them with a zero rate, and one for RucSur on the same day.
    // The lookup must therefore filter by declarant as well as by date.
    base.execute(QStringLiteral("INSERT INTO TIPOCAMBIO VALUES (6, ?, '2009-03-02', '2.850', '2.853', '000000')"),
                 {RucAndina});
    base.execute(QStringLiteral("INSERT INTO TIPOCAMBIO VALUES (6, ?, '2009-03-03', '0.000', '0.000', '000000')"),
                 {RucAndina});
    base.execute(QStringLiteral("INSERT INTO TIPOCAMBIO VALUES (6, ?, '2009-03-02', '3.100', '3.105', '000000')"),
                 {RucSur});
    // RucSur is the declarant expected when the third argument of Get_TipoCambio is true.
    contexto.sRucImporta = RucSur;
    const struct {
        const char* fecha;
        bool importa;
        const char* tasa;
    } casos[] = {{"02/03/2009", false, "2.853"}, {"03/03/2009", false, ""}, {"04/03/2009", false, ""},
                 {"", false, ""},                {"02/03/2009", true, "3.105"}};
    // The second rate column is returned, 2.853 rather than 2.850. A stored 0.000, a day with no
    // row and an empty date all give an empty string. The import flag switches to RucSur's 3.105.
    for (const auto& caso : casos)
        EXPECT_EQ(ModCyV::Get_TipoCambio(contexto, s(caso.fecha), caso.importa), s(caso.tasa)) << caso.fecha;
}

TEST_F(MorvaneModCyVTest, PurchaseDateAndAmountsWorkTable)
{
    // Voucher 5's issue date comes back as dd/MM/yyyy, and a number with no voucher yields a null
    // QString.
    comprobante(RucAndina, QStringLiteral("200903"), 5);
    EXPECT_EQ(ModCyV::Get_FechaEmision(contexto, RucAndina, QStringLiteral("200903"), 5), s("10/03/2009"));
    EXPECT_EQ(ModCyV::Get_FechaEmision(contexto, RucAndina, QStringLiteral("200903"), 6), QString());

    // An empty TMP_IMPORTES gives an empty currency. After the two inserts destination 5 exists
    // and 1 does not, and the currency read is "2", as both inserted lines hold it.
    EXPECT_EQ(ModCyV::Get_Moneda_Importes(contexto), QString());
    base.execute(QStringLiteral("INSERT INTO TMP_IMPORTES VALUES ('5', '2', '1', '10.00', '0.00', '1.90', '0.00')"));
    base.execute(QStringLiteral("INSERT INTO TMP_IMPORTES VALUES ('5', '1', '2', '20.00', '0.00', '3.80', '0.00')"));
    EXPECT_TRUE(ModCyV::Existe_Destino(contexto, QStringLiteral("5")));
    EXPECT_FALSE(ModCyV::Existe_Destino(contexto, QStringLiteral("1")));
    EXPECT_EQ(ModCyV::Get_Moneda_Importes(contexto), s("2"));
}

TEST_F(MorvaneModCyVTest, FieldOfAnImportLine)
{
    // Fields are split on '|', counted from zero and trimmed, so " 01 " becomes 01. A number past
    // the last field or a negative one gives empty, and an empty number acts as 0.
    const QString linea = QStringLiteral(" 01 |F001|  123 |");
    const struct {
        const char* numero;
        const char* campo;
    } casos[] = {{"0", "01"}, {"1", "F001"}, {"2", "123"}, {"3", ""}, {"-1", ""}, {"", "01"}};
    for (const auto& caso : casos)
        EXPECT_EQ(ModCyV::Get_Campo(linea, s(caso.numero)), s(caso.campo)) << caso.numero;
    // The first field is 300 characters long, and the second field is still found after it.
    EXPECT_EQ(ModCyV::Get_Campo(QString(300, QLatin1Char('A')) + QStringLiteral("|B|"), QStringLiteral("1")), s("B"));
}

TEST_F(MorvaneModCyVTest, DetractionCertificates)
{
    // Today is fixed at 15/06/2010, so the certificate dated 15/07/2010 counts as a future date
    // and returns -3.
    fijaHoy(QDate(2010, 6, 15));
    const struct {
        const char* numero;
        int resultado;
        const char* queda;
    } casos[] = {
        {"1808A3100001234", 1, "1808A3100001234"},   // month A is October: 31/10/2008
        {"1808B3100001234", -1, "1808B3100001234"},  // month B is November: no 31st
        {" 180961500001234 ", 1, "180961500001234"},
        {"ABCDEFGH", -2, "ABCDEFGH"},
        {"1810715000012AB", -3, "1810715000012AB"},  // 15/07/2010 is after today
        {"180761500001234", -1, "180761500001234"},  // year 07 is before the new form
        {"2809615000012AB", -1, "2809615000012AB"},
        {"123", 1, "000000000000123"},
        {"0", -2, "000000000000000"},
    };
    for (const auto& caso : casos) {
        QString numero = s(caso.numero);
        // The number is passed by reference. Surrounding blanks are removed and a short number is
        // left-padded with zeros to 15 digits: 123 becomes 000000000000123, and 0 becomes fifteen
        // zeros, which is still rejected with -2.
        EXPECT_EQ(ModCyV::Valida_Constancia(numero), caso.resultado) << caso.numero;
        EXPECT_EQ(numero, s(caso.queda)) << caso.numero;
    }
}

TEST_F(MorvaneModCyVTest, PaymentMeansAndEntitiesLists)
{
    // Both catalogues are emptied so the lists below hold only the rows inserted here.
    base.execute(QStringLiteral("DELETE FROM PARAM WHERE Numero IN ('506', '944')"));
    for (const char* codigo : {"001", "003", "012", "099", "100"})
        param(QStringLiteral("506"), s(codigo), QStringLiteral("MEDIO ") + s(codigo) + QString(20, QLatin1Char(' ')));
    // A 120-character description with a flag at index 112: marcada carries '1' there and cerrada
    // carries '0'.
    QString marcada(120, QLatin1Char(' '));
    marcada.replace(0, 13, QStringLiteral("BANCO ABIERTO"));
    marcada[112] = QLatin1Char('1');
    QString cerrada = marcada;
    cerrada.replace(0, 13, QStringLiteral("BANCO CERRADO"));
    cerrada[112] = QLatin1Char('0');
    param(QStringLiteral("944"), QStringLiteral("02"), marcada);
    param(QStringLiteral("944"), QStringLiteral("03"), cerrada);

    QComboBox combo;
    // The fourth argument is an extra SQL condition with its bound values, the fifth the
    // description width. Width 9 keeps exactly MEDIO 001 and drops the trailing blanks. Code 099
    // is left out of the list.
    ModCyV::Carga_Combo_Funcion(contexto, combo, QStringLiteral("506"), {}, 9, 1, false);
    EXPECT_EQ(items(combo), (QStringList{s("001 MEDIO 001"), s("003 MEDIO 003"), s("012 MEDIO 012"), s("100 MEDIO 100")}));

    contexto.bExcedeMonto = true;
    bool excede = false;
    const auto excedeMonto = [&excede] { return excede; };
    // With bExcedeMonto set and the callback answering false, only 001 and 003 remain. The true
    // flag adds a first item of 75 blanks.
    ModCyV::Carga_Combo_Funcion(contexto, combo, QStringLiteral("506"), {}, 9, 1, true, excedeMonto);
    EXPECT_EQ(items(combo), (QStringList{QString(75, QLatin1Char(' ')), s("001 MEDIO 001"), s("003 MEDIO 003")}));
    excede = true;
    // When the callback answers true, 012 joins the list, while 100 stays out. No blank item
    // appears because the flag is false.
    ModCyV::Carga_Combo_Funcion(contexto, combo, QStringLiteral("506"), {}, 9, 1, false, excedeMonto);
    EXPECT_EQ(items(combo), (QStringList{s("001 MEDIO 001"), s("003 MEDIO 003"), s("012 MEDIO 012")}));

    contexto.sModoDetalle = QStringLiteral("NUEVO");
    // In NUEVO mode only the row flagged '1' at index 112 is listed. Width 13 gives the whole of
    // BANCO ABIERTO after the code and two blanks.
    ModCyV::Carga_Combo_Funcion(contexto, combo, QStringLiteral("944"), {}, 13, 1, false);
    EXPECT_EQ(items(combo), (QStringList{s("02  BANCO ABIERTO")}));
    contexto.sModoDetalle = QStringLiteral("MODIFICA");
    // In MODIFICA mode the extra condition excludes 02, and 03 is listed even though its flag is
    // '0'.
    ModCyV::Carga_Combo_Funcion(contexto, combo, QStringLiteral("944"), {QStringLiteral(" AND Argumento <> ?"), {s("02")}},
                                13, 1, false);
    EXPECT_EQ(items(combo), (QStringList{s("03  BANCO CERRADO")}));

    // Other catalogues: the code at 12 characters and two blanks.
    param(QStringLiteral("777"), QStringLiteral("A1"), QStringLiteral("DESCRIPCION LARGA DE PRUEBA"));
    // Width 11 cuts the description to DESCRIPCION, its first eleven characters.
    ModCyV::Carga_Combo_Funcion(contexto, combo, QStringLiteral("777"), {}, 11, 1, false);
    EXPECT_EQ(items(combo), (QStringList{s("A1            DESCRIPCION")}));
}

TEST_F(MorvaneModCyVTest, ANestedTransactionUndoesOnlyItsOwnWrites)
{
    const QString inserta = QStringLiteral("INSERT INTO CORREL_ID VALUES (6, ?, ?, 1)");
    // Nested calls share contexto's connection. The inner call returning false undoes only the
    // 200902 row. The inner call whose second insert repeats a key undoes its own 200903 row and
    // rethrows db::DbError, while the outer transaction stays open.
    const bool externa = ModCyV::En_Transaccion(contexto, [&] {
        contexto.Conexion.execute(inserta, {RucAndina, s("200901")});
        EXPECT_FALSE(ModCyV::En_Transaccion(contexto, [&] {
            contexto.Conexion.execute(inserta, {RucAndina, s("200902")});
            return false;
        }));
        EXPECT_THROW(ModCyV::En_Transaccion(contexto,
                                            [&] {
                                                contexto.Conexion.execute(inserta, {RucAndina, s("200903")});
                                                contexto.Conexion.execute(inserta, {RucAndina, s("200903")});
                                                return true;
                                            }),
                     db::DbError);
        EXPECT_TRUE(contexto.EnTransaccion);
        return true;
    });
    // The outer lambda returning true commits, leaving exactly the 200901 row for RucAndina and
    // EnTransaccion cleared.
    EXPECT_TRUE(externa);
    EXPECT_FALSE(contexto.EnTransaccion);
    EXPECT_EQ(filas(QStringLiteral("CORREL_ID"), RucAndina), 1);
    EXPECT_EQ(filas(QStringLiteral("CORREL_ID"), RucAndina, QStringLiteral("200901")), 1);
}

} // namespace
