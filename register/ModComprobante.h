#pragma once
// A voucher of the register in the database: its save with its party,
// amount lines, references, payments and generated party number in one
// transaction; its reload into the work tables for a change; the lookups
// that the voucher window's checks need (duplicates, total in soles, zero
// IGV among the references, party names, the next party number); and the
// voucher list's query, deletions and annulment.
//
// The voucher key is Doc_id_d, Periodo, ind_accion and num_correl; the
// detail tables hang from Tip_doc_d 6, Doc_id_d, Periodo and num_correl.
// Every value travels as a bound parameter. A refused statement throws
// db::DbError to the caller; whatever was begun in a transaction here is
// then rolled back as a whole.

#include "ContextoCyV.h"
#include "ModCompras.h"
#include "SentenciaSQL.h"
#include "values/Currency.h"

#include <QString>

#include <optional>

namespace ModComprobante {

// The voucher as the window shows it, read from its controls. Codes are
// taken from the list texts as the window lists them.
struct Comprobante {
    QString operacion;      // Trim(Left(cboTipoCompra, 2))
    QString tipo;           // Trim(Left(cboTipoComp, 2))
    QString fecha;          // "dd/mm/yyyy"
    QString serie;          // TxtNum_Serie
    QString numero;         // TxtNum_doc
    QString desde;
    QString hasta;
    QString aduana;         // CboAduanas text
    QString serieMaquina;   // TxtSerieMaqReg
    bool conPersona = false;   // cboTipoPer shows an item
    QString persona;        // cboTipoPer text
    QString documento;      // cboTipoDoc text
    QString numeroParte;    // TxtNum_doc_prov
    QString nombre;         // txtnomdoc
    QString nombres[4];     // txtNombres(0) to (3), as typed
    bool rucValido = true;  // the party's RUC check (or none applies)
    bool detraccionSi = false;
    bool detraccionNo = false;
    QString tasa;           // CboTasaDet text
    QString seriePercepcion;
    QString constancia;
    bool retencionSi = false;
    bool retencionNo = false;
    bool fueraPlazo = false;
    // A change: the stored voucher's correlative (the list's column 13).
    qint32 correlativo = 0;
};

// The series and number under which the voucher is searched and stored.
ModCompras::Identificacion Identificacion_De(const ContextoCyV& contexto, const Comprobante& comprobante);

enum class Resultado { Grabado, YaRegistrado, Anulado };

// Saves the voucher of sRuc, sPeriodo and sOpcion (sModo "NUEVO" adds it
// with the next correlative, otherwise the stored one of
// `comprobante.correlativo` is rewritten) with its party, the work tables'
// lines, references and, for purchases, payments, and a generated party
// number; the header goes last. All of it or nothing. After the commit the
// three work tables are emptied, each on its own. An annulled voucher
// (sEstadoCdp "0") is never saved; a new voucher already registered is not
// either. Sets nCorrelativo. A failure throws, with nothing written and
// the work tables as they were.
Resultado Graba_comprobante(ContextoCyV& contexto, const Comprobante& comprobante);

// The parts of the save, for its transaction.
void Graba_proveedor_Cliente(ContextoCyV& contexto, const Comprobante& comprobante);
void Graba_importes(ContextoCyV& contexto);
void Graba_Notas(ContextoCyV& contexto);
void Graba_FormaDePago(ContextoCyV& contexto);
void Graba_Correlativo(ContextoCyV& contexto, const QString& numero);

// Empties a work table and fills it with the stored rows of the voucher of
// that correlative in sPeriodo; the references take 1 as their correlative.
void Carga_Importes(ContextoCyV& contexto, qint32 correlativo);
void Carga_Notas(ContextoCyV& contexto, qint32 correlativo);
void Carga_FormaDePago(ContextoCyV& contexto, qint32 correlativo);

// True when the new voucher may be registered: no voucher of the period and
// class has its type, series and number (for purchases, of the same
// supplier), and, for sales, none of the period's cancelled ranges of its
// type and series holds its number.
bool Existe_serie_numero(ContextoCyV& contexto, const Comprobante& comprobante);

// The total of the amount lines in soles: bases and others of every line,
// ISC and IGV of the lines not of destination 4; a dollar total times the
// selling rate of the date. None when the voucher is in dollars and the date
// has no rate.
std::optional<Currency> Get_monto(ContextoCyV& contexto, const QString& fecha);

// Some work reference has a zero IGV in soles.
bool Verifica_IGV_Referencia(ContextoCyV& contexto);

// With `delComprobante` false: the work table holds a row. With true: the
// stored table holds rows of the voucher of nCorrelativo. `tabla` is one of
// the register's own table names.
bool Existe_Registro(ContextoCyV& contexto, const QString& tabla, bool delComprobante);

// The next generated party number of sRuc, over all its periods: eight
// digits, "00000001" for the first.
QString GeneraNumeroDeDocumento(ContextoCyV& contexto);

// The stored names of a party of sRuc; empty texts when it is not stored.
struct NombresParte {
    QString nombre;
    QString nombres[4];
};
NombresParte Get_Parte(ContextoCyV& contexto, const QString& persona, const QString& documento,
                       const QString& numero);

// ---- The voucher list ----

// The vouchers of sRuc, sPeriodo and sOpcion but the cancelled ranges, in
// the list's 22 columns, by type, series and number.
SentenciaSQL Sentencia_Registro(const ContextoCyV& contexto);

// Deletes the voucher of that correlative (sRuc, sPeriodo, sOpcion) with its
// amount lines, references and payments, in one transaction.
void Elimina_Comprobante(ContextoCyV& contexto, qint32 correlativo);
// Deletes every voucher of sRuc, sPeriodo and sOpcion, cancelled ranges
// included, with their parts, in one transaction.
void Elimina_Todo(ContextoCyV& contexto);
// Marks the voucher of that correlative annulled (ind_estado "0") with its
// new check code, in one transaction.
void Anula_Comprobante(ContextoCyV& contexto, qint32 correlativo);

} // namespace ModComprobante
