#pragma once
// The library QYVStatBar and its one control class BarradeEstadoQYV. The
// control is a widget, not a COM object: hosts link the library and create
// the class (see BarradeEstadoQYV.h). The identifiers that bound a host to
// the control are kept as they were; registration records the class in the
// installation's control registry (ocx/ControlRegistry.h).

#include "QYVStatBarGlobal.h"

#include <QString>

class QWidget;

namespace QYVStatBar {

inline const QString NombreBiblioteca = QStringLiteral("QYVStatBar");
inline const QString VersionBiblioteca = QStringLiteral("1.0");
inline const QString DescripcionBiblioteca =
    QStringLiteral("Barra de estado estándar para los formularios del QYV.");
inline const QString IdBiblioteca = QStringLiteral("{8EA010DA-5320-11D4-B366-005004D077B1}");

inline const QString NombreClase = QStringLiteral("BarradeEstadoQYV");
inline const QString NombreProgramatico = QStringLiteral("QYVStatBar.BarradeEstadoQYV");
inline const QString IdClase = QStringLiteral("{8EA010DC-5320-11D4-B366-005004D077B1}");
inline const QString IdInterfaz = QStringLiteral("{8EA010DB-5320-11D4-B366-005004D077B1}");        // _BarradeEstadoQYV
inline const QString IdInterfazEventos = QStringLiteral("{8EA010DD-5320-11D4-B366-005004D077B1}"); // __BarradeEstadoQYV

// Dispatch identifiers of the properties, by which the host drove them.
enum IdDespacho : int {
    DispEsRuc = 0x68030000,
    DispSemana = 0x68030001,
    DispFormulario = 0x68030002,
    DispPeriodo_Ejercicio = 0x68030003,
    DispRazonSocial = 0x68030004,
    DispNumDoc = 0x68030005,
};

// The property that a dispatch identifier names; empty for any other number.
QYVSTATBAR_EXPORT QString Propiedad(int idDespacho);

} // namespace QYVStatBar

// The entry points of a self-registering library, under their usual names so
// that an installer resolves them from the library it loads (QLibrary);
// a host that links the library uses the class directly. Results are those
// of ocx/ControlRegistry.h: done, "not now" from DllCanUnloadNow while
// a control of the library exists, the class error when the registry file
// cannot be written.
extern "C" {
QYVSTATBAR_EXPORT int DllRegisterServer();
QYVSTATBAR_EXPORT int DllUnregisterServer();
// A new control of the class named by `classId` ("{...}"), or nullptr for
// a class this library does not hold. The caller (or the parent) owns it.
QYVSTATBAR_EXPORT QWidget* DllGetClassObject(const char* classId, QWidget* parent);
QYVSTATBAR_EXPORT int DllCanUnloadNow();
}
