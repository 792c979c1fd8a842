#pragma once
// Where the stand-in for the system registry records the suite's controls.
// The controls are plain widget libraries, not self-registering servers;
// their registration entry points write one small file, CONTROLES.INI in
// the Windows folder beside QMR000.INI, so that an installation can tell
// which controls it holds and where their libraries lie. Per control class,
// three sections, as the registry keys were:
//
//   [CLSID\{class id}]            ProgID, TypeLib, Library
//   [<programmatic name>]         CLSID
//   [TypeLib\{type library id}]   Name, Version, Description, Library
//
// Registering writes the three sections (again); unregistering removes them.
// Both answer false when the file could not be written.

#include <QString>

namespace ocx {

inline const QString ArchivoRegistro = QStringLiteral("CONTROLES.INI");

// Results of a control library's entry points, with the values that the
// loaders of such libraries expect.
constexpr int ResultOk = 0;                        // S_OK
constexpr int ResultFalse = 1;                     // S_FALSE
constexpr int ResultClassError = int(0x80040201u); // SELFREG_E_CLASS

struct ControlClass {
    QString classId;        // "{...}"
    QString progId;         // "Library.Class"
    QString typeLibId;      // "{...}"
    QString typeLibName;
    QString version;        // "1.0"
    QString description;
};

bool registerControl(const ControlClass& control, const QString& libraryPath);
bool unregisterControl(const ControlClass& control);

// The class id recorded for a programmatic name; empty when none is.
QString classIdOf(const QString& progId);
// The library recorded for a class id; empty when none is.
QString libraryOf(const QString& classId);

// The work of the entry points of a library with one control class:
// registration of the library that holds `objectOfLibrary`, its removal,
// whether a class id names the class (case ignored), and whether the
// library may be unloaded with that many of its controls alive.
int registerLibrary(const ControlClass& control, const void* objectOfLibrary);
int unregisterLibrary(const ControlClass& control);
bool namesClass(const char* classId, const ControlClass& control);
int canUnload(int livingControls);

// The absolute path of the loaded library (or program) that holds `address`,
// an object of that library; empty when the loader cannot tell.
QString loadedFileOf(const void* address);

} // namespace ocx
