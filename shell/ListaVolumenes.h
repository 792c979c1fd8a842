#pragma once
// The list of volumes that stands for the drive list in the backup and
// restore windows: the mounted volumes, the one that holds the chosen
// folder, and the refusal of a volume that went away.

#include <QString>

class QComboBox;

namespace ListaVolumenes {

// Fills the list with the mounted, ready volumes; answers the first
// removable one's root, empty when there is none.
QString Llena(QComboBox& lista);

// Shows the volume of `carpeta` chosen in the list (added when missing).
void Selecciona(QComboBox& lista, const QString& carpeta);

// Whether the volume chosen in the list can be used. One that went away is
// refused with its message under `titulo`, and the list shows again the
// volume of `carpetaActual`.
bool Volumen_Disponible(QComboBox& lista, const QString& carpetaActual, const QString& titulo);

} // namespace ListaVolumenes
