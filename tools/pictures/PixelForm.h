#pragma once

#include <juce_graphics/juce_graphics.h>

#include <string>
#include <vector>

// The form the editor embeds its generated pictures in. A picture is a strip of frames, cut into
// slices of whole frames, the first packed on its own, each later one against the first (LzBlock.h),
// since a strip's frames are mostly alike: a page that shows one frame of a
// knob's strip unpacks that frame's slice alone, and a slice unpacks straight into the image, several
// times cheaper than a PNG, whose rows are unfiltered into a second buffer and converted pixel by pixel.
//
// One byte gives the bytes a pixel takes (4 for premultiplied ARGB, a picture with alpha; 3 for RGB);
// two bytes (little-endian) the frame count, two the frames a slice holds, one byte whether the frames
// lie side by side (0) or stacked (1); then four bytes (little-endian) per slice give its packed size,
// and the slices follow, each the rows of its pixels as the framework holds them in memory. The tool
// that writes the form and the editor that reads it are built together, for one machine, so the memory
// layout is the same at both ends.
namespace pixel_form
{

// The stored form of `image`, a strip of `frames` frames side by side, or stacked when `stacked`; one
// frame when the picture does not divide into that many.
std::string pack(const juce::Image& image, int frames = 1, bool stacked = false);

// The stored form of a picture of `width` x `height` pixels in `size` bytes at `data`, read slice by
// slice. Invalid when the bytes do not hold that picture's slices; a slice whose bytes do not hold its
// pixels fails as it is unpacked.
class Reader
{
public:
    Reader(const char* data, int size, int width, int height);

    bool isValid() const { return count > 0; }
    juce::Image::PixelFormat format() const;
    int slices() const { return count; }
    // The pixels of slice k.
    juce::Rectangle<int> area(int k) const;
    // Unpacks slice k into `pixels`, an image of the picture's format and size, which must hold slice 0
    // already when k > 0 (later slices are packed against it); false when its bytes do not hold its
    // pixels.
    bool unpackSlice(int k, const juce::Image::BitmapData& pixels) const;

private:
    const char* data = nullptr;
    int width = 0, height = 0, bytesPerPixel = 0, frames = 0, perSlice = 0, count = 0;
    bool stacked = false;
    // Where each slice's bytes start, and where the last one's end.
    std::vector<int> starts;
};

// The image of `width` x `height` pixels stored in `size` bytes at `data`; a null image when the
// bytes do not hold that many pixels.
juce::Image unpack(const char* data, int size, int width, int height);

} // namespace pixel_form
