#pragma once
// The run that every import of the exporters' import window shares: the
// kind's "|"-separated file read line by line (Windows-1252, CR LF or LF),
// each line split into its fields, each field upper-cased, trimmed and
// handed to the kind's check, each line that passes stored by the kind in a
// transaction of its own, each line that fails written with its message to
// the run's `.Log` and `.Err` files; then the end message and the offer of
// the import-error report.
//
// A kind (DUA register, export types, tourists) supplies an Importacion:
// its description, its field check and its store. The window supplies a
// Ventana: enabling its controls, showing the counts, yielding once per
// line, reloading the declaration window's list.

#include "ContextoExp.h"
#include "ModImportacion.h"

#include <QString>
#include <QStringList>

#include <functional>

namespace ImportacionExp {

// The lists of the declaration window that a run reloads.
enum class Lista { DUA, Exporta, RT };

// What a kind is: its key and extension (in the import window), fields per
// line and how many of them form the record key, whether the whole file is
// first checked for its line ends or its field count, the stem of its
// rejection files (the RUC and this suffix), its report code and the list
// it reloads.
struct Clase {
    QString clave;
    QString extension;
    int campos = 0;
    int camposClave = 4;
    bool pasoFinLinea = false;
    bool cuentaCampos = false;
    QString sufijoRechazo;
    QString codigoReporte;
    Lista lista = Lista::Exporta;
    // Title of the line-end refusal.
    QString tituloFinLinea = QStringLiteral("Error al cargar archivo de DUAS");
};

// The state of one run.
struct EstadoCorrida {
    int transferidos = 0;
    int rechazados = 0;
    bool bLogIniciado = false;   // the run has written its first rejection
    bool bFalloLog = false;      // a rejection could not be written: the run stops
    bool bEnProceso = false;     // the run reads lines

    // Set by the checks for the line being refused: its code and the label
    // that some messages take.
    QString sCodError;
    QString sEtiqueta;

    QString rutaArchivo;
    QString rutaLog;
    QString rutaErr;
};

// Refusal codes with two reasons: the reason is told by these keys, whose
// messages differ; only the message reaches the files.
inline const QString FaltanCampos = QStringLiteral("0463");
inline const QString NombreTurista = QStringLiteral("0463 nombre");
inline const QString Duplicado = QStringLiteral("0228");
inline const QString BancoServicio = QStringLiteral("0228 banco");

// The message of a refusal code, with the label put in; a code that begins
// "0106" carries its message after its four digits. "" for an unknown code.
QString Mensaje_Codigo(const QString& codigo, const QString& etiqueta);

// The amount test of the amount fields, on the trimmed text: a character
// other than a digit or "." gives "0107" (so does a text without a digit),
// a negative value "0121", more than one "." "0122", more than 10
// characters before the "." or, without a ".", more than `enteros`
// characters "0123"; each test runs, the last failing one gives the code.
// Empty when the amount passes.
QString Prueba_Importe(const QString& importe, int enteros);

// What a kind supplies.
class Importacion {
public:
    virtual ~Importacion() = default;
    virtual const Clase& clase() const = 0;
    // Before the main pass: the lookups read once per run.
    virtual void Inicia(EstadoCorrida& estado) { (void)estado; }
    // Before each line that is not blank: what a line's checks keep for
    // each other starts afresh.
    virtual void Inicia_Linea() {}
    // Checks the field at `posicion` (from 0), already upper-cased and
    // trimmed; it may rewrite it. False leaves the code in estado.sCodError.
    virtual bool Valida(QString& campo, int posicion, EstadoCorrida& estado) = 0;
    // Stores a line whose fields all passed, in a transaction of its own.
    // False (the code left in estado.sCodError) refuses the line; a
    // refused statement throws.
    virtual bool Guarda(const QStringList& campos, EstadoCorrida& estado) = 0;
};

// What the window does for a run.
struct Ventana {
    std::function<void(bool)> habilita;                                // folder list and both buttons
    std::function<void(const QString&, const QString&)> etiquetas;   // transferred, rejected
    std::function<void()> avance;                                      // once per line, before it is read
    std::function<void(Lista)> recarga;
};

// Record key of a line: its first `campos` fields as they stand, joined
// with "-".
QString Clave_Registro(const QString& linea, int campos);

// The fields of a line: each the text up to its "|", upper-cased and
// trimmed, at most `campos` of them. Fewer when the line runs out (nothing
// or only blanks left) first.
QStringList Campos_Linea(const QString& linea, int campos);

// Writes one rejection from the state's code and label: the raw line to
// ArcPla, the key (fitted to 32 characters), a blank and the message to
// ArcError. The run's first rejection empties both files first. False after
// the failure box when a file cannot be written; bFalloLog is then set.
bool GraboLog(EstadoCorrida& estado, const QString& ArcPla, const QString& linea, const QString& ArcError,
              const QString& xsOrden);

// True for a duplicate key (the line is refused with "Registro duplicado");
// any other failure shows its box and answers false: the run ends.
bool Errores_Transferencia(EstadoCorrida& estado, const ModImportacion::FalloCarga& fallo);

// Runs the import of the kind from the file `<stem><extension>` (found in
// any case) of `carpeta`, with the rejection files `<RUC><suffix>.Log` and
// `.Err` in the same folder. `contexto` supplies the RUC, the period and the
// report's values, and receives the folder and rejected count the report reads.
void Ejecuta(ContextoExp& contexto, Importacion& importacion, const QString& carpeta, EstadoCorrida& estado,
             const Ventana& ventana);

} // namespace ImportacionExp
