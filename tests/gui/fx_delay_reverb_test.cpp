// The delay and reverb pages against units running their models: the delay/reverb's two read-outs
// and the gated reverb's read-out following the control made active, the kHz unit that a later
// change cannot overwrite, the gated reverb's LED column, and the BBD and oil-can insert widgets.
#include "fx_readout_page_env.h"
#include "gui/fx/FxBBD.h"
#include "gui/fx/FxDelayReverb.h"
#include "gui/fx/FxGatedReverb.h"
#include "gui/fx/FxOilCan.h"
#include "gui/fx/FxPlateReverb.h"
#include "gui/widgets/Fx13Segment.h"
#include "gui/widgets/Fx7Segment.h"
#include "gui/widgets/FxActiveButton.h"
#include "gui/widgets/FxButton.h"
#include "gui/widgets/FxRotary.h"
#include "gui/widgets/Pictures.h"

#include <algorithm>
#include <array>
#include <climits>
#include <cstdlib>

namespace fxdelayreverbtest
{
using namespace fxdrawntest;
using Slot = FxDelayReverb::Slot;

// The tests lean on the base's helpers: activate makes a control the active one, after which the
// page points its read-out at that control's parameter; textOf reads what a label shows, and
// unitOf gives the unit expected from the parameter itself.
class FxDelayReverbTest : public FxReadoutPageTest
{
};

TEST_F(FxDelayReverbTest, DelayReverbReadoutsFollowTheActiveControl)
{
    FxDelayReverb page;
    show(page, 3, 23);
    const auto p = [](int s) { return slot(3, s); };
    // Two names are checked up front, so a shift in the slot order stops the test before the table
    // is read.
    ASSERT_STREQ(p(Slot::feedHiCut)->name.load(), "fhc");
    ASSERT_STREQ(p(Slot::inToReverb)->name.load(), "i2r");
    // A new unit starts on TIME and DLY->REV.
    EXPECT_EQ(page.left.value->param, p(Slot::time));
    EXPECT_EQ(textOf(*page.left.name), "TIME");
    EXPECT_EQ(page.right.value->param, p(Slot::delayToReverb));
    EXPECT_EQ(textOf(*page.right.name), "DLY->REV");

    struct Case
    {
        const char* what;
        juce::Component* control;
        int slot;
        bool right;
        // The paramType expected on the value display, which sets the form the number is shown in;
        // the kHz controls use 0 and DECAY uses 1.
        int form;
        // True where the unit label shows a fixed KHZ and is bound to no parameter.
        bool kilo;
    };
    // The table ends on TIME and DLY->REV, which leaves both read-outs where a new unit starts;
    // the checks after the loop rely on DLY->REV still being on the right. Knobs are addressed by
    // their widget index, buttons by their offset from firstButton.
    const Case cases[] = {
        {"FEED HC", &page.widget(FxDelayReverb::firstButton + 0), Slot::feedHiCut, false, 0, true},
        {"FEED", &page.widget(1), Slot::feed, false, 3, false},
        {"DLY LVL", &page.widget(2), Slot::delayLevel, false, 3, false},
        {"DAMPING", &page.widget(FxDelayReverb::firstButton + 3), Slot::damping, true, 0, true},
        {"DECAY", &page.widget(5), Slot::decay, true, 1, false},
        {"IN->REV", &page.widget(4), Slot::inToReverb, true, 3, false},
        {"SIZE", &page.widget(FxDelayReverb::firstButton + 1), Slot::size, true, 3, false},
        {"PRE DLY", &page.widget(FxDelayReverb::firstButton + 2), Slot::preDelay, true, 3, false},
        {"REV LCUT", &page.widget(FxDelayReverb::firstButton + 4), Slot::reverbLoCut, true, 3, false},
        {"TIME", &page.widget(0), Slot::time, false, 3, false},
        {"DLY->REV", &page.widget(3), Slot::delayToReverb, true, 3, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        fxreadout::Readout& shown = c.right ? page.right : page.left;
        fxreadout::Readout& other = c.right ? page.left : page.right;
        // Remembered before the activation, so the loop can show that a control moves only the
        // read-out on its own side.
        ncl::Cpar* otherParam = other.value->param;
        activate(*c.control);
        EXPECT_EQ(shown.value->param, p(c.slot));
        EXPECT_EQ(shown.value->paramType, c.form);
        EXPECT_EQ(textOf(*shown.name), c.what);
        EXPECT_EQ(textOf(*shown.unit), c.kilo ? "KHZ" : unitOf(p(c.slot)));
        // With no parameter behind it, the label has nothing that could rewrite KHZ when a value
        // changes.
        EXPECT_EQ(shown.unit->param, c.kilo ? nullptr : p(c.slot));
        EXPECT_EQ(other.value->param, otherParam) << "the other read-out stays";
    }

    // After FEED HC, a change of TIME from the console leaves "KHZ"; TIME's own knob brings its unit.
    activate(page.widget(FxDelayReverb::firstButton + 0));
    // TIME changes without becoming the active control, so the left unit must stay as FEED HC left
    // it.
    p(Slot::time)->set(1234.0f);
    guitest::pump();
    EXPECT_EQ(textOf(*page.left.unit), "KHZ");
    activate(page.widget(0));
    EXPECT_EQ(textOf(*page.left.unit), unitOf(p(Slot::time)));

    // A control of another page leaves both read-outs alone.
    ASSERT_TRUE(useModel(6, 23));
    gui_modules::FxRotary elsewhere(120, 120, juce::Image(), 65, nullptr, 0, 0);
    host.add(elsewhere, 0, 400);
    elsewhere.setParam(slot(6, Slot::damping));
    activate(elsewhere);
    EXPECT_EQ(page.left.value->param, p(Slot::time));
    EXPECT_EQ(page.right.value->param, p(Slot::delayToReverb));
    EXPECT_EQ(textOf(*page.right.name), "DLY->REV");
}

// The buttons that make themselves the active control carry their names beside them, bold, clear of
// the buttons, on both read-out pages.
TEST_F(FxDelayReverbTest, EveryActiveButtonIsNamedBesideIt)
{
    FxDelayReverb delay;
    show(delay, 3, 23);
    FxPlateReverb plate;
    show(plate, 4, 27);
    struct Case
    {
        FxReadoutPage* page;
        size_t first;
        // In the order of the widgets counted from first, so names[k] belongs to the widget at
        // first + k.
        std::array<const char*, 5> names;
    };
    const Case cases[] = {
        {&delay, FxDelayReverb::firstButton, {"FEED HC", "SIZE", "PRE DLY", "DAMPING", "REV LCUT"}},
        {&plate, FxPlateReverb::firstSwitch, {"DIFFUSION", "LOW CUT", "HIGH CUT", "MOD DEPTH", "MOD SPEED"}}};
    for (const Case& c : cases)
        for (size_t k = 0; k < c.names.size(); ++k)
        {
            const auto area = c.page->widget(c.first + k).getBounds();
            const auto& captions = c.page->captions();
            const auto named =
                std::find_if(captions.begin(), captions.end(),
                             [&](const gui_models::Caption& cap) { return cap.text == c.names[k]; });
            // Must be an ASSERT, because the next checks dereference the iterator.
            ASSERT_NE(named, captions.end()) << c.names[k];
            EXPECT_TRUE(named->bold) << c.names[k];
            // Growing the button by 28 pixels on each side sets how far off a caption may sit and
            // still count as beside it; the check after it rules out overlap with the button
            // itself.
            EXPECT_TRUE(named->box.intersects(area.expanded(28))) << c.names[k];
            EXPECT_FALSE(named->box.intersects(area)) << c.names[k];
        }
}

TEST_F(FxDelayReverbTest, GatedReverbKeepsKilohertzUntilAnotherKnobIsActive)
{
    FxGatedReverb page;
    show(page, 4, 11);
    ncl::Cpar* decay = slot(4, FxGatedReverb::decaySlot);
    ncl::Cpar* hiFreq = slot(4, FxGatedReverb::hiFreqSlot);
    ASSERT_STREQ(decay->name.load(), "dcy");
    ASSERT_STREQ(hiFreq->name.load(), "hsf");
    // Before any knob is touched the read-out is already on DECAY, with both the value and the
    // unit bound to it.
    EXPECT_EQ(page.value->param, decay);
    EXPECT_EQ(page.value->paramType, 1);
    EXPECT_EQ(page.unit->param, decay);
    // Both start as true, so the check below can pass only if the call really writes false.
    bool takesClicks = true, childrenTake = true;
    page.value->getInterceptsMouseClicks(takesClicks, childrenTake);
    EXPECT_FALSE(takesClicks);

    struct Step
    {
        const char* what;
        // The knob made active (its row in the page's table), or -1 for a change of DECAY from the
        // console.
        int knob;
        ncl::Cpar* shown;
        int form;
        bool kilo;
    };
    // The order matters: HI FREQ brings KHZ, the console's change of DECAY must then leave it, and
    // only DECAY's own knob puts a unit bound to a parameter back.
    const Step steps[] = {
        {"HI FREQ", 1, hiFreq, 0, true},      {"DECAY from the console", -1, hiFreq, 0, true},
        {"DECAY", 4, decay, 1, false},        {"PRE DLY", 3, slot(4, FxGatedReverb::preDelaySlot), 3, false},
        {"HI GAIN", 2, slot(4, 8), 3, false},
    };
    for (const Step& s : steps)
    {
        SCOPED_TRACE(s.what);
        if (s.knob >= 0)
            activate(page.knob(static_cast<size_t>(s.knob)));
        else
        {
            // Switching between 0 and 5 makes sure the position really changes; writing the value
            // it already has would test nothing.
            decay->setPos(decay->getPos() == 0 ? 5 : 0);
            guitest::pump();
        }
        EXPECT_EQ(page.value->param, s.shown);
        EXPECT_EQ(page.value->paramType, s.form);
        EXPECT_EQ(textOf(*page.unit), s.kilo ? "KHZ" : unitOf(s.shown));
        EXPECT_STREQ(page.title->text.c_str(), "GATED REVERB");
    }
}

TEST_F(FxDelayReverbTest, GatedColumnLightsByTheEightLedLaw)
{
    struct Law
    {
        int level, lit;
    };
    // The ends are tested closely: -8576 still lights one LED and -8577 none, while levels above 0
    // stay at eight. The integer extremes must fall on the same ends.
    const Law laws[] = {{0, 8},         {-2432, 5},   {-6016, 2},   {-8576, 1},   {-8577, 0},
                        {-120 * dB, 0}, {-6 * dB, 6}, {10 * dB, 8}, {INT_MIN, 0}, {INT_MAX, 8}};
    for (const Law& l : laws) EXPECT_EQ(FxGatedReverb::ledCount(l.level), l.lit) << l.level;

    FxGatedReverb page;
    show(page, 4, 11);
    EXPECT_EQ(page.lit, 0);
    auto* recorder = new guitest::RepaintRecorder;
    page.setCachedComponentImage(recorder);
    recorder->areas.clear();
    // Only the second channel is loud, so a column that read the first or the average would not
    // light all eight.
    levels(4, -120 * dB, 0);
    tick();
    EXPECT_EQ(page.lit, 8) << "the louder channel counts";
    EXPECT_EQ(recorder->areas, std::vector<juce::Rectangle<int>>{FxGatedReverb::meterArea});
    recorder->areas.clear();
    // The same levels again must leave the number of lit LEDs alone and so cause no repaint.
    tick();
    EXPECT_TRUE(recorder->areas.empty());
    page.setCachedComponentImage(nullptr);
    // The lower four LEDs come from the second picture, the upper four from the first, lit frames.
    const juce::Image shot = page.createComponentSnapshot(page.getLocalBounds());
    const juce::Image low = gui_modules::Pictures::get("GatedLED2_2X16Y8H32_png");
    const juce::Image high = gui_modules::Pictures::get("GatedLED1_2X16Y8H32_png");
    // The first and last LED of each group of four, which catches a wrong picture at the change
    // from 3 to 4 as well as a shift in position.
    for (int j : {0, 3, 4, 7})
    {
        const juce::Point<int> at = FxGatedReverb::ledPosition(j);
        const juce::Image& led = j < 4 ? low : high;
        // Where the picture is opaque, the page shows it as it is.
        int opaque = 0;
        // Reads only the top 16 rows of the picture, the lit frame.
        for (int y = 0; y < 16; ++y)
            for (int x = 0; x < 32; ++x)
            {
                // A translucent pixel mixes with the background beneath it, so it cannot be
                // compared directly.
                if (led.getPixelAt(x, y).getAlpha() < 255) continue;
                ++opaque;
                const juce::Colour got = shot.getPixelAt(at.x + x, at.y + y), want = led.getPixelAt(x, y);
                // The software renderer may round a channel by one.
                ASSERT_TRUE(std::abs(got.getRed() - want.getRed()) <= 1 &&
                            std::abs(got.getGreen() - want.getGreen()) <= 1 &&
                            std::abs(got.getBlue() - want.getBlue()) <= 1)
                    << j << " " << x << " " << y;
            }
        // Without an opaque pixel the loops compare nothing; a picture that failed to load would
        // otherwise pass.
        EXPECT_GT(opaque, 0) << j;
    }
}

TEST_F(FxDelayReverbTest, BbdSwitchesTheInsertAndTheOilCanOnlyShowsIt)
{
    // Declared before the pages, so it outlives both and they need no unbinding at the end.
    const auto ins = insertSwitch();
    FxBBD bbd;
    show(bbd, 2, 22, ins.get());
    ins->setPos(0);
    guitest::clickAndWait(bbd.button(FxBBD::insertSwitch));
    guitest::pump();
    EXPECT_EQ(ins->getPos(), 1);
    EXPECT_TRUE(bbd.button(FxBBD::insertLamp).getToggleState());
    // Knobs and slots run in opposite order here: knob 2 drives slot 1 and knob 3 drives slot 0.
    EXPECT_EQ(bbd.knob(2).param, slot(2, 1)) << "FEED";
    EXPECT_EQ(bbd.knob(3).param, slot(2, 0)) << "DELAY";

    FxOilCan oilCan;
    // Bound to the same switch, which the BBD page has just turned on, so the lamp must be lit
    // from the start.
    show(oilCan, 3, 21, ins.get());
    gui_modules::FxButton& lamp = oilCan.button(FxOilCan::insertLamp);
    EXPECT_TRUE(lamp.getToggleState());
    // The hit test at the lamp's centre finds the page and not the lamp, so a real press passes
    // through it. The click sent straight to the lamp afterwards must leave the switch at 1 too.
    EXPECT_EQ(oilCan.getComponentAt(lamp.getBounds().getCentre()), &oilCan);
    guitest::click(lamp);
    guitest::pump();
    EXPECT_EQ(ins->getPos(), 1);
    for (FxModelBase* page : {static_cast<FxModelBase*>(&bbd), static_cast<FxModelBase*>(&oilCan)})
        EXPECT_EQ(page->meterSource(), nullptr);
}

} // namespace fxdelayreverbtest
