// Alt with a letter that no access key of the window takes types nothing
// into the code's fields.

#include "DeclaracionesPrueba.h"
#include "WindowAltKeys.h"
#include "WindowWaysOut.h"
#include "frmpin.h"

namespace {

using PakrunTeclasAlt = PakrunDeclaraciones;

TEST_F(PakrunTeclasAlt, AltWithAFreeLetterTypesNothing)
{
    frmpin pin(contexto);
    showActive(pin);
    EXPECT_EQ(altKeysThatTypeIn(pin, "txtclave_0").join(QLatin1Char('\n')).toStdString(), "");
}

} // namespace
