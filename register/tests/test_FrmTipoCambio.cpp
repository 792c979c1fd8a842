// The exchange-rate list and its entry window.

#include "CheckCode.h"
#include "FrmRegTipoC.h"
#include "FrmTipoCambio.h"
#include "Instalacion.h"
#include "MDIfrm.h"
#include "WindowCheck.h"
#include "clock/Clock.h"

#include <QAction>
#include <QApplication>
#include <QFocusEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <gmock/gmock.h>

using namespace prueba;

// Gives GoogleTest a quoted, readable form of QString values for failure messages.
static void PrintTo(const QString& texto, std::ostream* salida)
{
    *salida << '"' << texto.toStdString() << '"';
}

namespace {

// Fixture with the clock at 15 June 2010 9:00. It holds two rates for the declarant and one for
// another RUC that the list must leave out. The list window, lista, serves as parent of every
// entry window.
class MorvaneTipoCambioTest : public RegistroTest {
protected:
    MorvaneTipoCambioTest()
    {
        // The fixed date makes 16/06/2010 a future date in the refusal cases.
        sysclock::setForTests([] { return QDateTime(QDate(2010, 6, 15), QTime(9, 0)); });
        declarante(RucAndina, s("COMERCIAL ANDINA S.A."));
        prepara();
        contexto.sRuc = RucAndina;
        contexto.sNombre = s("COMERCIAL ANDINA S.A.");
        // The 14th is inserted before the 1st, so the oldest-first order shown is not insertion
        // order.
        tasa(RucAndina, QStringLiteral("2010-06-14"), QStringLiteral("2.830"), QStringLiteral("2.835"));
        tasa(RucAndina, QStringLiteral("2010-06-01"), QStringLiteral("2.840"), QStringLiteral("2.846"));
        tasa(RucSur, QStringLiteral("2010-06-02"), QStringLiteral("2.900"), QStringLiteral("2.910"));
        // lista is built before the body runs, so loading it here is what fills it with the rows
        // just inserted for the declarant.
        lista.Form_Load();
    }

    void tasa(const QString& ruc, const QString& fecha, const QString& compra, const QString& venta)
    {
        // The date is stored as yyyy-mm-dd, while the windows show and take dd/mm/yyyy.
        base.execute(QStringLiteral("INSERT INTO TIPOCAMBIO VALUES (6, ?, ?, ?, ?, '000000')"), {ruc, fecha, compra, venta});
    }

    // The stored rate of the day: purchase, sale and check code; empty without one.
    QStringList guardada(const QString& fecha)
    {
        const db::Recordset fila = base.query(
            QStringLiteral("SELECT mto_compra, mto_venta, cNumero FROM TIPOCAMBIO WHERE Doc_id_d = ? AND fec_cambio = ?"),
            {RucAndina, fecha});
        if (fila.isEmpty())
            return {};
        return {fila.text(QStringLiteral("mto_compra")), fila.text(QStringLiteral("mto_venta")),
                fila.text(QStringLiteral("cNumero"))};
    }

    // The check code the row of the day should carry.
    QString codigo(const QString& fecha)
    {
        // Recomputes the check code from the whole stored row, so a test can compare it with the
        // cNumero that saving wrote.
        return ModFuncionesGenerales::Genera_cNumero(
            base.query(QStringLiteral("SELECT * FROM TIPOCAMBIO WHERE Doc_id_d = ? AND fec_cambio = ?"), {RucAndina, fecha}),
            3);
    }

    // The entry window, loaded and shown, with the boxes typed and Aceptar pressed.
    void entra(FrmRegTipoC& ventana, const QString& fecha, const QString& compra, const QString& venta)
    {
        // In modify mode the date box is disabled and keeps the chosen date, so it is left alone.
        if (control<QLineEdit>(ventana, "mskFec_TC")->isEnabled())
            control<QLineEdit>(ventana, "mskFec_TC")->setText(fecha);
        control<QLineEdit>(ventana, "TxtMtoCompra")->setText(compra);
        control<QLineEdit>(ventana, "TxtMtoVenta")->setText(venta);
        control<QPushButton>(ventana, "CmdAceptar")->click();
    }

    // Sends focus events straight to the box, which runs its focus-in and focus-out formatting
    // without moving real focus.
    static void foco(QWidget* campo, QEvent::Type tipo)
    {
        QFocusEvent evento(tipo);
        QCoreApplication::sendEvent(campo, &evento);
    }

    FrmTipoCambio lista{contexto, nullptr};
};

TEST_F(MorvaneTipoCambioTest, WindowsShowTheirWholeTexts)
{
    // An empty list means the check found nothing to report for the window.
    EXPECT_THAT(showAndCheckWindow(lista), ::testing::IsEmpty());
    contexto.sModoTC = QStringLiteral("MODIFICA");
    FrmRegTipoC ventana(contexto, lista);
    ventana.Form_Load();
    EXPECT_THAT(showAndCheckWindow(ventana), ::testing::IsEmpty());
}

TEST_F(MorvaneTipoCambioTest, TheMenuOpensTheListAndTheListTheImport)
{
    MDIfrm principal(contexto);
    principal.Selecciona(RucAndina, s("COMERCIAL ANDINA S.A."), QStringLiteral("201006"));
    int filas = 0;
    responder.onNextModal([&filas](QDialog& ventana) {
        // Read inside the modal handler, while the list opened by the menu is still alive.
        filas = static_cast<FrmTipoCambio&>(ventana).Registros();
        return int(QDialog::Rejected);
    });
    control<QAction>(principal, "mnuTipodeCambio")->trigger();
    control<QPushButton>(lista, "CmdImportar")->click();
    EXPECT_EQ(responder.modalForms(), QStringList({s("FrmTipoCambio"), s("frmImportarTC")}));
    // Two rows, not three: the other RUC's rate is not listed.
    EXPECT_EQ(filas, 2);
}

TEST_F(MorvaneTipoCambioTest, ListsTheDeclarantsRatesOldestFirst)
{
    auto* grid = control<QTableView>(lista, "GrdTipoCambio");
    ASSERT_EQ(lista.Registros(), 2);
    EXPECT_EQ(grid->model()->headerData(0, Qt::Horizontal).toString(), s("Fecha"));
    EXPECT_EQ(grid->model()->headerData(1, Qt::Horizontal).toString(), s("Promedio ponderado compra"));
    EXPECT_EQ(grid->model()->headerData(2, Qt::Horizontal).toString(), s("Promedio ponderado venta"));
    // Column 3 is hidden.
    EXPECT_TRUE(grid->isColumnHidden(3));
    EXPECT_EQ(grid->model()->index(0, 0).data().toString(), s("01/06/2010"));
    EXPECT_EQ(grid->model()->index(1, 0).data().toString(), s("14/06/2010"));
    // Columna reads the current row, which starts on the first one.
    EXPECT_EQ(lista.Columna(0), s("01/06/2010"));
    EXPECT_EQ(lista.Columna(2), s("2.846"));
}

TEST_F(MorvaneTipoCambioTest, NewRateIsStoredWithThreeDecimalsAndTheWindowStaysForTheNext)
{
    contexto.sModoTC = QStringLiteral("NUEVO");
    FrmRegTipoC ventana(contexto, lista);
    ventana.Form_Load();
    ventana.show();
    // "3.1" and "3.25" are stored as 3.100 and 3.250, with a fresh check code.
    entra(ventana, QStringLiteral("10/06/2010"), QStringLiteral("3.1"), QStringLiteral("3.25"));

    EXPECT_EQ(ultimaCaja(responder).text, s("La información fue grabada satisfactoriamente. "));
    EXPECT_EQ(ultimaCaja(responder).title, s("Tipo de cambio"));
    EXPECT_EQ(ultimaCaja(responder).icon, ui::Icon::Information);
    EXPECT_EQ(guardada(QStringLiteral("2010-06-10")),
              QStringList({s("3.100"), s("3.250"), codigo(QStringLiteral("2010-06-10"))}));
    EXPECT_EQ(lista.Registros(), 3);
    // After saving, the window stays open with the amounts cleared and the date kept, ready for
    // the next rate.
    EXPECT_TRUE(ventana.isVisible());
    EXPECT_EQ(control<QLineEdit>(ventana, "TxtMtoCompra")->text(), QString());
    EXPECT_EQ(control<QLineEdit>(ventana, "mskFec_TC")->text(), s("10/06/2010"));

    // The date stays: a second Aceptar finds the rate just saved.
    entra(ventana, QStringLiteral("10/06/2010"), QStringLiteral("3.5"), QStringLiteral("3.6"));
    EXPECT_EQ(ultimaCaja(responder).text, s("El Tipo de cambio para la fecha 10/06/2010 ya fue ingresado. "));
    EXPECT_EQ(ultimaCaja(responder).title, s("Tipo de cambio"));
    EXPECT_EQ(ultimaCaja(responder).icon, ui::Icon::Critical);
    EXPECT_EQ(guardada(QStringLiteral("2010-06-10")).mid(0, 2), QStringList({s("3.100"), s("3.250")}));
}

// Typed as a user does: Enter moves from box to box, and Enter on the
// focused Aceptar saves.
TEST_F(MorvaneTipoCambioTest, EnterOnTheFocusedAceptarSavesTheRate)
{
    contexto.sModoTC = QStringLiteral("NUEVO");
    FrmRegTipoC ventana(contexto, lista);
    ventana.Form_Load();
    ventana.show();
    ventana.activateWindow();
    // Key clicks need the active window, or the focus moves below don't happen.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&ventana));
    auto* fecha = control<QLineEdit>(ventana, "mskFec_TC");
    fecha->setFocus(Qt::TabFocusReason);
    QTest::keyClicks(fecha, s("10062010"));
    for (const char* tasa : {"3.1", "3.25"}) {
        // Return moves focus to the next box; processEvents lets the move finish before the next
        // typing goes to focusWidget().
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QCoreApplication::processEvents();
        QTest::keyClicks(QApplication::focusWidget(), s(tasa));
    }
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QCoreApplication::processEvents();
    ASSERT_EQ(QApplication::focusWidget(), control<QPushButton>(ventana, "CmdAceptar"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    EXPECT_EQ(ultimaCaja(responder).text, s("La información fue grabada satisfactoriamente. "));
    EXPECT_EQ(guardada(QStringLiteral("2010-06-10")).mid(0, 2), QStringList({s("3.100"), s("3.250")}));
}

TEST_F(MorvaneTipoCambioTest, NewFromTheListRefusesADateThatHasARate)
{
    // CmdNuevo opens the entry window modally in NUEVO mode. The handler types a date that already
    // has a rate, then closes the window.
    responder.onNextModal([this](QDialog& dialogo) {
        entra(static_cast<FrmRegTipoC&>(dialogo), QStringLiteral("14/06/2010"), QStringLiteral("3.1"), QStringLiteral("3.2"));
        return int(QDialog::Rejected);
    });
    control<QPushButton>(lista, "CmdNuevo")->click();
    EXPECT_EQ(responder.modalForms(), QStringList{s("FrmRegTipoC")});
    EXPECT_EQ(contexto.sModoTC, s("NUEVO"));
    EXPECT_EQ(ultimaCaja(responder).text, s("El Tipo de cambio para la fecha 14/06/2010 ya fue ingresado. "));
    EXPECT_EQ(guardada(QStringLiteral("2010-06-14")).mid(0, 2), QStringList({s("2.830"), s("2.835")}));
}

TEST_F(MorvaneTipoCambioTest, RefusesAWrongDateOrRate)
{
    const struct {
        const char* fecha;
        const char* compra;
        const char* venta;
        const char* mensaje;
        const char* titulo;
        // The cases cover an empty date, a nonexistent day, a year too early, a partly filled mask
        // and a date after the fixed clock. They also cover zero or empty amounts. An empty amount
        // is titled "Error", while a zero one is titled "Tipo de cambio", and either way the box
        // is reset to "0.00".
        const char* campo;      // the box set to "0.00", if any
    } casos[] = {
        {"", "3.1", "3.2", "Debe registrar la fecha", "Tipo de cambio", nullptr},
        {"31/02/2010", "3.1", "3.2", "La fecha no es válida", "Tipo de cambio", nullptr},
        {"31/12/1849", "3.1", "3.2", "La fecha no es válida", "Tipo de cambio", nullptr},
        {"12/__/2010", "3.1", "3.2", "La fecha no es válida", "Tipo de cambio", nullptr},
        {"16/06/2010", "3.1", "3.2", "La fecha no puede ser mayor a la fecha del sistema", "Tipo de cambio", nullptr},
        {"10/06/2010", "0", "3.2", "Debe registrar el monto de compra", "Tipo de cambio", "TxtMtoCompra"},
        {"10/06/2010", "", "3.2", "Debe registrar el monto de compra", "Error", "TxtMtoCompra"},
        {"10/06/2010", "3.1", "0.000", "Debe registrar el monto de venta", "Tipo de cambio", "TxtMtoVenta"},
        {"10/06/2010", "3.1", "", "Debe registrar el monto de venta", "Error", "TxtMtoVenta"},
    };
    contexto.sModoTC = QStringLiteral("NUEVO");
    for (const auto& caso : casos) {
        responder.clear();
        FrmRegTipoC ventana(contexto, lista);
        ventana.Form_Load();
        ventana.show();
        entra(ventana, s(caso.fecha), s(caso.compra), s(caso.venta));
        ASSERT_EQ(responder.boxes().size(), 1) << caso.mensaje;
        EXPECT_EQ(ultimaCaja(responder).text, s(caso.mensaje));
        EXPECT_EQ(ultimaCaja(responder).title, s(caso.titulo)) << caso.mensaje;
        EXPECT_EQ(ultimaCaja(responder).icon, ui::Icon::Critical);
        if (caso.campo) {
            EXPECT_EQ(control<QLineEdit>(ventana, caso.campo)->text(), s("0.00"));
        }
        EXPECT_TRUE(ventana.isVisible());
    }
    // No case may have written a row.
    EXPECT_EQ(filas(QStringLiteral("TIPOCAMBIO"), RucAndina), 2);
}

TEST_F(MorvaneTipoCambioTest, RateBoxesKeepThreeDigitsEachSide)
{
    contexto.sModoTC = QStringLiteral("NUEVO");
    FrmRegTipoC ventana(contexto, lista);
    ventana.Form_Load();
    ventana.show();
    auto* compra = control<QLineEdit>(ventana, "TxtMtoCompra");

    foco(compra, QEvent::FocusIn);
    compra->clear();
    QTest::keyClicks(compra, QStringLiteral("5"));
    // Leaving the box pads the text to three decimals.
    foco(compra, QEvent::FocusOut);
    EXPECT_EQ(compra->text(), s("5.000"));

    compra->clear();
    QTest::keyClicks(compra, QStringLiteral("a"));
    EXPECT_EQ(compra->text(), s("0."));

    compra->clear();
    QTest::keyClicks(compra, QStringLiteral("1234"));
    // A fourth integer digit is refused, and the box explains the 3-and-3 limit.
    EXPECT_EQ(compra->text(), s("123"));
    EXPECT_EQ(ultimaCaja(responder).text, s("Registre como máximo 3 enteros y 3 decimales"));

    compra->clear();
    QTest::keyClicks(compra, QStringLiteral("1.2345"));
    EXPECT_EQ(compra->text(), s("1.2"));

    foco(compra, QEvent::FocusIn);
    compra->clear();
    // An empty box stays empty on leaving and shows 0.000 on entering; 7 = 3 digits + point + 3
    // decimals.
    foco(compra, QEvent::FocusOut);
    EXPECT_EQ(compra->text(), QString());
    foco(compra, QEvent::FocusIn);
    EXPECT_EQ(compra->text(), s("0.000"));
    EXPECT_EQ(compra->maxLength(), 7);
}

TEST_F(MorvaneTipoCambioTest, ModifyChangesTheRatesOfTheChosenDate)
{
    auto* grid = control<QTableView>(lista, "GrdTipoCambio");
    // Row 1 is 14/06/2010 in the oldest-first order.
    grid->setCurrentIndex(grid->model()->index(1, 0));
    responder.onNextModal([this](QDialog& dialogo) {
        auto* fecha = control<QLineEdit>(dialogo, "mskFec_TC");
        EXPECT_FALSE(fecha->isEnabled());
        EXPECT_EQ(fecha->text(), s("14/06/2010"));
        EXPECT_EQ(control<QLineEdit>(dialogo, "TxtMtoCompra")->text(), s("2.830"));
        // An empty date is passed because the date box is disabled in modify mode.
        entra(static_cast<FrmRegTipoC&>(dialogo), QString(), QStringLiteral("2.9"), QStringLiteral("2.95"));
        EXPECT_EQ(dialogo.result(), int(QDialog::Accepted));
        return dialogo.result();
    });
    control<QPushButton>(lista, "CmdModifica")->click();

    EXPECT_EQ(contexto.sModoTC, s("MODIFICA"));
    EXPECT_EQ(guardada(QStringLiteral("2010-06-14")),
              QStringList({s("2.900"), s("2.950"), codigo(QStringLiteral("2010-06-14"))}));
    EXPECT_EQ(lista.Registros(), 2);
    // The list reloads, and the row just changed is made current again.
    EXPECT_EQ(lista.Columna(0), s("14/06/2010"));   // the same row is current again
}

TEST_F(MorvaneTipoCambioTest, ModifyOfARateDeletedMeanwhileReportsAndClosesTheWindow)
{
    contexto.sModoTC = QStringLiteral("MODIFICA");
    FrmRegTipoC ventana(contexto, lista);
    ventana.Form_Load();
    ventana.show();
    // The row is deleted after the window has loaded it, so Aceptar finds nothing to update.
    base.execute(QStringLiteral("DELETE FROM TIPOCAMBIO WHERE fec_cambio = '2010-06-01'"));
    entra(ventana, QString(), QStringLiteral("2.9"), QStringLiteral("2.95"));

    // A technical error is shown, the window ends Rejected, no save is flagged, and only the row
    // that was not deleted remains.
    EXPECT_TRUE(ultimaCaja(responder).text.startsWith(s("Error tecnico:  3021")));
    EXPECT_EQ(ventana.result(), int(QDialog::Rejected));
    EXPECT_FALSE(contexto.bTransaccionGrabar);
    EXPECT_EQ(filas(QStringLiteral("TIPOCAMBIO"), RucAndina), 1);
}

TEST_F(MorvaneTipoCambioTest, ModifyWithoutRatesSaysSo)
{
    contexto.sRuc = QStringLiteral("20999999999");
    // A RUC with no rates, reloaded, so Modify has no row to open and shows an information box
    // instead of a window.
    lista.Carga_Grilla();
    control<QPushButton>(lista, "CmdModifica")->click();
    EXPECT_EQ(ultimaCaja(responder).text, s("No existen registros para modificar"));
    EXPECT_EQ(ultimaCaja(responder).title, s("Mensaje"));
    EXPECT_EQ(ultimaCaja(responder).icon, ui::Icon::Information);
    EXPECT_TRUE(responder.modalForms().isEmpty());
}

} // namespace
