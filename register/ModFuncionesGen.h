#pragma once
// A code list of a catalogue in description order, for the voucher window's
// customs offices.

#include "ContextoCyV.h"
#include "SentenciaSQL.h"

class QComboBox;

namespace ModFuncionesGen {

// Empties the list; with `blancoPrimero` adds an item of 75 blanks; then one
// item per row of the catalogue, by description: the code made 12
// characters wide, two blanks, and characters `inicio` to
// `inicio + longitud - 1` of Funcion (nothing when their first 15 are
// blank). `condicion` narrows the rows (" AND ..." with its values).
void Carga_Combo_Codigo(ContextoCyV& contexto, QComboBox& lista, const QString& catalogo,
                        const SentenciaSQL& condicion, int longitud, int inicio, bool blancoPrimero);

} // namespace ModFuncionesGen
