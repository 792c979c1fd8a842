#include "ListaCarpetas.h"

#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QListWidget>
#include <QSignalBlocker>
#include <QStorageInfo>
#include <QStyle>
#include <QTreeWidget>

#include <cerrno>
#include <filesystem>

namespace ListaCarpetas {

namespace {

constexpr int RolRuta = Qt::UserRole;

// The folders from the root (or from `raiz`) down to the folder, the root
// first.
QStringList Ascendientes(const QString& carpeta, const QString& raiz)
{
    const QString tope = raiz.isEmpty() ? QString() : QDir(raiz).absolutePath();
    QStringList cadena;
    QDir actual(carpeta);
    cadena.prepend(actual.absolutePath());
    while (cadena.first() != tope && actual.cdUp())
        cadena.prepend(actual.absolutePath());
    return cadena;
}

} // namespace

int Estado_Carpeta(const QString& carpeta)
{
    std::error_code error;
    std::filesystem::directory_iterator listado(std::filesystem::path(carpeta.toStdString()), error);
    if (!error)
        return 0;
    switch (error.value()) {
    case EACCES:
    case EPERM: return SinPermiso;
    case ENOENT:
    case ENOTDIR: return RutaNoEncontrada;
    case ENODEV:
    case ENXIO:
    case ENOMEDIUM: return NoDisponible;
    default: return ErrorAcceso;
    }
}

int Estado_Unidad(const QString& unidad)
{
    if (!QFileInfo(unidad).isDir())
        return RutaNoEncontrada;
    const QStorageInfo volumen(unidad);
    if (!volumen.isValid() || !volumen.isReady() || QDir::cleanPath(volumen.rootPath()) != QDir::cleanPath(unidad))
        return NoDisponible;
    return Estado_Carpeta(unidad);
}

QString Unidad_De(const QString& carpeta)
{
    const QStorageInfo volumen(carpeta);
    return volumen.isValid() ? volumen.rootPath() : QDir::rootPath();
}

void Arma_Unidades(QComboBox& lista)
{
    const QSignalBlocker bloqueo(&lista);
    lista.clear();
    QStringList unidades;
    for (const QStorageInfo& volumen : QStorageInfo::mountedVolumes()) {
        const QString raiz = volumen.rootPath();
        if (volumen.isValid() && QFileInfo(raiz).isDir() && !unidades.contains(raiz))
            unidades << raiz;
    }
    unidades.sort();
    lista.addItems(unidades);
}

void Selecciona_Unidad(QComboBox& lista, const QString& unidad)
{
    const QSignalBlocker bloqueo(&lista);
    int indice = lista.findText(unidad);
    if (indice < 0) {
        lista.addItem(unidad);
        indice = lista.count() - 1;
    }
    lista.setCurrentIndex(indice);
}

void Muestra_Carpeta(QTreeWidget& lista, const QString& carpeta, const QString& raiz)
{
    const QSignalBlocker bloqueo(&lista);
    lista.clear();
    const QIcon abierta = lista.style()->standardIcon(QStyle::SP_DirOpenIcon);
    const QIcon cerrada = lista.style()->standardIcon(QStyle::SP_DirIcon);
    QTreeWidgetItem* padre = nullptr;
    for (const QString& ruta : Ascendientes(carpeta, raiz)) {
        const QString nombre = QFileInfo(ruta).fileName();
        auto* item = padre ? new QTreeWidgetItem(padre) : new QTreeWidgetItem(&lista);
        // The drive is named by its whole path, as the drive list names it.
        item->setText(0, nombre.isEmpty() || !padre ? ruta : nombre);
        item->setIcon(0, abierta);
        item->setData(0, RolRuta, ruta);
        item->setExpanded(true);
        padre = item;
    }
    const QDir dir(carpeta);
    for (const QString& nombre : dir.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name | QDir::IgnoreCase)) {
        auto* item = new QTreeWidgetItem(padre);
        item->setText(0, nombre);
        item->setIcon(0, cerrada);
        item->setData(0, RolRuta, dir.filePath(nombre));
    }
    lista.setCurrentItem(padre);
}

QString Carpeta_De(const QTreeWidgetItem& item)
{
    return item.data(0, RolRuta).toString();
}

void Muestra_Archivos(QListWidget& lista, const QString& carpeta, const QString& patron)
{
    lista.clear();
    if (patron.isEmpty())
        return;
    const QDir dir(carpeta);
    lista.addItems(dir.entryList({patron}, QDir::Files | QDir::Hidden, QDir::Name | QDir::IgnoreCase));
}

} // namespace ListaCarpetas
