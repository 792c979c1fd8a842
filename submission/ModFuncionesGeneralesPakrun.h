#pragma once
// The configuration as the submission preparer reads it.

#include "ContextoPakrun.h"

namespace ModFuncionesGenerales {

inline const QString VersionArchivoControl = QStringLiteral("2.0");

// Reads SysPath (made the current folder), SysVersion, DBPath, DBName,
// SysMenu and SysUser into the context, and fixes the control-file version.
// False when SysPath names no folder that can be made current; nothing
// after it is read then.
[[nodiscard]] bool Lee_Configuracion(ContextoPakrun& contexto);

} // namespace ModFuncionesGenerales
