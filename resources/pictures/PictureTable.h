#pragma once

#include "PixelForm.h"

#include <juce_graphics/juce_graphics.h>

// The embedded pictures: one entry per resource name, with the geometry that the pages rely on.
namespace vexo_pictures
{

enum class Kind
{
    knob,       // filmstrip: a pointer sweeps across the frames
    fader,      // fader or slider cap
    button,     // switch positions: the lever up (or left) in the first frame
    lamp,       // LED or lamp frames, lit in the first frame unless the manifest says otherwise
    ladder,     // a column of LEDs, frame k lighting the k lowest
    meter,      // a needle
    glyphs,     // one character per frame
    segments,   // one digit of a segment read-out per frame, or its point
    icon,       // a light symbol on a transparent ground
    mask,       // a white symbol: only the alpha channel is used
    sheet,      // a row of channel-icon cells
    label,      // a symbol or words shown where no widget writes a caption
    preview,    // one row per model code: its front and its name
    background, // a device front without captions: the page draws them
    reel,       // tape reel frames turning
    picture,    // any other single picture
    console,    // a drawn console
    device      // a drawn stage box with its name
};

struct Entry
{
    const char* name; // resource name, e.g. "saveX24Y24_png"
    const char* data; // the stored form (tools/pictures/PixelForm.h)
    int size;         // bytes of data
    int width;        // pixels of the whole picture
    int height;
    int frames;    // 1 for a single picture
    bool vertical; // frames stacked top to bottom instead of side by side
    Kind kind;
};

// Entries sorted by name.
const Entry* entries();
int entryCount();

// The entry of `name`, or null.
const Entry* find(const char* name);

// The picture of `e`, decoded; a null image when its bytes do not hold its pixels.
juce::Image decode(const Entry& e);

// The stored form of `e`, to unpack slice by slice (a filmstrip frame by frame).
pixel_form::Reader storedForm(const Entry& e);

} // namespace vexo_pictures
