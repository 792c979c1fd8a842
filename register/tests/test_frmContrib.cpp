// Choosing, finding, registering and deleting declarant-periods.

#include "Instalacion.h"
#include "MDIfrm.h"
#include "clock/Clock.h"
#include "frmContrib.h"

#include <QAction>
#include <QClipboard>
#include <QGuiApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QTest>

using namespace prueba;

namespace {

// These seven tables hold a declarant-period's data. The tests expect a fully set-up period to
// count 7 rows in them, so 7 means untouched and 0 means emptied.
const QStringList TablasDelPeriodo = {s("CDP_REFERENC"), s("VAL_OPE_IMP"), s("FORMA_PAGO"), s("COMP_VTA"),
                                      s("DATA_CONTRIB"), s("CORRELATIVO"),  s("CORREL_ID")};

// Builds two declarants with three declarant-periods, each with one voucher, and then the main
// window. Each test opens its own frmContrib over that data.
class MorvaneFrmContribTest : public RegistroTest {
protected:
    MorvaneFrmContribTest()
    {
        usuario(QStringLiteral("CONTADOR"), 1);
        declarante(RucAndina, s("COMERCIAL ANDINA S.A."));
        // Only this declarant is tied to CONTADOR. Once CONTADOR is the active user, the grid
        // lists just its period, as the first test checks after reloading.
        declarante(RucSur, s("Comercializadora del Sur S.A.C."), QStringLiteral("CONTADOR"));
        // COMERCIAL ANDINA gets two periods, so deleting one of them can be told apart from
        // deleting its last one.
        for (const char* mes : {"200812", "200903"}) {
            periodo(RucAndina, s(mes));
            comprobante(RucAndina, s(mes), 1);
        }
        periodo(RucSur, QStringLiteral("200903"));
        comprobante(RucSur, QStringLiteral("200903"), 1);
        prepara();
        // The main window is needed by every frmContrib, which takes it by reference, and by the
        // checks on its menu and status bar.
        principal = std::make_unique<MDIfrm>(contexto);
    }

    // The loaded window, shown as the main window shows it.
    std::unique_ptr<frmContrib> abre()
    {
        // Form_Load fills the grid before the window is shown. The caller owns the returned
        // window.
        auto ventana = std::make_unique<frmContrib>(contexto, *principal);
        ventana->Form_Load();
        ventana->show();
        return ventana;
    }

    // Each grid row becomes "RUC period", taken from columns 0 and 2; column 1 is the name. For
    // example, "20100066603 200903".
    static QStringList filasDeLaGrilla(const frmContrib& ventana)
    {
        const QAbstractItemModel* modelo = control<QTableView>(ventana, "gridSeleccionar")->model();
        QStringList lista;
        for (int fila = 0; fila < modelo->rowCount(); ++fila)
            lista << modelo->index(fila, 0).data().toString() + QLatin1Char(' ') + modelo->index(fila, 2).data().toString();
        return lista;
    }

    // Grid rows come in the order that the first test asserts: row 0 is COMERCIAL ANDINA 200903,
    // row 1 is COMERCIAL ANDINA 200812 and row 2 is the other declarant's 200903. The deletion
    // tests pick rows by these numbers.
    static void elige(const frmContrib& ventana, int fila)
    {
        auto* grilla = control<QTableView>(ventana, "gridSeleccionar");
        grilla->setCurrentIndex(grilla->model()->index(fila, 0));
    }

    // Option 0 searches by name and any other value searches by RUC. The texts are typed only
    // after the option is clicked, because switching the option empties the text box.
    static void busca(const frmContrib& ventana, int opcion, const QString& texto, const QString& periodo)
    {
        control<QRadioButton>(ventana, opcion == 0 ? "OptBuscar_0" : "OptBuscar_1")->click();
        control<QLineEdit>(ventana, "txtBusquedaRUC")->setText(texto);
        control<QLineEdit>(ventana, "txtBusquedaPeriodo")->setText(periodo);
        control<QPushButton>(ventana, "cmdBuscar")->click();
    }

    static void pulsa(const frmContrib& ventana, const char* boton)
    {
        control<QPushButton>(ventana, boton)->click();
    }

    // Every row of the declarant-period in the tables a deletion empties.
    int filasDelPeriodo(const QString& ruc, const QString& periodo)
    {
        int total = 0;
        for (const QString& tabla : TablasDelPeriodo)
            total += filas(tabla, ruc, periodo);
        return total;
    }

    // The purchases menu is enabled while a declarant-period is current. Selecting a row turns it
    // on, and deleting turns it off.
    bool menuCompras() const { return control<QAction>(*principal, "mnucompras")->isEnabled(); }

    std::unique_ptr<MDIfrm> principal;
};

TEST_F(MorvaneFrmContribTest, ListsTheDeclarantPeriodsTheUserMaySee)
{
    auto ventana = abre();
    EXPECT_EQ(ventana->windowTitle(), s("Seleccionar Informante y Periodo"));
    // Within one RUC the newer period comes first.
    EXPECT_EQ(filasDeLaGrilla(*ventana),
              (QStringList{RucAndina + s(" 200903"), RucAndina + s(" 200812"), RucSur + s(" 200903")}));
    const QAbstractItemModel* modelo = control<QTableView>(*ventana, "gridSeleccionar")->model();
    EXPECT_EQ(modelo->headerData(1, Qt::Horizontal).toString(), s("Nombre / Razón Social"));
    EXPECT_TRUE(control<QPushButton>(*ventana, "cmdSeleccionar")->isEnabled());
    EXPECT_TRUE(control<QPushButton>(*ventana, "cmdEliminar")->isEnabled());

    // Changing the active user takes effect only when Carga_Grilla reloads the grid.
    contexto.UsuarioActivo = QStringLiteral("CONTADOR");
    ventana->Carga_Grilla();
    EXPECT_EQ(filasDeLaGrilla(*ventana), (QStringList{RucSur + s(" 200903")}));
}

TEST_F(MorvaneFrmContribTest, SelectingMakesTheRowCurrent)
{
    auto ventana = abre();
    // With only the period given, the first matching row, COMERCIAL ANDINA 200903, becomes
    // current, so Seleccionar acts on it.
    busca(*ventana, 1, QString(), QStringLiteral("200903"));
    pulsa(*ventana, "cmdSeleccionar");

    // Period 200903 is shown as 03/2009 in the message and in the status bar.
    EXPECT_EQ(ultimaCaja(responder).text,
              s("Se ha seleccionado el RUC 20100066603 y el periodo 03/2009 para ingresar la información de los "
                "Comprobantes de Pago"));
    EXPECT_EQ(ultimaCaja(responder).title, s("Información"));
    EXPECT_EQ(ventana->result(), int(QDialog::Accepted));
    EXPECT_EQ(contexto.sRuc, RucAndina);
    EXPECT_EQ(contexto.sNombre, s("COMERCIAL ANDINA S.A."));
    EXPECT_EQ(contexto.sPeriodo, s("200903"));
    EXPECT_EQ(control<QLabel>(*principal, "StatusBar1_3")->text(), s("Periodo: 03/2009"));
    EXPECT_TRUE(menuCompras());
}

TEST_F(MorvaneFrmContribTest, SearchFindsTheFirstMatchingRow)
{
    auto ventana = abre();
    pulsa(*ventana, "CmdBusqueda");
    EXPECT_TRUE(control<QGroupBox>(*ventana, "fraBuscar")->isVisible());
    const struct {
        int opcion;
        const char* texto;
        const char* periodo;
        // Each case pairs a criterion with the row it must make current.
        const char* encontrada;   // RUC and period, or empty when nothing matches
    } casos[] = {
        {1, "", "200903", "20100066603 200903"},
        {1, "205", "", "20512345678 200903"},
        {1, "201", "200812", "20100066603 200812"},
        {0, "COMER", "", "20100066603 200903"},
        {0, "Comer", "", "20512345678 200903"},
        {0, "COMERCIALIZADORA", "", ""},
        {1, "", "200101", ""},
    };
    // The cases show that a period alone, a RUC start alone, or both together can match. Name
    // matching tells case apart: "COMER" finds the upper-case name, "Comer" finds the other one,
    // and the upper-case "COMERCIALIZADORA" finds neither.
    for (const auto& caso : casos) {
        // Clearing the responder keeps one case's message boxes from counting in the next.
        responder.clear();
        busca(*ventana, caso.opcion, s(caso.texto), s(caso.periodo));
        // An empty expected text means no match, which the code detects by its first character.
        if (*caso.encontrada) {
            EXPECT_TRUE(responder.boxes().isEmpty()) << caso.texto;
            const int fila = control<QTableView>(*ventana, "gridSeleccionar")->currentIndex().row();
            // The current row is turned back into its "RUC period" text so it can be compared with
            // the expected row.
            EXPECT_EQ(filasDeLaGrilla(*ventana).value(fila), s(caso.encontrada)) << caso.texto << caso.periodo;
        } else {
            EXPECT_EQ(ultimaCaja(responder).text, s("Dato(s) no encontrado(s)")) << caso.texto;
            EXPECT_EQ(ultimaCaja(responder).title, s("Seleccionar Informante y Periodo"));
        }
    }

    // After a search that found nothing no row is current.
    pulsa(*ventana, "cmdSeleccionar");
    EXPECT_EQ(ultimaCaja(responder).text, s("Debe seleccionar algún registro"));
    pulsa(*ventana, "cmdEliminar");
    EXPECT_EQ(ultimaCaja(responder).text, s("Debe seleccionar algún registro"));
    // Neither refused click deleted anything, since the period still has all 7 rows.
    EXPECT_EQ(filasDelPeriodo(RucAndina, s("200903")), 7);

    // Empty RUC and period texts are refused before any search, with an error box.
    busca(*ventana, 1, QString(), QString());
    EXPECT_EQ(ultimaCaja(responder).text, s("Debe ingresar los criterios de búsqueda"));
    EXPECT_EQ(ultimaCaja(responder).title, s("Error"));
}

TEST_F(MorvaneFrmContribTest, SearchBoxesFilterTheKeys)
{
    auto ventana = abre();
    pulsa(*ventana, "CmdBusqueda");
    auto* texto = control<QLineEdit>(*ventana, "txtBusquedaRUC");
    // The RUC box keeps only digits, so "2a0-1" becomes "201".
    QTest::keyClicks(texto, s("2a0-1"));
    EXPECT_EQ(texto->text(), s("201"));
    control<QRadioButton>(*ventana, "OptBuscar_0")->click();
    EXPECT_EQ(control<QLabel>(*ventana, "Lblbuscar")->text(), s("Nombre:"));
    // Switching to a name search empties the box and relabels it.
    EXPECT_TRUE(texto->text().isEmpty());
    EXPECT_EQ(texto->maxLength(), 40);
    QTest::keyClicks(texto, s("com*"));
    QTest::sendKeyEvent(QTest::Click, texto, Qt::Key_Ntilde, s("ñ"), Qt::NoModifier);
    // The name box upper-cases letters, ñ included, and drops '*', so "com*ñ" becomes "COMÑ".
    EXPECT_EQ(texto->text(), s("COMÑ"));
    auto* periodoBuscado = control<QLineEdit>(*ventana, "txtBusquedaPeriodo");
    QTest::keyClicks(periodoBuscado, s("20a09"));
    // The period box keeps only digits, so "20a09" becomes "2009".
    EXPECT_EQ(periodoBuscado->text(), s("2009"));
    // No paste reaches the boxes, and the clipboard keeps its text.
    QGuiApplication::clipboard()->setText(QStringLiteral("03"));
    // Both the Shift+Insert and Ctrl+V paste keys are tried.
    QTest::keyClick(periodoBuscado, Qt::Key_Insert, Qt::ShiftModifier);
    QTest::keyClick(periodoBuscado, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(periodoBuscado->text(), s("2009"));
    EXPECT_EQ(QGuiApplication::clipboard()->text(), s("03"));
}

TEST_F(MorvaneFrmContribTest, DeletingTheOnlyPeriodRemovesTheDeclarantsParties)
{
    // COMERCIAL ANDINA 200812 is made current first. This shows that deleting another declarant's
    // period still leaves no declarant-period current.
    principal->Selecciona(RucAndina, s("COMERCIAL ANDINA S.A."), QStringLiteral("200812"));
    auto ventana = abre();
    elige(*ventana, 2);
    // The queued answers are Yes to the confirmation and Ok to the warning that follows it.
    responder.nextAnswer(ui::Answer::Yes);
    responder.nextAnswer(ui::Answer::Ok);
    pulsa(*ventana, "cmdEliminar");

    // Three boxes appear: the Yes/No confirmation, the Ok/Cancel warning, and the success message.
    ASSERT_EQ(responder.boxes().size(), 3);
    EXPECT_EQ(responder.boxes().at(0).title, s("Confirmar"));
    EXPECT_EQ(responder.boxes().at(0).buttons, ui::Buttons::YesNo);
    EXPECT_EQ(responder.boxes().at(0).icon, ui::Icon::Question);
    EXPECT_EQ(responder.boxes().at(0).defaultButton, 2);
    EXPECT_EQ(responder.boxes().at(1).text, s("Se eliminarán todos los registros del contribuyente y periodo seleccionado\n "));
    EXPECT_EQ(responder.boxes().at(1).title, s("Eliminar Contribuyente"));
    EXPECT_EQ(responder.boxes().at(1).buttons, ui::Buttons::OkCancel);
    EXPECT_EQ(responder.boxes().at(1).icon, ui::Icon::Exclamation);
    EXPECT_EQ(responder.boxes().at(1).defaultButton, 2);
    EXPECT_EQ(ultimaCaja(responder).text, s("Se eliminaron los datos satisfactoriamente."));
    EXPECT_EQ(filasDelPeriodo(RucSur, s("200903")), 0);
    // The deleted period was the declarant's only one, so its PROVEEDOR rows go as well.
    EXPECT_EQ(filas(s("PROVEEDOR"), RucSur), 0);
    // The other declarant keeps everything, and no declarant-period is current any more.
    EXPECT_EQ(filasDelPeriodo(RucAndina, s("200903")), 7);
    EXPECT_EQ(filas(s("PROVEEDOR"), RucAndina), 1);
    EXPECT_TRUE(contexto.sRuc.isEmpty());
    EXPECT_EQ(control<QLabel>(*principal, "StatusBar1_1")->text(), s(" "));
    EXPECT_FALSE(menuCompras());
    // The grid is reloaded without the deleted row.
    EXPECT_EQ(filasDeLaGrilla(*ventana).size(), 2);
}

TEST_F(MorvaneFrmContribTest, DeletingOneOfTwoPeriodsKeepsTheParties)
{
    auto ventana = abre();
    // Row 1 is COMERCIAL ANDINA 200812, one of that declarant's two periods.
    elige(*ventana, 1);
    responder.nextAnswer(ui::Answer::Yes);
    responder.nextAnswer(ui::Answer::Ok);
    pulsa(*ventana, "cmdEliminar");

    EXPECT_EQ(filasDelPeriodo(RucAndina, s("200812")), 0);
    EXPECT_EQ(filasDelPeriodo(RucAndina, s("200903")), 7);
    // Another period remains, so the declarant's PROVEEDOR row stays.
    EXPECT_EQ(filas(s("PROVEEDOR"), RucAndina), 1);
}

TEST_F(MorvaneFrmContribTest, DecliningEitherQuestionChangesNothing)
{
    principal->Selecciona(RucAndina, s("COMERCIAL ANDINA S.A."), QStringLiteral("200812"));
    auto ventana = abre();
    // The first pair declines the confirmation and the second pair cancels the warning.
    for (const auto& respuestas : {std::pair{ui::Answer::No, ui::Answer::Ok}, std::pair{ui::Answer::Yes, ui::Answer::Cancel}}) {
        responder.nextAnswer(respuestas.first);
        responder.nextAnswer(respuestas.second);
        pulsa(*ventana, "cmdEliminar");
    }
    EXPECT_EQ(filasDelPeriodo(RucAndina, s("200903")), 7);
    // The current declarant-period and its menu stay as they were.
    EXPECT_EQ(contexto.sPeriodo, s("200812"));
    EXPECT_TRUE(menuCompras());
}

TEST_F(MorvaneFrmContribTest, AFailedDeletionLeavesEverything)
{
    // The trigger makes any delete on DATA_CONTRIB fail, after earlier statements of the deletion
    // have run.
    base.execute(QStringLiteral("CREATE TRIGGER no_borra BEFORE DELETE ON DATA_CONTRIB BEGIN SELECT RAISE(ABORT, 'no'); END"));
    principal->Selecciona(RucSur, s("Comercializadora del Sur S.A.C."), QStringLiteral("200903"));
    auto ventana = abre();
    elige(*ventana, 2);
    responder.nextAnswer(ui::Answer::Yes);
    responder.nextAnswer(ui::Answer::Ok);
    pulsa(*ventana, "cmdEliminar");

    // Four boxes appear: the confirmation, the warning, the SQL error and the final "No se
    // eliminaron" error.
    ASSERT_EQ(responder.boxes().size(), 4);
    EXPECT_EQ(responder.boxes().at(2).title, s("Error al Ejecutar Sentencia SQL"));
    EXPECT_EQ(ultimaCaja(responder).text, s("No se eliminaron los datos."));
    EXPECT_EQ(ultimaCaja(responder).title, s("Error"));
    // The vouchers deleted before the failing statement are back.
    EXPECT_EQ(filasDelPeriodo(RucSur, s("200903")), 7);
    EXPECT_EQ(filas(s("PROVEEDOR"), RucSur), 1);
    // The failed deletion leaves the current declarant-period alone, and the transaction is
    // closed.
    EXPECT_EQ(contexto.sRuc, RucSur);
    EXPECT_FALSE(contexto.Conexion.inTransaction());
}

TEST_F(MorvaneFrmContribTest, DeletionChecksTheUsersRightAgain)
{
    // As CONTADOR, the grid lists only the other declarant's period.
    contexto.UsuarioActivo = QStringLiteral("CONTADOR");
    auto ventana = abre();
    // Meanwhile the declarant passed to another user.
    base.execute(QStringLiteral("UPDATE CONT SET Usuario = 'OTRO' WHERE Doc_id_d = ?"), {RucSur});
    responder.nextAnswer(ui::Answer::Yes);
    responder.nextAnswer(ui::Answer::Ok);
    pulsa(*ventana, "cmdEliminar");

    EXPECT_EQ(ultimaCaja(responder).text, s("No se eliminaron los datos."));
    EXPECT_EQ(filasDelPeriodo(RucSur, s("200903")), 7);
}

TEST_F(MorvaneFrmContribTest, NewDeclarantPeriodFromAnEmptyList)
{
    // The clock is fixed for the data window that cmdNuevo opens.
    sysclock::setForTests([] { return QDateTime(QDate(2010, 6, 15), QTime(9, 0)); });
    // With DATA_CONTRIB empty, the grid has no rows, so selecting and deleting are disabled and
    // searching is refused.
    base.execute(QStringLiteral("DELETE FROM DATA_CONTRIB"));
    auto ventana = abre();
    EXPECT_FALSE(control<QPushButton>(*ventana, "cmdSeleccionar")->isEnabled());
    EXPECT_FALSE(control<QPushButton>(*ventana, "cmdEliminar")->isEnabled());
    pulsa(*ventana, "cmdBuscar");
    EXPECT_EQ(ultimaCaja(responder).text, s("No existen registros para buscar al contribuyente"));

    // The lambda plays the modal frmdatos. It checks that cmdNuevo set sOpcion to "1", chooses the
    // combo's second entry, types period 03/2009 and accepts, then returns the dialog's result.
    responder.onNextModal([this](QDialog& datos) {
        EXPECT_EQ(contexto.sOpcion, s("1"));
        control<QComboBox>(datos, "CmbRuc")->setCurrentIndex(1);
        control<QLineEdit>(datos, "mskperiodo")->setText(QStringLiteral("03/2009"));
        control<QPushButton>(datos, "cmdAceptar")->click();
        return datos.result();
    });
    pulsa(*ventana, "cmdNuevo");

    EXPECT_EQ(responder.modalForms(), QStringList{s("frmdatos")});
    // The period registered through the dialog is the only row, and the buttons come back on.
    EXPECT_EQ(filasDeLaGrilla(*ventana), QStringList{RucSur + s(" 200903")});
    EXPECT_TRUE(control<QPushButton>(*ventana, "cmdSeleccionar")->isEnabled());
    EXPECT_TRUE(control<QPushButton>(*ventana, "cmdEliminar")->isEnabled());
}

} // namespace
