#pragma once
// The staged voucher headers (COMP_VTA1) and the tourist packages
// (F0463PAQTURISTI) are the data-update program's tables: an installation
// has them after its update run, so the tests make them with that program.

#include "TestInstallation.h"
#include "update/Module1.h"

inline void creaTablasDelActualizador(const TestInstallation& installation)
{
    ProgramContext context;
    installation.prepare(context);
    Module1::Migra_Tabla(context, QStringLiteral("COMP_VTA"));
    Module1::Actualiza_Resumen_Turistas(context);
}
