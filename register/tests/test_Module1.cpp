// The register's catalogue and rate routines.

#include "Instalacion.h"
#include "ModFuncionesGen.h"
#include "Module1.h"

#include <QComboBox>

using namespace prueba;

namespace {

// Pads the description to 80 characters and then appends the class, matching the value layout that
// Carga_TipoComprobante reads from table 233; the class defaults to "01".
QString tipoComprobante(const char* descripcion, const char* clase = "01")
{
    return s(descripcion).leftJustified(80, QLatin1Char(' ')) + s(clase);
}

class MorvaneModule1Test : public RegistroTest {
protected:
    // Inserts seven extra type codes into table 233 before prepara() runs, then sets sRuc to the
    // company that the data-based tests query.
    MorvaneModule1Test()
    {
        // The voucher types that the data-update program adds to the delivered ones.
        for (const char* codigo : {"34", "35", "36", "37", "55", "87", "88"})
            param(QStringLiteral("233"), s(codigo), tipoComprobante("DOCUMENTO DEL OPERADOR"));
        prepara();
        contexto.sRuc = RucAndina;
    }

    // Returns each entry's visible text in combo order.
    QStringList items(const QComboBox& lista)
    {
        QStringList textos;
        for (int i = 0; i < lista.count(); ++i)
            textos << lista.itemText(i);
        return textos;
    }

    // Keeps the first ancho characters, trimmed: two for voucher and person types, one for
    // document types. Trimming turns a blank leading entry into an empty string, as the sales
    // receipt rows expect.
    QStringList codigos(const QComboBox& lista, int ancho = 2)
    {
        QStringList textos;
        for (const QString& item : items(lista))
            textos << item.left(ancho).trimmed();
        return textos;
    }

    // Sets sOpcion first, because the class changes which types are listed. A new combo on each
    // call keeps entries from piling up across calls.
    QStringList tipos(const QString& clase, const QString& tipo, bool referencia, const QString& venta)
    {
        contexto.sOpcion = clase;
        QComboBox lista;
        Module1::Carga_TipoComprobante(contexto, tipo, lista, QStringLiteral("233"), referencia, venta);
        return codigos(lista);
    }
};

TEST_F(MorvaneModule1Test, TheIgvRateIsTheLatestOneNotAfterTheMonth)
{
    // Removes the delivered rows of table 998, so only the three rows inserted below can supply a
    // rate.
    base.execute(QStringLiteral("DELETE FROM PARAM WHERE Numero = '998'"));
    // Each key is the six-character rate key followed by a start date (20110301, 20160401); the
    // second token of the value is the rate.
    param(QStringLiteral("998"), QStringLiteral("010101020110301"), s("0 0.18 IGV - OPERACIONES INTERNAS - CTA. PROPIA"));
    param(QStringLiteral("998"), QStringLiteral("010101020160401"), s("0 0.17 IGV - OPERACIONES INTERNAS - CTA. PROPIA"));
    // Another rate key never counts.
    param(QStringLiteral("998"), QStringLiteral("020202020100101"), s("0 0.50 OTRO"));
    const struct {
        const char* mes;
        const char* tasa;
    } casos[] = {{"201012", ""}, {"201103", "0.18"}, {"201603", "0.18"}, {"201604", "0.17"}, {"209912", "0.17"}};
    for (const auto& caso : casos)
        EXPECT_EQ(Module1::Get_Tasa_IGV(contexto, s("010101"), s("998"), s(caso.mes)), s(caso.tasa)) << caso.mes;
}

TEST_F(MorvaneModule1Test, VoucherTypesFollowTheClassAndTheOperationType)
{
    // Exports: exactly the catalogue's codes among the export list.
    EXPECT_EQ(tipos(s("4"), s("01"), false, s("02")),
              QStringList({s("01"), s("03"), s("07"), s("08"), s("12"), s("34"), s("35"), s("36"), s("37")}));
    // Inland sales keep 12 and leave out 13, 14, 27, 55, 87, 88.
    const QStringList ventas = tipos(s("4"), s("01"), false, s("01"));
    EXPECT_TRUE(ventas.contains(s("12")));
    for (const char* fuera : {"13", "14", "27", "55", "87", "88", "04", "02", "50"})
        EXPECT_FALSE(ventas.contains(s(fuera))) << fuera;
    // The cancellation window leaves out 12 and may hold 55, 87 and 88.
    contexto.sAnula = QStringLiteral("ANULA");
    const QStringList anulacion = tipos(s("4"), s("01"), false, QString());
    EXPECT_FALSE(anulacion.contains(s("12")));
    EXPECT_TRUE(anulacion.contains(s("55")) && anulacion.contains(s("87")) && anulacion.contains(s("88")));
    contexto.sAnula.clear();

    // Purchases: inland types of class 01 without 96 and 99; imports.
    const QStringList internas = tipos(s("3"), s("01"), false, QString());
    EXPECT_TRUE(internas.contains(s("01")) && internas.contains(s("14")));
    EXPECT_FALSE(internas.contains(s("96")) || internas.contains(s("99")) || internas.contains(s("50")));
    EXPECT_EQ(tipos(s("3"), s("02"), false, QString()),
              QStringList({s("50"), s("52"), s("53"), s("54"), s("91"), s("97"), s("98")}));
}

TEST_F(MorvaneModule1Test, ReferenceTypesFollowTheNote)
{
    // nTipoComp[0] picks the note. 97 and 98 give the 91/97/98 trio, 91 gives 01/07/08, and 7
    // leaves out 07 and 08 from the purchase list.
    contexto.nTipoComp[0] = 97;
    EXPECT_EQ(tipos(s("3"), s("02"), true, QString()), QStringList({s("91"), s("97"), s("98")}));
    contexto.nTipoComp[0] = 98;
    EXPECT_EQ(tipos(s("3"), s("02"), true, QString()), QStringList({s("91"), s("97"), s("98")}));
    contexto.nTipoComp[0] = 91;
    EXPECT_EQ(tipos(s("3"), s("02"), true, QString()), QStringList({s("01"), s("07"), s("08")}));
    contexto.nTipoComp[0] = 7;
    const QStringList nota = tipos(s("3"), s("01"), true, QString());
    EXPECT_FALSE(nota.contains(s("07")) || nota.contains(s("08")));
    EXPECT_TRUE(nota.contains(s("01")) && nota.contains(s("03")));
    const QStringList venta = tipos(s("4"), s("01"), true, QString());
    EXPECT_FALSE(venta.contains(s("07")) || venta.contains(s("14")) || venta.contains(s("10")));
}

TEST_F(MorvaneModule1Test, ItemsAreTheCodeABlankAndTheDescription)
{
    contexto.sOpcion = QStringLiteral("3");
    QComboBox lista;
    Module1::Carga_TipoComprobante(contexto, s("01"), lista, s("233"), false, QString());
    // Items are the code, one blank and the description, and "00 OTROS" comes first.
    EXPECT_EQ(lista.itemText(0), s("00 OTROS"));
    EXPECT_TRUE(items(lista).contains(s("34 DOCUMENTO DEL OPERADOR")));

    QComboBox operaciones;
    Module1::Carga_Combo_Param(contexto, operaciones, s("500"));
    EXPECT_EQ(items(operaciones), QStringList({s("01 ADQUISICIONES INTERNAS"), s("02 IMPORTACIONES")}));
}

TEST_F(MorvaneModule1Test, RatesShowTheirPercentage)
{
    // The value is a description padded to 69 characters, then a rate field and a date. The item
    // shows the key's first five characters and the rate as a percentage: "09" shows as 09% and
    // "015" shows as 1.5%.
    param(s("512"), s("0010220131101"), s("AZUCAR").leftJustified(69, QLatin1Char(' ')) + s("09   01/01/0001"));
    param(s("512"), s("0350120121101"), s("BIENES EXONERADOS DEL IGV").leftJustified(69, QLatin1Char(' '))
                                            + s("015  01/01/0001"));
    QComboBox detraccion;
    Module1::Carga_Combo_Param(contexto, detraccion, s("512"));
    ASSERT_EQ(detraccion.count(), 2);
    // 163 blanks separate the description from the date in the shown text.
    EXPECT_EQ(detraccion.itemText(0), s("00102    09% AZUCAR") + QString(163, QLatin1Char(' ')) + s("01/01/0001"));
    EXPECT_TRUE(detraccion.itemText(1).startsWith(s("03501    1.5% BIENES EXONERADOS DEL IGV ")));

    QComboBox percepcion;
    Module1::Carga_Combo_Param(contexto, percepcion, s("511"));
    // Table 511 is not filled by this test, so its third entry comes from the prepared data.
    EXPECT_EQ(percepcion.itemText(2), s("03    0.5%  PERCEPCION AL AGENTE DE PERCEPCION - TASA ESPECIAL"));
}

TEST_F(MorvaneModule1Test, PersonTypesFollowTheVoucherType)
{
    const struct {
        const char* clase;
        const char* tipo;
        const char* operacion;
        QStringList esperados;
    } casos[] = {
        {"3", "14", "01", {s("02")}},
        {"3", "01", "01", {s("01"), s("02")}},
        {"3", "10", "01", {s("01"), s("03")}},
        {"3", "05", "01", {s("02"), s("03")}},
        {"4", "05", "01", {s("01"), s("02"), s("03")}},
        {"4", "17", "01", {s("02")}},
        {"3", "17", "01", {s("01"), s("02")}},
        {"3", "06", "01", {s("01"), s("02"), s("03")}},
        {"3", "50", "02", {s("01"), s("02"), s("03")}},
        // Sales receipts start with an empty choice.
        {"4", "03", "01", {QString(), s("01"), s("02")}},
        {"4", "12", "01", {QString(), s("01"), s("02")}},
        {"4", "12", "02", {s("01"), s("02"), s("03")}},
    };
    // sOpcion is set per row because the same voucher type gives different person types for class
    // 3 and class 4. For example, 05 lists two types under 3 and three under 4.
    for (const auto& caso : casos) {
        contexto.sOpcion = s(caso.clase);
        QComboBox lista;
        Module1::Carga_Combo_Param(contexto, lista, s("502"), s(caso.tipo), s(caso.operacion));
        EXPECT_EQ(codigos(lista), caso.esperados) << caso.clase << " " << caso.tipo << " " << caso.operacion;
    }
}

TEST_F(MorvaneModule1Test, DocumentTypesFollowThePersonType)
{
    const struct {
        const char* clase;
        const char* persona;
        const char* tipo;
        const char* operacion;
        bool todos;
        QStringList esperados;
    } casos[] = {
        {"3", "01", "01", "01", false, {s("-"), s("1"), s("2"), s("3"), s("4"), s("6"), s("7")}},
        {"3", "02", "01", "01", false, {s("6")}},
        {"3", "03", "50", "02", false, {s("7")}},
        {"3", "01", "04", "01", false, {s("-"), s("0"), s("1")}},
        // A customer of an export sale may carry any usable document.
        {"4", "02", "01", "02", false, {s("-"), s("1"), s("2"), s("3"), s("4"), s("6"), s("7")}},
        {"4", "02", "03", "02", false, {s("6")}},
        {"3", "01", "04", "01", true, {s("-"), s("1"), s("2"), s("3"), s("4"), s("6"), s("7")}},
    };
    for (const auto& caso : casos) {
        contexto.sOpcion = s(caso.clase);
        QComboBox lista;
        Module1::Carga_TipoDocumento(contexto, s(caso.persona), lista, s("044"), caso.todos, s(caso.tipo), s(caso.operacion));
        EXPECT_EQ(codigos(lista, 1), caso.esperados) << caso.persona << " " << caso.tipo;
    }
    contexto.sOpcion = s("3");
    QComboBox lista;
    Module1::Carga_TipoDocumento(contexto, s("02"), lista, s("044"), false, s("01"), s("01"));
    // The first 30 characters of the description, its blanks included.
    EXPECT_EQ(lista.itemText(0), s("6 REG. UNICO DE CONTRIBUYENTES  "));
}

TEST_F(MorvaneModule1Test, TotalOfAVoucherInSolesOrAtTheLastRate)
{
    // With no lines stored, the total is "0".
    EXPECT_EQ(Module1::Get_Total_Comprobante(contexto, s("200903"), 1, s("10/03/2009"), true), s("0"));
    // The two lines give 100.00 + 19.00 + 10.50 + 2.00 = 131.5. The empty, NULL and blank fields
    // add nothing.
    base.execute(QStringLiteral("INSERT INTO VAL_OPE_IMP VALUES (6, ?, '200903', 1, '1', '1', '1', '100.00', '', '19.00', "
                                "NULL, '000000')"),
                 {RucAndina});
    base.execute(QStringLiteral("INSERT INTO VAL_OPE_IMP VALUES (6, ?, '200903', 1, '2', '1', '2', '10.50', '0.00', "
                                "'2.00', ' ', '000000')"),
                 {RucAndina});
    base.execute(QStringLiteral("INSERT INTO TIPOCAMBIO VALUES (6, ?, '2009-03-10', '3.100', '3.200', '000000')"),
                 {RucAndina});
    // In dollars, 131.5 × 3.200 = 420.8, using the second rate column of the row for 2009-03-10.
    EXPECT_EQ(Module1::Get_Total_Comprobante(contexto, s("200903"), 1, s("10/03/2009"), true), s("131.5"));
    // One sum at the rate of the last line read, in dollars.
    EXPECT_EQ(Module1::Get_Total_Comprobante(contexto, s("200903"), 1, s("10/03/2009"), false), s("420.8"));
    // No rate for the date: rate 1.
    EXPECT_EQ(Module1::Get_Total_Comprobante(contexto, s("200903"), 1, s("11/03/2009"), false), s("131.5"));
}

TEST_F(MorvaneModule1Test, CustomsOfficesInDescriptionOrder)
{
    QComboBox lista;
    lista.addItem(s("viejo"));
    // The earlier "viejo" entry is gone, so the combo is cleared before loading. Entries come in
    // description order, with the code padded to 14 characters.
    ModFuncionesGen::Carga_Combo_Codigo(contexto, lista, s("508"), SentenciaSQL{s(" "), {}}, 40, 1, false);
    ASSERT_EQ(lista.count(), 22);
    EXPECT_EQ(lista.itemText(0), s("235           AEREA Y POSTAL DEL CALLAO"));
    EXPECT_EQ(lista.itemText(1), s("154           AREQUIPA"));
    // The extra condition filters on Argument, and true adds a leading entry of 75 blanks before
    // the single match.
    ModFuncionesGen::Carga_Combo_Codigo(contexto, lista, s("508"), SentenciaSQL{s(" AND Argumento = ?"), {s("019")}}, 40,
                                        1, true);
    EXPECT_EQ(items(lista), QStringList({QString(75, QLatin1Char(' ')), s("019           TUMBES")}));
}

} // namespace
