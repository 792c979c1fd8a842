// Escape and the window manager's close take each window's "&Salir": the
// code dialog asks its question, the declaration window leaves whatever was
// chosen in it, and a run in progress is never left.

#include "DeclaracionesPrueba.h"
#include "WindowWaysOut.h"
#include "frmEnvio.h"

#include <QComboBox>
#include <QLineEdit>

#include <functional>

namespace {

class PakrunSalidas : public PakrunDeclaraciones {
protected:
    // The declaration window on two drives, the first one chosen.
    FrmPreparaEnvio& abreConDosUnidades()
    {
        abre();
        ventana->Carga_Unidades({unidad.path(), otra.path()});
        return *ventana;
    }

    // Chooses the second drive as the user does.
    void eligeUnidad()
    {
        auto* lista = control<QComboBox>(*ventana, "DrvLst");
        lista->setFocus();
        QTest::keyClick(lista, Qt::Key_Down);
        ASSERT_EQ(lista->currentText(), otra.path());
    }

    QTemporaryDir otra;
};

TEST_F(PakrunSalidas, EscapeAndTheCloseTakeSalirWhateverWasChosen)
{
    const QString sinCodigo = s("La declaración sera enviada sin incluir su código de envio QYV.");
    struct Caso {
        const char* nombre;
        std::function<QDialog&()> abre;
        // Types into the window as the user does; gives what it then holds.
        std::function<std::function<QString()>(QDialog&)> teclea;
        QStringList preguntas; // answered No
        bool sale;
    };
    std::unique_ptr<frmpin> pin;
    std::unique_ptr<frmEnvio> envio;
    const auto tecleaPin = [](QDialog& d) -> std::function<QString()> {
        QLineEdit* caja = static_cast<frmpin&>(d).txtclave[0];
        caja->setFocus();
        QTest::keyClicks(caja, s("A1"));
        return [caja] { return caja->text(); };
    };
    const auto eligeDrive = [this](QDialog&) -> std::function<QString()> {
        eligeUnidad();
        return [this] { return control<QComboBox>(*ventana, "DrvLst")->currentText(); };
    };
    const Caso casos[] = {
        {"frmpin", [&]() -> QDialog& { pin = std::make_unique<frmpin>(contexto); return *pin; }, {}, {sinCodigo},
         false},
        {"frmpin", [&]() -> QDialog& { pin = std::make_unique<frmpin>(contexto); return *pin; }, tecleaPin,
         {sinCodigo}, false},
        {"FrmPreparaEnvio", [this]() -> QDialog& { return abreConDosUnidades(); }, {}, {}, true},
        {"FrmPreparaEnvio", [this]() -> QDialog& { return abreConDosUnidades(); }, eligeDrive, {}, true},
        {"frmEnvio",
         [&]() -> QDialog& {
             envio = std::make_unique<frmEnvio>(contexto);
             envio->Form_Load();
             return *envio;
         },
         {}, {}, true},
    };
    for (const WayOut salida : {WayOut::Escape, WayOut::Close}) {
        for (const Caso& c : casos) {
            const std::string caso = c.nombre + std::string(c.teclea ? " tecleado " : " ") + nameOf(salida);
            responder.clear();
            installation.prepare(contexto, s("TRUVELOK"));
            contexto.bConectado = true;
            QDialog& dialogo = c.abre();
            dialogo.show();
            const std::function<QString()> texto = c.teclea ? c.teclea(dialogo) : std::function<QString()>();
            const QString tecleado = texto ? texto() : QString();
            for (qsizetype i = 0; i < c.preguntas.size(); ++i)
                responder.nextAnswer(ui::Answer::No);
            leaveBy(dialogo, salida);

            EXPECT_EQ(textos(), c.preguntas) << caso;
            EXPECT_EQ(dialogo.isVisible(), !c.sale) << caso;
            if (texto && !c.sale) {
                EXPECT_EQ(texto(), tecleado) << caso;
            }
            dialogo.hide();
        }
    }
}

// Escape pressed once in any control of each window (the code boxes with
// their own key handling, the drive list, the declaration grid) takes the
// window's "&Salir" at the first press.
TEST_F(PakrunSalidas, EscapeTakesTheExitAtItsFirstPressFromEveryControl)
{
    expectEscapeTakesTheExitFromEveryControl(
        [this] {
            auto pin = std::make_shared<frmpin>(contexto);
            return OpenedWindow{pin, pin.get()};
        },
        false, "frmpin");
    expectEscapeTakesTheExitFromEveryControl(
        [this] { return OpenedWindow{nullptr, &abreConDosUnidades()}; }, false, "FrmPreparaEnvio");
    expectEscapeTakesTheExitFromEveryControl(
        [this] {
            installation.prepare(contexto, s("TRUVELOK"));
            auto envio = std::make_shared<frmEnvio>(contexto);
            envio->Form_Load();
            return OpenedWindow{envio, envio.get()};
        },
        false, "frmEnvio");
}

// While the run goes on "&Salir" is disabled and neither Escape nor the
// close does anything; once the run is over, they leave.
TEST_F(PakrunSalidas, ARunInProgressIsNotLeftAndAFinishedRunLeavesAgain)
{
    abreConDosUnidades();
    ventana->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(ventana.get()));
    eligeUnidad();
    ventana->PrepararEnvio = [this](ContextoPakrun&, const QList<ModPreparaEnvio::Declaracion>&, const QString& d,
                                    int) {
        llamadas << Llamada{{}, d, 2, {}};
        for (const WayOut salida : {WayOut::Escape, WayOut::Close}) {
            leaveBy(*ventana, salida);
            EXPECT_TRUE(ventana->isVisible()) << nameOf(salida);
        }
        return true;
    };
    selecciona(0);
    codigo(s("A1B2C3D4E5F6"));
    QTest::mouseClick(boton(0), Qt::LeftButton);
    ASSERT_EQ(llamadas.size(), 1);
    EXPECT_EQ(textos(), QStringList{s("Generación de Declaraciones para KERVO ha concluído satisfactoriamente")});
    EXPECT_TRUE(ventana->isVisible());

    leaveBy(*ventana, WayOut::Escape);
    EXPECT_FALSE(ventana->isVisible());
}

} // namespace
