#pragma once

#include "gui/widgets/VexoButton.h"

namespace gui_modules
{

// A button that shows an icon, optionally with a name, in one of six layouts. Pages set the public
// members below (and the base's modes) directly after construction.
class IconButton : public VexoButton
{
public:
    // The layouts: the icon square at the left with the name beside it, a big icon above the name,
    // the first without outline, the name right-aligned with the icon square at the right, the icon
    // with the name at the bottom, the icon alone.
    enum class Style
    {
        nameBeside,
        iconAboveName,
        nameBesideBare,
        nameLeftIconRight,
        nameBelow,
        iconOnly
    };

    // A background colour of 1: none is painted, the parent shows through.
    static constexpr unsigned noBackground = 1;

    IconButton(int width, int height, juce::Image icon, const char* name, Style style, unsigned onColor,
               unsigned backColor, unsigned offColor);

    void resized() override;
    void listener_callback(int id, ncl::Cnode* node) override;

    juce::Rectangle<float> frame;
    Style type;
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
