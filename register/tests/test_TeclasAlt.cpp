// Alt with a letter that no access key of the window takes types nothing
// into the voucher's fields.

#include "WindowAltKeys.h"
#include "WindowWaysOut.h"
#include "clock/Clock.h"
#include "frmCompras.h"
#include "register/import/tests/CargaPrueba.h"

using namespace prueba;

namespace {

// The clock is fixed as in the exit tests. No class is set here; each case sets `sOpcion` itself.
class MorvaneTeclasAlt : public CargaTest {
protected:
    MorvaneTeclasAlt()
    {
        sysclock::setForTests([] { return QDateTime(QDate(2010, 6, 15), QTime(9, 0)); });
        contexto.sRuc = RucAndina;
        contexto.sNombre = s("ANDINA S.A.");
        contexto.sPeriodo = QStringLiteral("201003");
        contexto.sModo = QStringLiteral("NUEVO");
        contexto.sEstadoCdp = QStringLiteral("1");
        contexto.sTasaIGV = QStringLiteral("0.18");
        contexto.nTipo = 1;
    }
};

TEST_F(MorvaneTeclasAlt, AltWithAFreeLetterTypesNothingInTheVoucher)
{
    const struct {
        const char* clase;   // purchases "3", sales "4"
        const char* campo;
    } casos[] = {{"3", "TxtNum_Serie"}, {"4", "TxtNum_Serie"}, {"3", "txtnomdoc"}, {"4", "txtnomdoc"}};
    // A new `frmCompras` is built and loaded for each class and field, so nothing typed in one
    // case carries into the next.
    for (const auto& caso : casos) {
        contexto.sOpcion = s(caso.clase);
        frmCompras ventana(contexto, nullptr);
        ventana.Form_Load();
        showActive(ventana);
        // Every Alt key that types into the field is listed one per line, so a failure shows each
        // offending key. An empty list is the only pass.
        EXPECT_EQ(altKeysThatTypeIn(ventana, caso.campo).join(QLatin1Char('\n')).toStdString(), "")
            << caso.clase << " " << caso.campo;
    }
}

} // namespace
