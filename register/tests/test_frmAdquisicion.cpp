// The two amounts windows driven for real: load, layout by destination or
// operation type, the amount boxes as the user types, the checks before
// accepting and what Aceptar leaves in the work table; and the voucher
// window opening them.

#include "Instalacion.h"
#include "WindowCheck.h"
#include "WindowFocusMoves.h"
#include "clock/Clock.h"
#include "frmAdquisicionCompras.h"
#include "frmAdquisicionVentas.h"
#include "frmCompras.h"

#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <gmock/gmock.h>

using namespace prueba;
using ::testing::IsEmpty;

namespace {

const QColor Gris(0xC0, 0xC0, 0xC0);

class AdquisicionTest : public RegistroTest {
protected:
    AdquisicionTest()
    {
        sysclock::setForTests([] { return QDateTime(QDate(2010, 6, 15), QTime(9, 0)); });
        // The context fields are filled only after prepara() has run.
        prepara();
        contexto.sRuc = RucAndina;
        contexto.sPeriodo = QStringLiteral("201003");
        // Option "3" is what the purchase tests run with; venta() switches it to "4" before
        // opening the sales window, and the change stays in the context.
        contexto.sOpcion = QStringLiteral("3");
        contexto.sModo = QStringLiteral("NUEVO");
        contexto.sEstadoCdp = QStringLiteral("1");
        // The rate is held as text, and every computed IGV below follows from it: a base of 250
        // gives 250 × 0.18 = 45.00.
        contexto.sTasaIGV = QStringLiteral("0.18");
        contexto.nTipo = 1;
    }

    // Stores the selling rate of one date, written yyyy-mm-dd, for the declarant in TIPOCAMBIO. A
    // dollar window looks it up by the voucher's date; without it the dollar currency is refused.
    void tipoCambio(const char* fecha, const char* venta)
    {
        base.execute(QStringLiteral("INSERT INTO TIPOCAMBIO VALUES (6, ?, ?, '0.000', ?, '000000')"),
                     {RucAndina, s(fecha), s(venta)});
    }

    // Puts one line in the work table TMP_IMPORTES, all values as text, in the shape an accepted
    // window leaves. The values are the destination code, the number within the destination, the
    // currency and the four amounts.
    void linea(const char* destino, const char* numero, const char* moneda, const char* venta, const char* isc,
               const char* igv, const char* otros)
    {
        base.execute(QStringLiteral("INSERT INTO TMP_IMPORTES VALUES (?, ?, ?, ?, ?, ?, ?)"),
                     {s(destino), s(numero), s(moneda), s(venta), s(isc), s(igv), s(otros)});
    }

    // Reads the work table back as one "destination|number|currency|base|ISC|IGV|others" string
    // per line, sorted by destination and number, so one assertion compares the whole content,
    // e.g. "2|1|1|250.00|20.00|48.59|0.00".
    QStringList lineas()
    {
        const db::Recordset filas = base.query(QStringLiteral(
            "SELECT cod_destino, num_destino, tip_moneda, mto_venta, mto_isc, mto_igv, mto_otros FROM TMP_IMPORTES "
            "ORDER BY cod_destino, num_destino"));
        QStringList resultado;
        for (int f = 0; f < filas.recordCount(); ++f) {
            QStringList columnas;
            // Seven columns, matching the SELECT list above.
            for (int c = 0; c < 7; ++c)
                columnas << db::Recordset::textOf(filas.valueAt(f, c));
            resultado << columnas.join(QLatin1Char('|'));
        }
        return resultado;
    }

    // Opens either amounts window the way the voucher window does. It hands over the voucher type,
    // the purchase or sale type and the issue date, then loads, shows and activates the window.
    // Focus moves and Enter handling are only checked once the window is active, so a window that
    // never activates fails here.
    template <typename Ventana>
    std::unique_ptr<Ventana> abre(const char* tipo, const char* tipoCompra, const char* fecha = "15/03/2010")
    {
        // The context's numeric type is kept in step with the voucher type, so "10" gives 10 and
        // "01" gives 1, as the voucher window leaves it in the last test.
        contexto.nTipo = s(tipo).toInt();
        auto ventana = std::make_unique<Ventana>(contexto, nullptr, ModImportes::Comprobante{s(tipo), s(tipoCompra), s(fecha)});
        // Form_Load fills the lists and any stored lines before the window is shown.
        ventana->Form_Load();
        ventana->show();
        ventana->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(ventana.get()));
        return ventana;
    }

    std::unique_ptr<frmAdquisicionCompras> compra(const char* tipo = "01", const char* tipoCompra = "01",
                                                  const char* fecha = "15/03/2010")
    {
        return abre<frmAdquisicionCompras>(tipo, tipoCompra, fecha);
    }

    // The sales window runs under option "4"; the option is set before opening and stays set for
    // the rest of the test.
    std::unique_ptr<frmAdquisicionVentas> venta(const char* tipo = "01", const char* tipoVenta = "01",
                                                const char* fecha = "15/03/2010")
    {
        contexto.sOpcion = QStringLiteral("4");
        return abre<frmAdquisicionVentas>(tipo, tipoVenta, fecha);
    }

    // The user picks the item of that code and leaves the list.
    void elige(QWidget& ventana, const char* lista, const char* codigo)
    {
        auto* combo = control<QComboBox>(ventana, lista);
        combo->setFocus(Qt::TabFocusReason);
        QCoreApplication::processEvents();
        // Items begin with their code, as "4 ..." does, so a prefix match picks the item; an
        // absent code fails the test at once with the list and the code named.
        const int indice = combo->findText(s(codigo), Qt::MatchStartsWith);
        ASSERT_GE(indice, 0) << lista << " " << codigo;
        combo->setCurrentIndex(indice);
        // setCurrentIndex does not emit activated, which Qt sends only for a user's choice, so it
        // is emitted here as the user's pick would emit it.
        emit combo->activated(indice);
        // Leaving the list for cmdSalir is what makes the window open and close rows and
        // recompute; a list that is never left recomputes nothing.
        control<QWidget>(ventana, "cmdSalir")->setFocus(Qt::TabFocusReason);
        QCoreApplication::processEvents();
    }

    QLineEdit* caja(QWidget& ventana, const char* nombre, int fila)
    {
        // Amount boxes are named by column and row, so ("TxtVenta1", 2) finds "TxtVenta1_2".
        return control<QLineEdit>(ventana, QStringLiteral("%1_%2").arg(s(nombre)).arg(fila).toLatin1().constData());
    }

    void entra(QLineEdit* campo)
    {
        // Entering with the Tab reason and letting events run is what switches a box to its edit
        // form: grouping removed and the whole text selected.
        campo->setFocus(Qt::TabFocusReason);
        QCoreApplication::processEvents();
    }

    // Types into the box, replacing what it shows, and leaves it.
    void escribe(QWidget& ventana, const char* nombre, int fila, const char* texto)
    {
        QLineEdit* campo = caja(ventana, nombre, fila);
        // A closed box would take no typing, so it fails the test here rather than leaving a
        // silent no-op.
        ASSERT_TRUE(campo->isEnabled()) << nombre << fila;
        entra(campo);
        // Selecting all and pressing Backspace empties whatever the box showed, its "0.00"
        // included, before the new text is typed.
        campo->selectAll();
        QTest::keyClick(campo, Qt::Key_Backspace);
        QTest::keyClicks(campo, s(texto));
        // Leaving the box puts it back in its display form and recomputes the row's IGV and the
        // total.
        control<QWidget>(ventana, "cmdSalir")->setFocus(Qt::TabFocusReason);
        QCoreApplication::processEvents();
    }

    void aceptar(QWidget& ventana)
    {
        // A real mouse click, so the checks before saving run exactly as they do for the user.
        QTest::mouseClick(control<QPushButton>(ventana, "cmdGrabar"), Qt::LeftButton);
        QCoreApplication::processEvents();
    }

    // The total label's text: comma-grouped with two decimals, e.g. "1,226.88".
    QString total(const QWidget& ventana) { return control<QLabel>(ventana, "Lbltotal")->text(); }
    // Compares the box's base colour with Gris, so the tests check a closed box's look as well as
    // its enabled state.
    static bool gris(const QWidget* campo) { return campo->palette().color(QPalette::Base) == Gris; }
};

// ---- Purchases ----

TEST_F(AdquisicionTest, NewPurchaseOpensWithOnlyTheIscBoxesOfTheTaxedRows)
{
    // A new purchase: no currency or destination chosen yet, the destination list open and the
    // total at zero.
    auto ventana = compra();
    EXPECT_EQ(ventana->windowTitle(), s("Adquisiciones"));
    EXPECT_EQ(control<QComboBox>(*ventana, "cboTipoMoneda")->currentIndex(), -1);
    EXPECT_EQ(control<QComboBox>(*ventana, "cboTipoDestino")->currentIndex(), -1);
    EXPECT_TRUE(control<QComboBox>(*ventana, "cboTipoDestino")->isEnabled());
    EXPECT_EQ(total(*ventana), s("0.00"));
    // Before any destination is chosen, only the ISC boxes of rows 1 to 3 are open; every other
    // box is closed, and row 4 has no ISC box shown at all.
    for (int r = 1; r <= 4; ++r) {
        EXPECT_EQ(caja(*ventana, "TxtMonto_ISC1", r)->isEnabled(), r != 4) << r;
        EXPECT_FALSE(caja(*ventana, "TxtVenta1", r)->isEnabled()) << r;
        EXPECT_FALSE(caja(*ventana, "TxtMonto_IGV1", r)->isEnabled()) << r;
        EXPECT_FALSE(caja(*ventana, "TxtMonto_Tributo1", r)->isEnabled()) << r;
    }
    EXPECT_FALSE(caja(*ventana, "TxtMonto_ISC1", 4)->isVisible());
    EXPECT_TRUE(control<QPushButton>(*ventana, "CmdOperac")->isVisible());
    EXPECT_EQ(control<QGroupBox>(*ventana, "Frame3")->title(),
              s("Adquis. Gravadas destin. conjuntamente a operac. gravad. y no gravad. ( Registre importes en Nuevos Soles )"));
    // Joining the report lines makes a failure print all of them; an empty report means
    // checkWindow flagged nothing in the window.
    EXPECT_EQ(checkWindow(*ventana).join(QLatin1Char('\n')).toStdString(), "");
    // The image is saved for a person to look at; no assertion depends on it.
    ventana->grab().save(QStringLiteral("/tmp/frmAdquisicionCompras.png"));

    // For period 200312 the purchases window opens without the payments button.
    contexto.sPeriodo = QStringLiteral("200312");
    auto antigua = compra();
    EXPECT_FALSE(control<QPushButton>(*antigua, "CmdOperac")->isVisible());
}

TEST_F(AdquisicionTest, ThePaymentButtonOpensThePurchasePayments)
{
    auto ventana = compra();
    // The responder records the name of each modal form the window opens; FrmFormaDePago is the
    // only one.
    QTest::mouseClick(control<QPushButton>(*ventana, "CmdOperac"), Qt::LeftButton);
    EXPECT_EQ(responder.modalForms(), QStringList{s("FrmFormaDePago")});
}

TEST_F(AdquisicionTest, VoucherType10ChoosesAndLocksTheUntaxedDestination)
{
    // Voucher type "10" picks destination 4 and locks the list. Only row 4's base and other-taxes
    // boxes open, both at "0.00", and the base box is not grey.
    auto ventana = compra("10");
    auto* destino = control<QComboBox>(*ventana, "cboTipoDestino");
    EXPECT_TRUE(destino->currentText().startsWith(QLatin1String("4 ")));
    EXPECT_FALSE(destino->isEnabled());
    EXPECT_EQ(caja(*ventana, "TxtVenta1", 4)->text(), s("0.00"));
    EXPECT_TRUE(caja(*ventana, "TxtVenta1", 4)->isEnabled());
    EXPECT_FALSE(gris(caja(*ventana, "TxtVenta1", 4)));
    EXPECT_EQ(caja(*ventana, "TxtMonto_Tributo1", 4)->text(), s("0.00"));
    for (int r = 1; r <= 4; ++r) {
        EXPECT_FALSE(caja(*ventana, "TxtMonto_ISC1", r)->isEnabled()) << r;
        EXPECT_FALSE(caja(*ventana, "TxtMonto_IGV1", r)->isEnabled()) << r;
    }
    for (int r = 1; r <= 3; ++r)
        EXPECT_FALSE(caja(*ventana, "TxtVenta1", r)->isEnabled()) << r;

    // The locked list is never left, so typing recomputes nothing and eleven
    // whole digits stay until Enter refuses them.
    QLineEdit* base = caja(*ventana, "TxtVenta1", 4);
    entra(base);
    base->selectAll();
    QTest::keyClicks(base, QStringLiteral("12345678901"));
    EXPECT_EQ(total(*ventana), s("0.00"));
    QTest::keyClick(base, Qt::Key_Return);
    QCoreApplication::processEvents();
    // On Enter the box is validated: 11 whole digits exceed the 10 allowed, so the message shows
    // and the focus and the text stay.
    EXPECT_EQ(ultimaCaja(responder).text, s("Registre como máximo 10 enteros y 2 decimales"));
    EXPECT_TRUE(base->hasFocus());
    EXPECT_EQ(base->text(), s("12345678901"));
}

TEST_F(AdquisicionTest, DestinationOpensItsRowAndAnotherClosesIt)
{
    auto ventana = compra();
    // Destination 2 opens row 2 only; its IGV shows 0.00 until a base is typed.
    elige(*ventana, "cboTipoDestino", "2");
    EXPECT_TRUE(caja(*ventana, "TxtVenta1", 2)->isEnabled());
    EXPECT_EQ(caja(*ventana, "TxtMonto_IGV1", 2)->text(), s("0.00"));
    EXPECT_FALSE(caja(*ventana, "TxtVenta1", 1)->isEnabled());
    escribe(*ventana, "TxtVenta1", 2, "250");
    EXPECT_EQ(caja(*ventana, "TxtVenta1", 2)->text(), s("250.00"));
    // IGV is base times rate: 250 × 0.18 = 45.00, and the total is 250 + 45 = 295.00.
    EXPECT_EQ(caja(*ventana, "TxtMonto_IGV1", 2)->text(), s("45.00"));
    EXPECT_EQ(total(*ventana), s("295.00"));

    // Another destination closes row 2, empties its boxes, greys them and drops them from the
    // total.
    elige(*ventana, "cboTipoDestino", "3");
    EXPECT_TRUE(caja(*ventana, "TxtVenta1", 2)->text().isEmpty());
    EXPECT_FALSE(caja(*ventana, "TxtVenta1", 2)->isEnabled());
    EXPECT_TRUE(gris(caja(*ventana, "TxtVenta1", 2)));
    EXPECT_EQ(total(*ventana), s("0.00"));

    // Destination 5 opens all four rows, each base starting at 0.00.
    elige(*ventana, "cboTipoDestino", "5");
    for (int r = 1; r <= 4; ++r)
        EXPECT_EQ(caja(*ventana, "TxtVenta1", r)->text(), s("0.00")) << r;
}

TEST_F(AdquisicionTest, IgvBelowTheRateAsksWithTheIscSentence)
{
    auto ventana = compra();
    // Currency 1 is chosen so that no exchange rate is needed.
    elige(*ventana, "cboTipoMoneda", "1");
    elige(*ventana, "cboTipoDestino", "2");
    escribe(*ventana, "TxtVenta1", 2, "250");
    escribe(*ventana, "TxtMonto_ISC1", 2, "20");
    // With ISC, the IGV base is the base plus the ISC: (250 + 20) × 0.18 = 48.60.
    EXPECT_EQ(caja(*ventana, "TxtMonto_IGV1", 2)->text(), s("48.60"));
    // When the row's IGV matches the rate, Valida_IGV passes without asking anything.
    EXPECT_TRUE(ventana->Valida_IGV(2));
    EXPECT_TRUE(responder.boxes().isEmpty());

    // One cent below the computed 48.60 makes Aceptar ask before saving.
    escribe(*ventana, "TxtMonto_IGV1", 2, "48.59");
    // No keeps the window open, puts the focus back in the IGV box and writes nothing.
    responder.nextAnswer(ui::Answer::No);
    aceptar(*ventana);
    ASSERT_EQ(responder.boxes().size(), 1);
    const ui::MessageBoxRequest pregunta = ultimaCaja(responder);
    EXPECT_EQ(pregunta.title, s("Confirmación"));
    EXPECT_EQ(pregunta.icon, ui::Icon::Question);
    EXPECT_EQ(pregunta.buttons, ui::Buttons::YesNo);
    EXPECT_EQ(pregunta.text,
              s("El importe de IGV que esta consignando es menor a la tasa correspondiente. La tasa del IGV es de 18% de "
                "la base imponible de la operación.  En el caso de existir ISC, la base imponible del IGV es la suma de "
                "la Base imponible más el ISC  ¿Desea continuar?"));
    EXPECT_TRUE(ventana->isVisible());
    EXPECT_TRUE(caja(*ventana, "TxtMonto_IGV1", 2)->hasFocus());
    EXPECT_THAT(lineas(), IsEmpty());

    // Yes saves the IGV as typed, accepts the window and shows the confirmation with the window's
    // title.
    responder.nextAnswer(ui::Answer::Yes);
    aceptar(*ventana);
    EXPECT_EQ(ventana->result(), QDialog::Accepted);
    // The single line is numbered 1 within destination 2, although it came from the second row of
    // boxes.
    EXPECT_THAT(lineas(), ::testing::ElementsAre(s("2|1|1|250.00|20.00|48.59|0.00")));
    EXPECT_EQ(ultimaCaja(responder).text, s("Los importes fueron grabados satisfactoriamente. "));
    EXPECT_EQ(ultimaCaja(responder).title, s("Adquisiciones"));
}

TEST_F(AdquisicionTest, PurchaseType02ComputesTheBaseFromIgvAndIsc)
{
    // Purchase type "02" closes the base box and derives the base instead: 45 / 0.18 = 250, minus
    // the ISC of 25 gives 225.00. The total is 225 + 25 + 45 = 295.00.
    auto ventana = compra("01", "02");
    elige(*ventana, "cboTipoDestino", "1");
    EXPECT_FALSE(caja(*ventana, "TxtVenta1", 1)->isEnabled());
    EXPECT_TRUE(gris(caja(*ventana, "TxtVenta1", 1)));
    escribe(*ventana, "TxtMonto_IGV1", 1, "45");
    escribe(*ventana, "TxtMonto_ISC1", 1, "25");
    EXPECT_EQ(caja(*ventana, "TxtVenta1", 1)->text(), s("225.00"));
    EXPECT_EQ(total(*ventana), s("295.00"));
}

TEST_F(AdquisicionTest, AllDestinationsWithoutBasesAreRefusedThenWrittenAsFourLines)
{
    auto ventana = compra();
    elige(*ventana, "cboTipoMoneda", "1");
    elige(*ventana, "cboTipoDestino", "5");
    for (int r = 1; r <= 4; ++r)
        caja(*ventana, "TxtVenta1", r)->clear();
    aceptar(*ventana);
    // With every base empty the save is refused with a critical error. Empty bases show 0.00 again
    // and the focus goes to row 1's base.
    EXPECT_EQ(ultimaCaja(responder).text, s("Debe registrar el importe de compras en algun rubro"));
    EXPECT_EQ(ultimaCaja(responder).title, s("Error"));
    EXPECT_EQ(ultimaCaja(responder).icon, ui::Icon::Critical);
    EXPECT_EQ(caja(*ventana, "TxtVenta1", 3)->text(), s("0.00"));
    EXPECT_TRUE(caja(*ventana, "TxtVenta1", 1)->hasFocus());

    escribe(*ventana, "TxtVenta1", 1, "100");
    escribe(*ventana, "TxtVenta1", 2, "200");
    escribe(*ventana, "TxtVenta1", 4, "50");
    escribe(*ventana, "TxtMonto_Tributo1", 4, "5");
    // Clearing the responder makes ultimaCaja read the confirmation rather than the earlier error.
    responder.clear();
    aceptar(*ventana);
    // Destination 5 writes one line per row, numbered 1 to 4, including row 3 left at 0.00. Rows 1
    // and 2 get IGV at the rate (100 gives 18.00, 200 gives 36.00); row 4 keeps its other taxes of
    // 5.00 and has no IGV.
    EXPECT_THAT(lineas(), ::testing::ElementsAre(s("5|1|1|100.00|0.00|18.00|0.00"), s("5|2|1|200.00|0.00|36.00|0.00"),
                                                 s("5|3|1|0.00|0.00|0.00|0.00"), s("5|4|1|50.00|0.00|0.00|5.00")));
    EXPECT_EQ(ultimaCaja(responder).text, s("Los importes fueron grabados satisfactoriamente. "));
    EXPECT_EQ(ventana->result(), QDialog::Accepted);
}

TEST_F(AdquisicionTest, AmountBoxesSwitchBetweenEditAndDisplayForms)
{
    auto ventana = compra();
    elige(*ventana, "cboTipoMoneda", "1");
    elige(*ventana, "cboTipoDestino", "1");
    QLineEdit* base = caja(*ventana, "TxtVenta1", 1);
    // The text is set in its display form without entering; entering shows the plain number
    // selected, and leaving groups it again.
    base->setText(QStringLiteral("1,234,567.50"));
    entra(base);
    EXPECT_EQ(base->text(), s("1234567.50"));
    EXPECT_EQ(base->selectedText(), s("1234567.50"));
    control<QWidget>(*ventana, "cmdSalir")->setFocus(Qt::TabFocusReason);
    QCoreApplication::processEvents();
    EXPECT_EQ(base->text(), s("1,234,567.50"));

    // A lone point becomes "0."; a second point is refused.
    QLineEdit* otros = caja(*ventana, "TxtMonto_Tributo1", 1);
    entra(otros);
    otros->clear();
    // ".5.x" leaves "0.5": the leading point becomes "0.", and both the second point and the
    // letter are refused.
    QTest::keyClicks(otros, QStringLiteral(".5.x"));
    EXPECT_EQ(otros->text(), s("0.5"));

    // A whole part over ten digits is cut when the total is computed.
    entra(base);
    base->selectAll();
    QTest::keyClicks(base, QStringLiteral("12345678901"));
    EXPECT_EQ(base->text(), s("1234567890"));

    // Three decimals and Enter: the message, the focus and the text stay.
    QTest::keyClick(base, Qt::Key_Backspace);
    // Backspace leaves 123456789, and ".125" then adds three decimals.
    QTest::keyClicks(base, QStringLiteral(".125"));
    QTest::keyClick(base, Qt::Key_Return);
    QCoreApplication::processEvents();
    const ui::MessageBoxRequest caja_ = ultimaCaja(responder);
    EXPECT_EQ(caja_.text, s("Registre como máximo 10 enteros y 2 decimales"));
    EXPECT_EQ(caja_.title, s("Validación"));
    EXPECT_EQ(caja_.icon, ui::Icon::Critical);
    EXPECT_TRUE(base->hasFocus());
    EXPECT_EQ(base->text(), s("123456789.125"));

    // No more than 13 characters are typed.
    base->selectAll();
    QTest::keyClicks(base, QStringLiteral("1234567890.123"));
    // "1234567890.123" is 14 characters; the last digit is refused at 13.
    EXPECT_EQ(base->text(), s("1234567890.12"));

    // Digits that pass: Enter moves on to the next open box.
    base->selectAll();
    QTest::keyClicks(base, QStringLiteral("100"));
    // Clearing first, so an empty list proves that Enter raised no box.
    responder.clear();
    QTest::keyClick(base, Qt::Key_Return);
    QCoreApplication::processEvents();
    EXPECT_TRUE(responder.boxes().isEmpty());
    // A valid Enter moves to the next open box of the row, the ISC, and leaves the base in display
    // form as 100.00.
    EXPECT_TRUE(caja(*ventana, "TxtMonto_ISC1", 1)->hasFocus());
    EXPECT_EQ(base->text(), s("100.00"));

    // Nothing is pasted, and the clipboard keeps its text.
    QApplication::clipboard()->setText(QStringLiteral("999"));
    QLineEdit* isc = caja(*ventana, "TxtMonto_ISC1", 1);
    isc->selectAll();
    // Both paste keys are tried; the ISC box keeps its 0.00.
    QTest::keyClick(isc, Qt::Key_Insert, Qt::ShiftModifier);
    QTest::keyClick(isc, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(isc->text(), s("0.00"));
    EXPECT_EQ(QApplication::clipboard()->text(), s("999"));
}

// The question's box takes the window's activation, which comes back only
// after the answer has moved the focus on (the box left, in its display
// form) or kept it.
TEST_F(AdquisicionTest, IgvEnterAsksAndNoKeepsTheUserInTheBox)
{
    auto ventana = compra();
    elige(*ventana, "cboTipoDestino", "1");
    escribe(*ventana, "TxtVenta1", 1, "100");
    QLineEdit* igv = caja(*ventana, "TxtMonto_IGV1", 1);
    entra(igv);
    igv->selectAll();
    // 18.5 is above 18% of the base of 100, which is 18.00, so Enter asks the "mayor" question.
    QTest::keyClicks(igv, QStringLiteral("18.5"));
    ActivatingResponder respuestas;
    // The answers and the last box are read through this responder while it is alive.
    respuestas.nextAnswer(ui::Answer::No);
    QTest::keyClick(igv, Qt::Key_Return);
    QCoreApplication::processEvents();
    EXPECT_TRUE(ultimaCaja(respuestas).text.startsWith(s("El importe de IGV que esta consignando es mayor")));
    // No keeps the focus in the IGV box.
    EXPECT_TRUE(igv->hasFocus());

    respuestas.nextAnswer(ui::Answer::Yes);
    // Yes moves on to the other-taxes box of the row.
    QTest::keyClick(igv, Qt::Key_Return);
    QCoreApplication::processEvents();
    QLineEdit* tributo = caja(*ventana, "TxtMonto_Tributo1", 1);
    EXPECT_TRUE(tributo->hasFocus());
    EXPECT_EQ(tributo->selectedText(), tributo->text()) << "entered as Tab enters it";
    EXPECT_EQ(igv->text(), s("18.50")) << "left as on a Tab";
}

TEST_F(AdquisicionTest, DollarsWithoutTheDaysRateAreRefusedAndNothingIsWritten)
{
    auto ventana = compra();
    elige(*ventana, "cboTipoDestino", "1");
    escribe(*ventana, "TxtVenta1", 1, "100");
    // Dollars with no rate stored for the voucher's date are refused: the focus goes to cmdSalir
    // and the frame titles stay in soles.
    elige(*ventana, "cboTipoMoneda", "2");
    const QString mensaje = s("El tipo de cambio para la fecha 15/03/2010 no está registrado. Para continuar la captura "
                              "de los datos debe actualizar el tipo de cambio en la opción Procesos/Tipo de cambio");
    EXPECT_EQ(ultimaCaja(responder).text, mensaje);
    EXPECT_EQ(ultimaCaja(responder).title, s("Error"));
    EXPECT_TRUE(control<QPushButton>(*ventana, "cmdSalir")->hasFocus());
    EXPECT_TRUE(control<QGroupBox>(*ventana, "Frame2")->title().contains(s("Nuevos Soles")));

    responder.clear();
    // Aceptar repeats the rate message, focuses the currency list, writes nothing and keeps the
    // window open.
    aceptar(*ventana);
    EXPECT_EQ(ultimaCaja(responder).text, mensaje);
    EXPECT_TRUE(control<QComboBox>(*ventana, "cboTipoMoneda")->hasFocus());
    EXPECT_THAT(lineas(), IsEmpty());
    EXPECT_TRUE(ventana->isVisible());

    // With the rate, the total is in soles and the rate stays for the voucher.
    tipoCambio("2010-03-15", "3.5");
    elige(*ventana, "cboTipoMoneda", "2");
    EXPECT_EQ(control<QLineEdit>(*ventana, "TxtTipoCambio")->text(), s("3.500"));
    EXPECT_TRUE(control<QLineEdit>(*ventana, "TxtTipoCambio")->isVisible());
    // The total is in soles: (100 + 18) × 3.5 = 413.00.
    EXPECT_EQ(total(*ventana), s("413.00"));
    EXPECT_TRUE(control<QGroupBox>(*ventana, "Frame2")->title().contains(s("Dólares")));
    aceptar(*ventana);
    // The line keeps currency 2 and the amounts as typed, in dollars.
    EXPECT_THAT(lineas(), ::testing::ElementsAre(s("1|1|2|100.00|0.00|18.00|0.00")));
    // The rate is left in the context as text with three decimals.
    EXPECT_EQ(contexto.sTipoCambio, s("3.500"));
}

TEST_F(AdquisicionTest, StoredLinesFillTheirRowsAndAMissingLineLeavesItsRow)
{
    // Stored lines in currency 2 under destination 5 preselect both lists and show their rate.
    tipoCambio("2010-03-15", "3.456");
    linea("5", "1", "2", "100.00", "0.00", "18.00", "0.00");
    linea("5", "2", "2", "200.00", "0.00", "36.00", "1.00");
    auto ventana = compra();
    EXPECT_TRUE(control<QComboBox>(*ventana, "cboTipoMoneda")->currentText().startsWith(QLatin1Char('2')));
    EXPECT_TRUE(control<QComboBox>(*ventana, "cboTipoDestino")->currentText().startsWith(QLatin1Char('5')));
    EXPECT_EQ(control<QLineEdit>(*ventana, "TxtTipoCambio")->text(), s("3.456"));
    EXPECT_EQ(caja(*ventana, "TxtVenta1", 2)->text(), s("200.00"));
    EXPECT_EQ(caja(*ventana, "TxtMonto_Tributo1", 2)->text(), s("1.00"));
    // No line is stored for row 3, so its box stays empty although destination 5 opens every row.
    EXPECT_TRUE(caja(*ventana, "TxtVenta1", 3)->text().isEmpty());
    // The two stored lines add up to (100 + 18 + 0) + (200 + 36 + 1) = 355 dollars, and 355 ×
    // 3.456 = 1,226.88 soles.
    EXPECT_EQ(total(*ventana), s("1,226.88"));
    EXPECT_TRUE(control<QGroupBox>(*ventana, "Frame5")->title().contains(s("Dólares")));

    // Salir leaves the table and the currency for the voucher.
    QTest::mouseClick(control<QPushButton>(*ventana, "cmdSalir"), Qt::LeftButton);
    EXPECT_EQ(ventana->result(), QDialog::Rejected);
    EXPECT_EQ(contexto.sMoneda, s("2"));
    EXPECT_EQ(lineas().size(), 2);
}

TEST_F(AdquisicionTest, AFailedSaveKeepsTheLinesAndTheWindow)
{
    // A stored line of destination 1 that has to survive the failed save.
    linea("1", "1", "1", "5.00", "0.00", "0.90", "0.00");
    // The trigger aborts any insert numbered 3, so a save of destination 5 fails partway through
    // its rows.
    base.execute(QStringLiteral("CREATE TRIGGER rechaza BEFORE INSERT ON TMP_IMPORTES WHEN NEW.num_destino = '3' "
                                "BEGIN SELECT RAISE(ABORT, 'bloqueado'); END"));
    auto ventana = compra();
    elige(*ventana, "cboTipoDestino", "5");
    for (int r = 1; r <= 4; ++r)
        escribe(*ventana, "TxtVenta1", r, "10");
    aceptar(*ventana);
    EXPECT_TRUE(ventana->isVisible());
    EXPECT_NE(ventana->result(), QDialog::Accepted);
    // Afterwards the old line is the only one: it is not lost, and the rows written before number
    // 3 do not remain.
    EXPECT_THAT(lineas(), ::testing::ElementsAre(s("1|1|1|5.00|0.00|0.90|0.00")));
    EXPECT_EQ(ultimaCaja(responder).title, s("Mensaje"));
    // No transaction is left marked open in the context.
    EXPECT_FALSE(contexto.EnTransaccion);
}

TEST_F(AdquisicionTest, AnnulledVoucherShowsItsAmountsWithoutAceptar)
{
    // With state "0" both windows open without an enabled Aceptar, and Salir still works.
    contexto.sEstadoCdp = QStringLiteral("0");
    auto ventana = compra();
    EXPECT_FALSE(control<QPushButton>(*ventana, "cmdGrabar")->isEnabled());
    auto ventas = venta();
    EXPECT_FALSE(control<QPushButton>(*ventas, "cmdGrabar")->isEnabled());
    EXPECT_TRUE(control<QPushButton>(*ventas, "cmdSalir")->isEnabled());
}

// ---- Sales ----

TEST_F(AdquisicionTest, NewSaleAndExportSale)
{
    // A new sale: the window is titled "Operaciones", no operation type is chosen, and only row
    // 1's ISC box is open.
    auto ventana = venta();
    EXPECT_EQ(ventana->windowTitle(), s("Operaciones"));
    EXPECT_EQ(control<QComboBox>(*ventana, "cboTipoDestino")->currentIndex(), -1);
    EXPECT_EQ(total(*ventana), s("0.00"));
    EXPECT_TRUE(caja(*ventana, "TxtMonto_ISC1", 1)->isEnabled());
    EXPECT_FALSE(caja(*ventana, "TxtVenta1", 1)->isEnabled());
    EXPECT_FALSE(caja(*ventana, "TxtMonto_ISC1", 2)->isVisible());
    EXPECT_EQ(checkWindow(*ventana).join(QLatin1Char('\n')).toStdString(), "");
    ventana->grab().save(QStringLiteral("/tmp/frmAdquisicionVentas.png"));

    // Sale type "02" picks operation 2 and locks the list. Row 1 is closed, empty and grey; row
    // 2's base and other-taxes boxes open at 0.00.
    auto exporta = venta("01", "02");
    auto* operacion = control<QComboBox>(*exporta, "cboTipoDestino");
    EXPECT_TRUE(operacion->currentText().startsWith(QLatin1Char('2')));
    EXPECT_FALSE(operacion->isEnabled());
    for (const char* nombre : {"TxtVenta1", "TxtMonto_ISC1", "TxtMonto_IGV1", "TxtMonto_Tributo1"}) {
        EXPECT_FALSE(caja(*exporta, nombre, 1)->isEnabled()) << nombre;
        EXPECT_TRUE(caja(*exporta, nombre, 1)->text().isEmpty()) << nombre;
        EXPECT_TRUE(gris(caja(*exporta, nombre, 1))) << nombre;
    }
    for (const char* nombre : {"TxtVenta1", "TxtMonto_Tributo1"}) {
        EXPECT_TRUE(caja(*exporta, nombre, 2)->isEnabled()) << nombre;
        EXPECT_EQ(caja(*exporta, nombre, 2)->text(), s("0.00")) << nombre;
        EXPECT_FALSE(gris(caja(*exporta, nombre, 2))) << nombre;
    }
}

// Choosing the operation type by keyboard moves on to its first amount, as
// in the purchases window, so typing the amount never chooses another type.
TEST_F(AdquisicionTest, ChoosingTheOperationTypeMovesOnToItsFirstAmount)
{
    // Down and End each choose an item by keyboard. Which item they land on depends on the list,
    // so the expected box follows the chosen text.
    for (Qt::Key tecla : {Qt::Key_Down, Qt::Key_End}) {
        auto ventana = venta();
        auto* tipo = control<QComboBox>(*ventana, "cboTipoDestino");
        tipo->setFocus(Qt::TabFocusReason);
        QTest::keyClick(tipo, tecla);
        const int elegido = tipo->currentIndex();
        // Operation 2 (not taxed) has only the second row.
        QLineEdit* base = caja(*ventana, "TxtVenta1", tipo->currentText().startsWith(QLatin1Char('2')) ? 2 : 1);
        ASSERT_EQ(QApplication::focusWidget(), base) << tipo->currentText().toStdString();
        // The digits go to whatever has the focus; had it stayed in the list, they would choose
        // another type.
        QTest::keyClicks(QApplication::focusWidget(), s("2000.00"));
        EXPECT_EQ(tipo->currentIndex(), elegido);
        EXPECT_EQ(base->text(), s("2000.00"));
    }

    // The purchases window does the same.
    auto compra = this->compra();
    auto* destino = control<QComboBox>(*compra, "cboTipoDestino");
    destino->setFocus(Qt::TabFocusReason);
    QTest::keyClick(destino, Qt::Key_Down);
    EXPECT_EQ(QApplication::focusWidget(), caja(*compra, "TxtVenta1", 1));
}

TEST_F(AdquisicionTest, SaleOfBothOperationsWritesTwoLines)
{
    auto ventana = venta();
    elige(*ventana, "cboTipoMoneda", "1");
    // Operation 3 opens both rows.
    elige(*ventana, "cboTipoDestino", "3");
    escribe(*ventana, "TxtVenta1", 1, "200");
    // 200 × 0.18 = 36.00.
    EXPECT_EQ(caja(*ventana, "TxtMonto_IGV1", 1)->text(), s("36.00"));
    escribe(*ventana, "TxtMonto_IGV1", 1, "36.01");
    escribe(*ventana, "TxtVenta1", 2, "50");
    // 200 + 36.01 + 50 = 286.01.
    EXPECT_EQ(total(*ventana), s("286.01"));

    // One cent above the computed IGV makes Aceptar ask; No writes nothing.
    responder.nextAnswer(ui::Answer::No);
    aceptar(*ventana);
    EXPECT_TRUE(ultimaCaja(responder).text.startsWith(s("El importe de IGV que esta consignando es mayor")));
    EXPECT_EQ(ultimaCaja(responder).title, s("Confirmación"));
    EXPECT_THAT(lineas(), IsEmpty());

    responder.nextAnswer(ui::Answer::Yes);
    aceptar(*ventana);
    EXPECT_EQ(ventana->result(), QDialog::Accepted);
    // Two lines under operation 3, numbered 1 and 2; the second carries no IGV.
    EXPECT_THAT(lineas(), ::testing::ElementsAre(s("3|1|1|200.00|0.00|36.01|0.00"), s("3|2|1|50.00|0.00|0.00|0.00")));
    EXPECT_EQ(ultimaCaja(responder).title, s("Operaciones"));
    // A sale in soles leaves no exchange rate in the context.
    EXPECT_TRUE(contexto.sTipoCambio.isEmpty());
}

TEST_F(AdquisicionTest, SaleInDollarsAndItsBaseOnEnter)
{
    tipoCambio("2010-03-15", "3.5");
    // A rate already in the context, so the emptying by soles at the end is seen.
    contexto.sTipoCambio = QStringLiteral("9.999");
    auto ventana = venta();
    elige(*ventana, "cboTipoDestino", "1");
    elige(*ventana, "cboTipoMoneda", "2");
    EXPECT_EQ(control<QGroupBox>(*ventana, "Frame2")->title(), s("Operación gravada con el IGV ( Registre importes en Dólares )"));
    escribe(*ventana, "TxtVenta1", 1, "100");
    // (100 + 18) × 3.5 = 413.00.
    EXPECT_EQ(total(*ventana), s("413.00"));

    QLineEdit* base = caja(*ventana, "TxtVenta1", 1);
    entra(base);
    base->selectAll();
    // A zero base with Enter is refused with the sales title, and the focus stays in the box.
    QTest::keyClicks(base, QStringLiteral("0"));
    QTest::keyClick(base, Qt::Key_Return);
    QCoreApplication::processEvents();
    EXPECT_EQ(ultimaCaja(responder).text, s("Debe ingresar la base imponible"));
    EXPECT_EQ(ultimaCaja(responder).title, s("Operaciones"));
    EXPECT_TRUE(base->hasFocus());

    // Soles empties the rate at once.
    elige(*ventana, "cboTipoMoneda", "1");
    EXPECT_TRUE(contexto.sTipoCambio.isEmpty());
    EXPECT_FALSE(control<QLineEdit>(*ventana, "TxtTipoCambio")->isVisible());
}

// A reader hears each amount box by its row's caption and its column's: the
// four boxes of a row apart, and the rows apart, in the currency chosen.
TEST_F(AdquisicionTest, EachAmountBoxIsHeardByItsRowAndItsColumn)
{
    tipoCambio("2010-03-15", "3.5");
    auto ventana = venta();
    elige(*ventana, "cboTipoDestino", "1");
    // Returns the name an accessibility client gets for a box.
    const auto oido = [&](const char* nombre, int fila) {
        return QAccessible::queryAccessibleInterface(caja(*ventana, nombre, fila))->text(QAccessible::Name);
    };
    // Row 1's caption, followed by a space, leads each of its boxes' names; the column caption
    // comes after it.
    const QString gravada = s("Operación gravada con el IGV ( Registre importes en Nuevos Soles ) ");
    EXPECT_EQ(oido("TxtVenta1", 1), gravada + s("Base imponible"));
    EXPECT_EQ(oido("TxtMonto_ISC1", 1), gravada + s("Monto ISC"));
    EXPECT_EQ(oido("TxtMonto_IGV1", 1), gravada + s("Monto IGV"));
    EXPECT_EQ(oido("TxtMonto_Tributo1", 1), gravada + s("Otros tributos y cargos"));
    EXPECT_EQ(oido("TxtVenta1", 2), s("Operación no gravada con el IGV ( Registre importes en Nuevos Soles) Base imponible"));
    EXPECT_THAT(checkWindow(*ventana), IsEmpty());

    // After dollars are picked, the names follow the caption's new currency.
    elige(*ventana, "cboTipoMoneda", "2");
    EXPECT_EQ(oido("TxtMonto_IGV1", 1), s("Operación gravada con el IGV ( Registre importes en Dólares ) Monto IGV"));
}

// Stored amounts show grouped, as they showed when typed.
TEST_F(AdquisicionTest, StoredSaleLinesShowAsTypedAndACodeWithFewerLines)
{
    // One stored line for operation 3, number 1; row 2 stays empty, and the total is 1234.50 +
    // 222.21 = 1,456.71.
    linea("3", "1", "1", "1234.50", "0.00", "222.21", "0.00");
    auto ventana = venta();
    EXPECT_TRUE(control<QComboBox>(*ventana, "cboTipoDestino")->currentText().startsWith(QLatin1Char('3')));
    EXPECT_EQ(caja(*ventana, "TxtVenta1", 1)->text(), s("1,234.50"));
    EXPECT_EQ(caja(*ventana, "TxtMonto_IGV1", 1)->text(), s("222.21"));
    EXPECT_TRUE(caja(*ventana, "TxtVenta1", 2)->text().isEmpty());
    EXPECT_EQ(total(*ventana), s("1,456.71"));

    QLineEdit* importe = caja(*ventana, "TxtVenta1", 1);
    // Entering drops the grouping; moving to another box restores it.
    entra(importe);
    EXPECT_EQ(importe->text(), s("1234.50"));
    entra(caja(*ventana, "TxtMonto_IGV1", 1));
    EXPECT_EQ(importe->text(), s("1,234.50"));
}

// ---- From the voucher window ----

TEST_F(AdquisicionTest, VoucherWindowOpensTheAmountsOfItsClassAndCountsAnAcceptedSave)
{
    // The voucher window runs under the fixture's option "3".
    frmCompras comprobante(contexto, nullptr);
    comprobante.Form_Load();
    comprobante.show();
    auto* tipoCompra = control<QComboBox>(comprobante, "cboTipoCompra");
    // The purchase type and the voucher type are set as the user would pick them. The date is then
    // typed and left, and the window settles the IGV rate, which is checked before going on.
    tipoCompra->setCurrentIndex(tipoCompra->findText(QStringLiteral("01"), Qt::MatchStartsWith));
    emit tipoCompra->activated(tipoCompra->currentIndex());
    auto* tipoComp = control<QComboBox>(comprobante, "cboTipoComp");
    tipoComp->setCurrentIndex(tipoComp->findText(QStringLiteral("01"), Qt::MatchStartsWith));
    emit tipoComp->activated(tipoComp->currentIndex());
    auto* fecha = control<QLineEdit>(comprobante, "mskfecha");
    fecha->setFocus(Qt::TabFocusReason);
    QTest::keyClicks(fecha, QStringLiteral("15032010"));
    control<QWidget>(comprobante, "CmdSalir")->setFocus(Qt::TabFocusReason);
    QCoreApplication::processEvents();
    ASSERT_EQ(contexto.sTasaIGV, s("0.18"));
    responder.clear();
    // Reset, so that a later true value can only come from the accepted save.
    contexto.bModificado = false;
    // An intercepted dialog is shown and activated before it is driven, as abre does for windows
    // opened directly.
    const auto muestra = [](QDialog& dialogo) {
        dialogo.show();
        dialogo.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&dialogo));
    };

    // First opening: the context type is already 1, and Salir rejects the dialog, so bModificado
    // stays false.
    responder.onNextModal([&](QDialog& dialogo) {
        auto& importes = dynamic_cast<frmAdquisicionCompras&>(dialogo);
        EXPECT_EQ(contexto.nTipo, 1);
        importes.CmdSalir_Click();
        return int(QDialog::Rejected);
    });
    QTest::mouseClick(control<QPushButton>(comprobante, "cmdDestino"), Qt::LeftButton);
    EXPECT_EQ(responder.modalForms(), QStringList{s("frmAdquisicionCompras")});
    EXPECT_FALSE(contexto.bModificado);

    // Second opening: the dialog is driven to an accepted save, and its own result is returned so
    // the voucher window sees the acceptance.
    responder.onNextModal([&](QDialog& dialogo) {
        muestra(dialogo);
        elige(dialogo, "cboTipoMoneda", "1");
        elige(dialogo, "cboTipoDestino", "1");
        escribe(dialogo, "TxtVenta1", 1, "100");
        aceptar(dialogo);
        return dialogo.result();
    });
    QTest::mouseClick(control<QPushButton>(comprobante, "cmdDestino"), Qt::LeftButton);
    EXPECT_TRUE(contexto.bModificado);
    // 100 × 0.18 = 18.00.
    EXPECT_THAT(lineas(), ::testing::ElementsAre(s("1|1|1|100.00|0.00|18.00|0.00")));
    EXPECT_TRUE(control<QLineEdit>(comprobante, "mskfecha")->isEnabled());

    // Under option "4" the same voucher window class carries the sales title.
    contexto.sOpcion = QStringLiteral("4");
    frmCompras ventas(contexto, nullptr);
    ventas.Form_Load();
    EXPECT_EQ(ventas.windowTitle(), s("Comprobantes de Ventas"));
}

} // namespace
