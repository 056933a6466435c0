#pragma once

// What the recorder pages show of the texts the console sends: session and marker entries, song
// names and the USB player's file path. Each text is read only within its field's width, whether
// or not it ends in a terminator, so that a console that fills a field to its end, or sends
// garbage, never makes a reader run past the field.

#include <cstddef>
#include <cstdint>
#include <string>

namespace ae
{

// A session entry, "YYYY-MM-DD HH:MM:SS" followed by the link, rate and channel codes.
struct SessionEntry
{
    std::string date = "???";
    std::string time = "???";
    // 0 recorded linked ('+'), -1 the other mark ('-'), -2 none.
    int link = -2;
    // 1 48 kHz, 0 44.1 kHz, -1 unknown (matches no console rate).
    int rate = -1;
    // 0 32, 1 16, 2 8 channels; -1 none.
    int channels = -1;
};

// An entry of 11 characters or fewer is unreadable; a shorter one than the full 23 keeps the
// fields it holds and leaves the missing codes at none and unknown.
SessionEntry parseSessionEntry(const char* entry, std::size_t width);

// The name a session row or the player shows: its name entry when one is set, else the first 20
// characters of its session entry.
std::string sessionTitle(const char* nameEntry, std::size_t nameWidth, const char* sessionEntry,
                         std::size_t sessionWidth);

// A marker row's time: the entry when it is longer than 10 characters, else "???".
std::string markerTimeText(const char* entry, std::size_t width);

// A song's name as the play list shows it, at most `width` characters.
std::string songName(const char* name, std::size_t width);

// The USB player's active file: the file's name without its type, and the folder it lies in
// ("INT: " for the console's internal drive).
struct UsbPath
{
    std::string name;
    std::string folder;
};
UsbPath parseUsbPath(const char* path, std::size_t width);

// The time left of `total` after `elapsed` (both in one unit), 0 when the position lies beyond the
// end, so that a console's position past the length never shows as a wrapped-around time.
unsigned timeLeft(int64_t total, int64_t elapsed);

} // namespace ae
