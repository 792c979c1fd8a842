#pragma once
// The customs declarations (DUA) of the open declaration: the list the
// declaration window shows, the deletion of one, and the row the DUA dialog
// edits. The declaration window owns the list's grid and labels and calls
// these with them.

#include "ContextoExp.h"
#include "SentenciaSQL.h"

#include <QString>

class QLabel;
namespace controls { class DataControl; }

namespace DUAS {

// One row of the DUA list as the list shows it.
struct FilaDUA {
    QString codigoAduana;   // 3 characters
    QString anho;
    QString correlativo;    // 6 digits
    QString fechaDua;       // regularisation, "dd/mm/yyyy"
    QString fechaEmbarque;  // "dd/mm/yyyy"
    QString montoFob;       // "#########0.00"

    QString numero() const { return codigoAduana.trimmed() + anho.trimmed() + correlativo.trimmed(); }
};

// The statement of the DUA list: Cod_Aduana, Aduana, Anho_dua, Corr_dua,
// fec_dua, fec_embarque, mto_fob.
SentenciaSQL Sentencia_DUA();

// Binds the list to the work table and shows its count ("Cantidad de
// registros: n", empty for none) and FOB total (empty for 0). A refused
// statement throws db::DbError.
void Carga_DUA(ContextoExp& context, controls::DataControl& datDUAS, QLabel& cuenta, QLabel& total);

// Asks, then deletes the DUA unless an export voucher of the declaration
// names it (then it says so and keeps it). True only when the DUA was
// deleted; a failure is reported and changes nothing. The caller reloads
// its list in every case.
bool Elimina_DUAS(ContextoExp& context, const QString& numeroDua);

} // namespace DUAS
