// The dynamics emulation pages: what their widgets edit, the meter laws on the tick and what the
// pages paint from them, the auto rider's value captions; and, with the gate pages, the binding to
// the strip shown, ticks before any binding and what a tick repaints.
#include "dyn_model_test_env.h"
#include "gui/models/DynEmulationPages.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>

namespace
{
using namespace dynmodeltest;

// The pages whose meters move on a tick; the repaint test below has an area for each of these
// codes.
const int metered[] = {12, 9, 8, 10, 11, 2, 3, 4};
const int allCodes[] = {12, 9, 8, 10, 11, 7, 30, 31, 2, 3, 4};

TEST_F(DynModelTest, EmulationPageWidgetsEditTheirModelsParameters)
{
    // Names stand in widget order. A name given twice means that two widgets edit one parameter,
    // and "-" stands for a row without one: the rider's rows 7 to 12 are its caption labels.
    const PageBinding cases[] = {
        {12,
         {"on", "thr", "ratio", "tgt", "hld", "spd", "range", "-", "-", "-", "-", "-", "-", "thr", "tgt"}},
        {9, {"fast", "peak", "thr", "depth", "cmode", "ingain", "cpeak"}},
        {8, {"on", "$solo", "mode", "on", "$solo", "mode", "f", "range"}},
        {10, {"on", "fast", "peak", "thr", "depth"}},
        {11, {"on", "att", "sust", "g"}},
        {7, {"on", "on", "hrm", "drv", "trim", "col", "wmix"}},
        {30, {"ton", "ton", "con", "con", "tspd", "trans", "tgain", "comp", "cgain"}},
        {31, {"dag", "dag", "gr"}},
    };
    expectPagesEditTheirParameters(cases);
}

// The parameter of `old` that sits where `p` sits on `now`, or null when `p` is not `now`'s.
ncl::Cpar* twin(const ncl::Cpar* p, ae::Cdynamics* now, ae::Cdynamics* old)
{
    // The on switch and the sidechain's solo are not found through the slot array, so they are
    // compared on their own before the search.
    if (p == now->on) return old->on;
    if (p == now->sidechain->solo) return old->sidechain->solo;
    for (int k = 0; k < ae::Cdynamics::numSlots; ++k)
        if (p == now->slots[k]) return old->slots[k];
    return nullptr;
}

// Shown for another strip running the same model, every widget is bound to, and listens to, that
// strip's parameter alone.
TEST_F(DynModelTest, ARebindMovesEveryWidgetToTheNewStrip)
{
    for (int code : allCodes)
    {
        Shown shown(code, 0);
        ASSERT_NE(shown.page, nullptr) << code;
        ae::Cdynamics* old = blockFor(code, 0);
        ae::Cdynamics* now = blockFor(code, 1);
        // The second strip must run the same model before it is handed over, since the test is
        // about the page already shown being bound again and not about a change of page.
        useModel(now, code);
        shown.container.setParams(now);
        // Stops the test if the container put up another page, because the checks below are about
        // this one.
        ASSERT_EQ(shown.container.shownPage(), shown.page) << code;
        EXPECT_EQ(shown.page->dyn, now) << code;
        for (int i = 0; i < shown.page->widgetCount(); ++i)
        {
            juce::Component* w = shown.page->widget(i);
            if (dynamic_cast<juce::Label*>(w) != nullptr) continue;
            ncl::Cpar* p = boundParam(w);
            // Only whether a twin exists matters here: a widget still bound to the old strip finds
            // none among the new strip's parameters.
            EXPECT_NE(twin(p, now, old), nullptr) << code << " row " << i;
            // Binding and listening are checked apart, as a widget could edit the new strip and
            // still hear the old one. A widget that is neither knob nor button leaves this null,
            // which then differs from its parameter.
            const ncl::Cnode* heard = nullptr;
            if (auto* knob = dynamic_cast<gui_modules::FxRotary*>(w)) heard = knob->listener.get_par();
            if (auto* button = dynamic_cast<gui_modules::VexoButton*>(w)) heard = button->listener.get_par();
            EXPECT_EQ(heard, p) << code << " row " << i;
        }
    }
}

TEST_F(DynModelTest, Bdx902BarGrowsFromTheRightWhileOn)
{
    Shown shown(8);
    auto& page = dynamic_cast<DynBDX902&>(*shown.page);
    // If the lit and unlit frames had the same colour, the pixel checks below would pass whatever
    // was drawn.
    ASSERT_NE(ledColour(bdxLed, true), ledColour(bdxLed, false));
    struct Case
    {
        float x;
        bool on;
        int leds;
    };
    // The values lie on and just under the steps: 5.9 lights five and 6.0 six, 14.9 eight and 15.0
    // nine, 18.99 nine and 19.0 ten. Negative readings light none, and with the switch off even 60
    // lights none.
    const Case cases[] = {{15.0f, true, 9},  {5.9f, true, 5},   {-3.0f, true, 0},  {-0.5f, true, 0},
                          {0.0f, true, 0},   {1.0f, true, 1},   {6.0f, true, 6},   {8.0f, true, 7},
                          {10.0f, true, 8},  {14.9f, true, 8},  {18.99f, true, 9}, {19.0f, true, 10},
                          {60.0f, true, 10}, {15.0f, false, 0}, {60.0f, false, 0}};
    for (const Case& c : cases)
    {
        dyn()->on->setPos(c.on ? 1 : 0);
        // The page's reading is 20 times the gain, so x is divided here: 15 is sent as a gain of
        // 0.75.
        meters(dyn(), c.x / 20.0f);
        tick();
        EXPECT_EQ(page.leds, c.leds) << c.x << " on " << c.on;
        // Checks the last lit LED and the first unlit one. LED 0 is the rightmost, at 612, and
        // each next one is 32 further left, so LED 9 is at 324. With none lit, -1 is skipped; with
        // all ten lit, 10 is.
        for (int j : {c.leds - 1, c.leds})
            if (j >= 0 && j < 10)
            {
                EXPECT_EQ(drawnAt(page, bdxLed, 612 - 32 * j, 84), ledColour(bdxLed, j < c.leds))
                    << c.x << " on " << c.on << " led " << j;
            }
    }
    // NaN from the network lights nothing.
    meters(dyn(), std::numeric_limits<float>::quiet_NaN());
    tick();
    EXPECT_EQ(page.leds, 0);
}

TEST_F(DynModelTest, RiderScalesPointerAndActiveLamp)
{
    Shown shown(12);
    auto& page = dynamic_cast<DynRider&>(*shown.page);
    const juce::Image scale = gui_modules::Pictures::get("RiderLED1_31X20Y104H40_png");
    const juce::Image pointer = gui_modules::Pictures::get("RiderKnob1_1X32Y40H64_png");
    const char* const lamp = "RiderSwitch1_2X24Y18H48_png";
    // The frames lie side by side, each 40 wide, and this takes the middle column of one: frame 30
    // is read at 1220.
    auto scaleFrame = [&](int frame) { return scale.getPixelAt(frame * 40 + 20, 104); };
    ASSERT_NE(scaleFrame(0), scaleFrame(30));
    struct Case
    {
        float gain;
        int keyLevel;
        bool on;
        int state;
        int pointer, keyLed, sumLed;
        bool active;
    };
    // The lamp needs the switch on and a state above zero, so -1 leaves it dark. The key LED
    // follows the key level alone, while the sum LED also moves with the gain: at -54 * 512 a gain
    // of 0.2 takes it from 3 to 4.
    const Case cases[] = {
        // Key level 0 and gain 0 lie beyond the scale's top.
        {0.0f, 0, false, 0, 0, 33, 33, false},
        {0.2f, -54 * 512, true, 1, 21, 3, 4, true},
        {-0.5f, -70 * 512, true, -1, -52, -5, -10, false},
        // Truncated towards zero: -0.33 is LED 0.
        {0.0f, -60 * 512, false, 1, 0, 0, 0, false},
        {0.0f, -40 * 512, true, 0, 0, 10, 10, false},
        {0.0f, 10000, true, 2, 0, 43, 43, true},
        // NaN from the network moves nothing off its scale.
        {std::numeric_limits<float>::quiet_NaN(), 0, true, 1, 0, 33, 0, true},
    };
    for (const Case& c : cases)
    {
        dyn()->on->setPos(c.on ? 1 : 0);
        meters(dyn(), c.gain, c.state, c.keyLevel);
        tick();
        EXPECT_EQ(page.pointerOffset, c.pointer) << c.gain;
        EXPECT_EQ(page.keyLed, c.keyLed) << c.keyLevel;
        EXPECT_EQ(page.sumLed, c.sumLed) << c.keyLevel << " " << c.gain;
        EXPECT_EQ(page.active, c.active) << c.on << " " << c.state;
        const auto snap = page.createComponentSnapshot(page.getLocalBounds(), true, 1.0f);
        // The page's fields keep values beyond the scale, and only the picture is held to its 31
        // frames: 33 is drawn as frame 30 and -5 as frame 0.
        EXPECT_EQ(snap.getPixelAt(822, 166), scaleFrame(std::clamp(c.keyLed, 0, 30))) << c.keyLevel;
        EXPECT_EQ(snap.getPixelAt(975, 166), scaleFrame(std::clamp(c.sumLed, 0, 30))) << c.keyLevel;
        // The offset is subtracted, so a positive gain raises the pointer: its top edge is at 91
        // for offset 21 and at 164 for -52.
        EXPECT_EQ(snap.getPixelAt(624 + 32, 112 - c.pointer + 40), pointer.getPixelAt(32, 40)) << c.gain;
        EXPECT_EQ(drawnAt(page, lamp, 632, 278), ledColour(lamp, c.active)) << c.on << " " << c.state;
    }
}

// Takes the expected text from the parameter itself, so the caption tests hold no formatted values
// of their own.
std::string valueText(ncl::Cpar* p)
{
    Cstr<32> text;
    p->getString(&text, true, true, false);
    return text.c_str();
}

std::vector<std::string> captions(const DynModelPage& page)
{
    // Rows 7 to 12 are the caption labels, with row 7 + k showing slot k.
    std::vector<std::string> texts;
    for (int i = 7; i < 13; ++i)
        texts.push_back(dynamic_cast<juce::Label*>(page.widget(i))->getText().toStdString());
    return texts;
}

// The six captions show slots 0..5 of the strip bound, from the binding on, and follow only it.
TEST_F(DynModelTest, RiderCaptionsShowTheBoundStrip)
{
    DynRider unbound;
    EXPECT_EQ(captions(unbound), std::vector<std::string>(6, "TEXT"));

    Shown shown(12, 0);
    useModel(dyn(1), 12);
    // Set while the page still shows strip 0, so the captions cannot learn these values from a
    // change message; the binding itself has to read them.
    for (int k = 0; k < 6; ++k) dyn(1)->slots[k]->setPos(k + 1);
    guitest::settle();
    shown.container.setParams(dyn(1));
    auto expected = [&]
    {
        std::vector<std::string> texts;
        for (int k = 0; k < 6; ++k) texts.push_back(valueText(dyn(1)->slots[k]));
        return texts;
    };
    // At once, without a pump.
    EXPECT_EQ(captions(*shown.page), expected());
    // Makes sure the two strips' texts differ; otherwise captions left over from strip 0 could
    // pass the check above.
    EXPECT_NE(captions(*shown.page)[0], valueText(dyn(0)->slots[0]));

    dyn(1)->slots[2]->setPos(20);
    guitest::settle();
    EXPECT_EQ(captions(*shown.page)[2], valueText(dyn(1)->slots[2]));
    const auto before = captions(*shown.page);
    // A change on the strip left behind: a listener still attached to it would alter the third
    // caption.
    dyn(0)->slots[2]->setPos(30);
    guitest::settle();
    EXPECT_EQ(captions(*shown.page), before);
}

TEST_F(DynModelTest, ComboNeedleFollowsTheVuLawUnclampedAndItsLamp)
{
    Shown shown(9);
    auto& page = dynamic_cast<DynAuxCombo&>(*shown.page);
    // Position 1002 is the VU law's value at 0. The angle equals that of a needle resting at 500
    // with divisor 2040: 502 * pi / 2040.
    EXPECT_NEAR(gui_models::needleAngle(page.look.needle, 1002), 0.7730782, 1e-6);
    struct Needle
    {
        float gain;
        int pos;
    };
    // x = -20 x gain; beyond -40..20 the law holds its input.
    const Needle needles[] = {
        {0.0f, 1002},   {0.5f, 142},    {1.0f, 0},
        {-0.5f, 3684},  {-1.0f, 9293},  {2.0f, -2551},
        {1e30f, -2551}, {-1e30f, 9293}, {std::numeric_limits<float>::quiet_NaN(), -2551}};
    // Gain 0.5 gives x = -10 and position 142; gain -0.5 gives x = 10 and 3684. Gain 2 reaches the
    // low end at x = -40, and NaN lands there too. The position itself may be negative.
    for (const Needle& n : needles)
    {
        meters(dyn(), n.gain);
        tick();
        EXPECT_EQ(page.needlePos, n.pos) << n.gain;
    }
    const char* const led = "StressorLED2_2X12Y12H24_png";
    struct Lamp
    {
        bool on;
        int state;
        bool lit;
    };
    // The lamp lights for a state of either sign, as -3 shows, but only with the switch on.
    const Lamp lamps[] = {{true, 1, true}, {true, -3, true}, {true, 0, false}, {false, 1, false}};
    for (const Lamp& l : lamps)
    {
        dyn()->on->setPos(l.on ? 1 : 0);
        meters(dyn(), 0.0f, l.state);
        tick();
        EXPECT_EQ(page.ledLit, l.lit) << l.on << " " << l.state;
        EXPECT_EQ(drawnAt(page, led, 295, 32), ledColour(led, l.lit)) << l.on << " " << l.state;
    }
    // Off, the window is dimmed; on, it shows the meter's face.
    for (bool on : {false, true})
    {
        // No tick follows, so the change of the switch alone must redraw the window.
        dyn()->on->setPos(on ? 1 : 0);
        guitest::settle();
        EXPECT_EQ(guitest::pixelAt(page, 630, 30) == juce::Colour(CompNeedlePage::faceColour), on) << on;
    }
}

TEST_F(DynModelTest, WaveLampLightsFromOneDecibelEitherWay)
{
    Shown shown(11);
    auto& page = dynamic_cast<DynWave&>(*shown.page);
    const char* const led = "WaveLED2_2X8Y8H16_png";
    const char* const idle = "WaveLED1_2X8Y8H16_png";
    struct Case
    {
        float gain;
        bool active;
    };
    // One decibel is a gain of 0.05, as the reading is 20 times the gain; 0.049 gives 0.98 and
    // stays dark. The size counts and not the sign, and NaN lights nothing.
    const Case cases[] = {{-0.05f, true},
                          {-0.049f, false},
                          {0.05f, true},
                          {0.049f, false},
                          {0.0f, false},
                          {1e30f, true},
                          {std::numeric_limits<float>::quiet_NaN(), false}};
    for (const Case& c : cases)
    {
        meters(dyn(), c.gain);
        tick();
        EXPECT_EQ(page.active, c.active) << c.gain;
        EXPECT_EQ(drawnAt(page, led, 136, 216), ledColour(led, c.active)) << c.gain;
        // The other lamp is drawn unlit in each case, so the reading must reach only the lower
        // one.
        EXPECT_EQ(drawnAt(page, idle, 136, 104), ledColour(idle, false)) << c.gain;
    }
}

TEST_F(DynModelTest, SourceExtractorLampShowsReductionWhileOn)
{
    Shown shown(10);
    auto& page = dynamic_cast<DynPSE545&>(*shown.page);
    const char* const led = "StressorLED2_2X12Y12H24_png";
    struct Case
    {
        bool on;
        int state;
        bool lit;
    };
    const Case cases[] = {{true, 1, true}, {true, 0, false}, {false, 1, false}, {true, -1, true}};
    for (const Case& c : cases)
    {
        dyn()->on->setPos(c.on ? 1 : 0);
        // The gain stays at zero, so the lamp can only be following the state.
        meters(dyn(), 0.0f, c.state);
        tick();
        EXPECT_EQ(page.ledLit, c.lit) << c.on << " " << c.state;
        EXPECT_EQ(drawnAt(page, led, 141, 64), ledColour(led, c.lit)) << c.on << " " << c.state;
    }
}

// A page on screen but never bound: a tick with meters that would light everything changes no
// pixel.
TEST_F(DynModelTest, ATickBeforeTheFirstBindingChangesNothing)
{
    for (int code : metered)
    {
        // Made straight from the factory and not through the container, so setParams has not been
        // called on it.
        const std::unique_ptr<DynModelBase> page = DynModel::pageFactory(code)();
        guitest::Host host;
        host.add(*page);
        // Both blocks get readings because the codes cover dynamics and gate pages; a page that
        // reached for either would show it.
        for (ae::Cdynamics* d : {dyn(), gate()})
        {
            d->on->setPos(1);
            meters(d, 1.0f, 5, 0);
        }
        // The changes of the switches are dealt with before the first picture, so a difference
        // afterwards can only come from the tick.
        guitest::settle();
        const auto before = page->createComponentSnapshot(page->getLocalBounds(), true, 1.0f);
        tick();
        const auto after = page->createComponentSnapshot(page->getLocalBounds(), true, 1.0f);
        int changed = 0;
        for (int y = 0; y < before.getHeight(); ++y)
            for (int x = 0; x < before.getWidth(); ++x)
                if (before.getPixelAt(x, y) != after.getPixelAt(x, y)) ++changed;
        EXPECT_EQ(changed, 0) << code;
    }
}

TEST_F(DynModelTest, ATickRepaintsOnlyThePageMeters)
{
    using Areas = std::vector<juce::Rectangle<int>>;
    struct Case
    {
        int code;
        // Where the page's meters lie.
        Areas areas;
    };
    // Each area is in the page's own coordinates. The combo page has two, its needle window and
    // its lamp, and a repaint must fit inside one of them.
    const Case cases[] = {
        {12, {{624, 7, 400, 365}}}, {9, {{417, 24, 223, 136}, {290, 28, 36, 32}}},
        {8, {{324, 84, 316, 24}}},  {10, {{141, 64, 24, 24}}},
        {11, {{120, 200, 48, 48}}}, {2, {{102, 121, 48, 160}}},
        {3, {{396, 100, 24, 24}}},  {4, {{140, 120, 48, 180}}},
    };
    for (const Case& c : cases)
    {
        Shown shown(c.code);
        blockFor(c.code)->on->setPos(1);
        // The page owns the recorder once it is set and deletes it when null is set below, so its
        // areas must be read before that.
        auto* recorder = new guitest::RepaintRecorder;
        shown.page->setCachedComponentImage(recorder);
        guitest::settle();
        // Forgets what the binding and the switch repainted, leaving only the tick's areas.
        recorder->areas.clear();
        // A reading that moves the page's meters.
        meters(blockFor(c.code), 1.0f, 5, -6 * 256);
        tick();
        EXPECT_FALSE(recorder->areas.empty()) << c.code;
        for (const auto& area : recorder->areas)
        {
            const bool inside = std::any_of(c.areas.begin(), c.areas.end(),
                                            [&](const auto& meter) { return meter.contains(area); });
            EXPECT_TRUE(inside) << c.code << " " << area.toString();
        }
        shown.page->setCachedComponentImage(nullptr);
    }
}

} // namespace
