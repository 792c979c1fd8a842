#pragma once
// The register's reports of vouchers: the purchase or sales register as a
// fixed-column text file, the voucher line of the individual-search report
// (through the line writer, into its print file), the list of vouchers that
// the register report window shows and the report walks, and the lookups the
// report windows share.
//
// Every value travels as a bound parameter. Lookups and writers throw
// db::DbError (and the file writers ImpRep::ErrorImpresion) to their caller;
// only Imprime_Registro catches, and shows the failure itself.
//
// The register text file is Windows-1252 with CR LF. It is written to a
// temporary file that replaces Reporte.sArchivoReporte only once complete,
// so a failed run leaves the older file, if any, as it was.

#include "ContextoCyV.h"
#include "SentenciaSQL.h"
#include "db/Recordset.h"
#include "values/Currency.h"

#include <QByteArray>
#include <QString>
#include <QVector>

class QIODevice;

namespace Mod_Reporte {

// ---- The list of the register report window ----

// Orders of the list; each begins with the period. Carga is the window's
// order before an order option is clicked (by class).
enum class OrdenRegistro { Carga, Fecha, Documento };

// The declarant's vouchers of the class sOpcion whose period lies in the
// range, registered ones (ind_estado "1"), or for sales with `anulados` the
// others, with the catalogue descriptions. Columns, in order: doc_id_d,
// Periodo, Tip_Registro, Des_Registro, Tip_pago, Des_pago, Fecha
// ("dd/mm/yyyy"), num_serie_cdp, Num_CDP, Tip_persona, Des_Persona,
// Tip_DocSel, Des_Documento, Num_correl, Num_DocSel, Ind_Estado,
// Ind_FueraPlazo, num_serie_maq, mto_tipo_cambio, ind_detracc, tip_tasa,
// num_const_det, ind_retencion. Series and numbers sort by their leading
// number, as Val reads it.
SentenciaSQL CargaGrillaRegistro(const ContextoCyV& contexto, const QString& periodoIni, const QString& periodoFin,
                                 bool anulados, OrdenRegistro orden);

// ---- Lookups ----

struct SumaReferencias {
    Currency base;                          // mto_base_soles
    Currency igv;                           // mto_igv_soles
    Currency tipoCambio = Currency::fromInt(1);   // mto_tip_cambio
};
// The sums of the note's reference rows; a sum that is null (no rows) or
// negative keeps its default: 0, 0 and 1.
SumaReferencias Suma_Referencias(ContextoCyV& contexto, const QString& periodo, qint32 correlativo);

// The party's company name, or its person names joined by blanks; "" when
// the party is not found. The person type is compared by its first two
// characters, the document type by its first, all trimmed.
QString Get_Razon_Social(ContextoCyV& contexto, const QString& tipoPersona, const QString& tipoDocumento,
                         const QString& numero);
QString Get_Nombre_Persona(ContextoCyV& contexto, const QString& tipoPersona, const QString& tipoDocumento,
                           const QString& numero);

// The month after YYYYMM (December gives January of the next year).
qint32 Siguiente_Periodo(qint32 periodo);

// The stored voucher type of the declarant's voucher; "" when none.
QString Get_Tipo_Pago(ContextoCyV& contexto, const QString& periodo, qint32 correlativo);

// ---- Cells and references ----

// An amount cell of 19 characters: "" gives blanks; a negative amount its
// absolute value in parentheses; right-aligned in 18, then one blank.
QString Formatea_Importe(const QString& importe);
QString Formatea_Importe(Currency importe);
// The amount negated for the types found in "07-97-87".
Currency Aplica_Signo(Currency importe, const QString& tipo);

// The voucher's reference rows in `periodo`.
int Cuenta_Referencias(ContextoCyV& contexto, qint32 correlativo, const QString& periodo);
// The n-th reference (by type, series and number) of the voucher in
// sPeriodoMes as 45 characters, its series and number aligned right; "" when none.
QString Get_Referencia(ContextoCyV& contexto, qint32 correlativo, int n);
// The same for the individual search, series and number aligned left.
QString Get_Referencia_Individual(ContextoCyV& contexto, qint32 correlativo, int n, const QString& periodo);

// ---- The register text file ----

// Lines of the text file, gathered and written in blocks.
class ArchivoTexto {
public:
    explicit ArchivoTexto(QIODevice& destino);
    ~ArchivoTexto();
    ArchivoTexto(const ArchivoTexto&) = delete;
    ArchivoTexto& operator=(const ArchivoTexto&) = delete;

    void Escribe(const QString& linea);
    // Writes what is gathered; throws ImpRep::ErrorImpresion when the device refuses.
    void Vacia();

private:
    QIODevice& destino_;
    QByteArray pendiente_;
};

// Writes the register of the list's rows (CargaGrillaRegistro's columns,
// ordered by period) into Reporte.sArchivoReporte, for the months from
// Reporte.sPeriodoIni to sPeriodoFin of the class sOpcion. True when the
// file was written whole; otherwise the failure has been shown (title
// "Impresión") and no file of the run remains. The list is left on another row.
bool Imprime_Registro(ContextoCyV& contexto, db::Recordset& lista);

// The page header, nine lines.
void Cabecera_Registro_Texto(ContextoCyV& contexto, ArchivoTexto& archivo);
// The month loop with its voucher, sum and page-break lines.
void Imprime_Detalle_Registro(ContextoCyV& contexto, ArchivoTexto& archivo, db::Recordset& lista);
// Completes Reporte.sLineaActual (the 93-character prefix) with the voucher's
// amounts of sPeriodoMes, writes it and its further references, adds to the
// sums and the line count. The list's current row supplies ind_detracc,
// num_const_det and ind_retencion.
void Imprime_Comprobante_Registro(ContextoCyV& contexto, ArchivoTexto& archivo, const db::Recordset& lista,
                                  qint32 correlativo, const QString& tipo, const QString& fecha);

// ---- The individual-search report ----

// The three tag lines of a landscape print file, through the line writer.
void Imprime_Etiquetas(ContextoCyV& contexto);
// Completes Reporte.sLineaActual (the voucher's 93 columns) with one amount
// line per amount row of the voucher, labelled by destination, writes them
// and the voucher's references through the line writer, and adds to the
// period and report sums (base, ISC, IGV, other).
void Imprime_Linea_Individual(ContextoCyV& contexto, qint32 correlativo, const QString& tipo, const QString& fecha,
                              const QString& periodo);

// ---- The operations-by-party report ----

// One row of the operations query as the window shows it: period
// "YYYYMM", document-type name, document number, party name, and the
// signed amount as decimal text.
struct FilaOperacion {
    QString periodo;
    QString documento;
    QString numero;
    QString nombre;
    QString monto;
};

// Writes the report of the rows (in the order shown) into the registered
// print file: sheet 1, tag lines, page header, body, and a last line with
// the sheets written. Reads sOpcion, sRuc, sNombre and from the report
// state sCodigoReporte, sRangoPeriodo and sTextoOrden. Answers the sheets
// written; 0 after a failure, which has been shown (title "Impresión") and
// leaves neither the row nor the file.
int Imprime_Operaciones(ContextoCyV& contexto, const QVector<FilaOperacion>& filas,
                        ModFuncionesGenerales::RegistroSpool registro);
void Etiquetas_Operaciones(ContextoCyV& contexto);
// The thirteen lines of the page header; width 108, position and count restarted.
void Cabecera_Operaciones(ContextoCyV& contexto);
void Detalle_Operaciones(ContextoCyV& contexto, const QVector<FilaOperacion>& filas);

// ---- The individual-search report ----

// One voucher of the search's grid, ordered by period first.
struct FilaIndividual {
    QString periodo;        // "YYYYMM"
    QString tipoPago;
    QString fecha;          // "dd/mm/yyyy"
    QString serie;
    QString numero;
    QString tipoPersona;
    QString tipoDocumento;
    qint32 correlativo = 0;
    QString numDocumento;
};

// The criterion line of the search `indice` (0 to 5) from the window's texts.
QString Criterio_Individual(int indice, const QString& importe, const QString& tipoDocumento,
                            const QString& numDocumento, const QString& desde, const QString& hasta);

// Writes the report of the rows into the registered print file, a block per
// period from sPeriodoIni to sPeriodoFin. Reads sOpcion, sRuc, sNombre and
// from the report state sCodigoReporte, sRangoPeriodo, sTextoOrden,
// sConsulta and sCriterio. Answers the sheets written; 0 after a failure,
// which has been shown (title "Impresión") and leaves neither the row nor the file.
int Imprime_Individual(ContextoCyV& contexto, const QVector<FilaIndividual>& filas,
                       ModFuncionesGenerales::RegistroSpool registro);
// The fifteen lines of the page header; width 186, position and count restarted.
void Cabecera_Individual(ContextoCyV& contexto);
void Detalle_Individual(ContextoCyV& contexto, const QVector<FilaIndividual>& filas);

} // namespace Mod_Reporte
