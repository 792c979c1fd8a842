// Registration of a declarant-period.

#include "CheckCode.h"
#include "Instalacion.h"
#include "clock/Clock.h"
#include "frmdatos.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

using namespace prueba;

namespace {

// The fixture fixes the clock at 15 June 2010, 09:00. It creates two declarants, the second tied
// to CONTADOR, and the user CONTADOR.
class MorvaneFrmdatosTest : public RegistroTest {
protected:
    MorvaneFrmdatosTest()
    {
        // The fixed clock makes June 2010 the current period. The refusal of 07/2010 and the
        // acceptance of 06/2010 depend on this.
        sysclock::setForTests([] { return QDateTime(QDate(2010, 6, 15), QTime(9, 0)); });
        declarante(RucAndina, s("COMERCIAL ANDINA S.A."));
        declarante(RucSur, s("Comercializadora del Sur S.A.C."), QStringLiteral("CONTADOR"));
        usuario(QStringLiteral("CONTADOR"), 1);
        prepara();
        // Option "1" opens the window for registration. With "3", Aceptar neither warns nor stores
        // anything.
        contexto.sOpcion = QStringLiteral("1");
    }

    // A loaded window with the declarant and the period typed; Aceptar pressed.
    void registra(frmdatos& ventana, int declarante, const QString& periodoTecleado)
    {
        ventana.Form_Load();
        // The window is shown so that `isVisible` can prove a refused period leaves it open.
        ventana.show();
        // An index of -1 leaves no declarant chosen.
        control<QComboBox>(ventana, "CmbRuc")->setCurrentIndex(declarante);
        control<QLineEdit>(ventana, "mskperiodo")->setText(periodoTecleado);
        control<QPushButton>(ventana, "cmdAceptar")->click();
    }

    // The number of rows in DATA_CONTRIB, which is one per registered period.
    int periodos() { return base.scalar(QStringLiteral("SELECT COUNT(*) FROM DATA_CONTRIB")).toInt(); }
};

TEST_F(MorvaneFrmdatosTest, ListsTheDeclarantsOfTheUser)
{
    frmdatos ventana(contexto, nullptr);
    ventana.Form_Load();
    auto* ruc = control<QComboBox>(ventana, "CmbRuc");
    ASSERT_EQ(ruc->count(), 2);   // the administrator sees every user's declarants
    // Loading chooses no declarant by itself.
    EXPECT_EQ(ruc->currentIndex(), -1);
    // Each entry is the RUC, seven spaces, then the name.
    EXPECT_EQ(ruc->itemText(0), RucAndina + s("       COMERCIAL ANDINA S.A."));
    ruc->setCurrentIndex(1);
    EXPECT_EQ(control<QLineEdit>(ventana, "txtnombre")->text(), s("Comercializadora del Sur S.A.C."));

    // After switching the active user, reloading lists only that user's declarants.
    contexto.UsuarioActivo = QStringLiteral("CONTADOR");
    ventana.Carga_Ruc();
    ASSERT_EQ(ruc->count(), 1);
    EXPECT_TRUE(ruc->itemText(0).startsWith(RucSur));
}

TEST_F(MorvaneFrmdatosTest, RefusesAWrongPeriod)
{
    const struct {
        const char* periodo;
        const char* mensaje;
        const char* titulo;
        ui::Icon icono;
        const char* queda;
    } casos[] = {
        {"12/20", "Error en el periodo. Sólo permite ingresar números", "Validación", ui::Icon::Information, "__/____"},
        {"00/0000", "El periodo no puede ser 000000", "Mensaje", ui::Icon::Information, "00/0000"},
        {"13/2004", "Registre correctamente el mes del periodo", "Error", ui::Icon::Exclamation, "13/2004"},
        {"00/2004", "Registre correctamente el mes del periodo", "Error", ui::Icon::Exclamation, "00/2004"},
        {"12/1850", "El año del periodo no corresponde", "Error", ui::Icon::Exclamation, "12/1850"},
        {"07/2010", "No se permite ingresar fecha posterior al periodo en curso", "Error", ui::Icon::Exclamation,
         "07/2010"},
        {"12/1950", "Debe registrar su información a partir del año 1993", "Error", ui::Icon::Exclamation, "12/1950"},
    };
    // `responder` is cleared on each pass, so each case counts only its own message box.
    for (const auto& caso : casos) {
        responder.clear();
        frmdatos ventana(contexto, nullptr);
        registra(ventana, 0, s(caso.periodo));
        ASSERT_EQ(responder.boxes().size(), 1) << caso.periodo;
        EXPECT_EQ(ultimaCaja(responder).text, s(caso.mensaje)) << caso.periodo;
        EXPECT_EQ(ultimaCaja(responder).title, s(caso.titulo)) << caso.periodo;
        EXPECT_EQ(ultimaCaja(responder).icon, caso.icono) << caso.periodo;
        // Only the incomplete "12/20" leaves the mask empty. Every other case keeps its typed
        // text.
        EXPECT_EQ(control<QLineEdit>(ventana, "mskperiodo")->displayText(), s(caso.queda)) << caso.periodo;
        EXPECT_TRUE(ventana.isVisible()) << caso.periodo;
    }
    // None of the refused periods stored a row.
    EXPECT_EQ(periodos(), 0);
}

TEST_F(MorvaneFrmdatosTest, RefusesWithoutADeclarant)
{
    frmdatos ventana(contexto, nullptr);
    // A valid period is still cleared when no declarant is chosen.
    registra(ventana, -1, QStringLiteral("12/2004"));
    EXPECT_EQ(ultimaCaja(responder).text, s("Debe seleccionar el RUC."));
    EXPECT_EQ(ultimaCaja(responder).title, s("Validación"));
    EXPECT_EQ(ultimaCaja(responder).icon, ui::Icon::Exclamation);
    EXPECT_EQ(control<QLineEdit>(ventana, "mskperiodo")->displayText(), s("__/____"));
    EXPECT_EQ(periodos(), 0);
}

TEST_F(MorvaneFrmdatosTest, StoresThePeriodYearFirstWithItsCheckCode)
{
    frmdatos ventana(contexto, nullptr);
    // "12/2004" is stored year first, as 200412.
    registra(ventana, 0, QStringLiteral("12/2004"));
    EXPECT_EQ(ultimaCaja(responder).text, s("La información fue grabada satisfactoriamente"));
    EXPECT_EQ(ultimaCaja(responder).title, s("Información"));
    EXPECT_EQ(ventana.result(), int(QDialog::Accepted));

    const db::Recordset fila = base.query(QStringLiteral("SELECT * FROM DATA_CONTRIB"));
    ASSERT_EQ(fila.recordCount(), 1);
    EXPECT_EQ(fila.text(QStringLiteral("Tip_doc_d")), s("6"));
    EXPECT_EQ(fila.text(QStringLiteral("Doc_id_d")), RucAndina);
    EXPECT_EQ(fila.text(QStringLiteral("Periodo")), s("200412"));
    // 6 + 20100066603 + 200412 ends in 021; no column outside the key.
    EXPECT_EQ(fila.text(QStringLiteral("cNumero")), s("021000"));

    // The current month is accepted as well.
    frmdatos otra(contexto, nullptr);
    // Index 1 is RucSur. 06/2010 is the current month at the fixed clock, so a second row is
    // stored.
    registra(otra, 1, QStringLiteral("06/2010"));
    EXPECT_EQ(periodos(), 2);
}

TEST_F(MorvaneFrmdatosTest, RefusesAPeriodAlreadyRegistered)
{
    // Stores 200412 for RucAndina beforehand, so the same period typed again is a duplicate.
    periodo(RucAndina, QStringLiteral("200412"));
    frmdatos ventana(contexto, nullptr);
    registra(ventana, 0, QStringLiteral("12/2004"));
    EXPECT_EQ(ultimaCaja(responder).text, s("Periodo Tributario ya fue registrado"));
    EXPECT_EQ(ultimaCaja(responder).title, s("Error"));
    EXPECT_EQ(ultimaCaja(responder).icon, ui::Icon::Critical);
    EXPECT_TRUE(ventana.isVisible());
    EXPECT_EQ(periodos(), 1);
}

TEST_F(MorvaneFrmdatosTest, AcceptsOnlyWhenOpenedForRegistration)
{
    // Any option other than "1" makes Aceptar do nothing.
    contexto.sOpcion = QStringLiteral("3");
    frmdatos ventana(contexto, nullptr);
    registra(ventana, 0, QStringLiteral("12/2004"));
    EXPECT_TRUE(responder.boxes().isEmpty());
    EXPECT_EQ(periodos(), 0);
}

} // namespace
