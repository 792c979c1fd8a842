/*
 * Exposes the control class to hosts and installers. clase() bundles the header's identifiers into
 * the one descriptor used by registration, unregistration and class lookup. Propiedad maps
 * dispatch identifiers to property names. DllCanUnloadNow answers from the count of live controls.
 */
#include "QYVFormaDePago.h"

#include "FormaDePagoQYV.h"
#include "ocx/ControlRegistry.h"

namespace QYVFormaDePago {

namespace {

ocx::ControlClass clase()
{
    return {IdClase, NombreProgramatico, IdBiblioteca, NombreBiblioteca, VersionBiblioteca, DescripcionBiblioteca};
}

// An object of this library, to find the library's file.
const int Marca = 0;

} // namespace

QString Propiedad(int idDespacho)
{
    switch (idDespacho) {
    case DispImporte: return QStringLiteral("Importe");
    case DispFormaPago: return QStringLiteral("FormaPago");
    case DispBanco: return QStringLiteral("Banco");
    case DispNumCheque: return QStringLiteral("NumCheque");
    case DispHabilitado: return QStringLiteral("Habilitado");
    default: return {};
    }
}

} // namespace QYVFormaDePago

int DllRegisterServer()
{
    // Marca's address lets the registry find this library's file.
    return ocx::registerLibrary(QYVFormaDePago::clase(), &QYVFormaDePago::Marca);
}

int DllUnregisterServer()
{
    return ocx::unregisterLibrary(QYVFormaDePago::clase());
}

QWidget* DllGetClassObject(const char* classId, QWidget* parent)
{
    // Any other class id gives nullptr and creates nothing.
    return ocx::namesClass(classId, QYVFormaDePago::clase()) ? new FormaDePagoQYV(parent) : nullptr;
}

int DllCanUnloadNow()
{
    // While one control is still alive, the answer is "not now".
    return ocx::canUnload(FormaDePagoQYV::Instancias());
}
