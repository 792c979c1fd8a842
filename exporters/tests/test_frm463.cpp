// The declaration window: opening new and stored declarations into the work
// tables, the identification fields and questions, and the identification
// check in both modes.

#include "BarradeEstadoQYV.h"
#include "FormatoCeldas.h"
#include "TamblinTest.h"
#include "WindowCheck.h"
#include "WindowFocusNotices.h"
#include "WindowNames.h"
#include "WindowReaderNotices.h"
#include "controls/DataControl.h"
#include "text/Ansi.h"
#include "frm463.h"
#include "update/Module1.h"

#include <QAbstractItemView>
#include <QAccessible>
#include <QApplication>
#include <QButtonGroup>
#include <QComboBox>
#include <QFile>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <QTest>
#include <QWheelEvent>
#include <QTextStream>
#include <gmock/gmock.h>

#include <functional>

namespace prueba {
namespace {

// Drives the declaration window frm463 through a fixture that registers two declarants and a
// customs parameter, then opens the window either as a new declaration (mode 1) or on the stored
// declaration of Ruc for 201605 (mode 2). Helpers write the stored header, box, export and DUA
// rows before the window is opened, because Form_Load reads them only as it loads. The load result
// is kept in cargo, and abreActiva also shows the window and waits until it is active. Tests then
// check the work tables, controls, accessible names, focus notices and the boxes captured by
// responder, which most of them expect to stay empty.
const QString Ruc = QStringLiteral("20100000001");
// Second declarant: llenaTrabajo writes its rows into the work tables, so a failed load that
// leaves them in place still shows Otro and not Ruc.
const QString Otro = QStringLiteral("20100000002");

// The ten work tables a new declaration must leave empty; each one is counted on its own so a
// failure names the table.
const QStringList TablasTrabajo = {
    QStringLiteral("TMP_F0463DUA"),      QStringLiteral("TMP_F0463COMPRA"),    QStringLiteral("TMP_F0463EXPORTA"),
    QStringLiteral("TMP_F0463CARGA"),    QStringLiteral("TMP_F0463HOSPEDAJE"), QStringLiteral("TMP_RESUMEN"),
    QStringLiteral("TMP_RESUMEN1"),      QStringLiteral("TMP_F0463TURISTA"),   QStringLiteral("TMP_F0463PAQTURIST"),
    QStringLiteral("TMP_F0463EXPSER")};

// Fixture that keeps the status bar handed to each window and the result of the last Form_Load.
// Its helpers seed stored and work rows through base and open frm463 against the shared contexto,
// which abre rewrites on every call.
class Frm463Test : public TamblinTest {
protected:
    // Runs before any test row is written, so each test starts with both declarants and the
    // parameter row.
    Frm463Test()
    {
        actualizada({{Ruc, "EXPORTADORA SUR S.A."}, {Otro, "MINERA NORTE S.A."}});
        // The DUA numbered 1452016000001 later gets this customs name in its work row, while the
        // one numbered 9992016000002 gets none.
        param(QStringLiteral("508"), QStringLiteral("145"), s("MOLLENDO - MATARANI"));
    }

    // Counts rows by appending the table name to the SQL text; it is called only with the fixed
    // names in this document.
    int cuenta(const QString& tabla) { return base.scalar(QStringLiteral("SELECT count(*) FROM ") + tabla).toInt(); }

    // Puts at least one row into each of the ten work tables, some of them owned by Otro. This
    // lets a test see whether a new declaration empties the tables and whether a refused load
    // leaves them as they were.
    void llenaTrabajo()
    {
        base.execute(QStringLiteral("INSERT INTO TMP_F0463DUA (num_dua) VALUES ('1452016000009')"));
        base.execute(QStringLiteral("INSERT INTO TMP_F0463COMPRA VALUES (?, '201601', 1)"), {Otro});
        base.execute(QStringLiteral("INSERT INTO TMP_F0463EXPORTA (Doc_id_d, PeriodoCDP, Num_correl) "
                                    "VALUES (?, '201601', 1)"),
                     {Otro});
        base.execute(QStringLiteral("INSERT INTO TMP_F0463CARGA (PeriodoCDP) VALUES ('201601')"));
        base.execute(QStringLiteral("INSERT INTO TMP_F0463HOSPEDAJE (PeriodoCDP, num_correl, Num_Pasaporte, "
                                    "Fec_Ingreso) VALUES ('201601', 1, 'P1', '2016-01-02')"));
        base.execute(QStringLiteral("INSERT INTO TMP_RESUMEN VALUES ('201601')"));
        // Only the count of these four tables is checked, so any row will do.
        for (const char* tabla : {"TMP_RESUMEN1", "TMP_F0463TURISTA", "TMP_F0463PAQTURIST", "TMP_F0463EXPSER"})
            filaCualquiera(s(tabla));
    }

    // A stored declaration of Ruc for 201605 with its boxes.
    void declaracion(std::initializer_list<std::pair<const char*, const char*>> casillas)
    {
        // Mode 2 opens this header. Even with an empty box list the header is written, which is
        // what makes 201605 count as an existing form in PeriodTypedForANewDeclarationIsChecked.
        base.execute(QStringLiteral("INSERT INTO CAB (Tip_doc_d, Doc_id_d, Periodo, Formulario, Semana) "
                                    "VALUES (6, ?, '201605', '0463', 0)"),
                     {Ruc});
        // Each pair becomes one DET row under the same document, period, form 0463 and week 0 as
        // the header.
        for (const auto& [casilla, valor] : casillas)
            base.execute(QStringLiteral("INSERT INTO DET (Tip_doc_d, Doc_id_d, Periodo, Formulario, Semana, Casilla, "
                                        "I_VALOR) VALUES (6, ?, '201605', '0463', 0, ?, ?)"),
                         {Ruc, s(casilla), s(valor)});
    }

    // Builds one F0463EXPORTA row. Every field first gets its own index as text, and then the key
    // and a few other fields are overwritten. Because of the index text, a copied column that
    // lands one place off is caught: field 10, for example, holds "10".
    void exporta(const QString& periodo, const QString& formulario, int correl, const QString& dua = {})
    {
        // newRecord supplies the field list, so the loop covers every column whatever the table's
        // width.
        db::Recordset fila = base.newRecord(QStringLiteral("F0463EXPORTA"));
        for (int i = 0; i < fila.fieldCount(); ++i)
            fila.setValue(i, QStringLiteral("%1").arg(i));
        fila.setValue(0, 6);
        fila.setValue(1, Ruc);
        fila.setValue(2, periodo);
        fila.setValue(3, formulario);
        fila.setValue(5, correl);
        fila.setValue(7, dua);
        fila.setValue(12, 0);
        fila.setValue(19, 1);
        base.insert(QStringLiteral("F0463EXPORTA"), fila);
    }

    // Stores a DUA of Ruc under form 0463. The period defaults to 201605, so a DUA given 201604
    // belongs to another declaration and should not be loaded.
    void dua(const QString& numero, const QString& periodo = QStringLiteral("201605"))
    {
        base.execute(QStringLiteral("INSERT INTO F0463DUA VALUES (6, ?, ?, '0463', ?, '2016-05-02', '2016-04-30', "
                                    "'10.00', 'X')"),
                     {Ruc, periodo, numero});
    }

    // Opened, loaded and shown as the active window; null when it did not
    // load or never became active.
    std::unique_ptr<frm463> abreActiva(int modo)
    {
        // A failed load returns null before the window is shown, so a test that asserts on the
        // pointer stops without a window.
        auto ventana = abre(modo);
        if (!cargo)
            return nullptr;
        ventana->show();
        // Focus and key checks go through QApplication::focusWidget, which only makes sense once
        // the window is active; null is returned if it never becomes so.
        return QTest::qWaitForWindowActive(ventana.get()) ? std::move(ventana) : nullptr;
    }

    // Sets the mode and returns the window even when Form_Load fails, so tests can inspect what a
    // refused load left behind.
    std::unique_ptr<frm463> abre(int modo)
    {
        contexto.nModo = modo;
        // Only mode 2 names the declarant, period and company, matching what declaracion stores.
        // Mode 1 leaves contexto's declarant as it is, so tests clear sRuc themselves when it
        // matters.
        if (modo == 2) {
            contexto.sRuc = Ruc;
            contexto.sPeriodo = QStringLiteral("201605");
            contexto.sRazonSocial = s("EXPORTADORA SUR S.A.");
        }
        auto ventana = std::make_unique<frm463>(contexto, barra, nullptr);
        // Form_Load must run after contexto is filled, since it loads from those values.
        cargo = ventana->Form_Load();
        return ventana;
    }

    // Shorthand that looks up a radio button by its object name.
    static QRadioButton* op(const frm463& v, const char* nombre) { return control<QRadioButton>(v, nombre); }

    // One status bar shared by every window a test opens; NewDeclaration checks that the load
    // rewrites its form and clears its document and period.
    BarradeEstadoQYV barra;
    // False until abre runs; afterwards it holds the result of the latest Form_Load only.
    bool cargo = false;
};

TEST_F(Frm463Test, NewDeclarationEmptiesTheWorkTablesAndListsTheDeclarants)
{
    // The work tables and the status bar are filled first, so the test shows that loading a new
    // declaration clears both.
    llenaTrabajo();
    barra.setNumDoc(Ruc);
    barra.setPeriodo_Ejercicio(QStringLiteral("01/2016"));
    auto v = abre(1);
    ASSERT_TRUE(cargo);
    for (const QString& tabla : TablasTrabajo)
        EXPECT_EQ(cuenta(tabla), 0) << tabla.toStdString();
    auto* cmbRuc = control<QComboBox>(*v, "cmbRuc");
    // Two items, one for each declarant the constructor registered.
    ASSERT_EQ(cmbRuc->count(), 2);
    // Each item is the 11-digit RUC, two spaces and then the name: left(13) takes 11 + 2
    // characters.
    EXPECT_EQ(cmbRuc->itemText(0).left(13), Ruc + QStringLiteral("  "));
    EXPECT_EQ(cmbRuc->itemText(0).mid(13).trimmed(), s("EXPORTADORA SUR S.A."));
    EXPECT_EQ(barra.Formulario(), QStringLiteral("0463"));
    EXPECT_TRUE(barra.NumDoc().isEmpty());
    EXPECT_TRUE(barra.Periodo_Ejercicio().isEmpty());
    // A new declaration opens on the identification page.
    EXPECT_EQ(control<QTabWidget>(*v, "TabExporta")->currentIndex(), 0);
    EXPECT_FALSE(v->Modificado());
    EXPECT_TRUE(responder.boxes().isEmpty());
}

// Each tab bar is heard by its page in use, also after the page changes.
// Qt gives that name from the current tab but tells a reader of a name only
// as it is set; the offscreen platform has no reader to tell, so the name
// set is checked beside the one Qt gives.
TEST_F(Frm463Test, EachTabBarIsHeardByItsPageInUse)
{
    declaracion({{"508", "1"}, {"514", "1"}, {"515", "1"}, {"871", "0"}, {"028", "4567890"}});
    auto v = abreActiva(2);
    ASSERT_TRUE(v);
    auto* tabs = control<QTabWidget>(*v, "TabExporta");
    auto* interno = control<QTabWidget>(*v, "SSTab1");
    // Compares the name set on the tab bar with the one QAccessible reports, then returns the
    // reported one.
    const auto oido = [](QTabWidget& paginas) {
        QTabBar* barra = paginas.tabBar();
        const QString dado = QAccessible::queryAccessibleInterface(barra)->text(QAccessible::Name);
        EXPECT_EQ(barra->accessibleName(), dado) << paginas.objectName().toStdString() << ": the name told";
        return dado;
    };
    EXPECT_EQ(oido(*tabs), s("Identificación"));
    // The inner bar's name joins its outer page's caption with its own current caption.
    EXPECT_EQ(oido(*interno), s("Documentos de exportaciones Información de DUAS"));
    // Page 2 is enabled by hand before the turn.
    tabs->setTabEnabled(2, true);
    tabs->setCurrentIndex(2);
    interno->setCurrentIndex(1);
    EXPECT_EQ(oido(*tabs), s("Documentos de exportaciones"));
    // Changing only the inner page also changes the inner bar's name.
    EXPECT_EQ(oido(*interno), s("Documentos de exportaciones Información de Exportaciones"));
}

// Ctrl+Tab from a field of the identification to the export documents, a
// page whose first control is its own tab bar: the focus comes to that bar,
// heard once, with the page the user is now on.
TEST_F(Frm463Test, APageTurnedToAtItsOwnTabBarIsHeardByItsCaption)
{
    declaracion({{"871", "0"}, {"514", "0"}, {"515", "1"}, {"028", "4567890"}});
    auto v = abreActiva(2);
    ASSERT_TRUE(v);
    auto* tabs = control<QTabWidget>(*v, "TabExporta");
    QTabBar* interno = control<QTabWidget>(*v, "SSTab1")->tabBar();
    control<QLineEdit>(*v, "TxtTelefono")->setFocus();
    // Collects focus notices from here on only, so those made while the window opened do not
    // count.
    const FocusNotices oidos;
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab, Qt::ControlModifier);
    // The turn goes from the identification page straight to page 2.
    ASSERT_EQ(tabs->currentIndex(), 2);
    // Exactly one notice, given by the inner tab bar and not by the outer one or any control on
    // the page.
    EXPECT_EQ(oidos.heardIn(*v), QList<const QWidget*>{interno});
    EXPECT_EQ(QAccessible::queryAccessibleInterface(interno)->text(QAccessible::Name),
              s("Documentos de exportaciones Información de DUAS"));
    EXPECT_TRUE(responder.boxes().isEmpty());
}

// A page turned to by Ctrl+Shift+Tab or Ctrl+Tab is heard once, by its
// caption with the name of the control the focus comes to; the control
// keeps that name while its page is turned away, for the turn back, and has
// its own name again once it has lost the focus on its shown page.
TEST_F(Frm463Test, EachPageTurnedToIsHeardOnceByItsCaption)
{
    declaracion({{"508", "1"}, {"871", "0"}, {"514", "0"}, {"515", "0"}, {"028", "4567890"}});
    auto v = abreActiva(2);
    ASSERT_TRUE(v);
    auto* tabs = control<QTabWidget>(*v, "TabExporta");
    auto* telefono = control<QLineEdit>(*v, "TxtTelefono");
    auto* resumen = control<QWidget>(*v, "GridResumen");
    const auto nombre = [](QWidget* c) { return QAccessible::queryAccessibleInterface(c)->text(QAccessible::Name); };
    // The controls' own names, read before any page turn adds a caption to them.
    const QString telefonoSolo = nombre(telefono);
    const QString resumenSolo = nombre(resumen);
    telefono->setFocus();
    const struct {
        const char* tecla;
        Qt::Key codigo;
        Qt::KeyboardModifiers modificadores;
        int pagina;
        QWidget* llega;
        QString oido;
    } vueltas[] = {
        {"Ctrl+Shift+Tab", Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier, 3, resumen,
         s("Resumen de comprobantes ") + resumenSolo},
        {"Ctrl+Tab", Qt::Key_Tab, Qt::ControlModifier, 0, telefono, s("Identificación ") + telefonoSolo},
    };
    for (const auto& vuelta : vueltas) {
        const ReaderNoticeLog oidos;
        QTest::keyClick(QApplication::focusWidget(), vuelta.codigo, vuelta.modificadores);
        // Lets queued focus changes and notices settle before they are checked.
        QCoreApplication::processEvents();
        ASSERT_EQ(tabs->currentIndex(), vuelta.pagina) << vuelta.tecla;
        ASSERT_EQ(QApplication::focusWidget(), vuelta.llega) << vuelta.tecla;
        // A single notice per turn: the page caption, a space, then the control's own name.
        EXPECT_EQ(oidos.heardOf(*vuelta.llega), QStringList{vuelta.oido}) << vuelta.tecla;
    }
    EXPECT_EQ(nombre(resumen), s("Resumen de comprobantes ") + resumenSolo) << "while its page is turned away";
    // A plain Tab moves on within the shown page, which removes the caption from the telephone's
    // name.
    QTest::keyClick(telefono, Qt::Key_Tab);
    QCoreApplication::processEvents();
    EXPECT_NE(QApplication::focusWidget(), telefono);
    EXPECT_EQ(nombre(telefono), telefonoSolo) << "once it lost the focus";
    EXPECT_TRUE(responder.boxes().isEmpty());
}

// Tab into a question lands on its chosen option, also on one the program
// chose as it loaded the declaration and not the question's first.
TEST_F(Frm463Test, TabIntoAQuestionLandsOnItsChosenOption)
{
    declaracion({{"508", "1"}, {"514", "1"}, {"515", "1"}, {"871", "0"}, {"028", "4567890"}});
    auto v = abreActiva(2);
    ASSERT_TRUE(v);
    const struct {
        const char* desde;
        const char* elegida;
    } casos[] = {
        {"TxtTelefono", "OptDeclara_1"},     // "Compensación", as stored
        {"optExporta_1", "optRectifica_0"},  // "&No", as every declaration starts
    };
    for (const auto& [desde, elegida] : casos) {
        // Confirms the expected option is checked before the Tab, so the check is about where the
        // focus lands and not about which option is chosen.
        ASSERT_TRUE(op(*v, elegida)->isChecked()) << elegida;
        auto* antes = control<QWidget>(*v, desde);
        // TabFocusReason makes the starting control look as if it had been reached by Tab.
        antes->setFocus(Qt::TabFocusReason);
        QTest::keyClick(antes, Qt::Key_Tab);
        EXPECT_EQ(QApplication::focusWidget(), op(*v, elegida)) << "Tab from " << desde;
    }
}

// A reader asking where the focus is in a new declaration finds the tab
// list it opens on, named by its page, not the tab widget around it nor
// the current tab of the pages within a page; then the field it is given.
TEST_F(Frm463Test, AReaderAskingWhereTheFocusIsFindsTheControlThatHasIt)
{
    auto v = abreActiva(1);
    ASSERT_TRUE(v);
    QTabBar* bar = control<QTabWidget>(*v, "TabExporta")->tabBar();
    // A new declaration opens with the focus on the outer tab bar.
    ASSERT_EQ(QApplication::focusWidget(), bar) << "the window this test is about";
    // Both sides are compared as std::string so a failure prints readable text. The expected
    // result is the page tab list and then its current tab, both named by the caption
    // Identificación.
    EXPECT_EQ(toldFocusedIn(*v).join(s(" | ")).toStdString(),
              (toldAs(QAccessible::PageTabList, s("Identificación")) + s(" | ")
               + toldAs(QAccessible::PageTab, s("Identificación")))
                  .toStdString());
    auto* telefono = control<QLineEdit>(*v, "TxtTelefono");
    telefono->setFocus(Qt::TabFocusReason);
    QAccessibleInterface* campo = QAccessible::queryAccessibleInterface(telefono);
    // Once the telephone has the focus, only its role and name are reported.
    EXPECT_EQ(toldFocusedIn(*v).join(s(" | ")).toStdString(),
              toldAs(campo->role(), campo->text(QAccessible::Name)).toStdString());
    EXPECT_TRUE(responder.boxes().isEmpty());
}

// Each option is heard within the question it answers, the reason for the
// request too, whose frame's title is not its question.
TEST_F(Frm463Test, EachOptionIsHeardWithinItsQuestion)
{
    auto v = abreActiva(1);
    ASSERT_TRUE(v);
    const struct {
        const char* opcion;
        const char* pregunta;
    } casos[] = {
        {"OptDeclara_0", "Información de comprobantes de pago para fines de:"},
        {"OptDeclara_2", "Información de comprobantes de pago para fines de:"},
        {"optAdquis_1", "¿Tiene adquisiciones que declarar en este periodo de la declaración?"},
        {"optRectifica_0", "¿La presente declaración rectifica o sustituye a otra?"},
    };
    // heardWithin returns the question texts a reader would hear around the option; each option
    // must give exactly one.
    for (const auto& [opcion, pregunta] : casos)
        EXPECT_EQ(heardWithin(*op(*v, opcion)), QStringList{s(pregunta)}) << opcion;
}

TEST_F(Frm463Test, EveryTabShowsItsTextsWhole)
{
    declaracion({{"508", "1"}, {"514", "1"}, {"515", "1"}, {"871", "0"}, {"028", "4567890"}});
    auto v = abre(2);
    ASSERT_TRUE(cargo);
    // A chosen summary row, whose captions must still show whole.
    base.execute(QStringLiteral("INSERT INTO TMP_RESUMEN1 (Periodo, Ctd_compras, Mto_compras_igv, Ctd_exporta, "
                                "Mto_FOB_FACT, Mto_FOB_PARTE, Mto_BASE_IMP, Ind_VistoBueno) "
                                "VALUES ('201605', 1, 180, 1, 1500, 20, 5000, '1')"));
    v->Carga_Resumen();
    auto* tabs = control<QTabWidget>(*v, "TabExporta");
    auto* interno = control<QTabWidget>(*v, "SSTab1");
    // Each outer page at inner index 0, plus page 2 with inner indexes 0, 1 and 2.
    const std::pair<int, int> vistas[] = {{0, 0}, {1, 0}, {2, 0}, {2, 1}, {2, 2}, {3, 0}};
    for (const auto& [tab, sub] : vistas) {
        tabs->setCurrentIndex(tab);
        interno->setCurrentIndex(sub);
        // showAndCheckWindow returns one line per finding, so an empty join means the view passed.
        EXPECT_EQ(showAndCheckWindow(*v).join(QLatin1Char('\n')).toStdString(), "") << tab << "/" << sub;
        // Setting FRM463_PNG saves a picture of each view under /tmp so it can be looked at.
        if (!qEnvironmentVariableIsEmpty("FRM463_PNG"))
            v->grab().save(QStringLiteral("/tmp/frm463_%1_%2.png").arg(tab).arg(sub));
    }
    EXPECT_TRUE(responder.boxes().isEmpty());
}

TEST_F(Frm463Test, PeriodTypedForANewDeclarationIsChecked)
{
    // An empty header is enough to make 201605 an existing form for Ruc.
    declaracion({});
    struct Caso {
        bool elige;
        const char* periodo;
        const char* mensaje;
    };
    // Typed digits are month then year: 052016 becomes 201605, the stored period, so that case is
    // refused as a duplicate. 081993 is refused as an invalid period, and with no declarant chosen
    // the period is not checked at all.
    const Caso casos[] = {
        {false, "052016", "¡Debe Seleccionar un Contribuyente!"},
        {true, "081993", "¡El periodo de la declaración no es válido!"},
        {true, "052016",
         "El formulario que desea ingresar ya existe, elija la opción Modificar formularios o corrija el periodo"},
    };
    for (const Caso& caso : casos) {
        responder.clear();
        auto v = abre(1);
        v->show();
        auto* cmbRuc = control<QComboBox>(*v, "cmbRuc");
        if (caso.elige) {
            // A declarant is chosen by setting the index and calling the click handler directly.
            cmbRuc->setCurrentIndex(0);
            v->cmbRuc_Click();
            contexto.sRuc.clear();
        }
        auto* periodo = control<QLineEdit>(*v, "mkeperiodo");
        periodo->setFocus();
        periodo->setCursorPosition(0);
        // Typing from the first position fills the mask; the last digit starts the check, which
        // shows exactly one box.
        QTest::keyClicks(periodo, s(caso.periodo));
        ASSERT_EQ(responder.boxes().size(), 1) << caso.periodo;
        EXPECT_EQ(ultimaCaja(responder).text, s(caso.mensaje));
        EXPECT_EQ(ultimaCaja(responder).title, frm463::Titulo);
        EXPECT_EQ(ultimaCaja(responder).icon, ui::Icon::Critical);
        // No refused period is kept in contexto.
        EXPECT_TRUE(contexto.sPeriodo.isEmpty());
        if (!caso.elige) {
            // When no declarant is chosen, the focus goes back to the declarant list.
            EXPECT_EQ(v->focusWidget(), cmbRuc);
        }
    }
}

// After a refused period the field is typed over from its first place: a
// key that types a digit over the same digit changes nothing and asks
// nothing, so the right period typed at once arrives whole.
TEST_F(Frm463Test, ThePeriodTypedOverARefusedOneArrivesWhole)
{
    auto v = abre(1);
    v->show();
    auto* cmbRuc = control<QComboBox>(*v, "cmbRuc");
    cmbRuc->setCurrentIndex(0);
    v->cmbRuc_Click();
    auto* periodo = control<QLineEdit>(*v, "mkeperiodo");
    periodo->setFocus();
    periodo->setCursorPosition(0);
    // Month 13: refused with one box.
    QTest::keyClicks(periodo, QStringLiteral("132016"));
    ASSERT_EQ(responder.boxes().size(), 1);
    EXPECT_EQ(ultimaCaja(responder).text, s("¡El periodo de la declaración no es válido!"));

    periodo->setCursorPosition(0);
    QTest::keyClicks(periodo, QStringLiteral("112016"));
    // The six digits 112016 appear as 11/2016 and are stored year first as 201611; the box count
    // stays at one, so no partial value was checked on the way.
    EXPECT_EQ(periodo->text(), QStringLiteral("11/2016"));
    EXPECT_EQ(responder.boxes().size(), 1) << ultimaCaja(responder).text.toStdString();
    EXPECT_EQ(contexto.sPeriodo, QStringLiteral("201611"));
}

// The declarant is chosen from the open list: closed, it keeps every key
// but F1, Tab and the keys that open it; in its open list, opened by the
// keyboard as by the mouse, the arrows and Enter choose.
TEST_F(Frm463Test, TheDeclarantListKeepsTheArrowsAndIsChosenInItsOpenList)
{
    // The list is opened once with Alt+Down and once with F4, each time in a new window.
    for (const QKeyCombination abreLista : {QKeyCombination(Qt::AltModifier, Qt::Key_Down), QKeyCombination(Qt::Key_F4)}) {
        auto v = abre(1);
        v->show();
        auto* cmbRuc = control<QComboBox>(*v, "cmbRuc");
        ASSERT_TRUE(cmbRuc->isVisible());
        cmbRuc->setFocus();
        // With the list closed, the arrows, Home and a letter leave it with no selection (index
        // -1) and do not open it.
        for (const Qt::Key tecla : {Qt::Key_Down, Qt::Key_Up, Qt::Key_Home, Qt::Key_E}) {
            QTest::keyClick(cmbRuc, tecla);
            EXPECT_EQ(cmbRuc->currentIndex(), -1);
            EXPECT_FALSE(cmbRuc->view()->isVisible());
        }
        EXPECT_TRUE(contexto.sRuc.isEmpty());

        QTest::keyClick(cmbRuc, abreLista.key(), abreLista.keyboardModifiers());
        ASSERT_TRUE(cmbRuc->view()->isVisible());
        // Inside the open list, Down moves to an item and Return chooses it and closes the list.
        QTest::keyClick(cmbRuc->view(), Qt::Key_Down);
        QTest::keyClick(cmbRuc->view(), Qt::Key_Return);
        EXPECT_FALSE(cmbRuc->view()->isVisible());
        ASSERT_GE(cmbRuc->currentIndex(), 0);
        // The chosen declarant is the first 11 characters of the item, its RUC.
        EXPECT_EQ(contexto.sRuc, cmbRuc->currentText().left(11));
        // Cleared so the next window starts with no declarant.
        contexto.sRuc.clear();
    }
}

TEST_F(Frm463Test, ANewDeclarationShowsTheChosenDeclarantsWholeName)
{
    // The longest name a declarant may have.
    const QString nombre = s("CORPORACION AGROINDUSTRIAL DEL NORTE PERUANO S.A.C");
    // 50 characters, the longest name allowed.
    ASSERT_EQ(nombre.size(), 50);
    base.execute(QStringLiteral("INSERT INTO CONT (Tip_doc_d, Doc_id_d, Usuario, Nombre, Tipo_ingreso) "
                                "VALUES (6, '20100000003', ?, ?, 2)"),
                 {Administrador, nombre});
    auto v = abre(1);
    ASSERT_TRUE(cargo);
    auto* cmbRuc = control<QComboBox>(*v, "cmbRuc");
    // Items begin with the RUC, so a prefix match finds the new declarant.
    const int item = cmbRuc->findText(QStringLiteral("20100000003"), Qt::MatchStartsWith);
    ASSERT_GE(item, 0);
    cmbRuc->setCurrentIndex(item);
    // setCurrentIndex does not emit activated, so the signal is sent as a user choice would send
    // it.
    emit cmbRuc->activated(item);
    EXPECT_EQ(showAndCheckWindow(*v).join(QLatin1Char('\n')).toStdString(), "");
    auto* razon = control<QLineEdit>(*v, "txtRazon");
    EXPECT_EQ(razon->text().trimmed(), nombre);
    // The name must fit the field's contents with 8 pixels to spare.
    EXPECT_LE(razon->fontMetrics().horizontalAdvance(nombre), razon->contentsRect().width() - 8);
}

TEST_F(Frm463Test, StoredDeclarationOpensWithItsOwnRowsAndBoxes)
{
    declaracion({{"508", "1"}, {"515", "5"}, {"507", "1"}, {"028", "014567890"}});
    // Only this export matches period 201605 and form 0463; the other two differ in period or in
    // form and must not be copied.
    exporta(QStringLiteral("201605"), QStringLiteral("0463"), 1);
    exporta(QStringLiteral("201604"), QStringLiteral("0463"), 2);
    exporta(QStringLiteral("201605"), QStringLiteral("0464"), 3);
    // Two DUAs in 201605 and one in 201604; only the first two belong to the declaration.
    dua(QStringLiteral("1452016000001"));
    dua(QStringLiteral("9992016000002"));
    dua(QStringLiteral("1452016000003"), QStringLiteral("201604"));

    auto v = abre(2);
    ASSERT_TRUE(cargo);
    db::Recordset tmp = base.query(QStringLiteral("SELECT * FROM TMP_F0463EXPORTA"));
    db::Recordset def = base.query(QStringLiteral("SELECT * FROM F0463EXPORTA WHERE Num_correl = 1"));
    ASSERT_EQ(tmp.recordCount(), 1);
    tmp.moveFirst();
    def.moveFirst();
    // The work row keeps the document in column 0 and drops the other three key fields.
    EXPECT_EQ(tmp.value(0).toString(), Ruc);
    // Work column i matches stored column i + 3: i = 1 compares with stored field 4, which holds
    // "4".
    for (int i = 1; i <= 24; ++i)
        EXPECT_EQ(tmp.value(i).toString(), def.value(i + 3).toString()) << i;
    // The DUA numbered 1452016000001 takes its customs name from the parameter row; 9992016000002
    // gets an empty one.
    EXPECT_EQ(base.scalar(QStringLiteral("SELECT Aduana FROM TMP_F0463DUA WHERE num_dua = '1452016000001'")).toString(),
              s("MOLLENDO - MATARANI"));
    EXPECT_EQ(base.scalar(QStringLiteral("SELECT Aduana FROM TMP_F0463DUA WHERE num_dua = '9992016000002'")).toString(),
              QString());
    EXPECT_EQ(cuenta(QStringLiteral("TMP_F0463DUA")), 2);

    EXPECT_TRUE(op(*v, "OptDeclara_1")->isChecked());
    EXPECT_TRUE(control<QTabWidget>(*v, "TabExporta")->isTabEnabled(3));
    EXPECT_FALSE(op(*v, "optExporta_0")->isChecked());
    EXPECT_FALSE(op(*v, "optExporta_1")->isChecked());
    EXPECT_FALSE(op(*v, "optRectifica_0")->isChecked());
    EXPECT_FALSE(op(*v, "optRectifica_1")->isChecked());
    EXPECT_TRUE(op(*v, "optDUAS_1")->isChecked());
    // isEnabledTo checks the buttons against their parent, so they pass even while their page is
    // not shown or is disabled.
    for (const char* nombre : {"CmdImportarDUA", "CmdNuevaDUA", "CmdModificaDUA", "CmdEliminaDUA"})
        {
        auto* b = control<QPushButton>(*v, nombre);
        EXPECT_TRUE(b->isEnabledTo(b->parentWidget())) << nombre;
    }
    auto* grilla = control<QTableView>(*v, "GrdRegistroV");
    // Columns 0 to 14 are visible and 15 to 24 hidden.
    for (int columna = 0; columna < 25; ++columna)
        EXPECT_EQ(grilla->isColumnHidden(columna), columna >= 15) << columna;
    EXPECT_EQ(control<QLineEdit>(*v, "TxtTelefono")->text(), QStringLiteral("014567890"));
    EXPECT_EQ(control<QLineEdit>(*v, "mkeperiodo")->text(), QStringLiteral("05/2016"));
    // A stored declaration's period cannot be edited.
    EXPECT_FALSE(control<QLineEdit>(*v, "mkeperiodo")->isEnabled());
    EXPECT_FALSE(v->Modificado());
    EXPECT_TRUE(responder.boxes().isEmpty());
}

TEST_F(Frm463Test, ExportsNoAsksBeforeEmptyingTheExportTables)
{
    declaracion({{"515", "1"}, {"507", "1"}, {"871", "0"}});
    exporta(QStringLiteral("201605"), QStringLiteral("0463"), 1);
    dua(QStringLiteral("1452016000001"));
    const QStringList vaciadas = {QStringLiteral("TMP_F0463EXPORTA"), QStringLiteral("TMP_F0463EXPSER"),
                                  QStringLiteral("TMP_F0463HOSPEDAJE"), QStringLiteral("TMP_F0463PAQTURIST"),
                                  QStringLiteral("TMP_F0463TURISTA"), QStringLiteral("TMP_RESUMEN1"),
                                  QStringLiteral("TMP_F0463DUA")};
    for (ui::Answer respuesta : {ui::Answer::No, ui::Answer::Yes}) {
        responder.clear();
        auto v = abre(2);
        ASSERT_TRUE(cargo);
        // These rows are written after the load, so they are in the work tables when the option is
        // clicked.
        for (const char* tabla : {"TMP_F0463EXPSER", "TMP_F0463PAQTURIST", "TMP_F0463TURISTA", "TMP_RESUMEN1"})
            filaCualquiera(s(tabla));
        base.execute(QStringLiteral("INSERT INTO TMP_F0463HOSPEDAJE (PeriodoCDP, num_correl, Num_Pasaporte, "
                                    "Fec_Ingreso) VALUES ('201605', 1, 'P1', '2016-05-02')"));
        v->show();
        // The queued answer is given to the next box.
        responder.nextAnswer(respuesta);
        QTest::mouseClick(op(*v, "optExporta_0"), Qt::LeftButton);
        ASSERT_EQ(responder.boxes().size(), 1);
        EXPECT_EQ(ultimaCaja(responder).text, s("Actualmente existe información de Exportaciones. ¿Desea eliminarlos? "));
        EXPECT_EQ(ultimaCaja(responder).title, s("Eliminar Comprobantes de Adquisiciones"));
        for (const QString& tabla : vaciadas)
            EXPECT_EQ(cuenta(tabla) == 0, respuesta == ui::Answer::Yes) << tabla.toStdString();
        // On No the answer goes back to optExporta_1; on Yes the DUA answer becomes optDUAS_0 and
        // page 2 is disabled.
        EXPECT_EQ(op(*v, "optExporta_1")->isChecked(), respuesta == ui::Answer::No);
        EXPECT_EQ(op(*v, "optDUAS_0")->isChecked(), respuesta == ui::Answer::Yes);
        EXPECT_EQ(control<QTabWidget>(*v, "TabExporta")->isTabEnabled(2), respuesta == ui::Answer::No);
    }
}

TEST_F(Frm463Test, LeavingTheIdentificationTabRunsTheCheck)
{
    // No rectification answer is stored, so leaving the identification must be refused.
    declaracion({{"514", "1"}, {"515", "1"}, {"028", "4567890"}});
    auto v = abre(2);
    ASSERT_TRUE(cargo);
    v->show();
    auto* tabs = control<QTabWidget>(*v, "TabExporta");
    tabs->setCurrentIndex(1);
    ASSERT_EQ(responder.boxes().size(), 1);
    EXPECT_EQ(ultimaCaja(responder).text, s("Indique si la declaración es una rectificatoria"));
    EXPECT_EQ(ultimaCaja(responder).title, frm463::Titulo);
    EXPECT_EQ(ultimaCaja(responder).icon, ui::Icon::Critical);
    // The refusal puts the page back on the identification.
    EXPECT_EQ(tabs->currentIndex(), 0);

    // Once the question is answered, leaving gives no box. The move from page 2 back to page 1
    // runs no identification check either.
    op(*v, "optRectifica_0")->setChecked(true);
    responder.clear();
    tabs->setCurrentIndex(1);
    tabs->setCurrentIndex(2);
    tabs->setCurrentIndex(1);
    EXPECT_TRUE(responder.boxes().isEmpty());
    EXPECT_EQ(tabs->currentIndex(), 1);
}

TEST_F(Frm463Test, RecordingModeWritesEveryFindingAndTheTelephoneRule)
{
    declaracion({{"871", "0"}});
    auto v = abre(2);
    ASSERT_TRUE(cargo);
    struct Caso {
        const char* telefono;
        const char* mensaje;   // nullptr: accepted
    };
    const Caso casos[] = {
        {"", "Registre el teléfono"},
        {"45678", "Ingrese correctamente el teléfono"},
        {"456789", nullptr},
        {"4567890", nullptr},
        {"45678901", "El número de teléfono ingresado debe ser de 7 dígitos, o un celular de 9 dígitos"},
        {"9876543", "El celular debe ser de 9 dígitos"},
        {"987654321", nullptr},
    };
    for (const Caso& caso : casos) {
        // The same window is reused for each case; only the telephone changes.
        control<QLineEdit>(*v, "TxtTelefono")->setText(s(caso.telefono));
        QString texto;
        QTextStream archivo(&texto);
        // ValIdent writes each finding to the stream and returns false in every case, because the
        // stored declaration leaves the purchases and exports questions unanswered.
        EXPECT_FALSE(v->ValIdent(QStringLiteral("0"), &archivo));
        QString esperado;
        if (caso.mensaje)
            esperado += s("Identificación : ") + s(caso.mensaje) + QLatin1Char('\n');
        esperado += s("Identificación : Registre si tiene adquisiciones que declarar en este periodo de la "
                      "declaración\n"
                      "Identificación : Registre si tiene exportaciones que declarar en este periodo de la "
                      "declaración\n");
        // Flushes the stream into texto before comparing.
        archivo.flush();
        EXPECT_EQ(texto, esperado) << caso.telefono;
    }
    EXPECT_TRUE(responder.boxes().isEmpty());
}

TEST_F(Frm463Test, RecordingModeWritesEachTelephoneRuleTheNumberBreaksToMensTxt)
{
    // The stored telephone 9123 breaks two rules, and both must be written.
    declaracion({{"871", "0"}, {"514", "0"}, {"515", "0"}, {"028", "9123"}});
    auto v = abre(2);
    ASSERT_TRUE(cargo);
    // cmdGeneral_0 writes the findings to the file named by contexto.sArchivoInconsistencias,
    // which is read back through ansi::decode and split on CRLF.
    control<QPushButton>(*v, "cmdGeneral_0")->click();
    QFile mens(contexto.sArchivoInconsistencias);
    ASSERT_TRUE(mens.open(QIODevice::ReadOnly));
    const QStringList lineas = ansi::decode(mens.readAll()).split(QStringLiteral("\r\n"));
    ASSERT_GE(lineas.size(), 2);
    EXPECT_EQ(lineas.mid(0, 2), (QStringList{s("Identificación : Ingrese correctamente el teléfono"),
                                             s("Identificación : El celular debe ser de 9 dígitos")}));
}

TEST_F(Frm463Test, AfterATelephoneMessageTheTelephoneHasTheFocus)
{
    declaracion({{"871", "0"}, {"514", "1"}, {"515", "1"}, {"028", "9123"}});
    auto v = abreActiva(2);
    ASSERT_TRUE(v);
    auto* tabs = control<QTabWidget>(*v, "TabExporta");
    auto* telefono = control<QLineEdit>(*v, "TxtTelefono");
    // Leaving the identification by a click on a tab, and saving.
    const std::function<void()> acciones[] = {
        [&] { QTest::mouseClick(tabs->tabBar(), Qt::LeftButton, {}, tabs->tabBar()->tabRect(1).center()); },
        [&] { QTest::mouseClick(control<QPushButton>(*v, "cmdGeneral_1"), Qt::LeftButton); },
    };
    for (const auto& accion : acciones) {
        responder.clear();
        // The focus starts on an option, so the test shows that the message moves it to the
        // telephone.
        op(*v, "optRectifica_0")->setFocus();
        accion();
        QCoreApplication::processEvents();
        ASSERT_EQ(responder.boxes().size(), 1);
        EXPECT_EQ(ultimaCaja(responder).text, s("Ingrese correctamente el teléfono"));
        EXPECT_EQ(tabs->currentIndex(), 0);
        EXPECT_EQ(QApplication::focusWidget(), telefono);
    }
}

// Every way the user turns the page from the identification is checked
// before the page turns: a refusal shows its box once and neither the page
// nor the focus ever visits another page (a reader would announce it).
TEST_F(Frm463Test, LeavingTheIdentificationIsCheckedBeforeThePageTurns)
{
    declaracion({{"871", "0"}, {"514", "1"}, {"515", "1"}});
    auto v = abreActiva(2);
    ASSERT_TRUE(v);
    auto* tabs = control<QTabWidget>(*v, "TabExporta");
    auto* telefono = control<QLineEdit>(*v, "TxtTelefono");
    QTabBar* strip = tabs->tabBar();
    // One downward wheel notch over the first tab, sent straight to the tab bar.
    const auto rueda = [&] {
        const QPointF donde = strip->tabRect(0).center();
        QWheelEvent giro(donde, strip->mapToGlobal(donde), QPoint(), QPoint(0, -120), Qt::NoButton, Qt::NoModifier,
                         Qt::NoScrollPhase, false);
        QApplication::sendEvent(strip, &giro);
    };
    const struct {
        const char* nombre;
        std::function<void()> accion;
    } casos[] = {
        {"Ctrl+Tab", [&] { QTest::keyClick(telefono, Qt::Key_Tab, Qt::ControlModifier); }},
        {"Ctrl+Shift+Tab", [&] { QTest::keyClick(telefono, Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier); }},
        {"click", [&] { QTest::mouseClick(strip, Qt::LeftButton, {}, strip->tabRect(1).center()); }},
        {"Right", [&] { strip->setFocus(); QTest::keyClick(strip, Qt::Key_Right); }},
        {"wheel", rueda},
    };
    // First with an empty telephone, which must be refused by every way of leaving, then with a
    // valid one, which every way must let through.
    for (const bool valida : {false, true}) {
        for (const auto& caso : casos) {
            tabs->setCurrentIndex(0);
            telefono->setText(valida ? QStringLiteral("4567890") : QString());
            telefono->setFocus();
            responder.clear();
            // currentChanged must never fire, so the page does not change even for a moment before
            // it is put back.
            QSignalSpy cambios(tabs, &QTabWidget::currentChanged);
            caso.accion();
            QCoreApplication::processEvents();
            if (valida) {
                EXPECT_TRUE(responder.boxes().isEmpty()) << caso.nombre;
                // With a valid telephone each way leaves page 0 without any box.
                EXPECT_NE(tabs->currentIndex(), 0) << caso.nombre;
                continue;
            }
            ASSERT_EQ(responder.boxes().size(), 1) << caso.nombre;
            EXPECT_EQ(ultimaCaja(responder).text, s("Registre el teléfono")) << caso.nombre;
            EXPECT_EQ(cambios.count(), 0) << caso.nombre;
            EXPECT_EQ(tabs->currentIndex(), 0) << caso.nombre;
            EXPECT_EQ(QApplication::focusWidget(), telefono) << caso.nombre;
        }
    }
}

// Turning the page, forth and back, is heard once each time: the control
// the focus rests on in the page turned to. "Validar", below the pages, is
// never visited on the way.
TEST_F(Frm463Test, TurningThePageIsHeardOnceAtTheControlTheFocusRestsOn)
{
    declaracion({{"871", "0"}, {"514", "1"}, {"515", "1"}});
    auto v = abreActiva(2);
    ASSERT_TRUE(v);
    auto* tabs = control<QTabWidget>(*v, "TabExporta");
    auto* telefono = control<QLineEdit>(*v, "TxtTelefono");
    telefono->setText(QStringLiteral("4567890"));
    telefono->setFocus();
    const struct {
        const char* nombre;
        Qt::Key tecla;
        Qt::KeyboardModifiers modificadores;
    } vueltas[] = {{"Ctrl+Tab", Qt::Key_Tab, Qt::ControlModifier},
                   {"Ctrl+Shift+Tab", Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier}};
    for (const auto& [nombre, tecla, modificadores] : vueltas) {
        // The page before each key is kept so that the turn can be checked.
        const int pagina = tabs->currentIndex();
        FocusNotices oidos;
        QTest::keyClick(QApplication::focusWidget(), tecla, modificadores);
        QCoreApplication::processEvents();
        ASSERT_NE(tabs->currentIndex(), pagina) << nombre;
        ASSERT_NE(QApplication::focusWidget(), nullptr) << nombre;
        // The focus has to end up inside the page now shown.
        EXPECT_TRUE(tabs->currentWidget()->isAncestorOf(QApplication::focusWidget())) << nombre;
        // Exactly one notice per turn, given by the control that holds the focus.
        EXPECT_EQ(oidos.heardIn(*v), QList<const QWidget*>{QApplication::focusWidget()}) << nombre;
    }
    EXPECT_TRUE(responder.boxes().isEmpty());
}

TEST_F(Frm463Test, GridsShowTheirCaptionsEmptyOrFilled)
{
    auto v = abre(1);
    ASSERT_TRUE(cargo);
    // Returns the horizontal header texts of a grid's model in column order.
    const auto encabezados = [&](const char* grilla) {
        const QAbstractItemModel* modelo = control<QTableView>(*v, grilla)->model();
        QStringList textos;
        for (int columna = 0; columna < modelo->columnCount(); ++columna)
            textos << modelo->headerData(columna, Qt::Horizontal).toString();
        return textos;
    };
    EXPECT_EQ(encabezados("GridDUAS"),
              (QStringList{s("Cod_aduana"), s("Aduana"), s("Año de la DUA"), s("Nº correlativo de la DUA"),
                           s("Fecha de regularización"), s("Fecha de embarque"), s("Valor FOB en US$")}));

    const QStringList compras = encabezados("GrdRegistroC");
    const QStringList exportaciones = encabezados("GrdRegistroV");
    const QStringList turistas = encabezados("GrdRegistroRT");
    // The fixed caption counts: 22 for purchases, 35 for exports and 16 for tourists.
    ASSERT_EQ(compras.size(), 22);
    EXPECT_EQ(compras.first(), s("Tipo de Registro"));
    EXPECT_EQ(compras.last(), s("Correlativo"));
    ASSERT_EQ(exportaciones.size(), 35);
    // Columns 13 and 14 share the caption Tipo de Exportacion.
    EXPECT_EQ(exportaciones.mid(13, 3), (QStringList{s("Tipo de Exportacion"), s("Tipo de Exportacion"), s("Num_dua")}));
    EXPECT_EQ(exportaciones.at(26), s("Num_Ruc_agencia"));
    ASSERT_EQ(turistas.size(), 16);
    EXPECT_EQ(turistas.at(9), s("Precio Unitario (S/.)"));

    // A work row bound alone shows under the same captions, in its fields' columns.
    base.execute(QStringLiteral("INSERT INTO TMP_F0463COMPRA VALUES (?, '201601', 7)"), {Ruc});
    // The bare bind keeps the full set of captions and places the row's fields in their own
    // columns: period in column 1, correlativo 7 in column 21, column 0 empty.
    v->Carga_Compras_Vacio();
    EXPECT_EQ(encabezados("GrdRegistroC"), compras);
    auto* grilla = control<QTableView>(*v, "GrdRegistroC");
    EXPECT_EQ(grilla->model()->index(0, 1).data().toString(), QStringLiteral("201601"));
    EXPECT_EQ(grilla->model()->index(0, 21).data().toString(), QStringLiteral("7"));
    EXPECT_EQ(grilla->model()->index(0, 0).data().toString(), QString());

    // The full loads must keep the same captions as the bare binds.
    v->Carga_Compras(QStringLiteral("TMP_F0463COMPRA"));
    v->Carga_Exporta(QStringLiteral("TMP_F0463EXPORTA"));
    v->Carga_RT();
    EXPECT_EQ(encabezados("GrdRegistroC"), compras);
    EXPECT_EQ(encabezados("GrdRegistroV"), exportaciones);
    EXPECT_EQ(encabezados("GrdRegistroRT"), turistas);
    // The vanished voucher's row is marked in its place.
    EXPECT_EQ(grilla->model()->index(0, 2).data().toString(), QStringLiteral("*****ELIMINADO*****"));
}

TEST_F(Frm463Test, RefusedLodgingCopyLeavesTheWorkTablesAndOpensNothing)
{
    declaracion({});
    exporta(QStringLiteral("201605"), QStringLiteral("0463"), 1);
    base.execute(QStringLiteral("INSERT INTO F0463HOSPED (Tip_doc_d, Doc_id_d, Periodo, Formulario, PeriodoCDP, "
                                "num_correl, Num_Pasaporte, Fec_Ingreso) VALUES (6, ?, '201605', '0463', '201605', 1, "
                                "'P1', '2016-05-02')"),
                 {Ruc});
    llenaTrabajo();
    base.execute(QStringLiteral("CREATE TRIGGER rechaza BEFORE INSERT ON TMP_F0463HOSPEDAJE "
                                "BEGIN SELECT RAISE(ABORT, 'rechazado'); END"));
    auto v = abre(2);
    EXPECT_FALSE(cargo);
    EXPECT_EQ(responder.boxes().size(), 1);
    EXPECT_FALSE(contexto.Conexion.inTransaction());
    EXPECT_EQ(cuenta(QStringLiteral("TMP_F0463COMPRA")), 1);
    EXPECT_EQ(base.scalar(QStringLiteral("SELECT Doc_id_d FROM TMP_F0463EXPORTA")).toString(), Otro);
    EXPECT_EQ(cuenta(QStringLiteral("TMP_RESUMEN")), 1);
    EXPECT_EQ(cuenta(QStringLiteral("TMP_F0463HOSPEDAJE")), 1);
}

TEST(FormatoCeldasTest, AmountsCountsAndNegativesInParentheses)
{
    using F = FormatoCeldas::Formato;
    struct Caso {
        const char* valor;
        F formato;
        const char* texto;
    } casos[] = {
        {"1234567.5", F::Monto, "1,234,567.50"}, {"0", F::Monto, "0.00"},          {"-3.25", F::Monto, "-3.25"},
        {"-1234.5", F::MontoParentesis, "(1,234.50)"}, {"1234.5", F::MontoParentesis, "1,234.50"},
        {"12345", F::Cuenta, "12,345"},          {"", F::Monto, ""},                {"*****ELIMINADO*****", F::Monto, "*****ELIMINADO*****"},
    };
    // Monto groups thousands and shows two decimals, MontoParentesis shows negatives in
    // parentheses, and Cuenta groups whole numbers. Empty text stays empty and non-numeric text is
    // passed through as it is.
    for (const Caso& c : casos)
        EXPECT_EQ(FormatoCeldas::Formatea(s(c.valor), c.formato), s(c.texto)) << c.valor;
}

// The text a grid shows in a cell, through its formats.
QString muestra(const frm463& v, const char* grilla, int fila, int columna)
{
    auto* g = control<QTableView>(v, grilla);
    // If the delegate is not a FormatoCeldas, the empty result makes any expected text fail.
    auto* formato = qobject_cast<FormatoCeldas*>(g->itemDelegate());
    return formato ? formato->Texto(g->model()->index(fila, columna)) : QString();
}

TEST_F(Frm463Test, GridsShowTheirAmountsFormattedByField)
{
    auto v = abre(1);
    ASSERT_TRUE(cargo);
    // FOB 2500.5 in column 6 is shown as 2,500.50; column 2, captioned Año de la DUA, shows 2016.
    base.execute(QStringLiteral("INSERT INTO TMP_F0463DUA VALUES ('1452016000009', '2016-05-02', '2016-04-30', "
                                "'2500.5', 'MOLLENDO - MATARANI')"));
    v->Carga_DUA();
    EXPECT_EQ(muestra(*v, "GridDUAS", 0, 6), QStringLiteral("2,500.50"));
    EXPECT_EQ(muestra(*v, "GridDUAS", 0, 2), QStringLiteral("2016"));

    filaCualquiera(QStringLiteral("TMP_F0463TURISTA"));
    base.execute(QStringLiteral("UPDATE TMP_F0463TURISTA SET mto_unit = '-12.5'"));
    v->Carga_RT_Vacio();
    auto* turistas = control<QTableView>(*v, "GrdRegistroRT");
    const auto* modelo = qobject_cast<const controls::RecordsetModel*>(turistas->model());
    ASSERT_NE(modelo, nullptr);
    // The column is checked by its field name before the value, so a reordered model fails the
    // assert rather than the format check.
    const int precio = 9;
    ASSERT_EQ(modelo->fieldName(precio), QStringLiteral("mto_unit"));
    // -12.5 is shown as (12.50).
    EXPECT_EQ(muestra(*v, "GrdRegistroRT", 0, precio), QStringLiteral("(12.50)"));
    // Other numeric fields are left as stored.
    const int correlativo = 14;
    ASSERT_EQ(modelo->fieldName(correlativo), QStringLiteral("num_correl"));
    EXPECT_EQ(muestra(*v, "GrdRegistroRT", 0, correlativo), QStringLiteral("1"));
}

TEST_F(Frm463Test, DoubleClicksRunTheirListsChangeCommands)
{
    auto v = abre(1);
    ASSERT_TRUE(cargo);
    // Spies count the clicks that a double-click passes on to each change command.
    QSignalSpy exporta(control<QPushButton>(*v, "CmdModificar"), &QPushButton::clicked);
    QSignalSpy dua(control<QPushButton>(*v, "CmdModificaDUA"), &QPushButton::clicked);
    base.execute(QStringLiteral("INSERT INTO TMP_F0463DUA VALUES ('1452016000009', '2016-05-02', '2016-04-30', "
                                "'10.00', 'MOLLENDO - MATARANI')"));
    v->Carga_DUA();
    control<QTabWidget>(*v, "TabExporta")->setTabEnabled(2, true);
    auto* duas = control<QTableView>(*v, "GridDUAS");
    // With the DUA question on "&No" the command is locked.
    emit duas->doubleClicked(duas->model()->index(0, 0));
    EXPECT_EQ(dua.count(), 0);
    op(*v, "optDUAS_1")->click();
    emit duas->doubleClicked(duas->model()->index(0, 0));
    EXPECT_EQ(dua.count(), 1);

    base.execute(QStringLiteral("INSERT INTO TMP_F0463EXPORTA (Doc_id_d, PeriodoCDP, Num_correl) VALUES (?, '201601', 1)"),
                 {Ruc});
    v->Carga_Exporta_Vacio();
    auto* exportaciones = control<QTableView>(*v, "GrdRegistroV");
    // A double-click on the exports grid clicks CmdModificar once and leaves the DUA command
    // untouched.
    emit exportaciones->doubleClicked(exportaciones->model()->index(0, 0));
    EXPECT_EQ(exporta.count(), 1);
    EXPECT_EQ(dua.count(), 1);
    EXPECT_TRUE(responder.boxes().isEmpty());
}

TEST_F(Frm463Test, ThePhoneBoxTakesDigitsAndBackspace)
{
    auto v = abre(1);
    ASSERT_TRUE(cargo);
    auto* telefono = control<QLineEdit>(*v, "TxtTelefono");
    // The letters and the dash are dropped and digits stop at nine: of the ten digits typed,
    // 987654321 is kept.
    QTest::keyClicks(telefono, s("98a7-6543210"));
    EXPECT_EQ(telefono->text(), s("987654321"));
    // The key is sent with its backspace text, and it removes the last digit.
    QKeyEvent retroceso(QEvent::KeyPress, Qt::Key_Backspace, Qt::NoModifier, s("\b"));
    QApplication::sendEvent(telefono, &retroceso);
    EXPECT_EQ(telefono->text(), s("98765432"));
}

TEST_F(Frm463Test, EnterOnTheReasonAndExportsOptionsMovesOn)
{
    auto v = abreActiva(1);
    ASSERT_TRUE(v);
    for (const char* nombre : {"OptDeclara_0", "OptDeclara_2", "optExporta_1"}) {
        QRadioButton* opcion = op(*v, nombre);
        opcion->setFocus();
        ASSERT_EQ(v->focusWidget(), opcion) << nombre;
        // Return on each of these options moves the focus on without showing a box.
        QTest::keyClick(opcion, Qt::Key_Return);
        QCoreApplication::processEvents();
        EXPECT_NE(v->focusWidget(), opcion) << nombre;
    }
    EXPECT_TRUE(responder.boxes().isEmpty());
}

} // namespace
} // namespace prueba
