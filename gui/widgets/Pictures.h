#pragma once

#include <juce_graphics/juce_graphics.h>

namespace gui_modules
{

// Embedded pictures by resource name, shared through the framework's image cache, keyed by the
// address of the picture's stored bytes; each is decoded at most once, when its pixels are first
// drawn or read. Those bytes are the editor's own
// form (tools/pictures/PixelForm.h), not a file format: the framework's loaders cannot read them,
// so every picture comes through here.
class Pictures
{
public:
    // The picture `name` (e.g. "saveX24Y24_png"; a name without the "_png" ending finds the
    // picture with it); a null image for an unknown name.
    static juce::Image get(const char* name);
    static juce::Image get(const juce::String& name);

    // Geometry from the picture table: false or 0 for an unknown name.
    static bool exists(const char* name);
    static int frameCount(const char* name);
    static bool isVertical(const char* name);

    // Frame k (clamped to 0..frames-1) of a strip of `frames` frames side by side, or stacked when
    // `vertical`; the whole image when frames < 2.
    static juce::Rectangle<int> frameRect(const juce::Image& strip, int frames, int k, bool vertical = false);
    // Frame k of the named picture, with its frame count and layout from the table; empty when unknown.
    static juce::Rectangle<int> frameRect(const char* name, int k);

    // Decodes of pictures that get() handed out, since start or the last resetDecodeCounts(): all,
    // and of one name.
    static int decodeCount();
    static int decodeCount(const char* name);
    static juce::StringArray decodedNames();
    static void resetDecodeCounts();
    // Pictures now held by the framework's image cache. Asking counts as a use of each.
    static juce::StringArray cachedNames();
};

// The picture `name`, as the pages build their widgets with it.
inline juce::Image picture(const char* name)
{
    return Pictures::get(name);
}

} // namespace gui_modules
