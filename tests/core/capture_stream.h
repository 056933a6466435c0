#pragma once

#include "core/sdlconsole.h"
#include "core/textstream.h"

#include <string>

// A text stream that keeps everything written to it.
class CaptureStream : public Ctextstream
{
public:
    void putchr(char c) override { text += c; }

    std::string text;
};

// Points cns at a capture stream while the object lives, so tests can read the diagnostics.
class CnsCapture
{
public:
    CnsCapture() : saved(cns) { cns = &stream; }
    ~CnsCapture() { cns = saved; }
    CnsCapture(const CnsCapture&) = delete;
    CnsCapture& operator=(const CnsCapture&) = delete;

    const std::string& text() const { return stream.text; }
    void clear() { stream.text.clear(); }

private:
    CaptureStream stream;
    Ctextstream* saved;
};
