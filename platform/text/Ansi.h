#pragma once
// Windows-1252 ("ANSI") text at the file boundary: every system file (INI,
// menu, import, error, print and submission files) holds one byte per
// character in this code page. Decoding never fails; a character that the
// code page cannot hold is written as '?', as the original did.
// Line files: CR LF or LF are read as line ends; writing puts CR LF after
// every line and replaces the file only when all of it was written.

#include <QByteArray>
#include <QChar>
#include <QString>
#include <QStringList>
#include <QStringView>

namespace ansi {

QString decode(const QByteArray& bytes);
QByteArray encode(const QString& text);
// Appends the text's bytes, as encode gives them, to `bytes`: for writers
// that gather many lines into one buffer.
void appendEncoded(QByteArray& bytes, QStringView text);

// The code (0..255) of a character in Windows-1252; 63 ('?') when it has none.
int code(QChar character);

// The lines of a file's bytes without their line ends; a final line end
// adds no empty line.
QStringList splitLines(const QByteArray& bytes);
// The file's lines as splitLines gives them. `ok` is false (and the list
// empty) when the file cannot be read.
QStringList readLines(const QString& path, bool* ok = nullptr);

// Writes every line followed by CR LF; false when the file could not be written.
bool writeLines(const QString& path, const QStringList& lines);

} // namespace ansi
