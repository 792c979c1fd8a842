#pragma once
// The drive, folder and file lists of the import windows: the mounted
// volumes stand for the drives, the folder list shows the chain of folders
// from the root down to the current one, open, with its subfolders below it,
// and the file list shows the entries of a folder that match a pattern.

#include <QIcon>
#include <QString>

class QComboBox;
class QListWidget;
class QTreeWidget;
class QTreeWidgetItem;

namespace ListaCarpetas {

// Conditions of a volume or folder that cannot be read.
inline constexpr int SinPermiso = 70;
inline constexpr int NoDisponible = 68;
inline constexpr int RutaNoEncontrada = 76;
inline constexpr int ErrorAcceso = 75;

// 0 when the folder can be listed; otherwise its condition.
int Estado_Carpeta(const QString& carpeta);
// The same for a volume of the list: gone, no longer mounted, or unreadable.
int Estado_Unidad(const QString& unidad);

// The volume that holds the folder.
QString Unidad_De(const QString& carpeta);

// Fills the list with the mounted volumes, in order, without raising its
// change signal.
void Arma_Unidades(QComboBox& lista);
// Shows the volume in the list (added when missing) without raising its
// change signal.
void Selecciona_Unidad(QComboBox& lista, const QString& unidad);

// Shows the folder's chain from the root (or from `raiz`, the drive that
// holds it), open, and its subfolders below it, the folder itself current;
// no change signal is raised.
void Muestra_Carpeta(QTreeWidget& lista, const QString& carpeta, const QString& raiz = {});
// The pictures of an opened folder (the chain) and a closed one (its
// subfolders).
QIcon Imagen_Abierta();
QIcon Imagen_Cerrada();
// The folder an item of the folder list stands for.
QString Carpeta_De(const QTreeWidgetItem& item);

// The files of the folder that match the pattern, in order of name
// without regard to case; an empty pattern lists nothing.
void Muestra_Archivos(QListWidget& lista, const QString& carpeta, const QString& patron);

} // namespace ListaCarpetas
