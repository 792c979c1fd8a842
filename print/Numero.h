#pragma once
// How the print file and the page boxes read numbers: the leading number of
// a text as the old runtime's Val read it, brought to a whole number with
// halves to the even neighbour. Reading never throws: a hexadecimal value
// beyond 32 bits, which the runtime refused with "Overflow", gives nullopt.

#include "values/Values.h"

#include <QString>
#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>
#include <stdexcept>

namespace Numero {

inline std::optional<double> Valor(const QString& texto)
{
    try {
        return vb::Val(texto);
    } catch (const std::overflow_error&) {
        return std::nullopt;
    }
}

// Beyond the range of int the value is held at its bound, so a page or a
// position typed far too large still compares as larger than any real one.
inline int Entero(double valor)
{
    if (std::isnan(valor))
        return 0;
    const double redondeado = vb::roundHalfToEven(valor);
    constexpr double menor = std::numeric_limits<int>::min();
    constexpr double mayor = std::numeric_limits<int>::max();
    return int(std::clamp(redondeado, menor, mayor));
}

} // namespace Numero
