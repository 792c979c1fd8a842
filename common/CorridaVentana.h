#pragma once
// How a window runs its work (an import, a backup, a restore, a submission):
// its controls are disabled for the run and enabled again however the run
// ends, so the window can always be used and closed afterwards, with the
// focus back where the user left it (ui/RunFocus.h). A failure that the
// run's own handling let through ends the run with the technical error box:
// "Error Tecnico: ", its number, a blank and its description, critical
// icon, under "Error".

#include <functional>

namespace CorridaVentana {

// Calls `habilita(false)`, runs `trabajo`, then calls `habilita(true)`
// whatever happened. The work's own answer, or false when a failure escaped
// it (its box already shown). The end of the program passes through.
bool Ejecuta(const std::function<void(bool)>& habilita, const std::function<bool()>& trabajo);

} // namespace CorridaVentana
