#pragma once
// The declarant register's program context: the common values plus what the
// list window and the entry window share for the whole run. Created in
// main() and passed by reference to every window and routine of Rostiv.

#include "ProgramContext.h"
#include "window/SingleInstance.h"

#include <QString>

// How the entry window opens; the list also marks a deletion under way.
inline const QString ContNuevo = QStringLiteral("ContNuevo");
inline const QString ContAbrir = QStringLiteral("ContAbrir");
inline const QString ContElimina = QStringLiteral("ContElimina");

struct ContextoRostiv : ProgramContext {
    bool bConectado = false;   // the connection is open
    QString sModoContrib;      // ContNuevo, ContAbrir or ContElimina: the list's last command
    bool bModificado = false;  // the entry window's data changed since it was loaded or saved
    QString ArchivoAyuda;      // the help file that F1 opens

    // Held while Rostiv runs, so that a second copy refuses to start.
    window::SingleInstance CopiaUnica;
};
