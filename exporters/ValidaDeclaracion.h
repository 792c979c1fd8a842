#pragma once
// The checks of the open declaration that read its work tables and the
// register; the declaration window's consistency check (frm463::ValidaTodo)
// runs them in order with the checks of its own lists and answers.
//
// The declaration is the context's sRuc and sPeriodo. Nothing here writes.

#include "ContextoExp.h"

#include <QString>

namespace ValidaDeclaracion {

// Each answers true when its inconsistency exists. A failed count is shown
// (ModuloExp::Muestra_Error_Consulta) and counts as no inconsistency.
// A loaded purchase of another period than the declared one.
bool VALIDA_Periodo_COMPRAS(ContextoExp& context);
// An export of type 06 to 11 of another period than the declared one.
bool VALIDA_Exportadores(ContextoExp& context);
// The declared period's type 07 exports and the declaration's service
// details differ in number; both counts are shown in a plain box each.
bool VALIDA_ExpServicios(ContextoExp& context);

// The tourist-package rows against the register: the text of the first
// inconsistency, rows taken by voucher period and correlative, or an empty
// text. Rows whose voucher left the register take no part.
QString validacionTotal13(ContextoExp& context);

} // namespace ValidaDeclaracion
