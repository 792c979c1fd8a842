// The older payment means and reference documents converted, the voucher
// table rebuilt with its current rate codes, the service-export tables.

#include "Actualizacion.h"

#include <sqlite3.h>

namespace {

// The declarant id that every helper row is stored under.
const QString Ruc = QStringLiteral("20100070970");

class Migraciones : public Actualizacion {
protected:
    void migra(const QString& tabla)
    {
        ProgramContext context;
        prepara(context);
        Module1::Migra_Tabla(context, tabla);
    }

    // One voucher of the declarant in April 2018, told apart by its number.
    void comprobante(const QString& numero, const QString& accion, const QString& registro, const QVariant& detraccion,
                     const QVariant& tasa)
    {
        // num_cdp and num_correl both come from numero, so numero must be numeric. cNumero starts
        // as '000000' so that a freshly assigned code can be told apart.
        ejecuta(QStringLiteral("INSERT INTO COMP_VTA (Tip_doc_d, Doc_id_d, Periodo, ind_accion, tip_registro, tip_pago, "
                               "num_serie_cdp, num_cdp, fec_emision, tip_persona, tip_docsel, num_docsel, num_correl, "
                               "ind_estado, ind_FueraPlazo, ind_detracc, tip_tasa, num_const_det, ind_retencion, cNumero) "
                               "VALUES (6, ?, '201804', ?, ?, '01', 'F001', ?, '2018-04-10', '02', '6', '20512345678', ?, "
                               "'1', '0', ?, ?, '', '0', '000000')"),
                {Ruc, accion, registro, numero, numero.toInt(), detraccion, tasa});
    }

    QVariant tasa(const QString& numero)
    {
        // The result is a null QVariant both when tip_tasa is NULL and when no voucher has that
        // number.
        return valor(QStringLiteral("SELECT tip_tasa FROM COMP_VTA WHERE num_cdp = ?"), {numero});
    }

    // Every voucher without the two columns that the rebuild rewrites.
    QStringList comprobantes()
    {
        // In SQLite, || with NULL gives NULL, so each nullable column is wrapped in ifnull to keep
        // one NULL from blanking the whole line.
        return lista(QStringLiteral(
            "SELECT Tip_doc_d || '|' || Doc_id_d || '|' || Periodo || '|' || ind_accion || '|' || "
            "ifnull(tip_registro, '') || '|' || tip_pago || '|' || num_serie_cdp || '|' || num_cdp || '|' || "
            "ifnull(fec_emision, '') || '|' || num_docsel || '|' || num_correl || '|' || ifnull(ind_detracc, '') "
            "FROM COMP_VTA ORDER BY num_cdp"));
    }

    // One cell of the old payment grid: a voucher correlative, a casilla code and its value, in
    // April 2018 unless another period is given.
    void celda(int correl, const QString& casilla, const QString& valorCelda, const QString& periodo = QStringLiteral("201804"))
    {
        ejecuta(QStringLiteral("INSERT INTO MEDIOS_PAGO VALUES (6, ?, ?, ?, ?, ?, '000000')"),
                {Ruc, periodo, correl, casilla, valorCelda});
    }

    QStringList pagos()
    {
        // NULL shows as '-' or 'null' and an empty string as nothing, so the expected lines tell
        // the two apart.
        return lista(QStringLiteral(
            "SELECT Periodo || '|' || Num_correl || '|' || Num_corr_pago || '|' || ifnull(Cod_pago, '-') || '|' || "
            "ifnull(Cod_banco, '-') || '|' || ifnull(Num_operac, '-') || '|' || ifnull(Fec_operac, 'null') || '|' || "
            "ifnull(Mto_operac, '-') FROM FORMA_PAGO ORDER BY Periodo, Num_correl, Num_corr_pago"));
    }

    // Any of emision, base and igv may be a null QVariant to store NULL.
    void nota(int correl, const QString& numero, const QVariant& emision, const QVariant& base, const QVariant& igv)
    {
        ejecuta(QStringLiteral("INSERT INTO DOC_REFERENCIA VALUES (6, ?, '201804', ?, '01', 'F001', ?, ?, ?, ?, '000000')"),
                {Ruc, correl, numero, emision, base, igv});
    }

    void moneda(int correl, const QString& tipo)
    {
        ejecuta(QStringLiteral("INSERT INTO VAL_OPE_IMP (Tip_doc_d, Doc_id_d, Periodo, num_correl, cod_destino, "
                               "num_destino, tip_moneda) VALUES (6, ?, '201804', ?, '01', '01', ?)"),
                {Ruc, correl, tipo});
    }

    void tipoDeCambio(const QString& dia, const QString& venta)
    {
        // The same rate goes into both rate columns.
        ejecuta(QStringLiteral("INSERT INTO TIPOCAMBIO VALUES (6, ?, ?, ?, ?, '000000')"), {Ruc, dia, venta, venta});
    }
};

// ---- The rate codes of the rebuilt voucher table ----

struct CasoTasa {
    const char* accion;
    const char* registro;
    const char* detraccion;   // nullptr: no value
    const char* antes;        // nullptr: no value
    const char* despues;      // nullptr: no value
};

// Read together, the cases expect this. For action 3 on register 01 with detraccion 1, the trimmed
// code is completed to five characters with the tail of "00001", so "022" becomes "02201", "22"
// becomes "22001" and "" becomes "00001". For action 4, a three-character code loses its leading
// zero ("019" becomes "19"), while one or four characters give null. Detraccion 0 gives "". A null
// detraccion gives null for action 3 but "" for action 4. Registers 02 and 03 are left unchanged.
const CasoTasa CasosTasa[] = {
    {"3", "01", "1", "022", "02201"},   {"3", "01", "1", "22", "22001"},     {"3", "01", "1", "02203", "02203"},
    {"3", "01", "1", " 37 ", "37001"},  {"3", "01", "1", "", "00001"},       {"3", "01", "1", nullptr, nullptr},
    {"3", "01", "0", "022", ""},        {"3", "01", "0", nullptr, ""},       {"3", "01", nullptr, "022", nullptr},
    {"3", "01", "2", "022", nullptr},   {"4", "01", "1", "35", "35"},        {"4", "01", "1", "019", "19"},
    {"4", "01", "1", "5", nullptr},     {"4", "01", "1", "1234", nullptr},   {"4", "01", "0", "35", ""},
    {"4", "01", nullptr, "35", ""},     {"4", "01", "1", nullptr, nullptr},  {"3", "02", "1", "022", "022"},
    {"3", "03", "1", "5", "5"},         {"4", "03", "0", "019", "019"},      {"3", "02", "1", nullptr, nullptr},
};

QVariant texto(const char* valorCaso)
{
    // nullptr in a case stands for a NULL value, not an empty string.
    return valorCaso ? QVariant(QString::fromLatin1(valorCaso)) : QVariant();
}

TEST_F(Migraciones, RebuildRewritesTheRateCodesOfInvoicesAndKeepsTheOthers)
{
    for (std::size_t i = 0; i < std::size(CasosTasa); ++i) {
        const CasoTasa& caso = CasosTasa[i];
        // Voucher number 100+i ties each row back to its case.
        comprobante(QString::number(100 + i), QString::fromLatin1(caso.accion), QString::fromLatin1(caso.registro),
                    texto(caso.detraccion), texto(caso.antes));
    }
    const QStringList antes = comprobantes();

    migra(QStringLiteral("COMP_VTA"));

    EXPECT_TRUE(respuestas.boxes().isEmpty());
    for (std::size_t i = 0; i < std::size(CasosTasa); ++i) {
        const CasoTasa& caso = CasosTasa[i];
        SCOPED_TRACE(testing::Message() << caso.accion << " " << caso.registro << " "
                                        << (caso.detraccion ? caso.detraccion : "null") << " '"
                                        << (caso.antes ? caso.antes : "null") << "'");
        const QVariant nueva = tasa(QString::number(100 + i));
        // Both the null check and the text check are needed, because a null QVariant and "" give
        // the same toString().
        EXPECT_EQ(nueva.isNull(), caso.despues == nullptr);
        EXPECT_EQ(nueva.toString(), QString::fromLatin1(caso.despues ? caso.despues : ""));
        // The function the rebuild uses gives the same.
        const QVariant directa = Module1::Tasa_Detraccion(texto(caso.accion), texto(caso.registro),
                                                          texto(caso.detraccion), texto(caso.antes));
        EXPECT_EQ(directa.isNull(), caso.despues == nullptr);
        EXPECT_EQ(directa.toString(), QString::fromLatin1(caso.despues ? caso.despues : ""));
    }
    // Every column that comprobantes() reads must come back unchanged.
    EXPECT_EQ(comprobantes(), antes);
}

TEST_F(Migraciones, RebuildGivesEveryVoucherAFreshCodeAndLeavesTheCopyEmpty)
{
    comprobante(QStringLiteral("1"), QStringLiteral("3"), QStringLiteral("01"), QStringLiteral("1"), QStringLiteral("037"));
    comprobante(QStringLiteral("2"), QStringLiteral("4"), QStringLiteral("01"), QStringLiteral("0"), QVariant());
    // A two-character mark, which the copy holds, comes back whole.
    comprobante(QStringLiteral("3"), QStringLiteral("4"), QStringLiteral("07"), QStringLiteral("10"), QVariant());

    migra(QStringLiteral("COMP_VTA"));
    // A second rebuild must find nothing left to undo and end with the same three rows.
    migra(QStringLiteral("COMP_VTA"));

    EXPECT_TRUE(respuestas.boxes().isEmpty());
    EXPECT_EQ(cuenta(QStringLiteral("SELECT COUNT(*) FROM COMP_VTA")), 3);
    EXPECT_EQ(cuenta(QStringLiteral("SELECT COUNT(*) FROM COMP_VTA1")), 0);
    for (const char* numero : {"1", "2", "3"}) {
        SCOPED_TRACE(numero);
        const QVariantList cdp{QString::fromLatin1(numero)};
        const QString codigo = valor(QStringLiteral("SELECT cNumero FROM COMP_VTA WHERE num_cdp = ?"), cdp).toString();
        EXPECT_NE(codigo, QStringLiteral("000000"));
        // The code must equal the one codigoEsperado derives from the stored row, so it is
        // recomputed rather than copied.
        EXPECT_EQ(codigo, codigoEsperado(QStringLiteral("SELECT * FROM COMP_VTA WHERE num_cdp = ?"), cdp, 9));
    }
    EXPECT_EQ(valor(QStringLiteral("SELECT ind_detracc FROM COMP_VTA WHERE num_cdp = '3'")).toString(), QStringLiteral("10"));
    // Both tables keep their keys and their indexes.
    EXPECT_EQ(clave(QStringLiteral("COMP_VTA")).size(), 9);
    EXPECT_EQ(clave(QStringLiteral("COMP_VTA1")).size(), 9);
    EXPECT_EQ(cuenta(QStringLiteral("SELECT COUNT(*) FROM sqlite_master WHERE name IN "
                                    "('COMP_VTA_ForeignKey', 'COMP_VTA1_ForeignKey')")),
              2);
    // ind_detracc in COMP_VTA1 is declared TEXT(2), the width that the two-character "10" passes
    // through.
    EXPECT_EQ(valor(QStringLiteral("SELECT type FROM pragma_table_info('COMP_VTA1') WHERE name = 'ind_detracc'")).toString(),
              QStringLiteral("TEXT(2)"));
}

// Refuses every insert into the voucher table on this connection, as a
// failure while the rows go back would.
int rechazaComprobantes(void*, int accion, const char* tabla, const char*, const char*, const char*)
{
    // qstricmp compares the whole name without regard to case, so inserts into COMP_VTA1 still
    // pass. Copying the rows out works, but putting them back fails.
    return accion == SQLITE_INSERT && tabla && qstricmp(tabla, "COMP_VTA") == 0 ? SQLITE_DENY : SQLITE_OK;
}

TEST_F(Migraciones, ARebuildThatFailsHalfWayLosesNoVoucher)
{
    comprobante(QStringLiteral("1"), QStringLiteral("3"), QStringLiteral("01"), QStringLiteral("1"), QStringLiteral("037"));
    comprobante(QStringLiteral("2"), QStringLiteral("4"), QStringLiteral("01"), QStringLiteral("1"), QStringLiteral("019"));
    const QStringList antes = volcado(QStringLiteral("COMP_VTA"));
    {
        ProgramContext context;
        prepara(context);
        // The authorizer is set only on this context's connection and is removed before the
        // context ends.
        sqlite3_set_authorizer(context.Conexion.handle(), rechazaComprobantes, nullptr);
        Module1::Migra_Tabla(context, QStringLiteral("COMP_VTA"));
        sqlite3_set_authorizer(context.Conexion.handle(), nullptr, nullptr);
    }

    ASSERT_EQ(respuestas.boxes().size(), 1);
    EXPECT_TRUE(respuestas.boxes()[0].text.startsWith(
        QStringLiteral("Error en la actualización del JXW \nLa tabla COMP_VTA no se reconstruyó y queda como estaba.\n")));
    EXPECT_EQ(respuestas.boxes()[0].title, QStringLiteral("ERROR:"));
    EXPECT_EQ(volcado(QStringLiteral("COMP_VTA")), antes);

    respuestas.clear();
    corre();
    corre();

    EXPECT_TRUE(respuestas.boxes().isEmpty());
    EXPECT_EQ(cuenta(QStringLiteral("SELECT COUNT(*) FROM COMP_VTA")), 2);
    EXPECT_EQ(tasa(QStringLiteral("1")).toString(), QStringLiteral("03701"));
    EXPECT_EQ(tasa(QStringLiteral("2")).toString(), QStringLiteral("19"));
}

TEST_F(Migraciones, AnOlderVoucherTableThatBreaksTheKeyStaysAsItWas)
{
    // Keyed on the voucher type too: two vouchers share the current key.
    ejecuta(QStringLiteral("DROP TABLE COMP_VTA"));
    ejecuta(QStringLiteral("CREATE TABLE COMP_VTA (Tip_doc_d BYTE, Doc_id_d TEXT(15), Periodo TEXT(6), ind_accion TEXT(1), "
                           "tip_registro TEXT(2), tip_pago TEXT(2), num_serie_cdp TEXT(20), num_cdp TEXT(20), "
                           "fec_emision DATETIME, tip_persona TEXT(2), tip_docsel TEXT(2), num_docsel TEXT(15), "
                           "num_correl LONG, ind_estado TEXT(1), ind_FueraPlazo TEXT(1), ind_detracc TEXT(2), "
                           "tip_tasa TEXT(5), num_const_det TEXT(15), ind_retencion TEXT(2), cNumero TEXT(6))"));
    // The two rows differ only in tip_registro, so under the current nine-column key, which does
    // not include it, they are duplicates.
    for (const char* registro : {"01", "03"}) {
        ejecuta(QStringLiteral("INSERT INTO COMP_VTA (Tip_doc_d, Doc_id_d, Periodo, ind_accion, tip_registro, tip_pago, "
                               "num_serie_cdp, num_cdp, tip_persona, tip_docsel, num_docsel, num_correl, tip_tasa) "
                               "VALUES (6, ?, '201804', '3', ?, '01', 'F001', '7', '02', '6', '20512345678', 7, '037')"),
                {Ruc, QString::fromLatin1(registro)});
    }
    const QStringList antes = volcado(QStringLiteral("COMP_VTA"));

    corre();

    ASSERT_EQ(respuestas.boxes().size(), 1);
    EXPECT_TRUE(respuestas.boxes()[0].text.contains(QStringLiteral("La tabla COMP_VTA no se reconstruyó")));
    EXPECT_EQ(volcado(QStringLiteral("COMP_VTA")), antes);
    // The copy is not left behind either.
    EXPECT_FALSE(instalacion.connect().hasTable(QStringLiteral("COMP_VTA1")));
}

// ---- Payment means ----

TEST_F(Migraciones, GridCellsBecomePaymentsNumberedPerVoucher)
{
    // The first two characters of casilla number the grid row and the letter picks the field: A
    // the payment code, B the bank, C the operation number, D the date, E the amount. The expected
    // output drops the F cell.
    celda(5, QStringLiteral("00A"), QStringLiteral("001"));
    celda(5, QStringLiteral("00B"), QStringLiteral("02"));
    celda(5, QStringLiteral("00C"), QStringLiteral("OP-1"));
    celda(5, QStringLiteral("00D"), QStringLiteral("15/04/2018"));
    celda(5, QStringLiteral("00E"), QStringLiteral("1180.00"));
    celda(5, QStringLiteral("02A"), QStringLiteral("003"));
    celda(5, QStringLiteral("02E"), QStringLiteral("20.00"));
    celda(5, QStringLiteral("02F"), QStringLiteral("ignorada"));
    // The same correlative in another period is another voucher.
    celda(5, QStringLiteral("01B"), QStringLiteral("09"), QStringLiteral("201805"));
    celda(5, QStringLiteral("01D"), QStringLiteral(""), QStringLiteral("201805"));

    migra(QStringLiteral("MEDIOS_PAGO"));

    EXPECT_TRUE(respuestas.boxes().isEmpty());
    // Grid rows 00 and 02 become payments 1 and 2 with no gap. The date 15/04/2018 is stored as
    // 2018-04-15, an empty date becomes NULL, and fields without a cell become empty strings.
    EXPECT_EQ(pagos(), (QStringList{QStringLiteral("201804|5|1|001|02|OP-1|2018-04-15|1180.00"),
                                    QStringLiteral("201804|5|2|003|||null|20.00"),
                                    QStringLiteral("201805|5|1||09||null|")}));
    const QVariantList segundo{QStringLiteral("201804"), 2};
    EXPECT_EQ(valor(QStringLiteral("SELECT cNumero FROM FORMA_PAGO WHERE Periodo = ? AND Num_corr_pago = ?"), segundo).toString(),
              codigoEsperado(QStringLiteral("SELECT * FROM FORMA_PAGO WHERE Periodo = ? AND Num_corr_pago = ?"), segundo, 5));
    // The old grid is left empty, with its key.
    EXPECT_EQ(cuenta(QStringLiteral("SELECT COUNT(*) FROM MEDIOS_PAGO")), 0);
    EXPECT_EQ(clave(QStringLiteral("MEDIOS_PAGO")).size(), 5);
}

TEST_F(Migraciones, PaymentsAlreadyThereLeaveTheGridAlone)
{
    ejecuta(QStringLiteral("INSERT INTO FORMA_PAGO (Tip_doc_d, Doc_id_d, Periodo, Num_correl, Num_corr_pago) "
                           "VALUES (6, ?, '201804', 1, 1)"),
            {Ruc});
    celda(5, QStringLiteral("00A"), QStringLiteral("001"));

    migra(QStringLiteral("MEDIOS_PAGO"));

    // Because FORMA_PAGO already has a row, no conversion runs and the grid keeps its cell.
    EXPECT_EQ(cuenta(QStringLiteral("SELECT COUNT(*) FROM FORMA_PAGO")), 1);
    EXPECT_EQ(cuenta(QStringLiteral("SELECT COUNT(*) FROM MEDIOS_PAGO")), 1);
}

TEST_F(Migraciones, AConversionThatFailsHalfWayIsMadeAgainByTheNextRun)
{
    celda(5, QStringLiteral("00A"), QStringLiteral("001"));
    celda(6, QStringLiteral("00A"), QStringLiteral("001"));
    // 31/02/2018 is not a real date. One bad cell stops the whole conversion, including voucher 5,
    // which had no fault.
    celda(6, QStringLiteral("00D"), QStringLiteral("31/02/2018"));

    migra(QStringLiteral("MEDIOS_PAGO"));

    esperaErrorActualizacion(QStringLiteral("Las filas de MEDIOS_PAGO no se convirtieron y las tablas quedan como estaban.\n"
                                            "La fecha de operación \"31/02/2018\" del comprobante 6 del periodo 201804 "
                                            "no es válida."));
    EXPECT_EQ(cuenta(QStringLiteral("SELECT COUNT(*) FROM FORMA_PAGO")), 0);
    EXPECT_EQ(cuenta(QStringLiteral("SELECT COUNT(*) FROM MEDIOS_PAGO")), 3);

    respuestas.clear();
    // Only one 00D cell exists, so this corrects just the bad date.
    ejecuta(QStringLiteral("UPDATE MEDIOS_PAGO SET i_valor = '28/02/2018' WHERE Casilla = '00D'"));
    migra(QStringLiteral("MEDIOS_PAGO"));

    EXPECT_TRUE(respuestas.boxes().isEmpty());
    // The two vouchers become two payments.
    EXPECT_EQ(cuenta(QStringLiteral("SELECT COUNT(*) FROM FORMA_PAGO")), 2);
    EXPECT_EQ(cuenta(QStringLiteral("SELECT COUNT(*) FROM MEDIOS_PAGO")), 0);
}

TEST_F(Migraciones, MissingPaymentTablesAreCreatedBeforeTheConversion)
{
    // A database from before the payment tables had neither.
    ejecuta(QStringLiteral("DROP TABLE FORMA_PAGO"));
    ejecuta(QStringLiteral("DROP TABLE FORMA_PAGO1"));
    celda(5, QStringLiteral("00A"), QStringLiteral("001"));

    migra(QStringLiteral("MEDIOS_PAGO"));

    EXPECT_TRUE(respuestas.boxes().isEmpty());
    EXPECT_EQ(clave(QStringLiteral("FORMA_PAGO1")).size(), 5);
    EXPECT_EQ(pagos(), QStringList{QStringLiteral("201804|5|1|001|||null|")});
}

// ---- Reference documents ----

TEST_F(Migraciones, NotesInDollarsGetTheirAmountsAtTheRateOfTheReferencedDay)
{
    // The rate is stored with a time part and must still match the note's plain date 2018-03-20.
    tipoDeCambio(QStringLiteral("2018-03-20 00:00:00"), QStringLiteral("2.800"));
    moneda(1, QStringLiteral("2"));
    nota(1, QStringLiteral("100"), QStringLiteral("2018-03-20"), QStringLiteral("420.00"), QStringLiteral("75.60"));
    moneda(2, QStringLiteral("2"));
    nota(2, QStringLiteral("101"), QStringLiteral("2018-03-21"), QStringLiteral("350.00"), QVariant());
    moneda(3, QStringLiteral("1"));
    nota(3, QStringLiteral("102"), QStringLiteral("2018-03-20"), QStringLiteral("100.00"), QStringLiteral(""));
    nota(4, QStringLiteral("103"), QStringLiteral("2018-03-22"), QStringLiteral("100.00"), QStringLiteral("18.00"));

    migra(QStringLiteral("DOC_REFERENCIA"));

    EXPECT_TRUE(respuestas.boxes().isEmpty());
    // The expected lines work out as follows. For note 100, 420.00 / 2.800 = 150.00 and 75.60 /
    // 2.800 = 27.00. For note 102, which is in soles, 100.00 / 2.800 = 35.71. Note 103 has neither
    // a currency row nor a rate that day, so both dollar amounts are 0.00 and the rate is 0.000.
    EXPECT_EQ(lista(QStringLiteral("SELECT num_doc_origen || '|' || mto_base_soles || '|' || ifnull(mto_igv_soles, '-') "
                                   "|| '|' || mto_base_dolares || '|' || mto_igv_dolares || '|' || mto_tip_cambio "
                                   "FROM CDP_REFERENC ORDER BY num_doc_origen")),
              (QStringList{QStringLiteral("100|420.00|75.60|150.00|27.00|2.800"),
                           // No rate that day: the dollar amounts are the soles.
                           QStringLiteral("101|350.00|-|350.00|0.00|0.000"),
                           // In soles: the dollars the register's window would give.
                           QStringLiteral("102|100.00||35.71|0.00|2.800"),
                           QStringLiteral("103|100.00|18.00|0.00|0.00|0.000")}));
    const QVariantList primera{QStringLiteral("100")};
    EXPECT_EQ(valor(QStringLiteral("SELECT cNumero FROM CDP_REFERENC WHERE num_doc_origen = ?"), primera).toString(),
              codigoEsperado(QStringLiteral("SELECT * FROM CDP_REFERENC WHERE num_doc_origen = ?"), primera, 7));
    // The emission date is kept as a date without a time part.
    EXPECT_EQ(valor(QStringLiteral("SELECT fec_emision FROM CDP_REFERENC WHERE num_doc_origen = '100'")).toString(),
              QStringLiteral("2018-03-20"));
    EXPECT_EQ(cuenta(QStringLiteral("SELECT COUNT(*) FROM DOC_REFERENCIA")), 0);
}

TEST_F(Migraciones, ReferencesAlreadyThereLeaveTheOldTableAlone)
{
    // Because CDP_REFERENC already has a row, the old table must be left as it is.
    ejecuta(QStringLiteral("INSERT INTO CDP_REFERENC (Tip_doc_d, Doc_id_d, Periodo, Num_Correl, tip_doc_origen, "
                           "num_serie_cdp, num_doc_origen) VALUES (6, ?, '201804', 1, '01', 'F001', '9')"),
            {Ruc});
    nota(1, QStringLiteral("100"), QStringLiteral("2018-03-20"), QStringLiteral("420.00"), QStringLiteral("75.60"));

    migra(QStringLiteral("DOC_REFERENCIA"));

    EXPECT_EQ(cuenta(QStringLiteral("SELECT COUNT(*) FROM CDP_REFERENC")), 1);
    EXPECT_EQ(cuenta(QStringLiteral("SELECT COUNT(*) FROM DOC_REFERENCIA")), 1);
}

TEST_F(Migraciones, AMissingOldTableIsReportedAndConvertedOnceItIsThere)
{
    ejecuta(QStringLiteral("DROP TABLE DOC_REFERENCIA"));

    migra(QStringLiteral("DOC_REFERENCIA"));

    ASSERT_EQ(respuestas.boxes().size(), 1);
    EXPECT_TRUE(respuestas.boxes()[0].text.startsWith(
        QStringLiteral("Error en la actualización del JXW \nLas filas de DOC_REFERENCIA no se convirtieron")));
    EXPECT_TRUE(respuestas.boxes()[0].text.contains(QStringLiteral("Error Número : 3078")));
    // The failed conversion does not create the missing old table itself.
    EXPECT_FALSE(instalacion.connect().hasTable(QStringLiteral("DOC_REFERENCIA")));

    respuestas.clear();
    ejecuta(QStringLiteral("CREATE TABLE DOC_REFERENCIA (Tip_doc_d BYTE, Doc_id_d TEXT(15), Periodo TEXT(6), "
                           "Num_Correl LONG, tip_doc_origen TEXT(2), num_serie_cdp TEXT(20), num_doc_origen TEXT(20), "
                           "fec_emision DATETIME, mto_cdp TEXT(15), mto_igv TEXT(15), cnumero TEXT(6))"));
    nota(1, QStringLiteral("100"), QStringLiteral("2018-03-20"), QStringLiteral("420.00"), QStringLiteral("75.60"));
    migra(QStringLiteral("DOC_REFERENCIA"));

    EXPECT_TRUE(respuestas.boxes().isEmpty());
    EXPECT_EQ(cuenta(QStringLiteral("SELECT COUNT(*) FROM CDP_REFERENC")), 1);
    EXPECT_EQ(clave(QStringLiteral("DOC_REFERENCIA")).size(), 7);
}

// ---- Service exports ----

TEST_F(Migraciones, ServiceExportTablesAreCreatedOnceWithTheirKey)
{
    migra(QStringLiteral("F0463EXPSER"));
    ejecuta(QStringLiteral("DROP TABLE TMP_F0463EXPSER"));
    migra(QStringLiteral("F0463EXPSER"));
    migra(QStringLiteral("otra"));

    EXPECT_TRUE(respuestas.boxes().isEmpty());
    db::Connection base = instalacion.connect();
    // The key's first column is the sixth column of the table, so the key order differs from the
    // column order.
    EXPECT_EQ(base.columns(QStringLiteral("F0463EXPSER")).size(), 17);
    EXPECT_EQ(base.columns(QStringLiteral("F0463EXPSER"))[5].name, QStringLiteral("cod_tip_doc_d"));
    EXPECT_EQ(clave(QStringLiteral("F0463EXPSER")),
              (QStringList{QStringLiteral("cod_tip_doc_d"), QStringLiteral("num_doc_id_d"), QStringLiteral("per_declaracion"),
                           QStringLiteral("cod_formulario"), QStringLiteral("per_cdp"), QStringLiteral("num_correl")}));
    // F0463EXPSER there: its work table is not made again.
    EXPECT_FALSE(base.hasTable(QStringLiteral("TMP_F0463EXPSER")));
}

} // namespace
