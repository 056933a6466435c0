// The whole manifest against what the pages state of their pictures: sizes and frame counts, which
// pictures may hold words at all, lamps lit in the frames the pages light, switches that show
// positions rather than lights.
#include "IconFont.h"
#include "Manifest.h"
#include "Painter.h"
#include "picture_test_env.h"

#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <regex>
#include <set>

namespace
{

using namespace picture_tool;

struct Size
{
    int width, height, frames;
    bool operator==(const Size&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Size& s)
{
    return out << s.width << " x " << s.height << ", " << s.frames << " frames";
}

// Sizes the pages state outright, where the name's grammar would say otherwise or says nothing.
const std::map<std::string, Size>& statedSizes()
{
    static const std::map<std::string, Size> sizes{
        // Digits in the count's place that are not a count, or no count: two frames.
        {"DEQ2_Band_1X39Y19H88_png", {176, 40, 2}},
        {"DEQ2_Band_2X39Y19H88_png", {176, 40, 2}},
        {"DimensionButtonGreen_1X44Y44H88_png", {176, 88, 2}},
        {"DimensionButtonGrey_1X44Y44H88_png", {176, 88, 2}},
        {"DimensionButtonRed_1X44Y44H88_png", {176, 88, 2}},
        // Frames a pixel or two off the doubled half-sizes.
        {"DEQ_deq1X43Y19H96_png", {192, 40, 2}},
        {"DEQ_deq2X43Y19H96_png", {192, 40, 2}},
        {"DEQ_deq3X43Y19H96_png", {192, 40, 2}},
        {"SpeakerManager_DEQX43Y19H96_png", {192, 40, 2}},
        {"SpeakerManager_FILTERX43Y19H96_png", {192, 40, 2}},
        {"SpeakerManager_LIMITERX43Y19H96_png", {192, 40, 2}},
        {"STRIP_DYNX33Y19H72_png", {144, 40, 2}},
        {"STRIP_ENHX33Y19H72_png", {144, 40, 2}},
        {"STRIP_EQX33Y19H72_png", {144, 40, 2}},
        {"STRIP_GATEX33Y19H72_png", {144, 40, 2}},
        {"STRIP_LIMX33Y19H72_png", {144, 40, 2}},
        {"STRIP_LVLX33Y19H72_png", {144, 40, 2}},
        {"STRIP_TAPEX33Y19H72_png", {144, 40, 2}},
        {"STRIP_WARMX33Y19H72_png", {144, 40, 2}},
        {"LumbrixLEDX51Y49H103_png", {206, 99, 2}},
        {"MoodFilterSwitch1_2X25Y9H50_png", {100, 19, 2}},
        {"PIALEDgreenX12Y9H25_png", {50, 21, 2}},
        {"PIALEDredX12Y9H25_png", {50, 21, 2}},
        {"PIA_2wayX19Y17H38_png", {76, 33, 2}},
        {"PIA_knob_black_61X45Y50H91_png", {5551, 101, 61}},
        {"PIA_knob_white_3X45Y50H91_png", {270, 101, 3}},
        {"PIA_onoffX22Y22H45_png", {90, 43, 2}},
        {"QJLumbrixKnob1_65X76Y76H152_png", {9880, 158, 65}},
        {"SubMonsterFaderCapX52Y16_png", {104, 33, 1}},
        {"VelvetLedCorrX6Y11_png", {13, 22, 1}},
        {"VelvetLedMeterX11Y6_png", {22, 13, 1}},
        {"Velvet_Button_DeepX34Y20H67_png", {134, 43, 2}},
        {"VintagePlateKnob1_1X12Y16_png", {24, 36, 1}},
        {"ZRV3_Arrows_2X15Y8H30_png", {60, 15, 2}},
        {"busyX45Y80LA_png", {93, 160, 1}},
        {"grp_aesinX24Y28LA_png", {49, 53, 1}},
        {"grp_aesoutX24Y28LA_png", {49, 53, 1}},
        {"grp_ethcon_aX24Y28LA_png", {49, 53, 1}},
        {"grp_ethcon_bX24Y28LA_png", {49, 53, 1}},
        {"grp_ethcon_cX24Y28LA_png", {49, 53, 1}},
        {"grp_lkX24Y28LA_png", {49, 53, 1}},
        {"grp_oscillatorX24Y28LA_png", {49, 53, 1}},
        {"grp_usbX25Y24LA_png", {50, 47, 1}},
        {"grp_xlrinX24Y28LA_png", {49, 53, 1}},
        {"grp_xlroutX24Y28LA_png", {49, 53, 1}},
        // Segment strips of eleven characters and a blank.
        {"Reverb_7SegmentsLarge_11X16Y28H32_png", {384, 56, 12}},
        {"UltraTap_7Segments_11X5Y8H10_png", {120, 16, 12}},
        {"VintageRoom_7Segment_11X8Y14H16_png", {192, 28, 12}},
        // Frames and overlays of pages, sized by their layouts.
        {"ZRV3RGB_png", {1096, 624, 1}},
        {"fxBackgroundLRGBKEEP_png", {32, 336, 1}},
        {"fxBackgroundRRGBKEEP_png", {32, 336, 1}},
        {"fxBackgroundTRGBKEEP_png", {1160, 72, 1}},
        {"selectBackground_LRGBKEEP_png", {53, 704, 1}},
        {"selectBackground_RRGBKEEP_png", {53, 704, 1}},
        {"selectBackground_TRGBKEEP_png", {1264, 65, 1}},
        {"Even_Compressor_PowerRGB_png", {45, 12, 1}},
        {"LTA100_offRGB_png", {282, 118, 1}},
        {"Red_Compressor_off_png", {238, 132, 1}},
        {"SpeakerManagerLED_gn_png", {24, 6, 1}},
        {"SpeakerManagerLED_rd_png", {24, 6, 1}},
        {"TapeEchoTape1_png", {165, 85, 1}},
        {"TapeEchoTape2_png", {165, 85, 1}},
        {"TapeEchoTape3_png", {165, 85, 1}},
        {"TapeEchoTape4_png", {165, 85, 1}},
        {"TapeEchoTape5_png", {165, 85, 1}},
        {"arrowTagL_png", {18, 24, 1}},
        {"batteryFull_png", {36, 24, 1}},
        {"batteryLow_png", {36, 24, 1}},
        {"frame1_png", {208, 114, 1}},
        {"frame2_png", {208, 114, 1}},
        {"frame3_png", {208, 114, 1}},
        {"frame4_png", {208, 114, 1}},
        {"gpiojacksH45X13LA_png", {180, 53, 4}},
        {"pin32_32_png", {32, 32, 1}},
        {"specialPC_png", {32, 32, 1}},
        {"tapepath_png", {142, 33, 1}},
        {"triRight_png", {10, 10, 1}},
        {"triangleDown_png", {40, 25, 1}},
    };
    return sizes;
}

// The size a picture's name gives by the pages' grammar: frame count, half the frame's width and
// height (X, Y), the frame's pixel width (H) or height (V); a background is a whole page. `frames`
// stands in where the name carries no count: the pages state it with the picture.
std::optional<Size> sizeByName(const PictureEntry& e)
{
    if (e.kind == "background") return Size{1096, 336, 1};
    const std::string stem = e.name.substr(0, e.name.rfind("_png"));
    std::smatch m;
    if (std::regex_search(stem, m,
                          std::regex(R"((?:_(\d+)[a-z]?)?X(\d+)Y(\d+)(?:H(\d+)|V(\d+))?(?:LA)?(?:RGB)?$)")))
    {
        const int n = m[1].matched ? std::stoi(m[1]) : e.frames;
        const int fw = m[4].matched ? std::stoi(m[4]) : 2 * std::stoi(m[2]);
        const int fh = m[5].matched ? std::stoi(m[5]) : 2 * std::stoi(m[3]);
        return e.vertical ? Size{fw, fh * n, n} : Size{fw * n, fh, n};
    }
    if (std::regex_search(stem, m, std::regex(R"(V(\d+)RGB$)")))
        return Size{e.width, std::stoi(m[1]) * e.frames, e.frames};
    if (std::regex_search(stem, m, std::regex(R"((?:_(\d+))?H(\d+)$)")))
    {
        const int n = m[1].matched ? std::stoi(m[1]) : e.frames;
        return Size{std::stoi(m[2]) * n, e.height, n};
    }
    return std::nullopt;
}

class PictureManifest : public ::testing::Test
{
protected:
    void SetUp() override { ASSERT_TRUE(pictures().error.empty()) << pictures().error; }
};

// How much light a frame gives: the sum of its pixels' brightness, weighted by their cover.
double lightOf(const juce::Image& image, juce::Rectangle<int> frame)
{
    double sum = 0.0;
    for (int y = frame.getY(); y < frame.getBottom(); ++y)
        for (int x = frame.getX(); x < frame.getRight(); ++x)
        {
            const auto c = image.getPixelAt(x, y);
            sum += double(c.getBrightness()) * c.getFloatAlpha();
        }
    return sum;
}

juce::Rectangle<int> pixelFrame(const PictureEntry& e, int k)
{
    return e.vertical ? juce::Rectangle<int>(0, k * e.frameHeight(), e.frameWidth(), e.frameHeight())
                      : juce::Rectangle<int>(k * e.frameWidth(), 0, e.frameWidth(), e.frameHeight());
}

} // namespace

// Every picture whose size a page states has that size; the rest is marked as a guess.
TEST_F(PictureManifest, SizesAndFrameCountsAreThoseThePagesState)
{
    int checked = 0, guessed = 0;
    for (const auto& e : pictures().entries)
    {
        SCOPED_TRACE(e.name);
        const Size actual{e.width, e.height, e.frames};
        if (const auto it = statedSizes().find(e.name); it != statedSizes().end())
        {
            EXPECT_EQ(actual, it->second);
            ++checked;
            continue;
        }
        if (e.source == "guess")
        {
            ++guessed;
            continue;
        }
        const auto byName = sizeByName(e);
        ASSERT_TRUE(byName.has_value()) << "nothing states its size";
        EXPECT_EQ(actual, *byName);
        ++checked;
    }
    EXPECT_GT(checked, 700);
    RecordProperty("guessed", guessed);
}

// Words only in the kinds made of words, and scales printed on panels; every other picture stands
// where a page or its widget writes the caption. Checked on what the generator draws.
TEST_F(PictureManifest, NoPictureHoldsTextWhereItsPageDrawsACaption)
{
    const std::set<std::string> wordKinds{"glyphs", "sheet", "label", "device", "preview"};
    int worded = 0;
    for (const auto& e : pictures().entries)
    {
        SCOPED_TRACE(e.name);
        const auto texts = placeTexts(e);
        if (e.kind == "background" || e.kind == "picture")
        {
            // A panel prints scales only: numbers, frequencies and the meters' "VU", never a name.
            for (const auto& t : texts)
                EXPECT_TRUE(t.text == "VU" || t.text.containsOnly("+-0123456789.k"))
                    << "shows \"" << t.text << "\"";
        }
        else if (wordKinds.count(e.kind) == 0)
        {
            EXPECT_TRUE(texts.empty()) << e.kind << " shows \"" << texts.front().text << "\"";
        }
        worded += !texts.empty();
    }
    EXPECT_GT(worded, 50);

    // Pictures under buttons that write their caption beneath: the glyph keeps to the upper part,
    // so nothing of the picture lies where the caption goes.
    for (const char* name :
         {"locutX16Y16_png", "hicutX16Y16_png", "tiltX16Y16_png", "invertX24Y24_png", "delayX24Y24_png",
          "monoX24Y24_png", "grp_aesinX24Y28LA_png", "grp_ethcon_aX24Y28LA_png"})
    {
        SCOPED_TRACE(name);
        const auto& e = entryNamed(name);
        const auto image = paintPicture(e, pictures().icons);
        const int clearFrom = e.height * 70 / 100;
        EXPECT_EQ(lightOf(image, {0, clearFrom, e.width, e.height - clearFrom}), 0.0);
        EXPECT_GT(lightOf(image, {0, 0, e.width, clearFrom}), 0.0);
    }
}

// Lamps are lit in their first frame, as the pages draw their LED ladders, except where a page
// says the second is the lit one; a ladder's frames light one more LED each.
TEST_F(PictureManifest, LampsAreLitInTheFramesThePagesLight)
{
    struct Case
    {
        const char* name;
        int litFrame;
    };
    const Case cases[] = {
        {"BdxLED1_2X12Y12H24_png", 0},      {"SoulLED1_2X12Y12H24_png", 0},  {"EvenLED1_2X24Y16H48_png", 0},
        {"StressorLED1_2X12Y12H24_png", 0}, {"BlissLED2_2X12Y12H24_png", 0}, {"GatedLED1_2X16Y8H32_png", 0},
        {"PIALEDgreenX12Y9H25_png", 1},     {"PIALEDredX12Y9H25_png", 1},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        const auto& e = entryNamed(c.name);
        const auto image = paintPicture(e, pictures().icons);
        EXPECT_GT(lightOf(image, pixelFrame(e, c.litFrame)),
                  1.5 * lightOf(image, pixelFrame(e, 1 - c.litFrame)));
    }
    const auto& ladder = entryNamed("RiderLED1_31X20Y104H40_png");
    EXPECT_EQ(ladder.kind, "ladder");
    const auto image = paintPicture(ladder, pictures().icons);
    for (int k = 1; k < ladder.frames; ++k)
        EXPECT_GT(lightOf(image, pixelFrame(ladder, k)), lightOf(image, pixelFrame(ladder, k - 1)))
            << "frame " << k;
}

// A switch's frames show its lever in different places, not a light going on: the pages use one
// picture with either frame meaning "on".
TEST_F(PictureManifest, SwitchesShowPositionsNotLights)
{
    int switches = 0;
    for (const auto& e : pictures().entries)
    {
        if (e.kind != "button" || e.frames != 2) continue;
        SCOPED_TRACE(e.name);
        ++switches;
        const auto image = paintPicture(e, pictures().icons);
        const double a = lightOf(image, pixelFrame(e, 0)), b = lightOf(image, pixelFrame(e, 1));
        EXPECT_NEAR(a, b, 0.1 * std::max(a, b));
        bool differ = false;
        const auto f0 = pixelFrame(e, 0), f1 = pixelFrame(e, 1);
        for (int y = 0; y < f0.getHeight() && !differ; ++y)
            for (int x = 0; x < f0.getWidth() && !differ; ++x)
                differ = image.getPixelAt(f0.getX() + x, f0.getY() + y) !=
                         image.getPixelAt(f1.getX() + x, f1.getY() + y);
        EXPECT_TRUE(differ);
    }
    EXPECT_GT(switches, 100);
}
