#pragma once
// The register's catalogue and rate routines: the IGV rate in force for a
// month, the total of a stored voucher, and the loaders that turn PARAM
// catalogues into the items of the voucher window's and its dialogs' lists.
// Every item is the code, a blank and the description (the rates and
// detraction goods carry more), so a window reads the code back from the
// first characters.
//
// The loaders append to the list (they never empty it) and read the class
// (sOpcion), sAnula and the note's type (nTipoComp[0]) from the context;
// where a rule depends on the voucher window's current choices the caller
// hands them in: `tipoComp` is the first two characters of the trimmed
// voucher-type item, `tipoCompra` the first two of the operation-type item.
// Nothing is trapped: a refused statement throws db::DbError.

#include "ContextoCyV.h"

#include <QString>

class QComboBox;

namespace Module1 {

inline const QString ClaveIGV = QStringLiteral("010101");
inline const QString CatalogoIGV = QStringLiteral("998");
inline const QString CatalogoTipoComprobante = QStringLiteral("233");
inline const QString CatalogoTipoDocumento = QStringLiteral("044");

// The rate of the catalogue row of that key whose first period is the
// latest one not after `mes` ("YYYYMM"), as a plain number text (" 0.18 "
// gives "0.18"); "" when there is none.
QString Get_Tasa_IGV(ContextoCyV& contexto, const QString& clave, const QString& catalogo, const QString& mes);

// The voucher types the register offers for the class and the operation
// type: purchases by `tipo` ("01" inland, "02" imports); sales by
// `tipoVenta` ("02" exports) or else by `tipo`; with `modoReferencia` the
// types a note may refer to.
void Carga_TipoComprobante(ContextoCyV& contexto, const QString& tipo, QComboBox& lista, const QString& catalogo,
                           bool modoReferencia, const QString& tipoVenta);

// A catalogue in code order. Rates of perception (511) and detraction (512)
// show their rate; person types (502) follow the voucher type's rules.
void Carga_Combo_Param(ContextoCyV& contexto, QComboBox& lista, const QString& catalogo,
                       const QString& tipoComp = {}, const QString& tipoCompra = {});

// The identity-document types usable on a voucher for the person type
// ("01", "02" or "03"); with `todos` every one but "0", otherwise a voucher
// of type "04" offers only "0", "1" and "-".
void Carga_TipoDocumento(ContextoCyV& contexto, const QString& persona, QComboBox& lista, const QString& catalogo,
                         bool todos, const QString& tipoComp = {}, const QString& tipoCompra = {});

// The sum of the four amounts of every amount line of the stored voucher of
// sRuc. `conservaMoneda`: the sum as it stands; otherwise times the selling
// rate of `fecha` when the last line read is in dollars (1 without a rate).
// "0" without lines.
QString Get_Total_Comprobante(ContextoCyV& contexto, const QString& periodo, qint32 correlativo,
                              const QString& fecha, bool conservaMoneda);

} // namespace Module1
