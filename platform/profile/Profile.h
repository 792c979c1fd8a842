#pragma once
// The INI profile-string calls with the semantics the programs were written
// against. A bare file name is looked up in the "Windows folder" (WINDIR, or
// a per-user default). Section and key names match without regard to case;
// a value read is trimmed of blanks and tabs and loses one pair of
// surrounding quotes; it is cut to bufferSize - 1 characters, as the fixed
// buffer of the original call did. A missing file, section or key reads as
// the default (its trailing blanks removed, cut the same way).
// A write creates what is missing, keeps every other line (comments, order)
// and writes the whole file back in Windows-1252 with CR LF, replacing it
// only when all of it was written.

#include <QString>

namespace profile {

QString windowsFolder();

// A bare or relative name resolves into windowsFolder(); an absolute path is kept.
QString iniPath(const QString& fileName);

QString getString(const QString& file, const QString& section, const QString& key,
                  const QString& defaultValue = {}, int bufferSize = 255);

// False when the file could not be read or written, or when a name or the
// value would break the file's line structure (a line break; '=' in a key).
bool writeString(const QString& file, const QString& section, const QString& key,
                 const QString& value);

// Removes the section with its keys, as the write call given no key did.
// True also when there was no such section (nothing is written then).
bool removeSection(const QString& file, const QString& section);

} // namespace profile
