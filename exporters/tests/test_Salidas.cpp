// The ways out of the module's windows with entry fields, none of which has
// a control box: with something typed or chosen, the window manager's close
// and Escape leave a window of choices, and ask before they throw away a
// record; after a save that keeps the window open they leave again.

#include "FrmDUAS.h"
#include "FrmFiltroExp.h"
#include "FrmHospedaje.h"
#include "FrmImportar.h"
#include "FrmTipoExpPrueba.h"
#include "WindowWaysOut.h"

#include <functional>

namespace prueba {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

const QString Modificado = QStringLiteral("¿El formulario ha sido modificado, desea guardar los cambios?");

class SalidasTest : public FrmTipoExpTest {
protected:
    // What a case opens: a window of its own, or the fixture's declaration.
    struct Abierta {
        std::unique_ptr<QWidget> propia;
        QWidget* ventana = nullptr;
    };

    static Abierta propia(std::unique_ptr<QWidget> ventana)
    {
        QWidget* w = ventana.get();
        w->show();
        return {std::move(ventana), w};
    }

    // The export detail of the first voucher with the type chosen.
    Abierta detalle(const char* tipo)
    {
        auto v = abre(1);
        elige(*v, tipo);
        return propia(std::move(v));
    }

    std::unique_ptr<FrmDUAS> dua()
    {
        contexto.sAccion = QStringLiteral("NUEVO");
        auto v = std::make_unique<FrmDUAS>(contexto, nullptr);
        v->Form_Load();
        return v;
    }

    std::unique_ptr<FrmHospedaje> huesped()
    {
        contexto.sAccion = QStringLiteral("NUEVO");
        auto v = std::make_unique<FrmHospedaje>(
            contexto, nullptr, ModuloExp::ComprobanteExp{s("01"), s("201710"), s("F001"), s("71"), 1}, QStringList{},
            [] {});
        v->Form_Load();
        return v;
    }

    // What the control holds: a field's text, a list's choice.
    static QString contenido(const QWidget& control)
    {
        if (const auto* campo = qobject_cast<const QLineEdit*>(&control))
            return campo->displayText();
        return static_cast<const QComboBox&>(control).currentText();
    }
};

// Types into the field, or chooses in the list with the arrow, as the user does.
void entra(QWidget& control, const QString& texto)
{
    control.setFocus(Qt::TabFocusReason);
    if (auto* campo = qobject_cast<QLineEdit*>(&control)) {
        campo->setCursorPosition(0);
        QTest::keyClicks(campo, texto);
    } else {
        QTest::keyClick(&control, Qt::Key_Down);
    }
}

TEST_F(SalidasTest, EveryWayOutLeavesOrAsksByWhatTheWindowHolds)
{
    comprobante(1, "01");
    fijaReloj(QDate(2018, 5, 1));
    // What a way out does: the windows of choices leave; the windows of a
    // record ask before they throw it away, except by Escape where they keep
    // it for themselves; the declaration, once changed, asks its own question.
    enum class Tiene { Eleccion, Registro, RegistroSinEscape, DeclaracionCambiada };
    const struct {
        const char* caso;
        std::function<Abierta()> abre;
        const char* control;
        const char* tecleado;
        Tiene tiene;
    } casos[] = {
        {"export detail, service", [this] { return detalle("07"); }, "txtSujetoNoDom", "ACME LTD",
         Tiene::RegistroSinEscape},
        {"export detail, service list", [this] { return detalle("07"); }, "CboDetSerExpo", "",
         Tiene::RegistroSinEscape},
        {"export detail, package", [this] { return detalle("13"); }, "txtNumOperacionBancaria", "OP-77",
         Tiene::RegistroSinEscape},
        {"lodged guest", [this] { return propia(huesped()); }, "TxtNumPasaporte", "P200", Tiene::Registro},
        {"lodged guest, country", [this] { return propia(huesped()); }, "CboPaisEmi", "", Tiene::Registro},
        {"DUA", [this] { return propia(dua()); }, "TxtCorrelativo", "81", Tiene::Registro},
        {"voucher loading",
         [this] {
             contexto.sModoCarga = QStringLiteral("VENTAS");
             return propia(std::make_unique<FrmFiltroExp>(contexto, *declaracion));
         },
         "CboMesInicial", "", Tiene::Eleccion},
        {"import",
         [this] {
             contexto.sAccion.clear();
             auto v = std::make_unique<FrmImportar>(contexto, [](ImportacionExp::Lista) {});
             v->Form_Load();
             return propia(std::move(v));
         },
         "cmbImportacionEXP", "", Tiene::Eleccion},
        // The phone is no change of the declaration; the period is. The
        // declaration comes last: once left, its lines are gone.
        {"declaration, phone", [this] { declaracion->show(); return Abierta{nullptr, declaracion.get()}; },
         "TxtTelefono", "4567890", Tiene::RegistroSinEscape},
        {"declaration, period", [this] { declaracion->show(); return Abierta{nullptr, declaracion.get()}; },
         "mkeperiodo", "10", Tiene::DeclaracionCambiada},
    };
    for (const auto& caso : casos) {
        for (const WayOut via : {WayOut::Close, WayOut::Escape}) {
            const std::string como = std::string(caso.caso) + ", " + nameOf(via);
            Abierta a = caso.abre();
            QWidget& v = *a.ventana;
            // None of them has a control box: Alt+F4 and Escape lead out.
            EXPECT_FALSE(v.windowFlags()
                         & (Qt::WindowCloseButtonHint | Qt::WindowSystemMenuHint | Qt::WindowMinMaxButtonsHint))
                << como;
            auto* control = v.findChild<QWidget*>(QString::fromLatin1(caso.control));
            ASSERT_NE(control, nullptr) << como;
            ASSERT_TRUE(control->isVisible() && control->isEnabled()) << como;
            entra(*control, s(caso.tecleado));
            const auto contiene = [control] { return contenido(*control); };
            ASSERT_FALSE(contiene().isEmpty()) << como;

            if (caso.tiene == Tiene::DeclaracionCambiada) {
                // Escape stays; the close asks the declaration's own question,
                // and "Cancelar" keeps it as it was.
                const QString tecleado = contiene();
                responder.clear();
                responder.nextAnswer(ui::Answer::Cancel);
                leaveBy(v, via);
                const bool pregunta = via == WayOut::Close;
                ASSERT_EQ(responder.boxes().size(), pregunta ? 1 : 0) << como;
                if (pregunta) {
                    EXPECT_EQ(responder.boxes().constFirst().text, Modificado) << como;
                    EXPECT_EQ(responder.boxes().constFirst().buttons, ui::Buttons::YesNoCancel) << como;
                }
                EXPECT_TRUE(v.isVisible()) << como;
                EXPECT_EQ(contiene(), tecleado) << como;
            } else {
                WayOutTakes toma = WayOutTakes::AsksToLeave;
                if (caso.tiene == Tiene::Eleccion)
                    toma = WayOutTakes::Leaves;
                else if (caso.tiene == Tiene::RegistroSinEscape && via == WayOut::Escape)
                    toma = WayOutTakes::Stays;
                expectWayOut(v, via, toma, responder, contiene, como);
            }
            v.hide();
        }
    }
}

// Escape pressed once in any control of each window (masked dates, lists,
// grids, fields with their own key handling) takes the window's exit at the
// first press; the export detail and the declaration keep Escape from every
// control. The declaration is tried on each of its pages' controls it shows.
TEST_F(SalidasTest, EscapeTakesTheExitAtItsFirstPressFromEveryControl)
{
    comprobante(1, "01");
    fijaReloj(QDate(2018, 5, 1));
    const auto una = [](auto abre) {
        return [abre] {
            auto abierta = std::make_shared<Abierta>(abre());
            return OpenedWindow{abierta, abierta->ventana};
        };
    };
    const struct {
        const char* caso;
        std::function<OpenedWindow()> abre;
        bool guardaEscape;
    } casos[] = {
        {"export detail, service", una([this] { return detalle("07"); }), true},
        {"export detail, package", una([this] { return detalle("13"); }), true},
        {"lodged guest", una([this] { return propia(huesped()); }), false},
        {"DUA", una([this] { return propia(dua()); }), false},
        {"voucher loading", una([this] {
             contexto.sModoCarga = QStringLiteral("VENTAS");
             return propia(std::make_unique<FrmFiltroExp>(contexto, *declaracion));
         }),
         false},
        {"import", una([this] {
             contexto.sAccion.clear();
             auto v = std::make_unique<FrmImportar>(contexto, [](ImportacionExp::Lista) {});
             v->Form_Load();
             return propia(std::move(v));
         }),
         false},
        {"declaration",
         [this] {
             auto nueva = std::make_shared<frm463>(contexto, barra, nullptr);
             EXPECT_TRUE(nueva->Form_Load());
             return OpenedWindow{nueva, nueva.get()};
         },
         true},
    };
    for (const auto& caso : casos)
        expectEscapeTakesTheExitFromEveryControl(caso.abre, caso.guardaEscape, caso.caso);
}

// A DUA typed as the user does is not thrown away by Escape or the close
// unasked; once saved, and the dialog cleared for the next, both leave it.
TEST_F(SalidasTest, ATypedDuaAsksUntilSavedAndThenBothWaysOutLeave)
{
    for (const WayOut via : {WayOut::Close, WayOut::Escape}) {
        const char* como = nameOf(via);
        base.execute(QStringLiteral("DELETE FROM TMP_F0463DUA"));
        auto v = dua();
        v->show();
        auto* aduanas = control<QComboBox>(*v, "CboAduanas");
        entra(*aduanas, {});
        entra(*control<QLineEdit>(*v, "TxtCorrelativo"), s("81"));
        entra(*control<QLineEdit>(*v, "mskFecha_Emb"), s("05102017"));
        entra(*control<QLineEdit>(*v, "mskFecha_DUA"), s("20102017"));
        auto* fob = control<QLineEdit>(*v, "TxtValor_FOB");
        fob->setFocus(Qt::TabFocusReason);
        QTest::keyClicks(fob, s("2500"));
        responder.nextAnswer(ui::Answer::No);
        leaveBy(*v, via);
        EXPECT_TRUE(v->isVisible()) << como;
        EXPECT_EQ(aduanas->currentIndex(), 0) << como;
        EXPECT_EQ(fob->text(), s("2500")) << como;
        EXPECT_THAT(textos(), ElementsAre(leaveUnsavedQuestion())) << como;
        EXPECT_EQ(cuenta("TMP_F0463DUA"), 0) << como;
        responder.clear();

        QTest::mouseClick(control<QPushButton>(*v, "CmdAceptar"), Qt::LeftButton);
        EXPECT_THAT(textos(), ElementsAre(Grabado)) << como;
        EXPECT_EQ(cuenta("TMP_F0463DUA"), 1) << como;
        ASSERT_TRUE(v->isVisible()) << como;
        responder.clear();
        leaveBy(*v, via);
        EXPECT_FALSE(v->isVisible()) << como;
        EXPECT_THAT(textos(), IsEmpty()) << como;
    }
}

} // namespace
} // namespace prueba
