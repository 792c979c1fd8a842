// The lodged tourists of an export voucher: their list and deletion, and
// the window "Detalle de Establecimientos de hospedaje".

#include "FrmHospedaje.h"
#include "Hospedaje.h"
#include "TamblinTest.h"
#include "WindowCheck.h"
#include "clock/Clock.h"
#include "controls/DataControl.h"

#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QHeaderView>
#include <QStyledItemDelegate>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QTest>
#include <gmock/gmock.h>

using namespace prueba;
using ModuloExp::ComprobanteExp;

namespace {

// The voucher whose stays are listed. Its 45 matches Huesped's default correlativo, while rows
// with 46 belong to another voucher and stay out of its list.
const ComprobanteExp Voucher{QStringLiteral("01"), QStringLiteral("202307"), QStringLiteral("F001"),
                             QStringLiteral("123"), 45};

// One row of the lodging table. By default there is no agency ("0"), no agency RUC, residence "US"
// and correlativo 45. ingreso is the establishment entry date, written as YYYY-MM-DD.
struct Huesped {
    const char* pasaporte;
    const char* ingreso;   // ISO
    const char* agencia = "0";
    const char* ruc = "";
    const char* residencia = "US";
    qint64 correlativo = 45;
};

class HospedajeTest : public TamblinTest {
protected:
    // The clock is fixed at 01/12/2023, which is the "system date" the date checks compare
    // against.
    HospedajeTest()
    {
        sysclock::setForTests([] { return QDateTime(QDate(2023, 12, 1), QTime(9, 0)); });
        instalacion.prepare(contexto);
        contexto.sRuc = s("20100066603");
        contexto.sPeriodo = s("202307");
        contexto.sAccion = s("NUEVO");
        // Creates the tourist table that Carga_RT reads in TouristListOfTheVoucher.
        base.executeScript(s("CREATE TABLE TMP_F0463TURISTA (num_doc_id_d TEXT(11), per_declaracion TEXT(6),"
                             " per_cdp TEXT(6), num_correl LONG, num_id_turista TEXT(15), des_ape_pat TEXT(20),"
                             " des_ape_mat TEXT(20), des_pri_nom TEXT(20), des_seg_nom TEXT(20), cod_pais_res TEXT(2),"
                             " fec_ing_pais DATETIME, fec_ini_paq DATETIME, fec_fin_paq DATETIME, mto_unit CURRENCY);"));
    }
    ~HospedajeTest() override { sysclock::setForTests({}); }

    void huesped(const Huesped& h)
    {
        // The names, the issuing country, the country entry date (2023-07-05) and the exit date
        // (2023-07-28) are fixed. Only the bound values vary.
        base.execute(s("INSERT INTO TMP_F0463HOSPEDAJE (PeriodoCDP, num_correl, Num_Pasaporte, ind_agencia, Num_ruc_agencia,"
                       " Des_agencia, Des_Ape_Pat, Des_Ape_Mat, Des_Pri_Nom, Des_Seg_Nom, Cod_Pais_Emi, Cod_Pais_Res,"
                       " Fec_IngPais, Fec_Ingreso, Fec_Salida) VALUES ('202307', ?, ?, ?, ?, ?, 'ROSS', '', 'ANA', '',"
                       " 'US', ?, '2023-07-05', ?, '2023-07-28')"),
                     {h.correlativo, s(h.pasaporte), s(h.agencia), s(h.ruc), *h.ruc ? s("VIAJES SUR") : QString(),
                      s(h.residencia), s(h.ingreso)});
    }

    qint64 filas(const char* condicion = "1 = 1")
    {
        // The condition is pasted into the SQL as it stands, so callers write it as SQL.
        return base.scalar(s("SELECT count(*) FROM TMP_F0463HOSPEDAJE WHERE ") + s(condicion)).toLongLong();
    }

    // Loads the voucher's stays into datos and its count into cuenta, as the list window does.
    void cargaLista() { Hospedaje::Carga_Hospedaje(contexto, Voucher, datos, cuenta); }

    std::unique_ptr<FrmHospedaje> abre(QStringList fila = {})
    {
        // An empty row opens the window for a new guest. Its reload callback counts the reloads
        // and reloads the list.
        auto ventana = std::make_unique<FrmHospedaje>(contexto, nullptr, Voucher, std::move(fila), [this] {
            ++recargas;
            cargaLista();
        });
        ventana->Form_Load();
        ventana->show();
        return ventana;
    }

    static void elige(QComboBox& lista, const char* codigo)
    {
        // Matches the first two characters of each item. An empty code leaves the list with no
        // choice, and if several items match, the last one wins.
        lista.setCurrentIndex(-1);
        for (int i = 0; i < lista.count(); ++i)
            if (*codigo && lista.itemText(i).left(2) == s(codigo))
                lista.setCurrentIndex(i);
    }

    void opcion(FrmHospedaje& v, int indice)
    {
        // Index 1 clicks OptAgencia_1, the agency "yes" option that enables its RUC and name.
        // Index 0 clicks OptAgencia_0, and -1 clicks nothing, leaving the option unanswered.
        if (indice >= 0)
            QTest::mouseClick(control<QRadioButton>(v, indice == 0 ? "OptAgencia_0" : "OptAgencia_1"), Qt::LeftButton);
    }

    void llena(FrmHospedaje& v, const char* pasaporte, const char* ingresoPais, const char* ingreso, const char* salida)
    {
        // Fills a full, valid guest apart from the agency option and its fields, which callers set
        // themselves.
        control<QLineEdit>(v, "TxtNumPasaporte")->setText(s(pasaporte));
        control<QLineEdit>(v, "TxtApePat")->setText(s("ROSS"));
        control<QLineEdit>(v, "txtPriNom")->setText(s("ANA"));
        elige(*control<QComboBox>(v, "CboPaisEmi"), "US");
        elige(*control<QComboBox>(v, "CboPaisRes"), "US");
        control<QLineEdit>(v, "MskFecIngPais")->setText(s(ingresoPais));
        control<QLineEdit>(v, "MskFecIng")->setText(s(ingreso));
        control<QLineEdit>(v, "MskFecSal")->setText(s(salida));
    }

    void acepta(FrmHospedaje& v) { QTest::mouseClick(control<QPushButton>(v, "cmdAceptar"), Qt::LeftButton); }

    // datos and cuenta receive each reload. recargas counts reloads.
    controls::DataControl datos;
    QLabel cuenta;
    int recargas = 0;
};

TEST_F(HospedajeTest, NewGuestIsSavedAndTheWindowStaysOpenForTheNext)
{
    auto v = abre();
    EXPECT_EQ(v->windowTitle(), s("Detalle de Establecimientos de hospedaje"));
    opcion(*v, 0);
    // With no agency, its RUC and name fields are locked.
    EXPECT_FALSE(control<QLineEdit>(*v, "TxtRUCagencia")->isEnabled());
    EXPECT_FALSE(control<QLineEdit>(*v, "TxtDenAgencia")->isEnabled());
    llena(*v, "X1234567", "05/07/2023", "06/07/2023", "10/07/2023");
    acepta(*v);

    ASSERT_EQ(responder.boxes().size(), 1);
    EXPECT_EQ(responder.boxes().constFirst().text, s("La información fue grabada satisfactoriamente. "));
    EXPECT_EQ(responder.boxes().constFirst().title, s("Detalle de Establecimientos de hospedaje"));
    const db::Recordset fila = base.query(
        s("SELECT PeriodoCDP, num_correl, Num_Pasaporte, ind_agencia, Num_ruc_agencia, Des_agencia, Cod_Pais_Emi,"
          " Cod_Pais_Res, date(Fec_IngPais), date(Fec_Ingreso), date(Fec_Salida) FROM TMP_F0463HOSPEDAJE"));
    ASSERT_EQ(fila.recordCount(), 1);
    // No agency stores "0" and leaves the RUC and the name empty. Dates are stored as ISO days.
    const QStringList esperado = {s("202307"), s("45"), s("X1234567"), s("0"), QString(), QString(),
                                  s("US"), s("US"), s("2023-07-05"), s("2023-07-06"), s("2023-07-10")};
    for (int c = 0; c < esperado.size(); ++c)
        EXPECT_EQ(db::Recordset::textOf(fila.valueAt(0, c)), esperado[c]) << c;

    // Ready for the next guest: the option and the dates stay.
    EXPECT_TRUE(v->isVisible());
    EXPECT_EQ(recargas, 1);
    EXPECT_EQ(cuenta.text(), s("Cantidad de registros: 1"));
    // The guest's own fields are cleared after a save.
    for (const char* nombre : {"TxtNumPasaporte", "TxtApePat", "txtPriNom"})
        EXPECT_EQ(control<QLineEdit>(*v, nombre)->text(), QString()) << nombre;
    EXPECT_EQ(control<QComboBox>(*v, "CboPaisEmi")->currentIndex(), -1);
    EXPECT_EQ(control<QComboBox>(*v, "CboPaisRes")->currentIndex(), -1);
    EXPECT_TRUE(control<QRadioButton>(*v, "OptAgencia_0")->isChecked());
    EXPECT_EQ(control<QLineEdit>(*v, "MskFecIng")->text(), s("06/07/2023"));

    v->grab().save(s("/tmp/frmhospedaje.png"));
    EXPECT_THAT(checkWindow(*v), ::testing::IsEmpty());

    // The same stay again is refused; another entry date is a second stay.
    responder.clear();
    llena(*v, "X1234567", "05/07/2023", "06/07/2023", "10/07/2023");
    acepta(*v);
    ASSERT_EQ(responder.boxes().size(), 1);
    EXPECT_EQ(responder.boxes().constFirst().text, s("El turista ya fue registrado."));
    EXPECT_EQ(responder.boxes().constFirst().title, s("Detalle de Establecimientos de hospedaje"));
    EXPECT_EQ(responder.boxes().constFirst().icon, ui::Icon::Information);
    EXPECT_EQ(filas(), 1);
    // A refused save clears nothing, so the entry can be corrected in place.
    EXPECT_EQ(control<QLineEdit>(*v, "TxtNumPasaporte")->text(), s("X1234567"));

    llena(*v, "X1234567", "05/07/2023", "12/07/2023", "14/07/2023");
    acepta(*v);
    // The same passport with another establishment entry date is a separate stay.
    EXPECT_EQ(filas(), 2);
    EXPECT_EQ(cuenta.text(), s("Cantidad de registros: 2"));
}

TEST_F(HospedajeTest, AgencyYesStoresItsRucAndKeepsItForTheNextGuest)
{
    auto v = abre();
    opcion(*v, 1);
    control<QLineEdit>(*v, "TxtRUCagencia")->setText(s("20100066603"));
    control<QLineEdit>(*v, "TxtDenAgencia")->setText(s("VIAJES SUR"));
    llena(*v, "P1", "05/07/2023", "06/07/2023", "10/07/2023");
    acepta(*v);
    // The agency flag "1", the RUC and the name are all stored.
    EXPECT_EQ(db::Recordset::textOf(base.scalar(s("SELECT ind_agencia || Num_ruc_agencia || Des_agencia FROM TMP_F0463HOSPEDAJE"))),
              s("120100066603VIAJES SUR"));
    // The agency's RUC stays for the next guest.
    EXPECT_EQ(control<QLineEdit>(*v, "TxtRUCagencia")->text(), s("20100066603"));

    // "No" empties and locks the agency.
    opcion(*v, 0);
    EXPECT_EQ(control<QLineEdit>(*v, "TxtRUCagencia")->text(), QString());
    EXPECT_EQ(control<QLineEdit>(*v, "TxtDenAgencia")->text(), QString());
}

// One refused entry. opcion is -1 for no answer, 0 for no agency and 1 for an agency; empty
// strings leave a field or country unset.
struct CasoValidacion {
    int opcion;
    const char* ruc;
    const char* agencia;
    const char* pasaporte;
    const char* emision;
    const char* residencia;
    const char* ingresoPais;
    const char* ingreso;
    const char* salida;
    const char* mensaje;
    const char* titulo;
};

TEST_F(HospedajeTest, ChecksRefuseInTheirOrderAndWriteNothing)
{
    // T is the window's own title, used by the checks that do not title their box "Error".
    const char* T = "Detalle de Establecimientos de hospedaje";
    // The order follows the window's checks. Each case is otherwise valid, so only its own fault
    // is reached. The RUC has 10 digits in the length case. A lone blank counts as empty for the
    // agency name and the passport. 02/12/2023 is the day after the fixed clock.
    const CasoValidacion casos[] = {
        {-1, "", "", "P1", "US", "US", "05/07/2023", "06/07/2023", "10/07/2023",
         "Seleccione si la agencia de viajes interviene en el registro de turistas", "Error"},
        {1, "", "X", "P1", "US", "US", "05/07/2023", "06/07/2023", "10/07/2023", "Registre el ruc de la agencia de viajes",
         "Error"},
        {1, "2060123456", "X", "P1", "US", "US", "05/07/2023", "06/07/2023", "10/07/2023",
         "La longitud del ruc de la agencia de viajes debe ser de once digitos", "Error"},
        {1, "20123456789", "X", "P1", "US", "US", "05/07/2023", "06/07/2023", "10/07/2023",
         "El ruc de la agencia de viajes no es válido", "Error"},
        {1, "20100066603", " ", "P1", "US", "US", "05/07/2023", "06/07/2023", "10/07/2023",
         "Debe registrar el denominación de la agencia de viaje", "Error"},
        {0, "", "", " ", "US", "US", "05/07/2023", "06/07/2023", "10/07/2023",
         "Debe registrar el nº de pasaporte/otros doc.", "Error"},
        {0, "", "", "P1", "", "US", "05/07/2023", "06/07/2023", "10/07/2023",
         "Debe seleccionar el país de emisión del pasaporte", "Error"},
        {0, "", "", "P1", "US", "", "05/07/2023", "06/07/2023", "10/07/2023", "Debe seleccionar el país de residencia",
         "Error"},
        {0, "", "", "P1", "US", "US", "", "06/07/2023", "10/07/2023",
         "Debe registrar la fecha de ingreso al país según pasaporte", T},
        {0, "", "", "P1", "US", "US", "05/07/2023", "04/07/2023", "10/07/2023",
         "La fecha de ingreso al establecimiento de hospedaje no debe ser menor a la fecha de ingreso al país según pasaporte",
         "Error"},
        {0, "", "", "P1", "US", "US", "05/07/2023", "06/07/2023", "05/09/2023",
         "El Nº de días entre la fecha de ingreso al país y la fecha de salida al establecimiento debe ser menor a 60 días.",
         "Error"},
        {0, "", "", "P1", "US", "US", "05/07/2023", "06/07/2023", "02/12/2023",
         "La fecha de salida del establecimiento de hospedaje no puede ser mayor a la fecha del sistema", T},
    };
    for (const CasoValidacion& caso : casos) {
        // A new window per case, so a choice made by one case, such as the agency option, cannot
        // carry into the next.
        auto v = abre();
        responder.clear();
        opcion(*v, caso.opcion);
        control<QLineEdit>(*v, "TxtRUCagencia")->setText(s(caso.ruc));
        control<QLineEdit>(*v, "TxtDenAgencia")->setText(s(caso.agencia));
        llena(*v, caso.pasaporte, caso.ingresoPais, caso.ingreso, caso.salida);
        elige(*control<QComboBox>(*v, "CboPaisEmi"), caso.emision);
        elige(*control<QComboBox>(*v, "CboPaisRes"), caso.residencia);
        acepta(*v);
        ASSERT_EQ(responder.boxes().size(), 1) << caso.mensaje;
        EXPECT_EQ(responder.boxes().constFirst().text, s(caso.mensaje));
        EXPECT_EQ(responder.boxes().constFirst().title, s(caso.titulo)) << caso.mensaje;
        EXPECT_TRUE(v->isVisible());
    }
    // No refused case writes a row or reloads.
    EXPECT_EQ(filas(), 0);
    EXPECT_EQ(recargas, 0);
}

struct CasoDias {
    const char* ingresoPais;
    const char* salida;
    const char* dias;
};

TEST_F(HospedajeTest, DaysOfStayCountBothDaysWithinTheLimit)
{
    // Both ends count: the same day gives 1 and the next day gives 2. 05/07 to 03/09 is 27 + 31 +
    // 3 = 61 and is shown, while one day more gives nothing. The count crosses years (11 + 31 + 10
    // = 52), and 15/12/2023 to 10/02/2024 gives 17 + 31 + 10 = 58 even though it is past the
    // clock. Reversed, missing and impossible dates give an empty count.
    const CasoDias casos[] = {
        {"05/07/2023", "05/07/2023", "1"},  {"05/07/2023", "06/07/2023", "2"},  {"05/07/2023", "03/09/2023", "61"},
        {"05/07/2023", "04/09/2023", ""},   {"20/11/2022", "10/01/2023", "52"}, {"15/12/2023", "10/02/2024", "58"},
        {"05/07/2023", "04/07/2023", ""},   {"", "05/07/2023", ""},             {"31/02/2023", "05/07/2023", ""},
    };
    auto v = abre();
    for (const CasoDias& caso : casos) {
        control<QLineEdit>(*v, "MskFecIngPais")->setText(s(caso.ingresoPais));
        control<QLineEdit>(*v, "MskFecSal")->setText(s(caso.salida));
        EXPECT_EQ(v->CalculaDias(), s(caso.dias)) << caso.ingresoPais << " " << caso.salida;
    }
    // Leaving a date field recounts.
    auto* salida = control<QLineEdit>(*v, "MskFecSal");
    control<QLineEdit>(*v, "MskFecIngPais")->setText(s("05/07/2023"));
    // The focus events are sent directly, so no active window is needed to trigger the recount on
    // leaving.
    QFocusEvent entra(QEvent::FocusIn, Qt::TabFocusReason);
    QFocusEvent sale(QEvent::FocusOut, Qt::TabFocusReason);
    QApplication::sendEvent(salida, &entra);
    salida->setText(s("06/07/2023"));
    QApplication::sendEvent(salida, &sale);
    // 05/07 to 06/07 counts both days, giving 2.
    EXPECT_EQ(control<QLineEdit>(*v, "TxtNumDias")->text(), s("2"));
}

TEST_F(HospedajeTest, ChangeReachesTheSelectedStayOnlyAndCloses)
{
    huesped({"P9", "2023-07-06", "1", "20100066603"});
    huesped({"P9", "2023-07-20", "1", "20100066603"});
    cargaLista();
    ASSERT_EQ(datos.recordset().recordCount(), 2);
    // Selects the second stay (20/07). Fila_Actual then returns it as displayed, with dates as
    // dd/mm/yyyy and the country by name.
    datos.recordset().moveLast();
    const QStringList fila = Hospedaje::Fila_Actual(datos);
    EXPECT_EQ(fila.value(Hospedaje::FecIngreso), s("20/07/2023"));
    EXPECT_EQ(fila.value(Hospedaje::DesPaisEmi), s("ESTADOS UNIDOS"));

    contexto.sAccion = s("MODIFICA");
    auto v = abre(fila);
    EXPECT_TRUE(control<QRadioButton>(*v, "OptAgencia_1")->isChecked());
    EXPECT_TRUE(control<QLineEdit>(*v, "TxtRUCagencia")->isEnabled());
    // In MODIFICA mode the passport is locked, and the agency option is restored from the stored
    // "1".
    EXPECT_FALSE(control<QLineEdit>(*v, "TxtNumPasaporte")->isEnabled());
    EXPECT_EQ(control<QLineEdit>(*v, "TxtNumPasaporte")->text(), s("P9"));
    EXPECT_TRUE(control<QComboBox>(*v, "CboPaisRes")->currentText().startsWith(s("US")));
    EXPECT_EQ(control<QLineEdit>(*v, "MskFecIng")->text(), s("20/07/2023"));
    // From the country entry date 05/07 to the exit date 28/07, both counted: 24.
    EXPECT_EQ(control<QLineEdit>(*v, "TxtNumDias")->text(), s("24"));

    control<QLineEdit>(*v, "txtPriNom")->setText(s("LUISA"));
    control<QLineEdit>(*v, "MskFecIng")->setText(s("21/07/2023"));
    acepta(*v);
    EXPECT_FALSE(v->isVisible());
    EXPECT_EQ(v->result(), QDialog::Accepted);
    // Only the selected stay changed. The other stay of the passport keeps its name and date.
    EXPECT_EQ(db::Recordset::textOf(base.scalar(
                  s("SELECT group_concat(Des_Pri_Nom || ' ' || date(Fec_Ingreso)) FROM"
                    " (SELECT * FROM TMP_F0463HOSPEDAJE ORDER BY Fec_Ingreso)"))),
              s("ANA 2023-07-06,LUISA 2023-07-21"));
    EXPECT_EQ(recargas, 1);
}

TEST_F(HospedajeTest, ChangeOntoAnotherStayFailsClosesAndKeepsBoth)
{
    huesped({"P9", "2023-07-06"});
    huesped({"P9", "2023-07-20"});
    cargaLista();
    contexto.sAccion = s("MODIFICA");
    auto v = abre(Hospedaje::Fila_Actual(datos));
    // Moves this stay onto the date of the passport's other stay.
    control<QLineEdit>(*v, "MskFecIng")->setText(s("20/07/2023"));
    acepta(*v);
    ASSERT_EQ(responder.boxes().size(), 1);
    EXPECT_EQ(responder.boxes().constFirst().text, s("Registro ya existe."));
    EXPECT_FALSE(v->isVisible());
    // The clash closes the window as Rejected without reloading, and both rows stay as they were.
    EXPECT_EQ(v->result(), QDialog::Rejected);
    EXPECT_EQ(recargas, 0);
    EXPECT_EQ(filas("date(Fec_Ingreso) = '2023-07-06'"), 1);
    EXPECT_EQ(filas("date(Fec_Ingreso) = '2023-07-20'"), 1);
    // No transaction is left open after the failed change.
    EXPECT_FALSE(contexto.EnTransaccion);
}

TEST_F(HospedajeTest, UnlistedResidenceOpensWithoutChoiceAndIsRequired)
{
    huesped({"P9", "2023-07-06", "0", "", "PE"});
    cargaLista();
    contexto.sAccion = s("MODIFICA");
    auto v = abre(Hospedaje::Fila_Actual(datos));

    auto* emision = control<QComboBox>(*v, "CboPaisEmi");
    auto* residencia = control<QComboBox>(*v, "CboPaisRes");
    // PE is offered for the issuing country but not for residence, so the stored residence cannot
    // be shown.
    EXPECT_EQ(emision->findText(s("PE"), Qt::MatchStartsWith) >= 0, true);
    EXPECT_EQ(residencia->findText(s("PE"), Qt::MatchStartsWith), -1);
    EXPECT_EQ(residencia->currentIndex(), -1);
    EXPECT_TRUE(control<QRadioButton>(*v, "OptAgencia_0")->isChecked());
    EXPECT_FALSE(control<QLineEdit>(*v, "TxtNumPasaporte")->isEnabled());

    acepta(*v);
    ASSERT_EQ(responder.boxes().size(), 1);
    EXPECT_EQ(responder.boxes().constFirst().text, s("Debe seleccionar el país de residencia"));
    EXPECT_TRUE(v->isVisible());
    // The refused save leaves the stored residence untouched.
    EXPECT_EQ(filas("Cod_Pais_Res = 'PE'"), 1);
}

TEST_F(HospedajeTest, NamesTypeInUpperCaseAndFieldsTakeNoPaste)
{
    auto v = abre();
    auto* apellido = control<QLineEdit>(*v, "TxtApePat");
    apellido->setFocus();
    // Lowercase letters become uppercase, while the apostrophe and hyphen are kept.
    QTest::keyClicks(apellido, s("o'neil-"));
    // Sent as an event with its text, since ñ has no plain key to click.
    QKeyEvent enie(QEvent::KeyPress, Qt::Key_Ntilde, Qt::NoModifier, s("ñ"));
    QApplication::sendEvent(apellido, &enie);
    EXPECT_EQ(apellido->text(), s("O'NEIL-Ñ"));
    QTest::keyClick(apellido, Qt::Key_Insert, Qt::ShiftModifier);
    // Shift+Insert is ignored, so the text stays the same whatever the clipboard holds.
    EXPECT_EQ(apellido->text(), s("O'NEIL-Ñ"));

    auto* ruc = control<QLineEdit>(*v, "TxtRUCagencia");
    opcion(*v, 1);
    ruc->setFocus();
    QTest::keyClicks(ruc, s("20a1"));
    // The agency RUC takes digits only.
    EXPECT_EQ(ruc->text(), s("201"));

    // Enter on a date that fails its check keeps the focus there.
    auto* ingreso = control<QLineEdit>(*v, "MskFecIngPais");
    // A country entry date later than the fixed clock.
    ingreso->setText(s("05/07/2024"));
    ingreso->setFocus();
    QTest::keyClick(ingreso, Qt::Key_Return);
    ASSERT_EQ(responder.boxes().size(), 1);
    EXPECT_EQ(responder.boxes().constFirst().text,
              s("La fecha de ingreso al país según pasaporte no puede ser mayor a la fecha del sistema"));
}

TEST_F(HospedajeTest, ListCountsTheVoucherAndDeletesOnlyTheSelectedStay)
{
    // Two stays for voucher 45 and one for voucher 46. The count covers only the voucher's two.
    huesped({"P1", "2023-07-06"});
    huesped({"P1", "2023-07-20"});
    huesped({"P2", "2023-07-06", "1", "20100066603", "US", 46});
    cargaLista();
    EXPECT_EQ(cuenta.text(), s("Cantidad de registros: 2"));
    QTableView grilla;
    datos.attach(&grilla);
    Hospedaje::Arregla_Grilla(grilla);
    // Arranging the grid twice gives the same layout as once.
    Hospedaje::Arregla_Grilla(grilla);
    QStringList vistas;
    for (int posicion = 0; posicion < grilla.horizontalHeader()->count(); ++posicion) {
        // Reads columns in visual order, so the expected string shows column 15 moved to the front
        // and 12 and 13 moved ahead of 10 and 11.
        const int columna = grilla.horizontalHeader()->logicalIndex(posicion);
        if (!grilla.isColumnHidden(columna))
            vistas << QString::number(columna);
    }
    EXPECT_EQ(vistas.join(QLatin1Char(' ')), s("15 0 1 2 3 4 5 6 7 12 13 10 11 14"));
    EXPECT_TRUE(grilla.isColumnHidden(Hospedaje::PaisEmi));
    EXPECT_EQ(grilla.model()->headerData(Hospedaje::IndAgencia, Qt::Horizontal).toString(),
              s("¿Interviene la agencia de viajes?"));
    auto* agencia = qobject_cast<QStyledItemDelegate*>(grilla.itemDelegateForColumn(Hospedaje::IndAgencia));
    ASSERT_NE(agencia, nullptr);
    // The agency flag "0" of the first row is shown as "NO".
    EXPECT_EQ(agencia->displayText(datos.model()->index(0, Hospedaje::IndAgencia).data(), QLocale()),
              s("NO"));

    // No deletes nothing.
    bool borra = false;
    responder.nextAnswer(ui::Answer::No);
    // With the current row given, the deletion asks first. No returns false and leaves borra
    // false.
    EXPECT_FALSE(Hospedaje::Elimina_Hospedaje(contexto, Voucher, borra, Hospedaje::Fila_Actual(datos)));
    EXPECT_FALSE(borra);
    EXPECT_EQ(filas(), 3);
    ASSERT_EQ(responder.boxes().size(), 1);
    EXPECT_EQ(responder.boxes().constFirst().text, s("¿Está seguro de Eliminar?. Esta información no podrá ser recuperada"));
    EXPECT_EQ(responder.boxes().constFirst().title, s("Eliminar Registro"));
    EXPECT_EQ(responder.boxes().constFirst().icon, ui::Icon::Question);
    EXPECT_EQ(ui::defaultAnswer(responder.boxes().constFirst()), ui::Answer::Yes);

    // Yes removes the selected stay; the other stay of the passport remains.
    EXPECT_TRUE(Hospedaje::Elimina_Hospedaje(contexto, Voucher, borra, Hospedaje::Fila_Actual(datos)));
    EXPECT_TRUE(borra);
    EXPECT_EQ(filas("date(Fec_Ingreso) = '2023-07-20' AND num_correl = 45"), 1);
    EXPECT_EQ(filas(), 2);
    cargaLista();
    EXPECT_EQ(cuenta.text(), s("Cantidad de registros: 1"));

    // All of the voucher without asking; another voucher keeps its own.
    responder.clear();
    // Without a row, every stay of the voucher is deleted without a question.
    EXPECT_TRUE(Hospedaje::Elimina_Hospedaje(contexto, Voucher, borra));
    EXPECT_TRUE(responder.boxes().isEmpty());
    cargaLista();
    EXPECT_EQ(cuenta.text(), QString());
    EXPECT_EQ(filas(), 1);
    EXPECT_EQ(filas("num_correl = 46"), 1);
}

TEST_F(HospedajeTest, RefusedDeletionIsReportedOnceAndChangesNothing)
{
    huesped({"P1", "2023-07-06"});
    // The trigger makes every delete on the table fail.
    base.executeScript(s("CREATE TRIGGER niega BEFORE DELETE ON TMP_F0463HOSPEDAJE BEGIN SELECT RAISE(ABORT, 'no'); END;"));
    bool borra = true;
    // The failure returns false and shows one SQL error box.
    EXPECT_FALSE(Hospedaje::Elimina_Hospedaje(contexto, Voucher, borra));
    ASSERT_EQ(responder.boxes().size(), 1);
    EXPECT_EQ(responder.boxes().constFirst().title, s("Error al Ejecutar Sentencia SQL"));
    EXPECT_EQ(filas(), 1);
    // The failed delete leaves no transaction open and no row removed.
    EXPECT_FALSE(contexto.EnTransaccion);
}

TEST_F(HospedajeTest, TouristListOfTheVoucher)
{
    // One tourist for voucher 45 and one for 46. Carga_RT lists only the voucher's own.
    base.execute(s("INSERT INTO TMP_F0463TURISTA (per_cdp, num_correl, num_id_turista, des_ape_pat, cod_pais_res,"
                   " fec_ing_pais, fec_ini_paq, fec_fin_paq, mto_unit) VALUES"
                   " ('202307', 45, 'T1', 'ROSS', 'US', '2023-07-01', '2023-07-02', '2023-07-09', '-150.5'),"
                   " ('202307', 46, 'T2', 'LEE', 'US', '2023-07-01', '2023-07-02', '2023-07-09', '10')"));
    controls::DataControl rt;
    Hospedaje::Carga_RT(contexto, Voucher, rt);
    ASSERT_EQ(rt.recordset().recordCount(), 1);
    EXPECT_EQ(rt.model()->headerData(9, Qt::Horizontal).toString(), s("Precio Unitario Paq Turístico (S/.)"));
    EXPECT_EQ(rt.model()->index(0, 0).data().toString(), s("T1"));
    // Column 7 holds a date and shows it as dd/mm/yyyy.
    EXPECT_EQ(rt.model()->index(0, 7).data().toString(), s("02/07/2023"));
}

} // namespace
