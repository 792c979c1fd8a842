// The individual searches window, its work table and its report.

#include "FrmRepIndividual.h"
#include "Instalacion.h"
#include "MDIfrm.h"
#include "WindowCheck.h"
#include "clock/Clock.h"
#include "text/Ansi.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QTest>

using namespace prueba;

// Lets googletest print a QString as quoted text in failure messages.
static void PrintTo(const QString& texto, std::ostream* salida)
{
    *salida << '"' << texto.toStdString() << '"';
}

namespace {

// Fixture for the individual searches window: a fixed clock, a session on period 201410 with
// reports on, the work table and three document-type parameters.
class FrmRepIndividualTest : public RegistroTest {
protected:
    FrmRepIndividualTest()
    {
        // Pins the clock inside the session month, so the date search refuses any day after it.
        sysclock::setForTests([] { return QDateTime(QDate(2014, 10, 15), QTime(10, 20, 30)); });
        prepara();
        contexto.sRuc = RucAndina;
        contexto.sNombre = s("COMERCIAL ANDINA S.A.");
        contexto.sPeriodo = QStringLiteral("201410");
        // Opens with option 3; the window switches it to 4 on load.
        contexto.sOpcion = QStringLiteral("3");
        contexto.bReportes = true;
        // The data-update program makes the work table.
        base.execute(s("CREATE TABLE IF NOT EXISTS TMP_CV (Tip_doc_d BYTE, Doc_id_d TEXT(11), Periodo TEXT(6), "
                       "ind_accion TEXT(1), tip_registro TEXT(2), tip_pago TEXT(2), Fec_emision DATETIME, "
                       "num_serie_cdp TEXT(20), num_cdp TEXT(20), tip_persona TEXT(2), tip_docsel TEXT(2), "
                       "num_docsel TEXT(15), num_correl LONG, ind_estado TEXT(1), ind_FueraPlazo TEXT(1), "
                       "mto_recibo TEXT(20), mto_tipo_cambio TEXT(20), ind_detracc TEXT(2), tip_tasa TEXT(5), "
                       "num_const_det TEXT(15), ind_retencion TEXT(2), cnumero TEXT(6), des_registro TEXT(20), "
                       "des_pago TEXT(50), des_persona TEXT(50), des_documento TEXT(35))"));
        // Drops any existing 044 rows, so the type list holds only the three added below.
        base.execute(s("DELETE FROM PARAM WHERE Numero = '044'"));
        // Each row's value is built as fixed-width fields: the name in 31 columns, R.U.C. in 58,
        // then 1.
        for (const auto& [codigo, nombre] : {std::pair{"1", "DOC. NACIONAL DE IDENTIDAD"}, std::pair{"4", "CARNET DE EXTRANJERIA"},
                                             std::pair{"6", "REG. UNICO DE CONTRIBUYENTES"}})
            param(s("044"), QString::fromLatin1(codigo),
                  QString::fromLatin1(nombre).leftJustified(31) + s("R.U.C.").leftJustified(58) + s("1"));
    }

    // One registered voucher of the declarant with one amount line in soles.
    void voucher(int correlativo, const QString& monto, const QString& clase = s("3"),
                 const QString& documento = s("20444444441"), const QString& tipoDoc = s("6"),
                 const QString& fecha = s("2014-10-10"), const QString& periodo = s("201410"))
    {
        // num_cdp repeats the correlative, so voucher n has number n.
        base.execute(s("INSERT INTO COMP_VTA (Tip_doc_d, Doc_id_d, Periodo, ind_accion, tip_registro, tip_pago, "
                       "num_serie_cdp, num_cdp, fec_emision, tip_persona, tip_docsel, num_docsel, num_correl, "
                       "ind_estado, cNumero) VALUES (6, ?, ?, ?, '01', '01', 'F001', ?, ?, '02', ?, ?, ?, '1', "
                       "'000000')"),
                     {RucAndina, periodo, clase, QString::number(correlativo), fecha, tipoDoc, documento, correlativo});
        // Inserts without column names, so the values must follow the table's column order; monto
        // is the only amount that is not 0.00.
        base.execute(s("INSERT INTO VAL_OPE_IMP VALUES (6, ?, ?, ?, '1', '1', '1', ?, '0.00', '0.00', '0.00', "
                       "'000000')"),
                     {RucAndina, periodo, correlativo, monto});
    }

    // Also waits until the window is active, since the keyboard and focus tests need it to take
    // focus.
    std::unique_ptr<FrmRepIndividual> abre()
    {
        auto ventana = std::make_unique<FrmRepIndividual>(contexto, nullptr);
        ventana->Form_Load();
        ventana->show();
        ventana->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(ventana.get()));
        return ventana;
    }
    // Sets the search index and calls its handler directly, so that search's frames and labels are
    // in place before the test goes on.
    static void consulta(FrmRepIndividual& v, int indice)
    {
        control<QComboBox>(v, "CboConsulta")->setCurrentIndex(indice);
        v.CboConsulta_Click();
    }
    // Reads column c of every grid row as text.
    static QStringList columna(FrmRepIndividual& v, int c)
    {
        QStringList valores;
        auto* modelo = control<QTableView>(v, "GrdRegistroC")->model();
        for (int i = 0; i < modelo->rowCount(); ++i)
            valores << modelo->index(i, c).data().toString();
        return valores;
    }
    // Clears earlier boxes before pressing view, so a test sees only that load's messages.
    void ver(FrmRepIndividual& v)
    {
        responder.clear();
        control<QPushButton>(v, "CmdVer")->click();
    }
};

// Opening sets both ends of the range to the clock's month and picks the first search, labelled
// for sales. It also sets report code QMR001 and leaves printing off.
TEST_F(FrmRepIndividualTest, TheWindowOpensAtTheCurrentPeriodWithTheFirstSearch)
{
    auto v = abre();
    EXPECT_EQ(v->windowTitle(), s("Consultas y Reportes - Otras consultas y reportes - Busqueda Individual"));
    EXPECT_EQ(control<QLineEdit>(*v, "TxtPerIni")->text(), s("2014"));
    EXPECT_EQ(control<QLineEdit>(*v, "TxtPerFin")->text(), s("2014"));
    EXPECT_EQ(control<QComboBox>(*v, "CboMesInicial")->currentText(), s("Octubre"));
    EXPECT_EQ(control<QComboBox>(*v, "CboMesFinal")->currentText(), s("Octubre"));
    EXPECT_EQ(control<QComboBox>(*v, "CboConsulta")->currentIndex(), 0);
    EXPECT_TRUE(control<QGroupBox>(*v, "FrameMonto")->isVisible());
    EXPECT_FALSE(control<QGroupBox>(*v, "FrameTipoDoc")->isVisible());
    EXPECT_EQ(control<QLabel>(*v, "LblMonto")->text(), s("Ventas mayores a"));
    EXPECT_TRUE(control<QRadioButton>(*v, "OptOrden0")->isChecked());
    EXPECT_EQ(control<QRadioButton>(*v, "OptOrden0")->text(), s("Fecha de emisión o pago"));
    EXPECT_FALSE(control<QPushButton>(*v, "CmdImprimir")->isEnabled());
    EXPECT_EQ(contexto.Reporte.sCodigoReporte, s("QMR001"));
    // Loading changed the shared option from 3 to 4.
    EXPECT_EQ(contexto.sOpcion, s("4"));
    EXPECT_EQ(checkWindow(*v), QStringList());
    v->grab().save(s("/tmp/FrmRepIndividual.png"));

    // The window keeps the help context the program was showing.
    FrmRepIndividual otra(contexto, nullptr);
    // Form_Load with an argument keeps that help context instead of its own.
    otra.Form_Load(1024);
    EXPECT_EQ(otra.HelpContextID(), 1024);
}

// In every text box, Ctrl+V and Shift+Insert leave the text unchanged, no context menu is offered,
// and the clipboard keeps its value.
TEST_F(FrmRepIndividualTest, TheTextBoxesTakeNoPasteAndLeaveTheClipboardAlone)
{
    auto v = abre();
    consulta(*v, 4);
    QApplication::clipboard()->setText(s("12"));
    for (const char* nombre : {"TxtImporte", "TxtNum_doc", "TxtPerIni", "TxtPerFin", "mskfechaDesde", "mskfechaHasta"}) {
        auto* caja = control<QLineEdit>(*v, nombre);
        // Each box is forced enabled and visible, so focus and keys reach it whatever the chosen
        // search hides.
        caja->setEnabled(true);
        caja->setVisible(true);
        caja->setFocus();
        caja->selectAll();
        const QString antes = caja->displayText();
        QTest::keyClick(caja, Qt::Key_V, Qt::ControlModifier);
        QTest::keyClick(caja, Qt::Key_Insert, Qt::ShiftModifier);
        EXPECT_EQ(caja->displayText(), antes) << nombre;
        EXPECT_EQ(caja->contextMenuPolicy(), Qt::NoContextMenu) << nombre;
    }
    EXPECT_EQ(QApplication::clipboard()->text(), s("12"));
}

// Entering the box shows the plain number with two decimals and a limit of 13 (10 integers, the
// point, 2 decimals). Leaving it raises the limit to 16, which fits 1,234,567,890.50.
TEST_F(FrmRepIndividualTest, TheAmountBoxEditsPlainDigitsAndReadsNilAsZero)
{
    auto v = abre();
    consulta(*v, 1);
    auto* importe = control<QLineEdit>(*v, "TxtImporte");
    auto* otro = control<QComboBox>(*v, "CboConsulta");
    struct Caso {
        const char* antes;
        const char* editado;   // on entering the box
        const char* dejado;    // on leaving it
    } casos[] = {{"", "0.00", "0.00"}, {"2,500.00", "2500.00", "2500.00"}, {"0.4", "0.40", "0.40"},
                 {"1,234,567,890.50", "1234567890.50", "1234567890.50"}};
    for (const Caso& caso : casos) {
        otro->setFocus();
        importe->setText(s(caso.antes));
        importe->setFocus();
        QCoreApplication::processEvents();
        EXPECT_EQ(importe->text(), s(caso.editado)) << caso.antes;
        EXPECT_EQ(importe->maxLength(), 13) << caso.antes;
        // The whole text is selected on entry, so typing replaces it.
        EXPECT_EQ(importe->selectedText(), importe->text()) << caso.antes;
        otro->setFocus();
        EXPECT_EQ(importe->text(), s(caso.dejado)) << caso.antes;
        EXPECT_EQ(importe->maxLength(), 16) << caso.antes;
    }

    // A point is refused while the box holds one, even selected; a lone point
    // starts as "0."; signs and letters are refused.
    importe->clear();
    importe->setFocus();
    QCoreApplication::processEvents();
    // The box already holds 0.00 on entry, so this point is refused even though the text is
    // selected.
    QTest::keyClick(importe, Qt::Key_Period);
    EXPECT_EQ(importe->text(), s("0.00"));
    // Backspace removes the selected 0.00, leaving the box empty.
    QTest::keyClick(importe, Qt::Key_Backspace);
    // The first point starts 0., 5 is taken, the second point, the minus and the letter are
    // refused, and 2 gives 0.52.
    QTest::keyClicks(importe, s(".5.-a2"));
    EXPECT_EQ(importe->text(), s("0.52"));
    QTest::keyClick(importe, Qt::Key_Backspace);
    importe->setCursorPosition(2);
    // Deleting the 5 at position 2 leaves 0., which leaving the box pads to 0.00.
    QTest::keyClick(importe, Qt::Key_Delete);
    EXPECT_EQ(importe->text(), s("0."));
    otro->setFocus();
    EXPECT_EQ(importe->text(), s("0.00"));

    // Enter checks the amount and stays.
    importe->setFocus();
    QCoreApplication::processEvents();
    // Eleven integer digits, one over the limit of ten.
    QTest::keyClicks(importe, s("25000000000"));
    responder.clear();
    QTest::keyClick(importe, Qt::Key_Return);
    QCoreApplication::processEvents();
    ASSERT_EQ(responder.boxes().size(), 1);
    EXPECT_EQ(ultimaCaja(responder).text, s("Registre como máximo 10 enteros y 2 decimales"));
    // The focus stays in the box after the message.
    EXPECT_EQ(v->focusWidget(), importe);
}

// Enter in the empty document number box moves focus elsewhere and types nothing.
TEST_F(FrmRepIndividualTest, EnterInTheNumberBoxMovesOn)
{
    auto v = abre();
    consulta(*v, 3);
    auto* numero = control<QLineEdit>(*v, "TxtNum_doc");
    numero->setFocus();
    QTest::keyClick(numero, Qt::Key_Return);
    QCoreApplication::processEvents();
    EXPECT_NE(v->focusWidget(), numero);
    EXPECT_TRUE(numero->text().isEmpty());
}

// Two purchases, of 2500.01 and 2500.00, and one sale of 9000.00. Only the purchase above 2500 is
// listed; exactly 2500.00 is left out.
TEST_F(FrmRepIndividualTest, TheAmountSearchListsTotalsStrictlyAboveTheAmount)
{
    voucher(1, s("2500.01"));
    voucher(2, s("2500.00"));
    voucher(3, s("9000.00"), s("4"));
    auto v = abre();
    consulta(*v, 1);
    EXPECT_EQ(control<QLabel>(*v, "LblMonto")->text(), s("Compras mayores a"));
    control<QLineEdit>(*v, "TxtImporte")->setText(s("2500"));
    ver(*v);
    EXPECT_TRUE(responder.boxes().isEmpty());
    // Column 8 holds the correlative and column 16 the total.
    EXPECT_EQ(columna(*v, 8), QStringList{s("1")});
    EXPECT_EQ(columna(*v, 16), QStringList{s("2500.01")});
    // After the search, the amount shows with thousands separators.
    EXPECT_EQ(control<QLineEdit>(*v, "TxtImporte")->text(), s("2,500.00"));
    EXPECT_EQ(control<QLabel>(*v, "lblNumRec")->text(), s("Cantidad de comprobantes : 1"));
    EXPECT_FALSE(control<QPushButton>(*v, "CmdVer")->isEnabled());
    EXPECT_TRUE(control<QPushButton>(*v, "CmdImprimir")->isEnabled());
    // Column 17 is hidden in the amount search and shown in the document search.
    EXPECT_TRUE(control<QTableView>(*v, "GrdRegistroC")->isColumnHidden(17));
    // The totals stay in the work table.
    EXPECT_EQ(base.scalar(s("SELECT count(*) FROM TMP_CV")).toInt(), 2);

    // A negative amount is refused as no amount, and the box is reset to 0.00.
    control<QLineEdit>(*v, "TxtImporte")->setText(s("-25"));
    ver(*v);
    ASSERT_EQ(responder.boxes().size(), 1);
    EXPECT_EQ(ultimaCaja(responder).text, s("Debe ingresar el importe"));
    EXPECT_EQ(ultimaCaja(responder).title, v->windowTitle());
    EXPECT_EQ(control<QLineEdit>(*v, "TxtImporte")->text(), s("0.00"));

    // Twelve integer digits break the ten-integer limit. This box is titled Validación, unlike the
    // window-titled ones.
    control<QLineEdit>(*v, "TxtImporte")->setText(s("250000000000"));
    ver(*v);
    ASSERT_EQ(responder.boxes().size(), 1);
    EXPECT_EQ(ultimaCaja(responder).text, s("Registre como máximo 10 enteros y 2 decimales"));
    EXPECT_EQ(ultimaCaja(responder).title, s("Validación"));
    EXPECT_EQ(v->focusWidget(), control<QLineEdit>(*v, "TxtImporte"));
}

// Three sales: two under type 6 with RUC numbers and one under type 1 with an 8-digit number. The
// type alone keeps the two RUCs, and the number then narrows them to one.
TEST_F(FrmRepIndividualTest, TheDocumentSearchFiltersByTypeAndNumber)
{
    voucher(1, s("10.00"), s("4"), s("20512345675"));
    voucher(2, s("10.00"), s("4"), s("20444444441"));
    voucher(3, s("10.00"), s("4"), s("41234567"), s("1"));
    auto v = abre();
    consulta(*v, 2);
    auto* tipo = control<QComboBox>(*v, "cboTipoDoc");
    auto* numero = control<QLineEdit>(*v, "TxtNum_doc");
    // Picks the entry whose text starts with the type code and emits activated, as a user's choice
    // would.
    tipo->setCurrentIndex(tipo->findText(s("6"), Qt::MatchStartsWith));
    QMetaObject::invokeMethod(tipo, "activated", Q_ARG(int, tipo->currentIndex()));
    ver(*v);
    EXPECT_EQ(columna(*v, 14), (QStringList{s("20512345675"), s("20444444441")}));
    EXPECT_FALSE(control<QTableView>(*v, "GrdRegistroC")->isColumnHidden(17));
    numero->setText(s("20512345675"));
    ver(*v);
    EXPECT_EQ(columna(*v, 14), QStringList{s("20512345675")});

    // Typing keeps, for type 1, up to 8 digits; for type 6, up to 11 digits; for type 4, up to 12
    // letters and digits, with the letters upper-cased and the dash dropped.
    struct Caso {
        const char* tipo;
        const char* tecleado;
        const char* queda;
    } casos[] = {{"1", "123456789a", "12345678"}, {"6", "205123456751", "20512345675"}, {"4", "ab-12cd34ef56", "AB12CD34EF56"}};
    for (const Caso& caso : casos) {
        tipo->setCurrentIndex(tipo->findText(QString::fromLatin1(caso.tipo), Qt::MatchStartsWith));
        QMetaObject::invokeMethod(tipo, "activated", Q_ARG(int, tipo->currentIndex()));
        numero->clear();
        numero->setFocus();
        QTest::keyClicks(numero, QString::fromLatin1(caso.tecleado));
        EXPECT_EQ(numero->text(), QString::fromLatin1(caso.queda)) << caso.tipo;
    }
}

// Four bad inputs each give one critical box titled as the window: an empty start, an empty end,
// an impossible date, and a start after the clock's day. A valid range lists both of its end days
// and leaves the 6th out.
TEST_F(FrmRepIndividualTest, TheDateSearchChecksItsDatesAndIncludesBoth)
{
    voucher(1, s("10.00"), s("4"), s("20444444441"), s("6"), s("2014-10-01"));
    voucher(2, s("10.00"), s("4"), s("20444444441"), s("6"), s("2014-10-05"));
    voucher(3, s("10.00"), s("4"), s("20444444441"), s("6"), s("2014-10-06"));
    auto v = abre();
    consulta(*v, 4);
    auto* desde = control<QLineEdit>(*v, "mskfechaDesde");
    auto* hasta = control<QLineEdit>(*v, "mskfechaHasta");
    struct Caso {
        const char* desde;
        const char* hasta;
        const char* mensaje;
    } casos[] = {{"", "05/10/2014", "Debe registrar la fecha inicial"},
                 {"01/10/2014", "", "Debe registrar la fecha final"},
                 {"30/02/2014", "05/10/2014", "La fecha no es válida"},
                 {"16/10/2014", "05/10/2014", "La fecha no puede ser mayor a la fecha del sistema"}};
    for (const Caso& caso : casos) {
        desde->setText(QString::fromLatin1(caso.desde));
        hasta->setText(QString::fromLatin1(caso.hasta));
        ver(*v);
        ASSERT_EQ(responder.boxes().size(), 1) << caso.mensaje;
        EXPECT_EQ(ultimaCaja(responder).text, s(caso.mensaje));
        EXPECT_EQ(ultimaCaja(responder).title, v->windowTitle());
        EXPECT_EQ(ultimaCaja(responder).icon, ui::Icon::Critical);
    }
    desde->setText(s("01/10/2014"));
    hasta->setText(s("05/10/2014"));
    ver(*v);
    EXPECT_TRUE(responder.boxes().isEmpty());
    EXPECT_EQ(columna(*v, 6), (QStringList{s("01/10/2014"), s("05/10/2014")}));
}

// Enter in the empty start box shows the missing-date message and keeps focus; with a valid date
// it moves to the end box.
TEST_F(FrmRepIndividualTest, EnterInADateBoxChecksItsDateBeforeMovingOn)
{
    auto v = abre();
    consulta(*v, 5);
    auto* desde = control<QLineEdit>(*v, "mskfechaDesde");
    desde->setFocus();
    responder.clear();
    QTest::keyClick(desde, Qt::Key_Return);
    QCoreApplication::processEvents();
    ASSERT_EQ(responder.boxes().size(), 1);
    EXPECT_EQ(ultimaCaja(responder).text, s("Debe registrar la fecha inicial"));
    EXPECT_EQ(v->focusWidget(), desde);

    desde->setText(s("01/10/2014"));
    desde->setFocus();
    QTest::keyClick(desde, Qt::Key_Return);
    QCoreApplication::processEvents();
    // The count still holds only the first message, so the valid date raised none.
    EXPECT_EQ(responder.boxes().size(), 1);
    EXPECT_EQ(v->focusWidget(), control<QLineEdit>(*v, "mskfechaHasta"));
}

// A range across the year end with nothing in it still enables printing. The preview's dialog is
// answered with 0, and the newest QMR001 spool file is read.
TEST_F(FrmRepIndividualTest, ASearchFindingNothingStillPreviewsItsReport)
{
    auto v = abre();
    // Index 11 is December and index 1 is February, so the range runs from 201312 to 201402.
    control<QComboBox>(*v, "CboMesInicial")->setCurrentIndex(11);
    control<QLineEdit>(*v, "TxtPerIni")->setText(s("2013"));
    control<QComboBox>(*v, "CboMesFinal")->setCurrentIndex(1);
    control<QLineEdit>(*v, "TxtPerFin")->setText(s("2014"));
    control<QLineEdit>(*v, "TxtImporte")->setText(s("100"));
    ver(*v);
    EXPECT_EQ(control<QLabel>(*v, "lblNumRec")->text(), s("Cantidad de comprobantes : 0 "));
    ASSERT_TRUE(control<QPushButton>(*v, "CmdImprimir")->isEnabled());
    responder.onNextModal([](QDialog&) { return 0; });
    control<QPushButton>(*v, "CmdImprimir")->click();
    const QString archivo =
        base.scalar(s("SELECT Archivo FROM SPOOL WHERE CodRep = 'QMR001' ORDER BY Archivo DESC")).toString();
    ASSERT_FALSE(archivo.isEmpty());
    const QStringList lineas = ansi::readLines(QDir(contexto.RutaReportes).filePath(archivo));
    ASSERT_GT(lineas.size(), 22);
    // Takes the text between the third and fourth | of a line.
    const auto texto = [&](int i) { return lineas[i].section(QLatin1Char('|'), 3, 3); };
    EXPECT_TRUE(texto(7).contains(s("PERIODO DESDE Diciembre de 2013 HASTA Febrero de 2014")));
    EXPECT_EQ(texto(9).trimmed(), s("Ventas mayores a 100.00"));
    // Each month of the range gets its own no-operations line, three in all.
    EXPECT_EQ(texto(18), s(" PERIODO:201312: Mes sin operaciones"));
    EXPECT_EQ(texto(19), s(" PERIODO:201401: Mes sin operaciones"));
    EXPECT_EQ(texto(20), s(" PERIODO:201402: Mes sin operaciones"));
    // The file ends with a page-count marker, here one page.
    EXPECT_EQ(lineas.last(), s("<!nHojas!>1<!/nHojas!>"));
}

// A trigger makes every update of the work table abort. The view then shows one error box, the
// work table is left empty, the window closes and no transaction stays open.
TEST_F(FrmRepIndividualTest, AFailingCopyRollsBackShowsTheErrorAndCloses)
{
    voucher(1, s("10.00"));
    auto v = abre();
    consulta(*v, 1);
    base.execute(s("CREATE TRIGGER falla BEFORE UPDATE ON TMP_CV BEGIN SELECT RAISE(ABORT, 'sin espacio'); END"));
    ver(*v);
    EXPECT_EQ(responder.boxes().size(), 1);
    // Nothing stays in the work table after the failed copy.
    EXPECT_EQ(base.scalar(s("SELECT count(*) FROM TMP_CV")).toInt(), 0);
    EXPECT_FALSE(v->isVisible());
    EXPECT_FALSE(contexto.EnTransaccion);
}

} // namespace
