// The dual pitch and vocal doubler pages against units running their models: the pitch page's two
// LED columns, and the doubler's drawn knobs and stepped MODE knob.
#include "core/strings.h"
#include "fx_drawn_page_env.h"
#include "gui/fx/FxDoubleVocal.h"
#include "gui/fx/FxDualPitch.h"
#include "gui/widgets/FxButton.h"
#include "gui/widgets/FxDoubleVocalRotary.h"
#include "gui/widgets/FxRotary.h"
#include "gui/widgets/Pictures.h"

#include <climits>
#include <set>

namespace fxpitchtest
{
using namespace fxdrawntest;

// The pitch test feeds levels to a unit and reads the two LED counts and their pixels after a
// meter tick. The doubler tests move a parameter through its slot and read back what the knob
// computed from it: angle, pointer, text or picture frame. The fixture adds nothing to its base,
// and each test builds its own page, so no page state passes between them.
class FxPitchDoublingTest : public FxDrawnPageTest
{
};

TEST_F(FxPitchDoublingTest, DualPitchColumnsFollowEachChannel)
{
    struct Law
    {
        int level, lit;
    };
    // A level exactly on a threshold can already belong to the lower count: -3071 gives 4 but
    // -3072 gives 3, and -7679 gives 1 but -7680 gives 0. The values around -1664 check that no
    // step lies there. The two integer extremes must clamp to 0 and 6 without overflowing on the
    // way.
    const Law laws[] = {{0, 6},      {-768, 5},   {-1536, 4},   {-1663, 4},  {-1664, 4}, {-1665, 4},
                        {-3071, 4},  {-3072, 3},  {-4608, 2},   {-6144, 1},  {-7679, 1}, {-7680, 0},
                        {-30720, 0}, {6 * dB, 6}, {INT_MIN, 0}, {INT_MAX, 6}};
    for (const Law& l : laws) EXPECT_EQ(FxDualPitch::ledCount(l.level), l.lit) << l.level;

    // Declared before the page, which later holds a pointer to it, so that it is destroyed after
    // the page.
    const auto ins = insertSwitch();
    FxDualPitch page;
    show(page, 2, 25);
    // None lit before the first packet, whatever the unit's levels.
    levels(2, 0, 0);
    // Levels of 0 would light all six LEDs in both columns, but no tick has run yet.
    EXPECT_EQ(page.lit, (std::array<int, 2>{0, 0}));
    const juce::Image green = gui_modules::Pictures::get("DualDeEsserLEDGreen1_2X12Y12H24_png");
    const juce::Image red = gui_modules::Pictures::get("DimensionLEDred1_2X12Y12H24_png");
    // The centre of LED j of a column in a snapshot, and of frame f of its picture.
    const auto ledPixel = [](const juce::Image& shot, bool right, int j)
    {
        const juce::Point<int> at = FxDualPitch::ledPosition(right, j);
        return shot.getPixelAt(at.x + 12, at.y + 12);
    };
    juce::Image shot = page.createComponentSnapshot(page.getLocalBounds());
    // The picture holds two frames side by side, each 24 pixels wide: lit first, then dark. The
    // centre of the dark one is therefore at x = 24 + 12.
    EXPECT_EQ(ledPixel(shot, false, 0), green.getPixelAt(24 + 12, 12)) << "dark before the first packet";

    auto* recorder = new guitest::RepaintRecorder;
    page.setCachedComponentImage(recorder);
    struct Case
    {
        int left, right;
        std::array<int, 2> lit;
    };
    // Unlike a column that shows the louder channel, each side keeps its own count: -1663 on the
    // left gives 4 while -3072 on the right gives 3.
    const Case cases[] = {{-1663, -3072, {4, 3}}, {-120 * dB, 0, {0, 6}}, {-6 * dB, -120 * dB, {4, 0}}};
    for (const Case& c : cases)
    {
        levels(2, c.left, c.right);
        tick();
        EXPECT_EQ(page.lit, c.lit) << c.left << " " << c.right;
    }
    recorder->areas.clear();
    tick();
    EXPECT_TRUE(recorder->areas.empty()) << "unchanged counts repaint nothing";
    // Only the left count changes, from 4 to 6, and a single repaint of meterArea is expected.
    levels(2, 0, -120 * dB);
    tick();
    EXPECT_EQ(recorder->areas, std::vector<juce::Rectangle<int>>{FxDualPitch::meterArea});
    page.setCachedComponentImage(nullptr);
    shot = page.createComponentSnapshot(page.getLocalBounds());
    EXPECT_EQ(ledPixel(shot, false, 5), red.getPixelAt(12, 12)) << "the top LED lit";
    EXPECT_EQ(ledPixel(shot, true, 0), green.getPixelAt(24 + 12, 12)) << "the right column dark";
    EXPECT_EQ(FxDualPitch::ledPosition(true, 5), juce::Point<int>(604, 199));

    // Both the lamp and the switch follow the insert; the switch toggles it.
    page.setParams(ins.get(), unit(2)->slots);
    guitest::clickAndWait(page.button(FxDualPitch::insertSwitch));
    guitest::pump();
    EXPECT_EQ(ins->getPos(), 1);
    EXPECT_TRUE(page.button(FxDualPitch::insertLamp).getToggleState());
}

TEST_F(FxPitchDoublingTest, DoublerPointerSweepsFromThirtyToThreeHundredTwentyNineDegrees)
{
    // 330 lies just outside the 30 to 329 sweep, so neither end of the range can be mistaken for
    // the state before a parameter is set.
    gui_modules::FxDoubleVocalRotary fresh(200, 140, true);
    EXPECT_EQ(fresh.valueAngle, 330) << "before its first parameter";

    FxDoubleVocal page;
    show(page, 1, 38);
    ncl::Cpar* mix = slot(1, 1);
    ASSERT_STREQ(mix->name.load(), "mix");
    gui_modules::FxDoubleVocalRotary& knob = page.arc(FxDoubleVocal::mixKnob);
    EXPECT_EQ(knob.param, mix);
    EXPECT_EQ(page.arc(FxDoubleVocal::spreadKnob).param, slot(1, 2));
    struct Case
    {
        int pos;
        int angle;
        juce::Point<int> pointer;
    };
    // Angles run clockwise from straight down, and the pointer is an offset from the centre with y
    // growing downwards. For a length of 61 at 30 degrees, x is -30.5 and y is 52.8, cut to -30
    // and 52. At 329 degrees 31.4 and 52.3 become 31 and 52.
    const Case cases[] = {{0, 30, {-30, 52}}, {mix->steps() - 1, 329, {31, 52}}};
    for (const Case& c : cases)
    {
        mix->setPos(c.pos);
        guitest::pump();
        EXPECT_EQ(knob.valueAngle, c.angle) << c.pos;
        EXPECT_EQ(knob.pointer, c.pointer) << c.pos;
        // Half of the knob's 200 by 140 size.
        EXPECT_EQ(knob.centre, juce::Point<int>(100, 70));
        // The value with its unit.
        Cstr<32> text;
        mix->getString(&text, true, true, false);
        EXPECT_EQ(knob.valueLabel.getText().toStdString(), std::string(text.c_str())) << c.pos;
        EXPECT_TRUE(knob.valueLabel.getText().endsWith("%")) << c.pos;
        EXPECT_TRUE(knob.valueLabel.isVisible());
    }
    EXPECT_EQ(gui_modules::FxDoubleVocalRotary::pointerEnd(61, 180), juce::Point<int>(0, -61))
        << "straight up";

    // At the maximum the arc passes over the top: yellow, and grey while the knob is active.
    for (bool active : {false, true})
    {
        gui_modules::setActiveControl(active ? &knob : nullptr);
        const juce::Image shot = knob.createComponentSnapshot(knob.getLocalBounds());
        // This point is 59 pixels straight above the centre, at 180 degrees. The arc covers it
        // only because the last case above left the knob at its maximum.
        const juce::Colour top = shot.getPixelAt(100, 11);
        EXPECT_EQ(top, juce::Colour(active ? col_greyscale[8] : col_fixcol[16])) << active;
    }
    // The active control is set outside the page, so it is cleared before the knob is destroyed
    // with the page.
    gui_modules::setActiveControl(nullptr);
    knob.highlight = false;
}

TEST_F(FxPitchDoublingTest, DoublerModeKnobShowsOneFramePerMode)
{
    FxDoubleVocal page;
    show(page, 1, 38);
    ncl::Cpar* mode = slot(1, 0);
    ASSERT_STREQ(mode->name.load(), "mode");
    ASSERT_EQ(mode->steps(), 5);
    // Five distinct entries mean that no two modes share a frame.
    EXPECT_EQ(framesShown(page.knob(FxDoubleVocal::modeKnob), mode), (std::set<int>{0, 1, 2, 3, 4}));
}

} // namespace fxpitchtest
