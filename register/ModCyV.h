#pragma once
// The register's module: its start, the guard and the transactions that its
// windows share, the declarant-periods the logged-in user may see, and the
// small routines that the voucher, detail, exchange-rate, import and report
// windows share (correlative counter, UIT, exchange rate, amount and
// certificate checks, field of an import line, amounts work table).
//
// Unless a routine says otherwise, a refused statement throws db::DbError to
// the caller, whose own handling applies; values always travel as bound
// parameters. Only Valida_Decimales shows boxes of its own.

#include "ContextoCyV.h"
#include "SentenciaSQL.h"
#include "values/Currency.h"

#include <QString>

#include <functional>
#include <memory>

class MDIfrm;
class QComboBox;

namespace ModCyV {

inline const QString NombrePrograma = QStringLiteral("Morvane");
inline const QString TituloPrograma = QStringLiteral("Comprobantes de Pago");
// The register stores every declarant under this identity-document type.
constexpr int TipoRuc = 6;

// ---- Start ----

// The program's start: shell check, single copy, configuration, connection,
// main window (loaded and shown). Ends the program (runtime::endProgram)
// when the shell does not run with the user of SysUser, when another copy
// runs, when the installation folder cannot be reached, or when the
// database cannot be opened.
std::unique_ptr<MDIfrm> Main(ContextoCyV& contexto);

// Runs a window's handler so that no failure leaves it: a database failure
// is reported by its number (the transaction flag is cleared), any other
// failure by its text. Ending the program passes through.
void Protegido(ContextoCyV& contexto, const std::function<void()>& manejador);

// Runs `trabajo` in a transaction; inside a transaction that the caller
// holds open it runs in a savepoint instead, so a failure undoes only its
// own writes. True when `trabajo` answered true and its writes were kept;
// false when it answered false and they were undone. A failure (also of the
// commit) undoes them and travels on. EnTransaccion is true meanwhile.
bool En_Transaccion(ContextoCyV& contexto, const std::function<bool()>& trabajo);

// ---- Declarant-periods ----

// The declarant-periods the logged-in user may see: DATA_CONTRIB rows whose
// declarant the user registered in CONT (an administrator sees all), with
// three columns: RUC, name, period "YYYYMM". Ordered by RUC, then latest
// period first.
SentenciaSQL Get_SQL_Periodos(ContextoCyV& contexto);

// The RUC declarants whose data the logged-in user may change (those he
// registered in CONT; an administrator all), each once: RUC and name,
// ordered by RUC.
SentenciaSQL Get_SQL_Declarantes(ContextoCyV& contexto);

// True when the logged-in user may change the declarant's data: an
// administrator always, a user for the declarants he registered.
bool Puede_Modificar_Declarante(ContextoCyV& contexto, const QString& ruc);

// "YYYYMM" as shown: "MM/YYYY".
QString Periodo_Mostrado(const QString& periodo);

// ---- Shared routines ----

// Adds the step to the counter and returns the new value in digits. The
// print routines' line positions use it; no 16-bit limit.
QString Incrementa(qint64& contador, qint64 paso);

// The UIT amount in force for sPeriodo: the catalogue 404 entry whose start
// month is the latest one not after the period; 0 before the first.
Currency Get_UIT(ContextoCyV& contexto);

// Checks the digits of an amount typed as text: at most `maxEnteros` before
// the point and `maxDecimales` after it (0 means 2, and the caller's value
// becomes 2), one point at most. An empty text becomes "0.00" and passes;
// with `modo` "NOTAS" a zero amount fails without a box. A refusal shows its
// box under "Validación". Signs and letters are left to the key filters.
bool Valida_Decimales(QString& monto, int maxEnteros, int& maxDecimales, const QString& modo);

// The selling rate of the date ("dd/mm/yyyy") for sRuc, or for sRucImporta
// when `importa`; "" when there is no rate, it is empty or 0, or the date is
// not one. The voucher window passes its own date field.
QString Get_TipoCambio(ContextoCyV& contexto, const QString& fecha, bool importa);

// The issue date ("dd/mm/yyyy") of that registered purchase; "" when none.
QString Get_FechaEmision(ContextoCyV& contexto, const QString& ruc, const QString& periodo, qint32 correlativo);

// Backspace, Enter and the digits pass; any other key becomes 0 (false).
bool Solo_Numeros(int& tecla);

// Empties the combo and lists catalogue `catalogo` in code order: the code
// at a fixed width, blanks, and characters `inicio` to `inicio + longitud - 1`
// of Funcion (empty when its first 15 characters are blank); with
// `blancoPrimero` an item of 75 blanks first. `condicion` narrows the rows:
// its text (" AND ...") is added to the WHERE clause and its values bound.
// Payment means (506) and financial entities (944): width 3 and one blank,
// never the codes "099..."; a new entity (sModoDetalle "NUEVO") only when
// marked at position 113; while bExcedeMonto only the means 001, 003, 007,
// 009, 011 and 098, and 012 to 014 when `excedeMonto` answers true. Any
// other catalogue: width 12 and two blanks.
void Carga_Combo_Funcion(ContextoCyV& contexto, QComboBox& combo, const QString& catalogo,
                         const SentenciaSQL& condicion, int longitud, int inicio, bool blancoPrimero,
                         const std::function<bool()>& excedeMonto = {});

// The next voucher correlative of sRuc and sPeriodo (1 for the first), or,
// when `correlativo` is above 0, that value, which the counter keeps.
// Meant to run inside the caller's save transaction.
qint32 Get_Correl_ID(ContextoCyV& contexto, qint32 correlativo);

// Whether TMP_IMPORTES holds a line of that destination; the currency of
// its first line ("" when it is empty).
bool Existe_Destino(ContextoCyV& contexto, const QString& destino);
QString Get_Moneda_Importes(ContextoCyV& contexto);

// Field `numero` (counted from 0, a number as text) of a "|"-separated
// line, trimmed; only fields closed by "|" count, so "" past the last one.
QString Get_Campo(const QString& linea, const QString& numero);

// Checks a detraction certificate number, trimmed in the caller's text (a
// numeric one also filled with zeros to 15 characters): 1 valid; -1 not of
// the new form "18AAMDDZZZZZZZZ"; -2 neither numeric nor of the new form,
// or zero in the old numeric form; -3 dated after today.
int Valida_Constancia(QString& numero);

} // namespace ModCyV
