#pragma once
// The three boxes through which the windows report failures, so that every
// failure looks the same, and the fixed texts of database errors.

#include "ProgramContext.h"
#include "db/DbError.h"

#include <QDate>
#include <QString>

#include <functional>

namespace ModGen01 {

void Mensaje_Error(const QString& prompt, const QString& title);
void Mensaje_Info(const QString& prompt, const QString& title);

// Reports a failed database operation from an error handler. Clears the
// caller's transaction flag (it never rolls back itself); shows nothing for a
// zero or negative number.
void Muestra_Error_BD(bool& enTransaccion, const db::DbError& error);

// Runs a window's handler so that no failure leaves it: a database failure
// is reported as Muestra_Error_BD does (clearing `enTransaccion`), any other
// failure by its text under `titulo`. Ending the program passes through.
void Protegido(bool& enTransaccion, const QString& titulo, const std::function<void()>& manejador);

// The standard text of an engine or run-time error number (file not
// found, path not found, subscript out of range, ...); `fallback` when we
// have none.
QString Descripcion_Error(int number, const QString& fallback);

// "Error tecnico: " + numero + LF + descripcion + LF + "Intente nuevamente
// por favor." under `titulo`, critical icon. Each window writes the number
// its own way.
void Muestra_Error_Tecnico(const QString& numero, const QString& descripcion, const QString& titulo);

// True when the date, written "dd/mm/yyyy", is not after today: year, then
// month, then day are compared as numbers, so the date need not exist.
bool Valida_Fecha_Sistema(const QString& fecha);
// The same against a day the caller read once (a run over many lines).
bool Valida_Fecha_Sistema(const QString& fecha, const QDate& hoy);

// The dates that some date rules compare with ("dd/mm/yyyy" or the empty
// mask "__/__/____").
struct FechasReferencia {
    QString embarque;        // shipment date: rule "DUA"
    QString emision;         // voucher issue date: rule "SWAP"
    QString ingreso;         // entry into the establishment: rule "SALIDA"
    QString ingresoPais;     // entry into the country (passport): "INGRESO", "SALIDA"
};

// Checks a date field: present, a real date, not after today, then the
// field's rule ("EMBARQUE", "REGULAR", "DUA", "SWAP", "PAIS", "INGRESO",
// "SALIDA"; any other key only the common checks). `periodo` is the
// declared period "YYYYMM"; `campo` names the field after "la". Each failure
// leaves its text in context.MensajeValidacion and, unless `silencioso`,
// shows it. Rules "DUA" and "SWAP" let the date pass when their reference
// date is not a date (empty, the empty mask).
bool Valida_Fecha(ProgramContext& context, const QString& periodo, const QString& regla, const QString& fecha,
                  const QString& campo, bool silencioso, const QString& titulo,
                  const FechasReferencia& referencias = {});

// Checks an amount typed as text against `enteros` integer digits and
// `decimales` decimals (0 means 2, written back). Only lengths and points
// are tested. An empty amount becomes "0.00". Kind "NOTAS" refuses a zero
// amount without a word. Silent: the message goes to MensajeValidacion.
bool Valida_Importe(ProgramContext& context, QString& importe, int enteros, int& decimales, const QString& tipo,
                    bool silencioso);

// True for a digit, Backspace or Enter; any other code becomes 0.
bool Valida_Tecla_Numero(int& tecla);

// True when every character is a digit 0-9 (the empty text too).
bool Es_Numerico(const QString& texto);

// The codes of catalogue `numero`, each the piece of Argumento from
// `inicio` (from 1) of `longitud` characters followed by "-", in code
// order. The banks (004) keep only those offered to the exporters.
// Database failures go to the caller.
QString Get_Lista_Codigos(ProgramContext& context, const QString& numero, int inicio, int longitud);

} // namespace ModGen01
