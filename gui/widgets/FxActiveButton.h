#pragma once

#include "gui/widgets/ControlElement.h"

namespace gui_modules
{

// A two-frame filmstrip button of the effect pages that lights while the active control is bound to
// its parameter; clicking it makes it the active control, so the page's read-outs follow it.
class FxActiveButton : public ControlElement
{
public:
    FxActiveButton(int w, int h, juce::Image image);

    // Null lets go of the parameter.
    void setParam(ncl::Cpar* p);
    void bindParam(ncl::Cpar* p) override { setParam(p); }
    void listener_callback(int id, ncl::Cnode* node) override;
    void paint(juce::Graphics& g) override;

    // Whether the active control has a parameter and it is this button's.
    bool isLit() const;

    juce::Image image;
    // Frames one above the other instead of side by side.
    bool stacked = false;
};

} // namespace gui_modules
