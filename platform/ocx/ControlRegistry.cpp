/*
 * Records and looks up a control class's registration in CONTROLES.INI through the profile
 * functions, and does the work of a control library's registration entry points. registerControl
 * removes the class's three sections and then writes them anew. unregisterControl removes them,
 * and classIdOf and libraryOf read single keys back. registerLibrary finds the library's own file
 * with dladdr from an address inside it.
 */
#include "ocx/ControlRegistry.h"

#include "profile/Profile.h"

#include <QFileInfo>

#include <dlfcn.h>

namespace ocx {

namespace {

QString classSection(const QString& classId)
{
    return QStringLiteral("CLSID\\") + classId;
}

QString typeLibSection(const QString& typeLibId)
{
    return QStringLiteral("TypeLib\\") + typeLibId;
}

} // namespace

bool registerControl(const ControlClass& control, const QString& libraryPath)
{
    const QString clase = classSection(control.classId);
    const QString biblioteca = typeLibSection(control.typeLibId);
    // A stale entry of an earlier registration must not keep keys this one lacks.
    bool escrito = unregisterControl(control);
    const auto escribe = [&escrito](const QString& section, const QString& key, const QString& value) {
        // The write is evaluated before escrito, so every write is tried even after one fails; the
        // result is true only when the removal and all eight writes succeeded.
        escrito = profile::writeString(ArchivoRegistro, section, key, value) && escrito;
    };
    escribe(clase, QStringLiteral("ProgID"), control.progId);
    escribe(clase, QStringLiteral("TypeLib"), control.typeLibId);
    escribe(clase, QStringLiteral("Library"), libraryPath);
    escribe(control.progId, QStringLiteral("CLSID"), control.classId);
    escribe(biblioteca, QStringLiteral("Name"), control.typeLibName);
    escribe(biblioteca, QStringLiteral("Version"), control.version);
    escribe(biblioteca, QStringLiteral("Description"), control.description);
    escribe(biblioteca, QStringLiteral("Library"), libraryPath);
    return escrito;
}

bool unregisterControl(const ControlClass& control)
{
    // Each removal runs in its own statement, so all three are tried even when one fails; an
    // absent file or section counts as removed.
    const bool clase = profile::removeSection(ArchivoRegistro, classSection(control.classId));
    const bool nombre = profile::removeSection(ArchivoRegistro, control.progId);
    const bool biblioteca = profile::removeSection(ArchivoRegistro, typeLibSection(control.typeLibId));
    return clase && nombre && biblioteca;
}

QString classIdOf(const QString& progId)
{
    return profile::getString(ArchivoRegistro, progId, QStringLiteral("CLSID"));
}

QString libraryOf(const QString& classId)
{
    // Read with a 4096 buffer, so the path comes back cut to at most 4095 characters.
    return profile::getString(ArchivoRegistro, classSection(classId), QStringLiteral("Library"), {}, 4096);
}

int registerLibrary(const ControlClass& control, const void* objectOfLibrary)
{
    return registerControl(control, loadedFileOf(objectOfLibrary)) ? ResultOk : ResultClassError;
}

int unregisterLibrary(const ControlClass& control)
{
    return unregisterControl(control) ? ResultOk : ResultClassError;
}

bool namesClass(const char* classId, const ControlClass& control)
{
    // A null class id names no class; otherwise the comparison ignores case.
    return classId != nullptr && QString::fromLatin1(classId).compare(control.classId, Qt::CaseInsensitive) == 0;
}

int canUnload(int livingControls)
{
    return livingControls == 0 ? ResultOk : ResultFalse;
}

QString loadedFileOf(const void* address)
{
    Dl_info info{};
    // dladdr answers 0 when the address lies in no loaded object; a missing or empty file name is
    // treated the same.
    if (dladdr(address, &info) == 0 || info.dli_fname == nullptr || *info.dli_fname == '\0')
        return {};
    return QFileInfo(QString::fromLocal8Bit(info.dli_fname)).absoluteFilePath();
}

} // namespace ocx
