// The precision limiter, psycho bass and UK rock amp pages against units running their models: the
// limiter's LED column and its button-and-lamp pairs, the bass needles, the amp's CAB SIM switch and
// lamp.
#include "fx_drawn_page_env.h"
#include "gui/fx/FxMeterLaws.h"
#include "gui/fx/FxPageTable.h"
#include "gui/fx/FxPrecisionLimiter.h"
#include "gui/fx/FxPsychoBass.h"
#include "gui/fx/FxUkRock.h"
#include "gui/widgets/FxButton.h"
#include "gui/widgets/FxRotary.h"
#include "gui/widgets/Pictures.h"

#include <climits>

namespace fxdynbassamptest
{
using namespace fxdrawntest;

// Two helpers serve the page tests here: ledShows compares a snapshot with the LED picture pixel
// by pixel, so that what is painted is tested apart from the page's own count, and boundNames
// turns a page's bindings into a list that can be compared in one go.
class FxDynBassAmpTest : public FxDrawnPageTest
{
protected:
    // Whether LED j of the limiter's column shows in a shot of the page: the rows of its picture
    // that the next LED leaves uncovered, where the picture is opaque.
    static bool ledShows(const juce::Image& shot, int j)
    {
        // LED j starts ledStep * j below ledY, so j counts downwards from the top. Only ledStep
        // rows are compared, since the next LED may cover the rest, and only fully opaque pixels,
        // since a blended one would not equal the picture's colour.
        const juce::Image led = gui_modules::Pictures::get("PrecisionLED1_1X16Y7_png");
        const int y0 = FxPrecisionLimiter::ledY + FxPrecisionLimiter::ledStep * j;
        for (int y = 0; y < FxPrecisionLimiter::ledStep; ++y)
            for (int x = 0; x < led.getWidth(); ++x)
            {
                const juce::Colour want = led.getPixelAt(x, y);
                if (want.getAlpha() == 255 && shot.getPixelAt(FxPrecisionLimiter::ledX + x, y0 + y) != want)
                    return false;
            }
        return true;
    }

    // The names of the parameters a table page's widgets are bound to, in the table's order ("-"
    // for none, "ins" for the insert's switch).
    static std::vector<std::string> boundNames(const FxTablePage& page, const ncl::Cpar* ins)
    {
        std::vector<std::string> names;
        for (size_t i = 0; i < page.size(); ++i)
        {
            // At most one of the two casts is expected to match, and a failed cast leaves p as it
            // was. A widget that is neither knob nor button therefore stays null and is listed as
            // "-".
            const ncl::Cpar* p = nullptr;
            if (auto* k = dynamic_cast<gui_modules::FxRotary*>(&page.widget(i))) p = k->param;
            if (auto* b = dynamic_cast<gui_modules::FxButton*>(&page.widget(i))) p = b->getParam();
            // Null is tested before ins, so an unbound widget reads "-" even when the caller
            // passes no insert switch.
            names.emplace_back(p == nullptr ? "-" : p == ins ? "ins" : p->name.load());
        }
        return names;
    }
};

TEST_F(FxDynBassAmpTest, LimiterLightsOneLedPerGainReductionStepFromTheTopAndNeverMoreThanTwenty)
{
    FxPrecisionLimiter page;
    show(page, 2, 28);
    EXPECT_TRUE(page.ledColumn().contains(juce::Rectangle<int>(489, 66, 24, 218)));
    struct Case
    {
        int value, leds;
    };
    // The counts match value * 20 / 128 rounded to the nearest whole LED: 3 gives 0.47 and none, 4
    // gives 0.63 and one, 124 gives 19.4 and nineteen, 125 gives 19.5 and twenty. Negative values
    // light nothing, and the extremes must not overflow on the way to the limits.
    const Case cases[] = {{0, 0},    {3, 0},    {4, 1},       {6, 1},       {19, 3},       {124, 19},
                          {125, 20}, {128, 20}, {129, 20},    {100000, 20}, {INT_MAX, 20}, {-1, 0},
                          {-7, 0},   {-100, 0}, {INT_MIN, 0}, {64, 10}};
    for (const Case& c : cases)
    {
        // As the console reports it (offline the model keeps none).
        unit(2)->rtnValue[0] = c.value;
        tick();
        EXPECT_EQ(page.leds, c.leds) << c.value;
        // The snapshot is checked for every LED, the dark ones too, so a count that is right but
        // painted from the wrong end fails.
        const juce::Image shot = page.createComponentSnapshot(page.getLocalBounds());
        for (int j = 0; j < fxlaws::columnLeds; ++j)
            EXPECT_EQ(ledShows(shot, j), j < c.leds) << c.value << " " << j;
    }
    // TearDown resets levels and the model but not rtnValue, so the test clears it itself.
    unit(2)->rtnValue[0] = 0;
}

TEST_F(FxDynBassAmpTest, LimiterRepaintsItsColumnOnlyWhenTheCountChanges)
{
    FxPrecisionLimiter page;
    show(page, 2, 28);
    // One packet settles the page before recording starts, so that the areas collected below come
    // from the values alone.
    tick();
    // The page takes ownership of the recorder through setCachedComponentImage; setting nullptr
    // later deletes it, so its areas have to be read before that.
    auto* recorder = new guitest::RepaintRecorder;
    page.setCachedComponentImage(recorder);
    recorder->areas.clear();
    // These values mean 1, 1, 1, 20, 20, 0 and 0 LEDs, which is three changes from the starting 0,
    // and hence three repaints of exactly the column.
    for (int value : {6, 6, 7, 128, 500, 0, 0})
    {
        unit(2)->rtnValue[0] = value;
        tick();
    }
    EXPECT_EQ(recorder->areas, std::vector<juce::Rectangle<int>>(3, page.ledColumn()));
    page.setCachedComponentImage(nullptr);
    // A hidden page reads nothing.
    page.setVisible(false);
    // 128 would light all twenty LEDs, so a count still at 0 shows that the packet was ignored.
    unit(2)->rtnValue[0] = 128;
    tick();
    EXPECT_EQ(page.leds, 0);
    unit(2)->rtnValue[0] = 0;
}

TEST_F(FxDynBassAmpTest, LimiterButtonsAndTheirLampsChangeTogether)
{
    const auto ins = insertSwitch();
    FxPrecisionLimiter page;
    show(page, 2, 28, ins.get());
    // Each button shares its parameter with its lamp, which is why "again" and "ins" appear twice;
    // a click on the button reaches the lamp through that parameter.
    EXPECT_EQ(boundNames(page, ins.get()), (std::vector<std::string>{"again", "again", "gin", "gout", "sqz",
                                                                     "knee", "att", "rel", "ins", "ins"}));
    struct Case
    {
        const char* what;
        size_t button, lamp;
        ncl::Cpar* p;
        juce::Point<int> buttonAt, lampAt;
    };
    const Case cases[] = {{"auto gain",
                           FxPrecisionLimiter::autoGain,
                           FxPrecisionLimiter::autoGainLamp,
                           slot(2, 4),
                           {244, 223},
                           {251, 188}},
                          {"insert",
                           FxPrecisionLimiter::insertButton,
                           FxPrecisionLimiter::insertLamp,
                           ins.get(),
                           {931, 85},
                           {938, 50}}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        gui_modules::FxButton& button = page.button(c.button);
        gui_modules::FxButton& lamp = page.button(c.lamp);
        EXPECT_EQ(button.getPosition(), c.buttonAt);
        EXPECT_EQ(lamp.getPosition(), c.lampAt);
        EXPECT_NE(page.getComponentAt(lamp.getBounds().getCentre()), &lamp) << "the lamp takes no clicks";
        // Both values are read before the first click, so the loop expects the flipped position
        // and then the original one: from 0 it expects 1, then 0.
        for (int expected : {1 - c.p->getPos(), c.p->getPos()})
        {
            guitest::clickAndWait(button);
            guitest::pump();
            EXPECT_EQ(c.p->getPos(), expected);
            EXPECT_EQ(button.getToggleState(), expected == 1);
            EXPECT_EQ(lamp.getToggleState(), expected == 1);
            // Both show their first frame while on.
            EXPECT_TRUE(button.offFrameWhenLit);
            EXPECT_TRUE(lamp.offFrameWhenLit);
        }
    }
    // Unbinds the page from the switch and the slots while they still exist.
    page.setParams(nullptr, nullptr);
}

TEST_F(FxDynBassAmpTest, PsychoBassNeedlesRestAt157RiseAtOnceAndFallThreePercentPerPacket)
{
    struct Case
    {
        int level, target;
    };
    // Upright at -23 dB; the scale bends at -43 dB, the upper side taking the bend itself.
    const Case cases[] = {{-23 * dB, 668}, {0, 1177},       {-1, 1177},       {3 * dB, 1178},
                          {-6 * dB, 1044}, {-40 * dB, 291}, {-43 * dB, 224},  {-44 * dB, 221},
                          {-63 * dB, 158}, {-64 * dB, 157}, {-120 * dB, 157}, {INT_MIN, 157},
                          {INT_MAX, 1178}};
    for (const Case& c : cases) EXPECT_EQ(FxPsychoBass::needleTarget(c.level), c.target) << c.level;

    FxPsychoBass page;
    show(page, 5, 30);
    levels(5, -120 * dB, -120 * dB);
    tick();
    EXPECT_EQ(page.needles[0].position, 157);
    EXPECT_EQ(page.needles[1].position, 157);
    // Each needle follows its own side at once.
    levels(5, 0, -23 * dB);
    tick();
    EXPECT_EQ(page.needles[0].position, 1177);
    EXPECT_EQ(page.needles[1].position, 668);
    auto* recorder = new guitest::RepaintRecorder;
    page.setCachedComponentImage(recorder);
    recorder->areas.clear();
    levels(5, -120 * dB, -120 * dB);
    // The fall is 3 % of the whole position, not of the distance to the rest, and the fraction is
    // kept: 1177 becomes 1141.69 and then 1107.44, shown as 1141 and 1107, whereas falling from
    // the truncated 1141 would show 1106.
    const int falls[][2] = {{1141, 647}, {1107, 628}, {1074, 609}, {1041, 591}};
    for (const auto& f : falls)
    {
        tick();
        EXPECT_EQ(page.needles[0].position, f[0]);
        EXPECT_EQ(page.needles[1].position, f[1]);
    }
    // Both needles move on each of the four packets, yet each packet asks for the shared window
    // once, not once per needle.
    EXPECT_EQ(recorder->areas, std::vector<juce::Rectangle<int>>(4, FxPsychoBass::needleArea));
    // Down to the rest and no lower; resting needles repaint nothing.
    for (int i = 0; i < 200; ++i) tick();
    EXPECT_EQ(page.needles[0].position, 157);
    EXPECT_EQ(page.needles[1].position, 157);
    recorder->areas.clear();
    tick();
    EXPECT_TRUE(recorder->areas.empty());
    page.setCachedComponentImage(nullptr);
}

TEST_F(FxDynBassAmpTest, PsychoBassDrawsEachNeedleFromItsOwnPivotInsideItsWindow)
{
    FxPsychoBass page;
    show(page, 5, 30);
    const juce::Image before = page.createComponentSnapshot(page.getLocalBounds());
    // The left needle leans right, the right one left: each shows on its own side only.
    levels(5, 0, -40 * dB);
    tick();
    ASSERT_EQ(page.needles[0].position, 1177);
    ASSERT_EQ(page.needles[1].position, 291);
    const juce::Image shot = page.createComponentSnapshot(page.getLocalBounds());
    // Nothing but the background lies in the window besides the needles.
    const juce::Image background = gui_modules::Pictures::get("PsychoBassRGB_png");
    // Looks at the pixel and its eight neighbours, because rounding of the tip and smoothing of
    // the line can shift the drawn needle by a pixel.
    const auto drawnNear = [&](juce::Point<int> p)
    {
        for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx)
                if (shot.getPixelAt(p.x + dx, p.y + dy) != background.getPixelAt(p.x + dx, p.y + dy))
                    return true;
        return false;
    };
    for (size_t n = 0; n < 2; ++n)
    {
        // The tip is an offset from the pivot, so the pivot is added to get a point on the page.
        // Negating x alone mirrors the needle about the upright, where a lean to the wrong side
        // would show.
        const juce::Point<int> tip = fxlaws::needleTip(FxPsychoBass::needleLength, page.needles[n].position);
        // Three quarters of the way to the tip, and the same mirrored about the upright.
        const juce::Point<int> on = FxPsychoBass::pivots[n] + tip * 3 / 4;
        const juce::Point<int> off = FxPsychoBass::pivots[n] + juce::Point<int>(-tip.x, tip.y) * 3 / 4;
        // The needle is drawn within its window, so a point outside it could not prove anything.
        ASSERT_TRUE(FxPsychoBass::needleArea.contains(on)) << n;
        EXPECT_TRUE(drawnNear(on)) << n;
        EXPECT_FALSE(drawnNear(off)) << n;
    }
    // Nothing changes outside the window.
    for (int y = 0; y < page.getHeight(); ++y)
        for (int x = 0; x < page.getWidth(); ++x)
        {
            // The window itself is skipped because the needles have moved since the first shot;
            // elsewhere any difference means a needle was painted past the edge.
            if (FxPsychoBass::needleArea.contains(x, y)) continue;
            ASSERT_EQ(shot.getPixelAt(x, y), before.getPixelAt(x, y)) << x << " " << y;
        }
}

TEST_F(FxDynBassAmpTest, UkRockCabSimSwitchAndLampAlwaysShowTheSameFrame)
{
    const auto ins = insertSwitch();
    FxUkRock page;
    show(page, 4, 41, ins.get());
    EXPECT_EQ(boundNames(page, ins.get()),
              (std::vector<std::string>{"ins", "out", "sag", "gain", "bass", "mid", "treb", "pres", "mstr",
                                        "cab", "cab"}));
    ncl::Cpar* cab = slot(4, 8);
    gui_modules::FxButton& sw = page.button(FxUkRock::cabSim);
    gui_modules::FxButton& lamp = page.button(FxUkRock::cabSimLamp);
    // Below the switch, by the end its lever goes to while the lamp is lit.
    EXPECT_EQ(lamp.getPosition(), juce::Point<int>(143, 283));
    EXPECT_NE(page.getComponentAt(lamp.getBounds().getCentre()), &lamp) << "the lamp takes no clicks";
    const juce::Image switchStrip = gui_modules::Pictures::get("UKROCK_Switch1_2X16Y25H32_png");
    const juce::Image lampStrip = gui_modules::Pictures::get("UKROCK_LED1_2X20Y20H40_png");
    // Hides the fixture's helper of the same name. It gives the frame found on the switch and on
    // the lamp, with -1 where neither frame matches, so a half-drawn or misplaced picture cannot
    // pass as either.
    const auto framesShown = [&]
    {
        const juce::Image s = sw.createComponentSnapshot(sw.getLocalBounds());
        const juce::Image l = lamp.createComponentSnapshot(lamp.getLocalBounds());
        return std::pair{showsFrame(s, switchStrip, 0)   ? 0
                         : showsFrame(s, switchStrip, 1) ? 1
                                                         : -1,
                         showsFrame(l, lampStrip, 0)   ? 0
                         : showsFrame(l, lampStrip, 1) ? 1
                                                       : -1};
    };
    // Clicks on the switch and changes from the console alike: the first frame while off.
    struct Step
    {
        const char* what;
        bool click;
        int pos;
    };
    // A click flips whatever the step before left, so the first step sets a known 0 from the
    // console. The position doubles as the expected frame for both widgets.
    const Step steps[] = {{"console off", false, 0},
                          {"click on", true, 1},
                          {"click off", true, 0},
                          {"console on", false, 1},
                          {"console off", false, 0}};
    for (const Step& st : steps)
    {
        if (st.click)
            guitest::clickAndWait(sw);
        else
            cab->setPos(st.pos);
        guitest::pump();
        EXPECT_EQ(cab->getPos(), st.pos) << st.what;
        EXPECT_EQ(framesShown(), std::pair(st.pos, st.pos)) << st.what;
    }
    // The power button is bound to the insert's switch, which starts at 0, so a single click turns
    // it to 1.
    guitest::clickAndWait(page.button(FxUkRock::power));
    EXPECT_EQ(ins->getPos(), 1);
    page.setParams(nullptr, nullptr);
}

TEST_F(FxDynBassAmpTest, PageTableBuildsTheDynamicsBassAndAmpPages)
{
    struct Case
    {
        int code;
        // Lambdas without captures convert to this plain function pointer, so each row can carry
        // its own type test.
        bool (*is)(FxModelBase*);
        bool metered;
    };
    const Case cases[] = {
        {28, [](FxModelBase* p) { return dynamic_cast<FxPrecisionLimiter*>(p) != nullptr; }, true},
        {30, [](FxModelBase* p) { return dynamic_cast<FxPsychoBass*>(p) != nullptr; }, true},
        {41, [](FxModelBase* p) { return dynamic_cast<FxUkRock*>(p) != nullptr; }, false},
    };
    for (const Case& c : cases)
    {
        auto made = fxpages::factory(c.code)(false);
        ASSERT_NE(made, nullptr);
        EXPECT_TRUE(c.is(made.get())) << c.code;
        // The page has no parent yet, so show() also adds it to the host; its destructor takes it
        // out again at the end of each round.
        show(*made, 7, c.code);
        // A shown page offers a meter source only if it is metered; once hidden, even the metered
        // pages must give null.
        EXPECT_EQ(made->meterSource() != nullptr, c.metered) << c.code;
        made->setVisible(false);
        EXPECT_EQ(made->meterSource(), nullptr) << c.code;
    }
}

} // namespace fxdynbassamptest
