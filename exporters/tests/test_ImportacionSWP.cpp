// The SWAP certificates import: a certificate stored over an export row of
// another kind, the checks of its six fields by a table of lines, the whole
// file refused for its field count, and the run from the import window.

#include "ExportacionesPrueba.h"
#include "ImportacionSWP.h"

#include <gmock/gmock.h>

namespace prueba {
namespace {

using ::testing::ElementsAre;

// The SWAP tests share the detail fixture, whose export rows, guests and sales set up the vouchers
// used here.
class SwapTest : public DetalleExportacionTest {
protected:
    void corre(const QStringList& lineas) { DetalleExportacionTest::corre<ImportacionSWP::Transferencia_EXP_SWAP>(QStringLiteral(".swp"), lineas); }
    // The SWAP run writes its log and error files under the RUC followed by "SWP" and the given
    // extension.
    QString swp(const char* extension) const { return RucImporta + QStringLiteral("SWP") + s(extension); }
};

TEST_F(SwapTest, ACertificateReplacesTheFormerKindOfTheExportRow)
{
    // Voucher 96 starts with type 04 and voucher 95 with type 08; each gets a guest, so the test
    // can show which one loses it.
    exporta(96, "04");
    exporta(95, "08");
    huesped(95, "P1");
    huesped(96, "P2");
    // The second line has spaces around its fields, which are trimmed: " 77 " is stored as "77".
    // The blank line is skipped, and the third line has an eleventh field.
    corre({s("202311|01|F001|96|1234|02|14/11/2023|500|01|20609876540|"),
           s(" 202311 |01|F001|95| 77 |11|06/11/2023|000100|04|20609876541|"), QString(),
           s("202311|01|F001|88|5|03|03/11/2023|1|02|20609876540|extra|")});

    // The SWAP type is 06, whatever type the row had before.
    EXPECT_EQ(columna(96, "Tip_Exportacion"), QStringLiteral("06"));
    const std::pair<const char*, const char*> guardadas[] = {
        {"Num_const_Swap", "1234"}, {"Cod_Banco_Swap", "02"}, {"Fec_Ejec_Swap", "14/11/2023"},
        {"Ctd_Metal_Swap", "500"},  {"Cod_Unid_Swap", "01"},  {"Num_Ruc_Swap", "20609876540"},
        {"Est_Ruc_Swap", "0"},      {"Est_Ruc_Oper", "0"}};
    for (const auto& [nombre, valor] : guardadas)
        EXPECT_EQ(columna(96, nombre), s(valor)) << nombre;
    // Every DUA, FOB and participation column of the former kind is emptied.
    for (const char* limpia : {"Num_Dua", "Mto_Fob_Fact", "Mto_Fob_Parte", "Por_Particip", "Num_Ruc_Oper", "Tip_Cambio",
                               "Num_dua_def", "Mto_Fob_fact_def", "fec_embarque_def", "fec_regulariz_def",
                               "Num_dua_tem", "Mto_Fob_fact_tem", "fec_regulariz_tem"})
        EXPECT_EQ(columna(96, limpia), QString()) << limpia;
    // Only a former type 08 loses its guests.
    EXPECT_EQ(huespedes(96), 1);
    // Voucher 95 was type 08, so its guest is removed.
    EXPECT_EQ(huespedes(95), 0);
    // A RUC whose check digit fails is stored, marked 1.
    EXPECT_EQ(columna(95, "Num_const_Swap"), QStringLiteral("77"));
    // The leading zeros of the metal quantity are kept, because it is stored as text.
    EXPECT_EQ(columna(95, "Ctd_Metal_Swap"), QStringLiteral("000100"));
    EXPECT_EQ(columna(95, "Num_Ruc_Swap"), QStringLiteral("20609876541"));
    EXPECT_EQ(columna(95, "Est_Ruc_Swap"), QStringLiteral("1"));
    // A voucher without a row gets one; fields past the tenth are ignored.
    EXPECT_EQ(columna(88, "Tip_Exportacion"), QStringLiteral("06"));
    EXPECT_EQ(columna(88, "Num_Dua"), QStringLiteral("<null>"));
    // Every one of the three non-blank lines counts as transferred.
    EXPECT_THAT(etiquetas, ElementsAre(QStringLiteral("3 Transferidos"), QStringLiteral("0 Rechazados")));
    EXPECT_THAT(recargas, ElementsAre(ImportacionExp::Lista::Exporta));
    EXPECT_EQ(responder.boxes().last().title, QStringLiteral("Mensaje"));

    // A later line for the same voucher overwrites its certificate.
    corre({s("202311|01|F001|96|1234|02|14/11/2023|500|01|20609876540|"),
           s("202311|01|F001|96|99|03|15/11/2023|7|02|20609876541|")});
    // The second line for voucher 96 wins, and its RUC 20609876541 marks Est_Ruc_Swap as 1.
    EXPECT_EQ(columna(96, "Num_const_Swap"), QStringLiteral("99"));
    EXPECT_EQ(columna(96, "Fec_Ejec_Swap"), QStringLiteral("15/11/2023"));
    EXPECT_EQ(columna(96, "Est_Ruc_Swap"), QStringLiteral("1"));
    EXPECT_THAT(etiquetas, ElementsAre(QStringLiteral("2 Transferidos"), QStringLiteral("0 Rechazados")));
}

TEST_F(SwapTest, EachFieldIsCheckedInItsOrder)
{
    // Today is 20/12/2023 for the date rules; the declared period stays 11/2023.
    sysclock::setForTests([] { return QDateTime(QDate(2023, 12, 20), QTime(10, 0)); });
    // All cases share voucher 96, and each breaks one field while the earlier fields stay valid,
    // so the message shows which check comes first.
    const struct {
        const char* campos;   // fields 5 to 10
        const char* mensaje;
    } casos[] = {
        {"|02|14/11/2023|500|01|20609876540", "Debe registrar el número de constancia"},
        {"123456789|02|14/11/2023|500|01|20609876540", "El número de constancia debe tener hasta 8 dígitos"},
        {"12A4|02|14/11/2023|500|01|20609876540", "El número de constancia debe contener sólo dígitos"},
        {"000|02|14/11/2023|500|01|20609876540", "El número de constancia debe ser mayor a cero"},
        {"1234||14/11/2023|500|01|20609876540", "Debe registrar el código del banco interviniente"},
        {"1234|2|14/11/2023|500|01|20609876540", "El código del banco interviniente debe ser de dos dígitos"},
        {"1234|08|14/11/2023|500|01|20609876540", "El código del banco interviniente no existe"},
        {"1234|05|14/11/2023|500|01|20609876540", "El código del banco interviniente no existe"},
        {"1234|01|14/11/2023|500|01|20609876540", "El código del banco interviniente no existe"},
        {"1234|2-|14/11/2023|500|01|20609876540", "El código del banco interviniente no existe"},
        {"1234|02|31/11/2023|500|01|20609876540", "La fecha de ejecución SWAP no es válida "},
        {"1234|02|14-11-2023|500|01|20609876540", "La fecha de ejecución SWAP no es válida "},
        {"1234|02|31/12/1849|500|01|20609876540", "La fecha de ejecución SWAP no es válida "},
        {"1234|02|21/12/2023|500|01|20609876540", "La fecha de ejecución SWAP no debe ser mayor a la fecha del Sistema"},
        {"1234|02|05/12/2023|500|01|20609876540",
         "La fecha de ejecución SWAP no debe ser mayor al periodo de la declaración que está declarando"},
        {"1234|02|05/11/2023|500|01|20609876540",
         "La fecha de ejecución SWAP no debe ser menor a la fecha de emisión del Comprobante "},
        {"1234|02|14/11/2023||01|20609876540", "Debe registrar la cantidad de metal"},
        {"1234|02|14/11/2023|1234567890123456|01|20609876540", "La cantidad de metal debe tener hasta 15 dígitos"},
        {"1234|02|14/11/2023|12.5|01|20609876540", "La cantidad de metal debe contener sólo dígitos"},
        {"1234|02|14/11/2023|00|01|20609876540", "La cantidad de metal debe ser mayor a cero"},
        {"1234|02|14/11/2023|500||20609876540", "Debe registrar la unidad de metal"},
        {"1234|02|14/11/2023|500|1|20609876540", "La unidad de metal debe ser de dos dígitos"},
        {"1234|02|14/11/2023|500|05|20609876540", "La unidad de metal no existe"},
        {"1234|02|14/11/2023|500|01|2060987654",
         "El RUC del responsable de la exportación no tiene la longitud establecida"},
        {"1234|02|14/11/2023|500|01|2060987654A", "El RUC del responsable de la exportación debe ser de 11 dígitos"},
        {"1234|02|14/11/2023|500|01|", "El RUC del responsable de la exportación no tiene la longitud establecida"},
    };
    // Each message is compared exactly, including the trailing space that some of them carry.
    QStringList lineas;
    QStringList esperados;
    for (const auto& caso : casos) {
        lineas << s("202311|01|F001|96|") + s(caso.campos) + QLatin1Char('|');
        esperados << s(caso.mensaje);
    }
    // After a blank line the field count is not checked: a short line is
    // rejected on its own, and the earlier lines still run.
    lineas << QString() << s("202311|01|F001|96|1234|02|");
    esperados << s("Faltan campos en su archivo de transferencia");
    // Voucher 60 was sold in 202310, so its period does not match the declaration.
    lineas << s("202310|01|F001|60|1234|02|14/11/2023|500|01|20609876540|");
    esperados << s("El periodo del CDP de venta externa debe ser igual al periodo de la declaración");
    corre(lineas);

    EXPECT_EQ(mensajes(swp(".Err")), esperados);
    // No line was stored, so voucher 96 still has no export row.
    EXPECT_EQ(columna(96, "Tip_Exportacion"), QStringLiteral("<none>"));
    EXPECT_THAT(etiquetas, ElementsAre(QStringLiteral("0 Transferidos"),
                                       QString::number(esperados.size()) + QStringLiteral(" Rechazados")));
    // With nothing transferred, the export list is not reloaded.
    EXPECT_TRUE(recargas.isEmpty());
    // The rejection files of the run, in the frame's bytes, and its report.
    EXPECT_TRUE(bytes(swp(".Log")).startsWith("202311|01|F001|96||02|14/11/2023|500|01|20609876540|\r\n"));
    // An error line is the voucher key joined by '-', padded with 15 spaces, then the message in
    // single-byte text rather than UTF-8, ending in CRLF.
    EXPECT_TRUE(bytes(swp(".Err")).startsWith(QByteArray("202311-01-F001-96") + QByteArray(15, ' ')
                                               + " Debe registrar el n\xfamero de constancia\r\n"));
    // Only the SWAP-named files are written; no plain RUC error file is written.
    EXPECT_FALSE(QFile::exists(ruta(RucImporta + QStringLiteral(".Err"))));
    // The run queues exactly one CDP028 report in the spool.
    EXPECT_EQ(base.scalar(QStringLiteral("SELECT count(*) FROM SPOOL WHERE CodRep = 'CDP028'")).toInt(), 1);
    EXPECT_EQ(responder.boxes().last().title, QStringLiteral("Confirmar"));
}

TEST_F(SwapTest, ALineWithoutItsTenFieldsRefusesTheWholeFile)
{
    // The first line has only nine fields; the second has ten but lacks the final '|'. Each one
    // refuses the whole file.
    for (const char* mala : {"202311|01|F001|88|5|03|03/11/2023|1|02|", "202311|01|F001|88|5|03|03/11/2023|1|02|20609876540"}) {
        SCOPED_TRACE(mala);
        // The valid lines before the bad one and after the blank line are not stored either.
        corre({s("202311|01|F001|96|1234|02|14/11/2023|500|01|20609876540|"), s(mala), QString(),
               s("202311|01|F001|95|1234|02|14/11/2023|500|01|20609876540|")});
        EXPECT_EQ(base.scalar(QStringLiteral("SELECT count(*) FROM TMP_F0463EXPORTA")).toInt(), 0);
        // The single box is asserted first, so the checks that read first() stay in range.
        ASSERT_EQ(responder.boxes().size(), 1);
        EXPECT_EQ(responder.boxes().first().text, s("El archivo de importación no tiene el número de campos correctos"));
        EXPECT_EQ(responder.boxes().first().title, QStringLiteral("Error"));
        EXPECT_EQ(responder.boxes().first().icon, ui::Icon::Critical);
        // This refusal writes its counters in a different label format from the one used for
        // normal runs.
        EXPECT_THAT(etiquetas, ElementsAre(QStringLiteral("0          Reg. Transferidos"),
                                           QStringLiteral("0          Reg. Rechazados")));
        // A refused file leaves no log behind.
        EXPECT_FALSE(QFile::exists(ruta(swp(".Log"))));
    }
}

TEST_F(SwapTest, TheImportWindowRunsTheSwapKind)
{
    // The window looks for a file named by the RUC and the period with the ".SWP" extension.
    archivo(RucImporta + PeriodoImporta + QStringLiteral(".SWP"),
            {s("202311|01|F001|96|1234|02|14/11/2023|500|01|20609876540|")});
    // Choice 1 in the import window selects the SWAP kind, as the context checks below confirm.
    importaDesdeVentana(1);

    EXPECT_EQ(contexto.sTipoImporta, QStringLiteral("SWAP"));
    EXPECT_EQ(contexto.sTituloErrores, s("REPORTE DE ERRORES DE TRANSFERENCIA - EXPORTACIONES SWAP"));
    EXPECT_EQ(columna(96, "Num_const_Swap"), QStringLiteral("1234"));
    EXPECT_THAT(recargas, ElementsAre(ImportacionExp::Lista::Exporta));
    EXPECT_EQ(responder.boxes().last().text,
              s("Archivo : ") + ruta(RucImporta + PeriodoImporta + QStringLiteral(".SWP"))
                  + s(" transferido satisfactoriamente"));
}

} // namespace
} // namespace prueba
