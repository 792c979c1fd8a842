#include "QYVFormaDePago.h"

#include "FormaDePagoQYV.h"
#include "registry/ControlRegistry.h"

namespace QYVFormaDePago {

namespace {

registry::ControlClass clase()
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
    return registry::registerControl(QYVFormaDePago::clase(), registry::loadedFileOf(&QYVFormaDePago::Marca))
               ? registry::ResultOk
               : registry::ResultClassError;
}

int DllUnregisterServer()
{
    return registry::unregisterControl(QYVFormaDePago::clase()) ? registry::ResultOk : registry::ResultClassError;
}

QWidget* DllGetClassObject(const char* classId, QWidget* parent)
{
    if (classId == nullptr
        || QString::fromLatin1(classId).compare(QYVFormaDePago::IdClase, Qt::CaseInsensitive) != 0)
        return nullptr;
    return new FormaDePagoQYV(parent);
}

int DllCanUnloadNow()
{
    return FormaDePagoQYV::Instancias() == 0 ? registry::ResultOk : registry::ResultFalse;
}
