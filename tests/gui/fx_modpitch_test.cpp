// The rotary speaker, tremolo, stereo pitch and sub octaver pages against units running their
// models: the speaker's three-step speed fader, the tremolo's envelope graph, the pitch page's
// whole-number displays and the sub octaver's insert lamp.
#include "fx_drawn_page_env.h"
#include "gui/fx/FxPageTable.h"
#include "gui/fx/FxRotarySpeaker.h"
#include "gui/fx/FxStereoPitch.h"
#include "gui/fx/FxSubOctaver.h"
#include "gui/fx/FxTremolo.h"
#include "gui/models/PageWidgets.h"
#include "gui/widgets/Fx13Segment.h"
#include "gui/widgets/Fx7Segment.h"
#include "gui/widgets/FxButton.h"
#include "gui/widgets/FxFader.h"
#include "gui/widgets/FxRotary.h"
#include "gui/widgets/Pictures.h"

#include <limits>
#include <set>
#include <string>
#include <typeinfo>
#include <vector>

namespace fxmodpitchtest
{
using namespace fxdrawntest;

class FxModPitchTest : public FxDrawnPageTest
{
protected:
    // The short names of the parameters the table's widgets follow, in the table's order.
    static std::vector<std::string> tableNames(const FxTablePage& page)
    {
        std::vector<std::string> names;
        for (size_t i = 0; i < page.size(); ++i)
        {
            const ncl::Cpar* p = pageWidgetParam(page.widget(i));
            names.emplace_back(p != nullptr ? p->name.load() : "-");
        }
        return names;
    }
};

TEST_F(FxModPitchTest, PagesFollowTheirUnitsParameters)
{
    const auto ins = insertSwitch();
    FxRotarySpeaker rotary;
    FxTremolo tremolo;
    FxStereoPitch pitch;
    FxSubOctaver sub;
    struct Case
    {
        FxTablePage* page;
        int code;
        std::vector<std::string> names;
    };
    const Case cases[] = {
        {&rotary, 33, {"lo", "hi", "bal", "mix", "dist", "dac", "hac"}},
        {&tremolo, 35, {"spd", "phase", "wave", "depth", "edep", "espd", "att", "hld", "rel"}},
        {&pitch, 24, {"mix", "semi", "cent", "dly", "hc", "lc"}},
        // The lamp follows the insert's switch.
        {&sub, 46, {"rng", "oct1", "oct2", ""}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.code);
        show(*c.page, 3, c.code, ins.get());
        EXPECT_EQ(tableNames(*c.page), c.names);
        // Each code of the page table makes its page, at the page's size.
        const auto made = fxpages::factory(c.code)(false);
        ASSERT_NE(made, nullptr);
        const FxModelBase& m = *made;
        EXPECT_EQ(typeid(m), typeid(*c.page));
        EXPECT_EQ(c.page->getLocalBounds(), juce::Rectangle<int>(0, 0, 1096, 336));
        // None of them reads a meter.
        EXPECT_EQ(c.page->meterSource(), nullptr);
        // Let go of, nothing follows a unit.
        c.page->setParams(nullptr, nullptr);
        EXPECT_EQ(tableNames(*c.page), std::vector<std::string>(c.names.size(), "-"));
    }
    EXPECT_EQ(sub.button(FxSubOctaver::insertLamp).getParam(), nullptr);
    show(sub, 3, 46, ins.get());
    EXPECT_EQ(sub.button(FxSubOctaver::insertLamp).getParam(), ins.get());
}

TEST_F(FxModPitchTest, RotarySpeedFaderHasOnePositionPerSpeed)
{
    FxRotarySpeaker page;
    show(page, 4, 33);
    gui_modules::FxFader& fader = *page.speed;
    ncl::Cpar* sw = slot(4, FxRotarySpeaker::speedSlot);
    ASSERT_STREQ(sw->name.load(), "sw");
    ASSERT_EQ(sw->steps(), 3);
    EXPECT_EQ(fader.param, sw);
    EXPECT_EQ(fader.getBounds(), juce::Rectangle<int>(192, 59, 32, 90));

    // STOP at the bottom, FAST at the top, each its own picture.
    std::vector<float> caps;
    std::set<std::vector<juce::uint32>> pictures;
    for (int pos = 0; pos < 3; ++pos)
    {
        sw->setPos(pos);
        guitest::pump();
        caps.push_back(fader.capPos);
        const juce::Image shot = fader.createComponentSnapshot(fader.getLocalBounds());
        std::vector<juce::uint32> column;
        for (int y = 0; y < shot.getHeight(); ++y) column.push_back(shot.getPixelAt(16, y).getARGB());
        pictures.insert(column);
    }
    EXPECT_EQ(caps, (std::vector<float>{0.0f, 29.0f, 57.0f}));
    EXPECT_EQ(pictures.size(), 3u);

    // Dragged over its whole range, the fader gives the three speeds and no fourth place.
    std::set<int> speeds;
    std::set<float> places;
    for (double v = fader.getMinimum(); v <= fader.getMaximum(); v += 1.0)
    {
        fader.setValue(v, juce::sendNotificationSync);
        guitest::pump();
        speeds.insert(sw->getPos());
        places.insert(fader.capPos);
    }
    EXPECT_EQ(speeds, (std::set<int>{0, 1, 2}));
    EXPECT_EQ(places.size(), 3u);
}

TEST_F(FxModPitchTest, TremoloEnvelopeSplitsTheGraphByTheThreeTimes)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    struct Case
    {
        float a, h, r;
        std::array<int, 4> x;
    };
    const Case cases[] = {{100, 100, 100, {820, 874, 928, 982}},
                          // ATTACK alone moves the two inner corners; the end stays at the right.
                          {1000, 100, 100, {820, 956, 969, 982}},
                          {10, 100, 100, {820, 827, 905, 983}},
                          // Nothing to divide by, or no time at all: a flat graph.
                          {0, 0, 0, {820, 820, 820, 820}},
                          {nan, 10, 10, {820, 820, 820, 820}},
                          {inf, 10, 10, {820, 820, 820, 820}}};
    for (const Case& c : cases) EXPECT_EQ(FxTremolo::envelope(c.a, c.h, c.r), c.x) << c.a << " " << c.h;

    FxTremolo page;
    ASSERT_TRUE(useModel(6, 35));
    for (int s : {FxTremolo::attackSlot, FxTremolo::holdSlot, FxTremolo::releaseSlot})
        slot(6, s)->set(100.0f);
    show(page, 5, 35);
    auto* recorder = new guitest::RepaintRecorder;
    page.setCachedComponentImage(recorder);
    slot(5, FxTremolo::attackSlot)->set(1000.0f);
    slot(5, FxTremolo::holdSlot)->set(100.0f);
    slot(5, FxTremolo::releaseSlot)->set(100.0f);
    guitest::pump();
    EXPECT_EQ(page.x, (std::array<int, 4>{820, 956, 969, 982}));
    // The graph repaints its own area; the knobs of the times repaint themselves.
    std::vector<juce::Rectangle<int>> own;
    for (const auto& a : recorder->areas)
        if (a != guitest::RepaintRecorder::everything && page.getComponentAt(a.getCentre()) == &page)
            own.push_back(a);
    ASSERT_FALSE(own.empty());
    for (const auto& a : own) EXPECT_EQ(a, FxTremolo::graphArea) << a.toString();
    // Another unit shows its own graph at once, before any of its times changes.
    page.setFxIndex(6);
    page.setParams(nullptr, unit(6)->slots);
    EXPECT_EQ(page.x, (std::array<int, 4>{820, 874, 928, 982}));
    page.setCachedComponentImage(nullptr);
    // The hold block is drawn between the two grey lines, nothing above it.
    const juce::Image shot = page.createComponentSnapshot(page.getLocalBounds());
    const juce::Image back = gui_modules::Pictures::get("TremoloRGB_png");
    EXPECT_NE(shot.getPixelAt(900, 150), back.getPixelAt(900, 150));
    EXPECT_EQ(shot.getPixelAt(900, 100), back.getPixelAt(900, 100));
}

TEST_F(FxModPitchTest, TremoloTimesAllZeroDrawAFlatGraph)
{
    // The model's times never reach 0; parameters of the page's own stand in for a unit whose do.
    std::vector<std::unique_ptr<ncl::CparInt>> times;
    std::array<ncl::Cpar*, 40> slots{};
    for (int s : {FxTremolo::attackSlot, FxTremolo::holdSlot, FxTremolo::releaseSlot})
    {
        times.push_back(std::make_unique<ncl::CparInt>(nullptr, "", nullptr, 0, 0, 1));
        slots[static_cast<size_t>(s)] = times.back().get();
    }
    FxTremolo page;
    host.add(page);
    page.setParams(nullptr, slots.data());
    guitest::pump();
    EXPECT_EQ(page.x, (std::array<int, 4>{820, 820, 820, 820}));
    const juce::Image shot = page.createComponentSnapshot(page.getLocalBounds());
    const juce::Image back = gui_modules::Pictures::get("TremoloRGB_png");
    EXPECT_EQ(shot.getPixelAt(900, 150), back.getPixelAt(900, 150));
    // A time set later lays the graph out.
    times[1]->setPos(1);
    guitest::pump();
    EXPECT_EQ(page.x, (std::array<int, 4>{820, 820, 984, 984}));
}

TEST_F(FxModPitchTest, MeterPacketsLeaveTheTremoloAlone)
{
    FxTremolo page;
    show(page, 2, 35);
    const std::array<int, 4> before = page.x;
    auto* recorder = new guitest::RepaintRecorder;
    page.setCachedComponentImage(recorder);
    recorder->areas.clear();
    for (int level : {0, -12 * dB, -120 * dB, 6 * dB})
    {
        levels(2, level, level);
        tick();
    }
    EXPECT_TRUE(recorder->areas.empty());
    EXPECT_EQ(page.x, before);
    // The page's own listeners with another id change nothing either.
    page.listener_callback(FxModelBase::meterTickId, nullptr);
    page.listener_callback(3, nullptr);
    EXPECT_TRUE(recorder->areas.empty());
    page.setCachedComponentImage(nullptr);
}

TEST_F(FxModPitchTest, StereoPitchDisplaysShowWholeNumbersUnderTheirCaptions)
{
    FxStereoPitch page;
    show(page, 7, 24);
    const char* const captions[] = {"SEMI", "CENTS", "MS"};
    const int slots[] = {FxStereoPitch::semitonesSlot, FxStereoPitch::centSlot, FxStereoPitch::delaySlot};
    for (size_t g = 0; g < FxStereoPitch::readouts; ++g)
    {
        EXPECT_STREQ(page.captions[g]->text.c_str(), captions[g]) << g;
        EXPECT_EQ(page.values[g]->param, slot(7, slots[g])) << g;
        EXPECT_EQ(page.values[g]->getPosition(), juce::Point<int>(212 + 216 * static_cast<int>(g), 52));
        EXPECT_EQ(page.captions[g]->getPosition(), juce::Point<int>(336 + 216 * static_cast<int>(g), 92));
    }
    struct Case
    {
        int slot;
        float value;
        // The magnitude shown, its sign, and the frames of the three cells (0 blank, 1 + digit).
        int number;
        bool negative;
        std::array<int, 3> cells;
    };
    const Case cases[] = {{FxStereoPitch::semitonesSlot, -7.0f, 7, true, {11, 0, 8}},
                          {FxStereoPitch::semitonesSlot, 12.0f, 12, false, {0, 2, 3}},
                          {FxStereoPitch::centSlot, 33.0f, 33, false, {0, 4, 4}},
                          {FxStereoPitch::centSlot, 0.0f, 0, false, {0, 0, 1}},
                          {FxStereoPitch::delaySlot, 123.0f, 123, false, {2, 3, 4}},
                          {FxStereoPitch::delaySlot, 500.0f, 500, false, {6, 1, 1}}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::to_string(c.slot) + " " + std::to_string(c.value));
        slot(7, c.slot)->set(c.value);
        guitest::pump();
        const gui_modules::Fx7Segment& d = *page.values[static_cast<size_t>(c.slot)];
        EXPECT_EQ(d.number, c.number);
        EXPECT_EQ(d.pointPos, 0);
        EXPECT_EQ(d.value < 0.0f, c.negative);
        for (int cell = 0; cell < 3; ++cell)
            EXPECT_EQ(d.cellFrame(cell), c.cells[static_cast<size_t>(cell)]) << cell;
    }
    // Turning a knob shows its value at once: step 17 of SEMITONES (-12..12) is +5.
    gui_modules::FxRotary& semitones = page.knob(1);
    semitones.setValue(17.0, juce::sendNotificationSync);
    guitest::pump();
    EXPECT_FLOAT_EQ(slot(7, FxStereoPitch::semitonesSlot)->value.load(), 5.0f);
    EXPECT_EQ(page.values[0]->number, 5);
    // Another unit's values show at once, under the same captions.
    ASSERT_TRUE(useModel(6, 24));
    slot(6, FxStereoPitch::delaySlot)->set(250.0f);
    page.setFxIndex(6);
    page.setParams(nullptr, unit(6)->slots);
    EXPECT_EQ(page.values[2]->number, 250);
    EXPECT_STREQ(page.captions[2]->text.c_str(), "MS");
}

TEST_F(FxModPitchTest, SubOctaverLampShowsTheInsertOnly)
{
    const auto ins = insertSwitch();
    FxSubOctaver page;
    show(page, 9, 46, ins.get());
    const gui_modules::FxButton& lamp = page.button(FxSubOctaver::insertLamp);
    EXPECT_EQ(lamp.getBounds(), juce::Rectangle<int>(383, 159, 24, 24));
    const juce::Image led = gui_modules::Pictures::get("SuboctaverLED1_2X20Y20H40_png");
    // The centre of the lamp on the page, and of each frame of its picture.
    const juce::Point<int> centre = lamp.getBounds().getCentre();
    ASSERT_NE(led.getPixelAt(20, 20), led.getPixelAt(60, 20));
    for (int inserted : {0, 1, 0})
    {
        ins->setPos(inserted);
        guitest::pump();
        const juce::Image shot = page.createComponentSnapshot(page.getLocalBounds());
        EXPECT_EQ(shot.getPixelAt(centre.x, centre.y), led.getPixelAt(inserted == 0 ? 20 : 60, 20))
            << inserted;
    }
    // It takes no clicks: the page lies under the pointer, and the insert stays as it is.
    EXPECT_EQ(page.getComponentAt(centre), &page);
    guitest::click(page.button(FxSubOctaver::insertLamp));
    guitest::pump();
    EXPECT_EQ(ins->getPos(), 0);
    // RANGE steps through LOW, MID and HIGH with the knob.
    ncl::Cpar* range = slot(9, 0);
    ASSERT_EQ(range->steps(), 3);
    EXPECT_EQ(framesShown(page.knob(FxSubOctaver::rangeKnob), range).size(), 3u);
}

} // namespace fxmodpitchtest
