#pragma once
// The record checks of the purchase and sales import: one field of a line
// at a time, by its position (0 to 30) in the line's internal order. A
// check trims the field, may write back a normalised form that the run then
// stores, and answers accepted or refused; a refusal leaves its code (and
// the detail of its message) in the run's state. The checks read the run's
// state (kind, declarant, period, catalogue lists, half UIT) and keep there
// the values that later positions of the same line need.
//
// For now every field is accepted unchanged.

#include "ContextoCyV.h"
#include "EstadoCarga.h"

#include <QString>

class ValidaCyV {
public:
    ValidaCyV(ContextoCyV& contexto, EstadoCarga& estado);

    bool Val_Transf_CVS(QString& Dato, int Posicion);

private:
    ContextoCyV& contexto_;
    EstadoCarga& estado_;
};
