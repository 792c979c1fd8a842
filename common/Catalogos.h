#pragma once
// Catalogue lookups (PARAM), the user's type (CLAVES), the declarants the
// user may see (CONT), and the loaders that fill a window's drop-down lists
// from them. Every list item begins with its code at a fixed width, so that
// the windows read the chosen code back from the first characters.
//
// None of these catches errors: a refused statement throws db::DbError to
// the caller. Values always travel as bound parameters.

#include "ProgramContext.h"
#include "SentenciaSQL.h"

#include <QString>

class QComboBox;

namespace ModFuncionesGenerales {

// The piece of `Funcion` (from `inicio`, `longitud` characters, counted from
// 1) of catalogue row (numero, argumento); empty text without such a row.
QString Get_Funcion_Param(ProgramContext& context, const QString& numero, const QString& argumento, int longitud,
                          int inicio);

// Fills the combo with the rows of catalogue `numero`: each item is the code
// filled with blanks to 8 characters (4 for the countries, 510) followed by
// the piece of `Funcion` (empty when its first 15 characters are blank).
// `condicion` narrows the rows: its text, the program's own SQL such as
// " AND substr(Funcion, 60, 1) = ?", is added to the WHERE clause, and its
// values are bound. `itemBlanco` puts an item of 75 blanks first. Catalogue
// rules: the residence-country box "CboPaisRes" leaves out PE; the banks
// (004) leave out 05, 12, 16, 22, 25, 39, 40 and 99; the payment means (506)
// start with an empty item. Order: by code for 999 and 506, as stored for
// 507, by description otherwise.
void Carga_Combo_Param(ProgramContext& context, QComboBox& combo, const QString& numero,
                       const SentenciaSQL& condicion, int longitud, int inicio, bool itemBlanco);
// The same, except that the bank list keeps code 99.
void Carga_Combo_Bancos(ProgramContext& context, QComboBox& combo, const QString& numero,
                        const SentenciaSQL& condicion, int longitud, int inicio, bool itemBlanco);
// Items by code: the code brought to 12 characters and two blanks, or, for
// the payment means (506: only 001, 003, 007, 009, 011 and 098) and the
// financial entities (944: those marked at position 113, without 099), to 3
// characters and one blank; then the description.
void Carga_Combo_Param_Codigo(ProgramContext& context, QComboBox& combo, const QString& numero,
                              const SentenciaSQL& condicion, int longitud, int inicio, bool itemBlanco);

// The logged-in user's type: "0" administrator; "1" for a user that CLAVES
// does not hold.
QString GetTipoUsuario(ProgramContext& context);

// The statement of the declarants the logged-in user may see: RUC holders
// (type 6), only those with 11-character numbers when catalogue 044 fixes
// the RUC's length at 11, only the user's own unless he is an administrator,
// ordered by type and number. Module "0675" sees only companies (Tipo_ingreso
// 2); the other modules' codes do not change it.
SentenciaSQL Get_SQL_Declarantes(ProgramContext& context, const QString& codigoModulo);

// Adds the declarants of Get_SQL_Declarantes("0463") to the combo: the
// number (8 characters and five blanks for an 8-character number, else 11
// characters and two blanks) and the name, which thus starts at character
// 14. The combo is not emptied first.
void Carga_Combo_Declarantes(ProgramContext& context, QComboBox& combo);

// The parameter signature of form 0463: for each catalogue listed in
// catalogue 981's row "0463...", its number times the sum of the values of
// its rows' `Correl_param`; 0 without that row.
double Get_Suma_Control_Param(ProgramContext& context);

// The name of a document type of catalogue 044: `tipo` 1 the long name
// (positions 1-30), any other the short name (positions 32-42); empty text
// for a type the catalogue lacks.
QString Get_DescDocumento(ProgramContext& context, const QString& codigo, int tipo);

// Empties the combo and lists the declarants the logged-in user may see
// (an administrator sees all users' declarants), by type and number.
// `filtro`: 1 people (Tipo_ingreso 1), 2 companies, 3 RUC holders with an
// 11-character number, anything else all. Each entry joins, without
// separators: with `conTipo` the type's short name at `anchoTipo`; the number
// at `anchoNumero`; the name at `anchoNombre` (a person's as "paternal
// maternal, given"); with `conTipo` the type code right-aligned in 30.
void Carga_Declarantes(ProgramContext& context, QComboBox& lista, int filtro, int anchoNumero, int anchoNombre,
                       bool conTipo, int anchoTipo);

} // namespace ModFuncionesGenerales
