// The lodging import: a guest stored under its voucher, which becomes a
// type-08 export; each field's refusal by a table of cases; duplicates in
// the file and across runs; the line-end refusal; the guest and export
// row written together or not at all.

#include "ImportacionHospedaje.h"
#include "ImportacionPrueba.h"

#include <gmock/gmock.h>

namespace prueba {
namespace {

using ImportacionHospedaje::Transferencia_EXP_Hospedaje;
using ::testing::ElementsAre;

// The extension handed to every run of the lodging import in this fixture.
const QString Extension = QStringLiteral(".hos");
// An accepted lodging line, 17 fields by position: 0 period, 3 voucher number, 4 agency indicator,
// 5 agency RUC, 6 agency name, 7 passport, 8 to 11 the two surnames and two names, 12 country of
// issue, 13 country of residence, 14 entry into the country, 15 entry into the establishment, 16
// exit.
const char* const Base[] = {"202311", "01",       "F001", "98",       "0",        "",         "",        "P1234567", "SMITH",
                            "JONES",  "ANNA",     "",     "US", "US", "20231101", "20231102", "20231110"};

// The acceptance line with some fields replaced (by position from 0), cut
// to `campos` fields.
QString linea(std::initializer_list<std::pair<int, const char*>> cambios = {}, int campos = 17)
{
    // Replacements are applied over a fresh copy of the base, so each call starts from the
    // accepted line.
    QStringList partes;
    for (const char* campo : Base)
        partes << s(campo);
    for (const auto& [posicion, valor] : cambios)
        partes[posicion] = s(valor);
    // Asking for more than 17 fields pads with "X"; asking for fewer is cut by mid, so 16 drops
    // the exit date and 18 adds one "X".
    while (partes.size() < campos)
        partes << QStringLiteral("X");
    // The trailing '|' is appended after the join, because the import refuses a line that lacks
    // its ending separator.
    return partes.mid(0, campos).join(QLatin1Char('|')) + QLatin1Char('|');
}

// Each test starts with sales for vouchers 98 and 99 in 202311 and voucher 60 in 202310, and with
// only US, PE and GB in parameter table 510, so any other country code counts as unregistered.
class ImportaHospedajeTest : public ImportacionTest {
protected:
    ImportaHospedajeTest()
    {
        venta("202311", "01", "F001", n20("98"), 98, "2023-11-03");
        venta("202311", "01", "F001", n20("99"), 99, "2023-11-03");
        venta("202310", "01", "F001", n20("60"), 60, "2023-10-03");
        for (const char* pais : {"US", "PE", "GB"})
            param(QStringLiteral("510"), s(pais), s("PAIS"));
    }
    // Runs the lodging transfer over the given lines, written to a file with the ".hos" extension.
    void corre(const QStringList& lineas) { ImportacionTest::corre<Transferencia_EXP_Hospedaje>(Extension, lineas); }
    QString err() const { return RucImporta + QStringLiteral(".Err"); }
    // Counts every stored guest, whatever its voucher.
    int huespedes() { return base.scalar(QStringLiteral("SELECT count(*) FROM TMP_F0463HOSPEDAJE")).toInt(); }
    // A guest's row as "column=value" texts, dates "dd/mm/yyyy".
    QStringList huesped(const char* pasaporte)
    {
        // The fourteen selected columns follow the guest's table order, with the three dates
        // formatted so they can be compared as text.
        const db::Recordset fila = base.query(
            QStringLiteral("SELECT PeriodoCDP, num_correl, ind_agencia, Num_ruc_agencia, Des_agencia, Des_Ape_Pat, "
                           "Des_Ape_Mat, Des_Pri_Nom, Des_Seg_Nom, Cod_Pais_Emi, Cod_Pais_Res, "
                           "strftime('%d/%m/%Y', Fec_IngPais), strftime('%d/%m/%Y', Fec_Ingreso), "
                           "strftime('%d/%m/%Y', Fec_Salida) FROM TMP_F0463HOSPEDAJE WHERE Num_Pasaporte = ?"),
            {s(pasaporte)});
        QStringList valores;
        // With no row, or more than one row, for the passport, the list stays empty, so the
        // ElementsAre check fails instead of reading a missing row.
        if (fila.recordCount() == 1) {
            for (int c = 0; c < 14; ++c)
                valores << db::Recordset::textOf(fila.valueAt(0, c));
        }
        return valores;
    }
};

TEST_F(ImportaHospedajeTest, StoresTheGuestAndMakesTheVoucherALodgingExport)
{
    // The voucher already has an export row of type 06, which the import has to turn into type 08.
    exporta(98, "06");
    corre({linea()});
    EXPECT_THAT(huesped("P1234567"), ElementsAre("202311", "98", "0", "", "", "SMITH", "JONES", "ANNA", "", "US", "US",
                                                 "01/11/2023", "02/11/2023", "10/11/2023"));
    EXPECT_EQ(columna(98, "Tip_Exportacion"), QStringLiteral("08"));
    // After the change to type 08, the SWAP and DUA columns read back empty.
    for (const char* swap : {"Num_const_Swap", "Cod_Banco_Swap", "Fec_Ejec_Swap", "Ctd_Metal_Swap", "Cod_Unid_Swap",
                             "Num_Ruc_Swap", "Num_Dua", "Mto_Fob_Fact", "Tip_Cambio", "Num_dua_def"})
        EXPECT_EQ(columna(98, swap), QString()) << swap;
    EXPECT_EQ(columna(98, "Est_Ruc_Swap"), QStringLiteral("0"));
    EXPECT_EQ(columna(98, "Est_Ruc_Oper"), QStringLiteral("0"));
    EXPECT_EQ(estado.transferidos, 1);
    EXPECT_THAT(recargas, ElementsAre(ImportacionExp::Lista::Exporta));
    EXPECT_TRUE(ultimaCaja(responder).text.endsWith(QStringLiteral(" transferido satisfactoriamente")));
}

// Voucher 98 has a sale but no export row; voucher 99 already has a lodging row and a guest stored
// earlier.
TEST_F(ImportaHospedajeTest, AVoucherWithoutExportRowGetsOneAndALodgingOneKeepsItsGuests)
{
    exporta(99, "08");
    base.execute(QStringLiteral("INSERT INTO TMP_F0463HOSPEDAJE (PeriodoCDP, num_correl, Num_Pasaporte, Fec_Ingreso) "
                                "VALUES ('202311', 99, 'EARLIER', '2023-11-01')"));
    corre({linea(), linea({{3, "99"}})});
    EXPECT_EQ(columna(98, "Tip_Exportacion"), QStringLiteral("08"));
    // The created row sets only its key and type, so the other columns stay null.
    EXPECT_EQ(columna(98, "Num_Dua"), QStringLiteral("<null>"));   // a new row holds its key and type only
    // The earlier guest is kept next to the new one, which gives two.
    EXPECT_EQ(base.scalar(QStringLiteral("SELECT count(*) FROM TMP_F0463HOSPEDAJE WHERE num_correl = 99")).toInt(), 2);
}

TEST_F(ImportaHospedajeTest, EachFieldRefusesWithItsMessage)
{
    // Every case that is stored uses its own passport, so huesped() can find it and no two cases
    // count as duplicates.
    const struct {
        std::initializer_list<std::pair<int, const char*>> cambios;
        // Any rejection text is expected, in this order, in the run's error file.
        const char* mensaje;   // empty: stored
        int campos = 17;
    } casos[] = {
        {{{4, "2"}}, "Debe ingresar [1]=SI ó [0]=NO en el indicador de agencia de viajes"},
        {{{4, "A"}}, "Debe ingresar [1]=SI ó [0]=NO en el indicador de agencia de viajes"},
        {{{4, "10"}}, "Debe ingresar [1]=SI ó [0]=NO en el indicador de agencia de viajes"},
        {{{4, "1"}, {5, "20512345672"}, {6, "VIAJES SUR"}},
         "El campo RUC de la agencia de viajes no posee la estructura establecida por KERVO"},
        {{{4, "1"}, {5, "20512345671"}, {6, ""}},
         "El nombre de la agencia de viajes no posee la estructura establecida por KERVO"},
        {{{4, "1"}, {5, "20512345671"}, {6, "VIAJES SUR"}, {7, "A1"}}, ""},
        {{{5, "ANYTHING"}, {6, "AT ALL"}, {7, "A2"}}, ""},
        {{{7, ""}}, "Debe registrar el Nro. de pasaporte/otros doc."},
        {{{7, "P23456789012345X"}}, "El Nro. de pasaporte/otros doc. no posee la estructura establecida por KERVO"},
        {{{7, "A3"}, {8, "MUÑOZ"}},
         "El campo Apellido paterno del sujeto no domiciliado no posee la estructura establecida por KERVO"},
        {{{7, "A4"}, {9, "O'NEIL"}},
         "El apellido materno del sujeto no domiciliado no posee la estructura establecida por KERVO"},
        {{{7, "A5"}, {10, ""}}, "El nombre del sujeto no domiciliado no posee la estructura establecida por KERVO"},
        {{{7, "A6"}, {11, "ANNAMARIAJOSEFINAELEN"}},
         "El segundo nombre del turista no posee la estructura establecida por KERVO"},
        {{{7, "A7"}, {9, ""}, {11, ""}, {12, "PE"}, {13, "PE"}}, ""},
        {{{7, "A8"}, {12, "XX"}},
         "El código de país de emisión del pasaporte no se encuentra registrado en la tabla de países"},
        {{{7, "A9"}, {12, "U1"}},
         "El código de pais de emisión del pasaporte no posee la estructura establecida por KERVO"},
        {{{7, "B1"}, {13, "XX"}}, "El código de país de residencia no se encuentra registrado en la tabla de países"},
        {{{7, "B2"}, {13, "USA"}}, "El código de pais de residencia no posee la estructura establecida por KERVO"},
        {{{7, "B3"}, {14, "20230230"}}, "La fecha de ingreso al país según pasaporte es inválida"},
        {{{7, "B4"}, {14, "2023110"}}, "La fecha de ingreso al país según pasaporte es inválida"},
        {{{7, "B5"}, {15, "20231031"}}, "La fecha de ingreso al establecimiento es inválida"},
        {{{7, "B6"}, {15, "20231101"}}, ""},
        {{{7, "B7"}, {16, "20231121"}},
         "La fecha de salida del establecimiento no posee la estructura establecida por KERVO"},
        {{{7, "B8"}, {16, "20231031"}},
         "La fecha de salida del establecimiento no posee la estructura establecida por KERVO"},
        {{{7, "B9"}, {16, "20231101"}}, "La fecha de salida del establecimiento es inválida"},
        // Sixty days from the entry into the country, across the months.
        {{{7, "C1"}, {14, "20230901"}, {15, "20230902"}, {16, "20231031"}}, ""},
        {{{7, "C2"}, {14, "20230901"}, {15, "20230902"}, {16, "20231101"}},
         "El Nº de días entre la fecha de ingreso al país y salida al estab. debe ser hasta 60 días"},
        {{{7, "C3"}, {14, "20221215"}, {15, "20221216"}, {16, "20230214"}},
         "El Nº de días entre la fecha de ingreso al país y salida al estab. debe ser hasta 60 días"},
        {{{0, "202310"}, {3, "60"}}, "El periodo del CDP de venta externa debe ser igual al periodo de la declaración"},
        {{{3, "97"}}, "Comprobante no existe en ventas externas"},
        {{{7, "C4"}}, "Faltan campos en su archivo de transferencia", 16},
        {{{7, "C5"}}, "", 18},
    };
    QStringList lineas;
    QStringList rechazos;
    int guardados = 0;
    for (const auto& caso : casos) {
        lineas << linea(caso.cambios, caso.campos);
        // An empty message means the line is expected to be stored, so it counts as a guest rather
        // than a rejection.
        if (*caso.mensaje)
            rechazos << s(caso.mensaje);
        else
            ++guardados;
    }
    // All the cases go through a single run; one refused line does not stop the lines after it.
    corre(lineas);
    EXPECT_EQ(mensajes(err()), rechazos);
    EXPECT_EQ(huespedes(), guardados);
    EXPECT_EQ(estado.rechazados, rechazos.size());
    // Without an agency its columns are stored empty; names are upper-cased.
    EXPECT_THAT(huesped("A2").mid(2, 3), ElementsAre("0", "", ""));
    EXPECT_THAT(huesped("A1").mid(2, 3), ElementsAre("1", "20512345671", "VIAJES SUR"));
    // The log gets one line for each rejected line.
    EXPECT_EQ(bytes(RucImporta + QStringLiteral(".Log")).count('\n'), rechazos.size());
    EXPECT_EQ(responder.boxes().last().text.contains(QStringLiteral("Algunos registros han sido rechazados")), true);
}

// The third line changes only the entry into the establishment, so it is a different stay and is
// stored.
TEST_F(ImportaHospedajeTest, TheSameGuestAndArrivalIsADuplicateInTheFileAndAcrossRuns)
{
    corre({linea(), linea(), linea({{15, "20231103"}})});
    EXPECT_THAT(mensajes(err()), ElementsAre("Registro duplicado"));
    EXPECT_EQ(huespedes(), 2);
    // In the second run the same line collides with the row stored before, and the error file then
    // holds only that run's single message.
    corre({linea()});
    EXPECT_THAT(mensajes(err()), ElementsAre("Registro duplicado"));
    EXPECT_EQ(huespedes(), 2);
}

TEST_F(ImportaHospedajeTest, ALineWithoutItsEndingSeparatorRefusesTheWholeFile)
{
    // Only the second line loses its final '|', yet not even the valid first line is stored.
    corre({linea(), linea({{7, "X2"}}).chopped(1)});
    EXPECT_EQ(huespedes(), 0);
    const ui::MessageBoxRequest caja = ultimaCaja(responder);
    EXPECT_EQ(caja.text, QStringLiteral("Cada línea del archivo debe terminar con el separador |"));
    EXPECT_EQ(caja.title, QStringLiteral("Error al cargar archivo de DUAS"));
}

// The trigger makes every insert into the export table fail, and voucher 98 has no export row, so
// storing the guest needs one.
TEST_F(ImportaHospedajeTest, AGuestIsNotKeptWhenItsExportRowCannotBeWritten)
{
    base.execute(QStringLiteral("CREATE TRIGGER rechaza BEFORE INSERT ON TMP_F0463EXPORTA "
                                "BEGIN SELECT RAISE(ABORT, 'rechazado'); END"));
    corre({linea()});
    // The guest row is not kept either, and nothing is counted as transferred.
    EXPECT_EQ(huespedes(), 0);
    EXPECT_EQ(estado.transferidos, 0);
}

} // namespace
} // namespace prueba
