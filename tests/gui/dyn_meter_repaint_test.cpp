// What a meter tick repaints on the dynamics model pages: nothing when the meters read as before,
// and on a ladder only the LEDs whose state changed.
#include "dyn_model_test_env.h"
#include "gui/models/CompNeedlePage.h"

#include <functional>

namespace dynmeterrepainttest
{
using namespace dynmodeltest;

// Every model whose page paints meters.
constexpr int meteredCodes[] = {2,  3,  4,  8,  9,  10, 11, 12, 15, 16, 17, 18,
                                19, 20, 21, 22, 23, 24, 25, 26, 27, 28, 29};

// Logs what a component invalidates while this object lives, by standing in as its cached image.
// Declare it after the Shown that owns the page, so that it is destroyed first and its destructor
// still finds the component alive.
struct Recorded
{
    explicit Recorded(juce::Component& c) : component(c), recorder(new guitest::RepaintRecorder)
    {
        // The component takes ownership of the recorder; the raw pointer kept here is only for
        // reading the areas.
        component.setCachedComponentImage(recorder);
        // Taking the recorder repaints the whole.
        recorder->areas.clear();
    }
    // Clearing the cached image also deletes the recorder.
    ~Recorded() { component.setCachedComponentImage(nullptr); }
    juce::Component& component;
    guitest::RepaintRecorder* recorder;
};

TEST_F(DynModelTest, AnUnchangedMeterCostsNoRepaint)
{
    for (int code : meteredCodes)
    {
        Shown shown(code);
        ASSERT_NE(shown.page, nullptr) << code;
        blockFor(code)->on->setPos(1);
        // The key level counts in 1/256 dB, so this is -20 dB.
        meters(blockFor(code), 0.5f, 1, -20 * 256);
        // Lamps that follow a change of the gain go out on the second tick.
        tick();
        tick();
        Recorded recorded(*shown.page);
        tick();
        EXPECT_TRUE(recorded.recorder->areas.empty()) << code;
    }
}

TEST_F(DynModelTest, ALadderRepaintsOnlyTheLedsThatChanged)
{
    struct Case
    {
        int code;
        float from, to;
        // The LEDs lit at each gain, of `count`.
        int litFrom, litTo, count;
        // Two frames side by side, lit and unlit, so one LED is half the picture wide.
        const char* picture;
        // Top left corner of LED j on the page.
        std::function<juce::Point<int>(int)> at;
    };
    const Case cases[] = {
        {26, -5.0f, 0.7f, 0, 12, 16, "StressorLED1_2X12Y12H24_png",
         [](int j) {
             return juce::Point{524 - 32 * j, 44};
         }},
        {19, 0.95f, 0.1f, 5, 0, 5, "SoulLED1_2X12Y12H24_png",
         [](int j) {
             return juce::Point{180, 268 - 32 * j};
         }},
        {17, 0.1f, 1.45f, 2, 8, 8, "BdxLED1_2X12Y12H24_png",
         [](int j) {
             return juce::Point{268 - 32 * j, 68};
         }},
        {16, 0.7f, 0.85f, 12, 13, 12, "BdxLED1_2X12Y12H24_png",
         [](int j) {
             return juce::Point{708 - 32 * j, 84};
         }},
        {16, -0.1f, 0.7f, 0, 12, 12, "BdxLED1_2X12Y12H24_png",
         [](int j) {
             return juce::Point{708 - 32 * j, 84};
         }},
    };
    for (const Case& c : cases)
    {
        Shown shown(c.code);
        dyn()->on->setPos(1);
        meters(dyn(), c.from);
        tick();
        // Recording starts after the tick that painted the `from` state, so only the step to `to`
        // is logged.
        Recorded recorded(*shown.page);
        meters(dyn(), c.to);
        tick();
        const juce::Image led = gui_modules::Pictures::get(c.picture);
        const int lo = std::min(c.litFrom, c.litTo);
        // LEDs lo to hi - 1 change state. For code 17, going from 2 to 8 lit must repaint LEDs 2
        // to 7 and leave 0 and 1 alone. Capping at `count` covers 12 to 13 on a ladder of 12: lo
        // and hi are both 12, so no LED may repaint.
        const int hi = std::min(std::max(c.litFrom, c.litTo), c.count);
        for (int j = 0; j < c.count; ++j)
        {
            const juce::Rectangle<int> rect(c.at(j).x, c.at(j).y, led.getWidth() / 2, led.getHeight());
            // A repaint of the whole page counts for every LED, so it fails the test at those that
            // kept their state.
            bool repainted = false;
            for (const auto& area : recorded.recorder->areas)
                repainted =
                    repainted || area == guitest::RepaintRecorder::everything || area.intersects(rect);
            EXPECT_EQ(repainted, j >= lo && j < hi)
                << c.code << " from " << c.from << " to " << c.to << " LED " << j;
        }
    }
}

TEST_F(DynModelTest, ANeedleRepaintsWhenItsCompressorSwitchesOff)
{
    Shown shown(15);
    auto& page = dynamic_cast<CompNeedlePage&>(*shown.page);
    dyn()->on->setPos(1);
    meters(dyn(), 0.5f);
    tick();
    dyn()->on->setPos(0);
    // Repaints caused by the switch itself are delivered before recording starts; what is logged
    // belongs to the tick.
    guitest::settle();
    Recorded recorded(page);
    tick();
    bool repainted = false;
    // One area must cover the whole meter; a partial repaint does not count.
    for (const auto& area : recorded.recorder->areas)
        repainted = repainted || area.contains(page.look.meterArea);
    EXPECT_TRUE(repainted);
}

} // namespace dynmeterrepainttest
