/*
 * Checks the analyser settings popup, first on its own and then inside a SetupView. The
 * constructor's parameters decide the title, rows and panel size, while followStrip() decides
 * which band types its lists offer. The popup edits parameters of the shared engines, so the tests
 * set those, pump the message loop and then look at the widgets. Opening and closing go through
 * the control engine's tool selector, and visibility follows it only after pumping.
 */
#include "channel_strips_env.h"
#include "gui/channel/EqSetup.h"
#include "gui/channel/SetupView.h"
#include "gui/widgets/IconButton.h"
#include "gui/widgets/MultiButton.h"
#include "gui/widgets/MultiSwitch.h"
#include "gui/widgets/VexoListBox.h"
#include "model/audio/ae.h"
#include "model/audio/ae_channel.h"
#include "model/audio/ae_equalizer.h"
#include "widget_test_env.h"

namespace
{

using namespace channeltest;

class EqSetupTest : public widgettest::EngineTest
{
protected:
    // The engines' parameters outlive a single test, so the selection, both selectors and the
    // changed models are put back. This comes before the base class tears down, with a pump so the
    // changes are delivered first.
    void TearDown() override
    {
        CE->selidx->setPos(inputStrip);
        CE->tool->setPos(0);
        CE->popup->setPos(0);
        for (int pos : {inputStrip, busStrip}) CaudioEngine::stripAt(pos)->eq->mdl->setPos(0);
        guitest::pump();
        EngineTest::TearDown();
    }
    static ce::Crtaconfig& rta() { return *CE->cfg->rta; }
};

TEST_F(EqSetupTest, TitleAndRowsByOwner)
{
    struct Case
    {
        ncl::Cpar *size, *colour, *source;
        bool bands;
        const char* title;
        int sourceCells;
    };
    const Case cases[] = {
        {rta().homedisp, rta().homecol, rta().hometap, false, "RTA SETTINGS", 3},
        {rta().eqdisp, rta().eqcol, rta().cheqtap, true, "EQ/RTA SETTINGS", 2},
        {rta().eqdisp, rta().eqcol, nullptr, false, "RTA SETTINGS", 0},
        {rta().eqdisp, rta().eqcol, rta().chflttap, false, "RTA SETTINGS", 2},
    };
    // Set by a case that has a source row but no band row, and read by the case with a null
    // source. That case must therefore stay behind the first one in the table.
    int rangeWithSource = 0;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.title);
        EqSetup setup(c.size, c.colour, c.source, c.bands);
        setup.setSize(1206, 438);
        EXPECT_EQ(setup.title(), c.title);
        EXPECT_EQ(setup.hasSourceRow(), c.sourceCells > 0);
        if (c.sourceCells > 0)
        {
            EXPECT_EQ(setup.sourceRow()->count, c.sourceCells);
        }
        EXPECT_EQ(setup.loBand() != nullptr, c.bands);
        EXPECT_EQ(setup.panel(),
                  c.bands ? juce::Rectangle<int>(272, 8, 460, 416) : juce::Rectangle<int>(272, 24, 460, 380));
        if (!c.bands && c.sourceCells > 0) rangeWithSource = setup.rangeRowY();
        if (c.source == nullptr)
        {
            // Without a source row the range row moves up into its place, 48 pixels higher.
            EXPECT_EQ(setup.rangeRowY(), rangeWithSource - 48);
        }
    }
}

TEST_F(EqSetupTest, BandTypesFollowTheStandardEqOfTheStripItIsHanded)
{
    EqSetup setup(rta().eqdisp, rta().eqcol, rta().cheqtap, true);
    guitest::Host host;
    setup.setSize(1206, 438);
    host.add(setup);
    struct Case
    {
        int strip, types;
    };
    const Case cases[] = {{busStrip, 13}, {inputStrip, 2}, {auxStrip, 3}};
    // The standard model's parameters are defined when the model is applied.
    for (const Case& c : cases)
    {
        ae::Cequalizer* eq = CaudioEngine::stripAt(c.strip)->eq;
        eq->mdl->setPos(0, true);
        // Slot 3 holds the low band's type. It has more than one step only once the update has
        // defined its list, so the loop waits for that and not for a fixed time.
        ASSERT_TRUE(guitest::pumpUntil([&] { return eq->slots[3]->steps() > 1; }));
    }
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.strip);
        CE->selidx->setPos(c.strip);
        // Selecting the strip does not replace this call: the popup takes its band types from the
        // strip it is handed here.
        setup.followStrip(CaudioEngine::stripAt(c.strip));
        guitest::pump();
        ASSERT_TRUE(setup.hiBand()->isVisible());
        guitest::clickAndWait(*setup.hiBand());
        ASSERT_TRUE(guitest::pumpUntil([] { return guitest::callOuts().size() == 1; }));
        auto* box = guitest::callOuts()[0];
        auto* list = dynamic_cast<gui_modules::VexoListBox*>(box->getChildComponent(0));
        ASSERT_NE(list, nullptr);
        // Each entry is 40 pixels high, so the height gives the number of types: 13 on the bus
        // make 520 pixels, 2 on the input make 80.
        EXPECT_EQ(list->getHeight(), 40 * c.types);
        // The list must be closed before the next strip, whose wait expects exactly one open
        // call-out.
        box->exitModalState(0);
        guitest::settle();
    }
    // Another model hides both band buttons.
    CaudioEngine::stripAt(busStrip)->eq->mdl->setPos(1);
    CE->selidx->setPos(busStrip);
    setup.followStrip(CaudioEngine::stripAt(busStrip));
    guitest::pump();
    EXPECT_FALSE(setup.loBand()->isVisible());
    EXPECT_FALSE(setup.hiBand()->isVisible());
}

TEST_F(EqSetupTest, TheOverviewShowsItWithTheToolAndAPressOutsideCloses)
{
    SetupView view(1206, 438);
    guitest::Host host;
    host.add(view);
    EqSetup& setup = view.rtaSettings();
    EXPECT_FALSE(setup.isVisible());
    CE->tool->setPos(1);
    ASSERT_TRUE(guitest::pumpUntil([&] { return setup.isVisible(); }));
    EXPECT_EQ(setup.getBounds(), view.getLocalBounds());

    // Inside the panel nothing happens; outside both selectors are cleared.
    CE->popup->setPos(4);
    // The panel spans x 272 to 731, so x 300 is inside it and x 100 in the next press is to its
    // left.
    setup.mouseDown(guitest::mouseEvent(setup, 300, 200));
    EXPECT_EQ(CE->tool->getPos(), 1);
    setup.mouseDown(guitest::mouseEvent(setup, 100, 200));
    EXPECT_EQ(CE->tool->getPos(), 0);
    EXPECT_EQ(CE->popup->getPos(), 0);
    // The selectors are cleared within the press itself, but the popup hides only when the change
    // has been delivered, hence the wait.
    ASSERT_TRUE(guitest::pumpUntil([&] { return !setup.isVisible(); }));

    CE->tool->setPos(1);
    ASSERT_TRUE(guitest::pumpUntil([&] { return setup.isVisible(); }));
    guitest::clickAndWait(setup.closeButton());
    EXPECT_EQ(CE->tool->getPos(), 0);
    ASSERT_TRUE(guitest::pumpUntil([&] { return !setup.isVisible(); }));
}

} // namespace
