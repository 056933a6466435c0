#include "PixelForm.h"

namespace pixel_form
{

namespace
{

// The first byte: the bytes one pixel takes.
constexpr char argbBytes = 4, rgbBytes = 3;

// One row's pixels in the layout of a loaded PNG: unpremultiplied to 8 bits, premultiplied again.
void appendRow(const juce::Image::BitmapData& pixels, int y, bool alpha, std::string& out)
{
    for (int x = 0; x < pixels.width; ++x)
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

} // namespace

std::string pack(const juce::Image& image)
{
    const bool alpha = image.hasAlphaChannel();
    const juce::Image::BitmapData pixels(image, juce::Image::BitmapData::readOnly);
    std::string rows;
    rows.reserve(static_cast<size_t>(pixels.width) * static_cast<size_t>(pixels.height) * (alpha ? 4 : 3));
    for (int y = 0; y < pixels.height; ++y) appendRow(pixels, y, alpha, rows);
    juce::MemoryOutputStream out;
    out.writeByte(static_cast<char>(alpha ? argbBytes : rgbBytes));
    {
        juce::GZIPCompressorOutputStream deflate(out, 9, juce::GZIPCompressorOutputStream::windowBitsRaw);
        deflate.write(rows.data(), rows.size());
    }
    return {static_cast<const char*>(out.getData()), out.getDataSize()};
}

juce::Image unpack(const char* data, int size, int width, int height)
{
    if (data == nullptr || size < 2 || width <= 0 || height <= 0) return {};
    if (data[0] != argbBytes && data[0] != rgbBytes) return {};
    juce::Image image(data[0] == argbBytes ? juce::Image::ARGB : juce::Image::RGB, width, height, false);
    const juce::Image::BitmapData pixels(image, juce::Image::BitmapData::writeOnly);
    juce::MemoryInputStream in(data + 1, static_cast<size_t>(size - 1), false);
    juce::GZIPDecompressorInputStream inflate(&in, false, juce::GZIPDecompressorInputStream::deflateFormat);
    const int rowBytes = width * pixels.pixelStride;
    // Rows without padding fill the image in one go; padded ones row by row.
    if (pixels.lineStride == rowBytes)
        return inflate.read(pixels.data, rowBytes * height) == rowBytes * height ? image : juce::Image();
    for (int y = 0; y < height; ++y)
        if (inflate.read(pixels.getLinePointer(y), rowBytes) != rowBytes) return {};
    return image;
}

} // namespace pixel_form
