#pragma once

#include "gui/widgets/VexoButton.h"

namespace gui_modules
{

// A button that shows an icon, optionally with a name, in one of six layouts. Pages set the public
// members below (and the base's modes) directly after construction.
class IconButton : public VexoButton
{
public:
    // 0 icon square at the left with the name beside it, 1 big icon above the name, 4 like 0 without
    // outline, 5 name right-aligned with the icon square at the right, 6 icon with the name at the
    // bottom, 7 icon only (2 and 3 are not used).
    using IconBtnType = int;
    // The layouts by name; pages still passing a number move to these.
    enum class Style : int
    {
        nameBeside = 0,
        iconAboveName = 1,
        nameBesideBare = 4,
        nameLeftIconRight = 5,
        nameBelow = 6,
        iconOnly = 7
    };

    // A background colour of 1: none is painted, the parent shows through.
    static constexpr unsigned noBackground = 1;

    IconButton(int width, int height, juce::Image icon, const char* name, IconBtnType type, unsigned onColor,
               unsigned backColor, unsigned offColor);
    IconButton(int width, int height, juce::Image icon, const char* name, Style style, unsigned onColor,
               unsigned backColor, unsigned offColor)
        : IconButton(width, height, std::move(icon), name, static_cast<IconBtnType>(style), onColor,
                     backColor, offColor)
    {
    }

    void resized() override;
    void listener_callback(int id, ncl::Cnode* node) override;

    juce::Rectangle<float> frame;
    IconBtnType type;
    juce::Image icon;
    juce::Label name;
    bool outline;
    bool darkFrame = false;
    uint32_t litTextColor;
    // 1 means no background.
    uint32_t backColor;
    // 0 or more: the icon is a vertical filmstrip of frames iconHeight high and this one is shown.
    int32_t iconFrame = -1;
    int32_t iconWidth = -1;
    int32_t iconHeight = -1;
    int32_t iconTop = 1;

    // Where the icon is drawn (scaled) when it is not a filmstrip.
    juce::Rectangle<int> iconBounds() const;

protected:
    void paintButton(juce::Graphics& g, bool isMouseOver, bool isButtonDown) override;
};

} // namespace gui_modules
