#pragma once

#include "gui/widgets/VexoButton.h"

namespace gui_modules
{

// Height of the value text: 0 small, 1 large.
using MultiType = int;

// A value display: a small caption, the parameter's value as text and an optional icon in a strip
// at the right. The page opens its own picker on a click. A second parameter can mark the button as
// the selected one of a group.
class MultiButton : public VexoButton
{
public:
    enum class Strip
    {
        shown,
        none
    };
    enum class ValueSize : int
    {
        small = 0,
        large = 1
    };

    MultiButton(int width, int height, juce::Image icon, const char* caption, bool noStrip,
                MultiType multiType);
    MultiButton(int width, int height, juce::Image icon, const char* caption, Strip strip, ValueSize size)
        : MultiButton(width, height, std::move(icon), caption, strip == Strip::none,
                      static_cast<MultiType>(size))
    {
    }

    // Binds the value display; `texts` (one per position, or null) replaces the parameter's own text.
    // Clicks are left to the page's listener.
    void setParam(ncl::Cpar* par, const char** texts);
    // Binds with the parameter's own texts.
    void bindParam(ncl::Cpar* par) override { setParam(par, nullptr); }
    // Marks the button while `par` holds position `pos`.
    void setRadioParam(ncl::Cpar* par, int pos);

    void listener_callback(int id, ncl::Cnode* node) override;
    void mouseUp(const juce::MouseEvent& e) override;

    juce::Image icon;
    ncl::Clistener radioListener{this, nullptr, 1};
    const char** texts = nullptr;
    juce::String caption;
    juce::String value;
    MultiType multiType;
    bool noStrip;
    int32_t radioValue = 0;
    uint32_t backColor;
    uint32_t captionColor;
    uint32_t valueColor;
    uint32_t stripColor;

protected:
    void paintButton(juce::Graphics& g, bool isMouseOver, bool isButtonDown) override;
};

} // namespace gui_modules
