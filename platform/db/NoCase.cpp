#include "db/NoCase.h"

#include <sqlite3.h>

#include <algorithm>
#include <cstdint>
#include <cstring>

namespace db {

namespace {

int folded(unsigned char c)
{
    return c >= 'A' && c <= 'Z' ? c + ('a' - 'A') : c;
}

bool hasZeroByte(std::uint64_t word)
{
    return ((word - 0x0101010101010101ULL) & ~word & 0x8080808080808080ULL) != 0;
}

std::uint64_t wordAt(const unsigned char* bytes)
{
    std::uint64_t word;
    std::memcpy(&word, bytes, sizeof word);
    return word;
}

} // namespace

// A zero byte ends the comparison only where both texts have it, and then
// the shorter goes first: so the same bytes, zeros or not, decide nothing,
// and the first byte that differs decides unless a zero came before it.
int compareNoCase(void*, int leftSize, const void* left, int rightSize, const void* right)
{
    // The engine tells a missing text from an empty one.
    if (!left)
        return right ? -1 : leftSize - rightSize;
    if (!right)
        return 1;
    const auto* a = static_cast<const unsigned char*>(left);
    const auto* b = static_cast<const unsigned char*>(right);
    const int common = std::min(leftSize, rightSize);
    int i = 0;
    for (; i + 8 <= common; i += 8) {
        const std::uint64_t word = wordAt(a + i);
        if (word != wordAt(b + i))
            break;
        if (hasZeroByte(word))
            return leftSize - rightSize;
    }
    // Fewer than eight bytes left of a long text: one word that overlaps
    // those already passed tells whether they are the same.
    if (i < common && common - i < 8 && common >= 8 && wordAt(a + common - 8) == wordAt(b + common - 8))
        return leftSize - rightSize;
    for (; i < common; ++i) {
        if (a[i] == b[i]) {
            if (a[i] == 0)
                return leftSize - rightSize;
            continue;
        }
        // Bytes that differ: a zero against any other, or two letters of
        // different case.
        const int difference = folded(a[i]) - folded(b[i]);
        if (difference != 0)
            return difference;
    }
    return leftSize - rightSize;
}

bool installNoCase(sqlite3* db)
{
    return sqlite3_create_collation_v2(db, "NOCASE", SQLITE_UTF8, nullptr, &compareNoCase, nullptr) == SQLITE_OK;
}

} // namespace db
