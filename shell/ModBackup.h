#pragma once
// What a backup writes: the tables that catalogue 996 lists, one text file
// per table ("<TABLE>.00" in the work folder, Windows-1252, each column's
// text followed by "|", lines ended by CR LF), packed into the archive
// "VEQBACKUP<yyyymmdd><document>.ZIP". The restore reads these files back,
// so every rule of the text form lives here once.
//
// The scope letter of a table chooses its rows: "T" all, "U" the user's
// (all for an administrator), "R" the run's declarants. An ordinary user
// gets the "T" tables that carry declarant columns limited to his
// declarants, and those that do not are left out, so no other user's data
// reaches his archive. Failures throw ErrorBackup.

#include "ProgramContext.h"
#include "db/Field.h"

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

struct TablaRespaldo {
    QString nombre;   // as the catalogue spells it
    QString alcance;  // "T", "U" or "R"
};

struct Declarante {
    int tipo = 0;
    QString numero;
};

// Catalogue 996 by Argumento. A scope letter other than "U" or "R" is "T".
QList<TablaRespaldo> Lee_Catalogo(ProgramContext& context);

// "VEQBACKUP" + yyyymmdd + the document number, or eleven zeros for a
// whole-user run, + ".ZIP".
QString Nombre_Archivo(const QDate& fecha, const QString& documento);

// The declarants of a whole-user run: every row of CONT for an
// administrator, else the user's own.
QList<Declarante> Declarantes_Del_Usuario(ProgramContext& context, bool administrador);

// The text of one column as the table file holds it, before its "|".
// `valido` turns false for a text the format cannot carry ("|", CR, LF).
QString Texto_Campo(const db::Field& campo, bool& valido);

class Respaldo {
public:
    // `declarantes` are the rows an "R" table keeps; they are held in a
    // temporary table of the connection until the object goes.
    Respaldo(ProgramContext& context, const QList<Declarante>& declarantes, bool administrador);
    ~Respaldo();
    Respaldo(const Respaldo&) = delete;
    Respaldo& operator=(const Respaldo&) = delete;

    // Writes the table's file at `ruta`; false when the table is left out
    // (no file). The table name must be checked against the schema first.
    bool Graba_Tabla(const QString& tabla, const QString& ruta, const QString& alcance);

private:
    QString Sentencia(const QString& tabla, const QString& alcance, bool& omitir, QVariantList& valores) const;

    ProgramContext& context_;
    bool administrador_;
};

} // namespace ModBackup
