#pragma once

#include "core/textstream.h"

// The console stream: diagnostics on standard output, every line ended by CR LF, and in the log
// file (core/log_file.h) once one is open.
class Ccnssdl : public Ctextstream
{
public:
    void putchr(char c) override;
    // No lock: lines from several threads may interleave.
    void lock() override {}
    void unlock() override {}
};

// The one console stream; null until console_init().
extern Ctextstream* cns;

void console_init();
// Adds the platform command handler at the end of the console command chain.
void console_start();
