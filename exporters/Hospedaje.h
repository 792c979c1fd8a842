#pragma once
// The lodged tourists (export type 08) and the tourist list (type 13) of the
// export voucher that is current in the declaration window, as the export
// detail window lists them, and the deletion of lodged tourists. The export
// detail window owns the grids, their data controls and the count label and
// calls these with them.

#include "ContextoExp.h"
#include "ModuloExp.h"
#include "SentenciaSQL.h"

#include <QStringList>

class QLabel;
class QTableView;
namespace controls { class DataControl; }

namespace Hospedaje {

// The logical columns of the lodging list; the lodged tourist window reads
// the selected row by them.
enum Columna {
    RucAgencia = 0,
    DesAgencia = 1,
    Pasaporte = 2,
    ApePat = 3,
    ApeMat = 4,
    PriNom = 5,
    SegNom = 6,
    Dias = 7,        // always empty
    PaisEmi = 8,     // code
    PaisRes = 9,     // code
    FecIngreso = 10, // "dd/mm/yyyy"
    FecSalida = 11,  // "dd/mm/yyyy"
    DesPaisEmi = 12,
    DesPaisRes = 13,
    FecIngPais = 14, // "dd/mm/yyyy"
    IndAgencia = 15, // "1" or "0" as stored; the grid shows "SI"/"NO"
    Columnas = 16
};

// The statement of the voucher's lodging list, columns as above.
SentenciaSQL Sentencia_Hospedaje(const ModuloExp::ComprobanteExp& comprobante);

// Binds the list to the voucher's lodged tourists and shows their count
// ("Cantidad de registros: n"; nothing for none). A refused statement throws
// db::DbError.
void Carga_Hospedaje(ContextoExp& context, const ModuloExp::ComprobanteExp& comprobante,
                     controls::DataControl& datHospedaje, QLabel& cuenta);

// Captions, display order (the agency question first, the country names in
// place of their codes) and the agency answer shown as "SI"/"NO".
void Arregla_Grilla(QTableView& grilla);

// The current row of the list by its logical columns; empty without rows.
QStringList Fila_Actual(controls::DataControl& datHospedaje);

// With `bBorra` false asks, and on Yes (which sets `bBorra`) deletes the
// selected stay only: voucher, passport and entry date of `fila`. With
// `bBorra` true deletes every lodged tourist of the voucher without asking.
// One transaction; a refused statement is reported once and rolls back.
// True when the statement ran. The caller reloads its list.
bool Elimina_Hospedaje(ContextoExp& context, const ModuloExp::ComprobanteExp& comprobante, bool& bBorra,
                       const QStringList& fila = {});

// Binds the tourist list to the voucher's tourists, with its captions. A
// refused statement throws db::DbError.
void Carga_RT(ContextoExp& context, const ModuloExp::ComprobanteExp& comprobante, controls::DataControl& datRT);

} // namespace Hospedaje
