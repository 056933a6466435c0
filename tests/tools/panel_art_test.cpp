// What the generated panels carry besides their faces, and what the controls' strips carry around
// them: needle meter faces with their scales, fader tracks with ticks, the graphic EQ's band names,
// knob scales in every frame, fader caps and LED segments that keep clear of what pages cut or
// overlap.
#include "Painter.h"
#include "PanelArt.h"
#include "picture_test_env.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>

namespace
{

using namespace picture_tool;

std::vector<ArtItem> artOf(const PictureEntry& e)
{
    std::vector<ArtItem> items;
    std::string error;
    EXPECT_TRUE(parseArt(e.kind, e.text, items, error)) << e.name << ": " << error;
    return items;
}

// The distinct colours of an area, alpha included.
size_t coloursIn(const juce::Image& image, juce::Rectangle<int> area)
{
    std::set<juce::uint32> seen;
    for (int y = area.getY(); y < area.getBottom(); ++y)
        for (int x = area.getX(); x < area.getRight(); ++x) seen.insert(image.getPixelAt(x, y).getARGB());
    return seen.size();
}

float brightness(const juce::Image& image, juce::Point<float> at)
{
    return image.getPixelAt(juce::roundToInt(at.x), juce::roundToInt(at.y)).getPerceivedBrightness();
}

// The darkest and the brightest pixel next to a point (a thin line drawn there lands on one of
// them whole).
juce::Range<float> brightnessAround(const juce::Image& image, juce::Point<float> at)
{
    float low = 1.0f, high = 0.0f;
    for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx)
        {
            const auto c = image.getPixelAt(juce::roundToInt(at.x) + dx, juce::roundToInt(at.y) + dy);
            const float b = c.getAlpha() == 0 ? 0.0f : c.getPerceivedBrightness();
            low = std::min(low, b);
            high = std::max(high, b);
        }
    return {low, high};
}

class PanelArt : public ::testing::Test
{
protected:
    void SetUp() override { ASSERT_TRUE(pictures().error.empty()) << pictures().error; }
};

// Every needle meter of the effect pages has a face, light behind the needle, and along the arc the
// needle sweeps a scale printed dark on it: ticks and numbers, not one colour.
TEST_F(PanelArt, NeedleMetersHaveAFaceAndAScale)
{
    struct Case
    {
        const char* picture;
        int meters;
    };
    const Case cases[] = {{"TapeMachineRGB_png", 1},
                          {"EnhancerRGB_png", 2},
                          {"VintagePlateRGB_png", 1},
                          {"TapeDelayRGB_png", 2},
                          {"PsychoBassRGB_png", 2}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.picture);
        const auto& e = entryNamed(c.picture);
        const auto image = paintPicture(e, pictures().icons);
        int meters = 0;
        for (const auto& item : artOf(e))
        {
            if (item.name != "needle") continue;
            ++meters;
            const auto& n = item.numbers;
            const juce::Rectangle<int> face{n[0], n[1], n[2], n[3]};
            const juce::Point<float> pivot{float(n[4]), float(n[5])};
            const float arc = float(n[6]) * 0.8f;
            // Light face just inside the arc, upright, where no tick stands.
            EXPECT_GT(brightness(image, pivot + juce::Point<float>(0.0f, -arc * 0.9f)), 0.7f);
            // Dark ink on the arc's top, and a many-coloured band along it: ticks and numbers.
            EXPECT_LT(brightnessAround(image, pivot + juce::Point<float>(0.0f, -arc)).getStart(), 0.4f);
            const auto band =
                face.getIntersection(juce::Rectangle<int>(n[4] - n[6] / 2, n[5] - n[6], n[6], n[6] / 3));
            EXPECT_GT(coloursIn(image, band), 20u) << band.toString();
        }
        EXPECT_EQ(meters, c.meters);
    }
}

// Fader tracks: the slot runs the whole travel of every fader, dark on the panel, with scale ticks
// beside it; the graphic EQ prints its 31 band frequencies above them and its dB scale.
TEST_F(PanelArt, FaderTracksRunTheWholeTravelWithTheirScales)
{
    struct Case
    {
        const char* picture;
        int tracks;
        std::vector<std::string> texts; // some of the words printed
    };
    const Case cases[] = {
        {"StandardReverbRGB_png", 6, {"0", "5", "10"}},
        {"GEQRGB_png", 32, {"20", "1k", "12.5k", "20k", "+15", "0", "-15"}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.picture);
        const auto& e = entryNamed(c.picture);
        const auto image = paintPicture(e, pictures().icons);
        const auto panel = image.getPixelAt(2, e.height / 2).getPerceivedBrightness();
        int tracks = 0;
        for (const auto& item : artOf(e))
        {
            if (item.name != "tracks") continue;
            const auto& n = item.numbers;
            for (int i = 0; i < n[3]; ++i, ++tracks)
            {
                const int x = n[0] + n[4] * i;
                for (int y = n[1]; y <= n[2]; y += 4)
                    ASSERT_LT(image.getPixelAt(x, y).getPerceivedBrightness(), 0.1f)
                        << "track " << i << " y " << y;
                // The top tick, beside the slot, stands out from the panel.
                EXPECT_GT(std::abs(image.getPixelAt(x - 8, n[1]).getPerceivedBrightness() - panel), 0.2f);
            }
        }
        EXPECT_EQ(tracks, c.tracks);
        std::set<std::string> printed;
        for (const auto& t : placeTexts(e)) printed.insert(t.text.toStdString());
        for (const auto& word : c.texts) EXPECT_EQ(printed.count(word), 1u) << word;
    }
    // One frequency per band; the trim is a control, whose caption is the page's.
    const auto& geq = entryNamed("GEQRGB_png");
    int bandNames = 0;
    for (const auto& t : placeTexts(geq)) bandNames += t.area.getY() < 20.0f ? 1 : 0;
    EXPECT_EQ(bandNames, 31);
}

// Every frame of every knob strip carries the same scale: its end ticks at the travel's ends, at
// the edge of the frame, are there whatever the knob's position, and stand out from the skirt.
TEST_F(PanelArt, EveryKnobFrameCarriesItsScale)
{
    int strips = 0;
    for (const auto& e : pictures().entries)
    {
        if (e.kind != "knob" || e.frames < 2) continue;
        SCOPED_TRACE(e.name);
        ++strips;
        const auto image = paintPicture(e, pictures().icons);
        const float fw = float(e.frameWidth()), fh = float(e.frameHeight());
        const float half = std::min(fw, fh) * 0.49f;
        for (int k = 0; k < e.frames; ++k)
        {
            const juce::Point<float> c = e.vertical ? juce::Point<float>(fw / 2, fh * (float(k) + 0.5f))
                                                    : juce::Point<float>(fw * (float(k) + 0.5f), fh / 2);
            for (float degrees : {-135.0f, 135.0f})
            {
                const float a = juce::degreesToRadians(degrees);
                const auto tick = c + juce::Point<float>(std::sin(a), -std::cos(a)) * (half * 0.88f);
                ASSERT_GT(brightnessAround(image, tick).getEnd(), 0.6f) << "frame " << k << " at " << degrees;
                // Between two ticks the skirt stays dark.
                const float b = juce::degreesToRadians(degrees * 0.9f);
                ASSERT_LT(
                    brightness(image, c + juce::Point<float>(std::sin(b), -std::cos(b)) * (half * 0.88f)),
                    0.3f)
                    << "frame " << k;
            }
        }
    }
    EXPECT_GT(strips, 100);
}

// A fader cap that says how much of its frame it fills leaves the rest clear, so that the pages
// whose travel ends nearer the fader's edge than half the picture cut nothing off; the LED
// segments of the level columns keep to their middle, so LEDs drawn closer than their size still
// stand apart.
TEST_F(PanelArt, CapsAndSegmentsKeepClearOfWhatPagesCut)
{
    struct Case
    {
        const char* picture;
        juce::Rectangle<int> filled; // what the picture may fill; the rest stays clear
    };
    const Case cases[] = {
        {"VintageReverbKnobRed_1X32Y32H64_png", {7, 18, 50, 28}},
        {"VintageReverbKnobGrey_1X32Y32H64_png", {7, 18, 50, 28}},
        {"HallReverbKnob1_1X40Y28H80_png", {10, 11, 60, 34}},
        {"GEQKnob_1X17Y27_png", {2, 7, 30, 40}},
        {"VintageRoomLED1_1X16Y7_png", {5, 4, 22, 6}},
        {"PrecisionLED1_1X16Y7_png", {5, 4, 22, 6}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.picture);
        const auto& e = entryNamed(c.picture);
        const auto image = paintPicture(e, pictures().icons);
        int inside = 0;
        for (int y = 0; y < image.getHeight(); ++y)
            for (int x = 0; x < image.getWidth(); ++x)
            {
                const int alpha = image.getPixelAt(x, y).getAlpha();
                if (c.filled.contains(x, y))
                    inside += alpha == 255 ? 1 : 0;
                else
                    ASSERT_EQ(alpha, 0) << x << "," << y;
            }
        EXPECT_GT(inside, c.filled.getWidth() * c.filled.getHeight() / 2);
    }
}

// What a background or picture may list, and the mistakes the build refuses.
TEST_F(PanelArt, ManifestArtItems)
{
    struct Case
    {
        const char* kind;
        const char* text;
        const char* error; // part of the error, or null when good
        size_t items;
    };
    const Case cases[] = {
        {"background", "needle:10,10,100,40,60,80,60", nullptr, 1},
        {"background", "tracks:50,20,200,4,30,7 scale:40,20,200,15,-15,5", nullptr, 2},
        {"background", "row:0,0,30,12,20/1k/TRIM_LEVEL", nullptr, 1},
        {"picture", "spring:0,0,786,112", nullptr, 1},
        {"picture", "deck:0,0,142,69", nullptr, 1},
        {"picture", "tape:0,0,165,85,4", nullptr, 1},
        {"picture", "plate:0,0,120,40", nullptr, 1},
        {"background", "paper:24,186,1048,144", nullptr, 1},
        {"background", "leds:68,258,32,14,20,-10,amber leds:95,258,32,14,20,-10,green", nullptr, 2},
        {"background", "leds:68,258,32,14,20,-10", "and its words", 0},
        {"fader", "cap:30,40", nullptr, 1},
        {"fader", "cap:30,40 sideways:", nullptr, 2},
        {"fader", "sideways:3", "needs 0 numbers", 0},
        {"background", "", nullptr, 0},
        {"background", "HALL", "unknown art", 0},
        {"background", "dial:1,2,3,4", "unknown art", 0},
        {"background", "needle:10,10,100,40,60,80", "needs 7 numbers", 0},
        {"background", "needle:10,10,100,40,60,80,6x", "not a number", 0},
        {"background", "row:0,0,30,12", "and its words", 0},
        {"background", "scale:40,20,200,-15,15,5", "from a higher number", 0},
        {"background", "scale:40,20,200,15,-15,0", "from a higher number", 0},
        {"background", "cap:30,40", "does not belong on a background", 0},
        {"fader", "tracks:50,20,200,4,30,7", "does not belong on a fader", 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.text);
        std::vector<ArtItem> items;
        std::string error;
        const bool ok = parseArt(c.kind, c.text, items, error);
        if (c.error != nullptr)
        {
            EXPECT_FALSE(ok);
            EXPECT_NE(error.find(c.error), std::string::npos) << error;
            continue;
        }
        EXPECT_TRUE(ok) << error;
        EXPECT_EQ(items.size(), c.items);
    }
    std::vector<ArtItem> row;
    std::string error;
    ASSERT_TRUE(parseArt("background", "row:0,0,30,12,TRIM_LEVEL/1k", row, error));
    EXPECT_EQ(row[0].words, (std::vector<std::string>{"TRIM LEVEL", "1k"}));
}

// VINTAGE ROOM's columns show every LED unlit where the page lights it: an unlit segment wherever
// the LED picture lights its bar, and the plain panel round it.
TEST_F(PanelArt, LedColumnsShowTheirDarkLedsWhereThePageLightsThem)
{
    const auto panel = paintPicture(entryNamed("VintageRoomRGB_png"), pictures().icons);
    const auto led = paintPicture(entryNamed("VintageRoomLED1_1X16Y7_png"), pictures().icons);
    constexpr int plainX = 250; // a column of the panel with nothing on it, as shaded as the rest
    for (int column : {68, 95, 160, 187})
        for (int j = 0; j < 20; ++j)
        {
            SCOPED_TRACE(testing::Message() << "column " << column << " LED " << j);
            const int y = 258 - 10 * j;
            for (int dy = 0; dy < led.getHeight(); ++dy)
                for (int dx = 0; dx < led.getWidth(); ++dx)
                {
                    const int alpha = led.getPixelAt(dx, dy).getAlpha();
                    const auto plain = panel.getPixelAt(plainX, y + dy);
                    const auto at = panel.getPixelAt(column + dx, y + dy);
                    const int apart = std::abs(at.getRed() - plain.getRed()) +
                                      std::abs(at.getGreen() - plain.getGreen()) +
                                      std::abs(at.getBlue() - plain.getBlue());
                    if (alpha == 255)
                    {
                        ASSERT_GT(apart, 40) << dx << "," << dy;
                    }
                    else if (alpha == 0 && (dx == 0 || dy == 0))
                    {
                        ASSERT_EQ(at, plain) << dx << "," << dy;
                    }
                }
        }
}

// The five pictures of the tape loop differ, so that showing them in turn makes it run.
TEST_F(PanelArt, TapeLoopPicturesDifferStepByStep)
{
    std::vector<juce::Image> steps;
    for (int k = 1; k <= 5; ++k)
        steps.push_back(
            paintPicture(entryNamed("TapeEchoTape" + std::to_string(k) + "_png"), pictures().icons));
    for (size_t a = 0; a < steps.size(); ++a)
    {
        EXPECT_GT(coloursIn(steps[a], steps[a].getBounds()), 20u) << a;
        const auto& b = steps[(a + 1) % steps.size()];
        bool differ = false;
        for (int y = 0; y < b.getHeight() && !differ; ++y)
            for (int x = 0; x < b.getWidth() && !differ; ++x)
                differ = steps[a].getPixelAt(x, y) != b.getPixelAt(x, y);
        EXPECT_TRUE(differ) << "step " << a + 1;
    }
}

} // namespace
