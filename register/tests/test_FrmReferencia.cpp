// The reference documents of a note: the list with its count and totals,
// the entry with its conversion, checks and save, driven on the real
// windows over the work table.

#include "FrmDetalleRef.h"
#include "FrmReferencia.h"
#include "Instalacion.h"
#include "WindowCheck.h"
#include "WindowFocusMoves.h"
#include "clock/Clock.h"
#include "frmCompras.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QTest>
#include <gmock/gmock.h>

// Drives the reference-document list and its detail entry on real windows over the TMP_REFERENCIA
// work table, checking messages, totals, formatting and stored rows. The fixture pins the clock,
// loads rates for 10/03/2010 (3.250) and 15/03/2010 (3.500) and one amount line, and sets a
// context whose type 7 the tests treat as a credit note. Each test seeds rows, opens the list with
// lista and reaches the modal detail through abreDetalle, whose handler runs the test's steps
// while the dialog is up. Boxes and modal forms are read from the responder's record, and stored
// values are read back by SQL after the dialog returns. PrintTo sits inside Qt's namespace so
// gmock finds it by argument-dependent lookup for QString.
QT_BEGIN_NAMESPACE
// Readable texts in the failures.
inline void PrintTo(const QString& texto, std::ostream* salida)
{
    *salida << '"' << texto.toStdString() << '"';
}
QT_END_NAMESPACE

using namespace prueba;
using ::testing::IsEmpty;

namespace {

// Compared exactly, so the trailing space is part of the expected text.
const char* const Grabado = "La información fue grabada satisfactoriamente. ";

// Fixture shared by every test: the constructor's context and rates hold unless a test overrides
// them before calling lista.
class MorvaneReferenciaTest : public RegistroTest {
protected:
    MorvaneReferenciaTest()
    {
        // A fixed clock keeps any code that reads the current time reproducible.
        sysclock::setForTests([] { return QDateTime(QDate(2010, 6, 15), QTime(9, 0)); });
        prepara();
        contexto.sRuc = RucAndina;
        contexto.sPeriodo = QStringLiteral("201003");
        contexto.sOpcion = QStringLiteral("3");
        contexto.sTipoOperacion = QStringLiteral("01");
        contexto.nTipo = 1;
        contexto.nTipoComp[0] = 7;
        contexto.sEstadoCdp = QStringLiteral("1");
        // No rate exists for 12/03 or 20/03; MissingRateIsNamedByItsDate relies on those gaps.
        tasa("2010-03-10", "3.250");
        tasa("2010-03-15", "3.500");
        importes("1");
    }

    // Writes the same value into both rate columns, so whichever one is read gives the same
    // number.
    void tasa(const char* fecha, const char* venta)
    {
        base.execute(QStringLiteral("INSERT INTO TIPOCAMBIO VALUES (6, ?, ?, ?, ?, '000000')"),
                     {RucAndina, s(fecha), s(venta), s(venta)});
    }
    // The voucher's amount line: its currency and destination.
    void importes(const char* moneda, const char* destino = "1")
    {
        // Deleting first keeps a single amount line, so each call replaces the currency and
        // destination of the previous one.
        base.execute(QStringLiteral("DELETE FROM TMP_IMPORTES"));
        base.execute(QStringLiteral("INSERT INTO TMP_IMPORTES VALUES (?, '1', ?, '100.00', '0.00', '18.00', '0.00')"),
                     {s(destino), s(moneda)});
    }
    // Seeds a stored reference with a fixed rate of 3.250, whatever the date passed.
    void referencia(const char* tipo, const char* serie, const char* numero, const char* base_, const char* igv,
                    const char* fecha = "2010-03-10")
    {
        base.execute(QStringLiteral("INSERT INTO TMP_REFERENCIA VALUES (1, ?, ?, ?, ?, '', '', '3.250', ?, ?)"),
                     {s(tipo), s(serie), s(numero), s(fecha), s(base_), s(igv)});
    }
    // Counts every row, so the tests can see that a refused save added nothing.
    int referencias() { return base.scalar(QStringLiteral("SELECT COUNT(*) FROM TMP_REFERENCIA")).toInt(); }
    // Returns the value from the first row the scalar query yields; tests with several rows pass
    // donde to pick one.
    QString columna(const char* nombre, const char* donde = "1 = 1")
    {
        return base.scalar(QStringLiteral("SELECT ") + s(nombre) + QStringLiteral(" FROM TMP_REFERENCIA WHERE ") + s(donde))
            .toString();
    }

    std::unique_ptr<FrmReferencia> lista(const char* fechaNota = "15/03/2010")
    {
        // The note's date travels into the window and bounds the reference dates it accepts.
        auto ventana = std::make_unique<FrmReferencia>(contexto, nullptr, s(fechaNota));
        ventana->Form_Load();
        muestra(*ventana);
        return ventana;
    }
    static void muestra(QWidget& ventana)
    {
        // Waiting for activation lets later focus moves and key clicks reach the window.
        ventana.show();
        ventana.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&ventana));
    }

    // Opens the entry with the command and lets `maneja` drive it.
    void abreDetalle(FrmReferencia& ventana, const char* comando, const std::function<void(FrmDetalleRef&)>& maneja)
    {
        bool abierta = false;
        // The handler runs in place of the dialog's own loop; its return value stands as the
        // dialog's result.
        responder.onNextModal([&](QDialog& dialogo) {
            abierta = true;
            auto& detalle = static_cast<FrmDetalleRef&>(dialogo);
            muestra(detalle);
            maneja(detalle);
            // Hiding before returning keeps the detail from staying on screen over the list.
            detalle.hide();
            return int(detalle.result());
        });
        QTest::mouseClick(control<QPushButton>(ventana, comando), Qt::LeftButton);
        // Stays false when the button refused to open the detail, so a silent refusal fails the
        // test.
        EXPECT_TRUE(abierta);
    }

    static void elige(QWidget& ventana, const char* codigo)
    {
        auto* combo = control<QComboBox>(ventana, "cboDocOrigen");
        // Item texts start with the code, so "01" finds the item whose text begins with it.
        const int indice = combo->findText(s(codigo), Qt::MatchStartsWith);
        ASSERT_GE(indice, 0) << codigo;
        combo->setCurrentIndex(indice);
        // setCurrentIndex alone does not emit activated, which Qt sends only for user choices, so
        // it is emitted by hand to run the window's handler.
        emit combo->activated(indice);
    }
    // Types into the field and leaves it.
    static void escribe(QWidget& ventana, const char* campo, const char* texto, const char* siguiente = "CmdAceptar")
    {
        auto* linea = control<QLineEdit>(ventana, campo);
        // Focus with a tab reason, then processed events, runs the field's focus-in code before
        // typing.
        linea->setFocus(Qt::TabFocusReason);
        QCoreApplication::processEvents();
        linea->selectAll();
        // Select-all plus Backspace empties the field, including any text a mask or an earlier
        // step left.
        QTest::keyClick(linea, Qt::Key_Backspace);
        QTest::keyClicks(linea, s(texto));
        // Moving the focus away is what fires the field's leave check, so conversion and padding
        // happen here.
        control<QWidget>(ventana, siguiente)->setFocus(Qt::TabFocusReason);
        QCoreApplication::processEvents();
    }
    static QString texto(const QWidget& ventana, const char* campo) { return control<QLineEdit>(ventana, campo)->text(); }
    static void acepta(QWidget& ventana)
    {
        QTest::mouseClick(control<QPushButton>(ventana, "CmdAceptar"), Qt::LeftButton);
        QCoreApplication::processEvents();
    }
    // A reference of type 01 of 10/03/2010 with a soles base of 118.
    static void factura(FrmDetalleRef& detalle, const char* serie = "1", const char* numero = "45")
    {
        // Serie "1" and numero "45" come back padded to "0001" and twenty digits, as
        // NewReferenceConvertsSolesAndRefusesADuplicate checks.
        elige(detalle, "01");
        escribe(detalle, "TxtNum_Ser", serie);
        escribe(detalle, "TxtNum_rec", numero);
        escribe(detalle, "mskFec_Emi", "10032010");
        escribe(detalle, "TxtMto_Rec", "118");
        escribe(detalle, "TxtMto_IGV", "21.24");
    }
};

TEST_F(MorvaneReferenciaTest, EmptyListRefusesChangeAndDelete)
{
    auto ventana = lista();
    EXPECT_EQ(ventana->windowTitle(), s("Documento de referencia"));
    // With no rows the count text keeps a trailing space, and the base and IGV totals stay blank
    // while the grand total shows 0.00.
    EXPECT_EQ(control<QLabel>(*ventana, "lblNumRec")->text(), s("Cantidad de comprobantes : 0 "));
    EXPECT_EQ(control<QLabel>(*ventana, "LblTotalBase")->text(), QString());
    EXPECT_EQ(control<QLabel>(*ventana, "LblTotalIGV")->text(), QString());
    EXPECT_EQ(control<QLabel>(*ventana, "LblTotalG")->text(), s("0.00"));
    EXPECT_EQ(ventana->HelpContextID(), 1008);

    // Both commands are refused with a box each; neither opens a form.
    QTest::mouseClick(control<QPushButton>(*ventana, "CmdModifica"), Qt::LeftButton);
    QTest::mouseClick(control<QPushButton>(*ventana, "CmdEliminar"), Qt::LeftButton);
    ASSERT_EQ(responder.boxes().size(), 2);
    EXPECT_EQ(responder.boxes().at(0).text, s("No existen registros para modificar"));
    EXPECT_EQ(responder.boxes().at(0).title, s("Documento de referencia"));
    EXPECT_EQ(responder.boxes().at(0).icon, ui::Icon::Critical);
    EXPECT_EQ(responder.boxes().at(1).text, s("No existen registros para eliminar"));
    EXPECT_TRUE(responder.modalForms().isEmpty());
    // After the refusals the focus lands on CmdNuevo.
    EXPECT_TRUE(control<QPushButton>(*ventana, "CmdNuevo")->hasFocus());
    EXPECT_THAT(checkWindow(*ventana), IsEmpty());
}

TEST_F(MorvaneReferenciaTest, ListCountsAndTotalsInSoles)
{
    // Base 100.00 + 2400.50 = 2,500.50; IGV 18.00 + (-5.00) = 13.00; grand total 2,500.50 + 13.00
    // = 2,513.50.
    referencia("01", "F001", "00000000000000000045", "100.00", "18.00");
    // A series of twenty X's is shown as blank in the grid, as the check on column 2 shows.
    referencia("91", "XXXXXXXXXXXXXXXXXXXX", "778", "2400.50", "-5.00");
    auto ventana = lista();
    EXPECT_EQ(control<QLabel>(*ventana, "lblNumRec")->text(), s("Cantidad de comprobantes : 2"));
    EXPECT_EQ(control<QLabel>(*ventana, "LblTotalBase")->text(), s("2,500.50"));
    EXPECT_EQ(control<QLabel>(*ventana, "LblTotalIGV")->text(), s("13.00"));
    EXPECT_EQ(control<QLabel>(*ventana, "LblTotalG")->text(), s("2,513.50"));
    auto* grilla = control<QTableView>(*ventana, "GrdReferencia");
    const auto celda = [grilla](int fila, int columna) {
        return grilla->itemDelegate()->property("x"), grilla->model()->index(fila, columna);
    };
    // The delegate formats by column: a negative amount shows in parentheses and thousands get
    // commas.
    auto* formato = static_cast<FormatoGrilla*>(grilla->itemDelegate());
    EXPECT_EQ(formato->Texto(2, celda(1, 2).data().toString()), QString());
    EXPECT_EQ(formato->Texto(6, celda(1, 6).data().toString()), s("(5.00)"));
    EXPECT_EQ(formato->Texto(5, celda(1, 5).data().toString()), s("2,400.50"));
    EXPECT_EQ(celda(0, 1).data().toString().left(7), s("FACTURA"));
    EXPECT_EQ(celda(0, 4).data().toString(), s("10/03/2010"));
    EXPECT_EQ(grilla->model()->headerData(3, Qt::Horizontal).toString(), s("Número de documento"));

    // A negative base sum shows 0.00 yet lowers the grand total.
    base.execute(QStringLiteral("UPDATE TMP_REFERENCIA SET mto_base_soles = '-3000.00' WHERE tip_doc_origen = '91'"));
    // The grid is reloaded by hand because the row was changed directly in the table; base 100.00
    // - 3000.00 = -2900.00 and grand -2900.00 + 13.00 = -2887.00, both shown as 0.00.
    ventana->Carga_Grilla_Referencia();
    EXPECT_EQ(control<QLabel>(*ventana, "LblTotalBase")->text(), s("0.00"));
    EXPECT_EQ(control<QLabel>(*ventana, "LblTotalG")->text(), s("0.00"));
}

TEST_F(MorvaneReferenciaTest, NewReferenceConvertsSolesAndRefusesADuplicate)
{
    auto ventana = lista();
    abreDetalle(*ventana, "CmdNuevo", [&](FrmDetalleRef& detalle) {
        EXPECT_EQ(detalle.windowTitle(), s("Detalle del documento de referencia"));
        // In a soles voucher the dollar base and the rate are computed, never typed.
        EXPECT_FALSE(control<QLineEdit>(detalle, "TxtBase_Dolares")->isEnabled());
        EXPECT_FALSE(control<QLineEdit>(detalle, "TxtTipo_cambio")->isEnabled());
        factura(detalle);
        EXPECT_EQ(texto(detalle, "TxtNum_Ser"), s("0001"));
        EXPECT_EQ(texto(detalle, "TxtNum_rec"), s("00000000000000000045"));
        // The rate of 10/03/2010, the reference's date, is 3.250.
        EXPECT_EQ(texto(detalle, "TxtTipo_cambio"), s("3.250"));
        EXPECT_EQ(texto(detalle, "TxtMto_Rec"), s("118.00"));
        // 118.00 / 3.250 = 36.307..., rounded to 36.31; 21.24 / 3.250 = 6.535..., rounded to 6.54.
        EXPECT_EQ(texto(detalle, "TxtBase_Dolares"), s("36.31"));
        EXPECT_EQ(texto(detalle, "TxtIGV_dolares"), s("6.54"));
        acepta(detalle);
        EXPECT_EQ(ultimaCaja(responder).text, s(Grabado));
        EXPECT_EQ(ultimaCaja(responder).title, s("Detalle del documento de referencia"));
        // Cleared and open for the next reference.
        EXPECT_TRUE(detalle.isVisible());
        EXPECT_EQ(control<QComboBox>(detalle, "cboDocOrigen")->currentIndex(), -1);
        EXPECT_EQ(texto(detalle, "TxtMto_Rec"), QString());
        EXPECT_EQ(texto(detalle, "TxtTipo_cambio"), QString());

        // Clearing the record makes the box count below see only the duplicate's box.
        responder.clear();
        factura(detalle);
        acepta(detalle);
        ASSERT_EQ(responder.boxes().size(), 1);
        // The second line of the duplicate message is indented by exactly 41 spaces.
        EXPECT_EQ(responder.boxes().at(0).text,
                  s("El Tipo de Documento origen, el Número de serie y el Número de documento \n") + QString(41, QLatin1Char(' '))
                      + s("ya fueron ingresados. "));
        EXPECT_EQ(responder.boxes().at(0).icon, ui::Icon::Information);
        // Filled, as the user has it, the window passes the check.
        EXPECT_THAT(checkWindow(detalle), IsEmpty());
    });
    // Two attempts with the same type, series and number leave a single row.
    EXPECT_EQ(referencias(), 1);
    EXPECT_EQ(columna("num_serie_cdp"), s("0001"));
    EXPECT_EQ(columna("num_doc_origen"), s("00000000000000000045"));
    EXPECT_EQ(columna("fec_emision"), s("2010-03-10"));
    // The first saved reference gets correlative 1.
    EXPECT_EQ(columna("Num_correl"), s("1"));
    EXPECT_EQ(columna("mto_base_soles"), s("118.00"));
    EXPECT_EQ(columna("mto_igv_soles"), s("21.24"));
    EXPECT_EQ(columna("mto_base_dolares"), s("36.31"));
    EXPECT_EQ(columna("mto_igv_dolares"), s("6.54"));
    EXPECT_EQ(columna("mto_tip_cambio"), s("3.250"));
    // A saved reference marks the context as modified.
    EXPECT_TRUE(contexto.bModificado);
    EXPECT_EQ(control<QLabel>(*ventana, "lblNumRec")->text(), s("Cantidad de comprobantes : 1"));
    // 118.00 + 21.24 = 139.24.
    EXPECT_EQ(control<QLabel>(*ventana, "LblTotalG")->text(), s("139.24"));
}

TEST_F(MorvaneReferenciaTest, DollarVoucherTypesDollarsAndStoresBoth)
{
    // Currency "2" makes the voucher a dollar one: soles fields become computed and dollar fields
    // typed.
    importes("2");
    auto ventana = lista();
    abreDetalle(*ventana, "CmdNuevo", [&](FrmDetalleRef& detalle) {
        EXPECT_FALSE(control<QLineEdit>(detalle, "TxtMto_Rec")->isEnabled());
        EXPECT_TRUE(control<QLineEdit>(detalle, "TxtBase_Dolares")->isEnabled());
        elige(detalle, "01");
        escribe(detalle, "TxtNum_Ser", "0002");
        escribe(detalle, "TxtNum_rec", "9");
        // The 15/03/2010 rate of 3.500 applies: 100 × 3.500 = 350.00 and 18 × 3.500 = 63.00.
        escribe(detalle, "mskFec_Emi", "15032010");
        escribe(detalle, "TxtBase_Dolares", "100");
        escribe(detalle, "TxtIGV_dolares", "18");
        EXPECT_EQ(texto(detalle, "TxtMto_Rec"), s("350.00"));
        EXPECT_EQ(texto(detalle, "TxtMto_IGV"), s("63.00"));
        acepta(detalle);
    });
    EXPECT_EQ(columna("mto_base_soles"), s("350.00"));
    EXPECT_EQ(columna("mto_base_dolares"), s("100.00"));
    // The stored rate is the reference date's, not the one seeded elsewhere.
    EXPECT_EQ(columna("mto_tip_cambio"), s("3.500"));
}

TEST_F(MorvaneReferenciaTest, CreditNoteBeforeItsReferenceIsRefusedADebitNotePasses)
{
    auto ventana = lista("15/03/2010");
    abreDetalle(*ventana, "CmdNuevo", [&](FrmDetalleRef& detalle) {
        elige(detalle, "01");
        escribe(detalle, "TxtNum_Ser", "0001");
        escribe(detalle, "TxtNum_rec", "45");
        escribe(detalle, "TxtMto_Rec", "100");
        auto* fecha = control<QLineEdit>(detalle, "mskFec_Emi");
        // setText skips the leave check, so only Aceptar checks this date against the note's
        // 15/03/2010.
        fecha->setText(s("16/03/2010"));
        responder.clear();
        acepta(detalle);
        ASSERT_EQ(responder.boxes().size(), 1);
        EXPECT_EQ(responder.boxes().at(0).text,
                  s("La Fecha de emisión del documento de referencia no puede ser mayor a la fecha de emisión de la nota "
                    "de crédito o débito. \nLa Fecha de emisión de la nota de crédito o débito es 15/03/2010"));
        // On refusal the rate resets to 0.00 and the soles amount is cleared, with the focus back
        // on the date.
        EXPECT_EQ(texto(detalle, "TxtTipo_cambio"), s("0.00"));
        EXPECT_EQ(texto(detalle, "TxtMto_Rec"), QString());
        EXPECT_TRUE(fecha->hasFocus());
    });
    EXPECT_EQ(referencias(), 0);

    // A debit note takes the rate of its own date at once.
    contexto.nTipoComp[0] = 8;
    abreDetalle(*ventana, "CmdNuevo", [&](FrmDetalleRef& detalle) {
        // This type shows the note date's rate, 3.500, when the detail opens, before any date is
        // typed.
        EXPECT_EQ(texto(detalle, "TxtTipo_cambio"), s("3.500"));
        elige(detalle, "01");
        escribe(detalle, "TxtNum_Ser", "0001");
        escribe(detalle, "TxtNum_rec", "45");
        // A reference dated after the note is accepted for this type.
        control<QLineEdit>(detalle, "mskFec_Emi")->setText(s("16/03/2010"));
        escribe(detalle, "TxtMto_Rec", "350");
        // 350 / 3.500 = 100.00.
        EXPECT_EQ(texto(detalle, "TxtBase_Dolares"), s("100.00"));
        escribe(detalle, "TxtMto_IGV", "63");
        acepta(detalle);
        EXPECT_EQ(ultimaCaja(responder).text, s(Grabado));
        // The rate of a debit note stays for the next reference.
        EXPECT_EQ(texto(detalle, "TxtTipo_cambio"), s("3.500"));
    });
    EXPECT_EQ(referencias(), 1);
    EXPECT_EQ(columna("mto_tip_cambio"), s("3.500"));
}

// A credit note's reference dated after the note: the check puts the focus
// back in the date after its box, whether the date was left by Tab, checked
// by Enter or checked with the whole entry by "Aceptar". Whether the box
// gives the window its activation back before or after the program goes
// on, the date is ready to type over: the right date typed at once replaces
// the refused one.
TEST_F(MorvaneReferenciaTest, TheRefusedDateTakesTheRightDateTypedAtOnce)
{
    // Three ways the date reaches its check; each is run under both activation orders below, six
    // cases in all.
    enum class Via { Tab, Enter, Aceptar };
    const struct {
        Via via;
        const char* caso;
    } vias[] = {{Via::Tab, "the date left by Tab"},
                {Via::Enter, "the date checked by Enter"},
                {Via::Aceptar, "the date checked by Aceptar"}};
    auto ventana = lista("15/03/2010");
    // Each order is how the responder hands activation back around the box, relative to the
    // program going on.
    for (const GiveBack orden : {GiveBack::AfterTheProgramGoesOn, GiveBack::BeforeTheProgramGoesOn}) {
        const bool antes = orden == GiveBack::BeforeTheProgramGoesOn;
        for (const auto& via : vias) {
            const std::string caso =
                via.caso + std::string(antes ? ", activation before the program goes on" : ", activation after");
            abreDetalle(*ventana, "CmdNuevo", [&](FrmDetalleRef& detalle) {
                elige(detalle, "01");
                escribe(detalle, "TxtNum_Ser", "0001");
                escribe(detalle, "TxtNum_rec", "45");
                escribe(detalle, "TxtMto_Rec", "100");
                escribe(detalle, "TxtMto_IGV", "18");
                auto* fecha = control<QLineEdit>(detalle, "mskFec_Emi");
                // A local responder collects this case's boxes alone and hands activation back in
                // the chosen order.
                ActivatingResponder respuestas(RecordingResponder::BoxCheck::Checked, orden);
                if (via.via == Via::Aceptar) {
                    fecha->setText(s("16/03/2010"));
                    QTest::mouseClick(control<QPushButton>(detalle, "CmdAceptar"), Qt::LeftButton);
                } else {
                    fecha->setFocus(Qt::TabFocusReason);
                    QCoreApplication::processEvents();
                    // The digits are typed without separators; the field shows them as 15/03/2010
                    // later.
                    QTest::keyClicks(fecha, s("16032010"));
                    QTest::keyClick(fecha, via.via == Via::Tab ? Qt::Key_Tab : Qt::Key_Return);
                }
                ASSERT_EQ(respuestas.boxes().size(), 1) << caso;
                EXPECT_EQ(respuestas.boxes().at(0).text.left(60),
                          s("La Fecha de emisión del documento de referencia no puede ser"))
                    << caso;
                // Tab checks the date before Qt moves the focus on.
                if (via.via == Via::Tab) {
                    EXPECT_EQ(respuestas.focusAtBoxes().at(0), fecha) << caso;
                }
                // Pending events, including a queued focus restore, run before the focus is
                // checked.
                QCoreApplication::processEvents();
                ASSERT_TRUE(detalle.isActiveWindow()) << caso;
                ASSERT_TRUE(fecha->hasFocus()) << caso;
                QTest::keyClicks(fecha, s("15032010"));
                // The text typed right after the box replaces the refused date whole, not appended
                // to it.
                EXPECT_EQ(fecha->text(), s("15/03/2010")) << caso;
            });
        }
    }
    // None of the six refused cases stored a row.
    EXPECT_EQ(referencias(), 0);
}

TEST_F(MorvaneReferenciaTest, MissingRateIsNamedByItsDate)
{
    // With this type the detail looks up the rate of the note's date, 20/03/2010, at opening; no
    // rate exists for it.
    contexto.nTipoComp[0] = 88;
    auto ventana = lista("20/03/2010");
    abreDetalle(*ventana, "CmdNuevo", [&](FrmDetalleRef& detalle) {
        EXPECT_EQ(texto(detalle, "TxtTipo_cambio"), QString());
        EXPECT_TRUE(detalle.TipoCambio().isEmpty());
    });
    // The box is raised while the detail opens, so it is checked after abreDetalle returns.
    ASSERT_FALSE(responder.boxes().isEmpty());
    EXPECT_EQ(responder.boxes().at(0).text,
              s("El tipo de cambio para la fecha 20/03/2010 no está registrado. Para continuar la captura de los datos "
                "debe actualizar el tipo de cambio en la opción Procesos/Tipo de cambio"));
    EXPECT_EQ(responder.boxes().at(0).title, s("Error"));

    // A credit note: leaving a date without a rate.
    contexto.nTipoComp[0] = 7;
    responder.clear();
    abreDetalle(*ventana, "CmdNuevo", [&](FrmDetalleRef& detalle) {
        elige(detalle, "01");
        // 12/03/2010 has no rate, so leaving the date raises the box.
        escribe(detalle, "mskFec_Emi", "12032010");
        EXPECT_EQ(ultimaCaja(responder).text.left(42), s("El tipo de cambio para la fecha 12/03/2010"));
        EXPECT_EQ(texto(detalle, "TxtTipo_cambio"), QString());
        // After the missing-rate box the focus goes to CmdSalir.
        EXPECT_TRUE(control<QPushButton>(detalle, "CmdSalir")->hasFocus());
    });
}

TEST_F(MorvaneReferenciaTest, ChangeLocksTheKeyAndFollowsTodaysRate)
{
    referencia("01", "0001", "00000000000000000045", "118.00", "21.24");
    // The rate of the date changed since the row was entered.
    base.execute(QStringLiteral("UPDATE TIPOCAMBIO SET mto_venta = '3.000' WHERE date(fec_cambio) = '2010-03-10'"));
    auto ventana = lista();
    abreDetalle(*ventana, "CmdModifica", [&](FrmDetalleRef& detalle) {
        // A change cannot alter the key fields, the date or the rate.
        for (const char* clave : {"TxtNum_Ser", "TxtNum_rec", "mskFec_Emi", "TxtTipo_cambio"})
            EXPECT_FALSE(control<QLineEdit>(detalle, clave)->isEnabled()) << clave;
        EXPECT_FALSE(control<QComboBox>(detalle, "cboDocOrigen")->isEnabled());
        EXPECT_EQ(control<QComboBox>(detalle, "cboDocOrigen")->currentText().left(2), s("01"));
        // The rate is reread from TIPOCAMBIO, 3.000, not the 3.250 stored in the row.
        EXPECT_EQ(texto(detalle, "TxtTipo_cambio"), s("3.000"));
        // 118.00 / 3.000 = 39.333..., rounded to 39.33.
        EXPECT_EQ(texto(detalle, "TxtBase_Dolares"), s("39.33"));
        // 300 / 3.000 = 100.00, stored as the dollar base.
        escribe(detalle, "TxtMto_Rec", "300");
        acepta(detalle);
        // A saved change closes the detail, whereas a new entry stays open for the next one.
        EXPECT_FALSE(detalle.isVisible());
    });
    EXPECT_EQ(referencias(), 1);
    EXPECT_EQ(columna("mto_base_soles"), s("300.00"));
    EXPECT_EQ(columna("mto_base_dolares"), s("100.00"));
    EXPECT_EQ(columna("mto_tip_cambio"), s("3.000"));
    EXPECT_EQ(columna("fec_emision"), s("2010-03-10"));
}

TEST_F(MorvaneReferenciaTest, TypeNoLongerOfferedIsShownAndSavedByItsKey)
{
    // Type 99 is never offered to a note: an imported row.
    referencia("99", "1", "77", "50.00", "9.00");
    auto ventana = lista();
    abreDetalle(*ventana, "CmdModifica", [&](FrmDetalleRef& detalle) {
        auto* tipos = control<QComboBox>(detalle, "cboDocOrigen");
        // The row's type shows in the disabled combo even though the list of offered types does
        // not hold it.
        EXPECT_EQ(tipos->currentText().left(2), s("99"));
        EXPECT_FALSE(tipos->isEnabled());
        escribe(detalle, "TxtMto_Rec", "60");
        escribe(detalle, "TxtMto_IGV", "10.80");
        acepta(detalle);
    });
    EXPECT_EQ(referencias(), 1);
    // The where clause picks the row by its type 99 key.
    EXPECT_EQ(columna("mto_base_soles", "tip_doc_origen = '99'"), s("60.00"));
}

TEST_F(MorvaneReferenciaTest, DeleteAsksAndTakesExactlyTheRow)
{
    contexto.nTipoComp[0] = 97;
    referencia("91", "XXXXXXXXXXXXXXXXXXXX", "778", "100.00", "18.00");
    referencia("91", "A", "778", "100.00", "18.00");
    auto ventana = lista();
    // Answering No keeps both rows.
    responder.nextAnswer(ui::Answer::No);
    QTest::mouseClick(control<QPushButton>(*ventana, "CmdEliminar"), Qt::LeftButton);
    EXPECT_EQ(referencias(), 2);
    // The test expects the flag set even after the No.
    EXPECT_TRUE(contexto.bModificado);
    EXPECT_EQ(ultimaCaja(responder).text, s("¿Esta seguro de Eliminar?. Esta información no podrá ser recuperada"));
    EXPECT_EQ(ultimaCaja(responder).title, s("Eliminar Registro"));

    // Columna(2) reads the series of the current row; the row with "A" comes first.
    ASSERT_EQ(ventana->Columna(2), s("A"));
    // Selecting the second row makes it the one to delete.
    control<QTableView>(*ventana, "GrdReferencia")->selectRow(1);
    ASSERT_EQ(ventana->Columna(2), s("XXXXXXXXXXXXXXXXXXXX"));
    responder.nextAnswer(ui::Answer::Yes);
    QTest::mouseClick(control<QPushButton>(*ventana, "CmdEliminar"), Qt::LeftButton);
    EXPECT_EQ(referencias(), 1);
    // Only the selected row went; the other with the same type and number stays.
    EXPECT_EQ(columna("num_serie_cdp"), s("A"));
    EXPECT_EQ(control<QLabel>(*ventana, "lblNumRec")->text(), s("Cantidad de comprobantes : 1"));
}

TEST_F(MorvaneReferenciaTest, ReferenceWithoutSeriesGetsThePlaceholder)
{
    // With these context values type 91 is offered and its series may stay empty.
    contexto.nTipoComp[0] = 97;
    contexto.sTipoOperacion = QStringLiteral("02");
    contexto.nTipo = 2;
    auto ventana = lista();
    abreDetalle(*ventana, "CmdNuevo", [&](FrmDetalleRef& detalle) {
        elige(detalle, "91");
        escribe(detalle, "TxtNum_rec", "778");
        escribe(detalle, "mskFec_Emi", "10032010");
        escribe(detalle, "TxtMto_Rec", "100");
        escribe(detalle, "TxtMto_IGV", "18");
        acepta(detalle);
        EXPECT_EQ(ultimaCaja(responder).text, s(Grabado));
    });
    // The empty series is stored as twenty X's and shown blank in the grid.
    EXPECT_EQ(columna("num_serie_cdp"), s("XXXXXXXXXXXXXXXXXXXX"));
    auto* grilla = control<QTableView>(*ventana, "GrdReferencia");
    EXPECT_EQ(static_cast<FormatoGrilla*>(grilla->itemDelegate())->Texto(2, ventana->Columna(2)), QString());
}

TEST_F(MorvaneReferenciaTest, ExportSalesHideTheIGVAndStoreZero)
{
    // Option "4" switches the help context from 1008 to 1009 and hides the IGV column and the
    // grand total.
    contexto.sOpcion = QStringLiteral("4");
    contexto.sTipoOperacion = QStringLiteral("02");
    contexto.nTipo = 2;
    auto ventana = lista();
    EXPECT_EQ(ventana->HelpContextID(), 1009);
    EXPECT_FALSE(ventana->IGV_Visible());
    EXPECT_FALSE(control<QLabel>(*ventana, "LblTotalG")->isVisible());
    EXPECT_TRUE(control<QLabel>(*ventana, "LblTotalBase")->isVisible());
    abreDetalle(*ventana, "CmdNuevo", [&](FrmDetalleRef& detalle) {
        EXPECT_FALSE(control<QLineEdit>(detalle, "TxtMto_IGV")->isVisible());
        factura(detalle);
        acepta(detalle);
    });
    // factura typed 21.24, yet the hidden IGV is stored as 0.00 in both currencies.
    EXPECT_EQ(columna("mto_igv_soles"), s("0.00"));
    EXPECT_EQ(columna("mto_igv_dolares"), s("0.00"));
}

TEST_F(MorvaneReferenciaTest, NotTaxedVoucherRefusesAnIGV)
{
    // Destination "4" makes the amount line not taxed.
    importes("1", "4");
    auto ventana = lista();
    abreDetalle(*ventana, "CmdNuevo", [&](FrmDetalleRef& detalle) {
        factura(detalle);
        escribe(detalle, "TxtMto_IGV", "1");
        responder.clear();
        acepta(detalle);
        EXPECT_EQ(ultimaCaja(responder).text,
                  s("No debe de consignar el I.G.V. en nuevos soles para los comprobantes no gravados"));
        // After the refusal the dollar IGV stays empty.
        EXPECT_EQ(texto(detalle, "TxtIGV_dolares"), QString());
        // An IGV of 0 passes the check and is saved.
        escribe(detalle, "TxtMto_IGV", "0");
        acepta(detalle);
        EXPECT_EQ(ultimaCaja(responder).text, s(Grabado));
    });
    EXPECT_EQ(columna("mto_igv_soles"), s("0.00"));
}

TEST_F(MorvaneReferenciaTest, AnnulledVoucherOpensReadOnly)
{
    // State "0" disables every command in the list.
    contexto.sEstadoCdp = QStringLiteral("0");
    referencia("01", "F001", "45", "100.00", "18.00");
    auto ventana = lista();
    for (const char* comando : {"CmdNuevo", "CmdModifica", "CmdEliminar"})
        EXPECT_FALSE(control<QPushButton>(*ventana, comando)->isEnabled()) << comando;
    bool abierta = false;
    // The handler only checks the read-only detail and rejects it without driving it.
    responder.onNextModal([&](QDialog& dialogo) {
        abierta = true;
        EXPECT_FALSE(control<QPushButton>(dialogo, "CmdAceptar")->isEnabled());
        return int(QDialog::Rejected);
    });
    auto* grilla = control<QTableView>(*ventana, "GrdReferencia");
    // A double click on a row still opens the detail.
    emit grilla->doubleClicked(grilla->model()->index(0, 0));
    EXPECT_TRUE(abierta);
}

TEST_F(MorvaneReferenciaTest, VoucherWindowOpensTheListForItsNote)
{
    contexto.sModo = QStringLiteral("NUEVO");
    // Type 0 before the voucher picks its type; choosing "07" below must set it to 7.
    contexto.nTipoComp[0] = 0;
    frmCompras comprobante(contexto, nullptr);
    comprobante.Form_Load();
    // The amounts come first; the window emptied the work tables.
    importes("1");
    muestra(comprobante);
    const auto eligeEn = [&](const char* lista, const char* codigo) {
        auto* combo = control<QComboBox>(comprobante, lista);
        combo->setCurrentIndex(combo->findText(s(codigo), Qt::MatchStartsWith));
        emit combo->activated(combo->currentIndex());
    };
    const auto escribeEn = [&](const char* campo, const char* valor) {
        auto* linea = control<QLineEdit>(comprobante, campo);
        linea->setFocus(Qt::TabFocusReason);
        QCoreApplication::processEvents();
        linea->selectAll();
        QTest::keyClick(linea, Qt::Key_Backspace);
        QTest::keyClicks(linea, s(valor));
        control<QWidget>(comprobante, "CmdSalir")->setFocus(Qt::TabFocusReason);
        QCoreApplication::processEvents();
    };
    eligeEn("cboTipoCompra", "01");
    eligeEn("cboTipoComp", "07");
    escribeEn("mskfecha", "15032010");
    escribeEn("TxtNum_Serie", "1");
    escribeEn("TxtNum_doc", "88");
    eligeEn("cboTipoPer", "02");
    eligeEn("cboTipoDoc", "6");
    escribeEn("TxtNum_doc_prov", "20444444445");
    escribeEn("txtnomdoc", "DISTRIBUIDORA NORTE");
    control<QRadioButton>(comprobante, "OptDet_0")->click();
    control<QRadioButton>(comprobante, "OptRetenc_0")->click();
    responder.clear();
    bool abierta = false;
    responder.onNextModal([&](QDialog& dialogo) {
        abierta = true;
        auto& referencias = dynamic_cast<FrmReferencia&>(dialogo);
        EXPECT_EQ(referencias.FechaNota(), s("15/03/2010"));
        // The voucher window sets the type and nTipo in the context before opening the list.
        EXPECT_EQ(contexto.nTipoComp[0], 7);
        EXPECT_EQ(contexto.nTipo, 1);
        return int(QDialog::Accepted);
    });
    QTest::mouseClick(control<QPushButton>(comprobante, "CmdDocumento"), Qt::LeftButton);
    // Any box at all means the voucher window refused to open the list.
    for (const auto& caja : responder.boxes())
        ADD_FAILURE() << caja.text.toStdString();
    EXPECT_TRUE(abierta);
    // Exactly one modal form, the reference list, was opened.
    EXPECT_EQ(responder.modalForms(), QStringList{s("FrmReferencia")});
}

} // namespace
