/*
 * Manages a combo box of volumes. `Llena` lists the mounted volumes that are ready and returns the
 * first removable one's root, or an empty string. `Selecciona` selects a folder's volume, adding
 * it if missing. `Volumen_Disponible` checks that the chosen entry is still a directory. On
 * failure it warns and moves the selection back to the current folder's volume.
 */
#include "ListaVolumenes.h"

#include "drive/Drive.h"
#include "ui/MsgBox.h"

#include <QComboBox>
#include <QFileInfo>
#include <QStorageInfo>

namespace ListaVolumenes {

namespace {

const QString MensajeSinVolumen = QStringLiteral(
    "Driver %1 seleccionado no esta disponible.\nEsta seleccionando un driver que no existe.\n"
    "Intente nuevamente por favor.");

} // namespace

QString Llena(QComboBox& lista)
{
    QString removible;
    for (const QStorageInfo& volumen : QStorageInfo::mountedVolumes()) {
        // Volumes that are invalid or not ready are not listed.
        if (!volumen.isValid() || !volumen.isReady())
            continue;
        lista.addItem(volumen.rootPath());
        // Only the first removable volume is remembered, even when there are several.
        if (removible.isEmpty() && drive::typeOf(volumen.rootPath()) == drive::DriveType::Removable)
            removible = volumen.rootPath();
    }
    return removible;
}

void Selecciona(QComboBox& lista, const QString& carpeta)
{
    const QString volumen = drive::volumeRoot(carpeta);
    // When no volume root is found, the selection is left unchanged.
    if (volumen.isEmpty())
        return;
    // A volume missing from the list, for example one that was not ready when the list was filled,
    // is added so it can still be selected.
    if (lista.findText(volumen) < 0)
        lista.addItem(volumen);
    lista.setCurrentIndex(lista.findText(volumen));
}

bool Volumen_Disponible(QComboBox& lista, const QString& carpetaActual, const QString& titulo)
{
    const QString volumen = lista.currentText();
    if (QFileInfo(volumen).isDir())
        return true;
    ui::MsgBox(MensajeSinVolumen.arg(volumen), ui::Buttons::Ok, ui::Icon::Critical, titulo);
    // If the current folder's volume is not listed, `findText` gives -1 and the selection is
    // cleared.
    lista.setCurrentIndex(lista.findText(drive::volumeRoot(carpetaActual)));
    return false;
}

} // namespace ListaVolumenes
