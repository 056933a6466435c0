/*
 * Builds the parameters of the USB player and recorder, decodes the console's play list and
 * refreshes the Tavix surface when parameters change. The player's constructor registers a
 * receiver on "$songs"; a record passes through it to updatePlayListPars, which rewrites the song
 * table, then publishes the count, sets "updated" and refits two index ranges. Readers take copies
 * through song(), under the lock the decoder holds while writing. Both update methods turn change
 * bits into calls on the first surface and do nothing when there is none.
 */
#include "model/audio/ae_audioplayer.h"

#include "core/ncl_nodeexec.h"
#include "model/audio/midi_surfaces.h"

#include <algorithm>
#include <cstring>

namespace ae
{

// "$action" offers all seven positions but "~action_int" only the first six, so PLAYFILE has to
// stay last.
const char* const Caudioplayer::playactionstrings[7] = {"IDLE", "STOP", "PLAY",    "PAUSE",
                                                        "NEXT", "PREV", "PLAYFILE"};
const char* const Caudioplayer::playstatstrings[4] = {"STOP", "PLAY", "PAUSE", "ERROR"};
// Tables passed to enumPar with true hold the short texts first, then as many long ones: position
// 1 here is "24" and, two further on, "24 bit".
const char* const Caudioplayer::playresstrings[4] = {"16", "24", "16 bit", "24 bit"};
const char* const Caudioplayer::playchcntstrings[8] = {"1", "2", "3", "4", "1-CH", "2-CH", "3-CH", "4-CH"};
const char* const Caudioplayer::playsratestrings[4] = {"44.1", "48", "44K1", "48K"};
const char* const Caudioplayer::playfmtstrings[3] = {"WAV", "MP3", "FLAC"};

const char* const Caudiorecorder::recstatstrings[4] = {"STOP", "REC", "PAUSE", "ERROR"};
const char* const Caudiorecorder::recactionstrings[5] = {"IDLE", "STOP", "REC", "PAUSE", "NEWFILE"};
const char* const Caudiorecorder::recresstrings[4] = {"16", "24", "16 bit", "24 bit"};
const char* const Caudiorecorder::recchcntstrings[4] = {"2", "4", "2-CH", "4-CH"};

namespace
{
// Ten hours less a second, in seconds.
constexpr float maxSeconds = 35999.0f;

// Null until the MIDI surfaces exist, and also when the first slot is empty, so callers must test
// the result.
TavixStatus* surface0()
{
    MidiSurfaces* surfaces = midiCom.load();
    return surfaces != nullptr ? surfaces->tavix[0] : nullptr;
}

// The target needs width + 1 bytes. A name of 120 bytes with a width of 96 keeps 96, and the
// terminator goes to index 96.
void copyText(char* to, const unsigned char* from, size_t length, size_t width)
{
    const size_t n = std::min(length, width);
    std::memcpy(to, from, n);
    to[n] = '\0';
}

// The context is the player that the constructor registered with this function, so the cast must
// name that same class.
void receivePlayList(void* context, ncl::Cnode*, unsigned count, const unsigned char* payload, int size)
{
    static_cast<Caudioplayer*>(context)->updatePlayListPars(count, payload, size);
}
} // namespace

Caudioplayer::Caudioplayer() : Cnode(nullptr, "play", "PLAYER", 0)
{
    // The texts must be filled before "$songs" is built from them. They point into the table, so a
    // name decoded later shows through the same pointer.
    for (unsigned i = 0; i < capacity; i++)
    {
        texts[i] = table[i].name;
        texts[capacity + i] = "";
    }
    songs = enumPar(this, "$songs", nullptr, ncl::F_FORCENOTIFY, capacity, texts, true);
    updated = boolPar(nullptr, "updated", "UPDATED", 0);
    actlist = strPar(this, "$actlist", nullptr, 0, 256);
    actidx = intPar(this, "$actidx", nullptr, 0x20, 0, static_cast<int>(capacity));
    // Starts with the range 1..1, as "$actionidx" starts with 0..0; updatePlayListPars widens both
    // to the length of the list.
    selected = intPar(nullptr, "", nullptr, 0x40, 1, 1);
    actionidx = intPar(this, "$actionidx", nullptr, 0, 0, 0);
    playfile = strPar(this, "$playfile", nullptr, 0, 256);
    action = enumPar(this, "$action", nullptr, ncl::F_FORCENOTIFY | 0x04, 7, playactionstrings, false);
    actstate = enumPar(this, "$actstate", nullptr, 0x08, 4, playstatstrings, false);
    actfile = strPar(this, "$actfile", nullptr, 0, 256);
    song_ = strPar(this, "$song", nullptr, 0, 64);
    album = strPar(this, "$album", nullptr, 0, 64);
    artist = strPar(this, "$artist", nullptr, 0, 64);
    pos = linPar(this, "$pos", "POSITION", 0x02, 0.0f, maxSeconds, 1.0f, "%T", 0.0f);
    total = linPar(this, "$total", "TOTAL TIME", 0, 0.0f, maxSeconds, 1.0f, "%T", 0.0f);
    resolution = enumPar(this, "$resolution", "RESOLUTION", 0, 2, playresstrings, true);
    channels = enumPar(this, "$channels", "CHANNELS", 0, 4, playchcntstrings, true);
    rate = enumPar(this, "$rate", "SRATE", 0, 2, playsratestrings, true);
    format = enumPar(this, "$format", "FORMAT", 0, 3, playfmtstrings, false);
    repeat = boolPar(this, "repeat", "REPEAT", 0x10);
    showfile = strPar(nullptr, "", nullptr, 0, 256);
    action_int =
        enumPar(this, "~action_int", nullptr, ncl::F_FORCENOTIFY | 0x01, 6, playactionstrings, false);
    libnext = intPar(nullptr, "libnext", nullptr, 0, 0, 1);
    // The console sends the play list as the definition record of "$songs".
    ncl::Cnodeexec::setRecordReceiver(songs, receivePlayList, this, "ncl_node: updatePlayListPars! \n");
}

Caudioplayer::~Caudioplayer()
{
    // The receiver holds a pointer to this player, so it is removed before the table and the lock
    // go.
    ncl::Cnodeexec::setRecordReceiver(songs, nullptr, nullptr);
}

void Caudioplayer::updatePlayListPars(unsigned n, const unsigned char* payload, int size)
{
    const unsigned wanted = std::min(n, capacity);
    // A null payload or a size of zero or less counts as no bytes: the loop stops at once and the
    // list becomes empty.
    const size_t available = payload != nullptr && size > 0 ? static_cast<size_t>(size) : 0;
    unsigned taken = 0;
    {
        const juce::SpinLock::ScopedLockType guard(tableLock);
        size_t offset = 0;
        for (; taken < wanted; taken++)
        {
            // The name, its length byte and the type's length byte must all be there, and then the
            // type text.
            if (offset + 2 > available) break;
            const size_t nameLength = payload[offset];
            // The 2 stands for the two length bytes. Name "Ab" with type "S" is 02 41 62 01 53:
            // the type's length is at index 3, its text at index 4, and the entry needs 2 + 2 + 1
            // = 5 bytes.
            if (offset + nameLength + 2 > available) break;
            const size_t typeLength = payload[offset + nameLength + 1];
            if (offset + nameLength + 2 + typeLength > available) break;
            Song& s = table[taken];
            copyText(s.name, payload + offset + 1, nameLength, nameWidth);
            // Moves on by the full length sent, not the shortened copy, or the next entry would be
            // read from the middle of this one.
            offset += nameLength + 2;
            // Slots are reused from list to list, so an entry without a type must clear the old
            // text and flags. It still counts as taken.
            if (typeLength == 0)
            {
                s.type[0] = '\0';
                s.skip = false;
                s.stop = false;
                continue;
            }
            copyText(s.type, payload + offset, typeLength, typeWidth);
            offset += typeLength;
            if (typeLength == 1)
            {
                s.skip = s.type[0] == 'S';
                s.stop = s.type[0] == 'H';
            }
            else if (typeLength == 3)
            {
                s.skip = true;
                s.stop = true;
            }
        }
    }
    // Stored after the entries are written. Slots from here up keep what an earlier, longer list
    // left, so readers must stop at count().
    songCount = taken;
    updated->setPos(1);
    const int last = static_cast<int>(taken);
    const int action = actionidx->getPos();
    // The parameter's own name and flags are passed back in, so only the upper limit changes; the
    // position read before is then set again.
    actionidx->defineInt(actionidx->name.load(), nullptr, actionidx->flags.load(), 0, last);
    actionidx->setPos(action);
    const int chosen = selected->getPos();
    // The range starts at 1, so an empty list still gets 1..1 and not an upper limit below the
    // lower one.
    selected->defineInt(selected->name.load(), nullptr, selected->flags.load(), 1, std::max(last, 1));
    selected->setPos(chosen, true);
}

Caudioplayer::Song Caudioplayer::song(unsigned i) const
{
    // Beyond the table a blank song is returned. The lock keeps name, type and flags of one copy
    // from being mixed with a list being decoded.
    if (i >= capacity) return {};
    const juce::SpinLock::ScopedLockType guard(tableLock);
    return table[i];
}

// The masks equal the flags given in the constructor: 0x02 "$pos", 0x08 "$actstate", 0x10
// "repeat", 0x20 "$actidx", 0x40 the selected song. A change to one flag must be made in both
// places.
void Caudioplayer::update(unsigned bits)
{
    TavixStatus* tavix = surface0();
    if (tavix == nullptr) return;
    if ((bits & 0x02) != 0) tavix->check_player(0);
    if ((bits & 0x08) != 0) tavix->check_playerleds(0);
    if ((bits & 0x10) != 0) tavix->set_transportleds();
    if ((bits & 0x20) != 0) tavix->set_transportnumber(0, false);
    if ((bits & 0x40) != 0) tavix->set_transportnumber(0, true);
}

Caudiorecorder::Caudiorecorder() : Cnode(nullptr, "rec", "RECORDER", 0)
{
    actstate = enumPar(this, "$actstate", nullptr, 0x04, 4, recstatstrings, false);
    actfile = strPar(this, "$actfile", nullptr, 0, 256);
    trigger = own(new ncl::CparTrigger(nullptr, "", nullptr, 0));
    action = enumPar(this, "$action", nullptr, ncl::F_FORCENOTIFY | 0x02, 5, recactionstrings, false);
    path = strPar(this, "path", "REC PATH", 0, 64);
    resolution = enumPar(this, "resolution", "RESOLUTION", 0, 2, recresstrings, true);
    channels = enumPar(this, "channels", "CHANNELS", 0, 2, recchcntstrings, true);
    time = linPar(this, "$time", "REC TIME", 0, 0.0f, maxSeconds, 1.0f, "%T", 0.0f);
}

void Caudiorecorder::update(unsigned bits)
{
    // Only the bit of "$actstate" matters; the 0x02 of "$action" refreshes nothing. The lights are
    // redrawn by the same call the player uses.
    if ((bits & 0x04) == 0) return;
    if (TavixStatus* tavix = surface0()) tavix->check_playerleds(0);
}

} // namespace ae
