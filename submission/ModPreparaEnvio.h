#pragma once
// What a submission run changes in the database besides its files, and the
// control file: the declaration's state in CAB, the sending marks of the
// submitted tables, the staging copies (*1) of the register's rows, and the
// control file with the CONTROL rows it is made from.
//
// Every changed row gets its check code in the same transaction that writes
// it, computed from the row as stored. Table names that come from ENVIO_T
// are checked against the schema (3078 for an unknown one) and quoted;
// every value is bound. Refused statements throw db::DbError to the run,
// except where a routine says it reports through Ejecuta_SQL and returns
// false.

#include "ContextoPakrun.h"
#include "SentenciaSQL.h"
#include "clock/Clock.h"
#include "db/Recordset.h"

#include <QDateTime>

#include <QString>
#include <QStringList>
#include <stdexcept>

namespace ModPreparaEnvio {

// The fields of one declaration as the run takes them from its line:
// texts, the document type "06", the period "YYYYMM" or the year followed by
// two blanks, the week one digit.
struct Declaracion {
    QString formulario;
    QString periodo;
    QString tipoDoc;
    QString ruc;
    QString semana;
};

// A file of the submission that could not be made; the run reports it as a
// file that cannot be created and stops.
class ErrorArchivo : public std::runtime_error {
public:
    static constexpr int ArchivoNoEncontrado = 53;
    explicit ErrorArchivo(const QString& detalle);
    int numero() const { return ArchivoNoEncontrado; }
};

// Zips a file, or a folder's files matching a pattern, into `destino`,
// building once more when the first build makes nothing; ErrorArchivo when
// the second fails too.
void Comprime_Archivo(const QString& destino, const QString& incluido);

// ---- Names ----

// The period without its trailing blanks: "2024  " gives "2024".
QString Periodo_Sin_Blancos(const QString& periodo);
// The period as file names carry it: a yearly one as its year and "00".
QString Periodo_Nombre(const QString& periodo);
// The form code, period, week and control number; form 0463 is named by
// its form and period alone (the short base).
QString Base_Larga(const Declaracion& d, const QString& numeroControl);
QString Base_Corta(const Declaracion& d, const QString& numeroControl);

// ---- Rows of a submitted table ----

// The ENVIO_T row of a submitted table: its name and selection flags.
struct TablaEnvio {
    QString tablaO;
    QString tablaD;
    QString tablaExt;
    int indice = 0;
    bool cTipDocD = false, cDocIdD = false, cFormulario = false, cPeriodo = false;
    bool cEstado = false, cEnvio = false, cSemana = false;

    // Reads the current row of an ENVIO_T record set.
    static TablaEnvio De_Fila(const db::Recordset& fila);
};

// The tourist and service-export tables name their declarant, period and
// form columns num_doc_id_d, per_declaracion and cod_formulario.
bool Usa_Claves_Nuevas(const QString& tablaO);

// The filters that the table's flags ask for, joined with AND (empty when
// none), with their values. The name must be a table of the database (3078
// otherwise).
SentenciaSQL Filtro_Tabla(db::Connection& conexion, const TablaEnvio& tabla, const Declaracion& d,
                          bool conEstado = true);

// The current row of `tabla` as one line of a submission file, each value
// followed by "|": numbers with a point, dates "yyyymmdd", texts without
// surrounding blanks, anything else (null, yes/no) empty. No line end. A
// money cell that is no amount throws db::DbError naming table and column
// (ModFuncionesGenerales::Lee_Importe), never written as 0.
QString Linea_Envio(const db::Recordset& fila, const QString& tabla);

// ---- Declaration state and sending marks ----

// Estado 1 with Fec_Env `momento` (by default the clock's date and time).
// Nothing without the row.
void ActualizaEstadoCabecera(ContextoPakrun& contexto, const Declaracion& d,
                             const QDateTime& momento = sysclock::now());
// Estado 0 with Fec_Env empty, on the declaration's own row: the week is part
// of the key, so another week's declaration keeps its state.
void ResetEstadoCabecera(ContextoPakrun& contexto, const Declaracion& d);
// Every row of the declarant marked 9 in the table, of any period, becomes
// 1 with its new check code over `indice` columns; all rows or none. The
// rows are read and changed a bounded batch at a time.
void ActualizaEstadoEnvio(ContextoPakrun& contexto, const Declaracion& d, const QString& tabla, int indice);
// The same rows become 1 with their check codes as they were: enough where
// only the rows still to send count, as in the control sums, which a sent
// row leaves.
void Confirma_Marcas(db::Connection& conexion, const Declaracion& d, const QString& tabla);

// ---- Staging ----

// The staging tables, in the order they are emptied.
inline const QStringList TablasDeTrabajo = {QStringLiteral("COMP_VTA1"), QStringLiteral("VAL_OPE_IMP1"),
                                            QStringLiteral("CDP_REFERENC1"), QStringLiteral("FORMA_PAGO1"),
                                            QStringLiteral("PROVEEDOR1")};

// Replaces the staging tables by the declaration's vouchers, their amount
// lines, payments, referenced documents and parties: all of it or, after a
// refused statement (reported once), none of it and false.
bool Carga_CDP(ContextoPakrun& contexto, const Declaracion& d);
// Empties the five staging tables together; false (reported) when refused.
bool Elimina_DATA(ContextoPakrun& contexto);

// The staging tables' rows as they stand, kept aside in temporary tables of
// the connection: the proof program reads the staged rows, so they are
// committed before it runs, and a preparation that fails afterwards puts
// back what it found. The copies go with the object.
class CopiaTablasDeTrabajo {
public:
    explicit CopiaTablasDeTrabajo(db::Connection& conexion);
    ~CopiaTablasDeTrabajo();
    CopiaTablasDeTrabajo(const CopiaTablasDeTrabajo&) = delete;
    CopiaTablasDeTrabajo& operator=(const CopiaTablasDeTrabajo&) = delete;

    // The staging tables as they were copied, rowids included, as one piece
    // of work. Throws db::DbError.
    void restaura();

private:
    db::Connection& conexion_;
    QStringList copiadas_;
};

// ---- Control file ----

// Writes the declaration's CONTROL rows into <work folder><short base>.CON,
// zips it into <base>_CON.ZIP and encrypts that into the .CON name with the
// key text, removing the zip. ErrorArchivo when the zip fails twice, the
// encryption fails or the file cannot be written.
void Genera_Archivo_Control(ContextoPakrun& contexto, const QString& clave, const Declaracion& d,
                            const QString& numeroControl);
// Blanks the submission code in the control file's CONTROL row; false
// (reported) when refused.
bool Limpia_Codigo_Envio(ContextoPakrun& contexto, const Declaracion& d);

// The control file's CONTROL row, the control file and the blanking of the
// code as one piece of work: on any failure the row is rolled back and no
// control file is left, so the code never stays in the table. `indice` is
// the key-column count of the declaration's last table file ("00" without
// one). The run's copy of the code is cleared once the file is written.
// Throws what the steps throw; false when the blanking was refused.
bool Graba_Archivo_Control(ContextoPakrun& contexto, const QString& clave, const Declaracion& d,
                           const QString& numeroControl, const QString& indice);

} // namespace ModPreparaEnvio
