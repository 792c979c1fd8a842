#pragma once

// The engine's case-blind comparison of texts, as its own NOCASE compares
// them, in fewer steps. Text keys share long prefixes (document numbers
// padded with zeros), and the engine's own version folds every byte of
// them; this one passes over equal bytes eight at a time.

struct sqlite3;

namespace db {

// The same order and equality as the engine's NOCASE: ASCII letters fold,
// every other byte is itself, a zero byte ends the comparison of the
// characters, and then the shorter text goes first.
int compareNoCase(void* unused, int leftSize, const void* left, int rightSize, const void* right);

// Puts compareNoCase in the engine's place for the connection `db`.
bool installNoCase(sqlite3* db);

} // namespace db
