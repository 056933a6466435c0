// A link that never goes deaf: after bytes from the console that cannot be read as its protocol,
// the editor either applies the valid changes that follow or goes offline and says why; it never
// stays online while it ignores them.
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

} // namespace
