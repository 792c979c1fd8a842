// The declarant register's shared routines: the document check against
// catalogue 044, the document-type list, choosing a list entry, and the
// lookups of registered declarants.

#include "ModContrib.h"
#include "Main000.h"
#include "ModFuncionesGeneralesRostiv.h"
#include "RostivTest.h"

#include <QComboBox>
#include <QSignalSpy>

namespace {

class RostivRutinas : public RostivTest {
protected:
    // Types 8 and 9 carry 0 at position 49, so declarant lists leave them out. Type 9's data and
    // length types are not numbers.
    RostivRutinas()
    {
        // Positions: 1 name, 32 short name, 46 length, 49 for declarants,
        // 56 list order, 128 data type, 130 length type.
        tiposDocumento({
            {"1", funcion({{1, "LIBRETA ELECTORAL O DNI"}, {32, "DNI"}, {46, "08"}, {49, "1"}, {56, "03"}, {128, "0"}, {130, "1"}})},
            {"4", funcion({{1, "CARNET DE EXTRANJERIA"}, {32, "CARNET EXT."}, {46, "12"}, {49, "1"}, {56, "01"}, {128, "1"}, {130, "0"}})},
            {"6", funcion({{1, "REG. UNICO DE CONTRIBUYENTES"}, {32, "RUC"}, {46, "11"}, {49, "1"}, {56, "00"}, {128, "0"}, {130, "1"}})},
            {"7", funcion({{1, "PASAPORTE"}, {32, "PASAPORTE"}, {46, "12"}, {49, "1"}, {56, "02"}, {128, "1"}, {130, "0"}})},
            {"8", funcion({{1, "CARNET MILITAR"}, {32, "CARNET"}, {46, "08"}, {49, "0"}, {56, "04"}, {128, "0"}, {130, "0"}})},
            {"9", funcion({{1, "CEDULA"}, {32, "CEDULA"}, {46, "10"}, {49, "0"}, {56, "05"}, {128, "X"}, {130, "Y"}})},
        });
    }

    // Collects the combo's texts in their shown order.
    QStringList items(const QComboBox& combo)
    {
        QStringList list;
        for (int i = 0; i < combo.count(); ++i)
            list << combo.itemText(i);
        return list;
    }
};

// The check reads the length from position 46, the data type from 128 and the length type from
// 130. Type 1, with data type 0 and length type 1, needs exactly eight digits. Type 8, with length
// type 0, takes up to eight. Type 7, with data type 1, takes up to twelve of the alphanumeric
// class.
TEST_F(RostivRutinas, ValidaDocumentoFollowsTheCataloguesLengthAndDataType)
{
    struct Case { const char* tipo; const char* numero; bool valido; };
    const Case cases[] = {
        {"1", "12345678", true},
        {"1", "1234567", false},        // exact length: shorter fails
        {"1", "123456789", false},
        {"1", "1234567A", false},       // digits only, even at the right length
        {"01", "12345678", true},       // a leading zero finds code 1
        {" 1 ", "12345678", true},
        {"1", " 12345678 ", false},     // measured trimmed, but the blanks are not digits
        {"8", "1234567", true},         // length 8 as a maximum
        {"8", "12345678", true},
        {"8", "123456789", false},
        {"7", "AB-123 456", true},      // the alphanumeric class: letters, digits, blank and . , - & '
        {"7", "ab12", true},
        {"7", "AB/123", false},
        {"7", "1234567890123", false},
        {"9", "1234567890", true},      // flags that are not numbers count as 0
        {"9", "12345", true},
        {"9", "12345ABCDE", false},
        {"6", "20100070970", true},
        {"6", "2010007097", false},
        {"5", "12345678", false},       // a type the catalogue lacks
        {"", "12345678", false},
        {"1", "", false},
        {"1", "   ", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ModFuncionesGenerales::Valida_Documento(contexto, s(c.tipo), s(c.numero)), c.valido)
            << c.tipo << " [" << c.numero << "]";
}

// Only types with 1 at position 49, other than 6, are listed, ordered by position 56: 01 for type
// 4, 02 for 7, 03 for 1. Each entry is the two-digit code, "  -  ", the name padded to 60, then
// length, data type and length type separated by blanks.
TEST_F(RostivRutinas, TheDocumentTypeListFollowsTheCatalogueOrderWithoutTheRuc)
{
    QComboBox combo;
    QSignalSpy cambios(&combo, &QComboBox::currentIndexChanged);
    Main000::Carga_TiposDocumento(contexto, combo, Catalogo044::ParaDeclarante, false);

    const QStringList lista = items(combo);
    ASSERT_EQ(lista.size(), 3);
    EXPECT_TRUE(lista.at(0).startsWith(s("04  -  CARNET DE EXTRANJERIA")));
    EXPECT_TRUE(lista.at(1).startsWith(s("07  -  PASAPORTE")));
    EXPECT_TRUE(lista.at(2).startsWith(s("01  -  LIBRETA ELECTORAL O DNI")));
    // Name in 8-67, length in 68-69, data type in 71, length type in 73.
    EXPECT_EQ(lista.at(2).mid(7, 60), s("LIBRETA ELECTORAL O DNI").leftJustified(60));
    EXPECT_EQ(lista.at(2).mid(67), s("08 0 1"));
    EXPECT_EQ(lista.at(0).mid(67), s("12 1 0"));

    // Loading leaves nothing chosen and emits no index change.
    EXPECT_EQ(combo.currentIndex(), -1);
    EXPECT_EQ(cambios.count(), 0);

    // Passing true adds a fourth entry, a blank line of 75 characters, in first place.
    Main000::Carga_TiposDocumento(contexto, combo, 49, true);
    ASSERT_EQ(combo.count(), 4);
    EXPECT_EQ(combo.itemText(0), QString(75, QLatin1Char(' ')));
}

// Uses the installation's own catalogue instead of the fixture's. The list must be non-empty and
// no entry may start with "06", yet an eleven-digit RUC still validates and a nine-digit one does
// not.
TEST(RostivTiposEntregados, TheDeliveredDocumentTypesNeverListTheRuc)
{
    TestInstallation fresca;
    ContextoRostiv entregado;
    fresca.prepare(entregado);
    QComboBox combo;
    Main000::Carga_TiposDocumento(entregado, combo, Catalogo044::ParaDeclarante, false);
    ASSERT_GT(combo.count(), 0);
    for (int i = 0; i < combo.count(); ++i)
        EXPECT_FALSE(combo.itemText(i).startsWith(s("06"))) << combo.itemText(i).toStdString();
    EXPECT_TRUE(ModFuncionesGenerales::Valida_Documento(entregado, s("6"), s("20100070970")));
    EXPECT_FALSE(ModFuncionesGenerales::Valida_Documento(entregado, s("6"), s("201000709")));
}

TEST_F(RostivRutinas, SeleccionaComboChoosesTheEntryOfTheCodeOrLeavesTheLast)
{
    QComboBox combo;
    Main000::Carga_TiposDocumento(contexto, combo, Catalogo044::ParaDeclarante, false);
    QSignalSpy clicks(&combo, &QComboBox::currentIndexChanged);

    // The code "07" selects index 1, the pasaporte entry, and emits an index change.
    ModFuncionesGenerales::Selecciona_Combo(combo, s("07"), 2);
    EXPECT_EQ(combo.currentIndex(), 1);
    EXPECT_GT(clicks.count(), 0);

    // "05" is absent from the list, so the choice moves to index 2, the last entry, rather than
    // staying at 1.
    ModFuncionesGenerales::Selecciona_Combo(combo, s("05"), 2);
    EXPECT_EQ(combo.currentIndex(), 2);
}

TEST_F(RostivRutinas, RegisteredDeclarantsAreFoundWhoeverRegisteredThem)
{
    empresa(6, "20100070970", "PEREZ", "ALFA S.A.");

    // The number is matched trimmed, and the document type must match too.
    EXPECT_TRUE(ModFuncionesGenerales::Existe_Declarante(contexto, 6, s(" 20100070970 ")));
    EXPECT_FALSE(ModFuncionesGenerales::Existe_Declarante(contexto, 1, s("20100070970")));
    EXPECT_FALSE(ModFuncionesGenerales::Existe_Declarante(contexto, 6, s("20131312955")));

    // Both "6" and "06" find the declarant. The registering user, PEREZ, is returned even though
    // the fixture's user differs; an unknown RUC gives an empty string.
    EXPECT_EQ(Main000::Get_UsuarioDeclarante(contexto, s("6"), s("20100070970")), s("PEREZ"));
    EXPECT_EQ(Main000::Get_UsuarioDeclarante(contexto, s("06"), s("20100070970")), s("PEREZ"));
    EXPECT_EQ(Main000::Get_UsuarioDeclarante(contexto, s("6"), s("20131312955")), QString());
}

} // namespace

namespace {

// Catalogue 044 holds both "-" and "0"; a declarant of type 0 is listed once,
// under the short name of "0".
TEST_F(RostivRutinas, TheListShowsEachDeclarantOnce)
{
    tiposDocumento({{"-", funcion({{1, "VARIOS - SIN DOCUMENTO"}, {32, "SIN DOC."}})},
                    {"0", funcion({{1, "DOC.TRIB.NO DOMICILIADO S/RUC"}, {32, "DOC.TRIB.ND"}})},
                    {"6", funcion({{1, "REG. UNICO DE CONTRIBUYENTES"}, {32, "RUC"}})}});
    empresa(0, "A123", "TRUVELOK", "NO DOMICILIADO SA");
    empresa(6, "20100070970", "TRUVELOK", "ALFA S.A.");
    // SQL_Lista gives a statement text with its parameters, run directly on the connection. Each
    // row is reduced to "number|short type name".
    const SentenciaSQL lista = ModContrib::SQL_Lista(contexto);
    db::Recordset filas = contexto.Conexion.query(lista.texto, lista.parametros);
    QStringList vistos;
    for (; !filas.eof(); filas.moveNext())
        vistos << filas.text(s("Doc_id_d")) + QLatin1Char('|') + filas.text(s("TipoDoc")).trimmed();
    EXPECT_EQ(vistos, (QStringList{s("A123|DOC.TRIB.ND"), s("20100070970|RUC")}));
}

} // namespace
