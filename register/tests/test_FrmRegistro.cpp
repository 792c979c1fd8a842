// The voucher list: its columns by class and period, the empty list's
// refusals, annulment, deletion, and the voucher window opened from it for
// a new voucher (typed and saved) and for a stored one (loaded and locked).

#include "FrmRegistro.h"
#include "Instalacion.h"
#include "WindowCheck.h"
#include "clock/Clock.h"
#include "ui/Palette.h"

#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QTest>
#include <gmock/gmock.h>

using namespace prueba;

// Texts in failures as text.
inline void PrintTo(const QString& texto, std::ostream* salida) { *salida << '"' << texto.toStdString() << '"'; }

namespace {

// Period used both for the starting context and for every header that cabecera inserts, so a
// window opened with the default context lists those vouchers.
const QString Periodo = QStringLiteral("201005");

// Fixture over RegistroTest: each test starts with a fixed clock, the data laid down by prepara
// and a context for class "3" in Periodo. Tests change contexto before calling abre, because the
// window is built from it. The windows also write back into the same contexto (sModo, sEstadoCdp),
// and tests read those fields afterwards.
class MorvaneFrmRegistroTest : public RegistroTest {
protected:
    MorvaneFrmRegistroTest()
    {
        // The clock is pinned to a fixed moment in the month after Periodo, so anything the
        // windows take from the current date is the same on every run.
        sysclock::setForTests([] { return QDateTime(QDate(2010, 6, 15), QTime(9, 0)); });
        prepara();
        contexto.sRuc = RucAndina;
        contexto.sPeriodo = Periodo;
        // Class "3" is the purchase list; tests that need the sales list switch to "4", whose
        // title the first test checks.
        contexto.sOpcion = QStringLiteral("3");
    }

    // Builds the window on the fixture's current contexto with no parent, runs Form_Load and then
    // shows it. The unique_ptr owns the window, so each one is destroyed at the end of its scope
    // or loop pass.
    std::unique_ptr<FrmRegistro> abre()
    {
        auto ventana = std::make_unique<FrmRegistro>(contexto, nullptr);
        ventana->Form_Load();
        ventana->show();
        return ventana;
    }

    // A voucher header of the period: purchase or sale, its state.
    void cabecera(const char* clase, int correlativo, const char* tipo, const char* numero, const char* estado,
                  const char* persona = "02", const char* documento = "6", const char* parte = "20444444445")
    {
        // One header, with clase as ind_accion so the same helper fills both lists. The issue date
        // is stored as 2010-05-10 and the list shows it day-first as 10/05/2010; the series is
        // fixed at 0001.
        base.execute(QStringLiteral("INSERT INTO COMP_VTA (Tip_doc_d, Doc_id_d, Periodo, ind_accion, tip_registro, "
                                    "tip_pago, num_serie_cdp, num_cdp, fec_emision, tip_persona, tip_docsel, num_docsel, "
                                    "num_correl, ind_estado, ind_FueraPlazo, ind_detracc, ind_retencion, cNumero) "
                                    "VALUES (6, ?, ?, ?, '01', ?, '0001', ?, '2010-05-10', ?, ?, ?, ?, ?, '1', '0', "
                                    "'0', '000000')"),
                     {RucAndina, Periodo, s(clase), s(tipo), s(numero), s(persona), s(documento), s(parte), correlativo,
                      s(estado)});
        // Amounts row (base 100.00, tax 18.00) keyed by the same correlative; the deletion test
        // counts this table to see that removing a header also removes its amounts.
        base.execute(QStringLiteral("INSERT INTO VAL_OPE_IMP VALUES (6, ?, ?, ?, '1', '1', '1', '100.00', '0.00', "
                                    "'18.00', '0.00', '000000')"),
                     {RucAndina, Periodo, correlativo});
    }

    // Controls are found by object name, so these helpers stop finding them if the form's names
    // change.
    static QTableView* grilla(const FrmRegistro& ventana) { return control<QTableView>(ventana, "GrdRegistroC"); }
    static QString celda(const FrmRegistro& ventana, int fila, int columna)
    {
        // Reads the view's model, so the result is the displayed text rather than the stored code:
        // a header stored with state "1" reads "Activo".
        return grilla(ventana)->model()->index(fila, columna).data().toString();
    }
    // The label text is compared whole; with no rows it ends in a trailing space ("... : 0 "),
    // with rows it does not.
    static QString cuenta(const FrmRegistro& ventana) { return control<QLabel>(ventana, "lblNumRec")->text(); }
    // click() runs the button's handler at once; any message box or modal form it raises is
    // answered by responder during the click.
    static void pulsa(const QWidget& ventana, const char* boton) { control<QPushButton>(ventana, boton)->click(); }

    // The user picks the item of the list that starts with the code.
    static void elige(QDialog& ventana, const char* lista, const char* codigo)
    {
        auto* combo = control<QComboBox>(ventana, lista);
        // Items are matched by prefix, so "01" picks the first entry whose text begins with 01.
        const int indice = combo->findText(s(codigo), Qt::MatchStartsWith);
        // An ASSERT in a void helper only returns from the helper, so the test goes on and its
        // later checks report the consequences.
        ASSERT_GE(indice, 0) << lista << " " << codigo;
        combo->setCurrentIndex(indice);
        // setCurrentIndex alone does not emit activated, which Qt fires only for user interaction;
        // it is emitted by hand so handlers tied to the user's choice run.
        emit combo->activated(indice);
    }
};

TEST_F(MorvaneFrmRegistroTest, AnEmptyListRefusesEveryCommandButNew)
{
    // Class "4", so the sales title applies and the annul button is visible; it is hidden for
    // class "3", as the columns test checks.
    contexto.sOpcion = QStringLiteral("4");
    auto ventana = abre();
    EXPECT_EQ(ventana->windowTitle(), s("Comprobantes de ventas e ingresos"));
    EXPECT_EQ(cuenta(*ventana), s("Cantidad de comprobantes : 0 "));
    const struct {
        const char* boton;
        const char* mensaje;
    } casos[] = {{"CmdModifica", "No existen registros para modificar"},
                 {"CmdElimina", "No existen registros para eliminar"},
                 {"CmdEliminarTODO", "No existen registros para eliminar"},
                 {"CmdAnulacion", "No existen registros para anular"}};
    // Every button is pressed on the same empty window; responder is cleared before each press so
    // exactly one box per refusal is counted.
    for (const auto& caso : casos) {
        responder.clear();
        pulsa(*ventana, caso.boton);
        ASSERT_EQ(responder.boxes().size(), 1) << caso.boton;
        EXPECT_EQ(ultimaCaja(responder).text, s(caso.mensaje));
        EXPECT_EQ(ultimaCaja(responder).title, s("Mensaje"));
        EXPECT_EQ(ultimaCaja(responder).icon, ui::Icon::Information);
    }
    // No press opened a modal form: every refusal comes before any voucher window.
    EXPECT_TRUE(responder.modalForms().isEmpty());
}

TEST_F(MorvaneFrmRegistroTest, ColumnsFollowTheClassAndThePeriod)
{
    // For each class and period the listed columns must be hidden or shown. For purchases, columns
    // 0, 1 and 21 change between 200205 and 200207; for sales, column 18 appears at 200210.
    const struct {
        const char* clase;
        const char* periodo;
        QList<int> ocultas;
        QList<int> visibles;
    } casos[] = {
        {"3", "200205", {0, 1, 15, 17, 18, 21}, {2, 16}},
        {"3", "200206", {15, 17, 18}, {16, 21}},
        {"3", "200207", {15, 17}, {16, 18, 21}},
        {"4", "200209", {16, 17, 18, 21}, {15}},
        {"4", "200210", {16, 17, 21}, {15, 18}},
    };
    // A fresh window is opened per case. After the loop contexto still holds the last case, class
    // "4" with period 200210.
    for (const auto& caso : casos) {
        contexto.sOpcion = s(caso.clase);
        contexto.sPeriodo = s(caso.periodo);
        auto ventana = abre();
        const std::string clave = std::string(caso.clase) + " " + caso.periodo;
        for (int columna : caso.ocultas)
            EXPECT_TRUE(grilla(*ventana)->isColumnHidden(columna)) << clave << " " << columna;
        for (int columna : caso.visibles)
            EXPECT_FALSE(grilla(*ventana)->isColumnHidden(columna)) << clave << " " << columna;
        // isVisible is meaningful because abre has shown the window; the annul button is visible
        // only for class "4".
        EXPECT_EQ(control<QPushButton>(*ventana, "CmdAnulacion")->isVisible(), contexto.sOpcion == s("4")) << clave;
        EXPECT_EQ(ventana->HelpContextID(), contexto.sOpcion == s("4") ? 1009 : 1008);
    }
    // Opened after the loop with the last case's context (class "4", 200210), so these headers are
    // the sales ones, including column 18, which that period shows.
    auto ventas = abre();
    auto* modelo = grilla(*ventas)->model();
    EXPECT_EQ(modelo->headerData(12, Qt::Horizontal).toString(), s("Tipo de documento del cliente"));
    EXPECT_EQ(modelo->headerData(18, Qt::Horizontal).toString(), s("¿El comprobante de pago está sujeto a percepción?"));
}

TEST_F(MorvaneFrmRegistroTest, AnnullingASaleShowsItInPlace)
{
    contexto.sOpcion = QStringLiteral("4");
    cabecera("4", 1, "01", "0000001", "1");
    cabecera("4", 2, "01", "0000002", "1");
    cabecera("4", 3, "01", "000000100-000000200", "3", "99", "99", "99");   // a cancelled range is not listed
    auto ventana = abre();
    // Two of the three inserted headers are listed, and the label has no trailing space now that
    // rows exist.
    EXPECT_EQ(cuenta(*ventana), s("Cantidad de comprobantes : 2"));
    EXPECT_EQ(celda(*ventana, 1, 15), s("Activo"));
    EXPECT_EQ(celda(*ventana, 1, 7), s("0001"));
    EXPECT_EQ(celda(*ventana, 1, 6), s("10/05/2010"));
    EXPECT_EQ(celda(*ventana, 1, 5).left(7), s("FACTURA"));

    // Row 1 (correlative 2) is made current, because annulment acts on the current row, not the
    // first one.
    grilla(*ventana)->setCurrentIndex(grilla(*ventana)->model()->index(1, 2));
    // The queued No answers only the next question; the press after it gets the default Yes.
    responder.nextAnswer(ui::Answer::No);
    pulsa(*ventana, "CmdAnulacion");
    EXPECT_EQ(celda(*ventana, 1, 15), s("Activo"));
    EXPECT_EQ(ultimaCaja(responder).text, s("¿Está seguro de anular el comprobante de pago?. "));
    EXPECT_EQ(ultimaCaja(responder).title, s("Anular comprobante"));

    pulsa(*ventana, "CmdAnulacion");   // Yes, the default
    // The row changes in place: row 1 turns to Anulado, row 0 stays active, and Fila still returns
    // correlative 2.
    EXPECT_EQ(celda(*ventana, 1, 15), s("Anulado"));
    EXPECT_EQ(celda(*ventana, 0, 15), s("Activo"));
    EXPECT_EQ(ventana->Fila().value(FrmRegistro::ColumnaCorrelativo), s("2"));
    responder.clear();
    // Annulling the same row again brings a critical error box instead of the question.
    pulsa(*ventana, "CmdAnulacion");
    ASSERT_EQ(responder.boxes().size(), 1);
    EXPECT_EQ(ultimaCaja(responder).text, s("El comprobante de pago ya fue anulado"));
    EXPECT_EQ(ultimaCaja(responder).title, s("Error"));
    EXPECT_EQ(ultimaCaja(responder).icon, ui::Icon::Critical);
}

TEST_F(MorvaneFrmRegistroTest, DeletingAsksFirstAndTakesTheCurrentVoucher)
{
    cabecera("3", 1, "01", "0000001", "1");
    cabecera("3", 2, "01", "0000002", "1");
    auto ventana = abre();
    // With No, nothing is removed: both headers remain stored.
    responder.nextAnswer(ui::Answer::No);
    pulsa(*ventana, "CmdElimina");
    EXPECT_EQ(ultimaCaja(responder).text, s("¿Está seguro de Eliminar?. Esta información no podrá ser recuperada"));
    EXPECT_EQ(ultimaCaja(responder).title, s("Eliminar Registro"));
    EXPECT_EQ(filas(QStringLiteral("COMP_VTA"), RucAndina), 2);

    // Row 1 is made current, so the second voucher is deleted and the remaining row is number
    // 0000001.
    grilla(*ventana)->setCurrentIndex(grilla(*ventana)->model()->index(1, 2));
    pulsa(*ventana, "CmdElimina");
    EXPECT_EQ(cuenta(*ventana), s("Cantidad de comprobantes : 1"));
    EXPECT_EQ(celda(*ventana, 0, 8), s("0000001"));
    // The deleted header's amounts row goes with it, leaving one.
    EXPECT_EQ(filas(QStringLiteral("VAL_OPE_IMP"), RucAndina), 1);

    // Delete-all asks under its own title. Answered with the default Yes, it clears headers and
    // amounts, and the label returns to the empty form with its trailing space.
    pulsa(*ventana, "CmdEliminarTODO");
    EXPECT_EQ(ultimaCaja(responder).title, s("Eliminar todos los registro"));
    EXPECT_EQ(cuenta(*ventana), s("Cantidad de comprobantes : 0 "));
    EXPECT_EQ(filas(QStringLiteral("VAL_OPE_IMP"), RucAndina), 0);
}

TEST_F(MorvaneFrmRegistroTest, ANewPurchaseIsTypedSavedAndListed)
{
    auto ventana = abre();
    QStringList cajas;
    bool abierta = false;
    // The callback runs when CmdNuevo opens the voucher dialog, driving it while it is modal; the
    // int it returns is the dialog's result.
    responder.onNextModal([&](QDialog& comprobante) {
        // Shown so that the visibility read at the end reflects whether saving closed it.
        comprobante.show();
        elige(comprobante, "cboTipoCompra", "01");
        elige(comprobante, "cboTipoComp", "01");
        control<QLineEdit>(comprobante, "mskfecha")->setText(s("10/05/2010"));
        control<QLineEdit>(comprobante, "TxtNum_Serie")->setText(s("0001"));
        control<QLineEdit>(comprobante, "TxtNum_doc")->setText(s("45"));
        elige(comprobante, "cboTipoPer", "02");
        control<QLineEdit>(comprobante, "TxtNum_doc_prov")->setText(s("20444444445"));
        control<QLineEdit>(comprobante, "txtnomdoc")->setText(s("DISTRIBUIDORA NORTE S.A."));
        control<QRadioButton>(comprobante, "OptRetenc_0")->setChecked(true);
        control<QRadioButton>(comprobante, "OptDet_0")->setChecked(true);

        // Without amounts it is refused; the window stays with what was typed.
        pulsa(comprobante, "cmdGrabar");
        // The first save is refused because TMP_IMPORTES is empty; the amounts are then put there
        // directly as the detail to be saved.
        cajas << ultimaCaja(responder).text;
        base.execute(QStringLiteral("INSERT INTO TMP_IMPORTES VALUES ('1', '1', '1', '100.00', '0.00', '18.00', '0.00')"));
        // A refused write leaves nothing stored and the window open.
        base.execute(QStringLiteral("CREATE TRIGGER falla BEFORE INSERT ON COMP_VTA BEGIN SELECT RAISE(ABORT, 'x'); END"));
        // With the trigger aborting every insert into COMP_VTA, the save reports a technical error
        // instead of success.
        pulsa(comprobante, "cmdGrabar");
        cajas << ultimaCaja(responder).text;
        // Dropping the trigger lets the third save succeed with the same typed data, so the
        // failure left that data in place.
        base.execute(QStringLiteral("DROP TRIGGER falla"));
        pulsa(comprobante, "cmdGrabar");
        cajas << ultimaCaja(responder).text;
        // Read before returning: the dialog must still be open after a successful save.
        abierta = comprobante.isVisible();
        // Rejected is returned, yet the list shows the voucher, so the reload comes from the save
        // itself, not from the dialog's result.
        return int(QDialog::Rejected);
    });
    pulsa(*ventana, "CmdNuevo");
    ASSERT_EQ(cajas.size(), 3);
    EXPECT_EQ(cajas.at(0), s("Debe registrar el detalle de las adquisiciones"));
    EXPECT_TRUE(cajas.at(1).startsWith(s("Error tecnico: "))) << cajas.at(1).toStdString();
    EXPECT_EQ(cajas.at(2), s("La información fue grabada satisfactoriamente. "));
    EXPECT_TRUE(abierta);
    // The list was reloaded by the voucher window.
    EXPECT_EQ(cuenta(*ventana), s("Cantidad de comprobantes : 1"));
    // The number typed as 45 is listed padded with zeros to twenty digits.
    EXPECT_EQ(celda(*ventana, 0, 8), s("00000000000000000045"));
    EXPECT_EQ(celda(*ventana, 0, 13), s("1"));
    // The saved amounts are taken out of TMP_IMPORTES, leaving it empty.
    EXPECT_EQ(base.scalar(QStringLiteral("SELECT COUNT(*) FROM TMP_IMPORTES")).toInt(), 0);
}

TEST_F(MorvaneFrmRegistroTest, AStoredVoucherOpensLoadedAndLocked)
{
    // A class "3" header whose num_cdp "000042-235" holds two parts around the hyphen. The dialog
    // shows "000042" in TxtNum_doc and selects a CboAduanas entry starting with 235, and saving
    // keeps the stored value whole.
    base.execute(QStringLiteral("INSERT INTO COMP_VTA (Tip_doc_d, Doc_id_d, Periodo, ind_accion, tip_registro, tip_pago, "
                                "num_serie_cdp, num_cdp, fec_emision, tip_persona, tip_docsel, num_docsel, num_correl, "
                                "ind_estado, ind_FueraPlazo, cNumero) VALUES (6, ?, ?, '3', '02', '52', '2010', "
                                "'000042-235', '2010-05-10', '03', '7', 'AB123456', 4, '1', '0', '000000')"),
                 {RucAndina, Periodo});
    base.execute(QStringLiteral("INSERT INTO VAL_OPE_IMP VALUES (6, ?, ?, 4, '1', '1', '1', '100.00', '0.00', "
                                "'18.00', '0.00', '000000')"),
                 {RucAndina, Periodo});
    // PROVEEDOR row matching the header's party type, document type and number; the dialog fills
    // txtnomdoc from it.
    base.execute(QStringLiteral("INSERT INTO PROVEEDOR VALUES (6, ?, '03', '7', 'AB123456', '', '', '', '', "
                                "'EXPORTADORA DEL NORTE', '1', '000000')"),
                 {RucAndina});
    auto ventana = abre();
    QString numero, aduana, nombre, caja;
    // Starts true and is ANDed for each field, so a single enabled field makes it false.
    bool bloqueado = true;
    responder.onNextModal([&](QDialog& comprobante) {
        numero = control<QLineEdit>(comprobante, "TxtNum_doc")->text();
        aduana = control<QComboBox>(comprobante, "CboAduanas")->currentText();
        nombre = control<QLineEdit>(comprobante, "txtnomdoc")->text();
        for (const char* campo : {"cboTipoCompra", "cboTipoComp", "CboAduanas", "TxtNum_Serie", "TxtNum_doc",
                                  "cboTipoPer", "TxtNum_doc_prov"})
            bloqueado = bloqueado && !control<QWidget>(comprobante, campo)->isEnabled();
        pulsa(comprobante, "cmdGrabar");
        caja = ultimaCaja(responder).text;
        // Accepted this time; the header count stays at one, so saving a reopened voucher does not
        // add a row.
        return int(QDialog::Accepted);
    });
    pulsa(*ventana, "CmdModifica");
    // The list leaves the mode and the selected row's state in the shared contexto when opening
    // the voucher.
    EXPECT_EQ(contexto.sModo, s("MODIFICA"));
    EXPECT_EQ(contexto.sEstadoCdp, s("1"));
    EXPECT_EQ(numero, s("000042"));
    EXPECT_TRUE(aduana.startsWith(s("235"))) << aduana.toStdString();
    EXPECT_EQ(nombre, s("EXPORTADORA DEL NORTE"));
    EXPECT_TRUE(bloqueado);
    EXPECT_EQ(caja, s("La información fue grabada satisfactoriamente. "));
    EXPECT_EQ(filas(QStringLiteral("COMP_VTA"), RucAndina), 1);
    EXPECT_EQ(base.scalar(QStringLiteral("SELECT num_cdp FROM COMP_VTA")).toString(), s("000042-235"));
    // The amounts row keeps correlative 4 after the save.
    EXPECT_EQ(base.scalar(QStringLiteral("SELECT num_correl FROM VAL_OPE_IMP")).toInt(), 4);
}

TEST_F(MorvaneFrmRegistroTest, AnAnnulledVoucherIsNotSavedFromTheExitQuestion)
{
    contexto.sOpcion = QStringLiteral("4");
    // State "0" is the annulled one, which the refusal below confirms.
    cabecera("4", 1, "01", "00000000000000000001", "0");
    base.execute(QStringLiteral("INSERT INTO PROVEEDOR VALUES (6, ?, '02', '6', '20444444445', '', '', '', '', "
                                "'DISTRIBUIDORA NORTE S.A.', '1', '000000')"),
                 {RucAndina});
    auto ventana = abre();
    QStringList cajas;
    responder.onNextModal([&](QDialog& comprobante) {
        // The context is marked modified and Yes is queued, so leaving with CmdSalir goes through
        // the save question and accepts it.
        contexto.bModificado = true;
        responder.nextAnswer(ui::Answer::Yes);
        pulsa(comprobante, "CmdSalir");
        // Every box raised during the exit is gathered, since the refusal need not be the last
        // one.
        for (const ui::MessageBoxRequest& caja : responder.boxes())
            cajas << caja.text;
        return int(QDialog::Rejected);
    });
    pulsa(*ventana, "CmdModifica");
    EXPECT_EQ(contexto.sEstadoCdp, s("0"));
    EXPECT_TRUE(cajas.contains(s("El comprobante de pago ya fue anulado"))) << cajas.join(s("|")).toStdString();
    // The header still has state "0": nothing was saved over the annulled voucher.
    EXPECT_EQ(base.scalar(QStringLiteral("SELECT ind_estado FROM COMP_VTA")).toString(), s("0"));
}

TEST_F(MorvaneFrmRegistroTest, TheListShowsItsTextsWhole)
{
    for (const char* clase : {"3", "4"}) {
        contexto.sOpcion = s(clase);
        // Headers accumulate across passes, each class with its own correlative; the window for
        // each class is opened after its header is added.
        cabecera(clase, clase == s("3") ? 1 : 2, "01", "0000001", "1");
        auto ventana = abre();
        const QStringList hallazgos = showAndCheckWindow(*ventana);
        // showAndCheckWindow returns its findings as text lines; an empty list means every text of
        // the list is shown whole.
        EXPECT_TRUE(hallazgos.isEmpty()) << clase << "\n" << hallazgos.join(QLatin1Char('\n')).toStdString();
        // A picture of each window is saved for inspection only; nothing is compared against it.
        ventana->grab().save(QStringLiteral("/tmp/i14_FrmRegistro_%1.png").arg(s(clase)));
    }
}

} // namespace

namespace {

// The colours a field is drawn with in its present state.
double contraste(const QWidget& campo)
{
    // A locked field is drawn with the Disabled colour group, so its contrast is measured there.
    const QPalette::ColorGroup grupo = campo.isEnabled() ? QPalette::Active : QPalette::Disabled;
    const auto* lista = qobject_cast<const QComboBox*>(&campo);
    // A non-editable combo is drawn like a button, so its pair is ButtonText on Button; line edits
    // and editable combos use Text on Base.
    const bool boton = lista && !lista->isEditable();
    const QPalette& paleta = campo.palette();
    // Ratio of foreground to background colour; a low value means the text is hard to read.
    return ui::contrastRatio(paleta.color(grupo, boton ? QPalette::ButtonText : QPalette::Text),
                             paleta.color(grupo, boton ? QPalette::Button : QPalette::Base));
}

// Reopened with Modificar, the voucher's locked date, series, number and
// party document are grey boxes whose text can be read.
TEST_F(MorvaneFrmRegistroTest, AReopenedVouchersLockedFieldsAreReadable)
{
    cabecera("3", 1, "01", "00000000000000000042", "1");
    auto ventana = abre();
    QStringList bloqueados;
    QStringList ilegibles;
    responder.onNextModal([&](QDialog& comprobante) {
        comprobante.show();
        // Only visible line edits and combos are checked; hidden fields and other widgets are
        // skipped.
        for (QWidget* campo : comprobante.findChildren<QWidget*>()) {
            if (!campo->isVisible() || !(qobject_cast<QLineEdit*>(campo) || qobject_cast<QComboBox*>(campo)))
                continue;
            if (!campo->isEnabled())
                bloqueados << campo->objectName();
            // Each checked field, locked or not, must reach ui::MinimumContrast.
            if (contraste(*campo) < ui::MinimumContrast)
                ilegibles << campo->objectName();
        }
        return int(QDialog::Rejected);
    });
    pulsa(*ventana, "CmdModifica");
    // These four must be among the locked fields; other fields may be locked as well.
    for (const char* campo : {"mskfecha", "TxtNum_Serie", "TxtNum_doc", "TxtNum_doc_prov"})
        EXPECT_TRUE(bloqueados.contains(s(campo))) << campo;
    // Every visible edit or combo, including the locked ones, reached the minimum contrast.
    EXPECT_THAT(ilegibles, ::testing::IsEmpty());
}

} // namespace
