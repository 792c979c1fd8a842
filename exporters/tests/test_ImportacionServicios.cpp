// The service exports import: the detail row added and then changed over
// an export row of another kind, the payment still pending, the checks of
// the nine detail fields and the amount rule by a table of lines, the file
// refused for its line ends or field count, a failed write that leaves both
// rows as they were, and the run from the import window.

#include "ExportacionesPrueba.h"
#include "ImportacionServicios.h"
#include "update/Module1.h"

#include <gmock/gmock.h>

namespace prueba {
namespace {

using ::testing::ElementsAre;

class ServiciosTest : public DetalleExportacionTest {
protected:
    // Every test starts from vouchers 97 and 98 of period 202311 for RucImporta, which have amount
    // lines here. Vouchers 88 and 99, used by the table test, get no amount line.
    ServiciosTest()
    {
        // The detail work table is the data-update program's.
        Module1::Actualiza_Base(contexto);
        instalacion.prepare(contexto, Administrador);
        // 97: 80.00 in soles, and a line without a base that does not count.
        linea(97, "1", "1", "67.80", "12.20");
        // With a zero base, this line's 3.00 of IGV stays out of the total. The total of 97 is
        // therefore 67.80 + 12.20 = 80.00, which the table test meets exactly and exceeds by 0.01.
        linea(97, "1", "2", "0.00", "3.00");
        // 98: 100.00 in dollars, compared as it stands.
        linea(98, "2", "1", "90.00", "10.00");
    }

    // Adds one amount line of period 202311 under document type 6. The destination code is fixed
    // to '1', and ISC and other charges to zero, so only base and IGV vary. The bound values
    // follow the placeholders: RUC, correlative, destination number, currency, base, IGV.
    void linea(int correl, const char* moneda, const char* destino, const char* venta, const char* igv)
    {
        base.execute(QStringLiteral("INSERT INTO VAL_OPE_IMP (Tip_doc_d, Doc_id_d, Periodo, num_correl, cod_destino, "
                                    "num_destino, tip_moneda, mto_venta, mto_isc, mto_igv, mto_otros) "
                                    "VALUES (6, ?, '202311', ?, '1', ?, ?, ?, '0.00', ?, '0.00')"),
                     {RucImporta, correl, s(destino), s(moneda), s(venta), s(igv)});
    }
    // Runs the service transfer over a .ser file of these lines. The tests then read the labels,
    // reloads, state and boxes it leaves.
    void corre(const QStringList& lineas)
    {
        DetalleExportacionTest::corre<ImportacionServicios::Transferencia_EXP_Tipo07>(QStringLiteral(".ser"), lineas);
    }
    // The detail row of a voucher, column by column as text ("<null>" for a null).
    QStringList detalle(int correl)
    {
        // Every column is selected, so the indices used by the tests follow the table's order: 6
        // detail code, 7 country, 8 name, 9 amount, 10 payment form, 11 operation, 12 bank, 13
        // payment date, then user, update date and check code.
        const db::Recordset fila = base.query(QStringLiteral("SELECT * FROM TMP_F0463EXPSER WHERE num_correl = ?"), {correl});
        QStringList valores;
        // The recordCount test in the condition gives an empty list when the voucher has no row or
        // several. A duplicated row therefore fails the comparisons instead of hiding.
        for (int c = 0; fila.recordCount() == 1 && c < fila.columns().size(); ++c) {
            const QVariant valor = fila.valueAt(0, c);
            valores << (valor.isNull() ? QStringLiteral("<null>") : db::Recordset::textOf(valor));
        }
        return valores;
    }
    // Counts the detail rows of all vouchers. The tests use it to show that a repeated voucher
    // updates its row rather than adding one.
    int detalles() { return base.scalar(QStringLiteral("SELECT count(*) FROM TMP_F0463EXPSER")).toInt(); }
};

TEST_F(ServiciosTest, TheDetailIsAddedThenChangedAndTheExportRowTurnsToType07)
{
    // Voucher 97 starts as an export of type 08 with one guest, so the run has to retype it and
    // clear that kind's fields.
    exporta(97, "08");
    huesped(97, "P1");
    // The second line has payment form 098 with its four payment fields empty. Its country and
    // name come lowercase and padded; they are stored uppercased and trimmed, with inner spaces
    // kept.
    corre({s("202311|01|F001|97|07|03|US|O'HARA TRADING|003|20231105|80.00|45678|11|"),
           s("202311|01|F001|98|07|09|pe|  andes   services |098|||||")});

    EXPECT_EQ(columna(97, "Tip_Exportacion"), QStringLiteral("07"));
    // Turning the row to type 07 empties these nine columns of the other export kinds and sets
    // both RUC status columns to 0.
    for (const char* limpia : {"Num_Dua", "Mto_Fob_Fact", "Num_Ruc_Oper", "Tip_Cambio", "Num_const_Swap", "Cod_Banco_Swap",
                               "Num_Ruc_Swap", "Num_dua_def", "fec_regulariz_tem"})
        EXPECT_EQ(columna(97, limpia), QString()) << limpia;
    EXPECT_EQ(columna(97, "Est_Ruc_Oper"), QStringLiteral("0"));
    EXPECT_EQ(columna(97, "Est_Ruc_Swap"), QStringLiteral("0"));
    // A service export keeps the guests of its former type.
    EXPECT_EQ(huespedes(97), 1);
    // All 17 columns: RUC, period, form 0463, voucher period, correlative, document type 6, then
    // the fields as stored. 80.00 becomes 80 and 20231105 becomes 05/11/2023; the user, the update
    // date and a null check code close the row.
    EXPECT_THAT(detalle(97),
                ElementsAre(RucImporta, QStringLiteral("202311"), QStringLiteral("0463"), QStringLiteral("202311"),
                            QStringLiteral("97"), QStringLiteral("6"), QStringLiteral("03"), QStringLiteral("US"),
                            s("O'HARA TRADING"), QStringLiteral("80"), QStringLiteral("003"),
                            QStringLiteral("45678"), QStringLiteral("11"), QStringLiteral("05/11/2023"), Administrador,
                            QStringLiteral("20/11/2023"), QStringLiteral("<null>")));
    // A payment still pending: no amount, operation, bank or date.
    EXPECT_EQ(columna(98, "Tip_Exportacion"), QStringLiteral("07"));
    // mid(6, 8) takes columns 6 to 13, from the detail code to the payment date. A pending payment
    // stores amount 0, an empty operation and bank, and the date mask __/__/____.
    EXPECT_THAT(detalle(98).mid(6, 8),
                ElementsAre(QStringLiteral("09"), QStringLiteral("PE"), s("ANDES   SERVICES"), QStringLiteral("0"),
                            QStringLiteral("098"), QString(), QString(), QStringLiteral("__/__/____")));
    EXPECT_THAT(etiquetas, ElementsAre(QStringLiteral("2 Transferidos"), QStringLiteral("0 Rechazados")));
    // Both lines pass, and only the export list is reloaded.
    EXPECT_THAT(recargas, ElementsAre(ImportacionExp::Lista::Exporta));

    // Two later lines for the voucher change its row: the last one stands,
    // its check code stays, both count.
    base.execute(QStringLiteral("UPDATE TMP_F0463EXPSER SET num_control = '123456' WHERE num_correl = 97"));
    // Both lines are for voucher 97, so the full payment of FIRST is overwritten by the pending
    // one; neither its date nor its bank survives.
    corre({s("202311|01|F001|97|07|01|CL|FIRST|001|20231106|10|1|02|"),
           s("202311|01|F001|97|07|05|BR|LATER|098|||||")});
    // Still two rows, 97 and 98: the repeated voucher updated its own row.
    EXPECT_EQ(detalles(), 2);
    // mid(6) runs to the end of the row, so the user, the update date and the 123456 set by hand
    // above are checked too.
    EXPECT_THAT(detalle(97).mid(6),
                ElementsAre(QStringLiteral("05"), QStringLiteral("BR"), QStringLiteral("LATER"), QStringLiteral("0"),
                            QStringLiteral("098"), QString(), QString(), QStringLiteral("__/__/____"), Administrador,
                            QStringLiteral("20/11/2023"), QStringLiteral("123456")));
    // The labels count lines, not rows: two lines were transferred into one row.
    EXPECT_THAT(etiquetas, ElementsAre(QStringLiteral("2 Transferidos"), QStringLiteral("0 Rechazados")));
}

TEST_F(ServiciosTest, EachFieldAndTheAmountAreCheckedInTheirOrder)
{
    // Each case is one line of a single file. The messages of the rejected lines must appear in
    // the .Err file in this same order, and an empty message marks a line that is stored.
    const struct {
        const char* voucher;   // period|type|series|number
        const char* campos;    // fields 5 to 13
        const char* mensaje;   // empty: stored
    } casos[] = {
        {"202311|01|F001|97", "09|03|US|ACME|003|20231105|80|1|11", "El tipo de exportacion no es válido"},
        {"202311|01|F001|97", "07||US|ACME|003|20231105|80|1|11", "Ingrese el código de Detallle Servicio Exportador"},
        {"202311|01|F001|97", "07|10|US|ACME|003|20231105|80|1|11",
         "El código del Detalle  del Servicio Exportador no corresponde  a la lista de códigos de Detalle válido"},
        {"202311|01|F001|97", "07|00|US|ACME|003|20231105|80|1|11",
         "El código del Detalle  del Servicio Exportador no corresponde  a la lista de códigos de Detalle válido"},
        {"202311|01|F001|97", "07|03||ACME|003|20231105|80|1|11", "Ingrese el País"},
        {"202311|01|F001|97", "07|03|XX|ACME|003|20231105|80|1|11",
         "El código del Pais no corresponde  a la lista de códigos de Países válido"},
        {"202311|01|F001|97", "07|03|U1|ACME|003|20231105|80|1|11",
         "El código del Pais no corresponde  a la lista de códigos de Países válido"},
        {"202311|01|F001|97", "07|03|US||003|20231105|80|1|11", "Ingrese el Nombre de Sujeto No Domiciliado"},
        {"202311|01|F001|97", "07|03|US|NAME_X|003|20231105|80|1|11",
         "El Nombre de Sujeto No Domiciliado solo puede contener caracteres alfanuméricos"},
        {"202311|01|F001|97", "07|03|US||003|20231105|80|1|11", "Ingrese el Nombre de Sujeto No Domiciliado"},
        {"202311|01|F001|97", "07|03|US|ACME||20231105|80|1|11", "Ingrese la Forma de Pago"},
        {"202311|01|F001|97", "07|03|US|ACME|002|20231105|80|1|11",
         "El código de la Forma de Pago no corresponde  a la lista de códigos de Forma de Pago válido"},
        {"202311|01|F001|97", "07|03|US|ACME|98||||",
         "El código de la Forma de Pago no corresponde  a la lista de códigos de Forma de Pago válido"},
        {"202311|01|F001|97", "07|03|US|ACME|098|20231105|||", "No se debe ingresar valor en el campo Fecha de Pago."},
        {"202311|01|F001|97", "07|03|US|ACME|098||80||", "No se debe ingresar valor en el campo Monto Pagado."},
        {"202311|01|F001|97", "07|03|US|ACME|098|||1|",
         "No se debe ingresar valor en el campo Numero de Operacion Bancaria."},
        {"202311|01|F001|97", "07|03|US|ACME|098||||11", "No se debe ingresar valor en el campo Banco."},
        {"202311|01|F001|97", "07|03|US|ACME|001||80|1|11", "Ingrese la Fecha de Pago"},
        {"202311|01|F001|97", "07|03|US|ACME|001|2023-11-05|80|1|11",
         "El formato de la Fecha de Pago, no corresponde al establecido (AAAAMMDD)."},
        {"202311|01|F001|97", "07|03|US|ACME|001|20231121|80|1|11",
         "El formato de la Fecha de Pago, no corresponde al establecido (AAAAMMDD)."},
        {"202311|01|F001|97", "07|03|US|ACME|001|18491231|80|1|11",
         "El formato de la Fecha de Pago, no corresponde al establecido (AAAAMMDD)."},
        {"202311|01|F001|97", "07|03|US|ACME|001|20231131|80|1|11",
         "El formato de la Fecha de Pago, no corresponde al establecido (AAAAMMDD)."},
        {"202311|01|F001|97", "07|03|US|ACME|001|20231105|80.01|1|11",
         "El monto debe ser menor o igual que el monto total de la Operación asociado al Comprobante de Pago."},
        {"202311|01|F001|97", "07|03|US|ACME|001|20231105||1|11", "Ingrese el monto"},
        {"202311|01|F001|98", "07|03|US|ACME|001|20231105|1,5|1|11", "El monto no es válido"},
        {"202311|01|F001|98", "07|03|US|ACME|001|20231105|1.2.3|1|11", "El monto no es válido"},
        {"202311|01|F001|98", "07|03|US|ACME|001|20231105|00000000001|1|11", "El monto no es válido"},
        {"202311|01|F001|98", "07|03|US|ACME|001|20231105|00000000001.5|1|11", "El monto no es válido"},
        {"202311|01|F001|98", "07|03|US|ACME|001|20231105|-5|1|11", "El monto no es válido"},
        {"202311|01|F001|98", "07|03|US|ACME|001|20231105|150|1|11",
         "El monto debe ser menor o igual que el monto total de la Operación asociado al Comprobante de Pago."},
        // Its comma fails, but its value 150 is above the total: the last test decides.
        {"202311|01|F001|98", "07|03|US|ACME|001|20231105|150,50|1|11",
         "El monto debe ser menor o igual que el monto total de la Operación asociado al Comprobante de Pago."},
        // No line with a base: the total is 0.
        {"202311|01|F001|88", "07|03|US|ACME|001|20231105|1|1|11",
         "El monto debe ser menor o igual que el monto total de la Operación asociado al Comprobante de Pago."},
        {"202311|01|F001|97", "07|03|US|ACME|001|20231105|80||11", "Ingrese el número de Operación Bancaria"},
        {"202311|01|F001|97", "07|03|US|ACME|001|20231105|80|1234567890123456789012345678901|11",
         "El número de Operación Bancaria no debe exceder los 30 caracteres numéricos"},
        {"202311|01|F001|97", "07|03|US|ACME|001|20231105|80|12A|11",
         "El número de Operación Bancaria debe ser numérico"},
        {"202311|01|F001|97", "07|03|US|ACME|001|20231105|80|1|", "Ingrese el código de Banco"},
        {"202311|01|F001|97", "07|03|US|ACME|001|20231105|80|1|01",
         "El código del Banco no corresponde  a la lista de códigos de Bancos válido"},
        {"202311|01|F001|97", "07|03|US|ACME|001|20231105|80|1|1",
         "El código del Banco no corresponde  a la lista de códigos de Bancos válido"},
        {"202311|01|F001|99", "07|03|US|ACME|001|20231105|80|1|11", "Comprobante no existe en ventas externas"},
        {"202310|01|F001|60", "07|03|US|ACME|001|20231105|80|1|11",
         "El periodo del CDP de venta externa debe ser igual al periodo de la declaración"},
        // Stored: the amount equal to the total, in dollars as they stand,
        // with more decimals, and the bank 99.
        {"202311|01|F001|97", "07|03|US|ACME|001|20231105|80.00|1|99", ""},
        {"202311|01|F001|98", "07|03|US|ACME|001|20231105|100|1|11", ""},
        {"202311|01|F001|98", "07|03|US|ACME|001|20231105|99.12345|1|11", ""},
    };
    QStringList lineas;
    QStringList esperados;
    for (const auto& caso : casos) {
        // The four voucher fields and the nine detail fields are joined with a closing separator,
        // giving the 13 fields a line needs.
        lineas << s(caso.voucher) + QLatin1Char('|') + s(caso.campos) + QLatin1Char('|');
        // Only non-empty messages are expected, so the three stored cases add none.
        if (*caso.mensaje)
            esperados << s(caso.mensaje);
    }
    // 101 characters, one over the 100 allowed for the name.
    const QString nombreLargo(101, QLatin1Char('A'));
    lineas << s("202311|01|F001|97|07|03|US|") + nombreLargo + s("|003|20231105|80|1|11|");
    esperados << s("El Nombre no debe exceder los 100 caracteres");
    // After a blank line a short line is rejected on its own.
    lineas << QString() << s("202311|01|F001|97|07|03|");
    // Its message is last because it is the last line read.
    esperados << s("Faltan campos en su archivo de transferencia");
    corre(lineas);

    // The .Err messages are compared in file order with the list built above.
    EXPECT_EQ(mensajes(RucImporta + QStringLiteral(".Err")), esperados);
    // Three cases are stored. Every other line, including the long name and the short line, counts
    // as rejected.
    EXPECT_THAT(etiquetas, ElementsAre(QStringLiteral("3 Transferidos"),
                                       QString::number(esperados.size()) + QStringLiteral(" Rechazados")));
    // The size is checked first so the indexed reads below cannot run past the row.
    ASSERT_EQ(detalle(98).size(), 17);
    // Column 12 is the bank: the last stored line of 97 brought bank 99.
    EXPECT_EQ(detalle(97)[12], QStringLiteral("99"));
    // Column 9 is the amount: 99.12345 is kept to four decimals, rounded to 99.1235.
    EXPECT_EQ(detalle(98)[9], QStringLiteral("99.1235"));
    EXPECT_EQ(columna(88, "Tip_Exportacion"), QStringLiteral("<none>"));
    // The rejection files of the RUC alone, in the frame's bytes, and the report.
    EXPECT_TRUE(bytes(RucImporta + QStringLiteral(".Log")).startsWith("202311|01|F001|97|09|03|US|ACME|003|20231105|80|1|11|\r\n"));
    // Each .Err line starts with the voucher key joined by hyphens: 17 characters padded with 15
    // spaces to 32, then a space and the message.
    EXPECT_TRUE(bytes(RucImporta + QStringLiteral(".Err"))
                    .startsWith(QByteArray("202311-01-F001-97") + QByteArray(15, ' ')
                                + " El tipo de exportacion no es v\xe1lido\r\n"));
    // The run spools one CDP030 report row.
    EXPECT_EQ(base.scalar(QStringLiteral("SELECT count(*) FROM SPOOL WHERE CodRep = 'CDP030'")).toInt(), 1);
}

TEST_F(ServiciosTest, AFileWithABadLineEndOrFieldCountIsRefusedWhole)
{
    const QString buena = s("202311|01|F001|97|07|03|US|ACME|003|20231105|80|1|11|");
    // The third line lacks the closing separator. Lines are not judged one by one here: the whole
    // file is refused despite the good lines around it.
    corre({buena, buena, s("202311|01|F001|98|07|03|US|ACME|003|20231105|80|1|11"), buena});
    // A single critical box is shown.
    ASSERT_EQ(responder.boxes().size(), 1);
    EXPECT_EQ(responder.boxes().first().text, s("Cada línea del archivo debe terminar con el separador |"));
    EXPECT_EQ(responder.boxes().first().title, s("Error al cargar archivo de Exportacion de Servicio"));
    EXPECT_EQ(responder.boxes().first().icon, ui::Icon::Critical);

    // Twelve fields.
    corre({buena, s("202311|01|F001|98|07|03|US|ACME|098||||"), QString(), buena});
    ASSERT_EQ(responder.boxes().size(), 1);
    EXPECT_EQ(responder.boxes().first().text, s("El archivo de importación no tiene el número de campos correctos"));
    // A refused file shows zero counts in the longer label format.
    EXPECT_THAT(etiquetas, ElementsAre(QStringLiteral("0          Reg. Transferidos"),
                                       QStringLiteral("0          Reg. Rechazados")));
    // Nothing was written: no detail row, no export type for 97 and no .Log file.
    EXPECT_EQ(detalles(), 0);
    EXPECT_EQ(columna(97, "Tip_Exportacion"), QStringLiteral("<none>"));
    EXPECT_FALSE(QFile::exists(ruta(RucImporta + QStringLiteral(".Log"))));
}

TEST_F(ServiciosTest, AFailedDetailWriteLeavesTheExportRowAsItWas)
{
    // Type 01 with Num_Dua X is the prior state that the failed run must keep.
    exporta(97, "01");
    // The trigger aborts every insert into the detail table, so the detail write fails.
    base.execute(QStringLiteral("CREATE TRIGGER guarda BEFORE INSERT ON TMP_F0463EXPSER "
                                "BEGIN SELECT RAISE(ABORT, 'no'); END"));
    corre({s("202311|01|F001|97|07|03|US|ACME|003|20231105|80|1|11|")});
    // The export row keeps type 01 and its Num_Dua: the retyping is undone together with the
    // failed insert.
    EXPECT_EQ(columna(97, "Tip_Exportacion"), QStringLiteral("01"));
    EXPECT_EQ(columna(97, "Num_Dua"), QStringLiteral("X"));
    EXPECT_EQ(detalles(), 0);
    EXPECT_EQ(estado.transferidos, 0);
    // The failed run leaves no transaction open on the connection.
    EXPECT_FALSE(contexto.Conexion.inTransaction());
    ASSERT_EQ(responder.boxes().size(), 1);
    // The database error is reported in a box prefixed Error Tecnico, and no list is reloaded.
    EXPECT_TRUE(responder.boxes().first().text.startsWith(QStringLiteral("Error Tecnico: ")));
    EXPECT_TRUE(recargas.isEmpty());
}

TEST_F(ServiciosTest, TheImportWindowRunsTheServiceKind)
{
    // The file name joins the RUC, the period and the .ser extension.
    archivo(RucImporta + PeriodoImporta + QStringLiteral(".ser"),
            {s("202311|01|F001|97|07|03|US|ACME|003|20231105|80|1|11|")});
    importaDesdeVentana(4);

    // The window leaves the import kind and the error report title in the context.
    EXPECT_EQ(contexto.sTipoImporta, QStringLiteral("TIPO 07"));
    EXPECT_EQ(contexto.sTituloErrores, s("REPORTE DE ERRORES DE TRANSFERENCIA - EXPORTACION DE SERVICIOS"));
    EXPECT_EQ(detalles(), 1);
    EXPECT_THAT(recargas, ElementsAre(ImportacionExp::Lista::Exporta));
    // The last box of the run is titled Mensaje.
    EXPECT_EQ(responder.boxes().last().title, QStringLiteral("Mensaje"));
}

} // namespace
} // namespace prueba
