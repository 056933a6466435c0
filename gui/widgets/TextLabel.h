#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <cstdint>

namespace gui_modules
{

// A fixed caption in the pages' face, set up in one call; never takes the mouse.
class TextLabel : public juce::Label
{
public:
    enum class Weight
    {
        plain,
        bold
    };

    TextLabel(int w, int h, float fontHeight, uint32_t argb, juce::String text, int justification, bool bold);
    TextLabel(int w, int h, float fontHeight, uint32_t argb, juce::String text,
              juce::Justification justification, Weight weight = Weight::plain)
        : TextLabel(w, h, fontHeight, argb, std::move(text), justification.getFlags(), weight == Weight::bold)
    {
    }

    // Shows the first len bytes of text; nothing happens for a null text or len <= 0.
    void set(const char* text, int len);
};

} // namespace gui_modules
