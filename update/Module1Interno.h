#pragma once
// What the parts of Module1 share among themselves and nobody else uses.

#include "ProgramContext.h"
#include "db/DbError.h"

#include <QString>
#include <QStringList>
#include <QVector>
#include <functional>
#include <vector>

namespace Module1 {

// Decides what a refused statement does to the run, as Ejecuta_SQL does.
void Aplica_Politica(const db::DbError& error);

// Shows a refused statement's number and description.
void Reporta_Error(const db::DbError& error);

// Quotes a name of the program's own constants for statement text.
QString Nombre(const QString& identificador);

// The failure box of the steps that stop on their own: "Error en la
// actualización del JXW ", a line feed and what the user should know.
void Muestra_Error_Actualizacion(const QString& detalle);
// The second line of that box where the step just asks to run again.
inline const QString IntenteNuevamente = QStringLiteral("           Intente nuevamente");

// ---- Table layouts ----

struct Columna {
    const char* nombre;
    const char* tipo;
};

struct Indice {
    const char* nombre;
    std::vector<const char*> columnas;
};

struct DefinicionTabla {
    const char* nombre;
    std::vector<Columna> columnas;
    const char* clave;                    // name of the primary key, or nullptr
    std::vector<const char*> columnasClave;
    std::vector<Indice> indices;
};

// The CREATE TABLE statement: text columns compare without case, the key's
// columns are required.
QString Sentencia_Tabla(const DefinicionTabla& tabla);
// One CREATE INDEX per index, each named after its table.
QStringList Sentencias_Indices(const DefinicionTabla& tabla);
// The columns' names in table order.
QStringList Columnas_De(const DefinicionTabla& tabla);
// Quoted, joined and bracketed for statement text: "(a, b, c)".
QString Lista_Columnas(const QStringList& columnas);

// "INSERT INTO destino (columnas) SELECT columnas FROM origen".
QString Sentencia_Copia(const QString& destino, const QString& origen, const QStringList& columnas);

// Makes the table's primary key the one given, rebuilding the table when
// its key differs; rows that break the new key leave it as it was.
void Rehace_Clave_Primaria(ProgramContext& context, const QString& tabla, const QStringList& clave,
                           const QString& nombreClave = QStringLiteral("PrimaryKey"));

// ---- Rows with their place in the table ----

// Rows read for an update: every column in table order, as the check code
// wants them, and the rowid of each row to write it back.
struct FilasLeidas {
    db::Recordset filas;
    QVector<QVariant> ids;
};
// `resto` follows "SELECT * FROM tabla": its WHERE and ORDER BY.
FilasLeidas Lee_Filas(ProgramContext& context, const QString& tabla, const QString& resto = {},
                      const QVariantList& parametros = {});

// ---- Rebuilding a table through a copy ----

// A table made again with a new layout, its rows moved through a copy. All
// of it runs in one transaction: the copy must hold every row before the
// table is dropped, and the table every row again before the copy goes;
// otherwise nothing changes and the failure is reported.
struct Reconstruccion {
    QString tabla;
    QString copia;
    QStringList creaCopia;                 // statements that make the copy
    QStringList columnasCopia;             // copied from the table to the copy
    QStringList creaTabla;                 // statements that make the table again
    std::function<void()> devuelveFilas;   // moves the copy's rows back
    bool eliminaCopia = true;              // drop the copy at the end, or only empty it
};
// True when the table was rebuilt.
bool Reconstruye(ProgramContext& context, const Reconstruccion& reconstruccion);

} // namespace Module1
