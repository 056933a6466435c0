// The look of the large pickers' call-out boxes: the framework's box, shadow and all, with the
// shadow blurred only along the outline.
#include "gui/widgets/PickerLook.h"
#include "gui_test_util.h"

#include <algorithm>
#include <cstdlib>

namespace pickerlooktest
{

using gui_modules::PickerLook;

// A box around content of `size`, pointing at `target`, in a plain parent of `area`, drawn by `look`.
juce::Image drawnBox(juce::LookAndFeel& look, juce::Rectangle<int> area, juce::Point<int> size,
                     juce::Rectangle<int> target)
{
    juce::Component parent;
    parent.setBounds(area);
    juce::Component content;
    content.setSize(size.x, size.y);
    juce::CallOutBox box(content, target, &parent);
    box.setLookAndFeel(&look);
    juce::Image image(juce::Image::ARGB, box.getWidth(), box.getHeight(), true);
    {
        juce::Graphics g(image);
        box.paintEntireComponent(g, false);
    }
    box.setLookAndFeel(nullptr);
    return image;
}

// The largest difference of any channel of any pixel.
int largestDifference(const juce::Image& a, const juce::Image& b)
{
    if (a.getBounds() != b.getBounds()) return 256;
    const juce::Image::BitmapData da(a, juce::Image::BitmapData::readOnly);
    const juce::Image::BitmapData db(b, juce::Image::BitmapData::readOnly);
    int largest = 0;
    for (int y = 0; y < a.getHeight(); ++y)
        for (int x = 0; x < a.getWidth(); ++x)
        {
            const juce::PixelARGB p = *reinterpret_cast<const juce::PixelARGB*>(da.getPixelPointer(x, y));
            const juce::PixelARGB q = *reinterpret_cast<const juce::PixelARGB*>(db.getPixelPointer(x, y));
            for (auto [u, v] : {std::pair{p.getAlpha(), q.getAlpha()}, std::pair{p.getRed(), q.getRed()},
                                std::pair{p.getGreen(), q.getGreen()}, std::pair{p.getBlue(), q.getBlue()}})
                largest = std::max(largest, std::abs(int(u) - int(v)));
        }
    return largest;
}

struct Outline
{
    const char* name;
    juce::Point<int> size;
    juce::Rectangle<int> target;
};

// The pickers' sizes with the arrow on each side, and a box too small to have a whole inside.
const Outline outlines[] = {
    {"arrow up", {1088, 616}, {700, 10, 60, 30}},  {"arrow down", {1148, 712}, {300, 900, 60, 30}},
    {"arrow left", {600, 400}, {10, 400, 30, 40}}, {"arrow right", {600, 400}, {1500, 300, 30, 40}},
    {"small", {20, 12}, {700, 300, 30, 20}},
};

TEST(PickerLook, DrawsTheFrameworksBoxAndShadow)
{
    guitest::startGui();
    juce::LookAndFeel_V4 framework;
    PickerLook picker;
    const juce::Rectangle<int> area(0, 0, 1600, 1000);
    for (const Outline& o : outlines)
    {
        SCOPED_TRACE(o.name);
        const juce::Image expected = drawnBox(framework, area, o.size, o.target);
        const juce::Image drawn = drawnBox(picker, area, o.size, o.target);
        // Rounding where the blurred bands meet the filled inside.
        EXPECT_LE(largestDifference(drawn, expected), 2);
    }
}

// The shadow alone, which the box's body mostly hides: the framework's shadow of a box's outline,
// drawn anew when the outline changes and from what was kept when it comes again.
TEST(PickerLook, DrawsTheFrameworksShadow)
{
    const juce::Rectangle<int> box(0, 0, 1188, 752);
    const juce::Rectangle<int> inside = box.reduced(20);
    const juce::Point<float> arrows[] = {{594.0f, 0.0f}, {594.0f, 0.0f},    {594.0f, 752.0f},
                                         {0.0f, 376.0f}, {1188.0f, 376.0f}, {594.0f, 0.0f}};
    PickerLook look;
    for (const juce::Point<float> tip : arrows)
    {
        SCOPED_TRACE(tip.toString());
        juce::Path outline;
        outline.addBubble(inside.toFloat().expanded(4.5f), box.toFloat(), tip, 9.0f, 14.0f);
        juce::Image expected(juce::Image::ARGB, box.getWidth(), box.getHeight(), true);
        juce::Image drawn(juce::Image::ARGB, box.getWidth(), box.getHeight(), true);
        {
            juce::Graphics g(expected);
            juce::DropShadow(juce::Colours::black.withAlpha(0.7f), 8, {0, 2}).drawForPath(g, outline);
        }
        {
            juce::Graphics g(drawn);
            look.drawShadow(g, outline, inside, 9.0f);
        }
        EXPECT_LE(largestDifference(drawn, expected), 1);
    }
}

// The body's shadow, blurred ahead of the first box, serves every box of its size wherever its arrow
// points; a box of another size has its own.
TEST(PickerLook, BlursTheBodyOnceForEveryBoxOfItsSize)
{
    guitest::startGui();
    juce::LookAndFeel_V4 framework;
    PickerLook picker;
    const juce::Point<int> size(1088, 616);
    picker.prepareShadow(size);
    EXPECT_EQ(picker.bodiesBlurred(), 1);
    const juce::Rectangle<int> area(0, 0, 1600, 1000);
    const juce::Rectangle<int> targets[] = {
        {700, 10, 60, 30}, {200, 10, 60, 30}, {300, 900, 60, 30}, {10, 400, 30, 40}, {1500, 300, 30, 40}};
    for (const juce::Rectangle<int>& target : targets)
    {
        SCOPED_TRACE(target.toString());
        const juce::Image drawn = drawnBox(picker, area, size, target);
        EXPECT_LE(largestDifference(drawn, drawnBox(framework, area, size, target)), 2);
        EXPECT_EQ(picker.bodiesBlurred(), 1);
    }
    drawnBox(picker, area, {600, 400}, targets[0]);
    EXPECT_EQ(picker.bodiesBlurred(), 2);
}

// The blur is what a large box costs: the body's covers only bands along the outline, however large
// the box, and each box's own only the part around its arrow.
TEST(PickerLook, BlursOnlyAlongTheOutlineAndAroundTheArrow)
{
    juce::Path outline;
    const juce::Rectangle<int> box(0, 0, 1188, 752);
    const juce::Rectangle<int> inside = box.reduced(20);
    outline.addBubble(inside.toFloat().expanded(4.5f), box.toFloat(), {594.0f, 0.0f}, 9.0f, 14.0f);
    double blurred = 0;
    for (const juce::Rectangle<int>& band : PickerLook::blurredBands(outline, inside))
        blurred += double(band.getWidth()) * band.getHeight();
    const juce::Rectangle<int> arrow = PickerLook::arrowPart(outline, inside);
    EXPECT_TRUE(arrow.contains(juce::Point<int>(594, 2))) << arrow.toString();
    EXPECT_LT(double(arrow.getWidth()) * arrow.getHeight(), 100.0 * 100.0);
    const double perimeter = 2.0 * (box.getWidth() + box.getHeight());
    EXPECT_LT(blurred, 60.0 * perimeter);
    EXPECT_LT(blurred, 0.25 * box.getWidth() * box.getHeight());
}

} // namespace pickerlooktest
