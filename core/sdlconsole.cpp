#include "core/sdlconsole.h"

#include "core/log_file.h"

#include <cstdio>
#include <string>

Ctextstream* cns = nullptr;

namespace
{
// A line that never ends still reaches the log, in pieces of this size.
constexpr size_t longestLine = 4096;
} // namespace

void Ccnssdl::putchr(char c)
{
    // Each thread gathers its own line, so that lines of several threads reach the log whole.
    thread_local std::string line;
    if (c == '\n')
    {
        std::fputc('\r', stdout);
        std::fputc('\n', stdout);
        // Whole lines reach the terminal or the pipe even when the process dies right after.
        std::fflush(stdout);
        logfile::writeLine(line.data(), line.size());
        line.clear();
        return;
    }
    std::fputc(static_cast<unsigned char>(c), stdout);
    line += c;
    if (line.size() < longestLine) return;
    logfile::writeLine(line.data(), line.size());
    line.clear();
}

void console_init()
{
    // Never deleted: worker threads may still write diagnostics while the process ends.
    if (!cns) cns = new Ccnssdl;
}
