// The precision limiter page against a unit running its model: its LED column and its
// button-and-lamp pairs.
#include "fx_drawn_page_env.h"
#include "gui/fx/FxMeterLaws.h"
#include "gui/fx/FxPageTable.h"
#include "gui/fx/FxPrecisionLimiter.h"
#include "gui/widgets/FxButton.h"
#include "gui/widgets/FxRotary.h"
#include "gui/widgets/Pictures.h"

#include <climits>

namespace fxdynbassamptest
{
using namespace fxdrawntest;

class FxDynBassAmpTest : public FxDrawnPageTest
{
protected:
    // Whether LED j of the limiter's column shows in a shot of the page: the rows of its picture
    // that the next LED leaves uncovered, where the picture is opaque.
    static bool ledShows(const juce::Image& shot, int j)
    {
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
            const ncl::Cpar* p = nullptr;
            if (auto* k = dynamic_cast<gui_modules::FxRotary*>(&page.widget(i))) p = k->param;
            if (auto* b = dynamic_cast<gui_modules::FxButton*>(&page.widget(i))) p = b->getParam();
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
    const Case cases[] = {{0, 0},    {3, 0},    {4, 1},       {6, 1},       {19, 3},       {124, 19},
                          {125, 20}, {128, 20}, {129, 20},    {100000, 20}, {INT_MAX, 20}, {-1, 0},
                          {-7, 0},   {-100, 0}, {INT_MIN, 0}, {64, 10}};
    for (const Case& c : cases)
    {
        // As the console reports it (offline the model keeps none).
        unit(2)->rtnValue[0] = c.value;
        tick();
        EXPECT_EQ(page.leds, c.leds) << c.value;
        const juce::Image shot = page.createComponentSnapshot(page.getLocalBounds());
        for (int j = 0; j < fxlaws::columnLeds; ++j)
            EXPECT_EQ(ledShows(shot, j), j < c.leds) << c.value << " " << j;
    }
    unit(2)->rtnValue[0] = 0;
}

TEST_F(FxDynBassAmpTest, LimiterRepaintsItsColumnOnlyWhenTheCountChanges)
{
    FxPrecisionLimiter page;
    show(page, 2, 28);
    tick();
    auto* recorder = new guitest::RepaintRecorder;
    page.setCachedComponentImage(recorder);
    recorder->areas.clear();
    for (int value : {6, 6, 7, 128, 500, 0, 0})
    {
        unit(2)->rtnValue[0] = value;
        tick();
    }
    EXPECT_EQ(recorder->areas, std::vector<juce::Rectangle<int>>(3, page.ledColumn()));
    page.setCachedComponentImage(nullptr);
    // A hidden page reads nothing.
    page.setVisible(false);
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
    page.setParams(nullptr, nullptr);
}

TEST_F(FxDynBassAmpTest, PageTableBuildsTheDynamicsBassAndAmpPages)
{
    struct Case
    {
        int code;
        bool (*is)(FxModelBase*);
        bool metered;
    };
    const Case cases[] = {
        {28, [](FxModelBase* p) { return dynamic_cast<FxPrecisionLimiter*>(p) != nullptr; }, true},
    };
    for (const Case& c : cases)
    {
        auto made = fxpages::factory(c.code)(false);
        ASSERT_NE(made, nullptr);
        EXPECT_TRUE(c.is(made.get())) << c.code;
        show(*made, 7, c.code);
        EXPECT_EQ(made->meterSource() != nullptr, c.metered) << c.code;
        made->setVisible(false);
        EXPECT_EQ(made->meterSource(), nullptr) << c.code;
    }
}

} // namespace fxdynbassamptest
