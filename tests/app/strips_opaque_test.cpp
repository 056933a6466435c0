// The columns of the mix view and their fields are opaque, so that painting a meter update does not
// search or paint what lies behind them; and whatever says it is opaque paints every one of its
// pixels.
#include "app/FaderChannelStrip.h"
#include "gui/strips/ChannelStrip.h"
#include "gui/widget_test_env.h"
#include "gui/widgets/VexoButton.h"

#include <functional>

namespace opaquecolumnstest
{

constexpr int width = 64;
constexpr int mixHeight = 432;
constexpr int faderHeight = 500;

// Whether the component's own paint covers all of it with opaque colour.
bool paintsEveryPixel(juce::Component& c)
{
    juce::Image image(juce::Image::ARGB, c.getWidth(), c.getHeight(), true);
    {
        juce::Graphics g(image);
        c.paint(g);
    }
    for (int y = 0; y < image.getHeight(); ++y)
        for (int x = 0; x < image.getWidth(); ++x)
            if (image.getPixelAt(x, y).getAlpha() != 255) return false;
    return true;
}

void forEachBelow(juce::Component& c, const std::function<void(juce::Component&)>& f)
{
    for (auto* child : c.getChildren())
    {
        f(*child);
        forEachBelow(*child, f);
    }
}

// Everything in the tree that is marked opaque paints every pixel.
void expectOpaqueMeansCovered(juce::Component& root, const char* name)
{
    auto check = [name](juce::Component& c)
    {
        if (c.isOpaque() && !c.getLocalBounds().isEmpty())
        {
            EXPECT_TRUE(paintsEveryPixel(c)) << name << ": " << typeid(c).name();
        }
    };
    check(root);
    forEachBelow(root, check);
}

using OpaqueColumnsTest = widgettest::EngineTest;

TEST_F(OpaqueColumnsTest, MixStripAndItsFieldsAreOpaque)
{
    ChannelStrip strip(width, mixHeight, 0, false);
    EXPECT_TRUE(strip.isOpaque());
    int fields = 0;
    for (auto* child : strip.getChildren())
    {
        // The click areas over the fields draw nothing.
        if (dynamic_cast<gui_modules::jButton*>(child) != nullptr) continue;
        ++fields;
        EXPECT_TRUE(child->isOpaque()) << typeid(*child).name();
    }
    EXPECT_GT(fields, 8);
    expectOpaqueMeansCovered(strip, "mix strip");
}

TEST_F(OpaqueColumnsTest, FaderStripIsOpaque)
{
    FaderChannelStrip strip(width, faderHeight, 0, false);
    EXPECT_TRUE(strip.isOpaque());
    expectOpaqueMeansCovered(strip, "fader strip");
}

TEST_F(OpaqueColumnsTest, HomeStripShowsWhatLiesBehindIt)
{
    ChannelStrip strip(width, mixHeight, 0, true);
    EXPECT_FALSE(strip.isOpaque());
    expectOpaqueMeansCovered(strip, "home strip");
}

} // namespace opaquecolumnstest
