#pragma once
// The library QYVFormaDePago and its one control class FormaDePagoQYV. The
// control is a widget, not a COM object: hosts link the library and create
// the class (see FormaDePagoQYV.h). The identifiers that bound a host to
// the control are kept as they were; registration records the class in the
// installation's control registry (ocx/ControlRegistry.h).

#include "QYVFormaDePagoGlobal.h"

#include <QString>

class QWidget;

namespace QYVFormaDePago {

inline const QString NombreBiblioteca = QStringLiteral("QYVFormaDePago");
inline const QString VersionBiblioteca = QStringLiteral("1.1");
inline const QString DescripcionBiblioteca = QStringLiteral("Seleccionar Forma de Pago para un Formulario");
inline const QString IdBiblioteca = QStringLiteral("{C396C9CB-5653-11D4-B366-005004D077B1}");

inline const QString NombreClase = QStringLiteral("FormaDePagoQYV");
inline const QString NombreProgramatico = QStringLiteral("QYVFormaDePago.FormaDePagoQYV");
inline const QString IdClase = QStringLiteral("{C396C9CD-5653-11D4-B366-005004D077B1}");
inline const QString IdInterfaz = QStringLiteral("{C065CD57-5734-11D4-B366-005004D077B1}");        // _FormaDePagoQYV
inline const QString IdInterfazEventos = QStringLiteral("{C065CD58-5734-11D4-B366-005004D077B1}"); // __FormaDePagoQYV
// The previous version's interfaces, which the class still answered to.
inline const QString IdInterfazAnterior = QStringLiteral("{C396C9CC-5653-11D4-B366-005004D077B1}");
inline const QString IdInterfazEventosAnterior = QStringLiteral("{C396C9CE-5653-11D4-B366-005004D077B1}");

// Dispatch identifiers of the properties, by which a host drove them.
enum IdDespacho : int {
    DispNumCheque = 0x68030000,
    DispBanco = 0x68030001,
    DispFormaPago = 0x68030002,
    DispImporte = 0x68030003,
    DispHabilitado = 0x68030004,
};

// The property that a dispatch identifier names; empty for any other number.
QYVFORMADEPAGO_EXPORT QString Propiedad(int idDespacho);

} // namespace QYVFormaDePago

// The entry points of a self-registering library, under their usual names so
// that an installer resolves them from the library it loads (QLibrary);
// a host that links the library uses the class directly. Results are those
// of ocx/ControlRegistry.h: done, "not now" from DllCanUnloadNow while
// a control of the library exists, the class error when the registry file
// cannot be written.
extern "C" {
QYVFORMADEPAGO_EXPORT int DllRegisterServer();
QYVFORMADEPAGO_EXPORT int DllUnregisterServer();
// A new control of the class named by `classId` ("{...}"), or nullptr for
// a class this library does not hold. The caller (or the parent) owns it.
QYVFORMADEPAGO_EXPORT QWidget* DllGetClassObject(const char* classId, QWidget* parent);
QYVFORMADEPAGO_EXPORT int DllCanUnloadNow();
}
