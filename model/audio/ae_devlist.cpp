/*
 * Translates comma-separated device names into strings of one-character codes, and those codes
 * into picture information. Both decoders walk the list entry by entry, look the name up in a
 * table and derive the code from the row, always keeping one byte for the closing NUL. They differ
 * on unknown names: the AES50 decoder drops them, while the link decoder writes a placeholder so
 * that positions in the chain are kept. Table order is therefore part of the code's meaning, and
 * rows must not be moved.
 */
#include "model/audio/ae_devlist.h"

#include <cstring>

namespace ae
{
namespace
{
struct Cdevinfo
{
    const char* name;
    int picture;
};

// Row k is the letter 'A' + k. A name that occurs twice keeps its second row for the console's own
// use: the first match wins, so those rows are never produced. "?" rows are reserved.
const Cdevinfo devinfo[aesDevRows] = {
    {"TB16", 9},    {"CORVANC", 2}, {"CORVAN", 1},  {"RV251", 16},     {"RV251", 16},     {"TB16", 9},
    {"?", 0},       {"?", 0},       {"CORVANP", 3}, {"CORVANRACK", 4}, {"CORVANCORE", 5}, {"DELMAR", 6},
    {"DELMARR", 8}, {"RV16", 14},   {"RV16", 14},   {"KX16", 12},      {"KX16", 12},      {"KX8", 11},
    {"KX8", 11},    {"RV15X", 17},  {"RV15X", 17},  {"RV231", 16},     {"TB32", 10},      {"TB32", 10},
    {"RV32", 15},   {"RV32", 15},   {"VEXO", 18},   {"ZUVER", 19},     {"QN24HUB", 20},   {"ZADIR", 21},
    {"ZUDOVA", 22}, {"?", 0},       {"DELMARC", 7}, {"QD48", 23},      {"JUNC4", 24},     {"RV8", 13},
    {"RV8", 13},    {"TALLIS", 25}, {"ZEN48", 26},  {"ZEN88", 27},     {"LKAES50", 28},
};

// Row r is the letter with code 64 + r; row 0 is the unknown device and never matches.
const char* const A2B_devices[] = {"UNK",      "VEXO",   "QN24HUB",  "QN24",       "JUNC4",
                                   "PRX-O",    "PRX-I",  "PRX-Q",    "PRX-U",      "LK88",
                                   "LK16-I",   "LK16-O", "LK-U",     "MIRACASTER", "MIRA4V",
                                   "MIRA4VIO", "LK-RE",  "LK-AES50", "LK-AES3",    "LK-ADAT"};
// Twenty rows, so the codes run from 64 to 83.
constexpr int a2bRows = static_cast<int>(sizeof A2B_devices / sizeof A2B_devices[0]);

char upper(char c)
{
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

bool endsToken(char c)
{
    return c == '\0' || c == '_' || c == ',' || c == '-';
}

// The device letter of a token, or 0.
char aesLetter(const char* token, size_t length)
{
    if (length == 0) return 0;
    for (int row = 0; row < aesDevRows; ++row)
    {
        const char* name = devinfo[row].name;
        // Requiring equal length keeps a name from matching a longer one that begins with it.
        // Reserved rows are skipped, so a literal "?" in the list finds nothing.
        if (name[0] == '?' || std::strlen(name) != length) continue;
        size_t i = 0;
        while (i < length && upper(token[i]) == upper(name[i])) ++i;
        // Row 26 gives code 91, so results can lie beyond 'Z'.
        if (i == length) return static_cast<char>('A' + row);
    }
    return 0;
}

char lkLetter(const char* entry, size_t length)
{
    for (int row = 1; row < a2bRows; ++row)
        if (std::strlen(A2B_devices[row]) == length && std::memcmp(A2B_devices[row], entry, length) == 0)
            return static_cast<char>(lkUnknown + row);
    return lkUnknown;
}
} // namespace

int dev_to_devc(const char* list, char* out, int size)
{
    if (out == nullptr || size < 1) return 0;
    int j = 0;
    if (list != nullptr && size >= 2)
    {
        const char* p = list;
        // Stops as soon as size - 1 letters are stored; later entries are not read.
        while (j < size - 1)
        {
            while (*p == ' ' || *p == ',') ++p;
            if (*p == '\0') break;
            // Spaces are skipped only in front of a name. One after it counts towards the length,
            // so that entry matches no row.
            const char* token = p;
            size_t length = 0;
            if (*p != '-' && *p != '_')
                while (!endsToken(p[length])) ++length;
            // The scan then moves on to the next comma, which discards any suffix after '_' or
            // '-'.
            if (const char letter = aesLetter(token, length); letter != 0) out[j++] = letter;
            while (*p != '\0' && *p != ',') ++p;
            if (*p == '\0') break;
        }
    }
    out[j] = '\0';
    return j;
}

int aesDevPicture(char letter)
{
    // The cast keeps codes above 127 positive, so they fail the upper bound; code 64 gives row -1
    // and fails the lower one.
    const int row = static_cast<unsigned char>(letter) - 'A';
    return row >= 0 && row < aesDevRows ? devinfo[row].picture : 0;
}

int a2b_lkdevc(const char* list, char* out, int size)
{
    if (out == nullptr || size < 1) return 0;
    int j = 0;
    if (list != nullptr && list[0] != '\0')
    {
        const char* p = list;
        for (;;)
        {
            const char* comma = std::strchr(p, ',');
            const size_t length = comma != nullptr ? static_cast<size_t>(comma - p) : std::strlen(p);
            // When the buffer is full the walk continues without storing. An empty entry between
            // two commas still yields lkUnknown.
            if (j < size - 1) out[j++] = lkLetter(p, length);
            // A single trailing comma adds no entry: "x," gives one letter, but "x,,y" gives
            // three.
            if (comma == nullptr || comma[1] == '\0') break;
            p = comma + 1;
        }
    }
    out[j] = '\0';
    return j;
}

bool hasLkPicture(char letter)
{
    // The placeholder code 64 counts as having a picture, that of row 0.
    return letter >= lkUnknown && letter < lkUnknown + a2bRows;
}

} // namespace ae
