#include "model/control/state_storage.h"

#include "core/crc.h"
#include "core/fileio.h"
#include "core/logging.h"
#include "core/ncl_nodeexec.h"
#include "core/ncl_par.h"
#include "core/sdlconsole.h"
#include "core/strings.h"
#include "core/tree_generation.h"
#include "core/user_notice.h"
#include "model/audio/ae.h"
#include "model/audio/aedrv_dummy.h"
#include "model/control/ce.h"

#include <algorithm>
#include <cstring>

namespace ce
{

juce::CriticalSection snaplock;

namespace
{
constexpr unsigned timeOffset = 16;
constexpr const char* stateNotice = "CONSOLE STATE";
constexpr const char* damagedNotice = "console state damaged";
constexpr unsigned timeSize = 32;

uint32_t get32(const unsigned char* p)
{
    return static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 |
           static_cast<uint32_t>(p[2]) << 16 | static_cast<uint32_t>(p[3]) << 24;
}

void put32(unsigned char* p, uint32_t v)
{
    p[0] = static_cast<unsigned char>(v);
    p[1] = static_cast<unsigned char>(v >> 8);
    p[2] = static_cast<unsigned char>(v >> 16);
    p[3] = static_cast<unsigned char>(v >> 24);
}

// Sequence numbers wrap: a is newer than or equal to b when the signed difference is >= 0.
bool newerOrEqual(uint32_t a, uint32_t b)
{
    return static_cast<int32_t>(a - b) >= 0;
}

ncl::Cnode* child(ncl::Cnode* node, const char* name)
{
    return node != nullptr ? node->find(name) : nullptr;
}

// Dump of a tree, then its "$globals" node; the editor's own tree adds the library's active name.
void writeBlobText(Ctextstream* out, ncl::Cnode* tree, bool withActive)
{
    if (tree == nullptr) return;
    tree->dump(out, true);
    if (ncl::Cnode* globals = child(tree, "$globals"))
    {
        out->write("$globals.");
        globals->dump(out, true);
    }
    if (!withActive) return;
    if (ncl::Cnode* active = child(child(tree, "lib"), "$active"))
    {
        out->write(".lib.$active");
        active->dump(out, true);
    }
}

void log(const char* format, int a)
{
    if (cns != nullptr) cns->fmt(format, a);
}

void writeSaveTime(unsigned char* header)
{
    unsigned char hours = 0, minutes = 0, seconds = 0, day = 0, month = 0, year = 0;
    if (AEDRV != nullptr) AEDRV->get_rtc_timedate(&hours, &minutes, &seconds, &day, &month, &year);
    Cstrref text(reinterpret_cast<char*>(header + timeOffset), timeSize, true);
    text.fmt("%04d-%02d-%02d %02d:%02d:%02d", 2000 + year, month, day, hours, minutes, seconds);
}

// The save time of an image; its header is not covered by the CRC, so only printable characters
// are taken.
juce::String saveTime(const unsigned char* image)
{
    juce::String text;
    for (unsigned i = 0; i < timeSize && image[timeOffset + i] != 0; i++)
        if (image[timeOffset + i] >= 0x20 && image[timeOffset + i] < 0x7F)
            text += static_cast<char>(image[timeOffset + i]);
    return text;
}

// Newest valid area (ties to the higher number), -1 when none. The first valid area is the first
// candidate: measured from 0, every number past 2^31 would count as older and never be loaded.
int newestArea(const Cstatestorage::Area* areas)
{
    int candidate = -1;
    uint32_t best = 0;
    for (int n = 0; n < Cstatestorage::numAreas; n++)
    {
        if (!areas[n].valid || (candidate >= 0 && !newerOrEqual(areas[n].seq, best))) continue;
        candidate = n;
        best = areas[n].seq;
    }
    return candidate;
}

// First invalid area, else the oldest (ties to the lower number); a held area is never one. -1
// when every area is held.
int targetArea(const Cstatestorage::Area* areas)
{
    for (int n = 0; n < Cstatestorage::numAreas; n++)
        if (!areas[n].valid && !areas[n].held) return n;
    int oldest = -1;
    for (int n = 0; n < Cstatestorage::numAreas; n++)
        if (areas[n].valid && (oldest < 0 || !newerOrEqual(areas[n].seq, areas[oldest].seq))) oldest = n;
    return oldest;
}
} // namespace

Cstatestorage::Cstatestorage(CcontrolEngine* engine)
    : Thread("state storage"), owner(engine), buffer(new unsigned char[bufferSize]())
{
    startThread();
}

Cstatestorage::Cstatestorage(const Trees& trees, int periodMilliseconds)
    : Thread("state storage"), fixedTrees(trees), period(periodMilliseconds),
      buffer(new unsigned char[bufferSize]())
{
}

Cstatestorage::~Cstatestorage()
{
    stopThread(-1);
}

// The thread works on the trees of the last load, so that it never reads the globals that the
// message thread sets.
Cstatestorage::Trees Cstatestorage::currentTrees() const
{
    if (juce::Thread::getCurrentThread() == this) return loadedTrees;
    if (owner == nullptr) return fixedTrees;
    return {AE, owner, CCE};
}

bool Cstatestorage::autosaveHeld() const
{
    ncl::Cnode* held = child(child(currentTrees().ce, "$globals"), "$noautosave");
    return held != nullptr && !held->isNode() && static_cast<ncl::Cpar*>(held)->nonZero.load();
}

// Bounds are checked in 64-bit arithmetic before anything of a blob is read, so a hostile length
// cannot lead the CRC or the load past the image.
bool Cstatestorage::check_snapshot(const unsigned char* image)
{
    const uint64_t total = get32(image + 4);
    const uint32_t count = get32(image + 8);
    if (total < 1 || total > bufferSize || count < 1 || count > maxBlobs) return false;
    const uint32_t seq = get32(image);
    Ccrc32 crc{0xFFFFFFFFu};
    uint32_t sum = ~crc.crc;
    uint64_t pos = headerSize;
    for (uint32_t j = 0; j < count; j++)
    {
        if (pos + blobHeaderSize > total) return false;
        const unsigned char* blob = image + pos;
        const uint64_t length = get32(blob + 8);
        if (get32(blob) != seq || get32(blob + 4) != j || length > total - pos - blobHeaderSize) return false;
        sum = crc.updateCrc(blob + blobHeaderSize, static_cast<int>(length));
        pos += blobHeaderSize + length;
    }
    return sum == get32(image + 12);
}

bool Cstatestorage::load_snapshot(const unsigned char* image)
{
    if (!check_snapshot(image)) return false;
    // The time field is not trusted to hold its terminating zero.
    char when[timeSize + 1] = {};
    std::memcpy(when, image + timeOffset, timeSize);
    if (cns != nullptr)
        cns->fmt("SNAP: loading snapshot %08x, %s, %d bytes\n", get32(image), when,
                 static_cast<int>(get32(image + 4)));

    const Trees trees = currentTrees();
    const uint32_t count = get32(image + 8);
    uint32_t pos = headerSize;
    for (uint32_t j = 0; j < count; j++)
    {
        const unsigned char* blob = image + pos;
        const uint32_t length = get32(blob + 8);
        const char* text = reinterpret_cast<const char*>(blob + blobHeaderSize);
        pos += blobHeaderSize + length;

        ncl::Cnode* tree = j == 0 ? trees.ae : j == 1 ? trees.ce : j == 2 ? trees.cce : nullptr;
        if (tree == nullptr) continue;
        ncl::Cnode* active = j == 1 ? child(child(tree, "lib"), "$active") : nullptr;
        if (active != nullptr) active->readonly(false);
        const int error = tree->exec(text, static_cast<int>(length), 0, nullptr);
        if (active != nullptr) active->readonly(true);
        if (error != 0 && cns != nullptr)
            cns->fmt("SNAP: exec error blob #%d: %s\n", static_cast<int>(j),
                     ncl::Cnodeexec::errorString(error));
    }
    return true;
}

bool Cstatestorage::readIntact(int n)
{
    unsigned char* image = buffer.get();
    // At least the header is read again, so that the check never sees what the buffer held before.
    const unsigned length = std::max<unsigned>(areas[n].length, headerSize);
    if (!fio::Cfileio::readStateStorageArea(image, static_cast<unsigned>(n), 0, length))
    {
        log("SNAP: failed reading snapshot #%d\n", n);
        return false;
    }
    return check_snapshot(image);
}

bool Cstatestorage::load_console_state(bool apply)
{
    const juce::ScopedLock lock(snaplock);
    unsigned char* image = buffer.get();
    loadedTrees = currentTrees();
    areasRead = true;
    // The load comes first at start: a save that a crash cut short left its temporary file.
    fio::Cfileio::removeUnfinishedWrites();
    // An area that is there and does not load is damaged, unless it is all zeros where the header
    // stands, as the clearing leaves it.
    bool damaged[numAreas] = {};
    bool cleared[numAreas] = {};
    for (int n = 0; n < numAreas; n++)
    {
        Area& a = areas[n];
        a = Area{};
        unsigned char header[headerSize];
        if (!fio::Cfileio::readStateStorageArea(header, static_cast<unsigned>(n), 0, headerSize))
        {
            damaged[n] = fio::Cfileio::stateStorageAreaHeld(static_cast<unsigned>(n));
            continue;
        }
        cleared[n] = std::all_of(header, header + headerSize, [](unsigned char b) { return b == 0; });
        a.seq = get32(header);
        a.length = get32(header + 4);
        a.crc = get32(header + 12);
        a.valid = a.length <= bufferSize && get32(header + 8) <= maxBlobs;
        damaged[n] = !a.valid && !cleared[n];
    }

    int loaded = -1;
    juce::String loadedTime;
    for (;;)
    {
        const int n = newestArea(areas);
        if (n < 0) break;
        // Even without applying it, an image counts only when it passes the check: the caller is
        // told whether a state can be loaded.
        if (readIntact(n) && (!apply || load_snapshot(image)))
        {
            loaded = n;
            loadedTime = saveTime(image);
            break;
        }
        log("SNAP: failed loading snapshot #%d\n", n);
        areas[n].valid = false;
        damaged[n] = !cleared[n];
    }
    // The older areas are checked too: one that is damaged would otherwise be written over by the
    // rotation without a word.
    for (int n = 0; n < numAreas; n++)
        if (n != loaded && areas[n].valid && !readIntact(n))
        {
            areas[n].valid = false;
            damaged[n] = !cleared[n];
        }
    setDamagedAside(damaged, loaded >= 0, loadedTime);
    return loaded >= 0;
}

void Cstatestorage::setDamagedAside(const bool* damaged, bool loaded, const juce::String& loadedTime)
{
    juce::StringArray kept;
    bool left = false;
    for (int n = 0; n < numAreas; n++)
    {
        if (!damaged[n]) continue;
        const std::string aside = fio::Cfileio::setStateStorageAreaAside(static_cast<unsigned>(n));
        areas[n].valid = false;
        areas[n].held = aside.empty();
        if (aside.empty())
            left = true;
        else
            kept.add(juce::String::fromUTF8(aside.c_str()));
        if (cns != nullptr)
            cns->fmt("SNAP: state area #%d damaged, %s\n", n,
                     aside.empty() ? "left as it is" : aside.c_str());
    }
    if (kept.isEmpty() && !left) return;
    // The heading line stays short: the time of the state in use would not fit beside it.
    const juce::String inUse = !loaded                   ? juce::String("DEFAULTS IN USE")
                               : loadedTime.isNotEmpty() ? "STATE OF " + loadedTime + " IN USE"
                                                         : juce::String("OLDER STATE IN USE");
    juce::String where = kept.isEmpty() ? juce::String("LEFT AS IT IS") : "KEPT AS " + kept[0];
    if (kept.size() > 1) where += " AND " + juce::String(kept.size() - 1) + " MORE";
    notice::tellOnce(damagedNotice, notice::Kind::Warning, "CONSOLE STATE DAMAGED", inUse, where);
}

unsigned char* Cstatestorage::create_snapshot(unsigned char* out, unsigned seq)
{
    images++;
    std::memset(out, 0, headerSize);
    put32(out, seq);
    writeSaveTime(out);

    const Trees trees = currentTrees();
    Ccrc32 crc{0xFFFFFFFFu};
    uint32_t sum = ~crc.crc;
    uint32_t pos = headerSize;
    for (uint32_t j = 0; j < 3; j++)
    {
        // Room for the blob header and at least one word of payload, or the image does not fit.
        if (pos + blobHeaderSize + 4 > bufferSize)
        {
            put32(out + 4, 0);
            return out;
        }
        unsigned char* blob = out + pos;
        char* payload = reinterpret_cast<char*>(blob + blobHeaderSize);
        const int capacity = static_cast<int>(bufferSize - pos - blobHeaderSize);
        Cstrref text(payload, capacity, true);
        writeBlobText(&text, j == 0 ? trees.ae : j == 1 ? trees.ce : trees.cce, j == 1);
        const int length = text.len();
        if (length == 0) break;
        if (length >= 0.9 * capacity && cns != nullptr)
            cns->fmt("SNAPSTORE: WARNING running out of buffer size, blob #%d, %d/%d\n", static_cast<int>(j),
                     length, capacity);
        // A text that filled the stream may have been cut; a cut state is never stored.
        if (length >= capacity - 1)
        {
            put32(out + 4, 0);
            return out;
        }
        uint32_t padded = static_cast<uint32_t>(length) + 1;
        while (padded % 4 != 0) padded++;
        std::memset(payload + length, 0, padded - static_cast<uint32_t>(length));
        put32(blob, seq);
        put32(blob + 4, j);
        put32(blob + 8, padded);
        sum = crc.updateCrc(payload, static_cast<int>(padded));
        put32(out + 8, j + 1);
        pos += blobHeaderSize + padded;
    }
    put32(out + 4, pos);
    put32(out + 12, sum);
    return out;
}

bool Cstatestorage::save_console_state()
{
    const juce::ScopedLock lock(snaplock);
    const int target = targetArea(areas);
    const int newest = newestArea(areas);
    const uint32_t seq = newest < 0 ? 1 : areas[newest].seq + 1;

    unsigned char* image = create_snapshot(buffer.get(), seq);
    const uint32_t length = get32(image + 4);
    const uint32_t crc = get32(image + 12);
    // Every area holds a damaged file that could not be moved aside: none is written over.
    if (target < 0) return notice::reportSave(false, stateNotice, fio::Cfileio::dataFolder());
    // An image without blobs (no tree to dump) would never load either.
    if (length == 0 || get32(image + 8) == 0)
    {
        log("SNAP: failed writing snapshot #%d\n", target);
        return false;
    }
    if (newest >= 0 && areas[newest].crc == crc) return true;

    if (clog_flags[CLOG_FILEIO] && cns != nullptr) cns->fmt("SNAP: writing state #%d, %08x\n", target, seq);
    // Whole granules; the tail after the image is zeroed so that no stale bytes reach the disk.
    const uint32_t size = (length + fileGranule - 1) / fileGranule * fileGranule;
    std::memset(image + length, 0, size - length);
    const bool written = fio::Cfileio::writeStateStorageArea(image, static_cast<unsigned>(target), 0, size);
    notice::reportSave(written, stateNotice, fio::Cfileio::dataFolder());
    if (!written)
    {
        log("SNAP: failed writing snapshot #%d\n", target);
        return false;
    }
    areas[target] = {true, seq, length, crc};
    return true;
}

bool Cstatestorage::init_console_state()
{
    const juce::ScopedLock lock(snaplock);
    std::memset(buffer.get(), 0, 4096);
    // The cleared areas no longer hold what the table says; the next save must write.
    for (Area& a : areas) a.valid = false;
    bool cleared = true;
    for (int n = 0; n < numAreas; n++)
        if (!areas[n].held)
            cleared = fio::Cfileio::writeStateStorageArea(buffer.get(), static_cast<unsigned>(n), 0, 4096) &&
                      cleared;
    return notice::reportSave(cleared, stateNotice, fio::Cfileio::dataFolder());
}

void Cstatestorage::run()
{
    while (!threadShouldExit())
    {
        wait(period);
        if (threadShouldExit()) break;
        // Before the load has read the areas, a save would restart the rotation at sequence 1,
        // under the older areas' numbers.
        const juce::ScopedLock lock(snaplock);
        if (areasRead && !autosaveHeld())
        {
            // Read before the dump: a change while it runs moves the count past it, and the next
            // round saves again. With no change, the dump of every tree is not built at all.
            const uint64_t generation = ncl::treeGeneration();
            if ((!generationSaved || generation != savedGeneration) && save_console_state())
            {
                generationSaved = true;
                savedGeneration = generation;
            }
        }
        rounds++;
    }
}

bool state_save_2file()
{
    return CE != nullptr && CE->statestorage != nullptr && CE->statestorage->save_console_state();
}

} // namespace ce
