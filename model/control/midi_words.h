#pragma once

#include <functional>

namespace ce
{

// A USB-MIDI event word: cable (bits 31..28), code index number, status and two data bytes.
constexpr unsigned midiWord(unsigned cin, unsigned status, unsigned d1 = 0, unsigned d2 = 0)
{
    return (cin & 0xfu) << 24 | (status & 0xffu) << 16 | (d1 & 0xffu) << 8 | (d2 & 0xffu);
}

constexpr unsigned withCable(unsigned cable, unsigned word)
{
    return (cable & 0xfu) << 28 | (word & 0x0fffffffu);
}

constexpr unsigned wordCin(unsigned word)
{
    return word >> 24 & 0xfu;
}
constexpr unsigned wordStatus(unsigned word)
{
    return word >> 16 & 0xffu;
}
constexpr unsigned wordData1(unsigned word)
{
    return word >> 8 & 0xffu;
}
constexpr unsigned wordData2(unsigned word)
{
    return word & 0xffu;
}

// The bytes a SysEx word carries (CIN 4 to 7), 0 for every other word.
constexpr int sysexBytes(unsigned cin)
{
    return cin == 5 ? 1 : (cin == 6 ? 2 : (cin == 4 || cin == 7 ? 3 : 0));
}

// The parts of an event word; a SysEx word carries sysexCount() bytes, byte(0) first.
struct CmidiEvent
{
    explicit constexpr CmidiEvent(unsigned word)
        : cin(wordCin(word)), status(wordStatus(word)), d1(wordData1(word)), d2(wordData2(word))
    {
    }
    constexpr int sysexCount() const { return sysexBytes(cin); }
    constexpr unsigned char byte(int i) const
    {
        return static_cast<unsigned char>(i == 0 ? status : (i == 1 ? d1 : d2));
    }

    unsigned cin;
    unsigned status;
    unsigned d1;
    unsigned d2;
};

// Turns a stream of MIDI bytes into event words, one per complete message, each with the current
// cable: running status, one- and two-byte messages, SysEx in groups of three and real-time
// bytes. What is unfinished at the end is dropped.
class CmidiAssembler
{
public:
    explicit CmidiAssembler(std::function<void(unsigned)> sink, unsigned cable = 0)
        : out(std::move(sink)), cable(cable)
    {
    }

    void setCable(unsigned c) { cable = c; }
    void byte(unsigned char b);

private:
    void emit(unsigned word) { out(withCable(cable, word)); }
    void closeSysex();
    void status(unsigned char b);

    std::function<void(unsigned)> out;
    unsigned cable;
    unsigned char running = 0;
    int needed = 0;
    unsigned char data[2] = {};
    int count = 0;
    bool inSysex = false;
    unsigned char pending[3] = {};
    int pendingCount = 0;
};

// The bytes that open and close a system-exclusive message.
inline constexpr unsigned char sysexStart = 0xf0;
inline constexpr unsigned char sysexEnd = 0xf7;

} // namespace ce
