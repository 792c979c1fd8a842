#include "ValidaCyV.h"

ValidaCyV::ValidaCyV(ContextoCyV& contexto, EstadoCarga& estado)
    : contexto_(contexto)
    , estado_(estado)
{
}

bool ValidaCyV::Val_Transf_CVS([[maybe_unused]] QString& Dato, [[maybe_unused]] int Posicion)
{
    return true;
}
