// The gate, dynamics and EQ pages of a strip stay shown while the simulated console switches the
// strip's models and an effect unit's as fast as it can: every page follows, and the editor ends
// equal to the console.
#include "connect_test_env.h"
#include "core/strings.h"
#include "gui/channel/DynView.h"
#include "gui/channel/EqView.h"
#include "model/audio/ae_channel.h"
#include "model/audio/ae_equalizer.h"
#include "model/dynamics_eq/ae_dynamics.h"
#include "model/fx/ae_fx.h"

#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>

namespace
{
using connecttest::hexDump;
using treedump::pathOf;

class ConnectModelSwitch : public connecttest::ConsoleTest
{
protected:
    bool consoleEqualsEditor(ncl::Cnode* node)
    {
        return guitest::pumpUntil(
            [&]
            {
                (*engine)->wait_idle();
                return console.cmd("bindump " + pathOf(node)) == hexDump(node);
            },
            20000);
    }

    // Every value an encoder of the page shows is its slot's, under the slot's definition now.
    static void expectEncodersShowTheirSlots(DynView& page)
    {
        for (auto& e : page.encoders)
        {
            auto* p = e->isVisible() ? dynamic_cast<ncl::Cpar*>(e->listener.get_par()) : nullptr;
            if (p == nullptr) continue;
            Cstr<16> text;
            p->getString(&text, true, true, false);
            EXPECT_EQ(e->valueLabel.getText(), juce::String::fromUTF8(text.c_str())) << p->shownName();
        }
    }

    guitest::Host host{1400, 1000};
};

TEST_F(ConnectModelSwitch, PagesShownWhileTheConsoleSwitchesModelsFollowItAndEndEqual)
{
    (*engine)->exec("@");
    (*engine)->wait_idle();
    ASSERT_TRUE(goOnline());
    CE->selidx->setPos(0);
    DynView gate(1206, 438, true);
    DynView dynamics(1206, 438, false);
    EqView eq(1206, 438);
    for (juce::Component* page : std::initializer_list<juce::Component*>{&gate, &dynamics, &eq})
        host.add(*page);
    guitest::pump(20);

    ae::Cchannel* strip = (*engine)->strips[0];
    std::atomic<bool> done{false};
    std::string answer;
    std::thread switcher(
        [&]
        {
            answer = console.cmd("models 29 1500 0 fx1");
            done = true;
        });
    while (!done) guitest::pump(1);
    switcher.join();
    EXPECT_EQ(answer, "1500");

    for (ncl::Cnode* block :
         std::initializer_list<ncl::Cnode*>{strip->gate, strip->dyn, strip->eq, (*engine)->fx->units[0]})
        EXPECT_TRUE(consoleEqualsEditor(block)) << pathOf(block);
    guitest::pump(50);
    for (DynView* page : {&gate, &dynamics})
    {
        SCOPED_TRACE(page->isGate ? "gate" : "dynamics");
        expectEncodersShowTheirSlots(*page);
    }
}

} // namespace
