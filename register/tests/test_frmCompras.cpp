// The voucher window: layout by operation and voucher type, field editing,
// dates and the commands' checks, driven on the real window.

#include "Instalacion.h"
#include "clock/Clock.h"
#include "MDIfrm.h"
#include "WindowCheck.h"
#include "WindowFocusMoves.h"
#include "WindowFocusNotices.h"
#include "WindowNames.h"
#include "WindowWaysOut.h"
#include "frmCompras.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <gmock/gmock.h>

using namespace prueba;

namespace {

class MorvaneFrmComprasTest : public RegistroTest {
protected:
    MorvaneFrmComprasTest()
    {
        sysclock::setForTests([] { return QDateTime(QDate(2010, 6, 15), QTime(9, 0)); });
        prepara();
        contexto.sRuc = RucAndina;
        contexto.sPeriodo = QStringLiteral("201005");
        contexto.sOpcion = QStringLiteral("3");
        contexto.sModo = QStringLiteral("NUEVO");
        contexto.sEstadoCdp = QStringLiteral("1");
    }

    // A loaded, shown and active window.
    std::unique_ptr<frmCompras> abre()
    {
        auto ventana = std::make_unique<frmCompras>(contexto, nullptr);
        ventana->Form_Load();
        ventana->show();
        ventana->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(ventana.get()));
        return ventana;
    }

    // The user picks the item that starts with the code.
    void elige(frmCompras& ventana, const char* lista, const char* codigo)
    {
        auto* combo = control<QComboBox>(ventana, lista);
        const int indice = combo->findText(s(codigo), Qt::MatchStartsWith);
        ASSERT_GE(indice, 0) << lista << " " << codigo;
        combo->setCurrentIndex(indice);
        emit combo->activated(indice);
    }

    // Types into the field and leaves it for another.
    void escribe(frmCompras& ventana, const char* campo, const char* texto, const char* siguiente = "CmdSalir")
    {
        auto* linea = control<QLineEdit>(ventana, campo);
        linea->setFocus(Qt::TabFocusReason);
        QCoreApplication::processEvents();
        linea->selectAll();
        QTest::keyClick(linea, Qt::Key_Backspace);
        QTest::keyClicks(linea, s(texto));
        control<QWidget>(ventana, siguiente)->setFocus(Qt::TabFocusReason);
        QCoreApplication::processEvents();
    }

    QString texto(const frmCompras& ventana, const char* campo) { return control<QLineEdit>(ventana, campo)->text(); }

    // A window of the class ("3" purchases, "4" sales) laid out for the
    // operation, voucher type and person type (none: ""), dated in its period.
    std::unique_ptr<frmCompras> dispuesta(const char* clase, const char* operacion, const char* tipo, const char* persona)
    {
        contexto.sOpcion = s(clase);
        auto ventana = abre();
        elige(*ventana, "cboTipoCompra", operacion);
        elige(*ventana, "cboTipoComp", tipo);
        if (*persona)
            elige(*ventana, "cboTipoPer", persona);
        // The date of the period, which the window asks for on leaving it.
        control<QLineEdit>(*ventana, "mskfecha")->setText(s("10/05/2010"));
        QCoreApplication::processEvents();
        return ventana;
    }
};

TEST_F(MorvaneFrmComprasTest, OpensEmptyWithItsCaptions)
{
    auto ventana = abre();
    EXPECT_EQ(ventana->windowTitle(), s("Comprobantes de Compras"));
    EXPECT_EQ(control<QComboBox>(*ventana, "cboTipoCompra")->count(), 2);
    EXPECT_EQ(control<QComboBox>(*ventana, "cboTipoCompra")->currentIndex(), -1);
    EXPECT_FALSE(control<QComboBox>(*ventana, "cboTipoComp")->isEnabled());
    EXPECT_FALSE(control<QPushButton>(*ventana, "cmdDestino")->isEnabled());
    EXPECT_EQ(control<QLineEdit>(*ventana, "mskfecha")->displayText(), s("__/__/____"));
    EXPECT_FALSE(contexto.bModificado);
    EXPECT_EQ(ventana->HelpContextID(), 1008);

    contexto.sOpcion = QStringLiteral("4");
    auto venta = abre();
    EXPECT_EQ(venta->windowTitle(), s("Comprobantes de Ventas"));
    EXPECT_EQ(control<QLabel>(*venta, "LblTipo_Registro")->text(), s("Tipo de venta"));
    EXPECT_EQ(control<QPushButton>(*venta, "cmdDestino")->text(), s("Operaciones"));
    EXPECT_EQ(control<QGroupBox>(*venta, "FrameIdentificacion2")->title(), s("Identificación del cliente"));
    EXPECT_EQ(control<QLabel>(*venta, "LblTipDoc")->text(), s("Tipo de documento del cliente"));
}

TEST_F(MorvaneFrmComprasTest, WorkTablesAreEmptiedWhenTheWindowOpens)
{
    comprobante(RucAndina, QStringLiteral("201005"), 1);
    base.execute(QStringLiteral("INSERT INTO TMP_IMPORTES VALUES ('1', '1', '1', '1.00', '0.00', '0.18', '0.00')"));
    base.execute(QStringLiteral("INSERT INTO TMP_FORMA_PAGO VALUES (1, '001', '02', '1', '2010-05-01', '1.00')"));
    auto ventana = abre();
    for (const char* tabla : {"TMP_IMPORTES", "TMP_REFERENCIA", "TMP_FORMA_PAGO"})
        EXPECT_EQ(base.scalar(QStringLiteral("SELECT COUNT(*) FROM ") + s(tabla)).toInt(), 0) << tabla;
    EXPECT_EQ(filas(QStringLiteral("VAL_OPE_IMP"), RucAndina), 1);
}

TEST_F(MorvaneFrmComprasTest, PurchaseFramesFollowThePeriod)
{
    const struct {
        const char* periodo;
        const char* operacion;
        bool visibles;
        bool retencion;
        bool detraccion;
    } casos[] = {
        {"200205", "01", false, false, false},
        {"200206", "01", true, true, false},
        {"200207", "01", true, true, true},
        {"201005", "01", true, true, true},
        {"200207", "02", false, false, false},
        {"201005", "02", false, false, false},
    };
    for (const auto& caso : casos) {
        contexto.sPeriodo = s(caso.periodo);
        auto ventana = abre();
        elige(*ventana, "cboTipoCompra", caso.operacion);
        auto* det = control<QGroupBox>(*ventana, "FrameDet");
        auto* ret = control<QGroupBox>(*ventana, "FrameRet");
        const std::string clave = std::string(caso.periodo) + " " + caso.operacion;
        EXPECT_EQ(det->isVisible(), caso.visibles) << clave;
        EXPECT_EQ(ret->isVisible(), caso.visibles) << clave;
        EXPECT_EQ(ret->isEnabled(), caso.retencion) << clave;
        EXPECT_EQ(det->isEnabled(), caso.detraccion) << clave;
        EXPECT_EQ(control<QPushButton>(*ventana, "cmdGrabar")->y() * 15, caso.visibles ? 5835 : 4515) << clave;
    }
}

// A reader hears "Si" and "No" within the question they answer, as Qt
// ties them to it ("labelled by"), not within their frame's title.
TEST_F(MorvaneFrmComprasTest, EachOptionIsHeardWithinItsQuestion)
{
    contexto.sPeriodo = QStringLiteral("201005");
    auto ventana = abre();
    const auto pregunta = [](QWidget& forma, const char* opcion) {
        return heardWithin(*control<QRadioButton>(forma, opcion));
    };
    for (const char* opcion : {"OptDet_0", "OptDet_1"})
        EXPECT_EQ(pregunta(*ventana, opcion), QStringList{s("¿El Comprobante de pago está sujeto a detracción?")})
            << opcion;
    for (const char* opcion : {"OptRetenc_0", "OptRetenc_1"})
        EXPECT_EQ(pregunta(*ventana, opcion), QStringList{s("¿El Comprobante de pago está sujeto a retención?")})
            << opcion;

    contexto.sOpcion = QStringLiteral("4");
    auto ventas = abre();
    elige(*ventas, "cboTipoCompra", "01");
    EXPECT_EQ(pregunta(*ventas, "OptDet_1"), QStringList{s("¿El Comprobante de pago está sujeto a percepciones?")});
}

TEST_F(MorvaneFrmComprasTest, SalesShowThePerceptionFrameFrom200210)
{
    contexto.sOpcion = QStringLiteral("4");
    contexto.sPeriodo = QStringLiteral("200209");
    auto antes = abre();
    elige(*antes, "cboTipoCompra", "01");
    EXPECT_FALSE(control<QGroupBox>(*antes, "FrameDet")->isVisible());

    contexto.sPeriodo = QStringLiteral("201005");
    auto ventana = abre();
    elige(*ventana, "cboTipoCompra", "01");
    auto* det = control<QGroupBox>(*ventana, "FrameDet");
    EXPECT_TRUE(det->isVisible() && det->isEnabled());
    EXPECT_EQ(det->title(), s("Percepciones"));
    EXPECT_TRUE(control<QLineEdit>(*ventana, "TxtNroSeriePer")->isVisible());
    EXPECT_FALSE(control<QGroupBox>(*ventana, "FrameRet")->isVisible());
    EXPECT_EQ(control<QComboBox>(*ventana, "CboTasaDet")->count(), 3);

    elige(*ventana, "cboTipoCompra", "02");
    EXPECT_FALSE(det->isVisible());
}

TEST_F(MorvaneFrmComprasTest, CustomsVoucherOfType54NamesItsIssuerByTheYear)
{
    contexto.sPeriodo = QStringLiteral("200201");
    auto ventana = abre();
    elige(*ventana, "cboTipoCompra", "02");
    elige(*ventana, "cboTipoComp", "54");
    EXPECT_EQ(control<QLabel>(*ventana, "LblFechaCDP")->text(), s("Fecha de pago"));
    EXPECT_EQ(control<QLabel>(*ventana, "Label2")->text(), s("Año de emisión"));
    EXPECT_EQ(control<QLabel>(*ventana, "Label3")->text(), s("Nº correlativo"));
    EXPECT_TRUE(control<QComboBox>(*ventana, "CboAduanas")->isVisible());
    EXPECT_EQ(control<QComboBox>(*ventana, "cboTipoPer")->currentText(), s("02 PERSONA JURIDICA"));

    escribe(*ventana, "mskfecha", "31122001");
    EXPECT_EQ(texto(*ventana, "txtnomdoc"), s("DALVU"));
    EXPECT_EQ(texto(*ventana, "TxtNum_doc_prov"), s("20100000025"));
    escribe(*ventana, "mskfecha", "01012002");
    EXPECT_EQ(texto(*ventana, "txtnomdoc"), s("KERVO"));
    EXPECT_EQ(texto(*ventana, "TxtNum_doc_prov"), s("20100000017"));
    EXPECT_FALSE(control<QLineEdit>(*ventana, "txtnomdoc")->isEnabled());
    EXPECT_FALSE(control<QLineEdit>(*ventana, "TxtNum_doc_prov")->isEnabled());
    // The month's IGV rate, from the delivered catalogue.
    EXPECT_EQ(contexto.sTasaIGV, s("0.18"));
    EXPECT_TRUE(responder.boxes().isEmpty());

    // The customs office comes first in the tab order, the date last.
    auto* aduanas = control<QComboBox>(*ventana, "CboAduanas");
    EXPECT_EQ(aduanas->itemText(0), s("235           AEREA Y POSTAL DEL CALLAO"));
    QWidget* siguiente = aduanas->nextInFocusChain();
    EXPECT_EQ(siguiente->objectName(), s("TxtNum_Serie"));
    EXPECT_EQ(siguiente->nextInFocusChain()->objectName(), s("TxtNum_doc"));
    EXPECT_EQ(siguiente->nextInFocusChain()->nextInFocusChain()->objectName(), s("mskfecha"));
}

TEST_F(MorvaneFrmComprasTest, LeavingSeriesAndNumberFillsThemWithZeros)
{
    auto ventana = abre();
    elige(*ventana, "cboTipoCompra", "01");
    elige(*ventana, "cboTipoComp", "01");
    escribe(*ventana, "TxtNum_Serie", "1");
    EXPECT_EQ(texto(*ventana, "TxtNum_Serie"), s("0001"));
    escribe(*ventana, "TxtNum_Serie", "f1-23");
    EXPECT_EQ(texto(*ventana, "TxtNum_Serie"), s("F123"));
    escribe(*ventana, "TxtNum_doc", "12a3");
    EXPECT_EQ(texto(*ventana, "TxtNum_doc"), s("00000000000000000123"));
    EXPECT_TRUE(contexto.bModificado);

    // Another voucher type empties series and number; type 12 keeps its number.
    elige(*ventana, "cboTipoComp", "12");
    EXPECT_TRUE(texto(*ventana, "TxtNum_doc").isEmpty());
    EXPECT_FALSE(control<QLineEdit>(*ventana, "TxtNum_Serie")->isVisible());
    escribe(*ventana, "TxtNum_doc", "123");
    EXPECT_EQ(texto(*ventana, "TxtNum_doc"), s("123"));
}

// A series of letters and digits takes no more characters of another kind,
// but Tab, Shift+Tab and Enter still move on.
TEST_F(MorvaneFrmComprasTest, TabAndEnterLeaveAFilteredSeries)
{
    auto ventana = abre();
    elige(*ventana, "cboTipoCompra", "01");
    auto* serie = control<QLineEdit>(*ventana, "TxtNum_Serie");
    auto* numero = control<QLineEdit>(*ventana, "TxtNum_doc");
    for (const char* tipo : {"01", "03", "04", "07", "08"}) {
        elige(*ventana, "cboTipoComp", tipo);
        serie->setFocus(Qt::TabFocusReason);
        QTest::keyClicks(serie, s("F001-"));
        EXPECT_EQ(serie->text(), s("F001")) << tipo;
        QTest::keyClick(serie, Qt::Key_Tab);
        EXPECT_EQ(QApplication::focusWidget(), numero) << tipo;
        QTest::keyClick(numero, Qt::Key_Backtab, Qt::ShiftModifier);
        EXPECT_EQ(QApplication::focusWidget(), serie) << tipo;
        QTest::keyClick(serie, Qt::Key_Return);
        QCoreApplication::processEvents();
        EXPECT_EQ(QApplication::focusWidget(), numero) << tipo;
        QTest::keyClicks(numero, s("123"));
        QTest::keyClick(numero, Qt::Key_Tab);
        EXPECT_NE(QApplication::focusWidget(), numero) << tipo;
    }
}

TEST_F(MorvaneFrmComprasTest, ThePartyFollowsThePersonAndDocumentTypes)
{
    auto ventana = abre();
    elige(*ventana, "cboTipoCompra", "01");
    elige(*ventana, "cboTipoComp", "01");
    elige(*ventana, "cboTipoPer", "02");
    auto* documento = control<QComboBox>(*ventana, "cboTipoDoc");
    EXPECT_EQ(documento->currentText().left(1), s("6"));
    EXPECT_FALSE(documento->isEnabled());
    EXPECT_EQ(control<QLineEdit>(*ventana, "TxtNum_doc_prov")->maxLength(), 11);
    EXPECT_TRUE(control<QLineEdit>(*ventana, "txtnomdoc")->isVisible());
    EXPECT_FALSE(control<QLineEdit>(*ventana, "txtNombres_0")->isVisible());

    // A natural person of an invoice: the RUC, and the four name parts.
    elige(*ventana, "cboTipoPer", "01");
    EXPECT_EQ(documento->currentText().left(1), s("6"));
    EXPECT_TRUE(control<QLineEdit>(*ventana, "txtNombres_3")->isVisible());
    EXPECT_FALSE(control<QLineEdit>(*ventana, "txtnomdoc")->isVisible());
    escribe(*ventana, "txtNombres_0", "d'arcy", "txtNombres_1");
    EXPECT_EQ(texto(*ventana, "txtNombres_0"), s("D'ARCY"));
    // Entered again, the caret goes after the name, to go on typing.
    auto* nombre = control<QLineEdit>(*ventana, "txtNombres_0");
    nombre->setFocus(Qt::BacktabFocusReason);
    QCoreApplication::processEvents();
    EXPECT_FALSE(nombre->hasSelectedText());
    EXPECT_EQ(nombre->cursorPosition(), 6);

    // Purchase types 24 and 27 fill and lock their supplier.
    elige(*ventana, "cboTipoComp", "27");
    EXPECT_EQ(texto(*ventana, "txtnomdoc"), s("SEGURO SOCIAL DE SALUD"));
    EXPECT_EQ(texto(*ventana, "TxtNum_doc_prov"), s("20131257750"));
    EXPECT_FALSE(control<QComboBox>(*ventana, "cboTipoPer")->isEnabled());
}

TEST_F(MorvaneFrmComprasTest, RetentionAndDetractionExcludeEachOther)
{
    auto ventana = abre();
    elige(*ventana, "cboTipoCompra", "01");
    elige(*ventana, "cboTipoComp", "01");
    auto* detSi = control<QRadioButton>(*ventana, "OptDet_1");
    auto* detNo = control<QRadioButton>(*ventana, "OptDet_0");
    auto* retSi = control<QRadioButton>(*ventana, "OptRetenc_1");
    auto* retNo = control<QRadioButton>(*ventana, "OptRetenc_0");

    QTest::mouseClick(retSi, Qt::LeftButton);
    EXPECT_TRUE(detNo->isChecked());
    EXPECT_FALSE(detSi->isEnabled() || detNo->isEnabled());
    EXPECT_FALSE(control<QComboBox>(*ventana, "CboTasaDet")->isEnabled());
    QTest::mouseClick(retNo, Qt::LeftButton);
    EXPECT_TRUE(detSi->isEnabled() && detNo->isEnabled());

    QTest::mouseClick(detSi, Qt::LeftButton);
    EXPECT_TRUE(retNo->isChecked());
    EXPECT_FALSE(retSi->isEnabled() || retNo->isEnabled());
    EXPECT_TRUE(control<QComboBox>(*ventana, "CboTasaDet")->isEnabled());
    EXPECT_TRUE(control<QLineEdit>(*ventana, "TxtNroConstancia")->isEnabled());
    escribe(*ventana, "TxtNroConstancia", "1abz2");
    EXPECT_EQ(texto(*ventana, "TxtNroConstancia"), s("1AB2"));
    escribe(*ventana, "TxtNroConstancia", "123");
    EXPECT_EQ(texto(*ventana, "TxtNroConstancia"), s("000000000000123"));
}

// The questions answered with the keyboard alone, on the first voucher and
// on the next one of the same window: Enter from the last name enters the
// unanswered detraction question at "Si", an arrow chooses, Tab goes on to
// the retention question at its chosen "No", where the first arrow chooses.
TEST_F(MorvaneFrmComprasTest, ArrowsAnswerTheQuestionsOnEveryVoucher)
{
    auto ventana = dispuesta("3", "01", "01", "01");
    auto* detSi = control<QRadioButton>(*ventana, "OptDet_1");
    auto* detNo = control<QRadioButton>(*ventana, "OptDet_0");
    auto* retSi = control<QRadioButton>(*ventana, "OptRetenc_1");
    auto* retNo = control<QRadioButton>(*ventana, "OptRetenc_0");
    auto* tasa = control<QComboBox>(*ventana, "CboTasaDet");
    auto* ultimo = control<QLineEdit>(*ventana, "txtNombres_3");
    const auto pulsa = [](Qt::Key tecla) {
        QTest::keyClick(QApplication::focusWidget(), tecla);
        QCoreApplication::processEvents();
    };
    for (int comprobante = 1; comprobante <= 2; ++comprobante) {
        ultimo->setFocus(Qt::TabFocusReason);
        pulsa(Qt::Key_Return);
        ASSERT_EQ(QApplication::focusWidget(), detSi) << comprobante;
        EXPECT_FALSE(detSi->isChecked() || detNo->isChecked()) << comprobante;

        pulsa(Qt::Key_Right);
        EXPECT_EQ(QApplication::focusWidget(), detNo) << comprobante;
        EXPECT_TRUE(detNo->isChecked() && !tasa->isEnabled()) << comprobante;
        pulsa(Qt::Key_Left);
        EXPECT_TRUE(detSi->isChecked() && tasa->isEnabled() && retNo->isChecked()) << comprobante;
        EXPECT_FALSE(retSi->isEnabled()) << comprobante;
        pulsa(Qt::Key_Down);
        EXPECT_TRUE(detNo->isChecked() && retSi->isEnabled()) << comprobante;
        EXPECT_TRUE(contexto.bModificado);

        pulsa(Qt::Key_Tab);
        ASSERT_EQ(QApplication::focusWidget(), retNo) << comprobante;
        EXPECT_TRUE(retNo->isChecked()) << comprobante;
        // The first arrow chooses, stepping from the chosen "No".
        pulsa(Qt::Key_Up);
        EXPECT_TRUE(retSi->isChecked() && !detSi->isEnabled()) << comprobante;
        pulsa(Qt::Key_Left);
        EXPECT_TRUE(retNo->isChecked() && detSi->isEnabled() && detNo->isChecked()) << comprobante;
        pulsa(Qt::Key_Down);
        EXPECT_TRUE(retSi->isChecked() && !detSi->isEnabled()) << comprobante;
        pulsa(Qt::Key_Up);
        EXPECT_TRUE(retNo->isChecked() && detSi->isEnabled()) << comprobante;

        // Saved: the next voucher starts with the questions unanswered.
        ventana->Limpia_variables();
        elige(*ventana, "cboTipoPer", "01");
    }
}

// Escape is Salir, with its question once the voucher changed; Alt presses
// the button of its key.
TEST_F(MorvaneFrmComprasTest, EscapeIsSalirAndAltPressesTheButtonOfItsKey)
{
    auto ventana = dispuesta("3", "01", "01", "01");
    control<QWidget>(*ventana, "cboTipoPer")->setFocus(Qt::TabFocusReason);
    QCoreApplication::processEvents();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_G, Qt::AltModifier);
    EXPECT_EQ(ultimaCaja(responder).text, s("El número de serie del Comprobante de pago no tiene la longitud correcta"));

    responder.clear();
    responder.nextAnswer(ui::Answer::Cancel);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    ASSERT_EQ(responder.boxes().size(), 1);
    EXPECT_EQ(ultimaCaja(responder).text, s("¿El formulario ha sido modificado, desea guardar los cambios?"));
    EXPECT_TRUE(ventana->isVisible());
    responder.nextAnswer(ui::Answer::No);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_S, Qt::AltModifier);
    EXPECT_EQ(responder.boxes().size(), 2);
    EXPECT_FALSE(ventana->isVisible());
    EXPECT_EQ(ventana->result(), int(QDialog::Rejected));

    // Unchanged, Escape closes at once.
    auto otra = abre();
    QTest::keyClick(control<QWidget>(*otra, "cboTipoCompra"), Qt::Key_Escape);
    EXPECT_FALSE(otra->isVisible());
    EXPECT_EQ(responder.boxes().size(), 2);
}

// The window manager's close (Alt+F4, the close box) is Salir, as Escape
// is: a typed voucher brings the question, and Cancelar keeps the window
// with the voucher.
TEST_F(MorvaneFrmComprasTest, TheCloseAsksAsEscapeDoesAndCancelarKeepsTheVoucher)
{
    for (const char* clase : {"3", "4"}) {
        auto ventana = dispuesta(clase, "01", "01", "02");
        escribe(*ventana, "mskfecha", "10052010", "TxtNum_Serie");
        escribe(*ventana, "TxtNum_Serie", "1", "TxtNum_doc");
        escribe(*ventana, "TxtNum_doc", "45", "TxtNum_doc_prov");
        escribe(*ventana, "TxtNum_doc_prov", "20100066603", "txtnomdoc");
        escribe(*ventana, "txtnomdoc", "ANDINA", "cmdGrabar");
        if (*clase == '3')
            QTest::mouseClick(control<QRadioButton>(*ventana, "OptRetenc_1"), Qt::LeftButton);
        QStringList tecleado;
        for (const char* campo : {"mskfecha", "TxtNum_Serie", "TxtNum_doc", "TxtNum_doc_prov", "txtnomdoc"})
            tecleado << texto(*ventana, campo);

        responder.clear();
        responder.nextAnswer(ui::Answer::Cancel);
        closeAsTheWindowManagerDoes(*ventana);
        ASSERT_EQ(responder.boxes().size(), 1) << clase;
        EXPECT_EQ(ultimaCaja(responder).text, s("¿El formulario ha sido modificado, desea guardar los cambios?"));
        EXPECT_EQ(ultimaCaja(responder).title, ventana->windowTitle());
        EXPECT_EQ(ultimaCaja(responder).buttons, ui::Buttons::YesNoCancel);
        EXPECT_TRUE(ventana->isVisible()) << clase;
        QStringList quedan;
        for (const char* campo : {"mskfecha", "TxtNum_Serie", "TxtNum_doc", "TxtNum_doc_prov", "txtnomdoc"})
            quedan << texto(*ventana, campo);
        EXPECT_EQ(quedan, tecleado) << clase;
        if (*clase == '3') {
            EXPECT_TRUE(control<QRadioButton>(*ventana, "OptRetenc_1")->isChecked());
        }

        responder.nextAnswer(ui::Answer::No);
        closeAsTheWindowManagerDoes(*ventana);
        EXPECT_EQ(responder.boxes().size(), 2);
        EXPECT_FALSE(ventana->isVisible()) << clase;
        EXPECT_EQ(ventana->result(), int(QDialog::Rejected));
    }
}

// A field typed alone counts as a change: Salir asks before it is lost.
TEST_F(MorvaneFrmComprasTest, ATypedDateAloneIsAskedFor)
{
    auto ventana = abre();
    auto* fecha = control<QLineEdit>(*ventana, "mskfecha");
    fecha->setFocus(Qt::TabFocusReason);
    QTest::keyClicks(fecha, s("10052010"));
    EXPECT_FALSE(contexto.bModificado);
    responder.nextAnswer(ui::Answer::Cancel);
    control<QPushButton>(*ventana, "CmdSalir")->click();
    ASSERT_EQ(responder.boxes().size(), 1);
    EXPECT_EQ(ultimaCaja(responder).text, s("¿El formulario ha sido modificado, desea guardar los cambios?"));
    EXPECT_TRUE(ventana->isVisible());
    EXPECT_EQ(fecha->text(), s("10/05/2010"));
}

TEST_F(MorvaneFrmComprasTest, TheDateSetsTheFramesOfItsMonth)
{
    contexto.sPeriodo = QStringLiteral("200207");
    auto ventana = abre();
    elige(*ventana, "cboTipoCompra", "01");
    elige(*ventana, "cboTipoComp", "01");
    auto* det = control<QGroupBox>(*ventana, "FrameDet");
    escribe(*ventana, "mskfecha", "10062002");
    EXPECT_TRUE(det->isVisible());
    EXPECT_FALSE(det->isEnabled());
    EXPECT_TRUE(control<QGroupBox>(*ventana, "FrameRet")->isEnabled());
    escribe(*ventana, "mskfecha", "10052002");
    EXPECT_FALSE(det->isVisible());
    escribe(*ventana, "mskfecha", "10072002");
    EXPECT_TRUE(det->isVisible() && det->isEnabled());
    EXPECT_TRUE(responder.boxes().isEmpty());

    // A date of a later month is refused when the field is left.
    escribe(*ventana, "mskfecha", "10082002");
    EXPECT_EQ(ultimaCaja(responder).text, s("El mes y año de la Fecha de Emisión del comprobante no puede ser mayor al "
                                            "periodo que corresponde la información"));
    EXPECT_EQ(ultimaCaja(responder).title, s("Información"));
}

TEST_F(MorvaneFrmComprasTest, EnterInTheDateChecksItBeforeMovingOn)
{
    auto ventana = abre();
    elige(*ventana, "cboTipoCompra", "01");
    elige(*ventana, "cboTipoComp", "01");
    auto* fecha = control<QLineEdit>(*ventana, "mskfecha");
    fecha->setFocus();
    QCoreApplication::processEvents();
    QTest::keyClick(fecha, Qt::Key_Return);
    QCoreApplication::processEvents();
    EXPECT_EQ(ultimaCaja(responder).text, s("Debe registrar la fecha de emisión"));
    EXPECT_EQ(ultimaCaja(responder).title, s("Comprobantes de Compras"));
    EXPECT_EQ(ultimaCaja(responder).icon, ui::Icon::Critical);
    EXPECT_TRUE(fecha->hasFocus());

    responder.clear();
    QTest::keyClicks(fecha, s("10052010"));
    QTest::keyClick(fecha, Qt::Key_Return);
    QCoreApplication::processEvents();
    EXPECT_TRUE(control<QLineEdit>(*ventana, "TxtNum_Serie")->hasFocus());
}

// Tab out of the date checks it before the focus moves on: its box comes
// first, with the focus still in the date, and a screen reader then hears
// the control the focus comes to once (Qt ends a focus change a box
// interrupted by telling the reader of its control once more). In either
// order of the activation after the box.
TEST_F(MorvaneFrmComprasTest, TabOutOfTheDateShowsItsBoxBeforeTheFocusMovesOn)
{
    const struct {
        const char* clase;
        const char* fecha;
        const char* enfocado;
        const char* caso;
    } casos[] = {
        {"3", "10062010", "TxtNum_Serie", "a purchase of a later month refused"},
        {"3", "10032009", "TxtNum_Serie", "a purchase beyond the term warned of"},
        {"4", "10062010", "mskfecha", "a sale of another month refused, the focus back in the date"},
    };
    for (const GiveBack orden : {GiveBack::AfterTheProgramGoesOn, GiveBack::BeforeTheProgramGoesOn}) {
        for (const auto& caso : casos) {
            const std::string que = std::string(caso.caso) + (orden == GiveBack::AfterTheProgramGoesOn ? ", after" : ", before");
            auto ventana = dispuesta(caso.clase, "01", "01", "02");
            auto* fecha = control<QLineEdit>(*ventana, "mskfecha");
            fecha->setFocus(Qt::TabFocusReason);
            QCoreApplication::processEvents();
            fecha->selectAll();
            QTest::keyClick(fecha, Qt::Key_Backspace);
            QTest::keyClicks(fecha, s(caso.fecha));
            ActivatingResponder cajas(RecordingResponder::BoxCheck::Unchecked, orden);
            const FocusNotices oidos;
            QTest::keyClick(fecha, Qt::Key_Tab);
            QCoreApplication::processEvents();
            ASSERT_EQ(cajas.boxes().size(), 1) << que;
            EXPECT_EQ(cajas.focusAtBoxes().at(0), fecha) << que;
            ASSERT_TRUE(ventana->isActiveWindow()) << que;
            QWidget* enfocado = control<QWidget>(*ventana, caso.enfocado);
            EXPECT_EQ(QApplication::focusWidget(), enfocado) << que;
            EXPECT_EQ(oidos.heardIn(*ventana), QList<const QWidget*>{enfocado}) << que;
        }
    }
}

TEST_F(MorvaneFrmComprasTest, PastingIsRefusedAndTheClipboardKept)
{
    QApplication::clipboard()->setText(s("999"));
    auto ventana = abre();
    elige(*ventana, "cboTipoCompra", "01");
    elige(*ventana, "cboTipoComp", "01");
    auto* numero = control<QLineEdit>(*ventana, "TxtNum_doc");
    numero->setFocus();
    QTest::keyClick(numero, Qt::Key_Insert, Qt::ShiftModifier);
    QTest::keyClick(numero, Qt::Key_V, Qt::ControlModifier);
    EXPECT_TRUE(numero->text().isEmpty());
    EXPECT_EQ(QApplication::clipboard()->text(), s("999"));
}

TEST_F(MorvaneFrmComprasTest, TheAmountsCommandChecksItsFieldsInOrder)
{
    auto ventana = abre();
    auto* destino = control<QPushButton>(*ventana, "cmdDestino");
    ventana->cmdDestino_Click();
    EXPECT_EQ(ultimaCaja(responder).text, s("Debe ingresar el tipo de compra"));
    EXPECT_EQ(ultimaCaja(responder).title, s("Comprobantes de Compras"));
    EXPECT_EQ(ultimaCaja(responder).icon, ui::Icon::Critical);

    elige(*ventana, "cboTipoCompra", "01");
    ventana->cmdDestino_Click();
    EXPECT_EQ(ultimaCaja(responder).text, s("Debe ingresar el tipo de comprobante"));

    elige(*ventana, "cboTipoComp", "03");
    EXPECT_TRUE(destino->isEnabled());
    destino->click();
    EXPECT_EQ(ultimaCaja(responder).text, s("Debe ingresar la fecha de emisión o pago del comprobante"));

    // A month without an IGV rate.
    base.execute(QStringLiteral("DELETE FROM PARAM WHERE Numero = '998'"));
    escribe(*ventana, "mskfecha", "10052010");
    destino->click();
    EXPECT_EQ(ultimaCaja(responder).text, s("Verifique la fecha de emisión o pago del comprobante"));

    base.execute(QStringLiteral("INSERT INTO PARAM VALUES ('998', '010101020000101', '0 0.18 IGV', '000')"));
    escribe(*ventana, "mskfecha", "10052010");
    escribe(*ventana, "TxtNum_doc", "45");
    responder.clear();
    destino->click();
    EXPECT_TRUE(responder.boxes().isEmpty()) << ultimaCaja(responder).text.toStdString();
    EXPECT_EQ(contexto.nTipo, 3);
    EXPECT_EQ(contexto.sTipoOperacion, s("01"));
    // The number is filled before the amounts window opens.
    EXPECT_EQ(texto(*ventana, "TxtNum_doc"), s("00000000000000000045"));
}

TEST_F(MorvaneFrmComprasTest, SalirAsksOnlyWhenTheVoucherChanged)
{
    auto ventana = abre();
    control<QPushButton>(*ventana, "CmdSalir")->click();
    EXPECT_TRUE(responder.boxes().isEmpty());
    EXPECT_FALSE(ventana->isVisible());

    auto cambiada = abre();
    elige(*cambiada, "cboTipoCompra", "01");
    elige(*cambiada, "cboTipoComp", "01");
    responder.nextAnswer(ui::Answer::Cancel);
    control<QPushButton>(*cambiada, "CmdSalir")->click();
    ASSERT_EQ(responder.boxes().size(), 1);
    const ui::MessageBoxRequest pregunta = ultimaCaja(responder);
    EXPECT_EQ(pregunta.text, s("¿El formulario ha sido modificado, desea guardar los cambios?"));
    EXPECT_EQ(pregunta.title, s("Comprobantes de Compras"));
    EXPECT_EQ(pregunta.icon, ui::Icon::Question);
    EXPECT_EQ(pregunta.buttons, ui::Buttons::YesNoCancel);
    EXPECT_TRUE(cambiada->isVisible());

    // Yes with a voucher that fails its checks keeps the window open.
    responder.nextAnswer(ui::Answer::Yes);
    control<QPushButton>(*cambiada, "CmdSalir")->click();
    EXPECT_EQ(ultimaCaja(responder).text, s("Debe registrar la fecha de emisión"));
    EXPECT_TRUE(cambiada->isVisible());

    responder.nextAnswer(ui::Answer::No);
    control<QPushButton>(*cambiada, "CmdSalir")->click();
    EXPECT_FALSE(cambiada->isVisible());
    EXPECT_EQ(cambiada->result(), int(QDialog::Rejected));
}

TEST_F(MorvaneFrmComprasTest, AnAnnulledVoucherCannotBeSaved)
{
    contexto.sEstadoCdp = QStringLiteral("0");
    auto ventana = abre();
    EXPECT_FALSE(control<QPushButton>(*ventana, "cmdGrabar")->isEnabled());
}

TEST_F(MorvaneFrmComprasTest, SalesRangeOfType99)
{
    contexto.sOpcion = QStringLiteral("4");
    auto ventana = abre();
    elige(*ventana, "cboTipoCompra", "01");
    elige(*ventana, "cboTipoComp", "99");
    EXPECT_EQ(control<QLabel>(*ventana, "Label3")->text(), s("Número inicial - final:"));
    EXPECT_FALSE(control<QLineEdit>(*ventana, "TxtNum_doc")->isVisible());
    EXPECT_FALSE(control<QComboBox>(*ventana, "cboTipoPer")->isEnabled());
    escribe(*ventana, "TxtDesde", "7", "TxtHasta");
    EXPECT_EQ(texto(*ventana, "TxtDesde"), s("000000007"));
}

TEST_F(MorvaneFrmComprasTest, TheMainWindowOpensTheVoucherListWhoseNuevoOpensTheVoucherWindow)
{
    MDIfrm principal(contexto);
    principal.Selecciona(RucAndina, s("COMERCIAL ANDINA S.A."), QStringLiteral("201005"));
    QString lista;
    QString comprobante;
    responder.onNextModal([&lista](QDialog& ventana) {
        lista = ventana.windowTitle();
        control<QPushButton>(ventana, "CmdNuevo")->click();
        return int(QDialog::Rejected);
    });
    responder.onNextModal([&comprobante](QDialog& ventana) {
        comprobante = ventana.windowTitle();
        return int(QDialog::Rejected);
    });
    control<QAction>(principal, "mnuventas")->trigger();
    EXPECT_EQ(responder.modalForms(), QStringList({s("FrmRegistro"), s("frmCompras")}));
    EXPECT_EQ(lista, s("Comprobantes de ventas e ingresos"));
    EXPECT_EQ(comprobante, s("Comprobantes de Ventas"));
    EXPECT_EQ(contexto.sModo, s("NUEVO"));
    EXPECT_EQ(contexto.sEstadoCdp, s("1"));
}

} // namespace

namespace {

// A sale's ticket: the voucher-type list narrows, and the cash register's
// serial stands beside it in a box that shows all its 20 characters; any
// other type brings the list back to its width.
TEST_F(MorvaneFrmComprasTest, ATicketsSerialStandsBesideTheNarrowedListWhole)
{
    auto ventana = dispuesta("4", "01", "12", "02");
    auto* lista = control<QComboBox>(*ventana, "cboTipoComp");
    auto* etiqueta = control<QLabel>(*ventana, "LblSerieMaqReg");
    auto* serie = control<QLineEdit>(*ventana, "TxtSerieMaqReg");
    const int ancho = lista->width();
    EXPECT_EQ(ancho, 3500 / 15);
    ASSERT_TRUE(serie->isVisible());
    EXPECT_EQ(serie->y(), lista->y());
    EXPECT_GT(etiqueta->x(), lista->geometry().right());
    EXPECT_GT(serie->x(), etiqueta->geometry().right());
    const QString valor(20, QLatin1Char('M'));
    escribe(*ventana, "TxtSerieMaqReg", "MMMMMMMMMMMMMMMMMMMM");
    EXPECT_EQ(serie->text(), valor);
    EXPECT_GE(serie->width(), serie->fontMetrics().horizontalAdvance(valor) + 8);
    EXPECT_TRUE(checkWindow(*ventana).isEmpty()) << checkWindow(*ventana).join(QLatin1Char('\n')).toStdString();

    elige(*ventana, "cboTipoComp", "01");
    EXPECT_GT(lista->width(), ancho);
    EXPECT_FALSE(serie->isVisible());
}

// A box takes the window's activation; once it is answered the program
// goes on at once and the window manager gives the activation back later.
// The focus the program put in the date meanwhile reaches it with the
// activation: the day is ready to be typed over.
TEST_F(MorvaneFrmComprasTest, TheDayIsReadyToTypeOverWhenTheProgramPutsTheFocusInTheDateAfterABox)
{
    ActivatingResponder respuestas;
    const auto tecleaDia = [&](QLineEdit& fecha, const char* resultado, const char* caso) {
        EXPECT_FALSE(fecha.window()->isActiveWindow()) << caso << ": the window is not yet active again";
        QCoreApplication::processEvents();
        ASSERT_TRUE(fecha.hasFocus()) << caso;
        EXPECT_EQ(fecha.selectedText(), s("10")) << caso;
        QTest::keyClicks(&fecha, s("07"));
        EXPECT_EQ(fecha.text(), s(resultado)) << caso;
    };

    // A sale's date of another month than the period is refused as it is
    // left by Tab or checked by Enter, and the check puts the focus back in
    // it: from the field the Tab was leaving, and in the field it was in.
    for (const auto& [tecla, caso] : {std::pair{Qt::Key_Tab, "the sale's date refused as Tab leaves it"},
                                      std::pair{Qt::Key_Return, "the sale's date refused by Enter"}}) {
        respuestas.clear();
        auto venta = dispuesta("4", "01", "01", "02");
        auto* fecha = control<QLineEdit>(*venta, "mskfecha");
        fecha->setFocus(Qt::TabFocusReason);
        QCoreApplication::processEvents();
        QTest::keyClicks(fecha, s("10062010"));
        QTest::keyClick(fecha, tecla);
        ASSERT_EQ(respuestas.boxes().size(), 1) << caso;
        EXPECT_EQ(ultimaCaja(respuestas).text, s("El mes y año de la fecha de emisión del comprobante no puede ser ni "
                                                  "menor ni mayor al periodo que corresponde la información"));
        tecleaDia(*fecha, "07/06/2010", caso);
    }

    // Saved, the purchase window clears for the next voucher and keeps the
    // date, where it puts the focus. Before, Enter in a date of a later
    // month is refused and the focus stays in it.
    auto ventana = dispuesta("3", "01", "01", "02");
    auto* fecha = control<QLineEdit>(*ventana, "mskfecha");
    escribe(*ventana, "mskfecha", "10062010", "mskfecha");
    respuestas.clear();
    QTest::keyClick(fecha, Qt::Key_Return);
    ASSERT_EQ(respuestas.boxes().size(), 1);
    EXPECT_EQ(ultimaCaja(respuestas).text, s("El mes y año de la fecha de emisión del comprobante no puede ser mayor "
                                              "al periodo que corresponde la información"));
    tecleaDia(*fecha, "07/06/2010", "the purchase's date refused by Enter");
    escribe(*ventana, "mskfecha", "10052010", "TxtNum_Serie");
    escribe(*ventana, "TxtNum_Serie", "0001", "TxtNum_doc");
    escribe(*ventana, "TxtNum_doc", "45", "TxtNum_doc_prov");
    escribe(*ventana, "TxtNum_doc_prov", "20444444445", "txtnomdoc");
    control<QLineEdit>(*ventana, "txtnomdoc")->setText(s("DISTRIBUIDORA NORTE S.A."));
    control<QRadioButton>(*ventana, "OptRetenc_0")->setChecked(true);
    control<QRadioButton>(*ventana, "OptDet_0")->setChecked(true);
    base.execute(QStringLiteral("INSERT INTO TMP_IMPORTES VALUES ('1', '1', '1', '100.00', '0.00', '18.00', '0.00')"));
    respuestas.clear();
    QTest::keyClick(ventana.get(), Qt::Key_G, Qt::AltModifier);
    ASSERT_EQ(respuestas.boxes().size(), 1);
    ASSERT_EQ(ultimaCaja(respuestas).text, s("La información fue grabada satisfactoriamente. "));
    tecleaDia(*fecha, "07/05/2010", "after the save");

    // The window made active again with the focus still there selects nothing anew.
    fecha->setCursorPosition(2);
    giveActivationBack(*ventana);
    EXPECT_FALSE(fecha->hasSelectedText());
    EXPECT_EQ(respuestas.boxes().size(), 1);
}

// Every arrangement of the window shows its texts whole and inside it.
TEST_F(MorvaneFrmComprasTest, EveryArrangementShowsItsTextsWhole)
{
    const struct {
        const char* clase;
        const char* operacion;
        const char* tipo;
        const char* persona;
    } casos[] = {{"3", "01", "01", "01"}, {"3", "01", "01", "02"}, {"3", "02", "50", ""},
                 {"4", "01", "12", "02"}, {"4", "01", "99", ""},   {"4", "02", "03", ""}};
    for (const auto& caso : casos) {
        auto ventana = dispuesta(caso.clase, caso.operacion, caso.tipo, caso.persona);
        const std::string clave = std::string(caso.clase) + " " + caso.operacion + " " + caso.tipo;
        const QStringList hallazgos = checkWindow(*ventana);
        EXPECT_TRUE(hallazgos.isEmpty()) << clave << "\n" << hallazgos.join(QLatin1Char('\n')).toStdString();
    }
}

} // namespace

namespace {

// The names of the controls that Tab visits from the first until it is back
// (or, in a faulty order, until it has gone round more than once).
QStringList recorridoTab(QWidget& ventana)
{
    QStringList nombres;
    QWidget* primero = control<QWidget>(ventana, "cboTipoCompra");
    primero->setFocus(Qt::TabFocusReason);
    QCoreApplication::processEvents();
    for (int tecla = 0; tecla < 40; ++tecla) {
        QWidget* actual = QApplication::focusWidget();
        nombres << actual->objectName();
        QTest::keyClick(actual, Qt::Key_Tab);
        QCoreApplication::processEvents();
        if (QApplication::focusWidget() == primero)
            break;
    }
    return nombres;
}

TEST_F(MorvaneFrmComprasTest, TabWalksEachArrangementTopToBottomAndEnterMovesOnAlike)
{
    const struct {
        const char* clase;
        const char* operacion;
        const char* tipo;
        const char* persona;
        QStringList orden;
    } casos[] = {
        {"4", "01", "12", "02",
         {"cboTipoCompra", "cboTipoComp", "mskfecha", "TxtSerieMaqReg", "TxtNum_doc", "cboTipoPer", "TxtNum_doc_prov",
          "txtnomdoc", "OptDet_1", "CboTasaDet", "TxtNroSeriePer", "TxtNroConstancia", "cmdDestino", "cmdGrabar",
          "CmdSalir"}},
        {"4", "01", "99", "",
         {"cboTipoCompra", "cboTipoComp", "mskfecha", "TxtNum_Serie", "TxtDesde", "TxtHasta", "OptDet_1", "CboTasaDet",
          "TxtNroSeriePer", "TxtNroConstancia", "cmdDestino", "cmdGrabar", "CmdSalir"}},
        {"3", "01", "01", "01",
         {"cboTipoCompra", "cboTipoComp", "mskfecha", "TxtNum_Serie", "TxtNum_doc", "cboTipoPer", "TxtNum_doc_prov",
          "txtNombres_0", "txtNombres_1", "txtNombres_2", "txtNombres_3", "OptDet_1", "CboTasaDet", "TxtNroConstancia",
          "cmdDestino", "cmdGrabar", "CmdSalir"}},
        {"3", "02", "50", "",
         {"cboTipoCompra", "cboTipoComp", "CboAduanas", "TxtNum_Serie", "TxtNum_doc", "mskfecha", "cboTipoDoc",
          "TxtNum_doc_prov", "txtnomdoc", "cmdDestino", "cmdGrabar", "CmdSalir"}},
    };
    for (const auto& caso : casos) {
        auto ventana = dispuesta(caso.clase, caso.operacion, caso.tipo, caso.persona);
        // The detraction (or perception) chosen, so its fields are open.
        if (auto* si = control<QRadioButton>(*ventana, "OptDet_1"); si->isEnabled() && si->isVisible())
            si->click();
        QCoreApplication::processEvents();
        const std::string clave = std::string(caso.clase) + " " + caso.operacion + " " + caso.tipo;
        const QStringList orden = recorridoTab(*ventana);
        EXPECT_EQ(orden, caso.orden) << clave << ": " << orden.join(QLatin1Char(' ')).toStdString();
        // Enter in a field or an option goes where Tab goes.
        for (qsizetype i = 0; i + 1 < orden.size(); ++i) {
            auto* desde = control<QWidget>(*ventana, orden.at(i).toLatin1().constData());
            if (!qobject_cast<QLineEdit*>(desde) && !qobject_cast<QRadioButton*>(desde) && orden.at(i) != s("CboTasaDet"))
                continue;
            desde->setFocus(Qt::TabFocusReason);
            QCoreApplication::processEvents();
            QTest::keyClick(desde, Qt::Key_Return);
            QCoreApplication::processEvents();
            EXPECT_EQ(QApplication::focusWidget()->objectName(), orden.at(i + 1)) << clave << " Enter on " << orden.at(i).toStdString();
        }
        // In a sale of a range of numbers any key in the rate list goes on.
        if (std::string(caso.tipo) == "99") {
            auto* tasa = control<QWidget>(*ventana, "CboTasaDet");
            tasa->setFocus(Qt::TabFocusReason);
            QCoreApplication::processEvents();
            QTest::keyClick(tasa, Qt::Key_1);
            EXPECT_EQ(QApplication::focusWidget()->objectName(), s("TxtNroSeriePer")) << clave << " a key in the rate list";
        }
        EXPECT_THAT(checkWindow(*ventana), testing::IsEmpty()) << clave;
    }
}

// One Escape in the date takes Salir: after a save, where the window stays
// with the day selected for the next voucher and nothing typed since, it
// leaves at once; on a fresh voucher whose lists were chosen, Tab into the
// empty date and Escape bring Salir's question. The box of the save gives
// the activation back in either order (a screen reader's calls let it come
// first).
TEST_F(MorvaneFrmComprasTest, OneEscapeInTheDateTakesSalirAfterASaveAndOnAFreshVoucher)
{
    int numero = 45;
    for (const GiveBack orden : {GiveBack::AfterTheProgramGoesOn, GiveBack::BeforeTheProgramGoesOn}) {
        const char* caso = orden == GiveBack::AfterTheProgramGoesOn ? "activation after the program goes on"
                                                                    : "activation before the program goes on";
        ActivatingResponder respuestas(RecordingResponder::BoxCheck::Checked, orden);
        auto ventana = dispuesta("3", "01", "01", "02");
        auto* fecha = control<QLineEdit>(*ventana, "mskfecha");
        escribe(*ventana, "mskfecha", "10052010", "TxtNum_Serie");
        escribe(*ventana, "TxtNum_Serie", "0001", "TxtNum_doc");
        escribe(*ventana, "TxtNum_doc", QByteArray::number(numero++).constData(), "TxtNum_doc_prov");
        escribe(*ventana, "TxtNum_doc_prov", "20444444445", "txtnomdoc");
        control<QLineEdit>(*ventana, "txtnomdoc")->setText(s("DISTRIBUIDORA NORTE S.A."));
        control<QRadioButton>(*ventana, "OptRetenc_0")->setChecked(true);
        control<QRadioButton>(*ventana, "OptDet_0")->setChecked(true);
        base.execute(QStringLiteral("DELETE FROM TMP_IMPORTES"));
        base.execute(QStringLiteral("INSERT INTO TMP_IMPORTES VALUES ('1', '1', '1', '100.00', '0.00', '18.00', '0.00')"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_G, Qt::AltModifier);
        // The date's entry after the save's box comes back in the event loop
        // (in the reader's order too); the day it selects, once the entry's
        // events are served.
        QCoreApplication::processEvents();
        QCoreApplication::processEvents();
        ASSERT_EQ(respuestas.boxes().size(), 1) << caso;
        ASSERT_EQ(ultimaCaja(respuestas).text, s("La información fue grabada satisfactoriamente. ")) << caso;
        ASSERT_TRUE(fecha->hasFocus()) << caso;
        EXPECT_EQ(fecha->selectedText(), s("10")) << caso;

        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        QCoreApplication::processEvents();
        EXPECT_EQ(respuestas.boxes().size(), 1) << caso << ": nothing typed since the save, nothing asked";
        EXPECT_FALSE(ventana->isVisible()) << caso << ": the first Escape leaves";
        EXPECT_EQ(ventana->result(), int(QDialog::Rejected)) << caso;
    }

    // A fresh voucher: its lists chosen by the keyboard, Tab into the empty
    // date, one Escape: Salir's question; "Cancelar" keeps the window and
    // the date, "No" leaves.
    auto ventana = abre();
    auto* operacion = control<QComboBox>(*ventana, "cboTipoCompra");
    operacion->setFocus(Qt::TabFocusReason);
    QCoreApplication::processEvents();
    QTest::keyClick(operacion, Qt::Key_Down);
    QTest::keyClick(operacion, Qt::Key_Tab);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QCoreApplication::processEvents();
    auto* fecha = control<QLineEdit>(*ventana, "mskfecha");
    ASSERT_TRUE(fecha->hasFocus());
    EXPECT_EQ(fecha->displayText(), s("__/__/____"));
    responder.clear();
    responder.nextAnswer(ui::Answer::Cancel);
    QTest::keyClick(fecha, Qt::Key_Escape);
    ASSERT_EQ(responder.boxes().size(), 1);
    EXPECT_EQ(ultimaCaja(responder).text, s("¿El formulario ha sido modificado, desea guardar los cambios?"));
    EXPECT_TRUE(ventana->isVisible());
    EXPECT_TRUE(fecha->hasFocus());
    responder.nextAnswer(ui::Answer::No);
    QTest::keyClick(fecha, Qt::Key_Escape);
    EXPECT_EQ(responder.boxes().size(), 2);
    EXPECT_FALSE(ventana->isVisible());
}

} // namespace
