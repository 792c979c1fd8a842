#pragma once
// The submission preparer's program context: the common values plus what
// its windows and the submission run share for the whole run of Pakrun.
// Created in main() and passed by reference to every window and routine.
//
// The common part holds the folders and the connection: the installation
// folder is RutaSistema, the work folder RutaTemporal ("TMP" and its
// separator), the report folder RutaReportes ("RPT", no separator), the
// database file ArchivoBase and the user UsuarioActivo.

#include "ProgramContext.h"
#include "Utilidades.h"
#include "window/SingleInstance.h"

#include <QString>
#include <QStringList>

struct ContextoPakrun : ProgramContext {
    QString VersionSistema;   // SysVersion, read and kept
    QString ArchivoAyuda;     // the help file that F1 opens
    // Version written into the control records; fixed, never configured.
    QString VersionControl;

    bool bConectado = false;  // the connection is open
    Utilidades oUtilidades;   // the one utility object of the run

    // The forms in force ("0463-" and so on), worked out once when the
    // declarant window loads.
    QString sObligatorios;

    // Values of one submission run: whether the submission code must be
    // typed, the code typed (12 characters, or empty), and the code that
    // the run gives the declaration's control records.
    bool bCodigoObligatorio = false;
    QString sCodigoEnvio;
    QString sCodigoEnvioDeclaracion;

    // The control-total list of the declaration computed last: entry 0
    // empty, then per submitted table its name in 15 characters followed by
    // its 7-digit control sum.
    QStringList aTotalesControl;

    // Held while Pakrun runs, so that a second copy refuses to start.
    window::SingleInstance CopiaUnica;
};
