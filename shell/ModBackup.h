#pragma once
// What a backup writes: the tables that catalogue 996 lists, one text file
// per table ("<TABLE>.00" in the work folder, Windows-1252, each column's
// text followed by "|", lines ended by CR LF), packed into the archive
// "VEQBACKUP<yyyymmdd><document>.ZIP". The restore reads these files back,
// so every rule of the text form lives here once.
//
// The scope letter of a table chooses its rows: "T" all, "U" the user's
// (all for an administrator), "R" the run's declarants. An ordinary user
// gets the "T" tables limited to his declarants, so no other user's data
// reaches his archive; a "T" table without declarant columns fails his run.
// Rows are written as they are read, so a table of any size takes little
// memory. Failures throw ErrorBackup.

#include "ProgramContext.h"
#include "db/Field.h"

#include <QVector>

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

namespace ModBackup {

// A failure of the run: shown as its description, "-" and its number.
struct ErrorBackup {
    QString descripcion;
    int numero = 0;
    QString mensaje() const { return descripcion + QStringLiteral("-") + QString::number(numero); }
};

// The error numbers of the system's file errors (errno): folder missing 76,
// no permission 70, read-only 57, disk full 61, volume gone 68,
// input/output 71; any other keeps its own number.
ErrorBackup Error_De_Sistema(int codigoSistema);

// The failure of a table: its name leads the description.
ErrorBackup Error_De_Tabla(const QString& tabla, const ErrorBackup& error);

struct TablaRespaldo {
    QString nombre;   // as the catalogue spells it
    QString alcance;  // "T", "U" or "R"
};

struct Declarante {
    int tipo = 0;
    QString numero;
};

// The columns that name a row's declarant: Tip_doc_d and Doc_id_d, or
// cod_tip_doc_d and num_doc_id_d in the tables of tourists and services.
struct ColumnasDeclarante {
    int tipo = -1;
    int numero = -1;
    bool existen() const { return tipo >= 0 && numero >= 0; }
};
ColumnasDeclarante Columnas_Declarante(const QVector<db::Field>& columnas);
// The failure of a table whose rows must be chosen by declarant but that
// has no declarant columns.
ErrorBackup Error_Sin_Declarante(const QString& tabla);

// Catalogue 996 by Argumento. A scope letter other than "U" or "R" is "T".
QList<TablaRespaldo> Lee_Catalogo(ProgramContext& context);

// "VEQBACKUP" + yyyymmdd + the document number, or eleven zeros for a
// whole-user run, + ".ZIP".
QString Nombre_Archivo(const QDate& fecha, const QString& documento);

// The declarants of a whole-user run: every row of CONT for an
// administrator, else the user's own.
QList<Declarante> Declarantes_Del_Usuario(ProgramContext& context, bool administrador);

// The text of one column as the table file holds it, before its "|".
// `valido` turns false for a text the format cannot carry ("|", CR, LF) and
// for a money cell that cannot be read as an amount (a text such as
// "1,250.50", a number past the currency's range): writing either would
// give back something else than what was saved. A blank money cell is an
// empty field.
QString Texto_Campo(const db::Field& campo, bool& valido);

class Respaldo {
public:
    // `declarantes` are the rows an "R" table keeps; they are held in a
    // temporary table of the connection until the object goes.
    Respaldo(ProgramContext& context, const QList<Declarante>& declarantes, bool administrador);
    ~Respaldo();
    Respaldo(const Respaldo&) = delete;
    Respaldo& operator=(const Respaldo&) = delete;

    // Writes the table's file at `ruta`, one line per row as it is read.
    // The table name must be checked against the schema first.
    void Graba_Tabla(const QString& tabla, const QString& ruta, const QString& alcance);

private:
    QString Sentencia(const QString& tabla, const QVector<db::Field>& columnas, const QString& alcance,
                      QVariantList& valores) const;

    ProgramContext& context_;
    bool administrador_;
};

} // namespace ModBackup
