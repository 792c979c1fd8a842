#pragma once
// The program-wide values that every window of a program reads: where the
// installation lies, the open connection, the logged-in user, the statement
// being built. One per program, created in main() and passed by reference;
// each program extends it with a struct of its own.

#include "db/Connection.h"

#include <QString>

struct ProgramContext {
    // Configuration (filled by Carga_Ini).
    QString RutaSistema;      // installation folder, with its closing separator
    QString ArchivoBase;      // database file
    QString RutaMenu;         // the shell's menu file
    QString RutaReportes;     // report folder, without closing separator
    QString RutaTemporal;     // work folder, with closing separator
    QString CarpetaTemporal;  // work folder, without it
    QString RutaImagenes;     // picture folder, with closing separator
    QString UsuarioActivo;    // user logged in at the shell

    // Connection (opened by Conecta_Base). The workgroup account has no
    // counterpart in the engine; the two values stay empty.
    db::Connection Conexion;
    QString UsuarioBase;
    QString ClaveBase;

    QString TextoSQL;         // the statement a window is building
    bool EnTransaccion = false;

    // The last message of a field validator (ModGen01.Valida_Fecha and, when
    // silent, Valida_Importe). The validators never clear it: a caller that
    // reads it empties it first.
    QString MensajeValidacion;
};
