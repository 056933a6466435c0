// The placeholder pictures as the build draws them: texts that stay inside their frames, icons
// from named glyphs of the icon font, and the same bytes on every run.
#include "Encoder.h"
#include "IconFont.h"
#include "Manifest.h"
#include "Painter.h"
#include "TextFit.h"
#include "picture_test_env.h"

#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <utility>

namespace
{

using namespace picture_tool;

// Frame k as the manifest states the layout: side by side, or stacked with "v".
juce::Rectangle<float> frameOf(const PictureEntry& e, int k)
{
    const float w = float(e.vertical ? e.width : e.width / e.frames);
    const float h = float(e.vertical ? e.height / e.frames : e.height);
    return e.vertical ? juce::Rectangle<float>(0.0f, h * float(k), w, h)
                      : juce::Rectangle<float>(w * float(k), 0.0f, w, h);
}

// The glyph outlines, measured here rather than by the code under test.
juce::Rectangle<float> inkOf(const juce::GlyphArrangement& glyphs)
{
    juce::Path outline;
    glyphs.createPath(outline);
    return outline.getBounds();
}

class PictureTool : public ::testing::Test
{
protected:
    void SetUp() override { ASSERT_TRUE(pictures().error.empty()) << pictures().error; }
};

TEST_F(PictureTool, EveryGeneratedTextStaysInsideItsFrame)
{
    int texts = 0;
    for (const auto& e : pictures().entries)
        for (const auto& t : placeTexts(e))
        {
            SCOPED_TRACE(testing::Message() << e.name << " frame " << t.frame << " \"" << t.text << "\"");
            ASSERT_GE(t.frame, 0);
            ASSERT_LT(t.frame, e.frames);
            const auto ink = inkOf(t.glyphs);
            EXPECT_FALSE(ink.isEmpty());
            EXPECT_TRUE(frameOf(e, t.frame).contains(ink))
                << ink.toString() << " outside " << frameOf(e, t.frame).toString();
            ++texts;
        }
    // Labels, name plates, model names, icon numbers and glyph strips: far more than a handful.
    EXPECT_GT(texts, 600);
}

TEST_F(PictureTool, CaptionsAndTitlesAreShownWhole)
{
    struct Case
    {
        const char* name;
        int frame;
        const char* text;
    };
    const Case cases[] = {
        {"logo_full_png", 0, "VEXO FULL"},
        {"logo_compact_png", 0, "VEXO COMPACT"},
        {"DualPitch_SemitonesX61Y16_png", 0, "SEMITONES"},
        {"aesdev05_png", 0, "CORVANCORE"},
        {"lkdev77_png", 0, "MIRACASTER"},
        {"_32px_chnicons_white_02LAX16Y16H32_png", 24, "224"},
        {"gpiojacksH45X13LA_png", 3, "4"},
        {"font16_12H10_png", 9, "9"},
        {"dynpreviewV48RGB_png", 8, "BDX902 DEESSER"},
        {"eqpreviewV48RGB_png", 4, "FORTISSIMO 110"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        juce::StringArray shown;
        for (const auto& t : placeTexts(entryNamed(c.name)))
            if (t.frame == c.frame) shown.add(t.text);
        EXPECT_EQ(shown, juce::StringArray(c.text));
    }
    // Icons and backgrounds carry no text.
    for (const char* name :
         {"mainHome_png", "mainSetup_png", "saveX24Y24_png", "xmashat_png", "tiltX16Y16_png",
          "phantomX15Y15_png", "grp_ethcon_aX24Y28LA_png", "HALL_png", "fxBackgroundTRGBKEEP_png"})
        EXPECT_TRUE(placeTexts(entryNamed(name)).empty()) << name;
}

TEST_F(PictureTool, GlyphStripsShowEveryCharacterAtOneHeight)
{
    int strips = 0;
    for (const auto& e : pictures().entries)
    {
        if (e.kind != "glyphs") continue;
        SCOPED_TRACE(e.name);
        ++strips;
        const auto texts = placeTexts(e);
        int drawn = 0;
        for (int k = 0; k < e.frames && k < int(e.text.size()); ++k) drawn += e.text[size_t(k)] != '_';
        EXPECT_EQ(int(texts.size()), drawn);
        std::set<float> heights;
        for (const auto& t : texts) heights.insert(t.height);
        EXPECT_EQ(heights.size(), 1u);
    }
    EXPECT_GE(strips, 4);

    // A wide letter sets the height of the narrow ones too.
    PictureEntry strip;
    strip.name = "test_png";
    strip.width = 30;
    strip.height = 16;
    strip.frames = 3;
    strip.kind = "glyphs";
    strip.text = "1W_";
    const auto texts = placeTexts(strip);
    ASSERT_EQ(texts.size(), 2u);
    EXPECT_EQ(texts[0].height, texts[1].height);
    EXPECT_LT(texts[0].height, 14.0f);
}

// The lit rows of frame k of a picture (any alpha), top first.
juce::Range<int> litRows(const juce::Image& image, juce::Rectangle<float> frame, int minAlpha = 1)
{
    int top = -1, bottom = -1;
    const auto f = frame.toNearestInt();
    for (int y = f.getY(); y < f.getBottom(); ++y)
        for (int x = f.getX(); x < f.getRight(); ++x)
            if (image.getPixelAt(x, y).getAlpha() >= minAlpha)
            {
                if (top < 0) top = y - f.getY();
                bottom = y - f.getY();
            }
    return {top, bottom + 1};
}

// The digits of the segment read-outs run from the top of their cell to its foot, where the
// display draws its point; the point fills most of its own frame; the minus is only the middle.
TEST_F(PictureTool, SegmentDigitsFillTheirCellsAndThePointIsWhole)
{
    int strips = 0;
    for (const auto& e : pictures().entries)
    {
        if (e.kind != "segments") continue;
        SCOPED_TRACE(e.name);
        ++strips;
        EXPECT_TRUE(placeTexts(e).empty());
        const auto image = paintPicture(e, pictures().icons);
        for (int k = 0; k < e.frames && k < int(e.text.size()); ++k)
        {
            const char c = e.text[size_t(k)];
            const auto frame = frameOf(e, k);
            const auto rows = litRows(image, frame, 128);
            const float h = frame.getHeight();
            if (c == '0' || c == '8')
            {
                EXPECT_LE(rows.getStart(), int(h * 0.1f)) << c;
                EXPECT_GE(rows.getEnd(), int(h * 0.9f)) << c;
            }
            else if (c == '-')
            {
                EXPECT_GT(rows.getStart(), int(h * 0.3f));
                EXPECT_LT(rows.getEnd(), int(h * 0.7f));
            }
            else if (c == '.')
            {
                int lit = 0;
                const auto f = frame.toNearestInt();
                for (int y = f.getY(); y < f.getBottom(); ++y)
                    for (int x = f.getX(); x < f.getRight(); ++x)
                        lit += image.getPixelAt(x, y).getAlpha() >= 128;
                EXPECT_GE(lit * 2, f.getWidth() * f.getHeight());
            }
        }
    }
    EXPECT_EQ(strips, 4);
}

// A lamp the manifest names a bar stands in a column at half its height apart: its LED keeps to
// less than that pitch, so the column's LEDs stand apart.
TEST_F(PictureTool, BarLampsKeepWithinTheirColumnsPitch)
{
    const auto& e = entryNamed("EvenLED1_2X24Y16H48_png");
    ASSERT_EQ(e.text, "bar");
    const auto image = paintPicture(e, pictures().icons);
    for (int k = 0; k < e.frames; ++k)
    {
        const auto rows = litRows(image, frameOf(e, k));
        EXPECT_LT(rows.getLength(), e.height / 2) << "frame " << k;
        EXPECT_GT(rows.getLength(), e.height / 4) << "frame " << k;
    }
}

TEST_F(PictureTool, FittedTextShrinksThenShortens)
{
    struct Case
    {
        const char* text;
        float width, height, maxHeight;
        int lines;
        const char* shown; // null: some shorter part of the text
    };
    const Case cases[] = {
        {"VEXO COMPACT", 60.0f, 32.0f, 14.0f, 2, "VEXO COMPACT"},
        {"jgpqy", 40.0f, 10.0f, 10.0f, 1, "jgpqy"},     // room below the baseline too
        {"SEMITONES", 20.0f, 10.0f, 10.0f, 1, nullptr}, // letters dropped at the smallest height
        {"ONE TWO THREE", 30.0f, 12.0f, 12.0f, 1, nullptr},
        {"AB LONGERWORD", 30.0f, 12.0f, 12.0f, 1, "AB"}, // whole words go before letters do
        {"W", 3.0f, 3.0f, 10.0f, 1, ""},                 // nothing fits
        {"", 40.0f, 40.0f, 10.0f, 1, ""},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.text);
        const juce::Rectangle<float> area(5.0f, 7.0f, c.width, c.height);
        const auto placed = fitText(c.text, area, c.maxHeight, c.lines);
        if (c.shown != nullptr)
            EXPECT_EQ(placed.text, c.shown);
        else
        {
            EXPECT_TRUE(placed.text.isNotEmpty());
            EXPECT_LT(placed.text.length(), juce::String(c.text).length());
            EXPECT_TRUE(juce::String(c.text).startsWith(placed.text));
        }
        if (placed.text.isEmpty()) continue;
        EXPECT_GE(placed.height, minTextHeight);
        EXPECT_LE(placed.height, c.maxHeight);
        EXPECT_TRUE(area.contains(inkOf(placed.glyphs))) << inkOf(placed.glyphs).toString();
    }
    // Words go whole before letters do.
    const auto words = fitText("ONE TWO THREE", {30.0f, 12.0f}, 12.0f, 1).text;
    EXPECT_TRUE(words == "ONE" || words == "ONE TWO") << words;
    // A second line is used before the text shrinks below it.
    const auto twoLines = fitText("VEXO COMPACT", {60.0f, 32.0f}, 14.0f, 2);
    EXPECT_GT(inkOf(twoLines.glyphs).getHeight(), twoLines.height);
}

TEST_F(PictureTool, ManifestGlyphColumn)
{
    struct Case
    {
        const char* line;
        const char* error; // part of the error, or null when the line is good
        const char* glyph;
        const char* text;
    };
    const Case cases[] = {
        {"a_png 32 32 1 h icon name home", nullptr, "home", ""},
        {"a_png 32 32 1 h icon name home top", nullptr, "home", "top"},
        {"a_png 32 32 1 h icon name @highpass top", nullptr, "@highpass", "top"},
        {"a_png 48 48 1 h mask name settings_ethernet+2", nullptr, "settings_ethernet+2", ""},
        {"a_png 64 32 1 h label name - MONO", nullptr, "", "MONO"},
        {"a_png 48 48 1 h label name sd_card A", nullptr, "sd_card", "A"},
        {"a_png 96 32 3 h sheet layout mic 100", nullptr, "mic", "100"},
        {"a_png 64 32 1 h icon name - MONO", "names no glyph", "", ""},
        {"a_png 48 48 1 h mask name sd_card A", "its button writes the caption", "", ""},
        {"a_png 32 32 1 h icon name", "names no glyph", "", ""},
        {"a_png 32 32 1 h icon name -", "names no glyph", "", ""},
        {"a_png 32 32 1 h icon name home+5", "bad glyph", "", ""},
        {"a_png 64 32 1 h label name -", "without glyph or text", "", ""},
        {"a_png 96 32 3 h sheet layout - 100", "names no glyph", "", ""},
        {"a_png 96 32 3 h sheet layout mic", "first icon", "", ""},
        {"a_png 96 32 3 h sheet layout mic 1x", "first icon", "", ""},
        {"a_png 64 32 1 h picture guess VEXO FULL", "unknown art 'VEXO'", "", ""},
        {"a_png 1096 336 1 h background layout HALL", "unknown art 'HALL'", "", ""},
        {"a_png 64 32 1 h knob layout HALL", "page draws the caption", "", ""},
        {"a_png 48 24 2 h lamp layout lit 1", nullptr, "", "lit 1"},
        {"a_png 48 24 2 h lamp layout on", "other than 'lit 1'", "", ""},
        {"a_png 128 96 1 h device guess", "without its name", "", ""},
        {"a_png 158 96 2 v preview layout ONE", "one title per row", "", ""},
        {"a_png 158 96 2 v preview layout ONE TWO_WORDS", nullptr, "", "ONE TWO_WORDS"},
    };
    const auto path = juce::File::createTempFile(".manifest");
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.line);
        ASSERT_TRUE(path.replaceWithText(juce::String("# comment\n") + c.line + "\n", false, false, "\n"));
        std::vector<PictureEntry> entries;
        std::string error;
        const bool ok = readManifest(path.getFullPathName().toStdString(), entries, error);
        if (c.error != nullptr)
        {
            EXPECT_FALSE(ok);
            EXPECT_NE(error.find(c.error), std::string::npos) << error;
            EXPECT_NE(error.find(":2:"), std::string::npos) << error;
            continue;
        }
        ASSERT_TRUE(ok) << error;
        ASSERT_EQ(entries.size(), 1u);
        EXPECT_EQ(entries[0].glyph, c.glyph);
        EXPECT_EQ(entries[0].text, c.text);
    }
    path.deleteFile();
}

TEST_F(PictureTool, IconFontFindsGlyphsByName)
{
    const auto& icons = pictures().icons;
    EXPECT_GT(icons.size(), 1000u);
    for (const char* name : {"home", "tune", "settings", "headphones", "library_music"})
    {
        SCOPED_TRACE(name);
        EXPECT_TRUE(icons.has(name));
        const auto bounds = icons.outline(name).getBounds();
        EXPECT_FALSE(bounds.isEmpty());
        EXPECT_TRUE(juce::Rectangle<float>(0.0f, 0.0f, 1.0f, 1.0f).contains(bounds)) << bounds.toString();
    }
    EXPECT_FALSE(icons.has("no_such_glyph"));
    EXPECT_TRUE(icons.outline("no_such_glyph").isEmpty());
    // Every glyph the manifest names is in the font; a missing one names its picture.
    EXPECT_EQ(checkGlyphs(pictures().entries, icons), "");
    PictureEntry typo;
    typo.name = "mainHome_png";
    typo.glyph = "hoem";
    EXPECT_EQ(checkGlyphs({typo}, icons), "mainHome_png names the glyph 'hoem', which the icon font lacks");
    typo.glyph = "@hipass";
    EXPECT_EQ(checkGlyphs({typo}, icons),
              "mainHome_png names the glyph '@hipass', which the tool does not draw");
    typo.glyph = "settings_ethernet+3";
    EXPECT_EQ(checkGlyphs({typo}, icons), "");
}

TEST_F(PictureTool, IconFontRefusesWhatIsNotThere)
{
    const auto noNames = juce::File::createTempFile(".scss");
    ASSERT_TRUE(noNames.replaceWithText("$material-icons-codepoints: () !default;\n", false, false, "\n"));
    struct Case
    {
        std::string font, names, error;
    };
    const Case cases[] = {
        {"/nonexistent/icons.ttf", VEXO_ICON_NAMES, "/nonexistent/icons.ttf"},
        {VEXO_ICON_FONT, "/nonexistent/names.scss", "/nonexistent/names.scss"},
        {VEXO_ICON_FONT, noNames.getFullPathName().toStdString(), "no icon names"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.error);
        IconFont font;
        std::string error;
        EXPECT_FALSE(font.load(c.font, c.names, error));
        EXPECT_NE(error.find(c.error), std::string::npos) << error;
    }
    noNames.deleteFile();
}

// The page buttons must tell their pages apart by their pictures alone.
TEST_F(PictureTool, PageButtonIconsAreDistinctGlyphs)
{
    const char* names[] = {"mainHome_png",    "mainMixview_png", "mainFX_png",
                           "mainMeters_png",  "mainRouting_png", "mainSetup_png",
                           "mainMonitor_png", "mainLib_png",     "mainAssign_png"};
    std::vector<juce::Image> images;
    for (const char* name : names)
    {
        images.push_back(paintPicture(entryNamed(name), pictures().icons));
        int covered = 0;
        for (int y = 0; y < images.back().getHeight(); ++y)
            for (int x = 0; x < images.back().getWidth(); ++x)
                covered += images.back().getPixelAt(x, y).getAlpha() > 128;
        // A glyph covers a good part of its square, a stray mark does not.
        EXPECT_GT(covered, images.back().getWidth() * images.back().getHeight() / 8) << name;
    }
    for (size_t a = 0; a < images.size(); ++a)
        for (size_t b = a + 1; b < images.size(); ++b)
        {
            bool differ = false;
            for (int y = 0; y < images[a].getHeight() && !differ; ++y)
                for (int x = 0; x < images[a].getWidth() && !differ; ++x)
                    differ = images[a].getPixelAt(x, y) != images[b].getPixelAt(x, y);
            EXPECT_TRUE(differ) << names[a] << " and " << names[b];
        }
}

// The build embeds these bytes: they must not depend on how the work was shared out.
TEST_F(PictureTool, SameBytesOnAnyThreadCount)
{
    // Knobs, switches and plain backgrounds are left out for time, but not the panels with art on
    // them nor one knob strip with its scale.
    std::vector<PictureEntry> withText;
    bool knobStrip = false;
    for (const auto& e : pictures().entries)
        if ((e.kind != "knob" && e.kind != "button" && e.kind != "background") || !e.text.empty() ||
            (e.kind == "knob" && e.frames > 1 && !std::exchange(knobStrip, true)))
            withText.push_back(e);
    const auto one = encodeAll(withText, pictures().icons, 1);
    const auto many = encodeAll(withText, pictures().icons, 6);
    ASSERT_EQ(one.size(), withText.size());
    ASSERT_EQ(many.size(), withText.size());
    for (size_t i = 0; i < withText.size(); ++i) EXPECT_TRUE(one[i] == many[i]) << withText[i].name;
}

} // namespace
