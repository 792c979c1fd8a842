#pragma once
// The report list's rules: which registered reports a user sees, where a
// report's print file lies, and deleting a report with its file.
//
// A file is named by its SPOOL row; only a bare name inside the report
// folder is ever read or deleted, so a row can never point the list at
// another file.

#include "ContextoShell.h"
#include "SentenciaSQL.h"

namespace ModSpool {

// Columns of the list, by position, as the window reads them.
enum Columna {
    ColCodRep = 0, ColDescRep, ColTipDoc, ColTipoDoc, ColDocId, ColFecha, ColNumCopias, ColArchivo,
    ColSecuencia
};

// The reports of every user for an administrator, else the user's own,
// newest first; a report whose code is not in REPORTES is left out.
SentenciaSQL Lista(ContextoShell& contexto);

// The print file of a row's Archivo in the report folder; empty when the
// name is not a bare file name or the file does not exist.
QString Ruta_Archivo(const ContextoShell& contexto, const QString& archivo);

// Deletes the report's row and then its file. A refused delete is shown
// (Ejecuta_SQL) and keeps the file; false then.
bool Elimina_Reporte(ContextoShell& contexto, const QString& codRep, const QString& secuencia,
                     const QString& archivo);

} // namespace ModSpool
