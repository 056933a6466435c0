// A link that never goes deaf: after bytes from the console that cannot be read as its protocol,
// the editor either applies the valid changes that follow or goes offline and says why; it never
// stays online while it ignores them.
#include "core/byte_collector.h"
#include "core/ncl_par.h"
#include "core/ncl_test_util.h"
#include "core/ui_recorder.h"
#include "link/sim/sim_hex.h"
#include "link/vexo_handler.h"
#include "link/vexo_requests.h"
#include "link/vexo_server.h"
#include "model/audio/ae.h"
#include "model/audio/ae_channel.h"
#include "model/control/ce.h"
#include "sim_console_test.h"
#include "tree_dump.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <string>
#include <vector>

namespace
{
using Bytes = std::vector<unsigned char>;

Bytes randomBytes(size_t n, unsigned seed)
{
    std::mt19937 rng(seed);
    Bytes b(n);
    for (auto& x : b) x = static_cast<unsigned char>(rng());
    return b;
}

// Random bytes for the wire as they are, with no channel selector among them: an escape is always
// followed by a byte that selects nothing, so they all stay on channel 1.
Bytes rawWithoutSelectors(size_t n, unsigned seed)
{
    Bytes b = randomBytes(n, seed);
    for (size_t i = 0; i + 1 < b.size(); i++)
        if (b[i] == 0xDF && b[i + 1] >= 0xD0) b[i + 1] = 0x5A;
    if (b.back() == 0xDF) b.back() = 0x5A;
    return b;
}

struct Garbage
{
    const char* name;
    Bytes bytes;
    // On the wire as they are; otherwise framed on channel 1, as the console frames its data.
    bool raw;
};

class ConsoleGarbage : public vexotest::SimConsoleTest
{
};

TEST_F(ConsoleGarbage, AfterGarbageTheEditorAppliesTheChangesOrGoesOfflineAndSaysWhy)
{
    Bytes string{0xD1, 0xFF};
    string.resize(12, 0x41);
    const Garbage cases[] = {
        {"64 KiB of random bytes", randomBytes(65536, 1), false},
        {"a record announced with 64 KiB", {0xDF, 0xFF, 0xFF}, false},
        {"a record announced with 1 MiB", {0xDF, 0x00, 0x00, 0x00, 0x10, 0x00, 0x00}, false},
        {"bytes that are no tokens", Bytes(4096, 0xF3), false},
        {"a walk deeper than the tree", Bytes(20, 0x41), false},
        {"a string cut short", string, false},
        {"random bytes on the wire", rawWithoutSelectors(16384, 2), true},
    };
    // Whole decibels near 0 dB, where the fader law takes them as they are.
    auto level = [](float base, ae::Cchannel* strip) { return base - static_cast<float>(strip->index % 8); };
    // Every strip's fader, set by the console: what follows the garbage.
    auto setFaders = [&](float base)
    {
        for (ae::Cchannel* strip : engine->strips)
            if (sim.cmd("exec " + treedump::pathOf(strip->fdr) + "=" + std::to_string(level(base, strip))) !=
                "rc=0\n")
                return false;
        return true;
    };
    auto fadersAre = [&](float base)
    {
        for (ae::Cchannel* strip : engine->strips)
            if (std::abs(strip->fdr->value - level(base, strip)) > 0.05f) return false;
        return true;
    };
    for (const Garbage& g : cases)
    {
        SCOPED_TRACE(g.name);
        vexotest::UiRecorder notices;
        ASSERT_TRUE(goOnline());
        ASSERT_TRUE(setFaders(-20.0f));
        ASSERT_TRUE(ncltest::pumpUntil([&] { return fadersAre(-20.0f); }, 20000));
        const std::string hex = vexosim::toHex(g.bytes);
        ASSERT_EQ(treedump::trimmed(sim.cmd(g.raw ? "send " + hex : "sendch 1 " + hex)), "");
        // Two rounds of changes: the decoder may lose the first ones to the garbage before it is
        // back in step, never the second.
        ASSERT_TRUE(setFaders(-10.0f));
        ASSERT_TRUE(setFaders(-2.0f));
        const bool settled =
            ncltest::pumpUntil([&] { return !CcontrolEngine::isOnline() || fadersAre(-2.0f); }, 30000);
        ASSERT_TRUE(settled) << "online, and the changes were not applied";
        if (!CcontrolEngine::isOnline())
        {
            ASSERT_EQ(notices.shown.size(), 1u);
            EXPECT_EQ(notices.shown[0].line1, "Connection to the console lost.");
            EXPECT_TRUE(notices.shown[0].line2 == ruv::VexoHandler::outOfStep ||
                        notices.shown[0].line2 == ruv::VexoHandler::unreadable)
                << notices.shown[0].line2;
        }
        else
            EXPECT_TRUE(notices.shown.empty());
        ruv::disconnectConsole();
        CcontrolEngine::setOnline(false);
    }
}

// A definition record whose head is whole and sound, and whose body cannot be what the head says,
// ends the link at once with a message that says why; the changes behind it are never swallowed
// into the record while the editor shows online.
TEST_F(ConsoleGarbage, ARecordWhoseBodyCannotBeItsHeadEndsTheLinkAndSaysWhy)
{
    ncl::Cnode* songs = engine->seek("play.$songs");
    ASSERT_NE(songs, nullptr);
    // An enumeration's record of `songs` with the given length and list; the long length form when
    // it does not fit two bytes.
    auto record = [&](uint32_t length, unsigned count, const Bytes& entries)
    {
        ByteCollector s;
        s.putbyte(0xDF);
        if (length > 0xFFFF)
        {
            s.puthalfBE(0);
            s.putwordBE(length);
        }
        else
            s.puthalfBE(static_cast<uint16_t>(length));
        s.putwordBE(songs->parent->hash);
        s.putwordBE(songs->hash);
        s.puthalfBE(0);
        s.putbyte(6);
        s.copy("$songs", 6);
        s.putbyte(0);
        s.puthalfBE(static_cast<uint16_t>(ncl::T_ENUM >> 16));
        s.puthalfBE(static_cast<uint16_t>(count));
        s.copy(entries.data(), static_cast<int>(entries.size()));
        return s.bytes;
    };
    const uint32_t head = 14 + 6 + 2;
    const struct
    {
        const char* what;
        Bytes bytes;
    } cases[] = {
        {"a length of 1,000,000 for one entry", record(1000000, 1, {1, 'a', 0})},
        {"a length of 1,000,000 for 65,535 entries", record(1000000, 65535, {1, 'a', 0})},
        {"an entry beyond the length", record(head + 3, 1, {9, 'a', 0})},
        {"fewer entries than its count", record(head + 3, 2, {1, 'a', 0})},
    };
    int level = -20;
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        vexotest::UiRecorder notices;
        ASSERT_TRUE(goOnline());
        ASSERT_EQ(treedump::trimmed(sim.cmd("sendch 1 " + vexosim::toHex(c.bytes))), "");
        // The console's changes behind it, 40 of them, each to a value it did not hold before.
        --level;
        for (int i = 0; i < 40; i++)
            ASSERT_EQ(
                sim.cmd("exec " + treedump::pathOf(engine->strips[i]->fdr) + "=" + std::to_string(level)),
                "rc=0\n");
        ASSERT_TRUE(ncltest::pumpUntil([] { return !CcontrolEngine::isOnline(); }, 30000))
            << "online, and the changes swallowed";
        ASSERT_EQ(notices.shown.size(), 1u);
        EXPECT_EQ(notices.shown[0].line1, "Connection to the console lost.");
        EXPECT_EQ(notices.shown[0].line2, ruv::VexoHandler::outOfStep);
        ruv::disconnectConsole();
    }
}

} // namespace
