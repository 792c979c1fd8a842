/*
 * Fills the import windows' drive box, folder tree and file list from the file system, and tells
 * why a drive or folder cannot be read. Every tree item carries its folder path under a data role,
 * and Carpeta_De reads that path back when an item is picked. The drive and folder fillers block
 * the widget's signals while they rebuild, so rebuilding raises no change signal. The file list is
 * cleared and refilled without blocking.
 */
#include "ListaCarpetas.h"

#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QListWidget>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QSignalBlocker>
#include <QStorageInfo>
#include <QTreeWidget>

#include <cerrno>
#include <filesystem>

namespace ListaCarpetas {

namespace {

// Data role under which each tree item stores the folder path that Carpeta_De returns.
constexpr int RolRuta = Qt::UserRole;

// The folders from the root (or from `raiz`) down to the folder, the root
// first.
QStringList Ascendientes(const QString& carpeta, const QString& raiz)
{
    // With no root given, tope stays empty, so it never equals an absolute path and the climb goes
    // up to the file system root.
    const QString tope = raiz.isEmpty() ? QString() : QDir(raiz).absolutePath();
    QStringList cadena;
    QDir actual(carpeta);
    cadena.prepend(actual.absolutePath());
    // Climbs one level at a time until the chain reaches the root or cdUp fails at the top.
    // Example: carpeta /a/b with raiz /a gives [/a, /a/b]; a raiz that is not an ancestor climbs
    // to the top.
    while (cadena.first() != tope && actual.cdUp())
        cadena.prepend(actual.absolutePath());
    return cadena;
}

// A folder drawn on a 16-unit grid: its back with the tab, and in front
// either the closed flap or, opened, a sheet and a flap tilted down and
// away. The style's own folder pictures look alike in some themes, so the
// list draws its own.
QPixmap Dibuja_Carpeta(int lado, bool abierta)
{
    QPixmap imagen(lado, lado);
    imagen.fill(Qt::transparent);
    QPainter pintor(&imagen);
    pintor.setRenderHint(QPainter::Antialiasing);
    // Coordinates below are in sixteenths of the side, so one shape serves every size
    // Imagen_Carpeta asks for.
    pintor.scale(lado / 16.0, lado / 16.0);
    const QPen borde(QColor(0x6b, 0x4a, 0x08), 0.9);
    const QColor frente(0xf2, 0xc4, 0x3c);
    pintor.setPen(borde);

    QPainterPath fondo;
    fondo.moveTo(0.5, 14);
    fondo.lineTo(0.5, 2.5);
    fondo.lineTo(5.5, 2.5);
    fondo.lineTo(7, 4);
    fondo.lineTo(13, 4);
    fondo.lineTo(13, 14);
    fondo.closeSubpath();
    // An open folder gets a darker back than a closed one.
    pintor.setBrush(abierta ? QColor(0x9a, 0x6a, 0x10) : QColor(0xc8, 0x8e, 0x1a));
    pintor.drawPath(fondo);

    if (!abierta) {
        pintor.setBrush(frente);
        pintor.drawRect(QRectF(0.5, 5.5, 12.5, 8.5));
        return imagen;
    }
    // Open: the white sheet is drawn over the back and then the tilted flap over the sheet's lower
    // part, so the drawing order gives the overlap.
    pintor.setBrush(Qt::white);
    pintor.drawRect(QRectF(2.5, 1.5, 8, 8));
    QPainterPath tapa;
    tapa.moveTo(0.5, 14);
    tapa.lineTo(3.5, 7);
    tapa.lineTo(15.5, 7);
    tapa.lineTo(13, 14);
    tapa.closeSubpath();
    pintor.setBrush(frente);
    pintor.drawPath(tapa);
    return imagen;
}

// The same picture on a highlighted row: the style would tint it.
QIcon Imagen_Carpeta(bool abierta)
{
    QIcon icono;
    // Three sizes are added so the icon can be drawn from a close size at each item size.
    for (const int lado : {16, 24, 32}) {
        const QPixmap imagen = Dibuja_Carpeta(lado, abierta);
        icono.addPixmap(imagen, QIcon::Normal);
        icono.addPixmap(imagen, QIcon::Selected);
    }
    return icono;
}

} // namespace

QIcon Imagen_Abierta() { return Imagen_Carpeta(true); }
QIcon Imagen_Cerrada() { return Imagen_Carpeta(false); }

int Estado_Carpeta(const QString& carpeta)
{
    std::error_code error;
    // Only whether the folder opens matters; the entries are not walked.
    std::filesystem::directory_iterator listado(std::filesystem::path(carpeta.toStdString()), error);
    if (!error)
        return 0;
    // Maps the system error to one of the header's conditions; any errno not listed becomes
    // ErrorAcceso.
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
    // A volume counts only when the path is itself a mounted volume's root. A plain folder, or a
    // volume not valid or not ready, is NoDisponible; a path that is no folder was already
    // RutaNoEncontrada.
    if (!volumen.isValid() || !volumen.isReady() || QDir::cleanPath(volumen.rootPath()) != QDir::cleanPath(unidad))
        return NoDisponible;
    return Estado_Carpeta(unidad);
}

QString Unidad_De(const QString& carpeta)
{
    const QStorageInfo volumen(carpeta);
    // Falls back to the file system root when the folder's volume cannot be found.
    return volumen.isValid() ? volumen.rootPath() : QDir::rootPath();
}

void Arma_Unidades(QComboBox& lista)
{
    // The blocker lasts to the end of the function, so clear and addItems raise no change signal.
    const QSignalBlocker bloqueo(&lista);
    lista.clear();
    QStringList unidades;
    for (const QStorageInfo& volumen : QStorageInfo::mountedVolumes()) {
        const QString raiz = volumen.rootPath();
        // Several mounted entries can share one root path; each root is kept once, and only if it
        // is a folder.
        if (volumen.isValid() && QFileInfo(raiz).isDir() && !unidades.contains(raiz))
            unidades << raiz;
    }
    // Sorted as text, so the order does not follow the order in which volumes were listed.
    unidades.sort();
    lista.addItems(unidades);
}

void Selecciona_Unidad(QComboBox& lista, const QString& unidad)
{
    const QSignalBlocker bloqueo(&lista);
    // A volume not in the list is appended rather than refused, so the given drive is always the
    // one shown.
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
    const QIcon abierta = Imagen_Abierta();
    const QIcon cerrada = Imagen_Cerrada();
    QTreeWidgetItem* padre = nullptr;
    // Each folder of the chain becomes the child of the one before it, so the tree is a single
    // open branch ending at carpeta.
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
    // The folder's subfolders, sorted by name without case, hang closed below the last chain item.
    const QDir dir(carpeta);
    for (const QString& nombre : dir.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name | QDir::IgnoreCase)) {
        auto* item = new QTreeWidgetItem(padre);
        item->setText(0, nombre);
        item->setIcon(0, cerrada);
        // The subfolder's path is the folder joined with its name; Carpeta_De returns it for this
        // item.
        item->setData(0, RolRuta, dir.filePath(nombre));
    }
    // Ascendientes always returns at least the folder itself, so padre is not null here and the
    // folder is made current.
    lista.setCurrentItem(padre);
}

QString Carpeta_De(const QTreeWidgetItem& item)
{
    return item.data(0, RolRuta).toString();
}

void Muestra_Archivos(QListWidget& lista, const QString& carpeta, const QString& patron)
{
    lista.clear();
    // Clearing comes first, so an empty pattern leaves the list empty rather than showing the
    // previous folder's files.
    if (patron.isEmpty())
        return;
    const QDir dir(carpeta);
    // Only files match, hidden ones included; folders are left out.
    lista.addItems(dir.entryList({patron}, QDir::Files | QDir::Hidden, QDir::Name | QDir::IgnoreCase));
}

} // namespace ListaCarpetas
