// Catalogue lookups, the declarants a user may see, the list loaders, and
// the message texts of the table ERROR.

#include "Catalogos.h"
#include "ModFuncionesGenerales.h"
#include "TestInstallation.h"
#include "Utilidades.h"

#include <QComboBox>
#include <gtest/gtest.h>

using namespace ModFuncionesGenerales;

namespace {

QString s(const char* text) { return QString::fromUtf8(text); }

// A catalogue row's Funcion: blanks with the pieces at their 1-based positions.
QString funcion(std::initializer_list<std::pair<int, const char*>> pieces)
{
    // The row starts as 150 blanks, and each piece overwrites as many blanks as it has characters,
    // starting at its 1-based position. So {60, "1"} puts '1' at index 59, and the row keeps its
    // 150 characters.
    QString text(150, QLatin1Char(' '));
    for (const auto& [position, piece] : pieces) {
        const QString value = s(piece);
        text.replace(position - 1, value.size(), value);
    }
    return text;
}

QStringList items(const QComboBox& combo)
{
    QStringList list;
    for (int i = 0; i < combo.count(); ++i)
        list << combo.itemText(i);
    return list;
}

// A catalogue item: the code at its width and the description cut from Funcion.
QString item(const char* code, int width, const char* description, int length)
{
    // The expected text is built with the same Ajusta_Ancho the loaders use, so it follows their
    // padding. For example, item("03", 8, "AGROBANCO", 40) is the code at 8 characters followed by
    // the name at 40.
    return Utilidades::Ajusta_Ancho(s(code), width) + Utilidades::Ajusta_Ancho(s(description), length);
}

class CatalogosTest : public ::testing::Test {
protected:
    // Each test lays down the catalogue rows it reads, apart from the delivered ones.
    CatalogosTest()
    {
        // Before any login, the context's user is the one set up here: GetTipoUsuario gives "0"
        // for it, and it sees every RUC holder.
        installation.prepare(context, QStringLiteral("TRUVELOK"));
        // Only PARAM is emptied. The ERROR table keeps its delivered texts, which
        // DeliveredMessagesAreReadByFourDigitCode reads.
        context.Conexion.execute(QStringLiteral("DELETE FROM PARAM"));
    }

    // Correl_param stays empty unless given; only the signature tests set it, because
    // Get_Suma_Control_Param adds those values.
    void param(const char* numero, const char* argumento, const QString& text, const char* correl = "")
    {
        context.Conexion.execute(
            QStringLiteral("INSERT INTO PARAM (Numero, Argumento, Funcion, Correl_param) VALUES (?, ?, ?, ?)"),
            {s(numero), s(argumento), text, s(correl)});
    }

    void user(const char* usuario, int tipo)
    {
        context.Conexion.execute(QStringLiteral("INSERT INTO CLAVES (Usuario, Clave, Tipo, Disponible) VALUES (?, ?, ?, 1)"),
                                 {s(usuario), QStringLiteral("x"), tipo});
    }

    // Persons give their name in pieces (paternal, maternal, first) and leave Nombre empty, while
    // companies give only Nombre; Carga_Declarantes joins the pieces.
    void declarante(int tipo, const char* numero, const char* usuario, int tipoIngreso, const char* nombre,
                    const char* paterno = "", const char* materno = "", const char* nombre1 = "")
    {
        context.Conexion.execute(
            QStringLiteral("INSERT INTO CONT (Tip_doc_d, Doc_id_d, Usuario, Nombre, Apellido_p, Apellido_m, Nombre_1, "
                           "Tipo_ingreso) VALUES (?, ?, ?, ?, ?, ?, ?, ?)"),
            {tipo, s(numero), s(usuario), s(nombre), s(paterno), s(materno), s(nombre1), tipoIngreso});
    }

    // Four bank rows carry '1' at column 60, which the bound condition selects. Row 07 has blanks
    // in columns 1 to 15, so it sorts first by name and shows only its padded code.
    void bancos()
    {
        param("004", "01", funcion({{1, "BANCO CENTRAL"}, {60, "1"}}));
        param("004", "03", funcion({{1, "AGROBANCO"}, {60, "1"}}));
        param("004", "05", funcion({{1, "BANCO CERRADO"}, {60, "1"}}));
        param("004", "12", funcion({{1, "BANCO FUSIONADO"}}));
        param("004", "40", funcion({{1, "CAJA"}}));
        param("004", "99", funcion({{1, "OTROS BANCOS"}, {60, "1"}}));
        param("004", "07", funcion({{16, "SIN NOMBRE"}}));
    }

    void declarantes()
    {
        user("PEDRO", 1);
        declarante(6, "20123456786", "TRUVELOK", 1, "EMPRESA UNO SAC");
        declarante(6, "20999999991", "PEDRO", 1, "EMPRESA DOS SRL");
        declarante(6, "1234567890", "PEDRO", 1, "RUC CORTO");
        declarante(6, "12345678", "PEDRO", 2, "", "PEREZ", "", "JUAN");
        declarante(1, "40404040", "PEDRO", 2, "", "QUISPE", "MAMANI", "ROSA");
    }

    // Document type 6 with "11" at column 46: with this row, a user's RUC holders must have 11
    // digits, so PEDRO's 10-digit and 8-digit numbers drop out.
    void rucDeOnceDigitos() { param("044", "6", funcion({{1, "REGISTRO UNICO DE CONTRIBUYENTES"}, {46, "11"}, {130, "1"}})); }

    void login(const QString& usuario) { context.UsuarioActivo = usuario; }

    TestInstallation installation;
    ProgramContext context;
};

TEST_F(CatalogosTest, BankListLeavesOutClosedBanksAndOrdersByName)
{
    bancos();
    QComboBox combo;
    // With no empty first item (last argument false) and code width 8, the plain load gives 07, 03
    // and 01, ordered by name. 05, 12, 40 and 99 are left out.
    Carga_Combo_Param(context, combo, s("004"), {}, 40, 1, false);
    EXPECT_EQ(items(combo), (QStringList{s("07      "), item("03", 8, "AGROBANCO", 40), item("01", 8, "BANCO CENTRAL", 40)}));

    // The bank loader gives the same rows plus 99, still ordered by name, so OTROS BANCOS comes
    // last.
    Carga_Combo_Bancos(context, combo, s("004"), {}, 40, 1, false);
    EXPECT_EQ(items(combo), (QStringList{s("07      "), item("03", 8, "AGROBANCO", 40), item("01", 8, "BANCO CENTRAL", 40),
                                         item("99", 8, "OTROS BANCOS", 40)}));
}

TEST_F(CatalogosTest, ConditionNarrowsTheRowsWithItsBoundValues)
{
    bancos();
    QComboBox combo;
    // The condition is SQL text added to the catalogue's filter, together with its bound values.
    // Only rows with '1' at column 60 remain, so 07 drops out, 05 stays out, and names are cut to
    // 20.
    Carga_Combo_Bancos(context, combo, s("004"), {s(" AND substr(Funcion, 60, 1) = ?"), {s("1")}}, 20, 1, false);
    EXPECT_EQ(items(combo), (QStringList{item("03", 8, "AGROBANCO", 20), item("01", 8, "BANCO CENTRAL", 20),
                                         item("99", 8, "OTROS BANCOS", 20)}));
}

TEST_F(CatalogosTest, ResidenceCountryBoxLeavesOutPeru)
{
    param("510", "PE", funcion({{1, "PERU"}}));
    param("510", "US", funcion({{1, "ESTADOS UNIDOS"}}));
    param("510", "AR", funcion({{1, "ARGENTINA"}}));

    QComboBox residencia;
    // The combo's object name decides the filter: CboPaisRes leaves Peru out, while CboPaisEmi
    // keeps all three.
    residencia.setObjectName(s("CboPaisRes"));
    Carga_Combo_Param(context, residencia, s("510"), {}, 20, 1, true);
    // With the last argument true, the list starts with an item of 75 blanks. Codes of catalogue
    // 510 take 4 characters.
    EXPECT_EQ(items(residencia), (QStringList{QString(75, QLatin1Char(' ')), item("AR", 4, "ARGENTINA", 20),
                                              item("US", 4, "ESTADOS UNIDOS", 20)}));

    QComboBox emision;
    emision.setObjectName(s("CboPaisEmi"));
    Carga_Combo_Param(context, emision, s("510"), {}, 20, 1, false);
    EXPECT_EQ(emision.count(), 3);
    // Peru sorts third by name, after ARGENTINA and ESTADOS UNIDOS.
    EXPECT_EQ(emision.itemText(2), item("PE", 4, "PERU", 20));
}

TEST_F(CatalogosTest, PaymentMeansStartWithAnEmptyItemAndGoByCode)
{
    param("506", "009", funcion({{1, "EFECTIVO"}}));
    param("506", "001", funcion({{1, "DEPOSITO EN CUENTA"}}));
    QComboBox combo;
    Carga_Combo_Param(context, combo, s("506"), {}, 20, 1, true);
    // Catalogue 506 gets a further empty item after the 75 blanks, then its rows by code, 001
    // before 009.
    EXPECT_EQ(items(combo), (QStringList{QString(75, QLatin1Char(' ')), QString(), item("001", 8, "DEPOSITO EN CUENTA", 20),
                                         item("009", 8, "EFECTIVO", 20)}));
}

TEST_F(CatalogosTest, CodeListsUseTheirCodeWidths)
{
    for (const char* code : {"001", "002", "003", "098", "099"})
        param("506", code, funcion({{1, "MEDIO"}}));
    param("944", "001", funcion({{1, "BANCO A"}, {113, "1"}}));
    param("944", "002", funcion({{1, "BANCO B"}}));
    param("944", "099", funcion({{1, "OTROS"}, {113, "1"}}));
    param("512", "001", funcion({{1, "AZUCAR"}}));

    QComboBox combo;
    Carga_Combo_Param_Codigo(context, combo, s("506"), {}, 10, 1, false);
    // The code form is the code, one blank, then the name at width 10: "001 MEDIO     " is 3 + 1 +
    // 10 characters. Of the five codes, only 001, 003 and 098 come back.
    EXPECT_EQ(items(combo), (QStringList{s("001 MEDIO     "), s("003 MEDIO     "), s("098 MEDIO     ")}));

    Carga_Combo_Param_Codigo(context, combo, s("944"), {}, 10, 1, true);
    // Each load replaces the combo's items: here only the 75-blank item and 001 remain.
    EXPECT_EQ(items(combo), (QStringList{QString(75, QLatin1Char(' ')), s("001 BANCO A   ")}));

    Carga_Combo_Param_Codigo(context, combo, s("512"), {}, 10, 1, false);
    // Catalogue 512 puts eleven blanks after its code instead of one.
    EXPECT_EQ(items(combo), (QStringList{s("001") + QString(9 + 2, QLatin1Char(' ')) + s("AZUCAR    ")}));
}

TEST_F(CatalogosTest, FuncionPieceOfOneRow)
{
    param("044", "1", funcion({{1, "DOCUMENTO NACIONAL DE IDENTIDAD"}, {32, "DNI"}}));
    // Three characters from column 32 of row 044/1 give "DNI"; a missing argument gives an empty
    // text.
    EXPECT_EQ(Get_Funcion_Param(context, s("044"), s("1"), 3, 32), s("DNI"));
    EXPECT_EQ(Get_Funcion_Param(context, s("044"), s("9"), 3, 32), QString());
    // The code is trimmed before the lookup. Form 1 gives the name's first 30 characters, so the
    // 31-character DOCUMENTO NACIONAL DE IDENTIDAD loses its last D.
    EXPECT_EQ(Get_DescDocumento(context, s(" 1 "), 1), s("DOCUMENTO NACIONAL DE IDENTIDA"));
    // Form 2 gives the abbreviation with trailing blanks; an unknown document type gives an empty
    // text.
    EXPECT_EQ(Get_DescDocumento(context, s("1"), 2), s("DNI        "));
    EXPECT_EQ(Get_DescDocumento(context, s("4"), 2), QString());
}

TEST_F(CatalogosTest, UserTypeComesFromTheUsersTable)
{
    user("PEDRO", 1);
    // The user set up before login reads as "0". An unknown user and an empty user both read as
    // "1", the same as PEDRO's stored type 1.
    EXPECT_EQ(GetTipoUsuario(context), s("0"));
    login(s("PEDRO"));
    EXPECT_EQ(GetTipoUsuario(context), s("1"));
    login(s("NADIE"));
    EXPECT_EQ(GetTipoUsuario(context), s("1"));
    login(QString());
    EXPECT_EQ(GetTipoUsuario(context), s("1"));
}

TEST_F(CatalogosTest, AdministratorSeesEveryRucHolder)
{
    declarantes();
    QComboBox combo;
    Carga_Combo_Declarantes(context, combo);
    // Only type-6 holders show, sorted by number as text, so 12345678 comes before 1234567890.
    // Each number is padded to 13 characters before the name, so an empty Nombre leaves only the
    // padded number.
    EXPECT_EQ(items(combo), (QStringList{s("12345678     "), s("1234567890   RUC CORTO"),
                                         s("20123456786  EMPRESA UNO SAC"), s("20999999991  EMPRESA DOS SRL")}));
}

TEST_F(CatalogosTest, UserSeesHisOwnRucHoldersOfTheFixedLength)
{
    declarantes();
    rucDeOnceDigitos();
    login(s("PEDRO"));
    QComboBox combo;
    // The loader appends, so the item already there stays first.
    combo.addItem(s("ya estaba"));
    Carga_Combo_Declarantes(context, combo);
    // PEDRO sees only his 11-digit holder: his other numbers have other lengths, and TRUVELOK's
    // row is not his.
    EXPECT_EQ(items(combo), (QStringList{s("ya estaba"), s("20999999991  EMPRESA DOS SRL")}));
}

TEST_F(CatalogosTest, DeclarantStatementBindsTheUser)
{
    user("D'ARCY", 1);
    // An apostrophe in the user would break an inlined SQL literal, so the statement must carry
    // the user as a bound parameter, which the next checks confirm.
    declarante(6, "20555555551", "D'ARCY", 2, "", "D'ARCY", "", "ANA");
    declarante(6, "20666666661", "PEDRO", 2, "", "LUNA", "", "SOL");
    login(s("D'ARCY"));
    const SentenciaSQL sentencia = Get_SQL_Declarantes(context, QString());
    EXPECT_FALSE(sentencia.texto.contains(s("D'ARCY")));
    const db::Recordset rows = context.Conexion.query(sentencia.texto, sentencia.parametros);
    ASSERT_EQ(rows.recordCount(), 1);
    EXPECT_EQ(rows.text(s("Doc_id_d")), s("20555555551"));
}

TEST_F(CatalogosTest, ModuleOfPeopleSeesOnlyCompanies)
{
    declarantes();
    // With the module "0675", only the type-6 row with Tipo_ingreso 2 comes back; the type-1 row
    // and the Tipo_ingreso 1 rows do not.
    const SentenciaSQL sentencia = Get_SQL_Declarantes(context, s("0675"));
    const db::Recordset rows = context.Conexion.query(sentencia.texto, sentencia.parametros);
    ASSERT_EQ(rows.recordCount(), 1);
    EXPECT_EQ(rows.text(s("Doc_id_d")), s("12345678"));
}

TEST_F(CatalogosTest, DeclarantListComposesNamesAtFixedColumns)
{
    declarantes();
    param("044", "6", funcion({{1, "REGISTRO UNICO DE CONTRIBUYENTES"}, {32, "RUC"}}));
    param("044", "1", funcion({{1, "DOCUMENTO NACIONAL DE IDENTIDAD"}, {32, "DNI"}}));
    QComboBox lista;
    lista.addItem(s("old"));
    // Mode 0, with abbreviation 15, number 15 and name 30, removes the old item and returns all
    // five declarants. The type-1 holder comes first, then type-6 holders by number.
    Carga_Declarantes(context, lista, 0, 15, 30, true, 15);

    ASSERT_EQ(lista.count(), 5);
    const QString persona = lista.itemText(0);
    // The layout is abbreviation, number, then the name as "paternal maternal, first", followed by
    // 29 blanks and the document type, here "1".
    EXPECT_EQ(persona, Utilidades::Ajusta_Ancho(s("DNI"), 15) + Utilidades::Ajusta_Ancho(s("40404040"), 15)
                           + Utilidades::Ajusta_Ancho(s("QUISPE MAMANI, ROSA"), 30) + QString(29, QLatin1Char(' ')) + s("1"));
    const QString sinMaterno = lista.itemText(1);
    EXPECT_EQ(sinMaterno.mid(0, 15), Utilidades::Ajusta_Ancho(s("RUC"), 15));
    EXPECT_EQ(sinMaterno.mid(15, 15), Utilidades::Ajusta_Ancho(s("12345678"), 15));
    // An empty maternal name still leaves its blank, as in "PEREZ , JUAN".
    EXPECT_EQ(sinMaterno.mid(30, 30), Utilidades::Ajusta_Ancho(s("PEREZ , JUAN"), 30));
    EXPECT_EQ(sinMaterno.right(2), s(" 6"));
    EXPECT_EQ(lista.itemText(3).mid(30, 30), Utilidades::Ajusta_Ancho(s("EMPRESA UNO SAC"), 30));
}

TEST_F(CatalogosTest, DeclarantListOfAUserKeepsHisRowsOfTheFilter)
{
    declarantes();
    login(s("PEDRO"));
    QComboBox lista;
    // Mode 1 for PEDRO, with number 11, name 20 and no abbreviation, gives his two Tipo_ingreso 1
    // RUC holders by number. The 10-digit number gets one trailing blank.
    Carga_Declarantes(context, lista, 1, 11, 20, false, 0);
    EXPECT_EQ(items(lista), (QStringList{s("1234567890 ") + Utilidades::Ajusta_Ancho(s("RUC CORTO"), 20),
                                         s("20999999991") + Utilidades::Ajusta_Ancho(s("EMPRESA DOS SRL"), 20)}));

    // Mode 3 keeps only the 11-digit holder, and the list is cleared before the load.
    Carga_Declarantes(context, lista, 3, 11, 20, false, 0);
    EXPECT_EQ(items(lista), (QStringList{s("20999999991") + Utilidades::Ajusta_Ancho(s("EMPRESA DOS SRL"), 20)}));
}

TEST_F(CatalogosTest, ParameterSignatureSumsTheListedCatalogues)
{
    // Catalogue 981, argument 0463001, lists the catalogues to sum as three-character codes
    // separated by blanks.
    param("981", "0463001", funcion({{1, "004 506 944"}}));
    param("004", "01", QString(), "1");
    param("004", "02", QString(), "2");
    param("506", "001", QString(), "10");
    param("944", "001", QString(), "");
    param("944", "002", QString(), " 3");
    param("945", "001", QString(), "100");   // not listed
    // Each listed catalogue's number is multiplied by the sum of its Correl_param values: 4 × (1 +
    // 2) + 506 × 10 + 944 × (0 + 3) = 7904. An empty value counts 0, and " 3" counts 3.
    EXPECT_DOUBLE_EQ(Get_Suma_Control_Param(context), 4 * 3 + 506 * 10 + 944 * 3);
}

TEST_F(CatalogosTest, ParameterSignatureRoundsTheCatalogueCountToEven)
{
    // 13 characters: (13 + 1) / 4 - 1 = 2.5, taken as 2: three catalogues.
    param("981", "0463001", funcion({{1, "004 506 944 9"}}).trimmed());
    param("944", "001", QString(), "1");
    param("9", "001", QString(), "1000");   // the fourth, cut short, is not taken
    // Only 944 has rows, giving 944 × 1; 004 and 506 add nothing.
    EXPECT_DOUBLE_EQ(Get_Suma_Control_Param(context), 944);
}

TEST_F(CatalogosTest, ParameterSignatureWithoutItsCatalogueIsZero)
{
    param("004", "01", QString(), "1");
    // Without row 981 no catalogue is listed, so the sum is 0 even though 004 has values.
    EXPECT_DOUBLE_EQ(Get_Suma_Control_Param(context), 0);
}

TEST_F(CatalogosTest, DeliveredMessagesAreReadByFourDigitCode)
{
    for (int code : {1, 5, 7, 8, 9, 10, 38})
        EXPECT_FALSE(Get_MensajeError(context, code).isEmpty()) << code;
    // Codes are looked up as four-digit texts padded with zeros, so 5 reads the row "0005".
    EXPECT_EQ(Get_MensajeError(context, 5),
              context.Conexion.scalar(s("SELECT DescError FROM ERROR WHERE CodError = ?"), {s("0005")}).toString());
    // A code with no row gives an empty text, not an error.
    EXPECT_EQ(Get_MensajeError(context, 9999), QString());
}

TEST_F(CatalogosTest, TableExistsWhateverTheCase)
{
    for (const char* name : {"SPOOL", "spool", "Spool"})
        EXPECT_TRUE(Existe_Tabla(context, s(name))) << name;
    EXPECT_FALSE(Existe_Tabla(context, s("NO_EXISTE")));
}

} // namespace
