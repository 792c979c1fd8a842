#include "QYVStatBar.h"

#include "BarradeEstadoQYV.h"
#include "registry/ControlRegistry.h"

namespace QYVStatBar {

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
    case DispNumDoc: return QStringLiteral("NumDoc");
    case DispRazonSocial: return QStringLiteral("RazonSocial");
    case DispPeriodo_Ejercicio: return QStringLiteral("Periodo_Ejercicio");
    case DispFormulario: return QStringLiteral("Formulario");
    case DispSemana: return QStringLiteral("Semana");
    case DispEsRuc: return QStringLiteral("EsRuc");
    default: return {};
    }
}

} // namespace QYVStatBar

int DllRegisterServer()
{
    return registry::registerControl(QYVStatBar::clase(), registry::loadedFileOf(&QYVStatBar::Marca))
               ? registry::ResultOk
               : registry::ResultClassError;
}

int DllUnregisterServer()
{
    return registry::unregisterControl(QYVStatBar::clase()) ? registry::ResultOk : registry::ResultClassError;
}

QWidget* DllGetClassObject(const char* classId, QWidget* parent)
{
    if (classId == nullptr || QString::fromLatin1(classId).compare(QYVStatBar::IdClase, Qt::CaseInsensitive) != 0)
        return nullptr;
    return new BarradeEstadoQYV(parent);
}

int DllCanUnloadNow()
{
    return BarradeEstadoQYV::Instancias() == 0 ? registry::ResultOk : registry::ResultFalse;
}
