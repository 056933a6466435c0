// The decimal point of the effect pages' segment read-outs as a user sees it: a value below 1 or
// between 1 and 10 lights its point where the display's form puts it, as a mark of the digits' own
// weight, standing on their baseline.
#include "core/ncl_par.h"
#include "fx_page_test_env.h"
#include "gui/widgets/Fx7Segment.h"

#include <algorithm>
#include <string>

namespace fxsegmentpointtest
{
using namespace fxpagetest;

class FxSegmentPoint : public FxPageTest
{
};

// The read-out of `page` bound to the parameter `key`, or null.
gui_modules::Fx7Segment* displayOf(juce::Component& page, const std::string& key)
{
    for (auto* child : page.getChildren())
        if (auto* d = dynamic_cast<gui_modules::Fx7Segment*>(child);
            d != nullptr && d->isVisible() && d->param != nullptr && key == d->param->name.load())
            return d;
    return nullptr;
}

// Where the point of `d` is drawn: the large point after its cell on the wide displays, the small
// square on the others.
juce::Rectangle<int> pointArea(const gui_modules::Fx7Segment& d)
{
    const int j = d.pointPos;
    if (d.pitch == 40) return {d.xOffset + j * d.pitch - 8, d.getHeight() - 15, 8, 8};
    return {d.xOffset + j * d.pitch - 5, d.getHeight() / 2 + 11, 3, 3};
}

TEST_F(FxSegmentPoint, ValuesBelowOneAndUpToTenLightTheirPointOnTheBaseline)
{
    struct Case
    {
        int code;
        const char* page;
        const char* key;
        float value;
    };
    const Case cases[] = {
        {11, "GATED REVERB", "dcy", 0.30f}, {27, "BLUE PLATE", "dcy", 0.30f},
        {27, "BLUE PLATE", "dcy", 1.62f},   {27, "BLUE PLATE", "damp", 6410.0f},
        {8, "VINTAGE ROOM", "dcy", 0.30f},  {8, "VINTAGE ROOM", "dcy", 1.62f},
        {8, "VINTAGE ROOM", "hc", 320.0f},  {8, "VINTAGE ROOM", "hc", 6410.0f},
        {8, "VINTAGE ROOM", "lvl", 0.5f},   {8, "VINTAGE ROOM", "lmult", 0.69f},
        {8, "VINTAGE ROOM", "hmult", 1.1f},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.page << " " << c.key << " " << c.value);
        auto& page = show<FxModelBase>(c.code);
        auto* d = displayOf(page, c.key);
        ASSERT_NE(d, nullptr) << "no read-out shows the parameter";
        d->param->set(c.value);
        guitest::settle();
        ASSERT_GE(d->pointPos, 1) << "the form shows no point";

        const auto bounds = d->getBoundsInParent();
        const juce::Image seen = page.createComponentSnapshot(bounds, false);
        const auto lit = [&](int x, int y)
        { return guitest::nearColour(seen.getPixelAt(x, y), juce::Colour(d->colour), 48); };

        // The point is a mark of some weight: most of its area is lit.
        const auto point = pointArea(*d);
        int lightIn = 0, top = point.getBottom(), bottom = point.getY() - 1;
        for (int y = point.getY(); y < point.getBottom(); ++y)
            for (int x = point.getX(); x < point.getRight(); ++x)
                if (lit(x, y))
                {
                    ++lightIn;
                    top = std::min(top, y);
                    bottom = std::max(bottom, y);
                }
        EXPECT_GE(lightIn * 2, point.getWidth() * point.getHeight()) << "point " << point.toString();

        // The digits end at the point's height: the point stands on their baseline.
        const int fw = d->image.getWidth() / 12;
        int foot = -1;
        for (int c = 0; c < d->digits; ++c)
            for (int y = 0; y < bounds.getHeight(); ++y)
                for (int x = d->xOffset + c * d->pitch; x < d->xOffset + c * d->pitch + fw; ++x)
                    if (lit(x, y)) foot = std::max(foot, y);
        EXPECT_GE(foot, top) << "the digits end above the point";
        EXPECT_LE(foot, bottom + 1) << "the point lies below the digits";
    }
}

} // namespace fxsegmentpointtest
