// Cancelled ranges of unissued sales vouchers: their list and the window
// that records one, driven on the real windows.

#include "CheckCode.h"
#include "FrmRegistro.h"
#include "FrmRegistroAnula.h"
#include "Instalacion.h"
#include "MDIfrm.h"
#include "WindowCheck.h"
#include "frmAnula.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <gmock/gmock.h>

using namespace prueba;
using ::testing::IsEmpty;

namespace {

// The period used by the fixture and as guardado's default; rows of 201004 show what filtering by
// period leaves out.
const QString Periodo = QStringLiteral("201005");
// The cancellation window's title, which its success box also carries.
const QString TituloAnula = QStringLiteral("Anulación de Comprobantes de venta no emitidos");

// Fixture with a prepared database and a context for a new sales record of the declarant in
// Periodo. Helpers open the cancellation window and its list, type a range as a user would, and
// seed COMP_VTA rows.
class MorvaneAnulaTest : public RegistroTest {
protected:
    MorvaneAnulaTest()
    {
        prepara();
        contexto.sRuc = RucAndina;
        contexto.sPeriodo = Periodo;
        // Option "4" is what the sales windows run under.
        contexto.sOpcion = QStringLiteral("4");
        contexto.sModo = QStringLiteral("NUEVO");
        contexto.sEstadoCdp = QStringLiteral("1");
    }

    // A loaded, shown and active cancellation window.
    std::unique_ptr<frmAnula> abre(FrmRegistroAnula* lista = nullptr)
    {
        auto ventana = std::make_unique<frmAnula>(contexto, lista);
        ventana->Form_Load();
        ventana->show();
        ventana->activateWindow();
        // Waiting for activation so the focus and Enter checks act on the active window.
        EXPECT_TRUE(QTest::qWaitForWindowActive(ventana.get()));
        return ventana;
    }

    // The list is loaded and shown but not waited on; its tests read the grid and labels, not the
    // focus.
    std::unique_ptr<FrmRegistroAnula> abreLista()
    {
        auto lista = std::make_unique<FrmRegistroAnula>(contexto, nullptr);
        lista->Form_Load();
        lista->show();
        return lista;
    }

    // The user picks the voucher type that starts with the code.
    static void elige(QDialog& ventana, const QString& codigo)
    {
        auto* combo = control<QComboBox>(ventana, "cboTipoComp");
        // The trailing space makes the match exact on the code, so "1" cannot pick an item such as
        // "15 ...".
        const int indice = combo->findText(codigo + QLatin1Char(' '), Qt::MatchStartsWith);
        ASSERT_GE(indice, 0) << codigo.toStdString();
        combo->setCurrentIndex(indice);
        // setCurrentIndex does not emit activated, so it is emitted here; the window adjusts the
        // fields on it, emptying the series or numbers for some types.
        emit combo->activated(indice);
    }

    // Types into the field and leaves it.
    static void escribe(QDialog& ventana, const char* campo, const QString& texto, const char* siguiente = "cmdGrabar")
    {
        auto* linea = control<QLineEdit>(ventana, campo);
        linea->setFocus(Qt::TabFocusReason);
        QCoreApplication::processEvents();
        linea->selectAll();
        QTest::keyClick(linea, Qt::Key_Backspace);
        QTest::keyClicks(linea, texto);
        // Leaving the field is where it pads with zeros; the next widget defaults to Grabar.
        control<QWidget>(ventana, siguiente)->setFocus(Qt::TabFocusReason);
        QCoreApplication::processEvents();
    }

    // A range typed in and Grabar pressed; a type "" chooses none.
    static void graba(QDialog& ventana, const QString& tipo, const QString& serie, const QString& desde,
                      const QString& hasta)
    {
        if (!tipo.isEmpty())
            elige(ventana, tipo);
        escribe(ventana, "TxtNum_Serie", serie);
        escribe(ventana, "TxtDesde", desde);
        escribe(ventana, "TxtHasta", hasta);
        // click() runs the save and its checks before returning; each call is expected to raise
        // exactly one box.
        control<QPushButton>(ventana, "cmdGrabar")->click();
    }

    static QString texto(const QDialog& ventana, const char* campo) { return control<QLineEdit>(ventana, campo)->text(); }

    // A stored row of COMP_VTA of the declarant.
    void guardado(const QString& tipo, const QString& serie, const QString& numero, const QString& estado,
                  const QString& clase = QStringLiteral("4"), const QString& periodo = Periodo,
                  const QString& persona = QStringLiteral("99"), int correlativo = 50)
    {
        // The issue date is fixed (the list shows it as 03/05/2010) and ind_accion "4" marks a
        // sale. The correlative defaults to 50, so ranges the window saves (1, 2, ...) can be
        // deleted with num_correl < 50 while the seeded rows stay.
        base.execute(QStringLiteral("INSERT INTO COMP_VTA (Tip_doc_d, Doc_id_d, Periodo, ind_accion, tip_registro, "
                                    "tip_pago, num_serie_cdp, num_cdp, fec_emision, tip_persona, tip_docsel, num_docsel, "
                                    "num_correl, ind_estado, cNumero) VALUES (6, ?, ?, ?, '02', ?, ?, ?, '2010-05-03', "
                                    "?, '99', '99', ?, ?, '000000')"),
                     {RucAndina, periodo, clase, tipo, serie, numero, persona, correlativo, estado});
    }

    // Counts the cancelled ranges: rows with ind_estado '3', over every declarant and period in
    // the table.
    int rangos()
    {
        return base.scalar(QStringLiteral("SELECT COUNT(*) FROM COMP_VTA WHERE ind_estado = '3'")).toInt();
    }

    // The grid's shown text.
    static QString celda(const FrmRegistroAnula& lista, int fila, int columna)
    {
        const QTableView* grid = control<QTableView>(lista, "GrdRegistroC");
        // Reads the model's display data, not what the view paints.
        return grid->model()->index(fila, columna).data().toString();
    }
};

// ---- Recording a range ----

TEST_F(MorvaneAnulaTest, ARangeIsStoredAsOneCancelledSalesRow)
{
    // A leftover work line; opening the window empties TMP_IMPORTES and sets sAnula to "ANULA".
    base.execute(QStringLiteral("INSERT INTO TMP_IMPORTES VALUES ('1', '1', '1', '1.00', '0.00', '0.18', '0.00')"));
    auto ventana = abre();
    EXPECT_EQ(ventana->windowTitle(), TituloAnula);
    EXPECT_EQ(contexto.sAnula, s("ANULA"));
    EXPECT_EQ(base.scalar(QStringLiteral("SELECT COUNT(*) FROM TMP_IMPORTES")).toInt(), 0);

    elige(*ventana, QStringLiteral("01"));
    escribe(*ventana, "TxtNum_Serie", QStringLiteral("7"));
    // A series of "7" is padded to four characters on leaving.
    EXPECT_EQ(texto(*ventana, "TxtNum_Serie"), s("0007"));
    // The type is already chosen, so an empty type skips choosing it.
    graba(*ventana, {}, QStringLiteral("0007"), QStringLiteral("250"), QStringLiteral("260"));

    // Exactly one box, the success one: nothing is asked before saving.
    ASSERT_EQ(responder.boxes().size(), 1);
    EXPECT_EQ(ultimaCaja(responder).text, s("La información fue grabada satisfactoriamente. "));
    EXPECT_EQ(ultimaCaja(responder).title, TituloAnula);
    EXPECT_EQ(ultimaCaja(responder).icon, ui::Icon::Information);

    db::Recordset fila = base.query(QStringLiteral("SELECT * FROM COMP_VTA"));
    ASSERT_EQ(fila.recordCount(), 1);
    EXPECT_EQ(fila.text(QStringLiteral("Doc_id_d")), RucAndina);
    EXPECT_EQ(fila.text(QStringLiteral("Periodo")), Periodo);
    EXPECT_EQ(fila.text(QStringLiteral("ind_accion")), s("4"));
    EXPECT_EQ(fila.text(QStringLiteral("tip_registro")), s("02"));
    EXPECT_EQ(fila.text(QStringLiteral("tip_pago")), s("01"));
    EXPECT_EQ(fila.text(QStringLiteral("num_serie_cdp")), s("0007"));
    // The range is stored as text: both ends padded to nine digits and joined by a hyphen, so 250
    // and 260 become "000000250-000000260".
    EXPECT_EQ(fila.text(QStringLiteral("num_cdp")), s("000000250-000000260"));
    // The date reads back as 01/01/1900, and the person and document fields as "99".
    EXPECT_EQ(fila.text(QStringLiteral("fec_emision")), s("01/01/1900"));
    for (const char* parte : {"tip_persona", "tip_docsel", "num_docsel"})
        EXPECT_EQ(fila.text(QLatin1String(parte)), s("99")) << parte;
    // State "3" marks a cancelled range, which is what rangos() counts.
    EXPECT_EQ(fila.text(QStringLiteral("ind_estado")), s("3"));
    // The first range of the period takes correlative 1, and the context keeps it.
    EXPECT_EQ(fila.text(QStringLiteral("num_correl")), s("1"));
    // ind_FueraPlazo gets a value while ind_detracc stays null.
    EXPECT_TRUE(fila.value(QStringLiteral("ind_FueraPlazo")).isValid());
    EXPECT_TRUE(fila.value(QStringLiteral("ind_detracc")).isNull());
    // The check code over nine columns, as every writer of the table.
    EXPECT_EQ(fila.text(QStringLiteral("cNumero")), ModFuncionesGenerales::Genera_cNumero(fila, 9));
    EXPECT_EQ(contexto.nCorrelativo, 1);
    EXPECT_FALSE(contexto.EnTransaccion);

    // The window is empty again for the next range, which takes the next correlative.
    EXPECT_EQ(control<QComboBox>(*ventana, "cboTipoComp")->currentIndex(), -1);
    for (const char* campo : {"TxtNum_Serie", "TxtDesde", "TxtHasta"})
        EXPECT_TRUE(texto(*ventana, campo).isEmpty()) << campo;
    // Type "03", series "2", numbers 1 to 5 get correlative 2, and CORREL_ID ends at 2.
    graba(*ventana, QStringLiteral("03"), QStringLiteral("2"), QStringLiteral("1"), QStringLiteral("5"));
    EXPECT_EQ(base.scalar(QStringLiteral("SELECT num_cdp FROM COMP_VTA WHERE num_correl = 2")).toString(),
              s("000000001-000000005"));
    EXPECT_EQ(base.scalar(QStringLiteral("SELECT num_correl FROM CORREL_ID WHERE Doc_id_d = ?"), {RucAndina}).toInt(), 2);

    // Salir hides the window and empties sAnula.
    control<QPushButton>(*ventana, "CmdSalir")->click();
    EXPECT_FALSE(ventana->isVisible());
    EXPECT_TRUE(contexto.sAnula.isEmpty());
}

TEST_F(MorvaneAnulaTest, ChecksRunInOrderAndARefusalWritesNothing)
{
    // The cases run in order on one window; each expects its message, or acceptance when the
    // message is empty.
    const struct {
        const char* tipo;
        const char* serie;
        const char* desde;
        const char* hasta;
        const char* mensaje;   // "" accepted
    } casos[] = {
        {"", "1", "1", "2", "Debe registrar el tipo de comprobante"},
        {"03", "", "1", "2", "Debe ingresar la Serie del Comprobante de Pago"},
        {"07", "", "1", "2", "Debe ingresar la Serie del Comprobante de Pago"},
        {"01", "1", "0", "2", "Debe registrar correctamente el número del Comprobante de Pago inicial."},
        {"01", "1", "", "2", "Debe registrar correctamente el número del Comprobante de Pago inicial."},
        {"01", "1", "3", "", "Debe registrar correctamente el número del Comprobante de Pago final."},
        {"01", "1", "3", "000", "Debe registrar correctamente el número del Comprobante de Pago final."},
        {"01", "1", "10", "5",
         "El número del Comprobante de Pago final no puede ser menor al número del Comprobante inicial."},
        {"01", "1", "7", "7", ""},
        {"15", "", "20", "30", ""},   // a type that needs no series
    };
    auto ventana = abre();
    for (const auto& caso : casos) {
        responder.clear();
        // Ranges stored by earlier cases stay, so a refusal is measured against the count taken
        // just before it.
        const int antes = rangos();
        graba(*ventana, s(caso.tipo), s(caso.serie), s(caso.desde), s(caso.hasta));
        const std::string clave = std::string(caso.tipo) + " " + caso.serie + " " + caso.desde + "-" + caso.hasta;
        // Each case raises exactly one box: a critical "Error" that adds nothing, or an
        // information box that adds one range.
        ASSERT_EQ(responder.boxes().size(), 1) << clave;
        if (*caso.mensaje) {
            EXPECT_EQ(ultimaCaja(responder).text, s(caso.mensaje)) << clave;
            EXPECT_EQ(ultimaCaja(responder).title, s("Error")) << clave;
            EXPECT_EQ(ultimaCaja(responder).icon, ui::Icon::Critical) << clave;
            EXPECT_EQ(rangos(), antes) << clave;
            // The fields keep what was typed.
            EXPECT_EQ(texto(*ventana, "TxtHasta").isEmpty(), QByteArray(caso.hasta).isEmpty()) << clave;
        } else {
            EXPECT_EQ(ultimaCaja(responder).icon, ui::Icon::Information) << clave;
            EXPECT_EQ(rangos(), antes + 1) << clave;
        }
        // The type is reset so that a case with an empty type starts with none chosen.
        control<QComboBox>(*ventana, "cboTipoComp")->setCurrentIndex(-1);
    }
    // A blank series is stored as its placeholder.
    EXPECT_EQ(base.scalar(QStringLiteral("SELECT num_serie_cdp FROM COMP_VTA WHERE tip_pago = '15'")).toString(),
              s("XXXXXXXXXXXXXXXXXXXX"));
}

TEST_F(MorvaneAnulaTest, ARangeMayNotCoverAStoredVoucherOrRange)
{
    // Seeded rows: voucher 120 registered in series 0001, a range 300 to 400 in series 0002,
    // voucher 500 of type 03 in state 0, and a range 10 to 20 of type 00 under the placeholder
    // series.
    guardado(QStringLiteral("01"), QStringLiteral("0001"), QStringLiteral("00000000000000000120"), QStringLiteral("1"));
    guardado(QStringLiteral("01"), QStringLiteral("0002"), QStringLiteral("000000300-000000400"), QStringLiteral("3"));
    guardado(QStringLiteral("03"), QStringLiteral("0001"), QStringLiteral("0000000500"), QStringLiteral("0"));
    guardado(QStringLiteral("00"), QStringLiteral("XXXXXXXXXXXXXXXXXXXX"), QStringLiteral("000000010-000000020"),
             QStringLiteral("3"));
    // A purchase and a sale of another period never count.
    guardado(QStringLiteral("01"), QStringLiteral("0003"), QStringLiteral("0000000050"), QStringLiteral("1"),
             QStringLiteral("3"));
    guardado(QStringLiteral("01"), QStringLiteral("0003"), QStringLiteral("0000000060"), QStringLiteral("1"),
             QStringLiteral("4"), QStringLiteral("201004"));

    const struct {
        const char* tipo;
        const char* serie;
        const char* desde;
        const char* hasta;
        bool libre;
    } casos[] = {
        {"01", "1", "101", "150", false},   // the registered voucher 120
        {"01", "1", "120", "120", false},
        {"01", "1", "121", "130", true},
        {"03", "1", "101", "150", true},    // another type
        {"01", "9", "101", "150", true},    // another series
        {"03", "1", "500", "510", false},   // an annulled voucher counts too
        {"01", "2", "310", "320", false},   // inside a stored range
        {"01", "2", "250", "300", false},
        {"01", "2", "400", "450", false},
        {"01", "2", "200", "500", false},   // around it
        {"01", "2", "401", "410", true},
        {"00", "", "15", "16", false},      // a stored range without series
        {"00", "", "21", "30", true},
        {"01", "3", "40", "70", true},
    };
    auto ventana = abre();
    for (const auto& caso : casos) {
        responder.clear();
        // Ranges saved by earlier cases carry correlatives below 50 and are removed, so each case
        // is checked only against the seeded rows.
        base.execute(QStringLiteral("DELETE FROM COMP_VTA WHERE num_correl < 50"));
        graba(*ventana, s(caso.tipo), s(caso.serie), s(caso.desde), s(caso.hasta));
        const std::string clave = std::string(caso.tipo) + " " + caso.serie + " " + caso.desde + "-" + caso.hasta;
        ASSERT_EQ(responder.boxes().size(), 1) << clave;
        // A free range is saved with an information box; an overlapping one, ends included (300
        // and 400), is refused.
        if (caso.libre) {
            EXPECT_EQ(ultimaCaja(responder).icon, ui::Icon::Information) << clave;
        } else {
            EXPECT_EQ(ultimaCaja(responder).text, s("El Comprobante ya fue registrado o anulado")) << clave;
            EXPECT_EQ(ultimaCaja(responder).title, s("Error")) << clave;
        }
        control<QComboBox>(*ventana, "cboTipoComp")->setCurrentIndex(-1);
    }
}

TEST_F(MorvaneAnulaTest, AFailedSaveIsUndoneAndClosesTheWindow)
{
    // The declarant's correlative for the period starts at 7.
    base.execute(QStringLiteral("INSERT INTO CORREL_ID VALUES (6, ?, ?, 7)"), {RucAndina, Periodo});
    // The trigger makes every insert into COMP_VTA fail.
    base.execute(QStringLiteral("CREATE TRIGGER rechaza BEFORE INSERT ON COMP_VTA BEGIN "
                                "SELECT RAISE(ABORT, 'disco lleno'); END"));
    auto ventana = abre();
    graba(*ventana, QStringLiteral("01"), QStringLiteral("1"), QStringLiteral("1"), QStringLiteral("2"));

    EXPECT_EQ(rangos(), 0);
    // The correlative is still 7: its increment is undone together with the failed insert.
    EXPECT_EQ(base.scalar(QStringLiteral("SELECT num_correl FROM CORREL_ID")).toInt(), 7);
    ASSERT_EQ(responder.boxes().size(), 1);
    // One box mentions "Error tecnico"; the window closes, sAnula is emptied and no transaction
    // stays marked open.
    EXPECT_THAT(ultimaCaja(responder).text.toStdString(), ::testing::HasSubstr("Error tecnico"));
    EXPECT_FALSE(ventana->isVisible());
    EXPECT_TRUE(contexto.sAnula.isEmpty());
    EXPECT_FALSE(contexto.EnTransaccion);
}

// ---- Fields ----

TEST_F(MorvaneAnulaTest, TheVoucherTypesAreThoseThatMayBeCancelled)
{
    auto ventana = abre();
    auto* tipos = control<QComboBox>(*ventana, "cboTipoComp");
    QStringList codigos;
    for (int i = 0; i < tipos->count(); ++i)
        codigos << tipos->itemText(i).left(2);
    EXPECT_EQ(tipos->currentIndex(), -1);
    EXPECT_TRUE(codigos.contains(s("01")) && codigos.contains(s("03")) && codigos.contains(s("99")));
    // None of these codes is offered.
    for (const char* fuera : {"02", "04", "10", "12", "13", "14", "27", "50", "91"})
        EXPECT_FALSE(codigos.contains(s(fuera))) << fuera;
    // "00 OTROS" comes first, and nothing is chosen when the window opens.
    EXPECT_EQ(tipos->itemText(0), s("00 OTROS"));
}

TEST_F(MorvaneAnulaTest, FieldsFilterTheirKeysAndFillWithZeros)
{
    auto ventana = abre();
    elige(*ventana, QStringLiteral("01"));
    // "f1-" gives "00F1": the letter is upper-cased, the hyphen dropped and the rest padded to
    // four.
    escribe(*ventana, "TxtNum_Serie", QStringLiteral("f1-"));
    EXPECT_EQ(texto(*ventana, "TxtNum_Serie"), s("00F1"));
    // "1a23" gives "000000123": the letter is dropped and the rest padded to nine.
    escribe(*ventana, "TxtDesde", QStringLiteral("1a23"));
    EXPECT_EQ(texto(*ventana, "TxtDesde"), s("000000123"));
    // Of ten digits only nine are taken.
    escribe(*ventana, "TxtHasta", QStringLiteral("1234567890"));
    EXPECT_EQ(texto(*ventana, "TxtHasta"), s("123456789"));

    // Another type empties the series and keeps the numbers; a type with a
    // long series takes digits only and fills to ten.
    elige(*ventana, QStringLiteral("15"));
    EXPECT_TRUE(texto(*ventana, "TxtNum_Serie").isEmpty());
    EXPECT_EQ(texto(*ventana, "TxtDesde"), s("000000123"));
    escribe(*ventana, "TxtNum_Serie", QStringLiteral("F12"));
    EXPECT_EQ(texto(*ventana, "TxtNum_Serie"), s("0000000012"));
    // Type 99 empties the numbers too.
    elige(*ventana, QStringLiteral("99"));
    EXPECT_TRUE(texto(*ventana, "TxtDesde").isEmpty() && texto(*ventana, "TxtHasta").isEmpty());

    // Enter moves on; a paste brings nothing and the clipboard stays.
    QApplication::clipboard()->setText(s("999"));
    auto* desde = control<QLineEdit>(*ventana, "TxtDesde");
    desde->setFocus();
    // Both paste keys are tried on the emptied number field.
    QTest::keyClick(desde, Qt::Key_Insert, Qt::ShiftModifier);
    QTest::keyClick(desde, Qt::Key_V, Qt::ControlModifier);
    EXPECT_TRUE(desde->text().isEmpty());
    EXPECT_EQ(QApplication::clipboard()->text(), s("999"));
    // Enter moves on to TxtHasta without raising a box, even though TxtDesde is empty.
    QTest::keyClick(desde, Qt::Key_Return);
    QCoreApplication::processEvents();
    EXPECT_TRUE(control<QLineEdit>(*ventana, "TxtHasta")->hasFocus());
    EXPECT_TRUE(responder.boxes().isEmpty());
}

// ---- The list ----

TEST_F(MorvaneAnulaTest, TheListShowsOnlyThePeriodsCancelledSalesRanges)
{
    // Three ranges of this period, seeded with correlatives that do not follow their numbers.
    guardado(QStringLiteral("01"), QStringLiteral("0001"), QStringLiteral("000000151-000000160"), QStringLiteral("3"),
             QStringLiteral("4"), Periodo, QStringLiteral("99"), 1);
    guardado(QStringLiteral("01"), QStringLiteral("0001"), QStringLiteral("000000101-000000150"), QStringLiteral("3"),
             QStringLiteral("4"), Periodo, QStringLiteral("99"), 2);
    guardado(QStringLiteral("00"), QStringLiteral("XXXXXXXXXXXXXXXXXXXX"), QStringLiteral("000000001-000000009"),
             QStringLiteral("3"), QStringLiteral("4"), Periodo, QStringLiteral("99"), 3);
    // Registered and annulled vouchers, purchases and other periods stay out.
    guardado(QStringLiteral("01"), QStringLiteral("0001"), QStringLiteral("0000000001"), QStringLiteral("1"));
    guardado(QStringLiteral("01"), QStringLiteral("0001"), QStringLiteral("0000000002"), QStringLiteral("0"));
    guardado(QStringLiteral("01"), QStringLiteral("0001"), QStringLiteral("000000001-000000002"), QStringLiteral("3"),
             QStringLiteral("3"));
    guardado(QStringLiteral("01"), QStringLiteral("0001"), QStringLiteral("000000001-000000002"), QStringLiteral("3"),
             QStringLiteral("4"), QStringLiteral("201004"));

    auto lista = abreLista();
    EXPECT_EQ(lista->windowTitle(), s("Anulación de comprobantes de Ventas no emitidos"));
    EXPECT_EQ(control<QGroupBox>(*lista, "FrameRegistro")->title(), s("Comprobantes de ventas no emitidos y anulados"));
    // The count label counts only the three cancelled sales ranges.
    EXPECT_EQ(control<QLabel>(*lista, "lblNumRec")->text(), s("Cantidad de comprobantes : 3"));

    auto* grid = control<QTableView>(*lista, "GrdRegistroC");
    ASSERT_EQ(grid->model()->rowCount(), 3);
    // By type, series and number as text.
    EXPECT_EQ(celda(*lista, 0, FrmRegistroAnula::ColTipoPago), s("00"));
    // Row 0 is type 00; its placeholder series shows as empty text.
    EXPECT_EQ(celda(*lista, 0, FrmRegistroAnula::ColSerie), QString());
    // Within series 0001 the rows sort by number text, so 101-150 comes before 151-160 although
    // its correlative is higher.
    EXPECT_EQ(celda(*lista, 1, FrmRegistroAnula::ColNumero), s("000000101-000000150"));
    EXPECT_EQ(celda(*lista, 2, FrmRegistroAnula::ColNumero), s("000000151-000000160"));
    EXPECT_EQ(celda(*lista, 1, FrmRegistroAnula::ColSerie), s("0001"));
    // The descriptions are looked up for the row's codes.
    EXPECT_EQ(celda(*lista, 1, FrmRegistroAnula::ColDesPago), s("FACTURA"));
    EXPECT_EQ(celda(*lista, 1, FrmRegistroAnula::ColDesRegistro), s("EXPORTACIONES"));
    EXPECT_EQ(celda(*lista, 1, FrmRegistroAnula::ColFecha), s("03/05/2010"));
    for (int fila = 0; fila < 3; ++fila)
        EXPECT_EQ(celda(*lista, fila, FrmRegistroAnula::ColEstado), s("Anulado"));
    EXPECT_EQ(grid->model()->headerData(FrmRegistroAnula::ColDesDocumento, Qt::Horizontal).toString(),
              s("Tipo de documento del cliente"));
    EXPECT_EQ(grid->model()->headerData(FrmRegistroAnula::ColNumero, Qt::Horizontal).toString(),
              s("Nº de comprobantes de pago"));
    // The column for out-of-time records is hidden; the state column is shown.
    EXPECT_TRUE(grid->isColumnHidden(FrmRegistroAnula::ColFueraPlazo));
    EXPECT_FALSE(grid->isColumnHidden(FrmRegistroAnula::ColEstado));
}

TEST_F(MorvaneAnulaTest, DeletingARangeRemovesOnlyItsRow)
{
    // Two ranges, then a registered voucher with the same type, series and number text but state
    // 1.
    guardado(QStringLiteral("01"), QStringLiteral("0001"), QStringLiteral("000000101-000000150"), QStringLiteral("3"),
             QStringLiteral("4"), Periodo, QStringLiteral("99"), 1);
    guardado(QStringLiteral("01"), QStringLiteral("0001"), QStringLiteral("000000151-000000160"), QStringLiteral("3"),
             QStringLiteral("4"), Periodo, QStringLiteral("99"), 2);
    // A registered voucher with the same type, series and number text.
    guardado(QStringLiteral("01"), QStringLiteral("0001"), QStringLiteral("000000101-000000150"), QStringLiteral("1"),
             QStringLiteral("4"), Periodo, QStringLiteral("02"), 3);
    auto lista = abreLista();
    auto* elimina = control<QPushButton>(*lista, "CmdElimina");

    // No leaves both ranges, yet the mode is already "ELIMINA".
    responder.nextAnswer(ui::Answer::No);
    elimina->click();
    ASSERT_EQ(responder.boxes().size(), 1);
    const ui::MessageBoxRequest pregunta = ultimaCaja(responder);
    EXPECT_EQ(pregunta.text, s("¿Está seguro de Eliminar?. Esta información no podrá ser recuperada"));
    EXPECT_EQ(pregunta.title, s("Eliminar Registro"));
    EXPECT_EQ(pregunta.icon, ui::Icon::Question);
    EXPECT_EQ(pregunta.buttons, ui::Buttons::YesNo);
    EXPECT_EQ(rangos(), 2);
    EXPECT_EQ(contexto.sModo, s("ELIMINA"));

    // Yes deletes the range of the current row, correlative 1, and leaves the registered voucher
    // with the same text.
    responder.nextAnswer(ui::Answer::Yes);
    elimina->click();
    EXPECT_EQ(rangos(), 1);
    EXPECT_EQ(base.scalar(QStringLiteral("SELECT num_correl FROM COMP_VTA WHERE ind_estado = '3'")).toInt(), 2);
    EXPECT_EQ(base.scalar(QStringLiteral("SELECT COUNT(*) FROM COMP_VTA WHERE ind_estado = '1'")).toInt(), 1);
    EXPECT_EQ(control<QLabel>(*lista, "lblNumRec")->text(), s("Cantidad de comprobantes : 1"));
    EXPECT_FALSE(contexto.EnTransaccion);

    responder.nextAnswer(ui::Answer::Yes);
    elimina->click();
    EXPECT_EQ(rangos(), 0);
    // The count label for zero ends with a space, unlike the others.
    EXPECT_EQ(control<QLabel>(*lista, "lblNumRec")->text(), s("Cantidad de comprobantes : 0 "));

    // Nothing left to delete.
    responder.clear();
    elimina->click();
    ASSERT_EQ(responder.boxes().size(), 1);
    EXPECT_EQ(ultimaCaja(responder).text, s("No existen registros para eliminar"));
    EXPECT_EQ(ultimaCaja(responder).title, s("Mensaje"));
    EXPECT_EQ(ultimaCaja(responder).icon, ui::Icon::Information);
}

TEST_F(MorvaneAnulaTest, DeletingEverySaleOfThePeriodTakesItsRangesToo)
{
    guardado(QStringLiteral("01"), QStringLiteral("0001"), QStringLiteral("0000000001"), QStringLiteral("1"),
             QStringLiteral("4"), Periodo, QStringLiteral("02"), 1);
    guardado(QStringLiteral("01"), QStringLiteral("0001"), QStringLiteral("000000101-000000150"), QStringLiteral("3"),
             QStringLiteral("4"), Periodo, QStringLiteral("99"), 2);
    guardado(QStringLiteral("01"), QStringLiteral("0001"), QStringLiteral("000000101-000000150"), QStringLiteral("3"),
             QStringLiteral("4"), QStringLiteral("201004"), QStringLiteral("99"), 3);
    guardado(QStringLiteral("01"), QStringLiteral("0001"), QStringLiteral("0000000001"), QStringLiteral("1"),
             QStringLiteral("3"), Periodo, QStringLiteral("02"), 4);

    // Deleting everything from the sales register, answered Yes.
    FrmRegistro ventas(contexto, nullptr);
    ventas.Form_Load();
    responder.nextAnswer(ui::Answer::Yes);
    control<QPushButton>(ventas, "CmdEliminarTODO")->click();

    EXPECT_EQ(rangos(), 1);   // the other period's
    // No sale of this period remains, ranges included, while the purchase row stays.
    EXPECT_EQ(base.scalar(QStringLiteral("SELECT COUNT(*) FROM COMP_VTA WHERE Periodo = ? AND ind_accion = '4'"),
                          {Periodo})
                  .toInt(),
              0);
    EXPECT_EQ(base.scalar(QStringLiteral("SELECT COUNT(*) FROM COMP_VTA WHERE ind_accion = '3'")).toInt(), 1);
    // A freshly loaded list shows zero.
    EXPECT_EQ(control<QLabel>(*abreLista(), "lblNumRec")->text(), s("Cantidad de comprobantes : 0 "));
}

TEST_F(MorvaneAnulaTest, TheListOpensTheCancellationWindowAndShowsWhatItSaved)
{
    auto lista = abreLista();
    EXPECT_EQ(control<QLabel>(*lista, "lblNumRec")->text(), s("Cantidad de comprobantes : 0 "));
    // The mode and state are emptied, so the values seen inside the dialog come from the list's
    // button.
    contexto.sModo.clear();
    contexto.sEstadoCdp.clear();
    QString cuentaTrasGrabar;
    responder.onNextModal([&](QDialog& ventana) {
        EXPECT_EQ(contexto.sModo, s("NUEVO"));
        EXPECT_EQ(contexto.sEstadoCdp, s("1"));
        EXPECT_EQ(ventana.windowTitle(), TituloAnula);
        elige(ventana, QStringLiteral("01"));
        // The fields are set directly, without leaving them, so no padding happens on the way; the
        // stored "000000101-000000150" shows the save pads on its own.
        control<QLineEdit>(ventana, "TxtNum_Serie")->setText(QStringLiteral("0001"));
        control<QLineEdit>(ventana, "TxtDesde")->setText(QStringLiteral("101"));
        control<QLineEdit>(ventana, "TxtHasta")->setText(QStringLiteral("150"));
        control<QPushButton>(ventana, "cmdGrabar")->click();
        // The list behind is reloaded after each save.
        cuentaTrasGrabar = control<QLabel>(*lista, "lblNumRec")->text();
        return int(QDialog::Rejected);
    });
    control<QPushButton>(*lista, "CmdAnulacion")->click();
    EXPECT_EQ(responder.modalForms(), QStringList({s("frmAnula")}));
    // The count was read while the dialog was still open, so the reload happened on the save and
    // not on closing.
    EXPECT_EQ(cuentaTrasGrabar, s("Cantidad de comprobantes : 1"));
    EXPECT_EQ(celda(*lista, 0, FrmRegistroAnula::ColNumero), s("000000101-000000150"));
    // sAnula is empty again once the dialog closes.
    EXPECT_TRUE(contexto.sAnula.isEmpty());
}

TEST_F(MorvaneAnulaTest, TheMenuEntryShowsTheNoticeThenTheList)
{
    // The main window with the declarant and period selected; the option is emptied so its "4" can
    // only come from the menu entry.
    MDIfrm principal(contexto);
    principal.Selecciona(RucAndina, s("COMERCIAL ANDINA S.A."), Periodo);
    contexto.sOpcion.clear();
    QString titulo;
    responder.onNextModal([&titulo](QDialog& ventana) {
        titulo = ventana.windowTitle();
        return int(QDialog::Rejected);
    });
    // The entry first shows a notice titled "Comprobantes de pago", then opens the list modally.
    control<QAction>(principal, "mnuanula")->trigger();
    ASSERT_EQ(responder.boxes().size(), 1);
    EXPECT_EQ(ultimaCaja(responder).title, s("Comprobantes de pago"));
    EXPECT_EQ(ultimaCaja(responder).icon, ui::Icon::Information);
    EXPECT_EQ(responder.modalForms(), QStringList({s("FrmRegistroAnula")}));
    EXPECT_EQ(titulo, s("Anulación de comprobantes de Ventas no emitidos"));
    EXPECT_EQ(contexto.sOpcion, s("4"));
}

TEST_F(MorvaneAnulaTest, BothWindowsShowTheirTextsWhole)
{
    guardado(QStringLiteral("01"), QStringLiteral("0001"), QStringLiteral("000000101-000000150"), QStringLiteral("3"));
    auto lista = abreLista();
    QCoreApplication::processEvents();
    EXPECT_THAT(checkWindow(*lista), IsEmpty());
    auto ventana = abre();
    // Type 16 is chosen so the window is checked as laid out for that type.
    elige(*ventana, QStringLiteral("16"));
    QCoreApplication::processEvents();
    EXPECT_THAT(checkWindow(*ventana), IsEmpty());
    // The images are saved for a person to look at; no assertion depends on them.
    lista->grab().save(QStringLiteral("/tmp/i17_FrmRegistroAnula.png"));
    ventana->grab().save(QStringLiteral("/tmp/i17_frmAnula.png"));
}

} // namespace
