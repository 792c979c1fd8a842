// Stand-ins for the routines that the summary calculation, the save, the
// consistency check and the export detail and import windows provide;
// each is replaced by its own code when that is connected.

#include "frm463.h"

bool frm463::Procesa_CDP()
{
    return false;
}

// The save begins with the identification check; a completed save closes
// the window when "&Salir" asked for it.
bool frm463::GrabarForm()
{
    if (!ValIdent(QStringLiteral("1")))
        return false;
    if (cerrarAlGrabar_)
        Cierra();
    return true;
}

bool frm463::ValidaTodo(const QString& Tipo)
{
    Q_UNUSED(Tipo);
    return true;
}

void frm463::Abre_TipoExp() {}

void frm463::Abre_Importar() {}
