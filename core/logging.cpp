/*
 * Keeps one on/off byte per diagnostic category and lets a text list switch them. log_readlogflags
 * starts from all off and passes the CLOGFLAGS setting, if present, to log_setclogflags, which
 * changes only the categories it names. Messages go to cns and are dropped while it is null.
 */
#include "core/logging.h"

#include "core/configs.h"
#include "core/sdlconsole.h"
#include "core/strings.h"

#include <cstring>

unsigned char clog_flags[CLOG_COUNT];

// Indexed by ClogFlag, so the order must follow the enum: "fat" is entry 12, as CLOG_FAT is.
const char* const cl_names[CLOG_COUNT] = {
    "dspwr",   "aecfg", "pnlcdata", "sfcdata", "ipcfg",  "nrpcon",  "nclchg", "usbctl", "usbdrv", "aes50rx",
    "aes50tx", "a2b",   "fat",      "fileio",  "cardio", "carddrv", "play",   "rec",    "midi"};

namespace
{
bool sameNameNocase(const char* a, const char* b)
{
    for (;; ++a, ++b)
    {
        char x = *a, y = *b;
        if (x >= 'A' && x <= 'Z') x = char(x + 32);
        if (y >= 'A' && y <= 'Z') y = char(y + 32);
        if (x != y) return false;
        if (x == 0) return true;
    }
}
} // namespace

void log_initialize()
{
    std::memset(clog_flags, 0, sizeof clog_flags);
}

void log_showclogflags()
{
    if (!cns) return;
    for (int i = 0; i < CLOG_COUNT; ++i) cns->fmt(" %c%s\n", clog_flags[i] ? '+' : '-', cl_names[i]);
}

void log_setclogflags(const char* text)
{
    if (!text) return;
    if (std::strcmp(text, "-") == 0) log_initialize();

    Cstrref items(text);
    while (!items.eof())
    {
        bool on = true;
        char c;
        if (items.peekchr(&c) && c == '-')
        {
            items.skip();
            on = false;
        }
        // The plus is optional: "fat, -midi" sets byte 12 to 1 and byte 18 to 0.
        if (items.peekchr(&c) && c == '+') items.skip();

        char name[16];
        if (!items.readstr(name, nullptr, nullptr, sizeof name, ", ", true)) break;

        int i = 0;
        while (i < CLOG_COUNT && !sameNameNocase(name, cl_names[i])) ++i;
        // An unknown name is reported, and the loop goes on with the next one.
        if (i < CLOG_COUNT)
            clog_flags[i] = on ? 1 : 0;
        else if (cns)
            cns->fmt("Unknown clog flag: %s\n", name);
    }
}

void log_readlogflags()
{
    log_initialize();
    char value[256];
    if (CconfigArea::orEmpty(consoleConfig).get_string("CLOGFLAGS", value, sizeof value, -1))
        log_setclogflags(value);
}
