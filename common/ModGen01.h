#pragma once
// The three boxes through which the windows report failures, so that every
// failure looks the same, and the fixed texts of database errors.

#include "db/DbError.h"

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

} // namespace ModGen01
