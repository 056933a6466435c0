#pragma once

#include "gui/widgets/VexoButton.h"

namespace gui_modules
{

// A band or channel selector: a filled box with a small text at the left and a name, lit while the
// bound parameter is at its position; it can show the press-and-hold frame.
class RadioButton : public VexoButton
{
public:
    // Where the name sits: beside the small text at the left, or across the whole button.
    enum class Name
    {
        besideText,
        fullWidth
    };

    RadioButton(int width, int height, int pos, const char* text, const char* name, Name place);

    void resized() override;
    void listener_callback(int id, ncl::Cnode* node) override;

    juce::Label nameLabel;
    juce::Label textLabel;
    bool framed = true;
    bool textLeft;
    uint32_t textColor;

protected:
    void paintButton(juce::Graphics& g, bool isMouseOver, bool isButtonDown) override;
};

} // namespace gui_modules
