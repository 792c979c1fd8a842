// The payment operations of a purchase: the rules of means, dates and the
// purchase total, and the list and entry driven on the real windows over
// the work table.

#include "FrmFormaDePago.h"
#include "FrmFormaDePagoDET.h"
#include "Instalacion.h"
#include "ModFormaPago.h"
#include "WindowCheck.h"
#include "WindowFocusMoves.h"
#include "WindowNames.h"
#include "WindowWaysOut.h"
#include "clock/Clock.h"
#include "ui/WindowExit.h"

#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QTest>
#include <gmock/gmock.h>

// PrintTo is placed in Qt's namespace, the namespace of QString, so googletest finds it by
// argument-dependent lookup when it prints a QString in a failure message.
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

// The trailing space is part of the expected text. Comparisons must keep it.
const char* const Grabado = "La información fue grabada satisfactoriamente. ";
// A refused total shows this text, followed by a line with the purchase total exactly as it was
// given.
const char* const Supera = "El monto total de la operación bancaria no deber superar al monto total de las adquisiciones";

// The fourth member is a callback answering false. Tests that need the other answer replace it, as
// PurchaseWithinTheLimitOffersFewMeans does.
ModFormaPago::Compra compraDe(const char* total, const char* moneda = "1", const char* tipo = "01")
{
    return {s(total), s(moneda), s(tipo), [] { return false; }};
}

TEST(ModFormaPagoTest, PurchaseTotalLimitsTheOperations)
{
    const struct {
        const char* total;
        const char* moneda;
        const char* codigo;
        const char* pagado;
        const char* monto;
        int tipo;
        bool valido;
    } casos[] = {
        {"2,500.00", "1", "001", "1200.00", "1300.00", 1, true},
        {"2,500.00", "1", "001", "1200.00", "1,300.01", 1, false},
        {"2,500.00", "1", "098", "2500.00", "0.00", 1, true},
        {"", "1", "001", "9000.00", "1.00", 1, true},
        {"1,000.00", "2", "001", "0", "1,050.00", 1, true},
        {"1,000.00", "2", "001", "0", "1,050.01", 1, false},
        {"1,000.00", "2", "001", "0", "9,999.00", 7, true},
        {"1,000.00", "2", "001", "0", "9,999.00", 97, true},
        {"1,000.00", "1", "001", "0", "1,000.01", 7, false},
    };
    // Row one: 1200.00 already paid plus 1300.00 equals the total of 2500.00, so it is accepted;
    // one cent more is refused. With currency "2", the rows accept up to 1,050.00 on a total of
    // 1,000.00. Types 7 and 97 lift that limit for currency "2" only. An empty total sets no limit
    // at all.
    for (const auto& caso : casos) {
        // Currency::parse is dereferenced without a check. Every pagado in the table parses.
        const auto respuesta = ModFormaPago::Valida_Total(compraDe(caso.total, caso.moneda), s(caso.codigo),
                                                          *Currency::parse(s(caso.pagado)), s(caso.monto), caso.tipo);
        EXPECT_EQ(respuesta.valido, caso.valido) << caso.total << " " << caso.monto << " " << caso.tipo;
        if (!respuesta.valido) {
            // The total is echoed as written, so "2,500.00" keeps its comma.
            EXPECT_EQ(respuesta.mensaje, s(Supera) + s("\nMonto total de las adquisiciones: ") + s(caso.total));
            EXPECT_EQ(respuesta.titulo, s("Error"));
        }
    }
}

TEST(ModFormaPagoTest, OperationDateAndTheFieldsOfEachMeans)
{
    // With the clock fixed on 15/06/2010, that day is accepted and 16/06/2010 is refused as a
    // future date. The lower bound sits between 31/12/1849 and 01/01/1850. The all-underscore mask
    // counts as no date.
    sysclock::setForTests([] { return QDateTime(QDate(2010, 6, 15), QTime(9, 0)); });
    const struct {
        const char* fecha;
        const char* mensaje;
    } fechas[] = {
        {"__/__/____", "Debe registrar la fecha de operación"},
        {"31/12/1849", "La fecha de operación no es válida"},
        {"01/01/1850", ""},
        {"16/06/2010", "La fecha de operación no puede ser mayor a la fecha del sistema"},
        {"15/06/2010", ""},
    };
    for (const auto& caso : fechas) {
        const auto respuesta = ModFormaPago::Valida_FecOper(s(caso.fecha));
        // A valid date is expected to carry an empty message.
        EXPECT_EQ(respuesta.mensaje, s(caso.mensaje)) << caso.fecha;
        if (!respuesta.valido) {
            EXPECT_EQ(respuesta.titulo, s("Detalle de la forma de pago"));
        }
    }
    // A plain TEST has no fixture destructor, so the clock override is cleared by hand.
    sysclock::setForTests({});

    const struct {
        const char* codigo;
        bool entidad, monto, fecha, numero;
    } medios[] = {
        {"001", true, true, true, true},   {"012", true, true, true, true},  {"", false, false, false, false},
        {"098", false, false, false, false}, {"009", false, true, false, false}, {"099", false, true, false, false},
        {"011", false, true, true, false},  {"013", false, true, true, true},  {"014", false, true, true, true},
    };
    // Per these rows: 001 and 012 need all four fields; 009 and 099 need only an amount; 011 needs
    // an amount and a date; 013 and 014 need number, date and amount without an entity; an empty
    // code and 098 need nothing.
    for (const auto& caso : medios) {
        const auto campos = ModFormaPago::Campos_Medio(s(caso.codigo));
        EXPECT_EQ(campos.conEntidad, caso.entidad) << caso.codigo;
        EXPECT_EQ(campos.monto, caso.monto) << caso.codigo;
        EXPECT_EQ(campos.fecha, caso.fecha) << caso.codigo;
        EXPECT_EQ(campos.numero, caso.numero) << caso.codigo;
    }
}

class MorvaneFormaDePagoTest : public RegistroTest {
protected:
    MorvaneFormaDePagoTest()
    {
        // The clock is fixed before anything loads, so every date check in these tests compares
        // against 15/06/2010.
        sysclock::setForTests([] { return QDateTime(QDate(2010, 6, 15), QTime(9, 0)); });
        prepara();
        contexto.sRuc = RucAndina;
        contexto.sPeriodo = QStringLiteral("201005");
        contexto.sOpcion = QStringLiteral("3");
        contexto.nTipo = 1;
        // Parameter 506 rows give the means of payment their descriptions, keyed by the code the
        // tests pick.
        param(s("506"), s("001"), s("DEPOSITO EN CUENTA"));
        param(s("506"), s("012"), s("TARJETA DE CREDITO EMITIDA EN EL EXTERIOR"));
        param(s("506"), s("013"), s("TARJETA DE CREDITO NO FINANCIERA"));
        param(s("506"), s("014"), s("TARJETA DE CREDITO EN EL EXTERIOR NO FINANCIERA"));
        param(s("506"), s("098"), s("PENDIENTE DE PAGO"));
        // Entity types used below: 1 covers 02, 03 and 99; 2 covers 20; 4 covers 40. Entity 03 is
        // not eligible.
        entidad("02", "BANCO DE CREDITO DEL PERU", "BCP", "1", true);
        entidad("03", "BANCO INTERNACIONAL DEL PERU", "INTERBANK", "1", false);
        entidad("20", "CAJA MUNICIPAL DE AREQUIPA", "CMAC AREQUIPA", "2", true);
        entidad("40", "EDPYME RAIZ", "RAIZ", "4", true);
        entidad("99", "BANCOS DEL EXTERIOR", "EXTERIOR", "1", true);
    }
    ~MorvaneFormaDePagoTest() override { sysclock::setForTests({}); }

    void entidad(const char* codigo, const char* nombre, const char* corto, const char* tipo, bool elegible)
    {
        // The fixed-width layout puts the eligibility flag at offset 112 (69 + 43) and the type at
        // offset 125 (after 12 spaces). leftJustified does not truncate, so a longer name would
        // shift both.
        const QString funcion = s(nombre).leftJustified(69, QLatin1Char(' ')) + s(corto).leftJustified(43, QLatin1Char(' '))
                                + (elegible ? s("1") : s("0")) + QString(12, QLatin1Char(' ')) + s(tipo);
        param(s("944"), s(codigo), funcion);
    }
    void pago(int numero, const char* codigo, const char* banco, const char* operacion, const char* fecha,
              const char* monto)
    {
        // The insert is positional, with the payment number first. A null fecha is stored as SQL
        // NULL rather than as empty text.
        base.execute(QStringLiteral("INSERT INTO TMP_FORMA_PAGO VALUES (?, ?, ?, ?, ?, ?)"),
                     {numero, s(codigo), s(banco), s(operacion), fecha ? QVariant(s(fecha)) : QVariant(), s(monto)});
    }
    QStringList numeros()
    {
        QStringList lista;
        const db::Recordset filas =
            base.query(QStringLiteral("SELECT Num_corr_pago FROM TMP_FORMA_PAGO ORDER BY Num_corr_pago"));
        for (int fila = 0; fila < filas.recordCount(); ++fila)
            lista << filas.valueAt(fila, 0).toString();
        return lista;
    }
    QString columna(const char* nombre, int numero)
    {
        // The column name is concatenated into the query, so only the fixed column names used in
        // these tests are passed.
        return db::Recordset::textOf(base.scalar(QStringLiteral("SELECT ") + s(nombre)
                                                     + QStringLiteral(" FROM TMP_FORMA_PAGO WHERE Num_corr_pago = ?"),
                                                 {numero}));
    }

    std::unique_ptr<FrmFormaDePago> lista(const char* total = "2,500.00", const char* moneda = "1")
    {
        // Form_Load must run before showing, since the label and grid checks read what it loaded.
        auto ventana = std::make_unique<FrmFormaDePago>(contexto, nullptr, compraDe(total, moneda));
        ventana->Form_Load();
        muestra(*ventana);
        return ventana;
    }
    static void muestra(QWidget& ventana)
    {
        ventana.show();
        ventana.activateWindow();
        // Focus and key tests need the window active, so an activation that never arrives fails
        // here.
        EXPECT_TRUE(QTest::qWaitForWindowActive(&ventana));
    }
    void abreDetalle(FrmFormaDePago& ventana, const char* comando, const std::function<void(FrmFormaDePagoDET&)>& maneja)
    {
        bool abierta = false;
        // The detail opens as a modal dialog. The responder hands it to this function instead of
        // running it, and the value returned stands for its result. The handler drives the dialog
        // while it is shown and hides it before answering.
        responder.onNextModal([&](QDialog& dialogo) {
            abierta = true;
            auto& detalle = static_cast<FrmFormaDePagoDET&>(dialogo);
            muestra(detalle);
            maneja(detalle);
            detalle.hide();
            return int(detalle.result());
        });
        QTest::mouseClick(control<QPushButton>(ventana, comando), Qt::LeftButton);
        // This fails when the button opened no modal, for example when the list refused the
        // command.
        EXPECT_TRUE(abierta);
    }
    static void elige(QWidget& ventana, const char* lista, const char* codigo)
    {
        auto* combo = control<QComboBox>(ventana, lista);
        // MatchStartsWith lets a bare code such as "009" find an item whose text begins with that
        // code.
        const int indice = combo->findText(s(codigo), Qt::MatchStartsWith);
        // An ASSERT in a helper leaves only the helper, so the calling test goes on after a failed
        // lookup.
        ASSERT_GE(indice, 0) << lista << " " << codigo;
        combo->setCurrentIndex(indice);
        // setCurrentIndex does not emit activated, so it is emitted by hand to reproduce a user's
        // choice. Handlers tied to activated then fill or enable the dependent fields.
        emit combo->activated(indice);
    }
    static void escribe(QWidget& ventana, const char* campo, const char* texto)
    {
        auto* linea = control<QLineEdit>(ventana, campo);
        linea->setFocus(Qt::TabFocusReason);
        QCoreApplication::processEvents();
        // Selecting all and pressing Backspace clears masked fields too, before the new text is
        // typed.
        linea->selectAll();
        QTest::keyClick(linea, Qt::Key_Backspace);
        QTest::keyClicks(linea, s(texto));
        // Moving focus to CmdAceptar makes the field run its leave-time check. That is why a date
        // box can be read right after escribe, without any accept.
        control<QWidget>(ventana, "CmdAceptar")->setFocus(Qt::TabFocusReason);
        QCoreApplication::processEvents();
    }
    static void acepta(QWidget& ventana)
    {
        QTest::mouseClick(control<QPushButton>(ventana, "CmdAceptar"), Qt::LeftButton);
        QCoreApplication::processEvents();
    }
    // A payment in cash of the amount.
    void efectivo(FrmFormaDePagoDET& detalle, const char* monto)
    {
        elige(detalle, "CboOperacion", "009");
        escribe(detalle, "TxtMontoOper", monto);
        // Boxes are cleared just before accepting, so ultimaCaja reports the accept's own box.
        responder.clear();
        acepta(detalle);
    }
};

TEST_F(MorvaneFormaDePagoTest, EmptyListRefusesChangeAndDelete)
{
    auto ventana = lista();
    EXPECT_EQ(ventana->windowTitle(), s("Forma de pago"));
    // With no rows the label ends in a space. With three rows it does not.
    EXPECT_EQ(control<QLabel>(*ventana, "lblNumRec")->text(), s("Cantidad de comprobantes : 0 "));
    EXPECT_EQ(control<QLabel>(*ventana, "LblTotalPagos")->text(), QString());
    QTest::mouseClick(control<QPushButton>(*ventana, "CmdModifica"), Qt::LeftButton);
    QTest::mouseClick(control<QPushButton>(*ventana, "CmdElimina"), Qt::LeftButton);
    ASSERT_EQ(responder.boxes().size(), 2);
    EXPECT_EQ(responder.boxes().at(0).text, s("No existen registros para modificar"));
    EXPECT_EQ(responder.boxes().at(0).title, s("Forma de pago"));
    EXPECT_EQ(responder.boxes().at(0).icon, ui::Icon::Critical);
    EXPECT_EQ(responder.boxes().at(1).text, s("No existen registros para eliminar"));
    // After both refusals, focus is expected back on the new button.
    EXPECT_TRUE(control<QPushButton>(*ventana, "CmdNuevo")->hasFocus());
    EXPECT_THAT(checkWindow(*ventana), IsEmpty());
}

TEST_F(MorvaneFormaDePagoTest, ListTotalsAndNumbersWithoutRenumbering)
{
    pago(1, "001", "02", "778899", "2010-05-02", "1000.00");
    pago(2, "009", "", "", nullptr, "200.50");
    pago(3, "098", "", "", nullptr, "-0.50");
    auto ventana = lista();
    EXPECT_EQ(control<QLabel>(*ventana, "lblNumRec")->text(), s("Cantidad de comprobantes : 3"));
    // 1000.00 + 200.50 − 0.50 gives 1,200.00.
    EXPECT_EQ(control<QLabel>(*ventana, "LblTotalPagos")->text(), s("1,200.00"));
    auto* grilla = control<QTableView>(*ventana, "GrdFormaPago");
    const auto celda = [grilla](int fila, int columna) { return grilla->model()->index(fila, columna).data().toString(); };
    EXPECT_EQ(celda(0, 2), s("DEPOSITO EN CUENTA"));
    // The bank cell holds more than the name, so only the 25 characters of the name are compared.
    EXPECT_EQ(celda(0, 4).left(25), s("BANCO DE CREDITO DEL PERU"));
    EXPECT_EQ(celda(0, 6), s("02/05/2010"));
    // The delegate writes negative amounts in parentheses: −0.50 shows as "(0.50)".
    EXPECT_EQ(static_cast<FormatoGrilla*>(grilla->itemDelegate())->Texto(7, celda(2, 7)), s("(0.50)"));
    EXPECT_EQ(grilla->model()->headerData(7, Qt::Horizontal).toString(), s("Monto de la operación"));

    // Deleting payment 2 leaves a gap; the next payment takes 4.
    grilla->selectRow(1);
    // The deletion asks for confirmation; Yes is queued so the row really goes.
    responder.nextAnswer(ui::Answer::Yes);
    QTest::mouseClick(control<QPushButton>(*ventana, "CmdElimina"), Qt::LeftButton);
    EXPECT_EQ(numeros(), (QStringList{s("1"), s("3")}));
    EXPECT_TRUE(contexto.bModificado);
    // The detail reads the mode from the shared context, so it is set before the dialog opens.
    contexto.sModoDetalle = QStringLiteral("NUEVO");
    abreDetalle(*ventana, "CmdNuevo", [&](FrmFormaDePagoDET& detalle) {
        EXPECT_THAT(checkWindow(detalle), IsEmpty());
        efectivo(detalle, "10");
        EXPECT_EQ(ultimaCaja(responder).text, s(Grabado));
    });
    EXPECT_EQ(numeros(), (QStringList{s("1"), s("3"), s("4")}));
    EXPECT_EQ(columna("Mto_operac", 4), s("10.00"));
    // After payment 2 (200.50) is removed and 10 is added: 1000.00 − 0.50 + 10.00 = 1,009.50.
    EXPECT_EQ(control<QLabel>(*ventana, "LblTotalPagos")->text(), s("1,009.50"));
}

TEST_F(MorvaneFormaDePagoTest, PaymentsOnlyZeroShowNoTotal)
{
    // A total of zero leaves the label empty, just as an empty list does.
    pago(1, "098", "", "", nullptr, "0.00");
    auto ventana = lista();
    EXPECT_EQ(control<QLabel>(*ventana, "LblTotalPagos")->text(), QString());
}

TEST_F(MorvaneFormaDePagoTest, DuplicateMeansAreRefused)
{
    auto ventana = lista();
    // In NUEVO mode the dialog stays open after a save, so several payments can be entered in one
    // opening.
    abreDetalle(*ventana, "CmdNuevo", [&](FrmFormaDePagoDET& detalle) {
        efectivo(detalle, "10");
        efectivo(detalle, "20");
        EXPECT_EQ(ultimaCaja(responder).text, s("El medio de pago ya existe para esta operación"));
        EXPECT_EQ(ultimaCaja(responder).title, s("Detalle de la forma de pago"));
        EXPECT_EQ(ultimaCaja(responder).icon, ui::Icon::Information);

        QStringList mensajes;
        // The date is typed as bare digits; the mask inserts the slashes, as the stored
        // "02/05/2010" shows.
        for (const char* fecha : {"01052010", "01052010", "02052010"}) {
            elige(detalle, "CboOperacion", "011");
            escribe(detalle, "MskFechaOper", fecha);
            escribe(detalle, "TxtMontoOper", "5");
            responder.clear();
            acepta(detalle);
            mensajes << ultimaCaja(responder).text;
        }
        EXPECT_EQ(mensajes, (QStringList{s(Grabado), s("El medio de pago ya existe para esta fecha de operación"),
                                         s(Grabado)}));
    });
    // Cash took number 1 and the two saved 011 payments took 2 and 3. The refused entries used no
    // number.
    EXPECT_EQ(numeros(), (QStringList{s("1"), s("2"), s("3")}));
    EXPECT_EQ(columna("Fec_operac", 3), s("02/05/2010"));
}

TEST_F(MorvaneFormaDePagoTest, SolesPurchaseTotalIsTheLimit)
{
    // The 1200.00 already paid leaves 1300.00 of the 2,500.00 total. Typing 1300.01 brings the sum
    // to 2500.01.
    pago(1, "009", "", "", nullptr, "1200.00");
    auto ventana = lista();
    abreDetalle(*ventana, "CmdNuevo", [&](FrmFormaDePagoDET& detalle) {
        elige(detalle, "CboOperacion", "003");
        control<QRadioButton>(detalle, "optEntidad_1")->click();
        elige(detalle, "CboBancos", "02");
        escribe(detalle, "TxtNroOper", "op-55");
        escribe(detalle, "MskFechaOper", "03052010");
        escribe(detalle, "TxtMontoOper", "1300.01");
        // The amount field formats on leaving: "1300.01" becomes "1,300.01".
        EXPECT_EQ(control<QLineEdit>(detalle, "TxtMontoOper")->text(), s("1,300.01"));
        responder.clear();
        acepta(detalle);
        ASSERT_EQ(responder.boxes().size(), 1);
        EXPECT_EQ(responder.boxes().at(0).text, s(Supera) + s("\nMonto total de las adquisiciones: 2,500.00"));
        EXPECT_EQ(responder.boxes().at(0).title, s("Error"));
        // After the refusal, focus returns to the amount so it can be corrected.
        EXPECT_TRUE(control<QLineEdit>(detalle, "TxtMontoOper")->hasFocus());

        escribe(detalle, "TxtMontoOper", "1300");
        responder.clear();
        acepta(detalle);
        EXPECT_EQ(ultimaCaja(responder).text, s(Grabado));
    });
    EXPECT_EQ(numeros(), (QStringList{s("1"), s("2")}));
    EXPECT_EQ(columna("Cod_pago", 2), s("003"));
    EXPECT_EQ(columna("Cod_banco", 2), s("02"));
    // Letters and digits only, upper case, for a bank in the country.
    EXPECT_EQ(columna("Num_operac", 2), s("OP55"));
    // The amount is stored with two decimals, "1300.00".
    EXPECT_EQ(columna("Mto_operac", 2), s("1300.00"));
}

// The field "Aceptar"'s check names after its box takes the right value
// typed at once in place of the refused one, whether the box gives the
// window its activation back before or after the program goes on.
TEST_F(MorvaneFormaDePagoTest, TheFieldTheCheckNamesTakesTheRightValueTypedAtOnce)
{
    const struct {
        const char* campo;
        const char* rechazado;
        const char* caja;
        const char* tecleo;
        const char* queda;
    } casos[] = {{"TxtNroOper", "", "Debe registrar el número de la operación", "7788", "7788"},
                 {"MskFechaOper", "16/06/2010", "La fecha de operación no puede ser mayor a la fecha del sistema",
                  "15062010", "15/06/2010"},
                 {"TxtMontoOper", "0", "El monto de la operación debe ser mayor a cero", "150", "150"}};
    auto ventana = lista();
    contexto.sModoDetalle = QStringLiteral("NUEVO");
    for (const GiveBack orden : {GiveBack::AfterTheProgramGoesOn, GiveBack::BeforeTheProgramGoesOn}) {
        const bool antes = orden == GiveBack::BeforeTheProgramGoesOn;
        for (const auto& caso : casos) {
            const std::string que =
                caso.campo + std::string(antes ? ", activation before the program goes on" : ", activation after");
            abreDetalle(*ventana, "CmdNuevo", [&](FrmFormaDePagoDET& detalle) {
                // A card without entity: number, date and amount.
                elige(detalle, "CboOperacion", "013");
                // Valid values go into every field first, so the single value set afterwards is
                // the only thing the check can refuse.
                escribe(detalle, "TxtNroOper", "55");
                escribe(detalle, "MskFechaOper", "14062010");
                escribe(detalle, "TxtMontoOper", "15");
                auto* campo = control<QLineEdit>(detalle, caso.campo);
                campo->setText(s(caso.rechazado));
                // The responder lives only for this click. The order decides whether the box gives
                // activation back before or after the dialog's code continues.
                ActivatingResponder respuestas(RecordingResponder::BoxCheck::Checked, orden);
                QTest::mouseClick(control<QPushButton>(detalle, "CmdAceptar"), Qt::LeftButton);
                ASSERT_EQ(respuestas.boxes().size(), 1) << que;
                EXPECT_EQ(respuestas.boxes().at(0).text, s(caso.caja)) << que;
                QCoreApplication::processEvents();
                ASSERT_TRUE(detalle.isActiveWindow()) << que;
                ASSERT_TRUE(campo->hasFocus()) << que;
                QTest::keyClicks(campo, s(caso.tecleo));
                // The expectations show the refused value is replaced, not extended: "0" followed
                // by typing "150" leaves "150".
                EXPECT_EQ(campo->text(), s(caso.queda)) << que;
            });
        }
    }
    // No pass accepts a valid payment, so nothing is stored.
    EXPECT_TRUE(numeros().isEmpty());
}

TEST_F(MorvaneFormaDePagoTest, ChangeComparesTheOtherPaymentsWithTheNewAmount)
{
    pago(1, "009", "", "", nullptr, "1200.00");
    pago(2, "011", "", "", "2010-05-01", "1000.00");
    auto ventana = lista();
    // Row 1 is payment 2, the 011 one, so the detail opens loaded with its means and date.
    control<QTableView>(*ventana, "GrdFormaPago")->selectRow(1);
    abreDetalle(*ventana, "CmdModifica", [&](FrmFormaDePagoDET& detalle) {
        EXPECT_EQ(control<QComboBox>(detalle, "CboOperacion")->currentText().left(3), s("011"));
        EXPECT_EQ(control<QLineEdit>(detalle, "MskFechaOper")->text(), s("01/05/2010"));
        escribe(detalle, "TxtMontoOper", "1300.01");
        responder.clear();
        acepta(detalle);
        // The other payment's 1200.00 plus 1300.01 is over 2,500.00. Only the start of the message
        // is compared.
        EXPECT_EQ(ultimaCaja(responder).text.left(40), s(Supera).left(40));
        escribe(detalle, "TxtMontoOper", "1300");
        acepta(detalle);
        // A successful change closes the dialog, unlike an entry in NUEVO mode.
        EXPECT_FALSE(detalle.isVisible());
    });
    EXPECT_EQ(columna("Mto_operac", 2), s("1300.00"));
    EXPECT_EQ(numeros(), (QStringList{s("1"), s("2")}));
}

// An entity type the user chooses, by a click or an arrow, is a change as a
// typed one is: the window manager's close asks before it is thrown away.
TEST_F(MorvaneFormaDePagoTest, AnEntityTypeChosenByTheUserIsAChange)
{
    auto ventana = lista();
    contexto.sModoDetalle = QStringLiteral("NUEVO");
    for (const bool flecha : {false, true}) {
        abreDetalle(*ventana, "CmdNuevo", [&](FrmFormaDePagoDET& detalle) {
            elige(detalle, "CboOperacion", "001");
            auto* banco = control<QRadioButton>(detalle, "optEntidad_1");
            banco->click();
            // Marking saved after the first choice makes only the second choice, by click or by
            // arrow, count as an unsaved change.
            ui::markSaved(detalle);
            if (flecha) {
                banco->setFocus(Qt::TabFocusReason);
                QTest::keyClick(banco, Qt::Key_Down);
            } else {
                auto* caja = control<QRadioButton>(detalle, "optEntidad_2");
                // The click lands near the left edge of the option rather than its centre.
                QTest::mouseClick(caja, Qt::LeftButton, Qt::NoModifier, QPoint(6, caja->height() / 2));
            }
            ASSERT_FALSE(banco->isChecked()) << flecha;
            // The lambda reports the first option's state so the check's message can show it.
            expectWayOut(detalle, WayOut::Close, WayOutTakes::AsksToLeave, responder,
                         [banco] { return QString::number(banco->isChecked()); }, flecha ? "arrow" : "click");
        });
    }
}

// A reader hears each kind of entity ("Bancos", ...) within "Entidad", the
// list it narrows, as Qt ties the option to it.
TEST_F(MorvaneFormaDePagoTest, EachEntityTypeIsHeardWithinEntidad)
{
    auto ventana = lista();
    contexto.sModoDetalle = QStringLiteral("NUEVO");
    abreDetalle(*ventana, "CmdNuevo", [&](FrmFormaDePagoDET& detalle) {
        for (const char* tipo : {"optEntidad_1", "optEntidad_2", "optEntidad_3", "optEntidad_4"})
            EXPECT_EQ(heardWithin(*control<QRadioButton>(detalle, tipo)), QStringList{s("Entidad")}) << tipo;
    });
}

TEST_F(MorvaneFormaDePagoTest, MeansRulesForEntitiesNumbersAndPending)
{
    auto ventana = lista();
    contexto.sModoDetalle = QStringLiteral("NUEVO");
    abreDetalle(*ventana, "CmdNuevo", [&](FrmFormaDePagoDET& detalle) {
        // Only the entities that may be chosen, by type; no EDPYME for a deposit.
        elige(detalle, "CboOperacion", "001");
        // Type 4 is disabled for a deposit; per the parameters above it is the EDPYME type.
        EXPECT_FALSE(control<QRadioButton>(detalle, "optEntidad_4")->isEnabled());
        control<QRadioButton>(detalle, "optEntidad_1")->click();
        auto* bancos = control<QComboBox>(detalle, "CboBancos");
        // Of the three type 1 entities, 03 is not eligible, which leaves 02 and 99.
        EXPECT_EQ(bancos->count(), 2);
        EXPECT_EQ(bancos->itemText(0).trimmed(), s("02  BCP"));
        control<QRadioButton>(detalle, "optEntidad_2")->click();
        EXPECT_EQ(bancos->count(), 1);

        // A card without entity needs number and date.
        elige(detalle, "CboOperacion", "013");
        EXPECT_FALSE(bancos->isEnabled());
        EXPECT_TRUE(control<QLineEdit>(detalle, "TxtNroOper")->isEnabled());
        escribe(detalle, "TxtMontoOper", "15");
        responder.clear();
        acepta(detalle);
        // The number is checked before the date, so each accept shows the first missing field.
        EXPECT_EQ(ultimaCaja(responder).text, s("Debe registrar el número de la operación"));
        escribe(detalle, "TxtNroOper", "7788");
        responder.clear();
        acepta(detalle);
        EXPECT_EQ(ultimaCaja(responder).text, s("Debe registrar la fecha de operación"));
        escribe(detalle, "MskFechaOper", "31121849");
        // The date box appears on leaving the field, before any accept.
        EXPECT_EQ(ultimaCaja(responder).text, s("La fecha de operación no es válida"));
        escribe(detalle, "MskFechaOper", "16062010");
        EXPECT_EQ(ultimaCaja(responder).text, s("La fecha de operación no puede ser mayor a la fecha del sistema"));
        escribe(detalle, "MskFechaOper", "15062010");
        responder.clear();
        acepta(detalle);
        EXPECT_EQ(ultimaCaja(responder).text, s(Grabado));

        // Pending needs nothing and stores no amount.
        elige(detalle, "CboOperacion", "098");
        // Pending disables the amount field, and the payment is stored as "0.00" with no date.
        EXPECT_FALSE(control<QLineEdit>(detalle, "TxtMontoOper")->isEnabled());
        responder.clear();
        acepta(detalle);
        EXPECT_EQ(ultimaCaja(responder).text, s(Grabado));
    });
    // Payment 1 is the 013 card, stored without a bank. Payment 2 is the pending one.
    EXPECT_EQ(columna("Cod_banco", 1), QString());
    EXPECT_EQ(columna("Num_operac", 1), s("7788"));
    EXPECT_EQ(columna("Fec_operac", 1), s("15/06/2010"));
    EXPECT_EQ(columna("Mto_operac", 2), s("0.00"));
    EXPECT_EQ(columna("Fec_operac", 2), QString());
}

// The payment typed with the keyboard: an arrow chooses the entity type
// (and its entities), a click into the empty date types from its start,
// and Escape leaves the typed payment alone: only "Salir" discards it.
TEST_F(MorvaneFormaDePagoTest, TheKeyboardChoosesTheEntityTypeAndEscapeKeepsThePayment)
{
    auto ventana = lista();
    contexto.sModoDetalle = QStringLiteral("NUEVO");
    abreDetalle(*ventana, "CmdNuevo", [&](FrmFormaDePagoDET& detalle) {
        elige(detalle, "CboOperacion", "003");
        auto* bancos = control<QRadioButton>(detalle, "optEntidad_1");
        auto* municipales = control<QRadioButton>(detalle, "optEntidad_2");
        bancos->setFocus(Qt::TabFocusReason);
        // Arrow keys move the check between entity types and reload the entity list: type 2 lists
        // one entity, type 1 lists two.
        QTest::keyClick(bancos, Qt::Key_Right);
        EXPECT_TRUE(municipales->isChecked());
        EXPECT_EQ(control<QComboBox>(detalle, "CboBancos")->count(), 1);
        QTest::keyClick(municipales, Qt::Key_Left);
        EXPECT_TRUE(bancos->isChecked());
        EXPECT_EQ(control<QComboBox>(detalle, "CboBancos")->count(), 2);

        auto* fecha = control<QLineEdit>(detalle, "MskFechaOper");
        // The click lands near the right end of the empty date, yet typing still fills it from its
        // first position.
        QTest::mouseClick(fecha, Qt::LeftButton, Qt::NoModifier, QPoint(fecha->width() - 4, fecha->height() / 2));
        QTest::keyClicks(fecha, s("15062010"));
        EXPECT_EQ(fecha->text(), s("15/06/2010"));

        responder.clear();
        detalle.show();
        // Escape neither closes the dialog nor clears the date, and it shows no box.
        QTest::keyClick(fecha, Qt::Key_Escape);
        EXPECT_TRUE(detalle.isVisible());
        EXPECT_EQ(fecha->text(), s("15/06/2010"));
        EXPECT_TRUE(responder.boxes().isEmpty());
        // Salir hides the dialog without storing, so the table stays empty.
        control<QPushButton>(detalle, "CmdSalir")->click();
        EXPECT_TRUE(detalle.isHidden());
    });
    EXPECT_TRUE(numeros().isEmpty());
}

// Tab over the empty operation date shows its box while the focus is still
// in the date, before Qt moves it on: a screen reader then hears the next
// field once, not again after the box.
TEST_F(MorvaneFormaDePagoTest, TabOverTheEmptyDateShowsItsBoxBeforeTheFocusMovesOn)
{
    auto ventana = lista();
    contexto.sModoDetalle = QStringLiteral("NUEVO");
    abreDetalle(*ventana, "CmdNuevo", [&](FrmFormaDePagoDET& detalle) {
        elige(detalle, "CboOperacion", "011");
        auto* fecha = control<QLineEdit>(detalle, "MskFechaOper");
        fecha->setFocus(Qt::TabFocusReason);
        QCoreApplication::processEvents();
        responder.clear();
        QTest::keyClick(fecha, Qt::Key_Tab);
        QCoreApplication::processEvents();
        ASSERT_EQ(responder.boxes().size(), 1);
        EXPECT_EQ(responder.boxes().at(0).text, s("Debe registrar la fecha de operación"));
        // The box was shown while focus was still in the date. Only afterwards did focus reach the
        // amount, the next enabled field for 011.
        EXPECT_EQ(responder.focusAtBoxes().at(0), fecha);
        EXPECT_EQ(QApplication::focusWidget(), control<QWidget>(detalle, "TxtMontoOper"));
    });
}

// A payment typed with the keyboard alone: Enter moves on from every
// field, from the entity types as well, as Tab does.
TEST_F(MorvaneFormaDePagoTest, EnterMovesOnFromEveryFieldOfThePayment)
{
    contexto.sModoDetalle = QStringLiteral("NUEVO");
    // The windows are built directly rather than through abreDetalle, so the detail is driven
    // without a modal loop. Form_Load is called by hand.
    FrmFormaDePago ventana(contexto, nullptr, compraDe("2,500.00"));
    ventana.Form_Load();
    for (const Qt::Key avanza : {Qt::Key_Return, Qt::Key_Tab}) {
        // Each pass builds a new detail over the same list window: the first moves on with Return,
        // the second with Tab.
        FrmFormaDePagoDET detalle(contexto, ventana);
        detalle.Form_Load();
        muestra(detalle);
        const auto siguiente = [avanza] {
            QTest::keyClick(QApplication::focusWidget(), avanza);
            QCoreApplication::processEvents();
        };
        auto* medio = control<QComboBox>(detalle, "CboOperacion");
        medio->setFocus(Qt::TabFocusReason);
        // Down arrows walk the focused combo to means 003. The loop stops at the last item if 003
        // is missing.
        while (!medio->currentText().startsWith(s("003")) && medio->currentIndex() + 1 < medio->count())
            QTest::keyClick(medio, Qt::Key_Down);
        ASSERT_TRUE(medio->currentText().startsWith(s("003")));
        siguiente();
        auto* bancos = control<QRadioButton>(detalle, "optEntidad_1");
        ASSERT_EQ(QApplication::focusWidget(), bancos);
        // Space checks the focused option. Without a checked type the entity list would have
        // nothing to move to.
        QTest::keyClick(bancos, Qt::Key_Space);
        ASSERT_TRUE(bancos->isChecked());
        siguiente();
        auto* entidad = control<QComboBox>(detalle, "CboBancos");
        ASSERT_EQ(QApplication::focusWidget(), entidad);
        QTest::keyClick(entidad, Qt::Key_Down);
        for (const auto& [campo, texto] : {std::pair{"TxtNroOper", "7788"}, std::pair{"MskFechaOper", "15062010"},
                                           std::pair{"TxtMontoOper", "150"}}) {
            siguiente();
            ASSERT_EQ(QApplication::focusWidget(), control<QWidget>(detalle, campo)) << campo;
            QTest::keyClicks(QApplication::focusWidget(), s(texto));
        }
        siguiente();
        EXPECT_EQ(QApplication::focusWidget(), control<QWidget>(detalle, "CmdAceptar"));
        responder.clear();
        acepta(detalle);
        EXPECT_EQ(ultimaCaja(responder).text, s(Grabado));

        ASSERT_EQ(numeros(), QStringList{s("1")});
        EXPECT_EQ(columna("Cod_pago", 1), s("003"));
        EXPECT_EQ(columna("Cod_banco", 1), s("02"));
        EXPECT_EQ(columna("Num_operac", 1), s("7788"));
        EXPECT_EQ(columna("Fec_operac", 1), s("15/06/2010"));
        EXPECT_EQ(columna("Mto_operac", 1), s("150.00"));
        // Clearing the table lets the second pass again expect payment number 1.
        base.execute(QStringLiteral("DELETE FROM TMP_FORMA_PAGO"));
    }
}

TEST_F(MorvaneFormaDePagoTest, PurchaseWithinTheLimitOffersFewMeans)
{
    const auto codigos = [&](bool excede) {
        // The context flag is set to true in both calls, so only the purchase's callback varies
        // between them.
        contexto.bExcedeMonto = true;
        ModFormaPago::Compra compra = compraDe("2,500.00");
        compra.excedeMonto = [excede] { return excede; };
        FrmFormaDePago ventana(contexto, nullptr, compra);
        ventana.Form_Load();
        QStringList lista;
        contexto.sModoDetalle = QStringLiteral("NUEVO");
        FrmFormaDePagoDET detalle(contexto, ventana);
        detalle.Form_Load();
        auto* medios = control<QComboBox>(detalle, "CboOperacion");
        for (int item = 0; item < medios->count(); ++item)
            lista << medios->itemText(item).left(3);
        return lista;
    };
    // When the purchase does not exceed the amount, only these six means are offered; when it
    // does, nine are.
    EXPECT_EQ(codigos(false), (QStringList{s("001"), s("003"), s("007"), s("009"), s("011"), s("098")}));
    EXPECT_EQ(codigos(true).size(), 9);
}

} // namespace
