#include "PixelForm.h"

#include "LzBlock.h"

#include <algorithm>
#include <cstring>

namespace pixel_form
{

namespace
{

// The first byte: the bytes one pixel takes.
constexpr char argbBytes = 4, rgbBytes = 3;
// The bytes before the slices' sizes: the pixel's bytes, the frame count, the frames a slice holds,
// and how the frames lie.
constexpr int headBytes = 6;
// The pixels a slice holds at most, unless one frame holds more: a knob's first paint unpacks about
// this much of its strip, and the rows of neighbouring frames, alike, still pack together.
constexpr int sliceBytes = 16 * 1024;

// The pixels of columns x0..x1 of one row in the layout of a loaded PNG: unpremultiplied to 8 bits,
// premultiplied again.
void appendRow(const juce::Image::BitmapData& pixels, int y, int x0, int x1, bool alpha, std::string& out)
{
    for (int x = x0; x < x1; ++x)
    {
        const juce::Colour c = pixels.getPixelColour(x, y); // unpremultiplied
        if (alpha)
        {
            juce::PixelARGB p;
            p.setARGB(c.getAlpha(), c.getRed(), c.getGreen(), c.getBlue());
            p.premultiply();
            out.append(reinterpret_cast<const char*>(&p), sizeof(p));
        }
        else
        {
            juce::PixelRGB p;
            p.setARGB(0, c.getRed(), c.getGreen(), c.getBlue());
            out.append(reinterpret_cast<const char*>(&p), sizeof(p));
        }
    }
}

void writeLittleEndian(std::string& out, juce::uint32 value, int bytes)
{
    for (int i = 0; i < bytes; ++i) out += static_cast<char>((value >> (8 * i)) & 0xff);
}

juce::uint32 readLittleEndian(const char* at, int bytes)
{
    juce::uint32 value = 0;
    for (int i = 0; i < bytes; ++i) value |= juce::uint32(static_cast<unsigned char>(at[i])) << (8 * i);
    return value;
}

// Slice k of a picture of `frames` frames side by side (or stacked), `perSlice` frames to a slice;
// the last slice holds what is left.
juce::Rectangle<int> sliceArea(int width, int height, int frames, int perSlice, bool stacked, int k)
{
    const int first = k * perSlice, count = std::min(perSlice, frames - first);
    if (stacked)
    {
        const int h = height / frames;
        return {0, first * h, width, count * h};
    }
    const int w = width / frames;
    return {first * w, 0, count * w, height};
}

int sliceCount(int frames, int perSlice)
{
    return (frames + perSlice - 1) / perSlice;
}

} // namespace

std::string pack(const juce::Image& image, int frames, bool stacked)
{
    const bool alpha = image.hasAlphaChannel();
    const int bytesPerPixel = alpha ? argbBytes : rgbBytes;
    const juce::Image::BitmapData pixels(image, juce::Image::BitmapData::readOnly);
    if (frames < 1 || frames > 0xffff || (stacked ? pixels.height : pixels.width) % frames != 0) frames = 1;
    const int frameBytes = pixels.width * pixels.height / frames * bytesPerPixel;
    const int perSlice = std::clamp(sliceBytes / std::max(1, frameBytes), 1, frames);
    std::string head, streams;
    head += static_cast<char>(bytesPerPixel);
    writeLittleEndian(head, juce::uint32(frames), 2);
    writeLittleEndian(head, juce::uint32(perSlice), 2);
    head += stacked ? char(1) : char(0);
    // Slices after the first pack against it: the frames of a strip are mostly alike.
    std::string first;
    for (int k = 0; k < sliceCount(frames, perSlice); ++k)
    {
        const auto area = sliceArea(pixels.width, pixels.height, frames, perSlice, stacked, k);
        std::string rows = first;
        for (int y = area.getY(); y < area.getBottom(); ++y)
            appendRow(pixels, y, area.getX(), area.getRight(), alpha, rows);
        const std::string packed =
            lz_block::pack(reinterpret_cast<const uint8_t*>(rows.data()), rows.size(), first.size());
        if (k == 0) first = rows;
        writeLittleEndian(head, juce::uint32(packed.size()), 4);
        streams += packed;
    }
    return head + streams;
}

Reader::Reader(const char* bytes, int size, int w, int h) : data(bytes), width(w), height(h)
{
    if (data == nullptr || size < headBytes || width <= 0 || height <= 0) return;
    if (data[0] != argbBytes && data[0] != rgbBytes) return;
    const int storedFrames = int(readLittleEndian(data + 1, 2));
    const int storedPerSlice = int(readLittleEndian(data + 3, 2));
    const char lie = data[5];
    if (storedFrames < 1 || storedPerSlice < 1 || storedPerSlice > storedFrames || (lie != 0 && lie != 1) ||
        (lie == 1 ? height : width) % storedFrames != 0)
        return;
    const int slices = sliceCount(storedFrames, storedPerSlice);
    const juce::int64 sizesEnd = headBytes + 4 * juce::int64(slices);
    if (sizesEnd > size) return;
    juce::int64 at = sizesEnd;
    starts.reserve(size_t(slices) + 1);
    for (int k = 0; k < slices; ++k)
    {
        starts.push_back(int(at));
        at += readLittleEndian(data + headBytes + 4 * k, 4);
        if (at > size) return;
    }
    if (at != size) return;
    starts.push_back(int(at));
    bytesPerPixel = data[0];
    frames = storedFrames;
    perSlice = storedPerSlice;
    stacked = lie == 1;
    count = slices;
}

juce::Image::PixelFormat Reader::format() const
{
    return bytesPerPixel == argbBytes ? juce::Image::ARGB : juce::Image::RGB;
}

juce::Rectangle<int> Reader::area(int k) const
{
    return sliceArea(width, height, frames, perSlice, stacked, k);
}

bool Reader::unpackSlice(int k, const juce::Image::BitmapData& pixels) const
{
    if (k < 0 || k >= count || pixels.width != width || pixels.height != height ||
        pixels.pixelStride != bytesPerPixel)
        return false;
    const auto a = area(k);
    const char* block = data + starts[size_t(k)];
    const size_t blockBytes = size_t(starts[size_t(k) + 1] - starts[size_t(k)]);
    const size_t rowBytes = size_t(a.getWidth() * bytesPerPixel);
    const size_t bytes = rowBytes * size_t(a.getHeight());
    // The first slice, of whole rows without padding, unpacks in one go; others through a copy, after
    // the first slice's pixels that they were packed against.
    if (k == 0 && a.getWidth() == width && size_t(pixels.lineStride) == rowBytes)
        return lz_block::unpack(block, blockBytes, pixels.getLinePointer(a.getY()), bytes);
    const auto d = k == 0 ? juce::Rectangle<int>() : area(0);
    const size_t dictionaryRow = size_t(d.getWidth() * bytesPerPixel);
    const size_t dictionary = dictionaryRow * size_t(d.getHeight());
    juce::HeapBlock<uint8_t> rows(dictionary + bytes);
    for (int y = 0; y < d.getHeight(); ++y)
        std::memcpy(rows + size_t(y) * dictionaryRow, pixels.getPixelPointer(d.getX(), d.getY() + y),
                    dictionaryRow);
    if (!lz_block::unpack(block, blockBytes, rows + dictionary, bytes, dictionary)) return false;
    for (int y = 0; y < a.getHeight(); ++y)
        std::memcpy(pixels.getPixelPointer(a.getX(), a.getY() + y), rows + dictionary + size_t(y) * rowBytes,
                    rowBytes);
    return true;
}

juce::Image unpack(const char* data, int size, int width, int height)
{
    const Reader form(data, size, width, height);
    if (!form.isValid()) return {};
    juce::Image image(form.format(), width, height, false);
    const juce::Image::BitmapData pixels(image, juce::Image::BitmapData::writeOnly);
    for (int k = 0; k < form.slices(); ++k)
        if (!form.unpackSlice(k, pixels)) return {};
    return image;
}

} // namespace pixel_form
