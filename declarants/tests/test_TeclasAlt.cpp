// Alt with a letter that no access key of the window takes types nothing
// into the field with the focus.

#include "FrmContribPrueba.h"
#include "WindowAltKeys.h"
#include "frmListContrib.h"

namespace {

using RostivTeclasAlt = RostivFrmContrib;

TEST_F(RostivTeclasAlt, AltWithAFreeLetterTypesNothing)
{
    for (const char* nombre : {"txtNumRuc", "TxtRazon"}) {
        abreNuevo();
        EXPECT_EQ(altKeysThatTypeIn(*forma, nombre).join(QLatin1Char('\n')).toStdString(), "") << nombre;
    }
    frmListContrib lista(contexto);
    lista.Form_Load();
    muestra(lista);
    EXPECT_EQ(altKeysThatTypeIn(lista, "grdContribuyentes").join(QLatin1Char('\n')).toStdString(), "");
}

} // namespace
