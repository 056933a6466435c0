#pragma once

#include <juce_core/juce_core.h>

#include <cstddef>

// The log file: every line of the console stream also goes here, so that a user can find what the
// editor reported after its terminal is gone. The file is kept to a bounded size: when a line would
// take it past its limit, it becomes the file's ".1" (replacing an older one) and a new file
// begins, so at most twice the limit is ever kept.
namespace logfile
{
inline constexpr size_t defaultLimit = size_t{1} << 20;

// Starts writing to `file` (created, with its folder, when missing), after what it holds. Only a
// regular file is written to, never through a symbolic link. False when it cannot be opened; lines then go to
// standard output only. A log already open is closed first.
bool open(const juce::File& file, size_t limit = defaultLimit);
void close();
// The file written to, or juce::File() while none is open.
juce::File current();
// One line, without its line end; from any thread. Lines are written whole, with the local time
// in front.
void writeLine(const char* text, size_t size);
} // namespace logfile
