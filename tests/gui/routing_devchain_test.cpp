/*
 * Checks how the device displays of the routing pages react to the device strings in the shared AE
 * model. A test sets a string, pumps events until the widget has caught up, then reads its count,
 * letters or layout. The chain follows the string of one port, while the option box also writes
 * its letters back to the model.
 */
#include "core/ncl_listener.h"
#include "core/ncl_par.h"
#include "gui/routing/AesDevChain.h"
#include "gui/routing/LkOptionbox.h"
#include "gui/routing/SourceSelector.h"
#include "gui/widget_test_env.h"
#include "model/audio/ae.h"
#include "model/audio/ae_source.h"
#include "model/audio/ae_stat.h"
#include "routing_selector_env.h"

namespace
{

class DevChainTest : public widgettest::EngineTest
{
protected:
    void TearDown() override
    {
        // The strings belong to the model, not to the widgets, so one test's devices would
        // otherwise still be there for the next.
        for (auto* port : AE->stat->ports) port->dev->setString("");
        AE->stat->lk_devices->setString("");
        AE->stat->lk_devc->setString("");
        EngineTest::TearDown();
    }
};

TEST_F(DevChainTest, ChainFollowsItsPortAndIgnoresUnknownPorts)
{
    AesDevChain chain(680);
    EXPECT_EQ(chain.getHeight(), 58);
    AE->stat->ports[1]->dev->setString("vexo,tb16_1, KX8-B");
    chain.setPort(1);
    guitest::pumpUntil([&] { return chain.getCount() == 3; });
    // Character 91 is '[', so the three entries yield "[AR"; lower case and the blank before KX8-B
    // do no harm here.
    EXPECT_EQ(chain.getLetters(), juce::String::charToString(static_cast<juce::juce_wchar>(91)) + "AR");
    chain.setPort(3);
    EXPECT_EQ(chain.getWatched(), AE->stat->ports[1]->dev);
    // Sent to port 1 after the refused port 3, this also shows that the chain still listens there.
    AE->stat->ports[1]->dev->setString("TB16 KX8");
    guitest::pumpUntil([&] { return chain.getCount() == 0; });
    EXPECT_EQ(chain.getCount(), 0);
}

TEST_F(DevChainTest, OptionBoxLayouts)
{
    struct Case
    {
        int width;
        bool compact;
        int height, top, start;
        bool button;
    };
    // At 502 wide the chain sits below the button, 58 + 58 = 116 high; at 680 it starts beside it
    // at x 168.
    for (const Case c : {Case{502, false, 116, 58, 0, true}, Case{680, false, 58, 0, 168, true},
                         Case{680, true, 58, 0, 0, false}})
    {
        LkOptionbox box(c.width, c.compact);
        EXPECT_EQ(box.getHeight(), c.height) << c.width;
        EXPECT_EQ(box.chainTop(), c.top) << c.width;
        EXPECT_EQ(box.chainStart(), c.start) << c.width;
        EXPECT_EQ(box.configButton.isVisible() && box.configButton.getParentComponent() == &box, c.button)
            << c.width;
    }
}

// The console reports its devices; the letters go back only when they change, so a console change
// that yields the same letters causes no traffic.
TEST_F(DevChainTest, OptionBoxWritesTheLettersOnlyWhenTheyChange)
{
    struct Counter : ncl::ClistenCallbackHandler
    {
        void listener_callback(int, ncl::Cnode*) override { ++calls; }
        int calls = 0;
    } devc;
    LkOptionbox box(680, false);
    AE->stat->lk_devices->setString("LK88,LK16-I");
    guitest::pumpUntil([&] { return box.getCount() == 2; });
    EXPECT_EQ(box.getLetters(), "IJ");
    EXPECT_STREQ(AE->stat->lk_devc->getString(false), "IJ");
    ncl::Clistener listener(&devc, AE->stat->lk_devc, 0);
    guitest::settle();
    devc.calls = 0;
    // A trailing comma changes the string but not the letters, so nothing may be written.
    AE->stat->lk_devices->setString("LK88,LK16-I,");
    guitest::settle();
    EXPECT_EQ(devc.calls, 0);
    // The blank before LK16-I turns its letter from J to @, so "IJ" becomes "I@" and is written.
    AE->stat->lk_devices->setString("LK88, LK16-I");
    guitest::pumpUntil([&] { return devc.calls > 0; });
    EXPECT_STREQ(AE->stat->lk_devc->getString(false), "I@");
}

TEST_F(DevChainTest, SelectorShowsTheChainOnAes50GroupsAndTheBoxOnTheLink)
{
    SourceSelector selector(SourceSelector::OutputPage, nullptr, false);
    struct Case
    {
        int group;
        bool chain, box;
        int port;
    };
    // Groups 3 to 5 map to ports 0 to 2; port -1 skips the check of the watched parameter.
    for (const Case c : {Case{3, true, false, 0}, Case{4, true, false, 1}, Case{5, true, false, 2},
                         Case{6, false, true, -1}, Case{1, false, false, -1}, Case{12, false, false, -1}})
    {
        SCOPED_TRACE(c.group);
        showGroup(selector, c.group);
        EXPECT_EQ(selector.devChain->isVisible(), c.chain);
        EXPECT_EQ(selector.optionBox->isVisible(), c.box);
        if (c.port >= 0)
        {
            EXPECT_EQ(selector.devChain->getWatched(), AE->stat->ports[c.port]->dev);
        }
    }
    SourceSelector muteGroupPicker(SourceSelector::MuteGroup, AE->mgrps[0], false);
    EXPECT_EQ(muteGroupPicker.devChain, nullptr);
    EXPECT_EQ(muteGroupPicker.optionBox, nullptr);
}

} // namespace
