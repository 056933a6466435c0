// The rotary speaker page against a unit running its model: its seven knobs and the three-step
// speed fader.
#include "fx_drawn_page_env.h"
#include "gui/fx/FxPageTable.h"
#include "gui/fx/FxRotarySpeaker.h"
#include "gui/models/PageWidgets.h"
#include "gui/widgets/FxFader.h"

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
    struct Case
    {
        FxTablePage* page;
        int code;
        std::vector<std::string> names;
    };
    const Case cases[] = {
        {&rotary, 33, {"lo", "hi", "bal", "mix", "dist", "dac", "hac"}},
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

} // namespace fxmodpitchtest
