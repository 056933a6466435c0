// Going online against consoles that close their answers each their own way: every answer closed,
// none for a node the console lacks, only the whole tree answered, answers never closed, closed
// late or closed twice. Each time the editor ends online, sends its follow-up requests, takes the
// console's later changes and holds what the console holds; it never waits for good.
#include "connect_test_env.h"
#include "core/ncl_par.h"
#include "link/link_test_clock.h"
#include "link/reply_order.h"
#include "link/vexo_handler.h"
#include "model/audio/ae_channel.h"
#include "model/audio/ae_sysconfig.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdio>
#include <sstream>

namespace
{
using Phase = ConnectLogic::Phase;

using linktest::linkClock;
using linktest::linkNow;

class ConnectEndBytes : public connecttest::ConsoleTest
{
protected:
    void SetUp() override
    {
        ConsoleTest::SetUp();
        if (HasFatalFailure()) return;
        // Every node at its defaults, as the editor starts.
        (*engine)->exec("@");
        (*engine)->wait_idle();
        linkNow = 1000;
        ruv::svr->handler.setReplyClock(&linkClock);
    }

    std::vector<std::string> requests()
    {
        std::vector<std::string> lines;
        std::istringstream in(console.cmd("requests"));
        for (std::string line; std::getline(in, line);) lines.push_back(line);
        return lines;
    }

    static std::string line(const char* kind, ncl::Cnode* node)
    {
        char text[24];
        std::snprintf(text, sizeof text, "%s %08x", kind, static_cast<unsigned>(node->hash));
        return text;
    }

    // What the editor asks after a synchronisation from the editor, as the console logs it.
    std::vector<std::string> followUps()
    {
        CaudioEngine* ae = engine->get();
        std::vector<ncl::Cnode*> values;
        for (ncl::Cpar* par : connecttest::consoleOnlyValues(ae)) values.push_back(par);
        values.push_back(ae->seek("cards.$type"));
        values.push_back(ae->syscfg->opt_mod);
        std::vector<std::string> lines;
        for (ncl::Cnode* n : values) lines.push_back(line("data", n));
        lines.push_back(line("defs", ae->seek("play.$songs")));
        lines.push_back(line("defs", CCE->seek("lib.$scenes")));
        return lines;
    }

    // Pumps until done. Where the console leaves answers open, the link's clock moves on while the
    // console is silent: once it has taken the editor's closing request and has nothing more to send.
    bool until(const std::function<bool()>& done, bool silent, int timeoutMs = 30000)
    {
        const std::string closing = line("data", engine->get()->syscfg->opt_mod);
        return guitest::pumpUntil(
            [&]
            {
                if (done()) return true;
                if (silent)
                {
                    const auto asked = requests();
                    if (std::find(asked.begin(), asked.end(), closing) != asked.end() &&
                        console.cmd("wait").empty())
                        linkNow += 500;
                }
                return false;
            },
            timeoutMs);
    }

    ::testing::AssertionResult equalUnder(const char* path, bool silent)
    {
        ncl::Cnode* node = (*engine)->seek(path);
        if (until(
                [&]
                {
                    (*engine)->wait_idle();
                    return console.cmd(std::string("bindump ") + path) == connecttest::hexDump(node);
                },
                silent))
            return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure()
               << treedump::firstDifference(console.cmd(std::string("bindump ") + path), node);
    }
};

TEST_F(ConnectEndBytes, OnlineEqualAndListeningWhateverWayTheConsoleClosesItsAnswers)
{
    const struct
    {
        const char* ends;
        // The console leaves some answers open: the editor gives them up after its silence.
        bool silent;
    } consoles[] = {
        {"all", false},     {"known", false}, {"twice", false},
        {"promised", true}, {"never", true},  {"held", true},
    };
    const struct
    {
        const char* what;
        int syncdir;
    } directions[] = {{"editor to console", 1}, {"console to editor", 0}};
    ae::Cchannel* strip = engine->get()->strips[3];
    float level = -20.0f;
    for (const auto& c : consoles)
        for (const auto& d : directions)
        {
            SCOPED_TRACE(std::string(c.ends) + ", " + d.what);
            ASSERT_EQ(console.cmd(std::string("ends ") + c.ends), "");
            ASSERT_EQ(console.cmd("clear"), "");
            ASSERT_FALSE(console.cmd("scramble 11 ch.2").empty());
            synchronised = 0;
            setPrefs(true, d.syncdir);
            logic->setActiveConsole(simConsole());
            logic->connect_device();
            ASSERT_TRUE(until([&] { return synchronised > 0; }, c.silent)) << "online and deaf";
            EXPECT_EQ(logic->phase(), Phase::online);
            if (d.syncdir == 1)
            {
                const auto wanted = followUps();
                auto missing = [&]
                {
                    const auto asked = requests();
                    std::string absent;
                    for (const std::string& w : wanted)
                        if (std::find(asked.begin(), asked.end(), w) == asked.end()) absent += w + "; ";
                    return absent;
                };
                EXPECT_TRUE(until([&] { return missing().empty(); }, c.silent)) << "not asked: " << missing();
            }
            if (std::string(c.ends) == "held")
            {
                EXPECT_NE(console.cmd("release"), "0");
            }
            EXPECT_TRUE(equalUnder("ch", c.silent));

            // A change the console makes afterwards reaches the editor.
            level -= 1.0f;
            ASSERT_EQ(console.cmd("exec " + treedump::pathOf(strip->fdr) + "=" + std::to_string(level)),
                      "rc=0");
            EXPECT_TRUE(until([&] { return std::abs(strip->fdr->value - level) < 0.05f; }, c.silent))
                << "the console's change after going online";
            EXPECT_TRUE(equalUnder("ch", c.silent));
            EXPECT_EQ(ruv::svr->handler.replyOrder().givenUpCount() > 0, c.silent);

            logic->gooffline();
            ASSERT_TRUE(guitest::pumpUntil([&] { return logic->phase() == Phase::offline; }, 30000));
            ASSERT_EQ(console.cmd("ends all"), "");
            console.cmd("release");
        }
    EXPECT_TRUE(ui.calls.empty()) << "nothing to tell: every attempt went online";
}

} // namespace
