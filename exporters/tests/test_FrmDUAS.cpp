// The DUA list of the declaration, the deletion of a DUA and the dialog
// "Registro de DUAS".

#include "DUAS.h"
#include "FrmDUAS.h"
#include "TamblinTest.h"
#include "WindowCheck.h"
#include "WindowFocusMoves.h"
#include "WindowWaysOut.h"
#include "clock/Clock.h"
#include "controls/DataControl.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <QTest>
#include <gmock/gmock.h>

using namespace prueba;

namespace {

// Fixture for the DUA dialog. It fixes the clock at 20/11/2017, prepares the installation, and
// declares period 201710 in NUEVO mode.
class FrmDUASTest : public TamblinTest {
protected:
    FrmDUASTest()
    {
        sysclock::setForTests([] { return QDateTime(QDate(2017, 11, 20), QTime(9, 0)); });
        instalacion.prepare(contexto);
        contexto.sRuc = s("20100066603");
        contexto.sPeriodo = s("201710");
        contexto.sAccion = s("NUEVO");
    }
    ~FrmDUASTest() override { sysclock::setForTests({}); }

    std::unique_ptr<FrmDUAS> abre(DUAS::FilaDUA fila = {})
    {
        // The reload callback counts how often the dialog asks the list to refresh, and refills
        // datos, cuenta and total the way the list window would.
        auto ventana = std::make_unique<FrmDUAS>(contexto, nullptr, std::move(fila), [this] {
            ++recargas;
            DUAS::Carga_DUA(contexto, datos, cuenta, total);
        });
        // Form_Load runs before show so the window is filled when it appears.
        ventana->Form_Load();
        ventana->show();
        return ventana;
    }

    void llena(FrmDUAS& v, const char* aduana, const char* correlativo, const char* embarque, const char* regular,
               const char* fob)
    {
        // Clearing first means an empty customs code leaves no choice selected. If several items
        // start with the code, the last one wins.
        auto* combo = control<QComboBox>(v, "CboAduanas");
        combo->setCurrentIndex(-1);
        for (int i = 0; i < combo->count(); ++i)
            if (*aduana && combo->itemText(i).startsWith(s(aduana)))
                combo->setCurrentIndex(i);
        control<QLineEdit>(v, "TxtCorrelativo")->setText(s(correlativo));
        control<QLineEdit>(v, "mskFecha_Emb")->setText(s(embarque));
        control<QLineEdit>(v, "mskFecha_DUA")->setText(s(regular));
        control<QLineEdit>(v, "TxtValor_FOB")->setText(s(fob));
    }

    void acepta(FrmDUAS& v) { QTest::mouseClick(control<QPushButton>(v, "CmdAceptar"), Qt::LeftButton); }

    // Counts the rows actually written to the DUA table, whatever the dialog reports.
    qint64 duas() { return base.scalar(s("SELECT count(*) FROM TMP_F0463DUA")).toLongLong(); }

    // datos, cuenta and total receive what Carga_DUA loads on each reload. recargas counts those
    // reloads.
    controls::DataControl datos;
    QLabel cuenta;
    QLabel total;
    int recargas = 0;
};

TEST_F(FrmDUASTest, NewDuaIsSavedAndTheDialogStaysOpenForTheNext)
{
    auto v = abre();
    EXPECT_EQ(v->windowTitle(), s("Registro de DUAS"));
    // For period 201710 the year comes from the period and is locked.
    EXPECT_EQ(control<QLineEdit>(*v, "TxtAnho")->text(), s("2017"));
    EXPECT_FALSE(control<QLineEdit>(*v, "TxtAnho")->isEnabled());

    llena(*v, "145", "81", "05/10/2017", "20/10/2017", "2500.5");
    acepta(*v);

    ASSERT_EQ(responder.boxes().size(), 1);
    EXPECT_EQ(responder.boxes().constFirst().text, s("La información fue grabada satisfactoriamente. "));
    EXPECT_EQ(responder.boxes().constFirst().title, s("Registro de DUAS"));
    const db::Recordset fila = base.query(
        s("SELECT num_dua, Mto_FOB, Aduana, strftime('%d/%m/%Y', fec_dua), strftime('%d/%m/%Y', fec_embarque) FROM TMP_F0463DUA"));
    ASSERT_EQ(fila.recordCount(), 1);
    // The number joins customs code 145, year 2017 and the correlative padded to six digits
    // (000081).
    EXPECT_EQ(fila.valueAt(0, 0).toString(), s("1452017000081"));
    // The FOB value is stored with two decimals: "2500.5" becomes "2500.50".
    EXPECT_EQ(fila.valueAt(0, 1).toString(), s("2500.50"));
    EXPECT_EQ(fila.valueAt(0, 2).toString(), s("MOLLENDO - MATARANI"));
    EXPECT_EQ(fila.valueAt(0, 3).toString(), s("20/10/2017"));
    EXPECT_EQ(fila.valueAt(0, 4).toString(), s("05/10/2017"));

    EXPECT_TRUE(v->isVisible());
    // After a save the dialog stays open and clears its fields, except the year, which still
    // matches the period.
    EXPECT_EQ(control<QComboBox>(*v, "CboAduanas")->currentIndex(), -1);
    EXPECT_EQ(control<QLineEdit>(*v, "TxtCorrelativo")->text(), QString());
    EXPECT_EQ(control<QLineEdit>(*v, "mskFecha_Emb")->displayText(), s("__/__/____"));
    EXPECT_EQ(control<QLineEdit>(*v, "TxtAnho")->text(), s("2017"));
    EXPECT_EQ(recargas, 1);
    EXPECT_EQ(cuenta.text(), s("Cantidad de registros: 1"));
    // The total label groups thousands: 2500.50 shows as "2,500.50".
    EXPECT_EQ(total.text(), s("2,500.50"));
    EXPECT_EQ(datos.recordset().recordCount(), 1);

    v->grab().save(s("/tmp/frmduas.png"));
    EXPECT_THAT(checkWindow(*v), ::testing::IsEmpty());
}

// One refused entry. An empty string leaves that field empty (for customs, no choice), and mensaje
// and titulo are the expected box.
struct CasoDialogo {
    const char* aduana;
    const char* correlativo;
    const char* embarque;
    const char* regular;
    const char* fob;
    const char* mensaje;
    const char* titulo;
};

TEST_F(FrmDUASTest, ChecksRefuseAndWriteNothing)
{
    // The cases are listed in the order the dialog checks them. Titles vary between "Error" and
    // the dialog's own title, so both are checked.
    const CasoDialogo casos[] = {
        {"", "81", "05/10/2017", "20/10/2017", "10", "Debe seleccionar la Aduana correspondiente", "Error"},
        {"145", "", "05/10/2017", "20/10/2017", "10", "Debe registre el número correlativo", "Error"},
        {"145", "000", "05/10/2017", "20/10/2017", "10", "Debe registre el número correlativo correctamente", "Error"},
        {"145", "81", "05/11/2017", "20/11/2017", "10",
         "La fecha de embarque debe pertenecer al periodo de la declaración que está declarando", "Registro de DUAS"},
        {"145", "81", "05/10/2017", "04/10/2017", "10", "La fecha de regularización no debe ser menor a la fecha de embarque",
         "Error"},
        {"145", "81", "05/10/2017", "", "10", "Debe registrar la fecha de regularización", "Registro de DUAS"},
        {"145", "81", "05/10/2017", "20/10/2017", "", "Debe registrar la base imponible", "Error"},
        {"145", "81", "05/10/2017", "20/10/2017", "0.00", "Debe registrar el valor FOB correctamente", "Registro de DUAS"},
    };
    // One dialog serves every case. llena overwrites every field, so no case inherits the previous
    // one's values.
    auto v = abre();
    for (const CasoDialogo& caso : casos) {
        responder.clear();
        llena(*v, caso.aduana, caso.correlativo, caso.embarque, caso.regular, caso.fob);
        acepta(*v);
        ASSERT_EQ(responder.boxes().size(), 1) << caso.mensaje;
        EXPECT_EQ(responder.boxes().constFirst().text, s(caso.mensaje));
        EXPECT_EQ(responder.boxes().constFirst().title, s(caso.titulo));
    }
    // No refused case writes a row or asks for a reload.
    EXPECT_EQ(duas(), 0);
    EXPECT_EQ(recargas, 0);

    // A regularisation in a later period is fine; the same number twice is not.
    responder.clear();
    // Embarkation must fall in the declared period, but regularisation may fall later: 02/11/2017
    // is accepted.
    llena(*v, "145", "81", "05/10/2017", "02/11/2017", "10");
    acepta(*v);
    EXPECT_EQ(duas(), 1);
    responder.clear();
    // "000081" pads to the same number as "81", so this counts as a duplicate even with other
    // dates and value.
    llena(*v, "145", "000081", "06/10/2017", "06/10/2017", "20");
    acepta(*v);
    ASSERT_EQ(responder.boxes().size(), 1);
    EXPECT_EQ(responder.boxes().constFirst().text, s("La DUA ya fue registrada"));
    EXPECT_EQ(responder.boxes().constFirst().title, s("Error"));
    EXPECT_EQ(duas(), 1);
    EXPECT_TRUE(v->isVisible());
}

TEST_F(FrmDUASTest, YearAroundTheTurnOfTheYear)
{
    // For December 2009 declared on 01/02/2010, the year is left open and must be typed.
    contexto.sPeriodo = s("200912");
    sysclock::setForTests([] { return QDateTime(QDate(2010, 2, 1), QTime(9, 0)); });
    auto v = abre();
    auto* anho = control<QLineEdit>(*v, "TxtAnho");
    EXPECT_TRUE(anho->isEnabled());
    EXPECT_EQ(anho->text(), QString());

    llena(*v, "145", "45", "05/12/2009", "06/12/2009", "10");
    anho->setText(s("2011"));
    acepta(*v);
    ASSERT_EQ(responder.boxes().size(), 1);
    // Only the period's year or the next one is accepted, so 2011 is refused.
    EXPECT_EQ(responder.boxes().constFirst().text, s("El año de la DUA que debe registrar es el 2009 o el  2010"));

    for (const char* bueno : {"2010", "2009"}) {
        llena(*v, "145", "45", "05/12/2009", "06/12/2009", "10");
        anho->setText(s(bueno));
        acepta(*v);
        // December empties the year for the next DUA.
        EXPECT_EQ(anho->text(), QString());
    }
    // Both accepted DUAs are stored, differing only in the year part.
    EXPECT_EQ(db::Recordset::textOf(base.scalar(s("SELECT group_concat(num_dua) FROM (SELECT num_dua FROM TMP_F0463DUA ORDER BY 1)"))),
              s("1452009000045,1452010000045"));
}

// The field a check names, or keeps the focus in, after its box takes the
// right value typed at once in place of the refused one.
TEST_F(FrmDUASTest, TheFieldACheckRefusesTakesTheRightValueTypedAtOnce)
{
    contexto.sPeriodo = s("200912");
    sysclock::setForTests([] { return QDateTime(QDate(2010, 2, 1), QTime(9, 0)); });
    // Each case names the field refused, a value it refuses, and a valid value to type next.
    const struct {
        const char* campo;
        const char* rechazado;
        const char* tecleo;
        bool porEnter;   // its own Enter check, else "&Aceptar"'s
    } casos[] = {{"TxtAnho", "2011", "2010", false},
                 {"TxtCorrelativo", "000000", "45", false},
                 {"TxtValor_FOB", "0", "1234.5", true}};
    for (const auto& [campo, rechazado, tecleo, porEnter] : casos) {
        // A new dialog per case, so focus and selection left by one case cannot help the next.
        auto v = abre();
        showActive(*v);
        llena(*v, "145", "45", "05/12/2009", "06/12/2009", "10");
        // A valid year, so only the field under test is refused.
        control<QLineEdit>(*v, "TxtAnho")->setText(s("2009"));
        auto* refusado = control<QLineEdit>(*v, campo);
        refusado->setFocus();
        refusado->setText(s(rechazado));
        // This responder takes the activation as a real box would, so the test also covers how the
        // field gets its focus back.
        ActivatingResponder respuestas(RecordingResponder::BoxCheck::Unchecked);
        if (porEnter)
            QTest::keyClick(refusado, Qt::Key_Return);
        else
            acepta(*v);
        // Lets the focus return from the box before checking it.
        QCoreApplication::processEvents();
        ASSERT_EQ(respuestas.boxes().size(), 1) << campo;
        ASSERT_TRUE(refusado->hasFocus()) << campo;
        // keyClicks types at the cursor. The field ends with only the new value only if the
        // refused text was selected and gets replaced.
        QTest::keyClicks(refusado, s(tecleo));
        EXPECT_EQ(refusado->text(), s(tecleo)) << campo;
    }
}

TEST_F(FrmDUASTest, ChangeKeepsTheNumberAndCloses)
{
    base.execute(s("INSERT INTO TMP_F0463DUA VALUES ('1452017000081', '2017-10-20', '2017-10-05', '2500.50', 'MOLLENDO - MATARANI')"));
    contexto.sAccion = s("MODIFICA");
    // The row holds customs code, year, correlative, regularisation date, embarkation date and FOB
    // value, as the list passes them.
    auto v = abre({s("145"), s("2017"), s("000081"), s("20/10/2017"), s("05/10/2017"), s("2500.50")});
    // In MODIFICA mode the customs office and the correlative are locked, so the DUA number cannot
    // change.
    EXPECT_FALSE(control<QComboBox>(*v, "CboAduanas")->isEnabled());
    EXPECT_FALSE(control<QLineEdit>(*v, "TxtCorrelativo")->isEnabled());
    EXPECT_TRUE(control<QComboBox>(*v, "CboAduanas")->currentText().startsWith(s("145")));
    // A grouped value is accepted and stored as 1200.50.
    control<QLineEdit>(*v, "TxtValor_FOB")->setText(s("1,200.5"));
    control<QLineEdit>(*v, "mskFecha_DUA")->setText(s("25/10/2017"));
    acepta(*v);
    EXPECT_FALSE(v->isVisible());
    // Unlike a new DUA, a saved change closes the dialog as Accepted.
    EXPECT_EQ(v->result(), QDialog::Accepted);
    EXPECT_EQ(db::Recordset::textOf(base.scalar(s("SELECT Mto_FOB || ' ' || strftime('%d/%m/%Y', fec_dua) FROM TMP_F0463DUA"))),
              s("1200.50 25/10/2017"));
}

TEST_F(FrmDUASTest, DeletionAsksAndKeepsADuaInUse)
{
    base.execute(s("INSERT INTO TMP_F0463DUA VALUES ('2352017000012', '2017-10-20', '2017-10-05', '10.00', 'X'),"
                   " ('1452017000081', '2017-10-20', '2017-10-05', '20.00', 'Y')"));
    // This export row refers to the first DUA, which makes it a DUA in use.
    base.execute(s("INSERT INTO TMP_F0463EXPORTA (Doc_id_d, PeriodoCDP, Num_correl, Num_Dua) VALUES ('20100066603', '201710', 1, '2352017000012')"));

    responder.nextAnswer(ui::Answer::No);
    // Answering No leaves both rows and returns false.
    EXPECT_FALSE(DUAS::Elimina_DUAS(contexto, s("1452017000081")));
    ASSERT_EQ(responder.boxes().size(), 1);
    const ui::MessageBoxRequest pregunta = responder.boxes().constFirst();
    EXPECT_EQ(pregunta.text, s("¿Está seguro de Eliminar?. Esta información no podrá ser recuperada"));
    EXPECT_EQ(pregunta.title, s("Eliminar Registro"));
    EXPECT_EQ(pregunta.buttons, ui::Buttons::YesNo);
    EXPECT_EQ(pregunta.defaultButton, 1);
    EXPECT_EQ(duas(), 2);

    responder.clear();
    responder.nextAnswer(ui::Answer::Yes);
    EXPECT_FALSE(DUAS::Elimina_DUAS(contexto, s("2352017000012")));
    // The question comes first and the refusal second, so the refusal is the second box.
    ASSERT_EQ(responder.boxes().size(), 2);
    EXPECT_EQ(responder.boxes()[1].text,
              s("No se eliminó la DUA: 2352017000012. Esta DUA se viene utilizando en los Comprobantes de Exportaciones"));
    EXPECT_EQ(responder.boxes()[1].title, s("Mensaje"));
    EXPECT_EQ(duas(), 2);

    responder.nextAnswer(ui::Answer::Yes);
    EXPECT_TRUE(DUAS::Elimina_DUAS(contexto, s("1452017000081")));
    EXPECT_EQ(duas(), 1);

    // Reloading after the deletion shows only the remaining DUA and its 10.00 total.
    DUAS::Carga_DUA(contexto, datos, cuenta, total);
    EXPECT_EQ(cuenta.text(), s("Cantidad de registros: 1"));
    EXPECT_EQ(total.text(), s("10.00"));
    base.execute(s("DELETE FROM TMP_F0463DUA"));
    DUAS::Carga_DUA(contexto, datos, cuenta, total);
    // With no rows, both labels are emptied rather than showing zero.
    EXPECT_EQ(cuenta.text(), QString());
    EXPECT_EQ(total.text(), QString());
}

} // namespace

namespace {

TEST_F(FrmDUASTest, FieldsPadTheCorrelativeFilterKeysAndCheckDatesOnEnter)
{
    auto v = abre();
    v->activateWindow();
    // Focus-dependent behaviour needs an active window.
    ASSERT_TRUE(QTest::qWaitForWindowActive(v.get()));
    auto* correlativo = control<QLineEdit>(*v, "TxtCorrelativo");
    auto* fob = control<QLineEdit>(*v, "TxtValor_FOB");
    auto* embarque = control<QLineEdit>(*v, "mskFecha_Emb");

    correlativo->setFocus();
    // The correlative takes digits only, so "a" is dropped.
    QTest::keyClicks(correlativo, s("4a5"));
    EXPECT_EQ(correlativo->text(), s("45"));
    fob->setFocus();
    // Leaving the correlative pads it to six digits.
    EXPECT_EQ(correlativo->text(), s("000045"));

    EXPECT_EQ(fob->text(), s("0.00"));
    EXPECT_EQ(fob->maxLength(), 13) << "as typed";
    fob->clear();
    // The letter and the second point are dropped, and leaving two decimals shows "12.50".
    QTest::keyClicks(fob, s("12x.5.0"));
    EXPECT_EQ(fob->text(), s("12.50"));
    QTest::keyClick(fob, Qt::Key_Return);
    EXPECT_TRUE(responder.boxes().isEmpty());
    embarque->setFocus();
    EXPECT_EQ(fob->text(), s("12.50"));
    // The limit grows to 16 once the value is shown with thousands separators.
    EXPECT_EQ(fob->maxLength(), 16) << "as shown grouped";

    // The box takes the activation; the date refused keeps the focus and
    // gets it back with its text ready to type over.
    ActivatingResponder respuestas;
    embarque->setText(s("05/11/2017"));
    embarque->setFocus();
    QTest::keyClick(embarque, Qt::Key_Return);
    ASSERT_EQ(respuestas.boxes().size(), 1);
    EXPECT_EQ(respuestas.boxes().constFirst().text,
              s("La fecha de embarque debe pertenecer al periodo de la declaración que está declarando"));
    QCoreApplication::processEvents();
    EXPECT_TRUE(embarque->hasFocus());
    EXPECT_EQ(embarque->selectedText(), s("05/11/2017"));
    // Getting the activation back does not run the check again, so there is still one box.
    EXPECT_EQ(respuestas.boxes().size(), 1);
}

} // namespace
