// The entry fields of the export detail window: amounts edited plain and
// shown grouped, limits, soles at the window's rate, zero fill, key filters,
// the DUA line, the date check on Enter, paste refusal and tourist prices.

#include "FormatoCeldas.h"
#include "FrmTipoExpPrueba.h"

#include <QApplication>
#include <QClipboard>
#include <QFocusEvent>

namespace prueba {
namespace {

using ::testing::IsEmpty;

// Adds helpers on top of FrmTipoExpTest that drive a QLineEdit of the open window by synthetic
// focus events and typed keys, so each field's focus-in and focus-out handling runs as it would on
// Tab.
class CamposTipoExpTest : public FrmTipoExpTest {
protected:
    // Looks a field up by its object name through control<QLineEdit>, so every helper and test
    // refers to a field by the name the window gives it.
    QLineEdit* campo(FrmTipoExp& v, const char* nombre) { return control<QLineEdit>(v, nombre); }

    void enfoca(QLineEdit* c)
    {
        // The event goes straight to the field with sendEvent, so the field's focus-in handling
        // runs even when the window is not active; TabFocusReason makes it an entry by Tab.
        QFocusEvent evento(QEvent::FocusIn, Qt::TabFocusReason);
        QApplication::sendEvent(c, &evento);
    }
    void deja(QLineEdit* c)
    {
        // Leaving is sent the same way; the tests check the formatting done on leaving, such as
        // grouping, decimals and zero fill, right after this.
        QFocusEvent evento(QEvent::FocusOut, Qt::TabFocusReason);
        QApplication::sendEvent(c, &evento);
    }
    // Focus, the keys typed, and the field left.
    QString escribe(QLineEdit* c, const char* teclas, bool dejar = true)
    {
        // Focusing first lets the field switch to its editing form before it is emptied; selectAll
        // and del then clear it, so the keys replace the old text instead of adding to it. With
        // dejar false the field stays focused and the result is the text while editing.
        enfoca(c);
        c->selectAll();
        c->del();
        QTest::keyClicks(c, s(teclas));
        if (dejar)
            deja(c);
        return c->text();
    }
};

TEST_F(CamposTipoExpTest, AmountsAreEditedPlainAndShownGroupedOnceLeft)
{
    fijaReloj(QDate(2018, 6, 1));
    tasa("2017-10-14", "3.251");
    comprobante(1, "01");
    auto v = abre(1);
    struct Caso {
        const char* tecleado;
        const char* dejado;
        const char* enfocado;
    };
    // Each case gives the text typed, the text after leaving and the text after entering again. An
    // empty field stays empty when left but shows 0.00 when entered.
    const Caso casos[] = {
        {"9876.5", "9,876.50", "9876.50"},
        {"0.25", "0.25", "0.25"},
        {"", "", "0.00"},
        {"1234567.8", "1,234,567.80", "1234567.80"},
    };
    // Each field is paired with the type chosen just before its cases run. The same four cases
    // must hold under all four types.
    for (const auto& [nombre, tipo] : {std::pair{"txtMontoPagado", "13"}, std::pair{"TxtMto_FOB_Fact_Dolares", "01"},
                                       std::pair{"txtMontoPagadoSE", "07"}, std::pair{"TxtMto_FOB_Fact_Dolares1_0", "12"}}) {
        elige(*v, tipo);
        for (const Caso& caso : casos) {
            SCOPED_TRACE(std::string(nombre) + " " + caso.tecleado);
            QLineEdit* c = campo(*v, nombre);
            EXPECT_EQ(escribe(c, caso.tecleado), s(caso.dejado));
            enfoca(c);
            EXPECT_EQ(c->text(), s(caso.enfocado));
            EXPECT_EQ(c->selectedText(), c->text());
            EXPECT_EQ(c->maxLength(), 13);
            deja(c);
            EXPECT_EQ(c->maxLength(), 16);
        }
    }
    elige(*v, "13");
    QLineEdit* c = campo(*v, "txtMontoPagado");
    // A negative amount put in directly loses its sign on entering: -45.00 shows as 45.00.
    c->setText(s("-45.00"));
    enfoca(c);
    EXPECT_EQ(c->text(), s("45.00"));

    // A point in an empty field starts the amount; a second point and a letter go.
    EXPECT_EQ(escribe(c, ".", false), s("0."));
    // The cursor sits after the two characters of "0.", so the next digit goes into the decimals.
    EXPECT_EQ(c->cursorPosition(), 2);
    // Of ".5x." only the 5 is kept: the second point, the letter and the third point are all
    // dropped.
    QTest::keyClicks(c, s(".5x."));
    EXPECT_EQ(c->text(), s("0.5"));
    // None of these keys raised a message box.
    EXPECT_THAT(responder.boxes(), IsEmpty());
}

// Too many integer digits are cut at the limit and raise one Validación box. The service payment
// field has no such limit.
TEST_F(CamposTipoExpTest, AmountLimitsCutTheTextExceptForTheServicePayment)
{
    fijaReloj(QDate(2018, 6, 1));
    tasa("2017-10-14", "3.251");
    comprobante(1, "01");
    auto v = abre(1);
    elige(*v, "04");
    responder.clear();
    // The eleventh digit is refused: 12345678901 stays 1234567890, and a single box names the
    // limit of 10 integers and 2 decimals.
    EXPECT_EQ(escribe(campo(*v, "TxtMto_FOB_Fact_Dolares"), "12345678901", false), s("1234567890"));
    ASSERT_EQ(responder.boxes().size(), 1);
    EXPECT_EQ(responder.boxes()[0].text, s("Registre como máximo 10 enteros y 2 decimales"));
    EXPECT_EQ(responder.boxes()[0].title, s("Validación"));

    responder.clear();
    // The percentage field allows 3 integers, so the fourth digit of 4567 is refused with the
    // matching message.
    EXPECT_EQ(escribe(campo(*v, "TxtPorcentaje"), "4567", false), s("456"));
    ASSERT_EQ(responder.boxes().size(), 1);
    EXPECT_EQ(responder.boxes()[0].text, s("Registre como máximo 3 enteros y 2 decimales"));
    // When the field is left, 50 becomes 50.00. An empty field stays empty, not 0.00.
    EXPECT_EQ(escribe(campo(*v, "TxtPorcentaje"), "50"), s("50.00"));
    EXPECT_EQ(escribe(campo(*v, "TxtPorcentaje"), ""), QString());

    elige(*v, "07");
    responder.clear();
    // Under type 07 the service payment keeps all 11 digits and shows no box.
    EXPECT_EQ(escribe(campo(*v, "txtMontoPagadoSE"), "12345678901", false), s("12345678901"));
    EXPECT_THAT(responder.boxes(), IsEmpty());
}

// Soles are dollars times the rate of the receipt's date. When that day has no rate, the soles
// stay empty.
TEST_F(CamposTipoExpTest, FobInDollarsFollowsTheRateIntoSoles)
{
    tasa("2017-10-14", "3.712");
    comprobante(1, "01");
    comprobante(2, "01", "201710", "2017-10-15");   // a day without rate
    auto v = abre(1);
    elige(*v, "02");
    QLineEdit* soles = campo(*v, "TxtMto_FOB_Fact_Soles");
    escribe(campo(*v, "TxtMto_FOB_Fact_Dolares"), "250", false);
    // The soles field follows while the field is still being typed: 250 × 3.712 = 928, shown as
    // 928.00.
    EXPECT_EQ(soles->text(), s("928.00"));
    campo(*v, "TxtMto_FOB_Fact_Dolares")->clear();
    // Clearing the dollar field also clears the soles instead of showing 0.00.
    EXPECT_EQ(soles->text(), QString());
    elige(*v, "03");
    escribe(campo(*v, "TxtMto_FOB_Fact_Partes"), "100");
    // Under type 03 the parts field drives the same soles field: 100 × 3.712 = 371.20.
    EXPECT_EQ(soles->text(), s("371.20"));
    elige(*v, "12");
    escribe(campo(*v, "TxtMto_FOB_Fact_Dolares1_0"), "10");
    // Under type 12 the fields with suffix 1_0 pair the same way: 10 × 3.712 = 37.12.
    EXPECT_EQ(campo(*v, "TxtMto_FOB_Fact_Soles1_0")->text(), s("37.12"));

    // Receipt 2 is dated 2017-10-15, and only 2017-10-14 has a rate, so no soles are computed.
    auto sinTasa = abre(2);
    elige(*sinTasa, "01");
    escribe(campo(*sinTasa, "TxtMto_FOB_Fact_Dolares"), "250", false);
    EXPECT_EQ(campo(*sinTasa, "TxtMto_FOB_Fact_Soles")->text(), QString());
}

TEST_F(CamposTipoExpTest, CorrelativesQuantitiesAndKeyFilters)
{
    fijaReloj(QDate(2018, 6, 1));
    tasa("2017-10-14", "3.251");
    comprobante(1, "01");
    auto v = abre(1);
    struct Caso {
        const char* tipo;
        const char* nombre;
        const char* tecleado;
        const char* dejado;
    };
    // Correlatives are zero-filled to six digits (7 gives 000007), but an empty one stays empty.
    // Years and document numbers keep digits only: 2a0b1c7 gives 2017, and 12-34 gives 1234.
    // Quantities lose leading zeros: 0012 gives 12, and 05 gives 5.
    const Caso casos[] = {
        {"12", "TxtCorrelativo1_0", "7", "000007"}, {"12", "TxtCorrelativo1_1", "", ""},
        {"12", "TxtAnho1_0", "2a0b1c7", "2017"},    {"06", "TxtCtdMetal", "0012", "12"},
        {"06", "TxtNro_Constancia", "12-34", "1234"}, {"13", "TxtCtdPaq", "05", "5"},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nombre);
        elige(*v, caso.tipo);
        EXPECT_EQ(escribe(campo(*v, caso.nombre), caso.tecleado), s(caso.dejado));
    }
    elige(*v, "01");
    QLineEdit* correlativo = campo(*v, "TxtCorrelativo");
    // The test enables the correlative before typing; it then zero-fills like the others, so 7
    // becomes 000007.
    correlativo->setEnabled(true);
    EXPECT_EQ(escribe(correlativo, "7"), s("000007"));

    elige(*v, "13");
    // The document number fields are used after this payment option is clicked.
    control<QRadioButton>(*v, "optPagaTotalidad_1")->click();
    QLineEdit* numeroDoc = campo(*v, "txtNumDoc");
    // Left, the number is filled with zeros to its 20 characters.
    EXPECT_EQ(escribe(numeroDoc, "12 '3a"), s("00000000000000000123"));
    // Past 20 characters the rest is refused, so 24 digits keep the first 20 and need no zero
    // fill.
    EXPECT_EQ(escribe(numeroDoc, "123456789012345678901234"), s("12345678901234567890"));
    QLineEdit* serie = campo(*v, "txtNumSerie");
    // The series is upper-cased as it is typed, so f shows F while the field is still focused.
    EXPECT_EQ(escribe(serie, "f", false), s("F"));
    // The dash is dropped, so 0-1 adds only 01.
    QTest::keyClicks(serie, s("0-1"));
    EXPECT_EQ(serie->text(), s("F01"));
    QTest::keyClick(serie, Qt::Key_Backspace);
    EXPECT_EQ(serie->text(), s("F0"));
    // The series holds four characters: after F0, typing 234 keeps only 2 and 3, which gives F023.
    QTest::keyClicks(serie, s("234"));
    EXPECT_EQ(serie->text(), s("F023"));

    // The bank "99" takes names with a dash; the others only letters and digits.
    elige(*v, "07");
    auto* banco = control<QComboBox>(*v, "CboBanco");
    // The bank list gets an entry whose code is 99. It is chosen as the last row, so the dash rule
    // can be checked against it.
    banco->addItem(s("99      OTROS"));
    QLineEdit* operacion = campo(*v, "txtNumOpeBancaria");
    banco->setCurrentIndex(banco->count() - 1);
    // With bank 99 the dash stays, the quote goes, and letters are upper-cased: ab-1' gives AB-1.
    EXPECT_EQ(escribe(operacion, "ab-1'"), s("AB-1"));
    banco->setCurrentIndex(0);
    // With the first bank the dash goes too: ab-1' gives AB1.
    EXPECT_EQ(escribe(operacion, "ab-1'"), s("AB1"));
}

TEST_F(CamposTipoExpTest, DuaLineFillsTheFieldsAndTheNotesLineFreesThem)
{
    // The 13-digit DUA is shown split as 235, 2023 and 004567: customs code, year and correlative.
    dua("2352023004567");
    tasa("2017-10-14", "3.251");
    comprobante(1, "07");
    auto v = abre(1);
    elige(*v, "01");
    auto* lista = control<QListWidget>(*v, "LstDUA");
    // Row 0 is the extra first entry, and row 1 is the DUA. Its customs name is padded to 40
    // characters between the code and the year.
    ASSERT_EQ(lista->count(), 2);
    EXPECT_EQ(lista->item(1)->text(), s("235  : ") + s("MARITIMA DEL CALLAO").leftJustified(40) + s("  -  2023  -  004567"));
    lista->setCurrentRow(1);
    // The click handler is called directly after the row is chosen.
    v->LstDUA_Click();
    EXPECT_EQ(campo(*v, "TxtAduana")->text(), s("MARITIMA DEL CALLAO"));
    EXPECT_EQ(campo(*v, "TxtAnho")->text(), s("2023"));
    EXPECT_EQ(campo(*v, "TxtCorrelativo")->text(), s("004567"));
    // A DUA chosen from the list locks its year, correlative and customs list, so they cannot be
    // changed apart from it.
    EXPECT_FALSE(campo(*v, "TxtAnho")->isEnabled());
    EXPECT_FALSE(campo(*v, "TxtCorrelativo")->isEnabled());
    EXPECT_FALSE(control<QComboBox>(*v, "CboAduanas_2")->isEnabled());

    // Choosing row 0 clears and frees the fields again and hides the customs name.
    lista->setCurrentRow(0);
    v->LstDUA_Click();
    EXPECT_EQ(campo(*v, "TxtAnho")->text(), QString());
    EXPECT_EQ(campo(*v, "TxtCorrelativo")->text(), QString());
    EXPECT_TRUE(campo(*v, "TxtAnho")->isEnabled());
    EXPECT_TRUE(campo(*v, "TxtCorrelativo")->isEnabled());
    EXPECT_TRUE(control<QComboBox>(*v, "CboAduanas_2")->isEnabled());
    EXPECT_TRUE(campo(*v, "TxtAduana")->isHidden());
}

TEST_F(CamposTipoExpTest, EnterInADateBoxChecksTheDateAndKeepsTheFocusWhenItFails)
{
    // The clock, the work period and the receipt's issue date of 2023-10-20 set up the comparison
    // that Enter makes.
    fijaReloj(QDate(2023, 11, 20));
    contexto.sPeriodo = s("202310");
    comprobante(1, "01", "202310", "2023-10-20");
    auto v = abre(1);
    elige(*v, "06");
    QLineEdit* swap = campo(*v, "MskFechaSWAP");
    swap->setFocus();
    swap->setText(s("15/10/2023"));
    responder.clear();
    // 15/10/2023 is five days before the issue date. Return raises one Error box and leaves the
    // typed date as it is.
    QTest::keyClick(swap, Qt::Key_Return);
    ASSERT_EQ(responder.boxes().size(), 1);
    EXPECT_EQ(responder.boxes()[0].text,
              s("La fecha de ejecución swap no debe ser menor a la fecha de emisión del Comprobante "));
    EXPECT_EQ(responder.boxes()[0].title, s("Error"));
    EXPECT_EQ(swap->text(), s("15/10/2023"));

    // 21/10/2023 is after the issue date, so Return passes without a box.
    swap->setText(s("21/10/2023"));
    responder.clear();
    QTest::keyClick(swap, Qt::Key_Return);
    EXPECT_THAT(responder.boxes(), IsEmpty());
}

TEST_F(CamposTipoExpTest, PastesAreRefusedAndTouristPricesShowInParentheses)
{
    tasa("2017-10-14", "3.251");
    comprobante(1, "01");
    auto v = abre(1);
    elige(*v, "12");
    QClipboard* portapapeles = QApplication::clipboard();
    // The clipboard holds 999 for both paste keys.
    portapapeles->setText(s("999"));
    for (const char* nombre : {"TxtAnho1_0", "TxtMto_FOB_Fact_Dolares1_0", "mskFecha_Emb1", "TxtCorrelativo1_1"}) {
        SCOPED_TRACE(nombre);
        QLineEdit* c = campo(*v, nombre);
        c->clear();
        // Shift+Insert and Ctrl+V are both tried on each field.
        QTest::keyClick(c, Qt::Key_Insert, Qt::ShiftModifier);
        QTest::keyClick(c, Qt::Key_V, Qt::ControlModifier);
        // Nothing is pasted. A masked field shows only its mask's separators "//", and a plain
        // field stays empty.
        EXPECT_EQ(c->text(), c->inputMask().isEmpty() ? QString() : s("//"));
    }
    // Refusing the paste leaves the clipboard's text in place.
    EXPECT_EQ(portapapeles->text(), s("999"));

    turista(1, "T1");
    turista(1, "T2");
    // T1 gets a negative price and T2 a price over a thousand, so both display rules are covered.
    base.execute(s("UPDATE TMP_F0463TURISTA SET mto_unit = CASE num_id_turista WHEN 'T1' THEN -250.5 ELSE 1234 END"));
    v->Carga_RT();
    auto* grilla = control<QTableView>(*v, "GrdRT");
    // The grid's item delegate must be a FormatoCeldas; its Texto gives the text shown for a cell.
    auto* precio = qobject_cast<FormatoCeldas*>(grilla->itemDelegate());
    ASSERT_NE(precio, nullptr);
    const auto muestra = [&](int fila) { return precio->Texto(grilla->model()->index(fila, 9)); };
    // Column 9 is the price. -250.5 shows as (250.50), and 1234 shows grouped as 1,234.00.
    EXPECT_EQ(muestra(0), s("(250.50)"));
    EXPECT_EQ(muestra(1), s("1,234.00"));
}

} // namespace
} // namespace prueba

namespace prueba {
namespace {

TEST_F(CamposTipoExpTest, EnterMovesOnFromListsAndFromAcceptedAmountsOnly)
{
    tasa("2017-10-14", "3.251");
    comprobante(1, "01");
    auto v = abre(1);
    v->activateWindow();
    // The focusWidget checks below need the window to be the active one.
    ASSERT_TRUE(QTest::qWaitForWindowActive(v.get()));

    elige(*v, "06");
    auto* bancos = control<QComboBox>(*v, "CboBancos");
    bancos->setFocus();
    QTest::keyClick(bancos, Qt::Key_Return);
    QApplication::processEvents();
    // Return in the bank list moves the focus on.
    EXPECT_NE(QApplication::focusWidget(), bancos);

    elige(*v, "01");
    QLineEdit* fob = campo(*v, "TxtMto_FOB_Fact_Dolares");
    fob->setFocus();
    QApplication::processEvents();
    // 12.345 has three decimals, so Return gives the limit box and keeps the focus in the field.
    fob->setText(s("12.345"));
    responder.clear();
    QTest::keyClick(fob, Qt::Key_Return);
    QApplication::processEvents();
    ASSERT_EQ(responder.boxes().size(), 1);
    EXPECT_EQ(responder.boxes()[0].text, s("Registre como máximo 10 enteros y 2 decimales"));
    EXPECT_EQ(QApplication::focusWidget(), fob);

    fob->setText(s("12.34"));
    QTest::keyClick(fob, Qt::Key_Return);
    QApplication::processEvents();
    // 12.34 is accepted, so Return moves on. Being under a thousand, it shows without grouping.
    EXPECT_NE(QApplication::focusWidget(), fob);
    EXPECT_EQ(fob->text(), s("12.34"));
}

// The payment form of a tourist package moves on at a typed key, as Enter
// does; Tab and Shift+Tab move one field, as everywhere.
TEST_F(CamposTipoExpTest, ThePaymentFormMovesOnAtATypedKeyAndTabMovesOneField)
{
    comprobante(1, "01");
    auto v = abre(1);
    v->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(v.get()));
    elige(*v, "13");
    auto* forma = control<QComboBox>(*v, "cboFormaPago");
    QLineEdit* operacion = campo(*v, "txtNumOperacionBancaria");
    // The letter check further down uses the second entry, so at least two are needed.
    ASSERT_GE(forma->count(), 2);

    forma->setFocus(Qt::TabFocusReason);
    // Tab moves one field, to the bank operation number, and Shift+Tab moves back.
    QTest::keyClick(forma, Qt::Key_Tab);
    QApplication::processEvents();
    EXPECT_EQ(QApplication::focusWidget(), operacion);
    QTest::keyClick(operacion, Qt::Key_Backtab, Qt::ShiftModifier);
    QApplication::processEvents();
    EXPECT_EQ(QApplication::focusWidget(), forma);
    // The first arrow chooses a form, not the blank entry.
    ASSERT_EQ(forma->currentIndex(), -1);
    // The Down arrow chooses a non-blank form and keeps the focus in the list.
    QTest::keyClick(forma, Qt::Key_Down);
    QApplication::processEvents();
    EXPECT_EQ(QApplication::focusWidget(), forma);
    EXPECT_FALSE(forma->currentText().trimmed().isEmpty());

    // The letter still chooses in the list.
    const QString segunda = forma->itemText(1);
    // Starting from row 0, typing the second entry's first letter chooses that entry and then
    // moves the focus on.
    forma->setCurrentIndex(0);
    QTest::keyClicks(forma, segunda.left(1));
    QApplication::processEvents();
    EXPECT_EQ(forma->currentText(), segunda);
    EXPECT_EQ(QApplication::focusWidget(), operacion);

    forma->setFocus(Qt::TabFocusReason);
    // Return also moves from the list to the operation number.
    QTest::keyClick(forma, Qt::Key_Return);
    QApplication::processEvents();
    EXPECT_EQ(QApplication::focusWidget(), operacion);
}

// A click into an amount enters it as Tab does: the amount is selected,
// and what is typed replaces it.
TEST_F(CamposTipoExpTest, AClickIntoAnAmountSelectsItAsTabDoes)
{
    tasa("2017-10-14", "3.251");
    comprobante(1, "01");
    auto v = abre(1);
    v->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(v.get()));
    elige(*v, "01");
    QLineEdit* fob = campo(*v, "TxtMto_FOB_Fact_Dolares");
    fob->setText(s("0.00"));
    responder.clear();

    // The click lands in the middle of the field and selects its 0.00, so the typed digits replace
    // it.
    QTest::mouseClick(fob, Qt::LeftButton, Qt::NoModifier, QPoint(fob->width() / 2, fob->height() / 2));
    ASSERT_EQ(QApplication::focusWidget(), fob);
    QTest::keyClicks(fob, s("5319.15"));
    EXPECT_EQ(fob->text(), s("5319.15"));
    QTest::keyClick(fob, Qt::Key_Return);
    QApplication::processEvents();
    EXPECT_NE(QApplication::focusWidget(), fob);
    // Commas are removed before comparing, since the left field may show 5,319.15.
    EXPECT_EQ(fob->text().remove(QLatin1Char(',')), s("5319.15"));
    EXPECT_THAT(responder.boxes(), IsEmpty());

    // Back to the field with Shift+Tab and Tab.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
    // Shift+Tab from the next widget returns to the amount.
    ASSERT_EQ(QApplication::focusWidget(), fob);
    QTest::keyClick(fob, Qt::Key_Backtab, Qt::ShiftModifier);
    // Leaving backward and coming back with Tab must again select the whole amount, shown plain as
    // 5319.15.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget(), fob);
    EXPECT_EQ(fob->selectedText(), s("5319.15"));
    QTest::keyClicks(fob, s("100"));
    QTest::keyClick(fob, Qt::Key_Return);
    QApplication::processEvents();
    // The typed 100 replaced the selection, and Return formats it as 100.00.
    EXPECT_EQ(fob->text(), s("100.00"));
    EXPECT_THAT(responder.boxes(), IsEmpty());
}

} // namespace
} // namespace prueba
