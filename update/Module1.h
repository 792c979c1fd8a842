#pragma once
// Dellow, the data-update program: brings a database to the tables, keys,
// catalogue rows, report names and submission table list that the current
// programs expect. Every step runs on the context's open connection; the
// update shows nothing when all goes well. A step that fails is reported and
// the steps after it still run.
//
// Statements go through Module1::Ejecuta_SQL, whose error policy lets a
// statement that meets an existing object pass silently (see Module1.cpp).

#include "ProgramContext.h"

#include <QDate>
#include <QString>
#include <QVariant>
#include <QVariantList>

namespace Module1 {

// The form whose submission list and catalogue rows the update keeps.
inline const QString Formulario = QStringLiteral("0463");
// The submission table list, read from the installation's work folder.
inline const QString ArchivoEnvio = QStringLiteral("env463.txt");

// The whole program: reads DBPath, DBName and SysPath of QMR000.INI; without
// SysPath shows "Debe instalar primero el JXW " and stops before connecting;
// otherwise connects (a failed connection ends the program) and runs
// Actualiza_Base. Returns the program's exit code.
int Main(ProgramContext& context);

// The update steps in their fixed order; closes the connection at the end.
void Actualiza_Base(ProgramContext& context);

// Runs one statement. True when it ran; false when it was refused, after the
// error policy has skipped it (silently, or after asking about an existing
// table) or reported it.
bool Ejecuta_SQL(ProgramContext& context, const QString& sentencia, const QVariantList& parametros = {});

// ---- Work and summary tables ----

// True when the database holds a table whose name in upper case is exactly
// `tabla`; callers pass upper-case names ("tmpcar" finds nothing).
bool Existe_Tabla(ProgramContext& context, const QString& tabla);
// Drops TMPCAR, TMP_CV, TMP_RESUMEN1 and TMP_REFERENCIA where they exist.
void Elimina_Temporales(ProgramContext& context);
// Creates each missing work and summary table with its key and indexes;
// ACTUALIZA is created with its one row "0". Existing tables stay as they are.
void Crea_Tablas(ProgramContext& context);

// ---- Keys, indexes and report names ----

// Index names are global in the database, so each carries its table's name.
QString Nombre_Indice(const QString& tabla, const QString& indice);
// The ForeignKey indexes of COMP_VTA1 and COMP_VTA, and the primary keys of
// F0463HOSPED and TMP_F0463HOSPEDAJE (a table whose key differs is rebuilt
// in one transaction; rows that break the new key leave it as it was).
// Tables that do not exist are passed over.
void Crea_Indices(ProgramContext& context);
// The names of the import-error reports CDP025 to CDP030 in REPORTES; the
// names of CDP026 and CDP030 follow today's date (before or from 1 May 2018).
void Graba_Reportes(ProgramContext& context);

// ---- Catalogue seeds ----

bool Existe_Param(ProgramContext& context, const QString& numero, const QString& argumento);
// Inserts the row, or updates Funcion and Correl_param of the existing one.
void Graba_Param(ProgramContext& context, const QString& numero, const QString& argumento, const QString& funcion,
                 const QString& correlParam);
// Writes every seed row in one transaction; catalogue 512 is replaced whole.
void Carga_Parametros(ProgramContext& context);

// ---- Declarations marked for review ----

// Puts into state 9 the first header of each declarant and period whose
// older summary is not approved, unless its current summary holds an
// approved row. All marks in one transaction.
void Marca_Sin_VistoBueno(ProgramContext& context);
// True when F0463RESUMEN1 holds an approved row of the declaration.
bool Existe_VistoBueno(ProgramContext& context, const QString& docIdD, const QString& periodo);
// Marks the first header (lowest Semana) of the declarant and period.
void Marca_Declaracion(ProgramContext& context, const QString& docIdD, const QString& periodo);
// Puts into state 9 every header whose declaration box 721 holds "1.0";
// on a failure no mark of the run stays and the failure is shown once.
void Marca_Version_Anterior(ProgramContext& context);
// True when the first box 721 of the declarant and period holds exactly
// `version`.
bool Existe_Version(ProgramContext& context, const QString& docIdD, const QString& periodo, const QString& version);

// ---- Table migrations ----

// Migrates "MEDIOS_PAGO", "COMP_VTA", "DOC_REFERENCIA" or "F0463EXPSER"
// (any other name does nothing). A conversion or rebuild runs in one
// transaction: when it fails it is reported and the tables stay as they
// were, so the next run tries again.
void Migra_Tabla(ProgramContext& context, const QString& tabla);
// The detraction rate code that the rebuilt voucher table keeps for a
// voucher; a null QVariant is no value.
QVariant Tasa_Detraccion(const QVariant& indAccion, const QVariant& tipRegistro, const QVariant& indDetracc,
                         const QVariant& tipTasa);

// ---- Summary and tourism tables ----

// Gives F0463RESUMEN1 its column Mto_Cons_Exp (rebuilding it in one
// transaction), makes TMP_RESUMEN1 anew and creates the tourist-package
// and tourist tables that are missing.
void Actualiza_Resumen_Turistas(ProgramContext& context);

// ---- Check codes and lookups ----

// Recomputes cNumero of every row over its first k columns, committing
// after every tenth row; a failure rolls back the open batch and is shown.
void Actualiza_Numero_Control(ProgramContext& context, const QString& tabla, int k);
// The text trimmed and padded on the right with `relleno` up to `largo`.
QString Completa_Derecha(const QString& texto, int largo, const QString& relleno);
// The first currency of the voucher's amount lines, "" when none.
QString Get_Tipo_Moneda(ProgramContext& context, const QString& tipDocD, const QString& docIdD,
                        const QString& periodo, qint32 numCorrel);
// The selling rate of the day, "0.00" when there is none.
QString Get_Tipo_Cambio(ProgramContext& context, const QString& tipDocD, const QString& docIdD, const QDate& fecha);

// ---- Empty texts ----

// Empty texts are accepted by every text column here, so nothing is set.
void Permite_Longitud_Cero(ProgramContext& context);

// ---- Submission table list ----

bool Existe_EnvioT(ProgramContext& context, const QString& tablaO);
// Reloads the form's rows of ENVIO_T from the installation's TMP/env463.txt
// and adds the three fixed rows of the tourism and service-export tables.
// The whole file is read and checked first; the rows are then replaced in
// one transaction. A missing or malformed file is reported and the old
// rows stay.
void Carga_EnvioT(ProgramContext& context);

} // namespace Module1
