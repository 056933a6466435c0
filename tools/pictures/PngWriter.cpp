/*
 * Encodes an image as PNG bytes in memory with libpng. Each pass of the row loop converts one row
 * into a reused buffer and hands it to libpng, which delivers its output through a callback that
 * appends to the result string. A libpng error jumps back into the encoder, which frees the libpng
 * structures and returns an empty string.
 */
#include "PngWriter.h"

#include <png.h>

#include <csetjmp>
#include <vector>

namespace picture_tool
{

namespace
{

void append(png_structp png, png_bytep data, png_size_t length)
{
    // The pointer is the result string that encodePng registers with png_set_write_fn.
    static_cast<std::string*>(png_get_io_ptr(png))->append(reinterpret_cast<const char*>(data), length);
}

void noFlush(png_structp) {}

// One row in PNG byte order.
void packRow(const juce::Image::BitmapData& pixels, int y, bool alpha, std::vector<png_byte>& row)
{
    // The buffer must already hold width times 3 or 4 bytes, as nothing here grows it.
    auto* out = row.data();
    for (int x = 0; x < pixels.width; ++x)
    {
        const auto c = pixels.getPixelColour(x, y); // unpremultiplied
        *out++ = c.getRed();
        *out++ = c.getGreen();
        *out++ = c.getBlue();
        if (alpha) *out++ = c.getAlpha();
    }
}

} // namespace

std::string encodePng(const juce::Image& image)
{
    const bool alpha = image.hasAlphaChannel();
    const juce::Image::BitmapData pixels(image, juce::Image::BitmapData::readOnly);
    std::vector<png_byte> row(static_cast<size_t>(pixels.width) * (alpha ? 4 : 3));
    std::string bytes;

    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png != nullptr ? png_create_info_struct(png) : nullptr;
    // With no error handler given, libpng reports failures by jumping back here. The null test
    // comes first so that png_jmpbuf is not used on a missing struct.
    if (info == nullptr || setjmp(png_jmpbuf(png)))
    {
        png_destroy_write_struct(&png, &info);
        return {};
    }
    png_set_write_fn(png, &bytes, append, noFlush);
    png_set_IHDR(png, info, png_uint_32(pixels.width), png_uint_32(pixels.height), 8,
                 alpha ? PNG_COLOR_TYPE_RGB_ALPHA : PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_SUB);
    png_write_info(png, info);
    for (int y = 0; y < pixels.height; ++y)
    {
        packRow(pixels, y, alpha, row);
        png_write_row(png, row.data());
    }
    // Writes the closing chunk, without which the PNG is incomplete.
    png_write_end(png, info);
    png_destroy_write_struct(&png, &info);
    return bytes;
}

} // namespace picture_tool
