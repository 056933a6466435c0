/*
 * Cuts the console's fixed-width text fields into the pieces the recorder pages show. The readers
 * get their length from boundedLength() and go by it, so short texts fall back to defaults;
 * timeLeft() works on plain numbers.
 */
#include "model/audio/ae_recorder_texts.h"

#include <algorithm>
#include <climits>
#include <cstring>

namespace ae
{

namespace
{
std::size_t boundedLength(const char* text, std::size_t width)
{
    return text == nullptr ? 0 : strnlen(text, width);
}

constexpr std::size_t linkAt = 20;
constexpr std::size_t rateAt = 21;
constexpr std::size_t channelsAt = 22;
constexpr std::size_t titleWidth = 20;
} // namespace

SessionEntry parseSessionEntry(const char* entry, std::size_t width)
{
    SessionEntry e;
    const std::size_t n = boundedLength(entry, width);
    if (n <= 11) return e;
    e.date.assign(entry, 10);
    // Position 10 is the separator. An entry cut off at 15 characters still gives min(8, 15 - 11)
    // = 4 characters of time.
    e.time.assign(entry + 11, std::min<std::size_t>(8, n - 11));
    if (n > linkAt) e.link = entry[linkAt] == '+' ? 0 : entry[linkAt] == '-' ? -1 : -2;
    if (n > rateAt) e.rate = entry[rateAt] != '0' ? 1 : 0;
    if (n > channelsAt) e.channels = entry[channelsAt] == '0' ? 0 : entry[channelsAt] == '1' ? 1 : 2;
    return e;
}

std::string sessionTitle(const char* nameEntry, std::size_t nameWidth, const char* sessionEntry,
                         std::size_t sessionWidth)
{
    const std::size_t name = boundedLength(nameEntry, nameWidth);
    if (name > 0) return std::string(nameEntry, name);
    // 20 characters end just before the link code at position 20.
    return std::string(sessionEntry, boundedLength(sessionEntry, std::min(sessionWidth, titleWidth)));
}

std::string markerTimeText(const char* entry, std::size_t width)
{
    const std::size_t n = boundedLength(entry, width);
    return n > 10 ? std::string(entry, n) : std::string("???");
}

std::string songName(const char* name, std::size_t width)
{
    return std::string(name, boundedLength(name, width));
}

UsbPath parseUsbPath(const char* path, std::size_t width)
{
    UsbPath out;
    const std::string p(path, boundedLength(path, width));
    if (p.empty()) return out;
    const std::size_t slash = p.rfind('/');
    const std::size_t from = slash == std::string::npos ? 0 : slash + 1;
    const std::size_t tilde = p.find('~');
    const std::size_t dot = p.rfind('.');
    // The name ends at a '~' behind the folder, else at the type's '.'; a name without either
    // shows whole.
    std::size_t end = p.size();
    // A '~' counts only behind the last slash: "I:/REC/TAKE~1.WAV" has it at 11 with the name
    // starting at 7, which gives "TAKE".
    if (tilde != std::string::npos && tilde >= from)
        end = tilde;
    else if (dot != std::string::npos && dot >= from)
        end = dot;
    out.name = p.substr(from, end - from);
    // From here on the slash lies at 3 or later, so begin, which is at most 3, cannot pass it.
    // "I:/SONG.WAV" returns here with an empty folder.
    if (slash == std::string::npos || slash <= 2) return out;
    if (p[1] == ':')
    {
        if (p[0] == 'I') out.folder = "INT: ";
        std::size_t begin = 2;
        if (p[begin] == '/') begin++;
        out.folder += p.substr(begin, slash - begin);
    }
    else
        out.folder = p.substr(0, slash);
    return out;
}

unsigned timeLeft(int64_t total, int64_t elapsed)
{
    if (elapsed >= total) return 0;
    // elapsed is smaller than total here, so the difference is positive; taken unsigned, it cannot
    // overflow even for a far negative elapsed.
    const uint64_t left = static_cast<uint64_t>(total) - static_cast<uint64_t>(elapsed);
    return static_cast<unsigned>(std::min<uint64_t>(left, UINT_MAX));
}

} // namespace ae
