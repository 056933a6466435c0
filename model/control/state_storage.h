#pragma once

#include <juce_core/juce_core.h>

#include <atomic>
#include <cstdint>
#include <memory>

namespace ncl
{
class Cnode;
}

class CcontrolEngine;

namespace ce
{

// Serialises the loads and saves of the state file; nothing else takes it.
extern juce::CriticalSection snaplock;

// The state file: four rotating area files, each holding one image of the three model trees
// (audio engine, the editor's own control engine, the console's control engine) as text dumps
// with a CRC-32. A save cut short damages at most one area; the load takes the newest intact one.
//
// Image layout, little-endian: header of 48 bytes (sequence, total length, blob count, CRC-32 of
// the payloads, save time text), then the blobs, each a 12-byte header (sequence, index, payload
// length) and a zero-padded text payload whose length is a multiple of 4.
class Cstatestorage : public juce::Thread
{
public:
    static constexpr int numAreas = 4;
    static constexpr unsigned bufferSize = 1048576;
    static constexpr unsigned headerSize = 48;
    static constexpr unsigned blobHeaderSize = 12;
    static constexpr unsigned maxBlobs = 100;
    static constexpr unsigned fileGranule = 32768;
    static constexpr int periodMs = 5000;

    struct Area
    {
        bool valid = false;
        uint32_t seq = 0;
        uint32_t length = 0;
        uint32_t crc = 0;
        // Damaged at the load and could not be moved aside: never written over.
        bool held = false;
    };

    // The trees an image is made of and applied to; null ones are left out.
    struct Trees
    {
        ncl::Cnode* ae = nullptr;
        ncl::Cnode* ce = nullptr;
        ncl::Cnode* cce = nullptr;
    };

    // The editor's own instance: the trees are AE, owner and CCE as they stand at each call. The
    // thread starts at once; its periodic saves begin after the first load and use its trees.
    explicit Cstatestorage(CcontrolEngine* owner);
    // Fixed trees and save period; the thread is not started (startThread() does).
    Cstatestorage(const Trees& trees, int period);
    ~Cstatestorage() override;

    static bool check_snapshot(const unsigned char* image);
    bool load_snapshot(const unsigned char* image);
    // Loads the newest intact area. Every area that is there but not intact (not a regular file,
    // cut short, or failing the check) is moved aside to a ".bad" name before anything can be
    // written over it, and the user is told once which file was kept and what is in use instead.
    bool load_console_state(bool apply);
    // A model whose texts do not fit the buffer gives an image of total length 0, which no check
    // passes and no save writes.
    unsigned char* create_snapshot(unsigned char* out, unsigned seq);
    // True when the image was written or equals the newest stored one. A failed write is told to
    // the user once, until a save succeeds again.
    bool save_console_state();
    // Clears the four areas; false, told like a failed save, when one could not be written.
    bool init_console_state();

    const Area& area(int n) const { return areas[n]; }
    unsigned char* image() { return buffer.get(); }
    // Images built since construction, and rounds of the periodic save finished.
    unsigned imagesBuilt() const { return images.load(); }
    unsigned roundsRun() const { return rounds.load(); }

    void run() override;

private:
    Trees currentTrees() const;
    bool autosaveHeld() const;
    // Whether area n can be read, is whole and passes the check; reads it into the buffer.
    bool readIntact(int n);
    // Moves the damaged areas aside and tells the user what is in use instead: the state loaded
    // (saved at `loadedTime`), or the defaults.
    void setDamagedAside(const bool* damaged, bool loaded, const juce::String& loadedTime);

    CcontrolEngine* owner = nullptr;
    Trees fixedTrees;
    int period = periodMs;
    // Set by the load; the periodic save waits for it.
    Trees loadedTrees;
    bool areasRead = false;
    // The trees' change count when the periodic save last stored its image or found it stored.
    bool generationSaved = false;
    uint64_t savedGeneration = 0;
    std::atomic<unsigned> images{0};
    std::atomic<unsigned> rounds{0};
    Area areas[numAreas];
    std::unique_ptr<unsigned char[]> buffer;
};

// Saves the state once more; the application calls it at shut-down, after the windows have
// stored their states into the local preferences. False when it was not saved.
bool state_save_2file();

} // namespace ce
