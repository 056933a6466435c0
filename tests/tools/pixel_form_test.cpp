// The pictures' stored form: it must give the editor exactly the pixels that the same picture saved
// as PNG and loaded by the framework gave, refuse bytes that do not hold the picture, and let
// pictures that came out alike share one stored copy.
#include "Painter.h"
#include "PixelForm.h"
#include "SourceWriter.h"
#include "picture_test_env.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{

using namespace picture_tool;

// The picture as the editor used to load it: saved as PNG, read back by the framework.
juce::Image throughPng(const juce::Image& image)
{
    juce::MemoryOutputStream out;
    juce::PNGImageFormat().writeImageToStream(image, out);
    return juce::ImageFileFormat::loadFrom(out.getData(), out.getDataSize());
}

// The pixel bytes of each row, without any padding at its end.
std::vector<juce::uint8> rowBytes(const juce::Image& image)
{
    const juce::Image::BitmapData pixels(image, juce::Image::BitmapData::readOnly);
    std::vector<juce::uint8> bytes;
    for (int y = 0; y < pixels.height; ++y)
    {
        const juce::uint8* row = pixels.getLinePointer(y);
        bytes.insert(bytes.end(), row, row + pixels.width * pixels.pixelStride);
    }
    return bytes;
}

// A soft-edged disc over a gradient: every alpha from 0 to 255 and colours that do not survive
// premultiplication unchanged.
juce::Image drawn(juce::Image::PixelFormat format, int w, int h)
{
    juce::Image image(format, w, h, true);
    juce::Graphics g(image);
    if (format == juce::Image::RGB) g.fillAll(juce::Colour(0xff203040));
    g.setGradientFill(juce::ColourGradient(juce::Colour(0x10ff8020), 0.0f, 0.0f, juce::Colour(0xf02080ff),
                                           float(w), float(h), false));
    g.fillEllipse(0.5f, 0.5f, float(w) - 1.3f, float(h) - 1.7f);
    return image;
}

PictureEntry manifestEntry(const std::string& name)
{
    for (const auto& e : pictures().entries)
        if (e.name == name) return e;
    ADD_FAILURE() << name << " is not in the manifest";
    return {};
}

class PixelForm : public ::testing::Test
{
protected:
    void SetUp() override { ASSERT_TRUE(pictures().error.empty()) << pictures().error; }
};

TEST_F(PixelForm, GivesThePixelsThePngGave)
{
    struct Case
    {
        const char* what;
        juce::Image image;
    };
    const Case cases[] = {
        {"alpha, odd width", drawn(juce::Image::ARGB, 37, 23)},
        {"alpha, one pixel", drawn(juce::Image::ARGB, 1, 1)},
        // Three bytes a pixel: rows of 31 pixels are padded in memory, rows of 32 are not.
        {"no alpha, padded rows", drawn(juce::Image::RGB, 31, 17)},
        {"no alpha, whole rows", drawn(juce::Image::RGB, 32, 9)},
        {"a knob strip", paintPicture(manifestEntry("EvenKnob1_65X36Y36H72_png"), pictures().icons)},
        {"a background", paintPicture(manifestEntry("EVEN88_GateRGB_png"), pictures().icons)},
        {"an icon", paintPicture(manifestEntry("mainHome_png"), pictures().icons)},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        const std::string packed = pixel_form::pack(c.image);
        const juce::Image png = throughPng(c.image);
        const juce::Image unpacked =
            pixel_form::unpack(packed.data(), int(packed.size()), c.image.getWidth(), c.image.getHeight());
        ASSERT_TRUE(unpacked.isValid());
        EXPECT_EQ(unpacked.getFormat(), png.getFormat());
        EXPECT_EQ(unpacked.getBounds(), png.getBounds());
        EXPECT_TRUE(rowBytes(unpacked) == rowBytes(png));
    }
}

TEST_F(PixelForm, RefusesBytesThatDoNotHoldThePicture)
{
    const juce::Image image = drawn(juce::Image::ARGB, 20, 10);
    const std::string packed = pixel_form::pack(image);
    std::string otherFormat = packed;
    otherFormat[0] = 2;
    const std::string strip = pixel_form::pack(image, 4);
    // The frame count, and the first slice's size.
    std::string moreFrames = strip;
    moreFrames[1] = 3;
    std::string longSlice = strip;
    longSlice[6] = char(longSlice[6] + 1);
    struct Case
    {
        const char* what;
        const char* data;
        int size, width, height;
    };
    const Case cases[] = {
        {"no bytes", nullptr, 0, 20, 10},
        {"the format byte alone", packed.data(), 1, 20, 10},
        {"cut short", packed.data(), int(packed.size()) / 2, 20, 10},
        {"more rows than stored", packed.data(), int(packed.size()), 20, 11},
        {"wider than stored", packed.data(), int(packed.size()), 21, 10},
        {"an unknown format", otherFormat.data(), int(otherFormat.size()), 20, 10},
        {"no width", packed.data(), int(packed.size()), 0, 10},
        {"more frames than the width takes", moreFrames.data(), int(moreFrames.size()), 20, 10},
        {"a slice that ends past the bytes", longSlice.data(), int(longSlice.size()), 20, 10},
        {"a strip cut short", strip.data(), int(strip.size()) - 1, 20, 10},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        EXPECT_TRUE(pixel_form::unpack(c.data, c.size, c.width, c.height).isNull());
    }
    EXPECT_TRUE(pixel_form::unpack(packed.data(), int(packed.size()), 20, 10).isValid());
    EXPECT_TRUE(pixel_form::unpack(strip.data(), int(strip.size()), 20, 10).isValid());
}

// A strip is stored in slices of whole frames: a page that shows one frame unpacks that frame's slice
// (after the first, which the others are packed against), and gets the pixels the whole strip has
// there; a knob's strip, whose frames differ only in the pointer, takes less than half the room of its
// frames packed apart.
TEST_F(PixelForm, EachSliceAloneGivesThePixelsOfTheWholeStrip)
{
    for (const char* name : {"EvenKnob1_65X36Y36H72_png", "fxpreviewV48RGB_png", "EVEN88_GateRGB_png"})
    {
        SCOPED_TRACE(name);
        const PictureEntry entry = manifestEntry(name);
        const juce::Image strip = paintPicture(entry, pictures().icons);
        const std::string packed = pixel_form::pack(strip, entry.frames, entry.vertical);
        const juce::Image whole =
            pixel_form::unpack(packed.data(), int(packed.size()), entry.width, entry.height);
        ASSERT_TRUE(whole.isValid());
        EXPECT_TRUE(rowBytes(whole) == rowBytes(throughPng(strip)));
        const pixel_form::Reader form(packed.data(), int(packed.size()), entry.width, entry.height);
        ASSERT_TRUE(form.isValid());
        EXPECT_EQ(form.slices() > 1, entry.frames > 1);
        juce::Image part(form.format(), entry.width, entry.height, true);
        const juce::Image::BitmapData pixels(part, juce::Image::BitmapData::readWrite);
        const int last = form.slices() - 1;
        ASSERT_TRUE(form.unpackSlice(0, pixels));
        ASSERT_TRUE(form.unpackSlice(last, pixels));
        for (int k : {0, last})
        {
            const auto area = form.area(k);
            EXPECT_TRUE(rowBytes(part.getClippedImage(area)) == rowBytes(whole.getClippedImage(area))) << k;
        }
        if (entry.kind != "knob") continue;
        int apart = 0;
        for (int k = 0; k < entry.frames; ++k)
            apart += int(pixel_form::pack(strip.getClippedImage(
                                              juce::Rectangle<int>(entry.frameWidth(), entry.frameHeight()) +
                                              (entry.vertical ? juce::Point<int>(0, k * entry.frameHeight())
                                                              : juce::Point<int>(k * entry.frameWidth(), 0))))
                             .size());
        EXPECT_LT(int(packed.size()), apart / 2);
    }
}

// Pictures alike share one stored copy, so that the editor decodes them once; alike means the same
// bytes at the same size.
TEST_F(PixelForm, PicturesAlikeShareOneStoredCopy)
{
    const auto entry = [](const char* name, int w, int h)
    {
        PictureEntry e;
        e.name = name;
        e.width = w;
        e.height = h;
        e.frames = 1;
        return e;
    };
    const std::vector<PictureEntry> entries = {entry("a_png", 20, 10), entry("b_png", 20, 10),
                                               entry("c_png", 10, 20), entry("d_png", 20, 10)};
    const std::vector<std::string> packed = {"same", "same", "same", "other"};
    const std::string table = tableText(entries, packed);
    struct Case
    {
        const char* name;
        const char* blob;
    };
    const Case cases[] = {{"a_png", "d0"}, {"b_png", "d0"}, {"c_png", "d2"}, {"d_png", "d3"}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        EXPECT_NE(table.find(std::string("{\"") + c.name + "\", blob::" + c.blob + ","), std::string::npos)
            << table;
    }
    std::string chunk = chunkText(entries, packed, 0, 1);
    EXPECT_NE(chunk.find("const char d0[]"), std::string::npos);
    EXPECT_EQ(chunk.find("const char d1[]"), std::string::npos);
    EXPECT_NE(chunk.find("const char d2[]"), std::string::npos);
    EXPECT_NE(chunk.find("const char d3[]"), std::string::npos);
}

} // namespace
