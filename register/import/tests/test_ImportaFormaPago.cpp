// The payment-means import: the field checks of a payment line, the match
// to its registered purchase, the banking threshold, the amount limit, the
// stored payments and the rows it writes, the log and error files.

#include "CargaPrueba.h"
#include "ImportaFormaPago.h"
#include "ModImporta.h"
#include "clock/Clock.h"
#include "text/Ansi.h"

#include <QDir>
#include <gmock/gmock.h>

using namespace prueba;

namespace {

// The import type; with the declarant's RUC and the period it also names the input file, as
// F20100066603201106.TXT in the accepted-line test.
const QString Pagos = QStringLiteral("F");
const QString Junio = QStringLiteral("201106");
// Document number of the party on every purchase this fixture registers; the default payment line
// carries it as its seventh field.
const QString Proveedor = QStringLiteral("20601234567");

// Fixture for whole runs of the payment import: it fixes the clock, fills the parameter tables the
// checks read, and registers the purchases and stored payments that lines are matched against.
class ImportaFormaPagoTest : public CargaTest {
protected:
    ImportaFormaPagoTest()
    {
        // Today is 15/06/2011 for every run, so an operation date of 16/06/2011 counts as future
        // in the field checks below.
        sysclock::setForTests([] { return QDateTime(QDate(2011, 6, 15), QTime(10, 0)); });
        const QString libre(140, QLatin1Char(' '));
        // Registers an entity code in parameter table 944 as 140 blanks with '1' at position 112
        // and the given group at 125. Code 05 with group '4' is refused for means 001 with 0322
        // but accepted for 003.
        const auto entidad = [&](const char* codigo, QChar grupo) {
            QString funcion = libre;
            funcion[112] = QLatin1Char('1');
            funcion[125] = grupo;
            param(s("944"), s(codigo), funcion);
        };
        entidad("02", QLatin1Char('1'));
        entidad("05", QLatin1Char('4'));   // an EDPYME
        entidad("99", QLatin1Char('1'));   // foreign banks
        // Code 07 is registered with '0' at position 112; the field checks refuse it for means 001
        // with 0301, the same code an unregistered entity "1" gets.
        QString inutil = libre;
        inutil[112] = QLatin1Char('0');
        param(s("944"), s("07"), inutil);
        // Payment means the import accepts; 099 and 002 are left out, so lines naming them are
        // refused.
        for (const char* medio : {"001", "003", "009", "011", "098"})
            param(s("506"), s(medio), s("MEDIO"));
        // Voucher types 01 and 23 in table 233, each a 100-blank text with "01" at positions 80
        // and 81; the tests use these two types.
        for (const char* tipo : {"01", "23"}) {
            QString funcion(100, QLatin1Char(' '));
            funcion.replace(80, 2, s("01"));
            param(s("233"), s(tipo), funcion);
        }
    }

    // A purchase of party 02/6/20601234567 registered in `periodo`, its
    // amount lines adding up to `total`.
    void compraRegistrada(qint32 correlativo, const QString& total, const QString& emision = s("2011-05-12"),
                          const QString& periodo = Junio, const QString& tipo = s("01"),
                          const QString& serie = s("0001"), const QString& numero = QString(18, QLatin1Char('0')) + s("45"),
                          const QString& moneda = s("1"))
    {
        // Purchase header with series and number stored as given: the default number is twenty
        // digits ending in 45, while payment lines carry just "45", and those lines still find it.
        base.execute(s("INSERT INTO COMP_VTA (Tip_doc_d, Doc_id_d, Periodo, ind_accion, tip_registro, tip_pago, "
                       "num_serie_cdp, num_cdp, fec_emision, tip_persona, tip_docsel, num_docsel, num_correl, "
                       "ind_estado, cNumero) VALUES (6, ?, ?, '3', '01', ?, ?, ?, ?, '02', '6', ?, ?, '1', '000000')"),
                     {RucAndina, periodo, tipo, serie, numero, emision, Proveedor, correlativo});
        // Its amount line at the same correlative, holding the currency code and `total`; the
        // dollar test passes "2", whose limit then needs an exchange rate.
        base.execute(s("INSERT INTO VAL_OPE_IMP VALUES (6, ?, ?, ?, '1', '1', ?, ?, '', NULL, '0.00', '000000')"),
                     {RucAndina, periodo, correlativo, moneda, total});
    }

    // Stores payment `numero` of the purchase at `correlativo`, with entity '02', operation number
    // equal to `numero` and operation date 2011-05-20, to test numbering and the running total.
    void pagoGuardado(qint32 correlativo, int numero, const QString& monto, const QString& medio = s("003"))
    {
        base.execute(s("INSERT INTO FORMA_PAGO VALUES (6, ?, ?, ?, ?, ?, '02', ?, '2011-05-20', ?, '000000')"),
                     {RucAndina, Junio, correlativo, numero, medio, QString::number(numero), monto});
    }

    // A payment line of purchase "01" 1-45 with the payment fields.
    static QString linea(const QString& medio, const QString& banco, const QString& operacion, const QString& fecha,
                         const QString& monto, const QString& voucher = s("01|01|1|45|02|6|20601234567|"))
    {
        // Seven voucher fields, then means, entity, operation, date and amount, each closed by
        // "|"; empty arguments give empty fields.
        return voucher + medio + s("|") + banco + s("|") + operacion + s("|") + fecha + s("|") + monto + s("|");
    }

    ImportaFormaPago& corre(const QStringList& lineas, const QString& periodo = Junio)
    {
        archivo(Pagos, periodo, lineas);
        return correSinArchivo(periodo);
    }

    // Builds a new import for each run, so counts and labels belong to that run, and runs it with
    // a no-op progress callback; the returned reference lives until the next run replaces `pago`.
    ImportaFormaPago& correSinArchivo(const QString& periodo = Junio)
    {
        contexto.sTipoImporta = Pagos;
        contexto.sRucImporta = RucAndina;
        contexto.sNombreImporta = s("ANDINA S.A.");
        contexto.sPeriodoImporta = periodo;
        pago = std::make_unique<ImportaFormaPago>(contexto, carpeta.path());
        pago->setAvance([] {});
        pago->Transferencia_Forma_de_pago();
        return *pago;
    }

    // Stored payments of one purchase ordered by number, each row's fields joined by "|".
    std::string pagos(qint32 correlativo = 1)
    {
        return filasDe(s("SELECT Num_corr_pago, Cod_pago, Cod_banco, Num_operac, Fec_operac, Mto_operac FROM FORMA_PAGO "
                         "WHERE Num_correl = ? ORDER BY Num_corr_pago"),
                       {correlativo});
    }

    // The messages of the error file, one a refused line.
    QStringList errores(const QString& periodo = Junio)
    {
        QStringList mensajes;
        // Each error row starts with the refused line's key in a field of 55 characters, so only
        // column 55 onward is kept as the message.
        for (const QString& fila : QString::fromLatin1(contenido(rutaErr(periodo))).split(s("\r\n"), Qt::SkipEmptyParts))
            mensajes << fila.mid(55);
        return mensajes;
    }

    // Owns the last run's import so its counters and labels can be read after corre returns.
    std::unique_ptr<ImportaFormaPago> pago;
};

TEST_F(ImportaFormaPagoTest, AMissingFileIsReportedAndTouchesNothing)
{
    // A log from an earlier run, to show that a missing file leaves it untouched.
    ASSERT_TRUE(ansi::writeLines(rutaLog(Junio), {s("anterior")}));
    ImportaFormaPago& run = correSinArchivo();
    ASSERT_EQ(responder.boxes().size(), 1);
    EXPECT_EQ(ultimaCaja(responder).text, s("El archivo no se encuentra en el directorio especificado"));
    EXPECT_EQ(ultimaCaja(responder).title, s("Carga de forma de pago"));
    EXPECT_EQ(ultimaCaja(responder).icon, ui::Icon::Critical);
    // Without a file the labels keep this padded form; a completed run sets them as "1
    // Transferidos", as the next test checks.
    EXPECT_EQ(run.lblTransferidos(), s("0          Reg. Transferidos"));
    EXPECT_EQ(run.lblRechazados(), s("0          Reg. Rechazados"));
    EXPECT_EQ(contenido(rutaLog(Junio)), QByteArray("anterior\r\n"));
    EXPECT_FALSE(QFile::exists(rutaErr(Junio)));
}

TEST_F(ImportaFormaPagoTest, AFileTooLargeToHoldIsRefusedBeforeItIsRead)
{
    compraRegistrada(1, s("5000.00"));
    QFile grande(rutaArchivo(Pagos, Junio));
    // A file one byte over the limit, grown by resize without writing content: the refusal must
    // come from its size alone, before any line is read or a log created.
    ASSERT_TRUE(grande.open(QIODevice::WriteOnly) && grande.resize(ModImporta::TamanoMaximoArchivo + 1));
    grande.close();
    ImportaFormaPago& run = correSinArchivo();
    ASSERT_EQ(responder.boxes().size(), 1);
    EXPECT_EQ(ultimaCaja(responder).text,
              s("El archivo de importación es demasiado grande: su tamaño no debe pasar de 1024 MB"));
    EXPECT_EQ(ultimaCaja(responder).title, s("Carga de forma de pago"));
    EXPECT_EQ(run.lblTransferidos(), s("0          Reg. Transferidos"));
    EXPECT_EQ(pagos(), "");
    EXPECT_FALSE(QFile::exists(rutaLog(Junio)));
}

TEST_F(ImportaFormaPagoTest, AnAcceptedLineIsStoredAfterThePurchasesPayments)
{
    compraRegistrada(1, s("1000.00"));
    // Means 009 with entity, operation and date empty is accepted and stored as given.
    ImportaFormaPago& run = corre({s("01|01|1|45|02|6|20601234567|009||||350.00|")});
    EXPECT_EQ(pagos(), "1|009||||350.00");
    EXPECT_EQ(run.Transferidos(), 1);
    EXPECT_EQ(run.lblTransferidos(), s("1 Transferidos"));
    EXPECT_EQ(run.lblRechazados(), s("0 Rechazados"));
    ASSERT_EQ(responder.boxes().size(), 1);
    // The reported path is the folder plus type, RUC and period with .TXT.
    const QString ruta = QDir(carpeta.path()).filePath(s("F20100066603201106.TXT"));
    EXPECT_EQ(ultimaCaja(responder).text, s("Archivo : ") + ruta + s(" transferido"));
    EXPECT_EQ(ultimaCaja(responder).title, s("Mensaje"));
    EXPECT_EQ(ultimaCaja(responder).icon, ui::Icon::Information);
    // The check code covers the key's five columns.
    EXPECT_EQ(filasDe(s("SELECT length(cNumero), Fec_operac IS NULL FROM FORMA_PAGO")), "6|1");
    EXPECT_FALSE(QFile::exists(rutaErr(Junio)));

    // Numbered after the highest stored payment.
    compraRegistrada(2, s("1000.00"), s("2011-05-12"), Junio, s("01"), s("0001"), QString(18, QLatin1Char('0')) + s("46"));
    pagoGuardado(2, 1, s("10.00"));
    pagoGuardado(2, 3, s("10.00"));
    corre({s("01|01|1|46|02|6|20601234567|009||||350.00|")});
    EXPECT_EQ(filasDe(s("SELECT MAX(Num_corr_pago) FROM FORMA_PAGO WHERE Num_correl = 2")), "4");
}

TEST_F(ImportaFormaPagoTest, TheSamePaymentOrAnotherPeriodIsRefused)
{
    compraRegistrada(1, s("1000.00"));
    const QString pagoLinea = s("01|01|1|45|02|6|20601234567|009||||350.00|");
    corre({pagoLinea});
    // Cleared so the box checks below see only the second run.
    responder.clear();
    ImportaFormaPago& run = corre({pagoLinea});
    EXPECT_EQ(run.Rechazados(), 1);
    EXPECT_EQ(errores(), QStringList{s("El medio de pago ya fue registrado.")});
    // The log holds the refused line as read, ended by CRLF.
    EXPECT_EQ(contenido(rutaLog(Junio)), (pagoLinea + s("\r\n")).toLatin1());
    ASSERT_FALSE(responder.boxes().isEmpty());
    EXPECT_EQ(responder.boxes().first().title, s("Confirmar"));
    EXPECT_EQ(responder.boxes().first().text,
              s("Algunos registros han sido rechazados!!\nVerifique Archivo Log: ") + rutaLog(Junio)
                  + s("\n¿Desea Visualizar Reporte de errores?"));
    // The error report of payment means is registered.
    EXPECT_EQ(filasDe(s("SELECT COUNT(*) FROM SPOOL WHERE CodRep = 'CDP025' AND Doc_id_d = ?"), {RucAndina}), "1");
    EXPECT_EQ(pagos(), "1|009||||350.00");

    // Means "011" is the same payment on the same operation date.
    const QString mismoDia = linea(s("011"), QString(), QString(), s("02/06/2011"), s("5.00"));
    corre({mismoDia, mismoDia, linea(s("011"), QString(), QString(), s("03/06/2011"), s("5.00"))});
    EXPECT_EQ(errores(), QStringList{s("El medio de pago ya fue registrado.")});
    EXPECT_EQ(pagos(), lista({s("1|009||||350.00"), s("2|011|||02/06/2011|5.00"), s("3|011|||03/06/2011|5.00")}));

    // Run for 201107: the purchase is registered in 201106, so the line finds no voucher.
    corre({pagoLinea}, s("201107"));
    EXPECT_EQ(errores(s("201107")), QStringList{s("El comprobante de pago no existe en el padrón de comprobantes, "
                                                  "regrístrelo para cargar el medio de pago correspondiente.")});
}

TEST_F(ImportaFormaPagoTest, TheBankingThresholdAllowsOnlySomeMeans)
{
    const struct {
        const char* total;
        const char* emision;
        const char* medio;
        bool pasa;
    } casos[] = {
        {"2000.00", "2011-04-12", "001", false}, {"2000.00", "2011-04-12", "003", true},
        {"6000.00", "2011-04-12", "001", true},  {"3500.00", "2008-03-15", "001", false},
        {"3500.01", "2008-03-15", "001", true},  {"4000.00", "2007-12-31", "001", false},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.total + std::string(" ") + caso.emision + " " + caso.medio);
        // Each case starts from empty tables and no error file, so errores() reads only this
        // case's refusal.
        base.execute(s("DELETE FROM COMP_VTA"));
        base.execute(s("DELETE FROM VAL_OPE_IMP"));
        base.execute(s("DELETE FROM FORMA_PAGO"));
        QFile::remove(rutaErr(Junio));
        compraRegistrada(1, s(caso.total), s(caso.emision));
        responder.clear();
        ImportaFormaPago& run = corre({linea(s(caso.medio), s("02"), s("OP1"), s("20/05/2011"), s("100.00"))});
        EXPECT_EQ(run.Transferidos(), caso.pasa ? 1 : 0);
        if (!caso.pasa) {
            EXPECT_THAT(errores().value(0).toStdString(), testing::StartsWith("El medio de pago no está habilitado"));
        }
    }
}

TEST_F(ImportaFormaPagoTest, StoredPaymentsAndTheLineMayNotExceedThePurchase)
{
    // 700.00 is stored against a 1000.00 purchase: adding 300.00 reaches the total exactly and
    // passes, while 300.01 is a cent over and is refused.
    for (const auto& [monto, pasa] : {std::pair{"300.00", true}, std::pair{"300.01", false}}) {
        base.execute(s("DELETE FROM COMP_VTA"));
        base.execute(s("DELETE FROM VAL_OPE_IMP"));
        base.execute(s("DELETE FROM FORMA_PAGO"));
        compraRegistrada(1, s("1000.00"));
        pagoGuardado(1, 1, s("700.00"));
        responder.clear();
        ImportaFormaPago& run = corre({linea(s("011"), QString(), QString(), s("02/06/2011"), s(monto))});
        EXPECT_EQ(run.Transferidos(), pasa ? 1 : 0) << monto;
        if (!pasa) {
            EXPECT_EQ(errores(), QStringList{s("El importe total del medio de pago es mayor al monto total del CDP.")});
        } else {
            // The stored payment keeps number 1 and the accepted line becomes 2.
            EXPECT_EQ(pagos(), lista({s("1|003|02|1|20/05/2011|700.00"), s("2|011|||02/06/2011|300.00")}));
        }
    }
}

TEST_F(ImportaFormaPagoTest, ADollarPurchaseWithoutARateRefusesItsLine)
{
    // Currency "2" makes it a dollar purchase; with no rate for 12/05/2011 both lines are refused
    // with the rate message.
    compraRegistrada(1, s("500.00"), s("2011-05-12"), Junio, s("01"), s("0001"), QString(18, QLatin1Char('0')) + s("45"),
                     s("2"));
    ImportaFormaPago& run = corre({linea(s("009"), QString(), QString(), QString(), s("10.00")),
                                   linea(s("009"), QString(), QString(), QString(), s("10.00"))});
    EXPECT_EQ(run.Rechazados(), 2);
    EXPECT_EQ(errores().value(0), s("El tipo de cambio no se encuentra registrado para la fecha 12/05/2011"));

    // With its rate the limit is its value in soles, times 1.05.
    base.execute(s("INSERT INTO TIPOCAMBIO VALUES (6, ?, '2011-05-12', '2.800', '2.800', '000000')"), {RucAndina});
    responder.clear();
    corre({linea(s("009"), QString(), QString(), QString(), s("1470.01"))});
    EXPECT_EQ(errores().value(0), s("El importe total del medio de pago es mayor al monto total del CDP."));
    corre({linea(s("009"), QString(), QString(), QString(), s("1470.00"))});
    EXPECT_EQ(pagos(), "1|009||||1470.00");
}

TEST_F(ImportaFormaPagoTest, ABlankLineIsRefusedAndTheLinesAfterItAreRead)
{
    compraRegistrada(1, s("1000.00"));
    // 099 is refused as not imported, the empty line for missing fields, 009 is stored, 098 with
    // 10.00 is refused for carrying an amount, and 098 without one is stored as 0.00: two
    // transferred, three refused, and reading goes on past the blank line.
    ImportaFormaPago& run = corre({s("01|01|1|45|02|6|20601234567|099||||10.00|"), QString(),
                                   s("01|01|1|45|02|6|20601234567|009||||10.00|"),
                                   s("01|01|1|45|02|6|20601234567|098||||10.00|"),
                                   s("01|01|1|45|02|6|20601234567|098|||||")});
    EXPECT_EQ(run.Transferidos(), 2);
    EXPECT_EQ(run.Rechazados(), 3);
    EXPECT_EQ(pagos(), lista({s("1|009||||10.00"), s("2|098||||0.00")}));
    EXPECT_EQ(errores(), (QStringList{s("El código de medio de pago 099(Consolidado) no es considerado en la importación "
                                        "de datos."),
                                      s("Faltan campos en su archivo de transferencia"),
                                      s("Para este medio de pago no debe ingresar el monto ")}));
    // The key: the first seven fields as read, in a field of 54.
    const QStringList filas = QString::fromLatin1(contenido(rutaErr(Junio))).split(s("\r\n"));
    // The first refused line's seven fields joined by single spaces, padded to 55.
    EXPECT_EQ(filas.value(0).left(55), s("01 01 1 45 02 6 20601234567").leftJustified(55));
}

TEST_F(ImportaFormaPagoTest, TheKeyKeepsLowerCaseAndSeriesAreStoredAsTheRegisterHasThem)
{
    compraRegistrada(1, s("1000.00"), s("2011-05-12"), Junio, s("23"), s("0012"), s("345"));
    // Series "12" finds the purchase registered as "0012"; series "ab" finds none and is refused,
    // its key written in lower case as read.
    ImportaFormaPago& run = corre({s("01|23|12|345|02|6|20601234567|009||||100.00|"),
                                   s("01|23|ab|345|02|6|20601234567|009||||100.00|")});
    EXPECT_EQ(run.Transferidos(), 1);
    EXPECT_EQ(pagos(), "1|009||||100.00");
    EXPECT_EQ(QString::fromLatin1(contenido(rutaErr(Junio))).left(55), s("01 23 ab 345 02 6 20601234567").leftJustified(55));
}

// ---- The field checks -----------------------------------------------------------------

class ValidaPagoTest : public ImportaFormaPagoTest {
protected:
    // Builds an import without running it and fills its state lists directly, so single fields can
    // be checked; table 944's list is taken from the parameters the fixture registered.
    ValidaPagoTest()
    {
        contexto.sRucImporta = RucAndina;
        contexto.sPeriodoImporta = Junio;
        pago = std::make_unique<ImportaFormaPago>(contexto, carpeta.path());
        EstadoCarga& estado = pago->Estado();
        estado.sListaCDP01 = s("01-03-23-");
        estado.sLista506 = s("001-003-009-011-098-");
        estado.sLista944 = pago->Carga_Param_medio(s("944"));
        estado.sLista508 = s("118-235-");
    }

    // Checks the fields of a line up to the first refusal: the code, or
    // "" when all pass; `final` receives the last field as left.
    QString revisa(const QStringList& campos, QString* final = nullptr)
    {
        EstadoCarga& estado = pago->Estado();
        // Line state is reset and means and entity cleared, since later checks read what earlier
        // fields stored: entity 02 passes with means 001 yet gives 0302 with 009.
        estado.Reinicia_Linea();
        estado.sMedioPago.clear();
        estado.sCodBanco.clear();
        for (int posicion = 0; posicion < campos.size(); ++posicion) {
            QString dato = campos.at(posicion);
            // The field goes by reference with its position; the check may rewrite it, and `final`
            // receives the result.
            const bool acepta = pago->Valida().Val_Transf_Forma_Pagos(dato, posicion);
            if (final)
                *final = dato;
            if (!acepta)
                return estado.sCodError;
        }
        return {};
    }

    // Twelve fields: the default voucher key, then means, entity, operation, date and amount.
    QString pagoCon(const QString& medio, const QString& banco, const QString& operacion, const QString& fecha,
                    const QString& monto, QString* final = nullptr)
    {
        return revisa({s("01"), s("01"), s("1"), s("45"), s("02"), s("6"), Proveedor, medio, banco, operacion, fecha, monto},
                      final);
    }
};

TEST_F(ValidaPagoTest, PaymentFieldsByTheirRules)
{
    const QString largo35(35, QLatin1Char('A'));
    const QString largo31(31, QLatin1Char('A'));
    // Expected code of the first refusal, or empty when all pass: an operation number with 009
    // gives 0303, 011 without date 0309, 16/06/2011 (the day after the fixed today) 0310, ten
    // integer digits pass while eleven give 0123, three decimals 0124, and zero, empty or "." give
    // 0320.
    const struct {
        const char* medio;
        QString banco;
        QString operacion;
        const char* fecha;
        const char* monto;
        const char* codigo;
    } casos[] = {
        {"099", {}, {}, "", "1", "0318"},
        {"01", {}, {}, "", "1", "0300"},
        {"002", {}, {}, "", "1", "0300"},
        {"009", {}, {}, "", "1", ""},
        {"009", s("02"), {}, "", "1", "0302"},
        {"009", s("2"), {}, "", "1", "0317"},
        {"001", s("1"), s("X"), "01/06/2011", "1", "0301"},
        {"001", s("07"), s("X"), "01/06/2011", "1", "0301"},
        {"001", s("05"), s("X"), "01/06/2011", "1", "0322"},
        {"003", s("05"), s("X"), "01/06/2011", "1", ""},
        {"001", s("99"), largo35, "01/06/2011", "1", "0304"},
        {"001", s("99"), largo31, "01/06/2011", "1", "0304"},
        {"001", s("02"), largo31, "01/06/2011", "1", "0306"},
        {"009", {}, s("1"), "", "1", "0303"},
        {"011", {}, {}, "", "1", "0309"},
        {"011", {}, {}, "30/09/1993", "1", "0310"},
        {"011", {}, {}, "16/06/2011", "1", "0310"},
        {"009", {}, {}, "01/06/2011", "1", "0319"},
        {"009", {}, {}, "", "1234567890.12", ""},
        {"009", {}, {}, "", "12345678901", "0123"},
        {"009", {}, {}, "", "1234567890.123", "0124"},
        {"009", {}, {}, "", "1.2.3", "0122"},
        {"009", {}, {}, "", "-5", "0121"},
        {"009", {}, {}, "", "0", "0320"},
        {"009", {}, {}, "", "", "0320"},
        {"009", {}, {}, "", ".", "0320"},
        {"009", {}, {}, "", "1A", "0120"},
        {"098", {}, {}, "", "10", "0321"},
    };
    for (const auto& caso : casos) {
        EXPECT_EQ(pagoCon(s(caso.medio), caso.banco, caso.operacion, s(caso.fecha), s(caso.monto)), s(caso.codigo))
            << caso.medio << " " << caso.banco.toStdString() << " " << caso.fecha << " " << caso.monto;
    }
    QString monto;
    // Means 098 with no amount passes, and its amount field is left as "0".
    EXPECT_EQ(pagoCon(s("098"), {}, {}, {}, {}, &monto), QString());
    EXPECT_EQ(monto, s("0"));
}

TEST_F(ValidaPagoTest, VoucherFieldsOfAPaymentLine)
{
    QString ultimo;
    // A first field of "03" is refused with 0100; the type list applies to the second field, where
    // 99 and 04 give 0101.
    EXPECT_EQ(revisa({s("03")}), s("0100"));
    EXPECT_EQ(revisa({s("01"), s("99")}), s("0101"));
    EXPECT_EQ(revisa({s("01"), s("04")}), s("0101"));   // exact membership: not in the list
    // An empty series gives 0105; series "12" with number "45" passes, while number "0" gives
    // 0106.
    EXPECT_EQ(revisa({s("01"), s("01"), QString()}), s("0105"));
    EXPECT_EQ(revisa({s("01"), s("01"), s("12"), s("45")}, &ultimo), QString());
    EXPECT_EQ(revisa({s("01"), s("01"), s("1"), s("0")}), s("0106"));
    // Party document type 1 gives 0109; with type 6, the declarant's own RUC gives 0151 and a
    // four-digit number 0112.
    EXPECT_EQ(revisa({s("01"), s("01"), s("1"), s("45"), s("02"), s("1")}), s("0109"));
    EXPECT_EQ(revisa({s("01"), s("01"), s("1"), s("45"), s("02"), s("6"), RucAndina}), s("0151"));
    EXPECT_EQ(revisa({s("01"), s("01"), s("1"), s("45"), s("02"), s("6"), s("2060")}), s("0112"));
}

} // namespace
