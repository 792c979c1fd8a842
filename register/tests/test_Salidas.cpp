// Every way out of the register's windows: with something typed, a window
// of choices leaves, and a window of a record asks before it throws away
// what was typed. A box a field shows as it is left does not come back
// when it is answered, and the window is still left by its buttons.

#include "FrmDetalleRef.h"
#include "FrmFormaDePago.h"
#include "FrmFormaDePagoDET.h"
#include "FrmReferencia.h"
#include "FrmRegTipoC.h"
#include "FrmRepCompra.h"
#include "FrmRepIndividual.h"
#include "FrmRepProv.h"
#include "FrmTipoCambio.h"
#include "FrmImportar.h"
#include "MDIfrm.h"
#include "WindowFocusMoves.h"
#include "WindowWaysOut.h"
#include "clock/Clock.h"
#include "frmAdquisicionCompras.h"
#include "frmAdquisicionVentas.h"
#include "frmAnula.h"
#include "frmCompras.h"
#include "frmContrib.h"
#include "frmImportarTC.h"
#include "frmdatos.h"
#include "register/import/tests/CargaPrueba.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include <functional>
#include <memory>

using namespace prueba;

namespace {

const char* const Modificado = "¿El formulario ha sido modificado, desea guardar los cambios?";

// A window under test and the window it needs behind it, if any.
struct Abierta {
    // The window that must exist behind the one under test, such as a list or the main window. The
    // window under test is built against it, for example `FrmFormaDePagoDET(contexto, *lista)`, so
    // it is kept here. It is null for windows opened alone by `sola`.
    std::unique_ptr<QWidget> duena;
    // Declared after `duena`, so it is destroyed first and never outlives the window it was built
    // against.
    std::unique_ptr<QDialog> ventana;
};

// Each `TEST_F` gets a new fixture. So `contexto` changes made by helpers, such as `sOpcion` in
// `anulacion` or `sTipoImporta` in `importacion`, last only until the end of that test.
class MorvaneSalidasTest : public CargaTest {
protected:
    MorvaneSalidasTest()
    {
        // The clock is fixed, so windows that read the current date see the same value on every
        // run. The period 201003 and the voucher date 15/03/2010 used below both fall before it.
        sysclock::setForTests([] { return QDateTime(QDate(2010, 6, 15), QTime(9, 0)); });
        contexto.sRuc = RucAndina;
        contexto.sNombre = s("ANDINA S.A.");
        contexto.sPeriodo = QStringLiteral("201003");
        // `sOpcion` "3" is the default class. The loops overwrite it with each case's class before
        // opening the window, and `importes()` picks purchases or sales by it.
        contexto.sOpcion = QStringLiteral("3");
        contexto.sModo = QStringLiteral("NUEVO");
        contexto.sModoDetalle = QStringLiteral("NUEVO");
        contexto.sModoTC = QStringLiteral("NUEVO");
        contexto.sEstadoCdp = QStringLiteral("1");
        contexto.sTipoOperacion = QStringLiteral("01");
        contexto.sTasaIGV = QStringLiteral("0.18");
        contexto.nTipo = 1;
        contexto.nTipoComp[0] = 7;
        contexto.bReportes = true;
        // One row goes into `TMP_IMPORTES` before every test, so each window opened below starts
        // against the same table contents.
        base.execute(QStringLiteral("INSERT INTO TMP_IMPORTES VALUES ('1', '1', '1', '100.00', '0.00', '18.00', '0.00')"));
    }

    // The first field of the window that takes typing, by its tab order;
    // without one, its first list.
    static QWidget* primeraEntrada(QWidget& ventana)
    {
        // Only the first combo with more than one item is remembered. It is returned only if the
        // whole chain holds no editable line edit, because a line edit returns as soon as it is
        // met.
        QComboBox* lista = nullptr;
        // The walk runs round the focus chain from the window's successor back to the window
        // itself. Hidden and disabled controls are skipped, and so are controls whose top-level
        // window is another one, so only this window's own entries are considered.
        for (QWidget* w = ventana.nextInFocusChain(); w && w != &ventana; w = w->nextInFocusChain()) {
            if (!w->isVisible() || !w->isEnabled() || w->window() != &ventana)
                continue;
            if (auto* campo = qobject_cast<QLineEdit*>(w); campo && !campo->isReadOnly())
                return campo;
            // More than one item is needed so that the Key_Down sent by `teclea` has another item
            // to move to.
            if (auto* combo = qobject_cast<QComboBox*>(w); combo && !lista && combo->count() > 1)
                lista = combo;
        }
        // This is null when neither kind was found; callers assert against null before typing.
        return lista;
    }

    // What the user typed or chose there, as the control shows it.
    static QString contenido(QWidget* entrada)
    {
        // `displayText` is compared rather than `text`, so a field with an input mask is read as
        // drawn, mask characters included.
        if (auto* campo = qobject_cast<QLineEdit*>(entrada))
            return campo->displayText();
        // Anything that is not a `QLineEdit` is treated as a `QComboBox`, which matches the two
        // kinds `primeraEntrada` can return.
        return static_cast<QComboBox*>(entrada)->currentText();
    }

    static void teclea(QWidget* entrada)
    {
        // Focus is given the way Tab would give it, and events are flushed, so the window's
        // focus-in handling has run before any key arrives.
        entrada->setFocus(Qt::TabFocusReason);
        QCoreApplication::processEvents();
        if (auto* campo = qobject_cast<QLineEdit*>(entrada)) {
            // Selecting everything first makes the typed "1" replace the contents rather than
            // append to them. For example, "ABC" becomes "1".
            campo->selectAll();
            QTest::keyClicks(campo, QStringLiteral("1"));
        } else {
            QTest::keyClick(entrada, Qt::Key_Down);
        }
        // A second flush lets handlers triggered by the change run before the caller reads the
        // contents back.
        QCoreApplication::processEvents();
    }

    // `sola` builds the window from the given arguments, runs its `Form_Load` and returns it with
    // no `duena`.
    template <typename Ventana, typename... Argumentos>
    static Abierta sola(Argumentos&&... argumentos)
    {
        auto ventana = std::make_unique<Ventana>(std::forward<Argumentos>(argumentos)...);
        ventana->Form_Load();
        return {nullptr, std::move(ventana)};
    }

    // The window is chosen by `contexto.sOpcion`: "3" opens the purchases amounts window, any
    // other value opens the sales one. Both get the same voucher type, series and date.
    Abierta importes()
    {
        const ModImportes::Comprobante comprobante{s("01"), s("01"), s("15/03/2010")};
        if (contexto.sOpcion == QLatin1String("3"))
            return sola<frmAdquisicionCompras>(contexto, nullptr, comprobante);
        return sola<frmAdquisicionVentas>(contexto, nullptr, comprobante);
    }

    Abierta pago()
    {
        // The payment list is loaded before its detail window is built on it. The detail takes the
        // list by reference, so the list is returned as `duena` to keep it alive.
        auto lista = std::make_unique<FrmFormaDePago>(contexto, nullptr,
                                                      ModFormaPago::Compra{s("2,500.00"), s("1"), s("01"), [] { return false; }});
        lista->Form_Load();
        auto detalle = std::make_unique<FrmFormaDePagoDET>(contexto, *lista);
        detalle->Form_Load();
        return {std::move(lista), std::move(detalle)};
    }

    Abierta referencia()
    {
        auto lista = std::make_unique<FrmReferencia>(contexto, nullptr, s("15/03/2010"));
        lista->Form_Load();
        auto detalle = std::make_unique<FrmDetalleRef>(contexto, *lista);
        detalle->Form_Load();
        return {std::move(lista), std::move(detalle)};
    }

    // `importa` chooses the rate import window, which gets the list by pointer, or the rate entry
    // window, which gets it by reference. Either way the rate list is loaded first and kept as
    // `duena`.
    Abierta tasaDeCambio(bool importa)
    {
        auto lista = std::make_unique<FrmTipoCambio>(contexto, nullptr);
        lista->Form_Load();
        std::unique_ptr<QDialog> ventana;
        if (importa) {
            auto importacion = std::make_unique<frmImportarTC>(contexto, lista.get());
            importacion->Form_Load();
            ventana = std::move(importacion);
        } else {
            auto entrada = std::make_unique<FrmRegTipoC>(contexto, *lista);
            entrada->Form_Load();
            ventana = std::move(entrada);
        }
        return {std::move(lista), std::move(ventana)};
    }

    Abierta declarantes()
    {
        // The main window is only constructed here, not loaded. The selection window is built
        // against it, so it travels back as `duena`.
        auto principal = std::make_unique<MDIfrm>(contexto);
        auto ventana = std::make_unique<frmContrib>(contexto, *principal);
        ventana->Form_Load();
        // Its fields are those of the search panel.
        control<QPushButton>(*ventana, "CmdBusqueda")->click();
        return {std::move(principal), std::move(ventana)};
    }

    // A voucher with its operation, voucher type and person type chosen: its
    // questions, rate list and party fields open.
    Abierta comprobanteDispuesto()
    {
        Abierta abierta = sola<frmCompras>(contexto, nullptr);
        // The three lists are set in this order: operation, voucher type, person type. Each code
        // picks the first item whose text starts with it, for example "01" matches an item reading
        // "01 ...".
        for (const auto& [lista, codigo] : {std::pair{"cboTipoCompra", "01"}, std::pair{"cboTipoComp", "01"},
                                            std::pair{"cboTipoPer", "02"}}) {
            auto* combo = control<QComboBox>(*abierta.ventana, lista);
            const int indice = combo->findText(s(codigo), Qt::MatchStartsWith);
            combo->setCurrentIndex(indice);
            // `setCurrentIndex` alone does not emit `activated`, which Qt sends for user choices.
            // It is emitted by hand so the window reacts as it would to a user's pick.
            emit combo->activated(indice);
        }
        return abierta;
    }

    Abierta anulacion()
    {
        // `frmAnula` always opens with class "4", whatever class the case set.
        contexto.sOpcion = QStringLiteral("4");
        return sola<frmAnula>(contexto, nullptr);
    }

    Abierta consultas()
    {
        auto ventana = std::make_unique<FrmRepIndividual>(contexto, nullptr);
        ventana->Form_Load(0);
        return {nullptr, std::move(ventana)};
    }

    Abierta importacion()
    {
        // The import type "C" is set before `FrmImportar` is built and stays in `contexto` for the
        // rest of the test.
        contexto.sTipoImporta = QStringLiteral("C");
        return sola<FrmImportar>(contexto);
    }
};

// With something typed or chosen: the windows of choices leave, the
// voucher asks its own question, and the windows of a record ask before
// they throw it away (those that keep Escape, on the close alone).
TEST_F(MorvaneSalidasTest, EveryWayOutLeavesOrAsksByWhatTheWindowHolds)
{
    // `Eleccion` windows leave. `Registro` windows ask on both ways out. `RegistroSinEscape`
    // windows stay on Escape and ask on the close. `Comprobante` asks its own question.
    enum class Tiene { Eleccion, Registro, RegistroSinEscape, Comprobante };
    const struct {
        const char* ventana;
        const char* clase;   // purchases "3", sales "4", other "1"
        std::function<Abierta()> abre;
        Tiene tiene;
    } casos[] = {
        {"frmContrib", "3", [this] { return declarantes(); }, Tiene::Eleccion},
        {"frmdatos", "1", [this] { return sola<frmdatos>(contexto, nullptr); }, Tiene::Registro},
        {"frmCompras", "3", [this] { return sola<frmCompras>(contexto, nullptr); }, Tiene::Comprobante},
        {"frmCompras", "4", [this] { return sola<frmCompras>(contexto, nullptr); }, Tiene::Comprobante},
        {"frmAdquisicionCompras", "3", [this] { return importes(); }, Tiene::RegistroSinEscape},
        {"frmAdquisicionVentas", "4", [this] { return importes(); }, Tiene::RegistroSinEscape},
        {"FrmFormaDePagoDET", "3", [this] { return pago(); }, Tiene::RegistroSinEscape},
        {"FrmDetalleRef", "3", [this] { return referencia(); }, Tiene::RegistroSinEscape},
        {"FrmRegTipoC", "3", [this] { return tasaDeCambio(false); }, Tiene::Registro},
        {"frmImportarTC", "3", [this] { return tasaDeCambio(true); }, Tiene::Eleccion},
        {"frmAnula", "4", [this] { return anulacion(); }, Tiene::RegistroSinEscape},
        {"FrmRepCompra", "3", [this] { return sola<FrmRepCompra>(contexto, nullptr); }, Tiene::Eleccion},
        {"FrmRepProv", "4", [this] { return sola<FrmRepProv>(contexto, nullptr); }, Tiene::Eleccion},
        {"FrmRepIndividual", "3", [this] { return consultas(); }, Tiene::Eleccion},
        {"FrmImportar", "3", [this] { return importacion(); }, Tiene::Eleccion},
    };
    for (const auto& caso : casos) {
        // Each case is opened anew for each way out, so the Close pass never sees a window already
        // left by Escape.
        for (const WayOut via : {WayOut::Escape, WayOut::Close}) {
            const std::string como = std::string(caso.ventana) + " " + caso.clase;
            // The class is set before `abre` runs, so both the helper and the window read the
            // case's class. This is how `frmCompras` is tried as purchases "3" and as sales "4".
            contexto.sOpcion = s(caso.clase);
            Abierta abierta = caso.abre();
            QDialog& ventana = *abierta.ventana;
            showActive(ventana);
            QWidget* entrada = primeraEntrada(ventana);
            ASSERT_NE(entrada, nullptr) << como;
            const QString antes = contenido(entrada);
            teclea(entrada);
            // The contents must differ after typing; otherwise a window that "leaves" would prove
            // nothing about typed data.
            ASSERT_NE(contenido(entrada), antes) << como << " " << entrada->objectName().toStdString();

            if (caso.tiene == Tiene::Comprobante) {
                // Its own question, answered "Cancelar": it stays as it was.
                const QString tecleado = contenido(entrada);
                // The responder is emptied so the expected count of one box counts only the box
                // raised by leaving.
                responder.clear();
                responder.nextAnswer(ui::Answer::Cancel);
                leaveBy(ventana, via);
                ASSERT_EQ(responder.boxes().size(), 1) << como;
                EXPECT_EQ(ultimaCaja(responder).text, s(Modificado)) << como;
                EXPECT_EQ(ultimaCaja(responder).title, ventana.windowTitle()) << como;
                EXPECT_TRUE(ventana.isVisible()) << como;
                EXPECT_EQ(contenido(entrada), tecleado) << como;
                continue;
            }
            // Worked through: `FrmDetalleRef` by Escape is `RegistroSinEscape` plus Escape, so it
            // stays. By Close it keeps the default and asks. `frmdatos` asks on both ways out, and
            // `FrmRepCompra` leaves on both.
            WayOutTakes toma = WayOutTakes::AsksToLeave;
            if (caso.tiene == Tiene::Eleccion)
                toma = WayOutTakes::Leaves;
            else if (caso.tiene == Tiene::RegistroSinEscape && via == WayOut::Escape)
                toma = WayOutTakes::Stays;
            // The lambda reads the same control again after the way out, so `expectWayOut` can
            // compare the contents before and after.
            expectWayOut(ventana, via, toma, responder, [entrada] { return contenido(entrada); }, como);
        }
    }
}

// Escape pressed once in any control of a window, the voucher's date, a
// list, a grid, an option or a field with its own key handling, takes the
// window's exit at its first press; the windows that keep Escape for
// themselves keep it from every control.
TEST_F(MorvaneSalidasTest, EscapeTakesTheExitAtItsFirstPressFromEveryControl)
{
    // Wraps a helper so its `OpenedWindow` points at the owner window, the list. The whole
    // `Abierta` is held in a `shared_ptr` inside it, so the detail window stays open and alive
    // while the list is tested.
    const auto lista = [](auto abre) {
        return [abre] {
            auto abierta = std::make_shared<Abierta>(abre());
            return OpenedWindow{abierta, abierta->duena.get()};
        };
    };
    // Same as `lista`, but the `OpenedWindow` points at the window under test itself.
    const auto ventana = [](auto abre) {
        return [abre] {
            auto abierta = std::make_shared<Abierta>(abre());
            return OpenedWindow{abierta, abierta->ventana.get()};
        };
    };
    const struct {
        const char* ventana;
        const char* clase;
        std::function<OpenedWindow()> abre;
        // True for windows that keep Escape for themselves. The check then expects Escape from
        // every control to leave them open.
        bool guardaEscape;
    } casos[] = {
        {"frmContrib", "3", ventana([this] { return declarantes(); }), false},
        {"frmdatos", "1", ventana([this] { return sola<frmdatos>(contexto, nullptr); }), false},
        {"frmCompras", "3", ventana([this] { return sola<frmCompras>(contexto, nullptr); }), false},
        {"frmCompras", "4", ventana([this] { return sola<frmCompras>(contexto, nullptr); }), false},
        {"frmCompras laid out", "3", ventana([this] { return comprobanteDispuesto(); }), false},
        {"frmCompras laid out", "4", ventana([this] { return comprobanteDispuesto(); }), false},
        {"frmAdquisicionCompras", "3", ventana([this] { return importes(); }), true},
        {"frmAdquisicionVentas", "4", ventana([this] { return importes(); }), true},
        {"FrmFormaDePago", "3", lista([this] { return pago(); }), true},
        {"FrmFormaDePagoDET", "3", ventana([this] { return pago(); }), true},
        {"FrmReferencia", "3", lista([this] { return referencia(); }), true},
        {"FrmDetalleRef", "3", ventana([this] { return referencia(); }), true},
        {"FrmTipoCambio", "3", lista([this] { return tasaDeCambio(false); }), false},
        {"FrmRegTipoC", "3", ventana([this] { return tasaDeCambio(false); }), false},
        {"frmImportarTC", "3", ventana([this] { return tasaDeCambio(true); }), false},
        {"frmAnula", "4", ventana([this] { return anulacion(); }), true},
        {"FrmRepCompra", "3", ventana([this] { return sola<FrmRepCompra>(contexto, nullptr); }), false},
        {"FrmRepProv", "4", ventana([this] { return sola<FrmRepProv>(contexto, nullptr); }), false},
        {"FrmRepIndividual", "3", ventana([this] { return consultas(); }), false},
        {"FrmImportar", "3", ventana([this] { return importacion(); }), false},
    };
    for (const auto& caso : casos) {
        // The class is set before `expectEscapeTakesTheExitFromEveryControl` calls `abre`, so the
        // window opens with it.
        contexto.sOpcion = s(caso.clase);
        expectEscapeTakesTheExitFromEveryControl(caso.abre, caso.guardaEscape,
                                                 std::string(caso.ventana) + " " + caso.clase);
    }
}

// A field that checks what was typed as it is left shows its box once when
// the user leaves it; the box answered gives the window its activation
// back, which shows it no more; the window's exit still leads out.
TEST_F(MorvaneSalidasTest, ABoxShownOnLeavingAFieldDoesNotComeBackWhenAnswered)
{
    const auto elige = [](QWidget& ventana, const char* lista, const char* codigo) {
        auto* combo = control<QComboBox>(ventana, lista);
        // An empty code takes the first item without searching. Otherwise the first item starting
        // with the code is taken, and a code with no match fails the test.
        const int indice = *codigo ? combo->findText(s(codigo), Qt::MatchStartsWith) : 0;
        ASSERT_GE(indice, 0) << lista << " " << codigo;
        combo->setCurrentIndex(indice);
        emit combo->activated(indice);
    };
    const struct {
        const char* ventana;
        std::function<Abierta()> abre;
        std::function<void(QWidget&)> dispone;
        const char* campo;
        const char* caja;
    } casos[] = {
        {"frmCompras", [this] { return sola<frmCompras>(contexto, nullptr); },
         [&](QWidget& v) {
             elige(v, "cboTipoCompra", "01");
             elige(v, "cboTipoComp", "01");
         },
         "mskfecha", "La Fecha de Emisión no es válida"},
        {"FrmFormaDePagoDET", [this] { return pago(); }, [&](QWidget& v) { elige(v, "CboOperacion", ""); },
         "MskFechaOper", "La fecha de operación no es válida"},
        {"FrmDetalleRef", [this] { return referencia(); }, [](QWidget&) {}, "mskFec_Emi",
         "La Fecha de emisión no es válida"},
    };
    for (const auto& caso : casos) {
        // Each case uses its own `ActivatingResponder` rather than the fixture's `responder`, so
        // boxes from one window are not counted against the next.
        ActivatingResponder respuestas;
        Abierta abierta = caso.abre();
        QDialog& ventana = *abierta.ventana;
        showActive(ventana);
        caso.dispone(ventana);
        auto* campo = control<QLineEdit>(ventana, caso.campo);
        campo->setFocus(Qt::TabFocusReason);
        QCoreApplication::processEvents();
        campo->selectAll();
        // The digits fill the date mask as 31/12/1849. This is a date each case expects the window
        // to reject with the box text in `caja`.
        QTest::keyClicks(campo, QStringLiteral("31121849"));
        expectBoxOnlyOnTheUsersMove(ventana, *campo, FocusMove::Leave, respuestas, s(caso.caja), caso.ventana);

        // The voucher asks whether to save it: not.
        respuestas.clear();
        // The one answer queued is No, so the save question raised by `CmdSalir` is declined and
        // the window can close.
        respuestas.nextAnswer(ui::Answer::No);
        control<QPushButton>(ventana, "CmdSalir")->click();
        QCoreApplication::processEvents();
        EXPECT_FALSE(ventana.isVisible()) << caso.ventana;
    }
}

// The search of the declarant-period selection, and the individual query
// after it has shown its data, leave on every way out.
TEST_F(MorvaneSalidasTest, TheSelectionAndTheQueryLeaveAfterTheirWork)
{
    // Both windows are opened anew on each pass, one for Escape and one for the close.
    for (const WayOut via : {WayOut::Escape, WayOut::Close}) {
        Abierta seleccion = declarantes();
        showActive(*seleccion.ventana);
        auto* ruc = control<QLineEdit>(*seleccion.ventana, "txtBusquedaRUC");
        ruc->setFocus(Qt::TabFocusReason);
        QTest::keyClicks(ruc, s("2060"));
        expectWayOut(*seleccion.ventana, via, WayOutTakes::Leaves, responder, [ruc] { return ruc->text(); },
                     "frmContrib, RUC typed");

        Abierta consulta = consultas();
        showActive(*consulta.ventana);
        QWidget* entrada = primeraEntrada(*consulta.ventana);
        ASSERT_NE(entrada, nullptr);
        teclea(entrada);
        // `CmdVer` is clicked after a choice has changed, so the query is left only after it has
        // shown its data.
        control<QPushButton>(*consulta.ventana, "CmdVer")->click();
        expectWayOut(*consulta.ventana, via, WayOutTakes::Leaves, responder,
                     [entrada] { return contenido(entrada); }, "FrmRepIndividual, after its data");
    }
}

// A saved rate leaves the entry open for the next: what stays in it was
// saved, so Escape and the close leave again.
TEST_F(MorvaneSalidasTest, AfterASavedRateTheEntryIsLeftByEscapeAndByTheClose)
{
    for (const bool porEscape : {false, true}) {
        // The rate table is emptied on each pass, so both passes save the same date into an empty
        // table.
        base.execute(QStringLiteral("DELETE FROM TIPOCAMBIO"));
        Abierta abierta = tasaDeCambio(false);
        QDialog& ventana = *abierta.ventana;
        showActive(ventana);
        auto* fecha = control<QLineEdit>(ventana, "mskFec_TC");
        fecha->setFocus(Qt::TabFocusReason);
        // Typed digits fill the date mask, so "10062010" reads "10/06/2010", as checked below.
        QTest::keyClicks(fecha, s("10062010"));
        // The amounts are set directly, with no key events, so only the date field goes through
        // typing.
        control<QLineEdit>(ventana, "TxtMtoCompra")->setText(s("3.1"));
        control<QLineEdit>(ventana, "TxtMtoVenta")->setText(s("3.25"));
        responder.clear();
        control<QPushButton>(ventana, "CmdAceptar")->click();
        // The expected text ends with a space, and it must match exactly.
        ASSERT_EQ(ultimaCaja(responder).text, s("La información fue grabada satisfactoriamente. "));
        ASSERT_TRUE(ventana.isVisible());
        EXPECT_EQ(fecha->text(), s("10/06/2010"));

        if (porEscape)
            QTest::keyClick(fecha, Qt::Key_Escape);
        else
            closeAsTheWindowManagerDoes(ventana);
        EXPECT_FALSE(ventana.isVisible()) << (porEscape ? "Escape" : "close");
        // Both Escape and the close end the dialog as rejected, even though a rate was just saved.
        EXPECT_EQ(ventana.result(), int(QDialog::Rejected));
    }
}

// The cancelled-range entry keeps Escape, even with nothing typed; against
// the close a typed range asks first, until it is saved.
TEST_F(MorvaneSalidasTest, TheCancelledRangeEntryKeepsEscapeAndItsTypedRange)
{
    Abierta abierta = anulacion();
    auto& ventana = *abierta.ventana;
    showActive(ventana);
    // Escape is pressed before anything is typed, and the window still does not leave.
    QTest::keyClick(control<QWidget>(ventana, "cboTipoComp"), Qt::Key_Escape);
    EXPECT_TRUE(ventana.isVisible());

    auto* tipo = control<QComboBox>(ventana, "cboTipoComp");
    tipo->setFocus(Qt::TabFocusReason);
    QTest::keyClick(tipo, Qt::Key_Down);
    // Series 7 with the range 250 to 260 are typed key by key after the voucher type has been
    // changed with Key_Down.
    for (const auto& [nombre, texto] : {std::pair{"TxtNum_Serie", "7"}, std::pair{"TxtDesde", "250"},
                                        std::pair{"TxtHasta", "260"}}) {
        auto* campo = control<QLineEdit>(ventana, nombre);
        campo->setFocus(Qt::TabFocusReason);
        QCoreApplication::processEvents();
        QTest::keyClicks(campo, s(texto));
    }
    const QString hasta = control<QLineEdit>(ventana, "TxtHasta")->text();
    // Each round is a close answered No, which keeps the window, followed by an Escape. Only the
    // closes raise a box, so exactly two boxes are expected.
    for (int vez = 0; vez < 2; ++vez) {
        responder.nextAnswer(ui::Answer::No);
        closeAsTheWindowManagerDoes(ventana);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    }
    EXPECT_TRUE(ventana.isVisible());
    EXPECT_EQ(control<QLineEdit>(ventana, "TxtHasta")->text(), hasta);
    ASSERT_EQ(responder.boxes().size(), 2);
    EXPECT_EQ(ultimaCaja(responder).text, leaveUnsavedQuestion());
    responder.clear();

    control<QPushButton>(ventana, "cmdGrabar")->click();
    ASSERT_EQ(ultimaCaja(responder).text, s("La información fue grabada satisfactoriamente. "));
    // Exactly one row of `COMP_VTA` must have `ind_estado` '3' after saving.
    EXPECT_EQ(base.scalar(QStringLiteral("SELECT COUNT(*) FROM COMP_VTA WHERE ind_estado = '3'")).toInt(), 1);
    // Escape is still kept after saving, but the close now leaves with no answer queued, since the
    // range is saved.
    QTest::keyClick(tipo, Qt::Key_Escape);
    EXPECT_TRUE(ventana.isVisible());
    closeAsTheWindowManagerDoes(ventana);
    EXPECT_FALSE(ventana.isVisible());
}

} // namespace
