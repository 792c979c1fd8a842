// The export-detail imports: the voucher head (normalisation, series rules
// by period, the lookup among the register's export sales) by tables of
// cases, and runs of the ".exp", ".du1" and ".t12" files over a fixture
// declaration: rows written and cleared, lodging guests removed, rejections
// with their messages.

#include "ImportacionExportaciones.h"
#include "ImportacionPrueba.h"

#include <gmock/gmock.h>

namespace prueba {
namespace {

using ImportacionExp::EstadoCorrida;
using ImportacionExportaciones::CabeceraComprobante;
using ::testing::ElementsAre;

class ExportacionesTest : public ImportacionTest {
protected:
    ExportacionesTest()
    {
        // Vouchers of type 01, series F001, whose correlative equals their number, all dated
        // 03/11/2023 in 202311 except number 60, which belongs to 202310.
        venta("202311", "01", "F001", n20("88"), 88, "2023-11-03");
        venta("202311", "01", "F001", n20("95"), 95, "2023-11-03");
        venta("202311", "01", "F001", n20("101"), 101, "2023-11-03");
        venta("202311", "01", "F001", n20("102"), 102, "2023-11-03");
        venta("202310", "01", "F001", n20("60"), 60, "2023-10-03");
        // A note of type 07 with correlative 7. The CDP_REFERENC rows below tie it to two vouchers
        // dated 06/11 and 03/11.
        venta("202311", "07", "F001", n20("7"), 7, "2023-11-05");
        base.execute(QStringLiteral("INSERT INTO CDP_REFERENC (Tip_doc_d, Doc_id_d, Periodo, Num_Correl, tip_doc_origen, "
                                    "num_serie_cdp, num_doc_origen, fec_emision) VALUES "
                                    "(6, ?, '202311', 7, '01', 'F001', '1', '2023-11-06'), "
                                    "(6, ?, '202311', 7, '01', 'F001', '2', '2023-11-03')"),
                     {RucImporta, RucImporta});
        // The rate for 03/11/2023. Lines on vouchers of that date are stored with Tip_Cambio
        // 3.710.
        cambio("2023-11-03", "3.71");
        // The one DUA in the register: FOB 5000, regularised on 10/11/2023. Both values limit the
        // DUA lines below.
        base.execute(QStringLiteral("INSERT INTO TMP_F0463DUA (num_dua, fec_embarque, fec_dua, Mto_FOB) "
                                    "VALUES ('1182023000101', '2023-11-02', '2023-11-10', '5000.00')"));
    }
};

// ---- The voucher head ----

struct CasoCabecera {
    const char* periodo;
    const char* tipo;
    int posicion;   // 2 series, 3 number (checked up to the lookup)
    const char* dato;
    const char* resultado;   // the value after the check, or the refusal code
    bool tipo12 = false;     // the type list of type 12 imports
};

// Each row of the table gets its own fixture, with the export sales above.
class CabeceraTest : public ExportacionesTest, public ::testing::WithParamInterface<CasoCabecera> {};

// Checks the period at 0 and the type at 1, then the series at 2 when the type passes. A passing
// series is rewritten in place, so 7 becomes 0007.
TEST_P(CabeceraTest, NormalisesOrRefusesTheField)
{
    const CasoCabecera& caso = GetParam();
    CabeceraComprobante cabecera(contexto, false,
                                 caso.tipo12 ? ImportacionExportaciones::TiposCDPTipo12 : ImportacionExportaciones::TiposCDP);
    EstadoCorrida e;
    QString periodo = s(caso.periodo);
    QString tipo = s(caso.tipo);
    // The period must pass, since the series rules for each type depend on it.
    ASSERT_TRUE(cabecera.Valida(periodo, 0, e));
    QString dato = s(caso.dato);
    bool valido = cabecera.Valida(tipo, 1, e);
    if (valido && caso.posicion >= 2)
        valido = cabecera.Valida(dato, 2, e);
    const QString esperado = s(caso.resultado);
    // A result of four characters from "01" is a refusal code.
    if (esperado.size() == 4 && esperado.startsWith(QLatin1String("01"))) {
        EXPECT_FALSE(valido);
        EXPECT_EQ(e.sCodError, esperado);
    } else {
        EXPECT_TRUE(valido) << e.sCodError.toStdString();
        EXPECT_EQ(dato, esperado);
    }
}

// The series rules change with the period: in 202306 type 01 takes FX12 and B001 but refuses E005,
// and 201007 takes E123 but refuses A001, which 201008 accepts. Type 34 is refused with 0128
// unless the type 12 list is used, and a malformed type gives 0127.
INSTANTIATE_TEST_SUITE_P(
    Series, CabeceraTest,
    ::testing::Values(
        CasoCabecera{"202311", "01", 2, "7", "0007"}, CasoCabecera{"202311", "12", 2, "AB-1", "AB-1"},
        CasoCabecera{"202306", "01", 2, "FX12", "FX12"}, CasoCabecera{"202306", "01", 2, "B001", "B001"},
        CasoCabecera{"202306", "01", 2, "E005", "0130"}, CasoCabecera{"202306", "01", 2, "AB12", "0130"},
        CasoCabecera{"201103", "03", 2, "B001", "B001"}, CasoCabecera{"201103", "03", 2, "BB01", "0130"},
        CasoCabecera{"201301", "01", 2, "F123", "F123"}, CasoCabecera{"201301", "01", 2, "1", "0001"},
        CasoCabecera{"201301", "01", 2, "FA01", "FA01"}, CasoCabecera{"201301", "01", 2, "E001", "E001"},
        CasoCabecera{"201301", "01", 2, "E002", "0130"}, CasoCabecera{"201301", "01", 2, "BA01", "0130"},
        CasoCabecera{"201301", "07", 2, "B001", "B001"}, CasoCabecera{"201301", "07", 2, "BA01", "BA01"},
        CasoCabecera{"201301", "07", 2, "EB01", "EB01"}, CasoCabecera{"201301", "07", 2, "EA01", "0130"},
        CasoCabecera{"201301", "08", 2, "SX01", "SX01"}, CasoCabecera{"201301", "08", 2, "AX01", "0130"},
        CasoCabecera{"201008", "01", 2, "A001", "A001"}, CasoCabecera{"201008", "01", 2, "AB01", "0130"},
        CasoCabecera{"201007", "01", 2, "E123", "E123"}, CasoCabecera{"201007", "01", 2, "A001", "0130"},
        CasoCabecera{"200812", "01", 2, "E001", "0130"}, CasoCabecera{"200812", "01", 2, "12", "0012"},
        CasoCabecera{"202311", "01", 2, "F0012", "F0012"}, CasoCabecera{"202311", "01", 2, "F-1", "0130"},
        CasoCabecera{"202311", "97", 2, "12", "0012"}, CasoCabecera{"202311", "97", 2, "12345", "0130"},
        CasoCabecera{"202311", "97", 2, "A1", "0130"}, CasoCabecera{"202311", "34", 2, "1", "0128"},
        CasoCabecera{"202311", "34", 2, "1", "0001", true}, CasoCabecera{"202311", "1", 2, "1", "0127"},
        CasoCabecera{"202311", "0A", 2, "1", "0127"}, CasoCabecera{"202311", "12", 2, "A/1", "0130"},
        CasoCabecera{"202311", "12", 2, "ABCDEFGHIJKLMNOPQRSTU", "0130"}));

// Checks the period, then the voucher number, which includes the lookup.
TEST_F(ExportacionesTest, PeriodAndNumberChecks)
{
    const struct {
        bool mismoPeriodo;
        int posicion;
        const char* dato;
        const char* codigo;
    } casos[] = {{true, 0, "202311", ""},  {true, 0, "202310", "0126"}, {false, 0, "202310", ""},
                 {true, 0, "2023110", "0125"}, {true, 0, "", "0125"},     {true, 0, "2023AB", "0125"}};
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.dato);
        CabeceraComprobante cabecera(contexto, caso.mismoPeriodo, ImportacionExportaciones::TiposCDP);
        EstadoCorrida e;
        QString dato = s(caso.dato);
        // Valid exactly when the case expects no code, and sCodError must then stay empty.
        EXPECT_EQ(cabecera.Valida(dato, caso.posicion, e), !*caso.codigo);
        EXPECT_EQ(e.sCodError, s(caso.codigo));
    }
    EXPECT_EQ(ImportacionExp::Mensaje_Codigo(QStringLiteral("0126"), {}),
              s("El periodo del CDP de venta externa debe ser igual al periodo de la declaración"));

    // The number: zero-filled and found; type 12 as typed.
    venta("202311", "12", QStringLiteral("AB-1"), QStringLiteral("N-77"), 120, "2023-11-03");
    const struct {
        const char* tipo;
        const char* serie;
        const char* numero;
        const char* resultado;
    } numeros[] = {{"01", "F001", "88", "00000000000000000088"}, {"12", "AB-1", "N-77", "N-77"},
                   {"01", "F001", "", "0131"}, {"01", "F001", "123456789012345678901", "0131"},
                   {"01", "F001", "12A", "0131"}, {"01", "F001", "89", "0154"}};
    for (const auto& caso : numeros) {
        SCOPED_TRACE(caso.numero);
        CabeceraComprobante cabecera(contexto, true, ImportacionExportaciones::TiposCDP);
        EstadoCorrida e;
        QStringList campos = {QStringLiteral("202311"), s(caso.tipo), s(caso.serie), s(caso.numero)};
        bool valido = true;
        // Checks the fields in order and stops at the first refusal, since the type decides which
        // rules the series and number follow.
        for (int p = 0; p < 4 && valido; ++p)
            valido = cabecera.Valida(campos[p], p, e);
        // 89 is well formed but not among the export sales, so the lookup refuses it with 0154.
        // Empty, 21-character or non-numeric numbers fail with 0131.
        if (s(caso.resultado).startsWith(QLatin1String("01")) && s(caso.resultado).size() == 4) {
            EXPECT_FALSE(valido);
            EXPECT_EQ(e.sCodError, s(caso.resultado));
        } else {
            EXPECT_TRUE(valido) << e.sCodError.toStdString();
            EXPECT_EQ(campos[3], s(caso.resultado));
        }
    }
}

TEST_F(ExportacionesTest, TheLookupFindsOnlyExportSalesOfTheDeclarant)
{
    venta("202311", "01", "F002", n20("1"), 201, "2023-11-07", "02", "4", "0");   // annulled
    venta("202311", "01", "F002", n20("2"), 202, "2023-11-07", "02", "3");        // a purchase
    venta("202311", "01", "F002", n20("3"), 203, "2023-11-07", "01");             // a domestic sale
    CabeceraComprobante cabecera(contexto, true, ImportacionExportaciones::TiposCDP);
    EXPECT_TRUE(cabecera.Existe_Ventas_Externas(QStringLiteral("202311"), QStringLiteral("01"), QStringLiteral("F002"), n20("1")));
    // A successful lookup fills the correlative and the issue date as day/month/year. A plain
    // voucher has no reference date.
    EXPECT_EQ(cabecera.correlativo(), 201);
    EXPECT_EQ(cabecera.fechaEmision(), QStringLiteral("07/11/2023"));
    EXPECT_EQ(cabecera.fechaReferencia(), QString());
    // A purchase and a domestic sale are not export sales, so both lookups fail.
    for (const char* numero : {"2", "3"})
        EXPECT_FALSE(cabecera.Existe_Ventas_Externas(QStringLiteral("202311"), QStringLiteral("01"), QStringLiteral("F002"),
                                                     n20(numero)));
    // A failed lookup resets the correlative to 0.
    EXPECT_EQ(cabecera.correlativo(), 0);
    // A note: the earliest date of the vouchers it names.
    EXPECT_TRUE(cabecera.Existe_Ventas_Externas(QStringLiteral("202311"), QStringLiteral("07"), QStringLiteral("F001"), n20("7")));
    EXPECT_EQ(cabecera.fechaEmision(), QStringLiteral("05/11/2023"));
    // The note's reference date is 03/11/2023, the earlier of its two vouchers.
    EXPECT_EQ(cabecera.fechaReferencia(), QStringLiteral("03/11/2023"));
    // Values are bound: an apostrophe finds nothing and breaks nothing.
    EXPECT_FALSE(cabecera.Existe_Ventas_Externas(QStringLiteral("202311' OR '1'='1"), QStringLiteral("01"),
                                                 QStringLiteral("F001"), n20("88")));
}

// ---- Exports without detail ----

TEST_F(ExportacionesTest, AnExportWithoutDetailReplacesTheFormerTypeAndItsGuests)
{
    // Voucher 88 starts with a type 08 row and two guests. Voucher 95 has a guest but no row.
    exporta(88, "08");
    huesped(88, "P1");
    huesped(88, "P2");
    huesped(95, "P3");
    // Type 8 fails the type check, the 202310 line fails the period check, and number 99 is not
    // among the sales.
    corre<ImportacionExportaciones::Transferencia_Exp_SIN_DETALLE>(
        QStringLiteral(".exp"), {s("202311|01|F001|88|09|"), s("202311|01|F001|95|10|"), s("202311|01|F001|101|8|"),
                                 s("202310|01|F001|60|09|"), s("202311|01|F001|99|09|")});

    EXPECT_EQ(columna(88, "Tip_Exportacion"), QStringLiteral("09"));
    // Every column of the other export kinds is emptied on the row that was updated.
    for (const char* limpia : {"Num_Dua", "Mto_Fob_Fact", "Mto_Fob_Parte", "Por_Particip", "Num_Ruc_Oper",
                               "Num_const_Swap", "Cod_Banco_Swap", "Fec_Ejec_Swap", "Ctd_Metal_Swap", "Cod_Unid_Swap",
                               "Num_Ruc_Swap", "Num_dua_def", "Mto_Fob_fact_def", "fec_embarque_def",
                               "fec_regulariz_def", "Num_dua_tem", "Mto_Fob_fact_tem", "fec_regulariz_tem", "Tip_Cambio"})
        EXPECT_EQ(columna(88, limpia), QString()) << limpia;
    // Both status flags go back to 0.
    EXPECT_EQ(columna(88, "Est_Ruc_Oper"), QStringLiteral("0"));
    EXPECT_EQ(columna(88, "Est_Ruc_Swap"), QStringLiteral("0"));
    // All of 88's guests are removed along with its former type.
    EXPECT_EQ(huespedes(88), 0);
    // A voucher without a row gets its keys and the type, and keeps others' guests.
    EXPECT_EQ(columna(95, "Tip_Exportacion"), QStringLiteral("10"));
    EXPECT_EQ(columna(95, "Num_Dua"), QStringLiteral("<null>"));
    // 95 had no row before, so its one guest stays.
    EXPECT_EQ(huespedes(95), 1);
    // 101 was rejected, so it has no row at all.
    EXPECT_EQ(columna(101, "Tip_Exportacion"), QStringLiteral("<none>"));
    EXPECT_THAT(mensajes(RucImporta + QStringLiteral(".Err")),
                ElementsAre(s("El tipo de exportacion no es válido"),
                            s("El periodo del CDP de venta externa debe ser igual al periodo de la declaración"),
                            s("Comprobante no existe en ventas externas")));
    EXPECT_THAT(etiquetas, ElementsAre(QStringLiteral("2 Transferidos"), QStringLiteral("3 Rechazados")));
    EXPECT_THAT(recargas, ElementsAre(ImportacionExp::Lista::Exporta));

    // The same file again updates the same rows and counts them again.
    corre<ImportacionExportaciones::Transferencia_Exp_SIN_DETALLE>(
        QStringLiteral(".exp"), {s("202311|01|F001|88|09|"), s("202311|01|F001|95|10|")});
    // Running the same lines again counts both as transferred once more, while the table still
    // holds only two rows.
    EXPECT_THAT(etiquetas, ElementsAre(QStringLiteral("2 Transferidos"), QStringLiteral("0 Rechazados")));
    EXPECT_EQ(base.scalar(QStringLiteral("SELECT count(*) FROM TMP_F0463EXPORTA")).toInt(), 2);
}

TEST_F(ExportacionesTest, AFileWithoutItsFieldCountIsRefusedWhole)
{
    // The second line has one field too many, so the whole file is refused and even the good first
    // line is not stored.
    corre<ImportacionExportaciones::Transferencia_Exp_SIN_DETALLE>(
        QStringLiteral(".exp"), {s("202311|01|F001|88|09|"), s("202311|01|F001|95|10|extra|")});
    EXPECT_EQ(columna(88, "Tip_Exportacion"), QStringLiteral("<none>"));
    ASSERT_EQ(responder.boxes().size(), 1);
    EXPECT_EQ(responder.boxes().first().text, s("El archivo de importación no tiene el número de campos correctos"));
    // The labels for a refused file use their own padded form, not the one used when lines are
    // counted.
    EXPECT_THAT(etiquetas, ElementsAre(QStringLiteral("0          Reg. Transferidos"),
                                       QStringLiteral("0          Reg. Rechazados")));
}

// ---- Exports with DUA ----

TEST_F(ExportacionesTest, ExportsWithDuaAreStoredOrRejectedWithTheirReason)
{
    // Voucher 95 starts as type 08 with a guest, and every row gets a swap value, so the clearing
    // can be seen.
    exporta(95, "08");
    huesped(95, "P1");
    base.execute(QStringLiteral("UPDATE TMP_F0463EXPORTA SET Num_const_Swap = 'X'"));
    // Its date, 12/11, is after the DUA's 10/11 regularisation, so its line is refused.
    venta("202311", "01", "F001", n20("103"), 103, "2023-11-12");   // issued after the DUA's regularisation
    cambio("2023-11-12", "3.72");
    venta("202310", "07", "F001", n20("8"), 8, "2023-10-05");       // a note of another month
    // 20 lines: 88, 95 and note 7 are stored and the other 17 are rejected, in the order of the
    // messages. 102's FOB of 2000 fails because it would take the DUA's total to 1000 + 2000.5 +
    // 2000 = 5000.5, above 5000.
    const QStringList lineas = {
        s("202311|01|F001|88|01|1182023000101|1000||||"),
        s("202311|01|F001|95|04|1182023000101|2000.5|1500|50|20100000001|"),
        s("202311|01|F001|101|01|1182023000999|10||||"),
        s("202311|07|F001|7|01|1182023000999|10||||"),
        s("202311|01|F001|102|01|1182023000101|2000||||"),
        s("202311|01|F001|101|01|1182023000101|||||"),
        s("202311|01|F001|101|03|1182023000101|10|11|||"),
        s("202311|01|F001|101|01|1182023000101|10|1|||"),
        s("202311|01|F001|101|04|1182023000101|10|5|100.5|20100000001|"),
        s("202311|01|F001|101|04|1182023000101|10|5|1000|20100000001|"),
        s("202311|01|F001|101|04|1182023000101|10|5|0|20100000001|"),
        s("202311|01|F001|101|04|1182023000101|10|5|10|2010000000|"),
        s("202311|01|F001|101|01|1182023000101|10||5||"),
        s("202311|01|F001|101|01|1182023000101|10|||2010|"),
        s("202311|01|F001|101|06|1182023000101|10||||"),
        s("202311|01|F001|101|01|118202300010|10||||"),
        s("202311|01|F001|101|01|9992023000101|10||||"),
        s("202311|01|F001|101|01|1181899000101|10||||"),
        s("202311|01|F001|103|01|1182023000101|10||||"),
        s("202310|07|F001|8|01|1182023000101|10||||"),
    };
    // Its rejections go to the files named with the DU1 suffix.
    corre<ImportacionExportaciones::Transferencia_EXP_DUA>(QStringLiteral(".du1"), lineas);

    EXPECT_THAT(
        mensajes(RucImporta + QStringLiteral("DU1.Err")),
        ElementsAre(s("La declaración única de Aduanas(DUA) no existe en el padrón de DUAS"),
                    s("La suma total del valor FOB facturado de la exp. en dólares debe ser menor o igual al valor FOB "
                      "de la DUA."),
                    s("El valor FOB facturado de la exportación en dólares  no es válido"),
                    s("El valor FOB facturado de la exportación en dólares debe ser mayor o igual al valor FOB por la "
                      "parte de la mercadería que es propietario en dólares."),
                    s("El valor FOB de la parte de la mercadería que es propietario en dólares  debe estar vacío."),
                    s("El porcentaje de participación debe ser debe ser mayor a cero y menor o igual a 100"),
                    s("El porcentaje de participación  debe tener diez dígitos enteros y dos decimales"),
                    s("El porcentaje de participación debe ser debe ser mayor a cero y menor o igual a 100"),
                    s("El RUC del operador no tiene la longitud establecida"),
                    s("El porcentaje de participación  debe estar vacío."),
                    s("El RUC del operador debe estar vacío."), s("El tipo de exportacion no es válido"),
                    s("La declaración única de Aduanas(DUA) debe tener 13 dígitos"),
                    s("La declaración única de Aduanas(DUA) no existe"),
                    s("El año de la declaración única de Aduanas(DUA) no es válido"),
                    s("La fecha de regularización de la DUA debe ser mayor o igual a la fecha de emisión del CDP"),
                    s("Las notas de crédito/débito deben pertenecer al periodo de la declaración")));
    EXPECT_THAT(etiquetas, ElementsAre(QStringLiteral("3 Transferidos"), QStringLiteral("17 Rechazados")));

    EXPECT_EQ(columna(88, "Tip_Exportacion"), QStringLiteral("01"));
    EXPECT_EQ(columna(88, "Num_Dua"), QStringLiteral("1182023000101"));
    EXPECT_EQ(columna(88, "Mto_Fob_Fact"), QStringLiteral("1000.00"));
    // Voucher 88 is dated 03/11, so its rate is 3.710.
    EXPECT_EQ(columna(88, "Tip_Cambio"), QStringLiteral("3.710"));
    EXPECT_EQ(columna(88, "Mto_Fob_Parte"), QStringLiteral("<null>"));
    // Type 04 over a former type 08: its part, share and operator (whose
    // number fails the check), the other kinds' columns cleared, its guests gone.
    EXPECT_EQ(columna(95, "Tip_Exportacion"), QStringLiteral("04"));
    EXPECT_EQ(columna(95, "Mto_Fob_Fact"), QStringLiteral("2000.50"));
    EXPECT_EQ(columna(95, "Mto_Fob_Parte"), QStringLiteral("1500.00"));
    EXPECT_EQ(columna(95, "Por_Particip"), QStringLiteral("50.00"));
    EXPECT_EQ(columna(95, "Num_Ruc_Oper"), QStringLiteral("20100000001"));
    EXPECT_EQ(columna(95, "Est_Ruc_Oper"), QStringLiteral("1"));
    EXPECT_EQ(columna(95, "Num_const_Swap"), QString());
    EXPECT_EQ(columna(95, "Num_dua_def"), QString());
    EXPECT_EQ(columna(95, "Est_Ruc_Swap"), QStringLiteral("0"));
    EXPECT_EQ(huespedes(95), 0);
    // A credit note whose DUA is not in the list, with the rate of the
    // earliest voucher it names.
    EXPECT_EQ(columna(7, "Num_const_Swap"), QStringLiteral("DUA"));
    EXPECT_EQ(columna(7, "Num_Dua"), QStringLiteral("1182023000999"));
    EXPECT_EQ(columna(7, "Tip_Cambio"), QStringLiteral("3.710"));

    // The same file again: the same rows, every stored line counted again.
    corre<ImportacionExportaciones::Transferencia_EXP_DUA>(QStringLiteral(".du1"), lineas);
    EXPECT_THAT(etiquetas, ElementsAre(QStringLiteral("3 Transferidos"), QStringLiteral("17 Rechazados")));
    EXPECT_EQ(columna(95, "Mto_Fob_Fact"), QStringLiteral("2000.50"));
    // A second run updates the same three rows, and every stored line is counted again.
    EXPECT_EQ(base.scalar(QStringLiteral("SELECT count(*) FROM TMP_F0463EXPORTA")).toInt(), 3);
}

TEST_F(ExportacionesTest, WithoutARateTheLineNamesTheDate)
{
    // With no rates at all, the line fails only because its voucher date has no rate.
    base.execute(QStringLiteral("DELETE FROM TIPOCAMBIO"));
    corre<ImportacionExportaciones::Transferencia_EXP_DUA>(
        QStringLiteral(".du1"), {s("202311|01|F001|88|01|1182023000101|1000||||")});
    EXPECT_EQ(bytes(RucImporta + QStringLiteral("DU1.Log")), QByteArray("202311|01|F001|88|01|1182023000101|1000||||\r\n"));
    // The 17-character key 202311-01-F001-88 is padded with 15 blanks to 32, and the message names
    // the voucher's date.
    EXPECT_EQ(bytes(RucImporta + QStringLiteral("DU1.Err")),
              QByteArray("202311-01-F001-88") + QByteArray(15, ' ')
                  + " Debe registrar el tipo de cambio para la fecha 03/11/2023\r\n");
    // The rejection is kept under report CDP027.
    EXPECT_EQ(base.scalar(QStringLiteral("SELECT count(*) FROM SPOOL WHERE CodRep = 'CDP027'")).toInt(), 1);
}

TEST_F(ExportacionesTest, AFailedWriteLeavesTheRowAsItWas)
{
    exporta(88, "08");
    huesped(88, "P1");
    // The guests cannot be removed: the line's row change goes back too.
    base.execute(QStringLiteral("CREATE TRIGGER guarda BEFORE DELETE ON TMP_F0463HOSPEDAJE "
                                "BEGIN SELECT RAISE(ABORT, 'no'); END"));
    // The new type is written and then removing the guests is aborted, so the line's whole change
    // is undone.
    corre<ImportacionExportaciones::Transferencia_Exp_SIN_DETALLE>(QStringLiteral(".exp"),
                                                                   {s("202311|01|F001|88|09|")});
    EXPECT_EQ(columna(88, "Tip_Exportacion"), QStringLiteral("08"));
    EXPECT_EQ(columna(88, "Num_Dua"), QStringLiteral("X"));
    EXPECT_EQ(huespedes(88), 1);
    // Not counted as transferred. The message starts with Error Tecnico, capitalised unlike the
    // DUA import's.
    EXPECT_EQ(estado.transferidos, 0);
    EXPECT_FALSE(contexto.Conexion.inTransaction());
    ASSERT_EQ(responder.boxes().size(), 1);
    EXPECT_TRUE(responder.boxes().first().text.startsWith(QStringLiteral("Error Tecnico: ")));
}

// ---- Temporary to definitive exports ----

TEST_F(ExportacionesTest, TemporaryToDefinitiveExports)
{
    // 95 starts as a type 01 row, so the clearing of type 01 columns can be checked.
    exporta(95, "01");
    // Nine lines: 95 and 101 are stored and seven are rejected, in the order of the messages. 88
    // has no definitive DUA, 9992023000077 is not a known temporary DUA, 5/11 and 31/11 are not
    // valid dates, and year 2024 does not fit period 202311.
    const QStringList lineas = {
        s("202311|01|F001|95|1182023000101|2500|05/11/2023|12/11/2023|1182023000077|08/11/2023|"),
        s("202311|01|F001|88||2500|05/11/2023|12/11/2023|1182023000077|08/11/2023|"),
        s("202311|01|F001|101|1182023000101||05/11/2023|01/11/2023|1182023000077|08/11/2023|"),
        s("202311|01|F001|102|1182023000101|10|05/11/2023|12/11/2023|9992023000077|08/11/2023|"),
        s("202311|01|F001|102|1182023000101|10|25/11/2023|12/11/2023|1182023000077|08/11/2023|"),
        s("202311|01|F001|102|1182023000101|10|5/11/2023|12/11/2023|1182023000077|08/11/2023|"),
        s("202311|01|F001|102|1182023000101|10|05/11/2023|31/11/2023|1182023000077|08/11/2023|"),
        s("202311|01|F001|102|1182023000101|10|05/11/2023|12/11/2023|1182023000077|01/01/1849|"),
        s("202311|01|F001|102|1182024000101|10|05/11/2023|12/11/2023|1182023000077|08/11/2023|"),
    };
    corre<ImportacionExportaciones::Transferencia_EXP_Tipo12>(QStringLiteral(".t12"), lineas);

    EXPECT_THAT(mensajes(RucImporta + QStringLiteral("T12.Err")),
                ElementsAre(s("La declaración única de Aduanas(DUA) definitiva debe tener 13 dígitos"),
                            s("La declaración única de Aduanas(DUA) temporal no existe"),
                            s("La Fecha de Embarque no puede ser mayor a la fecha del sistema"),
                            s("La Fecha de Embarque no es válida "),
                            s("La Fecha de regularización de la DUA definitiva no es válida "),
                            s("La Fecha de regularización de la DUA temporal no es válida"),
                            s("El año de la declaración única de Aduanas(DUA) definitiva  no es válido")));
    EXPECT_EQ(columna(95, "Tip_Exportacion"), QStringLiteral("12"));
    EXPECT_EQ(columna(95, "Num_dua_def"), QStringLiteral("1182023000101"));
    EXPECT_EQ(columna(95, "Mto_Fob_fact_def"), QStringLiteral("2500.00"));
    EXPECT_EQ(columna(95, "fec_embarque_def"), QStringLiteral("05/11/2023"));
    EXPECT_EQ(columna(95, "fec_regulariz_def"), QStringLiteral("12/11/2023"));
    EXPECT_EQ(columna(95, "Num_dua_tem"), QStringLiteral("1182023000077"));
    EXPECT_EQ(columna(95, "fec_regulariz_tem"), QStringLiteral("08/11/2023"));
    // The rate comes from voucher 95's date, 03/11.
    EXPECT_EQ(columna(95, "Tip_Cambio"), QStringLiteral("3.710"));
    EXPECT_EQ(columna(95, "Mto_Fob_fact_tem"), QStringLiteral("X"));
    // The type 01 columns, and the swap columns of the other kinds, are emptied.
    for (const char* limpia : {"Num_Dua", "Mto_Fob_Fact", "Mto_Fob_Parte", "Num_const_Swap", "Num_Ruc_Swap"})
        EXPECT_EQ(columna(95, limpia), QString()) << limpia;
    EXPECT_EQ(columna(95, "Est_Ruc_Oper"), QStringLiteral("0"));
    // An empty FOB stays empty; a regularisation before the shipment passes.
    EXPECT_EQ(columna(101, "Tip_Exportacion"), QStringLiteral("12"));
    // The line for 101 passes with an empty FOB and a regularisation date of 01/11, before its
    // 05/11 shipment.
    EXPECT_EQ(columna(101, "Mto_Fob_fact_def"), QString());
    // With lines rejected, the T12 log is written to the folder.
    EXPECT_TRUE(QFile::exists(ruta(RucImporta + QStringLiteral("T12.Log"))));
}

} // namespace
} // namespace prueba
