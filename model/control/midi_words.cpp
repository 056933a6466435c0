/*
 * Splits a MIDI byte stream into USB-MIDI event words. byte() deals with real-time bytes first,
 * hands other status bytes to status(), and gathers data bytes by the state that status() left
 * behind; closeSysex() flushes what remains of a SysEx message.
 */
#include "model/control/midi_words.h"

namespace ce
{

namespace
{
constexpr unsigned char tuneRequest = 0xf6;
constexpr unsigned char activeSensing = 0xfe;
constexpr unsigned char firstRealTime = 0xf8;
} // namespace

void CmidiAssembler::byte(unsigned char b)
{
    // Real-time bytes may arrive in the middle of another message, so they leave its state
    // untouched.
    if (b >= firstRealTime)
    {
        if (b != activeSensing) emit(midiWord(0xf, b));
        return;
    }
    if (b >= 0x80)
    {
        status(b);
        return;
    }
    if (inSysex)
    {
        pending[pendingCount++] = b;
        if (pendingCount == 3)
        {
            emit(midiWord(4, pending[0], pending[1], pending[2]));
            pendingCount = 0;
        }
        return;
    }
    if (running == 0) return;
    data[count++] = b;
    if (count < needed) return;
    // Only the count restarts; running stays, so 90 3C 7F 40 7F gives two note words.
    count = 0;
    if (running < sysexStart)
        emit(midiWord(running >> 4, running, data[0], needed == 2 ? data[1] : 0));
    else
        emit(midiWord(needed == 2 ? 3 : 2, running, data[0], needed == 2 ? data[1] : 0));
}

// The end word takes the bytes still pending.
void CmidiAssembler::closeSysex()
{
    // For F0 01 02 03 F7 the first three bytes have already gone out, and the last word carries 03
    // F7.
    if (pendingCount == 0)
        emit(midiWord(5, sysexEnd));
    else if (pendingCount == 1)
        emit(midiWord(6, pending[0], sysexEnd));
    else
        emit(midiWord(7, pending[0], pending[1], sysexEnd));
    inSysex = false;
    pendingCount = 0;
}

void CmidiAssembler::status(unsigned char b)
{
    // Must come before the switch: F7 has no case of its own, and another status byte ends an open
    // SysEx too.
    if (inSysex) closeSysex();
    count = 0;
    running = 0;
    needed = 0;
    if (b < sysexStart)
    {
        running = b;
        needed = (b & 0xf0) == 0xc0 || (b & 0xf0) == 0xd0 ? 1 : 2;
        return;
    }
    switch (b)
    {
    case sysexStart:
        inSysex = true;
        pending[0] = b;
        pendingCount = 1;
        break;
    case 0xf1:
    case 0xf3:
        running = b;
        needed = 1;
        break;
    case 0xf2:
        running = b;
        needed = 2;
        break;
    case tuneRequest:
        emit(midiWord(5, b));
        break;
    default:
        // F4, F5 and F7 only end the running status.
        break;
    }
}

} // namespace ce
