#include "gui/widgets/Pictures.h"
#include "gui_test_util.h"
#include "resources/pictures/BinaryData.h"
#include "resources/pictures/PictureTable.h"

#include <cstring>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

using gui_modules::Pictures;

namespace
{

struct ManifestLine
{
    std::string name;
    int width = 0, height = 0, frames = 0;
    bool vertical = false;
};

// The checked-in manifest, read independently of the tool that compiled it into the table.
std::vector<ManifestLine> readManifest()
{
    const auto path = juce::File(VEXO_SOURCE_DIR).getChildFile("resources/pictures/pictures.manifest");
    std::ifstream in(path.getFullPathName().toStdString());
    std::vector<ManifestLine> lines;
    std::string text;
    while (std::getline(in, text))
    {
        if (text.empty() || text[0] == '#') continue;
        std::istringstream fields(text);
        ManifestLine m;
        std::string layout;
        fields >> m.name >> m.width >> m.height >> m.frames >> layout;
        m.vertical = layout == "v";
        lines.push_back(m);
    }
    return lines;
}

// Whether two frames of a strip show anything different.
bool framesDiffer(const juce::Image& image, juce::Rectangle<int> a, juce::Rectangle<int> b)
{
    for (int y = 0; y < a.getHeight(); ++y)
        for (int x = 0; x < a.getWidth(); ++x)
            if (image.getPixelAt(a.getX() + x, a.getY() + y) != image.getPixelAt(b.getX() + x, b.getY() + y))
                return true;
    return false;
}

bool showsState(vexo_pictures::Kind kind)
{
    using vexo_pictures::Kind;
    return kind == Kind::knob || kind == Kind::button || kind == Kind::lamp || kind == Kind::reel;
}

// Whether two images hold the same pixels in the same format.
bool samePixels(const juce::Image& a, const juce::Image& b)
{
    if (a.getFormat() != b.getFormat() || a.getBounds() != b.getBounds()) return false;
    const juce::Image::BitmapData pa(a, juce::Image::BitmapData::readOnly);
    const juce::Image::BitmapData pb(b, juce::Image::BitmapData::readOnly);
    for (int y = 0; y < a.getHeight(); ++y)
        if (std::memcmp(pa.getLinePointer(y), pb.getLinePointer(y),
                        static_cast<size_t>(a.getWidth() * pa.pixelStride)) != 0)
            return false;
    return true;
}

// One picture at its table size, its frames tiling it, its pixels those of its stored form.
void checkPicture(const vexo_pictures::Entry& e)
{
    SCOPED_TRACE(e.name);
    const auto image = Pictures::get(e.name);
    ASSERT_TRUE(image.isValid());
    EXPECT_EQ(image.getWidth(), e.width);
    EXPECT_EQ(image.getHeight(), e.height);
    EXPECT_TRUE(samePixels(image, vexo_pictures::decode(e)));
    EXPECT_EQ(Pictures::frameCount(e.name), e.frames);
    EXPECT_EQ(Pictures::isVertical(e.name), e.vertical);
    const auto first = Pictures::frameRect(e.name, 0);
    const auto last = Pictures::frameRect(e.name, e.frames - 1);
    EXPECT_EQ(first.getPosition(), juce::Point<int>(0, 0));
    EXPECT_EQ(last.getBottomRight(), image.getBounds().getBottomRight());
    EXPECT_EQ(first.getWidth() * (e.vertical ? 1 : e.frames), e.width);
    EXPECT_EQ(first.getHeight() * (e.vertical ? e.frames : 1), e.height);
    EXPECT_EQ(Pictures::frameRect(image, e.frames, e.frames - 1, e.vertical), last);
    // A knob's pointer, a button's light or a reel's spokes must move from the first frame to the last.
    if (e.frames > 1 && showsState(e.kind))
    {
        EXPECT_TRUE(framesDiffer(image, first, last));
    }
}

class PicturesTest : public guitest::GuiTest
{
};

// Every picture name that the editor's own code spells out must exist, so that a typo shows here
// rather than as a blank widget.
TEST_F(PicturesTest, NamesUsedInTheCodeExist)
{
    const auto root = juce::File(VEXO_SOURCE_DIR);
    const std::regex patterns[] = {std::regex(R"(BinaryData::([A-Za-z0-9_]+?)(Size)?\b)"),
                                   std::regex(R"re("([A-Za-z0-9_]+_png[0-9]?)")re"),
                                   std::regex(R"re(Pictures::get\("([A-Za-z0-9_]+)")re")};
    const std::set<std::string> api{"getNamedResource", "getNamedResourceOriginalFilename",
                                    "namedResourceList", "namedResourceListSize", "originalFilenames"};
    int checked = 0;
    for (const char* dir : {"gui", "app"})
        for (const auto& file :
             root.getChildFile(dir).findChildFiles(juce::File::findFiles, true, "*.cpp;*.h"))
        {
            const auto text = file.loadFileAsString().toStdString();
            for (const auto& pattern : patterns)
                for (std::sregex_iterator it(text.begin(), text.end(), pattern), end; it != end; ++it)
                {
                    const auto name = (*it)[1].str();
                    if (api.count(name) != 0) continue;
                    ++checked;
                    EXPECT_TRUE(Pictures::exists(name.c_str())) << name << " in " << file.getFullPathName();
                }
        }
    RecordProperty("names_checked", checked);
}

TEST_F(PicturesTest, TableMatchesTheManifest)
{
    const auto manifest = readManifest();
    ASSERT_GT(manifest.size(), 700u);
    ASSERT_EQ(vexo_pictures::entryCount(), static_cast<int>(manifest.size()));
    ASSERT_EQ(BinaryData::namedResourceListSize, vexo_pictures::entryCount());
    for (const auto& m : manifest)
    {
        SCOPED_TRACE(m.name);
        const auto* e = vexo_pictures::find(m.name.c_str());
        ASSERT_NE(e, nullptr);
        EXPECT_EQ(e->width, m.width);
        EXPECT_EQ(e->height, m.height);
        EXPECT_EQ(e->frames, m.frames);
        EXPECT_EQ(e->vertical, m.vertical);
        int size = -1;
        EXPECT_EQ(BinaryData::getNamedResource(m.name.c_str(), size), e->data);
        EXPECT_EQ(size, e->size);
    }
}

TEST_F(PicturesTest, TableIsSortedAndResourceListAgrees)
{
    const auto* entries = vexo_pictures::entries();
    for (int i = 0; i < vexo_pictures::entryCount(); ++i)
    {
        SCOPED_TRACE(entries[i].name);
        if (i > 0)
        {
            EXPECT_LT(std::strcmp(entries[i - 1].name, entries[i].name), 0);
        }
        EXPECT_STREQ(BinaryData::namedResourceList[i], entries[i].name);
        EXPECT_EQ(BinaryData::getNamedResourceOriginalFilename(entries[i].name),
                  BinaryData::originalFilenames[i]);
        EXPECT_TRUE(juce::String(BinaryData::originalFilenames[i]).endsWith(".png"));
    }
}

// Decodes every picture once: each must load at its table size, and its frames must tile it.
TEST_F(PicturesTest, EveryPictureDecodesAtItsSizeAndFrameLayout)
{
    juce::ImageCache::releaseUnusedImages();
    // Pictures that other tests still hold are shared, not decoded again once drawn; one handed out
    // but never drawn decodes here for the first time.
    const int alreadyCached = Pictures::cachedNames().size();
    Pictures::resetDecodeCounts();
    const auto* entries = vexo_pictures::entries();
    for (int i = 0; i < vexo_pictures::entryCount(); ++i)
    {
        checkPicture(entries[i]);
        // Keep the memory of the run bounded, and decode the next picture afresh even where it
        // shares this one's stored copy: nothing holds this one now.
        juce::ImageCache::releaseUnusedImages();
    }
    EXPECT_GE(Pictures::decodeCount(), vexo_pictures::entryCount() - alreadyCached);
    EXPECT_LE(Pictures::decodeCount(), vexo_pictures::entryCount());
    for (const auto& name : Pictures::decodedNames())
        EXPECT_EQ(Pictures::decodeCount(name.toRawUTF8()), 1) << name;
}

// Sizes and layouts that the pages state outright, including names whose grammar misleads.
TEST_F(PicturesTest, StatedSizesAndLayouts)
{
    struct Case
    {
        const char* name;
        int width, height, frames;
        bool vertical;
    };
    const Case cases[] = {
        {"saveX24Y24_png", 48, 48, 1, false},
        {"busyX45Y80LA_png", 93, 160, 1, false},
        {"clearIconSX16Y16_png", 32, 32, 1, false},
        {"BdxKnob3_65X36Y36H72_png", 65 * 72, 72, 65, false},
        {"LimitSwitch1_2X24Y40H48_png", 96, 80, 2, false},
        {"RiderLED1_31X20Y104H40_png", 31 * 40, 208, 31, false},
        {"PIA_knob_black_61X45Y50H91_png", 5551, 101, 61, false},
        {"PIA_knob_white_3X45Y50H91_png", 270, 101, 3, false},
        {"PitchFix_KnobBIGX67Y67H134_png", 65 * 134, 134, 65, false},
        {"DEQ2_Band_1X39Y19H88_png", 176, 40, 2, false},
        {"DimensionButtonRed_1X44Y44H88_png", 176, 88, 2, false},
        {"DimensionButtonOnOff1_2X56Y48H113_png", 226, 96, 2, false},
        {"MoodFilterSwitch1_2X25Y9H50_png", 100, 19, 2, false},
        {"QJLumbrixKnob1_65X76Y76H152_png", 65 * 152, 158, 65, false},
        {"ZRV3_FaderKnob04X30Y38_png", 60, 76, 1, false},
        {"VintagePlateSwitch2_2X44Y24V48_png", 88, 96, 2, true},
        {"UltraTap_7Segments_11X5Y8H10_png", 120, 16, 12, false},
        {"Reverb_13Segments_42X7Y8H14_png", 42 * 14, 16, 42, false},
        {"font16_12H10_png", 120, 16, 12, false},
        {"font28_10H16_png", 160, 29, 10, false},
        {"wheelsH72_png", 864, 72, 12, false},
        {"gpiojacksH45X13LA_png", 180, 53, 4, false},
        {"fxpreviewV48RGB_png", 158, 3120, 65, true},
        {"dynpreviewV48RGB_png", 158, 1584, 33, true},
        {"ZRV3RGB_png", 1096, 624, 1, false},
        {"HALL_png", 1096, 336, 1, false},
        {"_32px_chnicons_white_00LAX16Y16H32_png", 480, 32, 15, false},
        {"_64px_chnicons_white_02LAX32Y32H64_png", 1600, 64, 25, false},
        {"_48px_group_03LAX24Y24_png", 48, 48, 1, false},
        {"grp_xlrinX24Y28LA_png", 49, 53, 1, false},
        {"grp_usbX25Y24LA_png", 50, 47, 1, false},
        {"channel_matrixX25Y25LA_png", 50, 50, 1, false},
        {"recordX24Y24_png3", 48, 48, 1, false},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        const auto* e = vexo_pictures::find(c.name);
        ASSERT_NE(e, nullptr);
        EXPECT_EQ(e->width, c.width);
        EXPECT_EQ(e->height, c.height);
        EXPECT_EQ(e->frames, c.frames);
        EXPECT_EQ(e->vertical, c.vertical);
    }
}

// The stored bytes are the editor's own form: the framework's loaders cannot read them, so the one
// way in is Pictures::get, and the cache says which pictures it holds. A few dialogs keep their
// button picture for as long as the editor runs, so the picture looked at is one that nothing in
// this process holds any more: its decode is then this test's own.
TEST_F(PicturesTest, PicturesComeOnlyThroughTheTable)
{
    juce::ImageCache::releaseUnusedImages();
    const juce::StringArray held = Pictures::cachedNames();
    // Two pictures that nothing holds, with stored copies of their own.
    const auto* entries = vexo_pictures::entries();
    std::vector<const vexo_pictures::Entry*> free;
    for (int i = 0; i < vexo_pictures::entryCount() && free.size() < 2; ++i)
        if (!held.contains(entries[i].name) && (free.empty() || free[0]->data != entries[i].data))
            free.push_back(&entries[i]);
    ASSERT_EQ(free.size(), 2u);
    const vexo_pictures::Entry& e = *free[0];
    SCOPED_TRACE(e.name);
    Pictures::resetDecodeCounts();
    EXPECT_TRUE(juce::ImageFileFormat::loadFrom(e.data, static_cast<size_t>(e.size)).isNull());
    const auto image = Pictures::get(e.name);
    ASSERT_TRUE(image.isValid());
    EXPECT_EQ(image.getWidth(), e.width);
    image.getPixelAt(0, 0);
    EXPECT_EQ(Pictures::decodeCount(), 1);
    const juce::StringArray cached = Pictures::cachedNames();
    EXPECT_TRUE(cached.contains(e.name));
    EXPECT_FALSE(cached.contains(free[1]->name));
}

TEST_F(PicturesTest, CacheDecodesEachPictureOnce)
{
    juce::ImageCache::releaseUnusedImages();
    Pictures::resetDecodeCounts();
    const char* name = "StereoDelayKnob1_65X80Y80H160_png";
    const auto a = Pictures::get(name);
    const auto b = Pictures::get(juce::String(name));
    const auto c = Pictures::get("StereoDelayKnob1_65X80Y80H160");
    ASSERT_TRUE(a.isValid());
    EXPECT_EQ(a.getPixelData(), b.getPixelData());
    EXPECT_EQ(a.getPixelData(), c.getPixelData());
    // Handed out, not yet decoded: a picture decodes when it is first drawn.
    EXPECT_EQ(Pictures::decodeCount(), 0);
    juce::Image canvas(juce::Image::ARGB, a.getWidth(), a.getHeight(), true);
    juce::Graphics g(canvas);
    for (const auto& image : {a, b, c}) g.drawImageAt(image, 0, 0);
    EXPECT_EQ(Pictures::decodeCount(name), 1);
    EXPECT_EQ(Pictures::decodeCount(), 1);
    EXPECT_EQ(Pictures::decodedNames(), juce::StringArray(name));

    Pictures::resetDecodeCounts();
    EXPECT_EQ(Pictures::decodeCount(), 0);
    EXPECT_EQ(Pictures::decodeCount(name), 0);
}

// A page draws one frame of a strip at a time and unpacks only what it draws: a frame drawn first,
// before any other of its strip, shows the pixels that frame has in the whole decoded strip.
TEST_F(PicturesTest, AFrameDrawnAloneShowsThePixelsOfTheWholeStrip)
{
    for (const char* name : {"StereoDelayKnob1_65X80Y80H160_png", "fxpreviewV48RGB_png"})
    {
        SCOPED_TRACE(name);
        const auto* e = vexo_pictures::find(name);
        ASSERT_NE(e, nullptr);
        const juce::Image whole = vexo_pictures::decode(*e);
        for (int k : {e->frames / 2, e->frames - 1, 0})
        {
            juce::ImageCache::releaseUnusedImages();
            const auto image = Pictures::get(name);
            const auto src = Pictures::frameRect(name, k);
            juce::Image shown(juce::Image::ARGB, src.getWidth(), src.getHeight(), true);
            juce::Image expected(juce::Image::ARGB, src.getWidth(), src.getHeight(), true);
            juce::Graphics(shown).drawImage(image, 0, 0, src.getWidth(), src.getHeight(), src.getX(),
                                            src.getY(), src.getWidth(), src.getHeight());
            juce::Graphics(expected).drawImage(whole, 0, 0, src.getWidth(), src.getHeight(), src.getX(),
                                               src.getY(), src.getWidth(), src.getHeight());
            EXPECT_TRUE(samePixels(shown, expected)) << "frame " << k;
        }
    }
}

// Placeholders that came out alike are stored once: every name of one stored copy gets the one
// decoded image, and a first show decodes each copy once however many of its names a page uses.
TEST_F(PicturesTest, NamesOfOneStoredCopyShareOneDecode)
{
    std::map<const char*, std::vector<const char*>> namesOfCopy;
    const auto* entries = vexo_pictures::entries();
    for (int i = 0; i < vexo_pictures::entryCount(); ++i)
        namesOfCopy[entries[i].data].push_back(entries[i].name);
    int shared = 0;
    for (const auto& [copy, names] : namesOfCopy)
    {
        if (names.size() < 2) continue;
        ++shared;
        SCOPED_TRACE(names.front());
        juce::ImageCache::releaseUnusedImages();
        Pictures::resetDecodeCounts();
        std::vector<juce::Image> held;
        for (const char* name : names) held.push_back(Pictures::get(name));
        for (const auto& image : held) image.getPixelAt(0, 0);
        EXPECT_EQ(Pictures::decodeCount(), 1);
        for (const auto& image : held) EXPECT_EQ(image.getPixelData(), held.front().getPixelData());
        for (const char* name : names) EXPECT_TRUE(Pictures::cachedNames().contains(name)) << name;
    }
    // Many knobs of the effect pages are one placeholder under several names.
    EXPECT_GT(shared, 0);
}

TEST_F(PicturesTest, PlainNamesResolveToTheirEntry)
{
    for (const char* plain :
         {"mainHome", "foldMainLeft", "logo_full", "xmashat", "layerconfigX24Y24", "pan_SX16Y16LA"})
    {
        SCOPED_TRACE(plain);
        const auto image = Pictures::get(plain);
        ASSERT_TRUE(image.isValid());
        EXPECT_EQ(image.getPixelData(), Pictures::get(juce::String(plain) + "_png").getPixelData());
        EXPECT_TRUE(Pictures::exists(plain));
    }
}

TEST_F(PicturesTest, UnknownNamesGiveNullImages)
{
    Pictures::resetDecodeCounts();
    for (const char* name :
         {"", "nothing_png", "saveX24Y24_pn", "saveX24Y24_png_png", "SAVEX24Y24_PNG", "_png"})
    {
        SCOPED_TRACE(name);
        EXPECT_TRUE(Pictures::get(name).isNull());
        EXPECT_FALSE(Pictures::exists(name));
        EXPECT_EQ(Pictures::frameCount(name), 0);
        EXPECT_FALSE(Pictures::isVertical(name));
        EXPECT_TRUE(Pictures::frameRect(name, 0).isEmpty());
        int size = -1;
        EXPECT_EQ(BinaryData::getNamedResource(name, size), nullptr);
        EXPECT_EQ(size, 0);
        EXPECT_EQ(BinaryData::getNamedResourceOriginalFilename(name), nullptr);
    }
    EXPECT_TRUE(Pictures::get(static_cast<const char*>(nullptr)).isNull());
    EXPECT_EQ(vexo_pictures::find(nullptr), nullptr);
    EXPECT_EQ(Pictures::decodeCount(), 0);
}

TEST_F(PicturesTest, FrameRectanglesOfAStrip)
{
    const juce::Image horizontal(juce::Image::ARGB, 240, 40, true);
    const juce::Image vertical(juce::Image::ARGB, 158, 480, true);
    struct Case
    {
        const juce::Image* image;
        int frames, k;
        bool vertical;
        juce::Rectangle<int> expected;
    };
    const Case cases[] = {
        {&horizontal, 6, 0, false, {0, 0, 40, 40}},   {&horizontal, 6, 5, false, {200, 0, 40, 40}},
        {&horizontal, 6, 9, false, {200, 0, 40, 40}}, // past the end: the last frame
        {&horizontal, 6, -3, false, {0, 0, 40, 40}},  // before the start: the first frame
        {&horizontal, 1, 3, false, {0, 0, 240, 40}},  // a single picture is one frame
        {&horizontal, 0, 0, false, {0, 0, 240, 40}},  {&vertical, 10, 7, true, {0, 336, 158, 48}},
        {&vertical, 10, 10, true, {0, 432, 158, 48}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.frames << " frames, k " << c.k);
        EXPECT_EQ(Pictures::frameRect(*c.image, c.frames, c.k, c.vertical), c.expected);
    }
    EXPECT_EQ(Pictures::frameRect("fxpreviewV48RGB_png", 64), juce::Rectangle<int>(0, 3072, 158, 48));
    EXPECT_EQ(Pictures::frameRect("BdxKnob3_65X36Y36H72_png", 64), juce::Rectangle<int>(64 * 72, 0, 72, 72));
    EXPECT_EQ(Pictures::frameRect("saveX24Y24_png", 3), juce::Rectangle<int>(0, 0, 48, 48));
}

} // namespace
