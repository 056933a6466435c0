// The amplifier pages against units running their models: each tone switch toggles its parameter
// and the lamp beside it follows, the insert is switched where the page has a switch for it and only
// shown where it has a lamp.
#include "fx_drawn_page_env.h"
#include "gui/fx/FxAngel.h"
#include "gui/fx/FxDeluxe.h"
#include "gui/fx/FxJazzClean.h"
#include "gui/widgets/FxButton.h"
#include "gui/widgets/FxRotary.h"

namespace fxamplifiertest
{
using namespace fxdrawntest;

class FxAmplifierTest : public FxDrawnPageTest
{
};

TEST_F(FxAmplifierTest, SwitchesToggleTheirParameterAndTheirLampFollows)
{
    FxAngel angel;
    FxDeluxe deluxe;
    FxJazzClean jazz;
    struct Case
    {
        const char* what;
        FxTablePage* page;
        int code;
        size_t sw, lamp;
        int slot;
        const char* name;
        juce::Point<int> lampAt;
    };
    const Case cases[] = {
        {"angel mid boost", &angel, 42, FxAngel::midBoost, FxAngel::midBoostLamp, 9, "midb", {715, 235}},
        {"angel cab sim", &angel, 42, FxAngel::cabSim, 16, 8, "cab", {952, 235}},
        {"deluxe cab sim", &deluxe, 44, FxDeluxe::cabSim, FxDeluxe::cabSimLamp, 5, "cab", {87, 54}},
        {"jazz bright", &jazz, 43, FxJazzClean::bright, FxJazzClean::brightLamp, 5, "bri", {274, 78}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        show(*c.page, 4, c.code);
        ncl::Cpar* p = slot(4, c.slot);
        ASSERT_STREQ(p->name.load(), c.name);
        gui_modules::FxButton& lamp = c.page->button(c.lamp);
        EXPECT_EQ(lamp.getPosition(), c.lampAt);
        EXPECT_EQ(lamp.getParam(), p);
        // The lamp takes no clicks: a click on it reaches what lies beneath.
        EXPECT_NE(c.page->getComponentAt(lamp.getBounds().getCentre()), &lamp);
        for (int expected : {1 - p->getPos(), p->getPos()})
        {
            guitest::clickAndWait(c.page->button(c.sw));
            guitest::pump();
            EXPECT_EQ(p->getPos(), expected);
            EXPECT_EQ(lamp.getToggleState(), expected == 1);
            // Switch and lamp show the same state by opposite frame orders.
            EXPECT_NE(c.page->button(c.sw).offFrameWhenLit, lamp.offFrameWhenLit);
        }
    }
    // CAB SIM is the first of the angel's switch parameters but its rightmost switch.
    EXPECT_EQ(angel.button(FxAngel::cabSim).getX(), 920);
    for (size_t i = FxAngel::midBoost; i < FxAngel::cabSim; ++i)
        EXPECT_LT(angel.button(i).getX(), angel.button(FxAngel::cabSim).getX());
    EXPECT_EQ(angel.knob(1).param, slot(4, 6));
    EXPECT_EQ(angel.knob(1).getPosition(), juce::Point<int>(34, 234));
}

TEST_F(FxAmplifierTest, InsertIsSwitchedWhereThePageHasASwitchAndOnlyShownWhereItHasALamp)
{
    const auto ins = insertSwitch();
    FxAngel angel;
    FxDeluxe deluxe;
    FxJazzClean jazz;
    struct Case
    {
        const char* what;
        FxTablePage* page;
        int code;
        // The power switch, or none; the lamp, or none.
        int sw, lamp;
    };
    const Case cases[] = {{"angel", &angel, 42, FxAngel::power, -1},
                          {"jazz clean", &jazz, 43, FxJazzClean::power, FxJazzClean::powerLamp},
                          {"deluxe", &deluxe, 44, -1, FxDeluxe::insertLamp}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        show(*c.page, 1, c.code, ins.get());
        ins->setPos(0);
        guitest::pump();
        if (c.lamp >= 0)
        {
            gui_modules::FxButton& lamp = c.page->button(static_cast<size_t>(c.lamp));
            EXPECT_EQ(lamp.getParam(), ins.get());
            EXPECT_FALSE(lamp.getToggleState());
            guitest::click(lamp);
            guitest::pump();
            EXPECT_EQ(ins->getPos(), 0) << "a lamp switches nothing";
        }
        if (c.sw < 0)
        {
            // Nothing on the page takes a click at the lamp.
            EXPECT_EQ(c.page->getComponentAt(1000, 50), c.page);
            ins->setPos(1);
            guitest::pump();
            EXPECT_TRUE(c.page->button(static_cast<size_t>(c.lamp)).getToggleState());
            continue;
        }
        gui_modules::FxButton& sw = c.page->button(static_cast<size_t>(c.sw));
        EXPECT_EQ(sw.getParam(), ins.get());
        for (int expected : {1, 0})
        {
            guitest::clickAndWait(sw);
            guitest::pump();
            EXPECT_EQ(ins->getPos(), expected);
            EXPECT_EQ(sw.getToggleState(), expected == 1);
            if (c.lamp >= 0)
            {
                EXPECT_EQ(c.page->button(static_cast<size_t>(c.lamp)).getToggleState(), expected == 1);
            }
        }
    }
    // A page let go of switches nothing.
    jazz.setParams(nullptr, nullptr);
    ins->setPos(0);
    guitest::clickAndWait(jazz.button(FxJazzClean::power));
    EXPECT_EQ(ins->getPos(), 0);
}

} // namespace fxamplifiertest
