#pragma once

#include "core/colors.h"
#include "gui/widgets/TextLabel.h"
#include "gui/widgets/VexoButton.h"

#include <memory>
#include <utility>

namespace gui_modules
{

// A command button with an optional icon at the left and a caption of one or two lines; a '|' in the
// caption starts the second line.
class ActionButton : public VexoButton
{
public:
    enum class Fill
    {
        filled,
        outlined
    };

    ActionButton(int width, int height, juce::Image icon, const char* text, bool outlined);
    ActionButton(int width, int height, juce::Image icon, const char* text, Fill fill)
        : ActionButton(width, height, std::move(icon), text, fill == Fill::outlined)
    {
    }

    void setText(const char* text);
    void setTextColor(unsigned color);
    void listener_callback(int id, ncl::Cnode* node) override;

    // The colour of captions and icon in the current state.
    uint32_t captionColour() const;

    juce::Image icon;
    std::unique_ptr<TextLabel> line1;
    std::unique_ptr<TextLabel> line2;
    uint32_t textColor = colours::lightGrey;
    // 1 means no background.
    uint32_t backColor = colours::unlitGrey;
    uint32_t frameColor = colours::lightGrey;
    int32_t iconX = 0;
    bool outlined;

protected:
    void paintButton(juce::Graphics& g, bool isMouseOver, bool isButtonDown) override;
};

} // namespace gui_modules
