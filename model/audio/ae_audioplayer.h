#pragma once

#include "model/audio/ae_nodeowner.h"

namespace ae
{

// "play": the USB player and its play list.
class Caudioplayer : public ncl::Cnode, private Cnodeowner
{
public:
    static constexpr unsigned capacity = 400;
    static constexpr unsigned nameWidth = 96;
    static constexpr unsigned typeWidth = 8;
    static const char* const playactionstrings[7];
    static const char* const playstatstrings[4];
    static const char* const playresstrings[4];
    static const char* const playchcntstrings[8];
    static const char* const playsratestrings[4];
    static const char* const playfmtstrings[3];

    struct Song
    {
        char name[nameWidth + 1] = {};
        char type[typeWidth + 1] = {};
        bool skip = false;
        bool stop = false;
        // Never filled by the play list.
        int number = 0;
        unsigned char marker = 0;
    };

    Caudioplayer();
    ~Caudioplayer() override;

    // Fills the song table from the type part of the play list's definition record: `n` entries,
    // each a length byte and the name, a length byte and the type text. Only entries that lie whole
    // within `size` bytes are taken.
    void updatePlayListPars(unsigned n, const unsigned char* payload, int size);
    // Keeps the Tavix surface's transport display in step.
    void update(unsigned bits) override;

    // A copy of song i, for readers on another thread than the decoder.
    Song song(unsigned i) const;
    unsigned count() const { return songCount.load(); }

    ncl::CparEnum* songs = nullptr;
    ncl::CparBool* updated = nullptr;
    ncl::CparStr* actlist = nullptr;
    ncl::CparInt* actidx = nullptr;
    ncl::CparInt* selected = nullptr;
    ncl::CparInt* actionidx = nullptr;
    ncl::CparStr* playfile = nullptr;
    ncl::CparEnum* action = nullptr;
    ncl::CparEnum* actstate = nullptr;
    ncl::CparStr* actfile = nullptr;
    ncl::CparStr* song_ = nullptr;
    ncl::CparStr* album = nullptr;
    ncl::CparStr* artist = nullptr;
    ncl::CparLinFloat* pos = nullptr;
    ncl::CparLinFloat* total = nullptr;
    ncl::CparEnum* resolution = nullptr;
    ncl::CparEnum* channels = nullptr;
    ncl::CparEnum* rate = nullptr;
    ncl::CparEnum* format = nullptr;
    ncl::CparBool* repeat = nullptr;
    // The file a show's playback starts, its action ("~action_int") and "libnext", set while a clip
    // started by a show's GO chain plays.
    ncl::CparStr* showfile = nullptr;
    ncl::CparEnum* action_int = nullptr;
    ncl::CparInt* libnext = nullptr;

private:
    std::atomic<unsigned> songCount{0};
    Song table[capacity];
    // "$songs" short texts point at the song names; the long texts stay empty.
    const char* texts[2 * capacity] = {};
    // Guards the song table between the thread that decodes the console's records and readers.
    mutable juce::SpinLock tableLock;
};

// "rec": the USB recorder.
class Caudiorecorder : public ncl::Cnode, private Cnodeowner
{
public:
    static const char* const recstatstrings[4];
    static const char* const recactionstrings[5];
    static const char* const recresstrings[4];
    static const char* const recchcntstrings[4];

    Caudiorecorder();

    // Keeps the Tavix surface's transport lights in step.
    void update(unsigned bits) override;

    ncl::CparEnum* actstate = nullptr;
    ncl::CparStr* actfile = nullptr;
    ncl::CparTrigger* trigger = nullptr;
    ncl::CparEnum* action = nullptr;
    ncl::CparStr* path = nullptr;
    ncl::CparEnum* resolution = nullptr;
    ncl::CparEnum* channels = nullptr;
    ncl::CparLinFloat* time = nullptr;
};

} // namespace ae
