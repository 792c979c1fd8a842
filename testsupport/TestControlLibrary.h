#pragma once
// The check that a control library's entry points work as an installer
// calls them: the built library loaded from its file, registered in the
// installation's control registry, a control created by its class id (and
// none for another id), unloading refused while that control lives, and the
// registration removed. Needs a TestInstallation (the registry file lies in
// its Windows folder). Reports through GoogleTest's expectations.

#include <QString>

void Comprueba_Biblioteca_Control(const QString& archivo, const QString& idClase, const QString& nombreProgramatico,
                                  const char* propiedad);
