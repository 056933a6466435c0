#pragma once

#include "core/ncl_listener.h"

#include <juce_gui_basics/juce_gui_basics.h>

namespace gui_modules
{

// The channel icon picker: a row of the seven icon groups over the icons of the shown group. A
// click on an icon writes its number (group x 100 + index) to the bound parameter.
class IconSelector : public juce::Component, public ncl::ClistenCallbackHandler
{
public:
    static constexpr int groups = 7;
    static constexpr int tabHeight = 52;
    static constexpr int cell = 56;
    static constexpr int columns = 8;

    IconSelector();

    // moveGroup: show the group of the parameter's icon.
    void setParam(ncl::Cpar* icon, bool moveGroup);
    int shownGroup() const { return group; }

    static juce::Rectangle<int> tabBounds(int g);
    static juce::Rectangle<int> cellBounds(int index);

    void mouseDown(const juce::MouseEvent& e) override;
    void paint(juce::Graphics& g) override;
    void listener_callback(int id, ncl::Cnode* node) override;

private:
    ncl::Cpar* par = nullptr;
    ncl::Clistener listener{this, nullptr, 0};
    int group = 0;
};

} // namespace gui_modules
