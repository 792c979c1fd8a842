/*
 * Exposes the control class through self-registration entry points. Register, unregister and
 * create all use the same class record built from the identifiers in QYVStatBar.h.
 * DllGetClassObject builds a control only for that class id, and DllCanUnloadNow passes the
 * live-control count to the registry.
 */
#include "QYVStatBar.h"

#include "BarradeEstadoQYV.h"
#include "ocx/ControlRegistry.h"

namespace QYVStatBar {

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
    case DispNumDoc: return QStringLiteral("NumDoc");
    case DispRazonSocial: return QStringLiteral("RazonSocial");
    case DispPeriodo_Ejercicio: return QStringLiteral("Periodo_Ejercicio");
    case DispFormulario: return QStringLiteral("Formulario");
    case DispSemana: return QStringLiteral("Semana");
    case DispEsRuc: return QStringLiteral("EsRuc");
    // Any number outside the six dispatch identifiers, such as 0x68030006, yields an empty string.
    default: return {};
    }
}

} // namespace QYVStatBar

int DllRegisterServer()
{
    return ocx::registerLibrary(QYVStatBar::clase(), &QYVStatBar::Marca);
}

int DllUnregisterServer()
{
    return ocx::unregisterLibrary(QYVStatBar::clase());
}

QWidget* DllGetClassObject(const char* classId, QWidget* parent)
{
    return ocx::namesClass(classId, QYVStatBar::clase()) ? new BarradeEstadoQYV(parent) : nullptr;
}

int DllCanUnloadNow()
{
    return ocx::canUnload(BarradeEstadoQYV::Instancias());
}
