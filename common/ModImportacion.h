#pragma once
// Routines that the register's and the exporters' data imports share.

#include <QString>
#include <QStringList>

namespace ModImportacion {

// True when each character of the text has a Windows-1252 code from 32 to
// 93 or from 97 to 125, or the code 8 or 13, and none is "|", "\", "/", the
// double quote or the apostrophe. With `bConsiderarEnne` the codes 164,
// 165, 209 and 241 (the "Ñ" and "ñ" of the OEM and Windows code pages) pass
// as well. A character without a Windows-1252 code never passes. An empty
// text gives true.
bool Cadena_Todos(const QString& texto, bool bConsiderarEnne);

// The format of a "|"-separated import file's lines: up to the first blank
// one, every line must end in "|" (false at once otherwise) and hold
// exactly `campos` of them. What follows a blank line is not looked at.
bool Lineas_Bien_Formadas(const QStringList& lineas, int campos);

} // namespace ModImportacion
