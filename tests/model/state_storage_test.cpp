/*
 * Tests how the console state is kept on disk: an image of the model trees goes into one of four
 * numbered area files, and a load applies the newest valid one. A save takes a free area or, when
 * the four are valid, the oldest, and numbers it one above the newest. The fixture points the base
 * path at a temporary folder; a test sets a counter in the trees, saves or writes files by hand,
 * changes the counter and checks which value a load brings back. A load also fills the storage's
 * table of areas, so tests that write area files by hand load before they save.
 */
#include "model/control/state_storage.h"

#include "core/fileio.h"
#include "core/ncl_par.h"
#include "core/ui_recorder.h"
#include "model/ae_instance.h"
#include "model/control/ce.h"
#include "model/state_trees.h"

#include <gtest/gtest.h>

#include <signal.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <random>
#include <string>
#include <thread>
#include <vector>

// POSIX leaves the declaration to the program. The kill test passes it to posix_spawn, so that the
// child runs in this process's environment.
extern char** environ;

namespace
{
using ce::Cstatestorage;
using statetest::StateTrees;

// Reads a little-endian word byte by byte, so it needs no alignment and does not depend on the
// host's byte order: 04 03 02 01 gives 0x01020304.
uint32_t get32(const unsigned char* p)
{
    // The bytes are widened to unsigned before the shift; as an int, a byte of 0x80 or more
    // shifted by 24 would run into the sign bit.
    return static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 |
           static_cast<uint32_t>(p[2]) << 16 | static_cast<uint32_t>(p[3]) << 24;
}

// The inverse of get32, used to patch header fields of damaged images. The cast keeps the low 8
// bits of the shifted value, so the lowest byte goes first.
void put32(unsigned char* p, uint32_t v)
{
    for (int i = 0; i < 4; i++) p[i] = static_cast<unsigned char>(v >> (8 * i));
}

// Bitwise CRC-32 (zlib), independent of the table-driven one under test.
uint32_t referenceCrc(const std::string& data)
{
    // Starting from all ones and returning the complement makes the CRC of no data 0.
    uint32_t c = 0xFFFFFFFFu;
    for (unsigned char b : data)
    {
        c ^= b;
        // One step per bit, lowest bit first: when a 1 is shifted out, the bit-reversed polynomial
        // is folded in.
        for (int k = 0; k < 8; k++) c = (c & 1) ? (c >> 1) ^ 0xEDB88320u : c >> 1;
    }
    return ~c;
}

// A temporary base path with its "VexoEdit" folder; the previous base path comes back afterwards.
class StateStorageTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Copied into a string of the test's own, because setBasepath below replaces the path.
        saved = fio::Cfileio::basepath.c_str();
        // The random Uuid gives each test its own folder, so that runs at the same time do not
        // meet.
        folder = juce::File::getSpecialLocation(juce::File::tempDirectory)
                     .getChildFile("vexo_state_test_" + juce::Uuid().toString());
        // A failed ASSERT in SetUp keeps the test body from running, so no test writes under the
        // previous base path.
        ASSERT_TRUE(folder.getChildFile("VexoEdit").createDirectory().wasOk());
        ASSERT_TRUE(fio::Cfileio::setBasepath((folder.getFullPathName() + "/").toRawUTF8()));
    }
    void TearDown() override
    {
        fio::Cfileio::setBasepath(saved.c_str());
        folder.deleteRecursively();
    }

    juce::File areaFile(int n) const
    {
        return folder.getChildFile("VexoEdit/.state_data_file_2.bin." + juce::String(n));
    }
    // A missing file gives an empty block, which areaSeq turns into -1.
    juce::MemoryBlock readArea(int n) const
    {
        juce::MemoryBlock block;
        areaFile(n).loadFileAsData(block);
        return block;
    }
    // Sequence number in the area file's header, or -1 when the file is missing.
    long long areaSeq(int n) const
    {
        // Shorter files than the 4-byte number count as missing too. The wide return type holds
        // the full 32-bit range beside the -1.
        const juce::MemoryBlock b = readArea(n);
        return b.getSize() >= 4
                   ? static_cast<long long>(get32(static_cast<const unsigned char*>(b.getData())))
                   : -1;
    }
    // Writes the trees' current state as an image with sequence number seq straight into area n.
    void writeImage(Cstatestorage& storage, int n, uint32_t seq)
    {
        // The image lies in the storage's own buffer, so the next snapshot overwrites it. Its
        // length field at offset 4 sets the file size, which leaves this file without the padding
        // that a real save adds.
        unsigned char* image = storage.create_snapshot(storage.image(), seq);
        ASSERT_TRUE(areaFile(n).replaceWithData(image, get32(image + 4)));
    }

    StateTrees trees;
    std::string saved;
    juce::File folder;
};

// The four bytes of 0x01020304 differ, so a wrong byte order shows. The header takes 48 bytes:
// sequence number at 0, total length at 4, blob count at 8, CRC at 12 and the save time as text at
// 16. One blob per tree follows.
TEST_F(StateStorageTest, ImageIsLaidOutByteForByte)
{
    trees.set(7);
    Cstatestorage storage(trees.trees(), Cstatestorage::periodMs);
    const unsigned char* image = storage.create_snapshot(storage.image(), 0x01020304u);

    // The counter 7 stands in each tree, and the global is 7 + 1 + the tree's index, so 8, 9 and
    // 10. A swapped or repeated tree therefore fails the comparison.
    const std::string texts[3] = {
        "count=7,\nsub.text='t0 n7',.$globals.g=8,",
        "count=7,\nsub.text='t1 n7',.\nlib.,.$globals.g=9,.lib.$active='scene 7'",
        "count=7,\nsub.text='t2 n7',.$globals.g=10,",
    };
    EXPECT_EQ(image[0], 0x04);
    EXPECT_EQ(image[3], 0x01);
    EXPECT_EQ(get32(image + 8), 3u);
    const std::string when(reinterpret_cast<const char*>(image + 16));
    ASSERT_EQ(when.size(), 19u);
    // Digits must stand where the pattern has a d and other characters elsewhere; which separator
    // is used is not compared.
    for (int i = 0; i < 19; i++)
        EXPECT_EQ(std::string("dddd-dd-dd dd:dd:dd")[i] == 'd',
                  std::isdigit(static_cast<unsigned char>(when[i])) != 0)
            << when;
    // The time text ends at byte 34. Its terminating zero and the unused rest of the header must
    // be zero, not leftovers of the buffer.
    for (int i = 35; i < 48; i++) EXPECT_EQ(image[i], 0) << i;

    std::string payloads;
    uint32_t pos = 48;
    for (uint32_t j = 0; j < 3; j++)
    {
        SCOPED_TRACE(j);
        const unsigned char* blob = image + pos;
        // The header's sequence number is repeated in front of each blob, followed by the blob's
        // index; the damage test below shows that a load refuses an image where either differs.
        EXPECT_EQ(get32(blob), 0x01020304u);
        EXPECT_EQ(get32(blob + 4), j);
        const uint32_t length = get32(blob + 8);
        EXPECT_EQ(length % 4, 0u);
        // The payload has at least one zero after the text and is filled up to a multiple of 4.
        // The first text has 40 characters, so its length must lie in 41 to 44 and be 44.
        EXPECT_GE(length, texts[j].size() + 1);
        EXPECT_LE(length, texts[j].size() + 4);
        const std::string payload(reinterpret_cast<const char*>(blob + 12), length);
        EXPECT_EQ(payload.substr(0, texts[j].size()), texts[j]);
        EXPECT_EQ(payload.find_first_not_of('\0', texts[j].size()), std::string::npos);
        payloads += payload;
        // 12 bytes of blob header and the padded payload: the second blob starts at 48 + 12 + 44 =
        // 104.
        pos += 12 + length;
    }
    EXPECT_EQ(get32(image + 4), pos);
    // The CRC runs over the padded payloads in tree order. It covers neither the image header nor
    // the blob headers, so those need checks of their own at loading.
    EXPECT_EQ(get32(image + 12), referenceCrc(payloads));
    EXPECT_TRUE(Cstatestorage::check_snapshot(image));
}

// The small image fits into a single granule of 32768 bytes, so the file has exactly that size,
// with zeros after the image.
TEST_F(StateStorageTest, SavedFileIsTheImageInWholeZeroPaddedGranules)
{
    trees.set(3);
    Cstatestorage storage(trees.trees(), Cstatestorage::periodMs);
    // Leftovers of an earlier, larger image in the buffer must not reach the padding.
    std::memset(storage.image(), 0xAB, 65536);
    ASSERT_TRUE(storage.save_console_state());

    const juce::MemoryBlock file = readArea(0);
    const auto* bytes = static_cast<const unsigned char*>(file.getData());
    ASSERT_EQ(file.getSize(), 32768u);
    const uint32_t total = get32(bytes + 4);
    // The table keeps the length of the image, not the size of the padded file.
    EXPECT_EQ(total, storage.area(0).length);
    EXPECT_EQ(get32(bytes + 12), storage.area(0).crc);
    for (size_t i = total; i < file.getSize(); i++) ASSERT_EQ(bytes[i], 0) << i;
    EXPECT_TRUE(Cstatestorage::check_snapshot(bytes));
}

TEST_F(StateStorageTest, LoadRestoresStoredValuesOnly)
{
    trees.set(11);
    for (auto* h : trees.hidden) h->setInt(5);
    {
        // This storage is gone before the load below, so the second one can know the state from
        // the file alone.
        Cstatestorage storage(trees.trees(), Cstatestorage::periodMs);
        ASSERT_TRUE(storage.save_console_state());
    }
    trees.set(99);
    // Differs from the 5 at the time of the save: a hidden value that had got into the image would
    // come back as 5.
    for (auto* h : trees.hidden) h->setInt(6);

    Cstatestorage storage(trees.trees(), Cstatestorage::periodMs);
    ASSERT_TRUE(storage.load_console_state(true));
    EXPECT_EQ(trees.whole(), 11);
    // "$active" is written past its read-only flag and read-only again afterwards.
    EXPECT_TRUE(trees.active->isRO());
    for (auto* h : trees.hidden) EXPECT_EQ(h->value.load(), 6.0f);
    EXPECT_TRUE(storage.area(0).valid);
    // The first save into an empty folder goes to area 0 with the number 1.
    EXPECT_EQ(storage.area(0).seq, 1u);
}

// With nothing to load, the call reports false and leaves the model's values as they are,
// whichever argument it gets.
TEST_F(StateStorageTest, NoAreaFilesLoadsNothing)
{
    trees.set(4);
    Cstatestorage storage(trees.trees(), Cstatestorage::periodMs);
    EXPECT_FALSE(storage.load_console_state(true));
    EXPECT_FALSE(storage.load_console_state(false));
    EXPECT_EQ(trees.whole(), 4);
}

TEST_F(StateStorageTest, SavesRotateThroughTheFourAreas)
{
    Cstatestorage storage(trees.trees(), Cstatestorage::periodMs);
    ASSERT_FALSE(storage.load_console_state(true));
    // One row per save and one column per area, -1 for a file that is not there. The fifth save
    // finds no free area and takes area 0, whose number 1 is the oldest.
    const long long expected[5][4] = {
        {1, -1, -1, -1}, {1, 2, -1, -1}, {1, 2, 3, -1}, {1, 2, 3, 4}, {5, 2, 3, 4},
    };
    for (int s = 0; s < 5; s++)
    {
        SCOPED_TRACE(s);
        trees.set(100 + s);
        ASSERT_TRUE(storage.save_console_state());
        for (int n = 0; n < 4; n++) EXPECT_EQ(areaSeq(n), expected[s][n]) << n;
    }

    // A restart continues the rotation from the files.
    trees.set(200);
    // The new storage learns the numbers 5, 2, 3, 4 from the files: the load takes the counter 104
    // from area 0, and the next save writes 6 over the 2 in area 1.
    Cstatestorage restarted(trees.trees(), Cstatestorage::periodMs);
    ASSERT_TRUE(restarted.load_console_state(true));
    EXPECT_EQ(trees.whole(), 104);
    trees.set(105);
    ASSERT_TRUE(restarted.save_console_state());
    EXPECT_EQ(areaSeq(1), 6);
}

// A save that finds nothing new reports success without writing, so area 0 keeps its number 1 and
// no second area file appears.
TEST_F(StateStorageTest, UnchangedModelIsWrittenOnce)
{
    trees.set(1);
    Cstatestorage storage(trees.trees(), Cstatestorage::periodMs);
    ASSERT_TRUE(storage.save_console_state());
    ASSERT_TRUE(storage.save_console_state());
    EXPECT_EQ(areaSeq(0), 1);
    EXPECT_FALSE(areaFile(1).exists());
    // A change in an unstored parameter changes nothing either.
    trees.hidden[0]->setInt(9);
    ASSERT_TRUE(storage.save_console_state());
    EXPECT_FALSE(areaFile(1).exists());
}

TEST_F(StateStorageTest, NewestAreaWinsAndOldestIsOverwritten)
{
    Cstatestorage storage(trees.trees(), Cstatestorage::periodMs);
    // Newest is 8 in area 1, oldest is 5 in area 2. The load must bring back the counter 8, and
    // the save must put 9 into area 2 and leave the 6 in area 3.
    const uint32_t seqs[4] = {7, 8, 5, 6};
    for (int n = 0; n < 4; n++)
    {
        trees.set(static_cast<int>(seqs[n]));
        writeImage(storage, n, seqs[n]);
    }
    trees.set(0);
    ASSERT_TRUE(storage.load_console_state(true));
    EXPECT_EQ(trees.whole(), 8);
    trees.set(42);
    ASSERT_TRUE(storage.save_console_state());
    EXPECT_EQ(areaSeq(2), 9);
    EXPECT_EQ(areaSeq(3), 6);
}

TEST_F(StateStorageTest, EqualSequenceNumbersBreakTiesByAreaNumber)
{
    Cstatestorage storage(trees.trees(), Cstatestorage::periodMs);
    // Newest tie: the higher area is loaded.
    trees.set(30);
    writeImage(storage, 0, 3);
    trees.set(31);
    writeImage(storage, 1, 3);
    trees.set(0);
    ASSERT_TRUE(storage.load_console_state(true));
    EXPECT_EQ(trees.whole(), 31);

    // Oldest tie among four valid areas: the lower area is overwritten.
    const uint32_t seqs[4] = {4, 2, 2, 3};
    // With the numbers 4, 2, 2, 3, area 0 is the newest and gives back the counter 50. Areas 1 and
    // 2 share the oldest number; the save puts 4 + 1 = 5 into area 1 and leaves the 2 in area 2.
    for (int n = 0; n < 4; n++)
    {
        trees.set(50 + n);
        writeImage(storage, n, seqs[n]);
    }
    ASSERT_TRUE(storage.load_console_state(true));
    EXPECT_EQ(trees.whole(), 50);
    trees.set(60);
    ASSERT_TRUE(storage.save_console_state());
    EXPECT_EQ(areaSeq(1), 5);
    EXPECT_EQ(areaSeq(2), 2);
}

// Sequence numbers compare by their signed difference, so the rotation goes on past 2^31 and past
// 0xFFFFFFFF; a plain comparison picks the wrong area in each row.
TEST_F(StateStorageTest, SequenceNumbersWrapAround)
{
    // Kept in 64 bits, where -1 differs from 0xFFFFFFFF, which is a sequence number like any
    // other.
    constexpr int64_t none = -1;
    struct Case
    {
        const char* name;
        int64_t seqs[4];
        // The area whose image the load must apply; its counter is 10 plus the area number.
        int loaded;
        // The area that the save after the load must write, with the number in next.
        int target;
        uint32_t next;
    };
    // In the second row, 0 - 0xFFFFFFFF is 1 as a signed 32-bit value, so the 0 in area 2 is the
    // newest; area 3 is free and gets 1. In the last row the 0 in area 1 is the newest, and
    // 0xFFFFFFFD in area 2, 3 steps behind it, is the oldest and is overwritten with 1.
    const Case cases[] = {
        {"crossing 2^31", {0x7FFFFFFE, 0x7FFFFFFF, none, none}, 1, 2, 0x80000000u},
        {"0xFFFFFFFF then 0", {0xFFFFFFFE, 0xFFFFFFFF, 0, none}, 2, 3, 1},
        {"all four past 2^31", {0x80000001, 0x80000002, 0x80000003, 0x80000004}, 3, 0, 0x80000005u},
        {"all four past 2^31, newest first",
         {0x80000004, 0x80000001, 0x80000002, 0x80000003},
         0,
         1,
         0x80000005u},
        {"four valid around 0", {0xFFFFFFFF, 0, 0xFFFFFFFD, 0xFFFFFFFE}, 1, 2, 1},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        Cstatestorage storage(trees.trees(), Cstatestorage::periodMs);
        for (int n = 0; n < 4; n++)
        {
            // Clears what the previous row left, so an area without a number really is free.
            areaFile(n).deleteFile();
            if (c.seqs[n] == none) continue;
            trees.set(10 + n);
            writeImage(storage, n, static_cast<uint32_t>(c.seqs[n]));
        }
        trees.set(0);
        ASSERT_TRUE(storage.load_console_state(true));
        EXPECT_EQ(trees.whole(), 10 + c.loaded);
        trees.set(99);
        ASSERT_TRUE(storage.save_console_state());
        EXPECT_EQ(areaSeq(c.target), c.next);
        // A second model and storage, as after a restart: the file just written must count as the
        // newest, even where its plain number is smaller than the others, such as 1 beside
        // 0xFFFFFFFF.
        StateTrees reloaded;
        Cstatestorage again(reloaded.trees(), Cstatestorage::periodMs);
        ASSERT_TRUE(again.load_console_state(true));
        EXPECT_EQ(reloaded.whole(), 99);
    }
}

// Each damage is written as the newest area over an intact older one: the load must fall back to
// the older one, and with the damaged area alone it must load nothing.
TEST_F(StateStorageTest, DamagedTruncatedOrForeignAreasAreNeverApplied)
{
    struct Damage
    {
        const char* name;
        // Changes the bytes of a good area file in place, and may change its size. The lambdas
        // below capture nothing, so they convert to this plain function pointer.
        void (*apply)(std::vector<unsigned char>& file);
    };
    // Offsets add up the 48-byte header and the 12-byte blob header: 48 + 12 + 2 is the third
    // payload byte of the first blob. The wrapping length passes a naive 32-bit limit check, since
    // 60 + 0xFFFFFFFC comes out as 56, below the total length. A total of 52 leaves 4 of the first
    // blob header's 12 bytes inside the image.
    static const Damage damages[] = {
        {"payload byte flipped", [](std::vector<unsigned char>& f) { f[48 + 12 + 2] ^= 0x01; }},
        {"stored CRC changed", [](std::vector<unsigned char>& f) { f[12] ^= 0x80; }},
        {"blob sequence differs", [](std::vector<unsigned char>& f) { f[48] ^= 0x01; }},
        {"blob index differs", [](std::vector<unsigned char>& f) { put32(f.data() + 48 + 4, 1); }},
        {"blob runs past the total length",
         [](std::vector<unsigned char>& f) { put32(f.data() + 48 + 8, get32(f.data() + 4)); }},
        {"blob length wraps", [](std::vector<unsigned char>& f) { put32(f.data() + 48 + 8, 0xFFFFFFFCu); }},
        {"blob header outside the image", [](std::vector<unsigned char>& f) { put32(f.data() + 4, 52); }},
        {"more blobs than the image holds", [](std::vector<unsigned char>& f) { put32(f.data() + 8, 4); }},
        {"zero blobs", [](std::vector<unsigned char>& f) { put32(f.data() + 8, 0); }},
        {"101 blobs", [](std::vector<unsigned char>& f) { put32(f.data() + 8, 101); }},
        {"total length zero", [](std::vector<unsigned char>& f) { put32(f.data() + 4, 0); }},
        {"total length above 1 MiB", [](std::vector<unsigned char>& f) { put32(f.data() + 4, 1048577); }},
        {"truncated inside the image",
         [](std::vector<unsigned char>& f) { f.resize(get32(f.data() + 4) - 3); }},
        {"truncated inside the header", [](std::vector<unsigned char>& f) { f.resize(20); }},
        {"empty file", [](std::vector<unsigned char>& f) { f.clear(); }},
        {"foreign text file",
         [](std::vector<unsigned char>& f)
         {
             const std::string text(4000, 'x');
             f.assign(text.begin(), text.end());
         }},
        {"zero length and count",
         [](std::vector<unsigned char>& f)
         {
             // Zeros like a cleared area, but with the number 2, above the intact area's 1: a
             // higher number alone must not make an area win.
             f.assign(4096, 0);
             put32(f.data(), 2);
         }},
    };
    for (const Damage& d : damages)
    {
        SCOPED_TRACE(d.name);
        Cstatestorage storage(trees.trees(), Cstatestorage::periodMs);
        trees.set(100);
        writeImage(storage, 0, 1);
        trees.set(200);
        unsigned char* image = storage.create_snapshot(storage.image(), 2);
        // Damage goes into a copy one granule long, as the storage's buffer is used again by the
        // next save.
        std::vector<unsigned char> file(image, image + 32768);
        d.apply(file);
        ASSERT_TRUE(areaFile(1).replaceWithData(file.data(), file.size()));

        trees.set(300);
        ASSERT_TRUE(storage.load_console_state(true));
        EXPECT_EQ(trees.whole(), 100);
        // The damaged area is the next save's target.
        trees.set(301);
        ASSERT_TRUE(storage.save_console_state());
        // The number follows from the intact area, 1 + 1 = 2; had the 2 in the damaged image
        // counted, this would be 3.
        EXPECT_EQ(areaSeq(1), 2);

        ASSERT_TRUE(areaFile(0).deleteFile());
        // The save above put a good image into area 1, so the damaged file is written again, this
        // time with no older area to fall back on.
        ASSERT_TRUE(areaFile(1).replaceWithData(file.data(), file.size()));
        trees.set(300);
        EXPECT_FALSE(storage.load_console_state(true));
        EXPECT_FALSE(storage.load_console_state(false));
        EXPECT_EQ(trees.whole(), 300);
        // The next damage starts without area files. JUCE's deleteFile also returns true for a
        // file that does not exist.
        for (int n = 0; n < 4; n++) ASSERT_TRUE(areaFile(n).deleteFile());
    }
}

// Damage is never lost in silence: every area that is there and does not load (damaged, cut
// short, not a file) is moved to a ".bad" name, byte for byte, before any save can take its
// place, and the user is told once which file was kept and what is in use instead. An area that
// cannot be moved is never written. Cleared areas are no damage.
TEST_F(StateStorageTest, DamagedAreasAreSetAsideAndToldOnce)
{
    // What is put in an area's place before the load: the image as saved, a changed payload byte,
    // the first half of the image, a directory under the area's name, or 4096 zero bytes, the size
    // that init_console_state leaves.
    enum Damage
    {
        none,
        flipped,
        truncated,
        aFolder,
        cleared
    };
    struct Case
    {
        const char* name;
        Damage area0; // sequence 1, counter 100
        Damage area1; // sequence 2, counter 200
        int loaded;   // the counter of the state loaded, -1 for none
        // The notice's second and third lines under its heading "CONSOLE STATE DAMAGED": what is in
        // use, and where the damage went.
        const char* inUse;
        const char* kept;
    };
    // The @ stands for the save time of the loaded image and is filled in below. When both areas
    // are damaged, the notice names the file of area 0 and counts the other as 1 MORE. Null texts
    // mean that no notice may appear.
    const Case cases[] = {
        {"newest damaged", none, flipped, 100, "STATE OF @ IN USE", "KEPT AS .state_data_file_2.bin.1.bad"},
        {"oldest damaged", flipped, none, 200, "STATE OF @ IN USE", "KEPT AS .state_data_file_2.bin.0.bad"},
        {"newest cut short", none, truncated, 100, "STATE OF @ IN USE",
         "KEPT AS .state_data_file_2.bin.1.bad"},
        {"both damaged", flipped, truncated, -1, "DEFAULTS IN USE",
         "KEPT AS .state_data_file_2.bin.0.bad AND 1 MORE"},
        {"a folder in place of the newest", none, aFolder, 100, "STATE OF @ IN USE", "LEFT AS IT IS"},
        {"cleared areas", cleared, cleared, -1, nullptr, nullptr},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Made before the load, so that the notices of this case are collected here.
        vexotest::UiRecorder notices;
        Cstatestorage storage(trees.trees(), Cstatestorage::periodMs);
        std::vector<unsigned char> kept[2];
        juce::String savedAt[2];
        for (int n = 0; n < 2; n++)
        {
            trees.set(100 * (n + 1));
            unsigned char* image = storage.create_snapshot(storage.image(), static_cast<uint32_t>(n + 1));
            // Copied now, since the snapshot for the second area overwrites the buffer with the
            // time text in it.
            savedAt[n] = juce::String(reinterpret_cast<const char*>(image + 16));
            std::vector<unsigned char> file(image, image + 32768);
            const Damage d = n == 0 ? c.area0 : c.area1;
            if (d == flipped) file[48 + 12 + 2] ^= 0x01;
            if (d == truncated) file.resize(get32(file.data() + 4) / 2);
            if (d == cleared) file.assign(4096, 0);
            if (d == aFolder)
                ASSERT_TRUE(areaFile(n).createDirectory().wasOk());
            else
                ASSERT_TRUE(areaFile(n).replaceWithData(file.data(), file.size()));
            // The bytes as they were written, for the comparison with the file that was set aside.
            kept[n] = file;
        }
        trees.set(300);
        EXPECT_EQ(storage.load_console_state(true), c.loaded >= 0);
        EXPECT_EQ(trees.whole(), c.loaded >= 0 ? c.loaded : 300);
        if (c.inUse == nullptr)
            EXPECT_TRUE(notices.shown.empty());
        else
        {
            ASSERT_EQ(notices.shown.size(), 1u);
            // When nothing was loaded, the expected text has no @ and this time goes unused.
            const juce::String loadedAt = c.loaded == 200 ? savedAt[1] : savedAt[0];
            EXPECT_EQ(notices.shown[0].line1, "CONSOLE STATE DAMAGED");
            EXPECT_EQ(notices.shown[0].line2, juce::String(c.inUse).replace("@", loadedAt));
            EXPECT_EQ(notices.shown[0].line3, c.kept);
        }
        // Saves go on around what was kept, which keeps its bytes.
        for (int s = 1; s <= 4; s++)
        {
            // Four saves are enough to go once round the four areas. With a folder in area 1 they
            // go round the other three and must still succeed.
            trees.set(300 + s);
            EXPECT_EQ(storage.save_console_state(), true);
        }
        for (int n = 0; n < 2; n++)
        {
            const Damage d = n == 0 ? c.area0 : c.area1;
            // The name under which a damaged area is kept: the area file's own name with .bad
            // added.
            const juce::File aside = areaFile(n).getSiblingFile(areaFile(n).getFileName() + ".bad");
            if (d == flipped || d == truncated)
            {
                juce::MemoryBlock bytes;
                ASSERT_TRUE(aside.loadFileAsData(bytes));
                EXPECT_EQ(std::vector<unsigned char>(static_cast<const unsigned char*>(bytes.getData()),
                                                     static_cast<const unsigned char*>(bytes.getData()) +
                                                         bytes.getSize()),
                          kept[n]);
            }
            else
                EXPECT_FALSE(aside.exists());
            if (d == aFolder)
            {
                // The saves must neither remove nor replace what could not be moved.
                EXPECT_TRUE(areaFile(n).isDirectory());
            }
        }
        // A later start finds nothing new to tell; what could not be moved is told again.
        Cstatestorage again(trees.trees(), Cstatestorage::periodMs);
        vexotest::UiRecorder later;
        EXPECT_TRUE(again.load_console_state(true));
        // Damaged files have been moved and their areas can be used again, so the second start has
        // nothing to say. The folder still stands in area 1 and brings the notice again.
        EXPECT_EQ(later.shown.size(), c.area1 == aFolder ? 1u : 0u);
        EXPECT_EQ(trees.whole(), 304);
        // Area files, files set aside and the folder all go, so the next case starts empty;
        // deleteRecursively handles the folder as well as plain files.
        for (const juce::File& f :
             folder.getChildFile("VexoEdit").findChildFiles(juce::File::findFilesAndDirectories, false))
            f.deleteRecursively();
    }
}

TEST_F(StateStorageTest, TruncatedNewestAreaFallsBackAndIsWrittenNext)
{
    Cstatestorage storage(trees.trees(), Cstatestorage::periodMs);
    for (int s = 1; s <= 3; s++)
    {
        trees.set(s);
        ASSERT_TRUE(storage.save_console_state());
    }
    // The block returned by readArea lives until the end of this statement, so its data pointer
    // holds for the write.
    ASSERT_TRUE(areaFile(2).replaceWithData(readArea(2).getData(), 100));
    trees.set(0);
    ASSERT_TRUE(storage.load_console_state(true));
    EXPECT_EQ(trees.whole(), 2);
    trees.set(9);
    ASSERT_TRUE(storage.save_console_state());
    // The newest valid number is now 2, so the save writes 3. It takes the damaged area 2 ahead of
    // area 3, which was not used yet.
    EXPECT_EQ(areaSeq(2), 3);
    EXPECT_FALSE(areaFile(3).exists());
}

TEST_F(StateStorageTest, InitialisedAreasAreNeverLoaded)
{
    trees.set(5);
    Cstatestorage storage(trees.trees(), Cstatestorage::periodMs);
    ASSERT_TRUE(storage.save_console_state());
    storage.init_console_state();
    // The four area files exist after the clearing, also those that no save had made, but with
    // 4096 bytes instead of the 32768 of a saved image.
    for (int n = 0; n < 4; n++) EXPECT_EQ(readArea(n).getSize(), 4096u) << n;
    trees.set(6);
    EXPECT_FALSE(storage.load_console_state(true));
    EXPECT_EQ(trees.whole(), 6);
    // The unchanged model is written again: the cleared areas hold nothing of it.
    trees.set(5);
    ASSERT_TRUE(storage.save_console_state());
    // With no valid area left, the numbering starts again at 1 in area 0.
    EXPECT_EQ(areaSeq(0), 1);
    EXPECT_EQ(readArea(0).getSize(), 32768u);
}

TEST_F(StateStorageTest, CommandErrorsInOneBlobLeaveTheOthersApplied)
{
    trees.set(12);
    Cstatestorage storage(trees.trees(), Cstatestorage::periodMs);
    ASSERT_TRUE(storage.save_console_state());

    // The loading model lacks the audio-engine text node that the image names.
    StateTrees other;
    // Disabling the node makes the command for its text fail when the blob is applied, while the
    // commands before and after it can still work.
    other.ae.find("sub")->enable(false);
    other.set(1);
    Cstatestorage loader(other.trees(), Cstatestorage::periodMs);
    // A failed command does not fail the load; the counters, the text of another tree and the
    // active scene must arrive.
    ASSERT_TRUE(loader.load_console_state(true));
    EXPECT_EQ(other.counter[0]->value.load(), 12.0f);
    EXPECT_EQ(other.counter[1]->value.load(), 12.0f);
    EXPECT_EQ(other.counter[2]->value.load(), 12.0f);
    EXPECT_EQ(std::string(other.text[2]->getStrRef()->c_str()), StateTrees::label(12, 2));
    EXPECT_EQ(std::string(other.active->getStrRef()->c_str()), "scene 12");
}

TEST_F(StateStorageTest, ModelTooLargeForTheBufferIsNotSaved)
{
    // 40000 parameters of 30 characters each dump to more than 1 MiB.
    std::vector<std::unique_ptr<ncl::Cnode>> bulk;
    ncl::Cnode* big = new ncl::Cnode(&trees.cce, "big", nullptr, 0);
    // The parent goes in first, so the loop at the end, which pops from the back, destroys the
    // parameters before it. The checks in between are EXPECTs, so a failed one still reaches that
    // loop.
    bulk.emplace_back(big);
    for (int i = 1; i <= 40000; i++)
    {
        auto* p = new ncl::Cpar(big, i);
        p->defineStr(nullptr, nullptr, 0, 32);
        p->setString("abcdefghijklmnopqrstuvwxyz0123");
        bulk.emplace_back(p);
    }
    trees.set(1);
    Cstatestorage storage(trees.trees(), Cstatestorage::periodMs);
    // An image that does not fit is marked by a total length of 0, which check_snapshot refuses.
    // The save then fails, makes no file and leaves the table entry invalid.
    EXPECT_EQ(get32(storage.create_snapshot(storage.image(), 1) + 4), 0u);
    EXPECT_FALSE(Cstatestorage::check_snapshot(storage.image()));
    EXPECT_FALSE(storage.save_console_state());
    EXPECT_FALSE(areaFile(0).exists());
    EXPECT_FALSE(storage.area(0).valid);

    // The dump leaves out a disabled node with what is below it, so the same storage can save the
    // rest.
    big->enable(false);
    EXPECT_TRUE(storage.save_console_state());
    EXPECT_TRUE(areaFile(0).exists());
    while (!bulk.empty()) bulk.pop_back();
}

// An image with zero blobs would be refused at loading, so the save must fail and leave no file
// behind.
TEST_F(StateStorageTest, ImageWithoutTreesIsNotSaved)
{
    Cstatestorage storage(Cstatestorage::Trees{}, Cstatestorage::periodMs);
    EXPECT_FALSE(storage.save_console_state());
    EXPECT_FALSE(areaFile(0).exists());
}

// A disk that takes only part of the file: the save fails, the older area stays the newest valid
// one, and the next save tries the same target again even though the model did not change.
TEST_F(StateStorageTest, ShortWriteIsAFailedSave)
{
    Cstatestorage storage(trees.trees(), Cstatestorage::periodMs);
    trees.set(1);
    ASSERT_TRUE(storage.save_console_state());
    trees.set(2);

    rlimit previous{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &previous), 0);
    struct sigaction ignore = {}, old = {};
    // The default action of SIGXFSZ ends the process. With the signal ignored, a write past the
    // limit returns an error that the save can report.
    ignore.sa_handler = SIG_IGN;
    ASSERT_EQ(sigaction(SIGXFSZ, &ignore, &old), 0);
    rlimit limited = previous;
    // Less than the 32768 bytes of an area file, so the write is cut short. Just the soft limit is
    // lowered, which a process may raise again up to its hard limit.
    limited.rlim_cur = 10000;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &limited), 0);
    const bool saved = storage.save_console_state();
    // The limit holds for the whole process, so it is lifted before the checks, whose output may
    // go to a file too. The signal's handling comes back after it, when no write can exceed the
    // low limit any more.
    setrlimit(RLIMIT_FSIZE, &previous);
    sigaction(SIGXFSZ, &old, nullptr);

    EXPECT_FALSE(saved);
    EXPECT_FALSE(storage.area(1).valid);
    EXPECT_FALSE(areaFile(1).exists());
    // Area 0 is the one file left: nothing of the cut write remains, under its final name or
    // another.
    EXPECT_EQ(folder.getChildFile("VexoEdit").getNumberOfChildFiles(juce::File::findFiles, "*"), 1);

    ASSERT_TRUE(storage.save_console_state());
    // The failed save used up no number, so the retry writes 2 into area 1.
    EXPECT_EQ(areaSeq(1), 2);
    trees.set(0);
    ASSERT_TRUE(storage.load_console_state(true));
    EXPECT_EQ(trees.whole(), 2);
}

TEST_F(StateStorageTest, UnwritableAreaKeepsTheTable)
{
    Cstatestorage storage(trees.trees(), Cstatestorage::periodMs);
    // A folder under the area's name makes the write of the file fail.
    ASSERT_TRUE(areaFile(0).createDirectory().wasOk());
    trees.set(1);
    EXPECT_FALSE(storage.save_console_state());
    EXPECT_FALSE(storage.area(0).valid);
    // The second try must fail like the first: if the failure had marked the model as saved, this
    // call would find nothing new and report success.
    EXPECT_FALSE(storage.save_console_state());
    ASSERT_TRUE(areaFile(0).deleteRecursively());
    ASSERT_TRUE(storage.save_console_state());
    EXPECT_EQ(areaSeq(0), 1);
}

TEST_F(StateStorageTest, ThreadSavesPeriodicallyUnlessHeldOff)
{
    // The deadline only guards against a hang.
    const auto waitFor = [](auto condition)
    {
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        while (!condition() && std::chrono::steady_clock::now() < end)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        // Asked once more after the loop, so a condition that came true right at the deadline
        // still counts.
        return condition();
    };
    trees.set(1);
    Cstatestorage storage(trees.trees(), 20);
    // Started before the load on purpose, with a period of 20 ms: the 200 ms below give it time
    // for several rounds.
    storage.startThread();
    // Nothing is saved before the load has read the areas.
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    EXPECT_FALSE(areaFile(0).exists());
    // There is no state to load, but the areas have now been read, and that lets the thread save.
    EXPECT_FALSE(storage.load_console_state(true));
    ASSERT_TRUE(waitFor([&] { return areaFile(0).exists(); }));

    {
        // The hold-off and the new counter are set under one lock, so the thread meets both
        // together and cannot save the 2 in between.
        const juce::ScopedLock lock(ce::snaplock);
        trees.noautosave->setInt(1);
        trees.set(2);
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    EXPECT_FALSE(areaFile(1).exists());

    // The change made during the hold-off is not lost: lifting it is enough for the counter 2 to
    // reach area 1.
    trees.noautosave->setInt(0);
    EXPECT_TRUE(waitFor([&] { return areaFile(1).exists(); }));
    // With -1 the call waits without a timeout. The thread must be gone before the counter is set
    // to 0, or it could save the 0 as the newest state.
    storage.stopThread(-1);
    trees.set(0);
    ASSERT_TRUE(storage.load_console_state(true));
    EXPECT_EQ(trees.whole(), 2);
}

// The periodic save builds no image while no tree changes and saves the first change after such
// rounds; a round whose write failed is tried again though nothing changed since.
TEST_F(StateStorageTest, PeriodicSaveSkipsRoundsWithoutAChange)
{
    // The deadlines only guard against a hang.
    const auto waitFor = [](auto condition)
    {
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        while (!condition() && std::chrono::steady_clock::now() < end)
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        return condition();
    };
    trees.set(1);
    Cstatestorage storage(trees.trees(), 10);
    EXPECT_FALSE(storage.load_console_state(true));
    storage.startThread();
    const auto waitRounds = [&](unsigned n)
    {
        // Counts from the rounds run so far. One that is already under way may be among the n,
        // which is why the callers wait for 3.
        const unsigned rounds = storage.roundsRun();
        return waitFor([&] { return storage.roundsRun() >= rounds + n; });
    };
    const auto skipsRounds = [&]
    {
        // The rounds go on while the number of images stays the same: an unchanged model costs no
        // snapshot, which a check of the files alone could not show.
        const unsigned images = storage.imagesBuilt();
        return waitRounds(3) && storage.imagesBuilt() == images;
    };
    // The trees change whole between two rounds.
    const auto set = [&](int n)
    {
        const juce::ScopedLock lock(ce::snaplock);
        trees.set(n);
    };
    ASSERT_TRUE(waitFor([&] { return areaSeq(0) == 1; }));
    EXPECT_TRUE(skipsRounds());

    set(2);
    ASSERT_TRUE(waitFor([&] { return areaSeq(1) == 2; }));
    EXPECT_TRUE(skipsRounds());

    // The folder stands in area 2 before the change is made, so the first round that sees the 3
    // cannot write it.
    ASSERT_TRUE(areaFile(2).createDirectory().wasOk());
    set(3);
    ASSERT_TRUE(waitRounds(3));
    EXPECT_FALSE(storage.area(2).valid);
    ASSERT_TRUE(areaFile(2).deleteRecursively());
    // No tree has changed since the failed rounds, so this file appears only if a failure keeps
    // the change pending. The number is still 3, as the failures used none up.
    ASSERT_TRUE(waitFor([&] { return areaSeq(2) == 3; }));

    storage.stopThread(-1);
    trees.set(0);
    ASSERT_TRUE(storage.load_console_state(true));
    EXPECT_EQ(trees.whole(), 3);
}

TEST_F(StateStorageTest, ControlEngineStateComesBackWithTheAudioEngine)
{
    // Created after SetUp has moved the base path; the check of area 0 below confirms that the
    // engine's own storage writes into the temporary folder.
    vexotest::ScopedEngine engine;
    ASSERT_NE(CE, nullptr);
    ASSERT_NE(CE->guiprefs, nullptr);
    ASSERT_NE(CE->statestorage, nullptr);
    auto* fader = static_cast<ncl::Cpar*>(engine->seek("ch.1.fdr"));
    ASSERT_NE(fader, nullptr);

    CE->guiprefs->vexoModel->setPos(1);
    fader->set(-10.0f);
    // The value the fader really holds after the set, which need not be exactly -10, is what the
    // load must bring back.
    const float stored = fader->value.load();
    ce::state_save_2file();
    ASSERT_EQ(areaSeq(0), 1);
    // Both values are moved away from the saved ones, so that the checks below can pass only
    // through the load.
    CE->guiprefs->vexoModel->setPos(0);
    fader->set(0.0f);

    ASSERT_TRUE(CE->statestorage->load_console_state(true));
    EXPECT_EQ(CE->guiprefs->vexoModel->getPos(), 1);
    EXPECT_EQ(fader->value.load(), stored);

    // The local preferences are stored with the editor's tree; the parentless local state is not.
    const juce::MemoryBlock file = readArea(0);
    // Built with the explicit size, because the payloads are padded with zeros and a plain C
    // string would end at the first one.
    const std::string bytes(static_cast<const char*>(file.getData()), file.getSize());
    EXPECT_NE(bytes.find("_guiprefs."), std::string::npos);
    EXPECT_EQ(bytes.find("_local"), std::string::npos);
}

#ifdef VEXO_STATE_CRASH_CHILD
// Kills a saving process at random moments: every next start must load a whole state that is not
// older than the last save the process finished, and leave nothing but the area files in the folder.
// VEXO_STATE_KILL_ROUNDS sets the number of kills (200 by default).
TEST_F(StateStorageTest, KilledWhileSavingNeverLosesAFinishedSave)
{
    // The fixed seed gives the same row of delays in each run; where a kill hits the save still
    // depends on the scheduling.
    std::mt19937 random(12345);
    const std::string base = (folder.getFullPathName() + "/").toStdString();
    const char* roundsSetting = std::getenv("VEXO_STATE_KILL_ROUNDS");
    // A setting that is not a number gives 0 rounds.
    const int rounds = roundsSetting != nullptr ? std::atoi(roundsSetting) : 200;
    int lastFinished = 0;
    for (int round = 0; round < rounds; round++)
    {
        SCOPED_TRACE(round);
        int fds[2];
        ASSERT_EQ(pipe(fds), 0);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, fds[1], STDOUT_FILENO);
        // The child has no use for the read end; its reports go through standard output, which is
        // now the pipe's write end.
        posix_spawn_file_actions_addclose(&actions, fds[0]);
        char* const argv[] = {const_cast<char*>(VEXO_STATE_CRASH_CHILD), const_cast<char*>(base.c_str()),
                              nullptr};
        pid_t pid = 0;
        ASSERT_EQ(posix_spawn(&pid, VEXO_STATE_CRASH_CHILD, &actions, nullptr, argv, environ), 0);
        posix_spawn_file_actions_destroy(&actions);
        // The parent must give up its copy of the write end, or the reads after the kill would
        // wait for more data instead of meeting the end of the pipe.
        close(fds[1]);

        // Wait for the first finished save, then let it run a random while before the kill.
        int32_t report = 0;
        // If the child ends before its first report, the read returns 0 and the test fails here
        // instead of hanging.
        ASSERT_EQ(read(fds[0], &report, sizeof report), static_cast<ssize_t>(sizeof report));
        // The child goes on from the state it loads, so its first report must lie above the last
        // state known to be on disk.
        EXPECT_GT(report, lastFinished);
        lastFinished = report;
        std::this_thread::sleep_for(std::chrono::microseconds(random() % 12000));
        kill(pid, SIGKILL);
        int status = 0;
        ASSERT_EQ(waitpid(pid, &status, 0), pid);
        // An exit code of its own would mean that the child had stopped on an error before the
        // kill.
        EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);
        ssize_t got = 0;
        // Reports written before the kill stay in the pipe after the child's death, so reading to
        // the end gives the last save it confirmed.
        while ((got = read(fds[0], &report, sizeof report)) == static_cast<ssize_t>(sizeof report))
            lastFinished = report;
        close(fds[0]);

        StateTrees loaded;
        Cstatestorage storage(loaded.trees(), Cstatestorage::periodMs);
        ASSERT_TRUE(storage.load_console_state(true));
        const int n = loaded.whole();
        // An older state would mean that a kill had damaged or hidden a save that was already
        // confirmed.
        ASSERT_GE(n, lastFinished);
        // At most the one save that finished before its report got out.
        ASSERT_LE(n, lastFinished + 1);
        // The next child starts from the state just loaded, so its first report is compared with
        // n, which may be one above the last report.
        lastFinished = n;
        // Area names differ in their last digit alone, so prefix and length together rule out
        // temporary files and any area set aside with .bad added.
        for (const juce::File& f :
             folder.getChildFile("VexoEdit").findChildFiles(juce::File::findFiles, false))
            ASSERT_TRUE(f.getFileName().startsWith(".state_data_file_2.bin.") &&
                        f.getFileName().length() == areaFile(0).getFileName().length())
                << f.getFileName();
    }
}
#endif

} // namespace
