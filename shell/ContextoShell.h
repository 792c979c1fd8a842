#pragma once
// The shell's program context: the common values plus what the shell's
// windows share from the start until the exit. Created in main() and
// passed by reference to every window and routine of the shell.

#include "EstadoImpresion.h"
#include "ProgramContext.h"
#include "RangoHojas.h"
#include "window/SingleInstance.h"

#include <QString>

struct ContextoShell : ProgramContext {
    bool Conectado = false;        // the connection is open
    bool ProgramaLibre = true;     // no module started by the shell is running
    QString ModoClave;             // "Inicio", "CambioUser" or "Restore": why the login is shown
    bool ClaveConfirmada = false;  // the login in mode "Restore" matched the password
    QString TemaAsistente;         // the help topic chosen in the welcome window

    bool MostrarAsistente = false;     // SysAsist is exactly "1": welcome window at start
    bool AvisoInicioMostrado = false;  // SysAct is exactly "1": first-run notice already shown
    QString ArchivoAyuda;              // the help file that F1 and the help commands open
    Main000::EstadoImpresion Impresion;  // the tagged printer's destination, file and font

    // The report list: the page range of its preview and printing, and what
    // the copies dialog answered for the report being printed.
    RangoHojas Rango;
    int iNroCopias = 0;
    bool bCancelaCopias = false;

    // Held while the shell runs, so that a second copy refuses to start.
    window::SingleInstance CopiaUnica;
};
