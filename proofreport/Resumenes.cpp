// The summaries of the proof's two tables.

#include "Module1.h"

namespace Module1 {

// Purchases of the declaration: base and IGV by kind of purchase, and the
// credit notes. Not computed yet: no rows, zero figures.
bool Resumen_Compras(ContextoReporte& c)
{
    for (Currency* total : {&c.Base_Internas, &c.IGV_Internas, &c.Base_Importaciones, &c.IGV_Importaciones,
                            &c.Base_NoDomiciliados, &c.IGV_NoDomiciliados, &c.Base_NotasCredito, &c.IGV_NotasCredito})
        *total = Currency();
    return false;
}

// Exports of the declaration by kind of export, and the credit notes. Not
// computed yet: no rows, zero figures.
bool Resumen_Exportaciones(ContextoReporte& c)
{
    for (Currency* total : {&c.Tot_ExpDefinitiva, &c.Tot_Swap, &c.Tot_Servicios, &c.Tot_Hospedaje,
                            &c.Tot_ZonaInternacional, &c.Tot_NotasCredito, &c.Tot_TemporalDefinitiva,
                            &c.Tot_PaqueteTuristico, &c.Tot_Otros})
        *total = Currency();
    return false;
}

} // namespace Module1
