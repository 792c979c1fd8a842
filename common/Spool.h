#pragma once
// Registration of a print file in the report list (table SPOOL), from which
// the shell's report list shows, reprints and deletes it.
//
// Get_ArchivoSpool adds the report's row at once, so that a later
// registration gets the next numbers, and hands back the registration with
// the new file's name. Report routines hand it to the print-file writer
// (ImpLinea::Abre_Archivo), whose successful close confirms it. A
// registration dropped without confirmar() (the write failed, an error left
// the scope) removes its row again, and the part of the file that was
// written, so the list never shows a report without its file. The
// connection of the context must outlive the registration.
//
// Numbering: Secuencia is the highest of the report code plus one ("000001"
// for a code's first report); the file is the highest file number of the
// whole table plus one, eight digits and ".PRN" ("00000001.PRN" for the
// first); a row renamed to a text report counts the four digits its name
// keeps. Deleting the newest report lets the next one take its numbers.
// The numbers are read and the row added in one immediate transaction, so
// programs registering at the same moment get different numbers.

#include "ProgramContext.h"

#include <QString>
#include <functional>

namespace ModFuncionesGenerales {

class RegistroSpool;

// Registers a report of the code for the declarant (document type and
// number) under the logged-in user, stamped now. A refused read or insert
// throws db::DbError and adds no row.
[[nodiscard]] RegistroSpool Get_ArchivoSpool(ProgramContext& context, const QString& codRep, int tipDoc,
                                             const QString& docId);

// Runs `accion` between the reads of the numbers and the insert of the row
// (an empty one removes it), for tests that register from a second program
// at that moment.
void setAfterNumbersReadForTests(std::function<void()> accion);

class RegistroSpool {
public:
    RegistroSpool(RegistroSpool&& other) noexcept;
    RegistroSpool& operator=(RegistroSpool&& other) noexcept;
    RegistroSpool(const RegistroSpool&) = delete;
    RegistroSpool& operator=(const RegistroSpool&) = delete;
    ~RegistroSpool();

    const QString& codRep() const { return codRep_; }
    const QString& secuencia() const { return secuencia_; }
    // The print file's name without folder, such as "00000042.PRN".
    const QString& archivo() const { return archivo_; }
    // The print file in the report folder.
    QString rutaArchivo() const;

    // The report is written under another name in the report folder (a text
    // report named after the file's number): the row names that file.
    // A refused update throws db::DbError.
    void renombrar(const QString& archivo);
    // The file has been written: the row stays.
    void confirmar();
    // Removes the row and any part of the file now; nothing happens once
    // confirmed or abandoned. A failing delete throws db::DbError.
    void abandonar();

private:
    friend RegistroSpool Get_ArchivoSpool(ProgramContext&, const QString&, int, const QString&);
    RegistroSpool(db::Connection& connection, QString rutaReportes, QString codRep, QString secuencia,
                  QString archivo);

    db::Connection* connection_;
    QString rutaReportes_;
    QString codRep_;
    QString secuencia_;
    QString archivo_;
    bool pendiente_ = true;
};

} // namespace ModFuncionesGenerales
