#include "core/sdlconsole.h"

#include <cstdio>

Ctextstream* cns = nullptr;

void Ccnssdl::putchr(char c)
{
    if (c == '\n')
    {
        std::fputc('\r', stdout);
        std::fputc('\n', stdout);
        // Whole lines reach the terminal or the pipe even when the process dies right after.
        std::fflush(stdout);
        return;
    }
    std::fputc(static_cast<unsigned char>(c), stdout);
}

void console_init()
{
    // Never deleted: worker threads may still write diagnostics while the process ends.
    if (!cns) cns = new Ccnssdl;
}
