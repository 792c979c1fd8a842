#pragma once
// What a restore does with the table files of a backup (ModBackup writes
// them): which archive entries it takes, the owner check, the declarants of
// "CONT.00", and the tables put back, all in one transaction so that a
// failure leaves the database exactly as it was. Every table file is checked
// whole before any table is touched; the rows are then inserted as they are
// read, so a table of any size takes little memory. Failures throw
// ModBackup::ErrorBackup (shown as description, "-" and number).

#include "ModBackup.h"
#include "ProgramContext.h"

#include <QList>
#include <QString>

#include <functional>

namespace ModRestore {

using ModBackup::Declarante;
using ModBackup::ErrorBackup;
using ModBackup::TablaRespaldo;

// The file of a table in `carpeta` (ends with "/"): name + ".00".
QString Archivo_Tabla(const QString& carpeta, const QString& tabla);

// Removes the table files of `tablas` from `carpeta`.
void Borra_Archivos(const QString& carpeta, const QList<TablaRespaldo>& tablas);

// Copies the loose table files of `origen` into `trabajo`.
void Copia_Archivos(const QString& origen, const QString& trabajo, const QList<TablaRespaldo>& tablas);

// Extracts from `archivo` only the entries named as a catalogued table plus
// ".00" (any case, bare names) into `trabajo`, each under the catalogue's
// spelling. Other entries are ignored. False, with no table file left, when
// the archive cannot be read, when any of those entries cannot be read
// whole (its check sum included), or when it lacks "CONT.00", without which
// it is no backup.
bool Extrae_Archivo(const QString& archivo, const QString& trabajo, const QList<TablaRespaldo>& tablas);

// Checks every table file of `trabajo` that the restore will read: each
// line up to the first empty one holds at least as many fields as its table
// has columns. Throws the first line that does not, naming its table.
void Verifica_Archivos(ProgramContext& context, const QString& trabajo, const QList<TablaRespaldo>& tablas);

// Cuts a line into `columnas` fields, each ended by "|"; what follows the
// last is ignored. Throws when the line holds fewer fields.
QStringList Divide_Linea(const QString& linea, int columnas);

// The lines of a table file up to its end or its first empty line.
// Throws 53 when the file is missing.
QStringList Lee_Lineas(const QString& ruta);

// The declarants of "CONT.00": a whole number and at most 15 letters or
// digits each, else the restore is refused.
QList<Declarante> Lee_Declarantes(ProgramContext& context, const QString& ruta);

// True when the first field of "CLAVES.00" is the current user, or the user
// is an administrator. For an ordinary user a declarant that CONT gives to
// another user fails the check too.
bool Propietario_Valido(ProgramContext& context, const QString& rutaClaves, const QList<Declarante>& declarantes,
                        bool administrador);

// Deletes the rows of each table's scope and inserts the file's rows, for
// every catalogued table that exists and has a file in `trabajo` (never
// CLAVES). One transaction: on any failure nothing changes and it throws.
// `alAvanzar` is told after each catalogue entry.
void Restaura_Tablas(ProgramContext& context, const QString& trabajo, const QList<TablaRespaldo>& tablas,
                     const QList<Declarante>& declarantes, bool administrador,
                     const std::function<void()>& alAvanzar = {});

} // namespace ModRestore
