#pragma once

#include <juce_graphics/juce_graphics.h>

#include <string>

// The form the editor embeds its generated pictures in: one byte giving the bytes a pixel takes (4
// for premultiplied ARGB, a picture with alpha; 3 for RGB), then each row's pixels as the framework
// holds them in memory, compressed as one raw deflate stream. A picture decodes by inflating straight into
// its image: several times cheaper than a PNG, whose rows are unfiltered into a second buffer and converted
// pixel by pixel, and smaller too for these flat drawings. The tool that writes the form and the editor that
// reads it are built together, for one machine, so the memory layout is the same at both ends.
namespace pixel_form
{

// The stored form of `image`. Its pixels are what loading the image saved as PNG would give:
// unpremultiplied to 8 bits a channel, then premultiplied again, so an editor reading this form
// shows exactly what it showed from the PNG.
std::string pack(const juce::Image& image);

// The image of `width` x `height` pixels stored in `size` bytes at `data`; a null image when the
// bytes do not hold that many pixels.
juce::Image unpack(const char* data, int size, int width, int height);

} // namespace pixel_form
